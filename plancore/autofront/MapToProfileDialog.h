// CMapToProfileDialog: "Map BPT to Profile" (template 482). The user picks, in a search combo,
// the planogram automation profile one or more BPTs use; a profile that does not exist or has
// no objectives is refused. With the write flag the dialog writes the choice into the BPTs'
// master rows; without it the caller applies m_nProfileId itself.
#pragma once

#include "shell/SearchComboBox.h"

#include "afxtempl.h"
#include "afxwin.h"

class CLorvantiDb;

class CMapToProfileDialog : public CDialog {
public:
    enum { IDD = 482 };

    // The ids stay the caller's.
    CMapToProfileDialog(CArray<int, int>* pBptIds, const CString& bptName, int write, CWnd* pParent = nullptr);

    int m_nProfileId = 0;  // the choice, set when the dialog ends with OK
    CSearchComboBox m_ctlProfiles;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void FillProfilesComboBox();
    BOOL IsSelectedProfileExists();
    // 0 when the profile has objectives, 3 when it has none.
    int IsProfileValid(int profileId);
    void MapBPTsToProfile(int profileId);

    CLorvantiDb* m_pDb;
    CArray<int, int>* m_pBptIds;
    CString m_strBptName;
    int m_bWrite;
};
