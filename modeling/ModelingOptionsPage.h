// "Select Modeling Options": the last page of the modeling wizard. One grid row per chosen
// merchandise x location combination, in the sheet's order, with the BPT, optimisation
// profile, KPI profile, fill and gap modes and minimum gap width the page proposes for it
// (from what the combination holds and from the database) and the planner changes; every
// choice goes into the combination at once. A row above the lowest modeling level has an
// aggregate BPT of one BPT per member, whose members "Select BPTs..." substitutes and orders.
// Finish saves the instance.
#pragma once

#include "ModelingRecords.h"

#include "GXComboBoxWnd.h"

#include "afxdlgs.h"

#include <list>
#include <memory>
#include <utility>
#include <vector>

class CDatabase;
class CModelingWizardSheet;
class CTessGridWnd;

// The BPTs that suit a member, best first: (BPT id, its sequence).
using BptCandidates = std::vector<std::pair<long, long>>;

// The drop-down lists of the options grid: a change of the chosen entry goes to the page's
// combination of the row at once.
class CModDlgComboBox : public CGXComboBoxWnd {
public:
    explicit CModDlgComboBox(CGXGridCore* pGrid);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    DECLARE_MESSAGE_MAP()
};

class CSelectBPTAutoKPIProfile : public CPropertyPage {
    DECLARE_DYNCREATE(CSelectBPTAutoKPIProfile)
public:
    enum { IDD = 500 };
    CSelectBPTAutoKPIProfile();
    explicit CSelectBPTAutoKPIProfile(CDatabase* pDatabase);
    ~CSelectBPTAutoKPIProfile() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;
    void OnCancel() override;

    // Stores the choice of a cell (row, column 4 to 9) into the row's combination: column 4
    // the BPT at the cell's position among its candidates and that BPT's own profile (its
    // name returned in strProfile), 5 the profile by name, 6 the KPI profile by name ("<No KPI
    // Profile>" -1), 7 and 8 the fill and gap mode (1 unless the name is the "off" one), 9
    // the width. Returns 1.
    int UpdateMerchLocList(int nRow, int nCol, CString strBpt, CString& strProfile, CString& strKpi,
                           CString& strFillMode, CString& strGapMode, double& dWidth);
    // Each row's width from the display unit into meters, into its combination.
    void UpdateMinWidth();

    // Lookups: 1, or 0 after a database error (shown); without a row the out value stays.
    BOOL GetStoreName(long lStoreId, CString& name);
    BOOL GetProfileIdFromProfileName(const CString& name, long& lProfileId);
    BOOL GetKPIDNameFromKPIName(const CString& name, long& lKpiProfileId);
    BOOL GetMerch(long lLevel, long lMerchId, CString& name);
    BOOL GetAutoProfiles(std::vector<CString>& names);
    BOOL GetKPIProfileNames(std::vector<CString>& names);
    BOOL GetKPIProfileNameForAKPIId(CString& name, long lKpiProfileId);
    // By profile id when lBptId is 0, else the BPT's own profile.
    BOOL GetProfileNameForSelectedBPT(CString& name, long& lProfileId, long lBptId);
    // The mapped KPI profile closest to the member, then to the store (0 when none).
    BOOL GetBestKPIProfileId(long lStoreId, long lMerchId, long lMerchLevel, long lLocLevel, long& lKpiProfileId);
    BOOL GetFillModeNames(std::vector<CString>& names);
    BOOL GetGapModeNames(std::vector<CString>& names);

    // BPT candidates and aggregate BPTs.
    // Every BPT of the member, in the order read.
    BOOL GetBPTIds(long lMerchId, BptCandidates& candidates);
    // Asks the database whether the BPT suits the member of the combination: 0 with the rank
    // (0 or more suits, higher is better), or E_FAIL (shown) with the rank as it was.
    long BPTValidateModeling(long lBptId, long lMemberMerchId, long lLayerId, long lStoreId, long lMerchId,
                             long lMerchLevel, long lAssortmentId, long& lRank);
    // The member's BPTs that suit the combination, best first; 0 when none can be asked.
    BOOL GetSortedBPTIds(long lMemberMerchId, long lLayerId, stSelMerchLoc* pCombination, BptCandidates& candidates);
    // One member BPT per member of the aggregate row, kept where it still suits; the row's
    // BPT -1, or -2 when a member has none. Returns 1.
    BOOL GetAggregateBPT(stSelMerchLoc& combination);
    // Members without a BPT first, then those without a sequence, then by sequence;
    // renumbered 1 to n.
    static void OrderBPTItemsByBPTSequence(stSelMerchLoc& combination);
    BOOL GetBPTName(long lBptId, std::vector<CString>& names);

    CModelingWizardSheet* Sheet() const;
    // The combination of a grid row (its position in the sheet's list); null when none.
    stSelMerchLoc* CombinationOfRow(ROWCOL nRow) const;

    CDatabase* m_pDatabase = nullptr;
    int m_nCurInstanceType = kLocationSpecific;
    CString m_strFillModeOff;
    CString m_strGapModeOff;
    int m_nSelectedRow = 0;
    CTessGridWnd* m_pGrid = nullptr;
    CModDlgComboBox* m_pTextCombo = nullptr;
    CModDlgComboBox* m_pBptCombo = nullptr;

protected:
    afx_msg LRESULT OnGridSelection(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSelectBPTS();
    DECLARE_MESSAGE_MAP()

private:
    // What one grid row shows.
    struct OptionsRow {
        CString strStore, strMerch, strLevel;
        std::vector<CString> bptNames;
        const BptCandidates* pCandidates = nullptr;
        int nShownBpt = 0;
        std::vector<CString> profileNames;
        CString strProfile;
        std::vector<CString> kpiNames;
        CString strKpi;
        std::vector<CString> fillNames, gapNames;
        int nFillMode = 0, nGapMode = 0;
        double dMinGapWidth = 0;
    };
    BOOL InitGrid();
    // The mode names of the query's second column; the name of boolean type 0 into offName.
    BOOL ReadModeNames(const char* sql, std::vector<CString>& names, CString& offName);
    BOOL FillListMerchLoc();
    void PopulateGrid(const OptionsRow& row);
    void ReleaseBPTComboData();
    void RemoveAllRows();
    // The display format of the minimum gap width.
    int WidthFormat() const;

    // The candidate lists the BPT cells hold, one per row that has candidates.
    std::list<BptCandidates> m_candidateLists;
};
