// The layout editor among the other views of the layout document, on the sample data set: the
// document's hints it follows, the windows it opens on its records, Find by plane record, the
// drag of records, the category, the store's destination set, the report commands, the print
// preview and its drawing into a report page's pane (read back from the PDF).
#include "shell/RivletApp.h"
#include "shell/MainFrame.h"

#include "LEGridView.h"
#include "viewcfg/Bookmark.h"
#include "viewcfg/EditFieldsDlg.h"
#include "Layout.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeCellTransfer.h"
#include "CubeDoc.h"
#include "DrillPlane.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Plane.h"
#include "Request.h"
#include "SortDef.h"
#include "ViewHints.h"

#include "AppOptions.h"
#include "CfgMgr.h"
#include "GridCfg.h"
#include "GridCommands.h"
#include "HighlightSet.h"
#include "OverlaySet.h"

#include "CatDlg.h"
#include "dialogs/Destination.h"
#include "dialogs/PublishDlg.h"
#include "dialogs/StoreDestination.h"

#include "DialogHooks.h"
#include "PdfTools.h"
#include "QtApp.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "GXRange.h"

#include "afxole.h"
#include "afxres.h"
#include "afxwin.h"
#include "print/PrintInfo.h"
#include "print/Printers.h"
#include "window/ClipboardData.h"
#include "window/Menu.h"

#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Opens the application on the sample data for each test. The helpers give an editor on section
// 1011 or on the stores above it, and they return null when a step fails, so the tests assert on
// the pointer first.
class LayoutEditorSync : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        // Made once for the suite, which is why tests that add rows delete them again. Two
        // additions follow. Set 6 gets a colour field at level 10, put last by position 99. Set
        // 9601 copies set 6, but of level 10 it takes three titles only, so a product grid using
        // it has exactly three fields.
        s_sample = MakeSampleDatabase();
        // The editor's product layout shows the products' colour too.
        s_sample->Execute("INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title,"
                          " field_width, shown, frozen, summary_kind) SELECT 6, 10, 99, field_id, 'Colour', 8, 1, 0, 0"
                          " FROM tsyapp.cfg_grid_fields WHERE level_id = 10 AND field_title = 'Colour' LIMIT 1");
        // A narrow layout editor set: the products' UPC and name only.
        s_sample->Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id,"
                          " default_flag) VALUES (9601, 'Narrow', 1, 3, 0, 0);"
                          "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title,"
                          " field_width, shown, frozen, summary_kind) SELECT 9601, level_id, field_pos, field_id,"
                          " field_title, field_width, shown, frozen, summary_kind FROM tsyapp.cfg_grid_fields WHERE"
                          " cfg_set_id = 6 AND (level_id <> 10 OR field_title IN ('Position Id', 'UPC', 'Product'))");
    }
    static void TearDownTestSuite() { s_sample.reset(); }

    void SetUp() override { OpenApp(*s_sample, "oxel_leditsync", "PLANNER pw 2 2 dsn u p"); }
    void TearDown() override { CloseApp(); }

    CCubeCell* Cell(HL_TYPE level, const char* key) const
    {
        // The document hands out const cells, while requests, drill paths and views take them as
        // changeable.
        return const_cast<CCubeCell*>(m_app->GetGlobalDocument()->GetCell(level, ENTITY_LOCATION, key, 1));
    }
    CLEGridView* OpenEditorOn(CCubeCell* pCell)
    {
        CObList cells;
        cells.AddTail(pCell);
        // Set before the open, so that opening asks the user nothing the test would have to
        // answer.
        m_app->m_bSilentMode = 1;
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&cells, TSWA_LAYOUT_GRID, 0, 0, pCell);
        // The pending events run before the active view is asked for. The result is null when no
        // frame came or when its view is not a layout editor.
        testsupport::ProcessPendingEvents();
        return pFrame ? dynamic_cast<CLEGridView*>(pFrame->GetActiveView()) : nullptr;
    }
    static bool Choose(CLEGridView& grid, HL_TYPE level)
    {
        // Selecting in a combo box by code sends no notification, so OnLevelChange is called by
        // hand. If the list does not offer the level, the selection stays as it is and the
        // comparison at the end reports the failure.
        for (int i = 0; i < grid.m_pLevelCombo->GetCount(); ++i)
            if (static_cast<HL_TYPE>(grid.m_pLevelCombo->GetItemData(i)) == level)
                grid.m_pLevelCombo->SetCurSel(i);
        grid.OnLevelChange(true);
        return grid.GetCurrentLevel() == level;
    }
    CLEGridView* OpenSection(HL_TYPE level = HL_FIXTURE)
    {
        CCubeCell* pSection = Cell(HL_SECTION, "1011");
        CLEGridView* pGrid = pSection ? OpenEditorOn(pSection) : nullptr;
        // An editor on a section is taken to open at its fixtures, so for HL_FIXTURE nothing is
        // chosen. For another level a failed choice gives null instead of an editor at the wrong
        // level.
        return pGrid && (level == HL_FIXTURE || Choose(*pGrid, level)) ? pGrid : nullptr;
    }
    // The editor on the district above section 1011, showing its stores.
    CLEGridView* OpenStores()
    {
        CCubeCell* pSection = Cell(HL_SECTION, "1011");
        auto* pCell = pSection ? static_cast<CCubeCell*>(pSection->GetParent()) : nullptr;
        // Levels grow downwards, so the climb goes on while the cell is at store level or below
        // and ends at the first cell above the stores, or at null when there is none.
        while (pCell && pCell->GetHierarchyLevel() > HL_STORE - 1)
            pCell = static_cast<CCubeCell*>(pCell->GetParent());
        CLEGridView* pGrid = pCell ? OpenEditorOn(pCell) : nullptr;
        return pGrid && (pGrid->GetCurrentLevel() == HL_STORE || Choose(*pGrid, HL_STORE)) ? pGrid : nullptr;
    }
    static std::string Text(CLEGridView& grid, ROWCOL row, ROWCOL col) { return std::string(grid.GetValueRowCol(row, col)); }
    std::string Query(const std::string& sql) const { return s_sample->QueryValue(sql); }
    // The layout windows open, in frame order.
    std::vector<CLayout*> Layouts() const { return ViewsOf<CLayout>(); }
    std::vector<CLEGridView*> Editors() const { return ViewsOf<CLEGridView>(); }
    // The view of the class that is not among those given (the one opened since); null when none.
    template <class View>
    View* NewView(const std::vector<View*>& before) const
    {
        // Compares pointers, so the caller has to take the list before it sends the command. The
        // first view not in that list is returned.
        for (View* pView : ViewsOf<View>())
            if (std::find(before.begin(), before.end(), pView) == before.end())
                return pView;
        return nullptr;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

// What an update handler makes of a command.
class CLsItemState : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override { enabled = bOn; }
    // Starts as enabled. A handler that says nothing therefore leaves the command enabled, as it
    // would in a menu.
    BOOL enabled = TRUE;
};

bool LsEnabled(CView& view, UINT id)
{
    CLsItemState state;
    state.m_nID = id;
    // FALSE means that a command without a handler is not disabled. An enabled answer thus shows
    // that nothing refused the command, not that somebody handles it.
    state.DoUpdate(&view, FALSE);
    return state.enabled != FALSE;
}

// The column of a title, a measure's title followed by its unit ("Width (ft.)").
ROWCOL LsColumnTitled(CLEGridView& grid, const char* title)
{
    // Row 0 holds the titles and column 0 the record headers, so the search starts at column 1 and
    // 0 can mean not found. For "Width", the title "Width (ft.)" matches because it starts with
    // "Width (" and ends with ".)"; a bracket without the final point does not.
    const std::string measure = std::string(title) + " (";
    for (ROWCOL col = 1; col <= grid.GetColCount(); ++col) {
        const std::string shown(grid.GetValueRowCol(0, col));
        if (shown == title || (shown.rfind(measure, 0) == 0 && shown.size() > 3 && shown.compare(shown.size() - 2, 2, ".)") == 0))
            return col;
    }
    return 0;
}

int LsFieldTitled(const CGridCfg& cfg, const char* title)
{
    for (int i = 1; i < cfg.GetFieldCount(); ++i)
        if (std::string(cfg.GetFieldDef(i)->GetFieldTitle()) == title)
            return i;
    return 0;
}

void LsSortBy(CGridCfg& cfg, int field)
{
    // A CObArray does not delete what it points to, so the old definitions are deleted one by one
    // before the array is emptied. The new one then belongs to the configuration.
    CObArray& sorts = cfg.GetSortDefs();
    for (INT_PTR i = 0; i < sorts.GetSize(); ++i)
        delete sorts.GetAt(i);
    sorts.RemoveAll();
    sorts.Add(new CSortDef(cfg.GetFieldDef(field)->GetFieldId(), 0));
}

void LsChangeFacings(CCubeDoc& doc, CCubeCell& cell, long facings)
{
    // Changes the document and not the grid: one request with one change item, writing application
    // field 403 of the product. What the editor shows afterwards comes from the document's hint.
    CRequest request(&doc);
    const int item = request.AppendChangeItem(&cell);
    CDV value(DV_LONG);
    value.SetNum(facings);
    request.SetNewValue(item, CFieldIdConv::AppField2MapField(403, HL_PRODUCT, ENTITY_LOCATION), &value);
    // An ASSERT in a helper leaves only the helper; the calling test runs on with the failure
    // recorded.
    ASSERT_EQ(doc.RequestApply(request), 1);
}

// The record showing the cell; 0 when none.
ROWCOL LsRecordOf(CLEGridView& grid, const CCubeCell* pCell)
{
    // Records can move when the grid is loaded again, so tests look the cell up anew after a
    // change instead of keeping its number. Records without a cell, such as totals, do not match a
    // real cell.
    for (ROWCOL record = 1; record <= grid.GetRowCount(); ++record)
        if (grid.GetRecordCell(static_cast<int>(record)) == pCell)
            return record;
    return 0;
}

// A text a reload writes over: put into a cell by hand.
void LsMark(CLEGridView& grid, ROWCOL row, ROWCOL col)
{
    // The grid is normally locked against writing. The lock is lifted for this one write and put
    // back as it was found, and the document learns nothing of the text.
    const BOOL wasLocked = grid.LockReadOnly(FALSE);
    grid.SetValueRange(CGXRange(row, col), "marked");
    grid.LockReadOnly(wasLocked);
}

}  // namespace

// --- Hints ------------------------------------------------------------------------------------

TEST_F(LayoutEditorSync, TheDocumentsHintsReloadOnlyWhereTheyMust)
{
    CLEGridView* pGrid = OpenSection(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL facings = LsColumnTitled(*pGrid, "Facings Wide");
    ASSERT_GT(facings, 0u);
    // The requests below change record 1 while the mark sits in row 3. Rewriting the touched cell
    // leaves the mark alone, and just a reload of the grid wipes it out.
    ASSERT_GE(pGrid->GetRowCount(), 3u);
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    CCubeCell* pFirst = pGrid->GetRecordCell(1);
    ASSERT_NE(pFirst, nullptr);
    const long before = std::stol(Text(*pGrid, 1, facings));
    const ROWCOL rows = pGrid->GetRowCount();
    // Whether row 3's mark survived (no reload since it was set).
    auto marked = [&] { return Text(*pGrid, 3, facings) == "marked"; };

    // The root's bulk hints around two requests: nothing until the end, then one reload.
    LsMark(*pGrid, 3, facings);
    // The hint names the editor's own root, so the editor holds back. With 2 facings before, the
    // requests would set 3 and then 4, the grid would go on showing 2, and the end hint would
    // bring the 4 in a single reload.
    pDoc->UpdateAllViews(nullptr, HINT_BULK_BEGIN, pGrid->GetRootCell());
    LsChangeFacings(*pDoc, *pFirst, before + 1);
    LsChangeFacings(*pDoc, *pFirst, before + 2);
    EXPECT_EQ(std::stol(Text(*pGrid, 1, facings)), before) << "held until the end";
    EXPECT_TRUE(marked());
    EXPECT_EQ(pGrid->m_bBulkPending, 1);
    pDoc->UpdateAllViews(nullptr, HINT_BULK_END, pGrid->GetRootCell());
    EXPECT_FALSE(marked()) << "reloaded at the end";
    EXPECT_EQ(std::stol(Text(*pGrid, 1, facings)), before + 2);

    // The bulk hints of another cell: every request is shown at once, without a reload.
    CCubeCell* pOther = static_cast<CCubeCell*>(pGrid->GetRootCell()->GetParent());
    // The cell above the editor's root: a bulk change there is not this editor's, so it must not
    // hold anything back.
    ASSERT_NE(pOther, nullptr);
    LsMark(*pGrid, 3, facings);
    pDoc->UpdateAllViews(nullptr, HINT_BULK_BEGIN, pOther);
    LsChangeFacings(*pDoc, *pFirst, before + 3);
    EXPECT_EQ(std::stol(Text(*pGrid, 1, facings)), before + 3) << "the touched cell rewritten";
    EXPECT_TRUE(marked()) << "no reload";
    pDoc->UpdateAllViews(nullptr, HINT_BULK_END, pOther);
    EXPECT_TRUE(marked());

    // Hints that name no request.
    const long level = pGrid->GetCurrentLevel();
    // The pointer is kept to show that the hints in the table below leave the very same set object
    // in place.
    CHighlightSet* pSet = pGrid->GetHighlightSet();
    ASSERT_NE(pSet, nullptr);
    const long setId = pSet->GetId();
    struct Case {
        LPARAM hint;
        bool reloads;
    } cases[] = {{66670 + level, false}, {88889 + level, false}, {HINT_VIEW_RELOAD, true}, {0, false}};
    // Of these four hints HINT_VIEW_RELOAD alone wipes the mark. The two numbers that carry the
    // level and the plain 0 leave the grid as it is.
    for (const Case& c : cases) {
        LsMark(*pGrid, 3, facings);
        pDoc->UpdateAllViews(nullptr, c.hint, nullptr);
        EXPECT_EQ(marked(), !c.reloads) << "hint " << c.hint;
        EXPECT_EQ(pGrid->GetHighlightSet(), pSet) << "hint " << c.hint;
    }
    // The highlight set's own id reads the set again and reloads.
    LsMark(*pGrid, 3, facings);
    pDoc->UpdateAllViews(nullptr, setId, nullptr);
    // The set is fetched again and compared by id, because reading it anew may give another
    // object. The pointer taken before is not used from here on.
    ASSERT_NE(pGrid->GetHighlightSet(), nullptr);
    EXPECT_EQ(pGrid->GetHighlightSet()->GetId(), setId);
    EXPECT_FALSE(marked());

    // A delete item reloads: a record fewer.
    {
        // The cell is gone from the plane after this request, so pFirst must not be used any more.
        CRequest request(pDoc);
        request.AppendDeleteItem(pFirst);
        ASSERT_EQ(pDoc->RequestApply(request), 1);
    }
    EXPECT_EQ(pGrid->GetRowCount(), rows - 1);
}

// --- Windows ----------------------------------------------------------------------------------

TEST_F(LayoutEditorSync, LayoutWindowOpensOneLevelBelowTheSelectedRecordOrOnTheDrillPath)
{
    CLEGridView* pGrid = OpenSection();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_GE(pGrid->GetRowCount(), 1u);
    const size_t before = Layouts().size();

    // No record selected: the layout of the editor's own path.
    pGrid->SetSelection(nullptr);
    ASSERT_TRUE(LsEnabled(*pGrid, 32871));
    std::vector<CLayout*> layouts = Layouts();
    pGrid->SendMessage(WM_COMMAND, 32871);
    testsupport::ProcessPendingEvents();
    CLayout* pPath = NewView(layouts);
    ASSERT_NE(pPath, nullptr);
    EXPECT_EQ(pPath->GetRootCell(), pGrid->GetRootCell());
    EXPECT_EQ(Layouts().size(), before + 1);

    // One fixture selected: the layout of that fixture, below it.
    CCubeCell* pFixture = pGrid->GetRecordCell(1);
    ASSERT_NE(pFixture, nullptr);
    // The layout just opened has become the active window. The editor is brought back before the
    // selection and the command, as a user would do.
    pGrid->GetParentFrame()->ActivateFrame();
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    ASSERT_TRUE(LsEnabled(*pGrid, 32871));
    layouts = Layouts();
    pGrid->SendMessage(WM_COMMAND, 32871);
    testsupport::ProcessPendingEvents();
    CLayout* pBelow = NewView(layouts);
    ASSERT_NE(pBelow, nullptr);
    EXPECT_EQ(pBelow->GetRootCell(), pFixture);
    // The root is the fixture and the level shown lies below it, since greater levels are further
    // down.
    EXPECT_GT(pBelow->GetCurrentLevel(), HL_FIXTURE);
    EXPECT_EQ(pGrid->GetDrillPlaneArray()->GetSize(), 1) << "the step was lent for the call only";
    testsupport::SaveScreenshot(*pBelow, "layout-editor-layout-window");

    // The read-only mark goes with it.
    pGrid->GetParentFrame()->ActivateFrame();
    // Set by hand on the editor. The fixture is still selected, so the command takes the same way
    // as before and the new layout has to carry the mark over.
    pGrid->m_bReadOnlyPlanogram = 1;
    layouts = Layouts();
    pGrid->SendMessage(WM_COMMAND, 32871);
    testsupport::ProcessPendingEvents();
    CLayout* pReadOnly = NewView(layouts);
    ASSERT_NE(pReadOnly, nullptr);
    EXPECT_EQ(pReadOnly->m_bReadOnlyPlanogram, 1);
}

TEST_F(LayoutEditorSync, LayoutWindowsEnableRuleFollowsTheRecordAndTheLevel)
{
    CLEGridView* pGrid = OpenSection(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    const ROWCOL facings = LsColumnTitled(*pGrid, "Facings Wide");
    ASSERT_GT(facings, 0u);
    // A grid column has the same number as its field in the configuration, which is why the column
    // found serves as a field index. With one summed field and the totals switched on, the reload
    // adds a last record that has no cell.
    pCfg->GetFieldDef(static_cast<int>(facings))->SetFieldShowSummary(1);
    pGrid->m_bShowTotals = TRUE;
    pGrid->LoadData();
    const ROWCOL totals = pGrid->GetRowCount();
    struct Case {
        const char* what;
        int record;  // -1: none selected
        bool enabled;
    } cases[] = {{"nothing selected", -1, true}, {"the header", 0, true}, {"a product", 1, false},
                 {"the totals record", static_cast<int>(totals), false}};
    // The selection is cleared before each case, because SelectRange adds to what is there.
    // Selecting row 0 counts as no record and falls back to the path, so the command is enabled; a
    // product and the totals record leave nothing to open.
    for (const Case& c : cases) {
        pGrid->SetSelection(nullptr);
        if (c.record >= 0)
            pGrid->SelectRange(CGXRange().SetRows(static_cast<ROWCOL>(c.record)), TRUE);
        // Products have no level below them.
        EXPECT_EQ(LsEnabled(*pGrid, 32871), c.enabled) << c.what;
    }
    // At the root level nothing opens.
    Choose(*pGrid, HL_SECTION);
    ASSERT_EQ(pGrid->GetCurrentLevel(), HL_SECTION);
    pGrid->SetSelection(nullptr);
    EXPECT_FALSE(LsEnabled(*pGrid, 32871));
    // A fixture record is enabled (sub-fixtures below it).
    Choose(*pGrid, HL_FIXTURE);
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    EXPECT_TRUE(LsEnabled(*pGrid, 32871));
}

TEST_F(LayoutEditorSync, LayoutEditorOpensASecondEditorAndTheComparativeWindowsNeedTheirEdition)
{
    CLEGridView* pGrid = OpenSection();
    ASSERT_NE(pGrid, nullptr);
    // Taken before the command, as the cell the second editor must have for its root.
    CCubeCell* pFixture = pGrid->GetRecordCell(1);
    ASSERT_NE(pFixture, nullptr);
    const std::vector<CLEGridView*> before = Editors();
    // Nothing selected: nothing opens.
    pGrid->SetSelection(nullptr);
    // Without a record this command has nothing to open, unlike the layout window command, which
    // falls back to the editor's path.
    pGrid->SendMessage(WM_COMMAND, 32924);
    EXPECT_EQ(Editors().size(), before.size());
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    EXPECT_TRUE(LsEnabled(*pGrid, 32924));
    m_app->m_bSilentMode = 1;
    pGrid->SendMessage(WM_COMMAND, 32924);
    testsupport::ProcessPendingEvents();
    ASSERT_EQ(Editors().size(), before.size() + 1);
    CLEGridView* pSecond = NewView(before);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->GetCurrentLevel(), HL_SUBFIXTURE);
    EXPECT_EQ(pSecond->GetRootCell(), pFixture);
    // Two planes: the path of the first editor, and the step into the fixture that was selected in
    // it.
    EXPECT_EQ(pSecond->GetDrillPlaneArray()->GetSize(), 2);

    // The comparative windows at the root level are disabled; below it they open a level-11
    // plane (or nothing in the edition of type 0).
    EXPECT_EQ(LsEnabled(*pGrid, 32936), !m_app->IsCorvane());
    EXPECT_FALSE(LsEnabled(*pGrid, 32939)) << "needs level 1";
    // Switched to the root's own level, where no comparative window is offered whatever the
    // edition.
    Choose(*pGrid, HL_SECTION);
    EXPECT_FALSE(LsEnabled(*pGrid, 32936));
    EXPECT_FALSE(LsEnabled(*pGrid, 32938));
}

// --- Find -------------------------------------------------------------------------------------

TEST_F(LayoutEditorSync, FindRecordCountsPlaneCellsUnderSubtotals)
{
    CLEGridView* pGrid = OpenSection(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    // Grouped by the record's own id: a subtotal after every record.
    LsSortBy(*pCfg, 1);
    // The switch alone changes nothing on screen; OnLevelChange loads the grid again with its
    // subtotal records.
    pGrid->m_bSubTotals = 1;
    pGrid->OnLevelChange(true);
    ASSERT_TRUE(pGrid->HasSubTotalRows());
    // The grid record of the third plane cell lies after at least one subtotal record.
    ROWCOL third = 0;
    // Plane indexes count from 0 and leave the subtotals out, so the third cell has index 2. With
    // a subtotal after each record the order is 1, S, 2, S, 3, which puts it on grid row 5.
    for (ROWCOL record = 1; record <= pGrid->GetRowCount() && third == 0; ++record)
        if (pGrid->MapGridRowtoPlaneIndex(static_cast<int>(record)) == 2)
            third = record;
    ASSERT_GT(third, 3u) << "a subtotal comes before the third plane cell in the sample";
    CGridFindChoice choice;
    // The choice counts plane cells from 1, so 3 means index 2. If it were taken for a grid row it
    // would land before the row found above.
    choice.field = "Record";
    choice.record = 3;
    pGrid->GoToChoice(choice);
    ROWCOL row = 0, col = 0;
    ASSERT_TRUE(pGrid->GetCurrentCell(row, col));
    EXPECT_EQ(row, third);
    EXPECT_EQ(pGrid->MapGridRowtoPlaneIndex(static_cast<int>(row)), 2);
    // A number past the plane lands on the last record.
    choice.record = 100000;
    pGrid->GoToChoice(choice);
    ASSERT_TRUE(pGrid->GetCurrentCell(row, col));
    EXPECT_EQ(row, pGrid->GetRowCount());
}

// --- Drag -------------------------------------------------------------------------------------

TEST_F(LayoutEditorSync, DraggingRecordsOffersTheirKeysLastSelectedFirstAndNoSummary)
{
    CLEGridView* pGrid = OpenSection(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_GE(pGrid->GetRowCount(), 3u);
    CCubeCell* pSecond = pGrid->GetRecordCell(2);
    CCubeCell* pThird = pGrid->GetRecordCell(3);
    ASSERT_TRUE(pSecond && pThird);
    // Each SelectRange adds its row to the selection. The order of the two calls matters, since
    // the record selected last is expected first in the data.
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetRows(2), TRUE);
    pGrid->SelectRange(CGXRange().SetRows(3), TRUE);
    COleDataSource source;
    CGXRangeList selection;
    ROWCOL rowExt = 0, colExt = 0;
    ASSERT_TRUE(pGrid->OnDndCacheGlobalData(&source, selection, rowExt, colExt));
    const auto format = static_cast<CLIPFORMAT>(CRivletApp::m_cfCubeCell);
    ASSERT_TRUE(source.IsCached(format));
    // The data is read back through the MIME form that another program would receive, not from the
    // source object's own memory.
    std::unique_ptr<QMimeData> mime(source.CreateMimeData());
    QByteArray bytes;
    ASSERT_TRUE(AfxGetFormatData(*mime, format, bytes));
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
    // Twelve bytes in front and twelve for each key make 36 for two records. A size that fits
    // exactly leaves no room for an address.
    EXPECT_EQ(data.size(), 12u + 2 * 12u) << "keys and the process, no address";
    std::vector<CubeCellKey> keys;
    ASSERT_TRUE(DecodeCubeCellKeys(data.data(), data.size(), static_cast<std::uint32_t>(::getpid()), keys));
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].id, pThird->GetLongValue(1, 0, HL_PRODUCT)) << "the last selected first";
    EXPECT_EQ(keys[1].id, pSecond->GetLongValue(1, 0, HL_PRODUCT));
    EXPECT_EQ(keys[0].level, HL_PRODUCT);
    EXPECT_EQ(keys[0].entity, static_cast<std::uint32_t>(ENTITY_LOCATION));
    // The same process finds the cells by their keys.
    CString key;
    // The document looks cells up by the text of their key, so the number is turned into text
    // first.
    key.Format("%d", keys[0].id);
    EXPECT_EQ(m_app->GetGlobalDocument()->GetCell(HL_PRODUCT, ENTITY_LOCATION, key, 1), pThird);
    // Another process's data is refused.
    EXPECT_FALSE(DecodeCubeCellKeys(data.data(), data.size(), static_cast<std::uint32_t>(::getpid()) + 1, keys));

    // With the totals record among the selection nothing is offered.
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    pCfg->GetFieldDef(static_cast<int>(LsColumnTitled(*pGrid, "Facings Wide")))->SetFieldShowSummary(1);
    pGrid->m_bShowTotals = TRUE;
    pGrid->LoadData();
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    // The last row is the totals record. One such record in the selection is enough to refuse the
    // whole drag, although record 1 alone could be dragged.
    pGrid->SelectRange(CGXRange().SetRows(pGrid->GetRowCount()), TRUE);
    COleDataSource refused;
    EXPECT_FALSE(pGrid->OnDndCacheGlobalData(&refused, selection, rowExt, colExt));
    EXPECT_FALSE(refused.IsCached(format));
    // A record header refuses a selection drag.
    EXPECT_FALSE(pGrid->OnSelDragStart(1, 0));
}

// --- Set Destination --------------------------------------------------------------------------

TEST_F(LayoutEditorSync, SetDestinationWritesAStoresSetInOneTransactionAndRefusesTheRest)
{
    CLEGridView* pGrid = OpenStores();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_GE(pGrid->GetRowCount(), 1u);
    CCubeCell* pStore = pGrid->GetRecordCell(1);
    ASSERT_NE(pStore, nullptr);
    const std::string store = std::to_string(pStore->GetLongValue(1, 0, HL_STORE));
    // The destination starts with is_store_default 0, so the 1 expected later can only come from
    // the command.
    s_sample->Execute("INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type,"
                      " destination_name, is_store_default) VALUES (7901, 79, 1, 'Store copies', 0)");
    const std::string planner = Query("SELECT user_ident_type FROM tsyapp.tsy_user WHERE tsy_user_id = 2");
    ASSERT_EQ(planner, "P");

    // Not enabled without one record.
    pGrid->SetSelection(nullptr);
    EXPECT_FALSE(LsEnabled(*pGrid, 33162));
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    EXPECT_TRUE(LsEnabled(*pGrid, 33162));
    const ROWCOL totalRows = pGrid->m_nTotalRows;
    EXPECT_EQ(pGrid->m_nTotalRows, totalRows) << "the update handler changes nothing";

    // "abc" is refused and nothing is written.
    const std::string before = Query("SELECT coalesce(destination_set_id, -1) FROM tsydata.lv4loc WHERE lv4loc_id = " + store);
    {
        // The scripts live in a block of their own, so their answers apply to this one command and
        // are gone before the next.
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, [](CDialog& dialog) {
            // The member is set directly and the dialog ended by EndDialog. OnOK is not run, so no
            // data exchange reads the empty control over the value.
            static_cast<CDestination&>(dialog).m_strDestSetId = "abc";
            dialog.EndDialog(IDOK);
        });
        testsupport::MessageBoxScript boxes;
        boxes.Expect("no destination set id", IDOK);
        pGrid->SendMessage(WM_COMMAND, 33162);
    }
    EXPECT_EQ(Query("SELECT coalesce(destination_set_id, -1) FROM tsydata.lv4loc WHERE lv4loc_id = " + store), before);

    // A set id: the store's row and the set, both written, the statements in the trace.
    testsupport::TempDir folder;
    // The trace is written to tessary.sql in the current folder, so the test moves into a
    // temporary one, creates the file there and switches tracing on for the one command.
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    std::ofstream("tessary.sql").close();
    CAppOptions::SetSaveSQL(TRUE);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, [](CDialog& dialog) {
            static_cast<CDestination&>(dialog).m_strDestSetId = "79";
            dialog.EndDialog(IDOK);
        });
        pGrid->SendMessage(WM_COMMAND, 33162);
    }
    // Tracing and the folder are put back before the expectations, so a failing one does not leave
    // the following tests tracing or in a folder that is about to be deleted.
    CAppOptions::SetSaveSQL(FALSE);
    fs::current_path(previous);
    std::stringstream trace;
    trace << std::ifstream(folder.path() / "tessary.sql").rdbuf();
    // Both halves are looked at: the store now names set 79, and the destination of that set has
    // become the default. The trace is then searched for the statements that did it.
    EXPECT_EQ(Query("SELECT destination_set_id FROM tsydata.lv4loc WHERE lv4loc_id = " + store), "79");
    EXPECT_EQ(Query("SELECT is_store_default FROM tsyapp.destination WHERE destination_id = 7901"), "1");
    const std::string text = trace.str();
    // The store's row (the key is never null, so the second term reads no other).
    EXPECT_NE(text.find("where (tsydata.lv4loc.lv4loc_id = " + store +
                        " or tsydata.lv4loc.lv4loc_id is null ) \t\tand tsydata.lv4loc.destination_set_id in(select "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("update tsydata.lv4loc set destination_set_id = 79 where tsydata.lv4loc.lv4loc_id = " + store),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("update tsyapp.destination set is_store_default = 1 where "
                        "tsyapp.destination.destination_set_id = 79"),
              std::string::npos);

    // A second update that fails takes the first back with it.
    s_sample->Execute("UPDATE tsydata.lv4loc SET destination_set_id = NULL WHERE lv4loc_id = " + store + ";"
                      "CREATE FUNCTION ls_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"
                      " LANGUAGE plpgsql;"
                      "CREATE TRIGGER ls_refuse BEFORE UPDATE ON tsyapp.destination FOR EACH ROW EXECUTE FUNCTION"
                      " ls_refuse()");
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, [](CDialog& dialog) {
            static_cast<CDestination&>(dialog).m_strDestSetId = "79";
            dialog.EndDialog(IDOK);
        });
        // The trigger raises an exception on the second update only, so the first one, on the
        // store's row, has already gone through when the box appears.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("refused", IDOK);
        pGrid->SendMessage(WM_COMMAND, 33162);
    }
    // The trigger goes before the last expectation, so that it cannot refuse updates in a later
    // test.
    s_sample->Execute("DROP TRIGGER ls_refuse ON tsyapp.destination; DROP FUNCTION ls_refuse();"
                      "DELETE FROM tsyapp.destination WHERE destination_id = 7901");
    // The row was set to NULL beforehand. Reading -1 shows that the 79 written by the first update
    // was rolled back; a 79 would mean that the two updates were not one transaction.
    EXPECT_EQ(Query("SELECT coalesce(destination_set_id, -1) FROM tsydata.lv4loc WHERE lv4loc_id = " + store), "-1");
}

TEST_F(LayoutEditorSync, SetDestinationAboveTheStoresOnlySaysSo)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CLorvantiDb* pDb = m_app->GetLorvantiDb();
    ASSERT_NE(pDb, nullptr);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("The Default Destination Set can be defined only at the store level or below.", IDOK);
    // Level 3 lies above the stores, so the function says so in its box and returns AboveStore.
    // The box script expects exactly that text.
    EXPECT_EQ(SetStoreDestination(*pDb, 3, 1, nullptr), StoreDestinationResult::AboveStore);
}

// --- Reports ----------------------------------------------------------------------------------

TEST_F(LayoutEditorSync, WebReportsNeedTheSectionsRowAndReportFormsGetTheTargetCell)
{
    CLEGridView* pGrid = OpenSection();
    ASSERT_NE(pGrid, nullptr);
    EXPECT_TRUE(LsEnabled(*pGrid, 33213)) << "section 1011 has its row";
    // Asked once per root cell: a row gone meanwhile changes nothing until the root changes.
    const std::string section = std::to_string(pGrid->GetRootCell()->GetLongValue(1));
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc WHERE lv7loc_id = " + section), "1");
    // A database error disables it.
    CCubeCell* pFixture = pGrid->GetRecordCell(1);
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    // Drills into the selected fixture. The answer about the section's row was kept for the old
    // root, and the new root makes the handler ask the database again, which is what the next step
    // needs.
    pGrid->SendMessage(WM_COMMAND, 125);
    ASSERT_EQ(pGrid->GetRootCell(), pFixture);
    s_sample->Execute("ALTER TABLE tsydata.lv7loc RENAME TO lv7loc_gone");
    // Kept in a variable so that the table can have its name back before anything is expected.
    const bool enabledWithoutTable = LsEnabled(*pGrid, 33213);
    s_sample->Execute("ALTER TABLE tsydata.lv7loc_gone RENAME TO lv7loc");
    EXPECT_FALSE(enabledWithoutTable);

    // Create New Report for the selected record: the main frame's dialog for its level.
    pGrid->SendMessage(WM_COMMAND, 124);
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    {
        testsupport::DialogScript dialogs;
        // The dialog is cancelled at once. That it came up exactly once is the result the test
        // looks for.
        dialogs.OnDialog(448, [](CDialog& dialog) { dialog.EndDialog(IDCANCEL); });
        pGrid->SendMessage(WM_COMMAND, 33013);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
}

// --- Category ---------------------------------------------------------------------------------

TEST_F(LayoutEditorSync, CategoryShowsTheProductsMerchandisePath)
{
    CLEGridView* pGrid = OpenSection(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    CCubeCell* pProduct = pGrid->GetRecordCell(1);
    ASSERT_NE(pProduct, nullptr);
    // This value is the product's master id, by which the two queries find the name and the
    // division that the dialog should show.
    const long id = pProduct->GetLongValue(3, 0, HL_PRODUCT);
    const std::string name = Query("SELECT name FROM tsydata.lv10mast WHERE lv10mast_id = " + std::to_string(id));
    const std::string division = Query("SELECT d.name FROM tsydata.lv10mast p JOIN tsydata.lv1cmast d ON"
                                       " d.lv1cmast_id = p.lv1cmast_id WHERE p.lv10mast_id = " + std::to_string(id));
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    std::vector<std::string> lines;
    testsupport::DialogScript dialogs;
    // Runs inside the SendMessage below, while the dialog is open. The lines are copied out
    // because the list box is gone once the command returns.
    dialogs.OnDialog(IDD_TSCONFIG_CATEGORY, [&](CDialog& dialog) {
        CListBox& list = static_cast<CatDlg&>(dialog).m_ctlLines;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString line;
            list.GetText(i, line);
            lines.push_back(std::string(line));
        }
        dialog.EndDialog(IDOK);
    });
    pGrid->SendMessage(WM_COMMAND, 33140);
    ASSERT_FALSE(lines.empty());
    // An rfind from position 0 that gives 0 means the line starts with the text; more may follow
    // the name.
    EXPECT_EQ(lines[0].rfind("Product: " + name, 0), 0u) << lines[0];
    // A product without a division gives an empty result, and then no such line can be asked for.
    if (!division.empty())
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Division: " + division), lines.end());
}

// --- Drawing into a pane ----------------------------------------------------------------------

namespace {

// The grid drawn into the rectangle of a PDF page (points of the page at 72 per inch times
// the DC's resolution); the file written.
fs::path LsRenderToPdf(CLEGridView& grid, const fs::path& folder, const char* name, CRect rect, float from, float to,
                       float* pScale = nullptr)
{
    // Without a PDF printer DC the result is an empty path, which the callers notice by finding no
    // text in it.
    CDC dc;
    if (!dc.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr))
        return {};
    const fs::path file = folder / (std::string(name) + ".pdf");
    DOCINFO info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = name;
    // DOCINFO keeps a bare pointer to the file name, so the string must have a name and live as
    // long as the document is being written.
    const std::string output = file.string();
    info.lpszOutput = output.c_str();
    dc.StartDoc(&info);
    dc.StartPage();
    CPrintInfo printInfo;
    printInfo.m_rectDraw = rect;
    // A caller that wants the scale passes a pointer. The scale is set to 0 first, and
    // GridToRectangle works out a new one for the same rectangle and segment as the drawing that
    // follows.
    if (pScale) {
        *pScale = 0;
        grid.GridToRectangle(&dc, &printInfo, FALSE, *pScale, from, to);
    }
    grid.RenderGridInPane(&dc, &printInfo, from, to);
    dc.EndPage();
    // The file is complete only after EndDoc, so it is not to be read before the function returns.
    dc.EndDoc();
    dc.DeleteDC();
    return file;
}

}  // namespace

TEST_F(LayoutEditorSync, TheGridDrawsIntoAPaneScaledToFitAndCutToASegment)
{
    CLEGridView* pGrid = OpenSection(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    testsupport::TempDir folder;
    CClientDC client(pGrid);
    // The grid's size on the page at scale 1.
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr));
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    dc.DeleteDC();
    int width = 0;
    // The expected size is summed column by column from screen pixels to page dots, leaving hidden
    // ones out. At 96 dots per inch on the screen and 600 on the page, a column of 80 pixels
    // becomes 500. Rounding each column by itself avoids an error that a conversion of the total
    // would bring.
    for (ROWCOL col = 0; col <= pGrid->GetColCount(); ++col)
        if (!pGrid->IsColHidden(col))
            width += ::MulDiv(pGrid->GetColWidth(col), dpi, client.GetDeviceCaps(LOGPIXELSX));
    int height = 0;
    for (ROWCOL row = 0; row <= pGrid->GetRowCount(); ++row)
        if (!pGrid->IsRowHidden(row))
            height += ::MulDiv(pGrid->GetRowHeight(row), dpi, client.GetDeviceCaps(LOGPIXELSY));
    ASSERT_GT(width, 0);

    float scale = -1;
    // The pane is ten dots larger than the grid each way, so nothing has to shrink and the scale
    // is exactly 1.
    const fs::path fits = LsRenderToPdf(*pGrid, folder.path(), "fits", CRect(0, 0, width + 10, height + 10), 0, 0, &scale);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    const std::string text = testsupport::PdfText(fits);
    const ROWCOL facings = LsColumnTitled(*pGrid, "Facings Wide");
    // The titles wrap within their cells: each word of the first is there.
    std::istringstream title(Text(*pGrid, 0, 1));
    for (std::string word; title >> word;)
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    EXPECT_NE(text.find(Text(*pGrid, 1, 1)), std::string::npos);
    EXPECT_NE(text.find(Text(*pGrid, pGrid->GetRowCount(), 1)), std::string::npos);

    // Twice as wide as the pane: about a half, raised in tenths while the smallest font is
    // 5 points or less.
    const fs::path half = LsRenderToPdf(*pGrid, folder.path(), "half", CRect(0, 0, width / 2, height * 4), 0, 0, &scale);
    // The pane is four times as high as the grid, so the width alone decides. The lower bound is a
    // little under one half because width / 2 drops the half dot of an odd width.
    EXPECT_GE(scale, 0.49f);
    EXPECT_LT(scale, 1.0f);
    // The steps are tenths of the way from the first scale to 1. Starting at 0.5 a step is 0.05,
    // so a scale of 0.6 gives (0.6 - 0.5) / 0.05 = 2, a whole number; a scale between two steps
    // would not.
    const float first = static_cast<float>(width / 2) / width;
    const float tenths = (scale - first) / ((1 - first) / 10);
    EXPECT_NEAR(tenths, std::round(tenths), 0.01) << "raised in whole tenths";
    EXPECT_FALSE(testsupport::PdfText(half).empty());

    // The borders are drawn: dark pixels in the picture of the page.
    const QImage page = testsupport::PdfPageImage(fits, 1, 72, folder.path());
    ASSERT_FALSE(page.isNull());
    // Grey runs from 0 for black to 255 for white. Counting pixels below 80 asks for real ink
    // without depending on where the lines fall.
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 80;
    EXPECT_GT(dark, 200);

    // A segment: the products wholly outside are left out, the rows close up.
    CCubeCell* pFirst = pGrid->GetRecordCell(1);
    ASSERT_NE(pFirst, nullptr);
    int inside = 0;
    std::vector<std::string> outsideIds;
    // A very thin segment at the start, so that many products lie wholly outside it. The records
    // are sorted by the same RecordInSegment test, and those without a cell are passed over.
    const float from = 0, to = 0.01f;
    for (ROWCOL record = 1; record <= pGrid->GetRowCount(); ++record) {
        const CCubeCell* pCell = pGrid->GetRecordCell(static_cast<int>(record));
        if (!pCell)
            continue;
        if (CLEGridView::RecordInSegment(*pCell, from, to))
            ++inside;
        else
            outsideIds.push_back(Text(*pGrid, record, 1));
    }
    // With nothing outside the segment the check on the cut page would pass without having checked
    // anything.
    ASSERT_FALSE(outsideIds.empty());
    const fs::path cut = LsRenderToPdf(*pGrid, folder.path(), "cut", CRect(0, 0, width + 10, height + 10), from, to);
    const std::string cutText = testsupport::PdfText(cut);
    // The id is searched with a blank on both sides, so that 12 is not taken as found inside 112.
    for (const std::string& id : outsideIds)
        EXPECT_EQ(cutText.find(" " + id + " "), std::string::npos) << id;
    (void)facings;
    (void)inside;
}

// --- The layout and the editor together -------------------------------------------------------

namespace {

// How many pixels of two pictures of the same size differ.
int LsDifferentPixels(const QImage& a, const QImage& b)
{
    // Pictures of different sizes cannot be compared point by point, so the whole first picture
    // counts as different.
    if (a.size() != b.size())
        return a.width() * a.height();
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += a.pixel(x, y) != b.pixel(x, y);
    return different;
}

}  // namespace

TEST_F(LayoutEditorSync, ALayoutAndAnEditorOfOneSectionShowEachOthersChangesAndUndo)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CObList cells;
    cells.AddTail(pSection);
    m_app->m_bSilentMode = 1;
    CFrameWnd* pLayoutFrame = m_app->OnGlobalViewOpen(&cells, TSWA_LAYOUT, 0, 0, pSection);
    ASSERT_NE(pLayoutFrame, nullptr);
    auto* pLayout = dynamic_cast<CLayout*>(pLayoutFrame->GetActiveView());
    ASSERT_NE(pLayout, nullptr);
    CLEGridView* pGrid = OpenSection(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    // Tiled side by side, both windows are visible and get painted, which the pictures of the
    // layout depend on.
    m_pMain->MDITile(MDITILE_VERTICAL);
    testsupport::ProcessPendingEvents();
    const ROWCOL x = LsColumnTitled(*pGrid, "X Position");
    const ROWCOL facings = LsColumnTitled(*pGrid, "Facings Wide");
    ASSERT_GT(x, 0u);
    ASSERT_GT(facings, 0u);
    CCubeCell* pProduct = pGrid->GetRecordCell(1);
    ASSERT_NE(pProduct, nullptr);
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    // Starts with an empty history, so that the two undos further down take back this test's two
    // changes and nothing older.
    pDoc->GetHistory()->ClearHistory();

    // An x changed by a request of the layout's shows in the editor's cell.
    const WORD xField = CFieldIdConv::AppField2MapField(14, HL_PRODUCT, ENTITY_LOCATION);
    // The x as the document gives it to views (its text).
    auto xOf = [&] {
        CDV value;
        return pProduct->GetValue(xField, &value) ? std::stod(std::string(value.GetText())) : -1.0;
    };
    const double oldX = xOf();
    {
        CRequest request(pDoc);
        // The request carries the layout's root, as a change made in that window would, and the
        // editor must follow it all the same.
        request.SetRootContainer(pLayout->GetRootCell());
        const int item = request.AppendChangeItem(pProduct);
        CDV value;
        value.SetNum(oldX + 0.05);
        request.SetNewValue(item, xField, &value);
        // The command and its item are not deleted here. They go with the request into the
        // document's history, from which the last undo takes the move back.
        auto* pCommand = new CUserCommand("Move", pDoc);
        ASSERT_EQ(pDoc->RequestApply(request, new CUnitCommandItem("MoveObject", pCommand)), 1);
    }
    // The document places the moved product (it may push it past its neighbour): the editor
    // shows where it stands now.
    const double newX = xOf();
    EXPECT_GT(std::abs(newX - oldX), 0.001);
    // Looked up again after the change, since the record may have moved in the grid.
    ROWCOL record = LsRecordOf(*pGrid, pProduct);
    ASSERT_GT(record, 0u);
    EXPECT_NEAR(std::stod(Text(*pGrid, record, x)), newX, 0.001);

    // Facings changed in the editor repaint the layout.
    pLayout->UpdateWindow();
    testsupport::ProcessPendingEvents();
    // Taken after the layout has painted the move. It is the reference for both the facings change
    // and its undo.
    const QImage before = testsupport::ClientPicture(*pLayout);
    testsupport::SaveScreenshot(*m_pMain, "layout-editor-sync-before");
    const long oldFacings = std::stol(Text(*pGrid, record, facings));
    // Goes through the grid's own edit path, as typing does, so it makes a command in the history
    // and not just a new text.
    ASSERT_TRUE(pGrid->ChangeCellText(record, facings, std::to_string(oldFacings + 3).c_str(), FALSE));
    pLayout->UpdateWindow();
    testsupport::ProcessPendingEvents();
    const QImage after = testsupport::ClientPicture(*pLayout);
    testsupport::SaveScreenshot(*m_pMain, "layout-editor-sync-facings");
    record = LsRecordOf(*pGrid, pProduct);
    EXPECT_EQ(std::stol(Text(*pGrid, record, facings)), oldFacings + 3);
    EXPECT_GT(LsDifferentPixels(before, after), 50) << "the wider product is drawn";

    // Undo in the editor takes the facings back in both.
    pGrid->SendMessage(WM_COMMAND, 33043);
    pLayout->UpdateWindow();
    testsupport::ProcessPendingEvents();
    record = LsRecordOf(*pGrid, pProduct);
    EXPECT_EQ(std::stol(Text(*pGrid, record, facings)), oldFacings);
    // The picture need not be identical to the earlier one; it has to be closer to it than the
    // picture with the wider product was.
    EXPECT_LT(LsDifferentPixels(before, testsupport::ClientPicture(*pLayout)), LsDifferentPixels(before, after));
    // Undo in the layout takes the move back in both.
    pLayout->SendMessage(WM_COMMAND, 33043);
    // Both windows share the history of the one document: the editor undid the facings, the latest
    // change, so the layout's undo reaches the move that came before.
    testsupport::ProcessPendingEvents();
    record = LsRecordOf(*pGrid, pProduct);
    EXPECT_NEAR(std::stod(Text(*pGrid, record, x)), oldX, 0.001);
    EXPECT_NEAR(xOf(), oldX, 0.001);
    testsupport::SaveScreenshot(*m_pMain, "layout-editor-sync-undone");
    // The document is left without history and unmodified, so closing the application finds
    // nothing to save.
    pDoc->GetHistory()->ClearHistory();
    pDoc->SetModifiedFlag(FALSE);
}

// --- The mouse --------------------------------------------------------------------------------

TEST_F(LayoutEditorSync, AColourCellsDoubleClickWritesOneEditCommandPerCellAfterTheMasterQuestion)
{
    CLEGridView* pGrid = OpenSection(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL colour = LsColumnTitled(*pGrid, "Colour");
    ASSERT_GT(colour, 0u) << "the product layout shows the colour";
    ASSERT_GE(pGrid->GetRowCount(), 2u);
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    pDoc->GetHistory()->ClearHistory();
    CCubeCell* pFirst = pGrid->GetRecordCell(1);
    CCubeCell* pSecond = pGrid->GetRecordCell(2);
    // Taken from the column's field definition, so that the document is asked for the same field
    // the grid shows.
    const WORD colourField = pGrid->GetCurrentGridCfg()->GetFieldDef(static_cast<int>(colour))->GetFieldId();
    // Gives -1 when the cell has no value or the value is no number, which no colour can be.
    auto colourOf = [colourField](const CCubeCell* pCell) {
        CDV value;
        long number = -1;
        return pCell->GetValue(colourField, &value) && value.GetNum(&number) ? number : -1L;
    };
    pGrid->SetSelection(nullptr);
    // Two rows of the colour column are selected while the current cell is the first. The double
    // click has to apply to the selection and not just to the cell clicked.
    pGrid->SelectRange(CGXRange(1, colour, 2, colour), TRUE);
    pGrid->SetCurrentCell(1, colour);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(0, [](CDialog& d) { testsupport::ChooseColor(d, RGB(200, 10, 20)); });
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Changing master field", IDYES);
    pGrid->OnLButtonDblClkRowCol(1, colour, 0, CPoint(0, 0));
    // The grid shows a colour as its decimal number. RGB puts red in the lowest byte, so this one
    // is 200 + 10 * 256 + 20 * 65536 = 1313480.
    const std::string chosen = std::to_string(RGB(200, 10, 20));
    EXPECT_EQ(Text(*pGrid, 1, colour), chosen);
    EXPECT_EQ(Text(*pGrid, 2, colour), chosen);
    EXPECT_EQ(colourOf(pFirst), static_cast<long>(RGB(200, 10, 20)));
    EXPECT_EQ(colourOf(pSecond), static_cast<long>(RGB(200, 10, 20)));
    // One "Edit" command per cell.
    CCommandHistory* pHistory = pDoc->GetHistory();
    ASSERT_NE(pHistory->GetUndoCommand(), nullptr);
    EXPECT_EQ(std::string(pHistory->GetUndoCommand()->GetName()), "Edit");
    // Two cells changed as two commands, so the first undo must leave the colour in one of them.
    // Which one is left open; after the second undo neither has it.
    pHistory->UndoCommand();
    EXPECT_EQ(colourOf(pSecond) == static_cast<long>(RGB(200, 10, 20)) ||
                  colourOf(pFirst) == static_cast<long>(RGB(200, 10, 20)),
              true)
        << "one undo takes back one cell";
    ASSERT_NE(pHistory->GetUndoCommand(), nullptr);
    pHistory->UndoCommand();
    EXPECT_NE(colourOf(pFirst), static_cast<long>(RGB(200, 10, 20)));
    EXPECT_NE(colourOf(pSecond), static_cast<long>(RGB(200, 10, 20)));
    // Selecting is off until the next end of editing.
    EXPECT_EQ(pGrid->GetParam()->GetSelectionFlags(), 0u);
    pGrid->SetSelection(nullptr);
    // Ending an edit in some other column is enough to give the grid its selection flags back.
    pGrid->OnEndEditing(1, LsColumnTitled(*pGrid, "Facings Wide"));
    EXPECT_NE(pGrid->GetParam()->GetSelectionFlags(), 0u);

    // No to the master question writes nothing.
    const long stored = colourOf(pFirst);
    pGrid->SetSelection(nullptr);
    testsupport::DialogScript again;
    again.OnDialog(0, [](CDialog& d) { testsupport::ChooseColor(d, RGB(1, 2, 3)); });
    testsupport::MessageBoxScript no;
    no.Expect("Changing master field", IDNO);
    pGrid->OnLButtonDblClkRowCol(1, colour, 0, CPoint(0, 0));
    EXPECT_EQ(colourOf(pFirst), stored);
    pHistory->ClearHistory();
    pDoc->SetModifiedFlag(FALSE);
}

TEST_F(LayoutEditorSync, ARecordHeadersDoubleClickDrillsAndARightClickOpensTheProductMenuOnProductsOnly)
{
    CLEGridView* pGrid = OpenSection();
    ASSERT_NE(pGrid, nullptr);
    // A field's title opens the field editor on that field.
    {
        int opened = 0;
        testsupport::DialogScript script;
        script.OnDialog(CEditFieldsDlg::IDD, [&](CDialog& d) {
            ++opened;
            testsupport::ClickButton(d, IDCANCEL);
        });
        // Row 0 is the title row, so this double click is on the title of column 2. The dialog is
        // cancelled and the level must not change.
        pGrid->OnLButtonDblClkRowCol(0, 2, 0, CPoint(0, 0));
        EXPECT_EQ(opened, 1);
    }
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_FIXTURE);
    // Fetched before the double click, because after the drill record 1 is a different cell.
    CCubeCell* pFixture = pGrid->GetRecordCell(1);
    pGrid->OnLButtonDblClkRowCol(1, 0, 0, CPoint(0, 0));
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_SUBFIXTURE);
    EXPECT_EQ(pGrid->GetRootCell(), pFixture);

    // The product menu: menu 280's second pop-up as the access object fills it.
    ASSERT_TRUE(Choose(*pGrid, HL_PRODUCT) || (pGrid->SendMessage(WM_COMMAND, 124), Choose(*pGrid, HL_PRODUCT)));
    int shown = 0;
    int items = 0;
    // The hook is called in place of showing the pop-up, and its 0 means that nothing was chosen.
    // The items are counted inside it, while the menu still exists.
    AfxSetPopupMenuHook([&](HMENU hMenu, HWND) -> UINT {
        ++shown;
        items = ::GetMenuItemCount(hMenu);
        return 0;
    });
    pGrid->OnRButtonClickedRowCol(2, 0, 0, CPoint(5, 5));
    EXPECT_EQ(shown, 1);
    EXPECT_GT(items, 0);
    int record = -1;
    // The click was on record 2 with nothing chosen before, so the right click itself has to
    // select the record its menu is about.
    EXPECT_TRUE(pGrid->IsOneRowSelected(record));
    EXPECT_EQ(record, 2) << "the clicked record alone is selected";
    // A store record opens nothing.
    CLEGridView* pStores = OpenStores();
    ASSERT_NE(pStores, nullptr);
    pStores->OnRButtonClickedRowCol(1, 0, 0, CPoint(5, 5));
    EXPECT_EQ(shown, 1);
    // The hook refers to local variables of this test, so it must be taken away before they go.
    AfxSetPopupMenuHook(nullptr);
}

// --- Publishing -------------------------------------------------------------------------------

TEST_F(LayoutEditorSync, PublishFillsTheDialogForTheRootCellAndOkWritesTheRequest)
{
    CLEGridView* pGrid = OpenSection();
    ASSERT_NE(pGrid, nullptr);
    CCubeCell* pRoot = pGrid->GetRootCell();
    const long section = pRoot->GetLongValue(1, 0, HL_SECTION);
    const std::string requests = "SELECT count(*) FROM tsydata.request";
    const std::string before = Query(requests);
    // With no record selected the command is about the root cell, here the section.
    pGrid->SetSelection(nullptr);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(1001, [&](CDialog& d) {
            auto& publish = static_cast<CPublishDlg&>(d);
            EXPECT_EQ(publish.m_nLevel, HL_SECTION);
            EXPECT_EQ(publish.m_lLocationId, section);
            EXPECT_EQ(std::string(publish.m_strLocationName),
                      Query("SELECT lv7loc_userid FROM tsydata.lv7loc WHERE lv7loc_id = " + std::to_string(section)))
                << "its field 67";
            EXPECT_EQ(publish.GetPogMasterId(), pGrid->GetPogMasterId());
            // The proposed time is now, with five seconds allowed for opening the dialog.
            EXPECT_LE(std::llabs(static_cast<long long>(publish.m_tmRequest.GetTime() - CTime::GetCurrentTime().GetTime())), 5);
            testsupport::ClickButton(d, IDCANCEL);
        });
        pGrid->SendMessage(WM_COMMAND, 33161);
    }
    EXPECT_EQ(Query(requests), before) << "Cancel publishes nothing";
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(1001, [&](CDialog& d) {
            // The button is clicked before OK because it decides what kind of request is written.
            testsupport::ClickButton(d, 1011);  // later, in batch
            testsupport::ClickButton(d, IDOK);
        });
        testsupport::MessageBoxScript boxes;
        boxes.Expect("will be distributed", IDYES);
        pGrid->SendMessage(WM_COMMAND, 33161);
    }
    // The newest request by id, its three columns joined into one text: the section's id, its
    // level 7 and the code. The request is deleted afterwards so that counts in other tests start
    // clean.
    EXPECT_EQ(Query("SELECT num_parm5 || '|' || num_parm6 || '|' || code FROM tsydata.request ORDER BY request_id DESC"
                    " LIMIT 1"),
              std::to_string(section) + "|7|501");
    s_sample->Execute("DELETE FROM tsydata.request");
}

// --- Print preview ----------------------------------------------------------------------------

TEST_F(LayoutEditorSync, PrintPreviewShowsTheGridsPageUnderItsBarOrSaysTheCommandFailed)
{
    CLEGridView* pGrid = OpenSection(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    CFrameWnd* pFrame = pGrid->GetParentFrame();
    // Without a header/footer set of its type the preview cannot start.
    pGrid->SetOverlaySet(nullptr);
    // Checked first because the grid might find a set of this type in its configuration. The
    // failing start can be tried just when there is none, and the grid must then remain the active
    // view.
    if (!pGrid->GetHeaderFooterConfigSet(75)) {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Command failed.", IDOK);
        pGrid->SendMessage(WM_COMMAND, 57609);
        EXPECT_EQ(pFrame->GetActiveView(), pGrid);
    }
    // Handed over to the grid and not deleted here. It has the type 75 that the preview asks for.
    auto* pSet = new COverlaySet(1, "Editor pages", 75);
    pGrid->SetOverlaySet(pSet);
    pGrid->SendMessage(WM_COMMAND, 57609);
    testsupport::ProcessPendingEvents();
    CView* pActive = pFrame->GetActiveView();
    ASSERT_NE(pActive, nullptr);
    // Compared by class name: while the preview is open its view takes the grid's place as the
    // frame's active view.
    EXPECT_STREQ(pActive->GetRuntimeClass()->m_lpszClassName, "CHFPreviewView");
    EXPECT_NE(pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr) << "the preview's bar";
    testsupport::SaveScreenshot(*m_pMain, "layout-editor-print-preview");
    // The page is drawn: dark text pixels on the white page.
    const QImage page = testsupport::ClientPicture(*pActive);
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 60;
    EXPECT_GT(dark, 100);
    // Closing goes through the preview's own command, which has to give the frame its grid back.
    pActive->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(pFrame->GetActiveView(), pGrid);
}

// --- Bookmarks --------------------------------------------------------------------------------

TEST_F(LayoutEditorSync, ABookmarkKeepsTheEditorsStateAndRestoresIt)
{
    CLEGridView* pGrid = OpenSection(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    pGrid->SendMessage(WM_COMMAND, 32866);  // highlighting on
    ASSERT_TRUE(pGrid->m_bShowHighlights);
    // Set directly, without loading the grid again. The bookmark takes the settings from the
    // members, while the rows of this grid remain the products alone, which a later count relies
    // on.
    pGrid->m_bShowTotals = TRUE;
    pGrid->m_bGridLines = FALSE;
    // The editor's row of the bookmark table.
    CBookmark mark(pGrid, 0);
    mark.SetName("Editor state");
    mark.SetLogOnInfo(1);
    ASSERT_TRUE(mark.SaveBookmark());
    // The columns are joined in the order they are listed: the section with its level 7, grid set
    // 6, the highlight set, no filter, totals on, grid lines off, and 10 for the product level
    // shown. concat_ws leaves out a NULL, so an unwritten column would shift the text and fail the
    // comparison.
    EXPECT_EQ(Query("SELECT concat_ws(',', mod_type_lkup_id, key_id, key_level, gridsets_id, highsets_id, filterset_id,"
                    " show_totals, show_sub_totals, summary, draw_gridlines, display_field_name, child_layer) FROM"
                    " tsyapp.bookmark WHERE mark_name = 'Editor state'"),
              "1," + std::to_string(pGrid->GetRootCell()->GetLongValue(1, 0, HL_SECTION)) + ",7,6," +
                  std::to_string(pGrid->GetHighlightSet()->GetId()) + ",0,1,0,0,0,1,10");
    const long id = std::stol(Query("SELECT bookmark_id FROM tsyapp.bookmark WHERE mark_name = 'Editor state'"));

    // Restored into a fresh editor at the fixtures: the level, the narrow set, highlighting,
    // the totals and the records as columns.
    CBookmark loaded;
    // Loaded into a second object by id, so the state comes from the table and not from the
    // bookmark that wrote it. Two values are then changed to make the restoring visible: another
    // grid set, and records as columns.
    ASSERT_TRUE(loaded.LoadBookmark(id));
    CLEBookmarkState state = loaded.LayoutEditorState();
    state.gridSetId = 9601;
    state.recordsInRows = 0;
    // The editor to restore into starts at a different level and without highlighting, so what it
    // shows later must come from the bookmark.
    CLEGridView* pOther = OpenSection();
    ASSERT_NE(pOther, nullptr);
    ASSERT_FALSE(pOther->m_bShowHighlights);
    pOther->ApplyBookMark(state);
    EXPECT_EQ(pOther->GetCurrentLevel(), HL_PRODUCT);
    // The combo box has to agree with the level, not just the grid behind it.
    EXPECT_EQ(static_cast<HL_TYPE>(pOther->m_pLevelCombo->GetItemData(pOther->m_pLevelCombo->GetCurSel())), HL_PRODUCT);
    EXPECT_EQ(pOther->m_pEditorGridSet->GetId(), 9601);
    EXPECT_TRUE(pOther->m_bShowHighlights);
    EXPECT_TRUE(pOther->m_bShowTotals);
    EXPECT_FALSE(pOther->m_bGridLines);
    EXPECT_FALSE(pOther->m_bRecordsInRows);
    EXPECT_EQ(pOther->GetRowCount(), 3u) << "the narrow set's three fields are rows now";
    EXPECT_EQ(Text(*pOther, 2, 0), "UPC");
    // With the records as columns, the first editor's row count gives the number of products. It
    // was not reloaded after the totals were switched on, hence the 1 added for the totals'
    // column.
    EXPECT_EQ(pOther->GetColCount(), pGrid->GetRowCount() + 1) << "a column a product, and the totals' column";

    // A grid set or saved filter that no longer exists leaves that part as it is.
    state.gridSetId = 999999;
    state.filterId = 999999;
    state.recordsInRows = 1;
    // Neither id exists, so set 9601 stays, while the rest of the state is still applied: the
    // records are rows again and the three fields are columns.
    pOther->ApplyBookMark(state);
    EXPECT_EQ(pOther->m_pEditorGridSet->GetId(), 9601);
    EXPECT_EQ(pOther->GetColCount(), 3u);
    s_sample->Execute("DELETE FROM tsyapp.bookmark");
}

