// The Assign Planogram dialog on the sample database, driven through its controls: the
// cascading location filters, the location query, moving rows with a set date from the
// calendar, the master rows OK writes, the copy page, the new-cluster offer, and the
// planogram list's Assign command.
#include "lifecycle/AddCluster.h"
#include "lifecycle/PlanAssignment.h"
#include "managers/POGView.h"

#include "TessGridWnd.h"

#include "Calendar.h"

#include "Preference.h"

#include "GXRange.h"

#include "DialogHooks.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/PogListLayouts.h"
#include "helpers/ShellTestApp.h"

#include "window/WindowRecord.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The SQL strings in the tests below repeat this id as a plain 90003, so a change here has to be
// made there as well.
constexpr long kPetFood = 90003;  // assigned to section 21 of every store

// One database serves the whole suite, while the application is opened and closed around each
// test. The tests count on the eight pet food assignments of the sample, so whatever a test writes
// has to be gone before the next one starts.
class PlanAssignmentTest : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = MakeSampleDatabase();
        // The live sections of the sample stand on layer 1, as the location query asks; the
        // planogram manager shows the suite's columns in place of the sample's; the cluster
        // filter and the clusters the dialog makes work on the sample's first cluster alone.
        s_database->Execute("UPDATE tsydata.lv7loc SET layer = 1 WHERE record_type = 'L';"
                            "DELETE FROM tsydata.cluster_store WHERE cluster_id > 1; DELETE FROM tsydata.cluster WHERE cluster_id > 1;"
                            "UPDATE tsyapp.cfg_sets SET default_flag = 0 WHERE cfgmgr_type = 51;" +
                            shelltest::PogListLayoutSql(961, "Planograms", 51,
                                                        {{"lv7loc_userid", "Code", 14},
                                                         {"lv7loc_name", "Name", 14},
                                                         {"version_id", "Version", 14}}));
    }
    // Releases the database after the last test of the suite instead of leaving it to static
    // destruction at process exit.
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        OpenApp(*s_database, "oxel_planassign", "planner pw 1 1 dsn u p");
        // The dialogs under test hold grids of this class, so it is registered before a test body
        // builds one.
        CTessGridWnd::RegisterClass();
    }
    void TearDown() override
    {
        // The first letter picks the value: PLANASSIGN_FILTER goes back to a blank, CREATE_CLUSTER
        // to "0". A key added to this list gets "0" unless it starts with P.
        for (const char* key : {"PLANASSIGN_FILTER", "CREATE_CLUSTER"})
            CPreference::WriteSetting(key, key[0] == 'P' ? " " : "0");
        // Removes what the tests add and keeps the sample's own rows. The date condition catches
        // the assignments planned for 15 February 2027, the id condition those with a high id
        // whatever their date. Clusters made by the tests have ids above 1.
        s_database->Execute("DELETE FROM tsydata.pogmaster WHERE pog_master_id > 100000 OR pog_planned_start > DATE '2026-12-31';"
                            "DELETE FROM tsydata.cluster_store WHERE cluster_id > 1; DELETE FROM tsydata.cluster WHERE cluster_id > 1");
        CloseApp();
    }

    // Runs the dialog for the pet food planogram with the action.
    int RunDialog(const std::function<void(CPlanAssignment&)>& action)
    {
        // DoModal returns once the dialog is closed, so the handler is registered first and runs
        // the action from inside the modal loop. The action itself has to close the dialog, with
        // OK or Cancel. The script is declared before the dialog and so outlives it.
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CPlanAssignment::IDD, [&](CDialog& d) { action(static_cast<CPlanAssignment&>(d)); });
        CPlanAssignment dialog(m_app->GetLorvantiDb(), kPetFood, "POG-PET-4", "Pet Food 4ft", 1, nullptr);
        return static_cast<int>(dialog.DoModal());
    }
    // A std::string makes the gtest comparisons go by content and print readable text on failure.
    static std::string Text(const CString& text) { return static_cast<LPCTSTR>(text); }
    // The blank first entry is part of the result, so expected lists start with three spaces and
    // GetCount() is one higher than the number of real choices.
    static std::vector<std::string> Entries(CComboBox& list)
    {
        std::vector<std::string> entries;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetLBText(i, text);
            entries.push_back(Text(text));
        }
        return entries;
    }
    static void Choose(CPlanAssignment& dialog, CComboBox& list, const char* text)
    {
        // The search from -1 covers the list from its first entry and wants the whole text, so
        // "S00" would not find "S001". The assertion leaves this helper alone: the calling test
        // goes on with the old choice, already marked as failed.
        const int index = list.FindStringExact(-1, text);
        ASSERT_GE(index, 0) << text;
        testsupport::ChooseEntry(dialog, list.GetDlgCtrlID(), index);
    }
    static std::vector<std::string> Column(CTessGridWnd& grid, ROWCOL col)
    {
        std::vector<std::string> cells;
        // Row 0 holds the headings and GetCount() leaves it out, so the data rows run from 1 up to
        // and including the count.
        for (ROWCOL row = 1; row <= grid.GetCount(); ++row)
            cells.push_back(Text(grid.GetValueRowCol(row, col)));
        return cells;
    }
    static bool Enabled(CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static void SelectRows(CTessGridWnd& grid, std::initializer_list<ROWCOL> rows)
    {
        // Clearing first makes the given rows the whole selection. Each row is then added as a
        // range of its own, so they need not be adjacent, as with 1, 9 and 10 in the copy page
        // test.
        grid.SetSelection(nullptr);
        for (ROWCOL row : rows)
            grid.SelectRange(CGXRange().SetRows(row), TRUE);
    }
    // Picks the day on the date button's calendar and closes it with its OK button.
    static void PickDate(CPlanAssignment& dialog, const CTime& day)
    {
        // The click opens the calendar and sets m_pCalendar. The pointer is non-null just while
        // the calendar is open, which the checks here and at the end rely on.
        testsupport::ClickButton(dialog, 20741);
        ASSERT_NE(dialog.m_pCalendar, nullptr);
        dialog.m_pCalendar->PickDay(day);
        testsupport::PumpMessages();
        QPushButton* ok = nullptr;
        // The OK button is found by its caption among the Qt children of the calendar's widget, so
        // renaming the button breaks this helper.
        for (QPushButton* button : AfxGetWidget(dialog.m_pCalendar->m_hWnd)->findChildren<QPushButton*>())
            if (button->text() == "OK")
                ok = button;
        ASSERT_NE(ok, nullptr);
        ok->click();
        testsupport::PumpMessages();
        EXPECT_EQ(dialog.m_pCalendar, nullptr);
    }
    static std::string DayText(int year, int month, int day)
    {
        // The date format follows the locale, so the expected text is built with the same
        // formatting flag and not written out as a literal.
        return Text(COleDateTime(year, month, day, 0, 0, 0).Format(VAR_DATEVALUEONLY));
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(PlanAssignmentTest, FiltersCascadeFromClusterToSectionAndRetrieveListsTheirLocations)
{
    RunDialog([&](CPlanAssignment& dialog) {
        testsupport::SaveScreenshot(dialog, "PlanAssignment");
        // The existing assignments, one per store; the filters below the store wait.
        EXPECT_EQ(dialog.m_pAssignGrid->GetCount(), 8u);
        // Rows and columns are given in that order: column 2 holds the section and column 4 the
        // set date, with the headings in row 0.
        EXPECT_EQ(Text(dialog.m_pAssignGrid->GetValueRowCol(1, 2)), "S001-21");
        EXPECT_EQ(Text(dialog.m_pAssignGrid->GetValueRowCol(0, 4)), "Planned Set Date");
        EXPECT_EQ(Entries(dialog.m_ctlClusterSet), (std::vector<std::string>{"   ", "Large Stores"}));
        EXPECT_EQ(dialog.m_ctlStore.GetCount(), 10);
        // The tests use 20725 to fill the location grid, 20731 to move the selected locations,
        // 20714 to move all of them and 20735 to remove assignments. With no store chosen, no
        // locations listed and no row selected, they all start disabled.
        for (int id : {20717, 20718, 20719, 20725, 20726, 20731, 20714, 20735})
            EXPECT_FALSE(Enabled(dialog, id)) << id;

        Choose(dialog, dialog.m_ctlClusterSet, "Large Stores");
        EXPECT_EQ(Entries(dialog.m_ctlStore), (std::vector<std::string>{"   ", "S001", "S002", "S003", "S004"}));
        // The blank entry and eight departments. A cluster alone is enough to fill this list and
        // to enable Retrieve Locations, although no store is chosen yet.
        EXPECT_EQ(dialog.m_ctlDepartment.GetCount(), 9);
        EXPECT_TRUE(Enabled(dialog, 20725));
        Choose(dialog, dialog.m_ctlStore, "S002");
        EXPECT_EQ(Entries(dialog.m_ctlDepartment), (std::vector<std::string>{"   ", "S002-D1", "S002-D2"}));
        // The section list narrows at every step down: eight sections for the store, four for the
        // department and two for the area, each time plus the blank entry.
        EXPECT_EQ(dialog.m_ctlSection.GetCount(), 9);
        Choose(dialog, dialog.m_ctlDepartment, "S002-D1");
        EXPECT_EQ(Entries(dialog.m_ctlArea), (std::vector<std::string>{"   ", "S002-A1", "S002-A2"}));
        EXPECT_EQ(dialog.m_ctlSection.GetCount(), 5);
        Choose(dialog, dialog.m_ctlArea, "S002-A2");
        EXPECT_EQ(Entries(dialog.m_ctlSection), (std::vector<std::string>{"   ", "S002-21", "S002-22"}));
        // Choices further down must leave the store selected, because the query below takes its
        // rows from that store.
        EXPECT_EQ(dialog.m_ctlStore.GetCurSel(), dialog.m_ctlStore.FindStringExact(-1, "S002"));

        testsupport::ClickButton(dialog, 20725);
        EXPECT_EQ(Column(*dialog.m_pLocationGrid, 2), (std::vector<std::string>{"S002-21", "S002-22"}));
        EXPECT_EQ(Column(*dialog.m_pLocationGrid, 1), (std::vector<std::string>{"S002", "S002"}));
        // Listed locations are enough for moving all of them; moving the selected ones still waits
        // for a selected row.
        EXPECT_TRUE(Enabled(dialog, 20714));
        EXPECT_FALSE(Enabled(dialog, 20731));

        // Back to the blank cluster: Retrieve Locations waits for a store again.
        Choose(dialog, dialog.m_ctlClusterSet, "   ");
        // Clearing the cluster undoes the cascade: the store list is back at its ten entries, with
        // no store chosen for the query.
        EXPECT_FALSE(Enabled(dialog, 20725));
        EXPECT_EQ(dialog.m_ctlStore.GetCount(), 10);
        testsupport::ClickButton(dialog, IDCANCEL);
    });
}

TEST_F(PlanAssignmentTest, MovedRowsTakeTheCalendarDateAndOkWritesOneMasterRowEach)
{
    // The two answers are listed in the order in which the steps below raise their messages. The
    // script has to live through the whole dialog, so it is declared ahead of RunDialog.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Cannot assign planogram to a closed store", IDOK)
        .Expect("Planogram POG-PET-4 has been assigned to the specified stores", IDOK);
    const int result = RunDialog([&](CPlanAssignment& dialog) {
        Choose(dialog, dialog.m_ctlStore, "S008");
        testsupport::ClickButton(dialog, 20725);
        ASSERT_EQ(dialog.m_pLocationGrid->GetCount(), 8u);
        // Store 8 closes on 31 January 2027: from then on it takes nothing.
        PickDate(dialog, CTime(2027, 2, 15, 0, 0, 0));
        // The date button shows the chosen day as its own caption.
        CString button;
        dialog.GetDlgItemText(20741, button);
        EXPECT_EQ(Text(button), DayText(2027, 2, 15));
        SelectRows(*dialog.m_pLocationGrid, {1});
        testsupport::ClickButton(dialog, 20731);
        // The refused move adds nothing, so the grid stays at the eight assignments it opened
        // with.
        EXPECT_EQ(dialog.m_pAssignGrid->GetCount(), 8u);
        testsupport::ClickButton(dialog, 20725);
        // The set date takes part in the location query: store 8 gave eight sections before the
        // date was picked and gives none for 15 February 2027.
        EXPECT_EQ(dialog.m_pLocationGrid->GetCount(), 0u);

        // The date is not picked again. It outlasts the change of store, and the rows moved below
        // take it.
        Choose(dialog, dialog.m_ctlStore, "S003");
        testsupport::ClickButton(dialog, 20725);
        ASSERT_EQ(dialog.m_pLocationGrid->GetCount(), 8u);
        SelectRows(*dialog.m_pLocationGrid, {1, 2});
        EXPECT_TRUE(Enabled(dialog, 20731));
        testsupport::ClickButton(dialog, 20731);
        testsupport::ClickButton(dialog, 20731);  // the same rows again add nothing
        // Eight existing rows and two new ones. New rows go to the end, so the moved sections
        // stand in rows 9 and 10.
        ASSERT_EQ(dialog.m_pAssignGrid->GetCount(), 10u);
        EXPECT_EQ(Text(dialog.m_pAssignGrid->GetValueRowCol(9, 2)), "S003-11");
        EXPECT_EQ(Text(dialog.m_pAssignGrid->GetValueRowCol(10, 4)), DayText(2027, 2, 15));
        // 20733 is the dialog's OK button, which writes the new rows and ends DoModal with IDOK.
        testsupport::ClickButton(dialog, 20733);
    });
    EXPECT_EQ(result, IDOK);
    // The condition on the planned date picks out the new rows. Each part reads section id, store
    // id, approval status and actual start: 3011:3:0:2027-02-15 is section 11 of store 3 with
    // status 0, and its actual start equals the planned date.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(live_lv7loc_id || ':' || pog_lv4loc_id || ':' || approval_status"
                                     " || ':' || pog_actual_start, ',' ORDER BY live_lv7loc_id) FROM tsydata.pogmaster"
                                     " WHERE pog_model_id = 90003 AND pog_planned_start = DATE '2027-02-15'"),
              "3011:3:0:2027-02-15,3012:3:0:2027-02-15");
}

TEST_F(PlanAssignmentTest, TheCopyPageListsAnotherPlanogramsLocationsAndRemoveKeepsExistingRows)
{
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Enter a positive integer for version.", IDOK).Expect("already been assigned", IDOK);
    RunDialog([&](CPlanAssignment& dialog) {
        // SetCurSel changes the tab without sending TCN_SELCHANGE, so the test sends the
        // notification itself. Without it the dialog would not learn of the change and would not
        // swap the controls of its pages.
        dialog.m_ctlTab.SetCurSel(CPlanAssignment::copyAssignments);
        NMHDR change{dialog.m_ctlTab.m_hWnd, 20770, TCN_SELCHANGE};
        dialog.SendMessage(WM_NOTIFY, 20770, reinterpret_cast<LPARAM>(&change));
        EXPECT_TRUE(dialog.GetDlgItem(20785)->IsWindowVisible());
        EXPECT_FALSE(dialog.GetDlgItem(20715)->IsWindowVisible());
        CString idText;
        // The ID field opens with the dialog's own planogram, so the search below first has to
        // replace it.
        dialog.m_ctlPogId.GetWindowText(idText);
        EXPECT_EQ(Text(idText), "POG-PET-4");

        // The version has to be above zero: "+0" brings the message and leaves the list empty,
        // while "+1" is accepted with its sign.
        testsupport::TypeText(dialog, 20774, "+0");
        testsupport::ClickButton(dialog, 20781);
        EXPECT_EQ(dialog.m_pPogListGrid->GetCount(), 0u);
        testsupport::TypeText(dialog, 20774, "+1");
        // Part of an ID is enough for the search: POG-CER finds POG-CER-4.
        testsupport::TypeText(dialog, 20773, "POG-CER");
        testsupport::ClickButton(dialog, 20781);
        ASSERT_EQ(Column(*dialog.m_pPogListGrid, 1), (std::vector<std::string>{"POG-CER-4"}));
        EXPECT_FALSE(Enabled(dialog, 20784));
        SelectRows(*dialog.m_pPogListGrid, {1});
        // The list shows the planogram's ID text, but the selection yields its numeric id, which
        // the retrieval of its locations needs.
        EXPECT_EQ(dialog.GetSelectedPogID(), 90001);
        EXPECT_TRUE(Enabled(dialog, 20784));
        testsupport::ClickButton(dialog, 20784);
        ASSERT_EQ(dialog.m_pLocationGrid->GetCount(), 16u);  // two sections of every store

        // Moves all sixteen listed locations without a selection: 8 + 16 = 24 rows.
        testsupport::ClickButton(dialog, 20714);
        ASSERT_EQ(dialog.m_pAssignGrid->GetCount(), 24u);
        // Row 1 is an existing assignment and rows 9 and 10 were added a moment ago. Just the
        // added two go, so 24 becomes 22, and the first section of store 2 moves up from row 11 to
        // row 9.
        SelectRows(*dialog.m_pAssignGrid, {1, 9, 10});
        EXPECT_TRUE(Enabled(dialog, 20735));
        testsupport::ClickButton(dialog, 20735);
        EXPECT_EQ(dialog.m_pAssignGrid->GetCount(), 22u);
        EXPECT_EQ(Text(dialog.m_pAssignGrid->GetValueRowCol(9, 2)), "S002-11");
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    // Cancel writes none of the fourteen added rows that were still in the grid.
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.pogmaster WHERE pog_model_id = 90003"), "8");
}

// With CREATE_CLUSTER on, OK asks about the stores of a new planogram's assignments unless
// they are a recorded cluster; the New Cluster dialog refuses an empty or too long ID.
TEST_F(PlanAssignmentTest, OkOffersANewClusterOnlyForStoresThatAreNoCluster)
{
    // The four matches the number of stores in cluster 1, just as the two-store cluster made at
    // the end is recorded with 2. The planogram inserted here has no assignments, which makes it a
    // new one for the question after OK.
    s_database->Execute("UPDATE tsydata.cluster SET cluster_field = 4 WHERE cluster_id = 1;"
                        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7loc_name, version_id, record_type)"
                        " VALUES (95001, 'POG-NEW', 'New', 1, 'M') ON CONFLICT DO NOTHING");
    // Assigns the new planogram either to the cluster's stores in one go or to S001 and S002 one
    // after the other. The afterOk callback runs before the dialog opens, because handlers for
    // dialogs that follow OK must be registered before DoModal blocks.
    const auto assign = [&](bool largeStores, const std::function<void(testsupport::DialogScript&)>& afterOk) {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CPlanAssignment::IDD, [&](CDialog& d) {
            auto& dialog = static_cast<CPlanAssignment&>(d);
            for (const char* store : {"S001", "S002"}) {
                if (largeStores) {
                    Choose(dialog, dialog.m_ctlClusterSet, "Large Stores");
                } else {
                    Choose(dialog, dialog.m_ctlStore, store);
                }
                // The location grid shows the result of the latest query, so each store's sections
                // are listed and moved before the next store is chosen.
                testsupport::ClickButton(dialog, 20725);
                testsupport::ClickButton(dialog, 20714);
                if (largeStores)
                    break;
            }
            testsupport::ClickButton(dialog, 20733);
        });
        afterOk(dialogs);
        CPlanAssignment dialog(m_app->GetLorvantiDb(), 95001, "POG-NEW", "New", 1, nullptr);
        dialog.DoModal();
        // The question concerns a planogram without earlier assignments, so the rows are deleted
        // to let the next call start from none again.
        s_database->Execute("DELETE FROM tsydata.pogmaster WHERE pog_model_id = 95001");
    };
    {
        // Each case keeps its message script in a block of its own, so the answers of one case are
        // gone before the next begins.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("has been assigned", IDOK);
        assign(false, [](testsupport::DialogScript&) {});  // off: no question
    }
    CPreference::WriteSetting("CREATE_CLUSTER", 1);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("has been assigned", IDOK);
        assign(true, [](testsupport::DialogScript&) {});  // the four large stores are cluster 1
    }
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("has been assigned", IDOK).Expect("do not form a cluster", IDNO);
        // S001 and S002 both belong to cluster 1, but a part of a cluster does not count as one:
        // the question comes unless the stores match a recorded cluster as a whole.
        assign(false, [](testsupport::DialogScript&) {});
    }
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.cluster"), "1");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("has been assigned", IDOK)
            .Expect("do not form a cluster", IDYES)
            .Expect("Cluster UserId must have atleast one character", IDOK);
        const auto newCluster = [](CDialog& d) {
            // The ID is still empty at this first OK, so the message appears and the dialog has to
            // stay open for the input below.
            testsupport::ClickButton(d, IDOK);
            EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
            // The length check holds the ID to 20 characters.
            testsupport::TypeText(d, 20736, std::string(21, 'X'));
            CString typed;
            d.GetDlgItemText(20736, typed);
            EXPECT_EQ(typed.GetLength(), 20);
            // TypeText replaces what the field holds, as the recorded code is PAIR without the
            // twenty X characters before it.
            testsupport::TypeText(d, 20736, "PAIR");
            testsupport::TypeText(d, 20737, "Ashby and Brampton");
            testsupport::ClickButton(d, IDOK);
        };
        assign(false, [&](testsupport::DialogScript& dialogs) { dialogs.OnDialog(AddCluster::IDD, newCluster); });
    }
    // The new cluster gets the id after 1, the single one left in the table, and its last value is
    // its number of stores.
    EXPECT_EQ(s_database->QueryValue("SELECT cluster_id || ':' || cluster_code || ':' || description || ':' || cluster_field"
                                     " FROM tsydata.cluster WHERE cluster_id > 1"),
              "2:PAIR:Ashby and Brampton:2");
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(lv4loc_id::text, ',' ORDER BY lv4loc_id) FROM"
                                     " tsydata.cluster_store WHERE cluster_id = 2"),
              "1,2");
}

TEST_F(PlanAssignmentTest, TheManagersAssignCommandOpensTheDialogForExactlyOneRecord)
{
    ASSERT_TRUE(OpenListSilently(DBDOC_POG_MANAGER));
    auto views = ViewsOf<CPOGView>();
    ASSERT_FALSE(views.empty());
    CPOGView& view = *views.back();
    view.m_pGrid->SetSelection(nullptr);
    view.m_pGrid->SelectRange(CGXRange().SetRows(2));
    // Read from the grid before the command, to be compared with the ID the dialog shows for the
    // selected row.
    const std::string expected = Text(view.GetPogIdText(2));
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CPlanAssignment::IDD, [&](CDialog& d) {
            CString shown;
            d.GetDlgItemText(20734, shown);
            EXPECT_EQ(Text(shown), expected);
            testsupport::ClickButton(d, IDCANCEL);
        });
        // SendMessage returns after the command is handled. The dialog has therefore been opened,
        // checked and cancelled by the time the script is asked what it saw.
        view.SendMessage(WM_COMMAND, 33053);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    // The selection is not cleared first, so row 3 joins row 2. The earlier script has ended with
    // its block, and a new one without handlers watches this command.
    view.m_pGrid->SelectRange(CGXRange().SetRows(3));
    testsupport::DialogScript none;
    view.SendMessage(WM_COMMAND, 33053);  // two records: nothing opens
    EXPECT_TRUE(none.Seen().empty());
}

TEST_F(PlanAssignmentTest, AFailedMasterRowLeavesNoneWrittenAndTheDialogOpen)
{
    // Section 3011 passes and 3012 is refused, so one of the two rows could be written on its own.
    // The eight existing rows satisfy the constraint, otherwise PostgreSQL would reject adding it.
    // Its name is what the expected message is matched by.
    s_database->Execute("ALTER TABLE tsydata.pogmaster ADD CONSTRAINT assign_refused CHECK (pog_model_id <> 90003 OR live_lv7loc_id <> 3012)");
    testsupport::MessageBoxScript boxes;
    boxes.Expect("assign_refused", IDOK);
    RunDialog([&](CPlanAssignment& dialog) {
        Choose(dialog, dialog.m_ctlStore, "S003");
        testsupport::ClickButton(dialog, 20725);
        SelectRows(*dialog.m_pLocationGrid, {1, 2});
        testsupport::ClickButton(dialog, 20731);
        testsupport::ClickButton(dialog, 20733);
        // OK must not close the dialog after a failed write, so the planner keeps the moved rows;
        // the test then has to cancel.
        EXPECT_TRUE(::IsWindowVisible(dialog.m_hWnd));
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    // The database is shared and TearDown deletes rows but leaves the schema alone, so the test
    // takes its constraint off itself.
    s_database->Execute("ALTER TABLE tsydata.pogmaster DROP CONSTRAINT assign_refused");
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.pogmaster WHERE pog_model_id = 90003"), "8");
}

TEST_F(PlanAssignmentTest, OnlyMasterInCapitalsListsTheMasterRowsFromTheStart)
{
    // The setting is compared with regard to case: "master" behaves like no setting at all. It is
    // written before each dialog is built, so both passes start with the value under test.
    for (const char* filter : {"master", "MASTER"}) {
        SCOPED_TRACE(filter);
        CPreference::WriteSetting("PLANASSIGN_FILTER", filter);
        const bool master = filter[0] == 'M';
        RunDialog([&](CPlanAssignment& dialog) {
            // Without the setting these controls wait for a store or cluster; with it they are
            // enabled although nothing has been chosen.
            for (int id : {20717, 20718, 20719, 20725})
                EXPECT_EQ(Enabled(dialog, id), master) << id;
            EXPECT_EQ(dialog.m_ctlDepartment.GetCount() > 1, master);
            if (master) {
                // The list holds master names such as Grocery here, not the codes of single stores
                // such as S002-D1.
                EXPECT_GE(dialog.m_ctlDepartment.FindStringExact(-1, "Grocery"), 0);
            }
            testsupport::ClickButton(dialog, IDCANCEL);
        });
    }
}
