// The version information of module files: the VERSIONINFO block of a module's resources,
// read as the system's version functions read it.
#pragma once

#include "core/Types.h"

typedef UINT* PUINT;

#define VS_FFI_SIGNATURE 0xFEEF04BDL
#define VS_FFI_STRUCVERSION 0x00010000L

// The fixed part of a version block (52 bytes).
struct VS_FIXEDFILEINFO {
    DWORD dwSignature;        // VS_FFI_SIGNATURE
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;    // the file version's first two numbers (high, low word)
    DWORD dwFileVersionLS;    // its last two
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

// The size of the version information of the file a loaded module came from (the module with
// a version block first: the program's own, then the libraries linked into it); 0 when no
// module of the file has one. handle is set to 0.
DWORD GetFileVersionInfoSize(LPCTSTR fileName, LPDWORD handle);
// Copies that information into data (len bytes, at least the size above); FALSE without.
BOOL GetFileVersionInfo(LPCTSTR fileName, DWORD handle, DWORD len, LPVOID data);
// A value of the information: "\\" the fixed part, "\\VarFileInfo\\Translation" the
// language and code-page pairs (WORDs), "\\StringFileInfo\\<block>\\<name>" a text (len in
// characters with its end). Pointers stay inside block. FALSE when there is no such value.
BOOL VerQueryValue(LPCVOID block, LPCTSTR subBlock, LPVOID* buffer, PUINT len);
