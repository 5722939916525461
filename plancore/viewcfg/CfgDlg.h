// CCfgDlg: the "Field Selection" dialog. It edits the grid layout (CGridCfg) of one hierarchy
// level: which database fields are columns, their order, titles, visibility, the last frozen
// column and the grid font. The layout comes from a grid set (one layout per level) or is
// handed over alone. With a grid set the user may also switch to another saved set, filter
// the sets by owner, save the set and make it the default (CfgDlgSets.cpp).
#pragma once

#include "DragCheckListBox.h"

#include "CfgSet.h"
#include "HierarchyLevel.h"

#include "afxwin.h"

class CFieldDef;
class CFldList;
class CGridCfg;
class CGridFormView;
class CGXGridWnd;
class CIEGridWnd;
class CMapField;
class CTabgridView;
class CTsyViewGrid;

class CCfgDlg : public CDialog {
    DECLARE_DYNAMIC(CCfgDlg)
public:
    enum { IDD = 142 };

    // On a grid set; the parent is the host when it is a cube grid or tab grid view. The
    // fields offered are chosen by the set's view type.
    CCfgDlg(CGridSet* pGridSet, HL_TYPE level, HL_TYPE fieldLevel, CWnd* pParent, int bNoDefault,
            int bAllowSetChange, int bAllowLevelChange);
    // On a grid set for the item editor grid; the current level's fields are offered.
    CCfgDlg(CGridSet* pGridSet, HL_TYPE level, HL_TYPE fieldLevel, CIEGridWnd* pIEGrid, CWnd* pParent,
            int bNoDefault, int bAllowSetChange, int bAllowLevelChange);
    // On one layout, no set: the given fields are offered (the dialog owns the list); the
    // field-level box is hidden when bFieldListGiven.
    CCfgDlg(CGridCfg* pGridCfg, HL_TYPE level, HL_TYPE fieldLevel, CWnd* pParent, CFldList* pFldList,
            int bFieldListGiven);
    // On a grid set with the given fields (the dialog owns the list), for one kind of host.
    CCfgDlg(CGridSet* pGridSet, HL_TYPE level, HL_TYPE fieldLevel, CIEGridWnd* pIEGrid, CWnd* pParent,
            CFldList* pFldList, int bAllowSetChange, int bAllowLevelChange);
    CCfgDlg(CGridSet* pGridSet, HL_TYPE level, HL_TYPE fieldLevel, CWnd* pParent, CFldList* pFldList,
            int bAllowSetChange, int bAllowLevelChange);
    CCfgDlg(CGridSet* pGridSet, HL_TYPE level, HL_TYPE fieldLevel, CTsyViewGrid* pViewGrid, CWnd* pParent,
            CFldList* pFldList, int bAllowSetChange, int bAllowLevelChange);
    CCfgDlg(CGridSet* pGridSet, HL_TYPE level, HL_TYPE fieldLevel, CGXGridWnd* pGridWnd, CWnd* pParent,
            CFldList* pFldList, int bAllowSetChange, int bAllowLevelChange);
    ~CCfgDlg() override;

    // The set in use; after a change of set the new one (the caller's to keep or discard).
    CGridSet* GetGridSet() const { return m_pGridSet; }
    // The layout being edited.
    CGridCfg* GetGridCfg() const { return m_pGridCfg; }
    // The "Default" box when OK was pressed.
    int GetDefaultAtOK() const { return m_bDefaultAtOK; }
    // The last value handed to GridSetChanged.
    int GetChanged() const { return m_bChanged; }
    int IsModifiable() const { return m_bModifiable; }
    HL_TYPE GetCurrentLevel() const { return m_currentLevel; }

    // 1: an edit was made; marks the field level (else the level) dirty when the dialog may
    // change the set.
    void GridSetChanged(int bChanged);

protected:
    // The entity bits that filter the database field list, by the set's view type.
    virtual void SetValidEntities();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnAdd();
    afx_msg void OnDblclkDbFlds();
    afx_msg void OnRemove();
    afx_msg void OnDefine();
    afx_msg void OnEdit();
    afx_msg void OnSelchangeLedFlds();
    afx_msg void OnSelchangeDbFlds();
    afx_msg void OnKillfocusDbFlds();
    afx_msg void OnKillfocusLedFlds();
    afx_msg void OnDblclkDispFlds();
    afx_msg void OnHide();
    afx_msg void OnShow();
    afx_msg void OnFont();
    afx_msg void OnSave();
    afx_msg void OnSelchangeCfgSet();
    afx_msg void OnSelchangeLevels();
    afx_msg void OnSetAsDefault();
    afx_msg void OnSelchangeFieldlevels();
    afx_msg void OnLogonUser();
    afx_msg void OnLogonGroup();
    afx_msg void OnLogonGlobal();
    afx_msg void OnClose();
    afx_msg LRESULT OnChk(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
protected:

    // ---- the set choice, saving and the default (CfgDlgSets.cpp) ----
    // The owner code of the User, Group and Global boxes.
    int GetButtonState();
    void PopulateGridSetComboBox(int retrieveBy);
    int IsCfgSetModifiable();
    // The caption and the modifiable flag from the selected set.
    void UpdateCaption();
    void UpdateDefaults();
    // Asks string 500 and saves on Yes, when an edit is pending and the set may be changed.
    void SaveIfChangedOnRequest();

    // ---- the field lists and edits (CfgDlg.cpp) ----
    void DoDataInit() {}
    void PopulateLevelsComboBox();
    void PopulateFieldLevelsComboBox();
    void PopulateDbFieldsListBox();
    void PopulateDisplayFieldsListBox();
    void GetDisplayFieldString(CString& text, const CFieldDef& def);
    // A text cut from its end until it is narrower than the width on the context.
    static CString FitText(CDC& dc, const CString& text, int width);
    CFldList* GetFieldListForConfig();
    // The field attribute editor on a copy of the item's definition; on OK the copy replaces it.
    void DoEditDlg(int index, CMapField& field);
    // Calculated columns: edited the same way.
    void DoCalcDlg(int index, CMapField& field);
    // The layout of the current level of the set (view type 62: of the level).
    CGridCfg* LayoutOfSet(CGridSet* pSet) const;
    void CopyDataFromDlgToCfg();
    void ResetLists();
    void EnableItemButtons(BOOL bEnable);
    CFieldDef* DefOfItem(int index) const;
    // Puts the item back at its index with its text rebuilt, its freeze mark and selected.
    void ReplaceItem(int index, CFieldDef* pDef);
    // Hide (0) and Show (1) of the selected items.
    void SetSelectedShown(int bShow);
    void CommonInit(CGridCfg* pCfg);
    // The current level, then CommonInit on the set's layout of it.
    void CommonInitOnSet();
    // The parent as the host grid when it is a cube grid view or a tab grid view.
    void TakeViewHosts(CWnd* pParent);
    CWnd* MeasuringWindow() const;

    CWnd* m_pParentWnd = nullptr;
    CTsyViewGrid* m_pViewGrid = nullptr;
    CGridFormView* m_pGridFormView = nullptr;
    CIEGridWnd* m_pIEGrid = nullptr;
    CGXGridWnd* m_pGridWnd = nullptr;
    CTabgridView* m_pTabgridView = nullptr;
    HL_TYPE m_level = HL_NONE;
    HL_TYPE m_fieldLevel = HL_NONE;
    HL_TYPE m_currentLevel = HL_NONE;
    CGridSet* m_pGridSet = nullptr;
    CGridCfg* m_pGridCfg = nullptr;
    CFldList* m_pFldList = nullptr;
    int m_bFontChanged = 0;
    int m_bChanged = 0;
    LOGFONT m_logFont{};

    CComboBox m_cbFieldLevels;
    CButton m_btnDefault;
    CButton m_btnSave;
    CComboBox m_cbLevels;
    CComboBox m_cbCfgSet;
    CButton m_btnHide;
    CButton m_btnShow;
    CButton m_btnDefine;
    CButton m_btnEdit;
    CButton m_btnAdd;
    CButton m_btnRemove;
    CDragCheckListBox m_lstDispFlds;
    CListBox m_lstDbFlds;

    int m_bNoDefault = 0;
    int m_bAllowSetChange = 0;
    int m_bAllowLevelChange = 0;
    int m_bFieldListGiven = 0;
    int m_tabStops[2] = {0, 0};
    CObList m_scopeRecords;  // one CCfgScopeRecord per entry of the set box, in its order
    int m_bModifiable = 1;
    int m_bDefaultAtOK = 0;
    CObList m_replacedDefs;  // CFieldDef copies taken out by Remove or replaced by Edit
    DWORD m_validEntities = 0;
};
