// Panes of a static splitter: which is active, and F6 / Shift+F6 moving between them.
#include "afxext.h"
#include "resources/views.h"
#include "window/WindowRecord.h"

#include "QtApp.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

// Adds nothing to CDocument. It exists so that the document template can create a document by
// runtime class, which needs the DYNCREATE pair.
class CSplitPaneDoc : public CDocument {
    DECLARE_DYNCREATE(CSplitPaneDoc)
};
IMPLEMENT_DYNCREATE(CSplitPaneDoc, CDocument)

class CSplitPaneView : public CView {
    DECLARE_DYNCREATE(CSplitPaneView)
public:
    // CView leaves OnDraw pure virtual, so even a view that paints nothing needs a body here
    // before it can be created.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CSplitPaneView, CView)

// A document frame split into two rows by two columns of views.
class CSplitPaneFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CSplitPaneFrame)
public:
    // Public because the tests drive the splitter directly. It is a member of the frame, so it
    // lives exactly as long as the frame object.
    CSplitterWnd m_wndSplitter;

protected:
    // Runs while the frame is being created, and returning FALSE makes that creation fail. The
    // splitter must exist before its views, since each pane is created as its child. pContext is
    // handed on so that the views are tied to the document being opened.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        if (!m_wndSplitter.CreateStatic(this, 2, 2))
            return FALSE;
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col)
                if (!m_wndSplitter.CreateView(row, col, RUNTIME_CLASS(CSplitPaneView), CSize(150, 100), pContext))
                    return FALSE;
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CSplitPaneFrame, CMDIChildWnd)

class SplitterPaneTest : public ::testing::Test {
protected:
    // Builds the main frame, then the template, then one open document whose frame is split. A
    // failed ASSERT here ends SetUp and the test body is not run, so the tests use m_pFrame
    // without checking it.
    void SetUp() override
    {
        // The Qt application has to exist before the first window is made.
        testsupport::QtApp();
        m_pMain = wndtest::OpenMainFrame<CMDIFrameWnd>(m_app);
        ASSERT_NE(m_pMain, nullptr);
        m_app.AddDocTemplate(new CMultiDocTemplate(IDR_PANES, RUNTIME_CLASS(CSplitPaneDoc), RUNTIME_CLASS(CSplitPaneFrame),
                                                   RUNTIME_CLASS(CSplitPaneView)));
        ASSERT_NE(m_app.OpenDocumentFile(nullptr), nullptr);
        m_pFrame = dynamic_cast<CSplitPaneFrame*>(m_pMain->MDIGetActive());
        ASSERT_NE(m_pFrame, nullptr);
        // 500 by 400 leaves room for two columns of 150 and two rows of 100, so all four panes are
        // shown at the start.
        m_pFrame->MoveWindow(0, 0, 500, 400);
        wndtest::Pump(m_app);
    }
    void TearDown() override { wndtest::CloseMainFrame(m_app); }
    // F6 (Shift+F6 with shift) pressed in the window with the focus.
    void PressF6(bool shift)
    {
        HWND focus = ::GetFocus();
        // A failed ASSERT leaves only PressF6. The calling test goes on and fails at its own check
        // of the active pane.
        ASSERT_NE(focus, nullptr);
        const auto modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F6, modifiers);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F6, modifiers);
        QApplication::sendEvent(AfxGetClientWidget(focus), &press);
        // The release goes to the window that had the focus before the press, even though the
        // press may have moved the focus to another pane.
        QApplication::sendEvent(AfxGetClientWidget(focus), &release);
        wndtest::Pump(m_app);
    }
    // Gives the active pane as (column, row), so x is the column: the pane in row 1, column 0 is
    // CPoint(0, 1). With no active pane the result stays (-1, -1), which equals no real place.
    CPoint ActivePlace()
    {
        CPoint place(-1, -1);
        int row = -1, col = -1;
        if (m_pFrame->m_wndSplitter.GetActivePane(&row, &col))
            place = CPoint(col, row);
        return place;
    }
    CWinApp m_app;
    CMDIFrameWnd* m_pMain = nullptr;
    CSplitPaneFrame* m_pFrame = nullptr;
};

}  // namespace

TEST_F(SplitterPaneTest, PanesAreFoundByRowAndColumn)
{
    CSplitterWnd& splitter = m_pFrame->m_wndSplitter;
    EXPECT_EQ(splitter.IdFromRowCol(0, 0), AFX_IDW_PANE_FIRST);
    // Pane ids advance by 16 for a row and by 1 for a column, so row 1, column 1 is 1 * 16 + 1 =
    // 17 past the first.
    EXPECT_EQ(splitter.IdFromRowCol(1, 1), AFX_IDW_PANE_FIRST + 17);
    CWnd* pPane = splitter.GetPane(1, 0);
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->GetDlgCtrlID(), splitter.IdFromRowCol(1, 0));
    EXPECT_NE(dynamic_cast<CSplitPaneView*>(pPane), nullptr);
    EXPECT_EQ(CView::GetParentSplitter(pPane, FALSE), &splitter);
    // Rows run from 0 to 1, so row 2 gives null and not a neighbouring pane.
    EXPECT_EQ(splitter.GetPane(2, 0), nullptr);

    // Activation has to keep three things in step: the frame's active view, the splitter's own
    // idea of the active pane, and the keyboard focus.
    splitter.SetActivePane(1, 0);
    EXPECT_EQ(m_pFrame->GetActiveView(), pPane);
    EXPECT_EQ(ActivePlace(), CPoint(0, 1));
    EXPECT_EQ(CWnd::GetFocus(), pPane);
}

TEST_F(SplitterPaneTest, F6AndShiftF6MoveTheActivePaneInRowOrder)
{
    m_pFrame->m_wndSplitter.SetActivePane(0, 0);
    const CPoint forward[] = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};   // (col, row), wrapping round
    for (const CPoint& expected : forward) {
        PressF6(false);
        EXPECT_EQ(ActivePlace(), expected);
    }
    // The forward loop ended at (0, 0), so one step back wraps to the last pane, (1, 1), and the
    // next goes to (0, 1).
    PressF6(true);
    EXPECT_EQ(ActivePlace(), CPoint(1, 1));
    PressF6(true);
    EXPECT_EQ(ActivePlace(), CPoint(0, 1));
}

TEST_F(SplitterPaneTest, APaneSqueezedOutIsPassedOver)
{
    CSplitterWnd& splitter = m_pFrame->m_wndSplitter;
    // The second column cannot get its smallest width in this frame: it is not shown.
    splitter.SetColumnInfo(0, 150, 10);
    // A smallest width of 2000 can never fit in the frame of 500, while column 0 is content with
    // 10.
    splitter.SetColumnInfo(1, 0, 2000);
    // SetColumnInfo only stores the sizes. The layout has to be worked out again before the second
    // column disappears.
    splitter.RecalcLayout();
    splitter.SetActivePane(0, 0);
    // Sends the command straight to the frame, without a key. From (0, 0) the next pane would be
    // (1, 0), but that column is hidden, so the step lands on (0, 1). The second step skips (1, 1)
    // in the same way and wraps.
    m_pFrame->SendMessage(WM_COMMAND, ID_NEXT_PANE);
    EXPECT_EQ(ActivePlace(), CPoint(0, 1));
    m_pFrame->SendMessage(WM_COMMAND, ID_NEXT_PANE);
    EXPECT_EQ(ActivePlace(), CPoint(0, 0));
}

TEST_F(SplitterPaneTest, NextPaneIsDisabledForAViewOutsideASplitter)
{
    // A frame of the plain view: nothing to move to.
    auto* pTemplate = new CMultiDocTemplate(IDR_PANES, RUNTIME_CLASS(CSplitPaneDoc), RUNTIME_CLASS(CMDIChildWnd),
                                            RUNTIME_CLASS(CSplitPaneView));
    m_app.AddDocTemplate(pTemplate);
    ASSERT_NE(pTemplate->OpenDocumentFile(nullptr), nullptr);
    CFrameWnd* pPlain = m_pMain->MDIGetActive();
    // Makes sure the new plain frame really became the active one. Otherwise the check below would
    // question the split frame.
    ASSERT_NE(pPlain, m_pFrame);
    CTestCmdUI state;
    state.m_nID = ID_NEXT_PANE;
    // CN_UPDATE_COMMAND_UI asks whether the command is available and does not carry it out. The
    // answer comes back in state.
    pPlain->OnCmdMsg(ID_NEXT_PANE, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    EXPECT_FALSE(state.m_bEnabled);

    // The same question to the split frame must give the opposite answer, which shows that the
    // splitter decides and not the command id.
    m_pFrame->m_wndSplitter.SetActivePane(0, 1);
    CTestCmdUI split;
    split.m_nID = ID_NEXT_PANE;
    m_pFrame->OnCmdMsg(ID_NEXT_PANE, static_cast<int>(CN_UPDATE_COMMAND_UI), &split, nullptr);
    EXPECT_TRUE(split.m_bEnabled);
}
