/*
 * Shows the products of one maintenance job as tabbed lines in a list box. When the dialog opens,
 * the layout is first narrowed unless the job is a replace job, and then the query for the job
 * type fills the list. Each value is cut to the width between its tab stops before it joins the
 * line, so that long names do not push later columns out of place.
 */
#include "lifecycle/SKUListDlg.h"

#include "lifecycle/MaintenanceJobs.h"

#include "shell/DbWinApp.h"

#include "LorvantiDb.h"

#include "afxdb.h"

CSKUListDlg::CSKUListDlg(int nJobId, int nJobType, CWnd* pParent)
    : CDialog(IDD, pParent), m_nJobId(nJobId), m_nJobType(nJobType)
{
}

void CSKUListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_ctlList);
}

BOOL CSKUListDlg::OnInitDialog()
{
    // Must come first: the base class runs DoDataExchange, which attaches m_ctlList, and both
    // calls below use that control.
    CDialog::OnInitDialog();
    ArrangeSingleList();
    FillProductList();
    return TRUE;
}

void CSKUListDlg::ArrangeSingleList()
{
    if (m_nJobType == maintenance::kReplaceJob)
        return;
    for (int id = 859; id <= 863; ++id)
        if (CWnd* pControl = GetDlgItem(id))
            pControl->ShowWindow(SW_HIDE);
    CRect dialog;
    GetWindowRect(&dialog);
    CRect list;
    m_ctlList.GetWindowRect(&list);
    // Taken while both rectangles are in screen coordinates. With a dialog 600 wide and a list 580
    // wide at offset 10, the list becomes 290 and the dialog 310, which keeps the margin of 10 on
    // the right.
    const int listOffset = list.left - dialog.left;
    ScreenToClient(&list);
    list.right -= list.Width() / 2;
    m_ctlList.MoveWindow(&list);
    SetWindowPos(nullptr, 0, 0, dialog.Width() / 2 + listOffset, dialog.Height(), SWP_NOMOVE | SWP_NOZORDER);
    if (CWnd* pOk = GetDlgItem(IDOK)) {
        CRect client;
        GetClientRect(&client);
        CRect ok;
        pOk->GetWindowRect(&ok);
        ScreenToClient(&ok);
        pOk->SetWindowPos(nullptr, (client.Width() - ok.Width()) / 2, ok.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

// Each statement ends just before the job id, which the caller appends. Job types other than
// replace and add get the outgoing products.
CString CSKUListDlg::ProductQuery(int nJobType)
{
    switch (nJobType) {
    case maintenance::kReplaceJob:
        return "SELECT m1.upc, m1.order_code, m1.name, m2.upc, m2.order_code, m2.name FROM tsydata.lv10mast m1, "
               "tsydata.lv10mast m2, tsydata.pm_product pmp WHERE m1.lv10mast_id = pmp.out_lv10mast_id AND "
               "m2.lv10mast_id = pmp.in_lv10mast_id AND pmp.pm_job_id = ";
    case maintenance::kAddJob:
        return "SELECT m1.upc, m1.order_code, m1.name FROM tsydata.lv10mast m1, tsydata.pm_product pmp WHERE "
               "m1.lv10mast_id = pmp.in_lv10mast_id AND pmp.pm_job_id = ";
    default:
        return "SELECT m1.upc, m1.order_code, m1.name FROM tsydata.lv10mast m1, tsydata.pm_product pmp WHERE "
               "m1.lv10mast_id = pmp.out_lv10mast_id AND pmp.pm_job_id = ";
    }
}

// Tab stops count from the left edge, so a column's room is the distance between two stops,
// doubled into pixels, less a gap. Column 0 gives 2 * 66 - 4 = 128, column 1 gives 2 * (136 - 66)
// - 8 = 132. From column 5 on the limit is 0, with which FitTextToColumn would empty the text.
int CSKUListDlg::ColumnLimit(int nColumn) const
{
    if (nColumn <= 0)
        return 2 * m_tabStops[0] - 4;
    if (nColumn >= kTabStops)
        return 0;
    return 2 * (m_tabStops[nColumn] - m_tabStops[nColumn - 1]) - 8;
}

void CSKUListDlg::FitTextToColumn(CString& text, int nColumn)
{
    const int limit = ColumnLimit(nColumn);
    CClientDC dc(this);
    while (!text.IsEmpty() && dc.GetTextExtent(text).cx >= limit)
        text = text.Left(text.GetLength() - 1);
}

void CSKUListDlg::FillProductList()
{
    m_ctlList.SetTabStops(kTabStops, m_tabStops);
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return;
    CString sql;
    sql.Format("%s%d", static_cast<LPCTSTR>(ProductQuery(m_nJobType)), m_nJobId);
    CLorvantiDb::SaveSQL(sql);
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    const short columns = rows.GetODBCFieldCount();
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CString line;
        for (short i = 0; i < columns; ++i) {
            CString value;
            rows.GetFieldValue(i, value);
            // Trailing blanks would count towards the width and cost visible characters.
            value.TrimRight();
            if (i < kTabStops)
                FitTextToColumn(value, i);
            if (i > 0)
                line += "\t";
            line += value;
        }
        m_ctlList.AddString(line);
    }
}
