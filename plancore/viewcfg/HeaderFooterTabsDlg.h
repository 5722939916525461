// CHeaderFooterTabsDlg: the editor of one header/footer set ("Edit Headers/Footers"), always
// on a copy its caller made: the texts at the six page positions of each level, their fonts,
// saving and the default; and the services that printing asks of it (the date and page
// markup, the sub-footer line every printout ends with).
#pragma once

#include "viewcfg/TelvoEdit.h"

#include "HFPlaces.h"
#include "HierarchyLevel.h"

#include "afxext.h"
#include "afxwin.h"

#include <vector>

class CFldList;
class COverlaySet;
class CSavedOverlayItemInfo;


class CHeaderFooterTabsDlg : public CDialog {
public:
    enum { IDD = 25007 };
    // The records one dialog can hold for the texts it loads.
    enum { kMaxFieldRecords = 500 };

    // No set: for dynamic creation only.
    explicit CHeaderFooterTabsDlg(CWnd* pParent = nullptr);
    // The set (the caller's copy) edited at the level; the field level is 0 unless a product
    // level is edited. no-default disables "Default". The last two are not used.
    CHeaderFooterTabsDlg(COverlaySet* pSet, HL_TYPE level, HL_TYPE fieldLevel, CWnd* pParent, int bNoDefault, int,
                         int);
    CHeaderFooterTabsDlg(COverlaySet* pSet, HL_TYPE level, HL_TYPE fieldLevel, CWnd* pParent, CFldList* pFieldList,
                         int, int);
    ~CHeaderFooterTabsDlg() override;

    COverlaySet* GetOverlaySet() const { return m_pOverlaySet; }
    CPtrArray& GetHeaderFooterList() { return m_aHeaderFooterList; }
    // The "Default" box as it was when the dialog closed.
    int m_nDefaultChecked = 0;

    // Expands "$D" (with a strftime format in braces, else the locale's date and time), "$P"
    // (the page) and "$N" (the pages) of a header/footer text in place; trims it.
    static void ExpandHeaderFooterSpecialMarkup(CString& text, unsigned page, unsigned pages);
    // The configured sub-footer text (application field 998 of TSYAPP.TESS_CONFIG, first
    // row), trimmed; empty without a value, for a value "<NULL>", or without a database.
    static CString GetSubFooterText();
    // The fixed font of the sub-footer; its height is in screen units.
    static LOGFONT GetSubFooterFont();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnPageTopleft();
    afx_msg void OnPageTopcenter();
    afx_msg void OnPageTopright();
    afx_msg void OnPageBottomleft();
    afx_msg void OnOverlay();
    afx_msg void OnPageBottomright();
    afx_msg void OnDoubleclickedPageTopleft();
    afx_msg void OnDoubleclickedPageTopcenter();
    afx_msg void OnDoubleclickedPageTopright();
    afx_msg void OnDoubleclickedPageBottomleft();
    afx_msg void OnDoubleclickedOverlay();
    afx_msg void OnDoubleclickedPageBottomright();
    afx_msg void OnSetAsDefault();
    afx_msg void OnSave();
    afx_msg void OnButtonFields();
    afx_msg void OnFont();
    afx_msg void OnTextEdit();
    afx_msg void OnKillFocusTextEdit();
    afx_msg void OnSelchangeComboForLevels();
    DECLARE_MESSAGE_MAP()

    void LoadButtons();
    void UnselectButtons();
    void PopulateOverlaySetComboBox(int scope);
    void PopulateLevelsComboBox();
    void InitialiseHeaderFooterList();
    void UpdateHeaderFooterListByLevelType();
    BOOL IsCfgSetModifiable();
    void UpdateDefaults();
    void EditHeaderFooterSet();
    void OnEditText(const CSavedOverlayItemInfo* pItem);
    void OnEditText(CPoint point, int, O_POS position);
    void InitialiseExistingEncodedData(const CSavedOverlayItemInfo* pItem);
    void SetHeaderFooterItem();
    void AddHeaderFooterItem(CSavedOverlayItemInfo* pItem);
    BOOL SaveMultiLevel(bool bPromptFirst);
    void CopyDataFromDlgToCfg();
    void OverlaySetChanged(int bChanged);
    void OnEdit();

private:
    void Construct(COverlaySet* pSet, HL_TYPE level, HL_TYPE fieldLevel, CFldList* pFieldList, int bNoDefault);
    HL_TYPE ActiveLevel() const { return m_fieldLevel ? m_fieldLevel : m_level; }
    // Selects the position: its button pressed, its text loaded, the edit focused.
    void ChoosePosition(O_POS position);
    // The index in the item list of the text of the dialog's level at the position; -1.
    int FindItem(O_POS position) const;
    // A new item of the edit's text (already trimmed) at the current position in the dialog
    // font, with copies of the runs when bWithRuns.
    CSavedOverlayItemInfo* NewItemFromText(const CString& text, bool bWithRuns);
    // Puts pItem at the index in place of the item there; the old one is deleted once no
    // list holds it any more.
    void ReplaceItem(int index, CSavedOverlayItemInfo* pItem);
    void DeleteFieldRecords();
    // Puts a loaded text into the edit without storing it.
    void SetEditText(const CString& text);
    // The edit's text, trimmed; FALSE (after the message) when it is too long.
    BOOL ReadEditText(CString& text);
    CButton* PositionButton(O_POS position);

    COverlaySet* m_pOverlaySet = nullptr;
    HL_TYPE m_level = HL_NONE;
    HL_TYPE m_fieldLevel = HL_NONE;
    CFldList* m_pFieldList = nullptr;
    O_POS m_nCurrentPos = O_TOPCENTER;
    O_POS m_nEditedPos = O_TOPCENTER;
    CPtrArray m_aHeaderFooterList;
    CString m_strText;
    LOGFONT m_logFont{};
    EncodedFieldData* m_aFieldRecords[kMaxFieldRecords] = {};
    int m_nFieldRecords = 0;
    long m_lSetId = 0;
    BOOL m_bModifiable = TRUE;
    BOOL m_bChanged = FALSE;
    int m_bNoDefault = 0;
    int m_bSetChoice = 0;
    std::vector<int> m_userSetTypes;   // 0 user, 1 group, 2 global, in the set list's order
    // Items the dialog made, and items it took out of the list while the set's array may
    // still hold them: deleted with the dialog unless the set holds them then.
    std::vector<CSavedOverlayItemInfo*> m_looseItems;
    bool m_bLoadingText = false;

    CComboBox m_cbSets;
    CComboBox m_cbLevels;
    CTelvoEdit m_edText;
    CBitmapButton m_btnPositions[6];
};
