/*
 * Loads a plan's SKUs, sorts them, turns them into grid rows with group subtotals and a grand
 * total, shows one bucket and category at a time, and saves changed cells. The steps have a fixed
 * order: load, sort, build rows, lay out, filter; RefreshRows enters that chain where a change
 * requires it. The plan document holds the plane and the row array only points at its cells, so a
 * new plane needs new rows. Row numbers index the row arrays directly, with SKUs from row 2, and
 * column numbers are field indexes from 1.
 */
#include "productgrids/ProductViewGrid.h"
#include "productgrids/ProductGridSupport.h"

#include "ClusterSplitterFrame.h"
#include "workflow/FincTargetViewGrid.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "FilterExp.h"
#include "Plane.h"
#include "SortDef.h"
#include "ViewCfg.h"

#include "DV.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "CellCursor.h"
#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"

#include "CfgMgr.h"
#include "GridCfg.h"
#include "CfgSet.h"
#include "SchemaMapping.h"
#include "HighlightSet.h"
#include "SavedFilter.h"
#include "Preference.h"

#include "GXGridParam.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "GXResourceIds.h"
#include "GridSummaryData.h"
#include "LookupLists.h"
#include "GenericData.h"
#include "Highlight.h"

#include "shell/RivletApp.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CProductViewGrid, CTsyViewGrid)

namespace {

const DWORD kMasterEntity = 0x1;
const DWORD kMarketingEntity = 0x4;
const DWORD kMerchEntity = 0x800000;

}  // namespace

namespace productgrids {

CRivletApp* App() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

// Field id 0 stands for no field and gives null, as a missing application does, so callers test
// the result.
const CMapField* MapFieldOf(WORD fieldId)
{
    CRivletApp* pApp = App();
    return pApp && fieldId ? pApp->GetMapField(fieldId) : nullptr;
}

// Prefers the global document's database and falls back on the plan's own; the result is null if
// neither can be had.
CLorvantiDb* GlobalDb(CAssortmentDoc* pDoc)
{
    CRivletApp* pApp = App();
    CLorvantiDb* pDb = pApp && pApp->GetGlobalDocument() ? pApp->GetGlobalDocument()->GetDb() : nullptr;
    return pDb || !pDoc ? pDb : pDoc->GetDb();
}

// Relies on the order of the DV_ constants: whatever lies between DV_SHORT and DV_DOUBLE counts as
// a number, and DV_DECIMAL is tested by itself.
bool IsNumberType(int type) { return (type >= DV_SHORT && type <= DV_DOUBLE) || type == DV_DECIMAL; }

// Posted and not sent, so the grid finishes its own change before the dialog reacts. Without a
// plan frame or an open dialog nothing happens.
void PostGoalRefresh(CWnd& view)
{
    auto* pFrame = dynamic_cast<CClusterSplitterFrame*>(view.GetParentFrame());
    CWnd* pDialog = pFrame ? pFrame->GetPopUpDlg() : nullptr;
    if (pDialog && ::IsWindow(pDialog->m_hWnd))
        pDialog->PostMessage(WM_PLANGOAL_REFRESH, 2, 0);
}

// Fills the highlight's sorted list with the cells that have a value in its field, for the three
// modes that rank cells or take their share of a total. Other modes need no list and return TRUE
// at once; FALSE means that the highlight names no field. The cells passed in must not be null, as
// they are used without a test.
BOOL RankHighlight(FHighlight& highlight, const std::vector<CCubeCell*>& cells)
{
    const FHltMode mode = highlight.GetMode();
    if (mode != HLT_PERCENT && mode != HLT_LOWEST_N && mode != HLT_HIGHEST_N)
        return TRUE;
    const WORD field = highlight.GetField();
    if (!field)
        return FALSE;
    bool first = true;
    for (CCubeCell* pCell : cells) {
        CDV value;
        value.SetNull();
        if (!pCell->GetValue(field, &value) || value.IsNull())
            continue;
        if (first)
            highlight.GetSortList().RemoveAll();
        first = false;
        highlight.GetSortList().InsertSort(FSortCubeItem(pCell, CGenericData(value)));
    }
    if (mode == HLT_PERCENT)
        highlight.CalculatePercentOfTotal();
    return TRUE;
}

}  // namespace productgrids

using productgrids::App;
using productgrids::IsNumberType;
using productgrids::kSkuEntity;
using productgrids::MapFieldOf;

// The destructor ends in DiscardGridSet, which calls Discard on whatever m_pGridSet holds, so it
// has to be null until a set is loaded.
CProductViewGrid::CProductViewGrid()
{
    m_pGridSet = nullptr;
    m_pHighlightSet = nullptr;
}

CProductViewGrid::~CProductViewGrid()
{
    FreeMultiSortText();
    DiscardGridSet();
}

// The configuration manager hands each view a grid set of its own.
void CProductViewGrid::DiscardGridSet()
{
    // m_pGridCfg was obtained from this set in LoadGridSet, so both pointers are dropped together
    // and neither outlives the other.
    if (m_pGridSet)
        m_pGridSet->Discard();
    m_pGridSet = nullptr;
    m_pGridCfg = nullptr;
}

// The outer map holds bare pointers that SortPlane released into it. Each inner map is deleted
// here first, since RemoveAll alone would only forget the pointers.
void CProductViewGrid::FreeMultiSortText()
{
    for (POSITION pos = m_mapMultiSortText.GetStartPosition(); pos;) {
        long key = 0;
        CMap<long, long, CString, CString>* pMap = nullptr;
        m_mapMultiSortText.GetNextAssoc(pos, key, pMap);
        delete pMap;
    }
    m_mapMultiSortText.RemoveAll();
}

// --- Small readers ------------------------------------------------------------------------

WORD CProductViewGrid::MasterField(int appField) const
{
    // Turns an application field number into the id of the SKU entity's field at product level.
    // Callers treat 0 as a field that is not mapped.
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_PRODUCT, kSkuEntity);
}

const CPlane* CProductViewGrid::Plane() const { return m_pPlanDoc ? m_pPlanDoc->m_pMasterPlane : nullptr; }

// Entry 0 is counted but is not a grid column: columns run from 1 to FieldCount() - 1, so 12
// fields fill 11 columns. Without a configuration the count is 0 and the loops over columns do
// nothing.
int CProductViewGrid::FieldCount() const { return m_pGridCfg ? m_pGridCfg->GetFieldCount() : 0; }

const CMapField* CProductViewGrid::FieldOfColumn(int col) const
{
    const CFieldDef* pDef = m_pGridCfg && col > 0 && col < FieldCount() ? m_pGridCfg->GetFieldDef(col) : nullptr;
    return pDef ? MapFieldOf(pDef->GetFieldId()) : nullptr;
}

// Null for every row without a SKU: the two top rows, subtotal rows, the total row and rows out of
// range. Callers use that to tell such rows from SKU rows.
CCubeCell* CProductViewGrid::RowCell(ROWCOL row) const { return row < m_aRowCells.size() ? m_aRowCells[row] : nullptr; }

// BuildRows fills both arrays at the same row number, one summary row per bucket, so a subtotal
// row has an entry in each.
BOOL CProductViewGrid::IsSubtotalRow(ROWCOL row) const
{
    return row < m_aAssortmentSubtotals.size() && m_aAssortmentSubtotals[row] && row < m_aClearanceSubtotals.size() &&
           m_aClearanceSubtotals[row];
}

// The total is the last grid row. It cannot lie above row 2, which is where it stands when the
// plan has no SKUs.
BOOL CProductViewGrid::IsTotalRow(ROWCOL row) { return m_bShowTotals && row == GetRowCount() && row >= 2; }

ROWCOL CProductViewGrid::LastDataRow() { return m_bShowTotals ? GetRowCount() - 1 : GetRowCount(); }

// 0 means that the row is hidden or holds no SKU; ApplyRowFilter gives out the numbers.
int CProductViewGrid::GetRecordNumber(ROWCOL row) const { return row < m_aRecordNumbers.size() ? m_aRecordNumbers[row] : 0; }

// A null cell, field 0, a missing value and a real zero all come back as 0. Code that has to tell
// them apart reads the cell itself, as OnForecast does.
double CProductViewGrid::NumberOf(const CCubeCell* pCell, WORD fieldId) const
{
    if (!pCell || !fieldId)
        return 0;
    CDV value;
    value.SetNull();
    pCell->GetValue(fieldId, &value);
    double number = 0;
    if (!value.IsNull())
        value.GetNum(&number);
    return number;
}

// Writes the value in the field's own data type. Short and long fields take it through a cast to
// long, which cuts off the fraction: 12.9 is stored as 12 and -3.7 as -3. A field without a map
// entry is written as a double.
void CProductViewGrid::SetNumber(CCubeCell* pCell, WORD fieldId, double value) const
{
    if (!pCell || !fieldId)
        return;
    const CMapField* pField = MapFieldOf(fieldId);
    CDV number(pField ? static_cast<DV_TYPE>(pField->GetDataType()) : DV_DOUBLE);
    if (pField && (pField->GetDataType() == DV_SHORT || pField->GetDataType() == DV_LONG))
        number.SetNum(static_cast<long>(value));
    else
        number.SetNum(value);
    pCell->SetValue(fieldId, &number);
}

// Reduces the flag to exactly 0 or 1, so that it can be compared with a bucket number. A SKU
// without a value in the field reads as 0 and so belongs to the assortment.
int CProductViewGrid::ClearanceOf(const CCubeCell* pCell) const { return NumberOf(pCell, MasterField(992)) != 0 ? 1 : 0; }

int CProductViewGrid::ControlLevelOf(const CCubeCell* pCell) const
{
    return static_cast<int>(NumberOf(pCell, MasterField(942)));
}

// Category 0 lets every SKU through. If the plan has no usable merchandise level, the field id is
// 0, NumberOf gives 0 and no SKU matches a chosen category.
BOOL CProductViewGrid::MatchesCategory(const CCubeCell* pCell) const
{
    if (m_nCategoryId == 0)
        return TRUE;
    return static_cast<long>(NumberOf(pCell, GetMerchLevelFieldId())) == m_nCategoryId;
}

// Null when the view sits in another kind of frame, so callers have to test it.
CClusterSplitterFrame* CProductViewGrid::PlanFrame() const
{
    return dynamic_cast<CClusterSplitterFrame*>(GetParentFrame());
}

ROWCOL CProductViewGrid::SelectedRows(CRowColArray& rows) { return GetSelectedRows(rows, TRUE, FALSE); }

int CProductViewGrid::Ask(LPCTSTR text, UINT type) { return AfxMessageBox(text, type); }

void CProductViewGrid::PostGoalRefresh() { productgrids::PostGoalRefresh(*this); }

void CProductViewGrid::DropLaterSteps()
{
    if (CClusterSplitterFrame* pFrame = PlanFrame())
        pFrame->DestroySAViews();
}

// Only ever switches read-only on, for a plan with the access flag; for other plans the grid keeps
// the state it has.
void CProductViewGrid::RestoreReadOnly()
{
    if (m_pPlanDoc && m_pPlanDoc->GetAccessFlag())
        SetReadOnly(TRUE);
}

// Null for a row that is not a subtotal row, and also for a slot that was never filled, because
// SummaryOf makes the slots on first use.
const CGridSummaryData* CProductViewGrid::GetSubtotal(ROWCOL row, int field, BOOL clearance) const
{
    const auto& arrays = clearance ? m_aClearanceSubtotals : m_aAssortmentSubtotals;
    if (row >= arrays.size() || !arrays[row] || field < 0 || static_cast<size_t>(field) >= arrays[row]->size())
        return nullptr;
    return (*arrays[row])[field].get();
}

const CGridSummaryData* CProductViewGrid::GetGrandTotal(int field) const
{
    return field > 0 && field < m_arrSummary.GetSize() ? static_cast<const CGridSummaryData*>(m_arrSummary.GetAt(field))
                                                       : nullptr;
}

// Makes the slot on first use, starting at 0. It needs m_pGridCfg and a field index inside it,
// since pDef is used without a test. The returned pointer outlasts a later resize of the row,
// because the items live on the heap behind unique_ptr.
CGridSummaryData* CProductViewGrid::SummaryOf(CSummaryRow& summaries, int field)
{
    if (static_cast<size_t>(field) >= summaries.size())
        summaries.resize(field + 1);
    auto& pItem = summaries[field];
    if (!pItem) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(field);
        const CMapField* pField = FieldOfColumn(field);
        pItem = std::make_unique<CGridSummaryData>(pDef->GetFieldId(), pDef->GetFieldDataType(),
                                                   pField ? static_cast<FMT_TYPE>(pField->GetFormatType()) : FMT_GENERAL,
                                                   pField ? pField->GetDecimals() : 0, 0.0);
    }
    return pItem.get();
}

// --- Life cycle --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CProductViewGrid, CTsyViewGrid)
    ON_WM_DESTROY()
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(50038, OnUpdateChart)
    ON_UPDATE_COMMAND_UI(803, OnUpdateAssortmentCommand)
    ON_UPDATE_COMMAND_UI(804, OnUpdateAssortmentCommand)
    ON_UPDATE_COMMAND_UI(805, OnUpdateAssortmentCommand)
    ON_UPDATE_COMMAND_UI(802, OnUpdateAssortmentCommand)
    ON_COMMAND(32858, OnFieldSelection)
    ON_COMMAND(109, OnSort)
    ON_COMMAND(32906, OnFilter)
    ON_COMMAND(32967, OnOptionsMetricCommand)
    ON_COMMAND(32849, OnOptionsUsCommand)
    ON_COMMAND(32959, OnFormatGridCommand)
    ON_COMMAND(802, OnUndelete)
    ON_COMMAND(803, OnForecastCommand)
    ON_COMMAND(804, OnAddItemCommand)
    ON_COMMAND(805, OnCopyItemCommand)
    ON_CBN_SELCHANGE(113, OnCategoryChange)
    ON_COMMAND(32896, OnHighlighting)
    ON_COMMAND(32779, OnSalesByPeriod)
    ON_COMMAND(57637, OnEditPasteCommand)
    ON_MESSAGE(WM_USER + 35, OnFindRequest)
END_MESSAGE_MAP()

int CProductViewGrid::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    ModifyStyle(0, WS_CLIPCHILDREN);
    // No tool bar or status bar of its own: the frame's category box serves.
    return CView::OnCreate(lpCreateStruct);
}

// The row arrays point at or describe the plane's cells, so they go before the plane pointer is
// dropped. The document's pointer and its loaded flag are cleared together, as LoadAssortmentPlane
// sets them together.
void CProductViewGrid::OnDestroy()
{
    m_bNotReady = TRUE;
    m_aAssortmentSubtotals.clear();
    m_aClearanceSubtotals.clear();
    m_aRecordNumbers.clear();
    m_aRowCells.clear();
    ClearSummaryData();
    if (m_pPlanDoc) {
        m_pPlanDoc->m_pMasterPlane = nullptr;
        m_pPlanDoc->m_bMasterPlaneLoaded = 0;
    }
    CView::OnDestroy();
}

// The old set goes first, which also nulls m_pGridCfg. It stays null if there is no set or no
// product-level configuration in it, and OnInitialUpdate stops on that.
void CProductViewGrid::LoadGridSet(CFGMGR_TYPES type)
{
    DiscardGridSet();
    GetGridSet(type);
    CGridCfg* pCfg = nullptr;
    if (m_pGridSet && m_pGridSet->GetGridCfg(HL_PRODUCT, pCfg))
        m_pGridCfg = pCfg;
}

// Zeroes the entries but keeps them, so the array does not shrink and a caller can fill entry 0
// straight away, as OnSort and OnInitialUpdate do. SortPlane does not count a key with field 0.
void CProductViewGrid::ClearSortKeys()
{
    if (!m_pGridCfg)
        return;
    CObArray& sorts = m_pGridCfg->GetSortDefs();
    for (INT_PTR i = 0; i < sorts.GetSize(); ++i) {
        auto* pSort = static_cast<CSortDef*>(sorts.GetAt(i));
        pSort->m_wFieldId = 0;
        pSort->m_nDescending = 0;
    }
}

// The order matters: the grid set is loaded before the base class starts, the sort key is set
// before the plane is sorted, the rows are built before the layout, and the category is read
// before the filter runs. Without a plan, a grid configuration or a highlight set the start-up
// ends before any SKU is loaded.
void CProductViewGrid::OnInitialUpdate()
{
    CWaitCursor wait;
    m_pPlanDoc = dynamic_cast<CAssortmentDoc*>(GetDocument());
    m_nLevel = HL_PRODUCT;
    CRivletApp* pApp = App();
    m_pDb = pApp && pApp->GetGlobalDocument() ? pApp->GetGlobalDocument()->GetDb() : nullptr;
    if (!m_pPlanDoc)
        return;
    LoadGridSet(m_pPlanDoc->m_AssortmentType ? kTypedGridSet : kPlainGridSet);
    if (!m_pGridCfg)
        return;
    CTsyViewGrid::OnInitialUpdate();
    if (CGXStylesMap* pStyles = GetParam() ? GetParam()->GetStylesMap() : nullptr)
        pStyles->AddUserAttribute(GX_IDS_UA_TOOLTIPTEXT, CGXStyle().SetWrapText(TRUE).SetAutoSize(TRUE));
    m_logFont = m_pGridCfg->GetFont();
    // The first sort key is the order code, ascending, whatever the layout saved.
    ClearSortKeys();
    // ClearSortKeys keeps existing entries but makes none, and entry 0 is written just below, so
    // an empty array gets one here.
    if (m_pGridCfg->GetSortDefs().GetSize() == 0)
        m_pGridCfg->GetSortDefs().Add(new CSortDef(0, 0));
    auto* pFirst = static_cast<CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0));
    pFirst->m_wFieldId = CFieldIdConv::AppField2MapField(437, HL_PRODUCT, kMasterEntity);
    pFirst->m_nDescending = 0;
    ClearSummaryData();
    // Indexed by column number, so it has to grow with the configured fields; OnFieldSelection
    // sets the size again after the fields have changed.
    m_arrSummary.SetSize(FieldCount() + 1);
    m_aRowCells.clear();
    m_aAssortmentSubtotals.clear();
    m_aClearanceSubtotals.clear();
    m_aRecordNumbers.clear();
    CGXGridParam* pParam = GetParam();
    pParam->SetNumberedRowHeaders(FALSE);
    pParam->SetNumberedColHeaders(FALSE);
    pParam->SetActivateCellFlags(8);
    pParam->EnableMoveRows(FALSE);
    pParam->EnableSelection(255);
    pParam->EnableUndo(FALSE);
    pParam->EnableTrackRowHeight(9);
    CCfgMgr* pCfgMgr = pApp ? pApp->GetCfgMgr() : nullptr;
    m_pHighlightSet = pCfgMgr ? pCfgMgr->GetDefaultHighlightSet(static_cast<CFGMGR_TYPES>(kHighlightType)) : nullptr;
    if (!m_pHighlightSet)
        return;
    m_bShowTotals = TRUE;
    m_bRecordsInRows = TRUE;
    LoadAssortmentPlane();
    SortPlane();
    BuildRows();
    LayoutGrid();
    CClusterSplitterFrame* pFrame = PlanFrame();
    CComboBox* pBox = pFrame ? pFrame->GetComboPtr() : nullptr;
    if (!pBox)
        return;
    const int selected = pBox->GetCurSel();
    m_nCategoryId = selected >= 0 ? static_cast<long>(pBox->GetItemData(selected)) : 0;
    ApplyRowFilter(FALSE);
    m_bGridReadOnly = m_pPlanDoc->GetAccessFlag() ? TRUE : FALSE;
    SetReadOnly(m_bGridReadOnly);
    if (m_pPlanDoc->m_bRecheckControlLevels)
        RecheckControlLevels();
    m_bNotReady = FALSE;
    // The scope's save dropped the master rows after this view had loaded them: read again.
    if (m_pPlanDoc->m_bReloadMaster) {
        // Cleared before the call, so one request leads to one reload.
        m_pPlanDoc->m_bReloadMaster = 0;
        Reload();
    }
}

void CProductViewGrid::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    CTsyViewGrid::OnUpdate(pSender, lHint, pHint);
    if (!m_pGridCfg || !m_pPlanDoc)
        return;
    switch (lHint) {
    case 1011:
        // The choice was made in another view. With the flag off, OnCategoryChange filters this
        // grid without sending the hint out again, and then puts the flag back to TRUE.
        m_bBroadcastCategory = FALSE;
        OnCategoryChange();
        break;
    case 1017: {
        const BOOL wasLocked = LockUpdate(TRUE);
        CClusterSplitterFrame* pFrame = PlanFrame();
        // Sent and not posted, so the dialog has handled the command before the grid's update lock
        // is given back.
        if (CWnd* pDialog = pFrame ? pFrame->GetPopUpDlg() : nullptr)
            pDialog->SendMessage(WM_COMMAND, 346, 0);
        LockUpdate(wasLocked);
        break;
    }
    case 1018:
        ResetCurrentCell();
        break;
    case 1019:
        ApplyRowFilter(FALSE);
        Redraw();
        break;
    case 1022: {
        const BOOL wasLocked = LockUpdate(TRUE);
        RecheckControlLevels();
        LockUpdate(wasLocked);
        Redraw();
        break;
    }
    default:
        break;
    }
}

// --- Loading ----------------------------------------------------------------------------------

WORD CProductViewGrid::GetMerchLevelFieldId() const
{
    // Levels 1 to 10 stand for application fields 203 to 212: level 3 gives 202 + 3 = 205. Any
    // other level gives 0, which callers take as no category field.
    const long level = m_pPlanDoc ? m_pPlanDoc->m_MerchLevel : 0;
    if (level < 1 || level > 10)
        return 0;
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(202 + level), HL_PRODUCT, kMasterEntity);
}

// Starts from the user's filter for the level, if there is one, and adds the plan's own limits to
// the caller's copy, so the saved filter keeps only what the user chose. m_pPlanDoc has to be set.
void CProductViewGrid::BuildPlanFilter(CFilterExp& filter)
{
    if (m_pSavedFilter)
        filter = m_pSavedFilter->GetFilter();
    CString plan;
    // The value goes in as the text of a comparison: plan id 57 becomes "= 57".
    plan.Format("= %ld", m_pPlanDoc->m_AssortmentId);
    filter.AddFieldExpression(MasterField(938), HL_PRODUCT, plan, "");
    const WORD merch = GetMerchLevelFieldId();
    // Without a merchandise level or a category list the SKUs are limited by plan alone. Otherwise
    // each category of the list adds one expression on the level's field.
    if (!merch || !m_pPlanDoc->m_pCategoryList)
        return;
    for (POSITION pos = m_pPlanDoc->m_pCategoryList->GetHeadPosition(); pos;) {
        const auto* pItem = static_cast<const CIdText*>(m_pPlanDoc->m_pCategoryList->GetNext(pos));
        CString text;
        text.Format("= %ld", pItem->GetId());
        filter.AddFieldExpression(merch, HL_PRODUCT, text, "");
    }
}

// Puts together the list of fields and the filter, and asks the plan for the plane. Besides the
// columns it names the fields that the grid's own code reads from the cells; code that comes to
// read a further field needs it added here. SortPlane and BuildRows have to follow before rows can
// be used again.
void CProductViewGrid::LoadAssortmentPlane()
{
    if (!m_pPlanDoc || !m_pGridCfg)
        return;
    CViewCfg cfg;
    for (int i = 1; i < FieldCount(); ++i)
        cfg.AddField(m_pGridCfg->GetFieldDef(i)->GetFieldId());
    cfg.AddField(MasterField(958));
    cfg.AddField(CFieldIdConv::AppField2MapField(3, HL_PRODUCT, kMasterEntity));
    cfg.AddField(CFieldIdConv::AppField2MapField(440, HL_PRODUCT, kMarketingEntity));
    // With a separate merchandise table, the key of the SKU's merchandise row.
    if (CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0) != 0)
        cfg.AddField(CFieldIdConv::AppField2MapField(454, HL_PRODUCT, kMerchEntity));
    // What the grid itself reads of every SKU: bucket, plan, control level, order code and
    // the category.
    for (int app : {992, 938, 942})
        cfg.AddField(MasterField(app));
    cfg.AddField(CFieldIdConv::AppField2MapField(437, HL_PRODUCT, kMasterEntity));
    cfg.AddField(GetMerchLevelFieldId());
    // The fields a forecast of the SKUs may be based on.
    if (CLorvantiDb* pDb = m_pPlanDoc->GetDb()) {
        CDataDef skus(pDb, HL_PRODUCT, kSkuEntity);
        // GetForcastField names the field that a forecast starts from. That base is what has to be
        // loaded, so that OnForecast finds a value in it even if it is not a column.
        for (WORD fieldId : skus.GetFieldIds())
            if (const CMapField* pField = MapFieldOf(fieldId); pField && pField->GetForcastField())
                cfg.AddField(pField->GetForcastField());
    }
    cfg.SetPlaneType(PLANE_MASTER_ASSORTMENT);
    cfg.SetEntities(kMasterEntity | kMarketingEntity | kSkuEntity | kMerchEntity);
    CFilterExp filter;
    BuildPlanFilter(filter);
    // These are bare pointers into the plane in use until now, so they are dropped before another
    // one is asked for. RowCell gives null for every row until BuildRows has run.
    m_aRowCells.clear();
    m_pPlanDoc->m_pMasterPlane = m_pPlanDoc->GetPlane(&cfg, &filter, HL_PRODUCT, 1, 1);
    m_pPlanDoc->m_bMasterPlaneLoaded = m_pPlanDoc->m_pMasterPlane ? 1 : 0;
}

// Sorts the loaded plane in place. BuildRows depends on the result: it starts a new group whenever
// the first key's value changes, so in an unsorted plane one group would be split over several
// subtotals.
void CProductViewGrid::SortPlane()
{
    auto* pPlane = const_cast<CPlane*>(Plane());
    if (!m_pGridCfg || !pPlane || m_pGridCfg->GetSortCount() == 0)
        return;
    const CObArray& sorts = m_pGridCfg->GetSortDefs();
    int keys = 0;
    for (INT_PTR i = 0; i < sorts.GetSize(); ++i)
        if (static_cast<const CSortDef*>(sorts.GetAt(i))->m_wFieldId > 0)
            ++keys;
    // The lookup texts of a key's field, for a lookup field to sort by what it shows.
    auto fillTexts = [&](WORD fieldId, CMap<long, long, CString, CString>& texts) {
        // A field that is not a column, or has no lookup, adds no texts. Its map stays empty, is
        // not handed to the plane, and the field is sorted by its own value.
        for (int c = 1; c < FieldCount(); ++c) {
            if (m_pGridCfg->GetFieldDef(c)->GetFieldId() != fieldId)
                continue;
            const CMapField* pField = FieldOfColumn(c);
            if (!pField || !pField->GetLookupFieldId())
                continue;
            for (const auto& [code, text] : GetFieldLookup(c))
                texts.SetAt(code, text);
        }
    };
    if (keys < 2) {
        m_mapSortText.RemoveAll();
        for (INT_PTR i = 0; i < sorts.GetSize(); ++i)
            fillTexts(static_cast<const CSortDef*>(sorts.GetAt(i))->m_wFieldId, m_mapSortText);
        if (!m_mapSortText.IsEmpty())
            pPlane->SetSortMap(&m_mapSortText);
        // Entry 0 is taken as the single key, so whoever sets one key has to put it there and not
        // further down the array.
        const auto* pKey = static_cast<const CSortDef*>(sorts.GetAt(0));
        pPlane->Sort(pKey->m_wFieldId, pKey->m_nDescending ? SORT_DESCENDING : SORT_ASCENDING);
        // The plane was given the address of a member map, so it is taken back before the map is
        // emptied.
        pPlane->SetSortMap(nullptr);
        m_mapSortText.RemoveAll();
        return;
    }
    CSortCols cols;
    for (INT_PTR i = 0; i < sorts.GetSize(); ++i) {
        const auto* pKey = static_cast<const CSortDef*>(sorts.GetAt(i));
        if (pKey->m_wFieldId == 0)
            continue;
        cols.Add(pKey->m_wFieldId, pKey->m_nDescending ? SORT_DESCENDING : SORT_ASCENDING);
        // Each key gets a text map of its own, because two lookup fields can use the same code for
        // different texts. From release() on, m_mapMultiSortText owns it until FreeMultiSortText.
        auto texts = std::make_unique<CMap<long, long, CString, CString>>(10);
        fillTexts(pKey->m_wFieldId, *texts);
        if (!texts->IsEmpty())
            m_mapMultiSortText.SetAt(pKey->m_wFieldId, texts.release());
    }
    if (!m_mapMultiSortText.IsEmpty())
        pPlane->SetMultiSortMap(&m_mapMultiSortText);
    pPlane->MultiKeySort(cols);
    // Taken back before FreeMultiSortText deletes the inner maps, or the plane would be left
    // pointing at freed memory.
    pPlane->SetMultiSortMap(nullptr);
    FreeMultiSortText();
}

// Numbers the rows from the sorted plane, closing each group with a subtotal row. Three SKUs of
// one group and two of the next, with subtotals and totals on, give SKUs in rows 2 to 4, a
// subtotal in 5, SKUs in 6 and 7, a subtotal in 8 and the total in 9. Bucket and category play no
// part in the numbering; ApplyRowFilter only hides rows.
void CProductViewGrid::BuildRows()
{
    if (!m_pGridCfg || m_pGridCfg->GetSortCount() == 0)
        return;
    // The first sort key is also the field the SKUs are grouped by, so a change of sorting changes
    // the groups.
    const WORD grouping = static_cast<const CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0))->m_wFieldId;
    const CPlane* pPlane = Plane();
    // Every row array starts afresh, so that no row keeps a cell of an earlier plane.
    m_aRowCells.assign(2, nullptr);
    m_aAssortmentSubtotals.clear();
    m_aClearanceSubtotals.clear();
    m_aRecordNumbers.clear();
    if (!pPlane || pPlane->GetNumRows() == 0 || grouping == 0) {
        // An empty plan still has row 1 and, with totals on, the total in row 2, which is the
        // lowest row IsTotalRow accepts.
        m_nRowCount = m_bShowTotals ? 2 : 1;
        return;
    }
    const int n = FieldCount();
    const CMapField* pGrouping = MapFieldOf(grouping);
    auto newGroup = [&]() { return std::make_unique<CSummaryRow>(static_cast<size_t>(n)); };
    std::unique_ptr<CSummaryRow> assortment = m_bShowSubTotals ? newGroup() : nullptr;
    std::unique_ptr<CSummaryRow> clearance = m_bShowSubTotals ? newGroup() : nullptr;
    auto storeAt = [&](ROWCOL row, CCubeCell* pCell) {
        if (m_aRowCells.size() <= row)
            m_aRowCells.resize(row + 1, nullptr);
        m_aRowCells[row] = pCell;
    };
    auto storeGroup = [&](ROWCOL row) {
        if (m_aAssortmentSubtotals.size() <= row) {
            m_aAssortmentSubtotals.resize(row + 1);
            m_aClearanceSubtotals.resize(row + 1);
        }
        // The move leaves both pointers null, so a new pair has to be made before the next SKU is
        // summed. The same row gets a null cell below, which marks it as holding no SKU.
        m_aAssortmentSubtotals[row] = std::move(assortment);
        m_aClearanceSubtotals[row] = std::move(clearance);
        storeAt(row, nullptr);
    };
    ROWCOL r = 2;
    CDV previous;
    bool first = true;
    for (POSITION pos = pPlane->GetHeadPosition(); pos;) {
        CCubeCell* pCell = pPlane->GetNext(pos);
        if (!pCell)
            continue;
        if (m_bShowSubTotals) {
            CDV key(pGrouping ? static_cast<DV_TYPE>(pGrouping->GetDataType()) : DV_TEXT);
            key.SetNull();
            pCell->GetValue(grouping, &key);
            // A new key closes the group above before this SKU is stored, so the subtotal takes
            // row r and the SKU the row after it. The first SKU has nothing above it to close.
            if (!first && key != previous) {
                storeGroup(r);
                ++r;
                assortment = newGroup();
                clearance = newGroup();
            }
            // Both buckets are summed side by side here, whatever the category.
            // ApplyRowFilter(FALSE) zeroes these sums and adds up the shown bucket for the chosen
            // category; with TRUE they stay as they are.
            const BOOL inClearance = ClearanceOf(pCell);
            for (int c = 1; c < n; ++c) {
                const CFieldDef* pDef = m_pGridCfg->GetFieldDef(c);
                const CMapField* pField = FieldOfColumn(c);
                if (!pDef->GetFieldShow() || !pDef->GetFieldShowSummary() || !pField || !IsNumberType(pField->GetDataType()))
                    continue;
                CGridSummaryData* pItem = SummaryOf(inClearance ? *clearance : *assortment, c);
                pItem->AddVal(NumberOf(pCell, pDef->GetFieldId()));
                pItem->IncTotalItems();
            }
            previous = key;
            first = false;
        }
        storeAt(r, pCell);
        ++r;
    }
    // The last group has no following key to close it, so its subtotal is stored after the loop.
    if (m_bShowSubTotals)
        storeGroup(r);
    // With subtotals on, r is the last subtotal row; otherwise it is the next free row. For five
    // SKUs in two groups that makes 9 rows with both kinds of sums, 8 with subtotals only, 7 with
    // the total only and 6 with neither.
    if (m_bShowSubTotals && m_bShowTotals)
        m_nRowCount = static_cast<int>(r) + 1;
    else if (m_bShowSubTotals || m_bShowTotals)
        m_nRowCount = static_cast<int>(r);
    else
        m_nRowCount = static_cast<int>(r) - 1;
    // One entry for each row number including 0, so the total row has an entry too, and it is
    // null.
    m_aRowCells.resize(m_nRowCount + 1, nullptr);
}

void CProductViewGrid::LayoutGrid()
{
    if (!m_pGridCfg)
        return;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    SetRowCount(0, GX_INVALIDATE);
    // m_nRowCount comes from BuildRows, which therefore has to run first. At least one row is
    // kept, because row 1 is frozen and given its height below.
    SetRowCount(static_cast<ROWCOL>(std::max(m_nRowCount, 1)), GX_INVALIDATE);
    const int columns = FieldCount() - 1;
    SetColCount(static_cast<ROWCOL>(std::max(columns, 0)), GX_INVALIDATE);
    // The header cell of column 1 is stretched over column 2, which needs both columns to exist.
    if (columns >= 2)
        SetCoveredCellsRowCol(0, 1, 0, 2, GX_INVALIDATE);
    SetFrozenRows(1, 1, GX_INVALIDATE);
    SetRowHeight(1, 1, 80, nullptr, GX_INVALIDATE);
    // The lookup fields' texts by key, which their cells, subtotals and choice lists show.
    for (int c = 1; c < FieldCount(); ++c)
        if (const CMapField* pField = FieldOfColumn(c); pField && pField->GetLookupFieldId() && GetFieldLookup(c).empty())
            LoadFieldLookup(*m_pGridCfg->GetFieldDef(c), *pField);
    // The texts above are loaded only for a field that has none yet, but the maps are set up again
    // with every layout, as the columns may have changed.
    DestroyAllLookupMaps();
    SetupLookupFieldsMap(FieldCount());
    FreezeCol();
    FitColumnHeaders();
    m_nTitleRowHeight = AutoSetRowHeight();
    LockReadOnly(wasReadOnly);
}

// The items are zeroed and kept, so that their field, type and format need not be set up again for
// the next sum.
void CProductViewGrid::ResetGrandTotals()
{
    for (INT_PTR i = 1; i < m_arrSummary.GetSize(); ++i)
        if (auto* pItem = static_cast<CGridSummaryData*>(m_arrSummary.GetAt(i))) {
            pItem->SetValue(0);
            pItem->SetTotalItems(0);
        }
}

void CProductViewGrid::ResetSubtotals()
{
    for (auto* pArrays : {&m_aAssortmentSubtotals, &m_aClearanceSubtotals})
        for (auto& pRow : *pArrays)
            if (pRow)
                for (auto& pItem : *pRow)
                    if (pItem) {
                        pItem->SetValue(0);
                        pItem->SetTotalItems(0);
                    }
}

// A group's subtotal lies below its SKUs, so the first one found further down is the right one. 0
// means there is none, as with subtotals switched off; row 0 is the header, so it cannot be
// mistaken for a result.
ROWCOL CProductViewGrid::GroupSubtotalRow(ROWCOL row) const
{
    for (ROWCOL r = row + 1; r < m_aAssortmentSubtotals.size(); ++r)
        if (IsSubtotalRow(r))
            return r;
    return 0;
}

// Moves one SKU's figures between the two bucket sums of its group without summing the group
// again. If the assortment holds 100 from 3 SKUs and the clearance 10 from 1, moving a SKU worth
// 40 to the clearance leaves 60 from 2 and 50 from 2. It does not look at the SKU's flag, so it
// must be called once per change of bucket.
void CProductViewGrid::ShiftSubtotals(ROWCOL row, BOOL toClearance, CCubeCell* pCell)
{
    const ROWCOL subtotal = GroupSubtotalRow(row);
    if (!subtotal || !pCell)
        return;
    for (int c = 1; c < FieldCount(); ++c) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(c);
        if (!pDef->GetFieldShow() || !pDef->GetFieldShowSummary())
            continue;
        CSummaryRow& target = toClearance ? *m_aClearanceSubtotals[subtotal] : *m_aAssortmentSubtotals[subtotal];
        CSummaryRow& source = toClearance ? *m_aAssortmentSubtotals[subtotal] : *m_aClearanceSubtotals[subtotal];
        // A slot is missing where nothing has been summed for that bucket and column. Such a
        // column is passed over; the ApplyRowFilter(FALSE) that the bucket commands run afterwards
        // makes the slots it needs.
        if (static_cast<size_t>(c) >= target.size() || !target[c] || static_cast<size_t>(c) >= source.size() || !source[c])
            continue;
        const double value = NumberOf(pCell, pDef->GetFieldId());
        target[c]->AddVal(value);
        target[c]->IncTotalItems();
        source[c]->AddVal(-value);
        // The count stops at 0 and does not become negative.
        if (source[c]->GetTotalItems() != 0)
            source[c]->SetTotalItems(source[c]->GetTotalItems() - 1);
    }
}

// Adds one SKU to the grand totals or takes it out, column by column. With a total of 500 over 10
// items, removing a SKU worth 50 leaves 450 over 9. ApplyRowFilter builds the totals by adding
// each counted SKU through this method, and MoveSelectionToBucket uses it for single changes.
void CProductViewGrid::AdjustGrandTotals(BOOL remove, CCubeCell* pCell)
{
    if (!m_bShowTotals || !pCell || !m_pGridCfg)
        return;
    if (m_arrSummary.GetSize() < FieldCount() + 1)
        m_arrSummary.SetSize(FieldCount() + 1);
    for (int c = 1; c < FieldCount(); ++c) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(c);
        const CMapField* pField = FieldOfColumn(c);
        if (!pDef->GetFieldShow() || !pDef->GetFieldShowSummary() || !pField)
            continue;
        auto* pItem = static_cast<CGridSummaryData*>(m_arrSummary.GetAt(c));
        if (!pItem) {
            pItem = new CGridSummaryData(pDef->GetFieldId(), pDef->GetFieldDataType(),
                                         static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals(), 0);
            m_arrSummary.SetAt(c, pItem);
        }
        const double value = NumberOf(pCell, pDef->GetFieldId());
        pItem->AddVal(remove ? -value : value);
        // Held at 0 or above, also when a SKU is taken out of a total that has just been reset.
        pItem->SetTotalItems(std::max(0.0, pItem->GetTotalItems() + (remove ? -1 : 1)));
    }
}

// Decides for each built row whether it shows, and unless keepTotals is set sums the subtotals and
// grand totals in the same pass. It neither loads nor reorders SKUs. It has to run after
// LayoutGrid, because LastDataRow goes by the grid's own row count.
void CProductViewGrid::ApplyRowFilter(BOOL keepTotals)
{
    if (!m_pGridCfg)
        return;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    if (!keepTotals) {
        ResetGrandTotals();
        ResetSubtotals();
    }
    if (m_arrSummary.GetSize() < FieldCount() + 1)
        m_arrSummary.SetSize(FieldCount() + 1);
    for (int c = 1; c < FieldCount(); ++c)
        HideCols(static_cast<ROWCOL>(c), static_cast<ROWCOL>(c), !m_pGridCfg->GetFieldDef(c)->GetFieldShow(), nullptr,
                 GX_INVALIDATE);
    const ROWCOL last = LastDataRow();
    // Every row starts at 0 and hidden ones stay there, so the shown SKUs are numbered without
    // gaps: if rows 2, 3 and 5 show and row 4 is hidden, they get 1, 2 and 3.
    m_aRecordNumbers.assign(last + 2, 0);
    int record = 1;
    // A subtotal row shows when its group has a SKU of the shown bucket in the chosen category
    // (in summary mode too, where the SKU rows themselves are hidden).
    bool groupShown = false;
    for (ROWCOL row = 2; row <= last; ++row) {
        CCubeCell* pCell = RowCell(row);
        if (!pCell) {
            if (IsSubtotalRow(row)) {
                StoreHideRow(row, !groupShown);
                // The next SKU row begins another group, which must not show its subtotal on the
                // strength of this one.
                groupShown = false;
            }
            continue;
        }
        const BOOL inShownBucket = ClearanceOf(pCell) == (m_bAssortmentBucket ? 0 : 1);
        const BOOL counted = inShownBucket && MatchesCategory(pCell);
        // Summary mode hides the SKU row but still counts the SKU, so the sums are the same with
        // and without the detail rows.
        const BOOL shown = counted && !m_bSummaryOnly;
        StoreHideRow(row, !shown);
        if (shown)
            m_aRecordNumbers[row] = record++;
        if (!counted)
            continue;
        groupShown = true;
        if (keepTotals)
            continue;
        // Into the shown bucket's subtotal of the group, and into the grand totals.
        if (const ROWCOL subtotal = GroupSubtotalRow(row)) {
            // GroupSubtotalRow returns only rows with an entry for both buckets, so either one can
            // be dereferenced here.
            CSummaryRow& summaries = m_bAssortmentBucket ? *m_aAssortmentSubtotals[subtotal] : *m_aClearanceSubtotals[subtotal];
            for (int c = 1; c < FieldCount(); ++c) {
                const CFieldDef* pDef = m_pGridCfg->GetFieldDef(c);
                const CMapField* pField = FieldOfColumn(c);
                if (!pDef->GetFieldShow() || !pDef->GetFieldShowSummary() || !pField || !IsNumberType(pField->GetDataType()))
                    continue;
                CGridSummaryData* pItem = SummaryOf(summaries, c);
                pItem->AddVal(NumberOf(pCell, pDef->GetFieldId()));
                pItem->IncTotalItems();
            }
        }
        AdjustGrandTotals(FALSE, pCell);
    }
    LockReadOnly(wasReadOnly);
}

// Use after a change to the filter or to the SKUs of the plan: it loads, sorts and builds
// everything again.
void CProductViewGrid::Reload(BOOL resetCell) { RefreshRows(1, FALSE, resetCell); }

void CProductViewGrid::Rebuild(BOOL keepTotals) { RefreshRows(0, keepTotals, FALSE); }

void CProductViewGrid::Resort() { RefreshRows(2, FALSE, TRUE); }

// The from values are codes and not a rising scale: 1 loads and sorts, 2 only sorts, 0 does
// neither. The later steps run in every case and in this order, since each uses what the one
// before it has left: sorted cells, then the row count, then the laid-out grid.
void CProductViewGrid::RefreshRows(int from, BOOL keepTotals, BOOL resetCell)
{
    CWaitCursor wait;
    const BOOL wasLocked = LockUpdate(TRUE);
    if (from == 1)
        LoadAssortmentPlane();
    if (from >= 1)
        SortPlane();
    BuildRows();
    LayoutGrid();
    ApplyRowFilter(keepTotals);
    if (resetCell)
        ResetCurrentCell();
    LockUpdate(wasLocked);
    Redraw();
}

// --- Control levels and saving -------------------------------------------------------------------

void CProductViewGrid::RecheckControlLevels()
{
    if (!m_pPlanDoc)
        return;
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    const WORD level = MasterField(942);
    const WORD key = MasterField(958);
    const int table = pMap ? pMap->GetTableNo("TSYDATA.LV10SPX_SKU_BY_PD") : 0;
    const WORD periodRow = table ? CFieldIdConv::AppField2MapField(958, table) : 0;
    const WORD periodSku = table ? CFieldIdConv::AppField2MapField(3, table) : 0;
    // A missing table or field ends the check with m_bRecheckControlLevels still set, so it can be
    // made later. The same holds for a read-only plan below.
    if (!table || !level || !key || !periodRow || !periodSku)
        return;
    // A read-only plan is not written to.
    if (m_pPlanDoc->GetAccessFlag())
        return;
    for (ROWCOL row = 2; row < m_aRowCells.size(); ++row) {
        CCubeCell* pCell = m_aRowCells[row];
        // Only levels above 2 are settled here; SKUs at 0, 1 or 2 keep their level.
        if (!pCell || ControlLevelOf(pCell) <= 2)
            continue;
        CDV sku(DV_LONG);
        sku.SetNum(static_cast<long>(NumberOf(pCell, key)));
        CDV found(DV_LONG);
        found.SetNull();
        CCellCursor cursor(m_pDb, static_cast<HL_TYPE>(7));
        // Looks for a row of the SKU in the period table by the SKU's key. If one is found the
        // level becomes 2, and if found is still null it becomes 1: a SKU at level 3 without
        // period rows ends at 1.
        cursor.DBLookupValue(periodSku, &sku, periodRow, &found);
        SetNumber(pCell, level, found.IsNull() ? 1 : 2);
        // Written at once, cell by cell, and not as part of SaveStep's transaction.
        pCell->Save();
    }
    // Reached only after all rows have been gone through, so the check is not asked for again when
    // the view next opens.
    m_pPlanDoc->m_bRecheckControlLevels = 0;
}

// Returns 1 when everything was saved or there is no plane to save, and 0 when there is no
// database or a row was refused.
int CProductViewGrid::SaveStep()
{
    const CPlane* pPlane = Plane();
    if (!pPlane)
        return 1;
    CLorvantiDb* pDb = m_pPlanDoc->GetDb();
    if (!pDb)
        return 0;
    // Every changed SKU, and its changed linked rows, in one transaction: a refused row keeps
    // none of them, and the planner is told the driver's text.
    const BOOL own = pDb->CanTransact() && !pDb->IsInTransaction() && pDb->BeginTrans();
    // The cells written are collected here because their changed state may be cleared only once
    // the transaction has gone through.
    std::vector<CCubeCell*> saved;
    CString error;
    BOOL ok = TRUE;
    auto save = [&](CCubeCell* pCell) {
        if (!ok || !pCell || pCell->GetCellState() == 0)
            return;
        // A cell can consist of several data rows, and each has its own saver. The loop stops at
        // the first refusal, and the error text is fetched there, while that saver still exists.
        for (POSITION pos = pCell->GetDataList().GetHeadPosition(); pos && ok;) {
            CData* pRow = pCell->GetDataList().GetNext(pos);
            CDataSaver saver(pDb, pRow);
            ok = saver.Save(pRow, 1, 7);
            if (!ok)
                error = saver.GetLastError();
        }
        saved.push_back(pCell);
    };
    for (POSITION pos = pPlane->GetHeadPosition(); pos && ok;) {
        CCubeCell* pCell = pPlane->GetNext(pos);
        if (!pCell) {
            ok = FALSE;
            break;
        }
        // Noted before the save and tested after it: with state 4 the SKU itself is saved but its
        // linked cells are not visited.
        const int state = pCell->GetCellState();
        save(pCell);
        if (state == 4)
            continue;
        POSITION link = nullptr;
        for (CCubeCell* pLink = pCell->GetFirstSingleLink(link); pLink && ok; pLink = pCell->GetNextSingleLink(link))
            save(pLink);
        for (CCubeCell* pLink = pCell->GetFirstManyLink(link); pLink && ok; pLink = pCell->GetNextManyLink(link))
            save(pLink);
    }
    // Only a transaction begun here is ended here. If the database was already in one, commit and
    // rollback are left to the code that opened it.
    if (own) {
        if (ok)
            ok = pDb->CommitTrans();
        else
            pDb->Rollback();
    }
    if (!ok) {
        if (!error.IsEmpty())
            AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // After a rollback this point is not reached, so the cells still count as changed and the next
    // save takes them again.
    if (own)
        for (CCubeCell* pCell : saved)
            pCell->ClearCellState();
    m_bModified = FALSE;
    return 1;
}
