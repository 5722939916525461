// The "SysTreeView32" window class on a QTreeWidget: TVM_ messages become calls on the
// widget, and the user's clicks, keys and label edits become TVN_ and NM_ notifications.
#include "controls/ControlWindows.h"
#include "controls/ImageList.h"
#include "controls/ItemViewWidget.h"

#include "win32/Input.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <unordered_set>
#include <vector>

using afx::controls::CopyItemText;
using afx::controls::ItemTextOf;
using afx::controls::ItemViewWidget;

namespace {

// Adds to a QTreeWidgetItem what the control must remember for the program but the Qt item does
// not hold. Its address doubles as the HTREEITEM, so an item keeps its address from insert() until
// remove() deletes it; sorting moves the same objects about instead of making new ones.
class TreeItem : public QTreeWidgetItem {
public:
    // The program's own value, never interpreted here, only handed back in notifications and to
    // the sort callback.
    LPARAM lParam = 0;
    int image = 0;
    int selectedImage = 0;
    UINT keptState = 0;  // TVIS_ bits the widget does not hold itself
    int children = 0;    // cChildren as set, meaningful when childrenSet
    bool childrenSet = false;
};

// Null gives a null handle, so "no item" from next() reaches the caller as 0. The cast goes
// through TreeItem because item() turns the handle straight back into that type.
HTREEITEM handleOf(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(static_cast<TreeItem*>(item)); }

class TreeWidget;

// Paints rows at the control's item height and sends the label edit's end to the parent.
class TreeDelegate : public QStyledItemDelegate {
public:
    TreeDelegate(TreeWidget* tree);
    // Only the height is overridden; the width still follows the contents, which the
    // ResizeToContents column depends on.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        if (m_itemHeight > 0)
            s.setHeight(m_itemHeight);
        return s;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // initStyleOption is protected in Qt. This opens it to TreeWidget::parts, so that hit testing
    // measures with the option that painting uses.
    void prepare(QStyleOptionViewItem* option, const QModelIndex& index) const { initStyleOption(option, index); }
    // 0 leaves the row height to the style; a positive value fixes it for all rows.
    int m_itemHeight = 0;

private:
    TreeWidget* m_tree;
};

// The widget behind one tree window. TreeViewProc turns messages into calls here, Qt's events
// enter through the overridden handlers, and both meet in expand(), select() and edit(), where the
// parent can refuse a change. A notification can run parent code that deletes items, which is why
// item pointers are checked against m_items after one.
class TreeWidget : public ItemViewWidget {
public:
    TreeWidget(HWND hWnd, QWidget* parent) : ItemViewWidget(hWnd, parent)
    {
        setColumnCount(1);
        setHeaderHidden(true);
        header()->setStretchLastSection(true);
        header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        setSelectionMode(QAbstractItemView::SingleSelection);
        // Double clicks toggle items in mouseDoubleClickEvent instead, after the parent has had
        // its say.
        setExpandsOnDoubleClick(false);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFocusPolicy(Qt::StrongFocus);
        setItemDelegate(m_delegate = new TreeDelegate(this));
        applyStyle();
        // Qt's own moves of the current item come back through this signal. Those made by select()
        // are silenced with m_quiet, since select() reports them itself.
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& now, const QModelIndex& before) { selectionMoved(now, before); });
    }

    TreeDelegate* m_delegate;
    // The live items, and the test of whether a handle is valid. insert() adds, remove() erases,
    // and the size answers TVM_GETCOUNT. The set does not own the items; they belong to the Qt
    // tree.
    std::unordered_set<TreeItem*> m_items;
    HIMAGELIST m_normalImages = nullptr;
    HIMAGELIST m_stateImages = nullptr;
    TreeItem* m_dropHilite = nullptr;
    // Starts with all bits set so that the first applyStyle(), in the constructor, finds a
    // difference and runs.
    DWORD m_appliedStyle = 0xFFFFFFFF;
    // A counter rather than a flag because quiet sections nest: WM_DESTROY raises it around
    // removeAll(), and remove() raises it again for each item.
    int m_quiet = 0;                  // >0: selection changes send nothing
    UINT m_pendingAction = TVC_UNKNOWN;
    // The item whose label is being edited, otherwise null; edit() refuses a second edit while it
    // is set.
    TreeItem* m_editing = nullptr;
    // A QPointer because Qt decides when the editor is deleted; the pointer then turns null
    // instead of dangling.
    QPointer<QWidget> m_editor;
    bool m_editCancelled = false;
    // Set by a press and cleared by the release. The second press of a double click arrives as a
    // double-click event and does not set it, so the release that follows sends no further
    // NM_CLICK.
    bool m_pressed = false;
    QPoint m_pressPoint;                  // where the left button went down on an item,
    TreeItem* m_pPressedItem = nullptr;   // and on which: a drag from it begins past the drag distance

    TreeItem* item(HTREEITEM h) const
    {
        // The address is looked up before it is followed. Null and markers such as TVI_ROOT are
        // not in the set and give null, so messages that accept them have to test for them
        // separately.
        auto* t = reinterpret_cast<TreeItem*>(h);
        return t && m_items.count(t) ? t : nullptr;
    }
    TreeItem* typed(QTreeWidgetItem* i) const { return static_cast<TreeItem*>(i); }
    TreeItem* selected() const { return typed(currentItem()); }

    // Styles may change at any time through SetWindowLong; they are applied before each message.
    void applyStyle()
    {
        DWORD s = wndStyle();
        if (s == m_appliedStyle)
            return;
        // Holds just the bits that differ, so check marks survive an unrelated style change.
        // Switching TVS_CHECKBOXES on gives the existing items state 1, unchecked; switching it
        // off gives them 0, no box.
        DWORD changed = s ^ m_appliedStyle;
        m_appliedStyle = s;
        // Root items get a button only when both styles are present; TVS_HASBUTTONS alone leaves
        // them bare.
        setRootIsDecorated((s & TVS_LINESATROOT) && (s & TVS_HASBUTTONS));
        setItemsExpandable(true);
        if (changed & TVS_CHECKBOXES) {
            for (TreeItem* i : m_items)
                setStateImage(i, (s & TVS_CHECKBOXES) ? 1 : 0);
        }
        setSelectionBehavior(QAbstractItemView::SelectRows);
    }

    // State image 0: none; 1: unchecked; 2: checked; 3: the third (partly) state.
    void setStateImage(TreeItem* i, int index)
    {
        ++m_quiet;
        // Index 0 clears the role's data instead of unchecking the item: that makes the box vanish
        // and lets stateImage() return 0. An index above 3 is shown as unchecked.
        if (index <= 0) {
            i->setData(0, Qt::CheckStateRole, QVariant());
            i->setFlags(i->flags() & ~Qt::ItemIsUserCheckable);
        } else {
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(0, index == 2 ? Qt::Checked : index == 3 ? Qt::PartiallyChecked : Qt::Unchecked);
        }
        --m_quiet;
    }
    int stateImage(const TreeItem* i) const
    {
        QVariant v = i->data(0, Qt::CheckStateRole);
        if (!v.isValid())
            return 0;
        switch (static_cast<Qt::CheckState>(v.toInt())) {
        case Qt::Checked: return 2;
        case Qt::PartiallyChecked: return 3;
        default: return 1;
        }
    }

    void refreshIcon(TreeItem* i)
    {
        // An image index without a picture clears the icon. A missing picture for the selected
        // state falls back to the normal one, so that the icon does not disappear when the item is
        // selected.
        QImage normal = AfxImageListImage(m_normalImages, i->image);
        if (normal.isNull()) {
            i->setIcon(0, QIcon());
            return;
        }
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
        QImage chosen = AfxImageListImage(m_normalImages, i->selectedImage);
        icon.addPixmap(QPixmap::fromImage(chosen.isNull() ? normal : chosen), QIcon::Selected);
        i->setIcon(0, icon);
    }
    HIMAGELIST setImageList(int which, HIMAGELIST himl)
    {
        // The control owns neither list: the old handle goes back to the caller undestroyed. Only
        // a new normal list changes the icon size and rebuilds the icons of the items.
        HIMAGELIST& slot = which == TVSIL_STATE ? m_stateImages : m_normalImages;
        HIMAGELIST old = slot;
        slot = himl;
        if (which == TVSIL_NORMAL) {
            int cx = 0, cy = 0;
            if (ImageList_GetIconSize(himl, &cx, &cy))
                setIconSize(QSize(cx, cy));
            for (TreeItem* i : m_items)
                refreshIcon(i);
        }
        return old;
    }

    void updateChildIndicator(TreeItem* i)
    {
        // Without an explicit cChildren the button follows the real children. Once it is set, the
        // program's value wins, so an item can show a button while still empty and be filled when
        // TVN_ITEMEXPANDING arrives.
        if (!i->childrenSet) {
            i->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
            return;
        }
        i->setChildIndicatorPolicy(i->children != 0 ? QTreeWidgetItem::ShowIndicator
                                                    : QTreeWidgetItem::DontShowIndicator);
    }
    bool hasChildren(const TreeItem* i) const
    {
        if (i->childrenSet)
            return i->children != 0;
        return i->childCount() > 0;
    }

    UINT itemState(TreeItem* i) const
    {
        // Puts the state together from its several homes: Qt holds selection, expansion and the
        // check mark, m_dropHilite the drop mark, keptState the rest. A bold, checked item that is
        // expanded through expand() gives 0x10 | 0x20 | 0x40 | 0x2000 = 0x2070.
        UINT s = i->keptState & ~(TVIS_SELECTED | TVIS_EXPANDED | TVIS_STATEIMAGEMASK | TVIS_DROPHILITED);
        if (i->isSelected())
            s |= TVIS_SELECTED;
        if (i->isExpanded())
            s |= TVIS_EXPANDED;
        if (i == m_dropHilite)
            s |= TVIS_DROPHILITED;
        s |= INDEXTOSTATEIMAGEMASK(stateImage(i));
        return s;
    }
    void setItemState(TreeItem* i, UINT state, UINT mask)
    {
        // Only the bits named in mask are touched. Changes made this way send no notifications:
        // expansion goes straight to Qt instead of through expand(), and selection runs under
        // m_quiet.
        if (mask & TVIS_STATEIMAGEMASK)
            setStateImage(i, static_cast<int>((state & TVIS_STATEIMAGEMASK) >> 12));
        // Recording TVIS_EXPANDEDONCE also keeps a later TVM_EXPAND silent, since expand() reports
        // the program's own expansions only the first time.
        if (mask & TVIS_EXPANDED) {
            i->setExpanded(state & TVIS_EXPANDED);
            if (state & TVIS_EXPANDED)
                i->keptState |= TVIS_EXPANDEDONCE;
        }
        if (mask & TVIS_SELECTED) {
            ++m_quiet;
            if (state & TVIS_SELECTED)
                setCurrentItem(i);
            else
                i->setSelected(false);
            --m_quiet;
        }
        // Clearing the mark on an item that does not carry it must leave the real target alone, so
        // in that case the current target is passed back in.
        if (mask & TVIS_DROPHILITED)
            selectDropTarget((state & TVIS_DROPHILITED) ? i : (m_dropHilite == i ? nullptr : m_dropHilite));
        UINT kept = TVIS_BOLD | TVIS_CUT | TVIS_EXPANDEDONCE | TVIS_EXPANDPARTIAL | TVIS_OVERLAYMASK;
        // Replaces the masked bits and keeps the others. With keptState 0x50 (bold, expanded
        // once), mask 0x14 and state 0x04, the old bits shrink to 0x40 and the new one makes 0x44:
        // no longer bold, now cut, still expanded once.
        i->keptState = (i->keptState & ~(mask & kept)) | (state & mask & kept);
        QFont f = font();
        f.setBold(i->keptState & TVIS_BOLD);
        i->setFont(0, f);
        i->setForeground(0, (i->keptState & TVIS_CUT) ? palette().brush(QPalette::Disabled, QPalette::Text) : QBrush());
    }
    void selectDropTarget(TreeItem* target)
    {
        // At most one item carries the mark, so the old target gets its plain background back
        // before the new one is painted.
        if (m_dropHilite && m_items.count(m_dropHilite))
            m_dropHilite->setBackground(0, QBrush());
        m_dropHilite = target;
        if (target)
            target->setBackground(0, palette().highlight());
    }

    void fillItem(TreeItem* i, TVITEM& tv) const
    {
        if (tv.mask & TVIF_TEXT)
            CopyItemText(i->text(0), tv.pszText, tv.cchTextMax);
        if (tv.mask & TVIF_IMAGE)
            tv.iImage = i->image;
        if (tv.mask & TVIF_SELECTEDIMAGE)
            tv.iSelectedImage = i->selectedImage;
        if (tv.mask & TVIF_PARAM)
            tv.lParam = i->lParam;
        // A stateMask of 0 means all bits here. describe() relies on this: its zeroed TVITEM
        // receives the full state.
        if (tv.mask & TVIF_STATE)
            tv.state = itemState(i) & (tv.stateMask ? tv.stateMask : 0xFFFFFFFF);
        if (tv.mask & TVIF_CHILDREN)
            tv.cChildren = i->childrenSet ? i->children : (i->childCount() > 0 ? 1 : 0);
    }
    void applyItem(TreeItem* i, const TVITEM& tv)
    {
        if (tv.mask & TVIF_TEXT)
            i->setText(0, ItemTextOf(tv.pszText));
        if (tv.mask & TVIF_IMAGE)
            i->image = tv.iImage;
        if (tv.mask & TVIF_SELECTEDIMAGE)
            i->selectedImage = tv.iSelectedImage;
        // Done once, after both indexes are stored, so the icon is not built from one new and one
        // old index.
        if (tv.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE))
            refreshIcon(i);
        if (tv.mask & TVIF_PARAM)
            i->lParam = tv.lParam;
        if (tv.mask & TVIF_STATE)
            setItemState(i, tv.state, tv.stateMask);
        if (tv.mask & TVIF_CHILDREN) {
            i->childrenSet = true;
            i->children = tv.cChildren;
            updateChildIndicator(i);
        }
    }
    TVITEM describe(TreeItem* i) const
    {
        // A snapshot for a notification: being a copy, it still serves after remove() has taken
        // the item out of the set. Null gives a zeroed item, which is how "no old selection" is
        // reported. The text is left out; edit() and finishEdit() add their own.
        TVITEM tv{};
        if (!i)
            return tv;
        tv.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        tv.hItem = handleOf(i);
        fillItem(i, tv);
        return tv;
    }

    HTREEITEM insert(const TVINSERTSTRUCT& is)
    {
        // Qt's hidden root stands in as the parent of top-level items, so one insertChild call
        // serves every level.
        QTreeWidgetItem* parent = invisibleRootItem();
        if (is.hParent && is.hParent != TVI_ROOT) {
            parent = item(is.hParent);
            if (!parent)
                return nullptr;
        }
        auto* i = new TreeItem;
        // ItemIsEditable is left out on purpose: edit() grants it only for as long as an edit
        // lasts.
        i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (wndStyle() & TVS_CHECKBOXES)
            setStateImage(i, 1);
        m_items.insert(i);
        TVITEM tv = is.item;
        // The state waits until the item is in the tree, because Qt keeps expansion and selection
        // in the view and a loose item has none. The text goes in now, since TVI_SORT compares it
        // below.
        tv.mask &= ~TVIF_STATE;
        applyItem(i, tv);
        int at = parent->childCount();
        if (is.hInsertAfter == TVI_FIRST) {
            at = 0;
        } else if (is.hInsertAfter == TVI_SORT) {
            at = 0;
            // The <= puts a new item after its equals: "mango" going into "apple", "Mango",
            // "zebra" passes the first two and ends with at == 2.
            while (at < parent->childCount() &&
                   QString::compare(parent->child(at)->text(0), i->text(0), Qt::CaseInsensitive) <= 0)
                ++at;
        } else if (is.hInsertAfter && is.hInsertAfter != TVI_LAST) {
            TreeItem* after = item(is.hInsertAfter);
            // A sibling that is unknown or sits under another parent gives -1, and the item goes
            // to the end.
            int idx = after ? parent->indexOfChild(after) : -1;
            if (idx >= 0)
                at = idx + 1;
        }
        ++m_quiet;
        parent->insertChild(at, i);
        --m_quiet;
        updateChildIndicator(i);
        if (is.item.mask & TVIF_STATE)
            setItemState(i, is.item.state, is.item.stateMask);
        return handleOf(i);
    }

    // Deletes an item and its subtree, telling the parent about each item (children first).
    void remove(TreeItem* i)
    {
        // Runs from the last child down, so that removing one does not shift the indexes still to
        // come.
        for (int c = i->childCount() - 1; c >= 0; --c)
            remove(typed(i->child(c)));
        NMTREEVIEW nm{};
        nm.action = TVC_UNKNOWN;
        nm.itemOld = describe(i);
        // The item is described first, since the parent finds its lParam in itemOld. It is erased
        // before the notice goes out, so a message the handler sends about this handle is answered
        // as for an unknown item and can't delete it a second time.
        m_items.erase(i);
        if (m_dropHilite == i)
            m_dropHilite = nullptr;
        AfxNotifyParent(m_hWnd, TVN_DELETEITEM, &nm.hdr);
        // Deleting the current item makes Qt choose another one; m_quiet keeps that move from
        // being reported.
        ++m_quiet;
        delete i;
        --m_quiet;
    }
    void removeAll()
    {
        for (int c = topLevelItemCount() - 1; c >= 0; --c)
            remove(typed(topLevelItem(c)));
    }

    // Expanding and collapsing, with TVN_ITEMEXPANDING (which can refuse) and TVN_ITEMEXPANDED.
    BOOL expand(TreeItem* i, UINT code, UINT action, bool byUser)
    {
        if (!i)
            return FALSE;
        // The low two bits are the operation: 1 collapse, 2 expand, 3 toggle. Flags lie above
        // them, so 0x8001 is a collapse with TVE_COLLAPSERESET.
        UINT op = code & 0x0003;
        bool open = op == TVE_EXPAND || (op == TVE_TOGGLE && !i->isExpanded());
        if (op == 0)
            return FALSE;
        // A reset throws the children away, with a TVN_DELETEITEM for each item, and forgets that
        // the item was ever expanded. The next expansion therefore notifies again, and the parent
        // can refill it.
        if (!open && (code & TVE_COLLAPSERESET)) {
            for (int c = i->childCount() - 1; c >= 0; --c)
                remove(typed(i->child(c)));
            i->keptState &= ~TVIS_EXPANDEDONCE;
        }
        if (open == i->isExpanded())
            return open ? TRUE : FALSE;
        // User actions are always reported. Of the program's own calls only the first expansion
        // is, so that a parent filling items on demand gets its chance; a collapse by message
        // stays silent.
        bool notify = byUser || (open && !(i->keptState & TVIS_EXPANDEDONCE));
        NMTREEVIEW nm{};
        nm.action = open ? TVE_EXPAND : TVE_COLLAPSE;
        nm.itemNew = describe(i);
        if (notify && AfxNotifyParent(m_hWnd, TVN_ITEMEXPANDING, &nm.hdr))
            return FALSE;
        // The handler may have deleted the item while answering.
        if (!m_items.count(i))
            return FALSE;
        // Tested after the notification because the handler may just have added the children. Both
        // conditions count: an item can be marked as having children while empty, or marked as
        // having none while it holds some.
        if (open && !hasChildren(i) && i->childCount() == 0) {
            // Nothing to show: the parent's answer left the item childless.
            return FALSE;
        }
        i->setExpanded(open);
        if (open)
            i->keptState |= TVIS_EXPANDEDONCE;
        // A collapse that hides the selection moves it to the collapsed item.
        if (!open) {
            // Climbs from the current item; if i turns up as an ancestor, i becomes the selection.
            // That goes through select(), so the parent is asked and may refuse, in which case the
            // item stays collapsed all the same.
            for (QTreeWidgetItem* s = currentItem(); s; s = s->parent())
                if (s->parent() == i) {
                    select(i, action);
                    break;
                }
        }
        if (notify && m_items.count(i)) {
            // Built afresh so that itemNew carries the state after the change.
            nm = NMTREEVIEW{};
            nm.action = open ? TVE_EXPAND : TVE_COLLAPSE;
            nm.itemNew = describe(i);
            AfxNotifyParent(m_hWnd, TVN_ITEMEXPANDED, &nm.hdr);
        }
        return TRUE;
    }

    // Moves the selection with TVN_SELCHANGING (which can refuse) and TVN_SELCHANGED.
    BOOL select(TreeItem* target, UINT action)
    {
        TreeItem* old = selected();
        // Already current and selected, so there is nothing to ask or report. An item can be
        // current without being selected, for instance after its TVIS_SELECTED bit was cleared,
        // and then takes the full path.
        if (old == target && (!target || target->isSelected()))
            return TRUE;
        NMTREEVIEW nm{};
        nm.action = action;
        nm.itemOld = describe(old);
        nm.itemNew = describe(target);
        if (AfxNotifyParent(m_hWnd, TVN_SELCHANGING, &nm.hdr))
            return FALSE;
        // The TVN_SELCHANGING handler may have deleted the target.
        if (target && !m_items.count(target))
            return FALSE;
        m_pendingAction = action;
        // The parent has been asked and is told below, so both the question in selectionCommand()
        // and the report in selectionMoved() are held back during the move.
        ++m_quiet;
        if (target) {
            setCurrentItem(target);
        } else {
            clearSelection();
            setCurrentItem(nullptr);
        }
        --m_quiet;
        sendSelChanged(old, target, action);
        return TRUE;
    }
    void sendSelChanged(TreeItem* old, TreeItem* now, UINT action)
    {
        if (!alive())
            return;
        NMTREEVIEW nm{};
        nm.action = action;
        // The old item may have been deleted meanwhile. It is looked up before it is read, and a
        // deleted one is reported as an empty item.
        nm.itemOld = describe(old && m_items.count(old) ? old : nullptr);
        nm.itemNew = describe(now);
        AfxNotifyParent(m_hWnd, TVN_SELCHANGED, &nm.hdr);
    }
    // A change of the current item the user made (or Qt made, deleting the current item).
    void selectionMoved(const QModelIndex& now, const QModelIndex& before)
    {
        if (m_quiet)
            return;
        UINT action = m_pendingAction;
        m_pendingAction = TVC_UNKNOWN;
        sendSelChanged(typed(itemFromIndex(before)), typed(itemFromIndex(now)), action);
    }

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override
    {
        // Qt asks here how an event should change the selection, so this is where TVN_SELCHANGING
        // goes out for moves that do not come through select(). If the parent refuses, NoUpdate
        // leaves the selection as it is. Under m_quiet the parent is not asked.
        auto flags = QTreeWidget::selectionCommand(index, event);
        if (m_quiet || !index.isValid() || !(flags & QItemSelectionModel::Select))
            return flags;
        // Qt declares this method const, but the cause of the move has to be stored for
        // selectionMoved().
        auto* self = const_cast<TreeWidget*>(this);
        TreeItem* next = typed(itemFromIndex(index));
        TreeItem* old = selected();
        if (next == old && next && next->isSelected())
            return flags;
        UINT action = TVC_UNKNOWN;
        if (event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove))
            action = TVC_BYMOUSE;
        else if (event && event->type() == QEvent::KeyPress)
            action = TVC_BYKEYBOARD;
        NMTREEVIEW nm{};
        nm.action = action;
        nm.itemOld = describe(old);
        nm.itemNew = describe(next);
        if (AfxNotifyParent(m_hWnd, TVN_SELCHANGING, &nm.hdr))
            return QItemSelectionModel::NoUpdate;
        self->m_pendingAction = action;
        return flags;
    }

    // The rectangles of an item's parts, in client (viewport) coordinates.
    struct Parts {
        // A part the item does not have keeps the default empty rectangle, which contains no
        // point, so hitTest() needs no extra check before contains().
        QRect row, check, icon, label;
    };
    Parts parts(TreeItem* i) const
    {
        Parts r;
        QModelIndex index = indexFromItem(i);
        r.row = visualRect(index);
        // An item that is not laid out, such as one under a collapsed parent, has no rectangle;
        // all its parts stay empty.
        if (!r.row.isValid())
            return r;
        QStyleOptionViewItem opt;
        initViewItemOption(&opt);
        opt.rect = r.row;
        m_delegate->prepare(&opt, index);
        QStyle* s = QTreeWidget::style();
        if (opt.features & QStyleOptionViewItem::HasCheckIndicator)
            r.check = s->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
        if (opt.features & QStyleOptionViewItem::HasDecoration)
            r.icon = s->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, this);
        r.label = s->subElementRect(QStyle::SE_ItemViewItemText, &opt, this);
        // Shrinks the label from the rest of the row to the text. With a margin of 3 and text 40
        // pixels wide it becomes 46 in a space of 200, and 30 in a space of 30. Clicks past it
        // then count as TVHT_ONITEMRIGHT.
        int margin = s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        int width = QFontMetrics(opt.font).horizontalAdvance(i->text(0)) + 2 * margin;
        r.label.setWidth(std::min(r.label.width(), std::max(width, 2 * margin)));
        return r;
    }

    HTREEITEM hitTest(TVHITTESTINFO& ht) const
    {
        QPoint p(ht.pt.x, ht.pt.y);
        QRect client = viewport()->rect();
        ht.flags = 0;
        ht.hItem = nullptr;
        // Outside the client area only directions are returned, and two can combine: (-1, -1)
        // gives TVHT_TOLEFT | TVHT_ABOVE.
        if (p.x() < 0)
            ht.flags |= TVHT_TOLEFT;
        if (p.x() >= client.width())
            ht.flags |= TVHT_TORIGHT;
        if (p.y() < 0)
            ht.flags |= TVHT_ABOVE;
        if (p.y() >= client.height())
            ht.flags |= TVHT_BELOW;
        if (ht.flags)
            return nullptr;
        TreeItem* i = typed(itemAt(p));
        if (!i) {
            ht.flags = TVHT_NOWHERE;
            return nullptr;
        }
        Parts r = parts(i);
        ht.hItem = handleOf(i);
        // The item's own parts are tried first, then the space around them. With the row starting
        // at x = 40 and an indentation of 20, x = 25 is the button if the item has children, while
        // x = 10 is TVHT_ONITEMINDENT.
        if (r.check.contains(p))
            ht.flags = TVHT_ONITEMSTATEICON;
        else if (r.icon.contains(p))
            ht.flags = TVHT_ONITEMICON;
        else if (r.label.contains(p))
            ht.flags = TVHT_ONITEMLABEL;
        else if (p.x() < r.row.left())
            ht.flags = (p.x() >= r.row.left() - indentation() && hasChildren(i)) ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
        else if (p.x() < std::min({r.check.isValid() ? r.check.left() : INT_MAX, r.icon.isValid() ? r.icon.left() : INT_MAX,
                                   r.label.left()}))
            ht.flags = TVHT_ONITEMINDENT;
        else
            ht.flags = TVHT_ONITEMRIGHT;
        return ht.hItem;
    }

    TreeItem* next(TreeItem* i, UINT code) const
    {
        switch (code) {
        case TVGN_ROOT: return typed(topLevelItem(0));
        case TVGN_CARET: return selected();
        case TVGN_DROPHILITE: return m_dropHilite;
        case TVGN_FIRSTVISIBLE: return typed(itemAt(QPoint(0, 0)));
        case TVGN_LASTVISIBLE: {
            // Follows the last child down through expanded items only. The result may lie below
            // the visible part of the window, and is null for an empty tree.
            QTreeWidgetItem* last = topLevelItem(topLevelItemCount() - 1);
            while (last && last->isExpanded() && last->childCount() > 0)
                last = last->child(last->childCount() - 1);
            return typed(last);
        }
        case TVGN_CHILD: {
            if (!i)
                return typed(topLevelItem(0));
            return typed(i->child(0));
        }
        default: break;
        }
        if (!i)
            return nullptr;
        // parent() is null for a top-level item, so its siblings are found through the hidden
        // root. TVGN_PARENT still uses parent() itself and answers null for a root.
        QTreeWidgetItem* parent = i->parent() ? i->parent() : invisibleRootItem();
        int at = parent->indexOfChild(i);
        switch (code) {
        case TVGN_NEXT: return typed(parent->child(at + 1));
        case TVGN_PREVIOUS: return at > 0 ? typed(parent->child(at - 1)) : nullptr;
        case TVGN_PARENT: return typed(i->parent());
        case TVGN_NEXTVISIBLE: return typed(itemBelow(i));
        case TVGN_PREVIOUSVISIBLE: return typed(itemAbove(i));
        default: return nullptr;
        }
    }

    // Sorts the children of an item (the roots for none) by text or by the caller's comparison.
    void sortChildren(QTreeWidgetItem* parent, bool recurse, PFNTVCOMPARE compare, LPARAM lParamSort)
    {
        if (!parent)
            parent = invisibleRootItem();
        std::vector<TreeItem*> kids;
        for (int c = 0; c < parent->childCount(); ++c)
            kids.push_back(typed(parent->child(c)));
        // A strict "comes before": equal items answer false both ways, as the standard sort
        // requires.
        auto less = [&](TreeItem* a, TreeItem* b) {
            if (compare)
                return compare(a->lParam, b->lParam, lParamSort) < 0;
            return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive) < 0;
        };
        // Children already in order are left in place, which spares the view the removal and its
        // side effects.
        if (!std::is_sorted(kids.begin(), kids.end(), less)) {
            std::vector<bool> open;
            // Taking the children out makes the view forget which of them were expanded, so that
            // is noted first and set again once they are back.
            for (TreeItem* k : kids)
                open.push_back(k->isExpanded());
            TreeItem* current = selected();
            ++m_quiet;
            std::vector<size_t> order(kids.size());
            for (size_t n = 0; n < order.size(); ++n)
                order[n] = n;
            // Sorts indexes instead of the items, so that open[] still matches kids[] afterwards.
            // Being stable, it keeps equals in their old order: "b", "A", "a" gives the order 1,
            // 2, 0, that is "A", "a", "b".
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(kids[a], kids[b]); });
            QList<QTreeWidgetItem*> taken = parent->takeChildren();
            for (size_t n : order)
                parent->addChild(kids[n]);
            for (size_t n = 0; n < kids.size(); ++n)
                kids[n]->setExpanded(open[n]);
            if (current)
                setCurrentItem(current);
            --m_quiet;
        }
        if (recurse)
            for (TreeItem* k : kids)
                sortChildren(k, true, compare, lParamSort);
    }

    // AllEditTriggers marks an edit asked for by the program or by F2. It gets past the
    // TVS_EDITLABELS test in edit(), which other triggers must meet.
    bool startEdit(TreeItem* i) { return edit(indexFromItem(i), AllEditTriggers, nullptr); }
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        TreeItem* i = typed(itemFromIndex(index));
        if (!i || (trigger != AllEditTriggers && !(wndStyle() & TVS_EDITLABELS)) || m_editing)
            return false;
        NMTVDISPINFO di{};
        di.item = describe(i);
        // pszText points into this array, so it has to outlive the notification. The size is in
        // UTF-8 bytes plus the terminator: "Docs" gives 5.
        QByteArray text = i->text(0).toUtf8();
        di.item.mask |= TVIF_TEXT;
        di.item.pszText = text.data();
        di.item.cchTextMax = static_cast<int>(text.size()) + 1;
        if (AfxNotifyParent(m_hWnd, TVN_BEGINLABELEDIT, &di.hdr) || !m_items.count(i))
            return false;
        // QTreeWidget::edit refuses an item without this flag. It is taken away again in
        // finishEdit(), or just below if no editor opens.
        i->setFlags(i->flags() | Qt::ItemIsEditable);
        m_editing = i;
        m_editCancelled = false;
        bool started = QTreeWidget::edit(index, AllEditTriggers, event);
        if (!started) {
            m_editing = nullptr;
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        }
        return started;
    }
    // The end of an edit: the parent accepts the new text or keeps the old one.
    void finishEdit(const QString* text)
    {
        TreeItem* i = m_editing;
        // Cleared before the parent is told, so that closing the editor afterwards does not report
        // the same edit twice.
        m_editing = nullptr;
        if (!i || !m_items.count(i))
            return;
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        NMTVDISPINFO di{};
        di.item = describe(i);
        QByteArray bytes = text ? text->toUtf8() : QByteArray();
        di.item.mask |= TVIF_TEXT;
        // A null pszText tells the parent that the edit was cancelled; an empty text is a real
        // answer and has a pointer.
        di.item.pszText = text ? bytes.data() : nullptr;
        di.item.cchTextMax = text ? static_cast<int>(bytes.size()) + 1 : 0;
        LRESULT accepted = AfxNotifyParent(m_hWnd, TVN_ENDLABELEDIT, &di.hdr);
        // The new text is stored only if the parent answers nonzero, and only if its handler has
        // not deleted the item.
        if (text && accepted && m_items.count(i))
            i->setText(0, *text);
    }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // This is the hint for an abandoned edit, such as one ended with Escape. After a commit
        // m_editing is already null, so only the editor is left to close.
        if (hint == QAbstractItemDelegate::RevertModelCache && m_editing)
            finishEdit(nullptr);
        QTreeWidget::closeEditor(editor, hint);
    }
    void endEditNow(bool cancel)
    {
        // If the editor is gone but the edit was never finished, the edit is reported as
        // cancelled, so that m_editing does not block later edits.
        QWidget* editor = m_editing ? m_editor.data() : nullptr;
        if (!editor) {
            if (m_editing)
                finishEdit(nullptr);
            return;
        }
        if (cancel) {
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return;
        }
        // Committing comes first: it carries the text through setModelData() to finishEdit().
        // Closing the editor before that would lose it.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

    // The user's input: the window procedure has seen the message and let the control act.
    void mousePressEvent(QMouseEvent* e) override
    {
        QPoint p = e->position().toPoint();
        TVHITTESTINFO ht{};
        ht.pt = AfxPointOf(p);
        TreeItem* i = item(hitTest(ht));
        m_pressed = true;
        // Only a left press on the label or icon can turn into a drag; presses on the button,
        // check box or empty space clear the candidate.
        m_pPressedItem = e->button() == Qt::LeftButton && (ht.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON)) ? i : nullptr;
        m_pressPoint = p;
        // The button toggles the item without selecting it, and Qt does not get the press.
        if (i && e->button() == Qt::LeftButton && (ht.flags & TVHT_ONITEMBUTTON)) {
            expand(i, TVE_TOGGLE, TVC_BYMOUSE, true);
            e->accept();
            return;
        }
        if (i && e->button() == Qt::LeftButton && (ht.flags & TVHT_ONITEMSTATEICON)) {
            // A click on the check box toggles it without the delegate's own handling.
            select(i, TVC_BYMOUSE);
            if (m_items.count(i)) {
                // Checked goes to unchecked; both unchecked (1) and partly checked (3) go to
                // checked.
                int s = stateImage(i);
                setStateImage(i, s == 2 ? 1 : 2);
            }
            e->accept();
            return;
        }
        // The parent may refuse the new selection before Qt moves the current item.
        if (i && e->button() == Qt::LeftButton && i != selected()) {
            // If the parent refuses, or the item is gone, Qt never sees the press and so can't
            // move the current item by itself.
            if (!select(i, TVC_BYMOUSE) || !m_items.count(i))
                return;
        }
        // The selection has been settled above, so whatever Qt does with it on this press is
        // neither asked about nor reported again.
        ++m_quiet;
        QTreeWidget::mousePressEvent(e);
        --m_quiet;
    }
    // A left drag from an item past the drag distance: TVN_BEGINDRAG, unless drags are off;
    // the parent runs the drag itself.
    void mouseMoveEvent(QMouseEvent* e) override
    {
        TreeItem* i = m_pPressedItem;
        // The distance adds both axes: from (10, 10) to (16, 14) is 6 + 4 = 10, enough when the
        // drag distance is 10.
        if (i && (e->buttons() & Qt::LeftButton) &&
            (e->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before sending, so one press starts at most one drag.
            m_pPressedItem = nullptr;
            if (!(wndStyle() & TVS_DISABLEDRAGDROP) && m_items.count(i)) {
                NMTREEVIEW nm{};
                nm.action = 0;
                nm.itemNew = describe(i);
                // The place of the press, not the present position, so the parent can see which
                // point of the item was grabbed.
                nm.ptDrag = AfxPointOf(m_pressPoint);
                AfxNotifyParent(m_hWnd, TVN_BEGINDRAG, &nm.hdr);
                return;
            }
        }
        QTreeWidget::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        m_pPressedItem = nullptr;
        bool pressed = m_pressed;
        m_pressed = false;
        QTreeWidget::mouseReleaseEvent(e);
        if (pressed && e->button() == Qt::LeftButton && alive())
            AfxNotifyParent(m_hWnd, NM_CLICK);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        TVHITTESTINFO ht{};
        ht.pt = AfxPointOf(e->position().toPoint());
        TreeItem* i = item(hitTest(ht));
        // A nonzero answer from the parent means it has dealt with the double click, and the item
        // is not toggled.
        if (AfxNotifyParent(m_hWnd, NM_DBLCLK) || !alive())
            return;
        if (i && m_items.count(i) && (ht.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON)))
            expand(i, TVE_TOGGLE, TVC_BYMOUSE, true);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        TreeItem* i = selected();
        switch (e->key()) {
        // Right works in two steps: it opens a closed item, and on an open one moves to the first
        // child. Left mirrors this by closing, then moving to the parent.
        case Qt::Key_Right:
            if (i && !i->isExpanded() && hasChildren(i))
                expand(i, TVE_EXPAND, TVC_BYKEYBOARD, true);
            else if (i && i->childCount() > 0)
                select(typed(i->child(0)), TVC_BYKEYBOARD);
            return;
        case Qt::Key_Left:
            if (i && i->isExpanded())
                expand(i, TVE_COLLAPSE, TVC_BYKEYBOARD, true);
            else if (i && i->parent())
                select(typed(i->parent()), TVC_BYKEYBOARD);
            return;
        case Qt::Key_Plus:
            if (i)
                expand(i, TVE_EXPAND, TVC_BYKEYBOARD, true);
            return;
        case Qt::Key_Minus:
            if (i)
                expand(i, TVE_COLLAPSE, TVC_BYKEYBOARD, true);
            return;
        case Qt::Key_F2:
            if (i && (wndStyle() & TVS_EDITLABELS))
                startEdit(i);
            return;
        case Qt::Key_Space:
            // Without check boxes Space goes on to Qt's own handling.
            if (i && (wndStyle() & TVS_CHECKBOXES)) {
                setStateImage(i, stateImage(i) == 2 ? 1 : 2);
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            AfxNotifyParent(m_hWnd, NM_RETURN);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // The parent may refuse the move before Qt changes the current item.
            auto action = e->key() == Qt::Key_Up     ? MoveUp
                          : e->key() == Qt::Key_Down ? MoveDown
                          : e->key() == Qt::Key_Home ? MoveHome
                          : e->key() == Qt::Key_End  ? MoveEnd
                          : e->key() == Qt::Key_PageUp ? MovePageUp
                                                       : MovePageDown;
            // moveCursor() only works out where the key leads; the current item does not change
            // until select() has asked the parent.
            TreeItem* target = typed(itemFromIndex(moveCursor(action, e->modifiers())));
            if (target && target != i && select(target, TVC_BYKEYBOARD) && m_items.count(target))
                scrollToItem(target);
            return;
        }
        default: break;
        }
        QTreeWidget::keyPressEvent(e);
    }
};

TreeDelegate::TreeDelegate(TreeWidget* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

QWidget* TreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Remembered so that endEditNow() can commit or close it from outside.
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    m_tree->m_editor = editor;
    return editor;
}

void TreeDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const
{
    // Qt calls this to commit an edit. Nothing is written to the model here; finishEdit() stores
    // the text if the parent accepts it.
    auto* line = qobject_cast<QLineEdit*>(editor);
    QString text = line ? line->text() : QString();
    m_tree->finishEdit(&text);
}

// Receives the messages that CTreeCtrl or any other sender addresses to the window. Handles go
// through item() first, so a message that needs an item answers FALSE or 0 for an unknown one.
LRESULT CALLBACK TreeViewProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* tree = AfxControlWidget<TreeWidget>(hWnd);
    if (!tree)
        return DefWindowProc(hWnd, message, wParam, lParam);
    tree->applyStyle();
    // Gets the first look at each message; the cases below see only what it declines.
    if (LRESULT result = 0; tree->handleViewMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_DESTROY:
        // The edit ends before the items go, because finishEdit() can report the cancelled edit
        // only while its item is still in m_items. Removing the items then sends their
        // TVN_DELETEITEM notices while the window can still do so.
        tree->endEditNow(true);
        ++tree->m_quiet;
        tree->removeAll();
        --tree->m_quiet;
        return 0;
    case WM_KEYDOWN: {
        NMTVKEYDOWN nm{};
        nm.wVKey = static_cast<WORD>(wParam);
        AfxNotifyParent(hWnd, TVN_KEYDOWN, &nm.hdr);
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
    case WM_RBUTTONUP:
        if (AfxNotifyParent(hWnd, NM_RCLICK))
            return 0;
        return DefWindowProc(hWnd, message, wParam, lParam);

    case TVM_INSERTITEM:
        return lParam ? reinterpret_cast<LRESULT>(tree->insert(*reinterpret_cast<TVINSERTSTRUCT*>(lParam))) : 0;
    case TVM_DELETEITEM: {
        auto h = reinterpret_cast<HTREEITEM>(lParam);
        if (!h || h == TVI_ROOT) {
            tree->removeAll();
            return TRUE;
        }
        TreeItem* i = tree->item(h);
        if (!i)
            return FALSE;
        tree->remove(i);
        return TRUE;
    }
    case TVM_EXPAND:
        // Passing false for byUser limits the notifications to the item's first expansion.
        return tree->expand(tree->item(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam), TVC_UNKNOWN, false);
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        // The handle comes in through the rectangle's memory and has to be read before the result
        // is written over it.
        TreeItem* i = rect ? tree->item(*reinterpret_cast<HTREEITEM*>(lParam)) : nullptr;
        if (!i)
            return FALSE;
        // One collapsed ancestor at any level is enough to hide the item.
        for (QTreeWidgetItem* p = i->parent(); p; p = p->parent())
            if (!p->isExpanded())
                return FALSE;
        auto r = tree->parts(i);
        // The whole line runs across the full width, indentation included. RECT's right and bottom
        // lie just outside, hence left + width: 20 and 46 give 66, where QRect::right() would say
        // 65.
        QRect q = wParam ? r.label : QRect(0, r.row.top(), tree->viewport()->width(), r.row.height());
        if (!q.isValid())
            return FALSE;
        *rect = RECT{q.left(), q.top(), q.left() + q.width(), q.top() + q.height()};
        return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(tree->m_items.size());
    case TVM_GETINDENT: return tree->indentation();
    case TVM_SETINDENT: tree->setIndentation(static_cast<int>(wParam)); return 0;
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? tree->m_stateImages : tree->m_normalImages);
    case TVM_SETIMAGELIST:
        return reinterpret_cast<LRESULT>(tree->setImageList(static_cast<int>(wParam), reinterpret_cast<HIMAGELIST>(lParam)));
    case TVM_GETNEXTITEM: {
        auto h = reinterpret_cast<HTREEITEM>(lParam);
        TreeItem* from = tree->item(h);
        UINT code = static_cast<UINT>(wParam) & 0x0F;
        bool needsItem = code == TVGN_NEXT || code == TVGN_PREVIOUS || code == TVGN_PARENT ||
                         code == TVGN_NEXTVISIBLE || code == TVGN_PREVIOUSVISIBLE;
        if (needsItem && !from)
            return 0;
        // An unknown handle is turned away here, because next() takes a null start for TVGN_CHILD
        // as the top level and would return the first root.
        if (code == TVGN_CHILD && h && h != TVI_ROOT && !from)
            return 0;
        return reinterpret_cast<LRESULT>(handleOf(tree->next(from, code)));
    }
    case TVM_SELECTITEM: {
        auto h = reinterpret_cast<HTREEITEM>(lParam);
        TreeItem* i = tree->item(h);
        // Otherwise a stale handle would look like null and clear the selection. TVI_ROOT is
        // turned away too.
        if (h && !i)
            return FALSE;
        switch (wParam & 0x0F) {
        case TVGN_CARET:
            // Ancestors are opened first so that the item can be shown. The parent may refuse an
            // expansion; the selection is then tried all the same.
            if (i)
                for (QTreeWidgetItem* p = i->parent(); p; p = p->parent())
                    tree->expand(tree->typed(p), TVE_EXPAND, TVC_UNKNOWN, false);
            if (!tree->select(i, TVC_UNKNOWN))
                return FALSE;
            if (i)
                tree->scrollToItem(i);
            return TRUE;
        case TVGN_DROPHILITE: tree->selectDropTarget(i); return TRUE;
        case TVGN_FIRSTVISIBLE:
            if (i)
                tree->scrollToItem(i, QAbstractItemView::PositionAtTop);
            return i ? TRUE : FALSE;
        default: return FALSE;
        }
    }
    case TVM_GETITEM: {
        auto* tv = reinterpret_cast<TVITEM*>(lParam);
        TreeItem* i = tv ? tree->item(tv->hItem) : nullptr;
        if (!i)
            return FALSE;
        tree->fillItem(i, *tv);
        return TRUE;
    }
    case TVM_SETITEM: {
        auto* tv = reinterpret_cast<TVITEM*>(lParam);
        TreeItem* i = tv ? tree->item(tv->hItem) : nullptr;
        if (!i)
            return FALSE;
        tree->applyItem(i, *tv);
        return TRUE;
    }
    case TVM_GETITEMSTATE: {
        TreeItem* i = tree->item(reinterpret_cast<HTREEITEM>(wParam));
        return i ? static_cast<LRESULT>(tree->itemState(i) & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_EDITLABEL: {
        TreeItem* i = tree->item(reinterpret_cast<HTREEITEM>(lParam));
        if (!i)
            return 0;
        // The tree takes the focus before the editor opens, so that the editor is the one to end
        // up with it.
        tree->setFocus();
        tree->startEdit(i);
        return 0;  // the editor is a widget of the tree, without a window handle of its own
    }
    case TVM_GETEDITCONTROL: return 0;
    case TVM_ENDEDITLABELNOW:
        if (!tree->m_editing)
            return FALSE;
        tree->endEditNow(wParam != 0);
        return TRUE;
    case TVM_GETVISIBLECOUNT: {
        // Uses the first item's height, or the set or font-based height when the tree is empty.
        // Rounding down counts whole rows only: 300 / 18 gives 16.
        int h = tree->visualRect(tree->model()->index(0, 0)).height();
        if (h <= 0)
            h = tree->m_delegate->m_itemHeight > 0 ? tree->m_delegate->m_itemHeight : tree->fontMetrics().height() + 4;
        return tree->viewport()->height() / h;
    }
    case TVM_HITTEST:
        return lParam ? reinterpret_cast<LRESULT>(tree->hitTest(*reinterpret_cast<TVHITTESTINFO*>(lParam))) : 0;
    case TVM_SORTCHILDREN: {
        auto h = reinterpret_cast<HTREEITEM>(lParam);
        TreeItem* i = tree->item(h);
        if (h && h != TVI_ROOT && !i)
            return FALSE;
        tree->sortChildren(i, wParam != 0, nullptr, 0);
        return TRUE;
    }
    case TVM_SORTCHILDRENCB: {
        auto* sort = reinterpret_cast<TVSORTCB*>(lParam);
        // Without a function there is no order to sort by; sortChildren() would take null as a
        // request to sort by text.
        if (!sort || !sort->lpfnCompare)
            return FALSE;
        TreeItem* i = tree->item(sort->hParent);
        if (sort->hParent && sort->hParent != TVI_ROOT && !i)
            return FALSE;
        tree->sortChildren(i, false, sort->lpfnCompare, sort->lParam);
        return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
        TreeItem* i = tree->item(reinterpret_cast<HTREEITEM>(lParam));
        if (!i)
            return FALSE;
        for (QTreeWidgetItem* p = i->parent(); p; p = p->parent())
            tree->expand(tree->typed(p), TVE_EXPAND, TVC_UNKNOWN, false);
        tree->scrollToItem(i);
        return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
        int old = tree->m_delegate->m_itemHeight;
        // Read as a signed short, so that 0xFFFF means -1; anything not positive is stored as 0,
        // the style's own height.
        tree->m_delegate->m_itemHeight = static_cast<short>(LOWORD(wParam)) > 0 ? static_cast<short>(LOWORD(wParam)) : 0;
        // The view caches row heights, so they have to be measured again.
        tree->doItemsLayout();
        return old > 0 ? old : tree->fontMetrics().height() + 4;
    }
    case TVM_GETITEMHEIGHT: {
        if (tree->m_delegate->m_itemHeight > 0)
            return tree->m_delegate->m_itemHeight;
        QTreeWidgetItem* first = tree->topLevelItem(0);
        // Measures a real row when there is one; an empty tree is answered with an estimate from
        // the font.
        int h = first ? tree->visualItemRect(first).height() : 0;
        return h > 0 ? h : tree->fontMetrics().height() + 4;
    }
    case TVM_SETBKCOLOR: return static_cast<LRESULT>(AfxSetControlColor(tree, QPalette::Base, static_cast<COLORREF>(lParam)));
    case TVM_SETTEXTCOLOR: return static_cast<LRESULT>(AfxSetControlColor(tree, QPalette::Text, static_cast<COLORREF>(lParam)));
    case TVM_GETBKCOLOR: return static_cast<LRESULT>(AfxControlColor(tree, QPalette::Base));
    case TVM_GETTEXTCOLOR: return static_cast<LRESULT>(AfxControlColor(tree, QPalette::Text));
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterTreeViewClass()
{
    // Makes repeated calls harmless: the class is registered only once.
    if (AfxFindWindowClass(WC_TREEVIEW))
        return;
    WNDCLASS wc{};
    // Without this style the window would receive a plain second press instead of a double-click
    // message.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = TreeViewProc;
    wc.lpszClassName = WC_TREEVIEW;
    // Ties the class to its widget: a window of this class gets a TreeWidget, which TreeViewProc
    // later looks up by the window handle.
    AfxRegisterWidgetClass(wc, [](HWND hWnd, QWidget* parent) -> QWidget* { return new TreeWidget(hWnd, parent); });
}
