// CSKUListDlg: the modal "Outgoing/Incoming SKU List" (template 535) of one maintenance job:
// its product pairs with each product's UPC, order code and name, outgoing and incoming side
// by side for a replace job, one group in a dialog of half the width for an add or remove job.
#pragma once

#include "afxwin.h"

class CSKUListDlg : public CDialog {
public:
    enum { IDD = 535, kList = 857 };
    static const int kTabStops = 5;

    CSKUListDlg(int nJobId, int nJobType, CWnd* pParent = nullptr);

    // The statement that lists the job's products for the job type (without the job id).
    static CString ProductQuery(int nJobType);
    // The width in pixels a value of the column (0 to 4) may take.
    int ColumnLimit(int nColumn) const;
    // Drops the text's last characters until it is narrower than its column in the dialog's
    // client device context.
    void FitTextToColumn(CString& text, int nColumn);

    CListBox m_ctlList;
    int m_nJobId;
    int m_nJobType;
    int m_tabStops[kTabStops] = {66, 136, 246, 310, 380};  // dialog units

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // An add or remove job: the second group's captions hidden, the list and the dialog half
    // as wide, OK centred.
    void ArrangeSingleList();
    // The job's pairs, one line each, the values parted by tabs. A database error goes to
    // the caller.
    void FillProductList();
};
