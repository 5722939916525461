/*
 * Holds one typed value and converts it between its held form, a display text (SetText, GetText)
 * that follows a format's unit, and a key text (SetString, GetString) that follows storage.
 * Lengths, areas and volumes are held in metres, so a unit is applied on the display side through
 * UnitInMeters. The setters convert to the current type and settle the null and bad flags
 * together; a bad value is null as well. The codecs at the end bind the value to a recordset
 * column chosen by its type.
 */
#include "DV.h"

#include "AppOptions.h"
#include "db/DbText.h"
#include "db/FieldExchange.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Whole types share m_dNum with the fractional ones, so code that stores into them has to cut the
// fraction itself.
bool IsWholeType(DV_TYPE type)
{
    return type == DV_SHORT || type == DV_LONG;
}

// These formats get a percent sign in GetFormatedText; the number is not scaled, so 12.5 shows as
// 12.5%.
bool IsPercentFormat(FMT_TYPE format)
{
    return format == FMT_PERCENT || format == FMT_PERCENT2;
}

// Metres (square, cubic) per display unit of a format, or 0 when the format is no measure.
double UnitInMeters(FMT_TYPE format)
{
    // Read at each call, so a switch of the metric option changes the display while the held
    // metres stay as they are.
    const bool metric = CAppOptions::Metric() != FALSE;
    const double inch = 0.0254;
    const double foot = 0.3048;
    switch (format) {
    case FMT_MM:
        return metric ? 0.001 : inch;
    case FMT_M:
        return metric ? 1.0 : foot;
    case FMT_MM2:
        // Areas and volumes take the length factor to the second and third power: a square inch is
        // 0.0254 * 0.0254 = 0.00064516 square metres.
        return metric ? 1e-6 : inch * inch;
    case FMT_M2:
        return metric ? 1.0 : foot * foot;
    case FMT_MM3:
        return metric ? 1e-9 : inch * inch * inch;
    case FMT_M3:
        return metric ? 1.0 : foot * foot * foot;
    default:
        // The convert functions test for this 0 before they divide or multiply, and NumberText
        // takes it as having no unit.
        return 0.0;
    }
}

std::string Trimmed(const char* text)
{
    // A null pointer reads as empty text. isspace gets an unsigned char because a negative char,
    // as in UTF-8 text, is outside its range.
    std::string s = text ? text : "";
    size_t begin = 0;
    while (begin < s.size() && std::isspace(static_cast<unsigned char>(s[begin])))
        ++begin;
    size_t end = s.size();
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1])))
        --end;
    return s.substr(begin, end - begin);
}

// Parses the whole text as a number; false when anything is left over.
bool StrictNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    // value is overwritten even when the text is refused further down, so it counts only after a
    // true result.
    value = std::strtod(begin, &end);
    if (end == begin)
        return false;
    while (*end && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    // strtod accepts inf and nan and gives infinity on overflow, so a text such as 1e999 is
    // refused here.
    return *end == '\0' && std::isfinite(value);
}

// A time of midnight is left out: a plain date takes ten characters, and one with a time nineteen.
// A DV_TIME value gives its time alone.
std::string DateKeyText(const COleDateTime& date, DV_TYPE type)
{
    char buffer[40];
    if (type == DV_TIME) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", date.GetHour(), date.GetMinute(),
                      date.GetSecond());
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(),
                  date.GetDay());
    std::string text = buffer;
    if (date.GetHour() || date.GetMinute() || date.GetSecond()) {
        std::snprintf(buffer, sizeof buffer, " %02d:%02d:%02d", date.GetHour(), date.GetMinute(),
                      date.GetSecond());
        text += buffer;
    }
    return text;
}

// The number of a value in another numeric type (the double form does the reading).
template <typename T>
BOOL NumberAs(const CDV& dv, T* pValue)
{
    // A null pValue turns the call into a test for a number. The cast to int or long drops the
    // fraction, so 2.9 reads as 2.
    double value = 0;
    if (!dv.GetNum(&value))
        return FALSE;
    if (pValue)
        *pValue = static_cast<T>(value);
    return TRUE;
}

}  // namespace

CDV::CDV() : CDV(DV_NONE, FMT_GENERAL) {}

// A new value is null but already has its type, which decides how the setters read what they get.
CDV::CDV(DV_TYPE type, FMT_TYPE format)
    : m_type(type), m_format(format), m_bNull(TRUE), m_bBad(FALSE), m_dNum(0.0)
{
    // Set explicitly, so that the date member agrees with m_bNull from the start.
    m_date.SetStatus(COleDateTime::null);
}

CDV::CDV(const CDV& other)
    : CObject(), m_type(other.m_type), m_format(other.m_format), m_bNull(other.m_bNull), m_bBad(other.m_bBad),
      m_dNum(other.m_dNum), m_strText(other.m_strText), m_date(other.m_date)
{
}

CDV& CDV::operator=(const CDV& other)
{
    // Type and format are taken over too, so a caller that needs its own format sets it again
    // after assigning.
    m_type = other.m_type;
    m_format = other.m_format;
    m_bNull = other.m_bNull;
    m_bBad = other.m_bBad;
    m_dNum = other.m_dNum;
    m_strText = other.m_strText;
    m_date = other.m_date;
    return *this;
}

BOOL CDV::IsNumericType(int type)
{
    return type == DV_SHORT || type == DV_LONG || type == DV_FLOAT || type == DV_DOUBLE || type == DV_DECIMAL;
}

BOOL CDV::IsNumeric() const
{
    return IsNumericType(m_type);
}

void CDV::SetType(DV_TYPE type)
{
    if (type == m_type)
        return;
    // A value keeps its meaning where the new type can hold it.
    const bool sameKind = (IsNumericType(type) && IsNumeric()) ||
                          ((type == DV_DATE || type == DV_TIME) && IsDate());
    // The key text is read before m_type changes, because GetString formats by the current type.
    CString key = GetString();
    const BOOL wasNull = m_bNull;
    m_type = type;
    // A null or bad value has nothing to convert and just takes the new type.
    if (wasNull || m_bBad) {
        return;
    }
    // Within one kind the member already holds the value: 12.7 as a double becomes 12 as a long,
    // and a date turned into a time keeps its day in m_date.
    if (sameKind) {
        if (IsWholeType(type))
            m_dNum = std::trunc(m_dNum);
        return;
    }
    // Other changes go through the key text: the text 12.5 becomes 12 as DV_LONG, while a text
    // that does not parse leaves the value null.
    SetNull();
    SetString(key);
}

void CDV::SetNull()
{
    // The contents are cleared along with the flags, so nothing old is left behind; type and
    // format stay.
    m_bNull = TRUE;
    m_bBad = FALSE;
    m_dNum = 0.0;
    m_strText.Empty();
    m_date = COleDateTime();
    m_date.SetStatus(COleDateTime::null);
}

void CDV::SetBadValue()
{
    // SetNull goes first because it clears m_bBad. Afterwards both flags are set, so code that
    // tests IsNull alone sees a bad value as null.
    SetNull();
    m_bBad = TRUE;
}

void CDV::SetNum(int value)
{
    SetNum(static_cast<double>(value));
}

void CDV::SetNum(long value)
{
    SetNum(static_cast<double>(value));
}

void CDV::SetNum(float value)
{
    SetNum(static_cast<double>(value));
}

void CDV::SetNum(double value)
{
    // NaN and infinity make the value bad whatever its type, so m_dNum stays finite for comparing
    // and formatting.
    if (!std::isfinite(value)) {
        SetBadValue();
        return;
    }
    if (m_type == DV_NONE)
        m_type = DV_DOUBLE;
    if (m_type == DV_TEXT) {
        m_bNull = m_bBad = FALSE;
        char buffer[40];
        // Fifteen digits leave out the binary remainder, so 0.1 becomes the text 0.1.
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        m_strText = buffer;
        return;
    }
    // A date or time takes no number and stays as it was, without a sign to the caller.
    if (!IsNumeric())
        return;
    m_bNull = m_bBad = FALSE;
    // The cut goes towards zero: 2.9 is held as 2 and -2.9 as -2.
    m_dNum = IsWholeType(m_type) ? std::trunc(value) : value;
}

BOOL CDV::GetNum(double* pValue) const
{
    if (!IsNumeric() || m_bNull || m_bBad)
        return FALSE;
    if (pValue)
        *pValue = m_dNum;
    return TRUE;
}

BOOL CDV::GetNum(float* pValue) const
{
    return NumberAs(*this, pValue);
}

BOOL CDV::GetNum(long* pValue) const
{
    return NumberAs(*this, pValue);
}

BOOL CDV::GetNum(int* pValue) const
{
    return NumberAs(*this, pValue);
}

// Serves both text forms. bDisplay allows decorations and converts from the display unit; without
// it only a plain number passes and is held as it is. A failed parse returns before SetNum, so the
// old value stays.
BOOL CDV::ParseNumber(const char* text, FMT_TYPE format, BOOL bDisplay)
{
    std::string s = Trimmed(text);
    if (bDisplay) {
        // Display decorations: a currency sign in front, a percent sign behind, thousands
        // separators.
        for (const char* sign : {"$", "\xC2\xA3", "\xE2\x82\xAC"}) {
            if (s.rfind(sign, 0) == 0)
                s = Trimmed(s.c_str() + std::strlen(sign));
        }
        if (!s.empty() && s.back() == '%')
            s = Trimmed(s.substr(0, s.size() - 1).c_str());
        // A comma counts as a thousands separator when there is also a point, when there are
        // several commas, or when exactly three characters follow it. So 1,234 gives 1234, while
        // 12,5 keeps its comma and fails in StrictNumber instead of turning into 125.
        if (s.find('.') != std::string::npos || s.find(',') != s.rfind(',') ||
            (s.find(',') != std::string::npos && s.size() - s.find(',') == 4)) {
            std::string plain;
            for (char c : s)
                if (c != ',')
                    plain += c;
            s = plain;
        }
    }
    double value = 0;
    if (!StrictNumber(s, value))
        return FALSE;
    // With the metric option on, 250 in FMT_MM is held as 0.25.
    if (bDisplay)
        value = ConvertToMeters(value, format);
    SetNum(value);
    return TRUE;
}

BOOL CDV::SetText(LPCTSTR lpszText)
{
    return SetText(lpszText, m_format);
}

BOOL CDV::SetText(LPCTSTR lpszText, FMT_TYPE format)
{
    std::string text = Trimmed(lpszText);
    // Text is kept as given, spaces included, and an empty text stays an empty text rather than
    // null. The trimmed copy serves the other types.
    if (m_type == DV_TEXT || m_type == DV_NONE) {
        if (m_type == DV_NONE)
            m_type = DV_TEXT;
        m_bNull = m_bBad = FALSE;
        m_strText = lpszText ? lpszText : "";
        return TRUE;
    }
    if (text.empty()) {
        SetNull();
        return TRUE;
    }
    if (IsNumeric())
        return ParseNumber(text.c_str(), format, TRUE);
    if (IsDate()) {
        // Parsing goes into a local date, so a failure leaves m_date and the flags untouched.
        COleDateTime date;
        if (!date.ParseDateTime(text.c_str(), m_type == DV_TIME ? VAR_TIMEVALUEONLY : 0))
            return FALSE;
        m_bNull = m_bBad = FALSE;
        m_date = date;
        return TRUE;
    }
    return FALSE;
}

// With fixed set, exactly nDecimals decimals are kept; otherwise trailing zeros go. The unit
// conversion comes before the rounding, so the decimals count in the unit shown.
std::string CDV::NumberText(FMT_TYPE format, int nDecimals, bool fixed) const
{
    double value = m_dNum;
    const bool measure = UnitInMeters(format) != 0.0;
    if (measure)
        value = ConvertFromMeters(value, format);
    char buffer[64];
    // A whole number shown in a unit need not stay whole, as 1 metre is 3.281 feet, so measures
    // take the decimal path.
    if (IsWholeType(m_type) && !measure && !fixed) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    if (nDecimals < 0)
        nDecimals = 0;
    if (nDecimals > 15)
        nDecimals = 15;
    std::snprintf(buffer, sizeof buffer, "%.*f", nDecimals, value);
    std::string text = buffer;
    // The test for a point protects whole numbers: without it, 100 at no decimals would lose its
    // zeros and read 1.
    if (!fixed && text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // A small negative such as -0.0004 rounds to -0.000 and is cut to -0, which is shown as 0.
    if (text == "-0")
        text = "0";
    return text;
}

CString CDV::GetText() const
{
    CString text;
    GetText(text, m_format, 3);
    return text;
}

BOOL CDV::GetText(CString& text, FMT_TYPE format, int nDecimals) const
{
    text.Empty();
    // The FALSE result lets a caller tell null from an empty text, as both leave text empty.
    if (m_bNull || m_bBad)
        return FALSE;
    if (IsNumeric()) {
        text = NumberText(format, nDecimals, false).c_str();
        return TRUE;
    }
    if (IsDate()) {
        text = m_date.Format(m_type == DV_TIME ? VAR_TIMEVALUEONLY : 0);
        return TRUE;
    }
    text = m_strText;
    return TRUE;
}

BOOL CDV::GetFormatedText(CString& text, FMT_TYPE format, int nDecimals) const
{
    // Fixed decimals apply to numbers; dates and texts take the plain display text.
    if (!IsNumeric())
        return GetText(text, format, nDecimals);
    text.Empty();
    if (m_bNull || m_bBad)
        return FALSE;
    // With two decimals 12.5 gives 12.50, and the percent formats make it 12.50%.
    std::string number = NumberText(format, nDecimals, true);
    if (IsPercentFormat(format))
        number += "%";
    text = number.c_str();
    return TRUE;
}

CString CDV::GetFormatedText(FMT_TYPE format, int nDecimals) const
{
    CString text;
    GetFormatedText(text, format, nDecimals);
    return text;
}

BOOL CDV::SetString(LPCTSTR lpszText)
{
    if (m_type == DV_TEXT || m_type == DV_NONE) {
        if (m_type == DV_NONE)
            m_type = DV_TEXT;
        m_bNull = m_bBad = FALSE;
        m_strText = lpszText ? lpszText : "";
        return TRUE;
    }
    std::string text = Trimmed(lpszText);
    if (text.empty()) {
        SetNull();
        return TRUE;
    }
    // FALSE refuses currency signs and separators and skips the unit conversion, so key text reads
    // the same whatever the metric option is.
    if (IsNumeric())
        return ParseNumber(text.c_str(), m_format, FALSE);
    if (IsDate()) {
        TIMESTAMP_STRUCT ts{};
        if (!dbtext::ParseTimestamp(text, ts))
            return FALSE;
        COleDateTime date;
        // A year of 0 is taken as a time without a date.
        if (ts.year == 0)
            date.SetTime(ts.hour, ts.minute, ts.second);
        else
            date.SetDateTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
        // A date that does not come out valid is refused before the value is touched.
        if (date.GetStatus() != COleDateTime::valid)
            return FALSE;
        m_bNull = m_bBad = FALSE;
        m_date = date;
        return TRUE;
    }
    return FALSE;
}

BOOL CDV::GetString(CString& text) const
{
    text.Empty();
    if (m_bNull || m_bBad)
        return FALSE;
    if (IsNumeric()) {
        char buffer[40];
        // Seven digits for single precision leave out the binary remainder: 0.1 read from a float
        // gives 0.1, where fifteen digits would give 0.100000001490116.
        if (IsWholeType(m_type))
            std::snprintf(buffer, sizeof buffer, "%.0f", m_dNum);
        else
            std::snprintf(buffer, sizeof buffer, m_type == DV_FLOAT ? "%.7g" : "%.15g", m_dNum);
        text = buffer;
        return TRUE;
    }
    if (IsDate()) {
        text = DateKeyText(m_date, m_type).c_str();
        return TRUE;
    }
    text = m_strText;
    return TRUE;
}

CString CDV::GetString() const
{
    CString text;
    GetString(text);
    return text;
}

void CDV::SetDate(const COleDateTime& date)
{
    // A value of another type turns into a date, even if the date given is then invalid and leaves
    // it null. A DV_TIME value stays a time.
    if (!IsDate())
        m_type = DV_DATE;
    if (date.GetStatus() != COleDateTime::valid) {
        SetNull();
        return;
    }
    m_bNull = m_bBad = FALSE;
    m_date = date;
}

void CDV::SetDate(const CTime& time)
{
    SetDate(COleDateTime(time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(),
                         time.GetMinute(), time.GetSecond()));
}

BOOL CDV::GetDate(COleDateTime& date) const
{
    if (!IsDate() || m_bNull || m_bBad)
        return FALSE;
    date = m_date;
    return TRUE;
}

BOOL CDV::GetDate(CTime& time) const
{
    COleDateTime date;
    if (!GetDate(date))
        return FALSE;
    time = CTime(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(),
                 date.GetSecond());
    return TRUE;
}

COleDateTime CDV::GetDateTime() const
{
    COleDateTime date;
    if (!GetDate(date))
        date.SetStatus(COleDateTime::null);
    return date;
}

BOOL CDV::GetBool() const
{
    if (m_bNull || m_bBad)
        return FALSE;
    if (IsNumeric())
        return m_dNum != 0.0;
    if (IsDate())
        return TRUE;
    // Case and outer spaces do not matter. Other texts count as false, so the text 2 is false
    // while the number 2 is true.
    std::string text = dbtext::Lower(Trimmed(m_strText));
    return text == "1" || text == "y" || text == "yes" || text == "t" || text == "true";
}

int CDV::Compare(const CDV& other) const
{
    const bool thisNull = m_bNull || m_bBad;
    const bool otherNull = other.m_bNull || other.m_bBad;
    // Null and bad count as the same here: two of them are equal, and one alone sorts first.
    if (thisNull || otherNull)
        return thisNull == otherNull ? 0 : (thisNull ? -1 : 1);
    if (IsNumeric() && other.IsNumeric())
        return m_dNum < other.m_dNum ? -1 : (m_dNum > other.m_dNum ? 1 : 0);
    if (IsDate() && other.IsDate())
        return m_date.m_dt < other.m_date.m_dt ? -1 : (m_date.m_dt > other.m_date.m_dt ? 1 : 0);
    // Texts and mixed types compare by key text, so the number 10 sorts before the text 9.
    int result = std::strcmp(GetString(), other.GetString());
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

double CDV::ConvertFromMeters(double meters, FMT_TYPE format)
{
    // With the metric option on, 0.25 metres in FMT_MM give 0.25 / 0.001 = 250.
    double unit = UnitInMeters(format);
    return unit == 0.0 ? meters : meters / unit;
}

void CDV::ConvertFromMeters(double meters, FMT_TYPE format, double& out)
{
    out = ConvertFromMeters(meters, format);
}

void CDV::ConvertFromMeters(float meters, FMT_TYPE format, float& out)
{
    // The work is done in double and rounded to float once, at the end.
    out = static_cast<float>(ConvertFromMeters(static_cast<double>(meters), format));
}

// The caller gives the unit system here, while the conversions read the metric option, so the two
// must agree for a label to fit its number.
CString CDV::GetUnitText(FMT_TYPE format, BOOL bMetric)
{
    switch (format) {
    case FMT_MM:
    case FMT_MM2:
    case FMT_MM3:
        return bMetric ? CString("(mm.)") : CString("(in.)");
    case FMT_M:
    case FMT_M2:
    case FMT_M3:
        return bMetric ? CString("(m.)") : CString("(ft.)");
    default:
        return CString();
    }
}

double CDV::ConvertToMeters(double value, FMT_TYPE format)
{
    // The inverse of ConvertFromMeters: with the metric option off, 10 in FMT_M is held as 3.048.
    double unit = UnitInMeters(format);
    return unit == 0.0 ? value : value * unit;
}

void CDV::ConvertToMeters(double value, FMT_TYPE format, double& out)
{
    out = ConvertToMeters(value, format);
}

void CDV::ConvertToMeters(float value, FMT_TYPE format, float& out)
{
    out = static_cast<float>(ConvertToMeters(static_cast<double>(value), format));
}

namespace {

// A value as a recordset column or parameter of an SQL type; a bad value stores as NULL.
template <SQLSMALLINT SqlType>
struct ValueMember {
    using Type = CDV;
    static constexpr SQLSMALLINT kSqlType = SqlType;
    static bool IsNull(const CDV& value) { return value.IsNull() || value.IsBadValue(); }
    static void SetNull(CDV& value) { value.SetNull(); }
    static void Load(CDV& value, const std::string& text, int)
    {
        // A column text that does not convert marks the value bad, and a bad value goes back as
        // NULL.
        if (!value.SetString(text.c_str()))
            value.SetBadValue();
    }
    static std::string Text(const CDV& value)
    {
        // A date is built from all six parts, where its key text would drop a midnight time.
        if (value.GetType() != DV_DATE)
            return std::string(static_cast<LPCTSTR>(value.GetString()));
        COleDateTime date = value.GetDateTime();
        return dbtext::TimestampText(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(),
                                     date.GetMinute(), date.GetSecond());
    }
};

}  // namespace

void CDV::RFX_Bind(CFieldExchange* pFX, LPCTSTR lpszColumn)
{
    // Text and untyped values keep this codec through the default case. The type has to be set
    // before binding, because it picks the SQL type.
    const CFieldCodec* codec = &CFieldCodecOf<ValueMember<SQL_VARCHAR>>::codec;
    switch (m_type) {
    case DV_SHORT:
    case DV_LONG:
        codec = &CFieldCodecOf<ValueMember<SQL_INTEGER>>::codec;
        break;
    case DV_FLOAT:
        codec = &CFieldCodecOf<ValueMember<SQL_REAL>>::codec;
        break;
    case DV_DOUBLE:
    case DV_DECIMAL:
        codec = &CFieldCodecOf<ValueMember<SQL_DOUBLE>>::codec;
        break;
    case DV_DATE:
        codec = &CFieldCodecOf<ValueMember<SQL_TYPE_TIMESTAMP>>::codec;
        break;
    case DV_TIME:
        codec = &CFieldCodecOf<ValueMember<SQL_TYPE_TIME>>::codec;
        break;
    default:
        break;
    }
    pFX->Exchange(lpszColumn, this, *codec, 0);
}
