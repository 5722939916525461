// The layout view's status bar set: its loading, the selection pane it fills, its editing and
// the check for products that stand past the end of their fixture.
#include "Layout.h"

#include "LayoutShell.h"

#include "CubeCell.h"
#include "PSShelf.h"

#include "CfgMgr.h"
#include "StatusBarSet.h"

#include "Label.h"

#include "MultiLineToolTip.h"
#include "TaluSceneGraph.h"
#include "VDrawer.h"
#include "VObject.h"

#include "afxext.h"

namespace {
const CFGMGR_TYPES kStatusBarSetType = 74;
}

void CLayout::LoadStatusBarSets()
{
    // A view that does not own its sets borrows the main view's pointer. It must not delete that
    // set, and without a main view it keeps what it had.
    if (!OwnsConfigurationSets()) {
        if (CLayout* pMain = MainView())
            m_pStatusBarSet = pMain->m_pStatusBarSet;
        return;
    }
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCfgMgr* pCfgMgr = pShell ? pShell->GetCfgMgr() : nullptr;
    // The owner frees its old set before taking the default one. Without a shell or configuration
    // manager the pointer ends up null, which the other methods here test for.
    delete m_pStatusBarSet;
    m_pStatusBarSet = pCfgMgr ? pCfgMgr->GetDefaultStatusBarSet(kStatusBarSetType) : nullptr;
}

// Fills pane 1 for exactly one selected cell other than the root. In all other cases the text
// stays empty but is still written, which removes the text of an earlier selection.
void CLayout::SetStatusPane1()
{
    if (!m_pStatusBar || !::IsWindow(m_pStatusBar->m_hWnd))
        return;
    CString text;
    const VObject* pObject = m_SelectObjectList.GetCount() == 1 ? m_SelectObjectList.GetHeadObject() : nullptr;
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    FStatusBar* pBar = nullptr;
    // The order of the tests matters: m_pStatusBarSet is tested before it is used, and pBar is
    // read only after GetStatusBar has succeeded in filling it.
    if (m_SelectObjectList.m_SelectionType == 1 && pCell && pCell != m_pRootCell && m_pStatusBarSet &&
        m_pStatusBarSet->HasStatusBar(pCell->GetHierarchyLevel()) &&
        m_pStatusBarSet->GetStatusBar(pCell->GetHierarchyLevel(), pBar) && pBar->GetNumItems())
        text = pBar->GetString(pCell);
    m_pStatusBar->SetPaneText(1, text, TRUE);
}

void CLayout::OnEditStatusBar()
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell)
        return;
    // The editor works on a copy, so cancelling leaves the current set untouched. Without a set,
    // editing starts from a new empty one of the same type.
    CStatusBarSet* pCopy = m_pStatusBarSet ? new CStatusBarSet(*m_pStatusBarSet)
                                           : new CStatusBarSet(0, CString(), kStatusBarSetType);
    CStatusBarSet* pEdited = pCopy;
    if (!pShell->EditStatusBarSet(pEdited, m_nCurrentLevel, this)) {
        delete pCopy;
        return;
    }
    // Only an owner deletes the old set; in another view the pointer is borrowed from the main
    // view, which still uses it.
    if (OwnsConfigurationSets())
        delete m_pStatusBarSet;
    m_pStatusBarSet = pEdited;
    // The editor may have put another set in pEdited. The copy is then in nobody's use and is
    // deleted; otherwise the copy itself is now the current set.
    if (pEdited != pCopy)
        delete pCopy;
    SetStatusPane1();
}

void CLayout::OnUpdateEditStatusBar(CCmdUI* pCmdUI) { (void)pCmdUI; }

// Searches the children depth first and stops at the first product found off its shelf. A null
// container gives false.
bool CLayout::CheckForProductOffShelf(const CCubeCell* pContainer)
{
    if (!pContainer)
        return false;
    POSITION pos = nullptr;
    for (const CRelative* pChild = pContainer->GetFirstChild(pos); pChild; pChild = pContainer->GetNextChild(pos)) {
        const auto* pCell = dynamic_cast<const CCubeCell*>(pChild);
        if (!pCell)
            continue;
        const HL_TYPE level = pCell->GetHierarchyLevel();
        // Only fixtures, and subfixtures with 2 in field 25, are searched as containers of their
        // own; other subfixtures fall through to the product test and are skipped. A product
        // inside a fixture is thus measured against that fixture, not against the section.
        if (level == HL_FIXTURE || (level == HL_SUBFIXTURE && pCell->GetLongValue(25) == 2)) {
            if (CheckForProductOffShelf(pCell))
                return true;
            continue;
        }
        if (level != HL_PRODUCT)
            continue;
        // A product placed straight on a section stands off any shelf.
        if (pContainer->GetHierarchyLevel() == HL_SECTION)
            return true;
        if (PSShelf::StandsPastEnd(*pContainer, pCell->GetDoubleValue(14), pCell->GetDoubleValue(17),
                                   pCell->GetLongValue(403)))
            return true;
    }
    return false;
}

void CLayout::DoToolTip(CPoint* pPoint, TaluSceneGraph* pSceneGraph, VDrawer* pDrawer)
{
    if (!m_bTipsEnabled || !pPoint || !pSceneGraph || !pDrawer)
        return;
    // The tip window is made on first need. If its creation fails, the object is deleted and the
    // member stays null, so the next call tries again.
    if (!m_pToolTip) {
        CRect client;
        GetClientRect(&client);
        auto* pTip = new CMultiLineToolTip(GetSafeHwnd(), client);
        if (!pTip->GetSafeHwnd()) {
            delete pTip;
            return;
        }
        m_pToolTip = pTip;
    }
    const VObject* pObject = pSceneGraph->GetSelectedVObject(*pPoint, 0, 3, 3);
    // A tip is set only when the pointer reaches another object than the last one, which avoids
    // setting the same text again on every mouse move.
    if (pObject && pObject != m_pLastTipObject && pObject->GetAttribute(1024) && pObject->Cell()) {
        const CCubeCell* pCell = pObject->Cell();
        const CString text = pDrawer->GetLabel(pCell->GetHierarchyLevel(), pCell);
        if (!text.IsEmpty()) {
            m_pToolTip->SetText(text, TRUE);
            m_pToolTip->Show(*pPoint);
            m_pLastTipObject = pObject;
        }
        return;
    }
    // The pointer has left the object whose tip is shown. Forgetting that object lets its tip
    // appear again when the pointer comes back.
    if (m_pLastTipObject && pObject != m_pLastTipObject) {
        m_pToolTip->SetText("", TRUE);
        m_pToolTip->Hide();
        m_pLastTipObject = nullptr;
    }
}

void CLayout::RelayEvent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pToolTip)
        m_pToolTip->RelayEvent(message, wParam, lParam);
}

LRESULT CLayout::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tip sees each message before the view handles it.
    if (m_bTipsEnabled)
        RelayEvent(message, wParam, lParam);
    // WM_SIZE carries the client width in the low word and the height in the high word; the tip's
    // area must follow, as it was fixed when the tip was made.
    if (message == WM_SIZE && m_pToolTip) {
        CRect client(0, 0, LOWORD(lParam), HIWORD(lParam));
        m_pToolTip->SetToolRect(client);
    }
    return CView::WindowProc(message, wParam, lParam);
}
