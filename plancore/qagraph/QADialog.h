// CQADialog: "Customize Comparative Analysis" (template 1544): the quadrant set's measures,
// titles and level, another saved set by owner, the graph's title font and the host view's
// bubble labels, Save and Default. Edits go into the set's configurations in memory; the set
// is written only on Save (or Yes to the save question). CQAWarningDlg (template 268) tells
// that all three measures are needed.
#pragma once

#include "CfgSet.h"

#include "HierarchyLevel.h"

#include "afxwin.h"

#include <vector>

class CFldList;
class CQAGraphView;
class CQuadCfg;
class CQuadSet;

class CQADialog : public CDialog {
public:
    enum { IDD = 1544 };

    // The dialog works on the set (the caller's) and owns every set it switches to; Cancel
    // puts back the configurations the caller's set held.
    CQADialog(CQuadSet* pSet, HL_TYPE locLevel, HL_TYPE level, CFGMGR_TYPES viewType, int noDefault,
              int allowSetChoice, int allowLevelChoice, CQAGraphView* pView);
    ~CQADialog() override;

    // The set the dialog ends with: the caller's, or one the user switched to, which the
    // caller owns from then on.
    CQuadSet* GetQuadSet() const { return m_pQuadSet; }
    void SetFldList(CFldList* pList);
    // The Default box's state when OK was pressed.
    int m_nDefaultChecked = 0;

    void SetAccessControls();
    void SetToCustomAnalysisType() {}

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The selector the three owner boxes give (0 to 7).
    int GetButtonState();
    // The changed flag, the modifiable flag, the current level and configuration.
    int IsChanged() const { return m_bChanged; }
    int IsModifiable() const { return m_bModifiable; }
    HL_TYPE GetLevel() const { return m_level; }
    CQuadCfg* GetCurrentCfg() const { return m_pCfg; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSelchangeQuadSets();
    afx_msg void OnSelchangeLevels();
    afx_msg void OnLogonUser();
    afx_msg void OnLogonGroup();
    afx_msg void OnLogonGlobal();
    afx_msg void OnChangeQAGraphTitle();
    afx_msg void OnSelchangeQAHorizAxis();
    afx_msg void OnChangeQAHorizTitle();
    afx_msg void OnSelchangeQAVertAxis();
    afx_msg void OnChangeQAVertTitle();
    afx_msg void OnSelchangeQADiam();
    afx_msg void OnSave();
    afx_msg void OnTitleFont();
    afx_msg void OnBubbleLabels();
    afx_msg void OnSetAsDefault();
    DECLARE_MESSAGE_MAP()

private:
    void SetValidEntities();
    void PopulateQuadSetComboBox(int selector);
    void PopulateFieldComboBoxes();
    void PopulateLevelsComboBox();
    void UpdateControls();
    void UpdateGraphTitleFromCfg();
    void UpdateDefaults();
    void QuadSetChanged(int changed);
    BOOL IsCfgSetModifiable();
    // The caption for the set combo's selected entry, setting the modifiable flag.
    void SetCaptionForSelection();
    // A measure chosen in the combo: field id, custom id and (for the axes) the title.
    void MeasureChosen(CComboBox& combo, int axis);

    CComboBox m_cbLevels;
    CButton m_btnDefault;
    CButton m_btnSave;
    CComboBox m_cbSets;
    CComboBox m_cbVert;
    CComboBox m_cbHoriz;
    CComboBox m_cbDiam;
    CEdit m_edGraphTitle;
    CEdit m_edVertTitle;
    CEdit m_edHorizTitle;
    CQAGraphView* m_pView;
    CFldList* m_pFieldList = nullptr;
    CQuadSet* m_pQuadSet;
    CQuadSet* m_pPassedSet;
    CQuadSet* m_pOriginal = nullptr;  // the caller's set as passed, for Cancel
    CQuadCfg* m_pCfg = nullptr;
    HL_TYPE m_locLevel;
    HL_TYPE m_level;
    CFGMGR_TYPES m_viewType;
    int m_bChanged = 0;
    int m_bNoDefault;
    int m_bAllowSetChoice;
    int m_bAllowLevelChoice;
    std::vector<int> m_owners;  // the owner kind of each set combo entry, in its order
    int m_bModifiable = 0;
    DWORD m_validEntities = 0;
    std::vector<CQuadSet*> m_fetched;  // sets switched to, owned until the caller takes one
};

class CQAWarningDlg : public CDialog {
public:
    enum { IDD = 268 };
    explicit CQAWarningDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}
};
