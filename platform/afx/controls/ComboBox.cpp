/*
 * Runs the Win32 COMBOBOX control on Qt and gives CComboBox its methods, which mostly just send it
 * messages. makeCombo builds either a QComboBox for the drop-down kinds or an edit with a list
 * beneath it for the simple kind; both present themselves as a ComboState over a
 * QStandardItemModel. ComboProc works through that interface and seldom needs to know the kind.
 * What the user does comes back through Qt signals as CBN_ notifications. Changes made by message
 * raise the `quiet` flag while they run, so they are not reported as the user's selection.
 */
#include "controls/ComboBox.h"

#include "controls/ControlClasses.h"
#include "controls/ControlSupport.h"
#include "controls/EntryList.h"
#include "controls/ItemDelegates.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

#include <climits>
#include <cstring>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

using namespace afx::controls;

namespace {

// The control type and the style bits by which EntryList recognises owner drawing and stored
// strings in a combo box.
constexpr EntryStyles kComboStyles{ODT_COMBOBOX, CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE, CBS_HASSTRINGS};

// What both kinds of combo box share: the entries, the selection, the edit part.
class ComboState : public EntryList {
public:
    explicit ComboState(HWND hWnd) : EntryList(hWnd, kComboStyles) {}
    virtual ~ComboState() = default;

    // Height of the box and its open list together. For the drop-down kinds dropLineHeight
    // replaces it with the height the control is created with or sized to.
    int droppedHeight = 100;
    // 0 leaves the open list's width to Qt; a positive value is its minimum.
    int droppedWidth = 0;
    int limit = INT_MAX;
    bool extendedUI = false;

    // -1 when nothing is selected.
    virtual int current() const = 0;
    // -1 clears the selection. The widget's own change signals still fire, so code acting on a
    // message sets `quiet` around the call.
    virtual void setCurrent(int index) = 0;
    // Null for the drop-down list kind, which has no edit. Callers must test it, and many cases in
    // ComboProc tell the kinds apart by it.
    virtual QLineEdit* edit() const = 0;
    virtual bool dropped() const = 0;
    virtual void showDropped(bool show) = 0;
    virtual void updateFace() {}
};

// One object is both the Qt widget and the state, so they live and die together.
class DropCombo : public QComboBox, public ComboState {
public:
    DropCombo(HWND hWnd, QWidget* parent) : QComboBox(parent), ComboState(hWnd) {}

    int current() const override { return currentIndex(); }
    void setCurrent(int index) override { setCurrentIndex(index); }
    QLineEdit* edit() const override { return lineEdit(); }
    bool dropped() const override { return view() && view()->isVisible(); }
    void showDropped(bool show) override
    {
        if (show)
            showPopup();
        else
            hidePopup();
    }
    void updateFace() override { update(); }

    void showPopup() override
    {
        // Overriding Qt's method catches the mouse, the keyboard and CB_SHOWDROPDOWN alike. The
        // parent hears of it before the list opens, so it can still fill the list or set the
        // dropped width in its handler.
        NotifyParent(hWnd, CBN_DROPDOWN);
        if (droppedWidth > 0 && view())
            view()->setMinimumWidth(droppedWidth);
        QComboBox::showPopup();
    }

    void hidePopup() override
    {
        // Taken before the base call hides the list. hidePopup can also be called with no list
        // open, for example by CB_SHOWDROPDOWN with 0, and then no CBN_CLOSEUP may go out.
        bool wasShown = dropped();
        QComboBox::hidePopup();
        if (wasShown)
            NotifyParent(hWnd, CBN_CLOSEUP);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The owner paints the field only in the drop-down list kind; otherwise the QLineEdit
        // covers it.
        if (!ownerDraw() || edit()) {
            QComboBox::paintEvent(e);
            return;
        }
        // The frame and the button as the style draws them; the entry by the owner.
        QStylePainter painter(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        opt.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        // With no selection this is -1 as an unsigned number, and itemData stays 0. An owner's
        // DrawItem must expect that.
        dis.itemID = static_cast<UINT>(currentIndex());
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_FOCUS | ODS_SELECTED : 0) | (isEnabled() ? 0 : ODS_DISABLED);
        if (currentIndex() >= 0)
            dis.itemData = dataAt(currentIndex());
        // QRect's right and bottom are the last pixels inside, RECT's lie one beyond: a field at
        // left 3 and 80 wide has right() 82, so the RECT gets 83.
        dis.rcItem = RECT{field.left(), field.top(), field.right() + 1, field.bottom() + 1};
        SendDrawItem(hWnd, painter, size(), dis);
    }
};

// A simple combo box: the edit with the list always shown beneath it.
class SimpleCombo : public QWidget, public ComboState {
public:
    SimpleCombo(HWND hWnd, QWidget* parent) : QWidget(parent), ComboState(hWnd)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        m_edit = new QLineEdit(this);
        m_list = new QListView(this);
        layout->addWidget(m_edit);
        layout->addWidget(m_list, 1);
        // Focus given to the control lands in the edit, and as the list takes none, a click on an
        // entry leaves the caret there.
        setFocusProxy(m_edit);
        m_list->setFocusPolicy(Qt::NoFocus);
        m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    QListView* list() const { return m_list; }
    int current() const override
    {
        // A view can have a current index that is not selected, so both are tested.
        QModelIndex i = m_list->currentIndex();
        return i.isValid() && m_list->selectionModel()->isSelected(i) ? i.row() : -1;
    }
    void setCurrent(int index) override
    {
        if (index < 0) {
            m_list->clearSelection();
            m_list->setCurrentIndex(QModelIndex());
            return;
        }
        QModelIndex i = items->index(index, 0);
        // Selects the row as well as making it current, which current() depends on.
        m_list->setCurrentIndex(i);
        m_list->scrollTo(i);
        // While `quiet` is set the handler in makeCombo does nothing, so the edit is filled here.
        m_edit->setText(textAt(index));
    }
    QLineEdit* edit() const override { return m_edit; }
    // The list is always visible, so this kind counts as open and showDropped has nothing to do.
    bool dropped() const override { return true; }
    void showDropped(bool) override {}

private:
    QLineEdit* m_edit;
    QListView* m_list;
};

// Null when the window has no combo widget; ComboProc then leaves the message to DefWindowProc.
ComboState* stateOf(HWND hWnd) { return WidgetOf<ComboState>(hWnd); }

// Passes the dialog keys from the edit part to the control, where the dialog sees them.
class EditKeyForwarder : public QObject {
public:
    EditKeyForwarder(QWidget* control, QObject* parent) : QObject(parent), m_control(control) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Releases are forwarded along with presses, so the control sees whole keystrokes.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The original event is still on its way to the edit, so the control gets a copy.
            // Returning true then keeps the edit from handling the key as well.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat());
            QCoreApplication::sendEvent(m_control, &copy);
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget* m_control;
};

void connectEdit(ComboState* state, QWidget* control)
{
    QLineEdit* edit = state->edit();
    if (!edit)
        return;
    HWND hWnd = state->hWnd;
    // Owned by the edit, so the filter goes away with it.
    edit->installEventFilter(new EditKeyForwarder(control, edit));
    // textEdited fires for the user's editing and not for setText, so text set by a message raises
    // neither notification.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [hWnd] {
        NotifyParent(hWnd, CBN_EDITUPDATE);
        // The handler of the first notification may have destroyed the window.
        if (::IsWindow(hWnd))
            NotifyParent(hWnd, CBN_EDITCHANGE);
    });
}

QWidget* makeCombo(HWND hWnd, QWidget* parent)
{
    DWORD style = StyleOf(hWnd);
    // The low two bits are a number, not flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and
    // CBS_DROPDOWNLIST 3. Testing single bits would mix up the kinds.
    DWORD kind = style & 3;
    auto* model = new QStandardItemModel(parent);
    ComboState* state = nullptr;
    QWidget* widget = nullptr;
    if (kind == CBS_SIMPLE) {
        auto* simple = new SimpleCombo(hWnd, parent);
        // setModel gives the view a new selection model, so it has to come before the connection
        // to selectionModel() below.
        simple->list()->setModel(model);
        // The model was made under the parent window; moved under the control, it is deleted with
        // it.
        model->setParent(simple);
        simple->items = model;
        QObject::connect(simple->list()->selectionModel(), &QItemSelectionModel::currentChanged, simple,
                         [simple](const QModelIndex& index) {
                             // Leaves out changes made by messages, and the invalid index that
                             // comes when the selection is cleared.
                             if (simple->quiet || !index.isValid())
                                 return;
                             // Filled before the parent is told, so its handler reads the new
                             // text.
                             simple->edit()->setText(simple->textAt(index.row()));
                             NotifyParent(simple->hWnd, CBN_SELCHANGE);
                         });
        QObject::connect(simple->list(), &QListView::doubleClicked, simple,
                         [simple] { NotifyParent(simple->hWnd, CBN_DBLCLK); });
        state = simple;
        widget = simple;
    } else {
        auto* drop = new DropCombo(hWnd, parent);
        drop->setModel(model);
        model->setParent(drop);
        drop->items = model;
        // Creates the line edit for CBS_DROPDOWN, so it must precede connectEdit, which finds
        // nothing to connect for the list kind.
        drop->setEditable(kind == CBS_DROPDOWN);
        // Otherwise Qt would add typed text as a new entry when Enter is pressed.
        drop->setInsertPolicy(QComboBox::NoInsert);
        drop->setDuplicatesEnabled(true);
        QObject::connect(drop, &QComboBox::currentIndexChanged, drop, [drop](int) {
            if (!drop->quiet)
                NotifyParent(drop->hWnd, CBN_SELCHANGE);
        });
        // activated comes from the user's choice, also when the same entry is picked again;
        // CBN_SELENDOK can therefore arrive without a CBN_SELCHANGE.
        QObject::connect(drop, &QComboBox::activated, drop, [drop](int) { NotifyParent(drop->hWnd, CBN_SELENDOK); });
        state = drop;
        widget = drop;
    }
    // Has to come first: the lines below hand state->delegate to the view.
    state->makeDelegate(widget);
    if (auto* drop = dynamic_cast<DropCombo*>(state))
        drop->setItemDelegate(state->delegate);
    else
        static_cast<SimpleCombo*>(state)->list()->setItemDelegate(state->delegate);
    widget->setFocusPolicy(Qt::StrongFocus);
    connectEdit(state, widget);
    return widget;
}

LRESULT insertEntry(ComboState* s, int index, LPARAM lParam, bool sorted)
{
    QStandardItem* item = s->newEntry(index, lParam, sorted);
    s->quiet = true;
    // Selection and text are saved before the row goes in, because Qt may select the first row of
    // a box that was empty and write its text into the edit.
    int selected = s->current();
    QString typed = s->edit() ? s->edit()->text() : QString();
    s->items->insertRow(index, item);
    // The selection stays on its entry (an empty list gets none), the edit keeps its text.
    s->setCurrent(selected >= index ? selected + 1 : selected);
    if (s->edit() && s->edit()->text() != typed)
        s->edit()->setText(typed);
    s->quiet = false;
    return index;
}

void deleteEntry(ComboState* s, int index)
{
    // Comes first, while the entry and its data still exist for the owner to release.
    s->tellDeleting(index);
    s->quiet = true;
    int selected = s->current();
    QString typed = s->edit() ? s->edit()->text() : QString();
    s->items->removeRow(index);
    // With entry 3 selected, deleting 1 gives 2, deleting 5 leaves 3, and deleting 3 itself gives
    // -1. It is set explicitly because Qt would otherwise move on to a neighbour.
    s->setCurrent(selected == index ? -1 : selected > index ? selected - 1 : selected);
    // The saved text is put back only if another entry was deleted, not the selected one.
    if (s->edit() && selected != index && s->edit()->text() != typed)
        s->edit()->setText(typed);
    s->quiet = false;
}

// The selection as the messages make it: `quiet` keeps CBN_SELCHANGE from going out, as Win32
// sends it for the user's choices only.
void select(ComboState* s, int index)
{
    s->quiet = true;
    s->setCurrent(index);
    // Written even if the index did not change: the user may have typed over the entry's text, and
    // Qt does not restore it when the same index is set again.
    if (QLineEdit* edit = s->edit())
        edit->setText(index >= 0 ? s->textAt(index) : QString());
    s->quiet = false;
    s->updateFace();
}

std::string shownText(ComboState* s)
{
    // The edit comes first because it may hold text that matches no entry.
    if (QLineEdit* edit = s->edit())
        return FromQt(edit->text());
    int i = s->current();
    return i >= 0 ? FromQt(s->textAt(i)) : std::string();
}

// Takes `height` as the open list's and gives the one line the box itself shows.
int dropLineHeight(ComboState& s, QWidget& w, int height)
{
    s.droppedHeight = height;
    const int line = std::max(w.fontMetrics().height() + 8, w.sizeHint().height());
    // Rows that fit below the box: for height 200, a line of 24 and a font height of 14 it is (200
    // - 24) / 16 = 11. A height smaller than the line still gives one row.
    if (auto* drop = dynamic_cast<DropCombo*>(&s))
        drop->setMaxVisibleItems(std::max(1, (height - line) / std::max(1, w.fontMetrics().height() + 2)));
    return line;
}

LRESULT CALLBACK ComboProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonMessage(hWnd, message, wParam, lParam, result)) {
        // The common handling deals with the control itself; the edit part is then given the
        // control's font.
        if (message == WM_SETFONT)
            if (ComboState* s = stateOf(hWnd); s && s->edit())
                s->edit()->setFont(AfxGetWidget(hWnd)->font());
        return result;
    }
    ComboState* s = stateOf(hWnd);
    if (!s)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    // Counted once on entry. Cases that delete entries must ask s->count() again, as
    // CB_DELETESTRING does for its result.
    int count = s->count();
    // Compared as a signed number, so that -1 is refused.
    auto validIndex = [count](WPARAM w) { return static_cast<LONG_PTR>(w) >= 0 && static_cast<int>(w) < count; };
    switch (message) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        QWidget* w = AfxGetWidget(hWnd);
        if ((s->ctlStyle() & 3) != CBS_SIMPLE && cs && w) {
            // The template's height is that of the open list; the control is one line high.
            const int line = dropLineHeight(*s, *w, cs->cy);
            // max(cy, line) is never less than line, so the box gets exactly one line: 24 for cy
            // 200 and also for cy 10 when the line is 24.
            w->resize(w->width(), std::min(line, std::max(cs->cy, line)));
        }
        s->measureFixedHeight();
        return 0;
    }
    case WM_WINDOWPOSCHANGING: {
        // So is the height a drop-down box is sized to: its list's, the box staying one line.
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        QWidget* w = AfxGetWidget(hWnd);
        // With SWP_NOSIZE the height in the structure means nothing, and taking it would overwrite
        // the stored height of the open list.
        if ((s->ctlStyle() & 3) != CBS_SIMPLE && pos && w && !(pos->flags & SWP_NOSIZE))
            pos->cy = dropLineHeight(*s, *w, pos->cy);
        return 0;
    }
    case WM_SETTEXT: {
        ::DefWindowProc(hWnd, message, wParam, lParam);
        // With an edit any text is accepted. A drop-down list can only show an entry, so there the
        // text must match one exactly, and that one gets selected.
        if (QLineEdit* edit = s->edit()) {
            edit->setText(ToQt(reinterpret_cast<LPCTSTR>(lParam)));
            return TRUE;
        }
        int found = s->findEntry(static_cast<WPARAM>(-1), lParam, true);
        if (found == CB_ERR)
            return CB_ERR;
        select(s, found);
        return TRUE;
    }
    // Answered from what is shown, not from the text DefWindowProc stored at the last WM_SETTEXT:
    // typing and selecting change only the widget.
    case WM_GETTEXT: return CopyText(shownText(s), wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(shownText(s).size());
    // Keeps the dialog from taking arrows and characters. Tab, Enter and Escape are not claimed,
    // which is why EditKeyForwarder brings them out of the edit.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETFOCUS:
        ::DefWindowProc(hWnd, message, wParam, lParam);
        NotifyParent(hWnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        ::DefWindowProc(hWnd, message, wParam, lParam);
        NotifyParent(hWnd, CBN_KILLFOCUS);
        return 0;
    // Adding respects CBS_SORT, while CB_INSERTSTRING below keeps the caller's position even in a
    // sorted box.
    case CB_ADDSTRING: return insertEntry(s, -1, lParam, s->ctlStyle() & CBS_SORT);
    case CB_INSERTSTRING: return insertEntry(s, static_cast<int>(static_cast<LONG_PTR>(wParam)), lParam, false);
    case CB_DELETESTRING:
        if (!validIndex(wParam))
            return CB_ERR;
        deleteEntry(s, static_cast<int>(wParam));
        return s->count();
    case CB_RESETCONTENT:
        // Goes entry by entry from the end, so the owner is told of each and no remaining row has
        // to move.
        while (s->count() > 0)
            deleteEntry(s, s->count() - 1);
        if (QLineEdit* edit = s->edit())
            edit->clear();
        return CB_OKAY;
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return s->current() < 0 ? CB_ERR : s->current();
    case CB_SETCURSEL:
        // Clearing the selection answers CB_ERR although it worked, as Win32 does.
        if (static_cast<LONG_PTR>(wParam) == -1) {
            select(s, -1);
            return CB_ERR;
        }
        if (!validIndex(wParam))
            return CB_ERR;
        select(s, static_cast<int>(wParam));
        return static_cast<LRESULT>(wParam);
    case CB_GETLBTEXT:
        if (!validIndex(wParam) || !lParam)
            return CB_ERR;
        return s->copyText(static_cast<int>(wParam), lParam);
    case CB_GETLBTEXTLEN:
        if (!validIndex(wParam))
            return CB_ERR;
        return s->textLength(static_cast<int>(wParam));
    case CB_FINDSTRING: return s->findEntry(wParam, lParam, false);
    case CB_FINDSTRINGEXACT: return s->findEntry(wParam, lParam, true);
    case CB_SELECTSTRING: {
        int found = s->findEntry(wParam, lParam, false);
        if (found != CB_ERR)
            select(s, found);
        return found;
    }
    case CB_GETITEMDATA:
        // The error is -1, which a caller cannot tell from an entry whose data is -1.
        if (!validIndex(wParam))
            return CB_ERR;
        return static_cast<LRESULT>(s->dataAt(static_cast<int>(wParam)));
    case CB_SETITEMDATA:
        if (!validIndex(wParam))
            return CB_ERR;
        s->items->item(static_cast<int>(wParam))->setData(QVariant::fromValue<qulonglong>(static_cast<ULONG_PTR>(lParam)),
                                                          kItemDataRole);
        return TRUE;
    case CB_SHOWDROPDOWN:
        s->showDropped(wParam != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE: return s->dropped();
    case CB_GETDROPPEDCONTROLRECT: {
        if (!lParam)
            return CB_ERR;
        RECT r{};
        ::GetWindowRect(hWnd, &r);
        // The window is only one line high, so the bottom comes from the stored height: top 50
        // with 200 gives 250. A simple box is already its full size.
        if ((s->ctlStyle() & 3) != CBS_SIMPLE)
            r.bottom = r.top + s->droppedHeight;
        *reinterpret_cast<RECT*>(lParam) = r;
        return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
        s->droppedWidth = static_cast<int>(wParam);
        return s->droppedWidth;
    case CB_GETDROPPEDWIDTH: {
        RECT r{};
        ::GetWindowRect(hWnd, &r);
        // The list is never reported narrower than the box: 120 set on a box 150 wide reads as
        // 150, and so does the initial 0.
        return std::max<LRESULT>(s->droppedWidth, r.right - r.left);
    }
    case CB_LIMITTEXT:
        // 0 asks for no limit. The edit is then set to 32767, QLineEdit's own default maximum.
        s->limit = wParam == 0 ? INT_MAX : static_cast<int>(std::min<WPARAM>(wParam, INT_MAX));
        if (QLineEdit* edit = s->edit()) {
            edit->setMaxLength(std::min(s->limit, 32767));
            return TRUE;
        }
        return CB_ERR;
    case CB_GETEDITSEL: {
        QLineEdit* edit = s->edit();
        if (!edit)
            return CB_ERR;
        // Without a selection both ends are the caret position.
        int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        // The end lies one past the last selected character: "ell" selected in "hello" gives 1 and
        // 4, packed as 0x00040001.
        int end = edit->hasSelectedText() ? start + static_cast<int>(edit->selectedText().size()) : start;
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        return MAKELONG(start, end);
    }
    case CB_SETEDITSEL: {
        QLineEdit* edit = s->edit();
        if (!edit)
            return CB_ERR;
        // Read as signed 16-bit values, so 0xFFFF becomes -1: as the start it removes the
        // selection, as the end it means the end of the text.
        int start = static_cast<short>(LOWORD(lParam));
        int end = static_cast<short>(HIWORD(lParam));
        int length = static_cast<int>(edit->text().size());
        if (start < 0) {
            edit->deselect();
            return TRUE;
        }
        if (end < 0 || end > length)
            end = length;
        // setSelection takes a start and a length. In a text of 5 characters, start 2 with end -1
        // selects 3 from position 2; a start of 9 is cut to 5 and selects nothing.
        edit->setSelection(std::min(start, length), end - std::min(start, length));
        return TRUE;
    }
    case CB_SETITEMHEIGHT: {
        int height = static_cast<int>(lParam);
        // Index -1 means the box itself. The 6 pixels added here are taken off again by
        // CB_GETITEMHEIGHT: 20 resizes the box to 26 and reads back as 20.
        if (static_cast<LONG_PTR>(wParam) == -1) {
            if (QWidget* w = AfxGetWidget(hWnd))
                w->resize(w->width(), height + 6);
            return 0;
        }
        // With variable heights each entry stores its own. Otherwise one height on the delegate
        // serves all entries and the index is ignored.
        if (s->variableHeight()) {
            if (!validIndex(wParam))
                return CB_ERR;
            s->items->item(static_cast<int>(wParam))->setData(height, kItemHeightRole);
        } else {
            s->delegate->itemHeight = height;
        }
        return 0;
    }
    case CB_GETITEMHEIGHT: {
        if (static_cast<LONG_PTR>(wParam) == -1) {
            QWidget* w = AfxGetWidget(hWnd);
            return w ? w->height() - 6 : CB_ERR;
        }
        if (s->variableHeight() && validIndex(wParam))
            return s->heightAt(static_cast<int>(wParam));
        QWidget* w = AfxGetWidget(hWnd);
        // Until a height has been set it follows the font; 16 is the answer when there is no
        // widget to ask.
        return s->delegate->itemHeight > 0 ? s->delegate->itemHeight : (w ? w->fontMetrics().height() + 2 : 16);
    }
    case CB_GETTOPINDEX: return 0;
    case CB_SETTOPINDEX: return validIndex(wParam) ? 0 : CB_ERR;
    case CB_SETEXTENDEDUI:
        s->extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI: return s->extendedUI;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
        // A drop-down list has no edit, so the clipboard messages do nothing there.
        if (QLineEdit* edit = s->edit()) {
            switch (message) {
            case WM_CUT: edit->cut(); break;
            case WM_COPY: edit->copy(); break;
            case WM_PASTE: edit->paste(); break;
            default: edit->del(); break;
            }
        }
        return 0;
    case WM_DESTROY:
        // Empties the list while the window still exists, so the owner is told of each entry and
        // can release its data.
        while (s->count() > 0)
            deleteEntry(s, s->count() - 1);
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    default:
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterComboBoxClass() { RegisterControlClass("COMBOBOX", ComboProc, makeCombo); }

CComboBox::CComboBox() = default;
CComboBox::~CComboBox() = default;

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The class name must be registered before a window can be created from it.
    AfxRegisterControlClasses();
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
int CComboBox::AddString(LPCTSTR lpszString) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString))); }

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    // nIndex -1 passes through the casts unchanged and, as in Win32, means the end of the list.
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    // No buffer size is passed: lpszText must have room for GetLBTextLen characters and the
    // closing null.
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    EntryText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}

int CComboBox::GetLBTextLen(int nIndex) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex))); }

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CComboBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
void CComboBox::GetDroppedControlRect(LPRECT lprect) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect)); }
int CComboBox::SetDroppedWidth(UINT nWidth) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth)); }
int CComboBox::GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
BOOL CComboBox::LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Both positions travel in one 16-bit half each, so -1 arrives as 0xFFFF and is read back as
    // -1; real positions must not exceed 32767.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar)));
}

int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(cyItemHeight)));
}

int CComboBox::GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
int CComboBox::GetTopIndex() const { return static_cast<int>(SendMessage(CB_GETTOPINDEX)); }
int CComboBox::SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
int CComboBox::SetExtendedUI(BOOL bExtended) { return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, static_cast<WPARAM>(bExtended))); }
BOOL CComboBox::GetExtendedUI() const { return static_cast<BOOL>(SendMessage(CB_GETEXTENDEDUI)); }
void CComboBox::Clear() { SendMessage(WM_CLEAR); }
void CComboBox::Copy() { SendMessage(WM_COPY); }
void CComboBox::Cut() { SendMessage(WM_CUT); }
void CComboBox::Paste() { SendMessage(WM_PASTE); }

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// 0 means equal, so a sorted owner-drawn box without strings needs an override to get an order.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Owner-draw messages are offered to the virtual methods above first; what is not taken goes
    // on to CWnd.
    if (ReflectOwnerDraw(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
