// Bitmaps of the resources, found along the framework's resource chain (the program's
// resources, its language resources, the libraries' and the framework's).
#pragma once

#include "core/Types.h"

#include <QImage>

namespace afx::gdi {

// The bitmap resource of an id (name null) or a name; a null image when there is none.
QImage LoadResourceBitmap(UINT id, LPCTSTR name);

}  // namespace afx::gdi
