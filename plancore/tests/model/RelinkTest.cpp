// Cells of the application's global document over rows of the test database: a foreign-key field
// given a new key moves the cell's link to the cell of that key, also when a cell takes over the
// values of its edited copy; and an edit of a BPT section, or of a fixture or product placed in
// one, marks the section's BPT record not valid before the edit is written.
#include "CellBuilder.h"
#include "Cube.h"
#include "CubeDoc.h"
#include "LocLocCell.h"

#include "shell/DbWinApp.h"

#include "CellFixture.h"

#include "AppLogon.h"

#include "EntityBits.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class Relink : public CellFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenDatabase();
        Execute("INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (700, 'Shelving 4 ft'), (701, 'Shelving 8 ft')");
        // 70 a BPT section, 71 one whose record type is a lower-case t, 72 a BPT section without
        // a BPT record, 73 a live layout with one, 74 a BPT section the document has not loaded.
        Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, lv7mast_id, record_type, fixture_type_id) "
                "VALUES (70, 'Cereal BPT', 700, 'T', 2), (71, 'Snacks', 700, 't', 2), (72, 'Pasta BPT', 700, 'T', 2), "
                "(73, 'Coffee', 700, 'L', 2), (74, 'Tea BPT', 700, 'T', 2)");
        Execute("INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_level, merch_id, valid_status) VALUES "
                "(70, 14, 1, 1), (71, 14, 2, 1), (73, 14, 3, 1), (74, 14, 4, 1)");
        Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type) VALUES (80, 70, 1), (81, 71, 1)");
        Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name) VALUES (100, 'Oat flakes'), (101, 'Corn flakes')");
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, x_coord) VALUES "
                "(1000, 100, 70, 80, 0.1), (1001, 100, 71, 81, 0.1), (1002, 100, 72, NULL, 0.1), "
                "(1003, 100, 74, NULL, 0.1), (1004, 100, 73, NULL, 0.1)");
    }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override
    {
        testsupport::LogOnTo(*s_database, "oxel_relink");
        m_app = std::make_unique<testsupport::TestApp>();
        CLorvantiDb* pDb = m_app->GetLorvantiDb();
        ASSERT_NE(pDb, nullptr);
        pDb->SetMap(s_map.get());
        m_pDoc = m_app->GetGlobalDocument();
        ASSERT_NE(m_pDoc, nullptr);
    }
    void TearDown() override
    {
        m_app.reset();  // the document frees the cells and rows it holds
        testsupport::LogOff();
        CellFixture::TearDown();
    }

    // A cell of the global document as loading leaves it there: the row read from its table
    // stored in the cube of its level, and the factory's cell over it in the cube's master list.
    CCubeCell* Loaded(HL_TYPE level, DWORD entity, PLANE_TYPE plane, const char* key, long id)
    {
        CCube* pCube = m_pDoc->GetCube(level);
        EXPECT_NE(pCube, nullptr);
        if (!pCube)
            return nullptr;
        CData* pRow = Read(level, entity, std::string(key) + " = " + std::to_string(id));
        Release(pRow);
        EXPECT_EQ(pCube->AddDataToMasterDataList(pCube->GetMasterDataList(entity), pRow, 0), pRow);
        CCubeCell* pCell = CCellBuilder::CreateCell(level, entity, plane);
        EXPECT_NE(pCell, nullptr);
        pCell->AddData(pRow);
        EXPECT_EQ(pCube->AddCellToMasterCellList(pCube->GetMasterCellList(entity), pCell, 0), pCell);
        return pCell;
    }
    CCubeCell* Section(long id) { return Loaded(HL_SECTION, ENTITY_LOCATION, PLANE_LOCATION, "lv7loc_id", id); }
    CCubeCell* BPT(long id) { return Loaded(HL_SECTION, ENTITY_BPT, PLANE_BPT, "lv7loc_id", id); }
    CCubeCell* Fixture(long id) { return Loaded(HL_FIXTURE, ENTITY_LOCATION, PLANE_LOCATION, "lv8loc_id", id); }
    CCubeCell* Product(long id) { return Loaded(HL_PRODUCT, ENTITY_LOCATION, PLANE_LOCATION, "lv10loc_id", id); }
    CCubeCell* ProductMaster(long id) { return Loaded(HL_PRODUCT, ENTITY_MASTER, PLANE_MASTER, "lv10mast_id", id); }

    // Whether a cell lists another among the cells linked to it.
    static bool ListsAsLinked(const CCubeCell& cell, const CCubeCell* pLinked)
    {
        POSITION pos = nullptr;
        for (CCubeCell* pCell = cell.GetFirstManyLink(pos); pCell; pCell = cell.GetNextManyLink(pos)) {
            if (pCell == pLinked)
                return true;
        }
        return false;
    }
    // A product cell linked to its master, as loading links them.
    CCubeCell* LinkedProduct(long id, CCubeCell* pMaster)
    {
        CCubeCell* pProduct = Product(id);
        pProduct->UpdateLinkTo(pMaster, 0, 0);
        EXPECT_EQ(pProduct->GetSingleLink(ENTITY_MASTER), pMaster);
        return pProduct;
    }
    static WORD MasterKey() { return Column(HL_PRODUCT, ENTITY_LOCATION, "lv10mast_id"); }
    static CDV Key(long id)
    {
        CDV v(DV_LONG);
        v.SetNum(id);
        return v;
    }

    std::unique_ptr<testsupport::TestApp> m_app;
    CCubeDoc* m_pDoc = nullptr;
};

TEST_F(Relink, AForeignKeyGivenANewKeyMovesTheLinkToThatKeysCell)
{
    CCubeCell* oats = ProductMaster(100);
    CCubeCell* corn = ProductMaster(101);
    CCubeCell* product = LinkedProduct(1004, oats);
    ASSERT_TRUE(ListsAsLinked(*oats, product));

    CDV cornKey = Key(101);
    EXPECT_TRUE(product->RelinkForeignKey(MasterKey(), &cornKey));
    EXPECT_EQ(product->GetSingleLink(ENTITY_MASTER), corn);
    EXPECT_TRUE(ListsAsLinked(*corn, product));
    EXPECT_FALSE(ListsAsLinked(*oats, product));
    EXPECT_EQ(Text(*product, 29), "Corn flakes");  // the name is the new master's

    // The application number of the field serves as well.
    CDV oatsKey = Key(100);
    EXPECT_TRUE(product->RelinkForeignKey(3, &oatsKey));
    EXPECT_EQ(product->GetSingleLink(ENTITY_MASTER), oats);
    EXPECT_FALSE(ListsAsLinked(*corn, product));
}

TEST_F(Relink, ForeignKeysThatNameNoOtherCellLeaveTheLinkAsItIs)
{
    CCubeCell* oats = ProductMaster(100);
    ProductMaster(101);
    Section(73);
    CCubeCell* product = LinkedProduct(1004, oats);

    CDV sameKey = Key(100), unknownKey = Key(999), nullKey(DV_LONG), section = Key(73), position = Number(0.5);
    nullKey.SetNull();
    struct Case {
        const char* what;
        WORD field;
        CDV* value;
    };
    const Case cases[] = {
        {"the key of the master it links", MasterKey(), &sameKey},
        {"a key no master has", MasterKey(), &unknownKey},
        {"no key", MasterKey(), &nullKey},
        {"a field without link entity", Column(HL_PRODUCT, ENTITY_LOCATION, "x_coord"), &position},
        {"a key of the cell's own entity", Column(HL_PRODUCT, ENTITY_LOCATION, "lv7loc_id"), &section},
        {"a field the map does not know", 65000, &sameKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(product->RelinkForeignKey(c.field, c.value));
        EXPECT_EQ(product->GetSingleLink(ENTITY_MASTER), oats);
        EXPECT_TRUE(ListsAsLinked(*oats, product));
    }
}

TEST_F(Relink, ACellTakingOverItsEditedCopyFollowsTheCopysNewKey)
{
    CCubeCell* oats = ProductMaster(100);
    CCubeCell* corn = ProductMaster(101);
    CCubeCell* product = LinkedProduct(1004, oats);

    std::unique_ptr<CCubeCell> copy(product->MakeCopy(0, 1));
    CDV cornKey = Key(101), position = Number(0.25);
    ASSERT_TRUE(copy->SetValue(MasterKey(), &cornKey));
    ASSERT_TRUE(copy->SetValue(14, &position));
    EXPECT_EQ(product->GetSingleLink(ENTITY_MASTER), oats);  // the copy's edit is its own

    *product += *copy;
    EXPECT_EQ(product->GetSingleLink(ENTITY_MASTER), corn);
    EXPECT_FALSE(ListsAsLinked(*oats, product));
    EXPECT_EQ(product->GetLongValue(MasterKey()), 101);
    EXPECT_DOUBLE_EQ(product->GetDoubleValue(14), 0.25);
    EXPECT_EQ(Text(*product, 29), "Corn flakes");
}

TEST_F(Relink, ACopyRelinkedToAMasterFreesTheMasterCopyMadeWithIt)
{
    CCubeCell* oats = ProductMaster(100);
    CCubeCell* corn = ProductMaster(101);
    CCubeCell* product = LinkedProduct(1004, oats);

    auto* copy = product->MakeCopy(0, 1);
    CCubeCell* masterCopy = copy->GetSingleLink(ENTITY_MASTER);
    ASSERT_NE(masterCopy, nullptr);
    ASSERT_NE(masterCopy, oats);
    CDV cornKey = Key(101);
    EXPECT_TRUE(copy->RelinkForeignKey(MasterKey(), &cornKey));
    EXPECT_EQ(copy->GetSingleLink(ENTITY_MASTER), corn);
    EXPECT_TRUE(ListsAsLinked(*corn, copy));

    delete copy;  // the master copy went with the relink; the master itself stays
    EXPECT_FALSE(ListsAsLinked(*corn, copy));
    EXPECT_EQ(Text(*corn, 29), "Corn flakes");
}

TEST_F(Relink, AnEditInABPTSectionMarksTheSectionsBPTNotValidFirst)
{
    CCubeCell* sections[] = {Section(70), Section(71), Section(73)};
    std::vector<CCubeCell*> bpts = {BPT(70), BPT(71), BPT(73)};
    struct Case {
        const char* what;
        CCubeCell* cell;
        WORD field;
        int resetBPT;  // index into bpts, -1: none
    };
    const Case cases[] = {
        {"a product of a BPT section", Product(1000), 14, 0},
        {"a product of a section of record type t", Product(1001), 14, -1},
        {"a fixture of a BPT section", Fixture(80), 14, 0},
        {"a fixture of a section of record type t", Fixture(81), 14, -1},
        {"a BPT section", sections[0], 14, 0},
        {"a section of record type t", sections[1], 14, -1},
        {"a live section with a BPT record", sections[2], 14, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (CCubeCell* pBPT : bpts) {
            CDV valid = Number(1);
            pBPT->SetValue(117, &valid);  // valid again (unchanged when it still is)
            pBPT->ClearCellState();
        }
        CDV position = Number(0.75);
        EXPECT_TRUE(c.cell->SetValue(c.field, &position));
        EXPECT_DOUBLE_EQ(c.cell->GetDoubleValue(14), 0.75);  // the edit itself goes ahead
        for (size_t i = 0; i < bpts.size(); ++i) {
            const bool reset = static_cast<int>(i) == c.resetBPT;
            EXPECT_EQ(bpts[i]->GetIntValue(117), reset ? 0 : 1) << "BPT " << i;
            EXPECT_EQ(bpts[i]->GetCellState(), reset ? CELL_CHANGED : CELL_UNCHANGED) << "BPT " << i;
        }
    }
}

TEST_F(Relink, TheBPTIsResetEvenWhenNoRowTakesTheEdit)
{
    Section(70);
    CCubeCell* bpt = BPT(70);
    CCubeCell* product = Product(1000);  // not linked to its master, which holds the record type
    CDV kind = Textual("D");
    EXPECT_FALSE(product->SetValue(903, &kind));
    EXPECT_EQ(bpt->GetIntValue(117), 0);
}

TEST_F(Relink, ASectionEditResetsItsBPTAndStillTracksTheFieldsFirstValue)
{
    auto* section = dynamic_cast<CLocLocCell*>(Section(70));
    ASSERT_NE(section, nullptr);
    CCubeCell* bpt = BPT(70);
    for (double type : {4.0, 6.0}) {
        CDV value = Number(type);
        ASSERT_TRUE(section->SetValue(101, &value));
    }
    EXPECT_EQ(bpt->GetIntValue(117), 0);
    CDV* before = nullptr;
    ASSERT_TRUE(section->GetTrackedValue(101, before));
    double type = 0;
    ASSERT_TRUE(before->GetNum(&type));
    EXPECT_EQ(type, 2);
    EXPECT_EQ(section->GetIntValue(101), 6);
}

TEST_F(Relink, AMissingSectionOrBPTRecordLetsTheEditGoAhead)
{
    Section(72);          // a BPT section without a BPT record
    CCubeCell* other = BPT(74);  // the BPT record of a section the document has not loaded
    const struct {
        const char* what;
        CCubeCell* cell;
    } cases[] = {{"no BPT record", Product(1002)}, {"section not in the document", Product(1003)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDV position = Number(0.5);
        EXPECT_TRUE(c.cell->SetValue(14, &position));
        EXPECT_DOUBLE_EQ(c.cell->GetDoubleValue(14), 0.5);
        EXPECT_EQ(other->GetIntValue(117), 1);
        EXPECT_EQ(other->GetCellState(), CELL_UNCHANGED);
    }
}

}  // namespace
