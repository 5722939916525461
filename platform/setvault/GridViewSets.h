// CGridViewSets: what a grid view of an outside library keeps for its saved views beside its
// grid: the grid set, highlight set and saved filter it shows (owned), whether it highlights,
// and its five grid states. A saved view gives them back by id through the application's
// configuration manager, which the shell registers at start-up.
#pragma once

#include "afx.h"

#include <memory>

class CCfgMgr;
class CDocument;
class CGridSet;
class CHighlightSet;
class CSavedFilter;

class CGridViewSets {
public:
    CGridViewSets();
    ~CGridViewSets();
    CGridViewSets(const CGridViewSets&) = delete;
    CGridViewSets& operator=(const CGridViewSets&) = delete;

    // The configuration manager saved views name their sets in; without it no set changes.
    static void SetCfgMgrSource(CCfgMgr* (*source)());

    // The sets held; null while the view has none of the kind.
    CGridSet* GetGridSet() const { return m_pGridSet.get(); }
    CHighlightSet* GetHighlightSet() const { return m_pHighlightSet.get(); }
    CSavedFilter* GetSavedFilter() const { return m_pSavedFilter.get(); }
    BOOL GetHighlighting() const { return m_bHighlighting; }

    // The grid states: a totals line, sub-total lines, the summary lines only, the grid lines,
    // the fields' names (not their titles) as headers.
    BOOL m_bShowTotals = FALSE;
    BOOL m_bSubTotals = FALSE;
    BOOL m_bSummaryOnly = FALSE;
    BOOL m_bGridLines = TRUE;
    BOOL m_bDisplayFieldName = FALSE;

    // A saved view's sets by their ids (an id of 0, or one the manager does not know, keeps
    // the one held; a highlight set switches highlighting on), the filter read for the
    // document; then its states, each non-zero for on.
    void TakeSavedView(CDocument* pDoc, long gridSetId, long highlightSetId, long filterId, long totals,
                       long subTotals, long summaryOnly, long gridLines, long fieldNames);

private:
    struct SetRelease {
        void operator()(CGridSet* pSet) const;
    };
    std::unique_ptr<CGridSet, SetRelease> m_pGridSet;
    std::unique_ptr<CHighlightSet> m_pHighlightSet;
    std::unique_ptr<CSavedFilter> m_pSavedFilter;
    BOOL m_bHighlighting = FALSE;
};
