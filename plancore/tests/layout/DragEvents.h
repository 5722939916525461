// The desktop's drag events sent to a layout view's window, as a drag from another window
// brings them: enter and move at a point, then the drop.
#pragma once

#include "Layout.h"

#include "WindowPictures.h"
#include "window/WindowRecord.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace layoutdrag {

inline QWidget* Client(CLayout& view) { return AfxGetClientWidget(view.GetSafeHwnd()); }

// Enter and a move at the point; whether the view took the drag.
inline bool DragOver(CLayout& view, QMimeData& data, CPoint at)
{
    QDragEnterEvent enter(QPoint(at.x, at.y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Client(view), &enter);
    QDragMoveEvent move(QPoint(at.x, at.y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Client(view), &move);
    return move.isAccepted();
}

// The drag over, then the drop when the view took it; whether the view took the drop.
inline bool DropAt(CLayout& view, QMimeData& data, CPoint at)
{
    if (!DragOver(view, data, at))
        return false;
    QDropEvent drop(QPointF(at.x, at.y), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Client(view), &drop);
    testsupport::PumpMessages();
    return drop.isAccepted();
}

}  // namespace layoutdrag
