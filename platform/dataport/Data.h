// CData: one row of a definition (CDataDef): a value (CDV) for each field it was given, its
// data state for saving, the changes made since it was read, with the value before the
// last change, and its key texts.
#pragma once

#include "DV.h"
#include "HierarchyLevel.h"
#include "MapField.h"

#include "afx.h"

#include <cstdint>
#include <optional>
#include <vector>

class CDataDef;

class CData : public CObject {
    DECLARE_DYNAMIC(CData)
public:
    // Data states: how saving writes the row. A copy is never written.
    enum { dataUnchanged = 0, dataNew = 1, dataDeleted = 2, dataChanged = 3, dataCopy = 4 };

    // A blank row of the definition (borrowed): no field has a value yet; changes are tracked.
    explicit CData(CDataDef* pDef);
    ~CData() override;
    CData(const CData&) = delete;
    CData& operator=(const CData&) = delete;

    CDataDef* GetDataDef() const { return m_pDef; }
    // Puts the row on another definition of the same fields (a list that keeps rows makes
    // its own definition theirs).
    void SetDataDef(CDataDef* pDef);

    // How many times rows of this process took a value, a field, a definition or a state, or
    // handed out a value to change; it only grows. Views that keep what they read of rows
    // keep it while the count is unchanged.
    static unsigned long ChangeCount();
    // The entity bits and level of the definition.
    DWORD GetEntity() const;
    HL_TYPE GetLevel() const;

    int GetDataState() const { return m_nDataState; }
    // 0 to 4; any other value is ignored.
    void SetDataState(int state);
    void MarkAdded() { SetDataState(dataNew); }
    void MarkModified() { SetDataState(dataChanged); }
    void MarkDeleted() { SetDataState(dataDeleted); }
    // State 0 and no field marked changed: the row is as the database holds it.
    void ClearDataState();

    // While on (the default), a value set with flag 0 marks its field changed and keeps the
    // value it replaced; while off, values are set without marks (keys, loaded values).
    void TrackChanges(BOOL bTrack = TRUE) { m_bTrack = bTrack; }
    BOOL IsTrackingChanges() const { return m_bTrack; }

    // Whether the definition has the field.
    BOOL HasField(WORD fieldId) const;
    // Adds a field of the map to the definition (no value yet); TRUE when it has it after.
    BOOL AddField(WORD fieldId);
    // The definition's field ids in order; 0 at the end.
    WORD GetFirstFieldId() const;
    WORD GetNextFieldId() const;

    // The value of a field, typed as the map types the field, and its map field. Returns the
    // field's column type: stored (1) or other (3) when the row has a value for it (a null
    // value included), calculated (2) whenever the definition has the field (with the stored
    // value, or a null value of the field's type), and 0 when the definition lacks the field
    // or the row has no value for it; the holder is then left as it was.
    TSX_COLUMN_TYPE GetValue(WORD fieldId, CDV* pValue, const CMapField*& pField) const;
    TSX_COLUMN_TYPE GetValue(WORD fieldId, CDV* pValue) const;
    // GetValue without the copy: the same column type and map field, and the value the row
    // holds (null when it holds none, which GetValue gives a calculated field as a blank).
    // The value lives as a Field() value does.
    TSX_COLUMN_TYPE PeekValue(WORD fieldId, const CDV*& pValue, const CMapField*& pField) const;

    // Sets a field's value, converted to the field's type. With flag 0 the row takes the value
    // only when it differs from the one it holds; the change is marked when tracking is on.
    // A non-zero flag takes the value as read from the database: always, unmarked, and as the
    // value the database holds. The value held before goes to pPrevious (when given; it may be
    // pValue itself). Non-zero when the row took the value; 0 when the definition lacks the
    // field, the value is unchanged (flag 0) or does not convert to the field's type.
    BOOL SetValue(WORD fieldId, const CDV* pValue, CDV* pPrevious, int flag = 0);
    BOOL SetValue(WORD fieldId, const CDV* pValue, CDV* pPrevious, const CMapField*& pField, int flag);

    // The value as SetValue converts it to the field's type; nullopt when it does not convert.
    static std::optional<CDV> ConvertValue(const CDV& value, const CMapField& field);

    // Non-zero when the row has a value for the field; isNull says whether it is null.
    BOOL IsNull(WORD fieldId, int& isNull) const;
    // The value before the last tracked change (null pointer when the field has not been
    // changed); non-zero when the definition has the field. The value keeps its address for
    // as long as the row lives (a later change writes into it).
    BOOL GetPreviousValue(WORD fieldId, CDV*& pPrevious);
    // The value object itself; null when the row has no value for the field. It keeps its
    // address for as long as the row lives, whatever fields the row or definition gain.
    CDV* Field(WORD fieldId);
    const CDV* Field(WORD fieldId) const;
    // Whether a tracked change of the field is pending.
    BOOL FieldChanged(WORD fieldId) const;
    BOOL HasChanges() const { return !m_changed.empty(); }
    // The fields with a tracked change pending, in the order they were first changed.
    const std::vector<WORD>& GetChangedFieldIds() const { return m_changed; }
    // The value the database holds for the field as far as the row knows (read, or written
    // by the last save); null pointer when unknown.
    const CDV* GetStoredValue(WORD fieldId) const;
    // After a save: the values are what the database holds, no change pending, state 0.
    void MarkSaved();

    // A new row of the same definition, blank; with bOwnDefinition a new copy of the
    // definition, which the caller deletes with the row. The caller owns the row.
    CData* NewBlankData(int bOwnDefinition) const;
    // Takes the other row's values for the fields this row's definition has, with their
    // change marks and previous values.
    CData& operator+=(const CData& other);

    // Gives every field without a value the schema map's default value (when it has one).
    void AddDefaultValues();
    void AddDefaultMapfileValues() { AddDefaultValues(); }

    // Key texts: the key fields' key texts (CDV::GetString) joined by "|". Non-zero when the
    // definition has key fields and each has a value that is not null.
    BOOL CreatePrimaryKey(CString& key) const;
    BOOL CreateSecondaryKey(CString& key) const;
    // The foreign key to an entity: the foreign-key fields whose link entity shares a bit
    // with it.
    BOOL CreateForeignKey(DWORD entity, CString& key) const;
    // The parent of the row: the level above the row's in its hierarchy and the key text of
    // the row of that level that the row's foreign key names. Non-zero when the row names it.
    BOOL GetParentValue(HL_TYPE& level, CString& key) const;
    // Gives each primary-key field without a value (or with a null one) a new key from the
    // key counter of its table (CIdGen); fields with a value keep it. Non-zero when every key
    // field has a value after; 0 without key fields or when the database refuses a key.
    BOOL GeneratePrimaryKeys();

private:
    // One value of the row: its field, its marks, and where its values are kept in the row's
    // store. Sorted by field id; a value is never removed.
    struct Entry {
        WORD id;
        std::uint16_t marks;     // Mark bits
        std::uint32_t value;     // position of the value
        std::uint32_t previous;  // of the value before the last tracked change (kNowhere until needed)
        std::uint32_t stored;    // of the stored value while it may differ from the value
    };
    struct Chunk;
    // The row's values sit in chunks that are never moved or freed before the row: a
    // chunk's first value follows its header, the chunks hold the positions in turn.
    CDV& At(std::uint32_t position) const;
    std::uint32_t NewPosition(const CDV& value);
    Entry* Find(WORD fieldId);
    const Entry* Find(WORD fieldId) const;
    // The field's entry, made (with a blank value) when the row has none.
    Entry& Slot(WORD fieldId);
    CDV& ValueOf(const Entry& entry) const { return At(entry.value); }
    void KeepPrevious(Entry& entry, const CDV& previous);
    void KeepStored(Entry& entry, const CDV& stored);
    // The value is what the database holds.
    void MarkStored(Entry& entry);
    BOOL KeyText(const CWordArray& fields, CString& key) const;
    BOOL Load(WORD fieldId, const CDV& value, const CMapField& field);
    // The marks and the list of changed fields agree.
    void MarkChanged(Entry& entry);
    // Before the value may change: a stored value equal to it is kept apart first.
    void MarkUnstored(Entry& entry);
    void ClearChanged(Entry& entry);

    CDataDef* m_pDef;  // borrowed
    int m_nDataState = dataUnchanged;
    BOOL m_bTrack = TRUE;
    std::vector<Entry> m_entries;
    Chunk* m_chunks = nullptr;
    std::uint32_t m_positions = 0;  // values made in the chunks
    std::vector<WORD> m_changed;    // fields marked changed, in the order they were first changed
};
