// The parent of cells that stand under the parent of a linked cell rather than under a
// parent of their own.
#pragma once

#include "CubeCell.h"

// The parent of the cell's single-linked cell of the entity; null when there is no such link.
inline CRelative* LinkedParent(const CCubeCell& cell, DWORD entity)
{
    const CCubeCell* linked = cell.GetSingleLink(entity);
    return linked ? linked->GetParent() : nullptr;
}
