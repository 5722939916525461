// The automation job manager on a real database and real dialog windows: jobs defined in the
// selection trees and saved as one item per merchandise x location pair in the user's order,
// reloaded with their members checked, switched, renamed and deleted, locked while in
// progress, submitted to the server's parser, and watched in the job monitor.
#include "jobs/JobDialogs.h"
#include "jobs/JobManager.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "SchemaMapping.h"

#include "GXGridWnd.h"
#include "GXInit.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "TreeClicks.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The user the tests run as. SetUp sets it and TearDown puts back 0. The settings rows are stored
// under -1 instead, and the tests rely on them taking effect for this user all the same.
const int kUser = 5;

// The hierarchy of the tests. Locations: chain CH > regions R1, R2 > districts D1 (in R1), D2
// (in R2) > stores S100, S101, S103 (in D1) and S102 (in D2). Merchandise: Grocery > Cereal
// (Hot Cereal, Cold Cereal) and Snacks.
const char kHierarchy[] =
    "INSERT INTO tsydata.lv1mast (lv1mast_id, name) VALUES (1, 'Chain');"
    "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid, lv1mast_id) VALUES (1, 'CH', 1), (-1, 'NONE', 1);"
    "INSERT INTO tsydata.lv2mast (lv2mast_id, name) VALUES (1, 'North'), (2, 'South');"
    "INSERT INTO tsydata.lv2loc (lv2loc_id, lv2loc_userid, lv2mast_id, lv1loc_id) VALUES (10, 'R1', 1, 1), (11, 'R2', 2, 1);"
    "INSERT INTO tsydata.lv3mast (lv3mast_id, name) VALUES (1, 'Downtown'), (2, 'Harbour');"
    "INSERT INTO tsydata.lv3loc (lv3loc_id, lv3loc_userid, lv3mast_id, lv2loc_id, lv1loc_id) VALUES"
    " (20, 'D1', 1, 10, 1), (21, 'D2', 2, 11, 1);"
    "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (1, 'Alpha'), (2, 'Beta'), (3, 'Gamma'), (4, 'Delta');"
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, lv3loc_id, lv2loc_id, lv1loc_id) VALUES"
    " (100, 'S100', 1, 20, 10, 1), (101, 'S101', 2, 20, 10, 1), (103, 'S103', 4, 20, 10, 1),"
    " (102, 'S102', 3, 21, 11, 1);"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (1, 'Grocery');"
    "INSERT INTO tsydata.lv2cmast (lv2cmast_id, name) VALUES (201, 'Cereal'), (202, 'Snacks');"
    "INSERT INTO tsydata.lv2ctree (lv2ctree_id, lv2cmast_id, lv1cmast_id) VALUES (21, 201, 1), (22, 202, 1);"
    "INSERT INTO tsydata.lv3cmast (lv3cmast_id, name) VALUES (301, 'Hot Cereal'), (302, 'Cold Cereal');"
    "INSERT INTO tsydata.lv3ctree (lv3ctree_id, lv3cmast_id, lv1cmast_id, lv2ctree_id, lv2cmast_id) VALUES"
    " (31, 301, 1, 21, 201), (32, 302, 1, 21, 201);"
    "INSERT INTO tsyapp.userpref VALUES (-1, 'AUTO_MERCH_LEVEL_LOW', '3');"
    "INSERT INTO tsyapp.tess_config (config_id, ga_halted, auto_cycle_init) VALUES (1, 0, 0);"
    "INSERT INTO tsydata.auto_status_lkup VALUES (1, 'Queued'), (2, 'Running'), (3, 'Paused'), (6, 'Cancelled');";

class JobManagerTest : public ::testing::Test {
protected:
    // Builds once what the tests share: the toolkits, the resource module, one database filled
    // with kHierarchy and one ODBC connection to it. The tests only read the hierarchy; what they
    // change is cleared in SetUp.
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        GXInit();
        // GetModuleHandle finds a module already in the process and takes no reference, so the
        // teardown has nothing to free, only the resource registration to undo.
        s_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(s_resources, s_resources);
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(kHierarchy);
        s_db = std::make_unique<CLorvantiDb>();
        s_db->OpenEx(s_database->ConnectString().c_str(), CDatabase::noOdbcDialog);
        // The mapping is read over the open connection and then handed to it as a plain pointer.
        // The fixture keeps ownership, and the connection must have its map before a manager is
        // built on it.
        s_map = std::make_unique<CSchemaMapping>();
        s_map->Load(s_db.get());
        s_db->SetMap(s_map.get());
    }
    // The connection goes before the database, so that none of the fixture's own sessions is still
    // open on it when it is destroyed.
    static void TearDownTestSuite()
    {
        s_map.reset();
        s_db.reset();
        s_database.reset();
        AfxRemoveResourceModule(s_resources, s_resources);
    }
    void SetUp() override
    {
        // One row of userpref is spared because kHierarchy inserts it once for the whole suite.
        // The halted and set-up flags go back to 0 here, so a test that raises one need not lower
        // it again.
        Execute("DELETE FROM tsydata.auto_job_defn_item; DELETE FROM tsydata.auto_job_defn;"
                "DELETE FROM tsydata.auto_job; DELETE FROM tsydata.auto_job_item; DELETE FROM tsydata.auto_results;"
                "DELETE FROM tsyapp.userpref WHERE key_1 <> 'AUTO_MERCH_LEVEL_LOW';"
                "UPDATE tsyapp.tess_config SET ga_halted = 0, auto_cycle_init = 0");
        CAppOptions::SetUser(kUser);
        // The preferences are loaded after the delete, so no setting of an earlier test is still
        // in them. A failed ASSERT in SetUp skips the test body.
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
    }

    static void Execute(const std::string& sql) { s_database->Execute(sql); }
    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }
    // Writes one setting and reloads the preferences, which SetUp has already read. Call it before
    // RunManager, so that the dialog is built with the value in force. It is a plain insert, meant
    // for one call per key in a test. A failed ASSERT here returns from this function only; the
    // test itself goes on.
    static void Setting(const char* key, const char* value)
    {
        Execute(std::string("INSERT INTO tsyapp.userpref VALUES (-1, '") + key + "', '" + value + "')");
        CPreference::Cleanup();
        ASSERT_TRUE(CPreference::Initialize());
    }
    // A saved job of plan type 0 with its items (loc, level, merch, level).
    static void SavedJob(int id, const std::string& name, const std::string& items, int planType = 0)
    {
        Execute("INSERT INTO tsydata.auto_job_defn VALUES (" + std::to_string(id) + ", '" + name + "', " +
                std::to_string(planType) + ")");
        if (!items.empty())
            Execute("INSERT INTO tsydata.auto_job_defn_item (job_item_id, job_id, loc_id, loc_level, merch_id, merch_level,"
                    " primary_sort_seq, secondary_sort_seq) VALUES " + items);
    }
    // "loc/level merch/level primary.secondary" of each item of the job, in id order.
    static std::string Items(long jobId)
    {
        return Query("SELECT coalesce(string_agg(loc_id || '/' || loc_level || ' ' || merch_id || '/' || merch_level || ' '"
                     " || primary_sort_seq || '.' || secondary_sort_seq, ', ' ORDER BY job_item_id), '')"
                     " FROM tsydata.auto_job_defn_item WHERE job_id = " + std::to_string(jobId));
    }

    // Runs the job manager of the mode with the action inside its modal loop.
    int RunManager(int mode, testsupport::DialogScript& dialogs, std::function<void(CJobManager&)> action)
    {
        CJobManager dlg(s_db.get(), mode, nullptr);
        dialogs.OnDialog(CJobManager::IDD, [&](CDialog& shown) {
            // A dialog of another class under this id makes the cast throw. A failed ASSERT inside
            // the action leaves only the action, so the dialog is still closed below.
            action(dynamic_cast<CJobManager&>(shown));
            // Some actions close the manager themselves with OK; the others leave it open.
            // EndDialog does not pass through the Cancel handler, so unsaved changes raise no
            // question here.
            if (shown.ContinueModal())
                shown.EndDialog(IDCANCEL);
        });
        return static_cast<int>(dlg.DoModal());
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    static inline std::unique_ptr<CLorvantiDb> s_db;
    static inline std::unique_ptr<CSchemaMapping> s_map;
    static inline HINSTANCE s_resources = nullptr;
};

// IsWindowEnabled gives FALSE for a null window, so a control that does not exist reads as
// disabled. An EXPECT_FALSE on this therefore does not show that the control is there.
bool Enabled(CDialog& dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, id)) != FALSE; }

std::string Text(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return static_cast<LPCTSTR>(text);
}

// The item of the tree whose label is the text, searched depth first.
// Shows the tree of the tab (0 merchandise, 1 location) as a click on the tab does.
void ChooseTab(CJobManager& dlg, int index)
{
    // The notification below swaps the shown tree, so it is sent only when the tab really changes.
    if (dlg.m_ctlTab.GetCurSel() == index)
        return;
    // SetCurSel sends no notification of its own, so the one a click would cause is sent by hand.
    // It goes out first, while the old tab is still the current one, as it does with a real click.
    NMHDR header{dlg.m_ctlTab.m_hWnd, 2016, static_cast<UINT>(TCN_SELCHANGING)};
    dlg.SendMessage(WM_NOTIFY, 2016, reinterpret_cast<LPARAM>(&header));
    dlg.m_ctlTab.SetCurSel(index);
}

// A click in the check box of the item with the label, on the tab's tree.
void ClickBox(CJobManager& dlg, int tab, const std::string& label)
{
    // The tree has to be the shown one before it is clicked. The click toggles: a second ClickBox
    // on the same label takes the check away again.
    ChooseTab(dlg, tab);
    testsupport::ClickTreeItem(tab == 0 ? dlg.m_ctlMerchTree : dlg.m_ctlLocTree, label);
}

// Gives 0 for unchecked, 1 for checked and 2 for partly checked, and -1 when no item has the
// label, so a misspelt label cannot pass as unchecked. It reads either tree without changing the
// tab.
int State(CJobManager& dlg, int tab, const std::string& label)
{
    CJobMgrTreeCtrl& tree = tab == 0 ? dlg.m_ctlMerchTree : dlg.m_ctlLocTree;
    HTREEITEM hItem = testsupport::FindTreeItem(tree, label);
    return hItem ? tree.GetCheckState(hItem) : -1;
}

// Adds a job of the name through Add and the job name dialog.
void AddJob(CJobManager& dlg, testsupport::DialogScript& dialogs, const std::string& name)
{
    // The name dialog is modal, so its script must be in place before the click that opens it; the
    // click returns only once the dialog has closed. The name is captured by value, so the stored
    // script does not depend on the caller's string.
    dialogs.OnDialog(CJobNameDlg::IDD, [name](CDialog& names) {
        testsupport::TypeText(names, 2033, name);
        testsupport::ClickButton(names, IDOK);
    });
    testsupport::ClickButton(dlg, 2014);
}

// Chooses the job of the list, as the drop-down closing on it does.
void SwitchTo(CJobManager& dlg, const std::string& name)
{
    // Choosing an entry from code sends no message, hence the explicit CBN_CLOSEUP. The drop-down
    // can also close on the job already shown, and one test uses that. A name not in the list
    // would give -1, which clears the selection.
    dlg.m_ctlNames.SetCurSel(dlg.m_ctlNames.FindStringExact(-1, name.c_str()));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(2008, CBN_CLOSEUP), reinterpret_cast<LPARAM>(dlg.m_ctlNames.m_hWnd));
}

}  // namespace

// Two merchandise members, Hot Cereal and Snacks, meet three location members, S100, S101 and R2,
// which makes six items. The primary number counts the merchandise and the secondary the locations
// within it.
TEST_F(JobManagerTest, ANewJobIsSavedAsOneItemPerPairOfTheHighestCheckedMembers)
{
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        EXPECT_EQ(Text(dlg), "Planogram Job Manager");
        EXPECT_EQ(dlg.m_ctlNames.GetCount(), 0);
        // The apostrophe must reach the database intact, which the query after the run checks.
        AddJob(dlg, dialogs, "Mom's Weekly");
        EXPECT_TRUE(dlg.m_bNew);
        EXPECT_FALSE(Enabled(dlg, 2014)) << "one unsaved job at a time";
        EXPECT_FALSE(Enabled(dlg, 2010));
        ClickBox(dlg, 0, "Cereal");
        EXPECT_EQ(State(dlg, 0, "Hot Cereal"), 1) << "a check spreads down";
        EXPECT_EQ(State(dlg, 0, "Grocery"), 2) << "some children checked";
        ClickBox(dlg, 0, "Snacks");
        EXPECT_EQ(State(dlg, 0, "Grocery"), 1) << "all children checked";
        // This takes away the check that the click on Cereal had spread to Cold Cereal. Cereal is
        // now only partly checked, so the save must go down to Hot Cereal (31/3) instead of
        // writing 21/2.
        ClickBox(dlg, 0, "Cold Cereal");
        EXPECT_EQ(State(dlg, 0, "Cereal"), 2);
        EXPECT_FALSE(Enabled(dlg, 2010)) << "no location yet";
        ClickBox(dlg, 1, "S100");
        ClickBox(dlg, 1, "S101");
        ClickBox(dlg, 1, "D2");
        EXPECT_EQ(State(dlg, 1, "D1"), 2);
        EXPECT_EQ(State(dlg, 1, "R2"), 1) << "its only district checked";
        EXPECT_EQ(State(dlg, 1, "CH"), 2);
        // Save opens only when the job has a name, merchandise and at least one location.
        EXPECT_TRUE(Enabled(dlg, 2010));
        testsupport::SaveScreenshot(dlg, "job-manager");
        testsupport::ClickButton(dlg, 2010);
        EXPECT_FALSE(dlg.m_bNew);
        EXPECT_FALSE(dlg.m_bDirty);
        EXPECT_FALSE(Enabled(dlg, 2010));
        EXPECT_TRUE(Enabled(dlg, 2014));
        EXPECT_TRUE(Enabled(dlg, 2026)) << "a saved job can run";
    });
    EXPECT_EQ(Query("SELECT job_name || '|' || plan_type_id FROM tsydata.auto_job_defn"), "Mom's Weekly|0");
    // The dialog chose the id, so it is read back. SetUp emptied the table, which leaves this job
    // as its only row.
    const long id = std::stol(Query("SELECT job_id FROM tsydata.auto_job_defn"));
    // Merchandise first: merchandise varies slowest; a partly checked district gives its checked
    // stores, a fully checked region only itself.
    EXPECT_EQ(Items(id), "100/4 31/3 1.1, 101/4 31/3 1.2, 11/2 31/3 1.3, 100/4 22/2 2.1, 101/4 22/2 2.2, 11/2 22/2 2.3");
}

// With the setting at 0 the primary number counts locations: S103 is 1 and R2 is 2, each with Hot
// Cereal and then Snacks. S102 was clicked first but comes second, since a new job takes the order
// of the tree and not of the clicks. S102 is the only store under R2, so it is saved as 11/2.
TEST_F(JobManagerTest, WithLocationFirstTheLocationsVarySlowest)
{
    Setting("AUTO_JOB_PRIMARY_SORT", "0");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        AddJob(dlg, dialogs, "By Store");
        ClickBox(dlg, 0, "Hot Cereal");
        ClickBox(dlg, 0, "Snacks");
        ClickBox(dlg, 1, "S102");
        ClickBox(dlg, 1, "S103");
        testsupport::ClickButton(dlg, 2029);
        EXPECT_FALSE(dlg.ContinueModal()) << "OK saves and closes";
    });
    const long id = std::stol(Query("SELECT job_id FROM tsydata.auto_job_defn"));
    EXPECT_EQ(Items(id), "103/4 31/3 1.1, 103/4 22/2 1.2, 11/2 31/3 2.1, 11/2 22/2 2.2");
}

TEST_F(JobManagerTest, AShownJobHasItsMembersCheckedAndItsSavedOrder)
{
    // Merchandise is ordered by its level-2 members, so an item of a lower level counts under its
    // level-2 parent: Hot Cereal (31) under Cereal (21).
    Setting("AUTO_JOB_MERCH_SORT_LEVEL", "2");
    // Snacks is saved before Hot Cereal, the reverse of the tree, so the order checked below can
    // only have come from the saved sequence numbers.
    SavedJob(7, "Districts", "(1, 7, 20, 3, 22, 2, 1, 1), (2, 7, 20, 3, 31, 3, 2, 1)");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        // Nothing has been chosen in the list yet: the manager shows the saved job as soon as it
        // opens.
        EXPECT_EQ(dlg.m_lCurrentJobId, 7);
        EXPECT_EQ(State(dlg, 1, "D1"), 1);
        EXPECT_EQ(State(dlg, 1, "S103"), 1) << "every store of a saved district";
        EXPECT_EQ(State(dlg, 1, "R1"), 1) << "its only district";
        EXPECT_EQ(State(dlg, 1, "CH"), 2);
        EXPECT_EQ(State(dlg, 0, "Hot Cereal"), 1);
        EXPECT_EQ(State(dlg, 0, "Cereal"), 2);
        EXPECT_EQ(testsupport::FindTreeItem(dlg.m_ctlLocTree, "NONE"), nullptr)
            << "a chain of negative id";
        // The saved order of the level-2 members: Snacks, then Cereal (of Hot Cereal).
        ASSERT_EQ(dlg.m_MerchSort.keys.size(), 2u);
        EXPECT_EQ(dlg.m_MerchSort.keys[0], 22);
        EXPECT_EQ(std::string(dlg.m_MerchSort.names[1]), "Cereal");
        // No message box is scripted here, as an unchanged job should raise no question.
        testsupport::ClickButton(dlg, 2029);
        EXPECT_FALSE(dlg.ContinueModal()) << "a clean job closes without a save";
    });
}

// The label of a store becomes its code followed by its master's name, as in 'S102' with 'Gamma'.
// The label serves in the sort list as well as in the tree, so lookups by label must use the long
// form while this setting is on.
TEST_F(JobManagerTest, StoresCanBeLabelledWithTheirMasterName)
{
    Setting("AUTO_CONCAT_MASTER_NAME", "1");
    SavedJob(7, "Labels", "(1, 7, 102, 4, 22, 2, 1, 1)");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        EXPECT_EQ(State(dlg, 1, "S102 Gamma"), 1);
        EXPECT_NE(testsupport::FindTreeItem(dlg.m_ctlLocTree, "D2"), nullptr) << "other levels by code";
        ASSERT_EQ(dlg.m_LocSort.names.GetSize(), 1);
        EXPECT_EQ(std::string(dlg.m_LocSort.names[0]), "S102 Gamma");
    });
}

TEST_F(JobManagerTest, SortingPutsTheMembersInTheUsersOrderAndUncheckingDropsIt)
{
    Setting("AUTO_JOB_MERCH_SORT_LEVEL", "2");
    // Hot Cereal comes before Snacks, so the sort dialog starts with the rows Cereal and Snacks.
    // The drag then reverses them.
    SavedJob(7, "Two", "(1, 7, 102, 4, 31, 3, 1, 1), (2, 7, 102, 4, 22, 2, 2, 1)");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        // Registered inside the running manager, yet still before the click on Sort that opens the
        // dialog.
        dialogs.OnDialog(CSortAutoJobsDlg::IDD, [](CDialog& shown) {
            auto& sort = dynamic_cast<CSortAutoJobsDlg&>(shown);
            EXPECT_EQ(Text(sort), "Sort Merchandise Selections");
            ASSERT_EQ(sort.GetGrid()->GetRowCount(), 2u);
            EXPECT_EQ(std::string(sort.GetGrid()->GetValueRowCol(1, 2)), "Cereal");
            testsupport::SaveScreenshot(sort, "job-sort");
            // Moves row 2 to row 1, which makes the order Snacks, Cereal.
            sort.GetGrid()->MoveRows(2, 2, 1);  // the user drags Snacks to the top
            testsupport::ClickButton(sort, IDOK);
        });
        testsupport::ClickButton(dlg, 2025);
        EXPECT_TRUE(dlg.m_bDirty);
        testsupport::ClickButton(dlg, 2010);
        // The merchandise has changed places. The store saved as 102/4 comes back as 11/2, because
        // a save writes the highest fully checked member and S102 is all there is under R2.
        EXPECT_EQ(Items(7), "11/2 22/2 1.1, 11/2 31/3 2.1");

        // One unchecked member discards the whole merchandise order, not just its own row.
        // Checking it again does not bring the order back, so the next save numbers by the tree:
        // Hot Cereal 1, Snacks 2.
        ClickBox(dlg, 0, "Hot Cereal");  // unchecked: the merchandise order goes
        EXPECT_TRUE(dlg.m_MerchSort.keys.empty());
        ClickBox(dlg, 0, "Hot Cereal");
        testsupport::ClickButton(dlg, 2010);
        EXPECT_EQ(Items(7), "11/2 31/3 1.1, 11/2 22/2 2.1") << "the tree's order again";
    });
}

TEST_F(JobManagerTest, TheTotalChecksEveryMemberAndOneUncheckedStorePartlyChecksItsAncestors)
{
    // The location is the chain itself (1/1), so every store below it starts out checked.
    SavedJob(7, "All", "(1, 7, 1, 1, 22, 2, 1, 1)");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        EXPECT_EQ(State(dlg, 1, "S103"), 1) << "the whole chain is in the job";
        // The total stands above Grocery but is no item of its own: with everything checked, the
        // save writes Grocery, 1/1.
        ClickBox(dlg, 0, "Total Merchandise");
        for (const char* member : {"Grocery", "Cereal", "Hot Cereal", "Cold Cereal", "Snacks"})
            EXPECT_EQ(State(dlg, 0, member), 1) << member;
        // Unchecking S101 breaks up D1, R1 and CH. What is left are S100, S103 and the whole of
        // R2, hence the three items at the end.
        ClickBox(dlg, 1, "S101");
        for (const char* ancestor : {"D1", "R1", "CH"})
            EXPECT_EQ(State(dlg, 1, ancestor), 2) << ancestor;
        EXPECT_EQ(State(dlg, 1, "R2"), 1);
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("You have made changes to 'All'", IDCANCEL);
            // The list closes on the job already shown. The question about changes still comes,
            // and Cancel must leave them in place for the save below.
            SwitchTo(dlg, "All");
        }
        EXPECT_TRUE(dlg.m_bDirty) << "Cancel keeps the changes";
        testsupport::ClickButton(dlg, 2010);
    });
    EXPECT_EQ(Items(7), "100/4 1/1 1.1, 103/4 1/1 1.2, 11/2 1/1 1.3");
}

// The new job has merchandise but no location, so it cannot be saved and the question is whether
// to give it up. No stays with it; Yes removes it from the list and loads the chosen job.
TEST_F(JobManagerTest, SwitchingAwayFromAnIncompleteNewJobDropsItOnYes)
{
    SavedJob(7, "Weekly", "(1, 7, 102, 4, 22, 2, 1, 1)");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        AddJob(dlg, dialogs, "Another");
        ClickBox(dlg, 0, "Snacks");
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("You have not filled in all the required information in order to save 'Another'", IDNO);
            SwitchTo(dlg, "Weekly");
        }
        EXPECT_EQ(std::string(dlg.m_strJobName), "Another") << "No keeps the new job";
        {
            testsupport::MessageBoxScript boxes;
            // Part of the message is enough for a match.
            boxes.Expect("in order to save 'Another'", IDYES);
            SwitchTo(dlg, "Weekly");
        }
        EXPECT_EQ(dlg.m_ctlNames.GetCount(), 1);
        EXPECT_EQ(std::string(dlg.m_strJobName), "Weekly");
        EXPECT_EQ(dlg.m_lCurrentJobId, 7);
        EXPECT_EQ(State(dlg, 1, "S102"), 1);
    });
    // The dropped job was never written, so only the one made by SavedJob is counted.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.auto_job_defn"), "1");
}

TEST_F(JobManagerTest, SwitchingAwayFromAChangedJobSavesItOnYesAndDropsTheChangeOnNo)
{
    SavedJob(7, "Alpha Job", "(1, 7, 102, 4, 22, 2, 1, 1)");
    SavedJob(8, "Beta Job", "(2, 8, 100, 4, 22, 2, 1, 1)");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        ASSERT_EQ(std::string(dlg.m_strJobName), "Alpha Job");
        // Job 7 now holds S103 and S102. Answering Yes saves them as 103/4 and 11/2 before the
        // other job is loaded.
        ClickBox(dlg, 1, "S103");
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("You have made changes to 'Alpha Job'", IDYES);
            SwitchTo(dlg, "Beta Job");
        }
        EXPECT_EQ(dlg.m_lCurrentJobId, 8);
        EXPECT_EQ(Items(7), "103/4 22/2 1.1, 11/2 22/2 1.2");
        // A change to job 8 that No throws away: the last check of the test finds its single item
        // as it was.
        ClickBox(dlg, 1, "S102");
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("You have made changes to 'Beta Job'", IDNO);
            SwitchTo(dlg, "Alpha Job");
        }
        EXPECT_EQ(dlg.m_lCurrentJobId, 7);
        EXPECT_FALSE(dlg.m_bDirty);
    });
    EXPECT_EQ(Items(8), "100/4 22/2 1.1");
}

TEST_F(JobManagerTest, RenamingAndDeletingAJob)
{
    SavedJob(7, "Old Name", "(1, 7, 102, 4, 22, 2, 1, 1)");
    // A finished submission old enough not to hold back the deletion. It also shows that deleting
    // the job leaves its rows in auto_job alone.
    Execute("INSERT INTO tsydata.auto_job (job_id, job_name, start_time, status_id, last_update) VALUES"
            " (7, 'Old Name', localtimestamp - interval '20 days', 4, localtimestamp - interval '20 days')");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        dialogs.OnDialog(CJobNameDlg::IDD, [](CDialog& names) {
            EXPECT_EQ(Text(names), "Rename Job");
            {
                testsupport::MessageBoxScript boxes;
                boxes.Expect("A job with the name you entered already exists.", IDOK);
                testsupport::ClickButton(names, IDOK);
            }
            EXPECT_TRUE(names.ContinueModal()) << "the unchanged name counts as taken";
            // Setting the text directly is enough to empty the field, and OK must follow the text.
            // The length limit of an edit control holds only for typed input, so the 51 characters
            // below go through TypeText.
            names.SetDlgItemText(2033, "");
            EXPECT_FALSE(Enabled(names, IDOK));
            testsupport::TypeText(names, 2033, std::string(51, 'x'));
            CString typed;
            names.GetDlgItemText(2033, typed);
            EXPECT_EQ(typed.GetLength(), 50);
            // Quotes in the new name have to survive the update and then show up in the delete
            // question.
            testsupport::TypeText(names, 2033, "New 'Name'");
            testsupport::ClickButton(names, IDOK);
        });
        testsupport::ClickButton(dlg, 2017);
        // Rename only marks the job as changed; the table keeps the old name until Save.
        EXPECT_TRUE(dlg.m_bNameChanged);
        EXPECT_EQ(Query("SELECT job_name FROM tsydata.auto_job_defn"), "Old Name") << "written by the save";
        testsupport::ClickButton(dlg, 2010);
        EXPECT_EQ(Query("SELECT job_name FROM tsydata.auto_job_defn"), "New 'Name'");

        ASSERT_TRUE(Enabled(dlg, 2030)) << "its last status is 20 days old";
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Are you sure you want to delete job 'New 'Name'' ?", IDYES);
        testsupport::ClickButton(dlg, 2030);
        EXPECT_EQ(dlg.m_ctlNames.GetCount(), 0);
    });
    // The two counts are joined as text, so "00" means that neither the job nor any of its items
    // is left.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.auto_job_defn") + Query("SELECT count(*) FROM tsydata.auto_job_defn_item"),
              "00");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.auto_job"), "1") << "its submissions stay";
}

// A job whose newest submission has status 0 or 2 is locked whatever its age, even after 40 days.
// The other statuses leave it editable but hold back deletion for a while: in mode 0 it is refused
// at 3 days and allowed at 8, in mode 1 refused at 3 and allowed at 31. The exact limits between
// those values are not pinned here. The monitor needs a submission to exist, of any status.
TEST_F(JobManagerTest, TheButtonsFollowTheJobsStatusAndAge)
{
    struct Case {
        // Kept as text because it is pasted into the SQL below.
        const char* status;  // of the newest submission, or null for none
        int daysAgo;
        int mode;
        bool locked, deletable, monitor;
    };
    const Case cases[] = {
        {nullptr, 0, 0, false, true, false},
        {"2", 0, 0, true, false, true},
        {"0", 40, 1, true, false, true},
        {"4", 3, 0, false, false, true},
        {"4", 3, 1, false, false, true},
        {"4", 8, 0, false, true, true},
        {"6", 31, 1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status ? c.status : "none") + " " + std::to_string(c.daysAgo) + " days, mode " +
                     std::to_string(c.mode));
        // SetUp runs once for the whole test, so each case clears the jobs of the one before it.
        Execute("DELETE FROM tsydata.auto_job_defn_item; DELETE FROM tsydata.auto_job_defn; DELETE FROM tsydata.auto_job");
        // The mode doubles as the plan type; otherwise the manager of that mode would not list the
        // job.
        SavedJob(7, "Job", "(1, 7, 102, 4, 22, 2, 1, 1)", c.mode);
        // The start lies 60 days back in each case and only the last update varies, so the age
        // that counts for deletion is that of the last update.
        if (c.status)
            Execute(std::string("INSERT INTO tsydata.auto_job (job_id, job_name, start_time, status_id, last_update) VALUES"
                                " (7, 'Job', localtimestamp - interval '60 days', ") + c.status +
                    ", localtimestamp - interval '" + std::to_string(c.daysAgo) + " days')");
        testsupport::DialogScript dialogs;
        RunManager(c.mode, dialogs, [&](CJobManager& dlg) {
            EXPECT_EQ(dlg.m_bLocked != FALSE, c.locked);
            EXPECT_EQ(Enabled(dlg, 2030), c.deletable);
            EXPECT_EQ(Enabled(dlg, 2027), c.monitor);
            for (int id : {2017, 2025, 2026})
                EXPECT_EQ(Enabled(dlg, id), !c.locked) << id;
            // S100 is not in the job, so it starts unchecked: a click that works gives 1, and one
            // on a locked tree leaves 0.
            ClickBox(dlg, 1, "S100");
            EXPECT_EQ(State(dlg, 1, "S100"), c.locked ? 0 : 1) << "a locked tree only selects";
        });
    }
}

TEST_F(JobManagerTest, HaltedAutomationDisablesRunAndSaysWhy)
{
    // Set before the manager opens, which then shows Run disabled and the reason in its status
    // text.
    Execute("UPDATE tsyapp.tess_config SET ga_halted = 1");
    SavedJob(7, "Job", "(1, 7, 102, 4, 22, 2, 1, 1)");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        EXPECT_FALSE(Enabled(dlg, 2026));
        CString text;
        dlg.GetDlgItemText(2047, text);
        EXPECT_EQ(std::string(text), "Automation processing has been halted. See system administrator for further details");
    });
}

// The saved definition is D1 with Snacks, so the parser makes one plan for each of S100, S101 and
// S103, three in all. S102 is checked on screen but not saved, and so must not appear among the
// job's items.
TEST_F(JobManagerTest, RunSubmitsThePlanogramJobToTheServersParser)
{
    SavedJob(7, "Job", "(1, 7, 20, 3, 22, 2, 1, 1)");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        ClickBox(dlg, 1, "S102");  // not saved: the run takes the saved definition
        testsupport::ClickButton(dlg, 2026);
        EXPECT_TRUE(dlg.m_bLocked) << "queued";
        EXPECT_FALSE(Enabled(dlg, 2026));
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The job is in status of 'Queued' and can't be submitted.", IDOK);
        // The button is disabled by now and would ignore a click, so the command is sent straight
        // to the dialog. The handler has to check the status itself and not rely on the button.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(2026, BN_CLICKED), 0);
    });
    EXPECT_EQ(Query("SELECT string_agg(status_id || '|' || total_plans || '|' || job_name, ',') FROM tsydata.auto_job"),
              "1|3|Job");
    EXPECT_EQ(Query("SELECT string_agg(lv4loc_id::text, ',' ORDER BY lv4loc_id) FROM tsydata.auto_job_item"),
              "100,101,103");
}

TEST_F(JobManagerTest, ARunTheServerRefusesIsReportedAndLeavesTheJobFree)
{
    SavedJob(7, "Job", "(1, 7, 102, 4, 22, 2, 1, 1)");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        // The dialog still shows the job, so Run stays available and the refusal can only come
        // from the server.
        Execute("DELETE FROM tsydata.auto_job_defn");  // another planner deleted it meanwhile
        testsupport::MessageBoxScript boxes;
        boxes.Expect("automation job 7 is not defined", IDOK);
        testsupport::ClickButton(dlg, 2026);
        // The failed run ends in status 11. Status 0 would lock the job, as the test of the
        // buttons shows, so no row may be left with it.
        EXPECT_EQ(dlg.GetJobStatus(), 11);
    });
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.auto_job WHERE status_id = 0"), "0") << "nothing stays submitted";
}

TEST_F(JobManagerTest, RunWaitsForTheAutomationSetUpInPlanogramModeOnly)
{
    Execute("UPDATE tsyapp.tess_config SET auto_cycle_init = 1");
    SavedJob(7, "Job", "(1, 7, 102, 4, 22, 2, 1, 1)");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The job can not be run until Automation setup is finished", IDOK);
        // The button itself stays enabled during the set-up; it is the click that is refused,
        // before any row is written to auto_job.
        testsupport::ClickButton(dlg, 2026);
    });
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.auto_job"), "0");
}

// The test relies on CoCreateInstance failing. The submission must then end in status 11, which
// does not lock the job, so Run is enabled again at once. The planogram job is there to show that
// mode 1 lists only plan type 1.
TEST_F(JobManagerTest, ALayoutJobWhoseParserFailsIsMarkedSoItCanRunAgain)
{
    SavedJob(9, "Layout Job", "(1, 9, 102, 4, 22, 2, 1, 1)", 1);
    SavedJob(7, "Planogram Job", "(2, 7, 102, 4, 22, 2, 1, 1)", 0);
    testsupport::DialogScript dialogs;
    RunManager(1, dialogs, [&](CJobManager& dlg) {
        EXPECT_EQ(Text(dlg), "Layout Job Manager");
        EXPECT_EQ(dlg.m_ctlNames.GetCount(), 1) << "layout jobs only";
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Failed when calling CoCreateInstance", IDOK);
        testsupport::ClickButton(dlg, 2026);
        EXPECT_FALSE(dlg.m_bLocked);
        EXPECT_TRUE(Enabled(dlg, 2026));
    });
    EXPECT_EQ(Query("SELECT status_id FROM tsydata.auto_job WHERE job_id = 9"), "11");
}

// Status 2 locks the job, yet its monitor can still be opened. The figures give 7 of 20 plans
// processed, which is 35 percent, and 7 - 5 = 2 that did not succeed. Of the three results only
// the first matches the job's store, merchandise and plan type; the second is for another store
// and the third for plan type 1.
TEST_F(JobManagerTest, TheMonitorPausesResumesAndCancelsTheLatestSubmission)
{
    SavedJob(7, "Job", "(1, 7, 102, 4, 22, 2, 1, 1)");
    Execute("INSERT INTO tsydata.auto_job (job_id, job_name, start_time, status_id, last_update, plans_processed,"
            " total_plans, plans_successful) VALUES (7, 'Job', localtimestamp(0), 2, localtimestamp(0), 7, 20, 5);"
            "INSERT INTO tsydata.auto_job_item (job_id, lv4loc_id, ctree_id, merch_level) VALUES (7, 102, 22, 2);"
            "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, plan_type_id, status_id)"
            " VALUES (1, 102, 22, 2, 0, 1), (2, 100, 22, 2, 0, 1), (3, 102, 22, 2, 1, 1)");
    testsupport::DialogScript dialogs;
    RunManager(0, dialogs, [&](CJobManager& dlg) {
        dialogs.OnDialog(JobMonitorDlg::IDD, [](CDialog& monitor) {
            auto* pList = static_cast<CListCtrl*>(monitor.GetDlgItem(1028));
            const auto cell = [&](int row, int col) { return std::string(pList->GetItemText(row, col)); };
            EXPECT_EQ(cell(0, 1), "Running");
            EXPECT_EQ(cell(2, 0), "Current Time :");
            EXPECT_EQ(cell(3, 1), "35");
            EXPECT_EQ(cell(4, 1), "2");
            EXPECT_EQ(cell(5, 0), "Total Planograms Generated :");
            EXPECT_TRUE(Enabled(monitor, 1029));
            EXPECT_TRUE(Enabled(monitor, 1027));
            testsupport::SaveScreenshot(monitor, "job-monitor");
            // One button both pauses and resumes, and its caption names the next action.
            // Cancelling is not possible while the job is paused, so the test resumes it first.
            testsupport::ClickButton(monitor, 1029);
            EXPECT_EQ(Text(*monitor.GetDlgItem(1029)), "Resume");
            EXPECT_FALSE(Enabled(monitor, 1027)) << "a paused job";
            testsupport::ClickButton(monitor, 1029);
            EXPECT_EQ(cell(0, 1), "Running");
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Are you sure you want to cancel the job?", IDYES);
            // Enter arrives as IDOK, and in this dialog it asks to cancel the job instead of
            // closing the window. The close comes separately, with IDCANCEL.
            monitor.SendMessage(WM_COMMAND, IDOK);  // Enter
            EXPECT_EQ(cell(0, 1), "Cancelled");
            EXPECT_EQ(cell(2, 0), "End Time :");
            testsupport::ClickButton(monitor, IDCANCEL);
        });
        testsupport::ClickButton(dlg, 2027);
        // When the monitor closes, the manager picks up the new status by itself, and status 6
        // unlocks the job.
        EXPECT_EQ(dlg.m_nLastStatus, 6);
        EXPECT_FALSE(dlg.m_bLocked);
    });
    // Cancelling moves the matching result from 1 to 8 and leaves the other two at 1.
    EXPECT_EQ(Query("SELECT string_agg(auto_results_id || '=' || status_id, ' ' ORDER BY auto_results_id) FROM tsydata.auto_results"),
              "1=8 2=1 3=1")
        << "only the job's own results";
    EXPECT_EQ(Query("SELECT status_id || '|' || (end_time IS NOT NULL) FROM tsydata.auto_job"), "6|true");
}
