/*
 * Runs a multi-document window on top of Qt's QMdiArea: a main frame, a client window inside it
 * and document frames inside the client. The main frame's methods become WM_MDI messages to the
 * client, whose procedure records the active document frame and tells the frames of a change. An
 * activation made in Qt comes back as the same WM_MDIACTIVATE message, so both directions meet in
 * one place. Commands and accelerators go from the main frame to the active document frame first.
 * The client must exist before a document frame is loaded, because the frame is created as the
 * client's child.
 */
#include "window/MDIFrameWnd.h"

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

#include <QMdiArea>
#include <QMdiSubWindow>

#include <map>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
    ON_COMMAND_EX_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + 8, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

namespace {

constexpr const char* kMDIClient = "MDIClient";

// The active document frame of each MDI client, keyed by the client's handle. Indexing adds a null
// entry for a client not seen yet, so lookups need no test for that. A stored handle can outlive
// its window, so code that returns it or sends to it checks it with AfxWindowRecord first.
std::map<HWND, HWND>& activeChildren()
{
    static std::map<HWND, HWND> m;
    return m;
}

QMdiArea* areaOf(HWND hClient) { return qobject_cast<QMdiArea*>(AfxGetWidget(hClient)); }

// The MDI client's procedure: activation, cycling and arrangement of the document frames.
LRESULT CALLBACK mdiClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    switch (message) {
    case WM_MDIGETACTIVE: {
        HWND active = activeChildren()[hWnd];
        if (!AfxWindowRecord(active))
            active = nullptr;
        // The maximized state is an optional result: a null lParam skips it, and with no active
        // frame it is set to FALSE.
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = active && IsZoomed(active);
        return reinterpret_cast<LRESULT>(active);
    }
    case WM_MDIACTIVATE: {
        HWND next = reinterpret_cast<HWND>(wParam);
        HWND old = activeChildren()[hWnd];
        if (!AfxWindowRecord(old))
            old = nullptr;
        // A repeated activation ends here, before any message goes out. A handle that is not a
        // direct child of this client is refused, while null passes and leaves no frame active.
        if (next == old || (next && GetParent(next) != hWnd))
            return 0;
        // Stored before the frames and Qt are told: setActiveSubWindow can raise
        // subWindowActivated, whose handler compares with this entry and would start a second
        // activation if it still held the old frame.
        activeChildren()[hWnd] = next;
        // Both frames get the same pair: wParam is the frame losing the activation, lParam the one
        // gaining it. The old frame hears first, so its view is deactivated before the new one is
        // activated.
        if (old)
            SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(next));
        if (next) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(AfxGetWidget(next)))
                if (QMdiArea* area = areaOf(hWnd))
                    area->setActiveSubWindow(sub);
            BringWindowToTop(next);
            SendMessage(next, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(next));
            SendMessage(next, WM_CHILDACTIVATE, 0, 0);
        }
        return 0;
    }
    case WM_MDINEXT: {
        std::vector<HWND> kids;
        // Hidden frames and frames being destroyed take no part in the cycle.
        for (HWND c : rec->children)
            if (AfxWindowRecord(c) && IsWindowVisible(c) && !AfxWindowRecord(c)->destroying)
                kids.push_back(c);
        if (kids.empty())
            return 0;
        HWND from = wParam ? reinterpret_cast<HWND>(wParam) : activeChildren()[hWnd];
        auto it = std::find(kids.begin(), kids.end(), from);
        size_t i = it == kids.end() ? 0 : static_cast<size_t>(it - kids.begin());
        size_t n = kids.size();
        // A nonzero lParam goes backwards. Adding n first keeps the unsigned index from wrapping
        // below zero: with three frames, back from 0 is (0 + 3 - 1) % 3 = 2, and forward from 2 is
        // 0. A starting frame that is not in the list counts as index 0.
        size_t next = lParam ? (i + n - 1) % n : (i + 1) % n;
        SendMessage(hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(kids[next]), 0);
        return 0;
    }
    case WM_MDICASCADE:
        if (QMdiArea* area = areaOf(hWnd))
            area->cascadeSubWindows();
        return TRUE;
    case WM_MDITILE:
        if (QMdiArea* area = areaOf(hWnd)) {
            // The area tiles the shown frames: disabled ones are out of sight meanwhile.
            std::vector<QWidget*> skipped;
            if (wParam & MDITILE_SKIPDISABLED)
                for (HWND c : rec->children) {
                    auto* sub = AfxWindowRecord(c) ? qobject_cast<QMdiSubWindow*>(AfxGetWidget(c)) : nullptr;
                    // Only frames visible now are hidden and remembered; otherwise the loop after
                    // the tiling would reveal a frame that had been hidden all along.
                    if (sub && sub->isVisible() && !IsWindowEnabled(c)) {
                        sub->hide();
                        skipped.push_back(sub);
                    }
                }
            area->tileSubWindows();
            for (QWidget* sub : skipped)
                sub->show();
        }
        return TRUE;
    case WM_MDIICONARRANGE:
        return 0;
    case WM_MDIMAXIMIZE:
        ShowWindow(reinterpret_cast<HWND>(wParam), SW_SHOWMAXIMIZED);
        return 0;
    case WM_MDIRESTORE:
        ShowWindow(reinterpret_cast<HWND>(wParam), SW_RESTORE);
        return 0;
    case WM_MDIDESTROY:
        DestroyWindow(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_PARENTNOTIFY:
        // A frame that goes hands the activation to the next one.
        if (LOWORD(wParam) == WM_DESTROY && activeChildren()[hWnd] == reinterpret_cast<HWND>(lParam)) {
            // Cleared at once, so the activation that follows finds no old frame and sends nothing
            // to the window being destroyed. If no other frame is left, the entry stays null.
            activeChildren()[hWnd] = nullptr;
            for (HWND c : rec->children)
                if (c != reinterpret_cast<HWND>(lParam) && AfxWindowRecord(c) && !AfxWindowRecord(c)->destroying) {
                    // Posted, not sent: the new frame is activated from the message queue, after
                    // this notification has returned, and not in the middle of the destruction.
                    PostMessage(hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c), 0);
                    break;
                }
        }
        return 0;
    case WM_NCDESTROY:
        // Without this, a later client that got the same handle value would start with this one's
        // active frame.
        activeChildren().erase(hWnd);
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

void registerMDIClient()
{
    // Every main frame calls this while it is created, so the class may already be there.
    if (AfxFindWindowClass(kMDIClient))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = mdiClientProc;
    wc.lpszClassName = kMDIClient;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_APPWORKSPACE + 1));
    AfxRegisterWidgetClass(
        wc,
        [](HWND hWnd, QWidget* parent) -> QWidget* {
            auto* area = new QMdiArea(parent);
            // With the area as context object, the connection ends when the area does. The handler
            // passes on only a change that the map does not hold yet, and only while the client
            // still has its window record.
            QObject::connect(area, &QMdiArea::subWindowActivated, area, [hWnd](QMdiSubWindow* sub) {
                HWND child = AfxHandleFromWidget(sub ? sub->widget() : nullptr);
                if (child && AfxWindowRecord(hWnd) && child != activeChildren()[hWnd])
                    SendMessage(hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
            });
            return area;
        },
        [](HWND hParent, HWND, QWidget* childWidget) -> QWidget* {
            QMdiArea* area = areaOf(hParent);
            if (!area)
                return childWidget;
            // The document frame's widget is wrapped in a QMdiSubWindow and the wrapper is
            // returned; the casts to QMdiSubWindow in mdiClientProc count on that.
            QMdiSubWindow* sub = area->addSubWindow(childWidget);
            // Qt would otherwise delete the sub-window when it closes, while the frame's window
            // may still refer to it. Its lifetime is left to the destruction of the window.
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            return sub;
        });
}

}  // namespace

CMDIFrameWnd::CMDIFrameWnd() = default;

// Puts the MDI client where a plain frame has its view, so the creation context is not used here.
// The client starts at the size of the frame's client area, and a failure to create it is returned
// as FALSE.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    registerMDIClient();
    RECT rc{};
    GetClientRect(&rc);
    m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, kMDIClient, nullptr,
                                       WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, rc.right,
                                       rc.bottom, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                       nullptr, nullptr);
    return m_hWndMDIClient != nullptr;
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) { CFrameWnd::RecalcLayout(bNotify); }

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // Command routing and menu updates can ask before the client is created or after it is gone.
    // *pbMaximized is not written in that case.
    if (!::IsWindow(m_hWndMDIClient))
        return nullptr;
    HWND h = reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    CWnd* pWnd = CWnd::FromHandlePermanent(h);
    // Only a window with a permanent C++ object of class CMDIChildWnd, or one derived from it, is
    // returned; the cast relies on this test.
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(pWnd) : nullptr;
}

// A null pointer is allowed: the client then deactivates the current frame and activates none.
void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate ? pWndActivate->m_hWnd : nullptr), 0);
}

void CMDIFrameWnd::MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDIPrev() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDICascade() { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0); }
// Unlike MDIActivate, this and MDIRestore need a non-null pWnd.
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) { ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0); }
void CMDIFrameWnd::MDIRestore(CWnd* pWnd) { ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0); }

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    // The pop-up holding the cascade or tile command.
    int n = ::GetMenuItemCount(hMenuBar);
    // Searches from the right and returns the first match, so if two pop-ups hold such a command
    // the rightmost one wins. Only the direct items of each pop-up are looked at.
    for (int i = n - 1; i >= 0; --i) {
        HMENU sub = ::GetSubMenu(hMenuBar, i);
        if (!sub)
            continue;
        for (int j = 0; j < ::GetMenuItemCount(sub); ++j) {
            UINT id = ::GetMenuItemID(sub, j);
            if (id == ID_WINDOW_CASCADE || id == ID_WINDOW_TILE_HORZ || id == ID_WINDOW_TILE_VERT || id == 57650 ||
                id == 57651 || id == 57652)
                return sub;
        }
    }
    return nullptr;
}

// Never null: with no document frame active, the main frame stands for itself.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild ? static_cast<CFrameWnd*>(pChild) : this;
}

CView* CMDIFrameWnd::GetActiveView() const
{
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild ? pChild->GetActiveView() : CFrameWnd::GetActiveView();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active document frame (its view, the view's document, the frame), then this frame
    // and the application.
    if (CMDIChildWnd* pChild = MDIGetActive(); pChild && pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Calls CWnd's version and not CFrameWnd's, because the order of the targets is set here: the
    // document frame has already been asked, and the application comes last.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) { return CFrameWnd::OnCommand(wParam, lParam); }

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The active document frame's own accelerators come first.
    if (CMDIChildWnd* pChild = MDIGetActive(); pChild && pChild->m_hAccelTable && pMsg->message >= WM_KEYFIRST &&
                                                pMsg->message <= WM_KEYLAST &&
                                                ::TranslateAccelerator(m_hWnd, pChild->m_hAccelTable, pMsg))
        return TRUE;
    // The document frame's table was translated with the main frame as target window, so its
    // commands take the route in OnCmdMsg too. If the key is not in that table, the main frame's
    // own handling gets the message.
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
    case ID_WINDOW_ARRANGE: ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); return TRUE;
    default: break;
    }
    // The numbered items of the window menu activate the frames in order.
    HWND__* rec = AfxWindowRecord(m_hWndMDIClient);
    // The subtraction is unsigned, so an id below the range becomes a huge index and fails the
    // bounds test. For example, AFX_IDM_FIRST_MDICHILD + 2 gives index 2, the third child. FALSE
    // marks the command as not handled.
    UINT index = nID - AFX_IDM_FIRST_MDICHILD;
    if (!rec || index >= rec->children.size())
        return FALSE;
    MDIActivate(CWnd::FromHandle(rec->children[index]));
    return TRUE;
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

void CMDIFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    // The window menu ends with one item per open document frame, the active one checked.
    if (pPopupMenu && pPopupMenu->m_hMenu == GetWindowMenuPopup(::GetMenu(m_hWnd))) {
        HMENU h = pPopupMenu->m_hMenu;
        // The items of the last opening are removed first, or they would pile up. Going backwards
        // keeps the positions still to be visited valid after a removal.
        for (int i = ::GetMenuItemCount(h) - 1; i >= 0; --i) {
            UINT id = ::GetMenuItemID(h, i);
            if (id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + 0x100)
                ::RemoveMenu(h, static_cast<UINT>(i), MF_BYPOSITION);
        }
        // The separator put before the old items is now last and has to go as well, or each
        // opening would add another.
        int last = ::GetMenuItemCount(h) - 1;
        if (last >= 0 && (::GetMenuState(h, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR))
            ::RemoveMenu(h, static_cast<UINT>(last), MF_BYPOSITION);
        HWND__* rec = AfxWindowRecord(m_hWndMDIClient);
        CMDIChildWnd* pActive = MDIGetActive();
        UINT n = 0;
        for (HWND child : rec ? rec->children : std::vector<HWND>{}) {
            HWND__* c = AfxWindowRecord(child);
            // Nine items at most, to match the message map, which handles AFX_IDM_FIRST_MDICHILD
            // to + 8, and to keep the access key a single digit.
            if (!c || c->destroying || n >= 9)
                continue;
            // Added only when a first frame is found, so a menu without documents does not end in
            // a separator.
            if (n == 0)
                ::AppendMenu(h, MF_SEPARATOR, 0, nullptr);
            CString text;
            // The third frame listed, with n = 2, reads "&3" and its window text, and gets the id
            // AFX_IDM_FIRST_MDICHILD + 2.
            text.Format("&%u %s", n + 1, c->text.c_str());
            ::AppendMenu(h, MF_STRING | (pActive && pActive->m_hWnd == child ? MF_CHECKED : 0), AFX_IDM_FIRST_MDICHILD + n, text);
            ++n;
        }
    }
    // The base comes last, so the frame items are already in the menu when it handles the pop-up.
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // Without a parent the application's main window is used, provided it is an MDI frame;
    // otherwise creation fails.
    if (!pParentWnd) {
        CWnd* pMain = AfxGetMainWnd();
        pParentWnd = pMain && pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(pMain) : nullptr;
    }
    if (!pParentWnd || !::IsWindow(pParentWnd->m_hWndMDIClient))
        return FALSE;
    if (!lpszClassName) {
        AfxEnsureFrameworkClasses();
        lpszClassName = AFX_WNDFRAMEORVIEW;
    }
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    RECT rc = rect;
    if (rect.left == CW_USEDEFAULT) {
        // Document frames open cascaded in the client area.
        RECT client{};
        ::GetClientRect(pParentWnd->m_hWndMDIClient, &client);
        HWND__* clientRec = AfxWindowRecord(pParentWnd->m_hWndMDIClient);
        // Each frame opens 24 pixels further right and down, and after eight the steps start over.
        // With three children and a client of 900 by 600, k is 3 and the frame gets left and top
        // 72, right 672 and bottom 472. Two thirds of the client is the size, but at least 200 by
        // 150.
        int k = clientRec ? static_cast<int>(clientRec->children.size() % 8) : 0;
        rc = RECT{k * 24, k * 24, k * 24 + std::max(200, static_cast<int>(client.right * 2 / 3)),
                  k * 24 + std::max(150, static_cast<int>(client.bottom * 2 / 3))};
    }
    CREATESTRUCT cs{};
    // Visibility is held back until the window is complete; the frame is then shown and activated
    // at the end.
    DWORD visible = dwStyle & WS_VISIBLE;
    if (!CreateEx(WS_EX_MDICHILD, lpszClassName, lpszWindowName,
                  (dwStyle & ~(WS_VISIBLE | FWS_ADDTOTITLE | FWS_PREFIXTITLE)) | WS_CHILD, rc, CWnd::FromHandle(pParentWnd->m_hWndMDIClient), 0, pContext))
        return FALSE;
    (void)cs;
    // The title bits were kept out of the style passed to CreateEx and are put back here, because
    // OnUpdateFrameTitle does nothing without FWS_ADDTOTITLE.
    if (HWND__* rec = AfxWindowRecord(m_hWnd))
        rec->style |= dwStyle & (FWS_ADDTOTITLE | FWS_PREFIXTITLE);
    if (visible) {
        ShowWindow(SW_SHOW);
        MDIActivate();
    }
    return TRUE;
}

// The overload with the base's signature goes the plain frame's way: it looks up no MDI client and
// adds no WS_EX_MDICHILD. LoadFrame uses the other overload.
BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    return CFrameWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, lpszMenuName, dwExStyle, pContext);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString title;
    AfxLoadFrameTitle(nIDResource, title);
    // A parent that is not an MDI frame becomes null here, and Create then falls back on the main
    // window.
    auto* pMDIFrame = pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(pParentWnd)
                                                                                     : nullptr;
    // Shown by InitialUpdateFrame, so the view is ready before the first paint.
    if (!Create(nullptr, title, dwDefaultStyle & ~WS_VISIBLE, rectDefault, pMDIFrame, pContext))
        return FALSE;
    // The accelerators are only stored here; CMDIFrameWnd::PreTranslateMessage translates them
    // while this frame is active.
    m_hAccelTable = AfxLoadAcceleratorResource(MAKEINTRESOURCE(nIDResource));
    AfxSetFrameIcon(this, nIDResource);
    // The frame shows its template's shared menu while it is active.
    if (pContext)
        if (auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate))
            m_hMenuDefault = pTemplate->m_hMenuShared;
    return TRUE;
}

// The direct parent is the MDI client, so the main frame is two steps up. Callers must expect null
// when that window is not a CMDIFrameWnd.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    CWnd* pClient = GetParent();
    CWnd* pFrame = pClient ? pClient->GetParent() : nullptr;
    return pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(pFrame) : nullptr;
}

void CMDIChildWnd::MDIDestroy() { DestroyWindow(); }

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize() { ShowWindow(SW_SHOWMAXIMIZED); }
void CMDIChildWnd::MDIRestore() { ShowWindow(SW_RESTORE); }

BOOL CMDIChildWnd::DestroyWindow() { return CWnd::DestroyWindow(); }

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view (and its document), then this frame; the main frame routes on from here.
    if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Skips CFrameWnd's routing, so the main frame still gets its turn before the application.
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Leaves every message to the main frame, which tries this frame's accelerators before its own.
BOOL CMDIChildWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    // The document's title is shown only on request and when there is a document; otherwise the
    // title given at creation comes back.
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && pDoc)
        SetWindowText(pDoc->GetTitle());
    else
        SetWindowText(m_strTitle);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    // The frame's view hears that it became (or stopped being) the active one.
    CView* pView = GetActiveView();
    // The view is told directly, not through SetActiveView, so the frame keeps its active view
    // while another frame is in front and finds it again at the next activation.
    if (pView && pActivateWnd == this && bActivate)
        pView->OnActivateView(TRUE, pView, pView);
    else if (pView && !bActivate)
        pView->OnActivateView(FALSE, pView, pView);
    // The main frame's title can depend on the active document, so it is refreshed after the view
    // has been told.
    if (bActivate)
        if (CMDIFrameWnd* pFrame = GetMDIFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
}
