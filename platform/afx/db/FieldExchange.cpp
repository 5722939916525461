#include "db/FieldExchange.h"

#include "core/OleDateTime.h"
#include "core/Time.h"
#include "db/DbText.h"

#include <cstdio>

CFieldExchange::CFieldExchange(UINT nOperation, CRecordset* prs)
    : m_nOperation(nOperation), m_nFieldType(outputColumn), m_prs(prs)
{
}

void CFieldExchange::Exchange(LPCTSTR szName, void* pv, const CFieldCodec& codec, int nMaxLength)
{
    if (m_nFieldType != outputColumn) {
        ++m_nParam;
        if (m_nOperation == Name || m_nOperation == BindParam) {
            Field field;
            field.strName = szName ? szName : "";
            field.pv = pv;
            field.nSqlType = codec.nSqlType;
            if (m_nOperation == BindParam)
                field.value = codec.store(pv);
            m_params.push_back(std::move(field));
        }
        return;
    }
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
        std::optional<std::string> value;
        if (m_pRow && column < m_pRow->size())
            value = (*m_pRow)[column];
        codec.load(pv, value, nMaxLength);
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
        if (pv == m_pvTarget && m_nFound < 0)
            m_nFound = static_cast<int>(column);
        break;
    default:
        break;
    }
}

namespace {

template <typename T>
std::optional<std::string> StoreInteger(const void* pv, T pseudoNull)
{
    T value = *static_cast<const T*>(pv);
    if (value == pseudoNull)
        return std::nullopt;
    return std::to_string(value);
}

std::string DoubleText(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::string FloatText(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

const CFieldCodec kTextCodec = {
    [](void* pv, const std::optional<std::string>& text, int nMaxLength) {
        std::string value = text ? dbtext::TruncateCharacters(*text, nMaxLength) : std::string();
        *static_cast<CString*>(pv) = value.c_str();
    },
    [](const void* pv) -> std::optional<std::string> {
        return std::string(static_cast<LPCTSTR>(*static_cast<const CString*>(pv)));
    },
    [](void* pv) { static_cast<CString*>(pv)->Empty(); },
    SQL_VARCHAR};

const CFieldCodec kLongCodec = {
    [](void* pv, const std::optional<std::string>& text, int) {
        *static_cast<long*>(pv) = text ? static_cast<long>(dbtext::ParseInteger(*text))
                                       : AFX_RFX_LONG_PSEUDO_NULL;
    },
    [](const void* pv) { return StoreInteger<long>(pv, AFX_RFX_LONG_PSEUDO_NULL); },
    [](void* pv) { *static_cast<long*>(pv) = AFX_RFX_LONG_PSEUDO_NULL; },
    SQL_INTEGER};

const CFieldCodec kIntCodec = {
    [](void* pv, const std::optional<std::string>& text, int) {
        *static_cast<int*>(pv) = text ? static_cast<int>(dbtext::ParseInteger(*text))
                                      : AFX_RFX_INT_PSEUDO_NULL;
    },
    [](const void* pv) { return StoreInteger<int>(pv, AFX_RFX_INT_PSEUDO_NULL); },
    [](void* pv) { *static_cast<int*>(pv) = AFX_RFX_INT_PSEUDO_NULL; },
    SQL_INTEGER};

const CFieldCodec kByteCodec = {
    [](void* pv, const std::optional<std::string>& text, int) {
        *static_cast<BYTE*>(pv) = text ? static_cast<BYTE>(dbtext::ParseInteger(*text))
                                       : static_cast<BYTE>(AFX_RFX_BYTE_PSEUDO_NULL);
    },
    [](const void* pv) -> std::optional<std::string> {
        BYTE value = *static_cast<const BYTE*>(pv);
        if (value == AFX_RFX_BYTE_PSEUDO_NULL)
            return std::nullopt;
        return std::to_string(value);
    },
    [](void* pv) { *static_cast<BYTE*>(pv) = AFX_RFX_BYTE_PSEUDO_NULL; },
    SQL_SMALLINT};

const CFieldCodec kBoolCodec = {
    [](void* pv, const std::optional<std::string>& text, int) {
        *static_cast<BOOL*>(pv) = text ? (dbtext::ParseBool(*text) ? TRUE : FALSE)
                                       : AFX_RFX_BOOL_PSEUDO_NULL;
    },
    [](const void* pv) -> std::optional<std::string> {
        BOOL value = *static_cast<const BOOL*>(pv);
        if (value == AFX_RFX_BOOL_PSEUDO_NULL)
            return std::nullopt;
        return std::string(value ? "1" : "0");
    },
    [](void* pv) { *static_cast<BOOL*>(pv) = AFX_RFX_BOOL_PSEUDO_NULL; },
    SQL_BIT};

const CFieldCodec kSingleCodec = {
    [](void* pv, const std::optional<std::string>& text, int) {
        *static_cast<float*>(pv) = text ? static_cast<float>(dbtext::ParseDouble(*text))
                                        : AFX_RFX_SINGLE_PSEUDO_NULL;
    },
    [](const void* pv) -> std::optional<std::string> {
        float value = *static_cast<const float*>(pv);
        if (value == AFX_RFX_SINGLE_PSEUDO_NULL)
            return std::nullopt;
        return FloatText(value);
    },
    [](void* pv) { *static_cast<float*>(pv) = AFX_RFX_SINGLE_PSEUDO_NULL; },
    SQL_REAL};

const CFieldCodec kDoubleCodec = {
    [](void* pv, const std::optional<std::string>& text, int) {
        *static_cast<double*>(pv) = text ? dbtext::ParseDouble(*text) : AFX_RFX_DOUBLE_PSEUDO_NULL;
    },
    [](const void* pv) -> std::optional<std::string> {
        double value = *static_cast<const double*>(pv);
        if (value == AFX_RFX_DOUBLE_PSEUDO_NULL)
            return std::nullopt;
        return DoubleText(value);
    },
    [](void* pv) { *static_cast<double*>(pv) = AFX_RFX_DOUBLE_PSEUDO_NULL; },
    SQL_DOUBLE};

const CFieldCodec kDateCodec = {
    [](void* pv, const std::optional<std::string>& text, int) {
        TIMESTAMP_STRUCT value{};
        if (text)
            dbtext::ParseTimestamp(*text, value);
        *static_cast<TIMESTAMP_STRUCT*>(pv) = value;
    },
    [](const void* pv) -> std::optional<std::string> {
        const auto& value = *static_cast<const TIMESTAMP_STRUCT*>(pv);
        if (dbtext::IsNullTimestamp(value))
            return std::nullopt;
        return dbtext::TimestampText(value);
    },
    [](void* pv) { *static_cast<TIMESTAMP_STRUCT*>(pv) = TIMESTAMP_STRUCT{}; },
    SQL_TYPE_TIMESTAMP};

std::string FieldsText(int year, int month, int day, int hour, int minute, int second)
{
    TIMESTAMP_STRUCT ts{};
    ts.year = static_cast<SQLSMALLINT>(year);
    ts.month = static_cast<SQLUSMALLINT>(month);
    ts.day = static_cast<SQLUSMALLINT>(day);
    ts.hour = static_cast<SQLUSMALLINT>(hour);
    ts.minute = static_cast<SQLUSMALLINT>(minute);
    ts.second = static_cast<SQLUSMALLINT>(second);
    return dbtext::TimestampText(ts);
}

const CFieldCodec kTimeCodec = {
    [](void* pv, const std::optional<std::string>& text, int) {
        TIMESTAMP_STRUCT ts{};
        if (!text || !dbtext::ParseTimestamp(*text, ts) || ts.year < 1900) {
            *static_cast<CTime*>(pv) = CTime(0);
            return;
        }
        *static_cast<CTime*>(pv) = CTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
    },
    [](const void* pv) -> std::optional<std::string> {
        const CTime& t = *static_cast<const CTime*>(pv);
        if (t.GetTime() == 0)
            return std::nullopt;
        return FieldsText(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(),
                          t.GetSecond());
    },
    [](void* pv) { *static_cast<CTime*>(pv) = CTime(0); },
    SQL_TYPE_TIMESTAMP};

const CFieldCodec kOleDateCodec = {
    [](void* pv, const std::optional<std::string>& text, int) {
        COleDateTime& value = *static_cast<COleDateTime*>(pv);
        TIMESTAMP_STRUCT ts{};
        if (!text || !dbtext::ParseTimestamp(*text, ts)) {
            value = COleDateTime();
            value.SetStatus(COleDateTime::null);
            return;
        }
        if (ts.year == 0)  // a time of day alone
            value.SetTime(ts.hour, ts.minute, ts.second);
        else
            value.SetDateTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
    },
    [](const void* pv) -> std::optional<std::string> {
        const COleDateTime& t = *static_cast<const COleDateTime*>(pv);
        if (t.GetStatus() != COleDateTime::valid)
            return std::nullopt;
        return FieldsText(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(),
                          t.GetSecond());
    },
    [](void* pv) {
        COleDateTime& value = *static_cast<COleDateTime*>(pv);
        value = COleDateTime();
        value.SetStatus(COleDateTime::null);
    },
    SQL_TYPE_TIMESTAMP};

}  // namespace

void RFX_Text(CFieldExchange* pFX, LPCTSTR szName, CString& value, int nMaxLength, int, short)
{
    pFX->Exchange(szName, &value, kTextCodec, nMaxLength);
}

void RFX_Long(CFieldExchange* pFX, LPCTSTR szName, long& value)
{
    pFX->Exchange(szName, &value, kLongCodec);
}

void RFX_Int(CFieldExchange* pFX, LPCTSTR szName, int& value)
{
    pFX->Exchange(szName, &value, kIntCodec);
}

void RFX_Byte(CFieldExchange* pFX, LPCTSTR szName, BYTE& value)
{
    pFX->Exchange(szName, &value, kByteCodec);
}

void RFX_Bool(CFieldExchange* pFX, LPCTSTR szName, BOOL& value)
{
    pFX->Exchange(szName, &value, kBoolCodec);
}

void RFX_Single(CFieldExchange* pFX, LPCTSTR szName, float& value)
{
    pFX->Exchange(szName, &value, kSingleCodec);
}

void RFX_Double(CFieldExchange* pFX, LPCTSTR szName, double& value)
{
    pFX->Exchange(szName, &value, kDoubleCodec);
}

void RFX_Date(CFieldExchange* pFX, LPCTSTR szName, TIMESTAMP_STRUCT& value)
{
    pFX->Exchange(szName, &value, kDateCodec);
}

void RFX_Date(CFieldExchange* pFX, LPCTSTR szName, CTime& value)
{
    pFX->Exchange(szName, &value, kTimeCodec);
}

void RFX_Date(CFieldExchange* pFX, LPCTSTR szName, COleDateTime& value)
{
    pFX->Exchange(szName, &value, kOleDateCodec);
}
