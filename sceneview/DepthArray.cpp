#include "DepthArray.h"

#include "VObject.h"
#include "VRep.h"
#include "VShellServices.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "DV.h"

#include <climits>

namespace {

const WORD kLayerField = 79;
const WORD kActiveLayerField = 80;

const CCubeCell* CellOf(const VRep* rep)
{
    return rep && rep->GetVObject() ? rep->GetVObject()->Cell() : nullptr;
}

// The cell's layer; false when it has none or the value is null.
bool LayerOf(const CCubeCell& cell, long& layer)
{
    CDV value;
    if (!cell.GetValue(kLayerField, &value) || value.IsNull())
        return false;
    return value.GetNum(&layer);
}

}  // namespace

void DepthArray::ReSort()
{
    ExtractFloaters();
    SortByMaxDepth();
    DepthSort();
    ReplaceFloaters();
}

void DepthArray::ExtractFloaters()
{
    m_backFloaters.RemoveAll();
    m_frontFloaters.RemoveAll();
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION current = pos;
        VRep* rep = Rep(GetNext(pos));
        if (!rep || !rep->GetAttribute(VRA_FLOATING))
            continue;
        (rep->GetAttribute(VRA_ON_TOP) ? m_frontFloaters : m_backFloaters).AddTail(rep);
        RemoveAt(current);
    }
}

void DepthArray::SortByMaxDepth()
{
    for (POSITION pos = GetHeadPosition(); pos; GetNext(pos)) {
        POSITION best = pos;
        double bestDepth = RepAt(pos)->GetBoundingBox().GetMax().z;
        POSITION scan = pos;
        GetNext(scan);
        for (; scan; GetNext(scan)) {
            const double depth = RepAt(scan)->GetBoundingBox().GetMax().z;
            if (depth > bestDepth) {
                best = scan;
                bestDepth = depth;
            }
        }
        if (best != pos) {
            void* item = GetAt(pos);
            SetAt(pos, GetAt(best));
            SetAt(best, item);
        }
    }
}

void DepthArray::DepthSort()
{
    for (POSITION p = GetHeadPosition(); p;) {
        const VRep* current = RepAt(p);
        bool moved = false;
        POSITION q = p;
        GetNext(q);
        while (q) {
            const POSITION candidate = q;
            VRep* other = Rep(GetNext(q));
            if (other->GetAttribute(VRA_MOVED) || current->RelationWith(*other) != VSR_IN_FRONT)
                continue;
            other->SetAttribute(VRA_MOVED, 1);
            RemoveAt(candidate);
            p = InsertBefore(p, other);
            moved = true;
            break;
        }
        if (!moved)
            GetNext(p);
    }
    if (CAppOptions::LayeringOn())
        SortByLayers();
}

void DepthArray::MoveToTail(POSITION pos)
{
    AddTail(GetAt(pos));
    RemoveAt(pos);
}

void DepthArray::SortByLayers()
{
    const INT_PTR n = GetCount();
    const CCubeCell* lowest = nullptr;
    int lowestLevel = INT_MIN;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const CCubeCell* cell = CellOf(Rep(GetNext(pos)));
        if (cell && cell->GetHierarchyLevel() > lowestLevel) {
            lowest = cell;
            lowestLevel = cell->GetHierarchyLevel();
        }
    }
    if (!lowest || lowestLevel == HL_SECTION)
        return;
    CDV activeValue;
    long activeLayer = 0;
    const bool hasActive = lowest->GetValue(kActiveLayerField, &activeValue) && !activeValue.IsNull() &&
                           activeValue.GetNum(&activeLayer) && activeLayer != 0;

    std::vector<long> layerIds;
    if (VShellServices* services = VShellServices::FromApp())
        services->GetLayerIds(layerIds);
    for (long id : layerIds) {
        POSITION pos = GetHeadPosition();
        for (INT_PTR i = 0; i < n && pos; ++i) {
            const POSITION current = pos;
            const CCubeCell* cell = CellOf(Rep(GetNext(pos)));
            long layer = 0;
            if (cell && LayerOf(*cell, layer) && layer == id)
                MoveToTail(current);
        }
    }
    if (!hasActive)
        return;
    POSITION pos = GetHeadPosition();
    for (INT_PTR i = 0; i < n && pos; ++i) {
        const POSITION current = pos;
        const CCubeCell* cell = CellOf(Rep(GetNext(pos)));
        if (!cell)
            continue;
        long layer = 0;
        if (!LayerOf(*cell, layer) || layer == 0 || layer == activeLayer)
            MoveToTail(current);
    }
}

void DepthArray::ReplaceFloaters()
{
    for (POSITION pos = m_backFloaters.GetTailPosition(); pos;)
        AddHead(m_backFloaters.GetPrev(pos));
    for (POSITION pos = m_frontFloaters.GetHeadPosition(); pos;)
        AddTail(m_frontFloaters.GetNext(pos));
    m_backFloaters.RemoveAll();
    m_frontFloaters.RemoveAll();
}

void DepthArray::SetSwappedFlags()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        if (VRep* rep = Rep(GetNext(pos)))
            rep->SetAttribute(VRA_MOVED, 0);
}
