// CPogAssignView: the planogram assignment manager, a planogram list view of the store
// assignments (planogram master rows): opening and printing their planograms, approving,
// unapproving and deleting assignments.
#pragma once

#include "managers/PogBaseView.h"

#include <vector>

class CCubeCell;
class CMenu;
class COleDateTime;
struct ISkuReview;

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
    // The framework's activation, the title again, then the floating tool bar's frame shown
    // or hidden with the view.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    // The live sections' type and the user's initial location (the list base adds the
    // planogram the view was opened for).
    void ApplyViewFilter(CFilterExp& filter) const override;
    std::vector<ROWCOL> GetSelectedRecords() const;
    // A line without a record of the document: the header, a summary line or past the
    // records.
    bool IsSummaryLine(ROWCOL line) { return GetCubeCell(line) == nullptr; }
    // The master key (application field 894) of a cell.
    void GetRecordKey(const CCubeCell* pCell, CDV& value) const override;
    // The master key of a record line; 0 for a summary line.
    long GetRecordKey(ROWCOL line);
    // The planogram of a record line from its master row: id (-1 for a summary line), ID
    // text (also the name) and version.
    int GetPogId(ROWCOL line) override;
    CString GetPogIdText(ROWCOL line) override;
    CString GetPogName(ROWCOL line) override { return GetPogIdText(line); }
    CString GetPogVersion(ROWCOL line) override;

    // Whether the assignment of the line may be deleted: neither movement applied nor
    // approved; with messages, the reason is shown.
    int CanDeleteAssignment(ROWCOL line, BOOL bShowMessages);
    void UpdateCommandButtons() override;
    BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    bool BuildContextMenu(CMenu& menu);

protected:
    // The window, then its tool bar (bitmap 467, caption string 115), status bar and grid set
    // (type 54); -1 when a bar cannot be made.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDelete();
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    // Field Selection (command 32858) on a copy of the view's set, for the view's level.
    afx_msg void OnFieldSelection();
    // Layout Analysis Setup (33145): the selected assignments to the item analysis server,
    // the item analysis grid on the request it returns. Nothing when the server is missing.
    afx_msg void OnLayoutAnalysisSetup();
    DECLARE_MESSAGE_MAP()

private:
    // A number of the line's master row (0 without a record).
    long MasterLong(ROWCOL line, int appField);
    // A record's master key, store and planned set date (now when it has none); false for a
    // line without a record.
    bool ReadAnalysisRecord(ROWCOL line, const COleDateTime& now, long& key, long& store, COleDateTime& planned);
    // The records grouped by store as one batch (kind 7 for one store, 3 for several); 0 and
    // the message when one store's records have differing planned set dates.
    long SubmitAnalysisBatch(ISkuReview& server, const std::vector<ROWCOL>& selected, const COleDateTime& now);
};
