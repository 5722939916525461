/*
 * Reads the schema map from the tsyapp tables into memory, answers lookups from it and writes
 * changed calculations back. Load gathers everything in local containers, swaps them in, rebuilds
 * the indexes and only then makes the map current. The map owns its tables, fields, joins and
 * rules; indexes, lists and callers hold plain pointers that end with the next Load or with the
 * map. Lookups mostly take the first match, so the order in which rows are read decides between
 * candidates. Entities are bit masks, and sharing one bit is a match.
 */
#include "SchemaMapping.h"

#include "MapField.h"
#include "MapJoin.h"
#include "MapRules.h"
#include "MapSharedAttribute.h"
#include "MapTable.h"

#include "SqlLiteral.h"

#include "afxdb.h"

#include <cctype>
#include <cstdlib>
#include <functional>

IMPLEMENT_DYNAMIC(CSchemaMapping, CObject)

namespace {

// The map loaded last, not owned here. Load sets it as its final step and the destructor clears
// it.
CSchemaMapping* g_current = nullptr;

// Runs a query and hands each row's columns, as text, to the reader.
void ReadRows(CDatabase* db, LPCTSTR sql, short columns, const std::function<void(const std::vector<CString>&)>& read)
{
    // A local object, so the recordset is also cleaned up when the reader throws.
    CRecordset rs(db);
    rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    // One buffer serves all rows: a reader must copy what it keeps. Its size must match the
    // columns selected, since readers index it by position.
    std::vector<CString> row(columns);
    while (!rs.IsEOF()) {
        for (short i = 0; i < columns; ++i)
            rs.GetFieldValue(i, row[i]);
        read(row);
        rs.MoveNext();
    }
    rs.Close();
}

// Reads the leading digits and gives 0 for empty text, which the map's id columns use for none.
long long Number(const CString& text) { return std::strtoll(text, nullptr, 10); }

bool IsIdentifier(const std::string& name)
{
    // An empty part is refused here, which is how CheckName rejects ".LV7LOC" and "TSYDATA.".
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name) {
        // The cast matters: isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

// A name the map puts into SQL: empty where allowed, else an identifier, or for a stored table
// name a schema and an identifier. Anything else refuses the whole map.
void CheckName(const CString& name, const char* what, bool schemaAllowed)
{
    const std::string text(name);
    if (text.empty())
        return;
    // Only the first dot splits the name. "TSYDATA.LV7LOC" passes as two identifiers, while in
    // "A.B.C" the second part is "B.C" and its dot is refused.
    const std::size_t dot = schemaAllowed ? text.find('.') : std::string::npos;
    const bool plain = dot == std::string::npos
                           ? IsIdentifier(text)
                           : IsIdentifier(text.substr(0, dot)) && IsIdentifier(text.substr(dot + 1));
    if (plain)
        return;
    // MFC exceptions are thrown as pointers to heap objects, and whoever catches one must call
    // Delete on it.
    auto* e = new CDBException(AFX_SQL_ERROR);
    e->m_strError = CString("The schema map names a ") + what + " that is not a plain identifier: \"" + name + "\".";
    throw e;
}

}  // namespace

CSchemaMapping::CSchemaMapping() = default;

CSchemaMapping::~CSchemaMapping()
{
    // Only the current map may clear the pointer. When InitSchemaMapDLL replaces a map, the new
    // one is already current as the old one is destroyed.
    if (g_current == this)
        g_current = nullptr;
}

// Null until a Load has succeeded, and again after the current map is destroyed.
CSchemaMapping* CSchemaMapping::GetCurrent() { return g_current; }

void CSchemaMapping::Load(CDatabase* pDatabase)
{
    // Everything is collected in locals first: a failed query or a refused name throws out of Load
    // and leaves the map as it was.
    std::vector<std::unique_ptr<CMapTable>> tables;
    std::vector<std::unique_ptr<CMapField>> fields;
    std::vector<std::unique_ptr<CMapJoin>> joins;
    std::map<int, std::vector<std::pair<int, CHierarchy::Level>>> levels;
    // map_order is more than cosmetic, because GetTableNo returns the first table that matches.
    ReadRows(pDatabase,
             "SELECT table_no, stored_name, short_name, table_name, level, entity, lkup_flag "
             "FROM tsyapp.map_tables ORDER BY map_order",
             7, [&](const std::vector<CString>& r) {
                 // Only the stored name may carry a schema. The display name in r[3] is not
                 // checked as an identifier.
                 CheckName(r[1], "table", true);
                 CheckName(r[2], "table", false);
                 tables.push_back(std::make_unique<CMapTable>(static_cast<int>(Number(r[0])), r[1], r[2], r[3],
                                                              static_cast<int>(Number(r[4])),
                                                              static_cast<DWORD>(Number(r[5])), r[6] == "Y"));
             });
    ReadRows(pDatabase,
             "SELECT field_id, app_id, level, entity, table_no, column_name, field_name, data_type, "
             "format_type, decimals, length, default_value, editable, column_type, calculation, "
             "lookup_field_id, return_field_id, key_flags, fk_field_id, link_entity, template_field_id, "
             "agg_rule, rollup, long_name, hidden, required, default_field, add_copy1, movement_field, "
             "summary_type, cat_type, calc_type, forecast_field, template_field_id2, rollup_target, validation, "
             "validation_error FROM tsyapp.map_fields ORDER BY map_order",
             37, [&](const std::vector<CString>& r) {
                 // The indexes below follow the column order of the SELECT, so a column added in
                 // the middle shifts each one after it and changes the count of 37.
                 CMapField::Row row;
                 row.id = static_cast<WORD>(Number(r[0]));
                 row.appId = static_cast<int>(Number(r[1]));
                 row.level = static_cast<int>(Number(r[2]));
                 row.entity = static_cast<DWORD>(Number(r[3]));
                 row.table = static_cast<int>(Number(r[4]));
                 // The column name may be empty, as for a field without a column of its own; the
                 // caption in r[6] is free text.
                 CheckName(r[5], "column", false);
                 row.column = r[5];
                 row.name = r[6];
                 row.dataType = static_cast<int>(Number(r[7]));
                 row.formatType = static_cast<int>(Number(r[8]));
                 row.decimals = static_cast<int>(Number(r[9]));
                 row.length = static_cast<int>(Number(r[10]));
                 row.defaultValue = r[11];
                 // Flags of map_fields are numbers, non-zero meaning true, unlike the "Y" of
                 // lkup_flag.
                 row.editable = Number(r[12]) != 0;
                 row.columnType = static_cast<int>(Number(r[13]));
                 // CMapField copies this text into its working calculation too, so a freshly
                 // loaded field does not count as changed in Save.
                 row.calculation = r[14];
                 row.lookupFieldId = static_cast<WORD>(Number(r[15]));
                 row.returnFieldId = static_cast<WORD>(Number(r[16]));
                 row.keyFlags = static_cast<int>(Number(r[17]));
                 row.foreignFieldId = static_cast<WORD>(Number(r[18]));
                 row.linkEntity = static_cast<DWORD>(Number(r[19]));
                 row.templateFieldId = static_cast<WORD>(Number(r[20]));
                 row.aggRule = static_cast<int>(Number(r[21]));
                 row.rollup = Number(r[22]) != 0;
                 row.longName = r[23];
                 row.hidden = Number(r[24]) != 0;
                 row.required = Number(r[25]) != 0;
                 row.defaultField = Number(r[26]) != 0;
                 row.addCopy1 = static_cast<WORD>(Number(r[27]));
                 row.movementField = static_cast<int>(Number(r[28]));
                 row.summaryType = static_cast<int>(Number(r[29]));
                 row.catType = static_cast<int>(Number(r[30]));
                 row.calcType = static_cast<int>(Number(r[31]));
                 row.forecastField = static_cast<WORD>(Number(r[32]));
                 row.templateFieldId2 = static_cast<WORD>(Number(r[33]));
                 row.rollupTarget = static_cast<WORD>(Number(r[34]));
                 row.validation = r[35];
                 row.validationError = r[36];
                 fields.push_back(std::make_unique<CMapField>(row));
             });
    ReadRows(pDatabase,
             "SELECT left_table_no, left_field_id, right_table_no, right_field_id, outer_join "
             "FROM tsyapp.map_joins ORDER BY join_no",
             5, [&](const std::vector<CString>& r) {
                 joins.push_back(std::make_unique<CMapJoin>(
                     static_cast<int>(Number(r[0])), static_cast<WORD>(Number(r[1])), static_cast<int>(Number(r[2])),
                     static_cast<WORD>(Number(r[3])), Number(r[4]) != 0));
             });
    ReadRows(pDatabase,
             "SELECT hierarchy_type, position, level, level_name, plural_name, default_entity "
             "FROM tsyapp.map_levels ORDER BY hierarchy_type, position",
             6, [&](const std::vector<CString>& r) {
                 // Rows arrive sorted by position, so each vector runs from the top level to the
                 // bottom one. Later code relies on that order and does not compare the positions.
                 levels[static_cast<int>(Number(r[0]))].push_back(
                     {static_cast<int>(Number(r[1])),
                      {static_cast<HL_TYPE>(Number(r[2])), r[3], r[4], static_cast<DWORD>(Number(r[5]))}});
             });
    // This vector owns the rule objects, while the lists in the four maps only point to them.
    std::vector<std::unique_ptr<CObject>> rules;
    std::map<Key, std::unique_ptr<CObList>> delRules, insRules, triggers, foreignKeys;
    auto file = [&](std::map<Key, std::unique_ptr<CObList>>& lists, const CString& level, const CString& entity,
                    std::unique_ptr<CObject> object) {
        // Indexing creates an empty pointer for a new (level, entity), and the list itself is made
        // with the first rule filed there.
        auto& list = lists[{static_cast<int>(Number(level)), static_cast<DWORD>(Number(entity))}];
        if (!list)
            list = std::make_unique<CObList>();
        // The plain pointer must be taken before the next statement moves the ownership away.
        list->AddTail(object.get());
        rules.push_back(std::move(object));
    };
    ReadRows(pDatabase,
             "SELECT level, entity, child_level, child_entity, rule FROM tsyapp.map_del_rules ORDER BY rule_no", 5,
             [&](const std::vector<CString>& r) {
                 file(delRules, r[0], r[1],
                      std::make_unique<CMapDelRule>(static_cast<int>(Number(r[2])), static_cast<DWORD>(Number(r[3])),
                                                    static_cast<int>(Number(r[4]))));
             });
    ReadRows(pDatabase,
             "SELECT level, entity, parent_level, parent_entity, rule FROM tsyapp.map_ins_rules ORDER BY rule_no", 5,
             [&](const std::vector<CString>& r) {
                 file(insRules, r[0], r[1],
                      std::make_unique<CMapInsRule>(static_cast<int>(Number(r[2])), static_cast<DWORD>(Number(r[3])),
                                                    static_cast<int>(Number(r[4]))));
             });
    ReadRows(pDatabase,
             "SELECT level, entity, create_level, create_entity FROM tsyapp.map_triggers ORDER BY trigger_no", 4,
             [&](const std::vector<CString>& r) {
                 file(triggers, r[0], r[1],
                      std::make_unique<CMapTrigger>(static_cast<int>(Number(r[2])), static_cast<DWORD>(Number(r[3]))));
             });
    ReadRows(pDatabase,
             "SELECT level, entity, field_id, foreign_table_no, foreign_field_id, foreign_level, foreign_entity "
             "FROM tsyapp.map_foreign_keys ORDER BY fk_no",
             7, [&](const std::vector<CString>& r) {
                 file(foreignKeys, r[0], r[1],
                      std::make_unique<CMapForeignKey>(static_cast<WORD>(Number(r[2])), static_cast<int>(Number(r[3])),
                                                       static_cast<WORD>(Number(r[4])), static_cast<int>(Number(r[5])),
                                                       static_cast<DWORD>(Number(r[6]))));
             });
    std::vector<SharedPair> shared;
    ReadRows(pDatabase,
             "SELECT kind, source_level, source_entity, source_field_id, target_level, target_entity, "
             "target_field_id FROM tsyapp.map_shared_attributes ORDER BY pair_no",
             7, [&](const std::vector<CString>& r) {
                 // The values fill SharedPair in the order of its members, so its declaration and
                 // this SELECT must change together.
                 shared.push_back({static_cast<int>(Number(r[0])), static_cast<int>(Number(r[1])),
                                   static_cast<DWORD>(Number(r[2])), static_cast<WORD>(Number(r[3])),
                                   static_cast<int>(Number(r[4])), static_cast<DWORD>(Number(r[5])),
                                   static_cast<WORD>(Number(r[6]))});
             });
    // Everything read: the map changes at once.
    m_shared = std::move(shared);
    m_pDatabase = pDatabase;
    // The lists are replaced before m_rules, so none of them is left pointing at a destroyed rule.
    m_delRules = std::move(delRules);
    m_insRules = std::move(insRules);
    m_triggers = std::move(triggers);
    m_foreignKeys = std::move(foreignKeys);
    m_rules = std::move(rules);
    // From here the previous tables, fields and joins are gone. Pointers that callers got from
    // this map before a reload must not be used again.
    m_tables = std::move(tables);
    m_fields = std::move(fields);
    m_joins = std::move(joins);
    m_levels = std::move(levels);
    // The indexes still hold pointers to the destroyed objects, so they are emptied and built
    // anew.
    m_fieldById.clear();
    m_tableByNo.clear();
    m_fieldsByApp.clear();
    m_fieldsByLevel.clear();
    for (const auto& field : m_fields) {
        // With a repeated field id the later field wins here, while the lists by level and by
        // application number keep both.
        m_fieldById[field->GetId()] = field.get();
        m_fieldsByLevel[field->GetLevel()].push_back(field.get());
        // Application number 0 or less means the field has none, and such fields are not indexed
        // by it.
        if (field->GetAppId() > 0)
            m_fieldsByApp[{field->GetAppId(), field->GetLevel()}].push_back(field.get());
    }
    for (const auto& table : m_tables)
        m_tableByNo[table->GetId()] = table.get();
    // Finds the application numbers used at more than one level. If number 12 occurs at levels 7,
    // 7 and 9, the first field records 7, the second agrees with it, and the third differs and
    // makes 12 common.
    std::map<int, int> firstLevel;
    m_commonApps.clear();
    for (const auto& field : m_fields) {
        if (field->GetAppId() <= 0)
            continue;
        // emplace leaves an existing entry alone, so the comparison is with the first level seen.
        auto [it, added] = firstLevel.emplace(field->GetAppId(), field->GetLevel());
        if (!added && it->second != field->GetLevel())
            m_commonApps.insert(field->GetAppId());
    }
    // Last on purpose: a map whose load failed never becomes current through it.
    g_current = this;
}

BOOL CSchemaMapping::AddField(std::unique_ptr<CMapField> added)
{
    // Ids must stay unique and non-zero. A refused field is destroyed on return, because ownership
    // came in with the argument.
    if (!added || added->GetId() == 0 || m_fieldById.count(added->GetId()))
        return FALSE;
    // Taken before the move empties the unique_ptr; the field object itself stays at the same
    // address.
    CMapField* field = added.get();
    m_fields.push_back(std::move(added));
    m_fieldById[field->GetId()] = field;
    m_fieldsByLevel[field->GetLevel()].push_back(field);
    if (field->GetAppId() > 0) {
        auto& sameApp = m_fieldsByApp[{field->GetAppId(), field->GetLevel()}];
        // Appended at the end, so a field that was already first at this level remains the
        // fallback of AppFieldAtLevel.
        sameApp.push_back(field);
        // Brings m_commonApps up to date as Load would. The new field is in m_fields too, but its
        // own level never differs from itself.
        for (const auto& other : m_fields)
            if (other->GetAppId() == field->GetAppId() && other->GetLevel() != field->GetLevel())
                m_commonApps.insert(field->GetAppId());
    }
    return TRUE;
}

BOOL CSchemaMapping::GetField(WORD fieldId, CMapField*& pField) const
{
    auto it = m_fieldById.find(fieldId);
    // pField is written in both cases and is null when the id is unknown.
    pField = it == m_fieldById.end() ? nullptr : it->second;
    return pField != nullptr;
}

BOOL CSchemaMapping::GetTable(int tableNo, CMapTable*& pTable) const
{
    auto it = m_tableByNo.find(tableNo);
    pTable = it == m_tableByNo.end() ? nullptr : it->second;
    return pTable != nullptr;
}

int CSchemaMapping::GetTableNo(LPCTSTR storedName) const
{
    if (!storedName)
        return 0;
    // Compares whole stored names without regard to case: "tsydata.lv7loc" finds "TSYDATA.LV7LOC",
    // but "LV7LOC" alone does not.
    for (const auto& table : m_tables)
        if (table->GetStoredName().CompareNoCase(storedName) == 0)
            return table->GetId();
    return 0;
}

void CSchemaMapping::GetAllTables(CObList& list) const
{
    // Appends to what the list already holds. The objects stay the map's, so the caller must not
    // delete them.
    for (const auto& table : m_tables)
        list.AddTail(table.get());
}

void CSchemaMapping::GetAllJoins(CObList& list) const
{
    for (const auto& join : m_joins)
        list.AddTail(join.get());
}

DWORD CSchemaMapping::DefaultEntity(HL_TYPE level) const
{
    // Hierarchies are searched in ascending type. A level listed under types 1 and 8 takes the
    // default of type 1, unless that is 0, in which case the search goes on.
    for (const auto& [type, list] : m_levels)
        for (const auto& [position, entry] : list)
            if (entry.level == level && entry.defaultEntity)
                return entry.defaultEntity;
    return 0;
}

WORD CSchemaMapping::AppFieldAtLevel(int appId, HL_TYPE level, DWORD entity) const
{
    if (appId <= 0)
        return 0;
    const auto found = m_fieldsByApp.find({appId, static_cast<int>(level)});
    if (found == m_fieldsByApp.end())
        return 0;
    // Entity 0 asks for the level's default, which may itself be 0 and then matches no field in
    // the loop.
    DWORD wanted = entity ? entity : DefaultEntity(level);
    // One common bit is enough. Asked for 0x6, a field of entity 0x2 and one of 0x4 both match,
    // and the earlier in the list is returned.
    for (const CMapField* field : found->second)
        if (field->GetEntity() & wanted)
            return field->GetId();
    // An entity named by the caller must match. Only a call with entity 0 falls back to the first
    // field of the level.
    if (entity)
        return 0;
    // front() is valid because an entry of m_fieldsByApp is created only together with its first
    // field.
    return found->second.front()->GetId();
}

WORD CSchemaMapping::AppFieldInTable(int appId, int tableNo) const
{
    if (appId <= 0)
        return 0;
    // The level plays no part here: the first field in map order with this number and table is
    // taken.
    for (const auto& field : m_fields)
        if (field->GetAppId() == appId && field->GetTable() == tableNo)
            return field->GetId();
    return 0;
}

std::vector<CHierarchy::Level> CSchemaMapping::HierarchyLevels(int type) const
{
    std::vector<CHierarchy::Level> list;
    auto it = m_levels.find(type);
    // Copies the entries, so the result outlives a reload; an unknown type gives an empty list.
    if (it != m_levels.end())
        for (const auto& [position, entry] : it->second)
            list.push_back(entry);
    return list;
}

BOOL CSchemaMapping::GetLevelAbove(int type, HL_TYPE level, HL_TYPE& above) const
{
    auto it = m_levels.find(type);
    if (it == m_levels.end())
        return FALSE;
    const auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].second.level != level)
            continue;
        // The top level has nothing above it. On each FALSE return, above keeps the caller's
        // value.
        if (i == 0)
            return FALSE;
        above = list[i - 1].second.level;
        return TRUE;
    }
    return FALSE;
}

namespace {

// The list of the first (level, entity) whose entity shares a bit with the one asked for.
const CObList* Find(const std::map<std::pair<int, DWORD>, std::unique_ptr<CObList>>& lists, int level, DWORD entity)
{
    // Keys are sorted by level, then entity, and lists are not merged. With keys (7, 0x2) and (7,
    // 0x6), entity 0x2 returns only the first list and entity 0x4 the second. Entity 0 finds
    // nothing.
    for (const auto& [key, list] : lists)
        if (key.first == level && (key.second & entity))
            return list.get();
    return nullptr;
}

}  // namespace

// Null when no rule matches. The list belongs to the map and lasts until the next Load.
const CObList* CSchemaMapping::GetDelRules(HL_TYPE level, DWORD entity) const { return Find(m_delRules, level, entity); }

const CObList* CSchemaMapping::GetInsRules(HL_TYPE level, DWORD entity) const { return Find(m_insRules, level, entity); }

const CObList* CSchemaMapping::GetTriggers(HL_TYPE level, DWORD entity) const { return Find(m_triggers, level, entity); }

void CSchemaMapping::GetForeignKeysFrom(HL_TYPE level, DWORD entity, CObList& list) const
{
    // Copies the pointers into the caller's list, which stays unchanged when there are no keys.
    if (const CObList* keys = GetForeignKeys(level, entity))
        list.AddTail(keys);
}

const CObList* CSchemaMapping::GetForeignKeys(HL_TYPE level, DWORD entity) const
{
    return Find(m_foreignKeys, level, entity);
}

void CSchemaMapping::GetPlaneFields(HL_TYPE level, DWORD entities, CObList& list) const
{
    const auto found = m_fieldsByLevel.find(static_cast<int>(level));
    if (found == m_fieldsByLevel.end())
        return;
    // Entities may combine several bits; a field is appended once however many of them it shares.
    for (CMapField* field : found->second)
        if (field->GetEntity() & entities)
            list.AddTail(field);
}

void CSchemaMapping::GetTableFields(int tableNo, CObList& list) const
{
    // Remembers for each column the level of the first field that uses it. If column LOCID appears
    // at level 7 and later at level 9, the level 9 field is left out, while a second level 7 field
    // on it is still listed.
    std::map<CString, int> columnLevel;
    for (const auto& field : m_fields) {
        if (field->GetTable() != tableNo)
            continue;
        // Fields without a column name cannot clash over one, so they are listed regardless of
        // level.
        if (!field->GetField().IsEmpty()) {
            auto [it, added] = columnLevel.emplace(field->GetField(), field->GetLevel());
            if (!added && it->second != field->GetLevel())
                continue;
        }
        list.AddTail(field.get());
    }
}

void CSchemaMapping::GetSharedAttributes(HL_TYPE srcLevel, DWORD srcEntities, HL_TYPE dstLevel, DWORD dstEntities,
                                         CObList& pairs, int kind) const
{
    // Kind 0 accepts pairs of every kind. Levels must be equal, while entities need only one
    // common bit on each side.
    for (const SharedPair& pair : m_shared)
        if ((kind == 0 || pair.kind == kind) && pair.srcLevel == srcLevel && (pair.srcEntity & srcEntities) &&
            pair.dstLevel == dstLevel && (pair.dstEntity & dstEntities))
            pairs.AddTail(new CMapSharedAttribute(pair.srcField, pair.dstField));
}

BOOL CSchemaMapping::CheckAttribute(const CMapField* source, const CMapField* target, CObList& pairs, int kind) const
{
    if (!source || !target || source == target)
        return FALSE;
    // A common application number is enough by itself, whatever the kind. The test for more than 0
    // keeps two fields without a number from counting as the same attribute.
    bool shared = source->GetAppId() > 0 && source->GetAppId() == target->GetAppId();
    // The pairs have a direction: one listed from source to target does not match when the
    // arguments are swapped.
    for (const SharedPair& pair : m_shared)
        if ((kind == 0 || pair.kind == kind) && pair.srcField == source->GetId() && pair.dstField == target->GetId())
            shared = true;
    if (!shared)
        return FALSE;
    // The new pair is the caller's to delete, as with GetSharedAttributes.
    pairs.AddTail(new CMapSharedAttribute(source->GetId(), target->GetId()));
    return TRUE;
}

namespace {

// Entity bits and the plane type of each, highest bit first. The product-merchandise bit is
// master data of the product; item analysis has no plane of its own.
struct EntityPlane {
    DWORD entity;
    PLANE_TYPE plane;
};
// The order decides for masks with several bits, since PlaneType stops at the first entry that
// matches.
const EntityPlane kEntityPlanes[] = {
    {0x20000000, PLANE_POG_MAINTENANCE}, {0x10000000, PLANE_AUTOMODELING},
    {0x8000000, PLANE_AUTOMATION_RESULTS}, {0x4000000, PLANE_BPT},
    {0x2000000, PLANE_ADJUSTMENT},         {0x800000, PLANE_MASTER},
    {0x400000, PLANE_TIME},                {0x200000, PLANE_MARKET_FINANCIALS},
    {0x100000, PLANE_ASSORTMENT},          {0x80000, PLANE_ASSORTMENT_PERIOD},
    {0x40000, PLANE_SUBASSORTMENT_PERIOD}, {0x20000, PLANE_SUBASSORTMENT},
    {0x10000, PLANE_MASTER_ASSORTMENT},    {0x1000, PLANE_POGMASTER},
    {0x800, PLANE_PLAN_HISTORY},           {0x400, PLANE_PLAN_HISTORY},
    {0x200, PLANE_MOVEMENT},               {0x100, PLANE_TREE},
    {0x80, PLANE_TREE},                    {0x40, PLANE_MARKET_ROLL},
    {0x20, PLANE_LOCATION},                {0x10, PLANE_FINANCIAL},
    {0x4, PLANE_MARKET_ROLL},              {0x2, PLANE_LOCATION},
    {0x1, PLANE_MASTER},
};

}  // namespace

PLANE_TYPE CSchemaMapping::PlaneType(DWORD entities)
{
    // For 0x3 the entry of 0x2 comes before that of 0x1, so the result is PLANE_LOCATION.
    for (const EntityPlane& entry : kEntityPlanes)
        if (entities & entry.entity)
            return entry.plane;
    return PLANE_NONE;
}

DWORD CSchemaMapping::GetEntities(PLANE_TYPE planeType)
{
    // Not an exact inverse of PlaneType, because several planes share bits. PLANE_FINANCIAL_PLAN
    // and PLANE_MARKET_PLAN both give 0x800, which PlaneType turns into PLANE_PLAN_HISTORY.
    switch (planeType) {
    case PLANE_MASTER: return 0x1;
    case PLANE_LOCATION: return 0x2;
    case PLANE_FINANCIAL: return 0x10;
    // Two entity bits, 0x40 and 0x4, both of which PlaneType leads back to this plane.
    case PLANE_MARKET_ROLL: return 0x44;
    case PLANE_TREE: return 0x180;
    case PLANE_MOVEMENT: return 0x200;
    // 0x800 and 0x400 together; PLANE_MARKET_HISTORY asks for the second alone.
    case PLANE_PLAN_HISTORY: return 0xC00;
    case PLANE_ASSORTMENT: return 0x100000;
    case PLANE_SUBASSORTMENT: return 0x20000;
    case PLANE_SUBASSORTMENT_PERIOD: return 0x40000;
    case PLANE_ASSORTMENT_PERIOD: return 0x80000;
    case PLANE_MARKET_FINANCIALS: return 0x200000;
    case PLANE_FINANCIAL_PLAN: return 0x800;
    case PLANE_MASTER_ASSORTMENT: return 0x10000;
    case PLANE_MARKET_HISTORY: return 0x400;
    case PLANE_MARKET_PLAN: return 0x800;
    case PLANE_TIME: return 0x400000;
    case PLANE_MERCH_MASTER: return 0x800000;
    case PLANE_POGMASTER: return 0x1000;
    case PLANE_SUBASSORTMENT_MERCH: return 0x100000;
    case PLANE_ADJUSTMENT: return 0x2000000;
    case PLANE_CATEGORY_MASTER: return 0x100;
    case PLANE_BPT: return 0x4000000;
    case PLANE_AUTOMATION_RESULTS: return 0x8000000;
    case PLANE_AUTOMODELING: return 0x10000000;
    case PLANE_POG_MAINTENANCE: return 0x20000000;
    // An empty mask shares no bit with any entity, so a mask test with it selects nothing.
    default: return 0;
    }
}

BOOL CSchemaMapping::Save()
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        return FALSE;
    // Holds copies of the texts, so what is marked as stored at the end is exactly what was
    // written.
    std::vector<std::pair<CMapField*, CString>> changed;
    for (const auto& field : m_fields) {
        const CString& text = field->GetCalculation()->GetCalculation();
        // Compares with the text last read or saved, not with the dirty flag, which belongs to the
        // evaluator. A calculation changed and then set back is not written.
        if (text != field->GetStoredCalculation())
            changed.emplace_back(field.get(), text);
    }
    if (changed.empty())
        return TRUE;
    // Without transaction support in the driver each UPDATE stands alone, and a later failure does
    // not undo the earlier ones.
    const bool own = m_pDatabase->CanTransact();
    if (own && !m_pDatabase->BeginTrans())
        return FALSE;
    try {
        for (const auto& [field, text] : changed) {
            CString sql;
            // RETURNING makes the UPDATE yield one row for each row it changed, so ReadRows can
            // run it and count the hits.
            sql.Format("UPDATE tsyapp.map_fields SET calculation = %s WHERE field_id = %s RETURNING field_id",
                       static_cast<LPCTSTR>(CSqlLiteral::Text(text)),
                       static_cast<LPCTSTR>(CSqlLiteral::Number(static_cast<long>(field->GetId()))));
            int hits = 0;
            ReadRows(m_pDatabase, sql, 1, [&](const std::vector<CString>&) { ++hits; });
            // Exactly one row must change. No hit means the field has no row in the table, and
            // more than one means its id is not unique; either ends the whole save.
            if (hits != 1) {
                if (own)
                    m_pDatabase->Rollback();
                return FALSE;
            }
        }
    } catch (CDBException* e) {
        // The exception ends here and its text is dropped, so callers learn of the failure only
        // from FALSE.
        e->Delete();
        if (own)
            m_pDatabase->Rollback();
        return FALSE;
    }
    if (own && !m_pDatabase->CommitTrans())
        return FALSE;
    // Done only after the commit: when a save fails, the fields still differ from their stored
    // texts and the next Save tries them again.
    for (const auto& [field, text] : changed)
        field->SetStoredCalculation(text);
    return TRUE;
}

namespace {
std::unique_ptr<CSchemaMapping>& LibraryMap()
{
    // Created on first use, so it does not depend on the order in which static objects of
    // different sources are initialized.
    static std::unique_ptr<CSchemaMapping> map;
    return map;
}
}  // namespace

BOOL __InitSchemamapDll() { return TRUE; }

CSchemaMapping* InitSchemaMapDLL(CDatabase* pDatabase)
{
    auto map = std::make_unique<CSchemaMapping>();
    // If this throws, the new map is destroyed, and the previous library map stays in place.
    map->Load(pDatabase);
    // Destroys the previous library map, so pointers to it or to its fields end here. Load has
    // already made the new map current, and the old destructor therefore leaves that setting
    // alone.
    LibraryMap() = std::move(map);
    return LibraryMap().get();
}

// A null map counts as a failed save.
BOOL SaveMapToArchive(CSchemaMapping* pMap) { return pMap ? pMap->Save() : FALSE; }
