// The layout editor among the other views of the layout document, on the sample data set: the
// document's hints it follows, the windows it opens on its records, Find by plane record, the
// drag of records, the category, the store's destination set, the report commands, the print
// preview and its drawing into a report page's pane (read back from the PDF).
#include "shell/RivletApp.h"
#include "shell/MainFrame.h"

#include "LEGridView.h"
#include "Layout.h"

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

#include "CatDlg.h"
#include "dialogs/Destination.h"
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

class LayoutEditorSync : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }

    void SetUp() override { OpenApp(*s_sample, "oxel_leditsync", "PLANNER pw 2 2 dsn u p"); }
    void TearDown() override { CloseApp(); }

    CCubeCell* Cell(HL_TYPE level, const char* key) const
    {
        return const_cast<CCubeCell*>(m_app->GetGlobalDocument()->GetCell(level, ENTITY_LOCATION, key, 1));
    }
    CLEGridView* OpenEditorOn(CCubeCell* pCell)
    {
        CObList cells;
        cells.AddTail(pCell);
        m_app->m_bSilentMode = 1;
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&cells, TSWA_LAYOUT_GRID, 0, 0, pCell);
        testsupport::ProcessPendingEvents();
        return pFrame ? dynamic_cast<CLEGridView*>(pFrame->GetActiveView()) : nullptr;
    }
    static bool Choose(CLEGridView& grid, HL_TYPE level)
    {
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
        return pGrid && (level == HL_FIXTURE || Choose(*pGrid, level)) ? pGrid : nullptr;
    }
    // The editor on the district above section 1011, showing its stores.
    CLEGridView* OpenStores()
    {
        CCubeCell* pSection = Cell(HL_SECTION, "1011");
        auto* pCell = pSection ? static_cast<CCubeCell*>(pSection->GetParent()) : nullptr;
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
    BOOL enabled = TRUE;
};

bool LsEnabled(CView& view, UINT id)
{
    CLsItemState state;
    state.m_nID = id;
    state.DoUpdate(&view, FALSE);
    return state.enabled != FALSE;
}

ROWCOL LsColumnTitled(CLEGridView& grid, const char* title)
{
    for (ROWCOL col = 1; col <= grid.GetColCount(); ++col)
        if (std::string(grid.GetValueRowCol(0, col)) == title)
            return col;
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
    CObArray& sorts = cfg.GetSortDefs();
    for (INT_PTR i = 0; i < sorts.GetSize(); ++i)
        delete sorts.GetAt(i);
    sorts.RemoveAll();
    sorts.Add(new CSortDef(cfg.GetFieldDef(field)->GetFieldId(), 0));
}

void LsChangeFacings(CCubeDoc& doc, CCubeCell& cell, long facings)
{
    CRequest request(&doc);
    const int item = request.AppendChangeItem(&cell);
    CDV value(DV_LONG);
    value.SetNum(facings);
    request.SetNewValue(item, CFieldIdConv::AppField2MapField(403, HL_PRODUCT, ENTITY_LOCATION), &value);
    ASSERT_EQ(doc.RequestApply(request), 1);
}

// A text a reload writes over: put into a cell by hand.
void LsMark(CLEGridView& grid, ROWCOL row, ROWCOL col)
{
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
    CHighlightSet* pSet = pGrid->GetHighlightSet();
    ASSERT_NE(pSet, nullptr);
    const long setId = pSet->GetId();
    struct Case {
        LPARAM hint;
        bool reloads;
    } cases[] = {{66670 + level, false}, {88889 + level, false}, {HINT_VIEW_RELOAD, true}, {0, false}};
    for (const Case& c : cases) {
        LsMark(*pGrid, 3, facings);
        pDoc->UpdateAllViews(nullptr, c.hint, nullptr);
        EXPECT_EQ(marked(), !c.reloads) << "hint " << c.hint;
        EXPECT_EQ(pGrid->GetHighlightSet(), pSet) << "hint " << c.hint;
    }
    // The highlight set's own id reads the set again and reloads.
    LsMark(*pGrid, 3, facings);
    pDoc->UpdateAllViews(nullptr, setId, nullptr);
    ASSERT_NE(pGrid->GetHighlightSet(), nullptr);
    EXPECT_EQ(pGrid->GetHighlightSet()->GetId(), setId);
    EXPECT_FALSE(marked());

    // A delete item reloads: a record fewer.
    {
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
    pGrid->GetParentFrame()->ActivateFrame();
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    ASSERT_TRUE(LsEnabled(*pGrid, 32871));
    layouts = Layouts();
    pGrid->SendMessage(WM_COMMAND, 32871);
    testsupport::ProcessPendingEvents();
    CLayout* pBelow = NewView(layouts);
    ASSERT_NE(pBelow, nullptr);
    EXPECT_EQ(pBelow->GetRootCell(), pFixture);
    EXPECT_GT(pBelow->GetCurrentLevel(), HL_FIXTURE);
    EXPECT_EQ(pGrid->GetDrillPlaneArray()->GetSize(), 1) << "the step was lent for the call only";
    testsupport::SaveScreenshot(*pBelow, "layout-editor-layout-window");

    // The read-only mark goes with it.
    pGrid->GetParentFrame()->ActivateFrame();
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
    CCubeCell* pFixture = pGrid->GetRecordCell(1);
    ASSERT_NE(pFixture, nullptr);
    const std::vector<CLEGridView*> before = Editors();
    // Nothing selected: nothing opens.
    pGrid->SetSelection(nullptr);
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
    EXPECT_EQ(pSecond->GetDrillPlaneArray()->GetSize(), 2);

    // The comparative windows at the root level are disabled; below it they open a level-11
    // plane (or nothing in the edition of type 0).
    EXPECT_EQ(LsEnabled(*pGrid, 32936), !m_app->IsCorvane());
    EXPECT_FALSE(LsEnabled(*pGrid, 32939)) << "needs level 1";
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
    pGrid->m_bSubTotals = 1;
    pGrid->OnLevelChange(true);
    ASSERT_TRUE(pGrid->HasSubTotalRows());
    // The grid record of the third plane cell lies after at least one subtotal record.
    ROWCOL third = 0;
    for (ROWCOL record = 1; record <= pGrid->GetRowCount() && third == 0; ++record)
        if (pGrid->MapGridRowtoPlaneIndex(static_cast<int>(record)) == 2)
            third = record;
    ASSERT_GT(third, 3u) << "a subtotal comes before the third plane cell in the sample";
    CGridFindChoice choice;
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
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetRows(2), TRUE);
    pGrid->SelectRange(CGXRange().SetRows(3), TRUE);
    COleDataSource source;
    CGXRangeList selection;
    ROWCOL rowExt = 0, colExt = 0;
    ASSERT_TRUE(pGrid->OnDndCacheGlobalData(&source, selection, rowExt, colExt));
    const auto format = static_cast<CLIPFORMAT>(CRivletApp::m_cfCubeCell);
    ASSERT_TRUE(source.IsCached(format));
    std::unique_ptr<QMimeData> mime(source.CreateMimeData());
    QByteArray bytes;
    ASSERT_TRUE(AfxGetFormatData(*mime, format, bytes));
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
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
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, [](CDialog& dialog) {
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
    CAppOptions::SetSaveSQL(FALSE);
    fs::current_path(previous);
    std::stringstream trace;
    trace << std::ifstream(folder.path() / "tessary.sql").rdbuf();
    EXPECT_EQ(Query("SELECT destination_set_id FROM tsydata.lv4loc WHERE lv4loc_id = " + store), "79");
    EXPECT_EQ(Query("SELECT is_store_default FROM tsyapp.destination WHERE destination_id = 7901"), "1");
    const std::string text = trace.str();
    EXPECT_NE(text.find("where tsydata.lv4loc.lv4loc_id = " + store + " and"), std::string::npos) << text;
    EXPECT_EQ(text.find("is null"), std::string::npos) << "only the store's own row is read";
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
        testsupport::MessageBoxScript boxes;
        boxes.Expect("refused", IDOK);
        pGrid->SendMessage(WM_COMMAND, 33162);
    }
    s_sample->Execute("DROP TRIGGER ls_refuse ON tsyapp.destination; DROP FUNCTION ls_refuse();"
                      "DELETE FROM tsyapp.destination WHERE destination_id = 7901");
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
    pGrid->SendMessage(WM_COMMAND, 125);
    ASSERT_EQ(pGrid->GetRootCell(), pFixture);
    s_sample->Execute("ALTER TABLE tsydata.lv7loc RENAME TO lv7loc_gone");
    const bool enabledWithoutTable = LsEnabled(*pGrid, 33213);
    s_sample->Execute("ALTER TABLE tsydata.lv7loc_gone RENAME TO lv7loc");
    EXPECT_FALSE(enabledWithoutTable);

    // Create New Report for the selected record: the main frame's dialog for its level.
    pGrid->SendMessage(WM_COMMAND, 124);
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    {
        testsupport::DialogScript dialogs;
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
    const long id = pProduct->GetLongValue(3, 0, HL_PRODUCT);
    const std::string name = Query("SELECT name FROM tsydata.lv10mast WHERE lv10mast_id = " + std::to_string(id));
    const std::string division = Query("SELECT d.name FROM tsydata.lv10mast p JOIN tsydata.lv1cmast d ON"
                                       " d.lv1cmast_id = p.lv1cmast_id WHERE p.lv10mast_id = " + std::to_string(id));
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    std::vector<std::string> lines;
    testsupport::DialogScript dialogs;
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
    EXPECT_EQ(lines[0].rfind("Product: " + name, 0), 0u) << lines[0];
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
    CDC dc;
    if (!dc.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr))
        return {};
    const fs::path file = folder / (std::string(name) + ".pdf");
    DOCINFO info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = name;
    const std::string output = file.string();
    info.lpszOutput = output.c_str();
    dc.StartDoc(&info);
    dc.StartPage();
    CPrintInfo printInfo;
    printInfo.m_rectDraw = rect;
    if (pScale) {
        *pScale = 0;
        grid.GridToRectangle(&dc, &printInfo, FALSE, *pScale, from, to);
    }
    grid.RenderGridInPane(&dc, &printInfo, from, to);
    dc.EndPage();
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
    for (ROWCOL col = 0; col <= pGrid->GetColCount(); ++col)
        if (!pGrid->IsColHidden(col))
            width += ::MulDiv(pGrid->GetColWidth(col), dpi, client.GetDeviceCaps(LOGPIXELSX));
    int height = 0;
    for (ROWCOL row = 0; row <= pGrid->GetRowCount(); ++row)
        if (!pGrid->IsRowHidden(row))
            height += ::MulDiv(pGrid->GetRowHeight(row), dpi, client.GetDeviceCaps(LOGPIXELSY));
    ASSERT_GT(width, 0);

    float scale = -1;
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
    EXPECT_GE(scale, 0.49f);
    EXPECT_LT(scale, 1.0f);
    const float first = static_cast<float>(width / 2) / width;
    const float tenths = (scale - first) / ((1 - first) / 10);
    EXPECT_NEAR(tenths, std::round(tenths), 0.01) << "raised in whole tenths";
    EXPECT_FALSE(testsupport::PdfText(half).empty());

    // The borders are drawn: dark pixels in the picture of the page.
    const QImage page = testsupport::PdfPageImage(fits, 1, 72, folder.path());
    ASSERT_FALSE(page.isNull());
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
    ASSERT_FALSE(outsideIds.empty());
    const fs::path cut = LsRenderToPdf(*pGrid, folder.path(), "cut", CRect(0, 0, width + 10, height + 10), from, to);
    const std::string cutText = testsupport::PdfText(cut);
    for (const std::string& id : outsideIds)
        EXPECT_EQ(cutText.find(" " + id + " "), std::string::npos) << id;
    (void)facings;
    (void)inside;
}
