// CPogAssignView: the planogram assignment manager, a planogram list view of the store
// assignments (planogram master rows): opening and printing their planograms, approving,
// unapproving and deleting assignments.
#pragma once

#include "autofront/ViewRecords.h"
#include "managers/PogBaseView.h"

#include <vector>

class CCellCursor;
class CMenu;

class CPogAssignView : public CPogBaseView {
    DECLARE_DYNCREATE(CPogAssignView)
public:
    CPogAssignView();
    ~CPogAssignView() override;

    // The list base's initial update, the title, the five buttons, the assignments, the bar
    // state "PogAssignToolbars".
    void OnInitialUpdate() override;
    void OnClose() override;
    CString GetPogTypeCondition() const override;
    DWORD GetFieldListEntities() const override;
    int GetCfgMgrViewType() const override;

    // "Planogram Assignment Manager" into the frame's caption.
    void SetTitle();

    // Reads the assignments again: those of the planogram the view was opened for, within
    // the user's initial location.
    void LoadRecords();
    // The conditions of the user's initial location and of the planogram the view was
    // opened for.
    void ApplyViewFilter(CCellCursor& cursor) const;
    std::vector<ROWCOL> GetSelectedRecords() const;
    bool IsSummaryLine(ROWCOL line) const { return m_assignments.At(line) == nullptr; }
    // The master key of a record line (0 for a summary line) and its planogram (-1 for one).
    long GetRecordKey(ROWCOL line) const;
    long GetPogId(ROWCOL line) const;
    CString GetPogIdText(ROWCOL line) const;
    CString GetPogVersion(ROWCOL line) const;

    // Whether the assignment of the line may be deleted: neither movement applied nor
    // approved; with messages, the reason is shown.
    int CanDeleteAssignment(ROWCOL line, BOOL bShowMessages);
    virtual void UpdateCommandButtons();
    virtual BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
    bool BuildContextMenu(CMenu& menu);

protected:
    afx_msg void OnDelete();
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CViewRecords m_assignments;  // planogram master rows, in grid order
    long m_lPlanogramId = 0;     // the planogram the view was opened for; 0: all
};
