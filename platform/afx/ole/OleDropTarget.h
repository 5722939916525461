// COleDropTarget: makes a window a target of the desktop's drag and drop. A registered window
// receives the drag's enter, moves, leave and drop; the defaults hand them to the window's
// view (CView::OnDragEnter, OnDragOver, OnDragLeave, OnDrop) with the drag's data and the
// point in client coordinates. A drop reaches the view only when the last answer it gave was
// not DROPEFFECT_NONE.
#pragma once

#include "core/Geometry.h"
#include "ole/OleDataSource.h"

#include <memory>

class CWnd;
class COleDataObject;
class QObject;

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Takes drags over the window's client area; FALSE for a window without one, or when
    // already registered.
    BOOL Register(CWnd* pWnd);
    void Revoke();
    CWnd* GetWindow() const { return m_pWnd; }

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

    // The answer to the drag under way (or the last one); DROPEFFECT_NONE after a leave.
    DROPEFFECT GetLastEffect() const { return m_lastEffect; }

private:
    friend class COleDropFilter;
    CWnd* m_pWnd = nullptr;
    std::unique_ptr<QObject> m_pFilter;
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
};
