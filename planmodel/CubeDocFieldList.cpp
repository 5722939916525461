/*
 * Builds sorted field lists over the document's database, dumps the document, and turns a cell's
 * children into filter expressions. Each FieldList overload allocates a list, sorts it in place
 * and hands it to the caller, who gives it back through DeleteFieldList. With no database open the
 * overloads return null, which DeleteFieldList accepts.
 */
#include "CubeDoc.h"

#include "Cube.h"
#include "CubeCell.h"
#include "FilterExp.h"

#include "DV.h"
#include "FldList.h"
#include "Hierarchy.h"
#include "LorvantiDb.h"

#include "core/DumpContext.h"

namespace {

CFldList* SortedFieldList(CFldList* pList)
{
    pList->Sort(SORT_ASCENDING);
    return pList;
}

}  // namespace

CFldList* CCubeDoc::FieldList(HL_TYPE level, DWORD entities) const
{
    return m_pDb ? SortedFieldList(new CFldList(m_pDb, level, entities)) : nullptr;
}

CFldList* CCubeDoc::FieldList(HL_TYPE level, int flag) const
{
    return m_pDb ? SortedFieldList(new CFldList(m_pDb, level, flag)) : nullptr;
}

CFldList* CCubeDoc::FieldList(HL_TYPE level, HL_TYPE secondLevel, int flag) const
{
    return m_pDb ? SortedFieldList(new CFldList(m_pDb, level, secondLevel, flag)) : nullptr;
}

void CCubeDoc::DeleteFieldList(CFldList* pList) { delete pList; }

void CCubeDoc::Dump(CDumpContext& dc) const
{
    dc << " Number of Cubes: " << static_cast<int>(m_cubes.GetCount()) << "\n";
    if (m_pDb)
        m_pDb->Dump(dc);
    // The map can hold a level with a null cube, so each entry is tested before it is dumped.
    for (POSITION pos = m_cubes.GetStartPosition(); pos;) {
        DWORD level = 0;
        CObject* pCube = nullptr;
        m_cubes.GetNextAssoc(pos, level, pCube);
        if (pCube)
            pCube->Dump(dc);
    }
}

// Adds one expression per child that has a numeric value at the level, then recurses down the
// product hierarchy over the same children until no level is left. A child with id 12 yields " =
// 12.000000", filed under the level of the filter's first location expression.
void GetCategoryExpressionsAt(HL_TYPE level, const CCubeCell* pCell, CFilterExp* pFilter)
{
    if (!pCell || !pFilter || pFilter->GetNumLocationExpressions() == 0)
        return;
    const CCubeCell* pFirst = pFilter->GetLocationExpression(0);
    if (!pFirst || pCell->GetNumChildren() == 0 || level < pCell->GetHierarchyLevel())
        return;
    const HL_TYPE locationLevel = pFirst->GetHierarchyLevel();
    POSITION pos = nullptr;
    for (CRelative* pRelative = pCell->GetFirstChild(pos); pRelative; pRelative = pCell->GetNextChild(pos)) {
        const auto* pChild = dynamic_cast<const CCubeCell*>(pRelative);
        CDV member;
        double id = 0;
        if (!pChild || !pChild->GetValue(200, &member, 0, level) || !member.GetNum(&id))
            continue;
        CString value;
        value.Format(" = %lf", id);
        pFilter->AddFieldExpression(35, locationLevel, value, CString());
    }
    HL_TYPE next = level;
    CString name;
    if (CProductHierarchy().GetNext(next, name))
        GetCategoryExpressionsAt(next, pCell, pFilter);
}
