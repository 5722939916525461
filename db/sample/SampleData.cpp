#include "SampleData.h"

#include "CadDrawing.h"

#include "GridSets.h"
#include "SqlRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <tuple>

namespace sampledata {

namespace {

using Row = std::vector<std::string>;

// The merchandise tree, five levels deep (levels 11 to 15, as deep as planogram automation
// plans by default); a node's id is also its tree id.
struct Node {
    int level;  // 1 to 5 (tree index)
    int id;
    int parent;
    const char* code;
    const char* name;
};

const std::vector<Node> kTree = {
    {1, 1, 0, "GRO", "Grocery"},          {1, 2, 0, "HHD", "Household"},
    {1, 3, 0, "GMD", "General Merchandise"},
    {2, 11, 1, "DRY", "Dry Grocery"},     {2, 12, 1, "PET", "Pet Care"},
    {2, 13, 2, "CLN", "Cleaning"},        {2, 14, 3, "ELE", "Electrical"},
    {2, 15, 3, "APP", "Apparel"},
    {3, 21, 11, "BRK", "Breakfast"},      {3, 22, 11, "SNK", "Snacks"},
    {3, 23, 12, "PFD", "Pet Food"},       {3, 24, 13, "LDY", "Laundry"},
    {3, 25, 14, "BAT", "Batteries"},      {3, 26, 15, "HOS", "Hosiery"},
    {4, 31, 21, "CER", "Cereal"},         {4, 32, 22, "CRS", "Crisps & Snacks"},
    {4, 33, 23, "DOG", "Dog Food"},       {4, 34, 24, "LDC", "Laundry Care"},
    {4, 35, 25, "HBT", "Household Batteries"}, {4, 36, 26, "SOC", "Socks"},
    {5, 41, 31, "CFO", "Flakes & Oats"},  {5, 42, 32, "CSV", "Crisps & Savoury"},
    {5, 43, 33, "DMT", "Dog Meals & Treats"}, {5, 44, 34, "LWC", "Washing & Conditioning"},
    {5, 45, 35, "ACC", "Alkaline & Coin Cells"}, {5, 46, 36, "SPK", "Sock Packs"},
};

const Node& NodeOf(int id)
{
    return *std::find_if(kTree.begin(), kTree.end(), [id](const Node& n) { return n.id == id; });
}

// The ancestors of a node by tree index (1 to its own level).
std::vector<int> PathOf(int id)
{
    std::vector<int> path;
    for (int n = id; n; n = NodeOf(n).parent)
        path.insert(path.begin(), n);
    return path;
}

// The level-4 category node of each product category index, and the level-5 node its
// products belong to.
const int kCategoryNode[] = {31, 32, 33, 34, 35, 36};
const int kSubcategoryNode[] = {41, 42, 43, 44, 45, 46};

enum MerchType { HARDLINES = 1, SOFTLINES = 2, DISPLAY = 3, CONSUMABLES = 4 };

const std::vector<Product> kProducts = {
    {1, "Corn Flakes 500g", 0.190, 0.275, 0.070, 2.49, 1.45, 0, CONSUMABLES, 0xE8A33D},
    {2, "Bran Flakes 750g", 0.215, 0.315, 0.075, 2.79, 1.60, 0, CONSUMABLES, 0x8C5A2B},
    {3, "Porridge Oats 1kg", 0.140, 0.230, 0.090, 1.69, 0.95, 0, CONSUMABLES, 0xD9C9A3},
    {4, "Muesli Fruit & Nut 750g", 0.200, 0.300, 0.070, 3.49, 2.05, 0, CONSUMABLES, 0x6B8E23},
    {5, "Honey Puffs 375g", 0.180, 0.260, 0.065, 2.29, 1.30, 0, CONSUMABLES, 0xF2C12E},
    {6, "Granola Crunch 500g", 0.160, 0.240, 0.060, 3.19, 1.85, 0, CONSUMABLES, 0xA0522D},
    {7, "Ready Salted Crisps 150g", 0.200, 0.290, 0.080, 1.25, 0.60, 1, CONSUMABLES, 0xD62828},
    {8, "Salt & Vinegar Crisps 150g", 0.200, 0.290, 0.080, 1.25, 0.60, 1, CONSUMABLES, 0x2A9D8F},
    {9, "Tortilla Chips 200g", 0.220, 0.300, 0.090, 1.59, 0.80, 1, CONSUMABLES, 0xF4A261},
    {10, "Salted Pretzels 175g", 0.180, 0.250, 0.070, 1.39, 0.70, 1, CONSUMABLES, 0x9C6644},
    {11, "Sweet Popcorn 100g", 0.170, 0.230, 0.080, 1.19, 0.55, 1, CONSUMABLES, 0xE9C46A},
    {12, "Laundry Liquid 1.5L", 0.160, 0.270, 0.100, 5.99, 3.40, 3, HARDLINES, 0x1D3557},
    {13, "Laundry Powder 2.6kg", 0.250, 0.300, 0.120, 7.49, 4.20, 3, HARDLINES, 0x457B9D},
    {14, "Fabric Conditioner 1L", 0.120, 0.240, 0.075, 2.99, 1.60, 3, HARDLINES, 0xA8DADC},
    {15, "Stain Remover Spray 500ml", 0.090, 0.260, 0.060, 3.49, 1.90, 3, HARDLINES, 0xE63946},
    {16, "Alkaline AA 4 Pack", 0.090, 0.150, 0.020, 4.99, 2.50, 4, HARDLINES, 0x111111},
    {17, "Alkaline AAA 4 Pack", 0.085, 0.140, 0.018, 4.99, 2.50, 4, HARDLINES, 0x333333},
    {18, "Alkaline C 2 Pack", 0.095, 0.160, 0.030, 3.99, 2.00, 4, HARDLINES, 0x555555},
    {19, "9V Battery", 0.070, 0.130, 0.025, 3.49, 1.70, 4, HARDLINES, 0x777777},
    {20, "Coin Cell CR2032 2 Pack", 0.070, 0.110, 0.010, 2.99, 1.20, 4, HARDLINES, 0x999999},
    {21, "Dry Dog Food 2kg", 0.230, 0.350, 0.090, 6.49, 3.80, 2, CONSUMABLES, 0x7F4F24},
    {22, "Dog Food Tin 400g", 0.075, 0.110, 0.075, 0.99, 0.45, 2, CONSUMABLES, 0xB08968},
    {23, "Dog Treats 200g", 0.150, 0.220, 0.050, 2.49, 1.20, 2, CONSUMABLES, 0xDDB892},
    {24, "Cotton Socks 3 Pack Black", 0.110, 0.220, 0.030, 6.00, 2.10, 5, SOFTLINES, 0x222222},
    {25, "Cotton Socks 3 Pack White", 0.110, 0.220, 0.030, 6.00, 2.10, 5, SOFTLINES, 0xF1F1F1},
    {26, "Sports Socks 5 Pack", 0.120, 0.240, 0.040, 8.00, 3.00, 5, SOFTLINES, 0x3A86FF},
    {27, "Cereal Aisle Header Card", 1.200, 0.300, 0.005, 0.00, 4.00, 0, DISPLAY, 0xFFB703},
};

// The model products (record type 'M'): the sock styles an assortment plans its colours and
// sizes from.
bool IsModelProduct(const Product& p) { return p.id == 25 || p.id == 26; }

// Planogram models: what a section of each kind holds.
enum Kind { SHELVES, PEGBOARD, BINS };
struct Model {
    int id;
    const char* code;
    const char* name;
    Kind kind;
    int category;  // product category index
    std::vector<int> products;
};

const std::vector<Model> kModels = {
    {90001, "POG-CER-4", "Cereal 4ft", SHELVES, 0, {1, 2, 3, 4, 5, 6}},
    {90002, "POG-SNK-4", "Snacks 4ft", SHELVES, 1, {7, 8, 9, 10, 11}},
    {90003, "POG-PET-4", "Pet Food 4ft", SHELVES, 2, {21, 22, 23}},
    {90004, "POG-LDY-4", "Laundry 4ft", SHELVES, 3, {12, 13, 14, 15}},
    {90005, "POG-BAT-4", "Batteries Pegboard 4ft", PEGBOARD, 4, {16, 17, 18, 19, 20}},
    {90006, "POG-SOC-4", "Socks Bins 4ft", BINS, 5, {24, 25, 26}},
};

// Aisles of every store: two sections each, by model index.
struct Aisle {
    const char* name;
    int department;  // 1 Grocery, 2 Household
    int models[2];
};
const Aisle kAisles[] = {
    {"Aisle 1 Breakfast & Snacks", 1, {0, 1}},
    {"Aisle 2 Pet Care", 1, {2, 0}},
    {"Aisle 3 Cleaning", 2, {3, 4}},
    {"Aisle 4 Clothing & Batteries", 2, {5, 4}},
};

const double kGondolaWidth = 1.22, kGondolaHeight = 1.83, kGondolaDepth = 0.61;
const double kShelfDepth = 0.56, kShelfThickness = 0.025, kShelfPitch = 0.35;
const int kShelves = 5;

class Writer {
public:
    void All()
    {
        Lookups();
        Users();
        Time();
        Tree();
        ProductRows();
        FixtureMasters();
        Locations();
        LayoutPlanStore();
        Assignments();
        Plans();
        ChainPlans();
        Assortments();
        Automation();
        Publishing();
        Clusters();
        AddDefaultGridSets(m_rows);
    }
    const SqlRows& Rows() const { return m_rows; }

private:
    SqlRows m_rows;

    void Add(const std::string& table, const std::vector<std::string>& columns, const Row& values)
    {
        m_rows.Add(table, columns, values);
    }

    void Lookups()
    {
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{
                 {HARDLINES, "Hardlines"}, {SOFTLINES, "Softlines"}, {DISPLAY, "Display"},
                 {CONSUMABLES, "Consumables"}})
            Add("tsyapp.merch_lkup", {"merch_id", "merch_name"}, {Num(id), Text(name)});
        const char* patterns[] = {"None", "Solid", "Horizontal Lines", "Vertical Lines", "Cross-Hatched", "Dots"};
        for (int i = 0; i < 6; ++i)
            Add("tsyapp.pattern_lkup", {"pattern_id", "pattern_name"}, {Num(i), Text(patterns[i])});
        Add("tsyapp.layer_lkup", {"layer_id", "layer_name", "merch_level", "time_id", "time_level"},
            {"0", Text("Base Layer"), Null, Null, Null});
        Add("tsyapp.layer_lkup", {"layer_id", "layer_name", "merch_level", "time_id", "time_level"},
            {"1", Text("Spring 2026"), "14", "2601", "53"});
        Add("tsyapp.layer_lkup", {"layer_id", "layer_name", "merch_level", "time_id", "time_level"},
            {"2", Text("Autumn 2026"), "14", "2609", "53"});
        Add("tsyapp.layer_config", {"layer_config_id", "layer_time_level", "layer_merch_level", "layer_time_type"},
            {"1", "53", "14", Text("Month")});
        Add("tsyapp.boolean_lkup", {"boolean_type", "auto_prod_fill_mode", "shelf_gap_mode"},
            {"0", Text("Fill To Width"), Text("No Gaps")});
        Add("tsyapp.boolean_lkup", {"boolean_type", "auto_prod_fill_mode", "shelf_gap_mode"},
            {"1", Text("Fill To Capacity"), Text("Even Gaps")});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{
                 {1, "Failed"}, {2, "Done"}, {3, "Queued"}, {4, "Running"}, {10, "Claimed"}})
            Add("tsyapp.req_status_lkup", {"req_status_id", "name"}, {Num(id), Text(name)});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{
                 {500, "Distribute Package"}, {501, "Distribute Store Package"},
                 {510, "Planogram Maintenance"}, {511, "Planogram Maintenance Approval"}})
            Add("tsyapp.req_code_lkup", {"req_code_id", "name"}, {Num(id), Text(name)});
        for (auto [id, name, view] : std::vector<std::tuple<int, const char*, int>>{
                 {1, "Layout", 0}, {2, "Grid", 1}, {3, "Floor Plan", 2}, {4, "Chart", 3},
                 {9, "Store Floor Plan", 9}, {12, "Sub-Assortment", 12}, {14, "Report Page", 14}})
            Add("tsyapp.mod_type_lkup", {"mod_type_lkup_id", "mod_type_name", "viewtype_id"},
                {Num(id), Text(name), Num(view)});
        for (auto [id, name, type] : std::vector<std::tuple<int, const char*, const char*>>{
                 {1, "Sum", "SUM"}, {2, "Average", "AVG"}})
            Add("tsyapp.aggregations_lkup", {"agg_rule_id", "agg_name", "loc_type", "merch_type", "time_type"},
                {Num(id), Text(name), Text(type), Text(type), Text(type)});
        // The plans' working measures and their layout space total up every dimension.
        for (auto [family, title, field] : std::vector<std::tuple<const char*, const char*, const char*>>{
                 {"Sales", "Sales", "25226"}, {"Sales", "Units", "25227"}, {"Margin", "Margin", "25229"},
                 {"Inventory", "Inventory", "25235"}, {"Receipts", "Receipts", "25238"},
                 {"Markdown", "Markdowns", "25262"}, {"Space", "Layout Space", "25337"}})
            Add("tsyapp.calcrules", {"field_type", "title", "field_id", "calculation", "field_version", "agg_rule_id"},
                {Text(family), Text(title), Text(field), Text(""), Text("WP"), "1"});
        Add("tsyapp.sequence", {"seq_name", "level_type", "entity_type", "seq_num"}, {Text("printsets"), "0", "0", "3"});
        Add("tsyapp.sequence", {"seq_name", "level_type", "entity_type", "seq_num"}, {Text("printlvls"), "0", "0", "12"});

        for (auto [id, name] : std::vector<std::pair<int, const char*>>{
                 {1, "Gondola 4ft - 5 Shelves"}, {2, "Gondola 4ft - 4 Shelves"}})
            Add("tsydata.fixture_type_lkup", {"fixture_type_id", "fixture_type_name", "lv7loc_id"},
                {Num(id), Text(name), Num(91000 + id)});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{
                 {1, "Left To Right"}, {2, "Right To Left"}, {3, "Top To Bottom"}})
            Add("tsydata.auto_orient_lkup", {"auto_orient_id", "auto_orient_name"}, {Num(id), Text(name)});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{{1, "Boxed"}, {2, "Bagged"}, {3, "Bottled"}, {4, "Hanging"}})
            Add("tsydata.const_cat_lkup", {"const_cat_id", "const_cat_desc"}, {Num(id), Text(name)});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{{1, "Family"}, {2, "Single"}, {3, "Value"}})
            Add("tsydata.consumer_seg_lkup", {"consumer_seg_id", "consumer_seg_desc"}, {Num(id), Text(name)});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{{1, "Shelf"}, {2, "Peg"}, {3, "Bin"}})
            Add("tsydata.pres_mode_lkup", {"pres_mode_id", "pres_mode_desc"}, {Num(id), Text(name)});
        Add("tsydata.dimension_matrix",
            {"dim_matrix_id", "const_cat_id", "consumer_seg_id", "pres_mode_id", "width", "height", "depth", "fill_axis"},
            {"1", "1", "1", "1", "0.2", "0.3", "0.07", Text("Y")});
        Add("tsydata.dimension_matrix",
            {"dim_matrix_id", "const_cat_id", "consumer_seg_id", "pres_mode_id", "width", "height", "depth", "fill_axis"},
            {"2", "4", "2", "2", "0.09", "0.15", "0.02", Text("Z")});
        Add("tsydata.matrix_quantity",
            {"q_matrix_id", "dim_matrix_id", "lvxmast_id", "xlevel", "min", "max", "capacity", "default_pm"},
            {"1", "1", "1", "9", "2", "12", "24", Text("1")});
        Add("tsydata.matrix_quantity",
            {"q_matrix_id", "dim_matrix_id", "lvxmast_id", "xlevel", "min", "max", "capacity", "default_pm"},
            {"2", "2", "3", "9", "1", "6", "8", Text("0")});
        // The socks (hanging, family) in the 400 mm bins: folded into the bin or on its front bar.
        Add("tsydata.dimension_matrix",
            {"dim_matrix_id", "const_cat_id", "consumer_seg_id", "pres_mode_id", "width", "height", "depth", "fill_axis"},
            {"3", "4", "1", "3", "0.11", "0.22", "0.03", Text("Z")});
        Add("tsydata.dimension_matrix",
            {"dim_matrix_id", "const_cat_id", "consumer_seg_id", "pres_mode_id", "width", "height", "depth", "fill_axis"},
            {"4", "4", "1", "2", "0.11", "0.22", "0.03", Text("Y")});
        Add("tsydata.matrix_quantity",
            {"q_matrix_id", "dim_matrix_id", "lvxmast_id", "xlevel", "min", "max", "capacity", "default_pm"},
            {"3", "3", "4", "9", "4", "16", "32", Text("1")});
        Add("tsydata.matrix_quantity",
            {"q_matrix_id", "dim_matrix_id", "lvxmast_id", "xlevel", "min", "max", "capacity", "default_pm"},
            {"4", "4", "4", "9", "2", "8", "8", Text("0")});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{{1, "S"}, {2, "M"}, {3, "L"}, {4, "XL"}})
            Add("tsydata.attribute1_lkup", {"size_id", "size_name", "sort_key"}, {Num(id), Text(name), Num(id)});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{{1, "Black"}, {2, "White"}, {3, "Blue"}, {4, "Grey"}})
            Add("tsydata.attribute2_lkup", {"color_id", "color_name"}, {Num(id), Text(name)});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{{1, "J. Ortega"}, {2, "M. Lindqvist"}})
            Add("tsydata.merchant_lkup", {"merchant_id", "merchant_name"}, {Num(id), Text(name)});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{{0, "Hardline"}, {1, "Softline"}})
            Add("tsydata.assort_type_lkup", {"assort_type_id", "assort_type_name"}, {Num(id), Text(name)});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{
                 {0, "Submitted"}, {1, "Queued"}, {2, "Running"}, {3, "Paused"}, {4, "Done"}, {6, "Cancelled"},
                 {11, "Parse Failed"}})
            Add("tsydata.auto_status_lkup", {"status_id", "status_name"}, {Num(id), Text(name)});
        Add("tsydata.groupmaster", {"group_master_id", "group_desc"}, {"1", Text("Breakfast Planograms")});
        Add("tsydata.groupmaster", {"group_master_id", "group_desc"}, {"2", Text("Household Planograms")});
        Add("tsydata.seg_temp_mast", {"seg_mast_id", "seg_temp_desc"}, {"1", Text("Two Equal Segments")});
        Add("tsydata.seg_temp_elem", {"seg_mast_id", "seg_elem_sequence", "seg_elem_ratio"}, {"1", "1", "0.5"});
        Add("tsydata.seg_temp_elem", {"seg_mast_id", "seg_elem_sequence", "seg_elem_ratio"}, {"1", "2", "0.5"});
        Add("tsydata.seg_temp_mast", {"seg_mast_id", "seg_temp_desc"}, {"2", Text("Sixty Forty")});
        Add("tsydata.seg_temp_elem", {"seg_mast_id", "seg_elem_sequence", "seg_elem_ratio"}, {"2", "1", "0.6"});
        Add("tsydata.seg_temp_elem", {"seg_mast_id", "seg_elem_sequence", "seg_elem_ratio"}, {"2", "2", "0.4"});
        Add("tsydata.webappurl", {"url", "server"}, {Text("http://localhost/oxel/"), Text("localhost")});
    }

    void Users()
    {
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{
                 {1, "Administrators"}, {2, "Space Planners"}, {3, "Analysts"}})
            Add("tsyapp.tsy_group", {"tsy_group_id", "group_name"}, {Num(id), Text(name)});
        struct User {
            int id;
            const char* ident;
            const char* first;
            const char* last;
            const char* global;
            const char* group;
            int groupId;
        };
        for (const User& u : std::vector<User>{{1, "ADMIN", "Ada", "Admin", "Y", "Y", 1},
                                               {2, "PLANNER", "Priya", "Patel", "N", "Y", 2},
                                               {3, "ANALYST", "Tomas", "Berg", "N", "N", 3},
                                               {4, "GA", "Automation", "User", "N", "N", 2}})
            Add("tsyapp.tsy_user",
                {"tsy_user_id", "userident", "fname", "lname", "global_config", "group_config", "tsy_group_id", "email",
                 "user_ident_type", "user_type"},
                {Num(u.id), Text(u.ident), Text(u.first), Text(u.last), Text(u.global), Text(u.group),
                 Num(u.groupId), Text(std::string(u.ident) + "@localhost"), Text(u.id <= 2 ? "P" : "N"),
                 Text(u.id == 1 ? "ADMIN" : "USER")});
        // Administrators may do everything, planners edit stores and below, analysts view.
        for (int level = 1; level <= 10; ++level) {
            for (int group = 1; group <= 3; ++group)
                for (int mode = 1; mode <= 2; ++mode) {
                    bool granted = group == 1 || mode == 1 || (group == 2 && level >= 4);
                    Add("tsyapp.tsy_group_rights", {"tsy_group_id", "module_level", "right_mode", "granted"},
                        {Num(group), Num(level), Num(mode), granted ? "1" : "0"});
                }
        }
        struct Pref {
            int user;
            const char* key;
            std::string value;
        };
        for (const Pref& p : std::vector<Pref>{
                 {-1, "AUTO_PERIOD_TYPE", Text("Week")},
                 {-1, "AUTO_MLP_PERIOD_TYPE", Text("Month")},
                 {-1, "POG Lead Time - Days", Text("14")},
                 {-1, "AUTO_BUSINESS_CYCLE", Text("0")},
                 {-1, "AUTO_MERCH_SINGLE_LAYER", Text("1")},
                 // Planogram automation and the maintenance manager are on, as rows a site
                 // can set to 0 to turn them off.
                 {-1, "AUTOMATION_USED", Text("1")},
                 {-1, "PM_ACCESS_ALLOWED", Text("1")},
                 {-1, "AUTO_CASCADE_APPROVE", Text("0")},
                 {-1, "APPROVAL_DATE", Text("1")},
                 {-1, "DESTINATION_SET_NAME", Text("Store Printers")},
                 // Copy/Assign Fixture Type takes up to five sections at once; View Assortment
                 // narrows a section's grid by the saved filter of this name.
                 {-1, "ASSIGN_FIXTURETYPE_MULTISELECT_LIMIT", Text("5")},
                 {-1, "POG_ASSORT_LAYOUT_FILTER", Text("Section Assortment")},
                 {-1, "IMAGES_PATH", ":'images_path'"},
                 {-1, "LINESHAPES_PATH", ":'images_path'"},
                 {-1, "product version", Text("6.1")},
                 {1, "Metric", Text("1")},
                 {2, "Metric", Text("1")},
                 {2, "LAST_STORE", Text("1")},
                 {3, "Metric", Text("0")}})
            Add("tsyapp.userpref", {"tsy_user_id", "key_1", "value_1"}, {Num(p.user), Text(p.key), p.value});
    }

    // Years 2025 and 2026; two seasons, four quarters, twelve months, weeks from the Monday
    // on or before 1 January, and days. Business periods: the weeks and months of 2026.
    void Time()
    {
        auto dayNumber = [](int y, int m, int d) {  // days since 1970-01-01
            y -= m <= 2;
            int era = (y >= 0 ? y : y - 399) / 400;
            int yoe = y - era * 400;
            int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
            int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
            return era * 146097 + doe - 719468;
        };
        auto dateOf = [](int n) {  // inverse of dayNumber
            n += 719468;
            int era = (n >= 0 ? n : n - 146096) / 146097;
            int doe = n - era * 146097;
            int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
            int y = yoe + era * 400;
            int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
            int mp = (5 * doy + 2) / 153;
            int d = doy - (153 * mp + 2) / 5 + 1;
            int m = mp + (mp < 10 ? 3 : -9);
            return Date(y + (m <= 2), m, d);
        };
        const char* months[] = {"January", "February", "March", "April", "May", "June", "July",
                                "August", "September", "October", "November", "December"};
        int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int year = 2025; year <= 2026; ++year) {
            int yearId = year;
            Add("tsyapp.lv4time", {"lv4time_lkup_id", "lv4time_id", "time_name", "cycle_id", "lv4time_start_date", "lv4time_end_date"},
                {Num(yearId), Num(year), Text(std::to_string(year)), Num(year), Date(year, 1, 1), Date(year, 12, 31)});
            for (int s = 1; s <= 2; ++s)
                Add("tsyapp.lv5time", {"lv5time_lkup_id", "lv5time_id", "time_name", "cycle_id", "lv5time_start_date", "lv5time_end_date", "lv4time_lkup_id"},
                    {Num(year * 10 + s), Num(s), Text((s == 1 ? "Spring/Summer " : "Autumn/Winter ") + std::to_string(year)),
                     Num(year), Date(year, s == 1 ? 1 : 7, 1), Date(year, s == 1 ? 6 : 12, s == 1 ? 30 : 31), Num(yearId)});
            for (int q = 1; q <= 4; ++q)
                Add("tsyapp.lv6time", {"lv6time_lkup_id", "lv6time_id", "time_name", "cycle_id", "lv6time_start_date", "lv6time_end_date", "lv5time_lkup_id", "lv4time_lkup_id"},
                    {Num(year * 10 + q), Num(q), Text("Q" + std::to_string(q) + " " + std::to_string(year)), Num(year),
                     Date(year, q * 3 - 2, 1), Date(year, q * 3, monthDays[q * 3 - 1]), Num(year * 10 + (q <= 2 ? 1 : 2)), Num(yearId)});
            for (int m = 1; m <= 12; ++m) {
                int id = (year % 100) * 100 + m;  // 2501 ... 2612
                Add("tsyapp.lv7time", {"lv7time_lkup_id", "lv7time_id", "time_name", "cycle_id", "lv7time_start_date", "lv7time_end_date", "lv6time_lkup_id", "lv4time_lkup_id"},
                    {Num(id), Num(m), Text(std::string(months[m - 1]) + " " + std::to_string(year)), Num(year),
                     Date(year, m, 1), Date(year, m, monthDays[m - 1]), Num(year * 10 + (m + 2) / 3), Num(yearId)});
                if (year == 2026)
                    Add("tsyapp.period_lkup", {"period_lkup_id", "period_type", "period_name", "period_start_date", "period_end_date", "cycle_id", "period_id", "period_year", "period_label"},
                        {Num(100 + m), Text("Month"), Text(std::string(months[m - 1]) + " 2026"), Date(2026, m, 1),
                         Date(2026, m, monthDays[m - 1]), "2026", Num(m), "2026", Text(std::string("M") + std::to_string(m))});
            }
            int jan1 = dayNumber(year, 1, 1);
            int weekday = ((jan1 % 7) + 10) % 7;  // 0 Monday (1970-01-01 was a Thursday)
            int first = jan1 - weekday;
            for (int w = 1; w <= 52; ++w) {
                int start = first + (w - 1) * 7;
                int id = (year % 100) * 1000 + w;  // 25001 ...
                int month = std::min(12, std::max(1, (w - 1) * 12 / 52 + 1));
                Add("tsyapp.lv8time", {"lv8time_lkup_id", "lv8time_id", "time_name", "cycle_id", "lv8time_start_date", "lv8time_end_date", "lv7time_lkup_id", "lv4time_lkup_id"},
                    {Num(id), Num(w), Text("Week " + std::to_string(w) + " " + std::to_string(year)), Num(year),
                     dateOf(start), dateOf(start + 6), Num((year % 100) * 100 + month), Num(yearId)});
                if (year == 2026)
                    Add("tsyapp.period_lkup", {"period_lkup_id", "period_type", "period_name", "period_start_date", "period_end_date", "cycle_id", "period_id", "period_year", "period_label"},
                        {Num(w), Text("Week"), Text("Week " + std::to_string(w) + " 2026"), dateOf(start), dateOf(start + 6),
                         "2026", Num(w), "2026", Text("W" + std::to_string(w))});
                for (int d = 0; d < 7; ++d)
                    Add("tsyapp.lv9time", {"lv9time_lkup_id", "lv9time_id", "time_name", "cycle_id", "lv9time_start_date", "lv9time_end_date", "lv8time_lkup_id", "lv4time_lkup_id"},
                        {Num(id * 10 + d), Num((w - 1) * 7 + d + 1), Text("Day " + std::to_string((w - 1) * 7 + d + 1) + " " + std::to_string(year)),
                         Num(year), dateOf(start + d), dateOf(start + d), Num(id), Num(yearId)});
            }
        }
        for (auto [id, type, name, y1, m1, y2, m2] : std::vector<std::tuple<int, const char*, const char*, int, int, int, int>>{
                 {1, "Spring", "Spring 2026", 2026, 3, 2026, 5}, {2, "Summer", "Summer 2026", 2026, 6, 2026, 8},
                 {3, "Autumn", "Autumn 2026", 2026, 9, 2026, 11}, {4, "Winter", "Winter 2026", 2026, 12, 2027, 2}})
            Add("tsyapp.season_lkup", {"season_lkup_id", "season_type", "season_name", "season_start_date", "season_end_date", "cycle_id", "season_id"},
                {Num(id), Text(type), Text(name), Date(y1, m1, 1), Date(y2, m2, m2 == 2 ? 28 : (m2 == 11 ? 30 : 31)), "2026", Num(id)});
        // The current automation period: week 51 of 2026.
        Add("tsyapp.tess_config", {"config_id", "auto_cycle_init", "auto_cycle_period", "auto_cycle_id", "auto_cycle_layer", "ga_halted", "soft_level", "period_type", "config_text"},
            {"1", "1", "51", "2026", "1", "0", "4", Text("Week"), Text("Larkfield Stores - Space Planning")});
    }

    void Tree()
    {
        for (const Node& n : kTree) {
            std::vector<int> path = PathOf(n.id);
            std::string table = "tsydata.lv" + std::to_string(n.level) + "cmast";
            std::string key = "lv" + std::to_string(n.level) + "cmast";
            Add(table, {key + "_id", "name", key + "_userid", "const_cat_id", "consumer_seg_id", "sort_order"},
                {Num(n.id), Text(n.name), Text(n.code), n.level == 4 ? "1" : Null, n.level == 4 ? "1" : Null, Num(n.id)});
            std::string tree = "lv" + std::to_string(n.level) + "ctree";
            std::vector<std::string> columns = {tree + "_id", key + "_id"};
            Row values = {Num(n.id), Num(n.id)};
            for (int k = 1; k < n.level; ++k) {
                if (k == 1) {
                    columns.push_back("lv1cmast_id");
                    values.push_back(Num(path[0]));
                    continue;
                }
                columns.push_back("lv" + std::to_string(k) + "ctree_id");
                values.push_back(Num(path[k - 1]));
                columns.push_back("lv" + std::to_string(k) + "cmast_id");
                values.push_back(Num(path[k - 1]));
            }
            columns.push_back("sort_order");
            values.push_back(Num(n.id));
            Add("tsydata." + tree, columns, values);
        }
    }

    void ProductRows()
    {
        for (const Product& p : kProducts) {
            std::vector<int> path = PathOf(kSubcategoryNode[p.category]);
            char upc[16];
            // a 12-digit code with its check digit
            std::snprintf(upc, sizeof upc, "50%09d", 100000 + p.id * 37);
            int sum = 0;
            for (int i = 0; i < 11; ++i)
                sum += (upc[i] - '0') * (i % 2 == 0 ? 3 : 1);
            std::string code = std::string(upc) + char('0' + (10 - sum % 10) % 10);
            char order[16];
            std::snprintf(order, sizeof order, "LRK-%05d", p.id);
            Add("tsydata.lv10mast",
                {"lv10mast_id", "name", "upc", "order_code", "short_name", "merch_lkup", "record_type",
                 "lv1cmast_id", "lv2ctree_id", "lv3ctree_id", "lv4ctree_id", "lv5ctree_id", "width", "height", "depth",
                 "loc_color", "const_cat_id", "consumer_seg_id", "category_id", "front_image", "back_image",
                 "top_image", "bottom_image", "left_image", "right_image", "price", "cost", "case_pack",
                 "inner_pack", "status"},
                {Num(p.id), Text(p.name), Text(code), Text(order), Text(std::string(p.name).substr(0, 30)),
                 Num(p.merchType), Text(IsModelProduct(p) ? "M" : "L"), Num(path[0]), Num(path[1]), Num(path[2]), Num(path[3]),
                 Num(path[4]), Num(p.width), Num(p.height), Num(p.depth), Num(static_cast<long long>(ToBgr(p.color))),
                 p.merchType == SOFTLINES ? "4" : "1", "1", Num(path[3]), Text(ImageFileName(p, 0)),
                 Text(ImageFileName(p, 1)), Text(ImageFileName(p, 2)), Text(ImageFileName(p, 3)),
                 Text(ImageFileName(p, 4)), Text(ImageFileName(p, 5)), Num(p.price), Num(p.cost),
                 p.category == 4 ? "12" : "6", "1", Text("A")});
            Add("tsydata.lv10merch", {"lv10merch_id", "lv10mast_id", "merch_lkup", "width", "height", "depth", "min_facings_wide", "max_facings_wide"},
                {Num(p.id), Num(p.id), Num(p.merchType), Num(p.width), Num(p.height), Num(p.depth), "1", "12"});
            Row cat = {Num(p.id), Num(p.id)};
            std::vector<std::string> columns = {"lv10cat_id", "lv10mast_id"};
            for (int l = 11; l <= 15; ++l) {
                columns.push_back("lv" + std::to_string(l) + "_node_id");
                cat.push_back(Num(path[l - 11]));
            }
            columns.push_back("market_type");
            cat.push_back("4");
            Add("tsydata.lv10cat", columns, cat);
        }
    }

    static unsigned ToBgr(unsigned rgb)
    {
        return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }

    void FixtureMasters()
    {
        struct Master {
            int level, id;
            const char* name;
            int physType;
            double w, h, d, holes;
        };
        for (const Master& m : std::vector<Master>{
                 {8, 1, "Gondola 4ft", 8, kGondolaWidth, kGondolaHeight, kGondolaDepth, 0},
                 {8, 2, "Pegboard Wall 4ft", 8, kGondolaWidth, kGondolaHeight, 0.3, 0},
                 {8, 3, "Bin Unit 4ft", 8, kGondolaWidth, 0.9, 0.6, 0},
                 {9, 1, "Shelf 4ft", 2, kGondolaWidth, kShelfThickness, kShelfDepth, 0},
                 {9, 2, "Pegboard Panel 4ft", 4, kGondolaWidth, 1.2, 0.012, 0.0254},
                 {9, 3, "Peg Hook 150mm", 6, 0.006, 0.006, 0.15, 0},
                 {9, 4, "Bin 400mm", 3, 0.4, 0.4, 0.5, 0}}) {
            std::string key = "lv" + std::to_string(m.level) + "mast_id";
            Add("tsydata.lv" + std::to_string(m.level) + "mast",
                {key, "name", "phys_type", "width", "height", "depth", "hole_spacing_x", "hole_spacing_y", "userid"},
                {Num(m.id), Text(m.name), Num(m.physType), Num(m.w), Num(m.h), Num(m.d), Num(m.holes), Num(m.holes),
                 Text("FX" + std::to_string(m.level) + "-" + std::to_string(m.id))});
        }
    }

    void Location(int level, int id, const std::string& code, const std::string& name,
                  const std::vector<std::pair<std::string, std::string>>& extra)
    {
        std::string n = std::to_string(level);
        Add("tsydata.lv" + n + "mast", {"lv" + n + "mast_id", "name"}, {Num(id), Text(name)});
        std::vector<std::string> columns = {"lv" + n + "loc_id", "lv" + n + "loc_userid", "lv" + n + "mast_id", "last_update"};
        Row values = {Num(id), Text(code), Num(id), "TIMESTAMP '2026-11-30 09:00:00'"};
        for (const auto& [column, value] : extra) {
            columns.push_back(column);
            values.push_back(value);
        }
        Add("tsydata.lv" + n + "loc", columns, values);
    }

    // A section (level 7) with its fixture, sub-fixtures and products as the model lays them out.
    void Section(int id, const std::string& code, const std::string& name, const Model& model,
                 const std::string& recordType, int store, int aisle, int department, int district,
                 int region, double x, bool withProducts, int shelves = kShelves,
                 const std::vector<std::pair<std::string, std::string>>& overrides = {})
    {
        std::vector<std::pair<std::string, std::string>> extra = {
            {"lv7loc_name", Text(name)}, {"pog_name", Text(model.name)}, {"version_id", "1"},
            {"lv6loc_id", Num(aisle)}, {"lv5loc_id", department ? Num(department) : Null},
            {"lv4loc_id", Num(store)}, {"lv3loc_id", district ? Num(district) : Null},
            {"lv2loc_id", region ? Num(region) : Null}, {"lv1loc_id", "1"},
            {"record_type", Text(recordType)}, {"x_coord", Num(x)}, {"width", Num(kGondolaWidth)},
            {"height", Num(kGondolaHeight)}, {"depth", Num(kGondolaDepth)}, {"pog_status", "3"},
            {"merch_id", Num(kCategoryNode[model.category])}, {"merch_level", "4"},
            {"group_master_id", model.category <= 2 ? "1" : "2"}, {"merch_arriv_period", "7"},
            {"fixture_type_id", model.kind == SHELVES ? "1" : Null}, {"auto_orient_id", "1"},
            {"layer", "1"}, {"seg_set_id", "1"}, {"seg_fixed_width", Num(kGondolaWidth)},
            {"auto_used_shelves", model.kind == SHELVES ? Num(shelves) : "0"}, {"auto_seg_temp_id", Null},
            {"auto_seg_param", "0"}, {"auto_dirty_flag", "0"}};
        for (const auto& override : overrides) {
            auto same = std::find_if(extra.begin(), extra.end(), [&](const auto& e) { return e.first == override.first; });
            if (same != extra.end())
                same->second = override.second;
            else
                extra.push_back(override);
        }
        Location(7, id, code, name, extra);
        int fixture = id * 10 + 1;
        int fixtureMaster = model.kind == SHELVES ? 1 : (model.kind == PEGBOARD ? 2 : 3);
        Add("tsydata.lv8loc",
            {"lv8loc_id", "lv7loc_id", "lv8mast_id", "userid", "phys_type", "x_coord", "y_coord", "z_coord", "width", "height", "depth", "loc_color"},
            {Num(fixture), Num(id), Num(fixtureMaster), Text(code + "-F1"), "8", "0", "0", "0", Num(kGondolaWidth),
             Num(model.kind == BINS ? 0.9 : kGondolaHeight), Num(model.kind == PEGBOARD ? 0.3 : kGondolaDepth), "12632256"});
        std::vector<std::string> subColumns = {"lv9loc_id", "lv7loc_id", "lv8loc_id", "lv9mast_id", "userid", "phys_type",
                                               "x_coord", "y_coord", "z_coord", "width", "height", "depth",
                                               "hole_spacing_x", "hole_spacing_y", "notch_no", "peg_link_id", "facet1_attach"};
        std::vector<std::string> productColumns = {"lv10loc_id", "lv10mast_id", "lv7loc_id", "lv8loc_id", "lv9loc_id",
                                                   "lv10merch_id", "placed", "status", "x_coord", "y_coord", "z_coord",
                                                   "width", "height", "depth", "facings_wide", "facings_high",
                                                   "facings_deep", "item_index", "peg0_x", "peg0_y", "q_matrix_id",
                                                   "fill_pct", "loc_color"};
        int item = 0;
        auto product = [&](int productId, int sub, double px, double py, double pz, int wide, int high, int deep,
                           bool placed, double pegX, double pegY) {
            const Product& p = kProducts[productId - 1];
            ++item;
            Add("tsydata.lv10loc", productColumns,
                {Num(id * 100 + item), Num(p.id), Num(id), placed ? Num(fixture) : Null, sub && placed ? Num(sub) : Null,
                 Num(p.id), placed ? "1" : "0", placed ? "1" : "5", Num(px), Num(py), Num(pz),
                 Num(p.width * wide), Num(p.height * high), Num(p.depth * deep), Num(wide), Num(high), Num(deep),
                 Num(item), Num(pegX), Num(pegY), model.kind == PEGBOARD ? "2" : (model.kind == SHELVES ? "1" : "3"),
                 model.kind == BINS ? "100" : "0",
                 // A placement carries its product's colour, as a product placed in a layout
                 // takes the master's.
                 Num(static_cast<long long>(ToBgr(p.color)))});
        };
        if (model.kind == SHELVES) {
            for (int s = 0; s < shelves; ++s) {
                int shelf = id * 100 + s + 1;
                double y = 0.10 + s * kShelfPitch;
                Add("tsydata.lv9loc", subColumns,
                    {Num(shelf), Num(id), Num(fixture), "1", Text(code + "-S" + std::to_string(s + 1)), "2", "0", Num(y), "0",
                     Num(kGondolaWidth), Num(kShelfThickness), Num(kShelfDepth), "0", "0", Num(4 + s * 14), Null, "0"});
                if (!withProducts)
                    continue;
                std::vector<int> onShelf;
                for (size_t i = 0; i < model.products.size(); ++i)
                    if (static_cast<int>(i % shelves) == s)
                        onShelf.push_back(model.products[i]);
                double px = 0;
                for (int productId : onShelf) {
                    const Product& p = kProducts[productId - 1];
                    int wide = std::max(1, static_cast<int>(kGondolaWidth / onShelf.size() / p.width));
                    int high = std::max(1, static_cast<int>((kShelfPitch - kShelfThickness) / p.height));
                    int deep = std::max(1, static_cast<int>(kShelfDepth / p.depth));
                    // one snack stays in the section unplaced, for the product list
                    bool placed = !(model.id == 90002 && productId == 11);
                    product(productId, shelf, px, kShelfThickness, 0, wide, high, deep, placed, 0, 0);
                    px += p.width * wide;
                }
            }
            if (withProducts && model.id == 90001)  // the aisle header on top of the gondola
                product(27, 0, 0.01, kGondolaHeight, 0, 1, 1, 1, true, 0, 0);
            return;
        }
        if (model.kind == PEGBOARD) {
            int board = id * 100 + 1;
            Add("tsydata.lv9loc", subColumns,
                {Num(board), Num(id), Num(fixture), "2", Text(code + "-PB"), "4", "0", "0.5", "0", Num(kGondolaWidth), "1.2", "0.012",
                 "0.0254", "0.0254", "0", Null, "0"});
            for (size_t i = 0; i < model.products.size(); ++i) {
                int peg = board + 1 + static_cast<int>(i);
                double pegX = 0.0762 + i * 0.2286, pegY = 1.0;
                Add("tsydata.lv9loc", subColumns,
                    {Num(peg), Num(id), Num(fixture), "3", Text(code + "-P" + std::to_string(i + 1)), "6", Num(pegX), Num(pegY),
                     "0.012", "0.006", "0.006", "0.15", "0", "0", "0", Num(board), "0"});
                if (!withProducts)
                    continue;
                const Product& p = kProducts[model.products[i] - 1];
                int deep = std::max(1, static_cast<int>(0.15 / p.depth));
                product(p.id, peg, pegX - p.width / 2, pegY - p.height, 0.012, 1, 1, deep, true, p.width / 2, 0.01);
            }
            return;
        }
        for (size_t i = 0; i < 3; ++i) {
            int bin = id * 100 + 1 + static_cast<int>(i);
            Add("tsydata.lv9loc", subColumns,
                {Num(bin), Num(id), Num(fixture), "4", Text(code + "-B" + std::to_string(i + 1)), "3", Num(0.01 + i * 0.405), "0.45",
                 "0", "0.4", "0.4", "0.5", "0", "0", "0", Null, "0"});
            if (withProducts && i < model.products.size()) {
                const Product& p = kProducts[model.products[i] - 1];
                product(p.id, bin, 0.02, 0, 0, 3, 1, static_cast<int>(0.5 / p.depth), true, 0, 0);
            }
        }
    }

    // The stores' yearly sales, margin % and selling area (square metres), which the
    // comparative analysis compares them by: large and small stores, high and low margins.
    struct StoreFigures {
        int sales;
        const char* margin;
        int area;
    };
    static constexpr StoreFigures kStoreFigures[] = {
        {2450000, "31.5", 1150}, {1830000, "27.2", 900}, {3120000, "24.8", 1400}, {960000, "33.1", 520},
        {1510000, "29.4", 760}, {2780000, "35.6", 1280}, {1240000, "22.3", 640}, {690000, "26.7", 410},
    };

    // Chain 1; regions 1, 2 and 3 (without stores); districts 1 to 4 in regions 1 and 2; stores 1 to 8 (two per district); in each store
    // two departments, four aisles and eight sections. Model, fixture-type and BPT planograms
    // hang under the planogram library (aisle -1).
    void Locations()
    {
        Location(1, 1, "LRK", "Larkfield Stores", {{"width", "0"}});
        const char* regions[] = {"North", "South"};
        const char* towns[] = {"Ashby", "Brampton", "Calder", "Dunmore", "Elmstead", "Fairhaven", "Glenrock", "Hollins"};
        for (int r = 1; r <= 2; ++r)
            Location(2, r, "R" + std::to_string(r), std::string(regions[r - 1]) + " Region", {{"lv1loc_id", "1"}});
        // A region set up before any of its stores opened: a scope of it has no stores.
        Location(2, 3, "R3", "West Region", {{"lv1loc_id", "1"}});
        for (int d = 1; d <= 4; ++d)
            Location(3, d, "D" + std::to_string(d), "District " + std::to_string(d),
                     {{"lv2loc_id", Num((d + 1) / 2)}, {"lv1loc_id", "1"}});
        for (int s = 1; s <= 8; ++s) {
            int district = (s + 1) / 2, region = (district + 1) / 2;
            char code[8];
            std::snprintf(code, sizeof code, "S%03d", s);
            Location(4, s, code, std::string(towns[s - 1]) + " Store",
                     {{"lv3loc_id", Num(district)}, {"lv2loc_id", Num(region)}, {"lv1loc_id", "1"},
                      {"lastsetdate", Date(2026, 3, 9)}, {"newsetdate", Date(2027, 3, 8)},
                      {"destination_set_id", "1"}, {"close_date", s == 8 ? Date(2027, 1, 31) : Null},
                      {"qvr_root_filename", Text(std::string(code) + ".dwg")}, {"width", "40"}, {"depth", "30"},
                      {"height", "4.5"}, {"main_space", "1200"}, {"store_sales", Num(kStoreFigures[s - 1].sales)},
                      {"margin_pct", kStoreFigures[s - 1].margin}, {"selling_area", Num(kStoreFigures[s - 1].area)}});
            // The departments take the store's front and back halves; an aisle stands in its
            // department, as long as its two sections and as deep as a gondola. Grocery is pale
            // green, Household pale blue.
            for (int dep = 1; dep <= 2; ++dep)
                Location(5, s * 10 + dep, std::string(code) + "-D" + std::to_string(dep), dep == 1 ? "Grocery" : "Household",
                         {{"lv4loc_id", Num(s)}, {"lv3loc_id", Num(district)}, {"lv2loc_id", Num(region)}, {"lv1loc_id", "1"},
                          {"x_coord", "0"}, {"z_coord", dep == 1 ? "0" : "15"}, {"width", "40"}, {"depth", "15"},
                          {"height", "4.5"}, {"loc_color", dep == 1 ? "9488528" : "14461590"}});
            for (int a = 1; a <= 4; ++a) {
                const Aisle& aisle = kAisles[a - 1];
                int aisleId = s * 100 + a;
                int department = s * 10 + aisle.department;
                Location(6, aisleId, std::string(code) + "-A" + std::to_string(a), aisle.name,
                         {{"lv5loc_id", Num(department)}, {"lv4loc_id", Num(s)}, {"lv3loc_id", Num(district)},
                          {"lv2loc_id", Num(region)}, {"lv1loc_id", "1"}, {"x_coord", Num(2.0 + a * 4.0)},
                          {"z_coord", "2"}, {"width", Num(2 * kGondolaWidth)}, {"depth", Num(kGondolaDepth)},
                          {"height", Num(kGondolaHeight)}, {"layer_active", "0"}});
                for (int k = 0; k < 2; ++k) {
                    const Model& model = kModels[aisle.models[k]];
                    int id = s * 1000 + a * 10 + k + 1;
                    Section(id, std::string(code) + "-" + std::to_string(a) + std::to_string(k + 1), model.name, model, "L",
                            s, aisleId, department, district, region, k * kGondolaWidth, true);
                }
            }
        }
        Location(6, -1, "LIBRARY", "Planogram Library",
                 {{"lv5loc_id", Null}, {"lv4loc_id", Null}, {"lv3loc_id", Null}, {"lv2loc_id", Null},
                  {"lv1loc_id", "1"}, {"x_coord", "0"}, {"z_coord", "0"}, {"width", "0"}, {"depth", "0"}, {"height", "0"},
                  {"layer_active", "0"}});
        for (const Model& model : kModels)
            Section(model.id, model.code, model.name, model, "M", -1, -1, 0, 0, 0, 0, true);
        Section(91001, "FIX-G4-5", "Gondola 4ft - 5 Shelves", kModels[0], "F", -1, -1, 0, 0, 0, 0, false, 5);
        Section(91002, "FIX-G4-4", "Gondola 4ft - 4 Shelves", kModels[0], "F", -1, -1, 0, 0, 0, 0, false, 4);
        for (int b = 0; b < 3; ++b) {
            const Model& model = kModels[b];
            Section(92001 + b, std::string("BPT-") + model.code, std::string("BPT ") + model.name, model, "T",
                    -1, -1, 0, 0, 0, 0, true);
        }
    }

    // The ninth store (Ivybridge, district 4), planned by merchandise layout: one aisle whose
    // two sections are of no merchandise (level 0), one of fixture type 1 with the template of
    // two equal segments, one of fixture type 2 with four shelves and none; beside them on the
    // winter plan's layer (15, Winter 2026 at the season level 51) the level-5 member blocks of
    // the sections (Flakes & Oats, Crisps & Savoury, Dog Meals & Treats numbered 1, 2 and 4 in
    // the first; Washing & Conditioning alone in the second) and the level-4 season blocks of
    // Cereal, Crisps & Snacks and Dog Food. The aisle shows the winter layer as its active one.
    // The store's layout results (plan type 1) have Cereal passed (5) and Crisps & Snacks
    // approved (12); Cereal's affinity group colours Flakes & Oats green.
    void LayoutPlanStore()
    {
        const int store = 9, district = 4, region = 2, department = 91, aisle = 901, layer = 15;
        Location(4, store, "S009", "Ivybridge Store",
                 {{"lv3loc_id", Num(district)}, {"lv2loc_id", Num(region)}, {"lv1loc_id", "1"},
                  {"lastsetdate", Date(2026, 3, 9)}, {"newsetdate", Date(2027, 3, 8)}, {"destination_set_id", Null},
                  {"close_date", Null}, {"qvr_root_filename", Null}, {"width", "40"}, {"depth", "30"},
                  {"height", "4.5"}, {"main_space", "600"}, {"store_sales", "880000"},
                  {"margin_pct", "28.9"}, {"selling_area", "450"}});
        Location(5, department, "S009-D1", "Grocery",
                 {{"lv4loc_id", Num(store)}, {"lv3loc_id", Num(district)}, {"lv2loc_id", Num(region)}, {"lv1loc_id", "1"},
                  {"x_coord", "0"}, {"z_coord", "0"}, {"width", "40"}, {"depth", "15"}, {"height", "4.5"},
                  {"loc_color", "9488528"}});
        Location(6, aisle, "S009-A1", "Aisle 1 Winter Plan",
                 {{"lv5loc_id", Num(department)}, {"lv4loc_id", Num(store)}, {"lv3loc_id", Num(district)},
                  {"lv2loc_id", Num(region)}, {"lv1loc_id", "1"}, {"x_coord", "6"}, {"z_coord", "2"},
                  {"width", Num(6 * kGondolaWidth)}, {"depth", Num(kGondolaDepth)}, {"height", Num(kGondolaHeight)},
                  {"layer_active", Num(layer)}});
        Section(9011, "S009-11", "Winter Plan Left", kModels[0], "L", store, aisle, department, district, region, 0,
                false, kShelves,
                {{"merch_id", Null}, {"merch_level", "0"}, {"fixture_type_id", "1"}, {"auto_seg_temp_id", "1"},
                 {"auto_seg_param", Num(kShelves)}, {"auto_orient_id", "1"}});
        Section(9012, "S009-12", "Winter Plan Right", kModels[0], "L", store, aisle, department, district, region,
                kGondolaWidth, false, 4,
                {{"merch_id", Null}, {"merch_level", "0"}, {"fixture_type_id", "2"}, {"auto_seg_param", "4"},
                 {"auto_dirty_flag", "1"}});
        struct Block {
            int id, member, level, section, sequence;
            double ratio;
        };
        const Block blocks[] = {{9021, 41, 5, 9011, 1, 0.5}, {9022, 42, 5, 9011, 2, 0.3}, {9023, 43, 5, 9011, 4, 0.2},
                                {9024, 44, 5, 9012, 1, 1.0}, {9031, 31, 4, 0, 0, 0},   {9032, 32, 4, 0, 0, 0},
                                {9033, 33, 4, 0, 0, 0}};
        double x = 2 * kGondolaWidth + 0.1;
        for (const Block& b : blocks) {
            const double width = b.section ? kGondolaWidth * b.ratio : 0.8;
            Location(7, b.id, "S009-M" + std::to_string(b.id % 100), NodeOf(b.member).name,
                     {{"lv7loc_name", Text(NodeOf(b.member).name)}, {"lv6loc_id", Num(aisle)},
                      {"lv5loc_id", Num(department)}, {"lv4loc_id", Num(store)}, {"lv3loc_id", Num(district)},
                      {"lv2loc_id", Num(region)}, {"lv1loc_id", "1"}, {"record_type", Text("L")}, {"x_coord", Num(x)}, {"width", Num(width)}, {"height", "0.6"},
                      {"depth", Num(kGondolaDepth)}, {"merch_id", Num(b.member)}, {"merch_level", Num(b.level)},
                      {"layer", Num(layer)}, {"time_id", "4"}, {"time_level", "51"},
                      {"plan_section_id", b.section ? Text(std::to_string(b.section)) : Null},
                      {"auto_merch_seq", Num(b.sequence)}, {"auto_merch_pct", Num(b.ratio)}});
            x += width + 0.05;
        }
        Add("tsyapp.layer_lkup", {"layer_id", "layer_name", "merch_level", "time_id", "time_level"},
            {Num(layer), Text("Winter 2026 Plan"), "4", "4", "51"});
        // The season layers of the merchandise layout plan: Cereal's level (4) and its members' (5)
        // planned by the seasons of season_lkup.
        Add("tsyapp.layer_config", {"layer_config_id", "layer_time_level", "layer_merch_level", "layer_time_type"},
            {"40", "51", "4", Text("Winter")});
        Add("tsyapp.layer_config", {"layer_config_id", "layer_time_level", "layer_merch_level", "layer_time_type"},
            {"41", "51", "5", Text("Winter")});
        Add("tsydata.auto_results", {"auto_results_id", "lv4loc_id", "merch_id", "merch_level", "plan_type_id", "status_id"},
            {"40", Num(store), "31", "4", "1", "5"});
        Add("tsydata.auto_results", {"auto_results_id", "lv4loc_id", "merch_id", "merch_level", "plan_type_id", "status_id"},
            {"41", Num(store), "32", "4", "1", "12"});
        Add("tsydata.affinity_group",
            {"aff_grp_id", "location_id", "location_level", "aff_name", "aff_color", "plan_type_id", "merch_level", "merch_id"},
            {"40", Num(store), "4", Text("Winter Breakfast"), Num(static_cast<long long>(ToBgr(0x00C000))), "1", "4", "31"});
        Add("tsydata.affinity_tree", {"affinity_tree_id", "aff_grp_id", "merch_level", "merch_id"}, {"40", "40", "5", "41"});
        // The section assortment's saved filter (the sub-assortment grid's, level 10): the
        // category the section's member names, the SKU's inclusion, and the merchandise level
        // whose linked members the grid keeps.
        Add("tsyapp.filtersets", {"filterset_id", "name", "view_type", "level_id", "grid_fields"},
            {"60", Text("Section Assortment"), "60", "10",
             "(SELECT field_id || ',28005' FROM tsyapp.map_fields WHERE table_no = 19 AND column_name = 'lv4ctree_id')"});
        Add("tsyapp.filterflds", {"filterset_id", "field_seq", "field_id", "level_id", "operator", "field_value"},
            {"60", "1", "15104", "10", Text("="), Text("4")});
    }

    // Every live section holds its model; stores 1 to 4 have theirs approved.
    void Assignments()
    {
        for (int s = 1; s <= 8; ++s)
            for (int a = 1; a <= 4; ++a)
                for (int k = 0; k < 2; ++k) {
                    const Model& model = kModels[kAisles[a - 1].models[k]];
                    int section = s * 1000 + a * 10 + k + 1;
                    bool approved = s <= 4;
                    Add("tsydata.pogmaster",
                        {"pog_master_id", "pog_model_id", "pog_userid", "lv7_version_id", "live_lv7loc_id",
                         "pog_lv4loc_id", "pog_planned_start", "pog_actual_start", "pog_end_date", "approval_status",
                         "pog_mvmt_applied", "approved_by", "approval_date", "appr_exception", "auto_approved"},
                        {Num(section), Num(model.id), Text(model.code), "1", Num(section), Num(s), Date(2026, 3, 2),
                         approved ? Date(2026, 3, 9) : Null, Null, approved ? "1" : "0", "0", approved ? "1" : Null,
                         approved ? Date(2026, 2, 16) : Null, "0", "0"});
                }
        // Store 1's first section gets the snacks planogram next, approved, starting 30 days after
        // the sample is loaded: a web distribution of current and next planograms shows both.
        Add("tsydata.pogmaster",
            {"pog_master_id", "pog_model_id", "pog_userid", "lv7_version_id", "live_lv7loc_id", "pog_lv4loc_id",
             "pog_planned_start", "pog_actual_start", "pog_end_date", "approval_status", "pog_mvmt_applied",
             "approved_by", "approval_date", "appr_exception", "auto_approved"},
            {"8043", Num(kModels[1].id), Text(kModels[1].code), "1", "1011", "1", "current_date + 30",
             "current_date + 30", Null, "1", "0", "1", Date(2026, 12, 14), "0", "0"});
        Add("tsydata.request",
            {"request_id", "job_id", "tsy_user_id", "tsy_group_id", "req_date", "code", "status", "num_parm1", "bigchar_parm9"},
            {"1", "1", "2", "2", "TIMESTAMP '2026-12-01 08:30:00'", "510", "2", "0", Text("PLANNER")});
        Add("tsydata.pm_job", {"pm_job_id", "pm_job_name", "tsy_user_id", "pm_type_id", "auto_approve", "create_new_version", "create_date"},
            {"1", Text("Replace Honey Puffs with Granola"), "2", "0", "0", "1", "TIMESTAMP '2026-12-01 08:30:00'"});
        Add("tsydata.pm_product", {"pm_product_id", "pm_job_id", "out_lv10merch_id", "out_lv10mast_id", "in_lv10merch_id", "in_lv10mast_id"},
            {"1", "1", "5", "5", "6", "6"});
        // Its items are the model planograms: the cereal one maintained cleanly, its assignments
        // in stores 1 and 2 (approved) and 5 (not yet); the snacks one with changes to review,
        // assigned in store 1.
        const struct {
            int item;
            int model;
            int status;
            std::vector<int> assignments;  // planogram master rows (their sections' ids)
        } items[] = {{1, kModels[0].id, 2, {1011, 2011}}, {2, kModels[1].id, 4, {1012, 5012}}};
        int assignment = 0;
        for (const auto& item : items) {
            Add("tsydata.pm_job_item", {"pm_job_item_id", "pm_job_id", "lv7loc_id", "orig_lv7loc_id", "pm_status_id", "approval_status"},
                {Num(item.item), "1", Num(item.model), Num(item.model), Num(item.status), "0"});
            for (int master : item.assignments)
                Add("tsydata.pm_assignment", {"pm_assignment_id", "pm_job_id", "lv7loc_id", "pog_master_id", "effective_date"},
                    {Num(++assignment), "1", Num(item.model), Num(master), Date(2026, 12, 14)});
        }
        Add("tsydata.notify_log", {"job_id", "request_id", "notify_date", "description", "tsy_user_id", "tsy_group_id", "status", "code"},
            {"1", "1", "TIMESTAMP '2026-12-01 08:35:00'", Text("Maintenance job finished"), "2", "2", "2", "510"});
    }

    // The time members of 2026 a plan row stands on, a parent before its children: the year
    // (level 50), its seasons (51), quarters (52) and months (53).
    struct PlanPeriod {
        int level;
        int id;
        int number;
        std::vector<int> months;  // the months it spans
    };
    static std::vector<PlanPeriod> PlanPeriods(bool seasonsOnly)
    {
        std::vector<PlanPeriod> periods = {{50, 2026, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
        for (int s = 1; s <= 2; ++s) {
            periods.push_back({51, 20260 + s, s, {}});
            for (int m = s * 6 - 5; m <= s * 6; ++m)
                periods.back().months.push_back(m);
            if (seasonsOnly)
                continue;
            for (int q = s * 2 - 1; q <= s * 2; ++q) {
                periods.push_back({52, 20260 + q, q, {q * 3 - 2, q * 3 - 1, q * 3}});
                for (int m = q * 3 - 2; m <= q * 3; ++m)
                    periods.push_back({53, 2600 + m, m, {m}});
            }
        }
        return periods;
    }

    // Global plans for 2026: "Grocery 2026" with its worksheets by region (history of 2025,
    // plan rows of 2026 at every level of each worksheet's stores, categories and months, each
    // the total of the ones below it), the chain's submitted worksheet ending at the regions
    // (their top-down targets) and a new worksheet without rows; "Space 2026", the merchandise
    // layout plan of Ashby's seasons, new.
    void Plans()
    {
        const std::vector<std::string> globalColumns = {
            "globalplan_id", "globalplan_name", "globalplan_desc", "creation_date", "plan_type", "gplan_status",
            "from_loc_level", "from_loc_id", "to_loc_level", "from_merch_level", "from_merch_id", "to_merch_level",
            "from_time_level", "from_time_id", "to_time_level", "tolerance"};
        Add("tsydata.globalplan", globalColumns,
            {"1", Text("Grocery 2026"), Text("Sales plan of the grocery division"), "TIMESTAMP '2025-10-01 10:00:00'",
             "0", "1", "1", "1", "4", "11", "1", "14", "50", "2026", "53", "5"});
        Add("tsydata.globalplan", globalColumns,
            {"2", Text("Space 2026"), Text("Merchandise layout plan of the seasons"), "TIMESTAMP '2025-10-01 11:00:00'",
             "0", "1", "1", "1", "4", "11", "1", "15", "50", "2026", "51", "5"});
        struct Worksheet {
            int id;
            int global;
            const char* name;
            const char* status;
            int fromLocLevel, fromLoc, toLocLevel;
            int fromMerchLevel, fromMerch, toMerchLevel;
            const char* type;
        };
        const Worksheet worksheets[] = {
            {1, 1, "North Region", "2", 2, 1, 4, 11, 1, 14, "Standard"},
            {2, 1, "South Region", "1", 2, 2, 4, 11, 1, 14, "Standard"},
            {3, 1, "Chain", "2", 1, 1, 2, 11, 1, 14, "Standard"},
            {4, 1, "South Pet Care", "0", 2, 2, 4, 12, 12, 14, "Standard"},
            {5, 2, "Ashby Layout", "0", 4, 1, 4, 11, 1, 15, "MerchandiseLayout"},
        };
        for (const Worksheet& w : worksheets)
            Add("tsydata.workingplan",
                {"workplan_id", "globalplan_id", "workplan_name", "workplan_desc", "user_id", "creation_date",
                 "last_modified", "workplan_status", "from_loc_level", "from_loc_id", "to_loc_level",
                 "from_merch_level", "from_merch_id", "to_merch_level", "from_hist_level", "from_hist_id", "plan_type"},
                {Num(w.id), Num(w.global), Text(w.name), Text(w.id <= 2 ? "Regional working plan" : w.name), "2",
                 "TIMESTAMP '2025-10-02 10:00:00'", "TIMESTAMP '2026-11-20 16:00:00'", w.status,
                 Num(w.fromLocLevel), Num(w.fromLoc), Num(w.toLocLevel), Num(w.fromMerchLevel), Num(w.fromMerch),
                 Num(w.toMerchLevel), "50", "2025", Text(w.type)});
        Add("tsydata.planmaster", {"planmaster_id", "plan_name", "plan_kind"}, {"1", Text("Grocery 2026"), "0"});
        Add("tsydata.planversion", {"planversion_id", "version_name", "planmaster_id"}, {"1", Text("Original"), "1"});
        Add("tsydata.planworksheet",
            {"planworksheet_id", "planmaster_id", "planversion_id", "worksheet_name", "worksheet_desc", "from_loc_level",
             "loc_id", "to_loc_level", "from_merch_level", "to_merch_level", "from_time_level", "from_time_id", "to_time_level",
             "loc_path_id", "merch_path_id", "time_path_id", "worksheet_kind"},
            {"1", "1", "1", Text("Stores by Month"), Text("Store sales by category and month"), "1", "1", "4", "1",
             "4", "50", "2026", "53", "1", "1", "1", "2"});

        // The six stored measures of a store, category and month.
        using Measures = std::array<double, 6>;
        std::map<std::tuple<int, int, int>, Measures> leaves;
        int id = 0;
        for (int s = 1; s <= 8; ++s)
            for (int c = 0; c < 2; ++c)
                for (int m = 1; m <= 12; ++m) {
                    double base = 4000.0 + s * 350 + c * 1200 + 300 * std::sin(m / 2.0);
                    ++id;
                    Add("tsydata.mfinc",
                        {"mfinc_id", "merch_level", "loc_id", "time_id", "loc_level", "merch_id", "time_level",
                         "market_type", "period_year", "period_no", "measure1", "measure2", "measure3", "measure4",
                         "measure5", "measure6", "measure7"},
                        {Num(id), "4", Num(s), Num(2500 + m), "4", Num(kCategoryNode[c]), "53", "4", "2025", Num(m),
                         Num(std::round(base)), Num(std::round(base / 2.4)), Num(std::round(base * 0.31)),
                         Num(std::round(base * 0.8)), Num(std::round(base * 0.9)), Num(std::round(base * 0.02)), "2.44"});
                    const Measures plan = {std::round(base * 1.04), std::round(base * 1.04 / 2.4),
                                           std::round(base * 0.33), std::round(base * 0.8), std::round(base * 0.95), 0};
                    leaves[{s, c, m}] = plan;
                    AddPlanRow(id, s <= 4 ? 1 : 2, 4, s, 14, kCategoryNode[c], {53, 2600 + m, m, {m}}, plan);
                }

        // The totals of the regional worksheets at every level above their leaves, and the
        // chain's targets for the regions (the South's 8% above its total, so that its
        // submission shows exceptions).
        int rowId = 20000;
        const std::vector<PlanPeriod> periods = PlanPeriods(false);
        struct MerchNode {
            int level;
            int id;
            std::vector<int> categories;  // indexes of kCategoryNode below it
        };
        const std::vector<MerchNode> merch = {{11, 1, {0, 1}}, {12, 11, {0, 1}}, {13, 21, {0}}, {13, 22, {1}},
                                              {14, 31, {0}}, {14, 32, {1}}};
        auto total = [&](const std::vector<int>& stores, const MerchNode& node, const PlanPeriod& period) {
            Measures sum{};
            for (int s : stores)
                for (int c : node.categories)
                    for (int m : period.months)
                        for (size_t k = 0; k < sum.size(); ++k)
                            sum[k] += leaves[{s, c, m}][k];
            return sum;
        };
        for (int region = 1; region <= 2; ++region) {
            struct Place {
                int level;
                int id;
                std::vector<int> stores;
            };
            std::vector<Place> places = {{2, region, {region * 4 - 3, region * 4 - 2, region * 4 - 1, region * 4}}};
            for (int d = region * 2 - 1; d <= region * 2; ++d)
                places.push_back({3, d, {d * 2 - 1, d * 2}});
            for (int s = region * 4 - 3; s <= region * 4; ++s)
                places.push_back({4, s, {s}});
            for (const Place& place : places)
                for (const MerchNode& node : merch)
                    for (const PlanPeriod& period : periods) {
                        if (place.level == 4 && node.level == 14 && period.level == 53)
                            continue;  // the leaves, written above
                        AddPlanRow(++rowId, region, place.level, place.id, node.level, node.id, period,
                                   total(place.stores, node, period));
                    }
            for (const MerchNode& node : merch)
                for (const PlanPeriod& period : periods) {
                    Measures target = total(places.front().stores, node, period);
                    for (double& value : target)
                        value = std::round(value * (region == 2 ? 1.08 : 1.0));
                    AddPlanRow(++rowId, 3, 2, region, node.level, node.id, period, target);
                }
        }
        for (const MerchNode& node : merch)
            for (const PlanPeriod& period : periods) {
                Measures target{};
                for (int region = 1; region <= 2; ++region) {
                    Measures part = total({region * 4 - 3, region * 4 - 2, region * 4 - 1, region * 4}, node, period);
                    for (size_t k = 0; k < target.size(); ++k)
                        target[k] += std::round(part[k] * (region == 2 ? 1.08 : 1.0));
                }
                AddPlanRow(++rowId, 3, 1, 1, node.level, node.id, period, target);
            }
    }

    void AddPlanRow(int id, int worksheet, int locLevel, int loc, int merchLevel, int merchId, const PlanPeriod& period,
                    const std::array<double, 6>& measures)
    {
        Add("tsydata.mplan",
            {"mplan_id", "workplan_id", "merch_level", "loc_id", "loc_level", "time_id", "time_level", "merch_id",
             "globalplan_id", "period_year", "period_no", "measure1", "measure2", "measure3", "measure4", "measure5",
             "measure6"},
            {Num(id), Num(worksheet), Num(merchLevel - 10), Num(loc), Num(locLevel), Num(period.id), Num(period.level),
             Num(merchId), "1", "2026", Num(period.number), Num(measures[0]), Num(measures[1]), Num(measures[2]),
             Num(measures[3]), Num(measures[4]), Num(measures[5])});
    }

    // The chain's history and plan of each category by the weeks of 2026 (and its history of
    // the months of 2025), what the assortment plans' financial targets step reviews.
    void ChainPlans()
    {
        std::vector<int> periods;
        for (int w = 1; w <= 26; ++w)
            periods.push_back(w);
        for (int m = 1; m <= 12; ++m)
            periods.push_back(2500 + m);
        int id = 9000;
        for (int c = 0; c < 6; ++c)
            for (int period : periods) {
                const bool bWeek = period < 100;
                const double base = 9000.0 + 1500 * c + 150 * (bWeek ? period : period - 2500);
                for (int table = 0; table < (bWeek ? 2 : 1); ++table) {
                    const bool bHistory = table == 0;
                    const double sales = std::round(base * (bHistory ? 1.0 : 1.05));
                    const std::string time = Num(period), level = bWeek ? "54" : "53", category = Num(kCategoryNode[c]);
                    const std::string year = bWeek ? "2026" : "2025", number = Num(bWeek ? period : period - 2500);
                    const std::string units = Num(std::round(sales / 2.5)), margin = Num(std::round(sales * (0.30 + 0.01 * c)));
                    if (bHistory)
                        Add("tsydata.mfinc",
                            {"mfinc_id", "merch_level", "loc_id", "time_id", "loc_level", "merch_id", "time_level",
                             "market_type", "period_year", "period_no", "measure1", "measure2", "measure3", "measure4",
                             "measure5", "measure6", "measure7"},
                            {Num(++id), "4", "1", time, "1", category, level, "1", year, number, Num(sales), units, margin,
                             "0", "0", "0", "0"});
                    else
                        Add("tsydata.mplan",
                            {"mplan_id", "workplan_id", "merch_level", "loc_id", "loc_level", "time_id", "time_level",
                             "merch_id", "globalplan_id", "period_year", "period_no", "measure1", "measure2", "measure3",
                             "measure4", "measure5", "measure6"},
                            {Num(++id), Null, "4", "1", "1", time, level, category, Null, year, number, Num(sales), units,
                             margin, "0", "0", "0"});
                }
            }
    }

    // A hardline plan (cereal) and a softline plan (socks), both active, each with two store
    // assortments; and next year's cereal plan, in progress (so it may be changed), with its
    // scope only.
    void Assortments()
    {
        struct Plan {
            int id;
            const char* code;
            const char* name;
            int type;
            int category;
            const char* status;
            int merchant;
        };
        const Plan plans[] = {{1, "AS-CER-26", "Cereal 2026", 0, 0, "A", 1},
                              {2, "AS-SOC-26", "Socks 2026", 1, 5, "A", 2},
                              {3, "AS-CER-27", "Cereal 2027", 0, 0, "P", 2}};
        int sku = 0, subsku = 0, store = 0, row = 0;
        int softSkus = 0, mixRow = 0, presRow = 0, receiptRow = 0, periodRow = 0;
        for (const Plan& plan : plans) {
            Add("tsydata.lv9spx_mast",
                {"assortment_id", "assort_user_id", "assort_name", "version_id", "spx_status", "assort_desc", "assort_type",
                 "merchant_id", "last_update", "last_update_by", "comments", "assort_kind", "business_view", "plan_days",
                 "aggregate_flag", "merch_id", "merch_level"},
                {Num(plan.id), Text(plan.code), Text(plan.name), "1", Text(plan.status),
                 Text(std::string(plan.name) + " assortment"), Num(plan.type), Num(plan.merchant),
                 "TIMESTAMP '2026-11-25 12:00:00'", Text("PLANNER"), Text(""), "0", "0", "182", "0",
                 Num(kCategoryNode[plan.category]), "4"});
            Add("tsydata.spx_cat",
                {"spx_cat_id", "assortment_id", "category_level", "ctree_id", "cat_status", "target_sales", "target_units", "target_margin"},
                {Num(plan.id), Num(plan.id), "4", Num(kCategoryNode[plan.category]), "1", "250000", "90000", "80000"});
            Add("tsydata.spx_location", {"spx_location_id", "assortment_id", "loc_id", "loc_level"}, {Num(plan.id), Num(plan.id), "1", "1"});
            // The plan in progress: its category's parent as well, the North region, and its
            // plan weeks after the history weeks it is planned from.
            const bool bInProgress = plan.status[0] == 'P';
            if (bInProgress) {
                Add("tsydata.spx_cat",
                    {"spx_cat_id", "assortment_id", "category_level", "ctree_id", "cat_status", "target_sales", "target_units", "target_margin"},
                    {Num(10 + plan.id), Num(plan.id), "3", Num(NodeOf(kCategoryNode[plan.category]).parent), "1", "0", "0", "0"});
                Add("tsydata.spx_location", {"spx_location_id", "assortment_id", "loc_id", "loc_level"},
                    {Num(10 + plan.id), Num(plan.id), "1", "2"});
            }
            for (int w = 1; w <= 26; ++w)
                Add("tsydata.spx_periods", {"spx_periods_id", "assortment_id", "period_lkup_id", "record_type"},
                    {Num(++row), Num(plan.id), Num(w), Text(bInProgress && w <= 13 ? "H" : "P")});
            if (plan.status[0] == 'P')
                continue;  // in progress: nothing planned beyond the scope yet
            for (int g = 0; g < 2; ++g)
                Add("tsydata.spx_groups", {"spx_groups_id", "assortment_id", "axis", "group_no", "name", "pct_threshold", "max_value"},
                    {Num(plan.id * 10 + g), Num(plan.id), Text(g ? "Y" : "X"), Num(g + 1), Text(g ? "Margin" : "Sales"), "0.5", Text("100")});
            for (int a = 0; a < 2; ++a) {
                int mast = plan.id * 10 + a + 1;
                Add("tsydata.lv10spx_mast", {"spx_mast_id", "name", "assortment_id", "store_count", "loc_color", "allocation"},
                    {Num(mast), Text(a ? "Small Stores" : "Large Stores"), Num(plan.id), "4", a ? "65280" : "255", "0.5"});
                // Its stores' cell of the grid: the large stores' X group first, the small
                // stores' second.
                Add("tsydata.lv10spx_groups", {"lv10spx_groups_id", "assortment_id", "spx_mast_id", "cell_no"},
                    {Num(mast), Num(plan.id), Num(mast), Num(a)});
                for (int s = 1; s <= 4; ++s)
                    Add("tsydata.lv10spx_store",
                        {"lv10spx_store_id", "spx_mast_id", "lv4loc_id", "assortment_id", "included", "x_position", "y_position", "x_group", "y_group"},
                        {Num(++store), Num(mast), Num(a * 4 + s), Num(plan.id), "1", Num(s * 0.2), Num(a * 0.5), Num(a + 1), "1"});
            }
            for (const Model& model : kModels) {
                if (model.category != plan.category)
                    continue;
                for (int productId : model.products) {
                    const Product& p = kProducts[productId - 1];
                    int skuId = ++sku;
                    Add("tsydata.lv10spx_sku",
                        {"lv10spx_sku_id", "assortment_id", "lv10mast_id", "lv10merch_id", "product_group", "control_level",
                         "clearance", "sales", "cost", "retail", "plan_days", "master_flag", "first_period_start"},
                        {Num(skuId), Num(plan.id), Num(p.id), Num(p.id), "0", "1", "0", Num(std::round(p.price * 5000)),
                         Num(p.cost), Num(p.price), "182", "1", Date(2025, 12, 29)});
                    // A sub-assortment SKU's product group is the merchandise key of its
                    // product's placed rows, which the sub-assortment grid lists it with.
                    for (int a = 0; a < 2; ++a)
                        Add("tsydata.lv10spx_subsku",
                            {"lv10spx_subsku_id", "lv10mast_id", "lv10spx_sku_id", "spx_mast_id", "included", "product_group",
                             "alloc_pct", "store_count", "pres_mode"},
                            {Num(++subsku), Num(p.id), Num(skuId), Num(plan.id * 10 + a + 1), a == 1 && productId % 3 == 0 ? "0" : "1",
                             Num(p.id), "0.5", "4", "1"});
                    if (plan.type == 1 && ++softSkus <= 2)
                        SoftlineMix(plan.id, skuId, subsku - 1, softSkus, mixRow, presRow, receiptRow, periodRow);
                }
            }
        }
        Add("tsydata.auto_cycle_asst", {"curr_assortment_id", "prev_assortment_id"}, {"1", Null});
    }

    // The first two styles of the softline plan: three colours' shares of every week in both
    // store assortments, their sizes' minimum presentations (S, M, L), receipts with the
    // opening stock (period 0) and each sub-assortment SKU's rows by week. firstSubSku is the
    // style's first sub-assortment SKU; n counts the styles from 1.
    void SoftlineMix(int planId, int skuId, int firstSubSku, int n, int& mixRow, int& presRow, int& receiptRow, int& periodRow)
    {
        const double shares[2][3] = {{50, 30, 20}, {40, 35, 25}};
        const int colors[3] = {1, 2, 3};
        for (int a = 0; a < 2; ++a) {
            const int mast = planId * 10 + a + 1;
            for (int w = 1; w <= 26; ++w)
                for (int c = 0; c < 3; ++c)
                    Add("tsydata.spx_color_mix",
                        {"spx_color_mix_id", "assortment_id", "lv10spx_sku_id", "color_id", "spx_mast_id", "period_lkup_id", "mix_pct"},
                        {Num(++mixRow), Num(planId), Num(skuId), Num(colors[c]), Num(mast), Num(w), Num(shares[n - 1][c])});
            const int minPres[3] = {2, 3, 2};
            const int innerPack[3] = {1, 2, 1};
            const double sizeShare[3] = {30, 40, 30};
            for (int z = 0; z < 3; ++z)
                Add("tsydata.spx_min_pres",
                    {"spx_min_pres_id", "assortment_id", "lv10spx_sku_id", "spx_mast_id", "size_id", "min_pres", "inner_pack",
                     "mix_pct", "master_pack", "cost", "retail"},
                    {Num(++presRow), Num(planId), Num(skuId), Num(mast), Num(z + 1), Num(minPres[z] + a), Num(innerPack[z]),
                     Num(sizeShare[z]), "6", "2.10", "6.00"});
            // The opening stock of the first colour's sizes and a first delivery in week 1.
            for (int z = 0; z < 3; ++z)
                for (int period : {0, 1})
                    Add("tsydata.lv10spx_receipts",
                        {"lv10spx_receipts_id", "period_lkup_id", "lv10spx_sku_id", "size_id", "color_id", "spx_mast_id",
                         "receipt_count", "begin_inventory", "min_pres"},
                        {Num(++receiptRow), Num(period), Num(skuId), Num(z + 1), "1", Num(mast), period ? "1" : "0",
                         period ? "0" : Num(4 * (z + 1)), Num((minPres[z] + a) * 4)});
            for (int w = 1; w <= 26; ++w)
                Add("tsydata.lv10subasst_by_pd", {"lv10subasst_by_pd_id", "lv10spx_subsku_id", "period_lkup_id", "min_pres", "quantity"},
                    {Num(++periodRow), Num(firstSubSku + a), Num(w), Num(7 + 3 * a), Num(20 + w)});
        }
    }

    // BPTs, results of the automation cycle for every store's cereal section, a profile and a
    // job definition; a KPI profile; an affinity group; a location-specific and a
    // location-independent modeling instance.
    void Automation()
    {
        for (int b = 0; b < 3; ++b)
            Add("tsydata.bpt_mast",
                {"lv7loc_id", "merch_level", "merch_id", "location_level", "location_id", "profile_id", "active_status",
                 "valid_status", "merch_name", "location_name", "bpt_sequence"},
                {Num(92001 + b), "4", Num(kCategoryNode[kModels[b].category]), "1", "1", "1", "1", "1",
                 Text(NodeOf(kCategoryNode[kModels[b].category]).name), Text("Larkfield Stores"), Num(b + 1)});
        Add("tsydata.ga_profile", {"profile_id", "profile_name", "profile_desc", "plan_type_id"},
            {"1", Text("Default Profile"), Text("Balanced sales and space"), "0"});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{{1, "Maximise Sales"}, {2, "Minimise Out Of Stocks"}})
            Add("tsydata.ga_objective", {"objective_id", "objective_name", "plan_type_id"}, {Num(id), Text(name), "0"});
        for (int o = 1; o <= 2; ++o)
            Add("tsydata.ga_objective_item",
                {"profile_id", "step_no", "objective_id", "weight", "obj_threshold", "obj_tab_sequence", "optional", "tolerance"},
                {"1", "1", Num(o), o == 1 ? "0.7" : "0.3", "0", Num(o), "0", "0.05"});
        for (auto [id, name] : std::vector<std::pair<int, const char*>>{
                 {107, "Span"}, {108, "Minimum Facings"}, {109, "Maximum Facings"}, {110, "Affinity Map Section"}, {112, "Block Size"}})
            Add("tsydata.ga_constraint", {"constraint_id", "constraint_name"}, {Num(id), Text(name)});
        for (int c : {107, 108, 109})
            Add("tsydata.ga_constraint_item", {"profile_id", "constraint_id", "value"}, {"1", Num(c), c == 108 ? "1" : "0"});
        for (int s = 1; s <= 8; ++s)
            Add("tsydata.auto_results",
                {"auto_results_id", "lv4loc_id", "merch_id", "merch_level", "plan_type_id", "period_lkup_id", "lvxloc_id",
                 "lv7loc_id", "segment_count", "in_scope_auto", "status_id", "approval_status", "bpt_id", "auto_failure_id",
                 "time_id", "time_level", "auto_prod_fill_mode", "auto_gap_mode", "auto_min_gap_width", "profile_id",
                 "avail_lin_meters", "curr_assortment_id"},
                {Num(s), Num(s), "31", "4", "0", "51", Num(s * 100 + 1), Num(s * 1000 + 11), "1", "1", s <= 4 ? "6" : "0",
                 s <= 4 ? "1" : "0", "92001", s <= 4 ? "0" : "6", "51", "54", "0", "0", "0.01", "1", "6.1", "1"});
        Add("tsydata.kpi_profile",
            {"kpi_profile_id", "kpi_profile_name", "kpi_profile_desc", "kpi_space_type", "cons_min_wide", "cons_min_high",
             "cons_min_deep", "cons_max_wide", "cons_max_high", "cons_max_deep"},
            {"1", Text("Sales per Metre"), Text("Sales against linear space"), "0", "1", "0", "0", "1", "0", "0"});
        Add("tsydata.kpi_profile_item",
            {"kpi_profile_id", "profile_item_pct", "maximize", "mapfile_field_id", "table_name", "field_name"},
            {"1", "1", "1", "15204", Text("TSYDATA.MPLAN"), Text("measure1")});
        Add("tsydata.map_kpi_profile", {"kpi_profile_id", "location_id", "location_level", "merch_id", "merch_level"},
            {"1", "1", "1", "31", "4"});
        Add("tsydata.auto_job_defn", {"job_id", "job_name", "plan_type_id"}, {"1", Text("Weekly Cereal"), "0"});
        Add("tsydata.auto_job_defn_item",
            {"job_item_id", "job_id", "loc_id", "loc_level", "merch_id", "merch_level", "primary_sort_seq", "secondary_sort_seq"},
            {"1", "1", "1", "2", "31", "4", "1", "1"});
        Add("tsydata.auto_job",
            {"job_id", "job_name", "job_priority", "start_time", "end_time", "status_id", "last_update", "plans_processed",
             "total_plans", "plans_successful"},
            {"1", Text("Weekly Cereal"), "0", "TIMESTAMP '2026-12-14 02:00:00'", "TIMESTAMP '2026-12-14 02:40:00'", "4",
             "TIMESTAMP '2026-12-14 02:40:00'", "4", "4", "4"});
        for (int s = 1; s <= 4; ++s)
            Add("tsydata.auto_job_item", {"job_id", "lv4loc_id", "ctree_id", "merch_level", "status_id"},
                {"1", Num(s), "31", "4", "6"});
        Add("tsydata.affinity_group",
            {"aff_grp_id", "location_id", "location_level", "aff_name", "aff_color", "use_prod_sequence", "plan_type_id",
             "merch_level", "merch_id", "sequence_method"},
            {"1", "92001", "7", Text("Family Cereals"), "33023", "0", "0", "4", "31", "0"});
        Add("tsydata.affinity_element", {"aff_elem_id", "aff_grp_id", "aff_subgrp_id", "lv10loc_id"}, {"1", "1", Null, "9200101"});
        Add("tsydata.affinity_element", {"aff_elem_id", "aff_grp_id", "aff_subgrp_id", "lv10loc_id"}, {"2", "1", Null, "9200102"});
        Add("tsydata.automod_instance", {"mod_instance_id", "tsy_user_id", "mod_inst_type_id", "mod_instance_name"},
            {"1", "2", "0", Text("Cereal Model Run")});
        Add("tsydata.automod_results",
            {"mod_results_id", "mod_instance_id", "lv4loc_id", "merch_id", "merch_level", "merch_seq", "assortment_id",
             "spx_mast_id", "bpt_id", "period_lkup_id", "layer_id", "profile_id", "mod_type", "last_update", "merch_name"},
            {"1", "1", "1", "31", "4", "1", "1", "11", "92001", "51", "0", "1", "0", "TIMESTAMP '2026-12-10 11:00:00'",
             Text("Cereal")});
        Add("tsydata.automod_target_pog", {"mod_instance_id", "section_id", "target_pog_id", "seg_mast_id"},
            {"1", "1011", "90001", Null});
        // Location-independent: cereal and snacks of the first store built from the cereal
        // model planogram (group 1), split by the template of two equal segments.
        Add("tsydata.automod_instance", {"mod_instance_id", "tsy_user_id", "mod_inst_type_id", "mod_instance_name"},
            {"2", "2", "1", Text("Breakfast Model Run")});
        for (int c = 0; c < 2; ++c)
            Add("tsydata.automod_results",
                {"mod_results_id", "mod_instance_id", "lv4loc_id", "merch_id", "merch_level", "merch_seq", "assortment_id",
                 "spx_mast_id", "bpt_id", "period_lkup_id", "layer_id", "profile_id", "mod_type", "last_update",
                 "merch_name"},
                {Num(2 + c), "2", "1", Num(kCategoryNode[c]), "4", Num(c + 1), "1", "11", Num(92001 + c), "51", "0", "1",
                 "1", "TIMESTAMP '2026-12-11 09:30:00'", Text(NodeOf(kCategoryNode[c]).name)});
        Add("tsydata.automod_target_pog", {"mod_instance_id", "section_id", "target_pog_id", "seg_mast_id"},
            {"2", "-1", "90001", "1"});
        // Complete for a modeling run: the large stores' sub-assortment, the BPTs mapped to
        // the result (none yet), a profile, the cereal model planogram and its template.
        Add("tsydata.automod_instance", {"mod_instance_id", "tsy_user_id", "mod_inst_type_id", "mod_instance_name"},
            {"3", "2", "1", Text("Cereal Ready Run")});
        Add("tsydata.automod_results",
            {"mod_results_id", "mod_instance_id", "lv4loc_id", "merch_id", "merch_level", "merch_seq", "assortment_id",
             "spx_mast_id", "bpt_id", "period_lkup_id", "layer_id", "profile_id", "mod_type", "last_update", "merch_name"},
            {"4", "3", "1", Num(kCategoryNode[0]), "4", "1", "1", "11", "-1", "51", "0", "1", "1",
             "TIMESTAMP '2026-12-12 08:00:00'", Text(NodeOf(kCategoryNode[0]).name)});
        Add("tsydata.automod_target_pog", {"mod_instance_id", "section_id", "target_pog_id", "seg_mast_id"},
            {"3", "-1", "90001", "1"});
    }

    void Publishing()
    {
        struct Destination {
            int id, set, type;
            const char* name;
            const char* fileType;
            const char* param1;
        };
        for (const Destination& d : std::vector<Destination>{
                 // The rows of a set share its name.
                 {101, 1, 0, "Store Printers", nullptr, nullptr},
                 {102, 1, 1, "Store Printers", "PDF", "/tmp/oxel-publish"},
                 {201, 2, 2, "Store Manager E-Mail", "PDF", "manager@localhost"},
                 // A folder of web pages per store, walked in a browser from the store down.
                 {301, 3, 3, "Store Web Pages", "PDF", "/tmp/oxel-web"}})
            Add("tsyapp.destination",
                {"destination_id", "destination_set_id", "destination_type", "destination_name", "file_type", "param1",
                 "param2", "tsy_user_id", "tsy_group_id", "is_store_default"},
                {Num(d.id), Num(d.set), Num(d.type), Text(d.name), d.fileType ? Text(d.fileType) : Null,
                 d.param1 ? Text(d.param1) : Null, Null, Null, Null, d.set == 1 ? "1" : Null});
        Add("tsyapp.bookmark",
            {"bookmark_id", "mod_type_lkup_id", "mark_name", "status", "key_id", "key_level", "print_view", "tsy_user_id", "page_layout", "camera_orient", "talu_projection_mode", "active_layer"},
            {"1", "0", Text("Section Front View"), "0", "1011", "7", "0", Null, "0", "0", "0", "-1"});
        Add("tsyapp.bookmark",
            {"bookmark_id", "mod_type_lkup_id", "mark_name", "status", "key_id", "key_level", "print_view", "tsy_user_id", "page_layout", "camera_orient", "talu_projection_mode", "active_layer"},
            {"2", "14", Text("Store Report Page"), "0", "1", "4", "0", Null, "1", "0", "0", "0"});
        Add("tsyapp.bookmark",
            {"bookmark_id", "mod_type_lkup_id", "mark_name", "status", "key_id", "key_level", "print_view", "tsy_user_id", "page_layout", "camera_orient", "talu_projection_mode", "active_layer"},
            {"3", "0", Text("Store Layout"), "0", "1", "4", "0", Null, "0", "1", "6", "-1"});
        // Grid templates of the store and the section level.
        Add("tsyapp.bookmark",
            {"bookmark_id", "mod_type_lkup_id", "mark_name", "status", "key_id", "key_level", "print_view", "tsy_user_id", "page_layout", "camera_orient", "talu_projection_mode", "active_layer"},
            {"4", "1", Text("Store Grid"), "0", "1", "4", "0", Null, "1", "0", "0", "0"});
        Add("tsyapp.bookmark",
            {"bookmark_id", "mod_type_lkup_id", "mark_name", "status", "key_id", "key_level", "print_view", "tsy_user_id", "page_layout", "camera_orient", "talu_projection_mode", "active_layer"},
            {"5", "1", Text("Section Grid"), "0", "1011", "7", "0", Null, "1", "0", "0", "0"});
        // The report page: the section's name over the top fifth, the first product's picture
        // at the left and the section's front view at the right below it.
        const std::vector<std::string> paneColumns = {"printpanes_id", "report_id", "content_type", "bookmark_id",
                                                      "overflds_id", "image_filepath", "left_margin", "right_margin",
                                                      "top_margin", "bottom_margin"};
        Add("tsyapp.printpanes", paneColumns, {"1", "2", "0", "-1", "1", Text(""), "0", "1000", "0", "200"});
        Add("tsyapp.printpanes", paneColumns,
            {"2", "2", "1", "-1", "-1", ":'images_path' || '/' || " + Text(ImageFileName(kProducts[0], 0)), "0", "500",
             "200", "1000"});
        Add("tsyapp.printpanes", paneColumns, {"3", "2", "3", "1", "-1", Text(""), "500", "1000", "200", "1000"});
        Add("tsyapp.overflds",
            {"overflds_id", "overlvls_id", "over_text", "font_height", "font_weight", "font_italic", "font_underline",
             "font_family", "font_facename", "i_encoded_cnt", "b_print", "s_encoded", "i_encoded_fld", "i_starts",
             "i_ends", "b_presents"},
            {"1", "-1", Text("Planogram: $#Sections:Section Name#$"), "-16", "400", "0", "0", "48", Text("Arial"), "1",
             "1", Text("$#Sections:Section Name#$;"), Text("2704;"), Text("11;"), Text("35;"), Text("1;")});
        Add("tsyapp.printsets", {"printsets_id", "name", "tsy_user_id", "tsy_group_id"}, {"1", Text("Global Store Package"), Null, Null});
        Add("tsyapp.printlvls", {"printlvls_id", "printsets_id", "level_type"}, {"1", "1", "4"});
        Add("tsyapp.printlvls", {"printlvls_id", "printsets_id", "level_type"}, {"2", "1", "7"});
        // The levels between store and section have their rows too, without views.
        Add("tsyapp.printlvls", {"printlvls_id", "printsets_id", "level_type"}, {"3", "1", "5"});
        Add("tsyapp.printlvls", {"printlvls_id", "printsets_id", "level_type"}, {"4", "1", "6"});
        Add("tsyapp.printviews",
            {"printsets_id", "printlvls_id", "view_seq", "bookmark_id", "mod_type_lkup_id", "page_layout", "print_segments", "oversets_id"},
            {"1", "1", "1", "0", "9", "0", "0", "-1"});
        Add("tsyapp.printviews",
            {"printsets_id", "printlvls_id", "view_seq", "bookmark_id", "mod_type_lkup_id", "page_layout", "print_segments", "oversets_id"},
            {"1", "1", "2", "3", "0", "0", "0", "-1"});
        // The store's layout editor grid after its layout, across the page.
        Add("tsyapp.printviews",
            {"printsets_id", "printlvls_id", "view_seq", "bookmark_id", "mod_type_lkup_id", "page_layout", "print_segments", "oversets_id"},
            {"1", "1", "3", "4", "1", "1", "0", "-1"});
        Add("tsyapp.printviews",
            {"printsets_id", "printlvls_id", "view_seq", "bookmark_id", "mod_type_lkup_id", "page_layout", "print_segments", "oversets_id"},
            {"1", "2", "1", "1", "0", "0", "1", "-1"});
        // The report page for each planogram of the section level.
        Add("tsyapp.printviews",
            {"printsets_id", "printlvls_id", "view_seq", "bookmark_id", "mod_type_lkup_id", "page_layout", "print_segments", "oversets_id"},
            {"1", "2", "2", "2", "14", "1", "0", "0"});
        // The planner's own package: the section's front view at the section level.
        Add("tsyapp.printsets", {"printsets_id", "name", "tsy_user_id", "tsy_group_id"}, {"2", Text("Planner's Sections"), "2", Null});
        for (int level = 4; level <= 7; ++level)
            Add("tsyapp.printlvls", {"printlvls_id", "printsets_id", "level_type"}, {Num(level + 1), "2", Num(level)});
        Add("tsyapp.printviews",
            {"printsets_id", "printlvls_id", "view_seq", "bookmark_id", "mod_type_lkup_id", "page_layout", "print_segments", "oversets_id"},
            {"2", "8", "1", "1", "0", "0", "0", "-1"});
        // The store's web pages: its layout and grid, each department's and aisle's layout,
        // and each planogram's front view with its segments and its report page.
        const std::vector<std::string> bookmarkColumns = {"bookmark_id", "mod_type_lkup_id", "mark_name", "status",
                                                          "key_id", "key_level", "print_view", "tsy_user_id",
                                                          "page_layout", "camera_orient", "talu_projection_mode",
                                                          "active_layer"};
        Add("tsyapp.bookmark", bookmarkColumns,
            {"6", "0", Text("Department Layout"), "0", "11", "5", "0", Null, "0", "0", "0", "-1"});
        Add("tsyapp.bookmark", bookmarkColumns,
            {"7", "0", Text("Aisle Layout"), "0", "101", "6", "0", Null, "0", "0", "0", "-1"});
        Add("tsyapp.printsets", {"printsets_id", "name", "tsy_user_id", "tsy_group_id"}, {"3", Text("Web Store Pages"), Null, Null});
        for (int level = 4; level <= 7; ++level)
            Add("tsyapp.printlvls", {"printlvls_id", "printsets_id", "level_type"}, {Num(level + 5), "3", Num(level)});
        const std::vector<std::string> viewColumns = {"printsets_id", "printlvls_id", "view_seq", "bookmark_id",
                                                      "mod_type_lkup_id", "page_layout", "print_segments", "oversets_id"};
        for (const std::vector<std::string>& view : std::vector<std::vector<std::string>>{
                 {"3", "9", "1", "3", "0", "0", "0", "-1"},
                 {"3", "9", "2", "4", "1", "1", "0", "-1"},
                 {"3", "10", "1", "6", "0", "0", "0", "-1"},
                 {"3", "11", "1", "7", "0", "0", "0", "-1"},
                 {"3", "12", "1", "1", "0", "0", "2", "-1"},
                 {"3", "12", "2", "2", "14", "1", "0", "0"}})
            Add("tsyapp.printviews", viewColumns, view);
        for (int s = 0; s < 2; ++s)
            Add("tsyapp.segmentsets", {"segment_set_id", "segment_order", "name", "width"},
                {"1", Num(s), Text("Segment " + std::to_string(s + 1)), Num(kGondolaWidth / 2)});
        Add("tsyapp.filtersets", {"filterset_id", "name", "view_type", "tsy_user_id"}, {"1", Text("Placed Products"), "1", Null});
        Add("tsyapp.filterflds", {"filterset_id", "field_seq", "field_id", "operator", "field_value", "connector"},
            {"1", "1", "2029", Text("="), Text("1"), Text("")});
    }

    // One cluster set of the stores by size (its location path is 1001), and the clusters.
    void Clusters()
    {
        Add("tsydata.clstr_st", {"clstr_st_id", "clstr_st_nm"}, {"751", Text("Store Size 2026")});
        Add("tsydata.clstr_spc", {"clstr_spc_id", "clstr_spc_nm", "clstr_st_id", "clstr_grp_id"}, {"1", Text("Large Stores"), "751", "1"});
        Add("tsydata.clstr_spc", {"clstr_spc_id", "clstr_spc_nm", "clstr_st_id", "clstr_grp_id"}, {"2", Text("Small Stores"), "751", "1"});
        for (int s = 1; s <= 8; ++s)
            Add("tsydata.clstr_str", {"clstr_st_id", "lvnloc_id", "fnl_clstr_spc_id"}, {"751", Num(s), s <= 4 ? "1" : "2"});
        // Clusters kept by the planners, sharing stores: Calder (3) is in all four, Ashby (1)
        // in three of them; Glenrock and Hollins (7, 8) in none.
        struct Cluster {
            const char* code;
            const char* description;
            std::string assortment;
            std::vector<int> stores;
        };
        const Cluster clusters[] = {{"LARGE", "Large Stores", "1", {1, 2, 3, 4}},
                                    {"FAMILY", "Family Shoppers", Null, {1, 3, 5}},
                                    {"COMMUTER", "Commuter Stores", Null, {1, 2, 3, 6}},
                                    {"REMODEL", "Remodelled 2026", Null, {3, 5, 6}}};
        int clusterId = 0;
        for (const Cluster& cluster : clusters) {
            Add("tsydata.cluster", {"cluster_id", "cluster_code", "description", "assortment_id"},
                {Num(++clusterId), Text(cluster.code), Text(cluster.description), cluster.assortment});
            for (int s : cluster.stores)
                Add("tsydata.cluster_store", {"cluster_id", "lv4loc_id"}, {Num(clusterId), Num(s)});
        }
    }
};

}  // namespace

const std::vector<Product>& Products() { return kProducts; }

std::string ImageFileName(const Product& product, int face)
{
    static const char sides[] = "fbtolr";
    char name[32];
    // Front and back as PNG, the other faces as JPEG.
    std::snprintf(name, sizeof name, "P%04d%c.%s", product.id, sides[face], face < 2 ? "png" : "jpg");
    return name;
}

void WriteSampleSql(std::ostream& out)
{
    Writer writer;
    writer.All();
    out << "-- Sample data, generated by sampledata; do not edit.\n"
           "-- psql variable images_path: the folder of the product images.\n";
    writer.Rows().Write(out);
    // Identity columns continue after the rows given here.
    out << "DO $$ DECLARE c record; BEGIN\n"
           "  FOR c IN SELECT table_schema, table_name, column_name FROM information_schema.columns\n"
           "            WHERE table_schema IN ('tsydata', 'tsyapp') AND is_identity = 'YES' LOOP\n"
           "    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), greatest(1, (SELECT coalesce(max(%I), 0) FROM %I.%I)))',\n"
           "                   c.table_schema || '.' || c.table_name, c.column_name, c.column_name, c.table_schema, c.table_name);\n"
           "  END LOOP;\n"
           "END $$;\n";
}

int WriteFloorPlans(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error("cannot make " + folder);
    // The store of 40 by 30 metres: its departments (front and back halves) and its aisles,
    // laid out as the location rows place them.
    constexpr double kStoreWidth = 40, kStoreDepth = 30, kDepartmentDepth = 15;
    auto box = [](cadfile::Drawing& drawing, double x0, double y0, double x1, double y1) {
        drawing.lines.push_back({{x0, y0}, {x1, y0}});
        drawing.lines.push_back({{x1, y0}, {x1, y1}});
        drawing.lines.push_back({{x1, y1}, {x0, y1}});
        drawing.lines.push_back({{x0, y1}, {x0, y0}});
    };
    int written = 0;
    for (int s = 1; s <= 8; ++s) {
        char code[8];
        std::snprintf(code, sizeof code, "S%03d", s);
        cadfile::Drawing drawing;
        box(drawing, 0, 0, kStoreWidth, kStoreDepth);
        drawing.lines.push_back({{0, kDepartmentDepth}, {kStoreWidth, kDepartmentDepth}});
        drawing.AddText("Grocery", {1, 1}, 0.8);
        drawing.AddText("Household", {1, kDepartmentDepth + 1}, 0.8);
        for (int a = 1; a <= 4; ++a) {
            const Aisle& aisle = kAisles[a - 1];
            const double x = 2.0 + a * 4.0;
            const double y = (aisle.department == 1 ? 0 : kDepartmentDepth) + 2;
            box(drawing, x, y, x + 2 * kGondolaWidth, y + kGondolaDepth);
            drawing.AddText("Aisle " + std::to_string(a), {x, y + kGondolaDepth + 0.3}, 0.4);
        }
        const std::string path = folder + "/" + code + ".dwg";
        if (!cadfile::WriteDrawing(path, drawing))
            throw std::runtime_error("cannot write " + path);
        ++written;
    }
    return written;
}

}  // namespace sampledata
