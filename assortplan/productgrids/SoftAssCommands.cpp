// The softlines grid's commands: redraw with its save question, sort, filter, field selection,
// the frame's category box, highlighting, units, the fixture summary, the SKU menu (colour,
// size, flow), Find, freezing and the keys the grid keeps from its boxes.
#include "productgrids/SoftAssView.h"
#include "productgrids/FixtureSummary.h"
#include "productgrids/ProductGridSupport.h"
#include "productgrids/SubAssortGridSupport.h"

#include "ClusterSplitterFrame.h"
#include "cluster/ClusterViewGrid.h"
#include "cluster/FieldSelection.h"
#include "cluster/SubAssortmentSet.h"

#include "CubeDoc.h"
#include "Plane.h"
#include "FldList.h"
#include "SortDef.h"

#include "MapField.h"

#include "CfgSet.h"
#include "GridCfg.h"
#include "SavedFilter.h"

#include "GXResourceIds.h"
#include "GXStyle.h"
#include "GridFind.h"

#include "dbviews/FilterDlg.h"
#include "shell/RivletApp.h"

#include "window/Menu.h"

#include <algorithm>

using productgrids::App;
using productgrids::IsNumberType;
using productgrids::MapFieldOf;

BEGIN_MESSAGE_MAP(CSoftAssView, CTsyViewGrid)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(32940, OnViewRefresh)
    ON_UPDATE_COMMAND_UI(32959, OnUpdateDisabled)
    ON_COMMAND(32906, OnFilter)
    ON_UPDATE_COMMAND_UI(109, OnUpdateSort)
    ON_COMMAND(818, OnFixtureSummary)
    ON_COMMAND(32772, OnSkuSize)
    ON_COMMAND(32777, OnSkuFlow)
    ON_COMMAND(32771, OnSkuColor)
    ON_COMMAND(32858, OnFieldSelection)
    ON_COMMAND(109, OnSort)
    ON_CBN_SELCHANGE(113, OnCategoryChange)
    ON_COMMAND(32896, OnHighlighting)
    ON_UPDATE_COMMAND_UI(50038, OnUpdateDisabled)
    ON_MESSAGE(WM_USER + 35, OnFindRequest)
    ON_COMMAND(32967, OnOptionsMetric)
    ON_COMMAND(32849, OnOptionsUs)
    ON_UPDATE_COMMAND_UI(33130, OnUpdateDisabled)
END_MESSAGE_MAP()

void CSoftAssView::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CSoftAssView::OnUpdateSort(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CSoftAssView::SavePlan()
{
    m_bReload = FALSE;
    m_pPlanDoc->OnSaveDocument(m_pPlanDoc->GetPathName());
}

// --- Redraw, sort, filter, fields ------------------------------------------------------------------

void CSoftAssView::OnViewRefresh()
{
    if (!m_pPlanDoc || IsReadOnly() || !m_pPlanDoc->IsModified())
        return;
    const int answer = Ask("All changes must be saved now or they will be lost.  Do you wish to save changes now?",
                           MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        SavePlan();
    } else if (answer == IDNO) {
        m_bModified = FALSE;
        m_pPlanDoc->SetDocModifiedFlag(FALSE);
        m_bReload = TRUE;
        Update(0);
    }
}

void CSoftAssView::OnSort()
{
    if (!m_pGridCfg || !m_pPlanDoc)
        return;
    CWaitCursor wait;
    CRowColArray cols;
    const BOOL wasLocked = LockUpdate(TRUE);
    if (GetSelectedCols(cols, TRUE, FALSE) > 0) {
        const ROWCOL c = cols[0];
        const CFieldDef* pDef = GetColumnFieldDef(c);
        if (!pDef) {
            LockUpdate(wasLocked);
            return;
        }
        const CMapField* pField = MapFieldOf(pDef->GetFieldId());
        if (pField && pField->GetEntity() == 0x40000 && GetColumnPeriod(c) == 0) {
            Ask("Cannot sort on this field.", MB_OK);
            LockUpdate(wasLocked);
            Redraw();
            return;
        }
        if (c == m_nSortCol) {
            m_bSortDescending = !m_bSortDescending;
        } else {
            m_wSortField = pDef->GetFieldId();
            m_bSortDescending = FALSE;
        }
    } else {
        if (!OnSortRoutine(FALSE) || m_pGridCfg->GetSortCount() == 0) {
            LockUpdate(wasLocked);
            return;
        }
        const auto* pFirst = static_cast<const CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0));
        m_wSortField = pFirst->m_wFieldId;
        m_bSortDescending = pFirst->m_nDescending ? TRUE : FALSE;
    }
    if (m_pGridCfg->GetSortCount() == 0)
        m_pGridCfg->GetSortDefs().Add(new CSortDef(0, 0));
    auto* pFirst = static_cast<CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0));
    pFirst->m_wFieldId = m_wSortField;
    pFirst->m_nDescending = m_bSortDescending ? 1 : 0;
    SetReadOnly(FALSE);
    m_bReload = FALSE;
    Update(0);
    RestoreReadOnly();
    LockUpdate(wasLocked);
    Redraw();
}

void CSoftAssView::OnFilter()
{
    if (!m_pPlanDoc || !m_pGridCfg)
        return;
    SetReadOnly(FALSE);
    if (!m_pSavedFilter)
        GetFilterForLevel(m_nLevel);
    if (!m_pSavedFilter) {
        RestoreReadOnly();
        return;
    }
    CFilterDlg dialog(new CSavedFilter(*m_pSavedFilter), nullptr, nullptr, m_nLevel, this);
    dialog.m_bUseEntityMask = 1;
    dialog.m_dwEntityMask = 0x70005;
    m_nFilterResult = static_cast<int>(dialog.DoModal());
    std::unique_ptr<CSavedFilter> pChosen(dialog.m_pSavedFilter);
    if (m_nFilterResult != IDOK || !pChosen) {
        RestoreReadOnly();
        return;
    }
    {
        CWaitCursor wait;
        const BOOL wasLocked = LockUpdate(TRUE);
        if (!(pChosen->GetFilter() == m_pSavedFilter->GetFilter())) {
            m_mapLevelFilters[m_nLevel] = std::move(pChosen);
            m_pSavedFilter = m_mapLevelFilters[m_nLevel].get();
        }
        LockUpdate(wasLocked);
    }
    m_bReload = TRUE;
    Update(1020);
    RestoreReadOnly();
}

void CSoftAssView::OnFieldSelection()
{
    CRivletApp* pApp = App();
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pGlobal || !m_pGridSet || !m_pGridCfg)
        return;
    SetReadOnly(FALSE);
    CFldList* pFields = pGlobal->FieldList(m_nLevel, static_cast<DWORD>(0x870005));
    CGridSet* pEdited = clusterfields::RunFieldSelection(*m_pGridSet, m_nLevel, this, pFields);
    if (pEdited) {
        CWaitCursor wait;
        m_pGridSet->SetCopyAsOriginal(pEdited);
        m_pGridSet = pEdited;
        CGridCfg* pCfg = nullptr;
        if (m_pGridSet->GetGridCfg(m_nLevel, pCfg) && pCfg) {
            m_pGridCfg = pCfg;
            m_logFont = pCfg->GetFont();
        }
        SetupColumns();
        DoFreezingFromConfig();
        m_bReload = FALSE;
        Update(0);
    }
    RestoreReadOnly();
}

void CSoftAssView::OnCategoryChange()
{
    CWaitCursor wait;
    m_bReload = TRUE;
    Update(0);
}

void CSoftAssView::OnHighlighting()
{
    const BOOL wasLocked = LockUpdate(TRUE);
    SetReadOnly(FALSE);
    ApplyHighlight(TRUE);
    LockUpdate(wasLocked);
    RestoreReadOnly();
    Redraw();
}

void CSoftAssView::OnOptionsMetric()
{
    CWaitCursor wait;
    OnOptionsMetricRoutine(FALSE);
    m_bReload = FALSE;
    Update(0);
}

void CSoftAssView::OnOptionsUs()
{
    CWaitCursor wait;
    OnOptionsUsRoutine(FALSE);
    m_bReload = FALSE;
    Update(0);
}

// --- The fixture summary and the SKU menu ------------------------------------------------------------

void CSoftAssView::OnFixtureSummary()
{
    CFixtureSummary dialog(m_pPlanDoc, this, nullptr);
    dialog.DoModal();
}

BOOL CSoftAssView::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    const BOOL result = CGXGridView::OnRButtonClickedRowCol(nRow, nCol, nFlags, pt);
    if (nRow < 3)
        return result;
    CMenu menu;
    CMenu* pPopup = menu.LoadMenu(kContextMenu) ? menu.GetSubMenu(0) : nullptr;
    if (!pPopup)
        return result;
    ClientToScreen(&pt);
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, this);
    return result;
}

void CSoftAssView::OnSkuColor()
{
    if (CurrentDataRow())
        Ask("The Color Mix dialog is not available in this program.", MB_OK | MB_ICONINFORMATION);
}

void CSoftAssView::OnSkuSize()
{
    const ROWCOL row = CurrentDataRow();
    if (!row || !m_pPlane)
        return;
    // The size matrix works on the SKU's first sub-assortment cell; none, nothing to do.
    const WORD skuField = Field(3, 0x20000);
    bool found = false;
    for (POSITION pos = m_pPlane->GetHeadPosition(); pos && !found;)
        found = static_cast<long>(productgrids::CellNumber(m_pPlane->GetNext(pos), skuField)) == RowSkuKey(row);
    if (found)
        Ask("The Size Matrix dialog is not available in this program.", MB_OK | MB_ICONINFORMATION);
}

void CSoftAssView::OnSkuFlow()
{
    if (CurrentDataRow())
        Ask("The Flow dialog is not available in this program.", MB_OK | MB_ICONINFORMATION);
}

// --- Find, freezing, keys --------------------------------------------------------------------------

LRESULT CSoftAssView::OnFindRequest(WPARAM, LPARAM)
{
    const auto* pSource = dynamic_cast<const CGridFindSource*>(m_pGoToDlg);
    return pSource ? FindChoice(pSource->GetFindChoice()) : 0;
}

LRESULT CSoftAssView::FindChoice(const CGridFindChoice& choice)
{
    CStepGridRows rows;
    rows.isRecord = [](ROWCOL row) { return row >= 3; };
    rows.fieldColumn = [this](int position) {
        int shown = 0;
        for (int i = 1; m_pGridCfg && i < m_pGridCfg->GetFieldCount(); ++i)
            if (m_pGridCfg->GetFieldDef(i)->GetFieldShow() && ++shown == position)
                return static_cast<ROWCOL>(i);
        return static_cast<ROWCOL>(std::max(position, 0));
    };
    rows.isNumeric = [this](ROWCOL col) {
        const CFieldDef* pDef = GetColumnFieldDef(col);
        const CMapField* pField = pDef ? MapFieldOf(pDef->GetFieldId()) : nullptr;
        return pField && IsNumberType(pField->GetDataType());
    };
    rows.text = [this](ROWCOL row, ROWCOL col) { return CellText(row, col); };
    return CClusterViewGrid::FindChoice(*this, choice, rows);
}

void CSoftAssView::OnFreezeCols()
{
    m_bFrozen = !m_bFrozen;
    ROWCOL row = 0, col = 0;
    GetCurrentCell(row, col);
    if (col == 0 || !m_pGridCfg)
        return;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    if (m_bFrozen) {
        m_nFreezeLeftCol = GetLeftCol();
        SetFrozenCols(col, 0, GX_INVALIDATE);
        if (CFieldDef* pDef = GetFieldDef(static_cast<int>(col) - 1))
            pDef->SetFreezeField(1);
    } else {
        SetFrozenCols(0, 0, GX_INVALIDATE);
        for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i)
            m_pGridCfg->GetFieldDef(i)->SetFreezeField(0);
        SetLeftCol(m_nFreezeLeftCol);
    }
    LockReadOnly(wasReadOnly);
}

BOOL CSoftAssView::ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags)
{
    (void)nRepCnt;
    (void)flags;
    if (nChar == 46) {
        ROWCOL row = 0, col = 0;
        if (GetCurrentCell(row, col)) {
            CGXStyle style;
            GetStyleRowCol(row, col, style, gxCopy, 0);
            if (style.GetIncludeControl() && style.GetControl() == GX_IDS_CTRL_CHECKBOX)
                return TRUE;
        }
    }
    return CGXGridView::ProcessKeys(pSender, nMessage, nChar, 1, 0);
}
