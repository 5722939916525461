// The stores of a clustering plan and their two axis orders on a database of the sample data
// set: a store's values from its cells, the even and percent-of-average groups with the groups
// grid's Max Value column, the sort, a move, and the store rows saved and read back.
#include "PlanWindowFixture.h"

#include "cluster/AxisStoreList.h"
#include "cluster/Store.h"

#include "CellStates.h"
#include "Cube.h"
#include "CubeCell.h"
#include "EntityBits.h"
#include "ModelServices.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"

#include "FieldIdConv.h"
#include "MapField.h"

#include "Label.h"

#include "BoxRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const WORD kSalesField = 19133;  // market financials, measure1
const HL_TYPE kMarketCellLevel = static_cast<HL_TYPE>(1);

// The groups grid of an axis as plain cells: column 1 and column 3 of each row.
class GroupCells : public CAxisGroupCells {
public:
    // Members are initialised in the order of their declaration, threshold before maxValue. So
    // maxValue gets its size from the filled vector; the parameter has been moved from by then.
    // The text "old" marks rows that nothing has written to.
    explicit GroupCells(std::vector<std::string> thresholds) : threshold(std::move(thresholds)), maxValue(threshold.size(), "old") {}
    int GetGroupRowCount() const override { return static_cast<int>(threshold.size()); }
    // Rows count from 1 as in the grid, the vectors from 0. There is no range check, so a row must
    // lie between 1 and GetGroupRowCount().
    CString GetThresholdText(int row) const override { return threshold[row - 1].c_str(); }
    CString GetMaxValueText(int row) const override { return maxValue[row - 1].c_str(); }
    void SetMaxValueText(int row, const CString& text) override { maxValue[row - 1] = static_cast<LPCTSTR>(text); }
    CString GetGroupNameText(int row) const override { return ("Group " + std::to_string(row)).c_str(); }
    std::vector<std::string> threshold;
    std::vector<std::string> maxValue;
};

// A fixture without a frame: the document is set up by hand. Tests of grouping, sorting and saving
// fill m_list themselves, while those that use BuildStores work on the list the document builds,
// m_pStoreList.
class AxisStores : public plantest::PlanWindowTest {
protected:
    void SetUp() override
    {
        PlanWindowTest::SetUp();
        m_doc = std::make_unique<CAssortmentDoc>();
        m_doc->m_AssortmentId = 990001;
        m_doc->m_XAxis.Level = HL_STORE;
        // Y starts on another level than the stores, so a test that needs Y groups of stores has
        // to set its level itself.
        m_doc->m_YAxis.Level = static_cast<HL_TYPE>(5);
        m_doc->m_XAxis.KpiField = kSalesField;
        m_doc->m_YAxis.KpiField = kSalesField;
        // The list is given the bare pointer of the document, so the document has to outlive it.
        m_list = std::make_unique<CAxisStoreList>(m_doc.get());
        Execute("DELETE FROM tsydata.lv10spx_store WHERE assortment_id = 990001");
    }
    void TearDown() override
    {
        // The list goes before the document it points to, and both go before the base class takes
        // down what they were built on.
        m_list.reset();
        m_doc.reset();
        PlanWindowTest::TearDown();
    }

    // A market row cell of its own (a copy owning its row) with the sales, none when negative.
    CCubeCell* MarketCell(double sales) { return plantest::MarketRowCell(*m_doc, kSalesField, sales); }
    // Only the X list is served. The entry and its cell are left to the store, no test frees them.
    static void AddKeyed(CStore& store, long key, CCubeCell* pCell)
    {
        auto* pEntry = new CStore::KeyedCell;
        pEntry->key = key;
        pEntry->pCell = pCell;
        store.m_pXKeyedCells->AddTail(pEntry);
    }
    // Stores 1 to n with X sales as given (negative: none), in that order.
    void AddStores(const std::vector<double>& sales)
    {
        // Numbering goes on from the current size, so a second call continues it, and after
        // ReleaseStoreCells("S") has emptied the list the ids start at 1 again. Several
        // expectations below count on that.
        long id = static_cast<long>(m_list->m_XStores.size());
        for (double s : sales) {
            auto* pStore = new CStore(++id, m_doc.get());
            if (s >= 0)
                pStore->m_pXKpiCell = MarketCell(s);
            // AddStore puts the store into the X order and the Y order alike, in the order of the
            // calls.
            m_list->AddStore(pStore);
        }
    }
    static std::vector<int> XGroups(const CAxisStoreList::StoreArray& stores)
    {
        std::vector<int> groups;
        for (const CStore* p : stores)
            groups.push_back(p->m_XGroup);
        return groups;
    }
    static std::vector<long> Ids(const CAxisStoreList::StoreArray& stores)
    {
        std::vector<long> ids;
        for (const CStore* p : stores)
            ids.push_back(p->m_StoreId);
        return ids;
    }
    static const CMapField* Field(WORD id) { return CModelServices::FromApp()->GetMapField(id); }
    // The document's stores on both axes at the store level over the months of 2025, whose
    // list the caller frees.
    CAxisStoreList* BuildStores(CPtrList& periods)
    {
        // This is the merch_level = 4 that the comparing queries filter by. A change here has to
        // be made there as well.
        m_doc->m_MerchLevel = 4;
        // The entries are pointers to longs of their own, 2501 for the first month up to 2512 for
        // the last. CAssortmentDoc::ClearList frees them.
        for (long m = 1; m <= 12; ++m)
            periods.AddTail(new long(2500 + m));
        // The document only points to the caller's list. The caller has to reset m_pHistoryPeriods
        // before that list goes out of scope.
        m_doc->m_pHistoryPeriods = &periods;
        m_doc->m_YAxis.Level = HL_STORE;
        // The list returned belongs to the document and is not m_list. Null tells the caller that
        // the build failed.
        return m_doc->BuildCubeCell(1, 1) ? m_doc->m_pStoreList : nullptr;
    }
    static double Number(const CDV& value)
    {
        // If GetNum writes nothing, -1 is returned, which no expected value here equals, so a
        // missing number cannot pass for a 0.
        double number = -1;
        value.GetNum(&number);
        return number;
    }
    // Builds the expected text with the same formatting class as the code under test, so the tests
    // do not depend on the currency sign or separators in use.
    static std::string Formatted(double number, int decimals)
    {
        CDV value(DV_DECIMAL, FMT_CURRENCY);
        value.SetNum(number);
        return static_cast<LPCTSTR>(value.GetFormatedText(FMT_CURRENCY, decimals));
    }

    // Declared before m_list, so even without TearDown the members would be destroyed in the right
    // order, the list first.
    std::unique_ptr<CAssortmentDoc> m_doc;
    std::unique_ptr<CAxisStoreList> m_list;
};

TEST_F(AxisStores, StoreValuesComeFromTheCellOfTheAxisAndKey)
{
    const CMapField* pSales = Field(kSalesField);
    ASSERT_NE(pSales, nullptr);
    // A location field two levels above the stores, of neither axis level.
    const CMapField* pRegionName = Field(CFieldIdConv::AppField2MapField(67, static_cast<HL_TYPE>(2), ENTITY_LOCATION));
    ASSERT_NE(pRegionName, nullptr);

    CStore store(1, m_doc.get());
    store.m_pXKpiCell = MarketCell(500);
    // The four amounts are all different, so a result shows which cell it was read from. The 1000
    // under key 0 must not turn up in any result.
    AddKeyed(store, 0, MarketCell(1000));
    AddKeyed(store, 11, MarketCell(30));
    AddKeyed(store, 12, MarketCell(70));

    struct Case {
        const char* name;
        const CMapField* pField;
        long key;
        HL_TYPE level;
        bool null;
        double value;
    };
    // The region field is null because level 2 is neither the X level nor the Y level. The last
    // case asks for level 7, which is neither as well, but the field is the KPI and still gets the
    // 500 of the market cell.
    const Case cases[] = {
        {"neither axis level, key", pRegionName, 5, static_cast<HL_TYPE>(2), true, 0},
        {"KPI key 0 reads the market cell", pSales, 0, HL_STORE, false, 500},
        {"KPI key 11 reads only that entry", pSales, 11, HL_STORE, false, 30},
        {"KPI key 12", pSales, 12, HL_STORE, false, 70},
        {"unknown key", pSales, 13, HL_STORE, true, 0},
        {"KPI at another level counts as the store's", pSales, 0, static_cast<HL_TYPE>(7), false, 500},
    };
    for (const Case& c : cases) {
        CDV value;
        store.GetValue(c.pField, value, c.key, c.level);
        EXPECT_EQ(value.IsNull() != 0, c.null) << c.name;
        if (!c.null)
            EXPECT_DOUBLE_EQ(Number(value), c.value) << c.name;
    }

    // Without the market cell key 0 sums the entries of nonzero keys; key 0 is left out.
    delete store.m_pXKpiCell;
    // The pointer has to be cleared after the delete, otherwise GetValue would read the freed cell
    // instead of turning to the keyed entries.
    store.m_pXKpiCell = nullptr;
    CDV total;
    store.GetValue(pSales, total, 0, HL_STORE);
    // 30 under key 11 and 70 under key 12 make 100. With the entry of key 0 it would be 1100.
    EXPECT_DOUBLE_EQ(Number(total), 100.0);

    // Entries that hold no value still count: the total is 0, not null.
    CStore empty(2, m_doc.get());
    // A negative amount gives a cell that has its row but no value in it.
    AddKeyed(empty, 21, MarketCell(-1));
    AddKeyed(empty, 22, MarketCell(-1));
    CDV zero;
    empty.GetValue(pSales, zero, 0, HL_STORE);
    ASSERT_FALSE(zero.IsNull());
    EXPECT_DOUBLE_EQ(Number(zero), 0.0);
    // No entries at all: null.
    CStore none(3, m_doc.get());
    CDV nothing;
    none.GetValue(pSales, nothing, 0, HL_STORE);
    EXPECT_TRUE(nothing.IsNull());
}

TEST_F(AxisStores, ReleasingTheCellsOfAnAxis)
{
    // Fills the location cell, the KPI cell and the keyed list of both axes, so that a release
    // that forgets one of them, or touches the other axis, is noticed.
    auto filled = [&](CStore& store) {
        store.m_pXLocCell = MarketCell(1);
        store.m_pXKpiCell = MarketCell(1);
        store.m_pYLocCell = MarketCell(1);
        store.m_pYKpiCell = MarketCell(1);
        AddKeyed(store, 4, MarketCell(1));
        // The braces fill the members in their declared order, the key first and then the cell.
        auto* pEntry = new CStore::KeyedCell{5, MarketCell(1)};
        store.m_pYKeyedCells->AddTail(pEntry);
    };
    struct Case {
        const char* axis;
        bool x, y;
    };
    // S releases both axes, X and Y their own, and an unknown letter such as Q nothing at all.
    // Each case gets a new store, as the release before has emptied parts of the old one.
    for (const Case& c : {Case{"S", true, true}, Case{"X", true, false}, Case{"Y", false, true}, Case{"Q", false, false}}) {
        CStore store(1, m_doc.get());
        filled(store);
        store.ReleaseAxisCells(c.axis);
        EXPECT_EQ(store.m_pXLocCell == nullptr, c.x) << c.axis;
        EXPECT_EQ(store.m_pXKpiCell == nullptr, c.x) << c.axis;
        EXPECT_EQ(store.m_pXKeyedCells->IsEmpty() != 0, c.x) << c.axis;
        EXPECT_EQ(store.m_pYLocCell == nullptr, c.y) << c.axis;
        EXPECT_EQ(store.m_pYKpiCell == nullptr, c.y) << c.axis;
        EXPECT_EQ(store.m_pYKeyedCells->IsEmpty() != 0, c.y) << c.axis;
    }
}

TEST_F(AxisStores, AnExcludedStoresLabelEndsWithX)
{
    FLabel label;
    label.AddString("Store", FALSE);
    // The second argument hides the entry, and a hidden one must leave no trace in the text.
    label.AddString("hidden", TRUE);
    label.AddValue(kSalesField, FALSE);
    CStore store(1, m_doc.get());
    store.m_pXKpiCell = MarketCell(1234);
    store.m_pLabel = &label;
    const std::string shown = static_cast<LPCTSTR>(store.LabelText());
    EXPECT_EQ(shown.find("hidden"), std::string::npos);
    EXPECT_EQ(shown.rfind("Store", 0), 0u) << shown;
    // Only the digit 1 is looked for, because 1234 may be shown with a separator or a currency
    // sign.
    EXPECT_NE(shown.find("1"), std::string::npos) << shown;
    // The text ends in a line break, so an X mark would be the character before it. The included
    // store must not have one.
    EXPECT_EQ(shown.substr(shown.size() - 2, 1) == "X", false);
    store.m_Included = 0;
    const std::string excluded = static_cast<LPCTSTR>(store.LabelText());
    EXPECT_EQ(excluded, shown + "X\n");
    // The label is a local of the test, the store merely points to it. A store without a label
    // gives an empty text.
    store.m_pLabel = nullptr;
    EXPECT_TRUE(store.LabelText().IsEmpty());
}

TEST_F(AxisStores, EvenGroupsSplitTheAxisOrderAndShowEachGroupsFirstValue)
{
    // Takes the message boxes raised during the test, so that the check at the end can show there
    // were none.
    BoxRecorder boxes;
    GroupCells cells({"0.00", "0.00", "0.00"});
    m_doc->m_XAxis.BreakType = "G";
    m_doc->m_XAxis.NumGroups = 3;
    m_doc->m_XAxis.pGroupCells = &cells;
    AddStores({700, 600, 500, 400, 300, 200, 100});
    m_list->GroupStores(1, 0);
    // Seven stores over three groups give 7 / 3 = 2 for each, and the one left over goes to the
    // last group: 2, 2 and 3 stores.
    EXPECT_EQ(XGroups(m_list->m_XStores), (std::vector<int>{0, 0, 1, 1, 2, 2, 2}));
    for (int i = 0; i < 7; ++i) {
        // Grouping sets the computed group and the group in use to the same value, and numbers the
        // positions from 0 in the X order.
        EXPECT_EQ(m_list->m_XStores[i]->m_XComputedGroup, m_list->m_XStores[i]->m_XGroup);
        EXPECT_EQ(m_list->m_XStores[i]->m_XPosition, i);
    }
    const CMapField* pSales = Field(kSalesField);
    // Formats an amount by the field's own data type, format and decimals, as the Max Value column
    // is expected to show it.
    auto shown = [&](double v) {
        CDV value(static_cast<DV_TYPE>(pSales->GetDataType()));
        value.SetNum(v);
        return std::string(value.GetFormatedText(static_cast<FMT_TYPE>(pSales->GetFormatType()), pSales->GetDecimals()));
    };
    // The groups begin at the stores with index 0, 2 and 4, which hold 700, 500 and 300.
    EXPECT_EQ(cells.maxValue, (std::vector<std::string>{shown(700), shown(500), shown(300)}));
    // If the format made all amounts look alike, the comparison above would prove nothing.
    EXPECT_NE(shown(700), shown(500));

    // Fewer stores than groups: one store each, the last group empty and its row untouched.
    m_list->ReleaseStoreCells("S");
    cells.maxValue.assign(3, "old");
    AddStores({20, 10});
    m_list->GroupStores(1, 0);
    // Here 2 / 3 would leave no store for a group, so each gets one until the stores run out.
    EXPECT_EQ(XGroups(m_list->m_XStores), (std::vector<int>{0, 1}));
    EXPECT_EQ(cells.maxValue[2], "old");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(AxisStores, EvenGroupsEndTheCallWithoutGroupingYWhenXHasNoGroups)
{
    GroupCells cells({"0.00", "0.00"});
    m_doc->m_XAxis.BreakType = "G";
    // With no groups on X there is nothing to divide the stores by, and the call ends there
    // although Y is asked for too.
    m_doc->m_XAxis.NumGroups = 0;
    m_doc->m_YAxis.BreakType = "G";
    m_doc->m_YAxis.NumGroups = 2;
    m_doc->m_YAxis.Level = HL_STORE;
    m_doc->m_YAxis.pGroupCells = &cells;
    AddStores({4, 3, 2, 1});
    m_list->GroupStores(1, 1);
    std::vector<int> y;
    for (const CStore* p : m_list->m_YStores)
        y.push_back(p->m_YGroup);
    // Had Y been grouped, its two groups over four stores would read 0, 0, 1, 1.
    EXPECT_EQ(y, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(XGroups(m_list->m_XStores), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(cells.maxValue, (std::vector<std::string>{"old", "old"})) << "Y's grid keeps its values";
}

TEST_F(AxisStores, PercentOfAverageCutsAtTheThresholds)
{
    BoxRecorder boxes;
    GroupCells cells({"150", "100", "0.00"});
    m_doc->m_XAxis.BreakType = "P";
    m_doc->m_XAxis.NumGroups = 3;
    m_doc->m_XAxis.pGroupCells = &cells;
    // Mean 100: 200 %, 120 %, exactly 100 %, 50 % and 30 %.
    AddStores({200, 120, 100, 50, 30});
    m_list->GroupStores(1, 0);
    // A store that meets a threshold exactly belongs to the group above the cut: 200 reaches 150,
    // 120 and 100 reach 100, and 50 and 30 fall to the last group.
    EXPECT_EQ(XGroups(m_list->m_XStores), (std::vector<int>{0, 1, 1, 2, 2}));
    // The first row shows the highest value itself. Each later row shows the threshold before it
    // as an amount, less 0.01: 150 % of the mean 100 gives 149.99, and 100 % gives 99.99. No
    // decimals are shown, so the texts are rounded.
    EXPECT_EQ(cells.maxValue, (std::vector<std::string>{Formatted(200, 0), Formatted(149.99, 0), Formatted(99.99, 0)}));
    EXPECT_EQ(Formatted(149.99, 0).find('.'), std::string::npos) << Formatted(149.99, 0);
    EXPECT_TRUE(boxes.boxes.empty());

    // A store without a KPI counts 0 in the mean: 200 and 100 over three stores is 100.
    m_list->ReleaseStoreCells("S");
    AddStores({200, 100, -1});
    m_list->GroupStores(1, 0);
    // The shares are 200, 100 and 0 percent. If the third store were left out, the mean would be
    // 150, the shares 133 and 67 percent, and the first two stores would land in groups 1 and 2.
    EXPECT_EQ(XGroups(m_list->m_XStores), (std::vector<int>{0, 1, 2}));
}

TEST_F(AxisStores, PercentOfAverageOfAZeroMeanPutsEveryStoreInTheFirstGroup)
{
    BoxRecorder boxes;
    GroupCells cells({"150", "100", "0.00"});
    m_doc->m_XAxis.BreakType = "P";
    m_doc->m_XAxis.NumGroups = 3;
    m_doc->m_XAxis.pGroupCells = &cells;
    AddStores({0, 0, -1});
    // Set to another group first, so the 0 expected below shows that grouping really writes it.
    m_list->m_XStores[2]->m_XGroup = 2;
    m_list->GroupStores(1, 0);
    EXPECT_EQ(XGroups(m_list->m_XStores), (std::vector<int>{0, 0, 0}));
    // A share of a mean of 0 cannot be computed. The user is told so once for the axis, not once
    // per store.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(std::string(boxes.boxes[0].text).find("is 0"), std::string::npos);
}

TEST_F(AxisStores, SortKeepsEqualValuesInTheirOrderAndMoveShiftsTheOthers)
{
    AddStores({5, 5, 9, -1, 7});
    m_list->SortStores(m_list->m_XStores, kSalesField, 1, 1);
    // Store 3 has 9, store 5 has 7, and stores 1 and 2 share 5. Store 4 has no value and ranks
    // below all others.
    EXPECT_EQ(Ids(m_list->m_XStores), (std::vector<long>{3, 5, 1, 2, 4}));
    m_list->SortStores(m_list->m_XStores, kSalesField, 1, 0);
    // Ascending is not simply the reverse: stores 1 and 2 are equal and keep the order they came
    // in, so 1 still stands before 2.
    EXPECT_EQ(Ids(m_list->m_XStores), (std::vector<long>{4, 1, 2, 5, 3}));

    m_list->ReleaseStoreCells("S");
    AddStores({1, 1, 1, 1, 1});  // A to E
    // The positions run two ahead of the array index: 5 means index 3, which is store 4, and 2
    // means index 0. Store 4 moves to the front, and stores 1, 2 and 3 each go one place down.
    m_list->MoveStore(m_list->m_XStores, 5, 2);
    EXPECT_EQ(Ids(m_list->m_XStores), (std::vector<long>{4, 1, 2, 3, 5}));
    // The Y order is the list's own.
    EXPECT_EQ(Ids(m_list->m_YStores), (std::vector<long>{1, 2, 3, 4, 5}));
    // Moves that must change nothing: a position onto itself, position 1, which lies before the
    // first store, and position 7, which would be index 5 of an array that ends at 4.
    for (auto [from, to] : {std::pair{2, 2}, {1, 3}, {2, 7}}) {
        m_list->MoveStore(m_list->m_XStores, from, to);
        EXPECT_EQ(Ids(m_list->m_XStores), (std::vector<long>{4, 1, 2, 3, 5})) << from << " " << to;
    }
    CAxisStoreList::StoreArray other = m_list->m_XStores;
    // Positions 2 and 3 are valid and would swap the first two stores, but the array is a copy and
    // not one of the list's own, so it stays as it is.
    m_list->MoveStore(other, 2, 3);
    EXPECT_EQ(Ids(other), (std::vector<long>{4, 1, 2, 3, 5}));
}

TEST_F(AxisStores, StoreRowsAreUpsertedByPlanAndStoreAndRestoreTheOrder)
{
    BoxRecorder boxes;
    AddStores({1, 1, 1});
    for (int i = 0; i < 3; ++i) {
        CStore* p = m_list->m_XStores[i];
        // X positions run against the array order and Y positions with it, so a mix-up of the
        // columns or the axes shows in the saved rows.
        p->m_XPosition = 2 - i;
        p->m_XGroup = i;
        p->m_YPosition = i;
        p->m_YGroup = 1;
    }
    m_list->m_XStores[1]->m_Included = 0;
    ASSERT_EQ(m_list->SaveStores(), 1);
    const std::string rows =
        "SELECT string_agg(lv4loc_id || ':' || x_position || ':' || x_group || ':' || y_position || ':' || y_group || ':' || "
        "included, ',' ORDER BY lv4loc_id) FROM tsydata.lv10spx_store WHERE assortment_id = 990001";
    // Read as store, X position, X group, Y position, Y group and included: store 1 has X position
    // 2, X group 0, Y position 0, Y group 1 and is included. Store 2 is the one excluded above.
    EXPECT_EQ(Query(rows), "1:2:0:0:1:1,2:1:1:1:1:0,3:0:2:2:1:1");
    // The row keys are kept for comparison, to tell rows that are updated from rows that are
    // deleted and inserted anew.
    const std::string keys = Query("SELECT string_agg(lv10spx_store_id::text, ',' ORDER BY lv4loc_id) FROM tsydata.lv10spx_store "
                                   "WHERE assortment_id = 990001");

    // Saved again with a store fewer and another changed: the same rows, the gone one deleted.
    CStore* pGone = m_list->m_XStores[2];
    m_list->m_XStores.pop_back();
    // The store is in both orders, so it has to leave both before it is deleted. Otherwise the
    // list would still hold a pointer to freed memory.
    m_list->m_YStores.erase(std::find(m_list->m_YStores.begin(), m_list->m_YStores.end(), pGone));
    delete pGone;
    m_list->m_XStores[0]->m_XGroup = 2;
    ASSERT_EQ(m_list->SaveStores(), 1);
    EXPECT_EQ(Query(rows), "1:2:2:0:1:1,2:1:1:1:1:0");
    // rfind from position 0 finds a prefix only. The two keys left must be the beginning of the
    // three noted before, so the rows of stores 1 and 2 kept their keys.
    EXPECT_EQ(keys.rfind(Query("SELECT string_agg(lv10spx_store_id::text, ',' ORDER BY lv4loc_id) FROM tsydata.lv10spx_store "
                               "WHERE assortment_id = 990001"),
                         0),
              0u);
    EXPECT_TRUE(boxes.boxes.empty());

    // The saved X order (store 2 first... by position) comes back over a fresh order.
    m_list->ReleaseStoreCells("S");
    AddStores({1, 1, 1});
    for (CStore* p : m_list->m_XStores)
        p->m_Included = 1;
    // The second argument picks the axis, 1 for X and 0 for Y. The result is 1 when saved rows
    // were found for the plan and 0 when there were none.
    EXPECT_EQ(m_list->LoadStoredGroups(m_list->m_XStores, 1), 1);
    // Store 2 at position 1, store 1 at position 2 (store 3 has no row and stays where it is
    // unless swapped).
    EXPECT_EQ(Ids(m_list->m_XStores), (std::vector<long>{3, 2, 1}));
    EXPECT_EQ(m_list->FindStore(1)->m_XGroup, 2);
    EXPECT_EQ(m_list->FindStore(2)->m_Included, 0);
    // The saved X group of store 2 is 1, but its computed group stays 0: the row restores the
    // group in use, not the computed one.
    EXPECT_EQ(m_list->FindStore(2)->m_XComputedGroup, 0);
    EXPECT_EQ(m_list->LoadStoredGroups(m_list->m_YStores, 0), 1);
    EXPECT_EQ(Ids(m_list->m_YStores), (std::vector<long>{1, 2, 3}));

    // No rows of another plan match.
    m_doc->m_AssortmentId = 990002;
    EXPECT_EQ(m_list->LoadStoredGroups(m_list->m_XStores, 1), 0);
}

TEST_F(AxisStores, TheDocumentBuildsTheStoresWithTheirSummedSales)
{
    BoxRecorder boxes;
    CPtrList periods;
    CAxisStoreList* pList = BuildStores(periods);
    ASSERT_NE(pList, nullptr);
    // Only locations with a positive id count as stores.
    const std::string stores = Query("SELECT count(*) FROM tsydata.lv4loc WHERE lv4loc_id > 0");
    EXPECT_EQ(std::to_string(pList->m_XStores.size()), stores);
    EXPECT_EQ(pList->m_XStores.size(), pList->m_YStores.size());
    int withSales = 0;
    for (CStore* pStore : pList->m_XStores) {
        EXPECT_NE(pStore->m_pXLocCell, nullptr);
        EXPECT_NE(pStore->m_pYLocCell, nullptr);
        CDV kpi;
        pList->GetKpiValue(pStore, 1, kpi);
        const std::string sum = Query("SELECT coalesce(sum(measure1), 0) FROM tsydata.mfinc WHERE loc_id = " +
                                      std::to_string(pStore->m_StoreId) + " AND loc_level = 4 AND merch_level = 4");
        // A store without sales rows gives "0" through the coalesce. Its KPI must then be null and
        // not zero, so the two cases are checked apart.
        if (sum != "0") {
            ++withSales;
            EXPECT_DOUBLE_EQ(Number(kpi), std::stod(sum)) << pStore->m_StoreId;
        } else {
            EXPECT_TRUE(kpi.IsNull()) << pStore->m_StoreId;
        }
    }
    // Fixes how many stores of the sample data have sales. Without it the loop would also pass if
    // every store took the branch without any.
    EXPECT_EQ(withSales, 8);
    // Sorted by sales, highest first.
    pList->SortStores(pList->m_XStores, kSalesField, 1, 1);
    CDV first;
    pList->GetKpiValue(pList->m_XStores.front(), 1, first);
    EXPECT_EQ(Number(first), std::stod(Query("SELECT max(s) FROM (SELECT sum(measure1) s FROM tsydata.mfinc WHERE loc_level = 4 "
                                             "AND merch_level = 4 GROUP BY loc_id) t")));
    // The longs are freed first, then the document lets go of the list. The list is a local and
    // ends with the test, while the document lives on until TearDown.
    CAssortmentDoc::ClearList(&periods);
    m_doc->m_pHistoryPeriods = nullptr;
    // Reports the text of each box, which says more about the cause than a check that there were
    // none.
    for (const auto& box : boxes.boxes)
        ADD_FAILURE() << box.text;
}

TEST_F(AxisStores, StoreCellsHoldTheFieldsInUseAndAFieldAskedLaterIsReadForEveryStore)
{
    BoxRecorder boxes;
    // Ten times its own id gives every store a different number, so a value that reached the wrong
    // store is noticed.
    Execute("UPDATE tsydata.lv4loc SET num_user1 = lv4loc_id * 10 WHERE lv4loc_id > 0");
    CPtrList periods;
    CAxisStoreList* pList = BuildStores(periods);
    ASSERT_NE(pList, nullptr);
    ASSERT_FALSE(pList->m_XStores.empty());
    const CMapField* pNumber = nullptr;
    CDataDef def(m_doc->GetDb(), HL_STORE, ENTITY_LOCATION);
    // The field is looked up by its column name among the location fields of the store level, so
    // no field id has to be written down here.
    for (WORD id : def.GetFieldIds())
        if (const CMapField* pField = m_app->GetMapField(id); pField && pField->GetField().CompareNoCase("num_user1") == 0)
            pNumber = pField;
    const CMapField* pMargin = m_app->GetMapField(19171);
    ASSERT_NE(pNumber, nullptr);
    ASSERT_NE(pMargin, nullptr);
    CStore* pFirst = pList->m_XStores.front();
    // Checked before the first GetValue below, as that call is what brings the field into the
    // cells.
    EXPECT_FALSE(pFirst->m_pXLocCell->HasField(pNumber->GetId())) << "not read until asked for";
    int margins = 0;
    for (CStore* pStore : pList->m_XStores) {
        const std::string id = std::to_string(pStore->m_StoreId);
        CDV value;
        pStore->GetValue(pNumber, value, 0, HL_STORE);
        EXPECT_DOUBLE_EQ(Number(value), pStore->m_StoreId * 10.0) << id;
        pStore->GetValue(pMargin, value, 0, HL_STORE);
        // Unlike the sales query, this one is limited to the twelve months handed to the document.
        // Field 19171 is compared with the sum of measure3.
        const std::string margin = Query("SELECT coalesce(sum(measure3), 0) FROM tsydata.mfinc WHERE loc_id = " + id +
                                         " AND loc_level = 4 AND merch_level = 4 AND time_id BETWEEN 2501 AND 2512");
        if (margin != "0") {
            ++margins;
            EXPECT_DOUBLE_EQ(Number(value), std::stod(margin)) << id;
        }
        // The sales read before stay.
        CDV kpi;
        // Reading further fields into a cell must not lose those it already holds, so the sales
        // are compared again after both reads.
        pList->GetKpiValue(pStore, 1, kpi);
        const std::string sum = Query("SELECT coalesce(sum(measure1), 0) FROM tsydata.mfinc WHERE loc_id = " + id +
                                      " AND loc_level = 4 AND merch_level = 4");
        if (sum != "0")
            EXPECT_DOUBLE_EQ(Number(kpi), std::stod(sum)) << id;
    }
    EXPECT_TRUE(pList->m_XStores.front()->m_pXLocCell->HasField(pNumber->GetId()));
    // At least one store must have had a margin to compare, otherwise the check in the loop never
    // ran.
    EXPECT_GT(margins, 0);
    // The table is shared with other tests, so the numbers written at the start are taken out
    // again.
    Execute("UPDATE tsydata.lv4loc SET num_user1 = NULL");
    CAssortmentDoc::ClearList(&periods);
    m_doc->m_pHistoryPeriods = nullptr;
    for (const auto& box : boxes.boxes)
        ADD_FAILURE() << box.text;
}

TEST_F(AxisStores, CellsBeyondTheColourTableGetColoursOfTheirOwn)
{
    // Cells count from 0 but take their colours from entry 1 on, so cells 0 to 9 use the entries 1
    // to 10 of the table.
    EXPECT_EQ(CAssortmentDoc::ClusterColor(0), CAssortmentDoc::m_ColorList[1]);
    EXPECT_EQ(CAssortmentDoc::ClusterColor(9), CAssortmentDoc::m_ColorList[10]);
    const COLORREF c10 = CAssortmentDoc::ClusterColor(10);
    const COLORREF c11 = CAssortmentDoc::ClusterColor(11);
    EXPECT_NE(c10, c11);
    // A colour made for a cell beyond the table has to be the same at every call, or stores of one
    // cell would be drawn differently.
    EXPECT_EQ(CAssortmentDoc::ClusterColor(10), c10);
    // Cells 12 and 13 have not been asked for yet, so this sets a colour past the ones in use. The
    // one already given to cell 11 must not change through it.
    CAssortmentDoc::SetClusterColor(14, RGB(1, 2, 3));
    EXPECT_EQ(CAssortmentDoc::ClusterColor(14), RGB(1, 2, 3));
    EXPECT_EQ(CAssortmentDoc::ClusterColor(11), c11);

    m_doc->m_XAxis.NumGroups = 4;
    CStore store(1, m_doc.get());
    store.m_XGroup = 1;
    // The cell number is the Y group times the number of X groups plus the X group: 3 * 4 + 1 =
    // 13.
    store.m_YGroup = 3;  // cell 13
    store.UpdateColor();
    EXPECT_EQ(store.m_TextColor, CAssortmentDoc::ClusterColor(13));
    EXPECT_EQ(store.m_FillColor, 0xC0C0C0u);
}

}  // namespace

namespace {

TEST_F(AxisStores, ARebuiltAxisTakesTheLayoutOfItsLevelFromTheDefaultGridSet)
{
    BoxRecorder boxes;
    // The id is derived for the store level, the same level 4 that the layout row below is
    // inserted for.
    const WORD storeName = CFieldIdConv::AppField2MapField(67, HL_STORE, ENTITY_LOCATION);
    ASSERT_NE(storeName, 0);
    // A default set of its own in place of the sample's.
    Execute("UPDATE tsyapp.cfg_sets SET default_flag = 0 WHERE cfgmgr_type = 23;"
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag)"
            " VALUES (9923, 'Clusters', 23, 3, 0, 1);"
            "INSERT INTO tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, field_title, field_width,"
            " shown, frozen, summary_kind) VALUES (9923, 4, 1, " +
            std::to_string(storeName) + ", 'Store', 20, 1, 0, 0)");
    m_doc->m_MerchLevel = 4;
    // Both axes are built. X is on the stores and finds the layout of level 4 in the set, Y is on
    // level 5 and finds none.
    ASSERT_TRUE(m_doc->BuildCubeCell(1, 1));
    EXPECT_NE(m_doc->m_XAxis.pGridSet, nullptr);
    EXPECT_NE(m_doc->m_XAxis.pGridCfg, nullptr) << "the set's layout of the stores";
    EXPECT_EQ(m_doc->m_YAxis.pGridCfg, nullptr) << "the set has no layout of level 5";
    // Rebuilding one axis replaces only its own.
    CGridSet* pYSet = m_doc->m_YAxis.pGridSet;
    // The two flags stand for X and Y, so only X is rebuilt. Y must keep the very same set object,
    // which the pointer noted before shows.
    ASSERT_TRUE(m_doc->BuildCubeCell(1, 0));
    EXPECT_EQ(m_doc->m_YAxis.pGridSet, pYSet);
    EXPECT_NE(m_doc->m_XAxis.pGridCfg, nullptr);
    // Set 9923 is removed and the default flag set again, so that later tests do not open with
    // this layout.
    Execute("DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id = 9923; DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id = 9923;"
            "UPDATE tsyapp.cfg_sets SET default_flag = 1 WHERE cfgmgr_type = 23");
    for (const auto& box : boxes.boxes)
        ADD_FAILURE() << box.text;
}

}  // namespace
