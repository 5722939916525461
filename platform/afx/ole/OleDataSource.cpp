#include "ole/OleDataSource.h"

#include "window/ClipboardData.h"

#include <QApplication>
#include <QByteArray>
#include <QDrag>
#include <QMimeData>
#include <QWidget>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource() { Empty(); }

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

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT, COleDropSource*)
{
    if (m_blocks.empty() || QApplication::instance() == nullptr)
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
