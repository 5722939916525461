/*
 * Adds one big section to a database in a single batch of SQL, whose INSERT ... SELECT statements
 * let the server generate the rows. The masters are gathered into arrays and dealt out by the
 * remainder of the row number.
 */
#include "LargeStore.h"

#include "PgTestDatabase.h"

namespace testsupport {

// The SQL below repeats this id as a number, so the two must change together.
const char* const kLargeSection = "8000001";

void AddLargeStore(const PgTestDatabase& database, int fixtures, int positions)
{
    // Position i goes to fixture 8000001 + i % fixtures: with 3 fixtures, positions 1 to 4 land on
    // 8000002, 8000003, 8000001 and 8000002.
    const std::string f = std::to_string(fixtures), p = std::to_string(positions);
    // The fixtures take the sample's fixture masters in turn, the positions the sample's
    // products with their merchandise rows.
    database.Execute(
        "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (8000001, 'Large store');"
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv4loc_id, lv7loc_userid) "
        "  SELECT 8000001, 8000001, min(lv4loc_id), 'LARGE' FROM tsydata.lv4loc;"
        "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, lv8mast_id, userid, phys_type, x_coord, width, height, "
        "  depth) SELECT 8000000 + i, 8000001, m.ids[1 + i % array_length(m.ids, 1)], 'F' || i, 8, i * 1.2, 1.2, 2, "
        "  0.6 FROM generate_series(1, " + f + ") AS i, "
        "  (SELECT array_agg(lv8mast_id ORDER BY lv8mast_id) AS ids FROM tsydata.lv8mast) AS m;"
        "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv10merch_id, lv7loc_id, lv8loc_id, placed, x_coord, "
        "  y_coord, width, height, depth, facings_wide) SELECT 80000000 + i, "
        "  g.masts[1 + i % array_length(g.masts, 1)], g.merch[1 + i % array_length(g.merch, 1)], 8000001, "
        "  8000001 + i % " + f + ", 1, i % 10 * 0.1, 0.2, 0.1, 0.2, 0.3, 1 FROM generate_series(1, " + p +
        ") AS i, (SELECT array_agg(lv10mast_id ORDER BY lv10merch_id) AS masts, "
        "  array_agg(lv10merch_id ORDER BY lv10merch_id) AS merch FROM tsydata.lv10merch) AS g;");
}

}  // namespace testsupport
