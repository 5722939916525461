// Grid windows on real windows: drawing read back from the screen, scrolling, mouse and keys
// through the window system, in-place editing through the cell controls' windows.
#include "GXCheckBox.h"
#include "GXComboBoxWnd.h"
#include "GXEditControl.h"
#include "GXGridView.h"
#include "GXGridWnd.h"
#include "GXInit.h"
#include "afxwin.h"
#include "window/WindowRecord.h"

#include "DialogHooks.h"
#include "QtApp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using testsupport::PressKey;
using testsupport::ProcessPendingEvents;
using testsupport::TypeText;

namespace {

// Records the hooks the kit calls, in order, and refuses what it is told to refuse.
class CRecordingGrid : public CGXGridWnd {
public:
    // Entries read "name row,col", such as "moved 2,3". Tests compare the whole list or look for
    // single entries, so changing the format or adding a hook changes what they expect.
    std::vector<std::string> m_events;
    // Kept apart from m_events, so that focus changes do not disturb the exact event lists the
    // click test compares.
    std::vector<std::string> m_activations;  // "activate", "deactivate"
    CString m_strRefused;          // OnValidateCell refuses this text
    BOOL m_bAllowTrackCols = TRUE;

    void Note(const char* what, ROWCOL row, ROWCOL col)
    {
        m_events.push_back(std::string(what) + " " + std::to_string(row) + "," + std::to_string(col));
    }
    // Matches a whole entry at any position, for tests that care that a hook ran but not when.
    bool Saw(const std::string& event) const
    {
        return std::find(m_events.begin(), m_events.end(), event) != m_events.end();
    }
    // The entry is made before the base class runs, here and in the other hooks that call it.
    // Hooks the base calls in turn are thus listed after their caller.
    BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override
    {
        Note("clicked", nRow, nCol);
        return CGXGridWnd::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
    }
    BOOL OnStartSelection(ROWCOL nRow, ROWCOL nCol, UINT flags, CPoint point) override
    {
        Note("startselection", nRow, nCol);
        return CGXGridWnd::OnStartSelection(nRow, nCol, flags, point);
    }
    BOOL OnLeftCell(ROWCOL nOldRow, ROWCOL nOldCol, ROWCOL nNewRow, ROWCOL nNewCol) override
    {
        Note("left", nOldRow, nOldCol);
        return CGXGridWnd::OnLeftCell(nOldRow, nOldCol, nNewRow, nNewCol);
    }
    void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override { Note("moved", nRow, nCol); }
    BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol) override
    {
        Note("startediting", nRow, nCol);
        return TRUE;
    }
    void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override { Note("modify", nRow, nCol); }
    BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override
    {
        Note("endediting", nRow, nCol);
        return TRUE;
    }
    void OnCanceledEditing(ROWCOL nRow, ROWCOL nCol) override { Note("canceled", nRow, nCol); }
    // Reads the text from the cell's control, since the grid's stored value is still the old one
    // while the entry is being validated. An empty m_strRefused accepts any text; otherwise the
    // comparison is exact, including case.
    BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override
    {
        CString text;
        GetCurrentCellControl()->GetCurrentText(text);
        Note("validate", nRow, nCol);
        return m_strRefused.IsEmpty() || text != m_strRefused;
    }
    void OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override { Note("button", nRow, nCol); }
    BOOL OnActivateGrid(BOOL bActivate) override
    {
        m_activations.push_back(bActivate ? "activate" : "deactivate");
        return CGXGridWnd::OnActivateGrid(bActivate);
    }
    // The answer decides whether the drag may change the width. A column has no row of its own, so
    // the entry carries row 0: "trackcol 0,2".
    BOOL OnTrackColWidth(ROWCOL nCol) override
    {
        Note("trackcol", 0, nCol);
        return m_bAllowTrackCols;
    }
    void OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size) override
    {
        Note("endtracking", nRow, nCol);
        CGXGridWnd::OnEndTracking(nRow, nCol, nTrackingMode, size);
    }
};

// Cells computed on demand; counts the rows it was asked for.
class CComputedGrid : public CGXGridWnd {
public:
    // Being a sorted set, it gives the lowest and highest row asked for at its two ends, and
    // counts a row once however many of its columns are drawn.
    std::set<ROWCOL> m_rowsAsked;
    // Data cells get row * 100 + column, so (2,3) holds 203, and nothing has to be stored even for
    // 100000 rows. Headers and queries of another type go to the base class and are not counted.
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType) override
    {
        if (nType == 0 && nRow > 0 && nCol > 0) {
            m_rowsAsked.insert(nRow);
            style.ChangeStyle(CGXStyle().SetValue(static_cast<long>(nRow * 100 + nCol)), mt);
            return TRUE;
        }
        return CGXGridWnd::GetStyleRowCol(nRow, nCol, style, mt, nType);
    }
};

COLORREF At(const QImage& image, int x, int y)
{
    // Qt keeps red in the high byte of a pixel and COLORREF keeps it in the low one, so the
    // channels are taken apart and put together again. The results can then be compared with RGB
    // values.
    QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Whether some pixel of the rectangle is dark (text or a mark drawn there).
bool HasDarkPixel(const QImage& image, const CRect& rect)
{
    // Right and bottom are exclusive, as in a CRect. The limit of 100 passes over white and the
    // 192 grey of headers and grid lines, but black borders would count, so callers shrink the
    // rectangle where edges might be in it.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return true;
    return false;
}

class GridWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Qt application has to exist before the first window is made, and the kit has to be
        // initialised before its window class can be used.
        testsupport::QtApp();
        GXInit();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Grid host", WS_POPUP | WS_VISIBLE, 0, 0, 520, 340,
                                      nullptr, nullptr));
    }
    // The grids are locals of the test bodies and are gone by now, so the parent is destroyed
    // last. The check covers a SetUp that failed before the window existed.
    void TearDown() override
    {
        if (::IsWindow(m_parent.m_hWnd))
            m_parent.DestroyWindow();
        ProcessPendingEvents();
    }
    template <class Grid>
    void Open(Grid& grid, ROWCOL rows = 30, ROWCOL cols = 6)
    {
        // The grid fits inside the 520 by 340 parent with a strip left free below it, where a test
        // can put another control. A failed assertion leaves this helper only, not the test that
        // called it.
        ASSERT_TRUE(grid.Create(WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 500, 320), &m_parent, 100));
        grid.Initialize();
        grid.SetRowCount(rows);
        grid.SetColCount(cols);
        ProcessPendingEvents();
    }
    // What the grid window shows now.
    static QImage Screen(CWnd& grid)
    {
        // Pending painting is forced and the events are processed before the grab; otherwise the
        // picture could show the state before the last change.
        grid.UpdateWindow();
        ProcessPendingEvents();
        QWidget* client = AfxGetClientWidget(grid.m_hWnd);
        QWidget* top = client->window();
        // The grab is made from the top-level window, so the client area's offset within it is
        // needed. Pixel (0,0) of the result is then the grid's client origin, and cell rectangles
        // can be used on the image unchanged.
        QPoint at = client->mapTo(top, QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(top->winId(), at.x(), at.y(), client->width(), client->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static void Mouse(CWnd& grid, QEvent::Type type, CPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* w = AfxGetClientWidget(grid.m_hWnd);
        QPoint p(at.x, at.y);
        // Qt reports the buttons still held after the event: none for a release, the left one for
        // a press or a move. A move sent between press and release therefore counts as a drag.
        Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, buttons, mods);
        QApplication::sendEvent(w, &e);
        ProcessPendingEvents();
    }
    static void Click(CWnd& grid, CPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Mouse(grid, QEvent::MouseButtonPress, at, mods);
        Mouse(grid, QEvent::MouseButtonRelease, at, mods);
    }
    template <class Grid>
    static CPoint CenterOf(Grid& grid, ROWCOL row, ROWCOL col)
    {
        // Row 0 or column 0 gives a point in a header. The position is worked out at the call, so
        // it has to be asked for again after scrolling or resizing.
        return grid.CalcRectFromRowColEx(row, col).CenterPoint();
    }

    CWnd m_parent;
};

}  // namespace

TEST_F(GridWndTest, DialogControlOfTheKitsClassBecomesAGridBySubclassing)
{
    // For a child window the menu argument is its control id. SubclassDlgItem below finds the
    // window by this 600.
    HWND control = ::CreateWindowEx(0, GX_GRID_WNDCLASS, "MLP Grid", WS_CHILD | WS_VISIBLE, 10, 10, 300, 200,
                                    m_parent.m_hWnd, reinterpret_cast<HMENU>(600), nullptr, nullptr);
    ASSERT_TRUE(control);
    CGXGridWnd grid;
    ASSERT_TRUE(grid.SubclassDlgItem(600, &m_parent));
    grid.Initialize();
    grid.SetRowCount(3);
    grid.SetColCount(2);
    grid.SetValueRange(CGXRange(1, 1), "Shelf");

    QImage image = Screen(grid);
    CRect header = grid.CalcRectFromRowColEx(0, 1);
    CRect cell = grid.CalcRectFromRowColEx(1, 1);
    // Three pixels in from the corner lies past the header's edge lines, on its plain face.
    EXPECT_EQ(At(image, header.left + 3, header.top + 3), RGB(192, 192, 192));
    // No header text was set, so what is dark here is the label the grid draws by itself.
    EXPECT_TRUE(HasDarkPixel(image, CRect(header.left + 2, header.top + 2, header.right - 2, header.bottom - 2)));
    EXPECT_TRUE(HasDarkPixel(image, CRect(cell.left + 1, cell.top + 1, cell.right - 2, cell.bottom - 2)));
    // The upper right corner of the cell lies clear of the short text at its left and shows the
    // bare background.
    EXPECT_EQ(At(image, cell.right - 3, cell.top + 2), RGB(255, 255, 255));
}

TEST_F(GridWndTest, UnregisteredClassMakesNoGridsUntilTheKitIsInitialisedAgain)
{
    GXUnregisterClasses();
    EXPECT_EQ(::CreateWindowEx(0, GX_GRID_WNDCLASS, "", WS_CHILD, 0, 0, 10, 10, m_parent.m_hWnd, nullptr, nullptr,
                               nullptr),
              nullptr);
    // Also puts the class back for the tests that run later in the same process.
    GXInit();
    EXPECT_NE(::CreateWindowEx(0, GX_GRID_WNDCLASS, "", WS_CHILD, 0, 0, 10, 10, m_parent.m_hWnd, nullptr, nullptr,
                               nullptr),
              nullptr);
}

TEST_F(GridWndTest, CellsDrawTheirInteriorBordersAndTheSelectionInverted)
{
    CGXGridWnd grid;
    Open(grid);
    grid.SetStyleRange(CGXRange(2, 2), CGXStyle().SetInterior(RGB(0, 0, 255)));
    grid.SetStyleRange(CGXRange(3, 3), CGXStyle().SetBorders(gxBorderAll, CGXPen(GX_PS_SOLID, 1, RGB(255, 0, 0))));
    grid.SelectRange(CGXRange(5, 1, 5, 2));

    QImage image = Screen(grid);
    CRect blue = grid.CalcRectFromRowColEx(2, 2);
    EXPECT_EQ(At(image, blue.left + 5, blue.top + 5), RGB(0, 0, 255));
    CRect framed = grid.CalcRectFromRowColEx(3, 3);
    // The border occupies the cell's own leftmost pixel column; five pixels further in the
    // interior must be untouched by it.
    EXPECT_EQ(At(image, framed.left, framed.top + 5), RGB(255, 0, 0));
    EXPECT_EQ(At(image, framed.left + 5, framed.top + 5), RGB(255, 255, 255));
    CRect selected = grid.CalcRectFromRowColEx(5, 2);
    EXPECT_EQ(At(image, selected.left + 5, selected.top + 5), RGB(0, 0, 0));  // white, inverted
    // Grid lines between data cells, in the properties' colour.
    EXPECT_EQ(At(image, blue.right - 1, blue.top - 5), RGB(192, 192, 192));
}

TEST_F(GridWndTest, ChangedFontsAndZoomShowAtTheNextPaint)
{
    CGXGridWnd grid;
    Open(grid);
    grid.SetValueRange(CGXRange(1, 1), "Wide");
    grid.SetValueRange(CGXRange(1, 2), "Wide");
    // How far to the right the text of a cell reaches.
    auto inkRight = [&](const QImage& image, ROWCOL col) {
        CRect cell = grid.CalcRectFromRowColEx(1, col);
        // Starting at the left edge makes the result 0 for a cell without dark pixels. The scan
        // stops short of the right and bottom edges, so grid lines are not taken for text.
        int right = cell.left;
        for (int y = cell.top + 1; y < cell.bottom - 2; ++y)
            for (int x = cell.left + 1; x < cell.right - 2; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    right = std::max(right, x);
        return right - cell.left;
    };
    QImage plain = Screen(grid);
    grid.SetStyleRange(CGXRange(1, 2), CGXStyle().SetFont(CGXFont().SetSize(14)));
    QImage larger = Screen(grid);
    // Column 1 holds the same word and kept its font. It shows that the change reached the styled
    // cell only.
    EXPECT_EQ(inkRight(larger, 1), inkRight(plain, 1));
    EXPECT_GT(inkRight(larger, 2), inkRight(plain, 2) + 3);
    grid.SetZoom(200);
    QImage zoomed = Screen(grid);
    EXPECT_GT(inkRight(zoomed, 1), inkRight(plain, 1) + 10);
}

TEST_F(GridWndTest, CoveredCellsDrawAsOneAndFrozenColumnsStayWhenScrolling)
{
    CGXGridWnd grid;
    // Twenty columns are more than the window can show, so there is something to scroll past the
    // frozen one.
    Open(grid, 30, 20);
    grid.SetCoveredCellsRowCol(2, 1, 3, 2);
    grid.SetValueRange(CGXRange(2, 1), "Merged");
    grid.SetFrozenCols(1);
    grid.SetValueRange(CGXRange(4, 1), "Kept");

    QImage image = Screen(grid);
    // Asking for any cell of the covered range gives the rectangle of the whole: (3,2) and (2,1)
    // return the same one.
    CRect merged = grid.CalcRectFromRowColEx(3, 2);
    EXPECT_EQ(merged, grid.CalcRectFromRowColEx(2, 1));
    EXPECT_EQ(merged.Width(), grid.GetColWidth(1) + grid.GetColWidth(2));
    // No grid line crosses the middle of the covered cell.
    CRect first = grid.CalcRectFromRowCol(2, 1, 2, 1);
    // CalcRectFromRowCol measures cell (2,1) by itself. Its lower right corner is where the lines
    // between the four merged cells would cross, so it must be background.
    EXPECT_EQ(At(image, first.right - 1, first.bottom - 1), RGB(255, 255, 255));

    grid.SetLeftCol(10);
    image = Screen(grid);
    EXPECT_TRUE(grid.IsColVisible(1));
    // Column 1 is frozen and 10 is now the first scrolling column, so 2 to 9 are hidden and column
    // 10 begins directly at the right edge of column 1.
    EXPECT_FALSE(grid.IsColVisible(2));
    EXPECT_TRUE(grid.IsColVisible(10));
    CRect kept = grid.CalcRectFromRowColEx(4, 1);
    EXPECT_EQ(kept.left, grid.GetColWidth(0));
    EXPECT_TRUE(HasDarkPixel(image, CRect(kept.left + 1, kept.top + 1, kept.right - 2, kept.bottom - 2)));
    EXPECT_EQ(grid.CalcRectFromRowColEx(4, 10).left, kept.right);
}

TEST_F(GridWndTest, PaintingComposesOnlyTheRowsThatShow)
{
    // The same limits have to hold for 200 and for 100000 rows, which shows that the work of a
    // paint does not grow with the size of the grid.
    for (ROWCOL rows : {ROWCOL(200), ROWCOL(100000)}) {
        CComputedGrid grid;
        Open(grid, rows, 20);
        grid.SetTopRow(rows / 2);
        grid.m_rowsAsked.clear();
        // The scroll may have painted already; the whole window painted again asks its rows anew.
        grid.Invalidate();
        Screen(grid);
        ASSERT_FALSE(grid.m_rowsAsked.empty());
        // The top row is 100 in the first round and 50000 in the second. Nothing above it may be
        // asked for, and nothing more than 20 rows below it.
        EXPECT_GE(*grid.m_rowsAsked.begin(), rows / 2);
        EXPECT_LE(*grid.m_rowsAsked.rbegin(), rows / 2 + 20) << rows;
        EXPECT_LT(grid.m_rowsAsked.size(), 20u);
        // Open gives each grid the id 100 under the same parent, so this window goes before the
        // next round makes its own.
        grid.DestroyWindow();
    }
}

TEST_F(GridWndTest, ScrollBarsWheelAndKeysMoveTheTopRow)
{
    CGXGridWnd grid;
    Open(grid, 1000, 4);
    grid.SetFocus();
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(grid.GetTopRow(), 2u);
    grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    // A page is the number of scrolling rows that fit: with 15 of them the top row goes from 2 to
    // 17.
    EXPECT_EQ(grid.GetTopRow(), 2u + grid.GetVisibleScrollRows());

    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(grid.GetScrollInfo(SB_VERT, &si));
    // Scroll positions count from 0 and rows from 1: 1000 rows give positions 0 to 999, and the
    // position is the top row less one.
    EXPECT_EQ(si.nMax, 999);
    EXPECT_EQ(si.nPos, static_cast<int>(grid.GetTopRow()) - 1);

    grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(grid.GetLastVisibleRow(), 1000u);
    EXPECT_TRUE(grid.IsRowVisible(1000));

    grid.SendMessage(WM_VSCROLL, SB_TOP);
    QWidget* w = AfxGetClientWidget(grid.m_hWnd);
    // An angle delta of -120 is one notch towards the user. It scrolls three rows, from top row 1
    // to 4.
    QWheelEvent wheel(QPointF(50, 50), QPointF(w->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
    ProcessPendingEvents();
    EXPECT_EQ(grid.GetTopRow(), 4u);

    EXPECT_TRUE(grid.ScrollCellInView(500, 2));
    EXPECT_TRUE(grid.IsRowVisible(500));
    EXPECT_EQ(grid.GetLastVisibleRow() >= 500, true);

    grid.SetTopRow(1);
    grid.SetCurrentCell(1, 1);
    grid.SetFocus();
    // With row 1 on top, the number of visible scrolling rows is also the number of the last row
    // in view. One step down from it has to scroll by exactly one row.
    ROWCOL last = grid.GetVisibleScrollRows();
    grid.SetCurrentCell(last, 1);
    PressKey(VK_DOWN);
    ROWCOL row = 0, col = 0;
    grid.GetCurrentCell(row, col);
    EXPECT_EQ(row, last + 1);
    EXPECT_EQ(grid.GetTopRow(), 2u);  // the new current cell scrolled into view
}

TEST_F(GridWndTest, ClickingCellsAndHeadersSelectsInTheKitsOrder)
{
    CRecordingGrid grid;
    Open(grid);
    Click(grid, CenterOf(grid, 2, 3));
    ROWCOL row = 0, col = 0;
    ASSERT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, 2u);
    EXPECT_EQ(col, 3u);
    // There was no current cell before the first click, so no "left" comes first. The second click
    // does leave a cell, and its "left 2,3" precedes the move.
    std::vector<std::string> expected{"moved 2,3", "startselection 2,3", "clicked 2,3"};
    EXPECT_EQ(grid.m_events, expected);

    grid.m_events.clear();
    Click(grid, CenterOf(grid, 4, 1));
    expected = {"left 2,3", "moved 4,1", "startselection 4,1", "clicked 4,1"};
    EXPECT_EQ(grid.m_events, expected);

    // Row headers select whole rows; with Ctrl more of them, returned in order.
    Click(grid, CenterOf(grid, 7, 0));
    Click(grid, CenterOf(grid, 5, 0), Qt::ControlModifier);
    CRowColArray rows;
    ASSERT_EQ(grid.GetSelectedRows(rows, TRUE, FALSE), 2u);
    // Row 7 was clicked before row 5; the result is in ascending order whatever the order of the
    // clicks.
    EXPECT_EQ(rows[0], 5u);
    EXPECT_EQ(rows[1], 7u);

    // Dragging over cells selects the range between them.
    Mouse(grid, QEvent::MouseButtonPress, CenterOf(grid, 2, 2));
    Mouse(grid, QEvent::MouseMove, CenterOf(grid, 3, 4));
    Mouse(grid, QEvent::MouseButtonRelease, CenterOf(grid, 3, 4));
    CGXRangeList ranges;
    grid.CopyRangeList(ranges, FALSE);
    // The new drag replaces the rows selected before, so a single range is left, from the cell
    // pressed to the cell released on.
    ASSERT_EQ(ranges.GetCount(), 1);
    CGXRange* range = ranges.GetHead();
    EXPECT_EQ(range->top, 2u);
    EXPECT_EQ(range->left, 2u);
    EXPECT_EQ(range->bottom, 3u);
    EXPECT_EQ(range->right, 4u);
}

TEST_F(GridWndTest, ToolTipOfTheCellUnderTheMouseShowsWhenSwitchedOn)
{
    CGXGridWnd grid;
    Open(grid);
    grid.SetStyleRange(CGXRange(0, 2), CGXStyle().SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, "Shelf depth in cm"));
    QWidget* client = AfxGetClientWidget(grid.m_hWnd);
    // The text is already in the style of header cell (0,2), but must not show until tool tips are
    // switched on.
    Mouse(grid, QEvent::MouseMove, CenterOf(grid, 0, 2));
    EXPECT_TRUE(client->toolTip().isEmpty());
    grid.EnableGridToolTips();
    Mouse(grid, QEvent::MouseMove, CenterOf(grid, 0, 2));
    EXPECT_EQ(client->toolTip(), QString("Shelf depth in cm"));
    Mouse(grid, QEvent::MouseMove, CenterOf(grid, 3, 3));
    // A cell without a text of its own clears the tip, so the one of the last cell does not
    // linger.
    EXPECT_TRUE(client->toolTip().isEmpty());
}

TEST_F(GridWndTest, DraggingAHeaderEdgeTracksTheColumnWidthUnlessRefused)
{
    CRecordingGrid grid;
    Open(grid);
    int before = grid.GetColWidth(2);
    CRect header = grid.CalcRectFromRowColEx(0, 2);
    // The right side of a CRect is one pixel past the header, which puts the press on the line
    // between two columns. The middle height keeps it within the header row.
    CPoint edge(header.right, header.CenterPoint().y);
    Mouse(grid, QEvent::MouseButtonPress, edge);
    Mouse(grid, QEvent::MouseMove, CPoint(edge.x + 30, edge.y));
    Mouse(grid, QEvent::MouseButtonRelease, CPoint(edge.x + 30, edge.y));
    EXPECT_EQ(grid.GetColWidth(2), before + 30);
    EXPECT_TRUE(grid.Saw("trackcol 0,2"));
    EXPECT_TRUE(grid.Saw("endtracking 0,2"));

    grid.m_bAllowTrackCols = FALSE;
    // The column is now 30 pixels wider, so its edge has to be worked out again before the second
    // drag.
    header = grid.CalcRectFromRowColEx(0, 2);
    edge = CPoint(header.right, header.CenterPoint().y);
    Mouse(grid, QEvent::MouseButtonPress, edge);
    Mouse(grid, QEvent::MouseMove, CPoint(edge.x + 30, edge.y));
    Mouse(grid, QEvent::MouseButtonRelease, CPoint(edge.x + 30, edge.y));
    // Still the width from the first drag: refusing the tracking stops the change, it does not
    // undo the earlier one.
    EXPECT_EQ(grid.GetColWidth(2), before + 30);
}

TEST_F(GridWndTest, DraggingASelectedRowHeaderMovesTheSelectedRows)
{
    CGXGridWnd grid;
    Open(grid, 6, 2);
    for (ROWCOL row = 1; row <= 6; ++row)
        grid.SetValueRange(CGXRange(row, 1), CString(std::to_string(row).c_str()));
    // Each value is a single digit, so the joined string shows the row order at a glance: "312456"
    // means the third row is now first.
    auto order = [&grid] {
        std::string values;
        for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
            values += static_cast<LPCTSTR>(grid.GetValueRowCol(row, 1));
        return values;
    };
    auto drag = [&grid](ROWCOL from, ROWCOL to) {
        Mouse(grid, QEvent::MouseButtonPress, CenterOf(grid, from, 0));
        Mouse(grid, QEvent::MouseMove, CenterOf(grid, to, 0));
        Mouse(grid, QEvent::MouseButtonRelease, CenterOf(grid, to, 0));
    };
    struct Case {
        const char* what;
        // The rows first to last are selected as a block; the drag then picks it up by the header
        // of row from and drops it on row to.
        ROWCOL first, last;  // the rows selected before
        ROWCOL from, to;
        const char* expected;
    };
    // Moving up, the block lands before the target row; moving down, behind it. Rows 4 and 5
    // dropped on row 2 give 1, 4, 5, 2, 3, 6. Row 1 dropped on row 5 gives 2, 3, 4, 5, 1, 6.
    const Case cases[] = {
        {"the third row to the top", 3, 3, 3, 1, "312456"},
        {"a row down onto the fifth", 1, 1, 1, 5, "234516"},
        {"two rows up by their lower header", 4, 5, 5, 2, "145236"},
        {"two rows down, ending on the last", 1, 2, 2, 6, "345612"},
        {"a drop on its own block moves nothing", 2, 4, 2, 4, "123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has rearranged the rows, so the digits are written again and the
        // expected strings can count from 1 to 6.
        for (ROWCOL row = 1; row <= 6; ++row)
            grid.SetValueRange(CGXRange(row, 1), CString(std::to_string(row).c_str()));
        grid.SetSelection(nullptr);
        grid.SelectRange(CGXRange().SetRows(c.first, c.last));
        drag(c.from, c.to);
        EXPECT_EQ(order(), c.expected);
    }
    // That last press and release on a row of the block was a click: the row alone is selected.
    CRowColArray rows;
    ASSERT_EQ(grid.GetSelectedRows(rows, TRUE, FALSE), 1u);
    EXPECT_EQ(rows[0], 2u);

    // A row that is not selected is selected by its header, not moved; nor does a read-only
    // grid or one whose rows may not move let its rows go.
    for (ROWCOL row = 1; row <= 6; ++row)
        grid.SetValueRange(CGXRange(row, 1), CString(std::to_string(row).c_str()));
    grid.SetSelection(nullptr);
    drag(3, 1);
    EXPECT_EQ(order(), "123456");
    grid.SetSelection(nullptr);
    grid.SelectRange(CGXRange().SetRows(3));
    grid.SetReadOnly(TRUE);
    drag(3, 1);
    EXPECT_EQ(order(), "123456");
    // Lifted again, so that in the last drag the ban on moving rows is the only thing holding row
    // 3 back.
    grid.SetReadOnly(FALSE);
    grid.GetParam()->EnableMoveRows(FALSE);
    grid.SetSelection(nullptr);
    grid.SelectRange(CGXRange().SetRows(3));
    drag(3, 1);
    EXPECT_EQ(order(), "123456");
}

TEST_F(GridWndTest, TypingEditsTheCellInItsEditorAndEnterStoresIt)
{
    CRecordingGrid grid;
    Open(grid);
    grid.SetValueRange(CGXRange(2, 2), "old");
    Click(grid, CenterOf(grid, 2, 2));
    // Drops what the click recorded, so that the first entry checked below is the start of the
    // editing.
    grid.m_events.clear();
    // A character typed on the current cell opens its editor, which takes the focus from the grid.
    PressKey('N');
    auto* edit = static_cast<CGXEditControl*>(grid.GetRegisteredControl(GX_IDS_CTRL_EDIT));
    ASSERT_TRUE(edit->IsEditorShown());
    EXPECT_EQ(CWnd::GetFocus(), edit);
    TypeText(grid, GX_IDS_CTRL_EDIT, "new");
    PressKey(VK_RETURN);

    EXPECT_STREQ(grid.GetValueRowCol(2, 2), "new");
    EXPECT_FALSE(edit->IsEditorShown());
    EXPECT_EQ(CWnd::GetFocus(), &grid);
    EXPECT_EQ(grid.m_events.front(), "startediting 2,2");
    EXPECT_TRUE(grid.Saw("modify 2,2"));
    EXPECT_TRUE(grid.Saw("validate 2,2"));
    // The end of editing is recorded last, after the entry has been validated and the value
    // accepted.
    EXPECT_EQ(grid.m_events.back(), "endediting 2,2");
}

// The grid is activated when the focus comes to it from another window and deactivated when
// the focus goes to one, from the grid or from its cell editor; moving between the grid and
// its editor is neither.
TEST_F(GridWndTest, FocusFromAndToOtherWindowsActivatesAndDeactivatesTheGrid)
{
    CRecordingGrid grid;
    Open(grid);
    CEdit other;
    // Placed below the grid, which ends at 320. It is a sibling of the grid, neither its child nor
    // its editor, so focus moving there leaves the grid.
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 322, 100, 338), &m_parent, 101));
    using Events = std::vector<std::string>;
    // Focus is put elsewhere first, so that the SetFocus on the grid is a real arrival and not a
    // repeat.
    other.SetFocus();
    grid.m_activations.clear();
    grid.SetFocus();
    EXPECT_EQ(grid.m_activations, Events{"activate"});

    grid.SetCurrentCell(2, 2);
    grid.m_activations.clear();
    PressKey('N');
    auto* edit = static_cast<CGXEditControl*>(grid.GetRegisteredControl(GX_IDS_CTRL_EDIT));
    ASSERT_TRUE(edit->IsEditorShown());
    // The focus went from the grid to its editor with this key, and neither an activation nor a
    // deactivation may be recorded for it.
    EXPECT_EQ(grid.m_activations, Events{}) << "the editor is the grid's own";
    other.SetFocus();
    EXPECT_EQ(grid.m_activations, Events{"deactivate"}) << "from the editor to another window";

    grid.SetFocus();
    grid.m_activations.clear();
    other.SetFocus();
    EXPECT_EQ(grid.m_activations, Events{"deactivate"});
}

TEST_F(GridWndTest, RefusedValueKeepsTheOldValueAndTheCellCurrent)
{
    CRecordingGrid grid;
    Open(grid);
    grid.m_strRefused = "bad";
    grid.SetValueRange(CGXRange(3, 1), "good");
    Click(grid, CenterOf(grid, 3, 1));
    grid.SetFocus();
    grid.SendMessage(WM_KEYDOWN, VK_F2);
    TypeText(grid, GX_IDS_CTRL_EDIT, "bad");
    // Going to another cell first has to store the open entry. The validation refuses "bad", so
    // the move fails as well and (3,1) stays current.
    Click(grid, CenterOf(grid, 5, 4));

    ROWCOL row = 0, col = 0;
    grid.GetCurrentCell(row, col);
    EXPECT_EQ(row, 3u);
    EXPECT_EQ(col, 1u);
    EXPECT_STREQ(grid.GetValueRowCol(3, 1), "good");

    // Escape discards the refused text. The same click that failed before then goes through,
    // although "bad" is still set as refused.
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(grid.Saw("canceled 3,1"));
    Click(grid, CenterOf(grid, 5, 4));
    grid.GetCurrentCell(row, col);
    EXPECT_EQ(row, 5u);
    EXPECT_STREQ(grid.GetValueRowCol(3, 1), "good");
}

TEST_F(GridWndTest, ReadOnlyCellsAndGridsRefuseTyping)
{
    CRecordingGrid grid;
    Open(grid);
    grid.SetValueRange(CGXRange(2, 2), "fixed");
    // The first half locks one cell by its style, the second the whole grid. In both the cell can
    // still be clicked and made current, but typing opens no editor.
    grid.SetStyleRange(CGXRange(2, 2), CGXStyle().SetReadOnly(TRUE));
    Click(grid, CenterOf(grid, 2, 2));
    PressKey('X');
    auto* edit = static_cast<CGXEditControl*>(grid.GetRegisteredControl(GX_IDS_CTRL_EDIT));
    EXPECT_FALSE(edit->IsEditorShown());
    EXPECT_STREQ(grid.GetValueRowCol(2, 2), "fixed");

    // Stored before the grid is locked, so the check below judges what typing did and nothing
    // else.
    grid.SetValueRange(CGXRange(3, 2), "kept");
    grid.SetReadOnly(TRUE);
    Click(grid, CenterOf(grid, 3, 2));
    PressKey('X');
    PressKey(VK_RETURN);
    EXPECT_FALSE(edit->IsEditorShown());
    EXPECT_STREQ(grid.GetValueRowCol(3, 2), "kept");
    EXPECT_FALSE(grid.Saw("startediting 3,2"));
}

TEST_F(GridWndTest, MaskedEditTakesOnlyWhatFitsTheMask)
{
    CRecordingGrid grid;
    Open(grid);
    // The mask has three places for digits. "1" opens the editor and fills the first, "A" fits
    // none, "2" and "3" fill the rest, and "4" finds no place left: "123".
    grid.SetStyleRange(CGXRange().SetCols(3), CGXStyle().SetControl(GX_IDS_CTRL_MASKEDIT).SetUserAttribute(GX_IDS_UA_INPUTMASK, "###"));
    Click(grid, CenterOf(grid, 1, 3));
    PressKey('1');
    PressKey('A');
    PressKey('2');
    PressKey('3');
    PressKey('4');
    PressKey(VK_RETURN);
    EXPECT_STREQ(grid.GetValueRowCol(1, 3), "123");
}

TEST_F(GridWndTest, CheckBoxClicksToggleEditableCellsAndTellTheGrid)
{
    CRecordingGrid grid;
    Open(grid);
    grid.SetStyleRange(CGXRange(2, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue("0"));
    grid.SetStyleRange(CGXRange(3, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue("1").SetReadOnly(TRUE));
    Click(grid, CenterOf(grid, 2, 2));
    // One click both toggles and stores the value, with no editor to be opened or closed, and the
    // grid hears of it through the button hook.
    EXPECT_STREQ(grid.GetValueRowCol(2, 2), "1");
    EXPECT_TRUE(grid.Saw("button 2,2"));
    Click(grid, CenterOf(grid, 2, 2));
    EXPECT_STREQ(grid.GetValueRowCol(2, 2), "0");

    Click(grid, CenterOf(grid, 3, 2));
    // The read-only box was checked before the click and has to stay so.
    EXPECT_STREQ(grid.GetValueRowCol(3, 2), "1");
}

TEST_F(GridWndTest, ZeroBasedComboShowsTheChoiceAndStoresItsIndex)
{
    CRecordingGrid grid;
    Open(grid);
    // The cell stores the position in the choice list, counted from 0: Peg is 0, Shelf 1 and Bin
    // 2. The value "1" is therefore shown as "Shelf".
    grid.SetStyleRange(CGXRange(2, 3),
                       CGXStyle().SetControl(GX_IDS_CTRL_ZEROBASED).SetChoiceList("Peg\nShelf\nBin").SetValue("1"));
    EXPECT_STREQ(grid.GetControlTextRowCol(2, 3), "Shelf");
    Click(grid, CenterOf(grid, 2, 3));
    grid.SetFocus();
    grid.SendMessage(WM_KEYDOWN, VK_F2);
    auto* combo = static_cast<CGXComboBoxWnd*>(grid.GetRegisteredControl(GX_IDS_CTRL_ZEROBASED));
    ASSERT_TRUE(combo->IsEditorShown());
    EXPECT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetCurSel(), 1);
    testsupport::ChooseEntry(grid, GX_IDS_CTRL_ZEROBASED, 2);
    // Clicking another cell closes the list and stores the choice: the value becomes the index
    // "2", the text shown "Bin".
    Click(grid, CenterOf(grid, 4, 1));
    EXPECT_STREQ(grid.GetValueRowCol(2, 3), "2");
    EXPECT_STREQ(grid.GetControlTextRowCol(2, 3), "Bin");
    // Pasted text is looked up among the choices.
    EXPECT_TRUE(grid.SetControlTextRowCol(2, 3, "peg"));
    // "peg" finds "Peg" in spite of the case and is stored as its index 0. "Crate" is not among
    // the choices, and the call returns FALSE.
    EXPECT_STREQ(grid.GetValueRowCol(2, 3), "0");
    EXPECT_FALSE(grid.SetControlTextRowCol(2, 3, "Crate"));
}

TEST_F(GridWndTest, ScreenshotShowsHeadersFrozenColumnsComboCheckBoxAndCoveredHeader)
{
    CGXGridWnd grid;
    Open(grid, 12, 8);
    grid.SetFrozenRows(1, 1);
    grid.SetFrozenCols(1);
    grid.SetCoveredCellsRowCol(0, 2, 0, 3);
    grid.SetValueRange(CGXRange(0, 2), "Facings");
    grid.SetValueRange(CGXRange(1, 2), "Width");
    grid.SetValueRange(CGXRange(1, 3), "Depth");
    grid.SetValueRange(CGXRange(1, 4), "Fixture");
    grid.SetValueRange(CGXRange(1, 5), "Promo");
    // Row 3, for instance, gets "Product 2", width 9, depth 0.75, choice 0 (Shelf) and a checked
    // box. The remainder by 3 keeps the index within the three choices, and odd rows are the
    // checked ones.
    for (ROWCOL row = 2; row <= 12; ++row) {
        grid.SetValueRange(CGXRange(row, 1), CString(("Product " + std::to_string(row - 1)).c_str()));
        grid.SetValueRange(CGXRange(row, 2), static_cast<long>(row * 3));
        grid.SetValueRange(CGXRange(row, 3), static_cast<double>(row) / 4);
        grid.SetStyleRange(CGXRange(row, 4), CGXStyle()
                                                 .SetControl(GX_IDS_CTRL_ZEROBASED)
                                                 .SetChoiceList("Shelf\nPeg\nBin")
                                                 .SetValue(static_cast<long>(row % 3)));
        grid.SetStyleRange(CGXRange(row, 5),
                           CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue(row % 2 ? "1" : "0"));
    }
    grid.SetStyleRange(CGXRange().SetCols(1), CGXStyle().SetInterior(RGB(255, 255, 200)));
    grid.SetStyleRange(CGXRange(1, 1, 1, 8), CGXStyle().SetFont(CGXFont().SetBold(TRUE)));
    grid.SetColWidth(1, 1, 90);
    grid.SetLeftCol(2);
    grid.SetCurrentCell(4, 2);

    QImage image = Screen(grid);
    const char* path = "/tmp/gridkit-screenshot.png";
    ASSERT_TRUE(image.save(path, "PNG"));
    // The checks below use the picture read back from the file. PNG loses nothing, so colours can
    // still be compared exactly.
    QImage back(path);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), image.size());
    // The covered header is one button over columns 2 and 3: no header line between them.
    CRect covered = grid.CalcRectFromRowColEx(0, 2);
    EXPECT_EQ(covered.Width(), grid.GetColWidth(2) + grid.GetColWidth(3));
    // The rectangle of header (0,2) without its covering. Its right edge is where the line to
    // column 3 would be, and plain header grey there shows that none was drawn.
    CRect under = grid.CalcRectFromRowCol(0, 2, 0, 2);
    EXPECT_EQ(At(back, under.right - 1, under.top + 4), RGB(192, 192, 192));
    // The check box of a checked cell has its mark.
    CRect box = grid.CalcRectFromRowColEx(3, 5);
    EXPECT_TRUE(HasDarkPixel(back, box));
    // The frozen column keeps its colour.
    CRect frozen = grid.CalcRectFromRowColEx(5, 1);
    // Near the upper right corner of the 90 pixel wide cell, clear of the product name at its
    // left.
    EXPECT_EQ(At(back, frozen.right - 4, frozen.top + 3), RGB(255, 255, 200));
}

namespace {

class CPlanDoc : public CDocument {
    DECLARE_DYNCREATE(CPlanDoc)
};
IMPLEMENT_DYNCREATE(CPlanDoc, CDocument)

}  // namespace

TEST(GridViewTest, ViewSetsUpItsGridAtTheInitialUpdateAndDraws)
{
    testsupport::QtApp();
    GXInit();
    // Frame and view delete themselves along with their windows, so neither is deleted here and
    // neither pointer may be used after DestroyWindow.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Grid view", WS_OVERLAPPEDWINDOW, CRect(0, 0, 420, 300)));
    frame->ShowWindow(SW_SHOW);
    auto* view = new CGXGridView;
    // The view is created with an empty rectangle and no document. RecalcLayout gives it its size,
    // which the check on the cell rectangle further down relies on.
    ASSERT_TRUE(view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST,
                             nullptr));
    frame->RecalcLayout();
    view->SendMessage(WM_INITIALUPDATE);
    // The cell controls have to be registered once the initial update is through. The row and
    // column counts are set after it.
    EXPECT_NE(view->GetRegisteredControl(GX_IDS_CTRL_EDIT), nullptr);
    view->SetRowCount(100);
    view->SetColCount(3);
    view->SetValueRange(CGXRange(1, 1), "Aisle");
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(view->GetTopRow(), 2u);
    // Scrolls back, because row 1 has to be in view for its cell to have a rectangle that is not
    // empty.
    view->SetTopRow(1);
    view->UpdateWindow();
    ProcessPendingEvents();
    CRect cell = view->CalcRectFromRowColEx(1, 1);
    EXPECT_FALSE(cell.IsRectEmpty());
    frame->DestroyWindow();
    ProcessPendingEvents();
}
