// Side views of a section: narrow layout views beside the main view in its frame that show the
// section cut at an x position. The cuts live on the root cell (field 86 the right side view,
// 85 the left one), each set by one undoable command; products and peg holders show in side
// views only with the switch of field 97 on.
#include "Layout.h"
#include "LayoutShell.h"
#include "SectionTool.h"
#include "ToolState.h"

#include "DrillPlane.h"
#include "MDILayoutWnd.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Request.h"

#include "DV.h"

#include "MBounding.h"
#include "MVector.h"
#include "VWindowConversion.h"
#include "PObject.h"

#include "VViewport.h"

#include "afxwin.h"

namespace {

// Stands for a cut that is not set. The tests use ==, which works because the constant is assigned
// and never computed; AppendSideViewsMenu in LayoutTools.cpp compares with the same number written
// out, so both must change together.
constexpr double kNoCut = -2000.0;

// The reads and writes of root fields here go through this mapping, so a value is found again
// under the field number it was stored with.
WORD SideField(int app) { return CFieldIdConv::AppField2MapField(app, HL_SECTION, ENTITY_LOCATION); }

CMDILayoutWnd* LayoutFrameOf(const CWnd* pWnd)
{
    // The cast gives null for a null window and for a frame of another class, so each caller tests
    // the result.
    return pWnd ? dynamic_cast<CMDILayoutWnd*>(pWnd->GetParentFrame()) : nullptr;
}

// One change of the root under a new command of the string and a unit of the name.
void ApplyRootChange(CCubeCell* pRoot, std::initializer_list<std::pair<int, const CDV*>> values, UINT nameId,
                     LPCTSTR unitName)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !pRoot)
        return;
    CRequest request(pDoc);
    request.SetRootContainer(pRoot);
    // All values share one change item under one command, which is why OnViewReset clears both
    // cuts in a single undo step.
    const int item = request.AppendChangeItem(pRoot);
    for (const auto& [app, pValue] : values) {
        // The list holds const pointers, while SetNewValue is handed the address of a modifiable
        // value; hence the local copy.
        CDV value(*pValue);
        request.SetNewValue(item, SideField(app), &value);
    }
    CString name;
    name.LoadString(nameId);
    auto* pCommand = new CUserCommand(name, pDoc);
    pDoc->RequestApply(request, new CUnitCommandItem(unitName, pCommand));
    // Who owns the command is settled only after the request ran. An empty one is taken out of the
    // history and deleted, a filled one the history did not take is deleted too, and one in the
    // history is left to it.
    if (pCommand->IsEmpty()) {
        pDoc->GetHistory()->RemoveCommand(pCommand);
        delete pCommand;
    } else if (!pCommand->IsInHistory()) {
        delete pCommand;
    }
}

}  // namespace

// Turns a window point into a cut for one side. It needs a viewport for the conversion and a root
// to store the cut on; positions other than left and right are ignored.
void CLayout::SetSideViewCut(LAYOUTPOS position, CPoint point)
{
    if (!m_pViewport || !m_pRootCell || (position != LAYOUTPOS_RIGHT && position != LAYOUTPOS_LEFT))
        return;
    const MVector3D world = m_pViewport->Converter().Convert(point);
    double rootX = 0;
    CDV value;
    if (m_pRootCell->GetValue(SideField(14), &value) && !value.IsNull())
        value.GetNum(&rootX);
    // The root's own field 14 is added to the converted x. With 120 in field 14 and a point at
    // world x 30 the cut is 150; a missing or null field counts as 0.
    const double x = world.x + rootX;
    CDV cut(DV_DOUBLE);
    cut.SetNum(x);
    if (position == LAYOUTPOS_RIGHT) {
        // The member is set at once, but it is only a copy of what the root stores: GetSideViewCut
        // reads it again from the root of a section.
        m_dSideCut1 = x;
        ApplyRootChange(m_pRootCell, {{86, &cut}}, 55205, "Set Right Side View");
    } else {
        m_dSideCut2 = x;
        ApplyRootChange(m_pRootCell, {{85, &cut}}, 55206, "Set Left Side View");
    }
}

// Answers from the main layout of the frame, so that the main view and its side views agree on one
// value. Although const, the call refreshes that layout's m_dSideCut1 or m_dSideCut2 from its
// root.
double CLayout::GetSideViewCut() const
{
    CMDILayoutWnd* pFrame = LayoutFrameOf(this);
    CLayout* pMain = pFrame ? pFrame->m_pMainLayout : nullptr;
    // A main view that its frame does not name stands for itself. A side view has no such
    // substitute and gets 0.
    if (!pMain && m_nSideViewPos == LAYOUTPOS_MAIN)
        pMain = const_cast<CLayout*>(this);
    if (!pMain)
        return 0;
    // For a root that is not a section the cut keeps its value. For a section, a missing or null
    // field becomes kNoCut, so undoing the first setting of a cut unsets the member at the next
    // read.
    auto read = [pMain](int app, double& cut) {
        const CCubeCell* pRoot = pMain->m_pRootCell;
        if (!pRoot || pRoot->GetHierarchyLevel() != HL_SECTION)
            return;
        CDV value;
        if (!pRoot->GetValue(SideField(app), &value) || value.IsNull())
            cut = kNoCut;
        else
            value.GetNum(&cut);
    };
    // Every position but the right one uses the left cut, the main view included. While
    // m_bPrintingCut is set, the left cut is taken from the member as it stands and not read from
    // the root.
    if (m_nSideViewPos == LAYOUTPOS_RIGHT)
        read(86, pMain->m_dSideCut1);
    else if (!pMain->m_bPrintingCut)
        read(85, pMain->m_dSideCut2);
    return m_nSideViewPos == LAYOUTPOS_RIGHT ? pMain->m_dSideCut1 : pMain->m_dSideCut2;
}

bool CLayout::CrossesSideViewCut(const CCubeCell& cell) const
{
    const PObject* pObject = cell.GetPObject();
    if (!pObject)
        return false;
    const MBoundingBox box = pObject->GetBoundingBox();
    const double cut = GetSideViewCut();
    // Both ends count: a box from 10 to 34 is crossed by a cut at 34 but not by one at 35. An
    // object without a valid box is never crossed.
    return box.IsValid() && box.GetMin().x <= cut && box.GetMax().x >= cut;
}

// Opens the view of one side at most once. It does nothing without a layout frame, without a
// shell, with the cut unset or with that side's view already open, so callers may call it freely.
void CLayout::CreateSideView(LAYOUTPOS position, int initialUpdate)
{
    CMDILayoutWnd* pFrame = LayoutFrameOf(this);
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pFrame || !pShell || (position != LAYOUTPOS_RIGHT && position != LAYOUTPOS_LEFT))
        return;
    const bool right = position == LAYOUTPOS_RIGHT;
    if ((right ? m_dSideCut1 : m_dSideCut2) == kNoCut || (right ? pFrame->m_pSideView1 : pFrame->m_pSideView2))
        return;
    auto* pSide = dynamic_cast<CLayout*>(pShell->CreateNewView(pFrame));
    if (!pSide)
        return;
    pSide->SetDlgCtrlID(right ? AFX_IDW_PANE_FIRST + 1 : AFX_IDW_PANE_FIRST + 2);
    // The position, the flag and the frame's pointer are in place before ResizeLayouts runs, so
    // the new view is already known when the frame is laid out.
    pSide->m_nSideViewPos = position;
    (right ? m_bRightSideView : m_bLeftSideView) = 1;
    (right ? pFrame->m_pSideView1 : pFrame->m_pSideView2) = pSide;
    ResizeLayouts(0, 0);
    // The display settings are copied before OnInitialUpdate, so the first build of the side view
    // already finds those of this view.
    pSide->m_nViewMode = m_nViewMode;
    pSide->m_bSolidFixtures = m_bSolidFixtures;
    pSide->m_nDimMethod = m_nDimMethod;
    pSide->m_bShowAllPogLabels = m_bShowAllPogLabels;
    CArray<CDrillPlane*, CDrillPlane*> planes;
    planes.Append(m_DrillPlanes);
    // The frame is lent the address of a local array. The loan has to end before this method
    // returns, or the frame would keep a dangling pointer; that is why nullptr is lent right after
    // the initial update.
    pFrame->LendDrillPlanes(&planes);
    if (initialUpdate)
        pSide->OnInitialUpdate();
    pFrame->LendDrillPlanes(nullptr);
    pSide->ShowWindow(SW_SHOW);
}

// Closes the view of one side; positions other than right mean the left. It does not lay out the
// frame again, so callers call ResizeLayouts afterwards, once even when both sides go.
void CLayout::DestroySideView(LAYOUTPOS position)
{
    CMDILayoutWnd* pFrame = LayoutFrameOf(this);
    if (!pFrame)
        return;
    CLayout*& pSide = position == LAYOUTPOS_RIGHT ? pFrame->m_pSideView1 : pFrame->m_pSideView2;
    (position == LAYOUTPOS_RIGHT ? m_bRightSideView : m_bLeftSideView) = 0;
    CLayout* pGoing = pSide;
    // The frame's pointer is cleared before the window is destroyed, so code that runs during the
    // destruction no longer finds the view there.
    pSide = nullptr;
    // A view does not destroy itself here, and a window that is already gone is left alone; in
    // both cases only the flag and the pointer are cleared.
    if (pGoing && pGoing != this && ::IsWindow(pGoing->GetSafeHwnd()))
        pGoing->DestroyWindow();
}

void CLayout::ShowRightSideView(int show, int initialUpdate)
{
    if (show) {
        CreateSideView(LAYOUTPOS_RIGHT, initialUpdate);
        // The print flag is set even if CreateSideView found nothing to do, and hiding the view
        // does not clear it again.
        m_bPrintSideView = 1;
    } else {
        DestroySideView(LAYOUTPOS_RIGHT);
        // Needed on this branch only, as CreateSideView lays out the frame itself.
        ResizeLayouts(0, 0);
    }
}

void CLayout::ShowLeftSideView(int show, int initialUpdate)
{
    if (show) {
        CreateSideView(LAYOUTPOS_LEFT, initialUpdate);
        m_bPrintSideView = 1;
    } else {
        DestroySideView(LAYOUTPOS_LEFT);
        ResizeLayouts(0, 0);
    }
}

void CLayout::ArmSectionTool(int left)
{
    // Plain browsing can be ended, so it is ended first; the browse-edit states tested next cannot
    // be left this way and only beep.
    if (m_pToolState && m_pToolState->IsState(TOOL_BROWSING))
        KillBrowseMode(0);
    if (m_pToolState && (m_pToolState->IsState(TOOL_BROWSE_EDIT_BROWSING) || m_pToolState->IsState(TOOL_BROWSE_EDIT))) {
        ::MessageBeep(0xFFFFFFFF);
        return;
    }
    if (m_pToolState)
        m_pToolState->ChangeState(TOOL_SECTION);
    // The cast comes after ChangeState, so it looks at the tool that is current then. If that is
    // no section tool, the side is not recorded.
    if (auto* pTool = dynamic_cast<CSectionTool*>(m_pToolState))
        pTool->m_bLeft = left ? 1 : 0;
    SetToolTracker(nullptr);
}

void CLayout::OnSetLeft() { ArmSectionTool(1); }
void CLayout::OnSetRight() { ArmSectionTool(0); }

// Toggles the view at LAYOUTPOS_RIGHT, while OnViewRight toggles the one at LAYOUTPOS_LEFT. The
// two update handlers follow the same pairing, so command and check mark must be changed together.
void CLayout::OnViewLeft()
{
    if (IsRightSideView())
        ShowRightSideView(0, 0);
    else
        ShowRightSideView(1, 1);
}

void CLayout::OnViewRight()
{
    if (IsLeftSideView())
        ShowLeftSideView(0, 0);
    else
        ShowLeftSideView(1, 1);
}

void CLayout::OnUpdateViewLeft(CCmdUI* pCmdUI)
{
    // The command needs both a set cut and a section as root, since the cuts are read from
    // sections only.
    pCmdUI->Enable(m_dSideCut1 != kNoCut && m_nRootLevel == HL_SECTION);
    pCmdUI->SetCheck(IsRightSideView() ? 1 : 0);
}

void CLayout::OnUpdateViewRight(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_dSideCut2 != kNoCut && m_nRootLevel == HL_SECTION);
    pCmdUI->SetCheck(IsLeftSideView() ? 1 : 0);
}

// Calls CreateSideView directly, so unlike the Show methods it leaves m_bPrintSideView alone. A
// side whose cut is not set stays closed.
void CLayout::OnViewBoth()
{
    if (!IsRightSideView())
        CreateSideView(LAYOUTPOS_RIGHT, 1);
    if (!IsLeftSideView())
        CreateSideView(LAYOUTPOS_LEFT, 1);
    ResizeLayouts(0, 0);
}

void CLayout::OnViewReset()
{
    DestroySideView(LAYOUTPOS_RIGHT);
    DestroySideView(LAYOUTPOS_LEFT);
    // The members are cleared as well as the root's fields, because CreateSideView tests the
    // members and not the root.
    m_dSideCut1 = kNoCut;
    m_dSideCut2 = kNoCut;
    const CDV none;
    ApplyRootChange(m_pRootCell, {{86, &none}, {85, &none}}, 55215, "Reset Side Views");
    ResizeLayouts(0, 0);
}

// Flips the switch rather than setting it. With save the new state goes to field 97 of the root as
// 1 or 0, in a request without a command of its own, unlike the cuts.
void CLayout::ViewProducts(int save)
{
    m_bProductsInSideView = !m_bProductsInSideView;
    if (save && m_pRootCell) {
        if (CCubeDoc* pDoc = CModelServices::GlobalDocument()) {
            CRequest request(pDoc);
            request.SetRootContainer(m_pRootCell);
            CDV value(DV_LONG);
            value.SetNum(static_cast<long>(m_bProductsInSideView ? 1 : 0));
            request.SetNewValue(request.AppendChangeItem(m_pRootCell), SideField(97), &value);
            pDoc->RequestApply(request);
        }
    }
    // Both side views get a new viewport, since what they show depends on the switch. The calling
    // view is skipped even if it is one of them.
    if (CMDILayoutWnd* pFrame = LayoutFrameOf(this))
        for (CLayout* pSide : {pFrame->m_pSideView2, pFrame->m_pSideView1})
            if (pSide && pSide != this && pSide->m_pViewport) {
                pSide->MakeNewViewport();
                pSide->Invalidate(TRUE);
            }
}

void CLayout::SetProductsInSideView(int on, int save)
{
    // The member is set to the opposite first, because ViewProducts flips it: for on = 1 it
    // becomes 0 here and 1 there. The side views are rebuilt even if the state does not change.
    m_bProductsInSideView = on ? 0 : 1;
    ViewProducts(save);
}

void CLayout::OnViewProducts() { ViewProducts(1); }
