// The two-column combo box: an entry's parts drawn in two framed columns (pixels of the
// entries drawn into a bitmap), and the divider dragged to share the width anew.
#include "affinity/DoubleColumnComboBox.h"

#include "QtApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kWidth = 200, kHeight = 20;
constexpr COLORREF kText = RGB(0, 0, 0), kBack = RGB(255, 255, 255), kFrame = RGB(255, 0, 0);

class DoubleColumnCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Combo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                      200, nullptr, nullptr));
        ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                   CRect(0, 0, kWidth, 200), &m_parent, 2101));
        m_combo.Initialize(kText, kBack, kFrame, kHeight, "|", 50.0f, 50.0f);
    }
    void TearDown() override
    {
        m_combo.DestroyWindow();
        m_parent.DestroyWindow();
    }

    // The entry drawn as the list draws it, into a 32-bit bitmap as wide as the combo.
    struct Drawn {
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ old = nullptr;
        ~Drawn()
        {
            SelectObject(dc, old);
            DeleteObject(bitmap);
            DeleteDC(dc);
        }
        COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
        // Whether any pixel of the column between x0 and x1 (exclusive), inside its frame,
        // is neither background nor frame: a text drawn there.
        bool HasText(int x0, int x1) const
        {
            for (int x = x0 + 2; x < x1 - 2; ++x)
                for (int y = 2; y < kHeight - 2; ++y)
                    if (At(x, y) != kBack && At(x, y) != kFrame)
                        return true;
            return false;
        }
    };
    void Draw(int index, Drawn& drawn)
    {
        drawn.dc = CreateCompatibleDC(nullptr);
        drawn.bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        drawn.old = SelectObject(drawn.dc, drawn.bitmap);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.itemID = static_cast<UINT>(index);
        item.itemAction = ODA_DRAWENTIRE;
        item.hDC = drawn.dc;
        item.rcItem = RECT{0, 0, kWidth, kHeight};
        m_combo.DrawItem(&item);
    }

    CWnd m_parent;
    CDoubleColumnComboBox m_combo;
};

}  // namespace

TEST_F(DoubleColumnCombo, AnEntrysPartsShowInTwoFramedColumnsAndAThirdPartIsLeftOut)
{
    MEASUREITEMSTRUCT measure{};
    m_combo.MeasureItem(&measure);
    EXPECT_EQ(measure.itemHeight, static_cast<UINT>(kHeight));

    const int usable = kWidth - CDoubleColumnComboBox::kButtonWidth;  // 181
    const int divider = usable / 2;                                     // 90
    struct Case {
        const char* entry;
        bool first, second;
    } cases[] = {{"Cola|Water", true, true}, {"Cola", true, false}, {"Cola|Water|Juice", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        m_combo.ResetContent();
        m_combo.AddString(c.entry);
        Drawn drawn;
        Draw(0, drawn);
        // Both columns framed in the frame colour, the button's width left of the edge.
        EXPECT_EQ(drawn.At(0, kHeight / 2), kFrame);
        EXPECT_EQ(drawn.At(divider - 1, kHeight / 2), kFrame);
        EXPECT_EQ(drawn.At(divider, kHeight / 2), kFrame);
        EXPECT_EQ(drawn.At(divider + usable / 2 - 1, kHeight / 2), kFrame);
        EXPECT_EQ(drawn.At(divider + 20, 0), kFrame);
        EXPECT_EQ(drawn.At(kWidth - 5, kHeight / 2), kBack) << "the button's place is not drawn on";
        EXPECT_EQ(drawn.HasText(0, divider), c.first);
        EXPECT_EQ(drawn.HasText(divider, divider + usable / 2), c.second);
    }
    // A selected entry: the highlight behind, the texts in the inverse colour.
    m_combo.ResetContent();
    m_combo.AddString("Cola|Water");
    Drawn drawn;
    drawn.dc = CreateCompatibleDC(nullptr);
    drawn.bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    drawn.old = SelectObject(drawn.dc, drawn.bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ODS_SELECTED;
    item.hDC = drawn.dc;
    item.rcItem = RECT{0, 0, kWidth, kHeight};
    m_combo.DrawItem(&item);
    EXPECT_EQ(drawn.At(kWidth - 5, kHeight / 2), ::GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(DoubleColumnCombo, TheDividerDraggedAndReleasedSharesTheWidthAnew)
{
    const int divider = (kWidth - CDoubleColumnComboBox::kButtonWidth) / 2;
    // A press away from the divider starts no drag.
    m_combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(divider + 20, 5));
    EXPECT_FALSE(m_combo.IsDividerDragged());
    m_combo.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(divider + 20, 5));
    EXPECT_FLOAT_EQ(m_combo.GetFirstPercent(), 50.0f);

    m_combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(divider + 1, 5));
    ASSERT_TRUE(m_combo.IsDividerDragged());
    // Released at or beyond the right edge, the drag goes on.
    m_combo.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(kWidth, 5));
    EXPECT_TRUE(m_combo.IsDividerDragged());
    m_combo.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(90, 5));
    EXPECT_FALSE(m_combo.IsDividerDragged());
    EXPECT_FLOAT_EQ(m_combo.GetFirstPercent(), 50.0f);
    EXPECT_FLOAT_EQ(m_combo.GetSecondPercent(), 50.0f);
    // Released further right: (x + 10) of the whole width.
    m_combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(divider, 5));
    m_combo.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(140, 5));
    EXPECT_FLOAT_EQ(m_combo.GetFirstPercent(), 75.0f);
    EXPECT_FLOAT_EQ(m_combo.GetSecondPercent(), 25.0f);
}
