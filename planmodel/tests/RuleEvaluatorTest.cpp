// Plan rules read from the real rule tables, evaluated on fact cells over real plan rows as the
// engine's running request sees them, their results written back into that request.
#include "CellFixture.h"

#include "BoxRecorder.h"

#include "finplan/CalcEngine.h"
#include "EntityBits.h"
#include "FactCell.h"
#include "Request.h"
#include "RuleEvaluator.h"
#include "finplan/Subcube.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

// Fact 1 lies under fact 2 in the merchandise dimension.
const char* const kRuleEvaluatorRows =
    "INSERT INTO tsydata.mplan (mplan_id, measure1, measure2, measure3, measure4, measure5, measure6, measure1_copy,"
    "  measure3_copy) VALUES (1, 110, 4, 100, 200, 0, 7, 10, 0), (2, 220, 8, 200, 400, 0, 14, 20, 0);"
    "DELETE FROM tsyapp.calcrules; DELETE FROM tsyapp.aggregations_lkup;"
    "INSERT INTO tsyapp.aggregations_lkup (agg_rule_id, agg_name, loc_type, merch_type, time_type)"
    "  VALUES (1, 'Sum', 'SUM', 'SUM', 'SUM');"
    "INSERT INTO tsyapp.calcrules (field_type, title, field_id, calculation, field_version, agg_rule_id) VALUES"
    "  ('Sales', 'Sales', '15204', '', 'WP', 1),"
    "  ('Units', 'Units', '15205', '', 'WP', 1),"
    "  ('Sales', 'Double Sales', '15171', '{15204} * 2', 'WP', 1),"
    "  ('Sales', 'Sales Per Extra Unit', '15206', '{15204} / ({15205} - 4)', 'WP', 1),"
    "  ('Sales', 'Units Variance', '15133', 'VAR({15205},{25272})', 'WP', 1),"
    "  ('Inventory', 'Inventory', '25272', '', 'Hist', 1),"
    "  ('Inventory', 'Inventory Mix', '25273', 'MIX({25272},0)', 'WP', 1),"
    "  ('Margin', 'Broken', '25274', '{15205} + (', 'WP', 1);"
    "UPDATE tsyapp.map_fields SET calculation = '{15204} + 1' WHERE field_id = 25226;";

// Facts 1 and 2 hold plan rows 1 and 2, and the evaluator works on fact 1. On it 15204 reads
// measure1 (110), 15205 measure2 (4), 15206 measure3 (100), 25272 measure4 (200), 25273 measure5
// (0), 15133 measure1_copy (10) and 15171 measure3_copy (0). Rules read these stored values unless
// the request carries a new one.
class Rules : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kRuleEvaluatorRows); }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            m_facts[i].AddEntity(ENTITY_PLAN);
            m_facts[i].AddData(Read(1, ENTITY_PLAN, "mplan_id = " + std::to_string(i + 1)));
        }
        // Fact 2 becomes the parent in the merchandise dimension only, so fact 1 has none in the
        // location dimension.
        m_facts[0].SetDimenParent(DIM_MERCHANDISE, &m_facts[1]);
        m_engine = std::make_unique<CCalcEngine>(&m_subcube);
        // The request is set before the evaluator is used, since rules read new values from it and
        // write their results to it.
        m_engine->SetRequest(&m_request);
        m_rules = m_engine->GetRuleEvaluator();
        m_rules->SetCell(&m_facts[0]);
    }
    void TearDown() override
    {
        // Taken down from the user to the used: the engine goes before the request it was given,
        // the request's items before the fact cells they stand for, and the link between the facts
        // before their data.
        m_engine.reset();
        m_request.ClearItems();
        m_facts[0].SetDimenParent(DIM_MERCHANDISE, nullptr);
        for (CFactCell& fact : m_facts)
            fact.ClearData();
        CellFixture::TearDown();
    }

    // The user's change of a field of fact 1, in the request the engine runs.
    int Change(WORD field, double value)
    {
        // In an emptied request this makes the item for fact 1, and later calls find the same one,
        // so Change and NewValue work on a single item.
        const int index = m_engine->GetChangeItemIndex(&m_facts[0]);
        CDV number = Number(value);
        EXPECT_TRUE(m_request.SetNewValue(index, field, &number));
        return index;
    }
    // The new value the request carries for a field of fact 1; none when it was given none.
    std::optional<double> NewValue(WORD field)
    {
        const int index = m_engine->GetChangeItemIndex(&m_facts[0]);
        CDV value;
        double number = 0;
        // The order tells a field without a new value from one whose new value is 0: only the
        // first gives nullopt.
        if (!m_request.HasNewField(index, field) || !m_request.GetNewValue(index, field, &value) ||
            !value.GetNum(&number))
            return std::nullopt;
        return number;
    }

    CFactCell m_facts[2];
    CSubcube m_subcube;
    CRequest m_request{nullptr};
    std::unique_ptr<CCalcEngine> m_engine;
    // Fetched from the engine and not deleted by the tests; it is of no use once the engine is
    // reset.
    CRuleEvaluator* m_rules = nullptr;
};

// One recalculation: the change the user made, the field the evaluator is started on, and what the
// request must carry afterwards.
struct RecalcCase {
    const char* what;
    WORD changed;  // 0: no change by the user
    double value;
    WORD recalculated;
    std::map<WORD, std::optional<double>> expected;  // new values after; nullopt: none written
    size_t boxes;
};

TEST_F(Rules, RecalculateTheDependentsOfAChangedField)
{
    const RecalcCase cases[] = {
        {"sales changed: double sales follow, a division by zero gives 0",
         15204, 150, 15204,
         {{15204, 150}, {15171, 300}, {15206, 0}, {15133, std::nullopt}},
         0},
        {"units changed: the quotient and the variance follow, the broken rule shows its error",
         15205, 5, 15205,
         {{15205, 5}, {15206, 110}, {15133, -97.5}, {25274, std::nullopt}},
         1},
        {"inventory changed: the variance follows, the mix is left alone",
         25272, 50, 25272,
         {{25272, 50}, {15133, -92}, {25273, std::nullopt}},
         0},
        {"nothing changed: the field's own rule is evaluated on the stored values",
         0, 0, 15171,
         {{15171, 220}, {15204, std::nullopt}},
         0},
        {"a changed field keeps the user's value",
         15171, 1, 15171,
         {{15171, 1}},
         0},
    };
    for (const RecalcCase& c : cases) {
        // Each case starts from an empty request, which is set on the engine again so that no
        // results of the last case are read.
        m_request.ClearItems();
        m_engine->SetRequest(&m_request);
        const int index = c.changed ? Change(c.changed, c.value) : m_engine->GetChangeItemIndex(&m_facts[0]);
        // Marks the fields the user changed, whose values recalculation must keep. Without a
        // change the item is empty and nothing is marked.
        m_rules->SetChangedFields(m_request.GetItem(index));
        BoxRecorder boxes;
        // With units at 5 the quotient is 110 / (5 - 4) = 110 and the variance (5 - 200) / 200 =
        // -97.5%. With inventory at 50 the variance is (4 - 50) / 50 = -92%. With sales at 150 the
        // divisor 4 - 4 is 0 and the quotient becomes 0; the variance uses neither sales nor the
        // quotient, so it is not written.
        m_rules->RecalculateField(c.recalculated);
        for (const auto& [field, value] : c.expected) {
            const std::optional<double> actual = NewValue(field);
            // Asserted before the values are compared, as an empty optional must not be
            // dereferenced.
            ASSERT_EQ(actual.has_value(), value.has_value()) << c.what << ": field " << field;
            if (value) {
                EXPECT_DOUBLE_EQ(*actual, *value) << c.what << ": field " << field;
            }
        }
        ASSERT_EQ(boxes.boxes.size(), c.boxes) << c.what;
        if (c.boxes) {
            EXPECT_EQ(AsText(boxes.boxes[0].text), "GetValue returned false.\r\n") << c.what;
        }
        // The marks last for one recalculation; SetChangedFields is needed again before the next.
        EXPECT_FALSE(m_rules->IsChangedField(c.changed)) << c.what;
    }
}

TEST_F(Rules, RecalculationLeavesTheFactCellsThemselvesAlone)
{
    Change(15204, 150);
    // The first change in a new request makes its first item, hence index 0.
    m_rules->SetChangedFields(m_request.GetItem(0));
    m_rules->RecalculateField(15204);
    // The request now carries 150 and 300 for these fields, while the cell still answers with its
    // stored 110 and 0.
    EXPECT_DOUBLE_EQ(m_facts[0].GetDoubleValue(15204), 110);
    EXPECT_DOUBLE_EQ(m_facts[0].GetDoubleValue(15171), 0);
}

struct PairCase {
    const char* text;
    BOOL parsed;
    WORD first, second;
};

TEST_F(Rules, ParseFieldPairs)
{
    // A "}" directly followed by "," moves the digits read so far to the first field, and the
    // digits at the end make the second. So of three fields the last two remain, a single field
    // leaves the first at 0, and "{12} , {13}" runs together to 1213. A refused text leaves both
    // at 0, even if its first field had been read.
    const PairCase cases[] = {
        {"{15204},{25272}", TRUE, 15204, 25272},
        {"var({15205},{25272})", TRUE, 15205, 25272},
        {"{1},{2},{3}", TRUE, 2, 3},
        {"{15204}", TRUE, 0, 15204},
        {"{12} , {13}", TRUE, 0, 1213},  // "}" not directly followed by ","
        {"", TRUE, 0, 0},
        {"{12345678},{1}", FALSE, 0, 0},  // more digits than a field id has
        {"{1},{99999}", FALSE, 0, 0},     // beyond the 16-bit field ids
    };
    for (const PairCase& c : cases) {
        // The evaluator keeps the pair of the last text parsed, so the getters must be read before
        // the next parse.
        EXPECT_EQ(m_rules->ParseFieldPair(c.text), c.parsed) << c.text;
        EXPECT_EQ(m_rules->GetFirstPairField(), c.first) << c.text;
        EXPECT_EQ(m_rules->GetSecondPairField(), c.second) << c.text;
    }
}

struct PercentCase {
    const char* text;
    double percent;
};

TEST_F(Rules, VariancePercentOfAFieldPair)
{
    // The percent is (first - second) / second x 100, here (110 - 100) / 100 = 10. A base field
    // that reads 0 gives 100, while a pair that lacks one of its fields gives 0.
    const PercentCase cases[] = {
        {"{15204},{15206}", 10},   // 110 against 100
        {"{15204},{25273}", 100},  // against a base of 0
        {"{15204}", 0},            // no first field
        {"{15204},{0}", 0},
    };
    for (const PercentCase& c : cases)
        EXPECT_NEAR(m_rules->GetVariancePercent(c.text), c.percent, 1e-9) << c.text;
}

TEST_F(Rules, VarianceSpreadsOntoTheWorkingPlanFieldUnlessTheUserChangedIt)
{
    // Works VAR({15205},{25272}) backwards: from the stored variance of 10 and the inventory of
    // 200 it finds the units and writes them to the request.
    m_rules->ApplyVariance(15133);
    ASSERT_TRUE(NewValue(15205));
    EXPECT_DOUBLE_EQ(*NewValue(15205), 220);  // (10 / 100 + 1) x 200

    // The first half left 220 in the request, so the second starts from an empty one.
    m_request.ClearItems();
    m_engine->SetRequest(&m_request);
    // The user's 3 is marked as changed and therefore stays, although the variance would give 220
    // again.
    m_rules->SetChangedFields(m_request.GetItem(Change(15205, 3)));
    m_rules->ApplyVariance(15133);
    EXPECT_DOUBLE_EQ(*NewValue(15205), 3);
}

TEST_F(Rules, HistoryMixIsTheShareOfTheParentsHistory)
{
    EXPECT_DOUBLE_EQ(m_rules->GetHistoryMixPercent(25273, DIM_MERCHANDISE), 50);  // 200 of 400
    EXPECT_DOUBLE_EQ(m_rules->GetHistoryMixPercent(25273, DIM_LOCATION), 100);    // no parent there
    // The fact still stores 200; the share falls to 100 of 400 because the evaluator reads the
    // request first.
    Change(25272, 100);
    EXPECT_DOUBLE_EQ(m_rules->GetHistoryMixPercent(25273, DIM_MERCHANDISE), 25);  // as the request sees it
    EXPECT_DOUBLE_EQ(m_rules->GetHistoryMixPercent(15205, DIM_MERCHANDISE), 0);   // a family without history
    // Fact 2 has no merchandise parent, so it counts as the whole.
    m_rules->SetCell(&m_facts[1]);
    EXPECT_DOUBLE_EQ(m_rules->GetHistoryMixPercent(25273, DIM_MERCHANDISE), 100);
    m_rules->SetCell(nullptr);  // keeps the top cell
    EXPECT_EQ(m_rules->GetCell(), &m_facts[1]);
}

TEST_F(Rules, AnswerTheRuleSetsQueries)
{
    EXPECT_TRUE(m_rules->IsVarianceField(15133));
    EXPECT_TRUE(m_rules->IsMixField(25273));
    EXPECT_FALSE(m_rules->IsMixField(15133));
    // Type 2 is the family of the two Inventory rules. Its history field is the 'Hist' rule 25272,
    // and its working plan field the 'WP' rule 25273, whose version number is 0.
    EXPECT_EQ(m_rules->GetMeasureType(25273), 2);
    EXPECT_EQ(m_rules->FindHistoryField(2), 25272);
    EXPECT_EQ(m_rules->GetRuleVersion(25273), 0);
    // The base of a mix rule is the field inside MIX. FindRuleField goes the other way, from that
    // field and a version back to the rule.
    EXPECT_EQ(m_rules->GetRuleBaseField(25273), 25272);
    EXPECT_EQ(m_rules->FindRuleField(25272, 0), 25273);
    EXPECT_EQ(m_rules->FindWorkingPlanField(2, 0), 25273);
    // The base of a variance is the first field of its VAR pair, the one ApplyVariance writes to.
    EXPECT_EQ(m_rules->GetVarianceBaseField(15133), 15205);
    EXPECT_EQ(AsText(m_rules->GetFieldVersion(25272)), "Hist");
    EXPECT_EQ(AsText(m_rules->GetRuleCalculation(15171)), "{15204} * 2");
    EXPECT_EQ(AsText(m_rules->GetAggregationType(15171, 0)), "SUM");
    EXPECT_EQ(m_rules->GetPairedField(15202), 25227);
    EXPECT_FALSE(m_rules->IsUnpairedField(15202));
    EXPECT_TRUE(m_rules->IsUnpairedField(15204));
    // This calculation comes from the field map and not from the rule table, where 15204 has a
    // rule but 25226 has none.
    EXPECT_EQ(AsText(m_rules->GetMapCalculation(25226)), "{15204} + 1");
    EXPECT_EQ(AsText(m_rules->GetMapCalculation(15204)), "");
}

}  // namespace
