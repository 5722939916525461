/*
 * Supplies the index arithmetic shared by indexed shapes, plus bounding boxes and the drawing of
 * point sets. Faces and polylines are runs of coordinate indices separated by -1, and the methods
 * here find a run's start and length by scanning for those separators. The box of an indexed set
 * is computed once and reused while its cached flag stays set, whereas a point set measures its
 * points on every call.
 */
#include "IndexedSet.h"

#include "Action.h"
#include "Appearance.h"
#include "Detail.h"
#include "GLRenderArea.h"

#include <GL/gl.h>

#include <cmath>

CV_IMPLEMENT_DYNAMIC(CVCoordinate, CVNode)
CV_IMPLEMENT_DYNAMIC(CVNormal, CVNode)
CV_IMPLEMENT_DYNAMIC(CVColor, CVNode)
CV_IMPLEMENT_DYNAMIC(CVTextureCoordinate, CVNode)
CV_IMPLEMENT_DYNAMIC(CVIndexedSet, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVPointSet, CVGeometry)

const RGBColorStruct CVColor::defaultColor{0.8f, 0.8f, 0.8f};

// Adds up the channel differences: 0 for equal colours, and 3 between black and white with
// channels from 0 to 1.
float CVColor::Gradient(const RGBColorStruct& a, const RGBColorStruct& b)
{
    return std::fabs(a.red - b.red) + std::fabs(a.green - b.green) + std::fabs(a.blue - b.blue);
}

CVIndexedSet::CVIndexedSet() { colorPerVertex.SetValue(1); }

void CVIndexedSet::GetCoordInfo(int& polygons, int& largest) const
{
    polygons = 0;
    largest = -1;
    const int n = coordIndex.GetNum();
    for (int i = 0; i < n; ++i) {
        if (coordIndex[i] == -1)
            ++polygons;
        if (coordIndex[i] > largest)
            largest = coordIndex[i];
    }
    // A last run without a closing -1 still counts. The list 0 1 2 -1 2 3 gives 2 polygons and a
    // largest index of 3; an empty list gives 0 and -1.
    if (n > 0 && coordIndex[n - 1] != -1)
        ++polygons;
}

// Skips n separators, then counts up to the next one. In 0 1 2 -1 2 3, run 1 has start 4 and count
// 2. Each call scans from the beginning, so its cost grows with n.
void CVIndexedSet::GetCoordinateIndex(int n, int& start, int& count) const
{
    const int size = coordIndex.GetNum();
    start = 0;
    int ends = 0;
    for (int i = 0; i < size && ends < n; ++i) {
        if (coordIndex[i] == -1) {
            ++ends;
            start = i + 1;
        }
    }
    count = 0;
    while (start + count < size && coordIndex[start + count] != -1)
        ++count;
}

// Per-vertex values run parallel to coordIndex and so share its ranges; otherwise item n has a
// single value at position n. The range is filled in even when `empty` reports that there is no
// index list.
void CVIndexedSet::GetIndex(const CVMFInt32& index, int perVertex, int n, int& start, int& count, int& empty) const
{
    empty = index.GetNum() == 0 ? 1 : 0;
    if (perVertex) {
        GetCoordinateIndex(n, start, count);
        return;
    }
    start = n;
    count = 1;
}

void CVIndexedSet::GetColorIndex(int n, int& start, int& count, int& empty) const
{
    GetIndex(colorIndex, colorPerVertex.GetValue(), n, start, count, empty);
}

int CVIndexedSet::IsValid(CString&, CString&) { return 1; }

void CVIndexedSet::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box)
{
    if (!box)
        return;
    // The box is built in the node's own member and then merged, so the caller's box keeps what it
    // already held.
    if (!IsCached()) {
        m_cachedBox.MakeEmpty();
        const CVCoordinate* coordinates = coord.GetValue();
        const int points = coordinates ? coordinates->point.GetNum() : 0;
        for (int i = 0; i < coordIndex.GetNum(); ++i) {
            const int k = coordIndex[i];
            // Skips the -1 separators and any index beyond the points, so unused coordinates do
            // not enlarge the box either.
            if (k >= 0 && k < points)
                m_cachedBox.Union(coordinates->point[k]);
        }
        SetCachedFlag(1);
    }
    box->Union(&m_cachedBox);
}

CVPointSet::CVPointSet() { pointSize.SetValue(2); }

void CVPointSet::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box)
{
    if (!box)
        return;
    const CVCoordinate* coordinates = coord.GetValue();
    if (!coordinates) {
        // Render draws a single point at the origin in this case, and the box covers it.
        box->Union(Point3fStruct{0, 0, 0});
        return;
    }
    for (int i = 0; i < coordinates->point.GetNum(); ++i)
        box->Union(coordinates->point[i]);
}

CVDetail* CVPointSet::GetPickDetail(unsigned int index) { return new CVPointSetDetail(this, static_cast<int>(index)); }

void CVPointSet::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    const float size0 = pointSize.GetValue();
    float scale = renderArea ? renderArea->GetGlobalScaleFactor() : 1.0f;
    // Small points are not reduced further: at a scale of 0.5 a size of 1 keeps its scale of 1,
    // while a size of 4 is halved.
    if (scale < 1 && size0 <= 1)
        scale = 1;
    float m = 1;
    if (!IsVRMLCompliant()) {
        GLfloat mv[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        // The first row of the row-major matrix: column-major elements 0, 4 and 8.
        m = std::sqrt(mv[0] * mv[0] + mv[4] * mv[4] + mv[8] * mv[8]);
        // Limits the growth of sizes below 1: a size of 0.5 under a model scale of 100 uses 30 and
        // gives 15 before the other adjustments.
        if (size0 < 1 && m > 30)
            m = 30;
        if (scale > 1)
            scale *= 2;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT);
    float size = size0 * scale * m;
    // Subtracts only when something positive remains, because glPointSize rejects zero and
    // negative sizes.
    if (IsAntialiased() && size > 0.3f)
        size -= 0.3f;
    glPointSize(size);
    const CVCoordinate* coordinates = coord.GetValue();
    if (state && state->IsRecordingPath()) {
        if (!coordinates) {
            glLoadName(0);
            glBegin(GL_POINTS);
            glVertex3f(0, 0, 0);
            glEnd();
        } else {
            // Each point gets its own primitive, since a name cannot be loaded between glBegin and
            // glEnd. The name is the point's number, which becomes the pick index.
            for (int i = 0; i < coordinates->point.GetNum(); ++i) {
                glLoadName(static_cast<GLuint>(i));
                glBegin(GL_POINTS);
                const Point3fStruct& p = coordinates->point[i];
                glVertex3f(p.x, p.y, p.z);
                glEnd();
            }
        }
        // This early return needs its own pop to match the push above.
        glPopAttrib();
        return;
    }
    glDisable(GL_LIGHTING);
    const CVColor* colors = color.GetValue();
    if (IsVRMLCompliant() && !colors) {
        const CVMaterial* material = appearance ? appearance->material.GetValue() : nullptr;
        // Without a material the points keep the current colour.
        if (material) {
            const RGBColorStruct& e = material->emissiveColor.GetValue();
            glColor3f(e.red, e.green, e.blue);
        }
    }
    glBegin(GL_POINTS);
    if (!coordinates) {
        glVertex3f(0, 0, 0);
    } else {
        const int nColors = colors ? colors->color.GetNum() : 0;
        for (int i = 0; i < coordinates->point.GetNum(); ++i) {
            // Colours pair with points by position. When there are fewer colours than points, the
            // remaining points keep the last colour issued.
            if (i < nColors) {
                const RGBAColorStruct& c = colors->color[i];
                glColor4f(c.red, c.green, c.blue, c.alpha);
            }
            const Point3fStruct& p = coordinates->point[i];
            glVertex3f(p.x, p.y, p.z);
        }
    }
    glEnd();
    glPopAttrib();
}
