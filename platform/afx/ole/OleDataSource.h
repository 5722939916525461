// COleDataSource: data offered to a drag (or kept for the clipboard) as blocks of global
// memory by clipboard format. The source owns the blocks it caches. A drag runs through the
// desktop's drag and drop: the blocks' bytes travel as the drag's data, each under its format.
#pragma once

#include "core/Geometry.h"
#include "window/CmdTarget.h"
#include "win32/GlobalMemory.h"

#include <map>

class QMimeData;
class COleDropSource;

typedef DWORD DROPEFFECT;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000

typedef UINT CLIPFORMAT;

class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;

    // Offers hGlobal under the format, replacing what was cached under it; the source frees
    // the block when it is emptied or deleted.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal);
    // Frees every cached block.
    void Empty();
    BOOL IsCached(CLIPFORMAT cfFormat) const { return m_blocks.count(cfFormat) != 0; }

    // Drags the cached data until the user drops it (the effect the target chose among
    // dwEffects) or cancels (DROPEFFECT_NONE, also when nothing is cached).
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    // The cached data as the desktop's data; the caller owns the object.
    QMimeData* CreateMimeData() const;

    // Puts the cached data on the clipboard (emptied first). The clipboard keeps copies of the
    // bytes; the source stays its owner's and is the clipboard's owner until other data
    // replaces its own there.
    void SetClipboard();
    // The source whose data the clipboard still holds, else null.
    static COleDataSource* PASCAL GetClipboardOwner();

private:
    std::map<CLIPFORMAT, HGLOBAL> m_blocks;
};
