// Reading the Set Percentage dialog's cells: field ids of a level and entity, and a cell's
// value as a number or text (0 or empty when the cell has none).
#pragma once

#include "CubeCell.h"
#include "DV.h"
#include "FieldIdConv.h"

namespace percentcells {

inline WORD Field(int app, int level, DWORD entity)
{
    return CFieldIdConv::AppField2MapField(app, static_cast<HL_TYPE>(level), entity);
}

template <class T>
T Number(const CCubeCell* pCell, WORD field)
{
    CDV value;
    T number = 0;
    if (pCell && pCell->GetValue(field, &value) && !value.IsNull())
        value.GetNum(&number);
    return number;
}

inline long Long(const CCubeCell* pCell, WORD field) { return Number<long>(pCell, field); }
inline float Float(const CCubeCell* pCell, WORD field) { return Number<float>(pCell, field); }

inline CString Text(const CCubeCell* pCell, WORD field)
{
    CDV value;
    return pCell && pCell->GetValue(field, &value) ? value.GetString() : CString();
}

}  // namespace percentcells
