#include "win32/Profile.h"
#include "win32/UserProfile.h"

#include "win32/Errors.h"
#include "win32/IniFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using afxini::Locked;

std::string ResolveFile(LPCTSTR fileName)
{
    std::string name = fileName ? fileName : "win.ini";
    std::replace(name.begin(), name.end(), '\\', '/');
    fs::path path(name);
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(afxini::UserConfigFolder());
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (afxini::SameName(e.path().filename().string(), path.filename().string()))
            return e.path().string();
    }
    return (folder / path.filename()).string();
}

// Copies `text` cut to fit `size` with one terminating 0 (never inside a UTF-8 character).
DWORD CopyOut(const std::string& text, LPTSTR buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// Copies a list of texts, each ended by 0, the whole by another 0; cut texts end the list.
DWORD CopyList(const std::vector<std::string>& items, LPTSTR buffer, DWORD size)
{
    if (!buffer || size < 2) {
        if (buffer && size)
            buffer[0] = '\0';
        return 0;
    }
    DWORD pos = 0;
    for (const std::string& item : items) {
        if (pos + item.size() + 2 > size) {
            DWORD room = size - 2 - pos;
            std::memcpy(buffer + pos, item.data(), room);
            pos += room;
            buffer[pos] = '\0';
            buffer[pos + 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + pos, item.data(), item.size());
        pos += static_cast<DWORD>(item.size());
        buffer[pos++] = '\0';
    }
    buffer[pos] = '\0';
    return pos;
}

std::string Unquoted(const std::string& v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

UINT FolderOut(LPTSTR buffer, UINT size)
{
    std::string folder = afxini::UserConfigFolder();
    if (!buffer || folder.size() + 1 > size)
        return static_cast<UINT>(folder.size() + 1);
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return static_cast<UINT>(folder.size());
}

}  // namespace

DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size,
                              LPCTSTR fileName)
{
    Locked lock;
    afxini::IniFile file(ResolveFile(fileName));
    if (!section) {
        std::vector<std::string> names;
        for (const afxini::Section& s : file.Sections())
            names.push_back(s.name);
        return CopyList(names, buffer, size);
    }
    afxini::Section* s = file.Find(section);
    if (!key) {
        std::vector<std::string> keys;
        if (s) {
            for (const auto& entry : s->entries)
                keys.push_back(entry.first);
        }
        return CopyList(keys, buffer, size);
    }
    const std::string* value = s ? afxini::IniFile::Value(*s, key) : nullptr;
    if (value)
        return CopyOut(Unquoted(*value), buffer, size);
    std::string fallback = defaultValue ? defaultValue : "";
    fallback.erase(fallback.find_last_not_of(' ') + 1);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return CopyOut(fallback, buffer, size);
}

UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, INT defaultValue, LPCTSTR fileName)
{
    char text[64];
    if (GetPrivateProfileString(section, key, "\x01", text, sizeof text, fileName) == 1 && text[0] == '\x01')
        return static_cast<UINT>(defaultValue);
    return static_cast<UINT>(std::strtol(text, nullptr, 10));
}

BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR fileName)
{
    if (!section) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Locked lock;
    afxini::IniFile file(ResolveFile(fileName));
    if (!key) {
        file.Remove(section);
    } else if (!value) {
        if (afxini::Section* s = file.Find(section))
            afxini::IniFile::Erase(*s, key);
    } else {
        std::string text = value;
        if (std::strchr(key, '=') || text.find_first_of("\r\n") != std::string::npos) {
            // The line format holds neither; refuse rather than write something else.
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        afxini::IniFile::Set(file.Get(section), key, text);
    }
    if (!file.Save()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

DWORD GetPrivateProfileSection(LPCTSTR section, LPTSTR buffer, DWORD size, LPCTSTR fileName)
{
    Locked lock;
    afxini::IniFile file(ResolveFile(fileName));
    std::vector<std::string> lines;
    if (afxini::Section* s = section ? file.Find(section) : nullptr) {
        for (const auto& [k, v] : s->entries)
            lines.push_back(k + "=" + v);
    }
    return CopyList(lines, buffer, size);
}

DWORD GetProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size)
{
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, "win.ini");
}

BOOL WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value)
{
    return WritePrivateProfileString(section, key, value, "win.ini");
}

UINT GetWindowsDirectory(LPTSTR buffer, UINT size) { return FolderOut(buffer, size); }

UINT GetSystemDirectory(LPTSTR buffer, UINT size) { return FolderOut(buffer, size); }
