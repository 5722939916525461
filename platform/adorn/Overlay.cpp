/*
 * Keeps the owned list of overlay items and builds new items with their anchors. The builders work
 * from window pixels: PositionTextBox finds a box, MakeRootRatioPoint turns its corners into
 * fractions of a world rectangle, and MakeTextBox ties text and format to them. Builders return
 * new objects that the caller owns until it hands them on, for instance to FOverlay::Add.
 */
#include "Overlay.h"

#include "VWindowConversion.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(FOverlay, CObject)

FOverlay::~FOverlay() { Erase(); }

// Compares addresses, not contents.
int FOverlay::Find(const FOverlayItem* pItem) const
{
    const auto at = std::find(m_items.begin(), m_items.end(), pItem);
    return at == m_items.end() ? -1 : static_cast<int>(at - m_items.begin());
}

// Ownership passes back to the caller. An index out of range is ignored, so the -1 of a failed
// Find can be passed straight in.
void FOverlay::RemoveAt(int i)
{
    if (i >= 0 && i < GetSize())
        m_items.erase(m_items.begin() + i);
}

void FOverlay::Erase()
{
    for (FOverlayItem* pItem : m_items)
        delete pItem;
    m_items.clear();
}

// Nothing replaces the breaks: "A\r\nB" becomes "AB".
CString FString::StripReturns() const
{
    CString text = m_text;
    text.Remove('\r');
    text.Remove('\n');
    return text;
}

FRootRatioAttachment* FOverEasy::MakeRootRatioPoint(const CPoint& point, const MBoundingRect& root,
                                                    const VWindowConversion& conversion)
{
    // The state serves just this call, as the anchor keeps ratios and no pointer to the
    // conversion. Its world rectangle is not set here, so the root must be valid for the ratios to
    // refer to it.
    FOverlayState state;
    state.m_rootRect = root;
    state.m_bRootRect = true;
    state.m_pConversion = &conversion;
    auto* pPoint = new FRootRatioAttachment(0, 0);
    pPoint->SetPoint(point, state);
    return pPoint;
}

FOverlayArrowItem* FOverEasy::MakeArrow(FObjectAttachment* start, FObjectAttachment* end, int arrowhead, int thickness,
                                        bool formatted)
{
    auto* pArrow = new FOverlayArrowItem(start, end);
    pArrow->SetArrowhead(arrowhead);
    pArrow->SetLineThickness(thickness);
    pArrow->SetFormatted(formatted);
    return pArrow;
}

FOverlayTextItem* FOverEasy::MakeTextBox(FObjectAttachment* topLeft, FObjectAttachment* bottomRight,
                                         const FString& string, const FLabelFormat& format)
{
    auto* pText = new FOverlayTextItem(topLeft, bottomRight, string.GetText());
    pText->SetFormat(format);
    pText->SetSpareFont(format.GetLogicalFont());
    pText->SetFormatted(FALSE);
    return pText;
}

CRect FOverEasy::PositionTextBox(const CSize& size, const MBoundingRect& world, const VWindowConversion& conversion,
                                 int horzPosition, int vertPosition, double marginX, double marginY)
{
    CRect page = conversion.Convert(world);
    // The conversion may swap edges, and the margins and codes below need left before right and
    // top before bottom.
    page.NormalizeRect();
    // The margin fraction is shared by both sides: a page 200 wide with 0.1 loses 10 on each,
    // leaving 10 to 190. A box 50 wide then starts at 10 for left, 140 for right and 75 for
    // centre.
    const int dx = static_cast<int>(page.Width() * marginX / 2), dy = static_cast<int>(page.Height() * marginY / 2);
    CRect inner(page.left + dx, page.top + dy, page.right - dx, page.bottom - dy);
    int left = inner.left;
    if (horzPosition == 1)
        left = inner.right - size.cx;
    else if (horzPosition == 2 || horzPosition == 3)
        left = (inner.left + inner.right) / 2 - size.cx / 2;
    int top = inner.top;
    if (vertPosition == 1)
        top = (inner.top + inner.bottom) / 2 - size.cy / 2;
    else if (vertPosition == 2)
        top = inner.bottom - size.cy;
    else if (vertPosition == 3)
        top = inner.bottom;
    return CRect(left, top, left + size.cx, top + size.cy);
}

FOverlayTextItem* FOverEasy::MakeFormattedTextBox(const FString& string, const FFormattedLabelSetup& setup,
                                                  const FLabelFormat& format)
{
    // Stands in when the set-up has no conversion.
    static const VWindowConversion identity;
    const VWindowConversion& conversion = setup.pConversion ? *setup.pConversion : identity;
    const CRect box = PositionTextBox(setup.size, setup.viewportRect, conversion, setup.horzPosition, setup.vertPosition,
                                      setup.marginX, setup.marginY);
    const MBoundingRect& root = setup.rootRect.IsValid() ? setup.rootRect : setup.viewportRect;
    FOverlayTextItem* pText = MakeTextBox(MakeRootRatioPoint(box.TopLeft(), root, conversion),
                                          MakeRootRatioPoint(box.BottomRight(), root, conversion), string, format);
    // MakeTextBox clears the formatted mark, so it has to be set after that call.
    pText->SetPositions(setup.horzPosition, setup.vertPosition);
    pText->SetFormatted(TRUE);
    return pText;
}
