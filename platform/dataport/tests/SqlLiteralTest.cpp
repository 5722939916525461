/*
 * Checks CSqlLiteral from two sides. The SqlLiteralText tests compare the generated text, or the
 * error raised, without opening a database. The SqlLiteral tests run against a real table that the
 * fixture recreates before each test: one inserts through literals and reads back through
 * CValueSet, the other writes through the recordset's own binding.
 */
#include "DV.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "PgTestDatabase.h"

#include "DialogHooks.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// A recordset whose values are CDVs bound by their own types.
class CValueSet : public CRecordset {
public:
    // The type given to each CDV here is its type for the whole life of the recordset; the order
    // matches the columns of literal_values.
    explicit CValueSet(CDatabase* pdb) : CRecordset(pdb), m_id(DV_LONG), m_text(DV_TEXT),
        m_amount(DV_DOUBLE), m_day(DV_DATE) {}
    CString GetDefaultSQL() override { return _T("literal_values"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        // Has to come before the binds, since the field type applies to the RFX calls that follow
        // it.
        pFX->SetFieldType(CFieldExchange::outputColumn);
        m_id.RFX_Bind(pFX, _T("id"));
        m_text.RFX_Bind(pFX, _T("txt"));
        m_amount.RFX_Bind(pFX, _T("amount"));
        m_day.RFX_Bind(pFX, _T("day"));
    }
    CDV m_id, m_text, m_amount, m_day;
};

// Named apart from SqlLiteralText because googletest does not allow TEST and TEST_F in one suite.
class SqlLiteral : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed connection is fatal here, so the test body is not run on a closed database.
        ASSERT_TRUE(db.OpenEx(testsupport::PgTestDatabase::Get().ConnectString().c_str()));
        // Dropping first gives each test an empty table, even when an earlier run left rows
        // behind.
        db.ExecuteSQL("DROP TABLE IF EXISTS literal_values");
        db.ExecuteSQL("CREATE TABLE literal_values (id integer PRIMARY KEY, txt text, "
                      "amount double precision, day timestamp)");
    }
    CLorvantiDb db;
};

TEST(SqlLiteralText, QuotesDoubledNumbersBareDatesAsEscapes)
{
    EXPECT_EQ(testsupport::Str(CSqlLiteral::Text("O'Brien's")), "'O''Brien''s'");
    EXPECT_EQ(testsupport::Str(CSqlLiteral::Number(-12L)), "-12");
    EXPECT_EQ(testsupport::Str(CSqlLiteral::Number(0.1)), "0.1");
    // Infinity has no numeric literal, so it is expected as NULL rather than as an error.
    EXPECT_EQ(testsupport::Str(CSqlLiteral::Number(std::numeric_limits<double>::infinity())), "NULL");
    EXPECT_EQ(testsupport::Str(CSqlLiteral::Date(CTime(2024, 2, 29, 10, 0, 0))), "{d '2024-02-29'}");
    EXPECT_EQ(testsupport::Str(CSqlLiteral::Timestamp(CTime(2024, 2, 29, 10, 5, 6))), "{ts '2024-02-29 10:05:06'}");
    CDV null(DV_TEXT);
    EXPECT_EQ(testsupport::Str(CSqlLiteral::Value(null)), "NULL");
}

TEST(SqlLiteralText, ValuesNoStatementCanCarryAreRefusedSayingWhy)
{
    CDV whole(DV_LONG), small(DV_SHORT), single(DV_FLOAT);
    // Each value lies outside its type: 1e20 and -1e19 pass the 64-bit limits of about 9.22e18,
    // and 1e39 passes the float maximum of about 3.4e38.
    whole.SetString("1e20");
    small.SetNum(-1e19);
    single.SetNum(1e39);
    for (const CDV* value : {&whole, &small, &single}) {
        // Fresh for each value: if nothing is thrown it stays empty and the search below fails.
        CString why;
        try {
            CSqlLiteral::Value(*value);
        } catch (CDBException* e) {
            why = e->m_strError;
            e->Delete();
        }
        EXPECT_NE(testsupport::Str(why).find("does not fit"), std::string::npos) << value->GetType();
    }
    CString why;
    try {
        // The explicit length keeps the embedded NUL: 6 + 1 + 5 = 12 characters. Without it the
        // string would end at "before".
        CSqlLiteral::Text(CString(std::string("before\0after", 12)));
    } catch (CDBException* e) {
        why = e->m_strError;
        e->Delete();
    }
    EXPECT_NE(testsupport::Str(why).find("NUL"), std::string::npos);
    // The edges still fit.
    CDV edge(DV_LONG);
    // This is -2^63, which a double holds exactly.
    edge.SetNum(-9223372036854775808.0);
    EXPECT_EQ(testsupport::Str(CSqlLiteral::Value(edge)), "-9223372036854775808");
    CDV largest(DV_FLOAT);
    // The constant rounds to the largest float, whose short form ends in 35, hence the different
    // last digit below.
    largest.SetNum(3.4028234e38f);
    EXPECT_EQ(testsupport::Str(CSqlLiteral::Value(largest)), "3.4028235e+38");
}

TEST_F(SqlLiteral, ValuesComeBackUnchanged)
{
    // Mixes quotes, backslashes, percent signs and non-ASCII letters, which quoting or format
    // handling could change.
    const std::string awkward = "It's 100% \\ naïve Größe — ½ 'quoted' \\' %s";
    CDV text(DV_TEXT), amount(DV_DOUBLE), day(DV_DATE), id(DV_LONG);
    text.SetText(awkward.c_str());
    amount.SetNum(1234.5678901234);
    day.SetDate(CTime(1999, 12, 31, 23, 59, 58));
    id.SetNum(1L);
    CString sql = "INSERT INTO literal_values VALUES (" + CSqlLiteral::Value(id) + ", " +
                  CSqlLiteral::Value(text) + ", " + CSqlLiteral::Value(amount) + ", " +
                  CSqlLiteral::Value(day) + ")";
    db.ExecuteSQL(sql);

    CValueSet rs(&db);
    // The same literal serves as a condition, so the row is found only if it also compares equal
    // in a WHERE clause.
    rs.m_strFilter = "txt = " + CSqlLiteral::Value(text);
    rs.Open(CRecordset::snapshot);
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(testsupport::Str(rs.m_text.GetString()), awkward);
    EXPECT_EQ(rs.m_amount, amount);
    EXPECT_EQ(rs.m_day, day);
    EXPECT_EQ(rs.m_id, id);
    EXPECT_EQ(rs.GetRecordCount(), 1);
}

TEST_F(SqlLiteral, BoundValuesAreWrittenByTheRecordsetAndNullsStayNull)
{
    CValueSet rs(&db);
    rs.Open(CRecordset::dynaset);
    rs.AddNew();
    rs.m_id.SetNum(2L);
    rs.m_text.SetText("x'y");
    ASSERT_TRUE(rs.Update());
    // Reads the row again from the database, so the checks do not look at values left over from
    // AddNew.
    rs.Requery();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(testsupport::Str(rs.m_text.GetString()), "x'y");
    EXPECT_TRUE(rs.m_amount.IsNull());
    EXPECT_TRUE(rs.m_day.IsNull());
    rs.Edit();
    rs.m_amount.SetNum(0.5);
    rs.m_day.SetDate(CTime(2020, 1, 2, 0, 0, 0));
    ASSERT_TRUE(rs.Update());
    rs.Requery();
    double amount = 0;
    // GetNum has to succeed as well, which shows the column is no longer null.
    ASSERT_TRUE(rs.m_amount.GetNum(&amount));
    EXPECT_DOUBLE_EQ(amount, 0.5);
    EXPECT_EQ(testsupport::Str(rs.m_day.GetString()), "2020-01-02");
}

}  // namespace

TEST(SqlLiteralText, DateConditionsHaveNoBlankAfterTheEscapeLetter)
{
    EXPECT_EQ(testsupport::Str(CSqlLiteral::DateCondition(2009, 7, 22)), "{d'2009-07-22'}");
    // A year below 1000 is padded to four digits.
    EXPECT_EQ(testsupport::Str(CSqlLiteral::DateCondition(999, 1, 2)), "{d'0999-01-02'}");
}
