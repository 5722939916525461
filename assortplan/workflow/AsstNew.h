// CAsstNew: the header dialog (template 6000) of an assortment plan or, in a clustering plan,
// of a cluster: it makes a new header, edits one in full or only its status, or makes a new
// header as a copy of the document's current one under a new id. It checks the planner's
// entries, writes the header row (level 10, entity 0x100000, tsydata.lv9spx_mast) with its
// merchandise rows' status in one transaction, and remembers the header under LAST_ASSORTMENT
// or LAST_CLUSTER as "<id>-<version>" for the plan list to retrieve.
#pragma once

#include "afxwin.h"

class CAssortmentDoc;
class CCubeCell;
class CLorvantiDb;

class CAsstNew : public CDialog {
public:
    enum {
        IDD = 6000,
        IDC_ID_LABEL = 1020,
        IDC_ID = 6001,
        IDC_DESCRIPTION_LABEL = 1021,
        IDC_DESCRIPTION = 6002,
        IDC_MERCHANT = 6003,
        IDC_TYPE_LABEL = 1047,
        IDC_TYPE = 1046,
        IDC_PLAN_LABEL = 1055,
        IDC_PLAN = 1048,
        IDC_ACTIVE = 6004,
        IDC_INACTIVE = 6005,
        IDC_IN_PROGRESS = 6006,
    };

    // key: the header to edit, 0 for a new one; bCopy: the new header copies the document's
    // current one; bStatusOnly: only the status may change.
    CAsstNew(CLorvantiDb* pDb, CAssortmentDoc* pDoc, long key, int bCopy, int bStatusOnly, CWnd* pParent);

    // The characters no id text or description may hold (beside the single quote).
    static const char* const kSpecialCharacters;

    CLorvantiDb* m_Db;
    long m_Key;
    CAssortmentDoc* m_Doc;
    int m_CopyMode;
    int m_StatusOnly;
    int m_OldType = 0;

    CEdit m_IdEdit;
    CEdit m_DescriptionEdit;
    CComboBox m_MerchantBox;
    CComboBox m_TypeBox;
    CComboBox m_PlanBox;
    CStatic m_IdLabel;
    CStatic m_DescriptionLabel;
    CStatic m_TypeLabel;
    CStatic m_PlanLabel;
    CButton m_ActiveButton;
    CButton m_InactiveButton;
    CButton m_InProgressButton;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Checks the entries and writes the header; the dialog stays open at the first failure.
    void OnOK() override;
    // Ends with 0: nothing written.
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    BOOL Validate();
    // Whether a header of the document's kind has the id text; TRUE (with its message) also
    // when the check could not run.
    BOOL IdTaken(const CString& id);
    void FillMerchants();
    void FillTypes();
    void FillPlans();
    void ShowHeader();
    // The header row written: the values of the dialog set on the cell, saved, the type
    // change and the merchandise status in the same transaction. FALSE when nothing was
    // written (the reason told).
    BOOL WriteHeader(CCubeCell* pCell, BOOL bNew);
    CString Text(int nId) const;
};
