// The bitmap-and-text cell and the numeric edit in a tree grid and in a plain grid window
// under the offscreen platform: the node picture read back from the window's pixels where
// the row item's indentation puts it, the text right of it, a click on the picture, and
// numbers grouped by their column's format type.
#include "CellControls.h"
#include "NumericEditControl.h"

#include "GridControlWnd.h"

#include "GXInit.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "afxwin.h"

#include "MouseClicks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The control number under which both grids register the picture cell; the cells' styles refer to
// it.
const WORD kNodeCell = 12049;
const UINT kToolbarBitmap = 474;  // a program bitmap that is not the node picture
const COLORREF kFolderYellow = RGB(255, 255, 0);

// Records button clicks instead of handling them, so that a test can check which cell was hit and
// that a click elsewhere adds nothing.
class CClickedTree : public CGridControlWnd {
public:
    void OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override { clicks.emplace_back(nRow, nCol); }
    std::vector<std::pair<ROWCOL, ROWCOL>> clicks;
};

// Each test gets a fresh host window with a tree of four rows at the left and a plain grid at the
// right. The two hold the same kind of node cell, so the tests can compare drawing with and
// without row items.
class BitmapTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        // The node picture is the program's.
        m_resources = GetModuleHandle("oxel.DLL");
        ASSERT_NE(m_resources, nullptr);
        // The module must be registered before the picture cells are made, since their bitmap
        // comes from its resources.
        AfxAddResourceModule(m_resources, m_resources);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Tree host", WS_POPUP | WS_VISIBLE, 0, 0, 720, 300,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_tree.Create(WS_VISIBLE, CRect(0, 0, 440, 280), &m_parent, 21001));
        m_tree.Initialize();
        ASSERT_TRUE(m_grid.Create(WS_VISIBLE, CRect(450, 0, 700, 280), &m_parent, 21002));
        m_grid.Initialize();

        // The rows follow the order of the tree: Stores, East, Store 12, Warehouses in rows 1 to
        // 4, with indentations 0, 1, 2 and 0.
        CGridControlItem* pStores = m_tree.InsertItem(nullptr, "Stores");
        CGridControlItem* pEast = m_tree.InsertItem(pStores, "East");
        m_tree.InsertItem(pEast, "Store 12");
        m_tree.InsertItem(nullptr, "Warehouses");
        m_tree.AddColumn({"Name", 0, 0});
        // Sales and Code differ in their title and in the second value, 1 against 0; that
        // difference is what makes the number test expect grouping in column 2 and none in column
        // 3.
        m_tree.AddColumn({"Sales", 1, 2});
        m_tree.AddColumn({"Code", 0, 2});
        m_tree.SetColWidth(1, 1, 160);
        m_tree.SetRowHeight(1, 4, 24);
        m_tree.RegisterControl(kNodeCell, new CBitmapText(&m_tree, IDB_TREEGRID_NODE));
        m_tree.SetStyleRange(CGXRange(1, 1, 4, 1), CGXStyle().SetControl(kNodeCell));
        const char* names[] = {"Stores", "East", "Store 12", "Warehouses"};
        for (ROWCOL row = 1; row <= 4; ++row)
            m_tree.SetValueRange(CGXRange(row, 1), names[row - 1]);
        // Keeps the current cell out of column 1, whose pixels the tests read.
        m_tree.SetCurrentCell(4, 3);

        m_grid.SetRowCount(2);
        m_grid.SetColCount(1);
        m_grid.SetColWidth(1, 1, 160);
        m_grid.SetRowHeight(1, 2, 24);
        m_grid.RegisterControl(kNodeCell, new CBitmapText(&m_grid, IDB_TREEGRID_NODE));
        m_grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetControl(kNodeCell).SetValue("Stores"));
        // Row 2 takes the current cell here, away from the picture in row 1.
        m_grid.SetCurrentCell(2, 1);
        testsupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        // A failed assertion in SetUp still leads here, so the window may not exist. Destroying
        // the host also destroys both grids, before their resource module is removed.
        if (::IsWindow(m_parent.m_hWnd))
            m_parent.DestroyWindow();
        testsupport::ProcessPendingEvents();
        AfxRemoveResourceModule(m_resources, m_resources);
    }
    static COLORREF At(const QImage& image, int x, int y)
    {
        // Qt and Windows keep red and blue in opposite byte positions, so the colour is rebuilt
        // channel by channel before it is compared with RGB values.
        const QRgb c = image.pixel(x, y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
    // The leftmost dark pixel of the rectangle's columns from x on; -1 for none.
    static int FirstDarkColumn(const QImage& image, const CRect& rect, int x)
    {
        // Scans column by column, so the first hit is the leftmost. Grey below 100 of 255 counts
        // as dark, which passes over the pale rim of smoothed letters.
        for (; x < rect.right; ++x)
            for (int y = rect.top; y < rect.bottom; ++y)
                if (qGray(image.pixel(x, y)) < 100)
                    return x;
        return -1;
    }
    HINSTANCE m_resources = nullptr;
    CWnd m_parent;
    CClickedTree m_tree;
    CGXGridWnd m_grid;
};

}  // namespace

TEST_F(BitmapTextTest, TheNodePictureMovesRightWithTheItemsIndentationAndIsCentred)
{
    // The picture is taken once, before the loop, and all pixel positions below are in client
    // coordinates of the tree.
    const QImage image = testsupport::ClientPicture(m_tree);
    testsupport::SaveScreenshot(m_tree, "gridedit-tree-cells");
    const struct {
        ROWCOL row;
        int indentation;
    } rows[] = {{1, 0}, {2, 1}, {3, 2}, {4, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(m_tree.GetIndentation(m_tree.GetRowItem(r.row)), r.indentation) << r.row;
        const CRect cell = m_tree.CalcRectFromRowCol(r.row, 1, r.row, 1);
        // Inside the grid lines the cell is 23 high: the 16 high picture 3 below its top.
        const int left = cell.left + 4 * r.indentation + 3;
        const int top = cell.top + (23 - 16) / 2;
        // The folder's tab: white above it, its black edge, then yellow inside.
        EXPECT_EQ(At(image, left + 1, top + 2), RGB(255, 255, 255)) << r.row;
        EXPECT_EQ(At(image, left + 1, top + 3), RGB(0, 0, 0)) << r.row;
        EXPECT_EQ(At(image, left + 1, top + 4), kFolderYellow) << r.row;
        EXPECT_EQ(At(image, left, top + 4), RGB(0, 0, 0)) << r.row << " the folder's left edge";
        EXPECT_EQ(At(image, left + 14, top + 6), RGB(0, 0, 0)) << r.row << " its right edge";
        // At a root this pixel is yellow, one right of the folder's edge at 3. An item one level
        // down starts at 7, so the pixel must be background there.
        if (r.indentation > 0)
            EXPECT_EQ(At(image, cell.left + 4, top + 4), RGB(255, 255, 255)) << r.row << " nothing where a root's is";
    }
    // A root's text starts after the picture: 16 + 3, and the text's own margin of 2.
    const CRect root = m_tree.CalcRectFromRowCol(1, 1, 1, 1);
    // The search begins behind the picture, which ends at 3 + 16 = 19; from the cell's edge it
    // would find the folder's black outline. The bounds of 21 to 24 leave room for the blank strip
    // at the left of the first letter, and a result of -1 fails the lower one.
    const int text = FirstDarkColumn(image, root, root.left + 20);
    EXPECT_GE(text, root.left + 21);
    EXPECT_LE(text, root.left + 24);
}

TEST_F(BitmapTextTest, WithoutATreeThePictureStandsAtTheLeftAndTheTextAfterIt)
{
    // The same places as for a root in the tree: margin 3, fifth line of the picture, black at the
    // edge and yellow one pixel inside.
    const QImage image = testsupport::ClientPicture(m_grid);
    const CRect cell = m_grid.CalcRectFromRowCol(1, 1, 1, 1);
    EXPECT_EQ(At(image, cell.left + 3 + 1, cell.top + 3 + 4), kFolderYellow);
    EXPECT_EQ(At(image, cell.left + 3, cell.top + 3 + 4), RGB(0, 0, 0));
    const int text = FirstDarkColumn(image, cell, cell.left + 20);
    EXPECT_GE(text, cell.left + 21);
    EXPECT_LE(text, cell.left + 24);
}

TEST_F(BitmapTextTest, TheTextMovesByTheBitmapsWidth)
{
    // These controls are not registered with a grid; GetCellRect is called on them directly,
    // without any drawing.
    CBitmapText treeNode(&m_tree, IDB_TREEGRID_NODE);
    CBitmapText treeOther(&m_tree, kToolbarBitmap);
    CBitmapText plainOther(&m_grid, kToolbarBitmap);
    const struct {
        CBitmapText* control;
        int shift;
    } cases[] = {{&treeNode, 19}, {&treeOther, 35}, {&plainOther, 19}};
    for (const auto& c : cases) {
        CRect item(10, 20, 200, 44);
        const CRect text = c.control->GetCellRect(1, 1, &item);
        // Only the left edge moves: with a shift of 19 the rectangle from 10 to 200 becomes 29 to
        // 200, at unchanged height.
        EXPECT_EQ(text, CRect(10 + c.shift, 20, 200, 44)) << c.shift;
    }
}

TEST_F(BitmapTextTest, ThePictureCutToALowRowAndClickedAsTheCellsButton)
{
    // Inside its lines the row is now 8 high, and a centred picture of 16 starts at (8 - 16) / 2 =
    // -4.
    m_tree.SetRowHeight(2, 2, 9);
    const QImage image = testsupport::ClientPicture(m_tree);
    const CRect low = m_tree.CalcRectFromRowCol(2, 1, 2, 1);
    const CRect above = m_tree.CalcRectFromRowCol(1, 1, 1, 1);
    // Centred, the picture would start 4 above the low row: it is cut to the row.
    EXPECT_EQ(At(image, low.left + 4 + 3 + 1, above.bottom - 2), RGB(255, 255, 255)) << "nothing in the row above";
    EXPECT_EQ(At(image, low.left + 4 + 3 + 1, low.top), kFolderYellow) << "the folder's 5th line at the row's top";

    // Asked for only now, because lowering row 2 has moved row 3 up.
    const CRect third = m_tree.CalcRectFromRowCol(3, 1, 3, 1);
    // The middle of the picture: two indentation steps of 4, the margin of 3 and half of 16
    // across, and 3 + 8 = 11 down.
    testsupport::ClickAt(m_tree, third.left + 8 + 3 + 8, third.top + 11);
    ASSERT_EQ(m_tree.clicks.size(), 1u);
    EXPECT_EQ(m_tree.clicks[0], std::make_pair(ROWCOL(3), ROWCOL(1)));
    // The picture in this row ends at 8 + 3 + 16 = 27, so 60 lies in the text and the count must
    // stay at one.
    testsupport::ClickAt(m_tree, third.left + 60, third.top + 11);
    EXPECT_EQ(m_tree.clicks.size(), 1u) << "the text is no button";
}

TEST_F(BitmapTextTest, ANumberInATreeGridIsGroupedByItsColumnsFormatType)
{
    CNumericEditControl edit(&m_tree, &m_tree, GX_IDS_CTRL_NUMERICEDIT);
    CGXStyle style;
    // The format rounds to two decimals, so 1234567.891 is shown with .89; the thousands commas
    // come on top of it from the column.
    style.SetUserAttribute(IDS_UA_NUMFORMAT, "%1.2f");
    const struct {
        ROWCOL col;
        const char* shown;
    } cases[] = {{2, "1,234,567.89"}, {3, "1234567.89"}, {4, "1234567.89"}};
    for (const auto& c : cases) {
        CString text;
        ASSERT_TRUE(edit.GetControlText(text, 1, c.col, "1234567.891", style));
        EXPECT_STREQ(text, c.shown) << c.col;
    }
    // Columns and rows count from 1, and a number outside the added ones gives null. The title is
    // also readable as the value of header row 0.
    EXPECT_EQ(m_tree.GetColumn(4), nullptr);
    EXPECT_EQ(m_tree.GetColumn(0), nullptr);
    EXPECT_STREQ(m_tree.GetColumn(2)->m_strTitle, "Sales");
    EXPECT_STREQ(m_tree.GetValueRowCol(0, 2), "Sales");
    EXPECT_EQ(m_tree.GetRowItem(5), nullptr);
}
