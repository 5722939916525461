/*
 * Shows one axis of a clustering plan as a grid: a title row, one row per store in axis order,
 * then a total and an average row. The store lists and axis settings belong to the document, and
 * the grid works on them through pointers, so a sort, a row move or a group change alters the plan
 * itself. Cell contents are not stored in the grid; they are worked out in GetStyleRowCol when
 * asked for. After a change the code marks the document modified, tells the other views by a
 * numbered hint and repaints itself, since UpdateAllViews skips the sender.
 */
#include "cluster/ClusterViewGrid.h"

#include "ClusterSplitterFrame.h"
#include "cluster/AxisStoreList.h"
#include "cluster/FieldSelection.h"
#include "cluster/Store.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "FldList.h"
#include "SortDef.h"

#include "DV.h"
#include "FieldIdConv.h"
#include "MapField.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "CfgSet.h"
#include "HighlightSet.h"

#include "GenericData.h"
#include "Highlight.h"

#include "AppOptions.h"

#include "GXStatic.h"
#include "GXControl.h"
#include "GXStyle.h"
#include "GridCommands.h"
#include "GridSummaryData.h"

#include "shell/RivletApp.h"

#include "window/SplitterWnd.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNCREATE(CClusterViewGrid, CTsyViewGrid)

namespace {

// Command ids that the message map ties to the handlers. They have to equal the ids the menus and
// tool bars send, or the command does not arrive here.
const UINT kEditorSortByKpi = 810;
const UINT kEditorClusterAnalysis = 812;
const UINT kEditorClusteringCriteria = 813;
const UINT kEditorFieldSelection = 32858;
const UINT kEditorHighlighting = 32896;
const UINT kEditorSwapGrid = 32934;
const UINT kEditorFormatGrid = 32959;
const UINT kEditorMetric = 32967;
const UINT kEditorUs = 32849;
const UINT kEditorPreview = 57609;
const UINT kEditorDragCursor = 140;
// Passed both when the default highlight set is fetched at start-up and when the highlighting tool
// is run; the two calls have to name the same type to work on the same set.
const int kEditorHighlightType = 31;
const char kNotInRelease[] = "This feature is not available for this release of SPX.";

// Null when the running application is not a CRivletApp, so callers test the result before use.
CRivletApp* EditorApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

// Null for field id 0 as well as for a missing application. Callers treat null as "no such field"
// and skip the column or leave the cell without a value.
const CMapField* EditorMapField(WORD fieldId)
{
    CRivletApp* pApp = EditorApp();
    return pApp && fieldId ? pApp->GetMapField(fieldId) : nullptr;
}

// Short and long are left out on purpose of this test: they go through GetString, without a format
// type or decimals.
bool IsNumericType(int type) { return type == DV_FLOAT || type == DV_DOUBLE || type == DV_DECIMAL; }

// A cell's text: formatted for the measure types, plain otherwise, trimmed.
CString ValueText(const CDV& value, const CMapField& field)
{
    CString text = IsNumericType(field.GetDataType())
                       ? value.GetFormatedText(static_cast<FMT_TYPE>(field.GetFormatType()), field.GetDecimals())
                       : value.GetString();
    text.Trim();
    return text;
}

// A number as the data layer's decimal shows it.
CString DecimalText(double number)
{
    // Goes through a decimal CDV so that the total and average rows get their digits from the data
    // layer and not from a printf format.
    CDV value(DV_DECIMAL);
    value.SetNum(number);
    return value.GetString();
}

// The arrow of a group start as the printed grid shows it: bitmap 454, the red arrow the
// screen paints over the cell.
class CArrowCell : public CGXStatic {
public:
    explicit CArrowCell(CGXGridCore* pGrid) : CGXStatic(pGrid) {}
    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle* pStandard) override
    {
        // The base draws first, so the bitmap lies on top of the cell's own background.
        CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandard);
        CBitmap arrow;
        if (!arrow.LoadBitmap(CClusterViewGrid::kArrowBitmap))
            return;
        CDC memory;
        memory.CreateCompatibleDC(pDC);
        CBitmap* pOld = memory.SelectObject(&arrow);
        // A cell smaller than the bitmap shrinks it and a larger one does not enlarge it: a 20 by
        // 12 cell gets a picture 17 wide and 12 high.
        pDC->StretchBlt(rect.left, rect.top, std::min<int>(rect.Width(), 17), std::min<int>(rect.Height(), 17), &memory, 0, 0,
                        17, 17, SRCCOPY);
        // The bitmap has to leave the memory DC before both are destroyed, as GDI cannot delete an
        // object that is still selected.
        memory.SelectObject(pOld);
    }
};

}  // namespace

BEGIN_MESSAGE_MAP(CClusterViewGrid, CTsyViewGrid)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(kEditorSortByKpi, OnSortByKpi)
    ON_UPDATE_COMMAND_UI(kEditorSortByKpi, OnUpdateSortByKpi)
    ON_COMMAND(kEditorClusterAnalysis, OnClusterAnalysis)
    ON_COMMAND(kEditorClusteringCriteria, OnClusteringCriteria)
    ON_COMMAND(kEditorFieldSelection, OnFieldSelection)
    ON_COMMAND(kEditorHighlighting, OnHighlighting)
    ON_COMMAND(kEditorSwapGrid, OnSwapGridCommand)
    ON_COMMAND(kEditorFormatGrid, OnFormatGridCommand)
    ON_UPDATE_COMMAND_UI(kEditorFormatGrid, OnUpdateFormatGrid)
    ON_COMMAND(kEditorMetric, OnMetricUnits)
    ON_COMMAND(kEditorUs, OnUsUnits)
    ON_UPDATE_COMMAND_UI(kEditorPreview, OnUpdateFilePrintPreview)
    ON_MESSAGE(WM_USER + 35, OnFindRequest)
END_MESSAGE_MAP()

CClusterViewGrid::CClusterViewGrid() = default;

// Runs before the base destructors, so they find the layout pointer already null. The summary
// items have been cleared once in OnDestroy if the window was destroyed normally; this call covers
// a view whose window was never created.
CClusterViewGrid::~CClusterViewGrid()
{
    ClearSummaryData();
    // The layout set is the document's axis's, not the configuration manager's.
    m_pGridSet = nullptr;
}

// Returns a reference into the document: an assignment through it, as in OnFieldSelection, changes
// the plan's axis. m_pAssortDoc must be set before the call, since there is no null test here.
AXIS_SETTINGS& CClusterViewGrid::Axis() const { return m_nAxis ? m_pAssortDoc->m_XAxis : m_pAssortDoc->m_YAxis; }

// Counts the definitions, hidden ones included. Definition 0 has no column of its own, because
// column 1 holds the arrows; column c from 2 on shows definition c - 1, so with 5 definitions the
// last column is 4 + 1 = 5 counted from the header column 0 and shows definition 4.
int CClusterViewGrid::FieldCount() const { return m_pGridCfg ? m_pGridCfg->GetFieldCount() : 0; }

int CClusterViewGrid::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Keeps the view's own painting out of the area of its child windows, such as an active cell
    // control.
    ModifyStyle(0, WS_CLIPCHILDREN);
    // A plain view: no tool bar or status bar of its own.
    return CView::OnCreate(lpCreateStruct);
}

void CClusterViewGrid::OnDestroy()
{
    ClearSummaryData();
    CView::OnDestroy();
}

// Makes the given field the single sort key. Every existing definition is blanked first, so no
// second or third key survives from an earlier sort, and a definition is added when the list is
// empty so that entry 0 exists. Direction 1 is descending, 0 ascending. The caller guarantees
// m_pGridCfg.
void CClusterViewGrid::SetSortKey(WORD field, int direction)
{
    CObArray& sorts = m_pGridCfg->GetSortDefs();
    for (INT_PTR i = 0; i < sorts.GetSize(); ++i) {
        auto* pSort = static_cast<CSortDef*>(sorts.GetAt(i));
        pSort->m_wFieldId = 0;
        pSort->m_nDescending = 1;
    }
    if (sorts.GetSize() == 0)
        sorts.Add(new CSortDef(0, 0));
    auto* pKey = static_cast<CSortDef*>(sorts.GetAt(0));
    pKey->m_wFieldId = field;
    pKey->m_nDescending = direction;
}

// Binds the view to its axis before the base sets up the grid, then fills it. The order matters:
// the pane decides the axis, the axis gives the layout and the store list, and FillGrid needs
// both. Without a document, a store list, a highlight set or a layout it stops early and leaves
// the grid unfilled.
void CClusterViewGrid::OnInitialUpdate()
{
    CWaitCursor wait;
    m_pAssortDoc = dynamic_cast<CAssortmentDoc*>(GetDocument());
    if (!m_pAssortDoc || !m_pAssortDoc->m_pStoreList)
        return;
    // The pane gives the axis: the upper grid serves X, the lower Y.
    if (auto* pSplitter = dynamic_cast<CSplitterWnd*>(GetParent())) {
        int row = 0, col = 0;
        pSplitter->IsChildPane(this, &row, &col);
        m_nAxis = row == 0;
    }
    m_nLevel = HL_STORE;
    AXIS_SETTINGS& axis = Axis();
    m_pGridCfg = axis.pGridCfg;
    m_pGridSet = axis.pGridSet;
    // Replaces the store level set just above with the level of the axis.
    m_nLevel = axis.Level;
    m_pStores = m_nAxis ? &m_pAssortDoc->m_pStoreList->m_XStores : &m_pAssortDoc->m_pStoreList->m_YStores;
    if (m_pGridCfg)
        SetSortKey(axis.KpiField, 1);
    CTsyViewGrid::OnInitialUpdate();
    if (CGXStylesMap* pStyles = GetParam() ? GetParam()->GetStylesMap() : nullptr)
        pStyles->AddUserAttribute(GX_IDS_UA_TOOLTIPTEXT);
    RegisterControl(kArrowControl, new CArrowCell(this));
    if (m_pGridCfg)
        m_logFont = m_pGridCfg->GetFont();
    GetParam()->SetNumberedColHeaders(FALSE);
    GetParam()->SetNumberedRowHeaders(FALSE);
    CCfgMgr* pCfgMgr = EditorApp() ? EditorApp()->GetCfgMgr() : nullptr;
    m_pHighlightSet = pCfgMgr ? pCfgMgr->GetDefaultHighlightSet(static_cast<CFGMGR_TYPES>(kEditorHighlightType)) : nullptr;
    if (!m_pHighlightSet || !m_pGridCfg)
        return;
    ClearSummaryData();
    // One slot per grid column, indexed by column number, plus a spare: 5 definitions give slots 0
    // to 6, of which 2 to 5 can hold a sum.
    m_arrSummary.SetSize(FieldCount() + 2);
    m_bRecordsInRows = TRUE;
    // OnUpdate raises this flag for hint 0, so it is cleared here, after the base's start-up, and
    // a freshly opened plan does not count as rearranged.
    m_bStoresMoved = 0;
    FillGrid();
    SetReadOnly(TRUE);
    // With the access flag set the plan may not be rearranged: row and column moves are switched
    // off here, and the sort, arrow and row move handlers test the flag again.
    if (m_pAssortDoc->GetAccessFlag())
    {
        GetParam()->EnableMoveRows(FALSE);
        GetParam()->EnableMoveCols(FALSE);
    }
    GetParam()->EnableUndo(FALSE);
}

// Derives the arrows from the group numbers, one entry per store in list order. A store starts a
// group when its number exceeds the highest one seen so far: groups 1, 1, 2, 2, 3 give true,
// false, true, false, true. Group 0 gets no arrow, and a lower number further down does not open a
// group again. Renumber is the reverse step.
std::vector<bool> CClusterViewGrid::GroupStarts() const
{
    std::vector<bool> starts;
    if (!m_pStores)
        return starts;
    int previous = 0;
    for (const CStore* pStore : *m_pStores) {
        const int group = m_nAxis ? pStore->m_XGroup : pStore->m_YGroup;
        starts.push_back(group > previous);
        if (group > previous)
            previous = group;
    }
    return starts;
}

// Rebuilds the grid's shape from the layout and the store list; the cell texts follow later
// through GetStyleRowCol. Call it after the stores, the groups or the field definitions change.
// Updates are locked meanwhile and the caller's lock state is put back, so it can run inside a
// caller's own lock. It does not repaint, which is why Refresh adds a Redraw.
void CClusterViewGrid::FillGrid()
{
    if (!m_pGridCfg || !m_pAssortDoc || !m_pAssortDoc->m_pStoreList)
        return;
    const BOOL wasLocked = LockUpdate(TRUE);
    // The row and column calls below need a writable grid; the protection goes back on at the end.
    SetReadOnly(FALSE);
    DoFreezingFromConfig();
    const int n = FieldCount();
    // The stores' cells read with the columns' fields before any cell is drawn.
    for (int d = 0; d < n; ++d)
        if (const CFieldDef* pDef = m_pGridCfg->GetFieldDef(d))
            m_pAssortDoc->EnsureStoreField(pDef->GetFieldId());
    SetRowCount(1, GX_INVALIDATE);
    SetColCount(static_cast<ROWCOL>(std::max(n, 1)), GX_INVALIDATE);
    // Joins columns 2 and 3 of the top row so that the axis heading, set for column 2, has room.
    // With two definitions or fewer there is no column 3 to join.
    if (n > 2)
        SetCoveredCellsRowCol(0, 2, 0, 3, GX_INVALIDATE);
    m_pStores = m_nAxis ? &m_pAssortDoc->m_pStoreList->m_XStores : &m_pAssortDoc->m_pStoreList->m_YStores;
    const ROWCOL stores = static_cast<ROWCOL>(m_pStores->size());
    // The title row, the stores, then TOT and AVG. Since row 0 is not counted, 10 stores give 13
    // rows: titles in 1, stores in 2 to 11, TOT in 12, AVG in 13.
    ROWCOL rows = stores + 3;
    // A Y axis with fewer than two groups has nothing to split, so that pane shrinks to its title
    // row. IsStoreRow then answers false for any row, which also turns off arrow drags and row
    // moves.
    if (!m_nAxis && m_pAssortDoc->m_YAxis.NumGroups < 2)
        rows = 1;
    SetRowCount(rows, GX_INVALIDATE);
    // The lookup maps are found by definition index, so they are rebuilt whenever the definitions
    // may have changed.
    DestroyAllLookupMaps();
    SetupLookupFieldsMap(n);
    SetFrozenRows(1, 1, GX_INVALIDATE);
    SetRowHeight(1, 1, 80, nullptr, GX_INVALIDATE);
    // Has to follow SetColCount, because it also hides and shows columns according to the
    // definitions.
    ComputeSummaries();
    SetReadOnly(TRUE);
    LockUpdate(wasLocked);
}

// Sums the shown summary fields over the stores and brings column visibility in line with the
// definitions. Existing items are zeroed and used again, so repeated calls do not add up. With an
// empty store list it returns after the zeroing, before any column is hidden or shown.
void CClusterViewGrid::ComputeSummaries()
{
    for (INT_PTR i = 1; i < m_arrSummary.GetSize(); ++i)
        if (auto* pItem = static_cast<CGridSummaryData*>(m_arrSummary.GetAt(i))) {
            pItem->SetValue(0);
            pItem->SetTotalItems(0);
        }
    if (!m_pStores || m_pStores->empty() || !m_pGridCfg)
        return;
    const int n = FieldCount();
    if (m_arrSummary.GetSize() < n + 2)
        m_arrSummary.SetSize(n + 2);
    // Hiding a column does not depend on the store, so it is done during the first store's pass
    // alone.
    bool first = true;
    for (CStore* pStore : *m_pStores) {
        for (int d = 1; d < n; ++d) {
            CFieldDef* pDef = m_pGridCfg->GetFieldDef(d);
            const CMapField* pField = pDef ? EditorMapField(pDef->GetFieldId()) : nullptr;
            if (!pField)
                continue;
            if (!pDef->GetFieldShow()) {
                if (first)
                    HideCols(static_cast<ROWCOL>(d + 1), static_cast<ROWCOL>(d + 1), TRUE, nullptr, GX_INVALIDATE);
                continue;
            }
            if (pDef->GetFieldShowSummary()) {
                CDV value(static_cast<DV_TYPE>(pField->GetDataType()));
                value.SetFormatType(static_cast<FMT_TYPE>(pField->GetFormatType()));
                pStore->GetValue(pField, value, 0, pField->GetLevel());
                // A null adds 0 and still counts as an item: 10, null and 20 make a total of 30
                // over 3 items.
                const CString text = value.IsNull() ? CString("0") : ValueText(value, *pField);
                auto* pItem = static_cast<CGridSummaryData*>(m_arrSummary.GetAt(d + 1));
                if (!pItem) {
                    pItem = new CGridSummaryData(pDef->GetFieldId(), pDef->GetFieldDataType(),
                                                 static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals(), 0);
                    m_arrSummary.SetAt(d + 1, pItem);
                }
                // The formatted text is turned back into a number, so the sum adds the figures at
                // the field's decimals and in its current format, not the raw values.
                pItem->AddVal(CAssortmentDoc::TrimStringAndConvert(text));
                pItem->IncTotalItems();
            }
            HideCols(static_cast<ROWCOL>(d + 1), static_cast<ROWCOL>(d + 1), FALSE, nullptr, GX_INVALIDATE);
        }
        first = false;
    }
}

// Width 0 hides a column whose definition is absent, past the end or switched off. A shown column
// gets at least 1, so it cannot vanish through a zero width.
int CClusterViewGrid::GetColWidth(ROWCOL nCol)
{
    if (nCol == 0)
        return 40;
    if (nCol == 1)
        return 20;
    CFieldDef* pDef = m_pGridCfg ? m_pGridCfg->GetFieldDef(static_cast<int>(nCol) - 1) : nullptr;
    if (!pDef || static_cast<int>(nCol) > FieldCount() || !pDef->GetFieldShow())
        return 0;
    // Column c shows definition c - 1: the width the system's grids give that definition.
    return std::max(CTsyViewGrid::GetColWidth(nCol - 1), 1);
}

// The text as the cell displays it, after lookup and formatting, because it asks GetStyleRowCol.
// The find relies on this to search what the planner sees; a cell without a value gives an empty
// string.
CString CClusterViewGrid::CellText(ROWCOL nRow, ROWCOL nCol)
{
    CGXStyle style;
    GetStyleRowCol(nRow, nCol, style, gxCopy, 0);
    return style.GetIncludeValue() ? style.GetValue() : CString();
}

// Supplies the cells' contents on demand. The branches go by region: arrow column, headings, row
// numbers, store cells, summary rows; the rest goes to the base. It reads the store list at the
// moment of the call, so after a change a redraw is enough as long as the number of rows and
// columns stays the same.
BOOL CClusterViewGrid::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType)
{
    const int n = FieldCount();
    if (!m_pGridCfg || !m_pStores || static_cast<int>(mt) == 4 || nType == -1 || (nRow == 0 && nCol == 0) ||
        static_cast<int>(nCol) > n)
        return CTsyViewGrid::GetStyleRowCol(nRow, nCol, style, mt, nType);
    style.SetFont(CGXFont(m_logFont));
    const ROWCOL stores = static_cast<ROWCOL>(m_pStores->size());
    const BOOL printing = IsPrinting();
    if (nCol == 1 && nRow >= 2) {
        if (nRow > stores + 1)
            return printing ? FALSE : TRUE;
        // One entry per store, so nRow - 2 is in range here: the rows past the last store have
        // already returned above.
        const std::vector<bool> starts = GroupStarts();
        // On paper the arrow is a cell control. On screen the cell stays plain and OnDraw paints
        // the arrow over it.
        if (printing && m_bArrowsShown && starts[nRow - 2])
            style.SetControl(kArrowControl);
        else
            style.SetControl(GX_IDS_CTRL_STATIC);
        return TRUE;
    }
    if (nRow == 0 && nCol == 2) {
        style.SetValue(Axis().GridHeading).SetHorizontalAlignment(DT_LEFT);
        return TRUE;
    }
    if (nRow == 1 && nCol >= 2) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(nCol) - 1);
        const CString title = pDef ? pDef->GetFieldTitle() : CString();
        style.SetValue(title).SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, title);
        return TRUE;
    }
    if (nCol == 0 && nRow >= 2 && nRow <= stores + 1) {
        // The position in the current order, not a key of the store: row 2 shows 1, and the
        // numbers stay in place when stores move.
        style.SetValue(static_cast<long>(nRow - 1));
        return TRUE;
    }
    if (nRow >= 2 && nRow <= stores + 1 && nCol >= 2) {
        CStore* pStore = (*m_pStores)[nRow - 2];
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(nCol) - 1);
        const CMapField* pField = pDef ? EditorMapField(pDef->GetFieldId()) : nullptr;
        if (!pField)
            return TRUE;
        CDV value;
        value.SetNull();
        pStore->GetValue(pField, value, 0, pField->GetLevel());
        CString text;
        // A lookup field stores a number and shows the text it stands for. If the value is null,
        // not numeric or not in the column's map, the value itself is shown instead.
        if (pField->GetLookupFieldId() && pField->GetReturnFieldId()) {
            double number = 0;
            if (!value.IsNull() && value.GetNum(&number)) {
                const std::map<long, CString>& lookup = GetFieldLookup(static_cast<int>(nCol) - 1);
                const auto hit = lookup.find(static_cast<long>(number));
                if (hit != lookup.end())
                    value.SetString(hit->second);
            }
            text = pField->GetDataType() == DV_DECIMAL
                       ? value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals())
                       : value.GetString();
            // The drop-down gets the current text as its sole choice and is read-only, so it
            // displays the value without offering another.
            style.SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList(text).SetReadOnly(TRUE);
        } else {
            const int type = pField->GetDataType();
            // Re-types the value so that formatting follows the field's own type, and a null
            // becomes "0", the same rule the summaries use. Dates are kept out of this, since they
            // need the null below to show as <NULL>.
            if (type != DV_DATE) {
                CDV typed(static_cast<DV_TYPE>(type));
                typed.SetFormatType(static_cast<FMT_TYPE>(pField->GetFormatType()));
                if (value.IsNull())
                    typed.SetString("0");
                else
                    typed.SetString(value.GetString());
                value = typed;
            }
            style.SetControl(GX_IDS_CTRL_STATIC);
            switch (type) {
            case DV_SHORT:
            case DV_LONG:
                style.SetHorizontalAlignment(DT_RIGHT);
                text = value.GetString();
                break;
            case DV_FLOAT:
            case DV_DOUBLE:
            case DV_DECIMAL:
                style.SetHorizontalAlignment(DT_RIGHT);
                text = value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
                break;
            case DV_DATE: {
                style.SetHorizontalAlignment(DT_RIGHT);
                COleDateTime date;
                if (value.IsNull() || !value.GetDate(date))
                    text = "<NULL>";
                else
                    text.Format("%02d/%02d/%04d", date.GetMonth(), date.GetDay(), date.GetYear());
                break;
            }
            case DV_TIME:
                style.SetHorizontalAlignment(DT_RIGHT);
                break;
            default:
                text = value.GetString();
                break;
            }
        }
        text.Trim();
        style.SetValue(text);
        // The colour comes from the highlighted field's cell of this store, not from the column
        // being drawn, so the field columns of a store's row share one colour.
        if (m_pHighlight)
            if (CCubeCell* pCell = pStore->GetCellForField(m_pHighlight->GetField()))
                style.SetTextColor(m_pHighlight->GetColor(pCell));
        return TRUE;
    }
    // The row count test keeps these rows out when the Y pane is shrunk to its title row.
    if (nRow >= stores + 2 && nRow <= stores + 3 && nRow <= GetRowCount()) {
        const bool total = nRow == stores + 2;
        if (nCol == 0) {
            style.SetValue(total ? "TOT" : "AVG").SetHorizontalAlignment(DT_LEFT);
            return TRUE;
        }
        auto* pItem = static_cast<int>(nCol) < m_arrSummary.GetSize()
                          ? static_cast<CGridSummaryData*>(m_arrSummary.GetAt(static_cast<INT_PTR>(nCol)))
                          : nullptr;
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(nCol) - 1);
        style.SetControl(GX_IDS_CTRL_STATIC);
        if (nCol >= 2 && pItem && pDef && EditorMapField(pDef->GetFieldId())) {
            const CString text = total ? pItem->GetTotalStringVal() : pItem->GetAverageStringVal();
            // The stored text is reduced to a plain number and written again as a decimal, so
            // whatever formatting it carried is not shown in the summary rows.
            style.SetValue(DecimalText(CAssortmentDoc::TrimStringAndConvert(text))).SetHorizontalAlignment(DT_RIGHT);
        } else {
            style.SetValue("");
        }
        return TRUE;
    }
    return CTsyViewGrid::GetStyleRowCol(nRow, nCol, style, mt, nType);
}

// Paints the group arrows after the cells, as the cells would otherwise cover them.
void CClusterViewGrid::OnDraw(CDC* pDC)
{
    CTsyViewGrid::OnDraw(pDC);
    if (GetRowCount() < 2 || !m_bArrowsShown || !m_pStores)
        return;
    CBrush red(RGB(255, 0, 0));
    CBrush* pOld = pDC->SelectObject(&red);
    const std::vector<bool> starts = GroupStarts();
    for (size_t i = 0; i < starts.size(); ++i) {
        if (!starts[i])
            continue;
        const CRect cell = CalcRectFromRowColEx(static_cast<ROWCOL>(i + 2), 1);
        // A row outside the visible part has an empty rectangle and needs no arrow.
        if (cell.IsRectEmpty())
            continue;
        const int mx = (cell.left + cell.right) / 2, my = (cell.top + cell.bottom) / 2;
        // An arrowhead pointing to the upper right corner. In a cell 20 wide and 16 high at the
        // origin the points are (20,0), (10,16), (10,8), (0,8) and back to (20,0).
        POINT points[] = {{cell.right, cell.top}, {mx, cell.bottom}, {mx, my}, {cell.left, my}, {cell.right, cell.top}};
        pDC->Polygon(points, 5);
    }
    // The red brush goes out of scope at the end of the method and must not be selected in the DC
    // by then.
    pDC->SelectObject(pOld);
}

void CClusterViewGrid::Refresh()
{
    FillGrid();
    Redraw();
}

// Takes over the axis's layout if it is no longer the one shown, and reports whether it did. The
// test compares pointers, so changes made inside the same configuration object are not noticed.
// The old sums are dropped because their slots belong to the former columns; the caller has to
// fill the grid afterwards.
bool CClusterViewGrid::ReadAxisLayout()
{
    if (!m_pAssortDoc || Axis().pGridCfg == m_pGridCfg)
        return false;
    m_nLevel = Axis().Level;
    m_pGridCfg = Axis().pGridCfg;
    m_pGridSet = Axis().pGridSet;
    ClearSummaryData();
    m_arrSummary.SetSize(FieldCount() + 2);
    return true;
}

// Reacts to the hints of the document's other views. Hints 0 and 1005 mark the stores as moved,
// which makes Sort by KPI ask before regrouping; 1006 and 1008 clear that mark and may bring a new
// layout; 1007 and 1017 just rebuild the grid.
void CClusterViewGrid::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    if (!m_pAssortDoc || !m_pGridCfg)
        return;
    switch (lHint) {
    case 0:
    case 1005:
        m_bStoresMoved = 1;
        if (m_arrSummary.GetSize() == 0)
            m_arrSummary.SetSize(FieldCount() + 2);
        Refresh();
        break;
    case 1006:
    case 1008:
        m_bStoresMoved = 0;
        ReadAxisLayout();
        Refresh();
        break;
    case 1007:
    case 1017:
        Refresh();
        break;
    case 1012:
    case 1013:
        // Hint 1012 is meant for the X axis and 1013 for Y. A Y grid that receives 1012 compares
        // true with false and does nothing, so a regrouping of one axis leaves the other alone.
        if ((lHint == 1012) == (m_nAxis == 1)) {
            m_bStoresMoved = 0;
            m_bArrowsShown = 1;
            Refresh();
        }
        break;
    // Rebuilds without a repaint of its own, and just when the layout really was exchanged.
    case 1019:
        if (ReadAxisLayout())
            FillGrid();
        break;
    default:
        break;
    }
}

// Sorts by the selected column, or through OnSortRoutine when no column is selected. The
// document's own list is sorted in place. Two or more selected columns are refused, and a key of
// field 0 ends the command without sorting.
void CClusterViewGrid::OnSort()
{
    if (!m_pGridCfg || !m_pStores)
        return;
    m_bArrowsShown = 1;
    CRowColArray columns;
    const ROWCOL selected = GetSelectedCols(columns, TRUE, FALSE);
    if (selected > 1) {
        AfxMessageBox("You can only select one column.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_pGridCfg->GetSortDefs().GetSize() == 0)
        m_pGridCfg->GetSortDefs().Add(new CSortDef(0, 0));
    if (selected == 1) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(columns[0]) - 1);
        const WORD field = pDef ? pDef->GetFieldId() : 0;
        const auto* pKey = static_cast<CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0));
        // Sorting the same column again reverses it: a descending key turns ascending, anything
        // else starts descending. The arguments are worked out before the call, so the old key is
        // still readable although SetSortKey blanks it.
        SetSortKey(field, pKey->m_wFieldId == field && pKey->m_nDescending == 1 ? 0 : 1);
    } else if (!OnSortRoutine()) {
        return;
    }
    const auto* pKey = m_pGridCfg->GetSortDefs().GetSize() ? static_cast<CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0)) : nullptr;
    if (!pKey || pKey->m_wFieldId == 0)
        return;
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    m_pAssortDoc->m_pStoreList->SortStores(*m_pStores, pKey->m_wFieldId, m_nAxis, pKey->m_nDescending);
    // The groups are cut along the KPI order. In the order of another field their members can lie
    // scattered, so the arrows are hidden, and with them arrow dragging is off.
    if (pKey->m_wFieldId != Axis().KpiField)
        m_bArrowsShown = 0;
    m_pAssortDoc->SetDocModifiedFlag(TRUE);
    m_pAssortDoc->UpdateAllViews(this, 1006, nullptr);
    LockUpdate(wasLocked);
    Redraw();
}

void CClusterViewGrid::OnUpdateSortByKpi(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pAssortDoc && !m_pAssortDoc->GetAccessFlag()); }

// Puts the stores back into KPI order and forms the axis's groups anew, which discards groups and
// positions set by hand. If something was moved, the planner is asked first; on No the lock is
// restored and nothing has changed.
void CClusterViewGrid::OnSortByKpi()
{
    if (!m_pAssortDoc || !m_pStores || !m_pGridCfg || m_pAssortDoc->GetAccessFlag())
        return;
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    if (m_bStoresMoved) {
        CString question = "You have moved an arrow or a store that is used to calculate store groups.\n";
        question += "Do you want to recalculate the original positions based on the ";
        question += Axis().BreakType == "D" ? "Standard Deviation Calculation?" : "Even Groups Calculation?";
        if (AfxMessageBox(question, MB_YESNO) == IDNO) {
            LockUpdate(wasLocked);
            return;
        }
    }
    const HL_TYPE level = Axis().Level;
    const WORD storeKey = CFieldIdConv::AppField2MapField(level == HL_STORE ? 1 : 7, level, 2);
    SetSortKey(Axis().KpiField, 1);
    CAxisStoreList& list = *m_pAssortDoc->m_pStoreList;
    // Sorts by the store key ascending, then by the KPI descending. Stores with equal KPIs stay in
    // key order as far as the second sort leaves equals in place, so the two calls must not be
    // swapped. GroupStores comes last because it works on the finished order.
    list.SortStores(*m_pStores, storeKey, m_nAxis, 0);
    list.SortStores(*m_pStores, Axis().KpiField, m_nAxis, 1);
    list.GroupStores(m_nAxis, !m_nAxis);
    m_bStoresMoved = 0;
    m_bArrowsShown = 1;
    m_pAssortDoc->SetDocModifiedFlag(TRUE);
    m_pAssortDoc->UpdateAllViews(this, m_nAxis ? 1012 : 1013, nullptr);
    FillGrid();
    LockUpdate(wasLocked);
    Redraw();
}

// True for the rows between the title row and the two summary rows: with 13 rows, 2 to 11. The
// test for at least 2 rows comes before the subtraction because ROWCOL is unsigned and would wrap
// on a one-row grid.
bool CClusterViewGrid::IsStoreRow(ROWCOL row) { return row >= 2 && GetRowCount() >= 2 && row <= GetRowCount() - 2; }

// Writes group numbers from start marks, adding one at each mark: true, false, false, true, false
// gives 1, 1, 1, 2, 2. Stores ahead of the first mark get group 0, and positions beyond the marks
// continue the last group. It changes the stores themselves, on this grid's axis.
void CClusterViewGrid::Renumber(const std::vector<bool>& marks)
{
    int group = 0;
    for (size_t i = 0; i < m_pStores->size(); ++i) {
        if (i < marks.size() && marks[i])
            ++group;
        (m_nAxis ? (*m_pStores)[i]->m_XGroup : (*m_pStores)[i]->m_YGroup) = group;
    }
}

// Drags a group's start arrow to another store. The hit row is where the button went down and the
// drag row where it is now, so at release the mark is taken off the first and put on the second.
// Presses on headers, on summary rows or while the arrows are hidden are swallowed.
BOOL CClusterViewGrid::OnLButtonHitRowCol(ROWCOL nHitRow, ROWCOL nHitCol, ROWCOL nDragRow, ROWCOL nDragCol, CPoint point,
                                          UINT flags, WORD nHitState)
{
    const auto kitDefault = [&] {
        return CTsyViewGrid::OnLButtonHitRowCol(nHitRow, nHitCol, nDragRow, nDragCol, point, flags, nHitState);
    };
    if (!nHitRow || !nHitCol || !nDragRow || !nDragCol)
        return TRUE;
    if (nHitRow == nDragRow && nHitCol == nDragCol && (nHitState & GX_HITEND))
        return TRUE;
    if (!m_bArrowsShown || !m_pAssortDoc || m_pAssortDoc->GetAccessFlag() || !m_pStores || !IsStoreRow(nHitRow))
        return TRUE;
    const std::vector<bool> starts = GroupStarts();
    auto marked = [&](ROWCOL row) { return row >= 2 && row - 2 < starts.size() && starts[row - 2]; };
    if ((nHitState & GX_HITSTART) && nHitCol == 1 && marked(nHitRow)) {
        if (HCURSOR cursor = AfxGetApp()->LoadCursor(kEditorDragCursor))
            ::SetCursor(cursor);
        // Moves and selection go off during an arrow drag, or the grid would start dragging or
        // selecting rows with the same mouse movement.
        GetParam()->EnableMoveCols(FALSE);
        GetParam()->EnableMoveRows(FALSE);
        GetParam()->EnableSelection(0);
        m_nPressedRow = static_cast<int>(nHitRow);
    }
    if ((nHitState & GX_HITEND) && nHitCol == 1) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        GetParam()->EnableMoveCols(TRUE);
        GetParam()->EnableMoveRows(TRUE);
        GetParam()->EnableSelection(255);
        SetCurrentCell(nDragRow, nDragCol);
        m_nPressedRow = 0;
        // The target must be a store that does not start a group already; otherwise two arrows
        // would merge and a group would be lost.
        if (!IsStoreRow(nDragRow) || marked(nDragRow) || !marked(nHitRow))
            return FALSE;
        // With groups 1, 1, 2, 2, dragging the arrow from row 4 to row 3 turns the marks into
        // true, true, false, false and the groups into 1, 2, 2, 2. The order of the stores stays
        // as it is.
        std::vector<bool> marks = starts;
        marks[nHitRow - 2] = false;
        marks[nDragRow - 2] = true;
        Renumber(marks);
        m_bStoresMoved = 1;
        // The groups changed: the plan has something to save.
        m_pAssortDoc->SetDocModifiedFlag(TRUE);
        Redraw();
        m_pAssortDoc->UpdateAllViews(this, 1006, nullptr);
    }
    return kitDefault();
}

// Moves stores within the axis order. The group starts stay at their positions while the stores
// pass under them, so group sizes are kept and a store changes group by where it lands. Moving A
// from row 2 to row 4 in A, B, C, D with groups 1, 1, 2, 2 gives B, C in group 1 and A, D in group
// 2.
BOOL CClusterViewGrid::MoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow, UINT flags)
{
    if (!m_pStores || !IsStoreRow(nFromRow) || !IsStoreRow(nDestRow) || !m_pAssortDoc || m_pAssortDoc->GetAccessFlag())
        return FALSE;
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    // Has to be read before the list changes, since the marks are derived from the stores' present
    // order.
    const std::vector<bool> marks = GroupStarts();
    const BOOL moved = CTsyViewGrid::MoveRows(nFromRow, nToRow, nDestRow, flags);
    // Every store of the rows moves, as the rows do: the first lands at the destination.
    const ROWCOL last = std::min<ROWCOL>(std::max(nToRow, nFromRow), static_cast<ROWCOL>(m_pStores->size()) + 1);
    // Row r is index r - 2 and the end is exclusive, so rows 3 to 4 take indexes 1 and 2. The last
    // row was capped at the last store row above, which keeps TOT and AVG out of the block.
    std::vector<CStore*> block(m_pStores->begin() + (nFromRow - 2), m_pStores->begin() + (last - 1));
    m_pStores->erase(m_pStores->begin() + (nFromRow - 2), m_pStores->begin() + (last - 1));
    // Measured after the erase, when the list is shorter by the block, so a destination near the
    // end turns into an append.
    const size_t at = std::min<size_t>(nDestRow - 2, m_pStores->size());
    m_pStores->insert(m_pStores->begin() + static_cast<std::ptrdiff_t>(at), block.begin(), block.end());
    Renumber(marks);
    m_pAssortDoc->SetDocModifiedFlag(TRUE);
    m_bStoresMoved = 1;
    LockUpdate(wasLocked);
    m_pAssortDoc->UpdateAllViews(this, 1005, nullptr);
    Redraw();
    return moved;
}

// Moves the dragged columns and their field definitions together, so that column c goes on showing
// definition c - 1.
BOOL CClusterViewGrid::OnSelDragColsDrop(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol)
{
    if (!m_pGridCfg)
        return FALSE;
    // The drop column counts the place the block leaves. Dragging column 3 to drop position 6
    // becomes destination 5, and definition 2 moves to 4.
    if (nDestCol > nLastCol)
        --nDestCol;
    MoveCols(nFirstCol, nLastCol, nDestCol);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    m_pGridCfg->MoveFieldDefs(static_cast<int>(nFirstCol) - 1, static_cast<int>(nLastCol) - 1, static_cast<int>(nDestCol) - 1);
    // Lookup maps and sums go by position, so both are built again for the new column order.
    DestroyAllLookupMaps();
    SetupLookupFieldsMap(FieldCount());
    ComputeSummaries();
    Redraw();
    return TRUE;
}

// Stores a dragged width in the field definition, in characters rather than pixels. Other tracking
// modes and the two leading columns go to the grid kit.
void CClusterViewGrid::OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size)
{
    CFieldDef* pDef = m_pGridCfg && nCol >= 2 ? m_pGridCfg->GetFieldDef(static_cast<int>(nCol) - 1) : nullptr;
    if (nTrackingMode != 2 || !pDef) {
        CGXGridView::OnEndTracking(nRow, nCol, nTrackingMode, size);
        return;
    }
    const int perChar = std::max(GridAverageCharWidth(*this), 1);
    // Rounds to the nearest character: at 7 pixels per character, 80 pixels give (80 + 3) / 7 =
    // 11. The lower limit of 1 on perChar rules out a division by zero.
    int width = (static_cast<int>(size.cx) + perChar / 2) / perChar;
    if (pDef->GetFieldShow() && width < 1)
        width = 1;
    pDef->SetFieldWidth(width);
    Redraw();
}

// Goes directly to the grid kit's handler, past CTsyViewGrid; the double click below does the
// same.
void CClusterViewGrid::OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) { CGXGridView::OnMovedCurrentCell(nRow, nCol); }

BOOL CClusterViewGrid::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    return CGXGridView::OnLButtonDblClkRowCol(nRow, nCol, nFlags, pt);
}

int CClusterViewGrid::SaveStep()
{
    if (m_pAssortDoc && m_pAssortDoc->m_pStoreList) {
        m_pAssortDoc->m_pStoreList->SaveStores();
        // The saved arrangement becomes the new starting point, so the next Sort by KPI does not
        // ask about moved stores.
        m_bStoresMoved = 0;
    }
    return 1;
}

// The step change belongs to the splitter frame that holds both grids; under another parent the
// command does nothing. The clustering criteria command works the same way.
void CClusterViewGrid::OnClusterAnalysis()
{
    CWaitCursor wait;
    if (auto* pFrame = dynamic_cast<CClusterSplitterFrame*>(GetParentFrame()))
        pFrame->OnClustering();
}

void CClusterViewGrid::OnClusteringCriteria()
{
    CWaitCursor wait;
    if (auto* pFrame = dynamic_cast<CClusterSplitterFrame*>(GetParentFrame()))
        pFrame->OnPrevious();
}

// Lets the planner choose the fields of this axis and installs the edited layout. The fields on
// offer depend on the level, and at store level the location fields are added. A null result
// leaves the present layout untouched.
void CClusterViewGrid::OnFieldSelection()
{
    CRivletApp* pApp = EditorApp();
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pGlobal || !m_pGridSet || !m_pAssortDoc)
        return;
    CFldList* pFields = nullptr;
    if (m_nLevel == HL_STORE) {
        pFields = pGlobal->FieldList(HL_STORE, 3);
        if (CFldList* pMarket = pGlobal->FieldList(HL_LOCATION1, 1024)) {
            if (pFields)
                pFields->AddToList(pMarket);
            CCubeDoc::DeleteFieldList(pMarket);
        }
    } else if (m_nLevel == HL_PRODUCT) {
        pFields = pGlobal->FieldList(HL_PRODUCT, 0x800003);
    } else {
        pFields = pGlobal->FieldList(m_nLevel, 3);
    }
    CGridSet* pEdited = clusterfields::RunFieldSelection(*m_pGridSet, m_nLevel, this, pFields);
    if (!pEdited)
        return;
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    SetReadOnly(FALSE);
    m_pGridSet->SetCopyAsOriginal(pEdited);
    m_pGridSet = pEdited;
    CGridCfg* pCfg = nullptr;
    m_pGridSet->GetGridCfg(m_nLevel, pCfg);
    if (pCfg) {
        m_pGridCfg = pCfg;
        m_logFont = pCfg->GetFont();
    }
    // The axis must point to the new layout too: ReadAxisLayout compares against it, and a grid
    // still showing the former one finds the difference there.
    Axis().pGridSet = m_pGridSet;
    Axis().pGridCfg = m_pGridCfg;
    ClearSummaryData();
    m_arrSummary.SetSize(FieldCount() + 2);
    FillGrid();
    LockUpdate(wasLocked);
    Redraw();
    SetReadOnly(TRUE);
}

// Runs the highlighting tool and then prepares the modes that rank a store against the others.
// These need the values of the whole axis, so the highlight's sorted list is rebuilt from the
// stores before the cells ask for their colours.
void CClusterViewGrid::OnHighlighting()
{
    OnToolsHighlighting(static_cast<CFGMGR_TYPES>(kEditorHighlightType));
    const WORD field = m_pHighlight ? m_pHighlight->GetField() : 0;
    const CMapField* pField = EditorMapField(field);
    const FHltMode mode = m_pHighlight ? m_pHighlight->GetMode() : static_cast<FHltMode>(0);
    if (pField && m_pStores && !m_pStores->empty() && (mode == HLT_PERCENT || mode == HLT_LOWEST_N || mode == HLT_HIGHEST_N)) {
        bool first = true;
        for (CStore* pStore : *m_pStores) {
            CDV value;
            pStore->GetValue(pField, value, 0, pField->GetLevel());
            // A null takes part as zero of the field's type, as it is displayed, so a store
            // without a value still gets a rank.
            if (value.IsNull()) {
                const int type = pField->GetDataType();
                if (type == DV_TEXT || type == DV_DECIMAL) {
                    value = CDV(DV_TEXT);
                    value.SetString("0");
                } else if (type >= DV_SHORT && type <= DV_DOUBLE) {
                    value = CDV(static_cast<DV_TYPE>(type));
                    value.SetNum(0.0);
                }
            }
            // Emptied once, before the first insertion, or entries of an earlier highlighting
            // would be ranked along with the new ones.
            if (first)
                m_pHighlight->GetSortList().RemoveAll();
            first = false;
            CCubeCell* pCell = pStore->GetCellForField(field);
            if (!pCell)
                continue;
            // The value also goes into the store's cell, because GetColor is given that cell when
            // the row is drawn.
            pCell->SetValue(field, &value);
            m_pHighlight->GetSortList().InsertSort(FSortCubeItem(pCell, CGenericData(value)));
        }
        // Needs the finished list, as a share can be worked out only against the total of its
        // values.
        if (mode == HLT_PERCENT)
            m_pHighlight->CalculatePercentOfTotal();
    }
    Redraw();
}

void CClusterViewGrid::OnSwapGridCommand() { AfxMessageBox(kNotInRelease, MB_OK); }

void CClusterViewGrid::OnFormatGridCommand() { AfxMessageBox(kNotInRelease, MB_OK); }

void CClusterViewGrid::OnUpdateFormatGrid(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// The unit is an application option, not one of this grid. The sums are built from formatted
// values and have to be computed again, while the store cells follow with the redraw. OnUsUnits is
// its counterpart.
void CClusterViewGrid::OnMetricUnits()
{
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    CAppOptions::SetMeasureToMetric(1);
    ComputeSummaries();
    LockUpdate(wasLocked);
    Redraw();
}

void CClusterViewGrid::OnUsUnits()
{
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    CAppOptions::SetMeasureToMetric(0);
    ComputeSummaries();
    LockUpdate(wasLocked);
    Redraw();
}

void CClusterViewGrid::OnUpdateFilePrintPreview(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// Answers the find dialog's message. A dialog that is not a CGridFindSource has no choice to read,
// and the request ends with 0.
LRESULT CClusterViewGrid::OnFindRequest(WPARAM, LPARAM)
{
    const auto* pSource = dynamic_cast<const CGridFindSource*>(m_pGoToDlg);
    return pSource ? FindChoice(pSource->GetFindChoice()) : 0;
}

// Describes this grid to the shared search below through callbacks: which rows count, which column
// a field position means, and how a cell reads. They capture the choice by reference and are used
// before it goes out of scope.
LRESULT CClusterViewGrid::FindChoice(const CGridFindChoice& choice)
{
    CStepGridRows rows;
    rows.isRecord = [this](ROWCOL row) { return !IsRowHidden(row); };
    rows.fieldColumn = [this, &choice](int position) {
        int shown = 0;
        // Positions count shown fields from 1. With definition 2 hidden, position 2 is definition
        // 3 and so column 4. If no shown field has that position, the position itself serves as
        // the column, with 0 as its lower limit.
        for (int d = 1; d < FieldCount(); ++d)
            if (m_pGridCfg->GetFieldDef(d)->GetFieldShow() && ++shown == position)
                return static_cast<ROWCOL>(d + 1);
        return static_cast<ROWCOL>(std::max(choice.fieldPos, 0));
    };
    rows.isNumeric = [this](ROWCOL col) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(col) - 1);
        const CMapField* pField = pDef ? EditorMapField(pDef->GetFieldId()) : nullptr;
        const int type = pField ? pField->GetDataType() : DV_TEXT;
        return (type >= DV_SHORT && type <= DV_DOUBLE) || type == DV_DECIMAL;
    };
    rows.text = [this](ROWCOL row, ROWCOL col) { return CellText(row, col); };
    return FindChoice(*this, choice, rows);
}

// Goes to a record by number or searches a column for a text, then makes the cell current and
// scrolls to it. It reaches the grid through its parameters alone, so other grids can use it with
// their own callbacks. A failed search returns before the current cell is touched.
LRESULT CClusterViewGrid::FindChoice(CGXGridCore& grid, const CGridFindChoice& choice, const CStepGridRows& find)
{
    ROWCOL row = 0, col = 0;
    grid.GetCurrentCell(row, col);
    row = std::max<ROWCOL>(row, 1);
    col = std::max<ROWCOL>(col, 1);
    const ROWCOL rows = grid.GetRowCount();
    const UINT warning = MB_OK | MB_ICONEXCLAMATION;
    if (choice.field == "Record") {
        if (rows == 0) {
            AfxMessageBox("There are no records", warning);
            return 0;
        }
        if (choice.record < 0) {
            AfxMessageBox("Invalid Record Number", warning);
            return 0;
        }
        // The last row is the fallback for a number beyond the records. Counting starts at row 2
        // and passes over hidden rows; record 0 ends at the first row that counts, like record 1.
        ROWCOL found = rows;
        int counted = 0;
        for (ROWCOL r = 2; r <= rows; ++r)
            if (!grid.IsRowHidden(r) && find.isRecord(r) && ++counted >= choice.record) {
                found = r;
                break;
            }
        row = std::max<ROWCOL>(found, 1);
    } else {
        col = find.fieldColumn(choice.fieldPos);
        if (!choice.text.IsEmpty() && rows > 0) {
            CString wanted = choice.text;
            if (!choice.matchCase)
                wanted.MakeUpper();
            const bool numeric = find.isNumeric(col);
            // Starts behind the current row and wraps, so repeating a search finds the next match.
            // With 10 rows and row 8 current the order is 9, 10, 1 and on to 8: each row is
            // visited once, the current one last.
            ROWCOL candidate = row >= rows ? 1 : row + 1;
            bool found = false;
            for (ROWCOL visited = 0; visited < rows && !found; ++visited) {
                if (!grid.IsRowHidden(candidate)) {
                    CString text = find.text(candidate, col);
                    if (numeric) {
                        char buffer[64];
                        // Numeric cells are compared without their display format, with six
                        // decimals: 12.5 becomes 12.500000. The match is on a part of the text, so
                        // both "12.5" and "2.5" find it, while the wanted text is used as typed.
                        std::snprintf(buffer, sizeof buffer, "%f", CAssortmentDoc::TrimStringAndConvert(text));
                        text = buffer;
                    }
                    if (!choice.matchCase)
                        text.MakeUpper();
                    found = text.Find(wanted) >= 0;
                }
                if (!found)
                    candidate = candidate >= rows ? 1 : candidate + 1;
            }
            if (!found) {
                AfxMessageBox(choice.text + "   Not Found", warning);
                return 0;
            }
            row = candidate;
        }
    }
    grid.SetCurrentCell(row, col);
    grid.ScrollCellInView(row, col);
    return 0;
}
