// The map loaded from the schema's own tables on a real database.
#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "MapCalculation.h"
#include "MapDWord.h"
#include "MapJoin.h"
#include "MapRules.h"
#include "MapSharedAttribute.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "SchemaDatabase.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives the assertions a std::string, which they compare by content and print when they fail.
std::string Text(const CString& s) { return std::string(static_cast<LPCTSTR>(s)); }

// One connection and one loaded map serve the whole suite, so what a test changes in either is
// seen by the tests after it. The map loaded last is the current map; a test that loads another
// one therefore ends by loading s_map again.
class SchemaMapping : public ::testing::Test {
protected:
    // The connection is opened before the map because Load reads through it. The map keeps the
    // pointer for later saves without owning it.
    static void SetUpTestSuite()
    {
        auto& db = testsupport::SchemaDatabase();
        s_db = new CDatabase;
        s_db->OpenEx(db.ConnectString().c_str(), CDatabase::noOdbcDialog);
        s_map = new CSchemaMapping;
        s_map->Load(s_db);
    }
    static void TearDownTestSuite()
    {
        // The map goes first because it still holds a borrowed pointer to the connection.
        delete s_map;
        s_map = nullptr;
        s_db->Close();
        delete s_db;
    }
    // The stored name and column of the field an application field resolves to.
    static std::string Column(WORD id)
    {
        CMapField* field = nullptr;
        CMapTable* table = nullptr;
        if (!s_map->GetField(id, field) || !s_map->GetTable(field->GetTable(), table))
            return "<none>";
        return Text(table->GetStoredName()) + "." + Text(field->GetField());
    }
    // Static because gtest makes a new fixture object for each test, while the map and its
    // connection must last for the whole suite.
    static CDatabase* s_db;
    static CSchemaMapping* s_map;
};
CDatabase* SchemaMapping::s_db = nullptr;
CSchemaMapping* SchemaMapping::s_map = nullptr;

// An application number alone does not name a column; the level and entity, or a table number,
// complete it. Each expectation follows the id on through its field and table to the stored name.
TEST_F(SchemaMapping, ApplicationFieldsResolveToTheirColumns)
{
    EXPECT_EQ(Column(CFieldIdConv::AppField2MapField(894, HL_TYPE(23), 4096)), "TSYDATA.POGMASTER.pog_master_id");
    EXPECT_EQ(Column(CFieldIdConv::AppField2MapField(67, HL_TYPE(7), 2)), "TSYDATA.LV7LOC.lv7loc_userid");
    // Entity 0 leaves the choice to the map: the level's default entity first, then any entity of
    // the level.
    EXPECT_EQ(Column(CFieldIdConv::AppField2MapField(903, HL_TYPE(7), 0)), "TSYDATA.LV7LOC.record_type");
    // A level is not tied to one table: number 67 at level 7 is in LV7LOC, number 109 at the same
    // level in BPT_MAST.
    EXPECT_EQ(Column(CFieldIdConv::AppField2MapField(109, HL_TYPE(7), 0)), "TSYDATA.BPT_MAST.merch_level");
    EXPECT_EQ(Column(CFieldIdConv::AppField2MapField(454, HL_TYPE(10), 0x800000)), "TSYDATA.LV10MERCH.lv10merch_id");
    int lookup = s_map->GetTableNo("TSYAPP.MERCH_LKUP");
    // This overload takes a table number in place of a level and entity, so the lookup table's
    // number is fetched by name first.
    EXPECT_EQ(Column(CFieldIdConv::AppField2MapField(921, lookup)), "TSYAPP.MERCH_LKUP.merch_name");
    // A number with no field at the level gives 0 and raises nothing; callers have to test for it.
    EXPECT_EQ(CFieldIdConv::AppField2MapField(999, HL_TYPE(4), 2), 0);
}

TEST_F(SchemaMapping, FieldIdsComeBackUnchangedAndNameTheirNumberAndLevel)
{
    // 2718 is already a map field id, so it passes through the conversion as it is. The same holds
    // below for the overload that takes a table number.
    EXPECT_EQ(CFieldIdConv::AppField2MapField(2718, HL_TYPE(7), 2), 2718);
    EXPECT_EQ(CFieldIdConv::AppField2MapField(28903, 115), 28903);
    // The two sevens are different things: here 7 is the application number of field 2718, in the
    // next line it is the field's level.
    EXPECT_EQ(CFieldIdConv::MapField2AppField(2718), 7);
    EXPECT_EQ(CFieldIdConv::FieldIdLevel(2718), 7);
    // An id that leads to no application number answers 0, the same "none" value as in the other
    // direction.
    EXPECT_EQ(CFieldIdConv::MapField2AppField(9999), 0);
    EXPECT_TRUE(CFieldIdConv::IsCommonField(73));    // a name at every location level
    EXPECT_FALSE(CFieldIdConv::IsCommonField(84));   // a store's close date
    EXPECT_FALSE(CFieldIdConv::IsCommonField(0));
}

// Stored names include the schema, and case is ignored: the lower-case name finds its table as
// well. An unknown name gives 0.
TEST_F(SchemaMapping, TablesAreFoundByStoredNameInAnyCase)
{
    EXPECT_EQ(s_map->GetTableNo("TSYDATA.LV7LOC"), 14);
    EXPECT_EQ(s_map->GetTableNo("tsydata.lv4loc"), 8);
    EXPECT_EQ(s_map->GetTableNo("TSYDATA.NO_SUCH_TABLE"), 0);
    CMapTable* table = nullptr;
    // ASSERT rather than EXPECT, because the lines below dereference table, which stays null when
    // the lookup fails.
    ASSERT_TRUE(s_map->GetTable(s_map->GetTableNo("TSYAPP.LAYER_LKUP"), table));
    EXPECT_EQ(Text(table->GetLkupFlag()), "Y");
    EXPECT_EQ(Text(table->GetShortName()), "LAYER_LKUP");
}

// Field 79 at level 7 holds a key into a lookup table. Its lookup field is the key column there
// and its return field the column with the text to show. Both are map field ids themselves, so
// Column can resolve them like any other.
TEST_F(SchemaMapping, LookupFieldsNameTheirKeyAndText)
{
    CMapField* layer = nullptr;
    ASSERT_TRUE(s_map->GetField(CFieldIdConv::AppField2MapField(79, HL_TYPE(7), 2), layer));
    EXPECT_EQ(Column(layer->GetLookupFieldId()), "TSYAPP.LAYER_LKUP.layer_id");
    EXPECT_EQ(Column(layer->GetReturnFieldId()), "TSYAPP.LAYER_LKUP.layer_name");
    EXPECT_EQ(layer->GetDataType(), 3);
    EXPECT_TRUE(layer->IsEditable());
}

TEST_F(SchemaMapping, JoinsListTheirFieldsInMapOrder)
{
    // The list only borrows the joins, so nothing is deleted after the walk.
    CObList joins;
    s_map->GetAllJoins(joins);
    bool found = false;
    for (POSITION pos = joins.GetHeadPosition(); pos;) {
        auto* join = static_cast<CMapJoin*>(joins.GetNext(pos));
        WORD left, right;
        int leftTable, rightTable;
        join->GetLeftJoin(left, leftTable);
        join->GetRightJoin(right, rightTable);
        // One known join anywhere in the list is enough: field 2401 of table 8 (LV4LOC) to field
        // 2718 of table 14 (LV7LOC), as an inner join. Once found is true, later joins cannot
        // reset it.
        found = found || (leftTable == 8 && left == 2401 && rightTable == 14 && right == 2718 && join->Inner());
    }
    EXPECT_TRUE(found);
}

TEST_F(SchemaMapping, HierarchiesWalkTheirLevels)
{
    CLocationHierarchy locations;
    HL_TYPE level = HL_NONE;
    CString name;
    ASSERT_TRUE(locations.GetTop(level, name));
    EXPECT_EQ(level, 1);
    // GetPrev uses level both as input and as output: the section level goes in and the level
    // above it, 6, comes out together with its name.
    level = HL_SECTION;
    ASSERT_TRUE(locations.GetPrev(level, name));
    EXPECT_EQ(level, 6);
    EXPECT_EQ(Text(name), "Aisle");
    ASSERT_TRUE(locations.GetPluralName(HL_TYPE(4), name));
    EXPECT_EQ(Text(name), "Stores");
    EXPECT_FALSE(locations.Contains(HL_TYPE(11)));
    CTimeHierarchy time;
    EXPECT_EQ(time.GetCount(), 6);
    // The last of the six time levels has nothing below it, so GetNext answers FALSE.
    level = HL_TIME6;
    EXPECT_FALSE(time.GetNext(level, name));
    COtherHierarchy other;
    ASSERT_TRUE(other.GetName(HL_TYPE(21), name));
    EXPECT_EQ(Text(name), "Cluster");
}

// A (level, entity) with rules gives the map's own list, whose head is the first rule in map
// order. One without rules gives null, not an empty list, so callers must test the pointer before
// walking it.
TEST_F(SchemaMapping, RulesOfALevelAndEntityAreListedOrAbsent)
{
    const CObList* rules = s_map->GetDelRules(HL_TYPE(7), 2);
    ASSERT_NE(rules, nullptr);
    auto* rule = static_cast<CMapDelRule*>(rules->GetHead());
    EXPECT_EQ(rule->GetRule(), 1);
    EXPECT_EQ(rule->GetChildLevel(), 8);
    const CObList* triggers = s_map->GetTriggers(HL_TYPE(7), 2);
    ASSERT_NE(triggers, nullptr);
    auto* trigger = static_cast<CMapTrigger*>(triggers->GetHead());
    EXPECT_EQ(trigger->GetCreateLevel(), 7);
    EXPECT_EQ(trigger->GetCreateEntity(), 1u);
    EXPECT_EQ(s_map->GetInsRules(HL_TYPE(7), 2), nullptr);
    // Foreign keys are appended to a list of the caller's; the key objects still belong to the
    // map.
    CObList keys;
    s_map->GetForeignKeysFrom(HL_TYPE(10), 2, keys);
    bool product = false;
    for (POSITION pos = keys.GetHeadPosition(); pos;) {
        auto* key = static_cast<CMapForeignKey*>(keys.GetNext(pos));
        // Looks for one key among those of level 10, entity 2: field 2006 pointing to field 1001
        // of entity 1.
        product = product || (key->GetField() == 2006 && key->GetForeignField() == 1001 && key->GetForeignEntity() == 1);
    }
    EXPECT_TRUE(product);
}

// The map's own answers, which loads ask for every row, agree with what a hierarchy and the
// copied key list give.
TEST_F(SchemaMapping, LevelsAboveAndForeignKeysAgreeWithTheirCopies)
{
    HL_TYPE above = HL_NONE;
    ASSERT_TRUE(s_map->GetLevelAbove(CHierarchy::Location, HL_SECTION, above));
    EXPECT_EQ(above, 6);
    EXPECT_FALSE(s_map->GetLevelAbove(CHierarchy::Location, HL_TYPE(1), above));   // the top
    EXPECT_FALSE(s_map->GetLevelAbove(CHierarchy::Location, HL_TYPE(11), above));  // not a location
    // A hierarchy type that does not exist is answered with FALSE, like a missing level.
    EXPECT_FALSE(s_map->GetLevelAbove(99, HL_SECTION, above));
    for (int type : {CHierarchy::Location, CHierarchy::Product, CHierarchy::ClusterPlan, CHierarchy::Time,
                     CHierarchy::Other}) {
        const CHierarchy hierarchy(type);
        // The range takes in levels a hierarchy lacks, such as 11 for locations, so the two ways
        // must agree on their refusals as well as on their answers.
        for (int level = 0; level <= 40; ++level) {
            SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(level));
            // GetPrev overwrites the level it is given, so each round hands it a fresh copy and
            // keeps the loop counter intact.
            HL_TYPE prev = static_cast<HL_TYPE>(level);
            CString name;
            const bool hasPrev = hierarchy.GetPrev(prev, name) != 0;
            HL_TYPE mine = HL_NONE;
            ASSERT_EQ(s_map->GetLevelAbove(type, static_cast<HL_TYPE>(level), mine) != 0, hasPrev);
            if (hasPrev)
                EXPECT_EQ(mine, prev);
        }
    }

    for (auto [level, entity] : {std::pair<int, DWORD>{10, 2}, {7, 2}, {8, 2}, {30, 1}}) {
        SCOPED_TRACE(std::to_string(level));
        CObList copied;
        s_map->GetForeignKeysFrom(HL_TYPE(level), entity, copied);
        const CObList* held = s_map->GetForeignKeys(HL_TYPE(level), entity);
        // No keys is null on one side and an empty list on the other, so null counts as 0 here.
        // Because the counts are asserted equal, the loop below never runs with held null.
        ASSERT_EQ(held ? held->GetCount() : 0, copied.GetCount());
        POSITION mine = held ? held->GetHeadPosition() : nullptr;
        for (POSITION pos = copied.GetHeadPosition(); pos;)
            EXPECT_EQ(held->GetNext(mine), copied.GetNext(pos));
    }
    // Without this the loop above could pass on nothing but empty lists.
    EXPECT_NE(s_map->GetForeignKeys(HL_TYPE(10), 2), nullptr);
}

// The change goes from s_map to the database and comes back in a different map object, so the text
// that is compared must have been read from the stored row.
TEST_F(SchemaMapping, SavedCalculationsAreReadBackByTheNextLoad)
{
    CMapField* field = nullptr;
    ASSERT_TRUE(s_map->GetField(25226, field));
    // The apostrophes are there on purpose: they must survive being written into an SQL literal
    // and read back.
    field->SetCalculation("[15204] * 1.05 + 'x'");
    ASSERT_TRUE(SaveMapToArchive(s_map));
    // This loads the library's own map, which becomes the current one. The library owns it, so the
    // test does not delete it.
    CSchemaMapping* loaded = InitSchemaMapDLL(s_db);
    CMapField* again = nullptr;
    ASSERT_TRUE(loaded->GetField(25226, again));
    EXPECT_EQ(Text(again->GetCalculation()->GetCalculation()), "[15204] * 1.05 + 'x'");
    EXPECT_EQ(CSchemaMapping::GetCurrent(), loaded);
    EXPECT_EQ(again->GetColumnType(), 2);
    s_map->Load(s_db);  // the suite's map is current again
}

TEST_F(SchemaMapping, CalculationsAreSavedAllTogetherOrNotAtAll)
{
    // Two changed calculations, the later one's row gone from the table meanwhile.
    auto query = [](const char* sql) {
        // Returns the first column of the first row as text, so every query given to it must yield
        // a row.
        CRecordset rs(s_db);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        CString value;
        rs.GetFieldValue(short(0), value);
        return Text(value);
    };
    // The second field is the one that follows 25226 in map order. This puts the missing row after
    // the good one, the case in which a partly written save would show.
    const std::string later = query("SELECT field_id FROM tsyapp.map_fields WHERE map_order > "
                                    "(SELECT map_order FROM tsyapp.map_fields WHERE field_id = 25226) "
                                    "ORDER BY map_order LIMIT 1");
    CMapField* first = nullptr;
    CMapField* second = nullptr;
    ASSERT_TRUE(s_map->GetField(25226, first));
    ASSERT_TRUE(s_map->GetField(static_cast<WORD>(std::stoi(later)), second));
    // A calculation that is null in the table is turned into the text <null>, so that the state
    // before and after the failed save can be compared as strings.
    const std::string before = query("SELECT coalesce(calculation, '<null>') FROM tsyapp.map_fields WHERE field_id = 25226");
    // The calculation itself contains the doubled apostrophe. As an SQL literal 'it''s' becomes
    // ''it''''s'' inside the outer quotes, and reading it back must undo exactly one layer.
    first->SetCalculation("[15204] * 2 + 'it''s'");
    second->SetCalculation("[15204] * 3");
    // Moving the row to id 65000 makes the save miss it while keeping its contents, so it can be
    // put back afterwards.
    s_db->ExecuteSQL(("UPDATE tsyapp.map_fields SET field_id = 65000 WHERE field_id = " + later).c_str());
    EXPECT_FALSE(SaveMapToArchive(s_map));
    // The row of 25226 was there and could be written, yet it must hold its old value: the failed
    // save leaves nothing behind.
    EXPECT_EQ(query("SELECT coalesce(calculation, '<null>') FROM tsyapp.map_fields WHERE field_id = 25226"), before);

    s_db->ExecuteSQL(("UPDATE tsyapp.map_fields SET field_id = " + later + " WHERE field_id = 65000").c_str());
    // No calculation is set again before this second save. It can write both only because the
    // failed one left them marked as changed.
    EXPECT_TRUE(SaveMapToArchive(s_map));
    EXPECT_EQ(query("SELECT calculation FROM tsyapp.map_fields WHERE field_id = 25226"), "[15204] * 2 + 'it''s'");
    EXPECT_EQ(query(("SELECT calculation FROM tsyapp.map_fields WHERE field_id = " + later).c_str()), "[15204] * 3");
    s_map->Load(s_db);
}

TEST_F(SchemaMapping, NamesThatAreNotPlainIdentifiersRefuseTheMap)
{
    struct Case {
        const char* change;
        const char* undo;
    };
    // Each case spoils one kind of name, in turn a stored table name, a short name and a column
    // name, and carries the statement that restores it.
    const Case cases[] = {
        {"UPDATE tsyapp.map_tables SET stored_name = 'TSYDATA.LV7LOC; DROP TABLE x' WHERE stored_name = 'TSYDATA.LV7LOC'",
         "UPDATE tsyapp.map_tables SET stored_name = 'TSYDATA.LV7LOC' WHERE stored_name LIKE 'TSYDATA.LV7LOC;%'"},
        {"UPDATE tsyapp.map_tables SET short_name = 'LV7LOC x' WHERE short_name = 'LV7LOC'",
         "UPDATE tsyapp.map_tables SET short_name = 'LV7LOC' WHERE short_name = 'LV7LOC x'"},
        {"UPDATE tsyapp.map_fields SET column_name = 'lv7loc_userid--' WHERE column_name = 'lv7loc_userid'",
         "UPDATE tsyapp.map_fields SET column_name = 'lv7loc_userid' WHERE column_name = 'lv7loc_userid--'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        s_db->ExecuteSQL(c.change);
        // A fresh map shows that a refused load fills in nothing: the lookup of an untouched table
        // below must still give 0.
        CSchemaMapping map;
        bool refused = false;
        try {
            map.Load(s_db);
        } catch (CDBException* e) {
            // The refusal must also say why. The exception arrives by pointer and is released with
            // Delete().
            refused = !e->m_strError.IsEmpty();
            e->Delete();
        }
        // The undo comes before the checks, so the table is restored even when one of them fails,
        // and the next case starts from good names.
        s_db->ExecuteSQL(c.undo);
        EXPECT_TRUE(refused);
        EXPECT_EQ(map.GetTableNo("TSYDATA.POGMASTER"), 0);  // nothing of it loaded
    }
    // This load would raise again if one of the undo statements had left a spoiled name behind.
    s_map->Load(s_db);
    EXPECT_EQ(CSchemaMapping::GetCurrent(), s_map);
}

TEST_F(SchemaMapping, PlaneFieldsAreTheFieldsOfALevelAndItsEntities)
{
    CObList fields;
    s_map->GetPlaneFields(HL_SECTION, 0x2, fields);
    // An empty list would satisfy onlyThem without testing anything, so the count is asserted
    // first.
    ASSERT_GT(fields.GetCount(), 5);
    bool onlyThem = true, name = false;
    for (POSITION pos = fields.GetHeadPosition(); pos;) {
        auto* field = static_cast<CMapField*>(fields.GetNext(pos));
        // An entity matches when it shares a bit with the mask; it need not be equal to it.
        onlyThem = onlyThem && field->GetLevel() == HL_SECTION && (field->GetEntity() & 0x2);
        name = name || field->GetId() == 2704;
    }
    EXPECT_TRUE(onlyThem);
    EXPECT_TRUE(name);

    // A table's fields: the planogram master's columns once, although level 7 reads them too.
    CObList master;
    s_map->GetTableFields(s_map->GetTableNo("TSYDATA.POGMASTER"), master);
    // The key column stands for the rest: listing each field separately would count pog_master_id
    // once for each level that reads it.
    int keys = 0;
    for (POSITION pos = master.GetHeadPosition(); pos;)
        keys += Text(static_cast<CMapField*>(master.GetNext(pos))->GetField()) == "pog_master_id" ? 1 : 0;
    EXPECT_EQ(keys, 1);
}

TEST_F(SchemaMapping, PlaneTypesAndEntitiesConvertBothWays)
{
    // The highest bit that names a plane decides. In 0x10003 the bit 0x10000 outranks 0x2 and 0x1,
    // so the answer is PLANE_MASTER_ASSORTMENT, while 0x3 alone gives PLANE_LOCATION. The bit
    // 0x1000000 names no plane, so on its own it gives PLANE_NONE, just as 0 does.
    struct Case {
        DWORD entities;
        PLANE_TYPE plane;
    } cases[] = {{0x1, PLANE_MASTER},           {0x3, PLANE_LOCATION},          {0x10003, PLANE_MASTER_ASSORTMENT},
                 {0x1000 | 0x2, PLANE_POGMASTER}, {0x180, PLANE_TREE},          {0x400, PLANE_PLAN_HISTORY},
                 {0x200000 | 0xC00, PLANE_MARKET_FINANCIALS}, {0x400000, PLANE_TIME}, {0x4000000, PLANE_BPT},
                 {0x1000000, PLANE_NONE},         {0, PLANE_NONE}};
    for (const Case& c : cases)
        EXPECT_EQ(CSchemaMapping::PlaneType(c.entities), c.plane) << std::hex << c.entities;
    // Goes from the type to its bits and back. This holds as long as the highest plane bit in a
    // type's set names that same type; giving a type a higher bit of another plane would break it.
    for (PLANE_TYPE plane : {PLANE_MASTER, PLANE_LOCATION, PLANE_FINANCIAL, PLANE_TREE, PLANE_ASSORTMENT,
                             PLANE_SUBASSORTMENT, PLANE_TIME, PLANE_POGMASTER, PLANE_BPT, PLANE_POG_MAINTENANCE})
        EXPECT_EQ(CSchemaMapping::PlaneType(CSchemaMapping::GetEntities(plane)), plane) << plane;
    EXPECT_EQ(CSchemaMapping::GetEntities(PLANE_NONE), 0u);
}

// Attributes belong to the map field, not to the application number: 801 has no movement field in
// entity 0x80000 but has movement field 6 in entity 0x10000.
TEST_F(SchemaMapping, FieldsCarryTheirDisplayAndMovementAttributes)
{
    CMapField* sales = nullptr;
    ASSERT_TRUE(s_map->GetField(CFieldIdConv::AppField2MapField(512, HL_PRODUCT, 0x80000), sales));
    EXPECT_EQ(sales->GetMovementField(), 1);
    // The period rows' sales measures are their movement fields; their flow measures are not.
    CMapField* secondQuantity = nullptr;
    ASSERT_TRUE(s_map->GetField(CFieldIdConv::AppField2MapField(545, HL_PRODUCT, 0x80000), secondQuantity));
    EXPECT_EQ(secondQuantity->GetMovementField(), 3);
    CMapField* periodReceipts = nullptr;
    ASSERT_TRUE(s_map->GetField(CFieldIdConv::AppField2MapField(801, HL_PRODUCT, 0x80000), periodReceipts));
    EXPECT_EQ(periodReceipts->GetMovementField(), 0);
    CMapField* receipts = nullptr;
    ASSERT_TRUE(s_map->GetField(CFieldIdConv::AppField2MapField(801, HL_PRODUCT, 0x10000), receipts));
    EXPECT_EQ(receipts->GetMovementField(), 6);
    EXPECT_EQ(Text(sales->GetLongName()), Text(sales->GetName()));
    CMapField* name = nullptr;
    ASSERT_TRUE(s_map->GetField(2704, name));
    // Field 2704 is the plain case: no movement field, not hidden, and no validation. Its
    // evaluator is null and GetValidationError answers FALSE, so callers must expect both.
    EXPECT_EQ(name->GetMovementField(), 0);
    EXPECT_FALSE(name->IsHidden());
    EXPECT_EQ(name->GetAddCopy1(), 0);
    EXPECT_EQ(name->GetValidEvaluator(), nullptr);
    CString text;
    EXPECT_FALSE(name->GetValidationError(text));
}

TEST_F(SchemaMapping, SharedAttributesPairFieldsOfTheSameAttribute)
{
    CMapField* sectionName = nullptr;
    CMapField* pogName = nullptr;
    CMapField* pogCode = nullptr;
    // Number 892 exists at both levels, which is what makes these two fields the same attribute.
    // Number 895 is a different attribute and serves as the counterexample.
    ASSERT_TRUE(s_map->GetField(CFieldIdConv::AppField2MapField(892, HL_SECTION, 2), sectionName));
    ASSERT_TRUE(s_map->GetField(CFieldIdConv::AppField2MapField(892, HL_POGMASTER, 0x1000), pogName));
    ASSERT_TRUE(s_map->GetField(CFieldIdConv::AppField2MapField(895, HL_POGMASTER, 0x1000), pogCode));
    CObList pairs;
    EXPECT_TRUE(s_map->CheckAttribute(sectionName, pogName, pairs));  // the same application field
    EXPECT_FALSE(s_map->CheckAttribute(sectionName, pogCode, pairs));
    // The refused check must not have appended anything, so only the first call's pair is in the
    // list.
    ASSERT_EQ(pairs.GetCount(), 1);
    auto* pair = static_cast<CMapSharedAttribute*>(pairs.GetHead());
    EXPECT_EQ(pair->GetSourceField(), sectionName->GetId());
    EXPECT_EQ(pair->GetTargetField(), pogName->GetId());
    // Pairs are new objects owned by the caller, and the list holds bare pointers. Each one is
    // deleted before RemoveAll empties the list for the next call.
    delete pair;
    pairs.RemoveAll();

    // Pairs the map lists, by kind.
    auto& db = testsupport::SchemaDatabase();
    // The row shares field 2704 of (7, 2) with field 2006 of (10, 2), under kind 5. ON CONFLICT
    // lets the test run again on a database that already has it.
    db.Execute("INSERT INTO tsyapp.map_shared_attributes VALUES (1, 5, 7, 2, 2704, 10, 2, 2006) "
               "ON CONFLICT DO NOTHING");
    // s_map was read before the row was added, so a second map is loaded to see it.
    CSchemaMapping map;
    map.Load(s_db);
    // The template asks only for GetHierarchyLevel and GetEntities, so this small struct can stand
    // in for a cell.
    struct Holder {
        HL_TYPE level;
        DWORD entities;
        HL_TYPE GetHierarchyLevel() const { return level; }
        DWORD GetEntities() const { return entities; }
    } section{HL_SECTION, 0x3}, product{HL_PRODUCT, 0x2};
    // The source's entities 0x3 include the row's entity 2, so the pair is found although the two
    // values differ.
    map.GetSharedAttributes(&section, &product, pairs, 5);
    ASSERT_EQ(pairs.GetCount(), 1);
    pair = static_cast<CMapSharedAttribute*>(pairs.GetHead());
    EXPECT_EQ(pair->GetSourceField(), 2704);
    EXPECT_EQ(pair->GetTargetField(), 2006);
    delete pair;
    pairs.RemoveAll();
    // The same cells with another kind give nothing: a non-zero kind filters, and only 0 takes
    // every kind.
    map.GetSharedAttributes(&section, &product, pairs, 4);
    EXPECT_EQ(pairs.GetCount(), 0);
    // A null field is answered with FALSE and adds no pair.
    ASSERT_TRUE(map.CheckAttribute(sectionName, nullptr, pairs) == FALSE);
    s_map->Load(s_db);  // the suite's map is current again
}

TEST(MapCalculation, ListsTheFieldsItRefersToAndTurnsDirtyWhenChanged)
{
    // Each part of the text tests a rule. 15204 occurs twice but is listed once. The braces around
    // 9 and 8 stand inside quoted text, which the doubled apostrophe does not end, so they are not
    // references. 70000 is beyond the 65535 a WORD can hold and is left out.
    CMapCalculation calculation("{15204} * 1.05 + {15205} - '{9}''{8}' + {15204} / {70000}");
    EXPECT_FALSE(calculation.IsDirty());
    // GetFirstFieldId starts the walk and GetNextFieldId carries it on; 0 marks its end.
    EXPECT_EQ(calculation.GetFirstFieldId(), 15204);
    EXPECT_EQ(calculation.GetNextFieldId(), 15205);
    EXPECT_EQ(calculation.GetNextFieldId(), 0);
    calculation.SetCalculation("{15204} * 1.05 + {15205} - '{9}''{8}' + {15204} / {70000}");
    // Setting the text it already has is not a change, so such a calculation is not marked for
    // saving.
    EXPECT_FALSE(calculation.IsDirty());
    calculation.SetCalculation("{2}");
    EXPECT_TRUE(calculation.IsDirty());
    // The list of fields follows the new text, with nothing left from the old one.
    EXPECT_EQ(calculation.GetFirstFieldId(), 2);
    calculation.ClearDirty();
    EXPECT_FALSE(calculation.IsDirty());
}

TEST(MapDWord, KeysAreWholeThirtyTwoBitNumbers)
{
    CMapDWordToPtr map;
    int a = 0, b = 0;
    // Both keys differ from small numbers only in their high bits. Cut to 16 bits they would
    // become 0 and 1, and 0x10000000, looked up below, would also become 0 and wrongly find a.
    map.SetAt(0x20000000u, &a);
    map.SetAt(0x20000001u, &b);
    void* found = nullptr;
    ASSERT_TRUE(map.Lookup(0x20000000u, found));
    EXPECT_EQ(found, &a);
    EXPECT_FALSE(map.Lookup(0x10000000u, found));
    EXPECT_EQ(map.GetCount(), 2);
}

}  // namespace
