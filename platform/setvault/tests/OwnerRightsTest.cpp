// Group and global sets and filters change only with the logon's right, checked by the
// library where the statement is made: deletes, renames and saves of a global set, the one
// set of a name a user means, filters saved under names other owners hold, and the save-as
// dialog's owner choice.
#include "CfgMgr.h"
#include "CfgSetSaveAsDlg.h"
#include "GridCfg.h"
#include "SavedFilter.h"

#include "LorvantiDb.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaFixture.h"
#include "TsyLogon.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// One logon the tests run as. The numbers in commandLine have to match the rows SetUp inserts: in
// "PLANNER pw 2 10 dsn u p", 2 is the user's tsy_user_id and 10 the group's tsy_group_id.
struct Logon {
    const char* name;
    const char* commandLine;
    bool mayChangeGlobal;  // ADMIN has "Y" for group and global, PLANNER "N" for both
};

const Logon kLogons[] = {{"ADMIN", "ADMIN pw 1 10 dsn u p", true}, {"PLANNER", "PLANNER pw 2 10 dsn u p", false}};

// Nobody is logged on when SetUp ends; a test calls LogOn itself before it builds a CCfgMgr or a
// dialog. The one stored set is 921, which is everybody's (owner_scope 3, owner_id 0) and has a
// single grid field at level 7.
class OwnerRights : public SchemaFixture {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        Execute("INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (10, 'Planners');"
                "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, group_config, global_config) VALUES"
                " (1, 'ADMIN', 10, 'Y', 'Y'), (2, 'PLANNER', 10, 'N', 'N'), (3, 'OTHER', 10, 'N', 'N');"
                "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id,"
                " default_flag) VALUES (921, 'Everybody', 51, 3, 0, 0);"
                "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title) VALUES"
                " (921, 7, 1, " + std::to_string(Fid(67, 7, 0x2)) + ", 'Code')");
    }
    void TearDown() override
    {
        // Rows that belong to others go first: fields and expressions before their filters, grid
        // fields before their sets, users before their group.
        Execute("DELETE FROM tsyapp.filterflds; DELETE FROM tsyapp.filterexpr; DELETE FROM tsyapp.filtersets;"
                "DELETE FROM tsyapp.cfg_grid_fields; DELETE FROM tsyapp.cfg_sets; DELETE FROM tsyapp.tsy_user;"
                "DELETE FROM tsyapp.tsy_group");
        // The logon is static state, so it would otherwise still be there for the next test.
        CTsyLogon::ClearUserInfo();
    }
    static void LogOn(const Logon& logon)
    {
        CTsyLogon::InitUserInfo(logon.commandLine);
        // The rights are looked up by user id, which is known once InitUserInfo has taken the
        // command line apart; the two calls can't be swapped.
        CTsyLogon::ReadConfigRights(s_db.get(), std::atol(CTsyLogon::GetUserId()));
    }
    static std::string Sets()
    {
        // Ordering by id keeps the text stable for comparison. With no sets left string_agg gives
        // NULL, and the test of a finished delete expects that as an empty string.
        return Query("SELECT string_agg(cfg_set_id || ' ' || cfg_set_name, ', ' ORDER BY cfg_set_id) FROM tsyapp.cfg_sets");
    }
};

}  // namespace

// Save, rename and delete run in turn on set 921, so a later block starts from what an earlier one
// left. Each block has a message box script of its own, so that a refusal is counted for the one
// call it belongs to.
TEST_F(OwnerRights, AGlobalSetIsDeletedRenamedAndSavedOnlyWithTheGlobalRight)
{
    for (const Logon& logon : kLogons) {
        SCOPED_TRACE(logon.name);
        LogOn(logon);
        CCfgMgr mgr(s_db.get());
        {
            testsupport::MessageBoxScript boxes;
            if (!logon.mayChangeGlobal)
                boxes.Expect("right to change a group or global set", IDOK);
            std::unique_ptr<CGridSet> pSet(mgr.GetGridSet(921));
            ASSERT_NE(pSet, nullptr);
            CGridCfg* pCfg = nullptr;
            ASSERT_TRUE(pSet->GetGridCfg(7, pCfg));
            // The edit in memory succeeds for both logons; the right comes into play at Save. That
            // is why the refused logon still finds "Code" in the table afterwards.
            pCfg->GetFieldDef(1)->SetFieldTitle("Changed");
            EXPECT_EQ(pSet->Save(1, 1) != FALSE, logon.mayChangeGlobal);
            EXPECT_EQ(Query("SELECT field_title FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 921"),
                      logon.mayChangeGlobal ? "Changed" : "Code");
            EXPECT_EQ(boxes.Seen().size(), logon.mayChangeGlobal ? 0u : 1u);
        }
        {
            testsupport::MessageBoxScript boxes;
            testsupport::DialogScript dialogs;
            // The name dialog is scripted just for the logon that may rename. For the other one
            // the message is expected instead, and the count of dialogs below shows that the right
            // is checked before a name is asked for.
            if (logon.mayChangeGlobal) {
                dialogs.OnDialog(IDD_CFGSET_SAVEAS, [](CDialog& shown) {
                    testsupport::TypeText(shown, IDC_CFGSET_NAME, "Everybody's");
                    testsupport::ClickButton(shown, IDOK);
                });
            } else {
                boxes.Expect("right to change a group or global set", IDOK);
            }
            CString name = "Everybody";
            EXPECT_EQ(mgr.RenameSet(0, name) != 0, logon.mayChangeGlobal);
            EXPECT_EQ(Sets(), logon.mayChangeGlobal ? "921 Everybody's" : "921 Everybody");
            EXPECT_EQ(dialogs.Seen().size(), logon.mayChangeGlobal ? 1u : 0u) << "no name is asked for a refusal";
        }
        {
            testsupport::MessageBoxScript boxes;
            if (!logon.mayChangeGlobal)
                boxes.Expect("right to change a group or global set", IDOK);
            // ADMIN's set has been renamed by the block above, PLANNER's has not, so the name to
            // delete differs. A delete that goes through also takes the grid field row with it.
            mgr.DeleteSet(0, logon.mayChangeGlobal ? "Everybody's" : "Everybody");
            EXPECT_EQ(Sets(), logon.mayChangeGlobal ? "" : "921 Everybody");
            EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_grid_fields"), logon.mayChangeGlobal ? "0" : "1");
        }
        // The framework runs SetUp once per test, not once per logon. Without this pair PLANNER
        // would find set 921 already deleted by ADMIN. TearDown also clears the logon, which LogOn
        // sets again at the top of the loop.
        TearDown();  // the next logon starts from the same rows
        SetUp();
    }
}

TEST_F(OwnerRights, ADeleteOfANameTwoSetsShareTakesTheUsersOwnAndLeavesTheGlobalOne)
{
    // ADMIN holds the global right, so a missing right can't be the reason why global set 931
    // stays.
    LogOn(kLogons[0]);
    // Three sets share name and type: 931 is everybody's, 932 belongs to user 1, who is logged on,
    // and 933 to user 3. The delete has to pick 932.
    Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag)"
            " VALUES (931, 'A', 51, 3, 0, 0), (932, 'A', 51, 1, 1, 0), (933, 'A', 51, 1, 3, 0)");
    CCfgMgr mgr(s_db.get());
    mgr.DeleteSet(0, "A");
    EXPECT_EQ(Sets(), "921 Everybody, 931 A, 933 A") << "the global set and another user's stay";
}

TEST_F(OwnerRights, AFilterSavedUnderANameAnotherOwnerHoldsIsAFilterOfItsOwn)
{
    LogOn(kLogons[1]);
    // Filter 41 has neither user nor group and so is global; 42 belongs to user 3. Both have
    // latest_pog 0.
    Execute("INSERT INTO tsyapp.filtersets (filterset_id, name, view_type, level_id, tsy_user_id, tsy_group_id,"
            " latest_pog) VALUES (41, 'Global filter', 7, 10, NULL, NULL, 0), (42, 'Other''s filter', 7, 10, 3, NULL, 0)");
    CCfgMgr mgr(s_db.get());
    for (const char* name : {"Global filter", "Other's filter"}) {
        SCOPED_TRACE(name);
        CSavedFilter filter(nullptr, &mgr, HL_PRODUCT, 0, 7);
        filter.SetName(name);
        // The stored filters hold 0 here, so a save that overwrote one of them would show up as a
        // 1 in the last check.
        filter.SetLatestPogCheck(1);
        ASSERT_EQ(filter.Save(0), 1);
        EXPECT_GT(filter.GetId(), 42);
        EXPECT_EQ(Query("SELECT tsy_user_id FROM tsyapp.filtersets WHERE filterset_id = " + std::to_string(filter.GetId())),
                  "2");
    }
    // Joining NULL to text gives NULL, and string_agg skips it. Without coalesce filter 41, which
    // has no user, would drop out of the result instead of reading "41 - 0".
    EXPECT_EQ(Query("SELECT string_agg(filterset_id || ' ' || coalesce(tsy_user_id::text, '-') || ' ' || latest_pog,"
                    " ', ' ORDER BY filterset_id) FROM tsyapp.filtersets WHERE filterset_id <= 42"),
              "41 - 0, 42 3 0")
        << "the other owners' filters are unchanged";
}

TEST_F(OwnerRights, TheSaveAsDialogOffersGroupAndGlobalOnlyWithTheRight)
{
    for (const Logon& logon : kLogons) {
        SCOPED_TRACE(logon.name);
        LogOn(logon);
        CStringList names;
        CCfgSetSaveAsDlg dialog("", names, "Save Filter");
        testsupport::DialogScript script;
        // This runs while DoModal below is showing the dialog, so the script must be set up first.
        // The handler has to close the dialog itself, and Cancel is what DoModal then returns.
        script.OnDialog(IDD_CFGSET_SAVEAS, [&](CDialog& shown) {
            EXPECT_EQ(shown.GetDlgItem(IDC_CFGSET_GROUP)->IsWindowEnabled() != FALSE, logon.mayChangeGlobal);
            EXPECT_EQ(shown.GetDlgItem(IDC_CFGSET_GLOBAL)->IsWindowEnabled() != FALSE, logon.mayChangeGlobal);
            EXPECT_TRUE(shown.GetDlgItem(IDC_CFGSET_USER)->IsWindowEnabled());
            if (!logon.mayChangeGlobal)
                testsupport::SaveScreenshot(shown, "save-filter-planner");
            testsupport::ClickButton(shown, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

// Ten planners save fifty filters each at the same moment, each on a connection of its own:
// every filter gets a key of its own from the table's counter.
TEST_F(OwnerRights, FiltersSavedAtOnceOnTenConnectionsEachGetAKeyOfTheirOwn)
{
    // The logon is shared by the whole process, so it is made once, before the threads start.
    LogOn(kLogons[1]);
    // Ten threads count into this, hence atomic.
    std::atomic<int> saved{0};
    std::vector<std::thread> savers;
    for (int c = 0; c < 10; ++c) {
        // The thread's number is captured by value because c changes while the threads run. The
        // rest is captured by reference and outlives them, since they are joined before the test
        // ends.
        savers.emplace_back([&, c] {
            CLorvantiDb db;
            // A thread that can't connect just returns; its fifty filters are then missing from
            // the total of 500 checked below.
            if (!db.OpenEx(s_database->ConnectString().c_str(), CDatabase::noOdbcDialog))
                return;
            db.SetMap(s_map.get());
            CCfgMgr mgr(&db);
            for (int i = 0; i < 50; ++i) {
                CSavedFilter filter(nullptr, &mgr, HL_PRODUCT, 0, 7);
                // Names run from "Filter 0-0" to "Filter 9-49", so no two of the 500 filters share
                // one.
                filter.SetName(("Filter " + std::to_string(c) + "-" + std::to_string(i)).c_str());
                if (filter.Save(0) == 1)
                    ++saved;
            }
            db.Close();
        });
    }
    for (std::thread& saver : savers)
        saver.join();
    EXPECT_EQ(saved.load(), 500);
    // The first number falls short if a save replaced another's row, the second if two rows got
    // the same key.
    EXPECT_EQ(Query("SELECT count(*) || ' ' || count(DISTINCT filterset_id) FROM tsyapp.filtersets"), "500 500");
}
