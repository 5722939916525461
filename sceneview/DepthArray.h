// DepthArray: representations in drawing order, head first (far to near after a re-sort).
// It borrows its members; floaters wait in the two floater lists during a re-sort.
#pragma once

#include "UPtrArray.h"

class VRep;

class DepthArray : public UPtrList {
public:
    DepthArray() : UPtrList(1), m_backFloaters(1), m_frontFloaters(1) {}

    static VRep* Rep(void* pItem) { return static_cast<VRep*>(pItem); }
    VRep* RepAt(POSITION pos) const { return Rep(GetAt(pos)); }

    // Floaters out, by greatest depth, by planes, floaters back.
    void ReSort();
    // Moves the floaters into the floater lists: on-top ones to the front floaters.
    void ExtractFloaters();
    // The order of a selection sort by the greatest z of the boxes, far first (of equals the
    // first is picked), in n log n.
    void SortByMaxDepth();
    // Moves a representation that lies behind an earlier one's plane in front of it (each one
    // at most once), asking only the members whose boxes meet; then, with layering on, orders
    // the members by layer.
    void DepthSort();
    // Back floaters, then the sorted members, then the front floaters.
    void ReplaceFloaters();
    // Clears the moved flag on every member.
    void SetSwappedFlags();

private:
    void SortByLayers();
    void MoveToTail(POSITION pos);

    UPtrList m_backFloaters;
    UPtrList m_frontFloaters;
};
