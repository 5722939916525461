// Helpers of the database tests.
#pragma once

#include "SchemaDatabase.h"

#include <string>

namespace dbtest {

// A query's rows as text: columns joined by '|', rows by '\n', in the query's order (NULLs
// left out).
std::string Rows(const testsupport::PgTestDatabase& database, const std::string& query);

// The same on the process's schema database.
inline std::string Rows(const std::string& query)
{
    return Rows(testsupport::SchemaDatabase(), query);
}

// Empties every table of tsydata and tsyapp but the schema map's and the key sources.
void EmptyTables();

}  // namespace dbtest
