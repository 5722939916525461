#include "GXSelfDeletingGrids.h"

#include <mutex>
#include <set>

namespace {

struct Table {
    std::mutex lock;
    std::set<const CWnd*> grids;
};

Table& table()
{
    static Table* t = new Table;
    return *t;
}

}  // namespace

void CGXSelfDeletingGrids::Add(CWnd* pGrid)
{
    if (pGrid == nullptr)
        return;
    std::lock_guard<std::mutex> guard(table().lock);
    table().grids.insert(pGrid);
}

BOOL CGXSelfDeletingGrids::Remove(CWnd* pGrid)
{
    std::lock_guard<std::mutex> guard(table().lock);
    return table().grids.erase(pGrid) != 0;
}

BOOL CGXSelfDeletingGrids::Contains(const CWnd* pGrid) const
{
    std::lock_guard<std::mutex> guard(table().lock);
    return table().grids.count(pGrid) != 0;
}

INT_PTR CGXSelfDeletingGrids::GetCount() const
{
    std::lock_guard<std::mutex> guard(table().lock);
    return static_cast<INT_PTR>(table().grids.size());
}

CGXSelfDeletingGrids& GXGetSelfDeletingGrids()
{
    static CGXSelfDeletingGrids grids;
    return grids;
}
