/*
 * Turns C++ values into pieces of SQL text. Quoted text passes through one loop that doubles
 * apostrophes, and the date and timestamp overloads share two local formatters. A double that is
 * not finite and a COleDateTime that is not valid become the bare word NULL, without quotes. A
 * CString is checked for an embedded NUL before it goes to the pointer overload, because that loop
 * would end at the NUL and drop the rest.
 */
#include "SqlLiteral.h"

#include "core/OleDateTime.h"
#include "core/Time.h"
#include "db/DBException.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

CString CSqlLiteral::Text(LPCTSTR lpszText)
{
    std::string out = "'";
    // A null pointer is written as the empty literal '', not as NULL. The text it's becomes
    // 'it''s'.
    for (const char* p = lpszText ? lpszText : ""; *p; ++p) {
        if (*p == '\'')
            out += '\'';
        out += *p;
    }
    out += '\'';
    return CString(out);
}

void CSqlLiteral::Refuse(const CString& reason)
{
    // The exception is thrown by pointer, so whoever catches it must release it with Delete().
    auto* e = new CDBException(AFX_SQL_ERROR);
    e->m_strError = reason;
    throw e;
}

bool CSqlLiteral::HoldsNul(const CString& text)
{
    return text.str().find('\0') != std::string::npos;
}

CString CSqlLiteral::Text(const CString& text)
{
    if (HoldsNul(text))
        Refuse("The text holds a NUL character, which SQL cannot carry.");
    return Text(static_cast<LPCTSTR>(text));
}

CString CSqlLiteral::Number(long value)
{
    return CString(std::to_string(value));
}

CString CSqlLiteral::Number(double value)
{
    if (!std::isfinite(value))
        return CString("NULL");
    char buffer[40];
    // Stops at the first precision that reads back equal: 0.1 is done at 15 digits, while 0.1 +
    // 0.2 needs 17 (0.30000000000000004). Seventeen digits are enough for every finite IEEE
    // double, so the last round needs no fallback.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    return CString(buffer);
}

namespace {

CString DateEscape(int year, int month, int day)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "{d '%04d-%02d-%02d'}", year, month, day);
    return CString(buffer);
}

CString TimestampEscape(int year, int month, int day, int hour, int minute, int second)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "{ts '%04d-%02d-%02d %02d:%02d:%02d'}", year, month, day,
                  hour, minute, second);
    return CString(buffer);
}

}  // namespace

CString CSqlLiteral::Date(const CTime& time)
{
    return DateEscape(time.GetYear(), time.GetMonth(), time.GetDay());
}

CString CSqlLiteral::Date(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return CString("NULL");
    return DateEscape(date.GetYear(), date.GetMonth(), date.GetDay());
}

CString CSqlLiteral::Timestamp(const CTime& time)
{
    return TimestampEscape(time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(),
                           time.GetMinute(), time.GetSecond());
}

CString CSqlLiteral::Timestamp(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return CString("NULL");
    return TimestampEscape(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(),
                           date.GetMinute(), date.GetSecond());
}

CString CSqlLiteral::DateCondition(int year, int month, int day)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "{d'%04d-%02d-%02d'}", year, month, day);
    return CString(buffer);
}
