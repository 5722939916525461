// "Select Merchandise and Location": the wizard page on which the planner checks merchandise
// members and stores in two trees; every checked member with every checked store becomes one
// combination of the instance, checked against the database on Next and handed to the sheet.
#pragma once

#include "MTreeCtrl.h"
#include "ModelingRecords.h"

#include "HierarchyLevel.h"

#include "afxcmn.h"
#include "afxdlgs.h"

#include <list>
#include <memory>
#include <vector>

class CDatabase;
class CMLocDataExtractor;
class CMMerchDataExtractor;
class CMTreeNode;
class CModelingWizardSheet;

class CMerchLocSel : public CPropertyPage {
    DECLARE_DYNCREATE(CMerchLocSel)
public:
    enum { IDD = 495 };
    // The connection is the application's unless one is given.
    explicit CMerchLocSel(CDatabase* pDb = nullptr);
    ~CMerchLocSel() override;

    CTabCtrl m_tabMerchLoc;
    CMTreeCtrl m_treeMerch;
    CMTreeCtrl m_treeLoc;
    // The checked nodes of the two trees as last collected, in the combinations' order.
    std::vector<CMTreeNode*> m_pCheckedMerchNodes;
    std::vector<CMTreeNode*> m_pCheckedLocNodes;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    afx_msg void OnSelchangingTabMerchLoc(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClickMerchTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClickLocTree(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // Next only while both trees have checked nodes.
    void EnableNextButton();
    // Collects and orders the checked nodes of both trees.
    void CollectChecked();
    void GetCheckedArray(bool bMerch);
    void GetCheckedChildren(CMTreeCtrl& tree, HTREEITEM hFirst, bool bMerch, std::vector<CMTreeNode*>& out);
    int GetCurrLevel(CMTreeCtrl& tree, HTREEITEM hItem) const;
    void SortNodes(std::vector<CMTreeNode*>& nodes, const std::vector<long>& keys, HL_TYPE level) const;
    void GetMerchSortKeys();
    void GetLocSortKeys();
    CString GetCmastName(long lMerchId, long lMerchLevel);
    CString GetLocUserId(long lStoreId);
    int FillMerchLocSpecList(long lMerchId, long nLevel, long lStoreId, int& nCount);
    int FillMerchLocIndptList(long lMerchId, long nLevel, long lStoreId, const MastAsstMap& assortments);
    int UpdatePropertySheetLocSpecData();
    int UpdatePropertySheetLocIndptData();

private:
    // The sheet's list element copied for the hand-over, without the maps the type does not use.
    static std::unique_ptr<stSelMerchLoc> CopyForSheet(const stSelMerchLoc& from, bool bAggregates, bool bAssortments);

    CModelingWizardSheet* m_pSheet = nullptr;
    std::unique_ptr<CMMerchDataExtractor> m_pMerchExtractor;
    std::unique_ptr<CMLocDataExtractor> m_pLocExtractor;
    CDatabase* m_pDb;
    long m_lInstanceId = 0;
    int m_nPrimarySort = 1;
    int m_nMerchLevelHigh = 0;
    int m_nMerchLevelLow = 0;
    HL_TYPE m_eMerchSortLevel = HL_NONE;
    short m_nLocLevel = 0;
    std::vector<CMerchItem> m_pMerchSortKeys;
    std::vector<long> m_pLocSortKeys;
    std::list<std::unique_ptr<stSelMerchLoc>> m_lstPageSelMerchLoc;
    int m_bFirstVisit = 0;
};
