// A large store in a database that holds the sample data: one section of many fixtures and
// product positions on the sample's fixture and product masters and merchandise rows, for
// the benchmarks and the tests whose load must take seconds.
#pragma once

#include <string>

namespace testsupport {

class PgTestDatabase;

// The section's id (level 7, lv7loc_id) that AddLargeStore makes.
extern const char* const kLargeSection;

// Adds the section "Large store" under the sample's first store: `fixtures` fixtures in a row
// and `positions` product positions spread over them in turn.
void AddLargeStore(const PgTestDatabase& database, int fixtures, int positions);

}  // namespace testsupport
