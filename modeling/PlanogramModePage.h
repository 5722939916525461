// The first page of a new modeling instance: its name and whether the server generates
// location-specific or location-independent planograms; the choice puts the pages of that
// kind behind the page. And the dialog that asks for another name when the chosen one is
// taken.
#pragma once

#include "afxdlgs.h"

class CDatabase;
class CModelingWizardSheet;

class CSelectPlanogramModePage : public CPropertyPage {
    DECLARE_DYNAMIC(CSelectPlanogramModePage)
public:
    enum { IDD = 494 };
    CSelectPlanogramModePage();
    explicit CSelectPlanogramModePage(CDatabase* pDatabase);

    CModelingWizardSheet* m_pSheet = nullptr;
    CDatabase* m_pDatabase = nullptr;
    CString m_strInstanceName;
    int m_nModelingMode = 0;  // 0 location-specific, 1 location-independent

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    afx_msg void OnChangeInstanceName();
    DECLARE_MESSAGE_MAP()

private:
    // Removes every page after this one and, for a new instance, adds the mode's pages.
    void AddPagesIntoSheet(CModelingWizardSheet* pSheet, int nMode);
    // The name and mode from the controls, the name trimmed.
    void ReadControls();
};

// "Modeling Instance Name Conflict": a name no stored instance bears yet. IDOK leaves it in
// the caller's string.
class CAddInstanceName : public CDialog {
public:
    enum { IDD = 510 };
    CAddInstanceName(CString& name, CDatabase* pDatabase, CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChangeName();
    DECLARE_MESSAGE_MAP()

private:
    CString TrimmedName() const;

    CString& m_strName;
    CDatabase* m_pDatabase;
};
