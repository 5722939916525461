// PDF files read back with poppler's command-line tools, for tests of printing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class QImage;

namespace testsupport {

// What the program wrote on its standard output; "" when it cannot start, fails or runs over a minute.
// The arguments go to the program as they are, through no shell.
std::string RunProgram(const std::string& program, const std::vector<std::string>& arguments);

// One field of pdfinfo's report on the file ("Pages", "Page size", "Title" ...), "" when missing.
std::string PdfInfo(const std::filesystem::path& file, const std::string& field);

// The number of pages of the file, 0 when it is no readable PDF.
int PdfPageCount(const std::filesystem::path& file);

// The text of the whole file, or of one page counted from 1; layout keeps the columns as printed.
std::string PdfText(const std::filesystem::path& file, int page = 0, bool layout = false);

// One page rendered at the resolution into a PNG file in the folder and read back; a null picture
// when it cannot be rendered.
QImage PdfPageImage(const std::filesystem::path& file, int page, int dpi, const std::filesystem::path& folder);

// The share of dark pixels (grey below 160) of the picture within the box given in hundredths
// of its width and height.
double DarkShare(const QImage& page, int left, int top, int right, int bottom);

// How many times what occurs in the text, without overlaps.
int Occurrences(const std::string& text, const std::string& what);

}  // namespace testsupport
