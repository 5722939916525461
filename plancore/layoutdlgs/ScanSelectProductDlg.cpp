/*
 * Lists the products to choose from and records the array index of the one picked. OnInitDialog
 * stores that index as item data and OnSelchangeProducts copies it back when the selection
 * changes, so the choice stays readable after the list window is gone.
 */
#include "layoutdlgs/ScanSelectProductDlg.h"

#include "afxdlgs.h"

#include <algorithm>

namespace {

constexpr int kProductList = 324;

}  // namespace

BEGIN_MESSAGE_MAP(CScanSelectProductDlg, CDialog)
    ON_LBN_SELCHANGE(kProductList, OnSelchangeProducts)
END_MESSAGE_MAP()

CScanSelectProductDlg::CScanSelectProductDlg(const CStringArray* pDescriptions, const CStringArray* pMethods,
                                             CWnd* pParent)
    : CDialog(IDD, pParent), m_pDescriptions(pDescriptions), m_pMethods(pMethods)
{
}

void CScanSelectProductDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kProductList, m_ctlProducts);
}

BOOL CScanSelectProductDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const INT_PTR count = m_pDescriptions ? m_pDescriptions->GetSize() : 0;
    CClientDC dc(&m_ctlProducts);
    // The list's own font must be in the DC, or the widths measured below would not match the text
    // the list draws.
    CFont* pOld = dc.SelectObject(m_ctlProducts.GetFont());
    int widest = 0;
    for (INT_PTR i = 0; i < count; ++i) {
        CString entry = m_pDescriptions->GetAt(i);
        if (m_pMethods && i < m_pMethods->GetSize() && !m_pMethods->GetAt(i).IsEmpty())
            entry += " [ " + m_pMethods->GetAt(i) + " ] ";
        const int at = m_ctlProducts.InsertString(static_cast<int>(i), entry);
        m_ctlProducts.SetItemData(at, static_cast<DWORD_PTR>(i));
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(entry).cx));
    }
    if (pOld)
        dc.SelectObject(pOld);
    // Selecting from code sends no LBN_SELCHANGE, so m_nChosen keeps 0, which is this very entry:
    // the search starts at the top, where index 0 stands.
    if (count > 0)
        m_ctlProducts.SelectString(-1, m_pDescriptions->GetAt(0));
    m_ctlProducts.SetHorizontalExtent(widest);
    return TRUE;
}

void CScanSelectProductDlg::OnSelchangeProducts()
{
    const int selected = m_ctlProducts.GetCurSel();
    if (selected != LB_ERR)
        m_nChosen = static_cast<int>(m_ctlProducts.GetItemData(selected));
}
