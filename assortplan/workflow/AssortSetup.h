// CAssortSetup: the plan selection form (template 816), the left pane of the setup step. The
// planner finds plan headers (clusters in a clustering plan) by merchant, id and status, picks
// one from the grid and reads or edits its comments, or deletes a header. Picking a row makes
// it the document's plan: the form takes the plan's record lock (a plan another user holds
// offers Read Only, Create Copy or Cancel), decides whether it opens read-only (only an "In
// Progress" plan may be changed), fills the frame's header bar and tells the other views the
// plan's scope (hints 1 to 9 locations, 11 to 20 merchandise, 190 and 191 periods, then 1010).
#pragma once

#include "AssortmentDoc.h"

#include "GXDefs.h"
#include "afxdb.h"
#include "afxext.h"

#include <initializer_list>
#include <map>

class CCellCursor;
class CCubeCell;
class CDataDef;
class CLorvantiDb;
class CTsyDlgGrid;

class CAssortSetup : public CFormView, public CAssortStep {
    DECLARE_DYNCREATE(CAssortSetup)
public:
    enum {
        IDD = 816,
        IDC_MERCHANT = 6109,
        IDC_ID_FILTER = 6110,
        IDC_ACTIVE = 6111,
        IDC_INACTIVE = 6112,
        IDC_IN_PROGRESS = 6113,
        IDC_RETRIEVE = 6114,
        IDC_GRID = 6115,
        IDC_COMMENTS = 6116,
        IDC_NEW = 6119,
        IDC_EDIT = 6120,
        IDC_DELETE = 6121,
        IDC_ID_LABEL = 1009,
    };
    // The grid's columns.
    enum { COL_KEY = 1, COL_ID, COL_VERSION, COL_DESCRIPTION, COL_TYPE, COL_STATUS, COL_UPDATED, COL_UPDATED_BY,
           COL_MERCHANT, COL_COUNT = COL_MERCHANT };

    CAssortSetup();
    ~CAssortSetup() override;

    // Loads and shows the headers that match the filters (and the version when above 0); a
    // single match is selected at once.
    void Retrieve(long version);
    // Selects the header of the row: 1 when it became the plan, 0 when the selection was given
    // up (save question cancelled, lock dialog cancelled or a copy made instead).
    LRESULT OnGridSelChange(WPARAM row, LPARAM column);
    // Selects the row of the plan id as if the planner had picked it (the id text put into the
    // filter first and retrieved).
    void SelectPlan(const CString& name, long planId);
    // Saves the header's comments, user and time, and replaces its stores by its cluster's.
    int SaveStep() override;

    CAssortmentDoc* GetDocument() const;
    CTsyDlgGrid* GetGrid() const { return m_Grid; }

    CTsyDlgGrid* m_Grid = nullptr;
    CLorvantiDb* m_Db = nullptr;
    CAssortmentDoc* m_Doc = nullptr;
    unsigned int m_SelectedRow = 0;
    int m_FullEdit = 0;
    int m_Refreshing = 0;
    long m_StoreClusterId = 0;
    long m_LockedId = 0;
    CComboBox m_MerchantBox;

protected:
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnDelete();
    afx_msg void OnNew();
    afx_msg void OnEdit();
    afx_msg void OnRetrieve();
    afx_msg void OnActive();
    afx_msg void OnInactive();
    afx_msg void OnInProgress();
    afx_msg void OnChangeComments();
    afx_msg void OnDropDownMerchant();
    afx_msg void OnUpdateChart(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // What Retrieve lists: the id text (whole), status code, version (0 any), merchant code
    // (below 0 any) and kind of the headers.
    struct HeaderFilter {
        CString id;
        CString status;
        long version = 0;
        long merchant = -1;
        long kind = 0;
    };
    BOOL IsListed(const CCubeCell* pCell) const;
    HeaderFilter m_filter;
    void FillMerchants();
    void SetUpGrid();
    void RestoreLastHeader();
    void FillGrid();
    void CheckOnly(int nId);
    void SetButtons();
    CString Cell(ROWCOL row, ROWCOL col) const;
    // The plan's scope from its rows, sent to the other views.
    void BroadcastLevels(LPCTSTR lpszTable, int idField, int offset);
    void BroadcastPeriods();
    // Opens the cursor over the table's rows of the document's plan (key field 938), sorted by
    // the fields in turn; raises the database exception.
    void OpenPlanRows(CCellCursor& cursor, CDataDef& def, WORD keyField, std::initializer_list<WORD> sort) const;
    // Sends the hint to the other views: 1 to 20, 190, 191 and 195 with their list, 1010
    // without; any other hint is not sent. An empty list is freed, not sent.
    void NotifyViews(CPtrList* pList, int hint);
    BOOL OpenLookup(CCellCursor*& pCursor, LPCTSTR lpszTable);
    // The names of a lookup cursor's codes (type or merchant), read in one walk of the open
    // cursor, so that filling the grid reads each lookup once, not once per row.
    std::map<long, CString> LookupNames(CCellCursor* pCursor) const;
    void CopyClusterStores();
    void SetFrameText(int nId, const CString& text) const;
    void ShowCursorError(CDBException* e, CCellCursor& cursor) const;
};
