/*
 * Opens a set on a real PostgreSQL connection to check that its cursor scrolls and that a
 * statement option set by a derived class takes effect.
 */
#include "BaseSet.h"
#include "LorvantiDb.h"

#include "PgTestDatabase.h"

#include <gtest/gtest.h>

namespace {

// A set that limits its rows through the statement options, as the layer's cursors do.
class CLimitedSet : public CBaseSet {
public:
    using CBaseSet::CBaseSet;
    CString GetDefaultSQL() override { return _T("SELECT n FROM generate_series(1, 10) AS n"); }
    void OnSetOptions(HSTMT hstmt) override
    {
        CBaseSet::OnSetOptions(hstmt);
        // ODBC takes an integer attribute in the pointer argument itself. Zero means no limit.
        m_pDatabase->Check(SQLSetStmtAttr(hstmt, SQL_ATTR_MAX_ROWS,
                                          reinterpret_cast<SQLPOINTER>(m_nMaxRows), 0),
                           hstmt);
    }
    SQLULEN m_nMaxRows = 0;
};

TEST(BaseSet, OpensWithTheLayersCursorTypeAndHonoursStatementOptions)
{
    CLorvantiDb db;
    db.OpenEx(testsupport::PgTestDatabase::Get().ConnectString().c_str());
    CLimitedSet rs(&db);
    EXPECT_EQ(rs.GetDb(), &db);
    // Set before Open, which runs OnSetOptions; the query yields ten rows, so both the count and
    // the last value must be 3.
    rs.m_nMaxRows = 3;
    rs.Open();
    EXPECT_TRUE(rs.CanScroll());
    EXPECT_EQ(rs.GetRecordCount(), 3);
    rs.MoveLast();
    CString last;
    rs.GetFieldValue(short(0), last);
    EXPECT_STREQ(last, "3");
    rs.Close();
    EXPECT_FALSE(rs.IsOpen());
}

}  // namespace
