// CGXStatic: cells showing their text, not edited in place. CGXHeader: header cells drawn
// as buttons, pressed while the current cell is in their row or column.
#pragma once

#include "GXControl.h"

class CGXStatic : public CGXControl {
public:
    explicit CGXStatic(CGXGridCore* pGrid);
    ~CGXStatic() override;
    const CGXControlClass* GetControlClass() const override;
};

class CGXHeader : public CGXStatic {
public:
    explicit CGXHeader(CGXGridCore* pGrid);
    ~CGXHeader() override;
    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    const CGXControlClass* GetControlClass() const override;
};
