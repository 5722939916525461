// CAsstSaveAs: the copy dialog (template 459) of the current assortment plan (or cluster): a
// new version of the same id, numbered after the highest version of that id of either kind,
// or a header with a new id through the header dialog in copy mode. Either way the plan's
// rows are copied to the new key with the new header, and the new header is remembered under
// LAST_ASSORTMENT or LAST_CLUSTER for the frame to retrieve.
#pragma once

#include "afxwin.h"

class CAssortmentDoc;
class CCubeCell;
class CLorvantiDb;

class CAsstSaveAs : public CDialog {
public:
    enum { IDD = 459, IDC_QUESTION = 1023, IDC_VERSION = 346, IDC_NEW_ID = 540, IDC_CANCEL = 200 };

    CAsstSaveAs(CLorvantiDb* pDb, CAssortmentDoc* pDoc, CWnd* pParent);

    CLorvantiDb* m_Db;
    CAssortmentDoc* m_Doc;
    CStatic m_Question;
    CButton m_NewIdButton;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Ends with 0: no copy made.
    void OnCancel() override;
    afx_msg void OnNewId();
    afx_msg void OnVersion();
    DECLARE_MESSAGE_MAP()

private:
    // The highest stored version of the id text, of either kind; 0 when none.
    long LastVersion(const CString& id) const;
    // The new header of version v copied from the source with its rows, in one transaction.
    // FALSE when nothing was made (the reason told).
    BOOL CreateVersion(const CCubeCell& source, long version);
};
