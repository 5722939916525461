/*
 * Reads one segment set's rows through a parameterised recordset; SetSetId must run before the
 * recordset is opened, since it supplies the filter, the parameter value and the sort.
 */
#include "VarSegmentSet.h"

#include "LorvantiDb.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CVarSegmentSet, CBaseSet)

CVarSegmentSet::CVarSegmentSet(CLorvantiDb* pDb) : CBaseSet(pDb)
{
    // These counts must match the exchange below: four output columns and one parameter.
    m_nFields = 4;
    m_nParams = 1;
    m_segment_set_id.Preallocate(64);
    m_segment_order.Preallocate(64);
    m_name.Preallocate(64);
    m_width.Preallocate(64);
}

CVarSegmentSet::~CVarSegmentSet() = default;

void CVarSegmentSet::SetSetId(long setId)
{
    m_lParamSetId = setId;
    // The question mark is filled from m_lParamSetId, the one value exchanged as a parameter.
    m_strFilter = "segment_set_id = ? ";
    m_strSort = "segment_order ASC";
}

// The column is held as text, so empty or non-numeric text gives 0.
int CVarSegmentSet::GetOrder() const { return std::atoi(m_segment_order); }

float CVarSegmentSet::GetWidth() const { return static_cast<float>(std::atof(m_width)); }

CString CVarSegmentSet::GetDefaultConnect() { return ""; }

CString CVarSegmentSet::GetDefaultSQL() { return "tsyapp.segmentsets"; }

void CVarSegmentSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "segment_set_id", m_segment_set_id, 255);
    RFX_Text(pFX, "segment_order", m_segment_order, 255);
    RFX_Text(pFX, "name", m_name, 255);
    RFX_Text(pFX, "width", m_width, 255);
    pFX->SetFieldType(CFieldExchange::param);
    RFX_Long(pFX, "segment_set_id", m_lParamSetId);
}
