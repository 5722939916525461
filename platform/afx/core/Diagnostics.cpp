#include "core/Diagnostics.h"

#include "core/Object.h"
#include "core/String.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace afx_detail {

const char* FormatArg(const CString& s) { return s.GetString(); }

}  // namespace afx_detail

bool AfxTraceEnabled()
{
    static const bool enabled = [] {
        const char* env = std::getenv("OXEL_TRACE");
        if (env)
            return std::strcmp(env, "0") != 0;
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }();
    return enabled;
}

void AfxTraceV(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

void AfxAssertFailed(const char* expression, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, expression);
    std::abort();
}

void AfxAssertValidObject(const CObject* object, const char* file, int line)
{
    if (!object)
        AfxAssertFailed("object != NULL", file, line);
    object->AssertValid();
}
