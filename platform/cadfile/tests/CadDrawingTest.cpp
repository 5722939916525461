// Drawings written as DXF and read back, with dxflib on both sides and a file written by hand.
#include "CadDrawing.h"

#include "QtApp.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(CadDrawingTest, WrittenDrawingReadsBackWithItsLinesTextsAndPaper)
{
    testsupport::QtApp();
    testsupport::TempDir dir;
    cadfile::Drawing drawing;
    drawing.paperWidth = 10;
    drawing.paperHeight = 10;
    drawing.lines = {{{0, 0}, {500, 0}}, {{500, 0}, {500, 250}}, {{500, 250}, {0, 250}}, {{0, 250}, {0, 0}}};
    drawing.AddText("Grocery", {20, 200}, 10);
    const std::string path = (dir / "S001.dwg").string();
    ASSERT_TRUE(cadfile::WriteDrawing(path, drawing));

    cadfile::Drawing read;
    ASSERT_TRUE(cadfile::ReadDrawing(path, read));
    ASSERT_EQ(read.lines.size(), 4u);
    EXPECT_DOUBLE_EQ(read.lines[1].to.x, 500);
    EXPECT_DOUBLE_EQ(read.lines[1].to.y, 250);
    ASSERT_EQ(read.texts.size(), 1u);
    EXPECT_EQ(read.texts[0].text, "Grocery");
    EXPECT_DOUBLE_EQ(read.texts[0].height, 10);
    EXPECT_DOUBLE_EQ(read.paperWidth, 10);
    EXPECT_DOUBLE_EQ(read.paperHeight, 10);
    const cadfile::Extents box = read.ComputeExtents();
    EXPECT_FALSE(box.empty);
    EXPECT_DOUBLE_EQ(box.min.x, 0);
    EXPECT_DOUBLE_EQ(box.max.x, 500);
    EXPECT_DOUBLE_EQ(box.max.y, 250);
}

TEST(CadDrawingTest, AddedTextWidensTheExtentsUntilItIsDeleted)
{
    testsupport::QtApp();
    cadfile::Drawing drawing;
    drawing.lines = {{{0, 0}, {100, 50}}};
    const long id = drawing.AddText("Store 12", {100, 0}, 5);
    const double width = cadfile::TextWidth("Store 12", 5);
    EXPECT_GT(width, 5 * 3);
    EXPECT_LT(width, 5 * 8);
    EXPECT_DOUBLE_EQ(drawing.ComputeExtents().max.x, 100 + width);
    EXPECT_DOUBLE_EQ(cadfile::TextWidth("Store 12", 10), 2 * width);
    EXPECT_TRUE(drawing.DeleteText(id));
    EXPECT_FALSE(drawing.DeleteText(id));
    EXPECT_DOUBLE_EQ(drawing.ComputeExtents().max.x, 100);
}

TEST(CadDrawingTest, PolylinesBecomeTheirSegmentsAndAMissingFileIsRefused)
{
    testsupport::TempDir dir;
    const std::string path = (dir / "outline.dxf").string();
    // A closed light-weight polyline as other CAD programs write it, without a header.
    std::ofstream(path) << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n"
                           "10\n0\n20\n0\n10\n40\n20\n0\n10\n40\n20\n30\n0\nENDSEC\n0\nEOF\n";
    cadfile::Drawing drawing;
    ASSERT_TRUE(cadfile::ReadDrawing(path, drawing));
    ASSERT_EQ(drawing.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(drawing.lines[2].from.y, 30);
    EXPECT_DOUBLE_EQ(drawing.lines[2].to.x, 0);
    EXPECT_DOUBLE_EQ(drawing.paperWidth, 11);

    std::string error;
    EXPECT_FALSE(cadfile::ReadDrawing((dir / "none.dwg").string(), drawing, &error));
    EXPECT_EQ(error, "no such file");
}

TEST(CadDrawingTest, DamagedFilesAreRefusedWithTheirReasonAndTheNextDrawingReads)
{
    testsupport::QtApp();
    testsupport::TempDir dir;
    const std::string good = (dir / "good.dwg").string();
    cadfile::Drawing written;
    written.lines = {{{0, 0}, {10, 0}}};
    ASSERT_TRUE(cadfile::WriteDrawing(good, written));
    // Ten bytes: a comment that names the library without its version, which dxflib cannot
    // take apart; and the same comment inside a drawing that ends as it should.
    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"comment.dwg", "999\ndxflib"},
        {"inside.dwg", "0\nSECTION\n2\nENTITIES\n999\ndxflib\n0\nENDSEC\n0\nEOF\n"},
        // A vertex count no file of this size can hold, which dxflib would allocate for.
        {"count.dwg", "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n777777773\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n"},
        {"nul.dwg", std::string("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1") + '\0' + "0\n0\nENDSEC\n0\nEOF\n"},
        {"code.dwg", "0\nSECTION\n2\nENTITIES\n0\nLINE\n1x\n1\n0\nENDSEC\n0\nEOF\n"},
        {"codes.dwg", "0\nSECTION\n2\nENTITIES\n0\nLINE\n1072\n1\n0\nENDSEC\n0\nEOF\n"},
        {"cut.dwg", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n5\n21\n5\n"},
        {"line.dwg", "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n" + std::string(3000, 'x') + "\n0\nENDSEC\n0\nEOF\n"},
    };
    for (const auto& file : damaged) {
        SCOPED_TRACE(file.name);
        const std::string path = (dir / file.name).string();
        std::ofstream(path, std::ios::binary) << file.bytes;
        cadfile::Drawing drawing;
        drawing.lines = {{{1, 1}, {2, 2}}};
        std::string error;
        EXPECT_FALSE(cadfile::ReadDrawing(path, drawing, &error));
        EXPECT_EQ(error, "the file is damaged or is not a DXF drawing");
        EXPECT_EQ(drawing.lines.size(), 1u) << "the drawing is left as it was";
        cadfile::Drawing next;
        ASSERT_TRUE(cadfile::ReadDrawing(good, next));
        EXPECT_EQ(next.lines.size(), 1u);
    }
}

// Groups dxflib would read unsafely or that nothing here draws are left out; the rest of the
// drawing reads as it stands.
TEST(CadDrawingTest, WhatTheReaderDoesNotKeepIsLeftOutAndTheRestReads)
{
    testsupport::QtApp();
    testsupport::TempDir dir;
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n7\n";
    const auto entities = [](const std::string& body) {
        return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
    };
    const struct {
        const char* name;
        std::string bytes;
        std::size_t lines;
        std::size_t texts;
    } files[] = {
        // A bulge before the first vertex, and one after a count of none.
        {"bulge.dxf", entities("0\nLWPOLYLINE\n90\n2\n42\n1\n10\n0\n20\n0\n10\n4\n20\n0\n" + line), 2, 0},
        {"none.dxf", entities("0\nLWPOLYLINE\n90\n0\n10\n0\n20\n0\n42\n1\n" + line), 1, 0},
        {"nocount.dxf", entities("0\nLWPOLYLINE\n42\n1\n10\n0\n20\n0\n" + line), 1, 0},
        // Entities dxflib sizes by their counts, and tables and objects, which nothing here draws.
        {"spline.dxf", entities("0\nSPLINE\n72\n999999999\n73\n-5\n74\n2147483647\n" + line), 1, 0},
        {"leader.dxf", entities("0\nLEADER\n76\n999999999\n10\n0\n" + line), 1, 0},
        {"hatch.dxf", entities("0\nHATCH\n72\n1\n10\n0\n93\n5\n" + line), 1, 0},
        {"tables.dxf",
         "0\nSECTION\n2\nTABLES\n0\nLTYPE\n73\n999999999\n49\n1\n0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n"
         "0\nXRECORD\n90\n1\n0\nENDSEC\n" + entities(line), 1, 0},
        {"xdata.dxf", entities("0\nLINE\n10\n0\n20\n0\n11\n5\n21\n7\n1001\nAPP\n1010\n1\n1020\n2\n"), 1, 0},
        // Windows line ends and a byte order mark; a text longer than dxflib's line, cut.
        {"crlf.dxf", "\xEF\xBB\xBF" "0\r\nSECTION\r\n2\r\nENTITIES\r\n  0\r\nLINE\r\n 10\r\n0\r\n20\r\n0\r\n"
                      "11\r\n5\r\n21\r\n7\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n", 1, 0},
        {"long.dxf", entities("0\nTEXT\n10\n0\n20\n0\n40\n2\n1\n" + std::string(1500, 'a') + "\n" + line), 1, 1},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = (dir / file.name).string();
        std::ofstream(path, std::ios::binary) << file.bytes;
        cadfile::Drawing drawing;
        std::string error;
        ASSERT_TRUE(cadfile::ReadDrawing(path, drawing, &error)) << error;
        EXPECT_EQ(drawing.lines.size(), file.lines);
        ASSERT_EQ(drawing.texts.size(), file.texts);
        ASSERT_FALSE(drawing.lines.empty());
        EXPECT_DOUBLE_EQ(drawing.lines.back().to.x, 5);
        if (file.texts) {
            EXPECT_EQ(drawing.texts[0].text, std::string(1020, 'a'));
        }
    }
}


// A drawing of each kind of entity another CAD program writes, as DXF group pairs.
std::string EveryEntityDrawing()
{
    const char* const groups[] = {
        "0", "SECTION", "2", "BLOCKS",
        // A block whose base point is not its origin: a line and a text.
        "0", "BLOCK", "8", "0", "2", "SHELF", "70", "0", "10", "5", "20", "5", "30", "0", "3", "SHELF",
        "0", "LINE", "8", "0", "10", "5", "20", "5", "30", "0", "11", "15", "21", "5", "31", "0",
        "0", "TEXT", "8", "0", "10", "5", "20", "5", "30", "0", "40", "2", "1", "Shelf",
        "0", "ENDBLK", "8", "0",
        "0", "ENDSEC",
        "0", "SECTION", "2", "ENTITIES",
        "0", "CIRCLE", "8", "0", "10", "100", "20", "100", "30", "0", "40", "50",
        "0", "ARC", "8", "0", "10", "300", "20", "100", "30", "0", "40", "50", "50", "0", "51", "90",
        "0", "ELLIPSE", "8", "0", "10", "500", "20", "100", "30", "0", "11", "60", "21", "0", "31", "0", "40", "0.5",
        "41", "0", "42", "6.283185307179586",
        // A half circle below the chord from (0, 300) to (100, 300).
        "0", "LWPOLYLINE", "8", "0", "90", "2", "70", "0", "10", "0", "20", "300", "42", "1", "10", "100", "20", "300",
        "0", "MTEXT", "8", "0", "10", "0", "20", "500", "30", "0", "40", "10", "71", "1",
        "1", "{\\fArial|b1|i0;First} line\\PSecond\\~line \\S1^2;\\P50%%d \\\\ {\\C1;end}",
        // The block twice as wide, three times as high and turned a quarter, at (400, 400).
        "0", "INSERT", "8", "0", "2", "SHELF", "10", "400", "20", "400", "30", "0", "41", "2", "42", "3", "50", "90",
        "0", "TEXT", "8", "0", "10", "0", "20", "600", "30", "0", "40", "5", "1", "45%%d %%p1",
        "0", "ENDSEC", "0", "EOF"};
    std::string text;
    for (const char* g : groups)
        text += std::string(g) + "\n";
    return text;
}

double PointDistance(cadfile::Point a, cadfile::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(CadDrawingTest, CurvesTextsAndInsertsOfAnotherProgramAreReadWhole)
{
    testsupport::QtApp();
    testsupport::TempDir dir;
    // Named either way, the file is read by its content.
    for (const char* name : {"other.dxf", "other.dwg"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << EveryEntityDrawing();
        cadfile::Drawing read;
        std::string error;
        ASSERT_TRUE(cadfile::ReadDrawing(path, read, &error)) << error;

        auto chordsAround = [&](cadfile::Point centre, double radius, double tolerance) {
            int count = 0;
            for (const cadfile::Line& line : read.lines)
                if (std::abs(PointDistance(line.from, centre) - radius) < tolerance &&
                    std::abs(PointDistance(line.to, centre) - radius) < tolerance)
                    ++count;
            return count;
        };
        auto hasPoint = [&](cadfile::Point p) {
            return std::any_of(read.lines.begin(), read.lines.end(), [&](const cadfile::Line& line) {
                return PointDistance(line.from, p) < 1e-6 || PointDistance(line.to, p) < 1e-6;
            });
        };
        EXPECT_GE(chordsAround({100, 100}, 50, 1e-9), 72) << "the circle, whole";
        EXPECT_TRUE(hasPoint({350, 100}) && hasPoint({300, 150})) << "the arc's ends";
        EXPECT_GE(chordsAround({300, 100}, 50, 1e-9), 18) << "the arc's quarter";
        EXPECT_TRUE(hasPoint({560, 100}) && hasPoint({500, 130}) && hasPoint({440, 100}) && hasPoint({500, 70}))
            << "the ellipse's axes";
        EXPECT_GE(chordsAround({50, 300}, 50, 1e-9), 36) << "the bulge's half circle";
        EXPECT_TRUE(hasPoint({50, 250})) << "the bulge goes anticlockwise, below its chord";
        EXPECT_FALSE(hasPoint({50, 350}));
        // The block's line where the insert puts it, and not at the block's own place.
        EXPECT_TRUE(std::any_of(read.lines.begin(), read.lines.end(), [](const cadfile::Line& line) {
            return PointDistance(line.from, {400, 400}) < 1e-9 && PointDistance(line.to, {400, 420}) < 1e-9;
        }));
        EXPECT_FALSE(hasPoint({5, 5}) || hasPoint({15, 5}));

        std::vector<std::string> texts;
        for (const cadfile::Text& text : read.texts)
            texts.push_back(text.text);
        EXPECT_EQ(texts, (std::vector<std::string>{"First line", "Second line 1/2", "50\xC2\xB0 \\ end", "Shelf",
                                                   "45\xC2\xB0 \xC2\xB1" "1"}));
        ASSERT_EQ(read.texts.size(), 5u);
        // Paragraphs go down from the top left corner, a line and two thirds apart.
        EXPECT_DOUBLE_EQ(read.texts[0].at.y, 490);
        EXPECT_NEAR(read.texts[1].at.y, 490 - 50.0 / 3, 1e-9);
        EXPECT_DOUBLE_EQ(read.texts[0].at.x, 0);
        // The inserted text: at its place, three times as high and turned with the insert.
        EXPECT_NEAR(read.texts[3].at.x, 400, 1e-9);
        EXPECT_NEAR(read.texts[3].at.y, 400, 1e-9);
        EXPECT_DOUBLE_EQ(read.texts[3].height, 6);
        EXPECT_DOUBLE_EQ(read.texts[3].angle, 90);
        const cadfile::Extents box = read.ComputeExtents();
        EXPECT_DOUBLE_EQ(box.min.x, 0);
        EXPECT_DOUBLE_EQ(box.min.y, 50);
        EXPECT_DOUBLE_EQ(box.max.x, 560);
    }
}

// Another program's drawing: ezdxf (the Python DXF library) writes one of every entity kind
// a store's drawing holds and flattens each curve as its own renderer draws it (the entities
// inside the insert as the insert places them), and prints the texts as it reads them.
const char* const kEzdxfDrawing = R"(
import sys, ezdxf
from ezdxf import path
doc = ezdxf.new("R2000")
msp = doc.modelspace()
bay = doc.blocks.new("BAY", base_point=(5, 5))
bay.add_line((5, 5), (25, 5))
bay.add_circle((15, 15), 4)
bay.add_text("Bay", dxfattribs={"height": 2, "insert": (6, 8)})
msp.add_circle((100, 100), 50)
msp.add_arc((300, 100), 50, 30, 200)
msp.add_ellipse((500, 100), major_axis=(60, 20), ratio=0.4)
msp.add_ellipse((700, 100), major_axis=(0, 40), ratio=0.5, start_param=0.5, end_param=4.0)
msp.add_lwpolyline([(0, 300, 0, 0, 1), (100, 300, 0, 0, -0.5), (150, 350, 0, 0, 0), (200, 300)], format="xyseb")
msp.add_lwpolyline([(300, 300), (400, 300), (400, 380)], format="xy", close=True)
msp.add_mtext("{\\fArial|b1;Aisle} one\\P{\\C1;End} cap \\Lunder\\l", dxfattribs={"char_height": 10, "insert": (0, 600)})
msp.add_text("Entrance", dxfattribs={"height": 5, "insert": (0, 700)})
msp.add_blockref("BAY", (500, 500), dxfattribs={"xscale": 2, "yscale": 3, "rotation": 30})
doc.saveas(sys.argv[1])

def placed(entity):
    if entity.dxftype() == "INSERT":
        for inner in entity.virtual_entities():
            yield from placed(inner)
    else:
        yield entity

for entity in msp:
    for e in placed(entity):
        if e.dxftype() == "MTEXT":
            for line in e.plain_text(split=True):
                print("text", line)
        elif e.dxftype() == "TEXT":
            print("text", e.plain_text())
        else:
            print("curve", e.dxftype())
            for v in path.make_path(e).flattening(0.01):
                print("%.9f %.9f" % (v.x, v.y))
)";

double SegmentDistance(cadfile::Point p, const cadfile::Line& line)
{
    const double dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((p.x - line.from.x) * dx + (p.y - line.from.y) * dy) / length, 0.0, 1.0) : 0;
    return PointDistance(p, {line.from.x + t * dx, line.from.y + t * dy});
}

TEST(CadDrawingTest, ADrawingEzdxfWritesIsReadWithTheCurvesAndTextsEzdxfDrawsFromIt)
{
    testsupport::QtApp();
    testsupport::TempDir dir;
    const std::string path = (dir / "other.dxf").string();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kEzdxfDrawing),
                                                      QString::fromStdString(path)});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<std::vector<cadfile::Point>> curves;
    std::vector<std::string> kinds, texts;
    std::istringstream printed(python.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(printed, line);) {
        if (line.rfind("text ", 0) == 0) {
            texts.push_back(line.substr(5));
        } else if (line.rfind("curve ", 0) == 0) {
            kinds.push_back(line.substr(6));
            curves.emplace_back();
        } else if (!curves.empty()) {
            cadfile::Point p;
            std::istringstream(line) >> p.x >> p.y;
            curves.back().push_back(p);
        }
    }
    // The circle inside the insert becomes an ellipse under its unequal scales.
    ASSERT_EQ(kinds, (std::vector<std::string>{"CIRCLE", "ARC", "ELLIPSE", "ELLIPSE", "LWPOLYLINE", "LWPOLYLINE", "LINE",
                                               "ELLIPSE"}));

    cadfile::Drawing read;
    std::string error;
    ASSERT_TRUE(cadfile::ReadDrawing(path, read, &error)) << error;
    const auto nearest = [&](cadfile::Point p) {
        double best = 1e300;
        for (const cadfile::Line& line : read.lines)
            best = std::min(best, SegmentDistance(p, line));
        return best;
    };
    // Every point ezdxf draws lies on a line read (within the chords' sagitta), and every line
    // read ends on one of ezdxf's curves: nothing left out, nothing added, nothing moved.
    const double tolerance = 0.1;
    for (size_t c = 0; c < curves.size(); ++c) {
        SCOPED_TRACE(kinds[c] + " " + std::to_string(c));
        double worst = 0;
        for (const cadfile::Point& p : curves[c])
            worst = std::max(worst, nearest(p));
        EXPECT_LT(worst, tolerance);
    }
    const auto onCurves = [&](cadfile::Point p) {
        double best = 1e300;
        for (const auto& curve : curves)
            for (size_t i = 0; i + 1 < curve.size(); ++i)
                best = std::min(best, SegmentDistance(p, {curve[i], curve[i + 1]}));
        return best;
    };
    double worstEnd = 0;
    for (const cadfile::Line& line : read.lines)
        worstEnd = std::max({worstEnd, onCurves(line.from), onCurves(line.to)});
    EXPECT_LT(worstEnd, tolerance);

    std::vector<std::string> readTexts;
    for (const cadfile::Text& text : read.texts)
        readTexts.push_back(text.text);
    EXPECT_EQ(readTexts, texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"Aisle one", "End cap under", "Entrance", "Bay"}));
}

}  // namespace
