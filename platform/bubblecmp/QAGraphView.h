// CQAGraphView: the quadrant analysis view that hosts the comparative analysis graph of the
// global document. It starts from the drill planes its layout frame hands over: the last
// plane's location expressions are the stores it compares.
#pragma once

#include "MDILayoutWnd.h"

#include "afxwin.h"

class CQAGraphView : public CView {
    DECLARE_DYNCREATE(CQAGraphView)
public:
    CQAGraphView();
    ~CQAGraphView() override;

    void OnDraw(CDC* pDC) override;
    // Copies its frame's levels and drill planes.
    void OnInitialUpdate() override;

    // The drill planes the view starts from; the last one shows.
    const CArray<CDrillPlane*, CDrillPlane*>* GetDrillPlaneArray() const { return &m_frame.drillPlanes; }
    HL_TYPE GetCurrentLocLevel() const { return m_frame.level; }

protected:
    CLayoutFrameParams m_frame;  // what the frame handed over (the view's own copies)
};
