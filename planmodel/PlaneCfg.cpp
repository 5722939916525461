#include "PlaneCfg.h"

#include <cstdint>

IMPLEMENT_SERIAL(CPlaneCfg, CViewCfg, 0)

CPlaneCfg::CPlaneCfg() = default;

CPlaneCfg::CPlaneCfg(const CPlaneCfg& other) : CViewCfg()
{
    CViewCfg::operator=(other);
}

void CPlaneCfg::Serialize(CArchive& ar)
{
    CViewCfg::Serialize(ar);
    CMapWordToPtr* maps[] = {&m_totals, &m_minimums, &m_maximums, &m_averages};
    for (CMapWordToPtr* pMap : maps) {
        if (ar.IsStoring()) {
            WriteMap(ar, *pMap);
            continue;
        }
        pMap->RemoveAll();
        ReadMap(ar, *pMap);
    }
}

BOOL CPlaneCfg::ClearFields()
{
    m_totals.RemoveAll();
    m_minimums.RemoveAll();
    m_maximums.RemoveAll();
    m_averages.RemoveAll();
    return CViewCfg::ClearFields();
}

BOOL CPlaneCfg::Mark(CMapWordToPtr& map, WORD fieldId)
{
    if (!Has(map, fieldId)) {
        AddField(fieldId);
        map.SetAt(fieldId, reinterpret_cast<void*>(static_cast<uintptr_t>(fieldId)));
    }
    return 1;
}

BOOL CPlaneCfg::Has(const CMapWordToPtr& map, WORD fieldId)
{
    void* value = nullptr;
    return map.Lookup(fieldId, value);
}

BOOL CPlaneCfg::SetTotal(WORD fieldId, int)
{
    return Mark(m_totals, fieldId);
}

BOOL CPlaneCfg::SetMin(WORD fieldId, int)
{
    return Mark(m_minimums, fieldId);
}

BOOL CPlaneCfg::SetMax(WORD fieldId, int)
{
    return Mark(m_maximums, fieldId);
}

BOOL CPlaneCfg::SetAvg(WORD fieldId, int)
{
    return Mark(m_averages, fieldId);
}
