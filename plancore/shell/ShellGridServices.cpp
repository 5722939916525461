#include "shell/ShellGridServices.h"

#include "dbviews/FilterDlg.h"
#include "lifecycle/PogMaster.h"
#include "dbviews/NotificationGridView.h"
#include "shell/RivletApp.h"
#include "viewcfg/GoToDlg.h"
#include "viewcfg/HeaderFooterTabsDlg.h"
#include "viewcfg/HighlightEditor.h"
#include "viewcfg/SortDlg.h"

#include "SavedFilter.h"

CShellGridServices& CShellGridServices::Instance()
{
    static CShellGridServices services;
    return services;
}

BOOL CShellGridServices::GetCurrencyDisplay() const
{
    const auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp && pApp->m_bCurrencyFormat ? TRUE : FALSE;
}

void CShellGridServices::SetCurrencyDisplay(BOOL bOn)
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->m_bCurrencyFormat = bOn ? 1 : 0;
}

int CShellGridServices::RunSortDialog(CGridCfg* pCfg)
{
    CSortDlg dialog(pCfg, nullptr);
    return static_cast<int>(dialog.DoModal());
}

int CShellGridServices::RunFilterDialog(CSavedFilter*& pFilter, HL_TYPE level, CWnd* pParent)
{
    CFilterDlg dialog(pFilter, nullptr, nullptr, level, pParent);
    const int result = static_cast<int>(dialog.DoModal());
    pFilter = dialog.m_pSavedFilter;
    return result;
}

CHighlightSet* CShellGridServices::EditHighlightSet(const CHighlightSet* pSet, HL_TYPE level, UINT cfgType, int& bShow)
{
    return CHighlightEditor::EditCopy(pSet, level, cfgType, bShow);
}

CDialog* CShellGridServices::OpenFindDialog(CTsyViewGrid* pView, HL_TYPE level)
{
    if (!pView || pView->IsKindOf(RUNTIME_CLASS(CNotificationGridView)))
        return nullptr;
    return new CGoToDlg(pView, level);
}

CString CShellGridServices::GetSubFooterText() { return CHeaderFooterTabsDlg::GetSubFooterText(); }

void CShellGridServices::GetSubFooterFont(LOGFONT& font) { font = CHeaderFooterTabsDlg::GetSubFooterFont(); }

void CShellGridServices::ExpandHeaderFooterMarkup(CString& text, UINT page, UINT pages)
{
    CHeaderFooterTabsDlg::ExpandHeaderFooterSpecialMarkup(text, page, pages);
}

void CShellGridServices::GetDistributionPageTexts(CString& topLeft, CString& topRight, CString& bottomLeft,
                                                  CString& bottomRight)
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->GetHeaderAndFooter(topLeft, topRight, bottomLeft, bottomRight);
}

BOOL CShellGridServices::CanEditPlanogram(long planogramId)
{
    CPogMaster master;
    long masterId = 0;
    return master.CanEditPog(planogramId, masterId) ? TRUE : FALSE;
}
