// The Planogram Maintenance Manager on the sample database, opened by its main-frame command:
// its buttons and tool bar, the job item lines with their approval status, the buttons by the
// selection, Delete with its question and statements, Set Status OK, Approve... opening the
// assignments of the job's planogram, and the job products dialog of SKU List.
#include "lifecycle/PogMaintenanceView.h"
#include "lifecycle/SKUListDlg.h"
#include "managers/PogAssignView.h"

#include "Preference.h"

#include "GXRange.h"

#include "DialogHooks.h"
#include "SqlTrace.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "afxext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using MaintenanceButtons = std::vector<bool>;

// The sample job: items 1 (model 90001, status 2, assigned in stores 1 and 2, approved) and 2
// (model 90002, status 4, assigned in stores 1 and 5, store 5 not approved).
const char* const kSampleMaintenanceJob =
    "DELETE FROM tsydata.pm_job_item; DELETE FROM tsydata.pm_job; DELETE FROM tsydata.pm_assignment;"
    "INSERT INTO tsydata.pm_job (pm_job_id, pm_job_name, tsy_user_id, pm_type_id, auto_approve, create_new_version)"
    " VALUES (1, 'Replace Honey Puffs with Granola', 2, 0, 0, 1);"
    "INSERT INTO tsydata.pm_job_item (pm_job_item_id, pm_job_id, lv7loc_id, orig_lv7loc_id, pm_status_id,"
    " approval_status) VALUES (1, 1, 90001, 90001, 2, 0), (2, 1, 90002, 90002, 4, 0);"
    "INSERT INTO tsydata.pm_assignment (pm_assignment_id, pm_job_id, lv7loc_id, pog_master_id, effective_date)"
    " VALUES (1, 1, 90001, 1011, '2026-12-14'), (2, 1, 90001, 2011, '2026-12-14'), (3, 1, 90002, 1012, '2026-12-14'),"
    " (4, 1, 90002, 5012, '2026-12-14');";

// Fixture whose database lives for the whole suite while the application is opened and closed
// around each test. SetUp restores the three maintenance tables only, so a change a test makes to
// any other table, such as pm_product or lv10mast, is still there for the tests after it.
class MaintenanceManager : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }

    // The rows are put in place before the application opens, and the two settings are written
    // after it. Deleting starts switched off, so a test that needs it must switch it on itself.
    void SetUp() override
    {
        // The script empties its tables before it inserts, so the same two items appear whatever
        // the preceding test left behind. TearDown therefore has no rows to remove.
        s_sample->Execute(kSampleMaintenanceJob);
        OpenApp(*s_sample, "oxel_maintenance", "PLANNER pw 2 2 dsn u p");
        // The preference store keeps what it is given for the session.
        CPreference::WriteSetting("PM_ACCESS_ALLOWED", 1);
        CPreference::WriteSetting("PM_DELETE_ALLOWED", 0);
    }
    // Both settings go back to 0 here because they would otherwise stay in force for later tests
    // of the same session.
    void TearDown() override
    {
        CPreference::WriteSetting("PM_ACCESS_ALLOWED", 0);
        CPreference::WriteSetting("PM_DELETE_ALLOWED", 0);
        CloseApp();
    }

    // Returns the last maintenance view found, or null if the command opened none, so callers
    // assert on the pointer before using it. SendMessage returns only after the command is
    // handled, which is why the views can be listed straight away. Silent mode covers the opening
    // alone; later steps, such as the question of Delete, run with it off.
    CPogMaintenanceView* OpenMaintenanceByCommand()
    {
        m_app->m_bSilentMode = 1;
        m_pMain->SendMessage(WM_COMMAND, 33101);
        m_app->m_bSilentMode = 0;
        auto views = ViewsOf<CPogMaintenanceView>();
        return views.empty() ? nullptr : views.back();
    }
    // The job items of the lines, in item order.
    static std::vector<long> JobItemsOf(CPogMaintenanceView& view)
    {
        std::vector<long> items;
        // Grid lines count from 1 up to and including GetRowCount. Lines without a cube cell carry
        // no job item and are passed over: with the two sample items the grid has three lines, the
        // last being the totals.
        for (ROWCOL row = 1; row <= view.m_pGrid->GetRowCount(); ++row)
            if (view.GetCubeCell(row))
                items.push_back(view.LineNumber(row, 958));
        // Sorting makes the result independent of the order in which the grid shows its lines.
        std::sort(items.begin(), items.end());
        return items;
    }
    static ROWCOL JobItemLine(CPogMaintenanceView& view, long item)
    {
        for (ROWCOL row = 1; row <= view.m_pGrid->GetRowCount(); ++row)
            if (view.GetCubeCell(row) && view.LineNumber(row, 958) == item)
                return row;
        return 0;
    }
    // Makes the given lines the entire selection; an empty vector leaves nothing selected.
    static void SelectJobItems(CPogMaintenanceView& view, std::vector<ROWCOL> rows)
    {
        // Without this the ranges selected below would be added to those of the preceding call.
        view.m_pGrid->SetSelection(nullptr);
        for (ROWCOL row : rows)
            view.m_pGrid->SelectRange(CGXRange().SetRows(row));
        // The buttons are brought up to date explicitly, so that their states can be read right
        // after this call.
        view.UpdateCommandButtons();
    }
    // Gives one flag for each button in the order of the view, which is the order of the captions
    // checked in the first test: index 0 is New, 4 is Set Status OK and 5 is Delete.
    static MaintenanceButtons MaintenanceButtonStates(CGridFormView& view)
    {
        MaintenanceButtons enabled;
        for (int i = 0; i < view.m_nButtons; ++i)
            enabled.push_back(view.GetCommandButton(i)->IsWindowEnabled() != FALSE);
        return enabled;
    }
    // Reads a single value, so a test that wants several rows folds them into one string with
    // string_agg, in the form 1:1,2:0.
    std::string MaintenanceQuery(const std::string& sql) const { return s_sample->QueryValue(sql); }

    // Created in SetUpTestSuite and released in TearDownTestSuite, so it outlasts every
    // application the tests open on it.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

TEST_F(MaintenanceManager, TheCommandOpensTheJobItemsWithSixButtonsTwelveBarEntriesAndDerivedApprovals)
{
    CPogMaintenanceView* pView = OpenMaintenanceByCommand();
    ASSERT_NE(pView, nullptr);
    // An assertion rather than an expectation, since the loops below rely on this number of
    // buttons.
    ASSERT_EQ(pView->m_nButtons, 6);
    std::vector<std::string> captions;
    for (int i = 0; i < pView->m_nButtons; ++i) {
        CString text;
        pView->GetCommandButton(i)->GetWindowText(text);
        captions.push_back(static_cast<LPCTSTR>(text));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"New", "Open", "SKU List", "Approve...", "Set Status OK", "Delete"}));
    ASSERT_NE(pView->m_pToolBar, nullptr);
    // The list's own buttons, then the grid group after a separator.
    ASSERT_EQ(pView->m_pToolBar->GetCount(), 17);
    // The count includes separators, to which MFC gives the item id 0; four of the 17 entries are
    // such. Comparing position by position fixes the grouping as well as the commands.
    const UINT entries[] = {32798, 109, 32858, 32906, 32896, 0, 32940, 0, 57607, 57609, 0, 57634,
                            0,     33042, 50040, 50038, 33130};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(pView->m_pToolBar->GetItemID(i), entries[i]) << i;
    CString caption;
    pView->m_pToolBar->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Planogram Maintenance");
    // The frame title need only contain the manager's name, while the caption of the tool bar
    // above must match as a whole.
    CString title;
    pView->GetParentFrame()->GetWindowText(title);
    EXPECT_NE(std::string(title).find("Planogram Maintenance Manager"), std::string::npos);
    EXPECT_NE(pView->m_pStatusBar, nullptr);
    EXPECT_EQ(JobItemsOf(*pView), (std::vector<long>{1, 2}));
    // GetPogId takes a grid line, not an item key, hence the detour through JobItemLine. Item 1
    // leads to its line and from there to model 90001.
    EXPECT_EQ(pView->GetPogId(JobItemLine(*pView, 1)), 90001);
    EXPECT_EQ(pView->LineNumber(JobItemLine(*pView, 2), 992), 4);
    EXPECT_EQ(pView->LineNumber(JobItemLine(*pView, 2), 942), 0);
    // The initial update worked out the approvals: item 2 has an unapproved assignment.
    EXPECT_EQ(MaintenanceQuery("SELECT string_agg(pm_job_item_id || ':' || approval_status, ',' ORDER BY pm_job_item_id)"
                    " FROM tsydata.pm_job_item"),
              "1:1,2:0");
    // A fixed frame size keeps the picture comparable between runs, and pumping the messages lets
    // the view lay itself out and paint before it is captured.
    pView->GetParentFrame()->MoveWindow(0, 0, 780, 420);
    testsupport::PumpMessages();
    testsupport::SaveScreenshot(*pView, "maintenance-manager");
}

TEST_F(MaintenanceManager, TheButtonsFollowTheSelectionTheStatusesAndTheDeleteSetting)
{
    // This has to happen before the view opens, because the list shows the statuses it read then.
    s_sample->Execute("UPDATE tsydata.pm_job_item SET pm_status_id = 0 WHERE pm_job_item_id = 2");
    CPogMaintenanceView* pView = OpenMaintenanceByCommand();
    ASSERT_NE(pView, nullptr);
    const ROWCOL maintained = JobItemLine(*pView, 1);  // status 2
    const ROWCOL notRun = JobItemLine(*pView, 2);      // status 0
    // The totals line comes last: two item lines and one totals line make the 3 asserted below.
    const ROWCOL totals = pView->m_pGrid->GetRowCount();
    ASSERT_TRUE(maintained && notRun);
    ASSERT_EQ(totals, 3u);
    struct Case {
        const char* what;
        std::vector<ROWCOL> lines;
        int deleteAllowed;
        MaintenanceButtons enabled;  // New, Open, SKU List, Approve..., Set Status OK, Delete
    };
    // New is enabled throughout. Open, SKU List and Approve... need exactly one item line. Set
    // Status OK looks at the status only for a single line: the item with status 0 disables it
    // alone, but not together with another. Delete needs the setting and at least one item line,
    // so the totals line by itself does not enable it.
    const Case cases[] = {
        {"nothing", {}, 0, {true, false, false, false, false, false}},
        {"status 2", {maintained}, 0, {true, true, true, true, true, false}},
        {"status 2, delete allowed", {maintained}, 1, {true, true, true, true, true, true}},
        {"status 0", {notRun}, 1, {true, true, true, true, false, true}},
        {"several", {maintained, notRun}, 0, {true, false, false, false, true, false}},
        {"several, delete allowed", {maintained, notRun}, 1, {true, false, false, false, true, true}},
        {"the totals line", {totals}, 1, {true, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting is written before the selection because SelectJobItems ends by updating the
        // buttons; the other way round they would still reflect the preceding case.
        CPreference::WriteSetting("PM_DELETE_ALLOWED", c.deleteAllowed);
        SelectJobItems(*pView, c.lines);
        EXPECT_EQ(MaintenanceButtonStates(*pView), c.enabled);
    }
    // Status 1 (accepted) is no status to accept again.
    s_sample->Execute("UPDATE tsydata.pm_job_item SET pm_status_id = 1 WHERE pm_job_item_id = 1");
    // The row was changed directly in the database while the view was open, so this command, which
    // is also on the tool bar, is sent before the line is looked up and the buttons are read.
    pView->SendMessage(WM_COMMAND, 32940);
    SelectJobItems(*pView, {JobItemLine(*pView, 1)});
    EXPECT_FALSE(MaintenanceButtonStates(*pView)[4]);
    // New being enabled shows that the result above belongs to Set Status OK and not to a view
    // whose buttons are all disabled.
    EXPECT_TRUE(MaintenanceButtonStates(*pView)[0]);
}

// Goes through the same deletion four times: with the setting off, answered No, answered Yes by
// key, and answered Yes by button. ProcessKeys returns true only in the round that really deletes.
TEST_F(MaintenanceManager, DeleteAsksThenRunsBothStatementsAndDeletesTheEmptiedJob)
{
    CPogMaintenanceView* pView = OpenMaintenanceByCommand();
    ASSERT_NE(pView, nullptr);
    // Off: the Delete key does nothing, without a question.
    {
        testsupport::MessageBoxScript boxes;
        SelectJobItems(*pView, {JobItemLine(*pView, 1)});
        // The script holds no expected box here, so the empty list of seen boxes proves that the
        // setting is checked before the question is asked.
        EXPECT_FALSE(pView->ProcessKeys(nullptr, WM_KEYDOWN, 46, 1, 0));
        EXPECT_TRUE(boxes.Seen().empty());
    }
    CPreference::WriteSetting("PM_DELETE_ALLOWED", 1);
    // No keeps the items.
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Are you sure you want to delete the selected Planogram Maintenance records?", IDNO);
        SelectJobItems(*pView, {JobItemLine(*pView, 1)});
        EXPECT_FALSE(pView->ProcessKeys(nullptr, WM_KEYDOWN, 46, 1, 0));
        EXPECT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONQUESTION));
    }
    EXPECT_EQ(MaintenanceQuery("SELECT count(*) FROM tsydata.pm_job_item"), "2");
    // The trace starts after the declined deletion and its text is copied before the button
    // deletes item 2, so it holds the statements of the accepted deletion of item 1.
    SqlTrace trace;
    trace.CreateFile();
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Are you sure", IDYES);
        SelectJobItems(*pView, {JobItemLine(*pView, 1)});
        EXPECT_TRUE(pView->ProcessKeys(nullptr, WM_KEYDOWN, 46, 1, 0));
    }
    // Job 1 keeps item 2, so the NOT EXISTS condition of the second statement spares it and the
    // job count stays at 1.
    EXPECT_EQ(JobItemsOf(*pView), (std::vector<long>{2}));
    EXPECT_EQ(MaintenanceQuery("SELECT count(*) FROM tsydata.pm_job"), "1");
    const std::string text = trace.Text();
    // Both statements contain IN (1), but the first 1 is the key of the item and the second that
    // of its job. The items must go first, since the second statement removes a job only if no
    // item refers to it any more.
    EXPECT_NE(text.find("DELETE FROM TSYDATA.PM_JOB_ITEM WHERE TSYDATA.PM_JOB_ITEM.pm_job_item_id IN (1)"),
              std::string::npos);
    EXPECT_NE(text.find("DELETE FROM tsydata.pm_job \n WHERE pm_job_id IN (1)\n   AND NOT EXISTS (SELECT * \n"
                        "                     FROM tsydata.pm_job_item pmji \n"
                        "                    WHERE pmji.pm_job_id = tsydata.pm_job.pm_job_id) \n"),
              std::string::npos);
    // The last item of the job takes the job with it (the Delete button this time).
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Are you sure", IDYES);
        SelectJobItems(*pView, {JobItemLine(*pView, 2)});
        pView->SendMessage(WM_COMMAND, 6306);
    }
    // With item 2 gone the job has no items left and is deleted too. The four assignments remain,
    // because the deletion does not touch pm_assignment.
    EXPECT_TRUE(JobItemsOf(*pView).empty());
    EXPECT_EQ(MaintenanceQuery("SELECT count(*) FROM tsydata.pm_job"), "0");
    EXPECT_EQ(MaintenanceQuery("SELECT count(*) FROM tsydata.pm_assignment"), "4");
}

TEST_F(MaintenanceManager, SetStatusOkSparesItemsNotRunAndThoseAlreadyAccepted)
{
    // Together with the sample items, whose statuses are 2 and 4, the new rows cover each status
    // from 0 to 4 once.
    s_sample->Execute(
        "INSERT INTO tsydata.pm_job_item (pm_job_item_id, pm_job_id, lv7loc_id, orig_lv7loc_id, pm_status_id)"
        " VALUES (3, 1, 90003, 90003, 0), (4, 1, 90004, 90004, 1), (5, 1, 90005, 90005, 3)");
    CPogMaintenanceView* pView = OpenMaintenanceByCommand();
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(JobItemsOf(*pView).size(), 5u);
    SelectJobItems(*pView, {JobItemLine(*pView, 3), JobItemLine(*pView, 4)});
    // MaintenanceButtonStates for several lines, but nothing to accept.
    EXPECT_TRUE(MaintenanceButtonStates(*pView)[4]);
    // Items 3 and 4 have the statuses 0 and 1, neither of which may be accepted, so the command
    // must leave all five rows as they were even though its button is enabled.
    pView->SendMessage(WM_COMMAND, 6305);
    EXPECT_EQ(MaintenanceQuery("SELECT string_agg(pm_job_item_id || ':' || pm_status_id, ',' ORDER BY pm_job_item_id) FROM tsydata.pm_job_item"),
              "1:2,2:4,3:0,4:1,5:3");
    std::vector<ROWCOL> all;
    for (long item = 1; item <= 5; ++item)
        all.push_back(JobItemLine(*pView, item));
    SelectJobItems(*pView, all);
    pView->SendMessage(WM_COMMAND, 6305);
    // From the mixed selection items 1, 2 and 5 go from 2, 4 and 3 to 1. Item 3 stays at 0 and
    // item 4 already had 1, so one unsuitable line does not hold back the others.
    EXPECT_EQ(MaintenanceQuery("SELECT string_agg(pm_job_item_id || ':' || pm_status_id, ',' ORDER BY pm_job_item_id) FROM tsydata.pm_job_item"),
              "1:1,2:1,3:0,4:1,5:1");
    // The list was read again: item 2's status shows.
    EXPECT_EQ(pView->LineNumber(JobItemLine(*pView, 2), 992), 1);
}

TEST_F(MaintenanceManager, ApproveOpensTheAssignmentsOfTheJobsPlanogramForOneLineOnly)
{
    CPogMaintenanceView* pView = OpenMaintenanceByCommand();
    ASSERT_NE(pView, nullptr);
    // The button is disabled for two lines, but a command sent straight to the view involves no
    // click on it. This checks that the command itself opens nothing.
    SelectJobItems(*pView, {JobItemLine(*pView, 1), JobItemLine(*pView, 2)});
    pView->SendMessage(WM_COMMAND, 6304);
    EXPECT_TRUE(ViewsOf<CPogAssignView>().empty());
    SelectJobItems(*pView, {JobItemLine(*pView, 2)});
    pView->SendMessage(WM_COMMAND, 6304);
    auto views = ViewsOf<CPogAssignView>();
    // Asserted before front is used, which needs a view to exist.
    ASSERT_EQ(views.size(), 1u);
    CPogAssignView& assignments = *views.front();
    std::vector<long> keys;
    // Summary lines stand for no single assignment, so their keys must not reach the lookup in
    // pogmaster below.
    for (ROWCOL row = 1; row <= assignments.m_pGrid->GetRowCount(); ++row)
        if (!assignments.IsSummaryRow(row))
            keys.push_back(assignments.GetRecordKey(row));
    // Every assignment of the snacks planogram is of a section that holds it.
    ASSERT_FALSE(keys.empty());
    // Item 2 is the one selected and its model is 90002, so each key listed must be that of a
    // pogmaster row with this model.
    for (long key : keys)
        EXPECT_EQ(MaintenanceQuery("SELECT pog_model_id FROM tsydata.pogmaster WHERE pog_master_id = " + std::to_string(key)),
                  "90002");
}

// The dialog is modal, so the command does not return until it closes. Its list is therefore read
// from a callback installed beforehand, and compared only after the command has returned.
TEST_F(MaintenanceManager, SkuListOpensTheJobsProductPairs)
{
    CPogMaintenanceView* pView = OpenMaintenanceByCommand();
    ASSERT_NE(pView, nullptr);
    SelectJobItems(*pView, {JobItemLine(*pView, 1)});
    std::vector<std::string> lines;
    testsupport::DialogScript dialogs;
    // The cast relies on this dialog number belonging to CSKUListDlg; the callback itself receives
    // only the base class.
    dialogs.OnDialog(535, [&lines](CDialog& dialog) {
        auto& products = static_cast<CSKUListDlg&>(dialog);
        for (int i = 0; i < products.m_ctlList.GetCount(); ++i) {
            CString line;
            products.m_ctlList.GetText(i, line);
            lines.push_back(static_cast<LPCTSTR>(line));
        }
        // Ends the modal loop; without it the SendMessage below would not return.
        dialog.EndDialog(IDOK);
    });
    pView->SendMessage(WM_COMMAND, 6303);
    ASSERT_EQ(lines.size(), 1u);
    // Builds the expected line in the order of the dialog: the three values of the outgoing
    // product 5, then those of the incoming product 6, parted by tabs.
    const std::string expected = MaintenanceQuery(
        "SELECT m1.upc || E'\\t' || m1.order_code || E'\\t' || m1.name || E'\\t' || m2.upc || E'\\t' ||"
        " m2.order_code || E'\\t' || m2.name FROM tsydata.lv10mast m1, tsydata.lv10mast m2"
        " WHERE m1.lv10mast_id = 5 AND m2.lv10mast_id = 6");
    // Only the first and the last of the six values are compared, because values may be cut to the
    // width of their column. The second comparison includes the tab before the last value.
    EXPECT_EQ(lines[0].substr(0, lines[0].find('\t')), expected.substr(0, expected.find('\t')));
    EXPECT_EQ(lines[0].substr(lines[0].rfind('\t')), expected.substr(expected.rfind('\t')));
}

TEST_F(MaintenanceManager, JobProductsListPairsByJobTypeCutToTheirColumns)
{
    // Each text ends in an open comparison to which the job key is appended. Type 0 joins the
    // master table twice, outgoing product first; type 1 lists incoming products only and type 2
    // outgoing ones only.
    EXPECT_EQ(std::string(CSKUListDlg::ProductQuery(0)),
              "SELECT m1.upc, m1.order_code, m1.name, m2.upc, m2.order_code, m2.name FROM tsydata.lv10mast m1, "
              "tsydata.lv10mast m2, tsydata.pm_product pmp WHERE m1.lv10mast_id = pmp.out_lv10mast_id AND "
              "m2.lv10mast_id = pmp.in_lv10mast_id AND pmp.pm_job_id = ");
    EXPECT_EQ(std::string(CSKUListDlg::ProductQuery(1)),
              "SELECT m1.upc, m1.order_code, m1.name FROM tsydata.lv10mast m1, tsydata.pm_product pmp WHERE "
              "m1.lv10mast_id = pmp.in_lv10mast_id AND pmp.pm_job_id = ");
    EXPECT_EQ(std::string(CSKUListDlg::ProductQuery(2)),
              "SELECT m1.upc, m1.order_code, m1.name FROM tsydata.lv10mast m1, tsydata.pm_product pmp WHERE "
              "m1.lv10mast_id = pmp.out_lv10mast_id AND pmp.pm_job_id = ");
    // Job 7 replaces 1 by 2 and 3 by a product without a master row; job 8 adds 4.
    s_sample->Execute(
        "UPDATE tsydata.lv10mast SET name = 'An exceedingly long product name that is far wider than its column'"
        " WHERE lv10mast_id = 1;"
        "INSERT INTO tsydata.pm_job (pm_job_id, pm_job_name, pm_type_id) VALUES (7, 'R', 0), (8, 'A', 1);"
        "INSERT INTO tsydata.pm_product (pm_product_id, pm_job_id, out_lv10merch_id, out_lv10mast_id,"
        " in_lv10merch_id, in_lv10mast_id) VALUES (71, 7, 1, 1, 2, 2), (72, 7, 3, 3, 99999, 99999),"
        " (81, 8, NULL, NULL, 4, 4)");
    struct Case {
        int job;
        int type;
        size_t lines;
        int fields;  // values of a line
    };
    // Product row 72 of job 7 has no master row for 99999, so the inner join drops it and one line
    // remains. Job 8 has one incoming product, hence one line of three values as type 1. Opened as
    // type 2 it has none, since its outgoing key is NULL. The type comes from the constructor, not
    // from the job's row.
    for (const Case& c : {Case{7, 0, 1, 6}, Case{8, 1, 1, 3}, Case{8, 2, 0, 3}}) {
        SCOPED_TRACE(c.job * 10 + c.type);
        std::vector<std::string> lines;
        // Kept outside the callback because the windows exist only while the dialog runs, whereas
        // the checks follow after DoModal.
        std::vector<int> limits;
        CRect dialogRect, listRect, okRect, client;
        bool captionsShown = true;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(535, [&](CDialog& dialog) {
            auto& products = static_cast<CSKUListDlg&>(dialog);
            for (int i = 0; i < products.m_ctlList.GetCount(); ++i) {
                CString line;
                products.m_ctlList.GetText(i, line);
                lines.push_back(static_cast<LPCTSTR>(line));
            }
            // The limits are the same for all job types, also where a line has fewer values than
            // there are limits.
            for (int i = 0; i < 5; ++i)
                limits.push_back(products.ColumnLimit(i));
            // Every cut value is narrower than its column.
            CClientDC dc(&dialog);
            for (const std::string& line : lines) {
                size_t begin = 0;
                // Walks the values between tabs. At the last one find gives npos, which min cuts
                // to the line's length, so begin ends up one past it and the loop stops. For a
                // line of length 3 with a tab at 1, begin runs 0, 2, 4. A sixth value is not
                // measured, there being five limits.
                for (int field = 0; field < 5 && begin <= line.size(); ++field) {
                    const size_t end = std::min(line.find('\t', begin), line.size());
                    EXPECT_LT(dc.GetTextExtent(line.substr(begin, end - begin).c_str()).cx, products.ColumnLimit(field));
                    begin = end + 1;
                }
            }
            dialog.GetWindowRect(&dialogRect);
            products.m_ctlList.GetWindowRect(&listRect);
            dialog.GetDlgItem(IDOK)->GetWindowRect(&okRect);
            // The button is moved to client coordinates because its centre is compared with that
            // of the client area; of the dialog's own rectangle only the width is used.
            dialog.ScreenToClient(&okRect);
            dialog.GetClientRect(&client);
            captionsShown = dialog.GetDlgItem(860)->IsWindowVisible() != FALSE;
            if (c.type == 1) {
                testsupport::PumpMessages();
                testsupport::SaveScreenshot(dialog, "job-products-add");
            }
            dialog.EndDialog(IDOK);
        });
        CSKUListDlg dialog(c.job, c.type);
        dialog.DoModal();
        EXPECT_EQ(limits, (std::vector<int>{128, 132, 212, 120, 132}));
        // Asserted because the check of the cut name below reads the first line.
        ASSERT_EQ(lines.size(), c.lines);
        for (const std::string& line : lines)
            EXPECT_EQ(static_cast<int>(std::count(line.begin(), line.end(), '\t')) + 1, c.fields) << line;
        if (c.type == 0) {
            EXPECT_TRUE(captionsShown);
            // The long outgoing name is cut, without a mark.
            EXPECT_EQ(lines[0].find("An exceedingly long product name that is far wider than its column"), std::string::npos);
        } else {
            EXPECT_FALSE(captionsShown);
            // About half the width, the list half its own, OK centred.
            EXPECT_LT(dialogRect.Width(), 560);
            // The tolerance of one pixel allows for the rounding of the halved widths.
            EXPECT_NEAR(okRect.left + okRect.Width() / 2, client.Width() / 2, 1);
        }
    }
}
