// CSpxList: the list box of the plan scope form (6216). A read-only list stays disabled
// whatever enabling its owner asks for, so that the scope of a plan opened read-only cannot
// be changed through it; the owner enables and disables it through EnableWindow.
#pragma once

#include "afxwin.h"

class CSpxList : public CListBox {
    DECLARE_DYNAMIC(CSpxList)
public:
    CSpxList();

    // Enables or disables the list as asked, or disables it while read-only; TRUE.
    BOOL EnableWindow(BOOL bEnable = TRUE);

    BOOL m_bReadOnly = FALSE;  // set and cleared by the owner

protected:
    // While read-only the enable state's change stops here.
    afx_msg void OnEnable(BOOL bEnable);
    DECLARE_MESSAGE_MAP()
};
