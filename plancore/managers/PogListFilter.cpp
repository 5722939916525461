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

namespace {

// The view's context condition on an application field of level 7 taken out of the filter.
void RemoveContextTerm(CFilterExp& filter, WORD appField, const CString& value)
{
    filter.RemoveFieldExpression(appField, HL_SECTION, value, "");
}

CString Equal(long value)
{
    CString text;
    text.Format("= %ld", value);
    return text;
}

}  // namespace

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
    // The results views and the BPT list choose a merchandise node and a location besides the
    // conditions; the view keeps that choice as its context.
    const CString name = GetRuntimeClass()->m_lpszClassName;
    const bool results = name == "CAutoOutcomeView" || name == "CLayoutResultsView";
    const bool bpt = !results && m_bBptMode;
    std::unique_ptr<CFilterDlg> pDlg;
    if (results)
        pDlg = std::make_unique<CARVFilterDialog>(pCopy.release(), nullptr, nullptr, m_level,
                                                  name == "CLayoutResultsView" ? 1 : 0, this);
    else if (bpt)
        pDlg = std::make_unique<CBPTFilterDlg>(pCopy.release(), nullptr, nullptr, m_level, this);
    else
        pDlg = std::make_unique<CFilterDlg>(pCopy.release(), nullptr, nullptr, m_level, this);
    CFilterDlg& dlg = *pDlg;
    if (bpt)
        dlg.m_bBPTFilter = 1;
    if (results || bpt) {
        dlg.m_nMerchTreeId = m_ctxMerchValue;
        dlg.m_strMerchText = m_ctxText1;
        dlg.m_nMerchLevel = static_cast<int>(m_ctxMerchIndex);
        dlg.m_nLocId = m_ctxLocValue;
        dlg.m_strLocText = m_ctxText2;
        dlg.m_nLocLevel = static_cast<int>(m_ctxLocIndex);
        dlg.m_nMerchMastId = m_ctxMode;
        dlg.m_strMerchIdList = m_ctxBptList;
        CFilterExp& filter = dlg.m_pSavedFilter->GetFilter();
        if (bpt) {
            RemoveContextTerm(filter, 109, Equal(m_ctxMerchIndex));
            if (!m_ctxBptList.IsEmpty())
                RemoveContextTerm(filter, 110, "IN ( " + m_ctxBptList + " )");
            RemoveContextTerm(filter, 112, Equal(m_ctxLocIndex));
            RemoveContextTerm(filter, 113, Equal(m_ctxLocValue));
        } else {
            const int lowest = dlg.LowestMerchLevel();
            if (const WORD field = AutomationMerchField(static_cast<int>(m_ctxMerchIndex), lowest);
                m_ctxMerchIndex >= 1 && m_ctxMerchIndex <= lowest)
                filter.RemoveFieldExpression(field, static_cast<HL_TYPE>(lowest + 10), Equal(m_ctxMerchValue) + " ", "");
            if (const WORD field = AutomationLocField(static_cast<int>(m_ctxLocIndex)))
                filter.RemoveFieldExpression(field, HL_STORE, Equal(m_ctxLocValue) + " ", "");
        }
    }
    dlg.m_bUseEntityMask = 1;
    dlg.m_dwEntityMask = GetFieldListEntities();
    if (dlg.DoModal() == IDOK) {
        if (results || bpt) {
            m_ctxMerchValue = dlg.m_nMerchTreeId;
            m_ctxText1 = dlg.m_strMerchText;
            m_ctxMerchIndex = dlg.m_nMerchLevel;
            m_ctxLocValue = dlg.m_nLocId;
            m_ctxText2 = dlg.m_strLocText;
            m_ctxLocIndex = dlg.m_nLocLevel;
            m_ctxMode = dlg.m_nMerchMastId;
            if (bpt)
                m_ctxBptList = dlg.m_strMerchIdList;
        }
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
