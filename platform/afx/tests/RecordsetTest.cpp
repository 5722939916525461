#include "afxdb.h"

#include "DbTestSupport.h"
#include "db/DbText.h"
#include "PgTestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::PgTestDatabase;

// A recordset of the items table, written as the system writes its recordsets.
class CItemSet : public CRecordset {
public:
    explicit CItemSet(CDatabase* pdb) : CRecordset(pdb)
    {
        m_nFields = 8;
        m_nDefaultType = snapshot;
    }
    CString GetDefaultSQL() override { return _T("[PUBLIC].[ITEMS]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, _T("[ID]"), m_id);
        RFX_Text(pFX, _T("[NAME]"), m_name, 10);
        RFX_Int(pFX, _T("[QTY]"), m_qty);
        RFX_Double(pFX, _T("[PRICE]"), m_price);
        RFX_Single(pFX, _T("[WEIGHT]"), m_weight);
        RFX_Bool(pFX, _T("[ACTIVE]"), m_active);
        RFX_Byte(pFX, _T("[GRADE]"), m_grade);
        RFX_Date(pFX, _T("[MADE]"), m_made);
        if (m_nParams) {
            pFX->SetFieldType(CFieldExchange::param);
            RFX_Long(pFX, _T("minimum"), m_minimum);
        }
    }

    long m_id = 0;
    CString m_name;
    int m_qty = 0;
    double m_price = 0;
    float m_weight = 0;
    BOOL m_active = FALSE;
    BYTE m_grade = 0;
    TIMESTAMP_STRUCT m_made{};
    long m_minimum = 0;
};

class Recordset : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.OpenEx(PgTestDatabase::Get().ConnectString().c_str()));
        db.ExecuteSQL("DROP TABLE IF EXISTS items CASCADE");
        db.ExecuteSQL(
            "CREATE TABLE items (id integer PRIMARY KEY, name varchar(40), qty smallint, "
            "price double precision, weight real, active boolean, grade smallint, made timestamp)");
        db.ExecuteSQL(
            "INSERT INTO items VALUES "
            "(1, 'one', 10, 1.5, 0.25, true, 3, '2024-02-29 13:14:15'), "
            "(2, 'two', 20, 2.5, 0.5, false, 4, '2023-12-31 00:00:00'), "
            "(3, 'three', 30, 3.5, 0.75, true, 5, NULL), "
            "(4, 'four', 40, NULL, NULL, NULL, NULL, NULL)");
    }
    std::vector<long> Ids(CItemSet& rs)
    {
        std::vector<long> ids;
        for (; !rs.IsEOF(); rs.MoveNext())
            ids.push_back(rs.m_id);
        return ids;
    }
    std::string Query(const std::string& sql)
    {
        CRecordset rs(&db);
        rs.Open(CRecordset::forwardOnly, sql.c_str(), CRecordset::readOnly);
        if (rs.IsEOF())
            return "<none>";
        CDBVariant value;
        rs.GetFieldValue(short(0), value, SQL_C_CHAR);
        return value.m_dwType == DBVT_NULL ? "<null>" : Text(*value.m_pstring);
    }

    CDatabase db;
};

TEST_F(Recordset, EveryOpenTypeReadsTheRowsInOrder)
{
    for (UINT type : {CRecordset::dynaset, CRecordset::snapshot, CRecordset::dynamic,
                      CRecordset::forwardOnly}) {
        CItemSet rs(&db);
        rs.m_strSort = _T("[ID] DESC");
        ASSERT_TRUE(rs.Open(type, NULL, CRecordset::readOnly));
        EXPECT_FALSE(rs.IsBOF());
        EXPECT_EQ(Ids(rs), (std::vector<long>{4, 3, 2, 1})) << "open type " << type;
        EXPECT_EQ(rs.GetRecordCount(), 4);
        EXPECT_EQ(rs.CanScroll(), type != CRecordset::forwardOnly);
    }
}

TEST_F(Recordset, ColumnsReachTheMembersWithNullsAsPseudoNull)
{
    CItemSet rs(&db);
    rs.m_strSort = _T("id");
    rs.Open();
    EXPECT_EQ(Text(rs.GetSQL()),
              "SELECT ID,NAME,QTY,PRICE,WEIGHT,ACTIVE,GRADE,MADE FROM PUBLIC.ITEMS ORDER BY id");
    EXPECT_EQ(Text(rs.m_name), "one");
    EXPECT_EQ(rs.m_qty, 10);
    EXPECT_DOUBLE_EQ(rs.m_price, 1.5);
    EXPECT_FLOAT_EQ(rs.m_weight, 0.25f);
    EXPECT_EQ(rs.m_active, TRUE);
    EXPECT_EQ(rs.m_grade, 3);
    EXPECT_EQ(rs.m_made.year, 2024);
    EXPECT_EQ(rs.m_made.month, 2);
    EXPECT_EQ(rs.m_made.day, 29);
    EXPECT_EQ(rs.m_made.hour, 13);
    EXPECT_EQ(rs.m_made.second, 15);
    EXPECT_FALSE(rs.IsFieldNull(&rs.m_price));
    rs.SetAbsolutePosition(4);
    EXPECT_EQ(rs.m_id, 4);
    EXPECT_EQ(rs.m_price, AFX_RFX_DOUBLE_PSEUDO_NULL);
    EXPECT_EQ(rs.m_weight, AFX_RFX_SINGLE_PSEUDO_NULL);
    EXPECT_EQ(rs.m_active, AFX_RFX_BOOL_PSEUDO_NULL);
    EXPECT_EQ(rs.m_grade, AFX_RFX_BYTE_PSEUDO_NULL);
    EXPECT_EQ(rs.m_made.year, 0);
    EXPECT_TRUE(rs.IsFieldNull(&rs.m_price));
    EXPECT_FALSE(rs.IsFieldNull(&rs.m_name));
}

TEST_F(Recordset, ScrollsBothWaysAndByPosition)
{
    CItemSet rs(&db);
    rs.m_strSort = _T("id");
    rs.Open(CRecordset::snapshot);
    rs.MoveLast();
    EXPECT_EQ(rs.m_id, 4);
    rs.MovePrev();
    EXPECT_EQ(rs.m_id, 3);
    rs.Move(-2);
    EXPECT_EQ(rs.m_id, 1);
    rs.MovePrev();
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_FALSE(rs.IsEOF());
    rs.SetAbsolutePosition(2);
    EXPECT_EQ(rs.m_id, 2);
    rs.SetAbsolutePosition(-1);
    EXPECT_EQ(rs.m_id, 4);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    CDBException* e = Raised([&] { rs.MoveNext(); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_nRetCode, AFX_SQL_ERROR_NO_DATA_FOUND);
    e->Delete();
    rs.MoveFirst();
    EXPECT_EQ(rs.m_id, 1);
}

TEST_F(Recordset, ForwardOnlyRefusesToMoveBack)
{
    CItemSet rs(&db);
    rs.Open(CRecordset::forwardOnly, NULL, CRecordset::readOnly);
    rs.MoveNext();
    CDBException* e = Raised([&] { rs.MovePrev(); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_nRetCode, AFX_SQL_ERROR_RECORDSET_FORWARD_ONLY);
    e->Delete();
}

TEST_F(Recordset, ForwardOnlyRowsKeepNoValueOfTheRowBefore)
{
    // Longer, shorter, NULL and empty values after one another in one column.
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly,
            "SELECT v FROM (VALUES (1, 'a longer value than the next'), (2, 'short'), (3, NULL), (4, ''),"
            " (5, 'back')) t(n, v) ORDER BY n",
            CRecordset::readOnly);
    std::vector<std::string> seen;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CString text;
        rs.GetFieldValue(short(0), text);
        CDBVariant value;
        rs.GetFieldValue(short(0), value, SQL_C_CHAR);
        seen.push_back(value.m_dwType == DBVT_NULL ? "<null>" : Text(text));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a longer value than the next", "short", "<null>", "", "back"}));
}

TEST_F(Recordset, EmptyResultIsBothBofAndEof)
{
    CItemSet rs(&db);
    rs.m_strFilter = _T("id > 100");
    rs.Open();
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetRecordCount(), 0);
}

TEST_F(Recordset, FilterParametersAndRequery)
{
    CItemSet rs(&db);
    rs.m_nParams = 1;
    rs.m_minimum = 20;
    rs.m_strFilter = _T("qty >= ?");
    rs.m_strSort = _T("id");
    rs.Open(CRecordset::snapshot);
    EXPECT_EQ(Ids(rs), (std::vector<long>{2, 3, 4}));
    db.ExecuteSQL("INSERT INTO items (id, name, qty) VALUES (5, 'five', 50)");
    rs.m_minimum = 35;
    ASSERT_TRUE(rs.Requery());
    EXPECT_EQ(Ids(rs), (std::vector<long>{4, 5}));
}

TEST_F(Recordset, TextIsCutToItsLengthInCharacters)
{
    db.ExecuteSQL("UPDATE items SET name = 'Größenänderung' WHERE id = 1");
    CItemSet rs(&db);
    rs.m_strFilter = _T("id = 1");
    rs.Open();
    EXPECT_EQ(Text(rs.m_name), "Größenände");
}

TEST_F(Recordset, OpenWithAStatementReadsColumnsByNameAndNumber)
{
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly,
            "SELECT id, name, price, made, count(*) OVER () AS total FROM items WHERE id = 1",
            CRecordset::readOnly);
    ASSERT_EQ(rs.GetODBCFieldCount(), 5);
    CDBVariant value;
    rs.GetFieldValue(short(0), value);
    EXPECT_EQ(value.m_dwType, static_cast<DWORD>(DBVT_LONG));
    EXPECT_EQ(value.m_lVal, 1);
    rs.GetFieldValue(_T("NAME"), value);
    ASSERT_EQ(value.m_dwType, static_cast<DWORD>(DBVT_STRING));
    EXPECT_EQ(Text(*value.m_pstring), "one");
    rs.GetFieldValue(short(2), value);
    EXPECT_EQ(value.m_dwType, static_cast<DWORD>(DBVT_DOUBLE));
    EXPECT_DOUBLE_EQ(value.m_dblVal, 1.5);
    rs.GetFieldValue(_T("made"), value);
    ASSERT_EQ(value.m_dwType, static_cast<DWORD>(DBVT_DATE));
    EXPECT_EQ(value.m_pdate->year, 2024);
    EXPECT_EQ(value.m_pdate->minute, 14);
    rs.GetFieldValue(short(4), value, SQL_C_SLONG);
    EXPECT_EQ(value.m_lVal, 1);
    CString text;
    rs.GetFieldValue(short(2), text);
    EXPECT_EQ(Text(text), "1.5");
    CDBException* e = Raised([&] { rs.GetFieldValue(_T("no_such_column"), value); });
    ASSERT_NE(e, nullptr);
    e->Delete();
}

TEST_F(Recordset, CallEscapeRunsAFunctionAndReadsItsResult)
{
    db.ExecuteSQL("CREATE FUNCTION item_names(lim integer) RETURNS SETOF text LANGUAGE plpgsql AS "
                  "$$ BEGIN RETURN QUERY SELECT name::text FROM items WHERE id <= lim ORDER BY id; END $$");
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, "{call item_names(2)}", CRecordset::readOnly);
    std::vector<std::string> names;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CString name;
        rs.GetFieldValue(short(0), name);
        names.push_back(Text(name));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"one", "two"}));
}

TEST_F(Recordset, EditWritesOnlyTheChangedColumnsOfTheCurrentRow)
{
    CItemSet rs(&db);
    rs.m_strSort = _T("id");
    rs.Open(CRecordset::dynaset);
    rs.MoveNext();
    ASSERT_EQ(rs.m_id, 2);
    // Someone else changes a column this edit does not touch.
    db.ExecuteSQL("UPDATE items SET qty = 21 WHERE id = 2");
    rs.Edit();
    rs.m_name = _T("It's 100% \\ Äpfel");
    rs.m_price = AFX_RFX_DOUBLE_PSEUDO_NULL;
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(Query("SELECT name FROM items WHERE id = 2"), "It's 100% \\ Äpfel");
    EXPECT_EQ(Query("SELECT price FROM items WHERE id = 2"), "<null>");
    EXPECT_EQ(Query("SELECT qty FROM items WHERE id = 2"), "21");
    // The recordset shows its own change.
    EXPECT_EQ(Text(rs.m_name), "It's 100% ");
    rs.MoveFirst();
    rs.MoveNext();
    EXPECT_TRUE(rs.IsFieldNull(&rs.m_price));
    // Nothing changed: nothing written.
    rs.Edit();
    EXPECT_FALSE(rs.Update());
}

TEST_F(Recordset, AddNewWritesPseudoNullsAsNull)
{
    CItemSet rs(&db);
    rs.Open(CRecordset::snapshot);
    ASSERT_TRUE(rs.CanAppend());
    rs.AddNew();
    rs.m_id = 9;
    rs.m_name = _T("nine");
    rs.m_qty = 90;
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(Query("SELECT name || '/' || qty FROM items WHERE id = 9"), "nine/90");
    EXPECT_EQ(Query("SELECT coalesce(price::text, 'null') || coalesce(active::text, 'null') || "
                    "coalesce(made::text, 'null') FROM items WHERE id = 9"),
              "nullnullnull");
    // The current row is the one before AddNew.
    EXPECT_EQ(rs.m_id, 1);
}

TEST_F(Recordset, SetFieldNullWritesNull)
{
    CItemSet rs(&db);
    rs.m_strFilter = _T("id = 1");
    rs.Open();
    rs.Edit();
    rs.SetFieldNull(&rs.m_name);
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(Query("SELECT name FROM items WHERE id = 1"), "<null>");
}

TEST_F(Recordset, DeleteRemovesTheRowAndSkipsIt)
{
    CItemSet rs(&db);
    rs.m_strSort = _T("id");
    rs.Open();
    rs.MoveNext();
    rs.Delete();
    EXPECT_TRUE(rs.IsDeleted());
    EXPECT_EQ(Query("SELECT count(*) FROM items WHERE id = 2"), "0");
    rs.MoveFirst();
    EXPECT_EQ(Ids(rs), (std::vector<long>{1, 3, 4}));
    EXPECT_EQ(rs.GetRecordCount(), 3);
}

TEST_F(Recordset, UpdateOfARowGoneMeanwhileRaises)
{
    CItemSet rs(&db);
    rs.m_strFilter = _T("id = 3");
    rs.Open();
    db.ExecuteSQL("DELETE FROM items WHERE id = 3");
    rs.Edit();
    rs.m_qty = 33;
    CDBException* e = Raised([&] { rs.Update(); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_nRetCode, AFX_SQL_ERROR_NO_ROWS_AFFECTED);
    e->Delete();
}

TEST_F(Recordset, RowsOfATableWithoutKeyAreFoundByAllTheirColumnsAndNeverTwoAtOnce)
{
    db.ExecuteSQL("CREATE TABLE tags (label text, n integer)");
    db.ExecuteSQL("INSERT INTO tags VALUES ('a', 1), ('b', 2), ('b', 2)");
    class CTagSet : public CRecordset {
    public:
        using CRecordset::CRecordset;
        CString GetDefaultSQL() override { return _T("tags"); }
        void DoFieldExchange(CFieldExchange* pFX) override
        {
            pFX->SetFieldType(CFieldExchange::outputColumn);
            RFX_Text(pFX, _T("label"), m_label);
            RFX_Long(pFX, _T("n"), m_n);
        }
        CString m_label;
        long m_n = 0;
    } rs(&db);
    rs.m_strSort = _T("label");
    rs.Open(CRecordset::dynaset);
    rs.Edit();
    rs.m_n = 10;
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(Query("SELECT n FROM tags WHERE label = 'a'"), "10");
    rs.MoveNext();
    rs.Edit();
    rs.m_n = 20;
    CDBException* e = Raised([&] { rs.Update(); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_nRetCode, AFX_SQL_ERROR_MULTIPLE_ROWS_AFFECTED);
    e->Delete();
    EXPECT_EQ(Query("SELECT sum(n) FROM tags WHERE label = 'b'"), "4");
}

TEST_F(Recordset, ReadOnlyAndJoinedRecordsetsRefuseToWrite)
{
    CItemSet readOnlySet(&db);
    readOnlySet.Open(CRecordset::snapshot, NULL, CRecordset::readOnly);
    EXPECT_FALSE(readOnlySet.CanUpdate());
    CDBException* e = Raised([&] { readOnlySet.Edit(); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_nRetCode, AFX_SQL_ERROR_RECORDSET_READONLY);
    e->Delete();

    CItemSet joined(&db);
    joined.Open(CRecordset::snapshot,
                "SELECT a.id, a.name, a.qty, a.price, a.weight, a.active, a.grade, a.made "
                "FROM items a, items b WHERE a.id = b.id");
    EXPECT_FALSE(joined.CanUpdate());
}

TEST_F(Recordset, DriverErrorOnOpenRaisesAndLeavesItClosed)
{
    CItemSet rs(&db);
    rs.m_strFilter = _T("no_such_column = 1");
    CDBException* e = Raised([&] { rs.Open(); });
    ASSERT_NE(e, nullptr);
    EXPECT_NE(Text(e->m_strError).find("no_such_column"), std::string::npos);
    e->Delete();
    EXPECT_FALSE(rs.IsOpen());
}

TEST_F(Recordset, EditsInsideATransactionRollBackWithIt)
{
    ASSERT_TRUE(db.BeginTrans());
    CItemSet rs(&db);
    rs.m_strFilter = _T("id = 1");
    rs.Open();
    rs.Edit();
    rs.m_qty = 11;
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(Query("SELECT qty FROM items WHERE id = 1"), "11");
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(Query("SELECT qty FROM items WHERE id = 1"), "10");
}

TEST_F(Recordset, AFailedCommitRaisesAndTheRecordsetShowsWhatTheDatabaseHolds)
{
    // Checked only at the commit: quantities are unique, and rows referred to stay.
    db.ExecuteSQL("ALTER TABLE items ADD CONSTRAINT items_qty_unique UNIQUE (qty) DEFERRABLE INITIALLY DEFERRED");
    db.ExecuteSQL("DROP TABLE IF EXISTS item_uses");
    db.ExecuteSQL("CREATE TABLE item_uses (item integer REFERENCES items (id) DEFERRABLE INITIALLY DEFERRED)");
    db.ExecuteSQL("INSERT INTO item_uses VALUES (1)");
    struct Case {
        const char* what;
        std::function<void(CItemSet&)> change;
    };
    const std::vector<Case> cases{
        {"edit", [](CItemSet& rs) { rs.Edit(); rs.m_qty = 20; rs.Update(); }},
        {"add", [](CItemSet& rs) { rs.AddNew(); rs.m_id = 9; rs.m_qty = 20; rs.Update(); }},
        {"delete", [](CItemSet& rs) { rs.Delete(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CItemSet rs(&db);
        rs.m_strFilter = _T("id = 1");
        rs.Open();
        CDBException* e = Raised([&] { c.change(rs); });
        ASSERT_NE(e, nullptr);
        e->Delete();
        EXPECT_FALSE(rs.IsDeleted());
        EXPECT_EQ(rs.m_id, 1);
        EXPECT_EQ(rs.m_qty, 10);
        EXPECT_EQ(Query("SELECT count(*) FROM items"), "4");
        EXPECT_EQ(Query("SELECT qty FROM items WHERE id = 1"), "10");
    }
}

TEST_F(Recordset, DatesTravelAsCTimeAndOleDateTime)
{
    class CMadeSet : public CRecordset {
    public:
        using CRecordset::CRecordset;
        CString GetDefaultSQL() override { return _T("items"); }
        void DoFieldExchange(CFieldExchange* pFX) override
        {
            pFX->SetFieldType(CFieldExchange::outputColumn);
            RFX_Long(pFX, _T("id"), m_id);
            RFX_Date(pFX, _T("made"), m_made);
            RFX_Date(pFX, _T("made"), m_madeOle);
        }
        long m_id = 0;
        CTime m_made;
        COleDateTime m_madeOle;
    } rs(&db);
    rs.m_strSort = _T("id");
    rs.Open(CRecordset::dynaset);
    EXPECT_EQ(Text(rs.m_made.Format("%Y-%m-%d %H:%M:%S")), "2024-02-29 13:14:15");
    EXPECT_EQ(rs.m_madeOle.GetYear(), 2024);
    EXPECT_EQ(rs.m_madeOle.GetSecond(), 15);
    rs.SetAbsolutePosition(3);
    EXPECT_EQ(rs.m_made.GetTime(), 0);
    EXPECT_EQ(rs.m_madeOle.GetStatus(), COleDateTime::null);
    rs.Close();
    // Written back through CTime.
    CMadeSet writer(&db);
    writer.m_strFilter = _T("id = 3");
    writer.Open(CRecordset::dynaset);
    writer.Edit();
    writer.m_made = CTime(2025, 7, 1, 8, 30, 0);
    writer.m_madeOle.SetStatus(COleDateTime::null);
    ASSERT_TRUE(writer.Update());
    EXPECT_EQ(Query("SELECT made FROM items WHERE id = 3"), "2025-07-01 08:30:00");
}

// The statement's rows as the driver gives each column's text through SQLGetData, one call
// per column, NULL as nullopt: what the recordset must read, however it fetches.
std::vector<std::vector<std::optional<std::string>>> DriverText(CDatabase& db, const std::string& sql)
{
    std::vector<std::vector<std::optional<std::string>>> rows;
    HSTMT hstmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, db.m_hdbc, &hstmt);
    std::string text = sql;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)));
    SQLSMALLINT columns = 0;
    SQLNumResultCols(hstmt, &columns);
    while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
        auto& row = rows.emplace_back();
        for (SQLUSMALLINT i = 1; i <= columns; ++i) {
            std::vector<char> buffer(100000);
            SQLLEN indicator = 0;
            SQLGetData(hstmt, i, SQL_C_CHAR, buffer.data(), static_cast<SQLLEN>(buffer.size()), &indicator);
            row.push_back(indicator == SQL_NULL_DATA ? std::nullopt
                                                     : std::optional<std::string>(std::string(buffer.data(), static_cast<size_t>(indicator))));
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return rows;
}

TEST_F(Recordset, EveryColumnReadsAsTheDriverWritesItsText)
{
    db.ExecuteSQL("CREATE TABLE sample (id integer, big bigint, wide numeric, money numeric(30,10), "
                  "ratio double precision, small real, word varchar(5), line text, day timestamp)");
    // NULLs, the largest numbers, doubles, several-byte characters, a long text, over several
    // rowsets.
    db.ExecuteSQL("INSERT INTO sample SELECT i, 9223372036854775807 - i, 1e40::numeric + i, "
                  "12345678901234567890.0123456789 * (i % 3), 1.0 / (i + 3), 1e30::real * i, "
                  "substr('\xC3\xA9t\xC3\xA9s\xE2\x82\xAC\xF0\x9F\x98\x80', 1 + i % 4, 5), repeat('x', i * 37), "
                  "timestamp '2024-02-29 13:14:15.25' + i * interval '1 hour' FROM generate_series(1, 700) i");
    db.ExecuteSQL("INSERT INTO sample VALUES (0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                  "(-1, -9223372036854775807, -1e-40, -0.0000000001, 1e300, -3.4e38, '', '', '1999-12-31')");
    for (const char* sql : {"SELECT id, big, wide, money, ratio, small, word, line, day FROM sample ORDER BY id",
                            "SELECT id, big, wide, money, ratio, small, word, day FROM sample ORDER BY id"}) {
        const auto expected = DriverText(db, sql);
        ASSERT_EQ(expected.size(), 702u);
        for (UINT type : {CRecordset::snapshot, CRecordset::forwardOnly}) {
            CRecordset rs(&db);
            rs.Open(type, sql, CRecordset::readOnly);
            size_t row = 0;
            for (; !rs.IsEOF(); rs.MoveNext(), ++row) {
                ASSERT_LT(row, expected.size());
                for (short i = 0; i < rs.GetODBCFieldCount(); ++i) {
                    CDBVariant value;
                    rs.GetFieldValue(i, value, SQL_C_CHAR);
                    const auto& want = expected[row][static_cast<size_t>(i)];
                    const std::optional<std::string> got =
                        value.m_dwType == DBVT_NULL ? std::nullopt : std::optional<std::string>(Text(*value.m_pstring));
                    ASSERT_EQ(got, want) << sql << ", open type " << type << ", row " << row << ", column " << i;
                }
            }
            EXPECT_EQ(row, expected.size());
        }
    }
}

TEST(DbText, TimestampsReadAlikeInTheDatabaseFormAndEveryOther)
{
    struct Case {
        const char* text;
        bool read;
        TIMESTAMP_STRUCT value;
    };
    const Case cases[] = {
        {"2024-02-29 13:14:15.25", true, {2024, 2, 29, 13, 14, 15, 250000000}},
        {"2024-02-29 13:14:15.123456789", true, {2024, 2, 29, 13, 14, 15, 123456789}},
        {"2024-02-29 13:14:15", true, {2024, 2, 29, 13, 14, 15, 0}},
        {"2024-02-29 13:14:15+02", true, {2024, 2, 29, 13, 14, 15, 0}},
        {"2024-02-29T13:14:15", true, {2024, 2, 29, 13, 14, 15, 0}},
        {" 2024-02-29 13:14:15", true, {2024, 2, 29, 13, 14, 15, 0}},
        {"2024-02-29", true, {2024, 2, 29, 0, 0, 0, 0}},
        {"13:14:15", true, {0, 0, 0, 13, 14, 15, 0}},
        {"0000-00-00", false, {0, 0, 0, 0, 0, 0, 0}},
        {"not a date", false, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TIMESTAMP_STRUCT value{1, 1, 1, 1, 1, 1, 1};
        EXPECT_EQ(dbtext::ParseTimestamp(c.text, value), c.read) << c.text;
        EXPECT_EQ(std::vector<long>({value.year, value.month, value.day, value.hour, value.minute, value.second,
                                     static_cast<long>(value.fraction)}),
                  std::vector<long>({c.value.year, c.value.month, c.value.day, c.value.hour, c.value.minute,
                                     c.value.second, static_cast<long>(c.value.fraction)}))
            << c.text;
    }
}

}  // namespace
