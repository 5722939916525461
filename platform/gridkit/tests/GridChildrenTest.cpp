// Children of cell controls in a real grid window: placed by the control for each cell it
// draws, drawn over the cell after the control's text, and clicked on their own.
#include "GXControl.h"
#include "GXGridWnd.h"
#include "GXInit.h"
#include "GXRange.h"
#include "GXStatic.h"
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

const WORD kSquareCell = 12101;
const COLORREF kSquareColour = RGB(200, 0, 0);

// A child that fills its rectangle.
class CSquareChild : public CGXChild {
public:
    using CGXChild::CGXChild;
    void Draw(CDC* pDC, BOOL) override { pDC->FillSolidRect(&GetRect(), kSquareColour); }
};

// A static cell with a square of 10 pixels at its right edge, its text kept left of it.
class CSquareCell : public CGXStatic {
public:
    explicit CSquareCell(CGXGridCore* pGrid) : CGXStatic(pGrid), m_pSquare(new CSquareChild(this))
    {
        AddChild(m_pSquare);
    }
    void OnInitChildren(ROWCOL, ROWCOL, const CRect& rect) override
    {
        m_pSquare->SetRect(CRect(rect.right - 12, rect.top + 2, rect.right - 2, rect.top + 12));
    }
    CRect GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle* pStyle) override
    {
        CRect rect = CGXStatic::GetCellRect(nRow, nCol, rectItem, pStyle);
        rect.right -= 14;
        return rect;
    }

private:
    CSquareChild* m_pSquare;
};

class CClickGrid : public CGXGridWnd {
public:
    void OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override { clicks.emplace_back(nRow, nCol); }
    std::vector<std::pair<ROWCOL, ROWCOL>> clicks;
};

class GridChildrenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Grid host", WS_POPUP | WS_VISIBLE, 0, 0, 420, 240,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_grid.Create(WS_VISIBLE, CRect(0, 0, 400, 220), &m_parent, 100));
        m_grid.Initialize();
        m_grid.SetRowCount(3);
        m_grid.SetColCount(2);
        m_grid.SetColWidth(1, 2, 150);
        m_grid.SetRowHeight(1, 3, 30);
        m_pCell = new CSquareCell(&m_grid);
        m_grid.RegisterControl(kSquareCell, m_pCell);
        testsupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        if (::IsWindow(m_parent.m_hWnd))
            m_parent.DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    static COLORREF At(const QImage& image, int x, int y)
    {
        const QRgb c = image.pixel(x, y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }

    CWnd m_parent;
    CClickGrid m_grid;
    CSquareCell* m_pCell = nullptr;
};

}  // namespace

TEST_F(GridChildrenTest, EachCellShowsItsChildWhereTheControlPlacesIt)
{
    m_grid.SetStyleRange(CGXRange(1, 1, 2, 1), CGXStyle().SetControl(kSquareCell).SetValue("WWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    m_grid.SetCurrentCell(3, 2);
    const QImage image = testsupport::ClientPicture(m_grid);
    for (ROWCOL row = 1; row <= 2; ++row) {
        const CRect cell = m_grid.CalcRectFromRowCol(row, 1, row, 1);
        // Inside the grid lines: the last pixel column and row are theirs.
        const int right = cell.right - 1;
        EXPECT_EQ(At(image, right - 7, cell.top + 7), kSquareColour) << row;
        EXPECT_EQ(At(image, right - 12, cell.top + 2), kSquareColour) << row << " its top left";
        EXPECT_NE(At(image, right - 13, cell.top + 7), kSquareColour) << row;
        // The long text stops where the control's text rectangle ends.
        for (int y = cell.top + 13; y < cell.bottom - 1; ++y)
            for (int x = right - 14; x < right; ++x)
                EXPECT_EQ(At(image, x, y), RGB(255, 255, 255)) << row << " " << x << "," << y;
    }
    const CRect plain = m_grid.CalcRectFromRowCol(3, 1, 3, 1);
    EXPECT_NE(At(image, plain.right - 8, plain.top + 7), kSquareColour) << "a cell of another control";
}

TEST_F(GridChildrenTest, AClickOnTheChildClicksTheCellsButtonAndElsewhereNot)
{
    m_grid.SetStyleRange(CGXRange(1, 1, 2, 1), CGXStyle().SetControl(kSquareCell).SetValue("Text"));
    testsupport::ClientPicture(m_grid);
    const CRect second = m_grid.CalcRectFromRowCol(2, 1, 2, 1);
    testsupport::ClickAt(m_grid, second.right - 8, second.top + 7);
    ASSERT_EQ(m_grid.clicks.size(), 1u);
    EXPECT_EQ(m_grid.clicks[0], std::make_pair(ROWCOL(2), ROWCOL(1)));

    const CRect first = m_grid.CalcRectFromRowCol(1, 1, 1, 1);
    testsupport::ClickAt(m_grid, first.left + 10, first.top + 15);
    testsupport::ClickAt(m_grid, first.right - 8, first.bottom - 5);
    EXPECT_EQ(m_grid.clicks.size(), 1u) << "the text and below the child";

    // Pressed on the child and let go off it: no click.
    testsupport::MouseButtonAt(m_grid, first.right - 8, first.top + 7, true);
    testsupport::MouseButtonAt(m_grid, first.left + 10, first.top + 15, false);
    EXPECT_EQ(m_grid.clicks.size(), 1u);
    testsupport::ClickAt(m_grid, first.right - 8, first.top + 7);
    ASSERT_EQ(m_grid.clicks.size(), 2u);
    EXPECT_EQ(m_grid.clicks[1], std::make_pair(ROWCOL(1), ROWCOL(1)));
}
