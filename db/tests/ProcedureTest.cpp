// The stored procedures and functions, called as their callers call them.
#include "DatabaseFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>

using dbtest::Rows;
using testsupport::SchemaDatabase;
using ::testing::HasSubstr;

namespace {

// This and Value work on the one schema database of the process, so what a test writes stays there
// until the tables are emptied again.
void Execute(const std::string& sql) { SchemaDatabase().Execute(sql); }
// The result is text, which is why the tests compare numbers and dates as strings.
std::string Value(const std::string& sql) { return SchemaDatabase().QueryValue(sql); }

// A store (10) with one section (100): a fixture (200) holding a shelf (300) and a pegboard
// (301) with a peg hanging on it (302), one product (400) on the shelf, and an assignment
// (900) of the section to itself.
void AddStoreWithSection()
{
    // Parents go in before the rows that name them, and the peg gets its link to the board once
    // both rows exist. Tests count on these values: version 1, merchandise 77 at level 3, and the
    // physical types 8 (fixture), 2 (shelf), 4 (pegboard) and 6 (peg). All ids stay below 1000.
    Execute(
        "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid) VALUES (1, 'CH');"
        "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv1loc_id) VALUES (10, 'S10', 1);"
        "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (100, 'Cereal');"
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7mast_id, lv4loc_id, lv1loc_id,"
        " version_id, record_type, merch_id, merch_level, width, height, depth, last_update)"
        " VALUES (100, 'CEREAL', 100, 10, 1, 1, 'L', 77, 3, 1.2, 2.0, 0.6, '2024-03-05');"
        "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type) VALUES (200, 100, 8);"
        "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type) VALUES"
        " (300, 100, 200, 2), (301, 100, 200, 4), (302, 100, 200, 6);"
        "UPDATE tsydata.lv9loc SET peg_link_id = 301 WHERE lv9loc_id = 302;"
        "INSERT INTO tsydata.lv10mast (lv10mast_id, name, width) VALUES (400, 'Oats', 0.1);"
        "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id,"
        " facings_wide, facings_high, facings_deep) VALUES (500, 400, 100, 200, 300, 3, 2, 1);"
        "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, lv7_version_id,"
        " live_lv7loc_id, pog_lv4loc_id, pog_planned_start) VALUES"
        " (900, 100, 'CEREAL', 1, 100, 10, '2024-01-01');");
}

// Each test starts from empty tables (the schema map and the key sources stay).
class Procedures : public ::testing::Test {
protected:
    // Emptying before a test rather than after it means that a test which broke off halfway cannot
    // disturb the next one.
    void SetUp() override { dbtest::EmptyTables(); }
};

// Reads the signatures from the PostgreSQL catalog, so a renamed procedure or a changed argument
// count shows up without a call. The list of all argument types is NULL when a function has input
// arguments only, hence the fallback to the input count: p_get_next_key has 3 inputs and 2 outputs
// (3|5), p_copy_layer just 3 inputs (3|3). The underscore is escaped because LIKE would take it
// for any character. Overloads such as p_deleteinstance_mod have a row for each form, sorted by
// argument count. A new procedure with the prefix must be added to the list.
TEST_F(Procedures, EveryCalledProcedureExistsWithTheCallersArguments)
{
    // name, number of input arguments, number of all arguments
    EXPECT_EQ(Rows("SELECT n.nspname || '.' || p.proname, p.pronargs, "
                   "coalesce(array_length(p.proallargtypes, 1), p.pronargs) FROM pg_proc p "
                   "JOIN pg_namespace n ON n.oid = p.pronamespace "
                   "WHERE n.nspname IN ('tsydata', 'tsyapp') AND p.proname LIKE 'p\\_%' "
                   "OR p.proname = 'get_related_merch' ORDER BY 1, 2"),
              "tsyapp.p_get_next_key|3|5\n"
              "tsydata.get_related_merch|2|4\n"
              "tsydata.p_aggregate_assortment|4|6\n"
              "tsydata.p_auto_clear_job|1|1\n"
              "tsydata.p_auto_parser|2|2\n"
              "tsydata.p_bpt_validate|1|1\n"
              "tsydata.p_bpt_validate_mod|7|8\n"
              "tsydata.p_calcrecfaces_mod|1|1\n"
              "tsydata.p_copy_assortment|2|2\n"
              "tsydata.p_copy_fixture_pog_online|2|2\n"
              "tsydata.p_copy_layer|3|3\n"
              "tsydata.p_copysection_mod|1|1\n"
              "tsydata.p_deleteinstance_mod|1|1\n"
              "tsydata.p_deleteinstance_mod|2|2\n"
              "tsydata.p_deletescorecards|1|1\n"
              "tsydata.p_flag_changed_plans|5|5\n"
              "tsydata.p_lv10spx_sku_hard|2|2\n"
              "tsydata.p_lv10spx_sku_soft|2|2\n"
              "tsydata.p_pog_analyzer|1|1\n"
              "tsydata.p_unassemble_comp|1|1\n"
              "tsydata.p_unassemble_comp|2|2\n"
              "tsydata.p_version_copy_pog|1|1");
}

// The casts matter: PostgreSQL does not narrow BIGINT or NUMERIC to INTEGER by itself when it
// looks up a function, so a parameter declared too narrow would end in an unknown function error
// here.
TEST_F(Procedures, CallsAboutNothingChangeNothing)
{
    // Integer, BIGINT and DECIMAL arguments all find the functions.
    EXPECT_EQ(Value("SELECT tsydata.p_deletescorecards(1::bigint)"), "0");
    EXPECT_EQ(Value("SELECT tsydata.p_bpt_validate(1::integer)"), "1");
    // Neither the section nor the fixture type exists here, which gives 2. With the section
    // present and the type unknown the result is 1, as the fixture planogram test shows.
    EXPECT_EQ(Value("SELECT tsydata.p_copy_fixture_pog_online(1::numeric(10,0), 1)"), "2");
    EXPECT_EQ(Value("SELECT p_rank FROM tsydata.p_bpt_validate_mod(1, 2, 3, -1, 5, 6, 7)"), "-1");
    // These results are not compared; an SQL error would throw out of Execute and fail the test.
    Execute("SELECT tsydata.p_unassemble_comp(1); SELECT tsydata.p_unassemble_comp(1, 1);"
            "SELECT tsydata.p_calcrecfaces_mod(1); SELECT tsydata.p_copysection_mod(1);"
            "SELECT tsydata.p_deleteinstance_mod(1); SELECT tsydata.p_deleteinstance_mod(1, 0);"
            "SELECT tsydata.p_pog_analyzer(1); SELECT tsydata.p_version_copy_pog(1);"
            "SELECT tsydata.p_auto_clear_job(1);"
            "SELECT tsydata.p_flag_changed_plans('2024-01-01', '2024-12-31', -1, 4, 1)");
    EXPECT_EQ(Value("SELECT count(*) FROM tsydata.lv7loc"), "0");
}

// The tables are empty, so each call names ids that are not there. Unlike the calls of the test
// before, these must raise an error instead of passing quietly.
TEST_F(Procedures, CallsAboutMissingRowsFailWithAMessage)
{
    for (const char* call : {"SELECT tsydata.p_lv10spx_sku_hard(5, 1)",
                             "SELECT tsydata.p_copy_assortment(6, 5)",
                             "SELECT * FROM tsydata.p_aggregate_assortment(10, 1, 3, 99)",
                             "SELECT tsydata.p_copy_layer(1, 2, 3)",
                             "SELECT tsydata.p_auto_parser(7, 0)"}) {
        try {
            Execute(call);
            // Records the failure without leaving the loop, so the remaining calls are still
            // tried.
            ADD_FAILURE() << "no error from " << call;
        } catch (const std::runtime_error& error) {
            // One pattern serves all five calls, so it accepts the wording of each procedure.
            EXPECT_THAT(error.what(), ::testing::ContainsRegex("does not exist|not defined|no assortments"))
                << call;
        }
    }
}

// The highest id counts, not the last one inserted: with 41 and 7 in the table the next key is 42.
TEST_F(Procedures, NextKeyStartsAboveTheIdsAlreadyThere)
{
    Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id) VALUES (41, 1), (7, 1)");
    EXPECT_EQ(Value("SELECT tsyapp.next_key(23, 0, 1)"), "42");
    // the call form of the id generator: first of a block, then the next after it
    EXPECT_EQ(Rows("SELECT p_new_key, p_message FROM tsyapp.p_get_next_key(23, 0, 5)"), "43|");
    // The call before reserved five keys, 43 to 47, and returned the first, so this one gets 48.
    EXPECT_EQ(Value("SELECT p_new_key FROM tsyapp.p_get_next_key(23, 0, 1)"), "48");
    // A block of zero keys is refused with an error.
    EXPECT_THROW(Execute("SELECT tsyapp.next_key(23, 0, 0)"), std::runtime_error);
}

// Rows 1 to 40 exist and each thread draws 300 keys one at a time, so together they must get 41 to
// 640.
TEST_F(Procedures, TwoConnectionsAskingAtOnceNeverGetTheSameKey)
{
    Execute("INSERT INTO tsydata.ga_profile (profile_id, profile_name) "
            "SELECT g, 'P' || g FROM generate_series(1, 40) g");
    const std::string block = "SELECT string_agg(tsyapp.next_key(1103, 0, 1)::text, ',') "
                              "FROM generate_series(1, 300)";
    // Each thread writes to a string of its own and both are read after the joins, so no lock is
    // needed.
    std::string first, second;
    std::thread a([&] { first = Value(block); });
    std::thread b([&] { second = Value(block); });
    a.join();
    b.join();
    std::set<long> keys;
    // The comma between the lists keeps the last key of one from running into the first key of the
    // other.
    std::stringstream all(first + "," + second);
    for (std::string key; std::getline(all, key, ',');)
        keys.insert(std::stol(key));
    // A key handed out twice would drop out of the set and leave fewer than 600. With the lowest
    // at 41 and the highest at 640, the count also proves that there is no gap.
    EXPECT_EQ(keys.size(), 600u);
    EXPECT_EQ(*keys.begin(), 41);
    EXPECT_EQ(*keys.rbegin(), 640);
}

// Package ids have a second counter in tsyapp.sequence, and next_key has to respect and update it.
// The second argument picks the row: 1 goes with printsets, 2 with printlvls.
TEST_F(Procedures, PackageIdsFromBothCountersNeverCollide)
{
    Execute("INSERT INTO tsyapp.sequence (seq_name, seq_num) VALUES ('printsets', 12)");
    EXPECT_EQ(Value("SELECT tsyapp.next_key(1006, 1, 1)"), "13");
    EXPECT_EQ(Value("SELECT seq_num FROM tsyapp.sequence WHERE seq_name = 'printsets'"), "13");
    // Moves the counter on as if ids had been taken from the sequence table directly; the next key
    // must follow 20, not the 13 given before.
    Execute("UPDATE tsyapp.sequence SET seq_num = 20 WHERE seq_name = 'printsets'");
    EXPECT_EQ(Value("SELECT tsyapp.next_key(1006, 1, 1)"), "21");
    // A counter row the sequence table lacks is made at the last id given.
    EXPECT_EQ(Value("SELECT count(*) FROM tsyapp.sequence WHERE seq_name = 'printlvls'"), "0");
    // The block of ten starts at 1 and the new row holds 10, its last id, so the next block would
    // start at 11.
    EXPECT_EQ(Value("SELECT tsyapp.next_key(1006, 2, 10)"), "1");
    EXPECT_EQ(Value("SELECT seq_num FROM tsyapp.sequence WHERE seq_name = 'printlvls'"), "10");
}

// The job's input rows, tied together by job id 77, name the section and the assignment to copy.
// The procedure writes the new ids back into the same rows, and the checks below find the copies
// through them.
TEST_F(Procedures, VersionCopyMakesANewVersionWithContentsAndAssignment)
{
    AddStoreWithSection();
    Execute("INSERT INTO tsydata.t_pogs_to_copy (job_id, lv7loc_id) VALUES (77, 100);"
            "INSERT INTO tsydata.t_assignments_to_copy (job_id, lv7loc_id, pog_master_id, effective_date)"
            " VALUES (77, 100, 900, '2024-06-01')");
    Execute("SELECT tsydata.p_version_copy_pog(77)");
    std::string section = Value("SELECT new_lv7loc_id FROM tsydata.t_pogs_to_copy WHERE job_id = 77");
    // Stops here without an id, as the queries below are put together with it.
    ASSERT_NE(section, "");
    EXPECT_EQ(Rows("SELECT lv7loc_userid, version_id, lv4loc_id FROM tsydata.lv7loc WHERE lv7loc_id = " + section),
              "CEREAL|2|10");
    // the product sits on the copy of its shelf, the peg on the copy of its board
    EXPECT_EQ(Rows("SELECT p.lv10mast_id, s.phys_type, f.phys_type FROM tsydata.lv10loc p "
                   "JOIN tsydata.lv9loc s ON s.lv9loc_id = p.lv9loc_id "
                   "JOIN tsydata.lv8loc f ON f.lv8loc_id = p.lv8loc_id "
                   "WHERE p.lv7loc_id = " + section + " AND s.lv7loc_id = " + section +
                   " AND f.lv7loc_id = " + section),
              "400|2|8");
    // Had the peg kept its link to board 301 of the source, the condition on the board's section
    // would leave no row.
    EXPECT_EQ(Rows("SELECT b.phys_type FROM tsydata.lv9loc p JOIN tsydata.lv9loc b ON b.lv9loc_id = p.peg_link_id "
                   "WHERE p.lv7loc_id = " + section + " AND b.lv7loc_id = " + section),
              "4");
    std::string master = Value("SELECT new_pog_master_id FROM tsydata.t_assignments_to_copy WHERE job_id = 77");
    // The new assignment uses the copied section as its model, still names 100 as the live one,
    // starts on the effective date of the job and has approval status 0.
    EXPECT_EQ(Rows("SELECT pog_model_id = " + section + ", live_lv7loc_id, pog_planned_start, "
                   "approval_status FROM tsydata.pogmaster WHERE pog_master_id = " + master),
              "true|100|2024-06-01|0");
    // The old assignment ends on the day the new one starts, so the two meet without a gap.
    EXPECT_EQ(Value("SELECT pog_end_date FROM tsydata.pogmaster WHERE pog_master_id = 900"), "2024-06-01");
    // the source is untouched
    EXPECT_EQ(Value("SELECT count(*) FROM tsydata.lv10loc WHERE lv7loc_id = 100"), "1");
}

// The preference is read from the rows of user -1. Without it the call must fail with a message
// that names it, which is why the text is checked and not just the throw.
TEST_F(Procedures, RelatedMerchandiseNeedsTheAutomationPeriodType)
{
    AddStoreWithSection();
    try {
        Execute("SELECT * FROM tsydata.get_related_merch(900, 0)");
        FAIL() << "no error without AUTO_PERIOD_TYPE";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("AUTO_PERIOD_TYPE"));
    }
    Execute("INSERT INTO tsyapp.userpref VALUES (-1, 'AUTO_PERIOD_TYPE', 'Week')");
    // Assignment 900 leads to section 100 and so to its merchandise 77 at level 3.
    EXPECT_EQ(Rows("SELECT * FROM tsydata.get_related_merch(900, 0)"), "77|3");
    // An unknown assignment gives no rows rather than an error.
    EXPECT_EQ(Rows("SELECT * FROM tsydata.get_related_merch(901, 0)"), "");
}

// Fixture type 5 points to section 150, a record of type F with one fixture and three shelves,
// which serves as the pattern for section 100.
TEST_F(Procedures, FixturePlanogramReplacesTheFixturesAndCountsShelves)
{
    AddStoreWithSection();
    Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, record_type) VALUES (150, 'F');"
            "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id) VALUES (250, 150);"
            "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type) VALUES"
            " (350, 150, 250, 2), (351, 150, 250, 2), (352, 150, 250, 2);"
            "INSERT INTO tsydata.fixture_type_lkup VALUES (5, 'Gondola', 150)");
    // Type 9 is not in the lookup table, and the call reports this by its result instead of an
    // error.
    EXPECT_EQ(Value("SELECT tsydata.p_copy_fixture_pog_online(100, 9)"), "1");
    EXPECT_EQ(Value("SELECT tsydata.p_copy_fixture_pog_online(100, 5)"), "0");
    // The shelf count of 3 comes from the pattern's shelves 350 to 352.
    EXPECT_EQ(Rows("SELECT fixture_type_id, auto_used_shelves FROM tsydata.lv7loc WHERE lv7loc_id = 100"), "5|3");
    // The section's own shelf, pegboard and peg must be gone, not left beside the new ones.
    EXPECT_EQ(Value("SELECT count(*) FROM tsydata.lv9loc WHERE lv7loc_id = 100 AND lv9loc_id < 1000 AND lv9loc_id IN (300, 301, 302)"), "0");
    // The product outlives the shelf it stood on: its row stays, marked as not placed and with
    // status 5.
    EXPECT_EQ(Rows("SELECT placed, status FROM tsydata.lv10loc WHERE lv10loc_id = 500"), "0|5");
}

// The plan holds category 5 at level 1, so Oats and Rice belong to it and Ball, in category 6,
// does not.
TEST_F(Procedures, MasterAssortmentTakesTheProductsOfThePlanCategories)
{
    Execute("INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (5, 'Grocery'), (6, 'Toys');"
            "INSERT INTO tsydata.lv10mast (lv10mast_id, name, lv1cmast_id) VALUES"
            " (1, 'Oats', 5), (2, 'Rice', 5), (3, 'Ball', 6);"
            "INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_name) VALUES (70, 'Grocery plan');"
            "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id) VALUES (1, 70, 1, 5)");
    Execute("SELECT tsydata.p_lv10spx_sku_hard(70, 1)");
    EXPECT_EQ(Rows("SELECT lv10mast_id FROM tsydata.lv10spx_sku WHERE assortment_id = 70 ORDER BY 1"), "1\n2");
    Execute("SELECT tsydata.p_lv10spx_sku_hard(70, 3)");  // nothing new: no second row
    EXPECT_EQ(Value("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 70"), "2");

    Execute("INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_name) VALUES (71, 'Copy')");
    // The target comes first: 71 receives the contents of 70.
    Execute("SELECT tsydata.p_copy_assortment(71, 70)");
    EXPECT_EQ(Rows("SELECT lv10mast_id FROM tsydata.lv10spx_sku WHERE assortment_id = 71 ORDER BY 1"), "1\n2");
    // The plan's categories are copied along with its products.
    EXPECT_EQ(Rows("SELECT category_level, ctree_id FROM tsydata.spx_cat WHERE assortment_id = 71"), "1|5");

    // After this call the assortment has no product rows left in this table.
    Execute("SELECT tsydata.p_lv10spx_sku_soft(70, 5)");
    EXPECT_EQ(Value("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 70"), "0");
}

// Items can name a location at different levels. Item 1 names location 2 at level 2, which covers
// stores 10 and 11; item 2 names store 12 directly at level 4. That makes three plans.
TEST_F(Procedures, AutomationJobQueuesOneItemPerStoreUnderItsLocation)
{
    Execute("INSERT INTO tsydata.lv4loc (lv4loc_id, lv2loc_id) VALUES (10, 2), (11, 2), (12, 3);"
            "INSERT INTO tsydata.auto_job_defn VALUES (7, 'Weekly', 0);"
            "INSERT INTO tsydata.auto_job_defn_item (job_item_id, job_id, loc_id, loc_level, merch_id, merch_level)"
            " VALUES (1, 7, 2, 2, 55, 3), (2, 7, 12, 4, 55, 3)");
    EXPECT_EQ(Value("SELECT tsydata.p_auto_parser(7, 0)"), "3");
    EXPECT_EQ(Rows("SELECT status_id, total_plans FROM tsydata.auto_job WHERE job_id = 7"), "1|3");
    // The status is set by hand. Clearing the job must keep it, fill in the end time and remove
    // the queued items.
    Execute("UPDATE tsydata.auto_job SET status_id = 6 WHERE job_id = 7");
    Execute("SELECT tsydata.p_auto_clear_job(7)");
    EXPECT_EQ(Rows("SELECT status_id, end_time IS NOT NULL, (SELECT count(*) FROM tsydata.auto_job_item)"
                   " FROM tsydata.auto_job"),
              "6|true|0");
}

// Job 8 has two submissions, told apart by their start time: an older one with status 4 and a
// newer one with status 0. The parser may take up just the newer one.
TEST_F(Procedures, AutomationJobSubmittedAgainKeepsItsEarlierSubmission)
{
    Execute("INSERT INTO tsydata.lv4loc (lv4loc_id, lv2loc_id) VALUES (10, 2);"
            "INSERT INTO tsydata.auto_job_defn VALUES (8, 'Again', 0);"
            "INSERT INTO tsydata.auto_job_defn_item (job_item_id, job_id, loc_id, loc_level, merch_id, merch_level)"
            " VALUES (1, 8, 10, 4, 55, 3);"
            "INSERT INTO tsydata.auto_job (job_id, job_name, start_time, status_id, last_update)"
            " VALUES (8, 'Again', TIMESTAMP '2026-01-01 10:00', 4, TIMESTAMP '2026-01-01 11:00'),"
            " (8, 'Again', TIMESTAMP '2026-02-01 10:00', 0, NULL)");
    EXPECT_EQ(Value("SELECT tsydata.p_auto_parser(8, 0)"), "1");
    // Sorted by start time, the older row comes first and still shows status 4 and no plans. The
    // newer one moves from 0 to 1, counts its single store and gets the update time it lacked.
    EXPECT_EQ(Rows("SELECT status_id, total_plans, last_update IS NOT NULL FROM tsydata.auto_job WHERE job_id = 8"
                   " ORDER BY start_time"),
              "4|0|true\n1|1|true");
}

}  // namespace
