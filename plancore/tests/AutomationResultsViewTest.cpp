// The planogram and layout automation results views on a real database and real windows:
// the rows of their plan type listed read-only (only the user's stores), the command buttons
// enabled by selection, status and settings, and the commands writing through the results
// store (reset to run, scope, fill mode, gap mode, profile, acceptance), the BPT list, and
// the main frame's commands that open the views.
#include "autofront/AutomationViews.h"
#include "autofront/CompositePlanogramSelectionDlg.h"
#include "dbviews/FilterDlg.h"
#include "managers/SelectProfileDlg.h"
#include "managers/ShelfGapDlg.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "CubeCell.h"
#include "FilterGrid.h"
#include "SQLOperator.h"
#include "Layout.h"

#include "finplan/GlobalPlanDef.h"
#include "finplan/WorkingPlanDef.h"

#include "AppOptions.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "GXRange.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "MouseClicks.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include "scorecard/ScorecardDialogs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The highlights of a layout plan on a layout, as the results view's plan highlight leaves them.
struct PlanHighlightProbe : CLayout {
    // Naming the members through the derived struct meets the access rule for protected members,
    // while the resulting pointers have type int CLayout::*. They can therefore be applied to a
    // plain CLayout that was never created as a PlanHighlightProbe, with no cast of the view.
    static void Set(CLayout& view, int on)
    {
        view.*(&PlanHighlightProbe::m_bMerchHighlight) = on;
        view.*(&PlanHighlightProbe::m_bMLPHighlight) = on;
    }
};

// The fixture keeps two lifetimes apart. One database with its master data serves the whole suite,
// while the result rows, the user's settings and the application are made anew for a test. A test
// that changes another table, or renames one, has to clear or restore it itself, because SetUp
// does not touch it.
class AutomationResultsView : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The three BPT rows of result 1 go in with sequences 3, 2, 1, so a list in the right
        // order can only come from sorting. BPT 9301 has a named lv7loc row, 9999 has none and the
        // third is NULL. The name 'Hot Cereal' is stored with trailing blanks, which the message
        // in the BPT list test does not show.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident) VALUES (1042, 'PLANNER42'), (7, 'GA');"
            "INSERT INTO tsydata.lv2loc (lv2loc_id) VALUES (21), (22);"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv2loc_id) VALUES (4901, 21), (4902, 22);"
            "INSERT INTO tsydata.lv6loc (lv6loc_id, lv4loc_id) VALUES (31, 4901);"
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, pog_name, record_type) VALUES"
            " (9301, 1, 'Cereal Model', 'T');"
            "INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_id, merch_level) VALUES (9301, 11, 3);"
            "INSERT INTO tsydata.lv5cmast (lv5cmast_id, name) VALUES (601, 'Hot Cereal   '), (602, 'Tea');"
            "INSERT INTO tsydata.lv5ctree (lv5ctree_id, lv5cmast_id) VALUES (501, 601), (502, 602);"
            "INSERT INTO tsydata.map_bpt_results (auto_results_id, bpt_id, bpt_sequence, bpt_merch_id) VALUES"
            " (1, NULL, 3, 502), (1, 9999, 2, 501), (1, 9301, 1, 501)");
    }
    // Drops the database while the test runtime is still up, instead of leaving it to the
    // destruction of static objects.
    static void TearDownTestSuite() { s_database.reset(); }

    // Deleting userpref as well puts the settings back to their unset state, so a test sees a
    // command enabled by a setting only if it wrote that setting itself. The initial location is
    // zeroed for the same reason: one test limits the user to a region.
    void SetUp() override
    {
        // Rows 1 to 3 and 6 planogram results (6 without a store), 4 and 5 layout results.
        s_database->Execute(
            "DELETE FROM tsydata.auto_results; DELETE FROM tsyapp.userpref;"
            "UPDATE tsyapp.tsy_user SET init_loc_level = 0, init_loc_id = 0;"
            "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, plan_type_id,"
            " status_id, in_scope_auto, auto_prod_fill_mode, score_id, lvxloc_id, error_code, approval_status,"
            " replan_merch_grp) VALUES"
            " (1, 4901, 11, 3, 0, 5, 1, 0, 70, 0, NULL, 1, 0),"
            " (2, 4901, 12, 3, 0, 13, 0, 1, 0, 31, NULL, 1, 0),"
            " (3, 4902, 13, 5, 0, 5, 0, 0, 0, 0, 16, 1, 0),"
            " (4, 4901, 11, 3, 1, 13, 1, 0, 0, 0, NULL, 0, 0),"
            " (5, 4902, 14, 3, 1, 14, 1, 0, 0, 0, NULL, 0, 0),"
            " (6, NULL, 15, 3, 0, 5, 1, 0, 0, 0, NULL, 0, 0)");
        // The application opens only after the rows are in place. The 1042 in this text is the
        // tsy_user_id inserted by SetUpTestSuite, and working plans are compared with that user
        // later on.
        OpenApp(*s_database, "oxel_autoresults", "planner pw 1042 42 dsn u p");
    }
    // The initial location is held by static functions of CTsyLogon and not by the application
    // object, so closing the application alone would let a region read by one test narrow the
    // lists of the next.
    void TearDown() override
    {
        CTsyLogon::ClearInitialLocation();
        CloseApp();
    }

    // Returns null when the list does not open, when no child window is active, or when the active
    // view is of another class. Callers assert on the result before using it.
    template <class View>
    View* Open(DBDOC_VIEW_TYPE type)
    {
        const bool opened = OpenListSilently(type, HL_STORE);
        if (!opened)
            return nullptr;
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? dynamic_cast<View*>(pChild->GetActiveView()) : nullptr;
    }

    // Looks the heading up in row 0 of the grid, so the tests do not depend on column positions. A
    // missing heading records a failure without ending the test and gives 0, which ColumnValues
    // takes as "no column" and answers with an empty vector.
    static ROWCOL Column(CAutoOutcomeView& view, const char* heading)
    {
        for (ROWCOL col = 1; col <= view.m_pGrid->GetColCount(); ++col)
            if (view.m_pGrid->GetValueRowCol(0, col) == heading)
                return col;
        ADD_FAILURE() << "no column " << heading;
        return 0;
    }
    // The grid's column of the heading, row after row.
    static std::vector<std::string> ColumnValues(CAutoOutcomeView& view, const char* heading)
    {
        std::vector<std::string> values;
        const ROWCOL col = Column(view, heading);
        // The test of col keeps a missing heading from being read as column 0; the loop then never
        // starts.
        for (ROWCOL row = 1; col && row <= view.m_pGrid->GetRowCount(); ++row)
            values.emplace_back(static_cast<LPCTSTR>(view.m_pGrid->GetValueRowCol(row, col)));
        return values;
    }
    // The numbers are grid rows counted from 1, not result ids: row 1 of the planogram list is
    // result 1, but row 1 of the layout list is result 4. The old selection is dropped first, so
    // an empty list leaves nothing selected, and the buttons are brought up to date before the
    // caller looks at them or sends a command.
    static void Select(CAutoOutcomeView& view, std::initializer_list<ROWCOL> rows)
    {
        view.m_pGrid->SetSelection(nullptr);
        for (ROWCOL row : rows)
            view.m_pGrid->SelectRange(CGXRange().SetRows(row));
        view.UpdateButtons();
    }
    // Gives one entry per command button in the order of the bar, so the vector has nine entries
    // for the planogram results and four for the layout results. Comparing it with a vector of the
    // wrong length fails as well.
    static std::vector<bool> Enabled(CAutoOutcomeView& view)
    {
        std::vector<bool> enabled;
        for (int i = 0; i < view.m_nButtons; ++i)
            enabled.push_back(view.GetCommandButton(i)->IsWindowEnabled() != FALSE);
        return enabled;
    }
    static std::string Caption(CAutoOutcomeView& view, int i)
    {
        CString text;
        view.GetCommandButton(i)->GetWindowText(text);
        return static_cast<LPCTSTR>(text);
    }
    // Reads the stored row and not the grid, so it shows what a command really wrote. concat_ws
    // leaves out NULL values together with their comma, which is why tests that expect a NULL wrap
    // the column in coalesce.
    static std::string Row(int id, const char* columns)
    {
        return s_database->QueryValue(std::string("SELECT concat_ws(',', ") + columns +
                                      ") FROM tsydata.auto_results WHERE auto_results_id = " + std::to_string(id));
    }

    // A control that is not found gives an empty text, so the comparison in the test fails instead
    // of the call crashing on a null window.
    static std::string Text(CWnd& dialog, int id)
    {
        CWnd* pControl = testsupport::FindControl(dialog, id);
        CString text;
        if (pControl)
            pControl->GetWindowText(text);
        return static_cast<LPCTSTR>(text);
    }
    // The entries of a combo or list box, the selected one marked with a star.
    template <class Box>
    static std::vector<std::string> MarkedEntries(Box& box, void (Box::*textOf)(int, CString&) const)
    {
        // The member pointer lets one loop serve both kinds of box, since a combo box reads its
        // entries with GetLBText and a list box with GetText.
        std::vector<std::string> entries;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            (box.*textOf)(i, text);
            // With nothing selected GetCurSel is -1, which equals no index, so no entry gets a
            // star. The profile test relies on that when it expects a plain "Base".
            entries.push_back((i == box.GetCurSel() ? "*" : "") + std::string(static_cast<LPCTSTR>(text)));
        }
        return entries;
    }
    // The cast to a reference throws if another dialog has opened in its place, so a wrong dialog
    // cannot pass as an empty list.
    static std::vector<std::string> Entries(CDialog& dialog)
    {
        return MarkedEntries(dynamic_cast<CSelectProfileDlg&>(dialog).m_ctlProfiles, &CComboBox::GetLBText);
    }

    // Shared by the tests of the suite. Whatever a test leaves outside auto_results, userpref and
    // the initial location is still there for the next one.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

// The metric option for the length of a test.
class MetricOption {
public:
    // The option is static state of CAppOptions, so the earlier value is remembered before the new
    // one is set and the destructor puts it back even when an assertion leaves the test early.
    explicit MetricOption(BOOL metric) : m_previous(CAppOptions::Metric()) { CAppOptions::SetMeasureToMetric(metric); }
    ~MetricOption() { CAppOptions::SetMeasureToMetric(m_previous); }

private:
    BOOL m_previous;
};

}  // namespace

// Goes through the main frame's command instead of Open, so the way from the menu command to the
// view is covered too.
TEST_F(AutomationResultsView, TheCommandOpensTheReadOnlyListOfThePlanogramResultsOfStores)
{
    m_pMain->SendMessage(WM_COMMAND, 33100);
    auto views = ViewsOf<CAutoOutcomeView>();
    ASSERT_EQ(views.size(), 1u);
    CAutoOutcomeView& view = *views[0];
    EXPECT_EQ(view.GetRuntimeClass(), RUNTIME_CLASS(CAutoOutcomeView));
    // Result 6 is a planogram result but has no store, and 4 and 5 have plan type 1, so three of
    // the six rows remain.
    EXPECT_EQ(ColumnValues(view, "Result"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(ColumnValues(view, "Store"), (std::vector<std::string>{"4901", "4901", "4902"}));
    // Read-only is checked twice because the grid and the view each carry their own state.
    EXPECT_TRUE(view.m_pGrid->IsReadOnly());
    EXPECT_TRUE(view.m_bReadOnly);
    ASSERT_EQ(view.m_nButtons, 9);
    const char* captions[] = {"Composite", "Location View", "Scorecard", "Reset to Run", "Set Scope",
                              "Set Fill Mode", "Set Gap Mode", "Set Profile", "BPT List"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Caption(view, i), captions[i]);
    // Index 9 is one past the nine buttons in use. The button behind it still exists, as the call
    // through its pointer needs, but it must not be showing.
    EXPECT_FALSE(view.GetCommandButton(9)->IsWindowVisible());
    // Searches the application's list for the window handle of this view. The layout results test
    // checks the opposite for its own view.
    bool listed = false;
    for (INT_PTR i = 0; i < m_app->m_GridViewWindows.GetSize(); ++i)
        listed = listed || m_app->m_GridViewWindows[i] == view.m_hWnd;
    EXPECT_TRUE(listed) << "the planogram results take the Redraw broadcast";
    Select(view, {1});
    testsupport::SaveScreenshot(*m_pMain, "automation-results-view");

    // A new row shows after Redraw.
    s_database->Execute("INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level,"
                        " plan_type_id) VALUES (7, 4902, 16, 3, 0)");
    // The row was added behind the view's back, so the list is read again by command before it is
    // compared.
    view.SendMessage(WM_COMMAND, 32940);
    // Result 7 belongs to store 4902 at level 3 and result 3 to the same store at level 5, so the
    // new row lands before 3 although its id is higher.
    EXPECT_EQ(ColumnValues(view, "Result"), (std::vector<std::string>{"1", "2", "7", "3"})) << "by store and level";
}

// Region 22 holds only store 4902. Of that store's results, 3 is a planogram result and 5 a layout
// result, so a single row is left.
TEST_F(AutomationResultsView, AUserWithAnInitialRegionSeesOnlyItsStoresResults)
{
    s_database->Execute("UPDATE tsyapp.tsy_user SET init_loc_level = 2, init_loc_id = 22 WHERE tsy_user_id = 1042");
    // The user's row was changed after SetUp had opened the application, so the location is read
    // here explicitly, and before the view is opened.
    ASSERT_TRUE(CTsyLogon::ReadInitialLocation(m_app->GetLorvantiDb(), 1042));
    CAutoOutcomeView* pView = Open<CAutoOutcomeView>(DBDOC_AUTO_OUTCOME);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(ColumnValues(*pView, "Result"), (std::vector<std::string>{"3"}));
}

// The rows are picked so that one property at a time decides a button. Result 1 has a score but no
// section, result 2 a section but no score, and result 3 neither of them and a merchandise level
// of 5 instead of 3. The settings are written with the view already open and take effect at the
// next Select.
TEST_F(AutomationResultsView, ButtonsFollowTheSelectionTheStatusesAndTheSettings)
{
    CAutoOutcomeView* pView = Open<CAutoOutcomeView>(DBDOC_AUTO_OUTCOME);
    ASSERT_NE(pView, nullptr);
    using B = std::vector<bool>;
    //                    Comp   Loc    Score  Reset  Scope  Fill   Gap    Prof   BPTs
    Select(*pView, {1});
    // Result 1 has score 70, which enables Scorecard, and lvxloc_id 0, which keeps Location View
    // off. Composite and the BPT list need no setting.
    EXPECT_EQ(Enabled(*pView), (B{true, false, true, false, false, false, false, false, true}))
        << "nothing that changes results without the settings";
    Select(*pView, {3});
    EXPECT_EQ(Enabled(*pView), (B{true, false, false, false, false, false, false, false, false}))
        << "level 5 is the lowest automated level: no BPT list";
    Select(*pView, {1, 2});
    // With two records the commands for a single record go off, and without settings nothing else
    // is on. The parentheses matter: they make nine false values, where braces would be taken as a
    // list of elements.
    EXPECT_EQ(Enabled(*pView), B(9, false));

    CPreference::WriteSetting("AUTO_RESULTS_RESET_ALLOWED", 1);
    CPreference::WriteSetting("AUTO_RESULTS_SET_FILLMODE_ALLOWED", 1);
    CPreference::WriteSetting("AUTO_RESULTS_SET_GAPMODE_ALLOWED", 1);
    // The profile command accepts 2 as well as the 1 that the profile tests write. The reset
    // command of this view does not, as the end of this test shows.
    CPreference::WriteSetting("AUTO_RESULTS_SET_PROFILE_ALLOWED", 2);
    Select(*pView, {2});
    // Result 2 turns the pattern of result 1 around: section 31 enables Location View and score 0
    // disables Scorecard. Its status 13 keeps Reset to Run off even though the setting now allows
    // resets.
    EXPECT_EQ(Enabled(*pView), (B{true, true, false, false, true, true, true, true, true}))
        << "status 13 cannot be reset on its own";
    Select(*pView, {1, 2});
    // Adding result 1 with status 5 enables the reset for the pair. Composite, Location View,
    // Scorecard and the BPT list go off, since they work on one record only.
    EXPECT_EQ(Enabled(*pView), (B{false, false, false, true, true, true, true, true, false}));
    Select(*pView, {});
    EXPECT_EQ(Enabled(*pView), B(9, false));

    CPreference::WriteSetting("AUTO_RESULTS_RESET_ALLOWED", 2);
    // Result 1 has status 5, the status that enabled the reset of the pair above, so only the
    // changed setting can be what disables it here.
    Select(*pView, {1});
    EXPECT_FALSE(Enabled(*pView)[3]) << "resets need exactly 1 here";
}

// Covers both guards of the reset: the command has to hold back when its button is disabled, and
// when it runs it has to skip single records of the selection that may not be reset.
TEST_F(AutomationResultsView, ResetToRunSendsTheSelectedRecordsBackToAutomation)
{
    CAutoOutcomeView* pView = Open<CAutoOutcomeView>(DBDOC_AUTO_OUTCOME);
    ASSERT_NE(pView, nullptr);
    const char* const columns = "replan_merch_grp, in_scope_auto, approval_status, status_id";
    // Disabled without the setting: a command sent anyway changes nothing.
    Select(*pView, {1, 2, 3});
    // SendMessage goes past the disabled button and reaches the handler directly, so the handler
    // itself has to refuse. The values read back are the ones SetUp inserted.
    pView->SendMessage(WM_COMMAND, 6304);
    EXPECT_EQ(Row(1, columns), "0,1,1,5");

    CPreference::WriteSetting("AUTO_RESULTS_RESET_ALLOWED", 1);
    // Now the setting allows resets and the status is the only obstacle left.
    Select(*pView, {2});
    pView->SendMessage(WM_COMMAND, 6304);
    EXPECT_EQ(Row(2, columns), "0,0,1,13") << "status 13 alone does not enable the command";

    Select(*pView, {1, 2, 3});
    pView->SendMessage(WM_COMMAND, 6304);
    // Going from "0,1,1,5" to "1,1,0,8" means marked for replanning, in scope, approval withdrawn
    // and status 8. Result 2 starts from "0,0,1,13" and ends the same, so it is also brought into
    // scope.
    EXPECT_EQ(Row(1, columns), "1,1,0,8");
    EXPECT_EQ(Row(2, columns), "1,1,0,8") << "status 13 goes back with an enabling record";
    EXPECT_EQ(Row(3, columns), "0,0,1,5") << "records coded 16 stay";
    // The statuses are compared in the grid without a Redraw from the test, so the command must
    // have refreshed the list on its own.
    EXPECT_EQ(ColumnValues(*pView, "Status"), (std::vector<std::string>{"8", "8", "5"})) << "the grid read again";
}

// The two selected records start with opposite values in both columns. A command that wrote one
// common value to the selection would leave one of them unchanged and fail here.
TEST_F(AutomationResultsView, ScopeAndFillModeToggleEachRecordByItself)
{
    CPreference::WriteSetting("AUTO_RESULTS_RESET_ALLOWED", 1);
    CPreference::WriteSetting("AUTO_RESULTS_SET_FILLMODE_ALLOWED", 1);
    CAutoOutcomeView* pView = Open<CAutoOutcomeView>(DBDOC_AUTO_OUTCOME);
    ASSERT_NE(pView, nullptr);
    Select(*pView, {1, 2});
    pView->SendMessage(WM_COMMAND, 6305);
    // In scope goes from 1 to 0 for result 1 and from 0 to 1 for result 2.
    EXPECT_EQ(Row(1, "in_scope_auto"), "0");
    EXPECT_EQ(Row(2, "in_scope_auto"), "1");

    // The rows are selected again, so the second command does not depend on the selection
    // outlasting the first.
    Select(*pView, {1, 2});
    pView->SendMessage(WM_COMMAND, 6306);
    // Changing the fill mode also marks the record for replanning and withdraws its approval, from
    // "0,0,1" to "1,1,0". Result 2 goes the other way in the first column but gets the same two
    // marks.
    EXPECT_EQ(Row(1, "auto_prod_fill_mode, replan_merch_grp, approval_status"), "1,1,0");
    EXPECT_EQ(Row(2, "auto_prod_fill_mode, replan_merch_grp, approval_status"), "0,1,0");
    EXPECT_EQ(Row(3, "auto_prod_fill_mode, in_scope_auto"), "0,0") << "not selected";
}

// Needs the map_bpt_results rows of SetUpTestSuite, which belong to result 1 only, and the model
// 9301 that no test may delete.
TEST_F(AutomationResultsView, TheBptListNamesTheBptsInSequenceAndTheMembersWithoutOne)
{
    CAutoOutcomeView* pView = Open<CAutoOutcomeView>(DBDOC_AUTO_OUTCOME);
    ASSERT_NE(pView, nullptr);
    BoxRecorder boxes;
    Select(*pView, {1});
    pView->SendMessage(WM_COMMAND, 6309);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // BPT 9301 is named from its lv7loc row. For 9999, which has no such row, and for the NULL the
    // text falls back to the merchandise member: 501 leads through lv5ctree to 601, 'Hot Cereal',
    // and 502 to 602, 'Tea'.
    EXPECT_STREQ(boxes.boxes[0].text,
                 "The selected merchandise member includes BPTs in the following sequence:\n"
                 "1. Cereal Model\n"
                 "2. 'Hot Cereal' does not have an active/valid BPT.\n"
                 "3. 'Tea' does not have an active/valid BPT.");
    EXPECT_EQ(boxes.boxes[0].icon, static_cast<UINT>(MB_ICONINFORMATION));

    // Result 2 has no rows in map_bpt_results, so a notice takes the place of a list. The recorder
    // still holds the first box, hence the count of 2 afterwards.
    Select(*pView, {2});
    pView->SendMessage(WM_COMMAND, 6309);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_STREQ(boxes.boxes[1].text,
                 "The BPT list is not available until automation has run for the selected merchandise member.");
}

// The buttons of a view's bar, separators left out.
std::vector<UINT> BarCommands(CToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        if (UINT id = bar.GetItemID(i); id != ID_SEPARATOR)
            ids.push_back(id);
    return ids;
}

// The two bars share their first six commands and the closing grid group. They differ only in the
// middle, where the planogram bar has 33211 and 33212 and the layout bar has 33200 to 33202.
TEST_F(AutomationResultsView, EachViewerHasTheBarOfItsPlanTypesAutomationCommands)
{
    m_pMain->SendMessage(WM_COMMAND, 33100);
    auto views = ViewsOf<CAutoOutcomeView>();
    ASSERT_EQ(views.size(), 1u);
    CAutoOutcomeView& view = *views[0];
    ASSERT_NE(view.m_pToolBar, nullptr);
    EXPECT_EQ(BarCommands(*view.m_pToolBar),
              (std::vector<UINT>{32798, 109, 32858, 32906, 32896, 32940, 33211, 33212, 57607, 57609, 57634,
                                 33042, 50040, 50038, 33130}))
        << "the viewer's own buttons, then the grid group";
    CString caption;
    view.m_pToolBar->GetWindowText(caption);
    EXPECT_EQ(testsupport::Str(caption), "Planogram Automation Results");
    EXPECT_NE(view.m_pStatusBar, nullptr);

    // The bar's Planogram Job Manager opens the job manager of planogram jobs (on a site
    // with planogram automation).
    m_app->m_bPOGAutomation = 1;
    testsupport::DialogScript script;
    bool opened = false;
    // The dialog is ended as soon as it is shown; otherwise its modal loop would keep the click
    // below from returning. The flag is the only trace that it opened.
    script.OnDialog(1030, [&](CDialog& shown) {
        opened = true;
        shown.EndDialog(IDCANCEL);
    });
    // The click goes to the middle of the button's own rectangle, found from its command id, so
    // the test keeps working when buttons move. The queued messages are then processed before the
    // flag is read.
    CRect button;
    view.m_pToolBar->GetItemRect(view.m_pToolBar->CommandToIndex(33212), &button);
    testsupport::ClickAt(*view.m_pToolBar, button.CenterPoint().x, button.CenterPoint().y);
    testsupport::PumpMessages();
    EXPECT_TRUE(opened);

    CLayoutResultsView* pLayout = Open<CLayoutResultsView>(DBDOC_LAYOUT_RESULTS);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_NE(pLayout->m_pToolBar, nullptr);
    EXPECT_EQ(BarCommands(*pLayout->m_pToolBar),
              (std::vector<UINT>{32798, 109, 32858, 32906, 32896, 32940, 33200, 33201, 33202, 57607, 57609, 57634,
                                 33042, 50040, 50038, 33130}));
    pLayout->m_pToolBar->GetWindowText(caption);
    EXPECT_EQ(testsupport::Str(caption), "Layout Automation Results");
}

// Walks the acceptance from refused to done. It needs its own setting, AUTO_SAVE_PASSED_MLP, and
// touches only the record with status 13, leaving the one with status 14.
TEST_F(AutomationResultsView, TheLayoutResultsListTheirPlanTypeAndAcceptPassedRecords)
{
    m_pMain->SendMessage(WM_COMMAND, 33197);
    EXPECT_TRUE(ViewsOf<CLayoutResultsView>().empty()) << "layout automation is not offered";

    // Opened directly as a list, since the main frame's command has just shown that it opens
    // nothing here.
    CLayoutResultsView* pView = Open<CLayoutResultsView>(DBDOC_LAYOUT_RESULTS);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(ColumnValues(*pView, "Result"), (std::vector<std::string>{"4", "5"}));
    ASSERT_EQ(pView->m_nButtons, 4);
    const char* captions[] = {"Layout View", "Scorecard", "Reset to Run", "Accept"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Caption(*pView, i), captions[i]);
    for (INT_PTR i = 0; i < m_app->m_GridViewWindows.GetSize(); ++i)
        EXPECT_NE(m_app->m_GridViewWindows[i], pView->m_hWnd) << "not listed with the grid views";

    using B = std::vector<bool>;
    Select(*pView, {1, 2});
    EXPECT_EQ(Enabled(*pView), B(4, false)) << "no settings";
    // In this view 6304 is the fourth button, Accept; in the planogram results the same number is
    // Reset to Run. As there, the command is sent past a disabled button and has to refuse by
    // itself.
    pView->SendMessage(WM_COMMAND, 6304);
    EXPECT_EQ(Row(4, "approval_status"), "0");

    CPreference::WriteSetting("AUTO_SAVE_PASSED_MLP", 1);
    // The value 2 enables the reset in this view, whereas the planogram results need 1.
    CPreference::WriteSetting("AUTO_RESULTS_RESET_ALLOWED", 2);
    Select(*pView, {2});
    // Result 5 has status 14 and is selected alone, so neither Reset to Run nor Accept is enabled
    // although both settings are now written.
    EXPECT_EQ(Enabled(*pView), B(4, false)) << "status 14 enables no reset here";
    Select(*pView, {1, 2});
    // Result 4 with status 13 enables both commands for the pair. Layout View and Scorecard stay
    // off with two records selected.
    EXPECT_EQ(Enabled(*pView), (B{false, false, true, true}));
    pView->SendMessage(WM_COMMAND, 6304);
    // Acceptance sets the approval and moves status 13 to 12 with auto_failure_id 6.
    EXPECT_EQ(Row(4, "approval_status, status_id, auto_failure_id"), "1,12,6");
    EXPECT_EQ(Row(5, "approval_status, status_id"), "0,14") << "only passed records are accepted";
    // Result 1 has the same store 4901, member 11 and level 3 as the accepted result 4 and differs
    // in plan type. Its approval was 1 from the start, so what this line shows is that acceptance
    // did not withdraw it.
    EXPECT_EQ(Row(1, "approval_status"), "1") << "the planogram result of the same key is another row";
}

// Result 1 has lvxloc_id 0 and result 2 has section 31, so the same command is seen once without
// and once with something to open.
TEST_F(AutomationResultsView, LocationViewOpensTheRecordsSectionAsASectionLayout)
{
    CAutoOutcomeView* pView = Open<CAutoOutcomeView>(DBDOC_AUTO_OUTCOME);
    ASSERT_NE(pView, nullptr);
    Select(*pView, {1});
    pView->SendMessage(WM_COMMAND, 6302);
    EXPECT_TRUE(ViewsOf<CLayout>().empty()) << "a record without a section";
    Select(*pView, {2});
    pView->SendMessage(WM_COMMAND, 6302);
    const auto layouts = ViewsOf<CLayout>();
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0]->m_bSinglePlanogram, 0);
    // Asserted rather than expected, because the lines below read through the root cell.
    ASSERT_NE(layouts[0]->GetRootCell(), nullptr);
    // The layout's cell carries 31, the lvxloc_id of result 2, so it was opened on the record's
    // section and not on its store.
    EXPECT_EQ(layouts[0]->GetRootCell()->GetLongValue(1, 0, HL_LOCATION6), 31);
    // The record's member highlighted, on layer 1 made the active layer.
    EXPECT_EQ(layouts[0]->GetHighlightValue(), 12);
    EXPECT_EQ(layouts[0]->GetRootCell()->GetLongValue(80), 1);
}

// A period leads to a season, the season to global plans and a single global plan to working
// plans. Zero or several global plans stop the search with a message. The lookup and plan tables
// are emptied first because SetUp does not clear them.
TEST_F(AutomationResultsView, ALayoutPlanIsFoundOnlyWhenItsGlobalAndWorkingPlansAreUnique)
{
    // The season of time level 50 holds period 11; layout plans are at merchandise level 4.
    s_database->Execute(
        "DELETE FROM tsyapp.layer_config; DELETE FROM tsyapp.season_lkup; DELETE FROM tsyapp.period_lkup;"
        "DELETE FROM tsydata.globalplan; DELETE FROM tsydata.workingplan;"
        "INSERT INTO tsyapp.layer_config (layer_config_id, layer_time_level, layer_merch_level, layer_time_type)"
        " VALUES (1, 50, 4, 'S');"
        "INSERT INTO tsyapp.season_lkup (season_lkup_id, season_type, season_start_date, season_end_date) VALUES"
        " (1, 'S', '2026-01-01', '2026-06-30'), (2, 'S', '2026-07-01', '2026-12-31');"
        "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_start_date) VALUES (11, '2026-03-01');");
    CLayoutResultsView* pView = Open<CLayoutResultsView>(DBDOC_LAYOUT_RESULTS);
    ASSERT_NE(pView, nullptr);
    {
        // A layout's request for its plan searches for the selected record's plan.
        BoxRecorder boxes;
        // Row 1 of this list is result 4. The plan tables are still empty at this point, so the
        // search has to end with the message for a missing global plan.
        Select(*pView, {1});
        EXPECT_EQ(pView->SendMessage(WM_USER + 0x1F8, 0, 0), 0);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        const std::string text = static_cast<LPCTSTR>(boxes.boxes[0].text);
        // rfind with position 0 can match only at the very start, so this tests how the message
        // begins without comparing its second sentence.
        EXPECT_EQ(text.rfind("Cannot open Merchandise Layout Plan because Global Plan is not found.", 0), 0u);
    }
    struct Case {
        const char* rows;  // added before the search
        const char* message;  // null: found
        // The number of global plans the search leaves in m_nGlobalPlanCount.
        int globalPlans;
    } cases[] = {
        {"INSERT INTO tsydata.globalplan (globalplan_id, from_time_level, from_time_id) VALUES (701, 50, 2)",
         "Cannot open Merchandise Layout Plan because Global Plan is not found.\nOpen appropriate plan manually "
         "from the Layout window.", 0},
        {"INSERT INTO tsydata.globalplan (globalplan_id, globalplan_name, from_time_level, from_time_id, gplan_status)"
         " VALUES (702, 'Spring', 50, 1, 0)",
         "Cannot open Merchandise Layout Plan because Working Plan is not found.\nOpen appropriate plan manually from "
         "the Layout window.", 1},
        {"INSERT INTO tsydata.workingplan (workplan_id, globalplan_id, workplan_name, user_id, from_loc_level,"
         " from_loc_id, plan_type) VALUES (801, 702, 'Aisle 31', 1043, 6, 31, 'MerchandiseLayout'),"
         " (802, 702, 'Other aisle', 1042, 6, 32, 'MerchandiseLayout'), (803, 702, 'Std', 1042, 6, 31, 'Standard')",
         nullptr, 1},
        {"INSERT INTO tsydata.globalplan (globalplan_id, from_time_level, from_time_id) VALUES (703, 50, 1)",
         "Cannot open Merchandise Layout Plan because unique Global Plan is not found.\nOpen appropriate plan "
         "manually from the Layout window.", 2},
    };
    // Rows pile up from case to case. Plan 701 is for season 2, from July, and does not cover
    // period 11, which starts on 1 March: count 0. Plan 702 is for season 1: count 1, but without
    // a working plan. Then 801 fits, while 802 is for section 32 and 803 is a standard plan.
    // Finally 703 is a second plan for season 1, so the count is 2 and the search fails again
    // although 801 still exists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        s_database->Execute(c.rows);
        BoxRecorder boxes;
        const bool found = pView->OpenLayoutPlan(4901, 31, HL_LOCATION6, 11, 11, 0);
        EXPECT_EQ(found, c.message == nullptr);
        EXPECT_EQ(pView->m_nGlobalPlanCount, c.globalPlans);
        if (c.message) {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_STREQ(boxes.boxes[0].text, c.message);
            // The failing cases end here; what follows concerns only the case that finds a plan.
            continue;
        }
        EXPECT_TRUE(boxes.boxes.empty());
        ASSERT_NE(pView->m_pWorkingPlan, nullptr);
        EXPECT_EQ(pView->m_pWorkingPlan->m_lWorkingPlanId, 801);
        EXPECT_EQ(pView->m_pWorkingPlan->m_strName, "Aisle 31");
        EXPECT_TRUE(pView->m_pWorkingPlan->IsPlanMerLayout());
        // Plan 801 belongs to user 1043 and the session runs as 1042, so the plan is found but
        // opened read-only.
        EXPECT_TRUE(pView->m_pWorkingPlan->m_bReadOnly) << "another user's plan";
        ASSERT_NE(pView->m_pWorkingPlan->GetGlobalPlan(), nullptr);
        EXPECT_EQ(pView->m_pWorkingPlan->GetGlobalPlan()->m_strName, "Spring");
    }
}

// The section layout that Layout View opens asks the results view for the plan again through
// its plan command (the view searches the selected record's plan and says it has none); a
// layout without the plan highlights takes its own way and the view is not asked.
TEST_F(AutomationResultsView, ALayoutOpenedFromTheLayoutResultsAsksThemForThePlanAgain)
{
    // With the configuration, the lookups and the plans removed, each search must end in the same
    // message, and that message serves as the sign that the results view was asked. Result 4 is
    // given section 31, since without one there is no layout to open.
    s_database->Execute(
        "DELETE FROM tsyapp.layer_config; DELETE FROM tsyapp.season_lkup; DELETE FROM tsyapp.period_lkup;"
        "DELETE FROM tsydata.globalplan; DELETE FROM tsydata.workingplan;"
        "UPDATE tsydata.auto_results SET lvxloc_id = 31 WHERE auto_results_id = 4");
    CLayoutResultsView* pView = Open<CLayoutResultsView>(DBDOC_LAYOUT_RESULTS);
    ASSERT_NE(pView, nullptr);
    Select(*pView, {1});
    const char* const kNoGlobalPlan = "Cannot open Merchandise Layout Plan because Global Plan is not found.";
    {
        BoxRecorder boxes;
        // Layout View opens the section and searches for the plan in one step, so a single box
        // appears and the layout is there all the same.
        pView->SendMessage(WM_COMMAND, 6301);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(std::string(boxes.boxes[0].text).rfind(kNoGlobalPlan, 0), 0u);
    }
    const auto layouts = ViewsOf<CLayout>();
    ASSERT_EQ(layouts.size(), 1u);
    CLayout& layout = *layouts[0];
    EXPECT_EQ(layout.GetMerchPlan(), 0) << "the plan is the results view's";
    EXPECT_EQ(layout.m_bSinglePlanogram, 0);
    // The layout shows the record's layout plan: its member's context, layer -1 active.
    EXPECT_EQ(layout.GetHighlightValue(), 11);
    // Layer -1 marks the layout plan here; Location View from the planogram results leaves layer 1
    // active instead.
    EXPECT_EQ(layout.GetRootCell()->GetLongValue(80), -1);

    // Sets the highlights directly, since no plan was found in this test. With them on, no
    // merchandise plan and no single planogram, the layout turns to the results view.
    PlanHighlightProbe::Set(layout, 1);
    {
        BoxRecorder boxes;
        layout.SelectFootagePlan(nullptr);
        ASSERT_EQ(boxes.boxes.size(), 1u) << "the results view searched again";
        EXPECT_EQ(std::string(boxes.boxes[0].text).rfind(kNoGlobalPlan, 0), 0u);
    }
    // The asking state is highlights 1, plan 0, single planogram 0. These cases depart from it in
    // exactly one value each, so any one of the three conditions is shown to be enough to stop the
    // question.
    struct Case {
        int highlights, merchPlan, singlePlanogram;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.highlights << c.merchPlan << c.singlePlanogram);
        PlanHighlightProbe::Set(layout, c.highlights);
        layout.SetMerchPlan(c.merchPlan);
        layout.m_bSinglePlanogram = c.singlePlanogram;
        // A fresh recorder for the pass, so an empty list speaks for this call alone.
        BoxRecorder boxes;
        layout.SelectFootagePlan(nullptr);
        EXPECT_TRUE(boxes.boxes.empty()) << "the results view is not asked";
    }
    // Takes the forced highlights off again before TearDown closes the application.
    PlanHighlightProbe::Set(layout, 0);
}

// Three rounds that build on one another: a profile is set for two records, then removed from one
// of them, and then a choice is cancelled. Zeta is inserted before Alpha, so the order seen in the
// dialog comes from sorting by name, and 'Layouts' is missing because it has plan type 1.
TEST_F(AutomationResultsView, SetProfileOffersThePlanogramProfilesByNameAndWritesTheChoice)
{
    s_database->Execute("DELETE FROM tsydata.ga_profile;"
                        "INSERT INTO tsydata.ga_profile (profile_id, profile_name, plan_type_id) VALUES"
                        " (5, 'Zeta', 0), (3, 'Alpha', 0), (9, 'Layouts', 1);"
                        "UPDATE tsydata.auto_results SET profile_id = 5 WHERE auto_results_id = 1;"
                        "UPDATE tsydata.auto_results SET profile_id = 3 WHERE auto_results_id IN (2, 3)");
    CPreference::WriteSetting("AUTO_RESULTS_SET_PROFILE_ALLOWED", 1);
    CAutoOutcomeView* pView = Open<CAutoOutcomeView>(DBDOC_AUTO_OUTCOME);
    ASSERT_NE(pView, nullptr);
    {
        // Different profiles: the first entry; not all at the lowest level: no BPT entry.
        testsupport::DialogScript script;
        // Results 1 and 3 hold profiles 5 and 3, so there is no common one to preselect and the
        // star falls on the first entry. Result 1 is at level 3, which is enough to leave out the
        // BPT entry.
        script.OnDialog(CSelectProfileDlg::IDD, [](CDialog& dialog) {
            EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"*Alpha", "Zeta"}));
            testsupport::SaveScreenshot(dialog, "set-profile-dialog");
            // Entry 1 is Zeta, profile 5. Result 1 has it already, so the change shows on result
            // 3, which had 3.
            testsupport::ChooseEntry(dialog, 735, 1);
            testsupport::ClickButton(dialog, IDOK);
        });
        Select(*pView, {1, 3});
        pView->SendMessage(WM_COMMAND, 6308);
    }
    EXPECT_EQ(Row(1, "profile_id"), "5");
    EXPECT_EQ(Row(3, "profile_id"), "5");
    EXPECT_EQ(Row(2, "profile_id"), "3") << "not selected";
    EXPECT_EQ(ColumnValues(*pView, "Profile"), (std::vector<std::string>{"5", "3", "5"})) << "the grid read again";
    {
        // One record at the lowest level: its BPT's profile is offered, its own preselected.
        testsupport::DialogScript script;
        script.OnDialog(CSelectProfileDlg::IDD, [](CDialog& dialog) {
            // Result 3 now has profile 5 from the round before, hence the star at Zeta. The
            // additional first entry moves the profiles down by one place.
            EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"<Use Profile from BPT>", "Alpha", "*Zeta"}));
            testsupport::ChooseEntry(dialog, 735, 0);
            testsupport::ClickButton(dialog, IDOK);
        });
        Select(*pView, {3});
        pView->SendMessage(WM_COMMAND, 6308);
    }
    // The BPT entry is stored as NULL and not as a number. Without the coalesce a NULL would read
    // as an empty text.
    EXPECT_EQ(Row(3, "coalesce(profile_id::text, 'null')"), "null");
    {
        testsupport::DialogScript script;
        script.OnDialog(CSelectProfileDlg::IDD, [](CDialog& dialog) {
            // The stored NULL comes back as the preselected BPT entry, so the choice survives
            // closing and opening the dialog.
            EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"*<Use Profile from BPT>", "Alpha", "Zeta"}));
            // Another entry is chosen before Cancel, so a dialog that wrote its state on closing
            // would be noticed.
            testsupport::ChooseEntry(dialog, 735, 1);
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        Select(*pView, {3});
        pView->SendMessage(WM_COMMAND, 6308);
    }
    EXPECT_EQ(Row(3, "coalesce(profile_id::text, 'null')"), "null") << "Cancel writes nothing";
}

TEST_F(AutomationResultsView, SetProfileWithoutAChoiceToOfferOrMadeChangesNothing)
{
    // The only profile left has plan type 1, so nothing can be offered to a planogram result, and
    // 77 is an id that no profile has. It must still be stored after each of the attempts below.
    s_database->Execute("DELETE FROM tsydata.ga_profile;"
                        "INSERT INTO tsydata.ga_profile (profile_id, profile_name, plan_type_id) VALUES (9, 'Layouts', 1);"
                        "UPDATE tsydata.auto_results SET profile_id = 77");
    CPreference::WriteSetting("AUTO_RESULTS_SET_PROFILE_ALLOWED", 1);
    CAutoOutcomeView* pView = Open<CAutoOutcomeView>(DBDOC_AUTO_OUTCOME);
    ASSERT_NE(pView, nullptr);
    // Result 3 is at level 5, where the dialog adds the BPT entry. Taking it shows that this entry
    // alone does not count as a choice.
    Select(*pView, {3});
    {
        // Only the BPT entry would be offered: no profile to choose.
        // The dialog ends as it opens: no scripted step runs.
        BoxRecorder boxes;
        pView->SendMessage(WM_COMMAND, 6308);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_STREQ(boxes.boxes[0].text, "No automation profiles have been defined.\nUse the Planogram Automation "
                                          "Settings dialog to create a profile.");
    }
    {
        // A profile table the database cannot read is told and cancels too.
        s_database->Execute("ALTER TABLE tsydata.ga_profile RENAME TO ga_profile_away");
        BoxRecorder boxes;
        pView->SendMessage(WM_COMMAND, 6308);
        // The table gets its name back before the assertions. A failed ASSERT leaves the test at
        // once, and the suite's shared database would then lack the table for the tests that
        // follow.
        s_database->Execute("ALTER TABLE tsydata.ga_profile_away RENAME TO ga_profile");
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_NE(std::string(boxes.boxes[0].text).find("ga_profile"), std::string::npos) << boxes.boxes[0].text;
    }
    EXPECT_EQ(Row(3, "profile_id"), "77");

    // A shared profile that is no longer offered selects nothing: OK waits for a choice.
    s_database->Execute("INSERT INTO tsydata.ga_profile (profile_id, profile_name, plan_type_id) VALUES (4, 'Base', 0)");
    // Results 1 and 2 share profile 77. A shared profile is normally preselected, but 77 is not in
    // the list, so nothing is starred.
    Select(*pView, {1, 2});
    {
        testsupport::DialogScript script;
        script.OnDialog(CSelectProfileDlg::IDD, [](CDialog& dialog) {
            EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"Base"}));
            testsupport::ClickButton(dialog, IDOK);
            // ContinueModal stays true until a dialog has been ended, so this shows that OK did
            // not close it. Cancel has to follow, or the modal loop would go on.
            EXPECT_TRUE(dialog.ContinueModal()) << "OK with nothing chosen";
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        pView->SendMessage(WM_COMMAND, 6308);
    }
    EXPECT_EQ(Row(1, "profile_id"), "77");
    EXPECT_EQ(Row(2, "profile_id"), "77");
}

// The width is stored in metres and shown in millimetres or inches. The dialog starts from the
// first selected record, while OK writes to the whole selection and also marks it for replanning
// and withdraws its approval.
TEST_F(AutomationResultsView, SetGapModeShowsTheFirstRecordsGapInTheUsersUnitsAndSetsAllSelected)
{
    CPreference::WriteSetting("AUTO_RESULTS_SET_GAPMODE_ALLOWED", 1);
    CAutoOutcomeView* pView = Open<CAutoOutcomeView>(DBDOC_AUTO_OUTCOME);
    ASSERT_NE(pView, nullptr);
    // Rounding as numeric gives a fixed text with five decimals, so tiny floating-point
    // differences from the unit conversion do not matter.
    const char* const columns = "auto_gap_mode, round(auto_min_gap_width::numeric, 5), replan_merch_grp, approval_status";
    // 0.05 is shown as 50.000 mm and the typed 25 is stored as 0.02500. 0.0254 is shown as 1.000
    // in. and the typed 12.7 is stored as 12.7 * 0.0254 = 0.32258. The text "wide" is not a number
    // and is stored as 0. Entry 0 is stored as mode 0 and entry 1 as mode 1, while a stored 7 is
    // shown as "Between Products", like 0.
    struct Case {
        BOOL metric;
        const char* first;  // the gap mode and width of the first selected record
        const char* mode;   // shown
        const char* width;
        const char* unit;
        int choose;  // the entry chosen
        const char* typed;
        const char* row;  // both selected records then
    } cases[] = {
        {TRUE, "1, 0.05", "Between Facings", "50.000", "(mm.)", 0, "25", "0,0.02500,1,0"},
        {FALSE, "7, 0.0254", "Between Products", "1.000", "(in.)", 1, "12.7", "1,0.32258,1,0"},
        {TRUE, "0, 0.0254", "Between Products", "25.400", "(mm.)", 1, "wide", "1,0.00000,1,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Must be set before the dialog opens, as its texts depend on it, and is restored at the
        // end of the pass.
        MetricOption metric(c.metric);
        // The other records get width 0.5, which would show as 500.000 mm. The widths expected in
        // the dialog can therefore only come from result 1, the first selected record.
        s_database->Execute(std::string("UPDATE tsydata.auto_results SET replan_merch_grp = 0, approval_status = 1,"
                                        " auto_gap_mode = 1, auto_min_gap_width = 0.5;"
                                        "UPDATE tsydata.auto_results SET (auto_gap_mode, auto_min_gap_width) = (") +
                            c.first + ") WHERE auto_results_id = 1");
        // The update went straight to the database, so the grid is read again before the command
        // uses the selection.
        pView->SendMessage(WM_COMMAND, 32940);
        testsupport::DialogScript script;
        script.OnDialog(CShelfGapDlg::IDD, [&c](CDialog& dialog) {
            EXPECT_EQ(Text(dialog, 55033), c.mode);
            EXPECT_EQ(Text(dialog, 55034), c.width);
            EXPECT_EQ(Text(dialog, 791), c.unit);
            if (c.choose == 1)
                testsupport::SaveScreenshot(dialog, "shelf-gap-dialog");
            testsupport::ChooseEntry(dialog, 55033, c.choose);
            testsupport::TypeText(dialog, 55034, c.typed);
            testsupport::ClickButton(dialog, IDOK);
        });
        Select(*pView, {1, 3});
        pView->SendMessage(WM_COMMAND, 6307);
        EXPECT_EQ(Row(1, columns), c.row);
        EXPECT_EQ(Row(3, columns), c.row);
        // Result 2 keeps the values written at the start of the pass, including approval 1, so
        // neither the gap nor the marks spread beyond the selection.
        EXPECT_EQ(Row(2, columns), "1,0.50000,0,1") << "not selected";
    }
}

// A refused entry must leave the dialog open with the record unchanged. This differs from plain
// text, which the test above sees accepted as 0.
TEST_F(AutomationResultsView, SetGapModeRefusesANegativeWidthAndCancelChangesNothing)
{
    s_database->Execute("UPDATE tsydata.auto_results SET auto_gap_mode = 1, auto_min_gap_width = 0.05");
    CPreference::WriteSetting("AUTO_RESULTS_SET_GAPMODE_ALLOWED", 1);
    CAutoOutcomeView* pView = Open<CAutoOutcomeView>(DBDOC_AUTO_OUTCOME);
    ASSERT_NE(pView, nullptr);
    MetricOption metric(TRUE);
    BoxRecorder boxes;
    testsupport::DialogScript script;
    script.OnDialog(CShelfGapDlg::IDD, [](CDialog& dialog) {
        testsupport::ChooseEntry(dialog, 55033, 0);
        // "1e999" is greater than a double can hold, so it stands for overflowing input next to
        // the negative one. Both are refused with a box and can be typed over, because the dialog
        // stays open.
        for (const char* typed : {"-3", "1e999"}) {
            testsupport::TypeText(dialog, 55034, typed);
            testsupport::ClickButton(dialog, IDOK);
            EXPECT_TRUE(dialog.ContinueModal()) << typed;
        }
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    Select(*pView, {1});
    pView->SendMessage(WM_COMMAND, 6307);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_STREQ(boxes.boxes[0].text, "Please enter a number between 0 and 100000.");
    // Entry 0 had been chosen before the refusals, yet the stored mode is still 1: nothing is
    // written until an OK is accepted.
    EXPECT_EQ(Row(1, "auto_gap_mode, auto_min_gap_width, approval_status"), "1,0.05,1");
}

// Runs the dialog by itself, with no view, and checks what it lists, what it preselects and which
// planogram id it returns.
TEST_F(AutomationResultsView, TheCompositeChoiceListsTheStepsPlanogramsFromTheHighestStepDown)
{
    // Score 70 has planograms at steps 1 and 3 only; steps 2 and 4 hold 0 and NULL and must not
    // appear. Step 5 belongs to score 71 and would be listed first if the score were ignored.
    s_database->Execute("DELETE FROM tsydata.sc_profile_step;"
                        "INSERT INTO tsydata.sc_profile_step (scorecard_id, step_no, lv7loc_id) VALUES"
                        " (70, 1, 9301), (70, 2, 0), (70, 3, 9302), (70, 4, NULL), (71, 5, 9303)");
    const auto entries = [](CDialog& dialog) {
        return MarkedEntries(dynamic_cast<CCompositePlanogramSelectionDlg&>(dialog).m_ctlChoices, &CListBox::GetText);
    };
    // With 555 and 0 the two general entries come first, so index 3 is step 1 with planogram 9301.
    // Index 1 is the assembled entry, which returns 0. With 0 and 1 both general entries are gone
    // and step 3 moves to the top, so OK without a pick returns 9302.
    struct Case {
        long noPass;
        int noAssembled;
        int pick;  // double-clicked; -1 for OK on the first entry
        // Left empty when the list has been compared by another case; the check is then skipped.
        std::vector<std::string> shown;
        long chosen;
    } cases[] = {
        {555, 0, 3,
         {"*Generated without passing score", "Assembled from assigned planograms", "Best of GA Step 3",
          "Best of GA Step 1"},
         9301},
        {555, 0, 1, {}, 0},
        {0, 1, -1, {"*Best of GA Step 3", "Best of GA Step 1"}, 9302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        CCompositePlanogramSelectionDlg dialog(70, c.noPass, c.noAssembled);
        testsupport::DialogScript script;
        script.OnDialog(CCompositePlanogramSelectionDlg::IDD, [&](CDialog& shown) {
            if (!c.shown.empty()) {
                EXPECT_EQ(entries(shown), c.shown);
            }
            // The two ways to finish are both used: OK takes the preselected entry, and a double
            // click chooses and closes in one step.
            if (c.pick < 0)
                testsupport::ClickButton(shown, IDOK);
            else
                testsupport::DoubleClickEntry(shown, 544, c.pick);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetPlanogramId(), c.chosen);
    }

    // The steps cannot be read: told, and the other choices stay.
    s_database->Execute("ALTER TABLE tsydata.sc_profile_step RENAME TO sc_profile_step_away");
    BoxRecorder boxes;
    CCompositePlanogramSelectionDlg dialog(70, 555, 0);
    testsupport::DialogScript script;
    script.OnDialog(CCompositePlanogramSelectionDlg::IDD, [&](CDialog& shown) {
        EXPECT_EQ(entries(shown),
                  (std::vector<std::string>{"*Generated without passing score", "Assembled from assigned planograms"}));
        testsupport::SaveScreenshot(shown, "composite-choice-dialog");
        testsupport::ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Renamed back before the assertions, so that a failure here does not take the table away from
    // later tests.
    s_database->Execute("ALTER TABLE tsydata.sc_profile_step_away RENAME TO sc_profile_step");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(std::string(boxes.boxes[0].text).find("sc_profile_step"), std::string::npos) << boxes.boxes[0].text;
}

// Score 70 has one empty step and one with a planogram, which is enough. Score 72 has only a 0, 73
// only a NULL and 99 no steps at all. The function is static, so no view is opened.
TEST_F(AutomationResultsView, AScoreHasBestStepPlanogramsOnlyWhenAStepHoldsAPlanogram)
{
    s_database->Execute("DELETE FROM tsydata.sc_profile_step;"
                        "INSERT INTO tsydata.sc_profile_step (scorecard_id, step_no, lv7loc_id) VALUES"
                        " (70, 1, 0), (70, 2, 9301), (72, 1, 0), (73, 1, NULL)");
    EXPECT_TRUE(CAutoOutcomeView::HasBestStepPlanograms(70));
    EXPECT_FALSE(CAutoOutcomeView::HasBestStepPlanograms(72));
    EXPECT_FALSE(CAutoOutcomeView::HasBestStepPlanograms(73));
    EXPECT_FALSE(CAutoOutcomeView::HasBestStepPlanograms(99));
}

TEST_F(AutomationResultsView, DuplicateStartDatesAreThoseOfOneLiveSectionInThePeriodOrAtItsLatestStart)
{
    // Member 11 of store 4901 has the live sections 9401 and 9402 in the automation layer 2;
    // the automation period is March.
    const std::string config = s_database->QueryValue(
        "SELECT concat_ws(',', coalesce(auto_cycle_layer::text, 'NULL'), coalesce(auto_cycle_period::text, 'NULL'))"
        " FROM tsyapp.tess_config");
    // Member 11 reaches both live sections through the links of 9411 and 9412 in layer 2. Member
    // 12 reaches 9401 only through layer 1, which is not the configured one. Planograms 1 and 2
    // share 5 March on section 9401, and 5 and 6 share 10 February on section 9402.
    s_database->Execute(
        "DELETE FROM tsydata.pogmaster; DELETE FROM tsyapp.period_lkup; DELETE FROM tsydata.lv7loc WHERE lv7loc_id > 9400;"
        "INSERT INTO tsyapp.tess_config (config_id) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM tsyapp.tess_config);"
        "UPDATE tsyapp.tess_config SET auto_cycle_layer = 2, auto_cycle_period = 11;"
        "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_start_date, period_end_date) VALUES"
        " (11, '2026-03-01', '2026-03-31');"
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, record_type, lv4loc_id, merch_id, merch_level, layer,"
        " loc_link_id) VALUES (9401, 1, 'L', 4901, 0, 0, 0, NULL), (9402, 1, 'L', 4901, 0, 0, 0, NULL),"
        " (9411, 1, 'L', 4901, 11, 3, 2, 9401), (9412, 1, 'L', 4901, 11, 3, 2, 9402),"
        " (9413, 1, 'L', 4901, 12, 3, 1, 9401);"
        "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, pog_planned_start, pog_end_date)"
        " VALUES (1, 9301, 9401, '2026-03-05', NULL), (2, 9301, 9401, '2026-03-05', '2026-04-15'),"
        " (3, 9301, 9402, '2026-03-10', NULL), (4, 9301, 9402, '2026-04-10', NULL), (5, 9301, 9402, '2026-02-10', NULL),"
        " (6, 9301, 9402, '2026-02-10', NULL)");
    // Changes add up. With business cycle 1 the period counts: once planogram 2 ends on 20 March,
    // it and planogram 1 both start on 5 March within the period. With 0 only a section's latest
    // start counts: 9401 has 12 April once and 9402 has 10 April once, so February's pair does not
    // matter. Moving planogram 3 to 10 April gives 9402 two planograms at its latest start.
    struct Case {
        const char* change;
        int businessCycle;
        long merch;
        bool duplicate;
    } cases[] = {
        {"", 1, 11, false},  // 9401's second ends after the period; February's pair lies before it
        {"UPDATE tsydata.pogmaster SET pog_end_date = '2026-03-20' WHERE pog_master_id = 2", 1, 11, true},
        {"", 1, 12, false},  // member 12's section is in another layer
        {"UPDATE tsydata.pogmaster SET pog_planned_start = '2026-04-12' WHERE pog_master_id = 1", 0, 11, false},
        {"UPDATE tsydata.pogmaster SET pog_planned_start = '2026-04-10' WHERE pog_master_id = 3", 0, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        if (*c.change)
            s_database->Execute(c.change);
        CPreference::WriteSetting("AUTO_BUSINESS_CYCLE", c.businessCycle);
        CString error;
        // The 3 is the merchandise level, which the section rows of both members have.
        EXPECT_EQ(CAutoOutcomeView::HasDuplicateStartDates(4901, c.merch, 3, error), c.duplicate);
        EXPECT_EQ(std::string(error), c.duplicate ? "Multiple POGs with the same start date assigned to\n"
                                                    "the section(s) containing the merchandise member."
                                                  : "");
    }
    {
        s_database->Execute("ALTER TABLE tsydata.pogmaster RENAME TO pogmaster_away");
        BoxRecorder boxes;
        CString error;
        // A failed query counts as "no duplicates" for the caller; the box is the only sign that
        // the check did not run.
        EXPECT_FALSE(CAutoOutcomeView::HasDuplicateStartDates(4901, 11, 3, error));
        s_database->Execute("ALTER TABLE tsydata.pogmaster_away RENAME TO pogmaster");
        EXPECT_EQ(boxes.boxes.size(), 1u) << "the database error is shown";
    }
    // Removes only sections above 9400, so model 9301 stays for the other tests. An empty text
    // means there was no configuration row before, and the inserted one is deleted; otherwise the
    // saved pair goes back in, for example as (NULL,NULL).
    s_database->Execute("DELETE FROM tsydata.pogmaster; DELETE FROM tsydata.lv7loc WHERE lv7loc_id > 9400;" +
                        (config.empty() ? std::string("DELETE FROM tsyapp.tess_config")
                                        : "UPDATE tsyapp.tess_config SET (auto_cycle_layer, auto_cycle_period) = (" +
                                              config + ")"));
}

// Result 1 refers to score 70 and result 2 has 0, so the same command opens the details for one
// and nothing for the other.
TEST_F(AutomationResultsView, ScorecardShowsTheDetailsOfTheSelectedRecordsScoreOnlyWhenItHasOne)
{
    s_database->Execute("DELETE FROM tsydata.ga_scorecard;"
                        "INSERT INTO tsydata.ga_scorecard (scorecard_id, auto_results_id, profile_id, profile_name,"
                        " best_score_pog) VALUES (70, 1, 3, 'Weekly sales', 88)");
    CAutoOutcomeView* pView = Open<CAutoOutcomeView>(DBDOC_AUTO_OUTCOME);
    ASSERT_NE(pView, nullptr);
    {
        // A script without steps serves only as a witness here: Seen() stays empty if no dialog
        // came up.
        testsupport::DialogScript none;
        Select(*pView, {2});  // no score
        pView->SendMessage(WM_COMMAND, 6303);
        EXPECT_TRUE(none.Seen().empty());
    }
    testsupport::DialogScript script;
    script.OnDialog(CScorecardDetailsDlg::IDD, [](CDialog& dialog) {
        auto& details = dynamic_cast<CScorecardDetailsDlg&>(dialog);
        EXPECT_EQ(details.GetScorecardId(), 70);
        EXPECT_EQ(Text(dialog, 2029), "Weekly sales");
        EXPECT_EQ(Text(dialog, 2031), "88");
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    Select(*pView, {1});
    pView->SendMessage(WM_COMMAND, 6303);
    // The details dialog is given no more than its id, so the count guards against a second
    // scorecard being written while one is shown.
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.ga_scorecard"), "1") << "only shown";
}

// Filter in both results views opens the automation form of the filter dialog (template 25009
// with its merchandise and location choice), the layout results' form with their own lowest
// level.
TEST_F(AutomationResultsView, FilterOpensTheAutomationFormOfTheFilterDialog)
{
    // The SQL operators and the window class of the filter grid are prepared before the first
    // filter dialog is created, and the operators are ended after the last one.
    CSQLOperator::Initialize();
    CFilterGrid::RegisterClass();
    struct Case {
        DBDOC_VIEW_TYPE type;
        int layoutResults;
        const char* picture;
    } cases[] = {{DBDOC_AUTO_OUTCOME, 0, "filter-planogram-results"}, {DBDOC_LAYOUT_RESULTS, 1, "filter-layout-results"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The two branches have different pointer types, so both are converted to CView* to give
        // the conditional expression one type.
        CView* pView = c.layoutResults ? static_cast<CView*>(Open<CLayoutResultsView>(c.type))
                                       : static_cast<CView*>(Open<CAutoOutcomeView>(c.type));
        ASSERT_NE(pView, nullptr);
        // The -1 differs from both expected values, so a dialog that never opens fails the test
        // instead of passing as "0".
        int automation = -1, layout = -1;
        bool choiceShown = false;
        testsupport::DialogScript script;
        script.OnDialog(CFilterDlg::IDD_CHOICE, [&](CDialog& shown) {
            auto* pDlg = dynamic_cast<CARVFilterDialog*>(&shown);
            // If the dialog is of another class, the flag becomes 0 and the layout value -1, and
            // both comparisons fail without a null pointer being used.
            automation = pDlg ? pDlg->m_bAutomationFilter : 0;
            layout = pDlg ? pDlg->m_bLayoutResults : -1;
            // IsWindowVisible also requires the parent windows to be visible, so this holds only
            // once the dialog itself is on screen, not merely because the controls exist in the
            // template.
            choiceShown = ::IsWindowVisible(::GetDlgItem(shown.m_hWnd, CFilterDlg::IDC_MERCHANDISE)) &&
                          ::IsWindowVisible(::GetDlgItem(shown.m_hWnd, CFilterDlg::IDC_LOCATION));
            testsupport::SaveScreenshot(shown, c.picture);
            testsupport::ClickButton(shown, IDCANCEL);
        });
        pView->SendMessage(WM_COMMAND, 32906);
        EXPECT_EQ(automation, 1);
        EXPECT_EQ(layout, c.layoutResults);
        EXPECT_TRUE(choiceShown);
        // Closes the view's frame, so the second pass starts without the window of the first.
        pView->GetParentFrame()->DestroyWindow();
    }
    CSQLOperator::Terminate();
}
