// CSchemaMapping: the schema map of a database, read from its tables in tsyapp (map_tables,
// map_fields, map_joins, map_levels; see db/schema/README.md).
#pragma once

#include "Hierarchy.h"
#include "PlaneType.h"

#include "afx.h"

#include <map>
#include <memory>
#include <set>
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
    // be read, or when a table or column name it gives is not a plain identifier (a stored
    // table name may name its schema too): such names go into SQL. The map read last is the
    // current map; a map that raises is left as it was.
    void Load(CDatabase* pDatabase);
    // The map loaded last (null before the first Load).
    static CSchemaMapping* GetCurrent();
    // Adds a field to a map kept in memory (without a database: tools and fuzz targets);
    // FALSE, with nothing added, when the map has a field of that id or the id is 0.
    BOOL AddField(std::unique_ptr<CMapField> field);

    BOOL GetField(WORD fieldId, CMapField*& pField) const;
    BOOL GetTable(int tableNo, CMapTable*& pTable) const;
    // The number of a table by its stored name (any letter case); 0 when unknown.
    int GetTableNo(LPCTSTR storedName) const;
    // Tables and joins in map order (the list borrows them).
    void GetAllTables(CObList& list) const;
    void GetAllJoins(CObList& list) const;

    // The field of an application number at a level: entity 0 asks the level's default
    // entity, then any entity of the level; 0 when none.
    WORD AppFieldAtLevel(int appId, HL_TYPE level, DWORD entity) const;
    // The field of an application number in a table; 0 when none.
    WORD AppFieldInTable(int appId, int tableNo) const;
    DWORD DefaultEntity(HL_TYPE level) const;
    // Whether the map resolves the application number at more than one level.
    BOOL IsCommonAppField(int appId) const { return m_commonApps.count(appId) != 0; }

    // Appends the fields of a level whose entity shares a bit with the entities, in map
    // order (borrowed objects).
    void GetPlaneFields(HL_TYPE level, DWORD entities, CObList& list) const;
    // Appends the fields of a table, in map order (borrowed objects). A column that the map
    // also places at further levels is listed once, by its first field.
    void GetTableFields(int tableNo, CObList& list) const;

    // Appends a new pair (CMapSharedAttribute, owned by the caller) for each shared attribute
    // of the map from a source (level, entities) to a target (level, entities); kind 0 takes
    // the pairs of every kind.
    void GetSharedAttributes(HL_TYPE srcLevel, DWORD srcEntities, HL_TYPE dstLevel, DWORD dstEntities,
                             CObList& pairs, int kind = 0) const;
    // The same for two cells, by their levels and entities.
    template <class Cell>
    void GetSharedAttributes(const Cell* src, const Cell* dst, CObList& pairs, int kind = 0) const
    {
        if (src && dst)
            GetSharedAttributes(src->GetHierarchyLevel(), src->GetEntities(), dst->GetHierarchyLevel(),
                                dst->GetEntities(), pairs, kind);
    }
    // Appends a new pair (owned by the caller) when the two fields hold the same attribute:
    // the map shares the source with the target (of the kind; 0 any), or both carry the same
    // application field number. Non-zero when a pair was appended.
    BOOL CheckAttribute(const CMapField* source, const CMapField* target, CObList& pairs, int kind = 0) const;

    // The plane type of a set of entity bits: that of its highest bit that names a plane
    // (PLANE_NONE when none does).
    static PLANE_TYPE PlaneType(DWORD entities);
    // The entity bits of a plane type (0 for a type without entities).
    static DWORD GetEntities(PLANE_TYPE planeType);

    // The rules of a (level, entity), in map order; null when it has none. The lists and
    // their objects belong to the map.
    const CObList* GetDelRules(HL_TYPE level, DWORD entity) const;
    const CObList* GetInsRules(HL_TYPE level, DWORD entity) const;
    const CObList* GetTriggers(HL_TYPE level, DWORD entity) const;
    // Appends the foreign keys of a (level, entity) to the list (borrowed objects).
    void GetForeignKeysFrom(HL_TYPE level, DWORD entity, CObList& list) const;
    // The same keys as the map holds them; null when there are none.
    const CObList* GetForeignKeys(HL_TYPE level, DWORD entity) const;

    std::vector<CHierarchy::Level> HierarchyLevels(int type) const;
    // The level above the level in a hierarchy, as CHierarchy::GetPrev finds it but without
    // copying the hierarchy; FALSE when the hierarchy lacks the level or it is the top.
    BOOL GetLevelAbove(int type, HL_TYPE level, HL_TYPE& above) const;

    // Writes the calculations changed since loading back to the database the map came from,
    // all in one transaction: FALSE, with nothing written, when there is no database, a
    // statement failed, a field's row is not there, or the commit failed.
    BOOL Save();

private:
    CDatabase* m_pDatabase = nullptr;  // borrowed
    std::vector<std::unique_ptr<CMapTable>> m_tables;
    std::vector<std::unique_ptr<CMapField>> m_fields;  // map order
    std::vector<std::unique_ptr<CMapJoin>> m_joins;
    std::map<WORD, CMapField*> m_fieldById;
    std::map<int, CMapTable*> m_tableByNo;
    // (application number, level) -> the fields of that number at that level, in map order.
    std::map<std::pair<int, int>, std::vector<CMapField*>> m_fieldsByApp;
    // level -> the fields of that level, in map order: every cube's row definitions are
    // built from these, so a document's cubes do not walk the whole map each.
    std::map<int, std::vector<CMapField*>> m_fieldsByLevel;
    std::set<int> m_commonApps;
    std::map<int, std::vector<std::pair<int, CHierarchy::Level>>> m_levels;  // type -> (position, level)
    using Key = std::pair<int, DWORD>;  // (level, entity)
    std::vector<std::unique_ptr<CObject>> m_rules;  // owns every rule, trigger and key
    std::map<Key, std::unique_ptr<CObList>> m_delRules, m_insRules, m_triggers, m_foreignKeys;
    struct SharedPair {
        int kind;
        int srcLevel;
        DWORD srcEntity;
        WORD srcField;
        int dstLevel;
        DWORD dstEntity;
        WORD dstField;
    };
    std::vector<SharedPair> m_shared;
};

// Once at start-up, before InitSchemaMapDLL: prepares the library. Returns TRUE.
BOOL __InitSchemamapDll();
// Once at start-up: reads the map of the open database into the library's map, which
// becomes the current map, and returns it (owned by the library). Raises CDBException when
// the map cannot be read.
CSchemaMapping* InitSchemaMapDLL(CDatabase* pDatabase);
// Writes the map (its changed calculations) to where it is kept: its database.
BOOL SaveMapToArchive(CSchemaMapping* pMap);
