// CColorCellControl: a display-only grid cell that shows its value, a colour (a COLORREF as a
// decimal number, red in the low byte), as a framed swatch. The grids of every layer register
// it under an id of theirs: the automation set-up grid under IDS_CTRL_COLORCELL. The swatch's
// drawing is shared with the grid views' colour box.
#pragma once

#include "GXStatic.h"

#include "afxwin.h"

// The control id of the colour cell in the automation set-up grid.
#define IDS_CTRL_COLORCELL 12048

class CColorCellControl : public CGXStatic {
public:
    explicit CColorCellControl(CGXGridCore* pGrid);
    // The cell's background, then the swatch of the value (DrawColorSwatch).
    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    const CGXControlClass* GetControlClass() const override;
};

// A colour swatch in a cell rectangle: the rectangle with its top one pixel down, shrunk by a
// tenth of its width and height on each side (whole pixels); a one-pixel black frame and the
// colour inside it. An empty rectangle draws nothing.
void DrawColorSwatch(CDC* pDC, CRect rect, COLORREF colour);
// The colour of a cell's value: the text read as a decimal number; 0 (black) when it is none.
COLORREF CellColorValue(const CString& value);
