#include "afxdb.h"

#include "DbTestSupport.h"
#include "BoxRecorder.h"
#include "db/ConnectionLoss.h"
#include "PgTestDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using testsupport::PgTestDatabase;

class Database : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string connect = "ODBC;" + PgTestDatabase::Get().ConnectString();
        ASSERT_TRUE(db.OpenEx(connect.c_str(), CDatabase::noOdbcDialog));
        db.ExecuteSQL("CREATE TABLE IF NOT EXISTS notes (id integer PRIMARY KEY, body text)");
        db.ExecuteSQL("DELETE FROM notes");
    }
    long Count()
    {
        CRecordset rs(&db);
        rs.Open(CRecordset::forwardOnly, "SELECT count(*) FROM notes", CRecordset::readOnly);
        CDBVariant value;
        rs.GetFieldValue(short(0), value, SQL_C_SLONG);
        return value.m_lVal;
    }

    CDatabase db;
};

TEST_F(Database, OpensWithConnectStringAndNamesTheDatabase)
{
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(Text(db.GetDatabaseName()), PgTestDatabase::Get().Name());
    EXPECT_TRUE(db.CanTransact());
    EXPECT_TRUE(db.CanUpdate());
    db.Close();
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(Database, OpensADataSourceByName)
{
    const auto& test = PgTestDatabase::Get();
    std::string dsn = test.DataSourceName("afx_notes");
    std::string login = "ODBC;UID=" + test.User() + ";PWD=" + test.Password() + ";";
    CDatabase byName;
    ASSERT_TRUE(byName.Open(dsn.c_str(), FALSE, FALSE, login.c_str()));
    EXPECT_EQ(Text(byName.GetDatabaseName()), test.Name());
    EXPECT_EQ(Text(byName.GetConnect()).rfind("ODBC;", 0), 0u);
}

TEST_F(Database, DriverErrorArrivesAsDBExceptionWithTheDriversText)
{
    CDBException* e = Raised([&] { db.ExecuteSQL("SELECT * FROM no_such_table"); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_nRetCode, SQL_ERROR);
    EXPECT_NE(Text(e->m_strError).find("relation \"no_such_table\" does not exist"), std::string::npos)
        << Text(e->m_strError);
    EXPECT_NE(Text(e->m_strStateNativeOrigin).find("State:42P01,Native:"), std::string::npos)
        << Text(e->m_strStateNativeOrigin);
    // The message has no "[vendor][driver]" prefix; that goes to the origin.
    EXPECT_NE(Text(e->m_strError).front(), '[');
    EXPECT_EQ(Text(e->GetErrorText()), Text(e->m_strError));
    e->Delete();
}

TEST_F(Database, FailedLoginRaisesDBExceptionThatHoldsNoPassword)
{
    const auto& test = PgTestDatabase::Get();
    const std::string wrong = "Wr0ng-" + test.Password();
    std::string connect = test.Server().ConnectString(test.Name(), false) + "PWD=" + wrong + ";";
    CDatabase other;
    CDBException* e = Raised([&] { other.OpenEx(connect.c_str()); });
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(other.IsOpen());
    EXPECT_NE(Text(e->m_strError).find("password authentication failed"), std::string::npos)
        << Text(e->m_strError);
    EXPECT_EQ(Text(e->m_strError).find(wrong), std::string::npos);
    EXPECT_EQ(Text(e->m_strStateNativeOrigin).find(wrong), std::string::npos);
    e->Delete();
}

TEST_F(Database, CommitKeepsAndRollbackDiscards)
{
    ASSERT_TRUE(db.BeginTrans());
    db.ExecuteSQL("INSERT INTO notes VALUES (1, 'kept')");
    ASSERT_TRUE(db.CommitTrans());
    ASSERT_TRUE(db.BeginTrans());
    db.ExecuteSQL("INSERT INTO notes VALUES (2, 'dropped')");
    EXPECT_EQ(Count(), 2);
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(Count(), 1);
    // Back in auto-commit: a statement after the transaction stays without a commit.
    db.ExecuteSQL("INSERT INTO notes VALUES (3, 'auto')");
    CDatabase other;
    other.OpenEx(PgTestDatabase::Get().ConnectString().c_str());
    CRecordset rs(&other);
    rs.Open(CRecordset::snapshot, "SELECT id FROM notes ORDER BY id");
    EXPECT_EQ(rs.GetRecordCount(), 2);
}

TEST_F(Database, TransactionCallsOutsideATransactionFail)
{
    EXPECT_FALSE(db.CommitTrans());
    EXPECT_FALSE(db.Rollback());
    ASSERT_TRUE(db.BeginTrans());
    EXPECT_FALSE(db.BeginTrans());
    EXPECT_TRUE(db.Rollback());
}

TEST_F(Database, FailedStatementInsideTransactionLeavesTheTransactionToRollBack)
{
    ASSERT_TRUE(db.BeginTrans());
    db.ExecuteSQL("INSERT INTO notes VALUES (1, 'one')");
    CDBException* e = Raised([&] { db.ExecuteSQL("INSERT INTO notes VALUES (1, 'twice')"); });
    ASSERT_NE(e, nullptr);
    EXPECT_NE(Text(e->m_strStateNativeOrigin).find("State:23505"), std::string::npos);
    e->Delete();
    EXPECT_TRUE(db.Rollback());
    EXPECT_EQ(Count(), 0);
}

TEST_F(Database, QueryTimeoutCancelsALongStatement)
{
    db.SetQueryTimeout(1);
    auto start = std::chrono::steady_clock::now();
    CDBException* e = Raised([&] { db.ExecuteSQL("SELECT pg_sleep(20)"); });
    auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_NE(e, nullptr);
    e->Delete();
    EXPECT_LT(elapsed, std::chrono::seconds(10));
}

TEST_F(Database, CloseClosesTheRecordsetsOpenOnIt)
{
    CRecordset rs(&db);
    rs.Open(CRecordset::snapshot, "SELECT 1");
    ASSERT_TRUE(rs.IsOpen());
    db.Close();
    EXPECT_FALSE(rs.IsOpen());
}

TEST_F(Database, RaisedErrorTextStartsWithTheRaisedMessage)
{
    CDBException* e = Raised([&] {
        db.ExecuteSQL("DO $$ BEGIN RAISE EXCEPTION 'AUTO_PERIOD_TYPE is not set'; END $$");
    });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Text(e->m_strError), "AUTO_PERIOD_TYPE is not set\n");
    EXPECT_NE(Text(e->m_strStateNativeOrigin).find("State:P0001"), std::string::npos);
    e->Delete();
}

// A server of the test's own with a connection open on a table holding the id 7.
struct ServerWithTable {
    explicit ServerWithTable(const char* table) : test(server.Server(), server.TemplateName())
    {
        EXPECT_TRUE(db.OpenEx(test.ConnectString().c_str()));
        db.ExecuteSQL((std::string("CREATE TABLE ") + table + " (id integer)").c_str());
        db.ExecuteSQL((std::string("INSERT INTO ") + table + " VALUES (7)").c_str());
    }
    // The ids of the table, in order.
    std::vector<std::string> Ids(const char* table)
    {
        CRecordset rs(&db);
        rs.Open(CRecordset::snapshot, (std::string("SELECT id FROM ") + table + " ORDER BY id").c_str());
        std::vector<std::string> ids;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString id;
            rs.GetFieldValue(short(0), id);
            ids.push_back(Text(id));
        }
        return ids;
    }
    testsupport::PgPrivateServer server;
    PgTestDatabase test;
    CDatabase db;
};

// The server is stopped while a connection is open, then started again.
TEST(DatabaseServer, FailsQuicklyWhileTheServerIsDownAndReconnectsAfterItRestarts)
{
    ServerWithTable s("survivors");
    auto& server = s.server;
    auto& test = s.test;
    auto& db = s.db;

    server.Stop();
    CDatabase another;
    auto start = std::chrono::steady_clock::now();
    CDBException* e = Raised([&] { another.OpenEx(test.ConnectString().c_str()); });
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(Text(e->m_strError).empty());
    e->Delete();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    server.Start();

    e = Raised([&] { db.ExecuteSQL("INSERT INTO survivors VALUES (8)"); });
    ASSERT_NE(e, nullptr) << "a statement on the broken connection must fail";
    e->Delete();
    db.Close();
    ASSERT_TRUE(db.OpenEx(test.ConnectString().c_str()));
    db.ExecuteSQL("INSERT INTO survivors VALUES (9)");
    EXPECT_EQ(s.Ids("survivors"), (std::vector<std::string>{"7", "9"}));
}

// The server goes away under an open connection and comes back.
TEST(DatabaseServer, ALostConnectionIsSaidInTheSystemsWordsOnceAndTheNextStatementConnectsAgain)
{
    ServerWithTable s("keepers");
    auto& db = s.db;
    s.server.Stop();
    EXPECT_FALSE(AfxTakeReconnected(&db));
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const unsigned long errors = AfxDatabaseErrorCount();
        CDBException* e = Raised([&] { db.ExecuteSQL("INSERT INTO keepers VALUES (8)"); });
        EXPECT_GT(AfxDatabaseErrorCount(), errors) << "a failed statement counts, whoever catches it";
        EXPECT_FALSE(AfxTakeReconnected(&db)) << "still away";
        ASSERT_NE(e, nullptr);
        // The user reads what happened, never the statement; the driver's text is kept.
        EXPECT_EQ(Text(e->m_strError), AFX_DB_CONNECTION_LOST);
        EXPECT_EQ(Text(e->m_strError).find("keepers"), std::string::npos);
        if (attempt == 0)
            EXPECT_FALSE(Text(e->m_strStateNativeOrigin).empty());
        e->Delete();
    }
    {
        // Every statement of one action fails alike: the user is told once.
        BoxRecorder boxes;
        AfxMessageBox(AFX_DB_CONNECTION_LOST);
        AfxMessageBox(AFX_DB_CONNECTION_LOST);
        EXPECT_EQ(boxes.boxes.size(), 1u);
    }

    s.server.Start();
    // The next statement connects again by itself, and the application hears of it once.
    const unsigned long errors = AfxDatabaseErrorCount();
    db.ExecuteSQL("INSERT INTO keepers VALUES (9)");
    EXPECT_EQ(AfxDatabaseErrorCount(), errors);
    EXPECT_TRUE(AfxTakeReconnected(&db));
    EXPECT_FALSE(AfxTakeReconnected(&db));
    EXPECT_EQ(s.Ids("keepers"), (std::vector<std::string>{"7", "9"}));
}

// Reads through a recordset while the server is away fail as lost each time, and once it is
// back the next read connects with what the connection was opened with.
TEST(DatabaseServer, RecordsetsOnALostConnectionFailAsLostUntilTheServerIsBackThenReadAgain)
{
    ServerWithTable s("readers");
    auto& db = s.db;
    s.server.Stop();
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        CRecordset rows(&db);
        CDBException* e = Raised([&] { rows.Open(CRecordset::forwardOnly, "SELECT id FROM readers"); });
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Text(e->m_strError), AFX_DB_CONNECTION_LOST) << "never the driver manager's missing data source";
        e->Delete();
    }
    s.server.Start();
    CRecordset rows(&db);
    ASSERT_TRUE(rows.Open(CRecordset::forwardOnly, "SELECT id FROM readers"));
    ASSERT_FALSE(rows.IsEOF());
    CString id;
    rows.GetFieldValue(static_cast<short>(0), id);
    EXPECT_EQ(Text(id), "7");
    EXPECT_TRUE(AfxTakeReconnected(&db));
}

}  // namespace
