// Tests on a database of their own that holds the system's schema, reached through a
// CLorvantiDb with the schema map loaded from it. Header only: for the test programs of the
// libraries on top of the database layer, which link it.
#pragma once

#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "SchemaMapping.h"

#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The field id of an application field at a level and entity.
inline WORD Fid(int appField, int level, DWORD entity)
{
    WORD id = CFieldIdConv::AppField2MapField(appField, static_cast<HL_TYPE>(level), entity);
    EXPECT_NE(id, 0) << "application field " << appField << " at level " << level;
    return id;
}
// Values of the two kinds the tests set most.
inline CDV Number(long value)
{
    CDV v(DV_LONG);
    v.SetNum(value);
    return v;
}
inline CDV Textual(const char* text)
{
    CDV v(DV_TEXT);
    v.SetString(text);
    return v;
}

class SchemaFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenDatabase(); }
    static void TearDownTestSuite() { CloseDatabase(); }

    // The database of the suite; prepare runs on it before the map is read.
    static void OpenDatabase(const std::string& prepare = {})
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        if (!prepare.empty())
            s_database->Execute(prepare);
        s_db = std::make_unique<CLorvantiDb>();
        s_db->OpenEx(s_database->ConnectString().c_str(), CDatabase::noOdbcDialog);
        s_map = std::make_unique<CSchemaMapping>();
        s_map->Load(s_db.get());
        s_db->SetMap(s_map.get());
    }
    static void CloseDatabase()
    {
        s_map.reset();
        s_db.reset();
        s_database.reset();
    }

    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }
    static void Execute(const std::string& sql) { s_database->Execute(sql); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    static inline std::unique_ptr<CLorvantiDb> s_db;
    static inline std::unique_ptr<CSchemaMapping> s_map;
};

inline std::string AsText(const CString& s) { return std::string(static_cast<LPCTSTR>(s)); }
