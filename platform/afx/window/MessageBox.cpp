#include "window/MessageBox.h"

#include "window/WinApp.h"
#include "window/WindowRecord.h"
#include "window/WindowInternal.h"
#include "db/ConnectionLoss.h"
#include "win32/Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <mutex>

namespace {

struct HookSlot {
    std::mutex mutex;
    AFX_MSGBOX_HOOK hook;
};

HookSlot& Slot()
{
    static HookSlot slot;
    return slot;
}

std::vector<int> ButtonIds(UINT buttons)
{
    switch (buttons) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

QMessageBox::StandardButton StandardButton(int id)
{
    switch (id) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon Icon(UINT icon)
{
    switch (icon) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The answer when the box is closed without a button: Cancel where there is one, OK for
// a lone OK button, otherwise the box cannot be closed that way.
int EscapeAnswer(const std::vector<int>& ids)
{
    for (int id : ids) {
        if (id == IDCANCEL)
            return IDCANCEL;
    }
    return ids.size() == 1 ? ids.front() : 0;
}

int ShowQtBox(const AFX_MSGBOX_REQUEST& request)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No window system to show it in: the message goes to stderr and the default
        // button answers.
        std::fprintf(stderr, "%s: %s\n", request.caption.GetString(), request.text.GetString());
        return request.defaultButton;
    }
    // Owned by its window's top-level window, so that the window manager keeps it above
    // that window; the box is application modal while it runs.
    QWidget* ownerWidget = AfxGetWidget(request.owner);
    QMessageBox box(Icon(request.icon), QString::fromUtf8(request.caption.GetString()),
                    QString::fromUtf8(request.text.GetString()), QMessageBox::NoButton,
                    ownerWidget ? ownerWidget->window() : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    box.setEnabled(true);  // a window of its own, though its owner may be disabled
    for (int id : request.buttonIds) {
        QPushButton* button = box.addButton(StandardButton(id));
        button->setProperty("afxId", id);
        if (id == request.defaultButton)
            box.setDefaultButton(button);
        if (id == EscapeAnswer(request.buttonIds))
            box.setEscapeButton(button);
    }
    if (request.type & (MB_TOPMOST | MB_SYSTEMMODAL))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return EscapeAnswer(request.buttonIds);
    return clicked->property("afxId").toInt();
}

// With OXEL_MESSAGE_LOG naming a file, every box's caption and text is appended to it as one
// line (line breaks as "\n"), for runs watched from outside the program.
void AppendBoxToMessageLog(const AFX_MSGBOX_REQUEST& request)
{
    const char* path = std::getenv("OXEL_MESSAGE_LOG");
    if (!path || !*path)
        return;
    std::string line = std::string(request.caption.GetString()) + ": ";
    for (const char* p = request.text.GetString(); *p; ++p)
        line += *p == '\n' ? std::string("\\n") : std::string(1, *p);
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

int Run(AFX_MSGBOX_REQUEST request)
{
    // A lost connection is said once per user action, though every statement of it fails.
    if (std::strncmp(request.text.GetString(), AFX_DB_CONNECTION_LOST, std::strlen(AFX_DB_CONNECTION_LOST)) == 0) {
        static unsigned long s_saidAtInput = static_cast<unsigned long>(-1);
        const unsigned long input = AfxInputMessageCount();
        if (input == s_saidAtInput)
            return request.defaultButton;
        s_saidAtInput = input;
    }
    AppendBoxToMessageLog(request);
    AFX_MSGBOX_HOOK hook;
    {
        HookSlot& slot = Slot();
        std::lock_guard lock(slot.mutex);
        hook = slot.hook;
    }
    if (hook)
        return hook(request);
    return ShowQtBox(request);
}

}  // namespace

AFX_MSGBOX_HOOK AfxSetMessageBoxHook(AFX_MSGBOX_HOOK hook)
{
    HookSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    std::swap(slot.hook, hook);
    return hook;
}

AFX_MSGBOX_REQUEST AfxDecodeMessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    AFX_MSGBOX_REQUEST request;
    request.text = text;
    request.caption = caption;
    request.type = type;
    request.icon = type & MB_ICONMASK;
    request.buttons = type & MB_TYPEMASK;
    if (request.buttons > MB_RETRYCANCEL)
        request.buttons = MB_OK;
    request.buttonIds = ButtonIds(request.buttons);
    size_t defaultIndex = (type & MB_DEFMASK) >> 8;
    if (defaultIndex >= request.buttonIds.size())
        defaultIndex = 0;
    request.defaultButton = request.buttonIds[defaultIndex];
    return request;
}

CString AfxMessageBoxCaption()
{
    LPCTSTR title = AfxGetApp() ? AfxGetAppName() : nullptr;
    if (title && *title)
        return CString(title);
    return CString(QCoreApplication::applicationName().toUtf8().constData());
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    AFX_MSGBOX_REQUEST request = AfxDecodeMessageBox(lpszText, AfxMessageBoxCaption(), nType);
    request.helpId = nIDHelp;
    request.owner = ::GetActiveWindow();
    return Run(std::move(request));
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    if (!text.LoadString(nIDPrompt))
        TRACE("Error: no string resource %u for a message box.\n", nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    AFX_MSGBOX_REQUEST request = AfxDecodeMessageBox(lpText, lpCaption ? lpCaption : "Error", uType);
    request.owner = hWnd;
    return Run(std::move(request));
}
