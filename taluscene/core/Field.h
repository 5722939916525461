// The field bases: every node attribute is a single-value field (CVSField) or a multi-value
// field (CVMField). A field only holds its value: setting it notifies nobody.
#pragma once

#include "Base.h"

class CVNode;

class CVField : public CVBase {
public:
    CVField() = default;
    CVField(const CVField&) = delete;
    CVField& operator=(const CVField&) = delete;

    // The type token of the concrete class (271 to 289).
    virtual int GetType() const { return m_type; }
    // Sets the value from text; the base does nothing. Returns 1 whatever the text holds.
    virtual int Set(LPCTSTR text);

    void SetContainer(CVNode* node) { m_pContainer = node; }
    CVNode* GetContainer() const { return m_pContainer; }

    static int GetSFNodeTokenType() { return 276; }
    static int GetMFNodeTokenType() { return 289; }

protected:
    int m_type = 0;
    CVNode* m_pContainer = nullptr;
};

class CVSField : public CVField {};

class CVMField : public CVField {
public:
    CVMField() { m_type = 0; }

    virtual int GetNum() const = 0;
    // The framework's array semantics; a growBy of -1 keeps the current step.
    virtual void SetSize(int newSize, int growBy = -1) = 0;
};
