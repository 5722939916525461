// The layout editor on the sample data set, opened as a planner opens it on a section: its
// title, one record a fixture read back from the database, drilling down to a fixture's
// sub-fixtures and up again, the level list, and the header/footer type and record.
#include "shell/RivletApp.h"

#include "LEGridView.h"
#include "LayoutTitle.h"

#include "AppOptions.h"
#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DrillPlane.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "ModelServices.h"
#include "Plane.h"
#include "Request.h"
#include "SortDef.h"

#include "GridCfg.h"
#include "GridSummaryData.h"
#include "CellControls.h"
#include "GridHtml.h"
#include "viewcfg/EditFieldsDlg.h"
#include "Hierarchy.h"
#include "Highlight.h"
#include "HighlightSet.h"
#include "ViewHints.h"

#include "OverlaySet.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "DialogHooks.h"
#include "DibSection.h"
#include "PdfTools.h"
#include "TestEnvironment.h"
#include "MouseClicks.h"
#include "QtApp.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/GridGroup.h"
#include "helpers/ShellTestApp.h"

#include "SmartChart.h"
#include "resources/SmartChartIds.h"

#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "afxdlgs.h"
#include "afxext.h"
#include "print/PrintDialog.h"
#include "print/Printers.h"
#include "afxwin.h"
#include "window/BeepRecorder.h"
#include "window/CmdUI.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QImage>

#include <algorithm>
#include <unistd.h>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class LayoutEditorOnSample : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }

    void SetUp() override { OpenApp(*s_sample, "oxel_layouteditor", "PLANNER pw 2 2 dsn u p"); }
    void TearDown() override { CloseApp(); }

    CCubeCell* Cell(HL_TYPE level, const char* key) const
    {
        return const_cast<CCubeCell*>(m_app->GetGlobalDocument()->GetCell(level, ENTITY_LOCATION, key, 1));
    }
    CLEGridView* OpenEditor(CCubeCell* pSection)
    {
        CObList cells;
        cells.AddTail(pSection);
        // The fixtures of a live section are those of the planogram the user chooses; the
        // editor's tests take the silent choice (the section's own) throughout.
        m_app->m_bSilentMode = 1;
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&cells, TSWA_LAYOUT_GRID, 0, 0, pSection);
        testsupport::ProcessPendingEvents();
        return pFrame ? dynamic_cast<CLEGridView*>(pFrame->GetActiveView()) : nullptr;
    }
    // The store the cell stands in.
    static CCubeCell* StoreAbove(CCubeCell& cell)
    {
        auto* pStore = static_cast<CCubeCell*>(cell.GetParent());
        while (pStore && pStore->GetHierarchyLevel() > HL_STORE)
            pStore = static_cast<CCubeCell*>(pStore->GetParent());
        return pStore;
    }
    static std::string Text(CLEGridView& grid, ROWCOL row, ROWCOL col) { return std::string(grid.GetValueRowCol(row, col)); }
    std::string Query(const std::string& sql) const { return s_sample->QueryValue(sql); }

    CLEGridView* OpenAtLevel(HL_TYPE level)
    {
        CCubeCell* pSection = Cell(HL_SECTION, "1011");
        CLEGridView* pGrid = pSection ? OpenEditor(pSection) : nullptr;
        return pGrid && ChooseLevel(*pGrid, level) ? pGrid : nullptr;
    }
    // The level chosen in the level list, as the list's change does; whether it is shown.
    static bool ChooseLevel(CLEGridView& grid, HL_TYPE level)
    {
        for (int i = 0; i < grid.m_pLevelCombo->GetCount(); ++i)
            if (static_cast<HL_TYPE>(grid.m_pLevelCombo->GetItemData(i)) == level)
                grid.m_pLevelCombo->SetCurSel(i);
        grid.OnLevelChange(true);
        return grid.GetCurrentLevel() == level;
    }
    // The editor on the section, drilled into its first fixture's sub-fixtures.
    CLEGridView* OpenAtSubFixtures()
    {
        CCubeCell* pSection = Cell(HL_SECTION, "1011");
        CLEGridView* pGrid = pSection ? OpenEditor(pSection) : nullptr;
        if (!pGrid)
            return nullptr;
        pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
        pGrid->SendMessage(WM_COMMAND, 125);
        return pGrid->GetCurrentLevel() == HL_SUBFIXTURE ? pGrid : nullptr;
    }
    // The text of a field of the cell as the grid writes it.
    static std::string CellText(CLEGridView& grid, const CCubeCell& cell, int field)
    {
        return std::string(grid.FieldText(cell, field));
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

// File > Print to "Print to PDF" into the folder; the PDF written, or an empty path.
std::filesystem::path PrintToPdf(CView& view, const std::filesystem::path& folder)
{
    afx::print::SetPdfOutputFolder(folder.string());
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, testsupport::ChoosePdfPrinter);
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT);
    }
    std::filesystem::path file;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            file = entry.path();
    return file;
}

// What an update handler makes of a menu item.
class CLeItemState : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override { enabled = bOn; }
    void SetText(LPCTSTR lpszText) override { text = lpszText; }
    BOOL enabled = TRUE;
    std::string text;
};

CLeItemState LeItemState(CView& view, UINT id)
{
    CLeItemState state;
    state.m_nID = id;
    state.DoUpdate(&view, FALSE);
    return state;
}

// The column whose header reads the title; 0 when none.
// The column of a title, a measure's title followed by its unit ("Width (ft.)").
ROWCOL LeColumnTitled(CLEGridView& grid, const char* title)
{
    const std::string measure = std::string(title) + " (";
    for (ROWCOL col = 1; col <= grid.GetColCount(); ++col) {
        const std::string shown(grid.GetValueRowCol(0, col));
        if (shown == title || (shown.rfind(measure, 0) == 0 && shown.size() > 3 && shown.compare(shown.size() - 2, 2, ".)") == 0))
            return col;
    }
    return 0;
}

}  // namespace

TEST_F(LayoutEditorOnSample, ASectionShowsOneRecordAFixtureAndDrillsToItsSubFixturesAndBack)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->m_RootLevel, HL_SECTION);
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_FIXTURE);
    ASSERT_NE(pGrid->GetRootCell(), nullptr);
    EXPECT_EQ(pGrid->GetRootCell()->GetHierarchyLevel(), HL_SECTION);

    // The title: the prefix and the layout title with the level shown in the plural.
    CString title;
    pGrid->GetParentFrame()->GetWindowText(title);
    const CString format = CPreference::GetSetting("LAYOUT_TITLE_FORMAT", "! - ? - ~ - [^]");
    EXPECT_EQ(std::string(title),
              "Layout Editor: " + std::string(FormatLayoutTitle(format, *pGrid->GetRootCell(), HL_SECTION, HL_FIXTURE)));

    // One record a fixture of the section, as the database holds them.
    const std::string section = std::to_string(pGrid->GetRootCell()->GetLongValue(1));
    const std::string fixtures = Query("SELECT count(*) FROM tsydata.lv8loc WHERE lv7loc_id = " + section);
    ASSERT_NE(fixtures, "0");
    EXPECT_EQ(std::to_string(pGrid->GetRowCount()), fixtures);
    EXPECT_EQ(Text(*pGrid, 0, 1), "Fixture Id");
    EXPECT_EQ(Text(*pGrid, 0, 2), "Fixture");
    const std::string firstFixture = Text(*pGrid, 1, 1);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv8loc WHERE lv7loc_id = " + section + " AND lv8loc_id = " + firstFixture),
              "1");
    EXPECT_EQ(Text(*pGrid, 1, 2),
              Query("SELECT m.name FROM tsydata.lv8loc l JOIN tsydata.lv8mast m ON m.lv8mast_id = l.lv8mast_id"
                    " WHERE l.lv8loc_id = " + firstFixture));

    // The level list starts at the section, the root.
    ASSERT_NE(pGrid->m_pLevelCombo, nullptr);
    ASSERT_GE(pGrid->m_pLevelCombo->GetCount(), 4);
    EXPECT_EQ(static_cast<HL_TYPE>(pGrid->m_pLevelCombo->GetItemData(0)), HL_SECTION);
    EXPECT_EQ(static_cast<HL_TYPE>(pGrid->m_pLevelCombo->GetItemData(pGrid->m_pLevelCombo->GetCurSel())), HL_FIXTURE);
    testsupport::SaveScreenshot(*m_pMain, "layout-editor-fixtures");

    // No record selected: nothing to drill into.
    EXPECT_FALSE(pGrid->CanDrillDown());
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    EXPECT_TRUE(pGrid->CanDrillDown());
    pGrid->SendMessage(WM_COMMAND, 125);
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_SUBFIXTURE);
    EXPECT_EQ(pGrid->m_RootLevel, HL_FIXTURE);
    EXPECT_EQ(std::to_string(pGrid->GetRootCell()->GetLongValue(1)), firstFixture);
    EXPECT_EQ(pGrid->GetDrillPlaneArray()->GetSize(), 2);
    EXPECT_EQ(std::to_string(pGrid->GetRowCount()),
              Query("SELECT count(*) FROM tsydata.lv9loc WHERE lv8loc_id = " + firstFixture));
    EXPECT_EQ(Text(*pGrid, 0, 1), "Sub-Fixture Id");

    ASSERT_TRUE(pGrid->CanDrillUp());
    pGrid->SendMessage(WM_COMMAND, 124);
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_FIXTURE);
    EXPECT_EQ(pGrid->m_RootLevel, HL_SECTION);
    EXPECT_EQ(pGrid->GetDrillPlaneArray()->GetSize(), 1);
    EXPECT_EQ(std::to_string(pGrid->GetRowCount()), fixtures);
    EXPECT_EQ(Text(*pGrid, 1, 1), firstFixture);
}

TEST_F(LayoutEditorOnSample, ItsHeaderAndFooterAreOfTypeSeventyFiveAndFilledFromItsPlanogram)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(static_cast<int>(pGrid->GetHeaderFooterType()), 75);
    const CCubeCell* pRecord = nullptr;
    long id = -1;
    const CData* pMaster = nullptr;
    const CDataDef* pDef = nullptr;
    pGrid->GetHeaderFooterRecord(pRecord, id, pMaster, pDef);
    EXPECT_EQ(pRecord, pGrid->m_pPogCell ? pGrid->m_pPogCell : pGrid->GetRootCell());
    EXPECT_EQ(pRecord->GetHierarchyLevel(), HL_SECTION);
    EXPECT_EQ(id, pGrid->GetPogMasterId());

    // An imposed set comes first while its use is on; the grid's own set otherwise.
    auto* pOwn = new COverlaySet(1, "Own", 75);
    COverlaySet imposed(2, "Imposed", 75);
    pGrid->SetOverlaySet(pOwn);
    pGrid->SetNonDefaultHFSet(&imposed);
    pGrid->UseNonDefaultHFSet(1);
    EXPECT_EQ(pGrid->GetHeaderFooterConfigSet(75), &imposed);
    pGrid->UseNonDefaultHFSet(0);
    EXPECT_EQ(pGrid->GetHeaderFooterConfigSet(75), pOwn);
    pGrid->SetNonDefaultHFSet(nullptr);
}

TEST_F(LayoutEditorOnSample, AFacingsEditIsOneUndoableEditCommandAndFileSaveWritesItsRow)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    const std::string section = std::to_string(pGrid->GetRootCell()->GetLongValue(1));
    // The products of the section, chosen in the level list.
    int productItem = -1;
    for (int i = 0; i < pGrid->m_pLevelCombo->GetCount(); ++i)
        if (static_cast<HL_TYPE>(pGrid->m_pLevelCombo->GetItemData(i)) == HL_PRODUCT)
            productItem = i;
    ASSERT_GE(productItem, 0);
    pGrid->m_pLevelCombo->SetCurSel(productItem);
    pGrid->OnLevelChange(true);
    ASSERT_EQ(pGrid->GetCurrentLevel(), HL_PRODUCT);
    // The document reaches the products through the sub-fixtures between.
    EXPECT_EQ(std::to_string(pGrid->GetRowCount()),
              Query("SELECT count(*) FROM tsydata.lv10loc WHERE lv9loc_id IS NOT NULL AND lv7loc_id = " + section));
    const ROWCOL facings = LeColumnTitled(*pGrid, "Facings Wide");
    ASSERT_GT(facings, 0u);
    ASSERT_GE(pGrid->GetRowCount(), 1u);
    const std::string position = Text(*pGrid, 1, 1);
    const std::string before = Text(*pGrid, 1, facings);
    ASSERT_EQ(before, Query("SELECT facings_wide FROM tsydata.lv10loc WHERE lv10loc_id = " + position));
    const std::string after = before == "7" ? "8" : "7";

    CCommandHistory* pHistory = m_app->GetGlobalDocument()->GetHistory();
    ASSERT_NE(pHistory, nullptr);
    pHistory->ClearHistory();
    EXPECT_EQ(LeItemState(*pGrid, 33043).text, "&Undo\tCtrl+Z");
    EXPECT_FALSE(LeItemState(*pGrid, 33043).enabled);

    // The same text again writes nothing.
    pGrid->SetCurrentCell(1, facings);
    pGrid->OnEndEditing(1, facings);
    EXPECT_EQ(pHistory->GetUndoCommand(), nullptr);

    pGrid->SetValueRange(CGXRange(1, facings), after.c_str());
    pGrid->OnEndEditing(1, facings);
    CUserCommand* pCommand = pHistory->GetUndoCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(std::string(pCommand->GetName()), "Edit");
    EXPECT_EQ(pCommand->GetCount(), 1);
    EXPECT_EQ(Text(*pGrid, 1, facings), after);
    EXPECT_EQ(LeItemState(*pGrid, 33043).text, "&Undo Edit\tCtrl+Z");
    EXPECT_TRUE(LeItemState(*pGrid, 33043).enabled);

    // Undo brings the old value back into the document and the grid, Redo the new one.
    pGrid->SendMessage(WM_COMMAND, 33043);
    EXPECT_EQ(Text(*pGrid, 1, facings), before);
    EXPECT_EQ(LeItemState(*pGrid, 33044).text, "&Redo Edit\tCtrl+Y");
    pGrid->SendMessage(WM_COMMAND, 33044);
    EXPECT_EQ(Text(*pGrid, 1, facings), after);

    // A text that is no number is refused: the cell shows the stored value again.
    pGrid->SetValueRange(CGXRange(1, facings), "many");
    pGrid->OnEndEditing(1, facings);
    EXPECT_EQ(Text(*pGrid, 1, facings), after);
    EXPECT_EQ(pHistory->GetUndoCommand(), pCommand);

    ASSERT_EQ(m_app->GetGlobalDocument()->Save(0), 1);
    EXPECT_EQ(Query("SELECT facings_wide FROM tsydata.lv10loc WHERE lv10loc_id = " + position), after);
}

namespace {

// The field index of the layout's field titled so; 0 when none.
int LeFieldTitled(const CGridCfg& cfg, const char* title)
{
    for (int i = 1; i < cfg.GetFieldCount(); ++i)
        if (std::string(cfg.GetFieldDef(i)->GetFieldTitle()) == title)
            return i;
    return 0;
}

void LeSortBy(CGridCfg& cfg, std::initializer_list<std::pair<int, int>> keys)
{
    CObArray& sorts = cfg.GetSortDefs();
    for (INT_PTR i = 0; i < sorts.GetSize(); ++i)
        delete sorts.GetAt(i);
    sorts.RemoveAll();
    for (const auto& [field, direction] : keys)
        sorts.Add(new CSortDef(cfg.GetFieldDef(field)->GetFieldId(), direction));
}

std::vector<std::pair<WORD, int>> LeSortKeys(const CGridCfg& cfg)
{
    std::vector<std::pair<WORD, int>> keys;
    for (INT_PTR i = 0; i < cfg.GetSortDefs().GetSize(); ++i) {
        const auto* pSort = static_cast<const CSortDef*>(cfg.GetSortDefs().GetAt(i));
        keys.emplace_back(pSort->m_wFieldId, pSort->m_nDescending);
    }
    return keys;
}

}  // namespace

// The products of a section grouped by their horizontal place: each group's records, then its
// subtotal record with the group's key and the sum of its facings, then the totals record.
TEST_F(LayoutEditorOnSample, EachGroupOfTheFirstSortKeyEndsInASubtotalRecordAndTheTotalsRecordEndsTheGrid)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    ASSERT_NE(pCfg, nullptr);
    const int group = LeFieldTitled(*pCfg, "X Position");
    const int facings = LeFieldTitled(*pCfg, "Facings Wide");
    ASSERT_GT(group, 0);
    ASSERT_GT(facings, 0);
    pCfg->GetFieldDef(facings)->SetFieldShowSummary(1);
    LeSortBy(*pCfg, {{group, 0}});
    pGrid->m_bSubTotals = 1;
    pGrid->m_bShowTotals = TRUE;
    pGrid->OnLevelChange(true);

    // The expected records: the sorted plane's cells, a subtotal after every change of key.
    struct Expected {
        std::string header;
        int index;  // plane index; -1 for a summary record
        std::string key;
        long facings;
    };
    std::vector<Expected> expected;
    const CPlane* pPlane = pGrid->GetPlane();
    ASSERT_NE(pPlane, nullptr);
    std::string key;
    long groupFacings = 0, allFacings = 0;
    int index = 0, groups = 0;
    for (POSITION pos = pPlane->GetHeadPosition(); pos; ++index) {
        const CCubeCell* pCell = pPlane->GetNext(pos);
        const std::string value = CellText(*pGrid, *pCell, group);
        if (index > 0 && value != key) {
            expected.push_back({"SubTotal", -1, key, groupFacings});
            groupFacings = 0;
            ++groups;
        }
        key = value;
        const long wide = std::stol(CellText(*pGrid, *pCell, facings));
        groupFacings += wide;
        allFacings += wide;
        expected.push_back({std::to_string(index + 1), index, std::string(), 0});
    }
    ASSERT_GT(index, 1);
    expected.push_back({"SubTotal", -1, key, groupFacings});
    ++groups;
    expected.push_back({"Totals", -1, std::string(), allFacings});
    ASSERT_GE(groups, 2) << "the sample's products share one place";
    ASSERT_EQ(pGrid->GetRowCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto row = static_cast<ROWCOL>(i + 1);
        const Expected& e = expected[i];
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(Text(*pGrid, row, 0), e.header);
        EXPECT_EQ(pGrid->MapGridRowtoPlaneIndex(static_cast<int>(row)), e.index);
        EXPECT_EQ(pGrid->IsSummaryRow(static_cast<int>(row)), e.index < 0 ? TRUE : FALSE);
        if (e.index < 0) {
            EXPECT_EQ(std::stol(Text(*pGrid, row, facings)), e.facings);
            if (e.header == "SubTotal")
                EXPECT_EQ(Text(*pGrid, row, group), e.key);
        } else {
            EXPECT_EQ(pGrid->MapPlaneIndextoGridRow(e.index), static_cast<int>(row));
        }
    }

    // Summary only hides the records and shows them again without a reload.
    const CCubeCell* pFirst = pGrid->GetRecordCell(1);
    pGrid->m_bSummaryOnly = 1;
    pGrid->OnViewSummary(FALSE);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(pGrid->IsRowHidden(static_cast<ROWCOL>(i + 1)), expected[i].index >= 0) << "row " << i + 1;
    pGrid->OnViewSummary(TRUE);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FALSE(pGrid->IsRowHidden(static_cast<ROWCOL>(i + 1)));
    EXPECT_EQ(pGrid->GetRecordCell(1), pFirst);
    pGrid->m_bSummaryOnly = 0;

    // An edit of a record's facings changes its group's subtotal and the totals.
    const ROWCOL subTotal = pGrid->GetSubtotalRow(1);
    ASSERT_TRUE(pGrid->IsSummaryRow(static_cast<int>(subTotal)));
    const long before = std::stol(Text(*pGrid, 1, facings));
    const long groupBefore = std::stol(Text(*pGrid, subTotal, facings));
    const ROWCOL totals = pGrid->GetRowCount();
    pGrid->SetValueRange(CGXRange(1, facings), std::to_string(before + 3).c_str());
    pGrid->OnEndEditing(1, facings);
    EXPECT_EQ(std::stol(Text(*pGrid, 1, facings)), before + 3);
    EXPECT_EQ(std::stol(Text(*pGrid, subTotal, facings)), groupBefore + 3);
    EXPECT_EQ(std::stol(Text(*pGrid, totals, facings)), allFacings + 3);
    EXPECT_EQ(Text(*pGrid, totals, 0), "Totals");
    // A summary record takes no edit.
    pGrid->SetValueRange(CGXRange(subTotal, facings), "99");
    pGrid->OnEndEditing(subTotal, facings);
    EXPECT_EQ(std::stol(Text(*pGrid, subTotal, facings)), groupBefore + 3);

    // Without a sort key the plain load runs: no subtotal record.
    LeSortBy(*pCfg, {});
    pGrid->LoadData();
    EXPECT_EQ(pGrid->GetRowCount(), static_cast<ROWCOL>(index + 1));
    EXPECT_FALSE(pGrid->HasSubTotalRows());
    EXPECT_EQ(Text(*pGrid, 2, 0), "2");
    EXPECT_EQ(pGrid->MapGridRowtoPlaneIndex(2), 1);
}

// Shelves sharing one width form one group: the subtotal follows the last; drill down is
// refused on a summary record.
TEST_F(LayoutEditorOnSample, OneKeyIsOneGroupAndASummaryRecordIsNotDrilledInto)
{
    CLEGridView* pGrid = OpenAtSubFixtures();
    ASSERT_NE(pGrid, nullptr);
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    const int type = LeFieldTitled(*pCfg, "Width");
    ASSERT_GT(type, 0);
    LeSortBy(*pCfg, {{type, 0}});
    pGrid->m_bSubTotals = 1;
    pGrid->m_bShowTotals = TRUE;
    pGrid->LoadData();
    const int shelves = pGrid->GetPlane()->GetNumRows();
    ASSERT_GT(shelves, 1);
    ASSERT_EQ(pGrid->GetRowCount(), static_cast<ROWCOL>(shelves + 2));
    EXPECT_EQ(Text(*pGrid, static_cast<ROWCOL>(shelves), 0), std::to_string(shelves));
    EXPECT_EQ(Text(*pGrid, static_cast<ROWCOL>(shelves + 1), 0), "SubTotal");
    EXPECT_EQ(Text(*pGrid, static_cast<ROWCOL>(shelves + 2), 0), "Totals");
    EXPECT_EQ(pGrid->GetSubtotalRow(1), static_cast<DWORD>(shelves + 1));

    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetRows(static_cast<ROWCOL>(shelves + 1)), TRUE);
    EXPECT_FALSE(pGrid->CanDrillDown());
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    EXPECT_TRUE(pGrid->CanDrillDown());
}

// Quick sort: whole field columns selected sort by those fields, direction 0; the same
// columns again flip to 1; other columns start again at 0.
TEST_F(LayoutEditorOnSample, AQuickSortByTheSameColumnsFlipsItsDirectionAndOtherColumnsStartAgain)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    const int caseField = LeFieldTitled(*pCfg, "Facings High");
    const int name = LeFieldTitled(*pCfg, "Product");
    const int price = LeFieldTitled(*pCfg, "Facings Deep");
    ASSERT_GT(caseField, 0);
    ASSERT_GT(name, 0);
    ASSERT_GT(price, 0);
    const WORD caseId = pCfg->GetFieldDef(caseField)->GetFieldId();
    const WORD nameId = pCfg->GetFieldDef(name)->GetFieldId();
    const WORD priceId = pCfg->GetFieldDef(price)->GetFieldId();
    auto sortBy = [&](std::initializer_list<int> fields) {
        pGrid->SetSelection(nullptr);
        for (int field : fields)
            pGrid->SelectRange(CGXRange().SetCols(static_cast<ROWCOL>(field)), TRUE);
        pGrid->SendMessage(WM_COMMAND, 109);
    };
    using Keys = std::vector<std::pair<WORD, int>>;
    sortBy({caseField, name});
    EXPECT_EQ(LeSortKeys(*pCfg), (Keys{{caseId, 0}, {nameId, 0}}));
    // The plane is in that order: facings high ascending.
    std::vector<std::string> shown;
    for (ROWCOL row = 1; row <= pGrid->GetRowCount(); ++row)
        shown.push_back(Text(*pGrid, row, name));
    sortBy({caseField, name});
    EXPECT_EQ(LeSortKeys(*pCfg), (Keys{{caseId, 1}, {nameId, 1}}));
    std::vector<std::string> reversed;
    for (ROWCOL row = pGrid->GetRowCount(); row >= 1; --row)
        reversed.push_back(Text(*pGrid, row, name));
    EXPECT_EQ(reversed, shown);
    sortBy({caseField, name});
    EXPECT_EQ(LeSortKeys(*pCfg), (Keys{{caseId, 0}, {nameId, 0}}));
    sortBy({price});
    EXPECT_EQ(LeSortKeys(*pCfg), (Keys{{priceId, 0}}));
    // The columns stay selected.
    CRowColArray selected;
    ASSERT_EQ(pGrid->GetSelectedCols(selected, TRUE, FALSE), 1u);
    EXPECT_EQ(selected[0], static_cast<ROWCOL>(price));
}

// Swapped, each record is a column; freezing keeps the top row and unfreezing returns to it.
TEST_F(LayoutEditorOnSample, SwappedRecordsAreColumnsAndUnfreezingReturnsToTheTopRowShownWhenFreezing)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL records = pGrid->GetRowCount();
    const ROWCOL fields = pGrid->GetColCount();
    const std::string first = Text(*pGrid, 1, 1);
    pGrid->SendMessage(WM_COMMAND, 32934);
    EXPECT_FALSE(pGrid->m_bRecordsInRows);
    EXPECT_EQ(pGrid->GetColCount(), records);
    EXPECT_EQ(pGrid->GetRowCount(), fields);
    EXPECT_EQ(Text(*pGrid, 1, 1), first);
    EXPECT_EQ(Text(*pGrid, 0, 2), "2");

    pGrid->SetTopRow(2);
    const ROWCOL top = pGrid->GetTopRow();
    pGrid->SetCurrentCell(3, 1);
    pGrid->OnFreezeCols();
    EXPECT_TRUE(pGrid->m_bFrozen);
    EXPECT_EQ(pGrid->GetFrozenRows(), 3u);
    EXPECT_TRUE(pGrid->GetCurrentGridCfg()->GetFieldDef(3)->GetFreezeField());
    pGrid->SetTopRow(5);
    pGrid->OnFreezeCols();
    EXPECT_FALSE(pGrid->m_bFrozen);
    EXPECT_EQ(pGrid->GetFrozenRows(), 0u);
    EXPECT_FALSE(pGrid->GetCurrentGridCfg()->GetFieldDef(3)->GetFreezeField());
    EXPECT_EQ(pGrid->GetTopRow(), top);

    // F9 swaps back.
    pGrid->SendMessage(WM_COMMAND, 33023);
    EXPECT_TRUE(pGrid->m_bRecordsInRows);
    EXPECT_EQ(pGrid->GetRowCount(), records);
}

// Enter and Tab walk the cells: on past the row's last cell to the next row's first, from the
// last cell of the last row to the top-left.
TEST_F(LayoutEditorOnSample, EnterAndTabWalkTheCellsAndWrapToTheTopLeft)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL rows = pGrid->GetRowCount();
    const ROWCOL cols = pGrid->GetColCount();
    ASSERT_GT(rows, 2u);
    struct Case {
        ROWCOL row, col;
        UINT key;
        ROWCOL toRow, toCol;
    };
    const Case cases[] = {{1, 1, VK_TAB, 1, 2}, {1, cols, VK_RETURN, 2, 1}, {rows, cols, VK_RETURN, 1, 1},
                          {rows, cols, VK_TAB, 1, 1}, {2, 3, VK_RETURN, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
        pGrid->SetCurrentCell(c.row, c.col);
        EXPECT_TRUE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, c.key, 1, 0));
        ROWCOL row = 0, col = 0;
        pGrid->GetCurrentCell(row, col);
        EXPECT_EQ(row, c.toRow);
        EXPECT_EQ(col, c.toCol);
        CRowColArray selected;
        EXPECT_EQ(pGrid->GetSelectedRows(selected, TRUE, FALSE), 0u);
    }
}

// Delete on whole records asks, then deletes them as one "Delete" command that Undo brings
// back; with a subtotal record among them nothing is deleted; No deletes nothing.
TEST_F(LayoutEditorOnSample, DeletingWholeRecordsIsOneDeleteCommandAndASubtotalRecordStopsIt)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    CCommandHistory* pHistory = m_app->GetGlobalDocument()->GetHistory();
    pHistory->ClearHistory();
    const ROWCOL rows = pGrid->GetRowCount();
    ASSERT_GT(rows, 3u);
    const std::string first = Text(*pGrid, 1, 1), second = Text(*pGrid, 2, 1), third = Text(*pGrid, 3, 1);
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetRows(1, 2), TRUE);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Are you sure you want to delete the selected objects?", IDNO);
        pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE, 1, 0);
    }
    EXPECT_EQ(pGrid->GetRowCount(), rows);
    EXPECT_EQ(pHistory->GetUndoCommand(), nullptr);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Are you sure you want to delete the selected objects?", IDYES);
        EXPECT_TRUE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE, 1, 0));
    }
    CUserCommand* pCommand = pHistory->GetUndoCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(std::string(pCommand->GetName()), "Delete");
    EXPECT_EQ(pGrid->GetRowCount(), rows - 2);
    EXPECT_EQ(Text(*pGrid, 1, 1), third);
    pGrid->SendMessage(WM_COMMAND, 33043);
    EXPECT_EQ(pGrid->GetRowCount(), rows);

    // Grouped: a selection that holds a subtotal record deletes nothing.
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    LeSortBy(*pCfg, {{LeFieldTitled(*pCfg, "X Position"), 0}});
    pGrid->m_bSubTotals = 1;
    pGrid->OnLevelChange(true);
    const ROWCOL subTotal = pGrid->GetSubtotalRow(1);
    ASSERT_TRUE(pGrid->IsSummaryRow(static_cast<int>(subTotal)));
    const ROWCOL grouped = pGrid->GetRowCount();
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetRows(subTotal - 1, subTotal), TRUE);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Are you sure you want to delete the selected objects?", IDYES);
        EXPECT_FALSE(pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE, 1, 0));
    }
    EXPECT_EQ(pGrid->GetRowCount(), grouped);
    EXPECT_EQ(pHistory->GetUndoCommand(), nullptr);
    (void)first;
    (void)second;
}

// A paste the document refuses shows the stored value again.
TEST_F(LayoutEditorOnSample, ARefusedPasteShowsTheStoredValue)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL facings = LeColumnTitled(*pGrid, "Facings Wide");
    ASSERT_GT(facings, 0u);
    const std::string before = Text(*pGrid, 1, facings);
    pGrid->SetValueRange(CGXRange(1, facings), "many");
    pGrid->DoPaste(1, facings);
    EXPECT_EQ(Text(*pGrid, 1, facings), before);
    pGrid->SetValueRange(CGXRange(1, facings), "9");
    pGrid->DoPaste(1, facings);
    EXPECT_EQ(Text(*pGrid, 1, facings), "9");
}

// A fixture assembly's members at different places move by the difference each, in one
// command that one Undo takes back.
TEST_F(LayoutEditorOnSample, MovingAnAssemblyMemberShiftsEveryMemberByTheDifferenceInOneCommand)
{
    CLEGridView* pGrid = OpenAtSubFixtures();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_GE(pGrid->GetRowCount(), 3u);
    CCubeCell* pFirst = pGrid->GetRecordCell(1);
    CCubeCell* pSecond = pGrid->GetRecordCell(2);
    CCubeCell* pOther = pGrid->GetRecordCell(3);
    const int x = LeFieldTitled(*pGrid->GetCurrentGridCfg(), "X Position");
    ASSERT_GT(x, 0);
    const WORD xField = pGrid->GetCurrentGridCfg()->GetFieldDef(x)->GetFieldId();
    // Shelves 1 and 2 become one assembly, at x 1.0 and 2.5.
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    auto set = [&](CCubeCell* pCell, int appField, double value) {
        CRequest request(pDoc);
        const int item = request.AppendChangeItem(pCell);
        CDV number(DV_DOUBLE);
        number.SetNum(value);
        const WORD field = appField ? CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SUBFIXTURE, 2) : xField;
        request.SetNewValue(item, field, &number);
        ASSERT_EQ(pDoc->RequestApply(request), 1);
    };
    for (CCubeCell* pCell : {pFirst, pSecond}) {
        set(pCell, 164, 1);
        set(pCell, 165, 7);
    }
    set(pFirst, 0, 1.0);
    set(pSecond, 0, 2.5);
    set(pOther, 0, 4.0);
    pGrid->LoadData();
    const double first = std::atof(pGrid->FieldText(*pFirst, x));
    const double second = std::atof(pGrid->FieldText(*pSecond, x));
    const std::string other = std::string(pGrid->FieldText(*pOther, x));
    ASSERT_LT(first, second);
    CCommandHistory* pHistory = pDoc->GetHistory();
    pHistory->ClearHistory();
    const double difference = 0.5 * (second - first);
    CString moved;
    moved.Format("%.2f", first + difference);
    pGrid->SetValueRange(CGXRange(1, static_cast<ROWCOL>(x)), moved);
    pGrid->OnEndEditing(1, static_cast<ROWCOL>(x));
    EXPECT_NEAR(std::atof(pGrid->FieldText(*pFirst, x)), first + difference, 0.011);
    EXPECT_NEAR(std::atof(pGrid->FieldText(*pSecond, x)), second + difference, 0.011);
    EXPECT_EQ(std::string(pGrid->FieldText(*pOther, x)), other);
    CUserCommand* pCommand = pHistory->GetUndoCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(std::string(pCommand->GetName()), "Edit");
    EXPECT_EQ(pCommand->GetCount(), 2);
    pGrid->SendMessage(WM_COMMAND, 33043);
    EXPECT_NEAR(std::atof(pGrid->FieldText(*pFirst, x)), first, 0.011);
    EXPECT_NEAR(std::atof(pGrid->FieldText(*pSecond, x)), second, 0.011);
    EXPECT_EQ(pHistory->GetUndoCommand(), nullptr);
}

// A section with approved store assignments is marked removed (field 78) instead of deleted; a
// section still assigned without approval stays as it is.
TEST_F(LayoutEditorOnSample, DeletingASectionWithApprovedAssignmentsMarksItInstead)
{
    for (const char* section : {"1011", "5011"}) {
        SCOPED_TRACE(section);
        CCubeCell* pSection = Cell(HL_SECTION, section);
        ASSERT_NE(pSection, nullptr);
        auto* pStore = static_cast<CCubeCell*>(pSection->GetParent());
        while (pStore && pStore->GetHierarchyLevel() > HL_STORE)
            pStore = static_cast<CCubeCell*>(pStore->GetParent());
        ASSERT_NE(pStore, nullptr);
        CLEGridView* pGrid = OpenEditor(pStore);
        ASSERT_NE(pGrid, nullptr);
        for (int i = 0; i < pGrid->m_pLevelCombo->GetCount(); ++i)
            if (static_cast<HL_TYPE>(pGrid->m_pLevelCombo->GetItemData(i)) == HL_SECTION)
                pGrid->m_pLevelCombo->SetCurSel(i);
        pGrid->OnLevelChange(true);
        ASSERT_EQ(pGrid->GetCurrentLevel(), HL_SECTION);
        ROWCOL row = 0;
        for (ROWCOL r = 1; r <= pGrid->GetRowCount(); ++r)
            if (pGrid->GetRecordCell(static_cast<int>(r)) == pSection)
                row = r;
        ASSERT_GT(row, 0u);
        const ROWCOL rows = pGrid->GetRowCount();
        const WORD removed = CFieldIdConv::AppField2MapField(78, HL_SECTION, ENTITY_LOCATION);
        EXPECT_EQ(pSection->GetLongValue(removed), 0);
        pGrid->SetSelection(nullptr);
        pGrid->SelectRange(CGXRange().SetRows(row), TRUE);
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Are you sure you want to delete the selected objects?", IDYES);
            pGrid->ProcessKeys(pGrid, WM_KEYDOWN, VK_DELETE, 1, 0);
        }
        EXPECT_EQ(pGrid->GetRowCount(), rows);
        EXPECT_EQ(pSection->GetLongValue(removed), std::string(section) == "1011" ? 1 : 0);
        pGrid->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
}

// Renaming a section that is a fixture type planogram (fixture type -1) asks first; No keeps the
// stored code, Yes changes it as one Edit command.
TEST_F(LayoutEditorOnSample, RenamingAFixtureTypePlanogramAsksFirstAndNoKeepsTheStoredCode)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CCubeCell* pStore = StoreAbove(*pSection);
    ASSERT_NE(pStore, nullptr);
    CLEGridView* pGrid = OpenEditor(pStore);
    ASSERT_NE(pGrid, nullptr);
    for (int i = 0; i < pGrid->m_pLevelCombo->GetCount(); ++i)
        if (static_cast<HL_TYPE>(pGrid->m_pLevelCombo->GetItemData(i)) == HL_SECTION)
            pGrid->m_pLevelCombo->SetCurSel(i);
    pGrid->OnLevelChange(true);
    ASSERT_EQ(pGrid->GetCurrentLevel(), HL_SECTION);
    ROWCOL row = 0;
    for (ROWCOL r = 1; r <= pGrid->GetRowCount(); ++r)
        if (pGrid->GetRecordCell(static_cast<int>(r)) == pSection)
            row = r;
    ASSERT_GT(row, 0u);
    const ROWCOL code = LeColumnTitled(*pGrid, "Code");
    ASSERT_GT(code, 0u);

    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    {
        CRequest request(pDoc);
        const int item = request.AppendChangeItem(pSection);
        CDV type(DV_LONG);
        type.SetNum(-1);
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(101, HL_SECTION, ENTITY_LOCATION), &type);
        ASSERT_EQ(pDoc->RequestApply(request), 1);
    }
    pGrid->LoadData();
    CCommandHistory* pHistory = pDoc->GetHistory();
    pHistory->ClearHistory();
    const std::string before = Text(*pGrid, row, code);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("You are updating a Fixture Type Planogram.", IDNO);
        pGrid->SetValueRange(CGXRange(row, code), "RENAMED");
        pGrid->OnEndEditing(row, code);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    EXPECT_EQ(Text(*pGrid, row, code), before);
    EXPECT_EQ(pHistory->GetUndoCommand(), nullptr);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("You are updating a Fixture Type Planogram.", IDYES);
        pGrid->SetValueRange(CGXRange(row, code), "RENAMED");
        pGrid->OnEndEditing(row, code);
    }
    EXPECT_EQ(Text(*pGrid, row, code), "RENAMED");
    CUserCommand* pCommand = pHistory->GetUndoCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(std::string(pCommand->GetName()), "Edit");
}

// Shift+Tab, pressed on the keyboard, walks back: one cell left, from a row's first cell to the
// row above's last, from the top-left to the bottom-right.
TEST_F(LayoutEditorOnSample, ShiftTabWalksBackAndWrapsFromTheTopLeftToTheBottomRight)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL rows = pGrid->GetRowCount();
    const ROWCOL cols = pGrid->GetColCount();
    ASSERT_GT(rows, 2u);
    struct Case {
        ROWCOL row, col, toRow, toCol;
    };
    const Case cases[] = {{1, 1, rows, cols}, {2, 1, 1, cols}, {2, 3, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        pGrid->SetSelection(nullptr);
        pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
        pGrid->SetCurrentCell(c.row, c.col);
        pGrid->SetFocus();
        testsupport::PressKey(VK_TAB, true);
        testsupport::ProcessPendingEvents();
        // A key without Shift after it: the keyboard's state is the process's.
        testsupport::PressKey(VK_ESCAPE);
        testsupport::ProcessPendingEvents();
        ROWCOL row = 0, col = 0;
        pGrid->GetCurrentCell(row, col);
        EXPECT_EQ(row, c.toRow);
        EXPECT_EQ(col, c.toCol);
        CRowColArray selected;
        EXPECT_EQ(pGrid->GetSelectedRows(selected, TRUE, FALSE), 0u);
    }
}

// A money text ("$1,234") typed into a measure is stored as the plain number.
TEST_F(LayoutEditorOnSample, AMoneyTextInAMeasureIsStoredAsThePlainNumber)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    const int x = LeFieldTitled(*pCfg, "X Position");
    ASSERT_GT(x, 0);
    const WORD xField = pCfg->GetFieldDef(x)->GetFieldId();
    CCubeCell* pCell = pGrid->GetRecordCell(1);
    ASSERT_NE(pCell, nullptr);
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(xField) : nullptr;
    ASSERT_NE(pField, nullptr);
    ASSERT_TRUE(pField->GetDataType() == DV_DOUBLE || pField->GetDataType() == DV_DECIMAL);
    struct Case {
        const char* typed;
        const char* plain;
    };
    // The pound sign the program shows (UTF-8), with a blank after it or without, and typed as
    // Latin-1.
    for (const Case& c : {Case{"$1,234", "1234"}, Case{"1,234.5", "1234.5"}, Case{"\xc2\xa3" "1,299", "1299"},
                          Case{"\xc2\xa3 12.5", "12.5"}, Case{"\xa3" "7", "7"}}) {
        SCOPED_TRACE(c.typed);
        pGrid->SetValueRange(CGXRange(1, static_cast<ROWCOL>(x)), c.typed);
        pGrid->OnEndEditing(1, static_cast<ROWCOL>(x));
        // The stored number is the plain text's, in the field's own unit.
        const auto format = static_cast<FMT_TYPE>(pField->GetFormatType());
        CDV expected(static_cast<DV_TYPE>(pField->GetDataType()), format);
        ASSERT_TRUE(expected.SetText(c.plain, format));
        CDV value(static_cast<DV_TYPE>(pField->GetDataType()), format);
        ASSERT_TRUE(pCell->GetValue(xField, &value));
        double number = 0, plain = 0;
        ASSERT_TRUE(value.GetNum(&number));
        ASSERT_TRUE(expected.GetNum(&plain));
        EXPECT_NEAR(number, plain, 1e-9);
        EXPECT_DOUBLE_EQ(std::atof(Text(*pGrid, 1, static_cast<ROWCOL>(x)).c_str()), std::atof(c.plain));
    }
}

namespace {

// A field definition added to the end of a layout, with the lookup texts the shell reads for
// it (Field Selection's reading).
void LeAddField(CRivletApp& app, CGridCfg& cfg, WORD field, const char* title, DV_TYPE type)
{
    auto pDef = std::make_unique<CFieldDef>();
    pDef->SetFieldId(field);
    pDef->SetFieldTitle(title);
    pDef->SetFieldWidth(12);
    pDef->SetFieldDataType(type);
    const CMapField* pField = app.GetMapField(field);
    if (pField && pField->GetLookupFieldId() != 0) {
        CMapWordToOb values;
        app.GetLookupValues(pField->GetLookupFieldId(), pField->GetReturnFieldId(), values);
        for (POSITION pos = values.GetStartPosition(); pos;) {
            WORD code = 0;
            CObject* pValue = nullptr;
            values.GetNextAssoc(pos, code, pValue);
            auto* pText = dynamic_cast<CDV*>(pValue);
            pDef->GetLookupMap()[code] = pText ? pText->GetText() : CString();
            delete pValue;
        }
    }
    cfg.AddFieldDef(std::move(pDef));
}

}  // namespace

// A lookup column shows the looked-up text; a name typed into it stores its code.
TEST_F(LayoutEditorOnSample, ALookupNameTypedIsStoredAsItsCodeAndShownByName)
{
    // The column is in the products' layout before the editor first reads the products.
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    CGridCfg* pCfg = nullptr;
    ASSERT_TRUE(pGrid->m_pEditorGridSet->GetGridCfg(HL_PRODUCT, pCfg));
    ASSERT_NE(pCfg, nullptr);
    const WORD layer = CFieldIdConv::AppField2MapField(79, HL_PRODUCT, ENTITY_LOCATION);
    ASSERT_NE(layer, 0);
    ASSERT_NE(m_app->GetMapField(layer), nullptr);
    ASSERT_NE(m_app->GetMapField(layer)->GetLookupFieldId(), 0);
    LeAddField(*m_app, *pCfg, layer, "Layer", DV_LONG);
    ASSERT_EQ(pCfg->GetFieldDef(pCfg->GetFieldCount() - 1)->GetLookupMap().size(), 4u);
    ASSERT_TRUE(ChooseLevel(*pGrid, HL_PRODUCT));
    const ROWCOL column = LeColumnTitled(*pGrid, "Layer");
    ASSERT_GT(column, 0u);
    CCubeCell* pCell = pGrid->GetRecordCell(1);
    ASSERT_NE(pCell, nullptr);
    EXPECT_EQ(pCell->GetLongValue(layer), 0);
    EXPECT_EQ(Text(*pGrid, 1, column), "Base Layer");
    EXPECT_EQ(pGrid->LookupStyleRowCol(1, column).GetControl(), 51699u) << "the lookup drop-down";

    pGrid->SetValueRange(CGXRange(1, column), "Autumn 2026");
    pGrid->OnEndEditing(1, column);
    EXPECT_EQ(pCell->GetLongValue(layer), 2);
    EXPECT_EQ(Text(*pGrid, 1, column), "Autumn 2026");
    ASSERT_EQ(m_app->GetGlobalDocument()->Save(0), 1);
    EXPECT_EQ(Query("SELECT layer FROM tsydata.lv10loc WHERE lv10loc_id = " + Text(*pGrid, 1, 1)), "2");
}

// A ranked highlight lists the plane's values and colours the lowest; its legend opens with
// highlighting, closes with its command and follows the level.
TEST_F(LayoutEditorOnSample, TheLowestFacingsAreHighlightedAndTheLegendFollowsHighlighting)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_NE(pGrid->GetHighlightSet(), nullptr) << "the sample's default highlight set of type 14";
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    const int facings = LeFieldTitled(*pCfg, "Facings Wide");
    ASSERT_GT(facings, 0);
    const WORD facingsField = pCfg->GetFieldDef(facings)->GetFieldId();
    auto* pHighlight = new FHighlight;
    pHighlight->SetMode(HLT_LOWEST_N);
    pHighlight->SetField(facingsField);
    pHighlight->SetThreshold(2);
    pHighlight->SetThresholdColor(RGB(255, 0, 0));
    pGrid->GetHighlightSet()->SetHighlight(HL_PRODUCT, pHighlight);
    pGrid->GetHighlightSet()->SetShowLegend(1);
    EXPECT_EQ(pGrid->FindBoundsForViewPlane(), 0) << "highlighting off";
    EXPECT_FALSE(LeItemState(*pGrid, 33208).enabled);

    pGrid->SendMessage(WM_COMMAND, 32866);
    ASSERT_TRUE(pGrid->m_bShowHighlights);
    const FSortCubeList& list = pHighlight->GetSortList();
    const ROWCOL rows = pGrid->GetRowCount();
    ASSERT_EQ(list.GetCount(), static_cast<int>(rows)) << "every position has facings";
    for (int i = 1; i < list.GetCount(); ++i)
        EXPECT_LE(list.GetAt(i - 1).GetValue().GetDouble(), list.GetAt(i).GetValue().GetDouble());
    const std::set<const FValueSource*> lowest = {list.GetAt(0).GetCell(), list.GetAt(1).GetCell()};
    int red = 0;
    for (ROWCOL row = 1; row <= rows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const bool isLowest = lowest.count(pGrid->GetRecordCell(static_cast<int>(row))) > 0;
        const COLORREF colour = pGrid->LookupStyleRowCol(row, static_cast<ROWCOL>(facings)).GetTextColor();
        EXPECT_EQ(colour, isLowest ? RGB(255, 0, 0) : RGB(0, 0, 0));
        red += isLowest ? 1 : 0;
    }
    EXPECT_EQ(red, 2);

    // The set shows its legend: it opened with highlighting; its command closes and opens it.
    ASSERT_NE(pGrid->m_pLegendBox, nullptr);
    EXPECT_TRUE(pGrid->m_pLegendBox->IsWindowVisible());
    EXPECT_TRUE(LeItemState(*pGrid, 33208).enabled);
    pGrid->SendMessage(WM_COMMAND, 33208);
    EXPECT_EQ(pGrid->m_pLegendBox, nullptr);
    pGrid->SendMessage(WM_COMMAND, 33208);
    ASSERT_NE(pGrid->m_pLegendBox, nullptr);
    auto* pLegend = dynamic_cast<CGridLegend*>(pGrid->m_pLegendBox);
    ASSERT_NE(pLegend, nullptr);
    // The field's name, then the lowest two's colour.
    ASSERT_EQ(pLegend->BeginFetchingData(), 2);
    int colour = 0;
    CString text;
    ASSERT_EQ(pLegend->FetchData(colour, text), 0);
    EXPECT_EQ(colour, -1);
    ASSERT_EQ(pLegend->FetchData(colour, text), 0);
    EXPECT_EQ(colour, static_cast<int>(RGB(255, 0, 0)));

    // Another level opens the legend again; highlighting off closes it.
    ASSERT_TRUE(ChooseLevel(*pGrid, HL_FIXTURE));
    EXPECT_NE(pGrid->m_pLegendBox, nullptr);
    pGrid->SendMessage(WM_COMMAND, 32866);
    EXPECT_FALSE(pGrid->m_bShowHighlights);
    EXPECT_EQ(pGrid->m_pLegendBox, nullptr);
    EXPECT_EQ(pGrid->LookupStyleRowCol(1, 1).GetTextColor(), RGB(0, 0, 0));
}

// Another view's change of a shown value is rewritten in place; a deletion reloads.
TEST_F(LayoutEditorOnSample, AChangeFromElsewhereRewritesItsCellsAndADeletionReloads)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL facings = LeColumnTitled(*pGrid, "Facings Wide");
    ASSERT_GT(facings, 0u);
    pGrid->GetCurrentGridCfg()->GetFieldDef(static_cast<int>(facings))->SetFieldShowSummary(1);
    pGrid->m_bShowTotals = TRUE;
    pGrid->LoadData();
    const ROWCOL rows = pGrid->GetRowCount();
    const ROWCOL totals = rows;
    ASSERT_EQ(Text(*pGrid, totals, 0), "Totals");
    CCubeCell* pCell = pGrid->GetRecordCell(2);
    ASSERT_NE(pCell, nullptr);
    const long before = std::stol(Text(*pGrid, 2, facings));
    const long allBefore = std::stol(Text(*pGrid, totals, facings));
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    const WORD field = pGrid->GetCurrentGridCfg()->GetFieldDef(static_cast<int>(facings))->GetFieldId();
    {
        CRequest request(pDoc);
        const int item = request.AppendChangeItem(pCell);
        CDV number(DV_LONG);
        number.SetNum(before + 5);
        request.SetNewValue(item, field, &number);
        ASSERT_EQ(pDoc->RequestApply(request), 1);
    }
    EXPECT_EQ(std::stol(Text(*pGrid, 2, facings)), before + 5);
    EXPECT_EQ(std::stol(Text(*pGrid, totals, facings)), allBefore + 5);
    EXPECT_EQ(pGrid->GetRowCount(), rows);

    // Between the root's bulk hints nothing shows; the end reloads once.
    pDoc->UpdateAllViews(nullptr, HINT_BULK_BEGIN, pGrid->GetRootCell());
    {
        CRequest request(pDoc);
        request.AppendDeleteItem(pCell);
        ASSERT_EQ(pDoc->RequestApply(request), 1);
    }
    EXPECT_EQ(pGrid->GetRowCount(), rows);
    EXPECT_EQ(pGrid->m_bBulkPending, 1);
    pDoc->UpdateAllViews(nullptr, HINT_BULK_END, pGrid->GetRootCell());
    EXPECT_EQ(pGrid->GetRowCount(), rows - 1);
    EXPECT_EQ(pGrid->m_bBulkPending, 0);
}

namespace {

std::vector<HL_TYPE> LeListedLevels(CLEGridView& grid)
{
    std::vector<HL_TYPE> levels;
    for (int i = 0; i < grid.m_pLevelCombo->GetCount(); ++i)
        levels.push_back(static_cast<HL_TYPE>(grid.m_pLevelCombo->GetItemData(i)));
    return levels;
}

std::string LeFrameTitle(CLEGridView& grid)
{
    CString title;
    grid.GetParentFrame()->GetWindowText(title);
    return std::string(title);
}

}  // namespace

// The title names the level shown in the singular at the root level; a model grid's title
// starts with its planogram's kind, its level list leaves out the root, and a fixture
// assembly's list ends before the products.
TEST_F(LayoutEditorOnSample, TheTitleAndTheLevelListFollowTheRootAndThePlanogramKind)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(LeListedLevels(*pGrid), (std::vector<HL_TYPE>{HL_SECTION, HL_FIXTURE, HL_SUBFIXTURE, HL_PRODUCT}));
    // The box names the levels in the plural, the one shown first: the section's fixtures.
    std::vector<std::string> texts;
    for (int i = 0; i < pGrid->m_pLevelCombo->GetCount(); ++i) {
        CString text;
        pGrid->m_pLevelCombo->GetLBText(i, text);
        texts.push_back(std::string(text));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Sections", "Fixtures", "Sub-Fixtures", "Products"}));
    CString shown;
    pGrid->m_pLevelCombo->GetWindowText(shown);
    EXPECT_EQ(std::string(shown), "Fixtures");
    const CString format = CPreference::GetSetting("LAYOUT_TITLE_FORMAT", "! - ? - ~ - [^]");
    CString singular, plural;
    CLocationHierarchy().GetName(HL_SECTION, singular);
    CLocationHierarchy().GetPluralName(HL_SECTION, plural);
    ASSERT_NE(std::string(singular), std::string(plural));
    pGrid->m_pLevelCombo->SetCurSel(0);
    pGrid->OnLevelChange(true);
    ASSERT_EQ(pGrid->GetCurrentLevel(), HL_SECTION);
    EXPECT_EQ(LeFrameTitle(*pGrid), "Layout Editor: " + std::string(FormatLayoutTitle(ReplaceCharWithText(format, '^', singular),
                                                                                       *pGrid->GetRootCell(), HL_SECTION,
                                                                                       HL_SECTION)));
    EXPECT_NE(LeFrameTitle(*pGrid).find("[" + std::string(singular) + "]"), std::string::npos);

    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    const WORD kindField = CFieldIdConv::AppField2MapField(903, HL_SECTION, ENTITY_LOCATION);
    struct Case {
        const char* kind;
        const char* prefix;
        HL_TYPE lastLevel;
    };
    const Case cases[] = {{"C", "Composite ", HL_PRODUCT},
                          {"D", "Composite ", HL_PRODUCT},
                          {"T", "BPT ", HL_PRODUCT},
                          {"F", "Fixture Assembly ", HL_SUBFIXTURE},
                          {"S", "Model ", HL_PRODUCT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CRequest request(pDoc);
        const int item = request.AppendChangeItem(pSection);
        CDV kind(DV_TEXT);
        kind.SetText(c.kind);
        request.SetNewValue(item, kindField, &kind);
        ASSERT_EQ(pDoc->RequestApply(request), 1);
        pGrid->SetModelGrid();
        EXPECT_EQ(LeFrameTitle(*pGrid).rfind(std::string(c.prefix) + "Layout Editor: ", 0), 0u) << LeFrameTitle(*pGrid);
        const std::vector<HL_TYPE> levels = LeListedLevels(*pGrid);
        ASSERT_FALSE(levels.empty());
        EXPECT_EQ(levels.front(), HL_FIXTURE) << "a model grid lists no root level";
        EXPECT_EQ(levels.back(), c.lastLevel);
    }
}

// Opened on a store, the level list ends at the sections.
TEST_F(LayoutEditorOnSample, AStoresLevelListEndsAtTheSections)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CCubeCell* pStore = StoreAbove(*pSection);
    ASSERT_NE(pStore, nullptr);
    CLEGridView* pGrid = OpenEditor(pStore);
    ASSERT_NE(pGrid, nullptr);
    const std::vector<HL_TYPE> levels = LeListedLevels(*pGrid);
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), HL_STORE);
    EXPECT_EQ(levels.back(), HL_SECTION);
}

namespace {

std::vector<UINT> g_leBeeps;
void LeRecordBeep(UINT type) { g_leBeeps.push_back(type); }

}  // namespace

// Undo and Redo with nothing to take back beep and change nothing.
TEST_F(LayoutEditorOnSample, UndoAndRedoWithAnEmptyHistoryBeep)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    m_app->GetGlobalDocument()->GetHistory()->ClearHistory();
    g_leBeeps.clear();
    const AFX_BEEP_RECORDER previous = AfxSetMessageBeepRecorder(LeRecordBeep);
    const ROWCOL rows = pGrid->GetRowCount();
    // The menu items are disabled; the commands themselves, reached another way, beep.
    EXPECT_FALSE(LeItemState(*pGrid, 33043).enabled);
    pGrid->OnEditUndo();
    pGrid->OnEditRedo();
    AfxSetMessageBeepRecorder(previous);
    EXPECT_EQ(g_leBeeps, (std::vector<UINT>{0xFFFFFFFF, 0xFFFFFFFF}));
    EXPECT_EQ(pGrid->GetRowCount(), rows);
    EXPECT_EQ(LeItemState(*pGrid, 33044).text, "&Redo\tCtrl+Y");
    EXPECT_FALSE(LeItemState(*pGrid, 33044).enabled);
}

// An edit in a selection of several cells copies the text into the others, also when it is the
// text the edited cell had.
TEST_F(LayoutEditorOnSample, AnEditInASelectionCopiesItsTextIntoTheOtherCells)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL high = LeColumnTitled(*pGrid, "Facings High");
    ASSERT_GT(high, 0u);
    ASSERT_GE(pGrid->GetRowCount(), 4u);
    CCommandHistory* pHistory = m_app->GetGlobalDocument()->GetHistory();
    for (const bool same : {false, true}) {
        SCOPED_TRACE(same ? "the same text" : "a new text");
        pHistory->ClearHistory();
        const std::string text = same ? Text(*pGrid, 1, high) : (Text(*pGrid, 1, high) == "4" ? "5" : "4");
        pGrid->SetSelection(nullptr);
        pGrid->SelectRange(CGXRange(1, high, 3, high), TRUE);
        pGrid->SetCurrentCell(1, high);
        pGrid->SetValueRange(CGXRange(1, high), text.c_str());
        pGrid->OnEndEditing(1, high);
        for (ROWCOL row = 1; row <= 3; ++row) {
            EXPECT_EQ(Text(*pGrid, row, high), text) << "row " << row;
            EXPECT_EQ(CellText(*pGrid, *pGrid->GetRecordCell(static_cast<int>(row)), static_cast<int>(high)), text);
        }
        EXPECT_NE(Text(*pGrid, 4, high), "") << "outside the selection";
        EXPECT_NE(pHistory->GetUndoCommand(), nullptr);
    }
}

// A master field's change asks once whether every location may change; No keeps the stored
// name, Yes changes it.
TEST_F(LayoutEditorOnSample, AMasterFieldAsksOnceAndNoKeepsTheStoredName)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL name = LeColumnTitled(*pGrid, "Product");
    ASSERT_GT(name, 0u);
    const std::string before = Text(*pGrid, 1, name);
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDNO ? "No" : "Yes");
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Changing master field", answer);
        pGrid->SetSelection(nullptr);
        pGrid->SetValueRange(CGXRange(1, name), "Renamed Product");
        pGrid->OnEndEditing(1, name);
        EXPECT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(Text(*pGrid, 1, name), answer == IDNO ? before : "Renamed Product");
        EXPECT_TRUE(pGrid->m_bMasterPromptShown);
    }
}

// A double click on a field's title opens its attributes: a new title shows in the header,
// another field shows its values in the column; Cancel changes nothing.
TEST_F(LayoutEditorOnSample, ATitlesDoubleClickEditsTheFieldsAttributes)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL deep = LeColumnTitled(*pGrid, "Facings Deep");
    const ROWCOL high = LeColumnTitled(*pGrid, "Facings High");
    ASSERT_GT(deep, 0u);
    ASSERT_GT(high, 0u);
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    const WORD highField = pCfg->GetFieldDef(static_cast<int>(high))->GetFieldId();
    {
        testsupport::DialogScript script;
        script.OnDialog(CEditFieldsDlg::IDD, [](CDialog& d) {
            testsupport::TypeText(d, CEditFieldsDlg::kTitle, "Ignored");
            testsupport::ClickButton(d, IDCANCEL);
        });
        EXPECT_TRUE(pGrid->OnLButtonDblClkRowCol(0, deep, 0, CPoint(0, 0)));
    }
    EXPECT_EQ(Text(*pGrid, 0, deep), "Facings Deep");
    {
        testsupport::DialogScript script;
        script.OnDialog(CEditFieldsDlg::IDD, [&](CDialog& d) {
            auto& dialog = dynamic_cast<CEditFieldsDlg&>(d);
            int index = -1;
            for (int i = 0; i < dialog.m_ctlDbFields.GetCount(); ++i)
                if (dialog.m_ctlDbFields.GetItemData(i) == highField)
                    index = i;
            ASSERT_GE(index, 0);
            testsupport::ChooseEntry(dialog, CEditFieldsDlg::kDbFields, index);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CEditFieldsDlg::kDbFields, CBN_CLOSEUP),
                               reinterpret_cast<LPARAM>(dialog.m_ctlDbFields.GetSafeHwnd()));
            testsupport::TypeText(d, CEditFieldsDlg::kTitle, "High Again");
            testsupport::ClickButton(d, IDOK);
        });
        EXPECT_TRUE(pGrid->OnLButtonDblClkRowCol(0, deep, 0, CPoint(0, 0)));
    }
    EXPECT_EQ(pCfg->GetFieldDef(static_cast<int>(deep))->GetFieldId(), highField);
    EXPECT_EQ(Text(*pGrid, 0, deep), "High Again");
    for (ROWCOL row = 1; row <= std::min<ROWCOL>(pGrid->GetRowCount(), 5); ++row)
        EXPECT_EQ(Text(*pGrid, row, deep), Text(*pGrid, row, high)) << "row " << row;
}

// A fixture assembly's member shows the measures the assembly fixes (width, depth) read-only,
// its place editable; outside an assembly, or in a fixture assembly's own planogram ("F"), the
// measures are editable.
TEST_F(LayoutEditorOnSample, AnAssemblyMembersMeasuresAreReadOnlyOutsideAFixtureAssemblyPlanogram)
{
    CLEGridView* pGrid = OpenAtSubFixtures();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_GE(pGrid->GetRowCount(), 2u);
    CCubeCell* pMember = pGrid->GetRecordCell(1);
    ASSERT_NE(pMember, nullptr);
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    auto set = [&](CCubeCell* pCell, WORD field, const char* text, DV_TYPE type) {
        CRequest request(pDoc);
        const int item = request.AppendChangeItem(pCell);
        CDV value(type);
        value.SetText(text);
        request.SetNewValue(item, field, &value);
        ASSERT_EQ(pDoc->RequestApply(request), 1);
    };
    set(pMember, CFieldIdConv::AppField2MapField(164, HL_SUBFIXTURE, ENTITY_LOCATION), "1", DV_LONG);
    pGrid->LoadData();
    const ROWCOL width = LeColumnTitled(*pGrid, "Width");
    const ROWCOL depth = LeColumnTitled(*pGrid, "Depth");
    const ROWCOL x = LeColumnTitled(*pGrid, "X Position");
    ASSERT_GT(width, 0u);
    ASSERT_GT(depth, 0u);
    ASSERT_GT(x, 0u);
    auto readOnly = [&](ROWCOL row, ROWCOL col) {
        const CGXStyle& style = pGrid->LookupStyleRowCol(row, col);
        return style.GetIncludeReadOnly() && style.GetReadOnly();
    };
    struct Case {
        ROWCOL row, col;
        bool readOnly;
    };
    for (const Case& c : {Case{1, width, true}, Case{1, depth, true}, Case{1, x, false}, Case{2, width, false}}) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(readOnly(c.row, c.col), c.readOnly);
    }
    // The planogram a fixture assembly: its members' measures are its own.
    auto* pSection = const_cast<CCubeCell*>(CLEGridView::PlanogramAbove(*pMember));
    ASSERT_NE(pSection, nullptr);
    set(pSection, CFieldIdConv::AppField2MapField(903, HL_SECTION, ENTITY_LOCATION), "F", DV_TEXT);
    pGrid->LoadData();
    EXPECT_FALSE(readOnly(1, width));
    EXPECT_FALSE(readOnly(1, depth));
}

// A planner placed at a location level cannot drill up to it or above: at the root level of
// their own location level the command is disabled and does nothing; one level below it works.
TEST_F(LayoutEditorOnSample, APlannersLocationLevelStopsTheDrillUp)
{
    CLEGridView* pGrid = OpenAtSubFixtures();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pGrid->m_RootLevel, HL_FIXTURE);
    const int before = CTsyLogon::m_locationLevel;
    struct Case {
        int userLevel;
        bool drills;
    };
    for (const Case& c : {Case{HL_FIXTURE, false}, Case{HL_SECTION, true}}) {
        SCOPED_TRACE(c.userLevel);
        CTsyLogon::m_locationLevel = c.userLevel;
        EXPECT_EQ(LeItemState(*pGrid, 124).enabled, c.drills ? TRUE : FALSE);
        pGrid->OnDrillUp();
        EXPECT_EQ(pGrid->GetCurrentLevel(), c.drills ? HL_FIXTURE : HL_SUBFIXTURE);
    }
    CTsyLogon::m_locationLevel = before;
}

namespace {

// The grid record of the position id (column 1); 0 when none shows it.
ROWCOL LeRowOfPosition(CLEGridView& grid, const std::string& position)
{
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
        if (std::string(grid.GetValueRowCol(row, 1)) == position)
            return row;
    return 0;
}


}  // namespace

// Facings of a product whose merchandise type is Softlines are not changed: the message, no
// command, and the cell shows the stored value.
TEST_F(LayoutEditorOnSample, ASoftlinesProductsFacingsAreRefused)
{
    const std::string position =
        Query("SELECT l.lv10loc_id FROM tsydata.lv10loc l JOIN tsydata.lv10merch m ON m.lv10merch_id = l.lv10merch_id"
              " JOIN tsyapp.merch_lkup k ON k.merch_id = m.merch_lkup WHERE k.merch_name = 'Softlines'"
              " AND l.lv9loc_id IS NOT NULL ORDER BY l.lv10loc_id LIMIT 1");
    ASSERT_FALSE(position.empty()) << "the sample holds socks";
    // The merchandise types are the separate merchandise table's (a setting of every user).
    const auto separateMerch = [](testsupport::PgTestDatabase& db, bool on) {
        db.Execute(std::string("DELETE FROM tsyapp.userpref WHERE tsy_user_id = -1 AND key_1 = 'SEPARATE_MERCH_TABLE';") +
                   (on ? "INSERT INTO tsyapp.userpref VALUES (-1, 'SEPARATE_MERCH_TABLE', '1')" : ""));
        CPreference::Cleanup();
        CPreference::Initialize();
    };
    separateMerch(*s_sample, true);
    ASSERT_EQ(CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0), 1);
    struct LeSeparateMerch {
        std::function<void()> off;
        ~LeSeparateMerch() { off(); }
    } restore{[&] { separateMerch(*s_sample, false); }};
    const std::string section = Query("SELECT lv7loc_id FROM tsydata.lv10loc WHERE lv10loc_id = " + position);
    CCubeCell* pSection = Cell(HL_SECTION, section.c_str());
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_TRUE(ChooseLevel(*pGrid, HL_PRODUCT));
    const ROWCOL row = LeRowOfPosition(*pGrid, position);
    ASSERT_GT(row, 0u);
    CCommandHistory* pHistory = m_app->GetGlobalDocument()->GetHistory();
    pHistory->ClearHistory();
    int checked = 0;
    for (const char* title : {"Facings Wide", "Facings High", "Facings Deep"}) {
        SCOPED_TRACE(title);
        const ROWCOL col = LeColumnTitled(*pGrid, title);
        if (col == 0)
            continue;
        ++checked;
        const std::string before = Text(*pGrid, row, col);
        const std::string after = before == "4" ? "5" : "4";
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Cannot modify facings for Softlines merchandise types.", IDOK);
        pGrid->SetValueRange(CGXRange(row, col), after.c_str());
        pGrid->OnEndEditing(row, col);
        EXPECT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(Text(*pGrid, row, col), before);
        EXPECT_EQ(pHistory->GetUndoCommand(), nullptr);
    }
    EXPECT_GE(checked, 1) << "the layout shows facings";
}

// Opening on a store whose next level has no layout in the user's grid set: the message, then
// Field Selection for that level; the fields chosen are the level's records' columns.
TEST_F(LayoutEditorOnSample, ALevelWithoutALayoutAsksForItsFieldsWhenOpening)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CCubeCell* pStore = StoreAbove(*pSection);
    ASSERT_NE(pStore, nullptr);
    CLocationHierarchy hierarchy;
    HL_TYPE next = HL_STORE;
    CString nextName;
    ASSERT_TRUE(hierarchy.GetNext(next, nextName));
    const std::string level = std::to_string(static_cast<int>(next));
    s_sample->Execute("UPDATE tsyapp.cfg_grid_fields SET level_id = level_id + 100 WHERE level_id = " + level +
                      " AND cfg_set_id IN (SELECT cfg_set_id FROM tsyapp.cfg_sets WHERE cfgmgr_type = 1)");
    CLEGridView* pGrid = nullptr;
    std::string caption;
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("No default field selection is available.", IDOK);
        testsupport::DialogScript script;
        script.OnDialog(142, [&](CDialog& dialog) {
            CString text;
            dialog.GetWindowText(text);
            caption = static_cast<LPCTSTR>(text);
            auto* pFields = dynamic_cast<CListBox*>(dialog.GetDlgItem(197));
            ASSERT_NE(pFields, nullptr);
            ASSERT_GT(pFields->GetCount(), 0);
            pFields->SetSel(-1, FALSE);
            pFields->SetSel(0, TRUE);
            testsupport::ClickButton(dialog, 181);
            testsupport::ClickButton(dialog, IDOK);
        });
        pGrid = OpenEditor(pStore);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    s_sample->Execute("UPDATE tsyapp.cfg_grid_fields SET level_id = level_id - 100 WHERE level_id = " +
                      std::to_string(static_cast<int>(next) + 100));
    ASSERT_NE(pGrid, nullptr);
    EXPECT_NE(caption.find("Field Selection"), std::string::npos) << caption;
    EXPECT_EQ(pGrid->GetCurrentLevel(), next);
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    ASSERT_NE(pCfg, nullptr);
    EXPECT_EQ(pCfg->GetLevel(), static_cast<int>(next));
    EXPECT_EQ(pCfg->GetFieldCount(), 2) << "the header and the field chosen";
    EXPECT_EQ(pGrid->GetColCount(), 1u);
    EXPECT_EQ(std::to_string(pGrid->GetRowCount()),
              Query("SELECT count(*) FROM tsydata.lv" + level + "loc WHERE lv4loc_id = " +
                    std::to_string(pStore->GetLongValue(1))));
}

// A drill whose level gives no plane leaves levels, layout, drill planes and records as they
// were.
TEST_F(LayoutEditorOnSample, ADrillThatGetsNoPlaneChangesNothing)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pGrid->GetCurrentLevel(), HL_FIXTURE);
    const ROWCOL rows = pGrid->GetRowCount();
    const std::string first = Text(*pGrid, 1, 1);
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    // A layout of data the document holds no plane for.
    pGrid->m_viewCfg.SetPlaneType(PLANE_ASSORTMENT);
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    ASSERT_TRUE(pGrid->CanDrillDown());
    pGrid->SendMessage(WM_COMMAND, 125);
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_FIXTURE);
    EXPECT_EQ(pGrid->m_RootLevel, HL_SECTION);
    EXPECT_EQ(pGrid->GetRootCell(), pSection);
    EXPECT_EQ(pGrid->GetCurrentGridCfg(), pCfg);
    EXPECT_EQ(pGrid->GetDrillPlaneArray()->GetSize(), 1);
    EXPECT_EQ(pGrid->GetRowCount(), rows);
    EXPECT_EQ(Text(*pGrid, 1, 1), first);
    // With the plane to be had again the same drill goes down.
    pGrid->m_viewCfg.SetPlaneType(PLANE_NONE);
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    pGrid->SendMessage(WM_COMMAND, 125);
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_SUBFIXTURE);
}

// Grouped by a lookup field, a subtotal record shows the key's text; grouped by the colour,
// its colour as a box drawn in that colour.
TEST_F(LayoutEditorOnSample, ASubtotalShowsALookupKeysTextAndAColourKeysBox)
{
    const std::string section = "1011";
    const std::string firstTwo = "SELECT lv10loc_id FROM tsydata.lv10loc WHERE lv7loc_id = " + section +
                                 " AND lv9loc_id IS NOT NULL ORDER BY lv10loc_id LIMIT 2";
    s_sample->Execute("UPDATE tsydata.lv10loc SET layer = 2, loc_color = 255 WHERE lv10loc_id IN (" + firstTwo + ")");
    CCubeCell* pSection = Cell(HL_SECTION, section.c_str());
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    CGridCfg* pCfg = nullptr;
    ASSERT_TRUE(pGrid->m_pEditorGridSet->GetGridCfg(HL_PRODUCT, pCfg));
    ASSERT_NE(pCfg, nullptr);
    const WORD layer = CFieldIdConv::AppField2MapField(79, HL_PRODUCT, ENTITY_LOCATION);
    const WORD colour = CFieldIdConv::AppField2MapField(13, HL_PRODUCT, ENTITY_LOCATION);
    ASSERT_NE(layer, 0);
    ASSERT_NE(colour, 0);
    LeAddField(*m_app, *pCfg, layer, "Layer", DV_LONG);
    LeAddField(*m_app, *pCfg, colour, "Colour", DV_LONG);
    ASSERT_TRUE(ChooseLevel(*pGrid, HL_PRODUCT));
    const ROWCOL layerCol = LeColumnTitled(*pGrid, "Layer");
    const ROWCOL colourCol = LeColumnTitled(*pGrid, "Colour");
    ASSERT_GT(layerCol, 0u);
    ASSERT_GT(colourCol, 0u);
    pGrid->m_bSubTotals = 1;

    // By layer: the base layer's products, then the two moved to layer 2.
    LeSortBy(*pCfg, {{LeFieldTitled(*pCfg, "Layer"), 0}});
    pGrid->OnLevelChange(true);
    std::vector<std::string> keys;
    for (ROWCOL row = 1; row <= pGrid->GetRowCount(); ++row)
        if (Text(*pGrid, row, 0) == "SubTotal")
            keys.push_back(Text(*pGrid, row, layerCol));
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"Autumn 2026", "Base Layer"}));

    // By colour: the red group's subtotal holds a box of its colour.
    LeSortBy(*pCfg, {{LeFieldTitled(*pCfg, "Colour"), 0}});
    pGrid->OnLevelChange(true);
    ROWCOL red = 0;
    for (ROWCOL row = 1; row <= pGrid->GetRowCount(); ++row)
        if (Text(*pGrid, row, 0) == "SubTotal" && Text(*pGrid, row, colourCol) == "255")
            red = row;
    ASSERT_GT(red, 0u);
    EXPECT_EQ(pGrid->LookupStyleRowCol(red, colourCol).GetControl(), IDS_CTRL_COLORBOX);
    pGrid->SetRowHeight(red, red, 40);
    pGrid->SetColWidth(colourCol, colourCol, 80);
    pGrid->SetTopRow(red);
    pGrid->SetLeftCol(colourCol);
    const QImage image = testsupport::ClientPicture(*pGrid);
    testsupport::SaveScreenshot(*pGrid, "layout-editor-colour-subtotal");
    const CRect cell = pGrid->CalcRectFromRowCol(red, colourCol, red, colourCol);
    ASSERT_FALSE(cell.IsRectEmpty());
    const QColor centre = image.pixelColor(cell.CenterPoint().x, cell.CenterPoint().y);
    EXPECT_EQ(centre.name(), QColor(255, 0, 0).name());
}

// With headers sized to their titles, a field edit that keeps the title keeps the width the
// planner typed; a new title is wrapped and sizes its column again.
TEST_F(LayoutEditorOnSample, AFieldEditWithoutANewTitleKeepsAWrappedHeadersWidth)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    pGrid->m_bAutoSizeHeaders = TRUE;
    pGrid->LoadData();
    const ROWCOL col = 2;
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    const std::string title = static_cast<LPCTSTR>(pCfg->GetFieldDef(static_cast<int>(col))->GetFieldTitle());
    int wrappedWidth = 0;
    const CString wrapped = CTsyViewGrid::FormatHeader(title.c_str(), wrappedWidth);
    EXPECT_EQ(Text(*pGrid, 0, col), std::string(wrapped));
    EXPECT_EQ(pCfg->GetFieldDef(static_cast<int>(col))->GetFieldWidth(), wrappedWidth);
    const int average = pGrid->GetColWidth(col) / wrappedWidth;
    ASSERT_GT(average, 0);
    // A width typed with the title kept stays; a new title is wrapped and sizes its column.
    struct Case {
        int control;
        const char* text;
        bool titleChanged;
        std::string header;
        int width;
    };
    int newWidth = 0;
    const std::string rewrapped = static_cast<LPCTSTR>(CTsyViewGrid::FormatHeader("Fixture Name Of The Planogram", newWidth));
    for (const Case& c : {Case{CEditFieldsDlg::kWidth, "31", false, std::string(wrapped), 31},
                          Case{CEditFieldsDlg::kTitle, "Fixture Name Of The Planogram", true, rewrapped, newWidth}}) {
        SCOPED_TRACE(c.text);
        {
            testsupport::DialogScript script;
            script.OnDialog(CEditFieldsDlg::IDD, [&](CDialog& d) {
                testsupport::TypeText(d, c.control, c.text);
                testsupport::ClickButton(d, IDOK);
            });
            pGrid->EditFieldDef(0, col);
        }
        EXPECT_EQ(pGrid->m_bTitleChanged, c.titleChanged ? TRUE : FALSE);
        EXPECT_EQ(Text(*pGrid, 0, col), c.header);
        EXPECT_EQ(pGrid->GetCurrentGridCfg()->GetFieldDef(static_cast<int>(col))->GetFieldWidth(), c.width);
        EXPECT_EQ(pGrid->GetColWidth(col), c.width * average);
    }
}

// While the main frame applies a batch, the editor follows no single change; the batch's
// closing hint reloads it once. Without a batch that hint changes nothing.
TEST_F(LayoutEditorOnSample, ABatchOfChangesIsShownOnceOnItsClosingHint)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL facings = LeColumnTitled(*pGrid, "Facings Wide");
    ASSERT_GT(facings, 0u);
    CCubeCell* pCell = pGrid->GetRecordCell(1);
    ASSERT_NE(pCell, nullptr);
    const std::string before = Text(*pGrid, 1, facings);
    const std::string after = before == "6" ? "7" : "6";
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    auto apply = [&](const std::string& text) {
        CRequest request(pDoc);
        const int item = request.AppendChangeItem(pCell);
        CDV value(DV_LONG);
        value.SetText(text.c_str());
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(403, HL_PRODUCT, ENTITY_LOCATION), &value);
        ASSERT_EQ(pDoc->RequestApply(request), 1);
    };
    m_app->m_bBulkChangeGrid = 1;
    apply(after);
    EXPECT_EQ(Text(*pGrid, 1, facings), before) << "not followed during the batch";
    pDoc->UpdateAllViews(nullptr, HINT_DOC_CHANGED, nullptr);
    m_app->m_bBulkChangeGrid = 0;
    EXPECT_EQ(Text(*pGrid, 1, facings), after);

    // Outside a batch the closing hint alone reloads nothing: a cell written by hand stays.
    pGrid->SetValueRange(CGXRange(1, facings), "written");
    pDoc->UpdateAllViews(nullptr, HINT_DOC_CHANGED, nullptr);
    EXPECT_EQ(Text(*pGrid, 1, facings), "written");
    pGrid->SetValueRange(CGXRange(1, facings), after.c_str());
    // And a single change is followed again.
    apply(before);
    EXPECT_EQ(Text(*pGrid, 1, facings), before);
}

TEST_F(LayoutEditorOnSample, ItsBarDrillsFreezesAndReachesTheFilterAndTheGridGroup)
{
    CCubeCell* pSection = Cell(HL_SECTION, "1011");
    ASSERT_NE(pSection, nullptr);
    CLEGridView* pGrid = OpenEditor(pSection);
    ASSERT_NE(pGrid, nullptr);
    CToolBar* pBar = pGrid->m_pToolBar;
    ASSERT_NE(pBar, nullptr);
    std::vector<UINT> ids;
    for (int i = 0; i < pBar->GetCount(); ++i)
        ids.push_back(pBar->GetItemID(i));
    EXPECT_EQ(ids, (std::vector<UINT>{124, 125, 0, 113, 0, 109, 32906, 32858, 32959, 32934, 32866, 33208, 0, 33042,
                                      50040, 50038, 33130, 0, 57607}));
    // The level box stands on button 3, no padding around it.
    CRect place, box;
    pBar->GetItemRect(3, &place);
    pGrid->m_pLevelCombo->GetWindowRect(&box);
    pBar->ScreenToClient(&box);
    EXPECT_EQ(box.left, place.left);
    testsupport::SaveScreenshot(*pGrid->GetParentFrame(), "layout-editor-bar");

    // The bar's buttons as a planner clicks them, after the idle pass has updated them.
    const auto click = [&](UINT command) {
        pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        CRect r;
        pBar->GetItemRect(pBar->CommandToIndex(command), &r);
        testsupport::ClickAt(*pBar, r.CenterPoint().x, r.CenterPoint().y);
        testsupport::ProcessPendingEvents();
    };
    const std::string firstFixture = Text(*pGrid, 1, 1);
    pGrid->SelectRange(CGXRange().SetRows(1), TRUE);
    click(125);
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_SUBFIXTURE) << "Drill Down";
    EXPECT_EQ(std::to_string(pGrid->GetRootCell()->GetLongValue(1)), firstFixture);
    click(124);
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_FIXTURE) << "Drill Up";

    // Freeze: checked, the first columns stay.
    pGrid->SelectRange(CGXRange().SetCols(2), TRUE);
    click(33042);
    EXPECT_TRUE(pGrid->m_bFrozen);
    EXPECT_GT(pGrid->GetFrozenCols(), 0u);
    click(33042);
    EXPECT_FALSE(pGrid->m_bFrozen);
    EXPECT_EQ(pGrid->GetFrozenCols(), 0u);

    // Tools > Filter and Headers/Footers are the editor's: enabled where they were grey.
    EXPECT_TRUE(LeItemState(*pGrid, 32906).enabled);
    EXPECT_TRUE(LeItemState(*pGrid, 33040).enabled);
    EXPECT_FALSE(LeItemState(*pGrid, 33208).enabled) << "the legend waits for highlighting";
}

TEST_F(LayoutEditorOnSample, TheBarsChartDrawsEachProductsFacingsInProportion)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL facings = LeColumnTitled(*pGrid, "Facings Wide");
    ASSERT_GT(facings, 0u);
    ASSERT_GE(pGrid->GetRowCount(), 2u);
    // One product of three facings, the next of one.
    const BOOL lock = pGrid->LockReadOnly(FALSE);
    pGrid->SetValueRange(CGXRange(1, facings), "3");
    pGrid->SetValueRange(CGXRange(2, facings), "1");
    pGrid->LockReadOnly(lock);
    pGrid->SetCurrentCell(1, facings);
    const gridgroup::ChartSeen chart = gridgroup::ClickChart(*pGrid->m_pToolBar, "layout-editor-facings-chart");
    ASSERT_TRUE(chart.shown);
    EXPECT_EQ(chart.title, "Facings Wide");
    EXPECT_NEAR(chart.firstOverSecond, 3.0, 0.1) << "a bar of three facings three times as tall as one of one";
}

// File > Print of the products: every UPC, id and name whole on one line of the page, the
// titles' words whole, the planogram's name above and the page number below, and the grid
// lines drawn.
TEST_F(LayoutEditorOnSample, ItsPrintoutHoldsEveryUpcIdAndNameWholeWithTheTitlesAndThePageNumber)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL upc = LeColumnTitled(*pGrid, "UPC");
    const ROWCOL name = LeColumnTitled(*pGrid, "Product");
    ASSERT_GT(upc, 0u);
    ASSERT_GT(name, 0u);
    ASSERT_GT(pGrid->GetRowCount(), 1u);
    testsupport::TempDir folder;
    const std::filesystem::path file = PrintToPdf(*pGrid, folder.path());
    ASSERT_FALSE(file.empty()) << "no PDF written";
    ASSERT_EQ(testsupport::PdfPageCount(file), 1);
    // In the page's layout a line of text is a line of the grid: each value on one line.
    std::string text = testsupport::PdfText(file, 1, true);
    // The PDF's font joins "ff" and "fi" into single glyphs; pdftotext gives them as such.
    for (const auto& [ligature, letters] : std::vector<std::pair<std::string, std::string>>{
             {"\xEF\xAC\x80", "ff"}, {"\xEF\xAC\x81", "fi"}, {"\xEF\xAC\x82", "fl"}})
        for (size_t at = text.find(ligature); at != std::string::npos; at = text.find(ligature, at))
            text.replace(at, ligature.size(), letters);
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    auto onOneLine = [&](const std::string& value) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(value) != std::string::npos; });
    };
    for (ROWCOL r = 1; r <= pGrid->GetRowCount(); ++r)
        for (ROWCOL c : {ROWCOL(1), upc, name}) {
            const std::string value = Text(*pGrid, r, c);
            if (!value.empty())
                EXPECT_TRUE(onOneLine(value)) << "row " << r << " column " << c << ": " << value << "\n" << text;
        }
    // The titles' words whole as well.
    for (ROWCOL c = 1; c <= pGrid->GetColCount(); ++c) {
        std::istringstream title(Text(*pGrid, 0, c));
        for (std::string word; title >> word;)
            EXPECT_TRUE(onOneLine(word)) << "title of column " << c << ": " << word;
    }
    EXPECT_NE(text.find(Query("SELECT lv7loc_name FROM tsydata.lv7loc WHERE lv7loc_id = 1011")), std::string::npos);
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
    // A measure's title carries its unit on paper as on screen.
    EXPECT_NE(text.find(CAppOptions::Metric() ? "(m.)" : "(ft.)"), std::string::npos);
    // The grid lines: a dark column of pixels beside the first data column on the page's picture.
    const QImage page = testsupport::PdfPageImage(file, 1, 72, folder.path());
    ASSERT_FALSE(page.isNull());
    // The grid stands in the page's top third, below the title: a line between two columns
    // runs down all its rows.
    int lineColumns = 0;
    for (int x = 0; x < page.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < page.height() / 3; ++y)
            dark += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
        lineColumns += dark >= 6 * 12 ? 1 : 0;
    }
    EXPECT_GE(lineColumns, static_cast<int>(pGrid->GetColCount())) << "a grid line beside every column";
}

namespace {

// The columns of a picture that hold ink (a pixel darker than the grid lines' grey) within the
// rectangle: the first and the last, or -1 and -2 when none does.
std::pair<int, int> InkColumns(const QImage& picture, const CRect& rect)
{
    int first = -1, last = -2;
    for (int x = std::max(0, static_cast<int>(rect.left)); x < std::min(picture.width(), static_cast<int>(rect.right)); ++x)
        for (int y = std::max(0, static_cast<int>(rect.top)); y < std::min(picture.height(), static_cast<int>(rect.bottom)); ++y)
            if (qGray(picture.pixel(x, y)) < 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

}  // namespace

// On the screen, the products' ids, UPCs and names show whole in their cells, as wide as the
// same text drawn alone in the cell's font, and each word of a title fits its column.
TEST_F(LayoutEditorOnSample, OnTheScreenEveryValueShowsWholeAndNoTitleWordIsWiderThanItsColumn)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    CFrameWnd* pFrame = pGrid->GetParentFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->MoveWindow(0, 0, 1600, 500);
    testsupport::PumpMessages();
    const QImage picture = testsupport::ClientPicture(*pGrid);
    CRect client;
    pGrid->GetClientRect(&client);
    // The current cell's frame is ink of its own: that cell is left out.
    ROWCOL currentRow = 0, currentCol = 0;
    pGrid->GetCurrentCell(currentRow, currentCol);
    int checked = 0;
    for (ROWCOL col = 1; col <= pGrid->GetColCount(); ++col) {
        if (pGrid->GetColWidth(col) == 0)
            continue;
        const std::string title = Text(*pGrid, 0, col);
        // Each word of the title no wider than the column in the header's font.
        {
            CClientDC dc(pGrid);
            CGXStyle style;
            pGrid->ComposeStyleRowCol(0, col, &style);
            CFont* pOld = dc.SelectObject(pGrid->LookupFont(style.GetFont()));
            std::istringstream words(title);
            for (std::string word; words >> word;)
                EXPECT_LE(dc.GetTextExtent(word.c_str()).cx + 4, pGrid->GetColWidth(col)) << title << ": " << word;
            dc.SelectObject(pOld);
        }
        for (ROWCOL row = 1; row <= std::min<ROWCOL>(pGrid->GetRowCount(), 8); ++row) {
            const std::string text = Text(*pGrid, row, col);
            CRect cell = pGrid->CalcRectFromRowColEx(row, col);
            if (text.empty() || cell.right > client.right || cell.bottom > client.bottom ||
                (row == currentRow && col == currentCol))
                continue;
            cell.DeflateRect(1, 1);
            // The same text drawn alone in the cell's font.
            CGXStyle style;
            pGrid->ComposeStyleRowCol(row, col, &style);
            testsupport::DibSection alone(1000, 40);
            ::PatBlt(alone.hdc, 0, 0, 1000, 40, WHITENESS);
            ::SelectObject(alone.hdc, pGrid->LookupFont(style.GetFont())->GetSafeHandle());
            ::SetBkMode(alone.hdc, TRANSPARENT);
            ::TextOut(alone.hdc, 10, 5, text.c_str(), static_cast<int>(text.size()));
            const auto [aloneFirst, aloneLast] = InkColumns(alone.Picture(), CRect(0, 0, 1000, 40));
            const auto [shownFirst, shownLast] = InkColumns(picture, cell);
            if (aloneFirst < 0)
                continue;
            EXPECT_NEAR(shownLast - shownFirst, aloneLast - aloneFirst, 1)
                << title << " row " << row << ": \"" << text << "\" is cut in a column " << pGrid->GetColWidth(col)
                << " pixels wide";
            ++checked;
        }
    }
    EXPECT_GE(checked, 20) << "too few cells on the screen to tell";
    testsupport::SaveScreenshot(*pGrid, "layout-editor-columns-whole");
}

// A measure's title carries the unit of the measure mode (Options > Metric and U.S.), by its
// field's format: small lengths in millimetres or inches, large ones in metres or feet; other
// fields none. Swapped, the header column shows the same titles; the tip is the title.
TEST_F(LayoutEditorOnSample, ItsTitlesCarryTheUnitsOfTheMeasureMode)
{
    const BOOL wasMetric = CAppOptions::Metric();
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    ASSERT_NE(pCfg, nullptr);
    const int x = LeFieldTitled(*pCfg, "X Position");
    const int facings = LeFieldTitled(*pCfg, "Facings Wide");
    ASSERT_GT(x, 0);
    ASSERT_GT(facings, 0);
    const FMT_TYPE stored = pCfg->GetFieldDef(x)->GetFieldFormat();
    EXPECT_EQ(stored, FMT_M) << "the sample keeps positions in metres";
    struct Case {
        FMT_TYPE format;
        UINT command;  // 32967 Metric, 32849 U.S.
        const char* title;
    };
    const Case cases[] = {{FMT_M, 32849, "X Position (ft.)"},  {FMT_M, 32967, "X Position (m.)"},
                          {FMT_MM, 32849, "X Position (in.)"}, {FMT_MM, 32967, "X Position (mm.)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        pCfg->GetFieldDef(x)->SetFieldFormat(c.format);
        pGrid->SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(CAppOptions::Metric(), c.command == 32967 ? TRUE : FALSE);
        EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, x)), c.title);
        CGXStyle style;
        pGrid->ComposeStyleRowCol(0, x, &style);
        EXPECT_EQ(std::string(style.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT).GetValue()), c.title);
        EXPECT_EQ(std::string(pGrid->GetValueRowCol(0, facings)), "Facings Wide") << "a count has no unit";
    }
    pGrid->SendMessage(WM_COMMAND, 32934);
    ASSERT_FALSE(pGrid->m_bRecordsInRows);
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(x, 0)), "X Position (mm.)");
    EXPECT_EQ(std::string(pGrid->GetValueRowCol(facings, 0)), "Facings Wide");
    pGrid->SendMessage(WM_COMMAND, 32934);
    pCfg->GetFieldDef(x)->SetFieldFormat(stored);
    pGrid->SendMessage(WM_COMMAND, wasMetric ? 32967 : 32849);
}

// Currency on the bar with CURRENCY_FORMAT 1: the summed price column's total shows in
// thousands ("$1,234.5K"), and a second click shows it whole again; HTML on the bar writes the
// file the planner names, whose grid table holds the products' UPCs in the grid's order.
TEST_F(LayoutEditorOnSample, CurrencyShowsTheTotalsInThousandsAndHtmlWritesTheUpcsInOrder)
{
    const std::string product =
        Query("SELECT min(lv10mast_id) FROM tsydata.lv10loc WHERE lv7loc_id IN (SELECT lv7loc_id FROM tsydata.lv7loc"
              " WHERE lv7loc_id = 1011) AND placed = 1");
    ASSERT_FALSE(product.empty());
    s_sample->Execute("UPDATE tsydata.lv10mast SET price = price + 1234000 WHERE lv10mast_id = " + product);
    const int decimals = CPreference::GetSetting("NUMBER_OF_DECIMALS", 0);
    CPreference::WriteSetting("CURRENCY_FORMAT", 1);
    CPreference::WriteSetting("NUMBER_OF_DECIMALS", 1);
    CGridSummaryData::ForgetPreferences();
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    s_sample->Execute("UPDATE tsydata.lv10mast SET price = price - 1234000 WHERE lv10mast_id = " + product);
    ASSERT_NE(pGrid, nullptr);
    const ROWCOL price = LeColumnTitled(*pGrid, "Price");
    const ROWCOL upc = LeColumnTitled(*pGrid, "UPC");
    ASSERT_GT(price, 0u);
    ASSERT_GT(upc, 0u);
    pGrid->m_bShowTotals = TRUE;
    pGrid->OnLevelChange(true);
    const ROWCOL totals = pGrid->GetRowCount();
    ASSERT_EQ(Text(*pGrid, totals, 0), "Totals");
    CToolBar* pBar = pGrid->m_pToolBar;
    ASSERT_NE(pBar, nullptr);
    const std::string whole = Text(*pGrid, totals, price);
    ASSERT_EQ(whole.rfind("$1,234,", 0), 0u) << whole;

    gridgroup::ClickCommand(*pBar, 50040);
    const std::string thousands = Text(*pGrid, pGrid->GetRowCount(), price);
    EXPECT_EQ(thousands.rfind("$1,234.", 0), 0u) << thousands;
    EXPECT_EQ(thousands.size(), std::string("$1,234.5K").size()) << thousands;
    EXPECT_EQ(thousands.back(), 'K') << thousands;
    gridgroup::ClickCommand(*pBar, 50040);
    EXPECT_EQ(Text(*pGrid, pGrid->GetRowCount(), price), whole);
    CPreference::WriteSetting("CURRENCY_FORMAT", 0);
    CPreference::WriteSetting("NUMBER_OF_DECIMALS", decimals);
    CGridSummaryData::ForgetPreferences();

    testsupport::TempDir folder;
    const std::filesystem::path file = folder.path() / "products.html";
    ASSERT_TRUE(gridgroup::ClickHtml(*pBar, file));
    ASSERT_TRUE(std::filesystem::exists(file));
    int column = 0;
    for (ROWCOL c = 1; c <= upc; ++c)
        column += pGrid->IsColHidden(c) ? 0 : 1;
    std::vector<std::string> upcs;
    for (ROWCOL r = 1; r < pGrid->GetRowCount(); ++r)
        upcs.push_back(Text(*pGrid, r, upc));
    upcs.push_back(Text(*pGrid, pGrid->GetRowCount(), upc));
    EXPECT_EQ(gridgroup::HtmlColumn(file, column), upcs);
}

// File > Print with the highlight legend open: below the grid, on its last page or a page of
// its own where the page has no room, the legend headed "Highlight Legend".
TEST_F(LayoutEditorOnSample, ItsPrintoutWithTheLegendOpenEndsInAHighlightLegendPage)
{
    CLEGridView* pGrid = OpenAtLevel(HL_PRODUCT);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_NE(pGrid->GetHighlightSet(), nullptr);
    CGridCfg* pCfg = pGrid->GetCurrentGridCfg();
    const int facings = LeFieldTitled(*pCfg, "Facings Wide");
    ASSERT_GT(facings, 0);
    auto* pHighlight = new FHighlight;
    pHighlight->SetMode(HLT_LOWEST_N);
    pHighlight->SetField(pCfg->GetFieldDef(facings)->GetFieldId());
    pHighlight->SetThreshold(2);
    pHighlight->SetThresholdColor(RGB(255, 0, 0));
    pGrid->GetHighlightSet()->SetHighlight(HL_PRODUCT, pHighlight);
    pGrid->GetHighlightSet()->SetShowLegend(1);
    pGrid->SendMessage(WM_COMMAND, 32866);
    ASSERT_NE(pGrid->m_pLegendBox, nullptr);

    testsupport::TempDir folder;
    const std::filesystem::path file = PrintToPdf(*pGrid, folder.path());
    ASSERT_FALSE(file.empty()) << "no PDF written";
    const int pages = testsupport::PdfPageCount(file);
    ASSERT_GE(pages, 1);
    const std::string last = testsupport::PdfText(file, pages, true);
    const size_t legend = last.find("Highlight Legend");
    ASSERT_NE(legend, std::string::npos) << last;
    EXPECT_NE(last.find("Facings Wide", legend), std::string::npos) << "the legend's field below its title\n" << last;
    // Below the grid: its last product's UPC stands before the legend on the page.
    const std::string lastUpc = Text(*pGrid, pGrid->GetRowCount(), LeColumnTitled(*pGrid, "UPC"));
    if (pages == 1 && !lastUpc.empty())
        EXPECT_LT(last.find(lastUpc), legend) << last;
    pGrid->SendMessage(WM_COMMAND, 32866);
}
