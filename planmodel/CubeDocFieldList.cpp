#include "CubeDoc.h"

#include "FldList.h"

CFldList* CCubeDoc::FieldList(HL_TYPE level, DWORD entities) const
{
    if (!m_pDb)
        return nullptr;
    auto* pList = new CFldList(m_pDb, level, entities);
    pList->Sort(SORT_ASCENDING);
    return pList;
}
