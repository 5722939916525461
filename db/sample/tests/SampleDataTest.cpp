/*
 * Runs the sample data writers into temporary folders or a string stream and reads the results
 * back: images through Qt, drawings through the CAD reader, SQL as plain text. The expected
 * numbers follow from the sample products and stores, so a change to that data must be matched
 * here. The tests that write images or floor plans first create the one shared GUI application.
 */
#include "ProductImages.h"
#include "SampleData.h"

#include "CadDrawing.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

using namespace sampledata;

namespace {

// Built on the first call and kept until the process ends, because Qt allows one application
// object at a time. It holds on to argc and argv, so these are static too.
QGuiApplication& App()
{
    static int argc = 1;
    static char name[] = "sampledata_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

const Product& ProductNamed(const std::string& name)
{
    for (const Product& p : Products())
        if (name == p.name)
            return p;
    throw std::runtime_error("no product " + name);
}

}  // namespace

TEST(SampleImages, EveryFaceOfEveryProductIsARealImageOfItsShape)
{
    App();
    testsupport::TempDir dir;
    EXPECT_EQ(WriteProductImages(dir.str()), static_cast<int>(Products().size() * 6));
    const Product& powder = ProductNamed("Laundry Powder 2.6kg");  // 0.25 x 0.30 x 0.12 m
    QDir folder(QString::fromStdString(dir.str()));
    QImageReader front(folder.filePath(QString::fromStdString(ImageFileName(powder, 0))));
    EXPECT_EQ(front.format(), "png");
    QImage frontImage = front.read();
    ASSERT_FALSE(frontImage.isNull());
    // 1500 pixels to the metre: 0.25 x 0.30 m gives 375 x 450. The top below shows width by depth
    // (375 x 180) and the side depth by height (180 x 450).
    EXPECT_EQ(frontImage.size(), QSize(375, 450));
    // inside the border the front shows the product's colour
    EXPECT_EQ(frontImage.pixel(6, 6) & 0xFFFFFF, powder.color);

    QImageReader top(folder.filePath(QString::fromStdString(ImageFileName(powder, 2))));
    EXPECT_EQ(top.format(), "jpeg");
    EXPECT_EQ(top.read().size(), QSize(375, 180));
    QImageReader side(folder.filePath(QString::fromStdString(ImageFileName(powder, 5))));
    EXPECT_EQ(side.read().size(), QSize(180, 450));
}

TEST(SampleImages, FileNamesCarryTheIdAndTheFaceLetter)
{
    const Product& first = Products().front();
    EXPECT_EQ(ImageFileName(first, 0), "P0001f.png");
    // The bottom takes the letter o, as b already stands for the back.
    EXPECT_EQ(ImageFileName(first, 3), "P0001o.jpg");
    EXPECT_EQ(ImageFileName(first, 5), "P0001r.jpg");
}

TEST(SampleSql, ProductsAndImageFolderAreWritten)
{
    std::ostringstream out;
    WriteSampleSql(out);
    std::string sql = out.str();
    EXPECT_THAT(sql, ::testing::HasSubstr("'Softlines'"));
    EXPECT_THAT(sql, ::testing::HasSubstr("'Display'"));
    EXPECT_THAT(sql, ::testing::HasSubstr("'Muesli Fruit & Nut 750g'"));
    // psql puts in the variable as a quoted literal when it runs the script, so the written text
    // must still hold its name.
    EXPECT_THAT(sql, ::testing::HasSubstr("'IMAGES_PATH', :'images_path'"));
}

TEST(SampleFloorPlans, EachStoreHasItsDrawingWithOutlineDepartmentsAndAisles)
{
    App();
    testsupport::TempDir dir;
    const std::string folder = (dir / "floorplans").string();
    ASSERT_EQ(WriteFloorPlans(folder), 8);
    for (const char* code : {"S001", "S008"}) {
        SCOPED_TRACE(code);
        cadfile::Drawing drawing;
        ASSERT_TRUE(cadfile::ReadDrawing(folder + "/" + code + ".dwg", drawing));
        // 4 + 1 + 16 = 21 lines, each aisle being drawn with four.
        EXPECT_EQ(drawing.lines.size(), 4u + 1u + 4u * 4u) << "outline, department line, four aisles";
        const cadfile::Extents box = drawing.ComputeExtents();
        EXPECT_DOUBLE_EQ(box.min.x, 0);
        EXPECT_DOUBLE_EQ(box.max.x, 40);
        EXPECT_DOUBLE_EQ(box.max.y, 30);
        std::vector<std::string> texts;
        for (const cadfile::Text& text : drawing.texts)
            texts.push_back(text.text);
        EXPECT_THAT(texts, ::testing::IsSupersetOf({"Grocery", "Household", "Aisle 1", "Aisle 4"}));
    }
}
