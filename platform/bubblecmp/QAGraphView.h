// CQAGraphView: the quadrant analysis view that hosts the comparative analysis graph of the
// global document. It starts from the drill planes its layout frame hands over: the last
// plane's location expressions name the stores it compares. It binds the graph to the plane
// of those stores with the default quadrant set's configuration of its merchandise level, the
// bubble labels and the highlight, routes the graph's context-menu commands and prints it.
#pragma once

#include "MDILayoutWnd.h"
#include "QAGraphLink.h"

#include "afxwin.h"

#include <memory>

class CHighlightSet;
class CLabelSet;
class CPlane;
class CQuadSet;
class CSavedFilter;
class FLabel;
struct CBookmarkState;

class CQAGraphView : public CView, public CLayoutFrameView {
    DECLARE_DYNCREATE(CQAGraphView)
public:
    CQAGraphView();
    ~CQAGraphView() override;

    // The shell's graph maker, registered at start-up; without it the view shows nothing.
    static void SetLink(CQAGraphLink* pLink);
    static CQAGraphLink* GetLink();

    void OnDraw(CDC* pDC) override;
    // Copies its frame's levels and drill planes, then makes the graph and binds it.
    void OnInitialUpdate() override;

    // The drill planes the view starts from; the last one shows.
    const CArray<CDrillPlane*, CDrillPlane*>* GetDrillPlaneArray() const { return &m_frame.drillPlanes; }
    // The stores' level (the level of the last drill plane's locations) and the merchandise
    // level the quadrant configuration is taken for.
    HL_TYPE GetCurrentLocLevel() const { return m_locLevel; }
    HL_TYPE GetCurrentProdLevel() const { return m_frame.level; }

    // The hosted graph; null before the initial update or without the shell's link.
    CQAGraphBase* GetGraph() const { return m_pGraph.get(); }
    // The plane of the stores shown; null when there is none.
    const CPlane* GetPlane() const { return m_pPlane; }
    // The quadrant set in use (owned by the view); SetQuadSet takes another one (and frees
    // the one held) and binds the graph to its configuration of the current level.
    CQuadSet* GetQuadSet() const { return m_pQuadSet; }
    void SetQuadSet(CQuadSet* pSet);
    // The bubble label set (owned by the view); null when the view labels the bubbles with
    // the stores' names. SetBubbleLabelSet takes another one and relabels the bubbles.
    CLabelSet* GetBubbleLabelSet() const { return m_pLabelSet; }
    void SetBubbleLabelSet(CLabelSet* pSet);
    // The graph's configuration again (after the customize dialog changed it) and a repaint.
    void RefreshGraph();

    // Saved views. The location compared: the last drill step's one location, else the cell
    // it drilled into; null when there is neither.
    CCubeCell* GetRootCell() const;
    // Non-zero when the last drill step compares several locations: no one root to save.
    int HasMultipleLocs() const;
    // The merchandise node the graph compares at: the id (field 1) of the last drill step's
    // first category cell; 0 when it names none.
    void GetTreeIdfromRootCell(long& treeId) const;
    // The highlight set of the bubbles (owned); null until a saved view gives one.
    CHighlightSet* GetHighlightSet() const { return m_pHighlightSet; }
    // The saved filter whose conditions the stores are read with too; null for none.
    CSavedFilter* GetFilterSet() const;
    // A saved view's quadrant, bubble label and highlight sets (highlighting on) and saved
    // filter by their ids; an id of 0, or one the configuration manager does not know, keeps
    // the view's. The stores are read again.
    void ApplyBookMark(const CBookmarkState* pMark);

    // A double click on a bubble or its legend line: the graph's primary selection.
    virtual void OnDrillDown();

    // Sized: the hosted graph takes the view's new client area.
    virtual void OnSize(UINT nType, int cx, int cy);
    // Closing: the view lets go of its drill planes, so that a closing view no longer shows
    // the stores it compared.
    virtual void OnClose();
    // The area the hosted graph fills; empty before the first sizing.
    const CRect& GetGraphArea() const { return m_graphArea; }

    void OnLayoutFrameSize(CMDILayoutWnd*, int cx, int cy) override { OnSize(SIZE_RESTORED, cx, cy); }
    BOOL OnLayoutFrameClose() override
    {
        OnClose();
        return TRUE;
    }

    // Printing: the graph on the first page's upper part, its legend below and on the pages
    // after, as many entries as fit.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    afx_msg void OnCustomize();
    afx_msg void OnOverlay();
    afx_msg void OnBrowse();
    afx_msg void OnSendToBack();
    afx_msg void OnEditBubble();
    afx_msg void OnViewHighlighting();
    afx_msg void OnViewLegend();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateHighlighting(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CLayoutFrameParams m_frame;  // what the frame handed over (the view's own copies)
    CRect m_graphArea;
    // Where the view last saw the legend placed by the graph or by itself (not by the user).
    CRect m_legendPlaced;

private:
    // The plane of the last drill plane's stores, from the document.
    void BindPlane();
    // The frame's title: the window's kind and the locations it compares.
    void SetFrameTitle();
    // The graph's label: the label set's label of the stores' level, else the stores' names.
    void BindBubbleLabel();
    void ReleasePlane();

    std::unique_ptr<CQAGraphBase> m_pGraph;
    HL_TYPE m_locLevel = HL_STORE;
    const CPlane* m_pPlane = nullptr;   // lent by the document
    CQuadSet* m_pQuadSet = nullptr;     // owned
    CLabelSet* m_pLabelSet = nullptr;   // owned
    CHighlightSet* m_pHighlightSet = nullptr;  // owned
    std::unique_ptr<CSavedFilter> m_pSavedFilter;  // a saved view's
    // The highlight of the stores' level of the set, to the graph.
    void BindHighlight();
    std::unique_ptr<FLabel> m_pNameLabel;  // the stores' names, without a label set
};
