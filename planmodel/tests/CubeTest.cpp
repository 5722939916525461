// Cubes over rows of the real tables: the lists each cube class keeps, master rows and cells
// keyed by their key texts (the first one stored wins), the merchandise root, lookups by key,
// parents found in the cube of their level, and cells written when they are registered.
#include "CellFixture.h"

#include "Cube.h"
#include "FixtureCube.h"
#include "LocationCube.h"
#include "ProductCube.h"
#include "StoredCellList.h"
#include "StoredDataList.h"
#include "TimeCube.h"
#include "TreeCube.h"

#include "EntityBits.h"

#include <functional>
#include <memory>

namespace {

// Three of the lv9loc rows differ in the parents they name: 91011 names fixture 8101 and section
// 9001, 91012 only the section, and 91013 neither. The parent lookups depend on these gaps. The id
// 9001 stands in both lv7mast and lv7loc; the master row is there so that a later insert of the
// same id fails.
const char* const kCubeRows =
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid) VALUES (4001, 'S1');"
    "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (9001, 'Dairy Master');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv4loc_id) VALUES (9001, 'SEC1', 4001), (9002, 'SEC2', 4001);"
    "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, userid) VALUES (8101, 9001, 'F1');"
    "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, userid) VALUES (91011, 9001, 8101, 'SHELF'),"
    " (91012, 9001, NULL, 'PEG'), (91013, NULL, NULL, 'LOOSE');";

// The database is opened once for the suite, while the store and section cubes are built anew for
// each test, so cells and rows registered by one test are not found in the cubes of the next.
class Cubes : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kCubeRows); }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override
    {
        m_stores = std::make_unique<CLocationCube>(s_db.get(), HL_STORE, "Store");
        m_sections = std::make_unique<CLocationCube>(s_db.get(), HL_SECTION, "Section");
        // Both cubes get the same map, keyed by level and holding the cube itself as well as the
        // other one. A search for a parent goes through this map, so a level left out of it cannot
        // supply one.
        CMapDWordToOb cubes;
        cubes.SetAt(HL_STORE, m_stores.get());
        cubes.SetAt(HL_SECTION, m_sections.get());
        m_stores->SetCubeList(cubes);
        m_sections->SetCubeList(cubes);
    }
    void TearDown() override
    {
        // The cubes are destroyed before the base class tears down, so none of them is alive while
        // it does its own clean-up.
        m_sections.reset();
        m_stores.reset();
        CellFixture::TearDown();
    }

    // A section cell over its row as read; the row is handed to the cube, the cell is not.
    EntityCell* Section(int id)
    {
        CData* pRow = Read(7, ENTITY_LOCATION, "lv7loc_id = " + std::to_string(id));
        // Release takes the row out of the fixture's hands before the cube gets it; without that,
        // both would hold it as their own.
        Release(pRow);
        CData* pStored = m_sections->AddData(pRow);
        // AddData returns the row that is stored, which is an earlier one if the key was known. On
        // a second Section(9001) the fresh row is therefore deleted here, and both cells end up
        // over the same stored row.
        if (pStored != pRow)
            delete pRow;
        // The caller owns the new cell. Tests that register it for good keep a plain pointer,
        // since the list then owns it; tests whose cell is refused or taken off again hold it in a
        // unique_ptr.
        auto* pCell = new EntityCell(ENTITY_LOCATION, ENTITY_MASTER);
        pCell->AddData(pStored);
        return pCell;
    }

    std::unique_ptr<CCube> m_stores;
    std::unique_ptr<CCube> m_sections;
};

// The lists depend on the level as well as on the class: a CLocationCube keeps 0x200000 at
// HL_STORE but not at HL_SECTION, and a CTreeCube keeps 0x100000 at HL_MERCH1 but not at level 12.
TEST_F(Cubes, EachCubeClassKeepsTheListsOfItsLevel)
{
    struct Case {
        const char* cls;
        std::function<CCube*()> make;
        std::vector<DWORD> kept;
        std::vector<DWORD> notKept;
        HIERARCHY_TYPE hierarchy;
    };
    CLorvantiDb* db = s_db.get();
    const Case cases[] = {
        {"CLocationCube", [=] { return new CLocationCube(db, HL_STORE, "Store"); },
         {0x1, 0x2, 0x10, 0x20, 0x40, 0x400, 0x800, 0x2000000, 0x4000000, 0x200000}, {0x4, 0x80}, HT_LOCATION},
        {"CLocationCube", [=] { return new CLocationCube(db, HL_SECTION, "Section"); },
         {0x1, 0x2, 0x4000000}, {0x200000}, HT_LOCATION},
        {"CFixtureCube", [=] { return new CFixtureCube(db, HL_FIXTURE, "Fixture"); },
         {0x1, 0x2, 0x10, 0x20, 0x40}, {0x400, 0x4}, HT_LOCATION},
        {"CProductCube", [=] { return new CProductCube(db, HL_PRODUCT, "Product"); },
         {0x1, 0x2, 0x4, 0x10, 0x20, 0x40, 0x100000, 0x10000, 0x20000, 0x40000, 0x80000}, {0x800000}, HT_LOCATION},
        {"CTimeCube", [=] { return new CTimeCube(db, HL_TIME1, "Year"); }, {0x400000}, {0x1}, HT_TIME},
        {"CTreeCube", [=] { return new CTreeCube(db, HL_MERCH1, "Department"); }, {0x80, 0x100, 0x100000}, {0x1},
         HT_PRODUCT},
        {"CTreeCube", [=] { return new CTreeCube(db, static_cast<HL_TYPE>(12), "Category"); }, {0x80, 0x100},
         {0x100000}, HT_PRODUCT},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CCube> cube(c.make());
        SCOPED_TRACE(c.cls + std::string(" of level ") + std::to_string(cube->GetLevel()));
        EXPECT_STREQ(cube->GetRuntimeClass()->m_lpszClassName, c.cls);
        EXPECT_EQ(cube->GetParent(), nullptr);
        EXPECT_EQ(cube->GetDefaultHierarchyType(), c.hierarchy);
        for (DWORD entity : c.kept) {
            EXPECT_NE(cube->GetMasterCellList(entity), nullptr) << std::hex << entity;
            // This check stops the test on null, because the next line goes through the pointer.
            ASSERT_NE(cube->GetMasterDataList(entity), nullptr) << std::hex << entity;
            EXPECT_EQ(cube->GetMasterDataList(entity)->GetDataDef()->GetEntity(), entity);
        }
        // An entity outside the cube's level must give null for cells and for data alike, so
        // callers can test either list for its absence.
        for (DWORD entity : c.notKept) {
            EXPECT_EQ(cube->GetMasterCellList(entity), nullptr) << std::hex << entity;
            EXPECT_EQ(cube->GetMasterDataList(entity), nullptr) << std::hex << entity;
        }
    }
}

TEST_F(Cubes, TheFirstRowStoredUnderAKeyWins)
{
    // Reading the same row twice gives two objects with equal keys. Only the first is released,
    // because only the first is going to be taken over by the cube.
    CData* pFirst = Read(7, ENTITY_LOCATION, "lv7loc_id = 9001");
    CData* pSecond = Read(7, ENTITY_LOCATION, "lv7loc_id = 9001");
    Release(pFirst);
    EXPECT_EQ(m_sections->AddData(pFirst), pFirst);
    EXPECT_EQ(m_sections->AddData(pSecond), pFirst);  // the test still owns the second
    // The second row was never stored, yet searching with it finds the first: the match is made on
    // the key text, not on the object.
    EXPECT_EQ(m_sections->FindMasterData(pSecond, KEYSEARCH_PRIMARY), pFirst);
    EXPECT_EQ(m_sections->FindMasterData(ENTITY_LOCATION, "9001", KEYSEARCH_PRIMARY), pFirst);
    EXPECT_EQ(m_sections->FindMasterData(ENTITY_LOCATION, "9001", static_cast<KEYSEARCH>(2)), nullptr);
    // The stored row and its list share one definition object, which is compared here by address.
    EXPECT_EQ(pFirst->GetDataDef(), m_sections->GetMasterDataList(ENTITY_LOCATION)->GetDataDef());
    EXPECT_EQ(m_sections->AddData(nullptr), nullptr);
}

TEST_F(Cubes, TheFirstCellRegisteredUnderAKeyWins)
{
    CStoredCellList* pList = m_sections->GetMasterCellList(ENTITY_LOCATION);
    EntityCell* pFirst = Section(9001);
    // This cell will be refused, so the test has to keep and free it.
    std::unique_ptr<EntityCell> second(Section(9001));
    EXPECT_EQ(m_sections->AddCellToMasterCellList(pList, pFirst, 0), pFirst);
    EXPECT_EQ(m_sections->AddCellToMasterCellList(pList, second.get(), 0), pFirst);
    EXPECT_EQ(pList->GetCount(), 1);
    // A refused cell is left untouched: it has not been hung under a parent. A null list is
    // answered with null as well.
    EXPECT_EQ(second->GetParent(), nullptr);
    EXPECT_EQ(m_sections->AddCellToMasterCellList(nullptr, second.get(), 0), nullptr);

    struct Lookup {
        const char* key;
        int search;
        bool found;
    };
    // Section 9002 has a row in the table but no registered cell, so it is not found: the lookup
    // does not fall back on the database. Key 9001 is found under search 0 alone.
    const Lookup lookups[] = {{"9001", 0, true}, {"9002", 0, false}, {"9001", 1, false}, {"9001", 2, false}};
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(std::string(l.key) + " search " + std::to_string(l.search));
        const CCubeCell* pFound = m_sections->FindMasterCell(ENTITY_LOCATION, l.key, static_cast<KEYSEARCH>(l.search));
        EXPECT_EQ(pFound, l.found ? pFirst : nullptr);
    }
    EXPECT_EQ(m_sections->FindMasterCell(second.get(), KEYSEARCH_PRIMARY), pFirst);
    EXPECT_EQ(m_sections->FindMasterCell(second.get(), KEYSEARCH_SECONDARY), nullptr);  // no secondary key
}

TEST_F(Cubes, ANewerRootOfTheMerchandiseTreeReplacesTheOlder)
{
    CTreeCube root(s_db.get(), HL_MERCH_ROOT, "Total Merchandise");
    CStoredCellList* pList = root.GetMasterCellList(ENTITY_TREE_NODE);
    ASSERT_NE(pList, nullptr);
    // Neither root cell has data, and both are stored under the key "0". Here the later
    // registration wins, the reverse of the section list. The replaced cell stays with the test's
    // unique_ptr, while the newer one passes to the list.
    auto older = std::make_unique<EntityCell>(ENTITY_TREE_NODE, 0);
    auto* pNewer = new EntityCell(ENTITY_TREE_NODE, 0);
    older->SetLevel(HL_MERCH_ROOT);
    pNewer->SetLevel(HL_MERCH_ROOT);
    EXPECT_EQ(root.AddCellToMasterCellList(pList, older.get(), 0), older.get());
    EXPECT_EQ(root.AddCellToMasterCellList(pList, pNewer, 0), pNewer);
    EXPECT_EQ(pList->GetCount(), 1);
    EXPECT_EQ(pList->FindCell("0", KEYSEARCH_PRIMARY), pNewer);
}

TEST_F(Cubes, ACellTakenOffLeavesOnlyWhenItIsTheStoredOne)
{
    CStoredCellList* pList = m_sections->GetMasterCellList(ENTITY_LOCATION);
    std::unique_ptr<EntityCell> stored(Section(9001));
    std::unique_ptr<EntityCell> other(Section(9001));
    m_sections->AddCellToMasterCellList(pList, stored.get(), 0);
    // The other cell has the same key 9001 and even the same row, so a removal by key alone would
    // drop the wrong cell. The stored one must still be found afterwards.
    m_sections->TakeCellOff(other.get());
    EXPECT_EQ(pList->FindCell("9001", KEYSEARCH_PRIMARY), stored.get());
    // Once it is off the list, the unique_ptr is the cell's only owner, and destroying the cube
    // later does not free it a second time.
    m_sections->TakeCellOff(stored.get());
    EXPECT_EQ(pList->FindCell("9001", KEYSEARCH_PRIMARY), nullptr);
}

TEST_F(Cubes, AParentIsFoundInTheCubeOfItsLevel)
{
    CFixtureCube fixtures(s_db.get(), HL_FIXTURE, "Fixture");
    CMapDWordToOb cubes;
    cubes.SetAt(HL_SECTION, m_sections.get());
    cubes.SetAt(HL_FIXTURE, &fixtures);
    // Only the fixture cube gets this map; the section cube keeps the one from SetUp, with stores
    // and sections.
    fixtures.SetCubeList(cubes);
    EntityCell* pSection = Section(9001);
    // The section must be registered before the search, because the parent is looked up among the
    // cells of its cube. Row 8101 names section 9001, which leads to this cell.
    m_sections->AddCellToMasterCellList(m_sections->GetMasterCellList(ENTITY_LOCATION), pSection, 0);
    EntityCell fixture(ENTITY_LOCATION, ENTITY_MASTER);
    fixture.AddData(Read(8, ENTITY_LOCATION, "lv8loc_id = 8101"));
    EXPECT_EQ(fixtures.GetParentCell(&fixture), pSection);
    // Row 9002 does name lv4loc 4001, but no cell was registered in the store cube. The search
    // then returns null and does not create a parent.
    std::unique_ptr<EntityCell> section(Section(9002));
    EXPECT_EQ(m_sections->GetParentCell(section.get()), nullptr);  // its aisle is not known
}

TEST_F(Cubes, ARowWithoutAKeyToTheLevelAboveHangsOnTheNearestLevelItNames)
{
    CFixtureCube fixtures(s_db.get(), HL_FIXTURE, "Fixture");
    CFixtureCube subfixtures(s_db.get(), HL_SUBFIXTURE, "Sub-fixture");
    CMapDWordToOb cubes;
    cubes.SetAt(HL_SECTION, m_sections.get());
    cubes.SetAt(HL_FIXTURE, &fixtures);
    cubes.SetAt(HL_SUBFIXTURE, &subfixtures);
    fixtures.SetCubeList(cubes);
    subfixtures.SetCubeList(cubes);
    EntityCell* pSection = Section(9001);
    m_sections->AddCellToMasterCellList(m_sections->GetMasterCellList(ENTITY_LOCATION), pSection, 0);
    auto* pFixture = new EntityCell(ENTITY_LOCATION, ENTITY_MASTER);
    CData* pFixtureRow = Read(8, ENTITY_LOCATION, "lv8loc_id = 8101");
    Release(pFixtureRow);
    // The cell is built over the row the cube returns. This cube is new and holds no other row
    // with key 8101, so no duplicate has to be deleted as in Section.
    pFixture->AddData(fixtures.AddData(pFixtureRow));
    fixtures.AddCellToMasterCellList(fixtures.GetMasterCellList(ENTITY_LOCATION), pFixture, 0);
    struct Case {
        int id;
        const CCubeCell* parent;
    };
    // With fixture and section both registered, 91011 stops at the fixture, the nearest level. For
    // 91012 the fixture key is NULL, so the search goes on to section 9001. Row 91013 has no key
    // to either and gets no parent.
    const Case cases[] = {{91011, pFixture}, {91012, pSection}, {91013, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EntityCell sub(ENTITY_LOCATION, ENTITY_MASTER);
        sub.AddData(Read(9, ENTITY_LOCATION, "lv9loc_id = " + std::to_string(c.id)));
        EXPECT_EQ(subfixtures.GetParentCell(&sub), c.parent);
    }
}

TEST_F(Cubes, ANewMasterCellIsWrittenWhenRegisteredAndAFailedWriteIsReported)
{
    CStoredCellList* pList = m_sections->GetMasterCellList(ENTITY_MASTER);
    WORD key = Column(7, ENTITY_MASTER, "lv7mast_id");
    WORD name = Column(7, ENTITY_MASTER, "name");
    struct Case {
        int id;
        bool written;  // 9001 is already in the table
    };
    // Id 9101 is free and its insert succeeds; id 9001 collides with the master row inserted for
    // the suite, so its write fails.
    for (Case c : {Case{9101, true}, Case{9001, false}}) {
        SCOPED_TRACE(c.id);
        CData* pRow = NewRow(7, ENTITY_MASTER);
        CDV id = Number(c.id);
        CDV text = Textual("New Master");
        pRow->SetValue(key, &id, nullptr);
        pRow->SetValue(name, &text, nullptr);
        auto cell = std::make_unique<EntityCell>(ENTITY_MASTER, 0);
        cell->AddData(pRow);
        // The last argument is 1 here, where the other tests pass 0: the cell's row is written to
        // the table as part of registering it.
        CCubeCell* pStored = m_sections->AddCellToMasterCellList(pList, cell.get(), 1);
        // The count asks for name and id together. After the failed write, 9001 still exists as
        // 'Dairy Master', so a result of 0 also shows that the old row was not overwritten.
        std::string stored = Query("SELECT count(*) FROM tsydata.lv7mast WHERE name = 'New Master' AND lv7mast_id = " +
                                   std::to_string(c.id));
        if (c.written) {
            EXPECT_EQ(pStored, cell.get());
            EXPECT_EQ(stored, "1");
            cell.release();  // the list owns it now
            continue;
        }
        // A failed write returns null and leaves nothing under the key. The cell is not released
        // in this case, so the unique_ptr frees it at the end of the pass.
        EXPECT_EQ(pStored, nullptr);
        EXPECT_EQ(stored, "0");
        EXPECT_EQ(m_sections->FindMasterCell(ENTITY_MASTER, "9001", KEYSEARCH_PRIMARY), nullptr);
        EXPECT_EQ(cell->GetCellState(), CELL_NEW);  // still to be written
    }
}

}  // namespace
