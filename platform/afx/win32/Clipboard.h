// The clipboard by format: text formats and registered formats (RegisterClipboardFormat), their
// data as bytes in global memory blocks, through the desktop's clipboard. Data goes in between
// OpenClipboard and CloseClipboard and reaches the desktop when the clipboard is closed.
#pragma once

#include "core/Types.h"
#include "win32/GlobalMemory.h"
#include "win32/Handles.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8
#define CF_UNICODETEXT 13

// The same name gives the same format (a number from 0xC000 up) in every library.
UINT WINAPI RegisterClipboardFormat(LPCTSTR lpszFormat);
int WINAPI GetClipboardFormatName(UINT format, LPTSTR lpszFormatName, int cchMaxCount);

// FALSE while the clipboard is open already.
BOOL WINAPI OpenClipboard(HWND hWndNewOwner);
BOOL WINAPI CloseClipboard();
// Takes everything off the clipboard; the window that opened it becomes its owner.
BOOL WINAPI EmptyClipboard();
// Puts a block on the clipboard under the format; the clipboard owns the block from then on
// (the caller neither frees nor uses it). CF_TEXT is UTF-8 text up to its first 0, CF_UNICODETEXT
// UTF-16. Null when the clipboard is not open or there is no block (rendering on demand is not
// offered).
HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem);
// The clipboard's data in the format as a block that the clipboard owns (valid until the
// clipboard changes or the same format is read again); null when it has none. Text formats
// end with their 0.
HANDLE WINAPI GetClipboardData(UINT uFormat);
BOOL WINAPI IsClipboardFormatAvailable(UINT format);
int WINAPI CountClipboardFormats();
HWND WINAPI GetClipboardOwner();
HWND WINAPI GetOpenClipboardWindow();

#define RegisterClipboardFormatA RegisterClipboardFormat
#define GetClipboardFormatNameA GetClipboardFormatName
