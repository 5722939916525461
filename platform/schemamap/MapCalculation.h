// CMapCalculation: the expression of a calculated field, with a cache for its evaluator.
#pragma once

#include "afx.h"

#include <vector>

class CMapCalculation : public CObject {
public:
    explicit CMapCalculation(LPCTSTR text = "") : m_strCalculation(text) {}
    const CString& GetCalculation() const { return m_strCalculation; }
    // A new text makes the calculation dirty: an evaluator built for the old text must take
    // the new one (then ClearDirty).
    void SetCalculation(LPCTSTR text);
    BOOL IsDirty() const { return m_bDirty; }
    void ClearDirty() { m_bDirty = FALSE; }
    // The evaluator the caller built for this expression (not owned here).
    void* GetEvaluator() const { return m_pEvaluator; }
    void SetEvaluator(void* evaluator) { m_pEvaluator = evaluator; }

    // The field ids the expression refers to ("{id}"), in the order written, each once;
    // 0 at the end.
    WORD GetFirstFieldId() const;
    WORD GetNextFieldId() const;

private:
    std::vector<WORD> FieldIds() const;

    CString m_strCalculation;
    void* m_pEvaluator = nullptr;
    BOOL m_bDirty = FALSE;
    mutable std::vector<WORD> m_walk;
    mutable size_t m_next = 0;
};
