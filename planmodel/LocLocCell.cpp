/*
 * Remembers what a section's tracked fields held before their first change. SetValue calls
 * TrackChange before the base class writes, so the old value can still be read; later changes
 * leave the kept copy alone until ClearTrackedValues drops them all. Other levels write straight
 * through.
 */
#include "LocLocCell.h"

#include "FieldNumber.h"

#include "DV.h"

IMPLEMENT_DYNCREATE(CLocLocCell, CLocationCell)

namespace {

// The section fields whose first value is kept.
BOOL IsTrackedField(int appField)
{
    return (appField >= 100 && appField <= 105) || appField == 129 || appField == 999;
}

}  // namespace

CLocLocCell::CLocLocCell() : m_pTrackedValues(nullptr)
{
}

CLocLocCell::~CLocLocCell()
{
    ClearTrackedValues();
}

BOOL CLocLocCell::SetValue(WORD appField, CDV* pValue)
{
    if (GetHierarchyLevel() == HL_SECTION) {
        // The cell is itself the section, so it is passed along and no lookup by id is needed.
        ResetSectionBPT(GetLongValue(1), this);
        if (IsTrackedField(AppFieldNumber(appField)))
            TrackChange(appField);
    }
    return CLocationCell::SetValue(appField, pValue);
}

void CLocLocCell::TrackChange(WORD field)
{
    if (!m_pTrackedValues)
        m_pTrackedValues = new std::map<WORD, CDV*>;
    // Keys are mapped field ids, and GetTrackedValue maps its argument in the same way to find
    // them.
    const WORD fieldId = CFieldIdConv::AppField2MapField(field, GetHierarchyLevel(), 0);
    if (m_pTrackedValues->count(fieldId))
        return;
    CDV* value = new CDV;
    GetValue(field, value);
    (*m_pTrackedValues)[fieldId] = value;
}

BOOL CLocLocCell::GetTrackedValue(WORD appField, CDV*& pValue) const
{
    if (!m_pTrackedValues)
        return FALSE;
    auto tracked = m_pTrackedValues->find(CFieldIdConv::AppField2MapField(appField, GetHierarchyLevel(), 0));
    if (tracked == m_pTrackedValues->end())
        return FALSE;
    // The value still belongs to this cell: callers must not delete it, and ClearTrackedValues
    // makes the pointer dangle.
    pValue = tracked->second;
    return TRUE;
}

BOOL CLocLocCell::HasTrackedValues() const
{
    return m_pTrackedValues && !m_pTrackedValues->empty();
}

void CLocLocCell::ClearTrackedValues()
{
    if (!m_pTrackedValues)
        return;
    for (auto& tracked : *m_pTrackedValues)
        delete tracked.second;
    delete m_pTrackedValues;
    m_pTrackedValues = nullptr;
}
