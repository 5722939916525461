// CSchemaMapping: the schema map of a database, read from its tables in tsyapp (map_tables,
// map_fields, map_joins, map_levels; see db/schema/README.md).
#pragma once

#include "Hierarchy.h"

#include "afx.h"

#include <map>
#include <memory>
#include <vector>

class CDatabase;
class CMapDelRule;
class CMapField;
class CMapForeignKey;
class CMapInsRule;
class CMapTrigger;
class CMapJoin;
class CMapTable;

class CSchemaMapping : public CObject {
    DECLARE_DYNAMIC(CSchemaMapping)
public:
    CSchemaMapping();
    ~CSchemaMapping() override;

    // Reads the map from the open database; raises CDBException when the map's tables cannot
    // be read. The map read last is the current map.
    void Load(CDatabase* pDatabase);
    // The map loaded last (null before the first Load).
    static CSchemaMapping* GetCurrent();

    BOOL GetField(WORD fieldId, CMapField*& pField) const;
    BOOL GetTable(int tableNo, CMapTable*& pTable) const;
    // The number of a table by its stored name (any letter case); 0 when unknown.
    int GetTableNo(LPCTSTR storedName) const;
    // Tables and joins in map order (the list borrows them).
    void GetAllTables(CObList& list) const;
    void GetAllJoins(CObList& list) const;

    // The field of an application number at a level: entity 0 asks the level's default
    // entity, then any entity of the level; 0 when none.
    WORD AppFieldAtLevel(int appId, int level, DWORD entity) const;
    // The field of an application number in a table; 0 when none.
    WORD AppFieldInTable(int appId, int tableNo) const;
    DWORD DefaultEntity(int level) const;

    // The rules of a (level, entity), in map order; null when it has none. The lists and
    // their objects belong to the map.
    const CObList* GetDelRules(int level, DWORD entity) const;
    const CObList* GetInsRules(int level, DWORD entity) const;
    const CObList* GetTriggers(int level, DWORD entity) const;
    // Appends the foreign keys of a (level, entity) to the list (borrowed objects).
    void GetForeignKeysFrom(int level, DWORD entity, CObList& list) const;

    std::vector<CHierarchy::Level> HierarchyLevels(int type) const;

    // Writes the calculations changed since loading back to the database the map came from;
    // FALSE when there is none or a statement failed.
    BOOL Save();

private:
    CDatabase* m_pDatabase = nullptr;  // borrowed
    std::vector<std::unique_ptr<CMapTable>> m_tables;
    std::vector<std::unique_ptr<CMapField>> m_fields;  // map order
    std::vector<std::unique_ptr<CMapJoin>> m_joins;
    std::map<WORD, CMapField*> m_fieldById;
    std::map<int, CMapTable*> m_tableByNo;
    std::map<int, std::vector<std::pair<int, CHierarchy::Level>>> m_levels;  // type -> (position, level)
    using Key = std::pair<int, DWORD>;  // (level, entity)
    std::vector<std::unique_ptr<CObject>> m_rules;  // owns every rule, trigger and key
    std::map<Key, std::unique_ptr<CObList>> m_delRules, m_insRules, m_triggers, m_foreignKeys;
};

// Once at start-up, before InitSchemaMapDLL: prepares the library. Returns TRUE.
BOOL __InitSchemamapDll();
// Once at start-up: reads the map of the open database into the library's map, which
// becomes the current map, and returns it (owned by the library). Raises CDBException when
// the map cannot be read.
CSchemaMapping* InitSchemaMapDLL(CDatabase* pDatabase);
// Writes the map (its changed calculations) to where it is kept: its database.
BOOL SaveMapToArchive(CSchemaMapping* pMap);
