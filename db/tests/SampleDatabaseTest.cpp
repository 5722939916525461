// The sample data on the schema: it loads, and a store's sections, fixtures and products can
// be read with the columns the schema map names.
#include "DatabaseFixture.h"

#include <gtest/gtest.h>

#include <string>

using dbtest::Rows;
using testsupport::SchemaDatabase;

namespace {

class SampleDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::PgTestDatabase& db = SchemaDatabase();
        dbtest::EmptyTables();
        testsupport::RunSqlScript(db.Server(), db.Name(), OXEL_SAMPLE_SQL, {{"images_path", "/srv/oxel/images"}});
    }

    // The column of an application field at a level and entity, through the map.
    static std::string Column(int app, int level, int entity)
    {
        return SchemaDatabase().QueryValue("SELECT column_name FROM tsyapp.map_fields WHERE app_id = " +
                                           std::to_string(app) + " AND level = " + std::to_string(level) +
                                           " AND entity & " + std::to_string(entity) + " <> 0");
    }
    static std::string Table(int level, int entity)
    {
        return SchemaDatabase().QueryValue(
            "SELECT lower(stored_name) FROM tsyapp.map_tables WHERE level = " + std::to_string(level) +
            " AND entity = " + std::to_string(entity));
    }
};

TEST_F(SampleDatabase, AStoresSectionsFixturesAndProductsReadThroughTheMap)
{
    std::string sections = Table(7, 2), fixtures = Table(9, 2), positions = Table(10, 2), products = Table(10, 1);
    std::string sectionKey = Column(1, 7, 2), sectionStore = Column(7, 7, 2), sectionCode = Column(67, 7, 2);
    std::string fixtureKey = Column(1, 9, 2), fixtureSection = Column(10, 9, 2), fixtureType = Column(25, 9, 2);
    std::string positionFixture = Column(12, 10, 2), positionProduct = Column(3, 10, 2);
    std::string productKey = Column(3, 10, 1), productName = Column(29, 10, 1);
    ASSERT_EQ(sections, "tsydata.lv7loc");
    ASSERT_EQ(positions, "tsydata.lv10loc");

    EXPECT_EQ(Rows("SELECT count(*) FROM " + sections + " WHERE " + sectionStore + " = 1"), "8");
    // the cereal section of store 1: five shelves, six cereals on them
    std::string cereal = "(SELECT " + sectionKey + " FROM " + sections + " WHERE " + sectionCode + " = 'S001-11')";
    EXPECT_EQ(Rows("SELECT " + fixtureType + ", count(*) FROM " + fixtures + " WHERE " + fixtureSection +
                   " = " + cereal + " GROUP BY 1"),
              "2|5");
    EXPECT_EQ(Rows("SELECT m." + productName + " FROM " + positions + " p JOIN " + fixtures + " f ON f." +
                   fixtureKey + " = p." + positionFixture + " JOIN " + products + " m ON m." + productKey +
                   " = p." + positionProduct + " WHERE f." + fixtureSection + " = " + cereal +
                   " ORDER BY f.y_coord, p.x_coord"),
              "Corn Flakes 500g\nGranola Crunch 500g\nBran Flakes 750g\nPorridge Oats 1kg\n"
              "Muesli Fruit & Nut 750g\nHoney Puffs 375g");
}

TEST_F(SampleDatabase, PegboardsHoldPegsThatHoldProducts)
{
    EXPECT_EQ(Rows("SELECT b.phys_type, count(DISTINCT g.lv9loc_id), count(p.lv10loc_id) FROM tsydata.lv9loc b "
                   "JOIN tsydata.lv9loc g ON g.peg_link_id = b.lv9loc_id "
                   "JOIN tsydata.lv10loc p ON p.lv9loc_id = g.lv9loc_id "
                   "WHERE b.lv7loc_id = 1032 GROUP BY b.phys_type"),
              "4|5|5");
}

TEST_F(SampleDatabase, LookupsHoldTheNamedMerchandiseTypesAndEveryProductNamesItsImages)
{
    EXPECT_EQ(Rows("SELECT merch_name FROM tsyapp.merch_lkup WHERE merch_name IN ('Softlines', 'Display') ORDER BY 1"),
              "Display\nSoftlines");
    EXPECT_EQ(Rows("SELECT count(*) FROM tsydata.lv10mast m WHERE front_image IS NULL OR NOT EXISTS "
                   "(SELECT 1 FROM tsyapp.merch_lkup t WHERE t.merch_id = m.merch_lkup)"),
              "0");
    EXPECT_EQ(Rows("SELECT value_1 FROM tsyapp.userpref WHERE tsy_user_id = -1 AND key_1 = 'IMAGES_PATH'"),
              "/srv/oxel/images");
}

TEST_F(SampleDatabase, NewKeysAndIdentitiesContinueAfterTheSampleRows)
{
    EXPECT_EQ(Rows("SELECT tsyapp.next_key(14, 0, 1), tsyapp.next_key(23, 0, 1)"), "92004|8044");
    SchemaDatabase().Execute("INSERT INTO tsydata.automod_instance (tsy_user_id, mod_instance_name) VALUES (2, 'Second')");
    EXPECT_EQ(Rows("SELECT max(mod_instance_id) FROM tsydata.automod_instance"), "4");
}

TEST_F(SampleDatabase, EveryLiveSectionIsAssignedItsModelAndTheRelatedMerchandiseIsFound)
{
    // The merchandise layout plan's sections (of no merchandise, level 0) take their space from
    // the member blocks beside them, on the plan's layer above 1: neither holds a model.
    EXPECT_EQ(Rows("SELECT count(*) FROM tsydata.lv7loc l WHERE l.record_type = 'L' AND l.layer <= 1 AND"
                   " l.merch_level <> 0 AND NOT EXISTS "
                   "(SELECT 1 FROM tsydata.pogmaster m WHERE m.live_lv7loc_id = l.lv7loc_id)"),
              "0");
    EXPECT_EQ(Rows("SELECT * FROM tsydata.get_related_merch(1011, 1)"), "31|4");
    // The maintenance job's items are model planograms, each with assignments of its own.
    EXPECT_EQ(Rows("SELECT i.pm_job_item_id, l.record_type, count(a.pm_assignment_id) FROM tsydata.pm_job_item i"
                   " JOIN tsydata.lv7loc l ON l.lv7loc_id = i.lv7loc_id JOIN tsydata.pm_assignment a"
                   " ON a.pm_job_id = i.pm_job_id AND a.lv7loc_id = i.lv7loc_id JOIN tsydata.pogmaster m"
                   " ON m.pog_master_id = a.pog_master_id AND m.pog_model_id = i.lv7loc_id GROUP BY 1, 2 ORDER BY 1"),
              "1|M|2\n2|M|2");
}

TEST_F(SampleDatabase, TheDatabaseViewsPlanogramListsAndLayoutEditorHaveDefaultSetsForEverybody)
{
    EXPECT_EQ(Rows("SELECT cfgmgr_type, owner_scope, owner_id, count(*) FROM tsyapp.cfg_sets WHERE default_flag = 1"
                   " GROUP BY 1, 2, 3 ORDER BY 1"),
              "1|3|0|1\n3|3|0|1\n4|3|0|1\n5|3|0|1\n7|3|0|1\n8|3|0|1\n10|3|0|1\n14|3|0|1\n16|3|0|1\n19|3|0|1\n20|3|0|1\n21|3|0|1\n22|3|0|1\n23|3|0|1\n24|3|0|1\n25|3|0|1\n26|3|0|1\n27|3|0|1\n28|3|0|1\n30|3|0|1\n31|3|0|1\n32|3|0|1\n33|3|0|1\n34|3|0|1\n35|3|0|1\n37|3|0|1\n38|3|0|1\n39|3|0|1\n40|3|0|1\n41|3|0|1\n42|3|0|1\n47|3|0|1\n50|3|0|1\n51|3|0|1\n54|3|0|1\n60|3|0|1\n61|3|0|1\n64|3|0|1\n65|3|0|1\n66|3|0|1\n70|3|0|1\n74|3|0|1\n75|3|0|1\n76|3|0|1\n78|3|0|1\n79|3|0|1");
    // The comparative analysis compares stores by sales across, margin up and selling area for
    // size at every merchandise level, each measure a store field.
    EXPECT_EQ(Rows("SELECT string_agg(q.level_id::text, ',' ORDER BY q.level_id) FROM tsyapp.cfg_quad_cfgs q"
                   " JOIN tsyapp.cfg_sets s ON s.cfg_set_id = q.cfg_set_id WHERE s.cfgmgr_type = 16"),
              "11,12,13,14");
    EXPECT_EQ(Rows("SELECT DISTINCT h.column_name, v.column_name, d.column_name FROM tsyapp.cfg_quad_cfgs q"
                   " JOIN tsyapp.map_fields h ON h.field_id = q.horz_field_id JOIN tsyapp.map_fields v"
                   " ON v.field_id = q.vert_field_id JOIN tsyapp.map_fields d ON d.field_id = q.diam_field_id"),
              "store_sales|margin_pct|selling_area");
    // The layout editor's levels from the store down, the catalogue's and the editor's location
    // levels, the editor's merchandise levels with members, the section level of the planogram
    // lists, the model products editor's products, the assortment grids' products (the master assortment's
    // and the hard-lines sub-assortments' too).
    EXPECT_EQ(Rows("SELECT cfgmgr_type, string_agg(level_id::text, ',' ORDER BY level_id) FROM (SELECT DISTINCT"
                   " s.cfgmgr_type, f.level_id FROM tsyapp.cfg_sets s JOIN tsyapp.cfg_grid_fields f"
                   " ON f.cfg_set_id = s.cfg_set_id) levels GROUP BY 1 ORDER BY 1"),
              "1|4,5,6,7,8,9,10\n3|4,7,8,10\n4|10\n5|10,11,12,13,14\n7|1,2,3,4,5,6,7,8,9,10,11,12,13,14\n8|1,2,3,4,5,6,7,8,9,10\n19|1,2,3,4,5,6,7,8,9,10\n20|7,10\n21|10\n22|10\n23|4,5\n24|10\n26|10\n27|10\n28|1\n34|4\n35|10\n50|10\n51|7\n54|7\n60|10\n64|7\n65|10\n70|4\n76|7\n79|7");
    // Every column is a field of its level, in positions 1 on.
    EXPECT_EQ(Rows("SELECT count(*) FROM tsyapp.cfg_grid_fields g LEFT JOIN tsyapp.map_fields m"
                   " ON m.field_id = g.field_id AND m.level = g.level_id WHERE m.field_id IS NULL"),
              "0");
    EXPECT_EQ(Rows("SELECT count(*) FROM (SELECT cfg_set_id, level_id FROM tsyapp.cfg_grid_fields GROUP BY 1, 2"
                   " HAVING min(field_pos) <> 1 OR max(field_pos) <> count(*)) gaps"),
              "0");
    EXPECT_EQ(Rows("SELECT string_agg(m.column_name, ',' ORDER BY g.field_pos) FROM tsyapp.cfg_grid_fields g"
                   " JOIN tsyapp.cfg_sets s ON s.cfg_set_id = g.cfg_set_id JOIN tsyapp.map_fields m"
                   " ON m.field_id = g.field_id WHERE s.cfgmgr_type = 8 AND g.level_id = 4 AND g.field_pos <= 3"),
              "lv4loc_id,lv4loc_userid,name");
}

// The packages store view types where the package dialog writes and reads them, and every
// view type a package or template names is a content type's.
TEST_F(SampleDatabase, PackagesAndTemplatesNameTheViewTypesOfTheirContentTypes)
{
    EXPECT_EQ(Rows("SELECT mod_type_lkup_id, viewtype_id FROM tsyapp.mod_type_lkup WHERE mod_type_name IN"
                   " ('Store Floor Plan', 'Report Page') ORDER BY 1"),
              "9|9\n14|14");
    EXPECT_EQ(Rows("SELECT count(*) FROM tsyapp.printviews v WHERE NOT EXISTS (SELECT 1 FROM tsyapp.mod_type_lkup m"
                   " WHERE m.viewtype_id = v.mod_type_lkup_id)"),
              "0");
    EXPECT_EQ(Rows("SELECT bookmark_id, mod_type_lkup_id, key_level FROM tsyapp.bookmark WHERE mod_type_lkup_id IN (0, 1)"
                   " ORDER BY 1"),
              "1|0|7\n3|0|4\n4|1|4\n5|1|7\n6|0|5\n7|0|6");
    // A floor plan entry has no template, the store's grid follows its layout; the planner's
    // own package has its four level rows.
    EXPECT_EQ(Rows("SELECT bookmark_id, mod_type_lkup_id FROM tsyapp.printviews WHERE printsets_id = 1 AND"
                   " printlvls_id = 1 ORDER BY view_seq"),
              "0|9\n3|0\n4|1");
    EXPECT_EQ(Rows("SELECT p.name, p.tsy_user_id, string_agg(l.level_type::text, ' ' ORDER BY l.level_type) FROM"
                   " tsyapp.printsets p JOIN tsyapp.printlvls l USING (printsets_id) WHERE p.tsy_user_id IS NOT NULL"
                   " GROUP BY 1, 2"),
              "Planner's Sections|2|4 5 6 7");
    // The web pages' package: the store's layout and grid, a layout a level down to the
    // sections, and each planogram's front view with both segments and its report page.
    EXPECT_EQ(Rows("SELECT l.level_type || ':' || string_agg(v.bookmark_id || '/' || v.mod_type_lkup_id || '/' ||"
                   " v.print_segments, ' ' ORDER BY v.view_seq) FROM tsyapp.printsets p JOIN tsyapp.printlvls l USING"
                   " (printsets_id) JOIN tsyapp.printviews v USING (printsets_id, printlvls_id) WHERE p.name ="
                   " 'Web Store Pages' GROUP BY l.level_type ORDER BY 1"),
              "4:3/0/0 4/1/0\n5:6/0/0\n6:7/0/0\n7:1/0/2 2/14/0");
    EXPECT_EQ(Rows("SELECT destination_set_id || ' ' || destination_type || ' ' || destination_name FROM"
                   " tsyapp.destination WHERE destination_type = 3"),
              "3 3 Store Web Pages");
    EXPECT_EQ(Rows("SELECT live_lv7loc_id || ' ' || (pog_actual_start - current_date) FROM tsydata.pogmaster WHERE"
                   " pog_actual_start > current_date"),
              "1011 30")
        << "the next planogram of store 1's first section";
}

}  // namespace
