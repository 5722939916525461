/*
 * Paints a view with one paint DC kept alive through both calls.
 */
#include "window/ViewPaint.h"

#include "window/PaintDC.h"
#include "window/View.h"

void AfxPaintView(CView* pView)
{
    CPaintDC dc(pView);
    pView->OnPrepareDC(&dc);
    pView->OnDraw(&dc);
}
