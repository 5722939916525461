/*
 * Answers from one of two sources, chosen by m_bClipboard: the borrowed data of a drag, or the
 * clipboard, which is read anew at each call.
 */
#include "ole/OleDataObject.h"

#include "window/ClipboardData.h"

#include "win32/Clipboard.h"

#include <QByteArray>

void COleDataObject::Attach(const QMimeData* pData)
{
    m_pData = pData;
    m_bClipboard = false;
}

BOOL COleDataObject::AttachClipboard()
{
    m_pData = nullptr;
    m_bClipboard = true;
    return TRUE;
}

void COleDataObject::Release()
{
    m_pData = nullptr;
    m_bClipboard = false;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const
{
    if (m_bClipboard)
        return IsClipboardFormatAvailable(cfFormat);
    return m_pData && AfxHasFormatData(*m_pData, cfFormat);
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat) const
{
    if (m_bClipboard) {
        if (!OpenClipboard(nullptr))
            return nullptr;
        HANDLE held = GetClipboardData(cfFormat);
        // The handle from GetClipboardData stays the clipboard's, so its bytes are copied out
        // before CloseClipboard.
        HGLOBAL copy = held ? AfxBlockOfBytes(AfxBytesOfBlock(held)) : nullptr;
        CloseClipboard();
        return copy;
    }
    QByteArray bytes;
    if (!m_pData || !AfxGetFormatData(*m_pData, cfFormat, bytes))
        return nullptr;
    return AfxBlockOfBytes(bytes);
}
