// FormatMessage over the message tables of modules (compiled from message files) and over
// format strings: inserts "%1" to "%99", each with an optional printf format between
// exclamation marks ("%1!s!", "%2!d!", default "!s!"), and the escapes %0 (end without a
// line break), %n (line break), %r, %t, %%, %., %! and "% ". Texts are UTF-8.
#pragma once

#include "core/Types.h"
#include "win32/Module.h"

#include <cstdarg>

typedef void* HLOCAL;

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

// Formats message `messageId` of `source` (FROM_HMODULE; null: the program), or the format
// string `source` (FROM_STRING), or a system error text (FROM_SYSTEM). `arguments` is a
// va_list* or, with ARGUMENT_ARRAY, a DWORD_PTR array; each insert takes one argument in the
// order of the insert numbers (a "%1!s!" a text, a "%1!d!" an int). With ALLOCATE_BUFFER,
// `buffer` is really an LPTSTR* receiving a buffer of at least `size` bytes that LocalFree
// releases. With MAX_WIDTH_MASK the text's own line breaks become blanks and only %n breaks.
// Returns the length written, 0 on failure (GetLastError: ERROR_MR_MID_NOT_FOUND for an id
// the table does not hold, ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER for inserts
// without arguments).
DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPTSTR buffer, DWORD size,
                    va_list* arguments);

#define FormatMessageA FormatMessage

// Memory that FormatMessage allocates; LocalFree returns null on success.
HLOCAL LocalAlloc(UINT flags, std::size_t bytes);
HLOCAL LocalFree(HLOCAL memory);
#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
