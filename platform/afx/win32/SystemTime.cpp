#include "win32/SystemTime.h"

#include <chrono>
#include <ctime>

SYSTEMTIME AfxSystemTimeFromTm(const std::tm& tm, int milliseconds)
{
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    st.wMilliseconds = static_cast<WORD>(milliseconds);
    return st;
}

namespace {

void Now(std::time_t& seconds, int& milliseconds)
{
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    seconds = static_cast<std::time_t>(ms / 1000);
    milliseconds = static_cast<int>(ms % 1000);
}

}  // namespace

void GetLocalTime(LPSYSTEMTIME lpSystemTime)
{
    std::time_t seconds;
    int milliseconds;
    Now(seconds, milliseconds);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    *lpSystemTime = AfxSystemTimeFromTm(tm, milliseconds);
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime)
{
    std::time_t seconds;
    int milliseconds;
    Now(seconds, milliseconds);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    *lpSystemTime = AfxSystemTimeFromTm(tm, milliseconds);
}

ULONGLONG GetTickCount64()
{
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }
