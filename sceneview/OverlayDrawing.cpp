// The overlay items of a viewport drawn with GDI.
#include "VDrawer.h"

#include "VObject.h"
#include "VRep.h"
#include "VViewport.h"

#include "OverlayItem.h"

#include "afxwin.h"

void VDrawer::Draw(const VOverlayArrowRep& arrow)
{
    DrawOverlay(arrow, arrow.Arrow());
}

void VDrawer::Draw(const VOverlayTextRep& text)
{
    DrawOverlay(text, text.Text());
}

void VDrawer::DrawOverlay(const VRep& rep, const FOverlayItem& item)
{
    CDC* pDC = DC();
    if (!pDC || rep.GetAttribute(VRA_SUPPRESSED))
        return;
    const FOverlayState state = m_pViewport->GetOverlayState();
    const VObject* object = rep.GetVObject();
    if (object && object->GetAttribute(VSA_SELECTED) && state.m_pConversion) {
        CRect frame = state.m_pConversion->Convert(rep.GetBoundingBox().GetRect());
        frame.NormalizeRect();
        CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
        CPen* oldPen = pDC->SelectObject(&dotted);
        CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(frame);
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
    }
    item.Draw(pDC, state);
}
