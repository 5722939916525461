/*
 * Flattens the version resource of a loaded module into one block of bytes and reads values back
 * out of that block. GetFileVersionInfoSize and GetFileVersionInfo both look the resource up with
 * VersionOfFile and serialise it with EncodeBlock, so the size reported and the bytes copied
 * follow one layout. VerQueryValue works on the caller's filled block alone and hands out pointers
 * into it. Callers ask for the size, allocate, fill, then query; nothing is remembered between the
 * calls.
 */
#include "win32/Version.h"

#include "resources/ResourceTables.h"
#include "win32/Errors.h"
#include "win32/ModuleRecord.h"

#include "afxres.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// The information block as GetFileVersionInfo writes it: a header with the total size, the
// fixed part, the translation words, then "block\0name\0value\0" entries ended by "\0".
struct BlockHeader {
    // Bytes of the whole block with this header and the closing 0; VerQueryValue takes the end of
    // its walk from it.
    DWORD size;
    VS_FIXEDFILEINFO fixed;
    // A count of bytes, not of words: the string entries start this far behind the header.
    DWORD translationBytes;
};

bool VersionOfFile(LPCTSTR fileName, afxres::VersionInfo& version)
{
    if (!fileName || !*fileName)
        return false;
    // The first module whose version resource loads wins, so the order of ModulesOfFile decides.
    for (HINSTANCE module : afxres::ModulesOfFile(fileName))
        if (afxres::Load(module, MAKEINTRESOURCE(VS_VERSION_INFO), version))
            return true;
    return false;
}

std::vector<char> EncodeBlock(const afxres::VersionInfo& v)
{
    BlockHeader header{};
    header.fixed.dwSignature = VS_FFI_SIGNATURE;
    header.fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
    header.fixed.dwFileVersionMS = (DWORD{v.fileVersion[0]} << 16) | v.fileVersion[1];
    header.fixed.dwFileVersionLS = (DWORD{v.fileVersion[2]} << 16) | v.fileVersion[3];
    header.fixed.dwProductVersionMS = (DWORD{v.productVersion[0]} << 16) | v.productVersion[1];
    header.fixed.dwProductVersionLS = (DWORD{v.productVersion[2]} << 16) | v.productVersion[3];
    header.fixed.dwFileFlagsMask = v.fileFlagsMask;
    header.fixed.dwFileFlags = v.fileFlags;
    header.fixed.dwFileOS = v.fileOS;
    header.fixed.dwFileType = v.fileType;
    header.fixed.dwFileSubtype = v.fileSubtype;
    header.translationBytes = static_cast<DWORD>(v.translations.size() * sizeof(WORD));
    // Room for the header comes first; it is copied in at the end, once the total size is known.
    std::vector<char> out(sizeof header);
    for (std::uint16_t word : v.translations) {
        const WORD w = word;
        out.insert(out.end(), reinterpret_cast<const char*>(&w), reinterpret_cast<const char*>(&w) + sizeof w);
    }
    const auto add = [&out](const std::string& text) { out.insert(out.end(), text.c_str(), text.c_str() + text.size() + 1); };
    for (const auto& table : v.stringTables)
        for (const auto& [name, value] : table.values) {
            add(table.block);
            add(name);
            add(value);
        }
    // An empty block name ends the list, even when there are no entries at all.
    out.push_back('\0');
    header.size = static_cast<DWORD>(out.size());
    std::memcpy(out.data(), &header, sizeof header);
    return out;
}

}  // namespace

DWORD GetFileVersionInfoSize(LPCTSTR fileName, LPDWORD handle)
{
    if (handle)
        *handle = 0;
    afxres::VersionInfo version;
    if (!VersionOfFile(fileName, version)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return 0;
    }
    return static_cast<DWORD>(EncodeBlock(version).size());
}

BOOL GetFileVersionInfo(LPCTSTR fileName, DWORD, DWORD len, LPVOID data)
{
    afxres::VersionInfo version;
    if (!data || !VersionOfFile(fileName, version)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    const std::vector<char> block = EncodeBlock(version);
    // A short buffer is left untouched; a longer one keeps its bytes past the block.
    if (len < block.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, block.data(), block.size());
    return TRUE;
}

BOOL VerQueryValue(LPCVOID block, LPCTSTR subBlock, LPVOID* buffer, PUINT len)
{
    if (!block || !subBlock || !buffer)
        return FALSE;
    const char* base = static_cast<const char*>(block);
    BlockHeader header;
    // Copied out because the caller's buffer need not be aligned for the structure.
    std::memcpy(&header, base, sizeof header);
    const std::string path = subBlock;
    const auto give = [&](const char* at, UINT size) {
        *buffer = const_cast<char*>(at);
        if (len)
            *len = size;
        return TRUE;
    };
    if (path == "\\" || path.empty())
        return give(base + offsetof(BlockHeader, fixed), sizeof(VS_FIXEDFILEINFO));
    if (strcasecmp(path.c_str(), "\\VarFileInfo\\Translation") == 0)
        return header.translationBytes ? give(base + sizeof header, header.translationBytes) : FALSE;
    const std::string prefix = "\\StringFileInfo\\";
    if (path.size() <= prefix.size() || strncasecmp(path.c_str(), prefix.c_str(), prefix.size()) != 0)
        return FALSE;
    const std::string rest = path.substr(prefix.size());
    const size_t slash = rest.find('\\');
    if (slash == std::string::npos)
        return FALSE;
    // "\\StringFileInfo\\040904b0\\FileVersion" splits into block "040904b0" and name
    // "FileVersion"; later backslashes would stay in the name.
    const std::string wantedBlock = rest.substr(0, slash), wantedName = rest.substr(slash + 1);
    const char* at = base + sizeof header + header.translationBytes;
    const char* end = base + header.size;
    // Each step passes three strings with their ends. Names compare without case, and the first of
    // two equal entries is returned.
    while (at < end && *at) {
        const char* tableBlock = at;
        const char* name = tableBlock + std::strlen(tableBlock) + 1;
        const char* value = name + std::strlen(name) + 1;
        if (strcasecmp(tableBlock, wantedBlock.c_str()) == 0 && strcasecmp(name, wantedName.c_str()) == 0)
            return give(value, static_cast<UINT>(std::strlen(value) + 1));
        at = value + std::strlen(value) + 1;
    }
    return FALSE;
}
