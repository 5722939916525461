/*
 * Moves plain text between a std::string and the clipboard through a global memory block, holding
 * the clipboard open for the given window only during the transfer.
 */
#include "ClipboardText.h"

#include "afxwin.h"
#include "win32/Clipboard.h"
#include "win32/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace testsupport {

void PutTextOnClipboard(CWnd& owner, const std::string& text)
{
    ASSERT_TRUE(::OpenClipboard(owner.m_hWnd));
    ::EmptyClipboard();
    // The extra byte holds the terminating zero, by which ClipboardText finds the end: "abc" takes
    // 4 bytes.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
}

std::string ClipboardText(CWnd& owner)
{
    std::string text;
    if (!::OpenClipboard(owner.m_hWnd))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

}  // namespace testsupport
