#include "finplan/CalcEngine.h"

#include "FactCell.h"
#include "Request.h"
#include "RuleEvaluator.h"

#include "DV.h"

CCalcEngine::CCalcEngine(CSubcube* pSubcube) : m_pSubcube(pSubcube)
{
    m_pRuleEvaluator = std::make_unique<CRuleEvaluator>(this);
}

CCalcEngine::~CCalcEngine() = default;

void CCalcEngine::SetRequest(CRequest* pRequest)
{
    m_pRequest = pRequest;
    m_changeItems.RemoveAll();
}

BOOL CCalcEngine::GetCellValue(CFactCell* pCell, WORD field, CDV* pValue) const
{
    int index = -1;
    if (m_pRequest && m_changeItems.Lookup(pCell, index) && m_pRequest->HasNewField(index, field) &&
        m_pRequest->GetNewValue(index, field, pValue))
        return TRUE;
    if (pCell->GetValue(field, pValue))
        return TRUE;
    pValue->SetNull();
    return FALSE;
}

int CCalcEngine::GetChangeItemIndex(CFactCell* pCell)
{
    if (!m_pRequest)
        return -1;
    int index = -1;
    if (m_changeItems.Lookup(pCell, index))
        return index;
    index = m_pRequest->AppendChangeItem(pCell);
    m_changeItems.SetAt(pCell, index);
    return index;
}

Dimension CCalcEngine::GetPassDimension(int pass) const
{
    static const Dimension byMerchandise[] = {DIM_MERCHANDISE, DIM_LOCATION, DIM_TIME};
    static const Dimension byLocation[] = {DIM_LOCATION, DIM_MERCHANDISE, DIM_TIME};
    if (pass < 0 || pass > 2)
        return DIM_TIME;
    return m_nPlanType == 1 ? byLocation[pass] : byMerchandise[pass];
}
