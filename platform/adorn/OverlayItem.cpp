/*
 * Places and draws overlay arrows and text boxes whose positions are kept as fractions of a world
 * rectangle. Items hold no pixels: GetWinRect, Draw and Move ask the anchors for window points
 * under the given FOverlayState, so the same item follows a change of view. Move takes the way
 * back as well, writing shifted pixels into the anchors as new fractions. An item owns its two
 * anchors, deletes them in its destructor and clones them when it is copied.
 */
#include "OverlayItem.h"

#include "VWindowConversion.h"

#include "afxwin.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(FOverlayItem, CObject)
IMPLEMENT_DYNAMIC(FObjectAttachment, CObject)
IMPLEMENT_DYNAMIC(FRootRatioAttachment, FObjectAttachment)
IMPLEMENT_DYNAMIC(FOverlayArrowItem, FOverlayItem)
IMPLEMENT_DYNAMIC(FOverlayTextItem, FOverlayItem)

namespace {

// Arrowheads are this many times the line's thickness long, at least this many pixels.
constexpr int kHeadFactor = 4;
constexpr int kHeadMinimum = 8;

// Thickness 1 gives 8, the minimum, and thickness 3 gives 12. Values below 1 count as 1.
int HeadLength(int thickness)
{
    return std::max(kHeadMinimum, kHeadFactor * std::max(1, thickness));
}

// A filled head at `tip` pointing away from `from`.
void DrawHead(CDC* pDC, const CPoint& from, const CPoint& tip, int length)
{
    const double dx = tip.x - from.x, dy = tip.y - from.y;
    const double norm = std::sqrt(dx * dx + dy * dy);
    // Coinciding points have no direction, and the division below would be by zero.
    if (norm <= 0.0)
        return;
    const double ux = dx / norm, uy = dy / norm;
    // The middle of the head's base lies `length` back from the tip, and the corners half a length
    // to either side. From (0,0) to a tip at (20,0) with length 8, the base is at (12,0) and the
    // corners at (12,4) and (12,-4).
    const double bx = tip.x - ux * length, by = tip.y - uy * length;
    const double half = length / 2.0;
    POINT head[3] = {{tip.x, tip.y},
                     {static_cast<LONG>(std::lround(bx - uy * half)), static_cast<LONG>(std::lround(by + ux * half))},
                     {static_cast<LONG>(std::lround(bx + uy * half)), static_cast<LONG>(std::lround(by - ux * half))}};
    pDC->Polygon(head, 3);
}

}  // namespace

CPoint FRootRatioAttachment::GetPoint(const FOverlayState& state) const
{
    if (!state.m_pConversion)
        return CPoint(0, 0);
    // SetPoint picks its frame by the same rule; if the two differed, a point would jump after
    // being set.
    const MBoundingRect& frame = state.m_bRootRect && state.m_rootRect.IsValid() ? state.m_rootRect : state.m_worldRect;
    // In a frame from 100 to 300 a ratio of 0.25 gives 150. Ratios below 0 or above 1 are valid
    // and lie outside the frame.
    const double x = frame.MinX() + m_ratioX * frame.Width();
    const double y = frame.MinY() + m_ratioY * frame.Height();
    return state.m_pConversion->Convert(MVector3D(x, y, 0));
}

// The inverse of GetPoint. Without a conversion the old ratios stay.
void FRootRatioAttachment::SetPoint(const CPoint& point, const FOverlayState& state)
{
    if (!state.m_pConversion)
        return;
    const MBoundingRect& frame = state.m_bRootRect && state.m_rootRect.IsValid() ? state.m_rootRect : state.m_worldRect;
    const MVector3D world = state.m_pConversion->Convert(point);
    // A frame with no extent in a direction has no fractions, so the ratio becomes 0, the frame's
    // minimum.
    m_ratioX = frame.Width() != 0.0 ? (world.x - frame.MinX()) / frame.Width() : 0.0;
    m_ratioY = frame.Height() != 0.0 ? (world.y - frame.MinY()) / frame.Height() : 0.0;
}

// Takes ownership of both anchors. They must be non-null and two separate objects, since the other
// methods use them unchecked and the destructor deletes each.
FOverlayArrowItem::FOverlayArrowItem(FObjectAttachment* start, FObjectAttachment* end) : m_pStart(start), m_pEnd(end)
{
}

FOverlayItem* FOverlayArrowItem::Clone() const
{
    // The anchors are cloned because sharing them would have two destructors delete the same
    // objects.
    auto* pCopy = new FOverlayArrowItem(m_pStart->Clone(), m_pEnd->Clone());
    pCopy->SetArrowhead(m_nArrowhead);
    pCopy->SetLineThickness(m_nThickness);
    pCopy->SetAssociation(GetAssociation());
    pCopy->SetFormatted(GetFormatted());
    return pCopy;
}

// The shift is in window pixels, so the same displacement changes the ratios by different amounts
// in different views.
void FOverlayArrowItem::Move(const CSize& displacement, const FOverlayState& state)
{
    const CPoint start = m_pStart->GetPoint(state) + displacement;
    const CPoint end = m_pEnd->GetPoint(state) + displacement;
    m_pStart->SetPoint(start, state);
    m_pEnd->SetPoint(end, state);
}

FOverlayArrowItem::~FOverlayArrowItem()
{
    delete m_pStart;
    delete m_pEnd;
}

CRect FOverlayArrowItem::GetWinRect(const FOverlayState& state) const
{
    CRect rect(m_pStart->GetPoint(state), m_pEnd->GetPoint(state));
    rect.NormalizeRect();
    // The line's own rectangle can be flat, and heads reach past it sideways by half their length.
    // With a head on a line of thickness 3 the margin is 12, without one 3.
    const int margin = m_nArrowhead != arrowNone ? HeadLength(m_nThickness) : std::max(1, m_nThickness);
    rect.InflateRect(margin, margin);
    return rect;
}

void FOverlayArrowItem::Draw(CDC* pDC, const FOverlayState& state) const
{
    if (!pDC)
        return;
    const CPoint start = m_pStart->GetPoint(state), end = m_pEnd->GetPoint(state);
    // One thickness value doubles as the code for a dashed line, so it must not be used as a
    // width. Dashed lines are drawn 1 pixel wide because GDI's PS_DASH pens work only at that
    // width.
    const bool dashed = m_nThickness == lineDashed;
    CPen pen(dashed ? PS_DASH : PS_SOLID, dashed ? 1 : std::max(1, m_nThickness), RGB(0, 0, 0));
    CBrush brush(RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->MoveTo(start);
    pDC->LineTo(end);
    const int length = HeadLength(dashed ? 1 : m_nThickness);
    // The tip is the later point argument, so the head at the start gets the points swapped. Its
    // polygon is outlined and filled with the pen and brush selected above.
    if (m_nArrowhead == arrowEnd || m_nArrowhead == arrowBoth)
        DrawHead(pDC, start, end, length);
    if (m_nArrowhead == arrowStart || m_nArrowhead == arrowBoth)
        DrawHead(pDC, end, start, length);
    // The old objects go back before the local pen and brush are destroyed.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

FOverlayTextItem::FOverlayTextItem(FObjectAttachment* topLeft, FObjectAttachment* bottomRight, const CString& text)
    : m_pTopLeft(topLeft), m_pBottomRight(bottomRight), m_text(text)
{
}

LOGFONT FOverlayTextItem::DefaultFont()
{
    LOGFONT font{};
    // A negative height asks for a character height of 16 pixels, not a cell height.
    font.lfHeight = -16;
    font.lfWeight = 400;
    font.lfCharSet = 0;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0x30;
    std::strcpy(font.lfFaceName, "Arial");
    return font;
}

FOverlayTextItem::~FOverlayTextItem()
{
    delete m_pTopLeft;
    delete m_pBottomRight;
}

// Copies everything but the anchors, for both CopyFrom and Clone. A new member has to be added
// here or copies will lose it.
void FOverlayTextItem::CopyContents(const FOverlayTextItem& other)
{
    m_text = other.m_text;
    m_color = other.m_color;
    m_format = other.m_format;
    m_spareFont = other.m_spareFont;
    m_nHorzPosition = other.m_nHorzPosition;
    m_nVertPosition = other.m_nVertPosition;
    m_fields = other.m_fields;
    m_bOwnFormat = other.m_bOwnFormat;
    m_nGeneratedText = other.m_nGeneratedText;
    SetAssociation(other.GetAssociation());
    SetFormatted(other.GetFormatted());
}

void FOverlayTextItem::CopyFrom(const FOverlayTextItem& other)
{
    // Copying onto itself would delete the anchors and then clone from them.
    if (&other == this)
        return;
    delete m_pTopLeft;
    delete m_pBottomRight;
    m_pTopLeft = other.m_pTopLeft->Clone();
    m_pBottomRight = other.m_pBottomRight->Clone();
    CopyContents(other);
}

FOverlayItem* FOverlayTextItem::Clone() const
{
    auto* pCopy = new FOverlayTextItem(m_pTopLeft->Clone(), m_pBottomRight->Clone(), m_text);
    pCopy->CopyContents(*this);
    return pCopy;
}

void FOverlayTextItem::Move(const CSize& displacement, const FOverlayState& state)
{
    const CPoint topLeft = m_pTopLeft->GetPoint(state) + displacement;
    const CPoint bottomRight = m_pBottomRight->GetPoint(state) + displacement;
    m_pTopLeft->SetPoint(topLeft, state);
    m_pBottomRight->SetPoint(bottomRight, state);
}

CRect FOverlayTextItem::GetWinRect(const FOverlayState& state) const
{
    CRect rect(m_pTopLeft->GetPoint(state), m_pBottomRight->GetPoint(state));
    // The anchors may lie in any order on the window, so the corners are sorted here.
    rect.NormalizeRect();
    return rect;
}

void FOverlayTextItem::Draw(CDC* pDC, const FOverlayState& state) const
{
    if (!pDC)
        return;
    CRect rect = GetWinRect(state);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(m_color);
    // A text given a whole format is drawn in its font with its justification; one without
    // keeps the centred drawing in the DC's font.
    if (m_bOwnFormat) {
        // Works on a copy since Draw is const: the item's own colour replaces the format's, and
        // clipping is off so that text may run past the box. Scale to fit stays as the format has
        // it, and position 0 keeps the format's justification.
        FLabelFormat format = m_format;
        format.SetColor(m_color);
        format.SetClipping(FALSE);
        format.DrawString(m_text, pDC, rect, nullptr, 0);
    } else {
        pDC->DrawText(m_text, &rect, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    }
    // Puts back what was changed above, so that one item's colour and mode do not carry over into
    // later drawing on the same DC.
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}
