/*
 * Checks CDV as a holder of one typed value that may be null or bad: how it converts text, numbers
 * and dates, how it shows them, and how it compares. GetString is tested as the plain key text,
 * whereas GetText and GetFormatedText give the display text, which depends on the format type. For
 * lengths it also depends on the metric option, a static switch shared by the whole program, so
 * the tests that need it set it through a guard.
 */
#include "AppOptions.h"
#include "DV.h"

#include "DialogHooks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs a test body in metric or imperial units and restores the option.
class Units {
public:
    // The old setting is read in the initializer, before the body changes it, so the destructor
    // can put it back even when an ASSERT leaves the block early.
    explicit Units(BOOL metric) : m_saved(CAppOptions::Metric()) { CAppOptions::SetMeasureToMetric(metric); }
    ~Units() { CAppOptions::SetMeasureToMetric(m_saved); }

private:
    BOOL m_saved;
};

TEST(DV, NewValueIsNullOfItsType)
{
    CDV value(DV_LONG, FMT_INT);
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(value.GetType(), DV_LONG);
    EXPECT_EQ(value.GetFormatType(), FMT_INT);
    // The 5 is a marker: a refused GetNum must leave the caller's variable untouched.
    long number = 5;
    EXPECT_FALSE(value.GetNum(&number));
    EXPECT_EQ(number, 5);
    EXPECT_EQ(testsupport::Str(value.GetText()), "");
    EXPECT_EQ(testsupport::Str(value.GetString()), "");
}

TEST(DV, NumbersInEveryWidth)
{
    CDV value(DV_DOUBLE);
    value.SetNum(2.75);
    int i = 0;
    long l = 0;
    float f = 0;
    double d = 0;
    ASSERT_TRUE(value.GetNum(&i));
    ASSERT_TRUE(value.GetNum(&l));
    ASSERT_TRUE(value.GetNum(&f));
    ASSERT_TRUE(value.GetNum(&d));
    EXPECT_EQ(i, 2);
    EXPECT_EQ(l, 2);
    EXPECT_FLOAT_EQ(f, 2.75f);
    EXPECT_DOUBLE_EQ(d, 2.75);
    // A whole-number type cuts the fraction off instead of rounding: 7.9 is kept as 7, not 8.
    CDV whole(DV_SHORT);
    whole.SetNum(7.9);
    EXPECT_EQ(testsupport::Str(whole.GetString()), "7");
}

TEST(DV, TextConvertsByTypeAndRefusesWhatItCannotRead)
{
    // The key is what GetString gives after the conversion, with "<null>" standing for a value
    // that is null.
    struct Case {
        DV_TYPE type;
        FMT_TYPE format;
        const char* text;
        bool converts;
        const char* key;
    };
    const Case cases[] = {
        {DV_LONG, FMT_INT, "42", true, "42"},
        {DV_LONG, FMT_INT, " -17 ", true, "-17"},
        {DV_LONG, FMT_INT, "4x", false, "9"},
        {DV_DOUBLE, FMT_DECIMAL, "1,234.5", true, "1234.5"},
        {DV_DOUBLE, FMT_CURRENCY, "$12.50", true, "12.5"},
        {DV_DOUBLE, FMT_PERCENT, "12.5%", true, "12.5"},
        {DV_DOUBLE, FMT_DECIMAL, "abc", false, "9"},
        {DV_TEXT, FMT_TEXT, "It's 100%", true, "It's 100%"},
        {DV_DATE, FMT_DATE, "2024-02-29", true, "2024-02-29"},
        {DV_DATE, FMT_DATE, "not a date", false, "<null>"},
        {DV_LONG, FMT_INT, "", true, "<null>"},
    };
    for (const Case& c : cases) {
        CDV value(c.type, c.format);
        // Tells a refusal from a clearing: the refused "4x" leaves the 9 in place, while the empty
        // text is accepted and makes the value null. The date cases start out null, so a refused
        // one stays null.
        if (c.type == DV_LONG || c.type == DV_DOUBLE)
            value.SetNum(9);
        ASSERT_EQ(value.SetText(c.text) != FALSE, c.converts) << c.text;
        std::string key = value.IsNull() ? "<null>" : testsupport::Str(value.GetString());
        EXPECT_EQ(key, c.key) << c.text;
    }
}

TEST(DV, LengthsAreMetresShownInTheDisplayUnit)
{
    {
        // Stored in metres, shown in millimetres: 1.2 reads as 1200, and a typed 450 is stored as
        // 0.45.
        Units metric(TRUE);
        CDV width(DV_DOUBLE, FMT_MM);
        width.SetNum(1.2);
        EXPECT_EQ(testsupport::Str(width.GetText()), "1200");
        EXPECT_EQ(testsupport::Str(width.GetFormatedText(FMT_MM, 1)), "1200.0");
        EXPECT_EQ(testsupport::Str(width.GetFormatedText(FMT_M, 2)), "1.20");
        ASSERT_TRUE(width.SetText("450"));
        double meters = 0;
        width.GetNum(&meters);
        EXPECT_DOUBLE_EQ(meters, 0.45);
        // An area takes the factor squared: 2 square metres times 1000 times 1000 is 2e6.
        EXPECT_DOUBLE_EQ(CDV::ConvertFromMeters(2.0, FMT_MM2), 2e6);
    }
    {
        // With the metric option off, FMT_MM means inches (0.0254 m) and FMT_M means feet (0.3048
        // m), whatever their names say.
        Units imperial(FALSE);
        CDV width(DV_DOUBLE, FMT_MM);
        width.SetNum(0.0254 * 12);
        EXPECT_EQ(testsupport::Str(width.GetText()), "12");
        double feet = 0;
        CDV::ConvertFromMeters(0.3048 * 3, FMT_M, feet);
        EXPECT_DOUBLE_EQ(feet, 3.0);
        float meters = 0;
        CDV::ConvertToMeters(10.0f, FMT_MM, meters);
        EXPECT_FLOAT_EQ(meters, 0.254f);
        // FMT_DECIMAL is no length, so the number passes through unchanged.
        EXPECT_DOUBLE_EQ(CDV::ConvertToMeters(5.0, FMT_DECIMAL), 5.0);
    }
}

TEST(DV, FormattedTextHasFixedDecimalsAndPercent)
{
    CDV share(DV_DOUBLE, FMT_PERCENT);
    // The number already is the percentage: it gets a sign but is not multiplied by 100.
    share.SetNum(12.345);
    EXPECT_EQ(testsupport::Str(share.GetFormatedText(FMT_PERCENT, 1)), "12.3%");
    EXPECT_EQ(testsupport::Str(share.GetFormatedText(FMT_DECIMAL, 0)), "12");
    CString text;
    ASSERT_TRUE(share.GetText(text, FMT_GENERAL, 3));
    EXPECT_EQ(testsupport::Str(text), "12.345");
    CDV count(DV_LONG);
    count.SetNum(3L);
    EXPECT_EQ(testsupport::Str(count.GetFormatedText(FMT_DECIMAL, 2)), "3.00");
}

TEST(DV, DatesAsCTimeAndKeyText)
{
    CDV day(DV_DATE, FMT_DATE);
    day.SetDate(CTime(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(testsupport::Str(day.GetString()), "2024-03-01");
    CTime back;
    ASSERT_TRUE(day.GetDate(back));
    EXPECT_EQ(back.GetYear(), 2024);
    EXPECT_EQ(back.GetMonth(), 3);
    // With a time of day the key text gains it; at midnight, as above, it is the date alone.
    day.SetDate(CTime(2024, 3, 1, 8, 5, 0));
    EXPECT_EQ(testsupport::Str(day.GetString()), "2024-03-01 08:05:00");
    CDV copy(DV_DATE);
    // The display text must carry the time too and be readable by SetText, or the copy would lose
    // 08:05 and differ.
    ASSERT_TRUE(copy.SetText(day.GetText()));
    EXPECT_EQ(copy, day);
}

TEST(DV, ComparisonsOrderNullFirstThenByValue)
{
    CDV null(DV_LONG), one(DV_LONG), two(DV_DOUBLE), a(DV_TEXT), b(DV_TEXT);
    one.SetNum(1L);
    two.SetNum(2.0);
    a.SetText("a");
    b.SetText("b");
    EXPECT_TRUE(null < one);
    // A long against a double: numbers compare by value across their types.
    EXPECT_TRUE(one < two);
    EXPECT_TRUE(two > one);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a != b);
    // Two nulls are equal even when their types differ.
    EXPECT_TRUE(null == CDV(DV_TEXT));
    CDV same = one;
    EXPECT_TRUE(same == one);
    EXPECT_TRUE(same <= one && same >= one);
}

TEST(DV, BadValueReadsAsNull)
{
    CDV value(DV_DOUBLE);
    // A real number is set first, so the checks show that marking the value bad hides it.
    value.SetNum(3.0);
    value.SetBadValue();
    EXPECT_TRUE(value.IsBadValue());
    // The cast picks the double overload. A bad value must be refused before the pointer is
    // written through.
    EXPECT_FALSE(value.GetNum(static_cast<double*>(nullptr)));
    EXPECT_EQ(testsupport::Str(value.GetText()), "");
}

TEST(DV, BoolOfNumbersAndTexts)
{
    CDV flag(DV_SHORT), text(DV_TEXT), null(DV_SHORT);
    flag.SetNum(1);
    EXPECT_TRUE(flag.GetBool());
    flag.SetNum(0);
    EXPECT_FALSE(flag.GetBool());
    // The mixed spellings show that letter case does not matter.
    for (const char* yes : {"Y", "yes", "TRUE", "1"}) {
        text.SetText(yes);
        EXPECT_TRUE(text.GetBool()) << yes;
    }
    text.SetText("N");
    EXPECT_FALSE(text.GetBool());
    EXPECT_FALSE(null.GetBool());
}

TEST(DV, ChangingTheTypeKeepsTheValueWhereItCan)
{
    CDV value(DV_TEXT);
    value.SetText("12");
    // Converts the text held, "12", into the number 12 instead of clearing the value.
    value.SetType(DV_LONG);
    long number = 0;
    ASSERT_TRUE(value.GetNum(&number));
    EXPECT_EQ(number, 12);
    value.SetType(DV_DOUBLE);
    // Only that a number is still there is checked; it is read into a long although the type is
    // now double.
    EXPECT_TRUE(value.GetNum(&number));
}

}  // namespace
