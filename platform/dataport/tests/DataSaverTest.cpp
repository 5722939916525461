// Rows read from, and written to, real tables of the schema through the row saver and the
// bulk writer.
#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "LorvantiDb.h"
#include "ODBCRecordset.h"
#include "RowWriter.h"

#include "SchemaFixture.h"
#include "ScriptedOdbc.h"

#include <memory>
#include <vector>

namespace {

// Each test starts from emptied assignment tables, builds rows on one shared definition, sends
// them through the row saver, the bulk writer or the row writer, and checks both ends: the table
// by SQL and the row by its data state. Rows keep pointing at the definition they were made from,
// so it is a member of the fixture and outlives the rows a test creates.
class SavedRows : public SchemaFixture {
protected:
    void SetUp() override
    {
        // Sections and section masters with ids up to 9000 are left in place, so tests that write
        // to those two tables use ids above 9000, such as 9001 to 9003, to have their rows cleared
        // before the next test.
        Execute("DELETE FROM tsydata.pogmaster; DELETE FROM tsydata.t_pogmaster; "
                "DELETE FROM tsydata.lv7loc WHERE lv7loc_id > 9000; DELETE FROM tsydata.lv7mast WHERE lv7mast_id > 9000");
    }

    // The pair 23 and 0x1000 is the level and entity of m_def. The same application field at
    // another level has another id, which rows of this definition would refuse.
    static WORD Pog(int appField) { return Fid(appField, 23, 0x1000); }

    // A new assignment row: key, planogram, code; marked added.
    std::unique_ptr<CData> NewAssignment(long key, long planogram, const char* code)
    {
        std::unique_ptr<CData> row(m_def.NewData());
        // Defaults give the approval status its 0, which the first test reads back as the last
        // part of "P-77/77/0".
        row->AddDefaultValues();
        CDV id = Number(key), pog = Number(planogram), text = Textual(code);
        row->SetValue(Pog(894), &id, nullptr);
        row->SetValue(Pog(895), &pog, nullptr);
        row->SetValue(Pog(892), &text, nullptr);
        row->MarkAdded();
        return row;
    }

    // Reads one stored assignment into a row, as a cursor fills it.
    std::unique_ptr<CData> ReadAssignment(long key)
    {
        CRecordset rs(s_db.get());
        CString sql;
        sql.Format("SELECT pog_master_id, pog_model_id, pog_userid, approval_status, pog_planned_start "
                   "FROM tsydata.pogmaster WHERE pog_master_id = %ld",
                   key);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        // A null pointer means that no row has this key, which a caller can tell apart from a row
        // whose columns are null.
        if (rs.IsEOF())
            return nullptr;
        std::unique_ptr<CData> row(m_def.NewData());
        // The order must match the SELECT list, because i is both the column read from the cursor
        // and the position here: column 3 is approval_status and apps[3] is 904.
        const int apps[] = {894, 895, 892, 904, 897};
        // Loading must not look like editing. With tracking off and the last argument of SetValue
        // at 1, the values read become the stored ones, and a later save writes only what a test
        // changes after tracking is on again.
        row->TrackChanges(FALSE);
        for (short i = 0; i < 5; ++i) {
            CString text;
            rs.GetFieldValue(i, text);
            const CMapField* field = m_def.GetMapField(Pog(apps[i]));
            // The value gets the field's own type before the text goes in, so a key is held as a
            // number and a start date as a date.
            CDV value(static_cast<DV_TYPE>(field->GetDataType()));
            value.SetString(text);
            row->SetValue(field->GetId(), &value, nullptr, 1);
        }
        row->TrackChanges(TRUE);
        return row;
    }

    // This initialiser runs when the fixture object is constructed, before SetUp, so the shared
    // connection has to exist by then.
    CDataDef m_def{s_db.get(), HL_POGMASTER, 0x1000};
};

// One assignment goes through its whole life here, and each step relies on the state the save
// before it left: new, then unchanged, then edited, then deleted.
TEST_F(SavedRows, RowIsInsertedChangedAndDeletedByItsState)
{
    auto row = NewAssignment(501, 77, "P-77");
    CDataSaver saver(s_db.get(), row.get());
    // The last argument is a set of bits: 1 admits inserts, 2 updates and 4 deletes, so 7 admits
    // all three.
    ASSERT_TRUE(saver.Save(row.get(), 1, 7)) << AsText(saver.GetLastError());
    EXPECT_EQ(Query("SELECT pog_userid || '/' || pog_model_id || '/' || approval_status FROM tsydata.pogmaster "
                    "WHERE pog_master_id = 501"),
              "P-77/77/0");
    // Outside a caller's transaction the row settles as soon as the save succeeds. If it stayed
    // new, the next save would try to insert key 501 again.
    EXPECT_EQ(row->GetDataState(), CData::dataUnchanged);

    // Changed unmarked: the tracked change is written by the key; saved again, nothing more.
    CDV code = Textual("P-77 O'Brien");
    // SetValue records the change but leaves the data state at unchanged, so the saver has to look
    // at the tracked changes as well as the state. The apostrophe shows that the text is not cut
    // short or broken on its way into the statement.
    ASSERT_TRUE(row->SetValue(Pog(892), &code, nullptr));
    ASSERT_TRUE(saver.Save(row.get(), 1, 7)) << AsText(saver.GetLastError());
    EXPECT_EQ(Query("SELECT pog_userid FROM tsydata.pogmaster WHERE pog_master_id = 501"), "P-77 O'Brien");
    EXPECT_FALSE(row->HasChanges());

    auto read = ReadAssignment(501);
    ASSERT_NE(read, nullptr);
    CDV value;
    ASSERT_EQ(read->GetValue(Pog(892), &value), TSX_STORED);
    EXPECT_EQ(AsText(value.GetString()), "P-77 O'Brien");
    CDV date(DV_DATE);
    date.SetDate(COleDateTime(2026, 3, 14, 0, 0, 0));
    ASSERT_TRUE(read->SetValue(Pog(897), &date, nullptr));
    read->MarkModified();
    ASSERT_TRUE(CDataSaver(s_db.get(), read.get()).Save(read.get(), 0, 7));
    EXPECT_EQ(Query("SELECT pog_planned_start FROM tsydata.pogmaster WHERE pog_master_id = 501"), "2026-03-14");
    // A changed key is found by its stored value and takes the new one.
    CDV newKey = Number(601);
    // The row now holds 601 with 501 as its stored key. Looking for 601 would find no row, so the
    // update has to select by 501 and set 601.
    ASSERT_TRUE(read->SetValue(Pog(894), &newKey, nullptr));
    ASSERT_TRUE(CDataSaver(s_db.get(), read.get()).Save(read.get(), 0, 7));
    EXPECT_EQ(Query("SELECT pog_master_id || '/' || pog_userid FROM tsydata.pogmaster"), "601/P-77 O'Brien");
    // The delete has to look for 601, so it works only because the previous save made the new key
    // the stored one.
    read->MarkDeleted();
    // Without arguments, Save takes the row that was given to the constructor.
    ASSERT_TRUE(CDataSaver(s_db.get(), read.get()).Save());
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster"), "0");
}

TEST_F(SavedRows, ModeLeavesOutTheWritesItDoesNotAllow)
{
    auto row = NewAssignment(502, 78, "P-78");
    CDataSaver saver(s_db.get(), row.get());
    // Mode 6 lacks the insert bit, so the new row is left out. That counts as success, and the row
    // stays new so that a later save with bit 1 can still write it.
    EXPECT_TRUE(saver.Save(row.get(), 1, 2 | 4));
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster"), "0");
    EXPECT_EQ(row->GetDataState(), CData::dataNew);
    row->SetDataState(CData::dataCopy);
    EXPECT_TRUE(saver.Save(row.get(), 1, 7));  // a copy is never written
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster"), "0");
}

TEST_F(SavedRows, FailedSaveReportsItAndKeepsTheRowsState)
{
    // Key 503 is occupied beforehand, so the insert of the new row fails in the database and not
    // in the saver's own checks.
    Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_userid) VALUES (503, 'taken')");
    auto row = NewAssignment(503, 79, "P-79");
    CDataSaver saver(s_db.get(), row.get());
    EXPECT_FALSE(saver.Save(row.get(), 1, 7));
    EXPECT_FALSE(saver.GetLastError().IsEmpty());
    // Because the row is still new, a caller can correct it and save it again as an insert.
    EXPECT_EQ(row->GetDataState(), CData::dataNew);
    EXPECT_EQ(Query("SELECT pog_userid FROM tsydata.pogmaster WHERE pog_master_id = 503"), "taken");

    // An update of a row the table does not hold is a failure, not a silent success.
    auto missing = NewAssignment(504, 80, "P-80");
    // This mark replaces the added one, so an update is sent for key 504. SQL raises no error for
    // an update that matches no row, so the saver has to notice the miss itself.
    missing->MarkModified();
    EXPECT_FALSE(CDataSaver(s_db.get(), missing.get()).Save());
    // A row without its key value cannot be written.
    std::unique_ptr<CData> keyless(m_def.NewData());
    CDV code = Textual("no key");
    keyless->SetValue(Pog(892), &code, nullptr);
    // Marked deleted without a key, the row names nothing to delete, so the save has to fail
    // rather than send a delete with no key condition.
    keyless->MarkDeleted();
    EXPECT_FALSE(CDataSaver(s_db.get(), keyless.get()).Save());
    // The connection is shared, so a transaction left open by a failed save would carry over into
    // whatever uses the connection next.
    EXPECT_FALSE(s_db->IsInTransaction());
}

TEST_F(SavedRows, RowsSavedInTheCallersTransactionSettleWithIt)
{
    auto first = NewAssignment(510, 81, "P-81");
    auto second = NewAssignment(511, 82, "P-82");
    ASSERT_TRUE(s_db->BeginTrans());
    ASSERT_TRUE(CDataSaver(s_db.get(), first.get()).Save(first.get(), 1, 7));
    EXPECT_EQ(first->GetDataState(), CData::dataNew);  // not yet committed
    ASSERT_TRUE(s_db->Rollback());
    // The state decides what the next save does. Had the row become unchanged at the save, the
    // second attempt below would have nothing to insert and the rolled back row would be lost.
    EXPECT_EQ(first->GetDataState(), CData::dataNew);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster"), "0");

    ASSERT_TRUE(s_db->BeginTrans());
    ASSERT_TRUE(CDataSaver(s_db.get(), first.get()).Save(first.get(), 1, 7));
    ASSERT_TRUE(CDataSaver(s_db.get(), second.get()).Save(second.get(), 1, 7));
    // The commit is not handed the rows, yet it settles both, so the connection has to know which
    // rows were saved within the transaction.
    ASSERT_TRUE(s_db->CommitTrans());
    EXPECT_EQ(first->GetDataState(), CData::dataUnchanged);
    EXPECT_EQ(second->GetDataState(), CData::dataUnchanged);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster"), "2");
}

TEST_F(SavedRows, FailureInsideTheCallersTransactionTakesBackOnlyItsOwnWrites)
{
    // Key 521 is taken, so of the two rows below the first can be inserted and the second cannot.
    Execute("INSERT INTO tsydata.pogmaster (pog_master_id) VALUES (521)");
    auto good = NewAssignment(520, 83, "P-83");
    auto clash = NewAssignment(521, 84, "P-84");
    ASSERT_TRUE(s_db->BeginTrans());
    ASSERT_TRUE(CDataSaver(s_db.get(), good.get()).Save(good.get(), 1, 7));
    // PostgreSQL refuses further statements in a transaction after an error until a rollback, at
    // least to a savepoint. The failed insert therefore has to be undone by itself, or the commit
    // could not keep row 520.
    EXPECT_FALSE(CDataSaver(s_db.get(), clash.get()).Save(clash.get(), 1, 7));
    ASSERT_TRUE(s_db->CommitTrans());
    // The two rows are 521, inserted at the start, and 520, saved before the clash.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster"), "2");
    EXPECT_EQ(good->GetDataState(), CData::dataUnchanged);
    EXPECT_EQ(clash->GetDataState(), CData::dataNew);
}

TEST_F(SavedRows, DeleteOfARowTheTableDoesNotHoldFailsAsAnUpdateDoes)
{
    auto missing = NewAssignment(505, 81, "P-81");
    // The loop calls the marking methods through member pointers, so the same absent row is tried
    // first as an update and then as a delete.
    for (auto mark : {&CData::MarkModified, &CData::MarkDeleted}) {
        (missing.get()->*mark)();
        CDataSaver saver(s_db.get(), missing.get());
        EXPECT_FALSE(saver.Save());
        EXPECT_FALSE(saver.GetLastError().IsEmpty());
        CObArray rows;
        // CObArray holds plain pointers and does not delete them; the row still belongs to its
        // unique_ptr.
        rows.Add(missing.get());
        // Mode 2 | 4 admits the update in the first pass and the delete in the second, so the same
        // call serves both marks.
        EXPECT_FALSE(ODBCRecordset(s_db.get()).SaveBulk(rows, 2 | 4));
    }
    EXPECT_FALSE(s_db->IsInTransaction());
}

TEST_F(SavedRows, SavesThatCannotStartTheirTransactionWriteNothing)
{
    testsupport::ScriptedOdbc odbc;
    odbc.FailBeginTransaction();
    auto row = NewAssignment(506, 82, "P-82");
    CDataSaver saver(s_db.get(), row.get());
    // If the failed start went unnoticed, the insert would run on its own and be kept at once,
    // with nothing to roll back. The check for an empty table below would then find row 506.
    EXPECT_FALSE(saver.Save(row.get(), 1, 7));
    EXPECT_FALSE(saver.GetLastError().IsEmpty());
    CObArray rows;
    rows.Add(row.get());
    ODBCRecordset bulk(s_db.get());
    // The bulk path starts its own transaction, so it has to report the same failure in its own
    // error text. The row is still new from the first attempt and so still has an insert to make.
    EXPECT_FALSE(bulk.SaveBulk(rows, 1));
    EXPECT_FALSE(bulk.GetLastError().IsEmpty());
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster"), "0");
    EXPECT_EQ(row->GetDataState(), CData::dataNew);
    EXPECT_FALSE(s_db->IsInTransaction());
}

TEST_F(SavedRows, AWholeNumberBeyondItsRangeIsRefusedBeforeAnyStatement)
{
    auto row = NewAssignment(507, 83, "P-83");
    CDV huge(DV_LONG);
    // 1e20 is beyond even a 64-bit integer, which ends near 9.2e18. The value object accepts the
    // text, so the refusal has to come from the save.
    huge.SetString("1e20");
    row->SetValue(Pog(895), &huge, nullptr);
    testsupport::ScriptedOdbc odbc;
    // The callback turns a statement sent during the save into a test failure. It is set once the
    // row is complete, so the save is what it watches.
    odbc.RaiseOnNextStatement([] { ADD_FAILURE() << "a statement was sent"; });
    CDataSaver saver(s_db.get(), row.get());
    EXPECT_FALSE(saver.Save(row.get(), 1, 7));
    // The message has to name the offending value, which is printed as 1e+20 and not as the 1e20
    // typed above.
    EXPECT_NE(AsText(saver.GetLastError()).find("1e+20"), std::string::npos) << AsText(saver.GetLastError());
    EXPECT_EQ(row->GetDataState(), CData::dataNew);
    EXPECT_FALSE(s_db->IsInTransaction());
}

TEST_F(SavedRows, BulkWritesEveryKindInOneTransaction)
{
    // This vector owns the rows, while the arrays given to SaveBulk only borrow them, so it has to
    // stay in scope across the three calls.
    std::vector<std::unique_ptr<CData>> rows;
    CObArray inserts;
    for (long key = 601; key <= 603; ++key) {
        rows.push_back(NewAssignment(key, 90 + key, "bulk"));
        inserts.Add(rows.back().get());
    }
    ASSERT_TRUE(ODBCRecordset(s_db.get()).SaveBulk(inserts, 1));
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster WHERE pog_userid = 'bulk'"), "3");
    EXPECT_EQ(rows[0]->GetDataState(), CData::dataUnchanged);

    // Updates: tracked values of rows keyed by untracked keys, whatever their state.
    CObArray updates;
    for (long key : {601L, 603L}) {
        auto row = std::unique_ptr<CData>(m_def.NewData());
        // With tracking off, the key identifies the row without counting as a change. The approval
        // is set after tracking is back on, so it is the one column to be written.
        row->TrackChanges(FALSE);
        CDV id = Number(key);
        row->SetValue(Pog(894), &id, nullptr);
        row->TrackChanges(TRUE);
        CDV approved = Number(1);
        row->SetValue(Pog(904), &approved, nullptr);
        // The pointer has to be taken before the move below empties the unique_ptr. The row itself
        // does not move, so the pointer in the array stays valid.
        updates.Add(row.get());
        rows.push_back(std::move(row));
    }
    ASSERT_TRUE(ODBCRecordset(s_db.get()).SaveBulk(updates, 2));
    // Rows 601 and 603 were updated and 602 kept its default 0. The code is still "bulk" in all
    // three, which shows that columns without a tracked change were left alone.
    EXPECT_EQ(Query("SELECT string_agg(pog_master_id || ':' || approval_status || ':' || pog_userid, ',' "
                    "ORDER BY pog_master_id) FROM tsydata.pogmaster"),
              "601:1:bulk,602:0:bulk,603:1:bulk");

    CObArray deletes;
    rows[1]->MarkDeleted();
    deletes.Add(rows[1].get());
    ASSERT_TRUE(ODBCRecordset(s_db.get()).SaveBulk(deletes, 4));
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster"), "2");
    // An empty array has nothing to write, and that is a success.
    EXPECT_TRUE(ODBCRecordset(s_db.get()).SaveBulk(CObArray(), 1));
}

TEST_F(SavedRows, BulkSaveThatFailsHalfWayLeavesTheDatabaseUnchanged)
{
    // The occupied key is the middle one of three, so there is a writable row on either side of
    // the failure.
    Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_userid) VALUES (702, 'before')");
    std::vector<std::unique_ptr<CData>> rows;
    CObArray inserts;
    for (long key : {701L, 702L, 703L}) {
        rows.push_back(NewAssignment(key, 5, "half"));
        inserts.Add(rows.back().get());
    }
    ODBCRecordset bulk(s_db.get());
    EXPECT_FALSE(bulk.SaveBulk(inserts, 1));
    EXPECT_FALSE(bulk.GetLastError().IsEmpty());
    EXPECT_EQ(Query("SELECT string_agg(pog_master_id || ':' || coalesce(pog_userid, ''), ',') FROM tsydata.pogmaster"),
              "702:before");
    // No row may settle, not even 701, whose insert has no clash of its own: the database does not
    // hold it, so it must still count as new.
    for (const auto& row : rows)
        EXPECT_EQ(row->GetDataState(), CData::dataNew);
    EXPECT_FALSE(s_db->IsInTransaction());

    // A row that cannot be written (no key) fails the updates before it too.
    CObArray updates;
    auto keyed = ReadAssignment(702);
    CDV text = Textual("after");
    keyed->SetValue(Pog(892), &text, nullptr);
    std::unique_ptr<CData> keyless(m_def.NewData());
    keyless->SetValue(Pog(892), &text, nullptr);
    // The writable row goes first, so finding "before" in the table afterwards shows that its
    // update was either held back or undone.
    updates.Add(keyed.get());
    updates.Add(keyless.get());
    EXPECT_FALSE(ODBCRecordset(s_db.get()).SaveBulk(updates, 2));
    EXPECT_EQ(Query("SELECT pog_userid FROM tsydata.pogmaster WHERE pog_master_id = 702"), "before");
}

TEST_F(SavedRows, UpdatesOfManyRowsGoInBatchesAndFailWholeWhenARowIsMissing)
{
    // Keys 1001 to 1300 give 300 rows, 150 odd and 150 even, which is how the two shapes of change
    // below are divided.
    Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_userid, approval_status) "
            "SELECT i, 'u' || i, 0 FROM generate_series(1001, 1300) AS i");
    std::vector<std::unique_ptr<CData>> rows;
    CObArray updates;
    for (long key = 1001; key <= 1300; ++key) {
        auto row = ReadAssignment(key);
        ASSERT_NE(row, nullptr);
        // Two shapes of change: the code with a quote in it, or the approval; one code emptied.
        if (key % 2) {
            // Key 1001 gets a text value without content, which must arrive as null. The other odd
            // keys get a quoted code such as "it's 1003".
            CDV text = key == 1001 ? CDV(DV_TEXT) : Textual(("it's " + std::to_string(key)).c_str());
            row->SetValue(Pog(892), &text, nullptr);
        } else {
            CDV approved = Number(1);
            row->SetValue(Pog(904), &approved, nullptr);
        }
        updates.Add(row.get());
        rows.push_back(std::move(row));
    }
    ASSERT_TRUE(ODBCRecordset(s_db.get()).SaveBulk(updates, 2));
    // These are the 150 even keys. The odd rows changed only their code and keep approval 0.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster WHERE approval_status = 1"), "150");
    EXPECT_EQ(Query("SELECT pog_userid FROM tsydata.pogmaster WHERE pog_master_id = 1299"), "it's 1299");
    EXPECT_EQ(Query("SELECT coalesce(pog_userid, '<null>') FROM tsydata.pogmaster WHERE pog_master_id = 1001"), "<null>");
    // Row 1002 changed only its approval, so its code must still be the one it was created with,
    // even though other rows of the same call wrote that column.
    EXPECT_EQ(Query("SELECT pog_userid FROM tsydata.pogmaster WHERE pog_master_id = 1002"), "u1002");

    // One row of the batch is gone: none of the batch is written.
    Execute("DELETE FROM tsydata.pogmaster WHERE pog_master_id = 1150");
    CObArray again;
    for (auto& row : rows) {
        CDV text = Textual("again");
        row->SetValue(Pog(892), &text, nullptr);
        again.Add(row.get());
    }
    ODBCRecordset bulk(s_db.get());
    // The other 299 rows exist and could be updated, so a count of zero below means that their
    // changes were taken back too, whichever batch they were in.
    EXPECT_FALSE(bulk.SaveBulk(again, 2));
    EXPECT_FALSE(bulk.GetLastError().IsEmpty());
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster WHERE pog_userid = 'again'"), "0");
    // The change is still pending after the failure, so the same rows can be saved again.
    EXPECT_TRUE(rows[0]->HasChanges());
}

TEST_F(SavedRows, InsertsAndDeletesOfManyRowsGoInBatchesAndADeleteFailsWholeWhenARowIsMissing)
{
    // Two shapes of row: with a code (one with a quote, a comma and braces) and without.
    std::vector<std::unique_ptr<CData>> rows;
    std::vector<const CData*> added;
    for (long key = 2001; key <= 2300; ++key) {
        // The planogram runs through 0 to 6, so neighbouring rows differ and a value that landed
        // in the wrong row or went missing can show in the sum.
        auto row = NewAssignment(key, key % 7, key == 2002 ? "it's {a, b}" : "c");
        // Odd keys have their code replaced by a null. Key 2002 is even, so the text with the
        // special characters stays.
        if (key % 2) {
            CDV none(DV_TEXT);
            row->SetValue(Pog(892), &none, nullptr);
        }
        added.push_back(row.get());
        rows.push_back(std::move(row));
    }
    // The row writer takes its rows as const, so marking them saved is left to its caller. So is
    // the transaction, which this test opens itself where a rollback matters.
    CRowWriter writer(s_db.get());
    ASSERT_TRUE(writer.WriteInserts(added)) << AsText(writer.GetLastError());
    // count(pog_userid) skips nulls, so 300/150 proves that the rows without a code were stored
    // with null and not with an empty text.
    EXPECT_EQ(Query("SELECT count(*) || '/' || count(pog_userid) || '/' || sum(pog_model_id) FROM tsydata.pogmaster"),
              "300/150/" + Query("SELECT sum(i % 7) FROM generate_series(2001, 2300) AS i"));
    // Quotes, commas and braces have a meaning in SQL strings and PostgreSQL array literals, so
    // the text comes back whole only if it was escaped for the form that carried it.
    EXPECT_EQ(Query("SELECT pog_userid FROM tsydata.pogmaster WHERE pog_master_id = 2002"), "it's {a, b}");

    // The first 100 rows are keys 2001 to 2100, which leaves 2101 as the lowest key and 200 rows.
    std::vector<const CData*> gone(added.begin(), added.begin() + 100);
    ASSERT_TRUE(writer.WriteDeletes(gone)) << AsText(writer.GetLastError());
    EXPECT_EQ(Query("SELECT min(pog_master_id) || '/' || count(*) FROM tsydata.pogmaster"), "2101/200");
    // One row is no longer there: the delete fails, and in a transaction takes back the rest.
    Execute("DELETE FROM tsydata.pogmaster WHERE pog_master_id = 2150");
    ASSERT_TRUE(s_db->BeginTrans());
    // This range covers keys 2101 to 2300 and so includes 2150, which was deleted just above.
    std::vector<const CData*> more(added.begin() + 100, added.end());
    EXPECT_FALSE(writer.WriteDeletes(more));
    EXPECT_FALSE(writer.GetLastError().IsEmpty());
    s_db->Rollback();
    // 199 is the 200 rows left by the first delete less row 2150, whose removal was outside the
    // transaction and is not undone by the rollback.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster"), "199");
    // A row with nothing to insert is refused before any statement.
    CData empty(&m_def);
    EXPECT_FALSE(writer.WriteInserts({&empty}));
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster"), "199");
}

TEST_F(SavedRows, ColumnsSharedByTwoFieldsAreWrittenOnce)
{
    // Application fields 2 and 907 both name lv7_version_id.
    auto row = NewAssignment(801, 6, "shared");
    CDV version = Number(3);
    // Only one of the two fields is set here. PostgreSQL rejects an insert that names a column
    // twice, so the pair has to be reduced to one column, carrying the 3.
    ASSERT_TRUE(row->SetValue(Pog(907), &version, nullptr));
    ASSERT_TRUE(CDataSaver(s_db.get(), row.get()).Save());
    EXPECT_EQ(Query("SELECT lv7_version_id FROM tsydata.pogmaster WHERE pog_master_id = 801"), "3");
}

TEST_F(SavedRows, KeysOfSeveralColumnsSelectTheRow)
{
    // Both rows have master 5 and differ only in the session, so a delete that used the master
    // alone would remove them both.
    Execute("INSERT INTO tsydata.t_pogmaster (session_id, pog_master_id, valid) VALUES (1, 5, 1), (2, 5, 1)");
    CDataDef work(s_db.get(), s_map->GetTableNo("TSYDATA.T_POGMASTER"));
    CData row(&work);
    CDV session = Number(2), master = Number(5);
    // The two values only select the row to delete, so they are set untracked.
    row.TrackChanges(FALSE);
    row.SetValue(work.PrimaryKeys()[0], &session, nullptr);
    row.SetValue(work.PrimaryKeys()[1], &master, nullptr);
    row.MarkDeleted();
    ASSERT_TRUE(CDataSaver(s_db.get(), &row).Save());
    EXPECT_EQ(Query("SELECT string_agg(session_id::text, ',') FROM tsydata.t_pogmaster"), "1");
}

TEST_F(SavedRows, RowOfTwoTablesIsWrittenWholeOrNotAtAll)
{
    // Section 9002 is taken while master 9001 is free, so the row fails in one of its two tables
    // only. The master must be absent afterwards, whichever table is written first.
    Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name) VALUES (9002, 'taken')");
    CDataDef both(s_db.get(), HL_SECTION, 0x3);  // the section master and the section
    CData row(&both);
    CDV master = Number(9001), name = Textual("Front wall"), section = Number(9002);
    ASSERT_TRUE(row.SetValue(1701, &master, nullptr));
    ASSERT_TRUE(row.SetValue(1704, &name, nullptr));
    ASSERT_TRUE(row.SetValue(2701, &section, nullptr));
    row.MarkAdded();
    CDataSaver saver(s_db.get(), &row);
    EXPECT_FALSE(saver.Save(&row, 1, 7));
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7mast WHERE lv7mast_id = 9001"), "0");

    CDV free = Number(9003);
    // The failed save left the row new, so changing the section id is enough to send the same row
    // through the same saver again.
    ASSERT_TRUE(row.SetValue(2701, &free, nullptr));
    ASSERT_TRUE(saver.Save(&row, 1, 7)) << AsText(saver.GetLastError());
    EXPECT_EQ(Query("SELECT m.name || '/' || l.lv7loc_id FROM tsydata.lv7mast m, tsydata.lv7loc l "
                    "WHERE m.lv7mast_id = 9001 AND l.lv7loc_id = 9003"),
              "Front wall/9003");
    // One mark on the row covers both tables, so the master and the section have to go together.
    row.MarkDeleted();
    ASSERT_TRUE(saver.Save(&row, 1, 7));
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7mast WHERE lv7mast_id = 9001"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc WHERE lv7loc_id = 9003"), "0");
}

}  // namespace

TEST_F(SavedRows, RowWithoutItsKeyGetsANewOneAndAKeyWithAValueKeepsIt)
{
    std::unique_ptr<CData> first(m_def.NewData()), second(m_def.NewData());
    first->AddDefaultValues();
    CString key, other;
    // Defaults do not supply a key, so there is no key text until one is generated.
    ASSERT_FALSE(first->CreatePrimaryKey(key));
    ASSERT_TRUE(first->GeneratePrimaryKeys());
    ASSERT_TRUE(second->GeneratePrimaryKeys());
    ASSERT_TRUE(first->CreatePrimaryKey(key));
    ASSERT_TRUE(second->CreatePrimaryKey(other));
    // Both keys were generated before either row was saved, so a scheme that only looked at the
    // highest stored key would have given the same one twice.
    EXPECT_NE(AsText(key), AsText(other));

    CString again;
    // A second call succeeds without replacing the key, so generating keys is harmless for a row
    // that already has one.
    ASSERT_TRUE(first->GeneratePrimaryKeys());
    ASSERT_TRUE(first->CreatePrimaryKey(again));
    EXPECT_EQ(AsText(again), AsText(key));

    // The new key is one the table can store.
    CDV pog = Number(77), code = Textual("P-new");
    first->SetValue(Pog(895), &pog, nullptr);
    first->SetValue(Pog(892), &code, nullptr);
    first->MarkAdded();
    CDataSaver saver(s_db.get(), first.get());
    ASSERT_TRUE(saver.Save(first.get(), 1, 7)) << AsText(saver.GetLastError());
    EXPECT_EQ(Query("SELECT pog_master_id FROM tsydata.pogmaster WHERE pog_userid = 'P-new'"), AsText(key));
}

// Two planners read the same row; the first saves a change of its code. The second's change of
// the code is refused with the message and leaves the first's; its change of another column
// still saves.
TEST_F(SavedRows, AnUpdateOfAColumnAnotherUserChangedSinceTheReadIsRefused)
{
    Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_userid, approval_status) VALUES (1401, 'read', 0)");
    // A second connection plays the other user. It needs the schema map as well before rows can be
    // saved through it.
    CLorvantiDb other;
    ASSERT_TRUE(other.OpenEx(s_database->ConnectString().c_str(), CDatabase::noOdbcDialog));
    other.SetMap(s_map.get());
    // Both copies are read before either is saved, so each holds "read" as its stored code.
    auto first = ReadAssignment(1401), second = ReadAssignment(1401);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CDV firstCode = Textual("first"), secondCode = Textual("second");
    first->SetValue(Pog(892), &firstCode, nullptr);
    CObArray firstRows;
    firstRows.Add(first.get());
    ASSERT_TRUE(ODBCRecordset(s_db.get()).SaveBulk(firstRows, 2));

    second->SetValue(Pog(892), &secondCode, nullptr);
    CObArray secondRows;
    secondRows.Add(second.get());
    ODBCRecordset late(&other);
    // The second copy still stores "read" while the table holds "first". The update has to compare
    // the two, or it would silently overwrite the first planner's change.
    EXPECT_FALSE(late.SaveBulk(secondRows, 2));
    EXPECT_STREQ(late.GetLastError(), CRowWriter::kChangedByAnotherUser);
    EXPECT_EQ(Query("SELECT pog_userid FROM tsydata.pogmaster WHERE pog_master_id = 1401"), "first");

    auto third = ReadAssignment(1401);
    ASSERT_NE(third, nullptr);
    // This copy is read before the third change is saved, so its stored code "first" is out of
    // date by the time it is written.
    auto stale = ReadAssignment(1401);
    CDV approved = Number(1);
    stale->SetValue(Pog(904), &approved, nullptr);
    CDV code = Textual("third");
    third->SetValue(Pog(892), &code, nullptr);
    CObArray thirdRows;
    thirdRows.Add(third.get());
    ASSERT_TRUE(ODBCRecordset(s_db.get()).SaveBulk(thirdRows, 2));
    CObArray staleRows;
    staleRows.Add(stale.get());
    // Only the changed column is compared with its stored value. The approval is still 0 as read,
    // so the outdated code does not stand in the way, and it is not written back either.
    EXPECT_TRUE(ODBCRecordset(&other).SaveBulk(staleRows, 2)) << "another column than the one changed";
    EXPECT_EQ(Query("SELECT pog_userid || ' ' || approval_status FROM tsydata.pogmaster WHERE pog_master_id = 1401"),
              "third 1");
    other.Close();
}
