#include "tables/DestinationSet.h"

#include "Preference.h"
#include "SqlLiteral.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CDestinationSet, CRecordset)
IMPLEMENT_DYNAMIC(CDestSet, CRecordset)

namespace {
CString DestinationConnect() { return "ODBC;DSN=" + CPreference::GetSetting("DISTRIB_REQUEST_DSN", "oxel") + ";"; }
}  // namespace

CDestinationSet::CDestinationSet(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    m_nFields = 10;
    m_nDefaultType = snapshot;
}

// Every user constructs the set on the application's connection; the data source is a setting.
CString CDestinationSet::GetDefaultConnect() { return DestinationConnect(); }

CString CDestinationSet::GetDefaultSQL() { return "[TSYAPP].[DESTINATION]"; }

void CDestinationSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[DESTINATION_ID]", m_DESTINATION_ID, 255);
    RFX_Text(pFX, "[DESTINATION_SET_ID]", m_DESTINATION_SET_ID, 255);
    RFX_Text(pFX, "[DESTINATION_TYPE]", m_DESTINATION_TYPE, 255);
    RFX_Text(pFX, "[DESTINATION_NAME]", m_DESTINATION_NAME, 255);
    RFX_Text(pFX, "[FILE_TYPE]", m_FILE_TYPE, 255);
    RFX_Text(pFX, "[PARAM1]", m_PARAM1, 255);
    RFX_Text(pFX, "[PARAM2]", m_PARAM2, 255);
    RFX_Text(pFX, "[TSY_USER_ID]", m_TSY_USER_ID, 255);
    RFX_Text(pFX, "[TSY_GROUP_ID]", m_TSY_GROUP_ID, 255);
    RFX_Text(pFX, "[IS_STORE_DEFAULT]", m_IS_STORE_DEFAULT, 255);
}

CDestSet::CDestSet(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    m_nFields = 3;
    m_nDefaultType = snapshot;
}

CString CDestSet::GetDefaultConnect() { return DestinationConnect(); }

CString CDestSet::GetDefaultSQL() { return "[TSYAPP].[DESTINATION]"; }

void CDestSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[DESTINATION_NAME]", m_DESTINATION_NAME, 255);
    RFX_Text(pFX, "[DESTINATION_SET_ID]", m_DESTINATION_SET_ID, 255);
    RFX_Text(pFX, "[IS_STORE_DEFAULT]", m_IS_STORE_DEFAULT, 255);
}

CDestData::CDestData(const CDestinationSet& row)
    : m_strDestinationId(row.m_DESTINATION_ID),
      m_strDestinationType(row.m_DESTINATION_TYPE),
      m_strFileType(row.m_FILE_TYPE),
      m_strParam1(row.m_PARAM1),
      m_strParam2(row.m_PARAM2),
      m_strDestinationName(row.m_DESTINATION_NAME),
      m_strDestinationSetId(row.m_DESTINATION_SET_ID),
      m_strUserId(row.m_TSY_USER_ID),
      m_strGroupId(row.m_TSY_GROUP_ID)
{
}

void CDestData::Insert(CDatabase* pDb, const CString& strDestinationId, const CString& strSetId,
                       const CString& strSetName, int nScope, int bStoreDefault, int nLevel) const
{
    const bool ownerless = bStoreDefault == 1 || nLevel == 4;
    CString columns = "DESTINATION_ID, DESTINATION_SET_ID, DESTINATION_TYPE, DESTINATION_NAME, FILE_TYPE, PARAM1, PARAM2";
    CString values;
    values.Format("%ld, %ld, %ld, %s, %s, %s, %s", std::atol(strDestinationId), std::atol(strSetId),
                  std::atol(m_strDestinationType), CSqlLiteral::Text(strSetName).GetString(),
                  CSqlLiteral::Text(m_strFileType).GetString(), CSqlLiteral::Text(m_strParam1).GetString(),
                  CSqlLiteral::Text(m_strParam2).GetString());
    if (!ownerless && nScope == 1) {
        columns += ", TSY_USER_ID";
        values += ", " + CSqlLiteral::Number(std::atol(m_strUserId));
    } else if (!ownerless && nScope == 2) {
        columns += ", TSY_GROUP_ID";
        values += ", " + CSqlLiteral::Number(std::atol(m_strGroupId));
    }
    pDb->ExecuteSQL("insert into tsyapp.destination (" + columns + ") values (" + values + ")");
}
