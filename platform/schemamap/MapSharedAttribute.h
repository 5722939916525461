// CMapSharedAttribute: a pair of fields holding the same attribute: the value of the source
// field of one row is copied into the target field of another.
#pragma once

#include "afx.h"

class CMapSharedAttribute : public CObject {
    DECLARE_DYNAMIC(CMapSharedAttribute)
public:
    CMapSharedAttribute(WORD sourceField, WORD targetField) : m_wSource(sourceField), m_wTarget(targetField) {}
    WORD GetSourceField() const { return m_wSource; }
    WORD GetTargetField() const { return m_wTarget; }

private:
    WORD m_wSource;
    WORD m_wTarget;
};
