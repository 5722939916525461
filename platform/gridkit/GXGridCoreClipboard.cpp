// The clipboard of a grid: its cells as tab-separated text, and text pasted into cells.
#include "GXGridCore.h"

#include "afxwin.h"
#include "win32/Clipboard.h"
#include "win32/GlobalMemory.h"

#include <cstring>

namespace {

// The clipboard opened for the grid's window and closed again when done.
class ClipboardSession {
public:
    explicit ClipboardSession(CWnd* pWnd) : m_open(::OpenClipboard(pWnd ? pWnd->m_hWnd : nullptr) != FALSE) {}
    ~ClipboardSession()
    {
        if (m_open)
            ::CloseClipboard();
    }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

}  // namespace

BOOL CGXGridCore::CanCopy()
{
    CGXRangeList ranges;
    return CopyRangeList(ranges, TRUE);
}

BOOL CGXGridCore::CanPaste()
{
    return !IsReadOnly() && GetCurrentCell(nullptr, nullptr) && ::IsClipboardFormatAvailable(CF_TEXT);
}

BOOL CGXGridCore::Copy()
{
    CGXRangeList ranges;
    if (!TransferCurrentCell(TRUE) || !CopyRangeList(ranges, TRUE))
        return FALSE;
    CString text;
    if (!CopyTextToBuffer(text, ranges))
        return FALSE;
    ClipboardSession clipboard(m_pGridWnd);
    if (!clipboard.IsOpen() || !::EmptyClipboard())
        return FALSE;
    size_t bytes = static_cast<size_t>(text.GetLength()) + 1;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block == nullptr)
        return FALSE;
    std::memcpy(::GlobalLock(block), static_cast<LPCTSTR>(text), bytes);
    ::GlobalUnlock(block);
    if (::SetClipboardData(CF_TEXT, block) == nullptr) {
        ::GlobalFree(block);
        return FALSE;
    }
    return TRUE;
}

BOOL CGXGridCore::Cut()
{
    if (IsReadOnly() || !Copy())
        return FALSE;
    CGXRangeList ranges;
    CopyRangeList(ranges, TRUE);
    return ClearCells(ranges, FALSE);
}

BOOL CGXGridCore::Paste()
{
    ROWCOL row, col;
    if (IsReadOnly() || !GetCurrentCell(row, col) || !TransferCurrentCell(TRUE))
        return FALSE;
    CString text;
    {
        ClipboardSession clipboard(m_pGridWnd);
        if (!clipboard.IsOpen())
            return FALSE;
        HANDLE data = ::GetClipboardData(CF_TEXT);
        if (data == nullptr)
            return FALSE;
        const char* bytes = static_cast<const char*>(::GlobalLock(data));
        if (bytes == nullptr)
            return FALSE;
        text = bytes;
        ::GlobalUnlock(data);
    }
    // Into the one selected range, else from the current cell on.
    CGXRange target(row, col);
    const CGXRangeList* selection = Param()->GetRangeList();
    if (selection->GetCount() == 1)
        target = *selection->GetHead();
    BOOL pasted = PasteTextFromBuffer(text, static_cast<DWORD>(text.GetLength()), target);
    if (CGXControl* control = GetCurrentCellControl(); control && pasted)
        OnInitCurrentCell(row, col);
    return pasted;
}
