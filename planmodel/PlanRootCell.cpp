#include "PlanRootCell.h"

IMPLEMENT_DYNCREATE(CPlanRootCell, CCubeCell)

CPlanRootCell::CPlanRootCell() = default;

// A new cell has no entities, so adding the mask assigns it.
CPlanRootCell::CPlanRootCell(DWORD entity, HL_TYPE level)
{
    SetLevel(level);
    AddEntity(entity);
}
