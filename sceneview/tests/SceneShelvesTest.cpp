// A fixture of three shelves of pictured products read from the test database, built into the
// viewport's scene and rendered off screen: every product shows its picture at its place on its
// shelf, in front of the fixture, and every shelf shows below its products.
#include "SceneFrame.h"
#include "TaluSceneGraph.h"
#include "VObject.h"
#include "VViewport.h"

#include "core/Appearance.h"
#include "core/Box.h"
#include "core/SearchAction.h"
#include "core/Shape.h"
#include "core/Texture.h"

#include "CellBuilder.h"
#include "CubeCell.h"

#include "CellFixture.h"
#include "PObject.h"
#include "PictureFiles.h"
#include "TestEnvironment.h"

#include "ImageHolder.h"
#include "Preference.h"

#include "AppOptions.h"
#include "PdfTools.h"
#include "QtApp.h"

#include <QImage>
#include <QTemporaryDir>

#include <set>

#include <memory>
#include <string>
#include <vector>

namespace {

// Three shelves of four make the twelve products 2030 to 2041. The SQL in SetUpTestSuite repeats
// these counts as literal numbers (p / 4, p % 4, series ends 2 and 11), so a change here has to be
// made there too.
constexpr int kShelfRows = 3;
constexpr int kPerShelfRow = 4;
// Indexed by picture number m: entry m fills the file shelvedm.png, which product master 230 + m
// names as its front image.
const QRgb kShelfPictures[4] = {0xFFFF0000, 0xFF00C000, 0xFF0000FF, 0xFFFFFF00};

// The tolerance is one budget for the three channels together. Against pure red, a seen (250, 10,
// 10) differs by 5 + 10 + 10 = 25 and passes, while (225, 10, 10) gives 50 and fails.
bool NearColour(const QColor& seen, QRgb expected)
{
    return std::abs(seen.red() - qRed(expected)) + std::abs(seen.green() - qGreen(expected)) +
               std::abs(seen.blue() - qBlue(expected)) < 40;
}

// Grey: the three channels alike, neither white nor black.
bool IsGrey(const QColor& c, int low, int high)
{
    // Neighbouring channels are compared, and the range is tested on red alone, both ends
    // included. White at 255 falls outside the ranges the tests pass, whose highest bound is 230.
    return std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8 && c.red() >= low &&
           c.red() <= high;
}

}  // namespace

// The rows are inserted once for the suite, while cells, pictures and viewport are built anew in
// SetUp for each test. Tests change cells in memory and leave the rows alone. The usual path is
// SetUp, then ShowScene to build and render, then checks by pixel (Pixel and frame.At) or by scene
// node (Blocks and ShapeOf).
class SceneShelves : public CellFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenDatabase();
        Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, width, height, depth) VALUES "
                "(73, 'Shelved run', 'L', 3.0, 1.2, 0.6)");
        // The back panel is only 0.05 deep. Its colour 12632256 is 0xC0C0C0, 192 in each channel,
        // inside the 170 to 230 that the tests accept as fixture.
        Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type, width, height, depth, loc_color) VALUES "
                "(83, 73, 8, 3.0, 1.2, 0.05, 12632256)");
        // Shelves 94, 95 and 96 stand at heights 0, 0.4 and 0.8. Their colour 8421504 is 0x808080,
        // 128 in each channel, so the 40 to 170 range tells them from the lighter panel.
        Execute("INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type, y_coord, width, height, depth, "
                "loc_color) SELECT 94 + s, 73, 83, 2, 0.4 * s, 3.0, 0.02, 0.45, 8421504 FROM generate_series(0, 2) s");
        Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name, width, height, depth, front_image) SELECT 230 + m, "
                "'Shelved ' || m, 0.3, 0.25, 0.3, 'shelved' || m || '.png' FROM generate_series(0, 3) m");
        // Four products a shelf, each shelf's pictures one further along.
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, "
                "y_coord, z_coord, width, height, depth, loc_color) SELECT 2030 + p, 230 + (p / 4 + p % 4) % 4, 73, 83, "
                "94 + p / 4, 0.1 + 0.7 * (p % 4), 0.02, -0.35, 0.3, 0.25, 0.3, 255 FROM generate_series(0, 11) p");
        // Beside the bottom shelf's products: one of three facings nested from left to right.
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, "
                "y_coord, z_coord, width, height, depth, loc_color, facings_wide, nest_direction, nest_visible) "
                "VALUES (2042, 230, 73, 83, 94, 2.55, 0.02, -0.35, 0.1, 0.25, 0.3, 255, 3, 1, 0.02)");
        // The top shelf's products are on layer 2.
        Execute("INSERT INTO tsyapp.layer_lkup (layer_id, layer_name) VALUES (2, 'Promotion')");
        // Ids 2038 to 2041 are p = 8 to 11, the four products whose p / 4 is 2.
        Execute("UPDATE tsydata.lv10loc SET layer = 2 WHERE lv10loc_id BETWEEN 2038 AND 2041");
    }
    static void TearDownTestSuite() { CloseDatabase(); }

    // Creates an empty cell of the given level and fills it from the row the condition selects.
    // The caller owns the result. The viewport is later given a plain reference, so the cell has
    // to stay alive while the viewport shows it.
    std::unique_ptr<CCubeCell> Cell(HL_TYPE level, DWORD entity, const std::string& where)
    {
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(level, entity, PLANE_LOCATION));
        cell->AddData(Read(level, entity, where));
        return cell;
    }

    // Cells are linked from the top down: the fixture to its section, shelves to the fixture,
    // products to a master and a shelf. After that they are given to the viewport and flagged.
    void SetUp() override
    {
        for (int m = 0; m < 4; ++m) {
            QImage picture(16, 16, QImage::Format_RGB32);
            picture.fill(kShelfPictures[m]);
            ASSERT_TRUE(testsupport::WritePicture(folder.str() + "/shelved" + std::to_string(m) + ".png", picture,
                                                  "png"));
        }
        // The path is passed with a closing slash, like the value TearDown puts back. The master
        // rows hold bare file names.
        CPreference::WriteSetting("IMAGES_PATH", (folder.str() + "/").c_str());
        section = Cell(HL_SECTION, 0x2, "lv7loc_id = 73");
        fixture = Cell(HL_FIXTURE, 0x2, "lv8loc_id = 83");
        section->Refresh();
        fixture->SetParent(section.get(), 0);
        for (int m = 0; m < 4; ++m)
            masters.push_back(Cell(HL_PRODUCT, 0x1, "lv10mast_id = " + std::to_string(230 + m)));
        for (int s = 0; s < kShelfRows; ++s) {
            shelves.push_back(Cell(HL_SUBFIXTURE, 0x2, "lv9loc_id = " + std::to_string(94 + s)));
            shelves.back()->SetParent(fixture.get(), 0);
        }
        // Product 5 shows the indexing: 5 / 4 = 1 puts it on shelf 95, 5 % 4 = 1 in the second
        // column, and PictureOf(5) = 2 links it to master 232, the same master its row names.
        for (int p = 0; p < kShelfRows * kPerShelfRow; ++p) {
            products.push_back(Cell(HL_PRODUCT, 0x2, "lv10loc_id = " + std::to_string(2030 + p)));
            // The picture name is a column of the master row and not of the placed product's row,
            // so a product without this link would have no picture to show.
            products.back()->UpdateLinkTo(masters[size_t(PictureOf(p))].get(), 0, 1);
            products.back()->SetParent(shelves[size_t(p / kPerShelfRow)].get(), 0);
        }
        viewport.SetUseTalu(1);
        // Products go in before the fixture and shelves behind them. Their showing in front
        // therefore cannot come from having been added last.
        for (auto& product : products)
            viewport.AddObject(*product);
        viewport.AddObject(*section);
        viewport.AddObject(*fixture);
        for (auto& shelf : shelves)
            viewport.AddObject(*shelf);
        // With the section as root, scene coordinates are those of the section, which Pixel relies
        // on when a test passes it distances along the run and heights.
        viewport.SetRootObject(*section);
        for (auto& product : products)
            viewport.SetFlag(product.get(), VSA_IMAGE, 1);
        // The page has the 200 x 100 size of the frame, the same bounds the pixel checks and the
        // selection bands use.
        viewport.SetPage(CRect(0, 0, 200, 100));
    }

    // The scene goes first, while the cells it was built from still exist. Then links are cut from
    // the bottom up, so no cell is left pointing at a parent that is about to be destroyed.
    void TearDown() override
    {
        viewport.DeleteTaluSceneGraph();
        for (auto& product : products)
            product->SetParent(nullptr, 0);
        for (auto& shelf : shelves)
            shelf->SetParent(nullptr, 0);
        fixture->SetParent(nullptr, 0);
        // The image holder is one shared instance that outlives the test. The next test writes
        // different files under the same names, so pictures kept from this one must not be found
        // again.
        CImageHolder::Instance()->Flush();
        CPreference::WriteSetting("IMAGES_PATH", ".\\");
        CellFixture::TearDown();
    }

    // The same formula as in the SQL that inserts the products; the two must stay alike. Product 7
    // is on shelf 1 in column 3, so 1 + 3 = 4 wraps to picture 0, red.
    static int PictureOf(int p) { return (p / kPerShelfRow + p % kPerShelfRow) % 4; }

    // The window pixel of a point of the section, as the fitted scene shows it.
    static CPoint Pixel(TaluSceneGraph& scene, float x, float y)
    {
        // The depth passed is 0 and the window depth is ignored. The casts cut off the fraction,
        // so tests aim at the middle of an area and not at its edge. The scene has to be fitted
        // before this is called.
        float wx = 0, wy = 0, wz = 0;
        scene.ConvertObjectToWindow(x, y, 0, wx, wy, wz);
        return CPoint(static_cast<int>(wx), static_cast<int>(wy));
    }

    // The scene shown in the 200 x 100 frame, fitted and rendered.
    TaluSceneGraph* ShowScene(SceneFrame& frame, const char* name)
    {
        // Builds the scene from the viewport's current cells, flags and options, so whatever a
        // test wants to see must be set before this call. Returns null when no scene was made,
        // which callers assert on first.
        viewport.CreateTaluSceneGraph(frame.area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
        TaluSceneGraph* scene = viewport.GetTaluSceneGraph();
        if (!scene)
            return nullptr;
        // Fitting comes before rendering and before any call of Pixel, as both depend on the
        // resulting scale and position.
        scene->ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
        frame.action.Apply(scene->GetTopView());
        // The picture is kept in the temporary directory for looking at by eye. The result of
        // saving is ignored, so a failed write does not fail the test.
        frame.Picture().save(QDir::temp().filePath(QString("sceneview_scene_%1.png").arg(name)));
        return scene;
    }

    // The view objects of the cells.
    std::set<VObject*> ViewObjects(const std::vector<std::unique_ptr<CCubeCell>>& cells, size_t from = 0)
    {
        // A set makes comparisons independent of the order of picking and folds repeats together.
        // With from = 8 the result holds products 8 to 11, the top shelf.
        std::set<VObject*> objects;
        for (size_t i = from; i < cells.size(); ++i)
            objects.insert(viewport.ViewObject(cells[i].get()));
        return objects;
    }

    // The selectable nodes of the cell's blocks, in the order of the scene.
    std::vector<CVSelectableNode*> Blocks(TaluSceneGraph& scene, const CCubeCell* cell)
    {
        return NodesOf(scene, viewport.ViewObject(cell));
    }

    // The first shape of a block.
    static CVShape* ShapeOf(CVSelectableNode* node)
    {
        // A node may have children that are no shapes; the cast skips them. Null comes back if
        // there is no shape at all.
        for (int i = 0; i < node->children.GetNum(); ++i)
            if (auto* shape = dynamic_cast<CVShape*>(node->children[i]))
                return shape;
        return nullptr;
    }

    // Members are destroyed in reverse order: the viewport before the cells it refers to, products
    // before shelves and masters, the fixture before the section, and the picture folder last.
    testsupport::TempDir folder;
    std::unique_ptr<CCubeCell> section, fixture;
    std::vector<std::unique_ptr<CCubeCell>> masters, shelves, products;
    VViewport viewport;
};

TEST_F(SceneShelves, EveryProductOfEveryShelfShowsItsPictureInFrontOfTheFixture)
{
    SceneFrame frame;
    TaluSceneGraph* scene = ShowScene(frame, "shelves");
    ASSERT_NE(scene, nullptr);

    for (int p = 0; p < kShelfRows * kPerShelfRow; ++p) {
        // The point is the middle of the product's front. For product 5, x = 0.1 + 0.7 + 0.15 =
        // 0.95 and y = 0.4 + 0.02 + 0.125 = 0.545, the last terms being half of its 0.3 width and
        // 0.25 height.
        const float x = 0.1f + 0.7f * static_cast<float>(p % kPerShelfRow) + 0.15f;
        const float y = 0.4f * static_cast<float>(p / kPerShelfRow) + 0.02f + 0.125f;
        const CPoint at = Pixel(*scene, x, y);
        // Asserted first because the pixel is read from the frame at this position next.
        ASSERT_TRUE(at.x >= 0 && at.x < 200 && at.y >= 0 && at.y < 100) << p;
        EXPECT_TRUE(NearColour(frame.At(at.x, at.y), kShelfPictures[PictureOf(p)]))
            << "product " << p << " at " << at.x << "," << at.y << ": " << frame.At(at.x, at.y).name().toStdString();
    }
    for (int s = 0; s < kShelfRows; ++s) {
        // The shelf's front between two products, and the fixture above the row.
        const CPoint shelf = Pixel(*scene, 0.6f, 0.4f * static_cast<float>(s) + 0.01f);
        // At x = 0.6 the point lies between the first product, ending at 0.4, and the second,
        // starting at 0.8. The height 0.01 is the middle of the 0.02 thick shelf.
        EXPECT_TRUE(IsGrey(frame.At(shelf.x, shelf.y), 40, 170))
            << "shelf " << s << ": " << frame.At(shelf.x, shelf.y).name().toStdString();
        // 0.34 above the shelf is over the products, whose tops are at 0.02 + 0.25 = 0.27, and
        // below the next shelf at 0.4.
        const CPoint above = Pixel(*scene, 0.6f, 0.4f * static_cast<float>(s) + 0.34f);
        EXPECT_TRUE(IsGrey(frame.At(above.x, above.y), 170, 230))
            << "fixture above shelf " << s << ": " << frame.At(above.x, above.y).name().toStdString();
    }
}

TEST_F(SceneShelves, RubberBandsPickTheCellsOfTheLevelAndOfTheLayerAsked)
{
    SceneFrame frame;
    TaluSceneGraph* scene = ShowScene(frame, "picked");
    ASSERT_NE(scene, nullptr);
    // Collects what a band over the whole frame selects. As the expectations below show, 0 for the
    // level or the layer sets no limit on it.
    auto picked = [&](int level, long layer) {
        CPtrList list;
        CRect everything(0, 0, 200, 100);
        scene->GetSelectedVObjects(list, everything, 0, level, 0, layer);
        std::set<VObject*> objects;
        // GetNext returns the current entry and moves pos on; pos becomes null after the last one,
        // which ends the loop.
        for (POSITION pos = list.GetHeadPosition(); pos;)
            objects.insert(static_cast<VObject*>(list.GetNext(pos)));
        return objects;
    };
    const std::set<VObject*> allProducts = ViewObjects(products), shelfObjects = ViewObjects(shelves);
    const std::set<VObject*> topProducts = ViewObjects(products, 2 * kPerShelfRow);
    EXPECT_EQ(picked(HL_PRODUCT, 0), allProducts);
    EXPECT_EQ(picked(HL_SUBFIXTURE, 0), shelfObjects);
    // Layer 2 holds only the top shelf's products; the other cells are on layer 0.
    EXPECT_EQ(picked(0, 2), topProducts);
    EXPECT_EQ(picked(HL_PRODUCT, 2), topProducts);
    EXPECT_TRUE(picked(HL_SUBFIXTURE, 2).empty());
    const std::set<VObject*> any = picked(0, 0);
    for (VObject* object : allProducts)
        EXPECT_EQ(any.count(object), 1u);
    EXPECT_EQ(any.count(viewport.ViewObject(fixture.get())), 1u);
}

// A band over more blocks than the pick's first buffer has room for: thousands of facings on a
// shelf with gaps, each a block of its own, and every product is still picked.
TEST_F(SceneShelves, ABandOverThousandsOfBlocksStillPicksEveryProduct)
{
    PObject* shelf = shelves[0]->GetPObject();
    ASSERT_NE(shelf, nullptr);
    // These settings make the shelf space its facings apart, with value 309 as the gap. They
    // belong to the shelf, while the number of facings and the block width are set on each
    // product.
    shelf->SetValue(26, 1);
    shelf->SetValue(305, 1);
    shelf->SetValue(312, 1);
    shelf->SetValue(309, 0.001f);
    const int facings = 1200;
    for (int p = 0; p < kPerShelfRow; ++p) {
        products[size_t(p)]->GetPObject()->SetValue(403, facings);
        // The block width has to match the facings: 1200 * 0.3 + 1199 * 0.001 = 361.199, with one
        // gap fewer than facings.
        products[size_t(p)]->GetPObject()->SetValue(17, facings * 0.3f + (facings - 1) * 0.001f);
    }
    SceneFrame frame;
    TaluSceneGraph* scene = ShowScene(frame, "thousands");
    ASSERT_NE(scene, nullptr);
    size_t blocks = 0;
    for (int p = 0; p < kPerShelfRow; ++p)
        blocks += Blocks(*scene, products[size_t(p)].get()).size();
    // Asserted before the pick, since the test means nothing unless the band really covers 4 *
    // 1200 = 4800 blocks.
    ASSERT_EQ(blocks, size_t(kPerShelfRow * facings));
    CPtrList list;
    CRect everything(0, 0, 200, 100);
    scene->GetSelectedVObjects(list, everything, 0, HL_PRODUCT, 0, 0);
    std::set<VObject*> picked;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        picked.insert(static_cast<VObject*>(list.GetNext(pos)));
    // The four widened products are met through 1200 blocks each and the other eight through their
    // own; the set reduces them to the twelve view objects.
    EXPECT_EQ(picked, ViewObjects(products));
}

TEST_F(SceneShelves, WithLayeringOnProductsOffTheActiveLayerStandFurtherBackBehindTheFixture)
{
    // Layering is a global option read while the scene is built. It is switched off again before
    // the first assertion, so a failure here cannot leave it on for later tests.
    CAppOptions::SetLayering(TRUE);
    SceneFrame frame;
    TaluSceneGraph* scene = ShowScene(frame, "layered");
    CAppOptions::SetLayering(FALSE);
    ASSERT_NE(scene, nullptr);
    for (int p = 0; p < kShelfRows * kPerShelfRow; ++p) {
        const float x = 0.1f + 0.7f * static_cast<float>(p % kPerShelfRow) + 0.15f;
        const CPoint at = Pixel(*scene, x, 0.4f * static_cast<float>(p / kPerShelfRow) + 0.145f);
        const bool shown = NearColour(frame.At(at.x, at.y), kShelfPictures[PictureOf(p)]);
        // Layer 2 is 0.6 further back: behind the fixture, which shows in its place.
        EXPECT_EQ(shown, p < 2 * kPerShelfRow) << "product " << p;
        // Not seeing the picture is not enough: the pixel must be the panel's grey, which rules
        // out an empty background where the product was.
        if (p >= 2 * kPerShelfRow) {
            EXPECT_TRUE(IsGrey(frame.At(at.x, at.y), 170, 230)) << "product " << p;
        }
    }
}

TEST_F(SceneShelves, SegmentsPrintThroughTheSceneOntoPagesOfAPdfPrinter)
{
    // The scene on screen is made first, so the test can check that printing leaves the viewport
    // with the same one.
    SceneFrame frame;
    TaluSceneGraph* shown = ShowScene(frame, "before_print");
    ASSERT_NE(shown, nullptr);
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("segments.pdf").toStdString();
    testsupport::QtApp();
    CDC printer;
    ASSERT_TRUE(StartPdfDocument(printer, pdf, "Segments"));
    const CRect page(0, 0, printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    // The viewport prints to the device context stored here. It is set back to null at the end
    // because the printer is local to the test and the viewport outlives it.
    viewport.GetDC() = &printer;
    // Segments of 1.45: the first holds the two left columns of products, the second the two
    // right ones.
    viewport.SetFixedSegmentWidth(1.45f);
    // A run of 3.0 cut at 1.45 gives two full segments and a remainder of 0.1, hence 3. The cut at
    // 1.45 falls between the second column, ending at 1.1, and the third, starting at 1.5. The
    // remainder holds no product and is not printed.
    viewport.CalculateTotalSegments();
    ASSERT_EQ(viewport.GetTotalSegments(), 3u);
    for (unsigned segment = 1; segment <= 2; ++segment) {
        printer.StartPage();
        EXPECT_EQ(viewport.PrintTaluSegment(nullptr, segment, 1, page, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0), 1);
        printer.EndPage();
        EXPECT_EQ(viewport.GetTaluSceneGraph(), shown);
    }
    printer.EndDoc();
    viewport.GetDC() = nullptr;

    ASSERT_EQ(testsupport::PdfPageCount(pdf), 2);
    QImage pages[2];
    for (int i = 0; i < 2; ++i) {
        // Page numbers start at 1, array indexes at 0.
        pages[i] = testsupport::PdfPageImage(pdf, i + 1, 30, dir.path().toStdString());
        ASSERT_FALSE(pages[i].isNull());
        pages[i].save(QDir::temp().filePath(QString("sceneview_scene_segment%1.png").arg(i + 1)));
    }
    auto count = [](const QImage& image, QRgb colour) {
        return CountPixels(image, [colour](const QColor& c) { return NearColour(c, colour); });
    };
    // The left columns hold one red and two blue products, the right ones two red and one blue.
    const int red[2] = {count(pages[0], kShelfPictures[0]), count(pages[1], kShelfPictures[0])};
    const int blue[2] = {count(pages[0], kShelfPictures[2]), count(pages[1], kShelfPictures[2])};
    // These floors keep the ratios below from passing on nearly blank pages, where 0 against 1
    // pixel would already satisfy them.
    EXPECT_GT(red[0], 20);
    EXPECT_GT(blue[1], 20);
    // Two products against one should give about twice the pixels. Asking for more than one and a
    // half times leaves room for blurred edges: 100 pixels on one page need over 150 on the other.
    EXPECT_GT(red[1], red[0] * 3 / 2);
    EXPECT_GT(blue[0], blue[1] * 3 / 2);
}

TEST_F(SceneShelves, APicturedProductNestedAcrossIsBuiltFacingByFacingWithTheNestedPartsNarrower)
{
    // Row 2042 is not among the cells of SetUp, so the test links, adds and flags this one itself,
    // and must undo its links before the local cell is destroyed.
    std::unique_ptr<CCubeCell> nested = Cell(HL_PRODUCT, 0x2, "lv10loc_id = 2042");
    nested->UpdateLinkTo(masters[0].get(), 0, 1);
    nested->SetParent(shelves[0].get(), 0);
    viewport.AddObject(*nested);
    viewport.SetFlag(nested.get(), VSA_IMAGE, 1);
    SceneFrame frame;
    TaluSceneGraph* scene = ShowScene(frame, "nested");
    ASSERT_NE(scene, nullptr);
    const std::vector<CVSelectableNode*> units = Blocks(*scene, nested.get());
    ASSERT_EQ(units.size(), 3u);
    std::vector<float> widths, lefts;
    for (CVSelectableNode* unit : units) {
        CVShape* shape = ShapeOf(unit);
        ASSERT_NE(shape, nullptr);
        // Each unit a textured box of its own showing the picture.
        auto* look = shape->appearance.GetValue();
        ASSERT_TRUE(look && look->texture.GetValue());
        CVBox3f box;
        shape->ComputeBoundingBox(nullptr, nullptr, &box);
        Point3fStruct low, high;
        box.ComputeMinMax(low, high);
        widths.push_back(high.x - low.x);
        // The node's translation is the middle of its box, so half the width is taken off to get
        // the left edge.
        lefts.push_back(unit->translation.GetValue().x - (high.x - low.x) / 2);
    }
    // Nested from left to right: the full unit is the last, the two before it show only the
    // nested part, each starting where the one before ends; together they fill the block.
    EXPECT_NEAR(widths[0] + widths[1] + widths[2], 0.1f, 1e-4f);
    // With widths a, a and b, the checks ask for 2a + b = 0.1 and 0 < a < b, which keeps a below a
    // third of the block, 0.0333.
    EXPECT_GT(widths[0], 0.0f);
    EXPECT_LT(widths[0], widths[2]);
    EXPECT_NEAR(widths[0], widths[1], 1e-5f);
    EXPECT_NEAR(lefts[1], lefts[0] + widths[0], 1e-4f);
    EXPECT_NEAR(lefts[2], lefts[1] + widths[1], 1e-4f);
    // TearDown runs after the local cell is gone, so the scene showing it is deleted here,
    // followed by the link to its shelf.
    viewport.DeleteTaluSceneGraph();
    nested->SetParent(nullptr, 0);
}

TEST_F(SceneShelves, OnAShelfWithXGapsEachFacingIsABlockOfItsOwnAGapApart)
{
    PObject* shelf = shelves[0]->GetPObject();
    ASSERT_NE(shelf, nullptr);
    // Gaps of 0.05 between facings, used by the shelf.
    shelf->SetValue(26, 1);
    shelf->SetValue(305, 1);
    shelf->SetValue(312, 1);
    shelf->SetValue(309, 0.05f);
    // Three facings of 0.3 and their two gaps make the block.
    products[1]->GetPObject()->SetValue(403, 3);
    // 0.9 for the facings plus 0.1 for the gaps makes 1.0, so the block reaches from 0.8 to 1.8
    // and runs past the next product's left edge at 1.5.
    products[1]->GetPObject()->SetValue(17, 3 * 0.3 + 2 * 0.05);
    SceneFrame frame;
    TaluSceneGraph* scene = ShowScene(frame, "gaps");
    ASSERT_NE(scene, nullptr);
    const std::vector<CVSelectableNode*> facings = Blocks(*scene, products[1].get());
    ASSERT_EQ(facings.size(), 3u);
    // Facings are compared by their distance from the one before, 0.35 each time, whatever the
    // block's own position is.
    for (size_t i = 1; i < facings.size(); ++i)
        EXPECT_NEAR(facings[i]->translation.GetValue().x - facings[i - 1]->translation.GetValue().x, 0.3f + 0.05f,
                    1e-4f);
    // One facing on a shelf without gaps stays one block.
    EXPECT_EQ(Blocks(*scene, products[0].get()).size(), 1u);
    // The gaps show the fixture between the facings' pictures.
    const CPoint gap = Pixel(*scene, 0.8f + 0.3f + 0.025f, 0.145f);
    // The first gap runs from 1.1 to 1.15 and is sampled at its middle, 1.125. With 200 pixels for
    // a width of 3.0 it is only about 3 pixels wide.
    EXPECT_TRUE(IsGrey(frame.At(gap.x, gap.y), 170, 230)) << frame.At(gap.x, gap.y).name().toStdString();
    // The second facing shows the picture again; the third stands behind the next product.
    const CPoint second = Pixel(*scene, 0.8f + 0.35f + 0.15f, 0.145f);
    // The second facing covers 1.15 to 1.45, so its middle is 1.3. The third covers 1.5 to 1.8,
    // where the next product begins.
    EXPECT_TRUE(NearColour(frame.At(second.x, second.y), kShelfPictures[PictureOf(1)]));
}

TEST_F(SceneShelves, WithTransparencyShownTheClearedPartOfAPictureShowsTheFixtureBehind)
{
    // The pictures' right halves white, and white the clear colour.
    for (int m = 0; m < 4; ++m) {
        // The files SetUp wrote are replaced before the first ShowScene, under the same names, so
        // masters and products need no change.
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                picture.setPixel(x, y, kShelfPictures[m]);
        ASSERT_TRUE(testsupport::WritePicture(folder.str() + "/shelved" + std::to_string(m) + ".png", picture, "png"));
    }
    CLEARCOLORS kept;
    CImageHolder::Instance()->GetClearColors(kept);
    // Each colour takes a low bound, a high bound and a shown value. White is within 240 to 255 in
    // the three channels, while the red of product 0 has green and blue at 0 and is kept.
    CImageHolder::Instance()->SetClearColors(240, 255, 255, 240, 255, 255, 240, 255, 255);
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}};
    for (const auto& [setting, cleared] : cases) {
        // The setting is written before the scene is built, and the scene is deleted at the end of
        // each round, so the second round builds its textures under the new value.
        CPreference::WriteSetting("SHOW_TRANSPARENCY", setting);
        SceneFrame frame;
        TaluSceneGraph* scene = ShowScene(frame, cleared ? "transparent" : "opaque");
        ASSERT_NE(scene, nullptr);
        const std::vector<CVSelectableNode*> blocks = Blocks(*scene, products[0].get());
        ASSERT_EQ(blocks.size(), 1u);
        auto* texture = dynamic_cast<CVImageTexture*>(ShapeOf(blocks[0])->appearance.GetValue()->texture.GetValue());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->IsSetClearColors() != 0, cleared);
        // Product 0 covers 0.1 to 0.4 with its middle at 0.25: x = 0.17 lies in the coloured half
        // and x = 0.33 in the white half.
        const CPoint left = Pixel(*scene, 0.1f + 0.07f, 0.145f), right = Pixel(*scene, 0.1f + 0.23f, 0.145f);
        EXPECT_TRUE(NearColour(frame.At(left.x, left.y), kShelfPictures[0])) << setting;
        const QColor behind = frame.At(right.x, right.y);
        // The two checks exclude each other: white at 255 is above the grey range, and the panel's
        // grey is too far from white.
        EXPECT_EQ(IsGrey(behind, 170, 230), cleared) << setting << ": " << behind.name().toStdString();
        EXPECT_EQ(NearColour(behind, 0xFFFFFFFF), !cleared) << setting;
        viewport.DeleteTaluSceneGraph();
    }
    CPreference::WriteSetting("SHOW_TRANSPARENCY", 0);
    CImageHolder::Instance()->SetClearColors(kept.redLow, kept.redHigh, kept.redShow, kept.greenLow, kept.greenHigh,
                                             kept.greenShow, kept.blueLow, kept.blueHigh, kept.blueShow);
}
