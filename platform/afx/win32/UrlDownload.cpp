#include "win32/UrlDownload.h"

#include "win32/Errors.h"

#include <curl/curl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <string>

namespace {

std::string CacheFolder()
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.cache";
    else
        return std::string();
    for (const char* part : {"", "/oxel", "/oxel/urlcache"}) {
        const std::string folder = base + part;
        ::mkdir(folder.c_str(), 0700);
    }
    return base + "/oxel/urlcache";
}

// The cache file of a URL: a hash of it and the extension of its last path part.
std::string CacheName(const std::string& url)
{
    const size_t hash = std::hash<std::string>{}(url);
    char name[32];
    std::snprintf(name, sizeof name, "%016zx", hash);
    std::string extension;
    const size_t end = url.find_first_of("?#");
    const std::string path = url.substr(0, end);
    const size_t slash = path.rfind('/'), dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && path.size() - dot <= 6) {
        extension = path.substr(dot);
        for (char c : extension.substr(1))
            if (!std::isalnum(static_cast<unsigned char>(c)))
                extension.clear();
    }
    return name + extension;
}

struct Sink {
    std::FILE* file;
    long long written;
};

size_t Write(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink->written + static_cast<long long>(bytes) > kMaxDownloadBytes)
        return 0;  // aborts the transfer
    sink->written += static_cast<long long>(bytes);
    return std::fwrite(data, 1, bytes, sink->file);
}

bool IsWebUrl(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// What the server said of a cached copy, kept in the file's ".meta" companion: seconds since
// 1970 (0 for none) and the entity tag.
struct CacheMeta {
    long long expires = 0;
    long long modified = 0;
    long long checked = 0;
    std::string etag;
};

bool ReadMeta(const std::string& target, CacheMeta& meta)
{
    std::ifstream in(target + ".meta");
    if (!in)
        return false;
    std::string key;
    while (in >> key) {
        if (key == "expires")
            in >> meta.expires;
        else if (key == "modified")
            in >> meta.modified;
        else if (key == "checked")
            in >> meta.checked;
        else if (key == "etag")
            std::getline(in >> std::ws, meta.etag);
    }
    return true;
}

bool WriteMeta(const std::string& target, const CacheMeta& meta)
{
    std::ofstream out(target + ".meta", std::ios::trunc);
    out << "expires " << meta.expires << "\nmodified " << meta.modified << "\nchecked " << meta.checked << "\n";
    if (!meta.etag.empty())
        out << "etag " << meta.etag << "\n";
    return static_cast<bool>(out);
}

// The validity headers of an answer.
struct Headers {
    long long maxAge = -1;
    long long expires = 0;
    bool noCache = false;
    std::string etag;
};

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

size_t Header(char* data, size_t size, size_t count, void* user)
{
    auto* headers = static_cast<Headers*>(user);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
        if (line.rfind("HTTP/", 0) == 0)
            *headers = Headers();  // a new answer after a redirect
        return bytes;
    }
    const std::string name = Lower(line.substr(0, colon));
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(" \t"));
    if (name == "etag") {
        headers->etag = value;
    } else if (name == "expires") {
        headers->expires = static_cast<long long>(curl_getdate(value.c_str(), nullptr));
    } else if (name == "cache-control") {
        const std::string lower = Lower(value);
        if (lower.find("no-cache") != std::string::npos || lower.find("no-store") != std::string::npos)
            headers->noCache = true;
        const size_t age = lower.find("max-age=");
        if (age != std::string::npos)
            headers->maxAge = std::atoll(lower.c_str() + age + 8);
    }
    return bytes;
}

// Until when the answer may be used without asking again; 0 for not at all.
long long ExpiryOf(const Headers& headers, long long now)
{
    if (headers.noCache)
        return 0;
    if (headers.maxAge >= 0)
        return headers.maxAge > 0 ? now + headers.maxAge : 0;
    return headers.expires > now ? headers.expires : 0;
}

FILETIME FromUnix(long long seconds)
{
    const unsigned long long ticks =
        seconds > 0 ? static_cast<unsigned long long>(seconds) * 10000000ULL + 116444736000000000ULL : 0;
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace

LONG CompareFileTime(const FILETIME* first, const FILETIME* second)
{
    const unsigned long long a = (static_cast<unsigned long long>(first->dwHighDateTime) << 32) | first->dwLowDateTime;
    const unsigned long long b =
        (static_cast<unsigned long long>(second->dwHighDateTime) << 32) | second->dwLowDateTime;
    return a < b ? -1 : a > b ? 1 : 0;
}

void GetSystemTimeAsFileTime(FILETIME* time)
{
    *time = FromUnix(static_cast<long long>(std::time(nullptr)));
}

BOOL GetUrlCacheEntryInfo(LPCSTR url, LPINTERNET_CACHE_ENTRY_INFOA info, LPDWORD size)
{
    if (!url || !size || !IsWebUrl(url)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    const std::string folder = CacheFolder();
    const std::string target = folder + "/" + CacheName(url);
    CacheMeta meta;
    struct stat status {};
    if (folder.empty() || ::stat(target.c_str(), &status) != 0 || !ReadMeta(target, meta)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    const size_t urlLength = std::strlen(url) + 1;
    const DWORD needed = static_cast<DWORD>(sizeof(INTERNET_CACHE_ENTRY_INFOA) + urlLength + target.size() + 1);
    if (!info || *size < needed) {
        *size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    char* strings = reinterpret_cast<char*>(info) + sizeof(INTERNET_CACHE_ENTRY_INFOA);
    std::memcpy(strings, url, urlLength);
    std::memcpy(strings + urlLength, target.c_str(), target.size() + 1);
    info->dwStructSize = sizeof(INTERNET_CACHE_ENTRY_INFOA);
    info->lpszSourceUrlName = strings;
    info->lpszLocalFileName = strings + urlLength;
    info->dwSizeLow = static_cast<DWORD>(status.st_size);
    info->LastModifiedTime = FromUnix(meta.modified);
    info->ExpireTime = FromUnix(meta.expires);
    info->LastAccessTime = info->LastSyncTime = FromUnix(meta.checked);
    *size = needed;
    return TRUE;
}

HRESULT URLDownloadToCacheFile(LPUNKNOWN, LPCSTR url, LPSTR fileName, DWORD size, DWORD, void*)
{
    if (!url || !fileName || size == 0 || !IsWebUrl(url))
        return INET_E_DOWNLOAD_FAILURE;
    fileName[0] = 0;
    const std::string folder = CacheFolder();
    if (folder.empty())
        return INET_E_DOWNLOAD_FAILURE;
    const std::string target = folder + "/" + CacheName(url);
    if (target.size() >= size)
        return INET_E_DOWNLOAD_FAILURE;
    const std::string partial = target + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return INET_E_DOWNLOAD_FAILURE;
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURL* curl = initialised ? curl_easy_init() : nullptr;
    CURLcode result = CURLE_FAILED_INIT;
    Sink sink{file, 0};
    Headers headers;
    CacheMeta old;
    struct stat status {};
    const bool cached = ::stat(target.c_str(), &status) == 0 && ReadMeta(target, old);
    curl_slist* conditions = nullptr;
    long code = 0;
    curl_off_t modified = -1;
    if (curl) {
        // A cached copy is asked after: the server answers "not modified" while it holds.
        if (cached && !old.etag.empty())
            conditions = curl_slist_append(conditions, ("If-None-Match: " + old.etag).c_str());
        if (cached && old.modified > 0) {
            curl_easy_setopt(curl, CURLOPT_TIMECONDITION, static_cast<long>(CURL_TIMECOND_IFMODSINCE));
            curl_easy_setopt(curl, CURLOPT_TIMEVALUE_LARGE, static_cast<curl_off_t>(old.modified));
        }
        if (conditions)
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, conditions);
        curl_easy_setopt(curl, CURLOPT_FILETIME, 1L);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, Header);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headers);
        curl_easy_setopt(curl, CURLOPT_URL, url);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxDownloadBytes));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, kDownloadSeconds);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        // Servers are verified against the machine's authorities, or against those named the
        // usual way (OpenSSL's variables) for a site whose server has a certificate of its own.
        if (const char* file = std::getenv("SSL_CERT_FILE"); file && *file)
            curl_easy_setopt(curl, CURLOPT_CAINFO, file);
        if (const char* folder = std::getenv("SSL_CERT_DIR"); folder && *folder)
            curl_easy_setopt(curl, CURLOPT_CAPATH, folder);
        result = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        curl_easy_getinfo(curl, CURLINFO_FILETIME_T, &modified);
        curl_easy_cleanup(curl);
    }
    curl_slist_free_all(conditions);
    const bool closed = std::fclose(file) == 0;
    const long long now = static_cast<long long>(std::time(nullptr));
    if (result == CURLE_OK && closed && cached && code == 304) {
        std::remove(partial.c_str());
        old.expires = ExpiryOf(headers, now);
        old.checked = now;
        WriteMeta(target, old);
        std::memcpy(fileName, target.c_str(), target.size() + 1);
        return 0;
    }
    if (result != CURLE_OK || !closed || code == 304 || std::rename(partial.c_str(), target.c_str()) != 0) {
        std::remove(partial.c_str());
        return INET_E_DOWNLOAD_FAILURE;
    }
    CacheMeta meta;
    meta.expires = ExpiryOf(headers, now);
    meta.modified = modified > 0 ? static_cast<long long>(modified) : 0;
    meta.checked = now;
    meta.etag = headers.etag;
    WriteMeta(target, meta);
    std::memcpy(fileName, target.c_str(), target.size() + 1);
    return 0;
}
