/*
 * Keeps one row's values together with their stored and previous states. Entries sorted by field
 * id point to positions in chunks of values; chunks do not move, so references to values survive
 * the adding of fields, while references to entries may not. The definition tells which fields
 * exist and which share a column, and SetValue and Load write such twins together. An edit sets
 * the stored value aside before overwriting it; a load or MarkSaved makes the current value the
 * stored one. Keys and the parent are worked out from the held values.
 */
#include "Data.h"

#include "DataDef.h"
#include "IdGen.h"
#include "LorvantiDb.h"
#include "PendingRows.h"

#include "Hierarchy.h"
#include "MapField.h"
#include "MapRules.h"
#include "SchemaMapping.h"

#include "afxdb.h"

#include <algorithm>
#include <atomic>

IMPLEMENT_DYNAMIC(CData, CObject)

namespace {

// value as a value of the field's type; nullopt when it does not convert.
std::optional<CDV> Converted(const CDV& value, const CMapField& field)
{
    CDV result(static_cast<DV_TYPE>(field.GetDataType()), static_cast<FMT_TYPE>(field.GetFormatType()));
    // The result already has the field's type and format, so null comes back as a typed null. A
    // bad value is null too and comes back as plain null.
    if (value.IsNull())
        return result;
    // An equal or absent field type takes the value unchanged, with the field's format in place of
    // the value's own.
    if (result.GetType() == DV_NONE || result.GetType() == value.GetType()) {
        result = value;
        result.SetFormatType(static_cast<FMT_TYPE>(field.GetFormatType()));
        return result;
    }
    double number = 0;
    // Numbers pass directly, because key text would cut a double to fifteen digits.
    if (result.IsNumeric() && value.GetNum(&number)) {
        result.SetNum(number);
        return result;
    }
    if (result.IsDate() && value.IsDate()) {
        result.SetDate(value.GetDateTime());
        return result;
    }
    // What remains goes through key text: the text 12 fits a number field, while the text abc does
    // not and gives nullopt.
    if (!result.SetString(value.GetString()))
        return std::nullopt;
    return result;
}

// Same value and same null state.
bool Same(const CDV& a, const CDV& b) { return a.IsNull() == b.IsNull() && a.Compare(b) == 0; }

// A default of the map (an SQL literal: a number or a quoted text) as text; empty for none
// or for an expression.
bool DefaultText(const CString& sql, CString& text)
{
    CString value = sql;
    value.Trim();
    if (value.IsEmpty())
        return false;
    // A quoted literal loses its outer quotes and halves the doubled inner ones: 'it''s' gives
    // it's. The length test keeps a lone quote from passing as both ends.
    if (value.GetLength() >= 2 && value[0] == '\'' && value[value.GetLength() - 1] == '\'') {
        text = value.Mid(1, value.GetLength() - 2);
        text.Replace("''", "'");
        return true;
    }
    char* end = nullptr;
    // strtod has to consume the whole text, so 0 and 1.5 pass while a function call such as
    // GETDATE() gives no default.
    std::strtod(value, &end);
    if (!end || *end != '\0')
        return false;
    text = value;
    return true;
}

}  // namespace

namespace {

enum RowMark : std::uint16_t {
    markChanged = 1,   // a tracked change is pending: listed in m_changed
    markUnstored = 2,  // the value may differ from the stored one
    markStored = 4,    // the stored value is known: the value itself, or apart while unstored
    markPrevious = 8,  // the previous value is kept
};

// A position that stands for no value; an entry has it until a stored or previous value is first
// kept.
const std::uint32_t kNowhere = 0xFFFFFFFFu;

// Shared by the rows of the process, hence atomic. Relaxed access keeps the count exact but gives
// no ordering with the row data itself.
std::atomic<unsigned long> g_rowChanges{0};

void CountRowChange()
{
    g_rowChanges.fetch_add(1, std::memory_order_relaxed);
}

CDV BlankOf(const CMapField& field)
{
    return CDV(static_cast<DV_TYPE>(field.GetDataType()), static_cast<FMT_TYPE>(field.GetFormatType()));
}

}  // namespace

// A header with raw room for capacity values behind it in the same allocation; the first used of
// them are constructed objects.
struct CData::Chunk {
    Chunk* next;
    std::uint32_t capacity;
    std::uint32_t used;
    CDV* Values() { return reinterpret_cast<CDV*>(this + 1); }
};

CData::CData(CDataDef* pDef) : m_pDef(pDef) {}

CData::~CData()
{
    // Forget runs first, while the row still has its values.
    pendingrows::Forget(this);
    CountRowChange();
    for (Chunk* chunk = m_chunks; chunk;) {
        Chunk* next = chunk->next;
        // The values were built with placement new, so each is destroyed by hand before the raw
        // memory is freed. The room beyond used holds no objects.
        for (std::uint32_t i = 0; i < chunk->used; ++i)
            chunk->Values()[i].~CDV();
        ::operator delete(chunk);
        chunk = next;
    }
}

// A position counts through the chunks in order: with chunks of 1 and 4 values, position 3 is
// index 2 of the second. It must be one that NewPosition gave out for this row.
CDV& CData::At(std::uint32_t position) const
{
    Chunk* chunk = m_chunks;
    while (position >= chunk->capacity) {
        position -= chunk->capacity;
        chunk = chunk->next;
    }
    return chunk->Values()[position];
}

// Appends a value and returns its position. Full chunks stay where they are and a new one is
// linked behind, so references to values hold, and value may itself be one of this row's values.
std::uint32_t CData::NewPosition(const CDV& value)
{
    // Values() starts right behind the header, so the header's size must be a multiple of the
    // value's alignment, or the values would be misaligned.
    static_assert(sizeof(Chunk) % alignof(CDV) == 0, "values follow the chunk's header");
    Chunk** link = &m_chunks;
    std::uint32_t before = 0;
    while (*link && (*link)->used == (*link)->capacity) {
        before += (*link)->capacity;
        link = &(*link)->next;
    }
    // Without a larger hint from the definition the capacities run 1, 4, 5, 10: a new chunk has as
    // much room as those before it together, but at least 4.
    if (!*link) {
        // The first chunk takes as many values as the definition's rows have held; later ones
        // double the row's room.
        std::uint32_t capacity = before ? std::max<std::uint32_t>(before, 4) : 1;
        if (!before && m_pDef)
            capacity = std::max<std::uint32_t>(capacity, m_pDef->m_valuesPerRow.load(std::memory_order_relaxed));
        void* memory = ::operator new(sizeof(Chunk) + capacity * sizeof(CDV));
        *link = new (memory) Chunk{nullptr, capacity, 0};
    }
    Chunk* chunk = *link;
    // used grows only after the constructor has returned, so a copy that throws leaves no unbuilt
    // value counted.
    new (chunk->Values() + chunk->used) CDV(value);
    const std::uint32_t position = before + chunk->used++;
    m_positions = position + 1;
    return position;
}

CData::Entry* CData::Find(WORD fieldId)
{
    // The binary search needs m_entries sorted by id, an order that Slot keeps when it inserts.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), fieldId,
                               [](const Entry& entry, WORD id) { return entry.id < id; });
    return it != m_entries.end() && it->id == fieldId ? &*it : nullptr;
}

const CData::Entry* CData::Find(WORD fieldId) const
{
    return const_cast<CData*>(this)->Find(fieldId);
}

// Gives a field's entry, creating it with an untyped null value and no marks when there is none.
// An insertion may move the entries, so Entry references and pointers obtained earlier must not be
// used afterwards; references to values still hold.
CData::Entry& CData::Slot(WORD fieldId)
{
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), fieldId,
                               [](const Entry& entry, WORD id) { return entry.id < id; });
    if (it != m_entries.end() && it->id == fieldId)
        return *it;
    const std::uint32_t position = NewPosition(CDV());
    if (m_entries.empty() && m_pDef) {
        // Room at once for as many fields as the definition's rows have held.
        const std::uint32_t expected = m_pDef->m_valuesPerRow.load(std::memory_order_relaxed);
        m_entries.reserve(std::max<std::uint32_t>(expected, 1));
        // reserve may invalidate the iterator, so the insertion point is taken anew; in an empty
        // list it is the start.
        it = m_entries.begin();
    }
    it = m_entries.insert(it, Entry{fieldId, 0, position, kNowhere, kNowhere});
    if (m_pDef) {
        // New rows of the definition make room for this many values at once.
        const auto count = static_cast<std::uint32_t>(m_entries.size());
        std::uint32_t seen = m_pDef->m_valuesPerRow.load(std::memory_order_relaxed);
        // Another thread may change the hint in between. The exchange then fails and reloads seen,
        // and the test runs again, so a larger hint is not lowered. A count above 64 does not
        // raise it.
        while (count > seen && count <= 64 &&
               !m_pDef->m_valuesPerRow.compare_exchange_weak(seen, count, std::memory_order_relaxed)) {
        }
    }
    return *it;
}

void CData::KeepPrevious(Entry& entry, const CDV& previous)
{
    // The position is made once and overwritten afterwards, so repeated edits do not make the row
    // grow.
    if (entry.previous == kNowhere)
        entry.previous = NewPosition(previous);
    else
        At(entry.previous) = previous;
    entry.marks |= markPrevious;
}

void CData::KeepStored(Entry& entry, const CDV& stored)
{
    if (entry.stored == kNowhere)
        entry.stored = NewPosition(stored);
    else
        At(entry.stored) = stored;
}

// Declares the current value to be the stored one. A copy at entry.stored stays allocated for
// reuse but is not read while markUnstored is clear.
void CData::MarkStored(Entry& entry)
{
    entry.marks = static_cast<std::uint16_t>((entry.marks | markStored) & ~markUnstored);
}

// Two equal readings tell that no change was counted in between. The difference is no number of
// changes: a SetValue refused for its type counts too, and a load through SetValue counts twice.
unsigned long CData::ChangeCount()
{
    return g_rowChanges.load(std::memory_order_relaxed);
}

// Values of fields the new definition lacks stay in the row, but PeekValue and the other lookups
// that ask the definition do not show them.
void CData::SetDataDef(CDataDef* pDef)
{
    // Values are kept by field id, so they need no remapping.
    m_pDef = pDef;
    CountRowChange();
}

DWORD CData::GetEntity() const { return m_pDef ? m_pDef->GetEntity() : 0; }

HL_TYPE CData::GetLevel() const { return m_pDef ? m_pDef->GetLevel() : HL_NONE; }

void CData::SetDataState(int state)
{
    CountRowChange();
    // A state outside the range is ignored and the old one stays.
    if (state >= dataUnchanged && state <= dataCopy)
        m_nDataState = state;
}

void CData::ClearDataState()
{
    CountRowChange();
    m_nDataState = dataUnchanged;
    // Only the change marks go. Stored copies remain, so GetStoredValue still gives the database's
    // value, whereas MarkSaved puts the current value in its place.
    for (WORD id : m_changed)
        if (Entry* entry = Find(id))
            entry->marks &= static_cast<std::uint16_t>(~markChanged);
    m_changed.clear();
}

void CData::MarkChanged(Entry& entry)
{
    // The mark guards the list: a field edited twice is listed once.
    if (!(entry.marks & markChanged))
        m_changed.push_back(entry.id);
    entry.marks |= markChanged;
}

// Has to run before the value is overwritten, because it copies the current value away as the
// stored one. The copy is made on the first edit alone: a value loaded as 5, set to 7 and then to
// 9 keeps 5 as stored, while its previous value is 7. An entry whose stored value is unknown just
// gets the mark.
void CData::MarkUnstored(Entry& entry)
{
    if ((entry.marks & (markUnstored | markStored)) == markStored)
        KeepStored(entry, ValueOf(entry));
    entry.marks |= markUnstored;
}

void CData::ClearChanged(Entry& entry)
{
    if (!(entry.marks & markChanged))
        return;
    entry.marks &= static_cast<std::uint16_t>(~markChanged);
    auto listed = std::find(m_changed.begin(), m_changed.end(), entry.id);
    if (listed != m_changed.end())
        m_changed.erase(listed);
}

BOOL CData::HasField(WORD fieldId) const { return m_pDef && m_pDef->HasField(fieldId); }

// The field goes into the definition, so rows that share it gain the field too. The row itself
// gets no entry until a value is set.
BOOL CData::AddField(WORD fieldId)
{
    CountRowChange();
    if (!m_pDef)
        return FALSE;
    return m_pDef->HasField(fieldId) || m_pDef->AddField(fieldId);
}

WORD CData::GetFirstFieldId() const { return m_pDef ? m_pDef->GetFirstFieldId() : 0; }

WORD CData::GetNextFieldId() const { return m_pDef ? m_pDef->GetNextFieldId() : 0; }

// Points to the held value without copying it. pField is set whenever the definition knows the
// field, even if TSX_NONE then tells that no value is held.
TSX_COLUMN_TYPE CData::PeekValue(WORD fieldId, const CDV*& pValue, const CMapField*& pField) const
{
    pValue = nullptr;
    pField = m_pDef ? m_pDef->GetMapField(fieldId) : nullptr;
    if (!pField)
        return TSX_NONE;
    const Entry* entry = Find(fieldId);
    if (entry)
        pValue = &ValueOf(*entry);
    const int columnType = pField->GetColumnType();
    // A calculated field answers with its type even when no value is held; pValue is null then,
    // and callers have to test it.
    if (columnType == TSX_CALCULATED)
        return TSX_CALCULATED;
    if (!entry)
        return TSX_NONE;
    return columnType == TSX_OTHER ? TSX_OTHER : TSX_STORED;
}

TSX_COLUMN_TYPE CData::GetValue(WORD fieldId, CDV* pValue, const CMapField*& pField) const
{
    const CDV* pHeld = nullptr;
    const TSX_COLUMN_TYPE type = PeekValue(fieldId, pHeld, pField);
    // A calculated field without a value reads as a typed null. On TSX_NONE the caller's *pValue
    // keeps what it had.
    if (pValue && type == TSX_CALCULATED)
        *pValue = pHeld ? *pHeld : BlankOf(*pField);
    else if (pValue && type != TSX_NONE)
        *pValue = *pHeld;
    return type;
}

std::optional<CDV> CData::ConvertValue(const CDV& value, const CMapField& field)
{
    return Converted(value, field);
}

TSX_COLUMN_TYPE CData::GetValue(WORD fieldId, CDV* pValue) const
{
    const CMapField* field = nullptr;
    return GetValue(fieldId, pValue, field);
}

BOOL CData::SetValue(WORD fieldId, const CDV* pValue, CDV* pPrevious, int flag)
{
    const CMapField* field = nullptr;
    return SetValue(fieldId, pValue, pPrevious, field, flag);
}

// A non-zero flag tells that the value is the database's, so it counts as stored and not as a
// pending edit. FALSE can mean an unknown field, a null pointer or a failed conversion, but also
// an edit equal to the held value.
BOOL CData::SetValue(WORD fieldId, const CDV* pValue, CDV* pPrevious, const CMapField*& pField, int flag)
{
    pField = m_pDef ? m_pDef->GetMapField(fieldId) : nullptr;
    if (!pField || !pValue)
        return FALSE;
    CountRowChange();
    // Load keeps no copy of the old value, so a caller that asks for it takes the longer path
    // below.
    if (flag && !pPrevious)
        return Load(fieldId, *pValue, *pField);
    // Conversion comes before the first write, so a value that does not fit leaves the row as it
    // was.
    std::optional<CDV> value = Converted(*pValue, *pField);
    if (!value)
        return FALSE;
    const Entry* held = Find(fieldId);
    // A copy, since the value is overwritten in place below. A field without an entry reports a
    // typed null.
    CDV old = held ? ValueOf(*held) : BlankOf(*pField);
    if (pPrevious)
        *pPrevious = old;
    // The test needs an entry: setting null on a field that has none still creates one.
    if (!flag && held && Same(old, *value))
        return FALSE;
    // Fields on the same column hold the same value.
    std::vector<WORD> ids = m_pDef->GetTwins(fieldId);
    // The field's own id goes in front, so one loop writes the field and its twins.
    ids.insert(ids.begin(), fieldId);
    for (WORD id : ids) {
        const CMapField* field = m_pDef->GetMapField(id);
        const Entry* at = Find(id);
        const bool track = !flag && m_bTrack;
        // Taken before Slot is called, which may move the entries and leave at pointing nowhere.
        CDV before = !track ? CDV() : at ? ValueOf(*at) : BlankOf(*field);
        std::optional<CDV> twin = id == fieldId ? value : Converted(*value, *field);
        Entry& slot = Slot(id);
        // Must precede the assignment, while the slot still holds the value to set aside.
        if (!flag)
            MarkUnstored(slot);
        // A twin whose type cannot take the value holds it in the type of the field that was set.
        ValueOf(slot) = twin ? *twin : *value;
        if (flag) {
            MarkStored(slot);
            // A value from the database ends the field's pending change, and its previous value
            // goes with it.
            slot.marks &= static_cast<std::uint16_t>(~markPrevious);
            ClearChanged(slot);
            continue;
        }
        // Without tracking, the new value and its unstored mark remain, but the field is not
        // listed as changed.
        if (track) {
            KeepPrevious(slot, before);
            MarkChanged(slot);
            m_pDef->MarkFieldChanged(id);
        }
    }
    return TRUE;
}

// A value as the database holds it, for a load: the result of the general path, without the
// copies it makes for the previous value and the tracking.
BOOL CData::Load(WORD fieldId, const CDV& value, const CMapField& field)
{
    CountRowChange();
    const auto type = static_cast<DV_TYPE>(field.GetDataType());
    const auto format = static_cast<FMT_TYPE>(field.GetFormatType());
    std::optional<CDV> converted;
    // Only a non-null value of another type needs converting. This is done before Slot, so a
    // failed load adds no entry.
    if (!value.IsNull() && type != DV_NONE && type != value.GetType()) {
        converted = Converted(value, field);
        if (!converted)
            return FALSE;
    }
    auto loaded = [this](Entry& entry) {
        MarkStored(entry);
        entry.marks &= static_cast<std::uint16_t>(~markPrevious);
        ClearChanged(entry);
    };
    Entry& slot = Slot(fieldId);
    CDV& held = ValueOf(slot);  // stays put while entries are added
    // A held value of the right type is cleared in place; a fresh slot has no type yet and is
    // assigned a typed null.
    if (value.IsNull() && held.GetType() == type) {
        held.SetNull();
        held.SetFormatType(format);
    } else if (value.IsNull()) {
        held = CDV(type, format);
    } else if (converted) {
        held = *converted;
    } else {
        held = value;
        held.SetFormatType(format);
    }
    // Must run before the Slot calls for the twins, which may move the entries and invalidate
    // slot.
    loaded(slot);
    // Fields on the same column hold the same value.
    for (WORD twin : m_pDef->GetTwins(fieldId)) {
        const CMapField* pTwin = m_pDef->GetMapField(twin);
        std::optional<CDV> twinValue = pTwin ? Converted(held, *pTwin) : std::nullopt;
        Entry& other = Slot(twin);
        ValueOf(other) = twinValue ? *twinValue : held;
        loaded(other);
    }
    return TRUE;
}

// The result tells whether the row holds the field at all, and isNull is written only on TRUE. A
// field without an entry gives FALSE and is not reported as null.
BOOL CData::IsNull(WORD fieldId, int& isNull) const
{
    if (!HasField(fieldId))
        return FALSE;
    const Entry* entry = Find(fieldId);
    if (!entry)
        return FALSE;
    isNull = ValueOf(*entry).IsNull() ? 1 : 0;
    return TRUE;
}

BOOL CData::GetPreviousValue(WORD fieldId, CDV*& pPrevious)
{
    pPrevious = nullptr;
    if (!HasField(fieldId))
        return FALSE;
    const Entry* entry = Find(fieldId);
    // Both marks are tested because ClearDataState drops the change mark but leaves the previous
    // value marked. Without a pending change the result is still TRUE, with a null pointer.
    if (entry && (entry->marks & markChanged) && (entry->marks & markPrevious))
        pPrevious = &At(entry->previous);
    return TRUE;
}

// A write through the pointer bypasses what SetValue does: conversion, twins and the change mark.
// The pointer holds while fields are added, since values do not move.
CDV* CData::Field(WORD fieldId)
{
    Entry* entry = Find(fieldId);
    if (!entry || !HasField(fieldId))
        return nullptr;
    // The caller may change the value through the pointer.
    MarkUnstored(*entry);
    // Counted as the pointer is handed out, because later writes through it cannot be seen here.
    CountRowChange();
    return &ValueOf(*entry);
}

const CDV* CData::Field(WORD fieldId) const
{
    const Entry* entry = Find(fieldId);
    return entry && HasField(fieldId) ? &ValueOf(*entry) : nullptr;
}

BOOL CData::FieldChanged(WORD fieldId) const
{
    const Entry* entry = Find(fieldId);
    return entry && (entry->marks & markChanged);
}

// Null means that the stored value is unknown, as for a field that was set but not loaded or
// saved. A stored null comes back as a pointer to a null value.
const CDV* CData::GetStoredValue(WORD fieldId) const
{
    const Entry* entry = Find(fieldId);
    if (!entry || !(entry->marks & markStored))
        return nullptr;
    return (entry->marks & markUnstored) ? &At(entry->stored) : &ValueOf(*entry);
}

void CData::MarkSaved()
{
    CountRowChange();
    for (Entry& entry : m_entries) {
        // The current value now counts as the database's, for defaults and untracked edits too, so
        // this belongs after a successful write.
        if (entry.marks & markUnstored)
            MarkStored(entry);
        entry.marks &= static_cast<std::uint16_t>(~(markChanged | markPrevious));
    }
    m_changed.clear();
    m_nDataState = dataUnchanged;
}

// The new row starts without values. When it shares the definition, a field added through either
// row is there for both.
CData* CData::NewBlankData(int bOwnDefinition) const
{
    if (!m_pDef)
        return new CData(nullptr);
    return new CData(bOwnDefinition ? new CDataDef(*m_pDef) : m_pDef);
}

// Takes over the other row's values with their stored, previous and change states. Fields this
// definition does not have are skipped, and values arrive without conversion to this definition's
// types.
CData& CData::operator+=(const CData& other)
{
    if (&other == this)
        return *this;
    CountRowChange();
    for (const Entry& theirs : other.m_entries) {
        if (!HasField(theirs.id))
            continue;
        Entry& mine = Slot(theirs.id);
        ValueOf(mine) = other.ValueOf(theirs);
        if (theirs.marks & markPrevious)
            KeepPrevious(mine, other.At(theirs.previous));
        else
            mine.marks &= static_cast<std::uint16_t>(~markPrevious);
        if (const CDV* stored = other.GetStoredValue(theirs.id)) {
            KeepStored(mine, *stored);
            // The stored value is kept apart even when it equals the current one, hence both
            // marks.
            mine.marks |= markStored | markUnstored;
        } else {
            // If the other row does not know its stored value, it becomes unknown here too, even
            // if this row knew one.
            mine.marks = static_cast<std::uint16_t>((mine.marks & ~markStored) | markUnstored);
        }
        if (!(theirs.marks & markChanged)) {
            ClearChanged(mine);
            continue;
        }
        MarkChanged(mine);
        if (m_pDef)
            m_pDef->MarkFieldChanged(theirs.id);
    }
    return *this;
}

void CData::AddDefaultValues()
{
    CountRowChange();
    if (!m_pDef)
        return;
    for (WORD id : m_pDef->GetFieldIds()) {
        // An entry that holds null counts as set and keeps its null.
        if (Find(id))
            continue;
        const CMapField* field = m_pDef->GetMapField(id);
        CString text;
        if (!field || !DefaultText(field->GetDefaultValue(), text))
            continue;
        CDV value = BlankOf(*field);
        // A default that does not convert to the field's type is passed over, and the field gets
        // no entry.
        if (!value.SetString(text))
            continue;
        Entry& slot = Slot(id);
        ValueOf(slot) = value;
        // The slot is new and has no stored value, so marking it after the write copies nothing.
        // The default counts as unstored but is not listed as changed.
        MarkUnstored(slot);
    }
}

// Finds the level above the row's own and reads the parent's key from the foreign key field that
// names that level. level and key are written only on TRUE.
BOOL CData::GetParentValue(HL_TYPE& level, CString& key) const
{
    const CSchemaMapping* map = m_pDef ? m_pDef->GetMap() : nullptr;
    if (!map)
        return FALSE;
    // Asked of every row a load reads: the hierarchies and keys are read where the map keeps
    // them, not copied.
    const CSchemaMapping* hierarchies = CSchemaMapping::GetCurrent();
    int hierarchy = 0;
    HL_TYPE parent = m_pDef->GetLevel();
    bool found = false;
    // The first hierarchy with a level above the row's wins, in this order. found also implies
    // that hierarchies is not null, which the loop below relies on.
    for (int type : {CHierarchy::Location, CHierarchy::Product, CHierarchy::Time}) {
        if (hierarchies && hierarchies->GetLevelAbove(type, m_pDef->GetLevel(), parent)) {
            hierarchy = type;
            found = true;
            break;
        }
    }
    if (!found)
        return FALSE;
    const CObList* keys = map->GetForeignKeys(m_pDef->GetLevel(), m_pDef->GetEntity());
    if (!keys)
        return FALSE;
    // A sub-fixture whose fixture key is empty hangs straight on its section (a fixture assembly
    // of sub-fixtures alone). Elsewhere a missing level leaves the row without a parent.
    for (;;) {
        bool named = false;
        for (POSITION pos = keys->GetHeadPosition(); pos;) {
            const auto* foreign = static_cast<const CMapForeignKey*>(keys->GetNext(pos));
            if (foreign->GetForeignLevel() != parent)
                continue;
            named = true;
            const Entry* entry = Find(foreign->GetField());
            // Several foreign keys may name the same level; the first one that holds a value is
            // taken.
            if (entry && !ValueOf(*entry).IsNull() && HasField(foreign->GetField())) {
                level = parent;
                key = ValueOf(*entry).GetString();
                return TRUE;
            }
        }
        const bool subFixture = hierarchy == CHierarchy::Location && m_pDef->GetLevel() == HL_SUBFIXTURE;
        // parent is both input and output of GetLevelAbove, so each round climbs one level. The
        // climb ends when no foreign key names the level or parent has reached HL_SECTION.
        if (!named || !subFixture || parent <= HL_SECTION || !hierarchies->GetLevelAbove(hierarchy, parent, parent))
            return FALSE;
    }
}

// Joins the parts with a bar, so 12 and A7 give 12|A7. A missing or null part gives FALSE and
// leaves key as it was, so no partial key gets out.
BOOL CData::KeyText(const CWordArray& fields, CString& key) const
{
    if (fields.GetSize() == 0)
        return FALSE;
    // A column mapped under several field ids is one key column: it enters the key once, so
    // that a row's own key and a foreign key naming it read alike.
    auto twinOfEarlier = [&](INT_PTR at) {
        if (!m_pDef)
            return false;
        const std::vector<WORD>& twins = m_pDef->GetTwins(fields[at]);
        // Only earlier fields are searched, so the first of several twins stays and the later ones
        // drop out.
        for (INT_PTR i = 0; i < at; ++i) {
            if (std::find(twins.begin(), twins.end(), fields[i]) != twins.end())
                return true;
        }
        return false;
    };
    CString text;
    bool first = true;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        if (twinOfEarlier(i))
            continue;
        const Entry* entry = Find(fields[i]);
        if (!entry || ValueOf(*entry).IsNull())
            return FALSE;
        if (!first)
            text += "|";
        text += ValueOf(*entry).GetString();
        first = false;
    }
    key = text;
    return TRUE;
}

BOOL CData::CreatePrimaryKey(CString& key) const { return m_pDef && KeyText(m_pDef->PrimaryKeys(), key); }

// Fills the missing key parts and keeps those already set. A failure midway returns FALSE, but
// parts filled before it remain in the row.
BOOL CData::GeneratePrimaryKeys()
{
    if (!m_pDef || !m_pDef->GetDb() || m_pDef->PrimaryKeys().GetSize() == 0)
        return FALSE;
    CIdGen ids(m_pDef->GetDb());
    const CWordArray& keys = m_pDef->PrimaryKeys();
    try {
        for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
            // SetValue fills twins as well, so a second key field on the same column finds its
            // value here and draws no second id.
            const Entry* entry = Find(keys[i]);
            if (entry && !ValueOf(*entry).IsNull())
                continue;
            const CMapField* field = m_pDef->GetMapField(keys[i]);
            if (!field)
                return FALSE;
            CDV id(DV_TEXT);
            id.SetString(ids.GetNextId(field->GetTable(), 0));
            // The id goes in as text and is converted to the field's type. Without a flag it
            // counts as an ordinary edit, not as stored.
            if (!SetValue(keys[i], &id, nullptr))
                return FALSE;
        }
    } catch (CDBException* e) {
        // MFC exceptions caught by pointer are freed with Delete; the caller sees just the FALSE.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CData::CreateSecondaryKey(CString& key) const { return m_pDef && KeyText(m_pDef->SecondaryKeys(), key); }

BOOL CData::CreateForeignKey(DWORD entity, CString& key) const
{
    if (!m_pDef)
        return FALSE;
    // A column mapped under several field ids is one key column: it enters the key once.
    CWordArray fields;
    auto taken = [&](WORD fieldId) {
        for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
            const std::vector<WORD>& twins = m_pDef->GetTwins(fields[i]);
            if (fields[i] == fieldId || std::find(twins.begin(), twins.end(), fieldId) != twins.end())
                return true;
        }
        return false;
    };
    const CWordArray& foreign = m_pDef->ForeignKeys();
    for (INT_PTR i = 0; i < foreign.GetSize(); ++i) {
        const CMapField* field = m_pDef->GetMapField(foreign[i]);
        // entity works as a bit mask: a field takes part when its link entity shares at least one
        // bit with it.
        if (field && (field->GetLinkEntity() & entity) && !taken(foreign[i]))
            fields.Add(foreign[i]);
    }
    // With no field linked to the entity the list is empty, and KeyText returns FALSE.
    return KeyText(fields, key);
}
