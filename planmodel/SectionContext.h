// CSectionContext: what a view or window of the libraries above offers the cells' value
// lookup: the planogram section it shows and, for views that evaluate calculated fields on
// location rolls, the roll cell the lookup found. The views implement it, so that this
// library needs none of their code.
#pragma once

#include "HierarchyLevel.h"

class CCubeCell;

class CSectionContext {
public:
    // The planogram-section cell (level 7) the view shows; null when it has none.
    virtual CCubeCell* GetContextCell() const = 0;
    // The location-roll cell on which calculated fields above level 7 are evaluated; null
    // when none was found or the view keeps none.
    virtual CCubeCell* GetCalcCell() const { return nullptr; }
    // Written by the value lookup when a location roll answered with a calculated value
    // (null when the roll is not a plain location roll); views that keep none ignore it.
    virtual void SetCalcCell(CCubeCell*) {}
    // The level whose objects the view shows and the cell at the root of what it shows; the
    // undo history records both with each command.
    virtual HL_TYPE GetCurrentLevel() const { return HL_NONE; }
    virtual CCubeCell* GetRootCell() const { return nullptr; }

protected:
    CSectionContext() = default;
    CSectionContext(const CSectionContext&) = default;
    CSectionContext& operator=(const CSectionContext&) = default;
    ~CSectionContext() = default;
};
