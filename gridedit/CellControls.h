// The cell controls of the system's grids, registered under fixed control ids (the numeric
// edit, 20010, is the controls library's CNumericEditControl):
// - CNumEditControl (51700): a filter condition's value: digits and the operators <, >, =.
// - CFullSelEditControl (51698): a text of at most the cell's length (20008); a double click in
//   the editor selects the whole text.
// - CMyComboBoxControl (51699): the lookup drop-down, its choices from the cell's style.
// - CImageDisplayEditControl (22222): a product image or line shape named by the value.
// - CColorBoxControl (20012): a colour field's value as a framed swatch.
// (The grids that register a colour swatch under an id of theirs use controls' CColorCellControl.)
// - CBitmapText: a text after a bitmap button, indented by a tree grid's item.
// Each keeps the owner it was made for (a grid view or a plain grid core); the others stay
// null.
#pragma once

#include "GXComboBoxWnd.h"
#include "GXEditControl.h"
#include "GXStatic.h"

#include "ColorCellControl.h"

class CGridControlWnd;
class CGXBitmapButtonChild;
class CTsyViewGrid;

#define IDS_CTRL_COLORBOX 20012
#define IDS_CTRL_IMAGEDISPLAY 22222
#define IDS_CTRL_FULLSELEDIT 51698
#define IDS_CTRL_DROPDOWN 51699
#define IDS_CTRL_NUMEDIT_FILT 51700

// The node picture of the tree grids, in the program's resources.
#define IDB_TREEGRID_NODE 171

// The drop-down list window of the lookup cells: vertical scroll bar, automatic horizontal
// scrolling (the filter condition grid adds CBS_SORT).
constexpr DWORD kGridComboStyle = 0x200043;

// The application field of colour fields (a COLORREF as a decimal number).
constexpr int kColorAppField = 13;
// Image fields above this application field name line shapes.
constexpr int kLastImageAppField = 54;
// The image fields: the product images (49 to 54) and line shapes (55 to 60) of its sides.
inline bool IsImageAppField(int appField) { return appField >= 49 && appField <= 60; }

class CNumEditControl : public CGXEditControl {
public:
    CNumEditControl(CGXGridCore* pGrid, UINT nID);
    // Digits, "-", ".", blanks and "," anywhere; "<" first or right after "=", not after a
    // "<" or ">"; ">" first, right after "<" or "=", not after a ">" or a "<" that is not
    // right before it; "=" once, right after a "<" or ">" when one came before.
    BOOL ValidateString(const CString& sEdit) override;
    const CGXControlClass* GetControlClass() const override;

protected:
    BOOL AcceptsTypedText(const CString& text) override { return ValidateString(text); }
};

class CFullSelEditControl : public CGXEditControl {
public:
    CFullSelEditControl(CTsyViewGrid* pView, UINT nID);
    CFullSelEditControl(CGXGridCore* pGrid, UINT nID);
    // At most the cell's length (20008; a negative one counts as 3); any text for 0 or none.
    BOOL ValidateString(const CString& sEdit) override;
    const CGXControlClass* GetControlClass() const override;

    CTsyViewGrid* m_pView = nullptr;

protected:
    BOOL AcceptsTypedText(const CString& text) override { return ValidateString(text); }
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CMyComboBoxControl : public CGXComboBoxWnd {
public:
    explicit CMyComboBoxControl(CTsyViewGrid* pView);
    explicit CMyComboBoxControl(CGXGridCore* pGrid);
    // Its window, a drop-down list of the style, filled from the cell's choice list, with
    // the arrow keys and the chosen text shown.
    BOOL CreateDropDownList(UINT nID, DWORD dwStyle = kGridComboStyle);
    const CGXControlClass* GetControlClass() const override;

    CTsyViewGrid* m_pView = nullptr;
};

class CImageDisplayEditControl : public CGXEditControl {
public:
    CImageDisplayEditControl(CTsyViewGrid* pView, UINT nID);
    // Leaves the image and line-shape caches.
    ~CImageDisplayEditControl() override;
    // Outside editing, the picture the value names (DrawImageCell), inset by a thirtieth of
    // an inch left and right and a pixel top and bottom; a value that draws nothing shows as
    // the edit control shows it.
    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    const CGXControlClass* GetControlClass() const override;

    CTsyViewGrid* m_pView = nullptr;
};

class CColorBoxControl : public CGXStatic {
public:
    explicit CColorBoxControl(CTsyViewGrid* pView);
    explicit CColorBoxControl(CGXGridCore* pGrid);
    // The swatch of the value (DrawColorSwatch); in a grid view a field that is no colour
    // shows its text.
    void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
              const CGXStyle* pStandardStyle) override;
    const CGXControlClass* GetControlClass() const override;

    CTsyViewGrid* m_pView = nullptr;
};

class CBitmapText : public CGXStatic {
public:
    // A 16 x 16 bitmap of resource nBitmapId before the text.
    CBitmapText(CGXGridCore* pGrid, UINT nBitmapId);
    // For a tree grid: the bitmap is 16 wide for the node picture (171), 32 for any other,
    // and moves right with the row item's indentation.
    CBitmapText(CGridControlWnd* pTree, UINT nBitmapId);
    // The text starts right of the bitmaps: the rectangle's left edge moves by the bitmaps'
    // width and 3.
    CRect GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem = nullptr, const CGXStyle* pStyle = nullptr) override;
    // The bitmap at the left edge + 4 per step of the row item's indentation + 3 (no steps
    // without a tree grid), centred vertically, cut to the cell.
    void OnInitChildren(ROWCOL nRow, ROWCOL nCol, const CRect& rect) override;
    const CGXControlClass* GetControlClass() const override;

    CGridControlWnd* m_pTree = nullptr;

private:
    CGXBitmapButtonChild* m_pButton;  // owned as the control's child
    int m_nBitmaps = 1;
    int m_nBitmapWidth = 16;
    int m_nBitmapHeight = 16;
};


// The picture of an image cell into the rectangle: above application field 54 the line
// shape of the value from the folders of LINESHAPES_PATH, else the product image from
// IMAGES_PATH, through the view engine's caches for the user key. FALSE when nothing was
// drawn (no engine, an unknown name): the caller shows the text.
BOOL DrawImageCell(void* user, CDC* pDC, const CRect& rect, int appField, const CString& value);

// Takes a control's pictures out of the image and line-shape caches (its destructor's step).
void LeaveImageCaches(void* user);

// An image control's cell outside editing: the rectangle inset by a thirtieth of the
// screen's inch left and right and a pixel top and bottom (nothing at all when that is
// empty, TRUE), then the background and the picture (DrawImageCell) for the control's user
// key. FALSE for no field (0), when the cell is current, the control is active or no picture
// drew: the caller draws it as an edit cell with its text.
BOOL DrawImageControlCell(CGXControl& control, CDC* pDC, const CRect& rect, ROWCOL nRow, ROWCOL nCol,
                          const CGXStyle& style, int appField);
