// The application object of the system on a test database: the application as the program
// makes it, its logon pointed at the database, and the schema map read from its connection.
// Header only: for the test programs of the libraries that link the application core.
#pragma once

#include "shell/DbWinApp.h"

#include "PlanmodelModule.h"

#include "LorvantiDb.h"

#include "SchemaMapping.h"

#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

// The application as the program makes it: with the template of the global document, and
// the data model's resources (its load window) in the chain, joined once per process, and
// the window system the load window needs.
class TestApp : public CDbWinApp {
public:
    TestApp()
    {
        QtApp();
        static const bool modelResources = __InitPlanmodelDll() != nullptr;
        EXPECT_TRUE(modelResources);
        CreateGlobalTemplate(3, nullptr, nullptr);
    }
};

// The application's next connection goes to the database, reached as the data source name.
inline void LogOnTo(const PgTestDatabase& database, const std::string& name)
{
    const std::string dsn = database.DataSourceName(name);
    CLorvantiDb::SetLogon(dsn.c_str(), database.User().c_str(), database.Password().c_str());
}

// No logon: the application cannot connect.
inline void LogOff() { CLorvantiDb::SetLogon("", "", ""); }

// The map read from the application's connection and set on it, as start-up does.
inline void LoadMap(CDbWinApp& app, CSchemaMapping& map)
{
    CLorvantiDb* pDb = app.GetLorvantiDb();
    ASSERT_NE(pDb, nullptr);
    map.Load(pDb);
    pDb->SetMap(&map);
}

// An application of class App on the schema database, after prepare ran on it, connected and
// with the map read from its connection into map.
template <class App>
std::unique_ptr<App> OpenSchemaApp(const std::string& prepare, CSchemaMapping& map)
{
    const auto& database = SchemaDatabase();
    if (!prepare.empty())
        database.Execute(prepare);
    LogOnTo(database, "oxel_planmodel");
    auto app = std::make_unique<App>();
    LoadMap(*app, map);
    return app;
}

}  // namespace testsupport
