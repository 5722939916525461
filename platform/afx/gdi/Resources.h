// Where bitmaps named by resource id or name come from: the resource layer registers a source
// at start-up; until then no resource bitmap exists.
#pragma once

#include "core/Types.h"

#include <QImage>

#include <functional>

namespace afx::gdi {

// Finds a bitmap resource by id (name null) or by name.
using BitmapSource = std::function<QImage(UINT id, LPCTSTR name)>;
void SetBitmapSource(BitmapSource source);
QImage LoadResourceBitmap(UINT id, LPCTSTR name);

}  // namespace afx::gdi
