// What the quadrant analysis view asks of the comparative analysis graph it hosts, and of the
// application that makes it. The graph (CQAGraph) and the customize dialog live in the shell,
// above this library: the shell derives the graph from CQAGraphBase and registers a
// CQAGraphLink at start-up (CQAGraphView::SetLink).
#pragma once

#include "HierarchyLevel.h"

#include "afxwin.h"

class CCfgMgr;
class CCubeCell;
class CPlane;
class CPrintInfo;
class CQAGraphView;
class CQuadCfg;
class FHighlight;
class FLabel;

class CQAGraphBase : public CWnd {
public:
    // Binds the graph to the plane and rebuilds its bubbles, ranges and legend.
    virtual void SetPlane(const CPlane* pPlane, HL_TYPE locLevel, HL_TYPE prodLevel) = 0;
    virtual void SetGraphCfg(CQuadCfg* pCfg) = 0;
    virtual void SetBubbleLabel(FLabel* pLabel) = 0;
    virtual void SetHighlight(FHighlight* pHighlight) = 0;
    // Whether the bubbles show the highlight's colours and their labels.
    virtual int GetShowHighlighting() const = 0;
    virtual void SetShowHighlighting(int show) = 0;
    virtual int GetShowLabels() const = 0;
    // Ranges and origin again from the plane's values.
    virtual void RecomputeRangeVals() = 0;

    // Printing into a rectangle of the printer DC; the legend's entries first to last.
    virtual void PrintGraph(CDC* pDC, CPrintInfo* pInfo, CRect& rect) = 0;
    virtual void PrintLegend(CDC* pDC, CPrintInfo* pInfo, CRect& rect, int first, int last) = 0;
    // The number of legend entries (0 without a legend).
    virtual int GetLegendCount() const = 0;
    // Where a new legend goes in the graph's client area: a band at the right.
    virtual void GetGraphLegendRect(CRect& out) const = 0;
    static constexpr int kLegendId = 144;

    // The commands of the graph's context menu that the host routes back to the graph.
    virtual void OnBrowseMode() = 0;
    virtual void OnSendBubblesToBack() = 0;
    virtual void OnEditBubble() = 0;
    virtual void OnViewHighlighting() = 0;
    virtual void OnLabelFont(int skipDialog) = 0;
    virtual void ToggleGraphLegend() = 0;
    // Zoom In and Zoom Out: half or twice the ranges shown.
    virtual void OnZoomIn() = 0;
    virtual void OnZoomOut() = 0;

    // The primary selection's cell (null when none) and the number of selected bubbles.
    virtual const CCubeCell* GetSelected() = 0;
    virtual int GetNumSelected() = 0;
};

class CQAGraphLink {
public:
    // A new graph (not yet a window) for the view; the view creates and owns it.
    virtual CQAGraphBase* NewGraph(CQAGraphView* pView) = 0;
    // The application's configuration manager; null without a connection.
    virtual CCfgMgr* GetCfgMgr() = 0;
    // "Customize...": the customize dialog on the view's quadrant set.
    virtual void Customize(CQAGraphView* pView) = 0;
    // A drill-down into the cell (the head of the graph's selection).
    virtual void DrillDown(CQAGraphView* pView, const CCubeCell* pCell) = 0;

protected:
    ~CQAGraphLink() = default;
};
