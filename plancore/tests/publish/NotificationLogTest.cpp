// The notification log of distribution requests on a real database: what a notification
// holds, which runs show it to the user, and requests that have no row.
#include "run/NotificationLog.h"

#include "RunTestApp.h"

#include "DialogHooks.h"
#include "PgTestDatabase.h"
#include "SchemaDatabase.h"

#include "afxdisp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The database lives for the whole suite, the app for one test. Each test starts with an empty
// notify_log because TearDown clears it, and the zero counts below rely on that.
class NotificationLog : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The code column decides whether boxes appear: request 21 with code 501 runs quietly,
        // request 22 with code 500 shows its messages.
        s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, tsy_user_id, tsy_group_id, code, status)"
                            " VALUES (21, 210, 1061, 51, 501, 10), (22, 220, 1062, 52, 500, NULL)");
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override { m_app = std::make_unique<publishtest::RunTestApp>(*s_database, "oxel_publish_log"); }
    void TearDown() override
    {
        // The app is destroyed before its rows are deleted, and so also before the suite drops the
        // database it was built on.
        m_app.reset();
        s_database->Execute("DELETE FROM tsydata.notify_log");
    }

    // Joins the rows in the order they were logged. The status column holds the kind passed to
    // LogNotification, not the request's own status: request 21 has status 10, but its error row
    // reads 1. concat_ws skips a NULL column, so a missing value shows as a shorter row.
    std::string Logged() const
    {
        return s_database->QueryValue(
            "SELECT string_agg(concat_ws('|', request_id, job_id, tsy_user_id, tsy_group_id, code, status,"
            " description), '; ' ORDER BY notify_log_id) FROM tsydata.notify_log");
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    std::unique_ptr<publishtest::RunTestApp> m_app;
};

TEST_F(NotificationLog, ABatchRunsNotificationHoldsTheRequestsValuesAndIsNotShown)
{
    testsupport::MessageBoxScript boxes;
    LogNotification(&m_app->Db(), 21, kNotifyError, 10004, "");
    // Message id 0 stands for no message: the description is the fixed text "Distribution Package"
    // with the last argument appended unchanged, hence the leading space in it.
    LogNotification(&m_app->Db(), 21, kNotifyRunFinished, 0, " for store S'41");
    EXPECT_TRUE(boxes.Seen().empty()) << "a batch run shows nothing";
    EXPECT_EQ(Logged(), "21|210|1061|51|501|1|No Destination Defined !; "
                        "21|210|1061|51|501|2|Distribution Package for store S'41");
    // Within two minutes of the server's local time counts as now. Otherwise the stored time
    // itself is returned, so a failure prints it.
    const std::string age = s_database->QueryValue(
        "SELECT CASE WHEN abs(extract(epoch FROM (notify_date - localtimestamp))) < 120 THEN 'now' ELSE"
        " notify_date::text END FROM tsydata.notify_log LIMIT 1");
    EXPECT_EQ(age, "now") << "stamped with the current local time";
}

TEST_F(NotificationLog, ARunAtOnceShowsEachMessageWithAnIdButNotTheClosingNotification)
{
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Distribution Package : Empty Print Set !", IDOK);
    LogNotification(&m_app->Db(), 22, kNotifyPackageNotPrintable, 10007, "");
    // Even in a run that shows boxes, id 0 brings up none, yet its row is still written.
    LogNotification(&m_app->Db(), 22, kNotifyRunFinished, 0, "");
    EXPECT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(Logged(), "22|220|1062|52|500|5|Distribution Package : Empty Print Set !; "
                        "22|220|1062|52|500|2|Distribution Package");
}

TEST_F(NotificationLog, ARequestWithoutRowLogsNothing)
{
    testsupport::MessageBoxScript boxes;
    LogNotification(&m_app->Db(), 999, kNotifyError, 10020, "");
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.notify_log"), "0");
}

TEST_F(NotificationLog, AServerThatCannotWriteRaisesItsErrorToTheCallerAndAClosedConnectionIsQuiet)
{
    // With the table renamed, the request can still be read but the insert fails. The name is
    // restored before the count below and TearDown, which both need the table.
    s_database->Execute("ALTER TABLE tsydata.notify_log RENAME TO notify_log_away");
    EXPECT_THROW(LogNotification(&m_app->Db(), 21, kNotifyError, 10004, ""), _com_error);
    s_database->Execute("ALTER TABLE tsydata.notify_log_away RENAME TO notify_log");
    // This connection was never opened, so reading the request already fails and the call returns
    // without reaching an insert.
    CDatabase closed;
    EXPECT_NO_THROW(LogNotification(&closed, 21, kNotifyError, 10004, "")) << "the request cannot be read";
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.notify_log"), "0");
}

}  // namespace
