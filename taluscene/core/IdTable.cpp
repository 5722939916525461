/*
 * Hands out runs of consecutive numbers and maps them back to their owners. Two maps hold the same
 * runs, one by first number and one by owner, and Acquire and Release change both together.
 * Numbers are taken upwards from a moving mark, and gaps are searched only when that mark is
 * blocked.
 */
#include "IdTable.h"

#include <iterator>
#include <limits>
#include <map>
#include <unordered_map>

namespace {

struct Run {
    unsigned int count;
    const CVBase* owner;
};

// Each value in byOwner is a key in runs, which Acquire relies on when it calls runs.at.
struct Table {
    std::map<unsigned int, Run> runs;  // by first number
    std::unordered_map<const CVBase*, unsigned int> byOwner;
    unsigned int next = CVIdTable::kLastFixed + 1;
};

Table& table()
{
    static Table t;
    return t;
}

// Whether [first, first + count) is free: inside the numbers given out and clear of live runs.
bool IsFree(const Table& t, unsigned long long first, unsigned int count)
{
    const unsigned long long last = first + count - 1;
    if (first == 0 || last > std::numeric_limits<unsigned int>::max())
        return false;
    if (first <= CVIdTable::kLastFixed && last >= CVIdTable::kFirstFixed)
        return false;
    auto after = t.runs.upper_bound(static_cast<unsigned int>(last));
    if (after == t.runs.begin())
        return true;
    // Live runs never overlap, so only the last one starting at or below `last` can collide. A run
    // of 127 from 5000 ends at 5126 and so blocks 5100.
    const auto& [start, run] = *std::prev(after);
    return static_cast<unsigned long long>(start) + run.count - 1 < first;
}

}  // namespace

unsigned int CVIdTable::Acquire(const CVBase* owner, unsigned int count)
{
    if (count < 1)
        return 0;
    Table& t = table();
    if (auto it = t.byOwner.find(owner); it != t.byOwner.end()) {
        if (t.runs.at(it->second).count == count)
            return it->second;
        // The old run is given up before the search, so a result of 0 leaves the owner without a
        // number.
        Release(owner);
    }
    unsigned long long first = t.next;
    if (!IsFree(t, first, count)) {
        // Wrapped, or blocked by a long-lived run: search the gaps from the bottom.
        first = kLastFixed + 1;
        // Runs come in ascending order, so `first` hops past each blocker until a gap is wide
        // enough.
        for (const auto& [start, run] : t.runs) {
            if (IsFree(t, first, count))
                break;
            first = std::max<unsigned long long>(first, static_cast<unsigned long long>(start) + run.count);
        }
        if (!IsFree(t, first, count))
            return 0;  // no room left for such a run
    }
    const auto id = static_cast<unsigned int>(first);
    t.runs.emplace(id, Run{count, owner});
    t.byOwner.emplace(owner, id);
    const unsigned long long after = first + count;
    t.next = after > std::numeric_limits<unsigned int>::max() ? kLastFixed + 1 : static_cast<unsigned int>(after);
    return id;
}

void CVIdTable::Release(const CVBase* owner)
{
    Table& t = table();
    auto it = t.byOwner.find(owner);
    if (it == t.byOwner.end())
        return;
    t.runs.erase(it->second);
    t.byOwner.erase(it);
}

CVBase* CVIdTable::Lookup(unsigned int id)
{
    const Table& t = table();
    auto after = t.runs.upper_bound(id);
    if (after == t.runs.begin())
        return nullptr;
    const auto& [start, run] = *std::prev(after);
    // upper_bound guarantees start <= id, so the unsigned subtraction cannot wrap.
    if (id - start >= run.count)
        return nullptr;
    return const_cast<CVBase*>(run.owner);
}

unsigned int CVIdTable::Find(const CVBase* owner)
{
    const Table& t = table();
    auto it = t.byOwner.find(owner);
    return it == t.byOwner.end() ? 0 : it->second;
}
