#include "shell/RegistryKey.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CRegistryException, CException)

namespace {
// Data and names of the enumerations are read up to this size.
constexpr DWORD kEnumDataSize = 256;
}  // namespace

CRegistryKey::~CRegistryKey() { Close(); }

BOOL CRegistryKey::Open(HKEY root, LPCTSTR subKey, BOOL create)
{
    Close();
    HKEY key = nullptr;
    if (create) {
        DWORD disposition = 0;
        const LONG error = RegCreateKeyEx(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                          &key, &disposition);
        if (error != ERROR_SUCCESS)
            throw new CRegistryException(error);
    } else if (RegOpenKeyEx(root, subKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        return FALSE;
    }
    m_hKey = key;
    m_bOpen = TRUE;
    return TRUE;
}

void CRegistryKey::Close()
{
    if (m_bOpen)
        RegCloseKey(m_hKey);
    m_hKey = nullptr;
    m_bOpen = FALSE;
}

BOOL CRegistryKey::ReadDWORD(LPCTSTR name, DWORD& value) const
{
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof data;
    if (RegQueryValueEx(m_hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(&data), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof data)
        return FALSE;
    value = data;
    return TRUE;
}

BOOL CRegistryKey::ProbeValue(LPCTSTR name, DWORD& type) const
{
    DWORD data = 0;
    DWORD size = sizeof data;
    DWORD found = 0;
    if (RegQueryValueEx(m_hKey, name, nullptr, &found, reinterpret_cast<LPBYTE>(&data), &size) != ERROR_SUCCESS)
        return FALSE;
    type = found;
    return TRUE;
}

BOOL CRegistryKey::WriteDWORD(LPCTSTR name, DWORD value)
{
    return RegSetValueEx(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
           ERROR_SUCCESS;
}

char* CRegistryKey::ReadString(LPCTSTR name) const
{
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueEx(m_hKey, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return nullptr;
    char* buffer = new char[size + 1]();
    if (RegQueryValueEx(m_hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) != ERROR_SUCCESS) {
        delete[] buffer;
        return nullptr;
    }
    return buffer;
}

BOOL CRegistryKey::WriteString(LPCTSTR name, LPCTSTR text)
{
    return RegSetValueEx(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                         static_cast<DWORD>(std::strlen(text) + 1)) == ERROR_SUCCESS;
}

BOOL CRegistryKey::ReadBinary(LPCTSTR name, BYTE* buffer, DWORD& size) const
{
    DWORD type = 0;
    DWORD needed = 0;
    if (RegQueryValueEx(m_hKey, name, nullptr, &type, nullptr, &needed) != ERROR_SUCCESS || type != REG_BINARY)
        return FALSE;
    return RegQueryValueEx(m_hKey, name, nullptr, &type, buffer, &size) == ERROR_SUCCESS;
}

BOOL CRegistryKey::WriteBinary(LPCTSTR name, const BYTE* bytes, DWORD size)
{
    return RegSetValueEx(m_hKey, name, 0, REG_BINARY, bytes, size) == ERROR_SUCCESS;
}

BOOL CRegistryKey::DeleteValue(LPCTSTR name) { return RegDeleteValue(m_hKey, name) == ERROR_SUCCESS; }

int CRegistryKey::CountValues() const
{
    DWORD values = 0;
    if (RegQueryInfoKey(m_hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                        nullptr, nullptr) != ERROR_SUCCESS)
        return -1;
    return static_cast<int>(values);
}

BOOL CRegistryKey::FindValueByData(LPCTSTR text, char*& name) const
{
    name = nullptr;
    for (DWORD index = 0;; ++index) {
        char valueName[kEnumDataSize + 1] = {};
        BYTE data[kEnumDataSize + 1] = {};
        DWORD nameSize = kEnumDataSize;
        DWORD dataSize = kEnumDataSize;
        DWORD type = 0;
        const LONG error = RegEnumValue(m_hKey, index, valueName, &nameSize, nullptr, &type, data, &dataSize);
        if (error != ERROR_SUCCESS && error != ERROR_MORE_DATA)
            return FALSE;  // the end, or a key that cannot be read
        if (error != ERROR_SUCCESS || type != REG_SZ || std::strcmp(reinterpret_cast<char*>(data), text) != 0)
            continue;
        name = new char[std::strlen(valueName) + 1];
        std::strcpy(name, valueName);
        return TRUE;
    }
}

char* CRegistryKey::NextStringData(DWORD& index) const
{
    for (;; ++index) {
        char valueName[kEnumDataSize + 1] = {};
        DWORD nameSize = kEnumDataSize;
        auto* data = new char[kEnumDataSize + 1]();
        DWORD dataSize = kEnumDataSize;
        DWORD type = 0;
        const LONG error =
            RegEnumValue(m_hKey, index, valueName, &nameSize, nullptr, &type, reinterpret_cast<LPBYTE>(data), &dataSize);
        if (error == ERROR_SUCCESS && type == REG_SZ) {
            ++index;
            return data;
        }
        delete[] data;
        if (error != ERROR_SUCCESS && error != ERROR_MORE_DATA)
            return nullptr;
    }
}
