/*
 * Has PostgreSQL itself turn a query's result into one string, going through JSON so that columns
 * of unlike types all become text; no rows give an empty string.
 */
#include "DatabaseFixture.h"

namespace dbtest {

std::string Rows(const testsupport::PgTestDatabase& database, const std::string& query)
{
    return database.QueryValue("SELECT coalesce(string_agg(r, E'\\n' ORDER BY n), '') FROM ("
                               "SELECT row_number() OVER () AS n, concat_ws('|', VARIADIC "
                               "ARRAY(SELECT value FROM json_each_text(row_to_json(q)))) AS r "
                               "FROM (" + query + ") q) s");
}

void EmptyTables() { testsupport::EmptySchemaTables(); }

}  // namespace dbtest
