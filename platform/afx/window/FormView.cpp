/*
 * Builds a scrolling view on a window that the dialog manager makes. Create lends the creation
 * context to OnCreate through m_pCreateContext, since CreateDlg has no parameter for it, then fits
 * the window into the frame. Later the deactivation handlers store the focused control and
 * OnSetFocus restores it. Key messages pass through PreTranslateInput, which is defined here for
 * CWnd as a whole.
 */
#include "window/FormView.h"

#include "gdi/GdiTypes.h"
#include "resources/Resource.h"
#include "win32/ControlMessages.h"
#include "window/FrameWnd.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CFormView::CFormView(LPCTSTR lpszTemplateName)
{
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        return;
    }
    m_strTemplateName = lpszTemplateName ? lpszTemplateName : "";
    // Points into m_strTemplateName's buffer, so that string must stay unchanged while the name is
    // in use.
    m_lpszTemplateName = m_strTemplateName;
}

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)) {}

CFormView::~CFormView() = default;

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    if (!pParentWnd || !m_lpszTemplateName)
        return FALSE;
    m_pCreateContext = pContext;
    const BOOL made = CreateDlg(m_lpszTemplateName, pParentWnd);
    m_pCreateContext = nullptr;
    if (!made)
        return FALSE;
    // The frame's request decides the border, not the template.
    ModifyStyle(WS_BORDER | WS_CAPTION, dwStyle & (WS_BORDER | WS_CAPTION));
    // CFrameWnd::RecalcLayout finds its pane by this id; with the template's own id the view would
    // not be laid out.
    SetDlgCtrlID(static_cast<int>(nID));
    // Measure before the move below: CFrameWnd::CreateView passes an empty rect, which would make
    // the scroll size zero.
    CRect rectTemplate;
    GetWindowRect(&rectTemplate);
    SetScrollSizes(MM_TEXT, rectTemplate.Size());
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

int CFormView::OnCreate(LPCREATESTRUCT lpcs)
{
    // The dialog template makes the window; the view joins its document as any view does.
    CREATESTRUCT cs = *lpcs;
    cs.lpCreateParams = m_pCreateContext;
    return CScrollView::OnCreate(&cs);
}

LRESULT CFormView::HandleInitDialog(WPARAM, LPARAM)
{
    Default();
    // The focus goes to a control when the view is activated, not when it is made.
    return FALSE;
}

void CFormView::OnInitialUpdate()
{
    // A derived class must set its members before calling this, or the controls show the old
    // values.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

void CFormView::OnDraw(CDC*) {}

BOOL CFormView::SaveFocusControl()
{
    HWND hWndFocus = ::GetFocus();
    // With the focus outside the form, the control stored earlier is kept.
    if (!hWndFocus || !::IsChild(m_hWnd, hWndFocus))
        return FALSE;
    m_hWndFocus = hWndFocus;
    return TRUE;
}

void CFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (!bActivate)
        SaveFocusControl();
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CFormView::OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd)
{
    if (nState == WA_INACTIVE)
        SaveFocusControl();
    CScrollView::OnActivateFrame(nState, pFrameWnd);
}

void CFormView::OnSetFocus(CWnd* pOldWnd)
{
    // The stored control may have been destroyed or moved to another parent since, so the handle
    // is checked before use.
    if (m_hWndFocus && ::IsWindow(m_hWndFocus) && ::IsChild(m_hWnd, m_hWndFocus)) {
        ::SetFocus(m_hWndFocus);
        return;
    }
    m_hWndFocus = nullptr;
    if (HWND first = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE)) {
        ::SetFocus(first);
        return;
    }
    CScrollView::OnSetFocus(pOldWnd);
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (CScrollView::PreTranslateMessage(pMsg))
        return TRUE;
    return PreTranslateInput(pMsg);
}

BOOL CWnd::PreTranslateInput(LPMSG lpMsg)
{
    if (!lpMsg || !m_hWnd || lpMsg->message < WM_KEYFIRST || lpMsg->message > WM_KEYLAST)
        return FALSE;
    if (lpMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, lpMsg->hwnd))
        return FALSE;
    // The dialog keys would take the frames' accelerators: those go first.
    for (CFrameWnd* pFrame = GetParentFrame(); pFrame; pFrame = pFrame->GetParentFrame())
        if (pFrame->PreTranslateMessage(lpMsg))
            return TRUE;
    // Without child windows there is nothing to move between, and the key is left to normal
    // dispatch.
    if (!::GetWindow(m_hWnd, GW_CHILD))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, lpMsg);
}
