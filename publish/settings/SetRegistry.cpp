#include "settings/SetRegistry.h"

#include "win32/Errors.h"
#include "win32/Profile.h"
#include "win32/SystemInfo.h"

#include <algorithm>
#include <cstring>

CSetRegistry::CSetRegistry()
{
    OSVERSIONINFO info{};
    info.dwOSVersionInfoSize = sizeof info;
    m_bWin9x = GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

bool CSetRegistry::SetRegistryValue(HKEY root, LPCTSTR subKey, LPCTSTR valueName, LPCTSTR value)
{
    HKEY key = nullptr;
    if (RegCreateKeyA(root, subKey, &key) != ERROR_SUCCESS)
        return false;
    const char* text = value ? value : "";
    // The zero is part of a REG_SZ value: readers that take the stored size as the length of a
    // terminated string would otherwise read past the text.
    const LONG rc = RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                   static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool CSetRegistry::SetIniValue(LPCTSTR section, LPCTSTR keyName, LPCTSTR value, LPCTSTR fileName)
{
    // A bare file name is the one in the user's configuration folder; a system folder is not
    // the place for one user's setting.
    CString name = fileName ? fileName : "";
    const int separator = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    name = name.Mid(separator + 1);
    if (name.IsEmpty())
        return false;
    return WritePrivateProfileStringA(section, keyName, value, name) != FALSE;
}

bool CSetRegistry::SetValue(LPCTSTR subKey, LPCTSTR valueName, LPCTSTR value, LPCTSTR iniSection, HKEY root,
                            LPCTSTR iniFile)
{
    if (m_bWin9x)
        return SetIniValue(iniSection, valueName, value, iniFile);
    return SetRegistryValue(root, subKey, valueName, value);
}
