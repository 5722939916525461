#include "managers/PogBaseView.h"

#include "dbviews/DatabaseDoc.h"
#include "shell/DrillPlane.h"
#include "shell/MDILayoutWnd.h"
#include "shell/RivletApp.h"

#include "CubeCell.h"

#include "EntityBits.h"

#include "Preference.h"

IMPLEMENT_DYNCREATE(CPogBaseView, CGridFormView)

BEGIN_MESSAGE_MAP(CPogBaseView, CGridFormView)
    ON_COMMAND(33055, OnIncludeProducts)
    ON_COMMAND(33056, OnIncludeAssignments)
END_MESSAGE_MAP()

CPogBaseView::CPogBaseView()
{
    m_bFieldsAcross = TRUE;
    m_bShowTotals = TRUE;
}

CPogBaseView::~CPogBaseView() = default;

void CPogBaseView::OnInitialUpdate()
{
    CGridFormView::OnInitialUpdate();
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
        m_pFilter = pFrame->m_pSavedFilter;
        m_bFilterGiven = TRUE;
    }
}

void CPogBaseView::OnClose()
{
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
