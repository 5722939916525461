// The modeling options page in a real wizard on a real database: the proposals for new and
// edited instances of both types, the BPT candidates ranked by the database's validation, the
// aggregate BPTs and their members' order, the mapped KPI profile closest to the member and
// the store, choices written into the combination of their own row, and the Select BPTs
// dialog.
#include "ModelingOptionsPage.h"

#include "ModelingWizardSheet.h"
#include "SelectBPTsDlg.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "TessGridWnd.h"

#include "GXComboBoxWnd.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxres.h"
#include "resources/Resource.h"
#include "win32/Module.h"

#include "DialogHooks.h"
#include "MouseClicks.h"
#include "QtApp.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Store 4901 "Northgate" (region 21); Cereal (41, level 4) over Hot Cereal (501) and Cold
// Cereal (502). BPTs of Hot Cereal: 92001 "BPT A" (profile Balanced), 92002 "BPT B" (store
// 4901, profile Compact), 92003 "BPT C" (store 4901, no profile): for store 4901 they rank
// 1, 3, 3. Cold Cereal's only BPT is inactive. KPI profiles 10 "Region Cereal", 11 "Store
// Cereal", 12 "Region Hot Cereal".
const char kOptionsData[] =
    "INSERT INTO tsydata.lv2loc (lv2loc_id) VALUES (21);"
    "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (1, 'Northgate');"
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4mast_id, lv2loc_id) VALUES (4901, 1, 21);"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (1, 'Food');"
    "INSERT INTO tsydata.lv4cmast (lv4cmast_id, name) VALUES (4, 'Cereal');"
    "INSERT INTO tsydata.lv5cmast (lv5cmast_id, name) VALUES (5, 'Hot Cereal'), (6, 'Cold Cereal');"
    "INSERT INTO tsydata.lv4ctree (lv4ctree_id, lv4cmast_id, lv1cmast_id) VALUES (41, 4, 1);"
    "INSERT INTO tsydata.lv5ctree (lv5ctree_id, lv5cmast_id, lv4ctree_id, lv1cmast_id) VALUES (501, 5, 41, 1),"
    " (502, 6, 41, 1);"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, record_type, pog_name, layer) VALUES (92001, 'T', 'BPT A', 0),"
    " (92002, 'T', 'BPT B', 0), (92003, 'T', 'BPT C', 0), (92010, 'T', 'BPT Cold', 0);"
    "INSERT INTO tsydata.ga_profile (profile_id, profile_name, plan_type_id) VALUES (3, 'Balanced', 0),"
    " (4, 'Compact', 0), (5, 'Layout Only', 1);"
    "INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_id, merch_level, location_level, location_id, profile_id,"
    " active_status, bpt_sequence) VALUES (92001, 501, 5, 0, 0, 3, 1, 1), (92002, 501, 5, 4, 4901, 4, 1, 2),"
    " (92003, 501, 5, 4, 4901, NULL, 1, 3), (92010, 502, 5, 0, 0, 3, 0, 1);"
    "INSERT INTO tsydata.kpi_profile (kpi_profile_id, kpi_profile_name) VALUES (10, 'Region Cereal'),"
    " (11, 'Store Cereal'), (12, 'Region Hot Cereal');"
    "DELETE FROM tsyapp.boolean_lkup;"
    "INSERT INTO tsyapp.boolean_lkup (boolean_type, auto_prod_fill_mode, shelf_gap_mode) VALUES"
    " (0, 'No Fill', 'No Gaps'), (1, 'Fill', 'Gaps');";

// The master data is loaded once for the suite and the tests leave it alone. The KPI mappings are
// the exception: one test deletes them, so SetUp builds them again each time.
class ModelingOptionsPageTest : public SchemaFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        s_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(s_resources, s_resources);
        OpenDatabase(kOptionsData);
    }
    static void TearDownTestSuite()
    {
        CloseDatabase();
        AfxRemoveResourceModule(s_resources, s_resources);
    }
    void SetUp() override
    {
        CAppOptions::SetUser(2);
        // The three mappings differ in how close they are. 12 names Hot Cereal itself but only the
        // region, 11 names the parent Cereal at the very store, and 10 names the parent and the
        // region. Emptying the table first keeps a second SetUp from doubling the rows.
        s_database->Execute("DELETE FROM tsydata.map_kpi_profile;"
                            "INSERT INTO tsydata.map_kpi_profile (kpi_profile_id, location_id, location_level, merch_id,"
                            " merch_level) VALUES (10, 21, 2, 41, 4), (11, 4901, 4, 41, 4), (12, 21, 2, 501, 5)");
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
    }

    // All combinations are for store 4901, which the store-specific BPTs and mapping 11 name. The
    // gap mode is left at the structure's default, while fill mode 1 is set so that the two
    // columns show different texts.
    static std::unique_ptr<stSelMerchLoc> Combination(long merch, long level, long bpt, long profile, long kpi)
    {
        auto combination = std::make_unique<stSelMerchLoc>();
        combination->lLv4LocId = 4901;
        combination->lMerchId = merch;
        combination->lMerchLevel = level;
        combination->lAssortmentId = 10;
        combination->lBptId = bpt;
        combination->lProfileId = profile;
        combination->lKpiProfileId = kpi;
        combination->nFillMode = 1;
        combination->dMinGapWidth = 0.025;
        return combination;
    }

    // The page as the last page of a sheet of the type and mode, with the combinations; the
    // action runs once it is active.
    void RunPage(int type, WizardSheet_Mode mode, std::vector<std::unique_ptr<stSelMerchLoc>> combinations,
                 std::function<void(CPropertySheet&, CSelectBPTAutoKPIProfile&)> action)
    {
        // A new sheet for each run, so a test that loops over its cases starts every time without
        // the combinations of the case before.
        m_sheet = std::make_unique<CModelingWizardSheet>(s_db.get(), "Modeling");
        // Type, mode and combinations must all be in the sheet before DoModal, because the page
        // works out its proposals when it becomes active and the action already expects to see
        // them.
        m_sheet->m_pInstanceHeader->nType = type;
        m_sheet->SetModelingWizardMode(mode);
        m_sheet->m_pCycleSettings->lLayerId = 3;
        // Moves the combinations into the sheet, which owns them from here on. Their order is
        // kept, so grid row n belongs to the nth entry of the list; tests reach them through
        // front() and back().
        for (auto& combination : combinations)
            m_sheet->m_lstSelMerchLoc.push_back(std::move(combination));
        // The same flag that the assortment page raises when its versions change; it is set here
        // because no earlier page runs in this sheet.
        m_sheet->m_bOptionsReload = 1;
        CSelectBPTAutoKPIProfile page(s_db.get());
        // The page is the only one, so there is no page behind to script and the sheet is closed
        // right after the action.
        m_sheet->AddPage(&page);
        testsupport::SheetScript script;
        script.OnPage(CSelectBPTAutoKPIProfile::IDD, [&](CPropertySheet& sheet, CPropertyPage& shown) {
            action(sheet, dynamic_cast<CSelectBPTAutoKPIProfile&>(shown));
            // Skipped when the action has already closed the sheet.
            if (AfxIsModalPropertySheet(&sheet))
                sheet.EndDialog(IDCANCEL);
        });
        m_sheet->DoModal();
    }

    // Reads the text that the cell's control displays, not the cell's raw value, since in a
    // drop-down cell the two can differ.
    static std::string Shown(CTessGridWnd& grid, ROWCOL row, ROWCOL col)
    {
        return testsupport::Str(grid.GetControlTextRowCol(row, col));
    }
    // Chooses entry index of the cell's drop-down list as a planner does.
    static void Choose(CTessGridWnd& grid, ROWCOL row, ROWCOL col, UINT window, int index)
    {
        // GetCurrentCellControl below answers for the current cell, so the cell has to be made
        // current first.
        grid.SetCurrentCell(row, col);
        grid.SetFocus();
        // F2 opens the cell's editor. The drop-down list can be used only once that editor exists,
        // which the two assertions below make sure of.
        grid.SendMessage(WM_KEYDOWN, VK_F2);
        auto* pCombo = dynamic_cast<CGXComboBoxWnd*>(grid.GetCurrentCellControl());
        ASSERT_NE(pCombo, nullptr);
        ASSERT_TRUE(pCombo->IsEditorShown()) << row << "," << col;
        testsupport::ChooseEntry(grid, static_cast<int>(window), index);
        // Moving to column 2 of the same row leaves the edited cell, which ends the edit and
        // stores the choice. Without this step a test would read the combination while the edit is
        // still pending.
        grid.SetCurrentCell(row, 2);
    }

    // Owns the combinations that the tests compare, both inside the action and, through captured
    // references, during later clicks.
    std::unique_ptr<CModelingWizardSheet> m_sheet;
    static inline HINSTANCE s_resources = nullptr;
};

}  // namespace

TEST_F(ModelingOptionsPageTest, EachRowProposesItsBptProfileAndKpiProfileByTypeAndMode)
{
    // bpt, profile and kpi are what the combination holds before the page opens. The shown texts
    // are what the grid displays then, and the stored ids are what the page has written back.
    struct Case {
        const char* name;
        int type;
        WizardSheet_Mode mode;
        long merch, bpt, profile, kpi;
        std::string shownBpt, shownProfile, shownKpi;
        long storedBpt, storedProfile, storedKpi;
    };
    // Store 4901 ranks 92002 best, so a specific row without a usable BPT gets 92002 and its
    // profile 4, even where 3 was stored. A new independent row ignores its stored 92003 and takes
    // 92001, the first as read. KPI profiles are searched for in new independent rows only: 501
    // finds 12, its own mapping, while 502 has none and finds 11 through its parent Cereal.
    const Case cases[] = {
        {"new specific keeps a stored candidate and profile", kLocationSpecific, WizardMode_New, 501, 92003, 4, 0,
         "BPT C", "Compact", "<No KPI Profile>", 92003, 4, -1},
        {"new specific without a stored choice: the best and its own profile", kLocationSpecific, WizardMode_New, 501, 0,
         0, 11, "BPT B", "Compact", "Store Cereal", 92002, 4, 11},
        {"edit keeps the stored candidate with the stored profile", kLocationSpecific, WizardMode_Edit, 501, 92001, 4,
         -1, "BPT A", "Compact", "<No KPI Profile>", 92001, 4, -1},
        {"edit of a BPT no longer a candidate: the best and its own profile", kLocationSpecific, WizardMode_Edit, 501,
         99999, 3, 0, "BPT B", "Compact", "<No KPI Profile>", 92002, 4, -1},
        {"new independent: the first candidate, its profile, the best mapped KPI profile", kLocationIndependent,
         WizardMode_New, 501, 92003, 4, 0, "BPT A", "Balanced", "Region Hot Cereal", 92001, 3, 12},
        {"edit independent keeps what it stored", kLocationIndependent, WizardMode_Edit, 501, 92003, 4, 11, "BPT C",
         "Compact", "Store Cereal", 92003, 4, 11},
        {"no candidate keeps the stored profile", kLocationSpecific, WizardMode_New, 502, 92010, 3, 0,
         "<No BPT available>", "Balanced", "<No KPI Profile>", 0, 3, -1},
        {"no candidate of a new independent instance asks for a profile", kLocationIndependent, WizardMode_New, 502, 0, 3,
         0, "<No BPT available>", "<Select a Profile>", "Store Cereal", 0, 3, 11},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as all cases share the same expectations below.
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<stSelMerchLoc>> combinations;
        // Both members, 501 and 502, are at level 5. 502 has just the inactive BPT 92010, which
        // makes it the member without a candidate.
        combinations.push_back(Combination(c.merch, 5, c.bpt, c.profile, c.kpi));
        RunPage(c.type, c.mode, std::move(combinations), [&](CPropertySheet&, CSelectBPTAutoKPIProfile& page) {
            ASSERT_NE(page.m_pGrid, nullptr);
            ASSERT_EQ(page.m_pGrid->GetRowCount(), 1u);
            // The column is hidden by a width of 0 rather than removed, so the numbers of the
            // columns after it are the same for both types.
            EXPECT_EQ(page.m_pGrid->GetColWidth(1) == 0, c.type == kLocationIndependent) << "the store column";
            EXPECT_EQ(Shown(*page.m_pGrid, 1, 4), c.shownBpt);
            EXPECT_EQ(Shown(*page.m_pGrid, 1, 5), c.shownProfile);
            EXPECT_EQ(Shown(*page.m_pGrid, 1, 6), c.shownKpi);
            // Columns 7 and 8 show the texts of boolean_lkup for the stored modes: fill mode 1
            // gives "Fill", and the gap mode, which Combination does not set, gives "No Gaps".
            EXPECT_EQ(Shown(*page.m_pGrid, 1, 7), "Fill");
            EXPECT_EQ(Shown(*page.m_pGrid, 1, 8), "No Gaps");
            // The proposals are in the combination as soon as the page is active, before anything
            // is clicked, so an untouched row is stored exactly as it is shown. "<No KPI Profile>"
            // is stored as -1, even where 0 came in.
            const stSelMerchLoc& stored = *m_sheet->m_lstSelMerchLoc.front();
            EXPECT_EQ(stored.lBptId, c.storedBpt);
            EXPECT_EQ(stored.lProfileId, c.storedProfile);
            EXPECT_EQ(stored.lKpiProfileId, c.storedKpi);
        });
    }
}

TEST_F(ModelingOptionsPageTest, CandidatesAreRankedByTheValidationHighestFirstEqualRanksByTheExchangeSort)
{
    std::vector<std::unique_ptr<stSelMerchLoc>> combinations;
    combinations.push_back(Combination(501, 5, 0, 0, 0));
    RunPage(kLocationSpecific, WizardMode_New, std::move(combinations), [&](CPropertySheet&, CSelectBPTAutoKPIProfile& page) {
        BptCandidates candidates;
        // The second number of each pair is the bpt_sequence of the row, not its rank. BPT A, read
        // first with rank 1, falls behind B and C, which share rank 3 and stay in the order in
        // which they were read.
        ASSERT_TRUE(page.GetSortedBPTIds(501, 3, m_sheet->m_lstSelMerchLoc.front().get(), candidates));
        // Ranks 1, 3, 3 as read: the second, the third, the first.
        EXPECT_EQ(candidates, (BptCandidates{{92002, 2}, {92003, 3}, {92001, 1}}));
        CGXStyle style;
        page.m_pGrid->ComposeStyleRowCol(1, 4, &style);
        // The drop-down list has the order of the candidates, so an index chosen in the cell is an
        // index into them. Each entry, the last one included, ends with a line break.
        EXPECT_EQ(testsupport::Str(style.GetChoiceList()), "BPT B\r\nBPT C\r\nBPT A\r\n");
    });
}

TEST_F(ModelingOptionsPageTest, TheValidationCallPassesEachOfItsEightParameters)
{
    // member, layer, store, merch and level are passed to the validation as they stand; rank is
    // the expected result, where -1 means that the BPT does not qualify.
    struct Case {
        const char* name;
        int type;
        long bpt, member, layer, store, merch, level;
        long rank;
    };
    // A plain match ranks 1. The matching layer 0 raises that to 2, while -5 matches no layer of
    // the data, and the matching store 4901 raises it to 3. The independent row has the same
    // arguments as the store row but ranks 1, as the store is left out. 777 and 778 are no
    // merchandise of the data, so they show which of the two ids made the match.
    const Case cases[] = {
        {"the combination's merchandise", kLocationSpecific, 92001, 0, -5, 1, 501, 5, 1},
        {"or the member", kLocationSpecific, 92001, 501, -5, 1, 777, 5, 1},
        {"neither", kLocationSpecific, 92001, 778, -5, 1, 777, 5, -1},
        {"on the layer", kLocationSpecific, 92001, 501, 0, 1, 501, 5, 2},
        {"at the store", kLocationSpecific, 92002, 501, -5, 4901, 501, 5, 3},
        {"a location-independent instance asks for no store", kLocationIndependent, 92002, 501, -5, 4901, 501, 5, 1},
        {"another level", kLocationSpecific, 92001, 501, -5, 1, 501, 4, -1},
        {"an inactive BPT", kLocationSpecific, 92010, 502, 0, 1, 502, 5, -1},
    };
    // No combinations are needed, because the action calls the validation directly; the page is
    // opened for its database connection and its settings.
    std::vector<std::unique_ptr<stSelMerchLoc>> combinations;
    RunPage(kLocationSpecific, WizardMode_New, std::move(combinations), [&](CPropertySheet&, CSelectBPTAutoKPIProfile& page) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The type is switched on the open page, so one run covers both types. It is set
            // before the call, which takes the type from the page and not from its arguments.
            page.m_nCurInstanceType = c.type;
            // -2 is not among the expected ranks, so a call that never writes its result cannot
            // pass by chance.
            long rank = -2;
            // The call itself succeeds even for a BPT that does not qualify; that outcome is told
            // by the rank alone.
            EXPECT_EQ(page.BPTValidateModeling(c.bpt, c.member, c.layer, c.store, c.merch, c.level, 10, rank), 0);
            EXPECT_EQ(rank, c.rank);
        }
    });
}

TEST_F(ModelingOptionsPageTest, OrderBptItemsPutsMembersWithoutABptFirstThenWithoutASequenceThenBySequence)
{
    stSelMerchLoc combination;
    // The items read BPT, sequence, member. 502 has neither BPT nor sequence and goes first. 503
    // and 506 have a BPT but sequence 0 and follow in their given order. The rest go by sequence:
    // 504 with 1, 505 with 2, 501 with 3. So 505, though without a BPT, is placed by its sequence.
    combination.vecBpts = {{92001, 3, 501}, {0, 0, 502}, {92002, 0, 503}, {92003, 1, 504}, {0, 2, 505}, {92004, 0, 506}};
    // Static and without a page or database: it reorders vecBpts in place and then numbers the
    // items from 1 without gaps.
    CSelectBPTAutoKPIProfile::OrderBPTItemsByBPTSequence(combination);
    std::vector<std::pair<long, long>> order;
    for (const stBptItem& item : combination.vecBpts)
        order.emplace_back(item.lBptMerchId, item.lBptSequence);
    EXPECT_EQ(order, (std::vector<std::pair<long, long>>{{502, 1}, {503, 2}, {506, 3}, {504, 4}, {505, 5}, {501, 6}}));
}

TEST_F(ModelingOptionsPageTest, AnAggregateRowWithAMemberWithoutACandidateIsIncompleteAndTold)
{
    auto aggregate = Combination(41, 4, 0, 3, 0);
    aggregate->mapAggrComponents = {{501, 10}, {502, 11}};
    // The stored items do not match the components on purpose: 999 is not a member of this
    // aggregate and has to be dropped, and 502 is a member without an item and has to be added.
    aggregate->vecBpts = {{92001, 4, 501}, {92010, 0, 999}};
    std::vector<std::unique_ptr<stSelMerchLoc>> combinations;
    combinations.push_back(std::move(aggregate));
    // Declared before RunPage because the message appears while the wizard is running, where an
    // unanswered box would hold up the test.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("The Aggregate BPT cannot be generated.\nUse the 'Select BPTs' button", IDOK);
    RunPage(kLocationSpecific, WizardMode_New, std::move(combinations), [&](CPropertySheet& sheet, CSelectBPTAutoKPIProfile& page) {
        const stSelMerchLoc& row = *m_sheet->m_lstSelMerchLoc.front();
        // -2 marks an aggregate that still lacks a BPT for some member; a complete aggregate has
        // -1, as the Select BPTs test shows.
        EXPECT_EQ(row.lBptId, -2);
        // Cold Cereal has no candidate: first, without a BPT; Hot Cereal keeps its valid BPT.
        ASSERT_EQ(row.vecBpts.size(), 2u);
        EXPECT_EQ(row.vecBpts[0].lBptMerchId, 502);
        EXPECT_EQ(row.vecBpts[0].lBptId, 0);
        EXPECT_EQ(row.vecBpts[1].lBptMerchId, 501);
        EXPECT_EQ(row.vecBpts[1].lBptId, 92001);
        // Stored as 4 and now 2: the items are numbered anew once the member without a BPT has
        // been put in front.
        EXPECT_EQ(row.vecBpts[1].lBptSequence, 2);
        EXPECT_EQ(Shown(*page.m_pGrid, 1, 4), "<Aggregate BPT>");
        EXPECT_EQ(Shown(*page.m_pGrid, 1, 5), "Balanced");
        // "Select BPTs..." is for a selected aggregate row only.
        EXPECT_FALSE(testsupport::IsEnabled(page, 824));
        // The page follows the grid's notification, so sending it is enough to select row 1. The
        // same row sent with 2 as the last argument does not count as a selected row, and the
        // button is disabled again.
        page.SendMessage(WM_DLGGRID_SELSTART, 1, 0);
        EXPECT_TRUE(testsupport::IsEnabled(page, 824));
        page.SendMessage(WM_DLGGRID_SELSTART, 1, 2);
        EXPECT_FALSE(testsupport::IsEnabled(page, 824));
        (void)sheet;
    });
}

TEST_F(ModelingOptionsPageTest, TheBestKpiProfileIsTheMappingClosestToTheMemberThenToTheStore)
{
    struct Case {
        const char* removed;  // mappings deleted before the search
        long expected;
    };
    // The deletions add up from case to case, so the order of the cases matters. First 12 wins,
    // because its member is closer although 11 names the store. Without 12, 11 and 10 both name
    // the parent, and the store beats the region. Without 11, the region's mapping 10 is left.
    const Case cases[] = {
        {"", 12},
        {"12", 11},
        {"12, 11", 10},
        {"12, 11, 10", 0},
    };
    std::vector<std::unique_ptr<stSelMerchLoc>> combinations;
    RunPage(kLocationIndependent, WizardMode_New, std::move(combinations), [&](CPropertySheet&, CSelectBPTAutoKPIProfile& page) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.removed);
            if (*c.removed)
                s_database->Execute(std::string("DELETE FROM tsydata.map_kpi_profile WHERE kpi_profile_id IN (") +
                                    c.removed + ")");
            // Reset for each case, so that the profile found in the round before cannot be taken
            // for the new result.
            long found = 0;
            // Finding no mapping is no failure: the last case returns TRUE as well and leaves the
            // id at 0.
            EXPECT_TRUE(page.GetBestKPIProfileId(4901, 501, 5, 4, found));
            EXPECT_EQ(found, c.expected);
        }
    });
}

TEST_F(ModelingOptionsPageTest, AChoiceGoesToTheCombinationOfItsOwnRowEvenWhenTwoRowsShowTheSameTexts)
{
    std::vector<std::unique_ptr<stSelMerchLoc>> combinations;
    // Two equal combinations make rows that no text can tell apart, so a choice can reach the
    // right one only through the row's position.
    combinations.push_back(Combination(501, 5, 92002, 4, 0));
    combinations.push_back(Combination(501, 5, 92002, 4, 0));
    RunPage(kLocationSpecific, WizardMode_New, std::move(combinations), [&](CPropertySheet&, CSelectBPTAutoKPIProfile& page) {
        CTessGridWnd& grid = *page.m_pGrid;
        ASSERT_EQ(grid.GetRowCount(), 2u);
        // KPI entries: the three profiles as read, then "<No KPI Profile>".
        Choose(grid, 2, 6, 51886, 1);
        // The candidates are listed as BPT B, BPT C, BPT A, so index 2 is 92001.
        Choose(grid, 2, 4, 12001, 2);
        // The entries of the gap column follow boolean_lkup, so index 1 is "Gaps" and is stored as
        // gap mode 1.
        Choose(grid, 2, 8, 51886, 1);
        const stSelMerchLoc& first = *m_sheet->m_lstSelMerchLoc.front();
        const stSelMerchLoc& second = *m_sheet->m_lstSelMerchLoc.back();
        // The first row must keep its own proposals: no KPI profile, the BPT it came with and the
        // untouched gap mode.
        EXPECT_EQ(first.lKpiProfileId, -1);
        EXPECT_EQ(first.lBptId, 92002);
        EXPECT_EQ(first.nGapMode, 0);
        EXPECT_EQ(second.lKpiProfileId, 11);
        EXPECT_EQ(second.lBptId, 92001) << "the third candidate";
        // Choosing a BPT also replaces the row's profile, here 4 by 3. A profile wanted together
        // with another BPT therefore has to be chosen after it.
        EXPECT_EQ(second.lProfileId, 3) << "the BPT's own profile";
        EXPECT_EQ(Shown(grid, 2, 5), "Balanced");
        EXPECT_EQ(second.nGapMode, 1);
        Choose(grid, 1, 6, 51886, 3);
        EXPECT_EQ(first.lKpiProfileId, -1) << "\"<No KPI Profile>\"";
        // The prompt is the first entry of the profile list, before the real profiles, and
        // choosing it clears the stored profile to 0.
        Choose(grid, 1, 5, 51886, 0);
        EXPECT_EQ(first.lProfileId, 0) << "\"<Select a Profile>\"";
        testsupport::SaveScreenshot(page, "modeling_options_page");
    });
}

TEST_F(ModelingOptionsPageTest, SelectBptsOrdersTheMembersByTheirRowsAndOkWithoutAChangeKeepsThem)
{
    auto aggregate = Combination(41, 4, -1, 3, 0);
    // One member and no stored item, so the page has to create the item itself and gives it the
    // best candidate. That completes the aggregate, and its id is -1.
    aggregate->mapAggrComponents = {{501, 10}};
    std::vector<std::unique_ptr<stSelMerchLoc>> combinations;
    combinations.push_back(std::move(aggregate));
    RunPage(kLocationSpecific, WizardMode_New, std::move(combinations), [&](CPropertySheet& sheet, CSelectBPTAutoKPIProfile& page) {
        // The reference stays good through the dialog, because the sheet's list holds the
        // combination by pointer and only its vecBpts is rewritten.
        stSelMerchLoc& row = *m_sheet->m_lstSelMerchLoc.front();
        ASSERT_EQ(row.vecBpts.size(), 1u);
        EXPECT_EQ(row.vecBpts[0].lBptId, 92002) << "the best candidate";
        EXPECT_EQ(row.lBptId, -1);
        // Three members, the third dragged to the top, its BPT changed to the second candidate.
        row.vecBpts = {{92001, 1, 501}, {92002, 2, 501}, {92003, 3, 501}};
        // Set up before the button is clicked: the dialog is modal, so the click does not return
        // until the script has closed it.
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CSelectBPTsDlg::IDD, [&](CDialog& dialog) {
            auto& bpts = dynamic_cast<CSelectBPTsDlg&>(dialog);
            ASSERT_NE(bpts.m_pGrid, nullptr);
            EXPECT_EQ(testsupport::Str(bpts.m_pGrid->GetValueRowCol(0, 1)), "Merch Name");
            EXPECT_EQ(testsupport::Str(bpts.m_pGrid->GetValueRowCol(0, 2)), "BPT Name");
            EXPECT_EQ(testsupport::Str(bpts.m_pGrid->GetValueRowCol(1, 1)), "Hot Cereal");
            EXPECT_EQ(testsupport::Str(bpts.m_pGrid->GetControlTextRowCol(3, 2)), "BPT C");
            // The user picks the third row by its header and drags it onto the first.
            const CPoint third = bpts.m_pGrid->CalcRectFromRowColEx(3, 0).CenterPoint();
            // Both points are taken before the drag, while the rows are still in their old places.
            // Column 0 is the row header, by which a whole row is picked and moved.
            const CPoint first = bpts.m_pGrid->CalcRectFromRowColEx(1, 0).CenterPoint();
            testsupport::ClickAt(*bpts.m_pGrid, third.x, third.y);
            EXPECT_TRUE(bpts.m_bModified) << "the selection's start marks the dialog";
            // The click above has selected the row; a press on the selected row starts the drag
            // and the release over the first row drops it there.
            testsupport::MouseButtonAt(*bpts.m_pGrid, third.x, third.y, true);
            testsupport::MouseButtonAt(*bpts.m_pGrid, first.x, first.y, false);
            EXPECT_EQ(testsupport::Str(bpts.m_pGrid->GetControlTextRowCol(1, 2)), "BPT C");
            testsupport::ClickButton(dialog, IDOK);
        });
        page.SendMessage(WM_DLGGRID_SELSTART, 1, 0);
        testsupport::ClickButton(page, 824);
        ASSERT_EQ(row.vecBpts.size(), 3u);
        // The moved row comes first and the other two keep their order: 92003, 92001, 92002. The
        // sequences follow the new places, 1 to 3, and not the numbers the items had before.
        EXPECT_EQ(row.vecBpts[0].lBptId, 92003);
        EXPECT_EQ(row.vecBpts[0].lBptSequence, 1);
        EXPECT_EQ(row.vecBpts[1].lBptId, 92001);
        EXPECT_EQ(row.vecBpts[2].lBptSequence, 3);

        // A copy, not a reference, since OK may write row.vecBpts again.
        const std::vector<stBptItem> before = row.vecBpts;
        testsupport::DialogScript untouched;
        untouched.OnDialog(CSelectBPTsDlg::IDD, [](CDialog& dialog) { testsupport::ClickButton(dialog, IDOK); });
        // The row is still selected from the message sent earlier, so the button can be clicked
        // again without sending another.
        testsupport::ClickButton(page, 824);
        ASSERT_EQ(row.vecBpts.size(), before.size());
        // Compares place by place, so a changed order would fail as well as a changed BPT.
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(row.vecBpts[i].lBptId, before[i].lBptId);
        (void)sheet;
    });
}
