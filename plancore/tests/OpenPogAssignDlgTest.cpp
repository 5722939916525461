// The "Open Planogram Assignments" dialog on a real database: the set-date range proposed
// from the store of the location, the status choices with their date methods and pickers,
// and the refused range whose To is before its From.
#include "managers/OpenPogAssignDlg.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Opens the dialog for a level and a location id, and checks what it shows while open and what it
// returns once closed. The two fields are set before DoModal. A handler registered beforehand then
// works the controls inside that call and has to close the dialog, as DoModal does not return
// until then. Dates are compared as text, both from the pickers and from the getters. The suite
// shares one database, whose rows the tests only read.
class OpenPogAssignments : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // Store 4951 has both set dates and store 4952 has neither. Sections 9511 and 9512 belong
        // to them in that order, so a section id leads to the same dates as its store.
        s_database->Execute(
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lastsetdate, newsetdate) VALUES"
            " (4951, 'S4951', DATE '2026-03-10', DATE '2026-04-20'), (4952, 'S4952', NULL, NULL);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, record_type, lv4loc_id) VALUES"
            " (9511, 'LIVE-1', 'L', 4951), (9512, 'LIVE-2', 'L', 4952)");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override { OpenApp(*s_database, "oxel_openpogassign", "planner pw 1 1 dsn u p"); }
    void TearDown() override { CloseApp(); }

    // The text leaves out the time of day, so dates taken at different moments of one day are
    // equal.
    static std::string Day(const COleDateTime& date) { return static_cast<LPCTSTR>(date.Format("%Y-%m-%d")); }
    static std::string Today() { return Day(COleDateTime::GetCurrentTime()); }
    // Reads the picker itself, so it gives what the user sees before OK hands anything over.
    static std::string Shown(CDateTimeCtrl& picker)
    {
        COleDateTime date;
        picker.GetTime(date);
        return Day(date);
    }
    // The index counts from 0: 0 is "All" and 1 is Approved, the entry chosen at the start.
    static void ChooseStatus(CDialog& dialog, int index) { testsupport::ChooseEntry(dialog, 523, index); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(OpenPogAssignments, AStoreProposesTheDayAfterItsLastSetToItsNextSet)
{
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(473, [](CDialog& dialog) {
        auto& dlg = static_cast<COpenPogAssignDlg&>(dialog);
        // The last set was on 10 March, so From is the day after it; To is the next set date, 20
        // April, unchanged.
        EXPECT_EQ(Shown(dlg.m_ctlFromDate), "2026-03-11");
        EXPECT_EQ(Shown(dlg.m_ctlToDate), "2026-04-20");
        EXPECT_TRUE(dlg.m_ctlFromDate.IsWindowEnabled());
        EXPECT_TRUE(dlg.m_ctlToDate.IsWindowEnabled()) << "the pickers start enabled with Approved";
        EXPECT_EQ(dialog.SendDlgItemMessage(523, CB_GETCURSEL), 1);
        testsupport::SaveScreenshot(dialog, "open-planogram-assignments");
        testsupport::ClickButton(dialog, IDOK);
    });
    COpenPogAssignDlg dlg(m_pMain);
    dlg.m_nLevel = 4;
    dlg.m_lLocationId = 4951;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Approved, entry 1, gives method 2: the method is not the list index.
    EXPECT_EQ(dlg.GetDateMethod(), 2);
    EXPECT_EQ(Day(dlg.GetFromDate()), "2026-03-11");
    EXPECT_EQ(Day(dlg.GetToDate()), "2026-04-20");
}

TEST_F(OpenPogAssignments, EachStatusGivesItsDateMethodDatesAndPickers)
{
    struct Case {
        int status;
        long method;
        const char* from;
        const char* to;
        bool fromEnabled;
        // The dates come from store 4951. Entry 2 keeps the proposed range from 11 March to 20
        // April, while entries 0 and 3 put both ends on the next set date, 20 April. Entry 3
        // leaves only From open to the user.
        bool toEnabled;
    } cases[] = {
        {0, 0, "2026-04-20", "2026-04-20", false, false},
        {2, 1, "2026-03-11", "2026-04-20", true, true},
        {3, 4, "2026-04-20", "2026-04-20", true, false},  // To is the chosen From
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        testsupport::DialogScript dialogs;
        // The case is captured by reference, which holds because the handler runs within DoModal,
        // in the same pass of the loop.
        dialogs.OnDialog(473, [&c](CDialog& dialog) {
            auto& dlg = static_cast<COpenPogAssignDlg&>(dialog);
            ChooseStatus(dialog, c.status);
            // The comparison with FALSE turns the BOOL into a bool, so any nonzero value counts as
            // enabled.
            EXPECT_EQ(dlg.m_ctlFromDate.IsWindowEnabled() != FALSE, c.fromEnabled);
            EXPECT_EQ(dlg.m_ctlToDate.IsWindowEnabled() != FALSE, c.toEnabled);
            testsupport::ClickButton(dialog, IDOK);
        });
        // A section's store gives the dates.
        COpenPogAssignDlg dlg(m_pMain);
        dlg.m_nLevel = 7;
        dlg.m_lLocationId = 9511;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetDateMethod(), c.method);
        EXPECT_EQ(Day(dlg.GetFromDate()), c.from);
        EXPECT_EQ(Day(dlg.GetToDate()), c.to);
    }
}

TEST_F(OpenPogAssignments, CurrentReturnsTheChosenFromAsTo)
{
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(473, [](CDialog& dialog) {
        auto& dlg = static_cast<COpenPogAssignDlg&>(dialog);
        ChooseStatus(dialog, 3);
        // Set after the status, as choosing the status fills in the dates. 2 May lies after the
        // proposed To of 20 April, yet the range is accepted because To takes the chosen From.
        dlg.m_ctlFromDate.SetTime(COleDateTime(2026, 5, 2, 0, 0, 0));
        testsupport::ClickButton(dialog, IDOK);
    });
    COpenPogAssignDlg dlg(m_pMain);
    dlg.m_nLevel = 4;
    dlg.m_lLocationId = 4951;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetDateMethod(), 4);
    EXPECT_EQ(Day(dlg.GetFromDate()), "2026-05-02");
    EXPECT_EQ(Day(dlg.GetToDate()), "2026-05-02");
}

TEST_F(OpenPogAssignments, LocationsAboveStoresStoresWithoutSetDatesAndUnknownOnesProposeToday)
{
    struct Case {
        int level;
        // Three ways to have no set dates: level 2 is above the stores, store 4952 has NULL in
        // both columns, and 4999 has no row at all.
        long id;
    } cases[] = {{2, 21}, {4, 4952}, {4, 4999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(473, [](CDialog& dialog) {
            auto& dlg = static_cast<COpenPogAssignDlg&>(dialog);
            EXPECT_EQ(Shown(dlg.m_ctlFromDate), Today());
            EXPECT_EQ(Shown(dlg.m_ctlToDate), Today());
            ChooseStatus(dialog, 0);  // "All": the proposal, never an empty date
            // For a store with dates this entry shows the next set date; with none to show, today
            // stays.
            EXPECT_EQ(Shown(dlg.m_ctlToDate), Today());
            testsupport::ClickButton(dialog, IDOK);
        });
        COpenPogAssignDlg dlg(m_pMain);
        dlg.m_nLevel = c.level;
        dlg.m_lLocationId = c.id;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(Day(dlg.GetFromDate()), Today());
        EXPECT_EQ(Day(dlg.GetToDate()), Today());
    }
}

TEST_F(OpenPogAssignments, AToDateBeforeTheFromDateIsRefusedAndTheDialogStays)
{
    // Records the message box so that the handler can look at it while the dialog is still open.
    BoxRecorder boxes;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(473, [&boxes](CDialog& dialog) {
        auto& dlg = static_cast<COpenPogAssignDlg&>(dialog);
        // One day after the proposed To of 20 April, the smallest step that makes the range
        // invalid.
        dlg.m_ctlFromDate.SetTime(COleDateTime(2026, 4, 21, 0, 0, 0));
        testsupport::ClickButton(dialog, IDOK);
        // The count is asserted first because the next line reads the first entry.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_STREQ(boxes.boxes[0].text, "To Date cannot be less than the From Date!");
        EXPECT_TRUE(dialog.IsWindowVisible()) << "still open";
        // Equal dates are the limit that is still accepted: From and To are now both 20 April, and
        // the second OK closes the dialog.
        dlg.m_ctlFromDate.SetTime(COleDateTime(2026, 4, 20, 0, 0, 0));
        testsupport::ClickButton(dialog, IDOK);
    });
    COpenPogAssignDlg dlg(m_pMain);
    dlg.m_nLevel = 4;
    dlg.m_lLocationId = 4951;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Day(dlg.GetFromDate()), "2026-04-20");
}
