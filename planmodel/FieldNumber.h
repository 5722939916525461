// The application number of a field given either way: numbers below 1000 already are
// application numbers, larger ones are field ids of the schema map.
#pragma once

#include "FieldIdConv.h"

inline int AppFieldNumber(WORD field)
{
    return field < 1000 ? field : CFieldIdConv::MapField2AppField(field);
}
