#include "window/ViewPaint.h"

#include "window/View.h"

#if __has_include("window/PaintDC.h")
#include "window/PaintDC.h"

void AfxPaintView(CView* pView)
{
    CPaintDC dc(pView);
    pView->OnPrepareDC(&dc);
    pView->OnDraw(&dc);
}
#else
// Built without device contexts: the view's window paints as a plain window.
void AfxPaintView(CView* pView) { pView->Default(); }
#endif
