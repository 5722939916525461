// The cell cursor's lookup of the values of every row with a key: new copies appended in the
// order of a sort field, either way; a key without rows adds nothing, a failing query is
// reported and keeps what the list held. Its lookup of a whole table into a map by code.
#include "CellFixture.h"

#include "BoxRecorder.h"

#include "CellCursor.h"

#include "EntityBits.h"

#include "afxcoll.h"

#include <map>
#include <string>
#include <vector>

namespace {

// The rows give each lookup an answer that can be told apart. Section 9001 holds three positions
// whose facings (2, 1, 3) run in another order than their ids, so sorting by facings and sorting
// by id give different results. Section 9002 holds a single position, and no row names 9003. The
// tests only read these rows, so one database serves the whole suite.
const char* const kCellCursorLookupsRows =
    "INSERT INTO tsydata.lv10loc (lv10loc_id, lv7loc_id, facings_wide) VALUES "
    "  (7001, 9001, 2), (7002, 9001, 1), (7003, 9001, 3), (7004, 9002, 5);"
    "INSERT INTO tsyapp.merch_lkup (merch_id, merch_name) VALUES (1, 'Hardlines'), (3, 'Softlines');";

class ValueLookups : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kCellCursorLookupsRows); }
    static void TearDownTestSuite() { CloseDatabase(); }

    // The values' texts; the values are freed.
    static std::vector<std::string> Texts(CPtrList& values)
    {
        // Taking values from the head keeps the order in which the lookup appended them. The list
        // is empty afterwards, so it can be read this way only once.
        std::vector<std::string> texts;
        while (!values.IsEmpty()) {
            // The list holds untyped pointers; without the cast back to CDV the delete would run
            // no destructor.
            auto* pValue = static_cast<CDV*>(values.RemoveHead());
            texts.push_back(AsText(pValue->GetString()));
            delete pValue;
        }
        return texts;
    }
};

TEST_F(ValueLookups, ValuesOfTheKeysRowsComeInTheSortFieldsOrder)
{
    const WORD section = Column(10, ENTITY_LOCATION, "lv7loc_id");
    const WORD position = Column(10, ENTITY_LOCATION, "lv10loc_id");
    const WORD facings = Column(10, ENTITY_LOCATION, "facings_wide");
    // A zero in ascending sorts downwards: 9001 by facings gives 7003 (3), 7001 (2), 7002 (1), and
    // a one reverses that.
    const struct {
        long key;
        WORD sort;
        int ascending;
        std::vector<std::string> values;
    } cases[] = {
        {9001, facings, 0, {"7003", "7001", "7002"}},
        {9001, facings, 1, {"7002", "7001", "7003"}},
        {9001, position, 0, {"7003", "7002", "7001"}},
        {9002, facings, 0, {"7004"}},
        {9003, facings, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " sort " + std::to_string(c.sort) + " ascending " +
                     std::to_string(c.ascending));
        CDV key = Number(c.key);
        // Lookups append to what the list holds, so each case needs a list of its own.
        CPtrList values;
        CCellCursor cursor(s_db.get(), HL_NONE);
        cursor.DBLookupValues(section, &key, position, values, c.sort, c.ascending);
        EXPECT_EQ(Texts(values), c.values);
    }
}

TEST_F(ValueLookups, NoFieldNoLookup)
{
    CDV key = Number(9001);
    CPtrList values;
    CCellCursor cursor(s_db.get(), HL_NONE);
    // Field id 0 stands for no field, first as the key's field and then as the field to fetch;
    // both calls must leave the list empty.
    cursor.DBLookupValues(0, &key, Column(10, ENTITY_LOCATION, "lv10loc_id"), values, 0, 0);
    cursor.DBLookupValues(Column(10, ENTITY_LOCATION, "lv7loc_id"), &key, 0, values, 0, 0);
    EXPECT_TRUE(values.IsEmpty());
}

TEST_F(ValueLookups, AFailingLookupIsReportedAndKeepsTheList)
{
    BoxRecorder boxes;
    CDV key = Textual("not a number");
    CPtrList values;
    // An entry put in beforehand shows that the failure neither clears the list nor adds to it.
    values.AddTail(new CDV(Textual("before")));
    CCellCursor cursor(s_db.get(), HL_NONE);
    const WORD facings = Column(10, ENTITY_LOCATION, "facings_wide");
    cursor.DBLookupValues(Column(10, ENTITY_LOCATION, "lv7loc_id"), &key, Column(10, ENTITY_LOCATION, "lv10loc_id"),
                          values, facings, 0);
    EXPECT_EQ(Texts(values), std::vector<std::string>{"before"});
    // An assertion that ends the test is needed here, because the next line reads the first box.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(boxes.boxes[0].text.IsEmpty());
}

// Both map forms of the table lookup: one new value per code, a later row of a code replacing
// (and freeing) the earlier one.
TEST_F(ValueLookups, ATableLookupMapsEachCodeToItsLastValue)
{
    const WORD code = TableColumn(s_map->GetTableNo("TSYAPP.MERCH_LKUP"), "merch_id");
    const WORD name = TableColumn(s_map->GetTableNo("TSYAPP.MERCH_LKUP"), "merch_name");
    const WORD section = Column(10, ENTITY_LOCATION, "lv7loc_id");
    const WORD position = Column(10, ENTITY_LOCATION, "lv10loc_id");

    CMapWordToOb names;
    CCellCursor(s_db.get(), HL_NONE).DBLookupValues(code, name, names);
    std::map<WORD, std::string> byCode;
    for (POSITION pos = names.GetStartPosition(); pos;) {
        // The map does not own its values, so the loop frees each one after copying its text.
        // CObject's virtual destructor lets the base pointer do this.
        WORD key = 0;
        CObject* pValue = nullptr;
        names.GetNextAssoc(pos, key, pValue);
        byCode[key] = AsText(static_cast<CDV*>(pValue)->GetText());
        delete pValue;
    }
    EXPECT_EQ(byCode, (std::map<WORD, std::string>{{1, "Hardlines"}, {3, "Softlines"}}));

    CMapPtrToPtr positions;
    CCellCursor(s_db.get(), HL_NONE).DBLookupValues(section, position, positions);
    std::map<intptr_t, std::string> bySection;
    for (POSITION pos = positions.GetStartPosition(); pos;) {
        // In this form the code itself is stored in the key pointer, which must be turned back
        // into a number and never followed.
        void* key = nullptr;
        void* pValue = nullptr;
        positions.GetNextAssoc(pos, key, pValue);
        bySection[reinterpret_cast<intptr_t>(key)] = AsText(static_cast<CDV*>(pValue)->GetText());
        delete static_cast<CDV*>(pValue);
    }
    // Four rows fall on two sections. The lookup takes no sort field, so which of the three
    // positions of 9001 comes last is open, and each of them is accepted.
    ASSERT_EQ(bySection.size(), 2u);
    EXPECT_EQ(bySection[9002], "7004");
    EXPECT_TRUE(bySection[9001] == "7001" || bySection[9001] == "7002" || bySection[9001] == "7003")
        << bySection[9001];
}

}  // namespace
