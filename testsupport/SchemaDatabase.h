// Test databases that hold the system's schema: the tables of tsydata and tsyapp, the schema
// map's rows and the stored procedures, as the build generates them (db/oxel-db.sql).
#pragma once

#include "PgTestDatabase.h"

#include <map>
#include <string>

namespace testsupport {

// A template database on the tests' server loaded from the build's db/oxel-db.sql; made on
// the first call by any test process of that server (and again when the script changes).
// A test that uses it adds a dependency on the db_sql target.
std::string SchemaTemplate();

// A template database on the tests' server holding SchemaTemplate() with a SQL script run on
// it (RunSqlScript), made once per server for the script's text and variables: a database made
// from it is what running the script on a new database from SchemaTemplate() makes.
std::string ScriptTemplate(const std::string& path, const std::map<std::string, std::string>& variables = {});

// The database of this test process, made from SchemaTemplate() (PgTestDatabase::Get).
PgTestDatabase& SchemaDatabase();

// Empties the tables of tsydata and tsyapp in SchemaDatabase() but the schema map's and the
// key sources: what the tests of one process added goes before the next test.
void EmptySchemaTables();

// Runs a SQL script file with psql on one database of the server, stopping at the first
// error, with the psql variables given; throws std::runtime_error with psql's output when it
// fails.
void RunSqlScript(const PgServer& server, const std::string& database, const std::string& path,
                  const std::map<std::string, std::string>& variables = {});

}  // namespace testsupport
