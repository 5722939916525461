// CStatusBarDlg: "Edit Status Bar" (template 999), the editor of a status bar set: per level
// the database fields shown in the layout's status pane, each with an optional caption, their
// order and the delimiter between them; the set is chosen among those the scope boxes allow,
// saved and made the view type's default. CEditStatusbarCaption (template 998) edits one
// field's caption.
#pragma once

#include "HierarchyLevel.h"

#include "DragListBox.h"

#include "afxwin.h"

#include <memory>
#include <vector>

class CFldList;
class CStatusBarSet;
class FStatusBar;
typedef UINT CFGMGR_TYPES;

// One line of "Selected Fields": the field, its display name and its caption.
struct CStatusBarEntry {
    WORD m_nFieldId = 0;
    CString m_strName;
    CString m_strCaption;
};

class CStatusBarDlg : public CDialog {
public:
    enum { IDD = 999 };
    // The set (the caller's copy), the location level, the product level (0: none), the view
    // type, the parent and the caller's three flags.
    CStatusBarDlg(CStatusBarSet* pSet, HL_TYPE locationLevel, HL_TYPE productLevel, CFGMGR_TYPES viewType,
                  CWnd* pParent, int bNoDefault, int bSetChoice, int bLevelChoice);
    explicit CStatusBarDlg(CWnd* pParent = nullptr);
    ~CStatusBarDlg() override;

    // The set at the end; the caller owns it.
    CStatusBarSet* GetStatusBarSet() const { return m_pSet; }
    int GetStatusBarSetChanged() const { return m_bChanged; }
    CStatusBarDlg* GetStatusBarDlg() { return this; }
    // The state of "Default" at OK.
    int GetDefaultAtOK() const { return m_bDefaultAtOK; }
    int IsModifiable() const { return m_bModifiable; }

    CComboBox m_cbSets;
    CComboBox m_cbFieldLevels;
    CListBox m_lbDbFields;
    CComboBox m_cbLevels;
    CEdit m_edDelimiter;
    CButton m_btnDefault;
    CDragListBox1 m_lbSelected;
    CString m_strDelimiter;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnEdit();
    afx_msg void OnAdd();
    afx_msg void OnSelchangeDBFields();
    afx_msg void OnKillfocusDBFields();
    afx_msg void OnKillfocusStatusBarItem();
    afx_msg void OnDblclkStatusBarItem();
    afx_msg void OnDblclkDBFields();
    afx_msg void OnSelchangeStatusBarItem();
    afx_msg void OnRemove();
    afx_msg LRESULT OnReorderListBox(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSelchangeStatusBarSets();
    afx_msg void OnSelchangeLevels();
    afx_msg void OnSave();
    afx_msg void OnSetAsDefault();
    afx_msg void OnSelchangeFieldlevels();
    afx_msg void OnLogonUser();
    afx_msg void OnLogonGroup();
    afx_msg void OnLogonGlobal();
    afx_msg void OnChangeDelimiter();
    DECLARE_MESSAGE_MAP()

public:
    void PopulateStatusBarSetComboBox(int scope);
    void PopulateLevelsComboBox();
    void PopulateFieldLevelsComboBox();
    void PopulateDbFieldsListBox();
    void PopulateDisplayFieldsListBox();
    void PopulateDelimiterEditBox();
    // The text cut at its end until it is narrower than its column (0 name, 1 caption).
    CString TrimStringToFitTabs(const CString& text, int column);
    void UpdateControls();
    void UpdateDefaults();
    int IsCfgSetModifiable();
    void SetValidEntities();
    // The lines written back into the edited level's status bar.
    void CopyDataFromDlgToCfg();
    void StatusBarSetChanged(int bChanged);
    void UpdateDlgTitleForSetName();
    int GetCurrentSetName(CString& name);
    int GetButtonState();

private:
    HL_TYPE EditedLevel() const { return m_nProductLevel ? m_nProductLevel : m_nLocationLevel; }
    void TakeStatusBar();
    void MakeFieldList(HL_TYPE level);
    // A line's text: the name and the caption, each cut to its column.
    CString LineText(const CStatusBarEntry& entry);
    CStatusBarEntry* NewEntry(WORD fieldId, const CString& name, const CString& caption);
    void SaveIfChangedOnRequest();
    void OnScopeBox();

    CStatusBarSet* m_pSet = nullptr;
    int m_bOwnsSet = 0;  // m_pSet was read here (not the caller's); freed when replaced or cancelled
    HL_TYPE m_nLocationLevel = HL_NONE;
    HL_TYPE m_nProductLevel = HL_NONE;
    HL_TYPE m_nFieldLevel = HL_NONE;
    CFGMGR_TYPES m_nViewType = 0;
    int m_bNoDefault = 0;
    int m_bSetChoice = 1;
    int m_bLevelChoice = 1;
    DWORD m_dwValidEntities = 0;
    FStatusBar* m_pStatusBar = nullptr;           // the edited level's, the set's own
    std::unique_ptr<CFldList> m_pFieldList;       // the field level's fields
    std::vector<int> m_userSetTypes;              // one per entry of the set box
    std::vector<std::unique_ptr<CStatusBarEntry>> m_entries;  // the lines' item data
    int m_bChanged = 0;
    int m_bModifiable = 1;
    int m_bDefaultAtOK = 0;
    int m_nTabStops[2] = {157, 284};
};

class CEditStatusbarCaption : public CDialog {
public:
    enum { IDD = 998 };
    CEditStatusbarCaption(CStatusBarEntry* pEntry, CFldList* pFieldList, CWnd* pParent);

    CString m_strField;
    CString m_strCaption;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CStatusBarEntry* m_pEntry;
    CFldList* m_pFieldList;
};
