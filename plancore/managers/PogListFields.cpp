// Field Selection of the planogram lists: the Field Selection dialog on a copy of the view's
// grid set; on OK the copy becomes the view's set and the records are read again with its
// layout.
#include "managers/POGView.h"
#include "managers/PogAssignView.h"

#include "dbviews/DatabaseDoc.h"
#include "managers/MyGridCtrl.h"
#include "shell/RivletApp.h"
#include "viewcfg/CfgDlg.h"

#include "CfgSet.h"
#include "FldList.h"

void CPogBaseView::RunFieldSelection(CCfgDlg& dialog)
{
    if (TakeFieldSelection(dialog))
        ReloadAfterFieldSelection();
}

bool CPogBaseView::TakeFieldSelection(CCfgDlg& dialog)
{
    if (dialog.DoModal() != IDOK) {
        if (CGridSet* pSet = dialog.GetGridSet())
            pSet->Discard();
        SetPlaneTypeMsg();
        return false;
    }
    if (m_pGrid && m_pGrid->m_hWnd && m_pGrid->IsActiveCurrentCell())
        m_pGrid->TransferCurrentCell();
    CGridSet* pNew = dialog.GetGridSet();
    // The view keeps one reference of the set it shows.
    if (m_pGridSet)
        m_pGridSet->SetCopyAsOriginal(pNew);
    m_pGridSet = pNew;
    m_pGridCfg = GetLevelGridCfg();
    ResetFrozenColumns();
    return true;
}

void CPogBaseView::ReloadAfterFieldSelection()
{
    if (m_pDoc) {
        m_pDoc->Close();
        m_pDoc->SetLevel(m_level);
    }
    Requery();
    LoadData();
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->Redraw();
    SetPlaneTypeMsg();
}

void CPOGView::OnFieldSelection()
{
    CGridSet* pSet = GetGridSet();
    if (!pSet)
        return;
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CFldList* pFields = pApp ? pApp->CreateFieldList(HL_SECTION, GetFieldListEntities()) : nullptr;
    CCfgDlg dialog(new CGridSet(*pSet), HL_SECTION, HL_NONE, static_cast<CGXGridWnd*>(m_pGrid), this, pFields, 1, 0);
    RunFieldSelection(dialog);
}

void CPogAssignView::OnFieldSelection()
{
    CGridSet* pSet = GetGridSet();
    if (!pSet)
        return;
    CCfgDlg dialog(new CGridSet(*pSet), m_level, HL_NONE, this, 0, 1, 0);
    RunFieldSelection(dialog);
}
