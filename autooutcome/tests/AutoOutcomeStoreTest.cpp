/*
 * Runs CAutoOutcome against a real database and checks its work with plain SQL on the fixture's
 * own connection, so a wrong read in the store cannot hide a wrong write. Most checks turn on the
 * key (10, 500, level): level 12 is row 1, level 13 is row 2, level 14 has no row, and row 4 has
 * the key of row 1 under the layout plan type. The store's last constructor flag sends errors to
 * standard output when true and to a message box when false. Tests that change functions,
 * constraints or triggers undo that themselves.
 */
#include "StoreFixture.h"

#include "DialogHooks.h"

#include "window/MessageBox.h"

#include <functional>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class AutoOutcomeStore : public StoreFixture {};

// One shape for getters of different types, so a single loop can drive them. `value` goes in as
// well as out, which lets a test see whether a getter left it alone.
struct GetterCase {
    const char* name;
    std::function<bool(CAutoOutcome&, int level, int& value)> get;
    int valueOfRow1;
};

// Wraps a getter that answers through an enum reference, with the key fixed to (10, 500) and the
// level left open.
template <typename Enum>
std::function<bool(CAutoOutcome&, int, int&)> EnumGetter(bool (CAutoOutcome::*get)(int, int, int, Enum&))
{
    return [get](CAutoOutcome& store, int level, int& value) {
        // The enum starts from the caller's value. Without this the -7 of the missing row check
        // would be lost even when the getter writes nothing.
        Enum read = static_cast<Enum>(value);
        bool found = (store.*get)(10, 500, level, read);
        value = static_cast<int>(read);
        return found;
    };
}

std::function<bool(CAutoOutcome&, int, int&)> IntGetter(bool (CAutoOutcome::*get)(int, int, int, int&))
{
    return [get](CAutoOutcome& store, int level, int& value) { return (store.*get)(10, 500, level, value); };
}

// The values 41 to 51 differ from each other, so a getter that reads a neighbour's column fails.
// The two modes and the row id all expect 1.
const GetterCase kGetters[] = {
    {"GetPeriod", IntGetter(&CAutoOutcome::GetPeriod), 41},
    {"GetParentLocation", IntGetter(&CAutoOutcome::GetParentLocation), 42},
    {"GetComposite", IntGetter(&CAutoOutcome::GetComposite), 43},
    {"GetSegmentCount", IntGetter(&CAutoOutcome::GetSegmentCount), 44},
    {"GetFillMode", EnumGetter(&CAutoOutcome::GetFillMode), 1},
    {"GetGapMode", EnumGetter(&CAutoOutcome::GetGapMode), 1},
    {"GetAutomationStatus", IntGetter(&CAutoOutcome::GetAutomationStatus), 45},
    {"GetBPTId", IntGetter(&CAutoOutcome::GetBPTId), 46},
    {"GetProfileID", IntGetter(&CAutoOutcome::GetProfileID), 51},
    {"GetReasonForFailure", EnumGetter(&CAutoOutcome::GetReasonForFailure), 47},
    {"GetScoreId", IntGetter(&CAutoOutcome::GetScoreId), 48},
    {"GetTimeId", IntGetter(&CAutoOutcome::GetTimeId), 49},
    {"GetTimeLevel", IntGetter(&CAutoOutcome::GetTimeLevel), 50},
    {"GetAutoResultId", IntGetter(&CAutoOutcome::GetAutoResultId), 1},
};

TEST_F(AutoOutcomeStore, GettersReadTheirColumnWithNullAsZeroAndLeaveTheValueForAMissingRow)
{
    CAutoOutcome store(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
    for (const GetterCase& c : kGetters) {
        SCOPED_TRACE(c.name);
        // -7 is not an expected result of a getter, so finding it again means nothing was written.
        int value = -7;
        EXPECT_TRUE(c.get(store, 12, value));
        EXPECT_EQ(value, c.valueOfRow1);
        value = -7;
        EXPECT_TRUE(c.get(store, 13, value));
        // The columns of row 2 read as 0, which must overwrite the -7. Its id is the exception,
        // being 2.
        EXPECT_EQ(value, std::string(c.name) == "GetAutoResultId" ? 2 : 0);
        value = -7;
        EXPECT_FALSE(c.get(store, 14, value));
        // False comes with an untouched value, so a caller can set a default before the call.
        EXPECT_EQ(value, -7);
    }
    double width = -1.0;
    EXPECT_TRUE(store.GetGapMinWidth(10, 500, 12, width));
    EXPECT_DOUBLE_EQ(width, 0.025);
    // `width` still holds 0.025 from row 1, so the 0.0 below must have been written by this call.
    EXPECT_TRUE(store.GetGapMinWidth(10, 500, 13, width));
    EXPECT_EQ(width, 0.0);
    EXPECT_TRUE(store.GetGapField(10, 500, 12, "avail_lin_meters", width));
    EXPECT_DOUBLE_EQ(width, 3.5);
}

TEST_F(AutoOutcomeStore, FlagsAreSetWhenTheRowExistsAndHoldsNotZero)
{
    CAutoOutcome store(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
    using Flag = bool (CAutoOutcome::*)(int, int, int);
    // The four flags share one signature and are run over the same three levels. A flag that is
    // not set and a missing row both give false, so the answer does not tell them apart.
    for (Flag flag : {&CAutoOutcome::IsSubAssortmentAvailable, &CAutoOutcome::IsMerchGroupChanged,
                      &CAutoOutcome::IsInScope, &CAutoOutcome::IsApproved}) {
        EXPECT_TRUE((store.*flag)(10, 500, 12));
        EXPECT_FALSE((store.*flag)(10, 500, 13));
        EXPECT_FALSE((store.*flag)(10, 500, 14));
    }
    // Row 1 gave true in the loop above. This covers a 0 stored in the row.
    Execute("UPDATE tsydata.auto_results SET in_scope_auto = 0 WHERE auto_results_id = 1");
    EXPECT_FALSE(store.IsInScope(10, 500, 12));
}

// A column, the setter that should write it at a given level, and the text the column must then
// hold.
struct SetterCase {
    const char* column;
    std::function<bool(CAutoOutcome&, int level)> set;
    const char* written;
};

// The numbers 71 to 81 lie outside the getters' 41 to 51, so a value left from the fixture cannot
// pass for a written one. They also differ from each other, while the three flags write 1.
const SetterCase kSetters[] = {
    {"period_lkup_id", [](CAutoOutcome& s, int l) { return s.SetPeriod(10, 500, l, 71); }, "71"},
    {"lvxloc_id", [](CAutoOutcome& s, int l) { return s.SetParentLocation(10, 500, l, 72); }, "72"},
    {"lv7loc_id", [](CAutoOutcome& s, int l) { return s.SetComposite(10, 500, l, 73); }, "73"},
    {"segment_count", [](CAutoOutcome& s, int l) { return s.SetSegmentCount(10, 500, l, 74); }, "74"},
    {"sub_asst_avail", [](CAutoOutcome& s, int l) { return s.SetSubAssortmentAvailable(10, 500, l, true); }, "1"},
    {"replan_merch_grp", [](CAutoOutcome& s, int l) { return s.SetMerchGroupChanged(10, 500, l, true); }, "1"},
    {"in_scope_auto", [](CAutoOutcome& s, int l) { return s.SetInScope(10, 500, l, true); }, "1"},
    {"status_id", [](CAutoOutcome& s, int l) { return s.SetAutomationStatus(10, 500, l, 75); }, "75"},
    {"bpt_id", [](CAutoOutcome& s, int l) { return s.SetBPTId(10, 500, l, 76); }, "76"},
    {"auto_failure_id",
     [](CAutoOutcome& s, int l) { return s.SetReasonForFailure(10, 500, l, static_cast<AUTO_FAILURE_STATE>(77)); },
     "77"},
    {"score_id", [](CAutoOutcome& s, int l) { return s.SetScoreId(10, 500, l, 78); }, "78"},
    {"time_id", [](CAutoOutcome& s, int l) { return s.SetTimeId(10, 500, l, 79); }, "79"},
    {"time_level", [](CAutoOutcome& s, int l) { return s.SetTimeLevel(10, 500, l, 80); }, "80"},
    {"profile_id", [](CAutoOutcome& s, int l) { return s.SetProfileID(10, 500, l, 81); }, "81"},
};

TEST_F(AutoOutcomeStore, SettersWriteTheirColumnOfTheirRowOnly)
{
    for (const SetterCase& c : kSetters) {
        SCOPED_TRACE(c.column);
        // A new store for each case, so no key remembered from the case before can help or mislead
        // the setter.
        CAutoOutcome store(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
        // Rows 1 and 4 are the neighbours a wrong WHERE clause would hit: both differ from row 2
        // in the level, and row 4 also in the plan type.
        const std::string row1 = Column(1, c.column);
        const std::string row4 = Column(4, c.column);
        EXPECT_TRUE(c.set(store, 13));
        EXPECT_EQ(Column(2, c.column), c.written);
        EXPECT_EQ(Column(1, c.column), row1);
        EXPECT_EQ(Column(4, c.column), row4);
        // A setter does not create the row it misses: it returns false and the count stays at 4.
        EXPECT_FALSE(c.set(store, 14));
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.auto_results"), "4");
    }
    // The flags write 0 for false.
    CAutoOutcome store(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
    EXPECT_TRUE(store.SetInScope(10, 500, 12, false));
    EXPECT_EQ(Column(1, "in_scope_auto"), "0");
}

// -1 does not survive the round trip: it is stored as NULL and comes back as 0.
TEST_F(AutoOutcomeStore, ProfileMinusOneWritesNullThatReadsAsZero)
{
    CAutoOutcome store(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
    EXPECT_TRUE(store.SetProfileID(10, 500, 12, -1));
    // Asked in SQL because GetProfileID gives 0 for NULL and so cannot show what was stored.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.auto_results WHERE auto_results_id = 1 AND profile_id IS NULL"), "1");
    int profile = -7;
    EXPECT_TRUE(store.GetProfileID(10, 500, 12, profile));
    EXPECT_EQ(profile, 0);
    // Writing NULL still needs a row, so the missing one gives false.
    EXPECT_FALSE(store.SetProfileID(10, 500, 14, -1));
}

TEST_F(AutoOutcomeStore, GapFieldUpdatesTheRowExistsFoundWithSixDecimals)
{
    CAutoOutcome store(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
    // SetGapField takes no key. It writes to the row that the last Exists found, so this call has
    // to come first.
    ASSERT_TRUE(store.Exists(10, 500, 13));
    EXPECT_TRUE(store.SetGapField("auto_min_gap_width", 0.0123456789));
    // 0.0123456789 is rounded to six decimals, not cut: 0.012345 with 6789 left over becomes
    // 0.012346.
    EXPECT_EQ(Column(2, "auto_min_gap_width"), "0.012346");
    EXPECT_EQ(Column(1, "auto_min_gap_width"), "0.025");
}

TEST_F(AutoOutcomeStore, AKeyThatDiffersOnlyInTheLevelIsAnotherRow)
{
    CAutoOutcome store(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
    // Both rows start from 0, so the 1 found below can come from the setter alone.
    Execute("UPDATE tsydata.auto_results SET in_scope_auto = 0 WHERE auto_results_id IN (1, 2)");
    ASSERT_TRUE(store.Exists(10, 500, 12));
    // Row 1 is the remembered row at this point. If the level were left out of the key comparison,
    // the 1 would land there and not in row 2.
    EXPECT_TRUE(store.SetInScope(10, 500, 13, true));
    EXPECT_EQ(Column(2, "in_scope_auto"), "1");
    EXPECT_EQ(Column(1, "in_scope_auto"), "0");
}

TEST_F(AutoOutcomeStore, ExistsKeepsTheAnswerForTheLastKeyUntilTheKeyChanges)
{
    CAutoOutcome store(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
    ASSERT_TRUE(store.Exists(10, 500, 12));
    // The row is deleted behind the store's back, so the next answer of true comes from memory.
    Execute("DELETE FROM tsydata.auto_results WHERE auto_results_id = 1");
    EXPECT_TRUE(store.Exists(10, 500, 12));
    // One key is remembered at a time. Asking for level 13 displaces level 12, and the question
    // after it goes to the database and finds the row gone.
    EXPECT_TRUE(store.Exists(10, 500, 13));
    EXPECT_FALSE(store.Exists(10, 500, 12));
}

TEST_F(AutoOutcomeStore, EveryRowOperationKeepsToThePlanTypeOfTheStore)
{
    // The layout store sees row 4 under the key that means row 1 to a planogram store: period 61
    // instead of 41.
    CAutoOutcome layout(s_db.get(), PLAN_TYPE_LAYOUT, false);
    int period = 0;
    EXPECT_TRUE(layout.GetPeriod(10, 500, 12, period));
    EXPECT_EQ(period, 61);
    // Level 13 exists as a planogram row, but not for this plan type.
    EXPECT_FALSE(layout.Exists(10, 500, 13));
    EXPECT_TRUE(layout.SetSegmentCount(10, 500, 12, 9));
    EXPECT_EQ(Column(4, "segment_count"), "9");
    EXPECT_EQ(Column(1, "segment_count"), "44");
}

TEST_F(AutoOutcomeStore, InsertAddsARowWithANewIdThatBecomesTheCachedRow)
{
    CAutoOutcome store(s_db.get(), PLAN_TYPE_LAYOUT, false);
    // The key exists already as row 4. Insert returns true, adds nothing and does not overwrite:
    // the period stays 61, not 99.
    EXPECT_TRUE(store.Insert(10, 500, 12, 99, 99, 99, false, AUTO_STATUS_APPROVED_BY_USER, true, true));
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.auto_results"), "4");
    EXPECT_EQ(Column(4, "period_lkup_id"), "61");

    // 41 goes to the period, 49 and 50 to the time columns, and the flags true, false, true to
    // in_scope_auto, replan_merch_grp and approval_status. Columns without an argument get 0,
    // except auto_failure_id, which gets 6.
    EXPECT_TRUE(store.Insert(11, 700, 14, 41, 49, 50, true, static_cast<AUTO_STATUS_STATE>(2), false, true));
    EXPECT_EQ(Query("SELECT auto_results_id || ',' || lv4loc_id || ',' || merch_id || ',' || merch_level || ',' || "
                    "period_lkup_id || ',' || lvxloc_id || ',' || lv7loc_id || ',' || segment_count || ',' || "
                    "sub_asst_avail || ',' || replan_merch_grp || ',' || in_scope_auto || ',' || status_id || ',' || "
                    "approval_status || ',' || bpt_id || ',' || auto_failure_id || ',' || score_id || ',' || "
                    "time_id || ',' || time_level || ',' || plan_type_id FROM tsydata.auto_results "
                    "WHERE lv4loc_id = 11"),
              "5,11,700,14,41,0,0,0,0,0,1,2,1,0,6,0,49,50,1");
    // The next id follows on from the counter.
    EXPECT_TRUE(store.Insert(11, 700, 15, 41, 49, 50, true, static_cast<AUTO_STATUS_STATE>(2), true, false));
    // The last two flags are swapped against the insert before, which shows that replan_merch_grp
    // and approval_status are not crossed.
    EXPECT_EQ(Query("SELECT auto_results_id || ',' || replan_merch_grp || ',' || in_scope_auto || ',' || "
                    "approval_status FROM tsydata.auto_results WHERE merch_level = 15"),
              "6,1,1,0");
    // Rows the store inserted are found without asking again.
    Execute("UPDATE tsydata.auto_results SET auto_results_id = 60 WHERE auto_results_id = 6");
    // The store still updates id 6, which no longer exists, and row 60 keeps its 41. An update
    // that hits no row counts as success, so true here does not prove a write.
    EXPECT_TRUE(store.SetPeriod(11, 700, 15, 42));
    EXPECT_EQ(Column(60, "period_lkup_id"), "41");
}

TEST_F(AutoOutcomeStore, InsertOfANewKeyIsUpdatedBySettersOfTheSameObject)
{
    CAutoOutcome store(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
    ASSERT_TRUE(store.Insert(12, 800, 12, 41, 49, 50, true, static_cast<AUTO_STATUS_STATE>(1), false, false));
    // No Exists in between: the insert alone must leave the store able to find the row, and 43
    // replaces the 41 just inserted.
    EXPECT_TRUE(store.SetPeriod(12, 800, 12, 43));
    EXPECT_EQ(Query("SELECT period_lkup_id FROM tsydata.auto_results WHERE lv4loc_id = 12"), "43");
}

// The key generator's function replaced by one whose message does not fit the store's buffer:
// the call then succeeds with information.
const char* const kTruncatingKeyGenerator =
    "CREATE OR REPLACE FUNCTION tsyapp.p_get_next_key(p_key numeric, p_group numeric, p_count numeric, "
    "OUT p_new_key numeric, OUT p_message varchar) LANGUAGE plpgsql AS $$ BEGIN "
    "p_new_key := tsyapp.next_key(p_key::bigint, p_group::bigint, p_count::bigint); "
    "p_message := repeat('x', 300); END $$";
// Puts back a generator with an empty message once the truncating one has served. Other tests
// insert through this function, so it must go on handing out keys from tsyapp.next_key.
const char* const kKeyGenerator =
    "CREATE OR REPLACE FUNCTION tsyapp.p_get_next_key(p_key numeric, p_group numeric, p_count numeric, "
    "OUT p_new_key numeric, OUT p_message varchar) LANGUAGE plpgsql AS $$ BEGIN "
    "p_new_key := tsyapp.next_key(p_key::bigint, p_group::bigint, p_count::bigint); "
    "p_message := ''; END $$";

TEST_F(AutoOutcomeStore, InsertFailsWithoutARowWhenTheKeyGeneratorSucceedsOnlyWithInformation)
{
    Execute(kTruncatingKeyGenerator);
    // Silent, so an error would show up in the captured output.
    CAutoOutcome store(s_db.get(), PLAN_TYPE_PLANOGRAM, true);
    CaptureStdout();
    bool inserted = store.Insert(12, 800, 12, 41, 49, 50, true, static_cast<AUTO_STATUS_STATE>(1), false, false);
    std::string out = GetCapturedStdout();
    // Restored before the checks, so the database is in order whatever they find.
    Execute(kKeyGenerator);
    EXPECT_FALSE(inserted);
    // No error: the call succeeded, with a note.
    EXPECT_EQ(out, "");
    // The generator did hand out a key, but Insert takes success with information as a failure and
    // writes no row.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.auto_results"), "4");
}

TEST_F(AutoOutcomeStore, InsertFailsWhenTheKeyGeneratorFails)
{
    // Renaming makes the call fail while keeping the function's body, so the test can undo it with
    // a second rename.
    Execute("ALTER FUNCTION tsyapp.p_get_next_key(numeric, numeric, numeric) RENAME TO p_get_next_key_away");
    CAutoOutcome store(s_db.get(), PLAN_TYPE_PLANOGRAM, true);
    CaptureStdout();
    bool inserted = store.Insert(12, 800, 12, 41, 49, 50, true, static_cast<AUTO_STATUS_STATE>(1), false, false);
    std::string out = GetCapturedStdout();
    Execute("ALTER FUNCTION tsyapp.p_get_next_key_away(numeric, numeric, numeric) RENAME TO p_get_next_key");
    EXPECT_FALSE(inserted);
    // The driver's text must name the function that was not found.
    EXPECT_NE(out.find("p_get_next_key"), std::string::npos) << out;
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.auto_results"), "4");
}

TEST_F(AutoOutcomeStore, ASetterWhoseUpdateFailsReturnsFalseAndReportsTheDriversText)
{
    // PostgreSQL checks existing rows when a constraint is added, so 99 must not be in use yet.
    // Row 1 holds 44.
    Execute("ALTER TABLE tsydata.auto_results ADD CONSTRAINT no_99_segments CHECK (segment_count <> 99)");
    CAutoOutcome silent(s_db.get(), PLAN_TYPE_PLANOGRAM, true);
    CaptureStdout();
    bool set = silent.SetSegmentCount(10, 500, 12, 99);
    std::string out = GetCapturedStdout();
    bool gapSet = false;
    {
        // The same failure in a store that shows boxes, and through SetGapField, which writes the
        // column by name. The script answers the box, so the test does not wait for a user.
        CAutoOutcome boxed(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
        testsupport::MessageBoxScript boxes;
        boxes.Expect("no_99_segments", IDOK);
        ASSERT_TRUE(boxed.Exists(10, 500, 12));
        gapSet = boxed.SetGapField("segment_count", 99.0);
    }
    // Dropped before the checks. The results were kept in variables declared outside the block for
    // this reason.
    Execute("ALTER TABLE tsydata.auto_results DROP CONSTRAINT no_99_segments");
    EXPECT_FALSE(set);
    EXPECT_FALSE(gapSet);
    EXPECT_NE(out.find("no_99_segments"), std::string::npos) << out;
    EXPECT_EQ(out.back(), '\n');
    // The refused updates left the old value in place.
    EXPECT_EQ(Column(1, "segment_count"), "44");
}

TEST_F(AutoOutcomeStore, DatabaseErrorsGoToStandardOutputWhenSilentAndToTheErrorBoxOtherwise)
{
    double value = 0;
    CAutoOutcome silent(s_db.get(), PLAN_TYPE_PLANOGRAM, true);
    {
        // No box is announced to this script, and an empty Seen() shows that the silent store
        // raised none.
        testsupport::MessageBoxScript noBoxes;
        CaptureStdout();
        EXPECT_FALSE(silent.GetGapField(10, 500, 12, "no_such_column", value));
        std::string out = GetCapturedStdout();
        EXPECT_NE(out.find("no_such_column"), std::string::npos) << out;
        EXPECT_TRUE(noBoxes.Seen().empty());
    }
    CAutoOutcome boxed(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("no_such_column", IDOK);
    CaptureStdout();
    EXPECT_FALSE(boxed.GetGapField(10, 500, 12, "no_such_column", value));
    // The two ways of reporting exclude each other: with a box shown, standard output stays empty.
    EXPECT_EQ(GetCapturedStdout(), "");
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].buttons, static_cast<unsigned>(MB_OK));
}

TEST_F(AutoOutcomeStore, ClearTableRunsEveryStatementInOrderAndFailsWhenOneFailed)
{
    // log_clear writes down the table of each DELETE, and the serial n keeps the order.
    // refuse_clear raises an error to make one chosen DELETE fail.
    Execute("CREATE TABLE public.clear_log (n serial, t text);"
            "CREATE FUNCTION public.log_clear() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "  INSERT INTO public.clear_log (t) VALUES (TG_TABLE_NAME); RETURN NULL; END $$;"
            "CREATE FUNCTION public.refuse_clear() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "  RAISE EXCEPTION 'values are kept'; END $$;"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, record_type) VALUES (900, 'C'), (901, 'L');"
            "INSERT INTO tsydata.ga_scorecard (scorecard_id) VALUES (1);"
            "INSERT INTO tsydata.sc_value (scorecard_id, value_no) VALUES (1, 1)");
    // Statement triggers fire even when no row is deleted, so tables that are empty appear in the
    // log too.
    for (const char* table : {"lv7loc", "sc_profile_step", "sc_constraint_item", "sc_mutation_item",
                              "sc_objective_item", "sc_value", "ga_scorecard", "auto_results"})
        Execute(std::string("CREATE TRIGGER log_clear AFTER DELETE ON tsydata.") + table +
                " FOR EACH STATEMENT EXECUTE FUNCTION public.log_clear()");
    // Raised before the delete, so sc_value keeps its row and its log trigger does not run.
    Execute("CREATE TRIGGER refuse_clear BEFORE DELETE ON tsydata.sc_value "
            "FOR EACH STATEMENT EXECUTE FUNCTION public.refuse_clear()");

    CAutoOutcome store(s_db.get(), PLAN_TYPE_PLANOGRAM, true);
    CaptureStdout();
    bool cleared = store.ClearTable();
    std::string out = GetCapturedStdout();
    // Log and leftovers are read before the tidying below, which deletes from these tables itself.
    std::string log = Query("SELECT string_agg(t, ',' ORDER BY n) FROM public.clear_log");
    std::string left = Query("SELECT (SELECT count(*) FROM tsydata.auto_results) || ',' || "
                             "(SELECT count(*) FROM tsydata.ga_scorecard) || ',' || "
                             "(SELECT count(*) FROM tsydata.sc_value) || ',' || "
                             "(SELECT string_agg(record_type, '') FROM tsydata.lv7loc)");
    // The refusing trigger goes first, or it would stop the DELETE on sc_value. The log is emptied
    // last because these deletes are logged as well.
    Execute("DROP TRIGGER refuse_clear ON tsydata.sc_value; DELETE FROM tsydata.lv7loc;"
            "DELETE FROM tsydata.sc_value; DELETE FROM tsydata.ga_scorecard;"
            "DELETE FROM public.clear_log");
    EXPECT_FALSE(cleared);
    // sc_value is missing, yet ga_scorecard and auto_results follow: a failed statement does not
    // stop the later ones, it only turns the result to false.
    EXPECT_EQ(log, "lv7loc,sc_profile_step,sc_constraint_item,sc_mutation_item,sc_objective_item,ga_scorecard,"
                   "auto_results");
    // No results, no scorecard, one value kept, and of the two lv7loc records the one of type C
    // gone and the one of type L left.
    EXPECT_EQ(left, "0,0,1,L");
    EXPECT_NE(out.find("values are kept"), std::string::npos) << out;

    // Fills the tables again for a run in which nothing is refused.
    SetUp();
    // Emptied after SetUp, whose own deletes could be in the log while the triggers are in place.
    Execute("DELETE FROM public.clear_log");
    // The same store as before, so the earlier failure must not carry over.
    EXPECT_TRUE(store.ClearTable());
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.auto_results"), "0");
    EXPECT_EQ(Query("SELECT string_agg(t, ',' ORDER BY n) FROM public.clear_log"),
              "lv7loc,sc_profile_step,sc_constraint_item,sc_mutation_item,sc_objective_item,sc_value,ga_scorecard,"
              "auto_results");
    Execute("DROP TABLE public.clear_log CASCADE");
    // The triggers go before the functions, because PostgreSQL does not drop a function that a
    // trigger still uses.
    for (const char* table : {"lv7loc", "sc_profile_step", "sc_constraint_item", "sc_mutation_item",
                              "sc_objective_item", "sc_value", "ga_scorecard", "auto_results"})
        Execute(std::string("DROP TRIGGER log_clear ON tsydata.") + table);
    Execute("DROP FUNCTION public.log_clear(); DROP FUNCTION public.refuse_clear()");
}

TEST_F(AutoOutcomeStore, AStoreNeverConnectedAnswersEveryOperationWithFailure)
{
    // This constructor gets no database and no connect string, so each call has to notice that by
    // itself.
    CAutoOutcome store(PLAN_TYPE_PLANOGRAM, true);
    testsupport::MessageBoxScript noBoxes;
    CaptureStdout();
    for (const GetterCase& c : kGetters) {
        int value = 0;
        EXPECT_FALSE(c.get(store, 12, value)) << c.name;
    }
    for (const SetterCase& c : kSetters)
        EXPECT_FALSE(c.set(store, 12)) << c.column;
    EXPECT_FALSE(store.IsInScope(10, 500, 12));
    EXPECT_FALSE(store.Exists(10, 500, 12));
    EXPECT_FALSE(store.Insert(12, 800, 12, 41, 49, 50, true, static_cast<AUTO_STATUS_STATE>(1), false, false));
    EXPECT_FALSE(store.ClearTable());
    EXPECT_FALSE(store.SetApproval(10, 500, 12, true, 7, false, 0));
    EXPECT_FALSE(store.ApprovePOG(10, 500, 12, true, 7));
    // Unstitch answers with a number, so its failure is -1 and not false.
    EXPECT_EQ(store.Unstitch(900), -1);
    // Having no connection is not reported as an error: no text here and no box expected above.
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.auto_results"), "4");
}

TEST_F(AutoOutcomeStore, AStoreClosesTheConnectionItOpenedWhenItAndItsCopiesAreGone)
{
    const std::string connect = s_database->ConnectString();
    const int before = Connections();
    {
        auto store = std::make_unique<CAutoOutcome>(connect.c_str(), 12ul, PLAN_TYPE_PLANOGRAM, false);
        EXPECT_EQ(Connections(), before + 1);
        EXPECT_TRUE(store->Exists(10, 500, 12));
        // Copy construction and assignment are separate paths, and both must share the connection
        // instead of opening another.
        CAutoOutcome copy(*store);
        CAutoOutcome assigned;
        assigned = *store;
        // The original goes first. The count stays at one more than before, so the connection
        // outlives the store that opened it and both copies can still write.
        store.reset();
        EXPECT_EQ(Connections(), before + 1);
        EXPECT_TRUE(copy.SetSegmentCount(10, 500, 12, 5));
        EXPECT_TRUE(assigned.SetSegmentCount(10, 500, 13, 6));
    }
    EXPECT_EQ(Connections(), before);
    EXPECT_EQ(Column(1, "segment_count"), "5");
    EXPECT_EQ(Column(2, "segment_count"), "6");
    {
        // This store was handed an open database. It must leave it open at its end, since the
        // fixture goes on using it.
        CAutoOutcome borrowing(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
    }
    EXPECT_TRUE(s_db->IsOpen());
}

TEST_F(AutoOutcomeStore, SetConnectionInfoReplacesTheConnectionTheStoreOpenedBefore)
{
    const std::string connect = s_database->ConnectString();
    const int before = Connections();
    {
        CAutoOutcome store(PLAN_TYPE_PLANOGRAM, false);
        store.SetConnectionInfo(connect.c_str(), CDatabase::noOdbcDialog);
        EXPECT_EQ(Connections(), before + 1);
        ASSERT_TRUE(store.Exists(10, 500, 12));
        // Connecting again must close the connection opened above. The count stays at before + 1
        // and does not reach before + 2.
        store.SetConnectionInfo(connect.c_str(), CDatabase::noOdbcDialog);
        EXPECT_EQ(Connections(), before + 1);
        // The new connection starts with nothing cached.
        Execute("DELETE FROM tsydata.auto_results WHERE auto_results_id = 1");
        // Exists gave true for this key on the old connection. A memory carried over would repeat
        // that although the row is gone.
        EXPECT_FALSE(store.Exists(10, 500, 12));
    }
    EXPECT_EQ(Connections(), before);
}

TEST_F(AutoOutcomeStore, AConnectStringThatDoesNotOpenShowsTheDriversTextWithoutThePassword)
{
    std::string connect = s_database->ConnectString();
    const size_t password = connect.find("PWD=");
    ASSERT_NE(password, std::string::npos);
    // Swaps just the password, up to the next semicolon, so the server is reached and it is the
    // login that fails.
    connect.replace(password, connect.find(';', password) - password, "PWD=Wr0ngSecret");
    CaptureStdout();
    // The failure does not throw out of the constructor. It is reported, and the object lives on
    // as an unconnected store whose getters return false.
    CAutoOutcome silent(connect.c_str(), 12ul, PLAN_TYPE_PLANOGRAM, true);
    std::string out = GetCapturedStdout();
    EXPECT_NE(out.find("password authentication failed"), std::string::npos) << out;
    EXPECT_EQ(out.find("Wr0ngSecret"), std::string::npos);
    int period = 0;
    EXPECT_FALSE(silent.GetPeriod(10, 500, 12, period));

    testsupport::MessageBoxScript boxes;
    // The same failure through SetConnectionInfo on a store with boxes: one box, with the driver's
    // text but not the password from the connect string.
    boxes.Expect("password authentication failed", IDOK);
    CAutoOutcome boxed(PLAN_TYPE_PLANOGRAM, false);
    boxed.SetConnectionInfo(connect.c_str(), CDatabase::noOdbcDialog);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text.find("Wr0ngSecret"), std::string::npos);
    EXPECT_FALSE(boxed.Exists(10, 500, 12));
}

}  // namespace
