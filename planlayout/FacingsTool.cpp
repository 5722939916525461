/*
 * Handles left and right clicks through one path that differs in the sign of the amount and in the
 * peg check. The path picks the object under the pointer, makes sure it is a product and asks the
 * view for the change. ChangeFacings is given no cell, so the pick has to select the product
 * first.
 */
#include "FacingsTool.h"

#include "Layout.h"
#include "SelectionManager.h"

#include "CubeCell.h"

#include "VObject.h"

IMPLEMENT_DYNCREATE(CFacingsTool, COperationTool)

namespace {

const UINT kFacingsCursor = 249;

bool OnPegHolder(const CCubeCell& product)
{
    // A parent that is not a cell, or whose field 25 cannot be read, counts as no peg holder.
    const auto* pHolder = dynamic_cast<const CCubeCell*>(product.GetParent());
    long type = 0;
    return pHolder && ReadCellNumber(*pHolder, 25, type) && (type == 4 || type == 6);
}

}  // namespace

void CFacingsTool::ClickFacings(CPoint point, int amount, bool pegRefused)
{
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    const VObject* pObject = selection.GetSelectedObject(point, 0);
    // Empty space or a pick that is no cell ends here, with the selection as the pick left it.
    if (!pObject || selection.m_SelectionType != SELECTION_CELLS || !pObject->Cell())
        return;
    const CCubeCell& cell = *pObject->Cell();
    // The pick has already selected this cell, so the selection is undone.
    if (cell.GetHierarchyLevel() != HL_PRODUCT) {
        selection.UnselectObjects(true);
        selection.m_SelectionType = SELECTION_NONE;
        return;
    }
    if (pegRefused && OnPegHolder(cell)) {
        ::MessageBeep(0xFFFFFFFF);
        return;
    }
    if (!m_pView->ChangeFacings(amount, 0))
        ::MessageBeep(0xFFFFFFFF);
}

void CFacingsTool::OnLButtonDown(UINT, CPoint point)
{
    ++m_nTransition;
    ClickFacings(point, 1, true);
    ExitStateTransition();
}

void CFacingsTool::OnRButtonDown(UINT, CPoint point)
{
    ++m_nTransition;
    ClickFacings(point, -1, false);
    ExitStateTransition();
}

int CFacingsTool::OnSetCursor(CWnd*, UINT, UINT)
{
    CLayout::SetResourceCursor(kFacingsCursor);
    return 1;
}
