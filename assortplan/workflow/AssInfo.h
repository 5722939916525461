// CAssInfo: the Assortment Information dialog (template 700), read only: the merchandise of
// the plan (under the plural name of its merchandise level) and its history and plan periods,
// described from the period lookup.
#pragma once

#include "afxwin.h"

class CAssortmentDoc;
class CCellCursor;
class CLorvantiDb;
class CPtrList;

class CAssInfo : public CDialog {
public:
    enum {
        IDD = 700,
        IDC_HISTORY_LABEL = 560,
        IDC_HISTORY = 561,
        IDC_PLAN_LABEL = 562,
        IDC_PLAN = 558,
        IDC_MERCHANDISE_LABEL = 563,
        IDC_MERCHANDISE = 559,
    };

    CAssInfo(CWnd* pParent, CAssortmentDoc* pDoc);

    // "<year> - <period, two digits at least> - <name>( <label> )"; the period text of a row of
    // the period lookup, as the scope form lists them too.
    static CString PeriodText(const CString& year, const CString& period, const CString& name, const CString& label);

    CWnd* m_pParent;
    CAssortmentDoc* m_Doc;
    CLorvantiDb* m_Db = nullptr;
    CCellCursor* m_pCursor = nullptr;  // while a period list is filled
    CListBox m_Merchandise;
    CListBox m_HistoryPeriods;
    CListBox m_PlanPeriods;
    CStatic m_HistoryLabel;
    CStatic m_PlanLabel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    void FillPeriods(CListBox& list, const CPtrList* pPeriods);
};
