// The program's application object on a test database for the distribution run's tests: its
// connection (the one the package order and the settings are read from), the program's
// string table in the resource chain, and a connection of the run's own.
#pragma once

#include "shell/RivletApp.h"

#include "LorvantiDb.h"

#include "SchemaMapping.h"

#include "AppOptions.h"
#include "Preference.h"

#include "PlanmodelModule.h"

#include "AppLogon.h"
#include "tests/helpers/RunConnect.h"
#include "QtApp.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace publishtest {

class CRunTestApp : public CRivletApp {
public:
    CRunTestApp()
    {
        static const bool modelResources = __InitPlanmodelDll() != nullptr;
        EXPECT_TRUE(modelResources);
        CreateGlobalTemplate(3, nullptr, nullptr);
    }
};

class RunTestApp {
public:
    RunTestApp(const testsupport::PgTestDatabase& database, const std::string& name)
    {
        testsupport::QtApp();
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        testsupport::LogOnTo(database, name);
        m_app = std::make_unique<CRunTestApp>();
        testsupport::LoadMap(*m_app, m_map);
        CPreference::Cleanup();
        CPreference::Initialize();
        m_db.OpenEx(RunConnectText(database, name).c_str(), CDatabase::noOdbcDialog);
    }
    ~RunTestApp()
    {
        m_db.Close();
        m_app.reset();
        CPreference::Cleanup();
        testsupport::LogOff();
        AfxRemoveResourceModule(m_strings, m_strings);
    }
    RunTestApp(const RunTestApp&) = delete;
    RunTestApp& operator=(const RunTestApp&) = delete;

    // The run's own connection.
    CDatabase& Db() { return m_db; }

private:
    HINSTANCE m_strings = nullptr;
    std::unique_ptr<CRunTestApp> m_app;
    CSchemaMapping m_map;
    CDatabase m_db;
};

}  // namespace publishtest
