// Registration of the resource sets that the resource compiler embeds in programs and
// libraries; the generated source defines one EmbeddedSet, which registers at start-up.
#pragma once

#include <cstddef>

namespace afxres {

class EmbeddedSet {
public:
    // `data` stays valid for the life of the program (it is the generated constant).
    EmbeddedSet(const char* moduleName, const char* data, std::size_t size, bool program);
    ~EmbeddedSet();   // a shared object's set goes when the object is unloaded
    EmbeddedSet(const EmbeddedSet&) = delete;
    EmbeddedSet& operator=(const EmbeddedSet&) = delete;
};

}  // namespace afxres
