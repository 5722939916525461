#include "AdjustmentCell.h"

#include "LinkedParent.h"

IMPLEMENT_DYNCREATE(CAdjustmentCell, CCubeCell)

CAdjustmentCell::CAdjustmentCell()
{
    AddEntity(ENTITY_ADJUSTMENT);
}

CRelative* CAdjustmentCell::GetParent() const
{
    return LinkedParent(*this, ENTITY_LOCATION);
}
