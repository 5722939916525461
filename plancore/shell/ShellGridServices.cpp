/*
 * Turns requests from the grid views into work for the shell's dialogs, the layout view, the plan
 * master and the application object. The dialog runners block until the user closes the dialog and
 * return its DoModal result, while edited data goes back through reference parameters. Calls that
 * need the application cast AfxGetApp() afresh and fall back to FALSE, null or no action when the
 * cast fails; the layout calls treat the view they are given the same way. Nothing here sets the
 * two distribution-printing fields, which the header only hands out.
 */
#include "shell/ShellGridServices.h"

#include "dbviews/FilterDlg.h"
#include "managers/FormatGridDlg.h"
#include "viewcfg/CfgDlg.h"
#include "viewcfg/EditFieldsDlg.h"
#include "viewcfg/LegendBox.h"
#include "lifecycle/PogMaster.h"
#include "dbviews/NotificationGridView.h"
#include "shell/RivletApp.h"
#include "viewcfg/GoToDlg.h"
#include "viewcfg/HeaderFooterTabsDlg.h"
#include "viewcfg/HFPreviewView.h"
#include "reportpages/KWRReport.h"
#include "shell/MainFrame.h"
#include "Layout.h"
#include "viewcfg/HighlightEditor.h"
#include "viewcfg/SortDlg.h"

#include "SavedFilter.h"

#include <memory>

CShellGridServices& CShellGridServices::Instance()
{
    // Built on the first call and kept until the program exits, so callers may hold on to the
    // reference.
    static CShellGridServices services;
    return services;
}

BOOL CShellGridServices::GetCurrencyDisplay() const
{
    const auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    // Reduces the application's setting to exactly TRUE or FALSE, just as the setter stores any
    // nonzero value as 1.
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
    // Taken back whichever button closed the dialog, so the caller must use pFilter as it stands
    // after the call, even after a cancel, and not an earlier copy of the pointer.
    pFilter = dialog.m_pSavedFilter;
    return result;
}

int CShellGridServices::RunFormatDialog(CGridFormatChoice& choice, CWnd* pParent)
{
    CFormatGridDlg dialog(pParent);
    // The members are filled before DoModal, so that the dialog starts from the caller's present
    // choice.
    dialog.m_bAcrossColumns = choice.bAcrossColumns;
    dialog.m_bGridLines = choice.bGridLines;
    dialog.m_bShowTotals = choice.bShowTotals;
    dialog.m_bShowSubTotals = choice.bShowSubTotals;
    dialog.m_bSummary = choice.bSummary;
    dialog.m_bAutosizeHeaders = choice.bAutosizeHeaders;
    const int result = static_cast<int>(dialog.DoModal());
    // Any result but IDOK leaves choice untouched.
    if (result != IDOK)
        return result;
    choice.bAcrossColumns = dialog.m_bAcrossColumns;
    choice.bGridLines = dialog.m_bGridLines;
    choice.bShowTotals = dialog.m_bShowTotals;
    choice.bShowSubTotals = dialog.m_bShowSubTotals;
    choice.bSummary = dialog.m_bSummary;
    choice.bAutosizeHeaders = dialog.m_bAutosizeHeaders;
    return result;
}

int CShellGridServices::RunFieldSelection(CGridSet*& pSet, HL_TYPE level, CWnd* pParent)
{
    CCfgDlg dialog(pSet, level, HL_NONE, pParent, 0, 1, 0);
    const int result = static_cast<int>(dialog.DoModal());
    // As with the filter, the set is read back without a look at the result, so pSet may point to
    // a different set even when the dialog was not confirmed.
    pSet = dialog.GetGridSet();
    return result;
}

int CShellGridServices::RunFieldDefDialog(CDC* pDC, CFieldDef* pDef, CFldList* pFieldList, CWnd* pParent)
{
    CEditFieldsDlg dialog(pDC, pDef, pFieldList, pParent);
    return static_cast<int>(dialog.DoModal());
}

CDialog* CShellGridServices::OpenLegendBox(CWnd* pOwner, CHighlightSet* pSet, HL_TYPE level, const CString& ownerName)
{
    // The unique_ptr deletes the box if Create fails; after success release() gives it up, and
    // from then on this class neither keeps nor deletes it.
    auto pLegend = std::make_unique<CLegendBox>(pOwner, pSet, level, ownerName);
    if (!pLegend->Create())
        return nullptr;
    pLegend->DisplayWindow();
    return pLegend.release();
}

CHighlightSet* CShellGridServices::EditHighlightSet(const CHighlightSet* pSet, HL_TYPE level, UINT cfgType, int& bShow)
{
    // The set goes in as const, so the outcome is read from the returned pointer and from bShow.
    return CHighlightEditor::EditCopy(pSet, level, cfgType, bShow);
}

CDialog* CShellGridServices::OpenFindDialog(CTsyViewGrid* pView, HL_TYPE level)
{
    // The null test must come first, since IsKindOf is called through the pointer. IsKindOf also
    // matches classes derived from CNotificationGridView, so these get no Find dialog either.
    if (!pView || pView->IsKindOf(RUNTIME_CLASS(CNotificationGridView)))
        return nullptr;
    return new CGoToDlg(pView, level);
}

CDialog* CShellGridServices::OpenTabgridFind(CTabgridView* pView, HL_TYPE level)
{
    return pView ? new CGoToDlg(pView, level) : nullptr;
}

CPlanContainer* CShellGridServices::OpenPlanDocument(const CWorkingPlanDef& plan, CView* pLayoutView,
                                                     MLP_GRIDVIEW_TYPE mode)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->OnPlanDocOpen(plan, pLayoutView, mode) : nullptr;
}

// A dynamic_cast of null gives null, so a null view is simply not a layout view.
bool CShellGridServices::IsLayoutView(const CView* pView) { return dynamic_cast<const CLayout*>(pView) != nullptr; }

CCubeCell* CShellGridServices::GetLayoutRoot(CView* pLayoutView)
{
    auto* pLayout = dynamic_cast<CLayout*>(pLayoutView);
    // Null means either that the view is no CLayout or that the layout itself returned no root;
    // the caller cannot tell which.
    return pLayout ? pLayout->GetRootCell() : nullptr;
}

void CShellGridServices::SetLayoutPlanGrid(CView* pLayoutView, CWnd* pGrid)
{
    if (auto* pLayout = dynamic_cast<CLayout*>(pLayoutView))
        pLayout->SetPlanGridView(pGrid);
}

void CShellGridServices::SetPartnerApprovalFlag(CView* pLayoutView, int* pFlag)
{
    if (auto* pLayout = dynamic_cast<CLayout*>(pLayoutView))
        pLayout->SetPartnerApprovalFlag(pFlag);
}

CString CShellGridServices::GetSubFooterText() { return CHeaderFooterTabsDlg::GetSubFooterText(); }

// The whole structure is overwritten, so the caller need not fill it beforehand.
void CShellGridServices::GetSubFooterFont(LOGFONT& font) { font = CHeaderFooterTabsDlg::GetSubFooterFont(); }

void CShellGridServices::ExpandHeaderFooterMarkup(CString& text, UINT page, UINT pages)
{
    CHeaderFooterTabsDlg::ExpandHeaderFooterSpecialMarkup(text, page, pages);
}

void CShellGridServices::GetDistributionPageTexts(CString& topLeft, CString& topRight, CString& bottomLeft,
                                                  CString& bottomRight)
{
    // Without the application object the four strings keep whatever the caller put in them.
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->GetHeaderAndFooter(topLeft, topRight, bottomLeft, bottomRight);
}

BOOL CShellGridServices::CanEditPlanogram(long planogramId)
{
    CPogMaster master;
    // Filled only because CanEditPog takes a second argument; the value is dropped. The CPogMaster
    // is local to the call, as in the two section checks below.
    long masterId = 0;
    return master.CanEditPog(planogramId, masterId) ? TRUE : FALSE;
}

BOOL CShellGridServices::SectionHasAssignments(long sectionId)
{
    CPogMaster master;
    return master.SectionHasAssignments(sectionId) ? TRUE : FALSE;
}

BOOL CShellGridServices::SectionHasApprovedAssignments(long sectionId)
{
    CPogMaster master;
    return master.SectionHasApprovedAssignments(sectionId) ? TRUE : FALSE;
}

// The temporary report object lives until RunReport returns.
void CShellGridServices::RunWebReports(HL_TYPE level, long id) { CKWRReport().RunReport(level, id, 0); }

void CShellGridServices::OpenReportForm(int kind, const CCubeCell* pCell)
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->OpenReportForm(kind, pCell);
}

// Hands out the runtime class, not a view, so creating the preview is left to the caller.
CRuntimeClass* CShellGridServices::GetHeaderFooterPreviewClass() { return RUNTIME_CLASS(CHFPreviewView); }
