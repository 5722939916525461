// What the tests of the package and destination dialogs share: the program's application
// object on a test database, logged on as user 1071 of group 61, and readers of the lists,
// texts and states of dialog controls.
#pragma once

#include "shell/RivletApp.h"

#include "LorvantiDb.h"

#include "SchemaMapping.h"

#include "AppOptions.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "PlanmodelModule.h"

#include "resources/SetVaultIds.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace publishtest {

class CPackageDialogsApp : public CRivletApp {
public:
    CPackageDialogsApp()
    {
        static const bool modelResources = __InitPlanmodelDll() != nullptr;
        EXPECT_TRUE(modelResources);
        CreateGlobalTemplate(3, nullptr, nullptr);
    }
};

inline std::vector<std::string> ComboEntries(CWnd& dlg, int id)
{
    HWND hList = ::GetDlgItem(dlg.m_hWnd, id);
    std::vector<std::string> entries;
    const int count = static_cast<int>(::SendMessage(hList, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        ::SendMessage(hList, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.emplace_back(text);
    }
    return entries;
}

inline std::vector<std::string> ListLines(CWnd& dlg, int id)
{
    HWND hList = ::GetDlgItem(dlg.m_hWnd, id);
    std::vector<std::string> lines;
    const int count = static_cast<int>(::SendMessage(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[512] = {};
        ::SendMessage(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

inline std::string TextOf(CWnd& dlg, int id)
{
    CString text;
    dlg.GetDlgItemText(id, text);
    return static_cast<LPCTSTR>(text);
}

inline std::string Caption(CWnd& dlg)
{
    CString text;
    dlg.GetWindowText(text);
    return static_cast<LPCTSTR>(text);
}

inline bool IsEnabled(CWnd& dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, id)) != FALSE; }
inline bool IsChecked(CWnd& dlg, int id) { return ::IsDlgButtonChecked(dlg.m_hWnd, id) == BST_CHECKED; }

inline void ChooseText(CWnd& dlg, int id, const std::string& text)
{
    const std::vector<std::string> entries = ComboEntries(dlg, id);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == text) {
            testsupport::ChooseEntry(dlg, id, static_cast<int>(i));
            return;
        }
    ADD_FAILURE() << "no entry " << text;
}

inline void ChooseLine(CWnd& dlg, int index)
{
    ::SendMessage(::GetDlgItem(dlg.m_hWnd, 4001), LB_SETCURSEL, index, 0);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(4001, LBN_SELCHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, 4001)));
}

// The New Destination dialog's answers: a type, a format or printer, a path.
inline std::function<void(CDialog&)> AddFolder(const std::string& type, const std::string& format, const std::string& path)
{
    return [=](CDialog& add) {
        ChooseText(add, 4002, type);
        if (!format.empty())
            ChooseText(add, 1021, format);
        testsupport::TypeText(add, 4005, path);
        testsupport::ClickButton(add, IDOK);
    };
}

// The save-as dialog's answers: the name and the owner (29202 user, 29203 group, 29204 all).
inline std::function<void(CDialog&)> SaveAs(const std::string& name, int owner)
{
    return [=](CDialog& saveAs) {
        testsupport::TypeText(saveAs, IDC_CFGSET_NAME, name);
        testsupport::ClickButton(saveAs, owner);
        testsupport::ClickButton(saveAs, IDOK);
    };
}

// The application logged on as O'Hara (1071, group 61) on the suite's database, which the
// suite makes with the statements of its Seed.
class PackageDialogsFixture : public ::testing::Test {
protected:
    static void MakeDatabase(const std::string& seed)
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(seed);
    }
    static void TearDownTestSuite() { s_database.reset(); }

    // dsn: the suite's own data source name (the driver keeps what it read of a name).
    void OpenApp(const std::string& dsnName)
    {
        testsupport::QtApp();
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        const std::string dsn = s_database->DataSourceName(dsnName);
        const std::string logon = "O'Hara pw 1071 61 " + dsn + " " + s_database->User() + " " + s_database->Password();
        CTsyLogon::InitUserInfo(logon.c_str());
        testsupport::LogOnTo(*s_database, dsnName);
        m_app = std::make_unique<CPackageDialogsApp>();
        testsupport::LoadMap(*m_app, m_map);
        CAppOptions::SetUser(1071);
        CPreference::Cleanup();
        CPreference::Initialize();
    }
    void TearDown() override
    {
        m_app.reset();
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
        AfxRemoveResourceModule(m_strings, m_strings);
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    std::unique_ptr<CPackageDialogsApp> m_app;
    CSchemaMapping m_map;
    HINSTANCE m_strings = nullptr;
};

}  // namespace publishtest
