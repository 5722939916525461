/*
 * Draws a set of chart points as markers, needles and labels, and keeps their coordinates, flags
 * and texts in parallel arrays. Callers mostly pass absolute indexes, which are turned into array
 * positions by subtracting m_nAbsoluteIndexBase. Render chooses between plain OpenGL points, small
 * 3-D shapes and GDI+ stroke glyphs, going by the symbol, the contrast word and the number of
 * points. While a path is being recorded, the same three routes load each defined point's position
 * as its OpenGL name, and GetPickDetail turns such a name into a detail. A point takes part only
 * once SetPoint has marked it eDefined.
 */
#include "MarkerSet.h"

#include "MarkerGlyph.h"
#include "MarkerShapes.h"

#include "core/Action.h"
#include "core/Box.h"
#include "core/Box3f.h"
#include "core/Cone.h"
#include "core/GLRenderArea.h"
#include "core/Prism.h"

#include "gdi/GdiApi.h"
#include "gdiplus/GdiplusFlat.h"
#include "gl/Wgl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

CV_IMPLEMENT_DYNAMIC(CVMarkerSet, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVMarkerSetDetail, CVIndexDetail)

const IID IID_ISGDataModel = {0x6a3c51e2, 0x47b0, 0x4d8e, {0x9f, 0x21, 0x3b, 0x58, 0xc4, 0x0d, 0x7e, 0x96}};

namespace {

// With more points than this, Render switches to symbol 2, the one-pixel points.
constexpr int kMaxPointsAsMarkers = 350000;
// Up to this count, stroke glyphs may be anti-aliased and picking draws a square for each point;
// beyond it, glyphs use default smoothing and picking uses single points.
constexpr int kMaxFinePoints = 100000;
// RGB() leaves the top byte zero, so this value can't collide with a real colour. RenderNeedle
// takes it as "keep the current colour", and the data model's colours use it for "none".
constexpr COLORREF kNoColor = 0xFFFFFFFF;

// Marker symbol to glyph: plain, contrast (bit 8 of the plot contrast word) and, for a
// negative point size, the outline override of the filled symbols.
struct SymbolGlyphs {
    // An override of -1 means there is none. The rows from symbol 56 up are the ones that have
    // one, which matches the test for 56 in RenderStrokeMarkers and CalculateScaledMarkerSize.
    int symbol, plain, contrast, override;
};
const SymbolGlyphs kSymbolGlyphs[] = {
    {3, 2, 19, -1},    {4, 3, 20, -1},    {5, 55, 24, -1},    {6, 0, 17, -1},     {7, 1, 9, -1},
    {8, 82, 113, -1},  {9, 4, 21, -1},    {10, 5, 22, -1},    {11, 146, 124, -1}, {12, 70, 122, -1},
    {13, 6, 23, -1},   {14, 145, 123, -1}, {15, 147, 149, -1}, {17, 53, 18, -1},  {22, 64, 156, -1},
    {23, 67, 95, -1},  {24, 59, 93, -1},  {25, 66, 94, -1},   {26, 57, 157, -1},  {27, 71, 99, -1},
    {28, 74, 102, -1}, {29, 63, 155, -1}, {30, 77, 105, -1},  {31, 135, 138, -1}, {32, 136, 139, -1},
    {33, 137, 140, -1}, {34, 141, 125, -1}, {35, 142, 126, -1}, {36, 143, 127, -1}, {37, 144, 128, -1},
    {38, 62, 62, -1},  {39, 60, 106, -1}, {40, 61, 107, -1},  {41, 7, 15, -1},    {42, 68, 96, -1},
    {43, 69, 108, -1}, {44, 72, 100, -1}, {45, 76, 104, -1},  {46, 90, 121, -1},  {47, 73, 101, -1},
    {48, 25, 31, -1},  {49, 26, 32, -1},  {50, 27, 33, -1},   {51, 132, 130, -1}, {52, 131, 129, -1},
    {53, 151, 151, -1}, {54, 152, 152, -1}, {55, 54, 54, -1},  {56, 19, 19, 2},    {57, 22, 22, 5},
    {58, 106, 106, 60}, {59, 107, 107, 61}, {60, 20, 20, 3},   {61, 24, 24, 55},   {62, 18, 18, 53},
    {63, 17, 17, 0},   {64, 113, 113, 82}, {65, 124, 124, 146}, {66, 122, 122, 70}, {67, 23, 23, 6},
    {68, 123, 123, 145}, {69, 149, 149, 147}, {70, 125, 125, 141}, {71, 126, 126, 142}, {72, 127, 127, 143},
    {73, 128, 128, 144}, {74, 108, 108, 69}, {75, 109, 109, 74}, {76, 121, 121, 90}, {77, 31, 31, 25},
    {78, 32, 32, 26},  {79, 33, 33, 27},  {80, 130, 130, 132}, {81, 129, 129, 131}, {82, 21, 21, 54},
};

// The override wins over contrast. Symbol 60, for example, gives glyph 20 with or without
// contrast, but glyph 3 with the override.
int SymbolGlyph(int symbol, bool contrast, bool outlineOverride)
{
    for (const SymbolGlyphs& entry : kSymbolGlyphs) {
        if (entry.symbol != symbol)
            continue;
        if (outlineOverride && entry.override >= 0)
            return entry.override;
        return contrast ? entry.contrast : entry.plain;
    }
    // Symbols without a row, such as 16 and 18 to 21, get the same glyphs as symbol 3.
    return contrast ? 19 : 2;
}

// The bolder glyph of a selected point; filled glyphs only grow.
int SelectedGlyph(int glyph)
{
    static const int kPairs[][2] = {
        {0, 8},     {1, 9},     {2, 10},    {3, 11},    {4, 12},    {5, 13},    {6, 14},    {7, 15},
        {25, 28},   {26, 29},   {27, 30},   {53, 167},  {54, 168},  {55, 16},   {57, 157},  {59, 93},
        {60, 91},   {61, 92},   {62, 158},  {63, 155},  {64, 156},  {66, 94},   {67, 95},   {68, 96},
        {69, 97},   {70, 98},   {71, 99},   {72, 100},  {73, 101},  {74, 102},  {76, 104},  {77, 105},
        {82, 166},  {90, 171},  {131, 170}, {132, 169}, {135, 138}, {136, 139}, {137, 140}, {141, 162},
        {142, 163}, {143, 164}, {144, 165}, {145, 161}, {146, 160}, {147, 159}, {151, 153}, {152, 154}};
    for (const auto& pair : kPairs)
        if (pair[0] == glyph)
            return pair[1];
    // A glyph without a pair stays as it is, so the two extra pixels the caller adds to the size
    // are what marks it as selected.
    return glyph;
}

// A data-model shape: the glyph with and without fill and whether it is anti-aliased.
void ShapeGlyph(int shape, bool noFill, int* glyph, bool* smooth)
{
    // Each row holds the filled glyph first, then the one used without fill.
    static const int kShapes[8][2] = {{20, 3}, {18, 53}, {17, 0}, {23, 6}, {21, 54}, {19, 2}, {22, 5}, {24, 55}};
    // An unknown shape borrows the glyphs of shape 2 (17, or 0 without fill) but is not
    // anti-aliased, because smoothing tests the shape number itself.
    const bool known = shape >= 0 && shape < 8;
    *glyph = known ? kShapes[shape][noFill ? 1 : 0] : (noFill ? 0 : 17);
    *smooth = shape == 2;
}

unsigned int Argb(const RGBColorStruct& c)
{
    // Components are expected in the range 0 to 1 and are truncated, not rounded: 0.5 gives 127.
    // The mask keeps a value outside that range from spilling into the neighbouring channels.
    auto channel = [](float v) { return static_cast<unsigned int>(static_cast<int>(v * 255)) & 0xFF; };
    return 0xFF000000u | (channel(c.red) << 16) | (channel(c.green) << 8) | channel(c.blue);
}

COLORREF ColorRef(const RGBColorStruct& c)
{
    // ARGB has blue in its lowest byte while COLORREF has red there, so the bytes must be
    // reordered: 0xFFFF8000 becomes 0x000080FF.
    const unsigned int argb = Argb(c);
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// A COLORREF carries no alpha, so the result is made fully opaque.
unsigned int ArgbOfColorRef(COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

COLORREF ColorRefOfArgb(unsigned int argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

void Color(const RGBColorStruct& c) { glColor3f(c.red, c.green, c.blue); }

// The matrices and viewports one pass projects with.
struct WindowProjection {
    // Takes a snapshot of the current OpenGL matrices, so it must be built while the chart's
    // transformation is still loaded and outside glBegin/glEnd. Later matrix changes don't reach
    // it.
    explicit WindowProjection(CVGLRenderArea* area)
    {
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        area->GetGLViewport(glViewport);
        area->GetViewport(x, y, width, height);
        // Capped at 1: a global scale below 1 shrinks the window coordinates, but a larger one
        // never stretches them.
        factor = std::min(area->GetGlobalScaleFactor(), 1.0f);
    }
    // Window pixels of a point, y downwards, scaled by the factor.
    void Project(const Point3fStruct& p, int* px, int* py) const
    {
        double wx = 0, wy = 0, wz = 0;
        // gluProject counts y upwards from the bottom, GDI downwards from the top, hence the flip
        // below. With height 400, wy 100 and factor 0.5, the result is 0.5 * (400 - 100) = 150.
        gluProject(p.x, p.y, p.z, modelView, projection, glViewport, &wx, &wy, &wz);
        *px = static_cast<int>(factor * wx);
        *py = static_cast<int>(factor * (height - wy));
    }
    double modelView[16], projection[16];
    GLint glViewport[4];
    int x = 0, y = 0, width = 0, height = 0;
    float factor = 1;
};

}  // namespace

CVMarkerSet::CVMarkerSet(int count, int absoluteIndexBase, int hasLabels)
    : m_hasLabels(hasLabels), m_nAbsoluteIndexBase(absoluteIndexBase)
{
    m_points.SetSize(count);
    m_flags.SetSize(count);
    if (hasLabels) {
        m_labels.SetSize(count);
        SetForceSortFlag(1);
    }
}

CVMarkerSet::~CVMarkerSet()
{
    // Gives back the reference that QueryInterface took in SetSGDataModelPtr.
    if (m_pSGDataModel)
        m_pSGDataModel->Release();
}

void CVMarkerSet::ResizeMarkerSet(int count)
{
    // The points and flags must stay the same length, since one position addresses both. The data
    // rows are not resized here; SetPoint does that itself.
    m_points.SetSize(count);
    m_flags.SetSize(count);
    if (m_hasLabels)
        m_labels.SetSize(count);
}

// These four take a position, not an absolute index, and leave range checks to the caller.
// Changing eSelected through them bypasses m_selectedCount; SetSelected keeps the two in step.
void CVMarkerSet::SetFlag(int position, unsigned int bits) { m_flags[position] |= bits; }
unsigned int CVMarkerSet::GetFlag(int position, unsigned int bits) { return m_flags[position] & bits; }
void CVMarkerSet::ClearFlag(int position, unsigned int bits) { m_flags[position] &= ~bits; }
void CVMarkerSet::ClearFlags(int position) { m_flags[position] = 0; }

void CVMarkerSet::SetPoint(int index, Point3fStruct& point)
{
    // With base 100, index 104 is position 4. If the set is shorter it grows to five points, but
    // only position 4 is marked defined. Indexes below the base are ignored.
    const int position = index - m_nAbsoluteIndexBase;
    if (position < 0)
        return;
    if (position >= GetMarkerSetSize()) {
        ResizeMarkerSet(position + 1);
        // The data rows follow the points while a model is attached.
        if (m_pSGDataModel)
            m_sgDataIndexes.SetSize(position + 1);
    }
    m_points[position] = point;
    SetFlag(position, eDefined);
}

void CVMarkerSet::SetSelected(int index, int selected)
{
    const int position = index - m_nAbsoluteIndexBase;
    if (position < 0 || position >= GetMarkerSetSize())
        return;
    // The count moves only when the state really changes, so selecting a point twice counts it
    // once. GetSelectedIndexes sizes its result from this count, and the drawing code uses it to
    // decide whether to look for selected points.
    const bool was = GetFlag(position, eSelected) != 0;
    if (selected && !was) {
        SetFlag(position, eSelected);
        ++m_selectedCount;
    } else if (!selected && was) {
        ClearFlag(position, eSelected);
        --m_selectedCount;
    }
}

int CVMarkerSet::GetSelected(int index) { return GetFlag(index - m_nAbsoluteIndexBase, eSelected) ? 1 : 0; }

void CVMarkerSet::GetAllIndexes(CArray<int, int>* indexes)
{
    indexes->SetSize(GetMarkerSetSize());
    for (int i = 0; i < GetMarkerSetSize(); ++i)
        (*indexes)[i] = m_nAbsoluteIndexBase + i;
}

void CVMarkerSet::GetSelectedIndexes(CArray<int, int>* indexes)
{
    indexes->SetSize(m_selectedCount);
    int n = 0;
    // Testing n against the count ends the scan once every selected point is found and keeps the
    // writes inside the array sized above.
    for (int i = 0; i < GetMarkerSetSize() && n < m_selectedCount; ++i)
        if (IsSelectedAt(i))
            (*indexes)[n++] = m_nAbsoluteIndexBase + i;
}

void CVMarkerSet::SetDataLabel(int index, CString text)
{
    const int position = index - m_nAbsoluteIndexBase;
    // Labels never enlarge the set, so a text for a position that doesn't exist yet is dropped.
    // Set the point first.
    if (!m_hasLabels || position < 0 || position >= m_labels.GetSize())
        return;
    m_labels[position] = text;
}

void CVMarkerSet::SetFontInfo(LOGFONTA font, RGBColorStruct color)
{
    m_labelFont = font;
    m_labelColor = color;
}

void CVMarkerSet::SetMarkerSymbol(MarkerSymbol symbol)
{
    m_markerSymbol = symbol;
    // The flag is only ever raised here; choosing a lower symbol later leaves it set.
    if (symbol > 20)
        SetForceSortFlag(1);
}

void CVMarkerSet::SetUsePlotContrastMarkers(int use)
{
    m_usePlotContrastMarkers = use;
    if (use)
        SetForceSortFlag(1);
}

void CVMarkerSet::SetSGDataModelPtr(IUnknown* model)
{
    // QueryInterface adds a reference that this object then owns. The new model is acquired before
    // the old one is released, so passing the same model again can't destroy it in between. Null,
    // or an object without the interface, detaches the current model.
    ISGDataModel* dataModel = nullptr;
    if (model && FAILED(model->QueryInterface(IID_ISGDataModel, reinterpret_cast<void**>(&dataModel))))
        dataModel = nullptr;
    if (m_pSGDataModel)
        m_pSGDataModel->Release();
    m_pSGDataModel = dataModel;
    // One data row per position; SetSGDataIndex must then fill them, because RenderStrokeMarkers
    // asks the model by row and not by position.
    m_sgDataIndexes.SetSize(GetMarkerSetSize());
}

// Takes a position, not an absolute index, and needs the array already sized by SetSGDataModelPtr
// or SetPoint.
void CVMarkerSet::SetSGDataIndex(int position, int dataIndex) { m_sgDataIndexes[position] = static_cast<unsigned int>(dataIndex); }

void CVMarkerSet::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box)
{
    if (!box)
        return;
    // Only the defined points count, not the extent of markers, needles or labels. Without a
    // defined point the box stays empty.
    box->MakeEmpty();
    for (int i = 0; i < GetMarkerSetSize(); ++i)
        if (IsDefined(i))
            box->Union(m_points[i]);
}

// The name is the position loaded with glLoadName during picking, not an absolute index.
CVDetail* CVMarkerSet::GetPickDetail(unsigned int name) { return new CVMarkerSetDetail(static_cast<int>(name), this); }

void CVMarkerSet::Render(CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
{
    // Picking goes ahead even when nothing is visible, so hidden points can still be hit.
    const bool picking = state && state->IsRecordingPath();
    if (!m_markersVisible && !m_showNeedles && !m_hasLabels && !m_selectedCount && !picking)
        return;
    if (GetMarkerSetSize() > kMaxPointsAsMarkers)
        m_markerSymbol = 2;
    // In a 2-D view symbol 21, a sphere, becomes symbol 63, which lies above 21 and therefore
    // takes the stroke glyph route.
    if (area && area->Get2DView() && m_markerSymbol == 21)
        m_markerSymbol = 63;
    // These symbols have 3-D shapes but no row in the glyph table. Clearing the contrast word
    // keeps them on the 3-D route; otherwise they would be drawn with the glyphs of symbol 3.
    if (m_markerSymbol == 16 || (m_markerSymbol >= 18 && m_markerSymbol <= 21))
        m_usePlotContrastMarkers = 0;
    if (m_markerSymbol == 2)
        RenderPoints(state, area, appearance, 1.0f);
    else if (!m_usePlotContrastMarkers && m_markerSymbol <= 21)
        Render3DMarkers(state, area, appearance);
    else
        RenderStrokeMarkers(state, area, appearance);
}

void CVMarkerSet::RenderNeedle(Point3fStruct* p, unsigned long color)
{
    // The current colour is not part of GL_ENABLE_BIT, so a colour set here stays in force after
    // glPopAttrib.
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    if (color != kNoColor)
        glColor3f(GetRValue(color) / 255.0f, GetGValue(color) / 255.0f, GetBValue(color) / 255.0f);
    glBegin(GL_LINES);
    glVertex3f(p->x, p->y, p->z);
    glVertex3f(p->x, m_needleBaseline, p->z);
    glEnd();
    glPopAttrib();
}

void CVMarkerSet::RenderPoints(CVState* state, CVGLRenderArea* area, CVAppearance*, float size)
{
    glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    const int count = GetMarkerSetSize();
    if (state && state->IsRecordingPath()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_DITHER);
        glDisable(GL_BLEND);
        for (int i = 0; i < count; ++i) {
            if (!IsDefined(i))
                continue;
            // glLoadName is not allowed between glBegin and glEnd, so every point needs a pair of
            // its own here.
            glLoadName(static_cast<GLuint>(i));
            glBegin(GL_POINTS);
            glVertex3f(m_points[i].x, m_points[i].y, m_points[i].z);
            glEnd();
            if (m_showNeedles)
                RenderNeedle(&m_points[i], kNoColor);
        }
        glPopAttrib();
        return;
    }
    // Needles get a pass of their own because RenderNeedle changes attributes and opens its own
    // glBegin, neither of which is allowed inside the point batch below.
    if (m_showNeedles) {
        for (int i = 0; i < count; ++i) {
            if (!IsDefined(i))
                continue;
            Color(IsSelectedAt(i) ? m_selectedColor : m_markerColor);
            RenderNeedle(&m_points[i], kNoColor);
        }
    }
    // Keeps the caller's value, since size may be replaced next by the set's own scaled point
    // size, and the smoothing test must look at what was asked for.
    const float requested = size;
    if (size <= 0)
        size = (area ? area->GetGlobalScaleFactor() : 1.0f) * m_markerPointSize;
    glPointSize(size);
    if (m_markerSymbol == 6 || (requested > 0 && requested < 3))
        glEnable(GL_POINT_SMOOTH);
    Color(m_markerColor);
    glBegin(GL_POINTS);
    if (m_selectedCount || !m_markersVisible) {
        // Starts as false to match the size and colour set just before glBegin.
        bool selectedMode = false;
        for (int i = 0; i < count; ++i) {
            if (!IsDefined(i))
                continue;
            const bool selected = IsSelectedAt(i);
            if (!selected && !m_markersVisible)
                continue;
            // The point size can't change inside glBegin/glEnd, so the batch is closed and
            // reopened when the selection state changes. Neighbouring points in the same state
            // share a batch. At size 1, selected points are drawn at 3.
            if (selected != selectedMode) {
                glEnd();
                glPointSize(selected ? size + 2 : size);
                Color(selected ? m_selectedColor : m_markerColor);
                glBegin(GL_POINTS);
                selectedMode = selected;
            }
            glVertex3f(m_points[i].x, m_points[i].y, m_points[i].z);
        }
    } else {
        for (int i = 0; i < count; ++i)
            if (IsDefined(i))
                glVertex3f(m_points[i].x, m_points[i].y, m_points[i].z);
    }
    glEnd();
    glPopAttrib();
    if (m_hasLabels)
        RenderLabels(state, area);
}

namespace {

// The temporary geometry of one 3-D marker render, sized from the marker object size.
CVGeometry* MakeMarkerGeometry(int symbol, float s)
{
    auto sized = [](auto* shape, float x, float y, float z) {
        shape->size.SetValue(x, y, z);
        return shape;
    };
    // Symbols 17 to 21 reuse the shapes of 7, 4, 3, 5 and 6. Sizes are in model units: for s = 10
    // the star measures 11.5 by 5.75 by 11.5.
    switch (symbol) {
    case 3:
    case 19: {
        auto* cone = new CVCone;
        cone->bottomRadius.SetValue(s / 2);
        cone->height.SetValue(s);
        return cone;
    }
    case 4:
    case 18: return sized(new CVBox, s, s, s);
    case 5:
    case 20: return sized(new CVStar, 1.15f * s, 0.575f * s, 1.15f * s);
    case 6:
    case 21: {
        auto* sphere = new CVSphere;
        sphere->radius.SetValue(s / 2);
        sphere->SetSlices(CVSphere::CalculateSpherePrecision(s));
        return sphere;
    }
    case 7:
    case 17: return sized(new CVCross, s, s, 0.5f * s);
    case 8: return sized(new CVFlag, 1.15f * s, 0.5f * s, 1.5f * s);
    case 9: return sized(new CVXShape, s, s, 0.5f * s);
    case 10: return sized(new CVPrism, s, 0.5f * s, s);
    case 11: return sized(new CVSpade, s, 0.5f * s, s);
    case 12: return sized(new CVHeart, s, 0.5f * s, s);
    case 13: return sized(new CVDiamond, 0.7f * s, 0.7f * s, 0.35f * s);
    case 14: return sized(new CVClub, s, 0.5f * s, s);
    case 15: return sized(new CVHexagon, s, 0.5f * s, s);
    case 16: {
        auto* cylinder = new CVCylinder;
        cylinder->radius.SetValue(s / 2);
        cylinder->height.SetValue(s);
        return cylinder;
    }
    // The caller accepts null: it then draws no shapes, but still the needles and labels.
    default: return nullptr;
    }
}

}  // namespace

void CVMarkerSet::Render3DMarkers(CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
{
    glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT);
    CVGeometry* geometry = MakeMarkerGeometry(m_markerSymbol, m_markerObjectSize);
    if (geometry) {
        // One shape serves all points. This reference keeps it alive through the loop, and the
        // matching Unref lets it go.
        geometry->Ref();
        geometry->SetMarkerFlag(1);
    }
    const bool picking = state && state->IsRecordingPath();
    for (int i = 0; i < GetMarkerSetSize(); ++i) {
        if (!IsDefined(i))
            continue;
        // Stays true while picking and for selected points, so both are drawn even when the
        // markers are hidden.
        bool draw = true;
        if (picking) {
            glLoadName(static_cast<GLuint>(i));
        } else if (IsSelectedAt(i)) {
            Color(m_selectedColor);
        } else {
            Color(m_markerColor);
            draw = m_markersVisible != 0;
        }
        // Uses the colour just set, so the needle matches its marker, selected or not.
        if (m_showNeedles)
            RenderNeedle(&m_points[i], kNoColor);
        if (draw && geometry) {
            // The push and pop keep each translation from adding to the next, and leave the matrix
            // as it was for RenderLabels.
            glPushMatrix();
            glTranslatef(m_points[i].x, m_points[i].y, m_points[i].z);
            geometry->Render(state, area, appearance);
            glPopMatrix();
        }
    }
    if (geometry)
        geometry->Unref();
    glPopAttrib();
    if (m_hasLabels)
        RenderLabels(state, area);
}

float CVMarkerSet::CalculateScaledMarkerSize(CVGLRenderArea* area, const double m[16], float fallbackFactor)
{
    float scale = 1;
    // m is column-major, so these three are the first row of the model-view matrix. Its length is
    // the scale along x whatever the rotation: a uniform scale of 2 gives 2.
    if (m_scalable)
        scale = static_cast<float>(std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]));
    const float factor = area && area->IsViewportFontScalingEnabled() ? area->GetViewportFontScaleFactor() : fallbackFactor;
    float size;
    // Hidden markers still need a size, for selected points and label offsets, so 8 pixels stands
    // in. A negative point size counts by its magnitude from symbol 56 up, so -6 at factor 0.5
    // gives 3; for other symbols it ends at the minimum of 1.
    if (!m_markersVisible)
        size = std::max(8 * scale * factor, 1.0f);
    else if (m_markerPointSize < 0 && m_markerSymbol >= 56)
        size = -m_markerPointSize * scale * factor;
    else
        size = std::max(m_markerPointSize * scale * factor, 1.0f);
    // The glyph size is later cut to an integer, so the added half rounds it to the nearest pixel:
    // 6.6 becomes 7.1 and then 7.
    return m_pSGDataModel ? size + 0.5f : size;
}

void CVMarkerSet::BeginLabels(CVGLRenderArea* area)
{
    HDC hdc = area->GetHdc();
    // A label's position is the middle of its bottom edge, so text stands centred above the point
    // it is given.
    SetTextAlign(hdc, TA_BOTTOM | TA_CENTER);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, ColorRef(m_labelColor));
    // Font and previous font live in members until EndLabels, so each call must be paired with one
    // EndLabels and the pairs can't be nested.
    m_fontHandle = CreateFontIndirect(&m_labelFont);
    m_previousFont = SelectObject(hdc, m_fontHandle);
}

void CVMarkerSet::EndLabels(CVGLRenderArea* area)
{
    // The old font must go back first, because GDI does not delete a font that is still selected
    // into a DC.
    SelectObject(area->GetHdc(), m_previousFont);
    DeleteObject(m_fontHandle);
    m_fontHandle = nullptr;
    m_previousFont = nullptr;
}

void CVMarkerSet::RenderLabels(CVState* state, CVGLRenderArea* area)
{
    // Serves the two OpenGL routes; RenderStrokeMarkers writes its labels itself, inside its GDI
    // batch.
    if (!m_hasLabels || m_labels.GetSize() == 0 || (state && state->IsRecordingPath()) || !area)
        return;
    const WindowProjection view(area);
    const float markerPx = CalculateScaledMarkerSize(area, view.modelView, view.factor);
    BeginLabels(area);
    for (int i = 0; i < GetMarkerSetSize(); ++i) {
        if (!IsDefined(i) || i >= m_labels.GetSize())
            continue;
        int x = 0, y = 0;
        view.Project(m_points[i], &x, &y);
        const CString& text = m_labels[i];
        // Raises the text by half a marker: with y = 200 and a 9-pixel marker, 4.5 is cut to 4 and
        // the label ends at 196.
        TextOut(area->GetHdc(), x, y - static_cast<int>(markerPx * 0.5), text, text.GetLength());
    }
    EndLabels(area);
}

void CVMarkerSet::RenderStrokePicks()
{
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_DITHER);
    glDisable(GL_BLEND);
    // The glyphs are painted with GDI+, which OpenGL picking can't see, so a square of side
    // m_markerObjectSize around the point takes their place. Very large sets use a single point
    // each.
    const bool quads = GetMarkerSetSize() <= kMaxFinePoints;
    const float h = m_markerObjectSize * 0.5f;
    for (int i = 0; i < GetMarkerSetSize(); ++i) {
        if (!IsDefined(i))
            continue;
        const Point3fStruct& p = m_points[i];
        glLoadName(static_cast<GLuint>(i));
        if (quads) {
            const float z = p.z + 0.001f;
            glBegin(GL_QUADS);
            glVertex3f(p.x - h, p.y - h, z);
            glVertex3f(p.x + h, p.y - h, z);
            glVertex3f(p.x + h, p.y + h, z);
            glVertex3f(p.x - h, p.y + h, z);
            glEnd();
        } else {
            glBegin(GL_POINTS);
            glVertex3f(p.x, p.y, p.z);
            glEnd();
        }
        if (m_showNeedles)
            RenderNeedle(&m_points[i], kNoColor);
    }
    glPopAttrib();
}

void CVMarkerSet::RenderStrokeMarkers(CVState* state, CVGLRenderArea* area, CVAppearance* appearance)
{
    if (state && state->IsRecordingPath())
        return RenderStrokePicks();
    if (!area)
        return;
    const WindowProjection view(area);
    const float markerPx = CalculateScaledMarkerSize(area, view.modelView, view.factor);
    // Below 3 pixels a glyph would hardly be readable, so points are drawn instead: 2.8 gives size
    // 1.3, and 1 gives the minimum of 0.5. With a data model the glyph route is kept, because it
    // alone uses the model's colours for each point.
    if (markerPx < 3 && !m_pSGDataModel)
        return RenderPoints(state, area, appearance, std::max(markerPx - 1.5f, 0.5f));
    bool outlineOverride = false;
    // With the markers hidden, only selected points are painted, using the glyph of symbol 6.
    if (!m_markersVisible)
        m_markerSymbol = 6;
    else if (m_markerPointSize < 0 && m_markerSymbol >= 56)
        outlineOverride = true;
    const int symbolGlyph = SymbolGlyph(m_markerSymbol, (m_usePlotContrastMarkers & 8) != 0, outlineOverride);
    const unsigned int markerFill = Argb(m_markerColor);
    const unsigned int markerOutline = m_outlineMarkers ? Argb(m_outlineColor) : markerFill;
    const unsigned int selected = Argb(m_selectedColor);

    // The glyphs and labels in one GDI batch on the area's DC (one painter, the frame brought
    // in and back once), closed around each needle, which is drawn with OpenGL.
    std::optional<GlGdiBatch> batch(std::in_place, area->GetHdc());
    // OpenGL and GDI must not draw at the same time: the batch is closed first, and the flush
    // sends the needle on its way before GDI takes over the frame again.
    auto needle = [&](int i, unsigned int argb) {
        batch.reset();
        RenderNeedle(&m_points[i], ColorRefOfArgb(argb));
        glFlush();
        batch.emplace(area->GetHdc());
    };
    Gdiplus::GpGraphics* graphics = nullptr;
    Gdiplus::GdipCreateFromHDC(area->GetHdc(), &graphics);
    // Anti-aliasing for the whole pass. With a data model the choice is made for each point in the
    // loop instead.
    const bool fine = area->IsLineAntialiasingEnabled() && !m_pSGDataModel && GetMarkerSetSize() <= kMaxFinePoints &&
                      symbolGlyph != 20 && symbolGlyph != 18;
    Gdiplus::SmoothingMode smoothing = fine ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeDefault;
    if (graphics && fine)
        Gdiplus::GdipSetSmoothingMode(graphics, smoothing);
    MarkerGlyphPainter glyphs(graphics);
    if (m_hasLabels)
        BeginLabels(area);
    const int size = static_cast<int>(markerPx);
    for (int i = 0; i < GetMarkerSetSize(); ++i) {
        int glyph = symbolGlyph;
        unsigned int fill = markerFill, outline = markerOutline;
        if (m_pSGDataModel) {
            const int dataIndex = static_cast<int>(m_sgDataIndexes[i]);
            // Both start as "none", so a colour the model leaves untouched counts as missing. If
            // both are missing, the point is skipped along with its needle and label.
            COLORREF modelFill = kNoColor, modelOutline = kNoColor;
            m_pSGDataModel->GetMarkerColors(dataIndex, &modelFill, &modelOutline);
            if (modelFill == kNoColor && modelOutline == kNoColor)
                continue;
            // Must be noted before the missing colour is filled in from the other one. For shape 5
            // with only a red outline, this picks glyph 2, which is drawn wholly in the fill
            // colour, by then red.
            const bool noFill = modelFill == kNoColor;
            if (noFill)
                modelFill = modelOutline;
            else if (modelOutline == kNoColor)
                modelOutline = modelFill;
            fill = ArgbOfColorRef(modelFill);
            outline = ArgbOfColorRef(modelOutline);
            int shape = 0;
            m_pSGDataModel->GetMarkerShape(dataIndex, &shape);
            bool smooth = false;
            ShapeGlyph(shape, noFill, &glyph, &smooth);
            const Gdiplus::SmoothingMode mode = smooth ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeDefault;
            // smoothing remembers the mode now set on the graphics, so GDI+ is called only when it
            // changes from one point to the next.
            if (graphics && mode != smoothing)
                Gdiplus::GdipSetSmoothingMode(graphics, mode);
            smoothing = mode;
        }
        if (!IsDefined(i))
            continue;
        int x = 0, y = 0;
        view.Project(m_points[i], &x, &y);
        // Selected points are painted even when the markers are hidden. With a data model they
        // keep their own colours, and the bolder glyph and two extra pixels show the selection.
        if (m_selectedCount > 0 && IsSelectedAt(i)) {
            if (m_showNeedles)
                needle(i, selected);
            glyphs.Draw(m_pSGDataModel ? fill : selected, m_pSGDataModel ? outline : selected, SelectedGlyph(glyph),
                        size + 2, x, y);
        } else {
            if (m_showNeedles)
                needle(i, fill);
            if (m_markersVisible)
                glyphs.Draw(fill, outline, glyph, size, x, y);
        }
        // Labels don't depend on marker visibility: each defined point that gets this far receives
        // its text.
        if (m_hasLabels && i < m_labels.GetSize()) {
            const CString& text = m_labels[i];
            TextOut(area->GetHdc(), x, y - static_cast<int>(markerPx * 0.5), text, text.GetLength());
        }
    }
    if (m_hasLabels)
        EndLabels(area);
    // The batch is still open here and closes when the function returns, so the graphics is gone
    // before its DC is handed back.
    if (graphics)
        Gdiplus::GdipDeleteGraphics(graphics);
}
