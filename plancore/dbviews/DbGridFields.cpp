// Field Selection of the Database Editor.
#include "dbviews/DbGridView.h"

#include "dbviews/DatabaseDoc.h"
#include "shell/DbWinApp.h"
#include "viewcfg/CfgDlg.h"

#include "CfgSet.h"
#include "FldList.h"
#include "GridCfg.h"

void CDbGridView::OnDisplayColumns()
{
    if (!m_pDbGridSet)
        return;
    // The mask is used only when CreateOfferedFieldList gives no list of its own.
    const DWORD mask = m_nLevel == HL_PRODUCT ? 0x830005 : m_nLevel < HL_PRODUCT ? 5 : 256;
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CFldList* pFields = CreateOfferedFieldList();
    if (!pFields && pApp)
        pFields = pApp->CreateFieldList(m_nLevel, mask);
    // The dialog edits a copy of the grid set, so Cancel can discard it and leave the view's
    // layout as it was.
    CCfgDlg dialog(new CGridSet(*m_pDbGridSet), m_nLevel, HL_NONE, static_cast<CTsyViewGrid*>(this), this, pFields, 1,
                   0);
    if (dialog.DoModal() != IDOK) {
        if (CGridSet* pSet = dialog.GetGridSet())
            pSet->Discard();
        return;
    }
    CommitPendingEdit();
    CGridSet* pNew = dialog.GetGridSet();
    m_pDbGridSet->SetCopyAsOriginal(pNew);
    m_pDbGridSet = pNew;
    m_pGridSet = pNew;
    // The old m_pGridCfg came from the replaced set, so the level's layout is looked up again
    // before freezing and selection read it.
    CGridCfg* pCfg = nullptr;
    m_pGridCfg = m_pDbGridSet->GetGridCfg(m_nLevel, pCfg) ? pCfg : nullptr;
    DoFreezingFromConfig();
    SetCurrentLevel();
    LoadData();
    Redraw();
}
