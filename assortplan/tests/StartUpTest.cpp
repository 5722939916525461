// The application's start-up on a real database: the order of InitInstance with its menus,
// templates and preferences, the command line of an "-Embedding" start, a language set, and
// the shut-down after it.
#include "shell/DbMultiDocTemplate.h"
#include "shell/GlobalMultiDocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/PlanMultiDocTemplate.h"
#include "shell/SPXMultiDocTemplate.h"
#include "shell/RivletApp.h"
#include "shell/SplashWnd.h"

#include "dbviews/DatabaseDoc.h"
#include "dbviews/DbCatGridView.h"
#include "FilterGrid.h"
#include "managers/IEGridWnd.h"

#include "TessGridWnd.h"
#include "window/WindowRecord.h"

#include "AssortmentDoc.h"
#include "ClusterSplitterFrame.h"
#include "FPGridFrameWnd.h"
#include "FPTabgridView.h"
#include "Layout.h"
#include "ModelingModule.h"

#include "PasswordHash.h"
#include "Preference.h"
#include "TsyIntApi.h"
#include "TsyLogon.h"

#include "afxdisp.h"

#include "win32/Errors.h"
#include "win32/Registry.h"

#include "AppLogon.h"
#include "BoxRecorder.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "SessionBus.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"

#include <QProcess>
#include <QString>

#include "helpers/UserExitRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// The connection server of the desktop as the test offers it: it keeps what it is given.
class CStartUpConnection : public CCmdTarget {
    DECLARE_DYNCREATE(CStartUpConnection)
public:
    // A CCmdTarget answers IDispatch requests only after this call, so without it CreateDispatch
    // on the class would get no interface.
    CStartUpConnection() { EnableAutomation(); }

    // Static because COM makes the object through its class factory and the tests get no C++
    // pointer to it. The tests read entries by index: 0 is the write and 2 the publish, so
    // recording one more kind of call would shift them. A read of the connection string leaves no
    // entry for that reason too.
    static std::vector<std::string> calls;
    static CString held;  // the logon a running server holds

protected:
    // The caller frees the returned BSTR, as automation requires, so each read hands out a fresh
    // copy of the text.
    BSTR GetConnectionString() { return AfxAllocBstr(held); }
    void SetConnectionString(LPCTSTR text)
    {
        calls.push_back(std::string("write ") + text);
        held = text;
    }
    void Publish() { calls.push_back("publish"); }
    void Close() { calls.push_back("close"); }
    void SetDatabaseType(short type) { calls.push_back("type " + std::to_string(type)); }
    short IsWebLaunch() { return 0; }

    DECLARE_DISPATCH_MAP()
    DECLARE_OLECREATE(CStartUpConnection)
};

std::vector<std::string> CStartUpConnection::calls;
CString CStartUpConnection::held;

IMPLEMENT_DYNCREATE(CStartUpConnection, CCmdTarget)

// {9D3C21A7-44B6-4E0F-8C2B-51F0A6D7E912}
IMPLEMENT_OLECREATE(CStartUpConnection, "TSXCon.Document", 0x9D3C21A7, 0x44B6, 0x4E0F, 0x8C, 0x2B, 0x51, 0xF0, 0xA6,
                    0xD7, 0xE9, 0x12)

BEGIN_DISPATCH_MAP(CStartUpConnection, CCmdTarget)
    DISP_PROPERTY_EX_ID(CStartUpConnection, "ConnectionString", 1, GetConnectionString, SetConnectionString, VT_BSTR)
    DISP_FUNCTION_ID(CStartUpConnection, "Connect", 3, Publish, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CStartUpConnection, "Disconnect", 4, Close, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CStartUpConnection, "SetDatabaseType", 6, SetDatabaseType, VT_EMPTY, VTS_I2)
    DISP_FUNCTION_ID(CStartUpConnection, "IsWebLaunch", 7, IsWebLaunch, VT_I2, VTS_NONE)
END_DISPATCH_MAP()

class CStartUpApp : public CRivletApp {
public:
    using CRivletApp::TidySeparators;
    using CRivletApp::VerifyWebLaunch;
};

// Texts of a pop-up's items, "|" for a separator, "<text>>" for a sub pop-up.
std::vector<std::string> Items(CMenu* pMenu)
{
    std::vector<std::string> items;
    // A null menu ends the loop at once and gives an empty list, so callers can pass the result of
    // GetSubMenu for an item without a pop-up.
    for (UINT pos = 0; pMenu && pos < pMenu->GetMenuItemCount(); ++pos) {
        CString text;
        pMenu->GetMenuString(pos, text, MF_BYPOSITION);
        // The pop-up test must come before the separator test. For a pop-up, GetMenuState puts the
        // number of its items in the high byte, so eight items read as 0x0800, which is the very
        // bit of MF_SEPARATOR.
        if (pMenu->GetSubMenu(static_cast<int>(pos)))
            items.push_back(std::string(text) + ">");
        else if (pMenu->GetMenuState(pos, MF_BYPOSITION) & MF_SEPARATOR)
            items.push_back("|");
        else
            items.push_back(std::string(text));
    }
    return items;
}

bool HasCommand(CMenu* pMenu, UINT id)
{
    for (UINT pos = 0; pMenu && pos < pMenu->GetMenuItemCount(); ++pos) {
        // A pop-up has no id of its own and gives (UINT)-1 here. It is searched by the recursion
        // below, which for a plain item gets a null menu and returns false without looping.
        if (pMenu->GetMenuItemID(static_cast<int>(pos)) == id)
            return true;
        if (HasCommand(pMenu->GetSubMenu(static_cast<int>(pos)), id))
            return true;
    }
    return false;
}

class StartUp : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once before the first test of the suite. Users and groups left by an earlier run
        // are kept, while rights and patterns are deleted and inserted anew so that their values
        // are certain. The rights of group 92 differ from those of 91 in two ways: its second row
        // ends in 0, and it has no row with 0 in the second column. The menu test rests on that
        // difference.
        testsupport::SchemaDatabase().Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (91, 'Planners'), (92, 'Viewers') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, password_hash) VALUES "
            "(91, 'STARTER', 91, '" + optionstore::MakePasswordHash("secret") + "'), (92, 'LOOKER', 92, NULL) "
            "ON CONFLICT DO NOTHING;"
            "DELETE FROM tsyapp.tsy_group_rights WHERE tsy_group_id IN (91, 92);"
            "INSERT INTO tsyapp.tsy_group_rights VALUES (91, 7, 1, 1), (91, 7, 2, 1), (91, 0, 1, 1), "
            "(92, 7, 1, 1), (92, 7, 2, 0);"
            "DELETE FROM tsyapp.pattern_lkup WHERE pattern_id IN (901, 902);"
            "INSERT INTO tsyapp.pattern_lkup (pattern_id, pattern_name) VALUES (901, 'Hatched'), (902, 'Dotted')");
    }

    void SetUp() override
    {
        testsupport::QtApp();
        testsupport::LogOff();
        // GetModuleHandle neither loads the library nor counts a reference, so the library must
        // already be in the process and there is nothing to free later.
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        // Kept so that TearDown can put it back, whatever a start has done to the resource handle
        // in the meantime.
        m_resources = AfxGetResourceHandle();
        CStartUpConnection::calls.clear();
        CStartUpConnection::held.Empty();
    }
    void TearDown() override
    {
        // Tests also call TearDown and SetUp themselves to get a second start within one test. A
        // test that shuts the application down on its own resets m_app, and then this block is
        // skipped. After a failed start the application is still there, possibly without a main
        // window, and ExitInstance runs all the same.
        if (m_app) {
            if (m_app->m_pMainWnd)
                m_app->m_pMainWnd->DestroyWindow();
            // The window is already destroyed, so the pointer must not be left for ExitInstance to
            // use.
            m_app->m_pMainWnd = nullptr;
            m_app->ExitInstance();
            // Events still queued by the shut-down are handled while the application object
            // exists; after the reset they could reach code that looks for it.
            testsupport::ProcessPendingEvents();
            m_app.reset();
        }
        // Undoes the Register and UpdateRegistry calls of a test. The web launch test depends on
        // it, as its first check expects a ProgID that nobody has registered.
        COleObjectFactory::RevokeAll();
        COleObjectFactory::UpdateRegistryAll(FALSE);
        // Logon and preferences are static and outlive the application object. Without these two
        // calls the next start could see the previous user or settings since changed in the
        // database.
        CTsyLogon::ClearUserInfo();
        CPreference::Cleanup();
        AfxSetResourceHandle(m_resources);
        AfxRemoveResourceModule(m_strings, m_strings);
        testsupport::LogOff();
    }

    // The seven tokens of a logon of the user on the schema database.
    static std::string CommandLine(int user)
    {
        const auto& database = testsupport::SchemaDatabase();
        const char* ident = user == 91 ? "STARTER" : "LOOKER";
        // For user 91 this gives "STARTER secret 91 1", then the data source, the database user
        // and the password. Single spaces part the tokens, so none of them may contain one. Each
        // number other than 91 gets the name LOOKER, so only 91 and 92 fit the rows of
        // SetUpTestSuite.
        return std::string(ident) + " secret " + std::to_string(user) + " 1 " +
               database.DataSourceName("oxel_startup") + " " + database.User() + " " + database.Password();
    }
    // InitInstance of a new application with the command line.
    BOOL Start(const std::string& commandLine)
    {
        // m_lpCmdLine points into this string's buffer, so the text is a member that lives as long
        // as the application and must not be changed while it runs.
        m_commandLine = commandLine;
        // Assigning over an application that is still running would destroy it without
        // ExitInstance, which is why tests that start twice call TearDown and SetUp in between.
        m_app = std::make_unique<CStartUpApp>();
        m_app->m_lpCmdLine = m_commandLine.data();
        m_app->m_nCmdShow = SW_SHOW;
        // m_app stays set when this returns FALSE, so a test can still read the members of an
        // application whose start failed.
        return m_app->InitInstance();
    }
    CMenu* FrameMenu() const { return m_app->m_pMainWnd ? m_app->m_pMainWnd->GetMenu() : nullptr; }

    HINSTANCE m_strings = nullptr;
    HINSTANCE m_resources = nullptr;
    std::string m_commandLine;
    std::unique_ptr<CStartUpApp> m_app;
};

}  // namespace

TEST_F(StartUp, TheFrameTemplatesMenusAndSplashStandInOrderAfterAStart)
{
    // Made before Start, so that a message box shown during the start is recorded too.
    BoxRecorder boxes;
    const DWORD before = GetTickCount();
    ASSERT_TRUE(Start(CommandLine(91)));
    EXPECT_TRUE(boxes.boxes.empty());

    // The splash waits with its timer; the main frame is the main window.
    ASSERT_NE(m_app->m_pSplashWnd, nullptr);
    EXPECT_TRUE(m_app->m_pSplashWnd->IsWindowVisible());
    auto* pFrame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    testsupport::SaveScreenshot(*pFrame, "startup-main-frame");
    EXPECT_GE(m_app->m_dwStartTick, before);
    EXPECT_EQ(m_app->m_chCurrencySymbol, '$');
    EXPECT_EQ(CTsyLogon::GetUser(), CString("STARTER"));
    for (LPCTSTR gridClass : {"CTessGridWnd", "CFilterGrid", "CIEGridWnd"})
        EXPECT_NE(AfxFindWindowClass(gridClass), nullptr) << gridClass;
    EXPECT_EQ(ModelingInstance(), GetModuleHandle("modeling.DLL")) << "the modeling library is attached";

    // The templates in their order, each with the application's menu.
    std::vector<CDocTemplate*> templates;
    for (POSITION pos = m_app->GetFirstDocTemplatePosition(); pos;)
        templates.push_back(m_app->GetNextDocTemplate(pos));
    // Stops the test on another count, as the checks below index the vector without a test of
    // their own.
    ASSERT_EQ(templates.size(), 5u);
    EXPECT_EQ(templates[0], m_app->m_pDbTemplate);
    EXPECT_EQ(templates[1], m_app->m_pGlobalTemplate);
    EXPECT_EQ(templates[2], m_app->m_pSPXTemplate);
    EXPECT_EQ(templates[3], m_app->m_pClusterTemplate);
    EXPECT_EQ(templates[4], m_app->m_pPlanTemplate);
    // The planning and the clustering template use the same document, frame and view classes; what
    // tells them apart here is the resource id, 113 against 458.
    for (CDocTemplate* pTemplate : {templates[2], templates[3]}) {
        EXPECT_EQ(pTemplate->m_pDocClass, RUNTIME_CLASS(CAssortmentDoc));
        EXPECT_EQ(pTemplate->m_pFrameClass, RUNTIME_CLASS(CClusterSplitterFrame));
        EXPECT_EQ(pTemplate->m_pNewViewClass, RUNTIME_CLASS(CLayout));
    }
    EXPECT_EQ(m_app->m_pSPXTemplate->m_nIDResource, 113u);
    EXPECT_EQ(m_app->m_pClusterTemplate->m_nIDResource, 458u);
    EXPECT_EQ(m_app->m_pDbTemplate->m_pNewViewClass, RUNTIME_CLASS(CDbCatGridView));
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_pNewViewClass, RUNTIME_CLASS(CLayout));
    EXPECT_EQ(m_app->m_pPlanTemplate->m_pFrameClass, RUNTIME_CLASS(CFPGridFrameWnd));
    EXPECT_EQ(m_app->m_pPlanTemplate->m_pNewViewClass, RUNTIME_CLASS(CFPTabgridView));
    // Comparing handles shows that the templates share the one menu and hold no copies, so a
    // change to m_AppMenu reaches them all.
    for (CDocTemplate* pTemplate : templates)
        EXPECT_EQ(static_cast<CMultiDocTemplate*>(pTemplate)->m_hMenuShared, m_app->m_AppMenu.m_hMenu);

    // The Tools pop-up of both menus: the level pop-ups before the business view manager, the
    // lookup tables last first in place of the placeholder.
    for (CMenu* pMenu : {FrameMenu(), &m_app->m_AppMenu}) {
        ASSERT_NE(pMenu, nullptr);
        EXPECT_EQ(pMenu->GetMenuItemCount(), 8u);
        CMenu* pTools = pMenu->GetSubMenu(4);
        std::vector<std::string> tools = Items(pTools);
        ASSERT_GE(tools.size(), 6u);
        EXPECT_EQ(tools[2], "Database Catalog>");
        EXPECT_EQ(tools[3], "Database Editor>");
        EXPECT_EQ(tools[4], "Business View &Manager");
        CMenu* pCatalog = pTools->GetSubMenu(2);
        EXPECT_EQ(pCatalog->GetMenuItemID(0), 32701u);
        EXPECT_EQ(pTools->GetSubMenu(3)->GetMenuItemID(0), 32751u);
        EXPECT_GT(pTools->GetSubMenu(3)->GetMenuItemCount(), pCatalog->GetMenuItemCount());
        EXPECT_FALSE(HasCommand(pMenu, 33033));
        CMenu* pLookups = pTools->GetSubMenu(5);
        ASSERT_NE(pLookups, nullptr);
        ASSERT_GT(pLookups->GetMenuItemCount(), 1u);
        // The ids count down to 5000 at the bottom. With four tables the positions 0 to 3 hold
        // 5003, 5002, 5001 and 5000, so the first id is 4999 + 4 = 5003.
        EXPECT_EQ(pLookups->GetMenuItemID(static_cast<int>(pLookups->GetMenuItemCount()) - 1), 5000u);
        EXPECT_EQ(pLookups->GetMenuItemID(0), 4999u + pLookups->GetMenuItemCount());
    }

    // The fill patterns as the table holds them.
    std::vector<std::string> patterns;
    for (POSITION pos = m_app->m_PatternList.GetHeadPosition(); pos;)
        patterns.push_back(std::string(m_app->m_PatternList.GetNext(pos).m_Name.GetString()));
    // Looks for the two rows of SetUpTestSuite only, since the table may hold other patterns.
    EXPECT_NE(std::find(patterns.begin(), patterns.end(), "Hatched"), patterns.end());
    EXPECT_NE(std::find(patterns.begin(), patterns.end(), "Dotted"), patterns.end());

    // The logon was published to the connection server, which the shut-down closes.
    ASSERT_GE(CStartUpConnection::calls.size(), 3u);
    EXPECT_EQ(CStartUpConnection::calls[0], "write " + CommandLine(91));
    EXPECT_EQ(CStartUpConnection::calls[2], "publish");
}

TEST_F(StartUp, OnlyTheClusteringTemplateMarksTheAssortmentDocumentsItOpens)
{
    BoxRecorder boxes;
    ASSERT_TRUE(Start(CommandLine(91)));
    // dynamic_cast passes a null on, so the assertion below catches both a failed opening and a
    // document of another class.
    auto* pPlanning = dynamic_cast<CAssortmentDoc*>(m_app->m_pSPXTemplate->OpenAssortmentDocument());
    ASSERT_NE(pPlanning, nullptr);
    EXPECT_EQ(pPlanning->m_bCluster, 0);
    auto* pCluster = dynamic_cast<CAssortmentDoc*>(m_app->m_pClusterTemplate->OpenClusterDocument());
    ASSERT_NE(pCluster, nullptr);
    EXPECT_EQ(pCluster->m_bCluster, 1);
    POSITION pos = pCluster->GetFirstViewPosition();
    ASSERT_NE(pos, nullptr);
    CView* pView = pCluster->GetNextView(pos);
    // The template names CLayout as its view class, yet the first view is a CAssortSetup, so the
    // frame makes its own view in place of the template's.
    EXPECT_STREQ(pView->GetRuntimeClass()->m_lpszClassName, "CAssortSetup") << "the frame's own plan list";
    EXPECT_TRUE(pView->GetParentFrame()->IsKindOf(RUNTIME_CLASS(CClusterSplitterFrame)));
    EXPECT_TRUE(pView->GetParentFrame()->IsWindowVisible());
    EXPECT_TRUE(boxes.boxes.empty());

    // A frame that cannot be made: the framework's message, and the document is gone.
    m_app->m_pClusterTemplate->m_pFrameClass = RUNTIME_CLASS(CObject);
    const INT_PTR before = boxes.boxes.size();
    EXPECT_EQ(m_app->m_pClusterTemplate->OpenClusterDocument(), nullptr);
    ASSERT_EQ(boxes.boxes.size(), static_cast<std::size_t>(before + 1));
    CString cannotCreate;
    // The expected text is loaded by its id and not spelled out, so the check holds whatever
    // wording the resources carry.
    cannotCreate.LoadString(61700);
    EXPECT_EQ(CString(boxes.boxes.back().text), cannotCreate);
    // Puts the right class back, as the template lives on until TearDown.
    m_app->m_pClusterTemplate->m_pFrameClass = RUNTIME_CLASS(CClusterSplitterFrame);
    for (CDocTemplate* pTemplate : {static_cast<CDocTemplate*>(m_app->m_pClusterTemplate),
                                    static_cast<CDocTemplate*>(m_app->m_pSPXTemplate)}) {
        int documents = 0;
        for (POSITION doc = pTemplate->GetFirstDocPosition(); doc; pTemplate->GetNextDoc(doc))
            ++documents;
        // One document each is what the two successful openings left; a second one under the
        // clustering template would be the document of the failed opening.
        EXPECT_EQ(documents, 1);
    }
}

TEST_F(StartUp, ANewViewIsALayoutOfTheGlobalDocumentInTheFramesFirstPane)
{
    BoxRecorder boxes;
    ASSERT_TRUE(Start(CommandLine(91)));
    // Without a parent frame the call returns null and shows exactly one box. The count stays at 1
    // to the end of the test, which shows that the later, successful call adds none.
    EXPECT_EQ(m_app->CreateNewView(nullptr), nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_STREQ(boxes.boxes[0].text, "CreateNewView failed");

    // An MDI child frame deletes its C++ object when its window is destroyed, so DestroyWindow at
    // the end frees it and a delete here would free it twice.
    auto* pFrame = new CMDIChildWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "layout", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               static_cast<CMDIFrameWnd*>(m_app->m_pMainWnd)));
    // A value other than the 3 expected below, so that the later check proves CreateNewView sets
    // the id and does not merely find it there.
    m_app->m_pGlobalTemplate->m_nIDResource = 101;
    CView* pView = m_app->CreateNewView(pFrame);
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->IsKindOf(RUNTIME_CLASS(CLayout)));
    // 0xE900 is AFX_IDW_PANE_FIRST, the id by which an MFC frame finds the pane that fills its
    // client area. A view with another id would not be resized with the frame.
    EXPECT_EQ(pView->GetDlgCtrlID(), 0xE900);
    EXPECT_EQ(pView->GetParent(), pFrame);
    EXPECT_EQ(static_cast<CDocument*>(pView->GetDocument()), static_cast<CDocument*>(m_app->GetCurrentGlobalDoc()));
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 3u);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    pFrame->DestroyWindow();
}

TEST_F(StartUp, AnUnusableInitialLocationEndsTheStart)
{
    BoxRecorder boxes;
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, init_loc_level, init_loc_id) VALUES "
        "(93, 'LOST', 91, 3, 999999) ON CONFLICT DO NOTHING");
    std::string commandLine = CommandLine(91);
    // The spaces around the number make sure the user id token is replaced and not a 91 inside
    // another token. The name stays STARTER, so it is the id that leads to the row of user 93.
    commandLine.replace(commandLine.find(" 91 "), 4, " 93 ");
    EXPECT_FALSE(Start(commandLine));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(StartUp, DifferingMerchandiseLevelsTurnOffTheMerchandiseDrillDown)
{
    BoxRecorder boxes;
    auto& database = testsupport::SchemaDatabase();
    // Removing the stored levels and then writing only the low one leaves the high level at its
    // default, so the two differ. The two result keys are removed as well, since an old row could
    // pass for one written by this start.
    database.Execute("DELETE FROM tsyapp.userpref WHERE tsy_user_id = -1 AND key_1 IN ('AUTO_MERCH_LEVEL_HIGH', "
                     "'AUTO_MERCH_LEVEL_LOW', 'MERCH_LAYOUT_DDLIMIT', 'AUTO_MLP_LEVEL');"
                     "INSERT INTO tsyapp.userpref VALUES (-1, 'AUTO_MERCH_LEVEL_LOW', '4')");
    ASSERT_TRUE(Start(CommandLine(91)));
    // -1 is the default handed in, so it means "not set" and can be told from a stored 0.
    EXPECT_EQ(CPreference::GetSetting("MERCH_LAYOUT_DDLIMIT", -1), 0);
    EXPECT_EQ(CPreference::GetSetting("AUTO_MLP_LEVEL", -1), 1);
    TearDown();
    SetUp();
    // Deletes the keys for all users, not only for -1, so that a value written by the first start
    // under any user id cannot reach the second.
    database.Execute("DELETE FROM tsyapp.userpref WHERE key_1 IN ('AUTO_MERCH_LEVEL_LOW', 'MERCH_LAYOUT_DDLIMIT', "
                     "'AUTO_MLP_LEVEL')");
    ASSERT_TRUE(Start(CommandLine(91)));
    EXPECT_EQ(CPreference::GetSetting("MERCH_LAYOUT_DDLIMIT", -1), -1);  // equal levels write nothing
    EXPECT_EQ(CPreference::GetSetting("AUTO_MLP_LEVEL", -1), -1);
}

TEST_F(StartUp, TheMenusHoldOnlyWhatTheUsersGroupMayUse)
{
    BoxRecorder boxes;
    struct Case {
        int user;
        bool editsPlanograms;
    };
    // Both users go through the same checks, so a right that is ignored shows up as a command
    // still present for 92, and one applied too widely as a command missing for 91.
    for (const Case& c : {Case{91, true}, Case{92, false}}) {
        ASSERT_TRUE(Start(CommandLine(c.user)));
        for (CMenu* pMenu : {FrameMenu(), &m_app->m_AppMenu}) {
            EXPECT_EQ(HasCommand(pMenu, 33031), c.editsPlanograms) << c.user;  // new planogram
            EXPECT_EQ(HasCommand(pMenu, 32988), c.editsPlanograms) << c.user;  // copy products
            EXPECT_EQ(HasCommand(pMenu->GetSubMenu(4), 32972), c.editsPlanograms) << c.user;
            EXPECT_TRUE(HasCommand(pMenu, 57665));  // exit: no right needed
            // The level pop-ups come before the business view manager or the directory.
            std::vector<std::string> tools = Items(pMenu->GetSubMenu(4));
            EXPECT_EQ(tools[2], "Database Catalog>") << c.user;
            // A pop-up emptied by the rights is left out, and no separator is doubled.
            for (UINT pos = 0; pos < pMenu->GetMenuItemCount(); ++pos) {
                std::vector<std::string> items = Items(pMenu->GetSubMenu(static_cast<int>(pos)));
                // Starting at 1 compares each item with the one before it and passes over the
                // empty list that an item without a pop-up gives.
                for (std::size_t i = 1; i < items.size(); ++i)
                    EXPECT_FALSE(items[i] == "|" && items[i - 1] == "|") << c.user << " pop-up " << pos;
            }
        }
        // 'File' begins with the separator's neighbour when the first item went.
        EXPECT_NE(Items(FrameMenu()->GetSubMenu(0)).front(), "|");
        // Ends this user's run before the next start. The SetUp after the last round pairs with
        // the TearDown that the framework calls at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(StartUp, AnEmbeddingStartTakesTheLogonTheConnectionServerHolds)
{
    BoxRecorder boxes;
    // No server running: the start fails without a word.
    EXPECT_FALSE(Start("-Embedding"));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(m_app->m_bCmdLineReplaced, 0);
    TearDown();
    SetUp();

    // A running server holding the logon.
    ASSERT_TRUE(CStartUpConnection::factory.UpdateRegistry(TRUE));
    ASSERT_TRUE(CStartUpConnection::factory.Register());
    COleDispatchDriver server;
    CLSID clsid;
    ASSERT_TRUE(SUCCEEDED(CLSIDFromProgID("TSXCon.Document", &clsid)));
    ASSERT_TRUE(server.CreateDispatch(clsid));
    DWORD registration = 0;
    // Enters the object as the running instance of its class. ACTIVEOBJECT_STRONG holds a
    // reference, so the object stays alive until the registration is revoked.
    ASSERT_TRUE(SUCCEEDED(RegisterActiveObject(server.m_lpDispatch, clsid, ACTIVEOBJECT_STRONG, &registration)));
    CStartUpConnection::held = CommandLine(91).c_str();
    // Drops what earlier steps recorded, so that index 0 below is the first call of this start.
    CStartUpConnection::calls.clear();

    ASSERT_TRUE(Start("-Embedding"));
    EXPECT_EQ(m_app->m_bCmdLineReplaced, 1);
    EXPECT_EQ(std::string(m_app->m_lpCmdLine), CommandLine(91));
    EXPECT_EQ(CTsyLogon::GetUser(), CString("STARTER"));
    // The same logon goes back with the database type.
    ASSERT_GE(CStartUpConnection::calls.size(), 3u);
    EXPECT_EQ(CStartUpConnection::calls[0], "write " + CommandLine(91));
    EXPECT_EQ(CStartUpConnection::calls[2], "publish");
    // The shut-down closes the server and frees the taken command line.
    m_app->m_pMainWnd->DestroyWindow();
    m_app->m_pMainWnd = nullptr;
    m_app->ExitInstance();
    EXPECT_EQ(CStartUpConnection::calls.back(), "close");
    EXPECT_EQ(m_app->m_bCmdLineReplaced, 0);
    EXPECT_EQ(m_app->m_lpCmdLine, nullptr);
    RevokeActiveObject(registration, nullptr);
    server.ReleaseDispatch();
    m_app.reset();
}

TEST_F(StartUp, TheCompanionsAreRegisteredAndTheLogonExitRunsUntilTheShutDownRevokesThem)
{
    // The bus must be in place before the registration below starts its process, so that both it
    // and the later start use the private one.
    ASSERT_TRUE(testsupport::UsePrivateSessionBus());
    // QProcess::execute waits for the process to finish and returns its exit code, so the
    // companions are registered before the start looks for them.
    ASSERT_EQ(QProcess::execute(QStringLiteral(PLANCORE_REGSVR), {QStringLiteral(PLANCORE_COMPANIONS)}), 0);
    // Set up before Start, since the exit runs during the logon.
    testsupport::UserExitRecorder userExit("SysLogon");

    BoxRecorder boxes;
    ASSERT_TRUE(Start(CommandLine(91)));
    EXPECT_NE(m_app->m_dwRotObject1, 0u);
    EXPECT_NE(m_app->m_dwRotObject2, 0u);
    EXPECT_NE(m_app->m_dwRotSingleInstance, 0u);
    const CLSID companion = {0x0555A221, 0x990D, 0x11D3, {0x80, 0x2D, 0x00, 0x50, 0xDA, 0x1A, 0x8E, 0x8C}};
    LPUNKNOWN active = nullptr;
    ASSERT_TRUE(SUCCEEDED(GetActiveObject(companion, nullptr, &active)));
    // GetActiveObject hands over a counted reference. Keeping it would hold the companion alive
    // beyond the shut-down whose effect is checked below.
    active->Release();
    EXPECT_EQ(userExit.Line(), "SysLogon 0 0");

    m_app->m_pMainWnd->DestroyWindow();
    m_app->m_pMainWnd = nullptr;
    m_app->ExitInstance();
    EXPECT_EQ(m_app->m_dwRotObject1, 0u);
    EXPECT_EQ(m_app->m_dwRotObject2, 0u);
    active = nullptr;
    EXPECT_FALSE(SUCCEEDED(GetActiveObject(companion, nullptr, &active)));
    EXPECT_TRUE(boxes.boxes.empty());
    m_app.reset();
}

TEST_F(StartUp, TheUsersLanguageSetReplacesTheProgramsStrings)
{
    BoxRecorder boxes;
    // An empty optional means the variable was not set, which differs from set to an empty text;
    // the end of the test restores either state. The text is copied because setenv may invalidate
    // the pointer from getenv.
    std::optional<std::string> previous;
    if (const char* locale = std::getenv("LC_ALL"))
        previous = locale;
    // German runs first, so the round with "C" also shows that the shut-down removed the language
    // set from the process.
    for (const char* locale : {"de_DE.UTF-8", "C"}) {
        setenv("LC_ALL", locale, 1);
        ASSERT_TRUE(Start(CommandLine(91)));
        std::vector<std::string> tools = Items(FrameMenu()->GetSubMenu(4));
        const bool german = std::string(locale) == "de_DE.UTF-8";
        EXPECT_EQ(tools[2], german ? "Datenbankkatalog>" : "Database Catalog>") << locale;
        EXPECT_EQ(tools[3], german ? "Datenbankeditor>" : "Database Editor>") << locale;
        // What the set does not hold still comes from the program.
        EXPECT_EQ(tools[4], "Business View &Manager") << locale;
        TearDown();
        SetUp();
    }
    if (previous)
        setenv("LC_ALL", previous->c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(StartUp, TheWebLaunchCheckPassesWhileServerAndLogonAgree)
{
    BoxRecorder boxes;
    // A local object that never runs InitInstance, so m_app stays empty and TearDown has no
    // application to shut down. The checks go through three states in order: class unknown, class
    // registered but not running, and server running with a logon.
    CStartUpApp app;
    EXPECT_FALSE(app.VerifyWebLaunch());  // the server's ProgID is unknown
    ASSERT_TRUE(CStartUpConnection::factory.UpdateRegistry(TRUE));
    ASSERT_TRUE(CStartUpConnection::factory.Register());
    EXPECT_TRUE(app.VerifyWebLaunch());  // no server runs
    COleDispatchDriver server;
    CLSID clsid;
    ASSERT_TRUE(SUCCEEDED(CLSIDFromProgID("TSXCon.Document", &clsid)));
    ASSERT_TRUE(server.CreateDispatch(clsid));
    DWORD registration = 0;
    ASSERT_TRUE(SUCCEEDED(RegisterActiveObject(server.m_lpDispatch, clsid, ACTIVEOBJECT_STRONG, &registration)));
    // Fills in the logon directly, without a start; TearDown clears it again.
    CTsyLogon::InitUserInfo(CommandLine(91).c_str());
    EXPECT_TRUE(app.VerifyWebLaunch());  // neither launched from the web
    EXPECT_TRUE(boxes.boxes.empty());
    RevokeActiveObject(registration, nullptr);
    server.ReleaseDispatch();
}

TEST_F(StartUp, ALetterCaseOtherThanTheOwnIsNoEmbeddingStart)
{
    BoxRecorder boxes;
    // Taken as the logon of a user "-embedding", without a data source to connect to.
    Start("-embedding");
    EXPECT_EQ(m_app->m_bCmdLineReplaced, 0);
    EXPECT_EQ(CTsyLogon::GetUser(), CString("-embedding"));
}

TEST_F(StartUp, ThePoundSignFollowsCurrencySymbolTwo)
{
    BoxRecorder boxes;
    for (int symbol : {0, 1, 2, 3}) {
        // Deleting before inserting leaves one row for the key, whatever an earlier round stored.
        testsupport::SchemaDatabase().Execute(
            "DELETE FROM tsyapp.userpref WHERE tsy_user_id = -1 AND key_1 = 'CURRENCY_SYMBOL';"
            "INSERT INTO tsyapp.userpref VALUES (-1, 'CURRENCY_SYMBOL', '" + std::to_string(symbol) + "')");
        ASSERT_TRUE(Start(CommandLine(91)));
        // Where char is signed, 163 is stored as 163 - 256 = -93 and would not equal 163u; the
        // cast brings it back into the range 0 to 255.
        EXPECT_EQ(static_cast<unsigned char>(m_app->m_chCurrencySymbol), symbol == 2 ? 163u : '$') << symbol;
        TearDown();
        SetUp();
    }
    // Removes the last value, so that later tests start with the default symbol again; the first
    // test of the suite expects '$'.
    testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.userpref WHERE tsy_user_id = -1 AND key_1 = 'CURRENCY_SYMBOL'");
}

TEST(StartUpMenus, SeparatorsThatEndAPopupOrFollowAnotherGo)
{
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, 1, "item");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, 2, "item");
    popup.AppendMenu(MF_SEPARATOR);
    // Of the five items the second separator goes because it follows another, and the last because
    // nothing comes after it, which leaves item, separator, item.
    CStartUpApp::TidySeparators(&popup);
    EXPECT_EQ(Items(&popup), (std::vector<std::string>{"item", "|", "item"}));

    // A pop-up of eight items is no separator, though its state's count reads as one.
    CMenu eight;
    eight.CreatePopupMenu();
    for (UINT id = 10; id < 18; ++id)
        eight.AppendMenu(MF_STRING, id, "x");
    popup.AppendMenu(MF_SEPARATOR);
    // Detach gives the handle to the parent menu, which destroys its pop-ups with itself. Without
    // it the destructor of eight would destroy the same menu a second time.
    popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(eight.Detach()), "eight");
    // Taken for a separator, the pop-up would be removed for following one and for ending the
    // menu, and then the separator before it would go as well.
    CStartUpApp::TidySeparators(&popup);
    EXPECT_EQ(Items(&popup), (std::vector<std::string>{"item", "|", "item", "|", "eight>"}));
}

TEST(StartUpMenus, AWindowOfTheFilterOrItemEditorGridClassMakesItsGrid)
{
    // These tests have no fixture to create the Qt application, which must exist before a window
    // is made.
    testsupport::QtApp();
    EXPECT_STREQ(CFilterGrid::RegisterClass(), "CFilterGrid");
    EXPECT_STREQ(CFilterGrid::RegisterClass(), "CFilterGrid");  // registered once
    EXPECT_STREQ(CIEGridWnd::RegisterClass(), "CIEGridWnd");
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    for (LPCTSTR gridClass : {"CFilterGrid", "CIEGridWnd"}) {
        // Creates the window through the plain Windows call with no C++ object at hand, so the
        // window class itself has to make the grid object and attach it.
        HWND hGrid = ::CreateWindowEx(0, gridClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, parent.m_hWnd,
                                      reinterpret_cast<HMENU>(1), AfxGetInstanceHandle(), nullptr);
        ASSERT_NE(hGrid, nullptr) << gridClass;
        // FromHandlePermanent returns null for a window without an attached object, where
        // FromHandle would make a temporary CWnd and hide a missing grid.
        CWnd* pGrid = CWnd::FromHandlePermanent(hGrid);
        ASSERT_NE(pGrid, nullptr) << gridClass;
        EXPECT_STREQ(pGrid->GetRuntimeClass()->m_lpszClassName, gridClass);
        ::DestroyWindow(hGrid);
    }
    parent.DestroyWindow();
}
