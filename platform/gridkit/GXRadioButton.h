// CGXRadioButton: cells offering the lines of their choice list as options side by side, each
// with a round button; the value is the number of the chosen option from 0 (empty: none). A
// click on an option or the space bar (the next option) chooses in an editable cell.
#pragma once

#include "GXStatic.h"

#include <vector>

class CGXRadioButton : public CGXStatic {
public:
    explicit CGXRadioButton(CGXGridCore* pGrid, BOOL bDraw3d = FALSE);
    ~CGXRadioButton() override;

    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) override;
    BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
    BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
    // The text of the chosen option.
    BOOL GetControlText(CString& strResult, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszRawValue,
                        const CGXStyle& style) override;
    // Chooses the option of that text (or of that number); FALSE when there is none.
    BOOL SetControlText(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags = GX_UPDATENOW,
                        const CGXStyle* pOldStyle = nullptr) override;
    const CGXControlClass* GetControlClass() const override;

    // The rectangles of the options of a cell's rectangle, in order.
    std::vector<CRect> GetOptionRects(const CRect& cellRect, const CGXStyle& style) const;

private:
    BOOL m_bDraw3d;
    int m_nPressed = -1;
};
