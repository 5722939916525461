// The assortment grids on the sample database under the offscreen platform: the BPT
// assortment layout plan of a BPT with its placed products grey, its statement, sorting,
// subtotals and update hints; the row menu that opens the planogram and selects the products.
#include "dbviews/AssortmentGridViews.h"
#include "dbviews/DatabaseDoc.h"
#include "MapField.h"
#include "FilterGrid.h"
#include "FldList.h"
#include "dbviews/FilterDlg.h"
#include "viewcfg/Bookmark.h"
#include "shell/RivletApp.h"

#include "FilterExp.h"
#include "LorvantiDb.h"
#include "GridCfg.h"
#include "Preference.h"
#include "GridSummaryData.h"
#include "SortDef.h"
#include "SQLOperator.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "DV.h"
#include "Layout.h"
#include "SelectionManager.h"
#include "PObject.h"
#include "VAttributes.h"
#include "VObject.h"
#include "VViewport.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "SchemaFixture.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"
#include "window/ClipboardData.h"
#include "window/WindowRecord.h"
#include "helpers/GlobalViews.h"
#include "helpers/GridGroup.h"
#include "helpers/ShellTestApp.h"

#include "CopySharedDlg.h"
#include "PlanlayoutModule.h"
#include "CommandHistory.h"
#include "CubeDoc.h"
#include "CubeCellTransfer.h"
#include "EntityBits.h"
#include "Plane.h"
#include "ModelServices.h"
#include "MVector.h"
#include "Request.h"
#include "RequestItem.h"

#include "GXRange.h"
#include "GXStyle.h"

#include "afxext.h"
#include "afxole.h"
#include "afxwin.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The `lv7loc_id` of the sample's BPT, passed as the section when its grid is opened. Several SQL
// texts here spell the number out (the suite's set-up, the Redraw test, the expected join
// condition "and 92001 = ..."), so a change to this constant has to be made in those strings too.
const long kBpt = 92001;
// The `assortment_id` that the BPT tests open. As with the BPT's id, the Redraw test's update and
// the expected text "LV10SPX_SKU.assortment_id  = 1 " hold the number literally.
const long kCerealAssortment = 1;

// One sample database serves the whole suite, while the application is opened and closed around
// each test. Rows a test changes therefore stay changed for the tests after it, so each change is
// put back at the end of the test or by a small restoring object.
class AssortmentGrids : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // The order matters: the database must exist before `Query` or `Execute` is used, the BPT's
    // product is unplaced before placements are counted, and `s_pog` is chosen before the plan
    // rows, which are built from that planogram's own products.
    static void SetUpTestSuite()
    {
        s_sample = MakeSampleDatabase();
        // The sample's merchandise ends at level 4: the BPTs name level-4 members.
        s_sample->Execute("INSERT INTO tsyapp.userpref (tsy_user_id, key_1, value_1) VALUES (-1, 'AUTO_MERCH_LEVEL_LOW', '4');"
                          // One of the BPT's products taken off its shelf: its category's SKU unplaced.
                          "UPDATE tsydata.lv10loc SET placed = 0 WHERE lv10loc_id = (SELECT min(lv10loc_id)"
                          " FROM tsydata.lv10loc WHERE lv7loc_id = 92001)");
        // A sub-assortment plan (worksheet 77) of products at the SKU level for the first
        // planogram location holding three products: three of them and one product it lacks.
        s_pog = std::stol(s_sample->QueryValue(
            "SELECT min(lv7loc_id) FROM (SELECT lv7loc_id FROM tsydata.lv10loc WHERE placed = 1 AND lv7loc_id <> 92001"
            " GROUP BY lv7loc_id HAVING count(DISTINCT lv10mast_id) >= 3) p"));
        // The id as text, since these statements are put together as strings. The planogram was
        // picked for having at least three different placed products and for not being the BPT, so
        // the BPT tests and the sub-assortment tests don't disturb each other's placements.
        const std::string pog = std::to_string(s_pog);
        // Worksheet 77 gets four plan rows, ids 990001 to 990004: the three lowest product ids
        // placed on the planogram, and the lowest product id the planogram has no row for at all.
        // The tests count on this shape: four keys in the cell maps and one unplaced row. The
        // whole location is also given sub-assortment 77, as a placement counts for the grid when
        // it carries that number.
        s_sample->Execute(
            "UPDATE tsydata.lv10loc SET subassortment_id = 77 WHERE lv7loc_id = " + pog + ";"
            "INSERT INTO tsydata.planworksheet (planworksheet_id, worksheet_name, from_time_level, from_time_id,"
            " loc_path_id, partial_loc_flag) VALUES (77, 'Cereal Shelf Plan', 50, 2026, 1, 0);"
            "INSERT INTO tsydata.mplan (mplan_id, workplan_id, merch_level, loc_id, loc_level, time_id, time_level, merch_id)"
            " SELECT 990000 + row_number() OVER (), 77, 10, 1, 1, 2026, 50, m FROM ("
            "  (SELECT DISTINCT lv10mast_id AS m FROM tsydata.lv10loc WHERE placed = 1 AND lv7loc_id = " + pog +
            "   ORDER BY 1 LIMIT 3)"
            "  UNION ALL (SELECT min(lv10mast_id) FROM tsydata.lv10mast WHERE lv10mast_id NOT IN"
            "   (SELECT lv10mast_id FROM tsydata.lv10loc WHERE lv7loc_id = " + pog + " AND lv10mast_id IS NOT NULL))) p;"
            // Worksheet 78 names a merchandise node the tree lacks; 79 holds 2,500 products
            // the product master lacks.
            "INSERT INTO tsydata.mplan (mplan_id, workplan_id, merch_level, loc_id, loc_level, time_id, time_level, merch_id)"
            " VALUES (991000, 78, 5, 1, 1, 2026, 50, 999999);"
            "INSERT INTO tsydata.mplan (mplan_id, workplan_id, merch_level, loc_id, loc_level, time_id, time_level, merch_id)"
            " SELECT 992000 + g, 79, 10, 1, 1, 2026, 50, 5000000 + g FROM generate_series(1, 2500) g");
    }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override { Open(); }
    // Kept apart from `SetUp` so that a test can close the application, change stored preferences
    // or rights, and open it again in mid-test.
    void Open()
    {
        OpenApp(*s_sample, "oxel_assortgrids", "planner pw 2 2 dsn u p");
        // Reads the preferences from the database, so a preference row changed by SQL takes effect
        // after this call. Some tests call it alone, without opening the application again, when a
        // changed product version is all they need.
        ASSERT_TRUE(CPreference::Initialize());
    }
    void TearDown() override { CloseApp(); }

    // The view inside the active MDI child, or null when no child is active. The open helpers cast
    // its result, so they rely on a newly opened grid being the active window.
    CView* ActiveView() const
    {
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? pChild->GetActiveView() : nullptr;
    }
    // The open call has no argument for the assortment and the section, so the pair is handed over
    // through the view class's static setter first. The result is null when opening fails or when
    // the active view is of another class, and callers assert on it before use.
    CBptAssortmentGridView* OpenBpt(long assortment, long section)
    {
        CBptAssortmentGridView::SetBptAssortmentId({assortment, section});
        if (!m_app->OnDbDocOpen(nullptr, DBDOC_BPT_ASSORTMENT, HL_SECTION, 0, nullptr))
            return nullptr;
        return dynamic_cast<CBptAssortmentGridView*>(ActiveView());
    }
    // Gives the result as text. Callers turn it into a number with `std::stoi` or `std::stol`,
    // which throw when the text doesn't begin with one, so a query used that way has to yield a
    // value.
    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }
    // The rows the grid should list: the assortment's SKUs of the BPT's member, each with its
    // placements on the BPT (or none).
    static std::string BptRows(const std::string& extra = "")
    {
        // The conditions on the placement stand in the join's ON part, so a SKU with no placement
        // on the BPT still gives one row with null placement columns; in the WHERE part they would
        // drop it. A SKU placed twice gives two rows. `extra` is appended to the WHERE part and so
        // must begin with " AND".
        return "SELECT count(*) FROM tsydata.lv10spx_sku s JOIN tsydata.lv10mast m ON m.lv10mast_id = s.lv10mast_id"
               " LEFT JOIN tsydata.lv10loc l ON l.lv10mast_id = s.lv10mast_id AND l.lv10merch_id = s.lv10merch_id"
               " AND l.lv7loc_id = " + std::to_string(kBpt) + " AND l.placed = 1"
               " WHERE s.assortment_id = " + std::to_string(kCerealAssortment) + " AND s.clearance = 0"
               " AND m.lv4ctree_id = (SELECT merch_id FROM tsydata.bpt_mast WHERE lv7loc_id = " + std::to_string(kBpt) + ")" +
               extra;
    }
    // Counts the lines that stand for a record. A line such as a subtotal or the totals maps to a
    // negative plane index and adds 0. Row 0 is the heading, so the count starts at 1.
    static ROWCOL DataLines(CAssortmentGridBase& grid)
    {
        ROWCOL lines = 0;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            lines += grid.MapGridRowtoPlaneIndex(static_cast<int>(r)) >= 0 ? 1 : 0;
        return lines;
    }
    // Finds a column by its heading text, the first one when two share a title. Column 0 holds the
    // row headings and is not searched, so 0 can mean "not found"; callers check that the result
    // is above 0.
    static int ColumnOf(CAssortmentGridBase& grid, const char* title)
    {
        for (ROWCOL c = 1; c <= grid.GetColCount(); ++c)
            if (grid.GetValueRowCol(0, c) == title)
                return static_cast<int>(c);
        return 0;
    }

    // Opens the sub-assortment grid through the same static hand-over as the BPT grid. Location 1
    // at level 1 and time 2026 at level 50 repeat the values of the plan rows inserted by the
    // suite's set-up. A `pog` of 0 stands for the suite's planogram, and `applyToLayout` of 1 asks
    // the grid to write its match status onto an open layout.
    CSubAssortmentGridView* OpenSub(long subAssortment, long merchLevel, long applyToLayout = 0, long pog = 0)
    {
        SubAssortDef def;
        def.SubAssortmentID = subAssortment;
        def.PlanogramLocationID = pog ? pog : s_pog;
        def.LocationID = 1;
        def.LocationLevel = 1;
        def.ApplyToLayout = applyToLayout;
        def.MerchLevel = merchLevel;
        def.TimeID = 2026;
        def.TimeLevel = 50;
        def.ProductType = 'R';
        CSubAssortmentGridView::SetSubAssortmentId(def);
        if (!m_app->OnDbDocOpen(nullptr, DBDOC_SUB_ASSORTMENT, HL_PRODUCT, 0, nullptr))
            return nullptr;
        return dynamic_cast<CSubAssortmentGridView*>(ActiveView());
    }
    // The sub-assortment's grid rows: one per placement of its products on the location, one
    // for each of its products not placed there.
    static int SubRows()
    {
        // Adds two counts: the placements of plan 77's products that carry sub-assortment 77, and
        // the plan products with no placement on the location. With three products placed once
        // each and a fourth missing the result is 3 + 1 = 4. When one of the placements is taken
        // off, the product moves to the second part, 2 + 2, and the sum stays 4.
        const std::string pog = std::to_string(s_pog);
        return std::stoi(Query("SELECT (SELECT count(*) FROM tsydata.lv10loc l JOIN tsydata.mplan p ON p.merch_id = l.lv10mast_id"
                               " AND p.workplan_id = 77 WHERE l.lv7loc_id = " + pog + " AND l.placed = 1 AND l.subassortment_id = 77)"
                               " + (SELECT count(*) FROM tsydata.mplan p WHERE p.workplan_id = 77 AND NOT EXISTS (SELECT 1"
                               " FROM tsydata.lv10loc l WHERE l.lv10mast_id = p.merch_id AND l.lv7loc_id = " + pog +
                               " AND l.placed = 1))"));
    }

    // The saved filter POG_ASSORT_LAYOUT_FILTER names ("Layout Assortment": the sub-assortment
    // grid's, level 10, its merchandise-level term 4, listing the category and the SKU's
    // inclusion), the section's member and layer paired with those two, the planogram on the
    // sub-assortment, the two plannable levels equal (4). Returns the category's field id.
    static std::string UseLayoutFilter(const std::string& sub)
    {
        // The pairs in the schema map are keyed by map field ids, so the section's two application
        // field numbers are converted for the section level first.
        const WORD sectionMerch = CFieldIdConv::AppField2MapField(202, HL_SECTION, ENTITY_LOCATION);
        const WORD sectionLayer = CFieldIdConv::AppField2MapField(79, HL_SECTION, ENTITY_LOCATION);
        // The field id is looked up in the schema map by table and column, and later used in three
        // places that have to agree: the attribute pair, the filter's field list and the test's
        // check of the finished filter.
        const std::string category = Query("SELECT field_id FROM tsyapp.map_fields WHERE table_no = 19 AND column_name ="
                                           " 'lv4ctree_id'");
        const std::string skus = "(SELECT lv10spx_sku_id FROM tsydata.lv10spx_subsku WHERE spx_mast_id = " + sub + ")";
        const std::string pog = std::to_string(s_pog);
        // Version 5.19 counts as earlier than 5.2, as a decimal number would, and this puts the
        // grid into its list mode. The preference rows are written with ON CONFLICT, but the pairs
        // 9101 and 9102 and the filter set 9101 are plain inserts, so `DropLayoutFilter` has to
        // run before this is called a second time. The rows take effect once the application has
        // read them again, hence the `Reopen` that follows in the tests.
        s_sample->Execute(
            "UPDATE tsyapp.userpref SET value_1 = '5.19' WHERE key_1 = 'product version';"
            "INSERT INTO tsyapp.userpref (tsy_user_id, key_1, value_1) VALUES (-1, 'AUTO_MERCH_LEVEL_HIGH', '4'),"
            " (-1, 'POG_ASSORT_LAYOUT_FILTER', 'Layout Assortment')"
            " ON CONFLICT (tsy_user_id, key_1) DO UPDATE SET value_1 = EXCLUDED.value_1;"
            "UPDATE tsydata.lv10spx_sku SET product_group = 0 WHERE lv10spx_sku_id IN " + skus + ";"
            "UPDATE tsydata.lv7loc SET subassortment_id = " + sub + " WHERE lv7loc_id = " + pog + ";"
            "INSERT INTO tsyapp.map_shared_attributes (pair_no, kind, source_level, source_entity, source_field_id,"
            " target_level, target_entity, target_field_id) VALUES (9101, 0, 7, 2, " + std::to_string(sectionMerch) +
            ", 10, 1, " + category + "), (9102, 0, 7, 2, " + std::to_string(sectionLayer) + ", 10, 131072, 28005);"
            "INSERT INTO tsyapp.filtersets (filterset_id, name, view_type, level_id, grid_fields) VALUES"
            " (9101, 'Layout Assortment', 60, 10, '" + category + ",28005');"
            "INSERT INTO tsyapp.filterflds (filterset_id, field_seq, field_id, level_id, operator, field_value) VALUES"
            " (9101, 1, 15104, 10, '=', '4')");
        return category;
    }
    // The application opened again: its preferences and saved filters read anew, and the
    // operators a stored condition names, as the program's start reads them.
    void Reopen()
    {
        // The application goes down first, so that what it holds of the old preferences and
        // filters goes with it.
        CloseApp();
        Open();
        // The operators are set up after the database is open again. Tests that come through here
        // end with `CSQLOperator::Terminate`, and the test that reopens in a loop does so on each
        // pass.
        CSQLOperator::Initialize();
    }
    // The same, on the planogram's layout.
    CLayout* ReopenOnThePlanogram()
    {
        Reopen();
        m_app->LoadPlanogram(s_pog, 0, static_cast<TSWA_VIEW_TYPE>(0));
        return FindLayoutOfPlanogram(s_pog);
    }
    static void DropLayoutFilter()
    {
        // Takes back the version, the preferences, the planogram's sub-assortment, the pairs and
        // the filter set written by `UseLayoutFilter`. The filter's fields are deleted before the
        // filter set they belong to. An open grid already has its filter by then, so tests call
        // this before their assertions, where a failed one can no longer leave the rows behind.
        s_sample->Execute(
            "UPDATE tsyapp.userpref SET value_1 = '6.1' WHERE key_1 = 'product version';"
            "DELETE FROM tsyapp.userpref WHERE key_1 = 'AUTO_MERCH_LEVEL_HIGH';"
            "UPDATE tsyapp.userpref SET value_1 = 'Section Assortment' WHERE tsy_user_id = -1"
            " AND key_1 = 'POG_ASSORT_LAYOUT_FILTER';"
            "UPDATE tsydata.lv7loc SET subassortment_id = NULL WHERE lv7loc_id = " + std::to_string(s_pog) + ";"
            "DELETE FROM tsyapp.map_shared_attributes WHERE pair_no IN (9101, 9102);"
            "DELETE FROM tsyapp.filterflds WHERE filterset_id = 9101; DELETE FROM tsyapp.filtersets WHERE filterset_id = 9101");
    }

    // Static, so that static helpers and the derived suite use the same connection. It is released
    // after the suite's last test, and the next suite's set-up fills it again.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
    // The planogram location chosen by the set-up. It stays the same for the whole suite, so tests
    // may build SQL from it at any time.
    static inline long s_pog = 0;
};

TEST_F(AssortmentGrids, ABptGridListsTheAssortmentsProductsOfItsMemberWithThePlacedOnesGrey)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    const int expected = std::stoi(Query(BptRows()));
    const int placed = std::stoi(Query(BptRows(" AND l.lv10loc_id IS NOT NULL")));
    ASSERT_GT(placed, 0);
    // Both kinds of line must be present. Otherwise `greyRow` or `plainRow` below would stay 0,
    // and the pixel check would look at the heading row.
    ASSERT_LT(placed, expected) << "the sample's BPT holds some of its category's products, not all";
    EXPECT_EQ(static_cast<int>(DataLines(*pGrid)), expected);
    EXPECT_EQ(pGrid->GetValueRowCol(pGrid->GetRowCount(), 0), "Totals");
    EXPECT_EQ(pGrid->GetColWidth(0) > 0, true);
    CString title;
    pGrid->GetParentFrame()->GetWindowText(title);
    EXPECT_EQ(std::string(title), "BPT Assortment Layout Plan Viewer");
    const int upc = ColumnOf(*pGrid, "UPC");
    ASSERT_GT(upc, 0);

    // Each line grey exactly when its product stands on the BPT, every cell read-only.
    int grey = 0;
    ROWCOL greyRow = 0, plainRow = 0;
    // Without subtotals and before any sorting, grid rows 1 to `expected` are the records in
    // order, so `r` serves both as the grid row and as the record number for `GetCubeCell`. The
    // totals line comes after them and is left out.
    for (ROWCOL r = 1; r <= static_cast<ROWCOL>(expected); ++r) {
        CGXStyle style;
        pGrid->ComposeStyleRowCol(r, static_cast<ROWCOL>(upc), &style);
        EXPECT_TRUE(style.GetReadOnly()) << r;
        const CCubeCell* pCell = pGrid->GetCubeCell(r);
        ASSERT_NE(pCell, nullptr);
        const bool isPlaced = CAssortmentGridBase::IsPlacedRecord(*pCell);
        // The colour is compared when the style really carries an interior, as a style without one
        // says nothing about the cell's background. The last grey and the last plain row are
        // remembered for the picture below.
        const bool isGrey = style.GetIncludeInterior() && style.GetInterior().GetColor() == RGB(192, 192, 192);
        EXPECT_EQ(isGrey, isPlaced) << r;
        grey += isGrey ? 1 : 0;
        (isGrey ? greyRow : plainRow) = r;
    }
    EXPECT_EQ(grey, placed);

    // On the screen: the placed line's cells grey, the other's white.
    CRect placedRect = pGrid->CalcRectFromRowColEx(greyRow, static_cast<ROWCOL>(upc));
    // Both rectangles are taken in the grid's client coordinates, the same ones the picture uses,
    // and neither row is scrolled between measuring and drawing.
    CRect plainRect = pGrid->CalcRectFromRowColEx(plainRow, static_cast<ROWCOL>(upc));
    const QImage picture = testsupport::ClientPicture(*pGrid);
    testsupport::SaveScreenshot(*pGrid, "bpt-assortment-grid");
    // The sample point lies three pixels in from the cell's right edge, at half its height.
    // `right` is already one past the rectangle, so the point falls inside the cell and clear of
    // its border line.
    EXPECT_EQ(QColor(picture.pixel(placedRect.right - 3, placedRect.CenterPoint().y)), QColor(192, 192, 192));
    EXPECT_EQ(QColor(picture.pixel(plainRect.right - 3, plainRect.CenterPoint().y)), QColor(255, 255, 255));
}

TEST_F(AssortmentGrids, TheBptSelectHoldsItsConditionsOnlyWhileItRunsAndTheJoinValuesAfterwardsAreClear)
{
    // Pairs a value of the merchandise-level preference with the product-master column that the
    // statement must then use. The member's id is 31 in both cases; it is the column alone that
    // follows the level.
    struct Case {
        const char* level;
        const char* column;  // the product master's merchandise column of the level
    } cases[] = {{"4", "lv4ctree_id"}, {"3", "lv3ctree_id"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The preference is changed while the application is closed, and `Open` reads it again.
        // Changing the row under an open application would leave the old level in force.
        CloseApp();
        s_sample->Execute(std::string("UPDATE tsyapp.userpref SET value_1 = '") + c.level +
                          "' WHERE tsy_user_id = -1 AND key_1 = 'AUTO_MERCH_LEVEL_LOW'");
        Open();
        testsupport::TempDir folder;
        // The SQL trace is written to "tessary.sql" in the current folder, so the test moves into
        // a temporary folder for the time of the call. Switching the trace on just around the open
        // keeps other statements out of it.
        const fs::path previous = fs::current_path();
        fs::current_path(folder.path());
        std::ofstream("tessary.sql").close();
        CAppOptions::SetSaveSQL(TRUE);
        CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
        CAppOptions::SetSaveSQL(FALSE);
        // The old folder comes back before the first assertion. A failing ASSERT leaves the test
        // at once, and the process would otherwise stay in a folder that is about to be deleted.
        fs::current_path(previous);
        ASSERT_NE(pGrid, nullptr);
        std::stringstream trace;
        trace << std::ifstream(folder.path() / "tessary.sql").rdbuf();
        const std::string text = trace.str();
        // The placement table has to be an outer join with the BPT's id inside the join condition.
        // This is what keeps unplaced products in the result. The doubled blanks in the expected
        // texts are part of the generated statement, so the searches have to keep them.
        EXPECT_NE(text.find("left outer join  tsydata.lv10loc on"), std::string::npos) << text;
        EXPECT_NE(text.find("and 92001 = tsydata.lv10loc.lv7loc_id"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("LV10MAST.") + c.column + "  = 31 "), std::string::npos) << text;
        EXPECT_NE(text.find("LV10SPX_SKU.clearance  = 0 "), std::string::npos) << text;
        EXPECT_NE(text.find("LV10SPX_SKU.assortment_id  = 1 "), std::string::npos) << text;
        // The caller's filter keeps none of the BPT's conditions; the join values are clear.
        EXPECT_EQ(pGrid->GetFilterForLevel(HL_PRODUCT).GetNumFieldIds(), 0);
        EXPECT_EQ(m_app->m_bBptAssortContext, 0);
        EXPECT_EQ(m_app->m_lBptPogLocId, 0);
    }
    // The loop ends with level 3; the suite's other tests expect 4.
    s_sample->Execute("UPDATE tsyapp.userpref SET value_1 = '4' WHERE tsy_user_id = -1 AND key_1 = 'AUTO_MERCH_LEVEL_LOW'");
}

TEST_F(AssortmentGrids, ASectionWithoutBptRecordShowsAnEmptyGrid)
{
    // The open still succeeds and gives a view, but with no records in it.
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, 1011);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(DataLines(*pGrid), 0u);
    // The join values are cleared on this path as well, where no BPT record was found. Left set,
    // they would join the BPT's placements into a later, unrelated select.
    EXPECT_EQ(m_app->m_bBptAssortContext, 0);
}

TEST_F(AssortmentGrids, SortingTheSameColumnsAgainFlipsTheOrderAndSubtotalsGroupByTheFirstKey)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    const int retail = ColumnOf(*pGrid, "Retail");
    ASSERT_GT(retail, 0);
    // Counted before subtotals are switched on. Sorting and subtotals may add lines or move them,
    // but the number of record lines has to stay the same, which is checked further down.
    const ROWCOL records = DataLines(*pGrid);
    // Reads the column as numbers from its displayed text, keeping digits, the point and the minus
    // sign. A text like "$1,234.50" becomes 1234.50, and a blank cell becomes 0.
    auto values = [&]() {
        std::vector<double> out;
        for (ROWCOL r = 1; r <= records; ++r) {
            CString text = pGrid->GetValueRowCol(r, static_cast<ROWCOL>(retail));
            std::string digits;
            for (const char ch : std::string(static_cast<LPCTSTR>(text)))
                if ((ch >= '0' && ch <= '9') || ch == '.' || ch == '-')
                    digits += ch;
            out.push_back(std::atof(digits.c_str()));
        }
        return out;
    };
    // The whole column is selected, and command 109 sorts by the selected columns. Sent a second
    // time for the same column, it turns the order round.
    pGrid->SelectRange(CGXRange().SetCols(static_cast<ROWCOL>(retail)));
    pGrid->SendMessage(WM_COMMAND, 109);
    std::vector<double> up = values();
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    pGrid->SendMessage(WM_COMMAND, 109);
    std::vector<double> down = values();
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
    // If all prices were equal, both order checks above would pass without any sorting. This makes
    // sure that the order really changed.
    EXPECT_NE(up, down);

    // Subtotals by the retail price: one "SubTotal" line after each run of equal prices.
    pGrid->m_bSubTotals = TRUE;
    // The switches are plain members, so the lines have to be built again after one is set. The
    // descending sort from above is still in force, and it is what brings equal prices together.
    pGrid->LoadData();
    // A set holds each price once, which is the number of runs after sorting. Prices 2, 2 and 1
    // make two runs and so two "SubTotal" lines.
    std::set<double> distinct(up.begin(), up.end());
    int subTotals = 0;
    for (ROWCOL r = 1; r <= pGrid->GetRowCount(); ++r)
        subTotals += pGrid->GetValueRowCol(r, 0) == "SubTotal" ? 1 : 0;
    EXPECT_EQ(subTotals, static_cast<int>(distinct.size()));
    EXPECT_EQ(pGrid->GetValueRowCol(pGrid->GetRowCount(), 0), "Totals");
    EXPECT_EQ(pGrid->GetValueRowCol(1, 0), "1");
    EXPECT_EQ(DataLines(*pGrid), records);
    // Summary only: the record lines hidden, the summary lines shown.
    pGrid->m_bSummaryOnly = TRUE;
    pGrid->LoadData();
    // A line has to be hidden exactly when it stands for a record. The loop stops before the last
    // line, the totals, which was checked above.
    for (ROWCOL r = 1; r < pGrid->GetRowCount(); ++r)
        EXPECT_EQ(pGrid->IsRowHidden(r) != FALSE, pGrid->MapGridRowtoPlaneIndex(static_cast<int>(r)) >= 0) << r;
}

TEST_F(AssortmentGrids, OnlyTheReloadHintReloadsAndRedrawReadsTheRecordsAgain)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL before = DataLines(*pGrid);
    // With one line or none, a grid that lost a line could not be told from one that went empty.
    ASSERT_GT(before, 1u);
    // Another product of the member joins the assortment in the database.
    s_sample->Execute("UPDATE tsydata.lv10spx_sku SET clearance = 1 WHERE lv10spx_sku_id = (SELECT min(s.lv10spx_sku_id)"
                      " FROM tsydata.lv10spx_sku s JOIN tsydata.lv10mast m ON m.lv10mast_id = s.lv10mast_id"
                      " WHERE s.assortment_id = 1 AND m.lv4ctree_id = (SELECT merch_id FROM tsydata.bpt_mast"
                      " WHERE lv7loc_id = 92001))");
    // The SKU changed above now has clearance 1, and the select takes clearance 0, so a fresh read
    // would give one line fewer. An unchanged count after each hint therefore shows that no select
    // was run.
    for (LPARAM hint : {LPARAM(0), LPARAM(51824), LPARAM(1017)}) {
        pGrid->OnUpdate(nullptr, hint, nullptr);
        EXPECT_EQ(DataLines(*pGrid), before) << hint << ": no hint selects again";
    }
    // Ctrl+D, the main window's accelerator of Redraw, reads the records again.
    m_pMain->m_hAccelTable = ::LoadAccelerators(m_strings, MAKEINTRESOURCE(2));
    // The table is loaded by hand here from the test's resource module, as the key below is turned
    // into the Redraw command through it.
    ASSERT_NE(m_pMain->m_hAccelTable, nullptr);
    // Ctrl+D carries the control character 4 as its text, D being the fourth letter. The event is
    // given the same text a real key press would have.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier, "\x04");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_D, Qt::ControlModifier);
    // The keys go to the grid's own widget, where a planner's key press would land, and not to the
    // main window. The accelerator must therefore be found from the child upwards.
    QCoreApplication::sendEvent(AfxGetClientWidget(pGrid->m_hWnd), &press);
    QCoreApplication::sendEvent(AfxGetClientWidget(pGrid->m_hWnd), &release);
    testsupport::PumpMessages();
    // One line fewer: the SKU taken out above is gone once the records are read again. The change
    // is then undone for all SKUs, as other tests expect clearance 0 throughout.
    EXPECT_EQ(DataLines(*pGrid), before - 1);
    s_sample->Execute("UPDATE tsydata.lv10spx_sku SET clearance = 0");
}

TEST_F(AssortmentGrids, OpeningTheSameBptAssortmentAgainReusesTheOpenGrid)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    CBptAssortmentGridView::SetBptAssortmentId({kCerealAssortment, kBpt});
    // Takes up the pair handed over just before and loads the same view again. The check after it
    // makes sure that no second grid came into being.
    pGrid->ReInitialize();
    EXPECT_EQ(ViewsOf<CBptAssortmentGridView>().size(), 1u);
    EXPECT_EQ(pGrid->GetSubAssortmentID(), kCerealAssortment);
    EXPECT_EQ(pGrid->GetPlanogramLocationID(), kBpt);
}

TEST_F(AssortmentGrids, TheRowMenuOffersViewPlanogramAndFindProductOnlyOnPlacedDataRows)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    ROWCOL placed = 0, unplaced = 0;
    // Remembers the last placed and the last unplaced record. No subtotals are shown, so line
    // numbers and record numbers are the same here.
    for (ROWCOL r = 1; r <= DataLines(*pGrid); ++r)
        (CAssortmentGridBase::IsPlacedRecord(*pGrid->GetCubeCell(r)) ? placed : unplaced) = r;
    ASSERT_GT(placed, 0u);
    ASSERT_GT(unplaced, 0u);
    // The heading row, the totals line and an unplaced product have no planogram behind them, so
    // each gives 0 and the row menu has nothing to open for them.
    EXPECT_EQ(pGrid->GetPogLocID(0), 0);
    EXPECT_EQ(pGrid->GetPogLocID(pGrid->GetRowCount()), 0) << "the totals line";
    EXPECT_EQ(pGrid->GetPogLocID(unplaced), 0);
    ASSERT_EQ(pGrid->GetPogLocID(placed), 1);
    // Besides its result, the call fills the list of planograms that the menu's commands work
    // from. A test that sends such a command itself has to call it first.
    ASSERT_EQ(pGrid->m_PogsToOpen.size(), 1u);
    EXPECT_EQ(pGrid->m_PogsToOpen[0]->m_lId, kBpt);

    // The menu on a placed row: its two items with the BPT grid's strings.
    std::vector<std::string> items;
    // The hook receives the finished menu in place of it being shown, which would wait for a
    // click. Returning 0 means that no item was chosen, so no command follows.
    AFX_POPUPMENU_HOOK previous = AfxSetPopupMenuHook([&items](HMENU hMenu, HWND) {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            char text[128] = {};
            ::GetMenuString(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            items.push_back(std::to_string(::GetMenuItemID(hMenu, i)) + " " + text);
        }
        return 0u;
    });
    const CRect cell = pGrid->CalcRectFromRowColEx(placed, 1);
    pGrid->OnRButtonClickedRowCol(placed, 1, 0, cell.CenterPoint());
    // The hook holds a reference to the local `items`, so it is taken off again before the test
    // goes on.
    AfxSetPopupMenuHook(previous);
    // The entry "0 " in the middle is the separator, which has id 0 and no text.
    EXPECT_EQ(items, (std::vector<std::string>{"50001 View Planogram", "0 ", "50002 Find Product"}));
    // The clicked row is kept for the commands of the menu, which are told nothing about the row
    // when they arrive.
    EXPECT_EQ(pGrid->m_nMenuRow, placed);
}

TEST_F(AssortmentGrids, FindProductOpensThePlanogramOnceAndSelectsOnlyTheChosenProducts)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    std::vector<ROWCOL> placed;
    for (ROWCOL r = 1; r <= DataLines(*pGrid); ++r)
        if (CAssortmentGridBase::IsPlacedRecord(*pGrid->GetCubeCell(r)))
            placed.push_back(r);
    ASSERT_GE(placed.size(), 2u);
    // The product's id is read from field 1001 in the grid's records and from field 2006 in the
    // layout's cells. The two are compared below.
    const long product = pGrid->GetCubeCell(placed[0])->GetLongValue(1001);
    // Two placed rows on the one BPT: it opens once.
    pGrid->SetSelection(0);
    // The first call selects one row; the two TRUE arguments of the second add its row to the
    // selection instead of replacing it.
    pGrid->SelectRange(CGXRange().SetRows(placed[0]));
    pGrid->SelectRange(CGXRange().SetRows(placed[1]), TRUE, TRUE);
    // The result tells that there is something to open and is not a count: it is 1 here, although
    // the list holds an entry for each of the two selected rows.
    ASSERT_EQ(pGrid->GetPogLocID(placed[0]), 1);
    EXPECT_EQ(pGrid->m_PogsToOpen.size(), 2u);
    // Normally set by the right click. The command is sent directly here, so the row is set by
    // hand.
    pGrid->m_nMenuRow = placed[0];
    {
        pGrid->SendMessage(WM_COMMAND, 50002);
    }
    CLayout* pLayout = FindLayoutOfPlanogram(kBpt);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(ViewsOf<CLayout>().size(), 1u);
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    // A product may stand on the planogram more than once, so the number of selected objects can
    // be higher than two. The set of product ids below has to hold exactly the two that were
    // chosen.
    EXPECT_GE(selection.GetCount(), 2);
    std::set<long> selected;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        VObject* pObject = selection.GetNextObject(pos);
        if (const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr)
            selected.insert(pCell->GetLongValue(2006));
    }
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_TRUE(selected.count(product));
    // The found products make a selection of cells, each drawn selected.
    EXPECT_EQ(selection.m_SelectionType, SELECTION_CELLS);
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        EXPECT_NE(selection.GetNextObject(pos)->GetAttribute(VSA_GDI_SELECTED), 0u);

    // A product a click could not select is still found.
    std::vector<PObject*> solids;
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        if (PObject* pSolid = selection.GetNextObject(pos)->Cell()->GetPObject())
            solids.push_back(pSolid);
    ASSERT_FALSE(solids.empty());
    // Takes away the flag that lets a click select the solid. Find Product has to work without it.
    for (PObject* pSolid : solids)
        pSolid->m_dwFlags &= ~static_cast<DWORD>(PObject::flagSelectable);
    pGrid->SetSelection(0);
    pGrid->SelectRange(CGXRange().SetRows(placed[0]));
    pGrid->SelectRange(CGXRange().SetRows(placed[1]), TRUE, TRUE);
    ASSERT_EQ(pGrid->GetPogLocID(placed[0]), 1);
    pGrid->SendMessage(WM_COMMAND, 50002);
    // The flags are put back before the checks, so that the rest of the test runs on an ordinary
    // layout again.
    for (PObject* pSolid : solids)
        pSolid->m_dwFlags |= PObject::flagSelectable;
    std::set<long> unselectable;
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        unselectable.insert(selection.GetNextObject(pos)->Cell()->GetLongValue(2006));
    // `selection` is a reference to the layout's own list, so it shows the new state without being
    // fetched again. The same products have to be found as before.
    EXPECT_EQ(unselectable, selected);
    EXPECT_EQ(selection.m_SelectionType, SELECTION_CELLS);

    // Find Product again on one row: the layout is not opened again, the others unselected.
    pGrid->SetSelection(0);
    // No row is selected now, so the clicked row alone decides, and the product found in the other
    // row has to leave the selection.
    ASSERT_EQ(pGrid->GetPogLocID(placed[0]), 1);
    pGrid->m_nMenuRow = placed[0];
    pGrid->SendMessage(WM_COMMAND, 50002);
    EXPECT_EQ(ViewsOf<CLayout>().size(), 1u);
    std::set<long> after;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        VObject* pObject = selection.GetNextObject(pos);
        if (const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr)
            after.insert(pCell->GetLongValue(2006));
    }
    EXPECT_EQ(after, std::set<long>{product});
}

TEST_F(AssortmentGrids, AssortmentGridsAreSavedWithTheirAssortmentAndSwitchesAndOnlyTheSubAssortmentGridRestores)
{
    CSubAssortmentGridView* pSub = OpenSub(77, 10);
    ASSERT_NE(pSub, nullptr);
    // Both switches are set to values that can be recognised in the saved row, and again when the
    // bookmark is restored further down.
    pSub->m_bSubTotals = TRUE;
    pSub->m_bGridLines = FALSE;
    CBookmark sub(pSub, 0);
    sub.SetName("Sub grid");
    sub.SetLogOnInfo(1);
    ASSERT_TRUE(sub.SaveBookmark());
    const std::string columns = "concat_ws('|', mod_type_lkup_id, key_id, key_level, child_layer, show_totals,"
                                " show_sub_totals, summary, draw_gridlines, display_field_name)";
    // The nine values follow the order of `columns`. The grid is type 12 with sub-assortment 77,
    // "1|0|0" is subtotals on, summary off and grid lines off, and the two values that the test
    // doesn't set itself are taken from the view.
    EXPECT_EQ(Query("SELECT " + columns + " FROM tsyapp.bookmark WHERE mark_name = 'Sub grid'"),
              "12|77|7|7|" + std::string(pSub->m_bShowTotals ? "1" : "0") + "|1|0|0|" +
                  (pSub->m_bRecordsInRows ? "1" : "0"));

    CBptAssortmentGridView* pBpt = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pBpt, nullptr);
    CBookmark bpt(pBpt, 0);
    bpt.SetName("BPT grid");
    bpt.SetLogOnInfo(1);
    ASSERT_TRUE(bpt.SaveBookmark());
    // The BPT grid is saved under type 13, with its assortment as the key.
    EXPECT_EQ(Query("SELECT mod_type_lkup_id || '|' || key_id FROM tsyapp.bookmark WHERE mark_name = 'BPT grid'"),
              "13|" + std::to_string(pBpt->GetSubAssortmentID()));
    // Restoring into the BPT grid leaves it as it is, and succeeds.
    const long subId = std::stol(Query("SELECT bookmark_id FROM tsyapp.bookmark WHERE mark_name = 'Sub grid'"));
    // The bookmark was saved without grid lines and with subtotals. Had it been applied to the BPT
    // grid, at least the subtotals switch checked below would have turned on.
    const BOOL gridLines = pBpt->m_bGridLines;
    CBookmark intoBpt(pBpt, 0);
    EXPECT_TRUE(intoBpt.ApplyBookmark(subId));
    EXPECT_EQ(pBpt->m_bGridLines, gridLines);
    EXPECT_FALSE(pBpt->m_bSubTotals);
    // The sub-assortment grid takes its switches back.
    pSub->m_bSubTotals = FALSE;
    // The subtotals switch was turned off just before, so finding it on afterwards proves that it
    // came from the bookmark.
    CBookmark intoSub(pSub, 0);
    EXPECT_TRUE(intoSub.ApplyBookmark(subId));
    EXPECT_TRUE(pSub->m_bSubTotals);
    EXPECT_FALSE(pSub->m_bGridLines);
    s_sample->Execute("DELETE FROM tsyapp.bookmark");
}

TEST_F(AssortmentGrids, ASubAssortmentGridBuildsOneRowPerPlacementAndOneForEachUnplacedProduct)
{
    // Product version 6.1 puts the grid into plan mode, where its rows are built from worksheet
    // 77's plan rows. The expected count is worked out from the database and not fixed, as a
    // product may have several placements.
    CSubAssortmentGridView* pGrid = OpenSub(77, 10);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_TRUE(pGrid->m_bPlanMode) << "the sample's product version is 6.1";
    const int expected = SubRows();
    ASSERT_GE(expected, 4);
    EXPECT_EQ(pGrid->GetCount(), expected);
    EXPECT_EQ(static_cast<int>(DataLines(*pGrid)), expected);
    // Both maps are keyed by product, so they hold the plan's four products, however many
    // placements and therefore rows these have.
    EXPECT_EQ(pGrid->m_PlanCellMap.size(), 4u);
    EXPECT_EQ(pGrid->m_MasterCellMap.size(), 4u);
    EXPECT_EQ(pGrid->GetAssortmentPlane().GetCount(), expected);
    EXPECT_EQ(pGrid->GetSubAssortmentDef().SubAssortmentID, 77);
    // The last column names the planogram of a placed row; placed rows are grey.
    const int pogColumn = static_cast<int>(pGrid->GetColCount());
    EXPECT_EQ(pGrid->GetValueRowCol(0, static_cast<ROWCOL>(pogColumn)), "POG Name");
    const std::string code = Query("SELECT lv7loc_userid FROM tsydata.lv7loc WHERE lv7loc_id = " + std::to_string(s_pog));
    int placed = 0;
    for (ROWCOL r = 1; r <= static_cast<ROWCOL>(expected); ++r) {
        const CCubeCell* pCell = pGrid->GetCubeCell(r);
        ASSERT_NE(pCell, nullptr);
        const bool isPlaced = CAssortmentGridBase::IsPlacedRecord(*pCell);
        placed += isPlaced ? 1 : 0;
        // The planogram's code stands in the last column of placed rows. An unplaced product has
        // no planogram, and its cell has to be empty.
        EXPECT_EQ(std::string(pGrid->GetValueRowCol(r, static_cast<ROWCOL>(pogColumn))), isPlaced ? code : "") << r;
        CGXStyle style;
        pGrid->ComposeStyleRowCol(r, 1, &style);
        EXPECT_EQ(style.GetInterior().GetColor() == RGB(192, 192, 192), isPlaced) << r;
    }
    // Every row but one is placed: the plan has a single product that the location lacks.
    EXPECT_EQ(placed, expected - 1);
    // Five panes, pane 1 naming the grid's kind.
    ASSERT_NE(pGrid->m_pStatusBar, nullptr);
    EXPECT_EQ(pGrid->m_pStatusBar->GetCount(), 5);
    EXPECT_EQ(pGrid->m_pStatusBar->GetPaneText(1), "SubAssortment");
    CString title;
    pGrid->GetParentFrame()->GetWindowText(title);
    const std::string chain = Query("SELECT lv1loc_userid FROM tsydata.lv1loc WHERE lv1loc_id = 1");
    const std::string year = Query("SELECT time_name FROM tsyapp.lv4time WHERE lv4time_lkup_id = 2026");
    // The title is put together from the worksheet's name and the names of location 1 and of time
    // 2026, which `OpenSub` passes as plain ids.
    EXPECT_EQ(std::string(title), "Assortment Layout Plan Viewer - Cereal Shelf Plan - " + chain + " - " + year);
}

TEST_F(AssortmentGrids, TheSubAssortmentFilterAndSortRunOnTheRowsInMemory)
{
    CSubAssortmentGridView* pGrid = OpenSub(77, 10);
    ASSERT_NE(pGrid, nullptr);
    // The map is ordered by product id, so its first and last keys are the lowest and the highest
    // id. They are what a sort by product must bring to the ends.
    const long first = pGrid->m_MasterCellMap.begin()->first;
    const long last = pGrid->m_MasterCellMap.rbegin()->first;
    CGridCfg* pCfg = pGrid->m_pGridCfg;
    ASSERT_NE(pCfg, nullptr);
    pCfg->RemoveAllSortDefs();
    // The sort on field 1001 replaces whatever the grid was configured with. The value 1 gives the
    // descending order that the check below expects.
    pCfg->GetSortDefs().Add(new CSortDef(1001, 1));
    // Two steps are needed: `Reselect` applies sort and filter to the records, and `LoadData` then
    // builds the grid's lines from them. The last check of the test compares the two.
    pGrid->Reselect();
    pGrid->LoadData();
    ASSERT_GT(pGrid->GetCount(), 1);
    EXPECT_EQ(pGrid->GetCubeCell(1)->GetLongValue(1001), last) << "descending by product id";
    EXPECT_EQ(pGrid->GetCubeCell(static_cast<DWORD>(pGrid->GetCount()))->GetLongValue(1001), first);
    CString condition;
    condition.Format(" = %ld", first);
    // The condition carries its own operator, for example " = 1234", so the field's expression can
    // be taken over as it is. The sort from above stays in force.
    pGrid->GetFilterForLevel(HL_PRODUCT).AddFieldExpression(1001, HL_PRODUCT, condition, "");
    pGrid->Reselect();
    pGrid->LoadData();
    ASSERT_GE(pGrid->GetCount(), 1);
    for (DWORD n = 1; n <= static_cast<DWORD>(pGrid->GetCount()); ++n)
        EXPECT_EQ(pGrid->GetCubeCell(n)->GetLongValue(1001), first);
    EXPECT_EQ(static_cast<long>(DataLines(*pGrid)), pGrid->GetCount());
}

TEST_F(AssortmentGrids, APlanNamingAMissingTreeNodeIsReportedAndShowsAnEmptyGrid)
{
    // Records message boxes for the time of the open, so the test isn't held up by one and can
    // look at the text afterwards.
    BoxRecorder boxes;
    CSubAssortmentGridView* pGrid = OpenSub(78, 5);
    ASSERT_NE(pGrid, nullptr);
    // Has to be an ASSERT, as the next line reads the first box and there would be none to read.
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_NE(std::string(boxes.boxes.front().text).find("missing from ctree table"), std::string::npos);
    EXPECT_EQ(pGrid->GetCount(), 0);
    EXPECT_TRUE(pGrid->m_MasterCellMap.empty());
}

TEST_F(AssortmentGrids, ProductIdsAreAskedForInListsOfAThousandOnDatabaseTypeZero)
{
    // The database type is a static member shared by the whole process. It is kept here and put
    // back right after the open, before any assertion can end the test.
    const int type = CLorvantiDb::m_DatabaseType;
    CLorvantiDb::m_DatabaseType = 0;
    CSubAssortmentGridView* pGrid = nullptr;
    {
        // Products the master lacks cannot be given merchandise rows: reported once, not retried.
        testsupport::MessageBoxScript boxes;
        // One expected box for all 2,500 products. A box for each list of a thousand, or a second
        // attempt, would not fit the script.
        boxes.Expect("2500 products of the plan are not in the product master.", IDOK);
        pGrid = OpenSub(79, 10);
    }
    CLorvantiDb::m_DatabaseType = type;
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->m_lUnmatchedPlanRows, 2500);
    ASSERT_EQ(pGrid->m_lastMasterConditions.size(), 3u);
    std::vector<size_t> counts;
    for (const CString& list : pGrid->m_lastMasterConditions) {
        const std::string text(list);
        EXPECT_EQ(text.rfind("IN (", 0), 0u) << text;
        // A list of n ids has n - 1 commas, so the number of commas plus 1 is the number of ids.
        counts.push_back(static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
    }
    // 2,500 ids in lists of at most 1,000 give two full lists and a rest of 500.
    EXPECT_EQ(counts, (std::vector<size_t>{1000, 1000, 500}));
    EXPECT_EQ(pGrid->GetCount(), 0) << "none of them is in the product master";
    // Another database type asks in one list.
    pGrid->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
    testsupport::MessageBoxScript boxes;
    boxes.Expect("2500 products of the plan are not in the product master.", IDOK);
    CSubAssortmentGridView* pOther = OpenSub(79, 10);
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(pOther->m_lastMasterConditions.size(), 1u);
}

// A plan above the SKU level names merchandise nodes: each node without its placeholder
// product gets one, with its product-merchandise row and the category row of its path, all in
// one transaction; opened again nothing more is written. A user who may not edit the product
// master is told, and nothing is written.
TEST_F(AssortmentGrids, PlanNodesWithoutProductsGetPlaceholdersOnceAndOnlyWithTheRight)
{
    // The three lowest nodes of level 4. The first two go into worksheet 81, and the third into
    // 82, which is kept for the user without the right.
    const std::string nodes = Query("SELECT string_agg(lv4ctree_id::text, ',' ORDER BY lv4ctree_id) FROM (SELECT"
                                    " lv4ctree_id FROM tsydata.lv4ctree ORDER BY 1 LIMIT 3) n");
    std::vector<std::string> ids;
    std::stringstream list(nodes);
    for (std::string id; std::getline(list, id, ',');)
        ids.push_back(id);
    ASSERT_EQ(ids.size(), 3u);
    s_sample->Execute("INSERT INTO tsydata.mplan (mplan_id, workplan_id, merch_level, loc_id, loc_level, time_id,"
                      " time_level, merch_id) VALUES (996001, 81, 4, 1, 1, 2026, 50, " + ids[0] + "), (996002, 81, 4, 1, 1,"
                      " 2026, 50, " + ids[1] + "), (996003, 82, 4, 1, 1, 2026, 50, " + ids[2] + ")");
    // Counts the finished placeholders of a node. The inner joins demand the product-merchandise
    // row and the category row as well, so a placeholder lacking either counts 0, and one written
    // twice counts 2. The key is made from the level and the node: node 31 has 'M4-31'.
    auto placeholders = [&](const std::string& node) {
        return std::stoi(Query("SELECT count(*) FROM tsydata.lv10mast m JOIN tsydata.lv4ctree t ON t.lv4ctree_id = " +
                               node + " JOIN tsydata.lv4cmast c ON c.lv4cmast_id = t.lv4cmast_id JOIN tsydata.lv10merch d"
                               " ON d.lv10mast_id = m.lv10mast_id AND d.merch_lkup = 6 JOIN tsydata.lv10cat k ON"
                               " k.lv10cat_id = m.category_id AND k.lv11_node_id = t.lv1cmast_id AND k.lv14_node_id = " +
                               node + " WHERE m.placeholder_id = 'M4-" + node + "' AND m.record_type = 'V' AND"
                               " m.merch_lkup = 6 AND m.name = c.name AND m.lv4ctree_id = " + node +
                               " AND m.lv1cmast_id = t.lv1cmast_id"));
    };
    {
        BoxRecorder boxes;
        CSubAssortmentGridView* pGrid = OpenSub(81, 4);
        ASSERT_NE(pGrid, nullptr);
        EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : std::string(boxes.boxes.front().text));
        EXPECT_EQ(pGrid->GetCount(), 2);
        // The nodes had no product at first. With their placeholders written in the same open, no
        // plan row is left unmatched, and each of the two nodes gives a row.
        EXPECT_EQ(pGrid->m_lUnmatchedPlanRows, 0);
        pGrid->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    EXPECT_EQ(placeholders(ids[0]), 1);
    EXPECT_EQ(placeholders(ids[1]), 1);
    // The second open finds the placeholders already there. The row count stays 2, and the count
    // of placeholders must not go up.
    CSubAssortmentGridView* pAgain = OpenSub(81, 4);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetCount(), 2);
    EXPECT_EQ(placeholders(ids[0]), 1) << "written once";
    pAgain->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
    // Without the edit right of the product level.
    s_sample->Execute("UPDATE tsyapp.tsy_group_rights SET granted = 0 WHERE tsy_group_id = 2 AND module_level = 10"
                      " AND right_mode = 2");
    // Opened again so that the changed right is in force for the user.
    CloseApp();
    Open();
    // Counted after the placeholders of worksheet 81 were written, so any difference later could
    // come from the refused plan alone.
    const std::string before = Query("SELECT count(*) FROM tsydata.lv10mast");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("1 products of the plan are not in the product master, and you may not add products to it.", IDOK);
        CSubAssortmentGridView* pRefused = OpenSub(82, 4);
        ASSERT_NE(pRefused, nullptr);
        EXPECT_EQ(pRefused->GetCount(), 0);
    }
    // The right is given back before the last checks, as the tests after this one need it.
    s_sample->Execute("UPDATE tsyapp.tsy_group_rights SET granted = 1 WHERE tsy_group_id = 2 AND module_level = 10"
                      " AND right_mode = 2");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10mast"), before);
    EXPECT_EQ(placeholders(ids[2]), 0);
}

TEST_F(AssortmentGrids, TheLayoutsChangeHintReadsThePlacedRowsAgain)
{
    CSubAssortmentGridView* pGrid = OpenSub(77, 10);
    ASSERT_NE(pGrid, nullptr);
    // Counts from the grid's records, not from the database, so it shows what the grid currently
    // knows.
    auto placedRows = [&]() {
        int placed = 0;
        for (DWORD n = 1; n <= static_cast<DWORD>(pGrid->GetCount()); ++n)
            placed += CAssortmentGridBase::IsPlacedRecord(*pGrid->GetCubeCell(n)) ? 1 : 0;
        return placed;
    };
    const int before = placedRows();
    const std::string pog = std::to_string(s_pog);
    const std::string one = Query("SELECT min(l.lv10loc_id) FROM tsydata.lv10loc l JOIN tsydata.mplan p ON p.merch_id ="
                                  " l.lv10mast_id AND p.workplan_id = 77 WHERE l.lv7loc_id = " + pog + " AND l.placed = 1");
    s_sample->Execute("UPDATE tsydata.lv10loc SET placed = 0 WHERE lv10loc_id = " + one);
    // Worked out after the placement was taken off. The plan product doesn't leave the grid: if
    // this was its one placement, it now counts as an unplaced row.
    const int expected = SubRows();
    EXPECT_EQ(placedRows(), before) << "nothing is read before the hint";
    // A static call: the layout's side tells the open sub-assortment grids about a change without
    // knowing which grids there are.
    CLayout::UpdateSubAssortmentViewer(nullptr, 51824, nullptr);
    // One placed row fewer, while the grid has as many rows as the database now asks for.
    EXPECT_EQ(placedRows(), before - 1);
    EXPECT_EQ(pGrid->GetCount(), expected);
    EXPECT_EQ(static_cast<int>(DataLines(*pGrid)), expected);
    s_sample->Execute("UPDATE tsydata.lv10loc SET placed = 1 WHERE lv10loc_id = " + one);
}

TEST_F(AssortmentGrids, ASubAssortmentJustAssignedIsWrittenOnceOntoTheOpenLayoutsProducts)
{
    {
        // Without the planogram open nothing is written and the flag stays for later.
        CSubAssortmentGridView* pClosed = OpenSub(77, 10, 1);
        // With no layout of the planogram open there is nothing to write to. The flag has to stay
        // 1, or a later refresh with the layout open would miss the assignment.
        ASSERT_NE(pClosed, nullptr);
        EXPECT_EQ(pClosed->GetSubAssortmentDef().ApplyToLayout, 1);
        pClosed->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    m_app->LoadPlanogram(s_pog, 0, static_cast<TSWA_VIEW_TYPE>(0));
    CLayout* pLayout = FindLayoutOfPlanogram(s_pog);
    ASSERT_NE(pLayout, nullptr);
    // Keeps each product cell's status from before the assignment, keyed by the cell itself, so
    // that Undo can be checked product by product.
    std::map<const CCubeCell*, long> statusBefore;
    // A `std::function` and not a plain lambda, because it calls itself for the children. It goes
    // through the whole tree, as products may lie several levels below the section.
    std::function<void(const CCubeCell*)> record = [&](const CCubeCell* pCell) {
        POSITION pos = nullptr;
        for (const CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
            const auto* pChild = dynamic_cast<const CCubeCell*>(p);
            if (pChild && pChild->GetHierarchyLevel() == HL_PRODUCT)
                statusBefore[pChild] = pChild->GetLongValue(22096);
            if (pChild)
                record(pChild);
        }
    };
    record(pLayout->GetRootCell());
    CSubAssortmentGridView* pGrid = OpenSub(77, 10, 1);
    ASSERT_NE(pGrid, nullptr);
    // The flag is cleared once the status has been written, which is what keeps later refreshes
    // from writing again.
    EXPECT_EQ(pGrid->GetSubAssortmentDef().ApplyToLayout, 0) << "written once";
    std::set<long> planned;
    // The map's keys are the plan's product ids, against which each product of the layout is
    // compared.
    for (const auto& [product, pMaster] : pGrid->m_MasterCellMap)
        planned.insert(product);
    // Every placed product of the location: matched (1) when the plan holds it, else 4.
    std::vector<const CCubeCell*> products;
    std::function<void(const CCubeCell*)> walk = [&](const CCubeCell* pCell) {
        POSITION pos = nullptr;
        for (const CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
            const auto* pChild = dynamic_cast<const CCubeCell*>(p);
            if (!pChild)
                continue;
            if (pChild->GetHierarchyLevel() == HL_PRODUCT)
                products.push_back(pChild);
            walk(pChild);
        }
    };
    walk(pLayout->GetRootCell());
    ASSERT_FALSE(products.empty());
    int matched = 0, others = 0;
    for (const CCubeCell* pProduct : products) {
        // A product whose field 2029 is 0 is not placed. It gets no status, so it is left out of
        // this check and of the one after Undo.
        if (pProduct->GetLongValue(2029) == 0)
            continue;
        const bool inPlan = planned.count(pProduct->GetLongValue(2006)) != 0;
        EXPECT_EQ(pProduct->GetLongValue(22096), inPlan ? 1 : 4) << pProduct->GetLongValue(2001);
        (inPlan ? matched : others) += 1;
    }
    EXPECT_GT(matched, 0);
    EXPECT_GT(others, 0);
    // The grid has a row for each placement and one more for the plan product that the planogram
    // lacks, so the matched products are one fewer than the rows.
    EXPECT_EQ(matched, static_cast<int>(pGrid->GetCount()) - 1) << "the unplaced plan product has no layout row";
    // One command the planner can undo.
    CCommandHistory* pHistory = m_app->GetGlobalDocument()->GetHistory();
    // All the products were changed by a single command, so one Undo takes the whole assignment
    // back.
    CUserCommand* pCommand = pHistory->GetUndoCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(std::string(pCommand->GetName()), "Apply Assortment");
    // It is the layout's: undone there.
    m_pMain->MDIActivate(pLayout->GetParentFrame());
    testsupport::ProcessPendingEvents();
    ASSERT_TRUE(pHistory->UndoCommand());
    for (const CCubeCell* pProduct : products)
        if (pProduct->GetLongValue(2029) != 0)
            EXPECT_EQ(pProduct->GetLongValue(22096), statusBefore.at(pProduct)) << pProduct->GetLongValue(2001);
    ASSERT_TRUE(pHistory->RedoCommand());
    // The refresh after the layout's own changes does not write again.
    for (const CCubeCell* pProduct : products) {
        // The status is set to 0 directly in the cells. If the refresh below wrote again, it would
        // leave a 1 or a 4 in the placed products.
        CDV zero(DV_LONG, FMT_GENERAL);
        zero.SetNum(0L);
        const_cast<CCubeCell*>(pProduct)->SetValue(22096, &zero);
    }
    CLayout::UpdateSubAssortmentViewer(nullptr, 51824, nullptr);
    for (const CCubeCell* pProduct : products)
        EXPECT_EQ(pProduct->GetLongValue(22096), 0);
}

TEST_F(AssortmentGrids, BeforeProductVersionFiveTwoTheDocumentSelectsTheSubAssortmentsProducts)
{
    s_sample->Execute("UPDATE tsyapp.userpref SET value_1 = '5.19' WHERE key_1 = 'product version'");
    // The changed version is read again without reopening the application. The grid asks for it
    // when it is opened and chooses its mode by it.
    ASSERT_TRUE(CPreference::Initialize());
    BoxRecorder boxes;
    const long sub = std::stol(Query("SELECT min(spx_mast_id) FROM tsydata.lv10spx_subsku"));
    // The products of no product group (as the sample's are).
    const std::string skus = "(SELECT lv10spx_sku_id FROM tsydata.lv10spx_subsku WHERE spx_mast_id = " + std::to_string(sub) + ")";
    s_sample->Execute("UPDATE tsydata.lv10spx_sku SET product_group = 0 WHERE lv10spx_sku_id IN " + skus);
    testsupport::TempDir folder;
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    std::ofstream("tessary.sql").close();
    CAppOptions::SetSaveSQL(TRUE);
    CSubAssortmentGridView* pGrid = OpenSub(sub, 10);
    CAppOptions::SetSaveSQL(FALSE);
    fs::current_path(previous);
    std::stringstream trace;
    trace << std::ifstream(folder.path() / "tessary.sql").rdbuf();
    EXPECT_NE(trace.str().find("TSYDATA.LV10SPX_SUBSKU.spx_mast_id  = " + std::to_string(sub)), std::string::npos);
    // The version goes back before the first fatal assertion, as a failing one would leave 5.19 to
    // the tests that follow. The open grid keeps the mode it was opened in.
    s_sample->Execute("UPDATE tsyapp.userpref SET value_1 = '6.1' WHERE key_1 = 'product version'");
    ASSERT_NE(pGrid, nullptr);
    EXPECT_FALSE(pGrid->m_bPlanMode);
    EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : std::string(boxes.boxes.front().text));
    // One row a SKU of the sub-assortment: the product master joined to the SKUs.
    const long skuRows = std::stol(Query("SELECT count(*) FROM tsydata.lv10spx_subsku u JOIN tsydata.lv10spx_sku s ON"
                                         " s.lv10spx_sku_id = u.lv10spx_sku_id WHERE u.included = 1 AND s.product_group = 0"
                                         " AND u.spx_mast_id = " + std::to_string(sub)));
    EXPECT_GT(skuRows, 0);
    EXPECT_EQ(pGrid->GetCount(), skuRows);
    // The document's statement holds the sub-assortment's three conditions.
    for (const char* condition : {"TSYDATA.LV10SPX_SUBSKU.included  = 1", "TSYDATA.LV10SPX_SKU.product_group  = 0"})
        EXPECT_NE(trace.str().find(condition), std::string::npos) << condition;
    EXPECT_EQ(pGrid->GetValueRowCol(0, pGrid->GetColCount()), "POG Name");
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    ASSERT_NE(pApp, nullptr);
    EXPECT_EQ(pApp->m_bSubAssortContext, 0) << "the join values are set only while the document selects";
    s_sample->Execute("UPDATE tsydata.lv10spx_sku SET product_group = 0 WHERE lv10spx_sku_id IN " + skus);
}

// Before product version 5.2, a sub-assortment's SKU gets one row for each placed row of its
// product group on the planogram location (the second and later are copies of its row), and
// one row when it is not placed.
TEST_F(AssortmentGrids, InListModeASkuPlacedThreeTimesGivesThreeRowsAndAnUnplacedOneOne)
{
    s_sample->Execute("UPDATE tsyapp.userpref SET value_1 = '5.19' WHERE key_1 = 'product version'");
    ASSERT_TRUE(CPreference::Initialize());
    const std::string sub = Query("SELECT min(spx_mast_id) FROM tsydata.lv10spx_subsku WHERE included = 1");
    const std::string skus = "FROM tsydata.lv10spx_subsku u JOIN tsydata.lv10spx_sku s ON s.lv10spx_sku_id = u.lv10spx_sku_id"
                             " WHERE u.included = 1 AND s.product_group = 0 AND u.spx_mast_id = " + sub;
    const long skuCount = std::stol(Query("SELECT count(*) " + skus));
    // The SKU that will be placed three times. Both the product and the merchandise id of the
    // chosen placements are set to this value.
    const std::string placedSku = Query("SELECT min(u.product_group) " + skus);
    ASSERT_GE(skuCount, 2);
    // A planogram whose three first products become the placed rows of that SKU's group.
    const long pog = std::stol(Query(
        "SELECT min(lv7loc_id) FROM (SELECT lv7loc_id FROM tsydata.lv10loc WHERE placed = 1 AND lv7loc_id NOT IN (92001, 92002,"
        " 92003, " + std::to_string(s_pog) + ") AND lv7loc_id IN (SELECT pog_model_id FROM tsydata.pogmaster)"
        " GROUP BY lv7loc_id HAVING count(*) >= 3) p"));
    // The same text serves twice: as a subselect it gives all three placements, and with " OFFSET
    // i" added it gives the i-th of them. The ORDER BY makes both uses mean the same three rows.
    const std::string three = "SELECT lv10loc_id FROM tsydata.lv10loc WHERE lv7loc_id = " + std::to_string(pog) +
                              " AND placed = 1 ORDER BY lv10loc_id LIMIT 3";
    std::set<long> placements;
    for (int i = 0; i < 3; ++i)
        placements.insert(std::stol(Query(three + " OFFSET " + std::to_string(i))));
    s_sample->Execute("UPDATE tsydata.lv10loc SET lv10mast_id = " + placedSku + ", lv10merch_id = " + placedSku +
                      ", subassortment_id = " + sub + " WHERE lv10loc_id IN (" + three + ")");
    const std::string code = Query("SELECT lv7loc_userid FROM tsydata.lv7loc WHERE lv7loc_id = " + std::to_string(pog));

    CSubAssortmentGridView* pGrid = OpenSub(std::stol(sub), 10, 0, pog);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_FALSE(pGrid->m_bPlanMode);
    // The rows of the SKUs, read from the planogram's stored rows and then from its open layout.
    auto checkRows = [&](const char* from) {
        SCOPED_TRACE(from);
        EXPECT_EQ(pGrid->GetCount(), skuCount + 2);
        EXPECT_EQ(static_cast<long>(DataLines(*pGrid)), skuCount + 2);
        const ROWCOL pogColumn = pGrid->GetColCount();
        std::set<long> seen;
        int unplaced = 0;
        for (DWORD r = 1; r <= static_cast<DWORD>(pGrid->GetCount()); ++r) {
            const CCubeCell* pRow = pGrid->GetCubeCell(r);
            ASSERT_NE(pRow, nullptr);
            const bool isPlaced = CAssortmentGridBase::IsPlacedRecord(*pRow);
            if (isPlaced) {
                seen.insert(pRow->GetLongValue(2001));
                // All three rows are copies for the same SKU and have to name it, while the set of
                // placement keys proves that each row stands for a placement of its own.
                EXPECT_EQ(pRow->GetLongValue(28045), std::stol(placedSku)) << r;
            } else {
                ++unplaced;
            }
            EXPECT_EQ(std::string(pGrid->GetValueRowCol(r, pogColumn)), isPlaced ? code : "") << r;
        }
        EXPECT_EQ(seen, placements);
        EXPECT_EQ(unplaced, skuCount - 1);
    };
    checkRows("the stored rows");
    // Five panes; pane 1 names the plane of the document's rows.
    ASSERT_NE(pGrid->m_pStatusBar, nullptr);
    EXPECT_EQ(pGrid->m_pStatusBar->GetCount(), 5);
    const CCubeCell* pCurrent = pGrid->GetDocument()->GetCurrentCell();
    ASSERT_NE(pCurrent, nullptr);
    EXPECT_EQ(pGrid->m_pStatusBar->GetPaneText(1), CPlane::GetPlaneName(pCurrent->GetPlaneType()));

    // Three rows dragged, one of them a subtotal line: two rows offered, as keys, without their
    // product rows.
    pGrid->m_bSubTotals = TRUE;
    // Subtotal lines appear with the sort that this command starts, so the switch is set before
    // it.
    pGrid->SelectRange(CGXRange().SetCols(1));
    pGrid->SendMessage(WM_COMMAND, 109);
    ROWCOL subTotal = 0;
    std::vector<ROWCOL> data;
    // Picks the first subtotal line and the first two record lines, whatever their order in the
    // grid.
    for (ROWCOL r = 1; r <= pGrid->GetRowCount(); ++r) {
        if (pGrid->GetValueRowCol(r, 0) == "SubTotal" && !subTotal)
            subTotal = r;
        else if (pGrid->MapGridRowtoPlaneIndex(static_cast<int>(r)) >= 0 && data.size() < 2)
            data.push_back(r);
    }
    ASSERT_GT(subTotal, 0u);
    ASSERT_EQ(data.size(), 2u);
    pGrid->SetSelection(nullptr);
    // The subtotal line is selected between the two records. It has no record behind it, so it
    // must add nothing to the drag.
    for (ROWCOL r : {data[0], subTotal, data[1]})
        pGrid->SelectRange(CGXRange().SetRows(r), TRUE, TRUE);
    COleDataSource source;
    CGXRangeList selection;
    ROWCOL rowExt = 0, colExt = 0;
    ASSERT_TRUE(pGrid->OnDndCacheGlobalData(&source, selection, rowExt, colExt));
    EXPECT_EQ(pGrid->m_lstDragCells.size(), 2u);
    // The dragged cells are copies, and their link to the product row is not carried over.
    for (const CCubeCell* pCopy : pGrid->m_lstDragCells)
        EXPECT_EQ(pCopy->GetSingleLink(ENTITY_LOCATION), nullptr);
    std::unique_ptr<QMimeData> mime(source.CreateMimeData());
    QByteArray bytes;
    ASSERT_TRUE(AfxGetFormatData(*mime, static_cast<CLIPFORMAT>(CRivletApp::m_cfCubeCell), bytes));
    std::vector<CubeCellKey> keys;
    // The keys are decoded with this process's own id, the process that also put them on the data
    // source.
    EXPECT_TRUE(DecodeCubeCellKeys(bytes.data(), static_cast<std::size_t>(bytes.size()),
                                   static_cast<std::uint32_t>(::getpid()), keys));
    EXPECT_EQ(keys.size(), 2u);
    // Back to lines without subtotals. The search below uses the grid's line number as a record
    // number, which holds as long as no subtotal lines lie between the records.
    pGrid->m_bSubTotals = FALSE;
    pGrid->LoadData();

    // View Planogram on a placed row of an approved planogram: No to the question opens nothing.
    s_sample->Execute("UPDATE tsydata.pogmaster SET approval_status = 1 WHERE pog_model_id = " + std::to_string(pog));
    ROWCOL placedLine = 0;
    for (ROWCOL r = 1; r <= pGrid->GetRowCount() && !placedLine; ++r)
        if (const CCubeCell* pRow = pGrid->GetCubeCell(static_cast<DWORD>(r)); pRow && CAssortmentGridBase::IsPlacedRecord(*pRow))
            placedLine = r;
    ASSERT_GT(placedLine, 0u);
    pGrid->SetSelection(nullptr);
    // Fills the list of planograms to open from the clicked line, as nothing is selected. It is
    // called again before the second command further down.
    ASSERT_EQ(pGrid->GetPogLocID(placedLine), 1);
    {
        // Answers each box with No and keeps its text. The question is compared with the string
        // resource, so a changed wording there doesn't break the test.
        BoxRecorder no(IDNO);
        pGrid->SendMessage(WM_COMMAND, 50001);
        ASSERT_EQ(no.boxes.size(), 1u);
        CString question;
        question.LoadString(55157);
        EXPECT_EQ(no.boxes[0].text, question);
    }
    EXPECT_EQ(FindLayoutOfPlanogram(pog), nullptr);
    // A planogram the planner may only read opens read-only, without the question.
    s_sample->Execute("UPDATE tsydata.pogmaster SET pog_mvmt_applied = 1 WHERE pog_model_id = " + std::to_string(pog));
    {
        BoxRecorder boxes;
        ASSERT_EQ(pGrid->GetPogLocID(placedLine), 1);
        pGrid->SendMessage(WM_COMMAND, 50001);
        EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : std::string(boxes.boxes.front().text));
    }
    CLayout* pLayout = FindLayoutOfPlanogram(pog);
    ASSERT_NE(pLayout, nullptr);
    // The planogram is still approved, but it may now only be read. That comes first: it opens
    // read-only, and the question is not asked.
    EXPECT_EQ(pLayout->m_bReadOnlyPlanogram, 1);
    // With the planogram open the rows are the layout's.
    pGrid->OnViewRefresh();
    // The rows now come from the open layout's cells and must be the same as those read from the
    // database.
    checkRows("the open layout");

    s_sample->Execute("UPDATE tsydata.pogmaster SET approval_status = 0, pog_mvmt_applied = 0 WHERE pog_model_id = " +
                      std::to_string(pog));
    s_sample->Execute("UPDATE tsyapp.userpref SET value_1 = '6.1' WHERE key_1 = 'product version'");
}

// What a command's update handler makes of it.
struct CEnableProbe : public CCmdUI {
    explicit CEnableProbe(UINT id) { m_nID = id; }
    void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
    // -1 means that the handler never called `Enable`. It can thus be told from a command that was
    // greyed (0) or enabled (1).
    int enabled = -1;
};

TEST_F(AssortmentGrids, ViewAssortmentOpensTheSelectedSectionsSubAssortmentOnceAndReloadsItAfterwards)
{
    const std::string pog = std::to_string(s_pog);
    // The planogram carries the assignment itself: the sub-assortment and the plan's level, time
    // and location. View Assortment reads them from the section, and the checks below find them
    // again in the grid's definition.
    s_sample->Execute("UPDATE tsydata.lv7loc SET subassortment_id = 77, plan_merch_level = 20, plan_time_id = 2026,"
                      " plan_time_level = 50, plan_loc_id = 1, plan_loc_level = 1 WHERE lv7loc_id = " + pog);
    m_app->LoadPlanogram(s_pog, 0, static_cast<TSWA_VIEW_TYPE>(0));
    CLayout* pLayout = FindLayoutOfPlanogram(s_pog);
    ASSERT_NE(pLayout, nullptr);
    CCubeCell* pSection = pLayout->GetRootCell();
    ASSERT_NE(pSection, nullptr);
    // The selection works on view objects, not on cells, so the object that shows the section is
    // looked up in the viewport first.
    VObject* pObject = pLayout->GetViewPort() ? pLayout->GetViewPort()->ViewObject(pSection) : nullptr;
    ASSERT_NE(pObject, nullptr);
    pLayout->GetSelectObjectList().SelectObject(pObject);
    pLayout->SendMessage(WM_COMMAND, 33181);
    CSubAssortmentGridView* pGrid = dynamic_cast<CSubAssortmentGridView*>(ActiveView());
    ASSERT_NE(pGrid, nullptr);
    const SubAssortDef def = pGrid->GetSubAssortmentDef();
    EXPECT_EQ(def.SubAssortmentID, 77);
    EXPECT_EQ(def.PlanogramLocationID, s_pog);
    // The stored 20 arrives as 10, which is also the level of worksheet 77's plan rows. Passed on
    // as it is, it would fit none of them.
    EXPECT_EQ(def.MerchLevel, 10) << "a stored level of 11 to 20 is the tree's";
    EXPECT_EQ(def.TimeID, 2026);
    EXPECT_EQ(def.LocationLevel, 1);
    EXPECT_EQ(pGrid->GetCount(), SubRows());
    // Again: the open grid is reloaded, no second one.
    CMDIChildWnd* pLayoutFrame = dynamic_cast<CMDIChildWnd*>(pLayout->GetParentFrame());
    ASSERT_NE(pLayoutFrame, nullptr);
    // The layout is brought to the front before the command is sent again. Finding the grid active
    // afterwards then shows that the command brought it forward.
    pLayoutFrame->MDIActivate();
    pLayout->SendMessage(WM_COMMAND, 33181);
    EXPECT_EQ(ViewsOf<CSubAssortmentGridView>().size(), 1u);
    EXPECT_EQ(ActiveView(), pGrid);
    // The section menu's View Sub-Assortment (33165) is the same command, greyed for a section
    // without an assortment, which it leaves alone.
    auto probe = [&](UINT id) {
        CEnableProbe ui(id);
        // FALSE keeps `DoUpdate` from disabling the command by itself when no handler takes it, so
        // the probe shows what a handler did and nothing else.
        ui.DoUpdate(pLayout, FALSE);
        return ui.enabled;
    };
    EXPECT_EQ(probe(33165), pLayout->GetCurrentLevel() >= HL_FIXTURE ? 1 : 0);
    pLayoutFrame->MDIActivate();
    pLayout->SendMessage(WM_COMMAND, 33165);
    EXPECT_EQ(ViewsOf<CSubAssortmentGridView>().size(), 1u);
    EXPECT_EQ(ActiveView(), pGrid);
    // A null value in field 961 stands for a section without an assortment. It is set in the cell,
    // so the command has to look at the section's present value and not at the database.
    CDV none(DV_LONG);
    none.SetNull();
    pSection->SetValue(961, &none);
    EXPECT_EQ(probe(33165), 0);
    pLayoutFrame->MDIActivate();
    pLayout->SendMessage(WM_COMMAND, 33165);
    EXPECT_NE(ActiveView(), pGrid) << "nothing opened or brought forward";
    pLayout->GetSelectObjectList().UnselectObjects(true);
    // The handler leaves the state alone when nothing is selected, so the probe keeps its starting
    // value.
    EXPECT_EQ(probe(33165), -1) << "without one selected object the state is left";
    s_sample->Execute("UPDATE tsydata.lv7loc SET subassortment_id = NULL, plan_merch_level = NULL, plan_time_id = NULL,"
                      " plan_time_level = NULL, plan_loc_id = NULL, plan_loc_level = NULL WHERE lv7loc_id = " + pog);
}


namespace {

// The SQL trace of what the call runs.
std::string TracedSql(const std::function<void()>& action)
{
    // Declared first, so that the folder outlives the reading of the trace. The trace file is made
    // empty beforehand and the switch is on just while `action` runs, so the text holds that
    // call's statements. The current folder is changed during the call, so an action must not rely
    // on relative paths.
    testsupport::TempDir folder;
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    std::ofstream("tessary.sql").close();
    CAppOptions::SetSaveSQL(TRUE);
    action();
    CAppOptions::SetSaveSQL(FALSE);
    fs::current_path(previous);
    std::stringstream trace;
    trace << std::ifstream(folder.path() / "tessary.sql").rdbuf();
    return trace.str();
}

}  // namespace

// With the two plannable merchandise levels apart (the suite's 5 and 4), View Assortment
// narrows a new grid to the products of the store merchandise the view was opened for, by a
// condition on the product master that the database answers; without that context (the view
// on the planogram itself) the grid is unfiltered, and a grid reloaded later keeps the filter
// it was opened with.
TEST_F(AssortmentGrids, ViewAssortmentNarrowsANewGridToTheViewsMerchandiseAndAReloadKeepsIt)
{
    const std::string pog = std::to_string(s_pog);
    s_sample->Execute("UPDATE tsydata.lv7loc SET subassortment_id = 77, plan_merch_level = 20, plan_time_id = 2026,"
                      " plan_time_level = 50, plan_loc_id = 1, plan_loc_level = 1 WHERE lv7loc_id = " + pog);
    // The category (level 4) of the plan's product that the location lacks, and the rows the
    // grid shows of that category's products.
    const std::string member = Query("SELECT m.lv4ctree_id FROM tsydata.lv10mast m WHERE m.lv10mast_id = (SELECT"
                                     " max(merch_id) FROM tsydata.mplan WHERE workplan_id = 77)");
    // A further condition that is put into both halves of the count below, the placements and the
    // unplaced plan products, so that it counts like `SubRows` but for one category.
    const std::string ofMember = " AND p.merch_id IN (SELECT lv10mast_id FROM tsydata.lv10mast WHERE lv4ctree_id = " +
                                 member + ")";
    const int narrowed = std::stoi(Query(
        "SELECT (SELECT count(*) FROM tsydata.lv10loc l JOIN tsydata.mplan p ON p.merch_id = l.lv10mast_id"
        " AND p.workplan_id = 77 WHERE l.lv7loc_id = " + pog + " AND l.placed = 1 AND l.subassortment_id = 77" + ofMember +
        ") + (SELECT count(*) FROM tsydata.mplan p WHERE p.workplan_id = 77" + ofMember + " AND NOT EXISTS (SELECT 1"
        " FROM tsydata.lv10loc l WHERE l.lv10mast_id = p.merch_id AND l.lv7loc_id = " + pog + " AND l.placed = 1))"));
    ASSERT_GT(narrowed, 0);
    // With the whole plan in one category, a grid that ignored the filter would show the same
    // number of rows and the test could not fail.
    ASSERT_LT(narrowed, SubRows()) << "the category holds some of the plan's products, not all";

    m_app->LoadPlanogram(s_pog, 0, static_cast<TSWA_VIEW_TYPE>(0));
    CLayout* pLayout = FindLayoutOfPlanogram(s_pog);
    ASSERT_NE(pLayout, nullptr);
    CCubeCell* pSection = pLayout->GetRootCell();
    pLayout->GetSelectObjectList().SelectObject(pLayout->GetViewPort()->ViewObject(pSection));
    pLayout->SendMessage(WM_COMMAND, 33181);
    auto* pGrid = dynamic_cast<CSubAssortmentGridView*>(ActiveView());
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->GetCount(), SubRows()) << "no context: unfiltered";
    // An open grid would be reloaded with the filter it has. A new one is wanted here, so the
    // unfiltered grid has to go first.
    pGrid->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();

    // Gives the view a merchandise context: the member's id and its level 4, which picks the
    // column `lv4ctree_id` in the statement.
    pLayout->SetStoreMerch(1, std::stol(member), 4);
    const std::string sql = TracedSql([&] { pLayout->SendMessage(WM_COMMAND, 33181); });
    pGrid = dynamic_cast<CSubAssortmentGridView*>(ActiveView());
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->GetCount(), narrowed);
    EXPECT_NE(sql.find("TSYDATA.LV10MAST.lv4ctree_id = " + member), std::string::npos) << sql;
    // The rows themselves are checked against the product master as well, as the right number of
    // rows could still be the wrong products.
    for (DWORD n = 1; n <= static_cast<DWORD>(pGrid->GetCount()); ++n)
        EXPECT_EQ(Query("SELECT lv4ctree_id FROM tsydata.lv10mast WHERE lv10mast_id = " +
                        std::to_string(pGrid->GetCubeCell(n)->GetLongValue(1001))), member);

    // The context gone, the open grid is reloaded with the filter it has.
    pLayout->SetStoreMerch(0, 0, 0);
    dynamic_cast<CMDIChildWnd*>(pLayout->GetParentFrame())->MDIActivate();
    pLayout->SendMessage(WM_COMMAND, 33181);
    EXPECT_EQ(ViewsOf<CSubAssortmentGridView>().size(), 1u);
    EXPECT_EQ(ActiveView(), pGrid);
    EXPECT_EQ(pGrid->GetCount(), narrowed);
    s_sample->Execute("UPDATE tsydata.lv7loc SET subassortment_id = NULL, plan_merch_level = NULL, plan_time_id = NULL,"
                      " plan_time_level = NULL, plan_loc_id = NULL, plan_loc_level = NULL WHERE lv7loc_id = " + pog);
}

// With the two plannable levels equal, the saved filter POG_ASSORT_LAYOUT_FILTER names (the
// sub-assortment grid's, level 10) is the new grid's: its merchandise-level term goes, the
// view's member comes as " IN (...)" on the filter's field that holds the section's
// merchandise, and the section's own values of the filter's fields join it; the list grid's
// statement holds them. Without a name the grid opens unfiltered.
TEST_F(AssortmentGrids, ViewAssortmentTakesTheNamedFilterWithTheViewsMemberAndTheSectionsValues)
{
    const std::string sub = Query("SELECT min(spx_mast_id) FROM tsydata.lv10spx_subsku WHERE included = 1");
    const std::string member = Query("SELECT min(m.lv4ctree_id) FROM tsydata.lv10spx_subsku u JOIN tsydata.lv10mast m"
                                     " ON m.lv10mast_id = u.lv10mast_id WHERE u.included = 1 AND u.spx_mast_id = " + sub);
    // All rows of the filter have to be in the database before the application is opened again, as
    // that is when they are read.
    const std::string category = UseLayoutFilter(sub);
    auto restore = [&] { DropLayoutFilter(); };
    CLayout* pLayout = ReopenOnThePlanogram();
    ASSERT_NE(pLayout, nullptr);
    CCubeCell* pSection = pLayout->GetRootCell();
    pLayout->GetSelectObjectList().SelectObject(pLayout->GetViewPort()->ViewObject(pSection));
    // The member becomes the filter's value, while its level 4 agrees with the two plannable
    // levels, which are equal here.
    pLayout->SetStoreMerch(1, std::stol(member), 4);
    BoxRecorder boxes;
    const std::string sql = TracedSql([&] { pLayout->SendMessage(WM_COMMAND, 33181); });
    auto* pGrid = dynamic_cast<CSubAssortmentGridView*>(ActiveView());
    // The stored rows go as soon as the grid is open and before anything is asserted on it. The
    // checks below read the filter held by the grid.
    restore();
    ASSERT_NE(pGrid, nullptr);
    EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : std::string(boxes.boxes.front().text));
    // The grid's filter: no merchandise-level term, the member on the category, the layer's 1.
    const CFilterExp& filter = pGrid->GetFilterForLevel(pGrid->GetCurrentLevel());
    EXPECT_EQ(filter.GetNumExpressions(15104), 0) << "the merchandise-level term went";
    CString text;
    POSITION pos = nullptr;
    // Fetches the first condition on the category field. The field id is a string here because it
    // was read from the schema map for use in SQL.
    ASSERT_TRUE(filter.GetFirstFieldExpression(pos, static_cast<WORD>(std::stoi(category)), text));
    EXPECT_EQ(testsupport::Str(text).find("IN (" + member + ")") != std::string::npos, true) << testsupport::Str(text);
    EXPECT_EQ(filter.GetNumExpressions(28005), 1) << "the section's layer as the SKU's inclusion";
    EXPECT_NE(sql.find("TSYDATA.LV10MAST.lv4ctree_id  IN (" + member + ")"), std::string::npos) << sql;
    const long rows = std::stol(Query("SELECT count(*) FROM tsydata.lv10spx_subsku u JOIN tsydata.lv10spx_sku s ON"
                                      " s.lv10spx_sku_id = u.lv10spx_sku_id JOIN tsydata.lv10mast m ON m.lv10mast_id ="
                                      " u.lv10mast_id WHERE u.included = 1 AND s.product_group = 0 AND u.spx_mast_id = " +
                                      sub + " AND m.lv4ctree_id = " + member));
    EXPECT_GT(rows, 0);
    // The count joins the same tables with the same conditions as the grid, plus the category, so
    // a filter that was set but not used in the select would show up here.
    EXPECT_EQ(pGrid->GetCount(), rows);
    pGrid->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();

    // No filter named: the new grid lists all the sub-assortment's SKUs.
    CPreference::WriteSetting("POG_ASSORT_LAYOUT_FILTER", "");
    dynamic_cast<CMDIChildWnd*>(pLayout->GetParentFrame())->MDIActivate();
    pLayout->SendMessage(WM_COMMAND, 33181);
    pGrid = dynamic_cast<CSubAssortmentGridView*>(ActiveView());
    ASSERT_NE(pGrid, nullptr);
    // An empty name means no filter at all. The member of the view is still set, but in this mode
    // it reaches the grid through the named filter and not by itself.
    EXPECT_EQ(pGrid->GetFilterForLevel(pGrid->GetCurrentLevel()).GetNumFieldIds(), 0);
    EXPECT_EQ(pGrid->GetCount(), std::stol(Query("SELECT count(*) FROM tsydata.lv10spx_subsku u JOIN tsydata.lv10spx_sku s"
                                                 " ON s.lv10spx_sku_id = u.lv10spx_sku_id WHERE u.included = 1 AND"
                                                 " s.product_group = 0 AND u.spx_mast_id = " + sub)));
    // Ends what `Reopen` began with `CSQLOperator::Initialize`.
    CSQLOperator::Terminate();
    // The empty name was this test's: the sample's name shows again in the suite's next test.
    s_sample->Execute("DELETE FROM tsyapp.userpref WHERE tsy_user_id <> -1 AND key_1 = 'POG_ASSORT_LAYOUT_FILTER'");
}


// Drilled up from the planogram to its aisle, View Assortment narrows a new grid to what the
// merchandise layers link the planogram to: the blocks beside the aisle's sections associated
// with it, on the single merchandise layer a site names (AUTO_MERCH_SINGLE_LAYER, the sample's
// 1) or, without one, on the layer whose half year (the automation's time level 51) holds the
// planned start of the planogram's one assignment. With the plannable levels equal the named
// filter's merchandise-level term (4) gives way to those blocks' members of level 4 as
// " IN (...)"; with them apart (the suite's 5 and 4) the members' product-master condition is
// the grid's. A block of another layer, of another section or of another level takes no part.
TEST_F(AssortmentGrids, ViewAssortmentFromTheAisleTakesTheMembersTheLayersLinkThePlanogramTo)
{
    const std::string pog = std::to_string(s_pog);
    const std::string sub = Query("SELECT min(spx_mast_id) FROM tsydata.lv10spx_subsku WHERE included = 1");
    // The sub-assortment's category and another, both linked; a third linked on no layer.
    const long first = std::stol(Query("SELECT min(m.lv4ctree_id) FROM tsydata.lv10spx_subsku u JOIN tsydata.lv10mast m"
                                       " ON m.lv10mast_id = u.lv10mast_id WHERE u.included = 1 AND u.spx_mast_id = " + sub));
    // The three categories differ from each other by construction. The third is used for the
    // blocks that must not count, so it can be searched for in the statement.
    const long second = std::stol(Query("SELECT min(lv4ctree_id) FROM tsydata.lv4ctree WHERE lv4ctree_id <> " +
                                        std::to_string(first)));
    const std::string other = Query("SELECT min(lv4ctree_id) FROM tsydata.lv4ctree WHERE lv4ctree_id NOT IN (" +
                                    std::to_string(first) + ", " + std::to_string(second) + ")");
    ASSERT_FALSE(other.empty());
    // The section's own planogram assigned to it, planned for October: the layer valid then
    // is the one whose period is the half year (time level 51) holding that date.
    s_sample->Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, pog_lv4loc_id,"
                      " pog_planned_start, approval_status, pog_mvmt_applied) VALUES (9901, " + pog + ", " + pog +
                      ", 1, DATE '2026-10-05', 0, 0)");
    // The half year is found by date and not by a fixed id. October and April fall into different
    // periods, which gives the second layer and the unlinked block periods of their own.
    const std::string half = Query("SELECT lv5time_lkup_id FROM tsyapp.lv5time WHERE DATE '2026-10-05' BETWEEN"
                                   " lv5time_start_date AND lv5time_end_date");
    ASSERT_FALSE(half.empty()) << "a half year holding the planned start";
    const std::string spring = Query("SELECT lv5time_lkup_id FROM tsyapp.lv5time WHERE DATE '2026-04-05' BETWEEN"
                                     " lv5time_start_date AND lv5time_end_date");
    s_sample->Execute("INSERT INTO tsyapp.layer_lkup (layer_id, layer_name, merch_level, time_id, time_level) VALUES"
                      " (7, 'Half Year Plan', 4, " + half + ", 51)");
    // The sample's single merchandise layer (AUTO_MERCH_SINGLE_LAYER 1) links whatever its
    // period; without one the layer of the planned date does.
    struct Level {
        const char* high;
        bool named;
        const char* single;
        long linked, unlinked;
    } const levels[] = {{"4", true, "1", 1, 7}, {"5", false, "1", 1, 7}, {"4", true, "0", 7, 2}, {"5", false, "0", 7, 2}};
    for (const Level& level : levels) {
        SCOPED_TRACE(std::string(level.high) + " " + level.single);
        UseLayoutFilter(sub);
        // Comes after `UseLayoutFilter`, which sets the upper level to 4 each time and would undo
        // the 5 of the second and fourth run. Both preferences have to be stored before `Reopen`
        // reads them.
        s_sample->Execute("UPDATE tsyapp.userpref SET value_1 = '" + std::string(level.high) +
                          "' WHERE tsy_user_id = -1 AND key_1 = 'AUTO_MERCH_LEVEL_HIGH';"
                          "UPDATE tsyapp.userpref SET value_1 = '" + level.single +
                          "' WHERE tsy_user_id = -1 AND key_1 = 'AUTO_MERCH_SINGLE_LAYER'");
        Reopen();
        // The section's Layout Window (not a single planogram's), drilled up.
        CCubeCell* pSection = const_cast<CCubeCell*>(
            CModelServices::GlobalDocument()->GetCell(HL_SECTION, ENTITY_LOCATION, pog.c_str(), 1));
        ASSERT_NE(pSection, nullptr);
        CObList cells;
        cells.AddTail(pSection);
        // Opened as a general layout window for the section's cell and not with `LoadPlanogram`,
        // because this window has to be drilled up to the aisle.
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&cells, TSWA_LAYOUT, 0, 0, pSection);
        CLayout* pLayout = pFrame ? dynamic_cast<CLayout*>(pFrame->GetActiveView()) : nullptr;
        ASSERT_NE(pLayout, nullptr);
        pLayout->SendMessage(WM_COMMAND, 124);
        testsupport::PumpMessages();
        ASSERT_EQ(pLayout->GetRootLevel(), HL_LOCATION6) << "drilled up to the aisle";
        // The blocks beside the planogram: two on the linked layer, one on another (and of the
        // spring), one of another section, one of level 5.
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        // The blocks are added to the open document by a request and not by SQL, as the command
        // looks for them among the cells beside the planogram.
        CRequest request(pDoc);
        request.SetRootContainer(pLayout->GetRootCell());
        // `period` is a reference and `section` a bare pointer. Both point to strings declared
        // outside the loop or to literals, which live longer than this table.
        const struct {
            long member, level, layer;
            const char* section;
            const std::string& period;
        } blocks[] = {{first, 4, level.linked, pog.c_str(), half},
                      {second, 4, level.linked, pog.c_str(), half},
                      {std::stol(other), 4, level.unlinked, pog.c_str(), spring},
                      {std::stol(other), 4, level.linked, "99", half},
                      {std::stol(other), 5, level.linked, pog.c_str(), half}};
        for (const auto& block : blocks) {
            const int item = request.AppendAddItem(HL_SECTION, ENTITY_LOCATION, pSection, 0);
            ASSERT_GE(item, 0);
            // The number fields are set as long values in one loop; the period and the section
            // follow below as texts. The application numbers are converted to the section level's
            // map fields, as a request takes those.
            for (auto [app, value] : std::initializer_list<std::pair<int, long>>{
                     {202, block.member}, {933, block.level}, {79, block.layer}, {362, 51}}) {
                CDV dv(DV_LONG);
                dv.SetNum(value);
                request.SetNewValue(item, CFieldIdConv::AppField2MapField(app, HL_SECTION, ENTITY_LOCATION), &dv);
            }
            CDV period(DV_TEXT), section(DV_TEXT);
            period.SetString(block.period.c_str());
            section.SetString(block.section);
            request.SetNewValue(item, CFieldIdConv::AppField2MapField(960, HL_SECTION, ENTITY_LOCATION), &period);
            request.SetNewValue(item, CFieldIdConv::AppField2MapField(999, HL_SECTION, ENTITY_LOCATION), &section);
        }
        // All five blocks go in together or the test ends here. A block missing without notice
        // would make the checks for absence pass for the wrong reason.
        ASSERT_EQ(pDoc->RequestApply(request), 1);
        pLayout->GetSelectObjectList().UnselectObjects(true);
        // The drill and the new blocks may have changed the selection, so it is emptied and the
        // one planogram is selected again.
        pLayout->GetSelectObjectList().SelectObject(pLayout->GetViewPort()->ViewObject(pSection));
        BoxRecorder boxes;
        const std::string sql = TracedSql([&] { pLayout->SendMessage(WM_COMMAND, 33181); });
        auto* pGrid = dynamic_cast<CSubAssortmentGridView*>(ActiveView());
        // Runs before the first assertion on the grid, so that the next pass, or the next test,
        // can insert the same rows again.
        DropLayoutFilter();
        ASSERT_NE(pGrid, nullptr);
        EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : std::string(boxes.boxes.front().text));
        const CFilterExp& filter = pGrid->GetFilterForLevel(pGrid->GetCurrentLevel());
        const std::string a = std::to_string(first), b = std::to_string(second);
        // Cuts out the first " IN (" list of the trace including its closing bracket, or leaves an
        // empty text when there is none. For members 31 and 32 the result would be " IN (31,32)".
        // The order of the members is not fixed, so both orders are accepted below.
        const size_t in = sql.find(" IN (");
        const std::string list = in == std::string::npos ? "" : sql.substr(in, sql.find(')', in) - in + 1);
        if (level.named) {
            EXPECT_EQ(filter.GetNumExpressions(15104), 0) << "the merchandise-level term went";
            // Blocks of layer 1 never count: the sample's single layer links none.
            if (level.linked == 1)
                EXPECT_EQ(list, "");
            else
                EXPECT_TRUE(list == " IN (" + a + "," + b + ")" || list == " IN (" + b + "," + a + ")") << list;
        } else {
            // Every linked block's member on the product master's column of its own level.
            for (const std::string& term : {"TSYDATA.LV10MAST.lv4ctree_id = " + a, "TSYDATA.LV10MAST.lv4ctree_id = " + b,
                                            "TSYDATA.LV10MAST.lv5ctree_id = " + other})
                EXPECT_NE(sql.find(term), std::string::npos) << term << "\n" << sql;
        }
        // Holds in all four runs. The level-5 block has the same member id, but its term stands on
        // `lv5ctree_id`, so it doesn't match this text.
        EXPECT_EQ(sql.find("lv4ctree_id = " + other), std::string::npos) << "another layer's, another section's";
        EXPECT_GT(pGrid->GetCount(), 0);
        // Whatever the form of the condition, the rows may belong to the two linked categories
        // alone.
        for (DWORD n = 1; n <= static_cast<DWORD>(pGrid->GetCount()); ++n) {
            const std::string of = Query("SELECT lv4ctree_id FROM tsydata.lv10mast WHERE lv10mast_id = " +
                                         std::to_string(pGrid->GetCubeCell(n)->GetLongValue(1001)));
            EXPECT_TRUE(of == std::to_string(first) || of == std::to_string(second)) << of;
        }
        pGrid->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
        // Each pass set the operators up through `Reopen`, so each pass ends them too.
        CSQLOperator::Terminate();
    }
    // Removes the extra layer and the assignment, and gives the site its single layer back, which
    // the last two passes had set to 0.
    s_sample->Execute("DELETE FROM tsyapp.layer_lkup WHERE layer_id = 7; DELETE FROM tsydata.pogmaster WHERE"
                      " pog_master_id = 9901; UPDATE tsyapp.userpref SET value_1 = '1' WHERE tsy_user_id = -1 AND"
                      " key_1 = 'AUTO_MERCH_SINGLE_LAYER'");
}

// Copying an assortment's shared attributes onto the products of an open planogram. The
// schema map pairs, besides the fields of one application number, the plan's Sales with the
// products' fill percentage, its Units with their assortment status, a share column named
// "MARGIN MIX%" with their visible nesting and one named "MIX% COPY" with their stacking.
class SharedAttributes : public AssortmentGrids {
protected:
    // Builds on the base suite's data, so the base set-up has to run before the first query here:
    // it makes the database and chooses `s_pog`. The static members it fills are the ones these
    // tests use.
    static void SetUpTestSuite()
    {
        // The layout library's resources (its progress window), joined as the program's start does.
        ASSERT_NE(__InitPlanlayoutDll(), nullptr);
        AssortmentGrids::SetUpTestSuite();
        // Looks up the field id of a product position's column. The ids belong to the schema map,
        // so the pairs below are built from what it says.
        auto field = [](const char* column) {
            return Query(std::string("SELECT field_id FROM tsyapp.map_fields WHERE table_no = 20 AND column_name = '") +
                         column + "'");
        };
        s_fill = std::stoi(field("fill_pct"));
        s_nest = std::stoi(field("nest_visible"));
        s_stack = std::stoi(field("stack_deep"));
        // Each row is a plan field and the product field it is copied to. Two of the sources are
        // renamed just below, so that their names hold "MIX%" once after the first letter and once
        // at the start.
        const std::string pairs[][2] = {{"15204", std::to_string(s_fill)},
                                        {"15205", "22096"},
                                        {"15206", std::to_string(s_nest)},
                                        {"15171", std::to_string(s_stack)}};
        // `measure1` becomes a value from 1 to 89 that depends on the product; product 180 gives
        // 180 % 89 + 1 = 3. A value copied from the wrong plan row can so be noticed. `measure2`
        // is the same 55 everywhere: its pair targets the status, and a 55 turning up there would
        // show that the plain value had been copied.
        std::string sql = "UPDATE tsyapp.map_fields SET field_name = 'Margin Mix%', column_type = 3 WHERE field_id = 15206;"
                          "UPDATE tsyapp.map_fields SET field_name = 'Mix% Copy', column_type = 3 WHERE field_id = 15171;"
                          "UPDATE tsydata.mplan SET measure1 = merch_id % 89 + 1, measure2 = 55, measure3 = 66,"
                          " measure3_copy = 7, product_subasst_id = 77 WHERE workplan_id = 77;";
        // Each insert takes the highest pair number plus 1. The statements run one after the
        // other, so each sees the row of the one before.
        for (const auto& pair : pairs)
            sql += "INSERT INTO tsyapp.map_shared_attributes (pair_no, kind, source_level, source_entity, source_field_id,"
                   " target_level, target_entity, target_field_id) VALUES ((SELECT coalesce(max(pair_no), 0) + 1 FROM"
                   " tsyapp.map_shared_attributes), 9, 1, 2048, " + pair[0] + ", 10, 2, " + pair[1] + ");";
        s_sample->Execute(sql);
        const std::string pog = std::to_string(s_pog);
        // A planned product placed twice, and a product of the location set aside (not placed).
        s_twice = std::stol(Query("SELECT min(l.lv10loc_id) FROM tsydata.lv10loc l JOIN tsydata.mplan p ON p.merch_id ="
                                  " l.lv10mast_id AND p.workplan_id = 77 WHERE l.lv7loc_id = " + pog + " AND l.placed = 1"));
        // One above the highest key, so the copied placement cannot collide with an existing one.
        s_second = std::stol(Query("SELECT max(lv10loc_id) + 1 FROM tsydata.lv10loc"));
        // Copies the row through a temporary table, which saves naming all its columns. The key is
        // changed, and the copy is moved a little to the side so that the two placements don't
        // share a position.
        s_sample->Execute("CREATE TEMP TABLE twice AS SELECT * FROM tsydata.lv10loc WHERE lv10loc_id = " +
                          std::to_string(s_twice) + "; UPDATE twice SET lv10loc_id = " + std::to_string(s_second) +
                          ", x_coord = x_coord + 0.01; INSERT INTO tsydata.lv10loc SELECT * FROM twice;");
        // A placed product that is not in the plan is chosen, so putting it aside doesn't change
        // the plan's matches.
        s_aside = std::stol(Query("SELECT max(l.lv10loc_id) FROM tsydata.lv10loc l WHERE l.lv7loc_id = " + pog +
                                  " AND l.placed = 1 AND l.lv10mast_id NOT IN (SELECT merch_id FROM tsydata.mplan"
                                  " WHERE workplan_id = 77)"));
        // Gives all the positions the same known start: status 0, fill 3, no nesting, no stacking
        // and no sub-assortment. What differs after a copy was written by it.
        s_sample->Execute("UPDATE tsydata.lv10loc SET placed = 0 WHERE lv10loc_id = " + std::to_string(s_aside) +
                          "; UPDATE tsydata.lv10loc SET asst_match = 0, fill_pct = 3, nest_visible = 0, stack_deep = 0,"
                          " subassortment_id = NULL WHERE lv7loc_id = " + pog);
    }
    // Doesn't call the base version, as the application is opened under another name here. The
    // preferences have to be read in the same way.
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_sharedattrs", "planner pw 2 2 dsn u p");
        ASSERT_TRUE(CPreference::Initialize());
        // The observer is a static hook that captures this test object. It has to be taken off in
        // `TearDown`, before the object goes.
        CopySharedDlg::s_textObserver = [this](const CString& text) {
            m_texts.emplace_back(text);
            // What the window shows: its text, its Stop button hidden.
            CWnd* pWindow = CWnd::FindWindow(nullptr, "Copying Shared Attributes ...");
            if (!pWindow)
                ADD_FAILURE() << "no progress window";
            else if (!pWindow->IsWindowVisible())
                ADD_FAILURE() << "progress window hidden";
            CString shown;
            // `shown` stays empty unless the window is visible, has its text field and keeps its
            // Stop button hidden. One comparison of `m_shown` with `m_texts` therefore checks all
            // of this for each step.
            if (pWindow && pWindow->IsWindowVisible() && pWindow->GetDlgItem(1001) && pWindow->GetDlgItem(IDCANCEL) &&
                !pWindow->GetDlgItem(IDCANCEL)->IsWindowVisible())
                pWindow->GetDlgItem(1001)->GetWindowText(shown);
            m_shown.emplace_back(shown);
        };
    }
    void TearDown() override
    {
        CopySharedDlg::s_textObserver = nullptr;
        AssortmentGrids::TearDown();
    }
    // The location's product rows as saved: key -> (product, placed, status, fill, nesting, stacking, sub-assortment).
    static std::map<long, std::vector<std::string>> SavedProducts()
    {
        std::map<long, std::vector<std::string>> rows;
        // In SQL, joining text with a null gives null, and `string_agg` leaves nulls out, so a row
        // with one null column would vanish from the list. The sub-assortment is null in the start
        // state, hence its coalesce to 0.
        const std::string list = Query(
            "SELECT string_agg(lv10loc_id || ':' || lv10mast_id || ':' || placed || ':' || asst_match || ':' ||"
            " round(fill_pct::numeric, 2) || ':' || round(nest_visible::numeric, 2) || ':' || stack_deep || ':' ||"
            " coalesce(subassortment_id, 0), ' ' ORDER BY lv10loc_id) FROM tsydata.lv10loc WHERE lv7loc_id = " +
            std::to_string(s_pog));
        std::stringstream words(list);
        for (std::string word; words >> word;) {
            std::vector<std::string> parts;
            std::stringstream fields(word);
            for (std::string part; std::getline(fields, part, ':');)
                parts.push_back(part);
            // The key is cut off, so the indexes begin at the product: 0 product, 1 placed, 2
            // status, 3 fill, 4 nesting, 5 stacking, 6 sub-assortment. The word
            // "5001:12:1:0:3.00:0.00:0:0" is stored under 5001 with row[0] = "12" and row[3] =
            // "3.00".
            rows[std::stol(parts[0])] = std::vector<std::string>(parts.begin() + 1, parts.end());
        }
        return rows;
    }
    // The plan's `measure1` for each product, rounded to two places like the fill in
    // `SavedProducts`, so that the two can be compared as text.
    static std::map<long, std::string> PlannedSales()
    {
        std::map<long, std::string> sales;
        std::stringstream words(Query("SELECT string_agg(merch_id || ':' || round(measure1::numeric, 2), ' ') FROM"
                                      " tsydata.mplan WHERE workplan_id = 77"));
        for (std::string word; words >> word;)
            sales[std::stol(word.substr(0, word.find(':')))] = word.substr(word.find(':') + 1);
        return sales;
    }
    // The planogram in its layout, and the grid of plan 77 beside it.
    void OpenLayoutAndGrid(CLayout*& pLayout, CSubAssortmentGridView*& pGrid)
    {
        m_app->LoadPlanogram(s_pog, 0, static_cast<TSWA_VIEW_TYPE>(0));
        pLayout = FindLayoutOfPlanogram(s_pog);
        ASSERT_NE(pLayout, nullptr);
        pGrid = OpenSub(77, 10);
        ASSERT_NE(pGrid, nullptr);
    }
    std::vector<std::string> m_texts, m_shown;
    // Field ids of the three target columns, looked up once in the set-up.
    static inline int s_fill = 0, s_nest = 0, s_stack = 0;
    // The keys of the two placements of the same product and of the position that was put aside.
    static inline long s_twice = 0, s_second = 0, s_aside = 0;
};

TEST_F(SharedAttributes, TheOpenSubAssortmentGridsPlanValuesGoIntoOneRequestForTheLocationsProducts)
{
    CLayout* pLayout = nullptr;
    CSubAssortmentGridView* pGrid = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLayoutAndGrid(pLayout, pGrid));
    ASSERT_GT(pGrid->GetCount(), 0);
    CCubeCell* pPlanCell = const_cast<CCubeCell*>(pGrid->GetCubeCell(1));
    CCubeCell* pSection = pLayout->GetRootCell();
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    ASSERT_TRUE(pPlanCell && pSection && pDoc);
    // The saved state from before the copy. It is compared row by row with the state after saving,
    // also for the positions that must not change.
    const auto before = SavedProducts();
    CRequest request(pDoc);
    request.SetRootContainer(pSection);
    pLayout->MatchAndCopySharedAttributes(77, pSection, request, pPlanCell);
    // One change item a placed product: the one placed twice is copied into both, once each.
    int placed = 0;
    for (const auto& [key, row] : before)
        placed += row[1] == "1" ? 1 : 0;
    // Two placements of one product need two items, while the position put aside gets none. A
    // product outside the plan gets one too, as its status becomes 4.
    EXPECT_EQ(request.GetCount(), placed);
    // The values are only in the request: a refused one would leave the products as they were.
    std::function<void(const CCubeCell*)> unchanged = [&](const CCubeCell* pCell) {
        POSITION pos = nullptr;
        for (const CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
            const auto* pChild = dynamic_cast<const CCubeCell*>(p);
            if (pChild && pChild->GetHierarchyLevel() == HL_PRODUCT)
                EXPECT_EQ(pChild->GetLongValue(22096), 0) << pChild->GetLongValue(2001);
            if (pChild)
                unchanged(pChild);
        }
    };
    unchanged(pSection);
    const long plane = static_cast<long>(pGrid->GetAssortmentPlane().GetCount());
    const long keys = static_cast<long>(pGrid->m_MasterCellMap.size());
    // With the plan's four products the plane holds five rows, as one product has two placements.
    // The difference is what makes the progress texts worth checking.
    ASSERT_EQ(plane, keys + 1) << "the product placed twice gives the plane its key twice";
    ASSERT_GE(m_texts.size(), 4u);
    EXPECT_EQ(m_texts[0], "Preparing Attribute List ...");
    EXPECT_EQ(m_texts[1], "Building Products List ...");
    EXPECT_EQ(m_texts[2], "Loading Assortment Data ...");
    // Three texts of preparation and then one for each key. The second row of the product placed
    // twice gives no text of its own.
    EXPECT_EQ(m_texts.size(), 3u + static_cast<size_t>(keys)) << "each key counted once";
    CString last;
    // The progress is counted in keys but measured against the plane's rows, so it ends below 100:
    // 4 keys of 5 rows give " 80 % Completed."
    last.Format("Copying Assortment Data...\n%3.0f %% Completed.", keys * 100.0 / plane);
    EXPECT_EQ(m_texts.back(), std::string(last));
    EXPECT_EQ(m_shown, m_texts) << "the progress window shows each text";
    EXPECT_EQ(CWnd::FindWindow(nullptr, "Copying Shared Attributes ..."), nullptr) << "and goes at the end";
    // Applying puts the values into the open document, and saving writes them to the database,
    // where the next lines read them.
    ASSERT_TRUE(pDoc->RequestApply(request));
    ASSERT_TRUE(pDoc->Save(0));
    const auto after = SavedProducts();
    const auto sales = PlannedSales();
    int matched = 0;
    for (const auto& [key, row] : after) {
        // `at` throws for a key that was not there before, so a position added by the copy would
        // be noticed too.
        const std::vector<std::string>& old = before.at(key);
        const long product = std::stol(row[0]);
        if (row[1] == "0") {
            EXPECT_EQ(row, old) << "a product not placed receives nothing: " << key;
            continue;
        }
        const bool planned = sales.count(product) != 0;
        // The status is 1 or 4 and not the 55 of the paired plan field: for this target the copy
        // writes the result of the match.
        EXPECT_EQ(row[2], planned ? "1" : "4") << key;
        EXPECT_EQ(row[3], planned ? sales.at(product) : old[3]) << key;
        EXPECT_EQ(row[4], old[4]) << "a share column named MIX% after its first letter is not paired: " << key;
        EXPECT_EQ(row[5], planned ? "7" : old[5]) << "one named MIX% at its start is: " << key;
        matched += planned ? 1 : 0;
    }
    // Both placements got the value of the same plan row, so neither was passed over as a repeat.
    EXPECT_EQ(after.at(s_twice)[3], after.at(s_second)[3]);
    EXPECT_EQ(after.at(s_twice)[2], "1");
    EXPECT_EQ(after.at(s_second)[2], "1");
    EXPECT_GE(matched, 3);
    EXPECT_EQ(after.at(s_aside)[1], "0");
}

TEST_F(SharedAttributes, WithoutAnOpenGridOfThePlanOrAPlanCellNothingIsCopied)
{
    CLayout* pLayout = nullptr;
    CSubAssortmentGridView* pGrid = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLayoutAndGrid(pLayout, pGrid));
    CCubeCell* pPlanCell = const_cast<CCubeCell*>(pGrid->GetCubeCell(1));
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CRequest request(pDoc);
    request.SetRootContainer(pLayout->GetRootCell());
    // No plan cell: there is nothing to take the pairs' source from, and the request stays empty
    // although the grid of plan 77 is open.
    pLayout->MatchAndCopySharedAttributes(77, pLayout->GetRootCell(), request, nullptr);
    EXPECT_EQ(request.GetCount(), 0);
    pLayout->MatchAndCopySharedAttributes(78, pLayout->GetRootCell(), request, pPlanCell);
    EXPECT_EQ(request.GetCount(), 0) << "no grid shows plan 78";
    // A product's own values in the single form: status 2 where a pair targets it.
    CCubeCell* pProduct = nullptr;
    std::function<void(CCubeCell*)> find = [&](CCubeCell* pCell) {
        POSITION pos = nullptr;
        // The search ends at the first hit: the loop condition looks at `pProduct` as well, so the
        // outer levels stop too.
        for (CRelative* p = pCell->GetFirstChild(pos); p && !pProduct; p = pCell->GetNextChild(pos)) {
            auto* pChild = dynamic_cast<CCubeCell*>(p);
            if (pChild && pChild->GetHierarchyLevel() == HL_PRODUCT && pChild->GetLongValue(2001) == s_twice)
                pProduct = pChild;
            else if (pChild)
                find(pChild);
        }
    };
    find(pLayout->GetRootCell());
    ASSERT_NE(pProduct, nullptr);
    const int item = request.AppendChangeItem(pProduct);
    // The single form writes into an item that already exists and is named by its index, so the
    // change item is added first.
    pLayout->MatchAndCopySharedAttributes(0, 77, pPlanCell, request, item);
    CDV status, fill;
    ASSERT_TRUE(request.GetItem(item)->GetNewValue(22096, &status));
    long statusValue = 0;
    EXPECT_TRUE(status.GetNum(&statusValue));
    // A value copied singly is marked with 2, where the match over the whole location writes 1 or
    // 4.
    EXPECT_EQ(statusValue, 2);
    ASSERT_TRUE(request.GetItem(item)->GetNewValue(static_cast<WORD>(s_fill), &fill));
    double fillValue = 0;
    EXPECT_TRUE(fill.GetNum(&fillValue));
    EXPECT_NEAR(fillValue, pPlanCell->GetDoubleValue(15204), 0.001);
}

TEST_F(SharedAttributes, BeforeVersionFiveTwoTheSubAssortmentsSkusAreMatchedAndAFailingCountCopiesNothing)
{
    s_sample->Execute("UPDATE tsyapp.userpref SET value_1 = '5.19' WHERE key_1 = 'product version'");
    ASSERT_TRUE(CPreference::Initialize());
    const std::string pog = std::to_string(s_pog);
    const long sub = std::stol(Query("SELECT min(spx_mast_id) FROM tsydata.lv10spx_subsku"));
    // The sub-assortment's first SKU stands for the planogram's first placed product.
    const std::string product = Query("SELECT lv10mast_id FROM tsydata.lv10loc WHERE lv10loc_id = " + std::to_string(s_twice));
    const std::string sku = Query("SELECT min(lv10spx_subsku_id) FROM tsydata.lv10spx_subsku WHERE included = 1 AND"
                                  " spx_mast_id = " + std::to_string(sub));
    const std::string oldKey = Query("SELECT coalesce(product_key, 0) FROM tsydata.lv10spx_subsku WHERE lv10spx_subsku_id = " + sku);
    // Makes the SKU match a product that is placed twice on the planogram. The old key was read
    // before, with 0 standing for null.
    s_sample->Execute("UPDATE tsydata.lv10spx_subsku SET product_key = " + product + " WHERE lv10spx_subsku_id = " + sku);
    m_app->LoadPlanogram(s_pog, 0, static_cast<TSWA_VIEW_TYPE>(0));
    CLayout* pLayout = FindLayoutOfPlanogram(s_pog);
    ASSERT_NE(pLayout, nullptr);
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    {
        // Renaming a column that the statement needs is a way to make the count fail in the
        // database. It is renamed back right after the call and before the assertions, as the rest
        // of the test needs the column.
        s_sample->Execute("ALTER TABLE tsydata.lv10spx_subsku RENAME COLUMN included TO included_gone");
        BoxRecorder boxes;
        CRequest request(pDoc);
        request.SetRootContainer(pLayout->GetRootCell());
        pLayout->MatchAndCopySharedAttributes(sub, pLayout->GetRootCell(), request, nullptr);
        s_sample->Execute("ALTER TABLE tsydata.lv10spx_subsku RENAME COLUMN included_gone TO included");
        ASSERT_EQ(boxes.boxes.size(), 1u);
        // The database's message names the missing column, so the box can be told from any other
        // failure.
        EXPECT_NE(std::string(boxes.boxes.front().text).find("included"), std::string::npos) << boxes.boxes.front().text;
        EXPECT_EQ(request.GetCount(), 0);
    }
    const auto before = SavedProducts();
    CRequest request(pDoc);
    request.SetRootContainer(pLayout->GetRootCell());
    pLayout->MatchAndCopySharedAttributes(sub, pLayout->GetRootCell(), request, nullptr);
    ASSERT_TRUE(pDoc->RequestApply(request));
    ASSERT_TRUE(pDoc->Save(0));
    // Turns the 0 that stood for null back into null. The rest of the check works on the rows
    // already saved.
    s_sample->Execute("UPDATE tsyapp.userpref SET value_1 = '6.1' WHERE key_1 = 'product version';"
                      "UPDATE tsydata.lv10spx_subsku SET product_key = nullif(" + oldKey + ", 0) WHERE lv10spx_subsku_id = " + sku);
    const auto after = SavedProducts();
    int matched = 0;
    for (const auto& [key, row] : after) {
        if (row[1] == "0") {
            EXPECT_EQ(row, before.at(key)) << key;
            continue;
        }
        const bool found = row[0] == product;
        // A placed product outside the sub-assortment is marked 4 and otherwise left alone; its
        // sub-assortment stays as it was.
        EXPECT_EQ(row[2], found ? "1" : "4") << key;
        // The SKU's sub-assortment is a shared attribute of the product's position.
        EXPECT_EQ(row[6], found ? std::to_string(sub) : before.at(key)[6]) << key;
        matched += found ? 1 : 0;
    }
    EXPECT_EQ(matched, 2) << "both positions of the product";
}


TEST_F(AssortmentGrids, TheFilterOffersNoPlanShareOrVarianceAfterTheNamesFirstCharacter)
{
    // Two shares of the plan: one named so after its first character, one at its start.
    const std::string names = Query("SELECT string_agg(field_id || ':' || field_name || ':' || column_type, ',' ORDER BY"
                                    " field_id) FROM tsyapp.map_fields WHERE field_id IN (15206, 15171)");
    struct Restore {
        std::string sql;
        // The destructor puts the names back, so this happens also when an ASSERT ends the test
        // early.
        ~Restore() { s_sample->Execute(sql); }
    } restoring{"UPDATE tsyapp.map_fields m SET field_name = split_part(v, ':', 2), column_type = split_part(v, ':', 3)::int"
                " FROM unnest(string_to_array('" + names + "', ',')) v WHERE m.field_id = split_part(v, ':', 1)::int"};
    s_sample->Execute("UPDATE tsyapp.map_fields SET field_name = 'Margin Mix%', column_type = 3 WHERE field_id = 15206;"
                      "UPDATE tsyapp.map_fields SET field_name = 'Mix% Copy', column_type = 3 WHERE field_id = 15171");
    // The schema map with the new names is read when the application opens.
    CloseApp();
    Open();
    CSubAssortmentGridView* pGrid = OpenSub(77, 10);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_TRUE(pGrid->m_bPlanMode);
    // What the filter dialog offers (the field editor and Display Columns take the same list).
    CFilterGrid::RegisterClass();
    std::set<int> offered;
    {
        testsupport::DialogScript script;
        // The dialog is modal, so its list is read from inside the script while it is open, and
        // Cancel then closes it without touching the grid's filter.
        script.OnDialog(CFilterDlg::IDD, [&](CDialog& dialog) {
            auto& filter = static_cast<CFilterDlg&>(dialog);
            if (filter.m_pFieldList)
                for (POSITION pos = filter.m_pFieldList->GetHeadPosition(); pos;)
                    offered.insert(static_cast<const CMapField*>(filter.m_pFieldList->GetNext(pos))->GetId());
            dialog.EndDialog(IDCANCEL);
        });
        pGrid->SendMessage(WM_COMMAND, 32906);
    }
    // The caller owns the list, so it is held by a smart pointer. It is the grid's own list,
    // compared with what the dialog really offered.
    std::unique_ptr<CFldList> pList(pGrid->CreateOfferedFieldList());
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(static_cast<size_t>(pList->GetCount()), offered.size());
    // "MIX%" stands after the first character of "Margin Mix%", which takes the field out. In
    // "Mix% Copy" it stands at the very start, and the field stays.
    EXPECT_EQ(offered.count(15206), 0u) << "Margin Mix%";
    EXPECT_EQ(offered.count(15171), 1u) << "Mix% Copy";
    EXPECT_EQ(offered.count(15204), 1u) << "a plan field";
    EXPECT_EQ(offered.count(1001), 1u) << "a product field";
    // Sorted by name.
    std::vector<std::string> titles;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        titles.emplace_back(static_cast<const char*>(static_cast<const CMapField*>(pList->GetNext(pos))->GetName()));
    // The comparison ignores case, as the list's own order does. An ordinary string comparison
    // would put capitals before small letters.
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end(), [](const std::string& a, const std::string& b) {
        return CString(a.c_str()).CompareNoCase(b.c_str()) < 0;
    }));
}

TEST_F(SharedAttributes, TheLayoutsProductsOfTheSubAssortmentsSkusAreMarkedInOneCommandAndAMissingOneChangesNothing)
{
    s_sample->Execute("UPDATE tsyapp.userpref SET value_1 = '5.19' WHERE key_1 = 'product version'");
    ASSERT_TRUE(CPreference::Initialize());
    const std::string pog = std::to_string(s_pog);
    const std::string sub = Query("SELECT min(spx_mast_id) FROM tsydata.lv10spx_subsku");
    // The sub-assortment's first SKU is the product placed twice on the planogram, which takes
    // the sub-assortment; a second planogram, not open, holds the product too.
    const std::string product = Query("SELECT lv10mast_id FROM tsydata.lv10loc WHERE lv10loc_id = " + std::to_string(s_twice));
    const std::string sku = Query("SELECT min(lv10spx_subsku_id) FROM tsydata.lv10spx_subsku WHERE included = 1 AND"
                                  " spx_mast_id = " + sub);
    const std::string other = Query("SELECT min(lv7loc_id) FROM tsydata.lv10loc WHERE placed = 1 AND lv7loc_id <> " + pog);
    // Put together before anything is changed, because the SKU's old product is read while the
    // text is being built.
    const std::string restore =
        "UPDATE tsydata.lv10spx_subsku SET lv10mast_id = " +
        Query("SELECT lv10mast_id FROM tsydata.lv10spx_subsku WHERE lv10spx_subsku_id = " + sku) +
        " WHERE lv10spx_subsku_id = " + sku + "; UPDATE tsydata.lv7loc SET subassortment_id = NULL WHERE lv7loc_id IN (" +
        pog + ", " + other + "); UPDATE tsydata.lv10loc SET subassortment_id = NULL WHERE lv7loc_id = " + other +
        "; DELETE FROM tsydata.lv10loc WHERE lv10loc_id = 9900001; UPDATE tsydata.lv10loc SET subassortment_id = NULL,"
        " asst_match = 0 WHERE lv7loc_id = " + pog + "; UPDATE tsyapp.userpref SET value_1 = '6.1' WHERE"
        " key_1 = 'product version'";
    struct Restore {
        std::string sql;
        // Undoes the whole set-up of this test when it ends, whichever assertion ends it.
        ~Restore() { s_sample->Execute(sql); }
    } restoring{restore};
    // The copied position goes to another planogram under the key 9900001, far from the sample's
    // own keys, and takes the sub-assortment. Both planograms now belong to it, but the second one
    // is never opened.
    s_sample->Execute("UPDATE tsydata.lv10spx_subsku SET lv10mast_id = " + product + " WHERE lv10spx_subsku_id = " + sku +
                      "; UPDATE tsydata.lv7loc SET subassortment_id = " + sub + " WHERE lv7loc_id IN (" + pog + ", " +
                      other + "); UPDATE tsydata.lv10loc SET subassortment_id = " + sub + " WHERE lv7loc_id = " + pog +
                      "; CREATE TEMP TABLE elsewhere AS SELECT * FROM tsydata.lv10loc WHERE lv10loc_id = " +
                      std::to_string(s_twice) + "; UPDATE elsewhere SET lv10loc_id = 9900001, lv7loc_id = " + other +
                      ", subassortment_id = " + sub + "; INSERT INTO tsydata.lv10loc SELECT * FROM elsewhere;"
                      " DROP TABLE elsewhere");
    m_app->LoadPlanogram(s_pog, 0, static_cast<TSWA_VIEW_TYPE>(0));
    CLayout* pLayout = FindLayoutOfPlanogram(s_pog);
    ASSERT_NE(pLayout, nullptr);
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    // The planogram's positions of the sub-assortment's SKUs, and their marks before.
    std::set<long> skuPlaced;
    {
        // The positions that the layout should mark. They are worked out from the database, so the
        // number expected below follows the data.
        std::stringstream keys(Query("SELECT string_agg(l.lv10loc_id::text, ' ') FROM tsydata.lv10loc l WHERE l.lv7loc_id = " +
                                     pog + " AND l.lv10mast_id IN (SELECT lv10mast_id FROM tsydata.lv10spx_subsku WHERE"
                                     " spx_mast_id = " + sub + ")"));
        for (long key = 0; keys >> key;)
            skuPlaced.insert(key);
    }
    ASSERT_TRUE(skuPlaced.count(s_twice) && skuPlaced.count(s_second));
    std::vector<const CCubeCell*> products;
    for (const auto& [key, row] : SavedProducts()) {
        // Looks each position up in the open document. A key that it doesn't hold gives null and
        // is passed over.
        const CCubeCell* pProduct = pDoc->GetCell(HL_PRODUCT, 2, CString(std::to_string(key).c_str()), 0);
        if (pProduct)
            products.push_back(pProduct);
    }
    ASSERT_FALSE(products.empty());
    std::map<const CCubeCell*, long> before;
    for (const CCubeCell* pProduct : products)
        before[pProduct] = pProduct->GetLongValue(22096);

    // The grid of every planogram of the sub-assortment: the other planogram's position is not
    // in the open documents, and nothing changes; then the grid of the open one.
    struct Case {
        long planogram;
        int matched;
    };
    // Planogram 0 stands for all the planograms of the sub-assortment. Its grid also lists
    // position 9900001, which is in no open document, so the result is -1 and nothing is marked.
    // The second case runs on the same, unchanged products and gives the number of marked
    // positions.
    for (const Case& c : {Case{0, -1}, Case{s_pog, static_cast<int>(skuPlaced.size())}}) {
        SCOPED_TRACE(c.planogram);
        SubAssortDef def;
        def.SubAssortmentID = std::stol(sub);
        def.PlanogramLocationID = c.planogram;
        def.MerchLevel = 10;
        def.ProductType = 'R';
        CSubAssortmentGridView::SetSubAssortmentId(def);
        ASSERT_TRUE(m_app->OnDbDocOpen(nullptr, DBDOC_SUB_ASSORTMENT, HL_PRODUCT, 0, nullptr));
        auto* pGrid = dynamic_cast<CSubAssortmentGridView*>(ActiveView());
        ASSERT_NE(pGrid, nullptr);
        ASSERT_FALSE(pGrid->m_bPlanMode);
        // The layout asks, from its own window.
        m_pMain->MDIActivate(pLayout->GetParentFrame());
        testsupport::ProcessPendingEvents();
        EXPECT_EQ(pLayout->CopyAttrib(pGrid->GetDocument(), pLayout), c.matched);
        for (const CCubeCell* pProduct : products) {
            // After the failed case all products must have their old status, including those that
            // could have been matched. This shows that the positions are checked before any is
            // written.
            const bool marked = c.matched > 0 && skuPlaced.count(pProduct->GetLongValue(2001));
            EXPECT_EQ(pProduct->GetLongValue(22096), marked ? 1 : before.at(pProduct)) << pProduct->GetLongValue(2001);
        }
        // The grid has to go before the next case opens one for another planogram.
        pGrid->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // One command the planner can undo.
    CCommandHistory* pHistory = pDoc->GetHistory();
    // The first case made no change, so a single Undo has to bring all the products back to the
    // start.
    ASSERT_NE(pHistory->GetUndoCommand(), nullptr);
    EXPECT_EQ(std::string(pHistory->GetUndoCommand()->GetName()), "Copy Assortment Attributes");
    ASSERT_TRUE(pHistory->UndoCommand());
    for (const CCubeCell* pProduct : products)
        EXPECT_EQ(pProduct->GetLongValue(22096), before.at(pProduct)) << pProduct->GetLongValue(2001);
}

TEST_F(SharedAttributes, AProductDroppedFromTheGridTakesItsValuesAndThePlanogramTheSubAssortment)
{
    CLayout* pLayout = nullptr;
    CSubAssortmentGridView* pGrid = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLayoutAndGrid(pLayout, pGrid));
    // The planned product the planogram lacks: its row has no placement.
    const CCubeCell* pSource = nullptr;
    // Stops at the first row without a placement. The plan has one such product, the one the
    // planogram lacks.
    for (DWORD n = 1; n <= static_cast<DWORD>(pGrid->GetCount()) && !pSource; ++n)
        if (!CAssortmentGridBase::IsPlacedRecord(*pGrid->GetCubeCell(n)))
            pSource = pGrid->GetCubeCell(n);
    ASSERT_NE(pSource, nullptr);
    CCubeCell* pSection = pLayout->GetRootCell();
    const CCubeCell* pShelf = nullptr;
    POSITION pos = nullptr;
    // Takes the section's first child that is a cell as the place to drop on.
    for (CRelative* p = pSection->GetFirstChild(pos); p && !pShelf; p = pSection->GetNextChild(pos))
        pShelf = dynamic_cast<const CCubeCell*>(p);
    ASSERT_NE(pShelf, nullptr);
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    auto* pCommand = new CUserCommand("Drop", pDoc);
    CCubeCell* pNew = nullptr;
    MVector3D at(0.1, 0.1, 0);
    // The grid builds its rows again after the layout's change: the source goes.
    const double sales = pSource->GetDoubleValue(15204);
    BoxRecorder boxes;
    // The box's text is added to the failure message, since a refused drop would otherwise leave
    // just a number.
    ASSERT_EQ(pLayout->AddObject(pCommand, pSource, at, pNew, pShelf, 0), 1)
        << (boxes.boxes.empty() ? "" : std::string(boxes.boxes.front().text));
    ASSERT_NE(pNew, nullptr);
    // The dropped product gets its values from its own plan row and is marked 2. The products
    // already there go through the match and get 1 or 4.
    EXPECT_EQ(pNew->GetLongValue(22096), 2) << "copied singly";
    EXPECT_NEAR(pNew->GetDoubleValue(static_cast<WORD>(s_fill)), sales, 0.001);
    const long added = pNew->GetLongValue(2006);
    ASSERT_TRUE(pDoc->Save(0));
    const auto planned = PlannedSales();
    for (const auto& [key, row] : SavedProducts()) {
        if (row[1] == "0")
            continue;
        // Recognises the new position by its product. The planogram had no row of this product
        // before the drop, so no older position can be taken for it.
        if (std::stol(row[0]) == added) {
            EXPECT_EQ(row[2], "2") << key;
            continue;
        }
        EXPECT_EQ(row[2], planned.count(std::stol(row[0])) ? "1" : "4") << key;
        // The sub-assortment goes onto each placed position and, as checked last, onto the
        // planogram itself, which had none before the drop.
        EXPECT_EQ(row[6], "77") << key;
    }
    EXPECT_EQ(Query("SELECT subassortment_id FROM tsydata.lv7loc WHERE lv7loc_id = " + std::to_string(s_pog)), "77");
}

}  // namespace

// The BPT grid's bar: Chart on the facings draws three facings three times as tall as one;
// Currency shows the summed retail's total in thousands and then whole again; HTML writes the
// UPCs in the grid's order.
TEST_F(AssortmentGrids, TheBptGridsBarChartsShowsMoneyInThousandsAndSavesTheUpcsAsHtml)
{
    CBptAssortmentGridView* pGrid = OpenBpt(kCerealAssortment, kBpt);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_NE(pGrid->m_pToolBar, nullptr);
    // The three column titles are the money column, the column to chart and the column to save as
    // HTML. The last argument names the picture of the chart.
    gridgroup::CheckGroup(*pGrid, *pGrid->m_pToolBar, "Retail", "Facings Wide", "UPC", "bpt-grid-facings-chart");
}
