// Reads message files: numbered messages with severity, facility, symbolic names and texts
// in one or more languages, into message tables and a header of the symbolic names.
#pragma once

#include "resources/ResourceFormat.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rc {

struct MessageFileResult {
    struct Language {
        std::uint16_t id = 0;       // the language's number (0x409 for English)
        afxres::MessageTable table;
    };
    std::vector<Language> languages;   // in the order the file declares them
    std::string header;                // #defines of the symbolic names, and the file's ';' lines
};

// Throws CompileError on a malformed file.
MessageFileResult ReadMessageFile(const std::filesystem::path& file);

}  // namespace rc
