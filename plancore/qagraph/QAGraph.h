// CQAGraph: the comparative analysis graph, a child window of the quadrant analysis view. Every
// cell of its plane is a bubble placed by a horizontal and a vertical measure, sized by a
// diameter measure and filled with its quadrant's colour (or its highlight colour); two axes
// cross at the origin, with ticks, titles and a legend list box. The measures, titles and
// colours come from a quadrant configuration (CQuadCfg). Model and scaling in QAGraph.cpp,
// painting and printing in QAGraphDraw.cpp, the mouse and the commands in QAGraphInput.cpp,
// the legend in QAGraphLegend.cpp.
#pragma once

#include "QAGraphLink.h"

#include "HierarchyLevel.h"

#include "afxwin.h"

#include <memory>
#include <vector>

class CCubeCell;
class CIEFrameWnd;
class CItemEditor;
class CPlane;
class CQAGraphLegend;
class CQuadCfg;
class FHighlight;
class FHighlightMap;
class FLabel;
class FLabelMap;

namespace plancore {
// The rounding of every pixel computation of the graph: half up for non-negative values, down
// for every negative value that is not whole (round(-2.2) is -3). Not std::round, whose name
// it would hide.
int round(double x);
// The number a cell's display text stands for: a leading "-", "$" and pound sign (with a
// blank after it) dropped, "K" and then "M" multiplying (the text cut at the first of each),
// commas removed, then the leading decimal number (0 for none).
double ParseDisplayNumber(const CString& text);
// The tick interval for d value units per tick step (rounded up): d less its remainder by a
// power of ten (10, 100 or 1000, the largest not above d / 10), plus that power when the
// remainder is 5 or more; 0 becomes 10.
double TickInterval(double d);
// The first tick of a range starting at low: ceil(low) rounded to a multiple of 10 (halves
// away from zero for positive remainders of 5 or more).
double FirstTick(double low);
// The ticks of a range: from its first tick in steps of the interval while below high - 10.
std::vector<double> TickValues(double low, double high, double interval);
// The text of a tick value: "2.50M" above a million, else the whole number.
CString TickText(double value);
}  // namespace plancore

enum QAGRAPH_MODE {
    QAGRAPH_NORMAL = 0,
    QAGRAPH_BROWSE = 1,       // the item editor shows the cell under the mouse
    QAGRAPH_BROWSE_EDIT = 2,  // one bubble opened for editing from browse mode
    QAGRAPH_EDIT = 3,         // one bubble opened for editing from normal mode
    QAGRAPH_COMPACT = 4,      // insets of 5, no ticks or labels, left button ignored
};

// One bubble, and one selection record: the position of its cell in the plane.
struct BUBBLE_INFO {
    POSITION pos = nullptr;
};

class CQAGraph : public CQAGraphBase {
    DECLARE_DYNCREATE(CQAGraph)
public:
    CQAGraph(const CPlane* pPlane = nullptr, QAGRAPH_MODE mode = QAGRAPH_NORMAL, CQuadCfg* pCfg = nullptr);
    ~CQAGraph() override;

    // ---- Binding ----
    void SetPlane(const CPlane* pPlane, HL_TYPE locLevel, HL_TYPE prodLevel) override;
    void SetGraphCfg(CQuadCfg* pCfg) override { m_pCfg = pCfg; }
    void SetMode(QAGRAPH_MODE mode);
    QAGRAPH_MODE GetMode() const { return m_mode; }
    void RecomputeRangeVals() override;
    void SetOrigin(double x, double y) { SetOriginVals(x, y); }
    void SetOriginVals(double x, double y)
    {
        m_Ox = x;
        m_Oy = y;
    }
    void GetOriginVals(double* x, double* y) const
    {
        *x = m_Ox;
        *y = m_Oy;
    }
    void GetXRange(double* low, double* high) const
    {
        *low = m_Xmin;
        *high = m_Xmax;
    }
    void GetYRange(double* low, double* high) const
    {
        *low = m_Ymin;
        *high = m_Ymax;
    }
    double GetXPixelsPerUnit() const { return m_PPUx; }
    double GetYPixelsPerUnit() const { return m_PPUy; }
    CPoint GetOriginPixel() const { return m_origin; }
    double GetBubbleScale() const { return m_bubbleScale; }
    double GetTotalSales() const { return m_totalSales; }
    double GetXTickInterval() const { return m_xTick; }
    double GetYTickInterval() const { return m_yTick; }

    CQuadCfg* GetGraphCfg() const { return m_pCfg; }
    const CPlane* GetPlane() const { return m_pPlane; }
    HL_TYPE GetCurrentLevel() const { return m_locLevel; }
    HL_TYPE GetProdLevel() const { return m_prodLevel; }
    FLabel* GetTitleLabel() const { return m_pTitleLabel.get(); }
    FLabel* GetBubbleLabel() const { return m_pBubbleLabel; }
    CQAGraphLegend* GetGraphLegend() const { return m_pLegend.get(); }
    int GetShowLabels() const override { return m_bShowLabels; }
    int GetShowOverlays() const { return m_bShowOverlays; }
    int GetShowGraphLegend() const { return m_bShowLegend; }
    int GetShowHighlighting() const override { return m_bShowHighlighting; }
    void SetShowHighlighting(int show) override { m_bShowHighlighting = show; }
    void SetBubbleLabel(FLabel* pLabel) override;
    void SetHighlight(FHighlight* pHighlight) override;
    void UpdateBubbleLabelMap();
    void SetShowLabels(int show);
    void SetShowOverlays(int show);
    // Nonzero when the graph has NO bubbles: the answer is the list's emptiness test, as the
    // host's callers read it. New callers use IsEmpty.
    int HasBubbles() const;
    bool IsEmpty() const;
    // The bubbles in drawing order (the head at the back).
    const CPtrList& GetBubbles() const { return m_bubbles; }
    LOGFONT GetGraphTitleFont() const;
    void SetGraphTitleFont(const LOGFONT& font);
    // The bubble label's font; a default font without a bubble label.
    LOGFONT GetGraphBubbleFont() const;
    void SetGraphBubbleFont(const LOGFONT& font);

    // ---- Values and geometry ----
    double GetBubbleXVal(const CCubeCell* pCell) const;
    double GetBubbleYVal(const CCubeCell* pCell) const;
    double GetBubbleSalesVal(const CCubeCell* pCell) const;
    double GetBubbleDiamVal(const CCubeCell* pCell) const;
    double GetBubbleDiameter(const CCubeCell* pCell, CRect* pUnused = nullptr) const;
    void GetBubbleRect(const CCubeCell* pCell, CRect& out) const;
    POSITION FindBubbleByPoint(CPoint point) const;
    int RangeValToPoint(double x, double y, CPoint* pOut, const CRect* pRect) const;
    int PointToRangeVal(const CPoint* pPoint, double* x, double* y) const;
    DWORD GetBubbleColor(const CCubeCell* pCell) const;
    DWORD GetColorByQuadrant(int quadrant) const;
    void AdjustRangeValsToFitBubbles(const CRect* pRect);
    void ComputePixelsPerUnit(const CRect* pRect);
    void ComputeBubbleScaleFactor(const CRect* pRect);
    void ComputeVals();
    // Where a bubble of the cell is drawn in the rectangle: its centre's pixel (floored, while
    // RangeValToPoint rounds, so it may be a pixel off the hit-test centre).
    CPoint GetDrawnCentre(const CCubeCell* pCell, const CRect& rect) const;
    // The cell of a bubble (or selection) record; null for none.
    const CCubeCell* CellOf(const BUBBLE_INFO* pBubble) const;

    // ---- Drawing and printing (QAGraphDraw.cpp) ----
    void PrintGraph(CDC* pDC, CPrintInfo* pInfo, CRect& rect) override;
    void PrintLegend(CDC* pDC, CPrintInfo* pInfo, CRect& rect, int first, int last) override;
    int GetLegendCount() const override;
    void ComputePrintVals(const CRect* pRect);
    static void ScaleLogFontForPrinting(LOGFONT& font, const CRect& a, const CRect& b);
    // The whole graph into the DC (the window's paint, a print, or a bitmap a caller made).
    void DrawGraph(CDC* pDC, const CRect* pRect, int printing);

    // ---- Interaction (QAGraphInput.cpp) ----
    int DeselectSelected(const BUBBLE_INFO* pBubble);
    const CCubeCell* GetSelected() override;
    int GetNumSelected() override { return static_cast<int>(m_selection.GetCount()); }
    // The selection's plane positions, primary first.
    const CPtrList& GetSelection() const { return m_selection; }
    void OnBrowseMode() override;
    void OnSendBubblesToBack() override;
    void OnEditBubble() override;
    void OnViewHighlighting() override;
    void OnLabelFont(int skipDialog) override;
    // The item editor closed (editorClosed: its window is going away by itself) or is to be
    // hidden; the mode goes back to browse or normal, the legend refilled after an edit.
    void KillBrowseMode(int editorClosed);
    // Zoom In shows half of each range shown, about the primary selection's value point (else
    // about the middle of what is shown); Zoom Out twice as much, about the middle, up to the
    // fitted ranges. The shown part stays within the fitted ranges, and each fit (a new size,
    // new values) keeps the zoom; a new plane shows whole. A zoom that cannot go further beeps.
    void OnZoomIn() override;
    void OnZoomOut() override;
    // 0 when the fitted ranges show, n when 1/2^n of each.
    int GetZoomLevel() const { return m_zoomLevel; }
    static constexpr int kMaxZoomLevel = 6;
    // The item editor over the graph: made on first use (read-only unless readOnly is 0),
    // then shown or hidden; its levels follow the graph's.
    CItemEditor* CreateItemEditor(int readOnly);
    void ShowItemEditor(int readOnly, int show);
    void UpdateItemEditorLevels();
    CIEFrameWnd* GetItemEditorFrame() const { return m_pIEFrame; }
    CItemEditor* GetItemEditor() const { return m_pItemEditor; }

    // ---- Legend (QAGraphLegend.cpp) ----
    void RefreshGraphLegend();
    void GetGraphLegendRect(CRect& out) const override;
    void ToggleGraphLegend() override;

protected:
    void DrawBubble(CDC* pDC, const BUBBLE_INFO* pBubble, const CRect* pRect);
    void DrawAxes(CDC* pDC, const CRect* pRect);
    void DrawGridLines(CDC* pDC, const CRect* pRect, int printing);
    void DrawGraphLegend(CDC* pDC, const CRect* pRect);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLegendBubbleSelected();
    afx_msg void OnLegendBubbleDrillDown();
    DECLARE_MESSAGE_MAP()

private:
    // The measure of a field id, or of a custom measure when the id is 0.
    double MeasureValue(const CCubeCell* pCell, WORD fieldId, int customId, bool parseText) const;
    double CustomValue(const CCubeCell* pCell, int customId) const;
    void SetInsetsByMode();
    void ClientRect(CRect& rect) const;
    void EmptyBubbles();
    // The bubble of the plane position, from the head of the bubble list; null when none.
    POSITION FindBubbleOfCell(POSITION planePos) const;
    void SelectOnly(POSITION planePos, bool invalidate);
    // The fitted ranges narrowed to the zoom's part of them.
    void ApplyZoom();
    // Fits again at the zoom level and repaints.
    void Rezoom();
    // The host view of bubblecmp (the parent), or null.
    CQAGraphView* HostView() const;

    CPtrList m_bubbles;    // BUBBLE_INFO*, owned; head drawn first
    CPtrList m_selection;  // BUBBLE_INFO*, owned; head is the primary selection
    CQuadCfg* m_pCfg = nullptr;
    const CPlane* m_pPlane = nullptr;
    CIEFrameWnd* m_pIEFrame = nullptr;     // its window destroyed with the graph
    CItemEditor* m_pItemEditor = nullptr;  // the frame's view
    HL_TYPE m_locLevel = HL_NONE;
    HL_TYPE m_prodLevel = HL_NONE;
    QAGRAPH_MODE m_mode = QAGRAPH_NORMAL;
    std::unique_ptr<CQAGraphLegend> m_pLegend;
    std::unique_ptr<FLabel> m_pTitleLabel;
    FLabel* m_pBubbleLabel = nullptr;
    std::unique_ptr<FLabelMap> m_pBubbleLabelMap;
    FHighlight* m_pHighlight = nullptr;
    std::unique_ptr<FHighlightMap> m_pHighlightMap;
    int m_bShowLabels = 1;
    int m_bShowLegend = 1;
    int m_bShowHighlighting = 0;
    int m_bShowOverlays = 1;
    int m_titleBand = 40;
    int m_sideMargin = 20;
    int m_tickBoxWidth = 50;
    int m_tickBoxHeight = 20;
    int m_legendBand = 110;
    double m_Xmin = -9999.0, m_Xmax = -9999.0, m_Ymin = -9999.0, m_Ymax = -9999.0;
    double m_baseXmin = -9999.0, m_baseXmax = -9999.0, m_baseYmin = -9999.0, m_baseYmax = -9999.0;
    double m_Ox = -9999.0, m_Oy = -9999.0;
    double m_Dmax = 0;
    CPoint m_origin{-9999, -9999};
    double m_xTick = 50.0, m_yTick = 25.0;
    double m_PPUx = 0, m_PPUy = 0;
    int m_insetLeft = 0, m_insetRight = 0, m_insetTop = 0, m_insetBottom = 0;
    double m_bubbleScale = 0;
    int m_zoomLevel = 0;
    double m_zoomX = 0, m_zoomY = 0;  // the value point the zoomed part is centred on
    double m_totalSales = 0;
    // The part of the window being painted (empty: all of it); the bubbles whose value point
    // lies outside it are not drawn again.
    CRect m_paintRect;
};
