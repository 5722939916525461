// The filter dialog on a real database under the offscreen platform: the database editor asks
// for its filter before its first rows and shows only the matching records; the conditions
// typed into the grid become the filter's SQL texts (a quote in a value stays inside its
// literal); refused values keep the dialog open with their message; a filter saved for the
// group is read back, made the default, loaded for an unnamed filter and deleted.
#include "dbviews/DbGridView.h"
#include "dbviews/FilterDlg.h"
#include "FilterGrid.h"

#include "FilterExp.h"
#include "SQLOperator.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "SavedFilter.h"
#include "resources/SetVaultIds.h"

#include "DialogHooks.h"
#include "TsyLogon.h"
#include "SchemaDatabase.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include "GXControl.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "controls/CheckListBox.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Grid rows count from 1, as row 0 holds the headings, and they follow the field positions of the
// layout that SetUp writes.
const ROWCOL kNameRow = 1;
const ROWCOL kPriceRow = 2;

// The tests register scripts that act as the user, then open the filter dialog, either through the
// database editor or directly with DoModal. What comes out is checked in the filter object, in the
// editor's rows or in the stored tables. One database serves the whole suite; SetUp empties the
// filter tables and writes the products and the layout again, so a test can count on exactly four
// products, no saved filter and the two rows Name and Price.
class FilterDialog : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // User 1051 belongs to group 51, and the right is given to the group, not to the user.
        // SetUp logs on with these two ids. No row here grants a global right, which the test on
        // everybody's filter depends on.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (51, 'Planners');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, group_config) VALUES"
            " (1051, 'PLANNER51', 51, 'Y');"
            "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES"
            " (51, 7, 2, 1)");
        // A product text field that the layouts here leave out becomes a time field.
        s_timeField = std::atoi(s_database->QueryValue(
            "SELECT min(field_id) FROM tsyapp.map_fields WHERE level = 10 AND entity = 1 AND data_type = 1 AND"
            " coalesce(app_id, 0) NOT IN (29, 985)").c_str());
        // The type is changed before an application is opened on this database. The query leaves
        // out application fields 29 and 985, because the layout needs them as the text field Name
        // and the number field Price.
        s_database->Execute("UPDATE tsyapp.map_fields SET data_type = 7 WHERE field_id = " + std::to_string(s_timeField));
        // Another one becomes a coded field of one-character codes (a text lookup).
        s_textLookupField = std::atoi(s_database->QueryValue(
            "SELECT min(field_id) FROM tsyapp.map_fields WHERE level = 10 AND entity = 1 AND data_type = 1 AND"
            " coalesce(app_id, 0) NOT IN (29, 73, 985) AND field_id <> " + std::to_string(s_timeField)).c_str());
        // The lookup is borrowed from the coded field 926 by copying its two link columns. The
        // field was picked to differ from the time field, so the two changes do not meet in one
        // field, and from field 73, which a layout below uses as plain text.
        s_database->Execute("UPDATE tsyapp.map_fields AS f SET lookup_field_id = m.lookup_field_id,"
                            " return_field_id = m.return_field_id FROM tsyapp.map_fields AS m WHERE m.app_id = 926 AND"
                            " m.level = 10 AND m.lookup_field_id <> 0 AND f.field_id = " +
                            std::to_string(s_textLookupField));
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // The names and prices are chosen for the conditions below: "re" occurs in Bread alone,
        // the range 2 to 3.5 holds 2.25 and 3, and one name carries a quote. lv10merch refers to
        // products by id and is emptied before lv10mast.
        s_database->Execute(
            "DELETE FROM tsyapp.filterflds; DELETE FROM tsyapp.filterexpr; DELETE FROM tsyapp.filtersets;"
            "DELETE FROM tsydata.lv10cat; DELETE FROM tsydata.lv10merch; DELETE FROM tsydata.lv10mast;"
            "INSERT INTO tsydata.lv10mast (lv10mast_id, name, price) VALUES (1, 'Apple', 1.5), (2, 'Bread', 2.25),"
            " (3, 'Cheese', 4), (4, 'O''Brien Oats', 3);"
            "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id) VALUES (31, 1)");
        OpenApp(*s_database, "oxel_filterdlg", "planner pw 1051 51 dsn u p");
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1051);  // the group right
        CSQLOperator::Initialize();
        CFilterGrid::RegisterClass();
        // Set 9401 is the one layout there is and is marked as the default, so the editor and the
        // filter grid both take their fields from it. Tests that need more rows add fields to this
        // set, from position 3 on, before they build the dialog.
        s_database->Execute(
            "DELETE FROM tsyapp.cfg_grid_fields; DELETE FROM tsyapp.cfg_sets;"
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES "
            "(9401, 'Editor', 7, 1);"
            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width) "
            "VALUES (9401, 10, 1, " + std::to_string(Fid(29, 10, 1)) + ", 'Name', 20), (9401, 10, 2, " +
            std::to_string(Fid(985, 10, 1)) + ", 'Price', 10)");
    }
    void TearDown() override
    {
        // The rights were read through a static function and not through the application object,
        // so they are reset here with no database and user 0.
        CTsyLogon::ReadConfigRights(nullptr, 0);
        CloseApp();
        CSQLOperator::Terminate();
    }

    CDbGridView* OpenEditor()
    {
        // SendMessage returns after the command has been handled, and the filter dialog runs
        // inside it. The script for that dialog must therefore be registered before this call. The
        // result is null when no child window is left or its view is of another class.
        m_pMain->SendMessage(WM_COMMAND, 160);
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? dynamic_cast<CDbGridView*>(pChild->GetActiveView()) : nullptr;
    }
    // The first column's texts of the editor's rows.
    static std::vector<std::string> Names(CDbGridView& grid)
    {
        std::vector<std::string> names;
        // Counting starts at 1 to leave out the heading row.
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            names.push_back(static_cast<LPCTSTR>(grid.GetValueRowCol(r, 1)));
        return names;
    }
    // The operator (by its symbol) and the value of a row, as a user leaves them in the cells.
    static void SetCondition(CFilterDlg& dlg, ROWCOL row, const char* symbol, const char* value)
    {
        CFilterGrid& grid = *dlg.GetGrid();
        // The cell holds the operator's display name, not its symbol: LIKE, for instance, appears
        // as "like". The tests name operators by symbol and leave the translation to CSQLOperator.
        grid.SetValueRange(CGXRange(row, CFilterGrid::ColOperator), CSQLOperator::GetName(symbol));
        grid.SetValueRange(CGXRange(row, CFilterGrid::ColValue), value);
    }
    // A new unnamed filter of the editor's products.
    CSavedFilter* NewFilter() { return new CSavedFilter(nullptr, m_app->GetCfgMgr(), HL_PRODUCT, 0, 7); }
    // The conditions of an expression as "operator|value" texts.
    static std::vector<std::string> Conditions(const CFilterExp& filter)
    {
        std::vector<std::string> texts;
        // The position starts as null and is moved on by the two calls, which return FALSE when no
        // condition is left. Field and level are read but left out of the texts, so an expected
        // list states the order of the conditions and not their fields.
        POSITION pos = nullptr;
        WORD field = 0;
        HL_TYPE level = HL_PRODUCT;
        CString value, name;
        for (BOOL more = filter.GetFirstFieldExp(pos, field, level, value, name); more;
             more = filter.GetNextFieldExp(pos, field, level, value, name))
            texts.push_back(std::string(CSQLOperator::GetSymbol(name)) + "|" + std::string(value));
        // The operator is turned back from its name into its symbol, which makes a text such as
        // "LIKE|'re'".
        return texts;
    }
    static bool IsEnabled(CWnd& dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, id)) != FALSE; }
    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    static inline int s_timeField = 0;
    static inline int s_textLookupField = 0;
};

}  // namespace

TEST_F(FilterDialog, TheEditorAsksForItsFilterBeforeTheFirstRowsAndShowsOnlyTheMatchingRecords)
{
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        auto& dlg = dynamic_cast<CFilterDlg&>(shown);
        CFilterGrid& grid = *dlg.GetGrid();
        EXPECT_EQ(std::string(grid.GetValueRowCol(0, 1)), "Field");
        EXPECT_EQ(std::string(grid.GetValueRowCol(0, 2)), "Find Values");
        EXPECT_EQ(std::string(grid.GetValueRowCol(0, 3)), "Values");
        // The count is asserted before cells are read by row number.
        ASSERT_EQ(grid.GetRowCount(), 2u);
        EXPECT_EQ(std::string(grid.GetValueRowCol(kNameRow, 1)), "Name");
        EXPECT_EQ(std::string(grid.GetValueRowCol(kPriceRow, 1)), "Price");
        // Nothing saved yet: nothing to delete or make the default.
        EXPECT_FALSE(IsEnabled(dlg, CFilterDlg::IDC_DELETE));
        EXPECT_FALSE(IsEnabled(dlg, CFilterDlg::IDC_DEFAULT));
        SetCondition(dlg, kNameRow, "LIKE", "re");
        // Waiting messages are handled first, so the picture shows the cells with their new
        // contents.
        testsupport::PumpMessages();
        testsupport::SaveScreenshot(dlg, "filter-dialog");
        testsupport::ClickButton(dlg, IDOK);
    });
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    // No wildcard was typed, yet "re" finds Bread, so LIKE looks for the text inside the name.
    EXPECT_EQ(Names(*pGrid), (std::vector<std::string>{"Bread"}));

    // The Filter command asks again; a price range replaces the name condition.
    testsupport::DialogScript again;
    again.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        auto& dlg = dynamic_cast<CFilterDlg&>(shown);
        // The second dialog opens on the filter now in use and shows the value as it was stored,
        // with its quotes.
        EXPECT_EQ(std::string(dlg.GetGrid()->GetValueRowCol(kNameRow, CFilterGrid::ColValue)), "'re'");
        // The name condition has to go before the price is set. O'Brien Oats does not contain "re"
        // and would be missing from the rows expected below if that condition still applied.
        testsupport::ClickButton(dlg, CFilterDlg::IDC_CLEAR);
        SetCondition(dlg, kPriceRow, "BETWEEN", "2-3.5");
        testsupport::ClickButton(dlg, IDOK);
    });
    pGrid->SendMessage(WM_COMMAND, 32906);
    // Of the prices 1.5, 2.25, 4 and 3, two lie between 2 and 3.5.
    EXPECT_EQ(Names(*pGrid), (std::vector<std::string>{"Bread", "O'Brien Oats"}));
}

TEST_F(FilterDialog, CancellingTheFirstFilterClosesTheNewEditor)
{
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [](CDialog& shown) { testsupport::ClickButton(shown, IDCANCEL); });
    OpenEditor();
    // The returned view is not used, because it may be closing already. Handling the waiting
    // messages lets the window go before the views are counted.
    testsupport::PumpMessages();
    EXPECT_TRUE(ViewsOf<CDbGridView>().empty());
}

TEST_F(FilterDialog, AQuoteInAValueStaysInsideItsLiteral)
{
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        SetCondition(dynamic_cast<CFilterDlg&>(shown), kNameRow, "=", "Apple' OR 'a'='a");
        testsupport::ClickButton(shown, IDOK);
    });
    CDbGridView* pGrid = OpenEditor();
    ASSERT_NE(pGrid, nullptr);
    // No product bears the typed name. Had the first quote ended the literal, 'a'='a' would hold
    // for each record and four rows would appear.
    EXPECT_TRUE(Names(*pGrid).empty());
    ASSERT_NE(pGrid->m_pSavedFilter, nullptr);
    // Each quote in the typed text is doubled and one pair is put around the whole, so the text
    // stays a single value.
    EXPECT_EQ(Conditions(pGrid->m_pSavedFilter->GetFilter()),
              (std::vector<std::string>{"=|'Apple'' OR ''a''=''a'"}));

    testsupport::DialogScript again;
    again.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        // The same doubling must not change what is searched for: a name that really contains a
        // quote is still found.
        SetCondition(dynamic_cast<CFilterDlg&>(shown), kNameRow, "=", "O'Brien Oats");
        testsupport::ClickButton(shown, IDOK);
    });
    pGrid->SendMessage(WM_COMMAND, 32906);
    EXPECT_EQ(Names(*pGrid), (std::vector<std::string>{"O'Brien Oats"}));
}

TEST_F(FilterDialog, TheGridsRowsBecomeTheConditionsOfTheFilter)
{
    // A text value is put in quotes unless it already is a literal, so O'Brien and 'O''Brien' give
    // the same condition. In a list the comma inside 'b,c' does not separate. Numbers get nine
    // decimals. In "-5-10" the first minus is a sign and the second separates the bounds, giving
    // -5 and 10, and in "-5 - -1" both bounds are negative. A leading # is dropped. Without an
    // operator the condition is "=".
    const struct {
        ROWCOL row;
        const char* symbol;
        const char* typed;
        std::string condition;
    } cases[] = {
        {kNameRow, "=", "O'Brien", "=|'O''Brien'"},
        {kNameRow, "=", "'O''Brien'", "=|'O''Brien'"},
        {kNameRow, "LIKE", "ab%", "LIKE|'ab%'"},
        {kNameRow, "IN", "a, 'b,c'", "IN|'a','b,c'"},
        {kNameRow, "BETWEEN", "a-m", "BETWEEN|'a'-'m'"},
        {kNameRow, "IS NULL", "", "IS NULL|"},
        {kNameRow, "=", "#'Apple'", "=|'Apple'"},
        {kPriceRow, "IN", "1,2", "IN|1.000000000,2.000000000"},
        {kPriceRow, "BETWEEN", "-5-10", "BETWEEN|-5.000000000 - 10.000000000 "},
        {kPriceRow, "BETWEEN", "0.1 - 0.5", "BETWEEN|0.100000000 - 0.500000000 "},
        {kPriceRow, "BETWEEN", "-5 - -1", "BETWEEN|-5.000000000 - -1.000000000 "},
        {kPriceRow, ">=", "12.5", ">=|12.500000000"},
        {kPriceRow, "", "3", "=|3.000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " " + c.typed);
        // A new dialog and a new filter for each case, so that the result holds just the one
        // condition typed in it.
        CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
        testsupport::DialogScript script;
        script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
            SetCondition(dlg, c.row, c.symbol, c.typed);
            testsupport::ClickButton(shown, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        std::unique_ptr<CSavedFilter> pFilter(dlg.m_pSavedFilter);
        EXPECT_EQ(Conditions(pFilter->GetFilter()), (std::vector<std::string>{c.condition}));
        // The flag tells a caller that looks only at the dialog object that OK ended it; Cancel
        // sets it to 1.
        EXPECT_EQ(dlg.m_bCancelled, 0);
    }
}

TEST_F(FilterDialog, ARefusedValueKeepsTheDialogOpenWithItsMessage)
{
    // There are two kinds of refusal. The number of values has to suit the operator: one for "=",
    // two for "between". Each value also has to be a complete number or literal, and a leading #
    // does not lift that check, so "#1 OR 1=1" is refused although "#'Apple'" is accepted
    // elsewhere.
    const struct {
        ROWCOL row;
        const char* symbol;
        const char* typed;
        const char* message;
    } cases[] = {
        {kPriceRow, "=", "1,2", "Wrong number of values for <equal to> operator"},
        {kPriceRow, "BETWEEN", "15", "Wrong number of values for <between x - y> operator"},
        {kPriceRow, "=", "abc", "Illegal value for <equal to> operator"},
        {kPriceRow, "=", "5--", "Illegal value for <equal to> operator"},
        {kPriceRow, "=", "#1 OR 1=1", "Illegal value for <equal to> operator"},
        {kNameRow, "=", "#'a' OR 'b'='b'", "Illegal value for <equal to> operator"},
        {kNameRow, "BETWEEN", "'a'", "Wrong number of values for <between x - y> operator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
        testsupport::MessageBoxScript boxes;
        boxes.Expect(c.message, IDOK);
        testsupport::DialogScript script;
        script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
            SetCondition(dlg, c.row, c.symbol, c.typed);
            testsupport::ClickButton(shown, IDOK);
            // Still open: Cancel ends it.
            testsupport::ClickButton(shown, IDCANCEL);
        });
        // This result shows that OK did not close the dialog: otherwise DoModal would have
        // returned IDOK before Cancel could count.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.m_bCancelled, 1);
        delete dlg.m_pSavedFilter;
    }
}

TEST_F(FilterDialog, AFilterSavedForTheGroupIsReadBackAsTheDefaultAndDeleted)
{
    {
        // The first dialog lives in a block of its own, so what the second one shows can only come
        // from the database.
        CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
        testsupport::DialogScript script;
        script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
            SetCondition(dlg, kNameRow, "LIKE", "re");
            SetCondition(dlg, kPriceRow, "<", "3");
            // Save opens the name dialog inside this click. Its handler below has typed the name
            // and pressed OK by the time the next line runs.
            testsupport::ClickButton(shown, CFilterDlg::IDC_SAVE);
            CString name;
            dlg.m_cbSavedFilters.GetWindowText(name);
            EXPECT_EQ(std::string(name), "Bakery");
            EXPECT_TRUE(IsEnabled(dlg, CFilterDlg::IDC_DELETE));
            EXPECT_TRUE(IsEnabled(dlg, CFilterDlg::IDC_DEFAULT));
            testsupport::ClickButton(shown, CFilterDlg::IDC_DEFAULT);
            // Saving under the same name again keeps one entry.
            testsupport::ClickButton(shown, CFilterDlg::IDC_SAVE);
            EXPECT_EQ(dlg.m_cbSavedFilters.GetCount(), 1);
            testsupport::ClickButton(shown, IDCANCEL);
        });
        // Two handlers are registered for the name dialog, one for each save. The first types the
        // name and the second does not, because there the name is already in place.
        script.OnDialog(IDD_CFGSET_SAVEAS, [](CDialog& shown) {
            testsupport::TypeText(shown, IDC_CFGSET_NAME, "Bakery");
            testsupport::ClickButton(shown, IDC_CFGSET_GROUP);
            testsupport::ClickButton(shown, IDOK);
        });
        testsupport::MessageBoxScript boxes;
        // The second save meets the name it has already stored, and Yes lets it replace that
        // entry, which is why the list still counts one.
        boxes.Expect("already exists", IDYES);
        script.OnDialog(IDD_CFGSET_SAVEAS, [](CDialog& shown) {
            testsupport::ClickButton(shown, IDC_CFGSET_GROUP);
            testsupport::ClickButton(shown, IDOK);
        });
        // Saving and marking as default take effect at once. The dialog ends with Cancel, and the
        // tables still hold both.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        delete dlg.m_pSavedFilter;
    }
    // Read in order: the name, view type 7, level 10, no user, group 51, default 1. coalesce turns
    // the missing user into 0, as concat_ws would drop a null and shift the columns after it.
    EXPECT_EQ(Query("SELECT string_agg(concat_ws(' ', name, view_type, level_id, coalesce(tsy_user_id, 0), "
                    "tsy_group_id, default_flag), '; ') FROM tsyapp.filtersets"),
              "Bakery 7 10 0 51 1");
    // The table holds the finished conditions, quotes and decimals included. When they are read
    // back, the grid shows the price as 3 again.
    EXPECT_EQ(Query("SELECT string_agg(operator || ' ' || field_value, '; ' ORDER BY field_seq) FROM tsyapp.filterflds"),
              "LIKE 're'; < 3.000000000");

    // An unnamed filter opens on the default; Delete removes it and its default.
    CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        CString name;
        dlg.m_cbSavedFilters.GetWindowText(name);
        EXPECT_EQ(std::string(name), "Bakery");
        EXPECT_EQ(dlg.m_btnDefault.GetCheck(), BST_CHECKED);
        CFilterGrid& grid = *dlg.GetGrid();
        EXPECT_EQ(std::string(grid.GetValueRowCol(kNameRow, 1)), "Name");
        EXPECT_EQ(std::string(grid.GetValueRowCol(kNameRow, CFilterGrid::ColValue)), "'re'");
        EXPECT_EQ(std::string(grid.GetValueRowCol(kNameRow, CFilterGrid::ColOperator)), "like");
        EXPECT_EQ(std::string(grid.GetValueRowCol(kPriceRow, CFilterGrid::ColValue)), "3");
        // The click returns after the question has been answered with Yes, so the empty list, the
        // greyed buttons and the cleared row can be checked right away.
        testsupport::ClickButton(shown, CFilterDlg::IDC_DELETE);
        EXPECT_EQ(dlg.m_cbSavedFilters.GetCount(), 0);
        EXPECT_FALSE(IsEnabled(dlg, CFilterDlg::IDC_DELETE));
        EXPECT_FALSE(IsEnabled(dlg, CFilterDlg::IDC_DEFAULT));
        EXPECT_EQ(std::string(grid.GetValueRowCol(kNameRow, CFilterGrid::ColValue)), "");
        testsupport::ClickButton(shown, IDOK);
    });
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Do you want to delete <Bakery> filter?", IDYES);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    std::unique_ptr<CSavedFilter> pFilter(dlg.m_pSavedFilter);
    // The deleted filter's conditions must not stay behind in the object that OK hands back.
    EXPECT_TRUE(Conditions(pFilter->GetFilter()).empty());
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.filtersets"), "0");
    // The conditions are kept in a table of their own and have to go together with their filter.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.filterflds"), "0");
}

// Everybody's filter without the global right: Delete is greyed, a click that still arrives
// is refused with the reason, and the filter stays.
TEST_F(FilterDialog, EverybodysFilterIsNotDeletedWithoutTheGlobalRight)
{
    // The set names neither a user nor a group, which makes it everybody's. Within the SQL text,
    // '''Apple''' stands for the value 'Apple' with its quotes, the form in which conditions are
    // stored.
    s_database->Execute(
        "INSERT INTO tsyapp.filtersets (filterset_id, name, view_type, level_id) VALUES (73, 'Shared', 7, 10);"
        "INSERT INTO tsyapp.filterflds (filterset_id, field_seq, field_id, level_id, operator, field_value) VALUES"
        " (73, 1, " + std::to_string(Fid(29, 10, 1)) + ", 10, '=', '''Apple''')");
    CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
    testsupport::MessageBoxScript boxes;
    // The question comes first and the refusal follows after Yes, so both boxes are expected, in
    // this order.
    boxes.Expect("Do you want to delete <Shared> filter?", IDYES)
        .Expect("right to change a group or global set", IDOK);
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        ASSERT_EQ(dlg.m_cbSavedFilters.GetCount(), 1);
        testsupport::ChooseEntry(shown, CFilterDlg::IDC_SAVED_FILTERS, 0);
        EXPECT_FALSE(IsEnabled(dlg, CFilterDlg::IDC_DELETE));
        // The command is sent straight to the dialog, because a greyed button sends none when it
        // is clicked. This reaches the check behind the button.
        shown.SendMessage(WM_COMMAND, MAKEWPARAM(CFilterDlg::IDC_DELETE, BN_CLICKED),
                          reinterpret_cast<LPARAM>(shown.GetDlgItem(CFilterDlg::IDC_DELETE)->m_hWnd));
        EXPECT_EQ(dlg.m_cbSavedFilters.GetCount(), 1);
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dlg.DoModal();
    delete dlg.m_pSavedFilter;
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.filtersets WHERE filterset_id = 73"), "1");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.filterflds WHERE filterset_id = 73"), "1");
}

TEST_F(FilterDialog, NoScopeListsNoFilterAndClearsTheChosenOne)
{
    // One filter belongs to the logged-on user 1051 and the other to user 9999, so a list of one
    // entry shows that the second is left out.
    s_database->Execute(
        "INSERT INTO tsyapp.filtersets (filterset_id, name, view_type, level_id, tsy_user_id) VALUES"
        " (71, 'Mine', 7, 10, 1051), (72, 'Others', 7, 10, 9999);"
        "INSERT INTO tsyapp.filterflds (filterset_id, field_seq, field_id, level_id, operator, field_value) VALUES"
        " (71, 1, " + std::to_string(Fid(29, 10, 1)) + ", 10, '=', '''Apple''')");
    CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        // Another user's filter is not listed.
        ASSERT_EQ(dlg.m_cbSavedFilters.GetCount(), 1);
        testsupport::ChooseEntry(shown, CFilterDlg::IDC_SAVED_FILTERS, 0);
        EXPECT_EQ(std::string(dlg.GetGrid()->GetValueRowCol(kNameRow, CFilterGrid::ColValue)), "'Apple'");
        EXPECT_TRUE(IsEnabled(dlg, CFilterDlg::IDC_DELETE));
        // The three boxes start ticked, so one click on each leaves no scope at all.
        for (int box : {CFilterDlg::IDC_USER, CFilterDlg::IDC_GROUP, CFilterDlg::IDC_GLOBAL})
            testsupport::ClickButton(shown, box);
        EXPECT_EQ(dlg.ScopeCode(), 0);
        EXPECT_EQ(dlg.m_cbSavedFilters.GetCount(), 0);
        EXPECT_EQ(std::string(dlg.GetGrid()->GetValueRowCol(kNameRow, CFilterGrid::ColValue)), "");
        EXPECT_FALSE(IsEnabled(dlg, CFilterDlg::IDC_DELETE));
        // Ticking the user's box lists the filter again but does not choose it. That is why the
        // filter handed back by OK has no name.
        testsupport::ClickButton(shown, CFilterDlg::IDC_USER);
        EXPECT_EQ(dlg.ScopeCode(), 1);
        EXPECT_EQ(dlg.m_cbSavedFilters.GetCount(), 1);
        testsupport::ClickButton(shown, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    std::unique_ptr<CSavedFilter> pFilter(dlg.m_pSavedFilter);
    EXPECT_TRUE(pFilter->GetName().IsEmpty());
}

TEST_F(FilterDialog, AStoredConditionThatIsNoValueIsNotLoaded)
{
    // Stored, the value reads 'a' OR 1=1: a closed literal with more text after it. It is written
    // to the table directly, as the dialog would have refused it.
    s_database->Execute(
        "INSERT INTO tsyapp.filtersets (filterset_id, name, view_type, level_id) VALUES (81, 'Tampered', 7, 10);"
        "INSERT INTO tsyapp.filterflds (filterset_id, field_seq, field_id, level_id, operator, field_value) VALUES"
        " (81, 1, " + std::to_string(Fid(29, 10, 1)) + ", 10, '=', '''a'' OR 1=1')");
    testsupport::MessageBoxScript boxes;
    boxes.Expect("not a value", IDOK);
    std::unique_ptr<CSavedFilter> pFilter(m_app->GetCfgMgr()->GetSavedFilter(nullptr, 81));
    // One bad condition makes the whole filter fail to load; it does not come back with that
    // condition left out.
    EXPECT_EQ(pFilter, nullptr);
    // Accepted are closed literals with doubled quotes, a date escape, and numbers with a sign, a
    // fraction or a separating minus. A number followed by loose dashes and a literal without its
    // closing quote are not.
    EXPECT_TRUE(CSavedFilter::IsPlainCondition("'a''b', {d'2026-01-31'}, -5 - 10.5"));
    EXPECT_FALSE(CSavedFilter::IsPlainCondition("5--"));
    EXPECT_FALSE(CSavedFilter::IsPlainCondition("'open"));
}

TEST_F(FilterDialog, FieldsChoosesTheGridsRowsAndDropsTheConditionsOfRemovedFields)
{
    const WORD nameId = static_cast<WORD>(Fid(29, 10, 1));
    const WORD priceId = static_cast<WORD>(Fid(985, 10, 1));
    CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
    // Both members are set before the dialog opens, and the handler then requires the Fields
    // button to be enabled.
    dlg.m_bUseEntityMask = 1;
    dlg.m_dwEntityMask = 0x800005;
    // The added field is found inside the nested dialog and checked after both dialogs have
    // closed, so its id and title live out here.
    WORD addedId = 0;
    std::string addedName;
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        ASSERT_TRUE(IsEnabled(shown, CFilterDlg::IDC_FIELDS));
        CFilterGrid& grid = *dlg.GetGrid();
        ASSERT_EQ(grid.GetRowCount(), 2u);
        SetCondition(dlg, kNameRow, "=", "Apple");
        SetCondition(dlg, kPriceRow, ">=", "2");
        {
            // Cancelled, nothing changes.
            testsupport::DialogScript fields;
            // The selection dialog opens inside the click on Fields. The script is local to this
            // block, so the next opening is answered by the next script alone.
            fields.OnDialog(142, [](CDialog& selection) { testsupport::ClickButton(selection, IDCANCEL); });
            testsupport::ClickButton(shown, CFilterDlg::IDC_FIELDS);
        }
        EXPECT_EQ(grid.GetRowCount(), 2u);
        // Typing conditions does not count as a change to the filter here, so the flag can show
        // what the field selection did.
        EXPECT_FALSE(dlg.m_pSavedFilter->IsDirty());
        {
            testsupport::DialogScript fields;
            fields.OnDialog(142, [&](CDialog& selection) {
                // List 192 holds the fields on display and list 197 those on offer. Button 181
                // moves the selection into the first, and 182 takes it out again.
                auto& display = *dynamic_cast<CCheckListBox*>(selection.GetDlgItem(192));
                auto& offered = *dynamic_cast<CListBox*>(selection.GetDlgItem(197));
                ASSERT_EQ(display.GetCount(), 2);
                EXPECT_FALSE(selection.GetDlgItem(228)->IsWindowVisible()) << "one layout, no set to choose";
                // Another product field in, the name out.
                for (int i = 0; i < offered.GetCount() && addedId == 0; ++i) {
                    // The entry's data is the field id. The loop ends at the first field that is
                    // neither Name nor Price, because addedId is then no longer 0.
                    const auto id = static_cast<WORD>(offered.GetItemData(i));
                    if (id != nameId && id != priceId) {
                        addedId = id;
                        offered.SetSel(i, TRUE);
                    }
                }
                ASSERT_NE(addedId, 0);
                testsupport::ClickButton(selection, 181);
                ASSERT_EQ(display.GetCount(), 3);
                // In the display list the data is a pointer to the field's definition. The title
                // is copied now, while the dialog that shows it is still open.
                addedName = static_cast<LPCTSTR>(reinterpret_cast<CFieldDef*>(display.GetItemData(2))->GetFieldTitle());
                // Index -1 clears the selection of the whole list, so the next button removes Name
                // and not the newly added field as well.
                display.SetSel(-1, FALSE);
                display.SetSel(0, TRUE);
                testsupport::ClickButton(selection, 182);
                testsupport::SaveScreenshot(selection, "filter-field-selection");
                testsupport::ClickButton(selection, IDOK);
            });
            testsupport::ClickButton(shown, CFilterDlg::IDC_FIELDS);
        }
        EXPECT_TRUE(dlg.m_pSavedFilter->IsDirty());
        // Two rows plus the added field, less Name, are two again, but Price has moved from row 2
        // to row 1.
        ASSERT_EQ(grid.GetRowCount(), 2u);
        EXPECT_EQ(std::string(grid.GetValueRowCol(1, CFilterGrid::ColField)), "Price");
        EXPECT_EQ(std::string(grid.GetValueRowCol(2, CFilterGrid::ColField)), addedName);
        testsupport::SaveScreenshot(shown, "filter-after-fields");
        testsupport::ClickButton(shown, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    std::unique_ptr<CSavedFilter> pFilter(dlg.m_pSavedFilter);
    // The price condition has followed its field to the new row, and the one on Name went with its
    // field.
    EXPECT_EQ(Conditions(pFilter->GetFilter()), (std::vector<std::string>{">=|2.000000000"}));
    CGridCfg* pCfg = pFilter->GetGridCfg();
    ASSERT_NE(pCfg, nullptr);
    // Index 0 is not a row of the grid: two rows give a count of 3, and the fields start at index
    // 1.
    ASSERT_EQ(pCfg->GetFieldCount(), 3);
    EXPECT_EQ(pCfg->GetFieldDef(1)->GetFieldId(), priceId);
    EXPECT_EQ(pCfg->GetFieldDef(2)->GetFieldId(), addedId);
}

// A time value is read as hours, minutes and seconds and written as a time escape; any other
// text gives no condition, so nothing typed reaches the statement.
TEST_F(FilterDialog, ATimeValueBecomesATimeEscapeAndAnythingElseNoCondition)
{
    // A query without a result would leave 0 here, as std::atoi returns 0 for text that is not a
    // number.
    ASSERT_GT(s_timeField, 0);
    CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        CFilterGrid& grid = *dlg.GetGrid();
        const struct {
            const char* typed;
            int formatted;
            const char* sql;
        } cases[] = {{"12:00", 1, "{t '12:00:00'}"},     {" 07:05:09 ", 1, "{t '07:05:09'}"},
                     {"12:00' OR 1=1 --", 0, nullptr},   {"25:00", 0, nullptr},
                     {"12:60", 0, nullptr},              {"noon", 0, nullptr},
                     {"12:00:00:00", 0, nullptr}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            CString value = c.typed;
            // The function rewrites the value in place and returns 1, or returns 0 when it refuses
            // the text. Missing seconds become 00, so "12:00" gives {t '12:00:00'}, and blanks
            // around the text are dropped.
            EXPECT_EQ(grid.FormatSqlValue(1, static_cast<WORD>(s_timeField), value, FALSE), c.formatted);
            if (c.sql)
                EXPECT_EQ(std::string(value), c.sql);
        }
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dlg.DoModal();
    delete dlg.m_pSavedFilter;
}

// A number is the whole text typed: trailing text or a number out of range gives no condition
// (the filter then refuses the value with its message), never a number cut to its leading digits.
TEST_F(FilterDialog, ANumberWithTextAfterItOrOutOfRangeGivesNoCondition)
{
    const WORD priceId = static_cast<WORD>(Fid(985, 10, 1));
    const WORD wholeId = static_cast<WORD>(std::atoi(s_database->QueryValue(
        "SELECT min(field_id) FROM tsyapp.map_fields WHERE level = 10 AND entity = 1 AND data_type = 3").c_str()));
    // No whole-number field in the schema would show as id 0 here.
    ASSERT_GT(wholeId, 0);
    CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        CFilterGrid& grid = *dlg.GetGrid();
        const struct {
            WORD field;
            const char* typed;
            int formatted;
        } cases[] = {
            {priceId, "12", 1},     {priceId, " 1,250.5 ", 1}, {priceId, "1e3", 1},   {priceId, "12abc", 0},
            {priceId, "1e400", 0},  {priceId, "-1e400", 0},    {priceId, "nan", 0},   {priceId, "inf", 0},
            {priceId, "0x10", 0},   {priceId, "1.5.2", 0},     {priceId, "", 0},      {wholeId, "12", 1},
            {wholeId, "-7", 1},     {wholeId, "12abc", 0},     {wholeId, "1e400", 0}, {wholeId, "99999999999", 0},
            {wholeId, "12.5", 0},
        };
        // The whole text has to be used up: "12abc" is refused, not read as 12. A comma between
        // thousands, blanks around the number and an exponent are fine for the price. Forms that
        // C's own number parsing would take, such as "nan", "inf" and "0x10", are refused. The
        // whole-number field refuses fractions and 99999999999, which exceeds the 32-bit limit of
        // 2147483647.
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (c.field == priceId ? " (price)" : " (whole)"));
            CString value = c.typed;
            EXPECT_EQ(grid.FormatSqlValue(1, c.field, value, FALSE), c.formatted);
            // What the grid writes must also pass the check made when a filter is loaded, or a
            // saved filter could not be read back.
            if (c.formatted) {
                EXPECT_TRUE(CSavedFilter::IsPlainCondition(value)) << std::string(value);
            }
        }
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dlg.DoModal();
    delete dlg.m_pSavedFilter;
}

namespace {

// These rows match field positions 3 to 5 in the helper below and exist after it has been called.
const ROWCOL kMerchRow = 3, kColourRow = 4, kShortNameRow = 5;

// The editor's layout with a coded field, the colour and a text field below it; the coded
// field's lookup holds three names.
void AddLookupAndColourRows(testsupport::PgTestDatabase& database, int merchField, int colourField, int shortField)
{
    // SetUp does not empty the lookup table, so the names may be left from an earlier test, and ON
    // CONFLICT lets the insert pass over them. The layout rows are deleted for each test and need
    // no such clause.
    database.Execute("INSERT INTO tsyapp.merch_lkup (merch_id, merch_name) VALUES (12, 'Bakery'), (13, 'Dairy'),"
                     " (14, 'Produce') ON CONFLICT DO NOTHING;"
                     "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, "
                     "field_width) VALUES (9401, 10, 3, " + std::to_string(merchField) + ", 'Type', 10), (9401, 10, 4, " +
                     std::to_string(colourField) + ", 'Colour', 10), (9401, 10, 5, " + std::to_string(shortField) +
                     ", 'Short', 10)");
}

// The lookup's drop-down list shown on the row's value cell, its entries ticked by a press
// on their text.
void TickNames(CFilterGrid& grid, ROWCOL row, std::initializer_list<const char*> names)
{
    grid.SetCurrentCell(row, CFilterGrid::ColValue);
    // The check list belongs to the cell's control, and its window is taken after ShowEditor has
    // put it on the cell. A failed assertion here leaves the helper but not the test that called
    // it.
    CGXControl* pControl = grid.GetControl(row, CFilterGrid::ColValue);
    ASSERT_NE(pControl, nullptr);
    ASSERT_TRUE(pControl->ShowEditor(nullptr));
    auto* pList = dynamic_cast<CCheckListBox*>(pControl->GetWndPtr());
    ASSERT_NE(pList, nullptr);
    for (const char* name : names) {
        // The search covers the whole list and wants the full text, so a name that merely begins
        // alike is not ticked.
        const int index = pList->FindStringExact(-1, name);
        ASSERT_GE(index, 0) << name;
        CRect item;
        pList->GetItemRect(index, &item);
        pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.left + 40, item.top + 2));
        pList->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(item.left + 40, item.top + 2));
    }
    // The editor is closed before the tests read the cell or press OK.
    pControl->HideEditor();
}

}  // namespace

// A coded field's value cell is a check list of its lookup's names in sorted order: ticking
// two gives the condition IN (12, 13), and the saved filter ticks them again when it is shown;
// the colour row starts white and a condition typed below it is kept.
TEST_F(FilterDialog, TickedNamesOfACodedFieldBecomeAListOfTheirIdsAndComeBack)
{
    const int merch = Fid(926, 10, 1), colour = Fid(13, 10, 1), shortName = Fid(73, 10, 1);
    // The layout grows before the dialog is built, because the grid takes its rows from it.
    AddLookupAndColourRows(*s_database, merch, colour, shortName);
    std::unique_ptr<CSavedFilter> pFilter;
    {
        CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
        testsupport::DialogScript script;
        script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
            CFilterGrid& grid = *dlg.GetGrid();
            ASSERT_EQ(grid.GetRowCount(), 5u);
            EXPECT_EQ(grid.LookupStyleRowCol(kMerchRow, CFilterGrid::ColValue).GetControl(), CFilterGrid::CtrlCheckList);
            EXPECT_EQ(grid.LookupStyleRowCol(kColourRow, CFilterGrid::ColValue).GetControl(), CFilterGrid::CtrlColorBox);
            EXPECT_EQ(std::string(grid.GetValueRowCol(kColourRow, CFilterGrid::ColValue)), "16777215");
            const std::map<int, CString>* pNames = grid.LookupNames(static_cast<WORD>(merch));
            ASSERT_NE(pNames, nullptr);
            std::vector<std::string> names;
            // The map is keyed by the position in the list, so walking it gives the names in the
            // order shown.
            for (const auto& [position, name] : *pNames)
                names.emplace_back(name);
            EXPECT_EQ(names, (std::vector<std::string>{"Bakery", "Dairy", "Produce"}));
            // The value is left empty here, as it comes from the ticks.
            SetCondition(dlg, kMerchRow, "IN", "");
            TickNames(grid, kMerchRow, {"Dairy", "Bakery"});
            // The names follow the order of the list and not the order of ticking, which was Dairy
            // first.
            EXPECT_EQ(std::string(grid.GetValueRowCol(kMerchRow, CFilterGrid::ColValue)), "Bakery, Dairy");
            SetCondition(dlg, kShortNameRow, "LIKE", "ap");
            testsupport::ClickButton(shown, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // The filter moves to the outer pointer before this dialog ends, to be shown again by the
        // second one.
        pFilter.reset(dlg.m_pSavedFilter);
    }
    const std::vector<std::string> conditions = Conditions(pFilter->GetFilter());
    // Bakery and Dairy have become their ids 12 and 13, without quotes. The colour row showed a
    // value, but nobody set an operator or a colour there, so it adds no condition.
    EXPECT_EQ(conditions, (std::vector<std::string>{"IN|12, 13", "LIKE|'ap'"})) << "no colour condition";
    EXPECT_EQ(std::string(CSQLOperator::CreateExpression("IN", "12, 13")), "IN (12, 13) ");

    // The pointer gives the filter away, and the test deletes it through the dialog after the run.
    CFilterDlg again(pFilter.release(), nullptr, nullptr, HL_PRODUCT, m_pMain);
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        CFilterGrid& grid = *again.GetGrid();
        EXPECT_EQ(std::string(grid.GetValueRowCol(kMerchRow, CFilterGrid::ColValue)), "Bakery, Dairy");
        const std::map<int, int>* pChecks = grid.LookupChecks(static_cast<WORD>(merch));
        ASSERT_NE(pChecks, nullptr);
        // Positions 0 and 1 are Bakery and Dairy; Produce at position 2 is listed without a tick.
        EXPECT_EQ(*pChecks, (std::map<int, int>{{0, 1}, {1, 1}, {2, 0}}));
        testsupport::ClickButton(shown, IDCANCEL);
    });
    again.DoModal();
    delete again.m_pSavedFilter;
}

// "equal to" with two ticked names is refused with its message and keeps the dialog open.
TEST_F(FilterDialog, EqualToWithTwoTickedNamesIsRefused)
{
    AddLookupAndColourRows(*s_database, Fid(926, 10, 1), Fid(13, 10, 1), Fid(73, 10, 1));
    CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
    bool stayedOpen = false;
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        CFilterGrid& grid = *dlg.GetGrid();
        SetCondition(dlg, kMerchRow, "=", "");
        TickNames(grid, kMerchRow, {"Dairy", "Produce"});
        {
            // The expected box is tied to this one press of OK. Closing the dialog afterwards lies
            // outside the block.
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Wrong number of values for <equal to> operator", IDOK);
            testsupport::ClickButton(shown, IDOK);
        }
        // The state is noted before Cancel, after which the window would be gone in either case.
        stayedOpen = ::IsWindow(shown.m_hWnd) && shown.IsWindowVisible();
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(stayedOpen);
    delete dlg.m_pSavedFilter;
}

// Editing in the value column tells the dialog (1060); Tab on the last value cell of the last
// row leaves the grid for the dialog's next control.
TEST_F(FilterDialog, EditingIsPostedAndTabLeavesTheLastValueCell)
{
    CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
    bool posted = false, left = false;
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        CFilterGrid& grid = *dlg.GetGrid();
        grid.SetFocus();
        grid.SetCurrentCell(kPriceRow, CFilterGrid::ColValue);
        // What the dialog's opening and the moves above posted may still wait in the queue
        // (how much depends on the machine's load): only this call's message counts.
        MSG msg{};
        while (::PeekMessage(&msg, shown.m_hWnd, CFilterGrid::MsgStartEditing, CFilterGrid::MsgStartEditing, PM_REMOVE)) {
        }
        grid.OnStartEditing(kPriceRow, CFilterGrid::ColValue);
        // The message is looked at after PeekMessage has found one. It carries the row in wParam
        // and the column in lParam.
        posted = ::PeekMessage(&msg, shown.m_hWnd, CFilterGrid::MsgStartEditing, CFilterGrid::MsgStartEditing,
                               PM_REMOVE) &&
                 msg.wParam == kPriceRow && msg.lParam == static_cast<LPARAM>(CFilterGrid::ColValue);
        grid.SetCurrentCell(kPriceRow, CFilterGrid::ColValue);
        grid.SetFocus();
        grid.OnGridKeyDown(VK_TAB, 1, 0);
        CWnd* pFocus = CWnd::GetFocus();
        // A cell's editor is a child window of the grid, so focus on one would still count as
        // inside the grid.
        left = pFocus && pFocus != &grid && !grid.IsChild(pFocus);
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(posted);
    EXPECT_TRUE(left);
    delete dlg.m_pSavedFilter;
}

namespace {

// The one-character codes of the text lookup, by their character codes.
void SetTextLookupNames(CFilterGrid& grid, ROWCOL row)
{
    // The field's index in the layout equals its grid row, since index 0 is not shown as a row.
    CFieldDef* pDef = grid.GetCurrentCfg()->GetFieldDef(static_cast<int>(row));
    // The keys are the numbers of the characters, so 'A' is kept as 65.
    pDef->GetLookupMap() = {{'A', "Aisle End"}, {'B', "Back Wall"}, {'C', "Counter"}};
    const int count = grid.GetCurrentCfg()->GetFieldCount();
    // The grid works on maps of its own, built from the fields' definitions. They are thrown away,
    // built again from the new names, and then the cells are loaded once more, because the cells'
    // texts depend on the maps.
    grid.DestroyAllLookupMaps();
    grid.SetupLookupFieldsMap(count);
    grid.LoadData2();
}

}  // namespace

// A text lookup's ticked names are stored as the character codes of their codes, become the
// quoted codes in the statement and tick the same names again when the filter is shown; with
// "equal to" two ticked names are refused.
TEST_F(FilterDialog, ATextLookupStoresCharacterCodesAndEqualToTakesOneName)
{
    const ROWCOL kCodeRow = 3;
    s_database->Execute("INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title,"
                        " field_width) VALUES (9401, 10, 3, " + std::to_string(s_textLookupField) + ", 'Place', 10)");
    std::unique_ptr<CSavedFilter> pFilter;
    {
        CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
        std::string stored;
        testsupport::DialogScript script;
        script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
            CFilterGrid& grid = *dlg.GetGrid();
            SetTextLookupNames(grid, kCodeRow);
            SetCondition(dlg, kCodeRow, "IN", "");
            TickNames(grid, kCodeRow, {"Counter", "Aisle End"});
            // The field value is read from what the grid has stored, so the cells are stored
            // first, without waiting for OK.
            grid.StoreCellValues();
            stored = static_cast<LPCTSTR>(grid.GetFieldValue(static_cast<WORD>(s_textLookupField)));
            testsupport::ClickButton(shown, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // 'A' is 65 and 'C' is 67, in the order of the list although Counter was ticked first.
        EXPECT_EQ(stored, "65,67");
        pFilter.reset(dlg.m_pSavedFilter);
    }
    // The numbers remain inside the grid. The condition carries the characters themselves as
    // quoted text.
    EXPECT_EQ(Conditions(pFilter->GetFilter()), (std::vector<std::string>{"IN|'A', 'C'"}));

    CFilterDlg again(pFilter.release(), nullptr, nullptr, HL_PRODUCT, m_pMain);
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        CFilterGrid& grid = *again.GetGrid();
        // The second dialog has a grid of its own, so the names are put in again before its cell
        // and ticks are read.
        SetTextLookupNames(grid, kCodeRow);
        EXPECT_EQ(std::string(grid.GetValueRowCol(kCodeRow, CFilterGrid::ColValue)), "Aisle End, Counter");
        const std::map<int, int>* pChecks = grid.LookupChecks(static_cast<WORD>(s_textLookupField));
        ASSERT_NE(pChecks, nullptr);
        // Aisle End and Counter stand at positions 0 and 2, with Back Wall unticked between them.
        EXPECT_EQ(*pChecks, (std::map<int, int>{{0, 1}, {1, 0}, {2, 1}}));

        SetCondition(again, kCodeRow, "=", "");
        TickNames(grid, kCodeRow, {"Back Wall"});
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Wrong number of values for <equal to> operator", IDOK);
            testsupport::ClickButton(shown, IDOK);
        }
        EXPECT_TRUE(::IsWindow(shown.m_hWnd) && shown.IsWindowVisible());
        testsupport::ClickButton(shown, IDCANCEL);
    });
    again.DoModal();
    delete again.m_pSavedFilter;
}

// A right and a left click in the operator column are posted to the dialog with the row and
// the column.
TEST_F(FilterDialog, ClicksOnAnOperatorCellArePostedToTheDialog)
{
    CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
    std::vector<std::string> posted;
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        CFilterGrid& grid = *dlg.GetGrid();
        // The middle of the cell keeps the clicks clear of its borders, where a press could fall
        // to a neighbouring cell.
        const CPoint at = grid.CalcRectFromRowColEx(kPriceRow, CFilterGrid::ColOperator).CenterPoint();
        grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        MSG msg{};
        // The range works because the right click's message, 1061, comes just before the left
        // click's, 1062. Taking the messages out of the queue here also keeps the dialog from
        // acting on them.
        while (::PeekMessage(&msg, shown.m_hWnd, CFilterGrid::MsgOperatorRightClick, CFilterGrid::MsgOperatorClick,
                             PM_REMOVE))
            posted.push_back(std::to_string(msg.message) + " " + std::to_string(msg.wParam) + "," +
                             std::to_string(msg.lParam));
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(posted, (std::vector<std::string>{"1061 2,2", "1062 2,2"}));
    delete dlg.m_pSavedFilter;
}

// The focus coming into the grid from the dialog's other controls: Tab starts at the first
// row's field, Shift+Tab at the last row's value, a grid without a current cell at the first
// value cell, a grid without a shown row hands the focus on. Leaving the grid remembers the
// row's field and the column, where the focus goes back after the dialog's commands.
TEST_F(FilterDialog, TheFocusComingIntoTheGridStartsAtItsEndsAndLeavingItIsRemembered)
{
    CFilterDlg dlg(NewFilter(), nullptr, nullptr, HL_PRODUCT, m_pMain);
    using Cell = std::pair<ROWCOL, ROWCOL>;
    std::vector<Cell> cells;
    bool handedOn = false;
    testsupport::DialogScript script;
    script.OnDialog(CFilterDlg::IDD, [&](CDialog& shown) {
        CFilterGrid& grid = *dlg.GetGrid();
        // The neighbours are asked from the dialog, so the test does not depend on which controls
        // they are.
        CWnd* pBefore = shown.GetNextDlgTabItem(&grid, TRUE);
        CWnd* pAfter = shown.GetNextDlgTabItem(&grid, FALSE);
        ASSERT_TRUE(pBefore && pAfter && pBefore != &grid && pAfter != &grid);
        auto current = [&grid] {
            ROWCOL row = 0, col = 0;
            grid.GetCurrentCell(row, col);
            return Cell(row, col);
        };
        // The current cell is first set away from both ends, so the first cell recorded below can
        // only come from the grid's own move on Tab.
        grid.SetCurrentCell(kPriceRow, CFilterGrid::ColOperator);
        pBefore->SetFocus();
        testsupport::PressKey(VK_TAB);
        cells.push_back(current());
        pAfter->SetFocus();
        // The second argument holds Shift down, so the focus comes back into the grid from behind.
        testsupport::PressKey(VK_TAB, true);
        cells.push_back(current());

        grid.SetCurrentCell(kNameRow, CFilterGrid::ColOperator);
        pAfter->SetFocus();
        // The focus returns to the operator cell it left and not to a value cell, as the column is
        // remembered together with the row's field.
        grid.SetFocusToValueCell();
        cells.push_back(current());

        pAfter->SetFocus();
        grid.ResetCurrentCell();
        grid.SetFocus();
        cells.push_back(current());

        // This step comes last, since the rows stay hidden. With nothing to show, the grid passes
        // the focus to the control after it.
        grid.HideRows(1, grid.GetRowCount(), TRUE);
        pBefore->SetFocus();
        testsupport::PressKey(VK_TAB);
        handedOn = CWnd::GetFocus() == pAfter;
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dlg.DoModal();
    // One entry for each way in, in the order tried above: Tab, Shift+Tab, the return to the
    // remembered cell, and focus without a current cell.
    EXPECT_EQ(cells, (std::vector<Cell>{{kNameRow, CFilterGrid::ColField},
                                        {kPriceRow, CFilterGrid::ColValue},
                                        {kNameRow, CFilterGrid::ColOperator},
                                        {kNameRow, CFilterGrid::ColValue}}));
    EXPECT_TRUE(handedOn);
    delete dlg.m_pSavedFilter;
}
