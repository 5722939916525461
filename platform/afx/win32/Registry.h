// The registry functions over file-backed stores: HKEY_CURRENT_USER and HKEY_CLASSES_ROOT
// in the user's store ($OXEL_REGISTRY_DIR, else $XDG_CONFIG_HOME/oxel/registry), and
// HKEY_LOCAL_MACHINE in the machine's ($OXEL_MACHINE_REGISTRY_DIR, else /etc/oxel/registry).
// Each root is one INI file: a section per key (its full path), a line per value. Key and
// value names are compared without regard to letter case; "" is the key's default value.
#pragma once

#include "core/Types.h"

struct HKEY__;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef struct SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
struct FILETIME;
typedef FILETIME* PFILETIME;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002)

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F
#define REG_OPTION_NON_VOLATILE 0x00000000L
#define REG_CREATED_NEW_KEY 0x00000001L
#define REG_OPENED_EXISTING_KEY 0x00000002L

// Every function returns ERROR_SUCCESS or an error code: ERROR_FILE_NOT_FOUND for a missing
// key or value, ERROR_MORE_DATA when the buffer is short (with the size needed),
// ERROR_NO_MORE_ITEMS at the end of an enumeration, ERROR_INVALID_HANDLE, ERROR_CANTWRITE.
LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegOpenKey(HKEY key, LPCTSTR subKey, PHKEY result);
LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD reserved, LPTSTR keyClass, DWORD options, REGSAM access,
                    LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LONG RegCreateKey(HKEY key, LPCTSTR subKey, PHKEY result);
LONG RegCloseKey(HKEY key);
// REG_SZ values are returned with their terminating 0 (whether or not it was written).
LONG RegQueryValueEx(HKEY key, LPCTSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// The default value of `subKey` (REG_SZ).
LONG RegQueryValue(HKEY key, LPCTSTR subKey, LPTSTR data, LONG* size);
LONG RegSetValue(HKEY key, LPCTSTR subKey, DWORD type, LPCTSTR data, DWORD size);
LONG RegDeleteValue(HKEY key, LPCTSTR valueName);
// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise), with its values.
LONG RegDeleteKey(HKEY key, LPCTSTR subKey);
LONG RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD reserved, LPTSTR keyClass,
                  LPDWORD classSize, PFILETIME lastWrite);
LONG RegEnumKey(HKEY key, DWORD index, LPTSTR name, DWORD nameSize);
LONG RegEnumValue(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD reserved, LPDWORD type, LPBYTE data,
                  LPDWORD dataSize);
LONG RegQueryInfoKey(HKEY key, LPTSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                     LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                     LPDWORD maxValueLength, LPDWORD securityDescriptor, PFILETIME lastWrite);

#define RegOpenKeyExA RegOpenKeyEx
#define RegOpenKeyA RegOpenKey
#define RegCreateKeyExA RegCreateKeyEx
#define RegCreateKeyA RegCreateKey
#define RegQueryValueExA RegQueryValueEx
#define RegSetValueExA RegSetValueEx
#define RegQueryValueA RegQueryValue
#define RegSetValueA RegSetValue
#define RegDeleteValueA RegDeleteValue
#define RegDeleteKeyA RegDeleteKey
#define RegEnumKeyExA RegEnumKeyEx
#define RegEnumKeyA RegEnumKey
#define RegEnumValueA RegEnumValue
#define RegQueryInfoKeyA RegQueryInfoKey
