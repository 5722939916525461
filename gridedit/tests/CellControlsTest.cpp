// The cell controls on a real grid window under the offscreen platform: which texts the
// filter condition and text edits take, and the colour swatches read back from the window's
// pixels.
#include "CellControls.h"
#include "NumericEditControl.h"

#include "GXGridWnd.h"
#include "GXInit.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "afxwin.h"

#include "DibSection.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The id SetUp registers the colour cell control under; a cell style has to name the same id in
// SetControl for that control to draw the cell.
const WORD kColorCell = 12048;

// Each test runs on its own fixture object, so a style or current cell set in one test can't reach
// the next. The grid is a child of a plain popup window, and the four controls are registered on
// it before the test body starts.
class CellControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        // A failed assertion here leaves SetUp at once; the test body is then skipped but TearDown
        // still runs, which is why it asks whether the window exists.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Grid host", WS_POPUP | WS_VISIBLE, 0, 0, 420, 300,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_grid.Create(WS_VISIBLE, CRect(0, 0, 400, 280), &m_parent, 21001));
        m_grid.Initialize();
        m_grid.SetRowCount(4);
        m_grid.SetColCount(3);
        m_grid.RegisterControl(IDS_CTRL_NUMEDIT_FILT, new CNumEditControl(&m_grid, IDS_CTRL_NUMEDIT_FILT));
        m_grid.RegisterControl(IDS_CTRL_FULLSELEDIT, new CFullSelEditControl(&m_grid, IDS_CTRL_FULLSELEDIT));
        m_grid.RegisterControl(IDS_CTRL_COLORBOX, new CColorBoxControl(&m_grid));
        m_grid.RegisterControl(kColorCell, new CColorCellControl(&m_grid));
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        // Destroying the parent destroys the grid window with it, so the grid needs no call of its
        // own.
        if (::IsWindow(m_parent.m_hWnd))
            m_parent.DestroyWindow();
        testsupport::PumpMessages();
    }
    // One control object serves many cells, so Init ties it to the given cell before it is asked
    // anything. The text length test calls this again after every style change.
    CGXControl* Control(WORD id, ROWCOL row, ROWCOL col)
    {
        CGXControl* pControl = m_grid.GetRegisteredControl(id);
        pControl->Init(row, col);
        return pControl;
    }
    // QImage packs red above blue, COLORREF has red in the lowest byte; rebuilding the value
    // through RGB lets a pixel be compared with an RGB constant.
    static COLORREF At(const QImage& image, int x, int y)
    {
        const QRgb c = image.pixel(x, y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
    CRect CellRect(ROWCOL row, ROWCOL col) { return m_grid.CalcRectFromRowCol(row, col, row, col); }

    CWnd m_parent;
    CGXGridWnd m_grid;
};

}  // namespace

TEST_F(CellControlsTest, FilterConditionsTakeOneOperatorBeforeTheValue)
{
    // One operator may stand in front, and its two characters may be swapped, as in "=<". An
    // operator after the value, a doubled character or "><" is refused, while "1, 2" shows that a
    // list of values passes.
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"<=5", true}, {">=5", true},  {"<>5", true},  {"=<5", true},  {"=>5", true}, {"5", true},
        {"-1.5", true}, {"1, 2", true}, {"><5", false}, {"5<", false}, {"<<5", false}, {"==5", false},
        {"5>", false},  {"a", false},  {"<5=", false},
    };
    CGXControl* pControl = Control(IDS_CTRL_NUMEDIT_FILT, 1, 1);
    for (const auto& c : cases)
        EXPECT_EQ(pControl->ValidateString(c.text) != FALSE, c.accepted) << c.text;
}

TEST_F(CellControlsTest, ATextCellTakesAtMostItsLength)
{
    // A length of "0" and no length at all both leave the text unlimited. "-1" takes three
    // characters and refuses four, just as "3" does.
    const struct {
        const char* length;
        const char* text;
        bool accepted;
    } cases[] = {
        {"3", "abc", true}, {"3", "abcd", false}, {"0", "any length of text at all", true},
        {"-1", "abc", true}, {"-1", "abcd", false}, {nullptr, "no length given", true},
    };
    for (const auto& c : cases) {
        // The style is built anew for each case and stored with gxCopy, which replaces the cell's
        // style, so the case without a length doesn't inherit the "-1" of the case before it.
        CGXStyle style;
        style.SetControl(IDS_CTRL_FULLSELEDIT);
        if (c.length)
            style.SetUserAttribute(IDS_UA_FIELDLENGTH, c.length);
        m_grid.SetStyleRange(CGXRange(2, 2), style, gxCopy);
        EXPECT_EQ(Control(IDS_CTRL_FULLSELEDIT, 2, 2)->ValidateString(c.text) != FALSE, c.accepted)
            << (c.length ? c.length : "none") << " " << c.text;
    }
}

TEST_F(CellControlsTest, AColourCellShowsAFramedSwatchOfItsValue)
{
    m_grid.SetColWidth(1, 2, 100);
    m_grid.SetRowHeight(1, 2, 40);
    // The value is a decimal COLORREF: 255 is 0x0000FF, red in the low byte, and the 16711680 used
    // below is 0xFF0000, blue.
    m_grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetControl(kColorCell).SetValue("255"));
    m_grid.SetStyleRange(CGXRange(1, 2), CGXStyle().SetControl(kColorCell).SetValue("green"));
    m_grid.SetStyleRange(CGXRange(2, 1), CGXStyle().SetControl(IDS_CTRL_COLORBOX).SetValue("16711680"));
    // The current cell is moved away from the three coloured cells, so that its marking can't
    // cover a pixel that is read below.
    m_grid.SetCurrentCell(4, 3);
    const QImage image = testsupport::ClientPicture(m_grid);
    testsupport::SaveScreenshot(m_grid, "gridedit-colour-cells");

    // The swatch: inside the grid lines, the top a pixel lower, then a tenth of the width and
    // height off each side.
    const CRect red = CellRect(1, 1);
    CRect swatch(red.left, red.top + 1, red.right - 1, red.bottom - 1);
    // For a cell rectangle of 100 by 40 the swatch starts as 99 by 38; integer division takes 9
    // and 3 pixels off each side, leaving 81 by 32.
    swatch.DeflateRect(swatch.Width() / 10, swatch.Height() / 10);
    EXPECT_EQ(At(image, swatch.left, swatch.top + swatch.Height() / 2), RGB(0, 0, 0)) << "the frame";
    EXPECT_EQ(At(image, swatch.left + swatch.Width() / 2, swatch.top), RGB(0, 0, 0)) << "the frame";
    // The right and bottom edges of a CRect lie outside it, so the last frame pixel is one less in
    // both directions.
    EXPECT_EQ(At(image, swatch.right - 1, swatch.bottom - 1), RGB(0, 0, 0)) << "the frame";
    EXPECT_EQ(At(image, swatch.CenterPoint().x, swatch.CenterPoint().y), RGB(255, 0, 0)) << "255 is red";
    // One pixel in from the corner is already the fill, so the frame is a single pixel wide.
    EXPECT_EQ(At(image, swatch.left + 1, swatch.top + 1), RGB(255, 0, 0)) << "filled inside the frame";
    EXPECT_NE(At(image, swatch.left - 2, swatch.CenterPoint().y), RGB(0, 0, 0)) << "outside the swatch";

    const CRect none = CellRect(1, 2);
    EXPECT_EQ(At(image, none.CenterPoint().x, none.CenterPoint().y), RGB(0, 0, 0)) << "no number: a black swatch";

    const CRect blue = CellRect(2, 1);
    EXPECT_EQ(At(image, blue.CenterPoint().x, blue.CenterPoint().y), RGB(0, 0, 255)) << "the colour box";
}

TEST_F(CellControlsTest, ACellTooSmallForASwatchShowsOnlyItsBackground)
{
    testsupport::DibSection picture(40, 4);
    CDC* pDC = CDC::FromHandle(picture.hdc);
    // White marks what Draw leaves untouched; the green interior and the red swatch would both
    // stand out against it.
    pDC->FillSolidRect(0, 0, 40, 4, RGB(255, 255, 255));
    CGXStyle style;
    style.SetControl(kColorCell).SetValue("255").SetInterior(RGB(0, 255, 0));
    // The rectangle is one pixel high. Taking a pixel off its top and one off its bottom gives a
    // height of -1, so no swatch fits and the whole row has to show the interior colour.
    m_grid.GetRegisteredControl(kColorCell)->Draw(pDC, CRect(0, 0, 40, 1), 1, 1, style, nullptr);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(picture.At(x, 0), RGB(0, 255, 0)) << x;
    EXPECT_EQ(picture.At(20, 2), RGB(255, 255, 255)) << "nothing below the cell";
}
