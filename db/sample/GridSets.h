// The default grid sets of the sample data: the columns the database catalogue and editor and
// the planogram and assignment lists show at each level, as the configuration library stores a
// set saved for everybody.
#pragma once

namespace sampledata {

class SqlRows;

// Adds the sets (tsyapp.cfg_sets) and their layouts (tsyapp.cfg_grid_fields).
void AddDefaultGridSets(SqlRows& rows);

}  // namespace sampledata
