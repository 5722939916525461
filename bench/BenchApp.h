// The program's application on a bench's own database, logged on as the logon text names, with
// the program's resources and the map read from its connection.
#pragma once

#include "SchemaMapping.h"
#include "LorvantiDb.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "PgTestDatabase.h"
#include "QtApp.h"

#include "afxwin.h"

#include <cstdio>
#include <memory>
#include <string>

// Null, with a message, when the application cannot connect.
template <class App>
std::unique_ptr<App> OpenBenchApp(const testsupport::PgTestDatabase& database, const char* logon,
                                  const std::string& dataSource, CSchemaMapping& map)
{
    testsupport::QtApp();
    HINSTANCE strings = GetModuleHandle("oxel.DLL");
    AfxAddResourceModule(strings, strings);
    CTsyLogon::InitUserInfo(logon);
    testsupport::LogOnTo(database, dataSource);
    auto app = std::make_unique<App>();
    CLorvantiDb* pDb = app->GetLorvantiDb();
    if (!pDb) {
        std::fprintf(stderr, "no connection\n");
        return nullptr;
    }
    map.Load(pDb);
    pDb->SetMap(&map);
    return app;
}
