/*
 * Builds a bar from a dialog template and fits it into the frame's bar layout. Create does the
 * linking that CreateBar does for other bars, since the window comes from CreateDlg, and keeps the
 * template's pixel size, which CalcFixedLayout later reports.
 */
#include "bars/DialogBar.h"

#include "resources/Resource.h"
#include "window/FrameWnd.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::CDialogBar() = default;

CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    // A bar that already has a window is refused, so Create cannot replace a live one.
    if (!pParentWnd || !::IsWindow(pParentWnd->m_hWnd) || m_hWnd)
        return FALSE;
    m_dwStyle = nStyle & CBRS_ALL;
    m_pDockSite = pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pParentWnd)
                                                                  : pParentWnd->GetParentFrame();
    // The template's controls take the whole bar; its borders are the bar's own.
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    if (!CreateDlg(lpszTemplateName, pParentWnd)) {
        m_pDockSite = nullptr;
        return FALSE;
    }
    if (!(GetStyle() & WS_CHILD)) {
        TRACE("A dialog bar's template must make a child window.\n");
        DestroyWindow();
        m_pDockSite = nullptr;
        return FALSE;
    }
    // The frame's GetControlBar finds bars by this id.
    SetDlgCtrlID(static_cast<int>(nID));
    CRect rect;
    GetWindowRect(&rect);
    // Measured before any layout can resize the window; later the window's size would be the
    // stretched one.
    m_sizeDefault = rect.Size();
    SetOwner(m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : pParentWnd);
    if (m_pDockSite) {
        m_pDockSite->AddControlBar(this);
        m_pDockSite->DelayRecalcLayout();
    }
    // A bar shows from the start; its frame's layout gives it its place.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return Create(pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID);
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // A template of 300 by 40 gives 32767 by 40 along the top or bottom and 300 by 32767 along the
    // left or right.
    if (bStretch)
        return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL CDialogBar::PreTranslateMessage(MSG* pMsg)
{
    // A message the base has consumed must not be handled again as dialog input.
    if (CControlBar::PreTranslateMessage(pMsg))
        return TRUE;
    return PreTranslateInput(pMsg);
}
