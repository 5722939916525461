// Keys, rollups, saving one cell, template values, the read-only test, calculated values,
// market types and the shared constants, over rows of the real tables.
#include "CellFixture.h"

#include "BoxRecorder.h"
#include "MarketType.h"

#include "EntityBits.h"
#include "ScriptedOdbc.h"
#include "SharedConstants.h"

#include <memory>

namespace {

// The map of this suite: product facings roll up into the section's first number field, and
// a working plan measure is twice the sales.
const char* const kPrepare =
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, store_kind) VALUES (4001, 'S1', 3), (4002, 'S2', 0);"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv4loc_id, num_user1) VALUES (9001, 'SEC1', 4001, 10);"
    "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, userid) VALUES (8101, 9001, 'F1');"
    "INSERT INTO tsydata.lv10mast (lv10mast_id, name, short_name, order_code) VALUES (8001, 'Cola', 'COLA', 'OC-1');"
    "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, facings_wide) VALUES (7001, 8001, 9001, 1);"
    "INSERT INTO tsydata.mfinc (mfinc_id, merch_id) VALUES (501, 12);"
    "INSERT INTO tsydata.mplan (mplan_id, merch_id, measure1) VALUES (601, 12, 21.5);"
    "UPDATE tsyapp.map_fields SET rollup = 1, rollup_target = (SELECT field_id FROM tsyapp.map_fields "
    "  WHERE table_no = 14 AND column_name = 'num_user1') WHERE table_no = 20 AND column_name = 'facings_wide';"
    "UPDATE tsyapp.map_fields SET calculation = '{15204} * 2' WHERE field_id = 25226;"
    "UPDATE tsyapp.map_fields SET template_field_id = (SELECT field_id FROM tsyapp.map_fields "
    "  WHERE table_no = 19 AND column_name = 'short_name') WHERE table_no = 20 AND column_name = 'plan_section_id';"
    "INSERT INTO tsyapp.map_shared_attributes (pair_no, kind, source_level, source_entity, source_field_id, "
    "  target_level, target_entity, target_field_id) SELECT 900, 1, 10, 1, s.field_id, 10, 2, t.field_id "
    "  FROM tsyapp.map_fields s, tsyapp.map_fields t WHERE s.table_no = 19 AND s.column_name = 'order_code' "
    "  AND t.table_no = 20 AND t.column_name = 'share_mode';"
    "UPDATE tsyapp.map_fields SET calculation = '{15204} / 0' WHERE field_id = 25229;";

// Sets up a product on row 7001 linked to its master 8001, a section on row 9001 and a fixture
// cell without a row. No cell has a parent at the start; a test that needs ancestors attaches them
// itself. The cells and their rows are new for each test, while the tables are shared by the
// suite, so whatever a test saves stays visible to the later ones.
class CellKeys : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kPrepare); }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override
    {
        // The rollup switch is static and so shared by all cells. It is set here and again in
        // TearDown, so that a test that turns it off, even one that stops early, does not affect
        // the next.
        CCubeCell::EnableRollups(1);
        m_product.AddData(Read(10, ENTITY_LOCATION, "lv10loc_id = 7001"));
        m_master.AddData(Read(10, ENTITY_MASTER, "lv10mast_id = 8001"));
        m_section.AddData(Read(7, ENTITY_LOCATION, "lv7loc_id = 9001"));
        m_product.UpdateLinkTo(&m_master, 0, 0);
    }
    void TearDown() override
    {
        CCubeCell::EnableRollups(1);
        // Links and parents point at cells that are members of the fixture or locals of a test, so
        // they are undone before anything is destroyed. The base TearDown comes last because it
        // deletes the rows that the cells still refer to.
        m_product.BreakLinks();
        // Naming CRelative calls its own SetParent directly, rather than the form with two
        // arguments that the rollup tests use to attach a parent.
        m_product.CRelative::SetParent(nullptr);
        m_fixture.CRelative::SetParent(nullptr);
        CellFixture::TearDown();
    }

    EntityCell m_product{ENTITY_LOCATION, ENTITY_MASTER | ENTITY_LOCATION_ROLL};
    EntityCell m_master{ENTITY_MASTER, 0};
    EntityCell m_section{ENTITY_LOCATION, ENTITY_MASTER};
    EntityCell m_fixture{ENTITY_LOCATION, ENTITY_MASTER};
};

TEST_F(CellKeys, KeyTextsComeFromThePrimaryRow)
{
    ASSERT_EQ(m_product.GetNumPrimaryKeys(), 1);
    EXPECT_EQ(m_product.GetPrimaryKeyAt(0), Fid(1, 10, ENTITY_LOCATION));
    CString key;
    ASSERT_TRUE(m_product.CreatePrimaryKey(key));
    EXPECT_EQ(AsText(key), "7001");
    EXPECT_GT(m_product.GetNumForeignKeys(), 0);
    // The same string receives every key in turn, so each text is checked before the next call.
    EXPECT_FALSE(m_product.CreateSecondaryKey(key));  // the position has no secondary key
    m_fixture.AddData(Read(8, ENTITY_LOCATION, "lv8loc_id = 8101"));
    // The foreign key is read from the fixture's row, whose lv7loc_id is 9001; no parent cell is
    // attached here.
    ASSERT_TRUE(m_fixture.CreateForeignKey(ENTITY_LOCATION, key));  // its section
    EXPECT_EQ(AsText(key), "9001");
    HL_TYPE level = HL_NONE;
    // The level is an output: it starts as HL_NONE and comes back as the level that the parent key
    // belongs to.
    ASSERT_TRUE(m_fixture.CreateParentKey(level, key));
    EXPECT_EQ(level, HL_SECTION);
    EXPECT_EQ(AsText(key), "9001");
    // With one key the only valid index is 0; an index past the end raises instead of returning 0.
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { m_product.GetPrimaryKeyAt(1); }));
    // A cell without rows or a primary entity has no keys and reports failure without raising.
    CCubeCell bare;
    EXPECT_EQ(bare.GetNumPrimaryKeys(), 0);
    EXPECT_FALSE(bare.CreatePrimaryKey(key));
}

TEST_F(CellKeys, RowNamesItsAncestorsLevelByLevel)
{
    EXPECT_EQ(m_product.GetLevelFieldIdForChildrenAt(HL_SECTION), Fid(10, 10, ENTITY_LOCATION));
    EXPECT_EQ(m_product.GetLevelFieldIdForChildrenAt(HL_PRODUCT), 0);
    // The level goes in as the last one handled and comes out as the one found, so repeated calls
    // walk down from the section to the fixture and the subfixture. When nothing is left above the
    // product the result is 0 and the level stays put, which gives a loop its end.
    HL_TYPE level = HL_SECTION;
    EXPECT_EQ(m_product.GetNextLevelFieldIdForChildren(level), Fid(11, 10, ENTITY_LOCATION));
    EXPECT_EQ(level, HL_FIXTURE);
    EXPECT_EQ(m_product.GetNextLevelFieldIdForChildren(level), Fid(12, 10, ENTITY_LOCATION));
    EXPECT_EQ(level, HL_SUBFIXTURE);
    EXPECT_EQ(m_product.GetNextLevelFieldIdForChildren(level), 0);  // its own level is next
    EXPECT_EQ(level, HL_SUBFIXTURE);
}

TEST_F(CellKeys, MarketFinanceKeyJoinsHistoryAndPlanKeys)
{
    // The primary entity has no row of its own here; the keys come from the history row and the
    // plan row, in that order.
    EntityCell cell(ENTITY_MARKET_FINANCIALS, 0, ENTITY_HISTORY | ENTITY_PLAN);
    cell.AddData(Read(1, ENTITY_HISTORY, "mfinc_id = 501"));
    cell.AddData(Read(1, ENTITY_PLAN, "mplan_id = 601"));
    ASSERT_EQ(cell.GetNumPrimaryKeys(), 2);
    EXPECT_EQ(cell.GetPrimaryKeyAt(0), Column(1, ENTITY_HISTORY, "mfinc_id"));
    EXPECT_EQ(cell.GetPrimaryKeyAt(1), Column(1, ENTITY_PLAN, "mplan_id"));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { cell.GetPrimaryKeyAt(2); }));
    CString key;
    ASSERT_TRUE(cell.CreatePrimaryKey(key));
    // The two keys, 501 and 601, are joined without a separator.
    EXPECT_EQ(AsText(key), "501601");
}

TEST_F(CellKeys, ChangedNumberRollsIntoTheSectionOnlyWithRollupsOn)
{
    m_product.SetParent(&m_section, 0);
    CDV facings = Number(3);
    CCubeCell::EnableRollups(0);
    // The product goes from 1 to 3 facings with rollups off, so the section keeps its 10.
    ASSERT_TRUE(m_product.SetValue(403, &facings));
    EXPECT_DOUBLE_EQ(m_section.GetDoubleValue(Column(7, ENTITY_LOCATION, "num_user1")), 10);

    CCubeCell::EnableRollups(1);
    facings = Number(5);
    ASSERT_TRUE(m_product.SetValue(403, &facings));  // 3 to 5: the section gains 2
    // The rollup adds the difference between the new value and the one held just before: 10 + (5 -
    // 3) = 12. The step from 1 to 3 made while rollups were off is not caught up, which would have
    // given 14.
    EXPECT_DOUBLE_EQ(m_section.GetDoubleValue(Column(7, ENTITY_LOCATION, "num_user1")), 12);
}

TEST_F(CellKeys, RollupWithoutMatchingAncestorEndsAtTheTop)
{
    m_fixture.AddData(Read(8, ENTITY_LOCATION, "lv8loc_id = 8101"));
    // The product's row still names section 9001, but a rollup follows the parent pointers and not
    // the keys in the row. The walk ends at the fixture and the loaded section keeps its 10.
    m_product.SetParent(&m_fixture, 0);  // no section above the fixture
    CDV facings = Number(7);
    ASSERT_TRUE(m_product.SetValue(403, &facings));
    EXPECT_EQ(m_product.GetIntValue(403), 7);
    EXPECT_DOUBLE_EQ(m_section.GetDoubleValue(Column(7, ENTITY_LOCATION, "num_user1")), 10);
}

TEST_F(CellKeys, SavingOneCellWritesEveryRowInOneTransaction)
{
    // Removes what an earlier pass of this test may have left in the same database, since the
    // insert would otherwise meet a taken key.
    Execute("DELETE FROM tsydata.lv7mast WHERE lv7mast_id = 9501; DELETE FROM tsydata.lv7loc WHERE lv7loc_id = 9501");
    // The master is one of the cell's own entities here and not a link, so one cell holds rows of
    // two tables and a single save covers both.
    EntityCell cell(ENTITY_LOCATION, 0, ENTITY_MASTER);
    CData* pMaster = NewRow(7, ENTITY_MASTER);
    CData* pSection = NewRow(7, ENTITY_LOCATION);
    CDV id = Number(9501), code = Textual("NEW1");
    pMaster->SetValue(Fid(1, 7, ENTITY_MASTER), &id, nullptr);
    pSection->SetValue(Fid(1, 7, ENTITY_LOCATION), &id, nullptr);
    pSection->SetValue(Fid(67, 7, ENTITY_LOCATION), &code, nullptr);
    cell.AddData(pMaster);
    cell.AddData(pSection);
    // NewRow marks its rows as added, and the cell takes its state from them.
    ASSERT_EQ(cell.GetCellState(), CELL_NEW);
    ASSERT_TRUE(cell.Save());
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7mast WHERE lv7mast_id = 9501"), "1");
    EXPECT_EQ(Query("SELECT lv7loc_userid FROM tsydata.lv7loc WHERE lv7loc_id = 9501"), "NEW1");
    // A successful save resets the state of the cell and of its rows.
    EXPECT_EQ(cell.GetCellState(), CELL_UNCHANGED);
    EXPECT_EQ(pSection->GetDataState(), CData::dataUnchanged);
}

TEST_F(CellKeys, SaveRollsBackWhenOneRowFails)
{
    Execute("DELETE FROM tsydata.lv7mast WHERE lv7mast_id = 9502");
    EntityCell cell(ENTITY_LOCATION, 0, ENTITY_MASTER);
    CData* pMaster = NewRow(7, ENTITY_MASTER);
    CData* pSection = NewRow(7, ENTITY_LOCATION);
    // The master's id is free while the section's is already stored, so one insert is valid and
    // the other must fail on the key.
    CDV id = Number(9502), taken = Number(9001);
    pMaster->SetValue(Fid(1, 7, ENTITY_MASTER), &id, nullptr);
    pSection->SetValue(Fid(1, 7, ENTITY_LOCATION), &taken, nullptr);  // the key of a stored section
    cell.AddData(pMaster);
    cell.AddData(pSection);
    EXPECT_FALSE(cell.Save());
    EXPECT_FALSE(s_db->IsInTransaction());
    // The valid master row must not remain either: the rows of a cell are stored together or not
    // at all.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7mast WHERE lv7mast_id = 9502"), "0");
    EXPECT_EQ(pMaster->GetDataState(), CData::dataNew);  // kept for the next save
    EXPECT_EQ(cell.GetCellState(), CELL_NEW);

    // A cell without rows has nothing to save. That counts as failure, and no transaction may stay
    // open after it.
    CCubeCell empty;
    EXPECT_FALSE(empty.Save());
    EXPECT_FALSE(s_db->IsInTransaction());
}

TEST_F(CellKeys, SaveThatRaisesRollsBackSoThatLaterSavesAreKept)
{
    Execute("DELETE FROM tsydata.lv7mast WHERE lv7mast_id IN (9503, 9504)");
    EntityCell failing(ENTITY_LOCATION, 0, ENTITY_MASTER);
    CData* pFailing = NewRow(7, ENTITY_MASTER);
    CDV id = Number(9503);
    pFailing->SetValue(Fid(1, 7, ENTITY_MASTER), &id, nullptr);
    failing.AddData(pFailing);
    bool raised = false;
    {
        // The block limits the scripted driver to the failing save; the queries and the save
        // further down need the real database.
        testsupport::ScriptedOdbc odbc;
        // The exception comes up from inside the statement and so leaves Save by unwinding, a path
        // on which no return value leads to the rollback.
        odbc.RaiseOnNextStatement([] { AfxThrowMemoryException(); });
        try {
            failing.Save();
        } catch (CMemoryException* e) {
            // MFC exceptions are thrown as pointers, and whoever catches one must delete it.
            e->Delete();
            raised = true;
        }
    }
    ASSERT_TRUE(raised);
    // If the transaction stayed open, the next save on this connection would fall inside it and
    // its rows could be lost with it.
    EXPECT_FALSE(s_db->IsInTransaction());

    EntityCell later(ENTITY_LOCATION, 0, ENTITY_MASTER);
    CData* pLater = NewRow(7, ENTITY_MASTER);
    CDV laterId = Number(9504);
    pLater->SetValue(Fid(1, 7, ENTITY_MASTER), &laterId, nullptr);
    later.AddData(pLater);
    ASSERT_TRUE(later.Save());
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7mast WHERE lv7mast_id = 9504"), "1");
}

TEST_F(CellKeys, TemplateValuesFillTheRowsWithoutChangingTheState)
{
    EntityCell cell(ENTITY_LOCATION, 0);
    CData* pRow = NewRow(10, ENTITY_LOCATION);
    // NewRow marks the row as new. Clearing that first lets the last check show that template
    // values leave the state alone.
    pRow->ClearDataState();
    cell.AddData(pRow);
    // A null template is accepted and fills nothing, so the field is still empty.
    cell.AddTemplateValues(nullptr);
    EXPECT_EQ(Text(cell, 999), "");
    cell.AddTemplateValues(&m_master);
    // The suite's map names the master's short_name as the template of plan_section_id, so the
    // value COLA crosses from one entity's row to the other's.
    EXPECT_EQ(Text(cell, 999), "COLA");
    EXPECT_EQ(cell.GetCellState(), CELL_UNCHANGED);
}

TEST_F(CellKeys, SharedAttributesGoFromOneCellToAnother)
{
    EntityCell position(ENTITY_LOCATION, 0);
    position.AddData(NewRow(10, ENTITY_LOCATION));
    const WORD shareMode = Column(10, ENTITY_LOCATION, "share_mode");
    // This form writes straight into the target cell. Pair 900 of the suite's map leads from the
    // master's order_code to the position's share_mode.
    CCubeCell::CopySharedAttributes(&m_master, &position, 0);
    EXPECT_EQ(Text(position, shareMode), "OC-1");

    CObList values;
    // This form needs no target cell: it collects the values in a list for a given entity and
    // level. The second call finds the target field already listed and adds nothing.
    CCubeCell::CopySharedAttributes(&m_master, ENTITY_LOCATION, HL_PRODUCT, nullptr, values, 0);
    CCubeCell::CopySharedAttributes(&m_master, ENTITY_LOCATION, HL_PRODUCT, nullptr, values, 0);
    ASSERT_EQ(values.GetCount(), 1);  // each target field once
    auto* pValue = static_cast<SharedFieldValue*>(values.GetHead());
    EXPECT_EQ(pValue->m_wFieldId, shareMode);
    EXPECT_EQ(AsText(pValue->m_value.GetString()), "OC-1");
    // The list does not own its entries, so the caller frees them.
    delete pValue;
}

TEST_F(CellKeys, ForeignKeysTakeTheValuesOfTheFieldsTheyName)
{
    EntityCell fixture(ENTITY_LOCATION, ENTITY_MASTER);
    fixture.AddData(NewRow(8, ENTITY_LOCATION));
    // The blank row has no section id yet; SetForeignKeys takes it from the parent, so the parent
    // must be attached first.
    fixture.CRelative::SetParent(&m_section);
    fixture.SetForeignKeys();
    EXPECT_EQ(fixture.GetLongValue(10), 9001);  // its section's id
    fixture.CRelative::SetParent(nullptr);
}

TEST_F(CellKeys, MergingAndTakingOverValues)
{
    // MakeCopy hands over a new cell that the caller must delete.
    std::unique_ptr<CCubeCell> edited(m_product.MakeCopy(0, 0));
    CDV facings = Number(9);
    ASSERT_TRUE(edited->SetValue(403, &facings));
    edited->CRelative::SetParent(&m_section);
    // Merging takes over the parent as well as the changed value; the product had no parent before
    // this line.
    m_product += *edited;
    EXPECT_EQ(m_product.GetIntValue(403), 9);
    EXPECT_EQ(m_product.GetParent(), &m_section);
    edited->CRelative::SetParent(nullptr);

    // A second loaded instance of the same product: its row merges into this one's, its
    // links and its parent come along.
    EntityCell twin(ENTITY_LOCATION, ENTITY_MASTER);
    // Reads the stored row a second time, giving a separate object with the same key.
    CData* pTwinRow = Read(10, ENTITY_LOCATION, "lv10loc_id = 7001");
    CDV placed = Number(0);
    pTwinRow->SetValue(Fid(439, 10, ENTITY_LOCATION), &placed, nullptr);
    twin.AddData(pTwinRow);
    twin.UpdateLinkTo(&m_master, 0, 0);
    EntityCell single(ENTITY_LOCATION, ENTITY_MASTER);
    single.AddData(NewRow(10, ENTITY_LOCATION));
    single.Add(&twin);
    // A count of one shows that the row was merged into the blank one already there, not added
    // beside it.
    EXPECT_EQ(single.GetDataList().GetCount(), 1);
    EXPECT_EQ(single.GetIntValue(439), 0);
    EXPECT_EQ(single.GetSingleLink(ENTITY_MASTER), &m_master);
    // Both cells now link to the master, which outlives them, so each has to break its own link
    // before it goes out of scope.
    twin.BreakLinks();
    single.BreakLinks();
}

TEST_F(CellKeys, PositionFieldsOfADrawnStoreAreReadOnly)
{
    EntityCell store(ENTITY_LOCATION, 0), plain(ENTITY_LOCATION, 0);
    // The two stores differ in store_kind, 3 for this one and 0 for the other, and the position
    // field is locked only in the first.
    store.AddData(Read(4, ENTITY_LOCATION, "lv4loc_id = 4001"));  // taken from a CAD drawing
    plain.AddData(Read(4, ENTITY_LOCATION, "lv4loc_id = 4002"));
    CMapField* pPosition = nullptr;
    CMapField* pColour = nullptr;
    CMapField* pTotal = nullptr;
    ASSERT_TRUE(s_map->GetField(Fid(14, 4, ENTITY_LOCATION), pPosition));
    ASSERT_TRUE(s_map->GetField(Fid(13, 4, ENTITY_LOCATION), pColour));
    ASSERT_TRUE(s_map->GetField(Column(4, ENTITY_LOCATION, "total_items"), pTotal));
    EXPECT_TRUE(store.IsFieldReadOnly(pPosition));
    EXPECT_FALSE(store.IsFieldReadOnly(pColour));
    EXPECT_FALSE(plain.IsFieldReadOnly(pPosition));
    EXPECT_TRUE(plain.IsFieldReadOnly(pTotal));  // not editable anywhere
    m_section.CRelative::SetParent(&store);
    // The field belongs to the store's level, yet the section can be asked about it: the answer
    // comes from the store above.
    EXPECT_TRUE(m_section.IsFieldReadOnly(pPosition));  // the store above decides
    // The store is a local while the section belongs to the fixture, so the pointer would dangle
    // once the test returns.
    m_section.CRelative::SetParent(nullptr);
}

TEST_F(CellKeys, CalculatedValuesAreEvaluatedOnTheCell)
{
    EntityCell plan(ENTITY_PLAN, 0);
    plan.AddData(Read(1, ENTITY_PLAN, "mplan_id = 601"));
    // The field's formula is {15204} * 2, and the row holds 21.5, which gives 43.
    EXPECT_DOUBLE_EQ(plan.GetDoubleValue(25226), 43);
    CDV broken;
    // The call succeeds even though the formula divides by zero; the failure is carried by the
    // value, so callers must ask IsBadValue as well.
    ASSERT_TRUE(plan.GetValue(25229, &broken));  // a division by zero
    EXPECT_TRUE(broken.IsBadValue());

    BoxRecorder boxes;
    CDV missing;
    // A calculated field that has no usable formula is treated more strictly than a bad result: a
    // box is shown and a CUserException is raised.
    EXPECT_TRUE(Raises<CUserException>([&] { plan.GetValue(25227, &missing); }));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(AsText(boxes.boxes[0].text).find("Field 25227 is defined as a calculation"), std::string::npos);
}

TEST_F(CellKeys, StoredCalculatedValueIsRefreshedWhenItDiffers)
{
    EntityCell plan(ENTITY_PLAN, 0);
    CData* pRow = Read(1, ENTITY_PLAN, "mplan_id = 601");
    plan.AddData(pRow);
    CDV stale = Number(1);
    // The last argument is the one Read uses for stored values, so the 1 stands in for an outdated
    // result that was loaded.
    pRow->SetValue(25226, &stale, nullptr, 1);
    plan.UpdateCalculatedValues();
    CDV held;
    // The row is asked directly because the cell would calculate the field anew and hide what is
    // really held.
    pRow->GetValue(25226, &held);
    double number = 0;
    ASSERT_TRUE(held.GetNum(&number));
    EXPECT_DOUBLE_EQ(number, 43);
    // The refreshed value also marks the field as changed in the row.
    EXPECT_TRUE(pRow->FieldChanged(25226));
}

TEST(MarketTypes, MerchandiseLevelsAndMarketTypesConvertBothWays)
{
    for (int level = 0; level <= 80; ++level) {
        // Levels 11 to 20 map to types 1 to 10, so level 15 gives 5; the levels outside that range
        // give 0.
        const int expected = level >= 11 && level <= 20 ? level - 10 : 0;
        EXPECT_EQ(PlaneGetMarketType(static_cast<HL_TYPE>(level)), expected) << level;
        // The two functions differ at level 70 alone, which GetMarketType returns as it is.
        EXPECT_EQ(GetMarketType(static_cast<HL_TYPE>(level)), level == 70 ? 70 : expected) << level;
    }
    // The way back covers types 1 to 10 only: 5 gives 15, while 70 gives 0 and does not return to
    // its level. Starting at -1 includes a negative type.
    for (int type = -1; type <= 80; ++type)
        EXPECT_EQ(GetMarketLevel(type), type >= 1 && type <= 10 ? type + 10 : 0) << type;
}

TEST(SharedConstants, FifteenInTheirOrder)
{
    // Several values occur more than once, so a constant is identified by its position and not by
    // its number.
    const float expected[15] = {0.5f, 0.1f, 0.01f, 0.2f, 0.2f, 0.001f, 0.01f, 0.0f,
                                0.01f, 0.007f, 0.2f, 0.0254f, 0.0508f, 0.0762f, 0.2286f};
    for (int i = 0; i < 15; ++i)
        EXPECT_FLOAT_EQ(TSX_SHARED_CONSTANTS[i], expected[i]) << "position " << i + 1;
    EXPECT_EQ(TSX_TOLERANCE, TSX_HUNDREDTH);
}

}  // namespace
