// The resource compiler's job: resource scripts and message files into one compiled set,
// written as a resource file or as C++ source that embeds it in a program or library.
#pragma once

#include "resources/ResourceFormat.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rc {

struct CompileOptions {
    std::vector<std::filesystem::path> inputs;        // .rc scripts and .mc message files
    std::vector<std::filesystem::path> includeDirs;
    std::vector<std::string> defines;                 // NAME or NAME=VALUE
};

struct CompileResult {
    afxres::ResourceSet set;
    std::string messageHeader;            // symbolic names of the message files' messages
    std::vector<std::string> dependencies;  // every file read
};

// Throws CompileError.
CompileResult Compile(const CompileOptions& options);

// C++ source that registers `set` under `moduleName` when the program starts; `program`
// marks it as the program's own set.
std::string EmbeddingSource(const afxres::ResourceSet& set, const std::string& moduleName, bool program);

// A make-style dependency file: `target` depends on `dependencies`.
std::string DependencyFile(const std::string& target, const std::vector<std::string>& dependencies);

}  // namespace rc
