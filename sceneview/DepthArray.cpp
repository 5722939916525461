/*
 * Puts a list of representations into drawing order, far ones first. ReSort runs the steps:
 * floaters leave for two side lists, the rest is ordered by box depth, corrected by pairwise
 * relation tests and, with layering on, grouped by layer, and then the floaters return at both
 * ends. The order of the steps matters, since the pairwise pass refines the depth order and must
 * not see floaters. That pass uses a grid to limit the pairs it tests and a labelled linked list
 * to compare places cheaply. The moved flags it sets outlast the sort: until SetSwappedFlags
 * clears them, those members are not moved again by it.
 */
#include "DepthArray.h"

#include "VObject.h"
#include "VRep.h"
#include "VShellServices.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "DV.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const WORD kLayerField = 79;
const WORD kActiveLayerField = 80;

// Null at either link gives null, so callers have only the cell to test.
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
    // Emptied first because this method can be called without ReplaceFloaters after it; entries
    // left from such a call would otherwise be put back as well.
    m_backFloaters.RemoveAll();
    m_frontFloaters.RemoveAll();
    for (POSITION pos = GetHeadPosition(); pos;) {
        // GetNext moves pos on before the node is removed, so the walk never stands on a removed
        // node.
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
    // The selection sort's picks, each the first of the greatest depths from its position on,
    // found in a tournament tree over the positions: the same order in n log n.
    std::vector<void*> items;
    // Runs parallel to items: each swap below has to be made in both.
    std::vector<double> depths;
    for (POSITION pos = GetHeadPosition(); pos;) {
        void* item = GetNext(pos);
        items.push_back(item);
        depths.push_back(Rep(item)->GetBoundingBox().GetMax().z);
    }
    const size_t n = items.size();
    if (n < 2)
        return;
    // A power of two puts the leaf of position i at leaves + i and the children of a node at twice
    // its index and the one after. Five members give 8 leaves, of which the last three stay empty.
    size_t leaves = 1;
    while (leaves < n)
        leaves <<= 1;
    // One past the last position marks an empty slot, which loses to any real position in pick.
    const size_t none = n;
    // The earlier of two positions wins unless the later one is strictly deeper.
    const auto pick = [&](size_t a, size_t b) {
        if (a == none)
            return b;
        if (b == none)
            return a;
        const size_t first = a < b ? a : b, second = a < b ? b : a;
        return depths[second] > depths[first] ? second : first;
    };
    std::vector<size_t> tree(2 * leaves, none);
    for (size_t i = 0; i < n; ++i)
        tree[leaves + i] = i;
    // Filled from the lowest inner nodes up to the root at 1, as each node needs its children
    // finished; index 0 is not used.
    for (size_t node = leaves - 1; node >= 1; --node)
        tree[node] = pick(tree[2 * node], tree[2 * node + 1]);
    // The leaves hold positions, not depths, so a swap leaves them as they are; only the winners
    // on the way up have to be chosen again.
    const auto update = [&](size_t i) {
        for (size_t node = (leaves + i) / 2; node >= 1; node /= 2)
            tree[node] = pick(tree[2 * node], tree[2 * node + 1]);
    };
    // Walks the range from `from` to n upwards from both ends, taking a node whenever it is not
    // wholly covered by its parent. With n 5 and from 1 it runs from leaf 9 to 13 and takes nodes
    // 9, 12 and 5, that is positions 1, 4 and 2 to 3.
    const auto bestFrom = [&](size_t from) {
        size_t best = none;
        for (size_t lo = leaves + from, hi = leaves + n; lo < hi; lo /= 2, hi /= 2) {
            if (lo & 1)
                best = pick(best, tree[lo++]);
            if (hi & 1)
                best = pick(best, tree[--hi]);
        }
        return best;
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const size_t best = bestFrom(i);
        if (best == i)
            continue;
        // A swap, not an insertion, so members of equal depth can change places: A and B at 1 and
        // C at 2 become C, B, A.
        std::swap(items[i], items[best]);
        std::swap(depths[i], depths[best]);
        update(i);
        update(best);
    }
    size_t i = 0;
    // Only the contents of the nodes change, so the length of the list and its positions stay
    // valid.
    for (POSITION pos = GetHeadPosition(); pos; GetNext(pos))
        SetAt(pos, items[i++]);
}

namespace {

// The members' boxes in a grid over their x-y extent: the members whose boxes meet a box,
// the only ones a representation can stand in front of.
class BoxGrid {
public:
    explicit BoxGrid(const std::vector<VRep*>& reps) : m_reps(reps), m_stamps(reps.size(), 0)
    {
        // Boxes that aren't valid are left out. If none is valid, m_cells stays empty and Span
        // refuses every member.
        MBoundingRect all;
        for (const VRep* rep : reps)
            if (rep && rep->GetBoundingBox().IsValid())
                all.Stretch(rep->GetBoundingBox().GetRect());
        if (!all.IsValid())
            return;
        m_minX = all.MinX();
        m_minY = all.MinY();
        // About as many cells as members: 10 members give a grid of 3 by 3.
        m_side = std::max<size_t>(1, static_cast<size_t>(std::sqrt(static_cast<double>(reps.size()))));
        m_cellW = all.Width() / static_cast<double>(m_side);
        m_cellH = all.Height() / static_cast<double>(m_side);
        m_cells.resize(m_side * m_side);
        for (size_t id = 0; id < reps.size(); ++id) {
            size_t x0, y0, x1, y1;
            if (Span(id, x0, y0, x1, y1))
                for (size_t x = x0; x <= x1; ++x)
                    for (size_t y = y0; y <= y1; ++y)
                        m_cells[x * m_side + y].push_back(id);
        }
    }
    // The members other than id whose boxes meet its box, each once.
    void Meeting(size_t id, std::vector<size_t>& out)
    {
        out.clear();
        size_t x0, y0, x1, y1;
        if (!Span(id, x0, y0, x1, y1))
            return;
        // Raising the stamp makes all marks of earlier calls stale without clearing them. A box
        // can lie in several cells, and the marks keep it from being reported twice; the member's
        // own mark keeps it out of its result.
        ++m_stamp;
        m_stamps[id] = m_stamp;
        const MBoundingBox& box = m_reps[id]->GetBoundingBox();
        for (size_t x = x0; x <= x1; ++x)
            for (size_t y = y0; y <= y1; ++y)
                for (size_t other : m_cells[x * m_side + y]) {
                    if (m_stamps[other] == m_stamp)
                        continue;
                    m_stamps[other] = m_stamp;
                    // Sharing a cell only means being near, so the boxes themselves decide.
                    if (box.Intersects(m_reps[other]->GetBoundingBox()))
                        out.push_back(other);
                }
    }

private:
    size_t Cell(double value, double origin, double size) const
    {
        if (!(size > 0))
            return 0;
        // With an origin of 0, a size of 10 and 3 cells a side, 25 falls in cell 2; 30, the far
        // edge, would fall in cell 3 and is held at 2. An extent of no width uses cell 0 alone.
        const double cell = std::floor((value - origin) / size);
        if (!(cell > 0))
            return 0;
        return std::min(m_side - 1, static_cast<size_t>(cell));
    }
    bool Span(size_t id, size_t& x0, size_t& y0, size_t& x1, size_t& y1) const
    {
        const VRep* rep = m_reps[id];
        if (m_cells.empty() || !rep || !rep->GetBoundingBox().IsValid())
            return false;
        const MBoundingBox& box = rep->GetBoundingBox();
        x0 = Cell(box.GetMin().x, m_minX, m_cellW);
        x1 = Cell(box.GetMax().x, m_minX, m_cellW);
        y0 = Cell(box.GetMin().y, m_minY, m_cellH);
        y1 = Cell(box.GetMax().y, m_minY, m_cellH);
        return true;
    }

    // Held by reference: the vector must outlive the grid and keep its size and order, since ids
    // are indexes into it.
    const std::vector<VRep*>& m_reps;
    std::vector<std::vector<size_t>> m_cells;
    std::vector<unsigned> m_stamps;
    unsigned m_stamp = 0;
    size_t m_side = 0;
    double m_minX = 0, m_minY = 0, m_cellW = 0, m_cellH = 0;
};

// The members in their drawing order as a linked list whose labels grow along it, so that
// "later in the list" is a comparison; a member taken out is put back before another.
class Sequence {
public:
    explicit Sequence(size_t n) : m_next(n), m_prev(n), m_labels(n)
    {
        for (size_t i = 0; i < n; ++i) {
            m_next[i] = i + 1 < n ? i + 1 : none;
            m_prev[i] = i > 0 ? i - 1 : none;
        }
        m_head = n ? 0 : none;
        Relabel();
    }
    static constexpr size_t none = static_cast<size_t>(-1);
    size_t Head() const { return m_head; }
    size_t Next(size_t i) const { return m_next[i]; }
    std::uint64_t Label(size_t i) const { return m_labels[i]; }
    // Takes the member out and puts it just before another.
    void MoveBefore(size_t member, size_t before)
    {
        // Taken out first: if the member already stood just before the other, m_prev would
        // otherwise name the member itself.
        Unlink(member);
        const size_t previous = m_prev[before];
        m_prev[member] = previous;
        m_next[member] = before;
        m_prev[before] = member;
        (previous == none ? m_head : m_next[previous]) = member;
        const std::uint64_t low = previous == none ? 0 : m_labels[previous], high = m_labels[before];
        // Without a whole number between the two labels the list is numbered afresh, the new
        // member included, as it is linked already. A gap of 1 << 24 can be halved 24 times at the
        // same place before that happens.
        if (high - low < 2)
            Relabel();
        else
            m_labels[member] = low + (high - low) / 2;
    }

private:
    void Unlink(size_t i)
    {
        const size_t previous = m_prev[i], next = m_next[i];
        (previous == none ? m_head : m_next[previous]) = next;
        if (next != none)
            m_prev[next] = previous;
    }
    void Relabel()
    {
        // Labels start above 0, which leaves room for insertions before the head. The numbers
        // change but not their order, so a label read before a move must not be compared with one
        // read after it.
        std::uint64_t label = 0;
        for (size_t i = m_head; i != none; i = m_next[i])
            m_labels[i] = label += std::uint64_t(1) << 24;
    }
    std::vector<size_t> m_next, m_prev;
    std::vector<std::uint64_t> m_labels;
    size_t m_head = none;
};

}  // namespace

void DepthArray::DepthSort()
{
    // Pass 1 as a walk of the list would make it: for the member at p, the first later member
    // not moved yet that it stands in front of goes just before it and becomes p. Only members
    // whose boxes meet p's can be in front of it (each relation test begins with the boxes), so
    // the grid gives the candidates, taken in list order.
    std::vector<VRep*> reps;
    for (POSITION pos = GetHeadPosition(); pos;)
        reps.push_back(Rep(GetNext(pos)));
    Sequence sequence(reps.size());
    BoxGrid grid(reps);
    std::vector<size_t> candidates;
    // p is an index into reps, not a place in the order. Each round either steps on or marks one
    // more member as moved, so the walk ends.
    for (size_t p = sequence.Head(); p != Sequence::none;) {
        const VRep* current = reps[p];
        size_t found = Sequence::none;
        if (current) {
            grid.Meeting(p, candidates);
            // Read anew each round, since the last move may have renumbered the labels.
            const std::uint64_t after = sequence.Label(p);
            candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                            [&](size_t q) {
                                                return sequence.Label(q) <= after ||
                                                       reps[q]->GetAttribute(VRA_MOVED);
                                            }),
                             candidates.end());
            // The grid reports by cell. Sorting by label makes the first hit below the earliest in
            // the list.
            std::sort(candidates.begin(), candidates.end(),
                      [&](size_t a, size_t b) { return sequence.Label(a) < sequence.Label(b); });
            for (size_t q : candidates)
                if (current->RelationWith(*reps[q]) == VSR_IN_FRONT) {
                    found = q;
                    break;
                }
        }
        if (found == Sequence::none) {
            p = sequence.Next(p);
            continue;
        }
        // The mark stops two members that are each in front of the other from trading places
        // without end.
        reps[found]->SetAttribute(VRA_MOVED, 1);
        sequence.MoveBefore(found, p);
        // The moved member is now the earlier one and is tested next. In A, B, C with A in front
        // of C, the order becomes C, A, B and C is compared with A and B before A has its turn
        // again.
        p = found;
    }
    POSITION pos = GetHeadPosition();
    for (size_t i = sequence.Head(); i != Sequence::none && pos; i = sequence.Next(i)) {
        SetAt(pos, reps[i]);
        GetNext(pos);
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
    // Counted before anything moves: members sent to the tail come round again behind the others,
    // and the count ends the pass before they are visited twice.
    const INT_PTR n = GetCount();
    const CCubeCell* lowest = nullptr;
    int lowestLevel = INT_MIN;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const CCubeCell* cell = CellOf(Rep(GetNext(pos)));
        // The greatest hierarchy level wins, and of equals the first. This cell is the one asked
        // for the active layer.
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
    // Each pass sends one layer to the tail and keeps the order within it. With ids 1, 2 and
    // members in layers 2, 1, none, 1 the result is none, 1, 1, 2: members outside the listed
    // layers come first, then the layers in the order of the ids.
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
    // The active layer, and with it the members that have a cell but no layer, go last and so are
    // drawn over the others. With layer 1 active, none, 1, 1, 2 becomes 2, none, 1, 1. Members
    // without a cell are not moved.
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
    // Walked from the tail because each AddHead goes before the last one; A, B thus come back as
    // A, B.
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
