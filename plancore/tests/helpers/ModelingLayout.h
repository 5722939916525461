// The Modeling Manager's default grid set (type 70) as the tests' databases hold it: the
// modeling result's fields at the store level, titled as the tests read them.
#pragma once

#include "helpers/PogListLayouts.h"

#include <string>

namespace shelltest {

inline std::string ModelingLayoutSql()
{
    return PogListLayoutSql(70, "Modeling Manager", 70,
                            {{"mod_results_id", "Modeling Result", 146},
                             {"mod_instance_id", "Instance", 146},
                             {"lv4loc_id", "Store", 146},
                             {"merch_id", "Merchandise", 146},
                             {"merch_level", "Merchandise Level", 146},
                             {"bpt_id", "BPT", 146},
                             {"composite_id", "Composite", 146},
                             {"score_id", "Scorecard", 146},
                             {"last_update", "Last Update", 146}},
                            4) +
           // In instance and result order.
           "INSERT INTO tsyapp.cfg_grid_sorts (cfg_set_id, level_id, sort_pos, field_id, descending)"
           " SELECT 70, 4, CASE column_name WHEN 'mod_instance_id' THEN 1 ELSE 2 END, field_id, 0"
           " FROM tsyapp.map_fields WHERE table_no = 146 AND column_name IN ('mod_instance_id', 'mod_results_id');";
}

}  // namespace shelltest
