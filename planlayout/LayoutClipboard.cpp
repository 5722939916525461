// Copy and Paste of the layout view: the selection's cells go to the clipboard in the first
// cell format (keys of this process); Paste arms the pasting tool, whose click drops them
// through the view's drop. In the item browse-editing tool the item editor copies and pastes
// its text instead.
#include "Layout.h"

#include "VObject.h"

#include "ToolState.h"

#include "CubeCell.h"
#include "VObject.h"
#include "CubeCellDrag.h"
#include "CubeDoc.h"
#include "ModelServices.h"

#include "afxole.h"
#include "afxres.h"

#include <vector>

namespace {

constexpr UINT kPlanmoorCopy = 55186;  // "This is a Planmoor Plus object, you can not copy it"

bool InBrowseEditing(const CToolState* pTool)
{
    return pTool && (pTool->IsState(TOOL_BROWSE_EDIT_BROWSING) || pTool->IsState(TOOL_BROWSE_EDIT));
}

// The view of the item editor the view keeps, or null.
CView* ItemEditorView(CFrameWnd* pFrame)
{
    return pFrame && ::IsWindow(pFrame->GetSafeHwnd()) ? pFrame->GetActiveView() : nullptr;
}

bool IsCadObject(const CCubeCell* pCell)
{
    long origin = 0;
    return pCell && ReadCellNumber(*pCell, 90, origin) && origin == 3;
}

CLIPFORMAT CellFormat() { return static_cast<CLIPFORMAT>(RegisterClipboardFormat(CUBECELL_FORMAT_NAME)); }

// The cells the clipboard names in the first format; false when it holds none of this
// process's that the document still holds.
bool ClipboardCells(std::vector<CCubeCell*>& cells)
{
    cells.clear();
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    COleDataObject data;
    data.AttachClipboard();
    if (!pDoc || !data.IsDataAvailable(CellFormat()))
        return false;
    HGLOBAL block = data.GetGlobalData(CellFormat());
    std::vector<CubeCellKey> keys;
    const bool held = OwnCubeCellKeys(block, keys) && CubeCellsOfKeys(*pDoc, keys, cells);
    if (block)
        GlobalFree(block);
    return held;
}

}  // namespace

void CLayout::OnEditCopy()
{
    for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;) {
        const VObject* pObject = m_SelectObjectList.GetNextObject(pos);
        if (pObject && IsCadObject(pObject->Cell())) {
            AfxMessageBox(kPlanmoorCopy, MB_OK);
            m_SelectObjectList.UnselectObjects(false);
            if (m_pToolState)
                m_pToolState->ChangeState(TOOL_SELECTING);
            return;
        }
    }
    if (InBrowseEditing(m_pToolState)) {
        if (CView* pEditor = ItemEditorView(m_pItemEditorFrame))
            pEditor->SendMessage(WM_COMMAND, ID_EDIT_COPY);
        return;
    }
    SetupDragDrop();
    if (m_pDragSource)
        m_pDragSource->SetClipboard();
}

void CLayout::OnUpdateCopy(CCmdUI* pCmdUI)
{
    bool withCell = false;
    for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos && !withCell;) {
        const VObject* pObject = m_SelectObjectList.GetNextObject(pos);
        withCell = pObject && pObject->Cell();
    }
    pCmdUI->Enable(withCell);
}

void CLayout::OnEditPaste()
{
    if (InBrowseEditing(m_pToolState)) {
        if (CView* pEditor = ItemEditorView(m_pItemEditorFrame))
            pEditor->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
        ::MessageBeep(0xFFFFFFFF);
        return;
    }
    if (m_pToolState)
        m_pToolState->ChangeState(TOOL_PASTING);
}

void CLayout::OnUpdatePaste(CCmdUI* pCmdUI)
{
    if (InBrowseEditing(m_pToolState)) {
        pCmdUI->Enable(IsClipboardFormatAvailable(CF_TEXT) && ItemEditorView(m_pItemEditorFrame));
        return;
    }
    std::vector<CCubeCell*> cells;
    if (IsReadOnly() || !ClipboardCells(cells) || cells.empty()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    const HL_TYPE level = cells.front()->GetHierarchyLevel();
    pCmdUI->Enable(level > m_nRootLevel &&
                   (level == m_nCurrentLevel || (m_nRootLevel >= HL_SECTION && level <= m_nCurrentLevel)));
}

void CLayout::DoPaste(CPoint point)
{
    COleDataObject data;
    data.AttachClipboard();
    if (!IsReadOnly() && data.IsDataAvailable(CellFormat())) {
        m_bDropChoice = 1;
        m_bPlanDrag = 0;
        m_bMerchDrag = 0;
        OnDrop(&data, DROPEFFECT_NONE, point);
    }
    SetPaletteNormal();
}
