// CValidationEvaluator: evaluates a field's validation expression on one item of a change
// request: each field reference reads the value the item gives the field, or else the value of
// the cell the item changes.
#pragma once

#include "ExprEvaluator.h"

class CRequest;

class CValidationEvaluator : public CExprEvaluator {
public:
    CValidationEvaluator() = default;
    ~CValidationEvaluator() override;

    // The item whose values the next evaluation reads.
    void SetRequestItem(CRequest* pRequest, int index)
    {
        m_pRequest = pRequest;
        m_nItem = index;
    }

protected:
    // The item's new value of the field as a number, else its old cell's; 0 when neither gives
    // a number. Never text.
    double GetValue(WORD field, int* isText) override;

private:
    CRequest* m_pRequest = nullptr;  // not owned
    int m_nItem = 0;
};
