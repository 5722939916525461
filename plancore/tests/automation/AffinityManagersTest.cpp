// The product affinity group manager and its sub-group manager on a database of the schema,
// driven through their grids and buttons: what opening shows, the validation of names and
// colours, what OK writes (and what it leaves), deletions with what hangs on a group, the
// products assigned to a group and sub-group, the sub-groups edited from a group's row, and a
// failed save that rolls back and keeps the dialog.
#include "affinity/AffinityManagerDlg.h"
#include "affinity/AffinitySubgroupManagerDlg.h"
#include "scorecard/AutoSetGrid.h"

#include "GXRange.h"
#include "GXStyle.h"

#include "SchemaDialogTest.h"
#include "DialogHooks.h"
#include "MouseClicks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

namespace {

// BPT 7001 with two groups (Family red with a sub-group, Kids green kept on one shelf) and a
// product in each; another BPT's group that must never show.
const char* const kAffinityData =
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid) VALUES (7001, 'BPT-7001'), (7002, 'BPT-7002');"
    "INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_name) VALUES (7001, 'Breakfast Cereal   '), (7002, 'Tea');"
    "INSERT INTO tsydata.affinity_group (aff_grp_id, location_id, location_level, aff_name, aff_color,"
    " use_prod_sequence) VALUES (501, 7001, 7, 'Family', 255, 0), (502, 7001, 7, 'Kids', 65280, 1),"
    " (503, 7002, 7, 'Green Tea', 1, 0);"
    "INSERT INTO tsydata.affinity_subgroup (aff_subgrp_id, aff_grp_id, location_id, aff_name, aff_color,"
    " use_prod_sequence) VALUES (611, 501, 7001, 'Top shelf', 16711680, 0);"
    "INSERT INTO tsydata.affinity_element (aff_elem_id, aff_grp_id, aff_subgrp_id, lv10loc_id) VALUES"
    " (701, 501, 611, 9001), (702, 502, NULL, 9002);";

std::string AffinityCell(CAutoSetGrid& grid, ROWCOL row, ROWCOL col) { return std::string(grid.GetValueRowCol(row, col)); }

// Reads the drop-down list of the sub-group column. Entries are separated by "\r\n", and the
// cell's value is a zero-based position in that list: with "<No Sub-Group>\r\nTop shelf\r\n", "0"
// is no sub-group and "1" is Top shelf.
std::string ChoicesOf(CAutoSetGrid& grid, ROWCOL row)
{
    CGXStyle style;
    grid.GetStyleRowCol(row, 4, style);
    return std::string(style.GetChoiceList());
}

// A click on the row's header, as a planner selects a whole row.
void ClickRowHeader(CAutoSetGrid& grid, ROWCOL row)
{
    // Column 0 is the header column. The click matters because the delete, sub-group and assign
    // buttons depend on a selected row, which setting the current cell is not relied on to
    // provide.
    const CRect header = grid.CalcRectFromRowColEx(row, 0);
    testsupport::ClickAt(grid, header.CenterPoint().x, header.CenterPoint().y);
}

// A cell's text as typing it and leaving the cell stores it.
void TypeCell(CAutoSetGrid& grid, ROWCOL row, ROWCOL col, const char* text)
{
    grid.SetCurrentCell(row, col);
    grid.SetValueRange(CGXRange(row, col), text);
}

// The colour column's cell double-clicked and the colour chosen in the colour dialog.
void ChooseCellColor(CAutoSetGrid& grid, ROWCOL row, unsigned long rgb)
{
    // The script has to be registered before the double-click, because the colour dialog opens and
    // is answered while that click is being handled.
    DialogScript colours;
    colours.OnDialog(0, [rgb](CDialog& dialog) { testsupport::ChooseColor(dialog, rgb); });
    // The name cell is made current first, so the double-click lands on a colour cell that is not
    // the current one.
    grid.SetCurrentCell(row, 1);
    const CRect cell = grid.CalcRectFromRowColEx(row, 2);
    testsupport::DoubleClickAt(grid, cell.CenterPoint().x, cell.CenterPoint().y);
}

// The dialogs are modal, so a test hands its steps to a script that runs them once the dialog with
// the given id is shown: 2044 for groups, 2085 for sub-groups. In both, button 346 adds a row and
// 219 deletes the selected one. In the group manager, 2098 opens the sub-groups and 2046 assigns
// the products and closes with IDOK. Results are then read straight from the database.
class AffinityManagers : public SchemaDialogTest {
protected:
    void SetUp() override { Open(kAffinityData); }

    // The group manager run with the action inside it; its result.
    int RunManager(const std::function<void(AffinityManagerDlg&)>& action, CUIntArray* pNew = nullptr,
                   CUIntArray* pAssigned = nullptr)
    {
        DialogScript dialogs;
        // The cast is to a reference, so a dialog of another class under this id throws instead of
        // handing the action a null pointer.
        dialogs.OnDialog(2044, [&](CDialog& shown) { action(dynamic_cast<AffinityManagerDlg&>(shown)); });
        // The last argument turns on assigning and is true as soon as either product list is
        // given. Without lists the dialog only manages groups, and button 2046 stays disabled.
        AffinityManagerDlg dlg(m_app->GetLorvantiDb(), 7001, pNew, pAssigned, pNew || pAssigned);
        return static_cast<int>(dlg.DoModal());
    }
    // Gives each group as name, colour and shelf flag, such as "Family 255 0". A null in one of
    // the three would make the whole entry null, and string_agg leaves nulls out.
    static std::string Groups()
    {
        // The fixture's groups first, then those the dialog inserted (their ids are lower).
        return Query("SELECT string_agg(aff_name || ' ' || aff_color || ' ' || use_prod_sequence, ', ' ORDER BY "
                     "aff_grp_id < 500, aff_grp_id) FROM tsydata.affinity_group WHERE location_id = 7001");
    }
    static std::string Elements()
    {
        // The coalesce keeps products without a sub-group in the list, as "9002:Kids:null"; a bare
        // null would make the entry vanish. The inner join lists only elements whose group row
        // still exists.
        return Query("SELECT string_agg(lv10loc_id || ':' || g.aff_name || ':' || coalesce(e.aff_subgrp_id::text, "
                     "'null'), ', ' ORDER BY lv10loc_id) FROM tsydata.affinity_element e JOIN "
                     "tsydata.affinity_group g ON g.aff_grp_id = e.aff_grp_id");
    }
};

}  // namespace

TEST_F(AffinityManagers, OpeningShowsTheBptsGroupsInColouredRowsWithNoSubGroupChosen)
{
    const int result = RunManager([](AffinityManagerDlg& dlg) {
        CAutoSetGrid& grid = *dlg.GetGrid();
        // The name is stored with three trailing blanks, so this also checks that the dialog trims
        // it.
        EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 2029), "Breakfast Cereal");
        EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 2030), "BPT-7001");
        EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 2032).back(), ':');
        for (ROWCOL col = 1; col <= 4; ++col)
            EXPECT_EQ(AffinityCell(grid, 0, col), (std::vector<std::string>{"", "Affinity Group Name", "Color",
                                                                     "Keep on same shelf", "Sub-Group Name"}[col]));
        // Green Tea belongs to BPT 7002 and must not be counted. A failed ASSERT returns from this
        // lambda only; the checks after RunManager still run.
        ASSERT_EQ(grid.GetRowCount(), 2u);
        EXPECT_EQ(AffinityCell(grid, 1, 1) + " " + AffinityCell(grid, 1, 2) + " " + AffinityCell(grid, 1, 3), "Family 255 0");
        EXPECT_EQ(AffinityCell(grid, 2, 1) + " " + AffinityCell(grid, 2, 2) + " " + AffinityCell(grid, 2, 3), "Kids 65280 1");
        // The products' sub-groups are not shown: every row starts at "<No Sub-Group>".
        EXPECT_EQ(ChoicesOf(grid, 1), "<No Sub-Group>\r\nTop shelf\r\n");
        EXPECT_EQ(ChoicesOf(grid, 2), "<No Sub-Group>\r\n");
        EXPECT_EQ(AffinityCell(grid, 1, 4), "0");
        // Delete, sub-groups and assign all start disabled because no row is selected yet.
        for (int id : {219, 2098, 2046})
            EXPECT_FALSE(testsupport::IsEnabled(dlg, id)) << id;
        ClickRowHeader(grid, 1);
        EXPECT_TRUE(testsupport::IsEnabled(dlg, 219));
        EXPECT_TRUE(testsupport::IsEnabled(dlg, 2098));
        EXPECT_FALSE(testsupport::IsEnabled(dlg, 2046)) << "never in manage mode";

        // Red (255) draws as a black frame a tenth inside the cell with red within.
        const QImage image = testsupport::ClientPicture(grid);
        testsupport::SaveScreenshot(dlg, "affinity-group-manager");
        // QImage returns alpha in the top byte; the mask leaves plain RGB to compare.
        const auto at = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
        const CRect cell = grid.CalcRectFromRowColEx(2, 2);
        CRect swatch(cell.left, cell.top + 1, cell.right - 1, cell.bottom - 1);
        // Repeats the inset expected of the drawing, in whole pixels: a 100 by 20 area loses 10 on
        // the left and right and 2 at the top and bottom. The first pixel inside must then be
        // frame.
        swatch.DeflateRect(swatch.Width() / 10, swatch.Height() / 10);
        EXPECT_EQ(at(swatch.left, swatch.CenterPoint().y), 0u) << "the black frame";
        // Stored colours keep red in the low byte, while QImage keeps blue there. Green is the
        // middle byte in both, so 65280 (0x00FF00) compares unchanged, whereas 255 would read back
        // as 0xFF0000.
        EXPECT_EQ(at(swatch.CenterPoint().x, swatch.CenterPoint().y), 0x00FF00u) << "65280 is green inside";
        dlg.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(AffinityManagers, NamesMustBeFilledAndUniqueAndColoursUnique)
{
    struct Case {
        const char* name;
        std::function<void(CAutoSetGrid&, AffinityManagerDlg&)> edit;
        bool valid;
    } cases[] = {
        {"two new rows left white",
         [](CAutoSetGrid& grid, AffinityManagerDlg& dlg) {
             // New rows start with colour 16777215, so two of them clash on colour although their
             // names differ.
             ClickButton(dlg, 346);
             ClickButton(dlg, 346);
             TypeCell(grid, 3, 1, "Oats");
             TypeCell(grid, 4, 1, "Muesli");
         },
         false},
        {"an empty name",
         [](CAutoSetGrid&, AffinityManagerDlg& dlg) { ClickButton(dlg, 346); }, false},
        {"a name the same but for case",
         [](CAutoSetGrid& grid, AffinityManagerDlg& dlg) {
             // Validation compares names with regard to case, so "family" may stand beside
             // "Family". Its white is not taken either, which leaves the name as the only thing
             // tested.
             ClickButton(dlg, 346);
             TypeCell(grid, 3, 1, "family");
         },
         true},
        {"a colour taken",
         [](CAutoSetGrid& grid, AffinityManagerDlg& dlg) {
             // The name is new, so the failure can only come from 255, which Family already has.
             ClickButton(dlg, 346);
             TypeCell(grid, 3, 1, "Oats");
             ChooseCellColor(grid, 3, 255);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxScript boxes;
        if (!c.valid)
            boxes.Expect("must have a unique name and color", IDYES).Expect("must have a unique name and color", IDNO);
        // An invalid case presses OK twice. The first message is answered Yes and the dialog stays
        // open; the second is answered No, which closes it with IDCANCEL and writes nothing.
        const int result = RunManager([&c](AffinityManagerDlg& dlg) {
            c.edit(*dlg.GetGrid(), dlg);
            dlg.SendMessage(WM_COMMAND, IDOK);
            if (!c.valid) {
                EXPECT_TRUE(dlg.IsWindowVisible()) << "Yes keeps the dialog for editing";
                dlg.SendMessage(WM_COMMAND, IDOK);
            }
        });
        EXPECT_EQ(result, c.valid ? IDOK : IDCANCEL);
        EXPECT_EQ(Groups(), c.valid ? "Family 255 0, Kids 65280 1, family 16777215 0" : "Family 255 0, Kids 65280 1");
        // The cases share one database, so the group added by the valid case is removed before the
        // next one runs.
        Execute("DELETE FROM tsydata.affinity_group WHERE aff_grp_id NOT IN (501, 502, 503)");
    }
}

TEST_F(AffinityManagers, OkWritesRenamesColoursFlagsAndNewGroupsButNotACaseOnlyRename)
{
    const int result = RunManager([](AffinityManagerDlg& dlg) {
        CAutoSetGrid& grid = *dlg.GetGrid();
        // Saving ignores a rename that changes only case, although validation treats such names as
        // different. The new colour of the same row is still written, hence "Family 170 0" below
        // (0x0000AA is 170).
        TypeCell(grid, 1, 1, "FAMILY");
        ChooseCellColor(grid, 1, 0x0000AA);
        TypeCell(grid, 2, 1, "Children");
        grid.SetValueRange(CGXRange(2, 3), "0");
        ClickButton(dlg, 346);
        ROWCOL row = 0, col = 0;
        grid.GetCurrentCell(row, col);
        // Row and column are checked in one number: row 3, column 1 gives 31.
        EXPECT_EQ(row * 10 + col, 31u) << "the new row's name is current";
        EXPECT_EQ(AffinityCell(grid, 3, 2), "16777215");
        EXPECT_EQ(ChoicesOf(grid, 3), "<No Sub-Group>\r\n");
        // The apostrophes must reach the table intact through the insert; the query below doubles
        // them for its own literal.
        TypeCell(grid, 3, 1, "O'Brien's");
        dlg.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Groups(), "Family 170 0, Children 65280 0, O'Brien's 16777215 0");
    EXPECT_EQ(Query("SELECT location_level FROM tsydata.affinity_group WHERE aff_name = 'O''Brien''s'"), "7");
}

TEST_F(AffinityManagers, ADeletedGroupTakesItsProductsAndSubGroupsAndANeverSavedRowWritesNothing)
{
    MessageBoxScript boxes;
    // One confirmation for the unsaved row and one for Family: the question is asked even when
    // nothing is stored yet.
    boxes.Expect("delete the selected Affinity Group", IDYES).Expect("delete the selected Affinity Group", IDYES);
    const int result = RunManager([](AffinityManagerDlg& dlg) {
        CAutoSetGrid& grid = *dlg.GetGrid();
        ClickButton(dlg, 346);
        TypeCell(grid, 3, 1, "Never saved");
        ClickRowHeader(grid, 3);
        ClickButton(dlg, 219);
        // Deleting leaves no row selected, so the next delete needs a new click on a header.
        EXPECT_FALSE(testsupport::IsEnabled(dlg, 219));
        ClickRowHeader(grid, 1);
        ClickButton(dlg, 219);
        ASSERT_EQ(grid.GetRowCount(), 1u);
        EXPECT_EQ(AffinityCell(grid, 1, 1), "Kids");
        // Deletions are only remembered until OK, so Family is still in the table here.
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.affinity_group WHERE aff_grp_id = 501"), "1") << "not before OK";
        dlg.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Groups(), "Kids 65280 1");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.affinity_subgroup WHERE aff_grp_id = 501"), "0");
    EXPECT_EQ(Elements(), "9002:Kids:null");
}

TEST_F(AffinityManagers, AssignedProductsJoinTheRowsGroupWithNoSubGroupAndAProductOfADeletedGroupGetsANewRow)
{
    // The first list is for products without an element, such as 9003; the second is for those
    // that already have one.
    CUIntArray fresh, assigned;
    fresh.Add(9003);
    assigned.Add(9001);  // its element goes with Family, deleted below in the same dialog
    assigned.Add(9002);
    MessageBoxScript boxes;
    boxes.Expect("delete the selected Affinity Group", IDYES);
    const int result = RunManager(
        [](AffinityManagerDlg& dlg) {
            CAutoSetGrid& grid = *dlg.GetGrid();
            ClickRowHeader(grid, 1);
            ClickButton(dlg, 219);
            // Row 1 is now Kids, which moved up when Family was deleted.
            ClickRowHeader(grid, 1);
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 2046));
            ClickButton(dlg, 2046);
        },
        &fresh, &assigned);
    EXPECT_EQ(result, IDOK);
    // Assigning at "<No Sub-Group>" stores 0, not null: 9002 goes from "Kids:null" to "Kids:0".
    // Product 9001 is listed as assigned, but its element went with Family, so it needs an insert
    // where an update would find no row.
    EXPECT_EQ(Elements(), "9001:Kids:0, 9002:Kids:0, 9003:Kids:0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.affinity_element WHERE aff_elem_id = 702"), "1") << "updated in place";
}

TEST_F(AffinityManagers, ANewGroupIsSavedBeforeItsSubGroupsAreEditedAndTheRowOffersThem)
{
    CUIntArray fresh;
    fresh.Add(9003);
    MessageBoxScript boxes;
    boxes.Expect("save the selected Affinity Group", IDYES);
    DialogScript dialogs;
    // Both handlers are registered before DoModal because the dialogs nest: the one for 2085 runs
    // to its end inside the click on 2098 below. The choices checked right after that click
    // already include Porridge.
    dialogs.OnDialog(2044, [](CDialog& shown) {
        auto& dlg = dynamic_cast<AffinityManagerDlg&>(shown);
        CAutoSetGrid& grid = *dlg.GetGrid();
        ClickButton(dlg, 346);
        TypeCell(grid, 3, 1, "Oats");
        ChooseCellColor(grid, 3, RGB(9, 9, 9));
        ClickRowHeader(grid, 3);
        ClickButton(dlg, 2098);
        EXPECT_EQ(ChoicesOf(grid, 3), "<No Sub-Group>\r\nPorridge\r\n");
        // Position 1 is Porridge, the second entry after "<No Sub-Group>".
        grid.SetValueRange(CGXRange(3, 4), "1");
        ClickRowHeader(grid, 3);
        ClickButton(dlg, 2046);
    });
    dialogs.OnDialog(2085, [](CDialog& shown) {
        auto& dlg = dynamic_cast<AffinitySubgroupManagerDlg&>(shown);
        CAutoSetGrid& grid = *dlg.GetGrid();
        EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 1017), "Oats");
        EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 2029), "Breakfast Cereal");
        EXPECT_EQ(SchemaDialogTest::ItemText(dlg, 2030), "BPT-7001");
        EXPECT_EQ(AffinityCell(grid, 0, 1), "Affinity Sub-Group");
        EXPECT_EQ(grid.GetRowCount(), 0u);
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.affinity_group WHERE aff_name = 'Oats'"), "1")
            << "the group is written first";
        ClickButton(dlg, 346);
        TypeCell(grid, 1, 1, "Porridge");
        testsupport::SaveScreenshot(dlg, "affinity-subgroup-manager");
        dlg.SendMessage(WM_COMMAND, IDOK);
    });
    // Built directly because RunManager scripts only the group manager, and this test needs the
    // sub-group dialog answered too.
    AffinityManagerDlg dlg(m_app->GetLorvantiDb(), 7001, &fresh, nullptr, true);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Query("SELECT g.aff_name || ' ' || s.location_id FROM tsydata.affinity_subgroup s JOIN "
                    "tsydata.affinity_group g ON g.aff_grp_id = s.aff_grp_id WHERE s.aff_name = 'Porridge'"),
              "Oats 7001");
    // The join goes through aff_subgrp_id, so the element must hold the sub-group's own id and not
    // the list position "1" that the cell held.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.affinity_element e JOIN tsydata.affinity_subgroup s ON "
                    "s.aff_subgrp_id = e.aff_subgrp_id WHERE e.lv10loc_id = 9003 AND s.aff_name = 'Porridge'"),
              "1");
}

TEST_F(AffinityManagers, ADeletedSubGroupLeavesItsProductsInTheGroupWithNoSubGroupUnlessCancelled)
{
    // Cancel has to run first: it leaves the data as it was, so the OK pass starts from the same
    // rows. The other way round, the sub-group would already be gone.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        MessageBoxScript boxes;
        boxes.Expect("delete the selected Affinity Sub-Group", IDYES);
        DialogScript dialogs;
        dialogs.OnDialog(2085, [ok](CDialog& shown) {
            auto& dlg = dynamic_cast<AffinitySubgroupManagerDlg&>(shown);
            CAutoSetGrid& grid = *dlg.GetGrid();
            ASSERT_EQ(grid.GetRowCount(), 1u);
            EXPECT_EQ(AffinityCell(grid, 1, 1) + " " + AffinityCell(grid, 1, 2), "Top shelf 16711680");
            ClickRowHeader(grid, 1);
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 219));
            ClickButton(dlg, 219);
            dlg.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL);
        });
        // The sub-group manager takes its group from the caller; an id and a name are enough here.
        CAffinityGroup family;
        family.m_nId = 501;
        family.m_strName = "Family";
        AffinitySubgroupManagerDlg dlg(m_app->GetLorvantiDb(), 7001, &family);
        EXPECT_EQ(dlg.DoModal(), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.affinity_subgroup"), ok ? "0" : "1");
        // After OK, product 9001 stays in Family with a null sub-group, unlike an assignment
        // without a sub-group, which stores 0.
        EXPECT_EQ(Elements(), ok ? "9001:Family:null, 9002:Kids:null" : "9001:Family:611, 9002:Kids:null");
    }
}

TEST_F(AffinityManagers, TwoWhiteSubGroupsFailValidation)
{
    MessageBoxScript boxes;
    // Answering No at the first message closes the dialog, so a single OK is enough for the
    // IDCANCEL below.
    boxes.Expect("affinity sub-group must have a unique name and color", IDNO);
    DialogScript dialogs;
    dialogs.OnDialog(2085, [](CDialog& shown) {
        auto& dlg = dynamic_cast<AffinitySubgroupManagerDlg&>(shown);
        CAutoSetGrid& grid = *dlg.GetGrid();
        // Kids has no sub-groups in the test data, so the two added rows are rows 1 and 2. Neither
        // is given a colour, so they clash although their names differ.
        ClickButton(dlg, 346);
        ClickButton(dlg, 346);
        TypeCell(grid, 1, 1, "Low");
        TypeCell(grid, 2, 1, "High");
        dlg.SendMessage(WM_COMMAND, IDOK);
    });
    CAffinityGroup kids;
    kids.m_nId = 502;
    AffinitySubgroupManagerDlg dlg(m_app->GetLorvantiDb(), 7001, &kids);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The one left is Top shelf, which belongs to Family.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.affinity_subgroup"), "1");
}

TEST_F(AffinityManagers, ASaveThatFailsWritesNothingAndKeepsTheDialogForTheNextTry)
{
    MessageBoxScript boxes;
    boxes.Expect("too long", IDOK);
    const int result = RunManager([](AffinityManagerDlg& dlg) {
        CAutoSetGrid& grid = *dlg.GetGrid();
        // This rename is valid by itself. It is there to show that the failing new group takes the
        // rest of the save back with it.
        TypeCell(grid, 2, 1, "Children");
        ClickButton(dlg, 346);
        TypeCell(grid, 3, 1, std::string(60, 'x').c_str());
        dlg.SendMessage(WM_COMMAND, IDOK);
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(Groups(), "Family 255 0, Kids 65280 1") << "the rename before it rolled back";
        // Only the refused name is corrected. The rename of Kids is not typed again, so "Children"
        // in the final result proves that the dialog still treats it as unsaved after the
        // rollback.
        TypeCell(grid, 3, 1, "Granola");
        dlg.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Groups(), "Family 255 0, Children 65280 1, Granola 16777215 0");
}
