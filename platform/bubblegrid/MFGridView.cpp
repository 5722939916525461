#include "MFGridView.h"

IMPLEMENT_DYNCREATE(CMFGridView, CGXGridView)

CMFGridView::CMFGridView() = default;

CMFGridView::~CMFGridView() = default;

void CMFGridView::OnInitialUpdate()
{
    CMDILayoutWnd::ReadParams(this, m_frame);
    CGXGridView::OnInitialUpdate();
}
