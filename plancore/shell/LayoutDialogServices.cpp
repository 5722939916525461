// The layout editing dialogs the layout view asks the application for (CLayoutShell).
#include "shell/RivletApp.h"

#include "layoutdlgs/AddNewProductDlg.h"
#include "layoutdlgs/DragDrop.h"
#include "layoutdlgs/FormatPages.h"
#include "layoutdlgs/PositionPage.h"
#include "layoutdlgs/ScanMgr.h"
#include "managers/ItemEditor.h"
#include "shell/SmallDialogs.h"
#include "managers/IEAddDlg.h"

#include "CubeDoc.h"
#include "EntityBits.h"

#include <memory>

namespace {

// Builds or runs the dialogs and editor windows that the layout view requests, so that the view
// need not know their classes. Some methods return a new object to the caller, while others run a
// modal dialog to its end and pass back its outcome. The rectangle holds edges, not sizes: 1 to
// 400 makes the item editor 399 wide and high.
const CRect kItemEditorRect(1, 1, 400, 400);

}  // namespace

// The scanner works on the application's own scan settings through a pointer, so it must not
// outlive the application object.
CLayoutScanner* CRivletApp::CreateScanMgr(CLayout* pLayout) { return new CScanMgr(&m_ScanSettings, pLayout); }

CFrameWnd* CRivletApp::CreateItemEditor(CWnd* pLayout, HL_TYPE level, CCubeCell* pSection, int bReadOnly,
                                        CView*& pEditor)
{
    auto* pItemEditor = new CItemEditor(HL_PRODUCT, HL_NONE, 1, nullptr, nullptr);
    // The section is the editor's before its grid first shows a value.
    pItemEditor->SetSectionCell(pSection);
    // A child of the layout view, at its place inside the view.
    CIEFrameWnd* pFrame = CIEFrameWnd::HostEditor(pLayout, "Item Editor", kItemEditorRect, level, pItemEditor,
                                                  GetGlobalDocument(), !bReadOnly, TRUE);
    // The caller gets either both the frame and the editor or two nulls.
    pEditor = pFrame ? pItemEditor : nullptr;
    return pFrame;
}

CAddProductWindow* CRivletApp::CreateAddProductDialog(CRequest* pRequest, CWnd* pLayout)
{
    auto* pDialog = new CAddNewProductDlg(pRequest, IEADD_PLANOGRAM, HL_PRODUCT, GetGlobalDocument(), 0,
                                          ENTITY_LOCATION, pLayout, true);
    // The constructor is expected to have made the window already; without one the object is of no
    // use and is deleted here.
    if (!::IsWindow(pDialog->GetSafeHwnd())) {
        delete pDialog;
        return nullptr;
    }
    return pDialog;
}

void CRivletApp::RunAddDialog(CUserCommand* pCommand, CRequest* pRequest, HL_TYPE level, CWnd* pParent)
{
    CIEAddDlg dialog(pCommand, pRequest, IEADD_PLANOGRAM, level, GetGlobalDocument(), 1, ENTITY_LOCATION, pParent, 0,
                     0);
    // The dialog can already be cancelled when its constructor returns, and then must not be run.
    if (!dialog.Cancelled())
        dialog.DoModal();
}

int CRivletApp::RunDragDropDialog(const CString& levelName, HL_TYPE level)
{
    DragDrop dialog(levelName, level, nullptr);
    return static_cast<int>(dialog.DoModal());
}

// Each call makes a new page for the caller; a value outside the listed pages gives null.
CFormatPageLink* CRivletApp::CreateFormatPage(FORMAT_PAGE page, const CCubeCell* pCell)
{
    switch (page) {
    case FORMAT_PAGE_OVERHANG:
        return new COverhangPage(pCell);
    case FORMAT_PAGE_POSITION:
        return new CPositionPage(pCell);
    case FORMAT_PAGE_DIMENSION:
        return new CDimensionPage(pCell);
    case FORMAT_PAGE_JUSTIFY:
        return new CJustifyPage(pCell);
    case FORMAT_PAGE_FACINGS:
        return new CFacingsPage(pCell);
    case FORMAT_PAGE_CAPPING:
        return new CCappingPage(pCell);
    case FORMAT_PAGE_NEST:
        return new CNestPage(pCell);
    case FORMAT_PAGE_STACK:
        return new CStackPage(pCell);
    }
    return nullptr;
}

// The caller's colour is written only after OK, so a cancelled dialog leaves it as it was.
BOOL CRivletApp::RunColorDialog(COLORREF initial, CWnd* pParent, COLORREF& chosen)
{
    CTSColorDialog dialog(initial, 1, pParent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    chosen = dialog.GetColor();
    return TRUE;
}
