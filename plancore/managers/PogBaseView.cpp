#include "managers/PogBaseView.h"

#include "dbviews/DatabaseDoc.h"
#include "DrillPlane.h"
#include "MDILayoutWnd.h"
#include "shell/RivletApp.h"

#include "CubeCell.h"

#include "EntityBits.h"

#include "Preference.h"

#include "CfgSet.h"
#include "HighlightSet.h"
#include "FilterExp.h"
#include "SavedFilter.h"
#include "Highlight.h"

#include "dbviews/GridSummaryData.h"

IMPLEMENT_DYNCREATE(CPogBaseView, CGridFormView)

BEGIN_MESSAGE_MAP(CPogBaseView, CGridFormView)
    ON_COMMAND(32959, OnFormatGrid)
    ON_COMMAND(32934, OnSwapRowsCols)
    ON_COMMAND(32967, OnMetric)
    ON_COMMAND(32849, OnUSUnits)
    ON_COMMAND(32978, OnAddNewPog)
    ON_UPDATE_COMMAND_UI(32978, OnUpdateAddNew)
    ON_COMMAND(33049, OnOpenPog)
    ON_UPDATE_COMMAND_UI(33049, OnUpdateOneRecord)
    ON_COMMAND(33050, OnCopyPog)
    ON_UPDATE_COMMAND_UI(33050, OnUpdateOneRecord)
    ON_UPDATE_COMMAND_UI(33051, OnUpdateAnyRecord)
    ON_COMMAND(33052, OnDeletePog)
    ON_UPDATE_COMMAND_UI(33052, OnUpdateAnyRecord)
    ON_COMMAND(33053, OnAssignPog)
    ON_UPDATE_COMMAND_UI(33053, OnUpdateAnyRecord)
    ON_COMMAND(33046, OnPrintPogs)
    ON_UPDATE_COMMAND_UI(33046, OnUpdateAnyRecord)
    ON_COMMAND(33047, OnViewFinancials)
    ON_UPDATE_COMMAND_UI(33047, OnUpdateAnyRecord)
    ON_COMMAND(33048, OnGenerateFinancials)
    ON_UPDATE_COMMAND_UI(33048, OnUpdateAnyRecord)
    ON_COMMAND(33054, OnApprovePogs)
    ON_UPDATE_COMMAND_UI(33054, OnUpdateAnyRecord)
    ON_COMMAND(33062, OnUnapprovePogs)
    ON_UPDATE_COMMAND_UI(33062, OnUpdateAlways)
    ON_COMMAND(33055, OnIncludeProducts)
    ON_COMMAND(33056, OnIncludeAssignments)
    ON_COMMAND(32940, OnViewRefresh)
    ON_COMMAND(32906, OnFilter)
    ON_COMMAND(32866, OnToggleHighlighting)
    ON_UPDATE_COMMAND_UI(32866, OnUpdateToggleHighlighting)
    ON_COMMAND(32896, OnHighlightEditor)
    ON_COMMAND(33208, OnHighlightLegend)
    ON_UPDATE_COMMAND_UI(33208, OnUpdateHighlightLegend)
END_MESSAGE_MAP()

CPogBaseView::CPogBaseView()
{
    m_bFieldsAcross = TRUE;
    m_bShowTotals = TRUE;
}

CPogBaseView::~CPogBaseView()
{
    delete m_pHighlightMap;
    delete m_pLevelHighlight;
    DeleteLegend();
    delete m_pHighlightSet;
    FreeSubTotals();
    m_totals.clear();
    m_recordKeys.clear();
    delete m_pViewFilter;
    delete m_pOwnedFilter;
    if (m_pGridSet) {
        m_pGridSet->DecrementRefCount();
        m_pGridSet->Release();
    }
}

void CPogBaseView::OnInitialUpdate()
{
    AttachListGrid();
    CGridFormView::OnInitialUpdate();
    RegisterListControls();
    // No command buttons until the view sets its own.
    SetCommandButtonTexts(CStringArray());
    if (m_pDoc)
        m_pDoc->SetTitle("");
    m_bFieldsAcross = TRUE;
    m_bGridLines = TRUE;
    m_bShowTotals = TRUE;
    m_bShowSubTotals = FALSE;
    m_bSummaryOnly = FALSE;
    m_nMaxRows = CPreference::GetSetting("OPTIONS_MAXROWS", 1000);
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    m_pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    m_nRequestId = 0;

    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    if (!pFrame)
        return;
    const CArray<CDrillPlane*, CDrillPlane*>* pPlanes = pFrame->m_pDrillPlanes;
    if (pPlanes && pPlanes->GetSize() > 0) {
        // Opened from a cell: the records of that cell's planograms.
        const CDrillPlane& first = *pPlanes->GetAt(0);
        m_level = first.m_pCell && pFrame->m_nOpenValue ? first.m_pCell->GetHierarchyLevel() : first.m_Level;
        if (first.m_pCell)
            m_lDrillCellId = first.m_pCell->GetLongValue(1, 0, first.m_pCell->GetHierarchyLevel());
        m_bFilterGiven = TRUE;
    } else {
        m_level = pFrame->m_nLevel;
    }
    if (pFrame->m_pSavedFilter) {
        // The opener's filter is the view's own copy from now on; its conditions select the
        // records.
        delete m_pOwnedFilter;
        m_pOwnedFilter = new CSavedFilter(*pFrame->m_pSavedFilter);
        pFrame->m_pSavedFilter = nullptr;
        m_pFilter = m_pOwnedFilter;
        GetViewFilter() += m_pFilter->GetFilter();
        m_bFilterGiven = TRUE;
    }
    // A view opened from a cell without the open flag lists that planogram's master rows.
    if (m_lDrillCellId != 0 && !pFrame->m_nOpenValue) {
        CString condition;
        condition.Format("=%ld", m_lDrillCellId);
        GetViewFilter().AddFieldExpression(895, HL_SECTION, condition, "");
    }
    InitHighlightSet();
    // The records of the level when the view kind has a layout for it (the results views
    // read their own records).
    if (GetLevelGridCfg() && m_pDoc && !m_bFilterGiven && !(pApp && pApp->m_bSilentMode)) {
        // The user chooses the query first.
        OnFilter();
    } else if (GetLevelGridCfg() && m_pDoc) {
        Requery();
        LoadData();  // an empty list still shows its headers and totals line
        if (m_pGrid && m_pGrid->m_hWnd)
            m_pGrid->Redraw();
    }
    SetPlaneTypeMsg();
}

void CPogBaseView::OnClose()
{
    if (m_pGridSet)
        m_pGridSet->PromptToSaveIfDirty();
    if (m_pHighlightSet)
        m_pHighlightSet->PromptToSaveIfDirty();
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->SetLastGridView(m_hWnd, 0);
}

void CPogBaseView::ListAsGridView()
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->SetLastGridView(m_hWnd, 1);
}

CString CPogBaseView::GetPogTypeCondition() const { return "='M'"; }

DWORD CPogBaseView::GetFieldListEntities() const { return 35; }

int CPogBaseView::GetCfgMgrViewType() const { return 52; }

void CPogBaseView::SaveFrameBarState(LPCTSTR name) const
{
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SaveBarState(name);
}

void CPogBaseView::LoadFrameBarState(LPCTSTR name)
{
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->LoadBarState(name);
}

void CPogBaseView::SetFrameTitle(UINT nStringId)
{
    CString title;
    if (!title.LoadString(nStringId))
        return;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetWindowText(title);
}
