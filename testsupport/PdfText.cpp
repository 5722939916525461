/*
 * Runs command lines through the shell and cuts what is needed from their output.
 */
#include "PdfText.h"

#include <cstdio>

namespace testsupport {

std::string ShellOutput(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    // The exit status comes only with pclose, so the text read so far is dropped on failure.
    return pclose(pipe) == 0 ? out : std::string();
}

int PdfPageCount(const std::string& path)
{
    std::string info = ShellOutput("pdfinfo '" + path + "'");
    size_t at = info.find("Pages:");
    // Skips the six characters of "Pages:"; stoi passes over the blanks.
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

std::string PdfPageText(const std::string& path, int page)
{
    std::string n = std::to_string(page);
    return ShellOutput("pdftotext -layout -f " + n + " -l " + n + " '" + path + "' -");
}

}  // namespace testsupport
