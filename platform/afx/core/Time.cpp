/*
 * Converts points in time and time spans into calendar fields and text. A CTime holds a time_t,
 * and its getters and formatters work out the fields from it again on each call. Its two format
 * methods fill a tm, in local time or GMT, and hand it to AfxFormatTm, while CTimeSpan expands its
 * own few codes.
 */
#include "core/Time.h"

#include "core/Exception.h"

#include <ctime>

CString AfxFormatTm(LPCTSTR pFormat, const struct tm& tm)
{
    if (!pFormat || !*pFormat)
        return CString();
    CString format(pFormat);
    // Turns the Windows flag "#" into the glibc flag "-", so "%#d" prints a day without its
    // leading zero.
    format.Replace("%#", "%-");
    // strftime gives 0 both for an empty result and for a full buffer: grow until the
    // result fits, bounded for formats that really produce nothing.
    for (size_t size = 128; size <= 64 * 1024; size *= 4) {
        // The sizes tried are 128, 512, 2048, 8192 and 32768 bytes.
        CString out;
        char* buffer = out.GetBuffer(static_cast<int>(size));
        size_t n = std::strftime(buffer, size, format, &tm);
        out.ReleaseBuffer(static_cast<int>(n));
        if (n > 0)
            return out;
    }
    return CString();
}

// The time_t factor makes the day product, and with it the sum, 64 bits wide. 1 day, 2 hours, 3
// minutes and 4 seconds give 4 + 60 * (3 + 60 * 26) = 93784.
CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
    : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + static_cast<std::time_t>(24) * lDays)))
{
}

CString CTimeSpan::Format(LPCTSTR pFormat) const
{
    CString out;
    for (LPCTSTR p = pFormat; p && *p; ++p) {
        // A percent sign at the very end is copied as it stands.
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'D':
            out.AppendFormat("%lld", static_cast<long long>(GetDays()));
            break;
        case 'H':
            out.AppendFormat("%02ld", GetHours());
            break;
        case 'M':
            out.AppendFormat("%02ld", GetMinutes());
            break;
        case 'S':
            out.AppendFormat("%02ld", GetSeconds());
            break;
        case '%':
            out += '%';
            break;
        // Unknown codes stay in the text with their percent sign.
        default:
            out += '%';
            out += *p;
            break;
        }
    }
    return out;
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    // Day 31 passes for every month; mktime carries it over, so 31 April becomes 1 May.
    if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23
        || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
        AfxThrowInvalidArgException();
    std::tm tm{};
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMin;
    tm.tm_sec = nSec;
    // A negative value lets mktime decide whether daylight saving time applies.
    tm.tm_isdst = nDST;
    m_time = std::mktime(&tm);
    if (m_time == static_cast<std::time_t>(-1))
        AfxThrowInvalidArgException();
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)
{
}

CTime PASCAL CTime::GetCurrentTime() { return CTime(std::time(nullptr)); }

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    // Without a buffer from the caller, the result lasts until the next such call on the same
    // thread.
    static thread_local std::tm shared;
    std::tm* out = ptm ? ptm : &shared;
    return localtime_r(&m_time, out) ? out : nullptr;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    static thread_local std::tm shared;
    std::tm* out = ptm ? ptm : &shared;
    return gmtime_r(&m_time, out) ? out : nullptr;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    std::tm tm;
    if (!GetLocalTm(&tm))
        return FALSE;
    st = AfxSystemTimeFromTm(tm);
    return TRUE;
}

namespace {

std::tm Local(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace

int CTime::GetYear() const { return Local(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return Local(m_time).tm_mon + 1; }
int CTime::GetDay() const { return Local(m_time).tm_mday; }
int CTime::GetHour() const { return Local(m_time).tm_hour; }
int CTime::GetMinute() const { return Local(m_time).tm_min; }
int CTime::GetSecond() const { return Local(m_time).tm_sec; }
// tm_wday counts from 0 for Sunday, so Sunday is 1 and Saturday 7.
int CTime::GetDayOfWeek() const { return Local(m_time).tm_wday + 1; }

CString CTime::Format(LPCTSTR pFormat) const
{
    std::tm tm;
    if (!GetLocalTm(&tm))
        return CString();
    return AfxFormatTm(pFormat, tm);
}

CString CTime::FormatGmt(LPCTSTR pFormat) const
{
    std::tm tm;
    if (!GetGmtTm(&tm))
        return CString();
    return AfxFormatTm(pFormat, tm);
}
