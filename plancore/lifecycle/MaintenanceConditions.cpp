/*
 * Connects the condition grid on a wizard page with a saved filter that holds the grid's fields
 * and conditions. Attach finds the grid and fills it from the filter, DlgToSavedFilter carries the
 * conditions back, and OnFields changes which fields the grid offers. The methods that use the
 * grid test for it first, except LoadGrid, whose callers here have already done so.
 */
#include "lifecycle/POGMaintenancePages.h"

#include "FilterGrid.h"
#include "dbviews/FilterDlg.h"
#include "shell/DbWinApp.h"
#include "viewcfg/CfgDlg.h"

#include "CubeDoc.h"
#include "FilterExp.h"

#include "GridCfg.h"
#include "SavedFilter.h"

#include "FldList.h"


namespace {

// The filters of the wizard's condition grids are of their own configuration type.
const CFGMGR_TYPES kMaintenanceFilterType = 81;
const UINT kConditionGrid = 839;

}  // namespace

CMaintenanceConditions::CMaintenanceConditions(HL_TYPE level, DWORD fieldMask) : m_nLevel(level), m_dwFieldMask(fieldMask)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    // The filter belongs to this object and is deleted in the destructor; it gets a null document
    // when the application is not a CDbWinApp.
    m_pSavedFilter = new CSavedFilter(pApp ? pApp->GetGlobalDocument() : nullptr, nullptr, level, 0, kMaintenanceFilterType);
}

CMaintenanceConditions::~CMaintenanceConditions() { delete m_pSavedFilter; }

void CMaintenanceConditions::Attach(CDialog& page)
{
    // FromHandlePermanent finds only a window object already attached to the control, so the page
    // must have subclassed its grid before this call. Otherwise the pointer is null and nothing is
    // set up.
    m_pGrid = dynamic_cast<CFilterGrid*>(CWnd::FromHandlePermanent(::GetDlgItem(page.m_hWnd, kConditionGrid)));
    if (!m_pGrid)
        return;
    m_pGrid->SetScrollBarMode(SB_BOTH, GX_SCROLLBAR_AUTOMATIC, FALSE);
    m_pGrid->SetRowCount(1);
    m_pGrid->SetColCount(3);
    m_pGrid->SetRowHeight(1, 1, 18);
    m_pGrid->SetColumnHeading2();
    CClientDC dc(&page);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    // With an average character width of 6 pixels, this gives 22 * 6 = 132 pixels.
    m_pGrid->SetColWidth(1, 2, 22 * static_cast<int>(metrics.tmAveCharWidth));
    m_pGrid->SetOwner(&page);
    m_pGrid->SetCurrentCfg(m_pSavedFilter->GetGridCfg());
    m_pGrid->DestroyAllLookupMaps();
    if (CGridCfg* pCfg = m_pSavedFilter->GetGridCfg())
        m_pGrid->SetupLookupFieldsMap(pCfg->GetFieldCount());
    SavedFilterToDlg();
    LoadGrid();
}

void CMaintenanceConditions::LoadGrid()
{
    // The earlier lock state is restored rather than simply cleared, so a caller's own lock
    // survives.
    const BOOL wasLocked = m_pGrid->LockUpdate(TRUE);
    m_pGrid->SetColumnHeading2();
    m_pGrid->SetFields();
    m_pGrid->LoadData2();
    m_pGrid->LockUpdate(wasLocked);
    m_pGrid->Redraw();
}

void CMaintenanceConditions::SavedFilterToDlg()
{
    if (m_pGrid)
        m_pGrid->FilterExprToGrid(m_pSavedFilter->GetFilter());
}

BOOL CMaintenanceConditions::DlgToSavedFilter()
{
    CFilterExp& filter = m_pSavedFilter->GetFilter();
    // Emptied before the grid is looked at: without a grid the result is TRUE with an empty
    // filter, and after a failed conversion the earlier conditions are gone.
    filter.RemoveAll();
    if (!m_pGrid)
        return TRUE;
    m_pGrid->StoreCellValues();
    return m_pGrid->GridToFilterExpr(filter) != 0;
}

void CMaintenanceConditions::OnFields(CDialog& page)
{
    CGridCfg* pCfg = m_pSavedFilter->GetGridCfg();
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    if (!pCfg || !m_pGrid || !pApp)
        return;
    m_pGrid->StoreCellValues();
    // The dialog edits a copy, so cancelling leaves the filter's configuration as it was.
    CGridCfg copy(*pCfg);
    copy.SetCfgMgrType(m_pSavedFilter->GetCfgMgrType());
    // The dialog owns the list it is given.
    CCfgDlg selection(&copy, m_nLevel, HL_NONE, &page, pApp->CreateFieldList(m_nLevel, m_dwFieldMask), 0);
    if (selection.DoModal() == IDOK) {
        TakeChosenFields(*pCfg, copy);
        // The new fields must be in the configuration by now, because the lookup map is sized from
        // its field count and LoadGrid then rebuilds the grid.
        m_pGrid->SetCurrentCfg(pCfg);
        m_pGrid->UpdateFilterExpr();
        m_pGrid->UpdateLookupFieldsMap(pCfg->GetFieldCount());
        LoadGrid();
    }
    m_pGrid->SetFocus();
    m_pGrid->SetFocusToValueCell();
    page.Invalidate();
}

void CMaintenanceConditions::OnClearValues()
{
    if (!m_pGrid)
        return;
    if (m_pGrid->HasValues())
        m_pGrid->ClearValues();
    m_pGrid->SetFocus();
    m_pGrid->SetFocusToValueCell();
}
