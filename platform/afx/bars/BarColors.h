// The system's colours as the bars' own widgets paint them.
#pragma once

#include "core/Types.h"
#include "win32/Input.h"

#include <QColor>

inline QColor BarSysColor(int index)
{
    const COLORREF c = ::GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
