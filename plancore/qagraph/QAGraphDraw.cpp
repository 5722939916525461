// Painting and printing of the comparative analysis graph.
#include "qagraph/QAGraph.h"

#include "qagraph/QAGraphLegend.h"

#include "QuadSet.h"

#include "CubeCell.h"
#include "Plane.h"

#include "Label.h"

#include "gdi/PaintRun.h"
#include "window/PaintDC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {
// Marks a range limit that has not been set. DrawGraph compares with it exactly, which works
// because the value is a whole number that a double holds without rounding.
constexpr double kUnset = -9999.0;
}  // namespace

void CQAGraph::OnPaint()
{
    // Built before anything can return, because its constructor calls BeginPaint, which validates
    // the window. Without that Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    ClientRect(client);
    // Hands the dirty rectangle to DrawGraph through a member, where an all-zero rectangle means
    // that all bubbles are drawn. It is emptied again after the call, so a later draw from
    // elsewhere does not inherit this choice.
    m_paintRect = dc.m_ps.rcPaint;
    // The whole window needs no choosing of bubbles.
    if (m_paintRect == client)
        m_paintRect.SetRectEmpty();
    DrawGraph(&dc, &client, 0);
    m_paintRect.SetRectEmpty();
}

// Reports the erasing as done, so no background flashes up before DrawGraph copies its finished
// picture, which has its own white fill.
BOOL CQAGraph::OnEraseBkgnd(CDC*) { return TRUE; }

// Draws bubbles first, then axes and ticks over them. On the screen all of it goes to a bitmap
// that is copied to pDC in one step; for printing, or if the memory DC or bitmap can't be made, it
// goes straight to pDC. The insets, the scale per unit and m_origin must already fit pRect, since
// nothing here computes them.
void CQAGraph::DrawGraph(CDC* pDC, const CRect* pRect, int printing)
{
    // All four limits must hold the marker for the drawing to be left out. The test stands before
    // m_bubbleScale is changed, so this return has nothing to restore.
    if (m_Xmin == kUnset && m_Xmax == kUnset && m_Ymin == kUnset && m_Ymax == kUnset)
        return;
    const double scale = m_bubbleScale;
    // Bubbles are drawn with nine tenths of the scale, so 2.0 becomes 1.8 for this pass. The last
    // line puts the saved value back; a return added in between would shrink the bubbles further
    // with each paint.
    m_bubbleScale = scale - 0.1 * scale;

    CDC memory;
    CBitmap bitmap;
    CBitmap* pOldBitmap = nullptr;
    CDC* pDraw = pDC;
    if (!printing && memory.CreateCompatibleDC(pDC) && bitmap.CreateCompatibleBitmap(pDC, pRect->Width(), pRect->Height())) {
        pOldBitmap = memory.SelectObject(&bitmap);
        pDraw = &memory;
    }
    // Thousands of small drawings: one painter over the bitmap for all of them.
    std::optional<CDCPaintRun> run(std::in_place, pDraw);
    const int saved = pDraw->SaveDC();
    // Zoomed in, bubbles near the edge may reach past the graph, as DrawBubble does not trim them
    // then. RestoreDC lifts this clipping again.
    if (m_zoomLevel > 0)
        pDraw->IntersectClipRect(pRect);
    CBrush white(RGB(255, 255, 255));
    pDraw->FillRect(pRect, &white);
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* pOldPen = pDraw->SelectObject(&pen);

    const CRect update = m_paintRect;
    const bool all = printing || (update.left == 0 && update.top == 0 && update.right == 0 && update.bottom == 0);
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    if (!all) {
        // Screen y grows downwards and graph values grow upwards, so the low corner comes from the
        // left and bottom of the dirty rectangle and the high corner from its right and top.
        const CPoint lowCorner(update.left, update.bottom);
        const CPoint highCorner(update.right, update.top);
        PointToRangeVal(&lowCorner, &xlo, &ylo);
        PointToRangeVal(&highCorner, &xhi, &yhi);
    }
    // List order is stacking order: the head is drawn first and ends up underneath, the tail lies
    // on top. The commands that bring a bubble forward or send it back do so by moving its record
    // in this list.
    for (POSITION pos = m_bubbles.GetHeadPosition(); pos;) {
        const auto* pBubble = static_cast<const BUBBLE_INFO*>(m_bubbles.GetNext(pos));
        if (!all) {
            const CCubeCell* pCell = CellOf(pBubble);
            const double x = GetBubbleXVal(pCell);
            const double y = GetBubbleYVal(pCell);
            if (!(xlo <= x && x <= xhi && ylo <= y && y <= yhi))
                continue;
        }
        DrawBubble(pDraw, pBubble, pRect);
    }
    DrawAxes(pDraw, pRect);
    if (m_mode != QAGRAPH_COMPACT)
        DrawGridLines(pDraw, pRect, printing);

    // The pen has to leave the DC before it is destroyed at the end of the method, as GDI can't
    // delete a selected object.
    pDraw->SelectObject(pOldPen);
    pDraw->RestoreDC(saved);
    // The painter over the bitmap ends here, ahead of the copy that reads the bitmap and of the
    // call that deselects it.
    run.reset();
    if (pDraw == &memory) {
        pDC->BitBlt(0, 0, pRect->Width(), pRect->Height(), &memory, pRect->left, pRect->top, SRCCOPY);
        // The bitmap is declared after the memory DC and so is destroyed first; it must be out of
        // the DC by then.
        memory.SelectObject(pOldBitmap);
    }
    m_bubbleScale = scale;
}

CPoint CQAGraph::GetDrawnCentre(const CCubeCell* pCell, const CRect& rect) const
{
    const double x = GetBubbleXVal(pCell);
    const double y = GetBubbleYVal(pCell);
    return CPoint(static_cast<int>(std::floor((x - m_Xmin) * m_PPUx)) + rect.left + m_insetLeft,
                  rect.bottom - static_cast<int>(std::floor((y - m_Ymin) * m_PPUy)) - m_insetBottom);
}

void CQAGraph::DrawBubble(CDC* pDC, const BUBBLE_INFO* pBubble, const CRect* pRect)
{
    const CCubeCell* pCell = CellOf(pBubble);
    if (!pCell)
        return;
    const CPoint centre = GetDrawnCentre(pCell, *pRect);
    const int cx = centre.x;
    const int cy = centre.y;
    // Half the diameter to each side of the centre: a diameter of 30 around (61, 330) gives a box
    // from 46 to 76 across and from 315 to 345 down.
    const int h = plancore::round(GetBubbleDiameter(pCell) / 2);
    CRect box(cx - h, cy - h, cx + h, cy + h);
    // Zoomed in, a bubble at the edge is cut by the graph's clipping, not squeezed into it.
    if (m_zoomLevel == 0) {
        // Trimming the box changes the ellipse itself: a bubble that would stick out is drawn
        // flatter or narrower, but whole.
        box.left = std::max(box.left, pRect->left);
        box.top = std::max(box.top, pRect->top);
        box.right = std::min(box.right, pRect->right);
        box.bottom = std::min(box.bottom, pRect->bottom);
    }
    if (!pDC->RectVisible(&box))
        return;
    bool selected = false;
    // Selection records are separate objects from those in m_bubbles, so they are matched by plane
    // position and not by pointer.
    for (POSITION pos = m_selection.GetHeadPosition(); pos && !selected;)
        selected = static_cast<const BUBBLE_INFO*>(m_selection.GetNext(pos))->pos == pBubble->pos;
    // The width has to stay 1, because GDI draws a dotted pen solid when it is wider.
    CPen outline(selected ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
    CBrush fill(static_cast<COLORREF>(GetBubbleColor(pCell)));
    CPen* pOldPen = pDC->SelectObject(&outline);
    CBrush* pOldBrush = pDC->SelectObject(&fill);
    pDC->Ellipse(&box);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    // The label comes after the ellipse, whose fill would otherwise cover it. It gets the trimmed
    // box, so at zoom level 0 it stays inside the graph too.
    if (m_mode != QAGRAPH_COMPACT && m_bShowLabels && m_pBubbleLabelMap)
        m_pBubbleLabelMap->Draw(pDC, pCell, box, GetParent());
}

namespace {

// Draws a title label text in the box with the justification given for it.
void DrawJustified(FLabel& label, const CString& text, CDC* pDC, const CRect& box, FHorizontalJustification h,
                   FVerticalJustification v)
{
    // The title label is shared by the axis titles, the graph title and the tick texts, so its own
    // justification is put back after each use.
    const FHorizontalJustification oldH = label.GetHorizontalJustification();
    const FVerticalJustification oldV = label.GetVerticalJustification();
    label.SetHorizontalJustification(h);
    label.SetVerticalJustification(v);
    label.DrawString(text, pDC, box, nullptr, 0);
    label.SetHorizontalJustification(oldH);
    label.SetVerticalJustification(oldV);
}

}  // namespace

// Draws the two axis lines through m_origin, then the axis titles and the graph title. The lines
// appear even when overlays are off or there is no configuration; the titles need both.
void CQAGraph::DrawAxes(CDC* pDC, const CRect* pRect)
{
    pDC->MoveTo(m_origin.x, pRect->top + m_titleBand);
    pDC->LineTo(m_origin.x, pRect->bottom);
    pDC->MoveTo(pRect->left, m_origin.y);
    pDC->LineTo(pRect->right, m_origin.y);
    if (!m_bShowOverlays || !m_pCfg)
        return;
    // The box ends 8 pixels above the horizontal axis, and its text is set to the bottom right, so
    // the title sits just over the right end of that axis.
    CRect horizontal(pRect->left + m_insetLeft, pRect->top + m_insetTop, pRect->right - m_insetRight, m_origin.y - 8);
    // The legend list box lies over the right of the plot: a title ending under it would show
    // only its first letters, so on the screen it ends left of the legend.
    if (!pDC->IsPrinting() && m_bShowLegend && m_pLegend && m_pLegend->GetSafeHwnd() && m_pLegend->IsWindowVisible()) {
        CRect legend;
        // The window rectangle comes in screen coordinates and must be converted before it is
        // compared with the title box.
        m_pLegend->GetWindowRect(&legend);
        ScreenToClient(&legend);
        // The title gives way only if the legend shares some height with it and leaves room on its
        // left. A title box from 20 to 580 with a legend starting at 500 then ends at 495.
        if (legend.left - 5 > horizontal.left && legend.top < horizontal.bottom && legend.bottom > horizontal.top)
            horizontal.right = std::min(horizontal.right, legend.left - 5);
    }
    DrawJustified(*m_pTitleLabel, m_pCfg->GetHorizAxisTitle() + "\n", pDC, horizontal, JUSTIFY_RIGHT, JUSTIFY_BOTTOM);
    const CRect vertical(m_origin.x + m_tickBoxWidth + 5, pRect->top + m_insetTop, pRect->right - m_insetRight,
                         pRect->bottom - m_insetBottom);
    DrawJustified(*m_pTitleLabel, m_pCfg->GetVertAxisTitle() + "\n", pDC, vertical, JUSTIFY_LEFT, JUSTIFY_TOP);
    const CRect title(pRect->left, pRect->top, pRect->right, pRect->top + m_titleBand);
    // Uses the label's own justification, which DrawJustified has put back by now.
    m_pTitleLabel->DrawString(m_pCfg->GetGraphTitle() + "\n", pDC, title, nullptr, 0);
}

// Draws tick marks and their values along both axes. One font size is worked out first for all the
// values, and the label's font, its scale-to-fit setting and the background mode are restored at
// the end.
void CQAGraph::DrawGridLines(CDC* pDC, const CRect* pRect, int printing)
{
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const BOOL oldScale = m_pTitleLabel->GetScaleToFit();
    m_pTitleLabel->SetScaleToFit(FALSE);
    const LOGFONT oldFont = m_pTitleLabel->GetLogicalFont();

    // The limit with the largest magnitude serves as the sample text: limits of -3.2 and 1250.5
    // give "1251".
    const double widest = std::max(std::max(std::fabs(std::ceil(m_Xmin)), std::fabs(std::ceil(m_Xmax))),
                                   std::max(std::fabs(std::ceil(m_Ymin)), std::fabs(std::ceil(m_Ymax))));
    CString sample;
    sample.Format("%1.0f", widest);
    const CSize measured = m_pTitleLabel->GetStringSize(sample, pDC);
    const double shrink = printing ? 0.5 : 0.2;
    // Leaves a margin inside the tick box: 20% on the screen, so 50 by 20 becomes 40 by 16, and
    // half of each side in print.
    const CRect target(0, 0, m_tickBoxWidth - plancore::round(m_tickBoxWidth * shrink), m_tickBoxHeight - plancore::round(m_tickBoxHeight * shrink));
    LOGFONT font = oldFont;
    // An empty measurement can't serve as a divisor, so the font then stays as it was.
    if (measured.cx > 0 && measured.cy > 0) {
        ScaleLogFontForPrinting(font, target, CRect(0, 0, measured.cx, measured.cy));
        m_pTitleLabel->SetLogicalFont(font);
    }

    // A value closer to the other axis than 5% of the graph's side would run into that axis, so
    // its text is left out while its mark is still drawn. At a width of 600 with m_origin.x at
    // 300, values from pixel 270 to 330 get no text.
    const double xStep = pRect->Width() * 0.05;
    const double yStep = pRect->Height() * 0.05;
    for (const double x : plancore::TickValues(m_Xmin, m_Xmax, m_xTick)) {
        CPoint p;
        // Only p.x is used here, so the 0 passed for y has no effect; the loop for the vertical
        // axis does the reverse.
        RangeValToPoint(x, 0, &p, pRect);
        pDC->MoveTo(p.x, m_origin.y - 5);
        pDC->LineTo(p.x, m_origin.y + 5);
        if (m_origin.x - xStep <= p.x && p.x <= m_origin.x + xStep)
            continue;
        const CRect box(plancore::round(p.x - m_tickBoxWidth / 2), m_origin.y + 10, plancore::round(p.x + m_tickBoxWidth / 2),
                        m_origin.y + 10 + m_tickBoxHeight);
        m_pTitleLabel->DrawString(plancore::TickText(x) + "\n", pDC, box, nullptr, 0);
    }
    for (const double y : plancore::TickValues(m_Ymin, m_Ymax, m_yTick)) {
        CPoint p;
        RangeValToPoint(0, y, &p, pRect);
        pDC->MoveTo(m_origin.x - 5, p.y);
        pDC->LineTo(m_origin.x + 5, p.y);
        if (m_origin.y - yStep <= p.y && p.y <= m_origin.y + yStep)
            continue;
        const CRect box(m_origin.x + 10, plancore::round(p.y - m_tickBoxHeight / 2), m_origin.x + 10 + m_tickBoxWidth,
                        plancore::round(p.y + m_tickBoxHeight / 2));
        m_pTitleLabel->DrawString(plancore::TickText(y) + "\n", pDC, box, nullptr, 0);
    }

    pDC->SetBkMode(oldMode);
    m_pTitleLabel->SetScaleToFit(oldScale);
    m_pTitleLabel->SetLogicalFont(oldFont);
}

// Draws a framed key of the four quadrant colours in the lower right corner, 40% of the graph's
// height. It is separate from the list box held in m_pLegend.
void CQAGraph::DrawGraphLegend(CDC* pDC, const CRect* pRect)
{
    const BOOL oldScale = m_pTitleLabel->GetScaleToFit();
    m_pTitleLabel->SetScaleToFit(TRUE);
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const CRect box(pRect->right - m_legendBand - m_sideMargin + 2, pRect->bottom - plancore::round(pRect->Height() * 0.4),
                    pRect->right - 2, pRect->bottom - 2);
    pDC->Rectangle(&box);
    const CRect inner(box.left + 3, box.top + 3, box.right - 6, box.bottom - 6);
    const int iW = inner.Width();
    const int iH = inner.Height();
    for (int q = 1; q <= 4; ++q) {
        // Each row takes 20% of the height at steps of 25%, after a first gap of 2.5%. With iH =
        // 200 the rows start at 5, 55, 105 and 155 and are 40 high, so the last ends at 195,
        // inside the frame.
        const int top = inner.top + plancore::round(iH * 0.025) + (q - 1) * plancore::round(iH * 0.25);
        const int bottom = top + plancore::round(iH * 0.2);
        pDC->FillSolidRect(CRect(inner.left, top, inner.left + plancore::round(iW * 0.4), bottom), GetColorByQuadrant(q));
        CString text;
        text.Format("Q%d\n Bubbles\n", q);
        m_pTitleLabel->DrawString(text, pDC, CRect(inner.left + plancore::round(iW * 0.45), top, inner.right, bottom), nullptr, 0);
    }
    m_pTitleLabel->SetScaleToFit(oldScale);
    pDC->SelectObject(pOldPen);
}

// Scales a font from the size of b to the size of a, height and width apart. A height of -12 with
// b 600 high and a 3000 high becomes -60; MulDiv keeps the sign, which tells GDI how to read the
// height. A width of 0 stays 0, so GDI goes on choosing it. A side of b that is 0 leaves its field
// alone.
void CQAGraph::ScaleLogFontForPrinting(LOGFONT& font, const CRect& a, const CRect& b)
{
    if (b.Height() != 0)
        font.lfHeight = MulDiv(font.lfHeight, a.Height(), b.Height());
    if (b.Width() != 0)
        font.lfWidth = MulDiv(font.lfWidth, a.Width(), b.Width());
}

// Lays the graph out for a page: insets, pixels per unit and origin. The title band and side
// margin must be scaled to the page before the call, as the insets are taken from them.
void CQAGraph::ComputePrintVals(const CRect* pRect)
{
    ComputeBubbleScaleFactor(pRect);
    m_insetLeft = m_insetRight = m_insetBottom = m_sideMargin;
    m_insetTop = m_sideMargin + m_titleBand;
    // A single value has no extent to scale by, so it is set in the middle of ten units: 7 to 7
    // becomes 2 to 12.
    if (m_Xmax == m_Xmin) {
        m_Xmin -= 5;
        m_Xmax += 5;
    }
    if (m_Ymax == m_Ymin) {
        m_Ymin -= 5;
        m_Ymax += 5;
    }
    const double xRange = m_Xmax - m_Xmin;
    const double yRange = m_Ymax - m_Ymin;
    // With a page 2000 wide and insets of 100, a range of 10 gives 180 pixels per unit. The test
    // for 0 still matters after the widening, because adding 5 to a very large double can leave it
    // unchanged.
    m_PPUx = xRange == 0 ? 1 : (pRect->Width() - m_insetLeft - m_insetRight) / xRange;
    m_PPUy = yRange == 0 ? 1 : (pRect->Height() - m_insetTop - m_insetBottom) / yRange;
    m_origin.x = static_cast<int>(std::floor((m_Ox - m_Xmin) * m_PPUx)) + pRect->left + m_insetLeft;
    // Measured down from the top, while GetDrawnCentre measures up from the bottom. Both reach the
    // same height to within the rounding, since the range times m_PPUy fills the space between the
    // insets.
    m_origin.y = static_cast<int>(std::floor((m_Ymax - m_Oy) * m_PPUy)) + pRect->top + m_insetTop;
}

// Prints by lending the graph the page's layout: the sizes, fonts and label map in the members are
// scaled to the page, DrawGraph runs, and the screen's values are set again. Until the end of the
// method the members do not fit the window.
void CQAGraph::PrintGraph(CDC* pDC, CPrintInfo*, CRect& rect)
{
    CRect client;
    ClientRect(client);
    // A hidden or unsized window prints at the page's own size.
    if (client.Width() <= 0 || client.Height() <= 0)
        client = rect;
    const CRect& page = rect;
    // The value is a double, so the division keeps its fraction. A band of 40 in a window 600 high
    // takes 160 on a page 2400 high.
    auto scaled = [](int pageSide, double value, int windowSide) { return plancore::round(pageSide * (value / windowSide)); };
    m_titleBand = scaled(page.Height(), 40, client.Height());
    m_sideMargin = scaled(page.Width(), 20, client.Width());
    m_tickBoxWidth = scaled(page.Width(), 50, client.Width());
    m_tickBoxHeight = scaled(page.Height(), 20, client.Height());
    m_legendBand = scaled(page.Width(), 110, client.Width());
    ComputePrintVals(&page);

    const LOGFONT titleFont = m_pTitleLabel->GetLogicalFont();
    LOGFONT font = titleFont;
    ScaleLogFontForPrinting(font, page, client);
    m_pTitleLabel->SetLogicalFont(font);
    LOGFONT bubbleFont{};
    if (m_pBubbleLabel) {
        bubbleFont = m_pBubbleLabel->GetLogicalFont();
        font = bubbleFont;
        ScaleLogFontForPrinting(font, page, client);
        m_pBubbleLabel->SetLogicalFont(font);
        // The map is built from the label, so it is made anew after the font is scaled here and
        // once more after the font is restored.
        m_pBubbleLabelMap = std::make_unique<FLabelMap>(*m_pBubbleLabel);
    }

    DrawGraph(pDC, &page, 1);

    // These must be the same five numbers that were scaled above. They have to be set before the
    // insets and the layout are computed again.
    m_titleBand = 40;
    m_sideMargin = 20;
    m_tickBoxWidth = 50;
    m_tickBoxHeight = 20;
    m_legendBand = 110;
    SetInsetsByMode();
    ComputeVals();
    m_pTitleLabel->SetLogicalFont(titleFont);
    if (m_pBubbleLabel) {
        m_pBubbleLabel->SetLogicalFont(bubbleFont);
        m_pBubbleLabelMap = std::make_unique<FLabelMap>(*m_pBubbleLabel);
    }
}

// Counts 0 while the legend or its window does not exist, so PrintLegend then stops before it asks
// for an item's rectangle.
int CQAGraph::GetLegendCount() const
{
    if (!m_pLegend)
        return 0;
    return m_pLegend->GetSafeHwnd() ? m_pLegend->GetCount() : 0;
}

// Prints the items from first to last, both included, stopping at the end of the list. The
// caller's rect is changed when first is 0: its top moves below the heading.
void CQAGraph::PrintLegend(CDC* pDC, CPrintInfo*, CRect& rect, int first, int last)
{
    const int count = GetLegendCount();
    if (!m_pLegend || count == 0)
        return;
    const LOGFONT saved = m_pLegend->GetLogFont();
    CRect firstItem;
    // Read before the font is changed: the size of an item on the screen is the base from which
    // the font is scaled to a row half the page wide and one text line plus 6 high.
    m_pLegend->GetItemRect(0, &firstItem);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    const int cw = plancore::round(rect.Width() / 2);
    const int rh = metrics.tmHeight + 6;
    LOGFONT font = saved;
    if (firstItem.Width() > 0 && firstItem.Height() > 0)
        ScaleLogFontForPrinting(font, CRect(rect.left, rect.top, rect.left + cw, rect.top + rh), firstItem);
    m_pLegend->SetLogFont(font);
    if (first == 0) {
        CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(rect.left + 1, rect.top + 20);
        pDC->LineTo(rect.right - 1, rect.top + 20);
        pDC->SelectObject(pOldPen);
        CFont heading;
        heading.CreateFontIndirect(&font);
        CFont* pOldFont = pDC->SelectObject(&heading);
        pDC->TextOut(rect.left, rect.top + 25, CString("Legend:"));
        TEXTMETRIC headingMetrics{};
        pDC->GetTextMetrics(&headingMetrics);
        // The heading font must be out of the DC before it is destroyed at the end of this block.
        pDC->SelectObject(pOldFont);
        rect.top += headingMetrics.tmHeight + 35;
    }
    int top = rect.top;
    int bottom = top + rh;
    for (int i = first; i < count && i <= last; ++i) {
        CRect box(rect.left + 5, top, rect.left + 5 + cw, bottom);
        m_pLegend->PrintItem(pDC, i, box);
        // Rows are one unit apart but keep a step of rh: from 100 with rh = 26 they run 100 to
        // 126, 127 to 152, 153 to 178.
        top = bottom + 1;
        bottom = bottom + rh;
    }
    m_pLegend->SetLogFont(saved);
}
