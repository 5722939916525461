// The assortment dialogs' grid on real windows: its width table, its filled rows, column
// resizing by the mouse, and what it posts to its parent for clicks in and past the filled rows.
#include "workflow/TsyDlgGrid.h"

#include "GXInit.h"
#include "GXSelfDeletingGrids.h"
#include "afxwin.h"
#include "window/WindowRecord.h"

#include "QtApp.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the dialog that owns the grid: it keeps each grid message that arrives, in order,
// and still lets CWnd handle it.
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
        // The test is on the numeric span of the message ids, so a grid message is recorded only
        // if its id lies between these two.
        if (message >= WM_DLGGRID_VALIDATE && message <= WM_DLGGRID_TABKEY)
            m_posted.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Message, row and column must all match one record. Neither order nor repeats are looked at,
    // so a message posted twice passes as well.
    bool Saw(UINT message, WPARAM row, LPARAM col) const
    {
        for (const Posted& p : m_posted)
            if (p.message == message && p.wParam == row && p.lParam == col)
                return true;
        return false;
    }
    bool SawAny(UINT message) const
    {
        for (const Posted& p : m_posted)
            if (p.message == message)
                return true;
        return false;
    }
};

// The grid with the kit's tracking hook reachable, as the mouse reaches it.
class CTrackedGrid : public CTsyDlgGrid {
public:
    using CTsyDlgGrid::OnStartTracking;
};

// Each test gets its own visible host window. Grids are locals of the test body, so they are gone
// before TearDown destroys their parent.
class TsyDlgGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before any widget is made, and the grid kit is
        // initialised before the first grid. A failed assertion here keeps the test body from
        // running.
        testsupport::QtApp();
        GXInit();
        CTsyDlgGrid::RegisterClassA();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Grid host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400,
                                      nullptr, nullptr));
    }
    void TearDown() override
    {
        if (::IsWindow(m_parent.m_hWnd))
            m_parent.DestroyWindow();
        testsupport::PumpMessages();
    }
    // Takes a point in the grid's client coordinates. sendEvent delivers at once, but what the
    // grid posts to its parent waits in the queue, hence the pump after every event. The held flag
    // gives the button state after the event: true for a press or a drag move, false for a
    // release.
    static void Mouse(CWnd& grid, QEvent::Type type, CPoint at, bool held)
    {
        QWidget* w = AfxGetClientWidget(grid.m_hWnd);
        QPoint p(at.x, at.y);
        Qt::MouseButtons buttons = held ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        testsupport::PumpMessages();
    }
    static void Click(CTsyDlgGrid& grid, ROWCOL row, ROWCOL col)
    {
        CPoint at = grid.CalcRectFromRowColEx(row, col).CenterPoint();
        Mouse(grid, QEvent::MouseButtonPress, at, true);
        Mouse(grid, QEvent::MouseButtonRelease, at, false);
    }
    // Follows the sequence a real double click has: press, release, double click, release. The
    // messages of a single click are therefore posted too.
    static void DoubleClick(CTsyDlgGrid& grid, ROWCOL row, ROWCOL col)
    {
        CPoint at = grid.CalcRectFromRowColEx(row, col).CenterPoint();
        Click(grid, row, col);
        Mouse(grid, QEvent::MouseButtonDblClick, at, true);
        Mouse(grid, QEvent::MouseButtonRelease, at, false);
    }
    // Rows 1 to rows filled over three columns of static text of the widths given, as the
    // dialogs' lists are.
    void Fill(CTsyDlgGrid& grid, ROWCOL rows, std::vector<WORD> widths = {3, 8, 8, 8})
    {
        ASSERT_TRUE(grid.Create(WS_VISIBLE | WS_BORDER, CRect(0, 0, 560, 360), &m_parent, 6115));
        grid.SetColCount(3);
        grid.SetStyleRange(CGXRange().SetCols(1, 3), CGXStyle().SetControl(GX_IDS_CTRL_STATIC));
        // The index in the table is the column number, so the first entry (3 by default) is the
        // row header's width and the next three belong to columns 1 to 3.
        CWordArray table;
        for (WORD w : widths)
            table.Add(w);
        grid.SetColumnWidths(table);
        // The cells are written with the read-only lock off, and the previous state is put back
        // afterwards. Writing column 1 is enough to make a row count as filled.
        BOOL lock = grid.LockReadOnly(FALSE);
        for (ROWCOL row = 1; row <= rows; ++row)
            grid.SetValueRange(CGXRange(row, 1), ("row " + std::to_string(row)).c_str());
        grid.LockReadOnly(lock);
        // Pump first, then clear: messages still queued from the filling would otherwise be taken
        // for results of the test's own clicks.
        testsupport::PumpMessages();
        m_parent.m_posted.clear();
    }

    CRecordingParent m_parent;
};

}  // namespace

TEST_F(TsyDlgGridTest, TheClassIsRegisteredOnceAndItsWindowsAreInitialisedGridsThatDeleteThemselves)
{
    EXPECT_STREQ(CTsyDlgGrid::RegisterClassA(), "CTsyDlgGrid");
    const AfxWindowClass* pClass = AfxFindWindowClass("CTsyDlgGrid");
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->wc.lpfnWndProc, &CTsyDlgGrid::WndProcHook);
    EXPECT_EQ(pClass->wc.style, static_cast<UINT>(CS_GLOBALCLASS | CS_DBLCLKS));
    const INT_PTR before = GXGetSelfDeletingGrids().GetCount();
    // Created by class name alone, as a dialog template does it. No C++ grid is constructed here,
    // so the permanent handle map must yield one that the window class made itself.
    HWND hWnd = ::CreateWindowEx(0, "CTsyDlgGrid", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, m_parent.m_hWnd,
                                 reinterpret_cast<HMENU>(701), nullptr, nullptr);
    auto* pGrid = dynamic_cast<CTsyDlgGrid*>(CWnd::FromHandlePermanent(hWnd));
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->GetRowCount(), 256u);
    EXPECT_EQ(pGrid->GetRowHeight(256), 20);
    EXPECT_NE(pGrid->GetRegisteredControl(GX_IDS_CTRL_MASKEDIT), nullptr) << "the masked edit 52535";
    EXPECT_NE(pGrid->GetRegisteredControl(20010), nullptr) << "the numeric edit";
    ::DestroyWindow(hWnd);
    // The test never deletes the grid; destroying the window must take it off the list, back to
    // the count read before creation.
    EXPECT_EQ(GXGetSelfDeletingGrids().GetCount(), before);
}

TEST_F(TsyDlgGridTest, WithoutAWidthTableNoColumnShowsAndAZeroEntryHidesOne)
{
    CTsyDlgGrid grid;
    ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 400, 300), &m_parent, 6115));
    grid.SetColCount(3);
    for (ROWCOL col = 0; col <= 3; ++col)
        EXPECT_EQ(grid.GetColWidth(col), 0) << col;
    CWordArray table;
    for (WORD w : {3, 0, 10, 12})
        table.Add(w);
    grid.SetColumnWidths(table);
    const int unit = CTsyDlgGrid::WidthUnit();
    EXPECT_EQ(grid.GetColWidth(0), 3 * unit);
    EXPECT_EQ(grid.GetColWidth(1), 0);
    EXPECT_EQ(grid.GetColWidth(2), 10 * unit);
    EXPECT_EQ(grid.GetColWidth(3), 12 * unit);
    grid.SetColumnWidth(3, 0);
    EXPECT_EQ(grid.GetColWidth(3), 0);
    grid.SetColumnWidth(9, 5);  // beyond the table: nothing
    EXPECT_EQ(grid.GetColWidth(9), 0);
}

TEST_F(TsyDlgGridTest, RemovingRowsLowersTheFilledRowsOnlyByTheFilledOnesRemoved)
{
    CTsyDlgGrid grid;
    Fill(grid, 10);
    EXPECT_EQ(grid.GetCount(), 10u);
    // Rows 3 to 5 are all filled, so 10 drops to 7. Rows 8 to 12 then lie past the last filled row
    // and the count stays at 7.
    grid.RemoveRows(3, 5);
    EXPECT_EQ(grid.GetCount(), 7u);
    grid.RemoveRows(8, 12);
    EXPECT_EQ(grid.GetCount(), 7u);
    int data = 3;
    grid.SetItemDataPtr(2, &data);
    EXPECT_EQ(grid.GetItemDataPtr(2), &data);
    CStringArray titles;
    titles.Add("Id");
    titles.Add("Name");
    // Titles start at column 1: entry 0 goes to column 1 of header row 0, unlike the width table,
    // whose entry 0 is column 0.
    grid.SetColumnTitles(titles);
    EXPECT_STREQ(grid.GetValueRowCol(0, 1), "Id");
    EXPECT_STREQ(grid.GetValueRowCol(0, 2), "Name");
}

TEST_F(TsyDlgGridTest, DraggingAColumnToNothingLeavesItOneUnitAndAHiddenColumnCannotBeResized)
{
    CTrackedGrid grid;
    Fill(grid, 3, {3, 8, 0, 8});
    const CRect header = grid.CalcRectFromRowColEx(0, 1);
    // One pixel inside the right border of the header cell, where a press grabs the column's edge
    // instead of selecting.
    const CPoint edge(header.right - 1, header.CenterPoint().y);
    Mouse(grid, QEvent::MouseButtonPress, edge, true);
    // The pointer ends 40 pixels left of the column's own start, which leaves no width at all. The
    // stored width stops at 1 because 0 means hidden, and a hidden column cannot be dragged open
    // again.
    Mouse(grid, QEvent::MouseMove, CPoint(header.left - 40, edge.y), true);
    Mouse(grid, QEvent::MouseButtonRelease, CPoint(header.left - 40, edge.y), false);
    EXPECT_EQ(grid.GetColumnWidth(1), 1);
    EXPECT_EQ(grid.GetColWidth(1), CTsyDlgGrid::WidthUnit()) << "shown again, one unit wide";

    // A wider drag of column 3 stores the new width in units.
    const CRect third = grid.CalcRectFromRowColEx(0, 3);
    // The rectangle is measured after the first drag, since shrinking column 1 from 8 units to 1
    // moved column 3 to the left. Dragging by 4 units then makes 8 + 4 = 12.
    const int unit = CTsyDlgGrid::WidthUnit();
    Mouse(grid, QEvent::MouseButtonPress, CPoint(third.right - 1, edge.y), true);
    Mouse(grid, QEvent::MouseMove, CPoint(third.right - 1 + 4 * unit, edge.y), true);
    Mouse(grid, QEvent::MouseButtonRelease, CPoint(third.right - 1 + 4 * unit, edge.y), false);
    EXPECT_EQ(grid.GetColumnWidth(3), 12);

    EXPECT_FALSE(grid.OnStartTracking(0, 2, GX_TRACKWIDTH)) << "the hidden column";
    EXPECT_TRUE(grid.OnStartTracking(0, 3, GX_TRACKWIDTH));
    EXPECT_EQ(grid.GetColumnWidth(2), 0);
}

TEST_F(TsyDlgGridTest, SelectionDoubleClickAndReleasePostOnlyInsideTheFilledRows)
{
    CTsyDlgGrid grid;
    Fill(grid, 3);
    // Only rows 1 to 3 are filled, so row 5 exists in the grid but must stay silent for single and
    // double clicks.
    Click(grid, 5, 1);
    DoubleClick(grid, 5, 2);
    // The streamed part is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(m_parent.m_posted.empty()) << m_parent.m_posted.front().message;

    Click(grid, 2, 1);
    EXPECT_TRUE(m_parent.Saw(WM_DLGGRID_SELSTART, 2, 1));
    EXPECT_TRUE(m_parent.Saw(WM_DLGGRID_SELCHANGE, 2, 1)) << "the release";
    m_parent.m_posted.clear();
    // Row 3 is the last filled row, which still counts as inside.
    DoubleClick(grid, 3, 2);
    EXPECT_TRUE(m_parent.Saw(WM_DLGGRID_DBLCLK, 3, 2));
    EXPECT_EQ(WM_DLGGRID_SELSTART, 1075u);
    EXPECT_EQ(WM_DLGGRID_DBLCLK, 1076u);
    EXPECT_EQ(WM_DLGGRID_SELCHANGE, 1077u);
}
