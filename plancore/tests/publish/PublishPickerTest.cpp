// The publishing library's frame and its pickers on a real database and real windows: the
// library's start-up before its dialogs, the planogram and assortment plan picker with its
// Filter and Fields buttons, and the report variant of the Field Selection dialog.
#include "dbviews/FilterDlg.h"
#include "shell/PublishServicesImpl.h"
#include "viewcfg/RptCfgDlg.h"

#include "dialogs/GenericFilterDlg.h"
#include "PublishModule.h"

#include "TessGridWnd.h"

#include "FilterGrid.h"
#include "GrideditModule.h"
#include "SQLOperator.h"

#include "FieldIdConv.h"
#include "FilterExp.h"
#include "FldList.h"
#include "GridCfg.h"
#include "SavedFilter.h"
#include "TsyLogon.h"

#include "win32/Window.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "SqlTrace.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/PogListLayouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPickerGrid = 5003;
constexpr int kPickerFilter = 5001;
constexpr int kPickerFields = 5002;
// These two ids belong to the Field Selection dialog, which the tests script as dialog 142; it
// opens from the picker's Fields button and also as the report variant.
constexpr int kColumnList = 192;
constexpr int kColumnRemove = 182;

// Row 0 holds the captions and data rows start at 1, so row 0 reads a column's caption. The text
// is copied into the std::string before the temporary it came from goes away.
std::string PickerCell(CGenericFilterDlg& dialog, ROWCOL row, ROWCOL col)
{
    return static_cast<LPCTSTR>(dialog.GetGrid()->GetValueRowCol(row, col));
}

// The texts of one column of the picker's rows.
std::vector<std::string> PickerColumn(CGenericFilterDlg& dialog, ROWCOL col)
{
    // An empty grid gives an empty vector, because the loop starts at row 1 and the row count is
    // then 0.
    std::vector<std::string> texts;
    for (ROWCOL row = 1; row <= dialog.GetGrid()->GetRowCount(); ++row)
        texts.push_back(PickerCell(dialog, row, col));
    return texts;
}

// The column whose caption is the text; 0 when none.
ROWCOL PickerColumnOf(CGenericFilterDlg& dialog, const char* caption)
{
    // The match is exact and the first one wins. Column 0 is the row header and is skipped, which
    // leaves 0 free to mean not found.
    for (ROWCOL col = 1; col <= dialog.GetGrid()->GetColCount(); ++col)
        if (PickerCell(dialog, 0, col) == caption)
            return col;
    return 0;
}

// Counts by walking the filter with its first/next pair. The position carries the walk from call
// to call, while field, level, value and name are filled only because the calls require them. A
// filter without field expressions ends the walk at once and gives 0.
int FieldExpressionCount(const CFilterExp& filter)
{
    int count = 0;
    POSITION pos = nullptr;
    WORD field = 0;
    HL_TYPE level = HL_NONE;
    CString value, name;
    for (BOOL more = filter.GetFirstFieldExp(pos, field, level, value, name); more;
         more = filter.GetNextFieldExp(pos, field, level, value, name))
        ++count;
    return count;
}

// One database serves the whole suite, while the application is opened and closed around each
// test. A test that changes the schema must therefore put it back, or the tests after it run
// against the changed tables.
class PublishPicker : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The tables are cleared first so that row counts and orders can be checked exactly. Rows
        // go in out of sort order on purpose of the checks: POG-B before POG-A, and version 2 of
        // A-1 before version 1. Plan 34 belongs to another merchant, 35 is of kind 1 and 36 has a
        // status letter without a text. The fourth value 0 on version_id makes that layout column
        // hidden.
        s_database->Execute(
            "DELETE FROM tsyapp.cfg_grid_fields; DELETE FROM tsyapp.cfg_sets; DELETE FROM tsydata.pogmaster;"
            " DELETE FROM tsydata.lv7loc; DELETE FROM tsydata.lv9spx_mast;"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7loc_name, loc_color, record_type) VALUES"
            " (9601, 'POG-B', 'Tea', 255, 'M'), (9602, 'POG-A', 'Cereal', 65280, 'M'),"
            " (9603, 'LIVE-1', 'Live bay', 1, 'L');" +
            shelltest::PogListLayoutSql(971, "Planograms", 51,
                                        {{"lv7loc_userid", "Code", 14}, {"lv7loc_name", "Name", 14},
                                         {"loc_color", "Colour", 14}, {"version_id", "Version", 14, 0}}) +
            "INSERT INTO tsyapp.cfg_grid_sorts (cfg_set_id, level_id, sort_pos, field_id, descending)"
            " SELECT 971, 7, 1, min(field_id), 0 FROM tsyapp.map_fields WHERE table_no = 14"
            " AND column_name = 'lv7loc_userid';"
            "INSERT INTO tsydata.merchant_lkup (merchant_id, merchant_name) VALUES (1, 'planner'), (2, 'buyer');"
            "INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, assort_name, version_id, spx_status,"
            " merchant_id, assort_kind) VALUES (31, 'B-2', 'Bread plan', 1, 'A', 1, 0),"
            " (32, 'A-1', 'Apple plan', 2, 'I', 1, 0), (33, 'A-1', 'Apple plan', 1, 'P', 1, 0),"
            " (34, 'C-9', 'Buyer plan', 1, 'A', 2, 0), (35, 'Z-1', 'Kind one plan', 1, 'A', 1, 1),"
            " (36, 'Q-1', 'Odd status plan', 1, 'X', 1, 0);");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // The first word of the command line, planner, is also the name of merchant 1, whose plans
        // the assortment picker is expected to list.
        OpenApp(*s_database, "oxel_publishpicker", "planner pw 1061 42 dsn u p");
        // As the program's start-up does.
        __InitGrideditDll();
        // A fatal failure here leaves SetUp, and gtest then skips the test body.
        ASSERT_NE(__InitPublishDll(), nullptr);
        InstallPublishServices();
        CSQLOperator::Initialize();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the operators go before the application closes.
        CSQLOperator::Terminate();
        CloseApp();
    }

    // Static because SetUpTestSuite and TearDownTestSuite run without a fixture object; inline so
    // that no definition outside the class is needed.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

// Uses no fixture, so neither the database nor the application is opened here. The calls form one
// sequence: start, repeated start, end, failed start, thread notice, start again.
TEST(PublishModule, TheGridClassIsRegisteredBeforeAnyDialogAndAFailedStartReturnsZero)
{
    ASSERT_NE(__InitPublishDll(), nullptr);
    WNDCLASS info{};
    EXPECT_TRUE(GetClassInfo(PublishInstance(), TESSGRID_WNDCLASS, &info));
    // A second start changes nothing.
    EXPECT_EQ(PublishDllMain(PublishInstance(), DLL_PROCESS_ATTACH, nullptr), TRUE);

    // The library ends, and a start on a module the program does not hold fails.
    EXPECT_EQ(PublishDllMain(PublishInstance(), DLL_PROCESS_DETACH, nullptr), TRUE);
    // The address of a static char serves as a handle value that no loaded module has.
    static char notAModule = 0;
    auto* unknown = reinterpret_cast<HINSTANCE>(&notAModule);
    // Has no handlers; it is set up before the failing start so that a dialog shown by it would
    // appear in Seen().
    testsupport::DialogScript noDialogs;
    EXPECT_EQ(PublishDllMain(unknown, DLL_PROCESS_ATTACH, nullptr), FALSE);
    EXPECT_TRUE(noDialogs.Seen().empty());
    // Thread notices do nothing and return 1.
    EXPECT_EQ(PublishDllMain(unknown, DLL_THREAD_ATTACH, nullptr), TRUE);
    // The detach above ended the library, so it is started again for whatever runs later in the
    // same process.
    ASSERT_NE(__InitPublishDll(), nullptr);
}

// DoModal blocks until the dialog closes, so the checks on the open window run inside the scripted
// handler and the result is read after it returns.
TEST_F(PublishPicker, PlanogramsListOnlyModelRowsAndOkReturnsTheChosenRow)
{
    SqlTrace trace;
    trace.CreateFile();
    CGenericFilterDlg dialog(CGenericFilterDlg::kPlanograms, m_pMain);
    testsupport::DialogScript script;
    script.OnDialog(CGenericFilterDlg::IDD, [&](CDialog& shown) {
        auto& picker = dynamic_cast<CGenericFilterDlg&>(shown);
        CString title;
        picker.GetWindowText(title);
        EXPECT_EQ(std::string(title), "Select Planogram");
        WNDCLASS info{};
        EXPECT_TRUE(GetClassInfo(PublishInstance(), TESSGRID_WNDCLASS, &info));
        CTessGridWnd& grid = *picker.GetGrid();
        EXPECT_EQ(grid.GetColWidth(0), 30);
        // The hidden version column counts too, hence 4. A failed ASSERT inside the handler leaves
        // only the handler, not the test.
        ASSERT_EQ(grid.GetColCount(), 4u);
        EXPECT_EQ(PickerCell(picker, 0, 1), "Section Code");
        EXPECT_EQ(PickerCell(picker, 0, 2), "Section Name");
        // Sorted by the layout's sort key; the live planogram is not listed.
        EXPECT_EQ(PickerColumn(picker, 1), (std::vector<std::string>{"POG-A", "POG-B"}));
        // The other columns must follow the code order: row 1 is planogram 9602, so Cereal and
        // 65280 come first although 9601 was inserted before it.
        EXPECT_EQ(PickerColumn(picker, 2), (std::vector<std::string>{"Cereal", "Tea"}));
        EXPECT_EQ(PickerColumn(picker, 3), (std::vector<std::string>{"65280", "255"}));
        EXPECT_TRUE(grid.IsColHidden(4)) << "a field the layout does not show";
        // The kind condition went to the statement, not into the saved filter.
        EXPECT_NE(trace.Text().find("record_type ='M'"), std::string::npos) << trace.Text();
        ASSERT_NE(picker.GetSavedFilter(), nullptr);
        EXPECT_EQ(FieldExpressionCount(picker.GetSavedFilter()->GetFilter()), 0);

        // No row has been chosen yet, so OK must bring up the message instead of closing. The
        // script has to exist before the click, because the click runs the message box.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Please Select a Planogram", IDOK);
        testsupport::ClickButton(picker, IDOK);
        EXPECT_TRUE(::IsWindow(picker.m_hWnd)) << "the dialog stays open";

        // Row 2 is POG-B after sorting, so the id returned below must be 9601.
        ASSERT_TRUE(grid.SetCurrentCell(2, 1));
        testsupport::SaveScreenshot(picker, "planogram-picker");
        testsupport::ClickButton(picker, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_lSelectedId, 9601);
    // The returned name is the text of the code column, POG-B, not the planogram name Tea.
    EXPECT_EQ(std::string(dialog.m_strSelectedName), "POG-B");
}

// Three steps on one open picker: the first list, a column removed through Fields, then a
// condition set through Filter. Each step starts from the grid the previous one left.
TEST_F(PublishPicker, AssortmentPlansStartWithTheUsersOwnPlansAndNameTheirStatus)
{
    SqlTrace trace;
    trace.CreateFile();
    CGenericFilterDlg dialog(CGenericFilterDlg::kAssortmentPlans, m_pMain);
    testsupport::DialogScript script;
    script.OnDialog(CGenericFilterDlg::IDD, [&](CDialog& shown) {
        auto& picker = dynamic_cast<CGenericFilterDlg&>(shown);
        CString title;
        picker.GetWindowText(title);
        EXPECT_EQ(std::string(title), "Select Assortment Plan");
        ASSERT_EQ(picker.GetGrid()->GetColCount(), 8u);
        EXPECT_EQ(PickerCell(picker, 0, 1), "Assortment Name");
        const ROWCOL code = PickerColumnOf(picker, "Assortment Code");
        const ROWCOL version = PickerColumnOf(picker, "Version");
        const ROWCOL status = PickerColumnOf(picker, "Status");
        const ROWCOL merchant = PickerColumnOf(picker, "Merchant");
        // A caption that is not found gives 0, which would make the checks below read the row
        // header column.
        ASSERT_TRUE(code && version && status && merchant);
        // The user's plans of kind 0, by code and version.
        EXPECT_EQ(PickerColumn(picker, code), (std::vector<std::string>{"A-1", "A-1", "B-2", "Q-1"}));
        // Together with the codes this fixes the row order as plans 33, 32, 31, 36. Plan 34 is
        // missing for its merchant and 35 for its kind.
        EXPECT_EQ(PickerColumn(picker, version), (std::vector<std::string>{"1", "2", "1", "1"}));
        EXPECT_EQ(PickerColumn(picker, status), (std::vector<std::string>{"In Progress", "Inactive", "Active", ""}));
        EXPECT_EQ(PickerColumn(picker, merchant), (std::vector<std::string>(4, "planner")));
        EXPECT_NE(trace.Text().find("assort_kind = 0"), std::string::npos) << trace.Text();
        testsupport::SaveScreenshot(picker, "assortment-plan-picker");

        // Fields ...: the version column taken out of the edited copy.
        {
        // The inner block limits this script to the Fields click, so it is gone before the Filter
        // step sets up its own.
        testsupport::DialogScript fields;
        fields.OnDialog(142, [&](CDialog& selection) {
            CListBox* pList = static_cast<CListBox*>(selection.GetDlgItem(kColumnList));
            ASSERT_NE(pList, nullptr);
            // List box items count from 0, so -1 stands for not found.
            int versionItem = -1;
            for (int i = 0; i < pList->GetCount(); ++i) {
                CString text;
                pList->GetText(i, text);
                if (std::string(text).find("Version") != std::string::npos)
                    versionItem = i;
            }
            // Must come before the selection: SetSel with index -1 addresses all items, so a
            // missing Version entry would otherwise select the whole list.
            ASSERT_GE(versionItem, 0);
            // Clears any selection first, so that Remove takes out the Version entry alone.
            pList->SetSel(-1, FALSE);
            pList->SetSel(versionItem, TRUE);
            testsupport::ClickButton(selection, kColumnRemove);
            testsupport::ClickButton(selection, IDOK);
        });
        testsupport::ClickButton(picker, kPickerFields);
        }
        // One of 8 columns is gone, while the 4 plans stay: removing a field must not change which
        // rows are listed.
        EXPECT_EQ(picker.GetGrid()->GetColCount(), 7u);
        EXPECT_EQ(PickerColumnOf(picker, "Version"), 0u);
        EXPECT_EQ(picker.GetGrid()->GetRowCount(), 4u);

        // Filter ...: the code condition of the edited copy.
        {
        testsupport::DialogScript filter;
        // Registered under 0 instead of a dialog id; the cast in the handler throws if some other
        // dialog type turns up.
        filter.OnDialog(0, [&](CDialog& shown) {
            auto& edit = dynamic_cast<CFilterDlg&>(shown);
            CFilterGrid& conditions = *edit.GetGrid();
            // Row 0 is the heading row of the condition grid, so 0 means that no row for the field
            // was found.
            ROWCOL codeRow = 0;
            for (ROWCOL row = 1; row <= conditions.GetRowCount(); ++row)
                if (std::string(conditions.GetValueRowCol(row, CFilterGrid::ColField)) == "Assortment Code")
                    codeRow = row;
            ASSERT_GT(codeRow, 0u);
            conditions.SetValueRange(CGXRange(codeRow, CFilterGrid::ColOperator), CSQLOperator::GetName("="));
            conditions.SetValueRange(CGXRange(codeRow, CFilterGrid::ColValue), "B-2");
            testsupport::ClickButton(edit, IDOK);
        });
        testsupport::ClickButton(picker, kPickerFilter);
        }
        // Looked up afresh, because the index taken earlier dates from before the Version column
        // was removed.
        const ROWCOL codeAfter = PickerColumnOf(picker, "Assortment Code");
        EXPECT_EQ(PickerColumn(picker, codeAfter), (std::vector<std::string>{"B-2"}));

        // Only plan 31 passes the condition, so it is now row 1.
        ASSERT_TRUE(picker.GetGrid()->SetCurrentCell(1, 1));
        testsupport::ClickButton(picker, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_lSelectedId, 31);
    EXPECT_EQ(std::string(dialog.m_strSelectedName), "B-2");
}

// Renaming a column that the plan query uses makes the statement fail in the database itself,
// after the application has started normally.
TEST_F(PublishPicker, AFailingPlanQueryShowsTheDriversTextAndAnEmptyGrid)
{
    s_database->Execute("ALTER TABLE tsydata.lv9spx_mast RENAME COLUMN assort_kind TO assort_kind_gone");
    SqlTrace trace;
    trace.CreateFile();
    testsupport::MessageBoxScript boxes;
    // The expected text is the column name, which the database names in its error. This script is
    // in place before the dialog opens, since the query runs without any click.
    boxes.Expect("assort_kind", IDOK);
    CGenericFilterDlg dialog(CGenericFilterDlg::kAssortmentPlans, m_pMain);
    testsupport::DialogScript script;
    script.OnDialog(CGenericFilterDlg::IDD, [&](CDialog& shown) {
        auto& picker = dynamic_cast<CGenericFilterDlg&>(shown);
        EXPECT_EQ(picker.GetGrid()->GetRowCount(), 0u);
        testsupport::MessageBoxScript noRow;
        noRow.Expect("Please Select an Assortment", IDOK);
        testsupport::ClickButton(picker, IDOK);
        // OK without a row leaves the dialog open, so Cancel is needed to end DoModal.
        testsupport::ClickButton(picker, IDCANCEL);
    });
    // EXPECT rather than ASSERT matters here: the test has to go on to the rename below, since the
    // other tests share this database.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    s_database->Execute("ALTER TABLE tsydata.lv9spx_mast RENAME COLUMN assort_kind_gone TO assort_kind");
    EXPECT_NE(trace.Text().find("assort_kind = 0"), std::string::npos) << "the failed statement is traced: " << trace.Text();
}

// Builds the layout in memory and runs the dialog twice on it, first removing with nothing
// selected and then with everything selected.
TEST_F(PublishPicker, ReportFieldSelectionRemovesEveryColumnButNothingWithoutASelection)
{
    CGridCfg layout(HL_SECTION, 0);
    for (const char* name : {"Section Code", "Section Id"}) {
        auto def = std::make_unique<CFieldDef>();
        def->SetFieldId(CFieldIdConv::AppField2MapField(name[8] == 'C' ? 67 : 1, HL_SECTION, 2));
        def->SetFieldName(name);
        def->SetFieldTitle(name);
        layout.AddFieldDef(std::move(def));
    }
    // Without a selection both rows stay and the changed flag is 0; with all selected none stay
    // and the flag is 1.
    struct {
        bool selectAll;
        int rowsLeft;
        int changed;
    } cases[] = {{false, 2, 0}, {true, 0, 1}};
    for (const auto& c : cases) {
        // Both cases use the same layout object. The second still expects 2 rows at the start, as
        // the first removes nothing and ends with Cancel.
        CRptCfgDlg dialog(&layout, HL_SECTION, HL_NONE, m_pMain, new CFldList(m_app->GetLorvantiDb(), HL_SECTION, 2),
                          1);
        EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CCfgDlg)));
        testsupport::DialogScript script;
        script.OnDialog(142, [&](CDialog& shown) {
            CListBox* pList = static_cast<CListBox*>(shown.GetDlgItem(kColumnList));
            ASSERT_NE(pList, nullptr);
            ASSERT_EQ(pList->GetCount(), 2);
            // Index -1 applies to all items, so the flag either selects the whole list or clears
            // it.
            pList->SetSel(-1, c.selectAll);
            testsupport::ClickButton(shown, kColumnRemove);
            EXPECT_EQ(pList->GetCount(), c.rowsLeft);
            // Read while the dialog is still open, before Cancel ends it.
            EXPECT_EQ(dynamic_cast<CRptCfgDlg&>(shown).GetChanged(), c.changed);
            testsupport::ClickButton(shown, IDCANCEL);
        });
        dialog.DoModal();
    }
}
