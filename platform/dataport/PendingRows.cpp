#include "PendingRows.h"

#include "Data.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace {

std::mutex g_pendingMutex;
std::map<CLorvantiDb*, std::vector<CData*>>& Rows()
{
    static std::map<CLorvantiDb*, std::vector<CData*>> rows;
    return rows;
}

}  // namespace

namespace pendingrows {

void Add(CLorvantiDb* pDb, CData* pRow)
{
    std::lock_guard<std::mutex> lock(g_pendingMutex);
    auto& rows = Rows()[pDb];
    if (std::find(rows.begin(), rows.end(), pRow) == rows.end())
        rows.push_back(pRow);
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
    }
    if (committed)
        for (CData* row : rows)
            row->MarkSaved();
}

void Forget(CData* pRow)
{
    std::lock_guard<std::mutex> lock(g_pendingMutex);
    for (auto& [db, rows] : Rows())
        rows.erase(std::remove(rows.begin(), rows.end(), pRow), rows.end());
}

}  // namespace pendingrows
