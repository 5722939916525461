#include "DataDef.h"

#include "Data.h"
#include "LorvantiDb.h"

#include "MapField.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

IMPLEMENT_DYNAMIC(CDataDef, CObject)

namespace {

// A position of the walk: the index of the next field plus one (NULL at the end).
POSITION PositionOf(size_t index) { return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(index + 1)); }
size_t IndexOf(POSITION pos) { return static_cast<size_t>(reinterpret_cast<std::uintptr_t>(pos)) - 1; }

}  // namespace

CDataDef::CDataDef(CLorvantiDb* pDb, HL_TYPE level, DWORD entities)
    : m_pDb(pDb), m_level(level), m_dwEntity(entities), m_nTableNo(0)
{
    if (!pDb)
        return;
    if (const CSchemaMapping* map = GetMap()) {
        CObList fields;
        map->GetPlaneFields(level, entities, fields);
        for (POSITION pos = fields.GetHeadPosition(); pos;)
            AddMapField(static_cast<const CMapField*>(fields.GetNext(pos)));
    }
    RebuildKeys();
}

CDataDef::CDataDef(CLorvantiDb* pDb, int tableNo) : m_pDb(pDb), m_level(HL_NONE), m_dwEntity(0), m_nTableNo(tableNo)
{
    const CSchemaMapping* map = GetMap();
    if (!map)
        return;
    CMapTable* table = nullptr;
    if (map->GetTable(tableNo, table)) {
        m_level = table->GetLevel();
        m_dwEntity = table->GetEntity();
    }
    CObList fields;
    map->GetTableFields(tableNo, fields);
    for (POSITION pos = fields.GetHeadPosition(); pos;)
        AddMapField(static_cast<const CMapField*>(fields.GetNext(pos)));
    RebuildKeys();
}

CDataDef::CDataDef(const CDataDef& other)
    : CObject(), m_pDb(other.m_pDb), m_level(other.m_level), m_dwEntity(other.m_dwEntity),
      m_nTableNo(other.m_nTableNo), m_fields(other.m_fields), m_mapFields(other.m_mapFields),
      m_slots(other.m_slots), m_valuesPerRow(other.m_valuesPerRow.load(std::memory_order_relaxed))
{
    RebuildKeys();
}

CDataDef::~CDataDef() = default;

CSchemaMapping* CDataDef::GetMap() const
{
    if (m_pDb && m_pDb->GetMap())
        return m_pDb->GetMap();
    return CSchemaMapping::GetCurrent();
}

CData* CDataDef::NewData() { return new CData(this); }

void CDataDef::AddMapField(const CMapField* field)
{
    if (!field || HasField(field->GetId()))
        return;
    m_fields.push_back(field->GetId());
    m_mapFields.push_back(const_cast<CMapField*>(field));
    if (m_fields.size() * 2 > m_slots.size())
        RebuildIndex();
    else
        IndexField(field->GetId(), static_cast<std::uint16_t>(m_fields.size() - 1));
}

namespace {

const std::uint32_t kNoSlot = 0xFFFFFFFFu;

size_t SlotOf(WORD fieldId, size_t mask)
{
    return ((static_cast<std::uint32_t>(fieldId) * 2654435761u) >> 12) & mask;
}

}  // namespace

void CDataDef::IndexField(WORD fieldId, std::uint16_t position)
{
    const size_t mask = m_slots.size() - 1;
    size_t at = SlotOf(fieldId, mask);
    while (m_slots[at] != kNoSlot)
        at = (at + 1) & mask;
    m_slots[at] = static_cast<std::uint32_t>(fieldId) << 16 | position;
}

void CDataDef::RebuildIndex()
{
    size_t size = 16;
    while (size < m_fields.size() * 2)
        size *= 2;
    m_slots.assign(size, kNoSlot);
    for (size_t i = 0; i < m_fields.size(); ++i)
        IndexField(m_fields[i], static_cast<std::uint16_t>(i));
}

int CDataDef::PositionOfField(WORD fieldId) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t at = SlotOf(fieldId, mask);; at = (at + 1) & mask) {
        const std::uint32_t slot = m_slots[at];
        if (slot == kNoSlot)
            return -1;
        if (slot >> 16 == fieldId)
            return static_cast<int>(slot & 0xFFFF);
    }
}

BOOL CDataDef::AddField(WORD fieldId)
{
    const CSchemaMapping* map = GetMap();
    CMapField* field = nullptr;
    if (!map || !map->GetField(fieldId, field) || HasField(fieldId))
        return FALSE;
    AddMapField(field);
    RebuildKeys();
    return TRUE;
}

BOOL CDataDef::DelField(WORD fieldId)
{
    auto it = std::find(m_fields.begin(), m_fields.end(), fieldId);
    if (it == m_fields.end())
        return FALSE;
    m_mapFields.erase(m_mapFields.begin() + (it - m_fields.begin()));
    m_fields.erase(it);
    m_changed.erase(fieldId);
    if (fieldId == m_lastChanged)
        m_lastChanged = -1;
    RebuildIndex();
    RebuildKeys();
    return TRUE;
}

BOOL CDataDef::HasField(WORD fieldId) const
{
    return fieldId != 0 && PositionOfField(fieldId) >= 0;
}

WORD CDataDef::GetFirstFieldId(POSITION& pos) const
{
    pos = m_fields.empty() ? nullptr : PositionOf(0);
    return GetNextFieldId(pos);
}

WORD CDataDef::GetNextFieldId(POSITION& pos) const
{
    if (!pos)
        return 0;
    size_t index = IndexOf(pos);
    if (index >= m_fields.size()) {
        pos = nullptr;
        return 0;
    }
    pos = index + 1 < m_fields.size() ? PositionOf(index + 1) : nullptr;
    return m_fields[index];
}

WORD CDataDef::GetFirstFieldId() const
{
    m_cursor = 0;
    return GetNextFieldId();
}

WORD CDataDef::GetNextFieldId() const
{
    if (m_cursor >= m_fields.size())
        return 0;
    return m_fields[m_cursor++];
}

CMapField* CDataDef::GetMapField(WORD fieldId) const
{
    const int at = PositionOfField(fieldId);
    return at < 0 ? nullptr : m_mapFields[static_cast<size_t>(at)];
}

void CDataDef::GetRollUps(CObList& fields) const
{
    for (CMapField* field : m_mapFields)
        if (field->GetRollup())
            fields.AddTail(field);
}

const std::vector<WORD>& CDataDef::GetTwins(WORD fieldId) const
{
    static const std::vector<WORD> none;
    auto it = m_twins.find(fieldId);
    return it == m_twins.end() ? none : it->second;
}

namespace {

// A hash of an ASCII name in lower case, for grouping names equal without regard to case;
// 0 for a name outside ASCII.
std::uint32_t LowerAsciiHash(const CString& name, bool& ascii)
{
    std::uint32_t hash = 2166136261u;
    ascii = true;
    for (const char* p = name; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            ascii = false;
            return 0;
        }
        hash = (hash ^ static_cast<std::uint32_t>(std::tolower(c))) * 16777619u;
    }
    return hash;
}

}  // namespace

void CDataDef::RebuildKeys()
{
    m_twins.clear();
    // Fields on one stored column of one table. The fields are sorted by table and a hash of
    // the lower-case name, so that a definition of many fields is not compared pair by pair;
    // a name outside ASCII is compared with every other name of its table, as the framework
    // compares names.
    auto stored = [](const CMapField* field) { return field->GetTable() != 0 && field->GetColumnType() != TSX_CALCULATED; };
    auto sameColumn = [&](size_t i, size_t j) {
        const CMapField* a = m_mapFields[i];
        const CMapField* b = m_mapFields[j];
        return a->GetTable() == b->GetTable() && a->GetField().CompareNoCase(b->GetField()) == 0;
    };
    struct Entry {
        int table;
        std::uint32_t hash;
        size_t index;
    };
    std::vector<Entry> entries;
    std::vector<size_t> unusual;
    entries.reserve(m_mapFields.size());
    for (size_t i = 0; i < m_mapFields.size(); ++i) {
        const CMapField* field = m_mapFields[i];
        if (!stored(field))
            continue;
        bool ascii = true;
        const std::uint32_t hash = LowerAsciiHash(field->GetField(), ascii);
        if (ascii)
            entries.push_back({field->GetTable(), hash, i});
        else
            unusual.push_back(i);
    }
    auto before = [](const Entry& a, const Entry& b) {
        return a.table != b.table ? a.table < b.table : a.hash != b.hash ? a.hash < b.hash : a.index < b.index;
    };
    std::sort(entries.begin(), entries.end(), before);
    std::map<size_t, std::vector<size_t>> twinsOf;
    for (size_t first = 0; first < entries.size();) {
        size_t last = first + 1;
        while (last < entries.size() && entries[last].table == entries[first].table && entries[last].hash == entries[first].hash)
            ++last;
        for (size_t a = first; a < last; ++a)
            for (size_t b = first; b < last; ++b)
                if (a != b && sameColumn(entries[a].index, entries[b].index))
                    twinsOf[entries[a].index].push_back(entries[b].index);
        first = last;
    }
    for (size_t i : unusual)
        for (size_t j = 0; j < m_mapFields.size(); ++j)
            if (j != i && stored(m_mapFields[j]) && sameColumn(i, j)) {
                twinsOf[i].push_back(j);
                if (std::find(unusual.begin(), unusual.end(), j) == unusual.end())
                    twinsOf[j].push_back(i);
            }
    for (auto& [i, twins] : twinsOf) {
        std::sort(twins.begin(), twins.end());
        std::vector<WORD>& ids = m_twins[m_mapFields[i]->GetId()];
        for (size_t j : twins)
            ids.push_back(m_mapFields[j]->GetId());
    }
    m_primaryKeys.RemoveAll();
    m_secondaryKeys.RemoveAll();
    m_foreignKeys.RemoveAll();
    for (const CMapField* field : m_mapFields) {
        if (field->IsPrimaryKey())
            m_primaryKeys.Add(field->GetId());
        if (field->IsSecondaryKey())
            m_secondaryKeys.Add(field->GetId());
        if (field->GetKeyFlags() & 4)
            m_foreignKeys.Add(field->GetId());
    }
}
