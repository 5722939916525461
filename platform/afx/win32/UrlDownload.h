// URL downloads into a per-user cache ($XDG_CACHE_HOME/oxel/urlcache, else ~/.cache/...):
// http and https only, at most kMaxDownloadBytes and kDownloadSeconds, over libcurl. Each
// cached file keeps what the server said of it (its expiry from Cache-Control max-age or
// Expires, its Last-Modified and ETag) beside it; a download of a cached URL asks the server
// whether it changed and keeps the copy on a "not modified" answer.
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

// 100-nanosecond steps since 1601.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
// -1, 0 or 1 as the first time is earlier than, equal to or later than the second.
LONG CompareFileTime(const FILETIME* first, const FILETIME* second);
void GetSystemTimeAsFileTime(FILETIME* time);

struct INTERNET_CACHE_ENTRY_INFOA {
    DWORD dwStructSize;
    LPSTR lpszSourceUrlName;
    LPSTR lpszLocalFileName;
    DWORD dwSizeLow;
    FILETIME LastModifiedTime;  // the server's Last-Modified, 0 when it gave none
    FILETIME ExpireTime;        // until when the copy may be used unasked, 0 for never
    FILETIME LastAccessTime;    // the last download or "not modified" answer
    FILETIME LastSyncTime;      // the same
};
typedef INTERNET_CACHE_ENTRY_INFOA* LPINTERNET_CACHE_ENTRY_INFOA;

// The cache entry of a URL, its strings stored after the structure in the buffer. FALSE with
// ERROR_FILE_NOT_FOUND when the URL is not cached; with ERROR_INSUFFICIENT_BUFFER and the size
// needed in `size` when the buffer is short.
BOOL GetUrlCacheEntryInfo(LPCSTR url, LPINTERNET_CACHE_ENTRY_INFOA info, LPDWORD size);
#define GetUrlCacheEntryInfoA GetUrlCacheEntryInfo
