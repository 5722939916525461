// regsvr: registers in-process automation servers, as an installer does: loads each library
// and calls its DllRegisterServer (DllUnregisterServer with -u).
//   regsvr [-u] library...
#include "win32/Module.h"

#include <cstdio>
#include <cstring>

typedef HRESULT (*RegisterFn)();

int main(int argc, char** argv)
{
    bool unregister = argc > 1 && std::strcmp(argv[1], "-u") == 0;
    int first = unregister ? 2 : 1;
    if (first >= argc) {
        std::fprintf(stderr, "usage: regsvr [-u] library...\n");
        return 2;
    }
    int failures = 0;
    for (int i = first; i < argc; ++i) {
        HMODULE library = LoadLibrary(argv[i]);
        auto entry = library ? reinterpret_cast<RegisterFn>(
                                   GetProcAddress(library, unregister ? "DllUnregisterServer" : "DllRegisterServer"))
                             : nullptr;
        if (!entry) {
            std::fprintf(stderr, "regsvr: %s is no server library\n", argv[i]);
            ++failures;
            continue;
        }
        if (entry() < 0) {
            std::fprintf(stderr, "regsvr: %s did not register\n", argv[i]);
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
