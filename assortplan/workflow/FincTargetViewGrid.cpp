/*
 * Shows an assortment plan's goals as a grid, with one block of rows per shown measure: a heading,
 * one row per category, then a total. OnInitialUpdate sorts the document's categories, lays out
 * the blocks through BuildRows and then fills them through LoadValues; Rebuild repeats the last
 * two steps after a field selection or a document hint. Rows are recognised by the CTargetCellItem
 * attached to their cell style, and the view owns those items in m_Items, so FreeCellItems must
 * detach them before a new layout. Row visibility depends on m_nRowMode, on the category picked in
 * the frame's combo box and on m_nFirstHiddenRow, and HideComponentRows has to run last because
 * the other steps can reveal the rows it hides.
 */
#include "workflow/FincTargetViewGrid.h"

#include "ClusterSplitterFrame.h"
#include "cluster/FieldSelection.h"
#include "workflow/AssortHints.h"
#include "workflow/IdText.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "CubeDoc.h"

#include "DataDef.h"
#include "FldList.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include "CfgSet.h"
#include "GridCfg.h"

#include "GXControl.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "GridSummaryData.h"
#include "NumericEditControl.h"

#include "shell/RivletApp.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CFincTargetViewGrid, CTsyViewGrid)

namespace {

// The message map matches on the number alone, so these ids must equal the ones that the menus and
// the frame's combo box send.
const UINT kTargetFieldSelection = 32858;
const UINT kTargetFilter = 32906;
const UINT kTargetFormatGrid = 32959;
const UINT kTargetFind = 32798;
const UINT kTargetSort = 109;
const UINT kTargetChart = 50038;
const UINT kTargetAssortment = 33042;
const UINT kTargetCategoryBox = 113;
const int kTargetGridSetType = 28;
const COLORREF kTargetHeadingColour = RGB(0, 255, 255);
// Indexed by column number starting at column 0, so there must be an entry for each column up to
// kGoalShare.
const int kTargetColumnWidths[] = {296, 98, 98, 98, 98, 98, 99, 101};

}  // namespace

BEGIN_MESSAGE_MAP(CFincTargetViewGrid, CTsyViewGrid)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_COMMAND(kTargetFieldSelection, OnFieldSelection)
    ON_COMMAND(kTargetFilter, OnFilterCommand)
    ON_UPDATE_COMMAND_UI(kTargetFilter, OnUpdateFilter)
    ON_UPDATE_COMMAND_UI(kTargetFormatGrid, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kTargetFind, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kTargetSort, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kTargetChart, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kTargetAssortment, OnUpdateDisabled)
    ON_CBN_SELCHANGE(kTargetCategoryBox, OnSelChangeCategory)
    ON_MESSAGE(WM_PLANGOAL_REQUEST, OnGoalRequest)
END_MESSAGE_MAP()

CFincTargetViewGrid::CFincTargetViewGrid() { m_pCategories = new CPtrList(10); }

// Only the category list itself is deleted here. The CIdText entries in it are borrowed from the
// document's category list and must not be deleted with it.
CFincTargetViewGrid::~CFincTargetViewGrid()
{
    // After a normal OnDestroy the items are already gone and this call finds nothing to detach.
    FreeCellItems();
    delete m_pCategories;
    m_Working.clear();
    for (CCubeCell** ppCell : {&m_pPlanCell, &m_pHistoryCell, &m_pTargetCell}) {
        if (*ppCell) {
            (*ppCell)->DeleteData();
            delete *ppCell;
            *ppCell = nullptr;
        }
    }
    delete m_pPlanDef;
    delete m_pHistoryDef;
    delete m_pTargetDef;
    if (m_pGridSet)
        m_pGridSet->Discard();
    m_pGridSet = nullptr;
}

// Goes straight to CView::OnCreate, so the creation handlers of the grid classes in between do not
// run. Returning -1, also when the status bar cannot be made, makes Windows abandon the window.
int CFincTargetViewGrid::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Keeps the view's own painting from drawing over its child windows.
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    return CreateStatusBar() ? 0 : -1;
}

void CFincTargetViewGrid::OnDestroy()
{
    // The items are released while the window and its grid still exist, because detaching them
    // writes to cell styles.
    FreeCellItems();
    CTsyViewGrid::OnDestroy();
}

void CFincTargetViewGrid::OnSetFocus(CWnd* pOldWnd) { CWnd::OnSetFocus(pOldWnd); }

// The format depends on the row's measure only, so every column of a row shares it. A measure
// without a target field gives 0.
int CFincTargetViewGrid::GetNumericFieldFormat(ROWCOL nRow, ROWCOL)
{
    const CMapField* pField = MeasureField(GetMeasureIndex(nRow), kTargetEntity);
    return pField ? pField->GetFormatType() : 0;
}

// A stored width below 10, even 0, is reported as 10, so no column can shrink out of reach.
int CFincTargetViewGrid::GetColWidth(ROWCOL nCol) { return std::max(CGXGridCore::GetColWidth(nCol), 10); }

// Prefers the frame recorded in the document and falls back to the window's parent frame. The
// result is null when neither is a CClusterSplitterFrame, so callers have to test it.
CClusterSplitterFrame* CFincTargetViewGrid::PlanFrame() const
{
    if (m_pAssortDoc && m_pAssortDoc->m_pFrame)
        if (auto* pFrame = dynamic_cast<CClusterSplitterFrame*>(m_pAssortDoc->m_pFrame))
            return pFrame;
    return dynamic_cast<CClusterSplitterFrame*>(GetParentFrame());
}

CComboBox* CFincTargetViewGrid::CategoryBox() const
{
    CClusterSplitterFrame* pFrame = PlanFrame();
    return pFrame ? pFrame->GetComboPtr() : nullptr;
}

// Translates in two steps: the measure's map field becomes an application field, which is then
// looked up as a map field of the given entity at HL_LOCATION1. The same measure can thus be read
// from the history, plan or target entity. A failed step gives 0.
WORD CFincTargetViewGrid::EntityField(const CFieldDef* pMeasure, DWORD entity)
{
    if (!pMeasure || !pMeasure->GetFieldId())
        return 0;
    const int app = CFieldIdConv::MapField2AppField(pMeasure->GetFieldId());
    return app ? CFieldIdConv::AppField2MapField(app, HL_LOCATION1, entity) : 0;
}

const CMapField* CFincTargetViewGrid::MeasureField(int measure, DWORD entity) const
{
    const WORD field = EntityField(GetMeasure(measure), entity);
    CRivletApp* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return field && pApp ? pApp->GetMapField(field) : nullptr;
}

int CFincTargetViewGrid::AppFieldOf(int measure) const
{
    const CFieldDef* pMeasure = GetMeasure(measure);
    return pMeasure ? CFieldIdConv::MapField2AppField(pMeasure->GetFieldId()) : 0;
}

// A measure takes adjustments only if it has a target field, its application field lies in 500 to
// 600 with both ends included, and its column type is not 2. Field 600 can pass, 601 cannot.
BOOL CFincTargetViewGrid::IsAdjustable(int measure) const
{
    const CMapField* pTarget = MeasureField(measure, kTargetEntity);
    const int app = AppFieldOf(measure);
    return pTarget && app >= 500 && app <= 600 && pTarget->GetColumnType() != 2;
}

// A share column belongs to the same entity as the amount it is taken from. The remaining columns,
// adjustment and goal among them, fall to the target entity.
DWORD CFincTargetViewGrid::ColumnEntity(int column)
{
    switch (column) {
    case kHistory:
    case kHistoryShare: return kHistoryEntity;
    case kPlan:
    case kPlanShare: return kPlanEntity;
    default: return kTargetEntity;
    }
}

// Finds the item through the cell's style, so it works only after BuildRows has attached it. The
// pointer stays owned by m_Items and is dead after FreeCellItems. Row 0, rows past the end and
// cells without an item give null.
CTargetCellItem* CFincTargetViewGrid::RowItem(ROWCOL row, ROWCOL col)
{
    if (row < 1 || row > GetRowCount())
        return nullptr;
    CGXStyle style;
    if (!GetStyleRowCol(row, col, style, gxCopy, 0))
        return nullptr;
    return static_cast<CTargetCellItem*>(style.GetItemDataPtr());
}

// Changes the value alone; the item pointer and read-only flag in the cell's style stay. A
// read-only cell accepts the write only while LockReadOnly(FALSE) is in force.
void CFincTargetViewGrid::WriteCell(ROWCOL row, ROWCOL col, const CString& text)
{
    SetValueRange(CGXRange(row, col), text, gxOverride, 0, GX_INVALIDATE);
}

// For example 25 of 200 gives "12.50%". A zero whole is answered up front, which avoids the
// division.
CString CFincTargetViewGrid::ShareText(double part, double whole)
{
    if (whole == 0)
        return "0.00%";
    CString text;
    text.Format("%3.2f", part / whole * 100.0);
    return text + "%";
}

// Reads an amount as a user types it, dropping separators and currency signs and applying a K or M
// suffix. "$1,234.5K" leaves "1234.5" with a multiplier of 1000 and gives 1234500. Text without a
// usable number gives 0, which a caller cannot tell from a typed zero.
double CFincTargetViewGrid::ParseAmount(const CString& text)
{
    std::string rest;
    double multiplier = 1;
    const std::string raw = static_cast<LPCTSTR>(text);
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == ',' || c == '$')
            continue;
        // The letter counts wherever it stands in the text, and if several occur the last one sets
        // the multiplier; they do not multiply together.
        if (c == 'K' || c == 'k') {
            multiplier = 1000;
            continue;
        }
        if (c == 'M' || c == 'm') {
            multiplier = 1000000;
            continue;
        }
        // The pound sign, as UTF-8 (or as its single code-page byte).
        if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < raw.size() && static_cast<unsigned char>(raw[i + 1]) == 0xA3) {
            // Skips the second byte of the pair as well, so that it does not reach the number.
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(c) == 0xA3)
            continue;
        rest += c;
    }
    // The leading decimal number: blanks, a sign, digits with at most one point.
    size_t i = 0;
    while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i])))
        ++i;
    const size_t start = i;
    if (i < rest.size() && (rest[i] == '-' || rest[i] == '+'))
        ++i;
    bool digits = false, point = false;
    // Stops at the first character that cannot continue the number, so "12abc" reads as 12 and
    // "1.2.3" as 1.2.
    for (; i < rest.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(rest[i]))) {
            digits = true;
        } else if (rest[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point has no digit and counts as no number.
    if (!digits)
        return 0;
    return std::strtod(rest.substr(start, i - start).c_str(), nullptr) * multiplier;
}

// With 3 categories a block is 5 rows, so row 7 lies in block 1, the second shown measure. If
// measure 2 is hidden, the loop counts past measure 1, skips 2 and returns 3. Measure 0 never has
// a block, and row 0 or less returns 0.
int CFincTargetViewGrid::GetMeasureIndex(ROWCOL row) const
{
    // Rows are laid out block by block; a measure that is not shown has no block, so the
    // block of a row is counted from the headings rather than from the block size.
    const int blockSize = m_nCategoryCount + 2;
    if (row < 1)
        return 0;
    int block = static_cast<int>((row - 1) / blockSize);
    for (int i = 1; i < GetMeasureCount(); ++i) {
        if (!m_Measures[i]->GetFieldShow())
            continue;
        if (block-- == 0)
            return i;
    }
    return static_cast<int>(row) / blockSize + 1;
}

// Rows are keyed by application field and category id together, since each category recurs in
// every block. Returns -1 for a pair that is not laid out. The index holds row numbers, so it must
// be emptied whenever the layout changes, as BuildRows and FreeCellItems do.
int CFincTargetViewGrid::FindCategoryRow(long category, int appField)
{
    // The rows' items in row order, indexed once per layout: the load asks for every row.
    if (m_CategoryRows.empty()) {
        // Category items do not record their measure; it is taken from the last heading passed,
        // which works because m_Items is filled in row order.
        long block = 0;
        for (const auto& pItem : m_Items) {
            // Each category row has a second item in the adjustment column with field id 0, so
            // only the item in the name column is indexed.
            if (pItem->GetKind() == CTargetCellItem::kHeading)
                block = pItem->GetFieldId();
            else if (pItem->GetKind() == CTargetCellItem::kCategory && pItem->GetCol() == kName)
                m_CategoryRows.emplace(std::make_pair(block, pItem->GetFieldId()), static_cast<int>(pItem->GetRow()));
        }
    }
    const auto found = m_CategoryRows.find(std::make_pair(static_cast<long>(appField), category));
    return found == m_CategoryRows.end() ? -1 : found->second;
}

int CFincTargetViewGrid::FindTotalRow(int appField)
{
    const ROWCOL rows = GetRowCount();
    for (ROWCOL r = 1; r <= rows; ++r) {
        CTargetCellItem* pItem = RowItem(r);
        if (pItem && pItem->GetKind() == CTargetCellItem::kHeading && pItem->GetFieldId() == appField) {
            // The total follows the heading and all category rows: a heading in row 6 with 3
            // categories has its total in row 10.
            const ROWCOL total = r + static_cast<ROWCOL>(m_nCategoryCount) + 1;
            return total <= rows ? static_cast<int>(total) : -1;
        }
    }
    return -1;
}

// Searches downwards from the given row, so a heading, a category row or the total itself all lead
// to the total of their own block. Returns -1 below the last total.
int CFincTargetViewGrid::GetBlockTotalRow(ROWCOL row)
{
    const ROWCOL rows = GetRowCount();
    for (ROWCOL r = std::max<ROWCOL>(row, 1); r <= rows; ++r)
        if (CTargetCellItem* pItem = RowItem(r); pItem && pItem->GetKind() == CTargetCellItem::kTotal)
            return static_cast<int>(r);
    return -1;
}

// Appends the document's categories to m_pCategories in ascending id order by repeatedly picking
// the smallest id above the last one taken. Ids 30, 10, 30, 20 give 10, 20, 30, after which the
// fourth pass finds nothing and stops.
void CFincTargetViewGrid::SortCategories()
{
    if (!m_pAssortDoc || !m_pAssortDoc->m_pCategoryList)
        return;
    CPtrList* pList = m_pAssortDoc->m_pCategoryList;
    long last = 0;
    for (INT_PTR n = 0; n < pList->GetCount(); ++n) {
        CIdText* pPick = nullptr;
        for (POSITION pos = pList->GetHeadPosition(); pos;) {
            auto* pItem = static_cast<CIdText*>(pList->GetNext(pos));
            // The strict comparison with last drops repeated ids and, as last starts at 0, also
            // ids of 0 or less. Ids from 99999999 upwards are left out too.
            if (pItem->GetId() > last && pItem->GetId() < 99999999 && (!pPick || pItem->GetId() < pPick->GetId()))
                pPick = pItem;
        }
        if (!pPick)
            break;
        // Only the pointer is stored, so the document's list must outlive the rows built from it.
        m_pCategories->AddTail(pPick);
        last = pPick->GetId();
    }
}

// Advances the caller's row past the categories, leaving it on the row for the block's total. The
// count is taken afresh for each block and gives the block size used by the row lookups.
void CFincTargetViewGrid::AddCategoryRows(ROWCOL& row)
{
    CGXStyle adjustment;
    m_nCategoryCount = 0;
    for (POSITION pos = m_pCategories->GetHeadPosition(); pos;) {
        auto* pCategory = static_cast<CIdText*>(m_pCategories->GetNext(pos));
        m_Items.push_back(std::make_unique<CTargetCellItem>(row, kName, CTargetCellItem::kCategory, pCategory->GetId()));
        SetStyleRange(CGXRange(row, kName),
                      CGXStyle().SetValue("   " + pCategory->GetText()).SetItemDataPtr(m_Items.back().get()).SetReadOnly(TRUE),
                      gxOverride, 0, GX_INVALIDATE);
        m_Items.push_back(std::make_unique<CTargetCellItem>(row, kAdjustment, CTargetCellItem::kCategory, 0));
        SetStyleRange(CGXRange(row, kAdjustment), CGXStyle().SetItemDataPtr(m_Items.back().get()), gxOverride, 0,
                      GX_INVALIDATE);
        ++row;
        ++m_nCategoryCount;
    }
}

// Expects the grid to have enough rows already and read-only locking to be off, since it writes
// styles to read-only cells. Each cell that identifies a row receives a pointer to an item in
// m_Items; the items are held by unique_ptr, so those pointers survive growth of the vector.
void CFincTargetViewGrid::BuildRows()
{
    m_CategoryRows.clear();
    m_nFirstHiddenRow = 0;
    m_Summary.clear();
    // One entry per measure, so a summary has the same index as its measure; entries of hidden
    // measures and of measure 0 stay empty.
    m_Summary.resize(m_Measures.size());
    ROWCOL row = 1;
    // Measure 0 is skipped here, as in GetMeasureIndex; the two loops must agree or rows map to
    // the wrong measure.
    for (int i = 1; i < GetMeasureCount(); ++i) {
        CFieldDef* pMeasure = m_Measures[i].get();
        if (!pMeasure->GetFieldShow())
            continue;
        const int app = AppFieldOf(i);
        m_Items.push_back(std::make_unique<CTargetCellItem>(row, kName, CTargetCellItem::kHeading, app));
        SetStyleRange(CGXRange(row, kName),
                      CGXStyle()
                          .SetValue(pMeasure->GetFieldTitle())
                          .SetInterior(kTargetHeadingColour)
                          .SetItemDataPtr(m_Items.back().get())
                          .SetReadOnly(TRUE),
                      gxOverride, 0, GX_INVALIDATE);
        SetStyleRange(CGXRange(row, kAdjustment), CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE), gxOverride, 0,
                      GX_INVALIDATE);
        // A width of -1 marks a measure that is laid out but kept from view. Only the first such
        // heading is noted, because HideComponentRows hides everything from there to the end; a
        // visible measure placed after it would vanish too.
        if (pMeasure->GetFieldWidth() == -1 && m_nFirstHiddenRow == 0)
            m_nFirstHiddenRow = static_cast<int>(row);
        ++row;
        AddCategoryRows(row);
        m_Items.push_back(std::make_unique<CTargetCellItem>(row, kName, CTargetCellItem::kTotal, app));
        SetStyleRange(CGXRange(row, kName),
                      CGXStyle()
                          .SetValue("Total " + pMeasure->GetFieldTitle())
                          .SetItemDataPtr(m_Items.back().get())
                          .SetReadOnly(TRUE),
                      gxOverride, 0, GX_INVALIDATE);
        SetStyleRange(CGXRange(row, kAdjustment), CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE), gxOverride, 0,
                      GX_INVALIDATE);
        auto& sums = m_Summary[i];
        CRivletApp* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
        const CMapField* pOwn = pApp ? pApp->GetMapField(pMeasure->GetFieldId()) : nullptr;
        // Without a map field for the measure the summaries fall back to a double with format 0
        // and no decimals.
        for (int c = 1; c <= 6; ++c)
            sums[c] = std::make_unique<CGridSummaryData>(
                pMeasure->GetFieldId(), pOwn ? static_cast<DV_TYPE>(pOwn->GetDataType()) : DV_DOUBLE,
                pOwn ? static_cast<FMT_TYPE>(pOwn->GetFormatType()) : static_cast<FMT_TYPE>(0), pOwn ? pOwn->GetDecimals() : 0, 0);
        ++row;
    }
    // Row already points one past the last total, so this trims the spare rows that the caller
    // reserved.
    SetRowCount(row - 1, GX_INVALIDATE);
}

void CFincTargetViewGrid::SetColumnHeaders()
{
    static const char* const titles[] = {"",          "History",    "% of Total",      "Financial Plan",
                                         "% of Total", "Adjustment", "Assortment Goal", "Goal as Percentage of Plan"};
    for (ROWCOL c = 1; c <= kGoalShare; ++c)
        SetStyleRange(CGXRange(0, c), CGXStyle().SetValue(titles[c]).SetReadOnly(TRUE).SetFont(CGXFont(m_logFont)),
                      gxOverride, 0, GX_INVALIDATE);
}

// May be called repeatedly: each part is tested or emptied, so a second call does nothing. The
// grid must still have its rows, otherwise the styles cannot be cleared before the items are
// deleted.
void CFincTargetViewGrid::FreeCellItems()
{
    if (m_pAdjustmentCursor) {
        if (m_pAdjustmentCursor->IsOpen())
            m_pAdjustmentCursor->Close();
        delete m_pAdjustmentCursor;
        m_pAdjustmentCursor = nullptr;
    }
    // The styles still point at the items until the rows go: clear them first.
    if (GetParam() && GetRowCount() > 0 && !m_Items.empty()) {
        // The item cells are mostly read-only and would refuse the style change under the normal
        // lock.
        const BOOL wasLocked = LockReadOnly(FALSE);
        for (const auto& pItem : m_Items)
            if (pItem->GetRow() <= GetRowCount())
                SetStyleRange(CGXRange(pItem->GetRow(), pItem->GetCol()), CGXStyle().SetItemDataPtr(nullptr), gxOverride, 0,
                              GX_INVALIDATE);
        LockReadOnly(wasLocked);
    }
    m_Items.clear();
    m_CategoryRows.clear();
    m_Summary.clear();
}

// A first hidden row of 0 or -1 means there is nothing to hide.
void CFincTargetViewGrid::HideComponentRows()
{
    if (m_nFirstHiddenRow > 0 && static_cast<ROWCOL>(m_nFirstHiddenRow) <= GetRowCount())
        HideRows(static_cast<ROWCOL>(m_nFirstHiddenRow), GetRowCount(), TRUE, nullptr, GX_INVALIDATE);
}

// Adjustments are loaded after plan and history, and the adjustment and goal totals come last so
// that they cover the loaded adjustments. The flag is passed to both loads: TRUE when the view
// opens, FALSE on a rebuild.
void CFincTargetViewGrid::LoadValues(BOOL ask)
{
    LoadPlan(TRUE, HL_LOCATION1, ask);
    LoadHistory(TRUE, HL_LOCATION1, ask);
    SetAdjustmentControls();
    LoadAdjustments();
    ComputeColumnTotals(kHistory);
    ComputeColumnTotals(kPlan);
    ComputePercentColumns();
    ComputeColumnTotals(kAdjustment);
    ComputeColumnTotals(kGoal);
}

void CFincTargetViewGrid::OnInitialUpdate()
{
    CWaitCursor wait;
    m_pAssortDoc = dynamic_cast<CAssortmentDoc*>(GetDocument());
    CGXGridView::OnInitialUpdate();
    // The parameter object must exist before the settings below, which all go through GetParam().
    if (!GetParam())
        SetParam(new CGXGridParam, TRUE);
    m_bGridLines = TRUE;
    m_bShowTotals = TRUE;
    m_bRecordsInRows = FALSE;
    CRivletApp* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    m_pDb = pGlobal ? pGlobal->GetDb() : nullptr;
    RegisterCellControls();
    GetParam()->EnableSelection(FALSE);
    GetParam()->EnableMoveCols(FALSE);
    GetParam()->EnableMoveRows(FALSE);
    GetParam()->SetHideCurrentCell(0);
    GetParam()->SetActivateCellFlags(4);
    GetParam()->SetNumberedColHeaders(FALSE);
    GetParam()->SetNumberedRowHeaders(FALSE);
    LoadGridSet();
    if (m_pGridCfg)
        m_logFont = m_pGridCfg->GetFont();
    ChangeFont(m_logFont);
    // Painting is held back until the grid is filled, so the half-built layout is not drawn.
    const BOOL wasLocked = LockUpdate(TRUE);
    SetColCount(kGoalShare, GX_INVALIDATE);
    SetRowCount(0, GX_INVALIDATE);
    if (CClusterSplitterFrame* pFrame = PlanFrame())
        pFrame->EnableComboBox();
    // Sets column-wide defaults; only the adjustment column is left writable. The cell styles
    // written later by BuildRows override them where they differ.
    for (ROWCOL c = 1; c <= kGoalShare; ++c)
        SetStyleRange(CGXRange().SetCols(c),
                      CGXStyle()
                          .SetControl(GX_IDS_CTRL_STATIC)
                          .SetHorizontalAlignment(DT_RIGHT)
                          .SetReadOnly(c != kAdjustment)
                          .SetFont(CGXFont(m_logFont)),
                      gxOverride, 0, GX_INVALIDATE);
    // Must come before the category count is taken and before BuildRows, since both work from the
    // sorted list.
    SortCategories();
    for (ROWCOL c = 0; c <= kGoalShare; ++c)
        SetColWidth(c, c, kTargetColumnWidths[c], nullptr, GX_INVALIDATE);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    ExpandCalculatedMeasures();
    PruneMeasures();
    m_nCategoryCount = static_cast<int>(m_pCategories->GetCount());
    // Reserves an upper bound that also counts measure 0 and hidden measures. With 4 measures and
    // 3 categories this is 20 rows; if two blocks are shown, BuildRows cuts it to 10.
    SetRowCount(static_cast<ROWCOL>(GetMeasureCount() * (m_nCategoryCount + 2)), GX_INVALIDATE);
    BuildRows();
    SetColumnHeaders();
    if (CClusterSplitterFrame* pFrame = PlanFrame())
        pFrame->FillComboBox();
    LoadValues(TRUE);
    HideComponentRows();
    if (CClusterSplitterFrame* pFrame = PlanFrame(); pFrame && pFrame->GetPopUpDlg())
        pFrame->OnSpxPopup();
    GetParam()->SetActivateCellFlags(4);
    LockUpdate(wasLocked);
    Redraw();
    // Read-only state is applied after loading, as it would otherwise get in the way of filling
    // the cells.
    if (m_pAssortDoc && m_pAssortDoc->GetAccessFlag()) {
        SetGridReadOnly(TRUE);
        SetReadOnly(TRUE);
        SetReadOnlyGrid(TRUE);
    } else {
        SetReadOnlyGrid(FALSE);
    }
    SetRowHeight(0, 0, 45, nullptr, GX_INVALIDATE);
    LockReadOnly(wasReadOnly);
}

// Applies the combo box choice, where an item value of 0 or no selection means all categories. For
// a single category each block keeps its heading and that one row, and its total is hidden because
// it covers more than the row shown. In the totals-only mode the rows are left alone.
void CFincTargetViewGrid::FilterRows()
{
    CComboBox* pBox = CategoryBox();
    const int selection = pBox ? pBox->GetCurSel() : CB_ERR;
    const long category = selection == CB_ERR ? 0 : static_cast<long>(pBox->GetItemData(selection));
    if (m_nRowMode == 1) {
        const ROWCOL rows = GetRowCount();
        for (ROWCOL r = 1; r <= rows; ++r) {
            CTargetCellItem* pItem = RowItem(r);
            if (!pItem)
                continue;
            BOOL show = TRUE;
            if (pItem->GetKind() == CTargetCellItem::kCategory)
                show = category == 0 || pItem->GetFieldId() == category;
            else if (pItem->GetKind() == CTargetCellItem::kTotal)
                show = category == 0;
            HideRows(r, r, !show, nullptr, GX_INVALIDATE);
        }
    }
    HideComponentRows();
}

void CFincTargetViewGrid::OnSelChangeCategory()
{
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    FilterRows();
    // The other views are told only when the user made the choice here. OnUpdate sets the flag to
    // 0 before calling this for hint 1011, which stops views from echoing the change to each
    // other; the flag is then set again for the next user choice.
    if (m_nBroadcast == 1 && m_pAssortDoc)
        m_pAssortDoc->UpdateAllViews(this, 1011, nullptr);
    m_nBroadcast = 1;
    LockUpdate(wasLocked);
    Redraw();
}

// The all-categories entry: the first whose text begins with "All".
static void SelectAllCategories(CComboBox* pBox)
{
    if (!pBox)
        return;
    for (int i = 0; i < pBox->GetCount(); ++i) {
        CString text;
        pBox->GetLBText(i, text);
        if (text.Left(3).CompareNoCase("All") == 0) {
            // SetCurSel sends no CBN_SELCHANGE, so this neither filters rows nor notifies other
            // views.
            pBox->SetCurSel(i);
            return;
        }
    }
}

// Toggles between mode 1, with full blocks, and mode 2, with totals only.
void CFincTargetViewGrid::OnFilter()
{
    const BOOL wasLocked = LockUpdate(TRUE);
    if (GetRowCount() >= 1)
        SetCurrentCell(1, 1);
    m_nRowMode = m_nRowMode == 1 ? 2 : 1;
    ShowRowsOfMode();
    LockUpdate(wasLocked);
    Redraw();
}

void CFincTargetViewGrid::OnFilterCommand() { OnFilter(); }

void CFincTargetViewGrid::OnUpdateFilter(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CFincTargetViewGrid::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CFincTargetViewGrid::ApplyRowMode()
{
    ShowRowsOfMode();
    Redraw();
}

// Mode 2 leaves just the total rows and disables the combo box, as picking a category has no
// meaning there. Any other mode shows the rows again and enables the box. Component rows are
// hidden afterwards in both cases.
void CFincTargetViewGrid::ShowRowsOfMode()
{
    CComboBox* pBox = CategoryBox();
    const ROWCOL rows = GetRowCount();
    if (m_nRowMode == 2) {
        SelectAllCategories(pBox);
        if (pBox)
            pBox->EnableWindow(FALSE);
        for (ROWCOL r = 1; r <= rows; ++r) {
            CTargetCellItem* pItem = RowItem(r);
            HideRows(r, r, !(pItem && pItem->GetKind() == CTargetCellItem::kTotal), nullptr, GX_INVALIDATE);
        }
    } else {
        if (rows >= 1)
            HideRows(1, rows, FALSE, nullptr, GX_INVALIDATE);
        if (pBox)
            pBox->EnableWindow(TRUE);
    }
    HideComponentRows();
}

// Lays out and loads the rows again for the current measures, keeping the category list as it is.
// The caller must have read-only locking off. With expand set, the working data is dropped and the
// calculated measures are expanded anew, which is needed after the measure list has been replaced.
void CFincTargetViewGrid::Rebuild(BOOL expand)
{
    // Has to precede RemoveRows, because the items are detached through their rows.
    FreeCellItems();
    if (GetRowCount() > 0)
        RemoveRows(1, GetRowCount(), GX_INVALIDATE);
    if (expand) {
        m_Working.clear();
        m_nFirstHiddenRow = -1;
        ExpandCalculatedMeasures();
    }
    m_nPlanLocationCount = 0;
    m_nHistoryLocationCount = 0;
    SetRowCount(static_cast<ROWCOL>(GetMeasureCount() * (m_nCategoryCount + 2)), GX_INVALIDATE);
    BuildRows();
    LoadValues(FALSE);
    HideComponentRows();
}

void CFincTargetViewGrid::OnFieldSelection()
{
    // The rebuild reloads the values, so pending changes are offered for saving first, and a
    // refusal leaves everything as it was.
    if (!m_pAssortDoc || !m_pAssortDoc->SaveModified())
        return;
    CRivletApp* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pGlobal || !m_pGridSet)
        return;
    CFldList offered(m_pDb);
    if (CFldList* pPlanFields = pGlobal->FieldList(HL_LOCATION1, kPlanEntity)) {
        for (POSITION pos = pPlanFields->GetHeadPosition(); pos;) {
            auto* pField = static_cast<CMapField*>(pPlanFields->GetNext(pos));
            // Only fields with an application id are offered, since measures are matched across
            // entities through that id.
            if (pField && pField->GetAppId() != 0)
                offered.AddField(pField);
        }
        CCubeDoc::DeleteFieldList(pPlanFields);
    }
    CGridSet* pEdited = clusterfields::RunFieldSelection(*m_pGridSet, HL_LOCATION1, this, &offered);
    // A null result means there is no edited set to adopt, and the present layout stays.
    if (pEdited) {
        CWaitCursor wait;
        const BOOL wasLocked = LockUpdate(TRUE);
        clusterfields::AdoptEditedSet(m_pGridSet, m_pGridCfg, m_logFont, pEdited, static_cast<HL_TYPE>(1));
        SetReadOnly(FALSE);
        SetReadOnlyGrid(FALSE);
        // The measure list is the new layout's.
        m_Measures.clear();
        // Each measure is a copy of the configuration's field definition, so changing the list
        // does not alter the configuration.
        if (m_pGridCfg)
            for (int i = 0; i < m_pGridCfg->GetFieldCount(); ++i)
                m_Measures.push_back(std::make_unique<CFieldDef>(*m_pGridCfg->GetFieldDef(i)));
        PruneMeasures();
        const BOOL wasReadOnly = LockReadOnly(FALSE);
        Rebuild(TRUE);
        LockReadOnly(wasReadOnly);
        ApplyRowMode();
        LockUpdate(wasLocked);
    }
    // The locks were lifted for the rebuild and are put back here if the document's access flag is
    // set.
    if (m_pAssortDoc->GetAccessFlag()) {
        SetGridReadOnly(TRUE);
        SetReadOnly(TRUE);
        SetReadOnlyGrid(TRUE);
    }
    Redraw();
}

void CFincTargetViewGrid::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    switch (lHint) {
    case 1011:
        if (pSender == this)
            return;
        // Marks the change as received from another view, so that OnSelChangeCategory does not
        // send it out again.
        m_nBroadcast = 0;
        OnSelChangeCategory();
        break;
    case 0:
        Redraw();
        break;
    // Reloads the data under the same measures, so the calculated measures are not expanded a
    // second time.
    case 1017: {
        const BOOL wasLocked = LockUpdate(TRUE);
        const BOOL wasReadOnly = LockReadOnly(FALSE);
        Rebuild(FALSE);
        LockReadOnly(wasReadOnly);
        HideComponentRows();
        LockUpdate(wasLocked);
        Redraw();
        break;
    }
    default:
        CTsyViewGrid::OnUpdate(pSender, lHint, pHint);
        break;
    }
}
