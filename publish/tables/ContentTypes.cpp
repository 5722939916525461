#include "tables/ContentTypes.h"

#include "Preference.h"
#include "SqlLiteral.h"

namespace {
constexpr const char* kContentTypeColumns = "select mod_type_lkup_id, mod_type_name, viewtype_id from tsyapp.mod_type_lkup";
}  // namespace

IMPLEMENT_DYNAMIC(CModTypelkup, CRecordset)

CModTypelkup::CModTypelkup(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    m_nFields = 3;
    m_nDefaultType = snapshot;
}

// Never used to connect: the set is always made on the application's connection.
CString CModTypelkup::GetDefaultConnect()
{
    return "ODBC;DSN=" + CPreference::GetSetting("DISTRIB_REQUEST_DSN", "oxel") + ";";
}

CString CModTypelkup::GetDefaultSQL() { return "[TSYAPP].[MOD_TYPE_LKUP]"; }

void CModTypelkup::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[MOD_TYPE_LKUP_ID]", m_MOD_TYPE_LKUP_ID, 255);
    RFX_Text(pFX, "[MOD_TYPE_NAME]", m_MOD_TYPE_NAME, 255);
    RFX_Text(pFX, "[VIEWTYPE_ID]", m_VIEWTYPE_ID, 255);
}

CString CModTypelkup::OfferedSql(bool bWithType12)
{
    CString sql = kContentTypeColumns;
    sql += " where viewtype_id <> -1";
    if (!bWithType12)
        sql += " and mod_type_lkup_id <> 12";
    return sql + " order by mod_type_lkup_id";
}

CString CModTypelkup::ByNameSql(const CString& name)
{
    return CString(kContentTypeColumns) + " where mod_type_name = " + CSqlLiteral::Text(name) + " order by mod_type_lkup_id";
}

CString CModTypelkup::ByViewTypeSql(long lViewType)
{
    CString sql;
    sql.Format("%s where viewtype_id = %ld order by mod_type_lkup_id", kContentTypeColumns, lViewType);
    return sql;
}
