// CAssortmentAxis: the clustering axis form (form 551), one per axis side by side in the
// clustering step: the left pane is the X axis, the right the Y axis. The planner chooses the
// location level whose data gives the KPI, the KPI, the break type, the number of groups with
// their names and percent thresholds and the grid heading. The form keeps the settings in the
// plan record and the groups table (tsydata.spx_groups), hands them to the document, and
// computes its axis before the frame moves on to the cluster editor, the cluster analysis or
// the next step.
#pragma once

#include "AssortmentDoc.h"
#include "cluster/AxisStoreList.h"

#include "afxext.h"

class CCellCursor;
class CClusterSplitterFrame;
class CLorvantiDb;
class CTsyDlgGrid;

class CAssortmentAxis : public CFormView, public CAssortStep, public CAxisGroupCells {
    DECLARE_DYNCREATE(CAssortmentAxis)
public:
    enum {
        IDD = 551,
        IDC_TITLE = 20163,
        IDC_DEVIATION = 20150,
        IDC_EVEN = 20151,
        IDC_PERCENT = 1013,
        IDC_DEV_PERCENT = 20152,
        IDC_GROUPS = 20155,
        IDC_HEADING = 569,
        IDC_GRID = 20164,
        IDC_LEVEL4 = 20162,
        IDC_LEVEL5 = 20157,
        IDC_LEVEL6 = 20159,
        IDC_LEVEL7 = 20160,
        IDC_LOCATION = 20154,
        IDC_KPI_LIST = 20153,
    };

    CAssortmentAxis();
    ~CAssortmentAxis() override;

    // 1 when the settings are valid (written into the document as they are checked).
    int ValidateAxes();
    BOOL ValidateStep() override { return ValidateAxes(); }
    int SaveStep() override;
    int SaveAxis();
    int SaveGroups(int oldCount, int newCount);

    int IsXAxis() const { return m_bXAxis; }
    CTsyDlgGrid* GetGroupsGrid() const { return m_pGrid; }

    // The groups grid's cells for grouping.
    int GetGroupRowCount() const override;
    CString GetThresholdText(int row) const override;
    CString GetMaxValueText(int row) const override;
    CString GetGroupNameText(int row) const override;
    void SetMaxValueText(int row, const CString& text) override;

    afx_msg void OnClusterEditor();
    afx_msg void OnClusterAnalysis();
    afx_msg void OnNext();

    int m_bModified = 0;
    int m_bResort = 0;
    int m_bReload = 0;
    int m_bInitialised = 0;
    int m_bDeferred = 0;
    int m_bConfirm = 1;

protected:
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The number of groups checked when the box is left (not on each keystroke).
    afx_msg void OnChangeNumberOfGroups();
    afx_msg void OnStandardDeviation();
    afx_msg void OnEvenGroups();
    afx_msg void OnPercentOfAverage();
    afx_msg void OnLocationLevel(UINT nId);
    afx_msg void OnKpiSelChange();
    afx_msg void OnGridHeadingChange();
    afx_msg LRESULT OnGroupCellChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateChart(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    AXIS_SETTINGS& Axis() const { return m_bXAxis ? m_pDoc->m_XAxis : m_pDoc->m_YAxis; }
    AXIS_SETTINGS& OtherAxis() const { return m_bXAxis ? m_pDoc->m_YAxis : m_pDoc->m_XAxis; }
    CClusterSplitterFrame* Frame() const;
    void InitAxisForm();
    void LoadAxis();
    BOOL ApplyNumberOfGroups();
    void BreakTypeChosen(const char* lpszType, UINT nId);
    BOOL ConfirmResort();
    BOOL IsNonNumeric(WORD fieldId) const;
    void WarnNonNumeric();
    void FillFieldList(HL_TYPE level, DWORD entity);
    void FillLocationCombo(HL_TYPE level, long locationId);
    void SetThresholdStyles(int rows, BOOL bPercent);
    double ThresholdValue(int row) const;
    int CheckedLevel() const;
    CString CheckedBreakType() const;
    void RunCommand(UINT nCommand);
    void ComputeAxis();
    BOOL HasSubAssortments() const;
    // The plan's sub-assortments with their cell and SKU rows, in one transaction.
    BOOL DeleteSubAssortments();
    CString LevelName(int level) const;
    CCellCursor* GroupsCursor();
    void MarkModified();

    CAssortmentDoc* m_pDoc = nullptr;
    CLorvantiDb* m_pDb = nullptr;
    CTsyDlgGrid* m_pGrid = nullptr;  // the dialog's control 20164
    CListBox m_KpiList;
    CComboBox m_LocationCombo;
    int m_bXAxis = 1;
    CString m_BreakType;  // last chosen, restored when a change is refused
    CCellCursor* m_pGroupsCursor = nullptr;  // owned
    int m_bDeleteSubAssortments = 0;  // the group-count question's deletion, done at the save
};
