// Reading PDF files back with poppler's tools (pdfinfo, pdftotext).
#pragma once

#include <string>

namespace testsupport {

// The output of a shell command, or "" when it fails.
std::string ShellOutput(const std::string& command);
// The number of pages of a PDF file, 0 when it cannot be read.
int PdfPageCount(const std::string& path);
// The text of one page (from 1), laid out as printed.
std::string PdfPageText(const std::string& path, int page);

}  // namespace testsupport
