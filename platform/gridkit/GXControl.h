// CGXControl: the cell control contract between a grid core and the controls that show and
// edit cells. A control is registered with the grid under an id (RegisterControl); a cell's
// style names the id. One control serves every cell with that id; Init ties it to the
// current cell. The base keeps the text being edited itself, so it works without a window;
// controls with a window (edit, combo box, check box ...) keep it in their window instead.
#pragma once

#include "GXDefs.h"
#include "core/String.h"

class CGXGridCore;
class CGXStyle;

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

protected:
    // Whether the cell refuses edits: a read-only grid or a read-only cell.
    BOOL IsCellReadOnly(ROWCOL nRow, ROWCOL nCol) const;

private:
    CGXGridCore* m_pGrid;
    ROWCOL m_nRow = 0;
    ROWCOL m_nCol = 0;
    BOOL m_bActive = FALSE;
    BOOL m_bModified = FALSE;
    BOOL m_bEditing = FALSE;
    CString m_text;
};
