// The KPI profile dialogs on a real database and real dialog windows: profiles made, weighted,
// saved as fractions and read back as percents, refused while their weights do not add up,
// protected while automation relies on them, deleted with their mapping, renamed when their
// name was taken meanwhile; the name and KPI choice dialogs; and the main frame's command
// open to administrators only.
#include "autofront/KpiProfileManager.h"
#include "shell/MainFrame.h"

#include "TessGridWnd.h"

#include "GXInit.h"

#include "Preference.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/DialogGrid.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const int kSelector = 735;


std::vector<std::string> SelectorEntries(CDialog& dlg)
{
    std::vector<std::string> entries;
    const int count = static_cast<int>(dlg.SendDlgItemMessage(kSelector, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {0};
        dlg.SendDlgItemMessage(kSelector, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

std::string SelectedEntry(CDialog& dlg)
{
    const int index = static_cast<int>(dlg.SendDlgItemMessage(kSelector, CB_GETCURSEL, 0, 0));
    return index < 0 ? std::string() : SelectorEntries(dlg)[index];
}

// Chooses the entry of exactly that text in the selector's list and closes the list.
void ChooseProfile(CDialog& dlg, const std::string& name)
{
    const auto entries = SelectorEntries(dlg);
    const auto it = std::find(entries.begin(), entries.end(), name);
    ASSERT_NE(it, entries.end()) << name;
    dlg.SendDlgItemMessage(kSelector, CB_SETCURSEL, it - entries.begin(), 0);
    HWND hSelector = ::GetDlgItem(dlg.m_hWnd, kSelector);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(kSelector, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hSelector));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(kSelector, CBN_CLOSEUP), reinterpret_cast<LPARAM>(hSelector));
    testsupport::PumpMessages();
}

std::vector<std::string> GridRows(CKpiProfileManager& dlg)
{
    std::vector<std::string> rows;
    CTessGridWnd& grid = *dlg.GetGrid();
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
        rows.push_back(shelltest::CellText(grid, row, 1) + "|" + shelltest::CellText(grid, row, 2) + "|" +
                       shelltest::CellText(grid, row, 3));
    return rows;
}

// Moves the named KPIs into the profile's list of the choice dialog.
void AddKpis(CDialog& choice, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        const int index =
            static_cast<int>(choice.SendDlgItemMessage(753, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(name.c_str())));
        ASSERT_GE(index, 0) << name;
        testsupport::ChooseEntry(choice, 753, index);
        shelltest::ClickButton(choice, 757);
    }
}

// A new profile of the name with Cost weighted 100, made through the New and KPI buttons.
void NewCostProfile(CDialog& dlg, testsupport::DialogScript& dialogs, const std::string& profile)
{
    dialogs.OnDialog(507, [profile](CDialog& name) {
        testsupport::TypeText(name, 768, profile);
        shelltest::ClickButton(name, IDOK);
    });
    shelltest::ClickButton(dlg, 760);
    dialogs.OnDialog(30005, [](CDialog& choice) {
        AddKpis(choice, {"Cost"});
        shelltest::ClickButton(choice, IDOK);
    });
    shelltest::ClickButton(dlg, 763);
}

std::vector<std::string> ProfileListEntries(CDialog& dlg, int id)
{
    std::vector<std::string> entries;
    const int count = static_cast<int>(dlg.SendDlgItemMessage(id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {0};
        dlg.SendDlgItemMessage(id, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

class KpiProfiles : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, user_ident_type) VALUES (1071, 'ADMIN71', 'A'),"
            " (1072, 'PLANNER72', 'P')");
        s_costField = s_database->QueryValue(
            "SELECT field_id FROM tsyapp.map_fields WHERE table_no = 115 AND column_name = 'cost'");
        s_retailField = s_database->QueryValue(
            "SELECT field_id FROM tsyapp.map_fields WHERE table_no = 115 AND column_name = 'retail'");
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override
    {
        s_database->Execute(
            "DELETE FROM tsydata.map_kpi_profile; DELETE FROM tsydata.kpi_profile_item; DELETE FROM tsydata.kpi_profile;"
            "DELETE FROM tsydata.auto_results; DELETE FROM tsyapp.tess_config; DELETE FROM tsyapp.userpref");
        OpenApp(*s_database, "oxel_kpi", "admin pw 1071 51 dsn u p");
        GXInit();
        CTessGridWnd::RegisterClass();
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CloseApp();
    }

    // A stored profile weighting Cost and Retail.
    static void AddProfile(int id, const std::string& name, int cost, int retail)
    {
        s_database->Execute(
            "INSERT INTO tsydata.kpi_profile (kpi_profile_id, kpi_profile_name, kpi_profile_desc, cons_min_wide,"
            " cons_max_deep) VALUES (" +
            std::to_string(id) + ", '" + name + "', 'About " + name + "', 1, 1);"
            "INSERT INTO tsydata.kpi_profile_item (kpi_profile_id, profile_item_pct, maximize, mapfile_field_id,"
            " table_name, field_name) VALUES (" +
            std::to_string(id) + ", " + std::to_string(cost / 100.0) + ", 1, " + s_costField +
            ", 'TSYDATA.LV10SPX_SKU', 'cost'), (" + std::to_string(id) + ", " + std::to_string(retail / 100.0) + ", 1, " +
            s_retailField + ", 'TSYDATA.LV10SPX_SKU', 'retail')");
    }
    static std::string Items()
    {
        return s_database->QueryValue(
            "SELECT string_agg(concat_ws(' ', p.kpi_profile_name, i.profile_item_pct, i.maximize, i.mapfile_field_id,"
            " i.table_name, i.field_name), '; ' ORDER BY p.kpi_profile_name, i.profile_item_pct)"
            " FROM tsydata.kpi_profile_item i JOIN tsydata.kpi_profile p ON p.kpi_profile_id = i.kpi_profile_id");
    }
    static std::string Profiles()
    {
        return s_database->QueryValue(
            "SELECT string_agg(kpi_profile_name, '; ' ORDER BY kpi_profile_name) FROM tsydata.kpi_profile");
    }
    int RunManager(std::function<void(CKpiProfileManager&)> action, testsupport::DialogScript& dialogs)
    {
        CKpiProfileManager dlg;
        dialogs.OnDialog(504, [&](CDialog& shown) { action(dynamic_cast<CKpiProfileManager&>(shown)); });
        return static_cast<int>(dlg.DoModal());
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    static inline std::string s_costField;
    static inline std::string s_retailField;
};

}  // namespace

TEST_F(KpiProfiles, ANewProfileIsSavedAsFractionsAndComesBackAsPercents)
{
    testsupport::DialogScript dialogs;
    RunManager(
        [&](CKpiProfileManager& dlg) {
            EXPECT_EQ(SelectorEntries(dlg), std::vector<std::string>{" <Select KPI Profile>"});
            for (int id : {761, 752, 763, 758})
                EXPECT_FALSE(testsupport::IsEnabled(dlg, id)) << id;
            dialogs.OnDialog(507, [](CDialog& name) {
                EXPECT_FALSE(testsupport::IsEnabled(name, IDOK));
                testsupport::TypeText(name, 768, "   ");
                EXPECT_FALSE(testsupport::IsEnabled(name, IDOK)) << "blanks alone are no name";
                testsupport::TypeText(name, 768, "  O'Brien's mix  ");
                EXPECT_TRUE(testsupport::IsEnabled(name, IDOK));
                shelltest::ClickButton(name, IDOK);
            });
            shelltest::ClickButton(dlg, 760);
            EXPECT_EQ(SelectedEntry(dlg), "O'Brien's mix");
            EXPECT_TRUE(dlg.IsModified());
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 761));
            dialogs.OnDialog(30005, [](CDialog& choice) {
                AddKpis(choice, {"Retail", "Cost"});
                shelltest::ClickButton(choice, IDOK);
            });
            shelltest::ClickButton(dlg, 763);
            EXPECT_EQ(GridRows(dlg), (std::vector<std::string>{"Cost|0|Maxmize", "Retail|0|Maxmize"}));
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 758));
            shelltest::EditCell(*dlg.GetGrid(), 1, 2, "29");
            shelltest::EditCell(*dlg.GetGrid(), 2, 2, "71");
            dlg.CheckDlgButton(743, BST_UNCHECKED);
            testsupport::SaveScreenshot(dlg, "kpi-profiles");
            shelltest::ClickButton(dlg, 758);
            EXPECT_FALSE(dlg.IsModified());
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 758));

            // Away and back: the stored weights show again.
            ChooseProfile(dlg, " <Select KPI Profile>");
            EXPECT_TRUE(GridRows(dlg).empty());
            ChooseProfile(dlg, "O'Brien's mix");
            EXPECT_EQ(GridRows(dlg), (std::vector<std::string>{"Cost|29|Maxmize", "Retail|71|Maxmize"}));
            EXPECT_EQ(dlg.IsDlgButtonChecked(743), static_cast<UINT>(BST_UNCHECKED));
            EXPECT_EQ(dlg.IsDlgButtonChecked(747), static_cast<UINT>(BST_CHECKED));
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 752));
            // OK saves the unchanged profile again and closes.
            shelltest::ClickButton(dlg, IDOK);
        },
        dialogs);
    EXPECT_EQ(Items(), "O'Brien's mix 0.29 1 " + s_costField + " TSYDATA.LV10SPX_SKU cost; O'Brien's mix 0.71 1 " +
                           s_retailField + " TSYDATA.LV10SPX_SKU retail");
    EXPECT_EQ(s_database->QueryValue("SELECT concat_ws(' ', kpi_space_type, cons_min_wide, cons_min_high, cons_min_deep,"
                                     " cons_max_wide, cons_max_high, cons_max_deep) FROM tsydata.kpi_profile"),
              "0 1 1 0 1 1 1");
}

TEST_F(KpiProfiles, WeightsThatDoNotAddUpTo100BlockApplyWithTheirMessage)
{
    AddProfile(5, "Mix", 40, 60);
    struct Case {
        const char* cost;
        const char* retail;
        const char* message;
        unsigned icon;
    };
    const Case cases[] = {
        {"", "100", "The % impact value for 'Cost' cannot be 0.", 0},
        {"40", "0", "The % impact value for 'Retail' cannot be 0.", 0},
        {"40", "59", "The % impact values must add up to 100 to save ' Mix '.", MB_ICONINFORMATION},
    };
    for (const Case& c : cases) {
        testsupport::DialogScript dialogs;
        testsupport::MessageBoxScript boxes;
        boxes.Expect(c.message, IDOK);
        RunManager(
            [&](CKpiProfileManager& dlg) {
                ChooseProfile(dlg, "Mix");
                shelltest::EditCell(*dlg.GetGrid(), 1, 2, c.cost);
                shelltest::EditCell(*dlg.GetGrid(), 2, 2, c.retail);
                shelltest::ClickButton(dlg, 758);
                shelltest::ClickButton(dlg, IDCANCEL);
            },
            dialogs);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text, c.message);
        EXPECT_EQ(boxes.Seen()[0].icon, c.icon);
        EXPECT_EQ(Items(), "Mix 0.4 1 " + s_costField + " TSYDATA.LV10SPX_SKU cost; Mix 0.6 1 " + s_retailField +
                               " TSYDATA.LV10SPX_SKU retail");
    }
}

TEST_F(KpiProfiles, AProfileIsProtectedWhileAutomationReliesOnIt)
{
    struct Case {
        const char* name;
        bool mapped;
        const char* results;  // status of the results rows using the profile, "" none
        bool cycle;
        bool editable;
        const char* deleteOutcome;  // "deleted", "asked", "refused"
    };
    const Case cases[] = {
        {"free", false, "", false, true, "deleted"},
        {"mapped", true, "", false, true, "asked"},
        {"used", false, "2", true, false, "refused"},
        {"mapped and running", true, "1,2", true, false, "refused"},
        {"mapped, finished, no cycle", true, "2,3", false, false, "refused"},
        {"mapped, finished in the cycle", true, "2,3", true, true, "asked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_database->Execute(
            "DELETE FROM tsydata.map_kpi_profile; DELETE FROM tsydata.auto_results; DELETE FROM tsyapp.tess_config;"
            "DELETE FROM tsydata.kpi_profile_item; DELETE FROM tsydata.kpi_profile");
        AddProfile(7, "Guarded", 50, 50);
        if (c.mapped)
            s_database->Execute("INSERT INTO tsydata.map_kpi_profile VALUES (7, 41, 4, 1, 1)");
        int row = 0;
        for (const char* p = c.results; *p; ++p) {
            if (*p == ',')
                continue;
            ++row;
            s_database->Execute("INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level,"
                                " plan_type_id, kpi_profile_id, kpi_prof_stat_id) VALUES (" +
                                std::to_string(row) + ", 41, " + std::to_string(row) + ", 1, 0, 7, " +
                                std::string(1, *p) + ")");
        }
        s_database->Execute(std::string("INSERT INTO tsyapp.tess_config (config_id, auto_cycle_init) VALUES (1, ") +
                            (c.cycle ? "1" : "0") + ")");
        testsupport::DialogScript dialogs;
        testsupport::MessageBoxScript boxes;
        if (std::string(c.deleteOutcome) == "asked")
            boxes.Expect("This profile is mapped to one or more merchandise/location combinations.", IDYES);
        if (std::string(c.deleteOutcome) == "refused")
            boxes.Expect("The selected profile is required for the current planning period and cannot be deleted.", IDOK);
        RunManager(
            [&](CKpiProfileManager& dlg) {
                ChooseProfile(dlg, "Guarded");
                EXPECT_EQ(dlg.IsEditable(), c.editable);
                EXPECT_EQ(testsupport::IsEnabled(dlg, 759), c.editable);
                EXPECT_EQ(testsupport::IsEnabled(dlg, 763), c.editable);
                EXPECT_EQ(testsupport::IsEnabled(dlg, 747), c.editable);
                EXPECT_TRUE(testsupport::IsEnabled(dlg, 752));
                shelltest::ClickButton(dlg, 752);
                const bool gone = std::string(c.deleteOutcome) != "refused";
                EXPECT_EQ(SelectorEntries(dlg).size(), gone ? 1u : 2u);
                shelltest::ClickButton(dlg, IDCANCEL);
            },
            dialogs);
        const bool gone = std::string(c.deleteOutcome) != "refused";
        EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.kpi_profile"), gone ? "0" : "1");
        EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.kpi_profile_item"), gone ? "0" : "2");
        EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.map_kpi_profile"), !gone && c.mapped ? "1" : "0");
        EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.auto_results WHERE kpi_profile_id = 7"),
                  gone ? "0" : std::to_string(row));
        EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.auto_results"), std::to_string(row))
            << "results rows stay, without the profile";
    }
}

TEST_F(KpiProfiles, ANewProfileLeftUnsavedDisappearsAndAPlaceholderDropsChangesWithoutAsking)
{
    AddProfile(3, "Stored", 50, 50);
    testsupport::DialogScript dialogs;
    testsupport::MessageBoxScript boxes;
    boxes.Expect("You must select at least one KPI to save ' Draft '.\nDo you want to cancel your changes", IDYES);
    RunManager(
        [&](CKpiProfileManager& dlg) {
            dialogs.OnDialog(507, [](CDialog& name) {
                testsupport::TypeText(name, 768, "Draft");
                shelltest::ClickButton(name, IDOK);
            });
            shelltest::ClickButton(dlg, 760);
            EXPECT_EQ(SelectorEntries(dlg).size(), 3u);
            ChooseProfile(dlg, "Stored");
            EXPECT_EQ(SelectorEntries(dlg), (std::vector<std::string>{" <Select KPI Profile>", "Stored"}));
            EXPECT_EQ(GridRows(dlg).size(), 2u);
            // A change, then the placeholder: dropped without a question.
            shelltest::EditCell(*dlg.GetGrid(), 1, 2, "10");
            dlg.SendDlgItemMessage(747, BM_CLICK, 0, 0);
            EXPECT_TRUE(dlg.IsModified());
            ChooseProfile(dlg, " <Select KPI Profile>");
            EXPECT_FALSE(dlg.IsModified());
            EXPECT_TRUE(GridRows(dlg).empty());
            // OK with nothing selected closes without writing.
            shelltest::ClickButton(dlg, IDOK);
        },
        dialogs);
    EXPECT_EQ(Profiles(), "Stored");
    EXPECT_EQ(boxes.Seen().size(), 1u);
}

TEST_F(KpiProfiles, LeavingAChangedProfileSavesDropsOrStaysAsAnswered)
{
    struct Case {
        int answer;
        const char* selected;  // after the choice
        const char* storedA;   // the weights of A afterwards
    };
    const Case cases[] = {
        {IDCANCEL, "A", "0.5 0.5"},
        {IDNO, "B", "0.5 0.5"},
        {IDYES, "B", "0.4 0.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        s_database->Execute("DELETE FROM tsydata.kpi_profile_item; DELETE FROM tsydata.kpi_profile");
        AddProfile(1, "A", 50, 50);
        AddProfile(2, "B", 30, 70);
        testsupport::DialogScript dialogs;
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Do you want to save your changes?", c.answer);
        RunManager(
            [&](CKpiProfileManager& dlg) {
                ChooseProfile(dlg, "A");
                shelltest::EditCell(*dlg.GetGrid(), 1, 2, "40");
                shelltest::EditCell(*dlg.GetGrid(), 2, 2, "60");
                dlg.SendDlgItemMessage(747, BM_CLICK, 0, 0);
                testsupport::PumpMessages();
                EXPECT_TRUE(testsupport::IsEnabled(dlg, 758));
                ChooseProfile(dlg, "B");
                EXPECT_EQ(SelectedEntry(dlg), c.selected);
                EXPECT_EQ(GridRows(dlg)[0], c.answer == IDCANCEL ? "Cost|40|Maxmize" : "Cost|30|Maxmize");
                shelltest::ClickButton(dlg, IDCANCEL);
            },
            dialogs);
        EXPECT_EQ(s_database->QueryValue("SELECT string_agg(profile_item_pct::text, ' ' ORDER BY profile_item_pct)"
                                         " FROM tsydata.kpi_profile_item WHERE kpi_profile_id = 1"),
                  c.storedA);
    }
}

TEST_F(KpiProfiles, ANameTakenMeanwhileIsReplacedThroughTheConflictDialog)
{
    testsupport::DialogScript dialogs;
    RunManager(
        [&](CKpiProfileManager& dlg) {
            NewCostProfile(dlg, dialogs, "Spring");
            shelltest::EditCell(*dlg.GetGrid(), 1, 2, "100");
            // Another planner stores the name first.
            s_database->Execute("INSERT INTO tsydata.kpi_profile (kpi_profile_id, kpi_profile_name) VALUES (90, 'Spring')");
            dialogs.OnDialog(508, [](CDialog& conflict) {
                testsupport::MessageBoxScript taken;
                taken.Expect("This KPI profile name is already in use.", IDOK);
                testsupport::TypeText(conflict, 771, "Spring");
                shelltest::ClickButton(conflict, IDOK);
                testsupport::TypeText(conflict, 771, "Spring 2");
                shelltest::ClickButton(conflict, IDOK);
            });
            shelltest::ClickButton(dlg, 758);
            EXPECT_EQ(SelectedEntry(dlg), "Spring 2");
            EXPECT_EQ(dlg.GetCurrentProfileName(), CString("Spring 2"));
            shelltest::ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    EXPECT_EQ(Profiles(), "Spring; Spring 2");
    EXPECT_EQ(Items(), "Spring 2 1 1 " + s_costField + " TSYDATA.LV10SPX_SKU cost");
}

TEST_F(KpiProfiles, AFailedSaveOfANewProfileLeavesItNewSoTheNextSaveStoresIt)
{
    s_database->Execute(
        "CREATE FUNCTION tsydata.kpi_refuse_items() RETURNS trigger LANGUAGE plpgsql AS"
        " $$ BEGIN RAISE EXCEPTION 'items refused'; END $$;"
        "CREATE TRIGGER kpi_refuse_items BEFORE INSERT ON tsydata.kpi_profile_item FOR EACH ROW"
        " EXECUTE FUNCTION tsydata.kpi_refuse_items()");
    testsupport::DialogScript dialogs;
    RunManager(
        [&](CKpiProfileManager& dlg) {
            NewCostProfile(dlg, dialogs, "Autumn");
            shelltest::EditCell(*dlg.GetGrid(), 1, 2, "100");
            {
                testsupport::MessageBoxScript boxes;
                boxes.Expect("items refused", IDOK);
                shelltest::ClickButton(dlg, 758);
            }
            EXPECT_EQ(Profiles(), "") << "the profile row went back with its items";
            EXPECT_TRUE(dlg.IsModified());
            s_database->Execute("DROP TRIGGER kpi_refuse_items ON tsydata.kpi_profile_item;"
                                "DROP FUNCTION tsydata.kpi_refuse_items()");
            shelltest::ClickButton(dlg, 758);
            shelltest::ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    EXPECT_EQ(Profiles(), "Autumn");
    EXPECT_EQ(Items(), "Autumn 1 1 " + s_costField + " TSYDATA.LV10SPX_SKU cost");
}

TEST_F(KpiProfiles, NamesThatDifferInCaseAloneAreSavedEachUnderItsOwnRow)
{
    AddProfile(1, "Sales", 50, 50);
    AddProfile(2, "SALES", 50, 50);
    testsupport::DialogScript dialogs;
    RunManager(
        [&](CKpiProfileManager& dlg) {
            ChooseProfile(dlg, "SALES");
            shelltest::EditCell(*dlg.GetGrid(), 1, 2, "30");
            shelltest::EditCell(*dlg.GetGrid(), 2, 2, "70");
            shelltest::ClickButton(dlg, 758);
            EXPECT_EQ(SelectedEntry(dlg), "SALES");
            shelltest::ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(profile_item_pct::text, ' ' ORDER BY profile_item_pct)"
                                     " FROM tsydata.kpi_profile_item WHERE kpi_profile_id = 1"),
              "0.5 0.5");
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(profile_item_pct::text, ' ' ORDER BY profile_item_pct)"
                                     " FROM tsydata.kpi_profile_item WHERE kpi_profile_id = 2"),
              "0.3 0.7");
}

TEST_F(KpiProfiles, ItemsOfFieldsNoLongerKpisAreNotShownAndNotSavedAgain)
{
    AddProfile(4, "Old", 60, 40);
    s_database->Execute("UPDATE tsydata.kpi_profile_item SET mapfile_field_id = 15204 WHERE field_name = 'retail'");
    testsupport::DialogScript dialogs;
    RunManager(
        [&](CKpiProfileManager& dlg) {
            ChooseProfile(dlg, "Old");
            EXPECT_EQ(GridRows(dlg), std::vector<std::string>{"Cost|60|Maxmize"});
            shelltest::EditCell(*dlg.GetGrid(), 1, 2, "100");
            shelltest::ClickButton(dlg, IDOK);
        },
        dialogs);
    EXPECT_EQ(Items(), "Old 1 1 " + s_costField + " TSYDATA.LV10SPX_SKU cost");
}

TEST_F(KpiProfiles, TheChoiceDialogHoldsAtMostThreeKpisAndKeepsTheWeightOfOneChosenAgain)
{
    AddProfile(6, "Three", 50, 50);
    testsupport::DialogScript dialogs;
    RunManager(
        [&](CKpiProfileManager& dlg) {
            ChooseProfile(dlg, "Three");
            dialogs.OnDialog(30005, [](CDialog& choice) {
                EXPECT_EQ(ProfileListEntries(choice, 754), (std::vector<std::string>{"Cost", "Retail"}));
                const auto available = ProfileListEntries(choice, 753);
                EXPECT_EQ(std::count(available.begin(), available.end(), "Cost"), 0);
                ASSERT_GE(available.size(), 2u);
                AddKpis(choice, {available[0], available[1]});
                EXPECT_EQ(ProfileListEntries(choice, 754).size(), 3u) << "the fourth is refused";
                // Retail out and in again keeps its record.
                const int retail = static_cast<int>(
                    choice.SendDlgItemMessage(754, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Retail")));
                testsupport::ChooseEntry(choice, 754, retail);
                shelltest::ClickButton(choice, 756);
                AddKpis(choice, {"Retail"});
                // The first candidate out again.
                const int first = static_cast<int>(choice.SendDlgItemMessage(
                    754, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(available[0].c_str())));
                testsupport::DoubleClickEntry(choice, 754, first);
                EXPECT_EQ(ProfileListEntries(choice, 754).size(), 2u);
                shelltest::ClickButton(choice, IDOK);
            });
            shelltest::ClickButton(dlg, 763);
            EXPECT_EQ(GridRows(dlg), (std::vector<std::string>{"Cost|50|Maxmize", "Retail|50|Maxmize"}));
            std::vector<short> states;
            for (POSITION pos = dlg.GetKpis().GetHeadPosition(); pos;)
                states.push_back(dlg.GetKpis().GetNext(pos)->state);
            EXPECT_EQ(states, (std::vector<short>{1, 1}));
            shelltest::ClickButton(dlg, IDCANCEL);
        },
        dialogs);
}

TEST_F(KpiProfiles, TheCommandIsForAdministratorsOnly)
{
    CTestCmdUI allowed;
    allowed.m_nID = 33192;
    allowed.DoUpdate(m_pMain, TRUE);
    EXPECT_TRUE(allowed.m_bEnabled);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(504, [](CDialog& dlg) { dlg.EndDialog(IDCANCEL); });
        m_pMain->SendMessage(WM_COMMAND, 33192);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    CloseApp();
    OpenApp(*s_database, "oxel_kpi", "planner pw 1072 51 dsn u p");
    CTestCmdUI denied;
    denied.m_nID = 33192;
    denied.DoUpdate(m_pMain, TRUE);
    EXPECT_FALSE(denied.m_bEnabled);
    testsupport::DialogScript none;
    m_pMain->SendMessage(WM_COMMAND, 33192);
    EXPECT_TRUE(none.Seen().empty()) << "the handler asks again";
}
