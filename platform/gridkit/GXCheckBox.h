// CGXCheckBox: cells holding "1" (checked) or "0", drawn as a check box with the cell's
// choice list as its label; a click or the space bar toggles an editable cell.
// CGXPushbutton: cells drawn as a push button labelled with the choice list; a click tells
// the grid (OnClickedButtonRowCol).
#pragma once

#include "GXStatic.h"

class CGXCheckBox : public CGXStatic {
public:
    CGXCheckBox(CGXGridCore* pGrid, BOOL bDraw3d = FALSE, UINT nBitmapResourceId = 0, UINT nBitmapResourceIdPressed = 0);
    ~CGXCheckBox() override;

    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) override;
    BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
    BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
    // Toggles the cell (when it may change), then tells the grid.
    void OnClickedButton(CGXChild* pChild) override;
    BOOL GetControlText(CString& strResult, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszRawValue,
                        const CGXStyle& style) override;
    const CGXControlClass* GetControlClass() const override;

    // The box of a cell's rectangle.
    CRect GetBoxRect(const CRect& cellRect, const CGXStyle& style) const;

private:
    BOOL m_bDraw3d;
    BOOL m_bPressed = FALSE;
};

class CGXPushbutton : public CGXStatic {
public:
    explicit CGXPushbutton(CGXGridCore* pGrid);
    ~CGXPushbutton() override;

    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) override;
    BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
    BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
    const CGXControlClass* GetControlClass() const override;

private:
    BOOL m_bPressed = FALSE;
};
