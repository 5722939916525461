// A picture stretched onto a PDF printer's page: the file keeps it at its own size (read with
// pdfimages) and the page shows its colours where it was stretched (pdftoppm pixels); a PDF
// DC made without settings on the paper the print dialog offers (pdfinfo).
#include "afxwin.h"
#include "print/PrinterSettings.h"
#include "print/Printers.h"

#include "PdfTools.h"
#include "QtApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Rows of the `pdfimages -list` table: width and height of each image.
std::vector<std::pair<int, int>> ImageSizes(const fs::path& file)
{
    // Runs pdfimages on the finished file and reads its table line by line. The result has one
    // entry for each row that parses, in the table's order, so output without images gives an
    // empty vector and the caller's comparison fails.
    std::istringstream lines(testsupport::RunProgram("pdfimages", {"-list", file.string()}));
    std::vector<std::pair<int, int>> sizes;
    std::string line;
    for (int row = 0; std::getline(lines, line); ++row) {
        if (row < 2)
            continue;  // the heading and its rule
        // The columns are read by position: page, number, type, width, height. The first three are
        // read just to reach the two sizes, and a row that breaks off earlier adds nothing.
        std::istringstream fields(line);
        int page = 0, number = 0, width = 0, height = 0;
        std::string type;
        if (fields >> page >> number >> type >> width >> height)
            sizes.emplace_back(width, height);
    }
    return sizes;
}

TEST(PrintedPicture, AStretchedPictureKeepsItsOwnSizeInThePdfAndFillsItsRectangle)
{
    testsupport::QtApp();
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folders.
    const fs::path folder = fs::temp_directory_path() / ("oxel-printed-picture-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "picture.pdf";

    // A 4 x 2 picture, red on the left half and blue on the right, top-down rows.
    std::vector<unsigned int> pixels(8);
    // A 32-bit BI_RGB pixel has blue in its low byte and red in the third, so 0x00FF0000 is red
    // and 0x000000FF is blue. Pixel x = 2 of row 1 is index 1 * 4 + 2 = 6, the first blue one of
    // that row.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            pixels[y * 4 + x] = x < 2 ? 0x00FF0000 : 0x000000FF;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    // A negative height marks the rows as top-down. With +2 the first row in memory would be the
    // bottom one.
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    CDC dc;
    // The third argument names the file to write. The fourth, the device settings, is null, so the
    // page has the driver's defaults.
    ASSERT_TRUE(dc.CreateDC(afx::print::PdfDriverName, afx::print::PdfPrinterName, file.c_str(), nullptr));
    DOCINFO doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "picture";
    ASSERT_GT(dc.StartDoc(&doc), 0);
    ASSERT_GT(dc.StartPage(), 0);
    const int width = dc.GetDeviceCaps(HORZRES), height = dc.GetDeviceCaps(VERTRES);
    // The target is a share of the page, not fixed device units, so the test holds at any
    // resolution or paper. It runs from 10% to 50% both ways, which puts the edge between red and
    // blue at 30% of the width.
    const CRect target(width / 10, height / 10, width / 2, height / 2);
    dc.SetStretchBltMode(COLORONCOLOR);
    // Printing clips to the part being printed, as a print loop's page does.
    CRgn clip;
    // The clip ends at 75%, beyond the target's 50%, so it cuts nothing off the picture. The later
    // probe at 70% lies inside the clip, so white there shows that the picture stopped and not
    // that the clip hid it.
    clip.CreateRectRgn(0, 0, width * 3 / 4, height * 3 / 4);
    dc.SelectClipRgn(&clip);
    // The return value counts the source rows used, 2 here, and not the height of the target.
    EXPECT_EQ(dc.StretchDIBits(target.left, target.top, target.Width(), target.Height(), 0, 0, 4, 2, pixels.data(), &info,
                               DIB_RGB_COLORS, SRCCOPY),
              2);
    // The page, the document and the DC are all ended before the external tools read the file.
    dc.EndPage();
    dc.EndDoc();
    dc.DeleteDC();

    EXPECT_EQ(ImageSizes(file), (std::vector<std::pair<int, int>>{{4, 2}})) << "one image, at the picture's own size";
    const QImage page = testsupport::PdfPageImage(file, 1, 50, folder);
    ASSERT_FALSE(page.isNull());
    // Takes shares of the image's width and height, so the probes do not depend on its pixel size.
    // Both must stay below 1, because 1.0 would index one past the last pixel.
    auto at = [&](double fx, double fy) {
        return page.pixelColor(static_cast<int>(page.width() * fx), static_cast<int>(page.height() * fy));
    };
    // The colours meet at 0.3 across, so 0.2 and 0.4 are the middles of the two halves, far from
    // any edge where smoothing could mix them. The limits of 200 and 60 leave room for small
    // colour shifts.
    EXPECT_GT(at(0.2, 0.3).red(), 200) << "the red half, stretched";
    EXPECT_LT(at(0.2, 0.3).blue(), 60);
    EXPECT_GT(at(0.4, 0.3).blue(), 200) << "the blue half, stretched";
    EXPECT_LT(at(0.4, 0.3).red(), 60);
    EXPECT_EQ(at(0.7, 0.7), QColor(Qt::white)) << "nothing outside the rectangle";
    std::error_code error;
    // With an error_code argument remove_all does not throw for a file system error, so a failed
    // clean-up cannot fail the test.
    fs::remove_all(folder, error);
}

TEST(PrintedPicture, AStretchedPictureIsStoredLosslessInThePdf)
{
    testsupport::QtApp();
    const fs::path folder = fs::temp_directory_path() / ("oxel-printed-lossless-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "lossless.pdf";
    // A picture with many colours, as a rendered drawing has, which a JPEG would blur.
    const int w = 240, h = 120;
    std::vector<unsigned int> pixels(static_cast<size_t>(w * h));
    // Each channel changes at its own pace, so neighbouring pixels differ. At x = 10, y = 5 red is
    // 70 + 15 = 85, green is 50 and blue is 10, which makes 0x0055320A.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y * w + x)] = ((x * 7 + y * 3) % 256) << 16 | ((x * y) % 256) << 8 | (y * 2 % 256);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(afx::print::PdfDriverName, afx::print::PdfPrinterName, file.c_str(), nullptr));
    ASSERT_GT(dc.StartDoc("lossless"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // Drawn at four times its size, 960 x 480 device units, yet the expected result is the 120
    // source rows.
    EXPECT_EQ(dc.StretchDIBits(100, 100, w * 4, h * 4, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY), h);
    dc.EndPage();
    dc.EndDoc();
    dc.DeleteDC();
    std::istringstream lines(testsupport::RunProgram("pdfimages", {"-list", file.string()}));
    std::string line;
    std::vector<std::string> encodings;
    for (int row = 0; std::getline(lines, line); ++row) {
        std::istringstream fields(line);
        std::string page, number, type, width, height, color, comp, bpc, enc;
        // The encoding is the ninth column, so the eight before it must be read first. Testing the
        // row number first keeps the two heading lines from being parsed.
        if (row >= 2 && fields >> page >> number >> type >> width >> height >> color >> comp >> bpc >> enc)
            encodings.push_back(enc);
    }
    // This must be an ASSERT, since the next check indexes the first entry. A picture cut into
    // several images would fail here too.
    ASSERT_EQ(encodings.size(), 1u);
    EXPECT_NE(encodings[0], "jpeg") << "stored without loss";
    std::error_code error;
    fs::remove_all(folder, error);
}

TEST(PrintedPicture, APdfDcMadeWithoutSettingsIsOnThePaperThePrintDialogOffers)
{
    testsupport::QtApp();
    const fs::path folder = fs::temp_directory_path() / ("oxel-printed-paper-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "paper.pdf";
    CDC dc;
    // The null settings are the point of this test: the paper has to come from the driver's own
    // default.
    ASSERT_TRUE(dc.CreateDC(afx::print::PdfDriverName, afx::print::PdfPrinterName, file.c_str(), nullptr));
    ASSERT_GT(dc.StartDoc("paper"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    dc.TextOut(100, 100, "paper", 5);
    dc.EndPage();
    dc.EndDoc();
    dc.DeleteDC();

    // The settings the print dialog starts the PDF printer with.
    HGLOBAL hDevMode = afx::print::MakeDevMode(afx::print::PdfPrinterName);
    DEVMODE devMode{};
    ASSERT_TRUE(afx::print::ReadDevMode(hDevMode, &devMode));
    // The settings are in the local devMode by now, so the block is freed before the paper size is
    // worked out.
    afx::print::FreeBlock(hDevMode);
    double widthMM = 0, heightMM = 0;
    afx::print::PaperSizeMM(devMode, &widthMM, &heightMM);
    std::istringstream size(testsupport::PdfInfo(file, "Page size"));
    double width = 0, height = 0;
    std::string by;
    // The size reads as number, word, number, as in "595 x 842 pts"; the variable by takes up the
    // "x".
    ASSERT_TRUE(size >> width >> by >> height);
    // Millimetres become points at 25.4 mm and 72 points to the inch: 210 mm gives 595.3. The
    // tolerance of 1.5 points, about half a millimetre, allows for rounding.
    EXPECT_NEAR(width, widthMM / 25.4 * 72, 1.5);
    EXPECT_NEAR(height, heightMM / 25.4 * 72, 1.5);
    std::error_code error;
    fs::remove_all(folder, error);
}

}  // namespace
