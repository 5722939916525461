// The temporary folder, temporary file names and the current folder.
#pragma once

#include "core/Types.h"

// $TMPDIR (else /tmp) with a trailing '/'; the length copied, or the size needed (with its
// 0) when `size` is too small.
DWORD GetTempPath(DWORD size, LPTSTR buffer);
// `folder` + up to three letters of `prefix` + a hexadecimal number + ".tmp" into `name`
// (MAX_PATH bytes). With `unique` 0 the number is chosen and the file created empty, so that
// no one else takes the name; returns the number, 0 on failure.
UINT GetTempFileName(LPCTSTR folder, LPCTSTR prefix, UINT unique, LPTSTR name);
DWORD GetCurrentDirectory(DWORD size, LPTSTR buffer);
// Looks the file up in each folder of the ';'-separated path (null: the program's folder, the
// current folder, then $PATH), `extension` appended when the name has none. The full name
// into the buffer (and where its file part starts), returning its length; the size needed
// (with its 0) when the buffer is short; 0 when not found (ERROR_FILE_NOT_FOUND). An
// absolute name is checked as it is; relative parts are looked up under each folder.
DWORD SearchPath(LPCTSTR path, LPCTSTR fileName, LPCTSTR extension, DWORD size, LPTSTR buffer, LPTSTR* filePart);

#define GetTempPathA GetTempPath
#define GetTempFileNameA GetTempFileName
#define GetCurrentDirectoryA GetCurrentDirectory
#define SearchPathA SearchPath
