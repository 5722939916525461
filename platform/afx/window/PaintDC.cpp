#include "window/PaintDC.h"

#include "core/Exception.h"
#include "gdi/DeviceContext.h"
#include "window/WindowRecord.h"
#include "window/Wnd.h"

#include <QPainter>

using namespace afx::gdi;

namespace {

RECT toRect(const QRect& r)
{
    if (r.isEmpty())
        return RECT{0, 0, 0, 0};
    return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// A DC drawing into the window's pixels and showing them after each drawing.
HDC pixelsDC(HWND hWnd)
{
    std::shared_ptr<QImage> pixels = AfxWindowPixels(hWnd);
    if (!pixels)
        return nullptr;
    HDC hdc = CreateImageDC(std::move(pixels), [hWnd] { AfxPresentPixels(hWnd); });
    hdc->window = hWnd;
    return hdc;
}

// Draws through the paint's painter when one is open on the pixels, else into them directly.
HDC windowDC(HWND hWnd, HWND__* rec)
{
    if (rec->paint && rec->paint->HasPainter())
        return CreatePainterDC(rec->paint->Painter(), rec->client->size());
    return pixelsDC(hWnd);
}

}  // namespace

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->client || !lpPaint)
        return nullptr;
    *lpPaint = PAINTSTRUCT{};
    HDC hdc = nullptr;
    QRegion region;
    bool erase = false;
    if (AfxPaintState* paint = rec->paint) {
        // Painting from a paint event: the window's pixels, shown when the paint event ends.
        hdc = windowDC(hWnd, rec);
        if (!hdc)
            return nullptr;
        region = paint->Region();
        erase = paint->m_bErase;
    } else {
        // WM_PAINT sent by the program: what is invalid now is painted into the pixels.
        hdc = pixelsDC(hWnd);
        if (!hdc)
            return nullptr;
        region = rec->invalid.intersected(rec->client->rect());
        erase = rec->eraseNeeded;
        rec->invalid = QRegion();
        rec->eraseNeeded = false;
    }
    SetSystemClip(hdc, region);
    lpPaint->hdc = hdc;
    lpPaint->rcPaint = toRect(region.boundingRect());
    if (erase) {
        lpPaint->fErase = SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
        if (HWND__* r = AfxWindowRecord(hWnd); r && r->paint)
            r->paint->m_bErase = false;
    }
    return hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* lpPaint)
{
    if (!lpPaint || !Validate(lpPaint->hdc))
        return FALSE;
    DestroyDC(lpPaint->hdc);
    return TRUE;
}

HDC WINAPI GetDC(HWND hWnd)
{
    if (!hWnd || hWnd == GetDesktopWindow()) {
        // The screen: answers measuring and device queries; drawing on it shows nowhere.
        return new HDC__(HDC__::Kind::Info);
    }
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec || !rec->client)
        return nullptr;
    return windowDC(hWnd, rec);
}

HDC WINAPI GetWindowDC(HWND hWnd)
{
    HDC hdc = GetDC(hWnd);
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!hdc || !rec || !rec->widget || !rec->client || rec->widget == rec->client)
        return hdc;
    // The window's origin is its top-left corner; the frame around the client area is the
    // window system's own and not drawn here.
    QPoint offset = rec->client->mapTo(rec->widget.data(), QPoint(0, 0));
    hdc->deviceTransform = QTransform::fromTranslate(-offset.x(), -offset.y());
    return hdc;
}

int WINAPI ReleaseDC(HWND, HDC hDC)
{
    if (!Validate(hDC))
        return 0;
    DestroyDC(hDC);
    return 1;
}

IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr)
{
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr)
{
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
}

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr)
{
    if (!Attach(::GetWindowDC(m_hWnd)))
        AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()) : 0; }

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) { return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint)); }

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }
