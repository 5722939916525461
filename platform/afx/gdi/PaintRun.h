// CDCPaintRun: many small drawings on a DC through one painter.
#pragma once

#include "gdi/GdiTypes.h"

class CDC;

// While it lives, the drawings on the DC paint on one painter kept over its pixels (the DC's
// paint run) in place of a painter made for each drawing: the same pixels, at a fraction of
// the cost for a screen of small drawings (a grid's cells). What the run drew is back in the
// surface before anything else reads or changes it, and when the outermost run ends. Runs nest.
class CDCPaintRun {
public:
    explicit CDCPaintRun(CDC* pDC);
    ~CDCPaintRun();
    CDCPaintRun(const CDCPaintRun&) = delete;
    CDCPaintRun& operator=(const CDCPaintRun&) = delete;

private:
    HDC m_hdc;
};
