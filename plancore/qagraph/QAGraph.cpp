/*
 * Turns the cells of a plane into bubbles and works out the scaling that places them in the
 * window. SetPlane makes one record per cell and gathers the raw ranges of the measures, then
 * AdjustRangeValsToFitBubbles widens them for the bubbles' size, applies the zoom and ends in
 * ComputeVals for ticks, pixels per unit and origin. Resizing and RecomputeRangeVals enter the
 * same fit. The value getters read cells through the current configuration, so the ranges match a
 * change of its measures only after another pass over the plane. Positions, hit tests and quadrant
 * colours share these ranges, insets and origin, and rely on a fit having run.
 */
#include "qagraph/QAGraph.h"
#include "managers/ItemEditor.h"

#include "qagraph/QAGraphLegend.h"

#include "shell/DbWinApp.h"

#include "QuadSet.h"

#include "CubeCell.h"
#include "Plane.h"

#include "DV.h"
#include "Highlight.h"
#include "Hierarchy.h"
#include "Label.h"
#include "MapField.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace plancore {

int round(double x)
{
    double whole = 0;
    const double fraction = std::modf(x, &whole);
    // modf gives the fraction the sign of x, so a negative x cannot reach the ceil branch: 2.5
    // gives 3, -2.2 gives -3 and -2.0 stays -2.
    return static_cast<int>(fraction * 10 >= 5 ? std::ceil(x) : std::floor(x));
}

double ParseDisplayNumber(const CString& shown)
{
    // Worked on a copy, with the sign and scale gathered in the multiplier: "-$1,234.5K" becomes
    // "1,234.5" with -1000, then 1234.5, and the result is -1234500.
    CString text = shown;
    int multiplier = 1;
    if (text.Left(1) == "-") {
        text = text.Mid(1);
        multiplier = -multiplier;
    }
    if (text.Left(1) == "$")
        text = text.Mid(1);
    // The pound sign (one character, two bytes in UTF-8), perhaps followed by a blank.
    static const CString pound = "\xC2\xA3";
    if (text.Left(pound.GetLength()) == pound) {
        text = text.Mid(pound.GetLength());
        if (text.Left(1) == " ")
            text = text.Mid(1);
    }
    if (const int k = text.Find('K'); k >= 0) {
        multiplier *= 1000;
        text = text.Left(k);
    }
    if (const int m = text.Find('M'); m >= 0) {
        multiplier *= 1000000;
        text = text.Left(m);
    }
    // atof stops at the first character that cannot belong to a number, so with the comma left in,
    // "1,234" would read as 1.
    text.Remove(',');
    return multiplier * std::atof(text.GetString());
}

double TickInterval(double d)
{
    double q = 10;
    double r = std::fmod(d, 10);
    // Raises the power until fewer than ten of it fit in d, stopping at 1000. For d = 260, q
    // becomes 100 and r 60, so the interval is 200 + 100 = 300.
    for (int n = 1; d / q >= 10 && n < 3; ++n) {
        q *= 10;
        r = std::fmod(d, q);
    }
    double interval = d - r;
    if (r >= 5)
        interval += q;
    // A small d such as 4 leaves nothing after its remainder is taken off; 10 stands in so that
    // the ticks still advance.
    return interval == 0 ? 10 : interval;
}

double FirstTick(double low)
{
    double start = std::ceil(low);
    if (start != 0) {
        // fmod keeps the sign of its first argument: 14.2 is raised to 15 and goes to 20, 12.3 is
        // raised to 13 and goes to 10, while -18 has remainder -8 and goes to -10. The first tick
        // can therefore lie below the range's low end.
        const double r = std::fmod(start, 10);
        start -= r;
        if (r >= 5)
            start += 10;
    }
    return start;
}

std::vector<double> TickValues(double low, double high, double interval)
{
    std::vector<double> ticks;
    // A step of zero or less would never reach the end of the loop below.
    if (interval <= 0)
        return ticks;
    // The last 10 units of the range stay without a tick: 0 to 50 in steps of 10 gives 0, 10, 20
    // and 30.
    for (double x = FirstTick(low); high - 10 > x; x += interval)
        ticks.push_back(x);
    return ticks;
}

CString TickText(double value)
{
    CString text;
    // The test is strict and looks at positive values only, so exactly 1000000 is written out in
    // full, as is -2500000.
    if (value > 1000000)
        text.Format("%1.2fM", value / 1000000);
    else
        text.Format("%1.0f", value);
    return text;
}

}  // namespace plancore

IMPLEMENT_DYNCREATE(CQAGraph, CWnd)

BEGIN_MESSAGE_MAP(CQAGraph, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_LBN_SELCHANGE(CQAGraphLegend::kControlId, OnLegendBubbleSelected)
    ON_LBN_DBLCLK(CQAGraphLegend::kControlId, OnLegendBubbleDrillDown)
END_MESSAGE_MAP()

namespace {

HL_TYPE TopLevel(const CHierarchy& hierarchy)
{
    HL_TYPE level = HL_NONE;
    CString name;
    hierarchy.GetTop(level, name);
    return level;
}

}  // namespace

CQAGraph::CQAGraph(const CPlane* pPlane, QAGRAPH_MODE mode, CQuadCfg* pCfg)
    : m_pPlane(pPlane), m_locLevel(TopLevel(CLocationHierarchy())), m_prodLevel(TopLevel(CProductHierarchy())),
      m_mode(mode)
{
    // The plane passed in is only remembered; bubbles and ranges come into being with SetPlane.
    SetInsetsByMode();
    if (pCfg) {
        m_pCfg = pCfg;
        m_pCfg->SetLocLevel(m_locLevel);
    }
    m_pTitleLabel = std::make_unique<FLabel>();
    LOGFONT font{};
    std::strcpy(font.lfFaceName, "Arial");
    // A negative height asks GDI for a character height of 20 instead of a cell height.
    font.lfHeight = -20;
    font.lfWeight = 700;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0x30;
    m_pTitleLabel->SetLogicalFont(font);
    m_pTitleLabel->SetOrientation(TEXT_HORIZONTAL);
    m_pTitleLabel->SetHorizontalJustification(JUSTIFY_HCENTER);
    m_pTitleLabel->SetVerticalJustification(JUSTIFY_VCENTER);
    m_pTitleLabel->SetBackgroundVisible(FALSE);
    m_pTitleLabel->SetBackgroundColor(RGB(255, 255, 255));
    m_pTitleLabel->SetColor(RGB(0, 0, 0));
    m_pTitleLabel->SetScaleToFit(FALSE);
    m_pTitleLabel->SetMinFontSize(8);
    m_pTitleLabel->AddReturn(1, 0);
}

CQAGraph::~CQAGraph()
{
    // A CPtrList does not delete what its pointers refer to, so the records have to be freed
    // before the lists themselves go.
    EmptyBubbles();
    DeselectSelected(nullptr);
    if (m_pLegend && m_pLegend->GetSafeHwnd())
        m_pLegend->DestroyWindow();
}

void CQAGraph::SetInsetsByMode()
{
    if (m_mode == QAGRAPH_COMPACT) {
        m_insetLeft = m_insetRight = m_insetTop = m_insetBottom = 5;
        return;
    }
    m_insetLeft = m_insetRight = m_insetBottom = m_sideMargin;
    // The title sits in the top band, so with the default sizes the top inset is 20 + 40 = 60 and
    // the others are 20.
    m_insetTop = m_sideMargin + m_titleBand;
}

void CQAGraph::SetMode(QAGRAPH_MODE mode)
{
    m_mode = mode;
    // Only the insets change here. The pixels per unit still reflect the old insets until the next
    // fit, and nothing is repainted.
    SetInsetsByMode();
}

void CQAGraph::ClientRect(CRect& rect) const
{
    // Without a window the rectangle is empty, so a plane can be set before the window is created.
    if (!GetSafeHwnd()) {
        rect.SetRectEmpty();
        return;
    }
    // This is the whole window rectangle in client coordinates; a window with a border gets a
    // negative left and top.
    GetWindowRect(&rect);
    ScreenToClient(&rect);
}

void CQAGraph::EmptyBubbles()
{
    // The list holds untyped pointers, so the cast is needed for delete to see the real type.
    while (!m_bubbles.IsEmpty())
        delete static_cast<BUBBLE_INFO*>(m_bubbles.RemoveHead());
}

const CCubeCell* CQAGraph::CellOf(const BUBBLE_INFO* pBubble) const
{
    return pBubble && pBubble->pos && m_pPlane ? m_pPlane->GetCell(pBubble->pos) : nullptr;
}

void CQAGraph::SetPlane(const CPlane* pPlane, HL_TYPE locLevel, HL_TYPE prodLevel)
{
    m_pPlane = pPlane;
    if (locLevel != m_locLevel) {
        m_locLevel = locLevel;
        // The configuration moves to the new level before its field ids are read for the sort and
        // the measures below.
        if (m_pCfg)
            m_pCfg->SetLocLevel(locLevel);
    }
    m_prodLevel = prodLevel;
    // The records hold positions in the previous plane, which mean nothing in the new one.
    EmptyBubbles();
    // A selection names plane positions that the new plane does not have.
    DeselectSelected(nullptr);
    m_zoomLevel = 0;
    // Sorting comes before the loop because the loop stores plane positions in plane order, and
    // that order becomes the drawing order. The cast is needed as Sort reorders the caller's plane
    // itself.
    if (m_pPlane && m_pCfg)
        const_cast<CPlane*>(m_pPlane)->Sort(m_pCfg->GetDiamFieldId(), static_cast<SORT_TYPE>(1));
    m_totalSales = 0;
    for (POSITION pos = m_pPlane ? m_pPlane->GetHeadPosition() : nullptr; pos;) {
        // The record takes the position before GetNext moves pos on to the following cell.
        auto* pBubble = new BUBBLE_INFO{pos};
        const CCubeCell* pCell = m_pPlane->GetNext(pos);
        const double x = GetBubbleXVal(pCell);
        const double y = GetBubbleYVal(pCell);
        const double d = GetBubbleDiamVal(pCell);
        m_totalSales += GetBubbleSalesVal(pCell);
        // The first cell seeds the ranges, the origin and the largest diameter, so no value of the
        // previous plane takes part in the comparisons.
        if (m_bubbles.IsEmpty()) {
            m_Xmin = m_Xmax = m_Ox = x;
            m_Ymin = m_Ymax = m_Oy = y;
            m_Dmax = d;
        } else {
            if (m_Xmin > x)
                m_Xmin = x;
            else if (x > m_Xmax)
                m_Xmax = x;
            if (m_Ymin > y)
                m_Ymin = y;
            else if (y > m_Ymax)
                m_Ymax = y;
            if (m_Dmax < d)
                m_Dmax = d;
        }
        m_bubbles.AddTail(pBubble);
    }
    // An empty plane gets ranges from 0 to 1, which keeps them from having zero width and puts the
    // origin at 0.5.
    if (m_pPlane && m_pPlane->IsEmpty()) {
        m_Xmin = 0;
        m_Xmax = 1;
        m_Ymin = 0;
        m_Ymax = 1;
    }
    // The raw ranges are kept apart because each fit starts from them again and overwrites the
    // shown ones.
    m_baseXmin = m_Xmin;
    m_baseXmax = m_Xmax;
    m_baseYmin = m_Ymin;
    m_baseYmax = m_Ymax;
    // The axes cross in the middle of the raw ranges: 20 to 60 puts the origin at 40. When all
    // values are equal, the origin stays on that value.
    if (m_Xmin != m_Xmax)
        m_Ox = m_Xmin + (m_Xmax - m_Xmin) / 2;
    if (m_Ymin != m_Ymax)
        m_Oy = m_Ymin + (m_Ymax - m_Ymin) / 2;
    CRect client;
    ClientRect(client);
    AdjustRangeValsToFitBubbles(&client);
    RefreshGraphLegend();
}

void CQAGraph::RecomputeRangeVals()
{
    // Reads the measures again over the bubbles already made. The plane is not sorted again, and
    // the sales total, selection and zoom stay as they were.
    if (!m_pPlane)
        return;
    m_Xmin = m_Xmax = m_Ymin = m_Ymax = m_Ox = m_Oy = -9999.0;
    // Starting from 0 means negative diameter values never raise the maximum; if it stays 0,
    // GetBubbleDiameter answers 1 pixel.
    m_Dmax = 0;
    for (POSITION pos = m_pPlane->GetHeadPosition(); pos;) {
        const CCubeCell* pCell = m_pPlane->GetNext(pos);
        const double x = GetBubbleXVal(pCell);
        const double y = GetBubbleYVal(pCell);
        const double d = GetBubbleDiamVal(pCell);
        if (m_Xmin == -9999.0 && m_Xmax == -9999.0)
            m_Xmin = m_Xmax = x;
        else if (m_Xmin > x)
            m_Xmin = x;
        else if (m_Xmax < x)
            m_Xmax = x;
        if (m_Ymin == -9999.0 && m_Ymax == -9999.0)
            m_Ymin = m_Ymax = y;
        else if (m_Ymin > y)
            m_Ymin = y;
        else if (m_Ymax < y)
            m_Ymax = y;
        if (m_Dmax < d)
            m_Dmax = d;
    }
    if (m_pPlane->IsEmpty()) {
        m_Xmin = 0;
        m_Xmax = 1;
        m_Ymin = 0;
        m_Ymax = 1;
    }
    m_Ox = m_Xmin != m_Xmax ? m_Xmin + (m_Xmax - m_Xmin) / 2 : m_Xmax;
    m_Oy = m_Ymin != m_Ymax ? m_Ymin + (m_Ymax - m_Ymin) / 2 : m_Ymax;
    m_baseXmin = m_Xmin;
    m_baseXmax = m_Xmax;
    m_baseYmin = m_Ymin;
    m_baseYmax = m_Ymax;
    CRect client;
    ClientRect(client);
    AdjustRangeValsToFitBubbles(&client);
}

void CQAGraph::SetBubbleLabel(FLabel* pLabel)
{
    if (!pLabel)
        return;
    // The label is kept by pointer and stays the caller's, while the map built from it belongs to
    // the graph. Both are replaced together so that they describe the same label; a null label
    // leaves the earlier pair in place.
    m_pBubbleLabel = pLabel;
    m_pBubbleLabelMap = std::make_unique<FLabelMap>(*pLabel);
    if (m_pLegend)
        m_pLegend->SetLabelField(pLabel);
}

void CQAGraph::SetHighlight(FHighlight* pHighlight)
{
    if (!pHighlight)
        return;
    m_pHighlight = pHighlight;
    // The map follows its highlight, and GetBubbleColor uses it only when the highlight, the map
    // and the show flag are all set.
    m_pHighlightMap = std::make_unique<FHighlightMap>(*pHighlight);
}

void CQAGraph::UpdateBubbleLabelMap()
{
    if (m_pBubbleLabelMap)
        m_pBubbleLabelMap->UpdateAll();
}

void CQAGraph::SetShowLabels(int show)
{
    if (show == m_bShowLabels)
        return;
    m_bShowLabels = show;
    if (GetSafeHwnd()) {
        Invalidate(TRUE);
        // UpdateWindow paints at once instead of leaving the paint message to wait in the queue.
        UpdateWindow();
    }
}

void CQAGraph::SetShowOverlays(int show)
{
    if (show == m_bShowOverlays)
        return;
    m_bShowOverlays = show;
    if (GetSafeHwnd()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

// The callers of the graph read this as "has no bubbles"; it stays so for them.
int CQAGraph::HasBubbles() const { return m_bubbles.IsEmpty() ? 1 : 0; }

bool CQAGraph::IsEmpty() const { return m_bubbles.IsEmpty() != 0; }

LOGFONT CQAGraph::GetGraphTitleFont() const { return m_pTitleLabel->GetLogicalFont(); }

void CQAGraph::SetGraphTitleFont(const LOGFONT& font) { m_pTitleLabel->SetLogicalFont(font); }

LOGFONT CQAGraph::GetGraphBubbleFont() const
{
    return m_pBubbleLabel ? m_pBubbleLabel->GetLogicalFont() : FLabel().GetLogicalFont();
}

void CQAGraph::SetGraphBubbleFont(const LOGFONT& font)
{
    // This changes the label object passed to SetBubbleLabel, so whoever else uses that label sees
    // the new font too.
    if (m_pBubbleLabel)
        m_pBubbleLabel->SetLogicalFont(font);
}

// ---- Values ----

double CQAGraph::CustomValue(const CCubeCell*, int customId) const
{
    switch (customId) {
    case QUADCFG_PERCENT_OF_SALES: return 0;  // answered by the caller, who has the cell
    case QUADCFG_MIDPOINT_SALES:
        // This is the average sales per bubble, the same for each of them: 900 over 3 bubbles
        // gives 300.
        return m_bubbles.IsEmpty() ? 1 : m_totalSales / static_cast<double>(m_bubbles.GetCount());
    default: return 0;
    }
}

double CQAGraph::MeasureValue(const CCubeCell* pCell, WORD fieldId, int customId, bool parseText) const
{
    if (!pCell)
        return 0;
    // A field id takes precedence; the custom id counts only when the field id is 0.
    if (fieldId != 0) {
        CDV value;
        if (!parseText) {
            pCell->GetValue(fieldId, &value, 0, HL_NONE, nullptr, nullptr, nullptr);
            double number = 0;
            value.GetNum(&number);
            return number;
        }
        // The axes use the number as displayed, so a bubble sits at the figure the user reads: a
        // value formatted as "$1.2M" is placed at 1200000 whatever its further digits. The
        // diameter takes the raw number above instead.
        auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
        const CMapField* pField = pApp ? pApp->GetMapField(fieldId) : nullptr;
        if (!pField)
            return 0;
        pCell->GetValue(fieldId, &value, 0, HL_NONE, nullptr, nullptr, nullptr);
        CString text;
        value.GetFormatedText(text, static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
        return plancore::ParseDisplayNumber(text);
    }
    // Gives a fraction, not a percentage: 50 of 200 is 0.25. A total of zero answers 1 and avoids
    // the division.
    if (customId == QUADCFG_PERCENT_OF_SALES)
        return m_totalSales == 0 ? 1 : GetBubbleSalesVal(pCell) / m_totalSales;
    return CustomValue(pCell, customId);
}

double CQAGraph::GetBubbleXVal(const CCubeCell* pCell) const
{
    return m_pCfg ? MeasureValue(pCell, m_pCfg->GetHorizFieldId(), m_pCfg->GetHorizCustomId(), true) : 0;
}

double CQAGraph::GetBubbleYVal(const CCubeCell* pCell) const
{
    return m_pCfg ? MeasureValue(pCell, m_pCfg->GetVertFieldId(), m_pCfg->GetVertCustomId(), true) : 0;
}

double CQAGraph::GetBubbleSalesVal(const CCubeCell* pCell) const
{
    // Without a sales field each cell counts 0, so the total is 0 as well and the share of sales
    // becomes 1 for each bubble.
    if (!m_pCfg || !pCell || !m_pCfg->GetSalesFieldId())
        return 0;
    CDV value;
    pCell->GetValue(m_pCfg->GetSalesFieldId(), &value, 0, HL_NONE, nullptr, nullptr, nullptr);
    double number = 0;
    value.GetNum(&number);
    return number;
}

double CQAGraph::GetBubbleDiamVal(const CCubeCell* pCell) const
{
    return m_pCfg ? MeasureValue(pCell, m_pCfg->GetDiamFieldId(), m_pCfg->GetDiamCustomId(), false) : 0;
}

// ---- Geometry ----

void CQAGraph::ComputeBubbleScaleFactor(const CRect* pRect)
{
    const double w = pRect->Width();
    const double h = pRect->Height();
    // This is the diameter in pixels of the largest bubble, 0.24 of the diagonal: a 300 by 400
    // rectangle has a diagonal of 500 and gives 120.
    m_bubbleScale = 0.24 * std::sqrt(w * w + h * h);
}

double CQAGraph::GetBubbleDiameter(const CCubeCell* pCell, CRect*) const
{
    if (m_Dmax == 0)
        return 1.0;
    // The diameter, not the area, is proportional to the measure: 50 against a maximum of 200 at
    // scale 120 gives 30 pixels. Results under 1 are raised to 1 so that the bubble can still be
    // seen and hit.
    const double d = GetBubbleDiamVal(pCell) / m_Dmax * m_bubbleScale;
    return d < 1 ? 1.0 : d;
}

void CQAGraph::ComputePixelsPerUnit(const CRect* pRect)
{
    const double xRange = m_Xmax - m_Xmin;
    const double yRange = m_Ymax - m_Ymin;
    // A width of 440 with insets of 20 on both sides and a range of 100 gives 4 pixels per unit.
    // The result holds only for the ranges and insets of this moment, so a change of either needs
    // a new call.
    m_PPUx = xRange == 0 ? 1 : (pRect->Width() - m_insetLeft - m_insetRight) / xRange;
    m_PPUy = yRange == 0 ? 1 : (pRect->Height() - m_insetTop - m_insetBottom) / yRange;
}

int CQAGraph::RangeValToPoint(double x, double y, CPoint* pOut, const CRect* pRect) const
{
    CRect reference;
    if (pRect)
        reference = *pRect;
    else
        ClientRect(reference);
    pOut->x = plancore::round(m_PPUx * (x - m_Xmin)) + reference.left + m_insetLeft;
    // Pixels grow downwards and values upwards, so y is measured from the bottom edge, with the
    // range's minimum just above the bottom inset.
    pOut->y = reference.bottom - plancore::round(m_PPUy * (y - m_Ymin)) - m_insetBottom;
    return 1;
}

int CQAGraph::PointToRangeVal(const CPoint* pPoint, double* x, double* y) const
{
    // Undoes RangeValToPoint for the window: at 4 pixels per unit, inset 20 and minimum 0, pixel
    // 120 is value 25. It divides by the pixels per unit, which are 0 until ComputePixelsPerUnit
    // has run.
    CRect client;
    ClientRect(client);
    *x = (pPoint->x - m_insetLeft) / m_PPUx + m_Xmin;
    *y = (client.bottom - pPoint->y - m_insetBottom) / m_PPUy + m_Ymin;
    return 1;
}

void CQAGraph::GetBubbleRect(const CCubeCell* pCell, CRect& out) const
{
    CPoint centre;
    RangeValToPoint(GetBubbleXVal(pCell), GetBubbleYVal(pCell), &centre, nullptr);
    // Half the diameter is rounded up so that the square covers the whole bubble: a diameter of 5
    // gives a square of 6.
    const int h = static_cast<int>(std::ceil(GetBubbleDiameter(pCell) / 2));
    out.SetRect(centre.x - h, centre.y - h, centre.x + h, centre.y + h);
}

POSITION CQAGraph::FindBubbleByPoint(CPoint point) const
{
    // The head is drawn first, so walking from the tail finds the bubble on top where several
    // overlap. The position returned belongs to the bubble list, not to the plane.
    for (POSITION pos = m_bubbles.GetTailPosition(); pos;) {
        const POSITION at = pos;
        const auto* pBubble = static_cast<const BUBBLE_INFO*>(m_bubbles.GetPrev(pos));
        const CCubeCell* pCell = CellOf(pBubble);
        if (!pCell)
            continue;
        CPoint centre;
        RangeValToPoint(GetBubbleXVal(pCell), GetBubbleYVal(pCell), &centre, nullptr);
        const double r = GetBubbleDiameter(pCell) / 2;
        // The test is on the surrounding square, so its corners count as hits. The smallest
        // bubble, with r = 0.5, is hit only at its centre pixel.
        if (centre.x - r < point.x && point.x < centre.x + r && centre.y - r < point.y && point.y < centre.y + r)
            return at;
    }
    return nullptr;
}

void CQAGraph::AdjustRangeValsToFitBubbles(const CRect* pRect)
{
    ComputeBubbleScaleFactor(pRect);
    // Each fit starts from the raw ranges; starting from the shown ones would add the margins and
    // bubble allowances again at every resize.
    m_Xmin = m_baseXmin;
    m_Xmax = m_baseXmax;
    m_Ymin = m_baseYmin;
    m_Ymax = m_baseYmax;
    ComputePixelsPerUnit(pRect);
    CPoint topLeft, bottomRight;
    RangeValToPoint(m_Xmin, m_Ymax, &topLeft, pRect);
    RangeValToPoint(m_Xmax, m_Ymin, &bottomRight, pRect);
    int left = topLeft.x, top = topLeft.y, right = bottomRight.x, bottom = bottomRight.y;
    for (POSITION pos = m_pPlane ? m_pPlane->GetHeadPosition() : nullptr; pos;) {
        const CCubeCell* pCell = m_pPlane->GetNext(pos);
        CRect r;
        GetBubbleRect(pCell, r);
        // The new limits are held back until both sides are tested, because PointToRangeVal reads
        // m_Xmin and a change between the two tests would shift the second conversion.
        double newXmin = m_Xmin, newXmax = m_Xmax;
        double x = 0, y = 0;
        // A bubble reaching past the edge pushes the limit out: one of radius 30 centred on the
        // minimum, at 4 pixels per unit, lowers it by 7.5.
        if (r.left < left) {
            const CPoint corner(r.left, r.top);
            PointToRangeVal(&corner, &x, &y);
            left = r.left;
            newXmin = x;
        }
        if (r.right > right) {
            const CPoint corner(r.right, r.top);
            PointToRangeVal(&corner, &x, &y);
            right = r.right;
            newXmax = x;
        }
        m_Xmin = newXmin;
        m_Xmax = newXmax;
        double newYmin = m_Ymin, newYmax = m_Ymax;
        if (r.top < top) {
            const CPoint corner(r.left, r.top);
            PointToRangeVal(&corner, &x, &y);
            top = r.top;
            newYmax = y;
        }
        if (r.bottom > bottom) {
            const CPoint corner(r.right, r.bottom);
            PointToRangeVal(&corner, &x, &y);
            bottom = r.bottom;
            newYmin = y;
        }
        m_Ymin = newYmin;
        m_Ymax = newYmax;
    }
    // The margin is 5 value units, not pixels, on each side. It also makes a range with a single
    // value at least 10 wide.
    m_Xmin -= 5;
    m_Ymin -= 5;
    m_Xmax += 5;
    m_Ymax += 5;
    // The zoom narrows the finished ranges, so it follows the margins; ComputeVals comes last
    // because ticks, scale and origin depend on what is really shown.
    ApplyZoom();
    ComputeVals();
}

void CQAGraph::ComputeVals()
{
    CRect rect;
    ClientRect(rect);
    ComputeBubbleScaleFactor(&rect);
    const double plotWidth = rect.Width() - m_insetLeft - m_insetRight - 1;
    // Aims at one tick for about every 50 pixels across and 25 down: a range of 300 over 500
    // pixels makes 10 steps of 30.
    m_xTick = plancore::TickInterval(std::ceil((m_Xmax - m_Xmin) / (plotWidth / 50.0)));
    const double plotHeight = rect.Height() - m_insetTop - m_insetBottom - 1;
    m_yTick = plancore::TickInterval(static_cast<int>(std::ceil((m_Ymax - m_Ymin) / (plotHeight / 25.0))));
    // Equal limits are spread before the scale is computed, as ComputePixelsPerUnit would
    // otherwise fall back to 1 pixel per unit.
    if (m_Xmax == m_Xmin) {
        m_Xmin -= 5;
        m_Xmax += 5;
    }
    if (m_Ymax == m_Ymin) {
        m_Ymin -= 5;
        m_Ymax += 5;
    }
    ComputePixelsPerUnit(&rect);
    m_origin.x = static_cast<int>(std::floor((m_Ox - m_Xmin) * m_PPUx)) + m_insetLeft;
    // Measured from the top, hence from the maximum: an origin of 40 under a maximum of 100, at 2
    // pixels per unit and a top inset of 60, lies at pixel 180.
    m_origin.y = static_cast<int>(std::floor((m_Ymax - m_Oy) * m_PPUy)) + m_insetTop;
}

int CQAGraph::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CQAGraph::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_Xmin == 0 && m_Xmax == 0 && m_Ymin == 0 && m_Ymax == 0)
        return;
    const CRect rect(0, 0, cx, cy);
    // The zoom level is untouched, so the same part of the ranges is fitted to the new size.
    AdjustRangeValsToFitBubbles(&rect);
}

void CQAGraph::OnDestroy()
{
    // The item editor's window goes with the graph.
    if (m_pIEFrame && ::IsWindow(m_pIEFrame->GetSafeHwnd()))
        m_pIEFrame->DestroyWindow();
    // Both pointers are cleared because the editor is the frame's view and goes with it.
    m_pIEFrame = nullptr;
    m_pItemEditor = nullptr;
    CWnd::OnDestroy();
}

// ---- Colours ----

DWORD CQAGraph::GetBubbleColor(const CCubeCell* pCell) const
{
    if (m_bShowHighlighting && m_pHighlight && m_pHighlightMap)
        return m_pHighlightMap->GetColor(pCell);
    const double x = GetBubbleXVal(pCell);
    const double y = GetBubbleYVal(pCell);
    int quadrant = 0;
    // Quadrants run from 1 at the upper right through upper left and lower left to 4 at the lower
    // right. A value equal to the origin counts as right or upper: with the origin at (40, 10),
    // the point (40, 5) is in quadrant 4.
    if (x < m_Ox)
        quadrant = y < m_Oy ? 3 : 2;
    else
        quadrant = y < m_Oy ? 4 : 1;
    return GetColorByQuadrant(quadrant);
}

DWORD CQAGraph::GetColorByQuadrant(int quadrant) const
{
    // Quadrants count from 1 and the configuration's colours from 0; another number, or no
    // configuration, gives plain green.
    if (quadrant >= 1 && quadrant <= 4 && m_pCfg)
        return m_pCfg->GetQuadColor(quadrant - 1);
    return RGB(0, 255, 0);
}
