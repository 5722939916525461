// The bitmap-and-text cell of tree grids.
#include "CellControls.h"

#include "GridControlWnd.h"

#include "GXBitmapButton.h"

#include <algorithm>

CBitmapText::CBitmapText(CGXGridCore* pGrid, UINT nBitmapId)
    : CGXStatic(pGrid), m_pButton(new CGXBitmapButtonChild(this))
{
    AddChild(m_pButton);
    m_pButton->LoadBitmaps(nBitmapId);
}

CBitmapText::CBitmapText(CGridControlWnd* pTree, UINT nBitmapId) : CBitmapText(static_cast<CGXGridCore*>(pTree), nBitmapId)
{
    // The delegated constructor has already made the button and loaded its picture; the tree and
    // width set here matter later, in GetCellRect and OnInitChildren.
    m_pTree = pTree;
    m_nBitmapWidth = nBitmapId == IDB_TREEGRID_NODE ? 16 : 32;
}

const CGXControlClass* CBitmapText::GetControlClass() const
{
    static const CGXControlClass controlClass{"CBitmapText", CGXStatic::GetControlClass()};
    return &controlClass;
}

CRect CBitmapText::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle* pStyle)
{
    CRect rect = CGXStatic::GetCellRect(nRow, nCol, rectItem, pStyle);
    // A base rectangle starting at 100 gives text from 119 with a 16-wide bitmap and from 135 with
    // a 32-wide one.
    rect.left += m_nBitmaps * m_nBitmapWidth + 3;
    return rect;
}

void CBitmapText::OnInitChildren(ROWCOL nRow, ROWCOL, const CRect& rect)
{
    const int indentation = m_pTree ? m_pTree->GetIndentation(m_pTree->GetRowItem(nRow)) : 0;
    const int left = rect.left + 4 * indentation + 3;
    // In a cell 10 high this is 3 above the cell's top, so the intersection below is what keeps
    // the button inside.
    const int top = rect.top + (rect.Height() - m_nBitmapHeight) / 2;
    CRect button(left, top, left + m_nBitmapWidth, top + m_nBitmapHeight);
    button.IntersectRect(button, rect);
    m_pButton->SetRect(button);
}
