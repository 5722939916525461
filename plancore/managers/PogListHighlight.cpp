// Highlighting of the planogram lists: the highlight of the view's level colours the text of
// every cell while highlighting is on; the ranked modes rank the values of all records first.
#include "managers/PogBaseView.h"

#include "dbviews/DatabaseDoc.h"
#include "shell/RivletApp.h"

#include "CfgMgr.h"

#include "CubeCell.h"

#include "Highlight.h"
#include "ValueSource.h"

#include "DV.h"

namespace {

bool IsRankedMode(FHltMode mode) { return mode == HLT_PERCENT || mode == HLT_LOWEST_N || mode == HLT_HIGHEST_N; }

}  // namespace

// One record's value of the highlight field. The document refills one cell on every move, so
// the ranking keeps each record's value in an object of its own.
class CPogBaseView::HighlightRecord : public FValueSource {
public:
    HighlightRecord(WORD field, const CDV& value, COLORREF own) : m_field(field), m_value(value), m_own(own) {}

    BOOL GetFieldValue(WORD field, CDV& value, int) const override
    {
        if (field != m_field)
            return FALSE;
        value = m_value;
        return TRUE;
    }
    COLORREF GetOwnColor() const override { return m_own; }

private:
    WORD m_field;
    CDV m_value;
    COLORREF m_own;
};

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
    const WORD field = m_pLevelHighlight->GetField();
    const FHltMode mode = m_pLevelHighlight->GetMode();
    if (!IsRankedMode(mode))
        return 1;
    if (!m_pDoc || !m_pDoc->GoTop())
        return 0;  // an empty list keeps the ranking it had
    bool first = true;
    std::vector<std::shared_ptr<const HighlightRecord>> records;
    FSortCubeList& list = m_pLevelHighlight->GetSortList();
    do {
        const CCubeCell* pCell = m_pDoc->GetCurrentCell();
        if (!pCell)
            return 0;
        CDV value;
        const bool read = pCell->GetFieldValue(field, value, 0) && !value.IsNull();
        records.push_back(std::make_shared<const HighlightRecord>(field, value, pCell->GetOwnColor()));
        if (!read)
            continue;
        if (first) {
            list.RemoveAll();
            first = false;
        }
        list.InsertSort(FSortCubeItem(records.back().get(), CGenericData(value)));
    } while (m_pDoc->GoNext());
    if (first)
        return 1;  // no value to rank: the previous ranking stays
    m_highlightRecords = std::move(records);
    if (mode == HLT_PERCENT)
        m_pLevelHighlight->CalculatePercentOfTotal();
    return 1;
}

COLORREF CPogBaseView::GetHighlightColor(const CCubeCell* pCell)
{
    if (!pCell || !m_bHighlight || !m_pHighlightMap)
        return 0;
    const FValueSource* pSource = pCell;
    if (IsRankedMode(m_pHighlightMap->GetHighlight().GetMode()) && m_nLoadingRecord >= 0 &&
        static_cast<size_t>(m_nLoadingRecord) < m_highlightRecords.size())
        pSource = m_highlightRecords[static_cast<size_t>(m_nLoadingRecord)].get();
    m_pHighlightMap->Update(pSource, 0);
    return m_pHighlightMap->GetColor(pSource);
}

void CPogBaseView::OnToggleHighlighting()
{
    m_bHighlight = !m_bHighlight;
    ApplyHighlight();
    ShowLegendAfterToggle();
}

void CPogBaseView::OnUpdateToggleHighlighting(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bHighlight ? 1 : 0); }
