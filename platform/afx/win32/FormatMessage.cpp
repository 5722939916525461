/*
 * Turns a message id or a format string into finished text. The text comes from the caller, a
 * module's message tables or the built-in system list. A first pass notes which numbered inserts
 * occur and their printf formats, one value per number is then fetched, and a second pass writes
 * the output with escapes and inserts replaced. The fetch sits between the passes because a
 * va_list must be read in order and by type, while a text may name its inserts in any order. The
 * result goes to the caller's buffer or to one from LocalAlloc.
 */
#include "win32/FormatMessage.h"

#include "resources/ResourceFormat.h"
#include "win32/Errors.h"
#include "win32/ModuleRecord.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kMaxInserts = 99;

// Texts of the system error codes that the functions here report.
const std::map<DWORD, const char*>& SystemTexts()
{
    // Looked up by exact value: an HRESULT is not reduced to the system code inside it, so
    // 0x80070005 needs its own entry beside ERROR_ACCESS_DENIED.
    static const std::map<DWORD, const char*> texts = {
        {ERROR_SUCCESS, "The operation completed successfully."},
        {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
        {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
        {ERROR_ACCESS_DENIED, "Access is denied."},
        {ERROR_INVALID_HANDLE, "The handle is invalid."},
        {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
        {ERROR_INVALID_DATA, "The data is invalid."},
        {ERROR_FILE_EXISTS, "The file exists."},
        {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
        {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
        {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
        {ERROR_MOD_NOT_FOUND, "The specified module could not be found."},
        {ERROR_PROC_NOT_FOUND, "The specified procedure could not be found."},
        {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
        {ERROR_MORE_DATA, "More data is available."},
        {ERROR_NO_MORE_ITEMS, "No more data is available."},
        {ERROR_MR_MID_NOT_FOUND, "The system cannot find message text for message number 0x%1 in the message file for %2."},
        {ERROR_BADKEY, "The configuration registry key is invalid."},
        {ERROR_CANTOPEN, "The configuration registry key could not be opened."},
        {ERROR_CANTREAD, "The configuration registry key could not be read."},
        {ERROR_CANTWRITE, "The configuration registry key could not be written."},
        {ERROR_KEY_DELETED, "Illegal operation attempted on a registry key that has been marked for deletion."},
        {ERROR_TIMEOUT, "This operation returned because the timeout period expired."},
        // HRESULTs of COM and automation
        {0x8000FFFF, "Catastrophic failure"},
        {0x80004001, "Not implemented"},
        {0x80004002, "No such interface supported"},
        {0x80004003, "Invalid pointer"},
        {0x80004004, "Operation aborted"},
        {0x80004005, "Unspecified error"},
        {0x80070005, "Access is denied."},
        {0x8007000E, "Not enough memory resources are available to complete this operation."},
        {0x80070057, "The parameter is incorrect."},
        {0x80040110, "Class does not support aggregation (or class object is remote)"},
        {0x80040111, "ClassFactory cannot supply requested class"},
        {0x80040154, "Class not registered"},
        {0x800401F0, "CoInitialize has not been called."},
        {0x800401F3, "Invalid class string"},
        {0x800401FB, "Object is not registered"},
        {0x800401E3, "Operation unavailable"},
        {0x80080005, "Server execution failed"},
        {0x80010108, "The object invoked has disconnected from its clients."},
        {0x8001011F, "This operation returned because the timeout period expired."},
        {0x80010105, "The server threw an exception."},
        {0x80020001, "Unknown interface."},
        {0x80020003, "Member not found."},
        {0x80020004, "Parameter not found."},
        {0x80020005, "Type mismatch."},
        {0x80020006, "Unknown name."},
        {0x80020007, "No named arguments."},
        {0x80020008, "Bad variable type."},
        {0x80020009, "Exception occurred."},
        {0x8002000A, "Out of present range."},
        {0x8002000B, "Invalid index."},
        {0x8002000E, "Invalid number of parameters."},
        {0x8002000F, "Parameter not optional."},
    };
    return texts;
}

// Searches the module's message tables in resource order and stops at the first that holds the id.
// Language 0 accepts any language; another value must match exactly, with no fallback. A table
// that cannot be decoded is passed over, and `text` is left alone when the result is false.
bool FindModuleMessage(HMODULE module, DWORD id, DWORD language, std::string& text)
{
    std::shared_ptr<const afxres::ResourceSet> set = afxres::ModuleResources(module);
    if (!set)
        return false;
    for (const afxres::Resource& r : set->resources) {
        if (!(r.type == afxres::ResId(afxres::kMessageTable)))
            continue;
        if (language != 0 && r.language != language)
            continue;
        afxres::MessageTable table;
        if (!afxres::Decode(r.data.data(), r.data.size(), table))
            continue;
        if (const std::string* found = table.Find(id)) {
            text = *found;
            return true;
        }
    }
    return false;
}

// What the first pass learns about one insert number. An insert without a format of its own keeps
// "s" and so takes a text.
struct Insert {
    std::string spec = "s";   // the printf format without '%'
    bool used = false;
};

// The conversion letter is the last one of the format, after flags, width and size: "-10s" gives
// 's', "08lX" gives 'X'.
char Conversion(const std::string& spec) { return spec.empty() ? 's' : spec.back(); }

// The size prefix of a conversion: 'l', 'L' (64-bit: ll, I64) or 0.
char SizeOf(const std::string& spec)
{
    // The 64-bit spellings are tested first, since "lld" would also pass the test for a single
    // 'l'.
    if (spec.find("I64") != std::string::npos || spec.find("ll") != std::string::npos)
        return 'L';
    if (spec.find('l') != std::string::npos)
        return 'l';
    return 0;
}

// printf's spelling of a FormatMessage spec ("I64d" -> "lld").
std::string PrintfSpec(std::string spec)
{
    std::size_t p = spec.find("I64");
    if (p != std::string::npos)
        spec.replace(p, 3, "ll");
    return "%" + spec;
}

// Formats one fetched value. It travels as a pointer-sized number and is cast back here to the
// type the format names, because snprintf reads its arguments by that type.
std::string FormatOne(const std::string& spec, DWORD_PTR value)
{
    std::string f = PrintfSpec(spec);
    char c = Conversion(spec);
    char buf[128];
    // A text has no fixed limit, so a first call only measures: "-10s" with "abc" yields 10. The
    // second call writes that many characters plus the terminator. A null pointer prints as an
    // empty text.
    if (c == 's') {
        const char* text = reinterpret_cast<const char*>(value);
        int n = std::snprintf(nullptr, 0, f.c_str(), text ? text : "");
        std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
        std::snprintf(out.data(), out.size() + 1, f.c_str(), text ? text : "");
        return out;
    }
    // Numbers share the fixed buffer, and snprintf cuts what exceeds 127 characters. In the plain
    // int case the cast keeps the low 32 bits, so -1 fetched as 0xFFFFFFFF becomes -1 again.
    char size = SizeOf(spec);
    if (size == 'L')
        std::snprintf(buf, sizeof buf, f.c_str(), static_cast<long long>(value));
    else if (size == 'l')
        std::snprintf(buf, sizeof buf, f.c_str(), static_cast<long>(value));
    else if (c == 'p')
        std::snprintf(buf, sizeof buf, f.c_str(), reinterpret_cast<void*>(value));
    else
        std::snprintf(buf, sizeof buf, f.c_str(), static_cast<int>(value));
    return buf;
}

}  // namespace

DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPTSTR buffer, DWORD size,
                    va_list* arguments)
{
    std::string text;
    // A format string takes precedence over the other sources; the id and language are then not
    // used.
    if (flags & FORMAT_MESSAGE_FROM_STRING) {
        if (!source) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        text = static_cast<const char*>(source);
    } else {
        bool found = false;
        if (flags & FORMAT_MESSAGE_FROM_HMODULE)
            found = FindModuleMessage(static_cast<HMODULE>(const_cast<void*>(source)), messageId, languageId, text);
        // The system list is only a fallback when a module was searched too. Its texts get a line
        // break at the end, which becomes a blank in one-line mode.
        if (!found && (flags & FORMAT_MESSAGE_FROM_SYSTEM)) {
            auto it = SystemTexts().find(messageId);
            if (it != SystemTexts().end()) {
                text = std::string(it->second) + "\r\n";
                found = true;
            }
        }
        // Also reached when the flags name no source.
        if (!found) {
            SetLastError(ERROR_MR_MID_NOT_FOUND);
            return 0;
        }
    }
    bool ignoreInserts = flags & FORMAT_MESSAGE_IGNORE_INSERTS;
    // Only the full mask counts; a smaller width such as 80 causes no wrapping.
    bool oneLine = (flags & FORMAT_MESSAGE_MAX_WIDTH_MASK) == FORMAT_MESSAGE_MAX_WIDTH_MASK;

    // First pass: which inserts the text uses, and their formats.
    std::vector<Insert> inserts(kMaxInserts + 1);
    int highest = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        std::size_t j = i + 1;
        int number = 0;
        // The limit is checked before a digit is taken: "%100" is insert 10 followed by the
        // character '0'.
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && number * 10 + (text[j] - '0') <= kMaxInserts)
            number = number * 10 + (text[j++] - '0');
        if (number == 0) {
            // Without this skip the second '%' of "%%1" would start an insert, although the output
            // is just "%1".
            ++i;   // an escape: skips the character after '%'
            continue;
        }
        Insert& insert = inserts[number];
        if (j < text.size() && text[j] == '!') {
            // Without a closing '!' the mark is ordinary text: "%1!" prints the value and then
            // '!'. When a number occurs more than once, its last explicit format serves all
            // occurrences, so in "%1!d! %1" both print as numbers.
            std::size_t close = text.find('!', j + 1);
            if (close != std::string::npos) {
                insert.spec = text.substr(j + 1, close - j - 1);
                j = close + 1;
            }
        }
        insert.used = true;
        highest = std::max(highest, number);
        // The loop adds one, so scanning resumes right behind the insert: for "%2!d!" at 0, j is 5
        // and i becomes 4.
        i = j - 1;
    }
    // Some system texts have inserts as well: the one for ERROR_MR_MID_NOT_FOUND uses %1 and %2,
    // so it needs arguments or FORMAT_MESSAGE_IGNORE_INSERTS.
    if (!ignoreInserts && highest > 0 && !arguments) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }

    // The arguments, read in insert order: a text or pointer-sized number for each.
    std::vector<DWORD_PTR> values(static_cast<std::size_t>(highest) + 1, 0);
    if (!ignoreInserts && highest > 0) {
        if (flags & FORMAT_MESSAGE_ARGUMENT_ARRAY) {
            // The array counts from 0 and the inserts from 1. It must reach up to the highest
            // number used, gaps included.
            const DWORD_PTR* array = reinterpret_cast<const DWORD_PTR*>(arguments);
            for (int n = 1; n <= highest; ++n)
                values[n] = array[n - 1];
        } else {
            // Each va_arg type must match what the caller passed, or the following arguments would
            // be misread. A number the text leaves out still consumes one pointer-sized argument:
            // "%1 %3" takes three, and the second is never printed.
            for (int n = 1; n <= highest; ++n) {
                const Insert& insert = inserts[n];
                char c = Conversion(insert.spec);
                char sz = SizeOf(insert.spec);
                if (!insert.used || c == 's' || c == 'p' || c == 'S')
                    values[n] = reinterpret_cast<DWORD_PTR>(va_arg(*arguments, void*));
                else if (sz == 'L')
                    values[n] = static_cast<DWORD_PTR>(va_arg(*arguments, long long));
                else if (sz == 'l')
                    values[n] = static_cast<DWORD_PTR>(va_arg(*arguments, long));
                else
                    values[n] = static_cast<DWORD_PTR>(static_cast<unsigned int>(va_arg(*arguments, int)));
            }
        }
    }

    // Second pass: the output.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // "\r\n" counts as one break and gives one blank. Breaks from %n or from inserted values
        // are appended further down and so are kept.
        if (oneLine && (c == '\r' || c == '\n')) {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += ' ';
            continue;
        }
        if (c != '%' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        char e = text[i + 1];
        // Tested before the digits, since '0' is one too. Ending here also drops a line break
        // stored after the %0.
        if (e == '0')
            break;
        if (std::isdigit(static_cast<unsigned char>(e))) {
            std::size_t j = i + 1;
            int number = 0;
            // Must read numbers exactly as the first pass does, because the result indexes the
            // formats and values gathered there.
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && number * 10 + (text[j] - '0') <= kMaxInserts)
                number = number * 10 + (text[j++] - '0');
            std::size_t end = j;
            if (j < text.size() && text[j] == '!') {
                std::size_t close = text.find('!', j + 1);
                if (close != std::string::npos)
                    end = close + 1;
            }
            // Ignored inserts are copied whole, format included ("%1!d!" stays as it is), so that
            // the result can serve as a format string later.
            if (ignoreInserts)
                out.append(text, i, end - i);
            else
                out += FormatOne(inserts[number].spec, values[number]);
            i = end - 1;
            continue;
        }
        ++i;
        switch (e) {
        case 'n': out += "\r\n"; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: out += e; break;   // %%, %., %!, "% " and the rest stand for themselves
        }
    }

    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        if (!buffer) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // Here `size` is a minimum: five characters with size 0 get 6 bytes, with size 64 they get
        // 64. The caller's pointer is set only once the allocation has succeeded.
        std::size_t bytes = std::max<std::size_t>(out.size() + 1, size);
        char* allocated = static_cast<char*>(LocalAlloc(LPTR, bytes));
        if (!allocated) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        std::memcpy(allocated, out.c_str(), out.size() + 1);
        *reinterpret_cast<LPTSTR*>(buffer) = allocated;
        return static_cast<DWORD>(out.size());
    }
    // The terminator needs room as well: five characters fail with size 5 and fit with 6. Nothing
    // is written when the text is too long.
    if (!buffer || out.size() + 1 > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    // The length excludes the terminator. An empty text also returns 0, but without setting an
    // error.
    return static_cast<DWORD>(out.size());
}

// Zero bytes are raised to one, so that null can only mean failure. Flags other than LMEM_ZEROINIT
// have no effect.
HLOCAL LocalAlloc(UINT flags, std::size_t bytes)
{
    return (flags & LMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
}

// Takes memory from LocalAlloc, as both rest on the C heap; null is accepted and does nothing.
HLOCAL LocalFree(HLOCAL memory)
{
    std::free(memory);
    return nullptr;
}
