/*
 * Lets a test operate message boxes, modal dialogs and property sheets without a person. Three
 * process-wide hooks pass each window to the innermost script object alive, which supplies the
 * next answer or action strictly in order. A window without a matching step is a test failure, and
 * is answered or ended so that the program can go on. Scripts nest through global pointers: a
 * destructor puts the outer script back and reports the steps left over. The functions after
 * InstallDialogHooks are meant for use inside actions; they find a control, or the Qt dialog
 * behind a common dialog, and operate it.
 */
#include "DialogHooks.h"

#include "afxdlgs.h"
#include "print/PrintDialog.h"
#include "print/Printers.h"
#include "window/WindowRecord.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QAbstractSpinBox>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

namespace testsupport {

namespace {

// The innermost script of each kind, or null. Scripts must be destroyed in reverse order of
// construction, as locals are, because each destructor puts back the pointer its constructor
// found.
MessageBoxScript* g_boxScript = nullptr;
DialogScript* g_dialogScript = nullptr;
SheetScript* g_sheetScript = nullptr;

// What an unscripted box answers: Cancel where it has one, else its default button.
int fallbackAnswer(const AFX_MSGBOX_REQUEST& request)
{
    // A box with Yes, No and Cancel gives IDCANCEL whichever button is its default; one with just
    // Yes and No gives its default.
    for (int id : request.buttonIds)
        if (id == IDCANCEL)
            return IDCANCEL;
    return request.defaultButton;
}

// Only compares addresses and never reads through the pointer, so it can be asked about a dialog
// that may be gone. Callers test it before stillOpen, which does read the dialog.
bool isModal(CDialog* pDialog)
{
    for (int i = 0; i < AfxModalDialogDepth(); ++i)
        if (AfxGetModalDialog(i) == pDialog)
            return true;
    return false;
}

// A common dialog that shows a Qt dialog is judged by that dialog's visibility, any other by
// whether its modal loop is to continue.
bool stillOpen(CDialog& dialog)
{
    if (auto* common = dynamic_cast<CCommonDialog*>(&dialog); common && common->GetQtDialog())
        return common->GetQtDialog()->isVisible();
    return dialog.ContinueModal();
}

// The context object for the time-out: Qt drops a single-shot timer when its context is destroyed,
// so the callback does not run once this object is gone.
QObject* lifetimeOf(CDialog& dialog)
{
    if (auto* common = dynamic_cast<CCommonDialog*>(&dialog); common && common->GetQtDialog())
        return common->GetQtDialog();
    return AfxGetWidget(dialog.GetSafeHwnd());
}

// The Qt dialog a common dialog shows, or null (with a failure).
QDialog* qtDialogOf(CDialog& dialog)
{
    auto* common = dynamic_cast<CCommonDialog*>(&dialog);
    QDialog* shown = common ? common->GetQtDialog() : nullptr;
    // The failure does not stop the test, so the caller has to check the result for null.
    if (!shown)
        ADD_FAILURE() << "The dialog shows no Qt dialog";
    return shown;
}

// Puts the text into a line edit as a person pasting it does (one edit, as typed), replacing
// what it held. Typed key by key, a file dialog would complete and select on every key.
void typeInto(QLineEdit* edit, const std::string& text)
{
    edit->setFocus();
    edit->selectAll();
    edit->insert(QString::fromUtf8(text.c_str()));
}

// Presses the first button of the roles given that the dialog's button box holds.
void pressButton(QDialog* shown, std::initializer_list<QDialogButtonBox::StandardButton> which)
{
    auto* box = shown->findChild<QDialogButtonBox*>();
    // The order given is the order of preference. A button that is present but disabled ends the
    // search with a failure; the later kinds are not tried in its place.
    for (QDialogButtonBox::StandardButton kind : which) {
        QPushButton* button = box ? box->button(kind) : nullptr;
        if (!button)
            continue;
        if (!button->isEnabled()) {
            ADD_FAILURE() << "Button \"" << button->text().toStdString() << "\" is disabled";
            return;
        }
        button->click();
        return;
    }
    ADD_FAILURE() << "The dialog has no such button";
}

// Finds the widget that takes the characters for a control: the line edit of an editable combo
// box, a line edit nested in some other widget, or else the widget itself. Null comes back only if
// the window has no widget.
QWidget* keyWidget(HWND hWnd)
{
    QWidget* w = AfxGetWidget(hWnd);
    if (auto* combo = dynamic_cast<QComboBox*>(w); combo && combo->lineEdit())
        return combo->lineEdit();
    if (w && !dynamic_cast<QLineEdit*>(w) && !dynamic_cast<QPlainTextEdit*>(w))
        if (auto* edit = w->findChild<QLineEdit*>())
            return edit;
    return w;
}

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // sendEvent delivers at once instead of queueing, so the handlers of the press have run before
    // the release is sent.
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace

// Expects the fallback answer already in the record and replaces it when the next expectation's
// text occurs in the box's text. Just that one expectation is tried: a box out of turn keeps the
// fallback, scripted stays false for the caller to report, and the expectation goes on waiting.
int AnswerMessageBox(const MessageBoxRecord& given, bool& scripted)
{
    MessageBoxRecord box = given;
    scripted = false;
    MessageBoxScript* script = g_boxScript;
    if (script && script->m_next < script->m_expected.size() &&
        box.text.find(script->m_expected[script->m_next].textPart) != std::string::npos) {
        box.answer = script->m_expected[script->m_next++].answer;
        scripted = true;
    }
    // Recorded after the matching, so that the record holds the answer really given, for
    // unexpected boxes as well.
    if (script)
        script->m_seen.push_back(box);
    return box.answer;
}

void RunModalDialogScript(CDialog& dialog)
{
    DialogScript* script = g_dialogScript;
    unsigned id = dialog.m_nIDHelp;
    CString caption;
    if (dialog.GetSafeHwnd())
        dialog.GetWindowText(caption);
    if (script)
        script->m_seen.push_back(id);
    // Template 0 fits whatever dialog comes. With steps for 101 and then 0, a dialog 205 that
    // opens first matches nothing and is cancelled, and the step for 101 remains the next one.
    bool matches = script && script->m_next < script->m_steps.size() &&
                   (script->m_steps[script->m_next].templateId == 0 || script->m_steps[script->m_next].templateId == id);
    if (!matches) {
        ADD_FAILURE() << "Unexpected modal dialog " << id << " \"" << caption.GetString() << "\"";
        dialog.EndDialog(IDCANCEL);
        return;
    }
    // The step counts as used before its action runs, because the action may open another dialog,
    // which enters this function again and must find the following step. The action is copied, so
    // steps added meanwhile cannot disturb the function being run.
    auto action = script->m_steps[script->m_next++].action;
    int timeoutMs = script->m_timeoutMs;
    action(dialog);
    if (!isModal(&dialog) || !stillOpen(dialog))
        return;
    // A dialog the action left open may wait for events, but not for ever.
    CDialog* pDialog = &dialog;
    QTimer::singleShot(timeoutMs, lifetimeOf(dialog), [pDialog, id] {
        // Asked again when the timer fires, as the dialog may have been closed since by an event
        // it was waiting for.
        if (!isModal(pDialog) || !stillOpen(*pDialog))
            return;
        ADD_FAILURE() << "Modal dialog " << id << " still open after its scripted action";
        pDialog->EndDialog(IDCANCEL);
    });
}

// One sheet can use up several steps: when the action for the first page switches to a second,
// that activation comes back here and takes the next step.
void RunPropertySheetScript(CPropertySheet& sheet)
{
    SheetScript* script = g_sheetScript;
    CPropertyPage* page = sheet.GetActivePage();
    unsigned id = page ? page->m_nIDHelp : 0;
    if (script)
        script->m_seen.push_back(id);
    // A sheet without an active page matches no step, not even one for template 0, since the
    // action needs a page to work on.
    bool matches = page && script && script->m_next < script->m_steps.size() &&
                   (script->m_steps[script->m_next].templateId == 0 || script->m_steps[script->m_next].templateId == id);
    if (!matches) {
        CString caption;
        sheet.GetWindowText(caption);
        ADD_FAILURE() << "Unexpected property page " << id << " in the sheet \"" << caption.GetString() << "\"";
        sheet.EndDialog(IDCANCEL);
        return;
    }
    auto action = script->m_steps[script->m_next++].action;
    // Numbers this activation so that its timer can tell whether a later one followed. Run 1
    // starts a timer with 1; if another page is activated the counter becomes 2, and the first
    // timer returns without a failure.
    unsigned run = ++script->m_runs;
    int timeoutMs = script->m_timeoutMs;
    action(sheet, *page);
    if (!AfxIsModalPropertySheet(&sheet) || !sheet.ContinueModal())
        return;
    // The action left the sheet open: the next activation runs the next step; without one,
    // the sheet ends after the time-out.
    CPropertySheet* pSheet = &sheet;
    QTimer::singleShot(timeoutMs, AfxGetWidget(sheet.GetSafeHwnd()), [pSheet, script, run, id] {
        // The order matters: the script may have been destroyed before the timer fires, so its
        // address is compared with the current script before m_runs is read, and the sheet is
        // looked up before it is used.
        if (g_sheetScript != script || script->m_runs != run || !AfxIsModalPropertySheet(pSheet) ||
            !pSheet->ContinueModal())
            return;
        ADD_FAILURE() << "Property sheet still open on page " << id << " after its scripted action";
        pSheet->EndDialog(IDCANCEL);
    });
}

MessageBoxScript::MessageBoxScript() : m_outer(g_boxScript) { g_boxScript = this; }

MessageBoxScript::~MessageBoxScript()
{
    g_boxScript = m_outer;
    // Expectations before m_next were met. With three expected and two shown, m_next is 2 and the
    // third alone is reported.
    for (size_t i = m_next; i < m_expected.size(); ++i)
        ADD_FAILURE() << "Expected message box \"" << m_expected[i].textPart << "\" was not shown";
}

// The text is compared case-sensitively with the box's text, not its caption. Returning the script
// allows calls to be chained in the order the boxes will appear.
MessageBoxScript& MessageBoxScript::Expect(std::string textPart, int answer)
{
    m_expected.push_back({std::move(textPart), answer});
    return *this;
}

DialogScript::DialogScript(int timeoutMs) : m_timeoutMs(timeoutMs), m_outer(g_dialogScript) { g_dialogScript = this; }

// A step left over that was registered for template 0 is reported as dialog 0.
DialogScript::~DialogScript()
{
    g_dialogScript = m_outer;
    for (size_t i = m_next; i < m_steps.size(); ++i)
        ADD_FAILURE() << "Expected modal dialog " << m_steps[i].templateId << " was not shown";
}

DialogScript& DialogScript::OnDialog(unsigned nIDTemplate, std::function<void(CDialog&)> action)
{
    m_steps.push_back({nIDTemplate, std::move(action)});
    return *this;
}

SheetScript::SheetScript(int timeoutMs) : m_timeoutMs(timeoutMs), m_outer(g_sheetScript) { g_sheetScript = this; }

SheetScript::~SheetScript()
{
    g_sheetScript = m_outer;
    for (size_t i = m_next; i < m_steps.size(); ++i)
        ADD_FAILURE() << "Expected property page " << m_steps[i].templateId << " was not shown";
}

SheetScript& SheetScript::OnPage(unsigned nIDTemplate, std::function<void(CPropertySheet&, CPropertyPage&)> action)
{
    m_steps.push_back({nIDTemplate, std::move(action)});
    return *this;
}

// Without a script alive, each box, dialog or sheet counts as unexpected. A BoxRecorder made
// afterwards takes over the message box hook until it is destroyed, so a MessageBoxScript sees no
// boxes during that time.
void InstallDialogHooks()
{
    AfxSetMessageBoxHook([](const AFX_MSGBOX_REQUEST& request) {
        MessageBoxRecord box;
        box.text = request.text.GetString();
        box.caption = request.caption.GetString();
        box.icon = request.icon;
        box.buttons = request.buttons;
        box.type = request.type;
        box.defaultButton = request.defaultButton;
        // Set before the script is asked, since AnswerMessageBox hands it back unchanged when
        // nothing matches.
        box.answer = fallbackAnswer(request);
        bool scripted = false;
        int answer = AnswerMessageBox(box, scripted);
        if (!scripted)
            ADD_FAILURE() << "Unexpected message box \"" << box.text << "\" (caption \"" << box.caption << "\")";
        return answer;
    });
    AfxSetModalDialogHook([](CDialog* pDialog) { RunModalDialogScript(*pDialog); });
    AfxSetPropertySheetHook([](CPropertySheet* pSheet) { RunPropertySheetScript(*pSheet); });
}

CWnd* FindControl(CWnd& parent, int id)
{
    HWND h = ::GetDlgItem(parent.GetSafeHwnd(), id);
    if (!h)
        ADD_FAILURE() << "No control " << id << " in the window";
    return CWnd::FromHandle(h);
}

void ClickButton(CWnd& parent, int id)
{
    // SendMessage returns only after the click has been handled. If the click opens a modal
    // dialog, the step for it must therefore be registered beforehand.
    if (CWnd* pButton = FindControl(parent, id))
        pButton->SendMessage(BM_CLICK);
}

void TypeText(CWnd& parent, int id, const std::string& text)
{
    CWnd* pControl = FindControl(parent, id);
    if (!pControl)
        return;
    ::SetFocus(pControl->GetSafeHwnd());
    QWidget* target = keyWidget(pControl->GetSafeHwnd());
    // With everything selected, the first character typed replaces the old content. An empty text
    // sends no key, so the old content stays, selected.
    if (auto* line = dynamic_cast<QLineEdit*>(target))
        line->selectAll();
    else if (auto* box = dynamic_cast<QPlainTextEdit*>(target))
        box->selectAll();
    if (!target) {
        ADD_FAILURE() << "Control " << id << " takes no text";
        return;
    }
    // Goes by code points rather than UTF-16 units, so a character that needs a surrogate pair
    // arrives whole in one key press. The key code is 0 because the text alone carries the
    // character.
    for (char32_t c : QString::fromUtf8(text.c_str()).toStdU32String())
        sendKey(target, 0, Qt::NoModifier, QString::fromUcs4(&c, 1));
}

void ChooseEntry(CWnd& parent, int id, int index)
{
    CWnd* pControl = FindControl(parent, id);
    if (!pControl)
        return;
    QWidget* w = AfxGetWidget(pControl->GetSafeHwnd());
    if (auto* combo = dynamic_cast<QComboBox*>(w)) {
        combo->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
        // handlers that wait for it need it emitted here.
        emit combo->activated(index);
        return;
    }
    auto* view = dynamic_cast<QAbstractItemView*>(w);
    if (!view && w)
        view = w->findChild<QListView*>();
    if (!view) {
        ADD_FAILURE() << "Control " << id << " has no entries";
        return;
    }
    // Rows count from 0, and ClearAndSelect leaves this entry as the only one selected.
    view->selectionModel()->setCurrentIndex(view->model()->index(index, 0), QItemSelectionModel::ClearAndSelect);
}

void PressKey(unsigned virtualKey, bool shift)
{
    HWND focus = ::GetFocus();
    QWidget* target = focus ? AfxGetWidget(focus) : nullptr;
    if (!target) {
        ADD_FAILURE() << "No window has the focus for key " << virtualKey;
        return;
    }
    int key = 0;
    QString text;
    switch (virtualKey) {
    case VK_RETURN: key = Qt::Key_Return; text = QStringLiteral("\r"); break;
    case VK_ESCAPE: key = Qt::Key_Escape; text = QString(QChar(27)); break;
    // Qt treats Shift+Tab as a key of its own, so shift changes the key here and not just the
    // modifier.
    case VK_TAB: key = shift ? Qt::Key_Backtab : Qt::Key_Tab; text = QStringLiteral("\t"); break;
    case VK_SPACE: key = Qt::Key_Space; text = QStringLiteral(" "); break;
    case VK_LEFT: key = Qt::Key_Left; break;
    case VK_RIGHT: key = Qt::Key_Right; break;
    case VK_UP: key = Qt::Key_Up; break;
    case VK_DOWN: key = Qt::Key_Down; break;
    case VK_PRIOR: key = Qt::Key_PageUp; break;
    case VK_NEXT: key = Qt::Key_PageDown; break;
    case VK_HOME: key = Qt::Key_Home; break;
    case VK_END: key = Qt::Key_End; break;
    case VK_DELETE: key = Qt::Key_Delete; break;
    case VK_BACK: key = Qt::Key_Backspace; text = QStringLiteral("\b"); break;
    default:
        // Virtual key codes of letters equal their capitals. For 'C', 67, the key is Key_A + 2,
        // and the text is "c" (67 + 32 = 99) without shift or "C" with it.
        if (virtualKey >= 'A' && virtualKey <= 'Z') {
            key = Qt::Key_A + static_cast<int>(virtualKey - 'A');
            text = QString(QChar(static_cast<char16_t>(shift ? virtualKey : virtualKey + 32)));
        } else if (virtualKey >= '0' && virtualKey <= '9') {
            key = Qt::Key_0 + static_cast<int>(virtualKey - '0');
            text = QString(QChar(static_cast<char16_t>(virtualKey)));
        } else if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
            key = Qt::Key_F1 + static_cast<int>(virtualKey - VK_F1);
        }
        break;
    }
    // The key may destroy the widget; the pointer then turns null and the release of Shift is
    // skipped.
    QPointer<QWidget> alive(target);
    sendKey(target, key, shift ? Qt::ShiftModifier : Qt::NoModifier, text);
    // Shift is let go as well, or every later key of the process would read it as held. A
    // modifier's own event carries the state before it (Qt takes the key's modifier out of it).
    if (shift && alive) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
        QCoreApplication::sendEvent(target, &release);
    }
}

void DoubleClickEntry(CWnd& parent, int id, int index)
{
    CWnd* pControl = FindControl(parent, id);
    if (!pControl)
        return;
    QWidget* w = AfxGetWidget(pControl->GetSafeHwnd());
    auto* view = dynamic_cast<QAbstractItemView*>(w);
    if (!view && w)
        view = w->findChild<QListView*>();
    // A list of 3 rows accepts 0 to 2. The view is tested first because the row count is read
    // through it.
    if (!view || index < 0 || index >= view->model()->rowCount()) {
        ADD_FAILURE() << "Control " << id << " has no entry " << index;
        return;
    }
    QModelIndex entry = view->model()->index(index, 0);
    // Selected before the signal goes out, so that a handler reading the selection finds the entry
    // that was double-clicked.
    view->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    emit view->doubleClicked(entry);
}

void ChooseFile(CDialog& dialog, const std::string& typed)
{
    QDialog* shown = qtDialogOf(dialog);
    auto* chooser = qobject_cast<QFileDialog*>(shown);
    if (!chooser) {
        ADD_FAILURE() << "The dialog is no file dialog";
        return;
    }
    // The object name Qt gives the name field in its own, non-native file dialog.
    auto* edit = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) {
        ADD_FAILURE() << "The file dialog has no file name field";
        return;
    }
    typeInto(edit, typed);
    pressButton(chooser, {QDialogButtonBox::Open, QDialogButtonBox::Save, QDialogButtonBox::Ok});
}

void ChooseColor(CDialog& dialog, unsigned long rgb)
{
    QDialog* shown = qtDialogOf(dialog);
    if (!shown)
        return;
    // The colour's HTML field is the one line edit that is not part of a spin box.
    QLineEdit* html = nullptr;
    for (QLineEdit* edit : shown->findChildren<QLineEdit*>())
        if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            html = edit;
    if (!html) {
        ADD_FAILURE() << "The colour dialog has no HTML field";
        return;
    }
    char text[8];
    // The lowest byte of the value is red, while the HTML form begins with red: 0x336699 becomes
    // "#996633". With the terminating zero that fills the 8 characters exactly.
    std::snprintf(text, sizeof text, "#%02lx%02lx%02lx", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    typeInto(html, text);
    // Inserting text does not emit editingFinished, which otherwise follows Return or a loss of
    // focus, so it is raised before OK is pressed.
    QMetaObject::invokeMethod(html, "editingFinished");
    pressButton(shown, {QDialogButtonBox::Ok});
}

// Relies on the folder dialog being a QFileDialog too, since ChooseFile fails on anything else.
void ChooseFolder(CDialog& dialog, const std::string& path) { ChooseFile(dialog, path); }

void CancelDialog(CDialog& dialog)
{
    auto* common = dynamic_cast<CCommonDialog*>(&dialog);
    if (common && common->GetQtDialog()) {
        pressButton(common->GetQtDialog(), {QDialogButtonBox::Cancel});
        return;
    }
    // Dialogs without a Qt dialog of their own are cancelled through their IDCANCEL control, so
    // the click takes the usual message path.
    ClickButton(dialog, IDCANCEL);
}

void ChoosePdfPrinter(CDialog& dialog)
{
    auto* pPrint = dynamic_cast<CPrintDialog*>(&dialog);
    ASSERT_NE(pPrint, nullptr) << "a print dialog";
    // In a combo box that is not editable, setCurrentText can only pick an entry with this very
    // text, so the list must already hold the PDF printer.
    pPrint->GetQtDialog()->findChild<QComboBox*>("printer")->setCurrentText(afx::print::PdfPrinterName);
    pPrint->EndDialog(IDOK);
}

std::string Str(const CString& text)
{
    return static_cast<LPCTSTR>(text);
}

bool IsEnabled(CWnd& parent, int id)
{
    // Looks the control up directly instead of through FindControl, so this function itself adds
    // no failure for an unknown id.
    return ::IsWindowEnabled(::GetDlgItem(parent.m_hWnd, id)) != FALSE;
}

}  // namespace testsupport
