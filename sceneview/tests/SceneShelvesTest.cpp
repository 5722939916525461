// A fixture of three shelves of pictured products read from the test database, built into the
// viewport's scene and rendered off screen: every product shows its picture at its place on its
// shelf, in front of the fixture, and every shelf shows below its products.
#include "SceneFrame.h"
#include "TaluSceneGraph.h"
#include "VViewport.h"

#include "CellBuilder.h"
#include "CubeCell.h"

#include "CellFixture.h"
#include "PictureFiles.h"
#include "TestEnvironment.h"

#include "ImageHolder.h"
#include "Preference.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kShelfRows = 3;
constexpr int kPerShelfRow = 4;
const QRgb kShelfPictures[4] = {0xFFFF0000, 0xFF00C000, 0xFF0000FF, 0xFFFFFF00};

bool NearColour(const QColor& seen, QRgb expected)
{
    return std::abs(seen.red() - qRed(expected)) + std::abs(seen.green() - qGreen(expected)) +
               std::abs(seen.blue() - qBlue(expected)) < 40;
}

// Grey: the three channels alike, neither white nor black.
bool IsGrey(const QColor& c, int low, int high)
{
    return std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8 && c.red() >= low &&
           c.red() <= high;
}

}  // namespace

class SceneShelves : public CellFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenDatabase();
        Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, width, height, depth) VALUES "
                "(73, 'Shelved run', 'L', 3.0, 1.2, 0.6)");
        Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type, width, height, depth, loc_color) VALUES "
                "(83, 73, 8, 3.0, 1.2, 0.05, 12632256)");
        Execute("INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type, y_coord, width, height, depth, "
                "loc_color) SELECT 94 + s, 73, 83, 2, 0.4 * s, 3.0, 0.02, 0.45, 8421504 FROM generate_series(0, 2) s");
        Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name, width, height, depth, front_image) SELECT 230 + m, "
                "'Shelved ' || m, 0.3, 0.25, 0.3, 'shelved' || m || '.png' FROM generate_series(0, 3) m");
        // Four products a shelf, each shelf's pictures one further along.
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, "
                "y_coord, z_coord, width, height, depth, loc_color) SELECT 2030 + p, 230 + (p / 4 + p % 4) % 4, 73, 83, "
                "94 + p / 4, 0.1 + 0.7 * (p % 4), 0.02, -0.35, 0.3, 0.25, 0.3, 255 FROM generate_series(0, 11) p");
    }
    static void TearDownTestSuite() { CloseDatabase(); }

    std::unique_ptr<CCubeCell> Cell(HL_TYPE level, DWORD entity, const std::string& where)
    {
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(level, entity, PLANE_LOCATION));
        cell->AddData(Read(level, entity, where));
        return cell;
    }

    void SetUp() override
    {
        for (int m = 0; m < 4; ++m) {
            QImage picture(16, 16, QImage::Format_RGB32);
            picture.fill(kShelfPictures[m]);
            ASSERT_TRUE(testsupport::WritePicture(folder.str() + "/shelved" + std::to_string(m) + ".png", picture,
                                                  "png"));
        }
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
        for (int p = 0; p < kShelfRows * kPerShelfRow; ++p) {
            products.push_back(Cell(HL_PRODUCT, 0x2, "lv10loc_id = " + std::to_string(2030 + p)));
            products.back()->UpdateLinkTo(masters[size_t(PictureOf(p))].get(), 0, 1);
            products.back()->SetParent(shelves[size_t(p / kPerShelfRow)].get(), 0);
        }
        viewport.SetUseTalu(1);
        for (auto& product : products)
            viewport.AddObject(*product);
        viewport.AddObject(*section);
        viewport.AddObject(*fixture);
        for (auto& shelf : shelves)
            viewport.AddObject(*shelf);
        viewport.SetRootObject(*section);
        for (auto& product : products)
            viewport.SetFlag(product.get(), VSA_IMAGE, 1);
        viewport.SetPage(CRect(0, 0, 200, 100));
    }

    void TearDown() override
    {
        viewport.DeleteTaluSceneGraph();
        for (auto& product : products)
            product->SetParent(nullptr, 0);
        for (auto& shelf : shelves)
            shelf->SetParent(nullptr, 0);
        fixture->SetParent(nullptr, 0);
        CImageHolder::Instance()->Flush();
        CPreference::WriteSetting("IMAGES_PATH", ".\\");
        CellFixture::TearDown();
    }

    static int PictureOf(int p) { return (p / kPerShelfRow + p % kPerShelfRow) % 4; }

    // The window pixel of a point of the section, as the fitted scene shows it.
    static CPoint Pixel(TaluSceneGraph& scene, float x, float y)
    {
        float wx = 0, wy = 0, wz = 0;
        scene.ConvertObjectToWindow(x, y, 0, wx, wy, wz);
        return CPoint(static_cast<int>(wx), static_cast<int>(wy));
    }

    testsupport::TempDir folder;
    std::unique_ptr<CCubeCell> section, fixture;
    std::vector<std::unique_ptr<CCubeCell>> masters, shelves, products;
    VViewport viewport;
};

TEST_F(SceneShelves, EveryProductOfEveryShelfShowsItsPictureInFrontOfTheFixture)
{
    SceneFrame frame;
    viewport.CreateTaluSceneGraph(frame.area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
    TaluSceneGraph* scene = viewport.GetTaluSceneGraph();
    ASSERT_NE(scene, nullptr);
    scene->ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
    frame.action.Apply(scene->GetTopView());
    frame.Picture().save(QDir::temp().filePath("sceneview_scene_shelves.png"));

    for (int p = 0; p < kShelfRows * kPerShelfRow; ++p) {
        const float x = 0.1f + 0.7f * static_cast<float>(p % kPerShelfRow) + 0.15f;
        const float y = 0.4f * static_cast<float>(p / kPerShelfRow) + 0.02f + 0.125f;
        const CPoint at = Pixel(*scene, x, y);
        ASSERT_TRUE(at.x >= 0 && at.x < 200 && at.y >= 0 && at.y < 100) << p;
        EXPECT_TRUE(NearColour(frame.At(at.x, at.y), kShelfPictures[PictureOf(p)]))
            << "product " << p << " at " << at.x << "," << at.y << ": " << frame.At(at.x, at.y).name().toStdString();
    }
    for (int s = 0; s < kShelfRows; ++s) {
        // The shelf's front between two products, and the fixture above the row.
        const CPoint shelf = Pixel(*scene, 0.6f, 0.4f * static_cast<float>(s) + 0.01f);
        EXPECT_TRUE(IsGrey(frame.At(shelf.x, shelf.y), 40, 170))
            << "shelf " << s << ": " << frame.At(shelf.x, shelf.y).name().toStdString();
        const CPoint above = Pixel(*scene, 0.6f, 0.4f * static_cast<float>(s) + 0.34f);
        EXPECT_TRUE(IsGrey(frame.At(above.x, above.y), 170, 230))
            << "fixture above shelf " << s << ": " << frame.At(above.x, above.y).name().toStdString();
    }
}
