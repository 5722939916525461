#include "win32/Registry.h"

#include "win32/Errors.h"
#include "win32/IniFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct HKEY__ {
    int root;           // 0 classes root, 1 current user, 2 local machine
    std::string path;   // "Software\Tessary Inc\Oxel", "" for the root itself
};

namespace {

using afxini::Locked;

// Open keys; handles are checked against it, so a closed or foreign one is refused.
std::set<HKEY__*>& OpenKeys()
{
    static std::set<HKEY__*>* keys = new std::set<HKEY__*>;
    return *keys;
}

bool Resolve(HKEY key, int& root, std::string& path)
{
    auto raw = reinterpret_cast<ULONG_PTR>(key);
    if (raw >= 0x80000000 && raw <= 0x80000002) {
        root = static_cast<int>(raw - 0x80000000);
        path.clear();
        return true;
    }
    if (!OpenKeys().count(key))
        return false;
    root = key->root;
    path = key->path;
    return true;
}

std::string StoreFile(int root)
{
    const char* names[] = {"HKEY_CLASSES_ROOT.ini", "HKEY_CURRENT_USER.ini", "HKEY_LOCAL_MACHINE.ini"};
    const char* dir = std::getenv(root == 2 ? "OXEL_MACHINE_REGISTRY_DIR" : "OXEL_REGISTRY_DIR");
    std::string folder = dir && *dir ? dir : (root == 2 ? "/etc/oxel/registry" : afxini::UserConfigFolder() + "/registry");
    return folder + "/" + names[root];
}

// "a\\b\" + "c" with empty parts and trailing separators removed.
std::string Join(const std::string& base, LPCTSTR sub)
{
    std::string out = base;
    std::string part;
    auto flush = [&] {
        if (!part.empty())
            out += (out.empty() ? "" : "\\") + part;
        part.clear();
    };
    for (const char* p = sub ? sub : ""; *p; ++p) {
        if (*p == '\\' || *p == '/')
            flush();
        else
            part += *p;
    }
    flush();
    return out;
}

// Value names and texts are escaped so that '=', line breaks and backslashes survive the
// INI line format.
std::string Escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '=': out += "\\e"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case ';': out += "\\s"; break;
        case '[': out += "\\b"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        char e = s[++i];
        out += e == 'e' ? '=' : e == 'n' ? '\n' : e == 'r' ? '\r' : e == 's' ? ';' : e == 'b' ? '[' : e;
    }
    return out;
}

// A value's name in the file; "@" is the default value.
std::string StoredName(LPCTSTR name) { return name && *name ? Escape(name) : "@"; }
std::string ShownName(const std::string& stored) { return stored == "@" ? "" : Unescape(stored); }

std::string Encode(DWORD type, const BYTE* data, DWORD size)
{
    static const char* hex = "0123456789abcdef";
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        std::string text(reinterpret_cast<const char*>(data), size);
        text = text.substr(0, text.find('\0'));
        return (type == REG_SZ ? "sz:" : "expand:") + Escape(text);
    }
    std::string out = "hex(" + std::to_string(type) + "):";
    for (DWORD i = 0; i < size; ++i) {
        out += hex[data[i] >> 4];
        out += hex[data[i] & 15];
    }
    return out;
}

bool Decode(const std::string& stored, DWORD& type, std::vector<BYTE>& bytes)
{
    bytes.clear();
    auto text = [&](const std::string& t) {
        bytes.assign(t.begin(), t.end());
        bytes.push_back(0);
    };
    if (stored.rfind("sz:", 0) == 0) {
        type = REG_SZ;
        text(Unescape(stored.substr(3)));
        return true;
    }
    if (stored.rfind("expand:", 0) == 0) {
        type = REG_EXPAND_SZ;
        text(Unescape(stored.substr(7)));
        return true;
    }
    std::size_t close = stored.find("):");
    if (stored.rfind("hex(", 0) != 0 || close == std::string::npos)
        return false;
    type = static_cast<DWORD>(std::strtoul(stored.c_str() + 4, nullptr, 10));
    for (std::size_t i = close + 2; i + 1 < stored.size(); i += 2)
        bytes.push_back(static_cast<BYTE>(std::strtoul(stored.substr(i, 2).c_str(), nullptr, 16)));
    return true;
}

// The names of the direct subkeys, including keys only implied by deeper ones.
std::vector<std::string> SubKeys(afxini::IniFile& file, const std::string& path)
{
    std::vector<std::string> names;
    for (const afxini::Section& s : file.Sections()) {
        std::string prefix = path.empty() ? "" : path + "\\";
        if (s.name.size() <= prefix.size() || !afxini::SameName(s.name.substr(0, prefix.size()), prefix))
            continue;
        std::string rest = s.name.substr(prefix.size());
        std::string first = rest.substr(0, rest.find('\\'));
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return afxini::SameName(n, first); }))
            names.push_back(first);
    }
    return names;
}

bool KeyExists(afxini::IniFile& file, const std::string& path)
{
    if (path.empty() || file.Find(path))
        return true;
    std::string prefix = path + "\\";
    return std::any_of(file.Sections().begin(), file.Sections().end(), [&](const afxini::Section& s) {
        return s.name.size() > prefix.size() && afxini::SameName(s.name.substr(0, prefix.size()), prefix);
    });
}

// The store file of an open key, read under the store lock for one whole operation; `path`
// is the key's own path (`base`) joined with the subkey. Bad handles leave `file` empty.
struct KeyStore {
    Locked lock;
    int root = 0;
    std::string base;
    std::string path;
    std::optional<afxini::IniFile> file;

    explicit KeyStore(HKEY key, LPCTSTR subKey = nullptr)
    {
        if (!Resolve(key, root, base))
            return;
        path = Join(base, subKey);
        file.emplace(StoreFile(root));
    }
};

HKEY NewHandle(int root, const std::string& path)
{
    auto* h = new HKEY__{root, path};
    OpenKeys().insert(h);
    return h;
}

LONG CopyBytes(const std::vector<BYTE>& bytes, LPBYTE data, LPDWORD size)
{
    if (!size)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    DWORD needed = static_cast<DWORD>(bytes.size());
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data)
        std::memcpy(data, bytes.data(), bytes.size());
    *size = needed;
    return ERROR_SUCCESS;
}

LONG CopyName(const std::string& name, LPTSTR out, LPDWORD size)
{
    if (!out || !size)
        return ERROR_INVALID_PARAMETER;
    if (name.size() + 1 > *size)
        return ERROR_MORE_DATA;
    std::memcpy(out, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD, REGSAM, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    KeyStore store(key, subKey);
    if (!store.file)
        return ERROR_INVALID_HANDLE;
    if (!KeyExists(*store.file, store.path))
        return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(store.root, store.path);
    return ERROR_SUCCESS;
}

LONG RegOpenKey(HKEY key, LPCTSTR subKey, PHKEY result) { return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result); }

LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY result,
                    LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    KeyStore store(key, subKey);
    if (!store.file)
        return ERROR_INVALID_HANDLE;
    afxini::IniFile& file = *store.file;
    const std::string& path = store.path;
    bool existed = KeyExists(file, path);
    if (!existed && !path.empty()) {
        // Every key on the way exists on its own, so that deleting a leaf keeps its parents.
        for (std::size_t p = path.find('\\'); p != std::string::npos; p = path.find('\\', p + 1))
            file.Get(path.substr(0, p));
        file.Get(path);
        if (!file.Save())
            return ERROR_CANTWRITE;
    }
    if (disposition)
        *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = NewHandle(store.root, path);
    return ERROR_SUCCESS;
}

LONG RegCreateKey(HKEY key, LPCTSTR subKey, PHKEY result)
{
    return RegCreateKeyEx(key, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LONG RegCloseKey(HKEY key)
{
    Locked lock;
    if (reinterpret_cast<ULONG_PTR>(key) >= 0x80000000 && reinterpret_cast<ULONG_PTR>(key) <= 0x80000002)
        return ERROR_SUCCESS;
    if (!OpenKeys().erase(key))
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, LPCTSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    KeyStore store(key);
    if (!store.file)
        return ERROR_INVALID_HANDLE;
    afxini::Section* s = store.file->Find(store.path);
    const std::string* stored = s ? afxini::IniFile::Value(*s, StoredName(valueName)) : nullptr;
    DWORD valueType;
    std::vector<BYTE> bytes;
    if (!stored || !Decode(*stored, valueType, bytes))
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = valueType;
    return CopyBytes(bytes, data, size);
}

LONG RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    if (!data && size)
        return ERROR_INVALID_PARAMETER;
    KeyStore store(key);
    if (!store.file)
        return ERROR_INVALID_HANDLE;
    afxini::IniFile::Set(store.file->Get(store.path), StoredName(valueName), Encode(type, data, size));
    return store.file->Save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegQueryValue(HKEY key, LPCTSTR subKey, LPTSTR data, LONG* size)
{
    HKEY sub;
    LONG rc = RegOpenKeyEx(key, subKey, 0, KEY_READ, &sub);
    if (rc != ERROR_SUCCESS)
        return rc;
    DWORD n = size ? static_cast<DWORD>(*size) : 0;
    DWORD type = REG_SZ;
    rc = RegQueryValueEx(sub, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(data), size ? &n : nullptr);
    if (rc == ERROR_FILE_NOT_FOUND && data && size && *size > 0) {   // a key without default value gives ""
        data[0] = '\0';
        n = 1;
        rc = ERROR_SUCCESS;
    }
    if (size)
        *size = static_cast<LONG>(n);
    RegCloseKey(sub);
    return rc;
}

LONG RegSetValue(HKEY key, LPCTSTR subKey, DWORD type, LPCTSTR data, DWORD)
{
    if (type != REG_SZ || !data)
        return ERROR_INVALID_PARAMETER;
    HKEY sub;
    LONG rc = RegCreateKey(key, subKey, &sub);
    if (rc != ERROR_SUCCESS)
        return rc;
    rc = RegSetValueEx(sub, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), static_cast<DWORD>(std::strlen(data) + 1));
    RegCloseKey(sub);
    return rc;
}

LONG RegDeleteValue(HKEY key, LPCTSTR valueName)
{
    KeyStore store(key);
    if (!store.file)
        return ERROR_INVALID_HANDLE;
    afxini::Section* s = store.file->Find(store.path);
    if (!s || !afxini::IniFile::Erase(*s, StoredName(valueName)))
        return ERROR_FILE_NOT_FOUND;
    return store.file->Save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegDeleteKey(HKEY key, LPCTSTR subKey)
{
    KeyStore store(key, subKey);
    if (!store.file)
        return ERROR_INVALID_HANDLE;
    afxini::IniFile& file = *store.file;
    const std::string& path = store.path;
    if (path.empty() || path == store.base)
        return ERROR_ACCESS_DENIED;
    if (!KeyExists(file, path))
        return ERROR_FILE_NOT_FOUND;
    if (!SubKeys(file, path).empty())
        return ERROR_ACCESS_DENIED;
    file.Remove(path);
    return file.Save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD, LPTSTR, LPDWORD, PFILETIME)
{
    KeyStore store(key);
    if (!store.file)
        return ERROR_INVALID_HANDLE;
    std::vector<std::string> names = SubKeys(*store.file, store.path);
    if (index >= names.size())
        return ERROR_NO_MORE_ITEMS;
    return CopyName(names[index], name, nameSize);
}

LONG RegEnumKey(HKEY key, DWORD index, LPTSTR name, DWORD nameSize)
{
    return RegEnumKeyEx(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumValue(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type, LPBYTE data,
                  LPDWORD dataSize)
{
    KeyStore store(key);
    if (!store.file)
        return ERROR_INVALID_HANDLE;
    afxini::Section* s = store.file->Find(store.path);
    if (!s || index >= s->entries.size())
        return ERROR_NO_MORE_ITEMS;
    const auto& [storedName, stored] = s->entries[index];
    DWORD valueType;
    std::vector<BYTE> bytes;
    if (!Decode(stored, valueType, bytes))
        return ERROR_INVALID_DATA;
    LONG rc = CopyName(ShownName(storedName), name, nameSize);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (type)
        *type = valueType;
    return CopyBytes(bytes, data, dataSize);
}

LONG RegQueryInfoKey(HKEY key, LPTSTR, LPDWORD, LPDWORD, LPDWORD subKeys, LPDWORD maxSubKeyLength, LPDWORD,
                     LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD, PFILETIME)
{
    KeyStore store(key);
    if (!store.file)
        return ERROR_INVALID_HANDLE;
    std::vector<std::string> names = SubKeys(*store.file, store.path);
    afxini::Section* s = store.file->Find(store.path);
    DWORD maxKey = 0, maxName = 0, maxValue = 0;
    for (const std::string& n : names)
        maxKey = std::max<DWORD>(maxKey, static_cast<DWORD>(n.size()));
    if (s) {
        for (const auto& [storedName, stored] : s->entries) {
            DWORD t;
            std::vector<BYTE> bytes;
            Decode(stored, t, bytes);
            maxName = std::max<DWORD>(maxName, static_cast<DWORD>(ShownName(storedName).size()));
            maxValue = std::max<DWORD>(maxValue, static_cast<DWORD>(bytes.size()));
        }
    }
    if (subKeys)
        *subKeys = static_cast<DWORD>(names.size());
    if (maxSubKeyLength)
        *maxSubKeyLength = maxKey;
    if (values)
        *values = s ? static_cast<DWORD>(s->entries.size()) : 0;
    if (maxValueNameLength)
        *maxValueNameLength = maxName;
    if (maxValueLength)
        *maxValueLength = maxValue;
    return ERROR_SUCCESS;
}
