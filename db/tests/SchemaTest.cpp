// The generated schema on a real server: the tables the system names exist, and the map rows
// resolve the numbers the system passes to the columns it means.
#include "DatabaseFixture.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using dbtest::Rows;
using testsupport::SchemaDatabase;

namespace {

// Every table the system reads or writes by name.
const std::vector<std::string> kNamedTables = {
    "TSYDATA.LV1LOC", "TSYDATA.LV2LOC", "TSYDATA.LV3LOC", "TSYDATA.LV4LOC", "TSYDATA.LV5LOC",
    "TSYDATA.LV6LOC", "TSYDATA.LV7LOC", "TSYDATA.LV8LOC", "TSYDATA.LV9LOC", "TSYDATA.LV10LOC",
    "TSYDATA.LV1MAST", "TSYDATA.LV2MAST", "TSYDATA.LV3MAST", "TSYDATA.LV4MAST", "TSYDATA.LV5MAST",
    "TSYDATA.LV6MAST", "TSYDATA.LV7MAST", "TSYDATA.LV8MAST", "TSYDATA.LV9MAST", "TSYDATA.LV10MAST",
    "TSYDATA.LV8FINC", "TSYDATA.LV9FINC", "TSYDATA.LV10FINC", "TSYDATA.LV8ROLL", "TSYDATA.LV9ROLL",
    "TSYDATA.LV10ROLL", "TSYDATA.LV9API_MAST", "TSYDATA.LV10MERCH", "TSYDATA.LV10CAT",
    "TSYDATA.LV1CMAST", "TSYDATA.LV2CMAST", "TSYDATA.LV3CMAST", "TSYDATA.LV4CMAST",
    "TSYDATA.LV5CMAST", "TSYDATA.LV6CMAST", "TSYDATA.LV7CMAST", "TSYDATA.LV8CMAST",
    "TSYDATA.LV9CMAST", "TSYDATA.LV10CMAST", "TSYDATA.LV1CTREE", "TSYDATA.LV2CTREE",
    "TSYDATA.LV3CTREE", "TSYDATA.LV4CTREE", "TSYDATA.LV5CTREE", "TSYDATA.LV6CTREE",
    "TSYDATA.LV7CTREE", "TSYDATA.LV8CTREE", "TSYDATA.LV9CTREE", "TSYDATA.LV10CTREE",
    "TSYDATA.POGMASTER", "TSYDATA.T_POGMASTER", "TSYDATA.T_POGS_TO_COPY",
    "TSYDATA.T_ASSIGNMENTS_TO_COPY", "TSYDATA.PM_JOB", "TSYDATA.PM_PRODUCT", "TSYDATA.PM_JOB_ITEM",
    "TSYDATA.PM_ASSIGNMENT", "TSYDATA.REQUEST", "TSYDATA.NOTIFY_LOG", "TSYDATA.POGITEM_POG",
    "TSYDATA.FIXTURE_TYPE_LKUP", "TSYDATA.AUTO_ORIENT_LKUP", "TSYDATA.GROUPMASTER",
    "TSYDATA.COMPOSITE_SHELF_MAP", "TSYDATA.MFINC", "TSYDATA.MPLAN", "TSYDATA.GLOBALPLAN",
    "TSYDATA.WORKINGPLAN", "TSYDATA.FP_EXCEPTION", "TSYDATA.PLANMASTER", "TSYDATA.PLANVERSION",
    "TSYDATA.PLANWORKSHEET", "TSYDATA.DIMSET_TEMPLATE", "TSYDATA.DIMSET_TEMPLATE_LEV",
    "TSYDATA.DIMSET_TEMPLATE_MEM", "TSYDATA.SUBASSORTMENT", "TSYDATA.LV9SPX_MAST",
    "TSYDATA.LV10SPX_MAST", "TSYDATA.LV10SPX_SKU", "TSYDATA.LV10SPX_SUBSKU", "TSYDATA.LV10SPX_STORE",
    "TSYDATA.LV10SPX_GROUPS", "TSYDATA.LV10SPX_SKU_BY_PD", "TSYDATA.LV10SUBASST_BY_PD",
    "TSYDATA.LV10SPX_RECEIPTS", "TSYDATA.SPX_CAT", "TSYDATA.SPX_LOCATION", "TSYDATA.SPX_PERIODS",
    "TSYDATA.SPX_GROUPS", "TSYDATA.SPX_COLOR_MIX", "TSYDATA.SPX_MIN_PRES", "TSYDATA.ATTRIBUTE1_LKUP",
    "TSYDATA.ATTRIBUTE2_LKUP", "TSYDATA.MERCHANT_LKUP", "TSYDATA.CONST_CAT_LKUP",
    "TSYDATA.CONSUMER_SEG_LKUP", "TSYDATA.PRES_MODE_LKUP", "TSYDATA.DIMENSION_MATRIX",
    "TSYDATA.MATRIX_QUANTITY", "TSYDATA.CLSTR_ST", "TSYDATA.CLSTR_SPC", "TSYDATA.CLSTR_STR",
    "TSYDATA.BPT_MAST", "TSYDATA.AUTO_RESULTS", "TSYDATA.MAP_BPT_RESULTS", "TSYDATA.AUTOMOD_INSTANCE",
    "TSYDATA.AUTOMOD_RESULTS", "TSYDATA.AUTOMOD_TARGET_POG", "TSYDATA.AUTOMOD_REC_FACING",
    "TSYDATA.AGG_ASSORTMENT_LIST", "TSYDATA.AUTO_CYCLE_ASST", "TSYDATA.AUTO_ASST_COMPARE",
    "TSYDATA.AUTO_JOB_DEFN", "TSYDATA.AUTO_JOB_DEFN_ITEM", "TSYDATA.AUTO_JOB", "TSYDATA.AUTO_JOB_ITEM",
    "TSYDATA.AUTO_STATUS_LKUP", "TSYDATA.GA_PROFILE", "TSYDATA.GA_OBJECTIVE",
    "TSYDATA.GA_OBJECTIVE_ITEM", "TSYDATA.GA_CONSTRAINT", "TSYDATA.GA_CONSTRAINT_ITEM",
    "TSYDATA.GA_VALUE", "TSYDATA.GA_MUTATION_ITEM", "TSYDATA.GA_PROFILE_STEP",
    "TSYDATA.GA_CROSSOVER_ITEM", "TSYDATA.GA_SCORECARD", "TSYDATA.SC_PROFILE_STEP",
    "TSYDATA.SC_CONSTRAINT_ITEM", "TSYDATA.SC_OBJECTIVE_ITEM", "TSYDATA.SC_MUTATION_ITEM",
    "TSYDATA.SC_VALUE", "TSYDATA.KPI_PROFILE", "TSYDATA.KPI_PROFILE_ITEM", "TSYDATA.MAP_KPI_PROFILE",
    "TSYDATA.AFFINITY_GROUP", "TSYDATA.AFFINITY_SUBGROUP", "TSYDATA.AFFINITY_ELEMENT",
    "TSYDATA.AFFINITY_TREE", "TSYDATA.SEG_TEMP_MAST", "TSYDATA.SEG_TEMP_ELEM", "TSYDATA.WEBAPPURL",
    "TSYDATA.TSXCURVE", "TSYDATA.TSXOUTLINEAREA", "TSYDATA.TSXSHAPE",
    "TSYAPP.TESS_CONFIG", "TSYAPP.USERPREF", "TSYAPP.TSY_USER", "TSYAPP.TSY_GROUP",
    "TSYAPP.REQ_STATUS_LKUP", "TSYAPP.REQ_CODE_LKUP", "TSYAPP.PERIOD_LKUP", "TSYAPP.SEASON_LKUP",
    "TSYAPP.LAYER_LKUP", "TSYAPP.LAYER_CONFIG", "TSYAPP.MERCH_LKUP", "TSYAPP.PATTERN_LKUP",
    "TSYAPP.BOOLEAN_LKUP", "TSYAPP.MOD_TYPE_LKUP", "TSYAPP.BOOKMARK", "TSYAPP.PRINTPANES",
    "TSYAPP.OVERFLDS", "TSYAPP.PRINTSETS", "TSYAPP.PRINTLVLS", "TSYAPP.PRINTVIEWS",
    "TSYAPP.SEQUENCE", "TSYAPP.DESTINATION", "TSYAPP.SEGMENTSETS", "TSYAPP.FILTERSETS",
    "TSYAPP.FILTERFLDS", "TSYAPP.FILTEREXPR", "TSYAPP.CALCRULES", "TSYAPP.AGGREGATIONS_LKUP",
    "TSYAPP.LV4TIME", "TSYAPP.LV5TIME", "TSYAPP.LV6TIME", "TSYAPP.LV7TIME", "TSYAPP.LV8TIME",
    "TSYAPP.LV9TIME", "TSYAPP.TEMPLATE", "TSYAPP.TEMPLATE_LEVEL", "TSYAPP.TEMPLATE_MEMBER",
};

// Map rows keep stored names in upper case, while PostgreSQL folds unquoted identifiers to lower
// case and the catalog views show them that way, so a stored name has to be lowered before it is
// compared with the catalog. The argument is taken by value, which leaves the caller's string as
// it was.
std::string Lower(std::string s)
{
    // The cast to unsigned char matters because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The table and column of the map field that (app, level, entity) names. Entity 0 is the
// level's default entity, or else the first field of the level with that number.
std::string ColumnAtLevel(int app, int level, long long entity)
{
    // The filter is shared by both queries below, so they differ in how they treat the entity and
    // not in which fields they consider.
    std::string where = "f.app_id = " + std::to_string(app) + " AND f.level = " + std::to_string(level);
    // Table and column come back as one string such as TSYDATA.LV7LOC.lv7loc_id, the same form
    // that LibraryMap::Column builds, so one expected value serves the SQL test and the library
    // test.
    std::string select = "SELECT t.stored_name || '.' || f.column_name FROM tsyapp.map_fields f "
                         "JOIN tsyapp.map_tables t ON t.table_no = f.table_no WHERE " + where;
    // An entity is tested as bits, so a field whose entity holds several flags matches on any one
    // of them. There is no LIMIT here: two matching fields come back as two lines and fail the
    // comparison, so a case with a nonzero entity also shows that the field is unique there.
    if (entity)
        return Rows(select + " AND (f.entity & " + std::to_string(entity) + ") <> 0 ORDER BY f.field_id");
    // The comparison sorts as a boolean, and DESC puts true first: fields of the level's default
    // entity lead, then map_order decides, and LIMIT 1 keeps the winner. If the level has no row
    // in map_levels, coalesce turns the mask into 0, the comparison is false for the fields with
    // an entity, and map_order alone picks. The inner LIMIT 1 is needed because a level can stand
    // in two hierarchies, as level 4 does, and a scalar subquery that returns two rows is an
    // error.
    return Rows(select + " ORDER BY (f.entity & coalesce((SELECT default_entity FROM tsyapp.map_levels "
                         "WHERE level = f.level LIMIT 1), 0)) <> 0 DESC, f.map_order LIMIT 1");
}

// Finds a field by its table and ignores level and entity, for tables whose fields are asked for
// by table. As there is no LIMIT, two fields with the same number in one table give two lines and
// fail the comparison. The stored name is matched exactly, so it must be passed in upper case with
// its schema.
std::string ColumnInTable(int app, const std::string& storedName)
{
    return Rows("SELECT f.column_name FROM tsyapp.map_fields f JOIN tsyapp.map_tables t "
                "ON t.table_no = f.table_no WHERE f.app_id = " + std::to_string(app) +
                    " AND t.stored_name = '" + storedName + "' ORDER BY f.field_id");
}

// The schema map library's map of the schema database, loaded once per suite.
class LibraryMap : public ::testing::Test {
protected:
    // GoogleTest calls this before the first test of each suite, and the parameterized classes
    // below inherit it. Each of those suites therefore opens its own connection and loads its own
    // map into the same two static pointers, which works because the suites run one after another
    // and the tear-down empties the pointers in between.
    static void SetUpTestSuite()
    {
        s_db = new CDatabase;
        // The library reads the map through ODBC, on a connection apart from the one
        // SchemaDatabase uses for its own queries. With noOdbcDialog an incomplete connection
        // string leads to an error and not to a prompt that would hang an unattended run.
        s_db->OpenEx(SchemaDatabase().ConnectString().c_str(), CDatabase::noOdbcDialog);
        s_map = new CSchemaMapping;
        // The map is filled here once. The tests only look things up in it, so they can share it
        // and run in any order.
        s_map->Load(s_db);
    }
    // Releases in the reverse order of the set-up, the map before the connection it was loaded
    // from. The pointers are set back to null so that no later suite can see the freed objects
    // before its own set-up has run.
    static void TearDownTestSuite()
    {
        delete s_map;
        s_map = nullptr;
        delete s_db;
        s_db = nullptr;
    }
    // The stored table name and column of a field id ("" when the map has no such field).
    static std::string Column(WORD fieldId)
    {
        // Both lookups hand their result back through a pointer reference and report success as
        // the return value, so the pointers mean something only after a true result.
        CMapField* field = nullptr;
        CMapTable* table = nullptr;
        // The order of the two calls matters: the table is looked up with the number the field
        // holds, and the short circuit keeps field from being used when the first lookup failed.
        if (!s_map->GetField(fieldId, field) || !s_map->GetTable(field->GetTable(), table))
            return "";
        // The first name is made a std::string because two character pointers cannot be added; the
        // second can then be appended as it is.
        return std::string(static_cast<LPCTSTR>(table->GetStoredName())) + "." +
               static_cast<LPCTSTR>(field->GetField());
    }
    // Static because SetUpTestSuite is static and GoogleTest builds a new fixture object for each
    // test; members of the object would not outlive a single test.
    static CDatabase* s_db;
    static CSchemaMapping* s_map;
};
CDatabase* LibraryMap::s_db = nullptr;
CSchemaMapping* LibraryMap::s_map = nullptr;

// One lookup by position in the hierarchy and the column it must give. The same application field
// number means different columns at different places: 2 is LV7LOC.version_id at level 7 with
// entity 2, but POGMASTER.lv7_version_id at level 23 with entity 4096.
struct LevelCase {
    int app;
    int level;
    // A bit flag, written in decimal or hex in the cases, or 0 when the caller names no entity and
    // the default rule of ColumnAtLevel applies.
    long long entity;
    const char* column;  // stored table name and column
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LevelCase. Without it a case would be printed as the raw bytes of the struct, pointer included,
// which tells the reader nothing and can change from run to run.
void PrintTo(const LevelCase& c, std::ostream* out)
{
    *out << c.app << " at " << c.level << "/" << c.entity;
}

// Each case runs through two tests with the same expected column: one asks the map rows in SQL,
// the other asks the library. If only the library test fails, the rows are right and the lookup
// code is the place to search; if both fail, start with the rows.
class MapAtLevel : public LibraryMap, public ::testing::WithParamInterface<LevelCase> {};

// Checks the data alone; the library's map is loaded for the suite but takes no part here.
TEST_P(MapAtLevel, ResolvesToTheNamedColumn)
{
    const LevelCase& c = GetParam();
    EXPECT_EQ(ColumnAtLevel(c.app, c.level, c.entity), c.column)
        << "application field " << c.app << " at level " << c.level << ", entity " << c.entity;
}

// Goes the way a program does: application number, level and entity become a field id, and the
// loaded map turns that id into a table and column.
TEST_P(MapAtLevel, TheLibraryResolvesItToTheNamedColumn)
{
    const LevelCase& c = GetParam();
    // The case keeps plain integers so that the list stays easy to write; the casts bring them to
    // the library's own types.
    WORD id = CFieldIdConv::AppField2MapField(c.app, static_cast<HL_TYPE>(c.level), static_cast<DWORD>(c.entity));
    // An id the map does not hold makes Column return an empty string, which never equals an
    // expected column. The id is put in the message because it tells a wrong conversion from a
    // missing map row.
    EXPECT_EQ(Column(id), c.column) << "application field " << c.app << " at level " << c.level
                                    << ", entity " << c.entity << " gave field id " << id;
    // The way back gives the application number only, without level or entity: the id found for
    // 894 at level 23 has to return 894, and so has the id found for 894 at level 7.
    EXPECT_EQ(CFieldIdConv::MapField2AppField(id), c.app);
}

// The entity often decides the table: 454 at level 10 is LV10MERCH.lv10merch_id with entity
// 0x800000 but LV10LOC.lv10merch_id with entity 2. One level and entity can also span two tables,
// as 958 and 920 do at level 7 with 0x20000000, in PM_JOB_ITEM and PM_JOB. GoogleTest names the
// cases by their position, so a case added in the middle renumbers those after it, which matters
// to anyone who filters by test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapAtLevel,
    ::testing::Values(
        // planogram master rows
        LevelCase{894, 23, 4096, "TSYDATA.POGMASTER.pog_master_id"},
        LevelCase{895, 23, 4096, "TSYDATA.POGMASTER.pog_model_id"},
        LevelCase{892, 23, 4096, "TSYDATA.POGMASTER.pog_userid"},
        LevelCase{2, 23, 4096, "TSYDATA.POGMASTER.lv7_version_id"},
        LevelCase{896, 23, 4096, "TSYDATA.POGMASTER.live_lv7loc_id"},
        LevelCase{7, 23, 4096, "TSYDATA.POGMASTER.pog_lv4loc_id"},
        LevelCase{897, 23, 4096, "TSYDATA.POGMASTER.pog_planned_start"},
        LevelCase{898, 23, 4096, "TSYDATA.POGMASTER.pog_actual_start"},
        LevelCase{899, 23, 4096, "TSYDATA.POGMASTER.pog_end_date"},
        LevelCase{904, 23, 4096, "TSYDATA.POGMASTER.approval_status"},
        LevelCase{902, 23, 4096, "TSYDATA.POGMASTER.pog_mvmt_applied"},
        LevelCase{888, 23, 4096, "TSYDATA.POGMASTER.approved_by"},
        LevelCase{889, 23, 4096, "TSYDATA.POGMASTER.approval_date"},
        LevelCase{890, 23, 4096, "TSYDATA.POGMASTER.appr_exception"},
        // sections and stores
        LevelCase{1, 7, 2, "TSYDATA.LV7LOC.lv7loc_id"},
        LevelCase{67, 7, 2, "TSYDATA.LV7LOC.lv7loc_userid"},
        LevelCase{2, 7, 2, "TSYDATA.LV7LOC.version_id"},
        LevelCase{903, 7, 0, "TSYDATA.LV7LOC.record_type"},
        LevelCase{7, 7, 2, "TSYDATA.LV7LOC.lv4loc_id"},
        LevelCase{81, 7, 2, "TSYDATA.LV7LOC.pog_status"},
        LevelCase{905, 7, 2, "TSYDATA.LV7LOC.merch_arriv_period"},
        LevelCase{961, 7, 0, "TSYDATA.LV7LOC.subassortment_id"},
        LevelCase{1, 4, 2, "TSYDATA.LV4LOC.lv4loc_id"},
        LevelCase{67, 4, 2, "TSYDATA.LV4LOC.lv4loc_userid"},
        LevelCase{84, 4, 2, "TSYDATA.LV4LOC.close_date"},
        LevelCase{4, 4, 2, "TSYDATA.LV4LOC.lv1loc_id"},
        LevelCase{6, 4, 2, "TSYDATA.LV4LOC.lv3loc_id"},
        // fixtures and products
        LevelCase{25, 9, 2, "TSYDATA.LV9LOC.phys_type"},
        LevelCase{10, 8, 2, "TSYDATA.LV8LOC.lv7loc_id"},
        LevelCase{167, 8, 2, "TSYDATA.LV8LOC.head_peg_id"},
        LevelCase{3, 10, 1, "TSYDATA.LV10MAST.lv10mast_id"},
        LevelCase{437, 10, 1, "TSYDATA.LV10MAST.order_code"},
        LevelCase{438, 10, 1, "TSYDATA.LV10MAST.upc"},
        LevelCase{903, 10, 1, "TSYDATA.LV10MAST.record_type"},
        LevelCase{203, 10, 1, "TSYDATA.LV10MAST.lv1cmast_id"},
        LevelCase{212, 10, 1, "TSYDATA.LV10MAST.lv10ctree_id"},
        LevelCase{926, 10, 0x800000, "TSYDATA.LV10MERCH.merch_lkup"},
        LevelCase{454, 10, 0x800000, "TSYDATA.LV10MERCH.lv10merch_id"},
        LevelCase{454, 10, 2, "TSYDATA.LV10LOC.lv10merch_id"},
        LevelCase{458, 10, 2, "TSYDATA.LV10LOC.status"},
        LevelCase{11, 10, 2, "TSYDATA.LV10LOC.lv8loc_id"},
        LevelCase{3, 10, 0x10000, "TSYDATA.LV10SPX_SKU.lv10mast_id"},
        LevelCase{938, 10, 0x10000, "TSYDATA.LV10SPX_SKU.assortment_id"},
        LevelCase{938, 10, 0x100000, "TSYDATA.LV9SPX_MAST.assortment_id"},
        LevelCase{992, 10, 0x100000, "TSYDATA.LV9SPX_MAST.spx_status"},
        LevelCase{960, 10, 0x40000, "TSYDATA.LV10SUBASST_BY_PD.period_lkup_id"},
        // merchandise tree, time
        LevelCase{200, 11, 0x100, "TSYDATA.LV1CMAST.lv1cmast_id"},
        LevelCase{201, 11, 0x100, "TSYDATA.LV1CMAST.name"},
        LevelCase{202, 12, 0x80, "TSYDATA.LV2CTREE.lv2ctree_id"},
        LevelCase{203, 13, 0x80, "TSYDATA.LV3CTREE.lv1cmast_id"},
        LevelCase{960, 50, 0x400000, "TSYAPP.LV4TIME.lv4time_lkup_id"},
        // plans and history
        LevelCase{959, 1, 0x800, "TSYDATA.MPLAN.mplan_id"},
        LevelCase{363, 1, 0x800, "TSYDATA.MPLAN.workplan_id"},
        LevelCase{202, 1, 0x400, "TSYDATA.MFINC.merch_id"},
        LevelCase{943, 1, 0x2000000, "TSYDATA.SPX_CAT.spx_cat_id"},
        // automation and maintenance
        LevelCase{121, 4, 0x8000000, "TSYDATA.AUTO_RESULTS.lv4loc_id"},
        LevelCase{127, 4, 0x8000000, "TSYDATA.AUTO_RESULTS.auto_results_id"},
        LevelCase{135, 4, 0x10000000, "TSYDATA.AUTOMOD_RESULTS.auto_min_gap_width"},
        LevelCase{140, 4, 0x10000000, "TSYDATA.AUTOMOD_RESULTS.mod_results_id"},
        LevelCase{108, 7, 0x4000000, "TSYDATA.BPT_MAST.lv7loc_id"},
        LevelCase{116, 7, 0x4000000, "TSYDATA.BPT_MAST.active_status"},
        LevelCase{958, 7, 0x20000000, "TSYDATA.PM_JOB_ITEM.pm_job_item_id"},
        LevelCase{920, 7, 0x20000000, "TSYDATA.PM_JOB.pm_job_id"},
        LevelCase{891, 21, 0x4000, "TSYDATA.CLUSTER_STORE.cluster_id"},
        LevelCase{901, 21, 0x8000, "TSYDATA.CLUSTER.description"},
        LevelCase{894, 7, 4096, "TSYDATA.POGMASTER.pog_master_id"},
        LevelCase{904, 7, 4096, "TSYDATA.POGMASTER.approval_status"},
        LevelCase{907, 7, 4096, "TSYDATA.POGMASTER.lv7_version_id"},
        LevelCase{97, 7, 2, "TSYDATA.LV7LOC.products_on_side"},
        LevelCase{202, 7, 2, "TSYDATA.LV7LOC.merch_id"},
        LevelCase{804, 10, 0x10000, "TSYDATA.LV10SPX_SKU.days_supply"},
        LevelCase{935, 10, 0x20000, "TSYDATA.LV10SPX_SUBSKU.avg_per_subasst"},
        LevelCase{960, 10, 0x80000, "TSYDATA.LV10SPX_SKU_BY_PD.period_lkup_id"},
        LevelCase{958, 10, 4, "TSYDATA.LV10CAT.lv10cat_id"},
        // entity 0 reaching past the level's default entity
        LevelCase{109, 7, 0, "TSYDATA.BPT_MAST.merch_level"},
        LevelCase{110, 7, 0, "TSYDATA.BPT_MAST.merch_id"},
        LevelCase{112, 7, 0, "TSYDATA.BPT_MAST.location_level"},
        LevelCase{113, 7, 0, "TSYDATA.BPT_MAST.location_id"},
        LevelCase{132, 4, 0, "TSYDATA.AUTO_RESULTS.plan_type_id"},
        LevelCase{1, 7, 0, "TSYDATA.LV7LOC.lv7loc_id"},
        // a store's planned start date, also read on its sections
        LevelCase{897, 4, 2, "TSYDATA.LV4LOC.newsetdate"},
        LevelCase{1, 1, 2, "TSYDATA.LV1LOC.lv1loc_id"},
        LevelCase{25, 9, 1, "TSYDATA.LV9MAST.phys_type"},
        LevelCase{29, 10, 1, "TSYDATA.LV10MAST.name"},
        LevelCase{912, 10, 1, "TSYDATA.LV10MAST.const_cat_id"},
        LevelCase{926, 10, 1, "TSYDATA.LV10MAST.merch_lkup"},
        LevelCase{975, 10, 1, "TSYDATA.LV10MAST.inner_pack"},
        LevelCase{983, 10, 1, "TSYDATA.LV10MAST.case_pack"},
        LevelCase{455, 10, 0x800000, "TSYDATA.LV10MERCH.lv10mast_id"},
        LevelCase{984, 10, 0x10000, "TSYDATA.LV10SPX_SKU.cost"},
        LevelCase{986, 10, 0x10000, "TSYDATA.LV10SPX_SKU.retail"},
        LevelCase{958, 10, 0x10000, "TSYDATA.LV10SPX_SKU.lv10spx_sku_id"},
        LevelCase{958, 10, 0x20000, "TSYDATA.LV10SPX_SUBSKU.lv10spx_subsku_id"},
        LevelCase{958, 10, 0x40000, "TSYDATA.LV10SUBASST_BY_PD.lv10subasst_by_pd_id"},
        LevelCase{892, 10, 0x100000, "TSYDATA.LV9SPX_MAST.assort_user_id"},
        LevelCase{966, 10, 0x100000, "TSYDATA.LV9SPX_MAST.generation_state"},
        LevelCase{946, 10, 0x100000, "TSYDATA.LV9SPX_MAST.x_break_type"},
        LevelCase{950, 10, 0x100000, "TSYDATA.LV9SPX_MAST.y_groups"},
        LevelCase{957, 10, 0x100000, "TSYDATA.LV9SPX_MAST.y_kpi"},
        LevelCase{969, 10, 0x100000, "TSYDATA.LV9SPX_MAST.x_heading"},
        LevelCase{958, 1, 0x400, "TSYDATA.MFINC.mfinc_id"},
        LevelCase{982, 1, 0x400, "TSYDATA.MFINC.kpi_count"},
        LevelCase{999, 1, 0x400, "TSYDATA.MFINC.loc_id"},
        LevelCase{933, 1, 0x800, "TSYDATA.MPLAN.merch_level"},
        LevelCase{202, 1, 0x800, "TSYDATA.MPLAN.merch_id"},
        LevelCase{999, 1, 0x800, "TSYDATA.MPLAN.loc_id"},
        LevelCase{136, 4, 0x8000000, "TSYDATA.AUTO_RESULTS.merch_level"},
        LevelCase{921, 22, 0x2000, "TSYDATA.GROUPMASTER.group_desc"},
        LevelCase{895, 7, 4096, "TSYDATA.POGMASTER.pog_model_id"}));

// One lookup by stored table name. Here the column stands without its table, unlike in LevelCase,
// because the table is already part of the question.
struct TableCase {
    // Some numbers here, such as 60001, are above the range of a signed 16-bit integer, so the
    // type must not be narrowed to short.
    int app;
    const char* table;
    const char* column;
};

void PrintTo(const TableCase& c, std::ostream* out)
{
    *out << c.app << " in " << c.table;
}

// Like MapAtLevel, this checks each case once against the rows and once through the library.
class MapInTable : public LibraryMap, public ::testing::WithParamInterface<TableCase> {};

TEST_P(MapInTable, ResolvesToTheNamedColumn)
{
    const TableCase& c = GetParam();
    EXPECT_EQ(ColumnInTable(c.app, c.table), c.column) << "application field " << c.app << " of " << c.table;
}

TEST_P(MapInTable, TheLibraryResolvesItInTheTableOfThatName)
{
    const TableCase& c = GetParam();
    // The library converts by table number, so the name is resolved first. The result 0 means that
    // the name is unknown.
    int tableNo = s_map->GetTableNo(c.table);
    // An assertion and not an expectation: with number 0 the conversion below would ask about no
    // table, and its failure would hide the real cause.
    ASSERT_NE(tableNo, 0) << c.table;
    // This overload takes a table number in place of level and entity.
    WORD id = CFieldIdConv::AppField2MapField(c.app, tableNo);
    // Column reports the table that the id leads to, so comparing the joined name also catches an
    // id that has the right column name but belongs to another table.
    EXPECT_EQ(Column(id), std::string(c.table) + "." + c.column) << "application field " << c.app << " of " << c.table;
}

// The numbers repeat from table to table, which is why the table has to be given: 920 is merch_id
// in MERCH_LKUP, layer_id in LAYER_LKUP and size_id in ATTRIBUTE1_LKUP. Related tables need not
// agree either: 974 is color_id in SPX_COLOR_MIX but size_id in LV10SPX_RECEIPTS, where color_id
// is 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapInTable,
    ::testing::Values(
        TableCase{920, "TSYAPP.MERCH_LKUP", "merch_id"},
        TableCase{921, "TSYAPP.MERCH_LKUP", "merch_name"},
        TableCase{920, "TSYAPP.LAYER_LKUP", "layer_id"},
        TableCase{933, "TSYAPP.LAYER_LKUP", "merch_level"},
        TableCase{921, "TSYAPP.PATTERN_LKUP", "pattern_name"},
        TableCase{87, "TSYAPP.TESS_CONFIG", "auto_cycle_period"},
        TableCase{932, "TSYAPP.PERIOD_LKUP", "period_type"},
        TableCase{960, "TSYAPP.PERIOD_LKUP", "period_lkup_id"},
        TableCase{996, "TSYAPP.PERIOD_LKUP", "period_start_date"},
        TableCase{997, "TSYAPP.PERIOD_LKUP", "period_end_date"},
        TableCase{917, "TSYDATA.DIMENSION_MATRIX", "dim_matrix_id"},
        TableCase{21, "TSYDATA.DIMENSION_MATRIX", "fill_axis"},
        TableCase{912, "TSYDATA.DIMENSION_MATRIX", "const_cat_id"},
        TableCase{916, "TSYDATA.MATRIX_QUANTITY", "q_matrix_id"},
        TableCase{3, "TSYDATA.MATRIX_QUANTITY", "lvxmast_id"},
        TableCase{925, "TSYDATA.MATRIX_QUANTITY", "xlevel"},
        TableCase{924, "TSYDATA.MATRIX_QUANTITY", "default_pm"},
        TableCase{920, "TSYDATA.CONST_CAT_LKUP", "const_cat_id"},
        TableCase{943, "TSYDATA.SPX_CAT", "spx_cat_id"},
        TableCase{202, "TSYDATA.SPX_CAT", "ctree_id"},
        TableCase{925, "TSYDATA.SPX_CAT", "category_level"},
        TableCase{944, "TSYDATA.SPX_PERIODS", "spx_periods_id"},
        TableCase{932, "TSYDATA.SPX_PERIODS", "record_type"},
        TableCase{945, "TSYDATA.SPX_LOCATION", "spx_location_id"},
        TableCase{976, "TSYDATA.SPX_COLOR_MIX", "mix_pct"},
        TableCase{983, "TSYDATA.SPX_MIN_PRES", "master_pack"},
        TableCase{60001, "TSYDATA.CLSTR_ST", "clstr_st_id"},
        TableCase{60002, "TSYDATA.CLSTR_ST", "clstr_st_nm"},
        TableCase{60063, "TSYDATA.CLSTR_STR", "fnl_clstr_spc_id"},
        TableCase{871, "TSYDATA.FP_EXCEPTION", "loc_id"},
        TableCase{891, "TSYDATA.FP_EXCEPTION", "kind"},
        TableCase{200, "TSYDATA.LV1CMAST", "lv1cmast_id"},
        TableCase{892, "TSYDATA.LV5CMAST", "lv5cmast_userid"},
        TableCase{201, "TSYDATA.LV10CMAST", "name"},
        TableCase{202, "TSYDATA.LV10CTREE", "lv10ctree_id"},
        TableCase{361, "TSYDATA.PLANWORKSHEET", "planversion_id"},
        TableCase{359, "TSYDATA.PLANVERSION", "planmaster_id"},
        // colour mix, receipts and size mix rows of a plan
        TableCase{958, "TSYDATA.SPX_COLOR_MIX", "spx_color_mix_id"},
        TableCase{938, "TSYDATA.SPX_COLOR_MIX", "assortment_id"},
        TableCase{978, "TSYDATA.SPX_COLOR_MIX", "lv10spx_sku_id"},
        TableCase{974, "TSYDATA.SPX_COLOR_MIX", "color_id"},
        TableCase{961, "TSYDATA.SPX_COLOR_MIX", "spx_mast_id"},
        TableCase{960, "TSYDATA.SPX_COLOR_MIX", "period_lkup_id"},
        TableCase{958, "TSYDATA.LV10SPX_RECEIPTS", "lv10spx_receipts_id"},
        TableCase{13, "TSYDATA.LV10SPX_RECEIPTS", "color_id"},
        TableCase{974, "TSYDATA.LV10SPX_RECEIPTS", "size_id"},
        TableCase{808, "TSYDATA.LV10SPX_RECEIPTS", "min_pres"},
        TableCase{958, "TSYDATA.SPX_MIN_PRES", "spx_min_pres_id"},
        TableCase{918, "TSYDATA.SPX_MIN_PRES", "min_pres"},
        TableCase{975, "TSYDATA.SPX_MIN_PRES", "inner_pack"},
        TableCase{984, "TSYDATA.SPX_MIN_PRES", "cost"},
        TableCase{985, "TSYDATA.SPX_MIN_PRES", "retail"},
        TableCase{920, "TSYDATA.ATTRIBUTE1_LKUP", "size_id"},
        TableCase{921, "TSYDATA.ATTRIBUTE1_LKUP", "size_name"},
        TableCase{958, "TSYDATA.ATTRIBUTE1_LKUP", "sort_key"},
        TableCase{920, "TSYDATA.ATTRIBUTE2_LKUP", "color_id"},
        TableCase{921, "TSYDATA.ATTRIBUTE2_LKUP", "color_name"}));

// The query returns the names that were not found, so a failure lists the missing tables
// themselves. The catalog view shows only what the connected role may access, and it lists views
// as well as tables, so either kind satisfies a name.
TEST(Schema, EveryTableTheSystemNamesExists)
{
    std::string names;
    // Builds the rows of a VALUES list, such as ('tsydata.lv1loc'), ('tsydata.lv2loc'). The first
    // entry gets no comma, and the list needs at least one name to be valid SQL.
    for (const std::string& name : kNamedTables)
        names += (names.empty() ? "('" : ", ('") + Lower(name) + "')";
    EXPECT_EQ(Rows("SELECT n FROM (VALUES " + names + ") v (n) WHERE NOT EXISTS (SELECT 1 FROM "
               "information_schema.tables t WHERE t.table_schema || '.' || t.table_name = n) "
               "ORDER BY n"),
              "");
}

// Compares the sorted numbers as a set, so it shows that these ten numbers are in use by these ten
// tables. Which number belongs to which name is checked by the TableNumber cases, and the two
// lists have to be changed together.
TEST(Schema, TheMapNumbersTheTablesTheSystemNumbers)
{
    EXPECT_EQ(Rows("SELECT table_no FROM tsyapp.map_tables WHERE stored_name IN ("
               "'TSYDATA.LV4LOC', 'TSYDATA.LV7LOC', 'TSYDATA.LV10MAST', 'TSYDATA.LV10LOC', "
               "'TSYDATA.POGMASTER', 'TSYDATA.MATRIX_QUANTITY', 'TSYDATA.MFINC', "
               "'TSYDATA.LV10SPX_SKU', 'TSYDATA.LV10MERCH', 'TSYDATA.AUTOMOD_REC_FACING') "
               "ORDER BY table_no"),
              "8\n14\n19\n20\n23\n97\n104\n115\n165\n210");
}

// Stored names the system looks up by name, and the numbers it also passes for some of them
// (0: any number; the name is all that is used).
struct NumberedTable {
    // Upper case and with its schema, because the test compares it unchanged with the name the
    // library gives back.
    const char* storedName;
    int number;
};

void PrintTo(const NumberedTable& c, std::ostream* out)
{
    *out << c.storedName;
}

// Checks the link between name and number in both directions, from the stored name to the number
// and back.
class TableNumber : public LibraryMap, public ::testing::WithParamInterface<NumberedTable> {};

TEST_P(TableNumber, TheLibraryFindsTheTableByItsStoredName)
{
    const NumberedTable& c = GetParam();
    int number = s_map->GetTableNo(c.storedName);
    // A case with number 0 skips this comparison, but the checks below still require that the
    // number found leads to a table of the same name.
    if (c.number) {
        EXPECT_EQ(number, c.number);
    }
    CMapTable* table = nullptr;
    // Stops the test when there is no such table, since the next line reads through the pointer.
    ASSERT_TRUE(s_map->GetTable(number, table)) << c.storedName;
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(table->GetStoredName())), c.storedName);
    // The name lookup must not depend on case: tsydata.lv7loc has to give 14 just as
    // TSYDATA.LV7LOC does.
    EXPECT_EQ(s_map->GetTableNo(Lower(c.storedName).c_str()), number);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableNumber,
    ::testing::Values(
        NumberedTable{"TSYDATA.LV4LOC", 8}, NumberedTable{"TSYDATA.LV7LOC", 14},
        NumberedTable{"TSYDATA.LV10MAST", 19}, NumberedTable{"TSYDATA.LV10LOC", 20},
        NumberedTable{"TSYDATA.POGMASTER", 23}, NumberedTable{"TSYDATA.MATRIX_QUANTITY", 97},
        NumberedTable{"TSYDATA.MFINC", 104}, NumberedTable{"TSYDATA.LV10SPX_SKU", 115},
        NumberedTable{"TSYDATA.LV10MERCH", 165}, NumberedTable{"TSYDATA.AUTOMOD_REC_FACING", 210},
        NumberedTable{"TSYDATA.SUBASSORTMENT", 0}, NumberedTable{"TSYAPP.MERCH_LKUP", 0},
        NumberedTable{"TSYDATA.DIMENSION_MATRIX", 0}, NumberedTable{"TSYDATA.CONST_CAT_LKUP", 0},
        NumberedTable{"TSYDATA.CONSUMER_SEG_LKUP", 0}, NumberedTable{"TSYDATA.PRES_MODE_LKUP", 0},
        NumberedTable{"TSYDATA.LV9API_MAST", 0}, NumberedTable{"TSYDATA.CLSTR_ST", 0},
        NumberedTable{"TSYDATA.GLOBALPLAN", 0}, NumberedTable{"TSYDATA.WORKINGPLAN", 0},
        NumberedTable{"TSYDATA.FP_EXCEPTION", 0}, NumberedTable{"TSYDATA.LV10SPX_RECEIPTS", 0},
        NumberedTable{"TSYDATA.SPX_MIN_PRES", 0}, NumberedTable{"TSYDATA.LV9SPX_MAST", 0},
        NumberedTable{"TSYDATA.SPX_CAT", 0}, NumberedTable{"TSYDATA.SPX_COLOR_MIX", 0},
        NumberedTable{"TSYDATA.ATTRIBUTE1_LKUP", 0}, NumberedTable{"TSYDATA.ATTRIBUTE2_LKUP", 0},
        NumberedTable{"TSYDATA.LV10SPX_STORE", 0}, NumberedTable{"TSYAPP.PERIOD_LKUP", 0}));

// An unknown name is answered with 0, so 0 must not become the number of a real table. The second
// name exists as a table, but without its schema it must not match.
TEST_F(LibraryMap, AnUnknownStoredNameHasNoTableNumber)
{
    EXPECT_EQ(s_map->GetTableNo("TSYDATA.NO_SUCH_TABLE"), 0);
    EXPECT_EQ(s_map->GetTableNo("LV7LOC"), 0);
    EXPECT_EQ(s_map->GetTableNo(""), 0);
}

// Pins ids that are passed as plain numbers, so renumbering the map breaks this test first. The
// table cannot be worked out from an id: 2001, 22095 and 32001 all belong to table 20. An id that
// is missing drops its line from the result and fails the comparison.
TEST(Schema, FieldIdsTheSystemPassesNameTheirColumns)
{
    EXPECT_EQ(Rows("SELECT field_id, table_no, column_name FROM tsyapp.map_fields WHERE field_id IN "
               "(1001, 2001, 2006, 2401, 2701, 2718, 22095, 28903, 28962, 31001, 32001, 40053, 55601, 55700) "
               "ORDER BY field_id"),
              "1001|19|lv10mast_id\n2001|20|lv10loc_id\n2006|20|lv10mast_id\n"
              "2401|8|lv4loc_id\n2701|14|lv7loc_id\n2718|14|lv4loc_id\n22095|20|subassortment_id\n"
              "28903|115|lv10mast_id\n28962|115|lv10merch_id\n31001|165|lv10merch_id\n"
              "32001|20|lv10merch_id\n40053|301|period_type\n55601|106|globalplan_id\n55700|107|workplan_id");
}

// The four values are compared as a row, so the direction counts: a join stored with left and
// right swapped would not be found. The first expected line, 8|2401|14|2718, joins lv4loc_id of
// LV4LOC to lv4loc_id of LV7LOC. The left side is not simply the lower table number, as
// 115|28903|19|1001 shows.
TEST(Schema, JoinsTheSystemComparesAreInTheMap)
{
    EXPECT_EQ(Rows("SELECT left_table_no, left_field_id, right_table_no, right_field_id "
               "FROM tsyapp.map_joins WHERE (left_table_no, left_field_id, right_table_no, right_field_id) IN "
               "((8, 2401, 14, 2718), (19, 1001, 20, 2006), (20, 32001, 165, 31001), "
               "(115, 28962, 165, 31001), (115, 28903, 19, 1001)) ORDER BY 1, 2, 3"),
              "8|2401|14|2718\n19|1001|20|2006\n20|32001|165|31001\n"
              "115|28903|19|1001\n115|28962|165|31001");
}

// Compares the map with the real catalog and returns the names that fail. Fields with another
// column_type than 1 are left out, so they may carry names that are no column. The catalog's table
// name is raised to upper case to meet the stored name, while column names are compared as they
// are and so must be in lower case in the map.
TEST(Schema, EveryStoredMapFieldIsAColumnOfItsTable)
{
    EXPECT_EQ(Rows("SELECT t.stored_name || '.' || f.column_name FROM tsyapp.map_fields f "
               "JOIN tsyapp.map_tables t ON t.table_no = f.table_no WHERE f.column_type = 1 "
               "AND NOT EXISTS (SELECT 1 FROM information_schema.columns c "
               "WHERE upper(c.table_schema || '.' || c.table_name) = t.stored_name "
               "AND c.column_name = f.column_name) ORDER BY 1"),
              "");
    // The reverse of the check on the named tables: here each row of map_tables must have a table
    // behind it, whether or not the list above mentions it.
    EXPECT_EQ(SchemaDatabase().QueryValue(
                  "SELECT count(*) FROM tsyapp.map_tables t WHERE NOT EXISTS (SELECT 1 FROM "
                  "information_schema.tables i WHERE upper(i.table_schema || '.' || i.table_name) = t.stored_name)"),
              "0");
}

// The map is joined to itself twice, once for the key field and once for the text field. These are
// inner joins, so a field id that is null or unknown gives no row at all, and the result is then
// empty.
TEST(Schema, LookupFieldsNameTheKeyAndTextOfTheirTable)
{
    // lv7loc.layer looks up layer_lkup: key layer_id, text layer_name
    EXPECT_EQ(Rows("SELECT k.column_name, r.column_name FROM tsyapp.map_fields f "
               "JOIN tsyapp.map_fields k ON k.field_id = f.lookup_field_id "
               "JOIN tsyapp.map_fields r ON r.field_id = f.return_field_id "
               "WHERE f.table_no = 14 AND f.column_name = 'layer'"),
              "layer_id|layer_name");
}

// The levels are ordered by position and not by their number, which the third hierarchy makes
// visible: 1001,1002,4 ends with the lowest number. Level 4 is in the first hierarchy too, so a
// query on map_levels by level alone can return more than one row. A new hierarchy adds a line,
// placed by its hierarchy_type.
TEST(Schema, HierarchiesListTheirLevelsTopToBottom)
{
    EXPECT_EQ(Rows("SELECT string_agg(level::text, ',' ORDER BY position) FROM tsyapp.map_levels "
               "GROUP BY hierarchy_type ORDER BY hierarchy_type"),
              "1,2,3,4,5,6,7,8,9,10\n11,12,13,14,15,16,17,18,19,20\n1001,1002,4\n"
              "50,51,52,53,54,55\n21,22,23,70");
}

}  // namespace
