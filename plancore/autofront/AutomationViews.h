// The automation front end's list views on the planogram list base: the planogram automation
// results (CAutoOutcomeView, plan type 0), the layout automation results derived from it
// (CLayoutResultsView, plan type 1) and the modeling instances (CAutoModelingView). They show
// stores (level 4); each keeps its frame's bars under a key of its own.
#pragma once

#include "autofront/ViewRecords.h"
#include "managers/PogBaseView.h"

#include <memory>
#include <vector>

class CData;
class CGlobalPlanDef;
class CLayout;
class CLorvantiDb;
class CWorkingPlanDef;

// The results views list the rows of tsydata.auto_results of their plan type, one grid row
// (or column, with records across) per results row. The grid is read-only: results change
// only through the view's commands, which write through the results store and read again.
class CAutoOutcomeView : public CPogBaseView {
    DECLARE_DYNCREATE(CAutoOutcomeView)
public:
    CAutoOutcomeView();
    ~CAutoOutcomeView() override;

    // The list base's initial update, the viewer's title, the command buttons, the first
    // read of the records, the bar state.
    void OnInitialUpdate() override;
    void OnClose() override;
    DWORD GetFieldListEntities() const override;
    int GetCfgMgrViewType() const override;

    // Enables the command buttons for the current selection (the rules of each view).
    virtual void UpdateButtons();
    void UpdateCommandButtons() override { UpdateButtons(); }
    // Reads the records of the view's plan type again (restricted to the user's part of the
    // location tree) and fills the grid; a database error is shown and leaves the grid empty.
    void LoadRecords();

    // The record behind a grid row (a column with records across); null for headings and
    // rows that are no record.
    const CData* GetRecord(ROWCOL index) const;
    // A value of a record by application field (results entity unless told), 0 when null.
    long GetRecordLong(const CData* pRecord, int appField, DWORD entity = 0x8000000) const;
    double GetRecordDouble(const CData* pRecord, int appField) const;
    bool IsRecordNull(const CData* pRecord, int appField) const;
    // The selected grid rows (columns with records across), records or not, in order.
    std::vector<ROWCOL> GetSelection() const;
    // The selected records in selection order, headings and rows without a record skipped.
    std::vector<const CData*> GetSelectedRecords() const;
    // Score id (120) and status (129) of a grid row's record; -1 when it has none.
    long GetScoreId(ROWCOL row) const;
    long GetAutomationStatus(ROWCOL row) const;
    // Section id (122) of the first selected record; 0 without one.
    long GetSectionId() const;
    int GetRecordCount() const { return static_cast<int>(m_records.Count()); }
    // The location level above the planograms (the sections'); HL_NONE without one.
    static HL_TYPE GetSectionLevel();
    // Opens the layout of a section as a section (not a planogram) titled by its root cell;
    // null when none opened.
    static CLayout* OpenSectionLayout(long sectionId);

    // Whether a scorecard step of the score holds a planogram. Database errors reach the
    // caller as CDBException.
    static bool HasBestStepPlanograms(long scoreId);
    // Whether two planograms of one of the member's live sections start on the same date (in
    // the automation period with AUTO_BUSINESS_CYCLE on, else at the section's latest start);
    // the error text then says so. A database error is shown and counts as none.
    static bool HasDuplicateStartDates(long store, long merch, long level, CString& error);
    // Shows the BPTs mapped to a result (map_bpt_results rows whose resultColumn is the id)
    // in their sequence, a member without a valid BPT quoted; a database error is shown.
    static void ShowBptList(CLorvantiDb* pDb, LPCTSTR resultColumn, long resultId);

    int m_nPlanType = 0;  // the results' plan type: 0 planograms, 1 layouts

protected:
    // Whether command button n (0 to 9) is enabled by the rules for the current selection.
    virtual std::vector<bool> ButtonStates() const;
    bool ButtonAllowed(int n) const;
    void ShowScorecard();
    // The captions of the view's command buttons (string ids), in button order.
    virtual void SetButtonCaptions();
    // The initial update shared by the results views: the grid, the frame's title, the
    // buttons, the records, the listing with the grid views when asked, the bar state.
    void InitResultsView(UINT nTitle, bool listAsGridView, LPCTSTR barState);
    // Sends the selected records back to automation (the Reset to Run of both views).
    void ResetRecords();

    afx_msg void OnLocationView();
    // Scorecard (6303): the details of the first selected record's scorecard, modal.
    afx_msg void OnScorecard();
    afx_msg void OnResetToRun();
    afx_msg void OnSetScope();
    afx_msg void OnSetFillMode();
    afx_msg void OnSetGapMode();
    afx_msg void OnSetProfile();
    afx_msg void OnBptList();
    // The form, the bar of the plan type's commands (the layout results' for layout plans) and
    // the status bar.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnAutomationSettings();
    afx_msg void OnJobManager();
    afx_msg void OnRedraw();
    DECLARE_MESSAGE_MAP()

    CViewRecords m_records;  // in grid order
};

class CLayoutResultsView : public CAutoOutcomeView {
    DECLARE_DYNCREATE(CLayoutResultsView)
public:
    CLayoutResultsView();
    ~CLayoutResultsView() override;

    void OnInitialUpdate() override;
    DWORD GetFieldListEntities() const override;
    int GetCfgMgrViewType() const override;

    // Finds the merchandise layout plan of a record: the one global plan of the season that
    // holds the record's period (at the layout plans' merchandise level, AUTO_MLP_LEVEL) and
    // its one working plan of the section, and loads both definitions. Each failure is told
    // in an information box; false then.
    bool OpenLayoutPlan(long store, long sectionId, HL_TYPE sectionLevel, long merchId, long periodId, long further);
    // Replace the definitions by the rows of the ids (empty when there is no row).
    void LoadGlobalPlan(long globalPlanId);
    void LoadWorkingPlan(long workingPlanId, long globalPlanId);

    std::unique_ptr<CGlobalPlanDef> m_pGlobalPlan;    // null until a plan is found
    std::unique_ptr<CWorkingPlanDef> m_pWorkingPlan;  // holds its own copy of the global plan
    int m_nGlobalPlanCount = 0;                       // plans found by the last search
    int m_nWorkingPlanCount = 0;

protected:
    std::vector<bool> ButtonStates() const override;
    void SetButtonCaptions() override;

    afx_msg void OnLayoutView();
    // A layout's request for its footage plan: the plan of the first selected record again.
    afx_msg LRESULT OnOpenLayoutPlanMessage(WPARAM, LPARAM);
    afx_msg void OnLayoutScorecard();
    afx_msg void OnAccept();
    afx_msg void OnLayoutResetToRun();
    afx_msg void OnLayoutAutomationSettings();
    afx_msg void OnLayoutJobManager();
    afx_msg void OnLayoutAffinityManager();
    DECLARE_MESSAGE_MAP()
};

// The Modeling Manager: one record per store and merchandise member of a modeling instance
// (tsydata.automod_results) in the database document, read-only, shown with the grid set of
// type 70, with the commands that create, edit, copy, delete and run instances and open their
// planograms, scorecards and BPT lists. Its selections run in the modeling query mode.
class CAutoModelingView : public CPogBaseView {
    DECLARE_DYNCREATE(CAutoModelingView)
public:
    CAutoModelingView();
    ~CAutoModelingView() override;

    // The list base's initial update (the records by the view filter), "Modeling Manager",
    // the command buttons, the view listed as a grid view, the bar state "ModelingToolbars".
    void OnInitialUpdate() override;
    void OnClose() override;
    DWORD GetFieldListEntities() const override;
    int GetCfgMgrViewType() const override;
    // The view filter selects the records: no filter dialog comes first.
    bool AsksForFilterFirst() const override { return false; }

    // Enables the command buttons for the current selection; the grid calls it whenever the
    // selection may have changed.
    void UpdateButtons();
    void UpdateCommandButtons() override { UpdateButtons(); }
    // Selects the records again in the modeling query mode and fills the grid (Redraw).
    void LoadRecords();
    // Sort in the modeling query mode.
    void OnSort() override;

    // The document cell of a grid row (a column with records across); null for the heading
    // and the summary lines.
    const CCubeCell* GetRecord(ROWCOL index);
    // A value of a row's record by application field of the modeling entity at the store
    // level, as a whole number; 0 when null or without a record.
    long GetRecordLong(ROWCOL index, int appField);
    // The whole selected rows (columns with records across), records or not, in order.
    std::vector<ROWCOL> GetSelection() const;
    // The selected rows that hold records, in selection order.
    std::vector<ROWCOL> GetSelectedRecords();
    // Instance id (141) of a grid row's record; -1 for a row that is no record.
    long GetInstanceId(ROWCOL row);
    int GetRecordCount() const;
    // The enabled state of the nine command buttons for the current selection.
    std::vector<bool> ButtonStates();

    // The statement of the instance's target planograms with their section names; with
    // modeling type 0 only the sections of the store's layout for the member.
    static CString TargetPlanogramStatement(long instanceId, long modelingType, long merchId, long merchLevel,
                                            long store, long layer);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNew();
    afx_msg void OnEdit();
    afx_msg void OnComposite();
    afx_msg void OnModel();
    afx_msg void OnRunAutomation();
    afx_msg void OnScorecard();
    afx_msg void OnCopy();
    afx_msg void OnDelete();
    afx_msg void OnBptList();
    afx_msg void OnRedraw();
    // Filter in the modeling query mode.
    afx_msg void OnModelingFilter();
    // Field Selection on a copy of the grid set with the level's fields of the view's
    // entities; OK selects the records again in the modeling query mode.
    afx_msg void OnFieldSelection();
    afx_msg void OnAutomationSettings();
    DECLARE_MESSAGE_MAP()

    // New and Edit: the wizard on a new instance or on the first selected record's.
    void RunWizard();
    // Opens a planogram as a layout and tells the layout the row's store, merchandise member
    // and result; nothing when it cannot be opened.
    void OpenPlanogram(long planogramId, ROWCOL record);

    bool m_bEditRequest = false;  // true while Edit runs the wizard
};
