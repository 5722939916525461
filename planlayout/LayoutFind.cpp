// Find in the layout view: the view's one find window (CLayoutGotoDlg), the field and value it
// leaves with the view per level, and the pan or zoom that shows its match.
#include "Layout.h"
#include "LayoutGotoDlg.h"

#include "VViewport.h"

void CLayout::OnGoto()
{
    if (!m_pLayoutGotoDlg) {
        auto* pDialog = new CLayoutGotoDlg(this);
        pDialog->SetLayout(this);
        if (!pDialog->Create()) {
            delete pDialog;
            return;
        }
        m_pLayoutGotoDlg = pDialog;
    }
    m_pLayoutGotoDlg->ShowWindow(SW_SHOW);
}

void CLayout::OnUpdateGoto(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CLayout::FindFieldValue(WORD fieldId, const CString& value)
{
    OnGoto();
    if (m_pLayoutGotoDlg)
        m_pLayoutGotoDlg->FindValue(fieldId, value);
}

LRESULT CLayout::NullifyGoTo(WPARAM, LPARAM)
{
    m_pLayoutGotoDlg = nullptr;
    return 0;
}

WORD CLayout::GetFindField(HL_TYPE level) const
{
    const auto found = m_FindStates.find(static_cast<int>(level));
    return found == m_FindStates.end() ? 0 : found->second.fieldId;
}

CString CLayout::GetFindValue(HL_TYPE level) const
{
    const auto found = m_FindStates.find(static_cast<int>(level));
    return found == m_FindStates.end() ? CString() : found->second.value;
}

void CLayout::SetFindState(HL_TYPE level, WORD fieldId, const CString& value)
{
    FindState& state = m_FindStates[static_cast<int>(level)];
    state.fieldId = fieldId;
    state.value = value;
}

void CLayout::MapWindowRect(const CRect& rect, const CRect& target, int zoom)
{
    if (!m_pViewport)
        return;
    m_pViewport->ZoomToRect(rect, target);
    // The scene's fit follows the window conversion only while the view is zoomed.
    if (zoom || m_bUsingTalu)
        m_bZoomed = 1;
    if (m_bUsingTalu)
        m_pViewport->SetTaluViewportDirty(1);
    if (zoom)
        ResetScrollSize();
    m_pViewport->SetPartialRedraw(0);
    m_pViewport->SetOffscreenDirty(true);
    Invalidate(TRUE);
    UpdateWindow();
}
