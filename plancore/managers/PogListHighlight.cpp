// Highlighting of the planogram lists: the highlight of the view's level colours the text of
// every cell while highlighting is on; the ranked modes rank the values of all records first
// (CRecordHighlight).
#include "managers/PogBaseView.h"

#include "dbviews/DatabaseDoc.h"
#include "shell/RivletApp.h"

#include "CfgMgr.h"

#include "CubeCell.h"

#include "Highlight.h"
#include "ValueSource.h"

#include "DV.h"

void CPogBaseView::InitHighlightSet()
{
    // The view starts without highlighting; the level's highlight is set through
    // SetLevelHighlight.
    m_bHighlight = FALSE;
    SetHighlightMap(nullptr);
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        if (CCfgMgr* pMgr = pApp->GetCfgMgr())
            TakeHighlightSet(pMgr->GetDefaultHighlightSet(static_cast<CFGMGR_TYPES>(GetCfgMgrViewType())));
}

void CPogBaseView::SetLevelHighlight(const FHighlight* pHighlight)
{
    delete m_pLevelHighlight;
    m_pLevelHighlight = pHighlight ? new FHighlight(*pHighlight) : nullptr;
}

void CPogBaseView::SetHighlightMap(const FHighlight* pHighlight)
{
    delete m_pHighlightMap;
    m_pHighlightMap = pHighlight ? new FHighlightMap(*pHighlight) : nullptr;
}

void CPogBaseView::ApplyHighlight()
{
    if (!m_bHighlight) {
        SetHighlightMap(nullptr);
    } else if (m_pLevelHighlight) {
        PrepareHighlightSort();
        SetHighlightMap(m_pLevelHighlight);
    }
    LoadData();
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->Redraw();
}

int CPogBaseView::PrepareHighlightSort()
{
    if (!m_bHighlight || !m_pLevelHighlight)
        return 0;
    // The records are ranked by the highlight's field: read again when they lack it.
    if (SelectionLacksShownFields())
        Requery();
    return m_pDoc ? m_ranking.Rank(*m_pDoc, *m_pLevelHighlight) : 0;
}

COLORREF CPogBaseView::GetHighlightColor(const CCubeCell* pCell)
{
    if (!pCell || !m_bHighlight || !m_pHighlightMap)
        return 0;
    return m_ranking.ColorOf(*m_pHighlightMap, pCell, m_nLoadingRecord);
}

void CPogBaseView::OnToggleHighlighting()
{
    m_bHighlight = !m_bHighlight;
    ApplyHighlight();
    ShowLegendAfterToggle();
}

void CPogBaseView::OnUpdateToggleHighlighting(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bHighlight ? 1 : 0); }
