// The optimisation profiles on a database of the schema, driven as a user does: the list of
// planogram profiles, new, edited, copied and deleted profiles written on OK (and nothing on
// Cancel), the properties dialog's defaults, units and validation, and a save that stopped at
// an error written whole by the next OK.
#include "AutoProfilePropertiesDlg.h"
#include "AutoProfilesDlg.h"

#include "TessGridWnd.h"

#include "GXRange.h"

#include "AppOptions.h"
#include "Preference.h"

#include "SchemaDialogTest.h"
#include "DialogHooks.h"
#include "WindowPictures.h"

#include "afxcmn.h"
#include "resources/Resource.h"
#include "win32/Module.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ids of controls in two dialogs, the profile list and the properties dialog. kList and
// kSpanReplace are both 1021, so an id has a meaning only together with the dialog window it is
// looked up in.
enum : int {
    kNew = 1009,
    kEdit = 2096,
    kCopy = 2088,
    kDelete = 1008,
    kList = 1021,
    kSpanDefault = 1020,
    kSpanReplace = 1021,
    kRunTimeDefault = 1022,
    kRunTimeReplace = 1023,
    kOutOfSequence = 1024,
    kFlexibleUsage = 1025,
    kSpan = 2091,
    kDesc = 2092,
    kName = 2093,
    kRunTime = 2094,
};

// Objectives 1 to 7 of planogram automation, and one of layout automation.
const char* const kCatalogue =
    "INSERT INTO tsydata.ga_objective (objective_id, objective_name, plan_type_id) VALUES"
    " (1, 'Sales', 0), (2, 'Profit', 0), (3, 'Days of Supply', 0), (4, 'Facings', 0), (5, 'Blocking', 0),"
    " (6, 'Adjacency', 0), (7, 'Fill', 0), (30, 'Layout Flow', 1);";

// A missing control gives a null handle, which Windows reports as not enabled, so false covers
// both a disabled and an absent control.
bool IsEnabled(CWnd& dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, id)) != FALSE; }

std::string TextOf(CWnd& dlg, int id)
{
    CString text;
    dlg.GetDlgItemText(id, text);
    return static_cast<LPCTSTR>(text);
}

// FromHandlePermanent finds only a wrapper object already attached to the window. The cast
// therefore succeeds just when the dialog has bound its list control to a CListCtrl of its own; a
// temporary CWnd would not do.
CListCtrl& ProfileList(CWnd& dlg)
{
    auto* pList = dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, kList)));
    EXPECT_NE(pList, nullptr);
    return *pList;
}

// The list's rows as "name|description".
std::vector<std::string> ListRows(CWnd& dlg)
{
    // Rows are read from top to bottom as displayed, so comparing the result with an expected
    // vector checks the order as well as the texts.
    CListCtrl& list = ProfileList(dlg);
    std::vector<std::string> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(std::string(list.GetItemText(row, 0)) + "|" + std::string(list.GetItemText(row, 1)));
    return rows;
}

// Selects the row of the name with a click.
void ClickProfile(CWnd& dlg, const std::string& name)
{
    CListCtrl& list = ProfileList(dlg);
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (std::string(list.GetItemText(row, 0)) != name)
            continue;
        // Setting the state in code selects the row but sends no NM_CLICK, so the dialog would not
        // hear of it. The notification is therefore sent by hand afterwards, when the handler can
        // already find the new selection in the list.
        list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The plain header carries no row index, so whatever handles it has to take the row from
        // the list's own selection.
        NMHDR click{list.m_hWnd, static_cast<UINT_PTR>(kList), static_cast<UINT>(NM_CLICK)};
        dlg.SendMessage(WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&click));
        return;
    }
    // This failure is not fatal: the selection stays as it was and the calling handler runs on
    // with it.
    ADD_FAILURE() << "no profile " << name;
}

// The grid's rows as "objective weight pass".
std::vector<std::string> GridRows(CAutoProfilePropertiesDlg& dlg)
{
    // Row 0 of the grid is its header, so data rows run from 1 up to and including the count.
    // Columns 1 to 3 are objective, weight and pass.
    CTessGridWnd& grid = *dlg.GetGrid();
    std::vector<std::string> rows;
    for (ROWCOL row = 1; row <= grid.GetCount(); ++row)
        rows.push_back(std::string(grid.GetValueRowCol(row, 1)) + " " + std::string(grid.GetValueRowCol(row, 2)) + " " +
                       std::string(grid.GetValueRowCol(row, 3)));
    return rows;
}

// Writes the weight straight into column 2 of a data row counted from 1, without opening the cell
// for editing.
void SetWeight(CAutoProfilePropertiesDlg& dlg, ROWCOL row, const char* weight)
{
    dlg.GetGrid()->SetValueRange(CGXRange(row, 2), weight);
}

// The cast is to a reference, so a dialog of another class raises std::bad_cast instead of giving
// a null pointer to test.
CAutoProfilePropertiesDlg& Properties(CDialog& shown) { return dynamic_cast<CAutoProfilePropertiesDlg&>(shown); }

// Each test fills the schema with Open, registers its handlers and expected boxes, and then calls
// RunProfiles, which returns when the list dialog closes. The saved rows are read back with SQL
// afterwards. Handlers must be registered first, because nothing after RunProfiles runs while the
// modal dialog is open.
class AutoProfiles : public SchemaDialogTest {
protected:
    // Runs the profiles dialog on the application's connection with the scripted dialogs.
    int RunProfiles(testsupport::DialogScript&)
    {
        // The unnamed script parameter is not read here. Asking for it makes the caller have a
        // script in existence before DoModal, which would otherwise wait for a user.
        CAutoProfilesDlg dlg(m_app->GetLorvantiDb(), nullptr);
        return static_cast<int>(dlg.DoModal());
    }

    // Gives one group per objective row in the order of the columns listed. concat_ws leaves out
    // nulls, so a row with a null tolerance shows six numbers instead of seven; an expected text
    // with seven thus also proves that no column is null.
    static std::string Objectives(const std::string& profile)
    {
        return Query("SELECT string_agg(concat_ws(' ', objective_id, step_no, weight, obj_threshold, obj_tab_sequence,"
                     " optional, tolerance), '; ' ORDER BY objective_id, step_no) FROM tsydata.ga_objective_item"
                     " WHERE profile_id = " + profile);
    }
    // Joins the rows as "id=value" in id order. Joining with a null value gives null, which
    // string_agg skips, so a constraint stored without a value would be absent from the text.
    static std::string Constraints(const std::string& profile)
    {
        return Query("SELECT string_agg(constraint_id || '=' || value, ' ' ORDER BY constraint_id)"
                     " FROM tsydata.ga_constraint_item WHERE profile_id = " + profile);
    }
    // Takes the highest key as the newest profile, which holds as long as new keys are given above
    // the stored ones.
    static std::string NewestProfile() { return Query("SELECT max(profile_id) FROM tsydata.ga_profile"); }
};

}  // namespace

TEST_F(AutoProfiles, TheListShowsThePlanogramProfilesByNameAndRowButtonsWaitForASelection)
{
    // Zeta has the lower key but belongs second, so sorting by key would show up as a failure.
    // Profile 3 has plan type 1 and must not be listed, and Zeta's null description must read as
    // empty text.
    Open("INSERT INTO tsydata.ga_profile (profile_id, profile_name, profile_desc, plan_type_id) VALUES"
         " (1, 'Zeta', NULL, 0), (2, 'Alpha', 'Sales first', 0), (3, 'Layout Flow', 'Aisles', 1);");
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2082, [](CDialog& dlg) {
        EXPECT_EQ(ListRows(dlg), (std::vector<std::string>{"Alpha|Sales first", "Zeta|"}));
        CListCtrl& list = ProfileList(dlg);
        EXPECT_EQ(list.GetColumnWidth(0), 200);
        EXPECT_EQ(list.GetColumnWidth(1), 400);
        for (int id : {kEdit, kCopy, kDelete})
            EXPECT_FALSE(IsEnabled(dlg, id)) << id;
        ClickProfile(dlg, "Zeta");
        for (int id : {kEdit, kCopy, kDelete})
            EXPECT_TRUE(IsEnabled(dlg, id)) << id;
        // A click that selects nothing leaves them enabled.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        // The same notification as in ClickProfile, sent this time while no row is selected.
        NMHDR click{list.m_hWnd, static_cast<UINT_PTR>(kList), static_cast<UINT>(NM_CLICK)};
        dlg.SendMessage(WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&click));
        EXPECT_TRUE(IsEnabled(dlg, kEdit));
        testsupport::SaveScreenshot(dlg, "auto-profiles");
        // Ends the modal loop directly with IDCANCEL, without going through the Cancel button;
        // RunProfiles returns this value.
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(RunProfiles(dialogs), IDCANCEL);
}

TEST_F(AutoProfiles, ANewProfileStartsWithTheDefaultsAndIsWrittenOnOkUnderANewKey)
{
    // The stored key 40 is written explicitly, so the test can check that a new key lands above
    // rows that are already there. Objective 30 of the catalogue has plan type 1 and must stay out
    // of the properties grid.
    Open(std::string(kCatalogue) +
         "INSERT INTO tsydata.ga_profile (profile_id, profile_name, profile_desc, plan_type_id) VALUES"
         " (40, 'Stored', '', 0);");
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2082, [](CDialog& dlg) {
        // The click opens the properties dialog modally and returns only when its handler has
        // closed it. The lines that follow therefore see the list with the new profile in it.
        testsupport::ClickButton(dlg, kNew);
        // The new row stands after Stored although Fresh sorts before it by name: an added profile
        // goes to the end and the list is not sorted again.
        EXPECT_EQ(ListRows(dlg), (std::vector<std::string>{"Stored|", "Fresh 'Picks'|Summer; range"}));
        EXPECT_EQ(ProfileList(dlg).GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
        EXPECT_TRUE(IsEnabled(dlg, kEdit));
        testsupport::ClickButton(dlg, IDOK);
    });
    dialogs.OnDialog(2083, [](CDialog& shown) {
        CAutoProfilePropertiesDlg& dlg = Properties(shown);
        // The default weights are 10 + 20 + 20 + 10 + 10 + 20 + 10 = 100, so an unchanged new
        // profile passes the check on OK.
        EXPECT_EQ(GridRows(dlg), (std::vector<std::string>{"Sales 10 90", "Profit 20 70", "Days of Supply 20 50",
                                                           "Facings 10 80", "Blocking 10 70", "Adjacency 20 70",
                                                           "Fill 10 70"}));
        EXPECT_EQ(TextOf(dlg, kSpanReplace), "Replace default value with (in.):");
        // One metre is 39.37 inches, shown as the whole number 39.
        EXPECT_EQ(TextOf(dlg, kSpan), "39") << "the default of 1 metre in inches";
        EXPECT_TRUE(dlg.IsDlgButtonChecked(kSpanDefault));
        EXPECT_FALSE(IsEnabled(dlg, kSpan));
        EXPECT_EQ(TextOf(dlg, kRunTime), "60");
        EXPECT_TRUE(dlg.IsDlgButtonChecked(kRunTimeDefault));
        EXPECT_FALSE(IsEnabled(dlg, kRunTime));
        EXPECT_FALSE(dlg.IsDlgButtonChecked(kOutOfSequence));
        EXPECT_FALSE(IsEnabled(dlg, kFlexibleUsage)) << "no affinity map";
        // The apostrophe here and the semicolon in the description have a meaning in SQL, so they
        // show whether the texts reach the table unchanged.
        testsupport::TypeText(dlg, kName, "Fresh 'Picks'");
        testsupport::TypeText(dlg, kDesc, "Summer; range");
        testsupport::SaveScreenshot(dlg, "auto-profile-properties");
        testsupport::ClickButton(dlg, IDOK);
    });
    EXPECT_EQ(RunProfiles(dialogs), IDOK);

    const std::string id = NewestProfile();
    EXPECT_GT(std::stoi(id), 40);
    EXPECT_EQ(Query("SELECT profile_name || '|' || profile_desc || '|' || plan_type_id FROM tsydata.ga_profile"
                    " WHERE profile_id = " + id),
              "Fresh 'Picks'|Summer; range|0");
    EXPECT_EQ(Objectives(id), "1 1 10 90 0 0 0; 2 1 20 70 0 0 0; 3 1 20 50 0 0 0; 4 1 10 80 0 0 0; 5 1 10 70 0 0 0; "
                              "6 1 20 70 0 0 0; 7 1 10 70 0 0 0");
    // A setting left at its default is stored as a marker and not as the number displayed: 107
    // holds 0 although the span shows 39 inches, and 108 holds -1 although the run time shows 60.
    EXPECT_EQ(Constraints(id), "107=0 108=-1 109=0 110=0 111=0 112=0");
}

// Walks through the refusals in the order the checks are made: the total of the weights first,
// then the name. The name is empty at the first OK as well, yet the box is about the total.
TEST_F(AutoProfiles, PropertiesRefuseWeightsThatDoNotAddUpTo100BeforeAnEmptyName)
{
    Open(std::string(kCatalogue) +
         "INSERT INTO tsydata.ga_objective (objective_id, objective_name, plan_type_id) VALUES (9, 'Extra', 0);");
    testsupport::MessageBoxScript boxes;
    // The totals follow from the edits below. The defaults give 100 and Extra adds 1, making 101.
    // Setting Extra to 0 brings back 100, so the empty name is reached. Lowering Sales from 10 to
    // 9 gives 99, and a grid without rows gives 0.
    boxes.Expect("Current total of objective weights is 101.\nPlease adjust weights in order to total 100.", IDOK)
        .Expect("The profile name you entered is invalid. \nPlease enter a valid name or cancel.", IDOK)
        .Expect("Current total of objective weights is 99.", IDOK)
        .Expect("Current total of objective weights is 0.", IDOK);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2082, [](CDialog& dlg) {
        testsupport::ClickButton(dlg, kNew);
        // Empties the catalogue between the two clicks on New while the list stays open. The
        // second properties dialog has no rows, which shows that the objectives are read anew for
        // it.
        Execute("DELETE FROM tsydata.ga_objective");
        testsupport::ClickButton(dlg, kNew);
        EXPECT_TRUE(ListRows(dlg).empty());
        dlg.EndDialog(IDCANCEL);
    });
    dialogs.OnDialog(2083, [](CDialog& shown) {
        CAutoProfilePropertiesDlg& dlg = Properties(shown);
        ASSERT_EQ(GridRows(dlg).back(), "Extra 1 80") << "an objective without a default";
        testsupport::ClickButton(dlg, IDOK);
        // Extra is row 8, after the seven objectives of the catalogue.
        SetWeight(dlg, 8, "0");
        testsupport::ClickButton(dlg, IDOK);
        // The refusal of the name puts the focus in the name field, ready for correction.
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, kName));
        SetWeight(dlg, 1, "9");
        testsupport::TypeText(dlg, kName, "Named");
        testsupport::ClickButton(dlg, IDOK);
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd)) << "still open after each refusal";
        testsupport::ClickButton(dlg, IDCANCEL);
    });
    // A second handler for the same dialog id, used for the second time the properties dialog
    // opens.
    dialogs.OnDialog(2083, [](CDialog& dlg) {
        testsupport::ClickButton(dlg, IDOK);  // no rows: the total is 0
        testsupport::ClickButton(dlg, IDCANCEL);
    });
    EXPECT_EQ(RunProfiles(dialogs), IDCANCEL);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_profile"), "0") << "Cancel writes nothing";
}

TEST_F(AutoProfiles, TheSpanIsEnteredInTheUnitsOfTheDatabaseLayerAndStoredInMetres)
{
    // Each case gives a unit setting, the typed span, the caption and the stored text. 59 inches ×
    // 0.0254 is 1.4986 metres, and the stored 1.498599989 carries floating-point rounding. 1500 mm
    // / 1000 is exactly 1.5.
    struct {
        BOOL metric;
        const char* typed;
        const char* caption;
        const char* stored;
    } cases[] = {
        {FALSE, "59", "Replace default value with (in.):", "107=1.498599989 108=120"},
        {TRUE, "1500", "Replace default value with (mm.):", "107=1.5 108=120"},
    };
    Open(kCatalogue);
    for (const auto& c : cases) {
        // The unit is a setting of the whole application, not of the dialog, so it must be set
        // before the dialog opens and builds its caption.
        CAppOptions::SetMeasureToMetric(c.metric);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(2082, [](CDialog& dlg) {
            testsupport::ClickButton(dlg, kNew);
            testsupport::ClickButton(dlg, IDOK);
        });
        // Capturing the case by reference holds because the dialog runs and closes within this
        // pass of the loop.
        dialogs.OnDialog(2083, [&c](CDialog& dlg) {
            EXPECT_EQ(TextOf(dlg, kSpanReplace), c.caption);
            // Choosing to replace the default is what enables the span field, so this click has to
            // come before the typing.
            testsupport::ClickButton(dlg, kSpanReplace);
            ASSERT_TRUE(IsEnabled(dlg, kSpan));
            testsupport::TypeText(dlg, kSpan, c.typed);
            testsupport::ClickButton(dlg, kRunTimeReplace);
            testsupport::TypeText(dlg, kRunTime, "120");
            // The typed span serves as the name too. That gives each pass a name that is not
            // empty, which OK requires, and tells the two profiles apart.
            testsupport::TypeText(dlg, kName, c.typed);
            testsupport::ClickButton(dlg, IDOK);
        });
        EXPECT_EQ(RunProfiles(dialogs), IDOK);
        // The first pass leaves its profile in the table, so the second pass must pick the newer
        // key to read its own rows.
        const std::string id = NewestProfile();
        EXPECT_EQ(Query("SELECT string_agg(constraint_id || '=' || value, ' ' ORDER BY constraint_id)"
                        " FROM tsydata.ga_constraint_item WHERE constraint_id IN (107, 108) AND profile_id = " + id),
                  c.stored)
            << c.typed;
    }
}

TEST_F(AutoProfiles, EditingAStoredProfileShowsItsSettingsAndReplacesItsRows)
{
    // Sales has two rows: step 1 with tab sequence 0 and weight 15, and step 2 with tab sequence 3
    // and weight 25. The ga_value row and constraint 150 are extras that a save is expected to
    // clear away.
    Open("INSERT INTO tsydata.ga_objective (objective_id, objective_name, plan_type_id) VALUES"
         " (1, 'Sales', 0), (2, 'Profit', 0);"
         "INSERT INTO tsydata.ga_profile (profile_id, profile_name, profile_desc, plan_type_id) VALUES"
         " (5, 'Stored', 'Old', 0);"
         "INSERT INTO tsydata.ga_objective_item (profile_id, step_no, objective_id, weight, obj_threshold,"
         " obj_tab_sequence, optional, tolerance) VALUES (5, 1, 1, 15, 60, 0, 0, NULL), (5, 2, 1, 25, 65, 3, 0, 0),"
         " (5, 1, 2, 85, 75, 0, 0, 0);"
         "INSERT INTO tsydata.ga_value (profile_id, value_no, value) VALUES (5, 1, 0.5);"
         "INSERT INTO tsydata.ga_constraint_item (profile_id, constraint_id, value) VALUES"
         " (5, 107, 1.2), (5, 108, 90), (5, 109, 1), (5, 110, 901), (5, 111, 1), (5, 112, 3), (5, 150, 7);");
    CAppOptions::SetMeasureToMetric(TRUE);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2082, [](CDialog& dlg) {
        ClickProfile(dlg, "Stored");
        testsupport::ClickButton(dlg, kEdit);
        // The list shows the new description as soon as the properties dialog closes, before OK in
        // the list dialog has written it.
        EXPECT_EQ(ListRows(dlg), std::vector<std::string>{"Stored|New"});
        testsupport::ClickButton(dlg, IDOK);
    });
    dialogs.OnDialog(2083, [](CDialog& shown) {
        CAutoProfilePropertiesDlg& dlg = Properties(shown);
        EXPECT_EQ(TextOf(dlg, kName), "Stored");
        EXPECT_EQ(GridRows(dlg), (std::vector<std::string>{"Sales 25 65", "Profit 85 75"}))
            << "the row of the highest tab sequence";
        EXPECT_TRUE(dlg.IsDlgButtonChecked(kSpanReplace));
        EXPECT_TRUE(IsEnabled(dlg, kSpan));
        // 1.2 metres stored, shown as 1200 because the setting is metric.
        EXPECT_EQ(TextOf(dlg, kSpan), "1200");
        EXPECT_TRUE(dlg.IsDlgButtonChecked(kRunTimeReplace));
        EXPECT_EQ(TextOf(dlg, kRunTime), "90");
        EXPECT_TRUE(dlg.IsDlgButtonChecked(kOutOfSequence));
        EXPECT_TRUE(dlg.IsDlgButtonChecked(kFlexibleUsage));
        // The box can be used here because constraint 110 holds a map, 901; in a new profile,
        // where 110 is 0, it is disabled.
        EXPECT_TRUE(IsEnabled(dlg, kFlexibleUsage));
        // The weights shown add up to 25 + 85 = 110, which OK would refuse. With 15 for Sales they
        // total 100.
        SetWeight(dlg, 1, "15");
        testsupport::TypeText(dlg, kDesc, "New");
        testsupport::ClickButton(dlg, IDOK);
    });
    EXPECT_EQ(RunProfiles(dialogs), IDOK);

    EXPECT_EQ(Query("SELECT profile_name || '|' || profile_desc FROM tsydata.ga_profile WHERE profile_id = 5"),
              "Stored|New");
    // The two Sales rows have become one at step 1. Its threshold of 65 comes from the old step 2
    // row, the one shown in the grid, and its weight of 15 from the edit. Tab sequence and
    // tolerance are written as 0.
    EXPECT_EQ(Objectives("5"), "1 1 15 65 0 0 0; 2 1 85 75 0 0 0");
    // Constraints 110 and 112 come through although this test touches no control for them, while
    // 150 is gone: a save replaces the profile's constraints with the six from 107 to 112.
    EXPECT_EQ(Constraints("5"), "107=1.2 108=90 109=1 110=901 111=1 112=3");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_value WHERE profile_id = 5"), "0");
}

TEST_F(AutoProfiles, ACopyGetsTheSourcesSettingsAndANameCutTo50Characters)
{
    const std::string name = "Forty-five characters of a long profile name.";
    ASSERT_EQ(name.size(), 45u);
    Open("INSERT INTO tsydata.ga_objective (objective_id, objective_name, plan_type_id) VALUES (1, 'Sales', 0);"
         "INSERT INTO tsydata.ga_profile (profile_id, profile_name, profile_desc, plan_type_id) VALUES"
         " (6, '" + name + "', 'Source', 0);"
         "INSERT INTO tsydata.ga_objective_item (profile_id, step_no, objective_id, weight, obj_threshold,"
         " obj_tab_sequence, optional, tolerance) VALUES (6, 1, 1, 100, 55, 0, 0, 0);"
         "INSERT INTO tsydata.ga_constraint_item (profile_id, constraint_id, value) VALUES (6, 108, 30);");
    // The prefix "Copy of " takes 8 characters and the name has 45, together 53. At most 50 are
    // kept, so 42 characters of the name remain: 8 + 42 = 50.
    const std::string copyName = "Copy of " + name.substr(0, 42);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2082, [&](CDialog& dlg) {
        ClickProfile(dlg, name);
        testsupport::ClickButton(dlg, kCopy);
        EXPECT_EQ(ListRows(dlg), (std::vector<std::string>{name + "|Source", copyName + "|Source"}));
        testsupport::ClickButton(dlg, IDOK);
    });
    dialogs.OnDialog(2083, [&](CDialog& shown) {
        CAutoProfilePropertiesDlg& dlg = Properties(shown);
        EXPECT_EQ(TextOf(dlg, kName), copyName);
        EXPECT_EQ(GridRows(dlg), std::vector<std::string>{"Sales 100 55"});
        EXPECT_EQ(TextOf(dlg, kRunTime), "30");
        testsupport::ClickButton(dlg, IDOK);
    });
    EXPECT_EQ(RunProfiles(dialogs), IDOK);

    const std::string id = NewestProfile();
    // Had no copy been written, the newest key would be the source's own 6 and the checks below
    // would compare the source with itself, so the test stops here.
    ASSERT_NE(id, "6");
    EXPECT_EQ(Query("SELECT profile_name FROM tsydata.ga_profile WHERE profile_id = " + id), copyName);
    EXPECT_EQ(Objectives(id), "1 1 100 55 0 0 0");
    // The source stores only constraint 108. The copy takes over its 30 and is written with all
    // six constraints, the others at their defaults.
    EXPECT_EQ(Constraints(id), "107=0 108=30 109=0 110=0 111=0 112=0");
    EXPECT_EQ(Objectives("6"), "1 1 100 55 0 0 0") << "the source is untouched";
    EXPECT_EQ(Constraints("6"), "108=30");
}

TEST_F(AutoProfiles, DeletingAskedProfilesClearsTheirUsesAndRemovesAnAffinityMapNoOtherProfileHolds)
{
    // Used is the sole holder of map 901 and also has a BPT and a result record. Shares Map and
    // Keeps Map both hold 902, so deleting one of them must leave that map in place.
    Open("INSERT INTO tsydata.ga_profile (profile_id, profile_name, profile_desc, plan_type_id) VALUES"
         " (7, 'Used', '', 0), (8, 'Shares Map', '', 0), (9, 'Keeps Map', '', 0);"
         "INSERT INTO tsydata.ga_constraint_item (profile_id, constraint_id, value) VALUES"
         " (7, 110, 901), (7, 107, 1), (8, 110, 902), (9, 110, 902);"
         "INSERT INTO tsydata.ga_objective_item (profile_id, step_no, objective_id) VALUES (7, 1, 1);"
         "INSERT INTO tsydata.ga_profile_step (profile_id, step_no) VALUES (7, 1);"
         "INSERT INTO tsydata.lv7loc (lv7loc_id) VALUES (901), (902);"
         "INSERT INTO tsydata.bpt_mast (lv7loc_id, profile_id, valid_status) VALUES (92001, 7, 1), (92002, 9, 1);"
         "INSERT INTO tsydata.auto_results (auto_results_id, profile_id) VALUES (1, 7);");
    testsupport::MessageBoxScript boxes;
    // The answers follow the clicks below: No for Keeps Map; then Yes for Used, with two more
    // questions because a BPT and a result record refer to it; then a single Yes for Shares Map,
    // which nothing refers to.
    boxes.Expect("You are deleting the selected profile. Do you want to continue?", IDNO)
        .Expect("You are deleting the selected profile.", IDYES)
        .Expect("BPTs are associated with this profile.  Are you sure you want to delete it?", IDYES)
        .Expect("Auto results records are associated with this profile.  Are you sure you want to delete?", IDYES)
        .Expect("You are deleting the selected profile.", IDYES);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2082, [](CDialog& dlg) {
        ClickProfile(dlg, "Keeps Map");
        testsupport::ClickButton(dlg, kDelete);
        EXPECT_EQ(ListRows(dlg).size(), 3u) << "No keeps the profile";
        ClickProfile(dlg, "Used");
        testsupport::ClickButton(dlg, kDelete);
        // Deleting leaves no row selected and disables the row buttons, so the next profile has to
        // be clicked before Delete can be used again.
        EXPECT_FALSE(IsEnabled(dlg, kEdit));
        ClickProfile(dlg, "Shares Map");
        testsupport::ClickButton(dlg, kDelete);
        EXPECT_EQ(ListRows(dlg), std::vector<std::string>{"Keeps Map|"});
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_profile"), "3") << "nothing before OK";
        testsupport::ClickButton(dlg, IDOK);
    });
    EXPECT_EQ(RunProfiles(dialogs), IDOK);

    EXPECT_EQ(Query("SELECT string_agg(profile_id::text, ' ') FROM tsydata.ga_profile"), "9");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_constraint_item WHERE profile_id IN (7, 8)"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_objective_item WHERE profile_id = 7"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_profile_step WHERE profile_id = 7"), "0");
    // Map 901 went with its one holder, while 902 stays because profile 9 still holds it.
    EXPECT_EQ(Query("SELECT string_agg(lv7loc_id::text, ' ') FROM tsydata.lv7loc"), "902");
    // The BPT of the deleted profile is kept but loses its profile and its valid status. The
    // coalesce is needed because concat_ws would drop the null, and the row would read "92001 0".
    EXPECT_EQ(Query("SELECT string_agg(concat_ws(' ', lv7loc_id, coalesce(profile_id::text, 'null'), valid_status), '; '"
                    " ORDER BY lv7loc_id) FROM tsydata.bpt_mast"),
              "92001 null 0; 92002 9 1");
    EXPECT_EQ(Query("SELECT coalesce(profile_id::text, 'null') FROM tsydata.auto_results"), "null");
}

// Copy and deletion are both pending when OK is pressed, so the save has to count the unsaved copy
// as a holder of map 903 before deciding whether the map can go.
TEST_F(AutoProfiles, AProfileCopiedBeforeItsSourceIsDeletedKeepsTheSourcesAffinityMap)
{
    Open("INSERT INTO tsydata.ga_objective (objective_id, objective_name, plan_type_id) VALUES (1, 'Sales', 0);"
         "INSERT INTO tsydata.ga_profile (profile_id, profile_name, profile_desc, plan_type_id) VALUES"
         " (10, 'Mapped', '', 0);"
         "INSERT INTO tsydata.ga_constraint_item (profile_id, constraint_id, value) VALUES (10, 110, 903), (10, 112, 2);"
         "INSERT INTO tsydata.lv7loc (lv7loc_id) VALUES (903);");
    testsupport::MessageBoxScript boxes;
    boxes.Expect("You are deleting the selected profile.", IDYES);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2082, [](CDialog& dlg) {
        ClickProfile(dlg, "Mapped");
        testsupport::ClickButton(dlg, kCopy);
        // Delete works on the selected row, so the source is clicked again to make sure that it
        // goes and not the copy.
        ClickProfile(dlg, "Mapped");
        testsupport::ClickButton(dlg, kDelete);
        testsupport::ClickButton(dlg, IDOK);
    });
    dialogs.OnDialog(2083, [](CDialog& shown) {
        CAutoProfilePropertiesDlg& dlg = Properties(shown);
        EXPECT_TRUE(IsEnabled(dlg, kFlexibleUsage)) << "the copy holds the map";
        // The source has no objective rows of its own, so the weight is set to bring the total to
        // 100 and let OK close the dialog.
        SetWeight(dlg, 1, "100");
        testsupport::ClickButton(dlg, IDOK);
    });
    EXPECT_EQ(RunProfiles(dialogs), IDOK);

    const std::string copy = NewestProfile();
    EXPECT_EQ(Query("SELECT profile_name FROM tsydata.ga_profile"), "Copy of Mapped");
    EXPECT_EQ(Constraints(copy), "107=0 108=-1 109=0 110=903 111=0 112=2");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc WHERE lv7loc_id = 903"), "1");
}

TEST_F(AutoProfiles, ASaveStoppedByAnErrorLeavesNothingOfThatProfileAndTheNextOkWritesItWhole)
{
    // The check refuses constraint 111, one of the six rows each saved profile writes, so the save
    // fails partway and not at its start.
    Open(std::string(kCatalogue) + "ALTER TABLE tsydata.ga_constraint_item ADD CONSTRAINT refuse_flexible_usage"
                                   " CHECK (constraint_id <> 111);");
    testsupport::MessageBoxScript boxes;
    // The box is recognised by the name of the database constraint, so the database's own error
    // text has to reach the user.
    boxes.Expect("refuse_flexible_usage", IDOK);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2082, [](CDialog& dlg) {
        testsupport::ClickButton(dlg, kNew);
        testsupport::ClickButton(dlg, IDOK);
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd)) << "the dialog stays open";
        // All three tables must be empty: rows of the profile written before the failure may not
        // remain, or the next OK would meet them.
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_profile"), "0");
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_objective_item"), "0");
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_constraint_item"), "0");
        // Removes the obstacle while the dialog is still open, so the second OK saves the same
        // pending profile without it being entered again.
        Execute("ALTER TABLE tsydata.ga_constraint_item DROP CONSTRAINT refuse_flexible_usage");
        testsupport::ClickButton(dlg, IDOK);
    });
    dialogs.OnDialog(2083, [](CDialog& dlg) {
        testsupport::TypeText(dlg, kName, "Retried");
        testsupport::ClickButton(dlg, IDOK);
    });
    const int result = RunProfiles(dialogs);
    // Repeats the drop for a run in which the handler did not reach its own, so that the
    // constraint does not stay on the table. IF EXISTS makes it harmless after a normal run, and
    // it comes before the checks so that it runs whatever they find.
    Execute("ALTER TABLE tsydata.ga_constraint_item DROP CONSTRAINT IF EXISTS refuse_flexible_usage");
    EXPECT_EQ(result, IDOK);
    const std::string id = NewestProfile();
    EXPECT_EQ(Query("SELECT profile_name FROM tsydata.ga_profile"), "Retried");
    // One row for each of the seven planogram objectives, so the failed attempt has neither lost
    // nor doubled any.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_objective_item WHERE profile_id = " + id), "7");
    EXPECT_EQ(Constraints(id), "107=0 108=-1 109=0 110=0 111=0 112=0");
}

TEST_F(AutoProfiles, ANewProfileStaysNewWhenEditedAndIsNeverWrittenWhenDeletedBeforeOk)
{
    Open(kCatalogue);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("You are deleting the selected profile.", IDYES);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2082, [](CDialog& dlg) {
        testsupport::ClickButton(dlg, kNew);
        testsupport::ClickButton(dlg, kEdit);  // the new row is selected
        testsupport::ClickButton(dlg, kNew);
        // The profile added last is the selected one, so this removes Dropped and leaves the first
        // profile alone.
        testsupport::ClickButton(dlg, kDelete);
        EXPECT_EQ(ListRows(dlg), std::vector<std::string>{"Renamed|"});
        testsupport::ClickButton(dlg, IDOK);
    });
    // The three handlers serve the openings of the properties dialog in order: the first New, the
    // Edit of that row and the second New.
    dialogs.OnDialog(2083, [](CDialog& dlg) {
        testsupport::TypeText(dlg, kName, "First");
        testsupport::ClickButton(dlg, IDOK);
    });
    dialogs.OnDialog(2083, [](CDialog& dlg) {
        // The name comes from the pending profile, as nothing has been written to the database
        // yet.
        EXPECT_EQ(TextOf(dlg, kName), "First");
        testsupport::TypeText(dlg, kName, "Renamed");
        testsupport::ClickButton(dlg, IDOK);
    });
    dialogs.OnDialog(2083, [](CDialog& dlg) {
        testsupport::TypeText(dlg, kName, "Dropped");
        testsupport::ClickButton(dlg, IDOK);
    });
    EXPECT_EQ(RunProfiles(dialogs), IDOK);

    EXPECT_EQ(Query("SELECT string_agg(profile_name, ' ') FROM tsydata.ga_profile"), "Renamed");
    // Seven objective rows make one profile's set. Editing the unsaved profile did not create a
    // second one, and the deleted profile left no rows behind.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.ga_objective_item"), "7");
    EXPECT_EQ(Query("SELECT count(DISTINCT profile_id) FROM tsydata.ga_constraint_item"), "1");
}
