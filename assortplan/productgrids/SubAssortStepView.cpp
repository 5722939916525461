// What the two sub-assortment step grids share: the save questions, filter, field selection,
// highlighting, units, Find, freezing, the keys, an assignment box's click and the save.
#include "productgrids/SubAssortStepView.h"
#include "productgrids/ProductGridSupport.h"
#include "productgrids/SubAssortGridSupport.h"

#include "ClusterSplitterFrame.h"
#include "cluster/ClusterViewGrid.h"
#include "cluster/FieldSelection.h"
#include "cluster/SubAssortmentSet.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "FldList.h"
#include "SortDef.h"

#include "FieldIdConv.h"
#include "MapField.h"

#include "CfgSet.h"
#include "GridCfg.h"
#include "SavedFilter.h"

#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"
#include "GridFind.h"

#include "dbviews/FilterDlg.h"
#include "shell/RivletApp.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CSubAssortStepView, CTsyViewGrid)

using productgrids::App;
using productgrids::IsNumberType;
using productgrids::MapFieldOf;

// OnCategoryChange is pure virtual, so the box's message reaches the version of the concrete grid.
// The last two entries keep their commands greyed out while this view handles them.
BEGIN_MESSAGE_MAP(CSubAssortStepView, CTsyViewGrid)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(109, OnSort)
    ON_COMMAND(32940, OnViewRefresh)
    ON_COMMAND(32906, OnFilter)
    ON_COMMAND(32858, OnFieldSelection)
    ON_CBN_SELCHANGE(113, OnCategoryChange)
    ON_COMMAND(32896, OnHighlighting)
    ON_MESSAGE(WM_USER + 35, OnFindRequest)
    ON_COMMAND(32967, OnOptionsMetric)
    ON_COMMAND(32849, OnOptionsUs)
    ON_UPDATE_COMMAND_UI(50038, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(33130, OnUpdateDisabled)
END_MESSAGE_MAP()

WORD CSubAssortStepView::Field(int appField, DWORD entity)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), static_cast<HL_TYPE>(10), entity);
}

CSubAssortStepView::CSubAssortStepView(int frozenHeaderCols) : m_nFrozenHeaderCols(frozenHeaderCols)
{
    m_nLevel = static_cast<HL_TYPE>(10);
    m_bRecordsInRows = TRUE;
    // The starting sort field, at the same level 10 as the view; with m_bSortDescending at its
    // default, the first sort runs from the highest value down.
    m_wSortField = Field(437, 0x1);
}

CSubAssortStepView::~CSubAssortStepView()
{
    // The base classes' destructors run after this body and find both pointers null, so they
    // cannot reach the discarded set through them.
    if (m_pGridSet)
        m_pGridSet->Discard();
    m_pGridSet = nullptr;
    m_pGridCfg = nullptr;
}

int CSubAssortStepView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // With clipped children, painting the grid does not draw over the child windows placed in it.
    ModifyStyle(0, WS_CLIPCHILDREN);
    // No status bar of its own: the frame's category box and bars serve.
    return CView::OnCreate(lpCreateStruct);
}

void CSubAssortStepView::OnDestroy()
{
    // The maps hold plain pointers to cells, which must not be used once the window is gone. With
    // m_pPlane null, a later SaveStep returns 1 without asking for cells to save.
    ForgetRows();
    m_skuCells.clear();
    m_skuRows.clear();
    m_pPlane = nullptr;
    CView::OnDestroy();
}

void CSubAssortStepView::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

CClusterSplitterFrame* CSubAssortStepView::PlanFrame() const
{
    return dynamic_cast<CClusterSplitterFrame*>(GetParentFrame());
}

int CSubAssortStepView::Ask(LPCTSTR text, UINT type) { return AfxMessageBox(text, type); }

// Closes the SetReadOnly(FALSE) with which the command handlers begin. It only ever switches
// protection on, so a grid of an editable plan stays writable; each exit after the unlock has to
// call it.
void CSubAssortStepView::RestoreReadOnly()
{
    if (IsPlanReadOnly())
        SetReadOnly(TRUE);
}

void CSubAssortStepView::SavePlan()
{
    // Cleared before the save, so that an update run during it already finds the flag FALSE. The
    // caller must have checked that there is a plan document.
    m_bReload = FALSE;
    m_pPlanDoc->OnSaveDocument(m_pPlanDoc->GetPathName());
}

// Sets two flags: the step's own, which HasStepChanges reports and a successful SaveStep clears,
// and the document's, which OnViewRefresh tests before it asks its question.
void CSubAssortStepView::MarkModified()
{
    m_bModified = TRUE;
    if (m_pPlanDoc)
        m_pPlanDoc->SetDocModifiedFlag(TRUE);
}

void CSubAssortStepView::WriteCell(ROWCOL row, ROWCOL col, const CString& text)
{
    SetStyleRange(CGXRange(row, col), CGXStyle().SetValue(text).SetFont(CGXFont(m_logFont)));
}

// A column outside the grid's fields gives 0, which callers can treat as no field.
WORD CSubAssortStepView::GetFieldId(int col)
{
    const CFieldDef* pDef = ColumnFieldDef(static_cast<ROWCOL>(col));
    return pDef ? pDef->GetFieldId() : 0;
}

BOOL CSubAssortStepView::ToggleAssignment(ROWCOL row, ROWCOL col, int setRow, int k)
{
    if (m_pSubAssortSet->GetCarried(setRow, k)) {
        // Only the sub-assortments in m_blocks are counted. With blocks 1, 3 and 4 and a SKU
        // carried in 1 and 3, the count is 2 and the box of 3 may be cleared; a click on 1 then
        // counts 1 and is refused.
        int memberships = 0;
        for (int other : m_blocks)
            memberships += m_pSubAssortSet->GetCarried(other, k);
        // A SKU keeps its last sub-assortment with stores.
        if (memberships <= 1) {
            // The click may already have changed the box's value, so it is written back to agree
            // with the set, which was not touched.
            SetValueRange(CGXRange(row, col), "1");
            return FALSE;
        }
    }
    m_pSubAssortSet->SetCarried(setRow, k, m_pSubAssortSet->GetCarried(setRow, k) ? 0 : 1);
    m_pSubAssortSet->SetModified(TRUE);
    MarkModified();
    return TRUE;
}

// --- Redraw, sort, filter, fields ------------------------------------------------------------------

void CSubAssortStepView::OnViewRefresh()
{
    // A read-only or unchanged plan has nothing to lose, and the command ends without a question
    // or a redraw.
    if (!m_pPlanDoc || IsReadOnly() || !m_pPlanDoc->IsModified())
        return;
    const int answer = Ask("All changes must be saved now or they will be lost.  Do you wish to save changes now?",
                           MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        SavePlan();
    } else if (answer == IDNO) {
        // Both flags are dropped before the update, so the abandoned edits no longer count as
        // changes, and m_bReload asks for the data to be read again. Cancel reaches neither branch
        // and leaves everything as it was.
        m_bModified = FALSE;
        m_pPlanDoc->SetDocModifiedFlag(FALSE);
        m_bReload = TRUE;
        Update(0);
    }
}

void CSubAssortStepView::EnsureFieldDef(WORD field)
{
    if (!field || !m_pGridCfg)
        return;
    // An existing definition is left as it is, with its own width, title and visibility, so
    // calling this repeatedly adds no second column.
    for (int i = 0; i < m_pGridCfg->GetFieldCount(); ++i)
        if (m_pGridCfg->GetFieldDef(i)->GetFieldId() == field)
            return;
    auto pDef = std::make_unique<CFieldDef>();
    pDef->SetFieldId(field);
    // A field missing from the schema still gets a column, only without title, name and data type.
    if (const CMapField* pField = MapFieldOf(field)) {
        pDef->SetFieldTitle(pField->GetLongName());
        pDef->SetFieldName(pField->GetName());
        pDef->SetFieldDataType(static_cast<DV_TYPE>(pField->GetDataType()));
    }
    pDef->SetFieldWidth(50);
    pDef->SetFieldShow(1);
    pDef->SetFieldShowSummary(0);
    m_pGridCfg->AddFieldDef(std::move(pDef));
}

void CSubAssortStepView::KeepSortChoice()
{
    // The first key must exist before it can be overwritten. Further sort keys of the layout are
    // kept and follow the chosen one.
    if (m_pGridCfg->GetSortCount() == 0)
        m_pGridCfg->GetSortDefs().Add(new CSortDef(0, 0));
    auto* pFirst = static_cast<CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0));
    pFirst->m_wFieldId = m_wSortField;
    pFirst->m_nDescending = m_bSortDescending ? 1 : 0;
}

void CSubAssortStepView::OnFilter()
{
    if (!m_pPlanDoc || !m_pGridCfg)
        return;
    SetReadOnly(FALSE);
    // The level's filter is fetched on first use; if there is still none, the command ends with
    // the protection restored.
    if (!m_pSavedFilter)
        GetFilterForLevel(m_nLevel);
    if (!m_pSavedFilter) {
        RestoreReadOnly();
        return;
    }
    // The dialog works on a copy, so Cancel leaves the filter in use unchanged.
    CFilterDlg dialog(new CSavedFilter(*m_pSavedFilter), nullptr, nullptr, m_nLevel, this);
    dialog.m_bUseEntityMask = 1;
    dialog.m_dwEntityMask = FilterEntityMask();
    m_nFilterResult = static_cast<int>(dialog.DoModal());
    // Taking the dialog's filter into a unique_ptr here frees it on each way out, unless it is
    // moved into the map below.
    std::unique_ptr<CSavedFilter> pChosen(dialog.m_pSavedFilter);
    if (m_nFilterResult != IDOK || !pChosen) {
        RestoreReadOnly();
        return;
    }
    {
        CWaitCursor wait;
        const BOOL wasLocked = LockUpdate(TRUE);
        if (!(pChosen->GetFilter() == m_pSavedFilter->GetFilter())) {
            // The map owns the level's filter, and this assignment frees the one it held before.
            // m_pSavedFilter has to be pointed at the new entry straight away, or it could refer
            // to a deleted filter.
            m_mapLevelFilters[m_nLevel] = std::move(pChosen);
            m_pSavedFilter = m_mapLevelFilters[m_nLevel].get();
        }
        LockUpdate(wasLocked);
    }
    // The reload follows each OK, even when the chosen filter equals the old one.
    m_bReload = TRUE;
    Update(FilterHint());
    RestoreReadOnly();
}

void CSubAssortStepView::OnFieldSelection()
{
    CRivletApp* pApp = App();
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pGlobal || !m_pGridSet || !m_pGridCfg)
        return;
    SetReadOnly(FALSE);
    CFldList* pFields = pGlobal->FieldList(m_nLevel, FieldChoiceEntityMask());
    // A null result means there is no edited set to take over, and the layout stays as it was.
    CGridSet* pEdited = clusterfields::RunFieldSelection(*m_pGridSet, m_nLevel, this, pFields);
    if (pEdited) {
        CWaitCursor wait;
        const BOOL wasLocked = LockUpdate(TRUE);
        // The set and layout pointers are handed over for the edited set to be adopted, so the
        // columns and the freezing are worked out afterwards, from the layout then in force.
        clusterfields::AdoptEditedSet(m_pGridSet, m_pGridCfg, m_logFont, pEdited, m_nLevel);
        RebuildColumns();
        DoFreezingFromConfig();
        // Only the arrangement of columns has changed, so the update runs with the reload flag
        // off.
        m_bReload = FALSE;
        Update(0);
        LockUpdate(wasLocked);
        // Drawn after the lock has been given back, since a redraw under the lock could be held
        // back.
        Redraw();
    }
    RestoreReadOnly();
}

void CSubAssortStepView::OnHighlighting()
{
    const BOOL wasLocked = LockUpdate(TRUE);
    SetReadOnly(FALSE);
    ApplyHighlighting(TRUE);
    // The earlier lock state is put back rather than simply switched off, so a lock held by a
    // caller survives this command.
    LockUpdate(wasLocked);
    RestoreReadOnly();
    Redraw();
}

void CSubAssortStepView::OnOptionsMetric()
{
    CWaitCursor wait;
    OnOptionsMetricRoutine(FALSE);
    // A change of units does not ask for the cells to be read again; the update runs on those
    // already loaded.
    m_bReload = FALSE;
    Update(0);
}

void CSubAssortStepView::OnOptionsUs()
{
    CWaitCursor wait;
    OnOptionsUsRoutine(FALSE);
    m_bReload = FALSE;
    Update(0);
}

// --- Find, freezing, keys ----------------------------------------------------------------------------

LRESULT CSubAssortStepView::OnFindRequest(WPARAM, LPARAM)
{
    const auto* pSource = dynamic_cast<const CGridFindSource*>(m_pGoToDlg);
    // The Go To dialog may be of another kind or not open; the cast then gives null and the
    // request is answered with 0.
    return pSource ? FindChoice(pSource->GetFindChoice()) : 0;
}

LRESULT CSubAssortStepView::FindChoice(const CGridFindChoice& choice)
{
    // The shared search knows nothing of this grid's layout, so it is given these four functions:
    // which rows are records (from row 3 on), which column shows the chosen field, whether a
    // column is numeric, and the text of a cell.
    CStepGridRows rows;
    rows.isRecord = [](ROWCOL row) { return row >= 3; };
    rows.fieldColumn = [this](int position) { return FindFieldColumn(position); };
    rows.isNumeric = [this](ROWCOL col) {
        const CFieldDef* pDef = ColumnFieldDef(col);
        const CMapField* pField = pDef ? MapFieldOf(pDef->GetFieldId()) : nullptr;
        return pField && IsNumberType(pField->GetDataType());
    };
    rows.text = [this](ROWCOL row, ROWCOL col) { return CellText(row, col); };
    return CClusterViewGrid::FindChoice(*this, choice, rows);
}

void CSubAssortStepView::OnFreezeCols()
{
    m_bFrozen = !m_bFrozen;
    ROWCOL row = 0, col = 0;
    GetCurrentCell(row, col);
    if (col == 0 || !m_pGridCfg)
        return;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    if (m_bFrozen) {
        // The scroll position before the freeze is kept, so that unfreezing can bring the same
        // left column back.
        m_nFreezeLeftCol = GetLeftCol();
        SetFrozenCols(col, static_cast<ROWCOL>(m_nFrozenHeaderCols), GX_INVALIDATE);
        // The freeze is also noted in the field's definition and so belongs to the layout, not
        // just to the window; unfreezing takes the marks off again.
        if (CFieldDef* pDef = ColumnFieldDef(col))
            pDef->SetFreezeField(1);
    } else {
        SetFrozenCols(0, 0, GX_INVALIDATE);
        for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i)
            m_pGridCfg->GetFieldDef(i)->SetFreezeField(0);
        SetLeftCol(m_nFreezeLeftCol);
    }
    LockReadOnly(wasReadOnly);
}

BOOL CSubAssortStepView::ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags)
{
    // Delete does not clear an assignment box.
    if (nChar == VK_DELETE) {
        ROWCOL row = 0, col = 0;
        if (GetCurrentCell(row, col)) {
            CGXStyle style;
            GetStyleRowCol(row, col, style, gxCopy, 0);
            // TRUE reports the key as handled, so the grid never gets to clear the box. Delete on
            // other cells, and the other keys, go on to the grid's own handling.
            if (style.GetIncludeControl() && style.GetControl() == GX_IDS_CTRL_CHECKBOX)
                return TRUE;
        }
    }
    return CGXGridView::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
}

// --- Saving -------------------------------------------------------------------------------------------

int CSubAssortStepView::SaveStep()
{
    // A step that has not been loaded counts as saved, so it does not hold up whoever asks for the
    // save.
    if (!m_pPlane || !m_pPlanDoc)
        return 1;
    if (!productgrids::SaveCellRows(m_pPlanDoc, CellsToSave()))
        return 0;
    // Reached only after a successful write; after a failure the step still reports its changes.
    m_bModified = FALSE;
    return 1;
}
