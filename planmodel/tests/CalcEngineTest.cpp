// Plan change requests calculated by the engine on fact cells over real plan rows and rules
// read from the real rule tables: values spread down and totalled up with the exact shares
// worked out by hand, mix% groups applied, and refused requests leaving nothing to apply.
#include "CellFixture.h"

#include "BoxRecorder.h"

#include "finplan/CalcEngine.h"
#include "finplan/Subcube.h"

#include "EntityBits.h"
#include "FactCell.h"
#include "Request.h"
#include "RequestItem.h"
#include "TrackCell.h"

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Sales sums everywhere; Margin is weighted by days; Inventory averages; Receipts and
// Markdowns are calculated, Markdowns by a broken expression; Space counts joined cells.
const char* const kRules =
    "INSERT INTO tsydata.mplan (mplan_id, merch_level) VALUES (1, 1), (2, 2), (3, 2), (4, 2), (5, 2), (6, 1),"
    "  (7, 1), (8, 1), (9, 1);"
    "DELETE FROM tsyapp.calcrules; DELETE FROM tsyapp.aggregations_lkup;"
    "INSERT INTO tsyapp.aggregations_lkup (agg_rule_id, agg_name, loc_type, merch_type, time_type) VALUES"
    "  (1, 'Sum', 'SUM', 'SUM', 'SUM'), (2, 'Weighted', 'wavg', 'wavg', 'wavg'), (3, 'Average', 'AVG', 'AVG', 'AVG'),"
    "  (4, 'Calculated', 'CALC', 'CALC', 'CALC');"
    "INSERT INTO tsyapp.calcrules (field_type, title, field_id, calculation, field_version, agg_rule_id) VALUES"
    "  ('Sales', 'Sales', '15204', '', 'WP', 1),"
    "  ('Sales', 'History Sales', '15205', '', 'Hist', 1),"
    "  ('Sales', 'Sales Mix', '15120', 'MIX({15204},0)', 'WP', 1),"
    "  ('Sales', 'History Sales Mix', '15121', 'MIX({15205},0)', 'Hist', 1),"
    "  ('Margin', 'Margin', '15206', '', 'WP', 2),"
    "  ('Inventory', 'Inventory', '25272', '', 'WP', 3),"
    "  ('Receipts', 'Receipts', '25273', '{15204} * 2', 'WP', 4),"
    "  ('Markdown', 'Markdowns', '15171', '{15111} +', 'WP', 4),"
    "  ('Space', 'Space', '15133', '', 'WP', 1),"
    "  ('Sales', 'Bottom-Up Sales Mix', '25274', 'MIX({15111},0)', 'BU', 1);";

// P over A, B, C and the joined J in merchandise; P over L in location; P over the periods
// T1 (90 days) and T2 (275 days) in time.
enum Cell { P, A, B, C, J, L, T1, T2, W, kCells };

// Every test works on nine fact cells linked by hand into one small cube around P. Set writes a
// stored value into a cell's row, Handle sends changes through the engine, and Seen reads a cell
// as the handled request leaves it. The stored rows and the request are separate: what a
// calculation writes goes into the request's items, so a test can compare the outcome with
// untouched stored values.
class CalcEngineRun : public CellFixture {
protected:
    // The database and the rules are set up once for the whole suite, while SetUp reads the plan
    // rows again for each test. A test that writes to the table therefore has to put the row back
    // itself.
    static void SetUpTestSuite() { OpenDatabase(kRules); }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override
    {
        // The row id is the enum value plus one: P has row 1, B (2) has row 3. The order of the
        // enum and of the inserted rows must stay in step, and the saving test names row 3
        // directly.
        for (int i = 0; i < kCells; ++i) {
            m_facts[i].AddEntity(ENTITY_PLAN);
            m_facts[i].AddData(Read(1, ENTITY_PLAN, "mplan_id = " + std::to_string(i + 1)));
        }
        // The four merchandise children hang under P alike. What sets J apart is the wrapped cell
        // it gets next, which makes it the joined cell that sums, averages and spreads leave out
        // and space counts include.
        for (int child : {A, B, C, J})
            m_facts[child].SetDimenParent(DIM_MERCHANDISE, &m_facts[P]);
        m_facts[J].SetWrappedCell(&m_facts[W]);
        m_facts[L].SetDimenParent(DIM_LOCATION, &m_facts[P]);
        for (int child : {T1, T2})
            m_facts[child].SetDimenParent(DIM_TIME, &m_facts[P]);
        // Days are the weights of a weighted average. The two periods add up to the parent, 90 +
        // 275 = 365, so an average over T1 and T2 is divided by exactly P's own days.
        Set(P, 15111, 365);
        Set(T1, 15111, 90);
        Set(T2, 15111, 275);
        m_engine = std::make_unique<CCalcEngine>(&m_subcube);
    }
    void TearDown() override
    {
        // The engine goes first, while the request and the cells it was given still exist.
        m_engine.reset();
        m_request.ClearItems();
        // The cells point at one another within the array, so the links of all cells are undone in
        // a loop of their own before the first cell loses its data. Tests may relink or detach
        // cells freely, because every dimension and the wrapped cell are reset here whatever they
        // were.
        for (CFactCell& fact : m_facts) {
            for (Dimension d : {DIM_MERCHANDISE, DIM_LOCATION, DIM_TIME})
                fact.SetDimenParent(d, nullptr);
            fact.SetWrappedCell(nullptr);
        }
        for (CFactCell& fact : m_facts)
            fact.ClearData();
        CellFixture::TearDown();
    }

    void Set(int cell, WORD field, std::optional<double> value)
    {
        // No value means a null of type double, which is not the same as zero: a group of null
        // children is spread by other rules than a group of zeros.
        CDV number = value ? Number(*value) : CDV(DV_DOUBLE);
        if (!value)
            number.SetNull();
        // A joined cell refuses plan values: its row is set unjoined.
        CCubeCell* pWrapped = m_facts[cell].GetWrappedCell();
        // The wrapped cell is put back right after the write, so the engine still meets J as a
        // joined cell.
        m_facts[cell].SetWrappedCell(nullptr);
        m_facts[cell].SetValue(field, &number);  // FALSE when the value stays
        m_facts[cell].SetWrappedCell(pWrapped);
        CDV stored;
        // Since the result of the write is ignored, the value is read back to prove it. A null
        // leaves `read` at 0, which is what value_or(0) expects, and the check before it tells a
        // null from a real zero.
        m_facts[cell].GetValue(field, &stored);
        double read = 0;
        EXPECT_EQ(!stored.IsNull() && stored.GetNum(&read), value.has_value()) << cell << " " << field;
        EXPECT_EQ(read, value.value_or(0)) << cell << " " << field;
    }
    void SetAll(WORD field, const std::map<int, std::optional<double>>& values)
    {
        // Cells not named in the map keep what they had, also from an earlier row of a test's
        // table; an empty map writes nothing.
        for (const auto& [cell, value] : values)
            Set(cell, field, value);
    }
    using Changes = std::vector<std::pair<int, std::map<WORD, double>>>;
    int Handle(const Changes& changes)
    {
        // The request is emptied first and then given to the engine, because GetChangeItemIndex
        // looks for the cell's item in the engine's current request. The items stay after the
        // call, so Seen and InRequest answer for this request until the next one.
        m_request.ClearItems();
        m_engine->SetRequest(&m_request);
        // Items are made in the order of the list, so the first changed cell is item 0. Several
        // fields of one cell share one item.
        for (const auto& [cell, values] : changes) {
            const int index = m_engine->GetChangeItemIndex(&m_facts[cell]);
            for (const auto& [field, value] : values) {
                CDV number = Number(value);
                EXPECT_TRUE(m_request.SetNewValue(index, field, &number));
            }
        }
        // 1 when the request was calculated, 0 when it was refused.
        return m_engine->HandleRequest(&m_request);
    }
    // The cell's value of the field as the handled request leaves it.
    double Seen(int cell, WORD field) const
    {
        // A null leaves the number at 0, so this cannot tell a null from a zero. The engine takes
        // a cell that is not const, hence the cast.
        CDV value;
        double number = 0;
        m_engine->GetCellValue(const_cast<CFactCell*>(&m_facts[cell]), field, &value);
        value.GetNum(&number);
        return number;
    }
    // Whether the engine's current request holds a change of the cell. This separates a child that
    // was left alone from one that was given the value it already had.
    bool InRequest(int cell) { return m_engine->IsChangedCell(&m_facts[cell]); }

    // The array is indexed by the Cell enum. Some tests subtract its start from a cell's address
    // to get the enum value back, so cells in a request must come from this array.
    CFactCell m_facts[kCells];
    CSubcube m_subcube;
    CRequest m_request{nullptr};
    std::unique_ptr<CCalcEngine> m_engine;
};

// One row of the spread table. A null in `values` or `history` is written as {}, and `total` is
// given just where P, totalled up again, does not come back to the value that was spread.
struct SpreadCase {
    const char* what;
    WORD field;
    std::map<int, std::optional<double>> values;   // the children's values before
    std::map<int, std::optional<double>> history;  // history sales (15205) of P and the children
    double parent;                                 // P's new value
    std::map<int, double> expected;                // the children's values after
    std::optional<double> total = {};              // P's value totalled up again, when not `parent`
};

TEST_F(CalcEngineRun, ASpreadParentValueGivesEachChildItsShare)
{
    const double third = 100.0 / 3;
    // The scaled row: the children hold 10 + 10 + 20 = 40 and P becomes 100, so each is multiplied
    // by 2.5 to 25, 25 and 50. With a zero total there is nothing to scale, and history decides: A
    // has 1 of 4, so it takes 25 of 100. Without history either, the children share alike, 60
    // giving 20 each. Zeros and nulls have rows of their own because they are different starting
    // points.
    const SpreadCase cases[] = {
        {"proportional to the children", 15204, {{A, 20}, {B, 30}, {C, 50}}, {}, 100, {{A, 20}, {B, 30}, {C, 50}}},
        {"proportional, scaled", 15204, {{A, 10}, {B, 10}, {C, 20}}, {}, 100, {{A, 25}, {B, 25}, {C, 50}}},
        {"thirds", 15204, {{A, 1}, {B, 1}, {C, 1}}, {}, 100, {{A, third}, {B, third}, {C, third}}},
        {"zero total by history shares", 15204, {{A, 0}, {B, 0}, {C, 0}}, {{P, 4}, {A, 1}, {B, 1}, {C, 2}}, 100,
         {{A, 25}, {B, 25}, {C, 50}}},
        {"zero total without history", 15204, {{A, 0}, {B, 0}, {C, 0}}, {{P, 0}, {A, 0}, {B, 0}, {C, 0}}, 100,
         {{A, third}, {B, third}, {C, third}}},
        {"zero total, history on the first only", 15204, {{A, 0}, {B, 0}, {C, 0}}, {{P, 1}, {A, 1}, {B, 0}, {C, 0}},
         90, {{A, 90}, {B, 0}, {C, 0}}},
        {"no values by the history mix", 15204, {{A, {}}, {B, {}}, {C, {}}}, {{P, 4}, {A, 1}, {B, 1}, {C, 2}}, 100,
         {{A, 25}, {B, 25}, {C, 50}}},
        {"no values, no history: equal shares", 15204, {{A, {}}, {B, {}}, {C, {}}}, {{P, 0}, {A, 0}, {B, 0}, {C, 0}},
         60, {{A, 20}, {B, 20}, {C, 20}}},
        // Totalled up: the children have no days, so each counts its value once, over P's 365.
        {"a weighted average is copied", 15206, {{A, 1}, {B, 2}, {C, 3}}, {}, 12, {{A, 12}, {B, 12}, {C, 12}},
         36.0 / 365},
        // The joined child keeps its 4 and counts in the total: 2 + 4 + 6 + 4.
        {"space shares count the joined child", 15133, {{A, 1}, {B, 2}, {C, 3}, {J, 4}}, {}, 20,
         {{A, 2}, {B, 4}, {C, 6}}, 16},
    };
    for (const SpreadCase& test : cases) {
        SCOPED_TRACE(test.what);
        SetAll(test.field, test.values);
        // J gets a value that would distort the shares if it were counted: with 7 added, the
        // scaled row would divide by 47 instead of 40.
        Set(J, test.field, 7);
        // The line before has overwritten J's 4 from the table, and the space row needs it back: 1
        // + 2 + 3 + 4 = 10 against a new 20 doubles the children to 2, 4 and 6.
        if (test.field == 15133)
            Set(J, test.field, 4);
        // Rows with an empty history leave the history sales of the rows before them in the cells.
        SetAll(15205, test.history);
        // The recorder lives for one row, so the box count belongs to that row alone.
        BoxRecorder boxes;
        ASSERT_EQ(Handle({{P, {{test.field, test.parent}}}}), 1);
        EXPECT_TRUE(boxes.boxes.empty());
        for (const auto& [cell, value] : test.expected)
            EXPECT_NEAR(Seen(cell, test.field), value, 1e-9) << cell;
        EXPECT_FALSE(InRequest(J)) << "a joined child keeps its value";
        // Totalled up again from the children's new values.
        EXPECT_NEAR(Seen(P, test.field), test.total.value_or(test.parent), 1e-9);
    }
}

// The children add up to 100 and P becomes 200, so B goes from 30 to 60. Copy(1) turns the item
// round: its new cell holds the replaced 30, which is what an undo has to write.
TEST_F(CalcEngineRun, ASpreadChildsItemKeepsTheValueItReplacedForUndo)
{
    SetAll(15204, {{A, 20}, {B, 30}, {C, 50}});
    ASSERT_EQ(Handle({{P, {{15204, 200}}}}), 1);
    CRequestItem* pItem = m_request.GetItem(m_engine->GetChangeItemIndex(&m_facts[B]));
    CDV value;
    double number = 0;
    ASSERT_TRUE(pItem->GetNewValue(15204, &value));
    ASSERT_TRUE(value.GetNum(&number));
    EXPECT_DOUBLE_EQ(number, 60);
    std::unique_ptr<CRequestItem> pUndo(pItem->Copy(1));
    ASSERT_TRUE(pUndo->GetNewCell()->GetValue(15204, &value));
    ASSERT_TRUE(value.GetNum(&number));
    EXPECT_DOUBLE_EQ(number, 30);
}

// With null children the shares come from history: A has 1 of 4 and C has 2 of 4, so their history
// mix% is 25 and 50. The test checks that these percentages are also left in the children's
// history mix field and not just used on the way.
TEST_F(CalcEngineRun, ANullChildTakesAndKeepsItsHistoryMix)
{
    SetAll(15204, {{A, {}}, {B, {}}, {C, {}}});
    SetAll(15205, {{P, 4}, {A, 1}, {B, 1}, {C, 2}});
    ASSERT_EQ(Handle({{P, {{15204, 100}}}}), 1);
    EXPECT_DOUBLE_EQ(Seen(A, 15121), 25);
    EXPECT_DOUBLE_EQ(Seen(C, 15121), 50);
    // The children's own sales mix follows their new share of the total.
    EXPECT_DOUBLE_EQ(Seen(C, 15120), 50);
}

// One row of the totals table. `others` is stored in the cells beforehand, while the changed
// child's value goes through the request, so the total has to combine stored and requested values.
struct TotalCase {
    const char* what;
    WORD field;
    int changed;  // the child changed
    double value;
    std::map<int, std::optional<double>> others;
    double total;  // P's value after
};

TEST_F(CalcEngineRun, AChangedChildTotalsItsParentByTheAggregationType)
{
    // Sum: 10 + 20 + 30 = 60, without J's 100; space adds it and gets 160. The average is 65 over
    // three children, so J counts neither in the sum nor in the divisor. The weighted average is
    // (10 * 90 + 20 * 275) / 365, about 17.53.
    const TotalCase cases[] = {
        {"a sum leaves out the joined child", 15204, A, 10, {{B, 20}, {C, 30}, {J, 100}}, 60},
        {"a space sum counts it", 15133, A, 10, {{B, 20}, {C, 30}, {J, 100}}, 160},
        {"an average of the unjoined children", 25272, A, 10, {{B, 20}, {C, 35}, {J, 100}}, 65.0 / 3},
        {"a weighted average of periods by their days", 15206, T1, 10, {{T2, 20}}, (900.0 + 5500.0) / 365},
    };
    for (const TotalCase& test : cases) {
        SCOPED_TRACE(test.what);
        SetAll(test.field, test.others);
        ASSERT_EQ(Handle({{test.changed, {{test.field, test.value}}}}), 1);
        EXPECT_NEAR(Seen(P, test.field), test.total, 1e-9);
    }
}

TEST_F(CalcEngineRun, TotalsRewriteTheMixOfEveryChildEvenUnderAZeroTotal)
{
    // The new total is 50 + 20 + 30 = 100, so each child's mix% equals its sales. B and C are not
    // edited, yet their shares change with the total and have to be written too.
    SetAll(15204, {{A, 10}, {B, 20}, {C, 30}});
    ASSERT_EQ(Handle({{A, {{15204, 50}}}}), 1);
    EXPECT_DOUBLE_EQ(Seen(A, 15120), 50);
    EXPECT_DOUBLE_EQ(Seen(B, 15120), 20);
    EXPECT_DOUBLE_EQ(Seen(C, 15120), 30);
    EXPECT_FALSE(InRequest(J));

    // Now the whole total disappears: A goes from 10 to 0 beside two zeros. A starts with a mix%
    // of 100, so a mix left as it was would show, and a share of a zero total must come out as 0
    // instead of a division by zero.
    SetAll(15204, {{A, 10}, {B, 0}, {C, 0}});
    SetAll(15120, {{A, 100}, {B, 0}, {C, 0}});
    ASSERT_EQ(Handle({{A, {{15204, 0}}}}), 1);
    EXPECT_DOUBLE_EQ(Seen(P, 15204), 0);
    for (int cell : {A, B, C})
        EXPECT_DOUBLE_EQ(Seen(cell, 15120), 0) << cell;
}

// ApplyAggregationType is called directly, without a spread or a total around it. The total is
// passed by reference and starts at 7, a value no rule gives, so it shows whether the rule
// replaced it.
TEST_F(CalcEngineRun, CalculatedTotalsEvaluateTheRuleAndABrokenOneKeepsTheSum)
{
    Set(P, 15204, 50);
    // An empty request is set, so the expression reads P's stored sales: 50 * 2 = 100.
    m_request.ClearItems();
    m_engine->SetRequest(&m_request);
    double total = 7;
    m_engine->ApplyAggregationType(&m_facts[P], total, 25273, DIM_MERCHANDISE);
    EXPECT_DOUBLE_EQ(total, 100);
    BoxRecorder boxes;
    // The broken expression ends after its plus sign. The total handed in survives, so a cell with
    // a faulty rule keeps the sum already worked out, and the user sees one message.
    total = 7;
    m_engine->ApplyAggregationType(&m_facts[P], total, 15171, DIM_MERCHANDISE);
    EXPECT_DOUBLE_EQ(total, 7);
    EXPECT_EQ(boxes.boxes.size(), 1u) << "the expression's error is shown";
}

TEST_F(CalcEngineRun, EachParentIsTotalledOncePerDimension)
{
    // Two children change in one request and lead to the same parent. The total needs both new
    // values, 11 + 22 + 30 = 63, and the set of processed parents holds a single key, not one for
    // each changed child.
    SetAll(15204, {{A, 10}, {B, 20}, {C, 30}});
    ASSERT_EQ(Handle({{A, {{15204, 11}}}, {B, {{15204, 22}}}}), 1);
    EXPECT_DOUBLE_EQ(Seen(P, 15204), 63);
    EXPECT_EQ(m_engine->GetProcessedParents(), (std::unordered_set<std::string>{"(1, 0)"}));
}

TEST_F(CalcEngineRun, ThePlanTypeRunsTheLocationPassFirst)
{
    for (int planType : {0, 1}) {
        SCOPED_TRACE(planType);
        // The order has to be set before the request is handled, as it decides which dimension is
        // spread first. The request is the same both times, so a difference in the items comes
        // from the order alone.
        m_engine->SetDimensionOrder(planType);
        ASSERT_EQ(Handle({{P, {{15204, 100}}}}), 1);
        // Item 0 is P itself, so item 1 is the first cell the spread reached. Which of A, B and C
        // comes first is left open; L stands under P in location alone and is therefore a sure
        // sign of that pass.
        ASSERT_GE(m_request.GetCount(), 3);
        // The first cell spread into comes from the first pass.
        const CCubeCell* pFirst = m_request.GetOldCell(1);
        if (planType == 0)
            EXPECT_TRUE(pFirst == &m_facts[A] || pFirst == &m_facts[B] || pFirst == &m_facts[C]);
        else
            EXPECT_EQ(pFirst, &m_facts[L]);
    }
}

// A takes 40% of P's 100. The remaining 60 goes to B and C in the ratio of their old mix, 30 to
// 50: 60 * 30 / 80 = 22.5 and 60 * 50 / 80 = 37.5. P stays at 100, because a mix change moves
// sales between siblings and not into the total.
TEST_F(CalcEngineRun, AMixChangeGivesTheRestToTheUnchangedSiblings)
{
    SetAll(15204, {{P, 100}, {A, 20}, {B, 30}, {C, 50}});
    SetAll(15120, {{P, 100}, {A, 20}, {B, 30}, {C, 50}});
    BoxRecorder boxes;
    ASSERT_EQ(Handle({{A, {{15120, 40}}}}), 1);
    EXPECT_TRUE(boxes.boxes.empty());
    const std::map<int, std::pair<double, double>> expected = {
        {A, {40, 40}}, {B, {22.5, 22.5}}, {C, {37.5, 37.5}}};
    for (const auto& [cell, values] : expected) {
        EXPECT_DOUBLE_EQ(Seen(cell, 15204), values.first) << cell;
        EXPECT_DOUBLE_EQ(Seen(cell, 15120), values.second) << cell;
    }
    EXPECT_DOUBLE_EQ(Seen(P, 15204), 100);
}

TEST_F(CalcEngineRun, SiblingsWithoutAnyMixShareTheRestAlike)
{
    struct ZeroMixCase {
        double mix;                     // A's new mix%
        std::map<int, double> expected;  // sales and mix% after, alike here as P holds 100
    };
    // B and C have a mix of 0, so there is no ratio to divide the rest by. At 40 the remaining 60
    // is halved to 30 each; at 100 nothing remains and both stay at 0.
    const ZeroMixCase cases[] = {
        {40, {{A, 40}, {B, 30}, {C, 30}}},
        {100, {{A, 100}, {B, 0}, {C, 0}}},
    };
    // Without the joined child, which would take a share here but count in no total.
    m_facts[J].SetDimenParent(DIM_MERCHANDISE, nullptr);
    for (const ZeroMixCase& test : cases) {
        SCOPED_TRACE(test.mix);
        // Each row starts again from A holding everything.
        SetAll(15204, {{P, 100}, {A, 100}, {B, 0}, {C, 0}});
        SetAll(15120, {{P, 100}, {A, 100}, {B, 0}, {C, 0}});
        BoxRecorder boxes;
        ASSERT_EQ(Handle({{A, {{15120, test.mix}}}}), 1);
        EXPECT_TRUE(boxes.boxes.empty());
        for (const auto& [cell, value] : test.expected) {
            EXPECT_DOUBLE_EQ(Seen(cell, 15204), value) << cell;
            EXPECT_DOUBLE_EQ(Seen(cell, 15120), value) << cell;
        }
        EXPECT_DOUBLE_EQ(Seen(P, 15204), 100);
    }
}

TEST_F(CalcEngineRun, UndoAndRedoCopiesOfAFactCellItemGiveTheReplacedAndTheNewValues)
{
    Set(A, 15204, 7);
    Set(A, 15205, 4);
    // The item is used on its own, without a request or an engine.
    CChangeReqItem item(&m_facts[A], nullptr);
    // Sales are written twice, 9 and then 11. Undo must go back to the 7 from before the first
    // write, not to the 9 between. The first pair names its type because the bare braces after it
    // give the loop nothing to deduce one from.
    for (const auto& [field, value] : {std::pair<WORD, double>{15204, 9}, {15205, 5}, {15204, 11}}) {
        CDV number = Number(value);
        EXPECT_TRUE(item.SetNewValue(field, &number));
    }
    auto read = [](const CCubeCell* pCell, WORD field) {
        CDV value;
        // -1 stands for a missing cell or value, since no expected number is negative.
        double number = -1;
        if (pCell && pCell->GetValue(field, &value))
            value.GetNum(&number);
        return number;
    };
    // Copy(1) makes the undo item and Copy(0) the redo item. The copies belong to the caller.
    std::unique_ptr<CRequestItem> pUndo(item.Copy(1));
    std::unique_ptr<CRequestItem> pRedo(item.Copy(0));
    const std::map<WORD, std::pair<double, double>> expected = {{15204, {7, 11}}, {15205, {4, 5}}};
    for (const auto& [field, values] : expected) {
        EXPECT_EQ(read(item.GetOldValuesCell(), field), values.first) << field;
        EXPECT_EQ(read(pUndo->GetNewCell(), field), values.first) << field;
        EXPECT_EQ(read(pRedo->GetNewCell(), field), values.second) << field;
        EXPECT_TRUE(pUndo->HasNewField(field));
    }
    // A fact cell has no shape, and neither have its copies.
    EXPECT_EQ(item.GetNewPObject(), nullptr);
    EXPECT_EQ(item.GetOldValuesCell()->GetPObject(), nullptr);
}

// The number or null a value holder gives, as text.
std::string Shown(const CDV& value)
{
    // std::to_string writes six decimals, so this suits the whole numbers compared here; comparing
    // to the last bit is left to RequestChanges below.
    double number = 0;
    if (value.IsNull())
        return "null";
    return value.GetNum(&number) ? std::to_string(number) : std::string(static_cast<LPCTSTR>(value.GetString()));
}

TEST_F(CalcEngineRun, AFactCellItemAnswersAsATrackingCopyGivenTheSameValues)
{
    Set(A, 15204, 7);
    Set(A, 15205, 4);
    CDV null(DV_DOUBLE);
    null.SetNull();
    // The sequence covers the cases in which the two could part: the same value twice, a value
    // replaced by a later one, a null, and history sales that go to 5 and then back to their
    // original 4.
    const std::vector<std::pair<WORD, CDV>> writes = {
        {15204, Number(9)}, {15204, Number(9)}, {15205, Number(5)}, {15204, Number(11)}, {15206, null}, {15205, Number(4)}};
    CChangeReqItem item(&m_facts[A], nullptr);
    CTrackCell eager(&m_facts[A]);
    // The pair is taken by copy, so both sides get a value they may modify and the list stays as
    // it is.
    for (auto [field, value] : writes) {
        EXPECT_TRUE(item.SetNewValue(field, &value)) << field;
        // Each write has its own update bracket, matching the item, which is given one value at a
        // time.
        eager.BeginUpdate();
        eager.SetValue(field, &value);
        eager.EndUpdate();
    }
    auto seen = [](const CCubeCell* pCell, WORD field) {
        CDV value;
        return pCell->GetValue(field, &value) ? Shown(value) : "none";
    };
    const WORD fields[] = {15204, 15205, 15206};
    // Read back from the item, then from the copy it makes when asked for. The value the copy
    // refused as unchanged (the second 9) is kept in the item only until the 11 replaces it.
    const std::map<WORD, std::string> given = {{15204, std::to_string(11.0)}, {15205, std::to_string(4.0)}, {15206, "null"}};
    for (const auto& [field, text] : given) {
        CDV value;
        EXPECT_TRUE(item.HasNewField(field)) << field;
        ASSERT_TRUE(item.GetNewValue(field, &value)) << field;
        EXPECT_EQ(Shown(value), text) << field;
    }
    EXPECT_EQ(seen(&eager, 15204), std::to_string(11.0));
    // Asked for after the reads above, because this call makes the copy; from here on the
    // comparison is between two real cells: state, number of rows, changed field ids, then values.
    const CCubeCell* pNew = item.GetNewCell();
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetCellState(), eager.GetCellState());
    ASSERT_EQ(pNew->GetDataList().GetCount(), eager.GetDataList().GetCount());
    const CData* pRow = pNew->GetDataList().GetHead();
    const CData* pEagerRow = eager.GetDataList().GetHead();
    EXPECT_EQ(pRow->GetChangedFieldIds(), pEagerRow->GetChangedFieldIds());
    for (WORD field : fields) {
        EXPECT_EQ(seen(pNew, field), seen(&eager, field)) << field;
        // The row keeps its values under ids that depend on its level, so the application's field
        // id is converted before the previous value is looked up.
        const WORD id = CFieldIdConv::AppField2MapField(field, pRow->GetLevel(), 0);
        CDV* pPrevious = nullptr;
        CDV* pEagerPrevious = nullptr;
        const_cast<CData*>(pRow)->GetPreviousValue(id, pPrevious);
        const_cast<CData*>(pEagerRow)->GetPreviousValue(id, pEagerPrevious);
        // Both must have a previous value or both must have none. The assertion stops the test
        // before a null pointer could be read.
        ASSERT_EQ(pPrevious != nullptr, pEagerPrevious != nullptr) << field;
        if (pPrevious) {
            EXPECT_EQ(Shown(*pPrevious), Shown(*pEagerPrevious)) << field;
        }
    }
    // The replaced values for undo.
    std::unique_ptr<CRequestItem> pUndo(item.Copy(1));
    EXPECT_EQ(seen(pUndo->GetNewCell(), 15204), std::to_string(7.0));
    EXPECT_EQ(seen(pUndo->GetNewCell(), 15205), std::to_string(4.0));
}

TEST_F(CalcEngineRun, AnItemsChangedFieldsAreWalkedInTheOrderOfTheFrameworksHashMap)
{
    // Ids in one bucket, in others, more than an item holds in itself; then a copy, which adds
    // them again one by one.
    const WORD fields[] = {15204, 15121, 15205, 15133, 15120, 15206, 15111, 25272, 25273, 15204};
    // Ten writes, but 15204 appears twice, so the item and the map end with nine fields. Writing a
    // key again replaces its value and does not add an entry.
    CChangeReqItem item(&m_facts[A], nullptr);
    CMap<WORD, WORD, WORD, WORD> reference;
    const HL_TYPE level = m_facts[A].GetHierarchyLevel();
    for (WORD field : fields) {
        CDV number = Number(field);
        item.SetNewValue(field, &number);
        // The map is filled with the converted ids in the order of the writes, since the item
        // walks its fields by those ids and the order depends on both the ids and the order they
        // were added.
        const WORD id = CFieldIdConv::AppField2MapField(field, level, 0);
        reference.SetAt(id, id);
    }
    auto walked = [](CRequestItem& walkedItem) {
        std::vector<WORD> ids;
        POSITION pos = nullptr;
        // An id of 0 ends the walk.
        for (WORD id = walkedItem.GetFirstNewFieldId(pos); id; id = walkedItem.GetNextNewFieldId(pos))
            ids.push_back(id);
        return ids;
    };
    auto inOrder = [](const CMap<WORD, WORD, WORD, WORD>& map) {
        std::vector<WORD> ids;
        for (POSITION pos = map.GetStartPosition(); pos;) {
            WORD key = 0, value = 0;
            map.GetNextAssoc(pos, key, value);
            ids.push_back(key);
        }
        return ids;
    };
    ASSERT_EQ(walked(item).size(), 9u);
    EXPECT_EQ(walked(item), inOrder(reference));
    // Adding the walked ids to a new map can reverse those that share a bucket: if x and y are
    // walked as y, x, then adding them in that order walks them as x, y. The item's copy goes
    // through the same steps and has to end in the same order, which is why it is compared with
    // this second map and not with the first.
    CMap<WORD, WORD, WORD, WORD> copied;
    for (WORD id : inOrder(reference))
        copied.SetAt(id, id);
    std::unique_ptr<CRequestItem> pRedo(item.Copy(0));
    EXPECT_EQ(walked(*pRedo), inOrder(copied));
    EXPECT_NE(inOrder(copied), inOrder(reference)) << "the case has ids sharing a bucket";
}

TEST_F(CalcEngineRun, AFactCellItemSavesTheValuesItWasGiven)
{
    // Row 3 is B's. The two stored measures are sales and history sales, read as one text so that
    // both can be compared and put back later.
    const std::string before = Query("SELECT measure1 || ' ' || measure2 FROM tsydata.mplan WHERE mplan_id = 3");
    {
        // The inner block ends the item's life before the row is queried. Sales are given twice,
        // and the later 43 is what must reach the table.
        CChangeReqItem item(&m_facts[B], nullptr);
        for (const auto& [field, value] : {std::pair<WORD, double>{15204, 42}, {15205, 6}, {15204, 43}}) {
            CDV number = Number(value);
            EXPECT_TRUE(item.SetNewValue(field, &number));
        }
        EXPECT_EQ(item.ApplyToDatabase(), 1);
    }
    EXPECT_EQ(Query("SELECT measure1 || ' ' || measure2 FROM tsydata.mplan WHERE mplan_id = 3"), "43 6");
    CDV value;
    // Saving also brings the fact cell itself up to date, so it agrees with its row without being
    // read again.
    ASSERT_TRUE(m_facts[B].GetValue(15204, &value));
    EXPECT_EQ(Shown(value), std::to_string(43.0));
    // The text is split at its blank and written back, because the next test's SetUp reads this
    // row.
    Execute("UPDATE tsydata.mplan SET measure1 = " + before.substr(0, before.find(' ')) +
            ", measure2 = " + before.substr(before.find(' ') + 1) + " WHERE mplan_id = 3");
}

// One row of the refusal table. `text` is the beginning of the message expected, so what follows
// it in the box is left open.
struct RefusalCase {
    const char* what;
    std::vector<std::pair<int, std::map<WORD, double>>> changes;
    DWORD message;
    const char* text;
};

TEST_F(CalcEngineRun, ARefusedRequestIsEmptiedAndChangesNothing)
{
    SetAll(15204, {{P, 100}, {A, 20}, {B, 30}, {C, 50}});
    SetAll(15120, {{P, 100}, {A, 20}, {B, 30}, {C, 50}});
    // P has no parent in merchandise, so there is no group its mix% could be a share of. In the
    // second row A asks for 90% of 100 and B for 50, which together make 140 and would leave -40
    // for C. The third row edits a child and its parent in one request, and each would overwrite
    // the other.
    const RefusalCase cases[] = {
        {"the mix% of the top cell", {{P, {{15120, 50}}}}, 0xCEE40019, "Mix% of the top most cell cannot be changed"},
        {"less than nothing left to the siblings", {{A, {{15120, 90}}}, {B, {{15204, 50}}}}, 0xCEE40018,
         "Changes to these values will result in a calculation conflict"},
        {"refused by the validator", {{A, {{15204, 1}}}, {P, {{15204, 2}}}}, 0xCEE40013,
         "You can only change values in one level at a time"},
    };
    const std::map<int, double> before = {{P, 100}, {A, 20}, {B, 30}, {C, 50}};
    for (const RefusalCase& test : cases) {
        SCOPED_TRACE(test.what);
        BoxRecorder boxes;
        EXPECT_EQ(Handle(test.changes), 0);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        // rfind from position 0 finds the text at the very start or not at all.
        EXPECT_EQ(std::string(boxes.boxes[0].text).rfind(test.text, 0), 0u) << boxes.boxes[0].text;
        // The engine wrote no cell; a subcube that cannot calculate the request empties it,
        // so nothing of it is applied.
        for (const auto& [cell, value] : before) {
            CDV stored;
            double number = 0;
            m_facts[cell].GetValue(15204, &stored);
            stored.GetNum(&number);
            EXPECT_DOUBLE_EQ(number, value) << cell;
        }
        // The engine refuses but leaves the items in place; it is the subcube that empties the
        // request. The subcube is called after the boxes were counted, so a message of its own
        // does not disturb that check.
        EXPECT_GT(m_request.GetCount(), 0);
        EXPECT_EQ(m_subcube.HandleRequest(&m_request), 0);
        EXPECT_EQ(m_request.GetCount(), 0);
    }
}

TEST_F(CalcEngineRun, ATopDownSpreadTakesTheBottomUpMixOnTheFirstMerchandisePassOnly)
{
    SetAll(15204, {{A, {}}, {B, {}}, {C, {}}});
    SetAll(25274, {{A, 10}, {B, 30}, {C, 60}});
    // With the first pass told to use it, the bottom-up mix of 10, 30 and 60 divides 200 into 20,
    // 60 and 120. With 0 the same mix is ignored, and the null children share alike, 200 / 3 each.
    const std::pair<int, std::map<int, double>> cases[] = {
        {1, {{A, 20}, {B, 60}, {C, 120}}},
        {0, {{A, 200.0 / 3}, {B, 200.0 / 3}, {C, 200.0 / 3}}},
    };
    for (const auto& [bottomUp, expected] : cases) {
        SCOPED_TRACE(bottomUp);
        // The children need no new nulls for the second row: a spread writes into the request, and
        // clearing it takes the results of the first row away.
        m_request.ClearItems();
        CDV number = Number(200);
        m_request.SetNewValue(m_request.AppendChangeItem(&m_facts[P]), 15204, &number);
        m_engine->SpreadTopDown(&m_request, bottomUp);
        for (const auto& [cell, value] : expected) {
            // P holds 200, so a child's percentage is half its value: 60 is 30%.
            EXPECT_NEAR(Seen(cell, 15204), value, 1e-9) << cell;
            // The closing step: each cell's share of its parent.
            EXPECT_NEAR(Seen(cell, 15120), value / 2, 1e-9) << cell;
        }
        // P is the top of the dimension and counts as 100% of itself.
        EXPECT_DOUBLE_EQ(Seen(P, 15120), 100);
    }
}

// What a request holds of one fact cell: its changed fields in the order they are walked and
// their new values.
using CellChanges = std::map<int, std::vector<std::pair<WORD, std::string>>>;

TEST_F(CalcEngineRun, ASpreadKeepsItsNumbersUntilAnItemIsAskedForAndThenMakesTheSameItems)
{
    // History sales have a mix% of their own and no calculated dependents: a spread of them
    // writes numbers only.
    SetAll(15205, {{A, 20}, {B, 0}, {C, 50}, {J, 7}, {L, 40}, {T1, 10}, {T2, 30}});
    SetAll(15121, {{A, 1}, {B, 2}, {C, 3}});
    // W is left out, as it stands under no parent and is reached just through J.
    const int cells[] = {P, A, B, C, J, L, T1, T2};
    // Each cell's changes, read through the request's items.
    auto changesOf = [&](CRequest& request) {
        CellChanges changes;
        // The count includes cells the request holds as numbers alone. GetItem makes the item for
        // such a cell, so calling this changes the request's inner state, though not its contents.
        for (int i = 0; i < request.GetCount(); ++i) {
            CRequestItem* pItem = request.GetItem(i);
            // The position in the array gives the Cell value back. Results are keyed by it, so two
            // requests compare equal even if their items come in a different order, while the
            // order of the fields within a cell still counts.
            const int cell = static_cast<int>(static_cast<const CFactCell*>(pItem->GetOldCell()) - m_facts);
            for (WORD field : pItem->GetChangedFields()) {
                CDV value;
                EXPECT_TRUE(pItem->GetNewValue(field, &value)) << cell << " " << field;
                changes[cell].emplace_back(field, Shown(value));
            }
        }
        return changes;
    };
    auto spread = [&](CRequest& request) {
        CDV number = Number(300);
        // Item 0 must be P, so P has to be appended before this is called.
        request.SetNewValue(0, 15205, &number);
        m_engine->SpreadTopDown(&request, 0);
    };

    // The spread alone: no item is made but the one given.
    CRequest kept(nullptr);
    kept.AppendChangeItem(&m_facts[P]);
    spread(kept);
    // Checked before changesOf runs, because reading the items is what makes them.
    EXPECT_EQ(kept.GetMadeFromNumbersCount(), 0);
    std::map<int, std::pair<double, double>> seen;
    for (int cell : cells)
        seen[cell] = {Seen(cell, 15205), Seen(cell, 15121)};
    // The merchandise children count 20 + 0 + 50 = 70 without J's 7, so A gets 300 * 20 / 70. Time
    // is a spread of its own: T2 has 30 of 40 and gets 225.
    EXPECT_DOUBLE_EQ(seen[A].first, 300.0 * 20 / 70);
    EXPECT_DOUBLE_EQ(seen[B].first, 0);
    EXPECT_DOUBLE_EQ(seen[T2].first, 225);
    EXPECT_DOUBLE_EQ(seen[C].second, 100.0 * 50 / 70);
    EXPECT_FALSE(InRequest(J)) << "a joined child keeps its value";
    // The engine lets go of this request before its items are made and before another one is
    // spread.
    m_engine->SetRequest(nullptr);
    const int count = kept.GetCount();
    const CellChanges fromNumbers = changesOf(kept);
    // All cells but P were held as numbers; P's item was appended by the test.
    EXPECT_EQ(kept.GetMadeFromNumbersCount(), count - 1);

    // The same spread into a request whose cells have their items already.
    CRequest made(nullptr);
    made.AppendChangeItem(&m_facts[P]);
    for (int cell : {A, B, C, L, T1, T2})
        made.AppendChangeItem(&m_facts[cell]);
    spread(made);
    for (int cell : cells) {
        EXPECT_DOUBLE_EQ(Seen(cell, 15205), seen[cell].first) << cell;
        EXPECT_DOUBLE_EQ(Seen(cell, 15121), seen[cell].second) << cell;
    }
    m_engine->SetRequest(nullptr);
    // The counts agree because the cells given items beforehand are just those the spread reaches.
    // J is not among them, as an item for it would add one.
    EXPECT_EQ(made.GetCount(), count);
    EXPECT_EQ(made.GetMadeFromNumbersCount(), 0);
    EXPECT_EQ(changesOf(made), fromNumbers);

    // An item made from numbers keeps the value it replaced for undo.
    CRequestItem* pItem = kept.GetItem(1);
    // The merchandise pass runs first, so A follows P. Its replaced value is the 20 stored at the
    // start, although the item was made long after the spread.
    ASSERT_EQ(pItem->GetOldCell(), &m_facts[A]);
    std::unique_ptr<CRequestItem> pUndo(pItem->Copy(1));
    CDV value;
    double number = 0;
    ASSERT_TRUE(pUndo->GetNewCell()->GetValue(15205, &value));
    ASSERT_TRUE(value.GetNum(&number));
    EXPECT_DOUBLE_EQ(number, 20);
}

TEST_F(CalcEngineRun, ACopyByPlanMixGivesEachChildItsWorkingPlanShare)
{
    // The shares come from the children's stored mix%, not from their sales: 20% of 300 is 60. J
    // has a mix of 0, so it receives 0 but still gets a change, unlike in a normal spread.
    SetAll(15120, {{A, 20}, {B, 30}, {C, 50}, {J, 0}});
    m_request.ClearItems();
    CDV number = Number(300);
    m_request.SetNewValue(m_request.AppendChangeItem(&m_facts[P]), 15204, &number);
    m_engine->SpreadByPlanMix(&m_request, DIM_MERCHANDISE);
    const std::map<int, double> expected = {{A, 60}, {B, 90}, {C, 150}, {J, 0}};
    for (const auto& [cell, value] : expected) {
        EXPECT_DOUBLE_EQ(Seen(cell, 15204), value) << cell;
        // P holds 300, so the percentage is a third of the value: 90 is 30%.
        EXPECT_DOUBLE_EQ(Seen(cell, 15120), value / 3) << cell;
    }
    EXPECT_TRUE(InRequest(J)) << "a copy reaches joined children";
    EXPECT_DOUBLE_EQ(Seen(P, 15120), 100);

    // In time the children keep their values; with no value on the parent their mix is 0.
    SetAll(15204, {{T1, 5}, {T2, 7}});
    m_request.ClearItems();
    number = Number(0);
    m_request.SetNewValue(m_request.AppendChangeItem(&m_facts[P]), 15204, &number);
    m_engine->SpreadByPlanMix(&m_request, DIM_TIME);
    // T1 has no change in the request, so Seen falls back to the stored 5.
    EXPECT_FALSE(InRequest(T1));
    EXPECT_DOUBLE_EQ(Seen(T1, 15204), 5);
}

TEST_F(CalcEngineRun, ABottomUpCopyTotalsEachParentOnceUntilTheNextEdit)
{
    SetAll(15204, {{P, 0}, {A, 0}, {B, 20}, {C, 30}});
    m_request.ClearItems();
    // Set before GetChangeItemIndex, which needs a current request to put A's item in.
    m_engine->SetRequest(&m_request);
    CDV number = Number(10);
    m_request.SetNewValue(m_engine->GetChangeItemIndex(&m_facts[A]), 15204, &number);
    // A's new 10 and the stored 20 and 30 make 60.
    m_engine->AggregateBottomUp(&m_request, 1);
    EXPECT_DOUBLE_EQ(Seen(P, 15204), 60);
    EXPECT_DOUBLE_EQ(Seen(P, 15120), 100) << "the top of the merchandise dimension";

    // A location copy after it leaves the merchandise parent as totalled.
    CRequest second(nullptr);
    number = Number(40);
    second.SetNewValue(second.AppendChangeItem(&m_facts[B]), 15204, &number);
    // The second request becomes the engine's current one, and IsChangedCell now answers for it.
    // B's 40 would change P's merchandise total, so P missing from this request shows that the
    // parent was not totalled a second time.
    m_engine->AggregateBottomUp(&second, 0);
    EXPECT_FALSE(m_engine->IsChangedCell(&m_facts[P]));
    second.ClearItems();
}

}  // namespace

// Every change a request holds, in its order: the cell, then each changed field with its new
// value to the last bit (and its format), and the value it replaced.
std::vector<std::string> RequestChanges(CRequest& request, const CFactCell* pFirst)
{
    // Seventeen significant digits tell any two doubles apart, so equal texts mean equal numbers
    // to the last bit. The format type is added because two values can agree in number and differ
    // in format.
    auto exact = [](const CDV& value) {
        double number = 0;
        if (value.IsNull())
            return std::string("null");
        if (!value.GetNum(&number))
            return std::string(static_cast<LPCTSTR>(value.GetString()));
        char text[64];
        std::snprintf(text, sizeof text, "%.17g/%d", number, static_cast<int>(value.GetFormatType()));
        return std::string(text);
    };
    std::vector<std::string> changes;
    for (int i = 0; i < request.GetCount(); ++i) {
        CRequestItem* pItem = request.GetItem(i);
        // The cells must be fact cells of the array that pFirst starts, as the line begins with
        // the cell's position in it.
        const auto* pCell = static_cast<const CFactCell*>(pItem->GetOldCell());
        std::string line = std::to_string(pCell - pFirst) + ":";
        for (WORD field : pItem->GetChangedFields()) {
            CDV value, old;
            pItem->GetNewValue(field, &value);
            // The replaced value is asked of the request by item index, while the new one comes
            // from the item.
            request.GetOldValue(i, field, &old);
            line += " " + std::to_string(field) + "=" + exact(value) + " was " + exact(old);
        }
        changes.push_back(line);
    }
    return changes;
}

TEST_F(CalcEngineRun, ASpreadOverNumberedCellsHoldsTheSameChangesAsOneThroughTheCells)
{
    // B also stands under L in merchandise and A in location, and C under A in time: cells
    // reached twice.
    auto lattice = [&] {
        // A cell has one parent in each dimension, so this moves B from P to L in merchandise; it
        // is then reached through L and, by location, through A. C keeps P in merchandise and
        // gains A in time.
        m_facts[B].SetDimenParent(DIM_MERCHANDISE, &m_facts[L]);
        m_facts[B].SetDimenParent(DIM_LOCATION, &m_facts[A]);
        m_facts[C].SetDimenParent(DIM_TIME, &m_facts[A]);
    };
    struct Case {
        const char* what;
        WORD field;
        std::map<int, std::optional<double>> values;
        std::map<int, std::optional<double>> history;
        bool linked;
    };
    // The linked rows stand last because the extra links are not taken back within the loop;
    // TearDown removes them. A row added after them would run on the linked cells too.
    const Case cases[] = {
        {"proportional", 15204, {{A, 20}, {B, 30}, {C, 50}, {L, 5}, {T1, 1}, {T2, 3}}, {}, false},
        {"zero total by history", 15204, {{A, 0}, {B, 0}, {C, 0}, {L, 0}}, {{P, 4}, {A, 1}, {B, 1}, {C, 2}}, false},
        {"no values", 15204, {{A, {}}, {B, {}}, {C, 7}, {L, {}}}, {{P, 0}, {A, 0}, {B, 0}, {C, 0}}, false},
        {"history sales with their mix", 15205, {{A, 20}, {B, 0}, {C, 50}, {J, 7}, {L, 40}, {T1, 10}, {T2, 30}},
         {}, false},
        {"weighted", 15206, {{A, 1}, {B, 2}, {C, 3}}, {}, false},
        {"space counts the joined child", 15133, {{A, 1}, {B, 2}, {C, 3}, {J, 4}}, {}, false},
        {"cells reached twice", 15204, {{A, 20}, {B, 30}, {C, 50}, {L, 5}, {T1, 1}, {T2, 3}}, {}, true},
        {"cells reached twice, some null", 15204, {{A, {}}, {B, 30}, {C, {}}, {L, 5}}, {{P, 2}, {A, 1}, {C, 1}}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        if (test.linked)
            lattice();
        SetAll(test.field, test.values);
        // Written after the values, so a row whose own field is 15205 leaves its history empty, or
        // it would overwrite what it is testing.
        SetAll(15205, test.history);
        // The first index says whether cells were numbered, the second whether SpreadTopDown was
        // called directly instead of HandleRequest.
        std::vector<std::string> seen[2][2];
        int made[2][2] = {};
        for (int numbered = 0; numbered < 2; ++numbered) {
            m_engine->SetNumbering(numbered != 0);
            for (int topDown = 0; topDown < 2; ++topDown) {
                // A new request for each run. The spread does not touch the stored values, so all
                // four runs start from the same cells.
                CRequest request(nullptr);
                CDV number = Number(300);
                request.SetNewValue(request.AppendChangeItem(&m_facts[P]), test.field, &number);
                if (topDown)
                    m_engine->SpreadTopDown(&request, 0);
                else
                    ASSERT_EQ(m_engine->HandleRequest(&request), 1);
                // The request is local to this pass, so the engine must drop it before it is
                // destroyed.
                m_engine->SetRequest(nullptr);
                // Taken before RequestChanges, which asks for the items and would raise the count.
                made[numbered][topDown] = request.GetMadeFromNumbersCount();
                seen[numbered][topDown] = RequestChanges(request, m_facts);
                // Guards against an empty success: two requests holding hardly a change would also
                // compare equal.
                EXPECT_GT(seen[numbered][topDown].size(), 3U);
            }
        }
        for (int topDown = 0; topDown < 2; ++topDown) {
            // The lists must match in the order of the cells too, so numbering may not alter the
            // order in which cells are reached.
            EXPECT_EQ(seen[1][topDown], seen[0][topDown]) << topDown;
            EXPECT_EQ(made[1][topDown], made[0][topDown]) << topDown;
        }
    }
    m_engine->SetNumbering(true);
}

TEST_F(CalcEngineRun, ANumberingStandsUntilACellsRowOrLinkChanges)
{
    SetAll(15204, {{A, 20}, {B, 30}, {C, 50}});
    // Spreads 100 from P in merchandise and returns B's share. The share is read before the engine
    // drops the request, because afterwards B would show its stored value.
    auto spreadB = [&] {
        CRequest request(nullptr);
        CDV number = Number(100);
        request.SetNewValue(request.AppendChangeItem(&m_facts[P]), 15204, &number);
        m_engine->SpreadTopDown(&request, 0);
        const double seen = Seen(B, 15204);
        m_engine->SetRequest(nullptr);
        return seen;
    };
    // The children add up to 100, so B keeps its 30. This first spread is also what creates the
    // numbering that the next steps make out of date.
    EXPECT_DOUBLE_EQ(spreadB(), 30);
    // A row the numbering read changes: the next spread reads it again.
    Set(B, 15204, 50);
    // B's row now holds 50 and the total is 120, about 41.67 for B. Old numbers would still give
    // 30.
    EXPECT_DOUBLE_EQ(spreadB(), 100.0 * 50 / 120);
    // A child leaves: the shares are of those left.
    m_facts[C].SetDimenParent(DIM_MERCHANDISE, nullptr);
    // Without C the total is 20 + 50 = 70, about 71.43 for B. Here no row has changed, just a
    // link, so a numbering that watched the rows alone would miss it.
    EXPECT_DOUBLE_EQ(spreadB(), 100.0 * 50 / 70);
    // Numbered ahead, as a plan does once its cells are read.
    m_engine->NumberCells(&m_facts[P], std::vector<WORD>{15204}.data(), 1);
    // Numbering ahead of the spread must not change its result, so the share is the same as
    // before.
    EXPECT_DOUBLE_EQ(spreadB(), 100.0 * 50 / 70);
}
