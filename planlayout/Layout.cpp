#include "Layout.h"

IMPLEMENT_DYNCREATE(CLayout, CView)

CLayout::CLayout() = default;

CLayout::~CLayout() = default;

// The layout's objects are drawn by the view engine, which the view gets with its viewport.
void CLayout::OnDraw(CDC*) {}
