/*
 * Turns the Qt drag events of a window's client widget into calls of the target's virtual methods,
 * whose defaults pass them on when the window is a CView. Register puts an event filter on the
 * widget, and Revoke, which the destructor also calls, takes it off. The filter keeps the answer
 * to each enter or move in m_lastEffect, and a later drop is decided by that value without asking
 * again.
 */
#include "ole/OleDropTarget.h"

#include "ole/OleDataObject.h"

#include "window/View.h"
#include "window/WindowRecord.h"
#include "window/Wnd.h"

#include "win32/Messages.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPointer>
#include <QWidget>

// The client widget's drag events turned into the target's calls.
class COleDropFilter : public QObject {
public:
    COleDropFilter(COleDropTarget& target, QWidget* widget) : m_target(target), m_widget(widget) {}
    QWidget* Widget() const { return m_widget; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Once the widget is destroyed the QPointer reads null, so no watched object matches and
        // the event goes on untouched.
        if (watched != m_widget || !m_target.m_pWnd)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            COleDataObject data;
            data.Attach(drag->mimeData());
            const CPoint point = PointOf(*drag);
            const DWORD keys = KeysOf(*drag);
            const DROPEFFECT effect = event->type() == QEvent::DragEnter
                                          ? m_target.OnDragEnter(m_target.m_pWnd, &data, keys, point)
                                          : m_target.OnDragOver(m_target.m_pWnd, &data, keys, point);
            m_target.m_lastEffect = effect;
            // The enter is taken whatever the answer, so that the moves keep coming: a target
            // may accept further on.
            if (effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK)) {
                // Qt takes a single action, so copy wins over move and move over link: an answer
                // of COPY | MOVE (3) proposes a copy.
                drag->setDropAction(effect & DROPEFFECT_COPY   ? Qt::CopyAction
                                    : effect & DROPEFFECT_MOVE ? Qt::MoveAction
                                                               : Qt::LinkAction);
                drag->accept();
            } else if (event->type() == QEvent::DragEnter) {
                drag->setDropAction(Qt::IgnoreAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::DragLeave:
            m_target.OnDragLeave(m_target.m_pWnd);
            m_target.m_lastEffect = DROPEFFECT_NONE;
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // The answer is taken out and cleared first, so GetLastEffect already gives
            // DROPEFFECT_NONE inside OnDrop.
            const DROPEFFECT effect = m_target.m_lastEffect;
            m_target.m_lastEffect = DROPEFFECT_NONE;
            if (effect == DROPEFFECT_NONE) {
                // A refused drop is told to the target as a leave, so that it can undo what it set
                // up when the drag entered.
                m_target.OnDragLeave(m_target.m_pWnd);
                drop->ignore();
                return true;
            }
            COleDataObject data;
            data.Attach(drop->mimeData());
            if (m_target.OnDrop(m_target.m_pWnd, &data, effect, PointOf(*drop)))
                drop->acceptProposedAction();
            else
                drop->ignore();
            return true;
        }
        default:
            return false;
        }
    }

private:
    static CPoint PointOf(const QDropEvent& event)
    {
        // The event's position is relative to the widget and may have fractions; 12.6 becomes 13.
        const QPoint p = event.position().toPoint();
        return CPoint(p.x(), p.y());
    }
    static DWORD KeysOf(const QDropEvent& event)
    {
        DWORD keys = 0;
        if (event.buttons() & Qt::LeftButton)
            keys |= MK_LBUTTON;
        if (event.buttons() & Qt::RightButton)
            keys |= MK_RBUTTON;
        if (event.buttons() & Qt::MiddleButton)
            keys |= MK_MBUTTON;
        if (event.modifiers() & Qt::ShiftModifier)
            keys |= MK_SHIFT;
        if (event.modifiers() & Qt::ControlModifier)
            keys |= MK_CONTROL;
        if (event.modifiers() & Qt::AltModifier)
            keys |= MK_ALT;
        return keys;
    }

    // The target owns this filter through m_pFilter, so the reference holds for as long as the
    // filter lives.
    COleDropTarget& m_target;
    QPointer<QWidget> m_widget;
};

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // A target serves one window at a time: Revoke has to come before a second Register.
    if (m_pWnd || !pWnd)
        return FALSE;
    QWidget* widget = AfxGetClientWidget(pWnd->GetSafeHwnd());
    if (!widget)
        return FALSE;
    m_pWnd = pWnd;
    auto filter = std::make_unique<COleDropFilter>(*this, widget);
    widget->setAcceptDrops(true);
    widget->installEventFilter(filter.get());
    m_pFilter = std::move(filter);
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // When the widget died before the target, Widget() gives null and only the target's own fields
    // are reset.
    if (auto* filter = static_cast<COleDropFilter*>(m_pFilter.get()))
        if (QWidget* widget = filter->Widget()) {
            widget->removeEventFilter(filter);
            widget->setAcceptDrops(false);
        }
    m_pFilter.reset();
    m_pWnd = nullptr;
    m_lastEffect = DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // A window that is not a CView refuses the drag here; to take drops it needs a derived target
    // that overrides these methods.
    auto* pView = dynamic_cast<CView*>(pWnd);
    return pView ? pView->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    auto* pView = dynamic_cast<CView*>(pWnd);
    return pView ? pView->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (auto* pView = dynamic_cast<CView*>(pWnd))
        pView->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    auto* pView = dynamic_cast<CView*>(pWnd);
    return pView ? pView->OnDrop(pDataObject, dropEffect, point) : FALSE;
}
