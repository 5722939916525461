/*
 * Draws polylines directly from the coordinate indices, with width, stipple, colour and smoothing
 * set up anew on each call. Render saves the OpenGL state, derives an effective width, then takes
 * a short path for a list of two entries or a general one that draws a strip per polyline. Depth
 * writes and the shade model lie outside the saved attributes, so they are put back by hand before
 * the end.
 */
#include "IndexedLineSet.h"

#include "Action.h"
#include "Appearance.h"
#include "Detail.h"
#include "GLRenderArea.h"

#include <GL/gl.h>

CV_IMPLEMENT_DYNAMIC(CVIndexedLineSet, CVIndexedSet)

namespace {

struct LineStipple {
    int factor;
    unsigned short pattern;
};

// Styles 3 to 47.
const LineStipple kLineStyles[45] = {
    {1, 0xCCCC}, {1, 0xE79C}, {1, 0xFCFC}, {1, 0xFFFC}, {2, 0x7FFF}, {3, 0x7FFF}, {1, 0xBEBE}, {1, 0xCFFC},
    {2, 0xBFFE}, {3, 0xBFFE}, {1, 0xF3FC}, {2, 0xDFFE}, {1, 0xAFFE}, {1, 0xCCFC}, {2, 0xAFFE}, {3, 0xAFFE},
    {4, 0xEEFE}, {6, 0xAFFE}, {1, 0xFCFC}, {2, 0xFEFE}, {2, 0xFFFE}, {3, 0xFFFE}, {4, 0xFFFE}, {4, 0xDEDE},
    {1, 0xE3F8}, {2, 0xDFFE}, {3, 0xDFFE}, {1, 0xE73C}, {2, 0xEEFE}, {3, 0xEEFE}, {4, 0xEEFE}, {1, 0xAAAA},
    {1, 0x8888}, {1, 0x8080}, {1, 0xA0A0}, {1, 0xA8A8}, {1, 0xA4A4}, {1, 0xA820}, {1, 0xA850}, {1, 0x8FF8},
    {1, 0xA7FC}, {1, 0xA9FC}, {3, 0xAF5E}, {3, 0xABAE}, {4, 0xAB56}};

// An index out of range leaves the current colour in place, so the line continues in the colour
// last set.
void LineColor(const CVColor* colors, int k)
{
    if (k < 0 || k >= colors->color.GetNum())
        return;
    const RGBAColorStruct& c = colors->color[k];
    glColor4f(c.red, c.green, c.blue, c.alpha);
}

// An invalid index drops the vertex, and the strip then joins the neighbours on either side of it.
void LineVertex(const CVCoordinate* coordinates, int k)
{
    if (k < 0 || k >= coordinates->point.GetNum())
        return;
    const Point3fStruct& p = coordinates->point[k];
    glVertex3f(p.x, p.y, p.z);
}

}  // namespace

CVIndexedLineSet::CVIndexedLineSet()
{
    lineWidth.SetValue(1.0f);
    lineStyle.SetValue(0);
    markVertices.SetValue(0);
    colorPerVertex.SetValue(1);
}

bool CVIndexedLineSet::GetLineStipple(int style, int& factor, unsigned short& pattern)
{
    if (style < 3 || style > 47)
        return false;
    // The table starts at style 3: style 3 reads entry 0 and style 47 reads entry 44, the last.
    factor = kLineStyles[style - 3].factor;
    pattern = kLineStyles[style - 3].pattern;
    return true;
}

CVDetail* CVIndexedLineSet::GetPickDetail(unsigned int index)
{
    return new CVIndexedLineSetDetail(this, static_cast<int>(index));
}

// Called with 1 before drawing and 0 after it; both calls test the same fields, so the shade model
// goes back to smooth whenever it was made flat.
void CVIndexedLineSet::WorkAroundOpenGLBug(int flat)
{
    if (lineWidth.GetValue() > 1 && !colorPerVertex.GetValue())
        glShadeModel(flat ? GL_FLAT : GL_SMOOTH);
}

void CVIndexedLineSet::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    const int entries = coordIndex.GetNum();
    const CVCoordinate* coordinates = coord.GetValue();
    if (entries < 2 || !coordinates)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT);
    glDisable(GL_LIGHTING);
    float scale = renderArea ? renderArea->GetGlobalScaleFactor() : 1.0f;
    // Thin lines do not shrink with the view: at a scale of 0.5 a width of 1 stays 1, while a
    // width of 4 becomes 2.
    if (scale < 1 && lineWidth.GetValue() <= 1)
        scale = 1;
    float w = lineWidth.GetValue() * scale;
    // A width of 1 becomes 0.7. The test keeps the result above zero, as OpenGL rejects widths of
    // zero or less.
    if (IsAntialiased() && w > 0.3f)
        w -= 0.3f;
    glPointSize(w);
    glLineWidth(w);
    const bool picking = state && state->IsRecordingPath();
    // Smoothing is left off while picking.
    if (IsAnnotationNode() && IsAntialiased() && !picking && renderArea && renderArea->IsLineAntialiasingEnabled() &&
        w <= 10) {
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_POINT_SMOOTH);
        glEnable(GL_BLEND);
    }
    WorkAroundOpenGLBug(1);
    int factor = 1;
    unsigned short pattern = 0xFFFF;
    if (GetLineStipple(lineStyle.GetValue(), factor, pattern)) {
        glLineStipple(factor, pattern);
        glEnable(GL_LINE_STIPPLE);
        // A repeated pattern whose lowest bit is clear is drawn without line smoothing; style 11,
        // with factor 2 and pattern 0xBFFE, is one such case.
        if (factor != 1 && !(pattern & 1))
            glDisable(GL_LINE_SMOOTH);
    }
    const bool transparentPass = state && state->GetRenderPass() == CVState::ePassTransparent;
    // Lines in the transparent pass are still depth tested but do not hide what is drawn after
    // them.
    if (transparentPass)
        glDepthMask(GL_FALSE);
    const CVColor* colors = color.GetValue();
    if (!colors && IsVRMLCompliant() && appearance && appearance->material.GetValue()) {
        const RGBColorStruct& e = appearance->material.GetValue()->emissiveColor.GetValue();
        glColor3f(e.red, e.green, e.blue);
    }
    const bool perVertex = colorPerVertex.GetValue() != 0;
    const bool indexedColors = colorIndex.GetNum() > 0;
    // Two entries are taken as a single segment. With colours per polyline, the first vertex sets
    // the colour for both ends.
    if (entries == 2) {
        glBegin(GL_LINES);
        for (int i = 0; i < 2; ++i) {
            if (colors && perVertex)
                LineColor(colors, indexedColors && i < colorIndex.GetNum() ? colorIndex[i] : coordIndex[i]);
            else if (colors && i == 0)
                LineColor(colors, indexedColors ? colorIndex[0] : 0);
            LineVertex(coordinates, coordIndex[i]);
        }
        glEnd();
    } else {
        int polygons = 0, largest = -1;
        GetCoordInfo(polygons, largest);
        // Points as wide as the line cover the gaps at the joints of wide, solid, antialiased
        // lines. The test uses the reduced width: 1 gives 0.7 and no points, 2 gives 1.7 and
        // points.
        if (markVertices.GetValue() || (IsAntialiased() && w > 1 && lineStyle.GetValue() < 3)) {
            glBegin(GL_POINTS);
            for (int i = 0; i < entries; ++i)
                if (coordIndex[i] != -1)
                    LineVertex(coordinates, coordIndex[i]);
            glEnd();
        }
        for (int k = 0; k < polygons; ++k) {
            int start = 0, count = 0;
            GetCoordinateIndex(k, start, count);
            // The polyline number becomes the pick index. OpenGL ignores this call outside
            // selection mode, so it needs no test.
            glLoadName(static_cast<GLuint>(k));
            if (colors && !perVertex)
                LineColor(colors, indexedColors ? (k < colorIndex.GetNum() ? colorIndex[k] : -1) : k);
            glBegin(GL_LINE_STRIP);
            for (int i = start; i < start + count; ++i) {
                // Here colorIndex runs parallel to coordIndex, so it is read at entry i and not at
                // a count of vertices. Without it, the coordinate's own number picks the colour.
                if (colors && perVertex)
                    LineColor(colors, indexedColors ? (i < colorIndex.GetNum() ? colorIndex[i] : -1) : coordIndex[i]);
                LineVertex(coordinates, coordIndex[i]);
            }
            glEnd();
        }
        SetModifiedFlag(0);
    }
    WorkAroundOpenGLBug(0);
    if (transparentPass)
        glDepthMask(GL_TRUE);
    glPopAttrib();
    // Set after the pop, so size and width end at 1 whatever the saved values were.
    glPointSize(1);
    glLineWidth(1);
}
