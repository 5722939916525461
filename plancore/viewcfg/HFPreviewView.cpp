/*
 * Previews a layout view or layout editor grid and lets the user try another header/footer set on
 * it. OnPreviewHFSet installs the chosen set in the previewed view and repeats its print
 * preparation, so that the pages are redrawn with it. Both ways out, printing and closing, take
 * the choice off the view again through ResetNonDefaultHFSet.
 */
#include "viewcfg/HFPreviewView.h"

#include "viewcfg/CfgSetPage.h"

#include "shell/RivletApp.h"

#include "CfgMgr.h"
#include "OverlaySet.h"

#include "LEGridView.h"
#include "Layout.h"

#include "afxext.h"
#include "afxres.h"
#include "print/PrintInfo.h"

namespace {

constexpr UINT kPrintButton = 823;
constexpr UINT kChooseHFSet = 33188;

// The header/footer set and its use on or off of a previewed layout view or layout editor
// grid; other views have none.
void ResetNonDefaultHFSet(CView* pView)
{
    // Casting a null view gives null in both tests, so a missing view is simply passed over.
    if (auto* pLayout = dynamic_cast<CLayout*>(pView)) {
        pLayout->SetNonDefaultHFSet(nullptr);
        pLayout->UseNonDefaultHFSet(0);
    } else if (auto* pGrid = dynamic_cast<CLEGridView*>(pView)) {
        pGrid->SetNonDefaultHFSet(nullptr);
        pGrid->UseNonDefaultHFSet(0);
    }
}

}  // namespace

IMPLEMENT_DYNCREATE(CHFPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CHFPreviewView, CPreviewView)
    ON_COMMAND(kChooseHFSet, OnPreviewHFSet)
    ON_UPDATE_COMMAND_UI(kChooseHFSet, OnUpdatePreviewHFSet)
    ON_COMMAND(kPrintButton, OnPreviewPrint)
    ON_UPDATE_COMMAND_UI(kPrintButton, OnUpdatePreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
END_MESSAGE_MAP()

void CHFPreviewView::OnPreviewHFSet()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pApp)
        return;
    // The flag is static, shared by all users of CCfgSetPage, so it is raised for this one call
    // and lowered before any of the returns below.
    CCfgSetPage::m_bGetSelectedSet = TRUE;
    const long setId = pApp->OnHeaderFooterSubMenuCfgMgr();
    CCfgSetPage::m_bGetSelectedSet = FALSE;
    auto* pLayout = dynamic_cast<CLayout*>(m_pPrintView);
    auto* pGrid = dynamic_cast<CLEGridView*>(m_pPrintView);
    if (setId == -1 || (!pLayout && !pGrid))
        return;
    CCfgMgr* pMgr = pApp->GetCfgMgr();
    COverlaySet* pSet = pMgr ? pMgr->GetOverlaySet(setId) : nullptr;
    if (!pSet)
        return;
    if (pGrid) {
        pGrid->SetOverlaySet(pSet);
        pGrid->SetNonDefaultHFSet(pSet);
        pGrid->UseNonDefaultHFSet(1);
        // Run again with the preview's own DC and print info, because the preparation made for the
        // previous set no longer applies.
        pGrid->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
    } else {
        pLayout->SetOverlaySet(pSet);
        pLayout->SetNonDefaultHFSet(pSet);
        pLayout->UseNonDefaultHFSet(1);
        // Held at 1 only around the repeated OnBeginPrinting and put back to 0 straight after.
        pLayout->DontRescaleLogFont(1);
        pLayout->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
        pLayout->DontRescaleLogFont(0);
    }
    Invalidate();
    UpdateWindow();
}

void CHFPreviewView::OnUpdatePreviewHFSet(CCmdUI* pCmdUI)
{
    auto* pLayout = dynamic_cast<CLayout*>(m_pPrintView);
    // Only a layout view can disable the command; for other views it stays enabled.
    pCmdUI->Enable(pLayout ? pLayout->CanMergeOverlayWithHF() : TRUE);
}

void CHFPreviewView::OnPreviewPrint()
{
    // The preview goes (and this object with it) before the print; the view stays.
    CView* pPrintView = m_pPrintView;
    const bool known = dynamic_cast<CLayout*>(pPrintView) || dynamic_cast<CLEGridView*>(pPrintView);
    // The reset waits for this call to return, or the printout would lose the chosen set. After
    // it, only the locals may be used.
    CPreviewView::OnPreviewPrint();
    if (known)
        ResetNonDefaultHFSet(pPrintView);
}

void CHFPreviewView::OnUpdatePreviewPrint(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CHFPreviewView::OnPreviewClose()
{
    // Done while this object still exists, since the base call ends the preview.
    ResetNonDefaultHFSet(m_pPrintView);
    CPreviewView::OnPreviewClose();
}

void CHFPreviewView::OnActivateView(BOOL bActivate, CView*, CView*)
{
    if (!bActivate || !m_pToolBar || !m_pToolBar->m_hWnd)
        return;
    CWnd* pFocus = CWnd::GetFocus();
    if (pFocus && (pFocus == m_pToolBar || m_pToolBar->IsChild(pFocus)))
        return;
    if (CWnd* pPrint = m_pToolBar->GetDlgItem(kPrintButton))
        pPrint->SetFocus();
}
