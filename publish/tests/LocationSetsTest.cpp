// The full-row location recordsets opened on the sample database: each binds its level's
// columns in order, read back by name (the first, an ancestor id and the last column).
#include "tables/LocationSets.h"

#include "tests/helpers/RunConnect.h"

#include "PgTestDatabase.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The sample database is shared by the suite and one test updates it, so expected values are
// queried at the time of the check and not written down as constants.
class LocationSets : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(
            testsupport::PgServer::FromEnvironment(), testsupport::ScriptTemplate(OXEL_SAMPLE_SQL, {{"images_path", "/nonexistent"}}));
        // Values the sample leaves at their defaults, so that the last columns read back something.
        s_database->Execute("UPDATE tsydata.lv2loc SET layer = 21; UPDATE tsydata.lv3loc SET layer = 31;"
                            " UPDATE tsydata.lv5loc SET layer = 51; UPDATE tsydata.lv6loc SET layer = 61;"
                            " UPDATE tsydata.lv7loc SET state = 7");
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running on a closed connection.
        ASSERT_TRUE(m_db.OpenEx(publishtest::RunConnectText(*s_database, "oxel_publish_locs").c_str(), CDatabase::noOdbcDialog));
    }
    void TearDown() override { m_db.Close(); }

    // The first row's values of the statement, by column: first, the ancestor, last.
    std::string Expected(const std::string& sql)
    {
        // A plain recordset reads by position from an explicit select list, so the expected text
        // does not depend on the bound classes being tested.
        CRecordset set(&m_db);
        set.Open(CRecordset::forwardOnly, sql.c_str(), CRecordset::readOnly);
        std::string values;
        // Three columns are read, so the statement must select at least that many; the "|" joins
        // them in the same form as Read does.
        for (short i = 0; i < 3; ++i) {
            CString value;
            set.GetFieldValue(i, value);
            values += (i ? "|" : "") + std::string(value.GetString());
        }
        set.Close();
        return values;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    CDatabase m_db;
};

// The default state, with no fields and no columns, is what a failed open returns, and it fails
// the field count check.
struct Opened {
    UINT fields = 0;
    std::vector<std::string> columns;  // the statement's select list, names only, upper case
    std::string values;                // first|ancestor|last of the first row
};

// Opens one recordset class and copies out what the test compares. The member pointers let one
// function read differently named fields of each class, and the copies stay valid after the set is
// closed.
template <typename Set>
Opened Read(CDatabase& db, const char* filter, const CString Set::*first, const CString Set::*ancestor, const CString Set::*last)
{
    Opened opened;
    Set set(&db);
    // Must be set before Open, which builds the WHERE clause from it.
    set.m_strFilter = filter;
    if (!set.Open())
        return opened;
    opened.fields = set.m_nFields;
    std::string sql = set.GetSQL().GetString();
    // Upper case lets the keywords be found and the names compared whatever case the class uses.
    // The unsigned char parameter keeps toupper from getting a negative value.
    std::transform(sql.begin(), sql.end(), sql.begin(), [](unsigned char c) { return std::toupper(c); });
    // The 7 skips the length of "SELECT ", so the list runs from the first column name up to the
    // first " FROM ".
    const size_t from = sql.find("SELECT ") + 7, to = sql.find(" FROM ");
    std::string column;
    // The added comma closes the last name inside the loop: "[A],[B]" becomes "[A],[B]," and
    // yields A and B. Quoting characters and blanks are skipped.
    for (char c : sql.substr(from, to - from) + ",") {
        if (c == ',') {
            opened.columns.push_back(column);
            column.clear();
        } else if (c != '[' && c != ']' && c != '"' && c != ' ') {
            column += c;
        }
    }
    // The marker cannot equal a row's three joined values, so an empty set shows up in the
    // comparison.
    opened.values = set.IsEOF() ? "<no row>"
                                : std::string((set.*first).GetString()) + "|" + (set.*ancestor).GetString() + "|" +
                                      (set.*last).GetString();
    set.Close();
    return opened;
}

TEST_F(LocationSets, EachLevelBindsItsColumnsInOrder)
{
    struct Case {
        Opened opened;
        UINT fields;
        std::vector<std::pair<size_t, const char*>> at;  // column index -> name
        const char* table;
        const char* ancestor;
        const char* last;
    };
    // Each case samples positions along the list: a column left out or added shifts every later
    // one, and the last index is always the field count less one, such as 66 of 67.
    const Case cases[] = {
        {Read<Clv2loc>(m_db, "lv2loc_id = (select min(lv2loc_id) from tsydata.lv2loc)", &Clv2loc::m_LV2LOC_ID,
                       &Clv2loc::m_LV1LOC_ID, &Clv2loc::m_LAYER),
         67, {{0, "LV2LOC_ID"}, {1, "LAST_UPDATE"}, {5, "LV2MAST_ID"}, {6, "LV1LOC_ID"}, {61, "TOT_LV4FLR"}, {66, "LAYER"}},
         "lv2loc", "lv1loc_id", "layer"},
        {Read<Clv3loc>(m_db, "lv3loc_id = (select min(lv3loc_id) from tsydata.lv3loc)", &Clv3loc::m_LV3LOC_ID,
                       &Clv3loc::m_LV2LOC_ID, &Clv3loc::m_LAYER),
         68, {{0, "LV3LOC_ID"}, {6, "LV2LOC_ID"}, {7, "LV1LOC_ID"}, {67, "LAYER"}}, "lv3loc", "lv2loc_id", "layer"},
        {Read<Clv5loc>(m_db, "lv5loc_id = (select min(lv5loc_id) from tsydata.lv5loc)", &Clv5loc::m_LV5LOC_ID,
                       &Clv5loc::m_LV4LOC_ID, &Clv5loc::m_LAYER),
         77, {{0, "LV5LOC_ID"}, {6, "LV4LOC_ID"}, {8, "LV2LOC_ID"}, {64, "SHAPE_LKUP_ID"}, {74, "MAIN_SPACE"}, {76, "LAYER"}},
         "lv5loc", "lv4loc_id", "layer"},
        {Read<Clv6loc>(m_db, "lv6loc_id = (select min(lv6loc_id) from tsydata.lv6loc)", &Clv6loc::m_LV6LOC_ID,
                       &Clv6loc::m_LV5LOC_ID, &Clv6loc::m_LAYER),
         77, {{0, "LV6LOC_ID"}, {6, "LV5LOC_ID"}, {9, "LV2LOC_ID"}, {74, "TOT_LV7LIN"}, {76, "LAYER"}}, "lv6loc", "lv5loc_id",
         "layer"},
        {Read<Clv7loc>(m_db, "lv7loc_id = (select min(lv7loc_id) from tsydata.lv7loc)", &Clv7loc::m_LV7LOC_ID,
                       &Clv7loc::m_LV6LOC_ID, &Clv7loc::m_STATE),
         108,
         {{0, "LV7LOC_ID"}, {6, "LV6LOC_ID"}, {48, "TARGET_DAYS_SUPPLY"}, {71, "DEPTH"}, {73, "WIDTH"}, {79, "POG_DEFAULT_DATE"},
          {103, "LAYER_ACTIVE"}, {107, "STATE"}},
         "lv7loc", "lv6loc_id", "state"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.opened.fields, c.fields) << c.table;
        // Fatal, because the loop below indexes the vector and a shorter one would be read past
        // its end.
        ASSERT_EQ(c.opened.columns.size(), c.fields) << c.table;
        for (const auto& [index, name] : c.at)
            EXPECT_EQ(c.opened.columns[index], name) << c.table << " column " << index;
        // The table name gives the key column, so "lv2loc" is read and ordered by "lv2loc_id".
        const std::string id = std::string(c.table) + "_id";
        // The lowest id with a limit of one is the same row that the min() filter of the case
        // picked.
        EXPECT_EQ(c.opened.values, Expected("select " + id + ", " + c.ancestor + ", " + c.last + " from tsydata." + c.table +
                                            " order by " + id + " limit 1"))
            << c.table;
    }
}

TEST_F(LocationSets, TheSectionReadsItsDatesAndItsOwnColumnOrder)
{
    // Depth, height and width get three different values, so two fields bound in each other's
    // place would be noticed. The set is opened only afterwards and reads the changed row.
    m_db.ExecuteSQL("UPDATE tsydata.lv7loc SET pog_default_date = '2026-03-04', pog_name = 'Order Check',"
                                " depth = 0.5, height = 2, width = 1.25 WHERE lv7loc_id = (select min(lv7loc_id) from tsydata.lv7loc)");
    Clv7loc set(&m_db);
    set.m_strFilter = "lv7loc_id = (select min(lv7loc_id) from tsydata.lv7loc)";
    ASSERT_TRUE(set.Open());
    ASSERT_FALSE(set.IsEOF());
    // Year, month and day are checked apart; as 3 and 4 differ, a swapped day and month would
    // fail.
    EXPECT_EQ(set.m_POG_DEFAULT_DATE.GetYear(), 2026);
    EXPECT_EQ(set.m_POG_DEFAULT_DATE.GetMonth(), 3);
    EXPECT_EQ(set.m_POG_DEFAULT_DATE.GetDay(), 4);
    EXPECT_EQ(set.m_POG_NAME, CString("Order Check"));
    // The field is text, so it is parsed first and trailing zeros do not matter. The values 0.5, 2
    // and 1.25 are exact in binary, which allows an equality check.
    EXPECT_EQ(std::stod(set.m_DEPTH.GetString()), 0.5);
    EXPECT_EQ(std::stod(set.m_HEIGHT.GetString()), 2);
    EXPECT_EQ(std::stod(set.m_WIDTH.GetString()), 1.25);
    set.Close();
}

}  // namespace
