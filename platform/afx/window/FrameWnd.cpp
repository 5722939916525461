/*
 * Runs a frame window from creation to destruction, with its active view at the centre. LoadFrame
 * calls Create, whose WM_CREATE leads to OnCreate, OnCreateClient and CreateView, so the view
 * exists before Create returns. From then on m_pViewActive decides where the focus goes, which
 * document names the title and who sees a command first. RecalcLayout shares the client area
 * between the bars and the pane. OnClose decides whether the document closes along with the frame,
 * and PostNcDestroy finally deletes the object.
 */
#include "window/FrameWnd.h"

#include "afxres.h"
#include "bars/ControlBar.h"
#include "window/Accelerator.h"
#include "window/CmdUI.h"
#include "window/DocTemplate.h"
#include "window/Document.h"
#include "window/FrameResources.h"
#include "window/Menu.h"
#include "window/View.h"
#include "window/WinApp.h"
#include "window/WindowInternal.h"
#include "win32/Input.h"

#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // Bars that outlive the frame's window no longer report to it.
    while (!m_listControlBars.IsEmpty()) {
        // Taking each bar off the list first lets the loop end whatever its dock site is; a bar
        // docked elsewhere keeps its pointer.
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.RemoveHead());
        if (pBar->m_pDockSite == this)
            pBar->m_pDockSite = nullptr;
    }
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

// The search starts at the parent, so a frame never gets itself back. PreTranslateInput relies on
// this to climb from frame to frame.
CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* pParent = GetParent(); pParent; pParent = pParent->GetParent())
        if (pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pParent);
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* pFrame = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this))
                                                           : GetParentFrame();
    while (pFrame) {
        CFrameWnd* pOuter = pFrame->GetParentFrame();
        if (!pOuter)
            break;
        pFrame = pOuter;
    }
    return pFrame;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // LoadFrame passes no class name, so its frames get the framework's class here, registered
    // just before it is named.
    if (!cs.lpszClass) {
        AfxEnsureFrameworkClasses();
        cs.lpszClass = AFX_WNDFRAMEORVIEW;
    }
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName)
        hMenu = AfxLoadMenuResource(lpszMenuName);
    // Set before CreateEx, because OnCreate and the view's creation run inside that call.
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    m_pCreatingContext = pContext;
    // rectDefault has CW_USEDEFAULT on the left and 0 on the right, so subtracting would give a
    // meaningless width; the default is passed on for both sizes instead. A rect of 10, 20, 210,
    // 120 gives 200 by 100.
    int cx = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    int cy = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    BOOL ok = CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle & ~(FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS),
                       rect.left, rect.top, cx, cy, pParentWnd ? pParentWnd->m_hWnd : nullptr, hMenu, pContext);
    // If OnCreate refused the window, its destruction may already have deleted this object through
    // PostNcDestroy. Only the local menu handle is touched from here on, and callers must not use
    // the frame either.
    if (!ok) {
        if (hMenu)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    m_pCreatingContext = nullptr;
    m_hMenuDefault = hMenu;
    // The two title bits were kept out of the CreateEx style and are put back now for
    // OnUpdateFrameTitle to test.
    if (HWND__* rec = AfxWindowRecord(m_hWnd))
        rec->style |= dwStyle & (FWS_ADDTOTITLE | FWS_PREFIXTITLE);
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString title;
    // A missing title string is no failure: the frame is then made with an empty title.
    AfxLoadFrameTitle(nIDResource, title);
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0, pContext))
        return FALSE;
    m_strTitle = title;
    m_hAccelTable = AfxLoadAcceleratorResource(MAKEINTRESOURCE(nIDResource));
    AfxSetFrameIcon(this, nIDResource);
    // A caller that passes a context starts the views itself, as InitialUpdateFrame does; sending
    // the message here too would initialise them twice.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    // The client comes before RecalcLayout, which needs the pane to exist in order to size it.
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The message bar starts with the idle message.
    m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    auto* pView = dynamic_cast<CWnd*>(pObject);
    // Covers both a failed CreateObject and an object that is not a window; deleting null does
    // nothing.
    if (!pView) {
        delete pObject;
        return nullptr;
    }
    // A view that cannot be created deletes itself (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pView;
}

// The frame must therefore be allocated with new, and no pointer to it may be used once its window
// is destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

CView* CFrameWnd::GetActiveView() const { return m_pViewActive; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // While the old view is told it is going inactive, GetActiveView returns null and commands
    // bypass both views.
    m_pViewActive = nullptr;
    if (pViewOld && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

void CFrameWnd::RecalcLayout(BOOL)
{
    HWND__* rec = AfxWindowRecord(m_hWnd);
    if (!rec)
        return;
    // Cleared first, so that a layout requested while this one runs is still done at the next
    // idle.
    m_bDelayedLayout = FALSE;
    // Bars take their part of the client area (WM_SIZEPARENT), in the order they were made;
    // the pane gets what is left.
    AFX_SIZEPARENTPARAMS layout;
    GetClientRect(&layout.rect);
    HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    // Walks a copy, as a bar's handler may change the child list; a child destroyed meanwhile has
    // no record and is skipped. Hidden bars are not asked, so their space goes to the pane. In a
    // client area of 640 by 480, a status bar that takes 20 at the bottom leaves the pane 640 by
    // 460.
    for (HWND child : std::vector<HWND>(rec->children)) {
        HWND__* c = AfxWindowRecord(child);
        if (c && child != pane && (c->style & WS_VISIBLE))
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    const RECT& client = layout.rect;
    if (pane)
        ::MoveWindow(pane, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = GetActiveView();
    if (!pView) {
        CWnd* pWnd = GetDlgItem(AFX_IDW_PANE_FIRST);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            // No notice yet: the view hears of its activation below, after its initial update.
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView)
            pView->OnActivateView(TRUE, pView, pView);
    }
    OnUpdateFrameTitle(pDoc != nullptr);
    if (bMakeVisible) {
        ActivateFrame();
        // For a form view this ends in CFormView::OnSetFocus, which hands the focus on to a
        // control.
        if (pView && ::IsWindow(pView->m_hWnd))
            pView->SetFocus();
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDoc = GetActiveDocument();
    // Starts from m_strTitle, not the current caption, so repeated calls do not pile up names.
    // With the title "Editor" and the document "Notes", FWS_PREFIXTITLE gives "Notes - Editor",
    // without it "Editor - Notes"; an empty frame title gives just "Notes".
    CString title = m_strTitle;
    if (bAddToTitle && pDoc) {
        CString docTitle = pDoc->GetTitle();
        title = (GetStyle() & FWS_PREFIXTITLE) || m_strTitle.IsEmpty() ? docTitle + (m_strTitle.IsEmpty() ? "" : " - " + m_strTitle)
                                                                      : m_strTitle + " - " + docTitle;
    }
    SetWindowText(title);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // SW_SHOW leaves a maximized frame maximized; only an iconic one needs restoring.
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    BringWindowToTop();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (and through it its document), the frame, then the application.
    if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Also called from CWnd::PreTranslateInput for each frame around a form, so a key can be
    // offered to several tables in turn. The table is null when the resource has none.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable)
        return ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area, so bars and pane keep their last layout.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    CDocument* pDocument = GetActiveDocument();
    if (pDocument && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        if (!pDocument && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        if (!::IsWindow(m_hWnd))
            return;
        // The document found before (an MDI frame's is its active child's) may be gone with
        // the others.
        pDocument = GetActiveDocument();
    }
    // The last frame of a document closes the document, which destroys the frame.
    if (pDocument && ::IsWindow(m_hWnd) && pDocument->m_bAutoDelete) {
        BOOL bOtherFrame = FALSE;
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos) {
            CView* pView = pDocument->GetNextView(pos);
            // Several panes of one frame all report this frame, so they do not count as another. A
            // document shown in two frames stays open when the first one closes. With no views at
            // all, the document closes.
            if (pView->GetParentFrame() != this) {
                bOtherFrame = TRUE;
                break;
            }
        }
        if (!bOtherFrame) {
            pDocument->OnCloseDocument();
            // Return at once, since the frame object may have been deleted along with its window.
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The child windows are destroyed after this message, so focus and commands must stop reaching
    // the view now.
    m_pViewActive = nullptr;
    // The floating frames of this frame's bars go with it.
    std::vector<CFrameWnd*> floating;
    // Collected first and destroyed afterwards, because destroying a floating frame can change the
    // bar list during the walk.
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_pDockSite == this && pBar->IsFloating())
            if (CFrameWnd* pFrame = pBar->GetParentFrame(); pFrame && pFrame != this)
                floating.push_back(pFrame);
    }
    for (CFrameWnd* pFrame : floating)
        if (::IsWindow(pFrame->m_hWnd))
            pFrame->DestroyWindow();
    CWnd::OnDestroy();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pViewActive && ::IsWindow(m_pViewActive->m_hWnd))
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || !pPopupMenu)
        return;
    // Every item asks its command's update handlers, routed as the command would be.
    // An update may put items in or take them out (the recent-file list): it tells where the
    // walk goes on through m_nIndex and m_nIndexMax.
    UINT count = pPopupMenu->GetMenuItemCount();
    for (UINT i = 0; i < count; ++i) {
        UINT id = pPopupMenu->GetMenuItemID(static_cast<int>(i));
        // Separators report 0 and submenus -1; neither has a command to update.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        CCmdUI state;
        state.m_pMenu = pPopupMenu;
        state.m_nIndex = i;
        state.m_nIndexMax = count;
        state.m_nID = id;
        state.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
        // If an update replaces the item at index 3 of 8 with four items, it leaves m_nIndex at 6
        // and m_nIndexMax at 11, and the walk goes on at 7.
        i = state.m_nIndex;
        count = state.m_nIndexMax;
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_bDelayedLayout)
        RecalcLayout();
    // This is how the idle message id set in OnCreate first reaches the message bar.
    if (m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
    return 0;
}
