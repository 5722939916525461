/*
 * Keeps every menu as a plain record behind its HMENU and mirrors those records into Qt menu bars
 * and pop-ups. Handles are looked up in a table of live records before use, so a destroyed or null
 * handle makes a call fail. The Win32-style functions edit the records and then rebuild the bar of
 * the window showing the edited menu, while pop-ups are refilled from their records each time they
 * open. A choice on a bar or its pop-ups comes back as a posted WM_COMMAND. CMenu wraps a handle
 * and forwards to these functions, and the CCmdUI helpers at the end change one item by position.
 */
#include "window/Menu.h"

#include "window/CmdUI.h"
#include "window/WindowInternal.h"
#include "window/Wnd.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The handle is the address of this record. Pop-ups are linked by handle, so a menu tree is a set
// of separate records, and one pop-up can be looked up or changed on its own.
struct HMENU__ {
    struct Item {
        UINT flags = 0;        // MF_ type and state bits
        UINT_PTR id = 0;       // the command (0 for a separator)
        HMENU popup = nullptr; // the pop-up an MF_POPUP item opens
        std::string text;
    };
    std::vector<Item> items;
    bool popup = false;
    // It keeps its value when the window takes another menu, so readers must also check that the
    // window's own menu is still this one.
    HWND bar = nullptr;        // the window whose menu bar shows this menu
};

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// The system's menus live as long as the process: an object of static storage made before
// the first menu (an application object and its menu) destroys its menu after every static
// made later has gone, so the table is never destroyed.
std::set<HMENU>& liveMenus()
{
    static auto* s = new std::set<HMENU>;
    return *s;
}

// The set lookup comes before any dereference: a null or destroyed handle yields null here instead
// of being read.
HMENU__* menuRecord(HMENU h) { return (h && liveMenus().count(h)) ? h : nullptr; }

// An empty function means TrackPopupMenu shows a real menu.
AFX_POPUPMENU_HOOK& popupHook()
{
    static AFX_POPUPMENU_HOOK hook;
    return hook;
}

// The item at a position, or the item with the command in the menu or its pop-ups.
HMENU__::Item* findItem(HMENU hMenu, UINT uPosition, UINT uFlags, HMENU* pOwner = nullptr, size_t* pIndex = nullptr)
{
    // The result points into the items vector, so it holds only until items are inserted or
    // erased. The owner and index outputs are written only on success.
    HMENU__* rec = menuRecord(hMenu);
    if (!rec)
        return nullptr;
    // A position counts in this menu alone and never descends into pop-ups.
    if (uFlags & MF_BYPOSITION) {
        if (uPosition >= rec->items.size())
            return nullptr;
        if (pOwner)
            *pOwner = hMenu;
        if (pIndex)
            *pIndex = uPosition;
        return &rec->items[uPosition];
    }
    // The command search goes depth first in item order, so with duplicate commands the first one
    // met wins, and the owner may be a nested pop-up.
    for (size_t i = 0; i < rec->items.size(); ++i) {
        HMENU__::Item& item = rec->items[i];
        // Separators carry id 0 and pop-up items have no command of their own, so neither may
        // match, even when 0 is searched for.
        if (!(item.flags & MF_POPUP) && !(item.flags & MF_SEPARATOR) && item.id == uPosition) {
            if (pOwner)
                *pOwner = hMenu;
            if (pIndex)
                *pIndex = i;
            return &item;
        }
        if (item.flags & MF_POPUP)
            if (HMENU__::Item* found = findItem(item.popup, uPosition, uFlags, pOwner, pIndex))
                return found;
    }
    return nullptr;
}

void refreshBar(HMENU hMenu);

// Called after an edit with the menu the caller named. Nothing needs redrawing for a pop-up that
// is on no bar itself, since it reads its record again when it opens.
void changed(HMENU hMenu) { refreshBar(hMenu); }

// The id parameter has two meanings: with MF_POPUP it is the handle of the pop-up to open,
// otherwise the command. A separator uses neither.
HMENU__::Item makeItem(UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    HMENU__::Item item;
    // These bits say how to find or edit an item, not what it is, so they must not be stored as
    // item state.
    item.flags = uFlags & ~(MF_BYPOSITION | MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE);
    if (uFlags & MF_POPUP) {
        item.popup = reinterpret_cast<HMENU>(uIDNewItem);
        if (HMENU__* p = menuRecord(item.popup))
            p->popup = true;
    } else if (!(uFlags & MF_SEPARATOR)) {
        item.id = uIDNewItem;
    }
    // For bitmap and owner-drawn items the last argument is not a string and must not be read as
    // one.
    if (!(uFlags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && lpNewItem)
        item.text = lpNewItem;
    return item;
}

// Destroys the pop-ups below first, then the menu itself. Each record leaves the live set before
// it is freed, so handles still held elsewhere fail menuRecord from then on.
void destroyTree(HMENU hMenu)
{
    HMENU__* rec = menuRecord(hMenu);
    if (!rec)
        return;
    for (auto& item : rec->items)
        if (item.flags & MF_POPUP)
            destroyTree(item.popup);
    liveMenus().erase(hMenu);
    delete rec;
}

QString qtText(const std::string& text) { return QString::fromUtf8(text.c_str()); }


// Declared ahead because makeQMenu and fillQMenu call each other for nested pop-ups.
void fillQMenu(QMenu* qmenu, HMENU hMenu, HWND hWndOwner);

// Builds the pop-up's actions from its record when it opens, after its owner updated it.
QMenu* makeQMenu(HMENU hMenu, HWND hWndOwner, int index, QWidget* parent)
{
    auto* qmenu = new QMenu(parent);
    // The QMenu is also the connection's context, so the handler goes away with it. The menu
    // record may be gone sooner, hence the check on the handle first.
    QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, hMenu, hWndOwner, index] {
        if (!menuRecord(hMenu))
            return;
        if (AfxWindowRecord(hWndOwner))
            ::SendMessage(hWndOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(index, 0));
        // The owner's handler may have changed or even destroyed the menu during the message, so
        // fillQMenu looks the record up afresh.
        fillQMenu(qmenu, hMenu, hWndOwner);
    });
    fillQMenu(qmenu, hMenu, hWndOwner);
    return qmenu;
}

void fillQMenu(QMenu* qmenu, HMENU hMenu, HWND hWndOwner)
{
    HMENU__* rec = menuRecord(hMenu);
    // actions() returns a copy of the list, so removing entries inside the loop does not disturb
    // it.
    for (QAction* a : qmenu->actions()) {
        qmenu->removeAction(a);
        // The action of a nested pop-up belongs to that pop-up's own QMenu, so it is taken off the
        // list but not deleted here.
        if (a->parent() == qmenu)
            delete a;
    }
    if (!rec)
        return;
    // Each item, separators included, adds exactly one action, so action positions equal item
    // positions. TrackPopupMenu relies on this to find the chosen item.
    int index = 0;
    for (const auto& item : rec->items) {
        if (item.flags & MF_SEPARATOR) {
            qmenu->addSeparator();
        } else if (item.flags & MF_POPUP) {
            QMenu* sub = makeQMenu(item.popup, hWndOwner, index, qmenu);
            sub->setTitle(qtText(item.text));
            QAction* a = qmenu->addMenu(sub);
            a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        } else {
            QAction* a = qmenu->addAction(qtText(item.text));
            a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            if (item.flags & MF_CHECKED) {
                // Qt ignores setChecked on an action that is not checkable, so this has to come
                // first.
                a->setCheckable(true);
                a->setChecked(true);
            }
            // The id is copied because the item may be edited or erased before the action is
            // triggered.
            UINT id = static_cast<UINT>(item.id);
            QObject::connect(a, &QAction::triggered, [hWndOwner, id] {
                // The command arrives as the menu's, after the menu has closed.
                if (AfxWindowRecord(hWndOwner))
                    ::PostMessage(hWndOwner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            });
        }
        ++index;
    }
}

QMenuBar* barOf(HWND hWnd)
{
    QWidget* outer = AfxGetWidget(hWnd);
    // Only direct children are searched, so a menu bar inside a nested window is not mistaken for
    // this window's own.
    return outer ? outer->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Works from the menu stored in the window's record, so callers set or clear that field before
// calling. A window without a live menu loses its bar; otherwise the bar widget is reused and its
// entries replaced.
void rebuildBar(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    QWidget* outer = rec ? rec->widget.data() : nullptr;
    if (!outer)
        return;
    QMenuBar* bar = barOf(hWnd);
    HMENU__* menu = menuRecord(rec->menu);
    if (!menu) {
        delete bar;
        AfxLayoutNonClient(hWnd);
        return;
    }
    if (!bar) {
        bar = new QMenuBar(outer);
        // Keeps the bar inside the window on platforms that would otherwise move it to a shared
        // system menu bar.
        bar->setNativeMenuBar(false);
    }
    bar->clear();
    // Separators get no entry on the bar but are still counted, so the index sent with
    // WM_INITMENUPOPUP is the record position. With File, a separator and Help, Help is sent as 2,
    // which GetSubMenu accepts.
    int index = 0;
    for (const auto& item : menu->items) {
        if (item.flags & MF_POPUP) {
            QMenu* sub = makeQMenu(item.popup, hWnd, index, bar);
            sub->setTitle(qtText(item.text));
            bar->addMenu(sub)->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        } else if (!(item.flags & MF_SEPARATOR)) {
            QAction* a = bar->addAction(qtText(item.text));
            a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            UINT id = static_cast<UINT>(item.id);
            QObject::connect(a, &QAction::triggered, [hWnd, id] {
                if (AfxWindowRecord(hWnd))
                    ::PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            });
        }
        ++index;
    }
    bar->show();
    AfxLayoutNonClient(hWnd);
}

void refreshBar(HMENU hMenu)
{
    HMENU__* rec = menuRecord(hMenu);
    // All three conditions matter: the menu was once put on a window, that window still exists,
    // and it has not been given another menu since.
    if (rec && rec->bar && AfxWindowRecord(rec->bar) && AfxWindowRecord(rec->bar)->menu == hMenu)
        rebuildBar(rec->bar);
}

// Owns the wrappers made by FromHandle, one for each handle, until DeleteTempMap drops them.
std::map<HMENU, std::unique_ptr<CMenu>>& tempMenus()
{
    static std::map<HMENU, std::unique_ptr<CMenu>> m;
    return m;
}

}  // namespace

HMENU WINAPI CreateMenu()
{
    auto* rec = new HMENU__;
    liveMenus().insert(rec);
    return rec;
}

HMENU WINAPI CreatePopupMenu()
{
    HMENU h = CreateMenu();
    h->popup = true;
    return h;
}

BOOL WINAPI DestroyMenu(HMENU hMenu)
{
    HMENU__* rec = menuRecord(hMenu);
    if (!rec)
        return FALSE;
    // The window lets go of the menu and its bar is rebuilt before the records are freed, so the
    // bar is not left showing a destroyed menu.
    if (HWND__* w = AfxWindowRecord(rec->bar); w && w->menu == hMenu) {
        w->menu = nullptr;
        rebuildBar(rec->bar);
    }
    destroyTree(hMenu);
    return TRUE;
}

BOOL WINAPI IsMenu(HMENU hMenu) { return menuRecord(hMenu) ? TRUE : FALSE; }

BOOL WINAPI AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    HMENU__* rec = menuRecord(hMenu);
    if (!rec)
        return FALSE;
    rec->items.push_back(makeItem(uFlags, uIDNewItem, lpNewItem));
    changed(hMenu);
    return TRUE;
}

BOOL WINAPI InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    HMENU__* rec = menuRecord(hMenu);
    if (!rec)
        return FALSE;
    // By command, the new item goes in front of the one found, in whichever nested pop-up holds
    // it, so the owner can differ from the menu passed in. By position it stays in this menu.
    HMENU owner = hMenu;
    size_t index = rec->items.size();
    if ((uFlags & MF_BYPOSITION)) {
        if (uPosition < rec->items.size())
            index = uPosition;   // beyond the end (-1) appends
    } else if (!findItem(hMenu, uPosition, uFlags, &owner, &index)) {
        return FALSE;
    }
    auto& items = owner->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), makeItem(uFlags, uIDNewItem, lpNewItem));
    // The menu passed in is refreshed, not the owner, because it is the one that may be on a
    // window's bar.
    changed(hMenu);
    return TRUE;
}

BOOL WINAPI ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    HMENU__::Item* item = findItem(hMenu, uPosition, uFlags);
    if (!item)
        return FALSE;
    // Remembered before the item is overwritten, since the old pop-up would be unreachable
    // afterwards.
    HMENU oldPopup = (item->flags & MF_POPUP) ? item->popup : nullptr;
    // The item is built anew from the flags given, so a check mark or grayed state not repeated in
    // them is lost.
    HMENU__::Item updated = makeItem(uFlags, uIDNewItem, lpNewItem);
    // An item changed to a string keeps its text when none is given.
    if (!lpNewItem && !(uFlags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)))
        updated.text = item->text;
    *item = updated;
    // A replaced pop-up is destroyed with everything below it, but passing the same handle again
    // keeps it, for instance when only the title changes.
    if (oldPopup && oldPopup != item->popup)
        destroyTree(oldPopup);
    changed(hMenu);
    return TRUE;
}

BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    HMENU owner = nullptr;
    size_t index = 0;
    if (!findItem(hMenu, uPosition, uFlags, &owner, &index))
        return FALSE;
    // A pop-up opened by this item stays live but is no longer reached when the parent is
    // destroyed, so whoever holds its handle must destroy or reinsert it.
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    changed(hMenu);
    return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    HMENU owner = nullptr;
    size_t index = 0;
    HMENU__::Item* item = findItem(hMenu, uPosition, uFlags, &owner, &index);
    if (!item)
        return FALSE;
    // The handle is copied out first because erasing the item invalidates the pointer to it.
    HMENU popup = (item->flags & MF_POPUP) ? item->popup : nullptr;
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    if (popup)
        destroyTree(popup);
    changed(hMenu);
    return TRUE;
}

// uEnable carries both the lookup mode and the new state. MF_ENABLED is zero, so enabling means
// clearing both bits: an item with MF_GRAYED given plain MF_ENABLED ends with neither bit and the
// call returns MF_GRAYED.
UINT WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    HMENU__::Item* item = findItem(hMenu, uIDEnableItem, uEnable);
    if (!item)
        return static_cast<UINT>(-1);
    UINT old = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    // An unchanged state does not rebuild the bar, so repeated updates with the same value cost
    // little.
    if (old != (item->flags & (MF_GRAYED | MF_DISABLED)))
        changed(hMenu);
    return old;
}

DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    HMENU__::Item* item = findItem(hMenu, uIDCheckItem, uCheck);
    if (!item)
        return static_cast<DWORD>(-1);
    DWORD old = item->flags & MF_CHECKED;
    // The radio mark is cleared as well, so an item checked this way shows an ordinary check.
    item->flags = (item->flags & ~(MF_CHECKED | MFT_RADIOCHECK)) | (uCheck & MF_CHECKED);
    changed(hMenu);
    return old;
}

// Marks one item of a range and clears the others, skipping ids that have no item. For 101 to 103
// with 102 chosen, 102 gets the mark and the result is TRUE; with 110 chosen, all three are
// cleared and the result is FALSE.
BOOL WINAPI CheckMenuRadioItem(HMENU hMenu, UINT idFirst, UINT idLast, UINT idCheck, UINT uFlags)
{
    bool found = false;
    for (UINT id = idFirst; id <= idLast; ++id) {
        HMENU__::Item* item = findItem(hMenu, id, uFlags);
        if (!item)
            continue;
        bool on = id == idCheck;
        found = found || on;
        item->flags = (item->flags & ~(MF_CHECKED | MFT_RADIOCHECK)) | (on ? (MF_CHECKED | MFT_RADIOCHECK) : 0);
    }
    changed(hMenu);
    return found ? TRUE : FALSE;
}

UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    HMENU__::Item* item = findItem(hMenu, uId, uFlags);
    if (!item)
        return static_cast<UINT>(-1);
    UINT state = item->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MFT_RADIOCHECK);
    // For a pop-up the low byte keeps the flags and the next byte holds its item count: an enabled
    // pop-up with 3 items gives 0x0310, MF_POPUP being 0x10.
    if (item->flags & MF_POPUP)
        state = (state & 0xFF) | (static_cast<UINT>(GetMenuItemCount(item->popup)) << 8);
    return state;
}

int WINAPI GetMenuString(HMENU hMenu, UINT uIDItem, LPTSTR lpString, int nMaxCount, UINT uFlag)
{
    HMENU__::Item* item = findItem(hMenu, uIDItem, uFlag);
    if (!item)
        return 0;
    int n = static_cast<int>(item->text.size());
    // Without a buffer the full length in bytes is returned, which lets a caller size one first.
    if (!lpString || nMaxCount <= 0)
        return n;
    // One place is kept for the terminator: the 5 bytes of "&Open" with nMaxCount 4 are cut to
    // "&Op", and 3 is returned.
    n = std::min(n, nMaxCount - 1);
    std::memcpy(lpString, item->text.data(), static_cast<size_t>(n));
    lpString[n] = 0;
    return n;
}

int WINAPI GetMenuItemCount(HMENU hMenu)
{
    HMENU__* rec = menuRecord(hMenu);
    return rec ? static_cast<int>(rec->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU hMenu, int nPos)
{
    HMENU__* rec = menuRecord(hMenu);
    if (!rec || nPos < 0 || static_cast<size_t>(nPos) >= rec->items.size())
        return static_cast<UINT>(-1);
    const auto& item = rec->items[static_cast<size_t>(nPos)];
    if (item.flags & MF_POPUP)
        return static_cast<UINT>(-1);
    return static_cast<UINT>(item.id);
}

HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos)
{
    HMENU__* rec = menuRecord(hMenu);
    if (!rec || nPos < 0 || static_cast<size_t>(nPos) >= rec->items.size())
        return nullptr;
    const auto& item = rec->items[static_cast<size_t>(nPos)];
    return (item.flags & MF_POPUP) ? item.popup : nullptr;
}

HMENU WINAPI GetMenu(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    // Child windows have no menu bar, so whatever their record holds is not reported as a menu.
    // SetMenu refuses them for the same reason.
    return (rec && !(rec->style & WS_CHILD)) ? rec->menu : nullptr;
}

BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || (rec->style & WS_CHILD) || (hMenu && !menuRecord(hMenu)))
        return FALSE;
    // The previous menu is not destroyed, so its holder remains responsible for it. A null handle
    // takes the bar away.
    rec->menu = hMenu;
    // A menu remembers one window only: set on a second window, later edits refresh the bar there
    // and not on the first.
    if (hMenu)
        hMenu->bar = hWnd;
    rebuildBar(hWnd);
    AfxReportSize(hWnd);
    return TRUE;
}

BOOL WINAPI DrawMenuBar(HWND hWnd)
{
    if (!AfxWindowRecord(hWnd))
        return FALSE;
    rebuildBar(hWnd);
    return TRUE;
}

// Returns the previous hook so that the caller can put it back. Setting an empty one brings the
// real menus back.
AFX_POPUPMENU_HOOK AfxSetPopupMenuHook(AFX_POPUPMENU_HOOK hook)
{
    AFX_POPUPMENU_HOOK old = std::move(popupHook());
    popupHook() = std::move(hook);
    return old;
}

BOOL WINAPI TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*)
{
    if (!menuRecord(hMenu) || !AfxWindowRecord(hWnd))
        return FALSE;
    // Sent, not posted, so the owner has finished updating the items before the menu is built or
    // the hook sees it.
    if (!(uFlags & TPM_NONOTIFY))
        ::SendMessage(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, 0));
    UINT chosen = 0;
    if (popupHook()) {
        chosen = popupHook()(hMenu, hWnd);
    } else {
        QMenu qmenu;
        // The actions get no owner window here, because the choice is delivered further down.
        fillQMenu(&qmenu, hMenu, nullptr);
        QAction* picked = qmenu.exec(QPoint(x, y));
        // The chosen action's position names the item again in the record.
        if (picked) {
            int index = 0;
            for (QAction* a : qmenu.actions()) {
                if (a == picked)
                    chosen = GetMenuItemID(hMenu, index);
                ++index;
            }
        }
    }
    // 0 covers both no choice and a separator, and -1 is what GetMenuItemID gives for a pop-up or
    // a missing position. Neither is a command.
    if (!chosen || chosen == static_cast<UINT>(-1))
        return FALSE;
    // The command goes either to the caller or to the window, not both. When it is posted, this
    // call returns before the window handles it.
    if (uFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    ::PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    // A menu still held is destroyed with its object, unless a window shows it.
    HMENU__* rec = menuRecord(m_hMenu);
    // A handle already destroyed elsewhere has no record, so it is not destroyed a second time.
    if (rec && !(rec->bar && AfxWindowRecord(rec->bar) && AfxWindowRecord(rec->bar)->menu == m_hMenu))
        ::DestroyMenu(m_hMenu);
}

// Repeated calls for one handle give the same wrapper. It lasts only until DeleteTempMap, so
// callers must not keep the pointer.
CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    if (!menuRecord(hMenu))
        return nullptr;
    auto& temp = tempMenus();
    auto it = temp.find(hMenu);
    if (it != temp.end())
        return it->second.get();
    auto m = std::make_unique<CMenu>();
    m->m_hMenu = hMenu;
    CMenu* p = m.get();
    temp.emplace(hMenu, std::move(m));
    return p;
}

void PASCAL CMenu::DeleteTempMap()
{
    // The wrappers are moved out and their handles cleared before they are freed at the end of
    // this function. Otherwise ~CMenu would destroy menus that the wrappers merely referred to.
    auto temp = std::move(tempMenus());
    // A moved-from map has no guaranteed content, so it is emptied explicitly.
    tempMenus().clear();
    for (auto& [h, m] : temp)
        m->m_hMenu = nullptr;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // An object that already holds a menu refuses another, so the first handle is not lost by
    // overwriting.
    if (m_hMenu || !menuRecord(hMenu))
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

// Hands the menu to the caller, who must now destroy it; the destructor finds nothing left to do.
HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detaching first leaves the object empty whatever the result, ready for another Attach.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // The first call only measures and the second copies, with one extra byte for the terminator.
    // A missing item measures 0 and leaves an empty string.
    int n = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    ::GetMenuString(m_hMenu, nIDItem, buf.data(), n + 1, nFlags);
    rString = buf.c_str();
    return n;
}

// With no live menu the -1 becomes the largest UINT, so a loop up to this count must first know
// that the menu exists.
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
// The wrapper is a temporary one from FromHandle, or null when the position holds no pop-up.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}

// m_nIndex is a position within m_pMenu, so the item is addressed by position. Without a menu the
// call does nothing.
void AfxMenuItemEnable(CCmdUI* pCmdUI, BOOL bOn)
{
    if (pCmdUI->m_pMenu)
        pCmdUI->m_pMenu->EnableMenuItem(pCmdUI->m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

void AfxMenuItemCheck(CCmdUI* pCmdUI, int nCheck, BOOL bRadio)
{
    if (!pCmdUI->m_pMenu)
        return;
    // The record is edited directly because CheckMenuItem can set only the plain check mark, never
    // the radio one.
    HMENU__::Item* item = findItem(pCmdUI->m_pMenu->m_hMenu, pCmdUI->m_nIndex, MF_BYPOSITION);
    if (!item)
        return;
    item->flags &= ~(MF_CHECKED | MFT_RADIOCHECK);
    if (nCheck)
        item->flags |= MF_CHECKED | (bRadio ? MFT_RADIOCHECK : 0);
    changed(pCmdUI->m_pMenu->m_hMenu);
}

void AfxMenuItemSetText(CCmdUI* pCmdUI, LPCTSTR lpszText)
{
    if (!pCmdUI->m_pMenu)
        return;
    HMENU__::Item* item = findItem(pCmdUI->m_pMenu->m_hMenu, pCmdUI->m_nIndex, MF_BYPOSITION);
    if (!item)
        return;
    // A null text empties the caption, unlike ModifyMenu, which keeps the old one.
    item->text = lpszText ? lpszText : "";
    changed(pCmdUI->m_pMenu->m_hMenu);
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

// The CMenu object may go away afterwards: its destructor leaves a menu alone while a window still
// shows it.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }

void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
