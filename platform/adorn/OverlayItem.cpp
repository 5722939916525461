#include "OverlayItem.h"

#include "VWindowConversion.h"

#include "afxwin.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(FOverlayItem, CObject)
IMPLEMENT_DYNAMIC(FObjectAttachment, CObject)
IMPLEMENT_DYNAMIC(FRootRatioAttachment, FObjectAttachment)
IMPLEMENT_DYNAMIC(FOverlayArrowItem, FOverlayItem)
IMPLEMENT_DYNAMIC(FOverlayTextItem, FOverlayItem)

namespace {

// Arrowheads are this many times the line's thickness long, at least this many pixels.
constexpr int kHeadFactor = 4;
constexpr int kHeadMinimum = 8;

int HeadLength(int thickness)
{
    return std::max(kHeadMinimum, kHeadFactor * std::max(1, thickness));
}

// A filled head at `tip` pointing away from `from`.
void DrawHead(CDC* pDC, const CPoint& from, const CPoint& tip, int length)
{
    const double dx = tip.x - from.x, dy = tip.y - from.y;
    const double norm = std::sqrt(dx * dx + dy * dy);
    if (norm <= 0.0)
        return;
    const double ux = dx / norm, uy = dy / norm;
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
    const MBoundingRect& frame = state.m_bRootRect && state.m_rootRect.IsValid() ? state.m_rootRect : state.m_worldRect;
    const double x = frame.MinX() + m_ratioX * frame.Width();
    const double y = frame.MinY() + m_ratioY * frame.Height();
    return state.m_pConversion->Convert(MVector3D(x, y, 0));
}

FOverlayArrowItem::FOverlayArrowItem(FObjectAttachment* start, FObjectAttachment* end) : m_pStart(start), m_pEnd(end)
{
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
    const int margin = m_nArrowhead != arrowNone ? HeadLength(m_nThickness) : std::max(1, m_nThickness);
    rect.InflateRect(margin, margin);
    return rect;
}

void FOverlayArrowItem::Draw(CDC* pDC, const FOverlayState& state) const
{
    if (!pDC)
        return;
    const CPoint start = m_pStart->GetPoint(state), end = m_pEnd->GetPoint(state);
    const bool dashed = m_nThickness == lineDashed;
    CPen pen(dashed ? PS_DASH : PS_SOLID, dashed ? 1 : std::max(1, m_nThickness), RGB(0, 0, 0));
    CBrush brush(RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->MoveTo(start);
    pDC->LineTo(end);
    const int length = HeadLength(dashed ? 1 : m_nThickness);
    if (m_nArrowhead == arrowEnd || m_nArrowhead == arrowBoth)
        DrawHead(pDC, start, end, length);
    if (m_nArrowhead == arrowStart || m_nArrowhead == arrowBoth)
        DrawHead(pDC, end, start, length);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

FOverlayTextItem::FOverlayTextItem(FObjectAttachment* topLeft, FObjectAttachment* bottomRight, const CString& text)
    : m_pTopLeft(topLeft), m_pBottomRight(bottomRight), m_text(text)
{
}

FOverlayTextItem::~FOverlayTextItem()
{
    delete m_pTopLeft;
    delete m_pBottomRight;
}

CRect FOverlayTextItem::GetWinRect(const FOverlayState& state) const
{
    CRect rect(m_pTopLeft->GetPoint(state), m_pBottomRight->GetPoint(state));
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
    pDC->DrawText(m_text, &rect, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}
