#include "ole/OleDataSource.h"

#include "window/ClipboardData.h"
#include "window/WindowRecord.h"

#include "win32/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QByteArray>
#include <QCursor>
#include <QDrag>
#include <QEventLoop>
#include <QMimeData>
#include <QStyleHints>
#include <QWidget>

namespace {

// The desktop's drag detection: while the left button is held, the drag begins only once the
// mouse leaves the start rectangle (screen coordinates; the drag distance around the mouse
// when none is given); a button released before that drags nothing, also when the press that
// started it came up before its handler got here (the drag would otherwise wait for the next
// click and take it as its drop). A drag started with no button held and no press handled
// (by a program, not the mouse) begins at once.
bool DragLeavesStart(LPCRECT lpRectStartDrag)
{
    if (AfxLeftPressReleased())
        return false;
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return true;
    const QPoint start = QCursor::pos();
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    const QRect rect = lpRectStartDrag ? QRect(QPoint(lpRectStartDrag->left, lpRectStartDrag->top),
                                               QPoint(lpRectStartDrag->right - 1, lpRectStartDrag->bottom - 1))
                                       : QRect(start - QPoint(distance, distance), QSize(2 * distance + 1, 2 * distance + 1));
    while (QGuiApplication::mouseButtons() & Qt::LeftButton) {
        if (!rect.contains(QCursor::pos()))
            return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
    return false;
}

// The source that last filled the clipboard and the desktop's data it left there.
COleDataSource* g_clipboardSource = nullptr;
const QMimeData* g_clipboardData = nullptr;

const QMimeData* DesktopClipboardData()
{
    QClipboard* clipboard = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
    return clipboard ? clipboard->mimeData() : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource()
{
    if (g_clipboardSource == this)
        g_clipboardSource = nullptr;
    Empty();
}

void COleDataSource::SetClipboard()
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    for (const auto& [format, block] : m_blocks) {
        HGLOBAL copy = AfxBlockOfBytes(AfxBytesOfBlock(block));
        if (!copy)
            continue;
        SetClipboardData(format, copy);
    }
    CloseClipboard();
    g_clipboardSource = this;
    g_clipboardData = DesktopClipboardData();
}

COleDataSource* PASCAL COleDataSource::GetClipboardOwner()
{
    if (!g_clipboardSource || DesktopClipboardData() != g_clipboardData)
        return nullptr;
    return g_clipboardSource;
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal)
{
    if (hGlobal == nullptr)
        return;
    auto [it, added] = m_blocks.emplace(cfFormat, hGlobal);
    if (!added && it->second != hGlobal) {
        GlobalFree(it->second);
        it->second = hGlobal;
    }
}

void COleDataSource::Empty()
{
    for (auto& [format, block] : m_blocks)
        GlobalFree(block);
    m_blocks.clear();
}

QMimeData* COleDataSource::CreateMimeData() const
{
    auto* data = new QMimeData;
    for (const auto& [format, block] : m_blocks)
        AfxSetFormatData(*data, format, AfxBytesOfBlock(block));
    return data;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource*)
{
    if (m_blocks.empty() || QApplication::instance() == nullptr || !DragLeavesStart(lpRectStartDrag))
        return DROPEFFECT_NONE;
    // The drag belongs to the window the user holds the mouse in, else to the application.
    QObject* source = QWidget::mouseGrabber();
    if (source == nullptr)
        source = QApplication::focusWidget();
    if (source == nullptr)
        source = QApplication::instance();
    auto* drag = new QDrag(source);
    drag->setMimeData(CreateMimeData());
    Qt::DropActions actions;
    if (dwEffects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (dwEffects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (dwEffects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    Qt::DropAction done = drag->exec(actions);
    drag->deleteLater();
    switch (done) {
    case Qt::CopyAction:
        return DROPEFFECT_COPY;
    case Qt::MoveAction:
        return DROPEFFECT_MOVE;
    case Qt::LinkAction:
        return DROPEFFECT_LINK;
    default:
        return DROPEFFECT_NONE;
    }
}
