/*
 * Implements regions as a QRegion stored in the GDI record. The creating methods compute the shape
 * first and hand it to attachRegion, which swaps it in for the object held. The others look the
 * QRegion up through regionOf and work on it in place; those that return a region type get it from
 * complexity, or ERROR when a needed region is absent.
 */
#include "gdi/Rgn.h"

#include "gdi/GdiRecord.h"

#include <QPainterPath>
#include <QPolygon>

using namespace afx::gdi;

namespace {

// Null also for a handle of another object type, so a pen or bitmap is never read as a region.
QRegion* regionOf(HGDIOBJ handle)
{
    HGDIOBJ__* r = Record(handle);
    return r && r->type == OBJ_REGION ? &r->region : nullptr;
}

QRect rectOf(int x1, int y1, int x2, int y2)
{
    // Corners may come in any order, and the right and bottom edges stay outside: x from 10 to 4
    // covers the pixels 4 to 9, width 6.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

int complexity(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

static BOOL attachRegion(CRgn& rgn, const QRegion& region)
{
    HGDIOBJ__* r = NewObject(OBJ_REGION);
    r->region = region;
    // The record is complete before the old object goes.
    rgn.DeleteObject();
    return rgn.Attach(r);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return attachRegion(*this, QRegion(rectOf(x1, y1, x2, y2)));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return attachRegion(*this, QRegion(rectOf(x1, y1, x2, y2), QRegion::Ellipse));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    QPainterPath path;
    // x3 and y3 are the full width and height of the corner ellipse, while Qt wants radii: 20
    // becomes 10.
    path.addRoundedRect(QRectF(rectOf(x1, y1, x2, y2)), x3 / 2.0, y3 / 2.0);
    // The curves are flattened to line segments and rounded to whole pixels.
    return attachRegion(*this, QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill));
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int mode)
{
    if (!points || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(int(points[i].x), int(points[i].y));
    // Any mode other than WINDING counts as even-odd.
    return attachRegion(*this, QRegion(polygon, mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int mode)
{
    if (!points || !counts || polygons <= 0)
        return FALSE;
    QPainterPath path;
    path.setFillRule(mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // One pointer runs through all outlines, so points must hold as many entries as the counts add
    // up to.
    const POINT* p = points;
    for (int i = 0; i < polygons; ++i) {
        QPolygonF polygon;
        for (int k = 0; k < counts[i]; ++k, ++p)
            polygon << QPointF(p->x, p->y);
        // Closes the outline with its first point; value(0) gives a default point when the outline
        // is empty.
        polygon << polygon.value(0);
        path.addPolygon(polygon);
    }
    QRegion region;
    for (const QPolygonF& poly : path.toFillPolygons())
        region = region.united(QRegion(poly.toPolygon(), Qt::OddEvenFill));
    if (mode != WINDING) {
        // Even-odd over all outlines together.
        region = QRegion();
        p = points;
        for (int i = 0; i < polygons; ++i) {
            QPolygon polygon;
            for (int k = 0; k < counts[i]; ++k, ++p)
                polygon << QPoint(int(p->x), int(p->y));
            // Each outline flips the pixels it covers, so a square inside a larger one leaves a
            // ring.
            region = region.xored(QRegion(polygon, Qt::OddEvenFill));
        }
    }
    return attachRegion(*this, region);
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    if (QRegion* r = regionOf(m_hObject))
        *r = QRegion(rectOf(x1, y1, x2, y2));
}

int CRgn::CombineRgn(const CRgn* src1, const CRgn* src2, int mode)
{
    QRegion* target = regionOf(m_hObject);
    const QRegion* a = src1 ? regionOf(src1->m_hObject) : nullptr;
    const QRegion* b = src2 ? regionOf(src2->m_hObject) : nullptr;
    // Checked before any write, so the target is unchanged on ERROR. Only RGN_COPY does without a
    // second source.
    if (!target || !a || (mode != RGN_COPY && !b))
        return ERROR;
    switch (mode) {
    // Each operation makes a new region before the assignment, so the target may also be one of
    // the sources.
    case RGN_AND: *target = a->intersected(*b); break;
    case RGN_OR: *target = a->united(*b); break;
    case RGN_XOR: *target = a->xored(*b); break;
    case RGN_DIFF: *target = a->subtracted(*b); break;
    case RGN_COPY: *target = *a; break;
    default: return ERROR;
    }
    return complexity(*target);
}

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    const QRegion* a = regionOf(m_hObject);
    const QRegion* b = other ? regionOf(other->m_hObject) : nullptr;
    return a && b && *a == *b;
}

int CRgn::OffsetRgn(int x, int y)
{
    QRegion* r = regionOf(m_hObject);
    if (!r)
        return ERROR;
    r->translate(x, y);
    return complexity(*r);
}

int CRgn::GetRgnBox(LPRECT rect) const
{
    const QRegion* r = regionOf(m_hObject);
    if (!r || !rect)
        return ERROR;
    // QRect::right() is the last pixel inside, whereas a RECT's right is one past it; hence left +
    // width. Pixels 4 to 9 give right = 10.
    QRect box = r->boundingRect();
    if (r->isEmpty())
        *rect = RECT{0, 0, 0, 0};
    else
        *rect = RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    return complexity(*r);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    const QRegion* r = regionOf(m_hObject);
    return r && r->contains(QPoint(x, y));
}

BOOL CRgn::RectInRegion(LPCRECT rect) const
{
    const QRegion* r = regionOf(m_hObject);
    // One shared pixel is enough; a rectangle that only touches the region's edge shares none.
    return r && rect && r->intersects(rectOf(rect->left, rect->top, rect->right, rect->bottom));
}
