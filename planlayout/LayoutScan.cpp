// The layout view's side of barcode scanning: the scan manager it owns, made for the scanning
// tool and deleted when scanning ends.
#include "Layout.h"
#include "LayoutDialogs.h"
#include "LayoutShell.h"

namespace {

constexpr UINT kScanWindowId = 291;
constexpr UINT kScanDrillNotice = 52021;

}  // namespace

CLayoutScanner* CLayout::NewScanMgr()
{
    if (m_pScanMgr)
        return m_pScanMgr;
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CLayoutScanner* pScanner = pShell ? pShell->CreateScanMgr(this) : nullptr;
    if (!pScanner)
        return nullptr;
    CWnd* pWnd = pScanner->GetWindow();
    if (!pWnd || !pWnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kScanWindowId)) {
        delete pScanner;
        return nullptr;
    }
    m_pScanMgr = pScanner;
    return m_pScanMgr;
}

void CLayout::TerminateScanMode(int bResetPalette)
{
    CLayoutScanner* pScanner = m_pScanMgr;
    // Forgotten first: the manager's destruction may pump messages that look at the view.
    m_pScanMgr = nullptr;
    delete pScanner;
    if (bResetPalette)
        SetPaletteNormal();
}

void CLayout::EndScanningForDrill()
{
    if (!m_pScanMgr)
        return;
    AfxMessageBox(kScanDrillNotice, MB_ICONINFORMATION);
    m_pScanMgr->TerminateScanMode(0);
}
