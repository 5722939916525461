/*
 * Binds C++ window objects to window handles and routes the handles' messages to them. CreateEx
 * parks the object in a thread-local pointer, AfxAttachCreatingWindow ties it to the new record
 * and puts AfxWndProc in front of the class's procedure, and from then on WindowProc looks each
 * message up in the message maps and falls back to the earlier procedure. The message being
 * handled is kept per thread, so that Default() can pass it on and a parent can reflect it to the
 * child it came from. A handle without an object of its own gets a temporary wrapper that lives
 * until DeleteTempMap. WM_NCDESTROY undoes the binding, and PostNcDestroy comes last because an
 * override may delete the object.
 */
#include "window/Wnd.h"

#include "window/CmdUI.h"
#include "core/Exception.h"
#include "dialog/DataExchange.h"
#include "gdi/DC.h"
#include "win32/ControlMessages.h"
#include "window/MessageBox.h"
#include "window/WindowInternal.h"
#include "window/WinThread.h"
#include "win32/Input.h"
#include "win32/ScrollInfo.h"
#include "gdi/Font.h"

#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifndef DLGC_BUTTON
// Flag in the answer to WM_GETDLGCODE that marks a button; UpdateDialogControls uses it to pick
// the controls it may disable.
#define DLGC_BUTTON 0x2000
#endif
#include <map>
#include <memory>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// The object whose CreateEx is waiting for its handle. It is set just before ::CreateWindowEx and
// taken by AfxAttachCreatingWindow, so finding it unchanged afterwards means that the object was
// never attached.
thread_local CWnd* t_pWndInit = nullptr;
// The window whose UpdateData is running: its controls' notifications are not dispatched.
thread_local HWND t_hLockoutNotifyWindow = nullptr;
// The message AfxWndProc is handling on this thread. Default() and SendChildNotifyLastMsg read it,
// so both make sense only while a message is being handled.
thread_local MSG t_msgCur{};
// Temporary wrappers made by FromHandle, one per handle. The map is made on first use and stays;
// DeleteTempMap only empties it.
thread_local std::map<HWND, std::unique_ptr<CWnd>>* t_tempMap = nullptr;

std::map<HWND, std::unique_ptr<CWnd>>& tempMap()
{
    if (!t_tempMap)
        t_tempMap = new std::map<HWND, std::unique_ptr<CWnd>>;
    return *t_tempMap;
}

// Temporary objects of a given wrapper class, one per handle and class.
using TypedTempMap = std::map<std::pair<HWND, const CRuntimeClass*>, std::unique_ptr<CWnd>>;
// The class is part of the key because FromHandleAs may be asked for one handle as several wrapper
// classes, and each of these needs an object of its own.
thread_local TypedTempMap* t_typedTempMap = nullptr;

// Registers a class once; a name already known is left as it is. The background is a system colour
// index stored as index + 1, the Win32 convention that keeps colour 0 apart from a null brush:
// COLOR_WINDOW, 5 in Win32, is stored as 6. A negative index gives a class without a background
// brush.
void registerFrameworkClass(LPCTSTR name, UINT style, int background)
{
    if (AfxFindWindowClass(name))
        return;
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background >= 0 ? reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(background + 1)) : nullptr;
    wc.lpszClassName = name;
    ::RegisterClass(&wc);
}

}  // namespace

// Has an effect only while a CreateEx on this thread is waiting for its handle; windows created in
// other ways pass through without an object.
void AfxAttachCreatingWindow(HWND hWnd)
{
    CWnd* pWnd = t_pWndInit;
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!pWnd || !rec)
        return;
    // Cleared before any code of the object runs, so that a window created from PreSubclassWindow
    // or from a later handler is not attached to this same object. CreateEx also reads the cleared
    // pointer as the sign that attaching took place.
    t_pWndInit = nullptr;
    pWnd->Attach(hWnd);
    pWnd->PreSubclassWindow();
    // The object's own procedure, passing on to the class's.
    if (rec->proc != AfxWndProc) {
        // Saved only when the procedure is a different one. With AfxWndProc as its own super
        // procedure, DefWindowProc would call back into the object without end.
        pWnd->m_pfnSuper = rec->proc;
        rec->proc = AfxWndProc;
    }
}

// The procedure in front of each window that has an object. A handle whose object has been
// detached still arrives here and gets the system's default handling.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    // Handlers send further messages, which come through here again. Saving and restoring around
    // the call lets the outer handler's Default() still find its own message afterwards.
    MSG saved = t_msgCur;
    t_msgCur.hwnd = hWnd;
    t_msgCur.message = message;
    t_msgCur.wParam = wParam;
    t_msgCur.lParam = lParam;
    // The handling may end in PostNcDestroy deleting the object, so nothing after this call
    // touches pWnd.
    LRESULT r = pWnd->WindowProc(message, wParam, lParam);
    t_msgCur = saved;
    return r;
}

// Returns a class name for a set of attributes, registering the class on the first request. Equal
// attributes give the same pointer again: the name is built from their values, so a style of 0x2b
// gives one that starts with "Afx:2b:".
LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One class per set of attributes, named after them; the names live as long as the process.
    static std::map<std::string, std::string> names;
    char buf[128];
    std::snprintf(buf, sizeof buf, "Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    auto it = names.find(buf);
    if (it != names.end())
        return it->second.c_str();
    // Nodes of a std::map do not move, so pointers handed out earlier stay valid while further
    // names are added.
    std::string& name = names[buf];
    name = buf;
    WNDCLASS wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name.c_str();
    if (!AfxFindWindowClass(name.c_str()))
        ::RegisterClass(&wc);
    return name.c_str();
}

void AfxEnsureFrameworkClasses()
{
    registerFrameworkClass(AFX_WND, CS_DBLCLKS, -1);
    registerFrameworkClass(AFX_WNDFRAMEORVIEW, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW);
    registerFrameworkClass(AFX_WNDMDIFRAME, CS_DBLCLKS, -1);
    registerFrameworkClass(AFX_WNDCONTROLBAR, 0, COLOR_BTNFACE);
}

CWnd::CWnd() = default;

// Only the permanent object of a window destroys it; temporary wrappers fail the check, since the
// record does not point to them. Virtual calls made from here reach CWnd's own versions, so a
// derived class that needs its OnDestroy or PostNcDestroy override to run must destroy the window
// before its object.
CWnd::~CWnd()
{
    if (m_hWnd && AfxWindowRecord(m_hWnd) && AfxWindowRecord(m_hWnd)->wnd == this) {
        // An object that goes before its window takes the window with it.
        HWND h = m_hWnd;
        ::DestroyWindow(h);
        // Looked up afresh because the destruction normally ends the record. If one is still live,
        // it must not keep a pointer to this dead object.
        if (HWND__* rec = AfxWindowRecord(h); rec && rec->wnd == this)
            rec->wnd = nullptr;
    }
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    return rec ? rec->wnd : nullptr;
}

// Prefers the permanent object, then an existing temporary one, and makes a wrapper only for a
// live window. The map owns the wrapper, so callers must not keep the pointer beyond the next
// DeleteTempMap. A wrapper is not entered in the record, so the window's messages do not go to it.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd))
        return p;
    if (!AfxWindowRecord(hWnd))
        return nullptr;
    auto& temp = tempMap();
    auto it = temp.find(hWnd);
    if (it != temp.end())
        return it->second.get();
    auto pWnd = std::make_unique<CWnd>();
    pWnd->m_hWnd = hWnd;
    CWnd* result = pWnd.get();
    temp.emplace(hWnd, std::move(pWnd));
    return result;
}

// Like FromHandle, but the result is of class pClass. A permanent object of another class is
// passed over and a typed wrapper is made beside it. pfnMake must return a new object on the heap,
// because ownership is taken; an object of the wrong class is deleted and null is returned.
CWnd* PASCAL CWnd::FromHandleAs(HWND hWnd, const CRuntimeClass* pClass, CWnd* (*pfnMake)())
{
    if (!hWnd || !AfxWindowRecord(hWnd) || !pClass || !pfnMake)
        return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd); p && p->IsKindOf(pClass))
        return p;
    if (!t_typedTempMap)
        t_typedTempMap = new TypedTempMap;
    auto key = std::make_pair(hWnd, pClass);
    if (auto it = t_typedTempMap->find(key); it != t_typedTempMap->end())
        return it->second.get();
    std::unique_ptr<CWnd> pWnd(pfnMake());
    if (!pWnd || !pWnd->IsKindOf(pClass))
        return nullptr;
    // Set directly and not through Attach, which would make the wrapper the window's permanent
    // object and route its messages to it.
    pWnd->m_hWnd = hWnd;
    CWnd* result = pWnd.get();
    t_typedTempMap->emplace(key, std::move(pWnd));
    return result;
}

// Ends the temporary wrappers of this thread; pointers that FromHandle or FromHandleAs got from
// the two maps are invalid afterwards. Permanent objects are not affected.
void PASCAL CWnd::DeleteTempMap()
{
    if (t_typedTempMap) {
        // The wrappers are moved out before they are destroyed, so a destructor that asks for a
        // wrapper again adds to the emptied map and not to the one being walked. Their handles are
        // cleared first so that no destructor acts on the window.
        auto typed = std::move(*t_typedTempMap);
        t_typedTempMap->clear();
        for (auto& [key, p] : typed)
            p->m_hWnd = nullptr;
    }
    if (!t_tempMap)
        return;
    auto temp = std::move(*t_tempMap);
    t_tempMap->clear();
    for (auto& [h, p] : temp)
        p->m_hWnd = nullptr;
}

// Makes this the permanent object of the window. It refuses a dead handle, and an object that
// already has a handle must Detach first.
BOOL CWnd::Attach(HWND hWndNew)
{
    HWND__* rec = AfxWindowRecord(hWndNew);
    if (!rec || m_hWnd)
        return FALSE;
    // The plain temporary wrapper of this handle is deleted here, so a pointer obtained earlier
    // from FromHandle must not be used after attaching. Typed wrappers stay until DeleteTempMap.
    if (t_tempMap)
        if (auto it = t_tempMap->find(hWndNew); it != t_tempMap->end()) {
            it->second->m_hWnd = nullptr;
            t_tempMap->erase(it);
        }
    rec->wnd = this;
    m_hWnd = hWndNew;
    return TRUE;
}

// Parts object and window without destroying either. The window procedure stays as it is; a window
// that was subclassed gets its earlier procedure back through UnsubclassWindow.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (HWND__* rec = AfxWindowRecord(h); rec && rec->wnd == this)
        rec->wnd = nullptr;
    m_hWnd = nullptr;
    return h;
}

// Takes over an existing window, which has had its WM_CREATE already, so the object sees no
// creation messages. Attaching comes before the change of procedure, so that AfxWndProc finds the
// object from the first message on.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    HWND__* rec = AfxWindowRecord(hWnd);
    if (rec->proc != AfxWndProc) {
        m_pfnSuper = rec->proc;
        rec->proc = AfxWndProc;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND h = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return h ? SubclassWindow(h) : FALSE;
}

// Reverses SubclassWindow: the saved procedure goes back into the record before the object lets
// go. Returns the handle, which stays a live window.
HWND CWnd::UnsubclassWindow()
{
    if (HWND__* rec = AfxWindowRecord(m_hWnd); rec && m_pfnSuper) {
        rec->proc = m_pfnSuper;
        m_pfnSuper = nullptr;
    }
    return Detach();
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

// Turns the rectangle's edges into position and size: left 10, top 20, right 110, bottom 60 become
// x 10, y 20, width 100, height 40. The control id travels in the menu parameter, as Win32 has it
// for child windows.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

// Does the work for the other forms of creation. On FALSE, PostNcDestroy may already have run and
// deleted the object, so a caller with a self-deleting object must not touch it after a failure.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.lpCreateParams = lpParam;
    // PreCreateWindow gets the whole structure and may change it; the values passed to
    // ::CreateWindowEx are read back from cs and not from the parameters.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    CWnd* saved = t_pWndInit;
    t_pWndInit = this;
    HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                              cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Only the address is compared, for an attached object may have deleted itself while a failing
    // creation was being undone. A pointer that is no longer this object means that it was
    // attached and that its end is left to OnNcDestroy.
    if (t_pWndInit == this) {
        t_pWndInit = saved;
        // Never attached, so no WM_NCDESTROY comes: end the object as a refused creation does.
        if (!h)
            PostNcDestroy();
    }
    return h != nullptr;
}

// An override that fills in lpszClass itself must name a registered class; the framework's classes
// are registered here only when the class is left open.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        AfxEnsureFrameworkClasses();
        cs.lpszClass = AFX_WND;
    }
    return TRUE;
}

// An object whose PostNcDestroy deletes it is gone when this returns.
BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// Hook for the very end of an object, called with no handle attached, both after WM_NCDESTROY and
// when creation fails before attaching. Objects made on the heap usually override it to delete
// themselves.
void CWnd::PostNcDestroy() {}

// Hook called for created and subclassed windows alike. The handle is already attached, but the
// procedure is normally not switched yet, so messages sent to the window from here go past the
// object's handlers.
void CWnd::PreSubclassWindow() {}

// The order matters. Default() still needs the handle and the saved procedure, then the record
// gets its procedure back, and only then is the object detached.
void CWnd::OnNcDestroy()
{
    Default();
    HWND h = m_hWnd;
    if (m_pfnSuper)
        if (HWND__* rec = AfxWindowRecord(h); rec && rec->proc == AfxWndProc)
            rec->proc = m_pfnSuper;
    Detach();
    // The end of the thread's main window ends its message loop.
    if (CWinThread* pThread = AfxGetThread(); pThread && pThread->m_pMainWnd == this) {
        pThread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Last, because an override may delete this object; the callers up to AfxWndProc do not use it
    // again.
    PostNcDestroy();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Sends to each child before that child's own children. With bOnlyPerm, children without a
// permanent object get no message, but with bDeep their descendants are still visited.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    HWND__* rec = AfxWindowRecord(m_hWnd);
    if (!rec)
        return;
    // Walks a copy, since a handler may create or destroy windows and so change the list. For the
    // same reason each handle is checked before the send and again before going deeper.
    for (HWND child : std::vector<HWND>(rec->children)) {
        if (!AfxWindowRecord(child))
            continue;
        if (!bOnlyPerm) {
            ::SendMessage(child, message, wParam, lParam);
        } else if (CWnd* p = FromHandlePermanent(child)) {
            p->SendMessage(message, wParam, lParam);
        }
        if (bDeep && AfxWindowRecord(child)) {
            // A local object borrows the handle just for the recursion, which saves making a
            // temporary wrapper for each child. The handle is taken out again before the object
            // ends.
            CWnd tmp;
            tmp.m_hWnd = child;
            tmp.SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
            tmp.m_hWnd = nullptr;
        }
    }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Passes on the message as it arrived. Changes that a handler made to its own arguments have no
// effect here; to pass other values, call DefWindowProc directly.
LRESULT CWnd::Default()
{
    return DefWindowProc(t_msgCur.message, t_msgCur.wParam, t_msgCur.lParam);
}

// Points to the thread's live storage, which a nested message overwrites for its duration, so copy
// what is needed for longer. AfxWndProc fills in the handle, the message and its two parameters,
// but not the time or the point.
const MSG* PASCAL CWnd::GetCurrentMessage() { return &t_msgCur; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Returns FALSE when nothing handled the message, which makes WindowProc call the default.
// WM_COMMAND and WM_NOTIFY have routes of their own; the rest is looked up from the most derived
// class's map down to its bases, and the first match ends the search.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (!pNMHDR || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        if (pResult)
            *pResult = lResult;
        return TRUE;
    }
    UINT lookup = message;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* entry = nullptr;
        // Registered messages have numbers from 0xC000 up that are only known at run time, so
        // their entries hold a pointer to the variable with the number and are compared through
        // it.
        if (message >= 0xC000) {
            for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
                if (e->nMessage == AFX_REGISTERED_MESSAGE && e->pnRegisteredMessage && *e->pnRegisteredMessage == message) {
                    entry = e;
                    break;
                }
        } else {
            entry = AfxFindMessageEntry(map->lpEntries, lookup, 0, 0);
            // One map entry, filed under WM_CTLCOLORMSGBOX, serves the whole family of colour
            // messages. The handler's call still carries the real message, from which the kind of
            // control can be told.
            if (!entry && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
                entry = AfxFindMessageEntry(map->lpEntries, WM_CTLCOLORMSGBOX, 0, 0);
        }
        if (!entry)
            continue;
        AFX_MSGCALL call;
        call.message = message;
        call.wParam = wParam;
        call.lParam = lParam;
        entry->pfn(this, call);
        if (pResult)
            *pResult = call.result;
        return TRUE;
    }
    return FALSE;
}

// The low word of wParam is the id and the high word the notification code: 0x030003E9 is id 1001
// with code 0x0300. A null lParam means that no control sent it. TRUE means handled, and also
// covers commands that are deliberately swallowed.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    // A tool-bar button's click is a command like a menu item's.
    HWND__* ctrl = AfxWindowRecord(hWndCtrl);
    const bool fromToolBar = ctrl && ctrl->className == "ToolbarWindow32" && nCode == BN_CLICKED;
    if (!hWndCtrl || fromToolBar) {
        // Menus, accelerators and tool-bar buttons: a disabled command is not run.
        if (nID == 0)
            return FALSE;
        // The command's update handler is asked first, with a state object that only records the
        // answer. A disabled command returns TRUE, so it goes neither to its handler nor to the
        // default procedure.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        nCode = CN_COMMAND;
    } else {
        // While this window's UpdateData fills its controls, their notifications are eaten. Only
        // this window is locked; other windows on the thread go on getting theirs.
        if (t_hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        // The control's own object has the first chance at its notification; the parent's handlers
        // run only if it declines.
        if (CWnd* pChild = FromHandlePermanent(hWndCtrl)) {
            LRESULT r = 0;
            if (pChild->OnChildNotify(WM_COMMAND, wParam, lParam, &r))
                return TRUE;
        }
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// The id is taken from the sending window when there is one, and from the header otherwise. As
// with commands, the child's object is offered the notification before the parent's maps are
// searched.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    UINT nID = hWndCtrl ? static_cast<UINT>(::GetDlgCtrlID(hWndCtrl)) : static_cast<UINT>(pNMHDR->idFrom);
    if (CWnd* pChild = FromHandlePermanent(hWndCtrl))
        if (pChild->OnChildNotify(WM_NOTIFY, 0, lParam, pResult))
            return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    // Code and message share one number, with the message in the high word: a code of -2 gives
    // 0x004EFFFE. Map entries must be packed the same way to match.
    return OnCmdMsg(nID, static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, nullptr);
}

// Runs DoDataExchange in the direction given by bSaveAndValidate. TRUE means that it finished
// without an exception; after FALSE some of the values may already have been transferred.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // Filling the controls must not look like the user changing them.
    HWND hOldLockout = t_hLockoutNotifyWindow;
    // The earlier lock is kept and put back afterwards, so an UpdateData started from inside
    // another window's exchange does not unlock that window.
    t_hLockoutNotifyWindow = m_hWnd;
    BOOL bOK = FALSE;
    try {
        DoDataExchange(&dx);
        bOK = TRUE;
    } catch (CUserException* e) {
        // A validation failed; the user has been told.
        e->Delete();
    } catch (CException* e) {
        e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
    }
    t_hLockoutNotifyWindow = hOldLockout;
    return bOK;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs in the child for a message that its parent received. WM_REFLECT_BASE is added to the
// message, which keeps a child's handlers for its own notifications apart from those for messages
// of its children. FALSE hands the message back to the parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND: {
        int nCode = HIWORD(wParam);
        // The qualified call goes past overrides of OnCmdMsg, so a class that routes commands on
        // to other targets does not do so with a reflected one. The id is 0 because the control
        // handles its own notification.
        if (!CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND)), nullptr, nullptr))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        LRESULT unused = 0;
        AFX_NOTIFY notify{pResult ? pResult : &unused, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify,
                                    nullptr);
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        LRESULT brush = 0;
        // The whole family is reflected as one message, with the kind of control as an offset in
        // lParam: 0 for WM_CTLCOLORMSGBOX and, with the Win32 numbers, 6 for WM_CTLCOLORSTATIC. A
        // null brush counts as unhandled, so the parent can still supply one.
        if (!CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, wParam, message - WM_CTLCOLORMSGBOX, &brush) || !brush)
            return FALSE;
        if (pResult)
            *pResult = brush;
        return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // These keep their parameters unchanged and only move up by WM_REFLECT_BASE.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    default:
        return FALSE;
    }
}

// Called from a parent's handler to give the current message to the child it is about. Only a
// child with a permanent object can take it; for others the result is FALSE and the parent goes on
// with its default.
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd ? pWnd->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    return OnChildNotify(t_msgCur.message, t_msgCur.wParam, t_msgCur.lParam, pResult);
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }

// Bits are removed before others are added, so a bit in both sets ends up set: style 5 with 4
// removed and 2 added gives 3. FALSE means that nothing had to change. The window is told through
// SetWindowPos only when nFlags is not zero, for instance SWP_FRAMECHANGED to have its frame
// worked out again.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = GetStyle();
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(newStyle));
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = GetExStyle();
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(newStyle));
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

// Returns the previous id.
int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWL_ID, nID)); }

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

// An owner set by SetOwner or held in the record comes first; without one the parent serves as the
// owner.
CWnd* CWnd::GetOwner() const
{
    HWND__* rec = AfxWindowRecord(m_hWnd);
    if (!rec)
        return nullptr;
    return FromHandle(rec->owner ? rec->owner : ::GetParent(m_hWnd));
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    if (HWND__* rec = AfxWindowRecord(m_hWnd))
        rec->owner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr;
}

// Climbs for as long as the window is a child and stops at the first that is not. Owners are not
// followed, so for a dialog owned by a frame the result is the dialog.
CWnd* CWnd::GetTopLevelParent() const
{
    HWND h = m_hWnd;
    while (HWND__* rec = AfxWindowRecord(h)) {
        if (!(rec->style & WS_CHILD))
            break;
        h = rec->parent;
    }
    return FromHandle(h);
}

CWnd* CWnd::GetParentOwner() const
{
    HWND h = m_hWnd;
    while (HWND__* rec = AfxWindowRecord(h)) {
        if (!(rec->style & WS_CHILD))
            break;
        h = rec->parent;
    }
    return FromHandle(h);
}

// The lookups from here on wrap their results with FromHandle, so the object returned may be a
// temporary one that is not to be stored.
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
// Gives the bare handle, which is null for an unknown id, and makes no wrapper.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }
CWnd* PASCAL CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
CWnd* PASCAL CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
{
    return FromHandle(::FindWindow(lpszClassName, lpszWindowName));
}
CWnd* PASCAL CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* PASCAL CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* PASCAL CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* PASCAL CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // The framework's wndTop, wndBottom ... are the insert-after handles cast to objects.
    HWND after = reinterpret_cast<HWND>(const_cast<CWnd*>(pWndInsertAfter));
    if (pWndInsertAfter && AfxWindowRecord(pWndInsertAfter->m_hWnd) && reinterpret_cast<ULONG_PTR>(pWndInsertAfter) > 16)
        after = pWndInsertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

// A RECT is laid out as two points, left/top and right/bottom, so each corner is converted as a
// point of its own.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

// Converts the rectangle as two points in one call. A null target means screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT me{};
    RECT around{};
    GetWindowRect(&me);
    HWND ref = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
    // A popup's owner that is hidden or minimised gives no place to centre on: the screen does.
    if (!ref || (!(GetStyle() & WS_CHILD) && (!::IsWindowVisible(ref) || ::IsIconic(ref))))
        ref = ::GetDesktopWindow();
    ::GetWindowRect(ref, &around);
    int w = me.right - me.left;
    int h = me.bottom - me.top;
    // Half of the spare room goes on each side: a 200 wide window over an area from 100 to 500
    // gets x = 100 + (400 - 200) / 2 = 200. A window larger than the area sticks out on both
    // sides.
    POINT p{around.left + (around.right - around.left - w) / 2, around.top + (around.bottom - around.top - h) / 2};
    // The position was worked out on the screen, but a child is placed in its parent's client
    // coordinates.
    if (GetStyle() & WS_CHILD)
        ::ScreenToClient(::GetParent(m_hWnd), &p);
    ::SetWindowPos(m_hWnd, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate, flags);
}

void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw, 0); }

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    int n = ::GetWindowTextLength(m_hWnd);
    // One more than the length for the terminating zero, which ::GetWindowText counts in the size
    // it is given.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowText(m_hWnd, buf.data(), n + 1);
    rString = buf.c_str();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL));
}

// Null when the window reports no font, which in Win32 means that it uses the system font.
CFont* CWnd::GetFont() const
{
    auto hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return hFont ? CFont::FromHandle(hFont) : nullptr;
}

// The system call returns the scroll position, which may well be 0, so success is reported
// separately.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (!lpScrollInfo || !::IsWindow(m_hWnd))
        return FALSE;
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

// Fills in the size and the mask itself, so the caller need not prepare the structure.
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const
{
    if (!lpScrollInfo)
        return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }

int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

// The highest position that can be scrolled to, which is short of the maximum when a page is set:
// range 0 to 99 with a page of 10 gives 99 - 9 = 90. Without a page it is the maximum itself, and
// a page larger than the range gives the minimum.
int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO info{};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

// Shows or hides the bar; disabling single arrows is done by EnableScrollBar.
void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable) { ::ShowScrollBar(m_hWnd, nBar, bEnable); }

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetWindowText(::GetDlgItem(m_hWnd, nID), lpszString); }

// Returns the length of the text. The string is emptied first, so a missing control leaves it
// empty and gives 0.
int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    HWND h = ::GetDlgItem(m_hWnd, nID);
    if (!h)
        return 0;
    CWnd tmp;
    tmp.m_hWnd = h;
    tmp.GetWindowText(rString);
    tmp.m_hWnd = nullptr;
    return rString.GetLength();
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return ::GetWindowText(::GetDlgItem(m_hWnd, nID), lpStr, nMaxCount);
}

// bSigned decides how the same bits are written: 0xFFFFFFFF becomes "-1" when signed and
// "4294967295" when not.
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    char buf[32];
    if (bSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(nValue));
    else
        std::snprintf(buf, sizeof buf, "%u", nValue);
    SetDlgItemText(nID, buf);
}

// The whole text must be a number, apart from blanks around it: " 42 " gives 42, while "42px" or
// an empty text gives 0. As 0 is also a valid value, only lpTrans tells the two apart. A negative
// number comes back as its bits in a UINT, to be cast to int.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString text;
    GetDlgItemText(nID, text);
    const char* s = text;
    while (*s == ' ' || *s == '\t')
        ++s;
    char* end = nullptr;
    long long v = bSigned ? std::strtoll(s, &end, 10) : static_cast<long long>(std::strtoull(s, &end, 10));
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    // end == s means that no digits were read. The minus sign is checked separately because
    // strtoull accepts one and wraps the value round.
    bool ok = end && end != s && *end == 0 && (bSigned || *s != '-');
    if (lpTrans)
        *lpTrans = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(v) : 0;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD))
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // Without a caption the framework's usual message box title is used.
    CString title = lpszCaption ? CString(lpszCaption) : AfxMessageBoxCaption();
    return ::MessageBox(m_hWnd, lpszText, title, nType);
}

// Brings the child controls up to date with their commands by running the update handler for each
// control's id.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    HWND__* rec = AfxWindowRecord(m_hWnd);
    if (!rec || !pTarget)
        return;
    // A copy again, because update handlers may create or destroy controls.
    for (HWND child : std::vector<HWND>(rec->children)) {
        HWND__* c = AfxWindowRecord(child);
        // Command ids travel in 16 bits, so a control with id 0 or one above 0xFFFF cannot stand
        // for a command.
        if (!c || c->id == 0 || c->id > 0xFFFF)
            continue;
        CCmdUI state;
        state.m_nID = static_cast<UINT>(c->id);
        state.m_pOther = FromHandle(child);
        // A control's own object may update itself (bars); otherwise the target does.
        if (CWnd* own = FromHandlePermanent(child); own && own->OnCmdMsg(state.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr))
            continue;
        // Only command buttons are disabled for want of a handler: edits, lists, combo boxes
        // and self-checking buttons keep working without one.
        BOOL bDisable = bDisableIfNoHndler;
        if (bDisable && !(::SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
            bDisable = FALSE;
        if (bDisable) {
            // The low four bits of a button's style hold its type. Buttons that check themselves
            // and group boxes are useful without a command handler, so these types stay enabled.
            const DWORD kind = c->style & 0x0F;
            if (kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE || kind == BS_GROUPBOX || kind == BS_AUTORADIOBUTTON)
                bDisable = FALSE;
        }
        state.DoUpdate(pTarget, bDisable);
    }
}

// From here on the base handlers ignore their arguments and pass the current message to the
// earlier procedure. An override that calls its base version therefore keeps the window's native
// behaviour, and one that does not call it replaces that behaviour.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
// A scroll bar control's scrolling goes back to it; a window's own scroll bars have no handle.
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // The handle is taken from the message, where lParam names the control. If the control's
    // object does not take the scrolling, the default gets it.
    if (pScrollBar && ReflectLastMsg(reinterpret_cast<HWND>(t_msgCur.lParam)))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar && ReflectLastMsg(reinterpret_cast<HWND>(t_msgCur.lParam)))
        return;
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }

// The owner-draw messages go back to the control that sent them (its DrawItem, MeasureItem ...).
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For a menu item hwndItem holds a menu and not a window, so there is no control to send it
    // back to.
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // This structure carries no window handle, so the control is found through its id.
    if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType != ODT_MENU)
        if (HWND hChild = ::GetDlgItem(m_hWnd, nIDCtl); hChild && ReflectLastMsg(hChild))
            return;
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    // The control's object supplies the order of the two items, and its answer is returned to the
    // sender in place of the default's.
    LRESULT result = 0;
    if (lpCompareItemStruct && ReflectLastMsg(lpCompareItemStruct->hwndItem, &result))
        return static_cast<int>(result);
    return static_cast<int>(Default());
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (lpDeleteItemStruct && ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

// Lets the control choose its own brush first. An override in the parent that does not call this
// version decides alone, and the control's reflected handler is then not asked.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT result = 0;
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &result))
        return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}
