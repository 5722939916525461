/*
 * Binds the columns of the two rule tables to text members, one recordset class per table, so that
 * moving through rows refreshes those members.
 */
#include "finplan/RuleRecordsets.h"

CAggRuleRecSet::CAggRuleRecSet(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    // Must equal the number of RFX calls in DoFieldExchange, here four; MFC sizes its column
    // bookkeeping by it.
    m_nFields = 4;
}

// Empty, as the connection comes from the database passed to the constructor.
CString CAggRuleRecSet::GetDefaultConnect() { return CString(); }

CString CAggRuleRecSet::GetDefaultSQL() { return "[tsyapp].[aggregations_lkup]"; }

void CAggRuleRecSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[agg_rule_id]", m_aggRuleId);
    RFX_Text(pFX, "[loc_type]", m_locType);
    RFX_Text(pFX, "[merch_type]", m_merchType);
    RFX_Text(pFX, "[time_type]", m_timeType);
}

CCalcRuleRecSet::CCalcRuleRecSet(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    // Six columns are exchanged below; adding one means raising this too.
    m_nFields = 6;
}

CString CCalcRuleRecSet::GetDefaultConnect() { return CString(); }

CString CCalcRuleRecSet::GetDefaultSQL() { return "[tsyapp].[calcrules]"; }

void CCalcRuleRecSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[field_type]", m_fieldType);
    RFX_Text(pFX, "[title]", m_title);
    RFX_Text(pFX, "[field_id]", m_fieldId);
    RFX_Text(pFX, "[calculation]", m_calculation);
    RFX_Text(pFX, "[field_version]", m_fieldVersion);
    RFX_Text(pFX, "[agg_rule_id]", m_aggRuleId);
}
