/*
 * Ties a view window to its document and its frame. Creation adds the view to the document named
 * in the create context, and destruction takes it out of the frame and then the document. Commands
 * go through the view's own handlers before the document's, and the pane commands are passed to
 * the splitter around the view. Activation by mouse runs through the frame, which keeps track of
 * the active view.
 */
#include "window/View.h"

#include "window/Document.h"
#include "afxres.h"
#include "window/CmdUI.h"
#include "window/FrameWnd.h"
#include "window/SplitterWnd.h"
#include "window/ViewPaint.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
    ON_COMMAND_EX(ID_NEXT_PANE, OnNextPaneCmd)
    ON_COMMAND_EX(ID_PREV_PANE, OnNextPaneCmd)
    ON_UPDATE_COMMAND_UI(ID_NEXT_PANE, OnUpdateNextPaneMenu)
    ON_UPDATE_COMMAND_UI(ID_PREV_PANE, OnUpdateNextPaneMenu)
END_MESSAGE_MAP()

CView::CView() = default;

// The document must not keep a pointer to a deleted view, so the view takes itself off its list
// here.
CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class chosen by a derived view is kept; only a missing one is replaced, after the
    // framework's classes have been registered.
    if (!cs.lpszClass) {
        AfxEnsureFrameworkClasses();
        cs.lpszClass = AFX_WNDFRAMEORVIEW;
    }
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The create parameter is cast unchecked, so whoever creates a view must pass a CCreateContext
    // or null. Without a document the view is still created, with m_pDocument left as it was.
    if (auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams); pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // Done while the window still exists, so that the frame is not left with an active view that
    // is going away.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

// The view frees itself once its window is gone, so it must be made with new and not be touched
// after DestroyWindow.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() { AfxPaintView(this); }


void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView* pSender, LPARAM, CObject*)
{
    // The sender is taken to show its own change already. A null sender, as from OnInitialUpdate,
    // repaints every view.
    if (pSender != this)
        Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    // The focus test avoids setting the focus again when the view already has it.
    if (bActivate && pActivateView == this && ::GetFocus() != m_hWnd && ::IsWindow(m_hWnd))
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

BOOL CView::IsSelected(const CObject*) const { return FALSE; }

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // When the base class refuses activation, the frame's active view stays as it is.
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    // A click makes the view the frame's active one.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->GetActiveView() != this)
        pFrame->SetActiveView(this);
    return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CSplitterWnd* PASCAL CView::GetParentSplitter(const CWnd* pWnd, BOOL bAnyState)
{
    // The parent may be a temporary object of a window without one: only a real splitter counts.
    CSplitterWnd* pSplitter = pWnd ? dynamic_cast<CSplitterWnd*>(pWnd->GetParent()) : nullptr;
    if (!pSplitter || bAnyState)
        return pSplitter;
    // A splitter in a minimised window does not count.
    for (CWnd* pParent = pWnd->GetParent(); pParent; pParent = pParent->GetParent())
        if (pParent->IsIconic())
            return nullptr;
    return pSplitter;
}

BOOL CView::OnNextPaneCmd(UINT nID)
{
    CSplitterWnd* pSplitter = GetParentSplitter(this, FALSE);
    // FALSE marks the command as not handled, so routing goes on to other targets.
    if (!pSplitter)
        return FALSE;
    pSplitter->ActivateNext(nID == ID_PREV_PANE);
    return TRUE;
}

void CView::OnUpdateNextPaneMenu(CCmdUI* pCmdUI)
{
    CSplitterWnd* pSplitter = GetParentSplitter(this, FALSE);
    pCmdUI->Enable(pSplitter && pSplitter->CanActivateNext(pCmdUI->m_nID == ID_PREV_PANE));
}

// An effect of 0 is DROPEFFECT_NONE: a view accepts no drag until a derived class overrides these.
DWORD CView::OnDragEnter(COleDataObject*, DWORD, CPoint) { return 0; }

DWORD CView::OnDragOver(COleDataObject*, DWORD, CPoint) { return 0; }

void CView::OnDragLeave() {}

BOOL CView::OnDrop(COleDataObject*, DWORD, CPoint) { return FALSE; }
