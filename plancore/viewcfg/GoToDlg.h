// CGoToDlg: the "Find" dialog (template 159) of the grid views. It collects a request (go to
// a record by number, or find the next record whose field contains a text), remembers it per
// hierarchy level for the rest of the run and asks its host view to carry it out.
#pragma once

#include "GridFind.h"
#include "HierarchyLevel.h"

#include "afxwin.h"

class CGridCfg;
class CGridFormView;
class CLayout;
class CTabgridView;
class CTsyViewGrid;

// Sent to the host: carry out the request held in the dialog; the dialog is going away.
#define WM_FIND_REQUEST (WM_USER + 35)
#define WM_FIND_CLOSED (WM_USER + 36)

class CGoToDlg : public CDialog, public CGridFindSource {
public:
    enum { IDD = 159, kLevels = 21 };

    // A modal dialog on a layout.
    CGoToDlg(CGridCfg* pLayout, HL_TYPE level, CWnd* pParent = nullptr);
    // A modeless dialog of a grid form view, shown at once.
    CGoToDlg(CGridFormView* pView, HL_TYPE level);
    // A modeless dialog of a cube grid view, shown by the view.
    CGoToDlg(CTsyViewGrid* pView, HL_TYPE level);
    // A modeless dialog of a money-plan tab grid view, shown by the view.
    CGoToDlg(CTabgridView* pView, HL_TYPE level);
    // A modeless dialog over a layout view: it lists the fields of the view's level (as the
    // layout's own Find does, with their ids as item data), offers "Field" only, and Find Next
    // has the view's own Find look for the value in the chosen field. The view keeps no pointer
    // to it, so it tells the view nothing when it goes.
    CGoToDlg(CLayout* pView, HL_TYPE level);
    ~CGoToDlg() override = default;

    // The request of one level, remembered for the run.
    struct GoToInfo {
        int mode = 0;  // 1 find a value in a field, 0 go to a record
        int level = 0;
        CString fieldTitle;
        CString value;
        int caseSensitive = 0;
        int record = 0;
    };
    static GoToInfo gotinfo[kLevels];

    CStatic m_ctlLabel;     // 253
    CEdit m_ctlRecord;      // 251
    CComboBox m_ctlFindWhat;  // 252
    CComboBox m_ctlField;   // 168
    CString m_strFindWhat;  // "Field" or "Record"
    int m_nRecord = 0;
    CString m_strValue;
    int m_bCaseSensitive = 0;
    int m_nFieldPos = 0;    // 1-based among the shown fields
    HL_TYPE m_level;
    CGridCfg* m_pLayout = nullptr;
    CGridFormView* m_pGridFormView = nullptr;
    CTsyViewGrid* m_pGridView = nullptr;
    CTabgridView* m_pTabgridView = nullptr;
    CLayout* m_pLayoutView = nullptr;

    // The request as the host's search takes it.
    CGridFindChoice GetFindChoice() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnSelchangeGotowhat();
    afx_msg void OnGoto();
    DECLARE_MESSAGE_MAP()

private:
    // The host grid: the cube grid view, else the grid form view, else the tab grid view.
    CWnd* Host() const;
    // The layout view's fields, with their ids; "Record" and the case box taken away.
    void ListLayoutFields();
    BOOL m_bModeless = FALSE;
};
