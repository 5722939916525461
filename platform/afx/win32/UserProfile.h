// The user's profile ("win.ini" in the folder that bare INI file names resolve in, see
// Profile.h), whose "windows" section names the program's default printer ("device"), apart
// from the desktop's printing settings.
#pragma once

#include "core/Types.h"

DWORD GetProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size);
// A null value removes the key.
BOOL WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value);
