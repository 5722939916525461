/*
 * Loads a saved view's sets by id from the manager that a registered function supplies, and keeps
 * them for the view. The source is shared by all instances and must be registered first; without
 * it the grid states still change but the sets stay.
 */
#include "GridViewSets.h"

#include "CfgMgr.h"
#include "CfgSet.h"
#include "HighlightSet.h"
#include "SavedFilter.h"

namespace {

CCfgMgr* (*g_gridViewCfgMgr)() = nullptr;

}  // namespace

// A grid set is counted, so it is given back by these two calls, where the highlight set and the
// filter are deleted outright.
void CGridViewSets::SetRelease::operator()(CGridSet* pSet) const
{
    pSet->DecrementRefCount();
    pSet->Release();
}

CGridViewSets::CGridViewSets() = default;
CGridViewSets::~CGridViewSets() = default;

void CGridViewSets::SetCfgMgrSource(CCfgMgr* (*source)()) { g_gridViewCfgMgr = source; }

void CGridViewSets::TakeSavedView(CDocument* pDoc, long gridSetId, long highlightSetId, long filterId, long totals,
                                  long subTotals, long summaryOnly, long gridLines, long fieldNames)
{
    if (CCfgMgr* pMgr = g_gridViewCfgMgr ? g_gridViewCfgMgr() : nullptr) {
        if (gridSetId > 0)
            if (CGridSet* pSet = pMgr->GetGridSet(gridSetId))
                m_pGridSet.reset(pSet);
        if (highlightSetId > 0)
            if (CHighlightSet* pSet = pMgr->GetHighlightSet(highlightSetId)) {
                m_pHighlightSet.reset(pSet);
                m_bHighlighting = TRUE;
            }
        if (filterId > 0)
            if (CSavedFilter* pFilter = pMgr->GetSavedFilter(pDoc, filterId))
                m_pSavedFilter.reset(pFilter);
    }
    m_bShowTotals = totals != 0;
    m_bSubTotals = subTotals != 0;
    m_bSummaryOnly = summaryOnly != 0;
    m_bGridLines = gridLines != 0;
    m_bDisplayFieldName = fieldNames != 0;
}
