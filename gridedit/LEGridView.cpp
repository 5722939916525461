#include "LEGridView.h"

IMPLEMENT_DYNCREATE(CLEGridView, CView)

CLEGridView::CLEGridView() = default;

CLEGridView::~CLEGridView() = default;

// The rows and columns are drawn by the grid the view gets from the grid kit.
void CLEGridView::OnDraw(CDC*) {}
