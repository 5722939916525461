// "Select Model Planogram": the wizard page of a location-independent instance on which the
// planner narrows the model planograms (sections of record type 'M') by planogram group,
// retrieves them and picks one by its row header. The choice, with the planogram's group,
// goes to the sheet's one section on Next.
#pragma once

#include "afxdlgs.h"
#include "afxwin.h"

#include <map>

class CDatabase;
class CModelingWizardSheet;
class CTessGridWnd;

class CSelectTargetPlgPage : public CPropertyPage {
    DECLARE_DYNCREATE(CSelectTargetPlgPage)
public:
    enum { IDD = 497 };
    CSelectTargetPlgPage();
    explicit CSelectTargetPlgPage(CDatabase* pDatabase);
    ~CSelectTargetPlgPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    // The grid's columns: the hidden planogram id, its code and its name.
    BOOL InitMLPGrid();
    // The planogram groups into the combo box (sorted) and the id -> description map.
    BOOL FetchPlanogramGroups();
    // The model planograms of the group (-1: of every group), ordered by name.
    BOOL RetrieveModelPOGs(long lGroupId);
    // The planogram's own group; FALSE after a database error.
    BOOL GetPlgGroupId(long lPogId, long& lGroupId);
    // Shows the group in the combo box, its model planograms and the planogram selected.
    void ShowSelection(long lGroupId, long lPogId);

    void EnableNextButton(int bEnable);
    void EnableBackButton(int bEnable);

    CComboBox m_comboGroups;
    CTessGridWnd* m_pGrid = nullptr;
    std::map<long, CString> m_mapGroups;
    int m_nSource = 0;
    int m_bRowSelected = 0;
    long m_lTargetPogId = 0;
    long m_lGroupId = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnRetrievePOGs();
    afx_msg LRESULT OnGridSelection(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CModelingWizardSheet* Sheet() const;

    CDatabase* m_pDatabase = nullptr;
    // The group the grid's rows were retrieved for (-1 every group): a row picked from every
    // group has its own group looked up on Next, however often the planner comes back.
    long m_lRetrievedGroupId = -1;
};
