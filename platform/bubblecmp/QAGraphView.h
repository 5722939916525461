// CQAGraphView: the quadrant analysis view that hosts the comparative analysis graph of the
// global document. It starts from the drill planes its layout frame hands over: the last
// plane's location expressions are the stores it compares.
#pragma once

#include "MDILayoutWnd.h"

#include "afxwin.h"

class CQAGraphView : public CView, public CLayoutFrameView {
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

protected:
    CLayoutFrameParams m_frame;  // what the frame handed over (the view's own copies)
    CRect m_graphArea;
};
