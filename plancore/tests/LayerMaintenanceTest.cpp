// The merchandise/time layer dialogs on a real database and real dialog windows: the layers
// of both layer time levels listed with the current one on top, layers added from periods
// without one and written with consecutive ids, removed only when no section uses them,
// restored when chosen again, a layer's sections copied into an empty layer on the server,
// and the main frame's command open to planners only.
#include "autofront/LayerDialogs.h"
#include "shell/MainFrame.h"

#include "TessGridWnd.h"

#include "GXInit.h"
#include "GXRange.h"

#include "Preference.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/DialogGrid.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using shelltest::DayText;

// Selects one grid row and then tells the dialog of it by message, with the row in wParam. Rows
// count from 1, as row 0 holds the headings.
void SelectRow(CManageLayersDlg& dlg, ROWCOL row)
{
    CTessGridWnd& grid = *dlg.GetGrid();
    // Drops the earlier selection first, so that the dialog is left with this one row and not a
    // growing set.
    grid.SetSelection(nullptr);
    grid.SelectRange(CGXRange().SetRows(row));
    dlg.SendMessage(WM_DLGGRID_SELSTART, row, 0);
}


std::string LayerControlText(CDialog& dlg, int id)
{
    CString text;
    dlg.GetDlgItemText(id, text);
    return static_cast<LPCTSTR>(text);
}

// The cast is unchecked, so listId must name a list box, and index must be below EntryCount. The
// columns of an entry come back in one text, parted by tabs.
std::string Entry(CDialog& dlg, int listId, int index)
{
    auto* pList = static_cast<CListBox*>(dlg.GetDlgItem(listId));
    CString text;
    pList->GetText(index, text);
    return static_cast<LPCTSTR>(text);
}

int EntryCount(CDialog& dlg, int listId) { return static_cast<CListBox*>(dlg.GetDlgItem(listId))->GetCount(); }

// SetCurSel sends no notification of its own, so LBN_SELCHANGE is sent by hand; without it the
// dialog would not learn of the choice.
void ChooseEntry(CDialog& dlg, int listId, int index)
{
    static_cast<CListBox*>(dlg.GetDlgItem(listId))->SetCurSel(index);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, listId)));
}

// As with the list box, setting the selection by code is silent and CBN_SELCHANGE must follow. In
// the full configuration index 0 is the season level (50) and index 1 the month level (51).
void ChooseTimeLevel(CDialog& dlg, int index)
{
    static_cast<CComboBox*>(dlg.GetDlgItem(547))->SetCurSel(index);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(547, CBN_SELCHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, 547)));
}

// One database serves the whole suite, while its layer tables are refilled and the application is
// opened anew for each test. Tests may therefore change the data freely, but must not count on
// what another one left.
class LayerMaintenance : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The users are inserted once, as SetUp does not clear their table. 1061 has type P and
        // opens the application in SetUp; 1062 has type N and is used by the command test.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, user_ident_type) VALUES (1061, 'PLANNER61', 'P'),"
            " (1062, 'VIEWER62', 'N')");
    }
    static void TearDownTestSuite() { s_database.reset(); }
    // Dates are relative to current_date so that the roles of the periods do not age: Spring is
    // always running, January always over, the other months always ahead. Section 901 sits on
    // layer 7, the one layer here that has sections. Layer 9 is of merchandise level 4 and so
    // stays out of the main list. The seeded ids end at 9, so with the counter cleared the first
    // new id is 10.
    void SetUp() override
    {
        // Time levels 50 (seasons of type S) and 51 (periods of type Month), merchandise level 3.
        s_database->Execute(
            "DELETE FROM tsydata.lv7loc; DELETE FROM tsyapp.layer_lkup; DELETE FROM tsyapp.season_lkup;"
            "DELETE FROM tsyapp.period_lkup; DELETE FROM tsyapp.layer_config; DELETE FROM tsyapp.userpref;"
            "INSERT INTO tsyapp.layer_config (layer_config_id, layer_time_level, layer_merch_level, layer_time_type)"
            " VALUES (1, 50, 3, 'S'), (2, 51, 3, 'Month');"
            "INSERT INTO tsyapp.season_lkup (season_lkup_id, season_type, season_name, season_start_date,"
            " season_end_date, cycle_id, season_id) VALUES"
            " (1, 'S', 'Spring', current_date - 10, current_date + 10, 20261, 1),"
            " (2, 'S', 'Summer', current_date + 20, current_date + 50, 20262, 2),"
            " (3, 'X', 'Winter', current_date + 20, current_date + 50, 20263, 3);"
            "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_type, period_name, period_start_date,"
            " period_end_date, cycle_id, period_id) VALUES"
            " (11, 'Month', 'January', current_date - 100, current_date - 70, 2026, 1),"
            " (12, 'Month', 'February', current_date + 30, current_date + 58, 2027, 2),"
            " (13, 'Month', 'March', current_date + 60, current_date + 90, 2027, 3),"
            " (14, 'Month', 'Quarter Four Promotions', current_date + 91, current_date + 120, 20274, 4),"
            " (15, 'Month', 'May', current_date + 121, current_date + 150, 2027, 5);"
            "INSERT INTO tsyapp.layer_lkup (layer_id, layer_name, merch_level, time_id, time_level) VALUES"
            " (5, 'Spring Layer', 3, 1, 50), (6, 'Jan Layer', 3, 11, 51), (7, 'Feb Layer', 3, 12, 51),"
            " (8, 'Mar Layer', 3, 13, 51), (9, 'Other Merch', 4, 14, 51);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, layer, record_type) VALUES (901, 7, 'M');"
            // The layers' key counter starts again above the table.
            "DELETE FROM tsyapp.key_counter WHERE key_group = 0 AND key_no ="
            " (SELECT key_no FROM tsyapp.key_source WHERE table_name = 'tsyapp.layer_lkup')");
        // The rows are in place before the application opens, and the grid library and grid class
        // are set up before a dialog with a grid is made.
        OpenApp(*s_database, "oxel_layermaint", "planner pw 1061 51 dsn u p");
        GXInit();
        CTessGridWnd::RegisterClass();
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CloseApp();
    }

    // All layers as one text, ordered by id so that two calls can be compared, for example "5
    // Spring Layer 3 1 50; 6 Jan Layer 3 11 51". concat_ws skips nulls, so a missing field
    // shortens its record and does not blank it.
    std::string Layers() const
    {
        return s_database->QueryValue(
            "SELECT string_agg(concat_ws(' ', layer_id, layer_name, merch_level, time_id, time_level), '; '"
            " ORDER BY layer_id) FROM tsyapp.layer_lkup");
    }
    // Runs the layer dialog modally with the action as its handler and gives back how it was
    // closed. The script comes from the caller, so that an action can add handlers for the dialogs
    // it opens in turn. The actions here finish by clicking OK or Cancel.
    int RunDialog(std::function<void(CManageLayersDlg&)> action, testsupport::DialogScript& dialogs)
    {
        CManageLayersDlg dlg(nullptr);
        // Capturing by reference holds because DoModal returns before this function does. The cast
        // to a reference throws if the dialog shown is of another class.
        dialogs.OnDialog(511, [&](CDialog& shown) { action(dynamic_cast<CManageLayersDlg&>(shown)); });
        return static_cast<int>(dlg.DoModal());
    }
    // The five columns of each row joined by bars. The result counts from 0 and the grid from 1,
    // so GridRows(dlg)[4] is grid row 5.
    std::vector<std::string> GridRows(CManageLayersDlg& dlg) const
    {
        std::vector<std::string> rows;
        CTessGridWnd& grid = *dlg.GetGrid();
        for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) {
            std::string text;
            for (ROWCOL col = 1; col <= 5; ++col)
                text += (col > 1 ? "|" : "") + shelltest::CellText(grid, row, col);
            rows.push_back(text);
        }
        return rows;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(LayerMaintenance, ListsTheLayersOfBothTimeLevelsByStartDateWithTheCurrentOneOnTop)
{
    testsupport::DialogScript dialogs;
    const int result = RunDialog(
        [&](CManageLayersDlg& dlg) {
            CTessGridWnd& grid = *dlg.GetGrid();
            EXPECT_EQ(shelltest::CellText(grid, 0, 1), "Layer Name");
            EXPECT_EQ(shelltest::CellText(grid, 0, 3), "Merch Level ");
            EXPECT_EQ(shelltest::CellText(grid, 0, 5), "Period End Date");
            // The order follows the start dates, 100 and 10 days ago and then 30 and 60 days
            // ahead, and not the ids, which would put Spring Layer (5) first.
            const std::vector<std::string> expected = {
                "Jan Layer|Season|Department|" + DayText(-100) + "|" + DayText(-70),
                "Spring Layer|Year|Department|" + DayText(-10) + "|" + DayText(10),
                "Feb Layer|Season|Department|" + DayText(30) + "|" + DayText(58),
                "Mar Layer|Season|Department|" + DayText(60) + "|" + DayText(90)};
            EXPECT_EQ(GridRows(dlg), expected) << "a layer of another merchandise level is not listed";
            // Spring Layer runs from 10 days ago to 10 days ahead, so it is the one holding today,
            // and it stands in row 2.
            EXPECT_EQ(dlg.GetCurrentLayerRow(), 2u);
            EXPECT_EQ(grid.GetTopRow(), 2u) << "the layer of today's period is scrolled to the top";
            EXPECT_TRUE(grid.IsReadOnly());
            // In this dialog 548 is Apply, and in the add dialog the same id is the list of
            // periods. Apply is off because nothing has changed; 551 (remove) and 552 (copy) are
            // off while no row is selected.
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 548));
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 551));
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 552));
            // Scrolled back so that the picture shows row 1 as well.
            grid.SetTopRow(1);
            testsupport::SaveScreenshot(dlg, "layer-maintenance");
            shelltest::ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(LayerMaintenance, LayersAddedFromPeriodsWithoutOneAreWrittenWithConsecutiveIdsByApply)
{
    const std::string before = Layers();
    testsupport::DialogScript dialogs;
    RunDialog(
        [&](CManageLayersDlg& dlg) {
            // The handler must be there before button 550 is clicked, since the add dialog runs
            // modally inside that click.
            dialogs.OnDialog(487, [&](CDialog& add) {
                // Of the three seasons Spring has begun and has a layer, and Winter is of type X
                // while level 50 is configured for S. That leaves Summer.
                EXPECT_EQ(EntryCount(add, 548), 1) << "started, saved and other seasons are not offered";
                // The year is the first four digits of the cycle: 20262 gives 2026. The blank
                // before the last tab belongs to the entry.
                EXPECT_EQ(Entry(add, 548, 0), "2026\tSummer\t" + DayText(20) + " \t" + DayText(50));
                EXPECT_EQ(LayerControlText(add, 549), "Summer 2026");
                ChooseTimeLevel(add, 1);
                // January is over, and February and March have layers 7 and 8. The fourth period
                // is still offered although layer 9 uses it, because that layer is of another
                // merchandise level.
                ASSERT_EQ(EntryCount(add, 548), 2) << "past periods and periods with a layer here are left out";
                // "Quarter Four Promotions" is cut to "Quarter Four Pr", and cycle 20274 gives
                // 2027.
                EXPECT_EQ(LayerControlText(add, 549), "Quarter Four Pr 2027") << "15 characters, a blank and the cycle's first four";
                testsupport::SaveScreenshot(add, "add-new-layer");
                // An empty name turns OK off and a typed one turns it on again.
                add.SetDlgItemText(549, "");
                EXPECT_FALSE(testsupport::IsEnabled(add, IDOK));
                add.SetDlgItemText(549, "Q4 Promo");
                EXPECT_TRUE(testsupport::IsEnabled(add, IDOK));
                shelltest::ClickButton(add, IDOK);
            });
            shelltest::ClickButton(dlg, 550);
            // Must stop the test on failure, as the next line reads the fifth element.
            ASSERT_EQ(dlg.GetGrid()->GetRowCount(), 5u);
            EXPECT_EQ(GridRows(dlg)[4], "Q4 Promo|Season|Department|" + DayText(91) + "|" + DayText(120));
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 548));
            SelectRow(dlg, 5);
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 551));
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 552)) << "an unsaved layer has nothing to copy";

            // A fresh handler for the second opening of the add dialog, which now has to know of
            // the layer added but not yet saved.
            dialogs.OnDialog(487, [&](CDialog& add) {
                ChooseTimeLevel(add, 1);
                ASSERT_EQ(EntryCount(add, 548), 1) << "the period of the new layer is taken";
                ChooseEntry(add, 548, 0);
                EXPECT_EQ(LayerControlText(add, 549), "May 2027");
                shelltest::ClickButton(add, IDOK);
            });
            shelltest::ClickButton(dlg, 550);
            EXPECT_EQ(dlg.GetGrid()->GetRowCount(), 6u);
            EXPECT_EQ(Layers(), before) << "nothing is written before Apply";
            // Apply writes both new layers, switches itself off and leaves the dialog open with
            // its rows.
            shelltest::ClickButton(dlg, 548);
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 548));
            EXPECT_EQ(dlg.GetGrid()->GetRowCount(), 6u);
            SelectRow(dlg, 5);
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 552)) << "saved now";
            // Cancel after Apply takes nothing back, so both layers are expected in the table
            // below.
            shelltest::ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    // The ids 10 and 11 follow the highest seeded id, 9, in the order the layers were added. The
    // time ids 14 and 15 are those of the chosen periods.
    EXPECT_EQ(Layers(), before + "; 10 Q4 Promo 3 14 51; 11 May 2027 3 15 51");
}

// Ids another saver took from the layers' key counter (on a connection of its own) are never
// given again.
TEST_F(LayerMaintenance, AnIdAnotherSaverTookFromTheCounterIsNotGivenAgain)
{
    // Takes three ids at once and gets the first of them, so 10, 11 and 12 are gone before the
    // dialog saves.
    EXPECT_EQ(s_database->QueryValue("SELECT tsyapp.next_key(key_no, 0, 3) FROM tsyapp.key_source"
                                     " WHERE table_name = 'tsyapp.layer_lkup'"),
              "10");
    const std::string before = Layers();
    testsupport::DialogScript dialogs;
    RunDialog(
        [&](CManageLayersDlg& dlg) {
            dialogs.OnDialog(487, [&](CDialog& add) {
                // The first period and its suggested name are left as they are, which gives
                // "Quarter Four Pr 2027".
                ChooseTimeLevel(add, 1);
                shelltest::ClickButton(add, IDOK);
            });
            shelltest::ClickButton(dlg, 550);
            shelltest::ClickButton(dlg, 548);
            shelltest::ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    // 13 is the first id after the three taken. Taking the highest id in the table plus one would
    // have given 10.
    EXPECT_EQ(Layers(), before + "; 13 Quarter Four Pr 2027 3 14 51");
}

TEST_F(LayerMaintenance, ARemovedLayerIsDeletedByOkUnlessSectionsUseIt)
{
    const std::string before = Layers();
    testsupport::DialogScript dialogs;
    const int result = RunDialog(
        [&](CManageLayersDlg& dlg) {
            // Row 3 is Feb Layer, id 7, on which section 901 sits.
            SelectRow(dlg, 3);
            {
                // The block ends the message box script before the second removal, for which no
                // box is expected.
                testsupport::MessageBoxScript boxes;
                boxes.Expect("Removing this layer record will delete all MLP records", IDOK);
                shelltest::ClickButton(dlg, 551);
                ASSERT_EQ(boxes.Seen().size(), 1u);
                EXPECT_EQ(boxes.Seen()[0].caption, "Remove layers");
            }
            EXPECT_EQ(dlg.GetGrid()->GetRowCount(), 4u) << "a layer with sections stays";
            // Mar Layer, id 8, has no sections. It leaves the grid at once, but its record stays
            // until OK saves.
            SelectRow(dlg, 4);
            shelltest::ClickButton(dlg, 551);
            EXPECT_EQ(dlg.GetGrid()->GetRowCount(), 3u);
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 548));
            // The selected row is gone, so there is nothing left to remove until another is
            // selected.
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 551));
            EXPECT_EQ(Layers(), before) << "deleted only by the save";
            shelltest::ClickButton(dlg, IDOK);
        },
        dialogs);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Layers(), "5 Spring Layer 3 1 50; 6 Jan Layer 3 11 51; 7 Feb Layer 3 12 51; 9 Other Merch 4 14 51");
}

TEST_F(LayerMaintenance, AnUnsavedLayerIsRemovedAtOnceThoughSectionsWithoutALayerExist)
{
    // A new layer gets its id from the counter at the save. Were it looked up as layer 0 before
    // that, section 902 would be found and would wrongly keep it.
    s_database->Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, layer, record_type) VALUES (902, 0, 'M')");
    const std::string before = Layers();
    testsupport::DialogScript dialogs;
    RunDialog(
        [&](CManageLayersDlg& dlg) {
            // OK on the untouched add dialog takes the first season offered, Summer.
            dialogs.OnDialog(487, [&](CDialog& add) { shelltest::ClickButton(add, IDOK); });
            shelltest::ClickButton(dlg, 550);
            ASSERT_EQ(dlg.GetGrid()->GetRowCount(), 5u);
            SelectRow(dlg, 5);
            shelltest::ClickButton(dlg, 551);
            EXPECT_EQ(dlg.GetGrid()->GetRowCount(), 4u);
            // The list behind the grid must shrink as well, or OK would still have the layer to
            // deal with.
            EXPECT_EQ(dlg.GetLayerList().size(), 4u);
            shelltest::ClickButton(dlg, IDOK);
        },
        dialogs);
    EXPECT_EQ(Layers(), before);
}

TEST_F(LayerMaintenance, ARemovedLayerChosenAgainComesBackWithItsIdAndName)
{
    const std::string before = Layers();
    testsupport::DialogScript dialogs;
    RunDialog(
        [&](CManageLayersDlg& dlg) {
            // Row 4 is Mar Layer, saved with id 8 and period 13.
            SelectRow(dlg, 4);
            shelltest::ClickButton(dlg, 551);
            ASSERT_EQ(dlg.GetGrid()->GetRowCount(), 3u);
            dialogs.OnDialog(487, [&](CDialog& add) {
                ChooseTimeLevel(add, 1);
                // March is back beside the fourth period and May. It starts first, so it is the
                // chosen entry and its name is the one suggested.
                ASSERT_EQ(EntryCount(add, 548), 3) << "the removed layer's period is offered again";
                EXPECT_EQ(LayerControlText(add, 549), "March 2027");
                add.SetDlgItemText(549, "Typed Name");
                shelltest::ClickButton(add, IDOK);
            });
            shelltest::ClickButton(dlg, 550);
            ASSERT_EQ(dlg.GetGrid()->GetRowCount(), 4u);
            // The typed name is dropped: the removed layer itself returns, under the name it was
            // saved with.
            EXPECT_EQ(GridRows(dlg)[3], "Mar Layer|Season|Department|" + DayText(60) + "|" + DayText(90));
            shelltest::ClickButton(dlg, IDOK);
        },
        dialogs);
    EXPECT_EQ(Layers(), before) << "neither deleted nor inserted";
}

TEST_F(LayerMaintenance, CopyMlpCopiesTheSectionsIntoTheChosenEmptyLayerOfTheSameTimeLevel)
{
    testsupport::DialogScript dialogs;
    RunDialog(
        [&](CManageLayersDlg& dlg) {
            // Row 1 is Jan Layer, which has no sections. After the question is answered with yes,
            // the dialog reports that there is nothing to copy and opens no copy dialog.
            SelectRow(dlg, 1);
            {
                testsupport::MessageBoxScript boxes;
                boxes.Expect("Copying MLP layers could take a long time.", IDYES)
                    .Expect("does not contain any \nMerchandise Layout Planning objects.", IDOK);
                shelltest::ClickButton(dlg, 552);
            }
            // The target about to be removed is not offered.
            SelectRow(dlg, 4);
            shelltest::ClickButton(dlg, 551);
            // Feb Layer is still row 3, since the row removed stood below it.
            SelectRow(dlg, 3);
            ASSERT_TRUE(testsupport::IsEnabled(dlg, 552));
            dialogs.OnDialog(488, [&](CDialog& copy) {
                EXPECT_EQ(LayerControlText(copy, 571), "Feb Layer");
                EXPECT_EQ(LayerControlText(copy, 569), "Season");
                EXPECT_EQ(LayerControlText(copy, 567), DayText(30));
                EXPECT_EQ(LayerControlText(copy, 568), DayText(58));
                // Left are Jan Layer (6) and Other Merch (9): Spring Layer is of the other time
                // level, Feb Layer is the source and Mar Layer is marked for removal. Layer 9
                // shows that the targets are not limited to the merchandise level of the main
                // list.
                ASSERT_EQ(EntryCount(copy, 550), 2) << "not the source, nor layers with sections or marked for removal";
                EXPECT_EQ(Entry(copy, 550, 0), "Jan Layer\tSeason\t" + DayText(-100) + "\t" + DayText(-70));
                EXPECT_EQ(Entry(copy, 550, 1), "Other Merch\tSeason\t" + DayText(91) + "\t" + DayText(120));
                auto& target = dynamic_cast<CopyMLPDialog&>(copy);
                EXPECT_EQ(target.GetTargetLayerId(), 6) << "the first is chosen";
                ChooseEntry(copy, 550, 1);
                EXPECT_EQ(target.GetTargetLayerId(), 9);
                EXPECT_EQ(target.GetTargetTimeId(), 14);
                testsupport::SaveScreenshot(copy, "copy-mlp-layers");
                // Declared inside the handler because the success message appears while the copy
                // dialog is still open, after the question scripted outside has been answered.
                testsupport::MessageBoxScript done;
                done.Expect("Layer is copied successfully", IDOK);
                shelltest::ClickButton(copy, IDOK);
            });
            testsupport::MessageBoxScript ask;
            ask.Expect("Do you want to copy layers now?", IDYES);
            shelltest::ClickButton(dlg, 552);
            // The layer dialog and one copy dialog. The first click on 552, with the empty source,
            // therefore opened none.
            EXPECT_EQ(dialogs.Seen().size(), 2u);
            EXPECT_EQ(dlg.GetGrid()->GetRowCount(), 3u) << "the list is not changed by a copy";
            shelltest::ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    // Section 901 stays on layer 7 and its copy is on layer 9. The copy is written by its own
    // dialog, so the Cancel of the layer dialog does not undo it.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(layer::text, ' ' ORDER BY layer) FROM tsydata.lv7loc"), "7 9");
    EXPECT_EQ(Layers(), "5 Spring Layer 3 1 50; 6 Jan Layer 3 11 51; 7 Feb Layer 3 12 51; 8 Mar Layer 3 13 51;"
                        " 9 Other Merch 4 14 51")
        << "Cancel keeps the removed layer";
}

TEST_F(LayerMaintenance, NoLayerConfigurationForALevelListsNothingOfItAndAnEmptyListSavesNothing)
{
    // Without this row the month level has no configuration, so its three layers leave the list
    // and Spring Layer alone remains.
    s_database->Execute("DELETE FROM tsyapp.layer_config WHERE layer_time_level = 51");
    testsupport::DialogScript dialogs;
    const int result = RunDialog(
        [&](CManageLayersDlg& dlg) {
            ASSERT_EQ(GridRows(dlg).size(), 1u);
            // A value that is no id, so that the 0 below must have been written by the call and
            // not left over.
            long id = -5;
            dlg.GetTimeLevelId(1, id);
            EXPECT_EQ(id, 0);
            dialogs.OnDialog(487, [&](CDialog& add) {
                auto* pLevels = static_cast<CComboBox*>(add.GetDlgItem(547));
                ASSERT_EQ(pLevels->GetCount(), 5) << "every level but the unconfigured one";
                CString first;
                pLevels->GetLBText(0, first);
                EXPECT_EQ(first, "Year");
                // With the month level missing from the box, index 1 is now a level that is
                // neither of the two layer levels.
                ChooseTimeLevel(add, 1);
                EXPECT_EQ(EntryCount(add, 548), 0) << "a level below the two layer levels has no periods";
                EXPECT_FALSE(testsupport::IsEnabled(add, IDOK));
                shelltest::ClickButton(add, IDCANCEL);
            });
            shelltest::ClickButton(dlg, 550);
            SelectRow(dlg, 1);
            shelltest::ClickButton(dlg, 551);
            // The first save has the removal of Spring Layer to write and succeeds. The second
            // finds an empty list and returns FALSE.
            EXPECT_FALSE(dlg.SaveLayers() == FALSE) << "the removed layer is deleted";
            EXPECT_FALSE(dlg.SaveLayers()) << "an empty list saves nothing";
            shelltest::ClickButton(dlg, IDOK);
            // OK saves again, fails on the empty list and must not close the dialog, which is why
            // the result below is that of Cancel.
            EXPECT_TRUE(::IsWindow(dlg.m_hWnd)) << "OK after a failed save keeps the dialog open";
            shelltest::ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    EXPECT_EQ(result, IDCANCEL);
    // The record was deleted by the first SaveLayers call, and closing with Cancel does not bring
    // it back.
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.layer_lkup WHERE time_level = 50"), "0");
}

TEST_F(LayerMaintenance, TheCommandIsForPlannersWhileLayersAreKeptPerPeriod)
{
    CTestCmdUI allowed;
    allowed.m_nID = 33190;
    // TRUE asks for the command to be disabled if no handler is found, so an enabled result also
    // shows that the frame handles it.
    allowed.DoUpdate(m_pMain, TRUE);
    EXPECT_TRUE(allowed.m_bEnabled);
    {
        testsupport::DialogScript dialogs;
        // Closes the dialog at once; the test only needs to know that the command opened it.
        dialogs.OnDialog(511, [](CDialog& dlg) { dlg.EndDialog(IDCANCEL); });
        m_pMain->SendMessage(WM_COMMAND, 33190);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", 2);
    CTestCmdUI single;
    single.m_nID = 33190;
    single.DoUpdate(m_pMain, TRUE);
    EXPECT_FALSE(single.m_bEnabled);
    // Set back before the application is reopened, so that the refusal below comes from the user
    // and not from this setting.
    CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", 1);

    CloseApp();
    // Same database, but now user 1062, whose type is N.
    OpenApp(*s_database, "oxel_layermaint", "viewer pw 1062 51 dsn u p");
    CTestCmdUI denied;
    denied.m_nID = 33190;
    denied.DoUpdate(m_pMain, TRUE);
    EXPECT_FALSE(denied.m_bEnabled);
    testsupport::DialogScript none;
    // Sent directly, as a message passes by the disabled menu entry. The empty script declared
    // before it records whether a dialog appears.
    m_pMain->SendMessage(WM_COMMAND, 33190);
    EXPECT_TRUE(none.Seen().empty()) << "the handler asks again";
}
