/*
 * Answers the LB_ messages of a list box from a Qt list view and its model, and wraps those
 * messages in the methods of CListBox, which hold no list state of their own. makeList builds the
 * view from the window's styles, and ListProc then finds it by handle for each message. The view,
 * the helpers and the selection handler share the quiet flag: it is up while a message changes the
 * list, so that LBN_SELCHANGE reports the user's changes and not the program's. Messages that
 * remove entries go through deleteEntry, which calls tellDeleting while the entry is still there.
 */
#include "controls/ListBox.h"

#include "controls/ControlClasses.h"
#include "controls/ControlSupport.h"
#include "controls/EntryList.h"
#include "controls/ItemDelegates.h"
#include "dialog/DialogInternal.h"
#include "win32/VirtualKeys.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

using namespace afx::controls;

namespace {

constexpr EntryStyles kListStyles{ODT_LISTBOX, LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE, LBS_HASSTRINGS};

// One object is both the Qt view and the entry store: the model, the delegate, the quiet flag and
// the window handle used below come with EntryList.
class ListWidget : public QListView, public EntryList {
public:
    ListWidget(HWND hWnd, QWidget* parent) : QListView(parent), EntryList(hWnd, kListStyles) {}

    // Stays -1 until LB_SETANCHORINDEX stores a value, which LB_GETANCHORINDEX hands back as
    // given.
    int anchor = -1;

    // True for either style, so the messages that test it treat extended and multiple selection
    // alike. moveByKey tests LBS_MULTIPLESEL by itself instead, because the two differ in what a
    // key does.
    bool multiple() const { return ctlStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
    bool selected(int i) const { return selectionModel()->isSelected(items->index(i, 0)); }
    void selectRow(int i, bool on)
    {
        selectionModel()->select(items->index(i, 0), on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    }
};

ListWidget* listOf(HWND hWnd) { return WidgetOf<ListWidget>(hWnd); }

// The scroll bars, selection mode and flow are settled here from the window's styles, and no
// message in ListProc revises them.
QWidget* makeList(HWND hWnd, QWidget* parent)
{
    auto* list = new ListWidget(hWnd, parent);
    DWORD style = StyleOf(hWnd);
    DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtr(hWnd, GWL_EXSTYLE));
    list->items = new QStandardItemModel(list);
    list->setModel(list->items);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Uniform sizes let the view measure one entry and use the result for the rest, which would be
    // wrong where each entry has its own height.
    list->setUniformItemSizes(!(style & LBS_OWNERDRAWVARIABLE));
    list->setFrameShape((style & WS_BORDER) || (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) ? QFrame::StyledPanel
                                                                                                 : QFrame::NoFrame);
    list->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? ((style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                                           : Qt::ScrollBarAsNeeded)
                                                          : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The order of the tests settles combined styles: LBS_NOSEL wins over the others, and
    // LBS_EXTENDEDSEL over LBS_MULTIPLESEL.
    if (style & LBS_NOSEL)
        list->setSelectionMode(QAbstractItemView::NoSelection);
    else if (style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    if (style & LBS_MULTICOLUMN) {
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
    }
    // makeDelegate has to run before the next lines, which use list->delegate.
    list->makeDelegate(list);
    list->delegate->useTabStops = style & LBS_USETABSTOPS;
    list->setItemDelegate(list->delegate);
    list->setFocusPolicy(Qt::StrongFocus);
    // Connected after setModel, because a new model brings a new selection model and a connection
    // made earlier would stay with the old one.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list, [list] {
        if (!list->quiet && (list->ctlStyle() & LBS_NOTIFY))
            NotifyParent(list->hWnd, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListView::doubleClicked, list, [list] {
        if (list->ctlStyle() & LBS_NOTIFY)
            NotifyParent(list->hWnd, LBN_DBLCLK);
    });
    return list;
}

// An index of -1 comes from LB_ADDSTRING, any other from the caller of LB_INSERTSTRING. The row
// goes in under quiet, so a selection change it causes is not reported as the user's.
LRESULT insertEntry(ListWidget* l, int index, LPARAM lParam, bool sorted)
{
    QStandardItem* item = l->newEntry(index, lParam, sorted);
    l->quiet = true;
    l->items->insertRow(index, item);
    l->quiet = false;
    return index;
}

void deleteEntry(ListWidget* l, int index)
{
    // Must come before removeRow: until then the index names the entry that goes, afterwards the
    // one that followed it.
    l->tellDeleting(index);
    l->quiet = true;
    l->items->removeRow(index);
    l->quiet = false;
}

// Makes one entry both current and selected and scrolls to it; a negative index leaves neither a
// selection nor a current entry. Like the other helpers it ends with quiet false instead of
// restoring its former value, so it must not be called inside another quiet stretch.
void setCurrent(ListWidget* l, int index)
{
    l->quiet = true;
    if (index < 0) {
        // Clearing the selection leaves the current entry in place, so that is reset separately.
        l->clearSelection();
        l->setCurrentIndex(QModelIndex());
    } else {
        QModelIndex i = l->items->index(index, 0);
        l->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        l->scrollTo(i);
    }
    l->quiet = false;
}

// Both ends are included and cut to the list: 3 to 100 in a list of 5 touches rows 3 and 4. If
// first is greater than last, nothing changes.
void selectRange(ListWidget* l, int first, int last, bool on)
{
    l->quiet = true;
    for (int i = std::max(first, 0); i <= last && i < l->count(); ++i)
        l->selectRow(i, on);
    l->quiet = false;
}

// Stops arrive in quarters of the base character width and are kept in pixels: with baseX 6, a
// stop of 20 becomes 20 * 6 / 4 = 30. Without stops a single one of 32 units is stored, 48 pixels
// at that width, which the delegate repeats along the line.
void setTabStops(ListWidget* l, int count, const int* stops)
{
    int baseX = 6;
    int baseY = 13;
    AfxFontBaseUnits(l->font(), baseX, baseY);
    l->delegate->tabStops.clear();
    if (count <= 0 || !stops) {
        l->delegate->tabStops.push_back(32 * baseX / 4);
    } else {
        for (int i = 0; i < count; ++i)
            l->delegate->tabStops.push_back(stops[i] * baseX / 4);
    }
    // ItemDelegate::sizeHint does not read the stops, so a repaint is enough and no new layout is
    // needed.
    l->viewport()->update();
}

// The entries a page of the list shows, at least one.
int pageRows(ListWidget* l)
{
    // The first row's height stands for all rows, so with variable heights the result is an
    // estimate. A viewport 100 high with rows of 16 gives 6.
    const int row = l->count() > 0 ? l->sizeHintForRow(0) : 0;
    return row > 0 ? std::max(1, l->viewport()->height() / row) : 1;
}

// A navigation key sent or posted to the list (one the user presses moves it natively):
// the caret moves as the key says and, but in a multiple-selection list, the selection with
// it, telling the parent. False for other keys.
bool moveByKey(ListWidget* l, WPARAM key)
{
    const int count = l->count();
    const int current = l->currentIndex().isValid() ? l->currentIndex().row() : -1;
    // A page move leaves one entry of the old page in view: with 10 rows showing it moves by 9.
    const int page = std::max(1, pageRows(l) - 1);
    int target = 0;
    switch (key) {
    case VK_UP: target = current - 1; break;
    case VK_DOWN: target = current + 1; break;
    case VK_PRIOR: target = current - page; break;
    // Without a current entry the move counts from the top, so a page of 9 lands on row 8.
    case VK_NEXT: target = current < 0 ? page - 1 : current + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return false;
    }
    // The key still counts as handled, so ListProc does not pass it on to DefWindowProc. An empty
    // list must leave here, because the clamp below needs an upper bound of at least 0.
    if (count == 0 || (l->ctlStyle() & LBS_NOSEL))
        return true;
    // Without a current entry, up, down, page up and home all start at row 0. Otherwise the target
    // stops at the ends: from row 7 by 9 in a list of 10 it is 9, not 16.
    target = current < 0 && key != VK_END && key != VK_NEXT ? 0 : std::clamp(target, 0, count - 1);
    // Nothing would change, so the parent gets no LBN_SELCHANGE. An entry that is current but not
    // selected goes on, and a single-selection list then selects it.
    if (target == current && l->selected(target))
        return true;
    QModelIndex index = l->items->index(target, 0);
    l->quiet = true;
    // A list with LBS_EXTENDEDSEL but not LBS_MULTIPLESEL takes the second branch, where the new
    // entry replaces the whole selection.
    if (l->ctlStyle() & LBS_MULTIPLESEL)
        l->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
        l->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    l->scrollTo(index);
    l->quiet = false;
    // The selection handler kept silent during the move, so the notification is sent here, once,
    // with quiet already down.
    if (!(l->ctlStyle() & LBS_MULTIPLESEL) && (l->ctlStyle() & LBS_NOTIFY))
        NotifyParent(l->hWnd, LBN_SELCHANGE);
    return true;
}

// The handling shared by the controls gets each message first. What it leaves is answered from the
// widget, or by DefWindowProc when the handle has no list widget.
LRESULT CALLBACK ListProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonMessage(hWnd, message, wParam, lParam, result))
        return result;
    ListWidget* l = listOf(hWnd);
    if (!l)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    // Taken once before the switch, so a case that adds or removes entries has to ask l->count()
    // again, as LB_DELETESTRING does for its result.
    int count = l->count();
    // WPARAM is unsigned, so the value is read as signed first; an index of -1 is then refused
    // instead of passing for a huge row.
    auto validIndex = [count](WPARAM w) { return static_cast<LONG_PTR>(w) >= 0 && static_cast<int>(w) < count; };
    switch (message) {
    case WM_NCCREATE:
        // The entries' area is the client area: mouse positions and painting are the viewport's.
        AfxSetClientWidget(hWnd, l->viewport());
        return TRUE;
    case WM_CREATE:
        l->measureFixedHeight();
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        // A key that comes from a bridged event is moved by the view itself; moving here too would
        // count one press twice.
        if (InBridgedEvent(hWnd) || !moveByKey(l, wParam))
            return ::DefWindowProc(hWnd, message, wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        ::DefWindowProc(hWnd, message, wParam, lParam);
        // Sent after DefWindowProc, so the parent hears of the focus once its default handling is
        // done.
        if (l->ctlStyle() & LBS_NOTIFY)
            NotifyParent(hWnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        ::DefWindowProc(hWnd, message, wParam, lParam);
        if (l->ctlStyle() & LBS_NOTIFY)
            NotifyParent(hWnd, LBN_KILLFOCUS);
        return 0;
    // Sorting depends on LBS_SORT here, while LB_INSERTSTRING below keeps the caller's position
    // even in a sorted list.
    case LB_ADDSTRING: return insertEntry(l, -1, lParam, l->ctlStyle() & LBS_SORT);
    case LB_INSERTSTRING: return insertEntry(l, static_cast<int>(static_cast<LONG_PTR>(wParam)), lParam, false);
    case LB_DELETESTRING:
        if (!validIndex(wParam))
            return LB_ERR;
        deleteEntry(l, static_cast<int>(wParam));
        return l->count();
    case LB_RESETCONTENT:
        // Entries go from the end, so no remaining row shifts, and each one passes through
        // deleteEntry instead of the model being cleared at once.
        while (l->count() > 0)
            deleteEntry(l, l->count() - 1);
        return 0;
    case LB_GETCOUNT: return count;
    case LB_GETTEXT:
        if (!validIndex(wParam) || !lParam)
            return LB_ERR;
        return l->copyText(static_cast<int>(wParam), lParam);
    case LB_GETTEXTLEN:
        if (!validIndex(wParam))
            return LB_ERR;
        return l->textLength(static_cast<int>(wParam));
    case LB_GETCURSEL: {
        // A multiple-selection list answers with its current entry, selected or not. The other
        // lists answer with the selected row, so a current entry without selection gives LB_ERR.
        if (l->multiple()) {
            QModelIndex current = l->currentIndex();
            return current.isValid() ? current.row() : LB_ERR;
        }
        QModelIndexList rows = l->selectionModel()->selectedRows();
        return rows.isEmpty() ? LB_ERR : rows.front().row();
    }
    case LB_SETCURSEL:
        if (l->multiple())
            return LB_ERR;
        // An index of -1 is the way to clear the selection, and it too returns LB_ERR; that result
        // alone does not mean the call failed.
        if (!validIndex(wParam)) {
            setCurrent(l, -1);
            return LB_ERR;
        }
        setCurrent(l, static_cast<int>(wParam));
        return static_cast<LRESULT>(wParam);
    case LB_GETSEL:
        if (!validIndex(wParam))
            return LB_ERR;
        return l->selected(static_cast<int>(wParam)) ? 1 : 0;
    case LB_SETSEL: {
        if (!l->multiple())
            return LB_ERR;
        int index = static_cast<int>(lParam);
        // -1 stands for every entry; other negative values are refused below.
        if (index == -1) {
            selectRange(l, 0, l->count() - 1, wParam != 0);
            return 0;
        }
        if (index < 0 || index >= count)
            return LB_ERR;
        selectRange(l, index, index, wParam != 0);
        return 0;
    }
    case LB_GETSELCOUNT:
        if (!l->multiple())
            return LB_ERR;
        return l->selectionModel()->selectedRows().size();
    case LB_GETSELITEMS: {
        if (!l->multiple() || !lParam)
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        // Stops when the caller's wParam slots are full: with room for 2 and rows 1, 4 and 6
        // selected, it writes 1 and 4 and returns 2.
        for (int i = 0; i < count && n < static_cast<int>(wParam); ++i)
            if (l->selected(i))
                out[n++] = i;
        return n;
    }
    case LB_SELITEMRANGE:
        if (!l->multiple())
            return LB_ERR;
        // The ends are packed as 16-bit words, first row low and last row high, so rows above
        // 65535 need LB_SELITEMRANGEEX.
        selectRange(l, LOWORD(lParam), HIWORD(lParam), wParam != 0);
        return 0;
    case LB_SELITEMRANGEEX: {
        if (!l->multiple())
            return LB_ERR;
        int first = static_cast<int>(wParam);
        int last = static_cast<int>(lParam);
        // The order of the ends says what to do: 2 and 5 selects rows 2 to 5, 5 and 2 deselects
        // the same rows.
        if (first <= last)
            selectRange(l, first, last, true);
        else
            selectRange(l, last, first, false);
        return 0;
    }
    case LB_SETANCHORINDEX:
        l->anchor = static_cast<int>(wParam);
        return 0;
    case LB_GETANCHORINDEX: return l->anchor;
    case LB_SETCARETINDEX:
        if (!validIndex(wParam))
            return LB_ERR;
        l->quiet = true;
        // NoUpdate moves the current entry and leaves the selection as it is.
        l->selectionModel()->setCurrentIndex(l->items->index(static_cast<int>(wParam), 0), QItemSelectionModel::NoUpdate);
        l->quiet = false;
        return 0;
    case LB_GETCARETINDEX: return l->currentIndex().isValid() ? l->currentIndex().row() : 0;
    case LB_FINDSTRING: return l->findEntry(wParam, lParam, false);
    case LB_FINDSTRINGEXACT: return l->findEntry(wParam, lParam, true);
    case LB_SELECTSTRING: {
        if (l->multiple())
            return LB_ERR;
        int found = l->findEntry(wParam, lParam, false);
        // A miss leaves the present selection untouched.
        if (found != LB_ERR)
            setCurrent(l, found);
        return found;
    }
    case LB_GETITEMDATA:
        if (!validIndex(wParam))
            return LB_ERR;
        return static_cast<LRESULT>(l->dataAt(static_cast<int>(wParam)));
    case LB_SETITEMDATA: {
        // Stored as qulonglong, the type ItemDelegate::paint reads back for DRAWITEMSTRUCT.
        QVariant data = QVariant::fromValue<qulonglong>(static_cast<ULONG_PTR>(lParam));
        // -1 gives every entry the same data, and has to be tested before validIndex, which
        // refuses it.
        if (static_cast<LONG_PTR>(wParam) == -1) {
            for (int i = 0; i < count; ++i)
                l->items->item(i)->setData(data, kItemDataRole);
            return TRUE;
        }
        if (!validIndex(wParam))
            return LB_ERR;
        l->items->item(static_cast<int>(wParam))->setData(data, kItemDataRole);
        return TRUE;
    }
    case LB_GETITEMRECT: {
        // An empty list accepts any index from 0 up and answers with a row at the top, as wide as
        // the viewport and itemHeight high.
        if (!lParam || static_cast<LONG_PTR>(wParam) < 0 || (static_cast<int>(wParam) >= count && count > 0))
            return LB_ERR;
        QRect r = count ? l->visualRect(l->items->index(static_cast<int>(wParam), 0))
                        : QRect(0, 0, l->viewport()->width(), l->delegate->itemHeight);
        // The rectangle starts at 0 and spans at least the viewport, even where the entry itself
        // is narrower.
        r.setLeft(0);
        r.setWidth(std::max(r.width(), l->viewport()->width()));
        *reinterpret_cast<RECT*>(lParam) = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return 0;
    }
    case LB_SETITEMHEIGHT:
        // With variable heights the value is kept with its entry, under the role that sizeHint
        // reads. Otherwise it is the one height of the whole list and wParam is not looked at.
        if (l->variableHeight()) {
            if (!validIndex(wParam))
                return LB_ERR;
            l->items->item(static_cast<int>(wParam))->setData(static_cast<int>(LOWORD(lParam)), kItemHeightRole);
        } else {
            l->delegate->itemHeight = LOWORD(lParam);
        }
        // The view is not told when a delegate field changes, so it has to be made to ask for the
        // sizes again.
        l->doItemsLayout();
        return 0;
    case LB_GETITEMHEIGHT:
        // Goes from the most exact answer to the least: the entry's own height, the fixed height,
        // the first row as measured, and for an empty list the font's height plus 2.
        if (l->variableHeight() && validIndex(wParam))
            return l->heightAt(static_cast<int>(wParam));
        if (l->delegate->itemHeight > 0)
            return l->delegate->itemHeight;
        if (count > 0)
            return l->sizeHintForRow(0);
        return l->fontMetrics().height() + 2;
    case LB_GETTOPINDEX: {
        // The entry under a point just inside the viewport's corner counts as the top one.
        QModelIndex top = l->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    case LB_SETTOPINDEX:
        if (!validIndex(wParam))
            return LB_ERR;
        l->scrollTo(l->items->index(static_cast<int>(wParam), 0), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_ITEMFROMPOINT: {
        // The casts to short keep points left of or above the list negative: a word of 0xFFFB is
        // -5, not 65531.
        QPoint p(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        QModelIndex at = l->indexAt(p);
        if (at.isValid())
            return MAKELONG(at.row(), 0);
        // Away from the entries the answer is the last row, or 0 in an empty list, with 1 in the
        // high word, which ItemFromPoint turns into bOutside.
        return MAKELONG(std::max(count - 1, 0), 1);
    }
    case LB_SETTABSTOPS:
        // makeList sets the delegate's useTabStops from this same style, so without it the stops
        // would never be drawn.
        if (!(l->ctlStyle() & LBS_USETABSTOPS))
            return FALSE;
        setTabStops(l, static_cast<int>(wParam), reinterpret_cast<const int*>(lParam));
        return TRUE;
    case LB_SETHORIZONTALEXTENT:
        l->delegate->horizontalExtent = static_cast<int>(wParam);
        // sizeHint takes the extent as the least width of an entry, so the scroll range follows
        // only after a new layout.
        l->doItemsLayout();
        return 0;
    case LB_GETHORIZONTALEXTENT: return l->delegate->horizontalExtent;
    case LB_SETCOLUMNWIDTH:
        if (l->ctlStyle() & LBS_MULTICOLUMN)
            l->setGridSize(QSize(static_cast<int>(wParam), 0));
        return 0;
    case WM_DESTROY:
        // Done before the default handling, so that tellDeleting runs for each remaining entry
        // while the widget can still be used.
        while (l->count() > 0)
            deleteEntry(l, l->count() - 1);
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    default:
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterListBoxClass() { RegisterControlClass("LISTBOX", ListProc, makeList); }

CListBox::CListBox() = default;
CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window is created by class name, so "LISTBOX" has to be registered before CWnd::Create
    // asks for it.
    AfxRegisterControlClasses();
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::AddString(LPCTSTR lpszItem) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem))); }

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

void CListBox::GetText(int nIndex, CString& rString) const { EntryText(*this, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString); }

int CListBox::GetTextLen(int nIndex) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex))); }
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
int CListBox::GetSel(int nIndex) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex))); }
// This message carries the flag in wParam and the index in lParam, unlike the other calls here
// that take an index; an nIndex of -1 reaches every entry.
int CListBox::SetSel(int nIndex, BOOL bSelect) { return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex)); }
int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }

int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}

int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
{
    // LB_SELITEMRANGEEX has no on or off flag, so the ends are swapped to deselect: FALSE with 2
    // and 5 sends 5 and 2.
    if (bSelect)
        return static_cast<int>(SendMessage(LB_SELITEMRANGEEX, static_cast<WPARAM>(nFirstItem), nLastItem));
    return static_cast<int>(SendMessage(LB_SELITEMRANGEEX, static_cast<WPARAM>(nLastItem), nFirstItem));
}

void CListBox::SetAnchorIndex(int nIndex) { SendMessage(LB_SETANCHORINDEX, static_cast<WPARAM>(nIndex)); }
int CListBox::GetAnchorIndex() const { return static_cast<int>(SendMessage(LB_GETANCHORINDEX)); }

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), MAKELONG(bScroll, 0)));
}

int CListBox::GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

// A bad index gives LB_ERR converted to DWORD_PTR, which is not 0, so GetItemDataPtr does not
// return null for it either.
DWORD_PTR CListBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    // ListProc reads the height from the low word, so it has to fit in 16 bits.
    return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELONG(cyItemHeight, 0)));
}

int CListBox::GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }

// The point is in client coordinates, those of the list's viewport. Position and row each travel
// as 16-bit words.
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    DWORD r = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}

// A count of 0 makes the list fall back on its default spacing of 32 units.
void CListBox::SetTabStops() { SendMessage(LB_SETTABSTOPS, 0, 0); }
// The argument's address is sent as an array of one. The list converts and stores the value before
// SendMessage returns, so a temporary will do.
BOOL CListBox::SetTabStops(const int& cxEachStop) { return static_cast<BOOL>(SendMessage(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&cxEachStop))); }

BOOL CListBox::SetTabStops(int nTabStops, LPINT rgTabStops)
{
    return static_cast<BOOL>(SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)));
}

void CListBox::SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cxExtent)); }
int CListBox::GetHorizontalExtent() const { return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT)); }
void CListBox::SetColumnWidth(int cxWidth) { SendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(cxWidth)); }

// Defaults for a derived class to override; the 0 from CompareItem ranks two entries as equal.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Owner-draw messages get their chance here first, and what ReflectOwnerDraw does not take
    // goes on to CWnd.
    if (ReflectOwnerDraw(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
