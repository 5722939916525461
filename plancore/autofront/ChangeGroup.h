// CChangeGroup: "Change Group" (template 455) moves one planogram, or several selected ones,
// into the planogram group chosen from the group table. OK writes at once; the caller then
// reads its list again.
#pragma once

#include "afxwin.h"

#include <vector>

class CLorvantiDb;

class CChangeGroup : public CDialog {
public:
    enum { IDD = 455 };

    explicit CChangeGroup(CWnd* pParent = nullptr);
    // One planogram, shown by its text.
    CChangeGroup(CLorvantiDb* pDb, const CString& pogText, long pogId, CWnd* pParent = nullptr);
    // Several planograms; the caller then sets m_bSeveral.
    CChangeGroup(CLorvantiDb* pDb, int count, const CString& pogText, const long* pIds, CWnd* pParent = nullptr);

    BOOL m_bSeveral = FALSE;
    CComboBox m_ctlGroups;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    CLorvantiDb* m_pDb = nullptr;
    long m_lPogId = 0;
    CString m_strPogText;
    std::vector<long> m_ids;
};
