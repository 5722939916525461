// COverlayFieldDlg: the field picker ("Overlay Field Selection") of the overlay and
// header/footer texts: a database field of a location level, inserted by the caller into a
// text as an encoded field run.
#pragma once

#include "HierarchyLevel.h"

#include "afxwin.h"

#include <functional>
#include <memory>

class CFldList;
class CTelvoEdit;
class EncodedFieldData;

class COverlayFieldDlg : public CDialog {
public:
    enum { IDD = 450 };

    // The fields of the level, in a list of its own (mask 4135 for level 7, 39 otherwise).
    COverlayFieldDlg(HL_TYPE level, CWnd* pParent);
    // The fields of the list, which the picker does not own; the list must not be null.
    COverlayFieldDlg(HL_TYPE level, CFldList* pFieldList, CWnd* pParent);
    ~COverlayFieldDlg() override;

    // When not empty, the caption at the dialog's start.
    CString m_strCaption;

    // After OK: the chosen field's id, and the plural name of the chosen level, ":" and the
    // field's name (empty when nothing was chosen).
    UINT GetFieldId() const { return m_nFieldId; }
    CString GetFieldName() const { return m_strFieldName; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelchangeLevels();
    afx_msg void OnSelchangeFields();
    afx_msg void OnDblclkFields();
    DECLARE_MESSAGE_MAP()

private:
    void FillFields(const CFldList* pList);

    HL_TYPE m_level;
    HL_TYPE m_chosenLevel;
    CFldList* m_pFieldList = nullptr;
    std::unique_ptr<CFldList> m_pOwnList;
    UINT m_nFieldId = 0;
    CString m_strFieldName;
    CComboBox m_cbLevels;
    CListBox m_lbFields;
};

// Inserts a field the user picks into the edit's text at its caret as an encoded run
// ("$#" + the picker's name + "#$"), listed in the edit. A selection, or a caret inside a
// run, is refused with 55098; a text with its 25 runs (or an owner that is full) with the
// set editor's message. The picker (titled "Header/Footer Field Selection") comes from the
// caller's function. The new record, which the caller owns, or null.
EncodedFieldData* InsertPickedFieldRun(CTelvoEdit& edit, bool ownerFull,
                                       const std::function<std::unique_ptr<COverlayFieldDlg>()>& makePicker);
