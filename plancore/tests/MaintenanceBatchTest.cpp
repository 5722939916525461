// The batch entry of maintenance jobs, called by a batch host program by its plain name on the
// sample database: the request moving from queued to running to done or failed with its
// notification, planograms copied to new versions with the job pointed at the copies, the
// choice of the planograms that need a copy, and requests that are not queued left alone.
#include "lifecycle/BatchMaintenance.h"

#include "Preference.h"

#include "AppLogon.h"
#include "helpers/ShellTestApp.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

class MaintenanceBatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sample = MakeSampleDatabase();
        m_sample->Execute("DELETE FROM tsydata.notify_log; DELETE FROM tsydata.pm_job_item; DELETE FROM tsydata.pm_job;"
                          " DELETE FROM tsydata.pm_assignment; DELETE FROM tsydata.pm_product; DELETE FROM tsydata.request;"
                          "INSERT INTO tsydata.lv10mast (lv10mast_id, name) VALUES (801, 'Oat Rings');"
                          "INSERT INTO tsydata.lv10merch (lv10merch_id, lv10mast_id, width, height, depth)"
                          " VALUES (801, 801, 0.215, 0.315, 0.075);");
        // A data source of each test's own: the driver manager keeps what it read of one.
        static int s_batchSources = 0;
        m_dsn = m_sample->DataSourceName("oxel_batch" + std::to_string(++s_batchSources));
    }
    void TearDown() override { m_sample.reset(); }

    // A replace job of Bran Flakes (2) by Oat Rings (801) over Cereal (90001) and Snacks
    // (90002), with Cereal's assignments in stores 1 and 2 (effective date given or NULL), and
    // its request (of the job's number unless given) in the status.
    void Job(int job, int newVersion, int requestStatus, const char* effective = "'2027-03-01'", int request = 0)
    {
        const std::string j = std::to_string(job);
        m_sample->Execute(
            "INSERT INTO tsydata.pm_job (pm_job_id, pm_job_name, tsy_user_id, pm_type_id, auto_approve, create_new_version)"
            " VALUES (" + j + ", 'Oat Rings', 2, 0, 0, " + std::to_string(newVersion) + ");"
            "INSERT INTO tsydata.pm_product (pm_product_id, pm_job_id, out_lv10merch_id, out_lv10mast_id, in_lv10merch_id,"
            " in_lv10mast_id) VALUES (" + j + "1, " + j + ", 2, 2, 801, 801);"
            "INSERT INTO tsydata.pm_job_item (pm_job_item_id, pm_job_id, lv7loc_id, orig_lv7loc_id, pm_status_id,"
            " approval_status) VALUES (" + j + "1, " + j + ", 90001, 90001, 0, 0), (" + j + "2, " + j + ", 90002, 90002, 0, 0);"
            "INSERT INTO tsydata.pm_assignment (pm_assignment_id, pm_job_id, lv7loc_id, pog_master_id, effective_date)"
            " VALUES (" + j + "1, " + j + ", 90001, 1011, " + effective + "), (" + j + "2, " + j + ", 90001, 2011, " +
            effective + ");");
        Request(request ? request : job, requestStatus, job);
    }
    void Request(int request, int status, int job = 0)
    {
        m_sample->Execute("INSERT INTO tsydata.request (request_id, job_id, tsy_user_id, tsy_group_id, code, status) VALUES (" +
                          std::to_string(request) + ", " + std::to_string(job ? job : request) + ", 2, 3, 511, " +
                          std::to_string(status) + ")");
    }
    // Runs the program's batch host on the requests (or with --drain); its output. The host
    // finds the database login's password in libpq's password file, never on its command line.
    std::string Host(const QStringList& requests)
    {
        const std::filesystem::path passFile = std::filesystem::temp_directory_path() /
                                               ("oxel-batch-pgpass-" + std::to_string(::getpid()));
        std::ofstream(passFile) << "*:*:*:" << m_sample->User() << ":" << m_sample->Password() << "\n";
        std::filesystem::permissions(passFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace);
        QProcess host;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PGPASSFILE", QString::fromStdString(passFile.string()));
        host.setProcessEnvironment(environment);
        QStringList arguments = {QStringLiteral("--dsn"), QString::fromStdString(m_dsn), QStringLiteral("--user"),
                                 QString::fromStdString(m_sample->User())};
        arguments += requests;
        host.start(QStringLiteral(OXEL_BATCH), arguments);
        EXPECT_TRUE(host.waitForStarted(20000));
        EXPECT_TRUE(host.waitForFinished(240000));
        EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
        std::filesystem::remove(passFile);
        return host.readAllStandardOutput().toStdString();
    }
    std::string Query(const std::string& sql) const { return m_sample->QueryValue(sql); }
    std::string Notifications() const
    {
        return Query("SELECT coalesce(string_agg(concat_ws('|', request_id, status, code, description), E'\\n'"
                     " ORDER BY notify_log_id), '') FROM tsydata.notify_log");
    }

    std::unique_ptr<testsupport::PgTestDatabase> m_sample;
    std::string m_dsn;
};

}  // namespace

TEST_F(MaintenanceBatch, AQueuedJobRunsOnNewVersionsAndEndsDone)
{
    Job(7, 1, 3);
    const std::string output = Host({"7"});
    EXPECT_EQ(output, "ran 7\n");
    EXPECT_EQ(Query("SELECT status FROM tsydata.request WHERE request_id = 7"), "2");
    EXPECT_EQ(Notifications(), "7|2|511|Planogram Maintenance was successful.");
    // Both planograms were copied; the items keep the originals and point at the copies.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pm_job_item WHERE pm_job_id = 7 AND lv7loc_id <> orig_lv7loc_id"
                    " AND lv7loc_id IN (SELECT lv7loc_id FROM tsydata.lv7loc WHERE version_id = 2)"), "2");
    EXPECT_EQ(Query("SELECT string_agg(l.lv7loc_userid || ':' || i.pm_status_id, ',' ORDER BY l.lv7loc_userid)"
                    " FROM tsydata.pm_job_item i JOIN tsydata.lv7loc l ON l.lv7loc_id = i.lv7loc_id WHERE i.pm_job_id = 7"),
              "POG-CER-4:2,POG-SNK-4:2");
    // The assignments name the copy and the copy's master rows, which start on the effective date.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pm_assignment a JOIN tsydata.pogmaster m ON m.pog_master_id ="
                    " a.pog_master_id WHERE a.pm_job_id = 7 AND m.pog_model_id = a.lv7loc_id AND a.lv7loc_id <> 90001"
                    " AND m.pog_planned_start = DATE '2027-03-01'"), "2");
    // The copy holds the incoming product; the original is unchanged.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10loc WHERE lv10mast_id = 801 AND status = 7"), "1");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10loc WHERE lv7loc_id = 90001 AND lv10mast_id = 2"), "1");
}

// A request whose number is not its job's runs the job it names, and its outcome is the request's.
TEST_F(MaintenanceBatch, ARequestRunsTheJobItNamesAndEndsUnderItsOwnNumber)
{
    Job(1, 1, 3, "'2027-03-01'", 7);
    EXPECT_EQ(Host({"7"}), "ran 7\n");
    EXPECT_EQ(Query("SELECT status FROM tsydata.request WHERE request_id = 7"), "2");
    EXPECT_EQ(Notifications(), "7|2|511|Planogram Maintenance was successful.");
    EXPECT_EQ(Query("SELECT string_agg(pm_status_id::text, ',') FROM tsydata.pm_job_item WHERE pm_job_id = 1"), "2,2");
}

TEST_F(MaintenanceBatch, WithoutNewVersionsOnlyReadOnlyPlanogramsAreCopiedAndANullDateCopiesWithToday)
{
    // Cereal has an assignment with movement applied: it alone needs a copy; Snacks changes in place.
    m_sample->Execute("UPDATE tsydata.pogmaster SET pog_mvmt_applied = 1 WHERE pog_master_id = 1011");
    Job(8, 0, 3, "NULL");
    EXPECT_EQ(Host({"8"}), "ran 8\n");
    EXPECT_EQ(Query("SELECT status FROM tsydata.request WHERE request_id = 8"), "2");
    EXPECT_EQ(Query("SELECT string_agg((lv7loc_id = orig_lv7loc_id)::text, ',' ORDER BY orig_lv7loc_id)"
                    " FROM tsydata.pm_job_item WHERE pm_job_id = 8"), "false,true");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster m JOIN tsydata.pm_assignment a ON a.pog_master_id ="
                    " m.pog_master_id WHERE a.pm_job_id = 8 AND m.pog_planned_start = current_date"), "2");
}

TEST_F(MaintenanceBatch, ARequestWithoutAJobFailsAndOneNotQueuedIsLeftAlone)
{
    Request(20, 3);
    Job(21, 1, 2);
    EXPECT_EQ(Host({"20", "21", "22"}), "ran 20\nran 21\nran 22\n");
    EXPECT_EQ(Query("SELECT string_agg(request_id || ':' || status, ',' ORDER BY request_id) FROM tsydata.request"
                    " WHERE request_id IN (20, 21)"), "20:1,21:2");
    EXPECT_EQ(Notifications(), "20|1|511|Planogram Maintenance failed - error in DoMaintenance.");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pm_job_item WHERE pm_job_id = 21 AND pm_status_id = 0"), "2");
}

TEST_F(MaintenanceBatch, AFailedVersionCopyLeavesTheJobOnThePlanogramsChosen)
{
    // The copy procedure refuses: the job is not run.
    m_sample->Execute("CREATE OR REPLACE FUNCTION tsydata.refuse_copy() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION"
                      " 'refused'; END $$ LANGUAGE plpgsql;"
                      "CREATE TRIGGER refuse_copy BEFORE INSERT ON tsydata.t_pogs_to_copy FOR EACH ROW EXECUTE FUNCTION"
                      " tsydata.refuse_copy();");
    Job(9, 1, 3);
    const std::string output = Host({"9"});
    EXPECT_NE(output.find("ran 9"), std::string::npos);
    EXPECT_EQ(Query("SELECT status FROM tsydata.request WHERE request_id = 9"), "1");
    EXPECT_EQ(Notifications(), "9|1|511|Planogram Maintenance failed - error doing version copy.");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pm_job_item WHERE pm_job_id = 9 AND lv7loc_id = orig_lv7loc_id"
                    " AND pm_status_id = 0"), "2");
    // A statement of the run that the database refuses ends the request with the batch's
    // exception message.
    m_sample->Execute("DELETE FROM tsydata.notify_log;"
                      "ALTER TABLE tsydata.pm_assignment RENAME COLUMN effective_date TO effective_day");
    Request(10, 3);
    EXPECT_EQ(Host({"10"}), "ran 10\n");
    EXPECT_EQ(Query("SELECT status FROM tsydata.request WHERE request_id = 10"), "1");
    EXPECT_EQ(Notifications(), "10|1|511|Exception during Planogram Maintenance - Run Batch.");
}

// Drained, the host runs every queued maintenance request once, oldest first, and leaves the
// requests that ran already; drained again it finds nothing to run.
TEST_F(MaintenanceBatch, DrainingRunsEachQueuedRequestOnceAndLeavesTheOthers)
{
    Job(31, 1, 3);
    Job(32, 1, 2);
    EXPECT_EQ(Host({"--drain"}), "ran 31\n");
    EXPECT_EQ(Query("SELECT string_agg(request_id || ':' || status, ',' ORDER BY request_id) FROM tsydata.request"),
              "31:2,32:2");
    EXPECT_EQ(Notifications(), "31|2|511|Planogram Maintenance was successful.");
    EXPECT_EQ(Host({"--drain"}), "");
}
