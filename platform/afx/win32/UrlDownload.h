// URL downloads into a per-user cache ($XDG_CACHE_HOME/oxel/urlcache, else ~/.cache/...):
// http and https only, at most kMaxDownloadBytes and kDownloadSeconds, over libcurl.
#pragma once

#include "core/Types.h"

struct IUnknown;
typedef IUnknown* LPUNKNOWN;

#define INET_E_DOWNLOAD_FAILURE ((HRESULT)0x800C0008L)

constexpr long long kMaxDownloadBytes = 64LL * 1024 * 1024;
constexpr long kDownloadSeconds = 30;

// Fetches the URL into the cache and names the cache file in `fileName` (of `size` bytes):
// 0 on success; INET_E_DOWNLOAD_FAILURE for other schemes, HTTP errors, oversized or slow
// answers, or a name that does not fit. The caller and callback are not used.
HRESULT URLDownloadToCacheFile(LPUNKNOWN caller, LPCSTR url, LPSTR fileName, DWORD size, DWORD reserved,
                               void* callback);

#define URLDownloadToCacheFileA URLDownloadToCacheFile
