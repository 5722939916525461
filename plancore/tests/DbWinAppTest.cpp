// The application base on a real database: the connection made once, the global layout
// document made and opened on first use with one cube per level, cells found in it by key,
// and no document handed out when there is no connection.
#include "shell/DbWinApp.h"
#include "shell/GlobalDoc.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CellBuilder.h"
#include "StoredCellList.h"

#include "EntityBits.h"

#include "Data.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::TestApp;

// Each test builds its own app as a local after SetUp has logged on, so the app is gone before
// TearDown logs off. m_map belongs to the fixture and outlives that app.
class DbWinApp : public ::testing::Test {
protected:
    void SetUp() override { testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore"); }
    void TearDown() override { testsupport::LogOff(); }

    void LoadMap(CDbWinApp& app) { testsupport::LoadMap(app, m_map); }

    CSchemaMapping m_map;
};

TEST_F(DbWinApp, TheGlobalDocumentIsMadeOnceWithACubePerLevel)
{
    TestApp app;
    EXPECT_FALSE(app.IsDatabaseOpen());
    // Loading the map is what opens the connection here: the flag is false just before this call
    // and true just after.
    LoadMap(app);
    EXPECT_TRUE(app.IsDatabaseOpen());
    // Has to be read before GetGlobalDocument, which creates the document; this getter only
    // reports one that already exists.
    EXPECT_EQ(app.GetCurrentGlobalDoc(), nullptr);
    CCubeDoc* pDoc = app.GetGlobalDocument();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(app.GetGlobalDocument(), pDoc);
    EXPECT_EQ(CModelServices::GlobalDocument(), pDoc);
    EXPECT_EQ(pDoc->GetDb(), app.GetLorvantiDb());

    struct Case {
        int level;
        const char* cls;
        int parentLevel;  // 0: none
    };
    // A parent can't be worked out as level minus one: 12 hangs under 11, but 11 hangs under 70.
    // Levels 1, 50 and 70 are roots and must report a null parent.
    const Case cases[] = {{1, "CLocationCube", 0}, {4, "CLocationCube", 3}, {7, "CLocationCube", 6},
                          {8, "CFixtureCube", 7},  {9, "CFixtureCube", 8},  {10, "CProductCube", 9},
                          {11, "CTreeCube", 70},   {12, "CTreeCube", 11},   {70, "CTreeCube", 0},
                          {50, "CTimeCube", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CCube* pCube = pDoc->GetCube(static_cast<HL_TYPE>(c.level));
        ASSERT_NE(pCube, nullptr);
        EXPECT_STREQ(pCube->GetRuntimeClass()->m_lpszClassName, c.cls);
        EXPECT_EQ(pCube->GetParent(), c.parentLevel ? pDoc->GetCube(static_cast<HL_TYPE>(c.parentLevel)) : nullptr);
        // The section cube is reachable from every listed cube, even from a root such as 50 that
        // has no parent to climb through.
        EXPECT_EQ(pCube->GetCubeOfLevel(HL_SECTION), pDoc->GetCube(HL_SECTION));
    }
    EXPECT_EQ(testsupport::Str(pDoc->GetCube(HL_MERCH_ROOT)->GetName()), "Total Merchandise");
    EXPECT_EQ(pDoc->GetCube(static_cast<HL_TYPE>(99)), nullptr);
}

TEST_F(DbWinApp, CellsOfTheGlobalDocumentAreFoundByKey)
{
    TestApp app;
    LoadMap(app);
    CCubeDoc* pDoc = app.GetGlobalDocument();
    ASSERT_NE(pDoc, nullptr);
    CCube* pSections = pDoc->GetCube(HL_SECTION);
    CData* pRow = pSections->NewData(ENTITY_LOCATION);
    CDV id(DV_LONG);
    id.SetNum(9001);
    // The id is stored under the map field worked out for this level and entity. The number 9001
    // set here is what the text key "9001" finds below.
    pRow->SetValue(CFieldIdConv::AppField2MapField(1, HL_SECTION, ENTITY_LOCATION), &id, nullptr, 1);
    ASSERT_EQ(pSections->AddData(pRow), pRow);
    CCubeCell* pCell = CCellBuilder::CreateCell(HL_SECTION, ENTITY_LOCATION, PLANE_LOCATION);
    ASSERT_NE(pCell, nullptr);
    pCell->AddData(pRow);
    // Getting the same pointer back shows that the list took this cell and did not answer with
    // another one.
    ASSERT_EQ(pSections->AddCellToMasterCellList(pSections->GetMasterCellList(ENTITY_LOCATION), pCell, 0), pCell);

    struct Case {
        int level;
        DWORD entity;
        const char* key;
        bool found;
    };
    // The later cases each change one part of the first, which is the only match: the key, the
    // entity or the level. Level 99 has no cube, and the lookup still answers null.
    const Case cases[] = {{7, 0x2, "9001", true}, {7, 0x2, "9002", false}, {7, 0x1, "9001", false},
                          {4, 0x2, "9001", false}, {99, 0x2, "9001", false}, {7, 0x2, "", false}};
    for (const Case& c : cases) {
        // The load flag must not change the answer, whether the cell is present or missing.
        for (int load : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.level) + "/" + c.key + " load " + std::to_string(load));
            EXPECT_EQ(pDoc->GetCell(static_cast<HL_TYPE>(c.level), c.entity, c.key, load), c.found ? pCell : nullptr);
        }
    }
    EXPECT_EQ(pDoc->GetCell(pCell, 0), pCell);
}

TEST_F(DbWinApp, PlanogramsCheckedDuringASaveAreRemembered)
{
    TestApp app;
    LoadMap(app);
    CCubeDoc* pDoc = app.GetGlobalDocument();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_FALSE(pDoc->PreviouslyChecked(9001));
    pDoc->AddCheckedPOG(9001);
    EXPECT_TRUE(pDoc->PreviouslyChecked(9001));
    EXPECT_FALSE(pDoc->PreviouslyChecked(9002));
    // Clearing forgets the ids but keeps the document, so the next save can start with nothing
    // marked as checked.
    pDoc->ClearCheckedPOGs();
    EXPECT_FALSE(pDoc->PreviouslyChecked(9001));
}

TEST_F(DbWinApp, AClosedGlobalDocumentIsReplacedByANewOne)
{
    TestApp app;
    LoadMap(app);
    auto* pDoc = dynamic_cast<CGlobalDoc*>(app.GetGlobalDocument());
    ASSERT_NE(pDoc, nullptr);
    // Releasing the document also clears the app's pointer to it. pDoc must not be used
    // afterwards, and comparing it with the new address would prove nothing, since the memory may
    // be reused.
    pDoc->Release();
    EXPECT_EQ(app.GetCurrentGlobalDoc(), nullptr);
    CCubeDoc* pNew = app.GetGlobalDocument();
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew->GetCube(HL_SECTION), nullptr);
}

TEST_F(DbWinApp, WithoutAConnectionNoDocumentIsHandedOut)
{
    // SetUp has already logged on, so the logon is dropped before the app is built. TearDown then
    // logs off a second time.
    testsupport::LogOff();
    TestApp app;
    EXPECT_EQ(app.GetLorvantiDb(), nullptr);
    // The flag is true although there is no connection, so callers must test the pointer from
    // GetLorvantiDb instead.
    EXPECT_TRUE(app.IsDatabaseOpen());
    EXPECT_EQ(app.GetGlobalDocument(), nullptr);
    EXPECT_EQ(app.GetCurrentGlobalDoc(), nullptr);  // the unopened document is not kept
    EXPECT_EQ(app.GetMapField(2701), nullptr);
}

TEST_F(DbWinApp, FieldDefinitionsComeFromTheConnectionsMap)
{
    TestApp app;
    LoadMap(app);
    // Needs LoadMap first: without a connection the same id gives null, as the test above shows.
    const CMapField* pField = app.GetMapField(2701);
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(testsupport::Str(pField->GetField()), "lv7loc_id");
    EXPECT_EQ(app.GetMapField(65000), nullptr);
}

}  // namespace
