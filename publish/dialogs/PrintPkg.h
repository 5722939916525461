// CPrintPkg: the Distribution Package dialog (template 2001): one package edited level by
// level, from the store (4) down to the planogram section (7). Each level holds an ordered
// list of content entries: a content type, its package template, header/footer set, page
// orientation and (level 7) print option. The package is saved under a name and owner of the
// save-as dialog, and can be made the user's default.
#pragma once

#include "DragListBox.h"

#include "afxwin.h"

#include <map>

class CDatabase;
class CLorvantiDb;
class CObList;
typedef UINT CFGMGR_TYPES;

class CPrintPkg : public CDialog {
public:
    enum { IDD = 2001 };
    enum { kLevelCount = 10 };

    explicit CPrintPkg(CWnd* pParent = nullptr);
    ~CPrintPkg() override;

    CString m_strPrintsetId;   // in: the package to open (empty: a new one); out: the last loaded or saved
    int m_nLevelType;          // in: the level shown first; 1 to 3 show level 7
    int m_bDefault;            // in: the caller marks the package as default

    // The header/footer sets of a view type: its configuration type (78 for view type 0, 75
    // for 1, else 0 and no sets); one new CSavedInfo per set is appended (the caller deletes
    // them).
    static CFGMGR_TYPES GetHFSetsForViewType(int nViewType, CObList& sets);

    // One level's entries, a text per entry in each list, in list order.
    struct CLevelState {
        CStringArray viewType, typeName, templateId, templateName, pageLayout, printSegments, hfName, hfId;
        void RemoveAll();
        void RemoveAt(INT_PTR i);
        INT_PTR GetSize() const { return viewType.GetSize(); }
    };
    // Test access to a level's state (1 to 10).
    const CLevelState& LevelState(int nLevel) const { return m_levels[nLevel]; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnClose();
    afx_msg void OnSelchangePrintSetName();
    afx_msg void OnDropdownPrintSetName();
    afx_msg void OnSelchangeLevelType();
    afx_msg void OnDropdownLevelType();
    afx_msg void OnPrintpkgDefault();
    afx_msg void OnLogonUsers();
    afx_msg void OnLogonGroups();
    afx_msg void OnLogonGlobals();
    afx_msg void OnDblclkContentType();
    afx_msg void OnSetfocusContentType();
    afx_msg void OnPrintpkgAdd();
    afx_msg void OnDblclkContentView();
    afx_msg void OnSetfocusContentView();
    afx_msg void OnSelchangeContentView();
    afx_msg void OnPrintpkgEdit();
    afx_msg void OnPrintpkgRemove();
    afx_msg void OnPrintpkgSave();
    afx_msg void OnHelp();
    afx_msg LRESULT OnContentReordered(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CLorvantiDb* Db() const;
    int GetButtonState() const;
    CString SetFilter(int nCode) const;
    void FillContentTypes(bool bWithType12);
    void ListContentType(const CString& id, const CString& name, const CString& viewType);
    int CurrentLevel() const;
    void AddEntry(int nAt, const CString& display, const CString& data);
    void ReleaseEntries();
    void ExtractStrings(const CString& data);
    void Populateothers(const CString& pageLayout, const CString& printSegments);
    void PopulateArray();
    // The id of the shown level's template of the name and view type (cached per pass).
    CString TemplateIdOf(std::map<CString, std::map<CString, CString>>& templates, const CString& viewType,
                         const CString& name) const;
    // Every level of the package into the level state.
    void PopulatePrintViews();
    void PopulatePrintviewsFromArray(int nLevel);
    void LoadPackage();
    void PopulatePrintsetCombo(int nCode);
    void SelectNameByPrefix(const CString& name);
    void GetDefaultPrintSetName();
    void CheckDefault();
    void SetWindowTitleOnPrivelage(const CString& name);
    bool UserHasConfigRight(LPCTSTR lpszColumn) const;
    void SelchangeContentViewEnableButtons();
    bool ChkPkgTemplate() const;
    // The whole save: false when nothing was written (template check, name dialog cancelled,
    // refused name or owner, database error).
    bool SavePackage();
    bool SaveFromArray(long lPrintsetId);
    void MarkChanged();
    CString SelectedName() const;
    CString FitText(CDC& dc, CString text, int nLimit) const;
    // Whether a report page entry's report is one the user may still use.
    bool ReportPageExists(const CString& name) const;

    CComboBox m_ctlName;
    CComboBox m_ctlLevel;
    CListBox m_ctlTypes;
    CDragListBox1 m_ctlContent;

    CString m_strUserId;
    CString m_strGroupId;
    CStringArray m_astrTypeViewTypes;   // view type of each listed content type
    CLevelState m_levels[kLevelCount + 1];
    // The working fields of one entry data text.
    CString m_strTypeName, m_strTemplateName, m_strHFName, m_strOrientation, m_strOption;
    CString m_strPrintlvlsId;
    CString m_strNameText;   // the name list's text when last read
    CString m_strDefaultName;
    int m_nShownLevel = 7;
    int m_bDirty = 0;
    int m_bSaved = 0;
    int m_nTab1 = 0;
    int m_nTab2 = 0;
};
