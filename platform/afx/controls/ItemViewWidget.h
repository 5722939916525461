// What the list view and the tree view share: a QTreeWidget behind a window handle, with the
// window's styles read from its record, the viewport as the client area and painting into a
// device context on WM_PAINT; and the texts of their items as callers pass them. Internal to
// the controls.
#pragma once

#include "win32/CommCtrl.h"

#include <QTreeWidget>

class QPainter;
class QRegion;

namespace afx::controls {

// An item's text as the caller gives it; empty for none or LPSTR_TEXTCALLBACK.
QString ItemTextOf(LPCSTR text);
// Copies an item's text into a caller's buffer of `size` bytes, cut to fit and ended with 0;
// the bytes copied.
int CopyItemText(const QString& text, LPSTR buffer, int size);

class ItemViewWidget : public QTreeWidget {
public:
    ItemViewWidget(HWND hWnd, QWidget* parent) : QTreeWidget(parent), m_hWnd(hWnd) {}

    HWND m_hWnd;

    DWORD wndStyle() const;
    // False once the window is being destroyed: the view tells its parent nothing more.
    bool alive() const;
    // The messages both views answer alike: WM_NCCREATE and WM_PAINT with a device context.
    // True, with the result, when it answered.
    bool handleViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    // Paints the items with the caller's painter.
    void paintInto(QPainter& p, const QRegion& region);
};

}  // namespace afx::controls
