// Diagnostics of the framework: TRACE, ASSERT, VERIFY and their relatives.
// TRACE writes printf-style text to stderr in debug builds, or in any build when the
// environment variable OXEL_TRACE is set (to anything but "0"). ASSERT and ASSERT_VALID
// check only in debug builds (NDEBUG not defined) and abort with the failed expression;
// VERIFY always evaluates its expression.
#pragma once

#include "core/Types.h"

#include <type_traits>

class CObject;
class CString;

namespace afx_detail {

// Arguments of printf-style functions: a CString passes as its text, everything else as
// itself. Class objects cannot travel through "...", so they are refused at compile time.
const char* FormatArg(const CString& s);
template <typename T>
inline std::decay_t<const T&> FormatArg(const T& value)
{
    using Arg = std::decay_t<const T&>;
    static_assert(std::is_arithmetic_v<Arg> || std::is_pointer_v<Arg> || std::is_enum_v<Arg>
                      || std::is_null_pointer_v<Arg>,
                  "only numbers, pointers, enums and CString can be formatted");
    return value;
}

}  // namespace afx_detail

// True when TRACE output is on for this process.
bool AfxTraceEnabled();
// Writes printf-style text to stderr when tracing is on.
void AfxTraceV(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Reports a failed assertion with its place and aborts.
[[noreturn]] void AfxAssertFailed(const char* expression, const char* file, int line);
// Runs the object's AssertValid after checking the pointer.
void AfxAssertValidObject(const CObject* object, const char* file, int line);

template <typename... Args>
inline void AfxTrace(const char* format, const Args&... args)
{
    if (!AfxTraceEnabled())
        return;
    // The format is the caller's printf text, with or without arguments, as TRACE takes it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    AfxTraceV(format, afx_detail::FormatArg(args)...);
#pragma GCC diagnostic pop
}

#define TRACE(...) AfxTrace(__VA_ARGS__)
#define TRACE0(text) AfxTrace("%s", text)
#define TRACE1(format, a) AfxTrace(format, a)
#define TRACE2(format, a, b) AfxTrace(format, a, b)
#define TRACE3(format, a, b, c) AfxTrace(format, a, b, c)

#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#define ASSERT_VALID(pOb) ((void)0)
#define VERIFY(f) ((void)(f))
#else
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailed(#f, __FILE__, __LINE__))
#define ASSERT_VALID(pOb) AfxAssertValidObject((pOb), __FILE__, __LINE__)
#define VERIFY(f) ASSERT(f)
#endif

#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#define UNUSED(x) ((void)(x))
#define UNUSED_ALWAYS(x) ((void)(x))
#define DEBUG_NEW new
#define THIS_FILE __FILE__
