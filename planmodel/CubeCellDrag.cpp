#include "CubeCellDrag.h"

#include "CubeCell.h"
#include "DV.h"

#include "afxole.h"
#include "afxwin.h"

#include <algorithm>
#include <cstdint>
#include <unistd.h>

CubeCellKey CubeCellKeyOf(const CCubeCell& cell)
{
    CubeCellKey key;
    key.level = static_cast<std::int32_t>(cell.GetHierarchyLevel());
    key.entity = cell.GetPrimaryEntity();
    key.id = static_cast<std::int32_t>(cell.GetLongValue(1, 0, cell.GetHierarchyLevel()));
    if (key.id == 0 && cell.GetNumPrimaryKeys() > 0) {
        CDV value;
        long id = 0;
        if (cell.GetFieldValue(cell.GetPrimaryKeyAt(0), value, 0) && value.GetNum(&id))
            key.id = static_cast<std::int32_t>(id);
    }
    return key;
}

void CacheCubeCellKeys(COleDataSource* pSource, const std::vector<CubeCellKey>& keys)
{
    if (!pSource)
        return;
    const std::vector<unsigned char> bytes = EncodeCubeCellKeys(static_cast<std::uint32_t>(::getpid()), keys);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, bytes.size());
    if (!block)
        return;
    if (void* p = GlobalLock(block)) {
        std::copy(bytes.begin(), bytes.end(), static_cast<unsigned char*>(p));
        GlobalUnlock(block);
    }
    pSource->CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat(CUBECELL_FORMAT_NAME)), block);
}
