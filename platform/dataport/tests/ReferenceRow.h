// The rows as they were kept before their values moved into one block: each value in a map
// node of its own with its previous and stored copies. Kept as the reference the row's
// differential test and fuzz target compare CData with, step by step. Header only, for both.
#pragma once

#include "DV.h"
#include "DataDef.h"

#include "Hierarchy.h"
#include "MapField.h"
#include "MapRules.h"
#include "SchemaMapping.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace reference_row {

// value as a value of the field's type; nullopt when it does not convert.
inline std::optional<CDV> Converted(const CDV& value, const CMapField& field)
{
    // Type and format come from the field, not from the value. A null input needs nothing more, so
    // the fresh result goes back as it stands.
    CDV result(static_cast<DV_TYPE>(field.GetDataType()), static_cast<FMT_TYPE>(field.GetFormatType()));
    if (value.IsNull())
        return result;
    // A field without a type of its own takes the value as it comes, and an equal type needs no
    // conversion. The format is set after the assignment, so the field's format wins over the one
    // the input carried.
    if (result.GetType() == DV_NONE || result.GetType() == value.GetType()) {
        result = value;
        result.SetFormatType(static_cast<FMT_TYPE>(field.GetFormatType()));
        return result;
    }
    // A numeric field asks for a number first; only a value whose GetNum fails goes on to be tried
    // as text below.
    double number = 0;
    if (result.IsNumeric() && value.GetNum(&number)) {
        result.SetNum(number);
        return result;
    }
    if (result.IsDate() && value.IsDate()) {
        result.SetDate(value.GetDateTime());
        return result;
    }
    // Everything else goes through text. When the field's type refuses it, SetValue and Load
    // return FALSE before any slot is touched, while a twin field falls back to the unconverted
    // value.
    if (!result.SetString(value.GetString()))
        return std::nullopt;
    return result;
}

// Same value and same null state.
inline bool Same(const CDV& a, const CDV& b) { return a.IsNull() == b.IsNull() && a.Compare(b) == 0; }

// A default of the map (an SQL literal: a number or a quoted text) as text; empty for none
// or for an expression.
inline bool DefaultText(const CString& sql, CString& text)
{
    // text is written only on success. For example, 12.5 with spaces around it gives 12.5, 'it''s'
    // gives it's, and a function call such as GETDATE() gives false.
    CString value = sql;
    value.Trim();
    if (value.IsEmpty())
        return false;
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    // Two quotes with nothing between them are a real default: true with an empty text.
    if (value.GetLength() >= 2 && value[0] == '\'' && value[value.GetLength() - 1] == '\'') {
        text = value.Mid(1, value.GetLength() - 2);
        text.Replace("''", "'");
        return true;
    }
    char* end = nullptr;
    // strtod only tests the text here; its result is dropped. It must read up to the terminator,
    // so 12abc stops at the a and is refused. The value is not empty at this point, so a text with
    // no number at all also leaves end on a character.
    std::strtod(value, &end);
    if (!end || *end != '\0')
        return false;
    text = value;
    return true;
}

}  // namespace reference_row

// One row of values keyed by field id, seen through a definition that says which fields it has. A
// slot, once made, is not removed: the pointers handed out by Field and those kept for Find rely
// on that. The data state is separate from the values: SetValue and += leave it alone, and only
// SetDataState, ClearDataState and MarkSaved write it.
class ReferenceRow {
public:
    // SetDataState checks against the first and the last of these, so the numbers have to stay one
    // unbroken run.
    enum { dataUnchanged = 0, dataNew = 1, dataDeleted = 2, dataChanged = 3, dataCopy = 4 };

    // The definition is held by plain pointer and not owned, so it must outlive its use here. Null
    // is allowed: the row then has no fields, and reads and sets fail.
    explicit ReferenceRow(CDataDef* pDef) : m_pDef(pDef) {}

    CDataDef* GetDataDef() const { return m_pDef; }
    void SetDataDef(CDataDef* pDef);
    // How many times this row took a write that CData::ChangeCount counts.
    unsigned long Changes() const { return m_changes; }
    DWORD GetEntity() const;
    HL_TYPE GetLevel() const;
    int GetDataState() const { return m_nDataState; }
    void SetDataState(int state);
    void ClearDataState();
    // With tracking off, SetValue still stores the value and lists it for MarkSaved, but leaves
    // the changed mark and the previous value as they were. The switch itself is not counted in
    // m_changes.
    void TrackChanges(BOOL bTrack = TRUE) { m_bTrack = bTrack; }
    BOOL IsTrackingChanges() const { return m_bTrack; }
    BOOL HasField(WORD fieldId) const;
    BOOL AddField(WORD fieldId);
    WORD GetFirstFieldId() const;
    WORD GetNextFieldId() const;
    TSX_COLUMN_TYPE GetValue(WORD fieldId, CDV* pValue, const CMapField*& pField) const;
    TSX_COLUMN_TYPE GetValue(WORD fieldId, CDV* pValue) const;
    BOOL SetValue(WORD fieldId, const CDV* pValue, CDV* pPrevious, int flag = 0);
    BOOL SetValue(WORD fieldId, const CDV* pValue, CDV* pPrevious, const CMapField*& pField, int flag);
    BOOL IsNull(WORD fieldId, int& isNull) const;
    BOOL GetPreviousValue(WORD fieldId, CDV*& pPrevious);
    CDV* Field(WORD fieldId);
    const CDV* Field(WORD fieldId) const;
    BOOL FieldChanged(WORD fieldId) const;
    BOOL HasChanges() const { return !m_changed.empty(); }
    const std::vector<WORD>& GetChangedFieldIds() const { return m_changed; }
    const CDV* GetStoredValue(WORD fieldId) const;
    void MarkSaved();
    ReferenceRow& operator+=(const ReferenceRow& other);
    void AddDefaultValues();
    BOOL CreatePrimaryKey(CString& key) const;
    BOOL CreateSecondaryKey(CString& key) const;
    BOOL CreateForeignKey(DWORD entity, CString& key) const;
    BOOL GetParentValue(HL_TYPE& level, CString& key) const;

private:
    // previous is the value before the latest tracked set; stored is the value as last loaded or
    // saved. Each is empty until there is one. changed and unstored mirror membership in m_changed
    // and m_unstored, so flag and list must be altered together.
    struct Slot {
        CDV value;
        std::optional<CDV> previous;
        std::optional<CDV> stored;
        bool changed = false;
        bool unstored = false;
    };
    BOOL KeyText(const CWordArray& fields, CString& key) const;
    BOOL Load(WORD fieldId, const CDV& value, const CMapField& field);
    const Slot* Find(WORD fieldId) const;
    void MarkChanged(WORD fieldId, Slot& slot);
    void MarkUnstored(WORD fieldId, Slot& slot);
    void ClearChanged(WORD fieldId, Slot& slot);

    CDataDef* m_pDef;
    int m_nDataState = dataUnchanged;
    BOOL m_bTrack = TRUE;
    unsigned long m_changes = 0;
    std::map<WORD, Slot> m_values;
    // A sorted copy of the map's ids with pointers to their slots, built by Find for a binary
    // search. The two vectors run in parallel: m_slots[i] belongs to m_slotIds[i].
    mutable std::vector<WORD> m_slotIds;
    mutable std::vector<const Slot*> m_slots;
    // Ids in the order the fields first changed, each once. Callers see this order through
    // GetChangedFieldIds.
    std::vector<WORD> m_changed;
    std::vector<WORD> m_unstored;
};

inline void ReferenceRow::SetDataDef(CDataDef* pDef)
{
    // The values stay. Those of fields the new definition lacks are kept but hidden from Field and
    // IsNull, and show again once a definition with the field is in place.
    m_pDef = pDef;
    ++m_changes;
}

inline DWORD ReferenceRow::GetEntity() const { return m_pDef ? m_pDef->GetEntity() : 0; }

inline HL_TYPE ReferenceRow::GetLevel() const { return m_pDef ? m_pDef->GetLevel() : HL_NONE; }

inline void ReferenceRow::SetDataState(int state)
{
    // Counted even when the state is out of range and therefore ignored.
    ++m_changes;
    if (state >= dataUnchanged && state <= dataCopy)
        m_nDataState = state;
}

inline void ReferenceRow::ClearDataState()
{
    // Only the changed marks go. Stored copies and the unstored list stay, so a later MarkSaved
    // still picks up the values set before. Previous copies stay too, but GetPreviousValue does
    // not give them out without the mark.
    ++m_changes;
    m_nDataState = dataUnchanged;
    for (WORD id : m_changed) {
        auto it = m_values.find(id);
        if (it != m_values.end())
            it->second.changed = false;
    }
    m_changed.clear();
}

inline void ReferenceRow::MarkChanged(WORD fieldId, Slot& slot)
{
    // The flag is what keeps the list free of duplicates: a second change of the same field keeps
    // its first place in the order.
    if (!slot.changed)
        m_changed.push_back(fieldId);
    slot.changed = true;
}

inline void ReferenceRow::MarkUnstored(WORD fieldId, Slot& slot)
{
    if (!slot.unstored)
        m_unstored.push_back(fieldId);
    slot.unstored = true;
}

inline void ReferenceRow::ClearChanged(WORD fieldId, Slot& slot)
{
    if (!slot.changed)
        return;
    slot.changed = false;
    // Erasing in place, not swapping with the last entry, keeps the order of the remaining ids.
    auto listed = std::find(m_changed.begin(), m_changed.end(), fieldId);
    if (listed != m_changed.end())
        m_changed.erase(listed);
}

inline BOOL ReferenceRow::HasField(WORD fieldId) const { return m_pDef && m_pDef->HasField(fieldId); }

inline BOOL ReferenceRow::AddField(WORD fieldId)
{
    // Counted before the definition is looked at, so a call that fails or finds the field already
    // there counts too.
    ++m_changes;
    if (!m_pDef)
        return FALSE;
    return m_pDef->HasField(fieldId) || m_pDef->AddField(fieldId);
}

inline WORD ReferenceRow::GetFirstFieldId() const { return m_pDef ? m_pDef->GetFirstFieldId() : 0; }

inline WORD ReferenceRow::GetNextFieldId() const { return m_pDef ? m_pDef->GetNextFieldId() : 0; }

inline const ReferenceRow::Slot* ReferenceRow::Find(WORD fieldId) const
{
    // Slots are only ever added, so a differing size is enough to tell that the index is out of
    // date. Map nodes do not move when others are inserted, which keeps the pointers good, and
    // walking the map gives the ids already sorted.
    if (m_slotIds.size() != m_values.size()) {
        m_slotIds.clear();
        m_slots.clear();
        m_slotIds.reserve(m_values.size());
        m_slots.reserve(m_values.size());
        for (const auto& [id, slot] : m_values) {
            m_slotIds.push_back(id);
            m_slots.push_back(&slot);
        }
    }
    auto it = std::lower_bound(m_slotIds.begin(), m_slotIds.end(), fieldId);
    if (it == m_slotIds.end() || *it != fieldId)
        return nullptr;
    return m_slots[static_cast<size_t>(it - m_slotIds.begin())];
}

inline TSX_COLUMN_TYPE ReferenceRow::GetValue(WORD fieldId, CDV* pValue, const CMapField*& pField) const
{
    // The map decides here, not HasField: a value whose field was dropped from the definition can
    // still be read this way as long as the map knows the field.
    pField = m_pDef ? m_pDef->GetMapField(fieldId) : nullptr;
    if (!pField)
        return TSX_NONE;
    const Slot* slot = Find(fieldId);
    const int columnType = pField->GetColumnType();
    // A calculated field answers even without a slot, with a fresh value of its type and format.
    // For other columns a missing slot means TSX_NONE, and *pValue is left untouched.
    if (columnType == TSX_CALCULATED) {
        if (pValue)
            *pValue = slot ? slot->value
                           : CDV(static_cast<DV_TYPE>(pField->GetDataType()),
                                 static_cast<FMT_TYPE>(pField->GetFormatType()));
        return TSX_CALCULATED;
    }
    if (!slot)
        return TSX_NONE;
    if (pValue)
        *pValue = slot->value;
    // Any column type other than calculated or other is reported as stored.
    return columnType == TSX_OTHER ? TSX_OTHER : TSX_STORED;
}


inline TSX_COLUMN_TYPE ReferenceRow::GetValue(WORD fieldId, CDV* pValue) const
{
    const CMapField* field = nullptr;
    return GetValue(fieldId, pValue, field);
}

inline BOOL ReferenceRow::SetValue(WORD fieldId, const CDV* pValue, CDV* pPrevious, int flag)
{
    const CMapField* field = nullptr;
    return SetValue(fieldId, pValue, pPrevious, field, flag);
}

inline BOOL ReferenceRow::SetValue(WORD fieldId, const CDV* pValue, CDV* pPrevious, const CMapField*& pField, int flag)
{
    pField = m_pDef ? m_pDef->GetMapField(fieldId) : nullptr;
    if (!pField || !pValue)
        return FALSE;
    // Counted as soon as the field and the value are there, even if the value then fails to
    // convert or equals the old one.
    ++m_changes;
    // A load that does not ask for the previous value takes the shorter path. With pPrevious it
    // stays here, since the old value has to be read before it is overwritten.
    if (flag && !pPrevious)
        return Load(fieldId, *pValue, *pField);
    std::optional<CDV> value = reference_row::Converted(*pValue, *pField);
    if (!value)
        return FALSE;
    auto it = m_values.find(fieldId);
    const bool had = it != m_values.end();
    CDV old = had ? it->second.value
                  : CDV(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
    if (pPrevious)
        *pPrevious = old;
    // Setting 7 on a field that holds 7 returns FALSE and marks nothing, though *pPrevious is
    // already filled. The test needs an existing slot, so a first null still creates one. Loads
    // skip it, because they must refresh the stored copy.
    if (!flag && had && reference_row::Same(old, *value))
        return FALSE;
    // Fields on the same column hold the same value.
    std::vector<WORD> ids = m_pDef->GetTwins(fieldId);
    // The field itself comes first, so it leads its twins in the changed list.
    ids.insert(ids.begin(), fieldId);
    for (WORD id : ids) {
        auto at = m_values.find(id);
        const CMapField* field = m_pDef->GetMapField(id);
        // Taken before m_values[id] below, which creates a missing slot and is then overwritten.
        CDV before = at != m_values.end() ? at->second.value
                                          : CDV(static_cast<DV_TYPE>(field->GetDataType()),
                                                static_cast<FMT_TYPE>(field->GetFormatType()));
        std::optional<CDV> twin = id == fieldId ? value : reference_row::Converted(*value, *field);
        Slot& slot = m_values[id];
        // A twin that cannot hold the value in its own type gets it unconverted, so the twins do
        // not drift apart.
        slot.value = twin ? *twin : *value;
        // A loaded value is what the database holds: it becomes the stored copy, and any earlier
        // change of the field is forgotten.
        if (flag) {
            slot.stored = slot.value;
            slot.previous.reset();
            ClearChanged(id, slot);
            continue;
        }
        MarkUnstored(id, slot);
        // Each twin is marked in the row and in its definition, with its own value from before as
        // the previous one.
        if (m_bTrack) {
            slot.previous = before;
            MarkChanged(id, slot);
            m_pDef->MarkFieldChanged(id);
        }
    }
    return TRUE;
}

// A value as the database holds it, for a load: the result of the general path, without the
// copies it makes for the previous value and the tracking.
inline BOOL ReferenceRow::Load(WORD fieldId, const CDV& value, const CMapField& field)
{
    ++m_changes;
    const auto type = static_cast<DV_TYPE>(field.GetDataType());
    const auto format = static_cast<FMT_TYPE>(field.GetFormatType());
    std::optional<CDV> converted;
    // Conversion comes before the slot is made, so a failed load leaves neither an empty slot nor
    // a half-written one.
    if (!value.IsNull() && type != DV_NONE && type != value.GetType()) {
        converted = reference_row::Converted(value, field);
        if (!converted)
            return FALSE;
    }
    auto loaded = [this](WORD id, Slot& slot) {
        if (slot.stored)
            *slot.stored = slot.value;
        else
            slot.stored = slot.value;
        slot.previous.reset();
        ClearChanged(id, slot);
    };
    // This reference stays good while the loop below adds slots for twins, since inserting into a
    // std::map moves no other element.
    Slot& slot = m_values[fieldId];
    // A null of the right type is set in place; only a slot of another type, such as a new one,
    // gets a fresh value.
    if (value.IsNull() && slot.value.GetType() == type) {
        slot.value.SetNull();
        slot.value.SetFormatType(format);
    } else if (value.IsNull()) {
        slot.value = CDV(type, format);
    } else if (converted) {
        slot.value = *converted;
    } else {
        slot.value = value;
        slot.value.SetFormatType(format);
    }
    loaded(fieldId, slot);
    // Fields on the same column hold the same value.
    for (WORD twin : m_pDef->GetTwins(fieldId)) {
        const CMapField* pTwin = m_pDef->GetMapField(twin);
        std::optional<CDV> twinValue = pTwin ? reference_row::Converted(slot.value, *pTwin) : std::nullopt;
        Slot& other = m_values[twin];
        other.value = twinValue ? *twinValue : slot.value;
        loaded(twin, other);
    }
    return TRUE;
}

inline BOOL ReferenceRow::IsNull(WORD fieldId, int& isNull) const
{
    if (!HasField(fieldId))
        return FALSE;
    // No slot is not the same as null: the answer is FALSE and isNull keeps what the caller put
    // there.
    const Slot* slot = Find(fieldId);
    if (!slot)
        return FALSE;
    isNull = slot->value.IsNull() ? 1 : 0;
    return TRUE;
}

inline BOOL ReferenceRow::GetPreviousValue(WORD fieldId, CDV*& pPrevious)
{
    pPrevious = nullptr;
    if (!HasField(fieldId))
        return FALSE;
    auto it = m_values.find(fieldId);
    // TRUE only says that the field exists; the pointer is null unless a tracked change is
    // pending. It points into the slot, so the load or save that resets previous ends its life.
    if (it != m_values.end() && it->second.changed && it->second.previous)
        pPrevious = &*it->second.previous;
    return TRUE;
}

inline CDV* ReferenceRow::Field(WORD fieldId)
{
    auto it = m_values.find(fieldId);
    if (it == m_values.end() || !HasField(fieldId))
        return nullptr;
    // The caller may change the value through the pointer.
    MarkUnstored(fieldId, it->second);
    // Handing out the pointer counts as a write whether or not the caller uses it. Such a write
    // sets no changed mark, keeps no previous value and does not reach the twins.
    ++m_changes;
    return &it->second.value;
}

inline const CDV* ReferenceRow::Field(WORD fieldId) const
{
    // Reading through the const overload leaves the marks and the count alone, unlike the one
    // above.
    const Slot* slot = Find(fieldId);
    return slot && HasField(fieldId) ? &slot->value : nullptr;
}

inline BOOL ReferenceRow::FieldChanged(WORD fieldId) const
{
    const Slot* slot = Find(fieldId);
    return slot && slot->changed;
}

inline const CDV* ReferenceRow::GetStoredValue(WORD fieldId) const
{
    const Slot* slot = Find(fieldId);
    return slot && slot->stored ? &*slot->stored : nullptr;
}

inline void ReferenceRow::MarkSaved()
{
    ++m_changes;
    // Only values set since the last read or save can differ from what the database holds.
    for (WORD id : m_unstored) {
        auto it = m_values.find(id);
        if (it == m_values.end())
            continue;
        // The stored copy is overwritten in place when there is one, so a pointer from
        // GetStoredValue keeps its address over a save.
        Slot& slot = it->second;
        if (slot.stored)
            *slot.stored = slot.value;
        else
            slot.stored = slot.value;
        slot.unstored = false;
    }
    m_unstored.clear();
    for (WORD id : m_changed) {
        auto it = m_values.find(id);
        if (it == m_values.end())
            continue;
        it->second.changed = false;
        it->second.previous.reset();
    }
    m_changed.clear();
    m_nDataState = dataUnchanged;
}


inline ReferenceRow& ReferenceRow::operator+=(const ReferenceRow& other)
{
    // Adding a row to itself changes nothing and is not counted.
    if (&other == this)
        return *this;
    ++m_changes;
    for (const auto& [id, slot] : other.m_values) {
        // Fields this row's definition lacks are left out; those it has take the other row's value
        // even where that value is null.
        if (!HasField(id))
            continue;
        Slot& mine = m_values[id];
        mine.value = slot.value;
        mine.previous = slot.previous;
        mine.stored = slot.stored;
        // The merged value must reach the stored copy at the next save, even when the other row
        // had already saved it.
        MarkUnstored(id, mine);
        if (!slot.changed) {
            ClearChanged(id, mine);
            continue;
        }
        MarkChanged(id, mine);
        if (m_pDef)
            m_pDef->MarkFieldChanged(id);
    }
    return *this;
}

inline void ReferenceRow::AddDefaultValues()
{
    ++m_changes;
    if (!m_pDef)
        return;
    for (WORD id : m_pDef->GetFieldIds()) {
        // Any slot blocks the default, also one that holds null. A default is listed as unstored
        // but not as changed, so HasChanges does not see it.
        if (m_values.count(id))
            continue;
        const CMapField* field = m_pDef->GetMapField(id);
        CString text;
        if (!field || !reference_row::DefaultText(field->GetDefaultValue(), text))
            continue;
        CDV value(static_cast<DV_TYPE>(field->GetDataType()), static_cast<FMT_TYPE>(field->GetFormatType()));
        // The slot is made only after the text fits the field's type; otherwise the field stays
        // without a value.
        if (!value.SetString(text))
            continue;
        Slot& slot = m_values[id];
        slot.value = value;
        MarkUnstored(id, slot);
    }
}

inline BOOL ReferenceRow::GetParentValue(HL_TYPE& level, CString& key) const
{
    const CSchemaMapping* map = m_pDef ? m_pDef->GetMap() : nullptr;
    if (!map)
        return FALSE;
    HL_TYPE parent = m_pDef->GetLevel();
    CString name;
    bool found = false;
    for (int type : {CHierarchy::Location, CHierarchy::Product, CHierarchy::Time}) {
        CHierarchy hierarchy(type);
        // GetPrev moves parent, so each hierarchy has to start again from the row's own level. The
        // first one with a level above wins, and the others are not tried even if no key leads to
        // that parent.
        parent = m_pDef->GetLevel();
        if (hierarchy.Contains(parent) && hierarchy.GetPrev(parent, name)) {
            found = true;
            break;
        }
    }
    if (!found)
        return FALSE;
    CObList keys;
    map->GetForeignKeysFrom(m_pDef->GetLevel(), m_pDef->GetEntity(), keys);
    for (POSITION pos = keys.GetHeadPosition(); pos;) {
        const auto* foreign = static_cast<const CMapForeignKey*>(keys.GetNext(pos));
        // Only a key to the parent level counts, and only with a value that is not null in a field
        // of the definition. level and key are written on success alone.
        const Slot* slot = foreign->GetForeignLevel() == parent ? Find(foreign->GetField()) : nullptr;
        if (slot && !slot->value.IsNull() && HasField(foreign->GetField())) {
            level = parent;
            key = slot->value.GetString();
            return TRUE;
        }
    }
    return FALSE;
}

inline BOOL ReferenceRow::KeyText(const CWordArray& fields, CString& key) const
{
    if (fields.GetSize() == 0)
        return FALSE;
    // A column mapped under several field ids is one key column: it enters the key once, so
    // that a row's own key and a foreign key naming it read alike.
    auto twinOfEarlier = [&](INT_PTR at) {
        // For fields 3 and 9 on one column, 9 is skipped because 3 came earlier. This runs before
        // the null test, so a missing slot for 9 does not spoil the key.
        if (!m_pDef)
            return false;
        const std::vector<WORD>& twins = m_pDef->GetTwins(fields[at]);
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
        const Slot* slot = Find(fields[i]);
        // A key with a gap is no key: one missing or null part fails the whole, and the caller's
        // key stays as it was because the text is built aside.
        if (!slot || slot->value.IsNull())
            return FALSE;
        // A flag, not a test for empty text: with an empty first part and 7 as the second the key
        // is |7, which differs from a key of 7 alone.
        if (!first)
            text += "|";
        text += slot->value.GetString();
        first = false;
    }
    key = text;
    return TRUE;
}

inline BOOL ReferenceRow::CreatePrimaryKey(CString& key) const { return m_pDef && KeyText(m_pDef->PrimaryKeys(), key); }


inline BOOL ReferenceRow::CreateSecondaryKey(CString& key) const { return m_pDef && KeyText(m_pDef->SecondaryKeys(), key); }

inline BOOL ReferenceRow::CreateForeignKey(DWORD entity, CString& key) const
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
        // The link is a bit mask: a field linked to 6 serves entity 2 as well as 4. Entity 0
        // matches no field, and KeyText then returns FALSE for the empty list.
        if (field && (field->GetLinkEntity() & entity) && !taken(foreign[i]))
            fields.Add(foreign[i]);
    }
    return KeyText(fields, key);
}
