// Drag and drop onto a registered view and the clipboard's data objects: the desktop's drag
// events sent to the view's window as the window system sends them, the data made by a data
// source.
#include "afxwin.h"
#include "afxole.h"
#include "window/WindowRecord.h"

#include "QtApp.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A view that writes down what reaches it and answers copy while its answer says so.
class CDropLogView : public CView {
    DECLARE_DYNCREATE(CDropLogView)
public:
    void OnDraw(CDC*) override {}
    // The returned effect is the view's answer to the drag; DROPEFFECT_NONE refuses it.
    DWORD OnDragEnter(COleDataObject* pData, DWORD keys, CPoint point) override
    {
        m_log.push_back("enter " + Where(point) + Keys(keys));
        m_available = pData->IsDataAvailable(s_format);
        return m_answer;
    }
    DWORD OnDragOver(COleDataObject*, DWORD keys, CPoint point) override
    {
        m_log.push_back("over " + Where(point) + Keys(keys));
        return m_answer;
    }
    void OnDragLeave() override { m_log.push_back("leave"); }
    BOOL OnDrop(COleDataObject* pData, DWORD effect, CPoint point) override
    {
        m_log.push_back("drop " + Where(point) + " " + std::to_string(effect));
        // The block belongs to the caller, so it is unlocked and freed here. Its length comes from
        // GlobalSize, since the text has no terminator.
        if (HGLOBAL block = pData->GetGlobalData(s_format)) {
            m_dropped.assign(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
            GlobalUnlock(block);
            GlobalFree(block);
        }
        return TRUE;
    }
    static std::string Where(CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    // Each key adds its own leading space, so an entry without keys ends right after the point.
    static std::string Keys(DWORD keys)
    {
        return std::string(keys & MK_SHIFT ? " shift" : "") + (keys & MK_ALT ? " alt" : "");
    }
    // Registered at run time by the fixture's SetUp, before a view or a source uses it.
    static inline UINT s_format = 0;
    std::vector<std::string> m_log;
    std::string m_dropped;
    DWORD m_answer = DROPEFFECT_COPY;
    bool m_available = false;
};
IMPLEMENT_DYNCREATE(CDropLogView, CView)

HGLOBAL BlockOf(const char* text)
{
    // Exactly the text's bytes without a terminator: 13 for "cells 7 and 9". The block passes to
    // whoever receives it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text));
    std::memcpy(GlobalLock(block), text, std::strlen(text));
    GlobalUnlock(block);
    return block;
}

class OleDropTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Qt application has to exist before the first window is made.
        testsupport::QtApp();
        CDropLogView::s_format = RegisterClipboardFormat("Oxel Test Cells");
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Drops", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        m_pFrame->ShowWindow(SW_SHOW);
        m_pView = new CDropLogView;
        // Created with an empty rectangle; as the frame's first pane it gets its size from
        // RecalcLayout below.
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, CRect(0, 0, 0, 0), m_pFrame,
                                    AFX_IDW_PANE_FIRST, nullptr));
        m_pFrame->RecalcLayout();
        // The data is cached first, because the MIME data is made from what the source holds at
        // that moment.
        m_source.CacheGlobalData(CDropLogView::s_format, BlockOf("cells 7 and 9"));
        m_data.reset(m_source.CreateMimeData());
    }
    void TearDown() override
    {
        // The target lets go of the view while its window still exists. A test may have revoked it
        // already.
        m_target.Revoke();
        // Covers a SetUp that failed before the window existed. The frame is ended through its
        // window, not with delete, as MFC frames delete themselves.
        if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // The Qt widget that stands for the view's client area; the drag events below are sent to it.
    QWidget* Client() { return AfxGetClientWidget(m_pView->GetSafeHwnd()); }
    // sendEvent delivers before it returns, so the view's answer can be read from the event at
    // once. A drag counts as taken only if the event was accepted and its action is not "ignore".
    bool Enter(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QDragEnterEvent event(at, Qt::CopyAction, m_data.get(), Qt::LeftButton, keys);
        QApplication::sendEvent(Client(), &event);
        return event.isAccepted() && event.dropAction() != Qt::IgnoreAction;
    }
    bool Move(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QDragMoveEvent event(at, Qt::CopyAction, m_data.get(), Qt::LeftButton, keys);
        QApplication::sendEvent(Client(), &event);
        return event.isAccepted();
    }
    // No button is held in a drop event, since letting go is what makes the drop.
    bool Drop(QPoint at)
    {
        QDropEvent event(at, Qt::CopyAction, m_data.get(), Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Client(), &event);
        return event.isAccepted();
    }
    CFrameWnd* m_pFrame = nullptr;
    CDropLogView* m_pView = nullptr;
    COleDropTarget m_target;
    COleDataSource m_source;
    // The events only borrow this pointer. Declared after the source, it is destroyed before it.
    std::unique_ptr<QMimeData> m_data;
};

// A view that starts a drag of its source when the left button goes down, after letting the
// events before it run: the press's own release among them when the user only clicked.
class CDragOnPressView : public CView {
public:
    void OnDraw(CDC*) override {}
    COleDataSource* m_pSource = nullptr;
    bool m_releaseFirst = false;
    // Starts as a value no check expects, so that DROPEFFECT_NONE, which is 0, proves the handler
    // ran to its end.
    DROPEFFECT m_effect = 0xFFFF;
    afx_msg void OnLButtonDown(UINT, CPoint point)
    {
        // Sends the release from inside the press's handler, so it has been handled before the
        // drag is asked for.
        if (m_releaseFirst) {
            QWidget* widget = AfxGetClientWidget(m_hWnd);
            const QPointF at(point.x, point.y);
            QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(widget, &release);
        }
        // Stores the outcome for the test, which cannot see a message handler's return value.
        m_effect = m_pSource->DoDragDrop(DROPEFFECT_COPY);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDragOnPressView, CView)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// The desktop drags alive (a drag's object goes once control is back in the event loop).
size_t DragsStarted()
{
    // A QDrag is a child of the object it was started from, so the application and each widget are
    // searched. Only direct children count; a recursive search would find a nested widget's drag
    // once for each of its ancestors.
    size_t drags = QCoreApplication::instance()->findChildren<QDrag*>(Qt::FindDirectChildrenOnly).size();
    for (QWidget* widget : QApplication::allWidgets())
        drags += widget->findChildren<QDrag*>(Qt::FindDirectChildrenOnly).size();
    return drags;
}

}  // namespace

// A click whose release came before the press's handler started its drag drags nothing: the
// drag would otherwise begin with no button held and take the user's next click as its drop.
// A drag a program starts outside any press begins at once.
TEST_F(OleDropTargetTest, ADragStartedByAPressWhoseButtonCameUpDragsNothing)
{
    auto* pView = new CDragOnPressView;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), m_pFrame, 7001, nullptr));
    pView->m_pSource = &m_source;
    pView->m_releaseFirst = true;
    QWidget* widget = AfxGetClientWidget(pView->m_hWnd);
    ASSERT_NE(widget, nullptr);
    // Lets drags left over from earlier work be deleted before the count is taken.
    testsupport::ProcessPendingEvents();
    const size_t before = DragsStarted();
    const QPointF at(20, 20);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press, the release nested in it and the drag attempt are all over when this returns.
    QApplication::sendEvent(widget, &press);
    EXPECT_EQ(pView->m_effect, static_cast<DROPEFFECT>(DROPEFFECT_NONE)) << "the press's handler ran";
    EXPECT_EQ(DragsStarted(), before) << "a drag began after its button came up";

    // The result is DROPEFFECT_NONE here too, so only the count tells a drag that began from one
    // that did not. The event loop has not run since, so the new drag object is still there to be
    // counted.
    EXPECT_EQ(m_source.DoDragDrop(DROPEFFECT_COPY), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(DragsStarted(), before + 1) << "a program's drag outside a press begins at once";
    pView->DestroyWindow();
}

TEST_F(OleDropTargetTest, ARegisteredViewGetsTheDragsEnterMovesAndDropWithItsData)
{
    ASSERT_TRUE(m_target.Register(m_pView));
    // A target already registered refuses a second registration.
    EXPECT_FALSE(m_target.Register(m_pView));
    EXPECT_TRUE(Client()->acceptDrops());
    EXPECT_TRUE(Enter(QPoint(10, 20), Qt::ShiftModifier));
    EXPECT_TRUE(m_pView->m_available);
    EXPECT_TRUE(Move(QPoint(30, 40), Qt::AltModifier));
    EXPECT_TRUE(Drop(QPoint(30, 40)));
    // The points arrive unchanged in client coordinates, the keys only where the event carried
    // them, and the final 1 is DROPEFFECT_COPY.
    EXPECT_EQ(m_pView->m_log, (std::vector<std::string>{"enter 10,20 shift", "over 30,40 alt", "drop 30,40 1"}));
    EXPECT_EQ(m_pView->m_dropped, "cells 7 and 9");
}

TEST_F(OleDropTargetTest, ARefusedDragKeepsGettingMovesButItsDropIsALeave)
{
    ASSERT_TRUE(m_target.Register(m_pView));
    // Set before the enter event, as the view gives this answer to both the enter and the move.
    m_pView->m_answer = DROPEFFECT_NONE;
    EXPECT_FALSE(Enter(QPoint(5, 5)));
    EXPECT_FALSE(Move(QPoint(6, 6)));
    EXPECT_FALSE(Drop(QPoint(6, 6)));
    // The refused drop reaches the view as OnDragLeave instead of OnDrop, so it can clear what it
    // showed for the drag, and no data is read.
    EXPECT_EQ(m_pView->m_log, (std::vector<std::string>{"enter 5,5", "over 6,6", "leave"}));
    EXPECT_TRUE(m_pView->m_dropped.empty());
}

TEST_F(OleDropTargetTest, AWindowNotRegisteredOrRevokedGetsNothing)
{
    EXPECT_FALSE(Client()->acceptDrops());
    // Sent before registration, then again after Revoke: neither may reach the view's log.
    Enter(QPoint(5, 5));
    ASSERT_TRUE(m_target.Register(m_pView));
    m_target.Revoke();
    Enter(QPoint(5, 5));
    QDragLeaveEvent leave;
    QApplication::sendEvent(Client(), &leave);
    EXPECT_TRUE(m_pView->m_log.empty());
}

TEST_F(OleDropTargetTest, TheClipboardTakesTheSourcesDataAndADataObjectReadsItBack)
{
    m_source.SetClipboard();
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), &m_source);
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    ASSERT_TRUE(data.IsDataAvailable(CDropLogView::s_format));
    // A different name registers a different format, which the source never offered.
    EXPECT_FALSE(data.IsDataAvailable(RegisterClipboardFormat("Oxel Other Cells")));
    HGLOBAL block = data.GetGlobalData(CDropLogView::s_format);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block)), GlobalSize(block)), "cells 7 and 9");
    // The reader owns the block it was given, as in OnDrop.
    GlobalUnlock(block);
    GlobalFree(block);
    EXPECT_EQ(data.GetGlobalData(RegisterClipboardFormat("Oxel Other Cells")), nullptr);

    // Other data on the clipboard ends the source's ownership.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard takes over this block, so it is not freed here.
    SetClipboardData(CF_TEXT, BlockOf("text"));
    CloseClipboard();
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
    // The data object attached earlier follows the clipboard's present contents; it is no snapshot
    // from the time of attaching.
    EXPECT_FALSE(data.IsDataAvailable(CDropLogView::s_format));
}
