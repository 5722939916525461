// The sub-assortment set of a plan: its rows as a fresh set and a grown one name and colour
// them, the cells of rows taken away, the allocation shares from the stores' values of the
// allocation field, a SKU's share rounded to two decimals, the save read back and the master
// assortment's plane.
#include "PlanWindowFixture.h"

#include "cluster/AxisStoreList.h"
#include "cluster/Store.h"
#include "cluster/SubAssortmentSet.h"


#include "DialogHooks.h"
#include "FilterExp.h"
#include "Plane.h"
#include "ViewCfg.h"

#include "DV.h"
#include "DataDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const WORD kSubSales = 19133;  // market financials, measure1

class SubAssortments : public plantest::PlanWindowTest {
protected:
    void SetUp() override
    {
        PlanWindowTest::SetUp();
        m_doc = std::make_unique<CAssortmentDoc>();
        m_doc->m_XAxis.Level = HL_STORE;
        m_doc->m_YAxis.Level = HL_STORE;
        m_doc->m_XAxis.NumGroups = 2;
        m_doc->m_pStoreList = new CAxisStoreList(m_doc.get());
        m_set = m_doc->m_pSubAssortmentSet;
    }
    void TearDown() override
    {
        m_doc.reset();
        PlanWindowTest::TearDown();
    }
    // A store in a cell with its sales (none when negative) and inclusion.
    void AddStore(int cell, double sales, int included = 1)
    {
        auto* pStore = new CStore(static_cast<long>(m_doc->m_pStoreList->m_XStores.size()) + 1, m_doc.get());
        pStore->m_ClusterIndex = cell;
        pStore->m_Included = included;
        pStore->m_pXKpiCell = plantest::MarketRowCell(*m_doc, kSubSales, sales);
        m_doc->m_pStoreList->AddStore(pStore);
    }
    static std::string Name(const SubAssortmentEntry& row) { return static_cast<LPCTSTR>(row.description); }

    std::unique_ptr<CAssortmentDoc> m_doc;
    CSubAssortmentSet* m_set = nullptr;
};

}  // namespace

TEST_F(SubAssortments, AFreshSetNamesAndColoursItsRowsAndAGrownOneTakesNamesAndColoursNotInUse)
{
    ASSERT_NE(m_set, nullptr);
    EXPECT_EQ(m_set->m_pDoc, m_doc.get());
    EXPECT_TRUE(m_set->IsModified());
    m_set->SetCount(4);
    EXPECT_EQ(m_set->GetCount(), 4);
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Name(m_set->GetEntry(i)), "SubAssortment " + std::to_string(i));
        EXPECT_EQ(m_set->GetEntry(i).color, CAssortmentDoc::m_ColorList[i]);
        EXPECT_EQ(m_set->GetEntry(i).top, i * 20 + 125);
        EXPECT_EQ(m_set->GetEntry(i).id, 0);
    }
    // Row 2 takes palette colour 6 and row 3 the name "SubAssortment 6": growing to 6 names
    // the new rows from 5 on, skipping 6, and colours them from palette index 1 on, skipping
    // the colours rows 1 to 4 have.
    m_set->GetEntry(2).color = CAssortmentDoc::m_ColorList[6];
    m_set->GetEntry(3).description = "SubAssortment 6";
    m_set->SetModified(FALSE);
    m_set->SetCount(6);
    EXPECT_TRUE(m_set->IsModified());
    EXPECT_EQ(Name(m_set->GetEntry(4)), "SubAssortment 4") << "kept";
    EXPECT_EQ(Name(m_set->GetEntry(5)), "SubAssortment 5");
    EXPECT_EQ(Name(m_set->GetEntry(6)), "SubAssortment 7");
    EXPECT_EQ(Name(m_set->GetEntry(7)), "SubAssortment 8");
    // In use by rows 1 to 4: colours 1, 6, 3 and 4; new rows take 2, 5, 7.
    EXPECT_EQ(m_set->GetEntry(5).color, CAssortmentDoc::m_ColorList[2]);
    EXPECT_EQ(m_set->GetEntry(6).color, CAssortmentDoc::m_ColorList[5]);
    EXPECT_EQ(m_set->GetEntry(7).color, CAssortmentDoc::m_ColorList[7]);
    EXPECT_EQ(m_set->GetEntry(2).color, CAssortmentDoc::m_ColorList[6]) << "moved with its row";

    // Fewer rows keep the table; the cells of the rows taken away are unassigned.
    m_set->SetCellCount(4);
    for (int cell = 0; cell < 4; ++cell)
        m_set->SetCell(cell, cell + 3);
    m_set->SetCount(4);
    EXPECT_EQ(m_set->GetCell(0), 3);
    EXPECT_EQ(m_set->GetCell(1), 4);
    EXPECT_EQ(m_set->GetCell(2), 0);
    EXPECT_EQ(m_set->GetCell(3), 0);
    EXPECT_EQ(Name(m_set->GetEntry(5)), "SubAssortment 5") << "the row stays in the table";
    // A larger cell array keeps its cells; the new ones are unassigned.
    m_set->SetCellCount(6);
    EXPECT_EQ(m_set->GetCell(1), 4);
    EXPECT_EQ(m_set->GetCell(5), 0);
    EXPECT_EQ(m_set->GetCell(6), 0) << "outside the cells";
}

TEST_F(SubAssortments, SharesWeighEachRowsStoresByTheirAverageValueAndExcludedStoresCountOnly)
{
    m_set->SetCount(2);
    m_set->SetCellCount(2);
    m_set->SetCell(0, 1);
    m_set->SetCell(1, 2);
    m_set->m_AllocationField = kSubSales;
    // Row 1: 100 and 300 (average 200, two stores: 400); row 2: 200 and an excluded 1000
    // (average 200 of the included one, two stores: 400).
    AddStore(0, 100);
    AddStore(0, 300);
    AddStore(1, 200);
    AddStore(1, 1000, 0);
    m_set->CalculateAllocation();
    EXPECT_EQ(m_set->GetEntry(1).storeCount, 2);
    EXPECT_EQ(m_set->GetEntry(2).storeCount, 2);
    EXPECT_DOUBLE_EQ(m_set->GetEntry(1).allocation, 50);
    EXPECT_DOUBLE_EQ(m_set->GetEntry(2).allocation, 50);

    // A store without a value adds 0 to its row's average.
    AddStore(1, -1);
    m_set->CalculateAllocation();
    // Row 2: (200 + 0) / 2 included, times 3 stores = 300 against row 1's 400.
    EXPECT_DOUBLE_EQ(m_set->GetEntry(1).allocation, 400.0 * 100 / 700);
    EXPECT_DOUBLE_EQ(m_set->GetEntry(2).allocation, 300.0 * 100 / 700);

    // Values that sum to 0 are not scaled.
    m_set->m_AllocationField = 0;
    m_set->CalculateAllocation();
    EXPECT_DOUBLE_EQ(m_set->GetEntry(1).allocation, 0);
    EXPECT_EQ(m_set->GetEntry(2).storeCount, 3);
}

TEST_F(SubAssortments, ASkusShareHasTwoDecimalsAndAnExactHalfGoesDown)
{
    m_set->SetMasterSkuIds({501, 502});
    m_set->SetCount(3);
    EXPECT_EQ(m_set->FindIndex(502), 1);
    EXPECT_EQ(m_set->FindIndex(503), -1);
    for (int r = 1; r <= 3; ++r) {
        ASSERT_EQ(m_set->GetEntry(r).carried.size(), 2u);
        EXPECT_EQ(m_set->GetEntry(r).carried[0], 1) << "a new row carries every SKU";
        m_set->GetEntry(r).storeCount = 1;
    }
    struct Case {
        double share;  // row 1's allocation; row 2 takes the rest of 100
        double percent;
    };
    for (const Case& c : {Case{12.125, 12.12}, Case{12.1251, 12.13}, Case{12.12, 12.12}, Case{50, 50}}) {
        m_set->GetEntry(1).allocation = c.share;
        m_set->GetEntry(2).allocation = 100 - c.share;
        m_set->GetEntry(3).allocation = 40;
        m_set->GetEntry(3).carried[0] = 0;  // row 3 does not carry SKU 0
        EXPECT_DOUBLE_EQ(m_set->GetAllocationPercent(1, 0), c.percent) << c.share;
    }
    // Among the rows that carry SKU 1 (all three: 50 + 50 + 40), row 3 has 40 / 140.
    EXPECT_DOUBLE_EQ(m_set->GetAllocationPercent(3, 1), 28.57);
    EXPECT_EQ(m_set->GetAllocationPercent(3, 0), 0) << "not carried";
    m_set->GetEntry(2).storeCount = 0;
    EXPECT_EQ(m_set->GetAllocationPercent(2, 1), 0) << "no stores";
    // A SKU that no row with stores carries gives 0 for every row.
    for (int r = 1; r <= 3; ++r)
        m_set->GetEntry(r).carried[1] = 0;
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(m_set->GetAllocationPercent(r, 1), 0) << r;
    // A master assortment with a third SKU: every row's flags follow, the new one not carried.
    m_set->SetMasterSkuIds({501, 502, 503});
    for (int r = 1; r <= 3; ++r) {
        ASSERT_EQ(m_set->GetEntry(r).carried.size(), 3u);
        EXPECT_EQ(m_set->GetEntry(r).carried[2], 0);
    }
}

TEST_F(SubAssortments, LoadReadsThePlansRowsItsAllocationFieldTheSkusARowDoesNotCarryAndTheCells)
{
    Execute("UPDATE tsydata.lv9spx_mast SET alloc_field_id = 19133 WHERE assortment_id = 1;"
            "DELETE FROM tsydata.lv10spx_groups WHERE assortment_id = 1;"
            "INSERT INTO tsydata.lv10spx_groups (lv10spx_groups_id, assortment_id, spx_mast_id, cell_no) VALUES"
            " (9951, 1, 12, 0), (9952, 1, 11, 1), (9953, 1, 99, 2), (9954, 1, 11, 9)");
    m_doc->m_AssortmentId = 1;
    ASSERT_EQ(m_set->Load(1), 2) << "the cereal plan's large and small stores";
    EXPECT_FALSE(m_set->IsModified());
    EXPECT_EQ(Name(m_set->GetEntry(0)), "NULL");
    EXPECT_EQ(Name(m_set->GetEntry(1)), "Large Stores");
    EXPECT_EQ(Name(m_set->GetEntry(2)), "Small Stores");
    EXPECT_EQ(m_set->GetEntry(1).id, 11);
    EXPECT_EQ(m_set->GetEntry(1).color, 255u);
    EXPECT_EQ(m_set->GetEntry(2).color, 65280u);
    EXPECT_EQ(m_set->GetEntry(2).storeCount, 4);
    EXPECT_DOUBLE_EQ(m_set->GetEntry(2).allocation, 0.5);
    EXPECT_EQ(m_set->m_AllocationField, kSubSales);

    // The master SKUs in query order; the small stores do not carry every third product.
    const std::string ids = Query("SELECT string_agg(lv10spx_sku_id::text, ',') FROM tsydata.lv10spx_sku WHERE"
                                  " assortment_id = 1 AND clearance = 0");
    ASSERT_FALSE(ids.empty());
    int skus = 0, uncarried = 0;
    for (size_t start = 0; start < ids.size();) {
        const size_t end = std::min(ids.find(',', start), ids.size());
        const std::string id = ids.substr(start, end - start);
        start = end + 1;
        const int k = m_set->FindIndex(std::stol(id));
        ASSERT_GE(k, 0) << id;
        ++skus;
        EXPECT_EQ(m_set->GetEntry(1).carried[static_cast<size_t>(k)], 1) << id;
        const std::string included =
            Query("SELECT included FROM tsydata.lv10spx_subsku WHERE spx_mast_id = 12 AND lv10spx_sku_id = " + id);
        EXPECT_EQ(std::to_string(m_set->GetEntry(2).carried[static_cast<size_t>(k)]), included) << id;
        uncarried += included == "0";
    }
    EXPECT_EQ(m_set->GetMasterSkuCount(), skus);
    EXPECT_GT(uncarried, 0);

    // Cell 0 the small stores, cell 1 the large; a vanished sub-assortment and a cell outside
    // the grid are ignored.
    m_set->SetCellCount(4);
    m_set->LoadCellAssignments(1);
    EXPECT_EQ(m_set->GetCell(0), 2);
    EXPECT_EQ(m_set->GetCell(1), 1);
    EXPECT_EQ(m_set->GetCell(2), 0);
    EXPECT_EQ(m_set->GetCell(3), 0);

    // A plan without sub-assortments leaves a set unsized.
    CSubAssortmentSet fresh;
    fresh.m_pDoc = m_doc.get();
    EXPECT_EQ(fresh.Load(3), 0);
    EXPECT_EQ(fresh.GetCount(), 0);
    Execute("UPDATE tsydata.lv9spx_mast SET alloc_field_id = 0 WHERE assortment_id = 1;"
            "DELETE FROM tsydata.lv10spx_groups WHERE lv10spx_groups_id BETWEEN 9951 AND 9954");
}

TEST_F(SubAssortments, SaveWritesTheRowsCellsSharesAndAllocationFieldAndAFailedOneKeepsTheStoredPlan)
{
    // The small stores (12) keep two cell rows, cells 1 and 3: only cell 2 is left them. The
    // large stores' cell 0 holds no store; a new third sub-assortment takes cell 3.
    Execute("DELETE FROM tsydata.lv10spx_groups WHERE assortment_id = 1;"
            "INSERT INTO tsydata.lv10spx_groups (lv10spx_groups_id, assortment_id, spx_mast_id, cell_no) VALUES"
            " (9960, 1, 11, 0), (9961, 1, 12, 1), (9962, 1, 12, 3)");
    m_doc->m_AssortmentId = 1;
    ASSERT_EQ(m_set->Load(1), 2);
    m_set->SetCellCount(4);
    m_set->LoadCellAssignments(1);
    ASSERT_EQ(m_set->GetCell(0), 1);
    ASSERT_EQ(m_set->GetCell(1), 2);
    ASSERT_EQ(m_set->GetCell(3), 2);
    m_set->SetCount(3);
    m_set->SetCell(1, 0);
    m_set->SetCell(2, 2);
    m_set->SetCell(3, 3);
    AddStore(2, 100);
    AddStore(2, 300);
    AddStore(3, 200);
    m_set->m_AllocationField = kSubSales;
    m_set->CalculateAllocation();
    ASSERT_EQ(m_set->GetEntry(1).storeCount, 0);
    ASSERT_NEAR(m_set->GetEntry(2).allocation, 400.0 / 6, 1e-9);
    // The small stores stop carrying the first master SKU.
    ASSERT_GE(m_set->GetMasterSkuCount(), 2);
    m_set->GetEntry(2).carried[0] = 0;
    m_set->GetEntry(2).carried[1] = 1;
    m_set->GetEntry(2).description = "Small Stores 'North'";

    ASSERT_TRUE(m_set->Save());
    EXPECT_FALSE(m_set->IsModified());
    EXPECT_EQ(m_set->GetEntry(1).id, 0) << "deleted: no stores";
    EXPECT_EQ(m_set->GetEntry(2).id, 12);
    const long newId = m_set->GetEntry(3).id;
    ASSERT_GT(newId, 12);
    const std::string sNew = std::to_string(newId);
    EXPECT_EQ(Query("SELECT string_agg(spx_mast_id || ':' || name || ':' || store_count || ':' || loc_color || ':' ||"
                    " round(allocation::numeric, 2), ',' ORDER BY spx_mast_id) FROM tsydata.lv10spx_mast WHERE assortment_id = 1"),
              "12:Small Stores 'North':2:65280:66.67," + sNew + ":" + static_cast<LPCTSTR>(m_set->GetEntry(3).description) +
                  ":1:" + std::to_string(m_set->GetEntry(3).color) + ":33.33");
    // One of the small stores' rows moved to cell 2, the other deleted; the large stores'
    // row gone; the new one's cell added.
    EXPECT_EQ(Query("SELECT string_agg(spx_mast_id || ':' || cell_no, ',' ORDER BY cell_no) FROM tsydata.lv10spx_groups"
                    " WHERE assortment_id = 1"),
              "12:2," + sNew + ":3");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_groups WHERE lv10spx_groups_id IN (9961, 9962)"), "1");
    // The SKU rows: the large stores' gone with them, the small stores' flags and shares.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_subsku WHERE spx_mast_id = 11"), "0");
    for (int k = 0; k < m_set->GetMasterSkuCount() && k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::string sku = Query("SELECT (array_agg(lv10spx_sku_id ORDER BY lv10spx_sku_id))[" + std::to_string(k + 1) +
                                      "] FROM tsydata.lv10spx_sku WHERE assortment_id = 1 AND clearance = 0");
        ASSERT_EQ(m_set->FindIndex(std::stol(sku)), k) << "query order is id order";
        char share[32];
        std::snprintf(share, sizeof share, "%d:%.2f", m_set->GetEntry(2).carried[static_cast<size_t>(k)],
                      m_set->GetAllocationPercent(2, k));
        EXPECT_EQ(Query("SELECT included || ':' || round(alloc_pct::numeric, 2) FROM tsydata.lv10spx_subsku"
                        " WHERE spx_mast_id = 12 AND lv10spx_sku_id = " + sku),
                  share);
    }
    EXPECT_EQ(m_set->GetAllocationPercent(2, 0), 0) << "not carried";
    EXPECT_EQ(m_set->GetAllocationPercent(2, 1), 66.67);
    EXPECT_EQ(Query("SELECT alloc_field_id FROM tsydata.lv9spx_mast WHERE assortment_id = 1"), "19133");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_store WHERE assortment_id = 1"), "3") << "the plan's stores";

    // Read back, the set is as saved.
    {
        CSubAssortmentSet loaded;
        loaded.m_pDoc = m_doc.get();
        ASSERT_EQ(loaded.Load(1), 2);
        EXPECT_EQ(loaded.GetEntry(1).id, 12);
        EXPECT_EQ(loaded.GetEntry(2).id, newId);
        EXPECT_EQ(loaded.GetEntry(1).carried[0], 0);
        EXPECT_EQ(loaded.m_AllocationField, kSubSales);
    }

    // Nothing changed: nothing written.
    Execute("UPDATE tsydata.lv10spx_mast SET name = 'Kept' WHERE spx_mast_id = 12");
    EXPECT_TRUE(m_set->Save());
    EXPECT_EQ(Query("SELECT name FROM tsydata.lv10spx_mast WHERE spx_mast_id = 12"), "Kept");

    // A write the database refuses: the stored plan stays as it was, the set modified and its
    // rows with the ids they had.
    Execute("CREATE FUNCTION tsydata.refuse_cell() RETURNS trigger LANGUAGE plpgsql AS"
            " $$ BEGIN RAISE EXCEPTION 'no cells today'; END $$;"
            "CREATE TRIGGER refuse_cell BEFORE INSERT ON tsydata.lv10spx_groups FOR EACH ROW EXECUTE FUNCTION tsydata.refuse_cell()");
    m_set->SetCount(4);
    m_set->SetCell(0, 4);
    AddStore(0, 50);
    m_set->CalculateAllocation();
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("no cells today", IDOK);
        EXPECT_FALSE(m_set->Save());
    }
    Execute("DROP TRIGGER refuse_cell ON tsydata.lv10spx_groups; DROP FUNCTION tsydata.refuse_cell()");
    EXPECT_TRUE(m_set->IsModified());
    EXPECT_EQ(m_set->GetEntry(4).id, 0);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_mast WHERE assortment_id = 1"), "2");
    EXPECT_EQ(Query("SELECT name FROM tsydata.lv10spx_mast WHERE spx_mast_id = 12"), "Kept");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_store WHERE assortment_id = 1"), "3");
    // Saved again once the database takes it.
    EXPECT_TRUE(m_set->Save());
    EXPECT_GT(m_set->GetEntry(4).id, newId);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_groups WHERE assortment_id = 1"), "3");
}

TEST_F(SubAssortments, TheMasterAssortmentPlaneHoldsThePlansSkusWithoutClearance)
{
    Execute("UPDATE tsydata.lv10spx_sku SET clearance = 1 WHERE lv10spx_sku_id = (SELECT min(lv10spx_sku_id) FROM"
            " tsydata.lv10spx_sku WHERE assortment_id = 2)");
    m_doc->m_AssortmentId = 2;
    CViewCfg cfg;
    CDataDef def(m_doc->GetDb(), HL_PRODUCT, 0x10000);
    for (WORD field : def.GetFieldIds())
        cfg.AddField(field);
    cfg.SetPlaneType(PLANE_MASTER_ASSORTMENT);
    cfg.SetEntities(0x10000);
    ASSERT_TRUE(m_set->LoadMasterAssortmentPlane(&cfg, CFilterExp(), 1));
    const CPlane* pPlane = m_set->GetMasterAssortmentPlane();
    ASSERT_NE(pPlane, nullptr);
    const std::string expected =
        Query("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 2 AND clearance = 0");
    ASSERT_NE(expected, "0");
    EXPECT_EQ(std::to_string(pPlane->GetNumRows()), expected);
    Execute("UPDATE tsydata.lv10spx_sku SET clearance = 0 WHERE assortment_id = 2");
}

TEST_F(SubAssortments, ThePanelsHitTestsTakeRowsStrictlyBetweenTheirLinesAndTheColourColumnsEdgeInBoth)
{
    m_set->SetCount(3);
    m_set->SetCellCount(4);
    // Row 1 spans 145 to 165, row 2 165 to 185; the description column ends where the colour
    // column starts (60), which ends at 98.
    struct Case {
        int x, y, description, colour;
    };
    for (const Case& c : {Case{10, 150, 1, -1}, Case{10, 165, -1, -1}, Case{70, 165, -1, -1}, Case{60, 170, 2, 2},
                          Case{61, 170, -1, 2}, Case{98, 135, -1, 0}, Case{99, 135, -1, -1}, Case{10, 135, -1, -1},
                          Case{10, 205, -1, -1}, Case{80, 200, -1, 3}, Case{80, 206, -1, -1}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(m_set->HitColorRow(0, c.x, c.y), c.colour);
        EXPECT_EQ(m_set->SelectDescriptionRow(nullptr, c.x, c.y), c.description);
    }
    EXPECT_EQ(m_set->GetCurrentRow(), 2) << "the last row hit";

    // A panel narrower than 60 stays; a wider one moves the columns.
    m_set->MovePanelControls(nullptr, 5, 59);
    EXPECT_EQ(m_set->GetPanelLeft(), 0);
    EXPECT_EQ(m_set->GetColorLeft(), 60);
    EXPECT_EQ(m_set->GetPanelRight(), 98);
    m_set->MovePanelControls(nullptr, 0, 140);
    EXPECT_EQ(m_set->GetColorLeft(), 100);
    EXPECT_EQ(m_set->GetPanelRight(), 140);
    EXPECT_EQ(m_set->HitColorRow(0, 120, 150), 1);

    // More sub-assortments than cells: one per cell; the area repainted covers both tables.
    const CRect area = m_set->ApplyCount(9);
    EXPECT_EQ(m_set->GetCount(), 4);
    EXPECT_EQ(m_set->GetCurrentRow(), 1);
    EXPECT_EQ(area, CRect(0, 125, 140, 125 + 5 * 20));
    EXPECT_EQ(m_set->ApplyCount(2), CRect(0, 125, 140, 125 + 5 * 20)) << "the old, larger table";
    EXPECT_EQ(m_set->GetCount(), 2);
}
