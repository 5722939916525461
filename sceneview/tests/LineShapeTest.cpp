// Line shapes read from files of a folder made for the test, drawn into recording DCs, and
// the cache's users; the library's error box recorded by the box hook.
#include "ImageHolder.h"
#include "LineShape.h"
#include "VViewport.h"

#include "BoxRecorder.h"
#include "gdi/RecordingDC.h"
#include "window/WinApp.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A disk that fails partway: while g_charsBeforeReadError is not negative, that many more
// characters are read, then every read fails with EIO as a bad sector would make it.
int g_charsBeforeReadError = -1;
// Set by the fgetc below once the count runs out and read by the ferror below. It stays set until
// a test clears it, so both globals have to be reset after a simulated failure.
bool g_readErrorSeen = false;

}  // namespace

// A definition in the test program comes before the C library's in dynamic symbol lookup, so code
// that calls fgetc through the linker lands here. With a count of 2, two characters come from the
// real function, then each further call returns EOF.
extern "C" int fgetc(FILE* stream)
{
    // RTLD_NEXT finds the next definition after this one; calling fgetc by name here would recurse
    // without end. The static keeps the lookup to the first call.
    static const auto real = reinterpret_cast<int (*)(FILE*)>(dlsym(RTLD_NEXT, "fgetc"));
    if (g_charsBeforeReadError == 0) {
        g_readErrorSeen = true;
        errno = EIO;
        return EOF;
    }
    if (g_charsBeforeReadError > 0)
        --g_charsBeforeReadError;
    return real(stream);
}

// The made-up failure never reaches the stream, whose own error flag stays clear. Without this
// override a reader would take the EOF for a normal end of file. While the flag is set, it answers
// 1 for every stream.
extern "C" int ferror(FILE* stream)
{
    static const auto real = reinterpret_cast<int (*)(FILE*)>(dlsym(RTLD_NEXT, "ferror"));
    return g_readErrorSeen ? 1 : real(stream);
}

namespace {

class LineShapes : public ::testing::Test {
protected:
    LineShapes() : app("Space Planner")
    {
        // Process id and test name together keep tests running in parallel processes out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("sceneview_shapes_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder / "sub");
        // Two entries separated by a semicolon, each ending in a backslash. The first folder is
        // never created, so a file is found only if the search goes on to the second.
        pathList = CString((folder / "missing").string().c_str()) + "\\;" + (folder.string() + "\\").c_str();
    }
    ~LineShapes() override
    {
        // The holder is a singleton that outlives the fixture. Entries left in it would upset the
        // GetCount checks of later tests and keep the address of a user that no longer exists.
        CLineShapeHolder::Instance()->Flush();
        fs::remove_all(folder);
    }

    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next call reads it. An existing file is replaced, which the tests that mend a file rely
    // on.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    // The MoveTo and LineTo calls as (x1, y1, x2, y2) lines.
    static std::vector<std::vector<long>> Lines(const CRecordingDC& dc)
    {
        std::vector<std::vector<long>> lines;
        const std::vector<GdiCall>& calls = dc.Calls();
        // Comparing i + 1 with the size keeps an empty call list out of the loop, where size() - 1
        // would wrap round.
        for (size_t i = 0; i + 1 < calls.size(); ++i) {
            if (calls[i].kind == "MoveTo" && calls[i + 1].kind == "LineTo")
                lines.push_back({calls[i].args[0], calls[i].args[1], calls[i + 1].args[0], calls[i + 1].args[1]});
        }
        return lines;
    }

    CWinApp app;
    fs::path folder;
    CString pathList;
    // Only its address matters: it identifies a user to the holder.
    int user = 0;
};

TEST_F(LineShapes, FilesKeepTheirSegmentsAndSkipCommentsAndShortLines)
{
    Write("shape.shp", "REM a comment 1 2 3 4\nrem 5 6 7 8\n0 0 10 5\n1 2 3\n\n-1.5 2, 4 -2\n" +
                           std::string(73, ' ') + "1 1 2 2 9 9\n");
    CLineShapeInstance shape;
    ASSERT_EQ(shape.Create(pathList, "shape.shp", CRect(), 0, 0), 1);
    // The 73 blanks and "1 1 2 " fill the first piece of 79: it and "2 9 9" are lines of three.
    ASSERT_EQ(shape.GetSize(), 2);
    EXPECT_EQ(shape[0]->Start(), MVector3D(0, 0, 0));
    // The y values change sign on loading: 5 in the file becomes -5.
    EXPECT_EQ(shape[0]->End(), MVector3D(10, -5, 0));
    EXPECT_EQ(shape[1]->Start(), MVector3D(-1.5, -2, 0));
    EXPECT_EQ(shape[1]->End(), MVector3D(4, 2, 0));
    EXPECT_EQ(shape.GetBoundingRect(), MBoundingRect(-1.5, -5, 10, 2));

    CLineShapeInstance normalised;
    ASSERT_EQ(normalised.Create(pathList, "shape.shp", CRect(), 0, 1), 1);
    // With the last argument 1 the shape is moved so that its lowest x and y become 0: adding 1.5
    // and 5 takes (0, 0) to (1.5, 5).
    EXPECT_EQ(normalised[0]->Start(), MVector3D(1.5, 5, 0));
    EXPECT_EQ(normalised.GetBoundingRect(), MBoundingRect(0, 0, 11.5, 7));
}

TEST_F(LineShapes, StretchedShapesFillTheRectangleAndProportionalOnesKeepTheirShape)
{
    Write("rise.shp", "0 0 10 5\n");
    Write("wide.shp", "0 0 20 0\n0 10 20 10\n");
    CRecordingDC dc(120, 120);
    EXPECT_EQ(CLineShapeHolder::Instance()->DrawLineShape(&user, &dc, pathList, "rise.shp", CRect(10, 20, 110, 70), 1), 1);
    // From the lower-left corner to the upper-right one.
    EXPECT_EQ(Lines(dc), (std::vector<std::vector<long>>{{10, 70, 110, 20}}));
    EXPECT_EQ(dc.GetPixel(60, 45), RGB(0, 0, 0));

    // A 2:1 shape in a square fills its upper half.
    dc.ClearCalls();
    // The last argument 0 keeps the proportions: the 20 by 10 shape is scaled by 5, the smaller of
    // 100/20 and 100/10, and so becomes 100 by 50.
    EXPECT_EQ(CLineShapeHolder::Instance()->DrawLineShape(&user, &dc, pathList, "wide.shp", CRect(0, 0, 100, 100), 0), 1);
    EXPECT_EQ(Lines(dc), (std::vector<std::vector<long>>{{0, 50, 100, 50}, {0, 0, 100, 0}}));
}

TEST_F(LineShapes, OnlyShpNamesDrawWithGdiAndMissingFilesAreLookedForAgain)
{
    Write("box.shp", "0 0 1 1\n");
    CLineShapeHolder& holder = *CLineShapeHolder::Instance();
    struct {
        const char* name;
        void* user;
        int drawn;
    } cases[] = {
        {"box.shp", &user, 1},  {"BOX.SHP", &user, 0}, {"box.shps", &user, 0}, {"box.txt", &user, 0},
        {" ", &user, 0},        {"", &user, 0},        {"box.shp", nullptr, 0}, {"sub/../box.shp", &user, 0},
        {"/etc/box.shp", &user, 0}, {"C:box.shp", &user, 0}, {"\\\\server\\box.shp", &user, 0},
    };
    // With a null DC nothing is painted, but the result still tells whether the shape was loaded.
    // "sub/../box.shp" would lead to an existing file, yet it is refused for its form.
    for (const auto& c : cases)
        EXPECT_EQ(holder.DrawLineShape(c.user, nullptr, pathList, c.name, CRect(0, 0, 10, 10), 1), c.drawn) << c.name;
    EXPECT_EQ(holder.GetCount(), 1);

    // "BOX.SHP" ends in .shp but has no file (names are as asked); once it is there it loads.
    Write("BOX.SHP", "0 0 2 2\n");
    EXPECT_EQ(holder.DrawLineShape(&user, nullptr, pathList, "BOX.SHP", CRect(0, 0, 10, 10), 1), 1);
    Write("sub/in.shp", "0 0 2 2\n");
    EXPECT_EQ(holder.DrawLineShape(&user, nullptr, pathList, "sub\\in.shp", CRect(0, 0, 10, 10), 1), 1);
}

TEST_F(LineShapes, AFileWithoutSegmentsShowsItsErrorOnceAndIsLookedForAgain)
{
    Write("empty.shp", "REM nothing\nREM here\n");
    BoxRecorder recorder;
    CRecordingDC dc(20, 20);
    EXPECT_EQ(CLineShapeHolder::Instance()->DrawLineShape(&user, &dc, pathList, "empty.shp", CRect(0, 0, 10, 10), 1), 0);
    // The second failure returns 0 again but adds no box, hence the single one expected below.
    EXPECT_EQ(CLineShapeHolder::Instance()->DrawLineShape(&user, &dc, pathList, "empty.shp", CRect(0, 0, 10, 10), 1), 0);
    EXPECT_TRUE(dc.CallsOf("LineTo").empty());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_STREQ(recorder.boxes[0].text, "Error processing line shape file: empty.shp. \r\n");
    EXPECT_EQ(recorder.boxes[0].icon, static_cast<UINT>(MB_ICONHAND));
    EXPECT_STREQ(recorder.boxes[0].caption, "Space Planner");
    EXPECT_TRUE(recorder.boxes[0].type & MB_TASKMODAL);

    // Mended, the file is read on the next call.
    Write("empty.shp", "0 0 4 4\n");
    EXPECT_EQ(CLineShapeHolder::Instance()->DrawLineShape(&user, &dc, pathList, "empty.shp", CRect(0, 0, 10, 10), 1), 1);
}

TEST_F(LineShapes, AFileThatCannotBeReadToItsEndIsRefusedWithItsErrorNotDrawnCutShort)
{
    Write("broken.shp", "0 0 10 0\n0 0 0 10\n0 10 10 10\n");
    BoxRecorder recorder;
    CRecordingDC dc(20, 20);
    // "0 0 10 0" and its newline take 9 characters, so the error strikes after "0 0" of the second
    // line.
    g_charsBeforeReadError = 12;  // the first line and a little more
    const int drawn = CLineShapeHolder::Instance()->DrawLineShape(&user, &dc, pathList, "broken.shp", CRect(0, 0, 10, 10), 1);
    // Both are reset before the first assertion, since a failed ASSERT leaves the test at once and
    // would carry the fault into later ones.
    g_charsBeforeReadError = -1;
    g_readErrorSeen = false;
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(dc.CallsOf("LineTo").empty()) << "no part of the shape is drawn";
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_STREQ(recorder.boxes[0].text, "Error processing line shape file: broken.shp. \r\n");
    EXPECT_EQ(CLineShapeHolder::Instance()->GetCount(), 0) << "nothing kept for the name";

    // Read whole on the next call, it draws all three lines.
    EXPECT_EQ(CLineShapeHolder::Instance()->DrawLineShape(&user, &dc, pathList, "broken.shp", CRect(0, 0, 10, 10), 1), 1);
    EXPECT_EQ(dc.CallsOf("LineTo").size(), 3u);
}

TEST_F(LineShapes, EntriesGoWhenTheirLastUserUnregisters)
{
    Write("a.shp", "0 0 1 1\n");
    Write("b.shp", "0 0 1 1\n");
    CLineShapeHolder& holder = *CLineShapeHolder::Instance();
    int other = 0;
    holder.DrawLineShape(&user, nullptr, pathList, "a.shp", CRect(0, 0, 5, 5), 1);
    holder.DrawLineShape(&other, nullptr, pathList, "a.shp", CRect(0, 0, 5, 5), 1);
    holder.DrawLineShape(&user, nullptr, pathList, "b.shp", CRect(0, 0, 5, 5), 1);
    // Given a name, Unregister drops the user from that entry alone; without one, from all its
    // entries. So a.shp survives until the second user goes too.
    holder.Unregister(&user, "b.shp");
    EXPECT_EQ(holder.Lookup("b.shp"), nullptr);
    holder.Unregister(&user);
    ASSERT_NE(holder.Lookup("a.shp"), nullptr);
    holder.Unregister(&other);
    EXPECT_EQ(holder.GetCount(), 0);

    // A viewport going away unregisters its drawer.
    {
        VViewport viewport;
        holder.DrawLineShape(&viewport.Drawer(), nullptr, pathList, "a.shp", CRect(0, 0, 5, 5), 1);
        EXPECT_EQ(holder.GetCount(), 1);
    }
    EXPECT_EQ(holder.GetCount(), 0);
}

TEST(ImageCache, ClearColoursAreKeptWithTheirKeyColour)
{
    CImageHolder& holder = *CImageHolder::Instance();
    EXPECT_EQ(&holder, CImageHolder::Instance());
    holder.SetClearColors(250, 255, 10, 240, 255, 20, 230, 255, 30);
    CLEARCOLORS colors;
    holder.GetClearColors(colors);
    EXPECT_EQ(colors.redLow, 250u);
    EXPECT_EQ(colors.greenHigh, 255u);
    EXPECT_EQ(colors.blueShow, 30u);
    // The key colour is made of the third value of each triple: 10, 20 and 30.
    EXPECT_EQ(CImageHolder::GetKeyColor(), RGB(10, 20, 30));
    // From here on the reference is dangling, so the last check asks Instance() again.
    delete &holder;
    EXPECT_NE(CImageHolder::Instance(), nullptr);
}

}  // namespace
