// COleDateTime and COleDateTimeSpan: dates as the automation DATE type.
//
// A DATE counts days from 30 December 1899 (0.0); its fraction is the time of day. For
// dates before that day the whole part counts backwards while the fraction still runs
// forward: -1.25 is 29 December 1899, 06:00. Valid dates run from 1 January 100 to
// 31 December 9999. Arithmetic and comparison work on the continuous time line, not on
// the raw numbers.
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "win32/SystemTime.h"

#include <ctime>

typedef double DATE;
typedef DWORD LCID;

// Parsing and formatting flags
#define VAR_TIMEVALUEONLY ((DWORD)0x00000001)
#define VAR_DATEVALUEONLY ((DWORD)0x00000002)
#define LOCALE_NOUSEROVERRIDE 0x80000000
#define LANG_USER_DEFAULT 0x0400
#define LOCALE_USER_DEFAULT 0x0400

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const;
    double GetTotalMinutes() const;
    double GetTotalSeconds() const;
    LONG GetDays() const;      // whole days, towards zero
    LONG GetHours() const;     // -23 to 23
    LONG GetMinutes() const;   // -59 to 59
    LONG GetSeconds() const;   // -59 to 59
    operator double() const { return m_span; }

    // %D days, %H hours, %M minutes, %S seconds (two digits each but days), %% percent.
    CString Format(LPCTSTR pFormat) const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }
    COleDateTimeSpan operator-() const;
    bool operator==(const COleDateTimeSpan& other) const;
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return other < *this; }
    bool operator<=(const COleDateTimeSpan& other) const { return !(other < *this); }
    bool operator>=(const COleDateTimeSpan& other) const { return !(*this < other); }

private:
    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(DATE dtSrc) : m_dt(dtSrc) { CheckRange(); }
    COleDateTime(std::time_t timeSrc) { *this = timeSrc; }
    COleDateTime(const SYSTEMTIME& st);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    // The current local date and time.
    static COleDateTime PASCAL GetCurrentTime();

    COleDateTime& operator=(DATE dtSrc);
    COleDateTime& operator=(std::time_t timeSrc);  // the local time of the moment
    COleDateTime& operator=(const SYSTEMTIME& st);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }
    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;

    // Set the value; 0 when it was valid, 1 (and status invalid) when not.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    // The fields, or -1 when the value is not valid.
    int GetYear() const;
    int GetMonth() const;      // 1 = January
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    int GetDayOfYear() const;  // 1 = 1 January
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // Reads a date and/or time in the user's locale: numeric dates in the locale's order
    // (others where that order gives no valid date), ISO dates (2009-01-31), month names,
    // times with seconds and AM/PM. VAR_DATEVALUEONLY drops the time, VAR_TIMEVALUEONLY the
    // date. Returns false and sets the status invalid when the text is not a date.
    bool ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    // The locale's short date and time (the date alone at midnight, the time alone on day
    // 0); VAR_DATEVALUEONLY or VAR_TIMEVALUEONLY choose one. Empty for a null value,
    // "Invalid DateTime" for an invalid one.
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // strftime codes.
    CString Format(LPCTSTR lpszFormat) const;

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    bool operator==(const COleDateTime& other) const;
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

private:
    void CheckRange();
};
