// The ODBC connection text of a run's own connection to a test database.
#pragma once

#include "PgTestDatabase.h"

#include <string>

namespace publishtest {

inline std::string RunConnectText(const testsupport::PgTestDatabase& database, const std::string& name)
{
    return "DSN=" + database.DataSourceName(name) + ";UID=" + database.User() + ";PWD=" + database.Password() + ";";
}

}  // namespace publishtest
