// The Home Page on the sample database, as the administrator walks it: Tools > Home Page
// opens it, and a click on each entry opens that entry's window or dialog (a window is read
// back by its view and title and closed again, a dialog, wizard or box by its caption and
// cancelled); an entry its update handler greys opens nothing, and so do the automation
// managers of a site without planogram automation.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "FilterGrid.h"
#include "HomePageView.h"
#include "Preference.h"

#include "dialog/Dialog.h"
#include "dialog/PropertySheet.h"
#include "window/MessageBox.h"

#include "DialogHooks.h"
#include "MouseClicks.h"
#include "QtApp.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The application as the program starts it on the sample: planogram automation as the
// sample's AUTOMATION_USED says.
class CWalkApp : public shelltest::CTemplatesApp {
public:
    void ReadAutomation() { m_bPOGAutomation = CPreference::GetSetting("AUTOMATION_USED", 0) != 0; }
};

class HomePageWalk : public shelltest::GlobalViewsTest<CWalkApp> {
protected:
    static void SetUpTestSuite() { s_database = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        OpenApp(*s_database, "oxel_homepagewalk", "ADMIN pw 1 1 dsn u p");
        ASSERT_TRUE(CPreference::Initialize());
        m_app->ReadAutomation();
        // The filter dialog's grid, as the program's start registers it: the managers and the
        // database views ask for their filter before they read a row.
        CFilterGrid::RegisterClass();
        ASSERT_TRUE(m_app->IsPOGAutomationAllowed()) << "the sample turns planogram automation on";
        m_pMain->MoveWindow(0, 0, 1280, 900);
        // The desktop's handler of addresses, which records the address without its query (the
        // web reports' address carries the session).
        m_browsed = m_dir.path() / "browsed";
        const auto handler = m_dir.path() / "open";
        std::ofstream(handler) << "#!/bin/sh\necho \"$1\" | cut -d'?' -f1 > '" << m_browsed.string() << ".part'\nmv '"
                               << m_browsed.string() << ".part' '" << m_browsed.string() << "'\n";
        std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
        setenv("OXEL_DESKTOP_OPEN", handler.c_str(), 1);
        m_previousDialog = AfxSetModalDialogHook([this](CDialog* pDialog) {
            CString caption;
            pDialog->GetWindowText(caption);
            m_opened.push_back("dialog " + std::to_string(pDialog->m_nIDHelp) + " \"" + testsupport::Str(caption) + "\"");
            pDialog->EndDialog(IDCANCEL);
        });
        m_previousSheet = AfxSetPropertySheetHook([this](CPropertySheet* pSheet) {
            CString caption;
            pSheet->GetWindowText(caption);
            m_opened.push_back("wizard \"" + testsupport::Str(caption) + "\"");
            pSheet->EndDialog(IDCANCEL);
        });
        m_previousBox = AfxSetMessageBoxHook([this](const AFX_MSGBOX_REQUEST& box) {
            m_opened.push_back("box \"" + testsupport::Str(box.text) + "\"");
            return box.buttonIds.empty() ? IDOK : box.buttonIds.back();
        });
    }
    void TearDown() override
    {
        unsetenv("OXEL_DESKTOP_OPEN");
        AfxSetModalDialogHook(m_previousDialog);
        AfxSetPropertySheetHook(m_previousSheet);
        AfxSetMessageBoxHook(m_previousBox);
        CloseApp();
    }

    CHomePageView* OpenHomePage()
    {
        m_pMain->SendMessage(WM_COMMAND, 33142);
        testsupport::PumpMessages();
        std::vector<CHomePageView*> pages = ViewsOf<CHomePageView>();
        if (pages.size() != 1)
            return nullptr;
        m_pMain->MDIMaximize(pages.front()->GetParentFrame());
        testsupport::PumpMessages();
        return pages.front();
    }

    // Clicks the entry where the page shows it; what opened, in order ("greyed" first for an
    // entry its update handler disables); the windows it opened are closed again.
    std::vector<std::string> ClickEntry(CHomePageView& page, const std::string& text)
    {
        m_opened.clear();
        const std::vector<CFrameWnd*> before = Frames();
        const int entry = page.FindEntry(text.c_str());
        EXPECT_GE(entry, 0) << text;
        page.GetParentFrame()->ActivateFrame();
        testsupport::PumpMessages();
        page.ScrollToPosition(CPoint(0, 0));
        page.UpdateEntries();
        if (entry >= 0 && !page.GetEntries().at(static_cast<size_t>(entry))->bEnabled)
            m_opened.push_back("greyed");
        CRect rect = page.GetEntryClientRect(entry);
        std::filesystem::remove(m_browsed);
        testsupport::ClickAt(page, rect.left + 12, rect.CenterPoint().y);
        testsupport::PumpMessages();
        // An address goes to the desktop's handler, which runs on its own.
        for (int i = 0; i < 20 && !std::filesystem::exists(m_browsed); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (std::filesystem::exists(m_browsed)) {
            std::string address;
            std::getline(std::ifstream(m_browsed), address);
            m_opened.push_back("browser " + address);
        }
        for (CFrameWnd* pFrame : Frames()) {
            if (std::find(before.begin(), before.end(), pFrame) != before.end())
                continue;
            CString title;
            pFrame->GetWindowText(title);
            CView* pView = pFrame->GetActiveView();
            m_opened.push_back(std::string("window ") + (pView ? pView->GetRuntimeClass()->m_lpszClassName : "?") +
                               " \"" + testsupport::Str(title) + "\"");
            m_pMain->MDIMaximize(pFrame);
            testsupport::PumpMessages();
            if (m_screenshots.count(text))
                testsupport::SaveScreenshot(*m_pMain, m_screenshots.at(text));
            pFrame->DestroyWindow();
            testsupport::PumpMessages();
        }
        return m_opened;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    testsupport::TempDir m_dir;
    std::filesystem::path m_browsed;
    std::vector<std::string> m_opened;
    std::map<std::string, const char*> m_screenshots = {{"Planogram Maintenance Manager", "home-walk-maintenance"},
                                                        {"Modeling Manager", "home-walk-modeling"},
                                                        {"BPT Manager", "home-walk-bpt"}};
    AFX_MODAL_DIALOG_HOOK m_previousDialog;
    AFX_PROPERTY_SHEET_HOOK m_previousSheet;
    AFX_MSGBOX_HOOK m_previousBox;
};

}  // namespace

TEST_F(HomePageWalk, EachEntryOpensItsWindowOrDialog)
{
    const std::string kFilter = "dialog 25008 \"Filter\"";  // cancelled: the window opens empty
    CHomePageView* pPage = OpenHomePage();
    ASSERT_NE(pPage, nullptr);
    testsupport::SaveScreenshot(*m_pMain, "home-page-sample");
    struct Case {
        const char* entry;
        std::vector<std::string> opens;
    } cases[] = {
        {"Planogram Manager", {kFilter, "window CPOGView \"Planogram Manager\""}},
        {"Planogram Assignment Manager", {kFilter, "window CPogAssignView \"Planogram Assignment Manager\""}},
        {"Planogram Maintenance Manager", {kFilter, "window CPogMaintenanceView \"Planogram Maintenance Manager\""}},
        {"BPT Manager", {"window CBPTView \"BPT Manager\""}},
        {"Fixture Assembly Manager", {kFilter, "window CFixtAssembView \"Fixture Assembly Manager\""}},
        {"Modeling Manager", {"window CAutoModelingView \"Modeling Manager\""}},
        {"Model Products", {"window CSLGridView \"Model Products Editor\""}},
        {"Item Analysis", {"window CSkuReviewGridView \"\""}},
        {"Assortment Planning", {"window CAssortSetup \"Assortment Planning - Assortment Setup\""}},
        {"Store Clustering", {"window CAssortSetup \"Store Clustering - Cluster Setup\""}},
        {"Cluster Manager", {"dialog 486 \"Cluster Manager\""}},
        {"Merchandise Layout Plan", {"dialog 29350 \"Open Plan\""}},
        {"Automation Results", {"window CAutoOutcomeView \"Planogram Automation Results Viewer\""}},
        {"Layout Automation Results Viewer", {"greyed"}},
        {"Automation Settings", {"dialog 2082 \"Profiles\""}},
        {"Job Manager", {"dialog 1030 \"Planogram Job Manager\""}},
        {"KPI Profiles", {"greyed"}},
        {"Manage Layers", {"dialog 511 \"Maintain Merchandise/Time Layer Records\""}},
        {"Automation Cycle Set-up", {"greyed"}},
        {"Layout Automation Settings", {"greyed"}},
        {"Layout Job Manager", {"greyed"}},
        {"Layout Affinity Group Manager", {"greyed"}},
        {"Distribute", {"dialog 1001 \"Distribute Package\""}},
        {"Reports", {"browser http://localhost/oxel/selectReport.jsp"}},
        {"Notification Log", {"window CNotificationGridView \"\""}},
        {"Directory", {"window CStoreDirView \"Store Directory\""}},
        {"Database Catalog", {kFilter, "window CDbCatGridView \"Database Catalog\""}},
        {"Database Editor", {kFilter, "window CDbGridView \"Database Editor\""}},
        {"CAD Launch", {"greyed"}},
        {"Select Planogram...", {"dialog 454 \"Select Planogram\""}},
    };
    std::set<std::string> walked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        walked.insert(c.entry);
        EXPECT_EQ(ClickEntry(*pPage, c.entry), c.opens);
        ASSERT_EQ(ViewsOf<CHomePageView>().size(), 1u);
    }
    // Every enabled entry of the page is walked.
    for (const CHomePageView::Entry* pEntry : pPage->GetEntries()) {
        if (pEntry->bEnabled) {
            EXPECT_TRUE(walked.count(testsupport::Str(pEntry->strText))) << testsupport::Str(pEntry->strText);
        }
    }
}

TEST_F(HomePageWalk, AnEntryTheSiteTurnedOffIsGreyedAndOpensNothing)
{
    CPreference::WriteSetting("PM_ACCESS_ALLOWED", 0);
    CHomePageView* pPage = OpenHomePage();
    ASSERT_NE(pPage, nullptr);
    const auto& maintenance = *pPage->GetEntries().at(static_cast<size_t>(pPage->FindEntry("Planogram Maintenance Manager")));
    EXPECT_FALSE(maintenance.bEnabled);
    EXPECT_EQ(ClickEntry(*pPage, "Planogram Maintenance Manager"), std::vector<std::string>{"greyed"});
    CPreference::WriteSetting("PM_ACCESS_ALLOWED", 1);
    m_app->OnIdle(0);
    EXPECT_TRUE(maintenance.bEnabled);

    // The sample runs no business cycle: its set-up is greyed until a site turns the cycle on.
    CPreference::WriteSetting("AUTO_BUSINESS_CYCLE", 1);
    m_app->OnIdle(0);
    const std::vector<std::string> cycle = ClickEntry(*pPage, "Automation Cycle Set-up");
    CPreference::WriteSetting("AUTO_BUSINESS_CYCLE", 0);
    ASSERT_EQ(cycle.size(), 1u);
    EXPECT_EQ(cycle.front().rfind("wizard ", 0), 0u) << cycle.front();

    // Without planogram automation its managers have no update handler to grey them: they
    // stay offered and open nothing.
    m_app->m_bPOGAutomation = 0;
    for (const char* entry : {"BPT Manager", "Modeling Manager", "Automation Settings", "Job Manager"}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(ClickEntry(*pPage, entry), std::vector<std::string>{});
    }
}
