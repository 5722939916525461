// The user's language as the system asks for it, from the POSIX locale (LC_ALL, LC_MESSAGES,
// LANG; "C" and "POSIX" count as English (United States)).
#pragma once

#include "core/Types.h"
#include "win32/LangIds.h"

typedef WORD LANGID;
typedef DWORD LCID;
typedef DWORD LCTYPE;

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_ILANGUAGE 0x00000001
#define LOCALE_SABBREVLANGNAME 0x00000003
#define LOCALE_SENGLANGUAGE 0x00001001
#define LOCALE_SISO639LANGNAME 0x00000059
#define LOCALE_SISO3166CTRYNAME 0x0000005A

LANGID GetUserDefaultLangID();
LCID GetUserDefaultLCID();
LANGID GetSystemDefaultLangID();
// Copies the item with its terminating 0 and returns its length counting the 0 ("DEU" gives
// 4); with size 0 only the length. 0 when the language is not one the system knows
// (ERROR_INVALID_PARAMETER) or the buffer is short (ERROR_INSUFFICIENT_BUFFER).
int GetLocaleInfo(LCID locale, LCTYPE type, LPTSTR buffer, int size);

#define GetLocaleInfoA GetLocaleInfo
