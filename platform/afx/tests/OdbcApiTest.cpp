/*
 * Checks the ODBC calls against a live PostgreSQL database, from connection to fetched values. The
 * fixture builds environment, connection and statement handles in that order, each from the one
 * before, and frees them in reverse. The tests share the one statement handle for binding,
 * executing and fetching, and a failed call reports the driver's own diagnostic text.
 */
#include "db/OdbcApi.h"

#include "PgTestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A raw ODBC connection to this process's test database.
class OdbcApi : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto& database = testsupport::PgTestDatabase::Get();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
        // The version has to be set before a connection handle is allocated, or the driver manager
        // refuses the allocation. The value travels in the pointer argument itself, not behind it.
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)));
        std::string connect = database.ConnectString();
        SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connect.data()),
                                        SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        ASSERT_TRUE(SQL_SUCCEEDED(rc)) << Error(SQL_HANDLE_DBC, dbc);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt)));
    }
    // Runs even when an assertion ended SetUp early, so each handle is tested before it is freed.
    void TearDown() override
    {
        if (stmt)
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        if (dbc) {
            SQLDisconnect(dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
        if (env)
            SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
    // Reads the first diagnostic record only. The state buffer holds five characters and a
    // terminator, and both buffers start zeroed, so with no record the result is a single space.
    static std::string Error(SQLSMALLINT type, SQLHANDLE handle)
    {
        SQLCHAR state[6] = {};
        SQLCHAR text[512] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length);
        return reinterpret_cast<char*>(state) + std::string(" ") + reinterpret_cast<char*>(text);
    }
    void Exec(const std::string& sql)
    {
        std::string text = sql;
        SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        // ODBC 3 answers SQL_NO_DATA when an update or delete touches no rows, which is no
        // failure. A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) << Error(SQL_HANDLE_STMT, stmt);
        SQLFreeStmt(stmt, SQL_CLOSE);
    }

    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
};

TEST_F(OdbcApi, CallsPlpgsqlFunctionWithBoundReturnValueAndArgument)
{
    Exec("CREATE FUNCTION twice_plus(n integer, m integer) RETURNS integer LANGUAGE plpgsql AS "
         "$$ BEGIN RETURN n * 2 + m; END $$");
    // These variables are bound by address and must outlive the execution and the draining of its
    // results.
    SQLINTEGER result = 0;
    SQLINTEGER n = 20;
    SQLINTEGER m = 2;
    SQLLEN resultLength = 0;
    SQLLEN nLength = 0;
    SQLLEN mLength = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(stmt, 1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER,
                                               10, 0, &result, 0, &resultLength)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(stmt, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER,
                                               10, 0, &n, 0, &nLength)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(stmt, 3, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER,
                                               10, 0, &m, 0, &mLength)));
    // The return value is the first marker, so it is parameter 1 and the arguments are 2 and 3: 20
    // * 2 + 2 gives 42.
    std::string call = "{ ?=CALL twice_plus (?, ?) }";
    SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(call.data()), SQL_NTS);
    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << Error(SQL_HANDLE_STMT, stmt);
    // Output parameters are sure to be filled only once all results have been consumed.
    while (SQLMoreResults(stmt) == SQL_SUCCESS) {
    }
    EXPECT_EQ(result, 42);
    EXPECT_EQ(resultLength, static_cast<SQLLEN>(sizeof(SQLINTEGER)));
}

TEST_F(OdbcApi, ClientEncodingIsUtf8AndTextKeepsNonAsciiLetters)
{
    const std::string word = "Größe €";
    std::string sql = "SELECT current_setting('client_encoding'), '" + word + "'::text";
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)))
        << Error(SQL_HANDLE_STMT, stmt);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(stmt)));
    char encoding[32] = {};
    char text[64] = {};
    SQLLEN length = 0;
    SQLGetData(stmt, 1, SQL_C_CHAR, encoding, sizeof encoding, &length);
    // This overwrites the length of the first column, so the last check counts the bytes of the
    // word: 11 in UTF-8 for 7 characters.
    SQLGetData(stmt, 2, SQL_C_CHAR, text, sizeof text, &length);
    EXPECT_STREQ(encoding, "UTF8");
    EXPECT_EQ(std::string(text), word);
    EXPECT_EQ(length, static_cast<SQLLEN>(word.size()));
}

TEST_F(OdbcApi, ServerInfoNamesTheDatabase)
{
    char name[100] = {};
    SQLSMALLINT length = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DATABASE_NAME, name, sizeof name, &length)));
    EXPECT_EQ(std::string(name), testsupport::PgTestDatabase::Get().Name());
}

}  // namespace
