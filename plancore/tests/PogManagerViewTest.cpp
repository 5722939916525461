// The planogram manager, the fixture assembly manager and the assignment manager on a real
// database and real windows: the records of each list, the buttons by the selection, the
// context menus of record headers, opening the assignments of one planogram, the assignment
// deletion that keeps approved rows and rows with movement, and the user's initial location.
#include "managers/POGView.h"
#include "managers/PogAssignView.h"
#include "dbviews/FilterDlg.h"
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

#include "GXControl.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "BoxRecorder.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "DialogHooks.h"
#include "helpers/GlobalViews.h"
#include "helpers/GridGroup.h"
#include "helpers/PogListLayouts.h"
#include "FixtAssembLayout.h"
#include "helpers/ShellTestApp.h"

#include "SkuReviewGridView.h"
#include "SkuReviewServer.h"

#include "viewcfg/LegendBox.h"

#include "bars/MiniDockFrameWnd.h"
#include "bars/StatusBar.h"
#include "bars/ToolBar.h"
#include "window/ClipboardData.h"
#include "window/Menu.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "GXInit.h"
#include "managers/IEGridWnd.h"
#include "MapField.h"
#include "FilterExp.h"
#include "FilterGrid.h"
#include "SQLOperator.h"
#include "SavedFilter.h"
#include "managers/OpenPogAssignDlg.h"
#include "CubeCellTransfer.h"
#include "CellControls.h"

#include "afxole.h"

#include <QMimeData>

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One item of a shown pop-up menu: its text (empty for a separator) and whether it was
// grayed or checked.
struct ShownMenuItem {
    // An expected item may give the text alone, as {"Open Planogram..."}; the flags then default
    // to false.
    std::string text;
    bool grayed = false;
    bool checked = false;
    // The comparison covers the text and both flags, so an expected item that names no flag also
    // demands that the shown one was neither grayed nor checked.
    bool operator==(const ShownMenuItem&) const = default;
};

// GoogleTest prints a failed comparison through this operator, so a mismatch shows the text and
// state of each item instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ShownMenuItem& item)
{
    return out << '"' << item.text << '"' << (item.grayed ? " grayed" : "") << (item.checked ? " checked" : "");
}

// Records the items of every pop-up menu shown while it lives; chooses nothing.
class PopupMenuRecorder {
public:
    // Puts a hook in the place where a pop-up menu would be shown. The menu's items are copied
    // while the menu still exists, and the menu itself never waits for a user.
    PopupMenuRecorder()
    {
        // The hook that was set before is kept for the destructor. The lambda holds this, so it
        // must not outlive the recorder, and a copied recorder would restore the same hook twice;
        // copying is therefore deleted.
        m_previous = AfxSetPopupMenuHook([this](HMENU hMenu, HWND) {
            std::vector<ShownMenuItem> items;
            for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
                // Zeroed first, so that an item without text, such as a separator, gives an empty
                // string. A text longer than 127 characters would be cut.
                char text[128] = {};
                ::GetMenuString(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                // The state is a set of bits, so the grayed and checked flags are tested one by
                // one; an item can have both.
                const UINT state = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
                items.push_back({text, (state & MF_GRAYED) != 0, (state & MF_CHECKED) != 0});
            }
            menus.push_back(items);
            // Zero stands for no command chosen, so showing the menu has no further effect on the
            // view.
            return 0u;
        });
    }
    // Puts back the hook that was found at the start. Recorders that overlap must therefore end in
    // the reverse order of their creation.
    ~PopupMenuRecorder() { AfxSetPopupMenuHook(m_previous); }
    PopupMenuRecorder(const PopupMenuRecorder&) = delete;
    PopupMenuRecorder& operator=(const PopupMenuRecorder&) = delete;

    // One list of items for each menu shown, in the order of showing, so an empty list here proves
    // that no menu came up.
    std::vector<std::vector<ShownMenuItem>> menus;

private:
    AFX_POPUPMENU_HOOK m_previous;
};

// The database lives as long as the suite, the application as long as one test. SetUp writes the
// planning rows afresh with fixed ids, so tests can name rows by number; the layouts and other
// tables are not rewritten, and a test that changes those has to put them back.
class PogManagerViews : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // Only what stays the same for the whole suite is written here: the planners' group and the
    // three list layouts. The user of that group is added in SetUp, because tests change the
    // initial location in its row.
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
        // The order of the fields fixes the column numbers used by the tests. In the assignment
        // list the code is column 1, the planogram column 2 and the approval flag column 4.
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

    // Rows that refer to others are deleted before the rows they refer to: assignments, sections,
    // stores, districts. The assignments give each model planogram another state: 9501 has an
    // approved one, 9502 has one plain and one with movement, and 9503 has two plain ones.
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
        // The application opens after the rows are written, since the logon names user 1051 of
        // group 42 and the lists are read from these tables.
        OpenApp(*s_database, "oxel_pogmanager", "planner pw 1051 42 dsn u p");
    }
    // The hosted flag and the initial location are static state of CTsyLogon and would carry over
    // into the next test. They are reset here and not at the end of the tests that set them, so
    // that a failed assertion cannot skip it.
    void TearDown() override
    {
        CTsyLogon::SetASPApp(FALSE);
        CTsyLogon::ClearInitialLocation();
        CloseApp();
    }

    // Opens a list and gives the last view of the wanted type, or null when the list did not open
    // or has no such view. Callers assert on the pointer before they use it.
    template <class View>
    View* Open(DBDOC_VIEW_TYPE type)
    {
        const bool opened = OpenListSilently(type);
        if (!opened)
            return nullptr;
        auto views = ViewsOf<View>();
        return views.empty() ? nullptr : views.back();
    }
    // The planogram ids in row order. Summary lines are left out because they have no record
    // behind them; the totals line would otherwise add an id of its own.
    template <class View>
    static std::vector<long> Ids(View& view)
    {
        std::vector<long> ids;
        for (ROWCOL row = 1; row <= view.m_pGrid->GetRowCount(); ++row)
            if (!view.IsSummaryRow(row))
                ids.push_back(view.GetPogId(row));
        return ids;
    }
    // Uses the record key and not the planogram id, because several assignments can share a
    // planogram: 2 and 3 both belong to 9502.
    static std::vector<long> Keys(CPogAssignView& view)
    {
        std::vector<long> keys;
        for (ROWCOL row = 1; row <= view.m_pGrid->GetRowCount(); ++row)
            if (!view.IsSummaryRow(row))
                keys.push_back(view.GetRecordKey(row));
        return keys;
    }
    // Makes the selection exactly the given rows: the old one is cleared first, and each row is
    // then added. An empty list leaves the current cell alone. The buttons are updated explicitly,
    // so Enabled can be read straight after this call.
    template <class View>
    static void SelectRows(View& view, std::initializer_list<ROWCOL> rows)
    {
        view.m_pGrid->SetSelection(nullptr);
        for (ROWCOL row : rows)
            view.m_pGrid->SelectRange(CGXRange().SetRows(row));
        view.UpdateCommandButtons();
    }
    // One entry for each command button by its index, so the expected lists have to follow the
    // view's own button order.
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

// Goes through the ways a selection can look: none, one free record, one with movement, one
// approved, several, and a view that is read-only. The expected values are compared with the whole
// row of buttons where more than Delete is at stake.
TEST_F(PogManagerViews, TheManagerListsModelPlanogramsAndEnablesItsButtonsByTheSelection)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    // The database holds seven sections, but only the three of record type M belong here. The two
    // of type F are the fixture assemblies and the two of type L are the live sections.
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
    // Record 3 is 9503, whose assignments 4 and 5 are neither approved nor have movement, so
    // nothing holds a button back.
    SelectRows(*pView, {3});
    EXPECT_EQ(Enabled(*pView), B(10, true));
    // Record 2 is 9502. Its assignment 2 is plain, but assignment 3 has movement, and that one is
    // enough to bar the deletion.
    SelectRows(*pView, {2});
    EXPECT_FALSE(Enabled(*pView)[4]) << "a planogram with movement applied is read-only: not deleted";
    SelectRows(*pView, {1});
    EXPECT_EQ(Enabled(*pView), (B{true, true, true, true, false, true, true, true, true, true}))
        << "an approved planogram is not deleted";
    // With several records New, Print, Delete and Group remain, and the commands that work on one
    // planogram go off. Delete is on although record 1 by itself would not allow it.
    SelectRows(*pView, {1, 3});
    EXPECT_EQ(Enabled(*pView), (B{true, false, true, false, true, false, false, false, true, false}));
    // The flag is set before the rows are selected, because SelectRows is what works the buttons
    // out again. Open, Print and Analyze remain, since they write nothing here.
    pView->m_bReadOnly = TRUE;
    SelectRows(*pView, {2});
    EXPECT_EQ(Enabled(*pView), (B{false, true, true, false, false, true, false, false, false, false}));
    pView->m_bReadOnly = FALSE;

    // Record 3 had its Delete button on before, so the preference is the only thing that differs.
    // It is set back to 1 before the test ends, as it does not belong to this view.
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
    // The option belongs to the program and not to the view, so its old value is kept and put back
    // as soon as the menu has been recorded.
    const BOOL includeAssignments = CAppOptions::IncludeAssignmentsOn();
    CAppOptions::SetIncludeAssignments(TRUE);
    SelectRows(*pView, {1, 2});
    // Column 3 holds data. The click must leave both the menu recorder and the selection of
    // records 1 and 2 as they were.
    pView->OnRButtonClickedRowCol(2, 3, 0, CPoint(5, 5));
    EXPECT_TRUE(menus.menus.empty()) << "a cell that is not a record header";
    EXPECT_EQ(pView->GetSelectedRecords(), (std::vector<ROWCOL>{1, 2}));

    pView->OnRButtonClickedRowCol(3, 0, 0, CPoint(5, 5));
    CAppOptions::SetIncludeAssignments(includeAssignments);
    EXPECT_EQ(pView->GetSelectedRecords(), (std::vector<ROWCOL>{3})) << "the clicked record alone";
    ASSERT_EQ(menus.menus.size(), 1u);
    // Empty texts are separators. Include Assignments is checked because the option was switched
    // on above, and no item is grayed because record 3 is free of approval and movement.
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
    // The clicked record is part of the selection this time, so both records stay selected, while
    // the click on record 3 above had replaced the selection.
    pView->OnRButtonClickedRowCol(1, 0, 0, CPoint(5, 5));
    ASSERT_EQ(menus.menus.size(), 2u);
    std::vector<std::string> grayed;
    for (const ShownMenuItem& item : menus.menus[1])
        if (item.grayed)
            grayed.push_back(item.text);
    // Twelve of the menu's items carry a command and eleven are listed here, so Print Planograms
    // is the one that stays usable.
    EXPECT_EQ(grayed, (std::vector<std::string>{"Open Planogram...", "Copy Planogram...", "Include Products",
                                                 "Include Assignments", "Delete Planogram...", "Group Planograms...",
                                                 "Assign Planogram...", "Approve Planogram...",
                                                 "Distribute Planogram...", "View Financials...",
                                                 "Generate Financials..."}));
}

// The fixture assembly manager has six buttons where the planogram manager has ten, and its menu
// has neither separators nor the commands for assigning and approving.
TEST_F(PogManagerViews, TheFixtureAssemblyManagerHasItsOwnButtonsAndAShortMenu)
{
    CFixtAssembView* pView = Open<CFixtAssembView>(DBDOC_FIXT_ASSEMB);
    ASSERT_NE(pView, nullptr);
    // The same section table as before, seen through the record type F.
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
    // Nothing is selected before the click, so the click itself must select record 1. If it did
    // not, the menu would have no record to work on.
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

// A manager's Add names what it adds: the Fixture Assembly Manager a fixture assembly, the
// Planogram Manager the level.
TEST_F(PogManagerViews, EachManagersAddIsTitledWithWhatItAdds)
{
    // The dialog's grid, and the new records' grid set it fills that grid from.
    GXInit();
    CIEGridWnd::RegisterClass();
    // Layout rows store a field by its id in the schema map, which is worked out here from the
    // application's own field number.
    const std::string code = std::to_string(CFieldIdConv::AppField2MapField(67, HL_SECTION, 0x2));
    // This grid set is extra to those written for the suite. It is removed again at the end of the
    // test, because SetUp does not clear the layout tables.
    s_database->Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
                        "(9202, 'New Planogram', 20, 1);"
                        "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title,"
                        " field_width) VALUES (9202, 7, 1, " + code + ", 'Code', 20)");
    struct Case {
        DBDOC_VIEW_TYPE type;
        const char* title;
    } cases[] = {{DBDOC_FIXT_ASSEMB, "Add Fixture Assembly"}, {DBDOC_POG_MANAGER, "Add Section"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The casts give both branches of the conditional one type, the base class the two views
        // share.
        CPogBaseView* pView = c.type == DBDOC_FIXT_ASSEMB ? static_cast<CPogBaseView*>(Open<CFixtAssembView>(c.type))
                                                          : static_cast<CPogBaseView*>(Open<CPOGView>(c.type));
        ASSERT_NE(pView, nullptr);
        // Stays empty if the dialog never comes, and the comparison after the command then fails.
        std::string title;
        testsupport::DialogScript dialogs;
        // The title is read while the dialog is open, through the captured variable, and the
        // dialog is then cancelled so that no record is added.
        dialogs.OnDialog(281, [&](CDialog& dialog) {  // the add record dialog
            CString text;
            dialog.GetWindowText(text);
            title = static_cast<LPCTSTR>(text);
            testsupport::CancelDialog(dialog);
        });
        pView->SendMessage(WM_COMMAND, 6301);
        EXPECT_EQ(title, c.title);
        // The first manager is closed before the second one opens, so each pass works with a
        // single manager.
        pView->GetParentFrame()->DestroyWindow();
    }
    s_database->Execute("DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 9202;"
                        "DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id = 9202");
}

TEST_F(PogManagerViews, ApproveOpensTheAssignmentsOfTheSelectedPlanogram)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    // Two records first: the command must refuse a selection that does not name one planogram, and
    // this is checked before there is an assignment view that could confuse the count.
    SelectRows(*pView, {1, 2});
    pView->SendMessage(WM_COMMAND, 6308);
    EXPECT_TRUE(ViewsOf<CPogAssignView>().empty()) << "several planograms open nothing";

    SelectRows(*pView, {3});
    pView->SendMessage(WM_COMMAND, 6308);
    auto assignViews = ViewsOf<CPogAssignView>();
    ASSERT_EQ(assignViews.size(), 1u);
    // Planogram 9503 has assignment 4 in store 4952 and assignment 5 in store 4951, so the list is
    // limited by planogram and not by store.
    EXPECT_EQ(Keys(*assignViews[0]), (std::vector<long>{4, 5})) << "the assignments of 9503";
    CString caption;
    assignViews[0]->GetParentFrame()->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Planogram Assignment Manager");
}

TEST_F(PogManagerViews, AssignmentButtonsFollowApprovalAndMovement)
{
    CPogAssignView* pView = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pView, nullptr);
    // The keys come as 1 to 5, so in the cases below a row number is the key of its assignment as
    // well.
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
    // For rows 1 and 3 together Approve, Unapprove and Delete are all on, though row 3 alone
    // offers none of them. With a mixed selection the buttons do not decide; Delete, for one,
    // sorts out the rows when it runs.
    for (const Case& c : cases) {
        SelectRows(*pView, c.rows);
        EXPECT_EQ(Enabled(*pView), c.enabled) << "first row " << (c.rows.size() ? *c.rows.begin() : 0);
    }
    PopupMenuRecorder menus;
    // As in the assembly manager, the click has to select the record itself. It is the approved
    // assignment, so the grayed items match the buttons that are off for row 1.
    SelectRows(*pView, {});
    pView->OnRButtonClickedRowCol(1, 0, 0, CPoint(5, 5));
    ASSERT_EQ(menus.menus.size(), 1u);
    const Menu approved = {{"Open Planogram..."}, {"Print Planograms..."}, {"Delete Assignment...", true},
                           {""}, {"Approve...", true}, {"Unapprove..."}, {""}, {"Layout Analysis Setup..."}};
    EXPECT_EQ(menus.menus[0], approved);
    testsupport::SaveScreenshot(*m_pMain, "planogram-assignment-view");
}

// Each case selects assignments by key, sends the command, and compares the request the server
// received and the grid that opened on it with the expected kind, stores and date.
TEST_F(PogManagerViews, LayoutAnalysisSetupHandsTheSelectedAssignmentsToTheItemAnalysisServer)
{
    // Assignments 1, 2 and 5 of store 4951 (5 planned for 1 May, the others undated), 4 of
    // store 4952.
    s_database->Execute("UPDATE tsydata.pogmaster SET pog_planned_start = DATE '2026-05-01' WHERE pog_master_id = 5");
    CPogAssignView* pView = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pView, nullptr);
    // An update in PostgreSQL can move a row within its table, and this list has no sort, so a
    // key's row is looked up and not assumed.
    std::map<long, ROWCOL> rowOf;
    for (ROWCOL row = 1; row <= pView->m_pGrid->GetRowCount(); ++row)
        if (!pView->IsSummaryRow(row))
            rowOf[pView->GetRecordKey(row)] = row;
    // Expected for the assignment that has no planned date, in the same year, month and day form
    // as the other dates.
    const std::string today = static_cast<LPCTSTR>(COleDateTime::GetCurrentTime().Format("%Y-%m-%d"));
    // The kind follows from the selection: 0 for one assignment, 7 for several of one store, 3 for
    // several stores. Two dates in one store, 5 with 1 May and 2 with none, are refused. An empty
    // date means that the date is not compared.
    const struct {
        const char* what;
        std::vector<long> keys;
        long kind;  // -1: refused, nothing submitted
        std::vector<long> stores;
        std::string date;
    } cases[] = {
        {"one assignment without a date: sent as now", {2}, 0, {4951}, today},
        {"one assignment with its planned date", {5}, 0, {4951}, "2026-05-01"},
        {"several of one store", {1, 2}, 7, {4951, 4951}, ""},
        {"several stores", {2, 4}, 3, {4951, 4952}, ""},
        {"two dates in one store", {2, 5}, -1, {}, ""},
    };
    // The servers the library offers once it is attached, as the application attaches it.
    RegisterSkuReviewServers();
    // After this the first accepted request is looked up under 1, and lastRequest can count along
    // from 0.
    CSkuReviewRequests::Clear();
    long lastRequest = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pView->m_pGrid->SetSelection(nullptr);
        for (long key : c.keys) {
            ASSERT_EQ(rowOf.count(key), 1u) << key;
            pView->m_pGrid->SelectRange(CGXRange().SetRows(rowOf[key]));
        }
        // Grids of earlier cases stay open, so the check is that one has been added and not that
        // one exists.
        const size_t viewsBefore = ViewsOf<CSkuReviewGridView>().size();
        {
            testsupport::MessageBoxScript boxes;
            if (c.kind < 0)
                boxes.Expect("You can only select multiple planograms for a given store if the planned set date", IDOK);
            pView->SendMessage(WM_COMMAND, 33145);
        }
        testsupport::ProcessPendingEvents();
        // A refused selection must neither use up a request number nor open a grid, so lastRequest
        // is not raised here.
        if (c.kind < 0) {
            EXPECT_EQ(CSkuReviewRequests::Find(lastRequest + 1), nullptr) << "nothing submitted";
            EXPECT_EQ(ViewsOf<CSkuReviewGridView>().size(), viewsBefore);
            continue;
        }
        const SkuReviewRequest* pRequest = CSkuReviewRequests::Find(++lastRequest);
        ASSERT_NE(pRequest, nullptr);
        EXPECT_EQ(pRequest->kind, c.kind);
        // Sorted copies are compared, because the order of the keys within a request is not what
        // is tested.
        std::vector<long> keys = pRequest->masterKeys;
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, c.keys);
        // There is one store for each assignment and not one for each different store: assignments
        // 1 and 2 give 4951 twice.
        std::vector<long> stores = pRequest->stores;
        std::sort(stores.begin(), stores.end());
        EXPECT_EQ(stores, c.stores);
        if (!c.date.empty())
            EXPECT_EQ(static_cast<LPCTSTR>(COleDateTime(pRequest->date).Format("%Y-%m-%d")), c.date);
        // The item analysis grid opens on the request, approval allowed, and shows it.
        const auto grids = ViewsOf<CSkuReviewGridView>();
        ASSERT_EQ(grids.size(), viewsBefore + 1);
        CSkuReviewGridView* pGrid = nullptr;
        // The grid is found by its request id, as the position of the new one among the open grids
        // is not relied on.
        for (CSkuReviewGridView* pOpen : grids)
            if (static_cast<LPCTSTR>(pOpen->GetRequestID()) == std::to_string(lastRequest))
                pGrid = pOpen;
        ASSERT_NE(pGrid, nullptr) << "a grid of the request";
        EXPECT_TRUE(pGrid->IsApprovalAllowed());
        // The item analysis grid has a line for each assignment of the request and no totals line,
        // so the row count must equal the number of keys.
        EXPECT_EQ(pGrid->GetRowCount(), c.keys.size());
        EXPECT_EQ(static_cast<LPCTSTR>(pGrid->GetValueRowCol(1, 5)), std::to_string(pRequest->masterKeys.front()));
        EXPECT_EQ(static_cast<LPCTSTR>(pGrid->GetValueRowCol(1, 3)), std::to_string(c.kind));
    }
    // Without the server nothing happens and nothing is said.
    RevokeSkuReviewServers();
    // Assignment 2 by itself was accepted as the first case, so the missing server is the only
    // reason left for nothing to happen.
    SelectRows(*pView, {rowOf[2]});
    pView->SendMessage(WM_COMMAND, 33145);
    EXPECT_EQ(CSkuReviewRequests::Find(lastRequest + 1), nullptr);
    // The registration, the request id and the approval flag are shared by the whole program, so
    // they are set back for the tests that follow.
    RegisterSkuReviewServers();
    CSkuReviewGridView::SetRequestID("");
    CSkuReviewGridView::SetApprovalAllowed(false);
}

// The same deletion is tried with No, then with Yes on a mixed selection, and then on single
// assignments. With several rows the ones that cannot go are passed over silently; with a single
// one the reason is given.
TEST_F(PogManagerViews, DeletingSeveralAssignmentsKeepsApprovedOnesAndThoseWithMovement)
{
    CPogAssignView* pView = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pView, nullptr);
    {
        // Answers each box with No and keeps its text. The block ends the recorder before the next
        // one, which answers Yes, takes over.
        BoxRecorder no(IDNO);
        SelectRows(*pView, {1, 2, 3, 4});
        pView->SendMessage(WM_COMMAND, 6305);
        ASSERT_EQ(no.boxes.size(), 1u);
        // Looking backwards from position 0 and finding the text at 0 means that the message
        // begins with it; whatever may follow in the box is not compared.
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
    // Of the four selected only 2 and 4 are gone. 1 is approved, 3 has movement, and 5 was not
    // selected.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(pog_master_id::text, ',' ORDER BY pog_master_id) FROM"
                                     " tsydata.pogmaster"),
              "1,3,5");
    EXPECT_EQ(Keys(*pView), (std::vector<long>{1, 3, 5})) << "the list read again";

    // One approved assignment: its reason, nothing deleted.
    BoxRecorder yes(IDYES);
    SelectRows(*pView, {1});
    // Another command number than the one sent above, leading to the same deletion.
    pView->SendMessage(WM_COMMAND, 33052);
    // The recorder goes on counting through the three attempts. A refused one shows the question
    // and the reason, so there are 2 boxes, then 4; the last, which deletes, adds the question
    // alone and makes 5.
    ASSERT_EQ(yes.boxes.size(), 2u);
    EXPECT_STREQ(yes.boxes[1].text, "Assignment approved - can't delete assignment.");
    // The list now holds keys 1, 3 and 5 on rows 1, 2 and 3, so row numbers and keys no longer
    // agree.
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
    // The application had already logged on when the user's row was changed, so the location is
    // read again. It has to be in place before the list opens, since the list is limited by it.
    ASSERT_TRUE(CTsyLogon::ReadInitialLocation(m_app->GetLorvantiDb(), 1051));
    ASSERT_EQ(CTsyLogon::GetInitialLocationLevel(), 3);
    CPogAssignView* pView = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pView, nullptr);
    // Both belong to live section 9512 in store 4952, the store of district 302.
    EXPECT_EQ(Keys(*pView), (std::vector<long>{3, 4}));
}

// The same limit by location as for a district, one level at a time: the aisle reaches its
// assignments through the section put under it, and the section reaches its own directly.
TEST_F(PogManagerViews, AUserOfAnAisleOrASectionSeesOnlyTheAssignmentsUnderIt)
{
    // Only section 9511 is placed under the aisle, so assignments 1, 2 and 5 are expected for the
    // aisle and 3 and 4, which belong to 9512, for the other case.
    s_database->Execute("INSERT INTO tsydata.lv6loc (lv6loc_id, lv6loc_userid) VALUES (601, 'A601');"
                        "UPDATE tsydata.lv7loc SET lv6loc_id = 601 WHERE lv7loc_id = 9511");
    struct Case {
        int level;
        long id;
        std::vector<long> keys;
    } cases[] = {{6, 601, {1, 2, 5}}, {7, 9512, {3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        s_database->Execute("UPDATE tsyapp.tsy_user SET init_loc_level = " + std::to_string(c.level) +
                            ", init_loc_id = " + std::to_string(c.id) + " WHERE tsy_user_id = 1051");
        // The location is kept from the logon, so each pass has to read it again after changing
        // the user's row and before opening the list.
        ASSERT_TRUE(CTsyLogon::ReadInitialLocation(m_app->GetLorvantiDb(), 1051));
        ASSERT_EQ(CTsyLogon::GetInitialLocationLevel(), c.level);
        CPogAssignView* pView = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(Keys(*pView), c.keys);
        // The view is closed so that the next pass, which opens the list with another location,
        // does not find this one.
        pView->GetParentFrame()->DestroyWindow();
    }
    // SetUp does not clear the aisle table, so the added aisle is removed here, after the sections
    // have let go of it.
    s_database->Execute("UPDATE tsydata.lv7loc SET lv6loc_id = NULL; DELETE FROM tsydata.lv6loc");
}

TEST_F(PogManagerViews, ApprovalFieldsAndRowsWithMovementAreReadOnlyInTheAssignmentList)
{
    CPogAssignView* pView = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pView, nullptr);
    // The list has no sort: the rows come as the database returns them.
    const std::vector<long> keys = Keys(*pView);
    // Sorted only to check that the five expected keys are present; the unsorted list is still
    // needed to find their rows.
    std::vector<long> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<long>{1, 2, 3, 4, 5}));
    // A key's place in the list plus one is its row, as row 0 is the header: the first key is on
    // row 1. This holds because the summary line comes after the records and because the keys were
    // checked to be present.
    const auto rowOf = [&](long key) {
        return static_cast<ROWCOL>(std::find(keys.begin(), keys.end(), key) - keys.begin() + 1);
    };
    CMyGridCtrl& grid = *pView->m_pGrid;
    // Composes the cell's full style, as the grid would for drawing, and demands three things: the
    // read-only attribute is set in the style, it is on, and the cell has the grey background that
    // shows it.
    const auto readOnly = [&](ROWCOL row, ROWCOL col) {
        CGXStyle style;
        grid.ComposeStyleRowCol(row, col, &style);
        return style.GetIncludeReadOnly() && style.GetReadOnly() && style.GetInterior().GetColor() == RGB(192, 192, 192);
    };
    // Column 4 is the approval flag: read-only on every row; the planogram column edits on a
    // row without movement and not on the row with it (key 3).
    for (ROWCOL row = 1; row <= 5; ++row)
        EXPECT_TRUE(readOnly(row, 4)) << row;
    // The row with movement is closed as a whole, unlike the approval column, which is closed on
    // each row for its own reason.
    for (ROWCOL col = 1; col <= 5; ++col)
        EXPECT_TRUE(readOnly(rowOf(3), col)) << col;
    EXPECT_FALSE(readOnly(rowOf(2), 2)) << "the planogram of a row without movement";
    testsupport::SaveScreenshot(*m_pMain, "planogram-assignment-read-only");
}

// Asks the view for the state of each command as a menu or tool bar would, without needing either
// of them on the screen.
TEST_F(PogManagerViews, TheAssignmentListDisablesTheManagersOtherCommands)
{
    CPogAssignView* pView = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pView, nullptr);
    for (UINT id : {32978u, 33050u, 33051u, 33053u, 33047u, 33048u}) {
        // Starts as true, so a command that no handler answers keeps it and fails the check below.
        bool enabled = true;
        // A command state object with no menu item or button behind it. Enable hands the answer to
        // the test and marks it as changed, so DoUpdate knows that a handler has decided.
        struct Probe : CCmdUI {
            bool* pEnabled = nullptr;
            void Enable(BOOL bOn) override { *pEnabled = bOn != FALSE; m_bEnableChanged = TRUE; }
        } probe;
        probe.m_nID = id;
        probe.pEnabled = &enabled;
        // FALSE tells DoUpdate not to disable a command just because it has no handler, so a
        // disabled result must come from the view's own handler.
        EXPECT_TRUE(probe.DoUpdate(pView, FALSE)) << id;
        EXPECT_FALSE(enabled) << id;
    }
}

namespace {

// The fixture assembly manager on the sample database, whose battery model becomes a
// fixture assembly.
class FixtureAssemblyCopy : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // The layouts the sample has for this list are removed, the fields before the sets that the
    // query finds them by. The list then opens with the two columns Code and Name of layout 9762.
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
    // The line of the assembly in the list; 0 when it is not listed.
    static ROWCOL LineOf(CFixtAssembView& view, long pogId)
    {
        for (ROWCOL r = 1; r <= view.m_pGrid->GetRowCount(); ++r)
            if (view.GetPogId(r) == pogId)
                return r;
        return 0;
    }

    // The assembly's line of the fixture assembly list selected and a drag of it started; null
    // when the list or the line is missing or the drag did not start.
    CMyGridCtrl* DragAssembly(long pogId)
    {
        if (!OpenListSilently(DBDOC_FIXT_ASSEMB))
            return nullptr;
        auto views = ViewsOf<CFixtAssembView>();
        // With more than one view open it would be unclear which list the drag belongs to, so that
        // counts as a failure too.
        if (views.size() != 1u)
            return nullptr;
        CFixtAssembView& view = *views[0];
        const ROWCOL row = LineOf(view, pogId);
        if (row == 0)
            return nullptr;
        view.m_pGrid->SetSelection(nullptr);
        view.m_pGrid->SelectRange(CGXRange().SetRows(row));
        return view.m_pGrid->StartRecordDrag(row, 0) ? view.m_pGrid : nullptr;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

// A copied assembly is checked at three places: its own row in the database, the fixtures and
// sub-fixtures below it, and the windows, where the list must show it and the layout must have
// opened.
TEST_F(FixtureAssemblyCopy, CopyMakesAnAssemblyOfNoStoreWhoseFixturesPointAtItAndOpensIt)
{
    const bool opened = OpenListSilently(DBDOC_FIXT_ASSEMB);
    ASSERT_TRUE(opened);
    auto views = ViewsOf<CFixtAssembView>();
    ASSERT_EQ(views.size(), 1u);
    CFixtAssembView& view = *views[0];
    const ROWCOL row = LineOf(view, 90005);
    ASSERT_NE(row, 0u);
    // The count is taken before the command, because the list itself already has a frame.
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
    // The copy carries -1 in its store column and not a null.
    EXPECT_EQ(Query("SELECT lv4loc_id FROM tsydata.lv7loc WHERE lv7loc_id = " + id), "-1");
    for (const char* table : {"lv8loc", "lv9loc"}) {
        SCOPED_TRACE(table);
        // The text ends right after the equals sign, so an id, and for the copy a further
        // condition, can be appended.
        const std::string rows = std::string("SELECT count(*) FROM tsydata.") + table + " WHERE lv7loc_id = ";
        // First the number of rows must match the source's, then the number of those that also
        // name the copy as their assembly. Together this means that no copied row still points at
        // 90005.
        EXPECT_EQ(Query(rows + id), Query(rows + "90005"));
        EXPECT_EQ(Query(rows + id + " AND assembly_id = " + id), Query(rows + "90005")) << "each points at the copy";
    }
    // Read without opening the list again, so the copy can only be found if the command refreshed
    // it.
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
        // The dialog's members are checked before it is cancelled, so nothing is distributed.
        dialogs.OnDialog(1001, [](CDialog& dialog) {
            auto& publish = static_cast<CPublishDlg&>(dialog);
            EXPECT_EQ(publish.m_nLevel, HL_SECTION);
            EXPECT_EQ(publish.m_lLocationId, 9502);
            EXPECT_EQ(std::string(publish.m_strLocationName), "Tea");
            testsupport::CancelDialog(dialog);
        });
        // No row is selected here: the planogram comes from the current cell. Row 2 is 9502, whose
        // name is Tea.
        pView->m_pGrid->SetCurrentCell(2, 1);
        pView->SendMessage(WM_COMMAND, 6310);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    testsupport::DialogScript none;
    // Row 0 is the header and has no record, so there is nothing to offer. The command is sent
    // under a second number, which the next test pairs with the first one as well.
    pView->m_pGrid->SetCurrentCell(0, 1);
    pView->SendMessage(WM_COMMAND, 33063);
    EXPECT_TRUE(none.Seen().empty());
}

TEST_F(PogManagerViews, AHostedLogonHidesDistributeAndItsCommandDoesNothing)
{
    // Set before the list opens, since the buttons are expected to be right from the start and not
    // only after a change.
    CTsyLogon::SetASPApp(TRUE);
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->m_nButtons, 10);
    // Reads the button's own visible bit. Asking whether the window is visible would also depend
    // on the windows around it. Distribute is the last button, number 9.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ((pView->GetCommandButton(i)->GetStyle() & WS_VISIBLE) != 0, i != 9) << "button " << i;
    pView->RepositionControls();
    EXPECT_EQ(pView->GetCommandButton(9)->GetStyle() & WS_VISIBLE, 0u) << "laying the buttons out keeps it hidden";
    {
        testsupport::DialogScript none;
        // The same cell from which the test above got the dialog, so its absence is due to the
        // logon.
        pView->m_pGrid->SetCurrentCell(2, 1);
        pView->SendMessage(WM_COMMAND, 6310);
        pView->SendMessage(WM_COMMAND, 33063);
        EXPECT_TRUE(none.Seen().empty()) << "no Distribute Package dialog";
    }
    CTsyLogon::SetASPApp(FALSE);
}

// Closing is tried first with nothing changed and then with both sets changed. OnClose is called
// directly and leaves the view in place, so it can be called twice and the sets can be looked at
// afterwards.
TEST_F(PogManagerViews, ClosingAsksToSaveAChangedGridSetThenAChangedHighlightSet)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->m_pGridSet, nullptr);
    // The manager may open without a highlight set, and the second question needs one, so it is
    // given a set in that case.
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
    // The expected boxes are listed in the order of the questions: the grid set, then the
    // highlight set. Both are answered with No.
    boxes.Expect("Do you want to save the changes to " + gridSet + "?", IDNO)
        .Expect("Do you want to save the changes to " + highlightSet + "?", IDNO);
    pView->OnClose();
    EXPECT_EQ(boxes.Seen().size(), 2u);
    // The set stays marked as changed, since its changes were neither saved nor taken back.
    EXPECT_TRUE(pView->m_pGridSet->IsDirty(0)) << "No saves nothing";
}

TEST_F(PogManagerViews, FreezingMarksItsFieldInTheGridSetAndAReloadFreezesAgain)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->m_pGridSet, nullptr);
    CMyGridCtrl& grid = *pView->m_pGrid;
    const int fields = pView->m_pGridCfg->GetFieldCount();
    // Field 0 has no column of its own, so three fields are the least with which there is a column
    // 2 to freeze.
    ASSERT_GE(fields, 3);
    // The numbers of the fields marked as frozen. The search starts at 1, and from there a field's
    // number is also its column, or its row when the list is transposed.
    auto marked = [&] {
        std::vector<int> frozen;
        for (int i = 1; i < pView->m_pGridCfg->GetFieldCount(); ++i)
            if (pView->m_pGridCfg->GetFieldDef(i)->GetFreezeField())
                frozen.push_back(i);
        return frozen;
    };
    // Cleared first, so the changed state checked after freezing can only come from the freezing.
    pView->m_pGridSet->SetDirty(FALSE);
    // Freezing goes by the current cell: column 2 freezes columns 1 and 2, but only field 2, the
    // last of them, is marked.
    grid.SetCurrentCell(1, 2);
    pView->SendMessage(WM_COMMAND, 33042);
    EXPECT_TRUE(pView->m_bFrozen);
    EXPECT_EQ(grid.GetFrozenCols(), 2u);
    EXPECT_EQ(marked(), (std::vector<int>{2}));
    EXPECT_TRUE(pView->m_pGridSet->IsDirty(0)) << "the mark is a change of the grid set";
    pView->LoadData();
    EXPECT_EQ(grid.GetFrozenCols(), 2u) << "frozen again after a reload";

    // The same command undoes the freezing, and the mark has to go with it, or the next load would
    // freeze again.
    pView->SendMessage(WM_COMMAND, 33042);
    EXPECT_FALSE(pView->m_bFrozen);
    EXPECT_EQ(grid.GetFrozenCols(), 0u);
    EXPECT_TRUE(marked().empty());

    // Transposed: the rows up to the current cell's, and unfreezing scrolls back to the top
    // row shown when they were frozen.
    pView->m_bFieldsAcross = FALSE;
    // The fields now run down the rows. The second field is therefore frozen by rows, while the
    // mark is still kept at the field and so stays the same.
    pView->LoadData();
    // Noted before the freezing, because this is the row to which unfreezing has to return.
    const ROWCOL top = grid.GetTopRow();
    grid.SetCurrentCell(2, 1);
    pView->SendMessage(WM_COMMAND, 33042);
    EXPECT_EQ(grid.GetFrozenRows(), 2u);
    EXPECT_EQ(marked(), (std::vector<int>{2}));
    // Scrolls to the row of the last field, so that the return to the old top row can be told from
    // standing still.
    grid.SetTopRow(fields - 1);
    EXPECT_NE(grid.GetTopRow(), top) << "scrolled down while frozen";
    pView->SendMessage(WM_COMMAND, 33042);
    EXPECT_EQ(grid.GetFrozenRows(), 0u);
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(grid.GetTopRow(), top);
}

namespace {

// Separators are returned along with the commands, as ID_SEPARATOR, so a comparison checks the
// grouping of the buttons too.
std::vector<UINT> BarIds(CToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetItemID(i));
    return ids;
}

std::string PogWindowText(CWnd& window)
{
    CString text;
    window.GetWindowText(text);
    return static_cast<LPCTSTR>(text);
}

// The width of a bitmap resource in pixels; 0 when it is missing.
int BitmapWidth(UINT id)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id))
        return 0;
    BITMAP info{};
    bitmap.GetBitmap(&info);
    return info.bmWidth;
}

}  // namespace

// The three lists are opened one after the other and compared by tool bar, caption and status bar.
// Each is closed through OnClose, after which its bars must be found in the profile.
TEST_F(PogManagerViews, TheManagersOpenWithTheirToolBarsCaptionsAndFourStatusPanes)
{
    // Each list's own buttons, then the grid group after a separator.
    const std::vector<UINT> manager = {32798, 109,   32858, 32906,        32896, ID_SEPARATOR, 32978, ID_SEPARATOR,
                                       32940, ID_SEPARATOR, 57607, 57609, ID_SEPARATOR, 57634, 57637, ID_SEPARATOR,
                                       33042, 50040, 50038, 33130};
    // The planogram manager's bar without 32978 and the separator after it; that command is among
    // those the assignment list disables.
    const std::vector<UINT> assignments = {32798, 109,   32858,        32906, 32896,        ID_SEPARATOR, 32940,
                                           ID_SEPARATOR, 57607, 57609, ID_SEPARATOR, 57634, 57637, ID_SEPARATOR,
                                           33042, 50040, 50038, 33130};
    // One 16-pixel picture per command of each bar.
    EXPECT_EQ(BitmapWidth(463), 16 * 11);
    // The strip counts the list's own commands, ten from 32798 to 57637, which makes 160 pixels.
    // The four of the grid group that follow are not counted in it.
    EXPECT_EQ(BitmapWidth(467), 16 * 10);

    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->m_pToolBar, nullptr);
    EXPECT_EQ(BarIds(*pView->m_pToolBar), manager);
    EXPECT_EQ(PogWindowText(*pView->m_pToolBar), "Planogram Manager");
    // The bar belongs to the list's own frame and not to the main window.
    EXPECT_EQ(pView->m_pToolBar->GetDockingFrame(), pView->GetParentFrame());
    ASSERT_NE(pView->m_pStatusBar, nullptr);
    EXPECT_EQ(pView->m_pStatusBar->GetCount(), 4);
    // Moving the current cell is enough to bring the panes up to date: row 3 is shown with five
    // digits as 00003, and column 2 with four as 0002.
    pView->m_pGrid->SetCurrentCell(3, 2);
    EXPECT_EQ(std::string(pView->m_pStatusBar->GetPaneText(2)), "00003");
    EXPECT_EQ(std::string(pView->m_pStatusBar->GetPaneText(3)), "0002");
    EXPECT_FALSE(std::string(pView->m_pStatusBar->GetPaneText(1)).empty()) << "the plane's name";
    testsupport::SaveScreenshot(*m_pMain, "planogram-manager-bars");
    // Closing keeps the bars under the view's key.
    pView->OnClose();
    // The default of 0 makes the check fail when nothing was stored under this key.
    EXPECT_GE(m_app->GetProfileInt("PogViewToolbars-Summary", "Bars", 0), 2);

    CFixtAssembView* pAssemblies = Open<CFixtAssembView>(DBDOC_FIXT_ASSEMB);
    ASSERT_NE(pAssemblies, nullptr);
    ASSERT_NE(pAssemblies->m_pToolBar, nullptr);
    // The fixture assembly manager has the same commands as the planogram manager; only the
    // caption and the profile key differ.
    EXPECT_EQ(BarIds(*pAssemblies->m_pToolBar), manager);
    EXPECT_EQ(PogWindowText(*pAssemblies->m_pToolBar), "Fixture Assembly Manager");
    pAssemblies->OnClose();
    EXPECT_GE(m_app->GetProfileInt("FAviewToolbars-Summary", "Bars", 0), 2);

    CPogAssignView* pAssign = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pAssign, nullptr);
    ASSERT_NE(pAssign->m_pToolBar, nullptr);
    EXPECT_EQ(BarIds(*pAssign->m_pToolBar), assignments);
    EXPECT_EQ(PogWindowText(*pAssign->m_pToolBar), "Planogram Assignment Manager");
    ASSERT_NE(pAssign->m_pStatusBar, nullptr);
    EXPECT_EQ(pAssign->m_pStatusBar->GetCount(), 4);
    pAssign->OnClose();
    EXPECT_GE(m_app->GetProfileInt("PogAssignToolbars-Summary", "Bars", 0), 2);
    testsupport::SaveScreenshot(*m_pMain, "planogram-assignment-bars");
}

// Follows one floating tool bar through a change of the active view, minimising, restoring and
// docking, with the legend window beside it for the middle part.
TEST_F(PogManagerViews, AFloatingToolBarGoesWithItsViewAndTheLegendWithTheFrame)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    CFrameWnd* pFrame = pView->GetParentFrame();
    CMiniDockFrameWnd* pFloat = CMiniDockFrameWnd::Float(pFrame, pView->m_pToolBar, CPoint(40, 40));
    ASSERT_NE(pFloat, nullptr);
    EXPECT_TRUE(pView->m_pToolBar->IsFloating());
    EXPECT_EQ(pView->GetFloatingBarFrame(), pFloat);
    EXPECT_EQ(pView->m_pToolBar->GetDockingFrame(), pFrame) << "the bar stays its frame's";
    EXPECT_TRUE(pFloat->IsWindowVisible());
    testsupport::SaveScreenshot(*m_pMain, "planogram-manager-floating-bar");

    // Another view active: the floating bar goes; this one again: it comes back.
    CPogAssignView* pOther = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pOther, nullptr);
    // Opening the second list has made it the active one, so the bar must be hidden without a
    // further step.
    EXPECT_FALSE(pFloat->IsWindowVisible());
    static_cast<CMDIChildWnd*>(pFrame)->MDIActivate();
    testsupport::PumpMessages();
    EXPECT_TRUE(pFloat->IsWindowVisible());

    // Minimised, neither the floating bar nor the legend shows; restored, both do.
    if (!pView->m_pHighlightSet)
        pView->TakeHighlightSet(new CHighlightSet(0, "Store colours", 52));
    pView->OnHighlightLegend();
    ASSERT_NE(pView->m_pLegend, nullptr);
    ASSERT_TRUE(pView->m_pLegend->GetSafeHwnd());
    EXPECT_TRUE(pView->m_pLegend->IsWindowVisible());
    pFrame->ShowWindow(SW_MINIMIZE);
    testsupport::PumpMessages();
    EXPECT_FALSE(pFloat->IsWindowVisible());
    EXPECT_FALSE(pView->m_pLegend->IsWindowVisible());
    pFrame->ShowWindow(SW_RESTORE);
    // The frame is activated as well as restored, because the floating bar shows only while its
    // view is the active one.
    static_cast<CMDIChildWnd*>(pFrame)->MDIActivate();
    testsupport::PumpMessages();
    EXPECT_TRUE(pView->m_pLegend->IsWindowVisible());
    EXPECT_TRUE(pFloat->IsWindowVisible());

    // Docked again, the small frame goes.
    pFrame->DockControlBar(pView->m_pToolBar, AFX_IDW_DOCKBAR_TOP);
    EXPECT_FALSE(pView->m_pToolBar->IsFloating());
    EXPECT_EQ(pView->m_pToolBar->GetParentFrame(), pFrame);
    // Looked at after the pump, so that the small frame may also go by way of a posted message.
    testsupport::PumpMessages();
    EXPECT_EQ(pView->GetFloatingBarFrame(), nullptr);
}

namespace {

// The cube-cell block of the grid's last drag; empty when it carried none.
std::vector<unsigned char> DraggedBlock(CMyGridCtrl& grid)
{
    // There is no data source before the first drag, and after one it keeps the data of the last
    // drag, which lets the tests look at it once the drag is over.
    COleDataSource* pSource = grid.GetDndDataSource();
    if (!pSource)
        return {};
    // The mime data is made new for this call, and the pointer deletes it again at the end. The
    // bytes are copied out before that.
    std::unique_ptr<QMimeData> data(pSource->CreateMimeData());
    QByteArray bytes;
    if (!AfxGetFormatData(*data, static_cast<CLIPFORMAT>(CRivletApp::m_cfCubeCell), bytes))
        return {};
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::vector<long> KeyIds(const std::vector<CubeCellKey>& keys)
{
    std::vector<long> ids;
    for (const CubeCellKey& key : keys)
        ids.push_back(key.id);
    return ids;
}

// The keys of the drag's block, as this process reads them.
bool DraggedKeys(CMyGridCtrl& grid, std::vector<CubeCellKey>& keys)
{
    // The process id is part of the check: a block is accepted only by the process that wrote it.
    const std::vector<unsigned char> block = DraggedBlock(grid);
    return DecodeCubeCellKeys(block.data(), block.size(), static_cast<std::uint32_t>(::getpid()), keys);
}

}  // namespace

TEST_F(PogManagerViews, DraggedRecordsCarryTheirCellKeysAndTheAssignmentListCarriesNothing)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    CMyGridCtrl& grid = *pView->m_pGrid;
    EXPECT_TRUE(grid.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS) << "Enter, Tab and arrows stay in the grid";
    EXPECT_FALSE(grid.StartRecordDrag(1, 1)) << "a data cell is no record header";
    // The drag starts on record 3, which is selected, so the whole selection goes along. The keys
    // are expected in row order, not beginning with the record under the mouse.
    SelectRows(*pView, {1, 3});
    ASSERT_TRUE(grid.StartRecordDrag(3, 0));
    EXPECT_EQ(grid.m_draggedCells.size(), 2u);
    const std::vector<unsigned char> block = DraggedBlock(grid);
    std::vector<CubeCellKey> keys;
    ASSERT_TRUE(DecodeCubeCellKeys(block.data(), block.size(), static_cast<std::uint32_t>(::getpid()), keys));
    EXPECT_EQ(KeyIds(keys), (std::vector<long>{9501, 9503}));
    EXPECT_EQ(keys[0].level, HL_SECTION);
    // Twelve bytes come first and twelve more for each key, so two records make 36.
    EXPECT_EQ(block.size(), 12u + 2 * 12u) << "keys and the process, no address";
    EXPECT_FALSE(DecodeCubeCellKeys(block.data(), block.size(), static_cast<std::uint32_t>(::getpid()) + 1, keys))
        << "another process's cells are refused";
    // The vector still held the two keys of the successful call, so this shows that a refusal
    // empties it.
    EXPECT_TRUE(keys.empty());
    // The row outside the selection is dragged alone.
    ASSERT_TRUE(grid.StartRecordDrag(2, 0));
    const std::vector<unsigned char> one = DraggedBlock(grid);
    ASSERT_TRUE(DecodeCubeCellKeys(one.data(), one.size(), static_cast<std::uint32_t>(::getpid()), keys));
    // Records 1 and 3 were still selected when the drag started on record 2, and neither of them
    // comes along.
    EXPECT_EQ(KeyIds(keys), (std::vector<long>{9502}));

    CPogAssignView* pAssign = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pAssign, nullptr);
    SelectRows(*pAssign, {1, 2});
    // The result of the call is not looked at; what counts is that neither cells nor a data block
    // are there afterwards.
    pAssign->m_pGrid->StartRecordDrag(1, 0);
    EXPECT_TRUE(pAssign->m_pGrid->m_draggedCells.empty());
    EXPECT_TRUE(DraggedBlock(*pAssign->m_pGrid).empty()) << "assignments carry no cube cells";
}

TEST_F(PogManagerViews, APressOnARecordHeaderDragsItsRecordWithShiftOrCtrlHeldToo)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    CMyGridCtrl& grid = *pView->m_pGrid;
    ASSERT_GE(grid.GetRowCount(), 3u);
    // Sends real button messages to the middle of a cell instead of calling StartRecordDrag, so
    // the grid's handling of the press is tested as well. Shift or Ctrl is passed in the flags of
    // both messages, the left button only while it is down.
    const auto press = [&](ROWCOL row, ROWCOL col, UINT keys) {
        const CPoint at = grid.CalcRectFromRowCol(row, col, row, col).CenterPoint();
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(at.x, at.y));
        grid.SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(at.x, at.y));
    };
    // If the block cannot be read, no keys come back, and the comparison with the expected id
    // fails.
    const auto dragged = [&] {
        const std::vector<unsigned char> block = DraggedBlock(grid);
        std::vector<CubeCellKey> keys;
        DecodeCubeCellKeys(block.data(), block.size(), static_cast<std::uint32_t>(::getpid()), keys);
        return KeyIds(keys);
    };
    struct Case {
        ROWCOL row;
        UINT keys;
        std::vector<long> ids;
    };
    for (const Case& c : {Case{2, 0, {9502}}, Case{3, MK_SHIFT, {9503}}, Case{1, MK_CONTROL, {9501}}}) {
        // Cleared before each press, so that Shift or Ctrl cannot add the record to one chosen in
        // the pass before.
        grid.SetSelection(nullptr);
        press(c.row, 0, c.keys);
        EXPECT_EQ(dragged(), c.ids) << "row " << c.row << " keys " << c.keys;
    }
    // A press on a data cell drags nothing: the last drag's data stays as it was.
    const COleDataSource* pLast = grid.GetDndDataSource();
    // A new drag would have made a new data source, so an unchanged pointer means that none was
    // started.
    press(2, 1, 0);
    EXPECT_EQ(grid.GetDndDataSource(), pLast);
    ROWCOL row = 0, col = 0;
    ASSERT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, 2u) << "the grid took the press";
    EXPECT_EQ(col, 1u);

    // An empty grid leaves every press to the grid.
    grid.LockReadOnly(FALSE);
    grid.SetRowCount(0);
    grid.SetColCount(0);
    // With no rows and no columns left, the corner at 0, 0 is the one cell that can still be
    // pressed, and it has no record to drag.
    press(0, 0, MK_SHIFT);
    EXPECT_EQ(grid.GetDndDataSource(), pLast);
}

TEST_F(PogManagerViews, TheWheelScrollsTheList)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    CMyGridCtrl& grid = *pView->m_pGrid;
    // Rows this high do not fit the window together, which gives even this short list something to
    // scroll.
    grid.SetRowHeight(1, grid.GetRowCount(), 200);
    ASSERT_EQ(grid.GetTopRow(), 1u);
    // The turn of the wheel is in the high word. A notch is 120, and the negative sign means
    // towards the user, which scrolls down.
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_GT(grid.GetTopRow(), 1u);
}

TEST_F(FixtureAssemblyCopy, ADraggedAssemblyCarriesItsFixtures)
{
    CMyGridCtrl* pGrid = DragAssembly(90005);
    ASSERT_NE(pGrid, nullptr);
    const std::string fixtures = Query("SELECT count(*) FROM tsydata.lv8loc WHERE lv7loc_id = 90005");
    // With no fixtures in the sample the comparisons below would hold for an empty drag as well.
    ASSERT_NE(fixtures, "0");
    EXPECT_EQ(std::to_string(pGrid->m_draggedCells.size()), fixtures) << "its level-8 fixtures";
    for (const CCubeCell* pCell : pGrid->m_draggedCells)
        EXPECT_EQ(pCell->GetHierarchyLevel(), HL_FIXTURE);
    std::vector<CubeCellKey> keys;
    ASSERT_TRUE(DraggedKeys(*pGrid, keys));
    EXPECT_EQ(std::to_string(keys.size()), fixtures);
    // Both sides are put in the order of the ids, as this test is about which fixtures travel and
    // not about their order.
    std::vector<long> sorted = KeyIds(keys);
    std::sort(sorted.begin(), sorted.end());
    // Joined with commas in the way string_agg joins them, so the two lists can be compared as
    // text.
    std::string ids;
    for (long id : sorted)
        ids += (ids.empty() ? "" : ",") + std::to_string(id);
    EXPECT_EQ(ids, Query("SELECT string_agg(lv8loc_id::text, ',' ORDER BY lv8loc_id) FROM tsydata.lv8loc WHERE"
                         " lv7loc_id = 90005"));
}

TEST_F(FixtureAssemblyCopy, AnAssemblyOfSubFixturesAloneCarriesThemWithItsLeadingOneFirst)
{
    // An assembly without fixtures: a pegboard, a bin and a shelf straight on the section (no
    // fixture between). The shelf, of the highest rank, leads; the others follow as loaded.
    s_sample->Execute(
        "CREATE TEMP TABLE subs_only AS SELECT * FROM tsydata.lv7loc WHERE lv7loc_id = 90005;"
        "UPDATE subs_only SET lv7loc_id = 90090, lv7loc_userid = 'FA-SUBS', lv7loc_name = 'Sub-fixtures only';"
        "INSERT INTO tsydata.lv7loc SELECT * FROM subs_only; DROP TABLE subs_only;"
        "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, lv9mast_id, userid, phys_type, x_coord, y_coord,"
        " width, height, depth, assembly_id, assembly_instance) VALUES"
        " (9009001, 90090, NULL, 2, 'PEG', 4, 0, 0.5, 1.2, 1.2, 0.012, 90090, 0),"
        " (9009002, 90090, NULL, 4, 'BIN', 3, 0.4, 0, 0.4, 0.4, 0.5, 90090, 0),"
        " (9009003, 90090, NULL, 1, 'SHELF', 2, 0, 0.2, 1.2, 0.02, 0.45, 90090, 0)");
    // Removes the added assembly when the test is left, also when an assertion ends it early; the
    // database is shared with the other tests of the suite. The sub-fixtures go before the section
    // they are on.
    struct Removal {
        ~Removal()
        {
            s_sample->Execute("DELETE FROM tsydata.lv9loc WHERE lv7loc_id = 90090;"
                              "DELETE FROM tsydata.lv7loc WHERE lv7loc_id = 90090");
        }
    } removal;
    CMyGridCtrl* pGrid = DragAssembly(90090);
    ASSERT_NE(pGrid, nullptr);
    std::vector<long> dragged;
    for (const CCubeCell* pCell : pGrid->m_draggedCells) {
        EXPECT_EQ(pCell->GetHierarchyLevel(), HL_SUBFIXTURE);
        // Field 1 of the cell gives the id under which the sub-fixture was inserted.
        dragged.push_back(pCell->GetLongValue(1));
    }
    ASSERT_EQ(dragged.size(), 3u) << "the sub-fixtures hang on the section itself";
    EXPECT_EQ(dragged.front(), 9009003) << "the shelf leads";
    // Only the first place is fixed. The other two are sorted before the comparison, so their
    // loading order may be either way.
    std::vector<long> others(dragged.begin() + 1, dragged.end());
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, (std::vector<long>{9009001, 9009002}));
    std::vector<CubeCellKey> keys;
    ASSERT_TRUE(DraggedKeys(*pGrid, keys));
    // The order has to survive the encoding too, since the receiver would otherwise not know which
    // one leads.
    EXPECT_EQ(KeyIds(keys), dragged) << "the block carries them in that order";
}


namespace {

// The conditions of a filter on one application field of level 7.
std::vector<std::string> Conditions(const CFilterExp& filter, WORD appField)
{
    std::vector<std::string> texts;
    POSITION pos = nullptr;
    WORD field = 0;
    HL_TYPE level = HL_NONE;
    // The value comes back with its operator in front, as in =9503, so the operator's own variable
    // is not used. The level is not compared either.
    CString value, op;
    for (BOOL more = filter.GetFirstFieldExp(pos, field, level, value, op); more;
         more = filter.GetNextFieldExp(pos, field, level, value, op))
        if (field == appField)
            texts.push_back(static_cast<LPCTSTR>(value));
    return texts;
}

}  // namespace

// The same store is opened three times: cancelled, for approved assignments and for assigned ones.
// The views stay open side by side, which shows that their lists do not mix and that closing one
// leaves the other alone.
TEST_F(PogManagerViews, AViewOpenedForAStoreListsTheAssignmentsTheUserAsksForAndClosingRemovesTheRequest)
{
    // Store 4951 (last set 10 March, next 20 April) has assignments 1 (approved), 2 and 5.
    s_database->Execute("UPDATE tsydata.pogmaster SET pog_planned_start = DATE '2026-04-01' WHERE pog_master_id = 1;"
                        "UPDATE tsydata.pogmaster SET pog_planned_start = DATE '2026-04-05' WHERE pog_master_id = 2;"
                        "UPDATE tsydata.pogmaster SET pog_planned_start = DATE '2026-06-01' WHERE pog_master_id = 5;"
                        "DELETE FROM tsydata.pogitem_pog");
    // The store is looked up by its primary key, 4951, and not by its user id, which is S4951.
    const CCubeCell* pStore =
        m_app->GetGlobalDocument()->GetCube(HL_STORE)->LoadMasterCell(ENTITY_LOCATION, "4951", KEYSEARCH_PRIMARY);
    ASSERT_NE(pStore, nullptr);
    // Opens the list for the store, answers the dialog and gives back the new view. The status is
    // the entry to choose in list 523, and a negative one cancels the dialog.
    const auto openFor = [&](int status) {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(473, [status](CDialog& dialog) {
            auto& dlg = static_cast<COpenPogAssignDlg&>(dialog);
            EXPECT_EQ(dlg.m_nLevel, 4);
            EXPECT_EQ(dlg.m_lLocationId, 4951);
            if (status < 0) {
                testsupport::CancelDialog(dialog);
                return;
            }
            testsupport::ChooseEntry(dialog, 523, status);
            testsupport::ClickButton(dialog, IDOK);
        });
        // Views of earlier calls are still open, so the new one is found as the one that was not
        // there before.
        const std::vector<CPogAssignView*> before = ViewsOf<CPogAssignView>();
        EXPECT_NE(m_app->OnDbDocOpen(pStore, DBDOC_POG_ASSIGN, HL_SECTION, 1, nullptr), nullptr);
        EXPECT_EQ(dialogs.Seen().size(), 1u) << "dialog 473 first";
        for (CPogAssignView* pView : ViewsOf<CPogAssignView>())
            if (std::find(before.begin(), before.end(), pView) == before.end())
                return pView;
        // The cast keeps the lambda's return type the same at both returns; a bare nullptr would
        // have a type of its own.
        return static_cast<CPogAssignView*>(nullptr);
    };

    CPogAssignView* pCancelled = openFor(-1);
    ASSERT_NE(pCancelled, nullptr);
    EXPECT_EQ(pCancelled->m_pGrid->GetRowCount(), 0u) << "Cancel leaves the view empty";
    // A request id of 0 means that no rows were stored for this view.
    EXPECT_EQ(pCancelled->m_nRequestId, 0);

    CPogAssignView* pApproved = openFor(1);
    ASSERT_NE(pApproved, nullptr);
    ASSERT_NE(pApproved->m_nRequestId, 0);
    EXPECT_EQ(Keys(*pApproved), (std::vector<long>{1})) << "approved, set between 11 March and 20 April";
    // Kept as text now, because the view is gone by the time its rows are counted.
    const std::string request = std::to_string(pApproved->m_nRequestId);
    // The chosen assignments reach the list by way of stored rows: the filter selects the ids that
    // were written under this view's request.
    EXPECT_EQ(Conditions(pApproved->GetViewFilter(HL_SECTION), 894),
              (std::vector<std::string>{"in (select pog_master_id from tsydata.pogitem_pog where request_id=" + request +
                                        ")"}));
    CPogAssignView* pAssigned = openFor(2);
    ASSERT_NE(pAssigned, nullptr);
    // Assignment 2 is planned for 5 April, within the range. Assignment 5 is not approved either,
    // but its date, 1 June, is after the next set date.
    EXPECT_EQ(Keys(*pAssigned), (std::vector<long>{2})) << "assigned, not approved, in the range";
    EXPECT_NE(pAssigned->m_nRequestId, pApproved->m_nRequestId) << "two lists never share rows";
    testsupport::SaveScreenshot(*m_pMain, "planogram-assignments-for-a-store");

    // Closing a view removes its request's rows, and no other view's.
    const std::string rows = "SELECT count(*) FROM tsydata.pogitem_pog WHERE request_id = ";
    // One listed assignment means one stored row. It is counted before closing, so the 0
    // afterwards is a real change.
    EXPECT_EQ(s_database->QueryValue(rows + request), "1");
    const std::string other = std::to_string(pAssigned->m_nRequestId);
    pApproved->GetParentFrame()->SendMessage(WM_CLOSE);
    testsupport::PumpMessages();
    EXPECT_EQ(s_database->QueryValue(rows + request), "0");
    EXPECT_EQ(s_database->QueryValue(rows + other), "1");
}

TEST_F(PogManagerViews, AssignmentsOpenedForAPlanogramShowThePlanogramFieldInTheirFilter)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    SelectRows(*pView, {3});
    pView->SendMessage(WM_COMMAND, 6308);
    auto views = ViewsOf<CPogAssignView>();
    ASSERT_EQ(views.size(), 1u);
    CPogAssignView& assignments = *views[0];
    // The condition names the planogram by its id and not by its code POG-C.
    EXPECT_EQ(Conditions(assignments.GetViewFilter(HL_SECTION), 895), (std::vector<std::string>{"=9503"}));
    ASSERT_NE(assignments.m_pFilter, nullptr);
    CGridCfg* pFields = assignments.m_pFilter->GetGridCfg();
    ASSERT_NE(pFields, nullptr);
    // The filter keeps the field as 895, but the layout's definitions use the id of the schema
    // map, so it is converted before the definitions are searched.
    const WORD planogram = CFieldIdConv::AppField2MapField(895, HL_SECTION, ENTITY_POGMASTER);
    const auto count = [&] {
        int found = 0;
        for (int i = 1; i < pFields->GetFieldCount(); ++i)
            found += pFields->GetFieldDef(i)->GetFieldId() == planogram ? 1 : 0;
        return found;
    };
    EXPECT_EQ(count(), 1) << "the filter's layout has the planogram field (the default one had it)";
    // A layout without it gets the field, shown, named as the schema map names it.
    std::vector<std::unique_ptr<CFieldDef>> others;
    // Field 0 is kept whatever its id, so that the other definitions keep counting from 1. The
    // definitions are copied because the new list replaces the old one as a whole.
    for (int i = 0; i < pFields->GetFieldCount(); ++i)
        if (pFields->GetFieldDef(i)->GetFieldId() != planogram || i == 0)
            others.push_back(std::make_unique<CFieldDef>(*pFields->GetFieldDef(i)));
    pFields->SetFieldDefs(std::move(others));
    ASSERT_EQ(count(), 0);
    // Called directly this time, with a layout that is known to lack the field.
    assignments.AddDrillPlanogramCondition(9503);
    EXPECT_EQ(count(), 1);
    // A missing field is added at the end, so the existing columns keep their places.
    const CFieldDef* pAdded = pFields->GetFieldDef(pFields->GetFieldCount() - 1);
    ASSERT_EQ(pAdded->GetFieldId(), planogram);
    EXPECT_TRUE(pAdded->GetFieldShow());
    EXPECT_EQ(std::string(pAdded->GetFieldTitle()), std::string(m_app->GetMapField(planogram)->GetName()));
    int found = count();
    EXPECT_EQ(found, 1) << "the added 895 field, once";
}

TEST_F(PogManagerViews, AssignmentsOpenedForAPlanogramWhoseLayoutLacksThePlanogramFieldShowItsColumn)
{
    // The assignment layout without its Model column (kept at a level no list shows).
    s_database->Execute("UPDATE tsyapp.cfg_grid_fields SET level_id = 99 WHERE cfg_set_id = 963 AND field_pos = 3");
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    SelectRows(*pView, {3});
    pView->SendMessage(WM_COMMAND, 6308);
    // Set back as soon as the list has been opened, because SetUp does not write the layouts again
    // and later tests need this column.
    s_database->Execute("UPDATE tsyapp.cfg_grid_fields SET level_id = 7 WHERE cfg_set_id = 963 AND field_pos = 3");
    auto views = ViewsOf<CPogAssignView>();
    ASSERT_EQ(views.size(), 1u);
    CPogAssignView& assignments = *views[0];
    const WORD planogram = CFieldIdConv::AppField2MapField(895, HL_SECTION, ENTITY_POGMASTER);
    const std::string name = testsupport::Str(m_app->GetMapField(planogram)->GetName());
    CMyGridCtrl& grid = *assignments.m_pGrid;
    // Zero means not found, as column 0 holds the record headers. A hidden column with the right
    // title does not count, since the point is that the user can see it.
    ROWCOL column = 0;
    for (ROWCOL col = 1; col <= grid.GetColCount(); ++col)
        if (std::string(grid.GetValueRowCol(0, col)) == name && !grid.IsColHidden(col))
            column = col;
    ASSERT_NE(column, 0u) << "a shown column titled " << name;
    std::vector<std::string> models;
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
        if (!assignments.IsSummaryRow(row))
            models.push_back(static_cast<LPCTSTR>(grid.GetValueRowCol(row, column)));
    // The field looks the planogram up: its code shows.
    EXPECT_EQ(models, (std::vector<std::string>{"POG-C", "POG-C"})) << "the planogram's two assignments";
}

TEST_F(PogManagerViews, AValueTypedBeforeTheListClosesIsKept)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    // Makes sure that the row typed into is the one whose name is read from the database at the
    // end.
    ASSERT_EQ(pView->GetPogId(2), 9502);
    CMyGridCtrl& grid = *pView->m_pGrid;
    grid.SetFocus();
    grid.SetCurrentCell(2, 2);
    // The key press opens the cell for editing, and the full name is then typed into its edit
    // control. The stored name is Darjeeling with one D, so the text replaces the letter that
    // opened the cell.
    testsupport::PressKey('D');
    testsupport::TypeText(grid, IDS_CTRL_FULLSELEDIT, "Darjeeling");
    // If the cell had been left already, the value could have been stored before the close, and
    // the test would prove nothing.
    ASSERT_TRUE(grid.GetCurrentCellControl()->IsActive()) << "still being typed";
    pView->GetParentFrame()->SendMessage(WM_CLOSE);
    testsupport::PumpMessages();
    EXPECT_TRUE(ViewsOf<CPOGView>().empty());
    // Read from the database, because the view that held the value no longer exists.
    EXPECT_EQ(s_database->QueryValue("SELECT lv7loc_name FROM tsydata.lv7loc WHERE lv7loc_id = 9502"), "Darjeeling");
}

// The planogram lists other than the BPT and results lists filter through the plain filter
// dialog (template 25008), without a merchandise and location choice.
TEST_F(PogManagerViews, FilterOfThePlanogramManagerOpensThePlainFilterDialog)
{
    // The filter dialog relies on the SQL operators and on the window class of its grid, so both
    // are set up before the command. Terminate at the end matches this call.
    CSQLOperator::Initialize();
    CFilterGrid::RegisterClass();
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    // Stays false when no such dialog comes up, so the test cannot pass without one.
    bool plain = false;
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        // Being a CFilterDlg is not enough, as the special filter dialogs are to be ruled out too.
        // They are tested for by type, and HasChoice covers the merchandise and location choice.
        auto* pDlg = dynamic_cast<CFilterDlg*>(&shown);
        plain = pDlg && !dynamic_cast<CBPTFilterDlg*>(pDlg) && !dynamic_cast<CARVFilterDialog*>(pDlg) &&
                !pDlg->HasChoice();
        testsupport::ClickButton(shown, IDCANCEL);
    });
    pView->SendMessage(WM_COMMAND, 32906);
    EXPECT_TRUE(plain);
    CSQLOperator::Terminate();
}

// The manager's grid group: Chart stays grey and a click opens nothing; Currency switches the
// program's money display and back; HTML writes the planogram codes in the list's order.
TEST_F(PogManagerViews, ItsBarsChartIsGreyCurrencySwitchesAndHtmlSavesTheCodes)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->m_pToolBar, nullptr);
    CToolBar& bar = *pView->m_pToolBar;
    EXPECT_FALSE(gridgroup::IsEnabled(bar, 50038));
    gridgroup::ClickCommand(bar, 50038);  // a chart dialog would stop the test unscripted

    // The switch belongs to the application and not to the list, so it is read first and compared
    // after each click; the second click also leaves it as it was found.
    const int before = m_app->m_bCurrencyFormat;
    gridgroup::ClickCommand(bar, 50040);
    EXPECT_EQ(m_app->m_bCurrencyFormat, !before);
    gridgroup::ClickCommand(bar, 50040);
    EXPECT_EQ(m_app->m_bCurrencyFormat, before);

    CGXGridCore& grid = *pView->m_pGrid;
    // The column is found by its title, so this does not depend on where the layout puts it.
    const ROWCOL code = gridgroup::ColumnTitled(grid, "Code");
    ASSERT_GT(code, 0u);
    testsupport::TempDir folder;
    const std::filesystem::path file = folder.path() / "planograms.html";
    ASSERT_TRUE(gridgroup::ClickHtml(bar, file));
    const std::vector<std::string> codes = gridgroup::GridColumn(grid, code);
    // Two empty columns would compare as equal, so the grid must have codes before the file is
    // compared with it.
    ASSERT_FALSE(codes.empty());
    // The column is looked up again for the file, since its number there need not be the number it
    // has in the grid.
    EXPECT_EQ(gridgroup::HtmlColumn(file, gridgroup::HtmlColumnOf(grid, code)), codes);
}

namespace {

// The managers on the sample database as it is shipped, their own list layouts included.
class ManagersOnSample : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // Nothing is changed in the sample after it is made, unlike in the fixture above, which
    // replaces the layouts of the assembly list.
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override { OpenApp(*s_sample, "oxel_fixtassemb_sample", "planner pw 1 1 dsn u p"); }
    void TearDown() override { CloseApp(); }
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

// Open on the sample's first assembly, as the manager's Open button sends it, opens the
// assembly's layout.
TEST_F(ManagersOnSample, OpenOnTheFirstAssemblyOpensItsLayout)
{
    ASSERT_TRUE(OpenListSilently(DBDOC_FIXT_ASSEMB));
    auto views = ViewsOf<CFixtAssembView>();
    ASSERT_EQ(views.size(), 1u);
    CFixtAssembView& view = *views[0];
    ROWCOL row = 0;
    // Stops at the first match. Zero is left when the assembly is missing, and the check below
    // then ends the test.
    for (ROWCOL r = 1; r <= view.m_pGrid->GetRowCount() && row == 0; ++r)
        if (view.GetPogId(r) == 91001)
            row = r;
    ASSERT_NE(row, 0u) << "FIX-G4-5 is not listed";
    const size_t framesBefore = Frames().size();
    view.m_pGrid->SetSelection(nullptr);
    view.m_pGrid->SelectRange(CGXRange().SetRows(row));
    view.SendMessage(WM_COMMAND, 6302);
    // Checked twice, here and after the pump: a layout that fails while loading could open now and
    // close with the next messages.
    ASSERT_EQ(Frames().size(), framesBefore + 1) << "no layout opened";
    // It stays open once the window messages it left are handled.
    testsupport::PumpMessages();
    ASSERT_EQ(Frames().size(), framesBefore + 1) << "the layout closed again";
    auto layouts = ViewsOf<CFixtAssembLayout>();
    ASSERT_EQ(layouts.size(), 1u);
    ASSERT_NE(layouts[0]->m_pPlanogramCell, nullptr);
    // The layout's planogram cell must carry the id of the assembly that was selected, so a layout
    // of another record does not pass.
    EXPECT_EQ(layouts[0]->m_pPlanogramCell->GetLongValue(1, 0, HL_SECTION), 91001);
}

// In the screen's font every value of the Planogram Manager's and the Fixture Assembly
// Manager's shown columns fits its column on one line, and so does each word of its title.
TEST_F(ManagersOnSample, EveryValueAndTitleWordFitsItsColumnOnTheScreen)
{
    for (DBDOC_VIEW_TYPE type : {DBDOC_POG_MANAGER, DBDOC_FIXT_ASSEMB}) {
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_TRUE(OpenListSilently(type));
        auto views = ViewsOf<CPOGView>();
        ASSERT_FALSE(views.empty());
        CMyGridCtrl& grid = *views.back()->m_pGrid;
        ASSERT_GT(grid.GetRowCount(), 0u);
        // The measuring is done on the grid's own window, so the text widths are those of the
        // screen and not of a printer.
        CClientDC dc(&grid);
        int checked = 0;
        for (ROWCOL col = 1; col <= grid.GetColCount(); ++col) {
            // A column that takes no room on the screen shows nothing that could be cut off.
            if (grid.IsColHidden(col) || grid.GetColWidth(col) == 0)
                continue;
            const int width = grid.GetColWidth(col);
            // Measures a text in the font of its own cell, since the header and single cells may
            // have fonts of their own. The old font is selected again each time, so the device
            // context does not hold on to a font of the grid.
            const auto extent = [&](ROWCOL row, const CString& text) {
                CGXStyle style;
                grid.ComposeStyleRowCol(row, col, &style);
                CFont* pOld = dc.SelectObject(grid.LookupFont(style.GetFont()));
                const int cx = dc.GetTextExtent(text).cx;
                dc.SelectObject(pOld);
                return cx;
            };
            const std::string title = std::string(grid.GetValueRowCol(0, col));
            std::istringstream words(title);
            // A title may wrap between words but not within one, so each word is measured alone,
            // with 4 pixels to spare.
            for (std::string word; words >> word;)
                EXPECT_LE(extent(0, word.c_str()) + 4, width) << title << ": " << word;
            for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
                CString value = grid.GetValueRowCol(row, col);
                if (value.IsEmpty())
                    continue;
                // As the cell shows it, beside its control's buttons (the fixture type's arrow).
                int buttons = 0;
                // What the cell shows can differ from the stored value, so the control is asked
                // for its text and for the width its buttons take. A text of 60 pixels beside a
                // 16-pixel button needs a column of 78, with the 2 spare pixels.
                if (CGXControl* pControl = grid.GetControl(row, col)) {
                    CString shown;
                    if (pControl->GetControlText(shown, row, col, value, grid.LookupStyleRowCol(row, col)))
                        value = shown;
                    buttons = pControl->GetButtonsWidth();
                }
                EXPECT_LE(extent(row, value) + buttons + 2, width) << title << " row " << row << ": " << value.GetString();
                ++checked;
            }
        }
        // Guards against a list whose shown cells are all empty, which would pass without anything
        // having been measured.
        EXPECT_GT(checked, 0);
    }
}
