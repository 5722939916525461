/*
 * Pins down COleDateTime and COleDateTimeSpan: the serial number behind a date, its status, its
 * fields, parsing, formatting and arithmetic. Most checks are tables of cases run through one
 * loop, with the input text or number in the failure message. The recurring theme is the day
 * before the epoch, 30 December 1899, where serial numbers turn negative and their fraction still
 * counts forward in time.
 */
#include "afx.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

TEST(OleDateTime, SerialNumbersFollowTheEpochAndTheNegativeRule)
{
    struct {
        int y, m, d, h, mi, s;
        // Whole days since 30 December 1899 with the time as a fraction. Below zero the two parts
        // are read apart: -1.25 is day -1 plus a quarter day, so 29 December 06:00, not 28
        // December 18:00.
        double serial;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1899, 12, 31, 0, 0, 0, 1.0},
        {1900, 1, 1, 0, 0, 0, 2.0},
        {1899, 12, 29, 0, 0, 0, -1.0},
        {1899, 12, 29, 6, 0, 0, -1.25},  // the fraction runs forward from the negative day
        {1899, 12, 30, 18, 0, 0, 0.75},
        {2000, 1, 1, 12, 0, 0, 36526.5},
        {100, 1, 1, 0, 0, 0, -657434.0},
        {9999, 12, 31, 0, 0, 0, 2958465.0},
    };
    for (const auto& c : cases) {
        COleDateTime dt(c.y, c.m, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(dt.GetStatus(), COleDateTime::valid) << c.serial;
        EXPECT_DOUBLE_EQ(static_cast<DATE>(dt), c.serial);
        // The way back from the number must give the same fields, so a sign error in either
        // direction shows up.
        COleDateTime back(c.serial);
        EXPECT_EQ(back.GetYear(), c.y);
        EXPECT_EQ(back.GetMonth(), c.m);
        EXPECT_EQ(back.GetDay(), c.d);
        EXPECT_EQ(back.GetHour(), c.h);
    }
}

TEST(OleDateTime, InvalidDatesSetTheStatus)
{
    // Each row breaks one rule: no leap day in 2023, 30 days in April, years from 100 to 9999,
    // hours below 24, minutes below 60.
    const int bad[][6] = {{2023, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {99, 1, 1, 0, 0, 0},
                          {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}};
    for (const auto& f : bad) {
        COleDateTime dt;
        // The setter returns 1 for failure and 0 for success, the reverse of a BOOL.
        EXPECT_EQ(dt.SetDateTime(f[0], f[1], f[2], f[3], f[4], f[5]), 1);
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(dt.GetYear(), -1);
        EXPECT_STREQ(dt.Format(), "Invalid DateTime");
    }
    COleDateTime leap;
    // 2000 is divisible by 400 and so keeps its leap day.
    EXPECT_EQ(leap.SetDate(2000, 2, 29), 0);
    // The last valid day, 31 December 9999, is 2958465, so three million lies past the range.
    EXPECT_EQ(COleDateTime(3e6).GetStatus(), COleDateTime::invalid);
    COleDateTime none;
    // Null is a status apart from invalid: it formats as empty text, not as an error message.
    none.SetStatus(COleDateTime::null);
    EXPECT_STREQ(none.Format(), "");
}

TEST(OleDateTime, FieldsDayOfWeekAndDayOfYear)
{
    COleDateTime dt(2024, 12, 31, 23, 59, 59);
    // Days of the week count from Sunday as 1.
    EXPECT_EQ(dt.GetDayOfWeek(), 3);  // Tuesday
    EXPECT_EQ(dt.GetDayOfYear(), 366);
    EXPECT_EQ(dt.GetSecond(), 59);
    EXPECT_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).GetDayOfWeek(), 7);  // Saturday
    // Serial -1 must give Friday; a plain C++ remainder of a negative day number would come out
    // negative.
    EXPECT_EQ(COleDateTime(1899, 12, 29, 0, 0, 0).GetDayOfWeek(), 6);
    // 31 + 28 + 1 in a year without a leap day.
    EXPECT_EQ(COleDateTime(2023, 3, 1, 0, 0, 0).GetDayOfYear(), 60);
}

TEST(OleDateTime, ParsesTheFormsDatesAreWrittenIn)
{
    const int thisYear = QDate::currentDate().year();
    struct {
        const char* text;
        // The fields a text leaves out have fixed defaults: no time means midnight, no year means
        // the current one, and no date means 30 December 1899, so that the serial is the time's
        // fraction alone. Fractions of a second are dropped.
        int y, m, d, h, mi, s;
    } cases[] = {
        {"2009-01-31", 2009, 1, 31, 0, 0, 0},
        {"2009-02-01 13:45:10", 2009, 2, 1, 13, 45, 10},
        {"2009-02-01T13:45", 2009, 2, 1, 13, 45, 0},
        {"1/15/2009", 2009, 1, 15, 0, 0, 0},  // no month 15: whatever the locale's order
        {"15/1/2009", 2009, 1, 15, 0, 0, 0},
        {"12/31/1999 11:59:59 PM", 1999, 12, 31, 23, 59, 59},
        {"1/1/2000 12:00 AM", 2000, 1, 1, 0, 0, 0},
        {"1/1/2000 12:30 pm", 2000, 1, 1, 12, 30, 0},
        {"Jan 15, 2009", 2009, 1, 15, 0, 0, 0},
        {"15 January 2009 8:05", 2009, 1, 15, 8, 5, 0},
        {"Thursday, January 15, 2009", 2009, 1, 15, 0, 0, 0},
        {"  7/31  ", thisYear, 7, 31, 0, 0, 0},
        {"14:30", 1899, 12, 30, 14, 30, 0},
        {"3 PM", 1899, 12, 30, 15, 0, 0},
        {"15.01.2009", 2009, 1, 15, 0, 0, 0},
        {"2009-01-31 10:20:30.500", 2009, 1, 31, 10, 20, 30},
    };
    for (const auto& c : cases) {
        COleDateTime dt;
        ASSERT_TRUE(dt.ParseDateTime(c.text)) << c.text;
        EXPECT_EQ(dt.GetYear(), c.y) << c.text;
        EXPECT_EQ(dt.GetMonth(), c.m) << c.text;
        EXPECT_EQ(dt.GetDay(), c.d) << c.text;
        EXPECT_EQ(dt.GetHour(), c.h) << c.text;
        EXPECT_EQ(dt.GetMinute(), c.mi) << c.text;
        EXPECT_EQ(dt.GetSecond(), c.s) << c.text;
    }
}

TEST(OleDateTime, AmbiguousNumericDatesFollowTheLocalesOrder)
{
    // The test environment runs in the C locale, which reads month/day/year.
    if (QLocale::system().language() != QLocale::C)
        GTEST_SKIP() << "needs the C locale";
    struct {
        const char* text;
        // Two-digit years are given a century: 09 becomes 2009, while 30 and 75 become 1930 and
        // 1975. Four digits are taken as written, so 2029 stays.
        int y, m, d;
    } cases[] = {{"3/4/09", 2009, 3, 4}, {"3/4/75", 1975, 3, 4}, {"3/4/2029", 2029, 3, 4},
                 {"3/4/30", 1930, 3, 4}, {"11-12-2010", 2010, 11, 12}};
    for (const auto& c : cases) {
        COleDateTime dt;
        ASSERT_TRUE(dt.ParseDateTime(c.text)) << c.text;
        EXPECT_EQ(dt.GetYear(), c.y) << c.text;
        EXPECT_EQ(dt.GetMonth(), c.m) << c.text;
        EXPECT_EQ(dt.GetDay(), c.d) << c.text;
    }
    EXPECT_STREQ(COleDateTime(2009, 3, 4, 15, 6, 7).Format(), "3/4/2009 3:06:07 PM");
    // Default formatting leaves out a midnight time, and leaves out the date when the day is the
    // epoch itself.
    EXPECT_STREQ(COleDateTime(2009, 3, 4, 0, 0, 0).Format(), "3/4/2009");
    EXPECT_STREQ(COleDateTime(1899, 12, 30, 9, 0, 0).Format(), "9:00:00 AM");
}

TEST(OleDateTime, RejectsTextThatIsNoDate)
{
    for (const char* text : {"", "   ", "hello", "2009-13-45", "2/30/2009", "25:00", "1/2/3/4", "5",
                             "12:61", "13 PM", "2009-01-01 'x'", "Jan Feb 2009", "99999999/1/1"}) {
        // Starts from a valid date, so the invalid status can only come from the failed parse.
        COleDateTime dt(2020, 1, 1, 0, 0, 0);
        EXPECT_FALSE(dt.ParseDateTime(text)) << text;
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid) << text;
    }
}

TEST(OleDateTime, ParseFlagsKeepOnlyTheDateOrTheTime)
{
    COleDateTime dt;
    ASSERT_TRUE(dt.ParseDateTime("2009-06-15 18:30:00", VAR_DATEVALUEONLY));
    EXPECT_DOUBLE_EQ(static_cast<DATE>(dt), COleDateTime(2009, 6, 15, 0, 0, 0).m_dt);
    ASSERT_TRUE(dt.ParseDateTime("2009-06-15 18:30:00", VAR_TIMEVALUEONLY));
    // 18:30 is 0.75 of a day plus 30 of its 1440 minutes; the date part has become zero.
    EXPECT_DOUBLE_EQ(static_cast<DATE>(dt), 0.75 + 30.0 / 1440);
    ASSERT_TRUE(dt.ParseDateTime("1899-12-29 06:00"));
    EXPECT_DOUBLE_EQ(static_cast<DATE>(dt), -1.25);
}

TEST(OleDateTime, FormatsWithStrftimeCodesAndReadsItsOwnTextBack)
{
    COleDateTime dt(2009, 1, 5, 14, 7, 3);
    // Characters outside the percent codes pass through unchanged, here the braces and quotes of
    // an ODBC date literal.
    EXPECT_STREQ(dt.Format("{d'%Y-%m-%d'}"), "{d'2009-01-05'}");
    EXPECT_STREQ(dt.Format("%m/%d/%Y"), "01/05/2009");
    EXPECT_STREQ(dt.Format("%H:%M:%S %j %a"), "14:07:03 005 Mon");
    EXPECT_STREQ(COleDateTime(1850, 3, 1, 0, 0, 0).Format("%d.%m.%Y"), "01.03.1850");

    // Covers each shape of the default text: date with time, date alone, time alone, and a date
    // before the epoch with a negative serial.
    for (COleDateTime value : {dt, COleDateTime(2009, 1, 5, 0, 0, 0), COleDateTime(1899, 12, 30, 9, 15, 0),
                               COleDateTime(1850, 7, 20, 23, 0, 1)}) {
        CString text = value.Format();
        COleDateTime back;
        ASSERT_TRUE(back.ParseDateTime(text)) << text.GetString();
        EXPECT_EQ(back, value) << text.GetString();
    }
    CString dateOnly = dt.Format(VAR_DATEVALUEONLY);
    COleDateTime back;
    ASSERT_TRUE(back.ParseDateTime(dateOnly, VAR_DATEVALUEONLY));
    EXPECT_EQ(back, COleDateTime(2009, 1, 5, 0, 0, 0));
    EXPECT_EQ(dt.Format(VAR_TIMEVALUEONLY).Find("2009"), -1);
}

TEST(OleDateTime, SpanArithmeticCrossesTheEpoch)
{
    COleDateTime base(1899, 12, 30, 12, 0, 0);
    // Subtracting the raw numbers would give 0.5 - 1.25 = -0.75, which reads as 30 December 18:00.
    // The arithmetic has to run on a continuous time line and be turned back into a serial, -1.25.
    COleDateTime earlier = base - COleDateTimeSpan(1, 6, 0, 0);  // 29 Dec 06:00
    EXPECT_DOUBLE_EQ(static_cast<DATE>(earlier), -1.25);
    EXPECT_EQ(earlier.GetDay(), 29);
    EXPECT_EQ(earlier.GetHour(), 6);
    // The same holds for a difference: the raw serials lie 1.75 apart, but the moments only 1.25
    // days.
    COleDateTimeSpan gap = base - earlier;
    EXPECT_DOUBLE_EQ(gap.GetTotalDays(), 1.25);
    EXPECT_EQ(gap.GetDays(), 1);
    EXPECT_EQ(gap.GetHours(), 6);
    EXPECT_STREQ(gap.Format("%D %H:%M:%S"), "1 06:00:00");
    EXPECT_LT(earlier, base);
    EXPECT_LT(COleDateTime(1899, 12, 29, 23, 0, 0), COleDateTime(1899, 12, 30, 1, 0, 0));

    COleDateTime next = COleDateTime(2009, 2, 28, 0, 0, 0) + COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(next.GetMonth(), 3);
    EXPECT_EQ(next.GetDay(), 1);
    COleDateTimeSpan negative = earlier - base;
    // A negative span carries its sign in every part: -1.25 days is -1 day and -6 hours.
    EXPECT_EQ(negative.GetDays(), -1);
    EXPECT_EQ(negative.GetHours(), -6);

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // An invalid operand makes the result invalid, whatever the span.
    EXPECT_EQ((invalid + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, ConvertsFromTimeAndSystemTime)
{
    CTime t(2015, 6, 7, 8, 9, 10);
    // The count of seconds is turned back into local time, the same zone in which CTime read the
    // fields.
    COleDateTime fromTime(t.GetTime());
    EXPECT_EQ(fromTime, COleDateTime(2015, 6, 7, 8, 9, 10));
    SYSTEMTIME st{};
    ASSERT_TRUE(fromTime.GetAsSystemTime(st));
    // SYSTEMTIME counts Sunday as 0, one less than GetDayOfWeek.
    EXPECT_EQ(st.wDayOfWeek, 0);  // Sunday
    EXPECT_EQ(COleDateTime(st), fromTime);
    COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_GE(now.GetYear(), 2024);
}
