/*
 * Builds ordered lists of borrowed schema fields, each field id once. The constructors and adders
 * all end in AddField(CMapField*), which turns away an id already listed, so the first occurrence
 * keeps its place. The map is looked up through Map at each use and is not stored in the list.
 */
#include "FldList.h"

#include "LorvantiDb.h"

#include "MapField.h"
#include "SchemaMapping.h"

CFldList::CFldList(CLorvantiDb* pDb) : m_pDb(pDb) {}

CFldList::CFldList(CLorvantiDb* pDb, HL_TYPE level, int flag) : m_pDb(pDb) { AddLevel(level, flag); }

// Only the argument's type tells this form from the flag form: a plain int 1 leaves out hidden
// fields, a DWORD 1 is an entity mask.
CFldList::CFldList(CLorvantiDb* pDb, HL_TYPE level, DWORD entities) : m_pDb(pDb)
{
    if (const CSchemaMapping* map = Map()) {
        CObList fields;
        map->GetPlaneFields(level, entities, fields);
        for (POSITION pos = fields.GetHeadPosition(); pos;)
            AddField(static_cast<CMapField*>(fields.GetNext(pos)));
    }
}

CFldList::CFldList(CLorvantiDb* pDb, HL_TYPE level, HL_TYPE secondLevel, int flag) : m_pDb(pDb)
{
    AddLevel(level, flag);
    if (secondLevel != level)
        AddLevel(secondLevel, flag);
}

// The connection's own map wins over the current one. The result can be null, which the callers
// test for.
CSchemaMapping* CFldList::Map() const
{
    if (m_pDb && m_pDb->GetMap())
        return m_pDb->GetMap();
    return CSchemaMapping::GetCurrent();
}

void CFldList::AddLevel(HL_TYPE level, int flag)
{
    const CSchemaMapping* map = Map();
    if (!map || level == HL_NONE)
        return;
    CObList fields;
    map->GetPlaneFields(level, 0xFFFFFFFF, fields);
    for (POSITION pos = fields.GetHeadPosition(); pos;) {
        auto* field = static_cast<CMapField*>(fields.GetNext(pos));
        if ((flag & withoutHidden) && field->IsHidden())
            continue;
        if ((flag & withoutCalculated) && field->GetColumnType() == TSX_CALCULATED)
            continue;
        AddField(field);
    }
}

BOOL CFldList::AddField(CMapField* pField)
{
    if (!pField || GetField(pField->GetId()))
        return FALSE;
    AddTail(pField);
    return TRUE;
}

BOOL CFldList::AddField(WORD fieldId)
{
    const CSchemaMapping* map = Map();
    CMapField* field = nullptr;
    return map && map->GetField(fieldId, field) && AddField(field);
}

void CFldList::AddToList(const CFldList* pOther)
{
    if (!pOther || pOther == this)
        return;
    for (POSITION pos = pOther->GetHeadPosition(); pos;)
        AddField(static_cast<CMapField*>(pOther->GetNext(pos)));
}

CMapField* CFldList::GetField(WORD fieldId) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        auto* field = static_cast<CMapField*>(GetNext(pos));
        if (field->GetId() == fieldId)
            return field;
    }
    return nullptr;
}

int CFldList::Sort(SORT_TYPE type) { return CSortObList::Sort(type, nullptr); }

// Answers whether first may stand before second, not a three-way order. Names "Area" and "area"
// with ids 5 and 9 give order -1, so ascending returns 1 and descending 0.
int CFldList::CompareNodes(SORT_TYPE type, CObList::CNode* first, CObList::CNode* second, void*)
{
    const auto* a = static_cast<const CMapField*>(first->data);
    const auto* b = static_cast<const CMapField*>(second->data);
    int order = a->GetName().CompareNoCase(b->GetName());
    if (order == 0)
        order = a->GetId() < b->GetId() ? -1 : (a->GetId() > b->GetId() ? 1 : 0);
    return type == SORT_DESCENDING ? order >= 0 : order <= 0;
}
