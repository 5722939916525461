#include "QAGraphView.h"

IMPLEMENT_DYNCREATE(CQAGraphView, CView)

CQAGraphView::CQAGraphView() = default;

CQAGraphView::~CQAGraphView() = default;

// The graph window the view hosts draws the bubbles.
void CQAGraphView::OnDraw(CDC*) {}

void CQAGraphView::OnInitialUpdate()
{
    CMDILayoutWnd::ReadParams(this, m_frame);
    CView::OnInitialUpdate();
}

void CQAGraphView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    GetClientRect(&m_graphArea);
}

void CQAGraphView::OnClose() { m_frame.DeleteDrillPlanes(); }
