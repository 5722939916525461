// The BPT manager on a real database and real windows: the BPT sections listed with their
// master rows, the buttons by selection with the Activate caption by the BPT's state, the one
// active BPT per coordinates kept through activation, validation by the stored procedure with
// its messages, deletion of inactive BPTs with their affinity groups, the coordinate queries,
// and the main frame's command, which needs planogram automation.
#include "autofront/BPTView.h"
#include "autofront/MapToProfileDialog.h"
#include "dbviews/FilterDlg.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "FilterGrid.h"
#include "SQLOperator.h"

#include "FilterExp.h"
#include "SavedFilter.h"

#include "GXRange.h"
#include "resources/SetVaultIds.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/FilterTerms.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Works on the command path: a test selects rows by section id, sends the view a command, and then
// reads the recorded boxes and the tables. SendMessage returns after the handler has run, dialogs
// included, so whatever answers a box or dialog must exist before the command is sent. The helpers
// turn section ids into grid rows, so a test does not depend on a row's position.
class BptManagerView : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // The database is built once and shared by the tests of the suite, which change it freely;
    // SetUp therefore has to put the rows back. The replaced function stays for the whole suite:
    // 9401 answers 0, 9402 -3, 9403 -7, 9404 2, and another section -5.
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The validation answers by section, as the procedure's results are tabled.
        s_database->Execute(
            "CREATE OR REPLACE FUNCTION tsydata.p_bpt_validate(p_section numeric) RETURNS integer"
            " LANGUAGE sql AS $$ SELECT CASE p_section WHEN 9401 THEN 0 WHEN 9402 THEN -3 WHEN 9403 THEN -7"
            " WHEN 9404 THEN 2 ELSE -5 END $$");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    // Deletes before it inserts, since the rows of the test before are still there. The data holds
    // one pair of rivals, 9401 and 9402, while 9403 and 9404 share merchandise and location but
    // differ in orientation, 1 against 2, so they are no rivals. Only 9401 has a sub-assortment,
    // which makes its transfer visible.
    void SetUp() override
    {
        // 9401 and 9402 share coordinates, 9401 active; 9403 other coordinates; 9405 is a model
        // planogram, not a BPT.
        s_database->Execute(
            "DELETE FROM tsydata.bpt_mast; DELETE FROM tsydata.lv7loc; DELETE FROM tsydata.affinity_element;"
            " DELETE FROM tsydata.affinity_group;"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, fixture_type_id, auto_orient_id,"
            " version_id, subasst_id) VALUES"
            " (9401, 'Cereal A', 'T', 3, 1, 1, 77), (9402, 'Cereal B', 'T', 3, 1, 2, NULL),"
            " (9403, 'Tea', 'T', 4, 1, 5, NULL), (9404, 'Coffee', 'T', 4, 2, 1, NULL),"
            " (9405, 'Model', 'M', 3, 1, 9, NULL);"
            "INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_id, merch_level, location_id, location_level,"
            " active_status) VALUES (9401, 11, 3, 4901, 4, 1), (9402, 11, 3, 4901, 4, 0),"
            " (9403, 12, 3, 4901, 4, 0), (9404, 12, 3, 4901, 4, 0), (9405, 11, 3, 4901, 4, 0);"
            "INSERT INTO tsydata.affinity_group (aff_grp_id, location_id, location_level) VALUES"
            " (1, 9403, 7), (2, 9404, 7);"
            "INSERT INTO tsydata.affinity_element (aff_elem_id, aff_grp_id, lv10loc_id) VALUES (1, 1, 5), (2, 2, 6)");
        OpenApp(*s_database, "oxel_bptmanager", "planner pw 1042 42 dsn u p");
        // Has to follow OpenApp, which provides the application object. The main frame's command
        // depends on this flag, and one test clears it again, so it is set anew for each test.
        m_app->m_bPOGAutomation = 1;
        const bool opened = OpenListSilently(DBDOC_BPT_MANAGER);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // with a null m_pView. TearDown still runs and closes the application.
        ASSERT_TRUE(opened);
        auto views = ViewsOf<CBPTView>();
        ASSERT_EQ(views.size(), 1u);
        m_pView = views[0];
    }
    void TearDown() override { CloseApp(); }

    // Returns the ids in the order the grid shows them, so a comparison checks the sorting as well
    // as the content. Data rows count from 1, and the last one is GetRowCount itself.
    std::vector<long> Ids() const
    {
        std::vector<long> ids;
        for (ROWCOL row = 1; row <= m_pView->m_pGrid->GetRowCount(); ++row)
            ids.push_back(m_pView->GetRowPogId(row));
        return ids;
    }
    // An id that is not listed records a failure but does not stop the test: the caller goes on
    // with row 0. After such a failure, later complaints about buttons or boxes may be mere
    // consequences.
    ROWCOL RowOf(long id) const
    {
        for (ROWCOL row = 1; row <= m_pView->m_pGrid->GetRowCount(); ++row)
            if (m_pView->GetRowPogId(row) == id)
                return row;
        ADD_FAILURE() << "no row of " << id;
        return 0;
    }
    // Replaces the selection: the null range clears the old one, then a whole row is added for
    // each id. UpdateButtons is called directly so that captions and enabled states match the new
    // selection before a test looks at them.
    void Select(std::initializer_list<long> ids)
    {
        m_pView->m_pGrid->SetSelection(nullptr);
        for (long id : ids)
            m_pView->m_pGrid->SelectRange(CGXRange().SetRows(RowOf(id)));
        m_pView->UpdateButtons();
    }
    // One entry per button in button order, so position 4 is Delete and position 5 is Activate or
    // Inactivate. BOOL is compared with FALSE because any nonzero value means enabled.
    std::vector<bool> Enabled() const
    {
        std::vector<bool> enabled;
        for (int i = 0; i < m_pView->m_nButtons; ++i)
            enabled.push_back(m_pView->GetCommandButton(i)->IsWindowEnabled() != FALSE);
        return enabled;
    }
    std::string Caption(int i) const
    {
        CString text;
        m_pView->GetCommandButton(i)->GetWindowText(text);
        return static_cast<LPCTSTR>(text);
    }
    // Looks at the whole table, not at one set of coordinates, so two active BPTs would read as
    // "9401,9402". With none active string_agg yields NULL, which arrives here as an empty string.
    // The ORDER BY keeps the text stable.
    static std::string Active()
    {
        return s_database->QueryValue("SELECT string_agg(lv7loc_id::text, ',' ORDER BY lv7loc_id) FROM"
                                      " tsydata.bpt_mast WHERE active_status = 1");
    }

    // Found by SetUp and never deleted by the fixture. It must not be used after CloseApp.
    CBPTView* m_pView = nullptr;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

// Section 9405 has a master row like the others but record type M, so its absence from the list
// shows that the record type is what counts.
TEST_F(BptManagerView, ListsTheBptSectionsWithButtonsByTheSelection)
{
    EXPECT_EQ(Ids(), (std::vector<long>{9401, 9402, 9403, 9404}));
    EXPECT_TRUE(m_pView->m_pGrid->IsReadOnly());
    // Fatal on purpose: the loop below and the expected vectors take nine positions for granted,
    // and another count would shift their meaning.
    ASSERT_EQ(m_pView->m_nButtons, 9);
    const char* captions[] = {"New", "Open", "Print ...", "Copy", "Delete", "Activate", "Validate",
                              "Map to Profile", "Group..."};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Caption(i), captions[i]);

    using B = std::vector<bool>;
    // 9401 is active, so position 4, Delete, is off and the caption at position 5 offers the
    // opposite change. The other eight buttons stay on.
    Select({9401});
    EXPECT_EQ(Enabled(), (B{true, true, true, true, false, true, true, true, true})) << "an active BPT stays";
    EXPECT_EQ(Caption(5), "Inactivate");
    Select({9402});
    EXPECT_EQ(Enabled(), B(9, true));
    EXPECT_EQ(Caption(5), "Activate");
    // With two inactive BPTs selected, positions 1, 3 and 5 go off: Open, Copy and Activate need a
    // single BPT. Delete, Validate, Map to Profile and Group accept several.
    Select({9402, 9403});
    EXPECT_EQ(Enabled(), (B{true, false, true, false, true, false, true, true, true}));
    // One active BPT is enough to switch Delete off for the whole selection, although 9402 alone
    // could be deleted.
    Select({9402, 9401});
    EXPECT_FALSE(Enabled()[4]) << "no deletion with an active BPT among the selection";
    testsupport::SaveScreenshot(*m_pMain, "bpt-manager-view");
}

TEST_F(BptManagerView, ActivationKeepsOneActiveBptPerCoordinates)
{
    // Stands for the planner pressing No, and keeps the text of each box. It has to be in place
    // before the command, which would otherwise wait for an answer.
    BoxRecorder no(IDNO);
    Select({9402});
    m_pView->SendMessage(WM_COMMAND, 6306);
    ASSERT_EQ(no.boxes.size(), 1u);
    EXPECT_STREQ(no.boxes[0].text, "A BPT with the same coordinates is already active.\nDo you want to activate this "
                                   "BPT and inactivate the currently active BPT?");
    EXPECT_EQ(Active(), "9401") << "No changes nothing";
}

// Follows one set of coordinates through three states: 9401 active, then 9402 in its place, then
// none. Afterwards 9403 is activated on other coordinates to show the path without a question.
TEST_F(BptManagerView, ActivatingOverAnActiveBptReplacesItAndTakesItsSubAssortment)
{
    {
        BoxRecorder yes(IDYES);
        Select({9402});
        // 33053 leads to the same activation as the button's 6306, which the other steps use, so
        // both ways in are covered.
        m_pView->SendMessage(WM_COMMAND, 33053);
        // Two boxes come in a fixed order: the question about the rival at index 0, answered Yes,
        // then the report at index 1.
        ASSERT_EQ(yes.boxes.size(), 2u);
        EXPECT_STREQ(yes.boxes[1].text, "This BPT has been activated.");
    }
    EXPECT_EQ(Active(), "9402");
    // 9402 started with no sub-assortment; 77 can only have come from 9401, the BPT it replaced.
    EXPECT_EQ(s_database->QueryValue("SELECT subasst_id FROM tsydata.lv7loc WHERE lv7loc_id = 9402"), "77");
    // The arguments after the first are merchandise 11, location 4901, fixture type 3, orientation
    // 1 and location level 4. Fixture type and orientation are stored with the section and the
    // rest with the master row, so the answer rests on both tables.
    EXPECT_EQ(m_pView->GetActiveBPTId(0, 11, 4901, 3, 1, 4), 9402);

    // Stays in place for the rest of the test, so its count runs on: one box after the
    // inactivation, two after the next activation. The earlier recorder has its own block, so the
    // two never overlap.
    BoxRecorder boxes;
    Select({9402});
    EXPECT_EQ(Caption(5), "Inactivate") << "the list was read again";
    m_pView->SendMessage(WM_COMMAND, 6306);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_STREQ(boxes.boxes[0].text, "This BPT has been inactivated.");
    EXPECT_EQ(Active(), "");
    // -1 means that no BPT of these coordinates is active; both 9401 and 9402 still exist.
    EXPECT_EQ(m_pView->GetActiveBPTId(0, 11, 4901, 3, 1, 4), -1);

    // Without a rival the BPT is simply activated.
    Select({9403});
    // 9403 has no active BPT on its coordinates, so no question comes before the report and the
    // recorder grows by one box, not two.
    m_pView->SendMessage(WM_COMMAND, 6306);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_STREQ(boxes.boxes[1].text, "This BPT has been activated.");
    EXPECT_EQ(Active(), "9403");
}

TEST_F(BptManagerView, ValidationReportsTheProceduresAnswer)
{
    // The texts follow the answers set up for the suite: 0 is valid, -3 lacks a profile, -7 cannot
    // be validated, and 2, a positive number, still means not valid. For 9401 and 9402 together, 0
    // and -3 give one summary and not a message per BPT. The id lists live as long as the cases
    // array; a Case copied out of this test would point to ids that are gone.
    struct Case {
        std::initializer_list<long> ids;
        const char* message;
    } cases[] = {
        {{9401}, "This BPT has been validated."},
        {{9402}, "BPT is not valid because it has not been mapped to an automation profile."},
        {{9403}, "BPT cannot be validated."},
        {{9404}, "BPT is not valid because one or more required products have not been placed."},
        {{9401, 9402}, "Some BPTs cannot be validated."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new recorder for each case, so that exactly one box is expected whatever the cases
        // before it showed.
        BoxRecorder boxes;
        Select(c.ids);
        m_pView->SendMessage(WM_COMMAND, 6307);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_STREQ(boxes.boxes[0].text, c.message);
    }
}

TEST_F(BptManagerView, DeletionTakesInactiveBptsAndTheirAffinityGroupsOnlyWhenConfirmed)
{
    // The table name is pasted into the statement, so it is meant for the literals of this test.
    const auto count = [](const char* table) {
        return s_database->QueryValue(std::string("SELECT count(*) FROM tsydata.") + table);
    };
    {
        // Prepared to say Yes, so a question would be answered and would also be recorded. The
        // empty list shows that the command stopped earlier, and 9403 is spared along with the
        // active 9401.
        BoxRecorder any(IDYES);
        Select({9401, 9403});
        m_pView->SendMessage(WM_COMMAND, 33052);
        EXPECT_TRUE(any.boxes.empty()) << "an active BPT in the selection: nothing, no question";
    }
    {
        // All five master rows, the model planogram's among them, and both affinity elements must
        // survive the No.
        BoxRecorder no(IDNO);
        Select({9403});
        m_pView->SendMessage(WM_COMMAND, 6305);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_STREQ(no.boxes[0].text, "Are you sure you want to delete the selected BPTs?\n");
        EXPECT_EQ(count("bpt_mast"), "5");
        EXPECT_EQ(count("affinity_element"), "2");
    }
    BoxRecorder yes(IDYES);
    Select({9403});
    m_pView->SendMessage(WM_COMMAND, 6305);
    // Five rows less 9403 leave four. Group 1 belonged to 9403 and takes its element 1 with it,
    // while group 2 of 9404 and its element 2 stay, which shows that the deletion is limited to
    // the selected BPT.
    EXPECT_EQ(count("bpt_mast"), "4");
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(aff_grp_id::text, ',') FROM tsydata.affinity_group"), "2");
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(aff_elem_id::text, ',') FROM tsydata.affinity_element"), "2");
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.lv7loc WHERE lv7loc_id = 9403"), "1")
        << "the section stays";
    // The command reads the list again by itself. The section of 9403 still exists, but without a
    // master row it is no longer listed.
    EXPECT_EQ(Ids(), (std::vector<long>{9401, 9402, 9404}));
}

TEST_F(BptManagerView, TheCoordinateQueriesFindTheActiveBptAndTheHighestVersion)
{
    // Only the active 9401 is found, not its rival 9402. The next call asks for merchandise 12
    // with fixture type 4, where 9403 exists but is inactive, so the answer is -1.
    EXPECT_EQ(CBPTView::GetActiveBPTId(0, 11, 4901, 3, 1, 4), 9401);
    EXPECT_EQ(CBPTView::GetActiveBPTId(0, 12, 4901, 4, 1, 4), -1);
    EXPECT_EQ(CBPTView::GetMaxBPTVersion(4901, 4, 11, 3, 3, 1), 9) << "the model planogram has a master row too";
    // The order here is location, location level, merchandise, merchandise level, fixture type,
    // orientation, unlike GetActiveBPTId. 9403 gives version 5; coordinates without a BPT give 0
    // and not -1.
    EXPECT_EQ(CBPTView::GetMaxBPTVersion(4901, 4, 12, 3, 4, 1), 5);
    EXPECT_EQ(CBPTView::GetMaxBPTVersion(4901, 4, 99, 3, 4, 1), 0);
}

TEST_F(BptManagerView, TheMainFrameOpensTheManagerOnlyWithPlanogramAutomation)
{
    // SetUp has opened one manager already; the command opens a second beside it. Once the flag is
    // cleared the same command adds none, so the count stays at two.
    m_pMain->SendMessage(WM_COMMAND, 33068);
    EXPECT_EQ(ViewsOf<CBPTView>().size(), 2u);
    m_app->m_bPOGAutomation = 0;
    m_pMain->SendMessage(WM_COMMAND, 33068);
    EXPECT_EQ(ViewsOf<CBPTView>().size(), 2u);
}

TEST_F(BptManagerView, MapToProfileWritesAProfileWithObjectivesIntoEverySelectedBpt)
{
    // Inserted out of name order, so finding Alpha first shows that the list is sorted. Profile 9
    // has plan type 1 and must not be offered, and only profile 5 has an objective.
    s_database->Execute("DELETE FROM tsydata.ga_objective_item; DELETE FROM tsydata.ga_profile;"
                        "INSERT INTO tsydata.ga_profile (profile_id, profile_name, plan_type_id) VALUES"
                        " (5, 'Zeta', 0), (3, 'Alpha', 0), (9, 'Layouts', 1);"
                        "INSERT INTO tsydata.ga_objective_item (profile_id, objective_id, step_no) VALUES (5, 1, 1)");
    auto profiles = [] {
        return s_database->QueryValue("SELECT string_agg(lv7loc_id || '=' || coalesce(profile_id::text, '-'), ','"
                                      " ORDER BY lv7loc_id) FROM tsydata.bpt_mast WHERE lv7loc_id < 9405");
    };
    const std::string before = profiles();
    BoxRecorder boxes;
    testsupport::DialogScript script;
    // Runs while the command is still inside the modal dialog. An ASSERT in here leaves this
    // handler only; the test itself goes on after the command returns.
    script.OnDialog(CMapToProfileDialog::IDD, [](CDialog& dialog) {
        auto& map = dynamic_cast<CMapToProfileDialog&>(dialog);
        CString name;
        dialog.GetDlgItemText(539, name);
        EXPECT_EQ(std::string(name), "Multiple selection");
        ASSERT_EQ(map.m_ctlProfiles.GetCount(), 2) << "planogram profiles only";
        CString first;
        map.m_ctlProfiles.GetLBText(0, first);
        EXPECT_EQ(std::string(first), "Alpha");
        // Alpha has no objectives: refused, and the dialog stays.
        dialog.SendMessage(WM_COMMAND, IDOK);
        EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
        // The list on Zeta but the edit naming Alpha: no such profile.
        map.m_ctlProfiles.SetCurSel(1);
        map.m_ctlProfiles.GetEdit().SetWindowText("Alpha");
        dialog.SendMessage(WM_COMMAND, IDOK);
        // Now the edit and the selected entry name the same profile, which also has an objective,
        // so this OK is accepted and closes the dialog.
        map.m_ctlProfiles.GetEdit().SetWindowText("Zeta");
        testsupport::SaveScreenshot(dialog, "map-bpt-to-profile");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    Select({9402, 9403, 9404});
    m_pView->SendMessage(WM_COMMAND, 6308);
    // One box for each refused OK; the accepted one adds none.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(std::string(boxes.boxes[0].text),
              "There are no records in GA_Objective_item table for the profile Alpha -- 3");
    EXPECT_EQ(std::string(boxes.boxes[1].text),
              "You have selected a profile which does not exists.\nPlease select a profile.");
    // Profile 5 reaches the three selected BPTs, and 9401, which was not selected, keeps none. The
    // query leaves out 9405.
    EXPECT_EQ(profiles(), "9401=-,9402=5,9403=5,9404=5") << before;
}

// With a single selection the dialog shows the section's name instead of the general text. 33063
// reaches the same dialog as 6308.
TEST_F(BptManagerView, MapToProfileNamesTheOneSelectedBptAndCancelWritesNothing)
{
    s_database->Execute("DELETE FROM tsydata.ga_profile;"
                        "INSERT INTO tsydata.ga_profile (profile_id, profile_name, plan_type_id) VALUES (5, 'Zeta', 0)");
    testsupport::DialogScript script;
    script.OnDialog(CMapToProfileDialog::IDD, [](CDialog& dialog) {
        CString name;
        dialog.GetDlgItemText(539, name);
        EXPECT_EQ(std::string(name), "Tea");
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    Select({9403});
    m_pView->SendMessage(WM_COMMAND, 33063);
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.bpt_mast WHERE profile_id IS NOT NULL"), "0");
}

namespace {

// Fixes the level to the section, the level at which this test adds its terms, and returns the
// expressions the filter holds on one field.
std::vector<std::string> StatedOn(const CFilterExp& filter, WORD appField)
{
    return shelltest::StatedOn(filter, appField, HL_SECTION);
}

}  // namespace

// The list's merchandise and location context goes into the BPT filter dialog as its choice,
// its terms out of the conditions the dialog edits, and comes back from the dialog at OK. A
// filter saved in the dialog keeps the choice the planner left there, never the context it
// came with: cleared, it keeps no term of it; changed, only the new choice.
TEST_F(BptManagerView, TheContextGoesToTheFilterDialogAndBackAndASavedFilterKeepsOnlyTheChoiceShown)
{
    // Paired with Terminate at the end of the test. The grid's window class is registered before a
    // dialog runs, because Windows cannot create a window of an unregistered class.
    CSQLOperator::Initialize();
    CFilterGrid::RegisterClass();
    struct Case {
        const char* what;
        bool clear;        // Clear Fields before Save
        long newLocation;  // chosen in the dialog; -1 none
        std::vector<std::string> merchList, locId;  // what the saved filter states on 110 and 113
    } cases[] = {
        {"the choice cleared", true, -1, {}, {}},
        {"another location chosen", false, 4902, {"IN ( 5001 )"}, {"= 4902"}},
    };
    // Both cases use the same view and the same filter name, so the saved rows are deleted first;
    // otherwise the count of filters called Mine would not be one in the second case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_database->Execute("DELETE FROM tsyapp.filterflds; DELETE FROM tsyapp.filterexpr; DELETE FROM tsyapp.filtersets");
        // The list as an earlier filtering left it: the context and its terms in the filter.
        m_pView->m_ctxMerchValue = 5001;
        m_pView->m_ctxMode = 5001;
        m_pView->m_ctxMerchIndex = 5;
        m_pView->m_ctxText1 = "Subcategories : Hot Cereal";
        m_pView->m_ctxBptList = "5001";
        m_pView->m_ctxLocValue = 4901;
        m_pView->m_ctxLocIndex = 4;
        m_pView->m_ctxText2 = "Stores : S4901";
        // A reference to the view's own filter, so the terms added here are what the command
        // finds. RemoveAll matters in the second case, since the first has left its result behind.
        // Fields 110 and 109 hold merchandise and its level, 113 and 112 location and its level.
        CFilterExp& listFilter = m_pView->GetViewFilter(HL_SECTION);
        listFilter.RemoveAll();
        listFilter.AddFieldExpression(110, HL_SECTION, "IN ( 5001 )", "");
        listFilter.AddFieldExpression(109, HL_SECTION, "= 5", "");
        listFilter.AddFieldExpression(113, HL_SECTION, "= 4901", "");
        listFilter.AddFieldExpression(112, HL_SECTION, "= 4", "");

        // Set inside the handler and checked after the command. They start as false, so a dialog
        // that never appears fails the test too.
        bool contextShown = false, termsOut = false;
        std::string merchText;
        testsupport::DialogScript script;
        script.OnDialog(CFilterDlg::IDD_CHOICE, [&](CDialog& shown) {
            auto& dlg = dynamic_cast<CFilterDlg&>(shown);
            contextShown = dlg.m_bBPTFilter == 1 && dlg.m_nMerchTreeId == 5001 && dlg.m_nMerchLevel == 5 &&
                           dlg.m_nLocId == 4901 && dlg.m_nLocLevel == 4;
            CString text;
            dlg.GetDlgItemText(CFilterDlg::IDC_MERCH_TEXT, text);
            merchText = static_cast<LPCTSTR>(text);
            const CFilterExp& edited = dlg.m_pSavedFilter->GetFilter();
            termsOut = StatedOn(edited, 110).empty() && StatedOn(edited, 109).empty() &&
                       StatedOn(edited, 113).empty() && StatedOn(edited, 112).empty();
            if (c.clear)
                testsupport::ClickButton(shown, CFilterDlg::IDC_CLEAR);
            // Sets the members a choice of location would fill, so no picker has to be scripted.
            if (c.newLocation != -1) {
                dlg.m_nLocId = c.newLocation;
                dlg.m_nLocLevel = 4;
            }
            // Save opens the name dialog while this handler is still running, so the handler for
            // it must be registered before the command is sent. OK comes after Save, when the
            // filter is already stored, and closes the filter dialog.
            testsupport::ClickButton(shown, CFilterDlg::IDC_SAVE);
            testsupport::ClickButton(shown, IDOK);
        });
        script.OnDialog(IDD_CFGSET_SAVEAS, [](CDialog& shown) {
            testsupport::TypeText(shown, IDC_CFGSET_NAME, "Mine");
            testsupport::ClickButton(shown, IDC_CFGSET_USER);
            testsupport::ClickButton(shown, IDOK);
        });
        m_pView->SendMessage(WM_COMMAND, 32906);
        EXPECT_TRUE(contextShown) << "the context is the dialog's choice";
        EXPECT_EQ(merchText, "Subcategories : Hot Cereal");
        EXPECT_TRUE(termsOut) << "the context's terms are not the dialog's conditions";

        // Back from the dialog: the choice is the list's context, and its filter's terms.
        EXPECT_EQ(m_pView->m_ctxLocValue, c.newLocation != -1 ? c.newLocation : -1);
        // An empty choice is -1 for an id and an empty text for the list. In the second case the
        // merchandise was not touched and must come back as it went in.
        EXPECT_EQ(m_pView->m_ctxMerchValue, c.clear ? -1 : 5001);
        EXPECT_EQ(std::string(m_pView->m_ctxBptList), c.clear ? "" : "5001");
        const CFilterExp& applied = m_pView->GetViewFilter(HL_SECTION);
        EXPECT_EQ(StatedOn(applied, 110), c.merchList);
        EXPECT_EQ(StatedOn(applied, 113), c.locId);

        // The saved rows: the choice at Save, nothing of the context it came with.
        const std::string saved = s_database->QueryValue(
            "SELECT coalesce(string_agg(f.field_value, '|' ORDER BY f.field_seq), '') FROM tsyapp.filterflds f"
            " JOIN tsyapp.filtersets s ON s.filterset_id = f.filterset_id WHERE s.name = 'Mine'");
        EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.filtersets WHERE name = 'Mine'"), "1");
        // 4901 is the location the list came with, and neither case keeps it: one clears it, the
        // other replaces it by 4902. 5001 must be saved exactly when the fields were not cleared.
        EXPECT_EQ(saved.find("4901"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("5001") != std::string::npos, !c.clear) << saved;
        EXPECT_EQ(saved.find("4902") != std::string::npos, c.newLocation == 4902) << saved;
    }
    CSQLOperator::Terminate();
}
