// Reading and writing the values of the matrix dialogs' rows (CData) by field id: numbers and
// texts, 0 or empty when the row has no value.
#pragma once

#include "Data.h"
#include "DV.h"
#include "DataValues.h"

namespace matrixvalues {

// The field's number as T (long or double).
template <class T>
T Value(const CData& row, WORD field)
{
    CDV value;
    T result = 0;
    if (field && row.GetValue(field, &value))
        value.GetNum(&result);
    return result;
}

inline long Long(const CData& row, WORD field) { return Value<long>(row, field); }
inline double Double(const CData& row, WORD field) { return Value<double>(row, field); }

inline CString Text(const CData& row, WORD field)
{
    CDV value;
    return field && row.GetValue(field, &value) ? value.GetString() : CString();
}

inline void SetLong(CData& row, WORD field, long number)
{
    const CDV value = NumberValue(number);
    row.SetValue(field, &value, nullptr);
}

inline void SetDouble(CData& row, WORD field, double number)
{
    CDV value(DV_DOUBLE);
    value.SetNum(number);
    row.SetValue(field, &value, nullptr);
}

}  // namespace matrixvalues
