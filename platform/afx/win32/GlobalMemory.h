// Global memory blocks: the handles the clipboard and data transfer pass around. A handle
// names a block of bytes; GlobalLock gives its address (the same one each time here, as with
// fixed memory), GlobalFree ends it. Handles of freed blocks are refused.
#pragma once

#include "core/Types.h"

#include <cstddef>

typedef void* HGLOBAL;
typedef std::size_t SIZE_T;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Null (ERROR_NOT_ENOUGH_MEMORY) when the block cannot be had. Blocks are zeroed with
// GMEM_ZEROINIT.
HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
// Null for the block of a freed or unknown handle.
LPVOID WINAPI GlobalLock(HGLOBAL hMem);
// FALSE once the last lock is undone.
BOOL WINAPI GlobalUnlock(HGLOBAL hMem);
SIZE_T WINAPI GlobalSize(HGLOBAL hMem);
// Null on success; the handle itself when it names no block.
HGLOBAL WINAPI GlobalFree(HGLOBAL hMem);
