/*
 * Gives a tree widget behind a window handle its shared message handling: WM_NCCREATE makes the
 * viewport the client widget, and WM_PAINT with a device context in wParam draws the items into
 * that context. Style and liveness are looked up in the window record at each call, so a window
 * without a record has style 0 and is not alive.
 */
#include "controls/ItemViewWidget.h"

#include "gdi/DeviceContext.h"
#include "window/WindowRecord.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace afx::controls {

QString ItemTextOf(LPCSTR text) { return text && text != LPSTR_TEXTCALLBACK ? QString::fromUtf8(text) : QString(); }

int CopyItemText(const QString& text, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    QByteArray bytes = text.toUtf8();
    // One byte is kept for the ending 0: a size of 4 takes at most 3 bytes of text.
    int n = std::min<int>(static_cast<int>(bytes.size()), size - 1);
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

DWORD ItemViewWidget::wndStyle() const
{
    HWND__* rec = AfxWindowRecord(m_hWnd);
    return rec ? rec->style : 0;
}

bool ItemViewWidget::alive() const
{
    HWND__* rec = AfxWindowRecord(m_hWnd);
    return rec && !rec->destroying;
}

bool ItemViewWidget::handleViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_NCCREATE:
        AfxSetClientWidget(m_hWnd, viewport());
        result = DefWindowProc(m_hWnd, message, wParam, lParam);
        return true;
    case WM_PAINT:
        if (HDC dc = afx::gdi::Validate(reinterpret_cast<HDC>(wParam))) {
            QRegion region(viewport()->rect());
            dc->render([&](QPainter& p) { paintInto(p, region); }, false);
            result = 0;
            return true;
        }
        return false;
    default: return false;
    }
}

void ItemViewWidget::paintInto(QPainter& p, const QRegion& region)
{
    p.fillRect(region.boundingRect(), palette().brush(QPalette::Base));
    drawTree(&p, region);
}

}  // namespace afx::controls
