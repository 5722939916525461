/*
 * Runs dialogs: it creates them from a template, drives the nested message loop of modal ones and
 * routes their keys and commands. DoModal disables the owner, creates and shows the window, then
 * loops until EndDialog clears m_bContinueModal; only afterwards does it restore the owner and
 * destroy the window. Handlers thus end a modal dialog by setting state, never by destroying it
 * themselves. The modal hook, the per-thread stack of running dialogs and the input filter are
 * shared outside any one dialog.
 */
#include "dialog/Dialog.h"
#include "dialog/DialogInternal.h"

#include "gdi/Font.h"
#include "resources/Resource.h"
#include "window/WinApp.h"
#include "window/WindowInternal.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <mutex>
#include <vector>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

namespace {

AfxHookSlot<AFX_MODAL_DIALOG_HOOK>& modalHook()
{
    static AfxHookSlot<AFX_MODAL_DIALOG_HOOK> slot;
    return slot;
}

// Each thread has its own stack of borrowed pointers, so DoModal must pop its dialog before
// returning.
thread_local std::vector<CDialog*> t_modalDialogs;

// Input and posted messages of a modal loop pass the same filters as those of the main loop;
// without an application object the windows' own PreTranslateMessage still run.
BOOL preTranslate(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PreTranslateMessage(pMsg);
    // Goes from the target window up through its parents until one claims the message, so a dialog
    // sees the keys of its controls. Only handles with a permanent C++ object take part.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd))
        if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd); pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    return FALSE;
}

BOOL modalInputFilter(MSG* pMsg) { return preTranslate(pMsg); }

}  // namespace

// While a modal loop (and the hook before it) runs, input that arrives through the window
// system passes the dialogs' filters even when no application object installed its own.
AfxModalInputScope::AfxModalInputScope() : m_installed(!AfxGetMessageFilter())
{
    // With nested scopes only the outermost installs the filter; inner ones find it set and leave
    // it alone on exit.
    if (m_installed)
        AfxSetMessageFilter(modalInputFilter);
}

AfxModalInputScope::~AfxModalInputScope()
{
    // A filter that someone else set in the meantime is left in place.
    if (m_installed && AfxGetMessageFilter() == modalInputFilter)
        AfxSetMessageFilter(nullptr);
}

HWND AfxModalOwner(CWnd* pParent)
{
    HWND h = pParent ? pParent->GetSafeHwnd() : nullptr;
    if (!h)
        if (CWnd* pMain = AfxGetMainWnd())
            h = pMain->GetSafeHwnd();
    // Climbs out of child windows, because disabling a mere child would leave its frame usable: a
    // button in a panel of a frame yields the frame.
    while (HWND__* rec = AfxWindowRecord(h)) {
        if (!(rec->style & WS_CHILD))
            break;
        h = rec->parent;
    }
    return h;
}

AfxModalOwnerScope::AfxModalOwnerScope(CWnd* pParent) : m_hOwner(AfxModalOwner(pParent))
{
    // An owner that is already disabled is not marked for enabling. A second dialog on the same
    // owner therefore leaves it disabled when it closes, and the first dialog enables it.
    if (m_hOwner && ::IsWindowEnabled(m_hOwner)) {
        ::EnableWindow(m_hOwner, FALSE);
        m_enableOwner = true;
    }
}

void AfxModalOwnerScope::Restore(HWND hModal)
{
    if (m_restored)
        return;
    // Set before the window calls below, so a repeated or re-entrant call does nothing.
    m_restored = true;
    if (hModal)
        ::SetWindowPos(hModal, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (m_enableOwner)
        ::EnableWindow(m_hOwner, TRUE);
    // Activation moves to the owner only when no window is active or the closing dialog still is;
    // another window the user has switched to keeps it.
    if (m_hOwner && (!::GetActiveWindow() || (hModal && ::GetActiveWindow() == hModal)))
        ::SetActiveWindow(m_hOwner);
}

void AfxMakeWindowModal(HWND hModal)
{
    QWidget* widget = AfxGetWidget(hModal);
    if (!widget || !widget->isWindow())
        return;
    // Window modality blocks the parent chain only; without a Qt parent there is no chain, so the
    // whole application is blocked.
    const Qt::WindowModality modality = widget->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal;
    if (widget->windowModality() == modality)
        return;
    // Qt takes a new modality at the next show only.
    const bool visible = widget->isVisible();
    if (visible)
        widget->hide();
    widget->setWindowModality(modality);
    if (visible)
        widget->show();
}

AFX_MODAL_DIALOG_HOOK AfxSetModalDialogHook(AFX_MODAL_DIALOG_HOOK hook) { return modalHook().Exchange(std::move(hook)); }

AFX_MODAL_DIALOG_HOOK AfxGetModalDialogHook() { return modalHook().Get(); }

void AfxPushModalDialog(CDialog* pDialog) { t_modalDialogs.push_back(pDialog); }

void AfxPopModalDialog(CDialog* pDialog)
{
    // Removes the dialog wherever it stands in the stack; one that is not there changes nothing.
    t_modalDialogs.erase(std::remove(t_modalDialogs.begin(), t_modalDialogs.end(), pDialog), t_modalDialogs.end());
}

int AfxModalDialogDepth() { return static_cast<int>(t_modalDialogs.size()); }

CDialog* AfxGetModalDialog(int depth)
{
    if (t_modalDialogs.empty())
        return nullptr;
    // With two dialogs running, -1 gives the inner one, 0 the outer one and 2 gives null.
    if (depth < 0)
        return t_modalDialogs.back();
    return depth < static_cast<int>(t_modalDialogs.size()) ? t_modalDialogs[static_cast<size_t>(depth)] : nullptr;
}

// Checks done() before the window, so a loop that is both finished and without its window still
// returns true. Idle work and waiting happen only once the queue is empty.
bool AfxRunModalLoop(HWND hWnd, const std::function<bool()>& done)
{
    AfxModalInputScope input;
    // Each wait is bounded, so that a window ended without any event still ends the loop.
    QTimer tick;
    tick.setInterval(50);
    tick.start();
    bool ended = true;
    while (!done()) {
        if (hWnd && !::IsWindow(hWnd)) {
            ended = false;
            break;
        }
        MSG msg{};
        if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The outer loop ends too.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                ended = false;
                break;
            }
            if (!preTranslate(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            continue;
        }
        // Handlers may have run during the peek; going back to the top lets the checks there
        // decide the result, and avoids a needless wait.
        if (done() || (hWnd && !::IsWindow(hWnd)))
            continue;
        // Temporary CWnd objects go here, so a pointer from FromHandle must not be kept across
        // messages.
        CWnd::DeleteTempMap();
        AfxFlushDeletedWidgets();
        if (hWnd)
            ::SendMessage(hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, 0);
        if (done() || (hWnd && !::IsWindow(hWnd)))
            continue;
        // Without a Qt application there are no events to wait for, and the loop would spin.
        if (!QCoreApplication::instance()) {
            ended = false;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return ended;
}

CDialog::CDialog() = default;

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    SetTemplate(lpszTemplateName);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    SetTemplate(MAKEINTRESOURCE(nIDTemplate));
}

CDialog::~CDialog()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

void CDialog::SetTemplate(LPCTSTR lpszTemplateName)
{
    // A null name also takes this branch, leaving a null template that makes DoModal return -1.
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
        return;
    }
    m_strTemplateName = lpszTemplateName;
    // Points into the member string, so the caller's buffer may go away; m_nIDHelp keeps its
    // earlier value for a named template.
    m_lpszTemplateName = m_strTemplateName;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    SetTemplate(lpszTemplateName);
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    return CreateDlg(m_lpszTemplateName, pOwner);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

INT_PTR CDialog::DoModal()
{
    if (!m_lpszTemplateName)
        return -1;
    AfxModalOwnerScope owner(m_pParentWnd);
    m_bModal = TRUE;
    // Set before creation, since OnInitDialog may already call EndDialog; the flag is then FALSE
    // and the dialog is neither shown nor looped.
    m_bContinueModal = TRUE;
    m_nModalResult = -1;
    AfxPushModalDialog(this);
    AfxModalInputScope input;
    if (CreateDlg(m_lpszTemplateName, CWnd::FromHandle(owner.Owner())) && m_bContinueModal) {
        AfxMakeWindowModal(m_hWnd);
        ShowWindow(SW_SHOWNORMAL);
        // A local copy, so the hook may replace or remove itself while it runs.
        AFX_MODAL_DIALOG_HOOK hook = AfxGetModalDialogHook();
        if (hook && m_bContinueModal && ::IsWindow(m_hWnd))
            hook(this);
        if (m_bContinueModal && ::IsWindow(m_hWnd))
            RunModalLoop();
    }
    AfxPopModalDialog(this);
    // The owner is enabled before the dialog is destroyed, so that activation can return to it.
    owner.Restore(m_hWnd);
    if (m_hWnd)
        DestroyWindow();
    m_bModal = FALSE;
    m_bContinueModal = FALSE;
    return m_nModalResult;
}

int CDialog::RunModalLoop()
{
    // The loop's own result is dropped: after WM_QUIT the value is still the -1 set by DoModal,
    // unless EndDialog stored another.
    AfxRunModalLoop(m_hWnd, [this] { return !m_bContinueModal; });
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // For a modal dialog the window outlives this call, so a handler can still read its controls
    // afterwards.
    m_nModalResult = nResult;
    if (m_bModal) {
        m_bContinueModal = FALSE;
        return;
    }
    // A modeless dialog is only hidden; its owner decides when it goes.
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

void CDialog::PreInitDialog() {}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    PreInitDialog();
    return OnInitDialog();
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
    return Default();
}

BOOL CDialog::OnInitDialog()
{
    // The initial data comes first because UpdateData(FALSE) may select list entries that it adds.
    if (!ExecuteDlgInit(m_lpszTemplateName)) {
        TRACE("The initial data of a dialog cannot be read.\n");
        EndDialog(-1);
        return FALSE;
    }
    if (!UpdateData(FALSE)) {
        TRACE("UpdateData failed while a dialog opened.\n");
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnSetFont(CFont*) {}

void CDialog::OnOK()
{
    // A failed validation keeps the dialog open with the user's input.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }

void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // The final 1 marks the first argument as a window handle; with 0 there, it is a direction, as
    // in the two methods above.
    if (pWndCtrl)
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::SetDefID(UINT nID) { ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }

void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // The dialog keys of this dialog's controls; other windows' messages go their way.
    if (!m_hWnd || !pMsg || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // TRUE means the key has been fully handled, so the modal loop must not dispatch it again.
    return ::IsDialogMessage(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Commands (not control notifications) get a last chance at the application.
    if ((nCode != static_cast<int>(CN_COMMAND) && nCode != static_cast<int>(CN_UPDATE_COMMAND_UI)) || nID == 0 ||
        nID >= 0xF000)
        return FALSE;
    // The comparison keeps a command from being sent back to this same object without end.
    if (CWinThread* pThread = AfxGetThread(); pThread && pThread != static_cast<CCmdTarget*>(this))
        return pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return FALSE;
}
