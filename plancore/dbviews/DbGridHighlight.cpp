// Highlighting of the database grid views: the level's highlight of the view's highlight set
// colours the text of the records while highlighting is on; the ranked modes rank the values
// of all records first; the legend window shows the set.
#include "dbviews/DbGridView.h"

#include "dbviews/DatabaseDoc.h"
#include "shell/RivletApp.h"
#include "viewcfg/HighlightEditor.h"
#include "viewcfg/LegendBox.h"

#include "CubeCell.h"

#include "CfgMgr.h"
#include "HighlightSet.h"


#include "Highlight.h"

void CDbGridView::LoadHighlightSets()
{
    delete m_pHighlightSet;
    m_pHighlightSet = nullptr;
    m_bHighlighting = FALSE;
    SetHighlightMap(nullptr);
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        if (CCfgMgr* pMgr = pApp->GetCfgMgr())
            m_pHighlightSet = pMgr->GetDefaultHighlightSet(GetHighlightSetType());
}

void CDbGridView::SetHighlightMap(const FHighlight* pHighlight)
{
    if (m_pHighlightMap)
        m_pHighlightMap->EraseAll();
    delete m_pHighlightMap;
    m_pHighlightMap = pHighlight ? new FHighlightMap(*pHighlight) : nullptr;
}

int CDbGridView::FindBoundsForViewPlane()
{
    FHighlight* pHighlight = nullptr;
    if (!m_bHighlighting || !m_pHighlightSet || !m_pHighlightSet->GetHighlight(m_nLevel, pHighlight) || !pHighlight)
        return 0;
    // Over the records the grid shows, in its order.
    return m_ranking.Rank([this](bool first) { return first ? FirstGridRecord() : NextGridRecord(); }, *pHighlight);
}

void CDbGridView::RefreshHighlightMap()
{
    FHighlight* pHighlight = nullptr;
    if (!m_bHighlighting) {
        SetHighlightMap(nullptr);
    } else if (m_pHighlightSet && m_pHighlightSet->GetHighlight(m_nLevel, pHighlight) && pHighlight) {
        FindBoundsForViewPlane();
        SetHighlightMap(pHighlight);
    }
}

void CDbGridView::ShowHighlightsForLevel()
{
    RefreshHighlightMap();
    LoadData();
    Redraw();
}

COLORREF CDbGridView::GetHighlightTextColor(const CCubeCell* pCell)
{
    if (!pCell || !m_bHighlighting || !m_pHighlightMap)
        return 0;
    const COLORREF colour = m_ranking.ColorOf(*m_pHighlightMap, pCell, m_nLoadingRecord);
    // A record the highlight leaves alone keeps the grid's text colour: its own colour is the
    // one it is drawn in (white, by default), which would hide the text.
    return colour == pCell->GetOwnColor() ? 0 : colour;
}

void CDbGridView::OnToolsHighlighting()
{
    int show = m_bHighlighting ? 1 : 0;
    CHighlightSet* pEdited = CHighlightEditor::EditCopy(m_pHighlightSet, m_nLevel, GetHighlightSetType(), show);
    if (!pEdited)
        return;
    // The legend and the map show the old set: they go with it.
    DeleteLegendBox();
    SetHighlightMap(nullptr);
    if (pEdited != m_pHighlightSet) {
        delete m_pHighlightSet;
        m_pHighlightSet = pEdited;
    }
    m_bHighlighting = show ? FALSE : TRUE;
    OnViewHighlighting();
}

void CDbGridView::OnViewHighlighting()
{
    m_bHighlighting = !m_bHighlighting;
    ShowHighlightsForLevel();
    int show = 0;
    if (m_pHighlightSet)
        m_pHighlightSet->GetShowLegend(show);
    DeleteLegendBox();
    if (m_bHighlighting && show) {
        OnShowLegendBox();
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SetFocus();
    }
}

void CDbGridView::OnUpdateViewHighlighting(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bHighlighting ? 1 : 0); }

void CDbGridView::OnShowLegendBox() { ToggleLegendBox(m_pHighlightSet, m_nLevel); }

void CDbGridView::OnUpdateShowLegendBox(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pLegendBox && m_pLegendBox->GetSafeHwnd() ? 1 : 0);
    pCmdUI->Enable(m_bHighlighting);
}

CLegendBox* CDbGridView::GetLegendBox() const { return dynamic_cast<CLegendBox*>(m_pLegendBox); }
