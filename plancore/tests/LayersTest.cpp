// The application's layer list and lookups on a real database: the layers of the lookup table
// with their ids and order, the user's display and order texts, the layer items of a menu
// rebuilt, the main frame's layer lookups, the lookup-table items of the menu copy and the
// merchandise type checks.
#include "shell/LayerData.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "CellBuilder.h"
#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "ModelServices.h"

#include "Data.h"
#include "DataDef.h"
#include "FieldIdConv.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include "Preference.h"

#include "AppLogon.h"
#include "BoxRecorder.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include "afxwin.h"

#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One layer of the application's list, copied into plain values so that an expectation can compare
// a whole layer, or a whole list, at once. The defaulted comparison covers the six fields, so a
// wrong order or menu id fails it as surely as a wrong name.
struct LayerRow {
    long id;
    std::string name;
    int show;
    unsigned order;
    unsigned menuId;
    unsigned popupId;
    bool operator==(const LayerRow&) const = default;
};

// googletest finds this by argument-dependent lookup and prints a failed comparison in words;
// without it a LayerRow would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const LayerRow& r)
{
    return out << r.id << " " << r.name << " show " << r.show << " order " << r.order << " ids " << r.menuId << "/"
               << r.popupId;
}

// Copies the list from head to tail, so an index into the result is the layer's place in the list.
// The copies stay valid when a later load replaces the list.
std::vector<LayerRow> Layers(const CRivletApp& app)
{
    std::vector<LayerRow> rows;
    for (POSITION pos = app.m_LayerList.GetHeadPosition(); pos;) {
        const CLayerData& layer = app.m_LayerList.GetNext(pos);
        long id = 0;
        layer.m_Id.GetNum(&id);
        rows.push_back({id, std::string(layer.m_Name.GetString()), layer.IsDispInView(), layer.GetSeqDispOrder(),
                        layer.GetMenuId(), layer.GetPopupId()});
    }
    return rows;
}

// "id text" of each item of the pop-up.
std::vector<std::string> Items(CMenu& popup)
{
    // Read by position, because the tests are about the order of the items as much as about their
    // ids. An item without a text gives its id and a trailing space, such as "33155 ".
    std::vector<std::string> items;
    for (UINT pos = 0; pos < popup.GetMenuItemCount(); ++pos) {
        CString text;
        popup.GetMenuString(pos, text, MF_BYPOSITION);
        items.push_back(std::to_string(popup.GetMenuItemID(static_cast<int>(pos))) + " " + std::string(text));
    }
    return items;
}

class AppLookups : public OwnDatabaseTest {
protected:
    void SetUp() override
    {
        // The order matters: Qt stands before the application object, the log-on to this test's
        // database comes before the application is made, and the map is loaded through that
        // application.
        testsupport::QtApp();
        // TearDown leaves inserted rows in place, so the tables are emptied here: a test that
        // expects an empty list or no configuration row has to start from none.
        s_database->Execute("DELETE FROM tsyapp.layer_lkup; DELETE FROM tsyapp.tess_config");
        testsupport::LogOnTo(*s_database, "oxel_layers");
        m_app = std::make_unique<CShellTestApp>();
        testsupport::LoadMap(*m_app, m_map);
    }
    void TearDown() override
    {
        // Taken down against the order of building: the rows go before the definition that made
        // them, and the definition before the application whose database it was given. Preferences
        // and log-on end last.
        m_rows.clear();
        m_merchDef.reset();
        m_app.reset();
        CPreference::Cleanup();
        testsupport::LogOff();
    }

    // Rows 1 to count, "Layer n", merchandise level 14, period key 2600 + n, time level 53.
    static void AddLayers(int count)
    {
        // With a count of 3 this writes (1, Layer 1, 14, 2601, 53) up to (3, Layer 3, 14, 2603,
        // 53). The period key differs from row to row while both levels are the same, so a lookup
        // by period can tell the layers apart.
        s_database->Execute("INSERT INTO tsyapp.layer_lkup (layer_id, layer_name, merch_level, time_id, time_level)"
                            " SELECT n, 'Layer ' || n, 14, 2600 + n, 53 FROM generate_series(1, " +
                            std::to_string(count) + ") n");
    }

    // A pop-up holding the anchor 33155 between two other items, as "Set Active Layer" does.
    void MakeLayerMenu()
    {
        // The neighbours 4001 and 4002 show whether a rebuild stays inside its own place: they
        // must remain first and last whatever happens between them.
        m_popup.CreatePopupMenu();
        m_popup.AppendMenu(MF_STRING, 4001, "Before");
        m_popup.AppendMenu(MF_STRING, 33155, "");
        m_popup.AppendMenu(MF_STRING, 4002, "After");
    }

    // A product cell of the global document whose merchandise row carries the type.
    std::unique_ptr<CCubeCell> Product(long merchType)
    {
        // Made at the first call and shared by later cells, so a test that asks for no product
        // builds no definition.
        if (!m_merchDef)
            m_merchDef = std::make_unique<CDataDef>(m_app->GetLorvantiDb(), m_map.GetTableNo("TSYDATA.LV10MERCH"));
        CData* pRow = m_merchDef->NewData();
        CDV type(DV_LONG);
        type.SetNum(merchType);
        // The type is stored under the map field that application field 926 has for the product's
        // merchandise entity. That value is the merch_id the type checks compare with, so
        // Product(2) belongs to the lookup row with merch_id 2.
        pRow->SetValue(CFieldIdConv::AppField2MapField(926, HL_PRODUCT, ENTITY_PRODUCT_MERCH), &type, nullptr, 1);
        std::unique_ptr<CCubeCell> pCell(CCellBuilder::CreateCell(HL_PRODUCT, ENTITY_MASTER, PLANE_LOCATION));
        pCell->AddEntity(ENTITY_PRODUCT_MERCH);
        pCell->AddData(pRow);
        // The fixture owns the row while the cell works with the bare pointer. The cells are
        // locals of the test body and so are gone before TearDown clears the rows.
        m_rows.emplace_back(pRow);
        return pCell;
    }

    CSchemaMapping m_map;
    std::unique_ptr<CShellTestApp> m_app;
    CMenu m_popup;
    std::unique_ptr<CDataDef> m_merchDef;
    std::vector<std::unique_ptr<CData>> m_rows;  // rows of the product cells
};

}  // namespace

// The limit is crossed on purpose: of 25 rows the plain load keeps the first 20. The ids count up
// from 5101 and 5151, so the last layer kept, number 20 at index 19, has 5120 and 5170.
TEST_F(AppLookups, TwentyFiveRowsGiveTwentyShownLayersWithTheirIdsAndOrders)
{
    AddLayers(25);
    m_app->LoadLayers();
    const auto layers = Layers(*m_app);
    ASSERT_EQ(layers.size(), 20u);
    for (unsigned i = 0; i < 20; ++i)
        EXPECT_EQ(layers[i], (LayerRow{long(i + 1), "Layer " + std::to_string(i + 1), 1, i + 1, 5101 + i, 5151 + i}));
    // A second load replaces the list.
    m_app->LoadLayers();
    EXPECT_EQ(Layers(*m_app).size(), 20u);
}

TEST_F(AppLookups, TheAutomationValuesAreReadOnlyWithAutomation)
{
    AddLayers(1);
    m_app->LoadLayers();
    // This refers to the element inside the list. The next LoadLayers replaces the list, so it may
    // be read only up to there, and the second half takes a new reference.
    const CLayerData& plain = m_app->m_LayerList.GetHead();
    EXPECT_EQ(plain.m_MerchLevel.GetString(), CString(""));
    // Starts at -1 so that the 0 expected below is known to have been written by GetNum. The row
    // itself holds 2601, which shows that the load left the column out.
    long key = -1;
    plain.m_TimePeriodKey.GetNum(&key);
    EXPECT_EQ(key, 0);

    CPreference::WriteSetting("AUTOMATION_USED", 1);
    m_app->LoadLayers();
    const CLayerData& automated = m_app->m_LayerList.GetHead();
    long level = 0, timeLevel = 0;
    automated.m_MerchLevel.GetNum(&level);
    automated.m_TimePeriodKey.GetNum(&key);
    automated.m_TimeLevel.GetNum(&timeLevel);
    EXPECT_EQ(level, 14);
    EXPECT_EQ(key, 2601);
    EXPECT_EQ(timeLevel, 53);
}

TEST_F(AppLookups, TheUsersTextsShowHideAndOrderTheLayers)
{
    AddLayers(3);
    // Read as pairs of id and value: layers 3 and 1 are shown, and layer 2, which the text does
    // not name, is hidden. The order text puts 3 first and 1 second.
    CString shown = "3,1,1,1";
    CString order = "3,1,1,2";
    m_app->LoadLayersWithUserPrefs(shown, order);
    // The menu ids follow the layer ids and not the display order: layer 1 has 5101 although it
    // stands second, and layer 3 has 5102. The hidden layer has no ids and closes the list, and
    // its order of 2 equals that of layer 1, so orders need not be unique.
    EXPECT_EQ(Layers(*m_app), (std::vector<LayerRow>{{3, "Layer 3", 1, 1, 5102, 5152},
                                                     {1, "Layer 1", 1, 2, 5101, 5151},
                                                     {2, "Layer 2", 0, 2, 0, 0}}));
    int flag = 0;
    // The parsed pairs stay with the application after the load, where they can be looked up by
    // layer id.
    EXPECT_TRUE(m_app->m_LayerDispPrefs.Lookup(3, flag));
    EXPECT_EQ(flag, 1);
}

TEST_F(AppLookups, OnlyTwentyShownLayersGetIdsAndMenuItems)
{
    // Unlike the plain load, the load with user texts keeps all 25 layers in the list and limits
    // just the ids. The text built here is "1,1,2,1," and so on to "25,1,", with a trailing comma
    // that must do no harm.
    AddLayers(25);
    CString shown, order;
    for (int id = 1; id <= 25; ++id)
        shown.AppendFormat("%d,1,", id);
    m_app->LoadLayersWithUserPrefs(shown, order);
    const auto layers = Layers(*m_app);
    ASSERT_EQ(layers.size(), 25u);
    EXPECT_EQ(layers[19].menuId, 5120u);
    EXPECT_EQ(layers[19].popupId, 5170u);
    // Layers 21 to 25 still count as shown, but with ids of 0 they can have no menu item.
    for (unsigned i = 20; i < 25; ++i) {
        EXPECT_EQ(layers[i].show, 1);
        EXPECT_EQ(layers[i].menuId, 0u);
        EXPECT_EQ(layers[i].popupId, 0u);
    }
    MakeLayerMenu();
    m_app->InsertLayerLookupMenu(&m_popup);
    const auto items = Items(m_popup);
    // Twenty layers and the two neighbours; the anchor has been replaced. Layer 20 comes directly
    // after "Before", and layer 1 stands last of the layers.
    ASSERT_EQ(items.size(), 22u);
    EXPECT_EQ(items[1], "5120 Layer 20");
    EXPECT_EQ(items[20], "5101 Layer 1");
}

TEST_F(AppLookups, PreferenceTextsAreReadAsPairs)
{
    // Spaces around numbers and commas are skipped. In "7,x,8,1" the 7 finds no number as its
    // value, so it is not stored, and the good pair behind it is not reached either.
    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> pairs;
    } cases[] = {
        {"12,1,13,0", {{12, 1}, {13, 0}}},
        {" 12 , 1 ,13, 0 ", {{12, 1}, {13, 0}}},
        {"4,1,4,0", {{4, 0}}},  // a later pair replaces an earlier one
        {"5,1,6", {{5, 1}}},    // an incomplete pair adds nothing
        {"", {}},
        {"7,x,8,1", {}},        // reading stops where no number stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CMap<int, int, int, int> prefs;
        CRivletApp::ParseUserLayerPrefString(c.text, prefs);
        // The count is compared before the pairs, since looking up the expected ids alone would
        // not notice an additional entry.
        EXPECT_EQ(prefs.GetCount(), static_cast<INT_PTR>(c.pairs.size()));
        for (const auto& [id, value] : c.pairs) {
            int found = -1;
            EXPECT_TRUE(prefs.Lookup(id, found)) << id;
            EXPECT_EQ(found, value) << id;
        }
        // The order texts have the same form but unsigned values. Comparing the counts shows that
        // the second parser stops and replaces at the same places as the first.
        CMap<int, int, unsigned, unsigned> orders;
        CRivletApp::ParseUserSeqPrefString(c.text, orders);
        EXPECT_EQ(orders.GetCount(), static_cast<INT_PTR>(c.pairs.size()));
    }
}

TEST_F(AppLookups, TheLayerMenuIsRebuiltFromTheShownLayersLastFirst)
{
    AddLayers(3);
    MakeLayerMenu();
    m_app->LoadLayers();
    m_app->InsertLayerLookupMenu(&m_popup);
    EXPECT_EQ(Items(m_popup),
              (std::vector<std::string>{"4001 Before", "5103 Layer 3", "5102 Layer 2", "5101 Layer 1", "4002 After"}));
    EXPECT_EQ(m_popup.GetMenuState(5102, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // Rebuilt: the previous items go, the new ones take their place.
    CString shown = "2,1", order = "";
    m_app->LoadLayersWithUserPrefs(shown, order);
    // The anchor item went with the first rebuild, so this one has to find its place from the
    // layer items it put in before. Layer 2 is now the first shown layer and therefore has 5101,
    // the id layer 1 had.
    m_app->InsertLayerLookupMenu(&m_popup);
    EXPECT_EQ(Items(m_popup), (std::vector<std::string>{"4001 Before", "5101 Layer 2", "4002 After"}));

    // Nothing shown: the anchor stays, and the next rebuild starts from it.
    shown = "";
    m_app->LoadLayersWithUserPrefs(shown, order);
    m_app->InsertLayerLookupMenu(&m_popup);
    EXPECT_EQ(Items(m_popup), (std::vector<std::string>{"4001 Before", "33155 dummy", "4002 After"}));
    m_app->LoadLayers();
    m_app->InsertLayerLookupMenu(&m_popup);
    EXPECT_EQ(Items(m_popup),
              (std::vector<std::string>{"4001 Before", "5103 Layer 3", "5102 Layer 2", "5101 Layer 1", "4002 After"}));
}

TEST_F(AppLookups, AnEmptyListLeavesOneAnchorItem)
{
    MakeLayerMenu();
    m_app->LoadLayers();
    EXPECT_TRUE(m_app->m_LayerList.IsEmpty());
    // The menu's own anchor stays, the temporary one goes.
    m_app->InsertLayerLookupMenu(&m_popup);
    // Run a second time to show that nothing piles up. The text remains empty, where an anchor put
    // in by the rebuild would read "dummy".
    m_app->InsertLayerLookupMenu(&m_popup);
    EXPECT_EQ(Items(m_popup), (std::vector<std::string>{"4001 Before", "33155 ", "4002 After"}));
}

TEST_F(AppLookups, AFailingReadShowsTheDriversTextAndLeavesTheListEmpty)
{
    AddLayers(2);
    // The list is filled first, so that finding it empty later proves the failing load cleared it.
    m_app->LoadLayers();
    s_database->Execute("ALTER TABLE tsyapp.layer_lkup RENAME COLUMN layer_name TO layer_title");
    BoxRecorder boxes;
    m_app->LoadLayers();
    // Renamed back before the expectations, because a failing ASSERT leaves the test at once and
    // would otherwise leave the table without its column.
    s_database->Execute("ALTER TABLE tsyapp.layer_lkup RENAME COLUMN layer_title TO layer_name");
    EXPECT_TRUE(m_app->m_LayerList.IsEmpty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.Find("layer_name"), -1) << boxes.boxes[0].text.GetString();
    // The low four bits of a message box type hold its buttons; the mask drops the icon bits.
    EXPECT_EQ(boxes.boxes[0].type & 0xF, static_cast<UINT>(MB_OK));
}

TEST_F(AppLookups, TheLayerOfAMerchandiseLevelAndPeriod)
{
    // Has to be set before the load: without it the levels and period keys are not read from the
    // table, and there would be nothing to match.
    CPreference::WriteSetting("AUTOMATION_USED", 1);
    AddLayers(3);
    // After this, layer 2 differs from the others by its level 13, and layer 9 has no values at
    // all. Being last in the list, layer 9 is also the number a search without a match ends with.
    s_database->Execute("UPDATE tsyapp.layer_lkup SET merch_level = 13 WHERE layer_id = 2;"
                        "INSERT INTO tsyapp.layer_lkup (layer_id, layer_name, merch_level, time_id, time_level)"
                        " VALUES (9, 'Unset', NULL, NULL, NULL)");
    m_app->LoadLayers();
    struct Case {
        const char* name;
        int low, high, single;
        long level, key;
        int timeLevel;
        BOOL found;
        int layer;
    } cases[] = {
        {"all three match", 5, 5, 0, 14, 2603, 53, 1, 3},
        {"level compared", 5, 5, 0, 14, 2602, 53, 0, 9},
        {"level not compared when the bounds differ", 4, 6, 0, 14, 2602, 53, 1, 2},
        {"other time level", 5, 5, 0, 14, 2603, 52, 0, 9},
        {"single layer", 5, 5, 2, 99, 1, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPreference::WriteSetting("AUTO_MERCH_LEVEL_LOW", c.low);
        CPreference::WriteSetting("AUTO_MERCH_LEVEL_HIGH", c.high);
        CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", c.single);
        int layer = -1;
        // Level 14 with period 2602 shows the rule: with bounds 5 and 5 the level counts, layer 2
        // has 13, and the search fails on layer 9. With bounds 4 and 6 the level is ignored and
        // layer 2 matches. A single layer setting of 2 answers 2 even for level 99.
        EXPECT_EQ(CMainFrame::GetLayer(c.level, c.key, c.timeLevel, layer), c.found);
        EXPECT_EQ(layer, c.layer);
    }
}

TEST_F(AppLookups, ThePlansAskTheLayersThroughTheModelsServices)
{
    CPreference::WriteSetting("AUTOMATION_USED", 1);
    AddLayers(3);
    m_app->LoadLayers();
    // Called through the interface, so this covers the path by which code that knows only
    // CModelServices reaches the list of the application.
    CModelServices& services = *m_app;
    long timeMember = 0;
    int timeLevel = 0;
    ASSERT_TRUE(services.GetLayerPeriod(2, timeMember, timeLevel));
    EXPECT_EQ(timeMember, 2602);
    EXPECT_EQ(timeLevel, 53);
    // No layer 7 is in the list, so the period cannot be given.
    EXPECT_FALSE(services.GetLayerPeriod(7, timeMember, timeLevel));
    long layer = -1;
    EXPECT_EQ(services.GetLayer(14, 2603, 53, layer), 1);
    EXPECT_EQ(layer, 3);
    EXPECT_EQ(services.GetLayer(14, 2603, 52, layer), 0);
    EXPECT_EQ(layer, 3) << "the last layer looked at";
    EXPECT_EQ(services.GetOnlyLayoutRoot(), nullptr) << "no layout view open";
}

TEST_F(AppLookups, TheCurrentLayerIsReadOnceAndKept)
{
    // The frame object is used without a window; the question needs just the database and the
    // preferences.
    CMainFrame frame;
    int layer = -1;
    // No configuration row yet: not known, asked again next time.
    EXPECT_FALSE(frame.GetCurrentLayer(layer));
    s_database->Execute("INSERT INTO tsyapp.tess_config (config_id, auto_cycle_layer) VALUES (1, NULL)");
    // A row whose value is NULL counts as not known, just like no row, and nothing is kept from
    // it.
    EXPECT_FALSE(frame.GetCurrentLayer(layer));
    s_database->Execute("UPDATE tsyapp.tess_config SET auto_cycle_layer = 4");
    EXPECT_TRUE(frame.GetCurrentLayer(layer));
    EXPECT_EQ(layer, 4);
    s_database->Execute("UPDATE tsyapp.tess_config SET auto_cycle_layer = 6");
    // The table now says 6, but the frame answers with the 4 it read before.
    EXPECT_TRUE(frame.GetCurrentLayer(layer));
    EXPECT_EQ(layer, 4);

    // A new frame has nothing kept yet, so the setting is seen: its 3 wins over the 6 in the
    // table.
    CMainFrame single;
    CPreference::WriteSetting("AUTO_MERCH_SINGLE_LAYER", 3);
    EXPECT_TRUE(single.GetCurrentLayer(layer));
    EXPECT_EQ(layer, 3);
}


TEST_F(AppLookups, SoftlinesAndDisplayAreFoundByTheirExactNames)
{
    s_database->Execute("DELETE FROM tsyapp.merch_lkup;"
                        "INSERT INTO tsyapp.merch_lkup (merch_id, merch_name) VALUES (1, 'Hardlines'), (2, 'softlines'),"
                        " (3, 'Display')");
    auto product2 = Product(2);
    auto product3 = Product(3);
    // Only a different letter case: not softlines, and the lookup is read again each time.
    EXPECT_FALSE(m_app->IsSoftLines(product2.get()));
    EXPECT_TRUE(m_app->IsDisplayType(product3.get()));
    EXPECT_FALSE(m_app->IsDisplayType(product2.get()));
    // The earlier miss for "softlines" must not have been kept, or the corrected name would not be
    // found now.
    s_database->Execute("UPDATE tsyapp.merch_lkup SET merch_name = 'Softlines' WHERE merch_id = 2");
    EXPECT_TRUE(m_app->IsSoftLines(product2.get()));
    EXPECT_FALSE(m_app->IsSoftLines(product3.get()));
    // Found once, the key is kept.
    s_database->Execute("DELETE FROM tsyapp.merch_lkup");
    EXPECT_TRUE(m_app->IsSoftLines(product2.get()));
    EXPECT_TRUE(m_app->IsDisplayType(product3.get()));
}

TEST_F(AppLookups, AFixtureIsNeverSoftlinesAndNoQueryRuns)
{
    CDataDef fixtures(m_app->GetLorvantiDb(), HL_FIXTURE, ENTITY_LOCATION);
    // Owned here and declared before the cell, so the cell can be let go first; the reset at the
    // end does that explicitly.
    std::unique_ptr<CData> row(fixtures.NewData());
    std::unique_ptr<CCubeCell> fixture(CCellBuilder::CreateCell(HL_FIXTURE, ENTITY_LOCATION, PLANE_LOCATION));
    fixture->AddData(row.get());
    ASSERT_EQ(fixture->GetHierarchyLevel(), HL_FIXTURE);
    // The test counts on a query against the closed database showing a box. With none recorded,
    // the fixture was turned away by its level before the lookup was read.
    m_app->GetLorvantiDb()->Close();
    BoxRecorder boxes;
    EXPECT_FALSE(m_app->IsSoftLines(fixture.get()));
    EXPECT_FALSE(m_app->IsDisplayType(fixture.get()));
    EXPECT_TRUE(boxes.boxes.empty());
    fixture.reset();
}

TEST_F(AppLookups, TheLookupTablesGoIntoTheMenuCopyOnceLastFirst)
{
    std::vector<std::string> lookups;
    CObList tables;
    m_map.GetAllTables(tables);
    for (POSITION pos = tables.GetHeadPosition(); pos;) {
        auto* pTable = static_cast<CMapTable*>(tables.GetNext(pos));
        // Collected in the map's own order, which is the order the menu is expected to reverse.
        if (pTable->GetLkupFlag() == "Y")
            lookups.push_back(std::string(pTable->GetName()));
    }
    ASSERT_GT(lookups.size(), 20u);  // the schema has more lookup tables than the menu takes
    MakeLookupMenu(m_app->m_AppMenu);
    for (int round = 0; round < 2; ++round) {
        // The second round must give the same 21 items, so a repeated call adds nothing.
        m_app->InsertLookupMenu();
        CMenu* pPopup = m_app->m_AppMenu.GetSubMenu(0)->GetSubMenu(0);
        const auto items = Items(*pPopup);
        ASSERT_EQ(items.size(), 21u) << round;
        // Position 0 holds 5019 with the twentieth table, and position 19 holds 5000 with the
        // first. The menu's own item 33033 stays behind them.
        for (unsigned i = 0; i < 20; ++i)
            EXPECT_EQ(items[i], std::to_string(5019 - i) + " " + lookups[19 - i]);
        EXPECT_EQ(items[20], "33033  ");
    }
}
