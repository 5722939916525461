// CHighlightEditor: the "Highlight Editor" dialog: edits the highlight of one level of a
// highlight set (its field, mode, breakpoints and colours, or N and the threshold colour),
// switches among the saved sets of the owner scopes ticked, saves the set and makes it the
// default. The caller hands in a copy of its set and takes back, after the dialog, the set
// the editor ends with (GetHighlightSet). CEnterString is its "New Break" prompt.
#pragma once

#include "shell/SmallControls.h"

#include "CfgSet.h"
#include "Highlight.h"
#include "HierarchyLevel.h"

#include "DV.h"

#include "afxwin.h"

#include <memory>
#include <vector>

class CFldList;
class CHighlightArrow;
class CHighlightSet;
class CMapField;

class CEnterString : public CDialog {
public:
    enum { IDD = 253 };
    CEnterString(CString* pResult, CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strValue;
    CString* m_pResult;
};

class CHighlightEditor : public CDialog {
public:
    enum { IDD = 228 };

    CHighlightEditor(CHighlightSet* pSet, HL_TYPE viewLevel, HL_TYPE productLevel, CFGMGR_TYPES cfgType,
                     int bShowHighlights, int bNoDefault, int bSetChoice, int bLevelChoice, CWnd* pParent = nullptr);
    ~CHighlightEditor() override;

    // The set the editor holds; the caller owns it after the dialog.
    CHighlightSet* GetHighlightSet() const { return m_pSet; }
    // A view's edit of its highlight set: the editor on a copy of the set (a new set of the
    // type on the configuration manager's connection when there is none) at the level, with
    // "Show Highlights" starting as showHighlights. On OK the edited set, which the caller owns,
    // and the check box's state in showHighlights; null after Cancel.
    static CHighlightSet* EditCopy(const CHighlightSet* pSet, HL_TYPE level, CFGMGR_TYPES type, int& showHighlights);
    // Before the dialog opens: enables or disables one mode's radio button.
    void EnableMode(FHltMode mode, BOOL bEnable);

    // For the scale control: after its selection changed, its double click, its labels.
    void UpdateSelection(int);
    afx_msg void OnColor();
    CDV* GetValueHolder() const { return m_pValue.get(); }
    static void ValueToCDV(const CGenericData& value, CDV* pValue);

    // What the editor works on (for its callers' and tests' checks).
    FHighlight* GetWorkingHighlight() const { return m_pHighlight.get(); }
    FHltMode GetMode() const { return m_mode; }
    BOOL IsModified() const { return m_bModified; }
    BOOL IsModifiable() const { return m_bModifiable; }
    CHighlightArrow* GetScale() const { return m_pScale.get(); }
    HL_TYPE GetFieldLevel() const { return m_fieldLevel; }

    // Results after OK: the "Show Highlights" box and the "Default" box.
    int m_bShowHighlights = 1;
    int m_bDefault = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnSelchangeSet();
    afx_msg void OnSelchangeLevel();
    afx_msg void OnSelchangeFieldLevel();
    afx_msg void OnSelchangeField();
    afx_msg void OnKillfocusBreakValue();
    afx_msg void OnRetrieveBy();
    afx_msg void OnActual();
    afx_msg void OnPercent();
    afx_msg void OnLowestN();
    afx_msg void OnHighestN();
    afx_msg void OnAddBreak();
    afx_msg void OnRemoveBreak();
    afx_msg void OnClearBreaks();
    afx_msg void OnSave();
    afx_msg void OnDefault();
    afx_msg void OnShowLegend();
    afx_msg void OnDelete() {}
    DECLARE_MESSAGE_MAP()

private:
    HL_TYPE EditedLevel() const { return m_productLevel ? m_productLevel : m_viewLevel; }
    HL_TYPE FieldLevelOfSet(HL_TYPE level, HL_TYPE fallback) const;
    void CreateFieldList();
    void ComputeEntityMask();
    void FillSetList(int scope);
    void FillLevelList();
    void FillFieldLevelList();
    void FillFieldList();
    void RefreshField();
    void RefreshDefault();
    void RefreshTitle();
    BOOL ModifiableLine(int line) const;
    void ApplyMode();
    void SetMode(FHltMode mode);
    void ShowBreakControls(BOOL bShow);
    void ShowModeRadios();
    void MarkModified();
    int ScopeOfBoxes();
    // The value holder's type name ("NUMBER" ...) and whether it is an integer or a decimal
    // number; the text cut by the numeric filter.
    CString TypeName() const;
    BOOL FilterNumber(CString& text) const;
    // Reads a break value typed as text; FALSE with the message shown when it is refused.
    BOOL ReadBreakValue(const CString& text, CGenericData& value, BOOL bRangeMessageAtEntry);
    void SetValueHolderOfField(const CMapField* pField);
    void SetValueHolderPercent();
    void ConvertBreakpoints(DV_TYPE type);
    void ClearBreaks();
    int SaveSet();

    CHighlightSet* m_pSet;
    HL_TYPE m_viewLevel;
    HL_TYPE m_productLevel;
    HL_TYPE m_fieldLevel;
    CFGMGR_TYPES m_cfgType;
    FHltMode m_mode = HLT_ACTUAL;
    std::unique_ptr<FHighlight> m_pHighlight;
    std::unique_ptr<CFldList> m_pFieldList;
    std::unique_ptr<CDV> m_pValue;
    std::unique_ptr<CHighlightArrow> m_pScale;
    std::vector<int> m_userSetTypes;  // by line of the set list
    BOOL m_bModifiable = TRUE;
    BOOL m_bModified = FALSE;
    DWORD m_dwEntityMask = 0;
    BOOL m_bModeEnabled[4] = {TRUE, TRUE, TRUE, TRUE};
    int m_bShowLegend = 0;
    CString m_strBreakValue;
    int m_bNoDefault;
    int m_bSetChoice;
    int m_bLevelChoice;
    BOOL m_bInitialised = FALSE;

    CComboBox m_ctlSets;
    CComboBox m_ctlLevels;
    CComboBox m_ctlFieldLevels;
    CComboBox m_ctlFields;
    CEditNoEnter m_ctlBreakValue;
};
