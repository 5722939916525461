#include "win32/UrlDownload.h"

#include <curl/curl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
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

}  // namespace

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
    if (curl) {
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
        result = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
    }
    const bool closed = std::fclose(file) == 0;
    if (result != CURLE_OK || !closed || std::rename(partial.c_str(), target.c_str()) != 0) {
        std::remove(partial.c_str());
        return INET_E_DOWNLOAD_FAILURE;
    }
    std::memcpy(fileName, target.c_str(), target.size() + 1);
    return 0;
}
