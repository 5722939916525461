/*
 * Runs CLorvantiDb against a real PostgreSQL database and checks how it connects, what its SQL
 * trace records and what SQL its helpers build. The fixture stores a logon in static state and
 * then connects without arguments, so a test that needs another connection passes its own details
 * or replaces that logon. The trace tests make a temporary folder current, because the trace file
 * is looked up there. Most helper tests run the SQL they get and read the result back, while the
 * last two suites compare text without opening a connection. The database kind is static as well,
 * so the test that changes it must restore it.
 */
#include "AppOptions.h"
#include "LorvantiDb.h"

#include "PgTestDatabase.h"
#include "TestEnvironment.h"

#include "DialogHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::PgTestDatabase;

// A connection through the test database's data source, as the logon makes it.
class LorvantiDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto& test = PgTestDatabase::Get();
        dsn = test.DataSourceName("oxel_dataport");
        // Must come before Connect, which without arguments takes the data source, user and
        // password from this static logon.
        CLorvantiDb::SetLogon(dsn.c_str(), test.User().c_str(), test.Password().c_str());
        db.Connect();
        // A failed ASSERT in SetUp keeps the test body from running on a closed connection.
        ASSERT_TRUE(db.IsOpen());
    }
    std::string Value(const std::string& sql)
    {
        CRecordset rs(&db);
        rs.Open(CRecordset::forwardOnly, sql.c_str(), CRecordset::readOnly);
        if (rs.IsEOF())
            return "<none>";
        CString value;
        // The short picks the overload that takes a column index. A bare 0 could also be read as a
        // null column name.
        rs.GetFieldValue(short(0), value);
        return testsupport::Str(value);
    }
    int Rows(const std::string& sql)
    {
        CRecordset rs(&db);
        // The count is read without moving through the rows, which the tests rely on a snapshot to
        // support; the forward-only cursor used in Value is not meant for this.
        rs.Open(CRecordset::snapshot, sql.c_str(), CRecordset::readOnly);
        return static_cast<int>(rs.GetRecordCount());
    }

    std::string dsn;
    CLorvantiDb db;
};

TEST_F(LorvantiDb, ConnectsThroughTheLogonsDataSourceAndBecomesTheCurrentConnection)
{
    EXPECT_EQ(CLorvantiDb::GetDB(), &db);
    EXPECT_EQ(CLorvantiDb::m_DatabaseType, static_cast<int>(CLorvantiDb::dbPostgreSQL));
    EXPECT_EQ(CLorvantiDb::m_CursorType, static_cast<UINT>(CRecordset::snapshot));
    EXPECT_EQ(testsupport::Str(db.GetDatabaseName()), PgTestDatabase::Get().Name());
    // With this setting a backslash in a literal is an ordinary character, so doubling the quotes
    // is enough to escape a text.
    EXPECT_EQ(Value("SHOW standard_conforming_strings"), "on");
    EXPECT_EQ(Value("SHOW client_encoding"), "UTF8");
    // Connecting again keeps the open connection (and what runs on it).
    ASSERT_TRUE(db.BeginTrans());
    db.Connect();
    // The rollback succeeds only if the transaction begun before the second Connect is still
    // there. A fresh connection would have lost it.
    EXPECT_TRUE(db.Rollback());
}

TEST_F(LorvantiDb, FailedConnectRaisesTwiceThenReturnsNotOpen)
{
    CLorvantiDb other;
    int raised = 0;
    // The first two attempts throw and the third returns quietly, hence three rounds but two
    // exceptions. After the quiet one, IsOpen and GetLastConnectError are what tell the caller
    // about the failure.
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            other.Connect(dsn.c_str(), PgTestDatabase::Get().User().c_str(), "not-the-password");
        } catch (CDBException* e) {
            EXPECT_NE(testsupport::Str(e->m_strError).find("password authentication failed"), std::string::npos);
            e->Delete();
            ++raised;
        }
    }
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(other.IsOpen());
    EXPECT_NE(testsupport::Str(other.GetLastConnectError()).find("password authentication failed"),
              std::string::npos);
}

// A data source that no odbc.ini holds: the message says which files were read, since the
// usual cause is an entry written to another file than the one the driver manager reads.
TEST_F(LorvantiDb, DataSourceNotFoundNamesTheFilesRead)
{
    // ODBCINI has to be set for this test, since a std::string cannot be built from a null
    // pointer.
    const std::string ini = std::getenv("ODBCINI");
    CLorvantiDb other;
    std::vector<std::string> raised;
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            other.Connect("oxel_nowhere", "someone", "");
        } catch (CDBException* e) {
            raised.push_back(testsupport::Str(e->m_strError));
            e->Delete();
        }
    }
    // An ASSERT, because raised[0] is read below and must exist.
    ASSERT_EQ(raised.size(), 2u);
    // ODBCSYSINI may be unset, and then the expected message names /etc/odbc.ini.
    const char* systemFolder = std::getenv("ODBCSYSINI");
    const std::string system = std::string(systemFolder ? systemFolder : "/etc") + "/odbc.ini";
    const std::string files = "The data sources were read from " + ini + " and " + system + ".";
    EXPECT_NE(raised[0].find("Data source name not found"), std::string::npos) << raised[0];
    EXPECT_NE(raised[0].find(files), std::string::npos) << raised[0];
    EXPECT_FALSE(other.IsOpen());
    EXPECT_NE(testsupport::Str(other.GetLastConnectError()).find(files), std::string::npos);
}

TEST_F(LorvantiDb, ConnectWithoutALogonLeavesTheConnectionClosed)
{
    // Clears the logon shared by the whole process. The fixture's SetUp sets it again for the next
    // test.
    CLorvantiDb::SetLogon("", "", "");
    CLorvantiDb other;
    // With no logon this returns without an exception, as one would fail the test here.
    other.Connect();
    EXPECT_FALSE(other.IsOpen());
}

TEST_F(LorvantiDb, PasswordWithSeparatorsStillConnects)
{
    // The semicolon, the braces and the equals sign all have a meaning in a connect string.
    // Braced, with its closing brace doubled, the value reads {p;w}}d={x}.
    const std::string password = "p;w}d={x";
    // Roles belong to the whole server, not to one database, so one left by an interrupted run
    // would make CREATE ROLE fail.
    db.ExecuteSQL("DROP ROLE IF EXISTS tricky");
    db.ExecuteSQL("CREATE ROLE tricky LOGIN PASSWORD 'p;w}d={x'");
    CLorvantiDb other;
    other.Connect(dsn.c_str(), "tricky", password.c_str());
    EXPECT_TRUE(other.IsOpen());
    db.ExecuteSQL("DROP ROLE IF EXISTS tricky");
}

class SqlTrace : public LorvantiDb {
protected:
    void SetUp() override
    {
        // The base comes first, since it makes the connection that some trace tests use.
        LorvantiDb::SetUp();
        // Has to be read before the folder changes, as TearDown returns to it.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        // A process-wide switch, which TearDown turns off again so that other tests write no
        // trace.
        CAppOptions::SetSaveSQL(TRUE);
    }
    void TearDown() override
    {
        CAppOptions::SetSaveSQL(FALSE);
        // Leaves the temporary folder before the member that owns it is destroyed. Otherwise the
        // process would stand in a folder about to go away.
        std::filesystem::current_path(previous);
    }
    // A file that is missing gives "" just like an empty one, so tests that expect "" create the
    // file first.
    std::string Trace()
    {
        std::ifstream in(folder / "tessary.sql");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::TempDir folder;
    std::filesystem::path previous;
};

TEST_F(SqlTrace, WritesOnlyIntoAnExistingFile)
{
    // Tracing is on, yet no file may appear: the user asks for a trace by creating the file, and
    // SaveSQL only adds to it.
    CLorvantiDb::SaveSQL("SELECT 1");
    EXPECT_FALSE(std::filesystem::exists(folder / "tessary.sql"));
    EXPECT_FALSE(CLorvantiDb::ShowSQLFile());
    std::ofstream(folder / "tessary.sql").close();
    CLorvantiDb::SaveSQL("SELECT 1");
    CLorvantiDb::SaveSQL("SELECT 2");
    // The line break is written before each statement, not after it, so the text starts with one
    // and ends without one.
    EXPECT_EQ(Trace(), "\nSELECT 1\nSELECT 2");
}

TEST_F(SqlTrace, WritesNothingWhenTracingIsOff)
{
    // The file exists, so the option alone is what keeps it empty.
    std::ofstream(folder / "tessary.sql").close();
    CAppOptions::SetSaveSQL(FALSE);
    CLorvantiDb::SaveSQL("SELECT 1");
    EXPECT_EQ(Trace(), "");
}

TEST_F(SqlTrace, NeverHoldsAPassword)
{
    std::ofstream(folder / "tessary.sql").close();
    const std::string password = PgTestDatabase::Get().Password();
    // Here the logon's password stands in plain SQL with no keyword beside it, so it can be
    // recognised only by its value.
    CLorvantiDb::SaveSQL(("SELECT '" + password + "'").c_str());
    // The opposite case: this password is not the logon's and is found by the PWD= before it.
    CLorvantiDb::SaveSQL("-- DSN=x;UID=u;PWD=secret1;APP=y");
    // The doubled quote belongs to the literal. A mask that ended at the first quote would leave
    // "s secret2" in the trace.
    CLorvantiDb::SaveSQL("ALTER ROLE someone PASSWORD 'it''s secret2'");
    CLorvantiDb::SaveSQL(db.GetConnect());
    const std::string trace = Trace();
    EXPECT_EQ(trace.find(password), std::string::npos) << trace;
    EXPECT_EQ(trace.find("secret1"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("secret2"), std::string::npos) << trace;
    // The mask stops at the separator, so the attributes after the password stay readable.
    EXPECT_NE(trace.find("PWD=********;APP=y"), std::string::npos) << trace;
    EXPECT_NE(trace.find("PASSWORD '********'"), std::string::npos) << trace;
}

TEST_F(SqlTrace, MasksEveryPasswordWholeWhateverItsLength)
{
    std::ofstream(folder / "tessary.sql").close();
    // Only the stored logon changes, not the open connection. It makes "ab" the password to be
    // masked by value.
    CLorvantiDb::SetLogon(dsn.c_str(), "someone", "ab");
    // Inside the braces the doubled } stands for one brace and the semicolon is part of the value,
    // which ends at the single }. Stopping at the first semicolon or brace would leave a piece of
    // the password behind.
    CLorvantiDb::SaveSQL("-- DSN=x;UID=u;PWD={a}}b;c};APP=y");
    CLorvantiDb::SaveSQL("SELECT 'ab' AS tab, lab FROM t WHERE x = ab");
    const std::string trace = Trace();
    EXPECT_NE(trace.find("PWD=********;APP=y"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("b;c"), std::string::npos) << trace;
    // Alone, a short password is masked; inside a longer word it is just letters.
    EXPECT_NE(trace.find("SELECT '********' AS tab, lab FROM t WHERE x = ********"), std::string::npos) << trace;
}

TEST_F(SqlTrace, NeverWritesThroughALinkOrIntoAFileOfAnotherOwner)
{
    const auto elsewhere = folder / "elsewhere.sql";
    std::ofstream(elsewhere).close();
    // The link has the trace file's name and leads to an existing file, so the rule that the file
    // must exist does not stop the write. The size of the target shows whether anything went
    // through.
    std::filesystem::create_symlink(elsewhere, folder / "tessary.sql");
    CLorvantiDb::SaveSQL("SELECT 1");
    EXPECT_EQ(std::filesystem::file_size(elsewhere), 0u);

    // Giving a file to another user needs root, so the second half is skipped for everyone else.
    // The link check above has run by then.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the trace file another owner";
    // Removes the link itself, not the file it leads to.
    std::filesystem::remove(folder / "tessary.sql");
    std::ofstream(folder / "tessary.sql").close();
    ASSERT_EQ(::chown((folder / "tessary.sql").c_str(), 65534, 65534), 0);
    CLorvantiDb::SaveSQL("SELECT 2");
    // Root could write to this file whatever its owner, so an empty trace means that SaveSQL
    // itself declined.
    EXPECT_EQ(Trace(), "");
}

TEST_F(LorvantiDb, TheConnectStringKeptHasNoPassword)
{
    const auto& test = PgTestDatabase::Get();
    // An empty text is found at position 0 of any string, so the search below makes sense only for
    // a real password.
    ASSERT_FALSE(test.Password().empty());
    const std::string kept = testsupport::Str(db.GetConnect());
    EXPECT_EQ(kept.find(test.Password()), std::string::npos) << kept;
    EXPECT_EQ(kept.find("PWD="), std::string::npos) << kept;
    EXPECT_NE(kept.find("DSN=" + dsn), std::string::npos) << kept;
}

// The communication logs the driver leaves for this process: "psqlodbc_<program>_<user><pid>.log"
// in the temporary folder.
std::vector<std::filesystem::path> DriverLogsOfThisProcess()
{
    std::vector<std::filesystem::path> logs;
    // The process id stands right before the extension, so this ending picks out the logs of the
    // process.
    const std::string ending = std::to_string(::getpid()) + ".log";
    for (const auto& entry : std::filesystem::directory_iterator("/tmp")) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 tests the start of the name. The size check has to precede
        // compare, because the subtraction would wrap around for a name shorter than the ending.
        if (name.rfind("psqlodbc_", 0) == 0 && name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            logs.push_back(entry.path());
    }
    return logs;
}

TEST_F(LorvantiDb, TheDriversCommunicationLogStaysOffWhateverItsSettingsSay)
{
    // The settings ask for the log: the data source's here, as the system's driver settings
    // do on a Debian machine (the tests' own driver settings turn it off).
    const auto& test = PgTestDatabase::Get();
    const std::string logged = test.DataSourceName("oxel_dataport_logged");
    // A line appended to an ini file falls under its last section, so this must directly follow
    // the making of the data source.
    std::ofstream(std::getenv("ODBCINI"), std::ios::app) << "CommLog=1\n";
    // Removes what earlier connections of this process may have left, so that a log found later
    // comes from this one.
    for (const auto& log : DriverLogsOfThisProcess())
        std::filesystem::remove(log);
    CLorvantiDb other;
    other.Connect(logged.c_str(), test.User().c_str(), test.Password().c_str());
    // Remembered rather than asserted at once, so that the connection is closed first even when
    // the test fails.
    const bool open = other.IsOpen();
    if (open)
        other.ExecuteSQL("SELECT 1");
    other.Close();
    ASSERT_TRUE(open);
    const auto logs = DriverLogsOfThisProcess();
    // The files go before the check, which uses the list already taken, so a failure leaves
    // nothing behind in the temporary folder.
    for (const auto& log : logs)
        std::filesystem::remove(log);
    EXPECT_TRUE(logs.empty());
}

TEST_F(LorvantiDb, BoundParametersReachAPlpgsqlFunctionAndItsReturnValue)
{
    db.ExecuteSQL("CREATE SCHEMA IF NOT EXISTS tsydata");
    db.ExecuteSQL("CREATE OR REPLACE FUNCTION tsydata.p_check(id integer) RETURNS integer "
                  "LANGUAGE plpgsql AS $$ BEGIN IF id > 100 THEN RETURN 1; END IF; RETURN 0; END $$");
    for (long id : {7L, 700L}) {
        // Neither of the function's results, so a value that was never written back shows up.
        SQLINTEGER result = -1;
        SQLINTEGER input = static_cast<SQLINTEGER>(id);
        // Parameters match the question marks in the order they are added: the return value first,
        // then the argument. Both variables are bound by address and must live until the call has
        // run.
        ASSERT_TRUE(db.AddParameter(SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &result));
        ASSERT_TRUE(db.AddParameter(SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &input));
        db.ExecuteSQL("{ ?=CALL tsydata.p_check (?) }");
        // Without this, the next round would add its two parameters to the old ones, whose
        // variables are gone by then.
        db.ClearParameters();
        // 7 is not above 100 and gives 0, while 700 gives 1.
        EXPECT_EQ(result, id > 100 ? 1 : 0);
    }
    // Without parameters the connection runs plain statements again.
    db.ExecuteSQL("SELECT 1");
}

TEST_F(LorvantiDb, FirstRowsOfASortedSelect)
{
    db.ExecuteSQL("CREATE TABLE numbers AS SELECT generate_series(1, 5) AS n");
    // The rows are 5 and 4, since the limit applies after the sort. Cutting the unsorted 1 to 5
    // first would give 2 as the top value. The trailing blank checks that the text can still be
    // extended.
    CString sql = CLorvantiDb::SelectFirstRows("SELECT n FROM numbers ORDER BY n DESC ", 2);
    EXPECT_EQ(Rows(std::string(sql)), 2);
    EXPECT_EQ(Value(std::string(sql)), "5");
}

TEST_F(LorvantiDb, NoLockHintLeavesAStatementThatRuns)
{
    db.ExecuteSQL("CREATE TABLE hinted (id integer)");
    std::string sql = "SELECT id FROM hinted" + testsupport::Str(CLorvantiDb::TableHint(CLorvantiDb::hintNoLock)) +
                      " WHERE id = 1";
    // The table is empty, so the count matters less than the fact that the statement runs without
    // an exception.
    EXPECT_EQ(Rows(sql), 0);
}

TEST_F(LorvantiDb, ExclusiveTableLockHoldsOthersUntilTheTransactionEnds)
{
    db.ExecuteSQL("CREATE TABLE fixture_types (id integer, name text)");
    // The lock lasts as long as its transaction, so it needs an explicit one to outlive the
    // locking statement.
    ASSERT_TRUE(db.BeginTrans());
    db.LockTableExclusive("fixture_types");
    std::string sql = "SELECT id FROM fixture_types" +
                      testsupport::Str(CLorvantiDb::TableHint(CLorvantiDb::hintTableLockX)) + " WHERE name = 'x'";
    // The connection that holds the lock can still read the table itself.
    EXPECT_EQ(Rows(sql), 0);

    CDatabase other;
    other.OpenEx(PgTestDatabase::Get().ConnectString().c_str());
    // Turns an endless wait for the lock into an error after 200 ms, which the handler below
    // recognises by its text.
    other.ExecuteSQL("SET lock_timeout = '200ms'");
    try {
        other.ExecuteSQL("INSERT INTO fixture_types VALUES (1, 'x')");
        ADD_FAILURE() << "the insert must wait for the lock";
    } catch (CDBException* e) {
        EXPECT_NE(testsupport::Str(e->m_strError).find("lock timeout"), std::string::npos) << testsupport::Str(e->m_strError);
        e->Delete();
    }
    ASSERT_TRUE(db.CommitTrans());
    other.ExecuteSQL("INSERT INTO fixture_types VALUES (1, 'x')");
    // One row: the insert that timed out left nothing, and the same insert went through after the
    // commit.
    EXPECT_EQ(Rows("SELECT id FROM fixture_types"), 1);
}

TEST_F(LorvantiDb, UpdateFromAJoinWithTheAliasAsTarget)
{
    db.ExecuteSQL("CREATE TABLE pogs (id integer, status integer)");
    db.ExecuteSQL("CREATE TABLE approvals (pog_id integer, status integer)");
    db.ExecuteSQL("INSERT INTO pogs VALUES (1, 0), (2, 0), (3, 0)");
    db.ExecuteSQL("INSERT INTO approvals VALUES (1, 5), (3, 7)");
    // PostgreSQL takes no alias before the column being set, so the helper must name the table and
    // drop the "P." there. Rows 1 and 3 get 5 and 7 from their approvals, and row 2 has none and
    // keeps 0.
    CString sql = CLorvantiDb::UpdateFromJoin("P", "P.status = A.status", "pogs P, approvals A",
                                              "P.id = A.pog_id");
    db.ExecuteSQL(sql);
    EXPECT_EQ(Value("SELECT string_agg(status::text, ',' ORDER BY id) FROM pogs"), "5,0,7");
}

TEST_F(LorvantiDb, LastIdentityOfAnInsert)
{
    db.ExecuteSQL("CREATE TABLE groups (id serial PRIMARY KEY, name text)");
    db.ExecuteSQL("INSERT INTO groups (name) VALUES ('a')");
    db.ExecuteSQL("INSERT INTO groups (name) VALUES ('b')");
    EXPECT_EQ(db.GetLastIdentity(), 2);
    db.ExecuteSQL("INSERT INTO groups (name) VALUES ('c')");
    // The helper's SQL runs on the connection that made the insert, and by now the serial column
    // has reached 3.
    EXPECT_EQ(Value(std::string(CLorvantiDb::LastIdentitySQL())), "3");
}

TEST_F(LorvantiDb, DatePlusDays)
{
    // 2024 is a leap year, so three days after 27 February pass the 28th and 29th and end on 1
    // March. The time of 15:00 does not show in the result.
    CString sql = "SELECT " + CLorvantiDb::DatePlusDays(CTime(2024, 2, 27, 15, 0, 0), "(3)");
    EXPECT_EQ(Value(std::string(sql)), "2024-03-01");
}

TEST_F(LorvantiDb, ServerNowIsTheServersDateAndTime)
{
    // The server compares its own two values, so the clock and time zone of the test machine play
    // no part.
    EXPECT_EQ(Value("SELECT CASE WHEN cast(" + std::string(CLorvantiDb::ServerNow()) +
                    " as date) = current_date THEN 'today' ELSE 'other' END"),
              "today");
}

TEST_F(LorvantiDb, DayMonthYearDateTextIsReadDayFirst)
{
    // Both parts could be a month, so the order shows: read month first, this text would give
    // 2024-05-03.
    EXPECT_EQ(Value(std::string("SELECT " + CLorvantiDb::DayMonthYearDate("5/3/2024"))), "2024-03-05");
    // The text enters as a literal.
    EXPECT_EQ(testsupport::Str(CLorvantiDb::DayMonthYearDate("1'")), "to_date('1''', 'DD/MM/YYYY')");
}

// A separator in a value stays inside the value, so it cannot add an attribute.
TEST(LorvantiDbConnectText, ValuesWithSeparatorsAreBraced)
{
    EXPECT_EQ(testsupport::Str(CLorvantiDb::ConnectText("oxel", "planner", "plain")), "DSN=oxel;UID=planner;PWD=plain;CommLog=0;");
    // The value's own closing brace is doubled and one more closes the quoting, hence three in a
    // row.
    EXPECT_EQ(testsupport::Str(CLorvantiDb::ConnectText("oxel", "planner", "a;DSN=other}")),
              "DSN=oxel;UID=planner;PWD={a;DSN=other}}};CommLog=0;");
    // An empty user or password is left out altogether instead of being written as an empty
    // attribute.
    EXPECT_EQ(testsupport::Str(CLorvantiDb::ConnectText("oxel", "", "")), "DSN=oxel;CommLog=0;");
}

// What the statements write for the engines they name stays their own text.
TEST(LorvantiDbDialect, OtherKindsKeepTheStatementsText)
{
    // The kind is static and shared with every other test. The checks up to the restore are
    // EXPECTs, which go on after a failure, so the old value is put back.
    const int saved = CLorvantiDb::m_DatabaseType;
    CLorvantiDb::m_DatabaseType = 2;
    // TOP has to follow DISTINCT, so the helper cannot simply insert it after SELECT.
    EXPECT_EQ(testsupport::Str(CLorvantiDb::SelectFirstRows("SELECT DISTINCT a FROM t", 1)),
              "SELECT DISTINCT TOP 1 a FROM t");
    EXPECT_EQ(testsupport::Str(CLorvantiDb::TableHint(CLorvantiDb::hintNoLock)), " with (nolock)");
    EXPECT_EQ(testsupport::Str(CLorvantiDb::UpdateFromJoin("A", "A.x = B.y", "t A, u B", "A.id = B.id")),
              "UPDATE A SET A.x = B.y FROM t A, u B WHERE A.id = B.id");
    EXPECT_EQ(testsupport::Str(CLorvantiDb::LastIdentitySQL()), "SELECT @@IDENTITY");
    // For this kind the column keeps its schema and table, while the last check of the test gets
    // the bare column name.
    EXPECT_EQ(testsupport::Str(CLorvantiDb::UpdateSetColumn("tsydata.lv4loc.destination_set_id")),
              "tsydata.lv4loc.destination_set_id");
    EXPECT_EQ(testsupport::Str(CLorvantiDb::DayMonthYearDate("5/3/2024")), "convert(datetime, '5/3/2024', 103)");
    EXPECT_EQ(testsupport::Str(CLorvantiDb::DatePlusDays(CTime(2024, 1, 2, 0, 0, 0), "(5)")), "{d '2024-01-02'} + (5)");
    CLorvantiDb::m_DatabaseType = 7;
    EXPECT_EQ(testsupport::Str(CLorvantiDb::DatePlusDays(CTime(2024, 1, 2, 0, 0, 0), "(5)")),
              "date('2024-01-02') + (5) day");
    // Restored here and not at the end, because the remaining checks expect the PostgreSQL forms.
    CLorvantiDb::m_DatabaseType = saved;
    // The closing semicolon must go, or LIMIT would stand after the end of the statement.
    EXPECT_EQ(testsupport::Str(CLorvantiDb::SelectFirstRows("SELECT a FROM t;", 3)), "SELECT a FROM t LIMIT 3");
    // The target is the only table in the list, so no FROM part is written. The alias moves behind
    // the table name and "A.x" becomes "x".
    EXPECT_EQ(testsupport::Str(CLorvantiDb::UpdateFromJoin("A", "A.x = 1", "t A", "A.id = 2")),
              "UPDATE t A SET x = 1 WHERE A.id = 2");
    EXPECT_EQ(testsupport::Str(CLorvantiDb::UpdateSetColumn("tsydata.lv4loc.destination_set_id")), "destination_set_id");
}

}  // namespace
