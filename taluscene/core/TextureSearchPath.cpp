/*
 * Resolves an image name to a local file path by trying a fixed order of places and stopping at
 * the first hit. The buffer doubles as the result flag: it is emptied first and again after a
 * failed search or a failed last download, so an empty string means not found.
 */
#include "TextureSearchPath.h"

#include "win32/Directories.h"
#include "win32/UrlDownload.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool HasParentPart(const std::string& name)
{
    // Checks whole parts between slashes of either kind: "a/../b" is split into "a", ".." and "b"
    // and is refused, while "a..b" is one part and passes.
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return true;
        start = end + 1;
    }
    return false;
}

bool Search(LPCTSTR folders, LPCTSTR name, LPTSTR buffer)
{
    const DWORD length = SearchPath(folders, name, nullptr, kTexturePathSize, buffer, nullptr);
    // SearchPath returns 0 when nothing is found and the needed size when the buffer is too small,
    // so only a length below the buffer size means a complete path.
    if (length > 0 && length < static_cast<DWORD>(kTexturePathSize))
        return true;
    buffer[0] = 0;
    return false;
}

}  // namespace

void CVGetURLTextureSearchPath(IUnknown* caller, LPCTSTR name, LPTSTR buffer)
{
    if (!buffer)
        return;
    buffer[0] = 0;
    if (!name || !*name)
        return;
    const std::string text(name);
    if (HasParentPart(text))
        return;
    if (text[0] == '/') {
        // Copied with its ending null and without a look at the disk; a name too long for the
        // buffer leaves it empty.
        if (text.size() < static_cast<size_t>(kTexturePathSize))
            std::memcpy(buffer, name, text.size() + 1);
        return;
    }
    const CString defaultPath = CVGetDefaultImageSearchPath();
    if (Search(defaultPath, name, buffer))
        return;
    CString shared = CVGetHalvernSharedFilesPath();
    if (!shared.IsEmpty() && shared[shared.GetLength() - 1] != '/')
        shared += '/';
    shared += "images";
    if (Search(shared, name, buffer))
        return;
    if (Search(nullptr, name, buffer))
        return;
    if (!caller)
        return;
    // Zero is success. A failed download is tried once more with "images/" in front of the name.
    if (URLDownloadToCacheFileA(nullptr, name, buffer, kTexturePathSize, 0, nullptr) == 0)
        return;
    const std::string relative = "images/" + text;
    if (URLDownloadToCacheFileA(nullptr, relative.c_str(), buffer, kTexturePathSize, 0, nullptr) != 0)
        buffer[0] = 0;
}
