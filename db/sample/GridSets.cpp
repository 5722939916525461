#include "GridSets.h"

#include "SqlRows.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace sampledata {

namespace {

// One column of a layout: the field of a table's column at the layout's level, its title and
// width in characters.
struct GridColumn {
    const char* table;  // tsydata table
    const char* column;
    const char* title;
    int width;
    int summary = 0;  // the totals line's kind: 0 none, 1 total, 2 average
};

struct GridLevel {
    int level;
    std::vector<GridColumn> columns;
};

// The configuration-manager types of the views (their sets' cfgmgr_type).
enum GridSetType { LAYOUT_EDITOR = 1, ITEM_EDITOR = 3, SCANNED_PRODUCT = 4, ITEM_EDITOR_PRODUCTS = 5, EDITOR = 7, CATALOGUE = 8, ADD_RECORD = 19, MODEL_PRODUCTS = 22, ADD_PLANOGRAM = 20, ADD_PRODUCT = 21, POG_MANAGER = 51, POG_ASSIGNMENTS = 54, ADD_BPT = 64, FIXTURE_ASSEMBLIES = 76, POG_MAINTENANCE = 79 };

// Location levels 1 to 7: the location's id, code and name, its parents and its measures.
// Levels 8 to 10 list the masters (fixture and sub-fixture types, products).
const std::vector<GridLevel> kLocationLevels = {
    {1, {{"lv1loc", "lv1loc_id", "Chain Id", 8}, {"lv1loc", "lv1loc_userid", "Code", 8},
         {"lv1mast", "name", "Chain", 24}, {"lv1loc", "last_update", "Last Update", 18}}},
    {2, {{"lv2loc", "lv2loc_id", "Region Id", 8}, {"lv2loc", "lv2loc_userid", "Code", 8},
         {"lv2mast", "name", "Region", 24}, {"lv2loc", "lv1loc_id", "Chain Id", 8},
         {"lv2loc", "last_update", "Last Update", 18}}},
    {3, {{"lv3loc", "lv3loc_id", "District Id", 8}, {"lv3loc", "lv3loc_userid", "Code", 8},
         {"lv3mast", "name", "District", 24}, {"lv3loc", "lv2loc_id", "Region Id", 8},
         {"lv3loc", "last_update", "Last Update", 18}}},
    {4, {{"lv4loc", "lv4loc_id", "Store Id", 8}, {"lv4loc", "lv4loc_userid", "Code", 8},
         {"lv4mast", "name", "Store", 20}, {"lv4loc", "lv3loc_id", "District Id", 8},
         {"lv4loc", "lv2loc_id", "Region Id", 8}, {"lv4loc", "width", "Width", 8},
         {"lv4loc", "depth", "Depth", 8}, {"lv4loc", "height", "Height", 8},
         {"lv4loc", "main_space", "Main Space", 10}, {"lv4loc", "lastsetdate", "Last Set Date", 12},
         {"lv4loc", "newsetdate", "New Set Date", 12}, {"lv4loc", "close_date", "Close Date", 12}}},
    {5, {{"lv5loc", "lv5loc_id", "Department Id", 8}, {"lv5loc", "lv5loc_userid", "Code", 10},
         {"lv5mast", "name", "Department", 20}, {"lv5loc", "lv4loc_id", "Store Id", 8},
         {"lv5loc", "lv3loc_id", "District Id", 8}, {"lv5loc", "last_update", "Last Update", 18}}},
    {6, {{"lv6loc", "lv6loc_id", "Aisle Id", 8}, {"lv6loc", "lv6loc_userid", "Code", 10},
         {"lv6mast", "name", "Aisle", 28}, {"lv6loc", "lv5loc_id", "Department Id", 8},
         {"lv6loc", "lv4loc_id", "Store Id", 8}, {"lv6loc", "x_coord", "X Position", 8}}},
    {7, {{"lv7loc", "lv7loc_id", "Section Id", 8}, {"lv7loc", "lv7loc_userid", "Code", 12},
         {"lv7loc", "lv7loc_name", "Section", 22}, {"lv7loc", "pog_name", "POG Name", 22},
         {"lv7loc", "lv4loc_id", "Store Id", 8}, {"lv7loc", "lv6loc_id", "Aisle Id", 8},
         {"lv7loc", "record_type", "Type", 5}, {"lv7loc", "version_id", "Version", 6},
         {"lv7loc", "width", "Width", 8}, {"lv7loc", "height", "Height", 8}, {"lv7loc", "depth", "Depth", 8},
         {"lv7loc", "merch_arriv_period", "Arrival Days", 8}}},
    {8, {{"lv8mast", "lv8mast_id", "Fixture Id", 8}, {"lv8mast", "userid", "Code", 10},
         {"lv8mast", "name", "Fixture", 22}, {"lv8mast", "phys_type", "Type", 6},
         {"lv8mast", "width", "Width", 8}, {"lv8mast", "height", "Height", 8}, {"lv8mast", "depth", "Depth", 8}}},
    {9, {{"lv9mast", "lv9mast_id", "Sub-Fixture Id", 8}, {"lv9mast", "userid", "Code", 10},
         {"lv9mast", "name", "Sub-Fixture", 22}, {"lv9mast", "phys_type", "Type", 6},
         {"lv9mast", "width", "Width", 8}, {"lv9mast", "height", "Height", 8}, {"lv9mast", "depth", "Depth", 8},
         {"lv9mast", "hole_spacing_x", "Hole Spacing", 10}}},
    {10, {{"lv10mast", "lv10mast_id", "Product Id", 8}, {"lv10mast", "upc", "UPC", 14},
          {"lv10mast", "order_code", "Order Code", 10}, {"lv10mast", "name", "Product", 26},
          {"lv10mast", "width", "Width", 8}, {"lv10mast", "height", "Height", 8}, {"lv10mast", "depth", "Depth", 8},
          {"lv10mast", "price", "Price", 8}, {"lv10mast", "cost", "Cost", 8}, {"lv10mast", "case_pack", "Case Pack", 6},
          {"lv10mast", "status", "Status", 5}}},
};

// The editor's merchandise levels that hold members in the sample (11 to 14).
std::vector<GridLevel> MerchandiseLevels()
{
    std::vector<GridLevel> levels;
    static const char* const tables[] = {"lv1cmast", "lv2cmast", "lv3cmast", "lv4cmast"};
    static const char* const codes[] = {"lv1cmast_userid", "lv2cmast_userid", "lv3cmast_userid", "lv4cmast_userid"};
    static const char* const ids[] = {"lv1cmast_id", "lv2cmast_id", "lv3cmast_id", "lv4cmast_id"};
    for (int i = 0; i < 4; ++i)
        levels.push_back({11 + i,
                          {{tables[i], ids[i], "Member Id", 8}, {tables[i], codes[i], "Code", 8},
                           {tables[i], "name", "Name", 24}, {tables[i], "sort_order", "Sort Order", 8}}});
    return levels;
}

// The planogram lists at the section level: the planogram manager's models; the assignment
// manager's assignments, each a planogram with the store and section it is assigned to.
const std::vector<GridLevel> kPogManagerLevels = {
    {7, {{"lv7loc", "lv7loc_userid", "Code", 12}, {"lv7loc", "lv7loc_name", "Name", 22},
         {"lv7loc", "version_id", "Version", 6}, {"lv7loc", "fixture_type_id", "Fixture Type", 20},
         {"lv7loc", "group_master_id", "Group", 8}, {"lv7loc", "width", "Width", 8},
         {"lv7loc", "height", "Height", 8}, {"lv7loc", "depth", "Depth", 8},
         {"lv7loc", "merch_arriv_period", "Arrival Days", 8}}},
};
const std::vector<GridLevel> kPogAssignmentLevels = {
    {7, {{"lv7loc", "lv7loc_userid", "Code", 12}, {"lv7loc", "lv7loc_name", "Planogram", 22},
         {"pogmaster", "pog_lv4loc_id", "Store", 6}, {"pogmaster", "live_lv7loc_id", "Section", 8},
         {"pogmaster", "lv7_version_id", "Version", 6}, {"pogmaster", "pog_planned_start", "Planned Start", 12},
         {"pogmaster", "pog_actual_start", "Actual Start", 12}, {"pogmaster", "approval_status", "Approved", 8},
         {"pogmaster", "approval_date", "Approval Date", 12}}},
};
// The maintenance job items: one line per planogram of a job, with the job's name and kind.
const std::vector<GridLevel> kPogMaintenanceLevels = {
    {7, {{"pm_job_item", "pm_job_item_id", "Job Item", 8}, {"pm_job", "pm_job_id", "Job", 6},
         {"pm_job", "pm_job_name", "Job Name", 30}, {"pm_job", "pm_type_id", "Type", 5},
         {"pm_job_item", "pm_status_id", "Status", 6}, {"lv7loc", "lv7loc_userid", "Planogram", 12},
         {"lv7loc", "lv7loc_name", "Name", 22}}},
};

// The layout editor from the store down: the locations of levels 4 to 7, then a planogram's
// fixtures, sub-fixtures and product positions with their masters' names.
std::vector<GridLevel> LayoutEditorLevels()
{
    std::vector<GridLevel> levels;
    for (const GridLevel& level : kLocationLevels)
        if (level.level >= 4 && level.level <= 7)
            levels.push_back(level);
    levels.push_back({8, {{"lv8loc", "lv8loc_id", "Fixture Id", 8}, {"lv8mast", "name", "Fixture", 22},
                          {"lv8loc", "userid", "Code", 10}, {"lv8loc", "x_coord", "X Position", 8},
                          {"lv8loc", "y_coord", "Y Position", 8}, {"lv8loc", "width", "Width", 8},
                          {"lv8loc", "height", "Height", 8}, {"lv8loc", "depth", "Depth", 8}}});
    levels.push_back({9, {{"lv9loc", "lv9loc_id", "Sub-Fixture Id", 8}, {"lv9mast", "name", "Sub-Fixture", 22},
                          {"lv9loc", "x_coord", "X Position", 8}, {"lv9loc", "y_coord", "Y Position", 8},
                          {"lv9loc", "width", "Width", 8}, {"lv9loc", "depth", "Depth", 8}}});
    levels.push_back({10, {{"lv10loc", "lv10loc_id", "Position Id", 8}, {"lv10mast", "upc", "UPC", 14},
                           {"lv10mast", "name", "Product", 26}, {"lv10loc", "x_coord", "X Position", 8},
                           {"lv10loc", "facings_wide", "Facings Wide", 6},
                           {"lv10loc", "facings_high", "Facings High", 6},
                           {"lv10loc", "facings_deep", "Facings Deep", 6}, {"lv10mast", "price", "Price", 10, 1}}});
    return levels;
}

// The item editor: one record's fields down the grid. A store's and a section's code, name
// and measures, a fixture's, and a product's with its UPC, order code and colour.
std::vector<GridLevel> ItemEditorLevels()
{
    std::vector<GridLevel> levels = {
        {4, {{"lv4loc", "lv4loc_userid", "Code", 8}, {"lv4mast", "name", "Store", 20},
             {"lv4loc", "main_space", "Main Space", 10}}},
        {7, {{"lv7loc", "lv7loc_userid", "Code", 12}, {"lv7loc", "lv7loc_name", "Name", 22},
             {"lv7loc", "version_id", "Version", 6}, {"lv7loc", "width", "Width", 8},
             {"lv7loc", "height", "Height", 8}}},
        {8, {{"lv8mast", "name", "Fixture", 22}, {"lv8loc", "x_coord", "X Position", 8},
             {"lv8loc", "width", "Width", 8}, {"lv8loc", "height", "Height", 8}}},
        {10, {{"lv10mast", "upc", "UPC", 14}, {"lv10mast", "order_code", "Order Code", 14},
              {"lv10mast", "name", "Product", 26}, {"lv10mast", "width", "Width", 8},
              {"lv10mast", "loc_color", "Colour", 8}, {"lv10loc", "facings_wide", "Facings Wide", 6}}},
    };
    return levels;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The map's field of the column at the level, found when the map's rows are loaded: the
// first of the column's fields there. No such field leaves the id null, which the table
// refuses, so a wrong name stops the load.
std::string FieldAt(const GridColumn& column, int level)
{
    return "(SELECT min(f.field_id) FROM tsyapp.map_fields f JOIN tsyapp.map_tables t ON t.table_no = f.table_no"
           " WHERE t.stored_name = " + Text(Upper(std::string("tsydata.") + column.table)) +
           " AND f.column_name = " + Text(column.column) + " AND f.level = " + Num(level) + ")";
}

// A set as the configuration library saves one for everybody (owner scope 3, no owner), the
// default of its type, with its layouts' fields in column order.
void AddSet(SqlRows& rows, int id, const char* name, GridSetType type, const std::vector<GridLevel>& levels)
{
    rows.Add("tsyapp.cfg_sets", {"cfg_set_id", "cfg_set_name", "cfgmgr_type", "owner_scope", "owner_id", "default_flag"},
             {Num(id), Text(name), Num(static_cast<int>(type)), "3", "0", "1"});
    for (const GridLevel& level : levels) {
        int position = 0;
        for (const GridColumn& column : level.columns)
            rows.Add("tsyapp.cfg_grid_fields",
                     {"cfg_set_id", "level_id", "field_pos", "field_id", "field_title", "field_width", "shown",
                      "frozen", "summary_kind"},
                     {Num(id), Num(level.level), Num(++position), FieldAt(column, level.level), Text(column.title),
                      Num(column.width), "1", "0", Num(column.summary)});
    }
}

// The Add dialog's sets. A database list's new record: every level's fields but its key,
// which the save takes from the key counters, a product with its merchandise type; a new
// planogram's code, name and version; a placed product with its merchandise type and
// facings; a BPT's fixture type and orientation beside its name.
void AddAddSets(SqlRows& rows)
{
    std::vector<GridLevel> records;
    for (const GridLevel& level : kLocationLevels) {
        GridLevel record{level.level, std::vector<GridColumn>(level.columns.begin() + 1, level.columns.end())};
        if (level.level == 10)
            record.columns.insert(record.columns.begin() + 3, {"lv10merch", "merch_lkup", "Merchandise Type", 14});
        records.push_back(std::move(record));
    }
    AddSet(rows, 21, "Add Record", ADD_RECORD, records);
    // The adds of products, and (below) of a planogram and of a product placed in a layout.
    const GridLevel productAdd{10, {{"lv10mast", "upc", "UPC", 14}, {"lv10mast", "order_code", "Order Code", 14},
                                    {"lv10mast", "name", "Product", 26}, {"lv10merch", "merch_lkup", "Merchandise Type", 14},
                                    {"lv10loc", "facings_wide", "Facings Wide", 6}, {"lv10mast", "width", "Width", 8},
                                    {"lv10mast", "height", "Height", 8}, {"lv10mast", "depth", "Depth", 8}}};
    // A product placed in a layout also takes the size of its block of facings.
    GridLevel productPlacement = productAdd;
    for (const char* block : {"width", "height", "depth"})
        productPlacement.columns.push_back(
            {"lv10loc", block, block[0] == 'w' ? "Block Width" : block[0] == 'h' ? "Block Height" : "Block Depth", 8});
    AddSet(rows, 22, "Add Planogram", ADD_PLANOGRAM,
           {{7, {{"lv7loc", "lv7loc_userid", "POG Code", 20}, {"lv7loc", "lv7loc_name", "POG Name", 30},
                 {"lv7loc", "version_id", "Version", 6}}},
            productPlacement});
    AddSet(rows, 23, "Add Product", ADD_PRODUCT, {productAdd});
    AddSet(rows, 24, "Add BPT", ADD_BPT,
           {{7, {{"lv7loc", "fixture_type_id", "Fixture Type", 14}, {"lv7loc", "auto_orient_id", "Orientation", 14},
                 {"lv7loc", "lv7loc_name", "Name", 14}}}});
}

// The store clustering views' sets: the bubbles' labels (the store's or department's code),
// the stores' highlight set, the store browser's layout (the store, then its sales and units
// by category) and the cluster analysis' printed header and footer.
void AddClusteringSets(SqlRows& rows)
{
    const std::vector<std::string> setColumns = {"cfg_set_id", "cfg_set_name", "cfgmgr_type", "owner_scope", "owner_id", "default_flag"};
    rows.Add("tsyapp.cfg_sets", setColumns, {"8", Text("Store Bubbles"), "25", "3", "0", "1"});
    for (int level : {4, 5}) {
        const std::string n = std::to_string(level);
        rows.Add("tsyapp.cfg_labels",
                 {"cfg_set_id", "level_id", "horz_justify", "vert_justify", "text_color", "scale_to_fit", "font_face", "font_height",
                  "font_weight"},
                 {"8", Num(level), "2", "1", "0", "1", Text("Arial"), "-11", "400"});
        rows.Add("tsyapp.cfg_label_items", {"cfg_set_id", "level_id", "item_pos", "item_type", "field_id"},
                 {"8", Num(level), "1", "1", FieldAt({("lv" + n + "loc").c_str(), ("lv" + n + "loc_userid").c_str(), "", 0}, level)});
    }
    rows.Add("tsyapp.cfg_sets", setColumns, {"9", Text("Store Highlights"), "31", "3", "0", "1"});
    AddSet(rows, 10, "Store Browser", static_cast<GridSetType>(34),
           {{4, {{"lv4loc", "lv4loc_userid", "Code", 8}, {"lv4mast", "name", "Store", 20},
                 {"lv4loc", "main_space", "Main Space", 10}}}});
    // The financial targets' measures: sales, units, margin and the margin as a percentage of
    // sales (a calculation of two of them).
    AddSet(rows, 33, "Financial Targets", static_cast<GridSetType>(28),
           {{1, {{"mplan", "measure1", "Sales", 12}, {"mplan", "measure2", "Units", 12}, {"mplan", "measure3", "Margin", 12},
                 {"mplan", "margin_pct", "Margin %", 8}}}});
    // Their printed header and footer.
    rows.Add("tsyapp.cfg_sets", {"cfg_set_id", "cfg_set_name", "cfgmgr_type", "owner_scope", "owner_id", "default_flag"},
             {"34", Text("Financial Targets Pages"), "38", "3", "0", "1"});
    for (const auto& [position, text] : std::vector<std::pair<const char*, const char*>>{{"1", "Financial Targets"},
                                                                                       {"2", "Larkfield Stores planning"}})
        rows.Add("tsyapp.cfg_overlay_items",
                 {"cfg_set_id", "level_id", "item_pos", "h_place", "v_place", "item_text", "font_face", "font_height",
                  "font_weight"},
                 {"34", "1", position, position[0] == '1' ? "1" : "0", position[0] == '1' ? "0" : "2", Text(text),
                  Text("Arial"), position[0] == '1' ? "-14" : "-10", position[0] == '1' ? "700" : "400"});
    // The clustering axes' layouts (the cluster editor's columns): the store's or department's
    // code and name.
    AddSet(rows, 31, "Clustering Axes", static_cast<GridSetType>(23),
           {{4, {{"lv4loc", "lv4loc_userid", "Code", 8}, {"lv4mast", "name", "Store", 20}}},
            {5, {{"lv5loc", "lv5loc_userid", "Code", 10}, {"lv5mast", "name", "Department", 20}}}});
    rows.Add("tsyapp.cfg_sets", setColumns, {"11", Text("Cluster Analysis Pages"), "47", "3", "0", "1"});
    const std::vector<std::string> itemColumns = {"cfg_set_id", "level_id", "item_pos", "h_place", "v_place", "item_text",
                                                  "font_face", "font_height", "font_weight"};
    const std::string run = "$#Assortment Code#$";
    rows.Add("tsyapp.cfg_overlay_items", itemColumns,
             {"11", "4", "1", "1", "0", Text("Cluster Analysis of " + run), Text("Arial"), "-14", "700"});
    rows.Add("tsyapp.cfg_overlay_fields",
             {"cfg_set_id", "level_id", "item_pos", "field_pos", "field_id", "encoded_text", "start_pos", "end_pos"},
             {"11", "4", "1", "1", FieldAt({"lv9spx_mast", "assort_user_id", "", 0}, 10), Text(run), "20",
              Num(20 + static_cast<int>(run.size()) - 1)});
    rows.Add("tsyapp.cfg_overlay_items", itemColumns,
             {"11", "4", "2", "0", "2", Text("Larkfield Stores planning"), Text("Arial"), "-10", "400"});
    // The cluster editor's printed header and footer.
    rows.Add("tsyapp.cfg_sets", setColumns, {"32", Text("Cluster Editor Pages"), "40", "3", "0", "1"});
    rows.Add("tsyapp.cfg_overlay_items", itemColumns,
             {"32", "4", "1", "1", "0", Text("Cluster Editor"), Text("Arial"), "-14", "700"});
    rows.Add("tsyapp.cfg_overlay_items", itemColumns,
             {"32", "4", "2", "0", "2", Text("Larkfield Stores planning"), Text("Arial"), "-10", "400"});
}



// A header/footer set of the type, the default of everybody: the prefix and the planogram's
// name (the section's, lv7loc_name) centred in bold at the top, "Page $P of $N" at the bottom
// right, for the level (0: every level).
void AddPlanogramPageSet(SqlRows& rows, int id, const char* name, int type, int level, const std::string& prefix)
{
    rows.Add("tsyapp.cfg_sets", {"cfg_set_id", "cfg_set_name", "cfgmgr_type", "owner_scope", "owner_id", "default_flag"},
             {Num(id), Text(name), Num(type), "3", "0", "1"});
    const std::vector<std::string> itemColumns = {"cfg_set_id", "level_id", "item_pos", "h_place", "v_place",
                                                  "item_text", "font_face", "font_height", "font_weight"};
    const std::string run = "$#Section#$";
    const int start = static_cast<int>(prefix.size());
    rows.Add("tsyapp.cfg_overlay_items", itemColumns,
             {Num(id), Num(level), "1", "1", "0", Text(prefix + run), Text("Arial"), "-14", "700"});
    rows.Add("tsyapp.cfg_overlay_fields",
             {"cfg_set_id", "level_id", "item_pos", "field_pos", "field_id", "encoded_text", "start_pos", "end_pos"},
             {Num(id), Num(level), "1", "1", FieldAt({"lv7loc", "lv7loc_name", "", 0}, 7), Text(run), Num(start),
              Num(start + static_cast<int>(run.size()) - 1)});
    rows.Add("tsyapp.cfg_overlay_items", itemColumns,
             {Num(id), Num(level), "2", "2", "2", Text("Page $P of $N"), Text("Arial"), "-10", "400"});
}

// The editor's products show their coded merchandise type by name, their colour as a swatch
// and their front picture; the model products editor's also their kind.
std::vector<GridLevel> EditorProductLevel(bool withKind)
{
    GridLevel level = kLocationLevels.back();
    level.columns.insert(level.columns.begin() + 4, {"lv10mast", "merch_lkup", "Merchandise Type", 14});
    level.columns.push_back({"lv10mast", "loc_color", "Colour", 8});
    level.columns.push_back({"lv10mast", "front_image", "Front Image", 12});
    if (withKind)
        level.columns.insert(level.columns.begin() + 4, {"lv10mast", "record_type", "SKU Kind", 5});
    return {level};
}

}  // namespace

// The assortment grids' sets: a BPT assortment's products with their master-assortment
// prices, a sub-assortment's products with their plan's sales; their highlight sets.
void AddAssortmentGridSets(SqlRows& rows)
{
    AddSet(rows, 61, "BPT Assortment", static_cast<GridSetType>(65),
           {{10, {{"lv10mast", "upc", "UPC", 14}, {"lv10mast", "name", "Product", 26},
                  {"lv10spx_sku", "retail", "Retail", 10, 1}, {"lv10spx_sku", "cost", "Cost", 10, 1},
                  {"lv10loc", "facings_wide", "Facings Wide", 6, 1}}}});
    AddSet(rows, 62, "Sub-Assortment", static_cast<GridSetType>(60),
           {{10, {{"lv10mast", "upc", "UPC", 14}, {"lv10mast", "name", "Product", 26},
                  {"lv10mast", "price", "Price", 10, 1}, {"lv10loc", "facings_wide", "Facings Wide", 6, 1}}}});
    const std::vector<std::string> setColumns = {"cfg_set_id", "cfg_set_name", "cfgmgr_type", "owner_scope", "owner_id", "default_flag"};
    rows.Add("tsyapp.cfg_sets", setColumns, {"63", Text("BPT Assortment"), "66", "3", "0", "1"});
    rows.Add("tsyapp.cfg_sets", setColumns, {"64", Text("Sub-Assortment"), "61", "3", "0", "1"});
    // The master assortment's SKUs, of a plan without an assortment type (24) and with one
    // (50): order code, UPC and name, the coded merchandise type, the front picture, the first
    // period's start, the planned sales and quantity (summed), retail and cost (averaged) and
    // the control level; its highlight set and its printed header and footer.
    const GridLevel masterSkus{10, {{"lv10mast", "order_code", "Order Code", 12}, {"lv10mast", "upc", "UPC", 14},
                                    {"lv10mast", "name", "Product", 26}, {"lv10mast", "merch_lkup", "Merchandise Type", 14},
                                    {"lv10mast", "front_image", "Front Image", 12},
                                    {"lv10spx_sku", "first_period_start", "First Period Start", 12},
                                    {"lv10spx_sku", "sales", "Sales", 12, 1}, {"lv10spx_sku", "master_qty1", "Master Quantity 1", 10, 1},
                                    {"lv10spx_sku", "retail", "Retail", 10, 2}, {"lv10spx_sku", "cost", "Cost", 10, 2},
                                    {"lv10spx_sku", "control_level", "Control Level", 6}}};
    AddSet(rows, 1141, "Master Assortment", static_cast<GridSetType>(24), {masterSkus});
    AddSet(rows, 1142, "Master Assortment By Type", static_cast<GridSetType>(50), {masterSkus});
    rows.Add("tsyapp.cfg_sets", setColumns, {"1143", Text("Master Assortment"), "30", "3", "0", "1"});
    rows.Add("tsyapp.cfg_sets", setColumns, {"1144", Text("Master Assortment Pages"), "41", "3", "0", "1"});
    rows.Add("tsyapp.cfg_overlay_items",
             {"cfg_set_id", "level_id", "item_pos", "h_place", "v_place", "item_text", "font_face", "font_height", "font_weight"},
             {"1144", "10", "1", "1", "0", Text("Master Assortment"), Text("Arial"), "-14", "700"});
    // The hard-lines sub-assortments (26): order code and name, the sales and first quantity
    // (summed), then per sub-assortment its membership, share (averaged) and stores; its
    // highlight set and printed pages.
    AddSet(rows, 1145, "Sub-Assortments", static_cast<GridSetType>(26),
           {{10, {{"lv10mast", "order_code", "Order Code", 12}, {"lv10mast", "name", "Product", 26},
                  {"lv10spx_sku", "sales", "Sales", 12, 1}, {"lv10spx_sku", "master_qty1", "Master Quantity 1", 10, 1},
                  {"lv10spx_subsku", "included", "Included", 6, 1}, {"lv10spx_subsku", "alloc_pct", "Allocation %", 8, 2},
                  {"lv10spx_subsku", "store_count", "Stores", 6}}}});
    rows.Add("tsyapp.cfg_sets", setColumns, {"1146", Text("Sub-Assortments"), "33", "3", "0", "1"});
    rows.Add("tsyapp.cfg_sets", setColumns, {"1147", Text("Sub-Assortment Pages"), "42", "3", "0", "1"});
    rows.Add("tsyapp.cfg_overlay_items",
             {"cfg_set_id", "level_id", "item_pos", "h_place", "v_place", "item_text", "font_face", "font_height", "font_weight"},
             {"1147", "10", "1", "1", "0", Text("Sub-Assortments"), Text("Arial"), "-14", "700"});
    // The softline sub-assortments (27): the style's order code and name, its sales; per
    // sub-assortment the assignment, share, fixture, presentation mode, percent and share
    // box; per period the minimum presentation and the quantity. Its highlight set (32) and
    // printed pages (37).
    AddSet(rows, 1148, "Softline Sub-Assortments", static_cast<GridSetType>(27),
           {{10, {{"lv10mast", "order_code", "Order Code", 12}, {"lv10mast", "name", "Product", 26},
                  {"lv10spx_sku", "sales", "Sales", 12, 1}, {"lv10spx_subsku", "included", "Included", 6},
                  {"lv10spx_subsku", "alloc_pct", "Allocation %", 8}, {"lv10spx_subsku", "fixture_id", "Fixture", 14},
                  {"lv10spx_subsku", "pres_mode", "Presentation Mode", 14}, {"lv10spx_subsku", "share_pct", "Share %", 8},
                  {"lv10spx_subsku", "share_check", "Share", 5}, {"lv10subasst_by_pd", "min_pres", "Minimum Presentation", 8},
                  {"lv10subasst_by_pd", "quantity", "Quantity", 8}}}});
    rows.Add("tsyapp.cfg_sets", setColumns, {"1149", Text("Softline Sub-Assortments"), "32", "3", "0", "1"});
    rows.Add("tsyapp.cfg_sets", setColumns, {"1150", Text("Softline Sub-Assortment Pages"), "37", "3", "0", "1"});
    rows.Add("tsyapp.cfg_overlay_items",
             {"cfg_set_id", "level_id", "item_pos", "h_place", "v_place", "item_text", "font_face", "font_height", "font_weight"},
             {"1150", "10", "1", "1", "0", Text("Softline Sub-Assortments"), Text("Arial"), "-14", "700"});
    // The SKU replacement's two grids (35): the product id leads unshown, then the order code,
    // name and UPC.
    AddSet(rows, 1151, "SKU Replacement", static_cast<GridSetType>(35),
           {{10, {{"lv10mast", "lv10mast_id", "Product Id", 8}, {"lv10mast", "order_code", "Order Code", 12},
                  {"lv10mast", "name", "Product", 26}, {"lv10mast", "upc", "UPC", 14}}}});
}

void AddDefaultGridSets(SqlRows& rows)
{
    std::vector<GridLevel> editorLevels = kLocationLevels;
    editorLevels.back() = EditorProductLevel(false).front();
    for (GridLevel& level : MerchandiseLevels())
        editorLevels.push_back(std::move(level));
    AddSet(rows, 25, "Model Products", MODEL_PRODUCTS, EditorProductLevel(true));
    std::vector<GridLevel> catalogueLevels = kLocationLevels;
    catalogueLevels.back() = EditorProductLevel(false).front();
    // The catalogue's totals line sums the stores' sizes.
    for (GridColumn& column : catalogueLevels[3].columns)
        if (std::string(column.column) == "width" || std::string(column.column) == "depth" ||
            std::string(column.column) == "height" || std::string(column.column) == "main_space")
            column.summary = 1;
    AddSet(rows, 1, "Database Catalog", CATALOGUE, catalogueLevels);
    AddSet(rows, 2, "Database Editor", EDITOR, editorLevels);
    AddSet(rows, 3, "Planogram Manager", POG_MANAGER, kPogManagerLevels);
    // The Fixture Assembly Manager lists the fixture-type planograms with the same fields.
    AddSet(rows, 16, "Fixture Assembly Manager", FIXTURE_ASSEMBLIES, kPogManagerLevels);
    AddSet(rows, 4, "Planogram Assignments", POG_ASSIGNMENTS, kPogAssignmentLevels);
    AddSet(rows, 5, "Planogram Maintenance", POG_MAINTENANCE, kPogMaintenanceLevels);
    AddSet(rows, 6, "Layout Editor", LAYOUT_EDITOR, LayoutEditorLevels());
    // The layout editor's highlight set, with no highlight of its own yet.
    rows.Add("tsyapp.cfg_sets", {"cfg_set_id", "cfg_set_name", "cfgmgr_type", "owner_scope", "owner_id", "default_flag"},
             {"7", Text("Layout Editor"), "14", "3", "0", "1"});
    AddClusteringSets(rows);
    // The layout's printed pages and the layout editor's: the planogram's name in the header,
    // the page numbers in the footer (the editor's at every level).
    AddPlanogramPageSet(rows, 41, "Layout Pages", 78, 7, "Planogram ");
    AddPlanogramPageSet(rows, 42, "Layout Editor Pages", 75, 0, "");
    // The database grids' printed pages (the catalogue's and the editor's): the company at
    // the bottom left, the page numbers at the bottom right.
    rows.Add("tsyapp.cfg_sets", {"cfg_set_id", "cfg_set_name", "cfgmgr_type", "owner_scope", "owner_id", "default_flag"},
             {"43", Text("Database Grid Pages"), "39", "3", "0", "1"});
    for (const auto& [position, text] : std::vector<std::pair<const char*, const char*>>{
             {"1", "Larkfield Stores planning"}, {"2", "Page $P of $N"}})
        rows.Add("tsyapp.cfg_overlay_items",
                 {"cfg_set_id", "level_id", "item_pos", "h_place", "v_place", "item_text", "font_face", "font_height",
                  "font_weight"},
                 {"43", "0", position, position[0] == '1' ? "0" : "2", "2", Text(text), Text("Arial"), "-10", "400"});
    // The layout's status bar set: a product's name and UPC in the selection pane.
    rows.Add("tsyapp.cfg_sets", {"cfg_set_id", "cfg_set_name", "cfgmgr_type", "owner_scope", "owner_id", "default_flag"},
             {"40", Text("Layout Status"), "74", "3", "0", "1"});
    rows.Add("tsyapp.cfg_status_bars", {"cfg_set_id", "level_id", "delimiter"}, {"40", "10", Text("; ")});
    const std::vector<std::string> statusColumns = {"cfg_set_id", "level_id", "item_pos", "item_type", "item_text", "field_id"};
    rows.Add("tsyapp.cfg_status_bar_items", statusColumns,
             {"40", "10", "1", "1", "''", FieldAt({"lv10mast", "name", "", 0}, 10)});
    rows.Add("tsyapp.cfg_status_bar_items", statusColumns, {"40", "10", "2", "3", "''", "0"});
    rows.Add("tsyapp.cfg_status_bar_items", statusColumns, {"40", "10", "3", "2", Text("UPC: "), "0"});
    rows.Add("tsyapp.cfg_status_bar_items", statusColumns,
             {"40", "10", "4", "1", "''", FieldAt({"lv10mast", "upc", "", 0}, 10)});
    rows.Add("tsyapp.cfg_status_bar_items", statusColumns, {"40", "10", "5", "3", "''", "0"});
    // The layout's labels: each product's name at the foot of its block, centred, shrunk to the
    // block when too wide (the block's middle keeps the product's colour).
    rows.Add("tsyapp.cfg_sets", {"cfg_set_id", "cfg_set_name", "cfgmgr_type", "owner_scope", "owner_id", "default_flag"},
             {"44", Text("Layout Labels"), "10", "3", "0", "1"});
    rows.Add("tsyapp.cfg_labels",
             {"cfg_set_id", "level_id", "horz_justify", "vert_justify", "text_color", "scale_to_fit", "font_face",
              "font_height", "font_weight"},
             {"44", "10", "2", "2", "0", "1", Text("Arial"), "-11", "400"});
    rows.Add("tsyapp.cfg_label_items", {"cfg_set_id", "level_id", "item_pos", "item_type", "field_id"},
             {"44", "10", "1", "1", FieldAt({"lv10mast", "name", "", 0}, 10)});
    // The item editor's sets: the cells it browses and edits, a scanned product, and the
    // product hierarchy's levels.
    AddSet(rows, 13, "Item Editor", ITEM_EDITOR, ItemEditorLevels());
    AddSet(rows, 14, "Scanned Product", SCANNED_PRODUCT,
           {{10, {{"lv10mast", "upc", "UPC", 14}, {"lv10mast", "order_code", "Order Code", 14},
                  {"lv10mast", "name", "Product", 26}, {"lv10loc", "facings_wide", "Facings Wide", 6}}}});
    std::vector<GridLevel> productLevels = {ItemEditorLevels().back()};
    for (GridLevel& level : MerchandiseLevels())
        productLevels.push_back(std::move(level));
    AddSet(rows, 15, "Item Editor Products", ITEM_EDITOR_PRODUCTS, productLevels);
    AddAddSets(rows);
    AddAssortmentGridSets(rows);
    // The Modeling Manager's records: a modeling result with its instance, store and
    // merchandise member, what it was built from and what the last run left.
    AddSet(rows, 20, "Modeling Manager", static_cast<GridSetType>(70),
           {{4, {{"automod_results", "mod_results_id", "Modeling Result", 8}, {"automod_results", "mod_instance_id", "Instance", 8},
                 {"lv4loc", "lv4loc_userid", "Store", 8}, {"lv4mast", "name", "Store Name", 20},
                 {"automod_results", "merch_name", "Merchandise", 20}, {"automod_results", "merch_level", "Merchandise Level", 8},
                 {"automod_results", "spx_mast_id", "Sub-Assortment", 8}, {"automod_results", "bpt_id", "BPT", 8},
                 {"automod_results", "profile_id", "Profile", 8}, {"automod_results", "composite_id", "Composite", 8},
                 {"automod_results", "score_id", "Scorecard", 8}, {"automod_results", "last_update", "Last Update", 18}}}});
    for (const auto& [position, column] : {std::pair<int, const char*>{1, "mod_instance_id"}, {2, "mod_results_id"}})
        rows.Add("tsyapp.cfg_grid_sorts", {"cfg_set_id", "level_id", "sort_pos", "field_id", "descending"},
                 {"20", "4", Num(position), FieldAt({"automod_results", column, "", 0}, 4), "0"});
    // The comparative analysis's quadrant set: the stores by sales across, margin % up and
    // selling area as the bubbles' diameter, at every merchandise level.
    rows.Add("tsyapp.cfg_sets", {"cfg_set_id", "cfg_set_name", "cfgmgr_type", "owner_scope", "owner_id", "default_flag"},
             {"12", Text("Stores"), "16", "3", "0", "1"});
    auto storeField = [](const char* column) { return FieldAt({"lv4loc", column, "", 0}, 4); };
    for (int level = 11; level <= 14; ++level)
        rows.Add("tsyapp.cfg_quad_cfgs",
                 {"cfg_set_id", "level_id", "horz_field_id", "horz_custom_id", "vert_field_id", "vert_custom_id",
                  "diam_field_id", "diam_custom_id", "sales_field_id", "quad1_color", "quad2_color", "quad3_color",
                  "quad4_color", "graph_title", "horz_title", "vert_title"},
                 {"12", Num(level), storeField("store_sales"), "0", storeField("margin_pct"), "0",
                  storeField("selling_area"), "0", storeField("store_sales"), "65280", "65535", "255", "16744448",
                  Text("Stores by Sales and Margin"), Text("Store Sales"), Text("Margin %")});
}


}  // namespace sampledata
