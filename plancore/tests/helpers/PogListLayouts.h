// The grid layouts the planogram lists read: a default grid set of a list kind with its
// fields at the section level, each field found in the schema map by its table and column.
#pragma once

#include <initializer_list>
#include <string>

namespace shelltest {

struct PogListLayoutField {
    const char* column;
    const char* title;
    int table;          // the schema map's table number (14 sections, 13 section masters, 23 assignments)
    int shown = 1;
    int frozen = 0;
    int summary = 0;    // 1 total, 2 average
};

// The statements adding grid set setId (a default set of cfgmgr type) with the fields in order,
// at the section level unless told.
inline std::string PogListLayoutSql(int setId, const char* name, int type,
                                    std::initializer_list<PogListLayoutField> fields, int levelId = 7)
{
    const std::string set = std::to_string(setId);
    std::string rows;
    int position = 0;
    for (const PogListLayoutField& f : fields) {
        // Assignment columns are also mapped at other levels: the section level's.
        const std::string level = f.table == 23 ? " AND level = 7" : "";
        rows += std::string(rows.empty() ? "" : ",") + "(" + set + ", " + std::to_string(levelId) + ", " +
                std::to_string(++position) +
                ", (SELECT min(field_id) FROM tsyapp.map_fields WHERE table_no = " + std::to_string(f.table) + level +
                " AND column_name = '" + f.column + "'), '" + f.title + "', 10, " + std::to_string(f.shown) + ", " +
                std::to_string(f.frozen) + ", " + std::to_string(f.summary) + ")";
    }
    return "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, default_flag) VALUES (" + set + ", '" +
           name + "', " + std::to_string(type) + ", 1);"
           "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width,"
           " shown, frozen, summary_kind) VALUES " +
           rows + ";";
}

}  // namespace shelltest
