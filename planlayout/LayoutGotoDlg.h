// CLayoutGotoDlg: the layout view's modeless "Find" window (template 132). It lists the fields of
// the view's current level, takes a value (typed, or picked from a lookup field's list), selects
// the first object of that level below the root whose formatted value begins with it, brings it
// into the window, steps through the further matches on each Find Next (after the last the
// first again) and zooms onto the current one. Closing it tells the view (WM_USER + 36) and
// leaves the field and value with the view for that level.
#pragma once

#include "afxwin.h"

#include "HierarchyLevel.h"

class CCubeCell;
class CLayout;

// Sent to the owner when the window goes away.
#define WM_LAYOUT_FIND_CLOSED (WM_USER + 36)

class CLayoutGotoDlg : public CDialog {
public:
    enum { IDD = 132 };
    enum { kClose = 1001, kZoom = 1002, kValue = 1003, kField = 1004, kFindNext = 1005, kValueList = 1006, kFind = 1000 };

    // The dialog of the owner window (the layout view): empty texts, no match, no lookup field.
    explicit CLayoutGotoDlg(CWnd* pOwner);
    ~CLayoutGotoDlg() override = default;

    // The view searched.
    void SetLayout(CLayout* pLayout) { m_pLayout = pLayout; }
    // The modeless window from the template and the owner.
    BOOL Create();

    // Takes the field and the value (of a lookup field the entry of that text, else of that
    // key) and runs Find Next; nothing when the field is not listed.
    void FindValue(WORD fieldId, const CString& value);

    // What a caller (and a test) reads of the search.
    const CCubeCell* GetCurrentMatch() const { return m_pCurrentMatch; }
    const CObList& GetMatches() const { return m_Matches; }
    const CString& GetLastSearchText() const { return m_strLastSearch; }
    WORD GetLookupField() const { return m_nLookupField; }

    CComboBox m_ctlField;      // 1004, item data the field id
    CComboBox m_ctlValueList;  // 1006, item data the lookup key
    CString m_strValue;        // 1003
    CString m_strField;        // the field box's text

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnSelchangeField();
    afx_msg void OnFindNext();
    afx_msg void OnFind();
    afx_msg void OnZoom();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

    // The recursive search below the parent for values of the field beginning with the text
    // (its first length characters, upper case).
    void FindInChildren(const CCubeCell* pParent, WORD fieldId, const CString& text, int length);
    // Tells the owner, makes the view forget the dialog and leaves the field and value with it.
    void SaveFindState();

private:
    // The value the search looks for; false, after its message, when input is missing.
    bool SearchValue(CString& value, WORD& fieldId);
    // The field's lookup values into the list (text, key), the entry whose text is the given
    // one selected, else the first.
    void LoadLookupValues(WORD fieldId, const CString& select);
    // Shows the lookup list or the value edit.
    void ShowValueList(bool list);
    // Selects the match alone, with the selection type of cells, and brings it into the window.
    void SelectMatch(const CCubeCell* pMatch);
    // Pans the view, at its scale, to centre the match unless it is wholly inside the window.
    void BringIntoWindow(const CCubeCell* pMatch);

    CWnd* m_pOwner;
    CLayout* m_pLayout = nullptr;
    CString m_strLastSearch;
    const CCubeCell* m_pCurrentMatch = nullptr;
    CObList m_Matches;  // the matching cells with a view object, in search order (borrowed)
    WORD m_nLookupField = 0;
};
