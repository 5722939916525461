// The home page: its entries follow the main window's update handlers, a click or a key sends
// an entry's command to the main window, and the page scrolls in a small window.
#include "HomePageView.h"

#include "MainFrameMessages.h"

#include "afxwin.h"
#include "window/WindowRecord.h"

#include "MouseClicks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_sent;    // what reached the main window, in order
BOOL g_maintenanceAllowed = FALSE;  // what the maintenance command's update handler decides

class CPageDoc : public CDocument {
    DECLARE_DYNCREATE(CPageDoc)
};
IMPLEMENT_DYNCREATE(CPageDoc, CDocument)

class CPageChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CPageChild)
};
IMPLEMENT_DYNCREATE(CPageChild, CMDIChildWnd)

// A main window that handles some of the page's commands, one of them with an update handler.
class CPageMain : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CPageMain)
protected:
    afx_msg void OnPogMgr() { g_sent.push_back("33045"); }
    afx_msg void OnMaintenance() { g_sent.push_back("33101"); }
    afx_msg void OnUpdateMaintenance(CCmdUI* pCmdUI) { pCmdUI->Enable(g_maintenanceAllowed); }
    // One handler serves the whole range, so the id it is passed tells the recent entries apart:
    // 57616 is the first of the list and 57619 the fourth.
    afx_msg void OnRecent(UINT nID) { g_sent.push_back(std::to_string(nID)); }
    afx_msg LRESULT OnSelectPlanogram(WPARAM wParam, LPARAM)
    {
        g_sent.push_back(wParam == SELECT_PLANOGRAM_AND_OPEN ? "select and open" : "select");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// MFC disables a command that no handler in its route takes, so an id missing from this map, such
// as 118, shows greyed on the page. 33045 has a handler and no update handler, so it is enabled;
// for 33101 the update handler decides.
IMPLEMENT_DYNCREATE(CPageMain, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CPageMain, CMDIFrameWnd)
    ON_COMMAND(33045, OnPogMgr)
    ON_COMMAND(33101, OnMaintenance)
    ON_UPDATE_COMMAND_UI(33101, OnUpdateMaintenance)
    ON_COMMAND_RANGE(57616, 57619, OnRecent)
    ON_MESSAGE(WM_SELECT_PLANOGRAM, OnSelectPlanogram)
END_MESSAGE_MAP()

class CPageApp : public CWinApp {};

// Each test gets its own application, recent list and main window, and opens the page itself
// through OpenPage. That lets a test set the permission flag, the recent names or the window size
// before the page first reads them.
class HomePageViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        g_sent.clear();
        g_maintenanceAllowed = FALSE;
        m_app.m_pRecentFileList = new CRecentFileList(0, "Recent Planograms", "Pog%d", 4);
        m_pMain = new CPageMain;
        ASSERT_TRUE(m_pMain->Create(nullptr, "Planner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800)));
        m_app.m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        // This is the one template registered, so the OpenDocumentFile in OpenPage uses it and
        // gets a child window showing CHomePageView.
        m_app.AddDocTemplate(new CMultiDocTemplate(11, RUNTIME_CLASS(CPageDoc), RUNTIME_CLASS(CPageChild),
                                                   RUNTIME_CLASS(CHomePageView)));
    }
    void TearDown() override
    {
        // A frame window deletes its own object when it is destroyed, so m_pMain is not deleted
        // here and must not be used afterwards.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        delete m_app.m_pRecentFileList;
        // CWinApp's destructor deletes the list it still points to, so the pointer is cleared to
        // avoid a second delete.
        m_app.m_pRecentFileList = nullptr;
        testsupport::PumpMessages();
    }
    // Null when no child window came up or its active view is of another class; callers assert on
    // the result. ASSERT macros need a void function, hence the EXPECT and the plain return.
    CHomePageView* OpenPage()
    {
        m_app.OpenDocumentFile(nullptr);
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        EXPECT_NE(pChild, nullptr);
        if (!pChild)
            return nullptr;
        // Maximised so the page fills the main window's client area, and pumped so sizes have
        // settled before a test asks for rectangles.
        pChild->MDIMaximize();
        testsupport::PumpMessages();
        return dynamic_cast<CHomePageView*>(pChild->GetActiveView());
    }
    // Clicks 12 pixels in from the entry's left edge at half its height. An ASSERT failing here
    // leaves only this helper, so the calling test goes on.
    void Click(CHomePageView& view, LPCTSTR text)
    {
        int entry = view.FindEntry(text);
        ASSERT_GE(entry, 0) << text;
        CRect rect = view.GetEntryClientRect(entry);
        testsupport::ClickAt(view, rect.left + 12, rect.CenterPoint().y);
        testsupport::PumpMessages();
    }
    void Key(CHomePageView& view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The events go straight to the view's client widget, so their delivery does not depend on
        // which widget Qt holds as focused.
        QWidget* widget = AfxGetClientWidget(view.m_hWnd);
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
        testsupport::PumpMessages();
    }
    const CHomePageView::Entry& EntryOf(CHomePageView& view, LPCTSTR text)
    {
        // FindEntry's negative answer for an unknown text turns into a huge index, and at() throws
        // on it instead of reading outside the list.
        return *view.GetEntries().at(static_cast<size_t>(view.FindEntry(text)));
    }
    // How many pixels of the colour the entry's box shows.
    static int PixelsOf(const QImage& picture, const CRect& rect, COLORREF color)
    {
        // A COLORREF keeps red in its lowest byte and a QRgb blue, so the colour is rebuilt
        // channel by channel; the masks below leave the alpha byte out.
        QRgb wanted = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
        int count = 0;
        // Clipping to the picture lets a partly hidden entry be counted by its visible part and
        // keeps pixel() within range.
        for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, picture.height()); ++y)
            for (int x = std::max<int>(rect.left, 0); x < std::min<int>(rect.right, picture.width()); ++x)
                count += (picture.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
        return count;
    }

    CPageApp m_app;
    CPageMain* m_pMain = nullptr;
};

}  // namespace

TEST_F(HomePageViewTest, TheGroupsListTheModulesByTheirCommands)
{
    CHomePageView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    std::vector<std::string> titles;
    for (const auto& group : pView->GetGroups())
        titles.push_back(std::string(group.strTitle));
    EXPECT_EQ(titles, (std::vector<std::string>{"Planograms", "Assortment", "Automation", "Publishing and Data",
                                                 "Recent Planograms"}));
    struct Case {
        const char* text;
        UINT id;
    } cases[] = {
        {"Planogram Maintenance Manager", 33101}, {"BPT Manager", 33068},        {"Fixture Assembly Manager", 51720},
        {"Assortment Planning", 118},             {"Store Clustering", 135},     {"Cluster Manager", 114},
        {"Automation Results", 33100},            {"Automation Settings", 33067}, {"Job Manager", 33099},
        {"KPI Profiles", 33192},                  {"Manage Layers", 33190},      {"Automation Cycle Set-up", 33191},
        {"Distribute", 33161},                    {"Database Catalog", 159},     {"Database Editor", 160},
    };
    for (const Case& c : cases) {
        ASSERT_GE(pView->FindEntry(c.text), 0) << c.text;
        EXPECT_EQ(EntryOf(*pView, c.text).nID, c.id) << c.text;
        EXPECT_EQ(EntryOf(*pView, c.text).nMessage, static_cast<UINT>(WM_COMMAND)) << c.text;
    }
    EXPECT_EQ(EntryOf(*pView, "Select Planogram...").nMessage, WM_SELECT_PLANOGRAM);
}

TEST_F(HomePageViewTest, AnEntryIsEnabledExactlyWhenItsUpdateHandlerEnablesIt)
{
    CHomePageView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(EntryOf(*pView, "Planogram Manager").bEnabled);              // handled, no update handler
    EXPECT_FALSE(EntryOf(*pView, "Planogram Maintenance Manager").bEnabled); // its handler says no
    EXPECT_FALSE(EntryOf(*pView, "Assortment Planning").bEnabled);           // nobody handles it here

    // A greyed entry does nothing, by click or by key.
    Click(*pView, "Planogram Maintenance Manager");
    Click(*pView, "Assortment Planning");
    EXPECT_TRUE(g_sent.empty());
    EXPECT_FALSE(pView->Activate(pView->FindEntry("Planogram Maintenance Manager")));

    // The page follows the handler on idle, as the bars do.
    g_maintenanceAllowed = TRUE;
    // MFC updates its command states in the idle pass with count 0; the test makes that pass
    // itself.
    m_app.OnIdle(0);
    EXPECT_TRUE(EntryOf(*pView, "Planogram Maintenance Manager").bEnabled);
    Click(*pView, "Planogram Maintenance Manager");
    Click(*pView, "Planogram Manager");
    EXPECT_EQ(g_sent, (std::vector<std::string>{"33101", "33045"}));

    // Turned off again between two idles, a click asks again and sends nothing.
    g_maintenanceAllowed = FALSE;
    g_sent.clear();
    Click(*pView, "Planogram Maintenance Manager");
    EXPECT_TRUE(g_sent.empty());
}

TEST_F(HomePageViewTest, ThePageIsDrawnInTheWindowColoursWithGreyedEntriesInGreyText)
{
    g_maintenanceAllowed = FALSE;
    CHomePageView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    m_pMain->SetFocus();   // no entry marked: only the texts' colours
    QImage picture = testsupport::ClientPicture(*pView);
    testsupport::SaveScreenshot(*m_pMain, "home-page");
    ASSERT_FALSE(picture.isNull());
    CRect enabled = pView->GetEntryClientRect(pView->FindEntry("Planogram Manager"));
    CRect greyed = pView->GetEntryClientRect(pView->FindEntry("Planogram Maintenance Manager"));
    // (The text's smoothed edges may pass through any shade: only the full colours count.)
    EXPECT_GT(PixelsOf(picture, enabled, GetSysColor(COLOR_WINDOWTEXT)), 20);
    EXPECT_GT(PixelsOf(picture, greyed, GetSysColor(COLOR_GRAYTEXT)), 20);
    // A single pixel of the full window-text colour in this box would mean that the greyed entry,
    // or part of it, was drawn as enabled.
    EXPECT_EQ(PixelsOf(picture, greyed, GetSysColor(COLOR_WINDOWTEXT)), 0);
    // Each group's title stands on a band of the button face colour; the rest is the window's.
    CRect band = pView->GetGroups().front().rect;
    EXPECT_GT(PixelsOf(picture, band, GetSysColor(COLOR_BTNFACE)), band.Width() * band.Height() / 2);
    // An 8 by 8 square in the bottom right corner: all 64 pixels must be background, so no entry
    // or band may reach it.
    CRect corner(picture.width() - 8, picture.height() - 8, picture.width(), picture.height());
    EXPECT_EQ(PixelsOf(picture, corner, GetSysColor(COLOR_WINDOW)), 64);
}

TEST_F(HomePageViewTest, TabAndTheArrowsMoveBetweenEnabledEntriesAndEnterSendsTheMarkedOne)
{
    // With this on, three entries are enabled here: Planogram Manager, Planogram Maintenance
    // Manager and Select Planogram. The recent list is empty and CPageMain handles no other
    // command of the page, which fixes the stops the keys below can reach.
    g_maintenanceAllowed = TRUE;
    CHomePageView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    pView->SetFocus();
    testsupport::PumpMessages();
    const int manager = pView->FindEntry("Planogram Manager");
    const int maintenance = pView->FindEntry("Planogram Maintenance Manager");
    const int select = pView->FindEntry("Select Planogram...");
    EXPECT_EQ(pView->GetFocusEntry(), manager);

    Key(*pView, Qt::Key_Tab);
    EXPECT_EQ(pView->GetFocusEntry(), maintenance);   // the greyed one between is passed over
    Key(*pView, Qt::Key_Down);
    EXPECT_EQ(pView->GetFocusEntry(), select);        // nothing else here is handled
    Key(*pView, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(pView->GetFocusEntry(), maintenance);
    Key(*pView, Qt::Key_Up);
    EXPECT_EQ(pView->GetFocusEntry(), manager);
    Key(*pView, Qt::Key_Right);                        // the nearest enabled entry of a group to the right
    EXPECT_EQ(pView->GetFocusEntry(), select);
    Key(*pView, Qt::Key_Left);
    EXPECT_NE(pView->GetFocusEntry(), select);

    // The marked entry is drawn in the highlight colour while the page has the focus.
    Key(*pView, Qt::Key_Home);
    QImage picture = testsupport::ClientPicture(*pView);
    // Home has put the mark back on the first enabled entry, so this box should carry the
    // highlight and the Return below sends 33045.
    EXPECT_GT(PixelsOf(picture, pView->GetEntryClientRect(manager), GetSysColor(COLOR_HIGHLIGHT)), 100);

    Key(*pView, Qt::Key_Return);
    Key(*pView, Qt::Key_End);
    Key(*pView, Qt::Key_Return);
    EXPECT_EQ(g_sent, (std::vector<std::string>{"33045", "select and open"}));
}

TEST_F(HomePageViewTest, TheRecentPlanogramsAreListedAndEachOpensByItsRecentCommand)
{
    m_app.m_pRecentFileList->Add("SHAMPOO 2");
    m_app.m_pRecentFileList->Add("CEREAL 1");
    CHomePageView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    const auto& recent = pView->GetGroups().back();
    // Two planograms and the Select Planogram entry. The newest name comes first: CEREAL 1 was
    // added last, so it gets 57616 and SHAMPOO 2 follows with 57617.
    ASSERT_EQ(recent.entries.size(), 3u);
    EXPECT_EQ(recent.entries[0].strText, "CEREAL 1");
    EXPECT_EQ(recent.entries[0].nID, 57616u);
    EXPECT_EQ(recent.entries[1].strText, "SHAMPOO 2");
    EXPECT_EQ(recent.entries[1].nID, 57617u);
    Click(*pView, "SHAMPOO 2");
    Click(*pView, "Select Planogram...");
    EXPECT_EQ(g_sent, (std::vector<std::string>{"57617", "select and open"}));

    // A planogram opened since shows on the next update.
    m_app.m_pRecentFileList->Add("SOAP 4");
    m_app.OnIdle(0);
    // The groups are asked for again, since the update changes the list that recent refers to:
    // four entries now, three names and Select Planogram.
    EXPECT_EQ(pView->GetGroups().back().entries.size(), 4u);
    EXPECT_EQ(pView->GetGroups().back().entries[0].strText, "SOAP 4");
}

TEST_F(HomePageViewTest, ASmallWindowScrollsToTheMarkedEntry)
{
    g_maintenanceAllowed = TRUE;
    m_pMain->MoveWindow(0, 0, 320, 240);
    CHomePageView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    testsupport::PumpMessages();
    EXPECT_TRUE(pView->GetStyle() & WS_VSCROLL);
    pView->SetFocus();
    Key(*pView, Qt::Key_End);
    const int select = pView->FindEntry("Select Planogram...");
    EXPECT_EQ(pView->GetFocusEntry(), select);
    EXPECT_GT(pView->GetScrollPosition().y, 0);
    CRect client;
    pView->GetClientRect(&client);
    // The rectangle is in client coordinates with the scroll position taken off, so both edges
    // inside the client area mean the whole entry is in view.
    CRect shown = pView->GetEntryClientRect(select);
    EXPECT_GE(shown.top, client.top);
    EXPECT_LE(shown.bottom, client.bottom);
    // The entry is clicked where it is shown now.
    testsupport::ClickAt(*pView, shown.left + 12, shown.CenterPoint().y);
    testsupport::PumpMessages();
    // A hit test that left out the scroll offset would find another entry or none at this point.
    EXPECT_EQ(g_sent, (std::vector<std::string>{"select and open"}));
}
