// The planogram lists' highlight set: its editor, its legend window and its reload when
// another window saved it.
#include "managers/PogBaseView.h"

#include "shell/RivletApp.h"
#include "viewcfg/HighlightEditor.h"
#include "viewcfg/LegendBox.h"

#include "CfgMgr.h"
#include "HighlightSet.h"

#include "Highlight.h"

#include "LorvantiDb.h"

void CPogBaseView::TakeHighlightSet(CHighlightSet* pSet)
{
    if (pSet == m_pHighlightSet)
        return;
    delete m_pHighlightSet;
    m_pHighlightSet = pSet;
    FHighlight* pHighlight = nullptr;
    if (m_pHighlightSet)
        m_pHighlightSet->GetHighlight(m_level, pHighlight);
    SetLevelHighlight(pHighlight);
}

BOOL CPogBaseView::ReloadHighlightSet(long id)
{
    if (!m_pHighlightSet || id != m_pHighlightSet->GetId())
        return FALSE;
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCfgMgr* pMgr = pApp ? pApp->GetCfgMgr() : nullptr;
    CHighlightSet* pFresh = pMgr ? pMgr->GetHighlightSet(id) : nullptr;
    if (!pFresh)
        return TRUE;  // the set is gone from the store: the view keeps the one it has
    pFresh->SetCfgMgrType(m_pHighlightSet->GetCfgMgrType());
    SetHighlightMap(nullptr);
    TakeHighlightSet(pFresh);
    if (m_bHighlight && m_pLevelHighlight) {
        PrepareHighlightSort();
        SetHighlightMap(m_pLevelHighlight);
    }
    if (m_pLegend && m_pLegend->GetSafeHwnd()) {
        // The legend shows the set it was given: the new one.
        DeleteLegend();
        OnHighlightLegend();
    }
    LoadData();
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->Redraw();
    return TRUE;
}

void CPogBaseView::ShowLegendAfterToggle()
{
    int show = 0;
    if (m_pHighlightSet)
        m_pHighlightSet->GetShowLegend(show);
    DeleteLegend();
    if (m_bHighlight && show) {
        OnHighlightLegend();
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SetActiveWindow();
    }
}

void CPogBaseView::OnHighlightLegend()
{
    if (m_pLegend) {
        DeleteLegend();
        return;
    }
    m_pLegend = new CLegendBox(this, m_pHighlightSet, m_level, "CPogBaseView");
    if (!m_pLegend->Create()) {
        DeleteLegend();
        return;
    }
    m_pLegend->DisplayWindow();
}

void CPogBaseView::OnUpdateHighlightLegend(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pLegend ? 1 : 0);
    pCmdUI->Enable(m_bHighlight);
}

void CPogBaseView::OnHighlightEditor()
{
    int show = 1;
    CHighlightSet* pEdited = CHighlightEditor::EditCopy(m_pHighlightSet, m_level,
                                                        static_cast<CFGMGR_TYPES>(GetCfgMgrViewType()), show);
    if (!pEdited)
        return;
    // The legend shows the old set: it goes with it.
    DeleteLegend();
    TakeHighlightSet(pEdited);
    m_bHighlight = show ? FALSE : TRUE;
    OnToggleHighlighting();
}
