// COleDataObject: the receiving side of a data transfer, the data of a drag over a window or
// the clipboard's. Blocks are handed out as copies the caller frees.
#pragma once

#include "ole/OleDataSource.h"

class QMimeData;

class COleDataObject {
public:
    COleDataObject() = default;
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Reads the desktop's data of a drag (borrowed: it lives as long as the drag event).
    void Attach(const QMimeData* pData);
    // Reads what the clipboard holds when asked.
    BOOL AttachClipboard();
    void Release();

    BOOL IsDataAvailable(CLIPFORMAT cfFormat) const;
    // A new movable block with the bytes of the format; null when there are none. The caller
    // frees it (GlobalFree).
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat) const;

private:
    const QMimeData* m_pData = nullptr;
    bool m_bClipboard = false;
};
