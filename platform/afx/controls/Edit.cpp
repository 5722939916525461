/*
 * Implements the "EDIT" window class on two Qt widgets, a line edit and a plain text box, with
 * CEdit as a sender of messages to it. EditProc receives the messages and works on the widget
 * through helpers that take window positions. In a multi-line edit these count a line break as two
 * characters where Qt holds one, so positions and text are converted at that border. Changes of
 * text come back through the widgets' textChanged signals and reach the parent as EN_UPDATE and
 * EN_CHANGE. The length limit binds typing, pasting and replacing, but not WM_SETTEXT.
 */
#include "controls/Edit.h"

#include "controls/ControlClasses.h"
#include "controls/ControlSupport.h"
#include "win32/Input.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QValidator>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <cstring>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

using namespace afx::controls;

namespace {

constexpr int kDefaultLimit = 30000;   // characters an edit takes until EM_LIMITTEXT says otherwise

// One interface over the single-line and the multi-line widget.
class EditState {
public:
    // The virtual destructor also makes the type polymorphic, which the dynamic_cast in WidgetOf
    // needs to get from a QWidget to this interface.
    virtual ~EditState() = default;
    int limit = kDefaultLimit;
    // Kept up to date by the single-line edit's textChanged handler and read by its validator; the
    // multi-line edit does not use it.
    int shownLength = 0;     // length of the text before the change being checked
    bool changing = false;   // the control itself is changing the text (no user edit)
};

class LineEdit : public QLineEdit, public EditState {
public:
    using QLineEdit::QLineEdit;

protected:
    // Pasting goes through the edit's own paste, which keeps what fits of the text.
    void keyPressEvent(QKeyEvent* event) override;
};

// What the user may type into a single-line edit: no more than its limit, only digits with
// ES_NUMBER. Text the program sets is not checked, as the framework's edits do.
class LineValidator : public QValidator {
public:
    // The edit is the validator's QObject parent and deletes it, so m_edit does not outlive its
    // target here.
    LineValidator(HWND hWnd, LineEdit* edit) : QValidator(edit), m_hWnd(hWnd), m_edit(edit) {}

    // QLineEdit drops a change that is answered with Invalid. With a limit of 5 and 8 characters
    // set by the program, deleting one passes, since 7 is not above shownLength 8, but typing a
    // ninth is refused with EN_MAXTEXT.
    State validate(QString& input, int&) const override
    {
        if (m_edit->changing)
            return Acceptable;
        if ((StyleOf(m_hWnd) & ES_NUMBER) && std::any_of(input.begin(), input.end(), [](QChar c) { return !c.isDigit(); }))
            return Invalid;
        // Over the limit only by growing: text the program set longer may still be shortened.
        if (input.size() > m_edit->limit && input.size() > m_edit->shownLength) {
            NotifyParent(m_hWnd, EN_MAXTEXT);
            return Invalid;
        }
        return Acceptable;
    }

private:
    HWND m_hWnd;
    LineEdit* m_edit;
};

// A multi-line edit keeps its limit for what the user types, pastes or composes, as the
// single-line one does through its validator; text the program sets is not checked.
class BoxEdit : public QPlainTextEdit, public EditState {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Each of these three entry points passes new text through fitted() before the base class
    // inserts it.
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QString fitted(const QString& text);
};

EditState* stateOf(HWND hWnd) { return WidgetOf<EditState>(hWnd); }
LineEdit* lineOf(HWND hWnd) { return WidgetOf<LineEdit>(hWnd); }
BoxEdit* boxOf(HWND hWnd) { return WidgetOf<BoxEdit>(hWnd); }

// Gives the text as the program sees it; lengths and positions in messages refer to this form, not
// to Qt's. Empty when there is no widget.
QString textOf(HWND hWnd)
{
    if (LineEdit* line = lineOf(hWnd))
        return line->text();
    if (BoxEdit* box = boxOf(hWnd)) {
        // Lines end with CR LF, as the framework's edits give them.
        QString text = box->toPlainText();
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return text;
    }
    return {};
}

// Positions count characters with each line break as two (CR LF) in a multi-line edit.
int toQtPos(HWND hWnd, int pos)
{
    BoxEdit* box = boxOf(hWnd);
    if (!box)
        return pos;
    // For "ab\ncd", window position 4 is Qt position 3, the "c": a and b count one each, the break
    // two. A position inside the break also lands after it, and one past the end gives the end.
    QString text = box->toPlainText();
    int windows = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (windows >= pos)
            return i;
        windows += text[i] == QLatin1Char('\n') ? 2 : 1;
    }
    return static_cast<int>(text.size());
}

int fromQtPos(HWND hWnd, int pos)
{
    BoxEdit* box = boxOf(hWnd);
    if (!box)
        return pos;
    QString text = box->toPlainText();
    // The reverse of toQtPos: each break before pos adds one, so Qt position 3 in "ab\ncd" becomes
    // 4.
    int lines = 0;
    for (int i = 0; i < pos && i < text.size(); ++i)
        if (text[i] == QLatin1Char('\n'))
            ++lines;
    return pos + lines;
}

// Start is never above end, whichever way the user selected; without a selection both are the
// caret. The results are window positions.
void getSelection(HWND hWnd, int& start, int& end)
{
    start = end = 0;
    if (LineEdit* line = lineOf(hWnd)) {
        if (line->hasSelectedText()) {
            start = line->selectionStart();
            end = start + static_cast<int>(line->selectedText().size());
        } else {
            start = end = line->cursorPosition();
        }
    } else if (BoxEdit* box = boxOf(hWnd)) {
        QTextCursor c = box->textCursor();
        start = fromQtPos(hWnd, c.selectionStart());
        end = fromQtPos(hWnd, c.selectionEnd());
    }
}

// A negative start only removes the selection. A negative or too large end means the end of the
// text, so 0 and -1 select everything.
void setSelection(HWND hWnd, int start, int end)
{
    int length = static_cast<int>(textOf(hWnd).size());
    if (LineEdit* line = lineOf(hWnd)) {
        if (start < 0) {
            line->deselect();
            return;
        }
        if (end < 0 || end > length)
            end = length;
        start = std::min(start, length);
        line->setSelection(start, end - start);
        return;
    }
    if (BoxEdit* box = boxOf(hWnd)) {
        QTextCursor c = box->textCursor();
        if (start < 0) {
            c.clearSelection();
        } else {
            if (end < 0 || end > length)
                end = length;
            // The first setPosition moves anchor and caret together; the second moves only the
            // caret, which spans the selection.
            c.setPosition(toQtPos(hWnd, std::min(start, length)));
            c.setPosition(toQtPos(hWnd, end), QTextCursor::KeepAnchor);
        }
        // textCursor() returns a copy, so the change takes effect only when the cursor is handed
        // back.
        box->setTextCursor(c);
    }
}

bool readOnly(HWND hWnd) { return StyleOf(hWnd) & ES_READONLY; }

// Text the user (or a WM_CHAR) adds, as the style lets it in.
QString admitted(HWND hWnd, QString text)
{
    // The styles are applied in turn: with both case styles set, lower case wins. ES_NUMBER drops
    // everything but digits, so "a1b2" becomes "12" and pure letters become empty.
    DWORD style = StyleOf(hWnd);
    if (style & ES_UPPERCASE)
        text = text.toUpper();
    if (style & ES_LOWERCASE)
        text = text.toLower();
    if (style & ES_NUMBER) {
        QString digits;
        for (QChar c : text)
            if (c.isDigit())
                digits += c;
        text = digits;
    }
    return text;
}

// The common path for sent characters, EM_REPLACESEL, single-line pastes and deletion; an empty
// text just removes the selection. Case and digit styles are not applied here, so callers that
// need them use admitted() first.
void replaceSelection(HWND hWnd, const QString& given)
{
    EditState* state = stateOf(hWnd);
    if (!state)
        return;
    int start = 0;
    int end = 0;
    getSelection(hWnd, start, end);
    QString text = given;
    // The selection is about to go, so its length counts as free: limit 10, 8 characters and 3
    // selected leave 10 - (8 - 3) = 5. The result is negative when the program has set a text
    // longer than the limit, hence the max below.
    int room = state->limit - (static_cast<int>(textOf(hWnd).size()) - (end - start));
    if (room < static_cast<int>(text.size())) {
        text = text.left(std::max(room, 0));
        NotifyParent(hWnd, EN_MAXTEXT);
    }
    if (LineEdit* line = lineOf(hWnd)) {
        line->insert(text);
    } else if (BoxEdit* box = boxOf(hWnd)) {
        QString plain = text;
        // The document holds one character per break, so CR LF has to shrink before it is
        // inserted.
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        box->textCursor().insertText(plain);
    }
}

// The part of typed or pasted text that still fits under the limit, line breaks counted as two
// characters as the positions are; EN_MAXTEXT when some of it does not.
QString BoxEdit::fitted(const QString& text)
{
    HWND hWnd = AfxHandleFromWidget(this);
    int start = 0;
    int end = 0;
    getSelection(hWnd, start, end);
    int room = limit - (static_cast<int>(textOf(hWnd).size()) - (end - start));
    int used = 0;
    int kept = 0;
    for (; kept < text.size(); ++kept) {
        // With room for 3, "ab\ncd" keeps only "ab": the break would raise the count from 2 to 4.
        // Callers turn CR LF into one character first, or the pair would count as four.
        int width = text[kept] == QLatin1Char('\n') || text[kept] == QLatin1Char('\r') ? 2 : 1;
        if (used + width > room)
            break;
        used += width;
    }
    if (kept < text.size())
        NotifyParent(hWnd, EN_MAXTEXT);
    return text.left(kept);
}

void LineEdit::keyPressEvent(QKeyEvent* event)
{
    // Sent as a message so that a keyboard paste takes the same path as WM_PASTE from the program
    // and gets its cutting and case handling.
    if (event->matches(QKeySequence::Paste)) {
        ::SendMessage(AfxHandleFromWidget(this), WM_PASTE, 0, 0);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void BoxEdit::keyPressEvent(QKeyEvent* event)
{
    // Enter is given as "\n" so that it is measured as a line break, whatever text the key event
    // carries.
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QString typed = enter ? QStringLiteral("\n") : event->text();
    // Only keys that add text are measured. Backspace, arrows and Ctrl or Alt shortcuts go
    // straight to the widget, so a full edit can still be navigated and shortened.
    bool adds = !isReadOnly() && !typed.isEmpty() && (enter || typed.at(0).isPrint())
                && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (adds && fitted(typed).isEmpty())
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void BoxEdit::insertFromMimeData(const QMimeData* source)
{
    // Only plain text is taken; other clipboard or drop content is ignored.
    if (!source || !source->hasText() || isReadOnly())
        return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    insertPlainText(fitted(text));
}

void BoxEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Only the committed text is measured; the text still being composed is not part of the
    // document yet.
    if (!event->commitString().isEmpty()) {
        QString kept = fitted(event->commitString());
        if (kept != event->commitString()) {
            // The event is rebuilt with the shortened commit, keeping composition and replacement
            // range, so the input method's state stays in step with the widget.
            QInputMethodEvent shorter(event->preeditString(), event->attributes());
            shorter.setCommitString(kept, event->replacementStart(), event->replacementLength());
            QPlainTextEdit::inputMethodEvent(&shorter);
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void typeCharacter(HWND hWnd, char32_t ch)
{
    if (readOnly(hWnd))
        return;
    if (ch == '\b') {
        int start = 0;
        int end = 0;
        getSelection(hWnd, start, end);
        // Without a selection, a backspace selects the position before the caret and lets
        // replaceSelection remove it; at the start of the text there is nothing to select.
        if (start == end && start > 0)
            setSelection(hWnd, start - 1, start);
        replaceSelection(hWnd, QString());
        return;
    }
    // A return is dropped in a single-line edit, and in a multi-line one without ES_WANTRETURN.
    if (ch == '\r') {
        if (boxOf(hWnd) && (StyleOf(hWnd) & ES_WANTRETURN))
            replaceSelection(hWnd, QStringLiteral("\r\n"));
        return;
    }
    if (ch < 0x20)
        return;
    QString text = admitted(hWnd, QString::fromUcs4(&ch, 1));
    // Nothing is left when the style refuses the character, such as a letter with ES_NUMBER; the
    // user hears a beep and the selection stays.
    if (text.isEmpty()) {
        ::MessageBeep(0);
        return;
    }
    replaceSelection(hWnd, text);
}

void notifyChange(HWND hWnd)
{
    NotifyParent(hWnd, EN_UPDATE);
    // The EN_UPDATE handler may destroy the window, so it is checked before the second
    // notification.
    if (::IsWindow(hWnd))
        NotifyParent(hWnd, EN_CHANGE);
}

QWidget* makeEdit(HWND hWnd, QWidget* parent)
{
    DWORD style = StyleOf(hWnd);
    DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtr(hWnd, GWL_EXSTYLE));
    bool framed = (style & WS_BORDER) || (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    // ES_RIGHT wins over ES_CENTER. Only the single-line widget uses the result.
    Qt::Alignment align = (style & ES_RIGHT) ? Qt::AlignRight : (style & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (style & ES_MULTILINE) {
        auto* box = new BoxEdit(parent);
        box->setFrameShape(framed ? QFrame::StyledPanel : QFrame::NoFrame);
        box->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Lines wrap at the widget's width unless the style asks for horizontal scrolling in
        // either way.
        bool wrap = !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
        box->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        box->setReadOnly(style & ES_READONLY);
        box->setTabChangesFocus(true);
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [hWnd, box] {
            // WM_SETTEXT raises changing and leaves the modified mark alone; other changes set it
            // before the parent is notified, so a handler already reads it as set.
            if (!box->changing)
                box->document()->setModified(true);
            notifyChange(hWnd);
        });
        return box;
    }
    auto* line = new LineEdit(parent);
    line->setFrame(framed);
    line->setAlignment(align | Qt::AlignVCenter);
    line->setReadOnly(style & ES_READONLY);
    if (style & ES_PASSWORD)
        line->setEchoMode(QLineEdit::Password);
    line->setValidator(new LineValidator(hWnd, line));
    QObject::connect(line, &QLineEdit::textChanged, line, [hWnd, line](const QString& text) {
        // Updated before the parent is told, so that text changed in its handler is checked
        // against the current length.
        line->shownLength = static_cast<int>(text.size());
        notifyChange(hWnd);
    });
    // textEdited comes only from the user's edits, so the setText below does not call this handler
    // again, though it does raise textChanged.
    QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
        // The case styles apply to what the user types, too.
        QString shown = admitted(AfxHandleFromWidget(line), text);
        if (shown != text && !(StyleOf(AfxHandleFromWidget(line)) & ES_NUMBER)) {
            // setText moves the cursor to the end and clears the modified mark, so both are
            // restored; typing in the middle would otherwise jump to the end.
            int cursor = line->cursorPosition();
            line->setText(shown);
            line->setModified(true);
            line->setCursorPosition(cursor);
        }
    });
    return line;
}

// Lines are numbered from zero and are the document's paragraphs: a line wrapped on screen still
// counts as one.
LRESULT lineInfo(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    BoxEdit* box = boxOf(hWnd);
    QString text = textOf(hWnd);
    if (!box) {
        switch (message) {
        case EM_GETLINECOUNT: return 1;
        case EM_LINEINDEX: return static_cast<LONG_PTR>(wParam) <= 0 ? 0 : -1;
        case EM_LINELENGTH: return static_cast<LRESULT>(text.size());
        case EM_LINEFROMCHAR: return 0;
        case EM_GETLINE: {
            if (static_cast<LONG_PTR>(wParam) != 0 || !lParam)
                return 0;
            // The caller passes the buffer's size in its first WORD, which must be read before the
            // copy overwrites it. Size and result count UTF-8 bytes, and no terminating zero is
            // added.
            WORD size = *reinterpret_cast<WORD*>(lParam);
            std::string bytes = FromQt(text);
            size_t n = std::min<size_t>(bytes.size(), size);
            std::memcpy(reinterpret_cast<char*>(lParam), bytes.data(), n);
            return static_cast<LRESULT>(n);
        }
        default: return 0;
        }
    }
    QTextDocument* doc = box->document();
    auto lineOfChar = [&](int windowsPos) { return doc->findBlock(toQtPos(hWnd, windowsPos)).blockNumber(); };
    int caretLine = box->textCursor().blockNumber();
    switch (message) {
    case EM_GETLINECOUNT: return doc->blockCount();
    case EM_LINEINDEX: {
        int line = static_cast<LONG_PTR>(wParam) < 0 ? caretLine : static_cast<int>(wParam);
        QTextBlock block = doc->findBlockByNumber(line);
        return block.isValid() ? fromQtPos(hWnd, block.position()) : -1;
    }
    case EM_LINELENGTH: {
        // The message carries a character position, not a line number, so the line holding it is
        // looked up first; a negative value means the caret's line. The length leaves out the line
        // break.
        int line = static_cast<LONG_PTR>(wParam) < 0 ? caretLine : lineOfChar(static_cast<int>(wParam));
        QTextBlock block = doc->findBlockByNumber(line);
        return block.isValid() ? block.text().size() : 0;
    }
    case EM_LINEFROMCHAR:
        return static_cast<LONG_PTR>(wParam) < 0 ? caretLine : lineOfChar(static_cast<int>(wParam));
    case EM_GETLINE: {
        QTextBlock block = doc->findBlockByNumber(static_cast<int>(wParam));
        if (!block.isValid() || !lParam)
            return 0;
        WORD size = *reinterpret_cast<WORD*>(lParam);
        std::string bytes = FromQt(block.text());
        size_t n = std::min<size_t>(bytes.size(), size);
        std::memcpy(reinterpret_cast<char*>(lParam), bytes.data(), n);
        return static_cast<LRESULT>(n);
    }
    case EM_GETFIRSTVISIBLELINE: return box->cursorForPosition(QPoint(0, 0)).blockNumber();
    default: return 0;
    }
}

LRESULT CALLBACK EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Messages common to all controls are answered first, even while the window has no edit
    // widget.
    if (HandleCommonMessage(hWnd, message, wParam, lParam, result))
        return result;
    EditState* state = stateOf(hWnd);
    LineEdit* line = lineOf(hWnd);
    BoxEdit* box = boxOf(hWnd);
    // Past this check exactly one of line and box is set, so the cases below may use box whenever
    // line is null.
    if (!state)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        HWND__* rec = AfxWindowRecord(hWnd);
        // Text given at creation sits in the record and is sent on as WM_SETTEXT, so it is neither
        // held to the limit nor marked as modified.
        if (rec && !rec->text.empty())
            ::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(rec->text.c_str()));
        return 0;
    }
    case WM_SETTEXT: {
        QString text = ToQt(reinterpret_cast<LPCTSTR>(lParam));
        // While raised, the validator accepts any text and the multi-line handler does not mark
        // the document as modified. It must be lowered again, or the user's typing would go
        // unchecked.
        state->changing = true;
        if (line) {
            line->setText(text);
            line->setModified(false);
        } else {
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            box->setPlainText(text);
            box->document()->setModified(false);
        }
        state->changing = false;
        return TRUE;
    }
    case WM_GETTEXT: return CopyText(FromQt(textOf(hWnd)), wParam, lParam);
    // Counts the UTF-8 bytes that WM_GETTEXT would copy, not characters: "é" counts as 2.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(FromQt(textOf(hWnd)).size());
    case WM_CHAR:
        // Characters from the keyboard are the widget's own; sent ones are typed here.
        if (InBridgedEvent(hWnd))
            return ::DefWindowProc(hWnd, message, wParam, lParam);
        typeCharacter(hWnd, static_cast<char32_t>(wParam));
        if (line)
            line->setModified(true);
        return 0;
    case WM_GETDLGCODE: {
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        auto* msg = reinterpret_cast<const MSG*>(lParam);
        // Asks the dialog to leave Enter to the edit only when it wants returns; otherwise the key
        // remains the dialog's.
        if (box && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && (StyleOf(hWnd) & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETFOCUS:
        ::DefWindowProc(hWnd, message, wParam, lParam);
        NotifyParent(hWnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        ::DefWindowProc(hWnd, message, wParam, lParam);
        NotifyParent(hWnd, EN_KILLFOCUS);
        return 0;
    case EM_LIMITTEXT:
        // Zero stands for practically no limit, and larger values are cut to fit an int. Text
        // already longer than the new limit is not shortened.
        state->limit = wParam == 0 ? INT_MAX - 1 : static_cast<int>(std::min<WPARAM>(wParam, INT_MAX - 1));
        return 0;
    case EM_GETLIMITTEXT: return state->limit;
    case EM_GETSEL: {
        int start = 0;
        int end = 0;
        getSelection(hWnd, start, end);
        // Either pointer may be null. They receive the full positions, while the packed result
        // holds 16 bits for each end, so 70000 is returned there as 65535.
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        return MAKELONG(std::min(start, 0xFFFF), std::min(end, 0xFFFF));
    }
    case EM_SETSEL:
        setSelection(hWnd, static_cast<int>(static_cast<LONG_PTR>(wParam)), static_cast<int>(lParam));
        return 0;
    case EM_REPLACESEL:
        replaceSelection(hWnd, ToQt(reinterpret_cast<LPCTSTR>(lParam)));
        return 0;
    case EM_GETMODIFY: return line ? line->isModified() : box->document()->isModified();
    case EM_SETMODIFY:
        if (line)
            line->setModified(wParam != 0);
        else
            box->document()->setModified(wParam != 0);
        return 0;
    case EM_SETREADONLY: {
        // Both style and widget are changed: readOnly() looks at the style, the user's typing at
        // the widget.
        DWORD style = StyleOf(hWnd);
        ::SetWindowLongPtr(hWnd, GWL_STYLE, static_cast<LONG_PTR>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
        if (line)
            line->setReadOnly(wParam != 0);
        else
            box->setReadOnly(wParam != 0);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR:
        // Only whether a character is given matters; it is not stored, and EM_GETPASSWORDCHAR
        // answers '*' for any.
        if (line)
            line->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
        return 0;
    case EM_GETPASSWORDCHAR: return line && line->echoMode() == QLineEdit::Password ? '*' : 0;
    case EM_CANUNDO: return line ? line->isUndoAvailable() : box->document()->isUndoAvailable();
    case EM_UNDO:
    case WM_UNDO:
        if (line)
            line->undo();
        else
            box->undo();
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        if (box)
            box->document()->clearUndoRedoStacks();
        return 0;
    case WM_CUT:
        if (line)
            line->cut();
        else
            box->cut();
        return 0;
    case WM_COPY:
        if (line)
            line->copy();
        else
            box->copy();
        return 0;
    case WM_PASTE:
        if (line) {
            // The first line of the clipboard's text, as far as it fits and the style admits it.
            QString text = QGuiApplication::clipboard()->text();
            // Without a line break indexOf gives -1, and left(-1) returns the whole text.
            text = text.left(static_cast<int>(text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")))));
            if (!readOnly(hWnd) && !text.isEmpty())
                replaceSelection(hWnd, admitted(hWnd, text));
        } else {
            // Comes back through insertFromMimeData, which applies the limit.
            box->paste();
        }
        return 0;
    case WM_CLEAR:
        if (!readOnly(hWnd))
            replaceSelection(hWnd, QString());
        return 0;
    case WM_KEYDOWN:
        // Keys from the keyboard are the widget's own; a sent Delete deletes the selection,
        // or the character after the caret.
        if (InBridgedEvent(hWnd) || wParam != VK_DELETE || readOnly(hWnd))
            return ::DefWindowProc(hWnd, message, wParam, lParam);
        {
            int start = 0;
            int end = 0;
            getSelection(hWnd, start, end);
            if (start == end) {
                const QString text = textOf(hWnd);
                if (end >= static_cast<int>(text.size()))
                    return 0;
                // A line break is two window positions and has to be selected as a pair to be
                // deleted; other characters take one.
                setSelection(hWnd, start, end + (text.mid(end, 2) == QStringLiteral("\r\n") ? 2 : 1));
            }
            replaceSelection(hWnd, QString());
        }
        return 0;
    case EM_SCROLLCARET:
        if (box)
            box->ensureCursorVisible();
        return TRUE;
    case EM_LINESCROLL:
        if (box) {
            // The vertical scroll bar of QPlainTextEdit counts in lines, so the line count is
            // added as it is.
            box->verticalScrollBar()->setValue(box->verticalScrollBar()->value() + static_cast<int>(lParam));
            box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->value() + static_cast<int>(wParam));
        }
        return TRUE;
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_LINEFROMCHAR:
    case EM_GETLINE:
    case EM_GETFIRSTVISIBLELINE:
        return lineInfo(hWnd, message, wParam, lParam);
    default:
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterEditClass() { RegisterControlClass("EDIT", EditProc, makeEdit); }

CEdit::CEdit() = default;
CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The "EDIT" class must be registered before CWnd::Create can make a window of it.
    AfxRegisterControlClasses();
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    // Widened through LONG_PTR so that -1 is still negative when EditProc reads it back.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<LONG_PTR>(nStartChar)), nEndChar);
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // Each half is read as signed, so 0xFFFF becomes -1 and keeps its special meaning. Positions
    // above 32767 need the overload with two ints.
    SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD start = 0;
    DWORD end = 0;
    // Taken through the pointers, so the positions are not capped at 65535 as in the packed
    // overload below.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly))); }
// The cast to unsigned char keeps a character above 127 from being sign-extended.
void CEdit::SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch)); }
TCHAR CEdit::GetPasswordChar() const { return static_cast<TCHAR>(SendMessage(EM_GETPASSWORDCHAR)); }
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
int CEdit::LineIndex(int nLine) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine))); }
// Despite its name, nLine is sent as a character position; for a line number, pass the result of
// LineIndex.
int CEdit::LineLength(int nLine) const { return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(nLine))); }
int CEdit::LineFromChar(int nIndex) const { return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex))); }
int CEdit::GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
// The order is swapped on purpose: the message takes characters in wParam and lines in lParam.
void CEdit::LineScroll(int nLines, int nChars) { SendMessage(EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines); }

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    // The buffer must hold at least the WORD that carries its size to the control. The text comes
    // back without a terminating zero, so the caller relies on the returned length.
    if (!lpszBuffer || nMaxLength < 2)
        return 0;
    *reinterpret_cast<WORD*>(lpszBuffer) = static_cast<WORD>(std::min(nMaxLength, 0xFFFF));
    return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
