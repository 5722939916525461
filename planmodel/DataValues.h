// Typed values for rows, cursor conditions and request items.
#pragma once

#include "DV.h"

inline CDV NumberValue(long number)
{
    CDV value(DV_LONG);
    value.SetNum(number);
    return value;
}

inline CDV RealValue(double number)
{
    CDV value(DV_DOUBLE);
    value.SetNum(number);
    return value;
}

inline CDV TextValue(const CString& text)
{
    CDV value(DV_TEXT);
    value.SetString(text);
    return value;
}
