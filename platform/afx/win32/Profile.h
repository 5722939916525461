// The private-profile functions over INI files. A file given without a folder ("revaz.ini")
// is the one of that name in the user's configuration folder ($XDG_CONFIG_HOME/oxel, else
// ~/.config/oxel), which stands in for the Windows folder; backslashes in paths are folder
// separators. Section and key names are compared without regard to letter case.
#pragma once

#include "core/Types.h"

// The value of `key` in `section` (surrounding quotes removed), else `defaultValue`, cut to
// size - 1 bytes; the length copied. A null section lists the section names, a null key the
// section's keys, each ended by 0 and the list by a second 0.
DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size,
                              LPCTSTR fileName);
// The key's value read as a number (leading digits, optional sign), else `defaultValue`.
UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, INT defaultValue, LPCTSTR fileName);
// Writes the value; a null value removes the key, a null key the whole section.
BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR fileName);
// The section's "key=value" lines, each ended by 0 and the list by a second 0.
DWORD GetPrivateProfileSection(LPCTSTR section, LPTSTR buffer, DWORD size, LPCTSTR fileName);

// The folder that bare INI file names resolve in (see above); the length copied.
UINT GetWindowsDirectory(LPTSTR buffer, UINT size);
UINT GetSystemDirectory(LPTSTR buffer, UINT size);

#define GetPrivateProfileStringA GetPrivateProfileString
#define GetPrivateProfileIntA GetPrivateProfileInt
#define WritePrivateProfileStringA WritePrivateProfileString
#define GetPrivateProfileSectionA GetPrivateProfileSection
#define GetWindowsDirectoryA GetWindowsDirectory
#define GetSystemDirectoryA GetSystemDirectory
