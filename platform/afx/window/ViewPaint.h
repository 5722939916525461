// Painting of a view: a paint DC prepared by OnPrepareDC, then OnDraw (the drawing layer's DCs).
#pragma once

class CView;
void AfxPaintView(CView* pView);
