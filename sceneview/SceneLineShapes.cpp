// The scene half of line shapes: a shape's nodes repeated for every facing (coloured lines on
// the face with an invisible pick box, or for ".shps" names a solid extruded from the outline),
// the right-angle layout of turned blocks, the winding of a cross section and axis extents.
#include "LineShape.h"
#include "SceneLineShapes.h"
#include "TaluSceneGraph.h"

#include "MMatrixManager.h"
#include "MVector.h"

#include "core/Appearance.h"
#include "core/Box.h"
#include "core/Extrusion.h"
#include "core/IndexedLineSet.h"
#include "core/Light.h"
#include "core/Material.h"
#include "core/Quaternion.h"
#include "core/Shape.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace scenelineshapes {

struct RightAngleRow {
    short pitch, yaw, roll;
    const char extents[4];   // which of W, H, D lies along x, y and z
    const char offsets[3][3]; // "0", or a size with its sign
};

const RightAngleRow kRightAngles[] = {
    {0, 0, 90, "HWD", {"0", "-W", "0"}},
    {0, 0, 180, "WHD", {"-W", "-H", "0"}},
    {0, 0, 270, "HWD", {"-H", "0", "0"}},
    {0, 90, 0, "DHW", {"0", "0", "W"}},
    {0, 90, 90, "HDW", {"0", "-D", "W"}},
    {0, 90, 180, "DHW", {"-D", "-H", "W"}},
    {0, 90, 270, "HDW", {"-H", "0", "W"}},
    {0, 180, 0, "WHD", {"-W", "0", "D"}},
    {0, 180, 90, "HWD", {"0", "0", "D"}},
    {0, 180, 180, "WHD", {"0", "-H", "D"}},
    {0, 180, 270, "HWD", {"-H", "-W", "D"}},
    {0, 270, 0, "DHW", {"-D", "0", "0"}},
    {0, 270, 90, "HDW", {"0", "0", "0"}},
    {0, 270, 180, "DHW", {"0", "-H", "0"}},
    {0, 270, 270, "HDW", {"-H", "-D", "0"}},
    {90, 0, 0, "WDH", {"0", "0", "H"}},
    {90, 0, 90, "DWH", {"0", "-W", "H"}},
    {90, 0, 180, "WDH", {"-W", "-D", "H"}},
    {90, 0, 270, "DWH", {"-D", "0", "H"}},
    {90, 90, 0, "DWH", {"0", "-W", "H"}},
    {90, 90, 90, "WDH", {"-W", "-D", "H"}},
    {90, 90, 180, "DWH", {"-D", "0", "H"}},
    {90, 90, 270, "WDH", {"0", "0", "H"}},
    {90, 180, 0, "WDH", {"-W", "-D", "H"}},
    {90, 180, 90, "DWH", {"-D", "0", "H"}},
    {90, 180, 180, "WDH", {"0", "0", "H"}},
    {90, 180, 270, "DWH", {"0", "-W", "H"}},
    {90, 270, 0, "DWH", {"-D", "0", "H"}},
    {90, 270, 90, "WDH", {"0", "0", "H"}},
    {90, 270, 180, "DWH", {"0", "-W", "H"}},
    {90, 270, 270, "WDH", {"-W", "-D", "H"}},
    {180, 0, 0, "WHD", {"0", "-H", "D"}},
    {180, 0, 90, "HWD", {"-H", "-W", "D"}},
    {180, 0, 180, "WHD", {"-W", "0", "D"}},
    {180, 0, 270, "HWD", {"0", "0", "D"}},
    {180, 90, 0, "DHW", {"0", "-H", "0"}},
    {180, 90, 90, "HDW", {"-H", "-D", "0"}},
    {180, 90, 180, "DHW", {"-D", "0", "0"}},
    {180, 90, 270, "HDW", {"0", "0", "0"}},
    {180, 180, 0, "WHD", {"-W", "-H", "0"}},
    {180, 180, 90, "HWD", {"-H", "0", "0"}},
    {180, 180, 180, "WHD", {"0", "0", "0"}},
    {180, 180, 270, "HWD", {"0", "-W", "0"}},
    {180, 270, 0, "DHW", {"-D", "-H", "W"}},
    {180, 270, 90, "HDW", {"-H", "0", "W"}},
    {180, 270, 180, "DHW", {"0", "0", "W"}},
    {180, 270, 270, "HDW", {"0", "-D", "W"}},
    {270, 0, 0, "WDH", {"0", "-D", "0"}},
    {270, 0, 90, "DWH", {"-D", "-W", "0"}},
    {270, 0, 180, "WDH", {"-W", "0", "0"}},
    {270, 0, 270, "DWH", {"0", "0", "0"}},
    {270, 90, 0, "DWH", {"0", "0", "0"}},
    {270, 90, 90, "WDH", {"0", "-D", "0"}},
    {270, 90, 180, "DWH", {"-D", "-W", "0"}},
    {270, 90, 270, "WDH", {"-W", "0", "0"}},
    {270, 180, 0, "WDH", {"-W", "0", "0"}},
    {270, 180, 90, "DWH", {"0", "0", "0"}},
    {270, 180, 180, "WDH", {"0", "-D", "0"}},
    {270, 180, 270, "DWH", {"-D", "-W", "0"}},
    {270, 270, 0, "DWH", {"-D", "-W", "0"}},
    {270, 270, 90, "WDH", {"-W", "0", "0"}},
    {270, 270, 180, "DWH", {"0", "0", "0"}},
    {270, 270, 270, "WDH", {"0", "-D", "0"}},
};

float SizeOf(char letter, float W, float H, float D)
{
    return letter == 'W' ? W : letter == 'H' ? H : D;
}

float OffsetOf(const char* code, float W, float H, float D)
{
    if (code[0] == '0')
        return 0.0f;
    return code[0] == '-' ? -SizeOf(code[1], W, H, D) : SizeOf(code[0], W, H, D);
}

bool IsQuarterTurn(float angle)
{
    return angle == 0 || angle == 90 || angle == 180 || angle == 270;
}

bool EndsWithNoCase(const CString& name, const char* ending)
{
    const int n = static_cast<int>(std::strlen(ending));
    return name.GetLength() >= n && name.Right(n).CompareNoCase(ending) == 0;
}

}  // namespace scenelineshapes

int GetRightAngleLayout(float& width, float& height, float& depth, float pitch, float yaw, float roll, float& dx,
                        float& dy, float& dz)
{
    using namespace scenelineshapes;
    if (!IsQuarterTurn(pitch) || !IsQuarterTurn(yaw) || !IsQuarterTurn(roll) || (pitch == 0 && yaw == 0 && roll == 0))
        return 0;
    for (const RightAngleRow& row : kRightAngles) {
        if (row.pitch != pitch || row.yaw != yaw || row.roll != roll)
            continue;
        const float W = width, H = height, D = depth;
        width = SizeOf(row.extents[0], W, H, D);
        height = SizeOf(row.extents[1], W, H, D);
        depth = SizeOf(row.extents[2], W, H, D);
        dx = OffsetOf(row.offsets[0], W, H, D);
        dy = OffsetOf(row.offsets[1], W, H, D);
        dz = OffsetOf(row.offsets[2], W, H, D);
        return 1;
    }
    return 0;
}

int GetCrossSectionWinding(const CVMFVec2f& points, int count)
{
    if (count <= 0)
        return 2;
    const double x0 = points[0].x, y0 = points[0].y;
    double S = 0;
    for (int i = 1; i < count; ++i)
        S += (points[i - 1].x - points[i].x) * ((points[i].y - y0) + (points[i - 1].y - y0));
    S += (points[count - 1].x - x0) * (points[count - 1].y - y0);
    if (std::fabs(S) < 1.1102230246251564e-13)
        return 2;
    return S > 0 ? 1 : 0;
}

float GetAxisExtent(const MVector3D& v, int axis)
{
    const double components[3] = {v.x, v.y, v.z};
    if (axis < 0 || axis > 2 || std::fabs(components[axis]) <= 1e-12)
        return 999999995904.0f;
    return static_cast<float>((v.x * v.x + v.y * v.y + v.z * v.z) / std::fabs(components[axis]));
}

float GetMinAxisExtent(const MVector3D& a, const MVector3D& b, const MVector3D& c, int axis)
{
    return std::min(GetAxisExtent(a, axis), std::min(GetAxisExtent(b, axis), GetAxisExtent(c, axis)));
}

void GetTurnedSteps(float w, float h, float d, float pitch, float yaw, float roll, float& stepX, float& stepY,
                    float& stepZ)
{
    MMatrixManager turn;
    turn.SetPitch(pitch);
    turn.SetYaw(yaw);
    turn.SetRoll(roll);
    const MMatrix matrix = turn.GetMatrix();
    const MVector3D u = MVector3D(w, 0, 0, 0) * matrix, v = MVector3D(0, h, 0, 0) * matrix,
                    e = MVector3D(0, 0, d, 0) * matrix;
    stepX = GetMinAxisExtent(u, v, e, 0);
    stepY = GetMinAxisExtent(u, v, e, 1);
    stepZ = GetMinAxisExtent(u, v, e, 2);
}

CVGroup* CLineShapeHolder::CreateTaluLineShape(void* user, const CString& pathList, CString name,
                                               TaluProjection projection, Point3fStruct position, float width,
                                               float height, float depth, float nx, float ny, float nz, float gap,
                                               float nestX, float nestY, float nestZ, int, float pitch, float yaw,
                                               float roll, COLORREF colour, CVGroup* parent, VObject* object)
{
    using namespace scenelineshapes;
    int solid = 0;
    if (EndsWithNoCase(name, ".shps")) {
        solid = 1;
        name = name.Left(name.GetLength() - 1);
    } else {
        float dx = 0, dy = 0, dz = 0;
        if (GetRightAngleLayout(width, height, depth, pitch, yaw, roll, dx, dy, dz)) {
            position.x += dx;
            position.y += dy;
            position.z += dz;
            pitch = yaw = roll = 0;
        }
    }
    if (!EndsWithNoCase(name, ".shp") || !user || name.IsEmpty() || name == " ")
        return nullptr;
    void* cached = nullptr;
    if (m_shapes.Lookup(name, cached))
        return static_cast<CLineShapeInstance*>(cached)->CreateTaluLineShape(
            user, projection, position, width, height, depth, nx, ny, nz, gap, nestX, nestY, nestZ, pitch, yaw, roll,
            colour, solid, parent, object);
    if (!IsNameInsidePath(name))
        return nullptr;
    auto* shape = new CLineShapeInstance;
    CVGroup* made = nullptr;
    if (shape->Create(pathList, name, CRect(), 0, 1))
        made = shape->CreateTaluLineShape(user, projection, position, width, height, depth, nx, ny, nz, gap, nestX,
                                          nestY, nestZ, pitch, yaw, roll, colour, solid, parent, object);
    if (made)
        m_shapes.SetAt(name, shape);
    else
        delete shape;
    return made;
}

CVGroup* CLineShapeInstance::CreateTaluLineShape(void* user, TaluProjection projection, Point3fStruct position,
                                                 float c, float d, float e, float nx, float ny, float nz, float gap,
                                                 float mx, float my, float mz, float pitch, float yaw, float roll,
                                                 COLORREF colour, int solid, CVGroup* parent, VObject* object)
{
    using namespace scenelineshapes;
    if (GetSize() == 0 || !parent)
        return nullptr;
    AddUser(user);
    if (mx > 0)
        c = (mx * (nx - 1) + c) / nx;
    if (my > 0)
        d = (my * (ny - 1) + d) / ny;
    if (mz > 0)
        e = (mz * (nz - 1) + e) / nz;
    float stepX = c, stepY = d, stepZ = e;
    CVVector axis;
    float angle = 0;
    if (pitch != 0 || yaw != 0 || roll != 0) {
        GetTurnedSteps(c, d, e, pitch, yaw, roll, stepX, stepY, stepZ);
        CVQuaternion q;
        q.ConvertXYZtoQuaternion(pitch, -yaw, -roll, CVQuaternion::eZXY);
        q.Get(axis, angle);
    }
    stepX += gap;

    const MBoundingRect& rect = GetBoundingRect();
    const double left = rect.MinX(), top = rect.MinY();
    auto scale = [](float size, double extent) { return extent > 1e-12 ? static_cast<float>(size / extent) : 1.0f; };
    const float kx = scale(c, rect.Width()), ky = scale(d, rect.Height()), kz = scale(e, rect.Height());

    const RGBColorStruct rgb{(colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                             ((colour >> 16) & 0xFF) / 255.0f};
    auto* material = new CVMaterial;
    material->diffuseColor.SetValue(rgb);
    auto* appearance = new CVAppearance;
    appearance->material.SetValue(material);
    auto* shape = new CVShape;
    shape->appearance.SetValue(appearance);
    CVChild* second;
    if (solid) {
        auto* extrusion = new CVExtrusion;
        extrusion->creaseAngle.SetValue(1.064f);
        extrusion->spineCreaseAngle.SetValue(3.14f);
        extrusion->solid.SetValue(1);
        extrusion->convex.SetValue(0);
        extrusion->hideEdges.SetValue(1);
        extrusion->SetSelectableFlag(1);
        extrusion->SetVRMLCompliantFlag(0);
        extrusion->crossSection.RemoveAll();
        auto cross = [&](const MVector3D& p) {
            extrusion->crossSection.Add(static_cast<float>((p.x - left) * kx - c / 2),
                                        static_cast<float>((p.y - top) * ky - d / 2));
        };
        for (int i = 0; i < GetSize(); ++i)
            cross((*this)[i]->Start());
        cross((*this)[GetSize() - 1]->End());
        extrusion->ccw.SetValue(GetCrossSectionWinding(extrusion->crossSection, extrusion->crossSection.GetNum()) == 0);
        extrusion->spine.RemoveAll();
        extrusion->spine.Add(0, 0, -e / 2);
        extrusion->spine.Add(0, 0, e / 2);
        shape->geometry.SetValue(extrusion);
        auto* edges = new CVGroup;
        auto* lines = new CVDrawStyle;
        lines->style.SetValue(1);
        edges->children.Add(lines);
        auto* dark = new CVMaterial;
        dark->diffuseColor.SetValue(0.1f, 0.1f, 0.1f);
        edges->children.Add(TaluSceneGraph::MakeShape(dark, extrusion));
        second = edges;
    } else {
        material->emissiveColor.SetValue(rgb);
        auto* coordinates = new CVCoordinate;
        auto* lines = new CVIndexedLineSet;
        auto place = [&](const MVector3D& p) {
            const float sx = static_cast<float>(p.x - left), sy = static_cast<float>(p.y - top);
            switch (projection) {
            case TALU_PROJECTION_LEFT:
            case TALU_PROJECTION_RIGHT: coordinates->point.Add(c / 2, d / 2 - sy * ky, sx * kz - e / 2); break;
            case TALU_PROJECTION_TOP: coordinates->point.Add(sx * kx - c / 2, d / 2, sy * kz - e / 2); break;
            default: coordinates->point.Add(sx * kx - c / 2, d / 2 - sy * ky, e / 2); break;
            }
        };
        for (int k = 0; k < GetSize(); ++k) {
            place((*this)[k]->Start());
            place((*this)[k]->End());
            lines->coordIndex.Add(2 * k);
            lines->coordIndex.Add(2 * k + 1);
            lines->coordIndex.Add(-1);
        }
        lines->coord.SetValue(coordinates);
        lines->lineWidth.SetValue(1);
        lines->SetAntialiasedFlag(1);
        lines->SetSelectableFlag(1);
        shape->geometry.SetValue(lines);
        auto* target = new CVBox;
        target->size.SetValue(c, d, e);
        target->SetVisibleFlag(0);
        target->SetSelectableFlag(1);
        auto* pick = new CVShape;
        pick->geometry.SetValue(target);
        second = pick;
    }
    parent->selectable.SetValue(1);

    CVGroup* last = nullptr;
    // Both children are shared by every facing; the counts' fractions make no extra facing.
    shape->Ref();
    second->Ref();
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                auto* node = new CVSelectableNode;
                node->SetVObject(object);
                node->children.Add(shape);
                node->children.Add(second);
                if (angle != 0) {
                    node->rotation.SetValue(axis.ToStruct(), angle);
                    node->center.SetValue(-c / 2, -d / 2, e / 2);
                }
                node->translation.SetValue(position.x + c / 2 + i * stepX, position.y + d / 2 + j * stepY,
                                           position.z - e / 2 - k * stepZ);
                parent->children.Add(node);
                last = node;
            }
    shape->Unref();
    second->Unref();
    return last;
}
