/*
 * Turns clicks into insertion points for scanned products. A click works out the attach kind,
 * passes it to the view and the shell, and only then moves the running scanner or starts a new
 * one. The cursor functions read the same shell choice, so pointer and click agree for choices 1
 * and 2.
 */
#include "ScanningTool.h"

#include "Layout.h"
#include "LayoutDialogs.h"
#include "LayoutShell.h"

#include "MVector.h"
#include "VViewport.h"

IMPLEMENT_DYNCREATE(CScanningTool, COperationTool)

namespace {

const UINT kShelfScanCursor = 412;
const UINT kPegScanCursor = 524;

int AttachChoice()
{
    // Without a shell the choice is 0: the cursor is left alone, while a plain click counts as
    // pegboard.
    CLayoutShell* pShell = CLayoutShell::FromApp();
    return pShell ? pShell->GetAttachType() : 0;
}

// The high bit of the key state marks a key held down, which makes the signed result negative.
bool ShiftHeld() { return ::GetKeyState(VK_SHIFT) < 0; }

// The cursor of the choice, or of the other kind when inverted; none for another choice.
void ShowAttachCursor(int choice, bool inverted)
{
    if (choice == 1)
        CLayout::SetResourceCursor(inverted ? kPegScanCursor : kShelfScanCursor);
    else if (choice == 2)
        CLayout::SetResourceCursor(inverted ? kShelfScanCursor : kPegScanCursor);
}

}  // namespace

int CScanningTool::AttachTypeOf(int choice, bool shift)
{
    if (shift)
        return choice == 1 ? 2 : 1;
    return choice == 1 ? 1 : 2;
}

void CScanningTool::OnLButtonDown(UINT nFlags, CPoint point)
{
    ++m_nTransition;
    CLayout* pView = m_pView;
    VViewport* pViewport = pView->GetViewPort();
    if (!pViewport) {
        // The transition count was raised above, so this early return has to leave the transition
        // as well.
        ExitStateTransition();
        return;
    }
    const MVector3D at = pViewport->GetRootCoordinates(point);
    // Shift is taken from the click's own flags, so it is the state at the press that counts.
    const int attach = AttachTypeOf(AttachChoice(), (nFlags & MK_SHIFT) != 0);
    pView->SetForcedAttachType(attach);
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        pShell->SetCurrentLayoutAttachType(attach);
    const float x = static_cast<float>(at.x), y = static_cast<float>(at.y);
    if (CLayoutScanner* pScanner = pView->m_pScanMgr) {
        // Scanning goes on: the product pending may be applied first, then the point moves.
        pScanner->ClearChanges(1);
        pScanner->SetInsertionPoint(x, y, 0);
    } else if (CLayoutScanner* pNew = pView->NewScanMgr()) {
        pNew->ToggleScanMode(pView->GetRootCell(), x, y, 0);
    }
    ExitStateTransition();
}

int CScanningTool::OnSetCursor(CWnd*, UINT, UINT)
{
    // The cursor message carries no key flags, so Shift is read from the keyboard state.
    ShowAttachCursor(AttachChoice(), ShiftHeld());
    return 1;
}

void CScanningTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Changes the cursor at once, without waiting for the mouse to move.
    if (nChar == VK_SHIFT)
        ShowAttachCursor(AttachChoice(), true);
    COperationTool::OnKeyDown(nChar, nRepCnt, nFlags);
    ExitStateTransition();
}

void CScanningTool::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SHIFT)
        ShowAttachCursor(AttachChoice(), false);
    ExitStateTransition();
}
