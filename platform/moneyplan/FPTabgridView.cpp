#include "FPTabgridView.h"

IMPLEMENT_DYNCREATE(CFPTabgridView, CView)

CFPTabgridView::CFPTabgridView() = default;

CFPTabgridView::~CFPTabgridView() = default;

void CFPTabgridView::OnDraw(CDC*) {}
