// What a layout view keeps of its cells' values from one paint to the next: kept while the
// model is unchanged, and every kind of write between two paints shows in the second.
#include "VDrawValues.h"
#include "VObject.h"
#include "VViewport.h"

#include "ImageHolder.h"

#include "CellBuilder.h"
#include "CubeCell.h"
#include "EntityBits.h"

#include "CellFixture.h"
#include "DibSection.h"
#include "PictureFiles.h"
#include "TestEnvironment.h"

#include "Data.h"
#include "PObject.h"
#include "PRep.h"
#include "Preference.h"

#include "afxwin.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// An application field id, as the cell's SetValue and GetValue take it. Writes made on a row need
// a column index from Column() instead.
const WORD kFacingsWideField = 403;

// One shelf with two products side by side. The rows are inserted once for the suite while the
// cells and the viewport are built anew for each test, so a test may change its cells freely but
// must leave the tables as it found them.
class KeptDrawValues : public CellFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenDatabase();
        Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, width, height, depth) VALUES "
                "(74, 'Kept run', 'L', 1.0, 1.0, 0.6)");
        // The colour 12632256 is RGB(192, 192, 192), the grey that shows where a product in front
        // of the fixture is not drawn.
        Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type, width, height, depth, loc_color) VALUES "
                "(84, 74, 8, 1.0, 1.0, 0.5, 12632256)");
        // The shelf starts at y 0.2 and the products stand 0.03 above that, so their faces begin
        // at 0.23 in the section's frame. The sampled points are built from the same sum.
        Execute("INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type, y_coord, width, height, depth, "
                "loc_color) VALUES (94, 74, 84, 2, 0.2, 1.0, 0.03, 0.45, 8421504)");
        Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name, width, height, depth, front_image) VALUES "
                "(240, 'Red', 0.15, 0.2, 0.3, 'red.png'), (241, 'Green', 0.15, 0.2, 0.3, 'green.png')");
        // Two facings of the red picture; a blue product beside it linked to no master.
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, "
                "y_coord, z_coord, width, height, depth, loc_color, facings_wide, facings_high) VALUES "
                "(2040, 240, 74, 84, 94, 0.1, 0.03, -0.01, 0.3, 0.2, 0.3, 255, 2, 1), "
                "(2041, 241, 74, 84, 94, 0.6, 0.03, -0.01, 0.15, 0.2, 0.3, 16711680, 1, 1)");
    }
    static void TearDownTestSuite() { CloseDatabase(); }

    // The caller owns the cell. The key must belong to the entity: masters are read with 0x1 by
    // lv10mast_id, placed cells with 0x2 by the key of their own level.
    std::unique_ptr<CCubeCell> Cell(HL_TYPE level, DWORD entity, const char* key, long id)
    {
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(level, entity, PLANE_LOCATION));
        cell->AddData(Read(level, entity, std::string(key) + " = " + std::to_string(id)));
        return cell;
    }

    void SetUp() override
    {
        // Each picture: its colour on the left half, white on the right.
        for (const auto& [name, colour] : {std::pair{"red.png", 0xFFFF0000u}, std::pair{"green.png", 0xFF00C000u}}) {
            QImage picture(20, 10, QImage::Format_ARGB32);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 20; ++x)
                    picture.setPixel(x, y, x < 10 ? colour : 0xFFFFFFFF);
            ASSERT_TRUE(testsupport::WritePicture((folder / name).string(), picture, "png"));
        }
        CPreference::WriteSetting("IMAGES_PATH", (folder.str() + "/").c_str());
        section = Cell(HL_SECTION, 0x2, "lv7loc_id", 74);
        fixture = Cell(HL_FIXTURE, 0x2, "lv8loc_id", 84);
        shelf = Cell(HL_SUBFIXTURE, 0x2, "lv9loc_id", 94);
        section->Refresh();
        fixture->SetParent(section.get(), 0);
        shelf->SetParent(fixture.get(), 0);
        red = Cell(HL_PRODUCT, 0x1, "lv10mast_id", 240);
        green = Cell(HL_PRODUCT, 0x1, "lv10mast_id", 241);
        pictured = Cell(HL_PRODUCT, 0x2, "lv10loc_id", 2040);
        plain = Cell(HL_PRODUCT, 0x2, "lv10loc_id", 2041);
        // Only the red master is linked here. The green one stays loose so that a test can add and
        // remove its link.
        pictured->UpdateLinkTo(red.get(), 0, 1);
        for (CCubeCell* product : {pictured.get(), plain.get()})
            product->SetParent(shelf.get(), 0);
        viewport.SetUseTalu(0);
        for (CCubeCell* cell : {pictured.get(), plain.get(), section.get(), fixture.get(), shelf.get()})
            viewport.AddObject(*cell);
        viewport.SetRootObject(*section);
        viewport.SetFlag(pictured.get(), VSA_IMAGE, 1);
        // The unlinked product is in image mode too. Without a master it has no picture name and
        // shows its own blue, so a link alone is enough to turn it green.
        viewport.SetFlag(plain.get(), VSA_IMAGE, 1);
        // The page has the size of the bitmap that Paint makes; the converted sample points are
        // pixels of that bitmap only while the two agree.
        viewport.SetPage(CRect(0, 0, 400, 400));
    }

    void TearDown() override
    {
        // Children are detached before the members are destroyed, from the products up to the
        // fixture, so no cell is left with a parent that is already gone.
        for (CCubeCell* cell : {pictured.get(), plain.get(), shelf.get(), fixture.get()})
            cell->SetParent(nullptr, 0);
        // The holder is shared by the whole process, so pictures read from this test's folder must
        // not stay for the next test, which writes files of the same names.
        CImageHolder::Instance()->Flush();
        CPreference::WriteSetting("IMAGES_PATH", ".\\");
        CellFixture::TearDown();
    }

    // The colour at (x, y) in metres of the section, after a paint.
    COLORREF Paint(double x, double y)
    {
        // Each look gets a fresh white bitmap, so a colour found in it comes from this paint and
        // not from an earlier one.
        testsupport::DibSection dib(400, 400);
        CDC* pDC = CDC::FromHandle(dib.hdc);
        pDC->PatBlt(0, 0, 400, 400, WHITENESS);
        viewport.GetDC() = pDC;
        viewport.Render();
        viewport.GetDC() = nullptr;
        // The point takes the way of the drawn geometry: through the camera's matrix into view
        // space, then through the converter to a pixel.
        const CPoint at = viewport.Converter().Convert(MVector3D(x, y, 0) * viewport.Camera().GetMatrix());
        return dib.At(at.x, at.y);
    }
    // The right half of the first red facing, and the left part of the blue product.
    COLORREF FirstFacingRight() { return Paint(0.1 + 0.1125, 0.2 + 0.03 + 0.1); }
    // The product spans x 0.6 to 0.75, so 0.63 lies in the coloured left half of a picture on it,
    // and 0.33 is the middle of its height.
    COLORREF PlainLeft() { return Paint(0.6 + 0.03, 0.2 + 0.03 + 0.1); }

    static CDV Name(const char* text)
    {
        CDV value(DV_TEXT, FMT_TEXT);
        value.SetString(text);
        return value;
    }
    // The cell keeps the row. Ask again after ClearData and AddData, because an earlier pointer
    // then no longer stands for the cell's current row.
    CData* Row(const CCubeCell& cell) const { return cell.GetDataList().GetHead(); }

    // Members are destroyed in reverse order: the viewport first, then the cells, with the
    // products before the masters they link to. Keep the viewport declared below the cells it
    // shows.
    testsupport::TempDir folder;
    std::unique_ptr<CCubeCell> section, fixture, shelf, red, green, pictured, plain;
    VViewport viewport;
};

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kKeptDrawValuesRed = RGB(255, 0, 0);
// The picture's 0xFF00C000 has a green part of 0xC0, which is 192.
const COLORREF kGreen = RGB(0, 192, 0);
const COLORREF kBlue = RGB(0, 0, 255);

TEST_F(KeptDrawValues, ASecondPaintOfAnUnchangedModelReadsNothingTheFirstKept)
{
    // The first of the two facings spans x 0.1 to 0.25 and its picture turns white at 0.175, so
    // the sample at 0.2125 is white.
    EXPECT_EQ(FirstFacingRight(), kWhite);
    const unsigned long before = CCubeCell::ModelChangeCount();
    EXPECT_EQ(FirstFacingRight(), kWhite);
    EXPECT_EQ(CCubeCell::ModelChangeCount(), before) << "a paint writes nothing";
    VDrawValues& kept = VDrawValues::Of(*viewport.ViewObject(pictured.get()));
    // Stands in for the reader that is called when a value is not kept. Being called fails the
    // test, and -1 would not match the expected values either.
    auto unread = [] {
        ADD_FAILURE() << "read again";
        return -1.0;
    };
    EXPECT_EQ(kept.Number(VDrawValues::display, unread), 1.0);
    EXPECT_EQ(kept.Number(VDrawValues::facingsWide, unread), 2.0);
    EXPECT_EQ(kept.Name(false, PSIDE_FRONT, [] {
        ADD_FAILURE() << "read again";
        return CString();
    }), "red.png");
    // Any write drops what is kept.
    CDV facings = Number(2);
    // The field already holds 2. Writing the same value still counts as a write, so the kept
    // values go without any comparison of old and new.
    pictured->SetValue(kFacingsWideField, &facings);
    bool read = false;
    EXPECT_EQ(VDrawValues::Of(*viewport.ViewObject(pictured.get())).Number(VDrawValues::facingsWide, [&] {
        read = true;
        return 2.0;
    }), 2.0);
    // The number alone proves nothing, since the kept and the newly read value are both 2. Only
    // the flag shows that the reader ran.
    EXPECT_TRUE(read);
}

// Each kind of write, made between two paints, and what the second paint shows.
TEST_F(KeptDrawValues, EveryKindOfWriteBetweenTwoPaintsShowsInTheSecond)
{
    const WORD facingsColumn = Column(10, ENTITY_LOCATION, "facings_wide");
    const WORD imageColumn = Column(10, ENTITY_MASTER, "front_image");
    struct Case {
        const char* kind;
        // Returns nothing because ASSERT_TRUE, used in some of the writes, needs a void function.
        // A failed one leaves the lambda, not the test.
        std::function<void()> write;
        std::function<COLORREF()> look;
        COLORREF before, after;
    };
    // The cases form a chain: each starts from the state the one before it left, so its first
    // colour is the previous result for the same product. Moving or dropping a case breaks those
    // after it.
    const std::vector<Case> cases = {
        {"value set through the cell",
         [&] {
             CDV one = Number(1);
             // A single facing stretches the picture over the full 0.3, so its halves meet at x
             // 0.25 and the sample at 0.2125 changes from white to red.
             pictured->SetValue(kFacingsWideField, &one);
         },
         [&] { return FirstFacingRight(); }, kWhite, kKeptDrawValuesRed},
        {"value set in the row",
         [&] {
             CDV two = Number(2);
             // Goes to the row directly, past the cell's own SetValue, and must be noticed all the
             // same.
             ASSERT_TRUE(Row(*pictured)->SetValue(facingsColumn, &two, nullptr));
         },
         [&] { return FirstFacingRight(); }, kKeptDrawValuesRed, kWhite},
        {"value changed through the row's value object",
         [&] { Row(*pictured)->Field(facingsColumn)->SetNum(1); }, [&] { return FirstFacingRight(); }, kWhite, kKeptDrawValuesRed},
        {"value loaded as the database holds it",
         [&] {
             CDV name = Name("green.png");
             ASSERT_TRUE(Row(*red)->SetValue(imageColumn, &name, nullptr, 1));
         },
         [&] { return FirstFacingRight(); }, kKeptDrawValuesRed, kGreen},
        {"rows read again from the database",
         [&] {
             // The table still holds red.png, as the case before changed only the row in memory.
             // The suite's data therefore stays as inserted, and reading again brings the red
             // picture back.
             Execute("UPDATE tsydata.lv10mast SET front_image = 'red.png' WHERE lv10mast_id = 240");
             red->ClearData();
             red->AddData(Read(10, ENTITY_MASTER, "lv10mast_id = 240"));
         },
         [&] { return FirstFacingRight(); }, kGreen, kKeptDrawValuesRed},
        {"link added", [&] { plain->UpdateLinkTo(green.get(), 0, 1); }, [&] { return PlainLeft(); }, kBlue, kGreen},
        {"link deleted", [&] { plain->ClearLink(green.get()); }, [&] { return PlainLeft(); }, kGreen, kBlue},
        {"product's display flag cleared",
         [&] {
             CDV hidden = Number(0);
             // With the product not displayed, the sample shows the grey fixture behind it.
             ASSERT_TRUE(plain->SetValue(439, &hidden));
         },
         [&] { return PlainLeft(); }, kBlue, RGB(192, 192, 192)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.look(), c.before) << c.kind << ", before";
        // The second look paints from the values kept by the first. Without these looks the write
        // would find nothing kept and the case would show nothing.
        EXPECT_EQ(c.look(), c.before) << c.kind << ", painted again";
        c.write();
        EXPECT_EQ(c.look(), c.after) << c.kind;
    }
}

// The count that keeps the values: every kind of write to a row, a cell or a physical object
// moves it, a read does not.
TEST_F(KeptDrawValues, TheModelChangeCountMovesWithEveryKindOfWrite)
{
    const WORD facingsColumn = Column(10, ENTITY_LOCATION, "facings_wide");
    // These writes build on each other too: a link is added before it is removed, and the physical
    // parent is cleared last. Merely handing out a value object counts as a write, since its
    // holder can change it later unseen.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"cell value", [&] {
             CDV three = Number(3);
             pictured->SetValue(kFacingsWideField, &three);
         }},
        {"row value", [&] {
             CDV four = Number(4);
             Row(*pictured)->SetValue(facingsColumn, &four, nullptr);
         }},
        {"loaded value", [&] {
             CDV five = Number(5);
             Row(*pictured)->SetValue(facingsColumn, &five, nullptr, 1);
         }},
        {"value object handed out", [&] { Row(*pictured)->Field(facingsColumn); }},
        {"row added", [&] { plain->AddData(Read(10, ENTITY_LOCATION, "lv10loc_id = 2041")); }},
        {"rows dropped", [&] { plain->ClearData(); }},
        {"row deleted", [&] {
             // This row is never added to a cell, yet it moves the count as well.
             CData* row = NewRow(10, ENTITY_LOCATION);
             Release(row);
             delete row;
         }},
        {"row state", [&] { Row(*pictured)->MarkModified(); }},
        {"cell state", [&] { pictured->SetCellState(CELL_CHANGED); }},
        {"moved to another parent", [&] { pictured->SetParent(fixture.get(), 0); }},
        {"link added", [&] { pictured->UpdateLinkTo(green.get(), 0, 1); }},
        {"link removed", [&] { pictured->ClearLink(green.get()); }},
        {"physical value", [&] { pictured->GetPObject()->SetValue(PObject::posX, 0.2); }},
        {"physical parent", [&] { pictured->GetPObject()->SetParent(nullptr); }},
    };
    for (const auto& [kind, write] : writes) {
        const unsigned long before = CCubeCell::ModelChangeCount();
        CDV value;
        pictured->GetValue(kFacingsWideField, &value);
        EXPECT_EQ(CCubeCell::ModelChangeCount(), before) << kind << ": a read";
        write();
        // Asks only for a different count, not for one more, as a single write may move it several
        // times.
        EXPECT_NE(CCubeCell::ModelChangeCount(), before) << kind;
    }
}

}  // namespace
