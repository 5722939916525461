// CMapKpiProfile: the dialog that maps a KPI profile to location x merchandise combinations.
// The user ticks members of a merchandise and a location tree; OK pairs every ticked
// merchandise member with every ticked location and writes each pair as a row of
// tsydata.map_kpi_profile, handing over a pair another profile holds only when the user
// agrees.
#pragma once

#include "autofront/KpiProfileTree.h"

#include "afxcmn.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CMapKpiProfile : public CDialog {
public:
    enum { IDD = 506 };

    // bEditable 0: the mapping is only shown.
    CMapKpiProfile(const CString& profileName, int bEditable, CWnd* pParent = nullptr);
    ~CMapKpiProfile() override;

    long GetProfileId() const { return m_lProfileId; }
    CKPITreeCtrl& GetMerchTree() { return m_merchTree; }
    CKPITreeCtrl& GetLocationTree() { return m_locTree; }
    const std::vector<long>& GetMerchOrderIds() const { return m_MerchOrderIds; }
    const std::vector<long>& GetLocationOrderIds() const { return m_LocOrderIds; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnTabSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSave();
    DECLARE_MESSAGE_MAP()

private:
    using NodeList = std::vector<CKPITreeNode*>;
    void ShowTab(int tab);
    using AncestorQuery = std::function<CString(long member, int level)>;
    // The ancestors at the sort level of the members mapped to the profile, in the order the
    // mapping rows come, each once; mappedSql reads the members and their levels, ancestorSql
    // gives the query of a member's ancestor label and id.
    void ComputeOrderIds(const CString& mappedSql, int sortLevel, const AncestorQuery& ancestorSql,
                         std::vector<long>& ids, std::unordered_map<long, CString>& labels);
    void ComputeLocationOrderIds();
    void ComputeMerchOrderIds();
    void OrderMembers(NodeList& list, const std::vector<long>& orderIds, HL_TYPE sortLevel);
    BOOL SaveMapping();
    // The message of members missing, with the tab of their tree brought forward; FALSE.
    BOOL RefuseSave(UINT nMessage, int tab);
    // Inserts the pair, or hands a pair another profile holds over as the answer allows (asking
    // unless the answer is Yes to All). Raises CDBException.
    void SaveCombination(const CKPITreeNode& merch, const CKPITreeNode& location, int& answer);

    CString m_strProfileName;
    CTabCtrl m_tabCtrl;     // 590
    CKPITreeCtrl m_merchTree;  // 591
    CKPITreeCtrl m_locTree;    // 592
    long m_lProfileId = 0;
    std::unique_ptr<CKPIMerchDataExtractor> m_pMerchExtractor;
    std::unique_ptr<CKPILocDataExtractor> m_pLocExtractor;
    int m_nPrimarySort = 1;
    int m_bEditable;
    CLorvantiDb* m_pDb = nullptr;
    NodeList m_TickedLocations;  // nodes of the extractors
    NodeList m_TickedMerch;
    std::vector<long> m_MerchOrderIds;
    std::vector<long> m_LocOrderIds;
    HL_TYPE m_nMerchSortLevel = static_cast<HL_TYPE>(4);
    HL_TYPE m_nLocSortLevel = static_cast<HL_TYPE>(4);
    std::unordered_map<long, CString> m_MerchOrderLabels;
    std::unordered_map<long, CString> m_LocOrderLabels;
};
