/*
 * Turns each column list of the header into the body of a CRecordset class. A list is walked
 * twice, once in the constructor to count its columns and once in DoFieldExchange to bind them, so
 * the count and the RFX calls stay equal when a column is added to the list or taken out.
 */
#include "tables/LocationSets.h"

#include "TsyLogon.h"

// Text and date columns alike add one to the constructor's 0: T(A) D(B) T(C) gives 0 +1 +1 +1, so
// m_nFields is 3, which must match the number of RFX calls.
#define OXEL_LOC_COUNT(name) +1
// One spelling serves both the column and the member: T(LAYER) becomes RFX_Text(pFX, "[LAYER]",
// m_LAYER, 255).
#define OXEL_LOC_TEXT_FIELD(name) RFX_Text(pFX, "[" #name "]", m_##name, 255);
#define OXEL_LOC_DATE_FIELD(name) RFX_Date(pFX, "[" #name "]", m_##name);

// Every user passes the application's connection; this names the logon's data source only.
#define OXEL_LOCATION_SET_BODY(ClassName, COLUMNS, table)                                        \
    IMPLEMENT_DYNAMIC(ClassName, CRecordset)                                                     \
    ClassName::ClassName(CDatabase* pDatabase) : CRecordset(pDatabase)                           \
    {                                                                                            \
        m_nFields = 0 COLUMNS(OXEL_LOC_COUNT, OXEL_LOC_COUNT);                                   \
        m_nDefaultType = snapshot;                                                               \
    }                                                                                            \
    CString ClassName::GetDefaultConnect() { return CString(CTsyLogon::GetDSN()); }              \
    CString ClassName::GetDefaultSQL() { return table; }                                         \
    void ClassName::DoFieldExchange(CFieldExchange* pFX)                                         \
    {                                                                                            \
        pFX->SetFieldType(CFieldExchange::outputColumn);                                         \
        COLUMNS(OXEL_LOC_TEXT_FIELD, OXEL_LOC_DATE_FIELD)                                        \
    }

OXEL_LOCATION_SET_BODY(Clv2loc, OXEL_LV2LOC_COLUMNS, "[TSYDATA].[LV2LOC]")
OXEL_LOCATION_SET_BODY(Clv3loc, OXEL_LV3LOC_COLUMNS, "[TSYDATA].[LV3LOC]")
OXEL_LOCATION_SET_BODY(Clv5loc, OXEL_LV5LOC_COLUMNS, "[TSYDATA].[LV5LOC]")
OXEL_LOCATION_SET_BODY(Clv6loc, OXEL_LV6LOC_COLUMNS, "[TSYDATA].[LV6LOC]")
OXEL_LOCATION_SET_BODY(Clv7loc, OXEL_LV7LOC_COLUMNS, "[TSYDATA].[LV7LOC]")
