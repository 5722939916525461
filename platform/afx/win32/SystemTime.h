// The system clock as the window system gives it: SYSTEMTIME and the tick count.
#pragma once

#include "core/Types.h"

#include <ctime>

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;         // 1 = January
    WORD wDayOfWeek;     // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

// The fields of a broken-down time.
SYSTEMTIME AfxSystemTimeFromTm(const std::tm& tm, int milliseconds = 0);

// The current local time.
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
// The current time in UTC.
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
// Milliseconds of a monotonic clock; the 32-bit count wraps after about 49.7 days, so
// measure intervals as differences of DWORDs.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
