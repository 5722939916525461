/*
 * Binds five columns of the store table and builds the statement that finds the store of a
 * location. The statement's select list and the RFX calls must keep the same order, since position
 * decides which member a column lands in.
 */
#include "tables/Lv4locSet.h"

#include "TsyLogon.h"

IMPLEMENT_DYNAMIC(CLv4locset, CRecordset)

CLv4locset::CLv4locset(CDatabase* pDatabase) : CRecordset(pDatabase), m_LASTSETDATE(0), m_NEWSETDATE(0)
{
    m_nFields = 5;
    m_nDefaultType = snapshot;
}

// Every user passes the application's connection; this names the logon's data source only.
CString CLv4locset::GetDefaultConnect() { return "ODBC;DSN=" + CString(CTsyLogon::GetDSN()); }

CString CLv4locset::GetDefaultSQL() { return "[TSYDATA].[LV4LOC]"; }

void CLv4locset::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[LV4LOC_ID]", m_LV4LOC_ID, 255);
    RFX_Text(pFX, "[LV4LOC_USERID]", m_LV4LOC_USERID, 255);
    RFX_Date(pFX, "[LASTSETDATE]", m_LASTSETDATE);
    RFX_Date(pFX, "[NEWSETDATE]", m_NEWSETDATE);
    RFX_Text(pFX, "[DESTINATION_SET_ID]", m_DESTINATION_SET_ID, 255);
}

CString StoreOfLocationSql(int nLevel, long lLocationId)
{
    CString sql;
    // The inner select reads the store id from the location's own table: level 7 and id 1011 look
    // in lv7loc where lv7loc_id = 1011. Level 4 looks the store up by its own id. Levels 2 and 3
    // have no lv4loc_id column to select.
    sql.Format("select tsydata.lv4loc.lv4loc_id,tsydata.lv4loc.lv4loc_userid,tsydata.lv4loc.lastsetdate,"
               "tsydata.lv4loc.newsetdate,tsydata.lv4loc.destination_set_id from tsydata.lv4loc where "
               "tsydata.lv4loc.lv4loc_id in (select tsydata.lv%dloc.lv4loc_id from tsydata.lv%dloc where "
               "tsydata.lv%dloc.lv%dloc_id = %ld)",
               nLevel, nLevel, nLevel, nLevel, lLocationId);
    return sql;
}
