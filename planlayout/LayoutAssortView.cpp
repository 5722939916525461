// The layout view's View Assortment: the selected planogram location handed to the
// application, which opens (or reloads) the grid of its assortment.
#include "Layout.h"
#include "LayoutShell.h"

#include "VObject.h"

void CLayout::OnViewSubAssortment()
{
    if (m_SelectObjectList.GetCount() != 1)
        return;
    const VObject* pObject = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    long assortment = 0;
    if (!pCell || !ReadCellNumber(*pCell, 961, assortment) || assortment == 0)
        return;
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        pShell->ViewSubAssortment(pCell, m_bBPTLayout, m_lAutoModResultId);
}
