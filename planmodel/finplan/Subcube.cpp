#include "finplan/Subcube.h"

#include "FactCell.h"

CFactCell* CSubcube::GetDimenParent(const CFactCell* pCell, Dimension dimension) const
{
    return pCell ? pCell->GetDimenParent(dimension) : nullptr;
}
