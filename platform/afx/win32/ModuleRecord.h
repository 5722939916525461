// What a module handle points to (internal to the framework's module and resource code).
#pragma once

#include "win32/Module.h"

#include <memory>
#include <string>
#include <vector>

namespace afxres {
struct ResourceSet;
}

struct HINSTANCE__ {
    std::string name;            // the module's name without folder and suffix ("planmodel")
    std::string path;            // the file it came from
    void* library = nullptr;     // dlopen handle of a shared object (and of the program)
    std::shared_ptr<const afxres::ResourceSet> resources;   // null when it has none
    int references = 0;
    bool linkedIn = false;       // the program, or a library linked into it: never unloaded
};

namespace afxres {

// The module's resources if `module` is a live handle (null: the program's); null otherwise.
std::shared_ptr<const ResourceSet> ModuleResources(HINSTANCE module);

// The program's own module.
HINSTANCE ProgramModule();

// Whether the handle names a module that is loaded now (null names none).
bool IsLoadedModule(HINSTANCE module);

// The loaded modules that came from the file (the program first, then the sets linked into
// it, then libraries loaded from it).
std::vector<HINSTANCE> ModulesOfFile(const std::string& path);

// Called by FreeLibrary before a module goes, so that the resource chain forgets it.
void ForgetResourceModule(HINSTANCE module);

}  // namespace afxres
