/*
 * These tests fix how cell styles store attributes and combine them, and how the styles map
 * registers named styles and user attributes. An attribute carries a value and also whether it is
 * included, and ChangeStyle works on that distinction under a chosen mode. Fonts, borders and user
 * attributes are checked part by part, since each part can be included on its own. The map tests
 * then look registered entries up by name and by id.
 */
#include "GXStyle.h"
#include "GXStylesMap.h"

#include "gdi/GdiTypes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One row of the mode table: the mode to apply and the state expected of the target afterwards.
struct ModifyCase {
    GXModifyType mt;
    const char* value;          // the value after the change, nullptr when not included
    bool readOnlyIncluded;      // whether the target still has its read-only attribute
    COLORREF textColor;         // the text colour after the change (when included)
    bool textColorIncluded;
};

class ChangeStyleTest : public ::testing::TestWithParam<ModifyCase> {};

TEST_P(ChangeStyleTest, CombinesTheAttributesOfBothStylesAsTheModeSays)
{
    const ModifyCase& c = GetParam();
    // The two styles cover the three cases a mode must settle: the value is in both, read-only is
    // only in the target and the text colour is only in the change.
    CGXStyle target;
    target.SetValue("old").SetReadOnly(TRUE);
    CGXStyle change;
    change.SetValue("new").SetTextColor(RGB(255, 0, 0));

    target.ChangeStyle(change, c.mt);

    EXPECT_EQ(target.GetIncludeValue() != 0, c.value != nullptr);
    // Text and colour are compared only when they should be included; otherwise the include flag
    // is the whole expectation.
    if (c.value) {
        EXPECT_STREQ(target.GetValue(), c.value);
    }
    EXPECT_EQ(target.GetIncludeReadOnly() != 0, c.readOnlyIncluded);
    EXPECT_EQ(target.GetIncludeTextColor() != 0, c.textColorIncluded);
    if (c.textColorIncluded) {
        EXPECT_EQ(target.GetTextColor(), c.textColor);
    }
}

// Only gxCopy loses the target's read-only attribute, because it replaces the whole style.
// gxApplyNew keeps "old" and adds just the missing colour. gxExclude removes the value, which the
// change includes, and takes nothing over from it.
INSTANTIATE_TEST_SUITE_P(Modes, ChangeStyleTest,
                         ::testing::Values(ModifyCase{gxOverride, "new", true, RGB(255, 0, 0), true},
                                           ModifyCase{gxApplyNew, "old", true, RGB(255, 0, 0), true},
                                           ModifyCase{gxCopy, "new", false, RGB(255, 0, 0), true},
                                           ModifyCase{gxExclude, nullptr, true, 0, false}));

TEST(StyleTest, FontAttributesCombineOneByOne)
{
    CGXStyle cell;
    cell.SetFont(CGXFont().SetBold(TRUE));
    CGXStyle base;
    base.SetFont(CGXFont().SetFaceName("Serif").SetSize(12).SetBold(FALSE));

    // gxApplyNew reaches inside the font: the cell's own bold stays although the base states
    // FALSE, while face name and size, which the cell lacks, come from the base.
    cell.ChangeStyle(base, gxApplyNew);

    EXPECT_TRUE(cell.GetFont().GetBold());
    EXPECT_STREQ(cell.GetFont().GetFaceName(), "Serif");
    EXPECT_EQ(cell.GetFont().GetSize(), 12);
}

TEST(StyleTest, LogicalFontsGiveEveryFontAttributeAndReadBack)
{
    LOGFONT logFont = {};
    // A negative lfHeight is a character height in pixels. 16 pixels at 96 dpi are 16 * 72 / 96 =
    // 12 points, the size expected below, and the way back must give -16 again.
    logFont.lfHeight = -16;
    logFont.lfWeight = FW_BOLD;
    logFont.lfItalic = 1;
    std::strcpy(logFont.lfFaceName, "DejaVu Sans");

    CGXFont font(logFont);
    EXPECT_STREQ(font.GetFaceName(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(font.GetSize(), 12);
    EXPECT_TRUE(font.GetBold());
    EXPECT_TRUE(font.GetItalic());
    // lfUnderline is 0 here, yet the attribute is included: a logical font states "not underlined"
    // rather than leaving it open.
    EXPECT_TRUE(font.GetIncludeUnderline());

    LOGFONT back;
    font.GetLogFont(back);
    EXPECT_EQ(back.lfHeight, -16);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_STREQ(back.lfFaceName, "DejaVu Sans");
}

TEST(StyleTest, NumbersAreKeptAsTheirExactText)
{
    EXPECT_STREQ(CGXStyle().SetValue(0.1).GetValue(), "0.1");
    EXPECT_STREQ(CGXStyle().SetValue(-42L).GetValue(), "-42");
    // 4000000000 is above 2147483647, so formatting it through a signed 32-bit number would not
    // give this text.
    EXPECT_STREQ(CGXStyle().SetValue(4000000000UL).GetValue(), "4000000000");
    EXPECT_STREQ(CGXStyle().SetValue(static_cast<WORD>(7)).GetValue(), "7");
    // One third has no short decimal form, so the stored text must carry enough digits to read
    // back as the same double, within gtest's tolerance of a few units in the last place.
    EXPECT_DOUBLE_EQ(CGXStyle().SetValue(1.0 / 3).GetDoubleValue(), 1.0 / 3);
    // Reading a number takes the leading digits and stops at the first other character.
    EXPECT_EQ(CGXStyle().SetValue("12abc").GetLongValue(), 12);
}

TEST(StyleTest, UserAttributesAreKeptByIdAndOverriddenLikeOtherAttributes)
{
    CGXStyle cell;
    cell.SetUserAttribute(20007, "%1.2f");
    CGXStyle column;
    column.SetUserAttribute(20007, "%d").SetUserAttribute(20008, 5L);

    // 20007 is in both styles and keeps the cell's text; 20008 is only in the column and is filled
    // in.
    cell.ChangeStyle(column, gxApplyNew);

    EXPECT_STREQ(cell.GetUserAttribute(20007).GetValue(), "%1.2f");
    EXPECT_EQ(cell.GetUserAttribute(20008).GetLongValue(), 5);
    EXPECT_FALSE(cell.GetIncludeUserAttribute(20009));
    // Asking for an id that was never set gives an empty style, so the result can be used without
    // checking for inclusion first.
    EXPECT_TRUE(cell.GetUserAttribute(20009).IsEmpty());

    cell.ChangeStyle(CGXStyle().SetUserAttribute(20008, ""), gxExclude);
    EXPECT_FALSE(cell.GetIncludeUserAttribute(20008));
}

TEST(StyleTest, BordersAreSetPerSide)
{
    CGXStyle style;
    style.SetBorders(gxBorderLeft, CGXPen(GX_PS_SOLID, 2, RGB(0, 0, 0)));

    EXPECT_TRUE(style.GetIncludeBorders(gxBorderLeft));
    EXPECT_FALSE(style.GetIncludeBorders(gxBorderRight));
    // gxBorderAll asks whether every side is included, so the left border alone is not enough.
    EXPECT_FALSE(style.GetIncludeBorders(gxBorderAll));
    EXPECT_EQ(style.GetBorders(gxBorderLeft).GetWidth(), 2);

    // Setting all sides replaces the left pen too and gives the bottom side its colour.
    style.SetBorders(gxBorderAll, CGXPen(GX_PS_DOT, 1, RGB(1, 2, 3)));
    EXPECT_TRUE(style.GetIncludeBorders(gxBorderAll));
    EXPECT_EQ(style.GetBorders(gxBorderBottom).GetColor(), RGB(1, 2, 3));
}

TEST(StylesMapTest, NamedBaseStylesAreFoundByNameAndId)
{
    CGXStylesMap map;
    WORD id = map.RegisterStyle("Totals", CGXStyle().SetDraw3dFrame(gxFrameRaised));

    // Names are matched without regard to case.
    EXPECT_EQ(map.GetBaseStyleId("totals"), id);
    CGXStyle* style = nullptr;
    ASSERT_TRUE(map.LookupStyle(id, style));
    EXPECT_EQ(style->GetDraw3dFrame(), gxFrameRaised);
    EXPECT_EQ(map.RegisterStyle("Totals", CGXStyle()), id);  // replaced, same id
    EXPECT_TRUE(map.IsSystemStyle(CGXStylesMap::standardStyleId));
    // An unknown name gives 0, so callers can tell it from a registered style.
    EXPECT_EQ(map.GetBaseStyleId("Nothing"), 0);
}

TEST(StylesMapTest, UserAttributesAreRegisteredWithTheirStyle)
{
    CGXStylesMap map;
    map.AddUserAttribute(GX_IDS_UA_TOOLTIPTEXT, CGXStyle().SetWrapText(TRUE).SetAutoSize(TRUE));
    // Registered without a style: the id is known to the map, but its style pointer is null, as
    // checked below.
    map.AddUserAttribute(20007);

    EXPECT_TRUE(map.IsUserAttribute(20007));
    EXPECT_FALSE(map.IsUserAttribute(20008));
    ASSERT_NE(map.GetUserAttributeStyle(GX_IDS_UA_TOOLTIPTEXT), nullptr);
    EXPECT_TRUE(map.GetUserAttributeStyle(GX_IDS_UA_TOOLTIPTEXT)->GetAutoSize());
    EXPECT_EQ(map.GetUserAttributeStyle(20007), nullptr);
    EXPECT_STREQ(map.GetUserAttributeName(GX_IDS_UA_TOOLTIPTEXT), "Tooltip-Text");  // the kit's string table
    EXPECT_STREQ(map.GetUserAttributeName(20007), "");  // not the kit's text
    // 20007 was added second but is listed first, so the ids do not come in order of registration.
    EXPECT_EQ(map.GetUserAttributeIds(), (std::vector<WORD>{20007, GX_IDS_UA_TOOLTIPTEXT}));
}

}  // namespace
