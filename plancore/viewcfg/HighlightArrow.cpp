/*
 * Draws one highlight as coloured zones in a window and turns mouse clicks into a selection that
 * it reports to the editor. The geometry is made once, on creation; painting and hit testing then
 * build their shapes from the same outline methods, so a zone is clickable where it is drawn.
 * Horizontal positions come from ValueToX, which looks up the least and greatest breakpoints
 * afresh on each call. The selection is a bare pointer to a breakpoint or interval inside the
 * highlight, so it must be cleared before that object is moved or destroyed. In the ranked modes
 * there is no selection to make, and a double click only asks for the threshold colour.
 */
#include "viewcfg/HighlightArrow.h"

#include "viewcfg/HighlightEditor.h"

#include "Highlight.h"
#include "Polygon.h"

#include "DV.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CHighlightArrow, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

// Rounds half away from zero.
int ScaleRound(double v) { return static_cast<int>(v > 0 ? v + 0.5 : v - 0.5); }
// An integer times a single-precision fraction, computed in double precision, rounded.
int ScalePart(int whole, float fraction) { return ScaleRound(static_cast<double>(whole) * static_cast<double>(fraction)); }

// Relies on SetAt growing the polygon by one point when the index equals its size. The two
// arguments must be different polygons: the loop reads the source's size on each pass, so
// appending a polygon to itself would not end.
void AppendScalePoints(CPolygon& to, const CPolygon& from)
{
    for (int i = 0; i < from.GetSize(); ++i)
        to.SetAt(to.GetSize(), from.GetAt(i));
}

}  // namespace

CHighlightArrow::CHighlightArrow(FHighlight* pHighlight, CHighlightEditor* pEditor)
    : m_pHighlight(pHighlight), m_pEditor(pEditor)
{
    // The braces zero the fields not set below, such as italic, underline and rotation.
    LOGFONT font{};
    // A negative height asks for the height of the characters themselves, without the internal
    // leading of the cell.
    font.lfHeight = -12;
    font.lfWeight = 700;
    font.lfCharSet = 0;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0x30;
    std::strcpy(font.lfFaceName, "Arial");
    m_labelFormat.SetLogicalFont(font);
    m_labelFormat.SetOrientation(static_cast<FTextOrientation>(1));
    m_labelFormat.SetHorizontalJustification(static_cast<FHorizontalJustification>(2));
    m_labelFormat.SetVerticalJustification(static_cast<FVerticalJustification>(1));
    m_labelFormat.SetColor(RGB(0, 0, 0));
    m_labelFormat.SetBackgroundVisible(TRUE);
    m_labelFormat.SetBackgroundColor(0xFFFFFF);
    m_labelFormat.SetClipping(TRUE);
    m_labelFormat.SetScaleToFit(FALSE);
}

// Defaulted here and not in the header, because the header only declares CPolygon and the
// unique_ptr members need the complete type to delete it.
CHighlightArrow::~CHighlightArrow() = default;

// The old selection points into the previous highlight, so it has to go together with it. No
// repaint is requested here.
void CHighlightArrow::SetHighlight(FHighlight* pHighlight)
{
    m_pHighlight = pHighlight;
    ClearSelection();
}

void CHighlightArrow::ClearSelection()
{
    m_pSelBreakpoint = nullptr;
    m_pSelInterval = nullptr;
}

// At most one of the two pointers is set, since SelectAt clears one when it sets the other; the
// order of the tests therefore decides nothing.
FHighlightZone* CHighlightArrow::GetSelectedZone() const
{
    if (m_pSelInterval)
        return m_pSelInterval;
    return m_pSelBreakpoint;
}

// The only place that computes the geometry: the message map has no size handler, so the
// coordinates stay those of the size at creation.
int CHighlightArrow::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    // Too small a window has no scale: it shows only its background.
    if (client.Width() > 10 && client.Height() > 10)
        ComputeGeometry(client);
    return 0;
}

// Sets the coordinates as fractions of the client area. In a window of 200 by 100 the scale runs
// from x 30 to 170 with its middle at 100, the band from y 50 to 90, the labels from y 2 to 42,
// and the arrow points stand at x 2 and 198. The small offsets keep points and barbs off the
// window's edge.
void CHighlightArrow::ComputeGeometry(const CRect& client)
{
    const int W = client.Width();
    const int H = client.Height();
    const int L = client.left;
    const int T = client.top;
    m_nLabelTop = T + 2;
    m_nLabelBottom = T + ScalePart(H, 0.42f);
    m_nBarbTop = T + ScalePart(H, 0.402f);
    m_nBandTop = T + ScalePart(H, 0.5f);
    m_nTip = T + ScalePart(H, 0.7f) - 1;
    m_nBandBottom = T + ScalePart(H, 0.9f);
    m_nBarbBottom = T + ScalePart(H, 0.998f) - 2;
    m_nLeftPoint = L + 2;
    m_nLeftHead = L + ScalePart(W, 0.1f);
    m_nScaleLeft = L + ScalePart(W, 0.15f);
    m_nMiddle = L + ScalePart(W, 0.5f);
    m_nScaleRight = L + ScalePart(W, 0.85f);
    m_nRightHead = L + ScalePart(W, 0.9f);
    m_nRightPoint = L + ScalePart(W, 1.0f) - 2;
    m_nHalfWidth = L + ScalePart(W, 0.02f);

    // Both arrows start and end on the band's edge at their end of the scale, the left one from
    // top to bottom and the right one from bottom to top. IntervalOutline depends on this order to
    // continue the outline without crossing lines.
    m_pLeftArrow = std::make_unique<CPolygon>(7);
    const CPoint left[7] = {{m_nScaleLeft, m_nBandTop}, {m_nLeftHead, m_nBandTop},    {m_nLeftHead, m_nBarbTop},
                            {m_nLeftPoint, m_nTip},     {m_nLeftHead, m_nBarbBottom}, {m_nLeftHead, m_nBandBottom},
                            {m_nScaleLeft, m_nBandBottom}};
    m_pRightArrow = std::make_unique<CPolygon>(7);
    const CPoint right[7] = {{m_nScaleRight, m_nBandBottom}, {m_nRightHead, m_nBandBottom},
                             {m_nRightHead, m_nBarbBottom},  {m_nRightPoint, m_nTip},
                             {m_nRightHead, m_nBarbTop},     {m_nRightHead, m_nBandTop},
                             {m_nScaleRight, m_nBandTop}};
    for (int i = 0; i < 7; ++i) {
        m_pLeftArrow->SetAt(i, left[i]);
        m_pRightArrow->SetAt(i, right[i]);
    }
    // Set last, once both arrows exist; the other methods test this flag before they dereference
    // the arrow pointers.
    m_bGeometry = TRUE;
}

BOOL CHighlightArrow::IsRankedMode() const
{
    return m_pHighlight && (m_pHighlight->GetMode() == HLT_LOWEST_N || m_pHighlight->GetMode() == HLT_HIGHEST_N);
}

// Finds the bounds by a full pass, so the breakpoints need not be sorted. Of equal values the
// first index is kept. Both indexes are -1 without a highlight or breakpoints.
void CHighlightArrow::FindBounds() const
{
    m_nLeast = m_nGreatest = -1;
    if (!m_pHighlight || m_pHighlight->GetNumBreakpoints() == 0)
        return;
    m_nLeast = m_nGreatest = 0;
    for (int i = 1; i < m_pHighlight->GetNumBreakpoints(); ++i) {
        const CGenericData& v = m_pHighlight->GetBreakpoint(i).GetValue();
        if (v.Compare(m_pHighlight->GetBreakpoint(m_nLeast).GetValue()) < 0)
            m_nLeast = i;
        if (v.Compare(m_pHighlight->GetBreakpoint(m_nGreatest).GetValue()) > 0)
            m_nGreatest = i;
    }
}

// Maps numbers in proportion and texts by rank. With the scale from 30 to 170 and breakpoints 10
// and 50, the value 20 gives 30 + 140 * 10 / 40 = 65. A number outside the bounds is not clamped
// and lands beyond the scale's ends.
int CHighlightArrow::ValueToX(const CGenericData& value) const
{
    FindBounds();
    if (!m_pHighlight || m_nLeast < 0)
        return m_nMiddle;
    const CGenericData& lo = m_pHighlight->GetBreakpoint(m_nLeast).GetValue();
    const CGenericData& hi = m_pHighlight->GetBreakpoint(m_nGreatest).GetValue();
    const int span = m_nScaleRight - m_nScaleLeft;
    if (!value.IsString() && !lo.IsString() && !hi.IsString()) {
        // A strict test, so that a single breakpoint, or several of equal value, takes the middle
        // and does not divide by zero.
        if (lo.Compare(hi) < 0)
            return m_nScaleLeft +
                   ScaleRound(span * (value.GetDouble() - lo.GetDouble()) / (hi.GetDouble() - lo.GetDouble()));
        return m_nMiddle;
    }
    // Texts stand by their rank without regard to case, evenly spaced; least and greatest
    // that differ only in case share the middle.
    if (lo.GetString().CompareNoCase(hi.GetString()) == 0)
        return m_nMiddle;
    // At least two breakpoints exist here, because the least and greatest texts differ; the
    // division by count - 1 below is therefore never by zero. For "a", "B" and "c" on a scale from
    // 30 to 170, "B" has rank 1 and stands at 30 + 140 * 1 / 2 = 100.
    const int count = m_pHighlight->GetNumBreakpoints();
    int rank = 0;
    for (int i = 0; i < count; ++i) {
        const CGenericData& other = m_pHighlight->GetBreakpoint(i).GetValue();
        if (other.IsString() && other.GetString().CompareNoCase(value.GetString()) < 0)
            ++rank;
    }
    return m_nScaleLeft + ScaleRound(static_cast<double>(span) * rank / (count - 1));
}

// Returns an empty polygon without geometry, which DrawZone and Inside both accept as nothing to
// draw or hit.
CPolygon CHighlightArrow::IntervalOutline(const FHighlightInterval& interval) const
{
    CPolygon outline(0);
    if (!m_bGeometry)
        return outline;
    switch (interval.GetType()) {
    case FHighlightInterval::BOUNDED: {
        const int x0 = ValueToX(interval.GetMin());
        const int x1 = ValueToX(interval.GetMax());
        outline.SetAt(0, CPoint(x0, m_nBandTop));
        outline.SetAt(1, CPoint(x0, m_nBandBottom));
        outline.SetAt(2, CPoint(x1, m_nBandBottom));
        outline.SetAt(3, CPoint(x1, m_nBandTop));
        break;
    }
    // The left arrow ends at the bottom of the band, so the outline goes on along the bottom to x,
    // up, and back along the top to its start. When the limit is the least breakpoint, x is the
    // scale's left end and only the arrow itself remains.
    case FHighlightInterval::BELOW: {
        const int x = ValueToX(interval.GetMax());
        AppendScalePoints(outline, *m_pLeftArrow);
        outline.SetAt(outline.GetSize(), CPoint(x, m_nBandBottom));
        outline.SetAt(outline.GetSize(), CPoint(x, m_nBandTop));
        break;
    }
    // The mirror case: the right arrow ends at the top of the band, so the top corner at x comes
    // first.
    case FHighlightInterval::ABOVE: {
        const int x = ValueToX(interval.GetMin());
        AppendScalePoints(outline, *m_pRightArrow);
        outline.SetAt(outline.GetSize(), CPoint(x, m_nBandTop));
        outline.SetAt(outline.GetSize(), CPoint(x, m_nBandBottom));
        break;
    }
    // An interval of any other type fills the whole scale: the two arrows joined end to end form
    // one double arrow.
    default:
        AppendScalePoints(outline, *m_pLeftArrow);
        AppendScalePoints(outline, *m_pRightArrow);
        break;
    }
    return outline;
}

// A label box with a point at its lower end, which stops one pixel above the band at the value's
// position. In a window of 200 by 100 the box is 8 pixels wide, from y 2 to 42, and the point is
// at y 49.
CPolygon CHighlightArrow::BreakpointMarker(const FHighlightBreakpoint& point) const
{
    CPolygon marker(0);
    if (!m_bGeometry)
        return marker;
    const int x = ValueToX(point.GetValue());
    marker.SetAt(0, CPoint(x, m_nBandTop - 1));
    marker.SetAt(1, CPoint(x + m_nHalfWidth, m_nLabelBottom));
    marker.SetAt(2, CPoint(x + m_nHalfWidth, m_nLabelTop));
    marker.SetAt(3, CPoint(x - m_nHalfWidth, m_nLabelTop));
    marker.SetAt(4, CPoint(x - m_nHalfWidth, m_nLabelBottom));
    return marker;
}

// Rectangle also draws a border with the pen already in the device context. Returning TRUE tells
// Windows that the background is done.
BOOL CHighlightArrow::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CBrush grey;
    grey.CreateSolidBrush(0xC0C0C0);
    CBrush* pOld = pDC->SelectObject(&grey);
    pDC->Rectangle(&client);
    pDC->SelectObject(pOld);
    return TRUE;
}

void CHighlightArrow::DrawZone(CDC& dc, const CPolygon& outline, COLORREF colour, BOOL selected) const
{
    if (outline.GetSize() == 0)
        return;
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CPen pen;
    // A selected zone gets a thick black outline; otherwise the pen has the fill's colour, so no
    // separate border shows.
    if (selected)
        pen.CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    else
        pen.CreatePen(PS_INSIDEFRAME, 1, colour);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    CPen* pOldPen = dc.SelectObject(&pen);
    dc.Polygon(outline.GetData(), outline.GetSize());
    // The old objects go back before the local brush and pen are destroyed, as GDI objects must
    // not be deleted while selected.
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
}

// Needs a highlight, which it does not check itself; OnPaint returns early without one. The
// editor's holder is shared and is overwritten for each label.
CString CHighlightArrow::LabelText(const FHighlightBreakpoint& point) const
{
    CString text;
    CDV* pHolder = m_pEditor ? m_pEditor->GetValueHolder() : nullptr;
    if (pHolder) {
        CHighlightEditor::ValueToCDV(point.GetValue(), pHolder);
        text = pHolder->GetText();
    } else {
        text = point.GetValue().GetString();
    }
    if (m_pHighlight->GetStored() == HLT_STORED_PERCENT)
        text += " %";
    return text + "\n";
}

void CHighlightArrow::DrawBreakpoint(CDC& dc, const FHighlightBreakpoint& point, BOOL selected) const
{
    const CPolygon marker = BreakpointMarker(point);
    DrawZone(dc, marker, point.GetColor(), selected);
    const int x = ValueToX(point.GetValue());
    const CRect label(x - m_nHalfWidth, m_nLabelTop, x + m_nHalfWidth, m_nLabelBottom);
    m_labelFormat.DrawString(LabelText(point), &dc, label, nullptr, 0);
}

void CHighlightArrow::OnPaint()
{
    // Constructed before the early return, because it validates the update region; without that
    // Windows would keep sending paint messages.
    CPaintDC dc(this);
    if (!m_bGeometry || !m_pHighlight)
        return;
    if (IsRankedMode()) {
        CPolygon both(0);
        AppendScalePoints(both, *m_pLeftArrow);
        AppendScalePoints(both, *m_pRightArrow);
        DrawZone(dc, both, m_pHighlight->GetThresholdColor(), FALSE);
        return;
    }
    FindBounds();
    for (int i = 0; i < m_pHighlight->GetNumIntervals(); ++i) {
        const FHighlightInterval& interval = m_pHighlight->GetInterval(i);
        // The selected zone is recognised by its address, not by its value, so an equal interval
        // elsewhere in the list is still drawn here.
        if (&interval != m_pSelInterval)
            DrawZone(dc, IntervalOutline(interval), interval.GetColor(), FALSE);
    }
    for (int i = 0; i < m_pHighlight->GetNumBreakpoints(); ++i) {
        const FHighlightBreakpoint& point = m_pHighlight->GetBreakpoint(i);
        if (&point != m_pSelBreakpoint)
            DrawBreakpoint(dc, point, FALSE);
    }
    // The selected zones last, on top.
    if (m_pSelInterval)
        DrawZone(dc, IntervalOutline(*m_pSelInterval), m_pSelInterval->GetColor(), TRUE);
    if (m_pSelBreakpoint)
        DrawBreakpoint(dc, *m_pSelBreakpoint, TRUE);
}

// Tests a point with a temporary region. Fewer than three points enclose no area, which also
// covers the empty outline, and a failed region counts as a miss.
BOOL CHighlightArrow::Inside(const CPolygon& outline, CPoint point) const
{
    if (outline.GetSize() < 3)
        return FALSE;
    CRgn region;
    if (!region.CreatePolygonRgn(outline.GetData(), outline.GetSize(), WINDING))
        return FALSE;
    return region.PtInRegion(point);
}

// A click inside the zone already selected changes nothing, even where another zone overlaps it,
// since the selected one is painted on top. A click that hits nothing keeps the selection. FALSE
// thus means unchanged, not missed.
BOOL CHighlightArrow::SelectAt(CPoint point)
{
    if (!m_bGeometry || !m_pHighlight || IsRankedMode())
        return FALSE;
    FindBounds();
    if (m_pSelBreakpoint && Inside(BreakpointMarker(*m_pSelBreakpoint), point))
        return FALSE;
    if (m_pSelInterval && Inside(IntervalOutline(*m_pSelInterval), point))
        return FALSE;
    // Runs backwards because later markers are painted over earlier ones: where two overlap, the
    // one on top is chosen. Breakpoints go before intervals for the same reason.
    for (int i = m_pHighlight->GetNumBreakpoints() - 1; i >= 0; --i) {
        FHighlightBreakpoint& candidate = m_pHighlight->GetBreakpoint(i);
        if (&candidate != m_pSelBreakpoint && Inside(BreakpointMarker(candidate), point)) {
            m_pSelBreakpoint = &candidate;
            m_pSelInterval = nullptr;
            return TRUE;
        }
    }
    for (int i = m_pHighlight->GetNumIntervals() - 1; i >= 0; --i) {
        FHighlightInterval& candidate = m_pHighlight->GetInterval(i);
        if (&candidate != m_pSelInterval && Inside(IntervalOutline(candidate), point)) {
            m_pSelInterval = &candidate;
            m_pSelBreakpoint = nullptr;
            return TRUE;
        }
    }
    return FALSE;
}

void CHighlightArrow::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (SelectAt(point) && m_pEditor)
        m_pEditor->UpdateSelection(0);
    CWnd::OnLButtonDown(nFlags, point);
}

// In the ranked modes the double click must hit the double arrow. In the others the editor is
// asked for a colour wherever the click falls, with the selection as it then stands.
void CHighlightArrow::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (IsRankedMode()) {
        CPolygon both(0);
        // Without geometry the arrow pointers are null; the polygon then stays empty and Inside
        // returns FALSE.
        if (m_bGeometry) {
            AppendScalePoints(both, *m_pLeftArrow);
            AppendScalePoints(both, *m_pRightArrow);
        }
        if (Inside(both, point) && m_pEditor)
            m_pEditor->OnColor();
    } else if (m_pHighlight) {
        // The result decides only about the update: the first click of the pair has usually
        // selected the zone already, so SelectAt returns FALSE here and OnColor must still follow.
        if (SelectAt(point) && m_pEditor)
            m_pEditor->UpdateSelection(0);
        if (m_pEditor)
            m_pEditor->OnColor();
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}
