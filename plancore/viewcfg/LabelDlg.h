// CLabelDlg: the "Customize Labels" editor of one level's label in a label set: its rows
// (a database field with an optional caption, a number of lines, shown or hidden), rotation,
// position, font and colours; it also switches to another saved set, saves the set and makes
// it the default. CEditLabel edits one row. The caller passes a set it owns (usually a copy).
#pragma once

#include "shell/SmallControls.h"

#include "CfgSet.h"
#include "HierarchyLevel.h"

#include "afxext.h"
#include "afxwin.h"

#include <memory>
#include <vector>

class CFldList;
class CLabelSet;
class FLabel;

// One row of the label: item data of its line in the rows list.
class LabelFieldRow {
public:
    long m_nFieldId = 0;   // map field id
    CString m_strFieldName;
    CString m_strCaption;  // printed before the value
    int m_nLines = 1;
    int m_bVisible = 1;
};

class CLabelDlg : public CDialog {
public:
    enum { IDD = 101 };

    CLabelDlg(CLabelSet* pSet, HL_TYPE level, HL_TYPE fieldLevel, CFGMGR_TYPES viewType, CWnd* pParent,
              int bNoDefault, int bAllowSetChoice, int bAllowLevelChoice);
    ~CLabelDlg() override;

    // The set the dialog ends with: the one passed, or another the user switched to (which
    // the caller then owns).
    CLabelSet* GetLabelSet() const { return m_pLabelSet; }
    int GetLabelSetChanged() const { return m_bChanged; }

    int m_nDefaultChecked = 0;   // the "&Default" box at OK
    BOOL m_bShowLabels = TRUE;   // the "&Labels" box, exchanged for the caller

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnSelchangeLabelSets();
    afx_msg void OnSelchangeLevels();
    afx_msg void OnSelchangeFieldlevels();
    afx_msg void OnLogonUser();
    afx_msg void OnLogonGroup();
    afx_msg void OnLogonGlobal();
    afx_msg void OnRotationBestFit();
    afx_msg void OnRotationHorz();
    afx_msg void OnRotationVert();
    afx_msg void OnHPosLeft();
    afx_msg void OnHPosCenter();
    afx_msg void OnHPosRight();
    afx_msg void OnVPosTop();
    afx_msg void OnVPosCenter();
    afx_msg void OnVPosBottom();
    afx_msg void OnSelchangeDBFields();
    afx_msg void OnKillfocusDBFields();
    afx_msg void OnDblclkDBFields();
    afx_msg void OnSelchangeLabels();
    afx_msg void OnKillfocusLabels();
    afx_msg void OnDblclkLabels();
    afx_msg LRESULT OnReorderListBox(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnHide();
    afx_msg void OnShow();
    afx_msg void OnEdit();
    afx_msg void OnFont();
    afx_msg void OnSave();
    afx_msg void OnSetAsDefault();
    afx_msg void OnDelete();
    afx_msg void OnShowlabels();
    DECLARE_MESSAGE_MAP()

    void PopulateLabelSetComboBox(int scope);
    void PopulateLevelsComboBox();
    void PopulateFieldLevelsComboBox();
    void PopulateDbFieldsListBox();
    void PopulateDisplayFieldsListBox();
    // Cuts the text until it fits its column of the rows list (0 field, 1 caption).
    void TrimStringToFitTabs(CString& text, int column);
    void UpdateControls();
    void UpdateDefaults();
    void SetValidEntities();
    void SetAccessControls();
    int GetButtonState();
    BOOL IsCfgSetModifiable();
    void LabelSetChanged(int bChanged);
    void CopyDataFromDlgToCfg();

private:
    HL_TYPE ActiveLevel() const { return m_fieldLevel ? m_fieldLevel : m_level; }
    CString RowLine(const LabelFieldRow& row);
    void AddRowLine(std::unique_ptr<LabelFieldRow> pRow);
    void RewriteRowLine(int index);
    LabelFieldRow* RowAt(int index) const;
    void ReleaseRows();
    void EnableRowButtons(BOOL bEdit, BOOL bOthers);
    void SetVisibleOfSelection(int bVisible);
    void SetCaptionForSelection();
    void ReplaceDbFieldList(CFldList* pList);

    CLabelSet* m_pLabelSet;
    CLabelSet* m_pPassedSet;        // the caller's set; never released here
    HL_TYPE m_level;
    HL_TYPE m_fieldLevel;
    HL_TYPE m_curFieldLevel;
    CFGMGR_TYPES m_viewType;
    int m_bNoDefault;
    int m_bAllowSetChoice;
    int m_bAllowLevelChoice;
    FLabel* m_pLabel = nullptr;     // the set's
    CFldList* m_pDbFieldList = nullptr;
    CFldList* m_pEditFieldList = nullptr;
    DWORD m_validEntities = 0;
    BOOL m_bModifiable = TRUE;
    int m_bChanged = 0;
    int m_tabStops[3] = {0, 0, 0};
    std::vector<int> m_userSetTypes;
    std::vector<std::unique_ptr<LabelFieldRow>> m_rows;

    // Appearance of the label being edited.
    int m_orientation = 0;
    int m_hJustify = 0;
    int m_vJustify = 2;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBackground = RGB(255, 255, 255);
    int m_bBackgroundVisible = 0;
    int m_bScaleToFit = 1;
    int m_nMinFontSize = 4;
    LOGFONT m_font{};

    CComboBox m_cbSets;
    CComboBox m_cbLevels;
    CComboBox m_cbFieldLevels;
    CListBox m_lbDbFields;
    CDragListBox1 m_lbRows;
    CBitmapButton m_btnHLeft, m_btnHCenter, m_btnHRight;
    CBitmapButton m_btnVTop, m_btnVCenter, m_btnVBottom;
};

class CEditLabel : public CDialog {
public:
    enum { IDD = 202 };

    CEditLabel(LabelFieldRow* pRow, CFldList* pFieldList, CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    LabelFieldRow* m_pRow;
    CFldList* m_pFieldList;
    CString m_strCaption;
    int m_nLines = 1;
    int m_nDisplay = 1;   // 0 hide, 1 show
    CComboBox m_cbField;
};
