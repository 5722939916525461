// The planogram lists' commands on their selected records, on a real database through opened
// planogram manager and assignment views: which records a command takes (one, several, none,
// the totals line), its questions and refusals, and the rows read back after the reload.
#include "managers/POGView.h"
#include "managers/PogApproval.h"
#include "managers/PogAssignView.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "Layout.h"

#include "AppOptions.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "helpers/GlobalViews.h"
#include "helpers/PogListLayouts.h"

#include "window/CmdUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records what an update handler decided.
class SelectionCmdUI : public CCmdUI {
public:
    // Only the decision is kept. The base class is not called, so no menu or control is needed. A
    // handler that never calls Enable reads as disabled, because the flag starts false.
    void Enable(BOOL bOn = TRUE) override { enabled = bOn != FALSE; }
    bool enabled = false;
};

// The database lives for the whole suite, while rows and application are made new for each test:
// SetUp replaces the rows and opens the application, TearDown closes it. Tests may therefore
// delete, copy or unapprove records without tidying the tables, but anything created in
// SetUpTestSuite stays until the last test is done.
class PogListSelection : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        const std::initializer_list<shelltest::PogListLayoutField> sections = {
            {"lv7loc_userid", "Code", 14}, {"lv7loc_name", "Name", 14}, {"version_id", "Version", 14}};
        // The analyzer function is replaced by one that only writes down its argument, so a test
        // can see which planograms were sent to it. The serial column n keeps the order of the
        // calls. Table and function are made once per suite, and SetUp empties the table.
        s_database->Execute(
            // The layout editor is made with the everybody's grid set of its type.
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag) "
            "VALUES (9601, 'Layout Editor', 1, 3, 0, 1);"
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (42, 'Planners');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1061, 'planner', 42);"
            "CREATE TABLE tsydata.t13e_analyzer_calls (n serial, lv7loc_id numeric);"
            "CREATE OR REPLACE FUNCTION tsydata.p_pog_analyzer(p_section numeric) RETURNS void LANGUAGE sql AS"
            " $$ INSERT INTO tsydata.t13e_analyzer_calls (lv7loc_id) VALUES (p_section) $$;" +
            shelltest::PogListLayoutSql(961, "Planograms", 51, sections) +
            shelltest::PogListLayoutSql(963, "Assignments", 54,
                                        {{"lv7loc_userid", "Code", 14},
                                         {"pog_userid", "Planogram", 23},
                                         {"pog_model_id", "Model", 23},
                                         {"approval_status", "Approved", 23},
                                         {"pog_mvmt_applied", "Movement", 23}}));
    }
    static void TearDownTestSuite() { s_database.reset(); }

    // Rows are deleted from the assignments down to the stores and inserted the other way round,
    // so no row ever names a record that is not there. Planograms 9502 and 9503 have no approved
    // assignment, which is what lets the tests open or delete them without the approval message.
    void SetUp() override
    {
        // Model planograms 9501 to 9503 (9501 approved in store 4951), live section 9511;
        // assignment 1 approved, 2 open.
        s_database->Execute(
            "DELETE FROM tsydata.pogmaster; DELETE FROM tsydata.lv7loc; DELETE FROM tsydata.lv4loc;"
            " DELETE FROM tsydata.t13e_analyzer_calls;"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid) VALUES (4951, 'S4951');"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7loc_name, version_id, record_type, lv4loc_id)"
            " VALUES (9501, 'POG-A', 'Cereal', 1, 'M', NULL), (9502, 'POG-B', 'Tea', 2, 'M', NULL),"
            " (9503, 'POG-C', 'Coffee', 1, 'M', NULL), (9511, 'LIVE-1', 'Live One', 1, 'L', 4951);"
            "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, live_lv7loc_id, pog_lv4loc_id,"
            " pog_planned_start, approval_status, pog_mvmt_applied) VALUES"
            " (1, 9501, 'POG-A', 9511, 4951, current_date + 30, 1, 0),"
            " (2, 9502, 'POG-B', 9511, 4951, current_date + 30, 0, 0)");
        OpenApp(*s_database, "oxel_poglistsel", "planner pw 1061 42 dsn u p");
        // The option is set through a static call and so is not tied to one test's fixture object.
        // It is put back here because the copy test turns it on, and a failed ASSERT there would
        // leave before its own reset.
        CAppOptions::SetIncludeAssignments(FALSE);
    }
    void TearDown() override { CloseApp(); }

    template <class View>
    View* Open(DBDOC_VIEW_TYPE type)
    {
        // Gives nullptr both when the list does not open and when no view of the type is found, so
        // callers check with ASSERT_NE before using the result. With several views the last one of
        // ViewsOf is taken.
        const bool opened = OpenListSilently(type);
        if (!opened)
            return nullptr;
        auto views = ViewsOf<View>();
        return views.empty() ? nullptr : views.back();
    }
    // The grid line of a planogram; the totals line when id is 0.
    template <class View>
    static ROWCOL LineOf(View& view, long id)
    {
        for (ROWCOL row = 1; row <= view.m_pGrid->GetRowCount(); ++row)
            if (id ? view.GetPogId(row) == id : view.IsSummaryRow(row) != 0)
                return row;
        // ADD_FAILURE does not end the test, so a value must still be returned; 0 is no record
        // line.
        ADD_FAILURE() << "no line of " << id;
        return 0;
    }
    // Drops the old selection first, then adds one line per id, so an empty list leaves nothing
    // selected. Line numbers are looked up at the time of the call, which keeps it right after a
    // command has read the list again and moved the records.
    template <class View>
    static void Select(View& view, std::initializer_list<long> ids)
    {
        view.m_pGrid->SetSelection(nullptr);
        for (long id : ids)
            view.m_pGrid->SelectRange(CGXRange().SetRows(LineOf(view, id)));
    }
    // Ids come back from top to bottom, so comparisons also check the order. It walks rows and
    // therefore fits only while the records lie in rows; the swap test walks the columns itself.
    template <class View>
    static std::vector<long> Listed(View& view)
    {
        std::vector<long> ids;
        for (ROWCOL row = 1; row <= view.m_pGrid->GetRowCount(); ++row)
            if (!view.IsSummaryRow(row))
                ids.push_back(view.GetPogId(row));
        return ids;
    }
    // Calls the update handler directly and returns its decision, so no menu has to be opened. The
    // handler is a member of the base view, which lets views derived from it be passed.
    static bool Updated(CPogBaseView& view, void (CPogBaseView::*handler)(CCmdUI*))
    {
        SelectionCmdUI ui;
        (view.*handler)(&ui);
        return ui.enabled;
    }
    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }

    // Static because the suite functions create and release it outside any test object, and the
    // static helper Query reads through it.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(PogListSelection, CommandsTakeTheSelectedPlanogramsWithoutTheTotalsLine)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    std::vector<long> ids;
    // Selected out of order and with the totals line between, so the result shows both the sorting
    // and the leaving out.
    Select(*pView, {9503, 0, 9501});
    // The result is a yes or no, not a count: two planograms are found and it is still 1.
    EXPECT_EQ(pView->GetSelectedPogIds(ids), 1);
    EXPECT_EQ(ids, (std::vector<long>{9501, 9503})) << "in grid order, the totals line left out";
    EXPECT_TRUE(Updated(*pView, &CPogBaseView::OnUpdateAnyRecord));
    EXPECT_FALSE(Updated(*pView, &CPogBaseView::OnUpdateOneRecord));
    // The vector still holds 9501 and 9503 from the call before, so finding it empty also shows
    // that the call clears it.
    Select(*pView, {0});
    EXPECT_EQ(pView->GetSelectedPogIds(ids), 0);
    EXPECT_TRUE(ids.empty());
    Select(*pView, {});
    EXPECT_EQ(pView->GetSelectedPogIds(ids), 0);
    EXPECT_FALSE(Updated(*pView, &CPogBaseView::OnUpdateAnyRecord));
    EXPECT_TRUE(Updated(*pView, &CPogBaseView::OnUpdateAddNew));
    // Adding needs no selection but does need a view that is not read-only. The flag is set by
    // hand and put back so that the check after it runs on a writable view.
    pView->m_bReadOnly = TRUE;
    EXPECT_FALSE(Updated(*pView, &CPogBaseView::OnUpdateAddNew));
    pView->m_bReadOnly = FALSE;
    Select(*pView, {9502});
    EXPECT_TRUE(Updated(*pView, &CPogBaseView::OnUpdateOneRecord));
}

TEST_F(PogListSelection, OpenTakesExactlyOneRecordAndAsksAboutAnApprovedPlanogram)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    Select(*pView, {9502, 9503});
    // SendMessage returns after the command has been handled, so the outcome can be checked on the
    // next line. The same holds for the other commands sent in these tests.
    pView->SendMessage(WM_COMMAND, 33049);
    EXPECT_TRUE(ViewsOf<CLayout>().empty()) << "two records open nothing";
    Select(*pView, {0});
    pView->SendMessage(WM_COMMAND, 6302);
    EXPECT_TRUE(ViewsOf<CLayout>().empty()) << "the totals line opens nothing";
    {
        // The script lives in its own block, so its expected question and answer cover just this
        // one command.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("This planogram has been approved for some stores.", IDNO);
        Select(*pView, {9501});
        pView->SendMessage(WM_COMMAND, 6302);
    }
    EXPECT_TRUE(ViewsOf<CLayout>().empty()) << "declined";
    // Planogram 9503 has no assignment, so it opens without a question. The count of one also
    // shows that none of the three attempts before left a layout behind.
    Select(*pView, {9503});
    pView->SendMessage(WM_COMMAND, 33049);
    ASSERT_EQ(ViewsOf<CLayout>().size(), 1u);
}

TEST_F(PogListSelection, FinancialsRunForEverySelectedPlanogramAndViewOnlyForOne)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    Select(*pView, {9502, 0, 9503});
    pView->SendMessage(WM_COMMAND, 33048);
    EXPECT_EQ(Query("SELECT string_agg(lv7loc_id::text, ',' ORDER BY n) FROM tsydata.t13e_analyzer_calls"), "9502,9503");
    EXPECT_TRUE(ViewsOf<CLayout>().empty()) << "generating opens nothing";
    // The selection is still the two planograms from before, so this command is refused and the
    // number of recorded calls stays at 2.
    pView->SendMessage(WM_COMMAND, 33047);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.t13e_analyzer_calls"), "2") << "View Financials needs one planogram";
    Select(*pView, {9503});
    // With one planogram the command first runs the analyzer again, adding a second 9503 to the
    // calls, and then opens the planogram, which gives the second frame.
    pView->SendMessage(WM_COMMAND, 6306);
    EXPECT_EQ(Query("SELECT string_agg(lv7loc_id::text, ',' ORDER BY n) FROM tsydata.t13e_analyzer_calls"),
              "9502,9503,9503");
    EXPECT_EQ(Frames().size(), 2u) << "the planogram opened beside the list";
}

TEST_F(PogListSelection, GroupAsksForTheGroupAndReadsTheListAgainAlsoAfterCancel)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    // Added after the list was opened, so 9504 can appear in it only if the command reads the list
    // again.
    s_database->Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7loc_name, version_id, record_type)"
                        " VALUES (9504, 'POG-D', 'Juice', 1, 'M')");
    std::string label;
    testsupport::DialogScript dialogs;
    // The dialog is answered while SendMessage is still running. The label is copied out before
    // Cancel closes the dialog, and is checked afterwards.
    dialogs.OnDialog(455, [&label](CDialog& dialog) {
        CString text;
        dialog.GetDlgItemText(526, text);
        label = static_cast<LPCTSTR>(text);
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    Select(*pView, {9502, 9503});
    pView->SendMessage(WM_COMMAND, 6309);
    EXPECT_NE(label.find("Group of POGS Selected"), std::string::npos) << label;
    EXPECT_EQ(Listed(*pView), (std::vector<long>{9501, 9502, 9503, 9504})) << "read again after Cancel";
}

TEST_F(PogListSelection, DeleteAsksThenRemovesThePlanogramsThatPassTheChecks)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("You are deleting the selected planogram(s).", IDNO);
        Select(*pView, {9503});
        // Called directly rather than by command to get at the return value, which is FALSE when
        // the question is answered with No.
        EXPECT_FALSE(pView->OnDelete());
    }
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc WHERE lv7loc_id = 9503"), "1");
    {
        // The approved planogram is refused; the other goes, and the list is read again.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("You are deleting the selected planogram(s).", IDYES);
        boxes.Expect("Planogram has been approved for some stores.\nCannot delete planogram.", IDOK);
        // The question comes once for the whole selection, then the refusal for 9501 alone. A
        // refused planogram does not stop the rest: 9503 is gone, while 9502 and the live section
        // 9511 were not selected and remain.
        Select(*pView, {9501, 9503});
        pView->SendMessage(WM_COMMAND, 33052);
    }
    EXPECT_EQ(Query("SELECT string_agg(lv7loc_id::text, ',' ORDER BY lv7loc_id) FROM tsydata.lv7loc"), "9501,9502,9511");
    EXPECT_EQ(Listed(*pView), (std::vector<long>{9501, 9502}));
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("You are deleting the selected planogram(s).", IDYES);
        boxes.Expect("Planogram has been approved", IDOK);
        Select(*pView, {9501});
        // Key 46 is VK_DELETE. The result is TRUE because the key was taken, even though the only
        // selected planogram is refused and nothing is deleted.
        EXPECT_TRUE(pView->ProcessKeys(nullptr, WM_KEYDOWN, 46, 1, 0));
    }
    EXPECT_EQ(Listed(*pView), (std::vector<long>{9501, 9502})) << "nothing deleted";
}

TEST_F(PogListSelection, EnterAndTabMoveThroughTheCellsAndWrapAround)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    const ROWCOL rows = pView->m_pGrid->GetRowCount();
    const ROWCOL cols = pView->m_pGrid->GetColCount();
    // The first case moves from column 1 to column 2, so at least two columns are needed.
    ASSERT_GT(cols, 1u);
    struct Case {
        ROWCOL row, col;
        UINT key;
        ROWCOL toRow, toCol;
    };
    // The cases cover a step within a row, the end of a row going on to the first cell of the
    // next, and the last cell going back to the first. Return and Tab are both expected to move
    // this way.
    const Case cases[] = {
        {1, 1, VK_TAB, 1, 2}, {1, cols, VK_RETURN, 2, 1}, {rows, cols, VK_TAB, 1, 1}, {2, cols, VK_TAB, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        // Sets the starting cell anew, so a case does not depend on where the one before it ended.
        pView->m_pGrid->SetCurrentCell(c.row, c.col);
        EXPECT_TRUE(pView->ProcessKeys(nullptr, WM_KEYDOWN, c.key, 1, 0));
        ROWCOL row = 0;
        ROWCOL col = 0;
        pView->m_pGrid->GetCurrentCell(row, col);
        EXPECT_EQ(row, c.toRow);
        EXPECT_EQ(col, c.toCol);
    }
}

TEST_F(PogListSelection, CopyMakesANewVersionWithTheAssignmentsOnlyWhenAsked)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    // The common rows hold no assignment for 9503. This one gives the copy something to take
    // along, so the counts 0 and 1 differ because of the option and not for lack of data.
    s_database->Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, live_lv7loc_id,"
                        " pog_lv4loc_id, pog_planned_start, approval_status, pog_mvmt_applied) VALUES"
                        " (3, 9503, 'POG-C', 9511, 4951, current_date + 30, 0, 0)");
    // Both passes copy the original 9503, first without and then with its assignment.
    for (int withAssignments : {0, 1}) {
        SCOPED_TRACE(withAssignments);
        CAppOptions::SetIncludeAssignments(withAssignments);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(713, [](CDialog& dialog) { testsupport::ClickButton(dialog, 7018); });  // a new version
        Select(*pView, {9503});
        pView->SendMessage(WM_COMMAND, 6304);
        // The highest id is the copy only if it was numbered above 9511, the highest id of the
        // starting rows. The assertion after it stops the test when no such record was made.
        const std::string id = Query("SELECT max(lv7loc_id) FROM tsydata.lv7loc");
        ASSERT_NE(id, "9511") << Query("SELECT string_agg(concat_ws(':', lv7loc_id, lv7loc_userid), ',') FROM tsydata.lv7loc");
        // The copy is a model record with store -1, not NULL: concat_ws leaves out nulls, so a
        // NULL store would give "M" alone.
        EXPECT_EQ(Query("SELECT concat_ws('|', record_type, lv4loc_id) FROM tsydata.lv7loc WHERE lv7loc_id = " + id),
                  "M|-1");
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster WHERE pog_model_id = " + id),
                  withAssignments ? "1" : "0");
        const std::vector<long> listed = Listed(*pView);
        EXPECT_NE(std::find(listed.begin(), listed.end(), std::stol(id)), listed.end()) << "the list read again";
    }
    // The layouts stay open from one pass to the next, so two passes leave two.
    EXPECT_EQ(ViewsOf<CLayout>().size(), 2u) << "each copy opened";
    CAppOptions::SetIncludeAssignments(FALSE);
}

TEST_F(PogListSelection, ApprovalReportsRefusedAssignmentsAndUnapprovalReadsTheListAgain)
{
    CPogAssignView* pView = Open<CPogAssignView>(DBDOC_POG_ASSIGN);
    ASSERT_NE(pView, nullptr);
    // Finds a line by the assignment's own key, where LineOf goes by planogram id. The 0 at the
    // end is cast because all returns of a lambda without a stated type must have the same type.
    auto lineOfKey = [pView](long key) {
        for (ROWCOL row = 1; row <= pView->m_pGrid->GetRowCount(); ++row)
            if (pView->GetRecordKey(row) == key)
                return row;
        ADD_FAILURE() << "no assignment " << key;
        return ROWCOL(0);
    };
    // Takes line numbers, not ids as Select does, so callers look the lines up first.
    auto select = [pView](std::initializer_list<ROWCOL> lines) {
        pView->m_pGrid->SetSelection(nullptr);
        for (ROWCOL line : lines)
            pView->m_pGrid->SelectRange(CGXRange().SetRows(line));
    };
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The planogram is already approved for this store.", IDOK);
        select({lineOfKey(1)});
        pView->SendMessage(WM_COMMAND, 6303);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    {
        testsupport::MessageBoxScript boxes;
        // A selection of just the totals line counts as empty: no box is shown, not even a
        // refusal.
        select({LineOf(*pView, 0)});
        pView->SendMessage(WM_COMMAND, 33054);
        EXPECT_TRUE(boxes.Seen().empty()) << "the totals line approves nothing and says nothing";
    }
    std::map<int, CPogApprovalRow> approvable;
    // One open and one approved assignment, to see how a mixed selection is handled. The question
    // names the approved rows and asks whether to go on without them.
    select({lineOfKey(2), lineOfKey(1)});
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("already approved: row(s)", IDNO);
        // Answering No gives 0 and leaves the map empty, so even assignment 2, which could be
        // approved, is not handed on.
        EXPECT_EQ(pView->ClassifySelection(approvable), 0);
    }
    EXPECT_TRUE(approvable.empty());
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("already approved: row(s)", IDYES);
        // Answering Yes gives 1 and a map with assignment 2 alone; the approved assignment 1 is
        // dropped.
        EXPECT_EQ(pView->ClassifySelection(approvable), 1);
    }
    ASSERT_EQ(approvable.size(), 1u);
    EXPECT_EQ(approvable.begin()->second.lMasterKey, 2);

    select({lineOfKey(1)});
    // In this view 6304 takes the approval back, while the same number copies a planogram in the
    // manager list. The view that receives a command decides its meaning.
    pView->SendMessage(WM_COMMAND, 6304);
    EXPECT_EQ(Query("SELECT approval_status FROM tsydata.pogmaster WHERE pog_master_id = 1"), "0");
    SelectionCmdUI ui;
    pView->OnUpdateAlways(&ui);
    EXPECT_TRUE(ui.enabled);
}

TEST_F(PogListSelection, FormatAndSwapShowTheRecordsDownTheColumnsAndTheGridLinesAsChosen)
{
    CPOGView* pView = Open<CPOGView>(DBDOC_POG_MANAGER);
    ASSERT_NE(pView, nullptr);
    // The test starts from records in rows, since the later checks are about leaving that state
    // and coming back to it.
    ASSERT_TRUE(pView->m_bFieldsAcross);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(283, [](CDialog& dialog) {
        testsupport::ClickButton(dialog, 266);   // Down Rows
        testsupport::ClickButton(dialog, 1016);  // no grid lines
        testsupport::ClickButton(dialog, IDOK);
    });
    pView->SendMessage(WM_COMMAND, 32959);
    EXPECT_FALSE(pView->m_bFieldsAcross);
    EXPECT_FALSE(pView->m_bGridLines);
    // Checks the grid's own property as well as the view's flag, to show that the choice reached
    // the grid.
    EXPECT_FALSE(pView->m_pGrid->GetParam()->GetProperties()->GetDisplayVertLines());
    // One record per column now: the planograms read along the header row.
    std::vector<long> across;
    // With the records in columns, IsSummaryRow and GetPogId take a column number, so the same
    // calls are made along the other direction.
    for (ROWCOL col = 1; col <= pView->m_pGrid->GetColCount(); ++col)
        if (!pView->IsSummaryRow(col))
            across.push_back(pView->GetPogId(col));
    EXPECT_EQ(across, (std::vector<long>{9501, 9502, 9503}));
    // Swap turns the records back into rows without a dialog, and Listed can be used again.
    pView->SendMessage(WM_COMMAND, 32934);
    EXPECT_TRUE(pView->m_bFieldsAcross);
    EXPECT_EQ(Listed(*pView), (std::vector<long>{9501, 9502, 9503}));
}
