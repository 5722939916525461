// Change requests of a plan checked before they are calculated, on fact cells over real plan
// rows and rules read from the real rule tables: each check's message or none, and the order
// and groups of the request's items.
#include "CellFixture.h"

#include "BoxRecorder.h"

#include "finplan/CalcEngine.h"
#include "finplan/ChangeValidator.h"
#include "finplan/Subcube.h"

#include "EntityBits.h"
#include "FactCell.h"
#include "Request.h"
#include "RequestItem.h"
#include "RuleEvaluator.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Division 1 (level 11) over groups 2, 3 and 4; division 5 over group 6 (level 12).
const char* const kPlan =
    "INSERT INTO tsydata.mplan (mplan_id, merch_level) VALUES (1, 1), (2, 2), (3, 2), (4, 2), (5, 1), (6, 2);"
    "DELETE FROM tsyapp.calcrules; DELETE FROM tsyapp.aggregations_lkup;"
    "INSERT INTO tsyapp.aggregations_lkup (agg_rule_id, agg_name, loc_type, merch_type, time_type)"
    "  VALUES (1, 'Sum', 'SUM', 'SUM', 'SUM');"
    "INSERT INTO tsyapp.calcrules (field_type, title, field_id, calculation, field_version, agg_rule_id) VALUES"
    "  ('Sales', 'Sales', '15204', '', 'WP', 1),"
    "  ('Sales', 'Units', '15205', '', 'WP', 1),"
    "  ('Inventory', 'Inventory', '25272', '', 'WP', 1),"
    "  ('Sales', 'Double Sales', '15171', '{15204} * 2', 'WP', 1),"
    "  ('Sales', 'Sales Mix', '25233', 'MIX({15204},0)', 'WP', 1),"
    "  ('Inventory', 'Inventory Mix', '25234', 'MIX({25272},0)', 'WP', 1),"
    "  ('Sales', 'Units Mix', '25312', 'MIX({15205},0)', 'WP', 1),"
    "  ('Sales', 'Units Variance', '15133', 'VAR({15205},{25272})', 'WP', 1),"
    "  ('Inventory', 'Stock Turn', '15206', '{15204} + {25272}', 'WP', 1);"
    // The mix% fields are calculated fields of the map: without a formula of their own there
    // they could not be read.
    "UPDATE tsyapp.map_fields SET calculation = '0' WHERE field_id IN (25233, 25234, 25312);";

// Indexes into m_facts; the plan row of each cell has the id one higher, so kP holds row 1 and kD
// row 6. kP is the parent of kA, kB and kC, and kQ is the parent of kD.
constexpr int kP = 0, kA = 1, kB = 2, kC = 3, kQ = 4, kD = 5;

// Builds two small merchandise trees of fact cells and an engine that works on one request. A test
// describes its changes by cell index, Request turns them into items through the engine, and a
// validator made on that engine examines them. IndexOf and Cells lead back from items to cell
// indexes, so that expected orders can be written with the constants above.
class ChangeValidation : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kPlan); }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override
    {
        for (int i = 0; i < 6; ++i) {
            m_facts[i].AddEntity(ENTITY_PLAN);
            m_facts[i].AddData(Read(1, ENTITY_PLAN, "mplan_id = " + std::to_string(i + 1)));
        }
        // Validation depends on these parents: they decide which cells are siblings and when all
        // the children of a parent are changed.
        for (int child : {kA, kB, kC})
            m_facts[child].SetDimenParent(DIM_MERCHANDISE, &m_facts[kP]);
        m_facts[kD].SetDimenParent(DIM_MERCHANDISE, &m_facts[kQ]);
        m_engine = std::make_unique<CCalcEngine>(&m_subcube);
        m_engine->SetRequest(&m_request);
    }
    void TearDown() override
    {
        // Taken down from the user to the used: the engine holds the request, the request's items
        // refer to the cells, and the cells refer to their parents and rows. The rows themselves
        // are deleted last, by the base class.
        m_engine.reset();
        m_request.ClearItems();
        for (CFactCell& fact : m_facts)
            fact.SetDimenParent(DIM_MERCHANDISE, nullptr);
        for (CFactCell& fact : m_facts)
            fact.ClearData();
        CellFixture::TearDown();
    }

    using Changes = std::vector<std::pair<int, std::map<WORD, double>>>;
    void Request(const Changes& changes)
    {
        // Each call replaces the previous changes, so one test can run many requests. The engine
        // is given the request again once it is empty.
        m_request.ClearItems();
        m_engine->SetRequest(&m_request);
        for (const auto& [cell, values] : changes) {
            // The engine supplies the item's index for a cell, and all new values of that cell go
            // to this one item.
            const int index = m_engine->GetChangeItemIndex(&m_facts[cell]);
            for (const auto& [field, value] : values) {
                CDV number = Number(value);
                EXPECT_TRUE(m_request.SetNewValue(index, field, &number));
            }
        }
    }
    int IndexOf(CObject* pItem) const
    {
        // An item is recognised by the address of its old cell; a null item or a foreign cell
        // gives -1.
        for (int i = 0; i < 6; ++i)
            if (pItem && static_cast<CRequestItem*>(pItem)->GetOldCell() == &m_facts[i])
                return i;
        return -1;
    }
    std::vector<int> Cells(const CObArray& items) const
    {
        std::vector<int> cells;
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            cells.push_back(IndexOf(items.GetAt(i)));
        return cells;
    }

    // The engine is declared after the subcube and the request it points to, so it is also
    // destroyed before them.
    CFactCell m_facts[6];
    CSubcube m_subcube;
    CRequest m_request{nullptr};
    std::unique_ptr<CCalcEngine> m_engine;
};

// The beginning of each check's message.
const std::map<DWORD, std::string> kTexts = {
    {0xCEE40013, "You can only change values in one level at a time"},
    {0xCEE40014, "Dependents of the same cell are changed"},
    {0xCEE40015, "Changes to these values results in a mix% that exceeds 100%"},
    {0xCEE40016, "The total mix% of the all the changed cells of same level not equals to 100%"},
    {0xCEE40017, "All the cells of the same level are changed"},
    {0xCEE4001A, "Intercell dependents of mix% are chaged"},
};

// One request and its expected outcome; the changes pair a cell index with new values by field id.
struct ValidationCase {
    const char* what;
    std::vector<std::pair<int, std::map<WORD, double>>> changes;
    DWORD message;  // 0: accepted without a message
};

TEST_F(ChangeValidation, EachCheckRefusesWithItsMessage)
{
    // The sums decide the mix% cases. 40 + 40 + 30 = 110 exceeds 100. 40 + 30 passes because kC is
    // unchanged and can take the rest. With all three siblings changed the rounded total must be
    // 100: 33 + 33 + 33.6 = 99.6 rounds to 100, but 33 + 33 + 33.4 = 99.4 rounds to 99. The
    // dependents come from the suite's rules: 15171 uses 15204, 15133 uses 15205, and 15206 uses
    // both 15204 and 25272, which ties the two mix% bases together.
    const ValidationCase cases[] = {
        {"one item never conflicts with its parents", {{kA, {{15204, 10}}}}, 0},
        {"a cell and its own parent", {{kA, {{15204, 10}}}, {kP, {{15204, 30}}}}, 0xCEE40013},
        {"plain values of siblings", {{kA, {{15204, 10}}}, {kB, {{15204, 20}}}}, 0},
        {"a field and a dependent of it", {{kA, {{15204, 10}, {15171, 5}}}}, 0xCEE40014},
        {"a mix% and a dependent of its base", {{kA, {{25233, 10}, {15171, 5}}}}, 0xCEE40014},
        {"a variance and a mix% of its base", {{kA, {{15133, 10}, {25312, 5}}}}, 0xCEE40014},
        {"mix% of two bases sharing a dependent", {{kA, {{25233, 30}}}, {kB, {{25234, 30}}}}, 0xCEE4001A},
        {"mix% of one family over 100", {{kA, {{25233, 40}}}, {kB, {{25233, 40}}}, {kC, {{25233, 30}}}}, 0xCEE40015},
        {"some siblings by mix%", {{kA, {{25233, 40}}}, {kB, {{25233, 30}}}}, 0},
        {"all siblings by mix%, rounded total 100", {{kA, {{25233, 33}}}, {kB, {{25233, 33}}}, {kC, {{25233, 33.6}}}}, 0},
        {"all siblings by mix%, total 99.4", {{kA, {{25233, 33}}}, {kB, {{25233, 33}}}, {kC, {{25233, 33.4}}}},
         0xCEE40016},
        {"all siblings, some by plain value", {{kA, {{25233, 40}}}, {kB, {{25233, 30}}}, {kC, {{15204, 5}}}},
         0xCEE40017},
        {"an unchanged mix% is no mix change", {{kA, {{25233, 0}}}, {kB, {{25233, 0}}}, {kC, {{25233, 0}}}}, 0},
    };
    for (const ValidationCase& test : cases) {
        SCOPED_TRACE(test.what);
        Request(test.changes);
        const int count = m_request.GetCount();
        // A recorder per case keeps the count of boxes to this case alone.
        BoxRecorder boxes;
        CCalcChangeValidator validator(m_engine.get());
        // Validate returns 1 for an accepted request and 0 for a refused one.
        EXPECT_EQ(validator.Validate(), test.message ? 0 : 1);
        if (test.message) {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            // Searching backwards from position 0 can match only at the start, so this compares
            // the beginning of the message and leaves its remaining text open.
            EXPECT_EQ(std::string(boxes.boxes[0].text).rfind(kTexts.at(test.message), 0), 0u) << boxes.boxes[0].text;
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
        }
        // The validator changes nothing of the request.
        EXPECT_EQ(m_request.GetCount(), count);
        CDV value;
        EXPECT_TRUE(m_request.GetNewValue(0, test.changes[0].second.begin()->first, &value));
    }
}

TEST_F(ChangeValidation, RoundPercentRoundsHalfAFractionUp)
{
    // The results agree with adding a half and rounding down: 99.5 becomes 100 and 99.4 becomes
    // 99, while -0.5 becomes 0 and not -1.
    const std::pair<double, int> cases[] = {{99.5, 100}, {100.49, 100}, {99.4, 99}, {99.6, 100},
                                            {0, 0},      {100, 100},    {33.3, 33}, {-0.5, 0}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(CCalcChangeValidator::RoundPercent(value), rounded) << value;
}

TEST_F(ChangeValidation, ItemsAreOrderedByLevelThenSiblingsAndSplitIntoGroups)
{
    // The items are given with levels and parents mixed, so the order checked below can only come
    // from sorting.
    Request({{kD, {{15204, 1}}}, {kP, {{15204, 1}}}, {kA, {{15204, 1}}}, {kQ, {{15204, 1}}}, {kB, {{15204, 1}}}});
    CCalcChangeValidator validator(m_engine.get());
    CObArray items;
    validator.SortItems(items);
    // The deeper level comes first, and within it children of one parent stand together. kD leads
    // because it was requested before kA, and kB moves up next to kA although kQ was requested
    // between them.
    EXPECT_EQ(Cells(items), (std::vector<int>{kD, kA, kB, kQ, kP}));

    CObArray level;
    // Moves the leading run of items of one level into the second array and leaves the rest in the
    // first. Repeating it works through a sorted array group by group.
    validator.SplitByLevel(items, level);
    EXPECT_EQ(Cells(level), (std::vector<int>{kD, kA, kB}));
    EXPECT_EQ(Cells(items), (std::vector<int>{kQ, kP}));
    CObArray siblings;
    // Splits the same way by parent: kD has kQ above it, so it is taken alone and the two children
    // of kP remain.
    validator.SplitByParent(level, siblings);
    EXPECT_EQ(Cells(siblings), (std::vector<int>{kD}));
    EXPECT_EQ(Cells(level), (std::vector<int>{kA, kB}));

    CObArray empty, group;
    // There is no leading item to take a level or a parent from, so an empty array raises; a loop
    // has to test for the end before it splits.
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { validator.SplitByLevel(empty, group); }));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { validator.SplitByParent(empty, group); }));

    int dimension = -1;
    // This must run before the next Request, because the array still refers to the items of the
    // current one. Those left in it carry plain values only.
    EXPECT_FALSE(validator.HasMixChanges(items, dimension));
    Request({{kA, {{25233, 20}}}});
    CObArray mixed;
    CCalcChangeValidator(m_engine.get()).SortItems(mixed);
    EXPECT_TRUE(CCalcChangeValidator(m_engine.get()).HasMixChanges(mixed, dimension));
    // The dimension is an output that started at -1, so the 0 was really set by the call.
    EXPECT_EQ(dimension, 0);
}

TEST_F(ChangeValidation, ANewValueOfACalculatedFieldReadsBackAsGiven)
{
    // The cell itself would compute the field (its formula gives 0).
    Request({{kA, {{25233, 20}, {15204, 7}}}});
    CDV value;
    // Starts at a value that is neither the given 20 nor the formula's 0, so a read that sets
    // nothing would be noticed.
    double number = -1;
    ASSERT_TRUE(m_request.GetNewValue(0, 25233, &value));
    EXPECT_TRUE(value.GetNum(&number));
    EXPECT_EQ(number, 20);
    EXPECT_EQ(CCalcChangeValidator::GetNewNumber(m_request.GetItem(0), 15204), 7);
    // A field without a new value reads as 0, so this call cannot tell it from a field that was
    // newly set to 0.
    EXPECT_EQ(CCalcChangeValidator::GetNewNumber(m_request.GetItem(0), 15205), 0) << "no new value";
}

}  // namespace
