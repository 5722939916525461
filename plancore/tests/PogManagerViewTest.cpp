// The planogram manager, the fixture assembly manager and the assignment manager on a real
// database and real windows: the records of each list, the buttons by the selection, the
// context menus of record headers, opening the assignments of one planogram, the assignment
// deletion that keeps approved rows and rows with movement, and the user's initial location.
#include "managers/POGView.h"
#include "managers/PogAssignView.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "dialogs/PublishDlg.h"

#include "AppOptions.h"
#include "Preference.h"
#include "TSAccess.h"
#include "TsyLogon.h"

#include "CfgSet.h"
#include "GridCfg.h"
#include "HighlightSet.h"

#include "GXRange.h"

#include "BoxRecorder.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "DialogHooks.h"
#include "helpers/GlobalViews.h"
#include "helpers/PogListLayouts.h"
#include "helpers/ShellTestApp.h"

#include "window/Menu.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// One item of a shown pop-up menu: its text (empty for a separator) and whether it was
// grayed or checked.
struct ShownMenuItem {
    std::string text;
    bool grayed = false;
    bool checked = false;
    bool operator==(const ShownMenuItem&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownMenuItem& item)
{
    return out << '"' << item.text << '"' << (item.grayed ? " grayed" : "") << (item.checked ? " checked" : "");
}

// Records the items of every pop-up menu shown while it lives; chooses nothing.
class PopupMenuRecorder {
public:
    PopupMenuRecorder()
    {
        m_previous = AfxSetPopupMenuHook([this](HMENU hMenu, HWND) {
            std::vector<ShownMenuItem> items;
            for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
                char text[128] = {};
                ::GetMenuString(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                const UINT state = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
                items.push_back({text, (state & MF_GRAYED) != 0, (state & MF_CHECKED) != 0});
            }
            menus.push_back(items);
            return 0u;
        });
    }
    ~PopupMenuRecorder() { AfxSetPopupMenuHook(m_previous); }
    PopupMenuRecorder(const PopupMenuRecorder&) = delete;
    PopupMenuRecorder& operator=(const PopupMenuRecorder&) = delete;

    std::vector<std::vector<ShownMenuItem>> menus;

private:
    AFX_POPUPMENU_HOOK m_previous;
};

class PogManagerViews : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The planners' group edits the lists.
        s_database->Execute("INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (42, 'Planners');" +
                            ManagerLayoutsSql());
    }
    // The layouts of the planogram, fixture assembly and assignment lists: the fields their
    // accessors and buttons read.
    static std::string ManagerLayoutsSql()
    {
        const std::initializer_list<shelltest::PogListLayoutField> sections = {
            {"lv7loc_userid", "Code", 14}, {"lv7loc_name", "Name", 14}, {"version_id", "Version", 14}};
        return shelltest::PogListLayoutSql(961, "Planograms", 51, sections) +
               shelltest::PogListLayoutSql(962, "Fixture Assemblies", 76, sections) +
               shelltest::PogListLayoutSql(963, "Assignments", 54,
                                           {{"lv7loc_userid", "Code", 14},
                                            {"pog_userid", "Planogram", 23},
                                            {"pog_model_id", "Model", 23},
                                            {"approval_status", "Approved", 23},
                                            {"pog_mvmt_applied", "Movement", 23}});
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // Model planograms 9501 to 9503, fixture assemblies 9504 and 9505, live sections 9511
        // (district 301) and 9512 (district 302); assignment 1 approved, 3 with movement.
        s_database->Execute(
            "DELETE FROM tsydata.pogmaster; DELETE FROM tsydata.lv7loc; DELETE FROM tsydata.lv4loc;"
            " DELETE FROM tsydata.lv3loc; DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = 1051;"
            "INSERT INTO tsydata.lv3loc (lv3loc_id, lv3loc_userid) VALUES (301, 'D301'), (302, 'D302');"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv3loc_id, lastsetdate, newsetdate) VALUES"
            " (4951, 'S4951', 301, DATE '2026-03-10', DATE '2026-04-20'), (4952, 'S4952', 302, NULL, NULL);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7loc_name, version_id, record_type, lv4loc_id,"
            " lv3loc_id) VALUES (9501, 'POG-A', 'Cereal', 1, 'M', NULL, NULL), (9502, 'POG-B', 'Tea', 2, 'M', NULL, NULL),"
            " (9503, 'POG-C', 'Coffee', 1, 'M', NULL, NULL), (9504, 'FA-1', 'Gondola', 1, 'F', NULL, NULL),"
            " (9505, 'FA-2', 'Endcap', 1, 'F', NULL, NULL), (9511, 'LIVE-1', 'Live One', 1, 'L', 4951, 301),"
            " (9512, 'LIVE-2', 'Live Two', 1, 'L', 4952, 302);"
            "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, live_lv7loc_id, pog_lv4loc_id,"
            " approval_status, pog_mvmt_applied) VALUES (1, 9501, 'POG-A', 9511, 4951, 1, 0),"
            " (2, 9502, 'POG-B', 9511, 4951, 0, 0), (3, 9502, 'POG-B', 9512, 4952, 0, 1),"
            " (4, 9503, 'POG-C', 9512, 4952, 0, 0), (5, 9503, 'POG-C', 9511, 4951, 0, 0);"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1051, 'planner', 42)");
        OpenApp(*s_database, "oxel_pogmanager", "planner pw 1051 42 dsn u p");
    }
    void TearDown() override
    {
        CTsyLogon::SetASPApp(FALSE);
        CTsyLogon::ClearInitialLocation();
        CloseApp();
    }

    template <class View>
    View* Open(DBDOC_VIEW_TYPE type)
    {
        const bool opened = OpenListSilently(type);
        if (!opened)
            return nullptr;
        auto views = ViewsOf<View>();
        return views.empty() ? nullptr : views.back();
    }
    template <class View>
    static std::vector<long> Ids(View& view)
    {
        std::vector<long> ids;
        for (ROWCOL row = 1; row <= view.m_pGrid->GetRowCount(); ++row)
            if (!view.IsSummaryRow(row))
                ids.push_back(view.GetPogId(row));
        return ids;
    }
    static std::vector<long> Keys(CPogAssignView& view)
    {
        std::vector<long> keys;
        for (ROWCOL row = 1; row <= view.m_pGrid->GetRowCount(); ++row)
            if (!view.IsSummaryRow(row))
                keys.push_back(view.GetRecordKey(row));
        return keys;
    }
    template <class View>
    static void SelectRows(View& view, std::initializer_list<ROWCOL> rows)
    {
        view.m_pGrid->SetSelection(nullptr);
        for (ROWCOL row : rows)
            view.m_pGrid->SelectRange(CGXRange().SetRows(row));
        view.UpdateCommandButtons();
    }
    static std::vector<bool> Enabled(CGridFormView& view)
    {
        std::vector<bool> enabled;
        for (int i = 0; i < view.m_nButtons; ++i)
            enabled.push_back(view.GetCommandButton(i)->IsWindowEnabled() != FALSE);
        return enabled;
    }
    static std::string Caption(CGridFormView& view, int i)
    {
        CString text;
        view.GetCommandButton(i)->GetWindowText(text);
        return static_cast<LPCTSTR>(text);
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

using B = std::vector<bool>;
using Menu = std::vector<ShownMenuItem>;

}  // namespace

TEST_F(PogManagerViews, TheManagerListsModelPlanogramsAndEnablesItsButtonsByTheSelection)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(Ids(*pView), (std::vector<long>{9501, 9502, 9503}));
    ASSERT_EQ(pView->m_nButtons, 10);
    EXPECT_EQ(Caption(*pView, 7), "Approve...");
    EXPECT_EQ(std::string(pView->GetPogIdText(2)), "POG-B");
    EXPECT_EQ(std::string(pView->GetPogName(2)), "Tea");
    EXPECT_EQ(std::string(pView->GetPogVersion(2)), "2");

    // New, Open, Print, Copy, Delete, Analyze, Assign, Approve, Group, Distribute.
    SelectRows(*pView, {});
    EXPECT_EQ(Enabled(*pView), (B{true, false, false, false, false, false, false, false, false, false}))
        << "the current cell alone is no selection";
    SelectRows(*pView, {3});
    EXPECT_EQ(Enabled(*pView), B(10, true));
    SelectRows(*pView, {2});
    EXPECT_FALSE(Enabled(*pView)[4]) << "a planogram with movement applied is read-only: not deleted";
    SelectRows(*pView, {1});
    EXPECT_EQ(Enabled(*pView), (B{true, true, true, true, false, true, true, true, true, true}))
        << "an approved planogram is not deleted";
    SelectRows(*pView, {1, 3});
    EXPECT_EQ(Enabled(*pView), (B{true, false, true, false, true, false, false, false, true, false}));
    pView->m_bReadOnly = TRUE;
    SelectRows(*pView, {2});
    EXPECT_EQ(Enabled(*pView), (B{false, true, true, false, false, true, false, false, false, false}));
    pView->m_bReadOnly = FALSE;

    CPreference::WriteSetting("POG_DELETE_ALLOWED", 0);
    SelectRows(*pView, {3});
    EXPECT_FALSE(Enabled(*pView)[4]) << "deletion switched off by the preference";
    CPreference::WriteSetting("POG_DELETE_ALLOWED", 1);
    testsupport::SaveScreenshot(*m_pMain, "planogram-manager-view");
}

TEST_F(PogManagerViews, TheContextMenuComesOnARecordHeaderOnlyAndSelectsTheClickedRecord)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    PopupMenuRecorder menus;
    const BOOL includeAssignments = CAppOptions::IncludeAssignmentsOn();
    CAppOptions::SetIncludeAssignments(TRUE);
    SelectRows(*pView, {1, 2});
    pView->OnRButtonClickedRowCol(2, 3, 0, CPoint(5, 5));
    EXPECT_TRUE(menus.menus.empty()) << "a cell that is not a record header";
    EXPECT_EQ(pView->GetSelectedRecords(), (std::vector<ROWCOL>{1, 2}));

    pView->OnRButtonClickedRowCol(3, 0, 0, CPoint(5, 5));
    CAppOptions::SetIncludeAssignments(includeAssignments);
    EXPECT_EQ(pView->GetSelectedRecords(), (std::vector<ROWCOL>{3})) << "the clicked record alone";
    ASSERT_EQ(menus.menus.size(), 1u);
    const Menu one = {{"Open Planogram..."},
                      {"Print Planograms..."},
                      {""},
                      {"Copy Planogram..."},
                      {"Include Products", false, true},
                      {"Include Assignments", false, true},
                      {""},
                      {"Delete Planogram..."},
                      {""},
                      {"Group Planograms..."},
                      {"Assign Planogram..."},
                      {"Approve Planogram..."},
                      {"Distribute Planogram..."},
                      {""},
                      {"View Financials..."},
                      {"Generate Financials..."}};
    EXPECT_EQ(menus.menus[0], one);

    // Several records, the view read-only: what needs one record or writing is grayed.
    SelectRows(*pView, {1, 3});
    pView->m_bReadOnly = TRUE;
    pView->OnRButtonClickedRowCol(1, 0, 0, CPoint(5, 5));
    ASSERT_EQ(menus.menus.size(), 2u);
    std::vector<std::string> grayed;
    for (const ShownMenuItem& item : menus.menus[1])
        if (item.grayed)
            grayed.push_back(item.text);
    EXPECT_EQ(grayed, (std::vector<std::string>{"Open Planogram...", "Copy Planogram...", "Include Products",
                                                 "Include Assignments", "Delete Planogram...", "Group Planograms...",
                                                 "Assign Planogram...", "Approve Planogram...",
                                                 "Distribute Planogram...", "View Financials...",
                                                 "Generate Financials..."}));
}

TEST_F(PogManagerViews, TheFixtureAssemblyManagerHasItsOwnButtonsAndAShortMenu)
{
    CFixtAssembView* pView = Open<CFixtAssembView>(DBDOC_FIXT_ASSEMB);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(Ids(*pView), (std::vector<long>{9504, 9505}));
    ASSERT_EQ(pView->m_nButtons, 6);
    EXPECT_EQ(Caption(*pView, 5), "Group...");
    SelectRows(*pView, {});
    EXPECT_EQ(Enabled(*pView), (B{true, false, false, false, false, false}));
    SelectRows(*pView, {1});
    EXPECT_EQ(Enabled(*pView), B(6, true));
    SelectRows(*pView, {1, 2});
    EXPECT_EQ(Enabled(*pView), (B{true, false, true, false, true, true})) << "no Open or Copy of several";

    PopupMenuRecorder menus;
    SelectRows(*pView, {});
    pView->OnRButtonClickedRowCol(1, 0, 0, CPoint(5, 5));
    ASSERT_EQ(menus.menus.size(), 1u);
    const Menu expected = {{"Open Fixture Assembly..."},
                           {"Print Fixture Assembly..."},
                           {"Copy Fixture Assembly..."},
                           {"Delete Fixture Assembly..."},
                           {"Group Fixture Assembly..."}};
    EXPECT_EQ(menus.menus[0], expected);
    testsupport::SaveScreenshot(*m_pMain, "fixture-assembly-manager-view");
}

TEST_F(PogManagerViews, ApproveOpensTheAssignmentsOfTheSelectedPlanogram)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    SelectRows(*pView, {1, 2});
    pView->SendMessage(WM_COMMAND, 6308);
    EXPECT_TRUE(ViewsOf<CPogAssignView>().empty()) << "several planograms open nothing";

    SelectRows(*pView, {3});
    pView->SendMessage(WM_COMMAND, 6308);
    auto assignViews = ViewsOf<CPogAssignView>();
    ASSERT_EQ(assignViews.size(), 1u);
    EXPECT_EQ(Keys(*assignViews[0]), (std::vector<long>{4, 5})) << "the assignments of 9503";
    CString caption;
    assignViews[0]->GetParentFrame()->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Planogram Assignment Manager");
}

TEST_F(PogManagerViews, AssignmentButtonsFollowApprovalAndMovement)
{
    CPogAssignView* pView = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(Keys(*pView), (std::vector<long>{1, 2, 3, 4, 5}));
    ASSERT_EQ(pView->m_nButtons, 5);
    EXPECT_EQ(Caption(*pView, 3), "Unapprove...");
    // Open, Print, Approve, Unapprove, Delete.
    struct Case {
        std::initializer_list<ROWCOL> rows;
        B enabled;
    } cases[] = {
        {{}, B{false, false, false, false, false}},
        {{1}, B{true, true, false, true, false}},   // approved
        {{2}, B{true, true, true, false, true}},
        {{3}, B{true, true, false, false, false}},  // movement applied
        {{1, 3}, B{false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SelectRows(*pView, c.rows);
        EXPECT_EQ(Enabled(*pView), c.enabled) << "first row " << (c.rows.size() ? *c.rows.begin() : 0);
    }
    PopupMenuRecorder menus;
    SelectRows(*pView, {});
    pView->OnRButtonClickedRowCol(1, 0, 0, CPoint(5, 5));
    ASSERT_EQ(menus.menus.size(), 1u);
    const Menu approved = {{"Open Planogram..."}, {"Print Planograms..."}, {"Delete Assignment...", true},
                           {""}, {"Approve...", true}, {"Unapprove..."}};
    EXPECT_EQ(menus.menus[0], approved);
    testsupport::SaveScreenshot(*m_pMain, "planogram-assignment-view");
}

TEST_F(PogManagerViews, DeletingSeveralAssignmentsKeepsApprovedOnesAndThoseWithMovement)
{
    CPogAssignView* pView = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pView, nullptr);
    {
        BoxRecorder no(IDNO);
        SelectRows(*pView, {1, 2, 3, 4});
        pView->SendMessage(WM_COMMAND, 6305);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(std::string(no.boxes[0].text).rfind("You are deleting the selected planogram assignment(s). Do you want to"
                                                      " continue?", 0),
                  0u);
    }
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.pogmaster"), "5") << "No deletes nothing";
    {
        BoxRecorder yes(IDYES);
        SelectRows(*pView, {1, 2, 3, 4});
        pView->SendMessage(WM_COMMAND, 6305);
        EXPECT_EQ(yes.boxes.size(), 1u) << "no word of the rows kept";
    }
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(pog_master_id::text, ',' ORDER BY pog_master_id) FROM"
                                     " tsydata.pogmaster"),
              "1,3,5");
    EXPECT_EQ(Keys(*pView), (std::vector<long>{1, 3, 5})) << "the list read again";

    // One approved assignment: its reason, nothing deleted.
    BoxRecorder yes(IDYES);
    SelectRows(*pView, {1});
    pView->SendMessage(WM_COMMAND, 33052);
    ASSERT_EQ(yes.boxes.size(), 2u);
    EXPECT_STREQ(yes.boxes[1].text, "Assignment approved - can't delete assignment.");
    SelectRows(*pView, {2});  // key 3
    pView->SendMessage(WM_COMMAND, 33052);
    ASSERT_EQ(yes.boxes.size(), 4u);
    EXPECT_STREQ(yes.boxes[3].text, "Movement applied - can't delete assignment.");
    SelectRows(*pView, {3});  // key 5
    pView->SendMessage(WM_COMMAND, 33052);
    EXPECT_EQ(yes.boxes.size(), 5u) << "the question alone";
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(pog_master_id::text, ',' ORDER BY pog_master_id) FROM"
                                     " tsydata.pogmaster"),
              "1,3");
}

TEST_F(PogManagerViews, AUserOfADistrictSeesOnlyTheAssignmentsOfThatDistrict)
{
    s_database->Execute("UPDATE tsyapp.tsy_user SET init_loc_level = 3, init_loc_id = 302 WHERE tsy_user_id = 1051");
    ASSERT_TRUE(CTsyLogon::ReadInitialLocation(m_app->GetLorvantiDb(), 1051));
    ASSERT_EQ(CTsyLogon::GetInitialLocationLevel(), 3);
    CPogAssignView* pView = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(Keys(*pView), (std::vector<long>{3, 4}));
}

TEST_F(PogManagerViews, TheAssignmentListDisablesTheManagersOtherCommands)
{
    CPogAssignView* pView = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pView, nullptr);
    for (UINT id : {32978u, 33050u, 33051u, 33053u, 33047u, 33048u}) {
        bool enabled = true;
        struct Probe : CCmdUI {
            bool* pEnabled = nullptr;
            void Enable(BOOL bOn) override { *pEnabled = bOn != FALSE; m_bEnableChanged = TRUE; }
        } probe;
        probe.m_nID = id;
        probe.pEnabled = &enabled;
        EXPECT_TRUE(probe.DoUpdate(pView, FALSE)) << id;
        EXPECT_FALSE(enabled) << id;
    }
}

namespace {

// The fixture assembly manager on the sample database, whose battery model becomes a
// fixture assembly.
class FixtureAssemblyCopy : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_sample = MakeSampleDatabase();
        s_sample->Execute("UPDATE tsydata.lv7loc SET record_type = 'F' WHERE lv7loc_id = 90005;"
                          "DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id IN (SELECT cfg_set_id FROM"
                          " tsyapp.cfg_sets WHERE cfgmgr_type = 76);"
                          "DELETE FROM tsyapp.cfg_sets WHERE cfgmgr_type = 76;" +
                          shelltest::PogListLayoutSql(9762, "Fixture Assemblies", 76,
                                                      {{"lv7loc_userid", "Code", 14}, {"lv7loc_name", "Name", 14}}));
    }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override { OpenApp(*s_sample, "oxel_fixtassemb", "planner pw 1 1 dsn u p"); }
    void TearDown() override { CloseApp(); }

    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

TEST_F(FixtureAssemblyCopy, CopyMakesAnAssemblyOfNoStoreWhoseFixturesPointAtItAndOpensIt)
{
    const bool opened = OpenListSilently(DBDOC_FIXT_ASSEMB);
    ASSERT_TRUE(opened);
    auto views = ViewsOf<CFixtAssembView>();
    ASSERT_EQ(views.size(), 1u);
    CFixtAssembView& view = *views[0];
    ROWCOL row = 0;
    for (ROWCOL r = 1; r <= view.m_pGrid->GetRowCount(); ++r)
        if (view.GetPogId(r) == 90005)
            row = r;
    ASSERT_NE(row, 0u);
    const size_t framesBefore = Frames().size();
    const std::string before = Query("SELECT count(*) FROM tsydata.lv7loc WHERE record_type = 'F'");

    testsupport::DialogScript dialogs;
    dialogs.OnDialog(713, [](CDialog& dialog) { testsupport::ClickButton(dialog, 7018); });  // a new version
    view.m_pGrid->SetSelection(nullptr);
    view.m_pGrid->SelectRange(CGXRange().SetRows(row));
    view.SendMessage(WM_COMMAND, 6304);

    const std::string id = Query("SELECT max(lv7loc_id) FROM tsydata.lv7loc WHERE record_type = 'F'");
    ASSERT_NE(id, "90005");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc WHERE record_type = 'F'"), std::to_string(std::stoi(before) + 1));
    EXPECT_EQ(Query("SELECT lv4loc_id FROM tsydata.lv7loc WHERE lv7loc_id = " + id), "-1");
    for (const char* table : {"lv8loc", "lv9loc"}) {
        SCOPED_TRACE(table);
        const std::string rows = std::string("SELECT count(*) FROM tsydata.") + table + " WHERE lv7loc_id = ";
        EXPECT_EQ(Query(rows + id), Query(rows + "90005"));
        EXPECT_EQ(Query(rows + id + " AND assembly_id = " + id), Query(rows + "90005")) << "each points at the copy";
    }
    bool listed = false;
    for (ROWCOL r = 1; r <= view.m_pGrid->GetRowCount(); ++r)
        listed = listed || std::to_string(view.GetPogId(r)) == id;
    EXPECT_TRUE(listed) << "the list read again";
    EXPECT_EQ(Frames().size(), framesBefore + 1) << "the copy opened in the layout view";
}

TEST_F(PogManagerViews, DistributeOffersTheCurrentPlanogramAndNothingFromTheHeaderRow)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(1001, [](CDialog& dialog) {
            auto& publish = static_cast<CPublishDlg&>(dialog);
            EXPECT_EQ(publish.m_nLevel, HL_SECTION);
            EXPECT_EQ(publish.m_lLocationId, 9502);
            EXPECT_EQ(std::string(publish.m_strLocationName), "Tea");
            testsupport::CancelDialog(dialog);
        });
        pView->m_pGrid->SetCurrentCell(2, 1);
        pView->SendMessage(WM_COMMAND, 6310);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    testsupport::DialogScript none;
    pView->m_pGrid->SetCurrentCell(0, 1);
    pView->SendMessage(WM_COMMAND, 33063);
    EXPECT_TRUE(none.Seen().empty());
}

TEST_F(PogManagerViews, AHostedLogonHidesDistributeAndItsCommandDoesNothing)
{
    CTsyLogon::SetASPApp(TRUE);
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->m_nButtons, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ((pView->GetCommandButton(i)->GetStyle() & WS_VISIBLE) != 0, i != 9) << "button " << i;
    pView->RepositionControls();
    EXPECT_EQ(pView->GetCommandButton(9)->GetStyle() & WS_VISIBLE, 0u) << "laying the buttons out keeps it hidden";
    {
        testsupport::DialogScript none;
        pView->m_pGrid->SetCurrentCell(2, 1);
        pView->SendMessage(WM_COMMAND, 6310);
        pView->SendMessage(WM_COMMAND, 33063);
        EXPECT_TRUE(none.Seen().empty()) << "no Distribute Package dialog";
    }
    CTsyLogon::SetASPApp(FALSE);
}

TEST_F(PogManagerViews, ClosingAsksToSaveAChangedGridSetThenAChangedHighlightSet)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->m_pGridSet, nullptr);
    if (!pView->m_pHighlightSet)
        pView->TakeHighlightSet(new CHighlightSet(0, "Store colours", 52));
    const std::string gridSet = static_cast<LPCTSTR>(pView->m_pGridSet->GetName());
    const std::string highlightSet = static_cast<LPCTSTR>(pView->m_pHighlightSet->GetName());
    {
        testsupport::MessageBoxScript boxes;
        pView->OnClose();
        EXPECT_TRUE(boxes.Seen().empty()) << "nothing changed, nothing asked";
    }
    pView->m_pGridSet->SetDirty(TRUE);
    pView->m_pHighlightSet->SetDirty(TRUE);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Do you want to save the changes to " + gridSet + "?", IDNO)
        .Expect("Do you want to save the changes to " + highlightSet + "?", IDNO);
    pView->OnClose();
    EXPECT_EQ(boxes.Seen().size(), 2u);
    EXPECT_TRUE(pView->m_pGridSet->IsDirty(0)) << "No saves nothing";
}

TEST_F(PogManagerViews, FreezingMarksItsFieldInTheGridSetAndAReloadFreezesAgain)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->m_pGridSet, nullptr);
    CMyGridCtrl& grid = *pView->m_pGrid;
    const int fields = pView->m_pGridCfg->GetFieldCount();
    ASSERT_GE(fields, 3);
    auto marked = [&] {
        std::vector<int> frozen;
        for (int i = 1; i < pView->m_pGridCfg->GetFieldCount(); ++i)
            if (pView->m_pGridCfg->GetFieldDef(i)->GetFreezeField())
                frozen.push_back(i);
        return frozen;
    };
    pView->m_pGridSet->SetDirty(FALSE);
    grid.SetCurrentCell(1, 2);
    pView->SendMessage(WM_COMMAND, 33042);
    EXPECT_TRUE(pView->m_bFrozen);
    EXPECT_EQ(grid.GetFrozenCols(), 2u);
    EXPECT_EQ(marked(), (std::vector<int>{2}));
    EXPECT_TRUE(pView->m_pGridSet->IsDirty(0)) << "the mark is a change of the grid set";
    pView->LoadData();
    EXPECT_EQ(grid.GetFrozenCols(), 2u) << "frozen again after a reload";

    pView->SendMessage(WM_COMMAND, 33042);
    EXPECT_FALSE(pView->m_bFrozen);
    EXPECT_EQ(grid.GetFrozenCols(), 0u);
    EXPECT_TRUE(marked().empty());

    // Transposed: the rows up to the current cell's, and unfreezing scrolls back to the top
    // row shown when they were frozen.
    pView->m_bFieldsAcross = FALSE;
    pView->LoadData();
    const ROWCOL top = grid.GetTopRow();
    grid.SetCurrentCell(2, 1);
    pView->SendMessage(WM_COMMAND, 33042);
    EXPECT_EQ(grid.GetFrozenRows(), 2u);
    EXPECT_EQ(marked(), (std::vector<int>{2}));
    grid.SetTopRow(fields - 1);
    EXPECT_NE(grid.GetTopRow(), top) << "scrolled down while frozen";
    pView->SendMessage(WM_COMMAND, 33042);
    EXPECT_EQ(grid.GetFrozenRows(), 0u);
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(grid.GetTopRow(), top);
}
