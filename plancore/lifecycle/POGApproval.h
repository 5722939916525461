// CPOGApproval: the modal "Approve Planogram" dialog (template 153): every store assignment of
// one planogram in a grid, where the planner picks actual set dates, sets the planogram's
// merchandise arrival period, marks assignments approved or not, and saves. Save runs the
// approval checks of the planogram master service on each changed row, writes it and
// cascades the change; the dialog then ends with 20785 (the Save button's id).
#pragma once

#include "lifecycle/PogMaster.h"

#include "GXDefs.h"

#include "afxwin.h"

#include <map>
#include <memory>
#include <vector>

class CData;
class CDataDef;
class CLorvantiDb;
class COleDateTime;
class CTessGridWnd;
class SECMaskEdit;

class CPOGApproval : public CDialog {
public:
    enum {
        IDD = 153,
        kDescription = 20734,
        kVersion = 20766,
        kDefaultDate = 20783,
        kPeriod = 20786,
        kGrid = 20784,
        kApproveSelected = 20787,
        kSave = 20785,
        kRestart = 20782,
    };
    // Grid columns.
    enum { kStoreCol = 1, kPogIdCol, kPogNameCol, kVersionCol, kPlannedCol, kActualCol, kArrivalCol, kStatusCol };

    CPOGApproval(CLorvantiDb* pDb, long lPogId, const CString& strPogUserId, const CString& strPogName, int nVersion,
                 CWnd* pParent = nullptr);
    ~CPOGApproval() override;

    // The merchandise arrival date of an actual set date: the date less the period in days
    // (not before the zero time), as the locale writes a date; empty when the text is no date
    // between 1 January 1970 and 18 January 2038.
    static CString ArrivalDate(const CString& setDate, int nPeriodDays);
    static CString ArrivalDate(const CTime& setDate, int nPeriodDays);
    // The same from the calendar day of a date value, without a trip through the C library's
    // local time.
    static CString ArrivalDate(const COleDateTime& setDate, int nPeriodDays);
    // The text as a date between 1 January 1970 and 18 January 2038 (midnight); false when
    // it is none.
    static bool ParseSetDate(const CString& text, CTime& date);

    // The grid's text of a cell.
    CString CellText(ROWCOL nRow, ROWCOL nCol);
    CTessGridWnd* GetGrid() const { return m_pGrid; }
    SECMaskEdit* GetMaskEdit() const { return m_pMaskEdit.get(); }
    int IsAvailable() const { return m_bAvailable; }
    // The day list of the default date box, each date followed by a line feed.
    const CString& GetDateChoices() const { return m_strDateList; }
    int GetPeriod() const;

    // The handlers, also for the tests.
    afx_msg void OnSelchangeDate();
    afx_msg void OnKillfocusPeriod();
    afx_msg void OnApproveSelected();
    afx_msg void OnApprove();
    afx_msg void OnAssign();
    afx_msg LRESULT OnValidate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTab(WPARAM wParam, LPARAM lParam);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    void SetUpGrid();
    void SetMerchandiseArrivalPeriod();
    void Fill_Planned_Set_Date();
    void Fill_Grid();
    void SaveMerchandisePeriod();
    // Loads the planogram's master rows with the texts of their stores and of the planogram.
    bool LoadRows();
    // Column 7 of the row from column 6 and the period; with bFillEmpty an empty column 6
    // takes the default date first.
    void UpdateArrivalDate(ROWCOL nRow, bool bFillEmpty);
    void SetCell(ROWCOL nRow, ROWCOL nCol, const CString& text);
    // The outcome of one row's save.
    enum class SaveOutcome { saved, skipped, closedStore, badDate };
    SaveOutcome SaveRow(CData* pRow, ROWCOL nRow);
    bool CheckIfApprovalOverlaps(CData* pRow, ROWCOL nRow, const CDV& setDate);
    bool CheckIfDimensionsMatch(CData* pRow);

    CLorvantiDb* m_pDb;
    long m_lPogId;
    CString m_strPogUserId;
    CString m_strPogName;
    CString m_strDateList;     // the default dates, each followed by "\n"
    CString m_strStatusList;   // "Yes\nNo\n"
    // The master rows read by the fill, in grid order, and their definition.
    std::unique_ptr<CDataDef> m_pDef;
    std::vector<std::unique_ptr<CData>> m_rows;
    std::map<long, CString> m_storeUserIds;
    // Column 6 of each row as the fill left it: a row is written only when its status or
    // this date changed.
    std::vector<CString> m_shownDates;
    CString m_strRowPogUserId, m_strRowPogName, m_strRowVersion;
    int m_nVersion;
    int m_bApprovalDate = 1;
    int m_bAvailable = 1;
    CComboBox m_ctlDate;
    CButton m_btnApprove, m_btnSave, m_btnRestart, m_btnCancel;
    int m_nPeriod = 0;
    std::unique_ptr<SECMaskEdit> m_pMaskEdit;
    CTessGridWnd* m_pGrid = nullptr;
    CPogMaster m_master;
};
