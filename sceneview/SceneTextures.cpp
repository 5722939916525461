#include "SceneTextures.h"
#include "VCacheUsers.h"

#include "win32/Directories.h"
#include "win32/Errors.h"
#include "win32/UrlDownload.h"

#include <cstring>
#include <vector>

namespace scenetextures {

constexpr int kTextureBuffer = 1024;

bool IsUrl(const CString& text)
{
    return text.Left(5).CompareNoCase("http:") == 0 || text.Left(6).CompareNoCase("https:") == 0 ||
           text.Left(4).CompareNoCase("ftp:") == 0;
}

// The cached copy when fresh, else a new download; empty when that fails.
CString Fetch(const CString& url)
{
    char file[kTextureBuffer] = {};
    if (IsUrlCacheFresh(url, file))
        return CString(file);
    if (URLDownloadToCacheFileA(nullptr, url, file, sizeof file, 0, nullptr) != 0)
        return CString();
    return CString(file);
}

}  // namespace scenetextures

bool IsUrlCacheFresh(const char* url, char* fileName)
{
    DWORD size = 0;
    if (GetUrlCacheEntryInfoA(url, nullptr, &size) || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;
    std::vector<unsigned char> buffer(size);
    auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
    if (!GetUrlCacheEntryInfoA(url, entry, &size))
        return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // Fresh only while the server's expiry holds; a copy without one is asked after again.
    if (CompareFileTime(&entry->ExpireTime, &now) <= 0)
        return false;
    const size_t length = std::strlen(entry->lpszLocalFileName);
    if (length >= MAX_PATH)
        return false;
    std::memcpy(fileName, entry->lpszLocalFileName, length + 1);
    return true;
}

CString GetTexturePath(const CString& name, const CString& pathList, int fetch)
{
    using namespace scenetextures;
    if (name.IsEmpty() || !IsNameInsidePath(name))
        return CString();
    CString list = pathList;
    if (list.IsEmpty() || list[list.GetLength() - 1] != ';')
        list += ';';
    std::vector<CString> bases;
    int start = 0;
    for (int end = list.Find(';'); end >= 0; start = end + 1, end = list.Find(';', start)) {
        CString entry = list.Mid(start, end - start);
        if (IsUrl(entry)) {
            const char last = entry.IsEmpty() ? 0 : entry[entry.GetLength() - 1];
            if (last != '/' && last != '\\')
                entry += '/';
            bases.push_back(entry);
            continue;
        }
        char found[kTextureBuffer] = {};
        const DWORD length =
            SearchPathA(entry.IsEmpty() ? nullptr : entry.GetString(), name, nullptr, sizeof found, found, nullptr);
        if (length > 0 && length < sizeof found)
            return CString(found);
    }
    for (const CString& base : fetch ? bases : std::vector<CString>()) {
        const CString file = Fetch(base + name);
        if (!file.IsEmpty())
            return file;
    }
    return CString();
}
