// PValueSource: what a physical object takes its values from (the cell it stands for).
#pragma once

#include "core/Types.h"

class PValueSource {
public:
    // The value of an application field (lengths in metres, angles in degrees); FALSE when
    // the source has none.
    virtual BOOL GetPhysicalValue(WORD appField, double& value) const = 0;

protected:
    ~PValueSource() = default;
};
