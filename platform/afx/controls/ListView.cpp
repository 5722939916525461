// The "SysListView32" window class on a QTreeWidget shown as a report: rows are items,
// columns their sub-items; LVM_ messages become calls on the widget, the user's input and the
// changes of selection and focus become LVN_ and NM_ notifications.
#include "controls/ControlWindows.h"
#include "controls/ImageList.h"
#include "controls/ItemViewWidget.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

using afx::controls::CopyItemText;
using afx::controls::ItemTextOf;
using afx::controls::ItemViewWidget;

namespace {

// One row. Text, tick and selection are kept by Qt; the fields here hold what Qt has no place for.
// The top-level items of the list have to be of this type, because at() casts them without
// checking.
class ListItem : public QTreeWidgetItem {
public:
    // The caller's own value: never interpreted here, but passed back in notifications and given
    // to sort comparisons.
    LPARAM lParam = 0;
    int image = 0;
    UINT keptState = 0;      // LVIS_CUT, LVIS_DROPHILITED and the overlay, kept as set
    UINT reportedState = 0;  // LVIS_SELECTED | LVIS_FOCUSED as last told to the parent
};

// Looks only at the justification bits, so other format flags don't matter; anything but right or
// centre is aligned left.
Qt::Alignment alignmentOf(int fmt)
{
    switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Grid lines between the cells of a list with LVS_EX_GRIDLINES.
class ListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cell is painted first so that the lines end up on top of its background and
        // selection colour.
        QStyledItemDelegate::paint(painter, option, index);
        if (!m_gridLines)
            return;
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        // Each cell draws only its bottom and right edge. Neighbouring cells thus share one line
        // instead of drawing two side by side.
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
    bool m_gridLines = false;
};

// The widget behind one list view window. ListViewProc calls its methods for messages coming in;
// its overridden mouse events and the selection signals send notifications out. Code that moves
// rows about raises m_quiet meanwhile, so that the parent isn't told about states in between.
class ReportListWidget : public ItemViewWidget {
public:
    ReportListWidget(HWND hWnd, QWidget* parent) : ItemViewWidget(hWnd, parent)
    {
        setRootIsDecorated(false);
        setItemsExpandable(false);
        setUniformRowHeights(true);
        // Starts without columns: they come through insertColumn, which keeps m_columnFormats at
        // the same length as the column count.
        setColumnCount(0);
        setHeaderLabels({});
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFocusPolicy(Qt::StrongFocus);
        setItemDelegate(m_delegate = new ListDelegate(this));
        // Otherwise Qt would stretch the last column over the free space and ignore the width set
        // for it.
        header()->setStretchLastSection(false);
        header()->setSectionsMovable(false);
        connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
            if (wndStyle() & LVS_NOSORTHEADER)
                return;
            NMLISTVIEW nm{};
            // A click on a heading belongs to no row, so the row is -1 and only the column is
            // given.
            nm.iItem = -1;
            nm.iSubItem = column;
            AfxNotifyParent(m_hWnd, LVN_COLUMNCLICK, &nm.hdr);
        });
        // Selection and focus change through separate signals, and one click can raise both.
        // reportStates compares with what was last told, so the second signal sends nothing twice.
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { reportStates(); });
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { reportStates(); });
        applyStyle();
    }

    // Created with the widget as its parent, so Qt deletes it along with the widget.
    ListDelegate* m_delegate;
    // Starts with all bits set so that the first applyStyle sees a difference and sets the widget
    // up.
    DWORD m_appliedStyle = 0xFFFFFFFF;
    DWORD m_exStyle = 0;
    // One LVCFMT_ value per column, in column order. It must grow and shrink with the columns,
    // because setColumn and getColumn check an index against the column count alone before using
    // it here.
    std::vector<int> m_columnFormats;
    // Indexed by LVSIL_NORMAL, LVSIL_SMALL and LVSIL_STATE. The handles are borrowed: nothing here
    // destroys them.
    HIMAGELIST m_images[3] = {nullptr, nullptr, nullptr};
    int m_selectionMark = -1;
    // A counter and not a flag, so that quiet sections can nest; reportStates stays silent while
    // it is above 0.
    int m_quiet = 0;
    // True between a press and its release. It is what separates a real click from the release
    // that ends a double click.
    bool m_pressed = false;

    void applyStyle()
    {
        DWORD s = wndStyle();
        // Runs before each message is handled, so an unchanged style has to return at once;
        // resetting the selection mode each time would be wasted work.
        if (s == m_appliedStyle)
            return;
        m_appliedStyle = s;
        setSelectionMode((s & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
        // Headings are shown in report view only, and there only without LVS_NOCOLUMNHEADER.
        setHeaderHidden((s & LVS_NOCOLUMNHEADER) || (s & LVS_TYPEMASK) != LVS_REPORT);
        header()->setSectionsClickable(!(s & LVS_NOSORTHEADER));
    }
    // Changes the bits named in mask and returns the old style. With grid lines and check boxes
    // on, a mask of LVS_EX_CHECKBOXES and a style of 0 removes the boxes and leaves the grid
    // lines. A mask of 0 means all bits.
    DWORD setExtendedStyle(DWORD mask, DWORD style)
    {
        DWORD old = m_exStyle;
        if (!mask)
            mask = 0xFFFFFFFF;
        m_exStyle = (m_exStyle & ~mask) | (style & mask);
        m_delegate->m_gridLines = m_exStyle & LVS_EX_GRIDLINES;
        // Only a real change of the bit touches the rows: switching boxes on gives each row an
        // empty one, while setting the bit again keeps the ticks already made.
        if ((old ^ m_exStyle) & LVS_EX_CHECKBOXES)
            for (int i = 0; i < count(); ++i)
                setStateImage(at(i), (m_exStyle & LVS_EX_CHECKBOXES) ? 1 : 0);
        // The delegate's flag isn't part of the model, so Qt wouldn't repaint for it by itself.
        viewport()->update();
        return old;
    }

    int count() const { return topLevelItemCount(); }
    // Null for an index outside the list. The message handlers use this as their bounds check, so
    // it has to stay that way.
    ListItem* at(int i) const { return i >= 0 && i < count() ? static_cast<ListItem*>(topLevelItem(i)) : nullptr; }
    int indexOf(QTreeWidgetItem* item) const { return item ? indexOfTopLevelItem(item) : -1; }

    // Maps a state image index to a Qt check state: 0 or less removes the box, 2 ticks it, other
    // values give an empty box. stateImage maps back.
    void setStateImage(ListItem* item, int index)
    {
        ++m_quiet;
        if (index <= 0)
            item->setData(0, Qt::CheckStateRole, QVariant());
        else
            item->setCheckState(0, index == 2 ? Qt::Checked : Qt::Unchecked);
        --m_quiet;
    }
    int stateImage(const ListItem* item) const
    {
        QVariant v = item->data(0, Qt::CheckStateRole);
        // No stored check state means the row has no box, which is different from an empty one: 0
        // against 1.
        if (!v.isValid())
            return 0;
        return static_cast<Qt::CheckState>(v.toInt()) == Qt::Checked ? 2 : 1;
    }
    // Reads selection and focus from Qt each time instead of from a copy, so the user's input and
    // messages can't drift apart.
    UINT liveState(ListItem* item) const
    {
        UINT s = 0;
        if (item->isSelected())
            s |= LVIS_SELECTED;
        if (item == currentItem())
            s |= LVIS_FOCUSED;
        return s;
    }
    // Puts the state together from three sources: the live bits from Qt, the bits kept in the
    // item, and the check box as an image index in bits 12 to 15.
    UINT itemState(ListItem* item) const
    {
        return liveState(item) | (item->keptState & (LVIS_CUT | LVIS_DROPHILITED | LVIS_OVERLAYMASK)) |
               INDEXTOSTATEIMAGEMASK(stateImage(item));
    }
    // Only bits in mask are changed. The item has to be in the list already, since selection and
    // focus work through its model index.
    void setItemState(ListItem* item, UINT state, UINT mask)
    {
        QModelIndex index = indexFromItem(item);
        if (mask & LVIS_SELECTED) {
            // A single-selection list keeps one selected row, whoever selects.
            QItemSelectionModel::SelectionFlags how = !(state & LVIS_SELECTED)     ? QItemSelectionModel::Deselect
                                                      : (wndStyle() & LVS_SINGLESEL) ? QItemSelectionModel::ClearAndSelect
                                                                                     : QItemSelectionModel::Select;
            // The Rows flag extends the change to all columns, in line with selecting by rows.
            selectionModel()->select(index, how | QItemSelectionModel::Rows);
        }
        // NoUpdate moves the focus without touching the selection, which Win32 keeps as a separate
        // state. Focus is taken away only if this item has it; otherwise clearing the bit on row 3
        // would take the focus from row 5.
        if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if ((mask & LVIS_FOCUSED) && item == currentItem())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        if (mask & LVIS_STATEIMAGEMASK)
            setStateImage(item, static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12));
        UINT kept = LVIS_CUT | LVIS_DROPHILITED | LVIS_OVERLAYMASK;
        // Replaces the kept bits that are named in mask and keeps the others: with LVIS_CUT in the
        // mask alone, a drop highlight stays set.
        item->keptState = (item->keptState & ~(mask & kept)) | (state & mask & kept);
        reportStates();
    }
    // Tells the parent about every item whose selection or focus changed since it was last told.
    void reportStates()
    {
        // During a quiet section nothing is lost: reportedState stays as it was, so the difference
        // is found by the next call.
        if (m_quiet || !alive())
            return;
        for (int i = 0; i < count(); ++i) {
            ListItem* item = at(i);
            UINT now = liveState(item);
            if (now == item->reportedState)
                continue;
            NMLISTVIEW nm{};
            nm.iItem = i;
            nm.uOldState = item->reportedState;
            nm.uNewState = now;
            nm.uChanged = LVIF_STATE;
            nm.lParam = item->lParam;
            // Stored before the parent is told, as its handler may change the selection and get
            // back in here; the nested call would otherwise report this same change again.
            item->reportedState = now;
            AfxNotifyParent(m_hWnd, LVN_ITEMCHANGED, &nm.hdr);
            // The handler may have destroyed the window or removed or moved rows. The loop stops
            // then, because i no longer stands for the row just reported.
            if (!alive() || at(i) != item)
                return;
        }
    }

    void refreshIcon(ListItem* item)
    {
        // Small images come first, normal ones serve if there is no small list. A null image sets
        // an empty icon, so an old picture doesn't stay behind when the list is taken away.
        QImage image = AfxImageListImage(m_images[LVSIL_SMALL] ? m_images[LVSIL_SMALL] : m_images[LVSIL_NORMAL], item->image);
        item->setIcon(0, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    }
    // Applies the fields named in lv.mask. Used both for new rows and for changes, so fields
    // without a bit must be left alone.
    void applyItem(ListItem* item, const LVITEM& lv)
    {
        if (lv.mask & LVIF_TEXT)
            item->setText(lv.iSubItem, ItemTextOf(lv.pszText));
        // Columns after the first have only text here; image, data and state are stored once per
        // row.
        if (lv.iSubItem != 0)
            return;
        if (lv.mask & LVIF_IMAGE) {
            item->image = lv.iImage;
            refreshIcon(item);
        }
        if (lv.mask & LVIF_PARAM)
            item->lParam = lv.lParam;
        if (lv.mask & LVIF_STATE)
            setItemState(item, lv.state, lv.stateMask);
    }
    // The reverse of applyItem: fills just the fields asked for. Text goes into the caller's
    // buffer, limited by cchTextMax, and the state is cut down to stateMask.
    void fillItem(ListItem* item, LVITEM& lv) const
    {
        if (lv.mask & LVIF_TEXT)
            CopyItemText(item->text(lv.iSubItem), lv.pszText, lv.cchTextMax);
        if (lv.mask & LVIF_IMAGE)
            lv.iImage = item->image;
        if (lv.mask & LVIF_PARAM)
            lv.lParam = item->lParam;
        if (lv.mask & LVIF_STATE)
            lv.state = itemState(item) & lv.stateMask;
    }

    // Builds the row, finds its place, inserts it, then applies its state and tells the parent.
    // Returns the final index; a sub-item can't be inserted as a row and gives -1.
    int insert(const LVITEM& lv)
    {
        if (lv.iSubItem != 0)
            return -1;
        auto* item = new ListItem;
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // Qt stores the alignment in each item, so a new row has to take over the formats of the
        // columns that exist already.
        for (int c = 0; c < static_cast<int>(m_columnFormats.size()); ++c)
            item->setTextAlignment(c, alignmentOf(m_columnFormats[static_cast<size_t>(c)]));
        // Comes before the caller's state is applied, so that a state image given in lv can still
        // tick the box.
        if (m_exStyle & LVS_EX_CHECKBOXES)
            setStateImage(item, 1);
        LVITEM data = lv;
        // The state is held back, as the item has no model index to select or focus until it is in
        // the widget.
        data.mask &= ~LVIF_STATE;
        applyItem(item, data);
        // An index past the end appends: 100 in a list of 3 rows becomes 3. A negative one becomes
        // 0.
        int index = std::clamp(lv.iItem, 0, count());
        DWORD s = wndStyle();
        // A sorted list ignores the index asked for and compares the first column without regard
        // to case. With both sort flags set, descending wins.
        if (s & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
            bool down = s & LVS_SORTDESCENDING;
            index = 0;
            while (index < count()) {
                int c = QString::compare(at(index)->text(0), item->text(0), Qt::CaseInsensitive);
                // Stops at the first row that belongs after the new one, so equal texts go behind
                // those already there: "Pear" added in ascending order to "apple", "pear" gets
                // index 2.
                if (down ? c < 0 : c > 0)
                    break;
                ++index;
            }
        }
        ++m_quiet;
        insertTopLevelItem(index, item);
        --m_quiet;
        // Now the item has an index. If it is inserted selected, the parent receives
        // LVN_ITEMCHANGED before LVN_INSERTITEM.
        if (lv.mask & LVIF_STATE)
            setItemState(item, lv.state, lv.stateMask);
        NMLISTVIEW nm{};
        nm.iItem = index;
        nm.lParam = item->lParam;
        AfxNotifyParent(m_hWnd, LVN_INSERTITEM, &nm.hdr);
        return index;
    }
    bool remove(int i)
    {
        ListItem* item = at(i);
        if (!item)
            return false;
        NMLISTVIEW nm{};
        nm.iItem = i;
        nm.lParam = item->lParam;
        // Told before the row goes, so the parent can still read it and release what lParam refers
        // to.
        AfxNotifyParent(m_hWnd, LVN_DELETEITEM, &nm.hdr);
        // The handler may itself have changed the list. If another row, or none, is now at i,
        // nothing more is deleted and the caller gets false.
        if (at(i) != item)
            return false;
        ++m_quiet;
        // Destroying a QTreeWidgetItem also takes it out of its tree, so no separate removal is
        // needed.
        delete item;
        --m_quiet;
        // Qt may have passed the focus on to another row; it is reported now that the indexes have
        // settled.
        reportStates();
        return true;
    }
    void removeAll()
    {
        NMLISTVIEW nm{};
        nm.iItem = -1;
        // A nonzero answer from the parent means it doesn't want a notification for each row;
        // otherwise LVN_DELETEITEM follows for every one.
        bool each = !AfxNotifyParent(m_hWnd, LVN_DELETEALLITEMS, &nm.hdr);
        ++m_quiet;
        while (count() > 0) {
            // Works from the end, so the index reported is the row's own and the remaining rows
            // don't shift.
            ListItem* item = at(count() - 1);
            if (each) {
                NMLISTVIEW one{};
                one.iItem = count() - 1;
                one.lParam = item->lParam;
                AfxNotifyParent(m_hWnd, LVN_DELETEITEM, &one.hdr);
            }
            // Looked up again instead of using item, since the handler may have removed it. If the
            // list is empty by then, at() gives null and delete does nothing.
            delete at(count() - 1);
        }
        --m_quiet;
    }

    int insertColumn(int at, const LVCOLUMN& col)
    {
        int columns = columnCount();
        // An index past the last column appends, a negative one inserts in front.
        at = std::clamp(at, 0, columns);
        if (at < columns) {
            // Inserting through the model moves the existing rows' texts along with their columns.
            // Raising the column count can only add at the end, which is also the fallback if the
            // model declines.
            if (!model()->insertColumns(at, 1))
                at = columns;
        }
        if (at == columns)
            setColumnCount(columns + 1);
        // Inserted at the same position as the column, so formats and columns stay in step;
        // without LVCF_FMT the column is aligned left.
        m_columnFormats.insert(m_columnFormats.begin() + at, (col.mask & LVCF_FMT) ? col.fmt : LVCFMT_LEFT);
        QTreeWidgetItem* head = headerItem();
        head->setText(at, (col.mask & LVCF_TEXT) ? ItemTextOf(col.pszText) : QString());
        head->setTextAlignment(at, alignmentOf(m_columnFormats[static_cast<size_t>(at)]));
        // The parameter hides the method at(), hence this->at(i).
        for (int i = 0; i < count(); ++i)
            this->at(i)->setTextAlignment(at, alignmentOf(m_columnFormats[static_cast<size_t>(at)]));
        if (col.mask & LVCF_WIDTH)
            setColumnWidth(at, col.cx);
        return at;
    }
    bool setColumn(int at, const LVCOLUMN& col)
    {
        if (at < 0 || at >= columnCount())
            return false;
        if (col.mask & LVCF_TEXT)
            headerItem()->setText(at, ItemTextOf(col.pszText));
        if (col.mask & LVCF_FMT) {
            m_columnFormats[static_cast<size_t>(at)] = col.fmt;
            headerItem()->setTextAlignment(at, alignmentOf(col.fmt));
            // The alignment sits in the rows as well as in the heading, so a new format has to
            // reach them all.
            for (int i = 0; i < count(); ++i)
                this->at(i)->setTextAlignment(at, alignmentOf(col.fmt));
        }
        if (col.mask & LVCF_WIDTH)
            setWidth(at, col.cx);
        return true;
    }
    // Fills only the fields in col.mask. The sub-item returned is the column's current position,
    // not a value remembered from its insertion.
    bool getColumn(int at, LVCOLUMN& col) const
    {
        if (at < 0 || at >= columnCount())
            return false;
        if (col.mask & LVCF_TEXT)
            CopyItemText(headerItem()->text(at), col.pszText, col.cchTextMax);
        if (col.mask & LVCF_FMT)
            col.fmt = m_columnFormats[static_cast<size_t>(at)];
        if (col.mask & LVCF_WIDTH)
            col.cx = columnWidth(at);
        if (col.mask & LVCF_SUBITEM)
            col.iSubItem = at;
        return true;
    }
    bool setWidth(int at, int cx)
    {
        if (at < 0 || at >= columnCount())
            return false;
        // Two negative values are commands, not widths: fit the contents, or fit the contents and
        // the heading. For the second the larger wins, so contents of 80 under a heading of 120
        // give 120. Other negative widths count as 0.
        if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
            resizeColumnToContents(at);
            if (cx == LVSCW_AUTOSIZE_USEHEADER)
                setColumnWidth(at, std::max(columnWidth(at), header()->sectionSizeHint(at)));
        } else {
            setColumnWidth(at, std::max(cx, 0));
        }
        return true;
    }

    int nextItem(int start, UINT flags) const
    {
        // Looks at just the row directly above, whatever other flags are set: from row 0 there is
        // none and the result is -1.
        if (flags & LVNI_ABOVE) {
            int i = start - 1;
            return i >= 0 && i < count() ? i : -1;
        }
        // The start row itself is left out, so -1 begins at row 0. Selected and focused together
        // ask for a row that is both; with no flags the next row is returned.
        for (int i = std::max(start + 1, 0); i < count(); ++i) {
            if (flags & LVNI_BELOW)
                return i;
            UINT s = liveState(at(i));
            if ((flags & LVNI_SELECTED) && !(s & LVIS_SELECTED))
                continue;
            if ((flags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED))
                continue;
            return i;
        }
        return -1;
    }
    int find(int start, const LVFINDINFO& info) const
    {
        int n = count();
        // Takes at most one step per row, so a wrapping search ends. With 4 rows, start 2 and
        // LVFI_WRAP the order is 3, 0, 1, 2: the start row comes last. Without wrapping it ends
        // after row 3.
        for (int k = 0; k < n; ++k) {
            int i = start + 1 + k;
            if (i >= n) {
                if (!(info.flags & LVFI_WRAP))
                    return -1;
                i -= n;
            }
            ListItem* item = at(i);
            // A search by data ignores the text completely.
            if (info.flags & LVFI_PARAM) {
                if (item->lParam == info.lParam)
                    return i;
                continue;
            }
            QString wanted = ItemTextOf(info.psz);
            bool partial = info.flags & LVFI_PARTIAL;
            // Only the first column is compared, without regard to case; LVFI_PARTIAL accepts a
            // text that begins with the wanted one.
            if (partial ? item->text(0).startsWith(wanted, Qt::CaseInsensitive)
                        : QString::compare(item->text(0), wanted, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // Sorts a list of row numbers first and moves the rows afterwards, so during the comparisons
    // the list still has its old order. The comparison mustn't add or delete rows, because items
    // holds plain pointers to them.
    void sort(PFNLVCOMPARE compare, LPARAM lParamSort, bool byIndex)
    {
        std::vector<ListItem*> items;
        for (int i = 0; i < count(); ++i)
            items.push_back(at(i));
        std::vector<int> order(items.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        // A stable sort keeps rows that compare equal in their old order. The comparison gets row
        // numbers or the rows' lParam, depending on byIndex.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            LPARAM x = byIndex ? a : items[static_cast<size_t>(a)]->lParam;
            LPARAM y = byIndex ? b : items[static_cast<size_t>(b)]->lParam;
            return compare(x, y, lParamSort) < 0;
        });
        // Selection and focus belong to the model's rows and are lost when the items are taken
        // out, so both are recorded by item and put back below.
        std::vector<bool> selected;
        for (ListItem* item : items)
            selected.push_back(item->isSelected());
        ListItem* current = static_cast<ListItem*>(currentItem());
        ++m_quiet;
        QList<QTreeWidgetItem*> taken = takeTopLevelItems();
        // order holds old row numbers in new order: 2, 0, 1 puts the old third row first.
        for (int i : order)
            addTopLevelItem(items[static_cast<size_t>(i)]);
        for (size_t i = 0; i < items.size(); ++i)
            items[i]->setSelected(selected[i]);
        if (current)
            selectionModel()->setCurrentIndex(indexFromItem(current), QItemSelectionModel::NoUpdate);
        // Nothing needs reporting: reportedState has travelled with each item and matches its
        // restored selection and focus.
        --m_quiet;
    }
    QList<QTreeWidgetItem*> takeTopLevelItems()
    {
        QList<QTreeWidgetItem*> out;
        // Taking row 0 each time keeps the order. The items aren't deleted; whoever calls this has
        // to put them back or delete them.
        while (count() > 0)
            out.push_back(takeTopLevelItem(0));
        return out;
    }

    QRect itemRect(int i, int code) const
    {
        ListItem* item = at(i);
        if (!item)
            return QRect();
        QRect first = visualItemRect(item);
        QRect row(0, first.top(), std::max(header()->length() - header()->offset(), first.right() + 1), first.height());
        row.moveLeft(-header()->offset());
        if (code == LVIR_BOUNDS || code == LVIR_SELECTBOUNDS)
            return row;
        QRect icon = first;
        // Without an icon the width is 0. QRect::right() is then one less than left, so the label
        // below starts at the left edge of the cell; an icon of 16 at x = 0 ends at 15 and the
        // label starts at 16.
        icon.setWidth(item->icon(0).isNull() ? 0 : iconSize().width());
        if (code == LVIR_ICON)
            return icon;
        QRect label = first;
        label.setLeft(icon.right() + 1);
        return label;
    }
    QRect subItemRect(int i, int column) const
    {
        ListItem* item = at(i);
        // Column 0 is accepted even when the list has no columns yet.
        if (!item || column < 0 || column >= std::max(columnCount(), 1))
            return QRect();
        return visualRect(indexFromItem(item, column));
    }
    // Fills in all the result fields, also on a miss. The return value is the row or -1.
    int hitTest(LVHITTESTINFO& ht, bool subItems) const
    {
        QPoint p(ht.pt.x, ht.pt.y);
        ht.flags = 0;
        ht.iItem = -1;
        ht.iSubItem = 0;
        QRect client = viewport()->rect();
        if (p.y() < 0)
            ht.flags |= LVHT_ABOVE;
        if (p.y() >= client.height())
            ht.flags |= LVHT_BELOW;
        if (p.x() < 0)
            ht.flags |= LVHT_TOLEFT;
        if (p.x() >= client.width())
            ht.flags |= LVHT_TORIGHT;
        // A point outside can carry two flags, such as above and to the left. One inside but not
        // on a row gets LVHT_NOWHERE; both return -1.
        if (ht.flags)
            return -1;
        QModelIndex index = indexAt(p);
        if (!index.isValid()) {
            ht.flags = LVHT_NOWHERE;
            return -1;
        }
        ht.iItem = indexOf(itemFromIndex(index));
        ht.iSubItem = subItems ? index.column() : 0;
        // Whatever isn't the icon counts as label, including the cells of the other columns.
        ht.flags = itemRect(ht.iItem, LVIR_ICON).contains(p) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
        return ht.iItem;
    }

    // Describes a mouse action for the parent. A click on empty space gives a row of -1 and is
    // still reported.
    NMITEMACTIVATE activation(QPoint at) const
    {
        NMITEMACTIVATE nm{};
        LVHITTESTINFO ht{};
        ht.pt = AfxPointOf(at);
        nm.iItem = hitTest(ht, true);
        nm.iSubItem = ht.iSubItem;
        nm.ptAction = ht.pt;
        return nm;
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        m_pressed = true;
        QTreeWidget::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        bool pressed = m_pressed;
        // Cleared before Qt handles the release, so that code run from there doesn't find a press
        // still pending.
        m_pressed = false;
        QTreeWidget::mouseReleaseEvent(e);
        // Qt delivers the second press of a double click as a double click event, which leaves
        // m_pressed false. The sequence gives NM_CLICK, NM_DBLCLK and then nothing for the last
        // release.
        if (!pressed || e->button() != Qt::LeftButton || !alive())
            return;
        NMITEMACTIVATE nm = activation(e->position().toPoint());
        AfxNotifyParent(m_hWnd, NM_CLICK, &nm.hdr);
    }
    // Doesn't pass the event on, so Qt's own reactions to a double click don't take place.
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        NMITEMACTIVATE nm = activation(e->position().toPoint());
        AfxNotifyParent(m_hWnd, NM_DBLCLK, &nm.hdr);
    }
};

// Handles the window's messages: style first, then what item views share, then the list's own.
// Anything else goes to DefWindowProc.
LRESULT CALLBACK ListViewProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* list = AfxControlWidget<ReportListWidget>(hWnd);
    if (!list)
        return DefWindowProc(hWnd, message, wParam, lParam);
    // The style can be changed on the window without the widget being told, so it is compared at
    // each message.
    list->applyStyle();
    if (LRESULT result = 0; list->handleViewMessage(message, wParam, lParam, result))
        return result;
    // Both are read ahead of the switch for convenience. lv is a real pointer only for messages
    // whose lParam is an LVITEM, so other cases must not use it.
    auto* lv = reinterpret_cast<LVITEM*>(lParam);
    const int index = static_cast<int>(wParam);
    switch (message) {
    case WM_DESTROY:
        // Clears the rows while the window can still notify, so the parent gets its chance to
        // release the data of each one.
        list->removeAll();
        return 0;
    case WM_KEYDOWN: {
        NMLVKEYDOWN nm{};
        nm.wVKey = static_cast<WORD>(wParam);
        AfxNotifyParent(hWnd, LVN_KEYDOWN, &nm.hdr);
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
    case WM_RBUTTONUP: {
        NMITEMACTIVATE nm = list->activation(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        // A nonzero answer means the parent has dealt with the click, and the default handling is
        // skipped.
        if (AfxNotifyParent(hWnd, NM_RCLICK, &nm.hdr))
            return 0;
        return DefWindowProc(hWnd, message, wParam, lParam);
    }

    case LVM_GETITEMCOUNT: return list->count();
    case LVM_INSERTITEM: return lv ? list->insert(*lv) : -1;
    case LVM_DELETEITEM: return list->remove(index) ? TRUE : FALSE;
    case LVM_DELETEALLITEMS: list->removeAll(); return TRUE;
    case LVM_GETITEM: {
        ListItem* item = lv ? list->at(lv->iItem) : nullptr;
        if (!item)
            return FALSE;
        list->fillItem(item, *lv);
        return TRUE;
    }
    case LVM_SETITEM: {
        ListItem* item = lv ? list->at(lv->iItem) : nullptr;
        // Column 0 always exists as the row's own text, even in a list without columns; higher
        // ones must have been inserted.
        if (!item || lv->iSubItem < 0 || (lv->iSubItem > 0 && lv->iSubItem >= list->columnCount()))
            return FALSE;
        list->applyItem(item, *lv);
        return TRUE;
    }
    case LVM_SETITEMTEXT: {
        // The row comes from wParam; iItem in the structure isn't read for this message.
        ListItem* item = list->at(index);
        if (!item || !lv || lv->iSubItem < 0 || (lv->iSubItem > 0 && lv->iSubItem >= list->columnCount()))
            return FALSE;
        item->setText(lv->iSubItem, ItemTextOf(lv->pszText));
        return TRUE;
    }
    case LVM_GETITEMTEXT: {
        ListItem* item = list->at(index);
        if (!item || !lv)
            return 0;
        return CopyItemText(item->text(lv->iSubItem), lv->pszText, lv->cchTextMax);
    }
    case LVM_SETITEMSTATE:
        if (!lv)
            return FALSE;
        // Rows are changed one after the other, each with its own notifications, and the count is
        // read anew for each step because a handler may delete rows.
        if (index == -1) {
            for (int i = 0; i < list->count(); ++i)
                list->setItemState(list->at(i), lv->state, lv->stateMask);
            return TRUE;
        }
        if (!list->at(index))
            return FALSE;
        list->setItemState(list->at(index), lv->state, lv->stateMask);
        return TRUE;
    case LVM_GETITEMSTATE: {
        ListItem* item = list->at(index);
        return item ? static_cast<LRESULT>(list->itemState(item) & static_cast<UINT>(lParam)) : 0;
    }
    case LVM_GETNEXTITEM: return list->nextItem(index, static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT: return static_cast<LRESULT>(list->selectedItems().size());
    case LVM_FINDITEM:
        return lParam ? list->find(index, *reinterpret_cast<LVFINDINFO*>(lParam)) : -1;
    case LVM_ENSUREVISIBLE: {
        ListItem* item = list->at(index);
        if (!item)
            return FALSE;
        list->scrollToItem(item);
        return TRUE;
    }
    case LVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return FALSE;
        // The code is read from left before the result overwrites it. The right and bottom edges
        // are computed as start plus size, because RECT excludes its last edge while
        // QRect::right() names the last pixel inside.
        QRect r = list->itemRect(index, rect->left);
        // A zero-width rectangle is invalid to Qt but is a proper answer for the icon of a row
        // without one, so only a missing height counts as failure.
        if (!r.isValid() && r.height() <= 0)
            return FALSE;
        *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return FALSE;
        QRect r = list->subItemRect(index, rect->top);
        if (r.height() <= 0)
            return FALSE;
        *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
        return lParam ? list->hitTest(*reinterpret_cast<LVHITTESTINFO*>(lParam), message == LVM_SUBITEMHITTEST) : -1;
    case LVM_INSERTCOLUMN:
        return lParam ? list->insertColumn(index, *reinterpret_cast<LVCOLUMN*>(lParam)) : -1;
    case LVM_SETCOLUMN: return lParam && list->setColumn(index, *reinterpret_cast<LVCOLUMN*>(lParam)) ? TRUE : FALSE;
    case LVM_GETCOLUMN: return lParam && list->getColumn(index, *reinterpret_cast<LVCOLUMN*>(lParam)) ? TRUE : FALSE;
    case LVM_DELETECOLUMN:
        // The column leaves the model first; only if that works is its format erased, so the two
        // stay the same length.
        if (index < 0 || index >= list->columnCount() || !list->model()->removeColumns(index, 1))
            return FALSE;
        list->m_columnFormats.erase(list->m_columnFormats.begin() + index);
        return TRUE;
    case LVM_GETCOLUMNWIDTH: return index >= 0 && index < list->columnCount() ? list->columnWidth(index) : 0;
    // The cast to short restores the sign, so 0xFFFF becomes -1, LVSCW_AUTOSIZE, again.
    case LVM_SETCOLUMNWIDTH: return list->setWidth(index, static_cast<short>(LOWORD(lParam))) ? TRUE : FALSE;
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX:
        if (!lParam)
            return FALSE;
        list->sort(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), message == LVM_SORTITEMSEX);
        return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(list->setExtendedStyle(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam)));
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return static_cast<LRESULT>(list->m_exStyle);
    case LVM_GETTOPINDEX: {
        // The row under a point just inside the top left corner. An empty list gives 0.
        QTreeWidgetItem* top = list->itemAt(QPoint(1, 1));
        return top ? list->indexOf(top) : 0;
    }
    case LVM_GETCOUNTPERPAGE: {
        // Rows have uniform height, so the first stands for all. An empty list estimates from the
        // font, which also keeps the divisor above 0. The division drops a partly visible row: 205
        // / 20 gives 10.
        int h = list->count() > 0 ? list->visualItemRect(list->at(0)).height() : 0;
        if (h <= 0)
            h = list->fontMetrics().height() + 4;
        return list->viewport()->height() / h;
    }
    case LVM_GETSELECTIONMARK: return list->m_selectionMark;
    case LVM_SETSELECTIONMARK: {
        int old = list->m_selectionMark;
        list->m_selectionMark = static_cast<int>(lParam);
        return old;
    }
    case LVM_SETIMAGELIST: {
        int which = std::clamp(index, 0, 2);
        HIMAGELIST old = list->m_images[which];
        list->m_images[which] = reinterpret_cast<HIMAGELIST>(lParam);
        int cx = 0, cy = 0;
        // State images don't set the icon size, and a handle whose size can't be read leaves it as
        // it was.
        if (which != LVSIL_STATE && ImageList_GetIconSize(list->m_images[which], &cx, &cy))
            list->setIconSize(QSize(cx, cy));
        for (int i = 0; i < list->count(); ++i)
            list->refreshIcon(list->at(i));
        // The previous list is handed back and not destroyed, so it stays the caller's to release.
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(list->m_images[std::clamp(index, 0, 2)]);
    case LVM_SETBKCOLOR:
    // Both background messages set the same palette colour, so the later one decides.
    case LVM_SETTEXTBKCOLOR: AfxSetControlColor(list, QPalette::Base, static_cast<COLORREF>(lParam)); return TRUE;
    case LVM_SETTEXTCOLOR: AfxSetControlColor(list, QPalette::Text, static_cast<COLORREF>(lParam)); return TRUE;
    case LVM_GETBKCOLOR: return static_cast<LRESULT>(AfxControlColor(list, QPalette::Base));
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterListViewClass()
{
    // Makes repeated calls do nothing once the class is known.
    if (AfxFindWindowClass(WC_LISTVIEW))
        return;
    WNDCLASS wc{};
    // Asks for double click messages, which a window class doesn't get by default.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ListViewProc;
    wc.lpszClassName = WC_LISTVIEW;
    // The function passed along creates the widget for each new window of the class; ListViewProc
    // later finds it through the window handle.
    AfxRegisterWidgetClass(wc, [](HWND hWnd, QWidget* parent) -> QWidget* { return new ReportListWidget(hWnd, parent); });
}
