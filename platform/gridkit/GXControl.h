// CGXControl: the cell control contract between a grid core and the controls that show and
// edit cells. A control is registered with the grid under an id (RegisterControl); a cell's
// style names the id. One control serves every cell with that id; Init ties it to the
// current cell. The base keeps the text being edited itself, so it works without a window;
// controls with a window (edit, combo box, check box ...) keep it in their window instead.
#pragma once

#include "GXDefs.h"
#include "core/Geometry.h"
#include "core/String.h"

#include <memory>
#include <vector>

class CGXGridCore;
class CGXStyle;
class CDC;
class CWnd;
class CGXChild;

// The class record of a kind of cell control (GetControlClass): its name and its base.
struct CGXControlClass {
    LPCTSTR m_lpszClassName;
    const CGXControlClass* m_pBaseClass;
    // Whether the class is pClass or derives from it.
    BOOL IsDerivedFrom(const CGXControlClass* pClass) const;
};

class CGXControl {
public:
    explicit CGXControl(CGXGridCore* pGrid);
    CGXControl(const CGXControl&) = delete;
    CGXControl& operator=(const CGXControl&) = delete;
    virtual ~CGXControl();

    CGXGridCore* Grid() const { return m_pGrid; }

    // Ties the control to a cell and loads the cell's value; the control is then unmodified.
    virtual void Init(ROWCOL nRow, ROWCOL nCol);
    ROWCOL GetRow() const { return m_nRow; }
    ROWCOL GetCol() const { return m_nCol; }

    // Whether the control is being edited in its cell.
    virtual BOOL IsActive() const { return m_bActive; }
    virtual void SetActive(BOOL bActive) { m_bActive = bActive; }

    // The cell's stored value put into the control (not a modification).
    virtual void SetValue(LPCTSTR pszRawValue);
    // The value the control would store.
    virtual BOOL GetValue(CString& strResult);
    // The text as the user typed it. Setting it is an edit: the grid is asked whether
    // editing may start (OnStartEditing) and told of the modification (OnModifyCell);
    // read-only cells keep their text.
    virtual void SetCurrentText(const CString& str);
    virtual void GetCurrentText(CString& strResult);
    virtual BOOL GetModify() const { return m_bModified; }
    virtual void SetModify(BOOL bModified) { m_bModified = bModified; }

    // Whether the edited text may be stored: the control's own check, then the grid's
    // OnValidateCell.
    virtual BOOL OnValidate();
    // The control's own check of a text; TRUE in the base.
    virtual BOOL ValidateString(const CString& sEdit);
    // Writes the edited value into the cell; FALSE when the grid refuses it.
    virtual BOOL Store();
    // Drops the edit: the cell's value is loaded again.
    virtual void Reset();

    // The text shown for a cell of this control and the text to store when text is pasted
    // or set into a cell; the base shows the value as it is and stores the text as value.
    virtual BOOL GetControlText(CString& strResult, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszRawValue,
                                const CGXStyle& style);
    virtual BOOL SetControlText(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags = GX_UPDATENOW,
                                const CGXStyle* pOldStyle = nullptr);

    // --- Drawing ----------------------------------------------------------------------
    // Draws a cell of this control with its composed style: the background, then the text
    // the control shows for the value.
    virtual void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                      const CGXStyle* pStandardStyle);
    // Fills the interior and draws the 3-D frame and the borders; returns what is left inside.
    CRect DrawBackground(CDC* pDC, const CRect& rect, const CGXStyle& style);
    // Draws text in the style's font, colour, alignments and word wrap.
    void DrawStyledText(CDC* pDC, const CRect& rect, const CString& text, const CGXStyle& style);

    // --- Mouse, keys and the control's window -----------------------------------------
    // The left button on a cell of this control (nHitState GX_HITSTART, GX_HITEND); TRUE when
    // the control takes the click, so that no selection starts.
    virtual BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState);
    virtual BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState);
    virtual BOOL LButtonDblClk(UINT nFlags, CPoint pt);
    // A key (WM_KEYDOWN or WM_CHAR) for the current cell while the grid has the focus; TRUE
    // when the control took it.
    virtual BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0);
    // A notification (WM_COMMAND) from the control's window, passed on by the grid.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A button of the cell was clicked; the grid's OnClickedButtonRowCol is told.
    virtual void OnClickedButton(CGXChild* pChild);
    // In-place editing in the control's own window over the current cell: shown with the
    // cell's text, or the typed text when given; FALSE for controls without a window and for
    // cells that refuse edits.
    virtual BOOL ShowEditor(LPCTSTR pszTyped);
    virtual void HideEditor();
    virtual BOOL IsEditorShown() const { return FALSE; }
    // The control's window; NULL for controls drawn by the grid alone.
    virtual CWnd* GetWndPtr() const { return nullptr; }
    // The width in pixels the control's buttons take at the right of its cells, beside its
    // text; none in the base.
    virtual int GetButtonsWidth() const { return 0; }

    // The rectangle of a cell of this control in the grid window (its whole covering range),
    // or the part of rectItem where the control shows its text; the whole of either here.
    virtual CRect GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem = nullptr, const CGXStyle* pStyle = nullptr);

    // --- Children: parts of a cell with rectangles of their own (buttons) --------------
    // The control owns its children; they are drawn over the cell after the control, and a
    // click on one clicks it (OnClickedButton).
    void AddChild(CGXChild* pChild);
    // Places the children in the cell (nRow, nCol) drawn in rect; nothing in the base.
    virtual void OnInitChildren(ROWCOL nRow, ROWCOL nCol, const CRect& rect);

    // The control's class record: its name and the class it is based on.
    virtual const CGXControlClass* GetControlClass() const;

protected:
    // Whether the cell refuses edits: a read-only grid or a read-only cell.
    BOOL IsCellReadOnly(ROWCOL nRow, ROWCOL nCol) const;
    // Hides the window the cell was edited in; the grid takes the focus back when the window
    // had it, and the cell is drawn again.
    void HideEditorWnd(CWnd* pWnd);
    // Draws the cell's text in inside left of its drop button, on one line, and the button on
    // editable cells.
    void DrawDropDownText(CDC* pDC, const CRect& inside, const CRect& button, ROWCOL nRow, ROWCOL nCol,
                          const CGXStyle& style);
    // A value chosen at once with the mouse or a key (a check, an option, a spin step): the
    // current cell takes it as a whole edit (start, store, modify, end); FALSE when the cell
    // or the grid refuses it.
    BOOL StoreChosenValue(const CString& value);
    // Places the children in the cell and draws them.
    void DrawChildren(CDC* pDC, const CRect& rect, ROWCOL nRow, ROWCOL nCol);
    // The child under a point of the current cell, placed in it; null when none is.
    CGXChild* ChildAt(CPoint pt);

private:
    CGXGridCore* m_pGrid;
    std::vector<std::unique_ptr<CGXChild>> m_children;
    CGXChild* m_pPressedChild = nullptr;
    ROWCOL m_nRow = 0;
    ROWCOL m_nCol = 0;
    BOOL m_bActive = FALSE;
    BOOL m_bModified = FALSE;
    BOOL m_bEditing = FALSE;
    CString m_text;
};

// A part of a cell control with a rectangle of its own in the cell, which the control's
// OnInitChildren places for each cell.
class CGXChild {
public:
    explicit CGXChild(CGXControl* pComposite) : m_pComposite(pComposite) {}
    CGXChild(const CGXChild&) = delete;
    CGXChild& operator=(const CGXChild&) = delete;
    virtual ~CGXChild() = default;

    CGXControl* GetComposite() const { return m_pComposite; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    const CRect& GetRect() const { return m_rect; }
    // Draws the child in its rectangle; bActive while the composite edits the current cell.
    virtual void Draw(CDC* pDC, BOOL bActive) = 0;

private:
    CGXControl* m_pComposite;
    CRect m_rect;
};
