// CImageDisplayEditCtrl: the image cells of the planogram lists (control 22222): outside
// editing, the product image or line shape the value names, else its text.
#pragma once

#include "GXEditControl.h"

class CMyGridCtrl;
class CPogBaseView;

class CImageDisplayEditCtrl : public CGXEditControl {
public:
    CImageDisplayEditCtrl(CPogBaseView* pView, CMyGridCtrl* pGrid, UINT nID);
    // Leaves the image and line-shape caches.
    ~CImageDisplayEditCtrl() override;
    // Nothing for a position beyond the view's fields; otherwise the picture of the cell's
    // field (DrawImageControlCell), or the cell as an edit cell shows it.
    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    const CGXControlClass* GetControlClass() const override;

    CPogBaseView* m_pView;
    CMyGridCtrl* m_pGrid;
};
