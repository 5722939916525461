// The lookup table editor opened from the "Configure Lookup Tables" items on a real database:
// rows listed by description, rows added, renamed and deleted in the grid and written on
// Save, the planograms of a deleted planogram group taken out of it.
#include "shell/RivletApp.h"

#include "autofront/AddGroup.h"
#include "autofront/ChangeGroup.h"
#include "viewcfg/LegendBox.h"

#include "Highlight.h"
#include "HighlightSet.h"
#include "EntityBits.h"
#include "FieldIdConv.h"

#include "Hierarchy.h"

#include "CubeDoc.h"

#include "LorvantiDb.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "GXInit.h"
#include "GXResourceIds.h"
#include "TessGridWnd.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"

#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

// Fixture for the editor tests. A test picks a menu command with ItemOf, registers a dialog
// script, and calls OnOpenConfigLkup. The editor is modal, so the script's callback drives it
// through Rows, Type and RowOf while that call is still running. Query then reads the tables to
// see what was really stored.
class LookupTableEditor : public OwnDatabaseTest {
protected:
    // The order counts: the rows exist before the log on, the application before the map is loaded
    // into it, and the map before the lookup menu is filled.
    void SetUp() override
    {
        testsupport::QtApp();
        GXInit();
        // A dialog template can only create a control whose window class is already registered, so
        // this comes before any editor is opened.
        CTessGridWnd::RegisterClass();
        // The program's templates and texts.
        m_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_resources, m_resources);
        // Fills the three tables afresh, so a test does not depend on what another one saved.
        // Snacks (1) holds planograms 7101 and 7102, Drinks (2) holds 7103. Group 0 is the row the
        // editor must not list, and the group that planograms of a deleted group fall to. Layer
        // ids end at 3, which the test of added rows relies on.
        s_database->Execute(
            "DELETE FROM tsydata.lv7loc; DELETE FROM tsydata.groupmaster; DELETE FROM tsyapp.layer_lkup;"
            "INSERT INTO tsydata.groupmaster (group_master_id, group_desc) VALUES (1, 'Snacks'), (2, 'Drinks'),"
            " (0, 'Ungrouped');"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, group_master_id) VALUES (7101, 1), (7102, 1), (7103, 2);"
            "INSERT INTO tsyapp.layer_lkup (layer_id, layer_name) VALUES (1, 'Base'), (2, 'Promotion'),"
            " (3, 'Seasonal')");
        testsupport::LogOnTo(*s_database, "oxel_lookupedit");
        m_app = std::make_unique<CShellTestApp>();
        testsupport::LoadMap(*m_app, m_map);
        // The menu copy's "Configure Lookup Tables" pop-up with the map's lookup tables.
        MakeLookupMenu(m_app->m_AppMenu);
        m_app->InsertLookupMenu();
    }
    // Undoes SetUp backwards: the menu goes while the application that holds it still exists, the
    // application before the log off, and the resource module last, since windows and menus may
    // take their texts from it.
    void TearDown() override
    {
        m_app->m_AppMenu.DestroyMenu();
        m_app.reset();
        testsupport::LogOff();
        AfxRemoveResourceModule(m_resources, m_resources);
    }

    // The command of the menu item that names the table.
    UINT ItemOf(const char* stored)
    {
        // The stored name and the menu text are different names for one table, so the search takes
        // two steps: stored name to table number to the map's display name, then display name to
        // the command whose item carries it.
        const int tableNo = m_map.GetTableNo(stored);
        CObList tables;
        m_map.GetAllTables(tables);
        CString name;
        for (POSITION pos = tables.GetHeadPosition(); pos;) {
            const auto* pTable = static_cast<const CMapTable*>(tables.GetNext(pos));
            if (pTable->GetId() == tableNo)
                name = pTable->GetName();
        }
        // Tries twenty command ids, 5000 to 5019. GetMenuString returns 0 for an id without an
        // item, so the text is compared only where an item was found.
        for (UINT id = 5000; id <= 5019; ++id) {
            CString text;
            if (m_app->m_AppMenu.GetMenuString(id, text, MF_BYCOMMAND) && text == name)
                return id;
        }
        // ADD_FAILURE does not stop the test. The 0 returned lies outside the searched ids, so it
        // cannot be taken for another table's command.
        ADD_FAILURE() << stored << " has no item";
        return 0;
    }
    // The grid's rows: id and description.
    static std::vector<std::string> Rows(CAddGroup& dialog)
    {
        // Each row becomes one string, such as "2 Drinks" for id 2. Data rows count from 1 up to
        // and including GetRowCount(), and a dialog without a grid gives an empty list, which then
        // fails the caller's comparison.
        std::vector<std::string> rows;
        CTessGridWnd* pGrid = dialog.GetGrid();
        for (ROWCOL row = 1; pGrid && row <= pGrid->GetRowCount(); ++row) {
            // The grid answers in one buffer: each value is copied before the next is asked.
            const std::string id = pGrid->GetValueRowCol(row, 1).GetString();
            rows.push_back(id + " " + pGrid->GetValueRowCol(row, 2).GetString());
        }
        return rows;
    }
    // Types a description into a row as the user does: the edit ends with its validation.
    static void Type(CAddGroup& dialog, ROWCOL row, const char* text)
    {
        // ASSERT_NE returns from the function it stands in, so this helper must return void, and a
        // missing grid ends only the helper, not the calling test.
        CTessGridWnd* pGrid = dialog.GetGrid();
        ASSERT_NE(pGrid, nullptr);
        pGrid->SetFocus();
        pGrid->SetCurrentCell(row, 2);
        // The key press opens the cell's edit control, which TypeText then finds by its control
        // id. The X does not survive: the tests expect the typed text alone, such as "Clearance".
        testsupport::PressKey('X');
        testsupport::TypeText(*pGrid, GX_IDS_CTRL_EDIT, text);
        // Ends the edit and hands its text to the cell. Without it the text would still sit in the
        // edit control when the test reads the grid or presses a button.
        pGrid->TransferCurrentCell();
        testsupport::PumpMessages();
    }
    // Gives the first row with that description. Adding, renaming and deleting change the rows, so
    // look a row up right before using it and do not keep the number.
    static ROWCOL RowOf(CAddGroup& dialog, const char* name)
    {
        CTessGridWnd* pGrid = dialog.GetGrid();
        for (ROWCOL row = 1; pGrid && row <= pGrid->GetRowCount(); ++row)
            if (pGrid->GetValueRowCol(row, 2) == name)
                return row;
        // The failure is recorded and the caller goes on with 0, which is not a data row, as those
        // start at 1.
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    // Asks the database directly, so a check sees what was saved and not what the grid shows.
    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }

    // Kept from SetUp because TearDown must remove the same module handle that was added.
    HINSTANCE m_resources = nullptr;
    CSchemaMapping m_map;
    std::unique_ptr<CShellTestApp> m_app;
};

}  // namespace

// The expected rows show both rules at once: Drinks (2) stands before Snacks (1), so the order is
// by description and not by id, and Ungrouped is absent because its id is 0.
TEST_F(LookupTableEditor, TheItemOpensItsTableByDescriptionWithoutRowsOfIdZero)
{
    const UINT item = ItemOf("TSYDATA.GROUPMASTER");
    CString name;
    m_app->m_AppMenu.GetMenuString(item, name, MF_BYCOMMAND);
    // The script must exist before the command is sent, because OnOpenConfigLkup does not return
    // until the dialog has closed.
    DialogScript script;
    script.OnDialog(CAddGroup::IDD, [&](CDialog& d) {
        auto& dialog = dynamic_cast<CAddGroup&>(d);
        CString title;
        dialog.GetWindowText(title);
        EXPECT_EQ(title, name);
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"2 Drinks", "1 Snacks"}));
        // The id column is hidden by a width of 0 but stays in the grid, which is why Rows can
        // still read the ids.
        EXPECT_EQ(dialog.GetGrid()->GetColWidth(1), 0);
        testsupport::SaveScreenshot(dialog, "lookup-table-editor");
        // Ends the modal loop; without a closing button the call to OnOpenConfigLkup would not
        // come back.
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(m_app->OnOpenConfigLkup(item), TRUE);
    EXPECT_EQ(script.Seen().size(), 1u);
    // An item the map does not name opens nothing.
    EXPECT_EQ(m_app->OnOpenConfigLkup(5019 + 1), TRUE);
}

// Makes the same edits twice, first left with Cancel and then with OK, so the only difference
// between the two results is the save.
TEST_F(LookupTableEditor, AddedRenamedAndDeletedRowsAreWrittenOnSaveOnly)
{
    DialogScript script;
    // Leaves the dialog open on purpose: each caller ends it with its own button.
    auto edit = [&](CDialog& d) {
        auto& dialog = dynamic_cast<CAddGroup&>(d);
        // Button 346 appends an empty row, so right after the click GetRowCount() is the number of
        // the new row: 4 with the three layers of SetUp.
        ClickButton(dialog, 346);
        Type(dialog, dialog.GetGrid()->GetRowCount(), "Clearance");
        Type(dialog, RowOf(dialog, "Promotion"), "Promotions");
        // Button 533 deletes the row of the current cell, so the cell has to be placed in the
        // Seasonal row first.
        dialog.GetGrid()->SetCurrentCell(RowOf(dialog, "Seasonal"), 2);
        {
            MessageBoxScript none;  // other tables are not asked
            ClickButton(dialog, 533);
            EXPECT_TRUE(none.Seen().empty());
        }
        // Three rows, one added and one deleted: 3 + 1 - 1 = 3.
        EXPECT_EQ(dialog.GetGrid()->GetRowCount(), 3u);
    };
    script.OnDialog(CAddGroup::IDD, [&](CDialog& d) {
        edit(d);
        ClickButton(d, IDCANCEL);
    });
    m_app->OnOpenConfigLkup(ItemOf("TSYAPP.LAYER_LKUP"));
    // In SQL, joining text with null gives null, and string_agg skips nulls. Without coalesce a
    // layer saved without a name would vanish from the result instead of showing as its bare id.
    const std::string stored = "SELECT string_agg(layer_id || ' ' || coalesce(layer_name, ''), ',' ORDER BY layer_id)"
                               " FROM tsyapp.layer_lkup";
    // Cancel has thrown away all three edits, so the second run starts from the same rows as the
    // first.
    EXPECT_EQ(Query(stored), "1 Base,2 Promotion,3 Seasonal");

    // The handler for the second opening of the same dialog; it differs from the first only in
    // closing with OK.
    script.OnDialog(CAddGroup::IDD, [&](CDialog& d) {
        edit(d);
        ClickButton(d, IDOK);
    });
    m_app->OnOpenConfigLkup(ItemOf("TSYAPP.LAYER_LKUP"));
    // The program chooses the new id, so it is read back by name and used in the last comparison,
    // not written down here.
    const std::string added = Query("SELECT layer_id FROM tsyapp.layer_lkup WHERE layer_name = 'Clearance'");
    // Has to be fatal: std::stol throws on an empty string.
    ASSERT_FALSE(added.empty());
    // The new id must lie above 3, the highest one in use when the dialog opened, although layer 3
    // is deleted in the same save.
    EXPECT_GT(std::stol(added), 3);
    EXPECT_EQ(Query(stored), "1 Base,2 Promotions," + added + " Clearance");
}

// An open legend of the layers names a renamed layer by its new name once the rename is saved.
TEST_F(LookupTableEditor, ARenameSavedRedrawsTheOpenLegendsOfTheTable)
{
    // The set, the highlight and the legend are built by hand and live through the whole test, so
    // the second reading comes from the same legend object as the first.
    CHighlightSet set(0, "", 52);
    auto* pHighlight = new FHighlight;
    pHighlight->SetField(CFieldIdConv::AppField2MapField(79, HL_SECTION, ENTITY_LOCATION));
    pHighlight->SetDataType(DV_LONG);
    // The breakpoint's value is 2, the id of the layer Promotion. The legend has to turn that id
    // into the layer's name, which is what makes its text depend on the lookup table.
    CDV two(DV_LONG);
    two.SetNum(2L);
    pHighlight->AddBreakpoint(CGenericData(two), 1, RGB(255, 0, 0));
    // From here on the test reaches the highlight only through the set and does not delete it
    // itself.
    set.SetHighlight(HL_SECTION, pHighlight);
    CLegendBox legend(nullptr, &set, HL_SECTION, "Layers");
    // Reads the legend from its start on each call: BeginFetchingData starts over, and FetchData
    // hands out one row at a time until it returns -1.
    auto texts = [&legend] {
        std::vector<std::string> rows;
        legend.BeginFetchingData();
        int colour = 0;
        CString text;
        while (legend.FetchData(colour, text) != -1)
            rows.push_back(static_cast<LPCTSTR>(text));
        return rows;
    };
    // Fatal, because the check after the save proves something only if the legend showed the old
    // name first.
    ASSERT_EQ(texts().back(), " = Promotion");
    DialogScript script;
    script.OnDialog(CAddGroup::IDD, [&](CDialog& d) {
        auto& dialog = dynamic_cast<CAddGroup&>(d);
        Type(dialog, RowOf(dialog, "Promotion"), "Promotions");
        ClickButton(dialog, IDOK);
    });
    // Nothing in the test tells the legend about the change. The new name below must come from
    // what the save itself sets off.
    m_app->OnOpenConfigLkup(ItemOf("TSYAPP.LAYER_LKUP"));
    EXPECT_EQ(texts().back(), " = Promotions");
    s_database->Execute("UPDATE tsyapp.layer_lkup SET layer_name = 'Promotion' WHERE layer_id = 2");
}

// One pass answers No and the next Yes. The tables are queried only after both, so the No pass is
// checked by its row count and by Snacks still being there for the Yes pass to find.
TEST_F(LookupTableEditor, ADeletedGroupAsksAndTakesItsPlanogramsOutFirst)
{
    // A planogram whose group became null shows as "7101:null". Without coalesce the whole entry
    // would be null and string_agg would leave it out.
    const std::string groups = "SELECT string_agg(lv7loc_id || ':' || coalesce(group_master_id::text, 'null'), ','"
                               " ORDER BY lv7loc_id) FROM tsydata.lv7loc";
    // No has to come first: after Yes the Snacks row is gone, and RowOf would fail in the next
    // pass.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        DialogScript script;
        script.OnDialog(CAddGroup::IDD, [&](CDialog& d) {
            auto& dialog = dynamic_cast<CAddGroup&>(d);
            dialog.GetGrid()->SetCurrentCell(RowOf(dialog, "Snacks"), 2);
            MessageBoxScript boxes;
            // The question names the group in quotes, so the script also checks that the right row
            // is about to be deleted.
            boxes.Expect("Any planograms that have been assigned to this group will become unassigned.  "
                         "Are you sure that you want to delete the group:  'Snacks'?",
                         answer);
            ClickButton(dialog, 533);
            // The grid starts with two rows, as group 0 is not listed. Yes removes Snacks at once,
            // before the save; No leaves both.
            EXPECT_EQ(Rows(dialog).size(), answer == IDYES ? 1u : 2u);
            // Pressed in both passes, so a refused deletion is shown to survive a save as well.
            ClickButton(dialog, IDOK);
        });
        m_app->OnOpenConfigLkup(ItemOf("TSYDATA.GROUPMASTER"));
    }
    // 7101 and 7102 move from group 1 to group 0, not to null, and 7103 keeps its group.
    EXPECT_EQ(Query(groups), "7101:0,7102:0,7103:2");
    EXPECT_EQ(Query("SELECT string_agg(group_master_id::text, ',' ORDER BY group_master_id) FROM tsydata.groupmaster"),
              "0,2");
}

// The planograms cannot be read: the driver's text is shown, the group stays and the dialog
// stays open with its rows, ready to be saved again.
TEST_F(LookupTableEditor, AGroupWhosePlanogramsCannotBeReadStaysWithTheDialogOpen)
{
    // Makes the planograms unreadable by renaming the column the save needs. The destructor puts
    // the name back however the block is left, and the queries at the end of the test depend on
    // that.
    struct ColumnAway {
        ColumnAway() { s_database->Execute("ALTER TABLE tsydata.lv7loc RENAME COLUMN group_master_id TO group_away"); }
        ~ColumnAway() { s_database->Execute("ALTER TABLE tsydata.lv7loc RENAME COLUMN group_away TO group_master_id"); }
    };
    DialogScript script;
    script.OnDialog(CAddGroup::IDD, [&](CDialog& d) {
        auto& dialog = dynamic_cast<CAddGroup&>(d);
        // A second, harmless edit beside the deletion, to show what happens to the other rows when
        // one of them fails.
        Type(dialog, RowOf(dialog, "Drinks"), "Beverages");
        dialog.GetGrid()->SetCurrentCell(RowOf(dialog, "Snacks"), 2);
        {
            MessageBoxScript boxes;
            // Part of the text is enough here; the whole question is checked in the test before
            // this one.
            boxes.Expect("Are you sure", IDYES);
            ClickButton(dialog, 533);
        }
        {
            // The column is away only while OK is handled. It is declared before the message box
            // script, so it is restored after that script has ended.
            ColumnAway away;
            MessageBoxScript boxes;
            // The expected part is the name of the missing column, so the box must carry the
            // driver's own text and not a general message.
            boxes.Expect("group_master_id", IDOK);
            ClickButton(dialog, IDOK);
        }
        EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
        // The grid keeps the user's edits after the failed save: Beverages stays renamed and
        // Snacks stays off the list, although Snacks is still in the table.
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"2 Beverages"}));
        // Cancel does not take back what the failed save had already written: the new name
        // Beverages is found in the table below.
        ClickButton(dialog, IDCANCEL);
    });
    m_app->OnOpenConfigLkup(ItemOf("TSYDATA.GROUPMASTER"));
    // The rename came before the group in list order, Drinks before Snacks by description.
    EXPECT_EQ(Query("SELECT string_agg(group_master_id || ' ' || group_desc, ',' ORDER BY group_master_id)"
                    " FROM tsydata.groupmaster"),
              "0 Ungrouped,1 Snacks,2 Beverages");
    // These are 7101 and 7102: the failed deletion has not moved either of them.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc WHERE group_master_id = 1"), "2");
}

// Goes through the dialog three times, for several planograms, for a single one and without any
// group. Each part starts from the groups the one before it left.
TEST_F(LookupTableEditor, TheGroupChangeMovesTheSelectedPlanogramsIntoTheChosenGroup)
{
    const std::string groups = "SELECT string_agg(lv7loc_id || ':' || coalesce(group_master_id::text, 'null'), ','"
                               " ORDER BY lv7loc_id) FROM tsydata.lv7loc";
    // The label begins with the hierarchy's name for this level, so the expected text is built
    // from the same source instead of a fixed word.
    CString level;
    CLocationHierarchy().GetName(HL_SECTION, level);
    {
        const long ids[] = {7101, 7102, 7103};
        // The form for several planograms takes a count and an array of ids. The count must match
        // the array, and the array is declared first so that it outlives the dialog.
        CChangeGroup dialog(m_app->GetLorvantiDb(), 3, "", ids);
        // Set before DoModal, so that the label built when the dialog opens says that a group is
        // selected instead of naming one planogram.
        dialog.m_bSeveral = TRUE;
        DialogScript script;
        script.OnDialog(CChangeGroup::IDD, [&](CDialog& d) {
            auto& change = dynamic_cast<CChangeGroup&>(d);
            CString label;
            change.GetDlgItemText(526, label);
            EXPECT_EQ(std::string(label), std::string(level) + " Id:   Group of POGS Selected");
            std::vector<std::string> entries;
            for (int i = 0; i < change.m_ctlGroups.GetCount(); ++i) {
                CString text;
                change.m_ctlGroups.GetLBText(i, text);
                entries.emplace_back(text);
            }
            // Unlike the editor, this list offers group 0 too, so planograms can be put back into
            // Ungrouped.
            EXPECT_EQ(entries, (std::vector<std::string>{"Drinks", "Snacks", "Ungrouped"})) << "every row, by name";
            // The first entry is already chosen, so the plain OK below means Drinks, id 2.
            EXPECT_EQ(change.m_ctlGroups.GetCurSel(), 0);
            testsupport::SaveScreenshot(change, "change-group");
            ClickButton(change, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    // All three ids now carry group 2; 7103 had it from the start.
    EXPECT_EQ(Query(groups), "7101:2,7102:2,7103:2");
    {
        CChangeGroup dialog(m_app->GetLorvantiDb(), "Cereal Aisle", 7101);
        DialogScript script;
        script.OnDialog(CChangeGroup::IDD, [&](CDialog& d) {
            auto& change = dynamic_cast<CChangeGroup&>(d);
            CString label;
            change.GetDlgItemText(526, label);
            EXPECT_EQ(std::string(label), std::string(level) + " Id:  Cereal Aisle");
            // The list is sorted by name, so entry 1 is Snacks, whose id is also 1.
            change.m_ctlGroups.SetCurSel(1);
            ClickButton(change, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    // Only the id handed to the dialog has changed; 7102 and 7103 keep the group from the first
    // part.
    EXPECT_EQ(Query(groups), "7101:1,7102:2,7103:2");
    // Without groups to choose from, OK is Cancel.
    s_database->Execute("DELETE FROM tsydata.groupmaster");
    CChangeGroup dialog(m_app->GetLorvantiDb(), "Cereal Aisle", 7101);
    DialogScript script;
    script.OnDialog(CChangeGroup::IDD, [&](CDialog& d) {
        EXPECT_EQ(dynamic_cast<CChangeGroup&>(d).m_ctlGroups.GetCount(), 0);
        ClickButton(d, IDOK);
    });
    // The click was on OK, but with an empty list the dialog answers IDCANCEL, and the planograms
    // keep the group ids they had.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Query(groups), "7101:1,7102:2,7103:2");
}
