// The layout tools' test fixture: views drawn with GDI at a fixed size, messages posted to
// their windows, a tool of the tests that writes down what reaches it, the beeps and the pop-up
// menus shown.
#pragma once

#include "LayoutViews.h"

#include "BPTLayout.h"
#include "SelectingTool.h"
#include "SelectionManager.h"
#include "ToolState.h"

#include "AppOptions.h"

#include "PObject.h"

#include "bars/StatusBar.h"
#include "window/BeepRecorder.h"
#include "window/CmdUI.h"
#include "window/Menu.h"

#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layouttools {

using layouttest::LayoutViews;

// The beeps of a test instead of the speaker.
inline std::vector<UINT> g_toolBeeps;
inline void RecordToolBeep(UINT type) { g_toolBeeps.push_back(type); }

class BeepRecording {
public:
    BeepRecording() : m_previous(AfxSetMessageBeepRecorder(&RecordToolBeep)) { g_toolBeeps.clear(); }
    ~BeepRecording() { AfxSetMessageBeepRecorder(m_previous); }
    BeepRecording(const BeepRecording&) = delete;
    BeepRecording& operator=(const BeepRecording&) = delete;

private:
    AFX_BEEP_RECORDER m_previous;
};

// A tool of the tests: it writes down what reaches it, and runs an action inside a raised
// transition as a handler with a modal dialog would.
class CLoggingTool : public COperationTool {
public:
    CLoggingTool(CLayout* pView, TOOL_STATES state, std::vector<std::string>& log)
        : COperationTool(pView, state), m_log(log)
    {
    }
    void OnLButtonDown(UINT, CPoint) override { m_log.push_back("down"); }
    void OnLButtonUp(UINT, CPoint) override { m_log.push_back("up"); }
    void OnLButtonDblClk(UINT, CPoint) override { m_log.push_back("dblclk"); }
    void OnRButtonDown(UINT, CPoint) override { m_log.push_back("rdown"); }
    void OnRButtonUp(UINT, CPoint) override { m_log.push_back("rup"); }
    void OnRButtonDblClk(UINT, CPoint) override { m_log.push_back("rdblclk"); }
    void OnMouseMove(UINT, CPoint) override { m_log.push_back("move"); }
    void OnKeyDown(UINT key, UINT, UINT) override { m_log.push_back("key " + std::to_string(key)); }
    void Nested(const std::function<void()>& inside)
    {
        ++m_nTransition;
        inside();
        ExitStateTransition();
    }
    // The tools of a test outlive its log when its view goes at the end.
    ~CLoggingTool() override { ++s_deleted; }
    static inline int s_deleted = 0;

private:
    std::vector<std::string>& m_log;
};

// The update handler's answer for a command.
class CCheckRecorder : public CCmdUI {
public:
    explicit CCheckRecorder(UINT id) { m_nID = id; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    int m_nCheck = -1;
    BOOL m_bEnabled = TRUE;
};

// The items of a pop-up as the chooser sees them: text, command, grayed, checked, sub-items.
struct MenuEntry {
    std::string text;
    UINT id;
    bool grayed;
    bool checked;
    std::vector<MenuEntry> items;
};

inline std::vector<MenuEntry> ReadMenu(HMENU hMenu)
{
    std::vector<MenuEntry> entries;
    for (int pos = 0; pos < GetMenuItemCount(hMenu); ++pos) {
        char text[256] = {};
        GetMenuString(hMenu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(hMenu, static_cast<UINT>(pos), MF_BYPOSITION);
        MenuEntry entry{text, GetMenuItemID(hMenu, pos), (state & MF_GRAYED) != 0, (state & MF_CHECKED) != 0, {}};
        if (HMENU hSub = GetSubMenu(hMenu, pos))
            entry.items = ReadMenu(hSub);
        entries.push_back(entry);
    }
    return entries;
}

inline const MenuEntry* FindEntry(const std::vector<MenuEntry>& menu, UINT id)
{
    for (const MenuEntry& entry : menu) {
        if (entry.id == id && entry.items.empty())
            return &entry;
        if (const MenuEntry* found = FindEntry(entry.items, id))
            return found;
    }
    return nullptr;
}

inline const MenuEntry* FindPopup(const std::vector<MenuEntry>& menu, const std::string& text)
{
    for (const MenuEntry& entry : menu)
        if (!entry.items.empty() && entry.text == text)
            return &entry;
    return nullptr;
}

// The text of a command's item in a pop-up of the program's menu, which serves every window;
// empty when the pop-up or the item is missing.
inline std::string ProgramMenuText(const std::string& popup, UINT id)
{
    CMenu programMenu;
    if (!programMenu.LoadMenu(2))
        return {};
    const std::vector<MenuEntry> menu = ReadMenu(programMenu.GetSafeHmenu());
    const MenuEntry* pPopup = FindPopup(menu, popup);
    const MenuEntry* pEntry = pPopup ? FindEntry(pPopup->items, id) : nullptr;
    return pEntry ? pEntry->text : std::string();
}

// The chooser's look at every pop-up menu shown while it lives; it chooses nothing.
class MenuChooser {
public:
    MenuChooser()
        : m_previous(AfxSetPopupMenuHook([this](HMENU hMenu, HWND) {
              m_menus.push_back(ReadMenu(hMenu));
              return 0u;
          }))
    {
    }
    ~MenuChooser() { AfxSetPopupMenuHook(m_previous); }
    MenuChooser(const MenuChooser&) = delete;
    MenuChooser& operator=(const MenuChooser&) = delete;
    std::vector<std::vector<MenuEntry>> m_menus;

private:
    AFX_POPUPMENU_HOOK m_previous;
};

// A cursor resource of the program, as the view loads it.
inline HCURSOR ProgramCursor(UINT id)
{
    LPCTSTR name = MAKEINTRESOURCE(id);
    return ::LoadCursor(AfxFindResourceHandle(name, RT_GROUP_CURSOR), name);
}

class LayoutTools : public LayoutViews {
protected:
    // An application name of its own: the logon it keeps under the name is this suite's
    // database, not that of the layout views' suite.
    void SetUp() override { OpenApp(*s_sample, "oxel_layouttools", "ADMIN pw 1 1 dsn u p"); }
    // POG-CER-4 drawn with GDI in a frame of a fixed size.
    CLayout* OpenGdi(long id)
    {
        CLayout* pLayout = OpenPlanogramAnswering(id, IDYES);
        if (pLayout) {
            // Small enough for the offscreen screen, which the pictures are read from.
            Size(*pLayout, 640, 480);
            pLayout->Refresh();
            testsupport::PumpMessages();
        }
        return pLayout;
    }
    // Messages posted to the view as the window system posts them, then handled, the wait of
    // a press for the double-click time included.
    static void Post(CLayout& view, UINT message, UINT flags, CPoint point)
    {
        view.PostMessage(message, flags, MAKELPARAM(point.x, point.y));
    }
    // Whether a GDI press of the view still waits for the double-click time.
    static bool PressWaits(CLayout& view)
    {
        struct Probe : CLayout {
            static bool Waiting(CLayout& v) { return !(v.*(&Probe::m_PressWait)).empty(); }
        };
        return Probe::Waiting(view);
    }
    static void Settle(CLayout* pView = nullptr, int extraMs = 150)
    {
        // The press starts its wait when it is handled, which a slow first pass (a sanitized
        // build's repaint) delays: the double-click time counts from there.
        testsupport::PumpMessages();
        QElapsedTimer timer;
        timer.start();
        const qint64 until = static_cast<qint64>(::GetDoubleClickTime()) + extraMs;
        while (timer.elapsed() < until) {
            testsupport::PumpMessages();
            QThread::msleep(5);
        }
        // A loaded machine fires the wait's timer late: the view's own state says when it has.
        const qint64 limit = until + 20000;
        while (pView && PressWaits(*pView) && timer.elapsed() < limit) {
            testsupport::PumpMessages();
            QThread::msleep(5);
        }
        if (pView)
            EXPECT_FALSE(PressWaits(*pView)) << "the press still waits";
        testsupport::PumpMessages();
    }
    static void Click(CLayout& view, CPoint point, UINT keys = 0)
    {
        Post(view, WM_LBUTTONDOWN, MK_LBUTTON | keys, point);
        Post(view, WM_LBUTTONUP, keys, point);
        Settle(&view);
    }
    // The cursor the tool sets over the view.
    static HCURSOR CursorNow(CLayout& view)
    {
        ::SetCursor(nullptr);
        view.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view.GetSafeHwnd()), HTCLIENT);
        return ::GetCursor();
    }
    static std::vector<const VObject*> Selection(CLayout& view)
    {
        std::vector<const VObject*> objects;
        CSelectionManager& selection = view.GetSelectObjectList();
        for (POSITION pos = selection.GetHeadPosition(); pos;)
            objects.push_back(selection.GetNextObject(pos));
        return objects;
    }
    static CPoint PointOf(CLayout& view, const VObject* pObject)
    {
        CPoint point;
        EXPECT_TRUE(VisiblePoint(view, pObject, point));
        return point;
    }
    // A client point that no object covers.
    static CPoint EmptyPoint(CLayout& view)
    {
        CRect client;
        view.GetClientRect(&client);
        return CPoint(client.left + 3, client.top + 3);
    }
    // What the screen shows of the client area now, nothing painted first.
    static QImage ScreenNow(CLayout& view)
    {
        QWidget* client = AfxGetClientWidget(view.GetSafeHwnd());
        const QPoint at = client->mapTo(client->window(), QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(client->window()->winId(), at.x(), at.y(), client->width(), client->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The view's context menu at the point, as the chooser saw it.
    std::vector<MenuEntry> ContextMenu(CLayout& view, CPoint point, UINT keys = 0)
    {
        MenuChooser chooser;
        Post(view, WM_RBUTTONDOWN, MK_RBUTTON | keys, point);
        Post(view, WM_RBUTTONUP, keys, point);
        Settle(&view);
        EXPECT_EQ(chooser.m_menus.size(), 1u);
        return chooser.m_menus.empty() ? std::vector<MenuEntry>{} : chooser.m_menus.front();
    }
    // The view's context menu at the point as it showed, the command's item chosen in it (as a
    // user picks it) when the menu has it enabled.
    std::vector<MenuEntry> ChooseInContextMenu(CLayout& view, CPoint point, UINT id)
    {
        std::vector<MenuEntry> shown;
        int menus = 0;
        const AFX_POPUPMENU_HOOK previous = AfxSetPopupMenuHook([&](HMENU hMenu, HWND) {
            ++menus;
            shown = ReadMenu(hMenu);
            const MenuEntry* pEntry = FindEntry(shown, id);
            return pEntry && !pEntry->grayed ? id : 0u;
        });
        Post(view, WM_RBUTTONDOWN, MK_RBUTTON, point);
        Post(view, WM_RBUTTONUP, 0, point);
        Settle(&view);
        AfxSetPopupMenuHook(previous);
        EXPECT_EQ(menus, 1);
        return shown;
    }
    static void HoldKeys(CWnd& focus, Qt::KeyboardModifiers modifiers)
    {
        focus.SetFocus();
        QWidget* widget = AfxGetClientWidget(focus.GetSafeHwnd());
        QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, modifiers);
        QCoreApplication::sendEvent(widget, &event);
    }
    static const CCubeCell* FindCell(const CCubeCell* pCell, long id)
    {
        if (!pCell)
            return nullptr;
        if (pCell->GetLongValue(1) == id && pCell->GetHierarchyLevel() == HL_PRODUCT)
            return pCell;
        POSITION pos = nullptr;
        for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos))
            if (const CCubeCell* pFound = FindCell(dynamic_cast<const CCubeCell*>(pChild), id))
                return pFound;
        return nullptr;
    }
};

}  // namespace layouttools
