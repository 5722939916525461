// The product list on a real database: it counts first, asks before fetching beyond the display
// maximum (not in silent mode), then scrolls the rows one at a time through its cells; its
// filter compares dates by whole days and keeps to location and category cells.
#include "RivletFixture.h"

#include "BoxRecorder.h"

#include "CellBuilder.h"
#include "CellCursor.h"
#include "CubeCell.h"
#include "FilterExp.h"
#include "PlanmodelModule.h"
#include "ProductList.h"
#include "SQLOperator.h"
#include "ViewCfg.h"

#include "Data.h"
#include "DataDef.h"

#include "EntityBits.h"

#include "afxwin.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The times sit on the edges of days: product 1 an hour before the 22nd, 2 on its first minute, 3
// on its last, 4 on the first minute of the 23rd, 5 without a date. Products 4 and 5 have no
// position and 2 and 5 no category, so a join or a bound that goes wrong changes the ids a test
// expects. The expected vectors below are worked out from these rows.
const char* const kProductListRows =
    "INSERT INTO tsydata.lv10mast (lv10mast_id, name, last_update) VALUES"
    "  (1, 'A', '2009-07-21 23:00'), (2, 'B', '2009-07-22 00:00'), (3, 'C', '2009-07-22 23:59'),"
    "  (4, 'D', '2009-07-23 00:00'), (5, 'E', NULL);"
    // Each placed product's own merchandise row: a product's row is joined by its id too.
    "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id) VALUES (31, 1), (32, 2), (33, 3);"
    "INSERT INTO tsydata.lv10cat (lv10cat_id, lv10mast_id, lv11_node_id) VALUES (21, 1, 500), (23, 3, 500), (24, 4, 600);"
    "INSERT INTO tsydata.lv7loc (lv7loc_id) VALUES (9001), (9002);"
    "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv10merch_id) VALUES"
    "  (11, 1, 9001, 31), (12, 2, 9001, 32), (13, 3, 9002, 33);"
    "INSERT INTO tsyapp.userpref VALUES (-1, 'AUTO_MERCH_LEVEL_HIGH', '5'), (-1, 'AUTO_MERCH_LEVEL_LOW', '5');";

// Each test gets its own database rows, builds lists through List and reads them back as product
// ids through Current and Ids, so an expectation is a plain vector of ids in sort order.
class ProductList : public RivletFixture {
protected:
    // The field ids are looked up once the application is open on the test rows, and the tests
    // build their filters and lists from them. A fatal check that fails here makes GoogleTest skip
    // the test body.
    void SetUp() override
    {
        OpenApp(kProductListRows);
        ASSERT_NE(__InitPlanmodelDll(), nullptr);
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        CSQLOperator::Initialize();
        m_id = Field("TSYDATA.LV10MAST", "lv10mast_id");
        m_name = Field("TSYDATA.LV10MAST", "name");
        m_updated = Field("TSYDATA.LV10MAST", "last_update");
    }
    // Undoes SetUp in reverse order, with the base fixture last. The resource module is removed
    // with the same pair of handles it was added with.
    void TearDown() override
    {
        CSQLOperator::Terminate();
        AfxRemoveResourceModule(m_strings, m_strings);
        RivletFixture::TearDown();
    }

    // A list of the products' names under the filter, by product id; its cursor is kept in
    // m_pCursor to read its conditions.
    // configureFirst: the configuration is set before the filter too, so that the filter sees
    // the list's plane.
    std::unique_ptr<CProductList> List(CFilterExp* pFilter = nullptr, WORD field = 0, bool configureFirst = false)
    {
        auto list = std::make_unique<CProductList>(m_pDb);
        // A new cursor for each list. The list owns it, so m_pCursor is good only while the list
        // made last is alive; the next call of List points it at another cursor.
        m_pCursor = new CCellCursor(m_pDb, HL_NONE);
        list->SetCursor(m_pCursor);
        CViewCfg cfg;
        // Field 0 stands for the default column, the product's name. A test passes another field,
        // such as a position's id, to bring the location table into the list.
        cfg.AddField(field ? field : m_name);
        if (configureFirst)
            list->SetConfig(cfg, 0, 0);
        if (pFilter)
            list->SetFilter(*pFilter);
        // The configuration is set after the filter in every case; with configureFirst it is
        // therefore set twice, once on either side of the filter.
        list->SetConfig(cfg, 0, 0);
        // Sorting by product id is what lets the tests compare whole vectors of ids and treat a
        // row's position and its id as the same number.
        list->SortBy(m_id, 1);
        return list;
    }
    // Reads the product id of the row the list stands on. A value that is absent or no number
    // gives -1, which no test row has as its id.
    long Current(const CProductList& list) const
    {
        CDV value(DV_LONG);
        long id = 0;
        if (!list.GetValue(m_id, &value) || !value.GetNum(&id))
            return -1;
        return id;
    }
    // Every row from the top, by id.
    std::vector<long> Ids(CProductList& list) const
    {
        // An empty list gives an empty vector, because GoTop already fails. After the loop the
        // list stands on its last row, since a failed GoNext does not move it.
        std::vector<long> ids;
        for (BOOL row = list.GoTop(); row; row = list.GoNext())
            ids.push_back(Current(list));
        return ids;
    }

    HINSTANCE m_strings = nullptr;
    WORD m_id = 0, m_name = 0, m_updated = 0;
    CCellCursor* m_pCursor = nullptr;  // owned by the list
};

// Walks the five rows in both directions and past both ends. A move that fails must leave the
// current row where it was, as the id read after it shows.
TEST_F(ProductList, CountsThenOpensAndMovesRowByRow)
{
    auto list = List();
    ASSERT_TRUE(list->Open());
    EXPECT_EQ(list->GetRecordCount(), 5);
    ASSERT_NE(list->GetCurrentCell(), nullptr);
    EXPECT_TRUE(list->HasField(m_name));
    EXPECT_NE(list->GetMapField(m_name), nullptr);
    ASSERT_TRUE(list->GoTop());
    EXPECT_EQ(Current(*list), 1);
    for (long id = 2; id <= 5; ++id) {
        ASSERT_TRUE(list->GoNext());
        EXPECT_EQ(Current(*list), id);
    }
    EXPECT_FALSE(list->GoNext());
    EXPECT_EQ(Current(*list), 5);
    ASSERT_TRUE(list->GoPrev());
    EXPECT_EQ(Current(*list), 4);
    ASSERT_TRUE(list->GoTop());
    EXPECT_FALSE(list->GoPrev());
    EXPECT_EQ(Current(*list), 1);
    // One step forward from here must reach row 2: the failed GoPrev above has not shifted the
    // position to before the first row.
    ASSERT_TRUE(list->GoNext());
    EXPECT_EQ(Current(*list), 2);
    ASSERT_TRUE(list->GoBottom());
    EXPECT_EQ(Current(*list), 5);
    // Positions count from 1, so 3 is the row of product 3, named C; counted from 0 it would be
    // product 4.
    list->SetAbsolutePosition(3);
    EXPECT_EQ(Current(*list), 3);
    CDV name(DV_TEXT);
    ASSERT_TRUE(list->GetValue(m_name, &name));
    EXPECT_EQ(AsText(name.GetString()), "C");

    // Closing drops the rows, the count and the current cell together, so a closed list answers
    // like an empty one, but its cell is null.
    list->Close();
    EXPECT_EQ(list->GetRecordCount(), 0);
    EXPECT_EQ(list->GetCurrentCell(), nullptr);
    EXPECT_FALSE(list->GoTop());
    EXPECT_FALSE(list->Open());  // no cursor until a new configuration
}

TEST_F(ProductList, ByDefaultARowHoldsEveryFieldOfItsEntityAndOnRequestOnlyTheChosenOnesAndTheKeys)
{
    const WORD upc = Field("TSYDATA.LV10MAST", "upc");
    for (const int configuredOnly : {0, 1}) {
        auto list = std::make_unique<CProductList>(m_pDb);
        // Chosen before the configuration is set. List is not used here because it offers no place
        // for this call.
        list->SetConfiguredFieldsOnly(configuredOnly);
        CViewCfg cfg;
        cfg.AddField(m_name);
        list->SetConfig(cfg, 0, 0);
        list->SortBy(m_id, 1);
        ASSERT_TRUE(list->Open()) << configuredOnly;
        ASSERT_TRUE(list->GoTop());
        EXPECT_EQ(Current(*list), 1) << "the key is read either way";
        CDV name(DV_TEXT);
        ASSERT_TRUE(list->GetValue(m_name, &name));
        EXPECT_EQ(AsText(name.GetString()), "A");
        // The date is neither a chosen field nor a key, so the row holds it in the first pass (0)
        // and not in the second (1). The comparison with 0 turns HasField's result into a plain
        // yes or no.
        EXPECT_EQ(list->HasField(m_updated) != 0, configuredOnly == 0) << configuredOnly;
        EXPECT_EQ(list->HasField(upc) != 0, configuredOnly == 0) << configuredOnly;
        list->Close();
    }
}

// No product has id 99. Opening still succeeds with a count of 0, the four moves fail, and a
// current cell exists although no row fills it.
TEST_F(ProductList, AnEmptyResultReachesNoRow)
{
    CFilterExp filter;
    filter.AddFieldExpression(m_id, HL_PRODUCT, "99", "equal to");
    auto list = List(&filter);
    ASSERT_TRUE(list->Open());
    EXPECT_EQ(list->GetRecordCount(), 0);
    EXPECT_FALSE(list->GoTop());
    EXPECT_FALSE(list->GoBottom());
    EXPECT_FALSE(list->GoNext());
    EXPECT_FALSE(list->GoPrev());
    ASSERT_NE(list->GetCurrentCell(), nullptr);
    CDV name(DV_TEXT);
    // The result of GetValue is left unchecked: with no row under the cell, both a null value and
    // an empty text are accepted.
    list->GetValue(m_name, &name);
    EXPECT_TRUE(name.IsNull() || name.GetString().IsEmpty());
}

// Counted from the fetched rows, the count is what the counting statement gives: every row,
// some, none; a display maximum is still asked about.
TEST_F(ProductList, CountedFromItsRowsTheListCountsAsTheCountingStatementDoes)
{
    const struct {
        const char* id;  // the id condition; none for every row
        long rows;
    } cases[] = {{nullptr, 5}, {"3", 1}, {"99", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id ? c.id : "every row");
        // Both ways of counting run on the same condition and must agree with the number of rows
        // that can really be scrolled: 5 without a condition, 1 for id 3, 0 for id 99.
        for (int fromRows : {0, 1}) {
            CFilterExp filter;
            if (c.id)
                filter.AddFieldExpression(m_id, HL_PRODUCT, c.id, "equal to");
            auto list = List(c.id ? &filter : nullptr);
            list->SetCountFromRows(fromRows);
            ASSERT_TRUE(list->Open()) << fromRows;
            EXPECT_EQ(list->GetRecordCount(), c.rows) << fromRows;
            EXPECT_EQ(Ids(*list).size(), static_cast<size_t>(c.rows)) << fromRows;
        }
    }
    BoxRecorder boxes(IDNO);
    auto list = List();
    list->SetCountFromRows(1);
    // Five rows against a maximum of 2: the question comes up once and is answered No, so the list
    // keeps products 1 and 2 even though it counts from its rows.
    list->SetMaxRows(2);
    ASSERT_TRUE(list->Open());
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(list->GetRecordCount(), 2);
    EXPECT_EQ(Ids(*list), (std::vector<long>{1, 2}));
}

// Beyond the display maximum the user is asked (No by default); No keeps the maximum, Yes
// fetches every row.
TEST_F(ProductList, TheUserDecidesWhetherToFetchBeyondTheMaximum)
{
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        // A new recorder for each answer, made before the list opens, so that its boxes are those
        // of this pass alone.
        BoxRecorder boxes(answer);
        auto list = List();
        list->SetMaxRows(2);
        ASSERT_TRUE(list->Open());
        // Fatal on purpose, since the checks below read boxes[0]. The text holds the whole sum: 5
        // rows found, 2 allowed, 5 - 2 = 3 extra.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(AsText(boxes.boxes[0].text), "Number of rows meeting filter criteria is 5. The display maximum is set at "
                                               "2.\nDo you want to retrieve the extra 3 rows?");
        EXPECT_EQ(boxes.boxes[0].buttons, static_cast<UINT>(MB_YESNO));
        EXPECT_EQ(boxes.boxes[0].defaultButton, IDNO);
        const long rows = answer == IDYES ? 5 : 2;
        EXPECT_EQ(list->GetRecordCount(), rows);
        EXPECT_EQ(Ids(*list).size(), static_cast<size_t>(rows));
    }
}

// The same five rows and maximum of 2 as with the question, but silent mode sets the maximum
// aside: no box appears and the count and the rows are both 5.
TEST_F(ProductList, InSilentModeNothingIsAskedAndEveryRowCounts)
{
    m_app->m_bSilentMode = 1;
    BoxRecorder boxes;
    auto list = List();
    list->SetMaxRows(2);
    ASSERT_TRUE(list->Open());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(list->GetRecordCount(), 5);
    EXPECT_EQ(Ids(*list), (std::vector<long>{1, 2, 3, 4, 5}));
}

// Each operator on a date field compares whole days: from a day's start to the next day's.
TEST_F(ProductList, DateConditionsCoverWholeDays)
{
    struct Case {
        const char* op;
        const char* value;
        std::vector<long> ids;
    };
    // For the 22nd, "equal to" means from its midnight up to the next midnight, which takes 2
    // (00:00) and 3 (23:59); "greater than" starts at the midnight of the 23rd and takes 4.
    // Product 5 drops out of the comparisons because its date is NULL. The last two cases, "like"
    // and a date without the {d'...'} form, narrow nothing: all five products come back, the
    // undated one included.
    const Case cases[] = {
        {"equal to", "{d'2009-07-22'}", {2, 3}},
        {"not equal to", "{d'2009-07-22'}", {1, 4}},
        {"greater than", "{d'2009-07-22'}", {4}},
        {"less than or equal to", "{d'2009-07-22'}", {1, 2, 3}},
        {"between x - y", "{d'2009-07-21'} - {d'2009-07-22'}", {1, 2, 3}},
        {"multiple selection x,y,z", "{d'2009-07-21'},{d'2009-07-23'}", {1, 4}},
        {"greater than or equal to", "{d'2009-07-22'}", {2, 3, 4}},
        {"less than", "{d'2009-07-22'}", {1}},
        {"is null", "", {5}},
        {"is not null", "", {1, 2, 3, 4}},
        {"like", "'2009%'", {1, 2, 3, 4, 5}},
        {"equal to", "2009-07-22", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.value);
        CFilterExp filter;
        filter.AddFieldExpression(m_updated, HL_PRODUCT, c.value, c.op);
        auto list = List(&filter);
        ASSERT_TRUE(list->Open());
        EXPECT_EQ(Ids(*list), c.ids);
    }
    CFilterExp filter;
    filter.AddFieldExpression(m_updated, HL_PRODUCT, "{d'2009-07-22'}", "equal to");
    auto list = List(&filter);
    // The clause is already complete once List has set the filter; the list need not be opened to
    // read it.
    EXPECT_EQ(AsText(m_pCursor->GetWhereClause()),
              "TSYDATA.LV10MAST.last_update >= {d'2009-07-22'} AND TSYDATA.LV10MAST.last_update < {d'2009-07-23'}");
}

// Two conditions on one field are both required by the list, though the cursor's filter form
// takes either.
TEST_F(ProductList, StatedConditionsAreAllRequired)
{
    CFilterExp filter;
    filter.AddFieldExpression(m_id, HL_PRODUCT, "1", "greater than");
    filter.AddFieldExpression(m_id, HL_PRODUCT, "4", "less than");
    auto list = List(&filter);
    ASSERT_TRUE(list->Open());
    EXPECT_EQ(Ids(*list), (std::vector<long>{2, 3}));

    // The same two conditions through SetFilterExp are alternatives: 1 passes as less than 4 and 5
    // as greater than 1, so no row is left out. SetFilter above requires both and keeps 2 and 3.
    auto either = List();
    either->SetFilterExp(filter);
    ASSERT_TRUE(either->Open());
    EXPECT_EQ(Ids(*either), (std::vector<long>{1, 2, 3, 4, 5}));
}

// Location cells of another level keep the rows to theirs (cells of one level are
// alternatives); a merchandise category keeps them to its node, in a list whose plane the
// filter knows.
TEST_F(ProductList, LocationAndCategoryCellsBoundTheRows)
{
    CDataDef sections(m_pDb, HL_SECTION, ENTITY_LOCATION);
    std::vector<std::unique_ptr<CCubeCell>> cells;
    std::vector<std::unique_ptr<CData>> rows;
    // Builds a section cell that holds nothing but its key, which is all the filter needs. The
    // vectors own the cell and its row; the caller gets a plain pointer.
    auto section = [&](long id) {
        rows.push_back(std::unique_ptr<CData>(sections.NewData()));
        CDV key = Number(id);
        rows.back()->SetValue(Field("TSYDATA.LV7LOC", "lv7loc_id"), &key, nullptr, 1);
        cells.emplace_back(CCellBuilder::CreateCell(HL_SECTION, ENTITY_LOCATION, PLANE_LOCATION));
        cells.back()->AddData(rows.back().get());
        return cells.back().get();
    };
    const WORD position = Field("TSYDATA.LV10LOC", "lv10loc_id");
    CFilterExp one;
    one.AddLocationExpression(section(9001));
    auto list = List(&one, position);
    ASSERT_TRUE(list->Open());
    EXPECT_EQ(Ids(*list), (std::vector<long>{1, 2}));
    EXPECT_EQ(AsText(m_pCursor->GetWhereClause()), "TSYDATA.LV10LOC.lv7loc_id = 9001");

    CFilterExp two(one);
    two.AddLocationExpression(section(9002));
    // List runs before the assignment, so m_pCursor already belongs to the new list when the old
    // one and its cursor are destroyed.
    list = List(&two, position);
    EXPECT_EQ(AsText(m_pCursor->GetWhereClause()),
              "(TSYDATA.LV10LOC.lv7loc_id = 9001 OR TSYDATA.LV10LOC.lv7loc_id = 9002)");
    ASSERT_TRUE(list->Open());
    // Section 9001 holds products 1 and 2 and section 9002 holds 3; products 4 and 5 have no
    // position and stay out.
    EXPECT_EQ(Ids(*list), (std::vector<long>{1, 2, 3}));

    CDataDef nodes(m_pDb, static_cast<HL_TYPE>(11), 0x100);
    rows.push_back(std::unique_ptr<CData>(nodes.NewData()));
    CDV node = Number(500);
    rows.back()->SetValue(Field("TSYDATA.LV1CMAST", "lv1cmast_id"), &node, nullptr, 1);
    cells.emplace_back(CCellBuilder::CreateCell(static_cast<HL_TYPE>(11), 0x100, static_cast<PLANE_TYPE>(24)));
    ASSERT_NE(cells.back(), nullptr);
    cells.back()->AddData(rows.back().get());
    CFilterExp category;
    category.AddCategoryExpression(cells.back().get());
    // The configuration goes in before the filter here, since a category condition depends on the
    // plane the list shows. Node 500 has products 1 and 3; product 4 belongs to node 600.
    list = List(&category, 0, true);
    ASSERT_TRUE(list->Open());
    EXPECT_EQ(Ids(*list), (std::vector<long>{1, 3}));
}

// With field 0 and no operator the text itself becomes the condition, so the database is what
// fails, on the division. Open reports it in one box, returns false and leaves the list as if it
// had never been opened: no cell, no count, no row to go to.
TEST_F(ProductList, ADatabaseErrorIsShownAndLeavesTheListClosed)
{
    BoxRecorder boxes;
    CFilterExp filter;
    filter.AddFieldExpression(0, HL_PRODUCT, "1/0 = 1", "");
    auto list = List(&filter);
    EXPECT_FALSE(list->Open());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(AsText(boxes.boxes[0].text).find("division by zero"), std::string::npos) << AsText(boxes.boxes[0].text);
    EXPECT_EQ(list->GetCurrentCell(), nullptr);
    EXPECT_EQ(list->GetRecordCount(), 0);
    EXPECT_FALSE(list->GoTop());
}

}  // namespace
