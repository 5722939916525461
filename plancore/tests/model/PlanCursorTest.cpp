// The plan cursors and the exception readers on the plan tables of a real database: read
// order and conversions, inserts under new ids with their dates, updates of the named
// columns only, deletes with fact rows and exceptions in one transaction, refused
// conditions, unmapped tables and a query the database refuses.
#include "RivletFixture.h"

#include "BoxRecorder.h"
#include "SqlTrace.h"

#include "finplan/ExceptionCursor.h"
#include "finplan/PlanCursor.h"

#include "PlanmodelModule.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Fills the plan tables with the same rows before each test, runs the plan cursors and definition
// classes on them, and checks the outcome both in the objects and by plain SQL on the tables. The
// rows deliberately hold codes outside the known ones, nulls, and exceptions that name a worksheet
// as the upper or the lower plan. Two derived fixtures run the cursors with the plan tables
// unmapped and with a trace of the SQL sent. Most calls answer 1 for success and 0 for failure, so
// a test has to look at the tables to see that a failure changed nothing.
const char* const kPlans =
    "INSERT INTO tsydata.globalplan (globalplan_id, globalplan_name, globalplan_desc, plan_type, gplan_status,"
    " from_loc_level, from_loc_id, to_loc_level, from_merch_level, from_merch_id, to_merch_level,"
    " from_time_level, from_time_id, to_time_level, tolerance) VALUES"
    " (1, 'Spring', 'Spring plan', 0, 1, 1, 1, 3, 70, 0, 12, 50, 2009, 52, 5.5),"
    " (2, 'Autumn', NULL, 2, 3, 1, 1, 3, 70, 0, 12, 50, 2009, 50, NULL),"
    " (3, 'Winter', 'Winter plan', 1, 2, 2, 21, 3, 11, 101, 12, 51, 3001, 52, 10);"
    "INSERT INTO tsydata.workingplan (workplan_id, globalplan_id, workplan_name, workplan_desc, user_id,"
    " workplan_status, from_loc_level, from_loc_id, to_loc_level, from_merch_level, from_merch_id,"
    " to_merch_level, from_hist_level, from_hist_id, plan_type, basedglobalplan_id, modified_flag) VALUES"
    " (11, 1, 'North', 'North stores', 5, 2, 1, 1, 3, 70, 0, 12, 50, 2008, 'Consolidated', 7, 1),"
    " (12, 1, 'East', 'East stores', 6, 7, 2, 21, 3, 70, 0, 12, 50, 2008, 'MerchandiseLayout', 0, 0),"
    " (13, 1, 'Central', NULL, 5, 1, 2, 22, 3, 11, 101, 12, 50, 2008, 'Bogus', 0, 0),"
    " (31, 3, 'Other', NULL, 5, 0, 2, 21, 3, 11, 101, 12, 51, 3000, 'Standard', 0, 0);"
    "INSERT INTO tsydata.mplan (mplan_id, workplan_id) VALUES (901, 11), (902, 11), (903, 12);"
    "INSERT INTO tsydata.fp_exception (loc_id, loc_level, merch_id, merch_level, globalplan_id, upper_plan_id,"
    " lower_plan_id, time_id, time_level, loc_name, merch_name, reference_no, note, upper_measure1,"
    " lower_measure1, kind) VALUES"
    " (1, 1, 0, 70, 1, 11, 12, 2009, 50, 'Chain', 'Total Merchandise', 17, 'checked', 110, 100, 0),"
    " (31, 3, 101, 11, 1, 13, 11, 2009, 50, 'District 31', 'Division', -1, NULL, 50, 40, 1),"
    " (1, 1, 101, 11, 1, 11, 12, 2009, 50, 'Chain', 'Division', -1, NULL, 5, 4, 0),"
    " (21, 2, 0, 70, 3, 31, 39, 3001, 51, 'Region', 'Total Merchandise', -1, NULL, 5, 4, 0);";

// Joins the names in list order, as in "Central,East,North", so one comparison covers both which
// plans were read and their order. An empty list gives an empty string.
std::string Names(const CWorkingPlanList& list)
{
    std::string names;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        names += (names.empty() ? "" : ",") + AsText(list.GetNext(pos)->m_strName);
    return names;
}

// The base of all the tests here. Its helpers reach the tables through the schema database of the
// test support, not through the cursors under test.
class PlanCursors : public RivletFixture {
protected:
    void SetUp() override
    {
        OpenApp(kPlans);
        // The plan model's module is initialised once the application is open. ASSERT stops the
        // test here when that fails, before it uses a cursor.
        ASSERT_NE(__InitPlanmodelDll(), nullptr);
    }
    // Runs after every test, so each statement has to do nothing when there is nothing to undo.
    // The trigger is dropped before its function, since PostgreSQL refuses to drop a function that
    // a trigger still uses. In the LIKE pattern the escaped underscore stands for itself and not
    // for any character.
    void TearDown() override
    {
        // What single tests change of the schema itself.
        Execute("DROP TRIGGER IF EXISTS refuse_worksheet ON tsydata.workingplan;"
                "DROP FUNCTION IF EXISTS tsydata.refuse();"
                "DO $$ BEGIN"
                " IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'tsydata'"
                " AND table_name = 'globalplan' AND column_name = 'tolerance_pct') THEN"
                " ALTER TABLE tsydata.globalplan RENAME COLUMN tolerance_pct TO tolerance; END IF;"
                " IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'tsydata'"
                " AND table_name = 'mplan' AND column_name = 'worksheet_id') THEN"
                " ALTER TABLE tsydata.mplan RENAME COLUMN worksheet_id TO workplan_id; END IF;"
                " END $$;"
                "UPDATE tsyapp.map_tables SET stored_name = replace(stored_name, '_UNMAPPED', '')"
                " WHERE stored_name LIKE '%\\_UNMAPPED';");
        RivletFixture::TearDown();
    }
    static std::string Query(const std::string& sql) { return testsupport::SchemaDatabase().QueryValue(sql); }
    static void Execute(const std::string& sql) { testsupport::SchemaDatabase().Execute(sql); }
    // The count comes back as text, so tests compare it with "4" and not with 4. A condition of
    // "true" counts the whole table.
    static std::string Count(const std::string& table, const std::string& where)
    {
        return Query("SELECT count(*) FROM tsydata." + table + " WHERE " + where);
    }
    // The name is "Spring" whatever the id, so Global(2) has the id of Autumn under another name.
    // The delete tests show that only the id picks the row.
    static CGlobalPlanDef Global(long id)
    {
        CGlobalPlanDef plan;
        plan.m_lGlobalPlanId = id;
        plan.m_strName = "Spring";
        return plan;
    }
    // Both ids have to match a row. When none does, the definition comes back as its constructor
    // left it, without an error.
    static CWorkingPlanDef Worksheet(long globalId, long id)
    {
        CWorkingPlanDef plan;
        CWrkPlanCursor().getWorkingPlanDef(globalId, id, plan);
        return plan;
    }
};

TEST_F(PlanCursors, GlobalPlansAreReadByNameWithTheirCodesAndTolerance)
{
    CGlbPlanCursor cursor;
    CGlobalPlanList list;
    CGlobalPlanDef stale;
    // The list starts with the address of a local variable. The read has to drop this entry
    // without deleting it, since it was never allocated on the heap, and the count of 3 below
    // shows that it is gone.
    list.AddTail(&stale);
    ASSERT_EQ(cursor.ReadGlobalPlans(list), 1);
    ASSERT_EQ(list.GetCount(), 3);
    const struct {
        const char* name;
        long id;
        int type, status;
        float tolerance;
        // The order is by name, not by id. Autumn shows what becomes of odd values: its type 2 and
        // status 3 are both read as 0, its null tolerance as 0 and its null description as an
        // empty text. Winter's status 2 is a known code and stays.
        const char* description;
    } expected[] = {{"Autumn", 2, 0, 0, 0.0f, ""}, {"Spring", 1, 0, 1, 5.5f, "Spring plan"}, {"Winter", 3, 1, 2, 10.0f, "Winter plan"}};
    POSITION pos = list.GetHeadPosition();
    for (const auto& e : expected) {
        const CGlobalPlanDef* pPlan = list.GetNext(pos);
        EXPECT_EQ(AsText(pPlan->m_strName), e.name);
        EXPECT_EQ(pPlan->m_lGlobalPlanId, e.id);
        EXPECT_EQ(pPlan->m_nPlanType, e.type) << e.name;
        EXPECT_EQ(pPlan->m_nStatus, e.status) << e.name;
        EXPECT_FLOAT_EQ(pPlan->m_fTolerance, e.tolerance) << e.name;
        EXPECT_EQ(AsText(pPlan->m_strDescription), e.description);
    }
    const CGlobalPlanDef* pWinter = list.GetTail();
    // A range is made of the level it starts from, the member there and the level it goes down to.
    // Winter's row has 2, 21 and 3 for the locations.
    EXPECT_TRUE(pWinter->m_locRange == (CSubcubeRange{HL_LOCATION2, 21, HL_LOCATION3}));
    EXPECT_TRUE(pWinter->m_merchRange == (CSubcubeRange{HL_MERCH1, 101, static_cast<HL_TYPE>(12)}));
    EXPECT_TRUE(pWinter->m_timeRange == (CSubcubeRange{static_cast<HL_TYPE>(51), 3001, static_cast<HL_TYPE>(52)}));
    // Names are compared without regard to case, so "SPRING" clashes with Spring and is not
    // unique.
    EXPECT_EQ(cursor.isUniquePlanName("SPRING", list), 0);
    EXPECT_EQ(cursor.isUniquePlanName("Summer", list), 1);
    cursor.cleanup(list);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(PlanCursors, WorkingPlansOfAGlobalPlanAreReadByNameEachWithItsOwnGlobalPlan)
{
    CWrkPlanCursor cursor;
    CWorkingPlanList list;
    ASSERT_EQ(cursor.ReadWorkingPlans(list, 1, Global(1), 0), 1);
    ASSERT_EQ(Names(list), "Central,East,North");
    const struct {
        long id;
        // Worksheet 13 has the type text 'Bogus', which is read as type 0, while
        // 'MerchandiseLayout' gives 2 and 'Consolidated' 1. Worksheet 12 has status 7, which is
        // read as 0. Worksheet 31 belongs to global plan 3 and is left out.
        int type, readOnly, status;
    } expected[] = {{13, 0, 0, 1}, {12, 2, 0, 0}, {11, 1, 1, 2}};
    POSITION pos = list.GetHeadPosition();
    const CGlobalPlanDef* pPrevious = nullptr;
    for (const auto& e : expected) {
        const CWorkingPlanDef* pPlan = list.GetNext(pos);
        EXPECT_EQ(pPlan->m_lWorkingPlanId, e.id);
        EXPECT_EQ(pPlan->m_planType, e.type) << e.id;
        EXPECT_EQ(pPlan->m_bReadOnly, e.readOnly) << e.id;
        EXPECT_EQ(pPlan->m_nStatus, e.status) << e.id;
        ASSERT_NE(pPlan->GetGlobalPlan(), nullptr);
        EXPECT_TRUE(pPlan->OwnsGlobalPlan());
        // The global plan passed to the read is a temporary that is gone once the call ends, so a
        // worksheet that kept its address would point at nothing. Each one owns a copy instead,
        // and neighbours in the list must not share one.
        EXPECT_NE(pPlan->GetGlobalPlan(), pPrevious);
        EXPECT_EQ(AsText(pPlan->GetGlobalPlan()->m_strName), "Spring");
        pPrevious = pPlan->GetGlobalPlan();
    }
    const CWorkingPlanDef* pNorth = list.GetTail();
    EXPECT_EQ(pNorth->m_lUserId, 5);
    EXPECT_EQ(AsText(pNorth->m_strDescription), "North stores");
    EXPECT_TRUE(pNorth->m_merchRange == (CSubcubeRange{HL_MERCH_ROOT, 0, static_cast<HL_TYPE>(12)}));
    EXPECT_EQ(pNorth->m_histLevel, 50);
    EXPECT_EQ(pNorth->m_lHistMember, 2008);
    EXPECT_EQ(pNorth->m_lBasedGlobalPlanId, 7);
    EXPECT_EQ(pNorth->m_lModifiedFlag, 1);
    EXPECT_EQ(cursor.isUniquePlanName("north", list), 0);
    // The pointers taken from the list, such as pNorth, are no longer used from here on.
    cursor.cleanup(list);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(PlanCursors, AConditionOfColumnsAndNumbersIsReadAndAnyOtherRefused)
{
    // Conditions may use columns, whole numbers, comparisons, IN, IS NULL, AND, OR, NOT and
    // parentheses. The third case works on the stored values: users 5 and 6 cover all four rows,
    // and NOT status >= 2 leaves statuses 1 and 0, Central and Other. East is out because its row
    // holds 7, although that status is read as 0. The last but one has as many opening as closing
    // parentheses, but closes one before it is opened.
    const struct {
        const char* condition;
        const char* names;  // null: refused
    } cases[] = {
        {"workplan_status = 2", "North"},
        {"(workplan_id = 12 OR workplan_id = 13) AND globalplan_id = 1", "Central,East"},
        {"user_id IN (5, 6) AND NOT workplan_status >= 2", "Central,Other"},
        {"workplan_desc IS NULL", "Central,Other"},
        {"from_loc_id <> -21", "Central,East,North,Other"},
        {"workplan_name = 'North'", nullptr},
        {"workplan_id = 11; DELETE FROM tsydata.workingplan", nullptr},
        {"no_such_column = 1", nullptr},
        {"workplan_id = 1.5", nullptr},
        {"(workplan_id = 11", nullptr},
        {"workplan_id = 11) OR (1 = 1", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so that the number of boxes belongs to this condition
        // alone.
        BoxRecorder boxes;
        CWrkPlanCursor cursor;
        CWorkingPlanList list;
        // The global plan handed in does not narrow the search: Other belongs to global plan 3 and
        // is still found by several of the conditions.
        const int read = cursor.ReadWorkingPlans(list, CString(c.condition), 0, Global(1), 0);
        if (c.names) {
            EXPECT_EQ(read, 1) << c.condition;
            EXPECT_EQ(Names(list), c.names) << c.condition;
            EXPECT_TRUE(boxes.boxes.empty()) << c.condition;
        } else {
            EXPECT_EQ(read, 0) << c.condition;
            EXPECT_TRUE(list.IsEmpty()) << c.condition;
            ASSERT_EQ(boxes.boxes.size(), 1u) << c.condition;
            EXPECT_EQ(AsText(boxes.boxes[0].text),
                      "The working plans cannot be read with the condition \"" + std::string(c.condition) + "\".");
        }
        cursor.cleanup(list);
    }
    // Four rows are still there, so the DELETE placed behind the semicolon in one of the refused
    // conditions never ran.
    EXPECT_EQ(Count("workingplan", "true"), "4");
}

TEST_F(PlanCursors, OneWorkingPlanIsFoundByBothIdsOrLeftAsItWas)
{
    CWrkPlanCursor cursor;
    CWorkingPlanDef plan;
    CGlobalPlanDef mine;
    // The definition borrows this global plan and does not own it. Reading worksheet 12 fills the
    // other members but must leave the borrowed pointer in place.
    plan.BorrowGlobalPlan(&mine);
    cursor.getWorkingPlanDef(1, 12, plan);
    EXPECT_EQ(AsText(plan.m_strName), "East");
    EXPECT_EQ(plan.m_planType, CWorkingPlanDef::MerchandiseLayout);
    EXPECT_EQ(plan.GetGlobalPlan(), &mine);

    plan.m_strName = "kept";
    // Worksheet 12 exists, but under global plan 1, so the pair 3 and 12 finds nothing. Neither
    // does 1 and 99. Both leave the definition untouched, which the changed name shows.
    cursor.getWorkingPlanDef(3, 12, plan);
    cursor.getWorkingPlanDef(1, 99, plan);
    EXPECT_EQ(AsText(plan.m_strName), "kept");
    EXPECT_EQ(plan.m_lWorkingPlanId, 12);
}

TEST_F(PlanCursors, InsertsTakeANewIdAndTodaysDate)
{
    CGlobalPlanDef global;
    global.m_strName = "Summer";
    // The apostrophe has to reach the row as it is, which it would not if the text went into the
    // statement unquoted.
    global.m_strDescription = "O'Brien's plan";
    global.m_nPlanType = 1;
    global.m_nStatus = 1;
    global.m_timeRange = CSubcubeRange{HL_TIME1, 2010, static_cast<HL_TYPE>(53)};
    // A float cannot hold 2.1 exactly. Widened to a double it would be about 2.0999999, so the
    // "2.1" expected below shows that the value is written as the short decimal.
    global.m_fTolerance = 2.1f;
    ASSERT_EQ(CGlbPlanCursor().SaveGlobalPlans(global), 1);
    // The new id is written back into the definition, and it has to lie above 3, the highest id
    // among the rows. The checks that follow find the row by it.
    EXPECT_GT(global.m_lGlobalPlanId, 3);
    const std::string where = "globalplan_id = " + std::to_string(global.m_lGlobalPlanId);
    // In SQL, joining a null to a text gives null, so one column left empty would spoil the whole
    // result. The column that should be null is therefore asked for on its own.
    EXPECT_EQ(Query("SELECT globalplan_desc || '|' || plan_type || '|' || to_time_level || '|' || tolerance || '|' ||"
                    " (creation_date = current_date)::int FROM tsydata.globalplan WHERE " + where),
              "O'Brien's plan|1|53|2.1|1");
    EXPECT_EQ(Query("SELECT (based_on_plan IS NULL)::int FROM tsydata.globalplan WHERE " + where), "1");

    CWorkingPlanDef plan;
    plan.m_lGlobalPlanId = global.m_lGlobalPlanId;
    plan.m_strName = "South";
    plan.m_lUserId = 5;
    plan.m_locRange = CSubcubeRange{HL_LOCATION2, 23, HL_LOCATION3};
    plan.m_planType = CWorkingPlanDef::MerchandiseLayout;
    plan.m_histLevel = HL_TIME1;
    plan.m_lHistMember = 2009;
    ASSERT_EQ(plan.SaveDef(), 1);
    EXPECT_GT(plan.m_lWorkingPlanId, 31);
    EXPECT_EQ(Query("SELECT workplan_name || '|' || plan_type || '|' || from_loc_id || '|' || from_hist_id || '|' ||"
                    " (creation_date = current_date)::int || '|' || (last_modified = current_date)::int FROM tsydata.workingplan"
                    " WHERE workplan_id = " + std::to_string(plan.m_lWorkingPlanId)),
              "South|MerchandiseLayout|23|2009|1|1");

    // A row the database refuses is not written and gives 0.
    CWorkingPlanDef tooLong = plan;
    // The copy starts with the id of South, whose row exists. The count of 0 below therefore also
    // shows that the definition no longer carries that id, even though its insert failed.
    tooLong.m_strName = CString('x', 200);
    EXPECT_EQ(CWrkPlanCursor().SaveWorkingPlans(tooLong), 0);
    EXPECT_EQ(Count("workingplan", "workplan_id = " + std::to_string(tooLong.m_lWorkingPlanId)), "0");
}

TEST_F(PlanCursors, UpdatesWriteOnlyTheirColumns)
{
    CWorkingPlanDef plan = Worksheet(1, 13);
    // The name and the user are changed in memory only. The update writes the description, the
    // status and the modified flag, so the row still says Central and user 5.
    plan.m_strName = "Renamed";
    plan.m_strDescription = "Central stores";
    plan.m_nStatus = 2;
    plan.m_lModifiedFlag = 1;
    plan.m_lUserId = 99;
    ASSERT_EQ(CWrkPlanCursor().SaveModifiedWorkingPlan(plan), 1);
    EXPECT_EQ(Query("SELECT workplan_name || '|' || workplan_desc || '|' || workplan_status || '|' || modified_flag"
                    " || '|' || user_id FROM tsydata.workingplan WHERE workplan_id = 13"),
              "Central|Central stores|2|1|5");

    CGlobalPlanDef global;
    global.m_lGlobalPlanId = 3;
    global.m_strName = "Late Winter";
    global.m_strDescription = "Renamed";
    global.m_nPlanType = 0;
    global.m_nStatus = 1;
    // The update of a global plan leaves the tolerance and the ranges alone: the row keeps 10, not
    // 99, and its location 21, although this definition was never given a range.
    global.m_fTolerance = 99;
    ASSERT_EQ(CGlbPlanCursor().SaveModifiedGlobalPlan(global), 1);
    EXPECT_EQ(Query("SELECT globalplan_name || '|' || globalplan_desc || '|' || plan_type || '|' || gplan_status"
                    " || '|' || tolerance || '|' || from_loc_id FROM tsydata.globalplan WHERE globalplan_id = 3"),
              "Late Winter|Renamed|0|1|10|21");

    // No row to update.
    plan.m_lWorkingPlanId = 99;
    // An update that meets no row is no error for the database, but the cursor still answers 0, so
    // the caller learns that nothing was saved.
    EXPECT_EQ(CWrkPlanCursor().SaveModifiedWorkingPlan(plan), 0);
    global.m_lGlobalPlanId = 99;
    EXPECT_EQ(CGlbPlanCursor().SaveModifiedGlobalPlan(global), 0);
}

TEST_F(PlanCursors, DeletingAWorkingPlanTakesItsFactRowsAndExceptions)
{
    CWorkingPlanDef north = Worksheet(1, 11);
    ASSERT_EQ(north.DeletePlan(), 1);
    EXPECT_EQ(Count("workingplan", "workplan_id = 11"), "0");
    EXPECT_EQ(Count("mplan", "workplan_id = 11"), "0");
    // Three of the four exceptions name worksheet 11, two as the upper plan and one as the lower.
    // All three go, whichever side it stands on, and the one of global plan 3 stays.
    EXPECT_EQ(Count("fp_exception", "upper_plan_id = 11 OR lower_plan_id = 11"), "0");
    EXPECT_EQ(Count("mplan", "true"), "1");
    EXPECT_EQ(Count("fp_exception", "true"), "1");
    EXPECT_EQ(Count("workingplan", "true"), "3");
}

TEST_F(PlanCursors, DeletingAGlobalPlanTakesItsWorkingPlansFirst)
{
    // The three worksheets of the plan go with their three fact rows and three exceptions. What is
    // left is worksheet 31 of global plan 3 and its one exception.
    ASSERT_EQ(CGlbPlanCursor().DeleteGlobalPlan(Global(1)), 1);
    EXPECT_EQ(Count("globalplan", "globalplan_id = 1"), "0");
    EXPECT_EQ(Count("workingplan", "globalplan_id = 1"), "0");
    EXPECT_EQ(Count("mplan", "true"), "0");
    EXPECT_EQ(Count("fp_exception", "globalplan_id = 1"), "0");
    EXPECT_EQ(Count("fp_exception", "true"), "1");
    EXPECT_EQ(Count("workingplan", "true"), "1");
    // A global plan without working plans: only its row.
    ASSERT_EQ(CGlbPlanCursor().DeleteGlobalPlan(Global(2)), 1);
    EXPECT_EQ(Count("globalplan", "true"), "1");
}

TEST_F(PlanCursors, ADeleteFailingHalfWayLeavesEveryRow)
{
    // The trigger refuses to delete worksheet 12 and no other, so the statements for the rows that
    // hang on it can succeed before the failure comes.
    Execute("CREATE FUNCTION tsydata.refuse() RETURNS trigger LANGUAGE plpgsql AS"
            " $$ BEGIN RAISE EXCEPTION 'refused'; END $$;"
            "CREATE TRIGGER refuse_worksheet BEFORE DELETE ON tsydata.workingplan FOR EACH ROW"
            " WHEN (OLD.workplan_id = 12) EXECUTE FUNCTION tsydata.refuse();");
    EXPECT_EQ(Worksheet(1, 12).DeletePlan(), 0);
    EXPECT_EQ(Count("mplan", "workplan_id = 12"), "1");
    EXPECT_EQ(Count("fp_exception", "lower_plan_id = 12"), "2");
    EXPECT_EQ(Count("workingplan", "workplan_id = 12"), "1");

    // The global plan's first worksheets were deleted before the refusal: they stay too.
    EXPECT_EQ(CGlbPlanCursor().DeleteGlobalPlan(Global(1)), 0);
    // All three worksheets, with their fact rows and exceptions, are back. The whole global plan
    // is deleted in one transaction, so the refusal of one worksheet also undoes the deletes of
    // those before it.
    EXPECT_EQ(Count("workingplan", "globalplan_id = 1"), "3");
    EXPECT_EQ(Count("mplan", "true"), "3");
    EXPECT_EQ(Count("fp_exception", "true"), "4");
    EXPECT_EQ(Count("globalplan", "globalplan_id = 1"), "1");
    // The connection is usable afterwards.
    EXPECT_EQ(Worksheet(3, 31).DeletePlan(), 1);
}

TEST_F(PlanCursors, ExceptionsOfAWorksheetAreReadFromBothSides)
{
    const CWorkingPlanDef north = Worksheet(1, 11);
    const CWorkingPlanDef central = Worksheet(1, 13);
    CExceptionArray items;
    CExceptionCursor cursor;
    // With one worksheet, only the exceptions that have it as the upper plan are read, two for
    // North.
    ASSERT_EQ(cursor.ReadExceptions(items, &north, -1, nullptr), 1);
    ASSERT_EQ(items.GetSize(), 2);
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        EXPECT_EQ(items[i].m_lUpperPlanId, 11);
    EXPECT_EQ(items[0].m_lReferenceNo, -1);  // readers carry no reference number or note
    EXPECT_TRUE(items[0].m_strNote.IsEmpty());

    // Central as the second worksheet adds the exception between the two, where Central is the
    // upper plan and North the lower. The result is 3 and not 5 because each read replaces what
    // the array held.
    ASSERT_EQ(cursor.ReadExceptions(items, &north, -1, &central), 1);
    EXPECT_EQ(items.GetSize(), 3);
    ASSERT_EQ(cursor.ReadThisPlanExceptions(items, &north), 1);
    ASSERT_EQ(items.GetSize(), 3);
    // Points into the array, which the next read fills anew, so it is used only up to that read.
    // The order of the rows is not relied on: the item is found by its kind, which one row has.
    const CExceptionItem* pLocation = nullptr;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (items[i].m_nKind == 1)
            pLocation = &items[i];
    ASSERT_NE(pLocation, nullptr);
    EXPECT_EQ(pLocation->m_lLocationId, 31);
    EXPECT_EQ(pLocation->m_locationLevel, HL_LOCATION3);
    EXPECT_EQ(pLocation->m_lMerchId, 101);
    EXPECT_EQ(pLocation->m_merchLevel, HL_MERCH1);
    EXPECT_EQ(pLocation->m_lUpperPlanId, 13);
    EXPECT_EQ(pLocation->m_lLowerPlanId, 11);
    EXPECT_EQ(pLocation->m_lTimeId, 2009);
    EXPECT_EQ(pLocation->m_timeLevel, HL_TIME1);
    EXPECT_EQ(AsText(pLocation->m_strLocationName), "District 31");
    EXPECT_FLOAT_EQ(pLocation->m_fUpperMeasure1, 50);
    EXPECT_FLOAT_EQ(pLocation->m_fLowerMeasure1, 40);

    // Without a worksheet the id of the global plan selects the rows, here the single exception of
    // plan 3.
    ASSERT_EQ(cursor.ReadExceptions(items, nullptr, 3, nullptr), 1);
    EXPECT_EQ(items.GetSize(), 1);

    CExceptionItem stored;
    stored.m_lReferenceNo = 8;
    stored.m_strNote = "mine";
    // Assignment takes over the exception but keeps the reference number and the note of the
    // target, here 8 and "mine". Copy construction has nothing to keep and starts with -1 and an
    // empty note, even when its source has both.
    stored = items[0];
    EXPECT_EQ(stored.m_lReferenceNo, 8);
    EXPECT_EQ(AsText(stored.m_strNote), "mine");
    EXPECT_EQ(stored.m_lGlobalPlanId, 3);
    const CExceptionItem copy(stored);
    EXPECT_EQ(copy.m_lReferenceNo, -1);
    EXPECT_TRUE(copy.m_strNote.IsEmpty());
}

TEST_F(PlanCursors, AnExceptionMatchesAtThePlansOwnLevelsAndTellsItsSide)
{
    const CWorkingPlanDef north = Worksheet(1, 11);  // locations 1 to 3 from 1, merchandise 70 to 12
    const struct {
        long member;
        int level;
        // A member matches only at a level where the plan's ranges start or end. Merchandise 101
        // does occur in an exception of North, but its level 11 is neither 70 nor 12, so the
        // answer is 0. The side is 1 when the plan is the upper one, 2 when it is the lower and 0
        // without a match.
        int result, side;
    } cases[] = {
        {-1, 0, 1, 1},    // the root merchandise exception, north the upper plan
        {31, 3, 1, 2},    // a location exception at the plan's to level, north the lower plan
        {101, 11, 0, 0},  // merchandise level 11 lies between the plan's from and to levels
        {21, 2, 0, 0},    // no such exception of the plan
        {0, 70, 1, 1},
    };
    for (const auto& c : cases) {
        // A new cursor for each case, because the side is kept in the cursor after the call and
        // could otherwise be left over from the case before.
        CWrkPlanCursor cursor;
        EXPECT_EQ(cursor.exceptionOccuredForThisPlan(&north, c.member, static_cast<HL_TYPE>(c.level)), c.result)
            << c.member;
        EXPECT_EQ(cursor.GetExceptionSide(), c.side) << c.member;
    }
    CWrkPlanCursor cursor;
    // This question looks at neither member nor level: one exception with the plan on either side
    // is enough. East passes as a lower plan, and the unused id 14 fails.
    EXPECT_EQ(cursor.IsexceptionOccuredPlan(&north), 1);
    const CWorkingPlanDef east = Worksheet(1, 12);  // only ever the lower plan
    EXPECT_EQ(cursor.IsexceptionOccuredPlan(&east), 1);
    CWorkingPlanDef none = north;
    none.m_lWorkingPlanId = 14;
    EXPECT_EQ(cursor.IsexceptionOccuredPlan(&none), 0);
    const CGlobalPlanDef spring = Global(1), autumn = Global(2);
    EXPECT_EQ(CGlbPlanCursor().exceptionOccuredForThisPlan(&spring), 1);
    EXPECT_EQ(CGlbPlanCursor().exceptionOccuredForThisPlan(&autumn), 0);

    // Takes the exceptions on both sides of North, three rows, and leaves the worksheet itself in
    // place.
    cursor.DeleteExceptions(&north);
    EXPECT_EQ(Count("fp_exception", "upper_plan_id = 11 OR lower_plan_id = 11"), "0");
    EXPECT_EQ(Count("fp_exception", "true"), "1");
}

// Without the plan tables in the schema map every operation gives 0 and touches nothing.
class UnmappedPlanTables : public PlanCursors {
protected:
    // Replaces the base setup instead of adding to it. The suffix goes on the names in the map,
    // not on the tables, so Count can still read the real ones. The fact table stays mapped, and
    // the inherited teardown takes the suffix off again.
    void SetUp() override
    {
        OpenApp(std::string(kPlans) +
                "UPDATE tsyapp.map_tables SET stored_name = stored_name || '_UNMAPPED' WHERE stored_name IN"
                " ('TSYDATA.GLOBALPLAN', 'TSYDATA.WORKINGPLAN', 'TSYDATA.FP_EXCEPTION');");
    }
};

TEST_F(UnmappedPlanTables, EveryOperationGivesZeroAndTouchesNothing)
{
    CGlbPlanCursor globals;
    CWrkPlanCursor worksheets;
    CGlobalPlanList globalList;
    CWorkingPlanList list;
    // Global plan 1 and worksheet 11 both exist in the tables, so the zeros below come from the
    // missing mapping and not from ids that match nothing.
    CGlobalPlanDef global = Global(1);
    CWorkingPlanDef plan;
    plan.m_lWorkingPlanId = 11;
    plan.m_lGlobalPlanId = 1;
    EXPECT_EQ(globals.ReadGlobalPlans(globalList), 0);
    EXPECT_EQ(globals.SaveGlobalPlans(global), 0);
    EXPECT_EQ(globals.SaveModifiedGlobalPlan(global), 0);
    EXPECT_EQ(globals.DeleteGlobalPlan(global), 0);
    EXPECT_EQ(worksheets.ReadWorkingPlans(list, 1, global, 0), 0);
    EXPECT_EQ(worksheets.ReadWorkingPlans(list, CString("workplan_id = 11"), 0, global, 0), 0);
    EXPECT_EQ(worksheets.SaveWorkingPlans(plan), 0);
    EXPECT_EQ(worksheets.SaveModifiedWorkingPlan(plan), 0);
    EXPECT_EQ(worksheets.DeleteWorkingPlan(plan), 0);
    // This call gives no result to check. The four exceptions counted at the end stand in for it.
    worksheets.DeleteExceptions(&plan);
    CExceptionArray items;
    EXPECT_EQ(CExceptionCursor().ReadThisPlanExceptions(items, &plan), 0);
    EXPECT_TRUE(globalList.IsEmpty());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(Count("globalplan", "true"), "3");
    EXPECT_EQ(Count("workingplan", "true"), "4");
    // The fact rows matter here because their table is still mapped: a delete that began with them
    // before it found the worksheet table unmapped would show.
    EXPECT_EQ(Count("mplan", "true"), "3");
    EXPECT_EQ(Count("fp_exception", "true"), "4");
}

// A query the database refuses is shown with the driver's text and traced.
class PlanCursorTrace : public PlanCursors {
protected:
    // The trace starts only after the base setup, so it does not hold the filling of the tables.
    // It sits in an optional so that it can be made this late and ended before the base teardown.
    void SetUp() override
    {
        PlanCursors::SetUp();
        m_trace.emplace();
        m_trace->CreateFile();
    }
    void TearDown() override
    {
        m_trace.reset();
        PlanCursors::TearDown();
    }
    std::string Trace() const { return m_trace->Text(); }

    std::optional<SqlTrace> m_trace;
};

TEST_F(PlanCursorTrace, ARefusedQueryIsShownTracedAndReadsNothing)
{
    // The cursors name columns by the names they know, so one renamed column in each table makes
    // the database refuse the query. The teardown gives both columns their names back.
    Execute("ALTER TABLE tsydata.globalplan RENAME COLUMN tolerance TO tolerance_pct;"
            "ALTER TABLE tsydata.mplan RENAME COLUMN workplan_id TO worksheet_id;");
    BoxRecorder boxes;
    CGlobalPlanList list;
    EXPECT_EQ(CGlbPlanCursor().ReadGlobalPlans(list), 0);
    EXPECT_TRUE(list.IsEmpty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The box shows what the driver said, which includes the name of the column it could not find.
    // The statement is in the trace even though it was refused.
    EXPECT_NE(AsText(boxes.boxes[0].text).find("tolerance"), std::string::npos) << AsText(boxes.boxes[0].text);
    EXPECT_EQ(boxes.boxes[0].buttons, static_cast<UINT>(MB_OK));
    EXPECT_NE(Trace().find("SELECT TSYDATA.GLOBALPLAN.globalplan_id"), std::string::npos) << Trace();

    // The fact rows cannot be read: nothing of the worksheet is deleted.
    EXPECT_EQ(Worksheet(1, 11).DeletePlan(), 0);
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(Count("workingplan", "workplan_id = 11"), "1");
    EXPECT_EQ(Count("fp_exception", "true"), "4");
}

TEST_F(PlanCursorTrace, AWorksheetWithoutExceptionsLeavesTheExceptionTableAlone)
{
    CWorkingPlanDef plan;
    plan.m_lGlobalPlanId = 3;
    plan.m_strName = "Fresh";
    // Saving gives the definition its id, which the delete then uses. As the id is new, no
    // exception can name this worksheet.
    ASSERT_EQ(plan.SaveDef(), 1);
    ASSERT_EQ(plan.DeletePlan(), 1);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("DELETE FROM TSYDATA.WORKINGPLAN"), std::string::npos) << trace;
    // The trace has to hold the delete of the worksheet and none on the exceptions. The first
    // search shows that the trace was written at all, without which the second would prove
    // nothing.
    EXPECT_EQ(trace.find("DELETE FROM TSYDATA.FP_EXCEPTION"), std::string::npos) << trace;
    EXPECT_EQ(Count("fp_exception", "true"), "4");
}

}  // namespace
