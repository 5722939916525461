// Facings walls: rectangular facets of objects in image or line-shape mode tiled with the
// picture or the shape of their side, one a facing; and the names of those pictures and shapes.
#include "VDrawer.h"

#include "ImageHolder.h"
#include "LineShape.h"
#include "VObject.h"
#include "VPenSelector.h"
#include "VDrawValues.h"
#include "VRep.h"
#include "VViewport.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "DV.h"
#include "Preference.h"

#include "MRoundOff.h"
#include "PCapConverter.h"
#include "PFixtureChild.h"
#include "PObject.h"

#include "afxwin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
const WORD kNestDirection = 413;
const WORD kNestStep = 414;
const WORD kUpc = 438;
const WORD kOrderCode = 437;
constexpr double kZero = 1e-12;
// Millimetres in an inch, as the nesting step of inch data is converted.
constexpr double kNestMillimetresPerInch = 25.40220152413209;

bool IsZero(double value) { return std::fabs(value) <= kZero; }

// n / d raised to the next whole number when it leaves a remainder (d > 0).
int CeilDiv(int n, int d) { return n / d + (n % d != 0 ? 1 : 0); }

enum class ImageNaming { Upc, OrderCode, None };

// Read once a process: later changes of the preference take effect at the next start.
ImageNaming Naming()
{
    // A setting that is neither of the two names tested here counts as UPC_DERIVED.
    static const ImageNaming rule = [] {
        const CString setting = CPreference::GetSetting("IMAGE_NAMES", "UPC_DERIVED");
        if (setting == "ORDER_CODE")
            return ImageNaming::OrderCode;
        return setting == "NOT_DERIVED" ? ImageNaming::None : ImageNaming::Upc;
    }();
    return rule;
}

// The ";"-separated list of a search-path preference, each entry trimmed and ended by a
// separator.
CString SearchList(const char* key)
{
    const CString setting = CPreference::GetSetting(key, ".\\");
    CString list;
    int start = 0;
    // Running up to and including the length lets an empty setting, or the empty entry after a
    // closing ";", pass through once as well.
    while (start <= setting.GetLength()) {
        int end = setting.Find(';', start);
        if (end < 0)
            end = setting.GetLength();
        CString entry = setting.Mid(start, end - start);
        entry.Trim(' ');
        const char last = entry.IsEmpty() ? '\0' : entry[entry.GetLength() - 1];
        // The separator lets a file name be appended directly; an entry ending in "=" is left as
        // it is. "pics; art/" becomes "pics\;art/".
        if (!entry.IsEmpty() && last != '\\' && last != '/' && last != '=')
            entry += "\\";
        if (start > 0)
            list += ";";
        list += entry;
        start = end + 1;
    }
    return list;
}

double NumberValue(const CCubeCell* cell, WORD field)
{
    // A missing cell or a field that can't be read as a number gives 0, which the callers take as
    // "not set".
    double number = 0.0;
    return cell && cell->GetNumberValue(field, number) ? number : 0.0;
}

const PObject* ParentObject(const CCubeCell* cell)
{
    // The cast gives null when the parent is not a cell, so the top of the hierarchy has no parent
    // object.
    const auto* parent = cell ? dynamic_cast<const CCubeCell*>(cell->GetParent()) : nullptr;
    return parent ? parent->GetPObject() : nullptr;
}

// Borrowed pointers. A physical object implies a cell, and a cell implies a view object, so it is
// enough to test physical before using all three.
struct Wall {
    VObject* object;
    const CCubeCell* cell;
    const PObject* physical;
};

// The view object, cell and physical object a facet shows.
Wall WallOf(const VFacet& facet)
{
    // The drawing methods note on the object whether its picture was drawn, which a const object
    // would not allow.
    auto* object = const_cast<VObject*>(facet.GetVObject());
    const CCubeCell* cell = object ? object->Cell() : nullptr;
    return {object, cell, cell ? cell->GetPObject() : nullptr};
}

// The products of a gapped shelf are not tiled across.
bool OnGappedShelf(const CCubeCell* cell, const PObject& product)
{
    // A shelf is found only through a cell, so cell needs no test of its own before it is used in
    // the condition. With a single facing there is nothing to tile across and the answer is false.
    const PObject* shelf = ParentObject(cell);
    return shelf && cell->GetHierarchyLevel() == HL_PRODUCT && shelf->GetInt(kWallFixtureType) == 2 &&
           PFixtureChild::GetUseXCoordGaps(*shelf) && shelf->GetInt(kGapMode) == 1 &&
           shelf->GetFloat(kGapCount) > 0 && product.GetInt(kFacingsWide) > 1;
}

// The nesting direction as it shows from the view side (0 where nesting doesn't show).
int NestingSeenFrom(int nest, int view)
{
    switch (nest) {
    case 1:
    case 2:
        // From behind, left and right trade places: 1 becomes 2 and 2 becomes 1. From the left or
        // right side these two directions run along the line of sight and don't show.
        if (view == VDrawer::SIDE_BACK)
            return 3 - nest;
        return view == VDrawer::SIDE_LEFT || view == VDrawer::SIDE_RIGHT ? 0 : nest;
    case 3:
    case 4: return view == VDrawer::SIDE_TOP || view == VDrawer::SIDE_BOTTOM ? 0 : nest;
    // Directions 5 and 6 show only in views 2 to 5, and always as opposites: in view 2, direction
    // 5 shows as 2 and direction 6 as 1. The tables are indexed by the value of the view, so they
    // depend on the order of the SIDE enumerators.
    case 5: {
        static const int seen[6] = {0, 0, 2, 1, 4, 3};
        return view >= 0 && view < 6 ? seen[view] : 0;
    }
    case 6: {
        static const int seen[6] = {0, 0, 1, 2, 3, 4};
        return view >= 0 && view < 6 ? seen[view] : 0;
    }
    default: return nest;
    }
}

}  // namespace

// Gives the turn in degrees of a picture on one side of an object, from the view and the object's
// own turns about x, y and z. The triples listed in a case are exceptions to the formula after
// them and must be tested first. Results are not brought into one range: the top seen from the
// back with y at 90 gives -270.
float VDrawer::GetImageRotation(SIDE view, PSide facet, float x, float y, float z)
{
    // Every comparison is exact: the turns are whole quarter turns as the data gives them.
    auto is = [&](float a, float b, float c) { return x == a && y == b && z == c; };
    switch (view) {
    case SIDE_FRONT:
        switch (facet) {
        case PSIDE_BACK:
            // With z at 90 this gives 90 for x at 180 and -270 for x at -180, which is the same
            // turn.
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
            // A turn about x hides one about z: z counts only while x is 0, or through the line
            // above when x is 180.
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
    // Largely the left view with the sign of x reversed: for the front side, x at 90 gives 90 here
    // and -90 from the left. The exceptions differ, so neither case can be derived from the other.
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
            // Has to come before the next test, whose y == 180 would turn the first of these
            // triples by 180.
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
            // For an object not turned about x, z and y are set against each other: z at 180 with
            // y at 90 gives 90. At z 90 the value of y is ignored and the result is -90.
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
            // An exception to the last line of this case, where y at 180 gives 180.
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
            // Reached by the turns about y that no triple above has caught; y at 90 gives 0 and at
            // 180 gives 90.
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

// A shape's field lies 6 above the picture's field of the same side, 49 to 54 against 55 to 60.
// The numbers run front, back, top, bottom, left, right, which is not the order of the cases. 0
// means no field, and GetTextValue answers it with an empty text.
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

// Takes a side of the object instead of a view; both overloads lead to the same fields.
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

namespace {

bool InLineShapeMode(const VRep& rep)
{
    const VObject* object = rep.GetVObject();
    return object && object->GetAttribute(VSA_LINE_SHAPE);
}

const char* SearchPathKey(bool lineShapes) { return lineShapes ? "LINESHAPES_PATH" : "IMAGES_PATH"; }

}  // namespace

// Reads the preference at each call and returns a list of its own, unlike FramePathList, which
// hands out a stored one.
CString VDrawer::GetImagePathList(const VRep& rep)
{
    return SearchList(SearchPathKey(InLineShapeMode(rep)));
}

const CString& VDrawer::FramePathList(const VRep& rep)
{
    return FramePathList(InLineShapeMode(rep));
}

const CString& VDrawer::FramePathList(bool lineShapes)
{
    const size_t kind = lineShapes ? 1 : 0;
    // Inside a frame each kind of list is read at most once while its mark is set; outside a frame
    // it is read at every call. As the mark takes the value of m_bInFrame, a list read outside a
    // frame never counts as read for the next one. The returned reference shows the new text after
    // a later read.
    if (!m_bInFrame || !m_framePathsRead[kind]) {
        m_framePaths[kind] = SearchList(SearchPathKey(lineShapes));
        m_framePathsRead[kind] = m_bInFrame;
    }
    return m_framePaths[kind];
}

CString GetTextValue(const CCubeCell* pCell, WORD appField)
{
    CDV value;
    // A missing cell, field 0, a value of another type and a null value all end as an empty text,
    // so callers have one case to test.
    if (!pCell || !appField || !const_cast<CCubeCell*>(pCell)->GetValue(appField, &value) ||
        value.GetType() != DV_TEXT || value.IsNull())
        return CString();
    return value.GetString();
}

CString GetImageFileName(const CCubeCell* pCell, WORD appField)
{
    CString name = GetTextValue(pCell, appField);
    const ImageNaming rule = Naming();
    // A name given in the field wins; the code is consulted only when the field is empty and the
    // naming rule allows it.
    if (!name.IsEmpty() || rule == ImageNaming::None || !pCell)
        return name;
    CDV value;
    if (!const_cast<CCubeCell*>(pCell)->GetValue(rule == ImageNaming::OrderCode ? kOrderCode : kUpc, &value, 1))
        return name;
    // A null value is the "<NULL>" of the data: no name.
    CString text = value.GetText();
    if (value.IsNull() || text.IsEmpty() || text.Find("<NULL>") >= 0)
        return name;
    // In the usual form the whole code is kept: code 12345678901 and field 49 give
    // "12345678901.f".
    if (CPreference::GetSetting("USE_LEGACY_IMAGE_NAMING", 0) != 1) {
        name = text + ".";
    } else {
        // The older form is a name of eight characters and an extension of up to three: 1234567890
        // gives "12345678.90f" for field 49, and 12345 gives "12345.f".
        text = text.Left(10);
        name = text.GetLength() < 8 ? text + "." : text.Left(8) + "." + text.Mid(8);
    }
    // In the order of the picture fields from 49 on. Other fields, those of the line shapes among
    // them, get no letter.
    static const char sideLetters[] = "fbtolr";
    if (appField >= 49 && appField <= 54)
        name += sideLetters[appField - 49];
    return name;
}

VDrawer::SIDE VDrawer::GetDimensions(const VFacet& facet, int& across, int& up) const
{
    // Fractions of a degree are cut off, so a pitch of 0.9 counts as 0 while 89.9 becomes 89 and
    // is no longer a square view.
    const int p = static_cast<int>(m_pViewport->GetCameraPitch());
    const int y = static_cast<int>(m_pViewport->GetCameraYaw());
    const int r = static_cast<int>(m_pViewport->GetCameraRoll());
    const int type = facet.PhysFacet() ? facet.PhysFacet()->GetType() : 0;
    const VObject* object = facet.GetVObject();
    const PObject* physical = object && object->Cell() ? object->Cell()->GetPObject() : nullptr;
    // Uses object and physical without a test: it is called only from counts, after physical was
    // found, and there is no physical object without a view object.
    auto count = [&](VDrawValues::Item item, WORD field) {
        return static_cast<int>(VDrawValues::Of(*object).Number(item, [&] { return double(physical->GetInt(field)); }));
    };
    using V = VDrawValues;
    // For a facet that is neither a facings wall nor a cap, across and up keep the caller's
    // values, so callers set them to 1 beforehand.
    auto counts = [&](WORD wallAcross, WORD wallUp, WORD capAcross, WORD capUp) {
        if (!physical || (type != PFacet::typeFacingsWall && type != PFacet::typeCap))
            return;
        const bool wall = type == PFacet::typeFacingsWall;
        // Each field needs its own key: two fields under one key would give each other's kept
        // count.
        auto item = [](WORD field) {
            switch (field) {
            case kFacingsDeep: return V::facingsDeep;
            case kFacingsWide: return V::facingsWide;
            case kFacingsHigh: return V::facingsHigh;
            case kCapsDeep: return V::capsDeep;
            case kCapsWide: return V::capsWide;
            default: return V::capsHigh;
            }
        };
        across = count(item(wall ? wallAcross : capAcross), wall ? wallAcross : capAcross);
        up = count(item(wall ? wallUp : capUp), wall ? wallUp : capUp);
    };
    SIDE side = SIDE_FRONT;
    // A view counts as square only when a single angle differs from 0. The counts follow what is
    // seen: wide and high from front or back, wide and deep from top or bottom, deep and high from
    // the sides.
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
        // Seen at an angle, the facet is one unit, and the side returned is the front.
        across = up = 1;
    }
    // A count of 0 in the data becomes 1, because callers divide by these numbers.
    if (across == 0)
        across = 1;
    if (up == 0)
        up = 1;
    return side;
}

// Finds the view by following where the object's axes land on the screen. The three turns are
// results only: whatever the caller put in them is overwritten.
VDrawer::SIDE VDrawer::GetSide(const VFacet& facet, float& aboutX, float& aboutY, float& aboutZ) const
{
    const VObject* object = facet.GetVObject();
    const PObject* physical = object && object->Cell() ? object->Cell()->GetPObject() : nullptr;
    const MMatrix total = m_pViewport->GetTotalTransform(physical);
    // The fourth component of 0 makes these directions, so moving the object or the view does not
    // change them.
    MVector3D X = MVector3D(1, 0, 0, 0) * total, Y = MVector3D(0, 1, 0, 0) * total, Z = MVector3D(0, 0, 1, 0) * total;
    // Unit length takes the zoom out, so that the small tolerance means the same at every scale.
    X.Normalize();
    Y.Normalize();
    Z.Normalize();

    // Each turn is read from one axis as a half or quarter turn; an axis at another angle counts
    // as 0 or 180 by its sign.
    aboutZ = X.x < -kZero ? 180.0f : X.x == 0.0 ? (X.y > kZero ? 270.0f : X.y < -kZero ? 90.0f : 0.0f) : 0.0f;
    aboutX = Y.y < -kZero ? 180.0f : Y.y == 0.0 ? (Y.x > kZero ? 270.0f : Y.x < -kZero ? 90.0f : 0.0f) : 0.0f;
    aboutY = Z.z < -kZero ? 180.0f : Z.z == 0.0 ? (Z.x > kZero ? 270.0f : Z.x < -kZero ? 90.0f : 0.0f) : 0.0f;

    // The x axis points right. If the y axis still has a vertical part, the z axis tells front
    // from back; otherwise the object is seen from the top or the bottom. An object that is not
    // turned at all ends in SIDE_FRONT here.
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
    // The x axis has no part across or up the screen, so it runs along the line of sight and its
    // sign tells the two ends apart.
    if (IsZero(X.y))
        return X.z > 0 ? SIDE_LEFT : SIDE_RIGHT;
    // The x axis stands upright, so the y axis takes over: its part across the screen tells front
    // from back, and without one the view is top or bottom.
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
    // Plain names rather than a structured binding: the lambdas below capture them.
    const Wall wall = WallOf(facet);
    VObject* object = wall.object;
    const CCubeCell* cell = wall.cell;
    const PObject* physical = wall.physical;
    if (!pDC || !physical) {
        DrawNormalPolygon(facet);
        return;
    }
    const CString pathList = FramePathList(facet);
    float x = physical->GetFloat(kWallRotationX), y = physical->GetFloat(kWallRotationY),
          z = physical->GetFloat(kWallRotationZ);
    // Replaces the turns read from the object with those that show on screen. The shape is chosen
    // by this view, not by the side the facet belongs to.
    const SIDE side = GetSide(facet, x, y, z);
    const CString name = GetTextValue(cell, GetFieldId(side, VPenSelector::IMAGE_LINE_SHAPE));
    if (name.IsEmpty()) {
        DrawNormalPolygon(facet);
        return;
    }
    const CRect rect = GetCurrentRectangle();
    int across = 1, up = 1;
    if (facet.PhysFacet())
        GetDimensions(facet, across, up);
    // Turned units don't follow the counts of the unturned block, so one shape fills the whole
    // rectangle.
    if (x != 0 || y != 0 || z != 0)
        across = up = 1;
    if (OnGappedShelf(cell, *physical))
        across = 1;
    const int width = rect.Width(), height = rect.Height();
    const int cw = CeilDiv(width, across), ch = CeilDiv(height, up);
    CLineShapeHolder* shapes = CLineShapeHolder::Instance();
    // Asked once without a device context, at the size of one tile; if the shape can't be had, the
    // plain polygon is drawn before any tile is started.
    if (!shapes->DrawLineShape(this, nullptr, pathList, name, CRect(0, 0, cw, ch), 1)) {
        DrawNormalPolygon(facet);
        return;
    }
    // Cleared first, so that a mark from an earlier paint does not survive one that draws nothing.
    object->SetAttribute(VSA_IMAGE_DRAWN, 0);
    int drawn = 0;
    for (int k = 1; k <= across; ++k) {
        // Right edges are shares of the whole width, not sums of rounded tiles. A width of 100 in
        // 3 gives tiles of 34 ending at 34, 67 and 100: neighbours overlap by a pixel, no gap
        // opens and the last ends on the edge.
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

int VDrawer::DrawFacetLineShape(const VFacet& facet, const CString& name, const CRect& rect)
{
    CDC* pDC = DC();
    m_pPenSelector->SelectPen(pDC, &facet, 1, VPenSelector::IMAGE_LINE_SHAPE);
    // Asks for the line-shape folders by name: the caller may be drawing an object in image mode,
    // whose own list holds the picture folders.
    const int drawn = CLineShapeHolder::Instance()->DrawLineShape(this, pDC, FramePathList(true), name, rect, 1);
    m_pPenSelector->ReleasePen(pDC);
    return drawn;
}

// Draws only the lines between units, not the outline, with whatever pen the caller has selected.
void VDrawer::DrawFacingDivisions(const VFacet& facet)
{
    CDC* pDC = DC();
    const Wall wall = WallOf(facet);
    if (!pDC || !wall.physical || wall.cell->GetHierarchyLevel() != HL_PRODUCT)
        return;
    const int type = facet.PhysFacet() ? facet.PhysFacet()->GetType() : PFacet::typeNone;
    if ((type != PFacet::typeFacingsWall && type != PFacet::typeCap) || !CurrentPolygonIsRectangle() ||
        !m_pViewport->IsSquareAngle())
        return;
    const PObject& physical = *wall.physical;
    // Turned or nested units the scene lays out one by one; their edges don't fall on a grid.
    if (physical.GetInt(kWallRotationX) != 0 || physical.GetInt(kWallRotationY) != 0 ||
        physical.GetInt(kWallRotationZ) != 0 || (type == PFacet::typeFacingsWall && NumberValue(wall.cell, kNestDirection) != 0))
        return;
    int across = 1, up = 1;
    const SIDE view = GetDimensions(facet, across, up);
    across = std::max(1, across);
    up = std::max(1, up);
    if (across == 1 && up == 1)
        return;
    // The extent comes from the polygon's points, whichever corner they start from.
    int left = m_polygon[0].x, right = left, top = m_polygon[0].y, bottom = top;
    for (int i = 1; i < m_nPoints; ++i) {
        left = std::min(left, static_cast<int>(m_polygon[i].x));
        right = std::max(right, static_cast<int>(m_polygon[i].x));
        top = std::min(top, static_cast<int>(m_polygon[i].y));
        bottom = std::max(bottom, static_cast<int>(m_polygon[i].y));
    }
    const int width = right - left, height = bottom - top;
    if (width < 2 || height < 2)
        return;
    // On a gapped shelf the block holds its units and the gaps between them, seen across from
    // the front or the back.
    double gap = 0.0;
    const double blockWidth = physical.GetFloat(PObject::width);
    if (type == PFacet::typeFacingsWall && (view == SIDE_FRONT || view == SIDE_BACK) &&
        OnGappedShelf(wall.cell, physical) && blockWidth > kZero) {
        if (const PObject* shelf = ParentObject(wall.cell))
            gap = shelf->GetFloat(kGapCount) * width / blockWidth;
    }
    // The gaps are taken off before sharing out the width. With 200 pixels, 3 units and a gap of
    // 20 a unit is 53.3 wide, and the lines fall at 53, 73, 127 and 147.
    const double unit = (width - gap * (across - 1)) / across;
    auto vertical = [&](double x) {
        // Rounded only here, from the exact place, so rounding errors don't add up across the
        // block.
        const int at = static_cast<int>(std::lround(left + x));
        pDC->MoveTo(at, top);
        pDC->LineTo(at, bottom);
    };
    for (int k = 1; k < across; ++k) {
        const double end = k * unit + (k - 1) * gap;
        vertical(end);
        // The far edge of the gap gets its own line only when it falls on another pixel; without a
        // gap there is one line for each division.
        if (std::lround(left + end + gap) != std::lround(left + end))
            vertical(end + gap);
    }
    for (int r = 1; r < up; ++r) {
        const int at = top + static_cast<int>(std::lround(static_cast<double>(height) * r / up));
        pDC->MoveTo(left, at);
        pDC->LineTo(right, at);
    }
}

void VDrawer::DrawVideoFacingsWall(const VFacet& facet)
{
    CDC* pDC = DC();
    // Plain names rather than a structured binding: the lambdas below capture them.
    const Wall wall = WallOf(facet);
    VObject* object = wall.object;
    const CCubeCell* cell = wall.cell;
    const PObject* physical = wall.physical;
    if (!pDC || !physical) {
        DrawNormalPolygon(facet);
        return;
    }
    // What the paints before read of the cell, while the model is unchanged.
    VDrawValues& kept = VDrawValues::Of(*object);
    using V = VDrawValues;
    // Goes through the kept values, so the field is read by the callback only when no value is at
    // hand.
    auto turn = [&](V::Item item, WORD field) {
        return static_cast<float>(kept.Number(item, [&] { return double(physical->GetFloat(field)); }));
    };
    float x = turn(V::turnX, kWallRotationX), y = turn(V::turnY, kWallRotationY), z = turn(V::turnZ, kWallRotationZ);
    // The frame keeps the list: no copy for each facet.
    const CString& pathList = FramePathList(facet);
    object->SetAttribute(VSA_IMAGE_DRAWN, 0);
    // Here the side of the object picks the picture, while the view found below only picks counts
    // and rotation.
    const PSide facetSide = facet.GetSide();
    const WORD imageField = GetFieldId(facetSide, VPenSelector::IMAGE_NORMAL);
    // The field's own text is kept; a name derived from the UPC or order code follows the
    // naming preferences of the moment.
    const CString& fieldName = kept.Name(false, facetSide, [&] { return GetTextValue(cell, imageField); });
    // Needs a name of its own: imageName may refer to it until the end of the method.
    const CString derivedName = fieldName.IsEmpty() ? GetImageFileName(cell, imageField) : CString();
    const CString& imageName = fieldName.IsEmpty() ? derivedName : fieldName;
    // The side's line shape stands in for a picture that can't be drawn: read when it is needed.
    auto shape = [&]() -> const CString& {
        return kept.Name(true, facetSide,
                         [&] { return GetTextValue(cell, GetFieldId(facetSide, VPenSelector::IMAGE_LINE_SHAPE)); });
    };
    // The shape is looked up at this point only if there is no picture name.
    if (imageName.IsEmpty() && shape().IsEmpty()) {
        DrawNormalPolygon(facet);
        return;
    }
    const CRect rect = GetCurrentRectangle();
    int across = 1, up = 1;
    SIDE view = SIDE_FRONT;
    const int type = facet.PhysFacet() ? facet.PhysFacet()->GetType() : PFacet::typeNone;
    if (facet.PhysFacet())
        view = GetDimensions(facet, across, up);
    if (type == PFacet::typeCap) {
        PCapConverter caps;
        caps.SetTranslation(z, y, x);
        float xOffset, yOffset, depthOffset, w, h, d;
        caps.GetCapMetrics(z, y, x, xOffset, yOffset, depthOffset, w, h, d);
    }
    const float rotation = GetImageRotation(view, facetSide, x, y, z);
    const bool product = cell->GetHierarchyLevel() == HL_PRODUCT;
    // A turned object gets one picture for the whole facet; the turn itself is already in
    // rotation.
    if (x != 0 || y != 0 || z != 0) {
        across = up = 1;
    } else if (product) {
        // Seen from the front, the top of a product on a tilted fixture shows its rows deep.
        const float parentTurn = static_cast<float>(kept.Number(V::parentTurnX, [&] {
            const PObject* parent = ParentObject(cell);
            return parent ? double(parent->GetFloat(kWallRotationX)) : 0.0;
        }));
        if (parentTurn != 0 && view == SIDE_FRONT && facetSide == PSIDE_TOP)
            up = static_cast<int>(kept.Number(V::facingsDeep, [&] { return double(physical->GetInt(kFacingsDeep)); }));
    }
    int nest = static_cast<int>(kept.Number(V::nest, [&] { return NumberValue(cell, kNestDirection); }));
    // Gapped products get one picture across, except in side views, where depth runs across, and
    // when nested in direction 1 or 2, where the units are laid out by the step.
    if (product && view != SIDE_LEFT && view != SIDE_RIGHT && nest != 1 && nest != 2 &&
        kept.Number(V::gappedShelf, [&] { return OnGappedShelf(cell, *physical) ? 1.0 : 0.0; }) != 0)
        across = 1;
    if (across < 1)
        across = 1;
    if (up < 1)
        up = 1;

    CImageHolder* images = CImageHolder::Instance();
    if (type != PFacet::typeFacingsWall) {
        // One picture over the whole facet.
        if (images->DrawImage(this, pDC, pathList, imageName, rect, true, 1, rotation)) {
            if (product)
                object->SetAttribute(VSA_IMAGE_DRAWN, 1);
        } else if (shape().IsEmpty() || !DrawFacetLineShape(facet, shape(), rect)) {
            DrawNormalPolygon(facet);
        }
        return;
    }

    const int width = rect.Width(), height = rect.Height();
    int cw = CeilDiv(width, across), ch = CeilDiv(height, up);
    int step = 0;
    if (nest != 0) {
        // The step as the user reads it: millimetres, or inches.
        double s = kept.Number(V::nestStep, [&] {
            CDV value;
            // The number is taken from the start of the text; a text that doesn't begin with one
            // gives a step of 0, which means no nesting.
            if (const_cast<CCubeCell*>(cell)->GetValue(kNestStep, &value) && !value.IsNull())
                return std::atof(value.GetText());
            return 0.0;
        });
        if (!CAppOptions::Metric())
            s *= kNestMillimetresPerInch;
        // From here on nest is the direction on the screen. Where it becomes 0, step stays 0 and
        // the units are tiled side by side.
        nest = NestingSeenFrom(nest, view);
        const VWindowConversion& conversion = m_pViewport->Converter();
        // The scale can be negative, depending on the direction of the axis, but the step is a
        // distance. A step of 50 at a scale of 400 gives 20 pixels.
        if (nest == 1 || nest == 2)
            step = MRoundOff(s * std::fabs(conversion.m_xScale) / 1000.0);
        else if (nest == 3 || nest == 4)
            step = MRoundOff(s * std::fabs(conversion.m_yScale) / 1000.0);
    }
    // Each nested unit is as large as the block less the steps of the others: 100 pixels, 3 units
    // and a step of 10 give 80.
    if (step != 0 && (nest == 1 || nest == 2))
        cw = width - step * (across - 1);
    else if (step != 0 && (nest == 3 || nest == 4))
        ch = height - step * (up - 1);

    bool failed = false, anyDrawn = false;
    for (int i = 0; i < across; ++i) {
        int left = rect.left + i * cw, right = left + cw;
        // Direction 1 steps from the left, 0 to 80, 10 to 90, 20 to 100; direction 2 steps from
        // the right in the same way. Later units cover earlier ones, so a strip of each earlier
        // unit stays in sight on the side the steps start from.
        if (step != 0 && nest == 1) {
            left = rect.left + i * step;
            right = i == across - 1 ? rect.right : left + cw;
        } else if (step != 0 && nest == 2) {
            right = rect.right - i * step;
            left = i == across - 1 ? rect.left : right - cw;
        }
        for (int j = 0; j < up; ++j) {
            int top = rect.top + j * ch, bottom = top + ch;
            if (step != 0 && nest == 3) {
                top = rect.top + j * step;
                bottom = j == up - 1 ? rect.bottom : top + ch;
            } else if (step != 0 && nest == 4) {
                bottom = rect.bottom - j * step;
                top = j == up - 1 ? rect.top : bottom - ch;
            }
            const CRect unit(left, top, right, bottom);
            if (!failed && images->DrawImage(this, pDC, pathList, imageName, unit, i == 0 && j == 0, 1, rotation)) {
                anyDrawn = true;
                continue;
            }
            // After one failure the picture is not tried again; the remaining units use the line
            // shape.
            failed = true;
            if (!DrawFacetLineShape(facet, shape(), unit)) {
                DrawNormalPolygon(facet);
                i = across;  // the polygon covers the whole facet
                break;
            }
        }
    }
    // Counts pictures only: a wall drawn wholly with line shapes leaves the mark cleared.
    if (anyDrawn && product)
        object->SetAttribute(VSA_IMAGE_DRAWN, 1);
}
