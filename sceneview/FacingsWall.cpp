// Facings walls: rectangular facets of objects in line-shape mode tiled with the shape of the
// side the viewer sees, one a facing.
#include "VDrawer.h"

#include "LineShape.h"
#include "VObject.h"
#include "VPenSelector.h"
#include "VRep.h"
#include "VViewport.h"

#include "CubeCell.h"
#include "DV.h"
#include "Preference.h"

#include "PFixtureChild.h"
#include "PObject.h"

#include "afxwin.h"

#include <cmath>

namespace {

const WORD kWallRotationX = 20;
const WORD kWallRotationY = 21;
const WORD kWallRotationZ = 22;
const WORD kWallFixtureType = 25;
const WORD kFacingsDeep = 402;
const WORD kFacingsWide = 403;
const WORD kFacingsHigh = 404;
const WORD kCapsDeep = 406;
const WORD kCapsWide = 407;
const WORD kCapsHigh = 408;
const WORD kGapCount = 309;
const WORD kGapMode = 312;
constexpr double kZero = 1e-12;

bool IsZero(double value) { return std::fabs(value) <= kZero; }

// n / d raised to the next whole number when it leaves a remainder (d > 0).
int CeilDiv(int n, int d) { return n / d + (n % d != 0 ? 1 : 0); }

CString TextValue(const CCubeCell* cell, WORD field)
{
    CDV value;
    if (!cell || !field || !const_cast<CCubeCell*>(cell)->GetValue(field, &value) || value.GetType() != DV_TEXT ||
        value.IsNull())
        return CString();
    return value.GetString();
}

const PObject* ParentObject(const CCubeCell* cell)
{
    const auto* parent = cell ? dynamic_cast<const CCubeCell*>(cell->GetParent()) : nullptr;
    return parent ? parent->GetPObject() : nullptr;
}

// The products of a gapped shelf are not tiled across.
bool OnGappedShelf(const CCubeCell* cell, const PObject& product)
{
    const PObject* shelf = ParentObject(cell);
    return shelf && cell->GetHierarchyLevel() == HL_PRODUCT && shelf->GetInt(kWallFixtureType) == 2 &&
           PFixtureChild::GetUseXCoordGaps(*shelf) && shelf->GetInt(kGapMode) == 1 &&
           shelf->GetFloat(kGapCount) > 0 && product.GetInt(kFacingsWide) > 1;
}

}  // namespace

float VDrawer::GetImageRotation(SIDE view, PSide facet, float x, float y, float z)
{
    // Every comparison is exact: the turns are whole quarter turns as the data gives them.
    auto is = [&](float a, float b, float c) { return x == a && y == b && z == c; };
    switch (view) {
    case SIDE_FRONT:
        switch (facet) {
        case PSIDE_BACK:
            if (x == 180 || x == -180)
                return x - z;
            return y != 180 ? 0 : -z;
        case PSIDE_BOTTOM: return y != 0 ? y - z : -z;
        case PSIDE_TOP: return y != 0 ? -(z + y) : -z;
        case PSIDE_FRONT:
        case PSIDE_LEFT:
        case PSIDE_RIGHT: return x == 180 ? 180 - z : -z;
        default: return 0;
        }
    case SIDE_BACK:
        switch (facet) {
        case PSIDE_FRONT: return -z;
        case PSIDE_BACK: return z;
        case PSIDE_LEFT: return -x;
        case PSIDE_RIGHT: return x;
        case PSIDE_BOTTOM: return y - 180;
        case PSIDE_TOP: return -y - 180;
        default: return 0;
        }
    case SIDE_LEFT:
        switch (facet) {
        case PSIDE_FRONT:
            if (is(180, 90, 0) || is(0, -90, 180) || is(180, -90, 0))
                return 180;
            if (is(90, -90, 180) || is(90, 180, -90))
                return -90;
            return x != 180 ? -x : 0;
        case PSIDE_BACK:
            if (is(0, 90, 180))
                return 180;
            return x == 180 ? 0 : -x;
        case PSIDE_LEFT:
            if (x == 180)
                return z - x;
            return x != 0 ? -x : z;
        case PSIDE_RIGHT:
            if (x == 0)
                return z;
            return x != 180 ? -x : 180 - z;
        case PSIDE_BOTTOM:
            if (is(180, 180, -90))
                return -90;
            return x != 180 ? y - 90 : -y - 90;
        case PSIDE_TOP:
            if (is(180, 0, 90) || is(180, 180, 90))
                return 90;
            return x == 180 ? y + 90 : 90 - y;
        default: return 0;
        }
    case SIDE_RIGHT:
        switch (facet) {
        case PSIDE_FRONT:
            if (is(90, 180, 90) || is(90, 90, 180))
                return 90;
            if (is(-90, 180, -90))
                return -90;
            if (is(0, 90, 180) || is(180, -90, 0))
                return 180;
            return x == 180 ? 0 : x;
        case PSIDE_BACK:
            if (is(180, 90, 0) || is(0, -90, 180))
                return 180;
            return x != 180 ? x : 0;
        case PSIDE_LEFT:
            if (x == 0)
                return z;
            return x != 180 ? x : 180 - z;
        case PSIDE_RIGHT:
            if (x == 180)
                return x - z;
            return x != 0 ? x : z;
        case PSIDE_BOTTOM: return x != 180 ? y + 90 : y - 90;
        case PSIDE_TOP:
            if (is(180, 0, -90))
                return 90;
            if (is(180, 180, -90))
                return -90;
            return x != 180 ? -(y + 90) : z + y;
        default: return 0;
        }
    case SIDE_TOP:
        switch (facet) {
        case PSIDE_FRONT:
            if (is(-90, 180, 180) || is(-90, -90, -90) || is(-90, 90, 90))
                return 0;
            if (is(90, 90, -90) || is(90, -90, -90) || is(90, 90, 90) || y == 180)
                return 180;
            return x == 180 ? z : -z;
        case PSIDE_BACK:
            if (is(90, 90, -90) || is(90, -90, 90) || is(90, 180, 180))
                return 180;
            if (is(-90, 90, -90) || is(-90, -90, 90) || y == 180)
                return 0;
            return x != 180 ? z - 180 : -z - 180;
        case PSIDE_LEFT:
            if (is(-90, 90, 0))
                return 0;
            if (is(180, 0, 90))
                return 90;
            if (x == 180)
                return -90;
            if (x == 0)
                return z != 90 ? z - y : -z;
            return x + 90;
        case PSIDE_RIGHT:
            if (is(-90, -90, 180))
                return 0;
            if (y == 180)
                return -(x + z);
            return y != 0 ? 180 : x - z;
        case PSIDE_BOTTOM: return y - z;
        case PSIDE_TOP: return x != 180 ? -y : 180 - y;
        default: return 0;
        }
    case SIDE_BOTTOM:
        switch (facet) {
        case PSIDE_FRONT:
            if (is(90, 90, -90))
                return 0;
            if (is(180, 90, -90))
                return -90;
            if (is(-90, 90, -90))
                return 180;
            if (is(90, -90, 90))
                return 0;
            if (is(180, -90, 90))
                return 90;
            if (is(-90, -90, 90))
                return 180;
            if (is(90, 180, 180))
                return 0;
            return y != 180 ? -z : 180;
        case PSIDE_BACK:
            if (is(-90, 180, 180))
                return 180;
            if (is(90, -90, -90))
                return 0;
            if (is(-90, -90, -90) || is(-90, 90, 90))
                return 180;
            if (is(90, 90, 90) || y == 180)
                return 0;
            return x == 180 ? 180 - z : z - 180;
        case PSIDE_LEFT:
            if (is(180, 0, -90))
                return -90;
            if (x == 0)
                return z != -90 ? z - y : -z;
            return x - 90;
        case PSIDE_RIGHT:
            if (is(180, 0, 90))
                return 90;
            if (is(90, -90, 180))
                return 0;
            if (is(180, 180, -90))
                return -90;
            if (is(-90, 180, -90))
                return 180;
            if (is(90, 180, -90) || is(-90, 90, 180))
                return 0;
            if (y != 0)
                return y - 90;
            return x == 180 ? z - x : x - z;
        case PSIDE_BOTTOM: return x != 180 ? y : y - 180;
        case PSIDE_TOP:
            if (is(0, 180, 180))
                return 0;
            if (y == 180)
                return 180;
            return x != 180 ? -y - 180 : -y;
        default: return 0;
        }
    default: return 0;
    }
}

WORD VDrawer::GetFieldId(SIDE side, int imageMode)
{
    const bool shape = imageMode == VPenSelector::IMAGE_LINE_SHAPE;
    switch (side) {
    case SIDE_FRONT: return shape ? 55 : 49;
    case SIDE_BACK: return shape ? 56 : 50;
    case SIDE_LEFT: return shape ? 59 : 53;
    case SIDE_RIGHT: return shape ? 60 : 54;
    case SIDE_TOP: return shape ? 57 : 51;
    case SIDE_BOTTOM: return shape ? 58 : 52;
    default: return 0;
    }
}

WORD VDrawer::GetFieldId(PSide side, int imageMode)
{
    switch (side) {
    case PSIDE_FRONT: return GetFieldId(SIDE_FRONT, imageMode);
    case PSIDE_BACK: return GetFieldId(SIDE_BACK, imageMode);
    case PSIDE_LEFT: return GetFieldId(SIDE_LEFT, imageMode);
    case PSIDE_RIGHT: return GetFieldId(SIDE_RIGHT, imageMode);
    case PSIDE_BOTTOM: return GetFieldId(SIDE_BOTTOM, imageMode);
    case PSIDE_TOP: return GetFieldId(SIDE_TOP, imageMode);
    default: return 0;
    }
}

CString VDrawer::GetImagePathList(const VRep& rep)
{
    const VObject* object = rep.GetVObject();
    const bool shapes = object && object->GetAttribute(VSA_LINE_SHAPE);
    const CString setting = CPreference::GetSetting(shapes ? "LINESHAPES_PATH" : "IMAGES_PATH", ".\\");
    CString list;
    int start = 0;
    while (start <= setting.GetLength()) {
        int end = setting.Find(';', start);
        if (end < 0)
            end = setting.GetLength();
        CString entry = setting.Mid(start, end - start);
        entry.Trim(' ');
        const char last = entry.IsEmpty() ? '\0' : entry[entry.GetLength() - 1];
        if (!entry.IsEmpty() && last != '\\' && last != '/' && last != '=')
            entry += "\\";
        if (start > 0)
            list += ";";
        list += entry;
        start = end + 1;
    }
    return list;
}

VDrawer::SIDE VDrawer::GetDimensions(const VFacet& facet, int& across, int& up) const
{
    const int p = static_cast<int>(m_pViewport->GetCameraPitch());
    const int y = static_cast<int>(m_pViewport->GetCameraYaw());
    const int r = static_cast<int>(m_pViewport->GetCameraRoll());
    const int type = facet.PhysFacet() ? facet.PhysFacet()->GetType() : 0;
    const VObject* object = facet.GetVObject();
    const PObject* physical = object && object->Cell() ? object->Cell()->GetPObject() : nullptr;
    auto counts = [&](WORD wallAcross, WORD wallUp, WORD capAcross, WORD capUp) {
        if (!physical || (type != PFacet::typeFacingsWall && type != PFacet::typeCap))
            return;
        const bool wall = type == PFacet::typeFacingsWall;
        across = physical->GetInt(wall ? wallAcross : capAcross);
        up = physical->GetInt(wall ? wallUp : capUp);
    };
    SIDE side = SIDE_FRONT;
    if ((p == 0 || p == 180 || p == -180) && y == 0 && r == 0) {
        side = p == 0 ? SIDE_FRONT : SIDE_BACK;
        counts(kFacingsWide, kFacingsHigh, kCapsWide, kCapsHigh);
    } else if ((p == 90 || p == -90 || p == 270) && y == 0 && r == 0) {
        side = p == 90 ? SIDE_TOP : SIDE_BOTTOM;
        counts(kFacingsWide, kFacingsDeep, kCapsWide, kCapsDeep);
    } else if ((y == 90 || y == -90 || y == 270) && p == 0 && r == 0) {
        side = y == 90 ? SIDE_RIGHT : SIDE_LEFT;
        counts(kFacingsDeep, kFacingsHigh, kCapsDeep, kCapsHigh);
    } else if (p == 0 && (y == 180 || y == -180) && r == 0) {
        side = SIDE_BACK;
        counts(kFacingsWide, kFacingsHigh, kCapsWide, kCapsHigh);
    } else {
        across = up = 1;
    }
    if (across == 0)
        across = 1;
    if (up == 0)
        up = 1;
    return side;
}

VDrawer::SIDE VDrawer::GetSide(const VFacet& facet, float& aboutX, float& aboutY, float& aboutZ) const
{
    const VObject* object = facet.GetVObject();
    const PObject* physical = object && object->Cell() ? object->Cell()->GetPObject() : nullptr;
    const MMatrix total = m_pViewport->GetTotalTransform(physical);
    MVector3D X = MVector3D(1, 0, 0, 0) * total, Y = MVector3D(0, 1, 0, 0) * total, Z = MVector3D(0, 0, 1, 0) * total;
    X.Normalize();
    Y.Normalize();
    Z.Normalize();

    aboutZ = X.x < -kZero ? 180.0f : X.x == 0.0 ? (X.y > kZero ? 270.0f : X.y < -kZero ? 90.0f : 0.0f) : 0.0f;
    aboutX = Y.y < -kZero ? 180.0f : Y.y == 0.0 ? (Y.x > kZero ? 270.0f : Y.x < -kZero ? 90.0f : 0.0f) : 0.0f;
    aboutY = Z.z < -kZero ? 180.0f : Z.z == 0.0 ? (Z.x > kZero ? 270.0f : Z.x < -kZero ? 90.0f : 0.0f) : 0.0f;

    if (!IsZero(X.x) && X.x > 0) {
        if (!IsZero(Y.y))
            return !IsZero(Z.z) && !(Z.z > 0) ? SIDE_BACK : SIDE_FRONT;
        return Z.y < 0 ? SIDE_BOTTOM : SIDE_TOP;
    }
    if (!IsZero(X.x)) {
        if (!IsZero(Y.y))
            return Y.y > 0 || Z.z <= 0 ? SIDE_BACK : SIDE_FRONT;
        return Y.z > 0 ? SIDE_BOTTOM : SIDE_TOP;
    }
    if (IsZero(X.y))
        return X.z > 0 ? SIDE_LEFT : SIDE_RIGHT;
    if (X.y > 0) {
        if (!IsZero(Y.x))
            return Y.x > 0 ? SIDE_BACK : SIDE_FRONT;
        return Y.z > 0 ? SIDE_BOTTOM : SIDE_TOP;
    }
    if (!IsZero(Y.x))
        return Y.x > 0 ? SIDE_FRONT : SIDE_BACK;
    return Y.z > 0 ? SIDE_BOTTOM : SIDE_TOP;
}

void VDrawer::DrawLineShapeFacingsWall(const VFacet& facet)
{
    CDC* pDC = DC();
    auto* object = const_cast<VObject*>(facet.GetVObject());
    const CCubeCell* cell = object ? object->Cell() : nullptr;
    const PObject* physical = cell ? cell->GetPObject() : nullptr;
    if (!pDC || !physical) {
        DrawNormalPolygon(facet);
        return;
    }
    const CString pathList = GetImagePathList(facet);
    float x = physical->GetFloat(kWallRotationX), y = physical->GetFloat(kWallRotationY),
          z = physical->GetFloat(kWallRotationZ);
    const SIDE side = GetSide(facet, x, y, z);
    const CString name = TextValue(cell, GetFieldId(side, VPenSelector::IMAGE_LINE_SHAPE));
    if (name.IsEmpty()) {
        DrawNormalPolygon(facet);
        return;
    }
    const CRect rect = GetCurrentRectangle();
    int across = 1, up = 1;
    if (facet.PhysFacet())
        GetDimensions(facet, across, up);
    if (x != 0 || y != 0 || z != 0)
        across = up = 1;
    if (OnGappedShelf(cell, *physical))
        across = 1;
    const int width = rect.Width(), height = rect.Height();
    const int cw = CeilDiv(width, across), ch = CeilDiv(height, up);
    CLineShapeHolder* shapes = CLineShapeHolder::Instance();
    if (!shapes->DrawLineShape(this, nullptr, pathList, name, CRect(0, 0, cw, ch), 1)) {
        DrawNormalPolygon(facet);
        return;
    }
    object->SetAttribute(VSA_IMAGE_DRAWN, 0);
    int drawn = 0;
    for (int k = 1; k <= across; ++k) {
        const int right = rect.left + CeilDiv(width * k, across);
        for (int r = 1; r <= up; ++r) {
            const int bottom = rect.top + CeilDiv(height * r, up);
            m_pPenSelector->SelectPen(pDC, &facet, 1, VPenSelector::IMAGE_LINE_SHAPE);
            drawn = shapes->DrawLineShape(this, pDC, pathList, name, CRect(right - cw, bottom - ch, right, bottom), 1);
            m_pPenSelector->ReleasePen(pDC);
        }
    }
    if (drawn && cell->GetHierarchyLevel() == HL_PRODUCT)
        object->SetAttribute(VSA_IMAGE_DRAWN, 1);
}
