/*
 * Shows the offered fields in a multiple selection list, with each row carrying its field id as
 * item data. m_chosen first holds the fields to preselect and is replaced only by an accepted OK,
 * so Cancel leaves it as it was given.
 */
#include "MeasuresDlg.h"

#include "MoneyplanResources.h"
#include "resources/PlanViewIds.h"

#include <algorithm>

CMeasuresDlg::CMeasuresDlg(std::vector<std::pair<WORD, CString>> offered, std::vector<WORD> shown, CWnd* pParent)
    : CDialog(IDD_MONEYPLAN_MEASURES, pParent), m_offered(std::move(offered)), m_chosen(std::move(shown))
{
    JoinMoneyplanResources();
}

void CMeasuresDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MEASURES_LIST, m_ctlList);
}

BOOL CMeasuresDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const auto& [field, title] : m_offered) {
        const int item = m_ctlList.AddString(title);
        m_ctlList.SetItemData(item, field);
        if (std::find(m_chosen.begin(), m_chosen.end(), field) != m_chosen.end())
            m_ctlList.SetSel(item, TRUE);
    }
    return TRUE;
}

void CMeasuresDlg::OnOK()
{
    std::vector<WORD> chosen;
    // GetSel gives a negative LB_ERR on failure, hence the test for above 0.
    for (int item = 0; item < m_ctlList.GetCount(); ++item)
        if (m_ctlList.GetSel(item) > 0)
            chosen.push_back(static_cast<WORD>(m_ctlList.GetItemData(item)));
    if (chosen.empty()) {
        AfxMessageBox("Choose at least one measure to show.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // An empty selection has returned before this point, so the earlier choice survives it and the
    // dialog stays open.
    m_chosen = std::move(chosen);
    CDialog::OnOK();
}
