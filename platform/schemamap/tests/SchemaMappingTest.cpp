// The map loaded from the schema's own tables on a real database.
#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "MapDWord.h"
#include "MapJoin.h"
#include "MapRules.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "SchemaDatabase.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const CString& s) { return std::string(static_cast<LPCTSTR>(s)); }

class SchemaMapping : public ::testing::Test {
protected:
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
    static CDatabase* s_db;
    static CSchemaMapping* s_map;
};
CDatabase* SchemaMapping::s_db = nullptr;
CSchemaMapping* SchemaMapping::s_map = nullptr;

TEST_F(SchemaMapping, ApplicationFieldsResolveToTheirColumns)
{
    EXPECT_EQ(Column(CFieldIdConv::AppField2MapField(894, 23, 4096)), "TSYDATA.POGMASTER.pog_master_id");
    EXPECT_EQ(Column(CFieldIdConv::AppField2MapField(67, 7, 2)), "TSYDATA.LV7LOC.lv7loc_userid");
    EXPECT_EQ(Column(CFieldIdConv::AppField2MapField(903, 7, 0)), "TSYDATA.LV7LOC.record_type");
    EXPECT_EQ(Column(CFieldIdConv::AppField2MapField(109, 7, 0)), "TSYDATA.BPT_MAST.merch_level");
    EXPECT_EQ(Column(CFieldIdConv::AppField2MapField(454, 10, 0x800000)), "TSYDATA.LV10MERCH.lv10merch_id");
    int lookup = s_map->GetTableNo("TSYAPP.MERCH_LKUP");
    EXPECT_EQ(Column(CFieldIdConv::AppField2MapField(921, lookup)), "TSYAPP.MERCH_LKUP.merch_name");
    EXPECT_EQ(CFieldIdConv::AppField2MapField(999, 4, 2), 0);
}

TEST_F(SchemaMapping, FieldIdsComeBackUnchangedAndNameTheirNumberAndLevel)
{
    EXPECT_EQ(CFieldIdConv::AppField2MapField(2718, 7, 2), 2718);
    EXPECT_EQ(CFieldIdConv::AppField2MapField(28903, 115), 28903);
    EXPECT_EQ(CFieldIdConv::MapField2AppField(2718), 7);
    EXPECT_EQ(CFieldIdConv::FieldIdLevel(2718), 7);
    EXPECT_EQ(CFieldIdConv::MapField2AppField(9999), 0);
}

TEST_F(SchemaMapping, TablesAreFoundByStoredNameInAnyCase)
{
    EXPECT_EQ(s_map->GetTableNo("TSYDATA.LV7LOC"), 14);
    EXPECT_EQ(s_map->GetTableNo("tsydata.lv4loc"), 8);
    EXPECT_EQ(s_map->GetTableNo("TSYDATA.NO_SUCH_TABLE"), 0);
    CMapTable* table = nullptr;
    ASSERT_TRUE(s_map->GetTable(s_map->GetTableNo("TSYAPP.LAYER_LKUP"), table));
    EXPECT_EQ(Text(table->GetLkupFlag()), "Y");
    EXPECT_EQ(Text(table->GetShortName()), "LAYER_LKUP");
}

TEST_F(SchemaMapping, LookupFieldsNameTheirKeyAndText)
{
    CMapField* layer = nullptr;
    ASSERT_TRUE(s_map->GetField(CFieldIdConv::AppField2MapField(79, 7, 2), layer));
    EXPECT_EQ(Column(layer->GetLookupFieldId()), "TSYAPP.LAYER_LKUP.layer_id");
    EXPECT_EQ(Column(layer->GetReturnFieldId()), "TSYAPP.LAYER_LKUP.layer_name");
    EXPECT_EQ(layer->GetDataType(), 3);
    EXPECT_TRUE(layer->IsEditable());
}

TEST_F(SchemaMapping, JoinsListTheirFieldsInMapOrder)
{
    CObList joins;
    s_map->GetAllJoins(joins);
    bool found = false;
    for (POSITION pos = joins.GetHeadPosition(); pos;) {
        auto* join = static_cast<CMapJoin*>(joins.GetNext(pos));
        WORD left, right;
        int leftTable, rightTable;
        join->GetLeftJoin(left, leftTable);
        join->GetRightJoin(right, rightTable);
        found = found || (leftTable == 8 && left == 2401 && rightTable == 14 && right == 2718 && join->Inner());
    }
    EXPECT_TRUE(found);
}

TEST_F(SchemaMapping, HierarchiesWalkTheirLevels)
{
    CLocationHierarchy locations;
    int level = 0;
    CString name;
    ASSERT_TRUE(locations.GetTop(level, name));
    EXPECT_EQ(level, 1);
    level = 7;
    ASSERT_TRUE(locations.GetPrev(level, name));
    EXPECT_EQ(level, 6);
    EXPECT_EQ(Text(name), "Aisle");
    ASSERT_TRUE(locations.GetPluralName(4, name));
    EXPECT_EQ(Text(name), "Stores");
    EXPECT_FALSE(locations.Contains(11));
    CTimeHierarchy time;
    EXPECT_EQ(time.GetCount(), 6);
    level = 55;
    EXPECT_FALSE(time.GetNext(level, name));
    COtherHierarchy other;
    ASSERT_TRUE(other.GetName(21, name));
    EXPECT_EQ(Text(name), "Cluster");
}

TEST_F(SchemaMapping, RulesOfALevelAndEntityAreListedOrAbsent)
{
    const CObList* rules = s_map->GetDelRules(7, 2);
    ASSERT_NE(rules, nullptr);
    auto* rule = static_cast<CMapDelRule*>(rules->GetHead());
    EXPECT_EQ(rule->GetRule(), 1);
    EXPECT_EQ(rule->GetChildLevel(), 8);
    const CObList* triggers = s_map->GetTriggers(7, 2);
    ASSERT_NE(triggers, nullptr);
    auto* trigger = static_cast<CMapTrigger*>(triggers->GetHead());
    EXPECT_EQ(trigger->GetCreateLevel(), 7);
    EXPECT_EQ(trigger->GetCreateEntity(), 1u);
    EXPECT_EQ(s_map->GetInsRules(7, 2), nullptr);
    CObList keys;
    s_map->GetForeignKeysFrom(10, 2, keys);
    bool product = false;
    for (POSITION pos = keys.GetHeadPosition(); pos;) {
        auto* key = static_cast<CMapForeignKey*>(keys.GetNext(pos));
        product = product || (key->GetField() == 2006 && key->GetForeignField() == 1001 && key->GetForeignEntity() == 1);
    }
    EXPECT_TRUE(product);
}

TEST_F(SchemaMapping, SavedCalculationsAreReadBackByTheNextLoad)
{
    CMapField* field = nullptr;
    ASSERT_TRUE(s_map->GetField(25226, field));
    field->SetCalculation("[15204] * 1.05 + 'x'");
    ASSERT_TRUE(SaveMapToArchive(s_map));
    CSchemaMapping* loaded = InitSchemaMapDLL(s_db);
    CMapField* again = nullptr;
    ASSERT_TRUE(loaded->GetField(25226, again));
    EXPECT_EQ(Text(again->GetCalculation()->GetCalculation()), "[15204] * 1.05 + 'x'");
    EXPECT_EQ(CSchemaMapping::GetCurrent(), loaded);
    EXPECT_EQ(again->GetColumnType(), 2);
    s_map->Load(s_db);  // the suite's map is current again
}

TEST(MapDWord, KeysAreWholeThirtyTwoBitNumbers)
{
    CMapDWordToPtr map;
    int a = 0, b = 0;
    map.SetAt(0x20000000u, &a);
    map.SetAt(0x20000001u, &b);
    void* found = nullptr;
    ASSERT_TRUE(map.Lookup(0x20000000u, found));
    EXPECT_EQ(found, &a);
    EXPECT_FALSE(map.Lookup(0x10000000u, found));
    EXPECT_EQ(map.GetCount(), 2);
}

}  // namespace
