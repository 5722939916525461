// The data model under the application object it runs in: the application base with its
// connection to a database of the system's schema, the schema map read from it and the global
// layout document with one cube per level.
#pragma once

#include "shell/DbWinApp.h"
#include "shell/GlobalDoc.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"

#include "Data.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "SchemaMapping.h"

#include "Preference.h"

#include "AppLogon.h"
#include "SchemaDatabase.h"
#include "SchemaFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The application as the program makes it, keeping the planograms the model asks about.
class ModelApp : public testsupport::TestApp {
public:
    BOOL IsPlanogramApproved(long planogramId) override
    {
        asked.push_back(planogramId);
        return CDbWinApp::IsPlanogramApproved(planogramId);
    }
    std::vector<long> asked;
};

class AppFixture : public ::testing::Test {
protected:
    // Runs prepare on the test's database, connects the application and reads the map.
    void OpenApp(const std::string& prepare) { m_app = testsupport::OpenSchemaApp<ModelApp>(prepare, m_map); }
    void TearDown() override
    {
        CPreference::Cleanup();
        m_app.reset();
        testsupport::LogOff();
    }
    // The suite's rows and settings go with it; the next suite of the process writes its own.
    static void TearDownTestSuite() { testsupport::EmptySchemaTables(); }

    // A global setting of every user, read again at once.
    static void Setting(const char* key, const char* value)
    {
        const auto& database = testsupport::SchemaDatabase();
        database.Execute(std::string("DELETE FROM tsyapp.userpref WHERE key_1 = '") + key + "'");
        database.Execute(std::string("INSERT INTO tsyapp.userpref VALUES (-1, '") + key + "', '" + value + "')");
        CPreference::Cleanup();
        ASSERT_TRUE(CPreference::Initialize());
    }

    // A new row of the cube's entity with the application fields' values, stored in the cube.
    static CData* StoredRow(CCube* pCube, DWORD entity, const std::vector<std::pair<int, long>>& values)
    {
        CData* pRow = pCube->NewData(entity);
        EXPECT_NE(pRow, nullptr);
        if (!pRow)
            return nullptr;
        for (const auto& [appField, value] : values) {
            CDV v = Number(value);
            pRow->SetValue(Fid(appField, pCube->GetLevel(), entity), &v, nullptr, 1);
        }
        CData* pStored = pCube->AddData(pRow);
        EXPECT_EQ(pStored, pRow);
        return pStored;
    }

    std::unique_ptr<ModelApp> m_app;
    CSchemaMapping m_map;
};
