// The item editor window the layout view keeps over itself: made on first use, shown and
// hidden by the browsing tools and Edit Data, forgotten when the user closes it.
#include "Layout.h"
#include "LayoutDialogs.h"
#include "LayoutShell.h"
#include "SelectionManager.h"
#include "ToolState.h"

#include "OverlayItem.h"
#include "VObject.h"
#include "VViewport.h"

#include "CubeCell.h"

#include "MDILayoutWnd.h"

namespace {

// The first selected object's cell, or null.
const CCubeCell* FirstSelectedCell(const CSelectionManager& selection)
{
    const VObject* pObject = selection.GetHeadObject();
    return pObject ? pObject->Cell() : nullptr;
}

}  // namespace

CLayoutItemEditor* CLayout::GetItemEditor() const { return dynamic_cast<CLayoutItemEditor*>(m_pItemEditor); }

CView* CLayout::CreateItemEditor(int bReadOnly)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell)
        return nullptr;
    HL_TYPE level = GetCurrentLevel();
    if (m_SelectObjectList.m_SelectionType == SELECTION_CELLS && m_SelectObjectList.GetCount() == 1)
        if (const CCubeCell* pCell = FirstSelectedCell(m_SelectObjectList))
            level = pCell->GetHierarchyLevel();
    CCubeCell* pSection = m_pPlanogramCell;
    if (!pSection)
        if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
            pSection = pFrame->m_pPlanogramCell;
    CView* pEditor = nullptr;
    CFrameWnd* pFrame = pShell->CreateItemEditor(this, level, pSection, bReadOnly, pEditor);
    if (!pFrame)
        return nullptr;
    m_pItemEditorFrame = pFrame;
    m_pItemEditor = pEditor;
    if (m_pViewport)
        m_pViewport->SetPartialRedraw(0);
    return pEditor;
}

void CLayout::ShowItemEditor(int bReadOnly, int bShow)
{
    const bool present = m_pItemEditorFrame && ::IsWindow(m_pItemEditorFrame->GetSafeHwnd());
    if (!bShow) {
        if (present)
            m_pItemEditorFrame->ShowWindow(SW_HIDE);
        return;
    }
    if (!present) {
        CreateItemEditor(bReadOnly);
        return;
    }
    m_pItemEditorFrame->ShowWindow(SW_SHOW);
    m_pItemEditorFrame->BringWindowToTop();
    if (CLayoutItemEditor* pEditor = GetItemEditor()) {
        pEditor->SetReadOnly(bReadOnly);
        CCubeCell* pSection = m_pPlanogramCell;
        if (!pSection)
            if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
                pSection = pFrame->m_pPlanogramCell;
        pEditor->SetSectionCell(pSection);
    }
    if (m_pItemEditor)
        m_pItemEditor->UpdateWindow();
}

void CLayout::KillBrowseMode(int bForget)
{
    if (bForget) {
        // The window is being destroyed by its own close.
        m_pItemEditorFrame = nullptr;
        m_pItemEditor = nullptr;
    } else if (m_pItemEditorFrame && ::IsWindow(m_pItemEditorFrame->GetSafeHwnd())) {
        m_pItemEditorFrame->ShowWindow(SW_HIDE);
    }
    // Read before the palette goes back to the selecting tool.
    const bool browseEditing = m_pToolState && m_pToolState->IsState(TOOL_BROWSE_EDIT_BROWSING);
    SetPaletteNormal();
    if (!m_pToolState)
        return;
    if (browseEditing) {
        // The close box is no tool's handler: nothing else would apply the next tool, so it
        // is switched to now (only recorded while a tool's handler runs).
        m_pToolState->SetNewState(TOOL_BROWSING);
        m_pToolState->ChangeState(TOOL_BROWSING);
        ShowItemEditor(1, 1);
    } else {
        m_pToolState->SetNewState(TOOL_SELECTING);
    }
}

void CLayout::OnEditData()
{
    if (m_SelectObjectList.IsEmpty())
        return;
    if (m_SelectObjectList.m_SelectionType == SELECTION_ITEMS) {
        const VObject* pObject = m_SelectObjectList.GetHeadObject();
        auto* pItem = pObject ? const_cast<FOverlayItem*>(dynamic_cast<const FOverlayItem*>(pObject->Object())) : nullptr;
        if (pItem && IsKindOfByName(pItem, "FOverlayTextItem"))
            OnEditExistingOverlayText(static_cast<FOverlayTextItem*>(pItem), 1);
        return;
    }
    const CCubeCell* pCell = FirstSelectedCell(m_SelectObjectList);
    if (!pCell)
        return;
    // A model planogram's section stands for the planogram the view shows.
    if (pCell->GetHierarchyLevel() == HL_SECTION && m_pPlanogramCell &&
        pCell->GetStringValue(903).MakeUpper() == "M")
        pCell = m_pPlanogramCell;
    ShowItemEditor(IsReadOnly(), 1);
    if (m_pToolState)
        m_pToolState->ChangeState(TOOL_BROWSE_EDIT);
    if (CLayoutItemEditor* pEditor = GetItemEditor())
        pEditor->SetCubeCell(pCell);
}
