// The check before a save that none of a cube's changed planograms is already assigned and
// approved: asked of the application on the planogram master rows of the real database, each
// planogram once per save, reported in an information box from the application's strings.
#include "AppFixture.h"

#include "CellBuilder.h"
#include "StoredCellList.h"

#include "EntityBits.h"

#include "DialogHooks.h"

#include "afxwin.h"

#include <algorithm>

namespace {

// Planogram 9001 has an approved assignment beside an unapproved one, 9002 only an unapproved
// one, 9003 none.
const char* const kCubeApprovalAssignments =
    "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, pog_lv4loc_id, approval_status) "
    "VALUES (1, 9001, 7101, 4001, 0), (2, 9001, 7102, 4001, 1), (3, 9002, 7101, 4001, 0);";

const char* const kApprovedText = "You are saving a planogram that has already been assigned and approved.";

class CubeApproval : public AppFixture {
protected:
    void SetUp() override
    {
        OpenApp(kCubeApprovalAssignments);
        m_pDoc = m_app->GetGlobalDocument();
        ASSERT_NE(m_pDoc, nullptr);
        m_strings = GetModuleHandle("oxel.DLL");
        ASSERT_NE(m_strings, nullptr);
        AfxAddResourceModule(m_strings, m_strings);
    }
    void TearDown() override
    {
        AfxRemoveResourceModule(m_strings, m_strings);
        AppFixture::TearDown();
        // The next test of the process starts from the same rows.
        testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.pogmaster");
    }

    // A location cell of the level over a row with the values, in the cube's master list, in
    // the state given.
    CCubeCell* Cell(HL_TYPE level, const std::vector<std::pair<int, long>>& values, CELL_STATE state)
    {
        CCube* pCube = m_pDoc->GetCube(level);
        CData* pRow = StoredRow(pCube, ENTITY_LOCATION, values);
        CCubeCell* pCell = CCellBuilder::CreateCell(level, ENTITY_LOCATION, PLANE_LOCATION);
        EXPECT_NE(pCell, nullptr);
        pCell->AddData(pRow);
        EXPECT_EQ(pCube->AddCellToMasterCellList(pCube->GetMasterCellList(ENTITY_LOCATION), pCell, 0), pCell);
        pCell->SetCellState(state);
        return pCell;
    }
    CCubeCell* Section(long planogramId, CELL_STATE state) { return Cell(HL_SECTION, {{1, planogramId}}, state); }
    CCubeCell* Fixture(long fixtureId, long planogramId, CELL_STATE state)
    {
        return Cell(HL_FIXTURE, {{1, fixtureId}, {10, planogramId}}, state);
    }

    CCubeDoc* m_pDoc = nullptr;
    HMODULE m_strings = nullptr;
};

TEST_F(CubeApproval, WithoutTheSavePromptNothingIsChecked)
{
    Section(9001, CELL_CHANGED);
    testsupport::MessageBoxScript boxes;
    EXPECT_EQ(m_pDoc->GetCube(HL_SECTION)->CheckAssignApprove(HL_SECTION), 0);
    Setting("SAVE_PROMPT", "0");
    EXPECT_EQ(m_pDoc->GetCube(HL_SECTION)->CheckAssignApprove(HL_SECTION), 0);
    EXPECT_TRUE(m_app->asked.empty());
    EXPECT_FALSE(m_pDoc->PreviouslyChecked(9001));
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(CubeApproval, AChangedSectionOfAnApprovedPlanogramIsReported)
{
    Setting("SAVE_PROMPT", "1");
    Section(9001, CELL_CHANGED);
    testsupport::MessageBoxScript boxes;
    boxes.Expect(kApprovedText, IDOK);
    EXPECT_EQ(m_pDoc->GetCube(HL_SECTION)->CheckAssignApprove(HL_SECTION), 1);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, kApprovedText);
    EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONINFORMATION));
    EXPECT_EQ(boxes.Seen()[0].buttons, static_cast<unsigned>(MB_OK));
    EXPECT_TRUE(m_pDoc->PreviouslyChecked(9001));
    EXPECT_EQ(m_app->asked, std::vector<long>{9001});
}

TEST_F(CubeApproval, UnchangedCellsAndUnapprovedPlanogramsPass)
{
    Setting("SAVE_PROMPT", "1");
    Section(9001, CELL_UNCHANGED);
    Section(9002, CELL_NEW);
    Section(9003, CELL_DELETED);
    testsupport::MessageBoxScript boxes;
    EXPECT_EQ(m_pDoc->GetCube(HL_SECTION)->CheckAssignApprove(HL_SECTION), 0);
    std::vector<long> asked = m_app->asked;
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<long>{9002, 9003}));
    EXPECT_FALSE(m_pDoc->PreviouslyChecked(9001));
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(CubeApproval, EachPlanogramIsCheckedOncePerSave)
{
    Setting("SAVE_PROMPT", "1");
    CCube* pFixtures = m_pDoc->GetCube(HL_FIXTURE);
    Fixture(8102, 9002, CELL_CHANGED);
    Fixture(8103, 9002, CELL_CHANGED);
    testsupport::MessageBoxScript boxes;
    EXPECT_EQ(pFixtures->CheckAssignApprove(HL_FIXTURE), 0);
    EXPECT_EQ(m_app->asked, std::vector<long>{9002});

    // Fixtures name their planogram in field 10: the second fixture of 9001 shows nothing.
    Fixture(8101, 9001, CELL_CHANGED);
    boxes.Expect(kApprovedText, IDOK);
    EXPECT_EQ(pFixtures->CheckAssignApprove(HL_FIXTURE), 1);
    Fixture(8104, 9001, CELL_CHANGED);
    EXPECT_EQ(pFixtures->CheckAssignApprove(HL_FIXTURE), 0);
    EXPECT_EQ(m_app->asked, (std::vector<long>{9002, 9001}));
    EXPECT_EQ(boxes.Seen().size(), 1u);

    // The next save starts with an empty list and reports it again.
    m_pDoc->ClearCheckedPOGs();
    boxes.Expect(kApprovedText, IDOK);
    EXPECT_EQ(pFixtures->CheckAssignApprove(HL_FIXTURE), 1);
    EXPECT_EQ(boxes.Seen().size(), 2u);
}

// A document's save with the prompt on asks the cubes from the top down and stops at the first
// that reports an approved planogram; the report only informs, the save goes on.
TEST_F(CubeApproval, ASaveWithThePromptStopsAtTheFirstApprovedPlanogramAndSavesOn)
{
    auto& database = testsupport::SchemaDatabase();
    database.Execute("INSERT INTO tsydata.lv7loc (lv7loc_id) VALUES (9002);"
                     "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id) VALUES (8102, 9002);");
    Setting("SAVE_PROMPT", "1");
    CCubeCell* pSection = Section(9001, CELL_CHANGED);
    CCubeCell* pFixture = Fixture(8102, 9002, CELL_CHANGED);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kApprovedText, IDOK);
        m_pDoc->SetModifiedFlag(TRUE);
        EXPECT_EQ(m_pDoc->Save(0), 1);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text, kApprovedText);
        // The fixtures' cube, below the sections', is not asked; the list is empty again.
        EXPECT_EQ(m_app->asked, std::vector<long>{9001});
        EXPECT_FALSE(m_pDoc->PreviouslyChecked(9001));
        EXPECT_EQ(pFixture->GetCellState(), CELL_UNCHANGED);
        EXPECT_EQ(pSection->GetCellState(), CELL_UNCHANGED);
    }
    Setting("SAVE_PROMPT", "0");
    m_app->asked.clear();
    pSection->SetCellState(CELL_CHANGED);
    {
        testsupport::MessageBoxScript boxes;
        m_pDoc->SetModifiedFlag(TRUE);
        EXPECT_EQ(m_pDoc->Save(0), 1);
        EXPECT_TRUE(boxes.Seen().empty());
        EXPECT_TRUE(m_app->asked.empty());
    }
    database.Execute("DELETE FROM tsydata.lv8loc WHERE lv8loc_id = 8102; DELETE FROM tsydata.lv7loc WHERE lv7loc_id = 9002;");
}

}  // namespace
