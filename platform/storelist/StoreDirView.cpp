#include "StoreDirView.h"

IMPLEMENT_DYNCREATE(CStoreDirView, CView)

CStoreDirView::CStoreDirView() = default;
CStoreDirView::~CStoreDirView() = default;

void CStoreDirView::OnDraw(CDC*) {}
