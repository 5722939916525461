#include "DataDef.h"

#include "Data.h"
#include "LorvantiDb.h"

#include "MapField.h"
#include "MapTable.h"
#include "SchemaMapping.h"

#include <algorithm>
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

void CDataDef::RebuildKeys()
{
    m_twins.clear();
    for (size_t i = 0; i < m_mapFields.size(); ++i)
        for (size_t j = 0; j < m_mapFields.size(); ++j) {
            const CMapField* a = m_mapFields[i];
            const CMapField* b = m_mapFields[j];
            if (i != j && a->GetTable() != 0 && a->GetTable() == b->GetTable() &&
                a->GetColumnType() != TSX_CALCULATED && b->GetColumnType() != TSX_CALCULATED &&
                a->GetField().CompareNoCase(b->GetField()) == 0)
                m_twins[a->GetId()].push_back(b->GetId());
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
