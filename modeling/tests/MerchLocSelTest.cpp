// The merchandise and location page in a real wizard on a real database: the level rules of
// a click in a level range and with a single level, the collected nodes, the tabs, and Next
// building the combinations in the user's order or refusing those without automation data.
#include "MerchLocSel.h"

#include "MDataExtractor.h"
#include "ModelingWizardSheet.h"

#include "AppOptions.h"
#include "Preference.h"

#include "afxres.h"
#include "resources/Resource.h"
#include "win32/Module.h"

#include "DialogHooks.h"
#include "ModelingTestHierarchy.h"
#include "QtApp.h"
#include "SchemaFixture.h"
#include "TreeClicks.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kPageBehind = 489;  // a stand-in for the page behind

// Automation results (plan type 0) with their store assortments for Hot Cereal (31) and Cold
// Cereal (32) at level 3 in both stores; Cold Cereal in S101 lacks its store assortment unless
// a test adds it.
const char kResults[] =
    "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, plan_type_id,"
    " curr_assortment_id, bpt_id, profile_id, auto_gap_mode) VALUES"
    " (1, 100, 31, 3, 0, 7, 501, 1, 1), (2, 101, 31, 3, 0, 7, 502, 1, 1), (3, 100, 32, 3, 0, 8, 503, 1, NULL),"
    " (4, 101, 32, 3, 0, 8, 504, 1, 1);"
    "INSERT INTO tsydata.lv10spx_store (lv10spx_store_id, spx_mast_id, lv4loc_id, assortment_id) VALUES"
    " (1, 70, 100, 7), (2, 71, 101, 7), (3, 80, 100, 8);";

// Hierarchy and results are loaded once for the suite. Tests may add preferences and store
// assortments with an id above 3; SetUp removes both, and other changes to the database would stay
// for the tests that follow.
class MerchLocSelTest : public SchemaFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        s_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(s_resources, s_resources);
        OpenDatabase(std::string(kModelingHierarchy) + kResults);
    }
    static void TearDownTestSuite()
    {
        CloseDatabase();
        AfxRemoveResourceModule(s_resources, s_resources);
    }
    void SetUp() override
    {
        // The rows 1 to 3 of kResults stay and row 4, which the test of the order adds, goes. If
        // it stayed, Cold Cereal in S101 would be complete and the test that expects a refusal
        // would fail.
        Execute("DELETE FROM tsyapp.userpref; DELETE FROM tsydata.lv10spx_store WHERE lv10spx_store_id > 3");
        CAppOptions::SetUser(2);
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
    }
    // Takes one or more bracketed rows, separated by commas, and puts them into the statement as
    // they are. It only adds rows, so a caller that sets the same preference twice in one test
    // must delete the earlier rows first.
    static void Settings(const std::string& values)
    {
        Execute("INSERT INTO tsyapp.userpref VALUES " + values);
        // The preferences were loaded in SetUp, so they are loaded again to take in the new rows.
        // This must be done before RunPage creates the page.
        CPreference::Cleanup();
        ASSERT_TRUE(CPreference::Initialize());
    }

    // Runs a wizard of the page and a stand-in page of the type; the action runs on the page.
    void RunPage(int type, const std::function<void(CPropertySheet&, CMerchLocSel&)>& action,
                 const std::function<void(CPropertySheet&)>& onNext = {})
    {
        // Replaces the sheet of an earlier run, so after a second call just the latest results can
        // be read.
        m_sheet = std::make_unique<CModelingWizardSheet>(s_db.get(), "Modeling");
        m_sheet->m_pInstanceHeader->nType = type;
        *m_sheet->m_pnNavigateForward = 1;  // entered with Next from the mode page
        // The pages end with this function while the sheet stays, so a test reads node lists and
        // tree states inside the action and the sheet's combinations afterwards.
        CMerchLocSel page(s_db.get());
        CPropertyPage next(kPageBehind);
        m_sheet->AddPage(&page);
        m_sheet->AddPage(&next);
        testsupport::SheetScript script;
        script.OnPage(CMerchLocSel::IDD, [&](CPropertySheet& sheet, CPropertyPage& shown) {
            action(sheet, dynamic_cast<CMerchLocSel&>(shown));
            // When Next was accepted the page behind is active and its own script closes the
            // sheet. When Next was refused, or not pressed, page 0 is still active and the sheet
            // is closed here.
            if (sheet.GetActiveIndex() == 0 && AfxIsModalPropertySheet(&sheet))
                sheet.EndDialog(IDCANCEL);
        });
        // An empty onNext means the test does not expect to leave the first page. A test that does
        // leave it must pass one, because nothing else here closes the sheet from the page behind.
        if (onNext)
            script.OnPage(kPageBehind, [&](CPropertySheet& sheet, CPropertyPage&) {
                onNext(sheet);
                sheet.EndDialog(IDCANCEL);
            });
        m_sheet->DoModal();
    }

    std::unique_ptr<CModelingWizardSheet> m_sheet;
    static inline HINSTANCE s_resources = nullptr;
};

// Shows the tab (0 merchandise, 1 location) as a click on it does.
void ChooseTab(CMerchLocSel& page, int index)
{
    // A click on the tab that is already shown changes nothing, so no notification is sent for it.
    if (page.m_tabMerchLoc.GetCurSel() == index)
        return;
    // SetCurSel sends no notification of its own, so the page would not hear of the change.
    // TCN_SELCHANGING goes first because it announces a change while the old tab is still the
    // current one.
    NMHDR header{page.m_tabMerchLoc.m_hWnd, 590, static_cast<UINT>(TCN_SELCHANGING)};
    page.SendMessage(WM_NOTIFY, 590, reinterpret_cast<LPARAM>(&header));
    page.m_tabMerchLoc.SetCurSel(index);
}

// A click on the box (or the label) of the item, with the click notification that follows.
void Click(CMerchLocSel& page, int tab, const std::string& label, bool onBox = true)
{
    // The tree of the item must be the shown one before it is clicked.
    ChooseTab(page, tab);
    CMTreeCtrl& tree = tab == 0 ? page.m_treeMerch : page.m_treeLoc;
    testsupport::ClickTreeItem(tree, label, onBox);
    // The header names the tree as the sender, with its window and control id, so that the page
    // can tell which of its two trees was clicked.
    NMHDR header{tree.m_hWnd, static_cast<UINT_PTR>(tree.GetDlgCtrlID()), static_cast<UINT>(NM_CLICK)};
    page.SendMessage(WM_NOTIFY, tree.GetDlgCtrlID(), reinterpret_cast<LPARAM>(&header));
}

// 0 is unchecked, 1 checked and 2 partly checked; -1 means that the tree has no such item, so a
// misspelt label cannot pass for an unchecked one.
int State(CMerchLocSel& page, int tab, const std::string& label)
{
    CMTreeCtrl& tree = tab == 0 ? page.m_treeMerch : page.m_treeLoc;
    HTREEITEM hItem = testsupport::FindTreeItem(tree, label);
    return hItem ? tree.GetCheckState(hItem) : -1;
}

// Copies the texts in the order in which the nodes were collected. The nodes are reached through
// bare pointers, so this has to run while the page is open.
std::vector<std::string> Texts(const std::vector<CMTreeNode*>& nodes)
{
    std::vector<std::string> texts;
    for (const CMTreeNode* node : nodes)
        texts.push_back(static_cast<LPCTSTR>(node->m_strText));
    return texts;
}

// Reads the button from the sheet, not from the page, since the wizard buttons are the sheet's
// children.
bool NextEnabled(CPropertySheet& sheet) { return ::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, ID_WIZNEXT)) != FALSE; }

}  // namespace

TEST_F(MerchLocSelTest, InALevelRangeOneStoreAndMembersWithinTheRangeAreChecked)
{
    // Hot Cereal is at level 3, so its parent Cereal is at level 2 and just inside the range of 2
    // to 3, while Grocery above it is outside.
    Settings("(-1, 'AUTO_MERCH_LEVEL_HIGH', '2'), (-1, 'AUTO_MERCH_LEVEL_LOW', '3')");
    // The boxes are expected in the order of the refused clicks: D1, which is no single store,
    // then Total Merchandise and Grocery, which lie outside the range. The script must exist
    // before RunPage, as the boxes open during it.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Please select a single store", IDOK)
        .Expect("within the range of levels", IDOK)
        .Expect("within the range of levels", IDOK);
    RunPage(kLocationSpecific, [&](CPropertySheet& sheet, CMerchLocSel& page) {
        EXPECT_FALSE(NextEnabled(sheet));
        Click(page, 1, "S100");
        Click(page, 1, "S101");
        EXPECT_EQ(State(page, 1, "S100"), 0) << "a store's click clears the tree first";
        EXPECT_EQ(State(page, 1, "S101"), 1);
        // One of the stores below D1 is checked and another is not, which makes the parent partly
        // checked.
        EXPECT_EQ(State(page, 1, "D1"), 2) << "location parents keep the plain rule";
        Click(page, 1, "S101");
        EXPECT_EQ(State(page, 1, "S101"), 1) << "the checked store stays checked";
        // The refused click leaves both the parent and the earlier choice of S101 as they were.
        Click(page, 1, "D1");
        EXPECT_EQ(State(page, 1, "D1"), 2) << "refused";
        EXPECT_EQ(State(page, 1, "S100"), 0);
        Click(page, 0, "Total Merchandise");
        Click(page, 0, "Grocery");
        EXPECT_EQ(State(page, 0, "Grocery"), 0);
        Click(page, 0, "Cereal", false);  // the label only selects
        EXPECT_EQ(State(page, 0, "Cereal"), 0);
        EXPECT_FALSE(NextEnabled(sheet));
        Click(page, 0, "Cereal");
        EXPECT_EQ(State(page, 0, "Cereal"), 1);
        EXPECT_EQ(State(page, 0, "Hot Cereal"), 0) << "a member is checked alone";
        EXPECT_EQ(State(page, 0, "Grocery"), 2);
        EXPECT_EQ(State(page, 0, "Total Merchandise"), 2);
        // A store alone did not enable Next above; with a member checked as well it does.
        EXPECT_TRUE(NextEnabled(sheet));
        EXPECT_EQ(m_sheet->GetTreeNodeChecked(), 1);
        EXPECT_EQ(Texts(page.m_pCheckedMerchNodes), std::vector<std::string>{"Cereal"});
        EXPECT_EQ(Texts(page.m_pCheckedLocNodes), std::vector<std::string>{"S101"});
        ChooseTab(page, 0);
        EXPECT_EQ(State(page, 1, "S101"), 1) << "tabs keep their checks";
        EXPECT_TRUE(page.m_treeMerch.IsWindowVisible());
        EXPECT_FALSE(page.m_treeLoc.IsWindowVisible());
        testsupport::SaveScreenshot(page, "merch_loc_page");
    });
}

TEST_F(MerchLocSelTest, WithASingleLevelAParentChecksItsMembersAtTheModeledLevel)
{
    // High and low are equal, so this is the single-level case, with Hot and Cold Cereal at the
    // modeled level.
    Settings("(-1, 'AUTO_MERCH_LEVEL_HIGH', '3'), (-1, 'AUTO_MERCH_LEVEL_LOW', '3')");
    RunPage(kLocationSpecific, [&](CPropertySheet&, CMerchLocSel& page) {
        Click(page, 0, "Cereal");
        EXPECT_EQ(State(page, 0, "Hot Cereal"), 1);
        EXPECT_EQ(State(page, 0, "Cold Cereal"), 1);
        // Here the check also rises to the ancestor as a full check, where the level range left
        // Grocery partly checked.
        EXPECT_EQ(State(page, 0, "Grocery"), 1);
        EXPECT_EQ(Texts(page.m_pCheckedMerchNodes), (std::vector<std::string>{"Cold Cereal", "Hot Cereal"}))
            << "the members at the modeled level, not the parent";
        // This second click takes the check off Hot Cereal, so Cereal has one checked member of
        // two.
        Click(page, 0, "Hot Cereal");
        EXPECT_EQ(State(page, 0, "Cereal"), 2);
        Click(page, 0, "Cereal");
        EXPECT_EQ(State(page, 0, "Cereal"), 1) << "partly checked becomes checked";
        EXPECT_EQ(State(page, 0, "Hot Cereal"), 1);
    });
}

TEST_F(MerchLocSelTest, NextBuildsTheCombinationsInTheUsersOrder)
{
    // With this row all four pairs of two members and two stores have a store assortment; without
    // it 32@101 would make Next refuse.
    Execute("INSERT INTO tsydata.lv10spx_store (lv10spx_store_id, spx_mast_id, lv4loc_id, assortment_id) VALUES"
            " (4, 81, 101, 8)");
    struct Case {
        const char* primarySort;
        std::vector<std::string> order;
    };
    // The pairs read merchandise@store. With primary sort 1 the merchandise is the outer order, 32
    // in both stores and then 31; with 0 the store is, 100 with both members and then 101.
    for (const Case& c : std::vector<Case>{{"1", {"32@100", "32@101", "31@100", "31@101"}},
                                           {"0", {"32@100", "31@100", "32@101", "31@101"}}}) {
        // Settings only inserts, so the rows of the first round have to go before the second round
        // sets its own sort.
        Execute("DELETE FROM tsyapp.userpref");
        Settings(std::string("(-1, 'AUTO_MERCH_LEVEL_HIGH', '3'), (-1, 'AUTO_MERCH_LEVEL_LOW', '3'),"
                             " (-1, 'AUTO_JOB_PRIMARY_SORT', '") + c.primarySort + "')");
        std::vector<std::string> order;
        RunPage(
            kLocationSpecific,
            [&](CPropertySheet& sheet, CMerchLocSel& page) {
                // At a single level one click on a parent checks its members, and D1 likewise
                // brings in both stores, so two clicks give four combinations.
                Click(page, 0, "Cereal");
                Click(page, 1, "D1");
                testsupport::ClickButton(sheet, ID_WIZNEXT);
            },
            [&](CPropertySheet&) {
                // Runs on the page behind, when Next has already built the list.
                for (const auto& combination : m_sheet->m_lstSelMerchLoc)
                    order.push_back(std::to_string(combination->lMerchId) + "@" + std::to_string(combination->lLv4LocId));
            });
        EXPECT_EQ(order, c.order) << "primary sort " << c.primarySort;
        ASSERT_EQ(m_sheet->m_lstSelMerchLoc.size(), 4u);
        const stSelMerchLoc& first = *m_sheet->m_lstSelMerchLoc.front();
        // The first pair is 32@100. Row 3 of auto_results gives it assortment 8, BPT 503 and the
        // null gap mode, and row 3 of lv10spx_store gives it the mast id 80.
        EXPECT_EQ(first.lAssortmentId, 8) << "Cold Cereal first: the tree lists by name";
        EXPECT_EQ(first.lSpxMastId, 80);
        EXPECT_EQ(first.lBptId, 503);
        EXPECT_EQ(first.lMerchLevel, 3);
        EXPECT_EQ(first.nGapMode, -1) << "a null mode reads as -1";
        EXPECT_EQ(*m_sheet->m_pnNavigateForward, 1);
    }
}

TEST_F(MerchLocSelTest, ACombinationWithoutItsStoreAssortmentFailsTheWholeNext)
{
    // Row 4 of lv10spx_store is not added here, so three of the four combinations are complete and
    // 32@101 is not.
    Settings("(-1, 'AUTO_MERCH_LEVEL_HIGH', '3'), (-1, 'AUTO_MERCH_LEVEL_LOW', '3')");
    testsupport::MessageBoxScript boxes;
    boxes.Expect("does not have sufficient data for generating planograms", IDOK);
    RunPage(kLocationSpecific, [&](CPropertySheet& sheet, CMerchLocSel& page) {
        Click(page, 0, "Cereal");
        Click(page, 1, "D1");
        testsupport::ClickButton(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << "the page stays";
        EXPECT_FALSE(NextEnabled(sheet));
    });
    // The three complete combinations are not kept either: Next fills the list with all of them or
    // with none.
    EXPECT_TRUE(m_sheet->m_lstSelMerchLoc.empty());
}
