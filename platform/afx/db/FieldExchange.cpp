/*
 * Moves values between the members of a recordset and column text, one operation per
 * CFieldExchange object. Each RFX_ function hands Exchange the member's address with the codec for
 * its type, and Exchange decides from m_nOperation and m_nFieldType whether to list, load, store,
 * clear or find the member. Position comes only from the order of the calls: the counters run up
 * and nothing here resets them, so an object serves a single run, and columns must be named in the
 * order of the row. The member structs supply the null test, parsing and writing that
 * CFieldCodecOf wraps into a codec.
 */
#include "db/FieldExchange.h"

#include "core/OleDateTime.h"
#include "core/Time.h"
#include "db/DbText.h"

#include <cstdio>

// Starts on output columns, so members named before the first SetFieldType call are taken as
// columns.
CFieldExchange::CFieldExchange(UINT nOperation, CRecordset* prs)
    : m_nOperation(nOperation), m_nFieldType(outputColumn), m_prs(prs)
{
}

void CFieldExchange::Exchange(LPCTSTR szName, void* pv, const CFieldCodec& codec, int nMaxLength)
{
    // Parameters are counted apart from columns, so one named between two columns leaves these at
    // positions 0 and 1. Loading, storing, clearing and finding pass over parameter members.
    if (m_nFieldType != outputColumn) {
        ++m_nParam;
        if (m_nOperation == Name || m_nOperation == BindParam) {
            Field field;
            field.strName = szName ? szName : "";
            field.pv = pv;
            field.nSqlType = codec.nSqlType;
            // Under Name the value is left at nullopt, which then means that the member was not
            // read, not that it is NULL. The same holds for columns below.
            if (m_nOperation == BindParam)
                field.value = codec.store(pv);
            m_params.push_back(std::move(field));
        }
        return;
    }
    // Advanced before the switch, so that the position moves on for each column whatever the
    // operation does with it.
    const UINT column = m_nColumn++;
    switch (m_nOperation) {
    case Name:
    case StoreField: {
        Field field;
        field.strName = szName ? szName : "";
        field.pv = pv;
        field.nSqlType = codec.nSqlType;
        if (m_nOperation == StoreField)
            field.value = codec.store(pv);
        m_fields.push_back(std::move(field));
        break;
    }
    case LoadField: {
        // Stands in for a column when there is no row or the row is too short, so the member loads
        // as NULL. Being a const lvalue like the row's element, it also lets value refer to the
        // row's text without a copy.
        static const std::optional<std::string> none;
        const std::optional<std::string>& value = m_pRow && column < m_pRow->size() ? (*m_pRow)[column] : none;
        codec.load(pv, value, nMaxLength);
        // The flag comes from the column and not from the member, because a member can look null
        // without being so: a BYTE column holding 255 loads the pseudo-null value, yet its flag is
        // false. The vector is not grown here; columns beyond its size get no flag.
        if (m_pNullFlags && column < m_pNullFlags->size())
            (*m_pNullFlags)[column] = !value.has_value();
        break;
    }
    case MarkForAddNew:
        codec.setNull(pv);
        if (m_pNullFlags && column < m_pNullFlags->size())
            (*m_pNullFlags)[column] = true;
        break;
    case FindField:
        // Members are told apart by address. If one member is named for two columns, the first
        // index is kept.
        if (pv == m_pvTarget && m_nFound < 0)
            m_nFound = static_cast<int>(column);
        break;
    default:
        break;
    }
}

namespace {

std::string DoubleText(double value)
{
    char buffer[40];
    // Seventeen significant digits bring an IEEE double back unchanged when it is parsed again, at
    // the price of text such as "0.10000000000000001" for 0.1.
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::string FloatText(float value)
{
    char buffer[32];
    // Nine significant digits do the same for a float.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

// A date and time as column text.
template <typename T>
std::string DateTimeText(const T& t)
{
    // Uses only getters that CTime and COleDateTime have in common. The result has no fraction of
    // a second.
    return dbtext::TimestampText(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
}

// The kinds of members the RFX_ functions exchange (see CFieldCodecOf).
struct TextMember {
    using Type = CString;
    static constexpr SQLSMALLINT kSqlType = SQL_VARCHAR;
    static void SetNull(CString& value) { value.Empty(); }
    // Text has no pseudo-null value: NULL loads as an empty string, but an empty string stores as
    // "" and not as NULL. After a load only the null flags tell the two apart.
    static bool IsNull(const CString&) { return false; }
    static void Load(CString& value, const std::string& text, int nMaxLength)
    {
        value = dbtext::TruncateCharacters(text, nMaxLength).c_str();
    }
    static std::string Text(const CString& value) { return std::string(static_cast<LPCTSTR>(value)); }
};

template <typename T>
T ParseWhole(const std::string& text)
{
    return static_cast<T>(dbtext::ParseInteger(text));
}

template <typename T>
std::string WholeText(T value)
{
    // For a BYTE the argument is promoted to int, so 65 is written as "65" and not as the
    // character 'A'.
    return std::to_string(value);
}

BOOL ParseFlag(const std::string& text)
{
    // Reduces the result to TRUE or FALSE, so loaded text cannot produce the pseudo-null value 2.
    return dbtext::ParseBool(text) ? TRUE : FALSE;
}

std::string FlagText(BOOL value)
{
    // A pseudo-null 2 would be written as "1" here, but Store tests IsNull first and returns
    // nullopt for it.
    return value ? "1" : "0";
}

float ParseSingle(const std::string& text)
{
    return static_cast<float>(dbtext::ParseDouble(text));
}

double ParseReal(const std::string& text)
{
    return dbtext::ParseDouble(text);
}

// The pseudo-null value of a member type (a function: not every compiler takes floating-point
// template arguments).
template <typename T, long long Value>
T WholeNull()
{
    return static_cast<T>(Value);
}
float SingleNull() { return AFX_RFX_SINGLE_PSEUDO_NULL; }
double DoubleNull() { return AFX_RFX_DOUBLE_PSEUDO_NULL; }

// A number whose null is a pseudo-null value.
template <typename T, SQLSMALLINT SqlType, T (*PseudoNull)(), T (*Parse)(const std::string&),
          std::string (*Write)(T)>
struct NumberMember {
    using Type = T;
    static constexpr SQLSMALLINT kSqlType = SqlType;
    // Exact comparison works for the floating-point types too, since SetNull assigns the very same
    // constant. A real value equal to it also stores as NULL, for example 255 in a BYTE member.
    static bool IsNull(T value) { return value == PseudoNull(); }
    static void SetNull(T& value) { value = PseudoNull(); }
    static void Load(T& value, const std::string& text, int) { value = Parse(text); }
    static std::string Text(T value) { return Write(value); }
};

using LongMember = NumberMember<long, SQL_INTEGER, WholeNull<long, AFX_RFX_LONG_PSEUDO_NULL>, ParseWhole<long>,
                                WholeText<long>>;
using IntMember =
    NumberMember<int, SQL_INTEGER, WholeNull<int, AFX_RFX_INT_PSEUDO_NULL>, ParseWhole<int>, WholeText<int>>;
using ByteMember = NumberMember<BYTE, SQL_SMALLINT, WholeNull<BYTE, AFX_RFX_BYTE_PSEUDO_NULL>, ParseWhole<BYTE>,
                                WholeText<BYTE>>;
using BoolMember = NumberMember<BOOL, SQL_BIT, WholeNull<BOOL, AFX_RFX_BOOL_PSEUDO_NULL>, ParseFlag, FlagText>;
using SingleMember = NumberMember<float, SQL_REAL, SingleNull, ParseSingle, FloatText>;
using DoubleMember = NumberMember<double, SQL_DOUBLE, DoubleNull, ParseReal, DoubleText>;

// The one date member that keeps the fraction of a second. The result of the parse is not needed
// in Load: text without a date or time leaves the structure all zeros, which is its null value.
struct TimestampMember {
    using Type = TIMESTAMP_STRUCT;
    static constexpr SQLSMALLINT kSqlType = SQL_TYPE_TIMESTAMP;
    static void SetNull(TIMESTAMP_STRUCT& value) { value = TIMESTAMP_STRUCT{}; }
    static bool IsNull(const TIMESTAMP_STRUCT& value) { return dbtext::IsNullTimestamp(value); }
    static void Load(TIMESTAMP_STRUCT& value, const std::string& text, int)
    {
        value = TIMESTAMP_STRUCT{};
        dbtext::ParseTimestamp(text, value);
    }
    static std::string Text(const TIMESTAMP_STRUCT& value) { return dbtext::TimestampText(value); }
};

// Dates and times of the framework: null when they hold no time (CTime(0), a null status).
struct TimeMember {
    using Type = CTime;
    static constexpr SQLSMALLINT kSqlType = SQL_TYPE_TIMESTAMP;
    static void SetNull(CTime& value) { value = CTime(0); }
    // Time 0 is the null value, so a member holding exactly the start of the epoch stores as NULL.
    static bool IsNull(const CTime& value) { return value.GetTime() == 0; }
    static void Load(CTime& value, const std::string& text, int)
    {
        TIMESTAMP_STRUCT ts{};
        // A time of day alone parses with year 0 and therefore ends up null here, as does
        // unreadable text: a CTime is a point in time and needs a date.
        if (!dbtext::ParseTimestamp(text, ts) || ts.year < 1900)
            return SetNull(value);
        value = CTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
    }
    static std::string Text(const CTime& t) { return DateTimeText(t); }
};

struct OleDateMember {
    using Type = COleDateTime;
    static constexpr SQLSMALLINT kSqlType = SQL_TYPE_TIMESTAMP;
    static void SetNull(COleDateTime& value)
    {
        value = COleDateTime();
        // The status is set explicitly because IsNull looks at nothing else.
        value.SetStatus(COleDateTime::null);
    }
    // Any status but valid counts as null, so a member holding an invalid date is stored as NULL
    // and its getters are not read for text.
    static bool IsNull(const COleDateTime& value) { return value.GetStatus() != COleDateTime::valid; }
    static void Load(COleDateTime& value, const std::string& text, int)
    {
        TIMESTAMP_STRUCT ts{};
        if (!dbtext::ParseTimestamp(text, ts))
            return SetNull(value);
        if (ts.year == 0)  // a time of day alone
            value.SetTime(ts.hour, ts.minute, ts.second);
        else
            value.SetDateTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
    }
    static std::string Text(const COleDateTime& t) { return DateTimeText(t); }
};

}  // namespace

// The last two arguments are ignored: a text parameter is bound as SQL_VARCHAR whatever column
// type is passed. nMaxLength counts characters, not bytes, and 0 or less loads the whole text.
void RFX_Text(CFieldExchange* pFX, LPCTSTR szName, CString& value, int nMaxLength, int, short)
{
    pFX->Exchange(szName, &value, CFieldCodecOf<TextMember>::codec, nMaxLength);
}

// The address travels as void*, and the codec casts it back to its member's Type. Each RFX_
// function must therefore pair its argument with the codec of exactly that type.
void RFX_Long(CFieldExchange* pFX, LPCTSTR szName, long& value)
{
    pFX->Exchange(szName, &value, CFieldCodecOf<LongMember>::codec);
}

void RFX_Int(CFieldExchange* pFX, LPCTSTR szName, int& value)
{
    pFX->Exchange(szName, &value, CFieldCodecOf<IntMember>::codec);
}

void RFX_Byte(CFieldExchange* pFX, LPCTSTR szName, BYTE& value)
{
    pFX->Exchange(szName, &value, CFieldCodecOf<ByteMember>::codec);
}

// Loads any non-zero number as TRUE and writes "1" or "0".
void RFX_Bool(CFieldExchange* pFX, LPCTSTR szName, BOOL& value)
{
    pFX->Exchange(szName, &value, CFieldCodecOf<BoolMember>::codec);
}

void RFX_Single(CFieldExchange* pFX, LPCTSTR szName, float& value)
{
    pFX->Exchange(szName, &value, CFieldCodecOf<SingleMember>::codec);
}

void RFX_Double(CFieldExchange* pFX, LPCTSTR szName, double& value)
{
    pFX->Exchange(szName, &value, CFieldCodecOf<DoubleMember>::codec);
}

// The overload is chosen by the member's type, and the three treat a time of day without a date
// differently: this one keeps it with the date fields at 0.
void RFX_Date(CFieldExchange* pFX, LPCTSTR szName, TIMESTAMP_STRUCT& value)
{
    pFX->Exchange(szName, &value, CFieldCodecOf<TimestampMember>::codec);
}

void RFX_Date(CFieldExchange* pFX, LPCTSTR szName, CTime& value)
{
    pFX->Exchange(szName, &value, CFieldCodecOf<TimeMember>::codec);
}

// Keeps a time of day without a date through SetTime, where the CTime overload makes it null.
void RFX_Date(CFieldExchange* pFX, LPCTSTR szName, COleDateTime& value)
{
    pFX->Exchange(szName, &value, CFieldCodecOf<OleDateMember>::codec);
}
