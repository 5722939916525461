// COverlayOpen: "Open Overlay" / "Save Overlay" (template 411): chooses a saved overlay of the
// active layout's root level to open, or names the overlay being saved, and deletes saved
// overlays (open mode only).
#pragma once

#include "afxwin.h"

class COverlayOpen : public CDialog {
public:
    enum { IDD = 411 };
    enum { kList = 350, kName = 351, kLabel = 352, kDelete = 219 };

    // mode 1 opens, 0 saves. The level listed is the root level of the parent when it is a
    // layout view, else of the main frame's active layout view.
    COverlayOpen(int mode, CWnd* pParent);

    // Save mode: the name of the overlay being saved (no overwrite question for it).
    void SetSavedOverlayName(const CString& name) { m_strCurrentName = name; }

    // After OK: the name entered and the id of the listed overlay of that name (0 for a new one).
    CString m_strName;
    long m_lId = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChangeName();
    afx_msg void OnSelchangeList();
    afx_msg void OnDblclkList();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    int ListedLevel() const;

    int m_nMode;
    CString m_strCurrentName;
    CListBox m_List;
};
