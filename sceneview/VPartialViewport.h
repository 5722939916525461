// VPartialViewport: one tile of a viewport's world bounds with the depth-sorted
// representations that touch it; it draws them, clipped to its window rectangle when the
// viewport clips, and hit-tests them.
#pragma once

#include "DepthArray.h"

#include "MBounding.h"

#include "core/Geometry.h"

#include <unordered_map>
#include <vector>

class CObList;
class VRep;
class VViewport;

// Which members a tile draws.
enum PVP_DRAW_TYPE { PVP_ALL = 0, PVP_CELLS = 1, PVP_NON_CELLS = 2 };

class VPartialViewport {
public:
    VPartialViewport(VViewport& viewport, const MBoundingRect& rect);

    // Takes the representation when its box's rectangle touches the tile.
    void AddRep(VRep* pRep);
    // Removes its first occurrence; the order of the others stays.
    void RemoveRep(VRep* pRep);
    void UpdateRep(VRep* pRep);
    void RemoveAllReps();
    // Re-sorts the members when members were added since the last sort.
    void ReSort();
    void Draw(int drawType);
    // Adds the members to the viewport's scene, level by level from the root's down to the
    // products, so that parents come before their children. The draw type is not used.
    void CreateTaluSceneGraph(int drawType);

    // Picking: the members under a window point, searched from the topmost (drawn last) down;
    // a member counts when its view object is pickable and not hidden. Nothing when the
    // point lies outside the tile's window rectangle.
    // The topmost such member, or null.
    VRep* GetBackReference(const POINT& point);
    // Appends the cell of every such member, topmost first (a cell once per member).
    void GetCellsAtPoint(const POINT& point, CObList& cells);

    const MBoundingRect& Rect() const { return m_rect; }
    const DepthArray& Reps() const { return m_reps; }
    int NeedsReSort() const { return m_bReSort; }

private:
    void DrawMember(VRep* pRep, int drawType);
    // Calls `hit` for each member under the point, topmost first, until it returns false.
    template <class Hit>
    void ForEachHit(const POINT& point, Hit hit);

    VViewport& m_viewport;
    MBoundingRect m_rect;
    int m_bReSort = 0;
    DepthArray m_reps;
    // Where each member stands in the list (its occurrences in list order): a removal takes
    // its node without searching the list, which rebuilding every object of a large layout
    // would do once per representation. Made at the first removal after the members were
    // replaced or sorted, and kept up to date from then on: filling and sorting the tiles of
    // a new page removes nothing.
    void IndexPositions();
    std::unordered_map<const VRep*, std::vector<POSITION>> m_positions;
    bool m_bPositionsIndexed = false;
};
