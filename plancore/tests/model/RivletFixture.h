// The data model under the program's application object on a database of the system's schema:
// its switches (grid contexts, select-distinct, silent mode), its connection and the schema
// map read from it, with field ids found by table and column.
#pragma once

#include "shell/RivletApp.h"

#include "LorvantiDb.h"

#include "MapField.h"
#include "SchemaMapping.h"

#include "Preference.h"

#include "AppLogon.h"
#include "SchemaDatabase.h"
#include "SchemaFixture.h"

#include "afxcoll.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class RivletTestApp : public CRivletApp {
public:
    RivletTestApp() { CreateGlobalTemplate(3, nullptr, nullptr); }
};

class RivletFixture : public ::testing::Test {
protected:
    // Runs prepare on the test's database, connects the application and reads the map.
    void OpenApp(const std::string& prepare)
    {
        m_app = testsupport::OpenSchemaApp<RivletTestApp>(prepare, m_map);
        m_pDb = m_app->GetLorvantiDb();
        CPreference::Cleanup();
        CPreference::Initialize();
    }
    void TearDown() override
    {
        CLorvantiDb::m_DatabaseType = CLorvantiDb::dbPostgreSQL;
        CPreference::Cleanup();
        m_app.reset();
        testsupport::LogOff();
        // The next test of the process starts from the rows it writes itself.
        testsupport::EmptySchemaTables();
    }

    // The field id of a column of a table given by its stored name.
    WORD Field(const char* table, const char* column) const
    {
        CObList fields;
        m_map.GetTableFields(m_map.GetTableNo(table), fields);
        for (POSITION pos = fields.GetHeadPosition(); pos;) {
            const auto* pField = static_cast<const CMapField*>(fields.GetNext(pos));
            if (pField->GetField().CompareNoCase(column) == 0)
                return pField->GetId();
        }
        ADD_FAILURE() << "no column " << column << " in " << table;
        return 0;
    }

    std::unique_ptr<RivletTestApp> m_app;
    CSchemaMapping m_map;
    CLorvantiDb* m_pDb = nullptr;
};
