// Facet boxes of the scene: a block of facings as a box (or a textured box repeating its image
// once a facing), its facing outlines, the peg-hole matrix and the notch columns.
#include "SceneFacets.h"
#include "TaluSceneGraph.h"

#include "VObject.h"

#include "PObject.h"

#include "core/Appearance.h"
#include "core/Box.h"
#include "core/IndexedLineSet.h"
#include "core/Light.h"
#include "core/Material.h"
#include "core/Quaternion.h"
#include "core/Shape.h"
#include "core/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

CV_IMPLEMENT_DYNAMIC(CVgrBox, CVIndexedFaceSet)

namespace scenefacets {

constexpr float kOutlineGrey = 0.15f;
// A matrix or column of more holes or notches than this is cut short: a scene node per point
// would otherwise take all memory for a spacing read as almost nothing.
constexpr long kMostDetailPoints = 250000;

const WORD kNotchModeField = 168;
const WORD kNotchInsetField = 169;
const WORD kNotchHeightField = 170;
const WORD kNotchWidthField = 171;
const WORD kNotchCountField = 300;
const WORD kFirstNotchField = 302;
const WORD kNotchPitchField = 303;

RGBColorStruct ColourOf(unsigned long color)
{
    return RGBColorStruct{(color & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, ((color >> 16) & 0xFF) / 255.0f};
}

CVMaterial* GreyMaterial()
{
    auto* material = new CVMaterial;
    material->diffuseColor.SetValue(kOutlineGrey, kOutlineGrey, kOutlineGrey);
    return material;
}

// An unpickable group holding one shape of the material and geometry.
CVGroup* UnpickableShapeGroup(CVMaterial* material, CVGeometry* geometry)
{
    auto* group = new CVGroup;
    group->selectable.SetValue(0);
    group->children.Add(TaluSceneGraph::MakeShape(material, geometry));
    return group;
}

// The whole steps of a length, at least 0 and at most the limit.
long Steps(double length, double step)
{
    const double steps = std::trunc(length / step);
    if (!(steps > 0))
        return 0;
    return steps < kMostDetailPoints ? static_cast<long>(steps) : kMostDetailPoints;
}

}  // namespace scenefacets

CVgrBox::CVgrBox(float width, float height, float depth, float xStart, float yStart, float zStart, float xEnd,
                 float yEnd, float zEnd)
{
    const float x = width / 2, y = height / 2, z = depth / 2;
    struct Corner {
        float sx, sy, sz, s, t;
    };
    // Each face's corners with its texture coordinates; top and bottom repeat their first.
    const Corner corners[26] = {
        // left
        {-1, -1, 1, zEnd, yStart}, {-1, 1, 1, zEnd, yEnd}, {-1, 1, -1, zStart, yEnd}, {-1, -1, -1, zStart, yStart},
        // back
        {-1, -1, -1, xEnd, yStart}, {-1, 1, -1, xEnd, yEnd}, {1, 1, -1, xStart, yEnd}, {1, -1, -1, xStart, yStart},
        // right
        {1, -1, -1, zEnd, yStart}, {1, 1, -1, zEnd, yEnd}, {1, 1, 1, zStart, yEnd}, {1, -1, 1, zStart, yStart},
        // front
        {1, -1, 1, xEnd, yStart}, {1, 1, 1, xEnd, yEnd}, {-1, 1, 1, xStart, yEnd}, {-1, -1, 1, xStart, yStart},
        // top
        {-1, 1, -1, xStart, zEnd}, {-1, 1, 1, xStart, zStart}, {1, 1, 1, xEnd, zStart}, {1, 1, -1, xEnd, zEnd},
        {-1, 1, -1, xStart, zEnd},
        // bottom
        {1, -1, -1, xEnd, zStart}, {1, -1, 1, xEnd, zEnd}, {-1, -1, 1, xStart, zEnd}, {-1, -1, -1, xStart, zStart},
        {1, -1, -1, xEnd, zStart},
    };
    auto* coordinates = new CVCoordinate;
    auto* textureCoordinates = new CVTextureCoordinate;
    for (const Corner& c : corners) {
        coordinates->point.Add(c.sx * x, c.sy * y, c.sz * z);
        textureCoordinates->point.Add(c.s, c.t);
    }
    coord.SetValue(coordinates);
    texCoord.SetValue(textureCoordinates);
    const int faceEnds[6] = {4, 8, 12, 16, 21, 26};
    int corner = 0;
    for (int face = 0; face < 6; ++face) {
        for (; corner < faceEnds[face]; ++corner)
            coordIndex.Add(corner);
        if (face < 5)
            coordIndex.Add(-1);
    }
    auto* normals = new CVNormal;
    normals->vector.Add(-1, 0, 0);
    normals->vector.Add(0, 0, -1);
    normals->vector.Add(1, 0, 0);
    normals->vector.Add(0, 0, 1);
    normals->vector.Add(0, 1, 0);
    normals->vector.Add(0, -1, 0);
    normal.SetValue(normals);
    normalPerVertex.SetValue(0);
    ccw.SetValue(1);
    solid.SetValue(1);
    convex.SetValue(1);
}

CVGroup* TaluSceneGraph::CreateFacet(Point3fStruct position, float w, float h, float d, float nx, float ny, float nz,
                                     float px, float py, float pz, int reverse, float portionX, float portionY,
                                     float portionZ, float rx, float ry, float rz, int stipple,
                                     TALU_DRAW_STYLE drawStyle, unsigned long color, float transparency,
                                     const CString& imagePath, CVImageTexture* texture, int outlines, int,
                                     float pegSpacingX, float pegSpacingY, const PObject* notchFixture,
                                     CVGroup* parent, VObject* object)
{
    using namespace scenefacets;
    if (px == 0)
        px = w;
    if (py == 0)
        py = h;
    if (pz == 0)
        pz = d;
    const float W = w + (nx - 1) * px;
    const float H = h + (ny - 1) * py;
    const float D = d + (nz - 1) * pz;

    RGBColorStruct colour = ColourOf(color);
    auto* appearance = new CVAppearance;
    auto* node = new CVSelectableNode;
    node->SetVObject(object);
    auto* shape = new CVShape;
    shape->appearance.SetValue(appearance);

    CVGeometry* geometry;
    CVgrBox* textured = nullptr;
    if (imagePath.IsEmpty() || !texture) {
        auto* box = new CVBox;
        box->size.SetValue(W, H, D);
        geometry = box;
    } else {
        appearance->texture.SetValue(texture);
        colour = RGBColorStruct{1, 1, 1};
        auto start = [reverse](float t, float n) { return t > 0 && !reverse ? n - t : 0.0f; };
        auto end = [reverse](float t, float n) { return t > 0 && reverse ? t : n; };
        textured = new CVgrBox(W, H, D, start(portionX, nx), start(portionY, ny), start(portionZ, nz),
                               end(portionX, nx), end(portionY, ny), end(portionZ, nz));
        geometry = textured;
    }
    shape->geometry.SetValue(geometry);
    if (!object || !object->GetAttribute(VSA_PICKABLE) || object->GetAttribute(VSA_HIDDEN))
        geometry->SetSelectableFlag(0);
    if (transparency > 0) {
        geometry->SetTransparentFlag(1);
        if (textured)
            textured->solid.SetValue(0);
    } else if (textured && texture->IsSetClearColors()) {
        geometry->SetTransparentFlag(1);
    }
    if (!textured && stipple > 0) {
        geometry->SetStippledFlag(1);
        geometry->SetStippleIndex(static_cast<unsigned short>(stipple - 1));
        geometry->SetStipplePercent(100);
    }
    auto* material = new CVMaterial;
    material->diffuseColor.SetValue(colour);
    material->transparency.SetValue(transparency);
    appearance->material.SetValue(material);

    if (m_drawStyle != 1) {
        auto* offset = new CVPolygonOffset;
        offset->factor.SetValue(1);
        offset->units.SetValue(1);
        node->children.Add(offset);
    }
    if (drawStyle == 3) {
        node->children.Add(shape);
    } else {
        auto* styled = new CVGroup;
        auto* style = new CVDrawStyle;
        style->style.SetValue(drawStyle == 1 ? 1 : 0);
        styled->children.Add(style);
        styled->children.Add(shape);
        node->children.Add(styled);
    }

    int fullOutline = m_projection > TALU_PROJECTION_FRONT || m_drawStyle == 1;
    if (rx != 0 || ry != 0 || rz != 0) {
        fullOutline = 1;
        CVQuaternion turn;
        turn.ConvertXYZtoQuaternion(rx, -ry, -rz, CVQuaternion::eZXY);
        CVVector axis;
        float angle = 0;
        turn.Get(axis, angle);
        if (angle != 0) {
            node->rotation.SetValue(axis.ToStruct(), angle);
            node->center.SetValue(-W / 2, -H / 2, D / 2);
        }
    }
    node->translation.SetValue(position.x + W / 2, position.y + H / 2, position.z - D / 2);

    if (outlines) {
        const float x0 = -W / 2, y0 = -H / 2, z0 = -D / 2;
        const float counts = nx + ny + nz;
        const int room = counts > 0 ? static_cast<int>(std::ceil(counts)) : 0;
        auto* coordinates = new CVCoordinate;
        auto* lines = new CVIndexedLineSet;
        coordinates->point.SetSize(8 * room);
        lines->coordIndex.SetSize(12 * room);
        int point = 0, index = 0;
        auto add = [&](float x, float y, float z) {
            coordinates->point.SetAt(point, Point3fStruct{x, y, z});
            lines->coordIndex.SetAt(index++, point++);
        };
        auto endLine = [&] { lines->coordIndex.SetAt(index++, -1); };
        const float sx = reverse ? px : w;
        for (int k = 1; nx > k; ++k) {
            const float x = x0 + sx + (k - 1) * px;
            add(x, y0, z0 + D);
            add(x, y0 + H, z0 + D);
            add(x, y0 + H, z0);
            add(x, y0, z0);
            add(x, y0, z0 + D);
            endLine();
        }
        const float sy = reverse ? py : h;
        for (int k = 1; ny > k; ++k) {
            const float y = y0 + sy + (k - 1) * py;
            add(x0, y, z0 + D);
            add(x0 + W, y, z0 + D);
            add(x0 + W, y, z0);
            add(x0, y, z0);
            add(x0, y, z0 + D);
            endLine();
        }
        const float sz = reverse ? pz : d;
        const float firstZ = fullOutline ? z0 + (sz - pz) : z0 + sz;
        const int depthLoops = static_cast<int>(std::ceil(nz)) + (fullOutline ? 1 : 0);
        for (int k = 0; k < depthLoops; ++k) {
            const float z = firstZ + k * pz;
            add(x0, y0, z);
            add(x0, y0 + H, z);
            add(x0 + W, y0 + H, z);
            add(x0 + W, y0, z);
            add(x0, y0, z);
            endLine();
        }
        const float edges[4][2] = {{x0, y0}, {x0, y0 + H}, {x0 + W, y0 + H}, {x0 + W, y0}};
        for (const auto& e : edges) {
            add(e[0], e[1], z0);
            add(e[0], e[1], z0 + D);
            endLine();
        }
        lines->coord.SetValue(coordinates);
        lines->lineWidth.SetValue(1);
        lines->SetAntialiasedFlag(1);
        lines->SetSelectableFlag(0);
        auto* outlineMaterial = new CVMaterial;
        if (m_drawStyle == 1)
            outlineMaterial->emissiveColor.SetValue(ColourOf(color));
        else
            outlineMaterial->emissiveColor.SetValue(kOutlineGrey, kOutlineGrey, kOutlineGrey);
        node->children.Add(UnpickableShapeGroup(outlineMaterial, lines));
    }

    if (pegSpacingX > 0 && pegSpacingY > 0)
        CreatePegHoleMatrix(w, h, d, 1, pegSpacingX, pegSpacingY, node);
    if (notchFixture)
        CreateNotches(w, h, d, notchFixture, node);

    (parent ? parent : m_pContent)->children.Add(node);
    return node;
}

void TaluSceneGraph::CreatePegHoleMatrix(float width, float height, float depth, float pointSize, float dx, float dy,
                                         CVGroup* parent)
{
    using namespace scenefacets;
    const long columns = Steps(width - 0.0127, dx);
    const long rows = Steps(height - 0.0127, dy);
    if (m_projection == TALU_PROJECTION_PERSPECTIVE)
        pointSize -= 0.001f;
    auto* points = new CVPointSet;
    points->pointSize.SetValue(pointSize);
    points->SetSelectableFlag(0);
    points->SetVRMLCompliantFlag(0);
    if (pointSize > 1)
        points->SetAntialiasedFlag(1);
    auto* coordinates = new CVCoordinate;
    long added = 0;
    for (long i = 1; i <= columns && added < kMostDetailPoints; ++i)
        for (long j = 1; j <= rows && added < kMostDetailPoints; ++j, ++added)
            coordinates->point.Add(i * dx - width / 2, j * dy - height / 2, depth / 2);
    points->coord.SetValue(coordinates);
    parent->children.Add(UnpickableShapeGroup(GreyMaterial(), points));
}

void TaluSceneGraph::CreateNotches(float w, float h, float d, const PObject* fixture, CVGroup* parent)
{
    using namespace scenefacets;
    const double pitch = fixture->GetFloat(kNotchPitchField);
    if (!(pitch > 0) || !(fixture->GetInt(kNotchCountField) > 0))
        return;
    const double first = fixture->GetFloat(kFirstNotchField);
    const double inset = fixture->GetFloat(kNotchInsetField);
    const double notchHeight = fixture->GetFloat(kNotchHeightField);
    const double notchWidth = fixture->GetFloat(kNotchWidthField);
    const int mode = fixture->GetInt(kNotchModeField);
    const double steps = std::trunc((h - notchHeight - first) / pitch) + 1;
    const long rows = steps > 0 ? static_cast<long>(std::min<double>(steps, kMostDetailPoints)) : 0;
    const double L = w - 2 * inset - notchWidth;
    double x0 = inset + notchWidth / 2 - w / 2;
    if (mode == 2)
        x0 += L;
    else if (mode == 3)
        x0 += L / 2;
    std::vector<double> columns{x0};
    if (mode == 0)
        columns.push_back(x0 + L);

    auto* appearance = new CVAppearance;
    appearance->material.SetValue(GreyMaterial());
    auto* group = new CVGroup;
    group->selectable.SetValue(0);
    const float z = d / 2 + 0.0005f;
    for (long j = 0; j < rows; ++j) {
        const double y = first - h / 2 + notchHeight / 2 + j * pitch;
        for (double x : columns) {
            auto* notch = new CVTransform;
            notch->selectable.SetValue(0);
            notch->translation.SetValue(static_cast<float>(x), static_cast<float>(y), z);
            auto* box = new CVBox;
            box->size.SetValue(static_cast<float>(notchWidth), static_cast<float>(notchHeight), 0);
            box->SetSelectableFlag(0);
            auto* shape = new CVShape;
            shape->appearance.SetValue(appearance);
            shape->geometry.SetValue(box);
            notch->children.Add(shape);
            group->children.Add(notch);
        }
    }
    parent->children.Add(group);
}
