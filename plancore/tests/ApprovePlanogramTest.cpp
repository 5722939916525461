// The Approve Planogram dialog on a real database and real windows: its rows and controls for
// an available and an unavailable planogram, the merchandise arrival dates, the default date,
// marking rows, and Save as a table of scripted rows read back from the master table.
#include "lifecycle/POGApproval.h"
#include "shell/RivletApp.h"

#include "TessGridWnd.h"

#include "MaskEdit.h"

#include "LorvantiDb.h"

#include "SchemaMapping.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "GXRange.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "SqlTrace.h"
#include "WindowPictures.h"
#include "helpers/ShellTestApp.h"

#include "core/OleDateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Differs from CRivletApp just in seeing to it that the Qt application exists before the tests
// open windows; the fixture does not do so itself.
class ApprovalTestApp : public CRivletApp {
public:
    ApprovalTestApp() { testsupport::QtApp(); }
};

// The date that many days from today as the text a grid cell shows, negative for the past. The SQL
// rows count from current_date, so the two agree as long as the database and the test are on the
// same day.
std::string ApprovalDay(int days)
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Rebuilt from year, month and day to drop the time, so that adding whole days gives plain
    // dates.
    const COleDateTime today(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    return static_cast<LPCTSTR>((today + COleDateTimeSpan(days, 0, 0, 0)).Format(VAR_DATEVALUEONLY));
}

// Planogram 9100 ("POG-X", version 3, arrival period 14) in stores 4801 (open), 4802 and
// 4803 (closed). Rows: 21 unapproved without an actual date, 22 approved, 23 with movement.
const char* const kApprovalRows =
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, close_date) VALUES (4801, 'S-01', NULL),"
    " (4802, 'S-02', '2000-01-01'), (4803, 'S-03', '2001-01-01');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7loc_name, version_id, record_type, merch_arriv_period,"
    " pog_status) VALUES (9100, 'POG-X', 'Cereal', 3, 'M', 14, 3);"
    "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, live_lv7loc_id, pog_lv4loc_id,"
    " pog_planned_start, pog_actual_start, approval_status, pog_mvmt_applied) VALUES"
    " (21, 9100, 'POG-X', 7101, 4801, current_date + 30, NULL, 0, 0),"
    " (22, 9100, 'POG-X', 7102, 4801, current_date + 30, current_date + 40, 1, 0),"
    " (23, 9100, 'POG-X', 7103, 4801, current_date + 30, current_date + 35, 0, 1);";

// Gives each test the three master rows in a database of its own, a logged-on user 17 and an
// application with its schema map. The dialog is run modally by RunApproval, which calls the
// test's action from inside DoModal; what Save wrote is read back by SQL.
class ApprovePlanogram : public OwnDatabaseTest {
protected:
    void SetUp() override
    {
        s_database->Execute(kApprovalRows);
        testsupport::LogOnTo(*s_database, "oxel_approve");
        // One line of words separated by blanks. An empty password is written as "-", since
        // leaving it out would move the words and change their number. The 17 is the user's id,
        // which Save writes to approved_by.
        const std::string logon = "planner secret 17 1 " + s_database->DataSourceName("oxel_approve") + " " +
                                  s_database->User() + " " + (s_database->Password().empty() ? "-" : s_database->Password());
        CTsyLogon::InitUserInfo(logon.c_str());
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        m_app = std::make_unique<ApprovalTestApp>();
        testsupport::LoadMap(*m_app, m_map);
    }
    // Preferences and user information are static and are cleared with the application. The tables
    // are emptied because the next SetUp inserts the same fixed ids again.
    void TearDown() override
    {
        m_app.reset();
        AfxRemoveResourceModule(m_strings, m_strings);
        CPreference::Cleanup();
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
        s_database->Execute("DELETE FROM tsydata.pogmaster; DELETE FROM tsydata.lv4loc; DELETE FROM tsydata.lv7loc;"
                            " DELETE FROM tsyapp.period_lkup; DELETE FROM tsyapp.userpref");
    }
    // Runs the dialog with the action on it; the dialog's result.
    INT_PTR RunApproval(const std::function<void(CPOGApproval&)>& action)
    {
        testsupport::DialogScript dialogs;
        // The script knows the dialog by its template 153. The cast holds because the one dialog
        // opened under this script is the CPOGApproval below.
        dialogs.OnDialog(153, [&action](CDialog& dialog) {
            auto& approval = static_cast<CPOGApproval&>(dialog);
            action(approval);
            // An action that saved has already ended the dialog, and its result must stay. Any
            // other action leaves the dialog running, and DoModal would not return without this
            // cancel.
            if (approval.ContinueModal())
                approval.EndDialog(IDCANCEL);
        });
        CPOGApproval dialog(m_app->GetLorvantiDb(), 9100, "POG-X", "Cereal", 3);
        return dialog.DoModal();
    }
    std::string ApprovalQuery(const std::string& sql) const { return s_database->QueryValue(sql); }
    // The cells of columns 1 to 8: store, planogram id, name, version, planned date, actual date,
    // arrival date and status. Row 0 holds the headers, so rows count from 1.
    static std::vector<std::string> ApprovalRow(CPOGApproval& dialog, ROWCOL row)
    {
        std::vector<std::string> cells;
        for (ROWCOL col = 1; col <= 8; ++col)
            cells.push_back(static_cast<LPCTSTR>(dialog.CellText(row, col)));
        return cells;
    }
    static bool IsApprovalControlEnabled(CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Lifts the grid's read-only lock for the change, as cells may be read-only, and then restores
    // the state found. A test that wants the arrival date worked out again calls OnValidate
    // itself.
    static void SetApprovalCell(CPOGApproval& dialog, ROWCOL row, ROWCOL col, const std::string& text)
    {
        const BOOL lock = dialog.GetGrid()->LockReadOnly(FALSE);
        dialog.GetGrid()->SetValueRange(CGXRange(row, col), text.c_str());
        dialog.GetGrid()->LockReadOnly(lock);
    }

    CSchemaMapping m_map;
    HINSTANCE m_strings = nullptr;
    std::unique_ptr<ApprovalTestApp> m_app;
};

using ApprovalCells = std::vector<std::string>;

}  // namespace

TEST_F(ApprovePlanogram, AnAvailablePlanogramOffersYesAndNoAndMovementShowsCommit)
{
    // The week that has begun and the month must both stay out of the choices. The month starts in
    // 3 days and would come before the first week if the period type were not looked at.
    s_database->Execute("INSERT INTO tsyapp.period_lkup (period_lkup_id, period_type, period_start_date) VALUES"
                        " (1, 'Week', current_date - 7), (2, 'Week', current_date + 7), (3, 'Week', current_date + 14),"
                        " (4, 'Month', current_date + 3)");
    const INT_PTR result = RunApproval([this](CPOGApproval& dialog) {
        CString text;
        dialog.GetDlgItemText(CPOGApproval::kDescription, text);
        EXPECT_EQ(std::string(text), "POG-X - Cereal");
        dialog.GetDlgItemText(CPOGApproval::kVersion, text);
        EXPECT_EQ(std::string(text), "3");
        EXPECT_EQ(std::string(dialog.GetMaskEdit()->GetData()), "14");
        // Only the weeks to come, the first one chosen.
        EXPECT_EQ(std::string(dialog.GetDateChoices()), ApprovalDay(7) + "\n" + ApprovalDay(14) + "\n");
        dialog.GetDlgItemText(CPOGApproval::kDefaultDate, text);
        EXPECT_EQ(std::string(text), ApprovalDay(7));
        ASSERT_EQ(dialog.GetGrid()->GetCount(), 3u);
        // Row 21 has no actual date, so it shows the default of 7 days ahead; 14 days of arrival
        // period take that to 7 - 14 = -7.
        EXPECT_EQ(ApprovalRow(dialog, 1), (ApprovalCells{"S-01", "POG-X", "Cereal", "3", ApprovalDay(30), ApprovalDay(7), ApprovalDay(-7), "No"}));
        // A stored actual date is kept: 40 - 14 = 26 days ahead.
        EXPECT_EQ(ApprovalRow(dialog, 2), (ApprovalCells{"S-01", "POG-X", "Cereal", "3", ApprovalDay(30), ApprovalDay(40), ApprovalDay(26), "Yes"}));
        // Movement already applied shows as COMMIT although the row's approval status is 0. The
        // arrival is 35 - 14 = 21 days ahead.
        EXPECT_EQ(ApprovalRow(dialog, 3), (ApprovalCells{"S-01", "POG-X", "Cereal", "3", ApprovalDay(30), ApprovalDay(35), ApprovalDay(21), "COMMIT"}));
        EXPECT_EQ(std::string(dialog.GetGrid()->LookupStyleRowCol(1, 8).GetChoiceList()), "Yes\nNo\n");
        EXPECT_EQ(std::string(dialog.GetGrid()->LookupStyleRowCol(1, 6).GetChoiceList()), ApprovalDay(7) + "\n" + ApprovalDay(14) + "\n");
        // A COMMIT row offers its own date alone, so no other can be chosen, while row 1 offers
        // the weeks.
        EXPECT_EQ(std::string(dialog.GetGrid()->LookupStyleRowCol(3, 6).GetChoiceList()), ApprovalDay(35) + "\n");
        EXPECT_EQ(dialog.GetGrid()->GetValueRowCol(0, 1), CString("Store Id"));
        EXPECT_EQ(dialog.GetGrid()->GetValueRowCol(0, 8), CString("Approval Status"));
        for (int id : std::initializer_list<int>{CPOGApproval::kDefaultDate, CPOGApproval::kPeriod, CPOGApproval::kApproveSelected,
                       CPOGApproval::kSave, CPOGApproval::kRestart, IDCANCEL})
            EXPECT_TRUE(IsApprovalControlEnabled(dialog, id)) << id;
        testsupport::PumpMessages();
        testsupport::SaveScreenshot(dialog, "approve-planogram");
    });
    // The action only looks, so the dialog is ended by the cancel in RunApproval.
    EXPECT_EQ(result, IDCANCEL);
}

// Takes both the planogram's status of 1 and the preference that has it checked. The unapproved
// row and the approved one both show NA, while the row with movement keeps COMMIT.
TEST_F(ApprovePlanogram, AnUnavailablePlanogramShowsNaAndDisablesAllButCancel)
{
    s_database->Execute("UPDATE tsydata.lv7loc SET pog_status = 1");
    CPreference::WriteSetting("POG_AVAILABLE_CHECK", 1);
    RunApproval([](CPOGApproval& dialog) {
        EXPECT_FALSE(dialog.IsAvailable());
        EXPECT_EQ(dialog.CellText(1, 8), CString("NA"));
        EXPECT_EQ(dialog.CellText(2, 8), CString("NA"));
        EXPECT_EQ(dialog.CellText(3, 8), CString("COMMIT"));
        for (int id : std::initializer_list<int>{CPOGApproval::kDefaultDate, CPOGApproval::kPeriod, CPOGApproval::kApproveSelected,
                       CPOGApproval::kSave, CPOGApproval::kRestart})
            EXPECT_FALSE(IsApprovalControlEnabled(dialog, id)) << id;
        EXPECT_TRUE(IsApprovalControlEnabled(dialog, IDCANCEL));
        // A default button is pressed by the Enter key, so a disabled Save must not keep that
        // style.
        EXPECT_FALSE(dialog.GetDlgItem(CPOGApproval::kSave)->GetStyle() & BS_DEFPUSHBUTTON);
        testsupport::PumpMessages();
        testsupport::SaveScreenshot(dialog, "approve-planogram-unavailable");
    });
}

TEST_F(ApprovePlanogram, ArrivalDatesFollowThePeriodAndTheDefaultDateChangesOnlyNoRows)
{
    const std::string march20 = static_cast<LPCTSTR>(COleDateTime(2030, 3, 20, 0, 0, 0).Format(VAR_DATEVALUEONLY));
    const std::string march6 = static_cast<LPCTSTR>(COleDateTime(2030, 3, 6, 0, 0, 0).Format(VAR_DATEVALUEONLY));
    // 14 days before March 20 is March 6.
    EXPECT_EQ(std::string(CPOGApproval::ArrivalDate(march20.c_str(), 14)), march6);
    EXPECT_EQ(std::string(CPOGApproval::ArrivalDate("not a date", 14)), "");
    // A date beyond January 2038, where a 32-bit time_t ends, gives an empty text like one that
    // cannot be read.
    EXPECT_EQ(std::string(CPOGApproval::ArrivalDate("2039-01-01", 14)), "");
    // 14 days back from January 5, 1970 would be in December 1969; the result is held at January
    // 1, 1970, where time_t begins.
    EXPECT_EQ(std::string(CPOGApproval::ArrivalDate("1970-01-05", 14)),
              static_cast<LPCTSTR>(COleDateTime(1970, 1, 1, 0, 0, 0).Format(VAR_DATEVALUEONLY)));
    s_database->Execute("INSERT INTO tsyapp.period_lkup (period_lkup_id, period_type, period_start_date) VALUES"
                        " (2, 'Week', current_date + 7), (3, 'Week', current_date + 14)");
    RunApproval([&](CPOGApproval& dialog) {
        SetApprovalCell(dialog, 1, 6, march20);
        dialog.OnValidate(1, 6);
        EXPECT_EQ(std::string(dialog.CellText(1, 7)), march6);
        // A text that is no date empties the arrival cell, so the date worked out before does not
        // stay beside it.
        SetApprovalCell(dialog, 1, 6, "someday");
        dialog.OnValidate(1, 6);
        EXPECT_EQ(std::string(dialog.CellText(1, 7)), "");
        // A new period: every row again.
        SetApprovalCell(dialog, 1, 6, march20);
        dialog.GetMaskEdit()->SetData("7");
        // Leaving the field is what applies the new period: row 1 goes from March 6 to March 13,
        // and row 2, although approved, to 40 - 7 = 33 days ahead.
        dialog.OnKillfocusPeriod();
        EXPECT_EQ(std::string(dialog.CellText(1, 7)),
                  static_cast<LPCTSTR>(COleDateTime(2030, 3, 13, 0, 0, 0).Format(VAR_DATEVALUEONLY)));
        EXPECT_EQ(std::string(dialog.CellText(2, 7)), ApprovalDay(33));
        // The mask takes two digits at most, typed or set.
        dialog.GetMaskEdit()->SetData("123");
        EXPECT_EQ(std::string(dialog.GetMaskEdit()->GetData()), "12");
        dialog.GetMaskEdit()->SetData("");
        // Typed one by one: 4 is taken, x is no digit, 2 is taken and 9 would be a third digit.
        for (char c : std::string("4x29"))
            dialog.GetMaskEdit()->SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
        EXPECT_EQ(std::string(dialog.GetMaskEdit()->GetData()), "42");
        CString shown;
        dialog.GetMaskEdit()->GetWindowText(shown);
        EXPECT_EQ(std::string(shown), "42");
        // Back to the period of 7, on which the arrival expected below rests: 14 - 7 = 7 days
        // ahead.
        dialog.GetMaskEdit()->SetData("7");
        // The second week as the default: the "No" row takes it, the "Yes" and "COMMIT" rows keep theirs.
        auto& combo = *static_cast<CComboBox*>(dialog.GetDlgItem(CPOGApproval::kDefaultDate));
        // SetCurSel sends no selection message, so the handler is called directly afterwards.
        combo.SetCurSel(1);
        dialog.OnSelchangeDate();
        EXPECT_EQ(std::string(dialog.CellText(1, 6)), ApprovalDay(14));
        EXPECT_EQ(std::string(dialog.CellText(1, 7)), ApprovalDay(7));
        EXPECT_EQ(std::string(dialog.CellText(2, 6)), ApprovalDay(40));
        EXPECT_EQ(std::string(dialog.CellText(3, 6)), ApprovalDay(35));
    });
}

// Approve Selected changes the grid and not the table. Row 1 ends as Yes on the screen, yet the
// dialog is cancelled and the three stored statuses are still 0.
TEST_F(ApprovePlanogram, MarkingRowsNeedsTheirDatesAndWritesNothing)
{
    // Row 22 loses its planned date and its approval, which leaves it a "No" row that cannot be
    // approved in this test.
    s_database->Execute("UPDATE tsydata.pogmaster SET pog_planned_start = NULL WHERE pog_master_id = 22;"
                        "UPDATE tsydata.pogmaster SET approval_status = 0 WHERE pog_master_id = 22");
    RunApproval([](CPOGApproval& dialog) {
        SetApprovalCell(dialog, 1, 6, "");
        // Both rows are selected, row 1 without an actual date and row 2 without a planned one, so
        // each brings its own message.
        dialog.GetGrid()->SelectRange(CGXRange().SetRows(1, 2));
        testsupport::MessageBoxScript boxes;
        boxes.Expect("You must enter a start date before you can approve the planogram.", IDOK);
        boxes.Expect("You must enter a start date before you can approve the planogram.", IDOK);
        dialog.OnApproveSelected();
        EXPECT_EQ(boxes.Seen().size(), 2u);
        EXPECT_EQ(dialog.CellText(1, 8), CString("No"));
        // ApprovalRow 1 now has its dates; row 2 still has no planned date.
        SetApprovalCell(dialog, 1, 6, ApprovalDay(20));
        // One more box: row 1 now passes, and the row refused beside it does not hold it back. The
        // count goes from 2 to 3.
        boxes.Expect("You must enter a start date", IDOK);
        dialog.OnApproveSelected();
        EXPECT_EQ(boxes.Seen().size(), 3u);
        EXPECT_EQ(dialog.CellText(1, 8), CString("Yes"));
        EXPECT_EQ(dialog.CellText(2, 8), CString("No"));
    });
    EXPECT_EQ(ApprovalQuery("SELECT string_agg(approval_status::text, ',' ORDER BY pog_master_id) FROM tsydata.pogmaster"),
              "0,0,0");
}

namespace {

// One scripted Save: the rows' setup, what the planner does in the grid, the boxes expected
// in order with their answers, and each master row read back afterwards.
struct ApprovalSaveCase {
    const char* what;
    std::string setup;                                           // SQL before the dialog opens
    std::vector<std::pair<const char*, int>> settings;           // preferences
    std::vector<std::tuple<ROWCOL, std::string, std::string>> edits;  // row, actual date ("" keeps), status
    std::vector<std::pair<std::string, int>> boxes;              // text part, answer
    std::string rows;  // per row: status, approved_by, approved today, exception, mark, actual - today
    std::string cascaded;  // the rows cascaded, in order
};

// ApprovalRow 21 as the dialog leaves it untouched, rows 22 and 23 likewise.
const std::string kApprovalRow21Kept = "21:0,,,0,0,";
// Approved by the SQL setup and not by the dialog, so the approver is empty and so is the
// comparison of the approval date; 40 is the actual date in days from today.
const std::string kApprovalRow22Kept = "22:1,,,0,0,40";
const std::string kApprovalRow23Kept = "23:0,,,0,0,35";

}  // namespace

// Each case builds the tables afresh, edits the grid, saves and compares the boxes, the rows and
// the cascade. Row 21 kept has an empty last field: the default date the dialog shows for it is
// not stored unless the row is saved.
TEST_F(ApprovePlanogram, SaveRunsTheChecksRowByRowAndWritesOnlyChangedRows)
{
    // Asked when the actual date is nearer than the preference's 30 days, as with 10 days ahead. A
    // Yes saves the row with its exception set to 1.
    const std::string leadTimeQuestion = "You are approving a Planogram that has less than 30 days lead time.\n Do you wish to continue?";
    // For example, "21:1,17,true,0,1,20" is row 21 approved by user 17 today, without exception,
    // marked, and set 20 days ahead. A refused row reads as it did before the save. With an
    // unreadable date nothing is saved at all, so row 2 stays approved there although it was set
    // to No.
    const std::vector<ApprovalSaveCase> cases = {
        {"a clean approval", "", {}, {{1, ApprovalDay(20), "Yes"}}, {}, "21:1,17,true,0,1,20;" + kApprovalRow22Kept + ";" + kApprovalRow23Kept, "21"},
        {"dimensions, No", "UPDATE tsydata.pogmaster SET lv7_diff_width = 0.5 WHERE pog_master_id = 21",
         {{"CALC_POG_DELTA_WIDTH", 1}}, {{1, ApprovalDay(20), "Yes"}}, {{"Dimensions of the assigned planogram", IDNO}},
         kApprovalRow21Kept + ";" + kApprovalRow22Kept + ";" + kApprovalRow23Kept, ""},
        {"dimensions, Yes", "UPDATE tsydata.pogmaster SET lv7_diff_width = 0.5 WHERE pog_master_id = 21",
         {{"CALC_POG_DELTA_WIDTH", 1}}, {{1, ApprovalDay(20), "Yes"}}, {{"Dimensions of the assigned planogram", IDYES}},
         "21:1,17,true,0,1,20;" + kApprovalRow22Kept + ";" + kApprovalRow23Kept, "21"},
        {"back-dated, prohibited", "", {{"PROHIBIT_BACKDATE_POGASSIGN", 1}}, {{1, ApprovalDay(-3), "Yes"}},
         {{"You cannot approve a planogram with an Actual Set Date that is prior to today's date.", IDOK}},
         kApprovalRow21Kept + ";" + kApprovalRow22Kept + ";" + kApprovalRow23Kept, ""},
        {"back-dated, No", "", {}, {{1, ApprovalDay(-3), "Yes"}}, {{"is prior to today's date.\nDo you still want", IDNO}},
         kApprovalRow21Kept + ";" + kApprovalRow22Kept + ";" + kApprovalRow23Kept, ""},
        {"back-dated, Yes: the exception without the lead-time question", "", {{"POG Lead Time - Days", 30}},
         {{1, ApprovalDay(-3), "Yes"}}, {{"is prior to today's date.\nDo you still want", IDYES}},
         "21:1,17,true,1,1,-3;" + kApprovalRow22Kept + ";" + kApprovalRow23Kept, "21"},
        {"lead time, No", "", {{"POG Lead Time - Days", 30}}, {{1, ApprovalDay(10), "Yes"}}, {{leadTimeQuestion, IDNO}},
         kApprovalRow21Kept + ";" + kApprovalRow22Kept + ";" + kApprovalRow23Kept, ""},
        {"lead time, Yes", "", {{"POG Lead Time - Days", 30}}, {{1, ApprovalDay(10), "Yes"}}, {{leadTimeQuestion, IDYES}},
         "21:1,17,true,1,1,10;" + kApprovalRow22Kept + ";" + kApprovalRow23Kept, "21"},
        {"overlap",
         "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, live_lv7loc_id, pog_lv4loc_id,"
         " pog_planned_start, pog_actual_start, approval_status) VALUES (24, 9200, 'POG-Y', 7101, 4801,"
         " current_date, current_date + 20, 1)",
         {}, {{1, ApprovalDay(20), "Yes"}},
         {{"Planogram POG-X has POG-Y scheduled \nto start on the same date.\nCannot Approve ", IDOK}},
         kApprovalRow21Kept + ";" + kApprovalRow22Kept + ";" + kApprovalRow23Kept, ""},
        {"an approved row set to No", "", {}, {{2, "", "No"}}, {}, kApprovalRow21Kept + ";22:0,,,0,0,40;" + kApprovalRow23Kept, "22"},
        {"a date that is no date", "", {}, {{1, "someday", "Yes"}, {2, "31/31/2031", "No"}},
         {{"The Actual Set Date of row 1, 2 is not a date", IDOK}}, kApprovalRow21Kept + ";" + kApprovalRow22Kept + ";" + kApprovalRow23Kept, ""},
        {"two closed stores, one message at the end",
         "UPDATE tsydata.pogmaster SET pog_lv4loc_id = 4802 WHERE pog_master_id = 21;"
         "UPDATE tsydata.pogmaster SET pog_lv4loc_id = 4803, approval_status = 0 WHERE pog_master_id = 22",
         {}, {{1, ApprovalDay(20), "Yes"}, {2, "", "Yes"}}, {{"Assignments to closed stores cannot be approved.", IDOK}},
         kApprovalRow21Kept + ";22:0,,,0,0,40;" + kApprovalRow23Kept, ""},
        {"rows left as they were are not written again", "", {}, {}, {},
         kApprovalRow21Kept + ";" + kApprovalRow22Kept + ";" + kApprovalRow23Kept, ""},
    };
    for (const ApprovalSaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's own SQL comes last in the batch, since it changes rows that the common part
        // has just inserted.
        s_database->Execute("DELETE FROM tsydata.pogmaster; DELETE FROM tsydata.lv4loc; DELETE FROM tsydata.lv7loc;"
                            " DELETE FROM tsyapp.userpref;" + std::string(kApprovalRows) + c.setup);
        // The planogram serves a merchandise node, which the cascade looks up for each saved row.
        s_database->Execute("UPDATE tsydata.lv7loc SET merch_arriv_period = 14, merch_id = 77, merch_level = 3");
        // Comes after the table is emptied and before the new settings are written, so that a
        // preference of the case before, such as the 30 days of lead time, does not act on this
        // one.
        CPreference::Cleanup();
        CPreference::WriteSetting("AUTO_CASCADE_APPROVE", 1);
        s_database->Execute("INSERT INTO tsyapp.userpref VALUES (-1, 'AUTO_PERIOD_TYPE', 'Week')");
        for (const auto& [key, value] : c.settings)
            CPreference::WriteSetting(key, value);
        // Started after the setup, so that the text searched below is about the dialog's run.
        SqlTrace trace;
        trace.CreateFile();
        // Declared outside because the box script ends with the action, while the boxes are
        // counted after the dialog has closed.
        std::vector<testsupport::MessageBoxRecord> seen;
        const INT_PTR result = RunApproval([&](CPOGApproval& dialog) {
            for (const auto& [row, date, status] : c.edits) {
                // An empty date leaves the cell as the dialog filled it, which lets a case change
                // the status alone.
                if (!date.empty())
                    SetApprovalCell(dialog, row, 6, date);
                SetApprovalCell(dialog, row, 8, status);
            }
            // Changed from 14 in each case, including those where no row is saved, to show that
            // the period is stored apart from the rows.
            dialog.GetMaskEdit()->SetData("9");
            testsupport::MessageBoxScript boxes;
            for (const auto& [text, answer] : c.boxes)
                boxes.Expect(text, answer);
            dialog.OnApprove();
            seen = boxes.Seen();
        });
        // Save closes the dialog with its own result even when the rows were refused or a date
        // could not be read.
        EXPECT_EQ(result, CPOGApproval::kSave);
        ASSERT_EQ(seen.size(), c.boxes.size());
        // In SQL a NULL joined by || makes the whole text NULL, and string_agg would then drop the
        // row; coalesce turns it into an empty field. Ids from 24 up are left out, as the overlap
        // case adds row 24 for the other planogram.
        EXPECT_EQ(ApprovalQuery("SELECT string_agg(pog_master_id || ':' || approval_status || ',' || coalesce(approved_by::text, '')"
                        " || ',' || coalesce((approval_date = current_date)::text, '') || ',' || appr_exception || ','"
                        " || auto_approved || ',' || coalesce((pog_actual_start - current_date)::text, ''), ';'"
                        " ORDER BY pog_master_id) FROM tsydata.pogmaster WHERE pog_master_id < 24"),
                  c.rows);
        // The cascade reads each saved row once.
        std::string cascaded;
        const std::string text = trace.Text();
        const std::string read = "from tsydata.pogmaster where pog_master_id = ";
        // Collects the number after each occurrence of the statement, so reads of rows 21 and 22
        // give "21,22". When the digits are the very end of the trace, find_first_not_of returns
        // npos and substr cuts the huge length to what is there.
        for (size_t at = text.find(read); at != std::string::npos; at = text.find(read, at + 1)) {
            const size_t begin = at + read.size();
            cascaded += (cascaded.empty() ? "" : ",") + text.substr(begin, text.find_first_not_of("0123456789", begin) - begin);
        }
        // Compared as text, so a row read twice, a row too many or another order fails as well as
        // a row left out. A row set back to No is cascaded like an approved one.
        EXPECT_EQ(cascaded, c.cascaded);
        // The period is the planogram's.
        EXPECT_EQ(ApprovalQuery("SELECT merch_arriv_period FROM tsydata.lv7loc WHERE lv7loc_id = 9100"), "9");
    }
}
