// Small controls that dialogs place on their forms: the drag-reorder list box (of the
// controls library) and the edit in which Enter and Tab move the focus.
#pragma once

#include "DragListBox.h"

#include "afxwin.h"

// An edit that takes Enter and Tab: they move the focus to the next control of the dialog
// (the previous one with Shift) instead of closing it.
class CEditNoEnter : public CEdit {
protected:
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
