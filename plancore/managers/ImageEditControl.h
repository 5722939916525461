// CImageEditControl: the image cells of the record grid (control 20011): outside editing, the
// product image or line shape the row's field names, else its text.
#pragma once

#include "GXEditControl.h"

class CIEGridWnd;

class CImageEditControl : public CGXEditControl {
public:
    CImageEditControl(CIEGridWnd* pGrid, UINT nID);
    // Leaves the image and line-shape caches.
    ~CImageEditControl() override;
    // The current cell as the edit control shows it; any other cell its background and, when
    // its inner rectangle is at least 2 pixels each way, the picture of the value
    // (DrawImageCell), else the text.
    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    const CGXControlClass* GetControlClass() const override;

    CIEGridWnd* m_pGrid;
};
