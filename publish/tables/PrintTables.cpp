/*
 * Binds the package tables to recordsets whose fields are text throughout. Each class follows one
 * pattern: the constructor sets the field count and the cursor type, GetDefaultSQL names the
 * table, and DoFieldExchange moves the columns into the members. A statement passed to Open must
 * list its columns in the order of the RFX calls. A change to a column therefore touches the
 * member, the field count, the exchange and the statements of the users.
 */
#include "tables/PrintTables.h"

#include "Preference.h"

namespace {
// Every user passes the application's connection; the data source is a setting.
CString PackageConnect() { return "ODBC;DSN=" + CPreference::GetSetting("DISTRIB_REQUEST_DSN", "oxel") + ";"; }
}  // namespace

IMPLEMENT_DYNAMIC(CPrintset, CRecordset)
IMPLEMENT_DYNAMIC(CPrintLevels, CRecordset)
IMPLEMENT_DYNAMIC(CPrintViewSet, CRecordset)
IMPLEMENT_DYNAMIC(CPrintSequenceSet, CRecordset)
IMPLEMENT_DYNAMIC(CPrintSetSave, CRecordset)
IMPLEMENT_DYNAMIC(CUserPrefSet, CRecordset)

CPrintset::CPrintset(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    // Must equal the number of RFX calls in DoFieldExchange; the framework sizes its field
    // bookkeeping from it. The same holds for the other constructors here.
    m_nFields = 4;
    m_nDefaultType = snapshot;
}

// Names no data source, unlike the other sets here, so this set depends on the CDatabase given to
// its constructor.
CString CPrintset::GetDefaultConnect() { return CString(); }

// Used when Open gets no statement of its own; a bare table name is turned into a select over the
// bound columns.
CString CPrintset::GetDefaultSQL() { return "[TSYAPP].[PRINTSETS]"; }

void CPrintset::DoFieldExchange(CFieldExchange* pFX)
{
    // Has to come before the RFX calls: it tells the exchange that the fields that follow are
    // result columns, not parameters.
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[PRINTSETS_ID]", m_PRINTSETS_ID, 255);
    RFX_Text(pFX, "[NAME]", m_NAME, 255);
    RFX_Text(pFX, "[TSY_USER_ID]", m_TSY_USER_ID, 255);
    RFX_Text(pFX, "[TSY_GROUP_ID]", m_TSY_GROUP_ID, 255);
}

CPrintLevels::CPrintLevels(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    m_nFields = 3;
    m_nDefaultType = snapshot;
}

CString CPrintLevels::GetDefaultConnect() { return PackageConnect(); }

CString CPrintLevels::GetDefaultSQL() { return "[TSYAPP].[PRINTLVLS]"; }

void CPrintLevels::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[PRINTLVLS_ID]", m_PRINTLVLS_ID, 255);
    RFX_Text(pFX, "[PRINTSETS_ID]", m_PRINTSETS_ID, 255);
    RFX_Text(pFX, "[LEVEL_TYPE]", m_LEVEL_TYPE, 255);
}

CPrintViewSet::CPrintViewSet(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    // Eight columns, the widest set here: two ids that tie the view to its package and level, then
    // six that describe the view itself.
    m_nFields = 8;
    m_nDefaultType = snapshot;
}

CString CPrintViewSet::GetDefaultConnect() { return PackageConnect(); }

CString CPrintViewSet::GetDefaultSQL() { return "[TSYAPP].[PRINTVIEWS]"; }

void CPrintViewSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[PRINTSETS_ID]", m_PRINTSETS_ID, 255);
    RFX_Text(pFX, "[PRINTLVLS_ID]", m_PRINTLVLS_ID, 255);
    RFX_Text(pFX, "[BOOKMARK_ID]", m_BOOKMARK_ID, 255);
    // Carried as text like the rest, so comparing two members directly would put "10" before "2";
    // numeric order has to come from the statement or from a conversion.
    RFX_Text(pFX, "[VIEW_SEQ]", m_VIEW_SEQ, 255);
    RFX_Text(pFX, "[MOD_TYPE_LKUP_ID]", m_MOD_TYPE_LKUP_ID, 255);
    RFX_Text(pFX, "[PAGE_LAYOUT]", m_PAGE_LAYOUT, 255);
    RFX_Text(pFX, "[PRINT_SEGMENTS]", m_PRINT_SEGMENTS, 255);
    RFX_Text(pFX, "[OVERSETS_ID]", m_OVERSETS_ID, 255);
}

CPrintSequenceSet::CPrintSequenceSet(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    m_nFields = 4;
    // A dynaset, where the snapshots above are fixed at the time of opening: fetching a row again
    // shows values that others have changed since, which matters for a counter.
    m_nDefaultType = dynaset;
}

CString CPrintSequenceSet::GetDefaultConnect() { return PackageConnect(); }

CString CPrintSequenceSet::GetDefaultSQL() { return "[TSYAPP].[SEQUENCE]"; }

void CPrintSequenceSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[LEVEL_TYPE]", m_LEVEL_TYPE, 255);
    RFX_Text(pFX, "[ENTITY_TYPE]", m_ENTITY_TYPE, 255);
    RFX_Text(pFX, "[SEQ_NAME]", m_SEQ_NAME, 255);
    RFX_Text(pFX, "[SEQ_NUM]", m_SEQ_NUM, 255);
}

CPrintSetSave::CPrintSetSave(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    m_nFields = 4;
    // Same table and same four columns as CPrintset, but opened as a dynaset and with a default
    // connection. A column changed in one class has to be changed in the other.
    m_nDefaultType = dynaset;
}

CString CPrintSetSave::GetDefaultConnect() { return PackageConnect(); }

CString CPrintSetSave::GetDefaultSQL() { return "[TSYAPP].[PRINTSETS]"; }

void CPrintSetSave::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[PRINTSETS_ID]", m_PRINTSETS_ID, 255);
    RFX_Text(pFX, "[NAME]", m_NAME, 255);
    RFX_Text(pFX, "[TSY_USER_ID]", m_TSY_USER_ID, 255);
    RFX_Text(pFX, "[TSY_GROUP_ID]", m_TSY_GROUP_ID, 255);
}

CUserPrefSet::CUserPrefSet(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    m_nFields = 3;
    m_nDefaultType = snapshot;
}

CString CUserPrefSet::GetDefaultConnect() { return PackageConnect(); }

CString CUserPrefSet::GetDefaultSQL() { return "[TSYAPP].[USERPREF]"; }

void CUserPrefSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[TSY_USER_ID]", m_TSY_USER_ID, 255);
    RFX_Text(pFX, "[KEY_1]", m_KEY_1, 255);
    RFX_Text(pFX, "[VALUE_1]", m_VALUE_1, 255);
}
