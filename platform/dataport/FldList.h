// CFldList: a list of the schema map's fields (CMapField, borrowed from the map): those of a
// level, of a level and entities, or of two levels, and fields added one by one.
#pragma once

#include "HierarchyLevel.h"
#include "SortObList.h"

class CLorvantiDb;
class CMapField;
class CSchemaMapping;

class CFldList : public CSortObList {
public:
    // What the level forms with a flag take: 0 every field of the level; with bit 1 the
    // hidden fields are left out, with bit 2 the calculated fields.
    enum { withoutHidden = 1, withoutCalculated = 2 };

    // An empty list on the connection's map.
    explicit CFldList(CLorvantiDb* pDb = nullptr);
    // The fields of a level, in map order, as the flag says.
    CFldList(CLorvantiDb* pDb, HL_TYPE level, int flag);
    // The fields of a level whose entity shares a bit with the entities.
    CFldList(CLorvantiDb* pDb, HL_TYPE level, DWORD entities);
    // The fields of two levels, the first level's first, as the flag says.
    CFldList(CLorvantiDb* pDb, HL_TYPE level, HL_TYPE secondLevel, int flag);

    // Appends a field (once); FALSE for null or a field already listed.
    BOOL AddField(CMapField* pField);
    // Appends the map's field of that id; FALSE when the map does not know it or it is listed.
    BOOL AddField(WORD fieldId);
    // Appends the fields of another list that this one does not hold, in their order.
    void AddToList(const CFldList* pOther);
    // The listed field of that id; null when the list does not hold it.
    CMapField* GetField(WORD fieldId) const;

    // Orders the fields by their display names (letter case aside; ties by field id).
    int Sort(SORT_TYPE type);

protected:
    int CompareNodes(SORT_TYPE type, CObList::CNode* first, CObList::CNode* second, void* context) override;

private:
    CSchemaMapping* Map() const;
    void AddLevel(HL_TYPE level, int flag);

    CLorvantiDb* m_pDb;  // borrowed
};
