// The first two pages of the automation cycle wizard: the business period of the cycle with
// the layer its MLP data lie on, and the pairs of current and previous master assortment
// versions the cycle compares. The last page (CRunDBProcSelDlg) stores what they chose.
#pragma once

#include "afxdlgs.h"
#include "afxtempl.h"
#include "afxwin.h"
#include "core/OleDateTime.h"

#include <memory>
#include <vector>

class CLorvantiDb;
class CTessGridWnd;

// A business period; the first member is the period's id.
struct stBusiPeriodData {
    long nPeriodId = 0;
    long nCycleId = 0;
    CString strName;
    COleDateTime dtStart;
    COleDateTime dtEnd;
};

// A chosen version pair of a master assortment; the previous version is 0 and "" until chosen.
struct stVersionList {
    long nPrevAssortmentId = 0;
    long nCurrAssortmentId = 0;
    CString strPrevUserId;
    CString strCurrUserId;
};

// A version offered in the version list.
struct stAsstListData {
    long nAssortmentId = 0;
    long nVersionId = 0;
    CString strName;
    CString strUserId;
    CString strStartDate;
    CString strEndDate;
};

class CBusiPeriodSelDlg : public CPropertyPage {
    DECLARE_DYNCREATE(CBusiPeriodSelDlg)
public:
    enum { IDD = 489 };

    CBusiPeriodSelDlg();
    ~CBusiPeriodSelDlg() override;

    // The chosen row differs from the one chosen when the page was last activated.
    BOOL IsSelectionChanged() const { return m_nChosenRow != m_nActivatedRow; }
    // The chosen period, or null.
    const stBusiPeriodData* GetChosenPeriod() const { return m_pChosen; }
    CTessGridWnd* GetGrid() const { return m_pGrid; }

    int m_nNewCycle = 0;              // 1: the chosen period starts a new cycle, confirmed
    stBusiPeriodData m_stBusiPeriod;  // a copy of the chosen period (empty when none)
    int m_nLayerId = 0;               // the cycle's layer; 0 when none was found

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    afx_msg LRESULT OnGridSelStart(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void InitGrid();
    void LoadPeriods();
    // The layer of the chosen period's MLP data into m_nLayerId.
    void FindCycleLayer();
    // The first wholly selected row, 0 when none.
    DWORD FirstSelectedRow() const;
    void SetButtons(BOOL bNext);

    std::vector<std::unique_ptr<stBusiPeriodData>> m_Periods;
    stBusiPeriodData* m_pChosen = nullptr;
    long m_nChosenRow = -1;
    long m_nActivatedRow = -1;
    CLorvantiDb* m_pDb = nullptr;
    CTessGridWnd* m_pGrid = nullptr;
};

class CMastAsstVerSelDlg : public CPropertyPage {
    DECLARE_DYNCREATE(CMastAsstVerSelDlg)
public:
    enum { IDD = 490 };

    CMastAsstVerSelDlg();
    ~CMastAsstVerSelDlg() override;

    // Every row has a pair with both versions, and there is at least one.
    BOOL IsGridComplete() const;
    CTessGridWnd* GetGrid() const { return m_pGrid; }

    CList<stVersionList, stVersionList&> m_VersionList;  // in the order of the grid's rows
    int m_nCameBack = 0;  // 1: Back was pressed on the last page; the choices are kept

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    afx_msg void OnMasterChange();
    afx_msg void OnVersionChange();
    afx_msg void OnSelectCurrent();
    afx_msg void OnSelectPrevious();
    afx_msg void OnRemoveVersion();
    afx_msg LRESULT OnGridSelStart(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

public:
    CListBox m_ctlVersions;
    CComboBox m_ctlMasters;

private:
    void InitGrid();
    void FillMasters();
    // Deletes from the combo box the master assortments whose pair is complete.
    void HidePairedMasters();
    void LoadStoredPairs();
    // The versions of the chosen master assortment for the chosen period (bPrevious 0) or for
    // the periods before it, newest first; returns whether there were any.
    BOOL ListVersions(BOOL bPrevious);
    void AddVersionLine(std::unique_ptr<stAsstListData> pVersion);
    void DropPairs(long nCurrAssortmentId);
    void ShowChoosingCurrent();
    void SetButtons(BOOL bNext);
    stAsstListData* SelectedVersion();
    void AppendRow(const CString& current, const CString& previous);

    CTessGridWnd* m_pGrid = nullptr;
    int m_nPrevVersions = 0;
    int m_nCurrVersions = 0;
    std::vector<std::unique_ptr<stAsstListData>> m_Offered;
    CLorvantiDb* m_pDb = nullptr;
    CString m_strMaster;
};
