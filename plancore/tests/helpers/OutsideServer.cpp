// An outside server library of the tests: it notes in the file $PLANCORE_SERVER_LOG that it
// was loaded and that its registration ran, one line each.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Note(const char* what)
{
    const char* log = std::getenv("PLANCORE_SERVER_LOG");
    if (!log)
        return;
    if (std::FILE* file = std::fopen(log, "a")) {
        std::fprintf(file, "%s %s\n", SERVER_NAME, what);
        std::fclose(file);
    }
}

struct LoadNote {
    LoadNote() { Note("loaded"); }
} loadNote;

}  // namespace

// Returns the framework's HRESULT (32 bits), the type its caller calls it through.
extern "C" __attribute__((visibility("default"))) std::int32_t DllRegisterServer()
{
    Note("registered");
    return 0;
}
