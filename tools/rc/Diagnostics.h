// Errors of the resource compiler, with the place in the script they refer to.
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

class CompileError : public std::runtime_error {
public:
    CompileError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": error: " + message)
    {
    }
};

}  // namespace rc
