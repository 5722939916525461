// CDrillIn: "Select Drill-In Entity", the small chooser of one entity where a choice is
// ambiguous. In list mode it lists names with their ids and gives the chosen id (the modeling
// view's choice among several target planograms); in table mode the caller fills the name
// table and reads the chosen name (the layout's double click on overlapping objects).
#pragma once

#include "afxtempl.h"
#include "afxwin.h"

class CDrillIn : public CDialog {
public:
    enum { IDD = 726 };
    enum { kMaxNames = 50 };

    // Table mode: the caller fills m_strNames and sets m_nCount to the number of names + 1.
    explicit CDrillIn(CWnd* pParent = nullptr);
    // List mode: the names and their ids, copied; the caption becomes "Select Planogram".
    CDrillIn(const CList<CString, const CString&>& names, const CList<long, long>& ids, CWnd* pParent = nullptr);

    // The id of the entry chosen with OK (or a double click) in list mode; 0 until chosen.
    long GetSelection() const { return m_lSelection; }

    CListBox m_ctlList;
    CString m_strNames[kMaxNames];  // table mode: the names listed
    int m_nCount = 0;               // table mode: the names + 1
    CString m_strSelection;         // table mode: the text of the selected entry

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelchangeList();
    afx_msg void OnDblclkList();
    afx_msg void OnListNotification() {}
    DECLARE_MESSAGE_MAP()

private:
    CList<CString, const CString&> m_Names;
    CList<long, long> m_Ids;
    long m_lSelection = 0;
    int m_bListMode = 0;
};
