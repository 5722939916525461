// CCalcEngine: the spreading and aggregation engine of a subcube. While a change request runs,
// the engine's changes of fact cells go into it, one change item per fact cell, and the values
// it reads are the ones that request gives them. Its rule evaluator recomputes the fields that
// depend on a changed field.
#pragma once

#include "Dimension.h"

#include "afx.h"
#include "afxtempl.h"

#include <memory>

class CDV;
class CFactCell;
class CRequest;
class CRuleEvaluator;
class CSubcube;

class CCalcEngine {
public:
    // Makes the rule evaluator, which reads the rule set from the database layer's current
    // connection (its exception passes to the caller).
    explicit CCalcEngine(CSubcube* pSubcube);
    ~CCalcEngine();
    CCalcEngine(const CCalcEngine&) = delete;
    CCalcEngine& operator=(const CCalcEngine&) = delete;

    // The running request (not owned; null: none). A new request forgets the fact cells'
    // change items of the last one.
    void SetRequest(CRequest* pRequest);
    CRequest* GetRequest() const { return m_pRequest; }
    CSubcube* GetSubcube() const { return m_pSubcube; }
    // The global plan's type sets the order of the dimension passes: 0 merchandise,
    // location, time; 1 location, merchandise, time.
    void SetDimensionOrder(int planType) { m_nPlanType = planType; }
    int GetPlanType() const { return m_nPlanType; }
    // The dimension of the pass (0 to 2) in that order.
    Dimension GetPassDimension(int pass) const;
    CRuleEvaluator* GetRuleEvaluator() const { return m_pRuleEvaluator.get(); }

    // The field's value as the running request sees it: the new value of the cell's change
    // item when it has one for the field, else the cell's own value. The holder is null when
    // there is no value (then 0).
    BOOL GetCellValue(CFactCell* pCell, WORD field, CDV* pValue) const;
    // The index of the cell's change item in the running request, appended on first use;
    // -1 without a running request.
    int GetChangeItemIndex(CFactCell* pCell);

private:
    CRequest* m_pRequest = nullptr;
    CSubcube* m_pSubcube;
    int m_nPlanType = 0;
    CMap<CFactCell*, CFactCell*, int, int> m_changeItems;
    std::unique_ptr<CRuleEvaluator> m_pRuleEvaluator;
};
