/*
 * Keeps the table of loaded modules behind the HMODULE handles and the list of resource sets
 * embedded in the binaries. A lookup by name tries the records already made, then the embedded
 * sets; LoadLibraryEx goes on from there to the file system. Records for the program and for
 * linked-in sets are made at the first request. One mutex guards both tables, and a caller's
 * handle is checked against the module table before it is dereferenced.
 */
#include "win32/Module.h"

#include "resources/EmbeddedResources.h"
#include "resources/ResourceFormat.h"
#include "win32/Errors.h"
#include "win32/ModuleRecord.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One registered resource set, still encoded. The data is not copied, so the bytes must stay in
// place as long as the entry; owner is the key by which the EmbeddedSet destructor finds it again.
struct Embedded {
    const afxres::EmbeddedSet* owner;
    std::string name;
    const char* data;
    std::size_t size;
    bool program;
};

// Process-wide tables, never destroyed: modules may be asked for during static destruction.
struct State {
    // Recursive because dlopen runs while it is held: the constructors of the opened object
    // register their EmbeddedSet on the same thread and lock it again. A plain mutex would
    // deadlock there.
    std::recursive_mutex mutex;
    std::vector<Embedded> embedded;
    std::vector<std::unique_ptr<HINSTANCE__>> modules;
    // Points into modules; null until Program is first called.
    HINSTANCE__* program = nullptr;
};

State& Modules()
{
    // Created at first use, so a set registered during static initialization finds the tables
    // whatever the order of initialization.
    static State* state = new State;
    return *state;
}

bool SameName(const std::string& a, const std::string& b)
{
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter b. The casts are needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "planmodel.DLL", "libplanmodel.so", "x/oxelENU.res" -> "planmodel", "planmodel", "oxelENU".
std::string ModuleName(const fs::path& file)
{
    std::string ext = Lower(file.extension().string());
    // Other suffixes stay part of the name: "libx.so.2" has the extension ".2" and is kept whole.
    std::string stem = (ext == ".dll" || ext == ".so" || ext == ".res") ? file.stem().string() : file.filename().string();
    // The size check keeps "lib.so" from ending up with an empty name.
    if (ext == ".so" && stem.rfind("lib", 0) == 0 && stem.size() > 3)
        stem = stem.substr(3);
    return stem;
}

// Empty when the link cannot be read.
fs::path ProgramPath()
{
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

std::shared_ptr<const afxres::ResourceSet> DecodeSet(const char* data, std::size_t size)
{
    auto set = std::make_shared<afxres::ResourceSet>();
    // A set that does not decode gives null, which the rest of the code reads as a module without
    // resources or, for a .res file, as a failed load.
    if (!afxres::Decode(reinterpret_cast<const std::uint8_t*>(data), size, *set))
        return nullptr;
    return set;
}

// The result points into s.embedded, so registering or removing a set invalidates it. Look it up
// after a dlopen, not before.
const Embedded* FindEmbedded(State& s, const std::string& name)
{
    for (const Embedded& e : s.embedded) {
        if (SameName(e.name, name))
            return &e;
    }
    return nullptr;
}

// The vector may move its elements as it grows, but the records stay where they are on the heap,
// so the returned pointer can serve as the handle.
HINSTANCE__* Add(State& s, std::unique_ptr<HINSTANCE__> module)
{
    s.modules.push_back(std::move(module));
    return s.modules.back().get();
}

// Makes the program's record at the first call. Resources are a separate step: while no program
// set has been registered they stay null, and the next call looks again.
HINSTANCE__* Program(State& s)
{
    if (!s.program) {
        auto m = std::make_unique<HINSTANCE__>();
        m->path = ProgramPath().string();
        m->name = fs::path(m->path).filename().string();
        // A null name gives a handle whose dlsym searches the program itself and the libraries
        // loaded with it.
        m->library = dlopen(nullptr, RTLD_NOW);
        m->linkedIn = true;
        s.program = Add(s, std::move(m));
    }
    // Sets register while the program starts; the first caller may come before its own.
    if (!s.program->resources) {
        for (const Embedded& e : s.embedded) {
            if (e.program) {
                // The name the set was registered under replaces the file name taken from the
                // path, so later lookups go by the registered one.
                s.program->name = e.name;
                s.program->resources = DecodeSet(e.data, e.size);
                break;
            }
        }
    }
    return s.program;
}

// Finds a module without touching the file system: first among the existing records, then among
// the embedded sets, for which a record is made now. Being in s.modules afterwards, it is found by
// the first loop next time. Adds no reference.
HINSTANCE__* Loaded(State& s, const std::string& name)
{
    for (auto& m : s.modules) {
        if (SameName(m->name, name))
            return m.get();
    }
    if (const Embedded* e = FindEmbedded(s, name)) {
        if (e->program)
            return Program(s);
        auto m = std::make_unique<HINSTANCE__>();
        m->name = e->name;
        m->path = ProgramPath().string();
        m->linkedIn = true;
        // A library linked into the program exports what the program exports: its entry
        // points are found with GetProcAddress as a shared object's would be.
        m->library = Program(s)->library;
        m->resources = DecodeSet(e->data, e->size);
        return Add(s, std::move(m));
    }
    return nullptr;
}

// Compares addresses without dereferencing `module`, so it can be asked about a handle that has
// already been freed. The caller must hold the mutex.
bool IsLive(State& s, HINSTANCE module)
{
    return std::any_of(s.modules.begin(), s.modules.end(), [&](const auto& m) { return m.get() == module; });
}

// A file of `dir` whose name equals `name` without regard to letter case.
fs::path FindInFolder(const fs::path& dir, const std::string& name)
{
    std::error_code ec;
    fs::path exact = dir / name;
    // The exact spelling is tried first, which spares a scan of the folder and gives it preference
    // over a file differing in case.
    if (fs::is_regular_file(exact, ec))
        return exact;
    // With the error code a missing or unreadable folder yields an empty range instead of an
    // exception.
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        if (SameName(e.path().filename().string(), name) && e.is_regular_file(ec))
            return e.path();
    }
    return {};
}

HINSTANCE__* OpenResourceFile(State& s, const fs::path& path, const std::string& name)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto set = DecodeSet(bytes.data(), bytes.size());
    // A file that could not be opened has its fail bit set but not its end-of-file bit, and is
    // rejected here whatever Decode made of the empty bytes.
    if (!in.good() && !in.eof())
        set = nullptr;
    if (!set) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    auto m = std::make_unique<HINSTANCE__>();
    m->name = name;
    m->path = fs::absolute(path).string();
    m->resources = std::move(set);
    m->references = 1;
    return Add(s, std::move(m));
}

HINSTANCE__* OpenSharedObject(State& s, const std::string& file, const std::string& name)
{
    // The object stays mapped after its last FreeLibrary: what its code put on the heap or
    // registered (its own copies of static libraries, sessions, atexit handlers) would
    // otherwise point into unmapped code or be lost. The module's handle still goes.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle)
        return nullptr;
    for (auto& m : s.modules) {
        // dlopen returns the same handle for an object already open and counts it again. Closing
        // that extra count leaves one per record, which matches the single dlclose in FreeLibrary;
        // further loads are counted in references.
        if (m->library == handle) {   // the same object under another name
            dlclose(handle);
            ++m->references;
            return m.get();
        }
    }
    auto m = std::make_unique<HINSTANCE__>();
    m->name = name;
    m->path = file;
    m->library = handle;
    m->references = 1;
    // A shared object built with embedded resources registered them when it was opened.
    if (const Embedded* e = FindEmbedded(s, name))
        m->resources = DecodeSet(e->data, e->size);
    return Add(s, std::move(m));
}

}  // namespace

namespace afxres {

// The name is copied, the data is not.
EmbeddedSet::EmbeddedSet(const char* moduleName, const char* data, std::size_t size, bool program)
{
    State& s = Modules();
    std::lock_guard lock(s.mutex);
    s.embedded.push_back({this, moduleName, data, size, program});
}

// Matches by owner rather than by name, so another set registered under the same name keeps its
// entry.
EmbeddedSet::~EmbeddedSet()
{
    State& s = Modules();
    std::lock_guard lock(s.mutex);
    s.embedded.erase(std::remove_if(s.embedded.begin(), s.embedded.end(),
                                    [this](const Embedded& e) { return e.owner == this; }),
                     s.embedded.end());
}

std::shared_ptr<const ResourceSet> ModuleResources(HINSTANCE module)
{
    State& s = Modules();
    std::lock_guard lock(s.mutex);
    if (!module)
        return Program(s)->resources;
    // Returns shared ownership: the caller can go on using the set even if the module is freed
    // meanwhile.
    return IsLive(s, module) ? module->resources : nullptr;
}

HINSTANCE ProgramModule()
{
    State& s = Modules();
    std::lock_guard lock(s.mutex);
    return Program(s);
}

bool IsLoadedModule(HINSTANCE module)
{
    if (!module)
        return false;
    State& s = Modules();
    std::lock_guard lock(s.mutex);
    return IsLive(s, module);
}

// Not a pure query: Loaded makes records for linked-in sets that nobody has asked for yet, so they
// appear in the result.
std::vector<HINSTANCE> ModulesOfFile(const std::string& path)
{
    State& s = Modules();
    std::lock_guard lock(s.mutex);
    std::vector<HINSTANCE> found;
    HINSTANCE__* program = Program(s);
    if (program->path == path) {
        found.push_back(program);
        // The sets linked into the program come from its file too.
        for (const Embedded& e : s.embedded)
            if (!e.program)
                if (HINSTANCE__* m = Loaded(s, e.name); m && m != program)
                    found.push_back(m);
    }
    // Linked-in modules carry the program's path as well, so those found above are skipped here.
    for (auto& m : s.modules)
        if (m->path == path && std::find(found.begin(), found.end(), m.get()) == found.end())
            found.push_back(m.get());
    return found;
}

}  // namespace afxres

HMODULE LoadLibraryEx(LPCTSTR fileName, HANDLE, DWORD)
{
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string given = fileName;
    // Windows separators become slashes so that fs::path splits off the folder.
    std::replace(given.begin(), given.end(), '\\', '/');
    fs::path path(given);
    std::string name = ModuleName(path);

    State& s = Modules();
    std::lock_guard lock(s.mutex);
    if (HINSTANCE__* m = Loaded(s, name)) {
        // Linked-in modules are not counted, and FreeLibrary does not count them down either.
        if (!m->linkedIn)
            ++m->references;
        return m;
    }

    bool hasFolder = path.has_parent_path();
    fs::path folder = hasFolder ? path.parent_path() : ProgramPath().parent_path();
    std::vector<std::string> candidates = {name + ".res", "lib" + name + ".so", name + ".so"};
    // A file asked for by its .so name is tried under that name first: "x/libplanmodel.so" tries
    // libplanmodel.so, then planmodel.res and the rest.
    if (Lower(path.extension().string()) == ".so")
        candidates.insert(candidates.begin(), path.filename().string());
    for (const std::string& candidate : candidates) {
        fs::path found = FindInFolder(folder, candidate);
        if (found.empty())
            continue;
        // A .res file ends the search even when it does not decode, so the caller sees
        // ERROR_INVALID_DATA. A shared object that fails to open lets the next candidate have its
        // turn.
        if (Lower(found.extension().string()) == ".res")
            return OpenResourceFile(s, found, name);
        if (HINSTANCE__* m = OpenSharedObject(s, fs::absolute(found).string(), name))
            return m;
    }
    if (!hasFolder) {
        // The name contains no slash here, so dlopen goes through its own search path.
        if (HINSTANCE__* m = OpenSharedObject(s, given, name))
            return m;
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

HMODULE LoadLibrary(LPCTSTR fileName) { return LoadLibraryEx(fileName, nullptr, 0); }

BOOL FreeLibrary(HMODULE module)
{
    State& s = Modules();
    // Declared outside the locked block so that the record outlives it: once off the table no
    // lookup accepts the handle, and the resource chain and dlclose are then called without the
    // mutex held.
    std::unique_ptr<HINSTANCE__> gone;
    {
        std::lock_guard lock(s.mutex);
        if (!module || !IsLive(s, module)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // The test order matters: a linked-in module returns before its count is touched. After
        // two loads the first call brings references to 1 and returns; the second reaches 0 and
        // unloads.
        if (module->linkedIn || --module->references > 0)
            return TRUE;
        auto it = std::find_if(s.modules.begin(), s.modules.end(), [&](const auto& m) { return m.get() == module; });
        gone = std::move(*it);
        s.modules.erase(it);
    }
    afxres::ForgetResourceModule(gone.get());
    // Null for resource-only modules, which were never opened with dlopen.
    if (gone->library)
        dlclose(gone->library);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    State& s = Modules();
    std::lock_guard lock(s.mutex);
    HINSTANCE__* m = module ? module : Program(s);
    if (!IsLive(s, m) || !procName) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // For a linked-in library this searches the program's handle, so equal names in two such
    // libraries cannot be told apart.
    void* symbol = m->library ? dlsym(m->library, procName) : nullptr;
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    FARPROC proc;
    static_assert(sizeof proc == sizeof symbol);
    // Copies the bits because C++ does not guarantee a cast from an object pointer to a function
    // pointer; the assertion checks that the sizes agree.
    std::memcpy(&proc, &symbol, sizeof proc);
    return proc;
}

DWORD GetModuleFileName(HMODULE module, LPTSTR fileName, DWORD size)
{
    std::string path;
    {
        State& s = Modules();
        std::lock_guard lock(s.mutex);
        HINSTANCE__* m = module ? module : Program(s);
        if (!IsLive(s, m)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        // Copied under the lock, since another thread may free the module before the text is
        // written out.
        path = m->path;
    }
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The terminating 0 needs room too. A 10-character path with size 10 is cut to 9 characters
    // and returns 10; with size 11 it fits and also returns 10, so compare the result with size to
    // detect a cut.
    if (path.size() >= size) {
        std::memcpy(fileName, path.data(), size - 1);
        fileName[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(fileName, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

HMODULE GetModuleHandle(LPCTSTR moduleName)
{
    State& s = Modules();
    std::lock_guard lock(s.mutex);
    if (!moduleName)
        return Program(s);
    std::string given = moduleName;
    std::replace(given.begin(), given.end(), '\\', '/');
    // Can make the record of a linked-in set at its first mention, but does not open files.
    if (HINSTANCE__* m = Loaded(s, ModuleName(fs::path(given))))
        return m;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}
