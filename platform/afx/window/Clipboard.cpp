/*
 * Maps the Win32 clipboard calls onto the desktop clipboard of Qt. Between OpenClipboard and
 * CloseClipboard, what is set gathers in a pending QMimeData, and closing hands it to the desktop.
 * Readers look at the pending data first and at the desktop otherwise, and get a new memory block
 * made from its bytes. The Afx functions convert between blocks, bytes and QMimeData without
 * touching the shared state.
 */
#include "win32/Clipboard.h"

#include "window/ClipboardData.h"

#include "win32/Errors.h"
#include "win32/Messages.h"
#include "window/WindowInternal.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#ifndef ERROR_CLIPBOARD_NOT_OPEN
#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#endif

namespace {

struct ClipboardState {
    // Kept apart from openedBy because the clipboard can be opened with a null window.
    bool open = false;
    HWND openedBy = nullptr;
    // Set by EmptyClipboard alone, so it outlasts closing and doesn't change when another window
    // merely opens the clipboard.
    HWND owner = nullptr;
    std::unique_ptr<QMimeData> pending;   // what goes to the desktop on closing
    // One block per format, owned here. It lives until the same format is fetched again or the
    // clipboard is emptied, so closing leaves it valid.
    std::map<UINT, HGLOBAL> fetched;      // blocks GetClipboardData handed out
};

ClipboardState& state()
{
    // Never deleted, so no destructor touches Qt objects while the program exits.
    static ClipboardState* s = new ClipboardState;
    return *s;
}

const QString kPrefix = QStringLiteral("application/x-winclipboard-");

bool isText(UINT format) { return format == CF_TEXT || format == CF_UNICODETEXT; }

// The MIME type of a non-text format: its registered name (or "#n") made safe for a type.
QString mimeOf(UINT format)
{
    std::string name;
    // A format 300 without a registered name becomes "#300" and, percent-encoded, ends the type as
    // "%23300"; a name "My Data" ends it as "My%20Data".
    if (!AfxRegisteredName(format, name))
        name = "#" + std::to_string(format);
    return kPrefix + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(name)));
}

void freeFetched(ClipboardState& s)
{
    for (auto& [format, block] : s.fetched)
        GlobalFree(block);
    s.fetched.clear();
}

// The result is borrowed. Pending data hides the desktop's, so after EmptyClipboard the program
// sees an empty clipboard before it closes it. Null without an application object.
const QMimeData* current(ClipboardState& s)
{
    if (s.pending)
        return s.pending.get();
    QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
    return clipboard ? clipboard->mimeData() : nullptr;
}

}  // namespace

HANDLE AfxBlockOfBytes(const QByteArray& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, static_cast<SIZE_T>(bytes.size()));
    if (!block)
        return nullptr;
    if (void* p = GlobalLock(block)) {
        if (!bytes.isEmpty())
            std::memcpy(p, bytes.constData(), static_cast<size_t>(bytes.size()));
        GlobalUnlock(block);
    }
    return block;
}

QByteArray AfxBytesOfBlock(HANDLE hMem)
{
    SIZE_T size = GlobalSize(hMem);
    auto* data = static_cast<const char*>(GlobalLock(hMem));
    if (!data)
        return QByteArray();
    // This constructor copies, so the bytes outlive the unlocking.
    QByteArray bytes(data, static_cast<qsizetype>(size));
    GlobalUnlock(hMem);
    return bytes;
}

// Both text formats write the one text of the data, so the later of two calls replaces the
// earlier.
void AfxSetFormatData(QMimeData& data, UINT format, const QByteArray& bytes)
{
    if (format == CF_TEXT) {
        // The search for the 0 is bounded by the block: "ab\0zz" gives "ab", and a block without a
        // 0 is taken whole.
        data.setText(QString::fromUtf8(bytes.constData(), static_cast<qsizetype>(qstrnlen(bytes.constData(), static_cast<size_t>(bytes.size())))));
    } else if (format == CF_UNICODETEXT) {
        auto* units = reinterpret_cast<const char16_t*>(bytes.constData());
        qsizetype n = 0;
        // Counts 16-bit units; an odd last byte is ignored.
        while (n < bytes.size() / 2 && units[n])
            ++n;
        data.setText(QString::fromUtf16(units, n));
    } else {
        data.setData(mimeOf(format), bytes);
    }
}

BOOL AfxGetFormatData(const QMimeData& data, UINT format, QByteArray& bytes)
{
    if (isText(format)) {
        if (!data.hasText())
            return FALSE;
        QString text = data.text();
        if (format == CF_TEXT) {
            bytes = text.toUtf8();
            bytes.append('\0');
        } else {
            // The extra unit takes in the 0 that utf16() ends with: "ab" gives 6 bytes here,
            // against 3 as CF_TEXT.
            bytes = QByteArray(reinterpret_cast<const char*>(text.utf16()), (text.size() + 1) * 2);
        }
        return TRUE;
    }
    QString type = mimeOf(format);
    if (!data.hasFormat(type))
        return FALSE;
    bytes = data.data(type);
    return TRUE;
}

BOOL AfxHasFormatData(const QMimeData& data, UINT format)
{
    return isText(format) ? data.hasText() : data.hasFormat(mimeOf(format));
}

// Formats and registered messages share one set of names and numbers, which is why
// AfxRegisteredName can look formats up.
UINT WINAPI RegisterClipboardFormat(LPCTSTR lpszFormat) { return RegisterWindowMessage(lpszFormat); }

int WINAPI GetClipboardFormatName(UINT format, LPTSTR lpszFormatName, int cchMaxCount)
{
    std::string name;
    if (!lpszFormatName || cchMaxCount <= 0 || !AfxRegisteredName(format, name))
        return 0;
    // One place is kept for the ending 0: a ten-letter name with cchMaxCount 5 is cut to 4
    // letters, and 4 is returned.
    size_t n = std::min(name.size(), static_cast<size_t>(cchMaxCount - 1));
    std::memcpy(lpszFormatName, name.data(), n);
    lpszFormatName[n] = '\0';
    return static_cast<int>(n);
}

BOOL WINAPI OpenClipboard(HWND hWndNewOwner)
{
    ClipboardState& s = state();
    // A second open fails even for the window that already holds the clipboard.
    if (s.open)
        return FALSE;
    s.open = true;
    s.openedBy = hWndNewOwner;
    return TRUE;
}

BOOL WINAPI CloseClipboard()
{
    ClipboardState& s = state();
    if (!s.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    s.open = false;
    s.openedBy = nullptr;
    if (s.pending) {
        QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
        // Qt takes ownership of the data, hence the release. Without a clipboard the reset below
        // destroys it instead.
        if (clipboard)
            clipboard->setMimeData(s.pending.release());
        s.pending.reset();
    }
    return TRUE;
}

BOOL WINAPI EmptyClipboard()
{
    ClipboardState& s = state();
    if (!s.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    // Handles that GetClipboardData returned earlier are invalid from here on.
    freeFetched(s);
    s.pending = std::make_unique<QMimeData>();
    s.owner = s.openedBy;
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem)
{
    ClipboardState& s = state();
    if (!s.open || !hMem || uFormat == 0) {
        SetLastError(s.open ? ERROR_INVALID_PARAMETER : ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    // Locking only tests the handle. On failure the block is not freed and stays with the caller.
    if (!GlobalLock(hMem)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    GlobalUnlock(hMem);
    QByteArray bytes = AfxBytesOfBlock(hMem);
    if (!s.pending) {
        // Added to what the clipboard holds when it was not emptied first.
        s.pending = std::make_unique<QMimeData>();
        if (const QMimeData* now = current(s); now && now != s.pending.get())
            for (const QString& type : now->formats())
                s.pending->setData(type, now->data(type));
    }
    AfxSetFormatData(*s.pending, uFormat, bytes);
    // The clipboard owns the block; its bytes are kept in the data now.
    GlobalFree(hMem);
    // The handle is only a sign of success; its block is gone and must not be used.
    return hMem;
}

HANDLE WINAPI GetClipboardData(UINT uFormat)
{
    ClipboardState& s = state();
    if (!s.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    const QMimeData* data = current(s);
    if (!data)
        return nullptr;
    QByteArray bytes;
    if (!AfxGetFormatData(*data, uFormat, bytes))
        return nullptr;
    // Fetching a format again frees the block of the previous fetch, so callers must not hold on
    // to that one.
    if (auto it = s.fetched.find(uFormat); it != s.fetched.end()) {
        GlobalFree(it->second);
        s.fetched.erase(it);
    }
    HGLOBAL block = AfxBlockOfBytes(bytes);
    if (block)
        s.fetched[uFormat] = block;
    return block;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format)
{
    // Needs no open clipboard, as does counting.
    const QMimeData* data = current(state());
    if (!data)
        return FALSE;
    return AfxHasFormatData(*data, format);
}

int WINAPI CountClipboardFormats()
{
    const QMimeData* data = current(state());
    if (!data)
        return 0;
    // Text can be read in either form, so it counts twice. Text with one registered format gives
    // 3; the desktop's own types lack the prefix and are not counted.
    int n = data->hasText() ? 2 : 0;   // CF_TEXT and CF_UNICODETEXT
    for (const QString& type : data->formats())
        if (type.startsWith(kPrefix))
            ++n;
    return n;
}

HWND WINAPI GetClipboardOwner() { return state().owner; }

// Null also when the clipboard was opened without a window.
HWND WINAPI GetOpenClipboardWindow() { return state().open ? state().openedBy : nullptr; }
