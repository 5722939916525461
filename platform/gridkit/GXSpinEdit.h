// CGXSpinEdit: an edit cell for whole numbers with two spin buttons at its right edge; a
// click on the upper (lower) one adds (takes) the cell's step, within the cell's bounds
// (user attributes GX_IDS_UA_SPINBOUND_MIN, _MAX, _SPINSTEP, _SPINWRAP). A typed text must be
// a whole number within the bounds.
#pragma once

#include "GXEditControl.h"

class CGXSpinEdit : public CGXEditControl {
public:
    CGXSpinEdit(CGXGridCore* pGrid, UINT nID);
    ~CGXSpinEdit() override;

    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) override;
    BOOL ValidateString(const CString& sEdit) override;
    const CGXControlClass* GetControlClass() const override;
    // The two spin buttons' column.
    int GetButtonsWidth() const override;

    // The value one step up (nDirection 1) or down (-1) from the cell's value, within its
    // bounds; FALSE when a bound stops it.
    BOOL StepValue(int nDirection, CString& strResult);

protected:
    CRect EditorRect(const CRect& cellRect) override;
    BOOL AcceptsTypedText(const CString& text) override;

private:
    // The up and down buttons of a cell's rectangle.
    static void ButtonRects(const CRect& cellRect, CRect& up, CRect& down);
};
