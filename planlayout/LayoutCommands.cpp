// The view's own commands: Save Scene, the highlight legend, Mirror, the report forms, the
// display options (fill page, printed side views, solid fixtures), the configured pop-up
// menus' external functions, and the enabling of menu items whose commands live elsewhere.
#include "AimPresets.h"
#include "Layout.h"
#include "LayoutEditGuards.h"
#include "LayoutShell.h"
#include "SetCMIValue.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "ModelServices.h"
#include "Request.h"

#include "AppOptions.h"
#include "Preference.h"

#include "TaluSceneGraph.h"
#include "VAttributes.h"
#include "VObject.h"
#include "VViewport.h"

#include "TableMessageBox.h"
#include "TsyIntApi.h"

#include "afxdlgs.h"
#include "afxwin.h"

#include <cstdlib>

namespace {

const DWORD kOneFixtureOnly = 0x8EF20005;     // "Select only one Fixture for display/edit fixture rules. "
const DWORD kFunctionFailed = 0x8EF20007;     // "The selected function failed to complete."
const UINT kMirrorCommand = 55201;            // "Mirror"
const int kSceneImageWidth = 1024;
const int kSceneImageHeight = 768;

void LayoutTableMessage(DWORD id) { TableMessageBoxV(GetModuleHandle("planlayout.DLL"), id, nullptr); }

bool FromCadDrawing(const CCubeCell* pCell)
{
    long origin = 0;
    return pCell && ReadCellNumber(*pCell, 90, origin) && origin == 3;
}

}  // namespace

// Save Scene. ------------------------------------------------------------------------------

void CLayout::OnSaveX3D()
{
    if (!m_bUsingTalu || !m_pViewport)
        return;
    CString filter = CString("PNG") + " (*.png)|*.png|" + "JPEG" + " (*.jpg)|*.jpg|" + "GIF" + " (*.gif)|*.gif|" +
                     "24-bit Bitmap" + " (*.bmp)|*.bmp|";
    // The filter's end: a second bar, after the X3D entry in perspective.
    filter += m_nProjection == 1 ? "X3D Files (*.x3d)|*.x3d||" : "|";
    CFileDialog dialog(FALSE, ".png", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString extension = dialog.GetFileExt();
    if (extension.IsEmpty())
        return;
    const CString path = dialog.GetPathName();
    if (TaluSceneGraph* pScene = m_pViewport->GetTaluSceneGraph(); pScene && extension.CompareNoCase("x3d") == 0) {
        if (m_nProjection == 1)
            pScene->WriteX3D(path);
        else
            AfxMessageBox("X3D output is only supported in perspective view", MB_OK);
        return;
    }
    if (extension.CompareNoCase("png") != 0 && extension.CompareNoCase("jpg") != 0 &&
        extension.CompareNoCase("gif") != 0 && extension.CompareNoCase("bmp") != 0) {
        AfxMessageBox("Invalid filename extension \nmust be either png, jpg, gif, or bmp", MB_OK);
        return;
    }
    const COLORREF background = LayoutBackgroundColor();
    CWaitCursor wait;
    // Nothing written is said: the planner would otherwise look for a file that is not there.
    if (!m_pViewport->SaveTaluImage(path, kSceneImageWidth, kSceneImageHeight, m_pController, m_nProjection,
                                    m_nDrawStyle, m_nFontStyle, GetDefaultLayoutSize(m_nRootLevel) / 100, background,
                                    0))
        LayoutTableMessage(kFunctionFailed);
}

void CLayout::OnUpdateSaveX3D(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bUsingTalu && m_pViewport && m_pViewport->GetTaluSceneGraph());
}

// Mirror. ------------------------------------------------------------------------------

void CLayout::OnEditMirror()
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    // The rights are asked again here: the menu's state may be older than the view's.
    if (!pDoc || IsReadOnly() || m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return;
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    CString name;
    name.LoadString(kMirrorCommand);
    auto* pCommand = new CUserCommand(name, pDoc);
    for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;) {
        const VObject* pObject = m_SelectObjectList.GetNextObject(pos);
        const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
        if (!pCell)
            continue;
        // A store's objects drawn in the CAD program are mirrored there, not here.
        if (pCell->GetHierarchyLevel() <= HL_SECTION && FromCadDrawing(pCell))
            continue;
        request.AppendMirrorItem(pCell);
        {
            CWaitCursor wait;
            pDoc->RequestApply(request, new CUnitCommandItem("MirrorObject", pCommand));
        }
        request.SetRootContainer(m_pRootCell);
    }
    layoutedit::SettleCommand(*pDoc, pCommand);
}

void CLayout::OnUpdateEditMirror(CCmdUI* pCmdUI)
{
    if (IsReadOnly() || m_SelectObjectList.m_SelectionType != SELECTION_CELLS || m_SelectObjectList.IsEmpty()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    const VObject* pFirst = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pCell = pFirst ? pFirst->Cell() : nullptr;
    const bool product = pCell && pCell->GetHierarchyLevel() == HL_PRODUCT;
    if (m_SelectObjectList.GetCount() == 1)
        pCmdUI->Enable(pCell && !product && !FromCadDrawing(pCell));
    else
        pCmdUI->Enable(!product);
}

// Reports. -----------------------------------------------------------------------------

namespace {

// The cell a report is for: the first selected object's, else the root.
const CCubeCell* ReportCell(CSelectionManager& selection, const CCubeCell* pRoot)
{
    if (selection.m_SelectionType == SELECTION_CELLS && !selection.IsEmpty())
        if (const VObject* pFirst = selection.GetHeadObject(); pFirst && pFirst->Cell())
            return pFirst->Cell();
    return pRoot;
}

void OpenReport(int kind, CSelectionManager& selection, const CCubeCell* pRoot)
{
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        pShell->OpenReportForm(kind, ReportCell(selection, pRoot));
}

}  // namespace

void CLayout::OnReportNew() { OpenReport(0, m_SelectObjectList, m_pRootCell); }

void CLayout::OnReportEdit() { OpenReport(1, m_SelectObjectList, m_pRootCell); }

void CLayout::OnReportRun() { OpenReport(2, m_SelectObjectList, m_pRootCell); }

// Display options. ---------------------------------------------------------------------

void CLayout::OnOptionsFillpage() { CAppOptions::SetFillPage(!CAppOptions::FillPageOn()); }

void CLayout::OnUpdateOptionsFillpage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nCurrentLevel == HL_PRODUCT && m_nViewAngle == LAYOUT_ANGLE_FRONT);
    pCmdUI->SetCheck(CAppOptions::FillPageOn() ? 1 : 0);
}

void CLayout::OnOptionsPrintSideView() { m_bPrintSideView = !m_bPrintSideView; }

void CLayout::OnUpdateOptionsPrintSideView(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nCurrentLevel > HL_SECTION);
    pCmdUI->SetCheck(m_bPrintSideView ? 1 : 0);
}

void CLayout::OnOptionsViewSolid()
{
    // A main view's side views take its value first and toggle it with it.
    if (m_nSideViewPos == LAYOUTPOS_MAIN)
        if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
            for (CLayout* pSide : {pFrame->m_pSideView1, pFrame->m_pSideView2})
                if (pSide && pSide != this) {
                    pSide->m_bSolidFixtures = m_bSolidFixtures;
                    pSide->OnOptionsViewSolid();
                }
    const int wasSolid = m_bSolidFixtures;
    m_bSolidFixtures = wasSolid ? 0 : 1;
    if (m_pViewport)
        m_pViewport->SetAllFlags(VSA_TRANSLUCENT, wasSolid);
    switch (m_nViewMode) {
    case LAYOUT_VIEW_BLOCK: OnViewBlock(); break;
    case LAYOUT_VIEW_IMAGE: OnViewImage(); break;
    case LAYOUT_VIEW_WIREFRAME: OnViewWireframe(); break;
    case LAYOUT_VIEW_LINESHAPE: OnViewLineshape(); break;
    case LAYOUT_VIEW_PATTERN: OnViewPattern(); break;
    default: break;
    }
}

void CLayout::OnUpdateOptionsViewSolid(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((m_nCurrentLevel == HL_SUBFIXTURE || m_nCurrentLevel == HL_PRODUCT) &&
                   m_nViewMode != LAYOUT_VIEW_WIREFRAME);
    pCmdUI->SetCheck(m_bSolidFixtures ? 1 : 0);
}

void CLayout::OnOptionsEditusertype()
{
    // The application's command 33010 runs its user-type editor.
    if (CWinApp* pApp = AfxGetApp())
        pApp->OnCmdMsg(33010, CN_COMMAND, nullptr, nullptr);
    if (m_bUsingTalu && m_pViewport)
        m_pViewport->SetTaluSceneGraphDirty(1);
    Invalidate(TRUE);
    UpdateWindow();
}

// The preset camera angles. -----------------------------------------------------------------

LRESULT CLayout::OnCamreraAngle(WPARAM, LPARAM lParam)
{
    m_nCameraAngle = static_cast<long>(lParam);
    // A code outside the nine looks straight ahead, as a bookmark's does.
    const AimPreset preset = AimPresetOf(m_nCameraAngle);
    if (m_pViewport) {
        m_pViewport->SetCameraPitch(preset.pitch);
        m_pViewport->SetCameraYaw(preset.yaw);
    }
    // Dimension lines belong to the side they were drawn for: seen from a side again they are
    // drawn anew.
    if (RemoveDimensionOverlay() && (m_nCameraAngle == 5 || m_nCameraAngle == 3))
        OnEditDimen();
    Refresh();
    return 0;
}

// The configured pop-up menus' external functions. -------------------------------------

void CLayout::OnLayoutPopupMenu(UINT id)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CTsyIntApi* pApi = pShell ? pShell->GetIntApi() : nullptr;
    if (!pApi)
        return;
    if (id == 41001 || id == 42002) {
        pApi->CallExternFunc(id, 0, 0);
        return;
    }
    if (m_SelectObjectList.GetCount() > 1) {
        LayoutTableMessage(kOneFixtureOnly);
        return;
    }
    const VObject* pObject = m_SelectObjectList.GetCount() == 1 ? m_SelectObjectList.GetHeadObject() : nullptr;
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    if (!pCell)
        return;
    auto* pArguments = new CDWordArray;
    pArguments->Add(0);
    pArguments->Add(static_cast<DWORD>(pCell->GetLongValue(1)));
    pArguments->Add(static_cast<DWORD>(pCell->GetHierarchyLevel()));
    pApi->CallExternFunc(id, reinterpret_cast<WPARAM>(pArguments), 0);
    delete pArguments;
}

// Menu items handled elsewhere. ----------------------------------------------------------

void CLayout::OnUpdateFormatOverlays(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUseOverlays()); }

void CLayout::OnUpdateOpenOverlay(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUseOverlays()); }

namespace {

bool AnalysisViewsAllowed(int singlePlanogram)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    return singlePlanogram != 1 && !(pShell && pShell->IsCorvane());
}

}  // namespace

void CLayout::OnUpdateWindowQuadrant(CCmdUI* pCmdUI) { pCmdUI->Enable(AnalysisViewsAllowed(m_bSinglePlanogram)); }

void CLayout::OnUpdateWindowQeditor(CCmdUI* pCmdUI) { pCmdUI->Enable(AnalysisViewsAllowed(m_bSinglePlanogram)); }

void CLayout::OnUpdateWindowMFEditor(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(AnalysisViewsAllowed(m_bSinglePlanogram) && m_nCurrentLevel == HL_LOCATION1);
}

// The keyboard movement interval. --------------------------------------------------------

void CLayout::OnSetCMIValue()
{
    CSetCMIValue dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    m_fCursorMoveIncrement = static_cast<float>(CSetCMIValue::StoreInterval(std::atof(dialog.m_strValue)));
}

void CLayout::OnUpdateCMIValue(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
