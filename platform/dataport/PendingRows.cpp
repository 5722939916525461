/*
 * Holds, under one mutex, a vector for each connection that keeps the order of its rows and a set
 * that turns duplicates away. Add, Settle and Forget change both together, so that the two name
 * the same rows.
 */
#include "PendingRows.h"

#include "Data.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace {

std::mutex g_pendingMutex;
std::map<CLorvantiDb*, std::vector<CData*>>& Rows()
{
    static std::map<CLorvantiDb*, std::vector<CData*>> rows;
    return rows;
}
// The same rows as a set, so that a save of many rows stays linear.
std::map<CLorvantiDb*, std::unordered_set<CData*>>& Known()
{
    static std::map<CLorvantiDb*, std::unordered_set<CData*>> known;
    return known;
}

}  // namespace

namespace pendingrows {

void Add(CLorvantiDb* pDb, CData* pRow)
{
    std::lock_guard<std::mutex> lock(g_pendingMutex);
    if (Known()[pDb].insert(pRow).second)
        Rows()[pDb].push_back(pRow);
}

void Settle(CLorvantiDb* pDb, bool committed)
{
    std::vector<CData*> rows;
    {
        std::lock_guard<std::mutex> lock(g_pendingMutex);
        auto it = Rows().find(pDb);
        if (it == Rows().end())
            return;
        rows.swap(it->second);
        Rows().erase(it);
        Known().erase(pDb);
    }
    // The lock is released by now, so a call from MarkSaved back into Add or Forget would not
    // block on the non-recursive mutex.
    if (committed)
        for (CData* row : rows)
            row->MarkSaved();
}

void Forget(CData* pRow)
{
    std::lock_guard<std::mutex> lock(g_pendingMutex);
    // The caller names no connection, so the row is looked for under each of them.
    for (auto& [db, known] : Known()) {
        if (!known.erase(pRow))
            continue;
        auto& rows = Rows()[db];
        rows.erase(std::remove(rows.begin(), rows.end(), pRow), rows.end());
    }
}

}  // namespace pendingrows
