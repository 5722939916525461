#include "managers/GridFormView.h"

#include "viewcfg/SortDlg.h"

void CGridFormView::OnSort()
{
    if (!m_pGridCfg)
        return;
    CSortDlg dialog(m_pGridCfg, this);
    dialog.DoModal();
}
