// The configuration manager sheet and its pages: CCfgSetPage lists the sets of one basic set
// type grouped by configuration-manager type, filtered by owner, and saves one or makes it
// its type's default; CHFSetPage is the page of the header/footer sets; CCfgMgrDialog the
// sheet that owns them.
#pragma once

#include "ColCheckListBox.h"

#include "CfgMgr.h"
#include "HierarchyLevel.h"

#include "afxdlgs.h"
#include "afxwin.h"

#include <memory>

class CCfgSet;

class CCfgSetPage : public CPropertyPage {
    DECLARE_DYNAMIC(CCfgSetPage)
public:
    enum { IDD = 272 };

    CCfgSetPage(CFGMGR_BASIC_SET_TYPES basicType, UINT nIDCaption, CWnd* pParent = nullptr);
    ~CCfgSetPage() override;

    // The result of the latest OK while m_bGetSelectedSet was set: the id of the set then
    // selected (-1 when none could be loaded) and its type.
    static long GetSelectedSetId() { return m_nSelSetId; }
    static BOOL m_bGetSelectedSet;
    static CFGMGR_TYPES m_cfgSelSetType;

    // Empties the lists before the sheet's window goes.
    void DestroyCtrl();

    // Enables the buttons for the selection and the user's rights on it.
    virtual void UpdateControls();
    // The row's set name into name; the row's tick (1 for its type's default).
    virtual int GetSelectedSetName(int row, CString& name);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnKillActive() override;

    afx_msg void OnCfgSetPageSave();
    afx_msg void OnSelChangeCfgSetPageLevels();
    afx_msg void OnSelChangeCfgSetPageSets();
    afx_msg void OnCfgSetPageMakeDefault();
    afx_msg void OnRadioUser();
    afx_msg void OnRadioGroup();
    afx_msg void OnRadioGlobal();
    // New, Copy, Rename, Delete and Edit of sets (CfgSetPageEdit.cpp).
    afx_msg void OnCfgSetPageAdd();
    afx_msg void OnCfgSetPageCopy();
    afx_msg void OnCfgsetPageRename();
    afx_msg void OnCfgSetPageDelete();
    afx_msg void OnCfgSetPageEdit();
    afx_msg void OnDblClkCfgSetPageSets();
    DECLARE_MESSAGE_MAP()

public:
    // The destination rows of the selected destination set copied under a new set id with
    // the name in m_strSetName and the owner in m_userType.
    void CopyToDestination();
    // The four print levels of the package named m_strSetName, with the views of the
    // selected package's levels.
    void CopyToPrintLvls();
    // The print levels and views of the package of that name.
    void DeleteDataFromPrints(const CString& packageName);

protected:
    // The editors of the basic types: each works on a copy of the loaded set and answers
    // the state of its "Default" box (1: the set became the default).
    int EditGridCfg();
    int EditLabels();
    int EditHighlights();
    int EditStatusBar();
    int EditQuadCfg();
    int EditDistributionCfg();
    int EditDestinationCfg();
    int EditOverlayCfg();
    // The package dialog, or with bDestination the destination dialog, on the stored set of
    // the selected row; a Default ticked there makes it the default here too.
    int EditPublishedSet(BOOL bDestination);
    // " : " and the owner's name by the user type (1 user, 2 group, 3 everybody).
    CString OwnerSuffix(int userType);
    // Rebuilds the list, selects the name, refills the levels and updates the buttons.
    void RefreshAfterChange(const CString& name);
    // An empty set of the page's basic type and the type, as New stores it.
    std::unique_ptr<CCfgSet> NewSetOfBasicType(CFGMGR_TYPES type) const;
    // The four print levels (4 to 7) of a new package.
    void AddPrintLevels(long packageId);

protected:
    void PopulateSetNamesListBox();
    // "\t<name cut to the name column>\t<type name>".
    void GetSetNameString(CString& text, const CString& setName, const CString* pTypeName, BOOL bDefault);
    void PopulateLevelsComboBox();
    void GetCurrentSet();
    // The id of the listed set of the selected name and the type; 0 when none.
    long SetIdOfRow(CCfgMgr& mgr, CFGMGR_TYPES type) const;
    void GetCurrentLevel();
    BOOL IsCfgSetModifiable();
    void SaveSetIfDirty();
    // The retrieve code of the User, Group and Global boxes.
    int GetButtonState();
    void SetSelectedSetName(const CString& name);
    void OnRetrieveBy();
    void ClearRowLists();

    CButton m_btnRename;
    CColCheckListBox m_lstSets;
    CComboBox m_cbLevels;
    CButton m_btnEdit;
    CButton m_btnSave;
    CButton m_btnCopy;
    CButton m_btnDelete;
    CButton m_btnNew;
    CButton m_btnMakeDefault;
    CPtrList m_mgrTypes;        // new int per row: the row's configuration-manager type
    CStringList m_setNames;     // the row's set name
    CPtrList m_userSetTypes;    // new int per row: 0 user, 1 group, 2 global
    CCfgSet* m_pCurSet = nullptr;  // the selected row's set once loaded; owned
    CString m_strSetName;
    CFGMGR_BASIC_SET_TYPES m_basicType;
    HL_TYPE m_level = HL_NONE;
    int m_tabStops[2] = {0, 0};
    int m_retrieveBy = 7;
    int m_userType = 1;
    BOOL m_bModifiable = TRUE;

    static long m_nSelSetId;
};

class CHFSetPage : public CCfgSetPage {
    DECLARE_DYNAMIC(CHFSetPage)
public:
    explicit CHFSetPage(CWnd* pParent = nullptr);

    // Also names the Make Default button after the selection: "Make Default", or "Clear
    // Default" for the default set.
    void UpdateControls() override;
    // For the default set an empty name and 0, so that Make Default clears the default.
    int GetSelectedSetName(int row, CString& name) override;
};

class CCfgMgrDialog : public CPropertySheet {
    DECLARE_DYNAMIC(CCfgMgrDialog)
public:
    // The sheet owns the pages added to it and deletes them when it goes.
    explicit CCfgMgrDialog(LPCTSTR pszCaption);
    ~CCfgMgrDialog() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
