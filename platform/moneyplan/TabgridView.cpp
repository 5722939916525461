#include "TabgridView.h"

IMPLEMENT_DYNCREATE(CTabgridView, CGXGridView)

CTabgridView::CTabgridView() = default;

CTabgridView::~CTabgridView() = default;

void CTabgridView::OnInitialUpdate()
{
    CMDILayoutWnd::ReadParams(this, m_frame);
    CGXGridView::OnInitialUpdate();
}
