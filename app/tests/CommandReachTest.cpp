// Every command the main window and the application handle has a path a planner can take:
// a menu of the program's resources (with the pop-ups the program fills at run time), an
// accelerator, a tool bar of the resources or the main bar the access library builds, or the
// Home Page. The few commands that only a message or another program sends are listed here.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "HomePageView.h"
#include "TSAccess.h"

#include "SchemaMapping.h"

#include "afxext.h"
#include "afxwin.h"
#include "resources/ResourceFormat.h"
#include "win32/ModuleRecord.h"

#include "AppLogon.h"
#include "MenuCommands.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

extern CRivletApp theApp;

namespace {

// The system's own message maps, read as the framework reads them.
struct MainFrameMap : CMainFrame {
    static const AFX_MSGMAP* Get() { return CMainFrame::GetThisMessageMap(); }
};
struct FrameworkFrameMap : CMDIFrameWnd {
    static const AFX_MSGMAP* Get() { return CMDIFrameWnd::GetThisMessageMap(); }
};
struct ApplicationMap : CRivletApp {
    static const AFX_MSGMAP* Get() { return CRivletApp::GetThisMessageMap(); }
};
struct FrameworkAppMap : CWinApp {
    static const AFX_MSGMAP* Get() { return CWinApp::GetThisMessageMap(); }
};

// A command a map handles: one id, or a range of ids one handler serves.
struct Handled {
    UINT first = 0;
    UINT last = 0;
    std::string owner;
    std::string Name() const
    {
        return (first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last)) + " (" +
               owner + ")";
    }
};

// The commands of a class's own map and its bases' down to (without) the framework's map.
void AddHandled(const AFX_MSGMAP* pMap, const AFX_MSGMAP* pFramework, const char* owner, std::vector<Handled>& handled)
{
    for (; pMap && pMap != pFramework; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn; ++e)
            if (e->nMessage == WM_COMMAND && e->nCode == CN_COMMAND)
                handled.push_back({e->nID, e->nLastID, owner});
}

std::vector<Handled> HandledCommands()
{
    std::vector<Handled> handled;
    AddHandled(MainFrameMap::Get(), FrameworkFrameMap::Get(), "main frame", handled);
    AddHandled(ApplicationMap::Get(), FrameworkAppMap::Get(), "application", handled);
    return handled;
}

// Where a command can be reached from, by source.
using Sources = std::map<std::string, std::set<UINT>>;

void AddMenuItems(const std::vector<afxres::MenuItem>& items, std::set<UINT>& out)
{
    for (const afxres::MenuItem& item : items) {
        if (!item.items.empty() || (item.flags & 0x10))   // MF_POPUP
            AddMenuItems(item.items, out);
        else if (item.id)
            out.insert(item.id);
    }
}

// The menus (every one: the main menu, the views' menus and the context menus),
// accelerators and tool bars of the program's resources.
void AddResources(Sources& sources)
{
    auto set = afxres::ModuleResources(nullptr);
    ASSERT_TRUE(set);
    for (const afxres::Resource& r : set->resources) {
        if (!r.type.IsNumber())
            continue;
        const std::string name = r.name.IsNumber() ? std::to_string(r.name.number) : r.name.text;
        if (r.type.number == afxres::kMenu) {
            afxres::MenuTemplate menu;
            ASSERT_TRUE(afxres::Decode(r.data.data(), r.data.size(), menu)) << name;
            AddMenuItems(menu.items, sources["menu " + name]);
        } else if (r.type.number == afxres::kAccelerator) {
            afxres::AcceleratorTable table;
            ASSERT_TRUE(afxres::Decode(r.data.data(), r.data.size(), table)) << name;
            for (const afxres::Accelerator& a : table.entries)
                sources["accelerators " + name].insert(a.command);
        } else if (r.type.number == afxres::kToolBar) {
            afxres::ToolBarTemplate bar;
            ASSERT_TRUE(afxres::Decode(r.data.data(), r.data.size(), bar)) << name;
            for (std::uint32_t id : bar.commands)
                if (id)
                    sources["tool bar " + name].insert(id);
        }
    }
}

// The main bar as the access library fills it for a user with every right.
void AddMainBar(Sources& sources)
{
    testsupport::QtApp();
    auto* pFrame = new CFrameWnd;   // a frame deletes itself as its window goes
    ASSERT_TRUE(pFrame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    CTSAccess access;
    ASSERT_TRUE(access.BuildToolbar(&bar, 1, 0, 0));
    for (int i = 0; i < bar.GetCount(); ++i)
        if (UINT id = bar.GetItemID(i); id != ID_SEPARATOR)
            sources["main bar"].insert(id);
    pFrame->DestroyWindow();
}

// Menu 2 with the pop-ups the application fills from the schema map at start-up (the database
// catalogue's and editor's levels, the lookup tables), and the File menu's recent planograms,
// one item per entry of the application's list.
void AddRunTimeMenus(Sources& sources)
{
    CSchemaMapping map;
    testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_reach");
    testsupport::LoadMap(theApp, map);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(2));
    theApp.InsertDbLookupMenu(&menu);
    apptest::MenuCommands(&menu, sources["menu 2 at run time"]);
    theApp.GetLorvantiDb()->SetMap(nullptr);
    testsupport::LogOff();
    for (UINT id = 57616; id < 57616 + 4; ++id)
        sources["recent planograms"].insert(id);
}

void AddHomePage(Sources& sources)
{
    for (UINT id : CHomePageView::GetListedCommands())
        sources["home page"].insert(id);
}

// Commands no path of the program offers, by their first id, each with the reason: another
// program or a message sends them.
const std::map<UINT, const char*> kMessageOnly = {
    {40000, "the integration library's custom commands: an integrator's program adds their items"},
};

// The handled commands that no source reaches, apart from the message-only ones. A range
// (the levels of the database catalogue and editor, the lookup tables, the recent
// planograms) is reached when the run-time pop-up it serves holds one of its ids: the pop-up
// has as many items as the database has levels or tables.
std::vector<std::string> Unreached(const std::vector<Handled>& handled, const Sources& sources)
{
    std::vector<std::string> unreached;
    for (const Handled& h : handled) {
        if (kMessageOnly.count(h.first))
            continue;
        bool reached = false;
        for (const auto& [source, ids] : sources)
            reached = reached || ids.lower_bound(h.first) != ids.upper_bound(h.last);
        if (!reached)
            unreached.push_back(h.Name());
    }
    std::sort(unreached.begin(), unreached.end());
    unreached.erase(std::unique(unreached.begin(), unreached.end()), unreached.end());
    return unreached;
}

class CommandReachTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AddResources(s_sources);
        AddMainBar(s_sources);
        AddRunTimeMenus(s_sources);
        AddHomePage(s_sources);
    }
    static Sources s_sources;
};
Sources CommandReachTest::s_sources;

}  // namespace

TEST_F(CommandReachTest, EveryCommandTheMainWindowAndTheApplicationHandleHasAPath)
{
    const std::vector<Handled> handled = HandledCommands();
    ASSERT_GT(handled.size(), 50u);
    EXPECT_EQ(Unreached(handled, s_sources), std::vector<std::string>{});
    // The list of message-only commands holds only commands that are handled and unreached.
    for (const auto& [id, reason] : kMessageOnly) {
        auto it = std::find_if(handled.begin(), handled.end(), [id = id](const Handled& h) { return h.first == id; });
        ASSERT_NE(it, handled.end()) << id << ": " << reason;
        for (const auto& [source, ids] : s_sources)
            EXPECT_EQ(ids.lower_bound(it->first), ids.upper_bound(it->last)) << id << " is reached from " << source;
    }
}

TEST_F(CommandReachTest, ACommandWhosePathIsRemovedIsFound)
{
    const std::vector<Handled> handled = HandledCommands();
    struct Case {
        UINT id;                            // the command whose items go
        std::vector<const char*> sources;   // the sources that held it
        const char* expected;
    } cases[] = {
        {32982, {"menu 2", "menu 2 at run time"}, "32982 (application)"},   // Tools, View SQL
        {33101, {"home page"}, "33101 (main frame)"},                        // the maintenance manager
        {33045, {"menu 2", "menu 2 at run time", "home page"}, "33045 (main frame)"},  // Planogram Manager
    };
    for (const Case& c : cases) {
        Sources sources = s_sources;
        for (const char* source : c.sources)
            ASSERT_TRUE(sources[source].erase(c.id)) << c.id << " is not in " << source;
        for (const auto& [source, ids] : sources)
            ASSERT_FALSE(ids.count(c.id)) << c.id << " is also in " << source;
        EXPECT_EQ(Unreached(handled, sources), std::vector<std::string>{c.expected}) << c.id;
    }
}
