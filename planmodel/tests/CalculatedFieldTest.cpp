// Calculated fields of cells over real rows: every read of the field evaluates its expression
// on the cell, with nulls, texts and rounded measures as a user sees them.
#include "CellFixture.h"

#include "EntityBits.h"

#include <string>

namespace {

const char* const kCalculatedFieldRows =
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid) VALUES (4001, 'S1');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, pog_name, lv4loc_id, target_days_supply, qvr_area) "
    "  VALUES (9001, 'SEC1', 'abc', 4001, NULL, 0.30000000000000004);"
    // The allocated space is worked out; each test gives it its expression.
    "UPDATE tsyapp.map_fields SET column_type = 2, calculation = '0' WHERE table_no = 14 AND column_name = "
    "'alloc_space';";

class CalculatedFields : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kCalculatedFieldRows); }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override { m_section.AddData(Read(7, ENTITY_LOCATION, "lv7loc_id = 9001")); }
    void TearDown() override
    {
        m_section.ClearData();
        CellFixture::TearDown();
    }

    // The expression with {NULL}, {TEXT}, {AREA} and {ID} replaced by the field references of
    // the null measure, the name, the stored 0.30000000000000004 and the section id.
    static CString Expression(std::string text)
    {
        const std::pair<const char*, const char*> names[] = {
            {"{NULL}", "target_days_supply"}, {"{TEXT}", "pog_name"}, {"{AREA}", "qvr_area"}, {"{ID}", "lv7loc_id"}};
        for (const auto& [name, column] : names) {
            const std::string reference = "{" + std::to_string(Column(7, ENTITY_LOCATION, column)) + "}";
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name))
                text.replace(at, std::string(name).size(), reference);
        }
        return CString(text.c_str());
    }

    // The calculated field's value on the section after giving it the expression.
    CDV Calculate(const CString& expression)
    {
        const WORD field = Column(7, ENTITY_LOCATION, "alloc_space");
        CMapField* pField = nullptr;
        EXPECT_TRUE(s_map->GetField(field, pField));
        pField->SetCalculation(expression);
        CDV value;
        EXPECT_TRUE(m_section.GetValue(field, &value));
        return value;
    }

    EntityCell m_section{ENTITY_LOCATION, 0};
};

struct CalcCase {
    const char* expression;
    double expected;
};

TEST_F(CalculatedFields, EvaluateTheirExpressionOnTheCell)
{
    const CalcCase cases[] = {
        {"{NULL} IS NULL", 1},        // a null field ...
        {"{NULL} + 2", 2},            // ... reads as 0
        {"{TEXT} = 'ABC'", 1},        // texts compare without regard to case
        {"{TEXT} = 'abc'", 1},
        {"{TEXT} = 'ABD'", 0},
        {"{AREA} = 0.3", 1},          // a stored measure is rounded to nine decimals
        {"{AREA} * 10 = 3", 1},
        {"{ID} * 2 + 1", 18003},
        {"({ID} - 9000) / 4", 0.25},
    };
    for (const CalcCase& c : cases) {
        const CDV value = Calculate(Expression(c.expression));
        double number = -1;
        EXPECT_FALSE(value.IsNull()) << c.expression;
        EXPECT_TRUE(value.GetNum(&number)) << c.expression;
        EXPECT_DOUBLE_EQ(number, c.expected) << c.expression;
    }
}

TEST_F(CalculatedFields, StoredMeasureIsNotRoundedWhenReadItself)
{
    double area = 0;
    ASSERT_TRUE(m_section.GetDoubleValue(Column(7, ENTITY_LOCATION, "qvr_area"), &area));
    EXPECT_NE(area, 0.3);
    EXPECT_DOUBLE_EQ(area, 0.30000000000000004);
}

TEST_F(CalculatedFields, FieldTheCellCannotGiveMakesTheValueNull)
{
    // A product's width is no field of a section.
    const std::string expression = "{" + std::to_string(Column(10, ENTITY_MASTER, "width")) + "} + 1";
    EXPECT_TRUE(Calculate(expression.c_str()).IsNull());
}

TEST_F(CalculatedFields, FollowTheCellsChangedValues)
{
    const CString expression = Expression("{ID} + {AREA}");
    const WORD area = Column(7, ENTITY_LOCATION, "qvr_area");
    CDV changed = Number(2.5);
    ASSERT_TRUE(m_section.SetValue(area, &changed));
    double number = 0;
    ASSERT_TRUE(Calculate(expression).GetNum(&number));
    EXPECT_DOUBLE_EQ(number, 9003.5);
}

}  // namespace
