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
    if (value.IsNull())
        return result;
    if (result.GetType() == DV_NONE || result.GetType() == value.GetType()) {
        result = value;
        result.SetFormatType(static_cast<FMT_TYPE>(field.GetFormatType()));
        return result;
    }
    double number = 0;
    if (result.IsNumeric() && value.GetNum(&number)) {
        result.SetNum(number);
        return result;
    }
    if (result.IsDate() && value.IsDate()) {
        result.SetDate(value.GetDateTime());
        return result;
    }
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
    if (value.GetLength() >= 2 && value[0] == '\'' && value[value.GetLength() - 1] == '\'') {
        text = value.Mid(1, value.GetLength() - 2);
        text.Replace("''", "'");
        return true;
    }
    char* end = nullptr;
    std::strtod(value, &end);
    if (!end || *end != '\0')
        return false;
    text = value;
    return true;
}

}  // namespace

CData::CData(CDataDef* pDef) : m_pDef(pDef) {}

namespace {

std::atomic<unsigned long> g_rowChanges{0};

void CountRowChange()
{
    g_rowChanges.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

CData::~CData()
{
    pendingrows::Forget(this);
    CountRowChange();
}

unsigned long CData::ChangeCount()
{
    return g_rowChanges.load(std::memory_order_relaxed);
}

void CData::SetDataDef(CDataDef* pDef)
{
    m_pDef = pDef;
    CountRowChange();
}

DWORD CData::GetEntity() const { return m_pDef ? m_pDef->GetEntity() : 0; }

HL_TYPE CData::GetLevel() const { return m_pDef ? m_pDef->GetLevel() : HL_NONE; }

void CData::SetDataState(int state)
{
    CountRowChange();
    if (state >= dataUnchanged && state <= dataCopy)
        m_nDataState = state;
}

void CData::ClearDataState()
{
    CountRowChange();
    m_nDataState = dataUnchanged;
    for (WORD id : m_changed) {
        auto it = m_values.find(id);
        if (it != m_values.end())
            it->second.changed = false;
    }
    m_changed.clear();
}

void CData::MarkChanged(WORD fieldId, Slot& slot)
{
    if (!slot.changed)
        m_changed.push_back(fieldId);
    slot.changed = true;
}

void CData::MarkUnstored(WORD fieldId, Slot& slot)
{
    if (!slot.unstored)
        m_unstored.push_back(fieldId);
    slot.unstored = true;
}

void CData::ClearChanged(WORD fieldId, Slot& slot)
{
    if (!slot.changed)
        return;
    slot.changed = false;
    auto listed = std::find(m_changed.begin(), m_changed.end(), fieldId);
    if (listed != m_changed.end())
        m_changed.erase(listed);
}

BOOL CData::HasField(WORD fieldId) const { return m_pDef && m_pDef->HasField(fieldId); }

BOOL CData::AddField(WORD fieldId)
{
    CountRowChange();
    if (!m_pDef)
        return FALSE;
    return m_pDef->HasField(fieldId) || m_pDef->AddField(fieldId);
}

WORD CData::GetFirstFieldId() const { return m_pDef ? m_pDef->GetFirstFieldId() : 0; }

WORD CData::GetNextFieldId() const { return m_pDef ? m_pDef->GetNextFieldId() : 0; }

const CData::Slot* CData::Find(WORD fieldId) const
{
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

TSX_COLUMN_TYPE CData::GetValue(WORD fieldId, CDV* pValue, const CMapField*& pField) const
{
    pField = m_pDef ? m_pDef->GetMapField(fieldId) : nullptr;
    if (!pField)
        return TSX_NONE;
    const Slot* slot = Find(fieldId);
    const int columnType = pField->GetColumnType();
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
    return columnType == TSX_OTHER ? TSX_OTHER : TSX_STORED;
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

BOOL CData::SetValue(WORD fieldId, const CDV* pValue, CDV* pPrevious, const CMapField*& pField, int flag)
{
    pField = m_pDef ? m_pDef->GetMapField(fieldId) : nullptr;
    if (!pField || !pValue)
        return FALSE;
    CountRowChange();
    if (flag && !pPrevious)
        return Load(fieldId, *pValue, *pField);
    std::optional<CDV> value = Converted(*pValue, *pField);
    if (!value)
        return FALSE;
    auto it = m_values.find(fieldId);
    const bool had = it != m_values.end();
    CDV old = had ? it->second.value
                  : CDV(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
    if (pPrevious)
        *pPrevious = old;
    if (!flag && had && Same(old, *value))
        return FALSE;
    // Fields on the same column hold the same value.
    std::vector<WORD> ids = m_pDef->GetTwins(fieldId);
    ids.insert(ids.begin(), fieldId);
    for (WORD id : ids) {
        auto at = m_values.find(id);
        const CMapField* field = m_pDef->GetMapField(id);
        CDV before = at != m_values.end() ? at->second.value
                                          : CDV(static_cast<DV_TYPE>(field->GetDataType()),
                                                static_cast<FMT_TYPE>(field->GetFormatType()));
        std::optional<CDV> twin = id == fieldId ? value : Converted(*value, *field);
        Slot& slot = m_values[id];
        slot.value = twin ? *twin : *value;
        if (flag) {
            slot.stored = slot.value;
            slot.previous.reset();
            ClearChanged(id, slot);
            continue;
        }
        MarkUnstored(id, slot);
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
BOOL CData::Load(WORD fieldId, const CDV& value, const CMapField& field)
{
    CountRowChange();
    const auto type = static_cast<DV_TYPE>(field.GetDataType());
    const auto format = static_cast<FMT_TYPE>(field.GetFormatType());
    std::optional<CDV> converted;
    if (!value.IsNull() && type != DV_NONE && type != value.GetType()) {
        converted = Converted(value, field);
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
    Slot& slot = m_values[fieldId];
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
        std::optional<CDV> twinValue = pTwin ? Converted(slot.value, *pTwin) : std::nullopt;
        Slot& other = m_values[twin];
        other.value = twinValue ? *twinValue : slot.value;
        loaded(twin, other);
    }
    return TRUE;
}

BOOL CData::IsNull(WORD fieldId, int& isNull) const
{
    if (!HasField(fieldId))
        return FALSE;
    const Slot* slot = Find(fieldId);
    if (!slot)
        return FALSE;
    isNull = slot->value.IsNull() ? 1 : 0;
    return TRUE;
}

BOOL CData::GetPreviousValue(WORD fieldId, CDV*& pPrevious)
{
    pPrevious = nullptr;
    if (!HasField(fieldId))
        return FALSE;
    auto it = m_values.find(fieldId);
    if (it != m_values.end() && it->second.changed && it->second.previous)
        pPrevious = &*it->second.previous;
    return TRUE;
}

CDV* CData::Field(WORD fieldId)
{
    auto it = m_values.find(fieldId);
    if (it == m_values.end() || !HasField(fieldId))
        return nullptr;
    // The caller may change the value through the pointer.
    MarkUnstored(fieldId, it->second);
    CountRowChange();
    return &it->second.value;
}

const CDV* CData::Field(WORD fieldId) const
{
    const Slot* slot = Find(fieldId);
    return slot && HasField(fieldId) ? &slot->value : nullptr;
}

BOOL CData::FieldChanged(WORD fieldId) const
{
    const Slot* slot = Find(fieldId);
    return slot && slot->changed;
}

const CDV* CData::GetStoredValue(WORD fieldId) const
{
    const Slot* slot = Find(fieldId);
    return slot && slot->stored ? &*slot->stored : nullptr;
}

void CData::MarkSaved()
{
    CountRowChange();
    // Only values set since the last read or save can differ from what the database holds.
    for (WORD id : m_unstored) {
        auto it = m_values.find(id);
        if (it == m_values.end())
            continue;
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

CData* CData::NewBlankData(int bOwnDefinition) const
{
    if (!m_pDef)
        return new CData(nullptr);
    return new CData(bOwnDefinition ? new CDataDef(*m_pDef) : m_pDef);
}

CData& CData::operator+=(const CData& other)
{
    if (&other == this)
        return *this;
    CountRowChange();
    for (const auto& [id, slot] : other.m_values) {
        if (!HasField(id))
            continue;
        Slot& mine = m_values[id];
        mine.value = slot.value;
        mine.previous = slot.previous;
        mine.stored = slot.stored;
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

void CData::AddDefaultValues()
{
    CountRowChange();
    if (!m_pDef)
        return;
    for (WORD id : m_pDef->GetFieldIds()) {
        if (m_values.count(id))
            continue;
        const CMapField* field = m_pDef->GetMapField(id);
        CString text;
        if (!field || !DefaultText(field->GetDefaultValue(), text))
            continue;
        CDV value(static_cast<DV_TYPE>(field->GetDataType()), static_cast<FMT_TYPE>(field->GetFormatType()));
        if (!value.SetString(text))
            continue;
        Slot& slot = m_values[id];
        slot.value = value;
        MarkUnstored(id, slot);
    }
}

BOOL CData::GetParentValue(HL_TYPE& level, CString& key) const
{
    const CSchemaMapping* map = m_pDef ? m_pDef->GetMap() : nullptr;
    if (!map)
        return FALSE;
    HL_TYPE parent = m_pDef->GetLevel();
    CString name;
    bool found = false;
    for (int type : {CHierarchy::Location, CHierarchy::Product, CHierarchy::Time}) {
        CHierarchy hierarchy(type);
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
        const Slot* slot = foreign->GetForeignLevel() == parent ? Find(foreign->GetField()) : nullptr;
        if (slot && !slot->value.IsNull() && HasField(foreign->GetField())) {
            level = parent;
            key = slot->value.GetString();
            return TRUE;
        }
    }
    return FALSE;
}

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
        if (!slot || slot->value.IsNull())
            return FALSE;
        if (!first)
            text += "|";
        text += slot->value.GetString();
        first = false;
    }
    key = text;
    return TRUE;
}

BOOL CData::CreatePrimaryKey(CString& key) const { return m_pDef && KeyText(m_pDef->PrimaryKeys(), key); }

BOOL CData::GeneratePrimaryKeys()
{
    if (!m_pDef || !m_pDef->GetDb() || m_pDef->PrimaryKeys().GetSize() == 0)
        return FALSE;
    CIdGen ids(m_pDef->GetDb());
    const CWordArray& keys = m_pDef->PrimaryKeys();
    try {
        for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
            const Slot* slot = Find(keys[i]);
            if (slot && !slot->value.IsNull())
                continue;
            const CMapField* field = m_pDef->GetMapField(keys[i]);
            if (!field)
                return FALSE;
            CDV id(DV_TEXT);
            id.SetString(ids.GetNextId(field->GetTable(), 0));
            if (!SetValue(keys[i], &id, nullptr))
                return FALSE;
        }
    } catch (CDBException* e) {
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
        if (field && (field->GetLinkEntity() & entity) && !taken(foreign[i]))
            fields.Add(foreign[i]);
    }
    return KeyText(fields, key);
}
