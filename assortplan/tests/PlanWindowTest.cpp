// The plan window on the sample data set under the offscreen platform: the library's command
// entry, the frame's bars and commands, the plan list with its filters and record locks, the
// scope the list tells the other views, deleting a plan, and the walk through the six steps
// with step windows of the test's own.
#include "PlanWindowFixture.h"

#include "workflow/AssortHints.h"
#include "workflow/ClusterSetup.h"
#include "workflow/AssortplanModule.h"
#include "workflow/RecordLock.h"
#include "workflow/TsyDlgGrid.h"

#include "afxres.h"
#include "bars/DockBar.h"
#include "print/PreviewView.h"

#include "DialogHooks.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

using plantest::CStepStandIn;
using plantest::Log;

// MFC's CView implements OnFilePrintPreview but leaves it out of its own message map, so a view
// class must map the command itself. Without this entry the preview command sent to the frame
// would find no handler in a view of this class.
BEGIN_MESSAGE_MAP(CStepStandIn, CView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()


namespace {

using plantest::Probe;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

// Adds to PlanWindowTest a known starting state in the database and readers that turn the list
// grid, the open windows and the lock table into plain values, so that a test can compare a whole
// result in one expectation.
class PlanWindow : public plantest::PlanWindowTest {
protected:
    // Locks, last-used plans and colour settings are database rows and outlive the test that wrote
    // them. They are removed before the base set-up runs, so a window opened later cannot restore
    // a plan or meet a lock left by another test.
    void SetUp() override
    {
        // In LIKE the underscore matches any one character, so 'LAST_%' takes LAST_ASSORTMENT and
        // every other key that has at least one character after LAST.
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%'"
                " OR key_1 LIKE 'SPX_COLORLIST_%'");
        PlanWindowTest::SetUp();
    }
    // A new assortment plan window with the plan of the id text chosen (its only version).
    CClusterSplitterFrame* OpenPlan(const char* id) { return OpenPlanList(id); }
    // Reads the eight cells of columns 2 to 9 of one grid row; grid rows count from 1. Index i of
    // the result is column i + 2, so Row(setup, 2)[4] is column 6, the status, and [3] is column
    // 5, the type.
    static std::vector<std::string> Row(CAssortSetup& setup, ROWCOL row)
    {
        std::vector<std::string> cells;
        for (ROWCOL col = 2; col <= 9; ++col)
            cells.emplace_back(static_cast<LPCTSTR>(setup.GetGrid()->GetValueRowCol(row, col)));
        return cells;
    }
    // Joins column 2 of the listed rows with single blanks, in grid order, so a comparison checks
    // the sorting as well as the filter. An empty grid gives an empty string.
    static std::string Ids(CAssortSetup& setup)
    {
        std::string ids;
        for (ROWCOL row = 1; row <= setup.GetGrid()->GetCount(); ++row)
            ids += (ids.empty() ? "" : " ") + std::string(static_cast<LPCTSTR>(setup.GetGrid()->GetValueRowCol(row, 2)));
        return ids;
    }
    // Counts the direct children of the MDI client window. The number before and after a command
    // tells whether that command opened a window.
    size_t Frames() const
    {
        size_t count = 0;
        for (CWnd* p = CWnd::FromHandle(m_pMain->m_hWndMDIClient)->GetWindow(GW_CHILD); p; p = p->GetNextWindow())
            ++count;
        return count;
    }
    // Gives the locks of module 9 as record:user pairs ordered by record. "1:1,3:2" means that
    // user 1 holds plan 1 and user 2 holds plan 3. string_agg over no rows is null, which coalesce
    // turns into an empty string, so "no locks" can be compared like any other value.
    static std::string Locks() { return Query("SELECT coalesce(string_agg(record_id || ':' || tsy_user_id, ',' ORDER BY record_id), '') FROM tsyapp.module_status WHERE module_id = 9"); }
};

}  // namespace

// OnMessage returns 1 for a command it handles and 0 for one it does not know. The plan window and
// the cluster window share one frame class and one setup form, so the test tells them apart by
// title, labels and the width of the type column.
TEST_F(PlanWindow, TheCommandEntryOpensThePlanWindowsAndTheClusterManager)
{
    // The log length and the window count are taken first, because the unknown command has to
    // leave both as they were.
    const size_t before = Log().size();
    const size_t frames = Frames();
    EXPECT_EQ(assortplan::OnMessage(99), 0);
    EXPECT_EQ(Frames(), frames) << "no window for another command";
    EXPECT_EQ(Log().size(), before);

    ASSERT_EQ(assortplan::OnMessage(118), 1);
    CClusterSplitterFrame* pPlan = NewestFrame();
    ASSERT_NE(pPlan, nullptr);
    EXPECT_TRUE(pPlan->IsWindowVisible());
    CString title;
    pPlan->GetWindowText(title);
    EXPECT_EQ(title, "Assortment Planning - Assortment Setup");
    EXPECT_EQ(pPlan->GetActiveDocument()->GetDocTemplate(), nullptr) << "the document belongs to its frame";

    // Command 135 opens a second frame beside the plan window, hence the check that the newest
    // frame is another one before its texts are read.
    ASSERT_EQ(assortplan::OnMessage(135), 1);
    CClusterSplitterFrame* pCluster = NewestFrame();
    ASSERT_NE(pCluster, pPlan);
    pCluster->GetWindowText(title);
    EXPECT_EQ(title, "Store Clustering - Cluster Setup");
    CAssortSetup* pSetup = SetupOf(pCluster);
    ASSERT_NE(pSetup, nullptr);
    EXPECT_EQ(Text(*pSetup, CAssortSetup::IDC_RETRIEVE), "Retrieve Cluster");
    EXPECT_EQ(Text(*pSetup, CAssortSetup::IDC_ID_LABEL), "Cluster Id");
    // The column is still there with width 0, so column numbers are the same for plans and
    // clusters.
    EXPECT_EQ(pSetup->GetGrid()->GetColWidth(CAssortSetup::COL_TYPE), 0) << "no type column for clusters";

    // The answer for dialog 486 is set up before the command is sent, because the command does not
    // return until the dialog has ended. Cancelling the dialog still counts as handled, so the
    // result is 1.
    DialogScript dialogs;
    dialogs.OnDialog(486, [](CDialog& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(assortplan::OnMessage(114), 1);
}

// The tool bar is checked by position, the header by control id, and the commands through Probe,
// which reports the text and enabled state that a command is given for the plan now open.
TEST_F(PlanWindow, TheFrameHasItsBarsAndPaneIdsAndTellsTheEditModeAndCommands)
{
    CClusterSplitterFrame* pFrame = OpenPlan("AS-CER-27");
    ASSERT_NE(pFrame, nullptr);
    CToolBar& bar = pFrame->GetToolBar();
    ASSERT_EQ(bar.GetCount(), 31);
    UINT id = 0, style = 0;
    int image = 0;
    // Button positions count from 0. For a separator MFC keeps the width in the image field, so
    // 150 here is pixels and not a picture. The separator carries id 113, the same id as the combo
    // box that occupies its place in the bar.
    bar.GetButtonInfo(17, id, style, image);
    EXPECT_EQ(id, 113u);
    EXPECT_EQ(style & TBBS_SEPARATOR, static_cast<UINT>(TBBS_SEPARATOR));
    EXPECT_EQ(image, 150);
    // Position 30 is the last of the 31 buttons, and its image index also counts from 0.
    bar.GetButtonInfo(30, id, style, image);
    EXPECT_EQ(id, 819u);
    EXPECT_EQ(image, 24) << "the 25th image";
    ASSERT_NE(pFrame->GetComboPtr(), nullptr);
    EXPECT_EQ(pFrame->GetComboPtr()->GetDlgCtrlID(), 113);
    EXPECT_FALSE(pFrame->GetComboPtr()->IsWindowVisible()) << "no category box on the setup step";

    EXPECT_EQ(pFrame->GetStepWindow(0)->GetDlgCtrlID(), 59664);
    CDialogBar& header = pFrame->GetHeaderBar();
    EXPECT_EQ(Text(header, 6100), "M. Lindqvist");
    EXPECT_EQ(Text(header, 6101), "AS-CER-27");
    EXPECT_EQ(Text(header, 6102), "Cereal 2027 assortment");
    EXPECT_EQ(Text(header, 1001), "1");
    EXPECT_EQ(Text(header, 1010), "Asst Id:");

    // The enabled value has three states: 1 when the command was enabled, 0 when it was disabled,
    // and -1 when nothing set it, which leaves the command usable. Command 538, the save, is
    // therefore expected as -1 here and as 0 for a plan opened read-only.
    EXPECT_EQ(Probe(*pFrame, 105).text, "EDIT") << "an In Progress plan whose lock was free";
    EXPECT_EQ(Probe(*pFrame, 6104).enabled, 1);
    EXPECT_EQ(Probe(*pFrame, 6106).enabled, 0);
    EXPECT_EQ(Probe(*pFrame, 1012).enabled, 0);
    EXPECT_EQ(Probe(*pFrame, 538).enabled, -1) << "left enabled";
    EXPECT_EQ(Probe(*pFrame, 808).enabled, 0);
    EXPECT_EQ(Probe(*pFrame, 819).enabled, 1);
    EXPECT_EQ(Probe(*pFrame, 32978).enabled, 0);

    // Waiting events are handled first so that the picture shows the window after it has been laid
    // out and painted.
    testsupport::ProcessPendingEvents();
    testsupport::SaveScreenshot(*m_pMain, "assortplan_plan_window");
}

// Filters are set on the form and take effect at the next Retrieve, which reads the database
// again. Several matches are only listed, a single match is also chosen as the document's plan,
// and no match leaves the document without one.
TEST_F(PlanWindow, RetrieveFiltersByMerchantIdAndStatusAndFillsTheColumns)
{
    ASSERT_EQ(assortplan::OnMessage(118), 1);
    CAssortSetup* pSetup = SetupOf(NewestFrame());
    ASSERT_NE(pSetup, nullptr);
    pSetup->Retrieve(0);
    EXPECT_EQ(Ids(*pSetup), "AS-CER-26 AS-CER-27 AS-SOC-26");
    EXPECT_EQ(Row(*pSetup, 1), (std::vector<std::string>{"AS-CER-26", "1", "Cereal 2026 assortment", "Hardline", "Active",
                                                          "2026-11-25 12:00:00", "PLANNER", "J. Ortega"}));
    EXPECT_EQ(Row(*pSetup, 2)[4], "In Progress");
    EXPECT_EQ(Row(*pSetup, 3)[3], "Softline");
    // The status is changed behind the window's back, so row 3 shows "Inactive" only because the
    // second Retrieve reads the table again. Plan 2 is AS-SOC-26, the third in the list.
    Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'I' WHERE assortment_id = 2");
    pSetup->Retrieve(0);
    EXPECT_EQ(Row(*pSetup, 3)[4], "Inactive");

    // CheckDlgButton sets the box without sending a click, so no handler of the form runs. The
    // other status box is pressed with ClickButton because the rule that clears its neighbour is
    // part of the click handling.
    pSetup->CheckDlgButton(CAssortSetup::IDC_IN_PROGRESS, BST_CHECKED);
    pSetup->Retrieve(0);
    EXPECT_EQ(Ids(*pSetup), "AS-CER-27");
    EXPECT_EQ(pSetup->GetDocument()->m_AssortmentId, 3) << "a single match is chosen";
    testsupport::ClickButton(*pSetup, CAssortSetup::IDC_ACTIVE);
    EXPECT_EQ(pSetup->IsDlgButtonChecked(CAssortSetup::IDC_IN_PROGRESS), 0u) << "one status at a time";
    pSetup->Retrieve(0);
    EXPECT_EQ(Ids(*pSetup), "AS-CER-26");
    // Both status boxes are now off, so the merchant and id filters that follow are tested on
    // their own.
    pSetup->CheckDlgButton(CAssortSetup::IDC_ACTIVE, BST_UNCHECKED);

    // The list has three entries, and choosing entry 0 later lifts the merchant filter again. M.
    // Lindqvist has two of the three plans; AS-CER-26 belongs to J. Ortega.
    auto* pMerchant = static_cast<CComboBox*>(pSetup->GetDlgItem(CAssortSetup::IDC_MERCHANT));
    ASSERT_EQ(pMerchant->GetCount(), 3);
    pMerchant->SetCurSel(pMerchant->FindStringExact(-1, "M. Lindqvist"));
    pSetup->Retrieve(0);
    EXPECT_EQ(Ids(*pSetup), "AS-CER-27 AS-SOC-26");
    pMerchant->SetCurSel(0);
    // The blanks around the id and the star with the letter after it do not stop the match:
    // AS-CER-26 alone is found, although no plan is stored under the text as typed.
    pSetup->SetDlgItemText(CAssortSetup::IDC_ID_FILTER, "  AS-CER-26*x ");
    pSetup->Retrieve(0);
    EXPECT_EQ(Ids(*pSetup), "AS-CER-26");
    // Pasted unchanged into an SQL string, the quote would end the literal early and the query
    // would fail. The expected outcome is an ordinary search without a match, which also takes
    // away the plan chosen before.
    pSetup->SetDlgItemText(CAssortSetup::IDC_ID_FILTER, "O'Brien");
    pSetup->Retrieve(0);
    EXPECT_EQ(Ids(*pSetup), "") << "a quote in the filter is only a character";
    EXPECT_EQ(pSetup->GetDocument()->m_AssortmentId, 0);
    // The sample data stays in the database between tests, so the status changed above is put
    // back.
    Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'A' WHERE assortment_id = 2");
}

// Choosing a plan sends its scope to the other views, and the scope form's selection lists show
// what arrived. The second half stores a last-used plan and opens new windows to see how the
// stored text is taken apart.
TEST_F(PlanWindow, PickingAPlanTellsItsScopeAndTheLastPlanIsRestoredFromItsLastHyphen)
{
    CClusterSplitterFrame* pFrame = OpenPlan("AS-CER-26");
    ASSERT_NE(pFrame, nullptr);
    // Builds "1,2,3" and so on up to 26, the form in which IdsOf returns a selection. The comma
    // goes before each number except the first.
    std::string periods;
    for (int p = 1; p <= 26; ++p)
        periods += (p > 1 ? "," : "") + std::to_string(p);
    const std::string category = Query("SELECT ctree_id FROM tsydata.spx_cat WHERE assortment_id = 1");
    // The scope form holds what the hints told it: the category at level 14 (list 4), the
    // chain at location level 1 (list 13), the plan periods (list 11).
    CClusterSetup* pScope = ScopeOf(pFrame);
    ASSERT_NE(pScope, nullptr);
    EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(4)), category);
    EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(13)), "1");
    EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(11)), periods);
    EXPECT_EQ(plantest::IdsOf(pScope->GetSelection(12)), "") << "no history periods";
    CAssortmentDoc* pDoc = SetupOf(pFrame)->GetDocument();
    EXPECT_EQ(pDoc->m_AssortmentCode, "AS-CER-26");
    EXPECT_EQ(pDoc->m_Version, 1);
    EXPECT_EQ(pDoc->m_TypeName, "HARDLINE");
    EXPECT_EQ(Probe(*pFrame, 105).text, "READ") << "an Active plan";

    // The stored text is plan id, hyphen, version, and an id may contain hyphens itself. Cut at
    // the last one, "AS-CER-26-1" gives AS-CER-26 and 1, and "A-1-3" gives A-1 and 3; a cut at the
    // first hyphen would leave "AS" and "A".
    for (auto [stored, id, version] : std::vector<std::tuple<const char*, const char*, long>>{
             {"AS-CER-26-1", "AS-CER-26", 1}, {"A-1-3", "A-1", 3}}) {
        // The setting and the renamed plan must both be in place before the window opens, since
        // the window restores its plan while opening. Plan 1 takes each id and version in turn, so
        // the same record has to be found under both names.
        CPreference::WriteSetting("LAST_ASSORTMENT", stored);
        Execute("UPDATE tsydata.lv9spx_mast SET assort_user_id = '" + std::string(id) + "', version_id = " +
                std::to_string(version) + " WHERE assortment_id = 1");
        ASSERT_EQ(assortplan::OnMessage(118), 1);
        CAssortSetup* pSetup = SetupOf(NewestFrame());
        EXPECT_EQ(Text(*pSetup, CAssortSetup::IDC_ID_FILTER), id);
        EXPECT_EQ(pSetup->GetDocument()->m_AssortmentId, 1) << stored;
        EXPECT_EQ(pSetup->GetDocument()->m_Version, version) << stored;
    }
    // Later tests look plan 1 up by its old id and version.
    Execute("UPDATE tsydata.lv9spx_mast SET assort_user_id = 'AS-CER-26', version_id = 1 WHERE assortment_id = 1");
}

// A lock row of another user makes opening the plan ask first. The test takes each way out of that
// question and checks that none of them touches the other user's row.
TEST_F(PlanWindow, APlanAnotherUserHoldsOffersReadOnlyOrCopyAndCancelClearsTheChoice)
{
    // User 1 is the ADMIN named in the dialog's text, while the test's own locks are written for
    // user 2. The row must exist before the plan is picked, because picking is what looks for a
    // lock.
    Execute("INSERT INTO tsyapp.module_status (module_id, sub_module, record_id, tsy_user_id) VALUES (9, 0, 3, 1)");
    {
        DialogScript dialogs;
        dialogs.OnDialog(CRecordLock::IDD, [](CDialog& d) {
            EXPECT_EQ(Text(d, CRecordLock::IDC_LOCK_TEXT),
                      "The plan Cereal 2027 assortment is currently being edited by ADMIN.  You may open it in "
                      "read-only mode or create a copy of the plan.");
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, "Assortment Planning");
            testsupport::ClickButton(d, CRecordLock::IDC_READ_ONLY);
        });
        // The lock dialog comes up inside this call and is answered by the script above, so the
        // plan is already open read-only when the frame is returned.
        CClusterSplitterFrame* pFrame = OpenPlan("AS-CER-27");
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(SetupOf(pFrame)->GetDocument()->m_AssortmentId, 3);
        EXPECT_EQ(Probe(*pFrame, 105).text, "READ");
        EXPECT_EQ(Probe(*pFrame, 538).enabled, 0) << "no Save";
        EXPECT_FALSE(SetupOf(pFrame)->GetDlgItem(CAssortSetup::IDC_DELETE)->IsWindowEnabled());
        // The events after the close are handled so that the window has finished its own clean-up
        // before the lock table is read.
        pFrame->SendMessage(WM_CLOSE);
        testsupport::ProcessPendingEvents();
    }
    EXPECT_EQ(Locks(), "3:1") << "the holder's lock stays";
    // The Cancel button and the Escape key go through the same checks, since either may end the
    // dialog.
    for (bool escape : {false, true}) {
        DialogScript dialogs;
        dialogs.OnDialog(CRecordLock::IDD, [escape](CDialog& d) {
            if (escape)
                testsupport::PressKey(VK_ESCAPE);
            else
                testsupport::ClickButton(d, IDCANCEL);
        });
        CClusterSplitterFrame* pFrame = OpenPlan("AS-CER-27");
        ASSERT_NE(pFrame, nullptr);
        // Cancelling must leave no plan in the document and no selected row in the grid. A row
        // still marked would suggest a plan that is not open.
        EXPECT_EQ(SetupOf(pFrame)->GetDocument()->m_AssortmentId, 0) << escape;
        CRowColArray rows;
        EXPECT_EQ(SetupOf(pFrame)->GetGrid()->GetSelectedRows(rows, FALSE, FALSE), 0u);
    }
    EXPECT_EQ(Locks(), "3:1");
}

// The lock follows the plan in the window: taken when the plan is picked, exchanged when another
// is picked and given back on closing. Each comparison covers the complete list of locks, so a row
// left behind would show.
TEST_F(PlanWindow, ThePlanWindowHoldsTheLockOfItsPlanUntilItCloses)
{
    CClusterSplitterFrame* pFrame = OpenPlan("AS-CER-27");
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(Locks(), "3:2");
    // The new id leaves one match, which Retrieve chooses at once, and that moves the lock from
    // plan 3 to plan 1. Plan 1 is Active and opens for reading, and it is locked all the same.
    SetupOf(pFrame)->SetDlgItemText(CAssortSetup::IDC_ID_FILTER, "AS-CER-26");
    testsupport::ClickButton(*SetupOf(pFrame), CAssortSetup::IDC_RETRIEVE);
    EXPECT_EQ(Locks(), "1:2") << "another plan: the first one's lock given back";
    pFrame->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(Locks(), "");
}

// Delete is tried three times: refused, confirmed, and then with no plan left to delete.
TEST_F(PlanWindow, DeleteAsksAndRemovesTheHeaderWithItsRowsAtOnce)
{
    // The test brings its own plan, so the sample data stays as it is. It has one row in each of
    // the five tables counted below; without them a count of 0 after the deletion would prove
    // nothing.
    Execute("INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, version_id, spx_status, assort_desc)"
            " VALUES (40, 'DEL-1', 1, 'P', 'To delete');"
            "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id) VALUES (40, 40, 4, 1);"
            "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id) VALUES (400, 40, 1);"
            "INSERT INTO tsydata.lv10spx_mast (spx_mast_id, name, assortment_id) VALUES (400, 'Sub', 40);"
            "INSERT INTO tsydata.lv10spx_store (lv10spx_store_id, spx_mast_id, lv4loc_id, assortment_id)"
            " VALUES (400, 400, 1, 40)");
    CClusterSplitterFrame* pFrame = OpenPlan("DEL-1");
    ASSERT_NE(pFrame, nullptr);
    CAssortSetup& setup = *SetupOf(pFrame);
    {
        MessageBoxScript boxes;
        // Answering No must leave the plan in place, which the count of 1 after this block
        // confirms.
        boxes.Expect("Once an Assortment has been deleted, it cannot be accessed again.  Are you sure you want to "
                     "delete this assortment?",
                     IDNO);
        testsupport::ClickButton(setup, CAssortSetup::IDC_DELETE);
    }
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv9spx_mast WHERE assortment_id = 40"), "1");
    {
        MessageBoxScript boxes;
        // The expected text is the closing sentence of the question above, this time answered with
        // Yes.
        boxes.Expect("Are you sure you want to delete this assortment?", IDYES);
        testsupport::ClickButton(setup, CAssortSetup::IDC_DELETE);
    }
    for (const char* table : {"lv9spx_mast", "spx_cat", "spx_periods", "lv10spx_mast", "lv10spx_store"})
        EXPECT_EQ(Query(std::string("SELECT count(*) FROM tsydata.") + table + " WHERE assortment_id = 40"), "0") << table;
    // Besides the rows in the database, the window has to let go of the plan: the list is empty,
    // the document's plan is 0 and the filter holds a single blank, not the deleted id.
    EXPECT_EQ(setup.GetGrid()->GetCount(), 0u);
    EXPECT_EQ(setup.GetDocument()->m_AssortmentId, 0);
    EXPECT_EQ(Text(setup, CAssortSetup::IDC_ID_FILTER), " ");
    MessageBoxScript boxes;
    boxes.Expect("You must first select an assortment to delete.", IDOK);
    testsupport::ClickButton(setup, CAssortSetup::IDC_DELETE);
}

// Walks forward through the steps, back again, over both alternate windows, through a failing
// save, and finally takes the step windows down. Each part starts from the step and the modified
// state that the part before left.
TEST_F(PlanWindow, NextAndPreviousWalkTheSixStepsAndTheAlternatesOverTheClusteringStep)
{
    // Takes the place of the dialog asked before the master assortment and writes "records" to the
    // log, which is counted after the walk. It has to be registered before the walk reaches step
    // 2.
    plantest::CRecordsAvailable records;
    CAssortDialogs::Register(&records);
    CClusterSplitterFrame* pFrame = OpenPlan("AS-CER-27");
    ASSERT_NE(pFrame, nullptr);
    const char* const titles[] = {"Assortment Setup", "Review Financial Plans", "Build Master Assortment",
                                  "Review Clustering Criteria", "Assign Clusters to Sub-Assortments",
                                  "HARDLINE Build Sub-Assortments"};
    const char* const classes[] = {"CPtrSplitterWnd", "CFincTargetViewGrid", "CProductViewGrid", "CPtrSplitterWnd",
                                   "CSubAssortView", "CAssignSubAssView"};
    // The loop counter is the step about to be entered, so it also indexes the titles and classes.
    // Two steps need work done first: stores must be built before step 4, and clusters assigned to
    // cells in step 4's window before step 5.
    for (int step = 1; step <= 5; ++step) {
        if (step == 4)
            BuildStores(*pFrame);
        if (step == 5)
            AssignCellsWithStores(pFrame->GetStepWindow(4));
        pFrame->OnNext();
        ASSERT_EQ(pFrame->GetCurrentStep(), step);
        CWnd* pWnd = pFrame->GetStepWindow(step);
        ASSERT_NE(pWnd, nullptr);
        // Each step window has the id 59664 plus its step number, so step 5 has 59669. Ids 59673
        // and 59674 of the two alternates lie outside that row.
        EXPECT_EQ(pWnd->GetDlgCtrlID(), 59664 + step);
        EXPECT_STREQ(pWnd->GetRuntimeClass()->m_lpszClassName, classes[step]);
        EXPECT_TRUE(pWnd->IsWindowVisible());
        EXPECT_FALSE(pFrame->GetStepWindow(step - 1)->IsWindowVisible());
        CString title;
        pFrame->GetWindowText(title);
        EXPECT_EQ(title, CString("Assortment Planning - ") + titles[step]);
        // The category box belongs to steps 1, 2 and 5 only, so the loop also sees it disappear at
        // step 3 and come back at step 5.
        EXPECT_EQ(pFrame->GetComboPtr()->IsWindowVisible(), step == 1 || step == 2 || step == 5) << step;
    }
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "records"), 1) << "asked once, before the master assortment";
    EXPECT_EQ(Probe(*pFrame, 6104).enabled, 0) << "the last step";
    EXPECT_EQ(Probe(*pFrame, 808).enabled, 1);

    // Two steps back from 5 lead to 3, the clustering step, over which the analysis and the editor
    // are opened.
    pFrame->OnPrevious();
    pFrame->OnPrevious();
    ASSERT_EQ(pFrame->GetCurrentStep(), 3);
    OpenClusterAnalysis(*pFrame);
    ASSERT_NE(pFrame->GetClusterAnalysis(), nullptr);
    EXPECT_EQ(pFrame->GetClusterAnalysis()->GetDlgCtrlID(), 59674);
    pFrame->OnClusterGrid();
    ASSERT_NE(pFrame->GetClusterEditor(), nullptr);
    EXPECT_EQ(pFrame->GetClusterEditor()->GetDlgCtrlID(), 59673);
    EXPECT_TRUE(pFrame->IsEditorShowing());
    CString title;
    pFrame->GetWindowText(title);
    EXPECT_EQ(title, "Assortment Planning - Cluster Editor");
    // With the editor showing, Previous closes only the alternate. The step number was 3 all the
    // time and stays 3; the next Previous would be a real step back.
    pFrame->OnPrevious();
    EXPECT_EQ(pFrame->GetCurrentStep(), 3) << "back to the step behind the alternate";
    EXPECT_TRUE(pFrame->GetStepWindow(3)->IsWindowVisible());
    // Keeping the pointer shows that step windows are hidden and shown again, not built anew. A
    // new window would lose whatever had been entered in it.
    CWnd* pKept = pFrame->GetStepWindow(4);
    pFrame->OnNext();
    EXPECT_EQ(pFrame->GetStepWindow(4), pKept) << "a step visited before is shown again";

    // Saving walks the step windows in the document's order and stops at the first failure.
    CAssortmentDoc* pDoc = SetupOf(pFrame)->GetDocument();
    // The sub-assortments' rows are refused, so the save stops there and keeps the changes.
    Execute("ALTER TABLE tsydata.lv10spx_mast ADD CONSTRAINT refuse_plan_3 CHECK (assortment_id <> 3) NOT VALID");
    // The flag is set by hand so that there is something to save. The constraint was added as NOT
    // VALID, so PostgreSQL does not check the rows already in the table but refuses new ones for
    // plan 3.
    pDoc->SetDocModifiedFlag(1);
    {
        // Two messages are expected in this order: the database's own text, recognised by the
        // constraint's name, and then the general one. The count of two rules out further messages
        // from steps after the failing one.
        MessageBoxScript boxes;
        boxes.Expect("refuse_plan_3", IDOK).Expect("The plan could not be saved", IDOK);
        EXPECT_EQ(pDoc->OnSaveDocument(""), 0);
        EXPECT_EQ(boxes.Seen().size(), 2u);
    }
    // The constraint is part of the shared database and would make later saves of plan 3 fail as
    // well.
    Execute("ALTER TABLE tsydata.lv10spx_mast DROP CONSTRAINT refuse_plan_3");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_mast WHERE assortment_id = 3"), "0");
    EXPECT_TRUE(pDoc->IsModified()) << "a failed save keeps the changes";

    {
        // The document still counts as modified after the failed save, so taking the views down
        // asks first. Cancel makes DestroyViews return FALSE before anything is destroyed.
        MessageBoxScript boxes;
        boxes.Expect("Do you want to save current assortment?", IDCANCEL);
        EXPECT_FALSE(pFrame->DestroyViews(TRUE, FALSE));
    }
    EXPECT_EQ(pFrame->GetCurrentStep(), 4) << "Cancel keeps every step";
    EXPECT_NE(pFrame->GetStepWindow(5), nullptr);
    // Going back from step 4 to 3 makes the clustering step the one shown. DestroySAViews then
    // removes the windows behind it, which leaves steps 0 to 3, a count of 4, and no cluster
    // editor.
    pFrame->OnPrevious();
    EXPECT_TRUE(pFrame->DestroySAViews());
    EXPECT_EQ(pFrame->GetStepWindow(4), nullptr);
    EXPECT_EQ(pFrame->GetWindowCount(), 4);
    EXPECT_EQ(pFrame->GetClusterEditor(), nullptr);
    {
        // Answering No drops the changes, so the document is no longer modified and the window
        // returns to step 0, whose window remains.
        MessageBoxScript boxes;
        boxes.Expect("Do you want to save current assortment?", IDNO);
        EXPECT_TRUE(pFrame->DestroyViews(TRUE, FALSE));
    }
    EXPECT_EQ(pFrame->GetCurrentStep(), 0);
    EXPECT_EQ(pFrame->GetStepWindow(1), nullptr);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_TRUE(pFrame->GetStepWindow(0)->IsWindowVisible());
}

// Command 346, the copy, first needs a plan and then asks about unsaved changes. The test stops at
// each of these two questions, so no copy is made.
TEST_F(PlanWindow, CopyWithoutAPlanSaysSoAndTheCopyQuestionNamesTheKind)
{
    ASSERT_EQ(assortplan::OnMessage(118), 1);
    CClusterSplitterFrame* pFrame = NewestFrame();
    {
        MessageBoxScript boxes;
        boxes.Expect("You must first select an assortment to copy.", IDOK);
        pFrame->SendMessage(WM_COMMAND, 346);
    }
    CAssortSetup* pSetup = SetupOf(pFrame);
    // The id leaves a single match, so Retrieve chooses the plan. The modified flag is set
    // afterwards, because without it there would be no changes to ask about.
    pSetup->SetDlgItemText(CAssortSetup::IDC_ID_FILTER, "AS-CER-27");
    pSetup->Retrieve(0);
    pSetup->GetDocument()->SetDocModifiedFlag(1);
    MessageBoxScript boxes;
    boxes.Expect("Would you like to save the current changes before copying this assortment?  If you do not save the "
                 "changes, they will be omitted from this assortment and from the new assortment.",
                 IDCANCEL);
    pFrame->SendMessage(WM_COMMAND, 346);
}

TEST_F(PlanWindow, DocumentWithoutAPlanNothingIsSavedAndAmountsConvertWhateverTheirLength)
{
    // A document on its own has no plan. Saving it reports failure with 0 and leaves the modified
    // flag set, so the changes are not mistaken for saved ones.
    CAssortmentDoc doc;
    doc.SetModifiedFlag(TRUE);
    EXPECT_EQ(doc.OnSaveDocument(""), 0);
    EXPECT_TRUE(doc.IsModified());
    // The conversion ignores currency signs and thousands commas and gives 0 for text without a
    // number. The pound sign is written as its two UTF-8 bytes, and the literal is split after it
    // because a hex escape would otherwise swallow the digits 1 and 2 that follow.
    for (auto [text, value] : std::vector<std::pair<const char*, double>>{
             {"$1,234", 1234}, {"", 0}, {"$1,234,567.89", 1234567.89}, {"\xC2\xA3" "12.50", 12.5}, {"abc", 0}})
        EXPECT_DOUBLE_EQ(CAssortmentDoc::TrimStringAndConvert(text), value) << text;
    // 200 nines are about 1e200, well within the range of a double, whose largest value is about
    // 1.8e308. The case is about the length of the text: a digit cut off would change the value by
    // a factor of ten.
    EXPECT_DOUBLE_EQ(CAssortmentDoc::TrimStringAndConvert(CString('9', 200)), std::stod(std::string(200, '9')));
}

// Constructing a document loads the colours from the settings, and its end writes them back. The
// colour list is static, so what one document loads is seen by all others.
TEST_F(PlanWindow, DocumentTheColourSettingsReplaceTheBuiltInColoursUnlessTheyReadNone)
{
    // The built-in colours come back at the end: later tests use distinct cell colours.
    std::array<COLORREF, 11> builtIn;
    std::copy(std::begin(CAssortmentDoc::m_ColorList), std::end(CAssortmentDoc::m_ColorList), builtIn.begin());
    // Three cases side by side: the exact word NONE, the same word in small letters, and a number.
    // The built-in colours 1 and 2 are then given known values other than 0, so that a kept colour
    // and a replaced one can be told apart.
    CPreference::WriteSetting("SPX_COLORLIST_1", "NONE");
    CPreference::WriteSetting("SPX_COLORLIST_2", "none");
    CPreference::WriteSetting("SPX_COLORLIST_3", "255");
    CAssortmentDoc::m_ColorList[1] = 0x0000FF;
    CAssortmentDoc::m_ColorList[2] = 0x00FF00;
    {
        // "none" is not equal to "NONE", so it is converted as a number, and text without digits
        // gives 0. That is why colour 2 becomes 0 while colour 1 keeps its value.
        CAssortmentDoc doc;
        EXPECT_EQ(CAssortmentDoc::m_ColorList[1], 0x0000FFu) << "NONE keeps the built-in colour";
        EXPECT_EQ(CAssortmentDoc::m_ColorList[2], 0u) << "the comparison is case-sensitive";
        EXPECT_EQ(CAssortmentDoc::m_ColorList[3], 255u);
        // Changed while the document lives, so the value can reach the settings only when the
        // document ends at the closing brace.
        CAssortmentDoc::m_ColorList[4] = 0x123456;
    }
    // Colours are stored as decimal text: 0x123456 is written as "1193046".
    EXPECT_EQ(CPreference::GetSetting("SPX_COLORLIST_4", "NONE"), std::to_string(0x123456).c_str());
    // The default "NONE" tells a missing row from a stored one; a "0" can only come from a row
    // that was written.
    EXPECT_EQ(CPreference::GetSetting("SPX_COLORLIST_10", "NONE"), "0") << "all ten are written back";
    std::copy(builtIn.begin(), builtIn.end(), std::begin(CAssortmentDoc::m_ColorList));
    Execute("DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'SPX_COLORLIST_%'");
}

// The same plan is built once as hardline and once as softline, with one product that has an extra
// merchandise row. Only the softline procedure should give that row a SKU of its own.
TEST_F(PlanWindow, DocumentTheMasterAssortmentProcedureOfThePlansTypeBuildsItsSkuRows)
{
    // One product of the plan's category with a second merchandise row: a softline plan has a
    // SKU per merchandise row, a hardline plan one per product.
    Execute("DELETE FROM tsydata.lv10spx_sku WHERE assortment_id = 3;"
            "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id, merch_lkup) SELECT 9000, min(lv10mast_id), 1"
            " FROM tsydata.lv10mast WHERE lv4ctree_id = (SELECT ctree_id FROM tsydata.spx_cat WHERE assortment_id = 3 AND category_level = 4)");
    const std::string products = Query("SELECT count(*) FROM tsydata.lv10mast WHERE lv4ctree_id = (SELECT ctree_id"
                                       " FROM tsydata.spx_cat WHERE assortment_id = 3 AND category_level = 4)");
    // Without any product both procedures would build nothing and the comparisons below would say
    // little.
    ASSERT_NE(products, "0");
    // Returns two numbers in one string: all SKU rows of the plan, and those made from merchandise
    // row 9000. With four products, for example, the hardline result is "4 0" and the softline
    // result "5 1".
    const std::string skus = "SELECT count(*) || ' ' || count(*) FILTER (WHERE lv10merch_id = 9000) FROM"
                             " tsydata.lv10spx_sku WHERE assortment_id = 3";
    // The procedure needs only the plan's id and type from the document, so no window is opened.
    CAssortmentDoc doc;
    doc.m_AssortmentId = 3;
    doc.m_AssortmentType = 0;
    ASSERT_TRUE(doc.OnExecuteCrMastAsstProcedure(1));
    EXPECT_EQ(Query(skus), products + " 0") << "p_lv10spx_sku_hard: one SKU per product";
    // The hardline rows are removed before the second run, so the count that follows covers the
    // softline procedure alone.
    Execute("DELETE FROM tsydata.lv10spx_sku WHERE assortment_id = 3");
    doc.m_AssortmentType = 1;
    ASSERT_TRUE(doc.OnExecuteCrMastAsstProcedure(1));
    EXPECT_EQ(Query(skus), std::to_string(std::stoi(products) + 1) + " 1") << "p_lv10spx_sku_soft: one per row";
    Execute("DELETE FROM tsydata.lv10spx_sku WHERE assortment_id = 3; DELETE FROM tsydata.lv10merch WHERE"
            " lv10merch_id = 9000");
    // No plan has the id 999, so the procedure fails in the database. The message box is expected
    // to carry the error text and the call to return FALSE.
    doc.m_AssortmentId = 999;
    MessageBoxScript boxes;
    boxes.Expect("Error: ", IDOK);
    EXPECT_FALSE(doc.OnExecuteCrMastAsstProcedure(1)) << "the driver's text of the failure";
}

namespace {

// Where a print preview is asked for: on a step, or on an alternate over the clustering step;
// the window the preview stands in for.
struct PreviewCase {
    // Becomes the last part of the test's name. GoogleTest accepts only letters, digits and
    // underscores there and requires each name to be unique.
    const char* name;
    // Also the number of times Next is pressed after opening the plan.
    int step;
    int alternate;  // 0 none, 1 the cluster analysis, 2 the cluster editor
    int mainPane;   // its child id
};

// Joins the fixture with a PreviewCase parameter, so the same test body runs for each window that
// can be previewed.
class PlanWindowPreview : public PlanWindow, public ::testing::WithParamInterface<PreviewCase> {};

// Counts the pixels whose grey value is below 64 on the scale of 0 to 255. Each comparison adds 0
// or 1. White paper and light grey do not count, so the number stays low unless something dark was
// drawn.
int DarkPixels(const QImage& picture)
{
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 64;
    return dark;
}

// GetWindowRect gives screen coordinates. Converting them to the frame's client area lets
// positions of different children be compared with each other and with a position taken earlier.
CRect ClientRectOf(CWnd& frame, CWnd& child)
{
    CRect rect;
    child.GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    return rect;
}

}  // namespace

// Records what the frame shows, opens the preview, checks that it takes over the frame, closes it
// and compares everything with the record. The order matters, since the window, its rectangle, the
// title and the active view must all be read before the preview command.
TEST_P(PlanWindowPreview, ThePreviewTakesThePlaceOfTheWindowShownWithoutTheButtonBarAndGivesItBack)
{
    const PreviewCase& c = GetParam();
    plantest::CRecordsAvailable records;
    CAssortDialogs::Register(&records);
    CClusterSplitterFrame* pFrame = OpenPlan("AS-CER-27");
    ASSERT_NE(pFrame, nullptr);
    for (int step = 1; step <= c.step; ++step)
        pFrame->OnNext();
    ASSERT_EQ(pFrame->GetCurrentStep(), c.step);
    // Both alternates lie over step 3, so the step number alone does not tell which window is
    // shown; the child id in the case does.
    if (c.alternate == 1)
        OpenClusterAnalysis(*pFrame);
    else if (c.alternate == 2) {
        // The editor shows the stores the axis commands built.
        BuildStores(*pFrame);
        pFrame->OnClusterGrid();
    }
    CWnd* pShown = pFrame->GetDlgItem(c.mainPane);
    ASSERT_NE(pShown, nullptr);
    ASSERT_TRUE(pShown->IsWindowVisible());
    CString title;
    pFrame->GetWindowText(title);
    const CRect before = ClientRectOf(*pFrame, *pShown);
    CView* pActive = pFrame->GetActiveView();
    ASSERT_NE(pActive, nullptr);

    // Sent to the frame, as from the menu, so the command has to be routed to the active view,
    // which starts the preview and is replaced by it as the active one.
    pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    auto* pPreview = dynamic_cast<CPreviewView*>(pFrame->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    // AFX_IDW_PANE_FIRST is 59648, and the step ids begin at 59664. The preview can therefore use
    // the usual first-pane id while the window it covers keeps its own.
    EXPECT_EQ(pPreview->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_FALSE(pShown->IsWindowVisible());
    // The covered window is disabled as well as hidden, so it takes no input while the preview is
    // up.
    EXPECT_FALSE(pShown->IsWindowEnabled());
    EXPECT_FALSE(pFrame->GetStepWindow(0)->IsWindowVisible());
    EXPECT_FALSE(pFrame->GetButtonBar().IsWindowVisible());
    // The preview's own pane fills the frame below the preview's bar, down to the bottom.
    CRect client;
    pFrame->GetClientRect(&client);
    const CRect preview = ClientRectOf(*pFrame, *pPreview);
    // The upper edge of the preview must meet the lower edge of its bar exactly; a gap or an
    // overlap would mean that the frame was not laid out again after the bars changed.
    CWnd* pPreviewBar = pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(pPreviewBar, nullptr);
    EXPECT_EQ(preview.top, ClientRectOf(*pFrame, *pPreviewBar).bottom);
    EXPECT_EQ(preview.bottom, client.bottom) << "no button bar below the preview";
    EXPECT_EQ(preview.Width(), client.Width());
    EXPECT_GT(DarkPixels(testsupport::ClientPicture(*pPreview)), 20) << "the page shows the step's square";

    // The closing command is followed by the pending events, so the preview window has gone before
    // its id is looked up.
    pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), nullptr) << "the preview is gone";
    // Comparing pointers shows that the window was kept through the preview and not created again.
    EXPECT_EQ(pFrame->GetDlgItem(c.mainPane), pShown) << "the same window, under its own id";
    EXPECT_TRUE(pShown->IsWindowVisible());
    EXPECT_TRUE(pShown->IsWindowEnabled());
    EXPECT_EQ(ClientRectOf(*pFrame, *pShown), before);
    EXPECT_FALSE(pFrame->GetStepWindow(0)->IsWindowVisible());
    for (CWnd* pBar : {static_cast<CWnd*>(&pFrame->GetButtonBar()), static_cast<CWnd*>(&pFrame->GetHeaderBar()),
                       static_cast<CWnd*>(&pFrame->GetToolBar())})
        EXPECT_TRUE(pBar->IsWindowVisible()) << pBar->GetDlgCtrlID();
    EXPECT_EQ(pFrame->GetActiveView(), pActive);
    CString titleAfter;
    pFrame->GetWindowText(titleAfter);
    EXPECT_EQ(titleAfter, title);
    EXPECT_EQ(pFrame->GetCurrentStep(), c.step);
    // IsAnalysisShowing and IsEditorShowing are compared with FALSE first, so that any non-zero
    // result counts as true beside the bool on the right.
    EXPECT_EQ(pFrame->IsAnalysisShowing() != FALSE, c.alternate == 1);
    EXPECT_EQ(pFrame->IsEditorShowing() != FALSE, c.alternate == 2);
}

// Covers an ordinary step and both alternates. 59665 is 59664 plus step 1, and the last argument
// uses the case's name as the test's name.
INSTANTIATE_TEST_SUITE_P(Windows, PlanWindowPreview,
                         ::testing::Values(PreviewCase{"FinancialPlans", 1, 0, 59665},
                                           PreviewCase{"ClusterAnalysis", 3, 1, 59674},
                                           PreviewCase{"ClusterEditor", 3, 2, 59673}),
                         [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

// Three rounds of arranging, closing and opening again. Each round starts from what the one before
// stored, so the third can check that the dock place survived while the bar was hidden.
TEST_F(PlanWindow, TheBarsComeBackAsThePlannerLeftThem)
{
    // Where the tool bar is docked, and whether it shows, in the next plan window.
    auto reopen = [this](auto&& arrange) -> CClusterSplitterFrame* {
        EXPECT_EQ(assortplan::OnMessage(118), 1);
        CClusterSplitterFrame* pFrame = NewestFrame();
        arrange(*pFrame);
        // The arrangement is kept across the closing of the window, so the window must be closed
        // completely before the next one is opened.
        pFrame->SendMessage(WM_CLOSE);
        testsupport::ProcessPendingEvents();
        EXPECT_EQ(assortplan::OnMessage(118), 1);
        return NewestFrame();
    };
    // Gives the id of the dock bar that holds the tool bar, or 0 if it is not docked anywhere.
    auto dockOf = [](CClusterSplitterFrame& frame) {
        CControlBar& bar = frame.GetToolBar();
        return bar.m_pDockBar ? bar.m_pDockBar->GetDlgCtrlID() : 0;
    };
    CClusterSplitterFrame* pFrame = reopen([](CClusterSplitterFrame& frame) {
        frame.DockControlBar(&frame.GetToolBar(), AFX_IDW_DOCKBAR_BOTTOM);
    });
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(dockOf(*pFrame), AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_TRUE(pFrame->GetToolBar().IsWindowVisible());
    CRect client;
    pFrame->GetClientRect(&client);
    const CRect bar = ClientRectOf(*pFrame, pFrame->GetToolBar());
    // The dock id alone does not prove the layout, so the position is checked too: the bar lies
    // under the step window and in the lower half of the frame.
    EXPECT_GE(bar.top, ClientRectOf(*pFrame, *pFrame->GetStepWindow(0)).bottom) << "below the plan list";
    EXPECT_GT(bar.top, client.Height() / 2);

    // Changes the place and the visibility together. A hidden bar still has a dock place, and the
    // next window has to restore both.
    pFrame = reopen([](CClusterSplitterFrame& frame) {
        frame.DockControlBar(&frame.GetToolBar(), AFX_IDW_DOCKBAR_TOP);
        frame.ShowControlBar(&frame.GetToolBar(), FALSE, FALSE);
    });
    EXPECT_EQ(dockOf(*pFrame), AFX_IDW_DOCKBAR_TOP);
    EXPECT_FALSE(pFrame->GetToolBar().IsWindowVisible());

    // Only visibility is changed in this round, so the top position found afterwards comes from
    // the stored arrangement.
    pFrame = reopen([](CClusterSplitterFrame& frame) { frame.ShowControlBar(&frame.GetToolBar(), TRUE, FALSE); });
    EXPECT_EQ(dockOf(*pFrame), AFX_IDW_DOCKBAR_TOP);
    EXPECT_TRUE(pFrame->GetToolBar().IsWindowVisible());
    EXPECT_LT(ClientRectOf(*pFrame, pFrame->GetToolBar()).top, ClientRectOf(*pFrame, *pFrame->GetStepWindow(0)).top);
}

// When the scope form reports that it is shown, the plan list opens the plan in its first row. The
// three parts cover a free plan, a plan held by another user and a plan that is already open.
TEST_F(PlanWindow, TheScopeFormShownOpensTheFirstPlanWithItsLockUnlessItIsOpenAlready)
{
    ASSERT_EQ(assortplan::OnMessage(118), 1);
    CClusterSplitterFrame* pFrame = NewestFrame();
    CAssortSetup* pSetup = SetupOf(pFrame);
    ASSERT_NE(pSetup, nullptr);
    pSetup->Retrieve(0);
    ASSERT_EQ(Ids(*pSetup), "AS-CER-26 AS-CER-27 AS-SOC-26");
    CAssortmentDoc* pDoc = pSetup->GetDocument();
    EXPECT_EQ(pDoc->m_AssortmentId, 0) << "several matches: none chosen";
    // The scope form is the right-hand pane of step 0's splitter. It is passed as the sender
    // because UpdateAllViews skips the sender, as it does when the form sends the hint itself.
    auto* pScope = dynamic_cast<CView*>(static_cast<CSplitterWnd*>(pFrame->GetStepWindow(0))->GetPane(0, 1));
    ASSERT_NE(pScope, nullptr);
    // Three plans are listed and none is chosen, so the hint alone makes the first row the
    // document's plan.
    pDoc->UpdateAllViews(pScope, HINT_CLUSTER_SETUP_SHOWN, nullptr);
    EXPECT_EQ(pDoc->m_AssortmentId, 1);
    EXPECT_EQ(Locks(), "1:2") << "taken like any other";
    EXPECT_EQ(Probe(*pFrame, 105).text, "READ") << "an Active plan";

    // Row 1 held by another user: the lock dialog, as for a plan picked.
    pFrame->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    // Inserted after the first window has closed and given back its own lock on plan 1, so the
    // only lock on that plan is now the one of user 1.
    Execute("INSERT INTO tsyapp.module_status (module_id, sub_module, record_id, tsy_user_id) VALUES (9, 0, 1, 1)");
    ASSERT_EQ(assortplan::OnMessage(118), 1);
    pFrame = NewestFrame();
    pSetup = SetupOf(pFrame);
    pSetup->Retrieve(0);
    pScope = dynamic_cast<CView*>(static_cast<CSplitterWnd*>(pFrame->GetStepWindow(0))->GetPane(0, 1));
    {
        DialogScript dialogs;
        dialogs.OnDialog(CRecordLock::IDD, [](CDialog& d) { testsupport::ClickButton(d, IDCANCEL); });
        pSetup->GetDocument()->UpdateAllViews(pScope, HINT_CLUSTER_SETUP_SHOWN, nullptr);
    }
    // Cancelling the lock dialog leaves the document without a plan, and the other user's lock is
    // untouched.
    EXPECT_EQ(pSetup->GetDocument()->m_AssortmentId, 0);
    EXPECT_EQ(Locks(), "1:1");
    pFrame->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();

    // The plan of row 1 open already: its lock and its access stay, no question.
    pFrame = OpenPlan("AS-CER-27");
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(Locks(), "1:1,3:2");
    pScope = dynamic_cast<CView*>(static_cast<CSplitterWnd*>(pFrame->GetStepWindow(0))->GetPane(0, 1));
    // Emptying the scope first makes the next check meaningful: the periods of list 11 can only
    // come back if the plan list sends them again. A null sender lets the hint reach each view of
    // the document.
    SetupOf(pFrame)->GetDocument()->UpdateAllViews(nullptr, HINT_ASSORT_CLEARED, nullptr);
    ASSERT_EQ(plantest::IdsOf(ScopeOf(pFrame)->GetSelection(11)), "");
    SetupOf(pFrame)->GetDocument()->UpdateAllViews(pScope, HINT_CLUSTER_SETUP_SHOWN, nullptr);
    EXPECT_NE(plantest::IdsOf(ScopeOf(pFrame)->GetSelection(11)), "") << "the scope told again";
    // Unchanged locks and "EDIT" show that the plan was not opened a second time, which might have
    // asked a question or changed the access.
    EXPECT_EQ(Locks(), "1:1,3:2");
    EXPECT_EQ(Probe(*pFrame, 105).text, "EDIT");
}

// Saving with a newly chosen cluster replaces the plan's store rows by copies of the cluster's
// rows. A second save with the same cluster must not copy again.
TEST_F(PlanWindow, SavingAfterTheClusterChangedReplacesThePlansStoresByTheClustersOnce)
{
    // Cluster 50 has stores 2, 5 and 7 in groups 1, 2 and 1. Plan 3 begins with a store row of its
    // own, number 510 for store 1, which the save has to remove. The header fields get known
    // values so that the save's changes to them can be seen.
    Execute("INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, version_id, spx_status, assort_desc,"
            " assort_kind) VALUES (50, 'CL-SIZE', 1, 'P', 'Stores by size', 1);"
            "INSERT INTO tsydata.lv10spx_store (lv10spx_store_id, spx_mast_id, lv4loc_id, assortment_id, x_group)"
            " VALUES (500, 0, 2, 50, 1), (501, 0, 5, 50, 2), (502, 0, 7, 50, 1);"
            "INSERT INTO tsydata.lv10spx_store (lv10spx_store_id, spx_mast_id, lv4loc_id, assortment_id)"
            " VALUES (510, 0, 1, 3);"
            "UPDATE tsydata.lv9spx_mast SET comments = '', business_view = 0, last_update_by = 'ADMIN'"
            " WHERE assortment_id = 3");
    CClusterSplitterFrame* pFrame = OpenPlan("AS-CER-27");
    ASSERT_NE(pFrame, nullptr);
    CAssortSetup& setup = *SetupOf(pFrame);
    CAssortmentDoc* pDoc = setup.GetDocument();
    ASSERT_EQ(pDoc->m_AssortmentId, 3);
    ASSERT_EQ(Probe(*pFrame, 105).text, "EDIT");
    // TypeText enters the comment as a user would, and the edit marks the document as modified.
    // Without that mark there would be nothing for the save to do.
    testsupport::TypeText(setup, CAssortSetup::IDC_COMMENTS, "Sized by the cluster");
    EXPECT_TRUE(pDoc->IsModified());
    pDoc->m_ClusterId = 50;  // as the scope form chooses it
    // The text ends before the plan's id, so it serves both for the plan and for the cluster. Each
    // store is given as store/group, for example "5/2" for store 5 in group 2.
    const std::string stores = "SELECT string_agg(lv4loc_id || '/' || x_group, ',' ORDER BY lv4loc_id) FROM "
                               "tsydata.lv10spx_store WHERE assortment_id = ";
    pFrame->SendMessage(WM_COMMAND, 538);
    EXPECT_FALSE(pDoc->IsModified());
    // The save writes the comment, the cluster's id into business_view and the user's name, each
    // of which replaces a value set at the beginning.
    EXPECT_EQ(Query("SELECT comments || ' ' || business_view || ' ' || last_update_by FROM tsydata.lv9spx_mast"
                    " WHERE assortment_id = 3"),
              "Sized by the cluster 50 PLANNER");
    EXPECT_EQ(Query(stores + "3"), "2/1,5/2,7/1") << "the plan's own store row is gone";
    EXPECT_EQ(Query(stores + "50"), "2/1,5/2,7/1") << "the cluster keeps its stores";
    // None of the old row keys may appear under plan 3. Key 510 would be the plan's former row,
    // and 500 to 502 would mean that the cluster's rows were moved instead of copied.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_store WHERE assortment_id = 3 AND lv10spx_store_id"
                    " IN (500, 501, 502, 510)"),
              "0")
        << "copies under new row keys";
    // The new row keys are remembered because the stores alone would look the same after a second
    // copy; only the keys would differ.
    const std::string keys = Query("SELECT string_agg(lv10spx_store_id::text, ',' ORDER BY lv10spx_store_id) FROM "
                                   "tsydata.lv10spx_store WHERE assortment_id = 3");

    // Saved again without another cluster: nothing copied.
    testsupport::TypeText(setup, CAssortSetup::IDC_COMMENTS, "Once more");
    pFrame->SendMessage(WM_COMMAND, 538);
    EXPECT_EQ(Query("SELECT comments FROM tsydata.lv9spx_mast WHERE assortment_id = 3"), "Once more");
    EXPECT_EQ(Query("SELECT string_agg(lv10spx_store_id::text, ',' ORDER BY lv10spx_store_id) FROM "
                    "tsydata.lv10spx_store WHERE assortment_id = 3"),
              keys);
    // The window is closed before its plan's rows are put back, so it cannot work on data that
    // changes underneath it.
    pFrame->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    Execute("DELETE FROM tsydata.lv10spx_store WHERE assortment_id IN (3, 50);"
            "DELETE FROM tsydata.lv9spx_mast WHERE assortment_id = 50;"
            "UPDATE tsydata.lv9spx_mast SET comments = '', business_view = 0 WHERE assortment_id = 3");
}

// Program, file and folder come from the application's profile. The test runs the command with
// nothing set up, with a real program and with one that does not exist.
TEST_F(PlanWindow, TheCalculatorCommandStartsTheSetProgramWithTheChosenFileAsOneArgument)
{
    namespace fs = std::filesystem;
    CWinApp* pApp = AfxGetApp();
    const char* const kSection = "CLUSTER_ANALYZER";
    // Writes the five settings that the command reads. "NONE" marks a setting that is not made,
    // while the calculator is left empty.
    auto setUp = [&](const char* program, const char* ext, const char* name, const std::string& folder,
                     const char* calculator) {
        pApp->WriteProfileString(kSection, "CRITICAL_DATES", program);
        pApp->WriteProfileString(kSection, "DEF_FILE_EXT", ext);
        pApp->WriteProfileString(kSection, "DEF_FILENAME", name);
        pApp->WriteProfileString(kSection, "DEF_PATH", folder.c_str());
        pApp->WriteProfileString(kSection, "CALCULATOR", calculator);
    };
    ASSERT_EQ(assortplan::OnMessage(118), 1);
    CClusterSplitterFrame* pFrame = NewestFrame();
    EXPECT_EQ(Probe(*pFrame, 809).enabled, 1);

    // With neither a critical-dates program nor a calculator there is nothing to start, so the
    // command only says so.
    setUp("NONE", "NONE", "NONE", "NONE", "");
    {
        MessageBoxScript boxes;
        boxes.Expect("No calculator program is set up", IDOK);
        pFrame->SendMessage(WM_COMMAND, 809);
    }

    // The critical-dates program removes the file chosen: a name a shell would split.
    const fs::path folder = fs::temp_directory_path() / ("oxel-dates-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Split at its blanks, this name falls into "plan", "dates;", "rm" and "next.txt". Files with
    // three of these names are created beside it, so a program given the pieces could remove one
    // of them.
    const fs::path chosen = folder / "plan dates; rm next.txt";
    for (const fs::path& file : {chosen, folder / "plan", folder / "next.txt", folder / "dates;"})
        std::ofstream(file) << "x";
    // rm serves as the program because its effect is easy to see: the file it was given
    // disappears.
    setUp("rm", ".txt", "plan dates.txt", folder.string(), "");
    {
        DialogScript dialogs;
        dialogs.OnDialog(0, [&](CDialog& d) { testsupport::ChooseFile(d, chosen.string()); });
        pFrame->SendMessage(WM_COMMAND, 809);
    }
    // The command does not wait for the program to end, so the test looks up to 100 times with 50
    // ms between, about 5 seconds, and goes on as soon as the file is gone.
    for (int i = 0; i < 100 && fs::exists(chosen); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(chosen));
    for (const char* other : {"plan", "next.txt", "dates;"})
        EXPECT_TRUE(fs::exists(folder / other)) << other;

    // Error code 2 in the message below means that the file was not found. The temporary path
    // lives until the end of the whole call, so the pointer from c_str() stays valid while the
    // settings are written.
    setUp((folder / "no such program").c_str(), ".txt", "plan dates.txt", folder.string(), "");
    {
        DialogScript dialogs;
        dialogs.OnDialog(0, [&](CDialog& d) { testsupport::ChooseFile(d, (folder / "plan").string()); });
        MessageBoxScript boxes;
        boxes.Expect("WinExec failed; error code = 2", IDOK);
        pFrame->SendMessage(WM_COMMAND, 809);
    }
    // The profile settings are shared with other tests and are set back to "NONE".
    setUp("NONE", "NONE", "NONE", "NONE", "");
    // With an error code passed in, remove_all reports a failure there instead of throwing, so
    // leftovers in the folder cannot fail the test.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// The kind of plan decides how the walk ends: a softline plan on its own grid at step 5, a
// clustering plan already at step 1.
TEST_F(PlanWindow, ASoftlinePlanEndsOnItsSubAssortmentGridAndAClusteringPlanEndsOnItsAxes)
{
    plantest::CRecordsAvailable records;
    CAssortDialogs::Register(&records);
    // The socks plan is a softline plan: its last step is the softlines grid. Its scope passes
    // the first step: history weeks, and a softline level below its plan level.
    Execute("UPDATE tsyapp.tess_config SET soft_level = 5;"
            "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type) VALUES"
            " (9901, 2, 1, 'H')");
    CClusterSplitterFrame* pFrame = OpenPlan("AS-SOC-26");
    ASSERT_NE(pFrame, nullptr);
    // The same preparations as for a hardline plan are needed: stores before step 4, and assigned
    // cells before step 5.
    for (int step = 1; step <= 4; ++step) {
        if (step == 4)
            BuildStores(*pFrame);
        pFrame->OnNext();
    }
    ASSERT_EQ(pFrame->GetCurrentStep(), 4);
    AssignCellsWithStores(pFrame->GetStepWindow(4));
    pFrame->OnNext();
    EXPECT_EQ(pFrame->GetCurrentStep(), 5);
    ASSERT_NE(pFrame->GetStepWindow(5), nullptr);
    // A hardline plan shows CAssignSubAssView at this step, so the class name proves that the
    // plan's type chose the window.
    EXPECT_STREQ(pFrame->GetStepWindow(5)->GetRuntimeClass()->m_lpszClassName, "CSoftAssView");
    CString title;
    pFrame->GetWindowText(title);
    EXPECT_EQ(title, "Assortment Planning - SOFTLINE Build Sub-Assortments");

    Execute("INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, version_id, spx_status, assort_desc,"
            " assort_kind, merchant_id) VALUES (60, 'CL-60', 1, 'P', 'Stores by margin', 1, 1);"
            // Its scope: a department (a clustering plan's level 13), the chain, two weeks.
            "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id) VALUES (9960, 60, 3, 21);"
            "INSERT INTO tsydata.spx_location (spx_location_id, assortment_id, loc_id, loc_level) VALUES (9960, 60, 1, 1);"
            "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type) VALUES"
            " (9960, 60, 2, 'P'), (9961, 60, 1, 'H')");
    ASSERT_EQ(assortplan::OnMessage(135), 1);
    pFrame = NewestFrame();
    CAssortSetup* pSetup = SetupOf(pFrame);
    // The softline walk passed the records dialog and left its entry in the log. Clearing the log
    // here makes the later count of 0 speak for the clustering window alone.
    Log().clear();
    pSetup->Retrieve(0);
    // The plans of the sample data are not listed here, so plan 60 is the only match and is chosen
    // at once, without a click in the grid.
    EXPECT_EQ(Ids(*pSetup), "CL-60") << "the clustering plans only";
    ASSERT_EQ(pSetup->GetDocument()->m_AssortmentId, 60);
    EXPECT_EQ(Text(pFrame->GetHeaderBar(), 1010), "Cluster Id:");
    // For a clustering plan the first Next leads to the axes. The window has the id 59665 of step
    // 1, although a merchandise plan shows its financial plans under that id.
    pFrame->OnNext();
    ASSERT_EQ(pFrame->GetCurrentStep(), 1);
    CWnd* pAxes = pFrame->GetStepWindow(1);
    ASSERT_NE(pAxes, nullptr);
    EXPECT_EQ(pAxes->GetDlgCtrlID(), 59665);
    EXPECT_STREQ(pAxes->GetRuntimeClass()->m_lpszClassName, "CPtrSplitterWnd");
    pFrame->GetWindowText(title);
    EXPECT_EQ(title, "Store Clustering - Review Clustering Criteria");
    EXPECT_EQ(Probe(*pFrame, 6104).enabled, 0) << "the last step of a clustering plan";
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "records"), 0) << "no records dialog";
    pFrame->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    // Soft level 4 and the removed rows restore what the test changed; the extra history period
    // 9901 of the socks plan is included, because it belongs to a sample plan and would otherwise
    // stay.
    Execute("DELETE FROM tsydata.lv9spx_mast WHERE assortment_id = 60; DELETE FROM tsydata.spx_cat WHERE"
            " assortment_id = 60; DELETE FROM tsydata.spx_location WHERE assortment_id = 60; DELETE FROM"
            " tsydata.spx_periods WHERE assortment_id = 60 OR spx_periods_id = 9901;"
            "UPDATE tsyapp.tess_config SET soft_level = 4");
}
