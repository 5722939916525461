// The rows of maintenance jobs and the version copy of planograms on a real database: which
// planograms are busy, the job items' approval status worked out from their assignments, the
// deletion of items with the jobs they leave empty, Set Status OK, and the copy procedure's
// call with its work rows staged, read back and removed, also after a failed statement.
#include "lifecycle/MaintenanceJobs.h"
#include "lifecycle/VersionCopyPlanograms.h"

#include "LorvantiDb.h"

#include "SchemaMapping.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "ScriptedOdbc.h"
#include "SqlTrace.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs a query and returns its rows as one string, such as 11|1 and 12|0 on separate lines. Each
// row is cast to text, loses its parentheses and has its commas turned into bars; an empty result
// gives an empty string. The lines keep the order in which the query delivers them, so a query of
// several rows needs its own ORDER BY. A comma inside a value would become a bar too.
std::string MaintenanceRows(const std::string& sql)
{
    return testsupport::SchemaDatabase().QueryValue(
        "SELECT coalesce(string_agg(line, E'\\n' ORDER BY n), '') FROM (SELECT row_number() OVER () AS n,"
        " translate(trim(both '()' from q::text), ',', '|') AS line FROM (" + sql + ") q) s");
}

// The statements of a trace, one per entry, without the line breaks that part them.
std::vector<std::string> TracedStatements(const std::string& trace)
{
    std::vector<std::string> statements;
    size_t at = 0;
    // Each statement is written after a line break; statements here start with a keyword.
    const std::vector<std::string> starts = {"\ninsert ", "\n{ call ", "\nSELECT ", "\nDELETE ", "\nUPDATE "};
    // Cuts the trace at the nearest keyword that follows a line break. Clauses such as FROM and
    // WHERE are not in the list, so a statement over several lines stays whole. The comparison is
    // case-sensitive, which is why insert is listed in small letters.
    while (at < trace.size()) {
        size_t next = std::string::npos;
        for (const std::string& start : starts) {
            // The search begins one past the current position, since the statement there starts
            // with the same line break and keyword and would otherwise find itself.
            const size_t found = trace.find(start, at + 1);
            // npos is the largest value of its type, so a keyword that does not occur never wins,
            // and next stays npos if none is left.
            if (found < next)
                next = found;
        }
        std::string statement = trace.substr(at, next == std::string::npos ? std::string::npos : next - at);
        // Only leading line breaks are removed. A statement that itself ends in one keeps it, and
        // the expected texts must include it.
        while (!statement.empty() && (statement.front() == '\n' || statement.front() == '\r'))
            statement.erase(0, 1);
        if (!statement.empty())
            statements.push_back(statement);
        // After the last statement this becomes npos, which ends the loop.
        at = next;
    }
    return statements;
}

// Each test gets its own logon and application on one shared schema database. The database is
// cleaned after a test rather than before it, so a test must itself remove rows that TearDown does
// not cover.
class MaintenanceRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The logon precedes the application, whose database object is fetched at the end;
        // TearDown undoes the two in the reverse order.
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore");
        m_app = std::make_unique<testsupport::TestApp>();
        testsupport::LoadMap(*m_app, m_map);
        m_pDb = m_app->GetLorvantiDb();
    }
    void TearDown() override
    {
        // Planograms are removed only from key 9600 up, the range the tests use for their own
        // rows. Products are not covered here.
        testsupport::SchemaDatabase().Execute(
            "DELETE FROM tsydata.pm_job_item; DELETE FROM tsydata.pm_job; DELETE FROM tsydata.pm_assignment;"
            " DELETE FROM tsydata.pogmaster; DELETE FROM tsydata.lv7loc WHERE lv7loc_id >= 9600;"
            " DELETE FROM tsydata.t_pogs_to_copy; DELETE FROM tsydata.t_assignments_to_copy");
        m_app.reset();
        testsupport::LogOff();
    }

    CSchemaMapping m_map;
    std::unique_ptr<testsupport::TestApp> m_app;
    // Obtained from the application and not deleted by the fixture; not to be used once m_app is
    // reset.
    CLorvantiDb* m_pDb = nullptr;
};

TEST_F(MaintenanceRecords, BusyPlanogramsAndTheDerivedApprovalStatusAsOneTable)
{
    // Jobs 1 (items 11 to 16) and 2 (item 21, no assignment at all). Master rows 101 approved,
    // 102 not.
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsydata.pm_job (pm_job_id, pm_job_name, pm_type_id) VALUES (1, 'J1', 0), (2, 'J2', 1);"
        "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, approval_status) VALUES"
        " (101, 9601, 1), (102, 9602, 0), (103, 9603, 1), (104, 9604, 1);"
        "INSERT INTO tsydata.pm_job_item (pm_job_item_id, pm_job_id, lv7loc_id, orig_lv7loc_id, pm_status_id,"
        " approval_status) VALUES"
        " (11, 1, 9601, 9601, 1, 1),"   // accepted, every assignment approved
        " (12, 1, 9602, 9602, 1, 1),"   // accepted, its assignment not approved
        " (13, 1, 9613, 9603, 4, 0),"   // a copy: busy through the original too
        " (14, 1, 9604, 9604, 0, 1),"   // not run: never approved
        " (15, 1, 9605, 9605, 2, 1),"   // run, without assignments
        " (21, 2, 9606, 9606, 2, 1);"
        "INSERT INTO tsydata.pm_assignment (pm_assignment_id, pm_job_id, lv7loc_id, pog_master_id) VALUES"
        " (1, 1, 9601, 101), (2, 1, 9602, 101), (3, 1, 9602, 102), (4, 1, 9613, 103), (5, 1, 9604, 104)");
    // Must run before the busy checks, which depend on the approvals it stores. Most items are
    // seeded with the opposite of the expected value, so the update has to write in both
    // directions.
    maintenance::UpdateJobItemApprovalStatus(m_pDb);
    // Item 12 has one approved and one unapproved assignment and drops to 0, so a single
    // unapproved one decides. Item 13 rises from 0 to 1. Item 14 gets 0 although its assignment is
    // approved, because its status is 0. Items 15 and 21 have no assignments, which does not count
    // as approved.
    EXPECT_EQ(MaintenanceRows("SELECT pm_job_item_id, approval_status FROM tsydata.pm_job_item ORDER BY 1"),
              "11|1\n12|0\n13|1\n14|0\n15|0\n21|0");
    struct Case {
        long planogram;
        bool busy;
    };
    // 9601: status 1 approved; 9602: status 1 unapproved; 9603 through orig_lv7loc_id, 9613 as
    // lv7loc_id; 9604 not run; 9607 in no job.
    const Case cases[] = {{9601, false}, {9602, true}, {9603, true}, {9613, true}, {9604, true}, {9607, false}};
    // A planogram is free if no job item refers to it, or if the item has status 1 and is
    // approved. Item 13 is approved but has status 4, so it keeps both 9603 and 9613 busy; item 12
    // has status 1 but lost its approval, so 9602 is busy.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planogram);
        EXPECT_EQ(maintenance::IsPlanogramBusy(m_pDb, c.planogram), c.busy);
    }
    // Accepting makes an approved item free.
    testsupport::SchemaDatabase().Execute("UPDATE tsydata.pm_job_item SET pm_status_id = 1 WHERE pm_job_item_id = 13");
    EXPECT_FALSE(maintenance::IsPlanogramBusy(m_pDb, 9603));
}

TEST_F(MaintenanceRecords, SetStatusOkOnlyFromMaintainedStatusesAndDeletingTheLastItemDeletesTheJob)
{
    struct StatusCase {
        int status;
        bool allowed;
    };
    // Only the statuses 2 to 4 may be accepted; 5 checks that the range is closed at the top.
    // Naming the type in the first element is enough for the compiler to deduce the list.
    for (const StatusCase& c : {StatusCase{0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, false}})
        EXPECT_EQ(maintenance::CanSetStatusOk(c.status), c.allowed) << c.status;
    // An empty list gives bare parentheses, which PostgreSQL does not accept after IN, so there
    // must be at least one key before the text goes into such a condition.
    EXPECT_EQ(std::string(maintenance::KeyList({})), "()");
    EXPECT_EQ(std::string(maintenance::KeyList({12, -3, 7})), "(12,-3,7)");

    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsydata.pm_job (pm_job_id, pm_job_name) VALUES (1, 'J1'), (2, 'J2');"
        "INSERT INTO tsydata.pm_product (pm_product_id, pm_job_id) VALUES (901, 2);"
        "INSERT INTO tsydata.pm_job_item (pm_job_item_id, pm_job_id, lv7loc_id, pm_status_id) VALUES"
        " (11, 1, 9601, 2), (12, 1, 9602, 3), (21, 2, 9603, 4)");
    // Only the listed items change: 11 and 21 become 1, while item 12 keeps its 3 although it
    // belongs to the same job as 11.
    maintenance::SetJobItemsStatusOk(m_pDb, {11, 21});
    EXPECT_EQ(MaintenanceRows("SELECT pm_job_item_id, pm_status_id FROM tsydata.pm_job_item ORDER BY 1"), "11|1\n12|3\n21|1");
    // Some items of job 1 keep it; the only item of job 2 takes the job along, not its products.
    maintenance::DeleteJobItems(m_pDb, {11, 21}, {1, 2});
    EXPECT_EQ(MaintenanceRows("SELECT pm_job_item_id FROM tsydata.pm_job_item ORDER BY 1"), "12");
    // Both jobs were passed, but job 1 still has item 12 and survives. The job keys only name
    // candidates; whether a job goes depends on the items left.
    EXPECT_EQ(MaintenanceRows("SELECT pm_job_id FROM tsydata.pm_job ORDER BY 1"), "1");
    EXPECT_EQ(MaintenanceRows("SELECT pm_product_id FROM tsydata.pm_product"), "901");
    // Now item 12 goes as well, so the same job key that was spared above is deleted.
    maintenance::DeleteJobItems(m_pDb, {12}, {1});
    EXPECT_EQ(MaintenanceRows("SELECT count(*) FROM tsydata.pm_job"), "0");
    // TearDown leaves pm_product alone, so the row is removed here.
    testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.pm_product");
}

TEST_F(MaintenanceRecords, EmptyListsTraceTheCallTheReadBacksAndTheDeletesInOrder)
{
    CVersionCopyPlanograms copy(m_pDb);
    // The job id exists as soon as the object is constructed, before any copying, so the expected
    // statements can be built from it.
    const std::string job(copy.GetJobId());
    ASSERT_FALSE(job.empty());
    // Started after the construction, so the trace holds the statements of MakeCopies alone.
    SqlTrace trace;
    trace.CreateFile();
    std::vector<stPlanogramCopy> planograms;
    std::vector<stAssignmentCopy> assignments;
    testsupport::MessageBoxScript boxes;
    // Empty lists are no failure: the result is 1, no insert is sent and no box appears, yet the
    // procedure is still called.
    EXPECT_EQ(copy.MakeCopies(planograms, assignments), 1);
    EXPECT_TRUE(planograms.empty());
    EXPECT_TRUE(assignments.empty());
    EXPECT_TRUE(boxes.Seen().empty());
    // The reads must come before the deletes, which remove the very rows that carry the new keys.
    // Every statement is limited to the job id, so work rows of other jobs are left alone.
    const std::vector<std::string> expected = {
        "{ call tsydata.p_version_copy_pog(" + job + ") }",
        "SELECT lv7loc_id, new_lv7loc_id\n  FROM tsydata.t_pogs_to_copy\n WHERE job_id = " + job + "\n",
        "SELECT pog_master_id, new_pog_master_id, lv7loc_id, new_lv7loc_id\n  FROM tsydata.t_assignments_to_copy\n"
        " WHERE job_id = " + job + "\n",
        "DELETE FROM tsydata.t_pogs_to_copy WHERE job_id = " + job + "\n",
        "DELETE FROM tsydata.t_assignments_to_copy WHERE job_id = " + job + "\n",
    };
    EXPECT_EQ(TracedStatements(trace.Text()), expected);
    // Two objects never share a job id.
    EXPECT_NE(std::string(CVersionCopyPlanograms(m_pDb).GetJobId()), job);
}

TEST_F(MaintenanceRecords, TwoPlanogramsAndThreeAssignmentsComeBackWithTheProceduresKeys)
{
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv7loc_name, version_id, record_type) VALUES"
        " (9601, 'POG-A', 'Cereal', 1, 'M'), (9602, 'POG-B', 'Tea', 3, 'M');"
        "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, pog_planned_start, approval_status)"
        " VALUES (201, 9601, 'POG-A', '2007-01-01', 1), (202, 9601, 'POG-A', '2007-01-01', 0),"
        " (203, 9602, 'POG-B', '2007-02-01', 0)");
    CVersionCopyPlanograms copy(m_pDb);
    SqlTrace trace;
    trace.CreateFile();
    // The planograms are given in descending key order and the assignments mixed, so the checks
    // below go by key and not by position. The second member is the new key, 0 until MakeCopies
    // fills it in.
    std::vector<stPlanogramCopy> planograms = {{9602, 0}, {9601, 0}};
    std::vector<stAssignmentCopy> assignments(3);
    const long masters[] = {203, 201, 202};
    const long pogs[] = {9602, 9601, 9601};
    for (int i = 0; i < 3; ++i) {
        assignments[i].lPogMasterId = masters[i];
        assignments[i].lPogId = pogs[i];
        assignments[i].effectiveDate = COleDateTime(2007, 3, 5, 0, 0, 0);
    }
    EXPECT_EQ(copy.MakeCopies(planograms, assignments), 1);
    const std::string job(copy.GetJobId());
    // The new keys are staged as NULL for the procedure to fill, and the effective date is passed
    // as an ODBC date literal.
    EXPECT_NE(trace.Text().find("insert into tsydata.t_assignments_to_copy (job_id, lv7loc_id, new_lv7loc_id,"
                                " pog_master_id, new_pog_master_id, effective_date) values(" + job +
                                ", 9602, NULL, 203, NULL, {d'2007-03-05'})"),
              std::string::npos);
    ASSERT_EQ(planograms.size(), 2u);
    ASSERT_EQ(assignments.size(), 3u);
    // The copies are found by user id and next version: POG-A goes from 1 to 2 and POG-B from 3 to
    // 4.
    const std::string newA = MaintenanceRows("SELECT lv7loc_id FROM tsydata.lv7loc WHERE lv7loc_userid = 'POG-A' AND version_id = 2");
    const std::string newB = MaintenanceRows("SELECT lv7loc_id FROM tsydata.lv7loc WHERE lv7loc_userid = 'POG-B' AND version_id = 4");
    ASSERT_FALSE(newA.empty());
    ASSERT_FALSE(newB.empty());
    for (const stPlanogramCopy& pog : planograms)
        EXPECT_EQ(std::to_string(pog.lNewPogId), pog.lPogId == 9601 ? newA : newB) << pog.lPogId;
    // Each new assignment must belong to the copy of its own planogram and start on the effective
    // date. For 201 that is the key of POG-A version 2 with 2007-03-05, not the 2007-01-01 of the
    // row it was copied from.
    for (const stAssignmentCopy& assignment : assignments) {
        SCOPED_TRACE(assignment.lPogMasterId);
        EXPECT_EQ(std::to_string(assignment.lNewPogId), assignment.lPogId == 9601 ? newA : newB);
        EXPECT_EQ(MaintenanceRows("SELECT pog_model_id, pog_planned_start FROM tsydata.pogmaster WHERE pog_master_id = " +
                       std::to_string(assignment.lNewPogMasterId)),
                  (assignment.lPogId == 9601 ? newA : newB) + "|2007-03-05");
    }
    EXPECT_EQ(MaintenanceRows("SELECT count(*) FROM tsydata.t_pogs_to_copy"), "0");
    EXPECT_EQ(MaintenanceRows("SELECT count(*) FROM tsydata.t_assignments_to_copy"), "0");
    // The keys of the copies come from the procedure and may lie outside the range TearDown
    // clears, so these rows are removed by user id.
    testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.lv7loc WHERE lv7loc_userid IN ('POG-A', 'POG-B')");
}

TEST_F(MaintenanceRecords, AFailedStatementGivesZeroAndStillRemovesTheWorkRows)
{
    // The first insert, then the procedure call fail, as a lost server would make them.
    for (int failing : {1, 3}) {
        SCOPED_TRACE(failing);
        CVersionCopyPlanograms copy(m_pDb);
        std::vector<stPlanogramCopy> planograms = {{9601, 0}};
        std::vector<stAssignmentCopy> assignments(1);
        assignments[0].lPogMasterId = 301;
        assignments[0].lPogId = 9601;
        assignments[0].effectiveDate = COleDateTime(2007, 3, 5, 0, 0, 0);
        testsupport::ScriptedOdbc odbc;
        CDatabase* pDb = m_pDb;
        // A std::function, so that the lambda can refer to itself by reference and ask to be
        // called again for the following statement.
        std::function<void()> raise;
        int count = 0;
        raise = [&] {
            // The exception leaves the lambda before it is registered again, so exactly one
            // statement fails and the deletes that clean up afterwards run normally.
            if (++count == failing)
                AfxThrowDBException(SQL_ERROR, pDb, SQL_NULL_HSTMT);
            odbc.RaiseOnNextStatement(raise);
        };
        odbc.RaiseOnNextStatement(raise);
        testsupport::MessageBoxScript boxes;
        boxes.Expect("", IDOK);
        // The exception does not reach the caller: MakeCopies reports it in one message box and
        // returns 0.
        EXPECT_EQ(copy.MakeCopies(planograms, assignments), 0);
        EXPECT_EQ(boxes.Seen().size(), 1u);
        // Both work tables must be empty after either failure, so the removal cannot depend on the
        // procedure having run.
        EXPECT_EQ(MaintenanceRows("SELECT count(*) FROM tsydata.t_pogs_to_copy"), "0");
        EXPECT_EQ(MaintenanceRows("SELECT count(*) FROM tsydata.t_assignments_to_copy"), "0");
    }
}

}  // namespace
