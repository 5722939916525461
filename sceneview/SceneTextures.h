// Product pictures of the scene: the local file of a texture name along the image search path,
// downloading from the path's web entries into the per-user cache unless the cached copy holds.
#pragma once

#include "core/String.h"

// Whether the cache holds the URL and the server's validity for it (its expiry) has not run
// out; then `fileName` (at least 260 characters) gets the cached file.
bool IsUrlCacheFresh(const char* url, char* fileName);

// The local file of a picture name from product data: the first ";"-separated entry of the
// list that holds it, folders before web entries (whose copy is fetched unless fresh). Names
// reaching outside an entry (absolute, drive or network names, "..", URLs of their own) give
// nothing, as does a failed download. Without `fetch` web entries are passed over.
CString GetTexturePath(const CString& name, const CString& pathList, int fetch = 1);
