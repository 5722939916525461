#include "MktFincPeriodDlg.h"

#include "resources/MktFincPeriodIds.h"

#include "CubeCell.h"
#include "FilterExp.h"
#include "Hierarchy.h"

namespace {

// The library's own resources (the period dialog) join the chain once.
void JoinBubblegridResources()
{
    static bool joined = false;
    if (joined)
        return;
    if (HINSTANCE module = ::GetModuleHandle("bubblegrid.DLL")) {
        AfxAddResourceModule(module, module);
        joined = true;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CMktFincPeriodDlg, CDialog)
END_MESSAGE_MAP()

CMktFincPeriodDlg::CMktFincPeriodDlg(CFilterExp* pPeriods, CFilterExp* pMarkets, CFilterExp* pMerchandise,
                                     CObList* pCells, HL_TYPE level, CWnd* pParent)
    : CDialog(IDD_BUBBLEGRID_MF_PERIOD, pParent),
      m_pPeriods(pPeriods),
      m_pMarkets(pMarkets),
      m_pMerchandise(pMerchandise),
      m_pCells(pCells),
      m_level(level)
{
    JoinBubblegridResources();
}

void CMktFincPeriodDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MF_PERIOD_LEVEL, m_ctlLevel);
}

BOOL CMktFincPeriodDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CProductHierarchy hierarchy;
    HL_TYPE level = HL_NONE;
    CString name;
    for (int more = hierarchy.GetTop(level, name); more; more = hierarchy.GetNext(level, name)) {
        const int item = m_ctlLevel.AddString(name);
        m_ctlLevel.SetItemData(item, static_cast<DWORD_PTR>(level));
        if (level == m_level)
            m_ctlLevel.SetCurSel(item);
    }
    if (m_ctlLevel.GetCurSel() == CB_ERR)
        m_ctlLevel.SetCurSel(0);
    return TRUE;
}

void CMktFincPeriodDlg::OnOK()
{
    const int sel = m_ctlLevel.GetCurSel();
    if (sel != CB_ERR)
        m_level = static_cast<HL_TYPE>(m_ctlLevel.GetItemData(sel));
    // Each of the grid's filters is for the market it was opened for.
    for (CFilterExp* pExpression : {m_pPeriods, m_pMarkets, m_pMerchandise})
        for (POSITION pos = pExpression && m_pCells ? m_pCells->GetHeadPosition() : nullptr; pos;) {
            auto* pCell = static_cast<const CCubeCell*>(m_pCells->GetNext(pos));
            bool held = false;
            for (INT_PTR i = 0; i < pExpression->GetNumLocationExpressions() && !held; ++i)
                held = pExpression->GetLocationExpression(i) == pCell;
            if (!held)
                pExpression->AddLocationExpression(pCell);
        }
    CDialog::OnOK();
}
