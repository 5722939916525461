// CMapCalculation: the expression of a calculated field, with a cache for its evaluator.
#pragma once

#include "afx.h"

class CMapCalculation : public CObject {
public:
    explicit CMapCalculation(LPCTSTR text = "") : m_strCalculation(text) {}
    const CString& GetCalculation() const { return m_strCalculation; }
    void SetCalculation(LPCTSTR text) { m_strCalculation = text; }
    // The evaluator the caller built for this expression (not owned here).
    void* GetEvaluator() const { return m_pEvaluator; }
    void SetEvaluator(void* evaluator) { m_pEvaluator = evaluator; }

private:
    CString m_strCalculation;
    void* m_pEvaluator = nullptr;
};
