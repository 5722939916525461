// The database editor's Filter command: the filter dialog on a copy of the level's saved
// filter, then the level's records selected again by the chosen one.
#include "dbviews/DbGridView.h"

#include "dbviews/DatabaseDoc.h"
#include "dbviews/FilterDlg.h"

#include "shell/RivletApp.h"

#include "FilterExp.h"

#include "GridCfg.h"
#include "SavedFilter.h"

#include "afxwin.h"

#include <memory>

void CDbGridView::OnFilter() { DoFilter(); }

int CDbGridView::DoFilter()
{
    GetFilterForLevel(m_nLevel);
    auto pCopy = std::make_unique<CSavedFilter>(*m_pSavedFilter);
    pCopy->SetCfgMgrType(GetCfgMgrType());
    CFilterDlg dlg(pCopy.release(), nullptr, nullptr, m_nLevel, this);
    dlg.m_bUseEntityMask = 1;
    dlg.m_dwEntityMask = GetFilterEntityMask();
    dlg.m_pFieldList = CreateOfferedFieldList();
    if (dlg.DoModal() != IDOK) {
        delete dlg.m_pSavedFilter;
        if (dlg.m_bCancelled && GetDocument())
            GetDocument()->m_bOpenCancelled = 1;
        return 0;
    }
    CGridCfg* pCfg = nullptr;
    if (m_pDbGridSet && m_pDbGridSet->GetGridCfg(m_nLevel, pCfg))
        m_pGridCfg = pCfg;
    // The dialog's filter (always a new object) becomes the level's.
    std::unique_ptr<CSavedFilter> pChosen(dlg.m_pSavedFilter);
    pChosen->GetFilter().SetLatestPOGVersion(dlg.m_bLatestPOG);
    m_mapLevelFilters[m_nLevel] = std::move(pChosen);
    m_pSavedFilter = m_mapLevelFilters[m_nLevel].get();
    if (GetDocument()) {
        CWaitCursor wait;
        Reselect();
        GetDocument()->m_bOpenCancelled = 0;
    }
    LoadData();
    Redraw();
    return 1;
}
