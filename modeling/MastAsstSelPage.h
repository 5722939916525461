// "Select Master Assortment": the wizard page of a location-independent instance on which
// the planner chooses one version (an assortment row with one of its plan periods) of every
// master assortment on offer for the chosen combinations. The chosen versions reach the
// sheet on Next.
#pragma once

#include "ModelingRecords.h"

#include "afxdlgs.h"
#include "afxwin.h"

#include <list>
#include <memory>
#include <vector>

class CDatabase;
class CModelingWizardSheet;
class CTessGridWnd;

class CMastAsstSelPage : public CPropertyPage {
    DECLARE_DYNCREATE(CMastAsstSelPage)
public:
    enum { IDD = 492 };
    CMastAsstSelPage();
    explicit CMastAsstSelPage(CDatabase* pDatabase);
    ~CMastAsstSelPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    // 1 when the chosen versions differ from the sheet's.
    int HasMastAsstSelChanged() const;

    CComboBox m_cbMastAsst;
    CListBox m_lbVersions;
    CTessGridWnd* m_pGrid = nullptr;
    // The versions in the grid, in row order.
    std::list<std::unique_ptr<stMastAsstData>> m_lstVersions;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelchangeMasterAsst();
    afx_msg void OnSelchangeVersionList();
    afx_msg void OnSelectVersion();
    afx_msg void OnRemove();
    afx_msg LRESULT OnGridRowSelect(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void InitSelectedVersionGrid();
    int LoadMasterAsstComboData(bool bReset, bool bAutoChoose);
    void PopulateVersionsListBox();
    void FillAssortmentList(std::unique_ptr<stMastAsstData> data);
    CString GetDisplayFieldString(const stMastAsstData& data);
    // Empties the list box; its records go unless kept is one of them (moved to the grid).
    void ResetListBox(const stMastAsstData* kept = nullptr);
    void InsertRowInGrid();
    void AddGridRow(std::unique_ptr<stMastAsstData> data);
    void LoadGridAsstData();
    void RemoveGridRowOf(long lAssortmentId);
    void DeleteStrFromMastAsstCombo();
    void RemoveUnselectedMastAsstFromVersions();
    void RemoveUnselectedMastAsstFromCombo();
    void EnableVersionButton(int bEnable);
    void EnableRemoveButton(int bEnable);
    bool OnOffer(long lAssortmentId) const;
    bool BusinessCycle() const;

    CDatabase* m_pDatabase = nullptr;
    CString m_strMastAsstUserId;
    int m_bLoadGridOnActivate = 0;
    CModelingWizardSheet* m_pSheet = nullptr;
    // The records of the list box's entries (its item data).
    std::vector<std::unique_ptr<stMastAsstData>> m_listed;
};
