// FValueSource: what a label or a highlight reads of the object it decorates (a cell).
#pragma once

#include "core/Types.h"

class CDV;

class FValueSource {
public:
    // The value of an application field, or of a field id (1000 and above); lookup non-zero
    // gives the looked-up text of a coded field. FALSE when the object has no such field.
    virtual BOOL GetFieldValue(WORD field, CDV& value, int lookup) const = 0;
    // The colour the object is drawn in where no highlight colours it.
    virtual COLORREF GetOwnColor() const = 0;

protected:
    ~FValueSource() = default;
};
