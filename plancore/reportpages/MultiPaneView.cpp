#include "reportpages/MultiPaneView.h"

IMPLEMENT_DYNCREATE(CMultiPaneView, CView)

CMultiPaneView::CMultiPaneView() = default;

CMultiPaneView::~CMultiPaneView()
{
    for (INT_PTR i = 0; i < m_panes.GetSize(); ++i)
        delete m_panes[i];
}

void CMultiPaneView::OnDraw(CDC*) {}
