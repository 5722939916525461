// What the shell's database tests share: the application as the program makes it (the
// global document's template and the data model's resources), and a test suite's own
// database made from the schema template, so that its rows never meet another suite's.
#pragma once

#include "shell/RivletApp.h"

#include "PlanmodelModule.h"

#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>

class CShellTestApp : public CRivletApp {
public:
    CShellTestApp()
    {
        testsupport::QtApp();
        static const bool modelResources = __InitPlanmodelDll() != nullptr;
        EXPECT_TRUE(modelResources);
        CreateGlobalTemplate(3, nullptr, nullptr);
    }
};

// A menu copy with the Tools pop-up's "Configure Lookup Tables" pop-up holding only the
// placeholder 33033.
inline void MakeLookupMenu(CMenu& menu)
{
    menu.CreateMenu();
    CMenu tools, configure;
    tools.CreatePopupMenu();
    configure.CreatePopupMenu();
    configure.AppendMenu(MF_STRING, 33033, "");
    tools.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(configure.Detach()), "Configure Lookup Tables");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(tools.Detach()), "Tools");
}

// A database of its own holding the sample data set (product images in no folder).
inline std::unique_ptr<testsupport::PgTestDatabase> MakeSampleDatabase()
{
    return std::make_unique<testsupport::PgTestDatabase>(
        testsupport::PgServer::FromEnvironment(),
        testsupport::ScriptTemplate(OXEL_SAMPLE_SQL, {{"images_path", "/nonexistent"}}));
}

class OwnDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
    }
    static void TearDownTestSuite() { s_database.reset(); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};
