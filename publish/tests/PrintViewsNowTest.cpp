// The distribution run's entry on a real database, on a connection of its own: the job's
// destination type, the claim of a waiting batch request, and the request's end state.
#include "run/PrintViewsNow.h"

#include "tables/RequestSet.h"

#include "afxdb.h"
#include "afxwin.h"

#include "PgTestDatabase.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Tests share one database whose destination sets and packages are inserted once and only read,
// while requests are added per test and deleted afterwards. A test adds a request row, lets the
// run's functions work on it through an ODBC connection, and then reads the outcome back from the
// tables. The status column carries the flow: a batch request waits at 3, is claimed at 10 and
// ends at 2 or 1.
class DistributionRun : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // Set 1 has one printer row. Set 2 has the types 0, 3 and 1 in id order, so its web row is
        // neither first nor last. Set 3 has 1 and 2 and no web row. The web path is written with
        // eight backslashes, which C++ turns into four in the SQL text.
        s_database->Execute(
            "INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type, destination_name,"
            " param1) VALUES (101, 1, 0, 'Printers', 'driver'), (201, 2, 0, 'Mixed', 'driver'),"
            " (202, 2, 3, 'Mixed', '/srv/web\\\\\\\\'), (203, 2, 1, 'Mixed', '/tmp/t25-files'),"
            " (301, 3, 1, 'Files', '/tmp/t25-a'), (302, 3, 2, 'Files', 'someone@localhost');"
            // Package 1 prints a store view; package 2 has no view.
            "INSERT INTO tsyapp.printsets (printsets_id, name) VALUES (1, 'Stores'), (2, 'Nothing');"
            "INSERT INTO tsyapp.printlvls (printlvls_id, printsets_id, level_type) VALUES (11, 1, 4), (21, 2, 4);"
            "INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, view_seq, bookmark_id) VALUES (1, 11, 1, 7)");
    }
    static void TearDownTestSuite() { s_database.reset(); }
    // Only the connection text is prepared here. Some tests open a CDatabase with it, others hand
    // it to PrintViewsNow, which connects by itself.
    void SetUp() override { m_connect = "DSN=" + s_database->DataSourceName("oxel_publish_run") + ";UID=" +
                                        s_database->User() + ";PWD=" + s_database->Password() + ";"; }
    void TearDown() override
    {
        // Clears the tables that the tests read back as a whole. A notify_log row left behind
        // would appear in the next test's aggregated log, and reused request ids would meet old
        // rows.
        s_database->Execute(
            "DELETE FROM tsydata.request; DELETE FROM tsydata.notify_log; DELETE FROM tsydata.distrib_store_job");
    }

    // The status goes into the SQL without quotes, so the text "NULL" becomes a real null and "3"
    // a number. Package 1 is fixed as num_parm1, and a test that needs another package updates the
    // row afterwards.
    void AddRequest(int requestId, int jobId, int code, const char* status, int destinationSet)
    {
        s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                            " bigchar_parm9) VALUES (" +
                            std::to_string(requestId) + ", " + std::to_string(jobId) + ", " + std::to_string(code) +
                            ", " + status + ", 1, " + std::to_string(destinationSet) + ", 'planner')");
    }
    // A null status comes back as the word "null", so it can be compared like the other values.
    std::string Status(int requestId) const
    {
        return s_database->QueryValue("SELECT coalesce(status::text, 'null') FROM tsydata.request WHERE request_id = " +
                                      std::to_string(requestId));
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    std::string m_connect;
};

TEST_F(DistributionRun, TheDestinationTypeIsTheFirstWebRowElseTheLastRow)
{
    struct Case {
        int set;
        int type;
        const char* webRoot;
    };
    // Set 2 gives 3 because a web row wins wherever it stands, set 3 gives 2 because its last row
    // decides, and set -1 matches no row and gives -1. Only the web case fills the root folder.
    const Case cases[] = {{1, 0, ""}, {2, 3, "/srv/web"}, {3, 2, ""}, {-1, -1, ""}};
    CDatabase db;
    db.OpenEx(m_connect.c_str(), CDatabase::noOdbcDialog);
    int job = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // One number serves as request id and job id, so it has to rise with each case to keep the
        // rows apart.
        AddRequest(job, job, 500, "NULL", c.set);
        // Declared inside the loop so that the folder found for set 2 cannot still be there when
        // set 3 is expected to give an empty one.
        CString webRoot;
        EXPECT_EQ(ReadRequestDestinationType(db, job, webRoot), c.type);
        EXPECT_EQ(std::string(webRoot.GetString()), c.webRoot) << "trailing backslashes are stripped";
        ++job;
    }
}

TEST_F(DistributionRun, ABatchRequestIsClaimedOnceAndAnotherStatusIsLeftAlone)
{
    CDatabase db;
    db.OpenEx(m_connect.c_str(), CDatabase::noOdbcDialog);
    AddRequest(7, 70, 501, "3", 1);
    AddRequest(8, 80, 501, "2", 1);
    // A request with code 500 is not a batch request: its claim succeeds although no status is
    // waiting, and the status stays null.
    AddRequest(9, 90, 500, "NULL", 1);
    struct Case {
        int job;
        bool claimed;
        const char* status;
    };
    // The order matters, because job 70 appears twice. The first pass moves it from 3 to 10 and
    // succeeds, and the second pass finds 10 and is refused. Job 80 shows that a refusal leaves
    // the status, here 2, unchanged.
    for (const Case& c : {Case{70, true, "10"}, Case{70, false, "10"}, Case{80, false, "2"}, Case{90, true, "null"}}) {
        SCOPED_TRACE(c.job);
        CRequestSet request(&db);
        request.m_strFilter.Format("job_id = %d", c.job);
        request.Open();
        ASSERT_FALSE(request.IsEOF());
        EXPECT_EQ(ClaimRequest(request, db), c.claimed);
        // The status is queried from the table and not taken from the recordset, whose fields are
        // only a copy made when the row was read.
        EXPECT_EQ(Status(std::atoi(request.m_request_id)), c.status);
        request.Close();
    }
}

TEST_F(DistributionRun, ARequestAnotherRunClaimedSinceItWasReadIsRefused)
{
    CDatabase db;
    db.OpenEx(m_connect.c_str(), CDatabase::noOdbcDialog);
    AddRequest(6, 60, 501, "3", 1);
    CRequestSet request(&db);
    request.m_strFilter = "job_id = 60";
    request.Open();
    // Makes sure that the recordset holds the waiting status before the row changes underneath it.
    ASSERT_EQ(std::string(request.m_status.GetString()), "3");
    s_database->Execute("UPDATE tsydata.request SET status = 10 WHERE request_id = 6");
    // The recordset was opened while the status was 3 and is not read again by the test. The
    // refusal therefore shows that a claim depends on the row's present status, which is what
    // keeps two runs from both taking one job.
    EXPECT_FALSE(ClaimRequest(request, db)) << "the row is no longer waiting";
    request.Close();
}

TEST_F(DistributionRun, TheRequestSetReadsEveryColumnOfTheRow)
{
    // The doubled quote is SQL's escape and is stored as one, so O'Brien is expected. The null in
    // bigchar_parm10 must read as an empty string, which gives the two adjacent bars before 77.
    s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, tsy_user_id, tsy_group_id, req_date, code,"
                        " status, num_parm1, num_parm2, num_parm3, num_parm4, num_parm5, num_parm6, date_parm7,"
                        " date_parm8, bigchar_parm9, bigchar_parm10, pogmaster_id) VALUES (5, 50, 1061, 51,"
                        " TIMESTAMP '2026-12-16 00:00:00', 501, 3, 1, -1, 2, 4, 41, 4, TIMESTAMP '2026-05-01 00:00:00',"
                        " TIMESTAMP '2026-05-04 00:00:00', 'O''Brien', NULL, 77)");
    CDatabase db;
    db.OpenEx(m_connect.c_str(), CDatabase::noOdbcDialog);
    CRequestSet request(&db);
    request.m_strFilter = "request_id = 5";
    request.Open();
    ASSERT_FALSE(request.IsEOF());
    // The chain starts with a std::string because two plain C strings cannot be added. The order
    // follows the table's columns, so a field bound to the wrong column shows as a shifted or
    // wrong value.
    const std::string row = std::string(request.m_request_id.GetString()) + "|" + request.m_job_id.GetString() + "|" +
                            request.m_tsy_user_id.GetString() + "|" + request.m_tsy_group_id.GetString() + "|" +
                            request.m_req_date.Format("%Y-%m-%d").GetString() + "|" + request.m_code.GetString() +
                            "|" + request.m_status.GetString() + "|" + request.m_num_parm1.GetString() + "|" +
                            request.m_num_parm2.GetString() + "|" + request.m_num_parm3.GetString() + "|" +
                            request.m_num_parm4.GetString() + "|" + request.m_num_parm5.GetString() + "|" +
                            request.m_num_parm6.GetString() + "|" + request.m_date_parm7.Format("%Y-%m-%d").GetString() +
                            "|" + request.m_date_parm8.Format("%Y-%m-%d").GetString() + "|" +
                            request.m_bigchar_parm9.GetString() + "|" + request.m_BIGCHAR_PARM10.GetString() + "|" +
                            std::to_string(request.m_pogmaster_id);
    EXPECT_EQ(row, "5|50|1061|51|2026-12-16|501|3|1|-1|2|4|41|4|2026-05-01|2026-05-04|O'Brien||77");
}

TEST_F(DistributionRun, ARequestWithoutStoresEndsDoneAndASecondRunOfABatchDoesNothing)
{
    AddRequest(11, 110, 501, "3", 1);
    AddRequest(12, 120, 500, "NULL", 1);
    AddRequest(13, 130, 501, "10", 1);
    // Request 11 passes through the whole cycle in this call: it waits at 3, is claimed and ends
    // at 2. Request 12 has no status to wait at and still ends at 2.
    PrintViewsNow(110, m_connect.c_str());
    PrintViewsNow(120, m_connect.c_str());
    PrintViewsNow(130, m_connect.c_str());
    EXPECT_EQ(Status(11), "2") << "no store under the location: nothing was left to deliver";
    EXPECT_EQ(Status(12), "2");
    EXPECT_EQ(Status(13), "10") << "a request another run claimed is left alone";
    // The ordering inside string_agg makes the text independent of the order in which log rows are
    // stored. It also shows exactly one entry for each finished request and none for 13, which was
    // refused.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(request_id || ':' || status, ' ' ORDER BY request_id) FROM"
                                     " tsydata.notify_log"),
              "11:2 12:2");
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.distrib_store_job"), "0");
    // Status 1 is an end state too. The batch request is not at 3, so a second call for the same
    // job must not claim it, and the 1 has to survive.
    s_database->Execute("UPDATE tsydata.request SET status = 1 WHERE request_id = 11");
    PrintViewsNow(110, m_connect.c_str());
    EXPECT_EQ(Status(11), "1") << "a finished batch request is not run again";
}

TEST_F(DistributionRun, AJobWithoutRowOrConnectionEndsSilently)
{
    // The connection works but no request has this job id. The next call fails earlier, at a data
    // source that does not exist. In both cases the function has to return normally, as an
    // exception leaving it would fail the test.
    PrintViewsNow(999, m_connect.c_str());
    PrintViewsNow(110, "DSN=no_such_source;UID=x;PWD=y;");
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.request"), "0");
}

TEST_F(DistributionRun, APackageWithoutViewsIsLoggedAndEndsTheRequestAsFailed)
{
    HINSTANCE strings = GetModuleHandle("oxel.DLL");
    // The module is registered for this test alone and taken out again at the end, so the other
    // tests run without it.
    AfxAddResourceModule(strings, strings);
    AddRequest(14, 140, 501, "3", 1);
    // Package 2 has a level but no view. AddRequest always writes package 1, so the row is changed
    // before the run starts.
    s_database->Execute("UPDATE tsydata.request SET num_parm1 = 2 WHERE request_id = 14");
    PrintViewsNow(140, m_connect.c_str());
    // The problem is found after the claim, so the run has to move the request on from 10 itself.
    // Left there, it would be refused by later runs just as request 13 is in the test above.
    EXPECT_EQ(Status(14), "1") << "claimed, then ended: no request is left claimed";
    // The log has a status of its own, here 5, next to the 1 that the request row ends with.
    // concat_ws skips nulls, so a missing column would shorten the text and fail the comparison.
    EXPECT_EQ(s_database->QueryValue("SELECT concat_ws('|', request_id, job_id, status, code, description) FROM"
                                     " tsydata.notify_log"),
              "14|140|5|501|Distribution Package : Empty Print Set !");
    AfxRemoveResourceModule(strings, strings);
}

}  // namespace
