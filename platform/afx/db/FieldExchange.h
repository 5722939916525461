// Record field exchange: a recordset's DoFieldExchange names its columns and parameters with
// the RFX_ functions, and the recordset runs it to build its statement, load the current
// row into the members, collect the members for an update and bind the parameters.
#pragma once

#include "core/String.h"
#include "db/OdbcApi.h"

#include <optional>
#include <string>
#include <vector>

class CRecordset;
class CTime;
class COleDateTime;

// Values that stand for NULL in members without a null state of their own.
#define AFX_RFX_INT_PSEUDO_NULL (0x7EE4)
#define AFX_RFX_LONG_PSEUDO_NULL (0x4a4d4120L)
#define AFX_RFX_BYTE_PSEUDO_NULL 255
#define AFX_RFX_SINGLE_PSEUDO_NULL (-9.123e19f)
#define AFX_RFX_DOUBLE_PSEUDO_NULL (-9.123e19)
#define AFX_RFX_BOOL_PSEUDO_NULL 2

// How one member converts to and from the text that travels to and from the driver.
struct CFieldCodec {
    // Assigns the column's value (nullopt: NULL) to the member; nMaxLength limits text.
    void (*load)(void* pv, const std::optional<std::string>& text, int nMaxLength);
    // The member's value as text; nullopt when it holds its pseudo-null value.
    std::optional<std::string> (*store)(const void* pv);
    // Sets the member to its pseudo-null value.
    void (*setNull)(void* pv);
    SQLSMALLINT nSqlType;  // the SQL type a parameter of this member is bound as
};

// The codec of a kind of member. Member names its Type and kSqlType and gives IsNull and
// SetNull (the member's null or pseudo-null value), Load (the member from a column's text)
// and Text (the member as text): NULL columns load as the member's null, null members store
// as NULL.
template <class Member>
struct CFieldCodecOf {
    static void Load(void* pv, const std::optional<std::string>& text, int nMaxLength)
    {
        auto& value = *static_cast<typename Member::Type*>(pv);
        if (text)
            Member::Load(value, *text, nMaxLength);
        else
            Member::SetNull(value);
    }
    static std::optional<std::string> Store(const void* pv)
    {
        const auto& value = *static_cast<const typename Member::Type*>(pv);
        if (Member::IsNull(value))
            return std::nullopt;
        return Member::Text(value);
    }
    static void SetNull(void* pv) { Member::SetNull(*static_cast<typename Member::Type*>(pv)); }
    static constexpr CFieldCodec codec = {Load, Store, SetNull, Member::kSqlType};
};

class CFieldExchange {
public:
    enum RFX_Operation {
        Name,           // collect the output column names and count the parameters
        LoadField,      // current row -> members
        StoreField,     // members -> values (for Update and the dirty check)
        MarkForAddNew,  // members -> pseudo-null
        BindParam,      // parameter members -> values to bind
        FindField       // the index of the member at m_pvTarget
    };
    enum FieldType {
        noFieldType = -1,
        outputColumn = 0,
        param = SQL_PARAM_INPUT,
        inputParam = param,
        outputParam = SQL_PARAM_OUTPUT,
        inoutParam = SQL_PARAM_INPUT_OUTPUT
    };

    // One column or parameter as DoFieldExchange names it.
    struct Field {
        std::string strName;
        const void* pv = nullptr;
        SQLSMALLINT nSqlType = SQL_VARCHAR;
        std::optional<std::string> value;
    };

    CFieldExchange(UINT nOperation, CRecordset* prs);

    // Columns and parameters named after this call are of the given type.
    void SetFieldType(UINT nFieldType) { m_nFieldType = nFieldType; }

    // Called by every RFX_ function.
    void Exchange(LPCTSTR szName, void* pv, const CFieldCodec& codec, int nMaxLength = 0);

    UINT m_nOperation;
    UINT m_nFieldType;
    CRecordset* m_prs;

    std::vector<Field> m_fields;  // output columns, in order (Name, StoreField)
    std::vector<Field> m_params;  // parameters, in order (Name, BindParam)
    // LoadField: the current row's columns, by position.
    const std::vector<std::optional<std::string>>* m_pRow = nullptr;
    std::vector<bool>* m_pNullFlags = nullptr;  // LoadField and MarkForAddNew: set per column
    const void* m_pvTarget = nullptr;           // FindField: the member searched
    int m_nFound = -1;                          // FindField: its column index, or -1
    UINT m_nColumn = 0;                         // output columns seen so far
    UINT m_nParam = 0;                          // parameters seen so far
};

void RFX_Text(CFieldExchange* pFX, LPCTSTR szName, CString& value, int nMaxLength = 255,
              int nColumnType = SQL_VARCHAR, short nScale = 0);
void RFX_Long(CFieldExchange* pFX, LPCTSTR szName, long& value);
void RFX_Int(CFieldExchange* pFX, LPCTSTR szName, int& value);
void RFX_Byte(CFieldExchange* pFX, LPCTSTR szName, BYTE& value);
void RFX_Bool(CFieldExchange* pFX, LPCTSTR szName, BOOL& value);
void RFX_Single(CFieldExchange* pFX, LPCTSTR szName, float& value);
void RFX_Double(CFieldExchange* pFX, LPCTSTR szName, double& value);
// Dates and times as the database holds them (local wall-clock time). NULL is all zeros
// for TIMESTAMP_STRUCT, CTime(0) for CTime and the null status for COleDateTime.
void RFX_Date(CFieldExchange* pFX, LPCTSTR szName, TIMESTAMP_STRUCT& value);
void RFX_Date(CFieldExchange* pFX, LPCTSTR szName, CTime& value);
void RFX_Date(CFieldExchange* pFX, LPCTSTR szName, COleDateTime& value);
