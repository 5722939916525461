// CDataDef: the fields of a row: all fields of a level and entities, all fields of a table,
// or fields chosen one by one. Its rows (CData) mark here which fields they changed.
#pragma once

#include "HierarchyLevel.h"

#include "afx.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class CData;
class CLorvantiDb;
class CMapField;
class CSchemaMapping;

class CDataDef : public CObject {
    DECLARE_DYNAMIC(CDataDef)
public:
    // Every field of the level whose entity shares a bit with the entities, in map order.
    // Without a connection the definition starts empty (SetDb, then AddField).
    CDataDef(CLorvantiDb* pDb, HL_TYPE level, DWORD entities);
    // Every field of a table, in map order; level and entity are the table's.
    CDataDef(CLorvantiDb* pDb, int tableNo);
    // The same fields on the same connection, without the changed marks.
    CDataDef(const CDataDef& other);
    CDataDef& operator=(const CDataDef&) = delete;
    ~CDataDef() override;

    void SetDb(CLorvantiDb* pDb) { m_pDb = pDb; }
    CLorvantiDb* GetDb() const { return m_pDb; }
    // The connection's schema map, or the current map when the connection has none.
    CSchemaMapping* GetMap() const;

    HL_TYPE GetLevel() const { return m_level; }
    DWORD GetEntity() const { return m_dwEntity; }
    // The table number the definition was made for (0 when made by level and entities).
    int GetTableNo() const { return m_nTableNo; }

    // A new blank row of the definition; the caller owns it.
    CData* NewData();

    // Adds a field of the map at the end; FALSE when the map does not know it or the
    // definition already has it.
    BOOL AddField(WORD fieldId);
    // Removes a field; FALSE when the definition does not have it.
    BOOL DelField(WORD fieldId);
    BOOL HasField(WORD fieldId) const;
    int GetNumFields() const { return static_cast<int>(m_fields.size()); }
    // The field ids in order; 0 at the end. The forms without a position walk with a
    // cursor of the definition's own.
    WORD GetFirstFieldId(POSITION& pos) const;
    WORD GetNextFieldId(POSITION& pos) const;
    WORD GetFirstFieldId() const;
    WORD GetNextFieldId() const;
    const std::vector<WORD>& GetFieldIds() const { return m_fields; }
    // The map field of one of the definition's fields; null when it has none.
    CMapField* GetMapField(WORD fieldId) const;
    // The map field of the field at an index of GetFieldIds (no search).
    CMapField* GetMapFieldAt(size_t index) const { return index < m_mapFields.size() ? m_mapFields[index] : nullptr; }

    // The key fields among the definition's fields, in order (flags of the map).
    const CWordArray& PrimaryKeys() const { return m_primaryKeys; }
    const CWordArray& SecondaryKeys() const { return m_secondaryKeys; }
    const CWordArray& ForeignKeys() const { return m_foreignKeys; }
    // The other fields of the definition on the same column of the same table (one value
    // for all of them); empty for most.
    const std::vector<WORD>& GetTwins(WORD fieldId) const;
    // Appends the map fields of the definition whose rollup switch is on (borrowed).
    void GetRollUps(CObList& fields) const;

    // Whether a row of the definition changed the field since the marks were last cleared.
    BOOL FieldChanged(WORD fieldId) const { return m_changed.count(fieldId) != 0; }
    // A spread marks the same field for every row it reaches: the last one marked is known.
    void MarkFieldChanged(WORD fieldId)
    {
        if (m_changed.empty() || fieldId != m_lastChanged)
            m_changed.insert(fieldId);
        m_lastChanged = fieldId;
    }
    void ClearChangedFields() { m_changed.clear(); }

private:
    friend class CData;
    void AddMapField(const CMapField* field);
    void RebuildKeys();
    void RebuildIndex();
    // The position of a field in m_fields; -1 when the definition lacks it.
    int PositionOfField(WORD fieldId) const;

    CLorvantiDb* m_pDb;  // borrowed
    HL_TYPE m_level;
    DWORD m_dwEntity;
    int m_nTableNo;
    std::vector<WORD> m_fields;
    std::vector<CMapField*> m_mapFields;  // parallel to m_fields; borrowed from the map
    // Puts a field at a position of m_fields into m_slots, which has room.
    void IndexField(WORD fieldId, std::uint16_t position);
    // The fields by id, for the lookups of every read of a row: an open table of
    // (id << 16 | position in m_fields) by a hash of the id, at least twice as long as there
    // are fields (a power of two), kNoSlot where free.
    std::vector<std::uint32_t> m_slots;
    // As many values as a row of the definition has held (at most 64): new rows make room
    // for as many at once.
    std::atomic<std::uint32_t> m_valuesPerRow{0};
    CWordArray m_primaryKeys, m_secondaryKeys, m_foreignKeys;
    std::map<WORD, std::vector<WORD>> m_twins;
    std::set<WORD> m_changed;
    int m_lastChanged = -1;  // in m_changed while that is not empty; -1 when not known
    mutable size_t m_cursor = 0;
};
