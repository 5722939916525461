// The View menu's drawing modes, the per-object drawing modes of fixtures, the standard camera
// directions and small turns, the projection box, and the display switches.
#include "Layout.h"
#include "LayoutShell.h"
#include "ToolState.h"

#include "CommandHistory.h"
#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "FixtureLocCell.h"
#include "ModelServices.h"
#include "Request.h"

#include "AppOptions.h"
#include "DV.h"
#include "HighlightSet.h"

#include "MBounding.h"
#include "VAttributes.h"
#include "VDrawer.h"
#include "VObject.h"
#include "VViewport.h"

#include "core/Controller.h"

#include "afxext.h"

#include <filesystem>
#include <system_error>

namespace {

// The attribute each drawing mode switches on for every object; the others of the five go off.
const DWORD kModeFlags[] = {VSA_OUTLINE, VSA_IMAGE, VSA_LINE_SHAPE, VSA_PATTERN, VSA_WIREFRAME};

// Block mode has no attribute of its own. It falls to the default and returns 0, which equals no
// entry of kModeFlags, so ApplyViewMode then switches all of them off.
DWORD FlagOfMode(int mode)
{
    switch (mode) {
    case LAYOUT_VIEW_IMAGE: return VSA_IMAGE;
    case LAYOUT_VIEW_WIREFRAME: return VSA_WIREFRAME;
    case LAYOUT_VIEW_LINESHAPE: return VSA_LINE_SHAPE;
    case LAYOUT_VIEW_PATTERN: return VSA_PATTERN;
    default: return 0;
    }
}

// A field that gives no number counts as 0. Callers therefore can't tell a field without a value
// from a stored 0, and every test built on this treats the two alike.
long ModeField(const CCubeCell& cell, WORD field)
{
    long value = 0;
    return ReadCellNumber(cell, field, value) ? value : 0;
}

// A turned angle: exactly -180 after a subtraction becomes 180, exactly 180 after an addition
// becomes -180.
float Turned(float angle, float step)
{
    // With steps of 15, 165 + 15 gives -180 and the next step gives -165, so the camera keeps
    // turning the same way. In the other direction -165 - 15 gives 180, then 165. The exact
    // comparison works because multiples of 15 have no rounding error in a float.
    const float turned = angle + step;
    if (step < 0 && turned == -180.0f)
        return 180.0f;
    if (step > 0 && turned == 180.0f)
        return -180.0f;
    return turned;
}

// Indexed by the value that SetSelectedObjectsMode writes to field 174, so the order must stay 0
// default, 1 block, 2 frame.
const char* const kObjectModeNames[] = {"View Mode Default", "View Mode Block", "View Mode Frame"};

}  // namespace

// --- Drawing modes -----------------------------------------------------------------------------

void CLayout::ApplyViewMode(int mode)
{
    // Without a viewport the requested mode is not remembered either: m_nViewMode keeps its old
    // value, and that is the mode MakeNewViewport will use.
    if (!m_pViewport)
        return;
    // Batch printing and distribution apply a mode again, whatever the view shows.
    CLayoutShell* pShell = CLayoutShell::FromApp();
    // A Talu view does not take this shortcut, so choosing the mode it already shows sets all
    // flags and redraws again.
    if (mode == m_nViewMode && !m_bUsingTalu && !(pShell && pShell->IsBatchMode()))
        return;
    // This test needs the old mode, so it must stand before m_nViewMode is overwritten. Only
    // leaving image mode for something other than line shape unregisters.
    if (m_nViewMode == LAYOUT_VIEW_IMAGE && mode != LAYOUT_VIEW_IMAGE && mode != LAYOUT_VIEW_LINESHAPE)
        m_pViewport->Unregister();
    m_nViewMode = mode;
    for (DWORD flag : kModeFlags) {
        // The outline belongs to the root cell alone and is handled after the loop.
        if (flag == VSA_OUTLINE)
            continue;
        // At most one flag matches. For LAYOUT_VIEW_WIREFRAME only VSA_WIREFRAME gets 1, and
        // image, line shape and pattern get 0.
        const int on = flag == FlagOfMode(mode);
        m_pViewport->SetDefaultFlag(flag, on);
        m_pViewport->SetAllFlags(flag, on);
    }
    m_pViewport->SetDefaultFlag(VSA_OUTLINE, 0);
    m_pViewport->SetAllFlags(VSA_OUTLINE, 0);
    // Must follow the two calls above, which take the outline from every object, the root
    // included.
    if (m_pRootCell)
        m_pViewport->SetFlag(m_pRootCell, VSA_OUTLINE, 1);
    m_pViewport->SetPartialRedraw(0);
    m_pViewport->SetOffscreenDirty(true);
    m_nDrawStyle = mode == LAYOUT_VIEW_WIREFRAME ? 1 : 0;
    if (m_bUsingTalu)
        m_pViewport->SetTaluSceneGraphDirty(1);
    // Fixtures of a section root are drawn as frames unless solid fixtures are on; the frame
    // mode itself draws them so anyway.
    if (mode != LAYOUT_VIEW_WIREFRAME && m_nRootLevel == HL_SECTION && !m_bSolidFixtures && !m_ShownPlanes.empty())
        for (int i = 0; i < m_pViewport->VObjects().GetSize(); ++i) {
            const CCubeCell* pCell = m_pViewport->VObjects()[i]->Cell();
            if (pCell && pCell != m_pRootCell && pCell->GetHierarchyLevel() < m_nCurrentLevel &&
                pCell->GetHierarchyLevel() >= m_ShownPlanes.back().level)
                m_pViewport->SetFlag(pCell, VSA_WIREFRAME, 1);
        }
    // Above a section the root's children are filtered by layer: field 79 of the child is compared
    // with field 80 of the root.
    if (m_pRootCell && m_nRootLevel < HL_SECTION) {
        POSITION pos = nullptr;
        long shown = 0;
        // A root whose field 80 is missing or 0 names no layer, and then no child is filtered out.
        const bool rootHas = ReadCellNumber(*m_pRootCell, 80, shown) && shown != 0;
        for (CRelative* p = m_pRootCell->GetFirstChild(pos); p; p = m_pRootCell->GetNextChild(pos)) {
            const auto* pChild = dynamic_cast<const CCubeCell*>(p);
            if (!pChild || !m_pViewport->ViewObject(pChild))
                continue;
            // Block and image modes, and any mode with layering off, leave every child on.
            // Otherwise, with 3 in the root's field 80, children on layer 3 or 0 stay on and a
            // child on layer 2 goes off.
            int on = 1;
            if (mode != LAYOUT_VIEW_BLOCK && mode != LAYOUT_VIEW_IMAGE && CAppOptions::LayeringOn()) {
                const long layer = ModeField(*pChild, 79);
                on = !rootHas || layer == 0 || layer == shown;
            }
            m_pViewport->SetFlag(pChild, 1024, on);
            // The loop over kModeFlags has just cleared the pattern everywhere, so these children
            // need it set again. AddPlaneObjects applies the same rule when the viewport is
            // rebuilt.
            if (mode == LAYOUT_VIEW_BLOCK && m_nCurrentLevel == HL_SECTION && ModeField(*pChild, 89) != 0)
                m_pViewport->SetFlag(pChild, VSA_PATTERN, 1);
        }
    }
    // Has to come after the view-wide flags, since a fixture's own style overrides them.
    SetObjectSpecificViewMode();
    if (::IsWindow(GetSafeHwnd())) {
        Invalidate(TRUE);
        UpdateWindow();
    }
    // Only the main view hands the mode on. A side view that gets the call fails this test, which
    // ends the recursion after one step.
    if (m_nSideViewPos == LAYOUTPOS_MAIN)
        if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
            for (CLayout* pSide : {pFrame->m_pSideView2, pFrame->m_pSideView1})
                if (pSide && pSide != this)
                    pSide->ApplyViewMode(mode);
}

// Field 174 of a fixture or subfixture decides its wireframe flag: 2 sets it, 1 clears it, and
// anything else leaves what the view mode gave. In a wireframe view a fixture with 1 thus loses
// the frame while its neighbours with 0 keep it. It must run again after each change of the
// view-wide flags, as ApplyViewMode and MakeNewViewport do.
void CLayout::SetObjectSpecificViewMode()
{
    if (!m_pViewport || m_nRootLevel < HL_SECTION)
        return;
    for (int i = 0; i < m_pViewport->VObjects().GetSize(); ++i) {
        const CCubeCell* pCell = m_pViewport->VObjects()[i]->Cell();
        if (!pCell || pCell == m_pRootCell)
            continue;
        const HL_TYPE level = pCell->GetHierarchyLevel();
        if (level != HL_FIXTURE && level != HL_SUBFIXTURE)
            continue;
        const long style = ModeField(*pCell, 174);
        if (style == 2)
            m_pViewport->SetFlag(pCell, VSA_WIREFRAME, 1);
        else if (style == 1)
            m_pViewport->SetFlag(pCell, VSA_WIREFRAME, 0);
    }
}

void CLayout::OnViewBlock() { ApplyViewMode(LAYOUT_VIEW_BLOCK); }
void CLayout::OnViewImage() { ApplyViewMode(LAYOUT_VIEW_IMAGE); }
void CLayout::OnViewWireframe() { ApplyViewMode(LAYOUT_VIEW_WIREFRAME); }
void CLayout::OnViewLineshape() { ApplyViewMode(LAYOUT_VIEW_LINESHAPE); }
void CLayout::OnViewPattern() { ApplyViewMode(LAYOUT_VIEW_PATTERN); }

void CLayout::OnUpdateViewBlock(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nViewMode == LAYOUT_VIEW_BLOCK); }
void CLayout::OnUpdateViewImage(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nViewMode == LAYOUT_VIEW_IMAGE); }
void CLayout::OnUpdateViewWireframe(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nViewMode == LAYOUT_VIEW_WIREFRAME); }
void CLayout::OnUpdateViewLineshape(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nViewMode == LAYOUT_VIEW_LINESHAPE); }

void CLayout::OnUpdateViewPattern(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nViewMode == LAYOUT_VIEW_PATTERN);
    // The item is enabled by level only. The check mark is set apart from that, so a view in
    // pattern mode shows it at other levels too.
    pCmdUI->Enable(m_nCurrentLevel == HL_PRODUCT);
}

// --- Per-object drawing modes -----------------------------------------------------------------

void CLayout::SetSelectedObjectsMode(int value)
{
    if (m_SelectObjectList.IsEmpty() || m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return;
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc)
        return;
    // One request collects a change item for each selected cell, so the whole selection is changed
    // by one apply under one command.
    CRequest request(pDoc);
    request.ClearItems();
    request.SetRootContainer(m_pRootCell);
    CDV dv;
    dv.SetNum(static_cast<double>(value));
    for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;) {
        const VObject* pObject = m_SelectObjectList.GetNextObject(pos);
        if (!pObject || !pObject->Cell())
            continue;
        const int item = request.AppendChangeItem(pObject->Cell());
        // The number that stands for field 174 depends on the cell's level, so it is looked up for
        // each cell. A result of 0 means there is no mapping, and the plain 174 is used.
        const WORD field = CFieldIdConv::AppField2MapField(174, pObject->Cell()->GetHierarchyLevel(), ENTITY_LOCATION);
        request.SetNewValue(item, field ? field : 174, &dv);
    }
    // There is no range check here: value must be 0, 1 or 2, which is what the three handlers
    // pass.
    const char* name = kObjectModeNames[value];
    auto* pCommand = new CUserCommand(name, pDoc);
    auto* pUnit = new CUnitCommandItem(name, pCommand);
    pDoc->RequestApply(request, pUnit);
    // A command that never joined the history (no context) is not kept by anyone.
    if (!pCommand->IsInHistory())
        delete pCommand;
}

void CLayout::UpdateObjectModeItem(CCmdUI* pCmdUI, int value)
{
    pCmdUI->Enable(!IsReadOnly());
    // A check mark needs exactly one selected cell. With several selected, none of the three items
    // is checked, even if all the cells agree. A cell without the field reads as 0 and so checks
    // the default item.
    int check = 0;
    if (m_SelectObjectList.GetCount() == 1 && m_SelectObjectList.m_SelectionType == SELECTION_CELLS)
        if (const VObject* pObject = m_SelectObjectList.GetHeadObject(); pObject && pObject->Cell())
            check = ModeField(*pObject->Cell(), 174) == value;
    pCmdUI->SetCheck(check);
}

// These values are the ones SetObjectSpecificViewMode reads back from field 174.
void CLayout::OnDefaultViewMode() { SetSelectedObjectsMode(0); }
void CLayout::OnBlockViewMode() { SetSelectedObjectsMode(1); }
void CLayout::OnFrameViewMode() { SetSelectedObjectsMode(2); }
void CLayout::OnUpdateDefaultViewMode(CCmdUI* pCmdUI) { UpdateObjectModeItem(pCmdUI, 0); }
void CLayout::OnUpdateBlockViewMode(CCmdUI* pCmdUI) { UpdateObjectModeItem(pCmdUI, 1); }
void CLayout::OnUpdateFrameViewMode(CCmdUI* pCmdUI) { UpdateObjectModeItem(pCmdUI, 2); }

// --- Standard views, turns and the projection box ---------------------------------------------

void CLayout::OnViewFrontCommand() { OnViewFront(0); }
// The menu commands pass 0 for noRefresh and repaint at once. ChooseDefaultView passes 1, because
// the rebuild around it refreshes later.
void CLayout::OnViewTopCommand() { OnViewTop(0); }
void CLayout::OnViewSideCommand() { OnViewSide(0); }
void CLayout::OnUpdateViewFront(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nViewAngle == LAYOUT_ANGLE_FRONT); }
void CLayout::OnUpdateViewTop(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nViewAngle == LAYOUT_ANGLE_TOP); }
// Checked for both sides, since OnViewSide and OnViewRightSide both record LAYOUT_ANGLE_SIDE.
void CLayout::OnUpdateViewSide(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nViewAngle == LAYOUT_ANGLE_SIDE); }

void CLayout::OnYawRight()
{
    if (m_pViewport)
        m_pViewport->SetCameraYaw(Turned(m_pViewport->GetCameraYaw(), -15));
    // Any turn leaves the standard directions: Front, Top and Side lose their check marks, and the
    // grid lines item, which needs the top angle, is disabled.
    m_nViewAngle = LAYOUT_ANGLE_FREE;
}

void CLayout::OnYawLeft()
{
    if (m_pViewport)
        m_pViewport->SetCameraYaw(Turned(m_pViewport->GetCameraYaw(), 15));
    m_nViewAngle = LAYOUT_ANGLE_FREE;
}

void CLayout::OnPitchDown()
{
    // Looking down is a growing pitch: six steps from the front view's 0 reach 90, the pitch of
    // the top view. The angle is still recorded as free then, not as top.
    if (m_pViewport)
        m_pViewport->SetCameraPitch(Turned(m_pViewport->GetCameraPitch(), 15));
    m_nViewAngle = LAYOUT_ANGLE_FREE;
}

void CLayout::OnPitchUp()
{
    if (m_pViewport)
        m_pViewport->SetCameraPitch(Turned(m_pViewport->GetCameraPitch(), -15));
    m_nViewAngle = LAYOUT_ANGLE_FREE;
}

void CLayout::OnProjectionChange(int entry)
{
    // An entry that stands for no projection gives 0, and the view is left as it is.
    const int projection = ProjectionOfViewEntry(entry);
    if (!projection)
        return;
    // The rebuild below runs with this flag off, and the old value is put back afterwards.
    // OnViewRefresh does the same.
    const int loadRootOverlay = m_bLoadRootOverlay;
    m_bLoadRootOverlay = 0;
    if (m_pController) {
        // Projection 1 is the perspective one and gets the short camera distance. MakeNewViewport
        // uses the same pair of distances, so the two places must change together.
        m_pController->SetCameraDistance(projection == 1 ? 5.8f : 200.0f);
        m_pController->Reset();
    }
    SetProjection(projection);
    // Must be set before the rebuild: MakeNewViewport applies this projection to the Talu view,
    // and a value other than 0 keeps ChooseDefaultView from picking a default.
    m_nNextProjection = projection;
    if (projection == 1)
        OnPaletteCamera();
    MakeNewViewport();
    m_bLoadRootOverlay = loadRootOverlay;
}

// --- Switches ---------------------------------------------------------------------------------

void CLayout::RedrawAll()
{
    if (!m_pViewport)
        return;
    // Partial redraw is turned off and the offscreen picture marked stale before painting, because
    // a switch can alter any part of the drawing.
    m_pViewport->SetPartialRedraw(0);
    m_pViewport->SetOffscreenDirty(true);
    if (m_bUsingTalu)
        m_pViewport->SetTaluSceneGraphDirty(1);
    if (::IsWindow(GetSafeHwnd())) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CLayout::OnViewGridlines()
{
    m_bGridLines = !m_bGridLines;
    RedrawAll();
}

void CLayout::OnUpdateViewGridlines(CCmdUI* pCmdUI)
{
    // Grid lines are offered only for an unturned top view. The exact comparisons hold because
    // SetStandardView stores 90 and 0 unchanged. In other views the item loses its check mark, but
    // m_bGridLines keeps its value for the next top view.
    const bool straightDown = m_nViewAngle == LAYOUT_ANGLE_TOP && m_pViewport &&
                              m_pViewport->GetCameraPitch() == 90 && m_pViewport->GetCameraYaw() == 0;
    pCmdUI->Enable(straightDown);
    pCmdUI->SetCheck(straightDown && m_bGridLines ? 1 : 0);
}

void CLayout::OnViewHighlighting()
{
    m_bHighlighting = !m_bHighlighting;
    if (m_pViewport) {
        VDrawer& drawer = m_pViewport->Attach();
        if (!m_bHighlighting) {
            drawer(static_cast<const FHighlight*>(nullptr));
            // With the user's highlight off, the affinity highlight is preferred to the
            // merchandise one when both are switched on, the same order as in AttachHighlight.
            if ((m_bAffinityGroups || m_bAffinitySubGroups) && m_pAffinityHighlight)
                drawer(m_pAffinityHighlight);
            else if ((m_bMerchHighlight || m_bMLPHighlight) && m_pMerchHighlight)
                drawer(m_pMerchHighlight);
        } else {
            FHighlight* pHighlight = nullptr;
            if (m_pHighlightSet && m_pHighlightSet->GetHighlight(m_nCurrentLevel, pHighlight) && pHighlight) {
                // The bounds must be found before the highlight is handed over, as the percent,
                // lowest and highest modes depend on ranked cells. If the level has no highlight,
                // the switch stays on and only the redraw follows.
                FindBoundsForViewPlane();
                drawer(pHighlight);
            }
        }
    }
    RedrawAll();
    // The side views flip their own flag instead of taking over this one, so the views stay in
    // step only if they started equal.
    if (m_nSideViewPos == LAYOUTPOS_MAIN)
        if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
            for (CLayout* pSide : {pFrame->m_pSideView2, pFrame->m_pSideView1})
                if (pSide && pSide != this)
                    pSide->OnViewHighlighting();
}

void CLayout::OnUpdateViewHighlighting(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bHighlighting != 0); }

void CLayout::OnViewPegHoles()
{
    // The switch is held in the application options, not in the view, so it outlives a viewport
    // rebuild.
    CAppOptions::SetViewPegholes(!CAppOptions::ViewPegHolesOn());
    RedrawAll();
}

void CLayout::OnViewNotches()
{
    CAppOptions::SetViewNotches(!CAppOptions::ViewNotchesOn());
    RedrawAll();
}

void CLayout::OnUpdateViewPegHoles(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CAppOptions::ViewPegHolesOn() != 0); }
void CLayout::OnUpdateViewNotches(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CAppOptions::ViewNotchesOn() != 0); }

// Tells whether the stack limit line can appear here at all, so that OnViewStackLimitLine repaints
// only when needed. For a section it looks at the direct children and stops at the first hit.
// Roots above a section or below a subfixture answer false.
bool CLayout::ShowsStackLimit() const
{
    const auto shelfTest = [](const CCubeCell* pCell) {
        // The cast gives null for a null cell or one of another class, and the test is then false.
        const auto* p = dynamic_cast<const CFixtureLocCell*>(pCell);
        return p && p->IsShelfWithStackHeightLimit();
    };
    const auto fixtureTest = [](const CCubeCell* pCell) {
        const auto* p = dynamic_cast<const CFixtureLocCell*>(pCell);
        return p && p->IsFixtureWithStackHeightLimit();
    };
    if (!m_pRootCell)
        return false;
    if (m_nRootLevel == HL_SECTION) {
        POSITION pos = nullptr;
        for (CRelative* p = m_pRootCell->GetFirstChild(pos); p; p = m_pRootCell->GetNextChild(pos)) {
            const auto* pChild = dynamic_cast<const CCubeCell*>(p);
            // A child with 2 in field 25 is asked as a shelf, any other child as a fixture.
            if (pChild && (ModeField(*pChild, 25) == 2 ? shelfTest(pChild) : fixtureTest(pChild)))
                return true;
        }
        return false;
    }
    if (m_nRootLevel == HL_FIXTURE)
        return fixtureTest(m_pRootCell);
    if (m_nRootLevel == HL_SUBFIXTURE)
        return shelfTest(m_pRootCell);
    return false;
}

void CLayout::OnViewStackLimitLine()
{
    // The option changes even if this view has nothing to show for it.
    CAppOptions::SetViewStackLimitLine(!CAppOptions::ViewStackLimitLineOn());
    if (ShowsStackLimit())
        RedrawAll();
}

void CLayout::OnUpdateViewStackLimitLine(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CAppOptions::ViewStackLimitLineOn() != 0); }

void CLayout::OnViewBackboard()
{
    m_bBackboard = !m_bBackboard;
    // The member carries the setting over a rebuild: MakeNewViewport passes it to the new viewport
    // when there is a root.
    if (m_pViewport)
        m_pViewport->SetBackboard(m_bBackboard);
    RedrawAll();
}

void CLayout::OnUpdateViewBackboard(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bBackboard != 0); }

void CLayout::OnViewBarchart()
{
    if (!m_pViewport)
        return;
    m_bTerrainMap = !m_bTerrainMap;
    if (!m_bTerrainMap) {
        m_pViewport->SetAllFlags(VSA_DATA_SIZED, 0);
        // No RedrawAll is needed in either branch: a standard view called with 0 ends in Refresh,
        // which repaints everything.
        if (m_nRootLevel < HL_SECTION)
            OnViewTop(0);
        else
            OnViewFront(0);
        return;
    }
    m_pViewport->SetAllFlags(VSA_DATA_SIZED, 1);
    m_pViewport->SetFakeDimension(m_pViewport->GetFakeDimension());
    // A field chosen before is kept. Only if none is set does field 18, mapped for the current
    // level, take its place.
    WORD field = m_pViewport->GetFakeField();
    if (!field)
        field = CFieldIdConv::AppField2MapField(18, m_nCurrentLevel, ENTITY_LOCATION);
    m_pViewport->SetFakeField(field);
    // The root was included in the flag set for all objects above, so it is taken out afterwards.
    if (m_pRootCell)
        m_pViewport->SetFlag(m_pRootCell, VSA_DATA_SIZED, 0);
    OnViewFront(0);
}

void CLayout::OnUpdateViewBarchart(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bTerrainMap != 0); }

void CLayout::On3DFlyThrough()
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    const CCube* pCube = pDoc ? pDoc->GetCube(m_nRootLevel) : nullptr;
    if (!pCube)
        return;
    // The dump goes to "<cube name> 0.wrl" in the working folder; one that could not be
    // written is reported rather than passed over.
    CString fileName;
    fileName.Format("%s %d.wrl", static_cast<LPCTSTR>(pCube->GetName()), 0);
    std::error_code error;
    // An old dump is removed first, otherwise the existence test below would accept it as the new
    // one. The error_code forms report failure without throwing, so a missing file is no problem
    // here.
    std::filesystem::remove(static_cast<LPCTSTR>(fileName), error);
    pCube->DumpGeometry();
    if (!std::filesystem::exists(static_cast<LPCTSTR>(fileName), error)) {
        CString text;
        text.Format("The geometry could not be written to \"%s\".", static_cast<LPCTSTR>(fileName));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CLayout::SetUnits(BOOL metric)
{
    CAppOptions::SetMeasureToMetric(metric);
    // The units show only in labels and tips. Without them the option is stored and nothing has to
    // be redrawn.
    if (!(m_bLabels || (m_bUsingTalu && m_bTipsEnabled)))
        return;
    AttachLabelsToViewport();
    if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
        for (CLayout* pSide : {pFrame->m_pSideView2, pFrame->m_pSideView1})
            if (pSide && pSide != this)
                pSide->MakeNewViewport();
    RedrawAll();
}

void CLayout::OnOptionsMetric() { SetUnits(TRUE); }
void CLayout::OnOptionsUs() { SetUnits(FALSE); }
