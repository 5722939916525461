// CPogBaseView: the base of the planogram list views (planogram manager, BPT, fixture
// assembly, maintenance, assignment, and the automation results and modeling views). It
// binds the grid form to a database document of planogram records, one planogram type per
// view, and takes its opening parameters from its database frame.
#pragma once

#include "managers/GridFormView.h"

class CLorvantiDb;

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
};
