/*
 * Checks CTime, CTimeSpan and the tick count: fields and formats, arithmetic, rejected dates and
 * agreement with the system clock. The date tests use fixed values, and only the last test depends
 * on the running clock.
 */
#include "afx.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(Time, LocalFieldsRoundTripThroughTheConstructor)
{
    // A leap day, which a wrong calendar calculation would move to 1 March.
    CTime t(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 9);
    // Days count from 1 for Sunday, so Thursday is 5.
    EXPECT_EQ(t.GetDayOfWeek(), 5);  // Thursday
    EXPECT_STREQ(t.Format("%b-%d-%Y %H:%M:%S"), "Feb-29-2024 13:05:09");
    EXPECT_STREQ(t.Format("{d'%Y-%m-%d'}"), "{d'2024-02-29'}");
    // The # drops leading zeros, so month 02 becomes 2.
    EXPECT_STREQ(t.Format("%#d/%#m"), "29/2");
    EXPECT_STREQ(t.Format(""), "");
    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(CTime(st), t);
}

TEST(Time, SpansAddSubtractAndFormat)
{
    CTime start(2024, 3, 1, 0, 0, 0);
    CTime end = start + CTimeSpan(1, 2, 3, 4);
    CTimeSpan span = end - start;
    // 86400 + 2 * 3600 + 3 * 60 + 4 = 93784.
    EXPECT_EQ(span.GetTotalSeconds(), 93784);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    // Counts the day as well, 24 + 2, where GetHours gives only the 2 left over.
    EXPECT_EQ(span.GetTotalHours(), 26);
    EXPECT_STREQ(span.Format("%D days %H:%M:%S %%"), "1 days 02:03:04 %");
    EXPECT_LT(start, end);
    EXPECT_EQ(end - span, start);
    CTime t = start;
    t += CTimeSpan(0, 0, 0, 30);
    EXPECT_EQ(t.GetSecond(), 30);
    EXPECT_EQ(CTime().GetTime(), 0);
}

TEST(Time, OutOfRangeFieldsThrow)
{
    // Each row breaks one field: the year, month 13, day 0, hour 24.
    const int bad[][6] = {{1899, 1, 1, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 1, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}};
    for (const auto& f : bad) {
        try {
            CTime t(f[0], f[1], f[2], f[3], f[4], f[5]);
            ADD_FAILURE() << f[0] << "-" << f[1] << "-" << f[2];
        } catch (CInvalidArgException* e) {
            e->Delete();
        }
    }
}

TEST(Time, TickCountIsMonotonicMilliseconds)
{
    DWORD first = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    DWORD elapsed = GetTickCount() - first;  // unsigned difference survives the wrap
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 5000u);
    CTime now = CTime::GetCurrentTime();
    SYSTEMTIME local;
    GetLocalTime(&local);
    // The two clocks are read one after the other and hold whole seconds, so a small difference is
    // allowed.
    EXPECT_LE(std::abs(static_cast<long>(CTime(local).GetTime() - now.GetTime())), 2);
}
