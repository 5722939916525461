// CHighlightArrow: the highlight scale inside the highlight editor: the zones of one
// highlight as coloured bands between two arrow heads, its breakpoints as markers with their
// values, and in the Lowest N and Highest N modes one double arrow in the threshold colour.
// A click selects a zone, a double click also asks the editor for its colour.
#pragma once

#include "Label.h"

#include "afxwin.h"

#include <memory>

class CGenericData;
class CHighlightEditor;
class CPolygon;
class FHighlight;
class FHighlightBreakpoint;
class FHighlightZone;
class FHighlightInterval;

class CHighlightArrow : public CWnd {
public:
    // The window id the editor creates the scale with.
    enum { IDC_SCALE = 132 };

    CHighlightArrow(FHighlight* pHighlight, CHighlightEditor* pEditor);
    ~CHighlightArrow() override;

    // Shows another highlight (not owned); the selection is cleared.
    void SetHighlight(FHighlight* pHighlight);
    FHighlight* GetHighlight() const { return m_pHighlight; }

    void ClearSelection();
    FHighlightBreakpoint* GetSelectedBreakpoint() const { return m_pSelBreakpoint; }
    FHighlightInterval* GetSelectedInterval() const { return m_pSelInterval; }
    // The selected interval, else the selected breakpoint (as its zone); null when none.
    FHighlightZone* GetSelectedZone() const;

    // Where a value stands on the scale between the least and greatest breakpoint values.
    int ValueToX(const CGenericData& value) const;
    // Whether the geometry was made (a window wider and higher than 10 pixels).
    BOOL HasGeometry() const { return m_bGeometry; }
    // The scale's geometry in client coordinates.
    int ScaleLeft() const { return m_nScaleLeft; }
    int ScaleRight() const { return m_nScaleRight; }
    int BandTop() const { return m_nBandTop; }
    int BandBottom() const { return m_nBandBottom; }
    int LabelTop() const { return m_nLabelTop; }
    int LabelBottom() const { return m_nLabelBottom; }
    int Tip() const { return m_nTip; }
    int HalfWidth() const { return m_nHalfWidth; }
    const CPolygon& LeftArrow() const { return *m_pLeftArrow; }
    const CPolygon& RightArrow() const { return *m_pRightArrow; }
    // The outline of an interval and the marker of a breakpoint.
    CPolygon IntervalOutline(const FHighlightInterval& interval) const;
    CPolygon BreakpointMarker(const FHighlightBreakpoint& point) const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsRankedMode() const;
    void FindBounds() const;
    void ComputeGeometry(const CRect& client);
    BOOL Inside(const CPolygon& outline, CPoint point) const;
    void DrawZone(CDC& dc, const CPolygon& outline, COLORREF colour, BOOL selected) const;
    void DrawBreakpoint(CDC& dc, const FHighlightBreakpoint& point, BOOL selected) const;
    // Selects what lies under the point; TRUE when the selection changed.
    BOOL SelectAt(CPoint point);
    CString LabelText(const FHighlightBreakpoint& point) const;

    FHighlight* m_pHighlight;
    CHighlightEditor* m_pEditor;
    FLabelFormat m_labelFormat;
    BOOL m_bGeometry = FALSE;
    int m_nLabelTop = 0, m_nLabelBottom = 0, m_nBarbTop = 0, m_nBandTop = 0, m_nTip = 0, m_nBandBottom = 0,
        m_nBarbBottom = 0;
    int m_nLeftPoint = 0, m_nLeftHead = 0, m_nScaleLeft = 0, m_nMiddle = 0, m_nScaleRight = 0, m_nRightHead = 0,
        m_nRightPoint = 0, m_nHalfWidth = 0;
    std::unique_ptr<CPolygon> m_pLeftArrow;
    std::unique_ptr<CPolygon> m_pRightArrow;
    FHighlightBreakpoint* m_pSelBreakpoint = nullptr;
    FHighlightInterval* m_pSelInterval = nullptr;
    // The least and greatest breakpoint values while painting or hit testing (index into the
    // breakpoints; -1 without breakpoints).
    mutable int m_nLeast = -1;
    mutable int m_nGreatest = -1;
};
