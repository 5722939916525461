#include "QEGridView.h"

IMPLEMENT_DYNCREATE(CQEGridView, CGXGridView)

CQEGridView::CQEGridView() = default;

CQEGridView::~CQEGridView() = default;

void CQEGridView::OnInitialUpdate()
{
    CMDILayoutWnd::ReadParams(this, m_frame);
    CGXGridView::OnInitialUpdate();
}
