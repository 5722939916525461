// The geometry base, primitives, indexed sets and extrusion without drawing: the flag word,
// the index helpers, normals, texture rules, slice rules and bounding boxes.
#include "GLFixture.h"

#include "core/Box.h"
#include "core/CacheManager.h"
#include "core/Cone.h"
#include "core/Extrusion.h"
#include "core/Grid.h"
#include "core/IndexedFaceSet.h"
#include "core/IndexedLineSet.h"
#include "core/Prism.h"
#include "core/Shape.h"
#include "core/TalusceneModule.h"
#include "core/Texture.h"
#include "core/Vector.h"

#include "window/DynLinkLibrary.h"

#include <cmath>
#include <vector>

using scenetest::ExpectBox;

namespace {

// One bit of the flag word with its accessors as member pointers, so that a single loop can drive
// them all.
struct FlagCase {
    unsigned int bit;
    void (CVGeometry::*set)(int);
    unsigned int (CVGeometry::*get)() const;
    bool inverted;  // setting 1 clears the bit
};

// Three setters work backwards, for bits 0x20, 0x40 and 0x80: passing 1 clears the bit. The
// getters of the last two report the negative (IsNotVisible, IsNotSelectable) and so still follow
// the bit.
const FlagCase kFlagCases[] = {
    {0x4, &CVGeometry::SetAntialiasedFlag, &CVGeometry::IsAntialiased, false},
    {0x8, &CVGeometry::SetTransparentFlag, &CVGeometry::IsTransparent, false},
    {0x10, &CVGeometry::SetDropShadowFlag, &CVGeometry::IsDropShadowed, false},
    {0x20, &CVGeometry::SetVRMLCompliantFlag, &CVGeometry::IsVRMLCompliant, true},
    {0x40, &CVGeometry::SetVisibleFlag, &CVGeometry::IsNotVisible, true},
    {0x80, &CVGeometry::SetSelectableFlag, &CVGeometry::IsNotSelectable, true},
    {0x100, &CVGeometry::SetDataPointFlag, &CVGeometry::IsDataPointNode, false},
    {0x200, &CVGeometry::SetDetailPieSlice, &CVGeometry::IsDetailPieSlice, false},
    {0x400, &CVGeometry::SetGraphShapeFlag, &CVGeometry::IsGraphShape, false},
    {0x800, &CVGeometry::SetForceSortFlag, &CVGeometry::IsForceSorted, false},
    {0x1000, &CVGeometry::SetStippledFlag, &CVGeometry::IsStippled, false},
    {0x2000, &CVGeometry::SetAnnotationFlag, &CVGeometry::IsAnnotationNode, false},
    {0x4000, &CVGeometry::SetMarkerFlag, &CVGeometry::IsMarkerNode, false},
    {0x8000, &CVGeometry::SetTopoChartFlag, &CVGeometry::IsTopoChart, false},
    {0x10000, &CVGeometry::SetYAxisExtrusionFlag, &CVGeometry::IsYAxisExtrusion, false},
    {0x20000, &CVGeometry::SetPartialSelectionFlag, &CVGeometry::IsPartialSelection, false},
    {0x40000, &CVGeometry::SetPostJitterFlag, &CVGeometry::IsPostJitter, false},
};

// The protected index count of an indexed set.
class CountedSet : public CVIndexedLineSet {
public:
    void Info(int& polygons, int& largest) const { GetCoordInfo(polygons, largest); }
};

// Replaces the whole list, so that a field can be refilled several times within one test.
void SetIndices(CVMFInt32& field, std::initializer_list<int> values)
{
    field.RemoveAll();
    for (int v : values)
        field.Add(v);
}

}  // namespace

TEST(GeometryFlags, EachBitHasItsSetterAndGetter)
{
    for (const FlagCase& c : kFlagCases) {
        CVBox box;
        // A new geometry starts with the modified bit, 2, set and nothing else.
        EXPECT_EQ(box.GetFlags(), 2u) << std::hex << c.bit;
        // IsVRMLCompliant answers for the clear bit; every other getter for the set bit.
        const bool getterForSetBit = c.bit != 0x20;
        for (int on : {1, 0}) {
            (box.*c.set)(on);
            // Compares as exclusive or. For 0x40 with on = 1 the bit must be clear and
            // IsNotVisible 0; for 0x20 with on = 1 the bit is clear too, but IsVRMLCompliant must
            // be nonzero.
            const bool bitSet = (on != 0) != c.inverted;
            EXPECT_EQ(box.GetFlags() & c.bit, bitSet ? c.bit : 0u) << std::hex << c.bit << " " << on;
            EXPECT_EQ((box.*c.get)() != 0, getterForSetBit ? bitSet : !bitSet) << std::hex << c.bit << " " << on;
            // The rest of the word must stay at 2, so a setter that touches a neighbouring bit
            // fails here.
            EXPECT_EQ(box.GetFlags() & ~c.bit, 2u) << std::hex << c.bit;
        }
    }
}

TEST(GeometryFlags, ModifiedDropsTheCacheAndStippleValuesKeepTheirLowByte)
{
    CVIndexedFaceSet set;
    EXPECT_EQ(set.GetCrdIndex(), 0);
    EXPECT_EQ(set.GetCrdOverlayIndex(), 0);
    set.SetCachedFlag(1);
    // Either value drops the cached bit: 1 leaves just the modified bit (2), and 0 further down
    // leaves an empty word.
    set.SetModifiedFlag(1);
    EXPECT_EQ(set.GetFlags(), 2u);
    set.SetCachedFlag(1);
    set.SetModifiedFlag(0);
    EXPECT_EQ(set.GetFlags(), 0u);
    set.SetStippleIndex(0x1FF);
    set.SetStipplePercent(0x164);
    EXPECT_EQ(set.GetStippleIndex(), 0xFF);
    EXPECT_EQ(set.GetStipplePercent(), 0x64);
    set.SetForceSortFlag(1);
    set.SetMarkerFlag(1);
    set.SetAntialiasedFlag(1);
    // The answer is a mask, not 0 or 1: force-sort 0x800 plus antialiased 0x4. The marker bit
    // 0x4000 is set as well but does not ask for sorting.
    EXPECT_EQ(set.NeedsSorting(), 0x804u);
}

TEST(GeometryNormal, ComputeNormalByPointCount)
{
    struct Case {
        std::vector<Point3fStruct> points;
        int ccw;
        CVVector expected;
    };
    // Two points span no plane and give a zero vector. The result is not of unit length: the 2 x 2
    // square gives 8, twice its area, so callers that need a unit normal must scale it. With ccw 0
    // the clockwise triangle's normal is turned round to +z.
    const std::vector<Case> cases = {
        {{{0, 0, 0}, {1, 0, 0}}, 1, {0, 0, 0}},
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1, {0, 0, 1}},
        {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, 1, {0, 0, -1}},  // clockwise
        {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, 0, {0, 0, 1}},
        {{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 1, {0, 0, 8}},
        // Five points: the area vector over the edges 0-1, 1-2 and the closing edge 2-0, z negated.
        {{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 1, 0}}, 1, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        CVVector n;
        CVGeometry::ComputeNormal(c.points.data(), static_cast<int>(c.points.size()), c.ccw, n);
        EXPECT_NEAR(n.x, c.expected.x, 1e-6) << c.points.size();
        EXPECT_NEAR(n.y, c.expected.y, 1e-6) << c.points.size();
        EXPECT_NEAR(n.z, c.expected.z, 1e-6) << c.points.size() << " ccw " << c.ccw;
    }
}

TEST(IndexedSet, PolygonsStartsAndCountsOfTheIndexLists)
{
    CountedSet set;
    // The last polygon has no closing -1 and must still count. The second one starts at position
    // 4, just after the -1, and has 4 entries. The 6 expected for largest is the highest index
    // value, not the size of a polygon.
    SetIndices(set.coordIndex, {0, 1, 2, -1, 3, 4, 5, 6});
    int polygons = 0, largest = 0;
    set.Info(polygons, largest);
    EXPECT_EQ(polygons, 2);
    EXPECT_EQ(largest, 6);
    int start = -1, count = -1, empty = -1;
    set.GetCoordinateIndex(1, start, count);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(count, 4);
    set.GetCoordinateIndex(5, start, count);  // past the last -1: just after it
    EXPECT_EQ(start, 4);
    // With colorIndex empty the lookup falls back on the coordinate list, hence the same start of
    // 4, and empty tells the caller so.
    set.GetColorIndex(1, start, count, empty);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(empty, 1);
    // With one colour per polygon the polygon number is itself the position, so polygon 1 reads
    // the single entry at 1.
    set.colorPerVertex.SetValue(0);
    SetIndices(set.colorIndex, {7, 8});
    set.GetColorIndex(1, start, count, empty);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(empty, 0);
    SetIndices(set.coordIndex, {0, 1, 2});
    set.Info(polygons, largest);
    EXPECT_EQ(polygons, 1);
    EXPECT_EQ(largest, 2);

    CVIndexedLineSetDetail detail(&set, 0);
    SetIndices(set.coordIndex, {0, 1, -1, 5, 6, 7});
    CVIndexedLineSetDetail second(&set, 1);
    // The points exist only after ComputeDetails. Each gives its position in coordIndex and not
    // the value stored there: polygon 1 of {0, 1, -1, 5, 6, 7} covers positions 3 to 5, which hold
    // 5, 6 and 7.
    second.ComputeDetails();
    ASSERT_EQ(second.GetNumPoints(), 3);
    EXPECT_EQ(second.GetPoint(0)->GetCoordinateIndex(), 3);
    EXPECT_EQ(second.GetPoint(2)->GetCoordinateIndex(), 5);
    EXPECT_EQ(second.GetPoint(3), nullptr);
    CVPointSet points;
    // GetPickDetail hands over a new object that the caller must delete.
    std::unique_ptr<CVDetail> pointDetail(points.GetPickDetail(4));
    pointDetail->ComputeDetails();
    EXPECT_EQ(static_cast<CVPointSetDetail*>(pointDetail.get())->GetPoint(0)->GetCoordinateIndex(), 4);
}

TEST(IndexedSet, CachedBoxIsDroppedByTheModifiedFlag)
{
    auto* set = new CVIndexedFaceSet;
    set->Ref();
    auto* coordinates = new CVCoordinate;
    coordinates->point.Add(0, 0, 0);
    coordinates->point.Add(2, 4, 6);
    // No index refers to this point, so it must not enlarge the box.
    coordinates->point.Add(9, 9, 9);
    set->coord.SetValue(coordinates);
    SetIndices(set->coordIndex, {0, 1, -1});
    CVBox3f box;
    set->ComputeBoundingBox(nullptr, nullptr, &box);
    ExpectBox(box, {1, 2, 3}, {2, 4, 6});
    EXPECT_TRUE(set->IsCached());
    coordinates->point[1] = Point3fStruct{4, 4, 4};
    CVBox3f same;
    set->ComputeBoundingBox(nullptr, nullptr, &same);
    ExpectBox(same, {1, 2, 3}, {2, 4, 6});  // the cache, until the caller says it changed
    set->SetModifiedFlag(1);
    CVBox3f fresh;
    set->ComputeBoundingBox(nullptr, nullptr, &fresh);
    // The corners are now (0, 0, 0) and (4, 4, 4), which gives centre 2 and size 4 on each axis.
    ExpectBox(fresh, {2, 2, 2}, {4, 4, 4});
    set->Unref();
}

TEST(IndexedFaceSet, GeneratedTextureAxesFollowTheFlattestExtent)
{
    struct Case {
        float dx, dy, dz;
        int s, t;
    };
    // Axes are numbered 0 for x, 1 for y and 2 for z. The axis with the smallest extent is left
    // out: for 2, 3, 4 that is x, so s runs along z and t along y.
    const Case cases[] = {
        {1, 0, 1, 0, 2},  // XZ plane: s from x, t from z
        {0, 1, 1, 2, 1},  // YZ plane: s from z, t from y
        {1, 1, 0, 0, 1},  // XY plane
        {2, 3, 4, 2, 1},
    };
    for (const Case& c : cases) {
        int s = -1, t = -1;
        CVIndexedFaceSet::TextureAxes(c.dx, c.dy, c.dz, s, t);
        EXPECT_EQ(s, c.s) << c.dx << c.dy << c.dz;
        EXPECT_EQ(t, c.t) << c.dx << c.dy << c.dz;
    }
}

TEST(IndexedLineSet, StylesOutsideThreeToFortySevenDrawSolid)
{
    struct Case {
        int style;
        bool stippled;
        int factor;
        unsigned short pattern;
    };
    // GL stretches each of the 16 pattern bits by the factor, so style 20 with factor 6 repeats
    // after 96 pixels. For styles 2 and 48 the two outputs are not checked, as a solid line has no
    // use for them.
    const Case cases[] = {{2, false, 0, 0},      {48, false, 0, 0},     {3, true, 1, 0xCCCC},
                          {20, true, 6, 0xAFFE}, {34, true, 1, 0xAAAA}, {47, true, 4, 0xAB56}};
    for (const Case& c : cases) {
        int factor = 0;
        unsigned short pattern = 0;
        EXPECT_EQ(CVIndexedLineSet::GetLineStipple(c.style, factor, pattern), c.stippled) << c.style;
        if (c.stippled) {
            EXPECT_EQ(factor, c.factor) << c.style;
            EXPECT_EQ(pattern, c.pattern) << c.style;
        }
    }
}

TEST(Texture, PowerOfTwoHelpers)
{
    struct Case {
        int n, closest, isPower;
    };
    // Closest means rounded down: 1000 gives 512 although 1024 is nearer. 0 gives 1, so the result
    // can serve as a size, yet 0 itself does not pass as a power of two.
    const Case cases[] = {{1, 1, 1}, {3, 2, 0}, {1000, 512, 0}, {4096, 4096, 1}, {5000, 4096, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CVTexture::GetClosestPowerOfTwo(c.n), c.closest) << c.n;
        EXPECT_EQ(CVTexture::IsPowerOfTwo(c.n), c.isPower) << c.n;
    }
}

TEST(Sphere, PrecisionBySize)
{
    // The slice count grows in steps with the size. The sign is ignored, and size 0 still gets the
    // lowest count, 12.
    const std::pair<float, int> cases[] = {{0.03f, 12}, {0.04f, 16}, {0.05f, 24}, {0.08f, 36},
                                           {0.2f, 48},  {-0.2f, 48}, {0.0f, 12}};
    for (auto [size, slices] : cases)
        EXPECT_EQ(CVSphere::CalculateSpherePrecision(size), slices) << size;
}

TEST(Primitives, BoundingBoxesAreCentredOnTheOrigin)
{
    CVBox box;
    box.size.SetValue(1, 2, 3);
    CVDiamond diamond;
    diamond.size.SetValue(-1, -1, -1);  // a wire frame bounds its absolute size
    CVCone cone;
    cone.bottomRadius.SetValue(0.5f);
    cone.height.SetValue(-3.0f);
    CVCylinder cylinder;
    CVSphere sphere;
    sphere.radius.SetValue(-0.25f);
    CVPrism prism;
    CVDisc disc;
    disc.size.SetValue(4, 2, 0);
    CVLineBox lineBox;
    lineBox.size.SetValue(-1, 1, 1);
    struct Case {
        CVGeometry* geometry;
        Point3fStruct size;
    };
    // Sizes are full extents, so a radius counts twice: the cone's 0.5 gives width 1 and the
    // sphere's -0.25 gives 0.5. Negative dimensions count by their absolute value, as with the
    // cone's height of -3.
    const Case cases[] = {{&box, {1, 2, 3}},      {&diamond, {1, 1, 1}},   {&cone, {1, 3, 1}},
                          {&cylinder, {2, 2, 2}}, {&sphere, {0.5f, 0.5f, 0.5f}}, {&prism, {2, 2, 2}},
                          {&disc, {4, 2, 0}},     {&lineBox, {1, 1, 1}}};
    for (const Case& c : cases) {
        CVBox3f bounds;
        c.geometry->ComputeBoundingBox(nullptr, nullptr, &bounds);
        ExpectBox(bounds, {0, 0, 0}, c.size);
    }
    // A picked number is mapped to a part differently by each shape: 5 is part 2 of the box, part
    // 0 of the cone and part 1 of the cylinder. The sphere has no parts and returns null.
    std::unique_ptr<CVDetail> boxDetail(box.GetPickDetail(5));
    EXPECT_EQ(static_cast<CVBoxDetail*>(boxDetail.get())->GetPart(), 2);
    std::unique_ptr<CVDetail> coneDetail(cone.GetPickDetail(5));
    EXPECT_EQ(static_cast<CVConeDetail*>(coneDetail.get())->GetPart(), 0);
    std::unique_ptr<CVDetail> cylinderDetail(cylinder.GetPickDetail(5));
    EXPECT_EQ(static_cast<CVCylinderDetail*>(cylinderDetail.get())->GetPart(), 1);
    EXPECT_EQ(sphere.GetPickDetail(0), nullptr);
    // A grid left at its defaults adds nothing, so the box must remain empty.
    CVGrid grid;
    CVBox3f none;
    grid.ComputeBoundingBox(nullptr, nullptr, &none);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(Extrusion, ZAxesOfStraightAndBentSpines)
{
    struct Case {
        std::vector<Point3fStruct> spine;
        CVVector z;  // of the first point
    };
    // A spine running down flips the axis to -z. In the bend, (0, 1, 0) x (-1, 0, 0) gives (0, 0,
    // 1). The repeated point makes a segment of length zero, which has no direction of its own and
    // must not spoil the axis.
    const std::vector<Case> cases = {
        {{{0, 0, 0}, {0, 1, 0}}, {0, 0, 1}},
        {{{0, 0, 0}, {0, -1, 0}}, {0, 0, -1}},
        {{{0, 0, 0}, {1, 0, 0}}, {0, 0, 1}},
        {{{0, 0, 0}, {0, 0, 0}, {0, 2, 0}}, {0, 0, 1}},  // a repeated point, then straight up
        // A bend in the XY plane: Z is (spine[2] - spine[1]) x (spine[0] - spine[1]), normalised.
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        CVExtrusion extrusion;
        for (const Point3fStruct& p : c.spine)
            extrusion.spine.Add(p);
        // ComputeZAxes writes one axis per spine point into the caller's array, so the array must
        // be sized first.
        std::vector<CVVector> z(c.spine.size());
        extrusion.ComputeZAxes(z.data());
        // In these cases the axis is the same along the whole spine, so each point is held against
        // the value for the first.
        for (const CVVector& axis : z) {
            EXPECT_NEAR(axis.x, c.z.x, 1e-5);
            EXPECT_NEAR(axis.y, c.z.y, 1e-5);
            EXPECT_NEAR(axis.z, c.z.z, 1e-5);
        }
    }
}

TEST(Extrusion, TextureRepeatsByLengthRatio)
{
    struct Case {
        int notCompliant;
        float spine, cross, fs, ft;
    };
    // When not compliant, the repeats follow spine length against cross-section length: 10 to 1
    // repeats t ten times, 10 to 20 leaves both at 1, and 10 to 200 raises s to 4 and lowers t to
    // 0.15. In compliant mode the same 10 to 1 stays at 1 and 1.
    const Case cases[] = {{1, 10, 1, 1, 10}, {1, 10, 20, 1, 1}, {1, 10, 200, 4, 0.15f}, {0, 10, 1, 1, 1}};
    for (const Case& c : cases) {
        float fs = 0, ft = 0;
        CVExtrusion::TextureRepeats(c.notCompliant, c.spine, c.cross, fs, ft);
        EXPECT_FLOAT_EQ(fs, c.fs) << c.spine << "/" << c.cross;
        EXPECT_NEAR(ft, c.ft, 1e-6) << c.spine << "/" << c.cross;
    }
}

TEST(Extrusion, EmptyCrossSectionBecomesTheSquareAndBoundsFromTheGeometryPass)
{
    CVExtrusion extrusion;
    extrusion.spine.Add(0, 0, 0);
    extrusion.spine.Add(0, 3, 0);
    CVBox3f box;
    extrusion.ComputeBoundingBox(nullptr, nullptr, &box);
    // Measuring the box fills in the missing cross section: a closed square of side 2, whose fifth
    // point repeats the first. With the spine from y = 0 to 3 this gives size 2, 3, 2 around y =
    // 1.5.
    ASSERT_EQ(extrusion.crossSection.GetNum(), 5);
    EXPECT_FLOAT_EQ(extrusion.crossSection[0].x, -1);
    EXPECT_FLOAT_EQ(extrusion.crossSection[2].y, -1);
    ExpectBox(box, {0, 1.5f, 0}, {2, 3, 2});
    // A change without the modified flag keeps the old box until the next render.
    extrusion.spine[1] = Point3fStruct{0, 5, 0};
    CVBox3f again;
    extrusion.ComputeBoundingBox(nullptr, nullptr, &again);
    ExpectBox(again, {0, 1.5f, 0}, {2, 3, 2});
}

TEST(Extrusion, NormalIndexesWrapOnClosedDirections)
{
    CVExtrusion extrusion;
    // Four spine points make three rows of faces. The cross section's last point repeats its
    // first, which is what marks it as closed.
    for (int i = 0; i < 4; ++i)
        extrusion.spine.Add(0, static_cast<float>(i), 0);
    for (auto [x, z] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}})
        extrusion.crossSection.Add(x, z);
    int faces[4];
    // Open spine, closed cross section (4 points, segments 0..2).
    extrusion.CalcNormalIndexes(0, 0, faces);
    // A face's index is its segment plus 4 times its row; the stride is the number of
    // cross-section points, not of segments. At the first point the previous segment wraps round
    // to 2, while the open spine has no earlier row and uses row 0 twice.
    EXPECT_EQ(faces[0], 2 + 4 * 0);
    EXPECT_EQ(faces[1], 2 + 4 * 0);
    EXPECT_EQ(faces[2], 0);
    EXPECT_EQ(faces[3], 0);
    // At the far end the next segment wraps to 0 and the row is held at the last one, 2, so the
    // indexes are 10 and 8.
    extrusion.CalcNormalIndexes(3, 3, faces);
    EXPECT_EQ(faces[0], 2 + 4 * 2);
    EXPECT_EQ(faces[2], 0 + 4 * 2);
    // Three rows of four. The fourth slot of each row stays zero because segments run from 0 to 2.
    // Face (1, 1) is entry 5, (0, 1, 0), and face (1, 0) is entry 4, (1, 0, 0).
    const CVVector normals[12] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                  {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    const CVVector flat = extrusion.CalcAveragedNormal(1, 1, normals, 0, 3);
    EXPECT_FLOAT_EQ(flat.y, 1);  // C = face (1, 1): its own normal
    const CVVector across = extrusion.CalcAveragedNormal(1, 1, normals, 2, 2);
    EXPECT_FLOAT_EQ(across.x, 0.5f);  // (B + C) / 2 with B = face (1, 0)
    EXPECT_FLOAT_EQ(across.y, 0.5f);
    // This pair of selectors matches no averaging rule and gives a zero vector, so a caller cannot
    // count on unit length.
    const CVVector none = extrusion.CalcAveragedNormal(1, 1, normals, 3, 5);
    EXPECT_FLOAT_EQ(none.Length(), 0);
}

TEST(TalusceneModule, InitDllJoinsTheChainAndTheLockAnswersUnload)
{
    std::unique_ptr<CDynLinkLibrary> library(InitDLL());
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->m_hModule, GetModuleHandle("taluscene.DLL"));
    library.release();  // the module's end deletes it
    // The results read as COM's S_OK and S_FALSE: 0 allows unloading and 1, while the lock is set,
    // refuses it.
    EXPECT_EQ(DllCanUnloadNow(), 0);
    SetDllLockedFlag();
    EXPECT_EQ(DllCanUnloadNow(), 1);
    ClearDllLockedFlag();
    EXPECT_EQ(DllCanUnloadNow(), 0);

    // Detaching tears down the module's shared state: the cache manager is gone and InitDLL
    // returns null.
    TalusceneDllMain(GetModuleHandle("taluscene.DLL"), DLL_PROCESS_DETACH, nullptr);
    EXPECT_EQ(CVGetCacheManagerPtr(), nullptr);
    EXPECT_EQ(InitDLL(), nullptr);
    // The module has to be attached again because later tests in this process depend on it. The
    // name lookup below shows that nodes work after the restart.
    ASSERT_TRUE(TalusceneDllMain(GetModuleHandle("taluscene.DLL"), DLL_PROCESS_ATTACH, nullptr));
    ASSERT_NE(CVGetCacheManagerPtr(), nullptr);
    CVBox named;
    named.SetName("again");
    EXPECT_EQ(CVNode::NameToNode("again"), &named);
}
