/*
 * Turns values into the text of SQL literals: quoted strings, numbers that read back as the same
 * value, and ODBC escapes for dates and times. Value is the entry for a CDV: it writes NULL for a
 * null or bad value, has CheckValue refuse what cannot be written, and then chooses the form by
 * the value's type. CheckValue writes nothing and also serves values that are bound instead of
 * spelled out. A refusal leaves as a CDBException, while a number that is not finite or a date
 * that is not valid becomes NULL.
 */
#include "SqlLiteral.h"

#include "DV.h"

#include "core/OleDateTime.h"
#include "core/Time.h"
#include "db/DBException.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

CString CSqlLiteral::Text(LPCTSTR lpszText)
{
    // Doubling the quote keeps it inside the literal: O'Brien becomes 'O''Brien'. A null pointer
    // gives the empty literal ''.
    std::string out = "'";
    for (const char* p = lpszText ? lpszText : ""; *p; ++p) {
        if (*p == '\'')
            out += '\'';
        out += *p;
    }
    out += '\'';
    return CString(out);
}

namespace {

// Thrown by pointer in the MFC manner, so a handler catches CDBException* and disposes of it with
// Delete().
[[noreturn]] void Refuse(const CString& reason)
{
    auto* e = new CDBException(AFX_SQL_ERROR);
    e->m_strError = reason;
    throw e;
}

bool HoldsNul(const CString& text)
{
    return text.str().find('\0') != std::string::npos;
}

}  // namespace

CString CSqlLiteral::Text(const CString& text)
{
    // The overload called below stops at the first NUL and would silently drop the rest of the
    // text, so such a text is refused here.
    if (HoldsNul(text))
        Refuse("The text holds a NUL character, which SQL cannot carry.");
    return Text(static_cast<LPCTSTR>(text));
}

void CSqlLiteral::CheckValue(const CDV& value)
{
    if (value.IsNull() || value.IsBadValue())
        return;
    if (!value.IsNumeric()) {
        if (!value.IsDate() && HoldsNul(value.GetString()))
            Refuse("The text holds a NUL character, which SQL cannot carry.");
        return;
    }
    double number = 0;
    value.GetNum(&number);
    // 2^63: the first value beyond a 64-bit whole number.
    constexpr double wholeLimit = 9223372036854775808.0;
    // Formatted only for a refusal: this runs for every value a save binds.
    auto text = [number] {
        CString formatted;
        formatted.Format("%.17g", number);
        return formatted;
    };
    // Written as a negated range so that a NaN, which fails every comparison, is refused too. The
    // lower limit itself fits a 64-bit number; the upper one does not.
    if ((value.GetType() == DV_SHORT || value.GetType() == DV_LONG) &&
        !(number >= -wholeLimit && number < wholeLimit))
        Refuse("The value " + text() + " does not fit a whole-number field.");
    // Negated for the same reason: NaN and infinity are refused along with finite numbers beyond
    // FLT_MAX.
    if (value.GetType() == DV_FLOAT && !(std::fabs(number) <= FLT_MAX))
        Refuse("The value " + text() + " does not fit a single-precision field.");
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
    // Takes the fewest digits that read back as the same double: 0.1 stops at 15 as "0.1", while
    // 0.1 + 0.2 needs 17 and gives 0.30000000000000004. Seventeen digits are enough for every
    // double, so the last try needs no fallback.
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

CString CSqlLiteral::Value(const CDV& value)
{
    if (value.IsNull() || value.IsBadValue())
        return CString("NULL");
    // Must come before the casts below: converting a double outside the range of long long is
    // undefined.
    CheckValue(value);
    if (value.IsNumeric()) {
        double number = 0;
        value.GetNum(&number);
        if (value.GetType() == DV_SHORT || value.GetType() == DV_LONG)
            return CString(std::to_string(static_cast<long long>(number)));
        if (value.GetType() == DV_FLOAT) {
            // The shortest text of the single-precision number.
            const float single = static_cast<float>(number);
            char buffer[32];
            // The same search with the limits of a float, for which nine digits are enough. The
            // float nearest 0.1 is written "0.1", where its value as a double would give
            // 0.10000000149011612.
            for (int precision = 6; precision <= 9; ++precision) {
                std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(single));
                if (std::strtof(buffer, nullptr) == single)
                    break;
            }
            return CString(buffer);
        }
        return Number(number);
    }
    // Asked before IsDate, so that a time of day gets the {t} escape and never a calendar date.
    if (value.GetType() == DV_TIME) {
        COleDateTime time = value.GetDateTime();
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "{t '%02d:%02d:%02d'}", time.GetHour(),
                      time.GetMinute(), time.GetSecond());
        return CString(buffer);
    }
    if (value.IsDate()) {
        COleDateTime date = value.GetDateTime();
        // Midnight counts as a date without a time: 1 March 2024 gives {d '2024-03-01'}, and 08:05
        // on that day {ts '2024-03-01 08:05:00'}.
        if (date.GetHour() || date.GetMinute() || date.GetSecond())
            return Timestamp(date);
        return Date(date);
    }
    return Text(value.GetString());
}

CString CSqlLiteral::DateCondition(int year, int month, int day)
{
    // Unlike DateEscape, this puts no space after the d: {d'2024-03-01'}. The numbers are written
    // as given, with no check that they make a real date.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "{d'%04d-%02d-%02d'}", year, month, day);
    return CString(buffer);
}
