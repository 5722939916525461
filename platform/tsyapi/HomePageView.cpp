#include "HomePageView.h"

IMPLEMENT_DYNCREATE(CHomePageView, CView)

CHomePageView::CHomePageView() = default;
CHomePageView::~CHomePageView() = default;

// The page's content is the integrator's; the view itself draws nothing of its own.
void CHomePageView::OnDraw(CDC*) {}
