// Row definitions and rows on the schema map of a real schema database.
#include "Data.h"
#include "DataDef.h"

#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"
#include "DV.h"

#include "SchemaFixture.h"

#include <memory>
#include <vector>

namespace {

using DataRows = SchemaFixture;

// The definition takes its fields from the schema map for one level and entity. The key is
// expected first in the list because that is its place in the map.
TEST_F(DataRows, DefinitionOfALevelAndEntityHoldsItsFieldsInMapOrderWithItsKeys)
{
    CDataDef def(s_db.get(), HL_POGMASTER, 0x1000);
    const WORD key = Fid(894, 23, 0x1000);
    ASSERT_GT(def.GetNumFields(), 10);
    EXPECT_EQ(def.GetLevel(), HL_POGMASTER);
    EXPECT_EQ(def.GetEntity(), 0x1000u);
    EXPECT_EQ(def.GetFieldIds().front(), key);
    ASSERT_EQ(def.PrimaryKeys().GetSize(), 1);
    EXPECT_EQ(def.PrimaryKeys()[0], key);
    EXPECT_TRUE(def.HasField(Fid(899, 23, 0x1000)));
    EXPECT_FALSE(def.HasField(Fid(894, 7, 0x1000)));  // the same column at level 7 is another field
    ASSERT_NE(def.GetMapField(key), nullptr);
    EXPECT_EQ(AsText(def.GetMapField(key)->GetField()), "pog_master_id");

    int walked = 0;
    // In this form the caller holds the place in the walk, starting from null. An id of 0 ends it,
    // so 0 cannot serve as a field id.
    POSITION pos = nullptr;
    for (WORD id = def.GetFirstFieldId(pos); id; id = def.GetNextFieldId(pos))
        ++walked;
    EXPECT_EQ(walked, def.GetNumFields());
    walked = 0;
    // Without a position the definition itself remembers the place, so two walks of this kind over
    // one definition must not be nested.
    for (WORD id = def.GetFirstFieldId(); id; id = def.GetNextFieldId())
        ++walked;
    EXPECT_EQ(walked, def.GetNumFields());
}

TEST_F(DataRows, DefinitionOfATableTakesTheTablesLevelEntityAndFields)
{
    const int table = s_map->GetTableNo("TSYDATA.POGMASTER");
    // Given a table number alone, the definition has to find level and entity from the table. It
    // must then list the same fields in the same order as the one built from level and entity.
    CDataDef byTable(s_db.get(), table);
    CDataDef byLevel(s_db.get(), HL_POGMASTER, 0x1000);
    EXPECT_EQ(byTable.GetLevel(), HL_POGMASTER);
    EXPECT_EQ(byTable.GetEntity(), 0x1000u);
    EXPECT_EQ(byTable.GetFieldIds(), byLevel.GetFieldIds());

    // A table reached only by number: its two keys.
    CDataDef work(s_db.get(), s_map->GetTableNo("TSYDATA.T_POGMASTER"));
    EXPECT_EQ(work.PrimaryKeys().GetSize(), 2);
}

TEST_F(DataRows, DefinitionWithoutConnectionIsBuiltFieldByField)
{
    CDataDef def(nullptr, HL_SECTION, 0x2);
    EXPECT_EQ(def.GetNumFields(), 0);
    // The connection brings the map in which ids are looked up but adds no fields by itself: name
    // becomes the first field, and a single field is left after its removal.
    def.SetDb(s_db.get());
    const WORD name = Fid(73, 7, 2), code = Fid(67, 7, 2);
    EXPECT_TRUE(def.AddField(name));
    EXPECT_TRUE(def.AddField(code));
    EXPECT_FALSE(def.AddField(name));   // once
    EXPECT_FALSE(def.AddField(65000));  // unknown to the map
    // Fields keep the order in which they were added, so name comes before code.
    EXPECT_EQ(def.GetFirstFieldId(), name);
    EXPECT_EQ(def.GetNextFieldId(), code);
    EXPECT_EQ(def.GetNextFieldId(), 0);
    EXPECT_TRUE(def.DelField(name));
    EXPECT_FALSE(def.DelField(name));
    EXPECT_EQ(def.GetNumFields(), 1);
}

TEST_F(DataRows, RowTracksChangesWithThePreviousValue)
{
    CDataDef def(s_db.get(), HL_SECTION, 0x2);
    std::unique_ptr<CData> row(def.NewData());
    const WORD name = Fid(73, 7, 2);
    CDV previous;
    CDV loaded = Textual("Aisle 1 left");
    // With 1 as the last argument the value counts as loaded: it becomes both the current and the
    // stored value, and no change is recorded.
    ASSERT_TRUE(row->SetValue(name, &loaded, &previous, 1));  // as read
    EXPECT_FALSE(row->FieldChanged(name));
    EXPECT_FALSE(def.FieldChanged(name));
    CDV* before = nullptr;
    // True with a null pointer means that the field belongs to the row but has no previous value,
    // so a caller has to check both.
    EXPECT_TRUE(row->GetPreviousValue(name, before));
    EXPECT_EQ(before, nullptr);

    CDV edited = Textual("Aisle 1 right");
    ASSERT_TRUE(row->SetValue(name, &edited, &previous, 0));
    EXPECT_EQ(AsText(previous.GetString()), "Aisle 1 left");
    EXPECT_TRUE(row->FieldChanged(name));
    // The change is recorded in the definition as well as in the row, so the definition can tell
    // that a field was changed in a row made from it.
    EXPECT_TRUE(def.FieldChanged(name));
    ASSERT_TRUE(row->GetPreviousValue(name, before));
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(AsText(before->GetString()), "Aisle 1 left");
    ASSERT_NE(row->GetStoredValue(name), nullptr);
    EXPECT_EQ(AsText(row->GetStoredValue(name)->GetString()), "Aisle 1 left");

    // The same value again is no change; the value object may be its own previous holder.
    CDV same = Textual("Aisle 1 right");
    // Passing one object as both the new value and the holder must not clear it. False here means
    // that nothing changed, so a false result from SetValue is not necessarily a refusal.
    EXPECT_FALSE(row->SetValue(name, &same, &same, 0));
    EXPECT_EQ(AsText(same.GetString()), "Aisle 1 right");
    // Editing a value leaves the data state alone; the edit shows only in the change marks.
    EXPECT_EQ(row->GetDataState(), CData::dataUnchanged);

    row->ClearDataState();
    EXPECT_FALSE(row->FieldChanged(name));
}

// Reads between writes: each field given a value after earlier reads (set, loaded, copied in
// from another row, defaulted) is read back, and a field without one still answers none.
TEST_F(DataRows, ReadsSeeEveryFieldGivenAValueAfterEarlierReads)
{
    CDataDef def(s_db.get(), HL_SECTION, 0x2);
    std::unique_ptr<CData> row(def.NewData());
    const WORD name = Fid(73, 7, 2), code = Fid(67, 7, 2), kind = Fid(903, 7, 2);
    CDV value;
    // Reading before any value exists is deliberate: whatever the row remembers from this miss
    // must not hide the values set below.
    EXPECT_EQ(row->GetValue(name, &value), TSX_NONE);

    CDV text = Textual("Aisle 2");
    ASSERT_TRUE(row->SetValue(name, &text, nullptr, 0));
    ASSERT_EQ(row->GetValue(name, &value), TSX_STORED);
    EXPECT_EQ(AsText(value.GetString()), "Aisle 2");
    // Setting one field must not make its neighbour answer, so code still has no value here.
    EXPECT_EQ(row->GetValue(code, &value), TSX_NONE);

    CDV codeText = Textual("A2");
    ASSERT_TRUE(row->SetValue(code, &codeText, &value, 1));  // as read
    ASSERT_EQ(row->GetValue(code, &value), TSX_STORED);
    EXPECT_EQ(AsText(value.GetString()), "A2");
    ASSERT_EQ(row->GetValue(name, &value), TSX_STORED);
    EXPECT_EQ(AsText(value.GetString()), "Aisle 2");

    std::unique_ptr<CData> other(def.NewData());
    CDV kindText = Textual("M");
    ASSERT_TRUE(other->SetValue(kind, &kindText, nullptr, 0));
    // This miss comes just before the other row's values are added, so the read after it shows
    // that values copied in are found as well.
    EXPECT_EQ(row->GetValue(kind, &value), TSX_NONE);
    *row += *other;
    ASSERT_EQ(row->GetValue(kind, &value), TSX_STORED);
    EXPECT_EQ(AsText(value.GetString()), "M");

    // Defaults fill only fields without a value: the ones set keep theirs.
    std::unique_ptr<CData> blank(def.NewData());
    // The miss is again on purpose, this time ahead of the defaults.
    EXPECT_EQ(blank->GetValue(kind, &value), TSX_NONE);
    blank->AddDefaultValues();
    ASSERT_EQ(blank->GetValue(kind, &value), TSX_STORED);
    EXPECT_EQ(AsText(value.GetString()), "L");
    row->AddDefaultValues();
    ASSERT_EQ(row->GetValue(kind, &value), TSX_STORED);
    // The default for this field is "L", as the blank row shows, but "M" came from the other row
    // and stays.
    EXPECT_EQ(AsText(value.GetString()), "M");
}

// After a save the row's stored values are what it holds, however a value got in: a tracked
// change, an untracked set, a default, a value changed through its object, another row's
// values; the changes are listed while pending and none after.
TEST_F(DataRows, SavedRowHoldsEveryValueSetSinceItWasRead)
{
    CDataDef def(s_db.get(), HL_SECTION, 0x2);
    std::unique_ptr<CData> row(def.NewData());
    const WORD name = Fid(73, 7, 2), code = Fid(67, 7, 2);
    CDV read = Textual("read"), previous;
    ASSERT_TRUE(row->SetValue(name, &read, &previous, 1));
    ASSERT_TRUE(row->SetValue(code, &read, &previous, 1));
    auto stored = [&](WORD field) {
        const CDV* value = row->GetStoredValue(field);
        return value ? AsText(value->GetString()) : std::string("<none>");
    };

    CDV tracked = Textual("tracked");
    ASSERT_TRUE(row->SetValue(name, &tracked, nullptr));
    EXPECT_EQ(row->GetChangedFieldIds(), std::vector<WORD>{name});
    row->MarkSaved();
    EXPECT_EQ(stored(name), "tracked");
    EXPECT_FALSE(row->HasChanges());
    EXPECT_TRUE(row->GetChangedFieldIds().empty());

    row->TrackChanges(FALSE);
    CDV untracked = Textual("untracked");
    ASSERT_TRUE(row->SetValue(code, &untracked, nullptr));
    EXPECT_FALSE(row->HasChanges());
    // The untracked set changed the current value but not the stored one, and no change is listed.
    // MarkSaved therefore cannot rely on the list of changes alone to find what to store.
    EXPECT_EQ(stored(code), "read");
    row->MarkSaved();
    EXPECT_EQ(stored(code), "untracked");

    // Field hands out the row's own value object, so this write passes SetValue by and leaves no
    // mark. MarkSaved still has to pick it up.
    row->Field(name)->SetString("through the object");
    row->MarkSaved();
    EXPECT_EQ(stored(name), "through the object");

    // Tracking has to be on again here, because the values added from the other row are expected
    // to count as changes.
    row->TrackChanges(TRUE);
    std::unique_ptr<CData> other(def.NewData());
    CDV taken = Textual("taken");
    ASSERT_TRUE(other->SetValue(code, &taken, nullptr));
    *row += *other;
    EXPECT_TRUE(row->FieldChanged(code));
    EXPECT_EQ(row->GetChangedFieldIds(), std::vector<WORD>{code});
    row->MarkSaved();
    EXPECT_EQ(stored(code), "taken");
    EXPECT_FALSE(row->FieldChanged(code));

    // A blank row's defaults count as set.
    std::unique_ptr<CData> blank(def.NewData());
    blank->AddDefaultValues();
    blank->MarkSaved();
    // A field has a stored value exactly when it has a value, so fields without a default must
    // stay empty on both sides.
    for (WORD id : def.GetFieldIds())
        EXPECT_EQ(blank->GetStoredValue(id) != nullptr, blank->Field(id) != nullptr) << id;
}

TEST_F(DataRows, ValuesTakeTheFieldsTypeOrAreRefused)
{
    CDataDef def(s_db.get(), HL_SECTION, 0x2);
    std::unique_ptr<CData> row(def.NewData());
    const WORD version = Fid(2, 7, 2), store = Fid(7, 7, 2);
    CDV text = Textual("12");
    // The text "12" is converted to the type of the field on the way in, so it is read back as the
    // number 12.
    ASSERT_TRUE(row->SetValue(version, &text, nullptr));
    CDV value;
    const CMapField* field = nullptr;
    EXPECT_EQ(row->GetValue(version, &value, field), TSX_STORED);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetId(), version);
    long number = 0;
    ASSERT_TRUE(value.GetNum(&number));
    EXPECT_EQ(number, 12);
    EXPECT_EQ(value.GetType(), static_cast<DV_TYPE>(field->GetDataType()));

    CDV word = Textual("twelve");
    // "twelve" cannot be converted to the field's type, so it is refused.
    EXPECT_FALSE(row->SetValue(version, &word, nullptr));
    EXPECT_FALSE(row->SetValue(Fid(894, 23, 0x1000), &text, nullptr));  // not a field of the row

    // No value yet: the row does not answer and leaves the holder alone; a null value answers.
    CDV untouched = Number(5);
    EXPECT_EQ(row->GetValue(store, &untouched), TSX_NONE);
    ASSERT_TRUE(untouched.GetNum(&number));
    CDV null(DV_LONG);
    // A null that was read is a value in its own right: the field answers TSX_STORED with a null,
    // whereas a field that was never set answers TSX_NONE.
    ASSERT_TRUE(row->SetValue(store, &null, nullptr, 1));
    EXPECT_EQ(row->GetValue(store, &untouched), TSX_STORED);
    EXPECT_TRUE(untouched.IsNull());
    int isNull = 0;
    EXPECT_TRUE(row->IsNull(store, isNull));
    EXPECT_EQ(isNull, 1);
}

TEST_F(DataRows, UntrackedValuesAreSetWithoutMarks)
{
    CDataDef def(s_db.get(), HL_POGMASTER, 0x1000);
    CData row(&def);
    const WORD key = Fid(894, 23, 0x1000);
    row.TrackChanges(FALSE);
    CDV id = Number(31);
    ASSERT_TRUE(row.SetValue(key, &id, nullptr));
    // Switching tracking on again affects only later sets; the key set before it does not turn
    // into a change.
    row.TrackChanges(TRUE);
    EXPECT_FALSE(row.FieldChanged(key));
    EXPECT_FALSE(row.HasChanges());
}

TEST_F(DataRows, KeyTextsNeedEveryKeyFieldWithAValue)
{
    CDataDef work(s_db.get(), s_map->GetTableNo("TSYDATA.T_POGMASTER"));
    CData row(&work);
    CString key;
    EXPECT_FALSE(row.CreatePrimaryKey(key));
    CDV session = Number(7), master = Number(12);
    ASSERT_TRUE(row.SetValue(work.PrimaryKeys()[0], &session, nullptr));
    // One of two key fields is not enough, since a partial key text could stand for several rows.
    EXPECT_FALSE(row.CreatePrimaryKey(key));
    ASSERT_TRUE(row.SetValue(work.PrimaryKeys()[1], &master, nullptr));
    ASSERT_TRUE(row.CreatePrimaryKey(key));
    // The parts are joined with a bar in the order of PrimaryKeys, so session 7 and master 12 give
    // "7|12".
    EXPECT_EQ(AsText(key), "7|12");
    EXPECT_FALSE(row.CreateSecondaryKey(key));  // the table has no secondary key

    // A single key is the value's own key text.
    CDataDef section(s_db.get(), HL_SECTION, 0x2);
    CData sectionRow(&section);
    CDV id = Number(2044);
    ASSERT_TRUE(sectionRow.SetValue(Fid(1, 7, 2), &id, nullptr));
    ASSERT_TRUE(sectionRow.CreatePrimaryKey(key));
    EXPECT_EQ(AsText(key), AsText(id.GetString()));
}

TEST_F(DataRows, AColumnMappedTwiceEntersAKeyOnce)
{
    // The product master's id is mapped under two field ids; a position names the master by it.
    CDataDef master(s_db.get(), HL_PRODUCT, 0x1);
    // There are two key field ids but only one column behind them, so setting the first is enough
    // and the text is "101", not "101|101" and not a failure.
    ASSERT_EQ(master.PrimaryKeys().GetSize(), 2);
    CData masterRow(&master);
    CDV id = Number(101);
    ASSERT_TRUE(masterRow.SetValue(master.PrimaryKeys()[0], &id, nullptr));
    CString key;
    ASSERT_TRUE(masterRow.CreatePrimaryKey(key));
    EXPECT_EQ(AsText(key), "101");

    CDataDef position(s_db.get(), HL_PRODUCT, 0x2);
    CData positionRow(&position);
    ASSERT_TRUE(positionRow.SetValue(Fid(3, 10, 0x2), &id, nullptr));
    CString foreign;
    // The foreign key text is built the same way as the master's primary key text, so one can be
    // used to look up the other.
    ASSERT_TRUE(positionRow.CreateForeignKey(0x1, foreign));
    EXPECT_EQ(AsText(foreign), AsText(key));
}

TEST_F(DataRows, BlankRowsCopiesAndDefaults)
{
    CDataDef def(s_db.get(), HL_POGMASTER, 0x1000);
    std::unique_ptr<CData> row(def.NewData());
    const WORD approved = Fid(904, 23, 0x1000), code = Fid(892, 23, 0x1000);
    row->AddDefaultValues();
    CDV value;
    ASSERT_EQ(row->GetValue(approved, &value), TSX_STORED);
    EXPECT_EQ(AsText(value.GetString()), "0");
    EXPECT_EQ(row->GetValue(code, &value), TSX_NONE);  // no default

    CDV text = Textual("P-100");
    ASSERT_TRUE(row->SetValue(code, &text, nullptr));
    row->MarkAdded();
    // With 0 the blank row shares the definition of the row it came from, and values are not
    // copied.
    std::unique_ptr<CData> copy(row->NewBlankData(0));
    EXPECT_EQ(copy->GetDataDef(), &def);
    EXPECT_EQ(copy->GetValue(code, &value), TSX_NONE);
    *copy += *row;
    ASSERT_EQ(copy->GetValue(code, &value), TSX_STORED);
    EXPECT_EQ(AsText(value.GetString()), "P-100");
    // Values added from another row are recorded as changes in the receiving row, so a save would
    // write them.
    EXPECT_TRUE(copy->FieldChanged(code));
    EXPECT_EQ(copy->GetDataState(), CData::dataUnchanged);  // values only, not the state

    // With 1 the new row gets a definition of its own, with the same fields. The caller has to
    // delete it, as the end of this test does.
    std::unique_ptr<CData> owning(row->NewBlankData(1));
    ASSERT_NE(owning->GetDataDef(), &def);
    EXPECT_EQ(owning->GetDataDef()->GetFieldIds(), def.GetFieldIds());
    delete owning->GetDataDef();
}

TEST_F(DataRows, DataStatesOutsideTheKnownOnesAreIgnored)
{
    CDataDef def(s_db.get(), HL_POGMASTER, 0x1000);
    CData row(&def);
    row.MarkDeleted();
    EXPECT_EQ(row.GetDataState(), CData::dataDeleted);
    // 9 is not a known state, so the row keeps the deleted state it had.
    row.SetDataState(9);
    EXPECT_EQ(row.GetDataState(), CData::dataDeleted);
    row.MarkModified();
    EXPECT_EQ(row.GetDataState(), CData::dataChanged);
    row.SetDataState(CData::dataCopy);
    EXPECT_EQ(row.GetEntity(), 0x1000u);
}

}  // namespace

namespace {

TEST_F(DataRows, ParentValueIsTheForeignKeyToTheLevelAbove)
{
    CDataDef def(s_db.get(), HL_SECTION, 0x2);
    CData row(&def);
    HL_TYPE level = HL_NONE;
    CString key;
    EXPECT_FALSE(row.GetParentValue(level, key));
    CDV aisle = Number(55), store = Number(4);
    ASSERT_TRUE(row.SetValue(Fid(7, 7, 2), &store, nullptr));
    // A foreign key to some higher level is not enough: only the key to the level directly above
    // names the parent.
    EXPECT_FALSE(row.GetParentValue(level, key));  // the store is not the level above
    ASSERT_TRUE(row.SetValue(Fid(9, 7, 2), &aisle, nullptr));
    ASSERT_TRUE(row.GetParentValue(level, key));
    // The level is an output too. It starts as HL_NONE and is filled in along with the key.
    EXPECT_EQ(level, HL_LOCATION6);
    EXPECT_EQ(AsText(key), "55");
}

TEST_F(DataRows, CalculatedFieldsAnswerAsCalculated)
{
    CDataDef def(nullptr, HL_LOCATION1, 0x800);
    def.SetDb(s_db.get());
    ASSERT_TRUE(def.AddField(25226));
    CData row(&def);
    CDV value(DV_TEXT);
    // No value was set, yet the answer is not TSX_NONE: a calculated field reports itself as
    // calculated and hands back a null of the field's type in place of the text value passed in.
    EXPECT_EQ(row.GetValue(25226, &value), TSX_CALCULATED);
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(value.GetType(), static_cast<DV_TYPE>(def.GetMapField(25226)->GetDataType()));
}

// The fields of one stored column of one table, each with the others in definition order:
// names equal without regard to case (also outside ASCII), never a calculated field, never a
// field of another table or of no table.
TEST(DataDefinitionTwins, FieldsOnOneColumnOfOneTableAreEachOthersTwinsInDefinitionOrder)
{
    // Twins depend only on the map, so no connection is opened. The map is declared before the
    // object that points to it and is therefore destroyed after it.
    CSchemaMapping map;
    CLorvantiDb db;
    // All fields share one level and entity and so land in one definition; only the table, the
    // column name and the column type decide who is whose twin.
    auto add = [&](WORD id, int table, const char* column, int columnType = TSX_STORED) {
        CMapField::Row row;
        row.id = id;
        row.appId = id;
        row.level = 7;
        row.entity = 0x2;
        row.table = table;
        row.column = column;
        row.name = column;
        row.dataType = DV_DOUBLE;
        row.columnType = columnType;
        map.AddField(std::make_unique<CMapField>(row));
    };
    add(301, 70, "width");
    add(302, 70, "depth");
    add(303, 70, "WIDTH");
    add(304, 71, "width");                   // another table
    add(305, 70, "Width", TSX_CALCULATED);   // calculated
    add(306, 0, "width");                    // no table
    // The literal is split because a hex escape takes in as many hex digits as follow, and the "e"
    // would be read as one of them.
    add(307, 70, "Gr\xC3\xB6\xC3\x9F" "e");     // outside ASCII
    add(308, 70, "depth");
    // Only the accented vowel differs in case here, and it takes two bytes in UTF-8. Folding ASCII
    // letters alone would not match it with field 307.
    add(309, 70, "GR\xC3\x96\xC3\x9F" "E");
    add(310, 70, "wIdth");
    add(311, 70, "widths");
    db.SetMap(&map);
    CDataDef def(&db, static_cast<HL_TYPE>(7), 0x2);
    ASSERT_EQ(def.GetNumFields(), 11);
    const struct {
        WORD field;
        std::vector<WORD> twins;
    } cases[] = {
        {301, {303, 310}}, {303, {301, 310}}, {310, {301, 303}}, {302, {308}}, {308, {302}}, {307, {309}},
        {309, {307}},      {304, {}},         {305, {}},         {306, {}},    {311, {}},
    };
    // A field is left out of its own list: 301, 303 and 310 share a column, so 303 gets 301 and
    // 310, in that order.
    for (const auto& c : cases)
        EXPECT_EQ(def.GetTwins(c.field), c.twins) << "field " << c.field;
    // A copy and a field added later find the same twins.
    CDataDef copy(def);
    EXPECT_EQ(copy.GetTwins(301), (std::vector<WORD>{303, 310}));
    add(312, 70, "DEPTH");
    // The new field must show up among the twins of a field that was already there, so lists
    // worked out before the addition cannot be kept as they were.
    ASSERT_TRUE(copy.AddField(312));
    EXPECT_EQ(copy.GetTwins(302), (std::vector<WORD>{308, 312}));
    EXPECT_EQ(copy.GetTwins(312), (std::vector<WORD>{302, 308}));
}

// On the real map, every definition of a level finds the twins a comparison of every pair
// of its fields finds.
TEST_F(DataRows, EveryLevelsTwinsAreThoseOfAComparisonOfEveryPair)
{
    int withTwins = 0;
    for (int level = 1; level <= 30; ++level) {
        // With every bit of the entity mask set, the definition takes in the fields of all
        // entities of the level.
        CDataDef def(s_db.get(), static_cast<HL_TYPE>(level), 0xFFFFFFFFu);
        const std::vector<WORD>& ids = def.GetFieldIds();
        for (size_t i = 0; i < ids.size(); ++i) {
            const CMapField* a = def.GetMapFieldAt(i);
            std::vector<WORD> expected;
            // Walking j upwards collects the expected ids in definition order, which matters
            // because the vectors are compared element by element.
            for (size_t j = 0; j < ids.size(); ++j) {
                const CMapField* b = def.GetMapFieldAt(j);
                // Testing one table number against 0 is enough, since the next condition requires
                // the other to be equal.
                if (i != j && a->GetTable() != 0 && a->GetTable() == b->GetTable() &&
                    a->GetColumnType() != TSX_CALCULATED && b->GetColumnType() != TSX_CALCULATED &&
                    a->GetField().CompareNoCase(b->GetField()) == 0)
                    expected.push_back(ids[j]);
            }
            EXPECT_EQ(def.GetTwins(ids[i]), expected) << "level " << level << " field " << ids[i];
            withTwins += !expected.empty();
        }
    }
    // Without at least one field that has twins, the comparisons above would pass on empty lists
    // and prove nothing.
    EXPECT_GT(withTwins, 0);
}

}  // namespace
