// What a layout keeps of its cells' values from paint to paint, when what a cell answers
// changes without a write: the main frame's section context switched (the fixtures of a
// model section read the context's values), or the expression of a calculated field edited.
#include "CellFixture.h"

#include "shell/MainFrame.h"

#include "ImageHolder.h"
#include "VViewport.h"

#include "CellBuilder.h"
#include "EntityBits.h"

#include "DibSection.h"
#include "PictureFiles.h"
#include "QtApp.h"
#include "TestEnvironment.h"

#include "Preference.h"

#include "afxwin.h"

#include <QImage>

#include <memory>
#include <string>

namespace {

// The product's facings across are worked out; each test gives them their expression.
const char* const kKeptContextPrepare =
    "UPDATE tsyapp.map_fields SET column_type = 2, calculation = '2' WHERE table_no = 20 AND "
    "column_name = 'facings_wide'";

class KeptContextValues : public CellFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenDatabase(kKeptContextPrepare);
        // A model section, and two sections of versions 2 and 1 that stand as its context.
        Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, version_id, width, height, depth) "
                "VALUES (174, 'Model run', 'M', 0, 1.0, 1.0, 0.6), (176, 'Store A', 'L', 2, 1.0, 1.0, 0.6), "
                "(177, 'Store B', 'L', 1, 1.0, 1.0, 0.6)");
        Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type, width, height, depth, loc_color) VALUES "
                "(184, 174, 8, 1.0, 1.0, 0.5, 12632256)");
        Execute("INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type, y_coord, width, height, depth, "
                "loc_color) VALUES (194, 174, 184, 2, 0.2, 1.0, 0.03, 0.45, 8421504)");
        Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name, width, height, depth, front_image) VALUES "
                "(340, 'Red', 0.15, 0.2, 0.3, 'red.png')");
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, "
                "y_coord, z_coord, width, height, depth, loc_color, facings_wide, facings_high) VALUES "
                "(3040, 340, 174, 184, 194, 0.1, 0.03, -0.01, 0.3, 0.2, 0.3, 255, 2, 1)");
    }
    static void TearDownTestSuite() { CloseDatabase(); }

    std::unique_ptr<CCubeCell> Cell(HL_TYPE level, DWORD entity, const char* key, long id)
    {
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(level, entity, PLANE_LOCATION));
        cell->AddData(Read(level, entity, std::string(key) + " = " + std::to_string(id)));
        return cell;
    }

    void SetUp() override
    {
        testsupport::QtApp();
        // The red picture on its left half, white on its right.
        QImage picture(20, 10, QImage::Format_ARGB32);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                picture.setPixel(x, y, x < 10 ? 0xFFFF0000u : 0xFFFFFFFFu);
        ASSERT_TRUE(testsupport::WritePicture((folder / "red.png").string(), picture, "png"));
        CPreference::WriteSetting("IMAGES_PATH", (folder.str() + "/").c_str());
        // A picture of the same name that an earlier test left in the cache is not this one.
        CImageHolder::Instance()->Flush();

        // The main frame whose section context the value lookup reads.
        HINSTANCE strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(strings, strings);
        m_pMain = new CMainFrame;
        const BOOL created = m_pMain->Create(nullptr, "Oxel");
        AfxRemoveResourceModule(strings, strings);
        ASSERT_TRUE(created);
        m_app.m_pMainWnd = m_pMain;

        model = Cell(HL_SECTION, 0x2, "lv7loc_id", 174);
        storeA = Cell(HL_SECTION, 0x2, "lv7loc_id", 176);
        storeB = Cell(HL_SECTION, 0x2, "lv7loc_id", 177);
        fixture = Cell(HL_FIXTURE, 0x2, "lv8loc_id", 184);
        shelf = Cell(HL_SUBFIXTURE, 0x2, "lv9loc_id", 194);
        model->Refresh();
        fixture->SetParent(model.get(), 0);
        shelf->SetParent(fixture.get(), 0);
        red = Cell(HL_PRODUCT, 0x1, "lv10mast_id", 340);
        product = Cell(HL_PRODUCT, 0x2, "lv10loc_id", 3040);
        product->UpdateLinkTo(red.get(), 0, 1);
        product->SetParent(shelf.get(), 0);
        viewport.SetUseTalu(0);
        for (CCubeCell* cell : {product.get(), model.get(), fixture.get(), shelf.get()})
            viewport.AddObject(*cell);
        viewport.SetRootObject(*model);
        viewport.SetFlag(product.get(), VSA_IMAGE, 1);
        viewport.SetPage(CRect(0, 0, 400, 400));
    }

    void TearDown() override
    {
        product->SetParent(nullptr, 0);
        shelf->SetParent(nullptr, 0);
        fixture->SetParent(nullptr, 0);
        m_pMain->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        CImageHolder::Instance()->Flush();
        CPreference::WriteSetting("IMAGES_PATH", ".\\");
        CellFixture::TearDown();
    }

    // The colour of the right half of the first facing after a paint: white with two facings
    // across the product's width, red with one.
    COLORREF FirstFacingRight()
    {
        testsupport::DibSection dib(400, 400);
        CDC* pDC = CDC::FromHandle(dib.hdc);
        pDC->PatBlt(0, 0, 400, 400, WHITENESS);
        viewport.GetDC() = pDC;
        viewport.Render();
        viewport.GetDC() = nullptr;
        const CPoint at = viewport.Converter().Convert(MVector3D(0.1 + 0.1125, 0.2 + 0.03 + 0.1, 0) *
                                                       viewport.Camera().GetMatrix());
        return dib.At(at.x, at.y);
    }

    CMapField* FacingsField()
    {
        CMapField* pField = nullptr;
        EXPECT_TRUE(s_map->GetField(Column(10, ENTITY_LOCATION, "facings_wide"), pField));
        return pField;
    }

    CWinApp m_app{"Oxel"};
    CMainFrame* m_pMain = nullptr;
    testsupport::TempDir folder;
    std::unique_ptr<CCubeCell> model, storeA, storeB, fixture, shelf, red, product;
    VViewport viewport;
};

const COLORREF kKeptContextWhite = RGB(255, 255, 255);
const COLORREF kKeptContextRed = RGB(255, 0, 0);

// The facings follow the version of the section in context: the model section's products
// read it from the main frame's section, which a report run switches.
TEST_F(KeptContextValues, ASwitchOfTheMainFramesSectionShowsInTheNextPaint)
{
    const std::string version = "{" + std::to_string(Column(7, ENTITY_LOCATION, "version_id")) + "}";
    FacingsField()->SetCalculation(version.c_str());
    m_pMain->m_pCurrentSectionCell = storeA.get();
    EXPECT_EQ(FirstFacingRight(), kKeptContextWhite) << "store A: two facings";
    EXPECT_EQ(FirstFacingRight(), kKeptContextWhite) << "store A, painted again";
    m_pMain->m_pCurrentSectionCell = storeB.get();
    EXPECT_EQ(FirstFacingRight(), kKeptContextRed) << "store B: one facing";
    m_pMain->m_pCurrentSectionCell = storeA.get();
    EXPECT_EQ(FirstFacingRight(), kKeptContextWhite) << "store A again";
    m_pMain->m_pCurrentSectionCell = nullptr;
}

TEST_F(KeptContextValues, AnEditedExpressionShowsInTheNextPaint)
{
    const struct {
        const char* expression;
        COLORREF shown;
    } cases[] = {
        {"2", kKeptContextWhite},
        {"1", kKeptContextRed},
        {"3 - 1", kKeptContextWhite},
    };
    for (const auto& c : cases) {
        FacingsField()->SetCalculation(c.expression);
        EXPECT_EQ(FirstFacingRight(), c.shown) << c.expression;
        EXPECT_EQ(FirstFacingRight(), c.shown) << c.expression << ", painted again";
    }
}

}  // namespace
