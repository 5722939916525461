// Change requests approved field by field against the validations of the real schema map: a
// failing validation refuses the request with its field's text, a validation that cannot be
// evaluated refuses it with the evaluator's message, and nothing reaches the cells.
#include "CellFixture.h"

#include "BoxRecorder.h"

#include "EntityBits.h"
#include "FieldValidation.h"
#include "Request.h"
#include "RequestItem.h"

#include <string>
#include <vector>

namespace {

// The id is looked up by the database when the statement runs, so no field number is written into
// the tests. The outer parentheses let the query stand as one operand inside a longer
// concatenation.
std::string FieldOf(const char* column)
{
    return "(SELECT field_id FROM tsyapp.map_fields WHERE table_no = 14 AND column_name = '" + std::string(column) +
           "')";
}

// The expression goes in unquoted, because it is SQL that the database concatenates into the
// stored text. The error goes in between quotes as it stands, so it must not hold a single quote
// itself.
std::string Validate(const char* column, const std::string& expression, const char* error)
{
    return "UPDATE tsyapp.map_fields SET validation = " + expression + ", validation_error = '" + error +
           "' WHERE table_no = 14 AND column_name = '" + column + "';";
}

// Gives SQL that evaluates to the field's id in braces, the form in which a validation names a
// field: for an id of 2701 the stored text would hold {2701}.
std::string Reference(const char* column)
{
    return "'{' || " + FieldOf(column) + " || '}'";
}

// Section 9001 starts with width 10 and position 2, the numbers the cases below are measured
// against. The y_coord rule can be parsed but divides by zero, while the z_coord rule ends in an
// open parenthesis. Both carry the text "Never shown", so the exact comparison of the box text
// fails if a field's text appears in place of the evaluator's message.
const std::string kFieldValidationRows =
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid) VALUES (4001, 'S1');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv4loc_id, seg_fixed_width, x_coord) VALUES "
    "  (9001, 'SEC1', 4001, 10, 2), (9002, 'SEC2', 4001, 20, 0);" +
    Validate("seg_fixed_width", Reference("seg_fixed_width") + " || ' >= 0'", "Segment width must not be negative") +
    Validate("x_coord", Reference("x_coord") + " || ' <= ' || " + Reference("seg_fixed_width"),
             "X position must lie within the segment") +
    Validate("y_coord", Reference("y_coord") + " || ' / 0 > 1'", "Never shown") +
    Validate("z_coord", Reference("z_coord") + " || ' >= ('", "Never shown");

class FieldValidations : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kFieldValidationRows); }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override
    {
        // The database is opened once for the suite, but the cells are read anew for each test, so
        // edits in one test do not carry over through them.
        m_sections[0].AddData(Read(7, ENTITY_LOCATION, "lv7loc_id = 9001"));
        m_sections[1].AddData(Read(7, ENTITY_LOCATION, "lv7loc_id = 9002"));
    }
    void TearDown() override
    {
        for (EntityCell& section : m_sections)
            section.ClearData();
        CellFixture::TearDown();
    }

    EntityCell m_sections[2] = {{ENTITY_LOCATION, 0}, {ENTITY_LOCATION, 0}};
};

struct Edit {
    // Index into m_sections. The cell of an item is taken from its first edit alone, so the edits
    // of one item should name the same section.
    int section;  // 0 or 1
    const char* column;
    double value;
};

struct FieldValidationCase {
    const char* what;
    // Each inner list becomes one change item of the same request. It must not be empty, since its
    // front element is read to pick the cell.
    std::vector<std::vector<Edit>> items;
    int approved;
    const char* box;  // the text shown, as the message table ends it; null: none
    UINT icon;
};

TEST_F(FieldValidations, ApproveOrRefuseRequestsWithTheFieldsText)
{
    // The position cases show which width counts. With no width in the item the cell's 10 is used,
    // so 8 passes and 12 is refused; when the same item sets the width to 15, 12 passes.
    const FieldValidationCase cases[] = {
        {"valid width", {{{0, "seg_fixed_width", 5}}}, 1, nullptr, 0},
        {"negative width", {{{0, "seg_fixed_width", -1}}}, 0, "Segment width must not be negative. \r\n", MB_ICONASTERISK},
        {"position within the unchanged width", {{{0, "x_coord", 8}}}, 1, nullptr, 0},
        {"position beyond the unchanged width",
         {{{0, "x_coord", 12}}},
         0,
         "X position must lie within the segment. \r\n",
         MB_ICONASTERISK},
        {"position within the width the item gives", {{{0, "seg_fixed_width", 15}, {0, "x_coord", 12}}}, 1, nullptr, 0},
        {"second item breaks a validation",
         {{{0, "seg_fixed_width", 5}}, {{1, "seg_fixed_width", -3}}},
         0,
         "Segment width must not be negative. \r\n",
         MB_ICONASTERISK},
        {"field without validation", {{{0, "rotate", 45}}}, 1, nullptr, 0},
        {"validation dividing by zero", {{{0, "y_coord", 1}}}, 0, "Internal expression error.\r\n", MB_ICONHAND},
        {"validation that does not parse", {{{0, "z_coord", 1}}}, 0, "GetValue returned false.\r\n", MB_ICONHAND},
    };
    for (const FieldValidationCase& c : cases) {
        CRequest request(nullptr);
        for (const std::vector<Edit>& edits : c.items) {
            const int index = request.AppendChangeItem(&m_sections[edits.front().section]);
            for (const Edit& edit : edits) {
                CDV value = Number(edit.value);
                ASSERT_TRUE(request.SetNewValue(index, Column(7, ENTITY_LOCATION, edit.column), &value)) << c.what;
            }
        }
        // Made anew for each case and before the approval, so the count below covers the boxes of
        // this case only.
        BoxRecorder boxes;
        CFieldValidation validation(s_db.get());
        // Neither 0 nor 1, so an approval that throws cannot pass for either expected result.
        int approved = -1;
        EXPECT_NO_THROW(approved = validation.ApproveRequest(request)) << c.what;
        EXPECT_EQ(approved, c.approved) << c.what;
        // This must stop the test on a mismatch, because the lines below read the first box
        // without checking that there is one.
        ASSERT_EQ(boxes.boxes.size(), c.box ? 1u : 0u) << c.what;
        if (c.box) {
            EXPECT_EQ(AsText(boxes.boxes[0].text), c.box) << c.what;
            EXPECT_EQ(boxes.boxes[0].icon, c.icon) << c.what;
        }
    }
}

TEST_F(FieldValidations, RefusedRequestLeavesTheCellsAsTheyWere)
{
    const WORD width = Column(7, ENTITY_LOCATION, "seg_fixed_width");
    CRequest request(nullptr);
    CDV negative = Number(-4);
    request.SetNewValue(request.AppendChangeItem(&m_sections[0]), width, &negative);
    BoxRecorder boxes;
    EXPECT_EQ(CFieldValidation(s_db.get()).ApproveRequest(request), 0);
    EXPECT_DOUBLE_EQ(m_sections[0].GetDoubleValue(width), 10);
    // Refusal does not strip the request either: the item, at index 0 as the only one appended,
    // still carries the -4 that was turned down.
    CDV carried;
    ASSERT_TRUE(request.GetNewValue(0, width, &carried));
    double number = 0;
    EXPECT_TRUE(carried.GetNum(&number));
    EXPECT_DOUBLE_EQ(number, -4);
}

}  // namespace
