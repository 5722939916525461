// CSortDlg: the modal "Sort" dialog (template 127) on the sort keys of one grid layout. The
// user moves columns from "Display Columns:" into "Sort By:", removes keys and turns a key's
// direction round with a double click; an arrow in front of each key shows its direction.
// OK replaces the layout's sort keys with the list's; the caller then sorts its rows.
#pragma once

#include "afxwin.h"

class CGridCfg;
class CSortDef;
class CTsyViewGrid;

// One key of "Sort By:": the column's text and its sort definition (owned until OK gives it
// to the layout).
class CSortListItem : public CObject {
public:
    CSortListItem(const CString& text, CSortDef* pDef) : m_strText(text), m_pSortDef(pDef) {}
    CString m_strText;
    CSortDef* m_pSortDef;
};

// The owner-drawn list of sort keys: each item carries a CSortListItem and is drawn with the
// up (228) or down (229) arrow in front of its text.
class CSortListBox : public CListBox {
public:
    enum { IDB_ASCENDING = 228, IDB_DESCENDING = 229 };

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    CSortListItem* GetSortItem(int index) const;
};

class CSortDlg : public CDialog {
public:
    enum { IDD = 127, IDC_ADD = 181, IDC_REMOVE = 182, IDC_SORTFIELDS = 191, IDC_DISPFIELDS = 192 };

    // On the current layout of a cube grid view.
    CSortDlg(CTsyViewGrid* pView, CWnd* pParent = nullptr);
    // On a layout given directly.
    CSortDlg(CGridCfg* pGridCfg, CWnd* pParent = nullptr);
    ~CSortDlg() override;

    CTsyViewGrid* m_pView = nullptr;  // null when given a layout
    CGridCfg* m_pGridCfg = nullptr;   // not owned
    CButton m_btnRemove;              // 182
    CButton m_btnAdd;                 // 181
    CSortListBox m_lbSortFields;      // 191
    CListBox m_lbDispFields;          // 192

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnRemove();
    afx_msg void OnKillfocusSortfields();
    afx_msg void OnSelchangeSortfields();
    afx_msg void OnKillfocusLedFlds();
    afx_msg void OnSelchangeLedFlds();
    afx_msg void OnAdd();
    afx_msg void OnDblclkSortfields();
    afx_msg void OnDblclkDispColmnFlds();
    // Keys still in the list when the window goes (closed some other way) are freed.
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Appends a key to "Sort By:"; the list's item takes the definition.
    void AppendSortItem(const CString& text, CSortDef* pDef);
    // Deletes every key of the list with its definition.
    void FreeSortItems();
};
