// CMultiPaneManager: the report page composer, dialog 55044 "Manage Multipane Report". A
// planner creates, opens, edits, saves and deletes report pages of several panes; the
// distribution package editor opens it for a package's report page entry and reads back the
// page, its orientation and print option. The page's panes are shown and edited in the page
// setup area (CMultiPaneLayout); the page is stored in tsyapp.bookmark (view type 14),
// tsyapp.printpanes and tsyapp.overflds.
#pragma once

#include "reportpages/PaneDef.h"

#include "afxwin.h"

#include <vector>

class CMultiPaneLayout;

class CMultiPaneManager : public CDialog {
public:
    enum { IDD = 55044 };
    // What the page's package entry prints of a section.
    enum PRINT_OPTION { PRINT_SECTION = 0, PRINT_SEGMENT = 1, PRINT_BOTH = 2 };

    explicit CMultiPaneManager(CWnd* pParent = nullptr);
    ~CMultiPaneManager() override;

    void SetReportName(const CString& name) { m_strReportName = name; }
    CString GetReportName() const { return m_strReportName; }
    // 1 portrait, 2 landscape.
    void SetPageOrientation(int nOrientation) { m_nPageOrientation = nOrientation; }
    int GetPageOrientation() const { return m_nPageOrientation; }
    void SetPrintOption(PRINT_OPTION option) { m_PrintOption = option; }
    PRINT_OPTION GetPrintOption() const { return m_PrintOption; }
    // The page saved or opened last; -1 when none.
    long GetReportID() const { return m_lReportID; }

    // Read by the page setup area.
    int GetShowPaneBorders() const { return m_bShowPaneBorders; }
    void SetDirty(int bDirty) { m_bDirty = bDirty; }
    int GetDirty() const { return m_bDirty; }
    CString GetPaneTypeName(ContentType type) const { return CPaneDef::GetContentTypeName(type); }
    // The enabling rules of the controls that follow the panes' selection.
    void UpdateUIForPaneSelection();

    // The page setup area (owned through its window once created).
    CMultiPaneLayout* GetLayoutControl() const { return m_pLayout; }

    // The four panes of a new page: top band, bottom band, left and right half between them.
    static std::vector<CPaneDef> DefaultPanes();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnPageOrientation();
    afx_msg void OnCheckPaneBorders();
    afx_msg void OnCheckIncludeSegments();
    afx_msg void OnClearPane();
    afx_msg void OnSelectContents();
    afx_msg void OnSplitPaneHorizontally();
    afx_msg void OnSplitPaneVertically();
    afx_msg void OnMergePanes();
    afx_msg void OnSave();
    afx_msg void OnDelete();
    afx_msg void OnSelchangeContentType();
    afx_msg void OnSelchangeReportName();
    afx_msg void OnHelp();
    DECLARE_MESSAGE_MAP()

protected:

    void SetShowPaneBorders(int bShow) { m_bShowPaneBorders = bShow; }
    void InitializeNewReport();
    void DrawPaneLayoutView();
    void PopulateReportNameCombo(const CString& name);
    long SelectReportName(const CString& name);
    CString GetReportNameFromCombo();
    void PopulateContentTypeCombo(ContentType type);
    void SelectContentType(ContentType type);
    void ChangePaneType(CPaneDef& pane, ContentType type);
    void ClearPaneContents(CPaneDef& pane);
    bool SelectImageFile(CString& path);
    bool SelectLayoutContents(CPaneDef& pane);
    void SplitPane(bool bHorizontally);
    bool GetSingleSelectedPane(CPaneDef*& pPane, int& nIndex);
    MBoundingRect GetBoundingSelectionRect();
    void UpdateSelectContentAccess();
    void UpdateClearPaneAccess();
    void UpdateMergePanesAccess();
    void UpdateDeleteReportAccess();
    // Orientation, pane borders and include segments shown as the page has them.
    void ShowPageSettings();

    // Storage. SaveToDB is the dialog's save (name, scope and replace question, then the
    // transaction); the others work on the current page.
    bool SaveToDB(bool bAskName, long& lId, CString& name);
    // The page in one transaction under the name and scope (1 user, 2 group, 3 global),
    // replacing the panes of the stored page lReplaceId (above 0) first. False, with the
    // database's error shown and nothing written, on failure; the name may be shortened.
    bool StoreReportPage(CString& name, int nScope, long lReplaceId);
    long SaveReportPage(CString& name, int nScope);
    void SaveAllPanes();
    void SaveOnePane(const CPaneDef& pane);
    long SaveFieldsText(const CPaneDef& pane);
    bool ValidatePaneContents();
    bool OpenMultipaneReport(long lPageId);
    bool OpenAllPanes(long lPageId, std::vector<CPaneDef>& panes);
    bool RetrieveFieldsText(long lTextId, CPaneDef& pane);
    bool FetchPackageTemplateName(long lBookmarkId, CString& name);
    bool ExecQueryGetName(const CString& sql, CString& name);
    bool DeleteAllPanes(long lPageId);
    bool DeleteReport(long lPageId);
    // Removes the page's texts, panes and header in one transaction, when its header can be
    // read and the logon may change its owner's pages; false (the reason shown) otherwise.
    bool DeleteReportPage(long lPageId);
    // The stored page of exactly that name in the scope (1 user, 2 group, 3 global); -1 none.
    long FindStoredPage(const CString& name, int nScope);
    // The scope of the page's owner ids; 0 when both are set.
    int ScopeOfOwners() const;
    // The names of the stored pages the user sees (own, group's, everybody's).
    void CollectReportNames(CStringArray& names);

    std::vector<CPaneDef>& Panes();

    CString m_strReportName;
    long m_lReportID = -1;
    int m_nPageOrientation = 2;
    PRINT_OPTION m_PrintOption = PRINT_SECTION;
    int m_bShowPaneBorders = 0;
    long m_lOwnerUserId;
    long m_lOwnerGroupId;
    int m_bDirty = 0;

    CMultiPaneLayout* m_pLayout;
    BOOL m_bLayoutWindowMade = FALSE;  // then the control deletes itself with its window
    CComboBox m_cbReportName;
    CComboBox m_cbContentType;
};
