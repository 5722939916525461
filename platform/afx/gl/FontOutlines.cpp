// wglUseFontOutlines on Qt's font engine: each glyph's outline as a QPainterPath of the DC's
// font at its design size, flattened, and compiled into a display list.
#include "gl/Wgl.h"

#include "gdi/DeviceContext.h"
#include "win32/Errors.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace {

using Contour = std::vector<QPointF>;

// Subdivisions of one cubic are limited, so a deviation below what floats resolve still ends.
constexpr int kMaxCurveDepth = 12;

double DistanceFromChord(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    return std::fabs(d.x() * (a.y() - p.y()) - d.y() * (a.x() - p.x())) / length;
}

// Appends the cubic's points after p0, splitting it in halves until both control points lie
// within the deviation of the chord (the curve stays inside their hull).
void FlattenCubic(Contour& out, QPointF p0, QPointF c1, QPointF c2, QPointF p3, double deviation, int depth)
{
    if (depth >= kMaxCurveDepth ||
        std::max(DistanceFromChord(c1, p0, p3), DistanceFromChord(c2, p0, p3)) <= deviation) {
        out.push_back(p3);
        return;
    }
    const QPointF a = (p0 + c1) / 2, b = (c1 + c2) / 2, c = (c2 + p3) / 2;
    const QPointF ab = (a + b) / 2, bc = (b + c) / 2, mid = (ab + bc) / 2;
    FlattenCubic(out, p0, a, ab, mid, deviation, depth + 1);
    FlattenCubic(out, mid, bc, c, p3, deviation, depth + 1);
}

// The path's closed contours as polygons in em units, y up, without a repeated last point.
std::vector<Contour> Flatten(const QPainterPath& path, double scale, double deviation)
{
    std::vector<Contour> contours;
    auto close = [&] {
        if (contours.empty())
            return;
        Contour& c = contours.back();
        if (c.size() > 1 && c.front() == c.back())
            c.pop_back();
        if (c.size() < 3)
            contours.pop_back();
    };
    auto at = [&](int i) { return QPointF(path.elementAt(i).x * scale, -path.elementAt(i).y * scale); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.isMoveTo()) {
            close();
            contours.push_back(Contour{at(i)});
        } else if (e.isLineTo()) {
            contours.back().push_back(at(i));
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            FlattenCubic(contours.back(), contours.back().back(), at(i), at(i + 1), at(i + 2), deviation, 0);
            i += 2;
        }
    }
    close();
    return contours;
}

// GLU's tessellator calls back into OpenGL while the list is being compiled; the vertices it
// makes where contours cross live until the polygon ends.
struct Tessellation {
    std::deque<std::array<GLdouble, 3>> vertices;
};

void CALLBACK TessBegin(GLenum type) { glBegin(type); }
void CALLBACK TessVertex(void* vertex) { glVertex3dv(static_cast<const GLdouble*>(vertex)); }
void CALLBACK TessEnd() { glEnd(); }
void CALLBACK TessEdgeFlag(GLboolean boundary) { glEdgeFlag(boundary); }
void CALLBACK TessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data)
{
    auto* tess = static_cast<Tessellation*>(data);
    tess->vertices.push_back({coords[0], coords[1], coords[2]});
    *out = tess->vertices.back().data();
}

// The filled face at depth z, turned towards +z or -z; nonzero winding, as glyphs are filled.
void FillFace(GLUtesselator* tesselator, const std::vector<Contour>& contours, double z, bool front)
{
    Tessellation tess;
    gluTessProperty(tesselator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tesselator, 0, 0, front ? 1 : -1);
    glNormal3f(0, 0, front ? 1.0f : -1.0f);
    gluTessBeginPolygon(tesselator, &tess);
    for (const Contour& contour : contours) {
        gluTessBeginContour(tesselator);
        for (const QPointF& p : contour) {
            tess.vertices.push_back({p.x(), p.y(), z});
            gluTessVertex(tesselator, tess.vertices.back().data(), tess.vertices.back().data());
        }
        gluTessEndContour(tesselator);
    }
    gluTessEndPolygon(tesselator);
}

// Whether the glyph is filled on the left of the contour's first edge (seen with y up).
bool FilledOnLeft(const QPainterPath& path, const Contour& contour, double scale)
{
    const QPointF a = contour[0], b = contour[1];
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0)
        return true;
    const double step = 1e-3 / length;
    const QPointF left((a.x() + b.x()) / 2 - d.y() * step, (a.y() + b.y()) / 2 + d.x() * step);
    return path.contains(QPointF(left.x() / scale, -left.y() / scale));
}

// The walls between the front at z = 0 and the back at z = -depth, facing away from the fill.
void Walls(const QPainterPath& path, const std::vector<Contour>& contours, double scale, double depth)
{
    glBegin(GL_QUADS);
    for (const Contour& contour : contours) {
        const bool leftFilled = FilledOnLeft(path, contour, scale);
        for (size_t i = 0; i < contour.size(); ++i) {
            QPointF p = contour[i], q = contour[(i + 1) % contour.size()];
            if (!leftFilled)
                std::swap(p, q);
            // Outward is now to the right of p -> q.
            const QPointF d = q - p;
            const double length = std::hypot(d.x(), d.y());
            if (length == 0)
                continue;
            glNormal3d(d.y() / length, -d.x() / length, 0);
            glVertex3d(p.x(), p.y(), 0);
            glVertex3d(p.x(), p.y(), -depth);
            glVertex3d(q.x(), q.y(), -depth);
            glVertex3d(q.x(), q.y(), 0);
        }
    }
    glEnd();
}

void Outlines(const std::vector<Contour>& contours, double depth)
{
    for (double z : {0.0, -depth}) {
        for (const Contour& contour : contours) {
            glBegin(GL_LINE_LOOP);
            for (const QPointF& p : contour)
                glVertex3d(p.x(), p.y(), z);
            glEnd();
        }
        if (depth <= 0)
            return;
    }
    glBegin(GL_LINES);
    for (const Contour& contour : contours)
        for (const QPointF& p : contour) {
            glVertex3d(p.x(), p.y(), 0);
            glVertex3d(p.x(), p.y(), -depth);
        }
    glEnd();
}

}  // namespace

BOOL wglUseFontOutlines(HDC hdc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation, FLOAT extrusion,
                        int format, LPGLYPHMETRICSFLOAT lpgmf)
{
    HDC dc = afx::gdi::Validate(hdc);
    if (!dc || count == 0 || listBase == 0 || deviation < 0 || extrusion < 0 ||
        (format != WGL_FONT_LINES && format != WGL_FONT_POLYGONS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!wglGetCurrentContext()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The font at its design size: design units are pixels, and em units one em.
    QRawFont font = QRawFont::fromFont(dc->qtFont());
    if (!font.isValid() || font.unitsPerEm() <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const double unitsPerEm = font.unitsPerEm();
    font.setPixelSize(unitsPerEm);
    const double scale = 1.0 / unitsPerEm;
    const double flatness = deviation > 0 ? deviation : scale;
    GLUtesselator* tesselator = format == WGL_FONT_POLYGONS ? gluNewTess() : nullptr;
    if (tesselator) {
        gluTessCallback(tesselator, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(TessBegin));
        gluTessCallback(tesselator, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(TessVertex));
        gluTessCallback(tesselator, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(TessEnd));
        // With edge flags the tessellator gives independent triangles, no fans or strips:
        // Mesa's selection mode faults on the fans of some glyphs.
        gluTessCallback(tesselator, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(TessEdgeFlag));
        gluTessCallback(tesselator, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(TessCombine));
    }
    for (DWORD i = 0; i < count; ++i) {
        const uint code = first + i;
        const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(char16_t(code))));
        const quint32 glyph = glyphs.isEmpty() ? 0 : glyphs.front();
        GLYPHMETRICSFLOAT metrics{};
        std::vector<Contour> contours;
        QPainterPath path;
        if (glyph != 0 && code >= 0x20) {
            path = font.pathForGlyph(glyph);
            contours = Flatten(path, scale, flatness);
            const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{glyph});
            const QRectF box = path.boundingRect();
            metrics.gmfBlackBoxX = static_cast<FLOAT>(box.width() * scale);
            metrics.gmfBlackBoxY = static_cast<FLOAT>(box.height() * scale);
            metrics.gmfptGlyphOrigin = POINTFLOAT{static_cast<FLOAT>(box.left() * scale),
                                                  static_cast<FLOAT>(-box.top() * scale)};
            metrics.gmfCellIncX = advances.isEmpty() ? 0 : static_cast<FLOAT>(advances.front().x() * scale);
        }
        glNewList(listBase + i, GL_COMPILE);
        if (!contours.empty()) {
            if (tesselator) {
                FillFace(tesselator, contours, 0, true);
                if (extrusion > 0) {
                    FillFace(tesselator, contours, -extrusion, false);
                    Walls(path, contours, scale, extrusion);
                }
            } else {
                Outlines(contours, extrusion);
            }
        }
        glTranslatef(metrics.gmfCellIncX, metrics.gmfCellIncY, 0);
        glEndList();
        if (lpgmf)
            lpgmf[i] = metrics;
    }
    if (tesselator)
        gluDeleteTess(tesselator);
    return TRUE;
}
