// Every command the main window, the application, the layout view, the layout editor, the
// grid views, the database views, the assortment plan's frame and its cluster grid, and the
// managers handle has a path a planner can take: a menu of the program's resources (with the
// pop-ups the program fills at run time), a context menu as the access library builds it, an
// accelerator, a tool bar of the resources, the access library or the views' own, or the Home
// Page. The few commands that only a message or another program sends are listed here.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "autofront/AutomationViews.h"
#include "autofront/BPTView.h"
#include "dbviews/AssortmentGridViews.h"
#include "dbviews/DatabaseDoc.h"
#include "dbviews/DbCatGridView.h"
#include "dbviews/NotificationGridView.h"
#include "dbviews/SLGridView.h"
#include "lifecycle/PogMaintenanceView.h"
#include "managers/POGView.h"
#include "managers/PogAssignView.h"

#include "ClusterSplitterFrame.h"
#include "cluster/ClusterViewGrid.h"
#include "productgrids/AssignSubAssView.h"
#include "workflow/AssortplanModule.h"
#include "workflow/FincTargetViewGrid.h"

#include "LEGridView.h"
#include "Layout.h"

#include "HomePageView.h"
#include "TSAccess.h"
#include "TsyLogon.h"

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
};

// The commands of a class's own map and its bases' down to (without) the framework's map.
void AddHandled(const AFX_MSGMAP* pMap, const AFX_MSGMAP* pFramework, const char* owner, std::vector<Handled>& handled)
{
    for (; pMap && pMap != pFramework; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn; ++e)
            if (e->nMessage == WM_COMMAND && e->nCode == CN_COMMAND)
                handled.push_back({e->nID, e->nLastID, owner});
}

// A class's own map and its bases' down to (without) the framework's or the grid kit's.
template <class Class, class Framework>
void AddHandledOf(const char* owner, std::vector<Handled>& handled)
{
    struct Of : Class {
        static const AFX_MSGMAP* Get() { return Class::GetThisMessageMap(); }
    };
    struct Below : Framework {
        static const AFX_MSGMAP* Get() { return Framework::GetThisMessageMap(); }
    };
    AddHandled(Of::Get(), Below::Get(), owner, handled);
}

std::vector<Handled> HandledCommands()
{
    std::vector<Handled> handled;
    AddHandled(MainFrameMap::Get(), FrameworkFrameMap::Get(), "main frame", handled);
    AddHandled(ApplicationMap::Get(), FrameworkAppMap::Get(), "application", handled);
    AddHandledOf<CLayout, CView>("layout view", handled);
    AddHandledOf<CLEGridView, CGXGridView>("layout editor", handled);
    AddHandledOf<CDbGridView, CGXGridView>("database editor", handled);
    AddHandledOf<CDbCatGridView, CGXGridView>("database catalog", handled);
    AddHandledOf<CSLGridView, CGXGridView>("model products editor", handled);
    AddHandledOf<CNotificationGridView, CGXGridView>("notification log", handled);
    AddHandledOf<CBptAssortmentGridView, CGXGridView>("BPT assortment grid", handled);
    AddHandledOf<CSubAssortmentGridView, CGXGridView>("sub-assortment grid", handled);
    AddHandledOf<CDatabaseDoc, CDocument>("database document", handled);
    AddHandledOf<CFincTargetViewGrid, CGXGridView>("financial targets grid", handled);
    AddHandledOf<CPOGView, CFormView>("planogram manager", handled);
    AddHandledOf<CFixtAssembView, CFormView>("fixture assembly manager", handled);
    AddHandledOf<CPogAssignView, CFormView>("planogram assignment manager", handled);
    AddHandledOf<CPogMaintenanceView, CFormView>("maintenance manager", handled);
    AddHandledOf<CBPTView, CFormView>("BPT manager", handled);
    AddHandledOf<CAutoModelingView, CFormView>("modeling manager", handled);
    AddHandledOf<CAutoOutcomeView, CFormView>("automation results", handled);
    AddHandledOf<CLayoutResultsView, CFormView>("layout automation results", handled);
    AddHandledOf<CClusterViewGrid, CGXGridView>("cluster grid", handled);
    AddHandledOf<CAssignSubAssView, CGXGridView>("hard-lines sub-assortment grid", handled);
    AddHandledOf<CClusterSplitterFrame, CMDIChildWnd>("assortment plan frame", handled);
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

// The layout's context menus and the database editor's record menus reach a planner only as
// the access library builds them from the resources (AddAccessMenus), not as they stand.
bool IsBuiltByTheAccessLibrary(const afxres::ResId& name)
{
    return name.IsNumber() && (name.number == CTSAccess::kLayoutMenu || name.number == CTSAccess::kDbEditorRecordMenu);
}

// The two pop-ups of the layout's context menus that the view shows as the resources hold
// them: a BPT section's (LayoutTools.cpp) and an overlay line's (LayoutOverlays.cpp).
void AddRawLayoutMenus(const afxres::ResId& name, const afxres::MenuTemplate& menu, Sources& sources)
{
    if (name.number != CTSAccess::kLayoutMenu)
        return;
    for (const auto& [popup, source] : {std::pair<size_t, const char*>{8, "layout view's BPT menu"},
                                        std::pair<size_t, const char*>{5, "layout view's overlay line menu"}}) {
        ASSERT_GT(menu.items.size(), popup);
        AddMenuItems(menu.items[popup].items, sources[source]);
    }
}

// The menus (the main menu, the views' menus and the context menus the views show as they
// stand), accelerators and tool bars of a module's resources, each source's name after the
// prefix.
void AddModuleResources(const afxres::ResourceSet& set, Sources& sources, const std::string& prefix = "")
{
    for (const afxres::Resource& r : set.resources) {
        if (!r.type.IsNumber())
            continue;
        const std::string name = r.name.IsNumber() ? std::to_string(r.name.number) : r.name.text;
        if (r.type.number == afxres::kMenu) {
            afxres::MenuTemplate menu;
            ASSERT_TRUE(afxres::Decode(r.data.data(), r.data.size(), menu)) << name;
            if (IsBuiltByTheAccessLibrary(r.name)) {
                AddRawLayoutMenus(r.name, menu, sources);
                continue;
            }
            AddMenuItems(menu.items, sources[prefix + "menu " + name]);
        } else if (r.type.number == afxres::kAccelerator) {
            afxres::AcceleratorTable table;
            ASSERT_TRUE(afxres::Decode(r.data.data(), r.data.size(), table)) << name;
            for (const afxres::Accelerator& a : table.entries)
                sources[prefix + "accelerators " + name].insert(a.command);
        } else if (r.type.number == afxres::kDialog && r.name.IsNumber() && r.name.number == CGridFormView::IDD) {
            // The form the lists stand on: its push buttons, which each list names and shows
            // as it needs them.
            afxres::DialogTemplate form;
            ASSERT_TRUE(afxres::Decode(r.data.data(), r.data.size(), form)) << name;
            for (const afxres::DialogControl& control : form.controls)
                if (control.windowClass == "BUTTON" && control.id > 0)
                    sources["the lists' form"].insert(static_cast<UINT>(control.id));
        } else if (r.type.number == afxres::kToolBar) {
            afxres::ToolBarTemplate bar;
            ASSERT_TRUE(afxres::Decode(r.data.data(), r.data.size(), bar)) << name;
            for (std::uint32_t id : bar.commands)
                if (id)
                    sources[prefix + "tool bar " + name].insert(id);
        }
    }
}

// The program's resources and the assortment library's own (its grids' context menus).
void AddResources(Sources& sources)
{
    auto set = afxres::ModuleResources(nullptr);
    ASSERT_TRUE(set);
    AddModuleResources(*set, sources);
    ASSERT_TRUE(EnsureAssortplanLoaded());
    auto assortplan = afxres::ModuleResources(AssortplanInstance());
    ASSERT_TRUE(assortplan);
    AddModuleResources(*assortplan, sources, "assortment library's ");
}

// A user of a group the rights table does not limit, logged on to the schema database: the
// access library gives such a user every button and item it holds.
class FullRightsLogon {
public:
    FullRightsLogon()
    {
        testsupport::SchemaDatabase().Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (9101, 'Reach');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (9101, 'REACH', 9101)");
        CTsyLogon::InitUserInfo("REACH pw 9101 9101");
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_reach");
        // The rights are read on the application's connection.
        EXPECT_NE(theApp.GetLorvantiDb(), nullptr);
    }
    ~FullRightsLogon()
    {
        testsupport::LogOff();
        CTsyLogon::ClearUserInfo();
        testsupport::SchemaDatabase().Execute(
            "DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = 9101; DELETE FROM tsyapp.tsy_group WHERE tsy_group_id = 9101");
    }
};

// The bars the access library fills: the main bar, the layout view's, the layout editor's and
// the database editor's and catalogue's.
void AddAccessBars(const CTSAccess& access, Sources& sources)
{
    testsupport::QtApp();
    auto* pFrame = new CFrameWnd;   // a frame deletes itself as its window goes
    ASSERT_TRUE(pFrame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    struct Bar {
        const char* source;
        int module, level, group;
    } bars[] = {{"main bar", 1, 0, 0},
                {"layout view's bar", 2, 4, 13},
                {"layout editor's bar", 3, 4, 13},
                {"database editor's bar", 7, 4, 13},
                {"database catalog's bar", 8, 4, 13}};
    for (const Bar& b : bars) {
        CToolBar bar;
        ASSERT_TRUE(bar.CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        ASSERT_TRUE(access.BuildToolbar(&bar, b.module, b.level, b.group)) << b.source;
        for (int i = 0; i < bar.GetCount(); ++i)
            if (UINT id = bar.GetItemID(i); id != ID_SEPARATOR)
                sources[b.source].insert(id);
        EXPECT_FALSE(sources[b.source].empty()) << b.source;
        bar.DestroyWindow();
    }
    pFrame->DestroyWindow();
}

// The context menus as the access library builds them when they open, with its configured
// items: the layout view's of every kind of object (the level clicked and the group: 12
// objects, 14 overlay texts, 15 overlay lines), the layout editor's product record and the
// database editor's product record.
void AddAccessMenus(const CTSAccess& access, Sources& sources)
{
    struct Menu {
        const char* source;
        int app, level, group;
    } menus[] = {
        {"layout view's outline menu", CTSAccess::kLayoutModule, 4, 12},
        {"layout view's section menu", CTSAccess::kLayoutModule, 7, 12},
        {"layout view's fixture menu", CTSAccess::kLayoutModule, 8, 12},
        {"layout view's subfixture menu", CTSAccess::kLayoutModule, 9, 12},
        {"layout view's product menu", CTSAccess::kLayoutModule, 10, 12},
        {"layout view's overlay text menu", CTSAccess::kLayoutModule, 4, 14},
        {"layout view's overlay line menu", CTSAccess::kLayoutModule, 4, 15},
        {"layout editor's product menu", CTSAccess::kLayoutEditorModule, 10, 12},
        {"database editor's product menu", CTSAccess::kDbEditorModule, 10, 12},
    };
    for (const Menu& m : menus) {
        CMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        ASSERT_TRUE(access.BuildMenu(&popup, m.app, m.level, m.group, 0xFFFF)) << m.source;
        apptest::MenuCommands(&popup, sources[m.source]);
        EXPECT_FALSE(sources[m.source].empty()) << m.source;
    }
}

// The commands of a frame's bars: its tool bars' buttons and its dialog bars' push buttons,
// found among the windows under it.
void AddFrameBars(HWND hFrame, std::set<UINT>& out)
{
    std::vector<HWND> windows{hFrame};
    for (size_t i = 0; i < windows.size(); ++i) {
        for (HWND hChild = ::GetWindow(windows[i], GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            windows.push_back(hChild);
        CWnd* pWnd = CWnd::FromHandlePermanent(windows[i]);
        if (auto* pBar = dynamic_cast<CToolBar*>(pWnd))
            for (int k = 0; k < pBar->GetCount(); ++k)
                if (UINT id = pBar->GetItemID(k); id != ID_SEPARATOR)
                    out.insert(id);
        if (!dynamic_cast<CDialogBar*>(pWnd))
            continue;
        for (HWND hControl = ::GetWindow(windows[i], GW_CHILD); hControl; hControl = ::GetWindow(hControl, GW_HWNDNEXT)) {
            char windowClass[32] = {};
            ::GetClassName(hControl, windowClass, sizeof windowClass);
            const int id = ::GetDlgCtrlID(hControl);
            if (std::string(windowClass) == "Button" || std::string(windowClass) == "BUTTON")
                if (id > 0)
                    out.insert(static_cast<UINT>(id));
        }
    }
}

// The bars the views make for themselves as they are created, each view made in a frame of
// its own as the program makes it (without a document: the bars do not depend on one).
void AddViewBars(Sources& sources)
{
    testsupport::QtApp();
    struct View {
        const char* source;
        CRuntimeClass* pClass;
    } views[] = {
        {"planogram manager's bar", RUNTIME_CLASS(CPOGView)},
        {"fixture assembly manager's bar", RUNTIME_CLASS(CFixtAssembView)},
        {"planogram assignment manager's bar", RUNTIME_CLASS(CPogAssignView)},
        {"maintenance manager's bar", RUNTIME_CLASS(CPogMaintenanceView)},
        {"BPT manager's bar", RUNTIME_CLASS(CBPTView)},
        {"modeling manager's bar", RUNTIME_CLASS(CAutoModelingView)},
        {"automation results' bar", RUNTIME_CLASS(CAutoOutcomeView)},
        {"layout automation results' bar", RUNTIME_CLASS(CLayoutResultsView)},
    };
    for (const View& v : views) {
        auto* pFrame = new CFrameWnd;   // deletes itself as its window goes
        CCreateContext context;
        context.m_pNewViewClass = v.pClass;
        ASSERT_TRUE(pFrame->Create(nullptr, v.source, WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600), nullptr, nullptr, 0,
                                   &context))
            << v.source;
        AddFrameBars(pFrame->m_hWnd, sources[v.source]);
        EXPECT_FALSE(sources[v.source].empty()) << v.source;
        pFrame->DestroyWindow();
    }
}

// The bars of an assortment plan's frame, which its step windows (the cluster grid among
// them) share: the tool bar and the button bar of Copy, Save, Previous, Next and Finish. The
// frame is made in a main window of the program's kind, without a plan: the bars do not
// depend on one.
void AddPlanFrameBars(Sources& sources)
{
    testsupport::QtApp();
    auto* pMain = new CMDIFrameWnd;   // deletes itself as its window goes
    ASSERT_TRUE(pMain->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 700)));
    auto* pFrame = new CClusterSplitterFrame;
    CCreateContext context;
    ASSERT_TRUE(pFrame->Create(nullptr, "Plan", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600), pMain, &context));
    AddFrameBars(pFrame->m_hWnd, sources["assortment plan frame's bars"]);
    EXPECT_FALSE(sources["assortment plan frame's bars"].empty());
    pMain->DestroyWindow();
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
    // Handled so that they do nothing: a database window is saved through its records.
    {57603, "File Save in a database window: swallowed, the records are written as they change"},
    {57604, "File Save As in a database window: swallowed likewise"},
    // Handled by the layout view, offered by no menu, bar or key of the program's resources.
    {602, "the palette's lasso: a handler without a button, item or key"},
    {32939, "the period level performance analysis: the Window menu offers four windows, not this one"},
    {33207, "labels on all objects of the planogram: named by no menu"},
};

// Commands that menus built by the views' own code offer, filled from what is selected or
// shown at the moment they open, by their first id, each with the code that offers it.
const std::map<UINT, const char*> kBuiltByTheViews = {
    {5101, "the View menu's Set Active Layer, filled with the displayed layers (LayerSelectDlg.cpp)"},
    {5151, "the layout context menu's Set Layer, filled with the displayed layers (LayerSelectDlg.cpp)"},
    {33028, "the layout context menu of a fixture or subfixture: Percentage Used (SelectingTool.cpp)"},
    {33209, "the layout context menu of a section on the automation layer (SelectingTool.cpp)"},
    {50051, "the layout status bar's context menu (TSXStatusBar.cpp)"},
    {51710, "the layout context menu's side-view pop-up (LayoutTools.cpp)"},
    {51711, "the layout context menu's side-view pop-up (LayoutTools.cpp)"},
    {51712, "the layout context menu's side-view pop-up (LayoutTools.cpp)"},
    {51713, "the layout context menu's side-view pop-up (LayoutTools.cpp)"},
    {51714, "the layout context menu's side-view pop-up (LayoutTools.cpp)"},
    {51715, "the layout context menu's side-view pop-up (LayoutTools.cpp)"},
    {51716, "the layout context menu's side-view pop-up (LayoutTools.cpp)"},
    {52015, "the layout context menu's dimension methods (LayoutTools.cpp)"},
    {32778, "the hard-lines grid's block menu: View Assortment Layout Plan, on a sub-assortment's block (AssignSubAssCommands.cpp)"},
    {50001, "the assortment grids' context menu, View Planogram (AssortmentGridCommands.cpp)"},
    {50002, "the assortment grids' context menu, Find Product (AssortmentGridCommands.cpp)"},
    {33046, "the lists' context menus: Print Planograms (POGView.cpp, PogAssignView.cpp)"},
    {33047, "the planogram list's context menu: View Financials (POGView.cpp)"},
    {33048, "the planogram list's context menu: Generate Financials (POGView.cpp)"},
    {33049, "the lists' context menus: Open (POGView.cpp, PogAssignView.cpp)"},
    {33050, "the planogram and BPT lists' context menus: Copy (POGView.cpp)"},
    {33051, "the planogram and BPT lists' context menus: Group (POGView.cpp)"},
    {33052, "the lists' context menus: Delete (POGView.cpp, PogAssignView.cpp)"},
    {33053, "the planogram and BPT lists' context menus: Assign (POGView.cpp)"},
    {33054, "the lists' context menus: Approve (POGView.cpp, PogAssignView.cpp)"},
    {33055, "the planogram list's context menu: Include Products (POGView.cpp)"},
    {33056, "the planogram list's context menu: Include Assignments (POGView.cpp)"},
    {33063, "the planogram and BPT lists' context menus: Distribute (POGView.cpp)"},
    {33071, "the planogram list's context menu: Define as Fixture Type (POGView.cpp)"},
};

// The handled commands that no source reaches, apart from the message-only ones. A range
// (the levels of the database catalogue and editor, the lookup tables, the recent
// planograms) is reached when the run-time pop-up it serves holds one of its ids: the pop-up
// has as many items as the database has levels or tables.
std::vector<std::string> Unreached(const std::vector<Handled>& handled, const Sources& sources)
{
    // A command a base class handles is named once, with every class that inherits it.
    std::map<std::pair<UINT, UINT>, std::set<std::string>> unreached;
    for (const Handled& h : handled) {
        if (kMessageOnly.count(h.first) || kBuiltByTheViews.count(h.first))
            continue;
        bool reached = false;
        for (const auto& [source, ids] : sources)
            reached = reached || ids.lower_bound(h.first) != ids.upper_bound(h.last);
        if (!reached)
            unreached[{h.first, h.last}].insert(h.owner);
    }
    std::vector<std::string> names;
    for (const auto& [range, owners] : unreached) {
        std::string name = range.first == range.second ? std::to_string(range.first)
                                                       : std::to_string(range.first) + "-" + std::to_string(range.second);
        std::string joined;
        for (const std::string& owner : owners)
            joined += (joined.empty() ? "" : ", ") + owner;
        names.push_back(name + " (" + joined + ")");
    }
    return names;
}

class CommandReachTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AddResources(s_sources);
        {
            FullRightsLogon logon;
            CTSAccess access;
            ASSERT_EQ(access.GetModuleRights(7, CTSAccess::RIGHT_EDIT), 0) << "the user's rights were not read";
            AddAccessBars(access, s_sources);
            AddAccessMenus(access, s_sources);
        }
        AddRunTimeMenus(s_sources);
        AddViewBars(s_sources);
        AddPlanFrameBars(s_sources);
        AddHomePage(s_sources);
    }
    static Sources s_sources;
};
Sources CommandReachTest::s_sources;

}  // namespace

TEST_F(CommandReachTest, EveryCommandTheMainWindowTheApplicationTheViewsAndTheManagersHandleHasAPath)
{
    const std::vector<Handled> handled = HandledCommands();
    ASSERT_GT(handled.size(), 50u);
    EXPECT_EQ(Unreached(handled, s_sources), std::vector<std::string>{});
    // The lists hold only commands that are handled and that no source above reaches.
    std::map<UINT, const char*> listed = kMessageOnly;
    listed.insert(kBuiltByTheViews.begin(), kBuiltByTheViews.end());
    ASSERT_EQ(listed.size(), kMessageOnly.size() + kBuiltByTheViews.size()) << "a command listed twice";
    for (const auto& [id, reason] : listed) {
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
        {33045, {"menu 2", "menu 2 at run time", "main bar", "home page"}, "33045 (main frame)"},  // Planogram Manager
        // Planogram Automation Settings, which the results views inherit.
        {33211, {"modeling manager's bar", "automation results' bar"},
         "33211 (automation results, layout automation results, modeling manager)"},
        {6310, {"the lists' form"}, "6310 (BPT manager, fixture assembly manager, planogram manager)"},  // Distribute
        // Assign Segment Template, a configured item of a section's menu.
        {33176, {"layout view's section menu"}, "33176 (layout view)"},
        {810, {"assortment plan frame's bars"}, "810 (cluster grid)"},              // Sort by KPI
        {6104, {"assortment plan frame's bars"}, "6104 (assortment plan frame)"},   // Next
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
