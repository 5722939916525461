#include "StoreDirView.h"

IMPLEMENT_DYNCREATE(CStoreDirView, CView)

CStoreDirView::CStoreDirView() = default;
CStoreDirView::~CStoreDirView() = default;

void CStoreDirView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetWindowText("Store Directory");
}

void CStoreDirView::OnDraw(CDC*) {}

void CStoreDirView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    GetClientRect(&m_listArea);
}

void CStoreDirView::OnClose() { m_bClosing = TRUE; }
