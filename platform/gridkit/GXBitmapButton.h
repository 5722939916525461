// CGXBitmapButtonChild: a button of a cell that shows a bitmap from the resources, placed
// by its control (OnInitChildren) and drawn over the cell.
#pragma once

#include "GXControl.h"

#include "afxwin.h"

class CGXBitmapButtonChild : public CGXChild {
public:
    explicit CGXBitmapButtonChild(CGXControl* pComposite);

    // The bitmap of resource nID; FALSE, and nothing drawn, when it cannot be loaded.
    BOOL LoadBitmaps(UINT nID);
    // The bitmap's size in pixels; empty without one.
    CSize GetBitmapSize() const;
    // The bitmap centred in the button's rectangle, cut to it.
    void Draw(CDC* pDC, BOOL bActive) override;

private:
    CBitmap m_bitmap;
};
