// The planogram lists' Filter command: the filter dialog on a copy of the list's saved filter,
// then the list selected again by the chosen conditions.
#include "managers/PogBaseView.h"

#include "dbviews/DatabaseDoc.h"
#include "dbviews/FilterDlg.h"

#include "shell/RivletApp.h"

#include "FilterExp.h"

#include "SavedFilter.h"

#include "MyGridCtrl.h"

#include "afxwin.h"

#include <memory>

void CPogBaseView::OnFilter()
{
    const UINT type = m_nCfgType ? m_nCfgType : GetKindGridSetType();
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    std::unique_ptr<CSavedFilter> pCopy =
        m_pFilter ? std::make_unique<CSavedFilter>(*m_pFilter)
                  : std::make_unique<CSavedFilter>(m_pDoc, pApp ? pApp->GetCfgMgr() : nullptr, m_level, 0, type);
    pCopy->SetCfgMgrType(type);
    // The dialog starts from the conditions in use.
    pCopy->GetFilter() = GetViewFilter(m_level);
    CFilterDlg dlg(pCopy.release(), nullptr, nullptr, m_level, this);
    dlg.m_bUseEntityMask = 1;
    dlg.m_dwEntityMask = GetFieldListEntities();
    if (dlg.DoModal() == IDOK) {
        SetLevelFilter(m_level, dlg.m_pSavedFilter);
        m_pFilter->GetFilter().SetLatestPOGVersion(dlg.m_bLatestPOG);
        Requery();
        LoadData();
        if (m_pGrid && m_pGrid->m_hWnd)
            m_pGrid->Redraw();
        if (m_pDoc)
            m_pDoc->m_bOpenCancelled = 0;
    } else {
        delete dlg.m_pSavedFilter;
        // A list whose first filter is cancelled is closed by its opener.
        if (dlg.m_bCancelled && m_pDoc)
            m_pDoc->m_bOpenCancelled = 1;
    }
    SetPlaneTypeMsg();
}
