// The read-only views of an optimiser's scorecard: CScorecardDetailsDlg (template 2045) shows
// one scorecard's profile, constraints and objectives, modal or modeless, and can delete the
// scorecard when it closes (a rescored composite); CScorecardSummaryDialog (template 2046)
// lists the caller's "member<TAB>score" lines.
#pragma once

#include "afxcmn.h"
#include "afxwin.h"

#include <memory>

class CAutoSetGrid;
class CLorvantiDb;

class CScorecardDetailsDlg : public CDialog {
public:
    enum { IDD = 2045 };

    // With selector 1 the id is a scorecard id, otherwise a results-row id (the row's last
    // scorecard shows). The text is kept and not shown.
    CScorecardDetailsDlg(CLorvantiDb* pDb, int id, int selector, int modeless, int deleteOnClose, char* text,
                         int planType, CWnd* pParent = nullptr);
    ~CScorecardDetailsDlg() override;

    int GetScorecardId() const { return m_nScorecardId; }
    int GetProfileId() const { return m_nProfileId; }
    CAutoSetGrid* GetGrid() const { return m_pGrid.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
    BOOL OnInitDialog() override;
    // Close, the close box and Escape: the scorecard deleted when asked, then the window ends.
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void SetControlsState();
    void GetProfileData();
    void GetConstraints();
    void GetObjectivesGridHeader();
    void GetObjectiveNames();
    void DeleteScorecard();

    CLorvantiDb* m_pDb;
    int m_nScorecardId = 0;
    int m_nResultsId = 0;
    int m_nProfileId = 0;
    int m_nPlanType;
    int m_bModeless;
    int m_bDeleteOnClose;
    CString m_strText;
    std::unique_ptr<CAutoSetGrid> m_pGrid;
};

class CScorecardSummaryDialog : public CDialog {
public:
    enum { IDD = 2046 };

    // The lines stay the caller's; they must live until the modal loop returns.
    explicit CScorecardSummaryDialog(CArray<CString, CString>* pLines, CWnd* pParent = nullptr);
    ~CScorecardSummaryDialog() override;

    CListCtrl m_ctlList;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    CArray<CString, CString>* m_pLines;
};
