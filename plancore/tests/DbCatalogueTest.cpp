// The database catalogue on the sample database, opened through the main frame's level
// commands under the offscreen platform: the level's records with the columns of the
// catalogue's grid set, all read-only; its record commands enabled by their rules and doing
// what they say; the highlight commands of the catalogue and of the database editor; the
// Define Calculation dialog building, refusing and storing a calculated field whose values
// the catalogue then shows.
#include "dbviews/DatabaseDoc.h"
#include "dbviews/DbCatGridView.h"
#include "dbviews/DefCalc.h"
#include "dialogs/Destination.h"
#include "dialogs/PublishDlg.h"
#include "viewcfg/LegendBox.h"

#include "GridCfg.h"
#include "Preference.h"
#include "GridSummaryData.h"
#include "FldList.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "Layout.h"

#include "CubeCell.h"

#include "FilterExp.h"
#include "SavedFilter.h"
#include "TsyLogon.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/GridGroup.h"
#include "helpers/ShellTestApp.h"

#include "GXRange.h"
#include "GXStyle.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The calculated field the tests give the stores: width times depth.
const char* const kAreaField = "2498";

// All tests share one sample database, while each opens and closes its own application. Rows a
// test changes stay for the tests after it unless it puts them back, as the ones on destinations,
// the initial location and the stored calculation do.
class DbCatalogue : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // Runs once, before any application is opened, so the configuration sets and the extra field
    // are in place whenever an application reads them.
    static void SetUpTestSuite()
    {
        // The sample's own default sets of types 7 and 8 lose their flag, which leaves 9801 and
        // 9802 as the only defaults. The new field starts as a copy of field 25226, so columns not
        // named in the update keep usable values. Layout fields are looked up by table and column,
        // not by fixed id. Only the catalogue gets the depth, hence its three store columns. The
        // threshold colour 255 is RGB(255, 0, 0), since a COLORREF holds red in its lowest byte.
        s_sample = MakeSampleDatabase();
        // A calculated store field without an expression yet, and the catalogue's and the
        // editor's layouts of stores (name, width, depth) and regions in place of the sample's.
        s_sample->Execute(
            "UPDATE tsyapp.cfg_sets SET default_flag = 0 WHERE cfgmgr_type IN (7, 8);"
            "CREATE TEMP TABLE calc AS SELECT * FROM tsyapp.map_fields WHERE field_id = 25226;"
            "UPDATE calc SET field_id = " + std::string(kAreaField) + ", field_name = 'Floor Area', level = 4,"
            " entity = 2, table_no = 0, column_name = '', column_type = 2, app_id = 0, decimals = 0, format_type = 0, long_name = 'Floor Area',"
            " calculation = '';"
            "INSERT INTO tsyapp.map_fields SELECT * FROM calc;"
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES"
            " (9801, 'Catalogue', 8, 1), (9802, 'Editor', 7, 1), (9803, 'Ranks', 15, 1);"
            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width)"
            " SELECT s, 4, 1, (SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = 7 AND column_name = 'name'),"
            " 'Store', 20 FROM (VALUES (9801), (9802)) v(s) UNION ALL"
            " SELECT s, 4, 2, (SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = 8 AND column_name = 'width'),"
            " 'Width', 10 FROM (VALUES (9801), (9802)) v(s) UNION ALL"
            " SELECT 9801, 4, 3, (SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = 8 AND column_name = 'depth'),"
            " 'Depth', 10 UNION ALL"
            " SELECT 9801, 2, 1, (SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = 3 AND column_name = 'name'),"
            " 'Region', 20;"
            // The catalogue's products: UPC, name and the price summed on the totals line.
            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width,"
            " summary_kind) SELECT 9801, 10, p, (SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = 19 AND"
            " column_name = c), t, w, k FROM (VALUES (1, 'upc', 'UPC', 14, 0), (2, 'name', 'Product', 26, 0),"
            " (3, 'price', 'Price', 10, 1)) v(p, c, t, w, k);"
            // The three stores of the lowest ids are red, with the legend.
            "INSERT INTO tsyapp.cfg_highlight_sets (cfg_set_id, show_legend) VALUES (9803, 1);"
            "INSERT INTO tsyapp.cfg_highlights (cfg_set_id, level_id, field_id, field_name, data_type, hlt_mode,"
            " threshold, threshold_color) SELECT 9803, 4, min(field_id), 'Store Id', 3, 2, 3, 255 FROM tsyapp.map_fields"
            " WHERE table_no = 8 AND column_name = 'lv4loc_id'");
    }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override { OpenApp(*s_sample, "oxel_dbcatalogue", "planner pw 2 2 dsn u p"); }
    void TearDown() override
    {
        CTsyLogon::ReadConfigRights(nullptr, 0);
        CloseApp();
    }

    // The field the calculation editor edits: the floor area, a number shown in its column.
    static CFieldDef AreaField()
    {
        // Number and name have to agree with the map_fields row added in SetUpTestSuite, because
        // the dialog stores the calculation under this id. The summary flag is left alone here;
        // the editor test switches it on through the dialog.
        CFieldDef def;
        def.SetFieldId(static_cast<WORD>(std::stoi(kAreaField)));
        def.SetFieldName("Floor Area");
        def.SetFieldTitle("Area");
        def.SetFieldWidth(10);
        def.SetFieldShow(1);
        def.SetFieldDataType(DV_DOUBLE);
        return def;
    }

    // The catalogue of the level, as its level item opens it (without the filter question).
    CDbCatGridView* OpenCatalogue(int level)
    {
        // The level commands are numbered in sequence from level 1, so level 4 is kDbListFirst +
        // 3.
        SendCommandSilently(CMainFrame::kDbListFirst + static_cast<UINT>(level) - 1);
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        // Returns null when no child window is active or the active view is of another class, so
        // callers check the result first. Views opened earlier stay open, which lets a test hold
        // two catalogues at once.
        return pChild ? dynamic_cast<CDbCatGridView*>(pChild->GetActiveView()) : nullptr;
    }
    // Asks the target for a command's state the way a menu would. TRUE makes MFC disable a command
    // that has no handler, so a disabled result can mean either a rule that says no or no handler
    // at all.
    static CTestCmdUI State(CCmdTarget& target, UINT id)
    {
        CTestCmdUI state;
        state.m_nID = id;
        state.DoUpdate(&target, TRUE);
        return state;
    }
    static bool Enabled(CCmdTarget& target, UINT id) { return State(target, id).m_bEnabled != FALSE; }
    // Looks through column 1, which holds the name in the store layout. Row 0 is the header and so
    // can stand for "not found"; callers have to rule it out before they use the row, or they
    // would act on the header.
    static ROWCOL RowOf(CGXGridCore& grid, const char* name)
    {
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            if (grid.GetValueRowCol(r, 1) == name)
                return r;
        return 0;
    }
    // Reads the database directly and not through the application, so it sees what was really
    // stored and not what a grid holds.
    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

TEST_F(DbCatalogue, ALevelItemListsTheLevelsRecordsReadOnlyWithTheCatalogueLayout)
{
    CDbCatGridView* pGrid = OpenCatalogue(4);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->m_nLevel, HL_STORE);
    EXPECT_EQ(pGrid->GetRowCount(), 10u) << "the sample's nine stores and the totals line";
    EXPECT_EQ(pGrid->GetValueRowCol(10, 0), "Totals");
    EXPECT_EQ(pGrid->GetColCount(), 3u);
    EXPECT_EQ(pGrid->GetValueRowCol(0, 1), "Store");
    // The layout's title is plain 'Depth'; the unit is added by the grid.
    EXPECT_EQ(pGrid->GetValueRowCol(0, 3), "Depth (ft.)");
    const ROWCOL row = RowOf(*pGrid, "Ashby Store");
    ASSERT_NE(row, 0u);
    CGXStyle style;
    // Read-only is checked twice: in the style a cell is composed with, and in the grid's refusal
    // to start editing.
    pGrid->ComposeStyleRowCol(row, 2, &style);
    EXPECT_TRUE(style.GetReadOnly());
    EXPECT_FALSE(pGrid->OnStartEditing(row, 1));
    CString caption;
    pGrid->GetParentFrame()->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Database Catalog");
    EXPECT_FALSE(Enabled(*pGrid, 57636)) << "Find";
    EXPECT_FALSE(Enabled(*pGrid, 57641)) << "Replace";
    // Delete on whole records changes nothing.
    pGrid->SelectRange(CGXRange().SetRows(row));
    // TRUE means the key was handled, so it goes no further. The grid and the table are both
    // counted, since a row could vanish from one alone.
    EXPECT_TRUE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE));
    EXPECT_EQ(pGrid->GetRowCount(), 10u);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv4loc"), "9");
}

TEST_F(DbCatalogue, TheWindowCommandsNeedOneSelectedLocationRecord)
{
    CDbCatGridView* pGrid = OpenCatalogue(4);
    ASSERT_NE(pGrid, nullptr);
    const UINT windows[] = {32871, 32924, 32936, 32938};
    for (UINT id : windows)
        EXPECT_FALSE(Enabled(*pGrid, id)) << id << " without a selected record";
    const ROWCOL row = RowOf(*pGrid, "Ashby Store");
    ASSERT_NE(row, 0u);
    pGrid->SelectRange(CGXRange().SetRows(row));
    for (UINT id : windows)
        EXPECT_TRUE(Enabled(*pGrid, id)) << id << " with one record";
    // The first two commands do not depend on this; only the comparative pair, 32936 and 32938,
    // goes away with application type 0.
    m_app->m_AppType = 0;
    EXPECT_TRUE(Enabled(*pGrid, 32871));
    EXPECT_FALSE(Enabled(*pGrid, 32936)) << "no comparative windows for that application type";
    EXPECT_FALSE(Enabled(*pGrid, 32938));
    // Set back before the next check, so that the second record is the only reason left for a
    // disabled command.
    m_app->m_AppType = 2;
    // Picks a row other than the one already selected: row 2 if the store is in row 1, otherwise
    // row 1. The range is added to the selection, giving two records.
    pGrid->SelectRange(CGXRange().SetRows(row == 1 ? 2 : 1), TRUE, FALSE);
    EXPECT_FALSE(Enabled(*pGrid, 32871)) << "two records";

    // The layout window shows the selected store.
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetRows(row));
    // SendMessage returns only after the command has been handled, so the layout view can be
    // looked for at once.
    pGrid->SendMessage(WM_COMMAND, 32871);
    auto layouts = ViewsOf<CLayout>();
    ASSERT_EQ(layouts.size(), 1u);
    ASSERT_NE(layouts[0]->GetRootCell(), nullptr);
    EXPECT_EQ(layouts[0]->GetRootCell()->GetHierarchyLevel(), HL_STORE);

    // Below the sections there is nothing to open.
    CDbCatGridView* pFixtures = OpenCatalogue(8);
    ASSERT_NE(pFixtures, nullptr);
    pFixtures->SelectRange(CGXRange().SetRows(1));
    EXPECT_FALSE(Enabled(*pFixtures, 32871));
}

TEST_F(DbCatalogue, PublishingAndTheStoreDestinationActOnTheSelectedRecord)
{
    CDbCatGridView* pGrid = OpenCatalogue(4);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL row = RowOf(*pGrid, "Ashby Store");
    ASSERT_NE(row, 0u);
    // Only the current cell is set and no row is selected. Unlike the window commands above, these
    // two go by the record the cell is in.
    pGrid->SetCurrentCell(row, 1);
    EXPECT_TRUE(Enabled(*pGrid, 33161));
    // The name is kept in lv4mast and the location id in lv4loc, so the expected id needs the
    // join.
    const std::string id = Query("SELECT l.lv4loc_id FROM tsydata.lv4loc l JOIN tsydata.lv4mast m ON"
                                 " m.lv4mast_id = l.lv4mast_id WHERE m.name = 'Ashby Store'");
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, [&](CDialog& shown) {
            auto& dlg = dynamic_cast<CPublishDlg&>(shown);
            EXPECT_EQ(dlg.m_nLevel, 4);
            EXPECT_EQ(std::to_string(dlg.m_lLocationId), id);
            EXPECT_EQ(std::string(dlg.m_strLocationName), "S001") << "the store code";
            testsupport::ClickButton(dlg, IDCANCEL);
        });
        pGrid->SendMessage(WM_COMMAND, 33161);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    EXPECT_TRUE(Enabled(*pGrid, 33162)) << "a planner on one store";
    {
        testsupport::DialogScript dialogs;
        // Changes the dialog's member and ends it with OK, which stands for a user choosing set 2
        // in place of set 1.
        dialogs.OnDialog(0, [&](CDialog& shown) {
            auto& dlg = dynamic_cast<CDestination&>(shown);
            EXPECT_EQ(std::string(dlg.m_strDestSetId), "1") << "the store's set";
            EXPECT_EQ(std::to_string(dlg.m_lLocationId), id);
            dlg.m_strDestSetId = "2";
            dlg.EndDialog(IDOK);
        });
        pGrid->SendMessage(WM_COMMAND, 33162);
    }
    EXPECT_EQ(Query("SELECT destination_set_id FROM tsydata.lv4loc WHERE lv4loc_id = " + id), "2");
    // The two counts are equal when every row of set 2 carries the store default mark, however
    // many rows the sample has.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.destination WHERE destination_set_id = 2 AND is_store_default = 1 "),
              Query("SELECT count(*) FROM tsyapp.destination WHERE destination_set_id = 2"));
    // The sample is shared, so the store's set and the marks are put back for the tests that
    // follow.
    s_sample->Execute("UPDATE tsydata.lv4loc SET destination_set_id = 1 WHERE lv4loc_id = " + id +
                      "; UPDATE tsyapp.destination SET is_store_default = NULL WHERE destination_set_id = 2");

    // Below the store level the command is disabled; run anyway, it only says why.
    CDbCatGridView* pRegions = OpenCatalogue(2);
    ASSERT_NE(pRegions, nullptr);
    pRegions->SetCurrentCell(1, 1);
    EXPECT_FALSE(Enabled(*pRegions, 33162));
    testsupport::MessageBoxScript boxes;
    boxes.Expect("The Default Destination Set can be defined only at the store level or below.", IDOK);
    // MFC drops a WM_COMMAND whose update handler disables it, so SendMessage would never reach
    // the handler here. OnCmdMsg with CN_COMMAND calls it directly.
    pRegions->OnCmdMsg(33162, CN_COMMAND, nullptr, nullptr);
}

TEST_F(DbCatalogue, HighlightingColoursTheRankedRecordsOfBothDatabaseGrids)
{
    CDbCatGridView* pGrid = OpenCatalogue(4);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(State(*pGrid, 32866).m_nCheck, 0);
    EXPECT_FALSE(Enabled(*pGrid, 33208)) << "the legend needs highlighting";
    // Counts by the composed text colour of column 1, the colour that would be drawn. The loop
    // takes in the totals line as well, so a red totals line would raise the count to 4.
    auto redRows = [](CGXGridCore& grid) {
        int red = 0;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r) {
            CGXStyle style;
            grid.ComposeStyleRowCol(r, 1, &style);
            red += style.GetTextColor() == RGB(255, 0, 0) ? 1 : 0;
        }
        return red;
    };
    EXPECT_EQ(redRows(*pGrid), 0);
    // The command is a switch: sent once it turns highlighting on and loads the legend, sent again
    // further down it turns both off.
    pGrid->SendMessage(WM_COMMAND, 32866);
    EXPECT_EQ(State(*pGrid, 32866).m_nCheck, 1);
    EXPECT_EQ(redRows(*pGrid), 3) << "the three lowest store ids";
    // This store is not among the three ranked ones, so its text has to be plain black while
    // highlighting is on.
    CGXStyle other;
    pGrid->ComposeStyleRowCol(RowOf(*pGrid, "Hollins Store"), 2, &other);
    EXPECT_EQ(other.GetTextColor(), RGB(0, 0, 0)) << "not the store's own white";
    ASSERT_NE(pGrid->m_pLegendBox, nullptr) << "the set shows its legend";
    EXPECT_TRUE(pGrid->m_pLegendBox->IsWindowVisible());
    EXPECT_EQ(State(*pGrid, 33208).m_nCheck, 1);
    // Sorted the other way round, the same stores stay red.
    const ROWCOL firstRed = [&] {
        for (ROWCOL r = 1; r <= pGrid->GetRowCount(); ++r) {
            CGXStyle style;
            pGrid->ComposeStyleRowCol(r, 1, &style);
            if (style.GetTextColor() == RGB(255, 0, 0))
                return r;
        }
        return ROWCOL(0);
    }();
    // The store is remembered by name because its row number changes with the sort.
    const CString redStore = pGrid->GetValueRowCol(firstRed, 1);
    // The sort acts on the selected column, so the column is selected anew before each command.
    // The second sort turns the order of the first round.
    pGrid->SelectRange(CGXRange().SetCols(1));
    pGrid->SendMessage(WM_COMMAND, 109);
    pGrid->SelectRange(CGXRange().SetCols(1));
    pGrid->SendMessage(WM_COMMAND, 109);
    // Finds the same store in its new row. A colour tied to the row number and not to the record
    // would fail the next check.
    const ROWCOL moved = RowOf(*pGrid, redStore);
    CGXStyle movedStyle;
    pGrid->ComposeStyleRowCol(moved, 1, &movedStyle);
    EXPECT_EQ(movedStyle.GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(redRows(*pGrid), 3);
    testsupport::SaveScreenshot(*m_pMain, "catalogue-highlighted");
    pGrid->SendMessage(WM_COMMAND, 32866);
    EXPECT_EQ(pGrid->m_pLegendBox, nullptr) << "highlighting off closes the legend";
    EXPECT_EQ(redRows(*pGrid), 0);

    // The editor on the same set.
    SendCommandSilently(CMainFrame::kDbEditFirst + 3);
    auto* pEditor = dynamic_cast<CDbGridView*>(m_pMain->MDIGetActive()->GetActiveView());
    ASSERT_NE(pEditor, nullptr);
    ASSERT_EQ(pEditor->m_nLevel, HL_STORE);
    // The catalogue's highlighting was switched off above, and the editor is switched on by its
    // own command.
    pEditor->SendMessage(WM_COMMAND, 32866);
    EXPECT_EQ(redRows(*pEditor), 3);
    ASSERT_NE(pEditor->m_pLegendBox, nullptr);
    // Closes the legend and leaves highlighting on. That is why the command is still enabled
    // afterwards, while at the start of the test, without highlighting, it was not.
    pEditor->SendMessage(WM_COMMAND, 33208);
    EXPECT_EQ(pEditor->m_pLegendBox, nullptr) << "the legend command closes it";
    EXPECT_TRUE(Enabled(*pEditor, 33208));
}

TEST_F(DbCatalogue, AUserWithAnInitialStoreSeesOnlyTheStoreAndItsRegion)
{
    s_sample->Execute("UPDATE tsyapp.tsy_user SET init_loc_level = 4, init_loc_id = 2 WHERE tsy_user_id = 2");
    // The location is kept by CTsyLogon, apart from the row, so it has to be read again after the
    // update and before the catalogues open.
    ASSERT_TRUE(CTsyLogon::ReadInitialLocation(m_app->GetLorvantiDb(), 2));
    CDbCatGridView* pStores = OpenCatalogue(4);
    CDbCatGridView* pRegions = OpenCatalogue(2);
    // Row and logon state are both reset before the first check on the grids. A failed ASSERT
    // leaves the test at once, and later tests would then see only this one store.
    s_sample->Execute("UPDATE tsyapp.tsy_user SET init_loc_level = 0, init_loc_id = 0 WHERE tsy_user_id = 2");
    CTsyLogon::ClearInitialLocation();
    ASSERT_NE(pStores, nullptr);
    ASSERT_NE(pRegions, nullptr);
    ASSERT_EQ(pStores->GetRowCount(), 2u) << "the store and the totals line";
    EXPECT_EQ(pStores->GetValueRowCol(1, 1), "Brampton Store");
    ASSERT_EQ(pRegions->GetRowCount(), 2u) << "the store's region and the totals line";
    // The expected name is that of region location 1, the region of store 2, read from the
    // database and not written out here.
    EXPECT_EQ(pRegions->GetValueRowCol(1, 1), Query("SELECT name FROM tsydata.lv2mast WHERE lv2mast_id ="
                                                    " (SELECT lv2mast_id FROM tsydata.lv2loc WHERE lv2loc_id = 1)"));
    // The limit to the user's own location works on the records shown but is not added to the
    // filter the user can save.
    EXPECT_EQ(pStores->m_pSavedFilter->GetFilter().GetNumFieldIds(), 0) << "the saved filter keeps none of it";
}

// Without the global configuration right OK refuses: the calculation is every user's.
TEST_F(DbCatalogue, TheCalculationEditorRefusesAPlannerWithoutTheGlobalRight)
{
    // The application was opened in SetUp, before this change, so the rights have to be read again
    // for the new value to count.
    s_sample->Execute("UPDATE tsyapp.tsy_user SET global_config = 'N' WHERE tsy_user_id = 2");
    CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 2);
    // coalesce makes a null and an empty calculation the same text, so the comparison at the end
    // sees only a real change.
    const std::string before =
        Query("SELECT coalesce(calculation, '') FROM tsyapp.map_fields WHERE field_id = " + std::string(kAreaField));
    std::unique_ptr<CFldList> fields(m_app->CreateFieldList(HL_STORE, static_cast<DWORD>(2)));
    ASSERT_NE(fields, nullptr);
    CFieldDef def = AreaField();
    // The field picker lists names, so the name is taken from the application's own field and not
    // spelled out.
    const CString widthName = m_app->GetMapField(Fid(17, 4, 2))->GetName();
    testsupport::MessageBoxScript boxes;
    boxes.Expect("You do not have the right to change a calculated field for every user; nothing was changed.", IDOK);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(CDefCalc::IDD, [&](CDialog& shown) {
        // "(" width ")": an expression OK would store.
        dynamic_cast<CDefCalc&>(shown).GetExpressionWnd()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 60));
        testsupport::ClickButton(shown, CDefCalc::kOpen);
        testsupport::ClickButton(shown, CDefCalc::kField);
        testsupport::ClickButton(shown, CDefCalc::kClose);
        // The expression is complete, so the missing right is the only ground for refusing it. OK
        // leaves the dialog open, and only the Cancel below ends it.
        testsupport::ClickButton(shown, IDOK);
        EXPECT_TRUE(shown.IsWindowVisible()) << "the dialog stays open";
        testsupport::ClickButton(shown, IDCANCEL);
    });
    // The picker opens inside the click on the field button, while the editor's handler is still
    // running, so its own handler has to be registered before DoModal.
    dialogs.OnDialog(CFieldListDlg::IDD, [&](CDialog& picker) {
        CListBox* pList = dynamic_cast<CFieldListDlg&>(picker).GetList();
        pList->SetCurSel(pList->FindStringExact(-1, widthName));
        testsupport::ClickButton(picker, IDOK);
    });
    CDefCalc dlg(&def, fields.get(), m_pMain);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(Query("SELECT coalesce(calculation, '') FROM tsyapp.map_fields WHERE field_id = " + std::string(kAreaField)),
              before);
}

TEST_F(DbCatalogue, TheCalculationEditorStoresAFieldWhoseValuesTheCatalogueShows)
{
    // The calculation is every user's: the planner holds the global configuration right.
    s_sample->Execute("UPDATE tsyapp.tsy_user SET global_config = 'Y' WHERE tsy_user_id = 2");
    CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 2);
    auto* pFields = m_app->CreateFieldList(HL_STORE, static_cast<DWORD>(2));
    ASSERT_NE(pFields, nullptr);
    std::unique_ptr<CFldList> fields(pFields);
    CFieldDef def = AreaField();
    const CString widthName = m_app->GetMapField(Fid(17, 4, 2))->GetName();
    const CString depthName = m_app->GetMapField(Fid(19, 4, 2))->GetName();
    // Returns a handler for one picker. The name is captured by value, because the handler runs
    // later, inside DoModal.
    auto pickField = [](const CString& name) {
        return [name](CDialog& picker) {
            CListBox* pList = dynamic_cast<CFieldListDlg&>(picker).GetList();
            ASSERT_NE(pList, nullptr);
            pList->SetCurSel(pList->FindStringExact(-1, name));
            testsupport::ClickButton(picker, IDOK);
        };
    };
    auto click = [](CDialog& dlg, int id) { testsupport::ClickButton(dlg, id); };
    testsupport::MessageBoxScript boxes;
    // The boxes are listed in the order the dialog raises them: two refusals, then the finished
    // expression, which OK shows when it accepts.
    boxes.Expect("Unmatched parentheses in calculation expression.", IDOK);
    boxes.Expect("Invalid calculation expression.", IDOK);
    // Fields are written as their ids in braces and the operator has a blank before it but none
    // after, so the text must match to the character.
    boxes.Expect("{" + std::to_string(Fid(17, 4, 2)) + "} *{" + std::to_string(Fid(19, 4, 2)) + "}", IDOK);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(CDefCalc::IDD, [&](CDialog& shown) {
        auto& dlg = dynamic_cast<CDefCalc&>(shown);
        CCalcWnd* pCalc = dlg.GetExpressionWnd();
        EXPECT_EQ(pCalc->GetCount(), 0);
        EXPECT_TRUE(dlg.GetDlgItem(CDefCalc::kPlus)->IsWindowEnabled());
        // Before any click in the expression window an operator can be added but a field cannot.
        EXPECT_FALSE(dlg.GetDlgItem(CDefCalc::kField)->IsWindowEnabled());
        // "(" then a field: the parenthesis is open, OK refuses.
        pCalc->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 60));
        EXPECT_TRUE(dlg.GetDlgItem(CDefCalc::kOpen)->IsWindowEnabled()) << "a click on empty space";
        click(dlg, CDefCalc::kOpen);
        click(dlg, CDefCalc::kField);
        // Close is offered only while a parenthesis is open and something stands in it; after it
        // has been used below, none is left open and the button goes grey.
        EXPECT_TRUE(dlg.GetDlgItem(CDefCalc::kClose)->IsWindowEnabled());
        click(dlg, IDOK);
        // Closed, then a trailing operator: refused.
        click(dlg, CDefCalc::kClose);
        EXPECT_FALSE(dlg.GetDlgItem(CDefCalc::kClose)->IsWindowEnabled());
        // The parentheses match now, so this refusal comes from the operator that has nothing
        // after it.
        click(dlg, CDefCalc::kTimes);
        click(dlg, IDOK);
        // Back to width * depth.
        while (pCalc->GetCount() > 0)
            click(dlg, CDefCalc::kClear);
        // With the expression empty, the field button works without another click in the window.
        click(dlg, CDefCalc::kField);
        click(dlg, CDefCalc::kTimes);
        click(dlg, CDefCalc::kField);
        // Two fields and one operator make three items; each is an item of its own, not part of
        // one text.
        EXPECT_EQ(pCalc->GetCount(), 3);
        EXPECT_EQ(std::string(pCalc->GetItem(0)->m_strText), std::string(widthName));
        // Asks for the field on the totals line. The result is read from the field definition
        // after the dialog has closed.
        click(dlg, CDefCalc::kTotals);
        click(dlg, IDOK);
    });
    // The pickers are answered in turn: the first belongs to the refused "(" width expression, the
    // other two to width times depth.
    dialogs.OnDialog(CFieldListDlg::IDD, pickField(widthName));
    dialogs.OnDialog(CFieldListDlg::IDD, pickField(widthName));
    dialogs.OnDialog(CFieldListDlg::IDD, pickField(depthName));
    CDefCalc dlg(&def, fields.get(), m_pMain);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(def.GetFieldShowSummary(), 1);
    // The stored text is the same as the one shown in the last message box.
    EXPECT_EQ(Query("SELECT calculation FROM tsyapp.map_fields WHERE field_id = " + std::string(kAreaField)),
              "{" + std::to_string(Fid(17, 4, 2)) + "} *{" + std::to_string(Fid(19, 4, 2)) + "}");

    // The catalogue computes the field for every store (40 m by 30 m).
    s_sample->Execute("INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title,"
                      " field_width) VALUES (9801, 4, 4, " + std::string(kAreaField) + ", 'Area', 10)");
    // The column is added just before the catalogue opens and removed right after, ahead of any
    // check. The tests that count three store columns are then not affected, even if this one
    // fails.
    CDbCatGridView* pGrid = OpenCatalogue(4);
    s_sample->Execute("DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 9801 AND field_pos = 4");
    ASSERT_NE(pGrid, nullptr);
    // The last row is the totals line and is left out, since it would hold a sum. Each store gives
    // 40 * 30 = 1200.
    for (ROWCOL r = 1; r < pGrid->GetRowCount(); ++r)  // the records above the totals line
        EXPECT_EQ(pGrid->GetValueRowCol(r, 4), "1200") << "row " << r;
    testsupport::SaveScreenshot(*m_pMain, "catalogue-on-sample");
    // The row is emptied for the other tests and before the dialog opens again, so the three items
    // seen below are not read from it anew.
    s_sample->Execute("UPDATE tsyapp.map_fields SET calculation = '' WHERE field_id = " + std::string(kAreaField));

    // The stored text comes back as items.
    CDialog* pReopened = nullptr;
    testsupport::DialogScript again;
    again.OnDialog(CDefCalc::IDD, [&](CDialog& shown) {
        auto& reopened = dynamic_cast<CDefCalc&>(shown);
        pReopened = &reopened;
        EXPECT_EQ(reopened.GetExpressionWnd()->GetCount(), 3);
        // The item is the bare operator, without the blank the stored text has before it.
        EXPECT_EQ(std::string(reopened.GetExpressionWnd()->GetItem(1)->m_strText), "*");
        click(reopened, IDCANCEL);
    });
    CDefCalc second(&def, fields.get(), m_pMain);
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_NE(pReopened, nullptr);
}

}  // namespace

TEST_F(DbCatalogue, FormatGridStartsWithShowTotalsAndReloadsWithOrWithoutTheTotalsLine)
{
    CDbCatGridView* pGrid = OpenCatalogue(4);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pGrid->GetValueRowCol(10, 0), "Totals");
    struct Case {
        bool showTotals;
        ROWCOL rows;
    };
    // The order matters: the grid starts with its totals line, so the first case turns it off and
    // the second, starting from that, turns it on again. Each pass therefore finds the box in the
    // opposite state to the one it wants.
    for (const Case& c : {Case{false, 9u}, Case{true, 10u}}) {
        SCOPED_TRACE(c.showTotals);
        bool startedChecked = false;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(283, [&](CDialog& dialog) {
            // Remembered here and checked after the dialog has closed. The box is clicked only
            // when it has to change, as a click always flips it.
            startedChecked = dialog.IsDlgButtonChecked(389) == BST_CHECKED;
            if (startedChecked != c.showTotals)
                testsupport::ClickButton(dialog, 389);
            testsupport::ClickButton(dialog, IDOK);
        });
        pGrid->SendMessage(WM_COMMAND, 32959);
        EXPECT_EQ(startedChecked, !c.showTotals) << "the dialog starts with the grid's choice";
        EXPECT_EQ(pGrid->GetRowCount(), c.rows);
        // Without totals the last of the 9 rows is a store, with them row 10 is the totals line.
        // The comparison checks both ways: the line is there when asked for and gone when not.
        EXPECT_EQ(pGrid->GetValueRowCol(pGrid->GetRowCount(), 0) == "Totals", c.showTotals);
    }
}

// The catalogue's bar: Chart on the products' prices draws a price of three three times as
// tall as one of one; Currency shows the summed price's total in thousands and then whole
// again; HTML writes the UPCs in the grid's order.
TEST_F(DbCatalogue, ItsBarChartsShowsMoneyInThousandsAndSavesTheUpcsAsHtml)
{
    // Level 10 is the product layout set up for this suite: UPC, name and price, where the price
    // alone has a summary. The titles passed to CheckGroup below have to stay the same as the ones
    // in that layout.
    CDbCatGridView* pGrid = OpenCatalogue(10);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_NE(pGrid->m_pToolBar, nullptr);
    gridgroup::CheckGroup(*pGrid, *pGrid->m_pToolBar, "Price", "Price", "UPC", "catalogue-price-chart");
}
