// The New Planogram command on the sample database: the Add dialog shows the default grid set
// of planograms, the values typed into its grid make a new section under the planogram
// library, which is opened, saved with the global document and read back from the tables.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "managers/IEAddDlg.h"
#include "managers/IEGridWnd.h"

#include "CubeDoc.h"
#include "FieldIdConv.h"
#include "Request.h"

#include "GXInit.h"
#include "GXResourceIds.h"
#include "NumericEditControl.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/IEGridTyping.h"
#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace {

using testsupport::ClickButton;
using testsupport::DialogScript;

// The id under which the two modal tests hook the dialog. The modeless tests construct CIEAddDlg
// themselves and need no hook.
constexpr int kAddDialog = 281;

// Turns an application field number of the section level into its map field id, as text, so that
// SetUp can splice it into the SQL of the grid set.
std::string Fid(int app) { return std::to_string(CFieldIdConv::AppField2MapField(app, HL_SECTION, 0x2)); }

// One sample database serves all tests of the suite, while the application is opened and closed
// around each. Planograms saved by one test are still in the tables for the next, so the tests use
// different codes and the cancel test compares with a count taken at its start.
class PlanogramNew : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    // The grid's window class is registered before any Add dialog is created, and the grid set is
    // replaced before a test opens one. Set 9201 is the only default set of type 20 left.
    void SetUp() override
    {
        GXInit();
        CIEGridWnd::RegisterClass();
        OpenApp(*s_sample, "oxel_planogramnew", "planner pw 2 2 dsn u p");
        // The planograms' default grid set: code, name and version of a section, in place of
        // the sample's.
        s_sample->Execute("DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id IN (SELECT cfg_set_id FROM"
                          " tsyapp.cfg_sets WHERE cfgmgr_type = 20); DELETE FROM tsyapp.cfg_sets WHERE cfgmgr_type = 20;"
                          "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
                          "(9201, 'New Planogram', 20, 1);"
                          "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, "
                          "field_width) VALUES (9201, 7, 1, " + Fid(67) + ", 'POG Code', 20), (9201, 7, 2, " +
                          Fid(73) + ", 'POG Name', 30), (9201, 7, 3, " + Fid(2) + ", 'Version', 6)");
    }
    // The application goes first, then the configuration rows. Removing set 9201 lets the next
    // SetUp insert the same key into the shared database again.
    void TearDown() override
    {
        CloseApp();
        s_sample->Execute("DELETE FROM tsyapp.cfg_grid_fields; DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id = 9201");
    }
    // The row is the field's position in the grid set: 1 code, 2 name, 3 version. The control id
    // must be that of the editor the cell uses, text for the first two and numeric for the
    // version.
    static void Type(CIEGridWnd& grid, ROWCOL row, WORD control, const char* text)
    {
        shelltest::TypeInIEGrid(grid, row, control, text);
    }
    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

TEST_F(PlanogramNew, TheTypedPlanogramIsAddedToTheLibraryOpenedAndSaved)
{
    // Both start with values the checks below reject, so a dialog that never appeared fails the
    // test.
    std::string title;
    int rows = -1;
    DialogScript script;
    // The lambda runs while the command is still being handled. A failed ASSERT leaves only the
    // lambda, so title and row count are carried out and checked by the test body.
    script.OnDialog(kAddDialog, [&](CDialog& d) {
        auto* pDialog = dynamic_cast<CIEAddDlg*>(&d);
        ASSERT_NE(pDialog, nullptr);
        CString text;
        d.GetWindowText(text);
        title = static_cast<LPCTSTR>(text);
        CIEGridWnd* pGrid = pDialog->GetGrid();
        ASSERT_NE(pGrid, nullptr);
        rows = pGrid->GetRows();
        Type(*pGrid, 1, GX_IDS_CTRL_EDIT, "NEW-POG");
        Type(*pGrid, 2, GX_IDS_CTRL_EDIT, "Spring Snacks");
        Type(*pGrid, 3, GX_IDS_CTRL_NUMERICEDIT, "1");
        testsupport::SaveScreenshot(d, "planogram-new");
        ClickButton(d, IDOK);
    });
    // SendMessage returns when the command has been handled, that is after the scripted dialog was
    // closed, so title and rows are filled in by the next line.
    m_pMain->SendMessage(WM_COMMAND, 33031);
    EXPECT_EQ(title, "Add Section");
    EXPECT_EQ(rows, 3);
    // The new planogram is open in a layout.
    EXPECT_EQ(Frames().size(), 1u);

    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    ASSERT_NE(pDoc, nullptr);
    ASSERT_EQ(pDoc->Save(0), 1);
    // In PostgreSQL a NULL operand makes the whole concatenation NULL, so one comparison also
    // shows that name, version and record type are all set.
    EXPECT_EQ(Query("SELECT lv7loc_name || '/' || version_id || '/' || record_type FROM tsydata.lv7loc "
                    "WHERE lv7loc_userid = 'NEW-POG'"),
              "Spring Snacks/1/M");
    // Under the planogram library, the level above's master cell "-1".
    EXPECT_EQ(Query("SELECT lv6loc_id FROM tsydata.lv7loc WHERE lv7loc_userid = 'NEW-POG'"), "-1");
}

TEST_F(PlanogramNew, CancelAddsNothingAndOpensNothing)
{
    const std::string before = Query("SELECT count(*) FROM tsydata.lv7loc");
    DialogScript script;
    script.OnDialog(kAddDialog, [&](CDialog& d) {
        auto* pDialog = dynamic_cast<CIEAddDlg*>(&d);
        ASSERT_NE(pDialog, nullptr);
        Type(*pDialog->GetGrid(), 1, GX_IDS_CTRL_EDIT, "NOT-ADDED");
        ClickButton(d, IDCANCEL);
    });
    m_pMain->SendMessage(WM_COMMAND, 33031);
    EXPECT_TRUE(Frames().empty());
    // The document is saved even though the dialog was cancelled: an add left pending in it would
    // reach the table here and change the count.
    m_app->GetGlobalDocument()->Save(0);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc"), before);
}

}  // namespace

namespace {

TEST_F(PlanogramNew, AModelessDialogAddsRecordAfterRecordAndQuitsWithoutAskingWhenNothingWasTyped)
{
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    ASSERT_NE(pDoc, nullptr);
    auto* pRequest = new CRequest(pDoc);
    // The root container decides the parent of what is added: the level 6 cell "-1", which the
    // last query finds again as lv6loc_id of both planograms.
    pRequest->SetRootContainer(pDoc->GetCell(HL_LOCATION6, 0x2, "-1", 1));
    pRequest->AppendAddItem(HL_SECTION, 0x2, nullptr, 0);
    // Modeless: the dialog shows itself and owns the request.
    auto pDialog = std::make_unique<CIEAddDlg>(pRequest, IEADD_PLANOGRAM, HL_SECTION, pDoc, 0, 0x2, m_pMain, 0, 0);
    // Nothing has been applied yet, so the dialog counts as cancelled from the start.
    ASSERT_NE(pDialog->Cancelled(), 0);
    ASSERT_TRUE(pDialog->IsWindowVisible());
    EXPECT_FALSE(pDialog->GetDlgItem(IDOK)->IsWindowVisible());
    EXPECT_TRUE(pDialog->GetDlgItem(340)->IsWindowVisible());
    CIEGridWnd* pGrid = pDialog->GetGrid();
    ASSERT_NE(pGrid, nullptr);

    // Two rounds show that applying with button 340 leaves the request usable: each time it holds
    // one item again, and the code typed in the round before is gone from the grid.
    for (const char* code : {"FIRST-POG", "SECOND-POG"}) {
        Type(*pGrid, 1, GX_IDS_CTRL_EDIT, code);
        ClickButton(*pDialog, 340);
        // Ready for the next record: one empty add item.
        ASSERT_EQ(pRequest->GetCount(), 1);
        EXPECT_EQ(pGrid->IsRequestEmpty(), 1);
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(pGrid->GetValueRowCol(1, 1))), "");
    }
    // Typed and cleared: nothing to apply.
    Type(*pGrid, 1, GX_IDS_CTRL_EDIT, "CLEARED-POG");
    ClickButton(*pDialog, 341);
    EXPECT_EQ(pGrid->IsRequestEmpty(), 1);

    // The recorder would answer Yes to any question, and its empty list proves that quitting asked
    // none.
    BoxRecorder boxes(IDYES);
    ClickButton(*pDialog, 342);
    EXPECT_TRUE(boxes.boxes.empty());
    // Button 342 destroys the window but not the C++ object, which the unique_ptr still holds, so
    // the handle can be queried before the reset.
    EXPECT_EQ(pDialog->GetSafeHwnd(), nullptr);
    pDialog.reset();

    ASSERT_EQ(pDoc->Save(0), 1);
    // The cleared code is in the filter on purpose: had it been added, it would appear in the
    // joined list.
    EXPECT_EQ(Query("SELECT string_agg(lv7loc_userid, ',' ORDER BY lv7loc_userid) FROM tsydata.lv7loc "
                    "WHERE lv7loc_userid IN ('FIRST-POG', 'SECOND-POG', 'CLEARED-POG')"),
              "FIRST-POG,SECOND-POG");
    // The next records went where the first one went.
    EXPECT_EQ(Query("SELECT string_agg(DISTINCT lv6loc_id::text, ',') FROM tsydata.lv7loc "
                    "WHERE lv7loc_userid IN ('FIRST-POG', 'SECOND-POG')"),
              "-1");
}

TEST_F(PlanogramNew, QuitWithTypedValuesAsksAndAppliesOnYes)
{
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    auto* pRequest = new CRequest(pDoc);
    pRequest->SetRootContainer(pDoc->GetCell(HL_LOCATION6, 0x2, "-1", 1));
    pRequest->AppendAddItem(HL_SECTION, 0x2, nullptr, 0);
    auto pDialog = std::make_unique<CIEAddDlg>(pRequest, IEADD_PLANOGRAM, HL_SECTION, pDoc, 0, 0x2, m_pMain, 0, 0);
    // The value is typed but not applied with button 340, so quitting finds a change and asks
    // exactly once. The Yes given by the recorder applies it, and the save then writes one row.
    Type(*pDialog->GetGrid(), 1, GX_IDS_CTRL_EDIT, "QUIT-POG");
    BoxRecorder boxes(IDYES);
    ClickButton(*pDialog, 342);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(boxes.boxes[0].text)), "Do you wish to apply recent changes?");
    pDialog.reset();
    ASSERT_EQ(pDoc->Save(0), 1);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc WHERE lv7loc_userid = 'QUIT-POG'"), "1");
}

}  // namespace
