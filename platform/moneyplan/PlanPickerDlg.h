// CPlanPickerDlg: "Open Plan", the worksheets a planner may open, one row each under its
// global plan (both by name): description, owner, status ("New", "In Work", "Submitted"),
// type and dimensions, "Read Only" where the planner may look but not change it (a
// consolidated worksheet, another user's, or one of a submitted global plan). Open checks the
// memory the plan needs and hands the chosen worksheet back.
#pragma once

#include "afxcmn.h"
#include "afxwin.h"

#include "finplan/WorkingPlanDef.h"

#include <memory>
#include <vector>

class CPlanPickerDlg : public CDialog {
public:
    // The worksheets offered; the dialog owns them. Read-only ones are marked (m_bReadOnly).
    CPlanPickerDlg(std::vector<std::unique_ptr<CWorkingPlanDef>> plans, CWnd* pParent = nullptr);
    ~CPlanPickerDlg() override;

    // Every worksheet of every global plan, or those of the type whose location range holds
    // the store (storeId 0: every store), with the read-only rule applied for the logged-on
    // user. Worksheets in the order of their global plans' names, then their own.
    static std::vector<std::unique_ptr<CWorkingPlanDef>> ReadWorksheets(bool merchandiseLayoutOnly, long storeId);
    // The read-only rule: consolidated, another user's, or its global plan submitted.
    static int IsReadOnlyFor(const CWorkingPlanDef& plan, long userId);
    // True when the worksheet's location range holds the store.
    static bool CoversStore(const CWorkingPlanDef& plan, long storeId);

    const std::vector<std::unique_ptr<CWorkingPlanDef>>& GetPlans() const { return m_plans; }
    // After IDOK: the chosen worksheet (owned by the dialog).
    const CWorkingPlanDef* GetChosen() const { return m_pChosen; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDblclkList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl m_ctlList;
    std::vector<std::unique_ptr<CWorkingPlanDef>> m_plans;
    const CWorkingPlanDef* m_pChosen = nullptr;
};
