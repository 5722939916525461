// The application with the views of its global document and a shown main frame, on a test
// database: for the tests that open views. Header only.
#pragma once

#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "SchemaMapping.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "Layout.h"

#include "AppLogon.h"
#include "QtApp.h"
#include "SessionBus.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shelltest {

// The date text the dialogs show for the day days from today.
inline std::string DayText(int days)
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const COleDateTime today(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    return static_cast<LPCTSTR>((today + COleDateTimeSpan(days, 0, 0, 0)).Format(VAR_DATEVALUEONLY));
}

// The application as the program makes it for the global views.
class CGlobalViewsApp : public CRivletApp {
public:
    CGlobalViewsApp()
    {
        static const bool modelResources = __InitPlanmodelDll() != nullptr;
        EXPECT_TRUE(modelResources);
        CreateGlobalTemplate(3, RUNTIME_CLASS(CMDILayoutWnd), RUNTIME_CLASS(CLayout));
    }
};

// The application with all its templates, as the program makes them.
class CTemplatesApp : public CRivletApp {
public:
    CTemplatesApp()
    {
        static const bool modelResources = __InitPlanmodelDll() != nullptr;
        EXPECT_TRUE(modelResources);
        CreateTemplates();
    }
};

// App: the application class the test makes (CGlobalViewsApp or one of the test's own).
template <class App = CGlobalViewsApp>
class GlobalViewsTest : public ::testing::Test {
protected:
    // The application on the database (reached as the data source of that name) for the
    // user of the logon text, with the map read and its main frame shown.
    void OpenApp(const testsupport::PgTestDatabase& database, const char* dataSource, const char* userInfo)
    {
        // Views and documents may offer themselves on the bus: never on the user's own.
        ASSERT_TRUE(testsupport::UsePrivateSessionBus());
        testsupport::QtApp();
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        CTsyLogon::InitUserInfo(userInfo);
        testsupport::LogOnTo(database, dataSource);
        m_app = std::make_unique<App>();
        testsupport::LoadMap(*m_app, m_map);
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        m_app->m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
    }
    void CloseApp()
    {
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        testsupport::ProcessPendingEvents();
        m_app.reset();
        CPreference::Cleanup();
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
        AfxRemoveResourceModule(m_strings, m_strings);
    }

    // A database list or manager opened silently: on its default filter, without the filter
    // dialog it asks first otherwise. False when nothing opened.
    bool OpenListSilently(DBDOC_VIEW_TYPE type, HL_TYPE level = HL_SECTION)
    {
        m_app->m_bSilentMode = 1;
        const bool opened = m_app->OnDbDocOpen(nullptr, type, level, 0, nullptr) != nullptr;
        m_app->m_bSilentMode = 0;
        return opened;
    }
    // A main-frame command run silently (the Database Editor, 160, asks for its filter first).
    void SendCommandSilently(UINT command)
    {
        m_app->m_bSilentMode = 1;
        m_pMain->SendMessage(WM_COMMAND, command);
        m_app->m_bSilentMode = 0;
    }

    // The frames of the main frame's client area.
    std::vector<CFrameWnd*> Frames() const
    {
        std::vector<CFrameWnd*> frames;
        for (CWnd* p = CWnd::FromHandle(m_pMain->m_hWndMDIClient)->GetWindow(GW_CHILD); p; p = p->GetNextWindow())
            frames.push_back(dynamic_cast<CFrameWnd*>(p));
        return frames;
    }

    // The active views of the frames that are of the class, in the frames' order.
    template <class View>
    std::vector<View*> ViewsOf() const
    {
        std::vector<View*> views;
        for (CFrameWnd* pFrame : Frames())
            if (auto* pView = dynamic_cast<View*>(pFrame ? pFrame->GetActiveView() : nullptr))
                views.push_back(pView);
        return views;
    }

    HINSTANCE m_strings = nullptr;
    CSchemaMapping m_map;
    std::unique_ptr<App> m_app;
    CMainFrame* m_pMain = nullptr;
};

}  // namespace shelltest
