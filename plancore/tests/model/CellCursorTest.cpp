// The cell cursor on a real database: values that look like SQL come back as data in every
// value path; tables that nothing joins are refused; a driver error of a one-shot query is
// shown and traced and gives no result; the row limit, the one-shot queries and the wait
// while a statement runs.
#include "RivletFixture.h"

#include "BoxRecorder.h"
#include "SqlTrace.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "FilterExp.h"
#include "SQLOperator.h"

#include "afxcoll.h"
#include "afxwin.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Names that read as SQL: a quote, a percent sign, a semicolon with a comment, an open IN list.
const char* const kTricky[] = {"O'Brien's", "50%", "x'; DROP TABLE tsydata.lv10mast; --", "x IN (1, 2"};

const char* const kCellCursorRows =
    "INSERT INTO tsydata.lv10mast (lv10mast_id, name, short_name) VALUES"
    "  (1, 'O''Brien''s', 'a'), (2, '50%', 'b'), (3, 'x''; DROP TABLE tsydata.lv10mast; --', 'c'),"
    "  (4, 'x IN (1, 2', 'd'), (5, '500', 'e'), (6, 'Plain', 'f');"
    "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id) VALUES (11, 1, 9001);"
    "INSERT INTO tsydata.lv7loc (lv7loc_id) VALUES (9001);"
    "INSERT INTO tsyapp.merch_lkup (merch_id, merch_name) VALUES (1, 'Hardlines'), (65537, 'Beyond');";

class Cursor : public RivletFixture {
protected:
    void SetUp() override { OpenApp(kCellCursorRows); }

    WORD Mast(const char* column) const { return Field("TSYDATA.LV10MAST", column); }

    // The numbers the one-shot query of the field reads; the values are freed.
    static std::vector<long> Values(CCellCursor& cursor, WORD field)
    {
        CPtrList values;
        cursor.DBValues(field, values);
        std::vector<long> numbers;
        while (!values.IsEmpty()) {
            auto* pValue = static_cast<CDV*>(values.RemoveHead());
            long number = 0;
            pValue->GetNum(&number);
            numbers.push_back(number);
            delete pValue;
        }
        return numbers;
    }
};

// Every way a value reaches the statement finds exactly its own row.
TEST_F(Cursor, ValuesThatLookLikeSqlComeBackAsData)
{
    const WORD id = Mast("lv10mast_id"), name = Mast("name");
    HINSTANCE strings = GetModuleHandle("oxel.DLL");
    AfxAddResourceModule(strings, strings);
    CSQLOperator::Initialize();
    for (long expected = 1; expected <= 4; ++expected) {
        const char* text = kTricky[expected - 1];
        SCOPED_TRACE(text);
        CDV value = Textual(text);

        CCellCursor equality(m_pDb, HL_NONE);
        equality.AddWhere(name, &value, 1, 0, 0, 0);
        EXPECT_EQ(Values(equality, id), std::vector<long>{expected});
        CCellCursor byOperator(m_pDb, HL_NONE);
        byOperator.AddWhere(name, &value, 1, 0, 0, 0, "=");
        EXPECT_EQ(Values(byOperator, id), std::vector<long>{expected});

        EXPECT_TRUE(CCellCursor(m_pDb, HL_NONE).DBLookup(name, &value));
        CDV key(DV_LONG);
        EXPECT_TRUE(CCellCursor(m_pDb, HL_NONE).DBLookupValue(name, &value, id, &key));
        long found = 0;
        key.GetNum(&found);
        EXPECT_EQ(found, expected);

        // Shared values through a filter's SQL texts.
        CObList shared;
        shared.AddTail(new SharedFieldValue(name, value));
        CFilterExp filter;
        filter.SetValues(&shared, HL_NONE);
        delete shared.RemoveHead();
        CCellCursor filtered(m_pDb, HL_NONE);
        filtered.AddWhere(&filter);
        EXPECT_EQ(Values(filtered, id), std::vector<long>{expected});
    }
    EXPECT_EQ(testsupport::SchemaDatabase().QueryValue("SELECT count(*) FROM tsydata.lv10mast"), "6");
    CSQLOperator::Terminate();
    AfxRemoveResourceModule(strings, strings);
}

TEST_F(Cursor, TablesThatNothingJoinsAreReportedAndNotRun)
{
    const WORD position = Field("TSYDATA.LV10LOC", "lv10loc_id"), section = Field("TSYDATA.LV7LOC", "lv7loc_id");
    BoxRecorder boxes;
    {
        CCellCursor cursor(m_pDb, HL_NONE);
        cursor.AddWhere(position, CString("> 0"), 1, 0, 0, 0);
        cursor.AddWhere(section, CString("> 0"), 1, 0, 0, 0);
        EXPECT_TRUE(Values(cursor, position).empty());
        EXPECT_FALSE(cursor.IsOpen());
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(AsText(boxes.boxes[0].text).find("The system can not find the information related to this query."),
              std::string::npos);

    // Joined by an equijoin, or with the check off, the statement runs.
    CCellCursor joined(m_pDb, HL_NONE);
    joined.AddEqujoin(Field("TSYDATA.LV10LOC", "lv7loc_id"), section);
    EXPECT_EQ(Values(joined, position), std::vector<long>{11});
    CCellCursor unchecked(m_pDb, HL_NONE);
    unchecked.SetCheckJoins(0);
    unchecked.AddWhere(section, CString("> 0"), 1, 0, 0, 0);
    EXPECT_EQ(Values(unchecked, position), std::vector<long>{11});
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

class CursorTrace : public Cursor {
protected:
    void SetUp() override
    {
        Cursor::SetUp();
        m_trace.emplace();
    }
    void TearDown() override
    {
        m_trace.reset();
        Cursor::TearDown();
    }
    std::string Trace() const { return m_trace->Text(); }

    std::optional<SqlTrace> m_trace;
};

// The driver refuses the statement: its text is shown, the statement traced, nothing read.
TEST_F(CursorTrace, ADriverErrorIsShownAndTracedAndGivesNoResult)
{
    m_trace->CreateFile();
    BoxRecorder boxes;
    CDV key = Textual("not a number");
    CDV out = Textual("unchanged");
    CCellCursor cursor(m_pDb, HL_NONE);
    EXPECT_FALSE(cursor.DBLookupValue(Mast("lv10mast_id"), &key, Mast("name"), &out));
    EXPECT_EQ(AsText(out.GetString()), "unchanged");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(AsText(boxes.boxes[0].text).find("invalid input syntax"), std::string::npos) << AsText(boxes.boxes[0].text);
    EXPECT_EQ(Trace(), "\nSELECT TSYDATA.LV10MAST.lv10mast_id,TSYDATA.LV10MAST.name FROM TSYDATA.LV10MAST WHERE "
                       "TSYDATA.LV10MAST.lv10mast_id = 'not a number'   ");
    EXPECT_FALSE(cursor.IsOpen());
}

TEST_F(CursorTrace, WithoutATraceFileNothingIsTraced)
{
    CCellCursor cursor(m_pDb, HL_NONE);
    EXPECT_EQ(Values(cursor, Mast("lv10mast_id")).size(), 6u);
    EXPECT_FALSE(m_trace->FileExists());
}

TEST_F(Cursor, TheRowLimitBoundsTheRowsRead)
{
    CCellCursor cursor(m_pDb, HL_NONE);
    cursor.SetMaxRows(2);
    EXPECT_EQ(Values(cursor, Mast("lv10mast_id")).size(), 2u);
}

// A code above 65535 cannot be held by the 16-bit map and never replaces code 1.
TEST_F(Cursor, ALookupIntoSixteenBitCodesFoldsNoKeyOntoAnother)
{
    CMapWordToOb names;
    CCellCursor(m_pDb, HL_NONE).DBLookupValues(Field("TSYAPP.MERCH_LKUP", "merch_id"),
                                               Field("TSYAPP.MERCH_LKUP", "merch_name"), names);
    ASSERT_EQ(names.GetCount(), 1);
    CObject* pName = nullptr;
    ASSERT_TRUE(names.Lookup(1, pName));
    EXPECT_EQ(AsText(static_cast<CDV*>(pName)->GetString()), "Hardlines");
    delete pName;
}

// While a statement runs only the Escape that cancels it is taken from the queue; clicks and
// other keys wait for the statement to end.
TEST_F(Cursor, WhileAStatementRunsOnlyEscapeIsTaken)
{
    CCellCursor cursor(m_pDb, HL_NONE);
    PostMessage(nullptr, WM_LBUTTONDOWN, 0, 0);
    PostMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
    cursor.OnWaitForDataSource(TRUE);
    MSG msg{};
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE | PM_NOYIELD));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE | PM_NOYIELD));
    PostMessage(nullptr, WM_KEYDOWN, 'A', 0);
    cursor.OnWaitForDataSource(TRUE);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));
}

}  // namespace
