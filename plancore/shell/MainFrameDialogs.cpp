// The main frame's commands that run the dialogs, launchers and views of other subsystems.
#include "shell/MainFrame.h"

#include "shell/RivletApp.h"

#include "layoutdlgs/DMatrix.h"
#include "layoutdlgs/Quantmat.h"
#include "reportpages/KWRReport.h"

#include "HFPlaces.h"
#include "Layout.h"

#include "CubeDoc.h"

#include "TSAccess.h"

#include "Preference.h"

#include <memory>
#include <new>

namespace {
// The module and right of the softlines commands.
const int kSoftlinesModule = 0;
const int kSoftlinesRight = CTSAccess::RIGHT_VIEW;

// Null when the application object is not a CDbWinApp or no global document exists; the two matrix
// dialogs below take their connection from here.
CLorvantiDb* GlobalDocumentDb()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    return pDoc ? pDoc->GetDb() : nullptr;
}
}  // namespace

void CMainFrame::OnWebReports()
{
    CKWRReport report;
    report.RunReport(HL_NONE, 0, 1);
}

namespace {

// In an MDI frame GetActiveFrame returns the frame itself when no child is open. The cast then
// turns a missing view, or a view of another kind, into null.
CLayout* ActiveLayoutView(CFrameWnd& frame)
{
    CFrameWnd* pChild = frame.GetActiveFrame();
    return pChild ? dynamic_cast<CLayout*>(pChild->GetActiveView()) : nullptr;
}

// Any nonzero value selects the overlay of the active layout; 0 selects the application's
// configuration manager.
bool LegacyHeaderFooter() { return CPreference::GetSetting("USE_LEGACY_HEADER_FOOTER", 0) != 0; }

}  // namespace

void CMainFrame::OnEditPrintSpecificOverlays()
{
    // This path needs no open layout, so it is decided before the active view is looked up.
    if (!LegacyHeaderFooter()) {
        if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
            pApp->OnHeaderFooterSubMenuCfgMgr();
        return;
    }
    if (CLayout* pLayout = ActiveLayoutView(*this))
        pLayout->EditPrintSpecificOverlay(O_TOPRIGHT);
}

void CMainFrame::OnUpdateEditPrintSpecificOverlays(CCmdUI* pCmdUI)
{
    // The enabling follows the same split as the command: without the legacy setting the item is
    // always available, otherwise it depends on the active layout.
    if (!LegacyHeaderFooter()) {
        pCmdUI->Enable(TRUE);
        return;
    }
    CLayout* pLayout = ActiveLayoutView(*this);
    pCmdUI->Enable(pLayout && pLayout->CanUseOverlays());
}

void CMainFrame::OnItemAnalysis()
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->OnDbDocOpen(nullptr, DBDOC_ITEM_ANALYSIS, HL_SECTION, 0, nullptr);
}

void CMainFrame::OnDimensionMatrix()
{
    // The same module and right that OnUpdateSoftlines greys the items with, asked again because a
    // command can arrive without its update.
    if (Denied(kSoftlinesModule, kSoftlinesRight))
        return;
    // The nothrow form returns null when memory runs out, which is what the test below relies on;
    // a plain new would throw instead.
    std::unique_ptr<CDMatrix> pDlg(new (std::nothrow) CDMatrix(GlobalDocumentDb(), nullptr));
    if (!pDlg) {
        AfxMessageBox("Error allocating DMatrix Dialog");
        return;
    }
    pDlg->DoModal();
}

void CMainFrame::OnQuantityMatrix()
{
    if (Denied(kSoftlinesModule, kSoftlinesRight))
        return;
    Quantmat dlg(GlobalDocumentDb(), nullptr);
    dlg.DoModal();
}

void CMainFrame::OnUpdateSoftlines(CCmdUI* pCmdUI) { pCmdUI->Enable(!Denied(kSoftlinesModule, kSoftlinesRight)); }

void CMainFrame::OnModelProducts()
{
    if (Denied(kSoftlinesModule, kSoftlinesRight))
        return;
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->OnDbDocOpen(nullptr, DBDOC_MODEL_PRODUCTS, HL_PRODUCT, 0, nullptr);
}
