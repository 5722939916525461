/*
 * Replaces the base dialog's handler for button 182 with one that may empty the list of displayed
 * columns.
 */
#include "viewcfg/RptCfgDlg.h"

#include "GridCfg.h"

#include <vector>

IMPLEMENT_DYNAMIC(CRptCfgDlg, CCfgDlg)

BEGIN_MESSAGE_MAP(CRptCfgDlg, CCfgDlg)
    ON_BN_CLICKED(182, OnRemove)
END_MESSAGE_MAP()

CRptCfgDlg::CRptCfgDlg(CGridCfg* pGridCfg, HL_TYPE level, HL_TYPE fieldLevel, CWnd* pParent, CFldList* pFldList,
                       int bFieldListGiven)
    : CCfgDlg(pGridCfg, level, fieldLevel, pParent, pFldList, bFieldListGiven)
{
}

void CRptCfgDlg::OnRemove()
{
    const int selectedCount = m_lstDispFlds.GetSelCount();
    if (selectedCount <= 0 || m_lstDispFlds.GetCount() <= 0)
        return;
    std::vector<int> selected(static_cast<size_t>(selectedCount));
    m_lstDispFlds.GetSelItems(selectedCount, selected.data());
    // Works from the highest index down: deleting item 2 first would move item 5 to 4 and make the
    // remaining indexes wrong. Each definition is put on the replaced list while its item still
    // exists.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        m_replacedDefs.AddTail(DefOfItem(*it));
        m_lstDispFlds.SetItemData(*it, 0);
        m_lstDispFlds.DeleteString(static_cast<UINT>(*it));
    }
    EnableItemButtons(FALSE);
    GridSetChanged(1);
}
