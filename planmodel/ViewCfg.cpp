/*
 * Keeps a view's field set as a map keyed by field id, so a field counts as present by its key
 * alone, whatever its value. Fields come in through AddField, an archive or another configuration;
 * the entity bits and plane type travel beside them and take no part in the archive.
 */
#include "ViewCfg.h"

#include "LorvantiDb.h"

#include "MapField.h"
#include "SchemaMapping.h"

#include <cstdint>
#include <memory>

IMPLEMENT_SERIAL(CViewCfg, CObject, 0)

CViewCfg::CViewCfg() = default;

CViewCfg::CViewCfg(const CViewCfg& other) : CObject(), m_dwEntities(other.m_dwEntities), m_planeType(other.m_planeType)
{
    POSITION pos = other.m_fields.GetStartPosition();
    while (pos) {
        WORD id = 0;
        void* value = nullptr;
        other.m_fields.GetNextAssoc(pos, id, value);
        m_fields.SetAt(id, value);
    }
}

CViewCfg::~CViewCfg()
{
    m_fields.RemoveAll();
}

BOOL CViewCfg::ClearFields()
{
    m_fields.RemoveAll();
    return 1;
}

void CViewCfg::WriteMap(CArchive& ar, const CMapWordToPtr& map)
{
    ar << static_cast<WORD>(map.GetCount());
    POSITION pos = map.GetStartPosition();
    while (pos) {
        WORD id = 0;
        void* value = nullptr;
        map.GetNextAssoc(pos, id, value);
        ar << id << static_cast<WORD>(value != nullptr ? 1 : 0);
    }
}

void CViewCfg::ReadMap(CArchive& ar, CMapWordToPtr& map)
{
    WORD count = 0;
    ar >> count;
    for (WORD i = 0; i < count; ++i) {
        WORD id = 0;
        WORD flag = 0;
        ar >> id >> flag;
        // A repeated id keeps its last flag, so the set can end up smaller than the count read.
        map.SetAt(id, reinterpret_cast<void*>(static_cast<uintptr_t>(flag)));
    }
}

void CViewCfg::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteMap(ar, m_fields);
        return;
    }
    // The qualified call runs this class's own ClearFields even when a derived class overrides it.
    CViewCfg::ClearFields();
    ReadMap(ar, m_fields);
}

BOOL CViewCfg::AddField(WORD fieldId)
{
    // 0 ends the walk of FirstFieldId and NextFieldId, so it cannot serve as a field id.
    if (fieldId == 0)
        return 0;
    if (!HasField(fieldId))
        m_fields.SetAt(fieldId, reinterpret_cast<void*>(static_cast<uintptr_t>(fieldId)));
    return 1;
}

BOOL CViewCfg::DelField(WORD fieldId)
{
    return m_fields.RemoveKey(fieldId);
}

BOOL CViewCfg::HasField(WORD fieldId) const
{
    void* value = nullptr;
    return m_fields.Lookup(fieldId, value);
}

WORD CViewCfg::FirstFieldId(POSITION& pos) const
{
    pos = m_fields.GetStartPosition();
    return NextFieldId(pos);
}

WORD CViewCfg::NextFieldId(POSITION& pos) const
{
    if (!pos)
        return 0;
    WORD id = 0;
    void* value = nullptr;
    m_fields.GetNextAssoc(pos, id, value);
    return id;
}

bool CViewCfg::operator==(const CViewCfg& other) const
{
    // With equal counts, finding each of the other's ids here proves the sets equal. The map
    // values are not compared.
    if (m_dwEntities != other.m_dwEntities || m_planeType != other.m_planeType ||
        m_fields.GetCount() != other.m_fields.GetCount())
        return false;
    POSITION pos = nullptr;
    for (WORD id = other.FirstFieldId(pos); id; id = other.NextFieldId(pos)) {
        if (!HasField(id))
            return false;
    }
    return true;
}

CViewCfg& CViewCfg::operator+=(const CViewCfg& other)
{
    POSITION pos = other.m_fields.GetStartPosition();
    while (pos) {
        WORD id = 0;
        void* value = nullptr;
        other.m_fields.GetNextAssoc(pos, id, value);
        m_fields.SetAt(id, value);
    }
    // Narrows rather than widens: 0x180 combined with 0x80 leaves 0x80, although the fields of
    // both stay.
    m_dwEntities &= other.m_dwEntities;
    return *this;
}

CViewCfg& CViewCfg::operator=(const CViewCfg& other)
{
    // Without this check ClearFields would empty the source before its ids are walked.
    if (this == &other)
        return *this;
    ClearFields();
    POSITION pos = nullptr;
    for (WORD id = other.FirstFieldId(pos); id; id = other.NextFieldId(pos))
        AddField(id);
    m_dwEntities = other.m_dwEntities;
    m_planeType = other.m_planeType;
    return *this;
}

// The result may be this very object, so a caller must compare before deleting it. pDb supplies
// the map when it has one; otherwise the current map serves.
CViewCfg* CViewCfg::Mod(DWORD entity, CLorvantiDb*& pDb)
{
    if (m_fields.IsEmpty())
        return this;
    const CSchemaMapping* pMap = pDb && pDb->GetMap() ? pDb->GetMap() : CSchemaMapping::GetCurrent();
    if (!pMap)
        return nullptr;
    // Held by a unique_ptr so that leaving on an unknown field frees the part built so far.
    auto derived = std::make_unique<CViewCfg>();
    POSITION pos = nullptr;
    for (WORD id = FirstFieldId(pos); id; id = NextFieldId(pos)) {
        CMapField* pField = nullptr;
        if (!pMap->GetField(id, pField))
            return nullptr;
        if (pField->GetEntity() == entity)
            continue;
        derived->AddField(id);
        derived->m_dwEntities |= pField->GetEntity();
    }
    return derived->GetNumFields() ? derived.release() : nullptr;
}
