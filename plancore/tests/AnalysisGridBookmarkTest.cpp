// Saved views of the comparative spreadsheet (quadrant grid) and the item analysis grid: each
// saved with its grid set, highlight set and grid states, the row read back, Goto Bookmark
// opening a fresh view in that state; a comparison of several locations refused.
#include "helpers/QAGraphSample.h"

#include "shell/RivletApp.h"
#include "viewcfg/Bookmark.h"

#include "QEGridView.h"
#include "SkuReviewGridView.h"
#include "SkuReviewServer.h"

#include "CfgSet.h"
#include "HighlightSet.h"
#include "TsyIntApi.h"

#include "Highlight.h"
#include "MapField.h"

#include "DialogHooks.h"
#include "GXGridParam.h"
#include "GXStyle.h"

#include <string>

namespace {

constexpr long kGridSet = 8821;       // the stores' names and main spaces
constexpr long kHighlights = 8822;    // stores by main space: 1000 red, less green, more blue

// Writes a grid set and a highlight set by SQL, applies them to an open grid through a
// CBookmarkState, saves the view and compares the bookmark row as one line of text. SetUp empties
// tsyapp.bookmark before each test, so a name finds that test's own row and a count of 0 means
// that nothing was saved.
class AnalysisGridBookmarks : public qatest::SampleGraph {
protected:
    void SetUp() override
    {
        SampleGraph::SetUp();
        // The field ids are the schema map's, known once the application has loaded it.
        const std::string name = std::to_string(CFieldIdConv::AppField2MapField(73, HL_STORE, ENTITY_MASTER));
        const std::string space = std::to_string(CFieldIdConv::AppField2MapField(67, HL_STORE, ENTITY_LOCATION));
        // The two sets may remain from an earlier test and are kept, but their fields and zones
        // are deleted and rewritten, as they carry the field ids just looked up. Zone colours are
        // COLORREFs with red in the low byte: 255 is red, 65280 green and 16711680 blue.
        s_sample->Execute(
            "DELETE FROM tsyapp.bookmark;"
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag)"
            " VALUES (8821, 'Store spaces', 8, 3, 0, 0), (8822, 'Space zones', 31, 3, 0, 0) ON CONFLICT DO NOTHING;"
            "DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 8821;"
            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title) VALUES"
            " (8821, 4, 1, " + name + ", 'Store'), (8821, 4, 2, " + space + ", 'Main Space');"
            "DELETE FROM tsyapp.cfg_highlight_zones WHERE cfg_set_id = 8822;"
            "DELETE FROM tsyapp.cfg_highlights WHERE cfg_set_id = 8822;"
            "DELETE FROM tsyapp.cfg_highlight_sets WHERE cfg_set_id = 8822;"
            "INSERT INTO tsyapp.cfg_highlight_sets (cfg_set_id, show_legend) VALUES (8822, 0);"
            "INSERT INTO tsyapp.cfg_highlights (cfg_set_id, level_id, field_id, field_name, data_type) VALUES"
            " (8822, 4, " + space + ", 'Main Space', 3);"
            "INSERT INTO tsyapp.cfg_highlight_zones (cfg_set_id, level_id, zone_kind, zone_pos, value_type, zone_value,"
            " color) VALUES (8822, 4, 0, 0, 3, '1000', 255), (8822, 4, 1, 0, 0, NULL, 65280),"
            " (8822, 4, 1, 1, 0, NULL, 16711680)");
    }
    // The item analysis test adds its request through a static call, so the request would outlive
    // the test if it were not cleared here.
    void TearDown() override
    {
        CSkuReviewRequests::Clear();
        SampleGraph::TearDown();
    }
    // Joins fifteen columns in a fixed order. concat_ws leaves out NULLs without a separator, so a
    // column saved as NULL shortens the text and fails the comparison, where a 0 keeps its place.
    static std::string Columns(const std::string& name)
    {
        return s_sample->QueryValue(
            "SELECT concat_ws('|', mod_type_lkup_id, key_id, key_level, gridsets_id, labelsets_id, highsets_id,"
            " quadsets_id, filterset_id, show_totals, show_sub_totals, summary, draw_gridlines, display_field_name,"
            " active_layer, child_layer) FROM tsyapp.bookmark WHERE mark_name = '" + name + "'");
    }
    // std::stol throws on text that is no number, which ends the test before a bookmark is opened
    // under a wrong id.
    static long IdOf(const std::string& name)
    {
        return std::stol(s_sample->QueryValue("SELECT bookmark_id FROM tsyapp.bookmark WHERE mark_name = '" + name + "'"));
    }
    // Passes on SaveBookmark's result, by which the tests tell a refused view from a saved one.
    static BOOL Save(CView* pView, const char* name)
    {
        CBookmark bookmark(pView, 0);
        bookmark.SetName(name);
        bookmark.SetLogOnInfo(1);
        return bookmark.SaveBookmark();
    }
    // The state a planner gives the grid: the sets, totals and sub-totals, no grid lines,
    // the fields' names as headers.
    static CBookmarkState PlannersState()
    {
        // What is not set here keeps the default of CBookmarkState. In the saved rows this shows
        // as 0 for the label, quadrant and filter sets and for the grid lines.
        CBookmarkState state;
        state.m_GRIDSETS_ID = kGridSet;
        state.m_HIGHSETS_ID = kHighlights;
        state.m_SHOW_TOTALS = 1;
        state.m_SHOW_SUB_TOTALS = 1;
        state.m_DISPLAY_FIELD_NAME = 1;
        return state;
    }
    CFrameWnd* OpenQuadGrid(std::initializer_list<std::pair<HL_TYPE, const char*>> locations)
    {
        CObList cells;
        // A location the document does not know is skipped, so the grid can open with fewer cells
        // than asked for. The list holds plain CObject pointers and deletes none of them; the
        // const_cast is there because AddTail takes no const pointer.
        for (const auto& [level, key] : locations)
            if (const CCubeCell* pCell = m_app->GetGlobalDocument()->GetCell(level, ENTITY_LOCATION, key, 1))
                cells.AddTail(const_cast<CCubeCell*>(pCell));
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&cells, TSWA_QE_GRID, 0, 0, nullptr);
        // Messages posted while the view opened are handled first, so that the tests read a
        // finished grid.
        testsupport::ProcessPendingEvents();
        return pFrame;
    }
    // The view Goto Bookmark opens for the bookmark, as the main frame's command does.
    template <class View>
    static View* GoTo(long id)
    {
        CView* pView = CTsyIntApi().OpenTsyView(id, 0, 1);
        testsupport::ProcessPendingEvents();
        // Null both when no view opened and when one of another class did, so the callers'
        // ASSERT_NE covers the two.
        return dynamic_cast<View*>(pView);
    }
    static std::string Cell(CGXGridView& grid, ROWCOL row, ROWCOL col)
    {
        return static_cast<LPCTSTR>(grid.GetValueRowCol(row, col));
    }
    // True only with lines in both directions; one direction switched off is enough for false.
    static bool GridLines(CGXGridView& grid)
    {
        return grid.GetParam()->GetProperties()->GetDisplayHorzLines() &&
               grid.GetParam()->GetProperties()->GetDisplayVertLines();
    }
};

}  // namespace

// A round trip made twice: the view opened from the first row is saved under another name and must
// write the same fifteen columns, so a state lost while opening shows up even where no single
// check looks at it.
TEST_F(AnalysisGridBookmarks, TheQuadrantGridIsSavedWithItsSetsAndStatesAndGotoBookmarkOpensItSoAgain)
{
    CFrameWnd* pFrame = OpenQuadGrid({{HL_LOCATION1, "1"}});
    auto* pGrid = pFrame ? dynamic_cast<CQEGridView*>(pFrame->GetActiveView()) : nullptr;
    ASSERT_NE(pGrid, nullptr);
    ASSERT_FALSE(pGrid->HasMultipleLocs());
    // Counted before the sets are applied, while the grid has no sub-total or totals lines; the
    // count is compared with the coloured lines at the end.
    const ROWCOL stores = pGrid->GetRowCount();
    ASSERT_GT(stores, 1u) << "the chain's stores, one line each";
    EXPECT_EQ(Cell(*pGrid, 0, 2), "Name") << "without a grid set: ids and names";
    EXPECT_TRUE(GridLines(*pGrid));

    const CBookmarkState setup = PlannersState();
    pGrid->ApplyBookMark(&setup);
    ASSERT_NE(pGrid->GetGridSet(), nullptr);
    EXPECT_EQ(pGrid->GetGridSet()->GetID(), kGridSet);
    ASSERT_TRUE(Save(pGrid, "Chain spaces"));
    long treeId = 0;
    pGrid->GetTreeIdfromRootCell(treeId);
    const std::string saved = Columns("Chain spaces");
    // Read in the order of Columns: type 3, key 1 at level 1 (the location opened above), grid set
    // 8821, no label set, highlight set 8822, no quadrant or filter set, totals and sub-totals on,
    // summary and grid lines off, field names on. The last two come from the view, being the
    // tree's id and the current product level.
    EXPECT_EQ(saved, "3|1|1|8821|0|8822|0|0|1|1|0|0|1|" + std::to_string(treeId) + "|" +
                         std::to_string(pGrid->GetCurProdLevel()));
    // The first view goes before the bookmark is opened, so the state checked below can come only
    // from the saved row.
    pFrame->DestroyWindow();
    testsupport::ProcessPendingEvents();

    auto* pFresh = GoTo<CQEGridView>(IdOf("Chain spaces"));
    ASSERT_NE(pFresh, nullptr);
    ASSERT_NE(pFresh->GetGridSet(), nullptr);
    EXPECT_EQ(pFresh->GetGridSet()->GetID(), kGridSet);
    ASSERT_NE(pFresh->GetHighlightSet(), nullptr);
    EXPECT_EQ(pFresh->GetHighlightSet()->GetID(), kHighlights);
    EXPECT_TRUE(pFresh->GetHighlighting());
    EXPECT_TRUE(pFresh->m_bShowTotals);
    EXPECT_TRUE(pFresh->m_bSubTotals);
    EXPECT_FALSE(pFresh->m_bSummaryOnly);
    EXPECT_FALSE(pFresh->m_bGridLines);
    EXPECT_FALSE(GridLines(*pFresh)) << "the grid draws no lines";
    EXPECT_TRUE(pFresh->m_bDisplayFieldName);
    // The grid set's columns under the fields' names, the stores' lines with a sub-total
    // after each district's and the totals last, each store in its zone's colour.
    const CMapField* pSpace =
        m_app->GetGlobalDocument()->GetMapField(CFieldIdConv::AppField2MapField(67, HL_STORE, ENTITY_LOCATION));
    ASSERT_NE(pSpace, nullptr);
    EXPECT_EQ(Cell(*pFresh, 0, 2), static_cast<LPCTSTR>(pSpace->GetName()));
    const ROWCOL rows = pFresh->GetRowCount();
    ASSERT_GT(rows, stores);
    EXPECT_EQ(Cell(*pFresh, rows, 0), "Totals");
    // The totals are the last line, so the sub-total of the last district stands directly above
    // them.
    EXPECT_EQ(Cell(*pFresh, rows - 1, 0), "SubTotal");
    FHighlight* pHighlight = nullptr;
    ASSERT_TRUE(pFresh->GetHighlightSet()->GetHighlight(HL_STORE, pHighlight));
    double total = 0;
    int coloured = 0;
    // Stops before the totals line and passes over the sub-totals; adding either would count
    // stores twice.
    for (ROWCOL row = 1; row < rows; ++row) {
        if (Cell(*pFresh, row, 0) == "SubTotal")
            continue;
        total += std::atof(Cell(*pFresh, row, 2).c_str());
        // Every sample store has 1200 of main space: above the breakpoint.
        CGXStyle style;
        pFresh->ComposeStyleRowCol(row, 2, &style);
        // 1200 is more than 1000, which gives the zone coloured 16711680, the same value as RGB(0,
        // 0, 255).
        EXPECT_EQ(style.GetInterior().GetColor(), RGB(0, 0, 255)) << Cell(*pFresh, row, 1) << ": " << Cell(*pFresh, row, 2);
        ++coloured;
    }
    EXPECT_EQ(coloured, static_cast<int>(stores));
    // Both sides are parsed from displayed text, hence a tolerance and not an exact comparison.
    EXPECT_NEAR(std::atof(Cell(*pFresh, rows, 2).c_str()), total, 0.01);

    ASSERT_TRUE(Save(pFresh, "Chain spaces again"));
    EXPECT_EQ(Columns("Chain spaces again"), saved);
}

// Two stores make the view one of multiple locations. Saving must show the message, return false
// and leave the table as empty as SetUp made it.
TEST_F(AnalysisGridBookmarks, AQuadrantGridOfSeveralLocationsIsNotSaved)
{
    CFrameWnd* pFrame = OpenQuadGrid({{HL_STORE, "1"}, {HL_STORE, "2"}});
    auto* pGrid = pFrame ? dynamic_cast<CQEGridView*>(pFrame->GetActiveView()) : nullptr;
    ASSERT_NE(pGrid, nullptr);
    EXPECT_TRUE(pGrid->HasMultipleLocs());
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Cannot save Bookmark for Multiple Location Id's", IDOK);
    EXPECT_FALSE(Save(pGrid, "Two stores"));
    EXPECT_EQ(s_sample->QueryValue("SELECT count(*) FROM tsyapp.bookmark"), "0") << "no row written";
}

TEST_F(AnalysisGridBookmarks, TheItemAnalysisGridIsSavedWithItsAnalysisAndLevelAndGotoBookmarkOpensItSoAgain)
{
    SkuReviewRequest request;
    request.kind = 1;
    request.level = HL_STORE;
    // The two lists run in parallel and give three lines, store 11 having two of them with
    // different master keys.
    request.stores = {11, 11, 12};
    request.masterKeys = {501, 502, 503};
    const long id = CSkuReviewRequests::Add(request);
    // OnDbDocOpen has no parameter for the request, so the static id must be set before the call.
    CSkuReviewGridView::SetRequestID(std::to_string(id).c_str());
    CDocument* pDoc = m_app->OnDbDocOpen(nullptr, DBDOC_ITEM_ANALYSIS, HL_STORE, 0, nullptr);
    POSITION pos = pDoc ? pDoc->GetFirstViewPosition() : nullptr;
    auto* pGrid = pos ? dynamic_cast<CSkuReviewGridView*>(pDoc->GetNextView(pos)) : nullptr;
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->GetRowCount(), 3u);
    CBookmarkState setup = PlannersState();
    // Differs from the quadrant grid's state in two flags, so the saved text has 1|0|1 for totals,
    // sub-totals and summary where the other test has 1|1|0.
    setup.m_SHOW_SUB_TOTALS = 0;
    setup.m_SUMMARY = 1;
    pGrid->ApplyBookMark(&setup);
    ASSERT_TRUE(Save(pGrid, "Review"));
    const std::string saved = Columns("Review");
    EXPECT_EQ(saved, std::to_string(10) + "|" + std::to_string(id) + "|4|8821|0|8822|0|0|1|0|1|0|1|0|4");
    pGrid->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
    // The static id no longer names the request when the bookmark is opened, so the id found in
    // the fresh view has to come from the row's key_id.
    CSkuReviewGridView::SetRequestID("");

    auto* pFresh = GoTo<CSkuReviewGridView>(IdOf("Review"));
    ASSERT_NE(pFresh, nullptr);
    EXPECT_EQ(pFresh->GetRequestID(), std::to_string(id).c_str()) << "the analysis of the key";
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pFresh->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    // The saved key_level 4 comes back as the frame's level.
    EXPECT_EQ(pFrame->m_nLevel, HL_STORE);
    ASSERT_NE(pFresh->GetGridSet(), nullptr);
    EXPECT_EQ(pFresh->GetGridSet()->GetID(), kGridSet);
    ASSERT_NE(pFresh->GetHighlightSet(), nullptr);
    EXPECT_TRUE(pFresh->GetHighlighting());
    EXPECT_TRUE(pFresh->m_bSummaryOnly);
    EXPECT_FALSE(GridLines(*pFresh));
    // Summary only: the totals line alone, under the fields' names.
    ASSERT_EQ(pFresh->GetRowCount(), 1u);
    EXPECT_EQ(Cell(*pFresh, 1, 0), "Totals");
    EXPECT_EQ(Cell(*pFresh, 1, 4), "3") << "three stores' lines";
    EXPECT_EQ(Cell(*pFresh, 0, 1), "REQUEST_ID");
    ASSERT_TRUE(Save(pFresh, "Review again"));
    EXPECT_EQ(Columns("Review again"), saved);
}
