#include "LEGridView.h"

#include "shell/DrillPlane.h"

IMPLEMENT_DYNCREATE(CLEGridView, CView)

CLEGridView::CLEGridView() = default;

CLEGridView::~CLEGridView() = default;

// The rows and columns are drawn by the grid the view gets from the grid kit.
void CLEGridView::OnDraw(CDC*) {}

void CLEGridView::OnInitialUpdate()
{
    if (CMDILayoutWnd::ReadParams(this, m_frame)) {
        m_pContextCell = m_frame.pPlanogramCell;
        m_pPogCell = m_frame.pPlanogramCell;
    }
    CView::OnInitialUpdate();
}

