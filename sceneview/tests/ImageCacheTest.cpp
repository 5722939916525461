// The product image cache: loading along the search list (folders and a web server on the
// loopback address), names refused or not cached, eviction at the limit, the picture's
// preparation (turns, proportional rectangles) and the clear colours shown through.
#include "ImageHolder.h"
#include "ImageLib.h"

#include "DibSection.h"
#include "PdfTools.h"
#include "PictureFiles.h"
#include "TestEnvironment.h"
#include "WebServer.h"

#include "Preference.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <vector>

#include <QImage>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

// A picture of two bands: the top half in `top`, the bottom half in `bottom`.
QImage Bands(int width, int height, QRgb top, QRgb bottom)
{
    // The colours carry their alpha in the top byte. The first height / 2 rows take the top
    // colour, so a height of 4 gives rows 0 and 1 to it and rows 2 and 3 to the other.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, y < height / 2 ? top : bottom);
    return image;
}

// The image holder is one instance for the whole process, so whatever a test leaves in it would
// reach the next one. TearDown therefore empties it and sets the preference and the clear colours
// back to fixed values.
class ProductImages : public ::testing::Test {
protected:
    void TearDown() override
    {
        CImageHolder::Instance()->Flush();
        CPreference::WriteSetting("SHOW_TRANSPARENCY", 0);
        CImageHolder::Instance()->SetClearColors(1, 0, 255, 1, 0, 255, 1, 0, 255);
    }

    // The path ends in a slash because the tests append file names to it directly. Asking for a
    // folder that exists already does no harm.
    std::string Folder(const std::string& name)
    {
        std::filesystem::create_directories(dir / name);
        return (dir / name).string() + "/";
    }

    testsupport::TempDir dir;
    // Only the address matters: it tells the holder who uses an image, in DrawImage and in
    // Unregister.
    int user = 0;
};

}  // namespace

TEST_F(ProductImages, TheFolderFirstThenTheWebServerAndBadNamesAreNeitherDrawnNorCached)
{
    const std::string local = Folder("local"), site = Folder("site");
    // The same name is blue on the server and red in the folder, so the pixel drawn tells which
    // source was used.
    ASSERT_TRUE(testsupport::WritePicture(site + "both.png", Bands(4, 4, 0xFF0000FF, 0xFF0000FF), "png"));
    ASSERT_TRUE(testsupport::WritePicture(local + "both.png", Bands(4, 4, 0xFFFF0000, 0xFFFF0000), "png"));
    ASSERT_TRUE(testsupport::WritePicture(site + "web.gif", Bands(4, 4, 0xFF00FF00, 0xFF00FF00), "gif"));
    testsupport::WebServer server(dir.str() + "/site");
    ASSERT_GT(server.Port(), 0);
    // The search list is separated by semicolons and tried from left to right.
    const CString paths = CString(local.c_str()) + ";" + server.Url("").c_str();

    testsupport::DibSection dib(40, 20);
    CDC* pDC = CDC::FromHandle(dib.hdc);
    CImageHolder& images = *CImageHolder::Instance();
    EXPECT_EQ(images.DrawImage(&user, pDC, paths, "both.png", CRect(0, 0, 10, 10), true, 1, 0), 1);
    EXPECT_EQ(dib.At(5, 5), RGB(255, 0, 0));  // the local one
    EXPECT_EQ(images.DrawImage(&user, pDC, paths, "web.gif", CRect(10, 0, 20, 10), true, 1, 0), 1);
    EXPECT_EQ(dib.At(15, 5), RGB(0, 255, 0));
    EXPECT_EQ(images.GetCount(), 2);

    // A missing picture is cached without picture and not looked for again.
    EXPECT_EQ(images.DrawImage(&user, pDC, paths, "none.png", CRect(0, 0, 10, 10), true, 1, 0), 0);
    ASSERT_NE(images.Lookup("none.png"), nullptr);
    EXPECT_EQ(images.Lookup("none.png")->GetImageLib(), nullptr);
    // The file turns up after the miss. If the next draw returned 1, the folder would have been
    // searched again.
    ASSERT_TRUE(testsupport::WritePicture(local + "none.png", Bands(4, 4, 0xFF0000FF, 0xFF0000FF), "png"));
    EXPECT_EQ(images.DrawImage(&user, pDC, paths, "none.png", CRect(0, 0, 10, 10), true, 1, 0), 0);

    // Names from product data stay inside the entries; blanks are not names.
    ASSERT_TRUE(testsupport::WritePicture(dir.str() + "/outside.png", Bands(4, 4, 0xFF0000FF, 0xFF0000FF), "png"));
    // The file outside.png does exist one level above the local folder, so the relative names fail
    // because they are refused and not because nothing is there.
    for (const char* name : {"", " ", "../outside.png", "sub/../../outside.png", "/etc/passwd", "\\\\server\\x.png",
                             "C:\\x.png", "http://127.0.0.1/x.png"})
        EXPECT_EQ(images.DrawImage(&user, pDC, paths, name, CRect(0, 0, 10, 10), true, 1, 0), 0) << name;
    // The entries are both.png, web.gif and the missing none.png; the refused names added none.
    EXPECT_EQ(images.GetCount(), 3);
    // Without a user or without a device context nothing is drawn, even though this picture is
    // already cached.
    EXPECT_EQ(images.DrawImage(nullptr, pDC, paths, "both.png", CRect(0, 0, 10, 10), true, 1, 0), 0);
    EXPECT_EQ(images.DrawImage(&user, nullptr, paths, "both.png", CRect(0, 0, 10, 10), true, 1, 0), 0);

    // This user is the only one of all three entries, so they go with it.
    images.Unregister(&user);
    EXPECT_EQ(images.GetCount(), 0);
}

TEST_F(ProductImages, The301stNameEvictsExactlyOneEntryEvenInUse)
{
    const std::string folder = Folder("many");
    ASSERT_TRUE(testsupport::WritePicture(folder + "one.bmp", Bands(2, 2, 0xFF0000FF, 0xFF0000FF), "bmp"));
    testsupport::DibSection dib(4, 4);
    CDC* pDC = CDC::FromHandle(dib.hdc);
    CImageHolder& images = *CImageHolder::Instance();
    // Names that are not found take up entries like any other, so the cache can be filled to its
    // limit without writing 300 pictures.
    for (int i = 0; i < CImageHolder::kMaxImages; ++i)
        images.DrawImage(&user, pDC, folder.c_str(), ("missing" + std::to_string(i) + ".png").c_str(),
                         CRect(0, 0, 2, 2), true, 1, 0);
    EXPECT_EQ(images.GetCount(), 300);
    // The entries in the cache are all still registered to the user, so room is made without
    // waiting for an Unregister.
    EXPECT_EQ(images.DrawImage(&user, pDC, folder.c_str(), "one.bmp", CRect(0, 0, 2, 2), true, 1, 0), 1);
    EXPECT_EQ(images.GetCount(), 300);
    EXPECT_NE(images.Lookup("one.bmp"), nullptr);
    int missing = 0;
    // Counts the names that are gone: 300 entries remain of 301 names, and one.bmp is among them,
    // so one missing name was given up.
    for (int i = 0; i < CImageHolder::kMaxImages; ++i)
        missing += images.Lookup(("missing" + std::to_string(i) + ".png").c_str()) == nullptr;
    EXPECT_EQ(missing, 1);
}

TEST_F(ProductImages, TurnsRoundToQuarterTurnsAndStatusesSayWhatFailed)
{
    const std::string folder = Folder("turns");
    ASSERT_TRUE(testsupport::WritePicture(folder + "bands.tga", Bands(4, 2, 0xFFFF0000, 0xFF0000FF), "tga"));
    // An angle for Rotate, the status it must return, and the size and the place of the red band
    // after it.
    struct Case {
        double angle;
        WORD status;
        CSize size;
        CPoint red;  // a pixel of the red band afterwards
    };
    // The picture is 4 x 2 with red on top. A turn by -90 brings red to the left column and one by
    // 90 to the right, at x = 1 of a width of 2; -180 puts it in row 1. The angle -45 ends up like
    // -90, while 45 and -360 are rejected and leave the picture as loaded.
    const Case cases[] = {{0, 0, CSize(4, 2), CPoint(0, 0)},    {-90, 0, CSize(2, 4), CPoint(0, 0)},
                          {-45, 0, CSize(2, 4), CPoint(0, 0)},  {90, 0, CSize(2, 4), CPoint(1, 0)},
                          {-180, 0, CSize(4, 2), CPoint(0, 1)}, {45, ImageLib::IL_ROTATE_FAILED, CSize(4, 2), CPoint(0, 0)},
                          {-360, ImageLib::IL_ROTATE_FAILED, CSize(4, 2), CPoint(0, 0)}};
    for (const Case& c : cases) {
        // A new image for each case, so turns do not add up.
        ImgPaintLib image;
        ASSERT_EQ(image.Load((folder + "bands.tga").c_str()), 0);
        EXPECT_EQ(image.Rotate(c.angle), c.status) << c.angle;
        CSize size;
        image.GetSize(size);
        EXPECT_EQ(size, c.size) << c.angle;
        void* bits = nullptr;
        ASSERT_EQ(image.GetBits(bits), 0);
        // Rows follow each other from the top without padding, four bytes a pixel. The point (0,
        // 1) in a width of 4 is at byte 16, and (1, 0) in a width of 2 at byte 4.
        const auto* pixel = static_cast<const unsigned char*>(bits) + (c.red.y * size.cx + c.red.x) * 4;
        // The bytes of a pixel run blue, green, red, alpha, so index 2 is red and index 0 blue.
        EXPECT_EQ(pixel[2], 255) << c.angle;
        EXPECT_EQ(pixel[0], 0) << c.angle;
        // Restoring succeeds after a rejected turn as well and brings back the loaded size.
        EXPECT_EQ(image.Restore(), 0);
        image.GetSize(size);
        EXPECT_EQ(size, CSize(4, 2));
    }
    ImgPaintLib image;
    EXPECT_EQ(image.Load((folder + "none.tga").c_str()), ImageLib::IL_LOAD_FAILED);
    // Starts at 1, so the 0 expected below has to come from IsLoaded.
    int loaded = 1;
    image.IsLoaded(loaded);
    EXPECT_EQ(loaded, 0);
    CSize size;
    EXPECT_EQ(image.GetSize(size), ImageLib::IL_NOT_LOADED);
    EXPECT_EQ(image.Resize(CRect(0, 0, 2, 2)), ImageLib::IL_NOT_LOADED);
    EXPECT_EQ(image.Unload(), ImageLib::IL_NOT_LOADED);
    ASSERT_EQ(image.Load((folder + "bands.tga").c_str()), 0);
    // A rectangle without width is an error of its own, told apart from having no picture.
    EXPECT_EQ(image.Resize(CRect(0, 0, 0, 5)), ImageLib::IL_RESIZE_FAILED);
    EXPECT_EQ(image.Contrast(1.5), 0);
    EXPECT_EQ(image.Draw(nullptr, CRect(0, 0, 2, 2)), ImageLib::IL_DRAW_FAILED);
    EXPECT_EQ(image.Unload(), 0);
}

TEST_F(ProductImages, AResizedPictureMadeAgainIsTheOneMadeFirstAndChangedPixelsAreNeverReused)
{
    const std::string folder = Folder("sized");
    QImage gradient(16, 12, QImage::Format_ARGB32);
    // Red and green grow with x and y up to 240 and 220 while blue falls from 255 to 135. No
    // channel overflows, and neighbouring pixels differ, so a wrong turn or a wrong size shows in
    // the bytes.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            gradient.setPixel(x, y, qRgb(x * 16, y * 20, 255 - x * 8));
    ASSERT_TRUE(testsupport::WritePicture(folder + "gradient.png", gradient, "png"));
    const std::string file = folder + "gradient.png";
    // The pixels after restoring, turning, resizing and changing the contrast as asked.
    auto steps = [](ImgPaintLib& image, double angle, CSize size, double contrast) {
        // Each call starts again from the loaded pixels, so its result depends on its arguments
        // alone and not on the calls before.
        image.Restore();
        if (angle != 0)
            image.Rotate(angle);
        if (contrast != 0)
            image.Contrast(contrast);
        image.Resize(CRect(CPoint(0, 0), size));
        CSize got;
        image.GetSize(got);
        void* bits = nullptr;
        image.GetBits(bits);
        const auto* p = static_cast<const unsigned char*>(bits);
        // Copied out, because the buffer belongs to the image and the next step changes it.
        return std::vector<unsigned char>(p, p + got.cx * got.cy * 4);
    };
    struct Step {
        double angle;
        CSize size;
        double contrast;
    };
    // Sizes and turns met again, and a contrast change between restoring and resizing.
    const Step sequence[] = {{0, CSize(10, 7), 0},  {0, CSize(11, 7), 0}, {0, CSize(10, 7), 0},
                             {-90, CSize(10, 7), 0}, {0, CSize(10, 7), 1.8}, {0, CSize(10, 7), 0},
                             {-90, CSize(10, 7), 0}, {90, CSize(11, 7), 0}};
    // This image lives through the whole sequence and may reuse earlier results, while a fresh one
    // is loaded for each step and has nothing to reuse. Both must give the same bytes.
    ImgPaintLib kept;
    ASSERT_EQ(kept.Load(file.c_str()), 0);
    for (const Step& step : sequence) {
        ImgPaintLib fresh;
        ASSERT_EQ(fresh.Load(file.c_str()), 0);
        EXPECT_EQ(steps(kept, step.angle, step.size, step.contrast), steps(fresh, step.angle, step.size, step.contrast))
            << step.angle << " " << step.size.cx << " " << step.contrast;
    }
    // Pixels changed by the caller after a resize are not taken for the resized picture.
    ImgPaintLib image;
    ASSERT_EQ(image.Load(file.c_str()), 0);
    // The resized pixels of the unchanged picture. Below, the same size is asked for again after a
    // change to the source, so a result kept from here would compare equal and fail the test.
    const std::vector<unsigned char> first = steps(image, 0, CSize(10, 7), 0);
    void* bits = nullptr;
    image.Restore();
    image.GetBits(bits);
    // Flips the blue of the corner pixel from 255 to 0, a change large enough to survive the
    // scaling.
    static_cast<unsigned char*>(bits)[0] ^= 0xFF;
    image.Resize(CRect(0, 0, 10, 7));
    // The pointer is asked for again after the resize, since the one from before refers to the
    // picture at its old size.
    image.GetBits(bits);
    EXPECT_NE(std::vector<unsigned char>(static_cast<unsigned char*>(bits), static_cast<unsigned char*>(bits) + 10 * 7 * 4),
              first);
    // Restoring brings back the pixels as loaded, whatever was done to the working picture.
    static_cast<unsigned char*>(bits)[1] ^= 0xFF;
    image.Restore();
    // A second load of the same file supplies the pixels to compare with, untouched by any step.
    ImgPaintLib loaded;
    ASSERT_EQ(loaded.Load(file.c_str()), 0);
    void* pristine = nullptr;
    loaded.GetBits(pristine);
    CSize size;
    image.GetSize(size);
    // Checked before the bytes are compared, because the comparison reads 16 * 12 * 4 = 768 of
    // them.
    EXPECT_EQ(size, CSize(16, 12));
    image.GetBits(bits);
    EXPECT_EQ(std::vector<unsigned char>(static_cast<unsigned char*>(bits), static_cast<unsigned char*>(bits) + 16 * 12 * 4),
              std::vector<unsigned char>(static_cast<unsigned char*>(pristine),
                                         static_cast<unsigned char*>(pristine) + 16 * 12 * 4));
}

TEST_F(ProductImages, AProportionalRectangleKeepsThePicturesShapeAtTheCorner)
{
    struct Case {
        CSize picture;
        CRect rect, expected;
    };
    // A 100 x 50 picture in a 100 x 100 rectangle keeps its full width and half the height, so the
    // bottom moves from 110 to 60. A 3 x 3 picture in 10 x 20 becomes 10 x 10. A picture without
    // width has no shape to keep and gets the rectangle unchanged.
    const Case cases[] = {{CSize(100, 50), CRect(10, 10, 110, 110), CRect(10, 10, 110, 60)},
                          {CSize(50, 100), CRect(10, 10, 110, 110), CRect(10, 10, 60, 110)},
                          {CSize(3, 3), CRect(0, 0, 10, 20), CRect(0, 0, 10, 10)},
                          {CSize(0, 5), CRect(1, 2, 3, 4), CRect(1, 2, 3, 4)}};
    for (const Case& c : cases)
        EXPECT_EQ(CImageInstance::GetProportionalRect(c.picture, c.rect), c.expected);

    // Drawn proportionally, the rest of the rectangle stays as it was.
    const std::string folder = Folder("wide");
    ASSERT_TRUE(testsupport::WritePicture(folder + "wide.psd", Bands(8, 4, 0xFFFF0000, 0xFFFF0000), "psd"));
    testsupport::DibSection dib(20, 20);
    CDC* pDC = CDC::FromHandle(dib.hdc);
    pDC->PatBlt(0, 0, 20, 20, WHITENESS);
    // The 0 after true asks for the picture's own proportions, where the other tests pass 1 to
    // fill the rectangle. An 8 x 4 picture in 20 x 20 becomes 20 x 10, so row 9 is its last row
    // and row 10 is still white.
    EXPECT_EQ(CImageHolder::Instance()->DrawImage(&user, pDC, folder.c_str(), "wide.psd", CRect(0, 0, 20, 20), true, 0, 0), 1);
    EXPECT_EQ(dib.At(19, 9), RGB(255, 0, 0));
    EXPECT_EQ(dib.At(19, 10), RGB(255, 255, 255));
}

TEST_F(ProductImages, WithTransparencyOnTheClearColoursShowTheBackground)
{
    const std::string folder = Folder("clear");
    // Green on top (to be cleared), red below.
    ASSERT_TRUE(testsupport::WritePicture(folder + "clear.png", Bands(4, 4, 0xFF00F000, 0xFFFF0000), "png"));
    CImageHolder& images = *CImageHolder::Instance();
    // Three numbers for each of red, green and blue: a lowest value, a highest value and the
    // replacement. The top band has green 240, within 230 to 255, and red and blue 0, within 0 to
    // 10, so it turns white. The lower band's red of 255 is out of range and stays.
    images.SetClearColors(0, 10, 255, 230, 255, 255, 0, 10, 255);
    testsupport::DibSection dib(10, 10);
    CDC* pDC = CDC::FromHandle(dib.hdc);
    auto draw = [&] {
        // Emptying the cache makes the picture be prepared again under the preference now set; an
        // entry from the earlier draw would still carry the old preparation.
        images.Flush();
        CBrush blue(RGB(0, 0, 200));
        // Painted over each time, so nothing of the earlier draw can pass for the background.
        pDC->FillRect(CRect(0, 0, 10, 10), &blue);
        return images.DrawImage(&user, pDC, folder.c_str(), "clear.png", CRect(0, 0, 10, 10), true, 1, 0);
    };
    // Off: the cleared pixels take the replacement colour, white.
    ASSERT_EQ(draw(), 1);
    EXPECT_EQ(dib.At(5, 2), RGB(255, 255, 255));
    EXPECT_EQ(dib.At(5, 8), RGB(255, 0, 0));
    // On: white is the key, and the blue background shows through.
    CPreference::WriteSetting("SHOW_TRANSPARENCY", 1);
    // Only the preference has changed since the first draw, so the different pixel at (5, 2) is
    // its doing.
    ASSERT_EQ(draw(), 1);
    EXPECT_EQ(dib.At(5, 2), RGB(0, 0, 200));
    EXPECT_EQ(dib.At(5, 8), RGB(255, 0, 0));
}

namespace {

// The resident memory of the process, from the kernel (kB).
long ResidentKb(const char* field = "VmRSS:")
{
    std::ifstream status("/proc/self/status");
    // Looks for the line that begins with the field name. The number after it is padded with
    // blanks, which atol skips, and it stops reading at the unit.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    // Reached when the file can't be read or has no such line.
    return -1;
}

}  // namespace

TEST_F(ProductImages, HugePicturesAreReadScaledAndTheCacheStaysWithinItsBudgetWhileItDrawsThemAll)
{
    // Six product pictures of 8192 x 8192, small files of one colour each.
    const std::string folder = Folder("huge");
    // Six different colours, so a square drawn from the wrong picture is noticed.
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0),   qRgb(0, 0, 255),
                            qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255)};
    for (int i = 0; i < 6; ++i) {
        // At full size one picture takes 8192 * 8192 * 4 bytes, or 256 MB. It is released at the
        // end of each turn of the loop, before the memory is first measured.
        QImage picture(8192, 8192, QImage::Format_RGB32);
        picture.fill(colours[i]);
        ASSERT_TRUE(testsupport::WritePicture(folder + "huge" + std::to_string(i) + ".png", picture, "png"));
    }
    testsupport::DibSection dib(240, 40);
    CDC* pDC = CDC::FromHandle(dib.hdc);
    CImageHolder& images = *CImageHolder::Instance();
    const long before = ResidentKb();
    // The second round meets names that are already cached and must draw them properly, whatever
    // the cache let go of to stay within its budget.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("round " + std::to_string(round) + ", picture " + std::to_string(i));
            const CString name(("huge" + std::to_string(i) + ".png").c_str());
            // The squares lie side by side: picture 3 fills x from 120 to 160 and is checked at
            // 140.
            ASSERT_EQ(images.DrawImage(&user, pDC, folder.c_str(), name, CRect(i * 40, 0, i * 40 + 40, 40), true, 1, 0), 1);
            // QRgb and COLORREF order their channels differently, so the colour is taken apart and
            // put together again.
            EXPECT_EQ(dib.At(i * 40 + 20, 20), RGB(qRed(colours[i]), qGreen(colours[i]), qBlue(colours[i])));
            // Checked after every draw, so a cache that went over the budget and shrank again
            // later would fail too.
            EXPECT_LE(images.GetBytesHeld(), CImageHolder::kByteBudget);
        }
    }
    EXPECT_EQ(images.GetCount(), 6) << "every picture still draws as it was prepared";
    const long after = ResidentKb();
    // The budget is in bytes and the kernel's figures are in kB, hence the division.
    EXPECT_LT(after - before, static_cast<long>(CImageHolder::kByteBudget / 1024)) << "resident memory grew past the budget";
    // The peak, VmHWM, is only printed; no check rests on it.
    std::printf("resident: %ld kB before, %ld kB after, %ld kB at most; the cache holds %zu bytes\n", before, after,
                ResidentKb("VmHWM:"), images.GetBytesHeld());

    // The pictures were read scaled to the kit's bound: 4096 x 4096.
    ImgPaintLib image;
    ASSERT_EQ(image.Load((folder + "huge0.png").c_str()), 0);
    CSize size;
    image.GetSize(size);
    EXPECT_EQ(size, CSize(4096, 4096));
    // That is 67108864 bytes, counted once: the loaded and the working picture share their pixels
    // until a step changes one of them.
    EXPECT_EQ(image.GetBytesHeld(), 4096u * 4096 * 4) << "one picture until a filter needs a second";
    ASSERT_EQ(image.Resize(CRect(0, 0, 10, 10)), 0);
    // Returns the number of bytes it gave up, here the whole loaded picture. It comes after the
    // resize, when the small picture no longer needs the large one.
    EXPECT_EQ(image.DropPristine(), 4096u * 4096 * 4);
    // 10 * 10 * 4 is 400 bytes, held twice, so 800 in all.
    EXPECT_EQ(image.GetBytesHeld(), 10u * 10 * 4 * 2) << "the resized picture and its kept copy";
    // A new preparation reads the file again.
    ASSERT_EQ(image.Restore(), 0);
    ASSERT_EQ(image.Resize(CRect(0, 0, 20, 20)), 0);
    void* bits = nullptr;
    ASSERT_EQ(image.GetBits(bits), 0);
    EXPECT_EQ(static_cast<const unsigned char*>(bits)[2], 255);
}

TEST_F(ProductImages, AnHttpsAddressIsFetchedAsAUrlNotOpenedAsAFile)
{
    // A listener on the loopback address that records the connection the fetch makes (it
    // speaks no TLS, so the picture itself is not read).
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // Zeroed, so the port is 0 and the system picks a free one; getsockname below reads back
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // Written by the accepting thread and read by the test, hence atomic.
    std::atomic<bool> connected{false};
    std::thread accepter([&] {
        // Waits for a single connection. A negative result, as after the shutdown below, leaves
        // the flag false.
        const int peer = accept(listener, nullptr, nullptr);
        if (peer >= 0) {
            connected = true;
            // Closing at once ends the TLS handshake, so the load fails instead of waiting for an
            // answer.
            close(peer);
        }
    });
    ImgPaintLib image;
    const std::string url = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/shelf.png";
    EXPECT_EQ(image.Load(url.c_str()), ImageLib::IL_LOAD_FAILED);
    // Wakes the thread if it is still waiting in accept; without that the join would hang when no
    // connection was made.
    shutdown(listener, SHUT_RDWR);
    close(listener);
    // Must come before the flag is read and before the locals the thread refers to go out of
    // scope.
    accepter.join();
    EXPECT_TRUE(connected) << "the address was not fetched";
}

// A picture on a web server that speaks TLS with a certificate of its own, made for the test:
// refused while nothing vouches for the server, drawn once its certificate is trusted the usual
// way (SSL_CERT_FILE).
TEST_F(ProductImages, AnHttpsPictureIsDrawnFromATrustedServerAndRefusedFromAnUnknownOne)
{
    const std::string site = Folder("tls");
    const std::string certificate = dir.str() + "/server.pem", key = dir.str() + "/server.key";
    // The key is written without a passphrase, so the server can use it unattended. The address is
    // also given as an alternative name of type IP, because the pictures are fetched by address
    // and not by host name.
    testsupport::RunProgram("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                                        certificate, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                                        "subjectAltName=IP:127.0.0.1"});
    // Without the openssl program there is nothing to test with, so the test is skipped and not
    // failed.
    if (!std::filesystem::exists(certificate))
        GTEST_SKIP() << "openssl could not make a certificate here";
    ASSERT_TRUE(testsupport::WritePicture(site + "first.png", Bands(4, 4, 0xFF0000FF, 0xFF0000FF), "png"));
    ASSERT_TRUE(testsupport::WritePicture(site + "second.png", Bands(4, 4, 0xFF00FF00, 0xFF00FF00), "png"));
    testsupport::WebServer server(site, certificate, key);
    ASSERT_GT(server.Port(), 0);
    // Makes sure that the server really speaks TLS; over plain HTTP the refusal below would not be
    // about the certificate.
    ASSERT_EQ(server.Url("").rfind("https://", 0), 0u);
    const char* trusted = std::getenv("SSL_CERT_FILE");
    // Copied at once, because the pointer from getenv need not stay valid when the environment is
    // changed.
    const std::string kept = trusted ? trusted : "";
    ::unsetenv("SSL_CERT_FILE");

    // Loaded directly and under another name than the picture drawn below, so the refusal leaves
    // no failed entry in the holder.
    ImgPaintLib unknown;
    EXPECT_EQ(unknown.Load(server.Url("first.png").c_str()), ImageLib::IL_LOAD_FAILED)
        << "a server nothing vouches for";

    ::setenv("SSL_CERT_FILE", certificate.c_str(), 1);
    testsupport::DibSection dib(20, 10);
    CDC* pDC = CDC::FromHandle(dib.hdc);
    CImageHolder& images = *CImageHolder::Instance();
    // The search list is the server alone, so the green pixel can only have come over TLS.
    EXPECT_EQ(images.DrawImage(&user, pDC, server.Url("").c_str(), "second.png", CRect(0, 0, 10, 10), true, 1, 0), 1);
    EXPECT_EQ(dib.At(5, 5), RGB(0, 255, 0));
    images.Unregister(&user);
    // Puts the environment back for the tests that follow; a variable that was unset before is
    // removed again.
    if (kept.empty())
        ::unsetenv("SSL_CERT_FILE");
    else
        ::setenv("SSL_CERT_FILE", kept.c_str(), 1);
}
