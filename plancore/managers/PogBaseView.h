// CPogBaseView: the base of the planogram list views (planogram manager, BPT, fixture
// assembly, maintenance, assignment, and the automation results and modeling views). It
// binds the grid form to a database document of planogram records, one planogram type per
// view, and takes its opening parameters from its database frame.
#pragma once

#include "managers/GridFormView.h"

#include <map>
#include <vector>

class CCubeCell;
class CCubeDoc;
class CLorvantiDb;
class CRequest;
struct CPogApprovalRow;

class CPogBaseView : public CGridFormView {
    DECLARE_DYNCREATE(CPogBaseView)
public:
    CPogBaseView();
    ~CPogBaseView() override;

    // The grid form's initial update, the maximum rows, the connection, then the frame's
    // drill planes, open flag and saved filter decide the level and where the records come
    // from.
    void OnInitialUpdate() override;

    // The frame closes with this view active: the view is no longer a listed grid view.
    virtual void OnClose();
    // The condition on the planogram type field (application field 903 of level 7).
    virtual CString GetPogTypeCondition() const;
    // The entity bits of the view's field lists (handed to the filter dialog).
    virtual DWORD GetFieldListEntities() const;
    // The configuration manager's view type of the view (its default highlight set).
    virtual int GetCfgMgrViewType() const;

    int m_nMaxRows = 1000;           // the document never selects more records (OPTIONS_MAXROWS)
    BOOL m_bIncludeProducts = TRUE;
    CLorvantiDb* m_pDb = nullptr;    // the application's connection
    BOOL m_bShowSubTotals = FALSE;
    BOOL m_bSummaryOnly = FALSE;
    int m_nRequestId = 0;            // the request of an "Open Planogram Assignments" start
    long m_lDrillCellId = 0;         // the id of the cell the view was opened from; 0: none
    BOOL m_bFilterGiven = FALSE;     // the frame or a drill cell gave the records' filter

protected:
    // The frame's bar state saved under the name (the derived views' keys).
    void SaveFrameBarState(LPCTSTR name) const;
    void LoadFrameBarState(LPCTSTR name);
    // The view listed with the application's open grid views (OnClose takes it off).
    void ListAsGridView();
    // The title of the string into the parent frame's caption.
    void SetFrameTitle(UINT nStringId);
    DECLARE_MESSAGE_MAP()

    // --- commands of the planogram lists ---
public:
    // Copies include the planogram's products (m_bIncludeProducts toggled; command 33055).
    afx_msg void OnIncludeProducts();
    // Copies include the store assignments: the application option toggled (command 33056).
    afx_msg void OnIncludeAssignments();
    // 1 when the user may not edit planograms (module right) or the planogram is read-only.
    int IsPogReadOnly(long lPogId);
    // The financial roll records of the planogram through tsydata.p_pog_analyzer, called over
    // ODBC with the id bound; a failure is shown with the driver's text. FALSE only when no
    // statement could be allocated (the callers stop there).
    BOOL GenerateRollRecords(long lPogId);
    // GenerateRollRecords for each id in order, stopping when a statement cannot be made.
    void GenerateFinancials(const std::vector<long>& pogIds);
    // Opens the planogram of a record's cell in the layout of the list's kind: an approved or
    // assigned planogram asks first (outside the BPT, fixture-type and maintenance lists), an
    // auto-split or read-only one opens read-only, and the layout one joins the recent list.
    void OpenPlanogramOfCell(const CCubeCell* pCell);

    // Approval of selected assignments. rows: position in the selection to the assignment;
    // lines: the selected record lines by position (the numbers the messages show).
    // Reports one kind of refused rows (0 not available, 1 already approved) and empties the
    // map; 1 when the approval goes on.
    int ReportRefused(std::map<int, CPogApprovalRow>& rows, int nSelected, int nKind, const CRowColArray& lines);
    // The one approvable row through the planogram master service and its checks; 1 when
    // approved.
    int ApproveOneAssignment(const std::map<int, CPogApprovalRow>& rows);
    // Several rows through the bulk approval; 1 when at least one of them was approved.
    int ApproveSeveralAssignments(const std::map<int, CPogApprovalRow>& rows);

    // Planogram deletion. 1 when the planogram may be deleted, its assignments then removed;
    // each refusal says why.
    int CanDeletePog(long lPogId);
    // Removes the planograms' rows (tsydata.bpt_mast in BPT mode, else tsydata.lv7loc); a
    // database error is shown. TRUE when the statement ran.
    BOOL DeletePogRows(const std::vector<long>& pogIds);

    // Fixture types (tsydata.fixture_type_lkup) on the view's connection; the name is always
    // a bound parameter. A database error is shown and gives false.
    bool FindFixtureTypeByName(const CString& name, long& lPogId);
    bool FixtureTypeExists(long lPogId);
    bool InsertFixtureType(const CString& name, long lPogId);
    bool UpdateFixtureType(const CString& name, long lPogId);
    // Registers the planogram of the cell as a fixture type under its ID text and appends the
    // change of its fixture-type marker to the request. 1 when the marker is to change, 0
    // when nothing was to be done or the name belongs to another planogram (said), -1 after
    // a failed statement.
    int DefineFixtureType(const CCubeCell* pCell, CRequest& request);
    // DefineFixtureType for each cell, each record's change applied to the cells' document,
    // all in one transaction when the connection has them: committed when a marker changed,
    // else rolled back. TRUE when something changed.
    BOOL DefineFixtureTypes(CCubeDoc* pDoc, const std::vector<const CCubeCell*>& cells);
};
