// Where a texture image named by the scene is found: along the default image search path,
// in the shared-files folder's "images", in the system's search order, then (with a caller
// interface) downloaded by URL into the download cache.
#pragma once

#include "Base.h"

struct IUnknown;

// The size of the buffer CVGetURLTextureSearchPath fills.
constexpr int kTexturePathSize = 1024;

// The file of the image in `buffer` (kTexturePathSize bytes), or an empty buffer. A name
// with a ".." part finds nothing; an absolute name is used as it is.
void CVGetURLTextureSearchPath(IUnknown* caller, LPCTSTR name, LPTSTR buffer);
