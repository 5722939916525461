// The dialogs' list grid on real windows: made through its window class and by code, its
// filled rows, and what it posts to its parent for mouse clicks on rows in and past them; in a
// dialog of the application's resources, Delete, Tab with the dialog's focus, and the keys kept
// within the filled rows.
#include "TessGridWnd.h"

#include "GXEditControl.h"
#include "GXInit.h"
#include "GXResourceIds.h"
#include "GXStyle.h"
#include "NumericEditControl.h"
#include "GXSelfDeletingGrids.h"
#include "afxres.h"
#include "afxwin.h"
#include "dialog/Dialog.h"
#include "window/WindowRecord.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::ProcessPendingEvents;

namespace {

// Keeps the grid messages its children post to it.
class CRecordingParent : public CWnd {
public:
    struct Posted {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Posted> m_posted;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The range test relies on the grid's message numbers lying between these two. Matching
        // messages are recorded and still passed on to the base class.
        if (message >= WM_DLGGRID_VALIDATE && message <= WM_DLGGRID_TABKEY)
            m_posted.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // For the selection and double-click messages wParam holds the row, so a match needs both the
    // message and the row.
    bool Saw(UINT message, WPARAM row) const
    {
        for (const Posted& p : m_posted)
            if (p.message == message && p.wParam == row)
                return true;
        return false;
    }
};

// Gives each test a recording host window and the helpers to click on a grid in it. The grids are
// made by the tests themselves, mostly as locals through Fill, so they are gone before TearDown
// destroys the host.
class TessGridWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        // The class must be registered before a test can make a window by its name.
        CTessGridWnd::RegisterClass();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Grid host", WS_POPUP | WS_VISIBLE, 0, 0, 420, 300,
                                      nullptr, nullptr));
    }
    void TearDown() override
    {
        if (::IsWindow(m_parent.m_hWnd))
            m_parent.DestroyWindow();
        Pump();
    }
    // Window-system events and the posted messages they lead to.
    static void Pump() { testsupport::PumpMessages(); }
    static void Mouse(CWnd& grid, QEvent::Type type, CPoint at)
    {
        // The client widget is used because the cell rectangles are in client coordinates.
        QWidget* w = AfxGetClientWidget(grid.m_hWnd);
        QPoint p(at.x, at.y);
        // Qt reports the buttons still held after the event, so a release carries none while a
        // press or double click carries the left one.
        Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, buttons, Qt::NoModifier);
        // sendEvent delivers at once, but what the grid posts to its parent arrives only when the
        // messages are pumped.
        QApplication::sendEvent(w, &e);
        Pump();
    }
    static void Click(CTessGridWnd& grid, ROWCOL row, ROWCOL col)
    {
        CPoint at = grid.CalcRectFromRowColEx(row, col).CenterPoint();
        Mouse(grid, QEvent::MouseButtonPress, at);
        Mouse(grid, QEvent::MouseButtonRelease, at);
    }
    static void DoubleClick(CTessGridWnd& grid, ROWCOL row, ROWCOL col)
    {
        // The point is taken once, before the first click, so that both clicks land on the same
        // spot even if the first one changes the grid. The order is press, release, double click,
        // release.
        CPoint at = grid.CalcRectFromRowColEx(row, col).CenterPoint();
        Click(grid, row, col);
        Mouse(grid, QEvent::MouseButtonDblClick, at);
        Mouse(grid, QEvent::MouseButtonRelease, at);
    }
    // A grid of three filled rows out of 256, made by code over a rectangle.
    void Fill(CTessGridWnd& grid, ROWCOL rows = 3)
    {
        ASSERT_TRUE(grid.Create(WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 400, 280), &m_parent, 21000));
        grid.SetColCount(2);
        // The read-only lock is lifted for the writes and put back to its former state afterwards.
        BOOL lock = grid.LockReadOnly(FALSE);
        for (ROWCOL row = 1; row <= rows; ++row)
            grid.SetValueRange(CGXRange(row, 1), ("row " + std::to_string(row)).c_str());
        grid.LockReadOnly(lock);
        Pump();
        // Messages from making and filling the grid are pumped first and then dropped, so a test
        // sees only what its own actions post.
        m_parent.m_posted.clear();
    }

    CRecordingParent m_parent;
};

TEST_F(TessGridWndTest, RegisteringTwiceKeepsOneClassWhoseProcedureMakesTheGrid)
{
    EXPECT_STREQ(CTessGridWnd::RegisterClass(), "CTessGridWnd");
    EXPECT_STREQ(CTessGridWnd::RegisterClass(), "CTessGridWnd");
    const AfxWindowClass* pClass = AfxFindWindowClass("CTessGridWnd");
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->wc.lpfnWndProc, &CTessGridWnd::WndProcHook);
    EXPECT_EQ(pClass->wc.style, static_cast<UINT>(CS_GLOBALCLASS | CS_DBLCLKS));
}

TEST_F(TessGridWndTest, WindowOfTheClassMakesAnInitialisedGridThatDeletesItself)
{
    // The list is shared by the whole process, so the test compares counts before and after
    // instead of expecting an empty list.
    INT_PTR before = GXGetSelfDeletingGrids().GetCount();
    HWND hWnd = ::CreateWindowEx(0, "CTessGridWnd", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, m_parent.m_hWnd,
                                 reinterpret_cast<HMENU>(700), nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    // FromHandlePermanent finds only an object already attached to the handle and makes no
    // temporary one, so a result proves that the window procedure created the grid.
    auto* pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(hWnd));
    ASSERT_NE(pGrid, nullptr);
    EXPECT_TRUE(GXGetSelfDeletingGrids().Contains(pGrid));
    EXPECT_EQ(pGrid->m_bGridInitialized, 1);
    EXPECT_EQ(pGrid->GetRowCount(), 256u);
    EXPECT_EQ(pGrid->GetRowHeight(256), 20);
    EXPECT_EQ(pGrid->GetColWidth(0), 20);
    // The grid has 256 rows, yet none is filled: GetCount follows the rows written, not the rows
    // that exist.
    EXPECT_EQ(pGrid->GetCount(), 0u);
    EXPECT_EQ(pGrid->GetDlgCtrlID(), 700);

    ::DestroyWindow(hWnd);
    // The grid object is gone by now, so only the list's count is compared and pGrid is not
    // touched.
    EXPECT_EQ(GXGetSelfDeletingGrids().GetCount(), before);
}

TEST_F(TessGridWndTest, GridMadeByCodeIsSetUpOnceAndOwnedByItsOwner)
{
    INT_PTR before = GXGetSelfDeletingGrids().GetCount();
    CTessGridWnd grid;
    Fill(grid);
    // A grid held by its owner must stay out of the self-deleting list; this one lives on the
    // stack.
    EXPECT_EQ(GXGetSelfDeletingGrids().GetCount(), before);
    EXPECT_EQ(grid.m_bGridInitialized, 1);
    EXPECT_EQ(grid.GetRowCount(), 256u);
    // Ten differs from the 256 of the set-up, so a second run of the set-up would show in the row
    // count.
    grid.SetRowCount(10);
    grid.Initialize();  // the one-time set-up does not run again
    EXPECT_EQ(grid.GetRowCount(), 10u);
    // The last column reaches the right edge.
    CRect client;
    grid.GetClientRect(&client);
    // The last column takes what the others leave: a client 398 wide gives 398 - 20 - 60 - 1 =
    // 317.
    EXPECT_EQ(grid.GetColWidth(2), client.Width() - 20 - 60 - 1);
}

TEST_F(TessGridWndTest, MaskedCellsOfTheDialogGridRefuseWhatTheirMaskDoesNot)
{
    CTessGridWnd grid;
    Fill(grid);
    ASSERT_NE(dynamic_cast<CGXMaskControl*>(grid.GetRegisteredControl(GX_IDS_CTRL_MASKEDIT)), nullptr);
    ASSERT_NE(dynamic_cast<CNumericEditControl*>(grid.GetRegisteredControl(20010)), nullptr);
    const BOOL lock = grid.LockReadOnly(FALSE);
    grid.SetStyleRange(CGXRange(2, 2),
                       CGXStyle().SetControl(GX_IDS_CTRL_MASKEDIT).SetUserAttribute(GX_IDS_UA_INPUTMASK, "##/##"));
    grid.LockReadOnly(lock);
    grid.SetFocus();
    Click(grid, 2, 2);
    // Against "##/##" the X is refused at the first digit, 1 and 2 are taken, and the A is refused
    // at the slash, which leaves "12".
    for (unsigned key : {'X', '1', '2', 'A'})
        testsupport::PressKey(key);
    testsupport::PressKey(VK_RETURN);
    Pump();
    EXPECT_STREQ(grid.GetValueRowCol(2, 2), "12") << "the letters refused where the mask has a digit or the slash";
}

TEST_F(TessGridWndTest, FilledRowsAreTheHighestRowWrittenAndShrinkByTheRemovedFilledOnes)
{
    CTessGridWnd grid;
    Fill(grid, 5);
    EXPECT_EQ(grid.GetCount(), 5u);
    int record = 7;
    grid.SetItemDataPtr(5, &record);
    EXPECT_EQ(grid.GetItemDataPtr(5), &record);
    EXPECT_EQ(grid.GetItemDataPtr(4), nullptr);

    // Two of the five filled rows go, so three remain and the old row 5, with its data, becomes
    // row 3.
    grid.RemoveRows(2, 3);
    EXPECT_EQ(grid.GetCount(), 3u);
    EXPECT_EQ(grid.GetItemDataPtr(3), &record);  // the row moved up with its data
    // The range covers 38 rows, but only row 3 is filled, so the count drops by one, from 3 to 2.
    grid.RemoveRows(3, 40);
    EXPECT_EQ(grid.GetCount(), 2u);
    grid.RemoveRows(10, 12);  // none of them filled
    EXPECT_EQ(grid.GetCount(), 2u);

    CStringArray captions;
    captions.Add("Id");
    captions.Add("Name");
    grid.SetColCaption(captions);
    EXPECT_STREQ(grid.GetValueRowCol(0, 1), "Id");
    EXPECT_STREQ(grid.GetValueRowCol(0, 2), "Name");
    // The captions go into row 0, the header, which does not count as a filled row.
    EXPECT_EQ(grid.GetCount(), 2u);
}

TEST_F(TessGridWndTest, ClicksAndDoubleClicksPostOnlyForFilledRows)
{
    CTessGridWnd grid;
    Fill(grid);

    // Row 4 is the first row past the three filled ones; it exists in the grid but must post
    // nothing and must not become current.
    Click(grid, 4, 1);
    DoubleClick(grid, 4, 1);
    // The message text is evaluated only on failure, when the vector has a first element.
    EXPECT_TRUE(m_parent.m_posted.empty()) << m_parent.m_posted.front().message;
    ROWCOL row = 0, col = 0;
    EXPECT_FALSE(grid.GetCurrentCell(row, col) && row == 4);

    Click(grid, 2, 1);
    EXPECT_TRUE(m_parent.Saw(WM_DLGGRID_SELCHANGE, 2));
    for (const auto& p : m_parent.m_posted)
        EXPECT_EQ(p.wParam, 2u) << p.message;

    m_parent.m_posted.clear();
    DoubleClick(grid, 3, 2);
    EXPECT_TRUE(m_parent.Saw(WM_DLGGRID_DBLCLK, 3));
    EXPECT_TRUE(m_parent.Saw(WM_DLGGRID_SELCHANGE, 3));

    // Selecting a row through its header starts a selection on a filled row only.
    m_parent.m_posted.clear();
    Click(grid, 1, 0);
    EXPECT_TRUE(m_parent.Saw(WM_DLGGRID_SELSTART, 1));
    m_parent.m_posted.clear();
    Click(grid, 5, 0);
    EXPECT_FALSE(m_parent.Saw(WM_DLGGRID_SELSTART, 5));
    EXPECT_FALSE(m_parent.Saw(WM_DLGGRID_SELCHANGE, 5));
}

}  // namespace

namespace {

// A dialog of the application's resources holding the grid (547) before its buttons (OK
// first, "Copy MLP..." 552 last), keeping what the grid posts to it.
class CGridDialog : public CDialog {
public:
    std::vector<CRecordingParent::Posted> m_posted;
    // Records the same range of messages as the parent window above, here on top of the dialog's
    // own handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_DLGGRID_VALIDATE && message <= WM_DLGGRID_TABKEY)
            m_posted.push_back({message, wParam, lParam});
        return CDialog::WindowProc(message, wParam, lParam);
    }
    int Count(UINT message) const
    {
        int n = 0;
        for (const auto& p : m_posted)
            n += p.message == message;
        return n;
    }
};

class TessGridWndDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        m_resources = GetModuleHandle("oxel.DLL");
        // The resource module has to be known before Create looks up the dialog template, and the
        // grid's class registered before the template's controls are made.
        AfxAddResourceModule(m_resources, m_resources);
        CTessGridWnd::RegisterClass();
        ASSERT_TRUE(m_dialog.Create(511, nullptr));
        m_dialog.ShowWindow(SW_SHOW);
        // The dialog creates the grid window from its template and the window procedure the
        // object, so the fixture only borrows the pointer.
        m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_dialog.m_hWnd, 547)));
        ASSERT_NE(m_pGrid, nullptr);
        m_pGrid->SetColCount(3);
        const BOOL lock = m_pGrid->LockReadOnly(FALSE);
        for (ROWCOL row = 1; row <= 3; ++row)
            m_pGrid->SetValueRange(CGXRange(row, 1), ("row " + std::to_string(row)).c_str());
        m_pGrid->LockReadOnly(lock);
        testsupport::PumpMessages();
        // The grid takes the focus before the record is cleared, so messages caused by its arrival
        // do not count in a test.
        m_pGrid->SetFocus();
        testsupport::PumpMessages();
        m_dialog.m_posted.clear();
    }
    void TearDown() override
    {
        if (::IsWindow(m_dialog.m_hWnd))
            m_dialog.DestroyWindow();
        testsupport::PumpMessages();
        // The module is removed only after the dialog made from it has been destroyed.
        AfxRemoveResourceModule(m_resources, m_resources);
    }
    // A key with Ctrl held, sent to the grid's window.
    void ControlKey(int qtKey)
    {
        QWidget* w = AfxGetWidget(m_pGrid->m_hWnd);
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::ControlModifier);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        // Ctrl is released as well, so the sequence ends with no modifier held.
        QKeyEvent control(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        QApplication::sendEvent(w, &control);
        testsupport::PumpMessages();
    }
    std::pair<ROWCOL, ROWCOL> Current()
    {
        ROWCOL row = 0, col = 0;
        m_pGrid->GetCurrentCell(row, col);
        return {row, col};
    }

    HINSTANCE m_resources = nullptr;
    CGridDialog m_dialog;
    CTessGridWnd* m_pGrid = nullptr;
};

}  // namespace

TEST_F(TessGridWndDialogTest, DeletePostsItsMessageAndClearsNothing)
{
    m_pGrid->SetCurrentCell(2, 1);
    testsupport::PressKey(VK_DELETE);
    testsupport::PumpMessages();
    ASSERT_EQ(m_dialog.Count(WM_DLGGRID_DELETEKEY), 1);
    for (const auto& p : m_dialog.m_posted)
        if (p.message == WM_DLGGRID_DELETEKEY) {
            // Unlike the click messages, the Delete message carries no row; a handler has to ask
            // the grid for its current cell.
            EXPECT_EQ(p.wParam, 0u);
            EXPECT_EQ(p.lParam, 0);
        }
    EXPECT_EQ(std::string(m_pGrid->GetValueRowCol(2, 1)), "row 2");
}

TEST_F(TessGridWndDialogTest, TabMovesAlongTheFilledRowsAndHandsTheFocusOnAtTheirEnds)
{
    // The grid has three columns, so this is the end of a filled row that has another below it.
    m_pGrid->SetCurrentCell(1, 3);
    testsupport::PressKey(VK_TAB);
    testsupport::PumpMessages();
    EXPECT_EQ(Current(), (std::pair<ROWCOL, ROWCOL>{2, 1})) << "from the last column to the next row";
    EXPECT_EQ(::GetFocus(), m_pGrid->m_hWnd);

    // The last column of the last filled row: Tab has nowhere left to go among the filled rows and
    // leaves the grid.
    m_pGrid->SetCurrentCell(3, 3);
    m_dialog.m_posted.clear();
    testsupport::PressKey(VK_TAB);
    testsupport::PumpMessages();
    ASSERT_EQ(m_dialog.Count(WM_DLGGRID_TABKEY), 1);
    // wParam tells the direction: 0 for Tab, 1 for Shift+Tab below.
    EXPECT_EQ(m_dialog.m_posted.back().wParam, 0u);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_dialog.m_hWnd, IDOK)) << "the next control";

    m_pGrid->SetFocus();
    testsupport::PumpMessages();
    m_pGrid->SetCurrentCell(1, 1);
    m_dialog.m_posted.clear();
    testsupport::PressKey(VK_TAB, true);
    testsupport::PumpMessages();
    ASSERT_EQ(m_dialog.Count(WM_DLGGRID_TABKEY), 1);
    EXPECT_EQ(m_dialog.m_posted.back().wParam, 1u);
    EXPECT_NE(::GetFocus(), m_pGrid->m_hWnd) << "back to the control before the grid";
    // The grid comes first in the dialog, so going back from it wraps round to the last button.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_dialog.m_hWnd, 552));
}

TEST_F(TessGridWndDialogTest, KeysKeepTheCurrentCellWithinTheFilledRows)
{
    EXPECT_EQ(m_pGrid->GetCount(), 3u);
    m_pGrid->SetCurrentCell(1, 1);
    // From row 1, Page Down ends on row 3, the last of the filled rows.
    testsupport::PressKey(VK_NEXT);
    testsupport::PumpMessages();
    EXPECT_EQ(Current(), (std::pair<ROWCOL, ROWCOL>{3, 1})) << "Page Down stops at the last filled row";
    testsupport::PressKey(VK_DOWN);
    testsupport::PumpMessages();
    EXPECT_EQ(Current(), (std::pair<ROWCOL, ROWCOL>{3, 1})) << "Down on it does nothing";
    testsupport::PressKey(VK_UP);
    testsupport::PumpMessages();
    EXPECT_EQ(Current(), (std::pair<ROWCOL, ROWCOL>{2, 1}));
    ControlKey(Qt::Key_End);
    EXPECT_EQ(Current(), (std::pair<ROWCOL, ROWCOL>{3, 3})) << "Ctrl+End: the last column of the last filled row";
    m_pGrid->SetCurrentCell(1, 2);
    // Ctrl+Down goes to the last filled row and keeps the column, here 2.
    ControlKey(Qt::Key_Down);
    EXPECT_EQ(Current(), (std::pair<ROWCOL, ROWCOL>{3, 2}));
}

TEST_F(TessGridWndDialogTest, TheFocusArrivingByTabSelectsRowOneWithItsHeaderCellCurrent)
{
    // The current cell and the selection are cleared and the focus moved to OK, so that what is
    // found later comes from the focus arriving and not from the set-up.
    m_pGrid->ResetCurrentCell();
    m_pGrid->SetSelection(nullptr);
    ::SetFocus(::GetDlgItem(m_dialog.m_hWnd, IDOK));
    testsupport::PumpMessages();
    // Sets the mode by hand in place of a real Tab key; it has to be on before SetFocus.
    m_pGrid->SetSelectOnFocus(TRUE);
    m_pGrid->SetFocus();
    testsupport::PumpMessages();
    EXPECT_EQ(Current(), (std::pair<ROWCOL, ROWCOL>{1, 0}));
    CRowColArray rows;
    // Exactly one row is selected, although the current cell stands in column 0, the header.
    EXPECT_EQ(m_pGrid->GetSelectedRows(rows, FALSE, FALSE), 1u);
    EXPECT_FALSE(m_pGrid->m_bFocusByTab) << "cleared by the arrival";
}
