// Location cells over rows of a section, its fixtures and the products placed on them: their
// physical objects made, placed, copied, measured and dumped, and the values read through them.
#include "BPTCell.h"
#include "CellBuilder.h"
#include "FixtureLocCell.h"
#include "LocLocCell.h"
#include "MasterCell.h"
#include "ProductLocCell.h"

#include "AppLogon.h"
#include "CellFixture.h"

#include "Preference.h"

#include "PObject.h"
#include "SolidMgr.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Builds cells from the rows of one small layout, links them as products on sub-fixtures in a
// fixture in a section, and checks the physical objects and field values that result. The rows are
// written once for the suite, while each test reads cells of its own through the factory, so no
// test works on a cell that another has changed. SetParent places a cell under another, and
// UpdateLinkTo joins a product to its master, whose values it then also reads. The numbers given
// to GetValue and SetValue are field numbers, not columns.
class LocationCells : public CellFixture {
protected:
    // The steps depend on each other: the log-on takes the open database, the application is made
    // after the log-on, and it gets the suite's map before any cell is read through it.
    static void SetUpTestSuite()
    {
        OpenDatabase();
        // The merchandise types are looked up through the application, on its connection.
        testsupport::LogOnTo(*s_database, "oxel_locationcells");
        s_app = std::make_unique<testsupport::TestApp>();
        s_app->GetLorvantiDb()->SetMap(s_map.get());
        Execute("INSERT INTO tsyapp.merch_lkup (merch_id, merch_name) VALUES (1, 'Hardlines'), (3, 'Softlines')");
        // The four fill axes cover a lower-case letter, an empty text and a capital. The tests
        // expect 'z' as 2, 'x' and the empty text both as 0, and 'Y' as 1.
        Execute("INSERT INTO tsydata.dimension_matrix (dim_matrix_id, width, height, depth, fill_axis) VALUES "
                "(1, 0.5, 0.25, 0.125, 'z'), (2, 0.3, 0.2, 0.1, 'x'), (3, 0.4, 0.2, 0.1, ''), (4, 0.6, 0.2, 0.1, 'Y')");
        // Section 70 stands away from the origin, at x 10 and z 2, so a world position that left
        // out the section's own offset would show in the tests.
        Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, x_coord, y_coord, z_coord, width, "
                "height, depth) VALUES (70, 'Aisle 4 left', 'L', 10, 0, 2, 4, 2, 0.6), (71, 'Aisle 4 right', 'T', 0, "
                "0, 0, 4, 2, 0.6)");
        Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type, x_coord, y_coord, z_coord, width, "
                "height, depth) VALUES (80, 70, 3, 1, 0, 0, 1.2, 1.8, 0.5), (81, 70, 4, 2.2, 0, 0, 1.2, 1.8, 0.5)");
        // The stack limits lie on both sides of the threshold tested below: 0 and 0.0000005 do not
        // count, 0.25 does. Sub-fixture 92 has its x gaps switched on but no justification, which
        // tells the two settings apart.
        Execute("INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type, x_coord, y_coord, z_coord, "
                "width, height, depth, stack_limit, xcoord_just_lkup, use_x_gaps) VALUES "
                "(90, 70, 80, 4, 0, 1, 0, 1.2, 0.8, 0.02, 0, 0, 0), (91, 70, 80, 2, 0, 0.3, 0, 1.2, 0.03, 0.45, "
                "0.0000005, 1, 1), (92, 70, 80, 2, 0, 0.6, 0, 1.2, 0.03, 0.45, 0.25, 0, 1)");
        // The gift box is 0.1 wide here and 0.3 wide in its location row, while the matrix it
        // names says 0.5. With three different widths a test can tell which source was read.
        Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name, merch_lkup, width, height, depth, dim_matrix_id) "
                "VALUES (100, 'Knit scarf', 3, 0.2, 0.1, 0.3, NULL), (101, 'Tin of beans', 1, 0.08, 0.11, 0.08, NULL), "
                "(102, 'Gift box', 1, 0.1, 0.1, 0.1, 1)");
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, "
                "y_coord, z_coord, width, height, depth, fill_pct) VALUES (1000, 100, 70, 80, 91, 0.1, 0.03, 0, 0.4, "
                "0.2, 0.3, 50), (1001, 101, 70, 80, 91, 0.5, 0.03, 0, 0.24, 0.11, 0.4, 0), (1002, 102, 70, 80, 92, 0, "
                "0.03, 0, 0.3, 0.3, 0.3, 0)");
    }

    // Undoes the setup in reverse: the application goes first, while the log-on and the map it was
    // given still exist, and the database is closed last.
    static void TearDownTestSuite()
    {
        s_app.reset();
        testsupport::LogOff();
        CloseDatabase();
    }

    static inline std::unique_ptr<testsupport::TestApp> s_app;

    // A cell made by the factory on the row of a table.
    std::unique_ptr<CCubeCell> Cell(HL_TYPE level, DWORD entity, const char* key, long id)
    {
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(level, entity, PLANE_LOCATION));
        // ASSERT_NE cannot be used in a function that returns a value, so a failure is only
        // recorded here. The check below keeps AddData from being called on null, and the caller
        // gets the null cell.
        EXPECT_NE(cell, nullptr);
        if (cell)
            cell->AddData(Read(level, entity, std::string(key) + " = " + std::to_string(id)));
        return cell;
    }
    std::unique_ptr<CCubeCell> Section(long id) { return Cell(HL_SECTION, 0x2, "lv7loc_id", id); }
    std::unique_ptr<CCubeCell> Fixture(long id) { return Cell(HL_FIXTURE, 0x2, "lv8loc_id", id); }
    std::unique_ptr<CCubeCell> SubFixture(long id) { return Cell(HL_SUBFIXTURE, 0x2, "lv9loc_id", id); }
    std::unique_ptr<CCubeCell> Product(long id) { return Cell(HL_PRODUCT, 0x2, "lv10loc_id", id); }
    // A master shares the product level with a placed product. The entity bit, 0x1 instead of 0x2,
    // and the key column decide which row is read.
    std::unique_ptr<CCubeCell> Master(long id) { return Cell(HL_PRODUCT, 0x1, "lv10mast_id", id); }

    // A failed lookup is recorded with its field number and the test goes on. The result of GetNum
    // is not checked, so a test that has to tell null from 0 reads the CDV itself.
    static double Value(const CCubeCell& cell, WORD appField)
    {
        CDV value;
        EXPECT_TRUE(cell.GetValue(appField, &value)) << "field " << appField;
        double number = 0;
        value.GetNum(&number);
        return number;
    }
};

TEST_F(LocationCells, ObjectKindFollowsTheLevelAndFixtureType)
{
    struct Case {
        std::unique_ptr<CCubeCell> cell;
        int kind;
    };
    // The same type number gives different objects at different levels: type 4 is a solid for
    // fixture 81 but a pegboard for sub-fixture 90. Type 3 makes fixture 80 a bin.
    Case cases[] = {{Fixture(80), POBJ_BIN}, {Fixture(81), POBJ_SOLID}, {SubFixture(90), POBJ_PEGBOARD},
                    {SubFixture(91), POBJ_SOLID}, {Section(70), POBJ_SOLID}, {Product(1000), POBJ_PRODUCT}};
    for (const Case& c : cases) {
        std::unique_ptr<PObject> object(c.cell->CreatePObject());
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetKind(), c.kind) << c.cell->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(c.cell->GetPObject(), nullptr);  // made, not kept
    }
    // A fixture-location cell at a level that is no fixture level has no object.
    std::unique_ptr<CCubeCell> odd(new CFixtureLocCell);
    odd->SetLevel(HL_SECTION);
    EXPECT_EQ(odd->CreatePObject(), nullptr);
}

TEST_F(LocationCells, PlacingACellBuildsItsObjectInsideItsParentsObject)
{
    auto section = Section(70), fixture = Fixture(80), shelf = SubFixture(91);
    // The section is the root and never gets a SetParent call, so it is refreshed by hand first.
    // The world position checked below includes its offset.
    section->Refresh();
    fixture->SetParent(section.get(), 0);
    shelf->SetParent(fixture.get(), 0);
    PObject* object = shelf->GetPObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetParent(), fixture->GetPObject());
    EXPECT_EQ(fixture->GetPObject()->GetParent(), section->GetPObject());
    // The object knows its cell as a PValueSource, a different base from CCubeCell. The cast gives
    // the address of that part of the same cell, so that the two pointers can be compared.
    EXPECT_EQ(object->GetCell(), dynamic_cast<PValueSource*>(shelf.get()));
    EXPECT_DOUBLE_EQ(object->GetWidth(), 1.2);
    double x, y, z;
    object->GetWorldPosition(x, y, z);
    // The offsets add up along the chain: 10 for the section, 1 for the fixture and 0 for the
    // shelf give 11. In y only the shelf's 0.3 counts, in z only the section's 2.
    EXPECT_DOUBLE_EQ(x, 11);
    EXPECT_DOUBLE_EQ(y, 0.3);
    EXPECT_DOUBLE_EQ(z, 2);

    // Moving it keeps the object and takes it along.
    auto other = Fixture(81);
    other->SetParent(section.get(), 0);
    shelf->SetParent(other.get(), 0);
    EXPECT_EQ(shelf->GetPObject(), object);
    EXPECT_EQ(object->GetParent(), other->GetPObject());
    // The old fixture's object must let go of the shelf's object, or the shelf would hang in two
    // places at once.
    EXPECT_EQ(fixture->GetPObject()->GetNumChildren(), 0);
}

TEST_F(LocationCells, ChangedValueRedrawsTheObjectAndAFixtureTypeChangeRebuildsIt)
{
    auto section = Section(70), fixture = Fixture(80);
    fixture->SetParent(section.get(), 0);
    CDV width = Number(1.5);
    ASSERT_TRUE(fixture->SetValue(17, &width));
    EXPECT_DOUBLE_EQ(fixture->GetPObject()->GetWidth(), 1.5);

    CDV shelfType = Number(2);
    // Going from type 3 to type 2 turns the bin into a solid, and that takes a new object. A
    // pointer fetched before such a change must not be used after it, unlike after a move or a
    // change of width.
    ASSERT_TRUE(fixture->SetValue(25, &shelfType));
    ASSERT_NE(fixture->GetPObject(), nullptr);
    EXPECT_EQ(fixture->GetPObject()->GetKind(), POBJ_SOLID);
    EXPECT_EQ(fixture->GetPObject()->GetInt(25), 2);
}

TEST_F(LocationCells, ARebuiltObjectKeepsItsPlaceBetweenParentAndChildren)
{
    auto section = Section(70), fixture = Fixture(80), shelf = SubFixture(91);
    section->Refresh();
    fixture->SetParent(section.get(), 0);
    shelf->SetParent(fixture.get(), 0);
    CDV shelfType = Number(2);
    ASSERT_TRUE(fixture->SetValue(25, &shelfType));
    PObject* rebuilt = fixture->GetPObject();
    ASSERT_NE(rebuilt, nullptr);
    // The new object has to be tied in on both sides: under the section's object, and above the
    // shelf's object, which was hung on the one replaced. A count of one child shows that the
    // shelf was taken over once, not added twice.
    EXPECT_EQ(rebuilt->GetParent(), section->GetPObject());
    EXPECT_EQ(shelf->GetPObject()->GetParent(), rebuilt);
    EXPECT_EQ(rebuilt->GetNumChildren(), 1);
    double x, y, z;
    shelf->GetPObject()->GetWorldPosition(x, y, z);
    EXPECT_DOUBLE_EQ(x, 11);
    shelf->SetParent(nullptr, 0);
    fixture->SetParent(nullptr, 0);
}

TEST_F(LocationCells, SpaceMeasuresComeFromTheObjectThroughTheValueLookup)
{
    auto section = Section(70), fixture = Fixture(80), shelf = SubFixture(91);
    auto beans = Product(1001), beansMaster = Master(101);
    beans->UpdateLinkTo(beansMaster.get(), 0, 0);
    CDV volume;
    // The space fields are worked out from the physical object, which a product does not have
    // before it is placed, so the lookup fails instead of giving 0.
    EXPECT_FALSE(beans->GetValue(65, &volume));  // no object yet

    fixture->SetParent(section.get(), 0);
    shelf->SetParent(fixture.get(), 0);
    beans->SetParent(shelf.get(), 0);
    // Field 63 is width by depth, 0.24 * 0.4 = 0.096. Field 64 is width by height, 0.0264, field
    // 65 all three sides, 0.01056, and field 66 the width alone.
    EXPECT_NEAR(Value(*beans, 63), 0.24 * 0.4, 1e-9);
    EXPECT_NEAR(Value(*beans, 64), 0.24 * 0.11, 1e-9);
    EXPECT_NEAR(Value(*beans, 65), 0.24 * 0.11 * 0.4, 1e-9);
    EXPECT_NEAR(Value(*beans, 66), 0.24, 1e-9);
    EXPECT_NEAR(Value(*shelf, 64), 1.2 * 0.03, 1e-9);
}

TEST_F(LocationCells, SoftlinesProductFillsAShareOfItsFixture)
{
    auto section = Section(70), fixture = Fixture(80), shelf = SubFixture(91);
    auto scarf = Product(1000), scarfMaster = Master(100);
    scarf->UpdateLinkTo(scarfMaster.get(), 0, 0);
    fixture->SetParent(section.get(), 0);
    shelf->SetParent(fixture.get(), 0);
    scarf->SetParent(shelf.get(), 0);
    EXPECT_TRUE(scarf->IsA(CUBECELL_SOFTLINES));
    // The area comes from fixture 80, not from the shelf or the product: 1.2 * 1.8 = 2.16, and a
    // fill of 50 percent makes it 1.08. The scarf's own 0.4 by 0.2 would give 0.08, the value
    // expected for the loose one below.
    EXPECT_NEAR(Value(*scarf, 64), 1.2 * 1.8 * 50 / 100, 1e-9);

    // Without a fixture above it, its own object measures it.
    auto loose = Product(1000);
    loose->UpdateLinkTo(scarfMaster.get(), 0, 0);
    loose->SetParent(section.get(), 0);
    EXPECT_NEAR(Value(*loose, 64), 0.4 * 0.2, 1e-9);
    EXPECT_FALSE(shelf->IsA(CUBECELL_SOFTLINES));  // only products
}

TEST_F(LocationCells, DimensionMatrixGivesTheSizeAndFillAxisOfTheProductsItNames)
{
    auto box = Product(1002), boxMaster = Master(102);
    box->UpdateLinkTo(boxMaster.get(), 0, 0);
    CDV axis;
    ASSERT_TRUE(box->GetValue(452, &axis));
    EXPECT_EQ(axis.GetType(), DV_SHORT);
    EXPECT_DOUBLE_EQ(Value(*box, 452), 2);  // "z"
    CDV width;
    ASSERT_TRUE(box->GetValue(17, &width));
    EXPECT_EQ(width.GetType(), DV_FLOAT);
    // The matrix values come back as floats, so the comparison is made in float too. The 0.5 hides
    // both the 0.3 of the location row and the 0.1 of the master.
    EXPECT_FLOAT_EQ(static_cast<float>(Value(*box, 17)), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(Value(*box, 19)), 0.125f);

    // A product without a matrix reads its own row.
    auto beans = Product(1001), beansMaster = Master(101);
    beans->UpdateLinkTo(beansMaster.get(), 0, 0);
    EXPECT_NEAR(Value(*beans, 17), 0.24, 1e-9);

    for (const auto& [matrix, fillAxis] : {std::pair{2L, 0.0}, {3L, 0.0}, {4L, 1.0}}) {
        CDV id = Number(static_cast<double>(matrix));
        // Only the master is changed, yet the next read through the placed product follows the new
        // matrix. The link is looked up at each read, and nothing has to be refreshed in between.
        ASSERT_TRUE(boxMaster->SetValue(917, &id));
        EXPECT_DOUBLE_EQ(Value(*box, 452), fillAxis) << "matrix " << matrix;
    }
}

TEST_F(LocationCells, CopyOfALocationCellCopiesItsObjectAndRemembersTheOriginal)
{
    auto section = Section(70), fixture = Fixture(80);
    fixture->SetParent(section.get(), 0);
    std::unique_ptr<CCubeCell> copy(fixture->MakeCopy(0, 0));
    PObject* object = copy->GetPObject();
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object, fixture->GetPObject());
    EXPECT_EQ(object->GetKind(), POBJ_BIN);
    EXPECT_DOUBLE_EQ(object->GetHeight(), 1.8);
    EXPECT_EQ(object->GetOriginalCell(), dynamic_cast<const PValueSource*>(fixture.get()));
    EXPECT_EQ(object->GetCell(), dynamic_cast<PValueSource*>(copy.get()));
    // A plain copy gets an object of its own that hangs nowhere, so it does not appear as a second
    // fixture in the section. The caller owns the copy, hence the unique_ptr.
    EXPECT_EQ(object->GetParent(), nullptr);

    // A tracking copy stands where its original stands.
    std::unique_ptr<CCubeCell> tracking(fixture->MakeCopy(0, 0));
    // The 1 asks for a tracking copy: the object is tied to the parent of the original's object,
    // where the plain copy above has no parent.
    tracking->CopyPObject(fixture.get(), 1);
    EXPECT_EQ(tracking->GetPObject()->GetParent(), section->GetPObject());
}

TEST_F(LocationCells, BlankCopyOfAProductAddsABlankRowOfItsMaster)
{
    auto beans = Product(1001), beansMaster = Master(101);
    beans->UpdateLinkTo(beansMaster.get(), 0, 0);
    // The first argument asks for a blank copy. It still has the master entity and its fields, so
    // HasField succeeds for the name, but the value is null instead of 'Tin of beans'.
    std::unique_ptr<CCubeCell> blank(beans->MakeCopy(1, 0));
    EXPECT_TRUE(blank->UseEntity(0x1));
    EXPECT_TRUE(blank->HasField(29));  // the product name, from the master's blank row
    CDV name;
    blank->GetValue(29, &name);
    EXPECT_TRUE(name.IsNull());
}

TEST_F(LocationCells, MasterChangeRedrawsTheObjectsOfItsLocationCells)
{
    auto section = Section(70), fixture = Fixture(80), shelf = SubFixture(92);
    auto box = Product(1002), boxMaster = Master(102);
    box->UpdateLinkTo(boxMaster.get(), 0, 0);
    fixture->SetParent(section.get(), 0);
    shelf->SetParent(fixture.get(), 0);
    box->SetParent(shelf.get(), 0);
    EXPECT_FLOAT_EQ(box->GetPObject()->GetFloat(17), 0.5f);

    CDV matrix = Number(3);
    ASSERT_TRUE(boxMaster->SetValue(917, &matrix));
    // The box itself is never written to. Its object goes from the 0.5 of matrix 1 to the 0.4 of
    // matrix 3 because the master passes its change on to the cells linked to it.
    EXPECT_FLOAT_EQ(box->GetPObject()->GetFloat(17), 0.4f);

    // A refused change redraws nothing.
    Execute("UPDATE tsydata.dimension_matrix SET width = 9 WHERE dim_matrix_id = 3");
    CDV unknown = Textual("x");
    EXPECT_FALSE(boxMaster->SetValue(60000, &unknown));
    EXPECT_FLOAT_EQ(box->GetPObject()->GetFloat(17), 0.4f);
}

TEST_F(LocationCells, SectionKeepsTheValueOfATrackedFieldFromBeforeItsFirstChange)
{
    // The row must have its value before the section is read, because the 2 loaded here is the one
    // expected back as the value before the changes.
    Execute("UPDATE tsydata.lv7loc SET fixture_type_id = 2 WHERE lv7loc_id = 70");
    auto section = Section(70);
    auto* cell = dynamic_cast<CLocLocCell*>(section.get());
    ASSERT_NE(cell, nullptr);
    CDV name = Textual("Aisle 5");
    ASSERT_TRUE(cell->SetValue(73, &name));  // not a tracked field
    EXPECT_FALSE(cell->HasTrackedValues());

    // Two changes in a row, from 2 to 4 and then to 6. The kept value must stay 2: the second
    // change may not replace it with 4.
    for (double type : {4.0, 6.0}) {
        CDV value = Number(type);
        ASSERT_TRUE(cell->SetValue(101, &value));
    }
    ASSERT_TRUE(cell->HasTrackedValues());
    CDV* before = nullptr;
    ASSERT_TRUE(cell->GetTrackedValue(101, before));
    double type = 0;
    ASSERT_TRUE(before->GetNum(&type));
    EXPECT_EQ(type, 2);
    EXPECT_EQ(Value(*cell, 101), 6);
    EXPECT_FALSE(cell->GetTrackedValue(102, before));

    cell->ClearTrackedValues();
    EXPECT_FALSE(cell->HasTrackedValues());
    EXPECT_FALSE(cell->GetTrackedValue(101, before));
}

TEST_F(LocationCells, StackHeightLimitCountsOnlyAboveAMillionth)
{
    auto fixture = Fixture(80), pegboard = SubFixture(90), low = SubFixture(91), shelf = SubFixture(92);
    auto* fixtureCell = dynamic_cast<CFixtureLocCell*>(fixture.get());
    ASSERT_NE(fixtureCell, nullptr);
    // The fixture answers for its children: it has no limit while empty, none with a pegboard of 0
    // and a shelf of 0.0000005, and one as soon as the shelf with 0.25 joins.
    EXPECT_FALSE(fixtureCell->IsFixtureWithStackHeightLimit());
    pegboard->SetParent(fixture.get(), 0);
    low->SetParent(fixture.get(), 0);
    EXPECT_FALSE(dynamic_cast<CFixtureLocCell*>(low.get())->IsShelfWithStackHeightLimit());
    EXPECT_FALSE(fixtureCell->IsFixtureWithStackHeightLimit());
    shelf->SetParent(fixture.get(), 0);
    EXPECT_TRUE(dynamic_cast<CFixtureLocCell*>(shelf.get())->IsShelfWithStackHeightLimit());
    EXPECT_TRUE(fixtureCell->IsFixtureWithStackHeightLimit());

    // The x-gap setting of a shelf that justifies its products; 0 for one that does not.
    EXPECT_EQ(CShelfLocCell::GetUseXCoordGaps(*low), 1);
    // This shelf has use_x_gaps set to 1, but without a justification the setting does not count
    // and 0 is given.
    EXPECT_EQ(CShelfLocCell::GetUseXCoordGaps(*shelf), 0);
    EXPECT_EQ(CShelfLocCell::GetUseXCoordGaps(*pegboard), 0);
}

TEST_F(LocationCells, DumpedObjectOfAFixtureStandsWhereItsCellsPlaceIt)
{
    auto section = Section(70), fixture = Fixture(80);
    section->Refresh();
    fixture->SetParent(section.get(), 0);
    const std::string path = testing::TempDir() + "cells.wrl";
    {
        // The stream lives in its own block so that it is closed, and its text written out, before
        // the file is read back.
        std::ofstream out(path);
        SolidMgr mgr;
        mgr.DumpGeometry(fixture->GetPObject(), &out, 801);
        mgr.DumpGeometry(fixture->GetPObject(), &out, 804);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The first dump lists the eight corners, from 10 + 1 = 11 to 12.2 in x, 0 to 1.8 in y and 2
    // to 2.5 in z. The second gives the centre, 11 + 1.2 / 2 = 11.6, 0.9 and 2.25.
    EXPECT_EQ(text.str(),
              "Fixture { color 0.60 0.50 0.30 coordinates [ 11.0000 0.0000 2.0000, 12.2000 0.0000 2.0000, "
              "11.0000 1.8000 2.0000, 12.2000 1.8000 2.0000, 11.0000 0.0000 2.5000, 12.2000 0.0000 2.5000, "
              "11.0000 1.8000 2.5000, 12.2000 1.8000 2.5000 ] }\n"
              "11.6000 0.9000 2.2500");
    std::filesystem::remove(path);
}

TEST_F(LocationCells, MovedProductTakesTheIdsOfItsNewAncestors)
{
    auto section = Section(70), fixture = Fixture(80), shelf = SubFixture(91), other = SubFixture(92);
    auto beans = Product(1001), beansMaster = Master(101);
    beans->UpdateLinkTo(beansMaster.get(), 0, 0);
    fixture->SetParent(section.get(), 0);
    shelf->SetParent(fixture.get(), 0);
    other->SetParent(fixture.get(), 0);
    beans->SetParent(shelf.get(), 0);
    EXPECT_EQ(Value(*beans, 12), 91);

    // The second argument is now 1, which makes the product take the ids of its new ancestors. The
    // placement above passes 0 and finds 91 because the row already holds it.
    beans->SetParent(other.get(), 1);
    EXPECT_EQ(Value(*beans, 12), 92);
    EXPECT_EQ(Value(*beans, 11), 80);
    EXPECT_EQ(Value(*beans, 10), 70);

    // Straight onto the fixture: no sub-fixture any more.
    beans->SetParent(fixture.get(), 1);
    CDV subFixture;
    // Read without the helper, which would not tell a null from a 0. The old id 92 must not stay
    // behind once no sub-fixture stands between product and fixture.
    ASSERT_TRUE(beans->GetValue(12, &subFixture));
    EXPECT_TRUE(subFixture.IsNull());
    EXPECT_EQ(Value(*beans, 11), 80);
}

}  // namespace
