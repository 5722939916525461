/*
 * Pins down the solid model's numeric conventions with small hand-worked cases: axis directions,
 * the unit box, window mapping, number reading, rounding, caps, sines and nesting directions. Each
 * test builds its own inputs and states the expected numbers outright. Vectors stand to the left
 * of matrices, so a chain of products applies from left to right. Computed coordinates are
 * compared within a tolerance, while counts, pixels and table values must match exactly.
 */
#include "MBounding.h"
#include "MMatrix.h"
#include "MNumbers.h"
#include "MPolygon.h"
#include "MRoundOff.h"
#include "MTrig.h"
#include "PCapConverter.h"
#include "PObject.h"
#include "PRep.h"
#include "VWindowConversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// Compares x, y and z only; a test that depends on the fourth component must check it itself.
void ExpectNear(const MVector3D& actual, double x, double y, double z)
{
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
    EXPECT_NEAR(actual.z, z, 1e-9);
}

TEST(MatrixTest, PitchNinetyLooksDownOnTheFloorPlane)
{
    MMatrix camera;
    camera.Rotate(90, 0, 0);
    // The top of an object comes nearest the viewer; the depth runs up the screen.
    ExpectNear(MVector3D(0, 1, 0) * camera, 0, 0, -1);
    ExpectNear(MVector3D(0, 0, 1) * camera, 0, 1, 0);
    // A yaw of 90 brings the left side, -x, to -z, the same end of the depth axis the pitch gave
    // the top.
    MMatrix side;
    side.Rotate(0, 90, 0);
    ExpectNear(MVector3D(-1, 0, 0, 0) * side, 0, 0, -1);
}

TEST(MatrixTest, InverseUndoesScaleTurnAndMove)
{
    MMatrix m;
    // With unequal scales the transpose of the matrix is not its inverse, so a shortcut that holds
    // for pure turns fails here.
    m.Scale(2, 3, 4).Rotate(10, 20, 30).Translate(5, -6, 7);
    const MVector3D p(0.3, 0.7, -1.1);
    ExpectNear(p * m * m.Inverse(), 0.3, 0.7, -1.1);
}

TEST(PObjectTest, FacesPointOutwardAndEdgesAreEachUniqueOnce)
{
    PObject box(1);
    box.SetValue(PObject::width, 2);
    box.SetValue(PObject::height, 1);
    box.SetValue(PObject::depth, 0.5);
    // The facets lie in a unit box from 0 to 1 whatever extents were set above, so its centre is
    // fixed.
    const MVector3D centre(0.5, 0.5, 0.5);
    int uniqueEdges = 0;
    ASSERT_EQ(box.GetReps().size(), 6u);
    for (const PRep* rep : box.GetReps()) {
        const PFacet* facet = dynamic_cast<const PFacet*>(rep);
        ASSERT_TRUE(facet);
        const MVector3D a = facet->GetVertex(0), b = facet->GetVertex(1), c = facet->GetVertex(2);
        // The sign of this cross product follows the vertex order: a facet listed the other way
        // round would point inward and fail below.
        MVector3D normal = (a - b).CrossProduct(c - b);
        normal.Normalize();
        EXPECT_GT(normal * (b - centre), 0) << "side " << facet->GetSide();
        for (int i = 0; i < facet->GetNumVertices(); ++i)
            uniqueEdges += facet->HasUniqueEdge(i);
    }
    // A box has 12 edges, each shared by two of its six facets; counting every facet's edges would
    // give 24.
    EXPECT_EQ(uniqueEdges, 12);
}

TEST(PObjectTest, GlobalMatrixPlacesTheUnitBoxInTheParent)
{
    PObject parent(1), child(1);
    parent.SetValue(PObject::posX, 10);
    child.SetParent(&parent);
    child.SetValue(PObject::posX, 1);
    child.SetValue(PObject::posY, 2);
    child.SetValue(PObject::width, 3);
    child.SetValue(PObject::height, 4);
    child.SetValue(PObject::depth, 5);
    // The far corner adds up per axis: x is 10 + 1 + 3 = 14, y is 2 + 4 = 6 and z is 0 + 5 = 5.
    ExpectNear(MVector3D(1, 1, 1) * child.GetGlobalMatrix(), 14, 6, 5);
    child.SetValue(PObject::rotY, 90);
    // Turned a quarter about y, its own x runs along the parent's z.
    ExpectNear(child.GetRotatedMove(MVector3D(1, 0, 0, 0)), 0, 0, 1);
}

TEST(PObjectTest, AShelfWithAStackHeightLimitHasAStackLimitLine)
{
    PObject shelf(1);
    shelf.SetValue(PObject::fixtureType, 2);
    shelf.SetValue(PObject::height, 0.02);
    EXPECT_EQ(shelf.GetReps().size(), 6u);
    // The same object is asked again after this write, so its list of reps must follow the change;
    // the line comes after the six facets.
    shelf.SetValue(PObject::stackHeightLimit, 0.3);
    ASSERT_EQ(shelf.GetReps().size(), 7u);
    const PSegment* line = dynamic_cast<const PSegment*>(shelf.GetReps()[6]);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->IsStackLimitLine());
    // The limit counts from the shelf's top: 0.02 + 0.3 = 0.32. The vertex needs the global matrix
    // to become a real height.
    EXPECT_NEAR((line->GetVertex(0) * shelf.GetGlobalMatrix()).y, 0.32, 1e-9);
}

TEST(WindowConversionTest, ScaleToFitCentresTheWorldInThePage)
{
    VWindowConversion conversion;
    // At 100 pixels per unit the picture is 200 by 100, which leaves 50 pixels free above and
    // below.
    conversion.ScaleToFit(MBoundingRect(0, 0, 2, 1), CRect(0, 0, 200, 200));
    EXPECT_EQ(conversion.Convert(MVector3D(0, 0, 0)), CPoint(0, 150));
    EXPECT_EQ(conversion.Convert(MVector3D(2, 1, 0)), CPoint(200, 50));
    ExpectNear(conversion.Convert(CPoint(100, 100)), 1, 0.5, 0);
    EXPECT_EQ(conversion.Convert(MBoundingRect(0, 0, 2, 1)), CRect(0, 50, 200, 150));
}

TEST(PolygonTest, BandAroundALineHoldsPointsWithinHalfItsWidth)
{
    // A width of 1.0 reaches 0.5 to each side of the line, so 0.4 is inside and 0.6 outside.
    MPolygon band(MVector2D(0, 0), MVector2D(10, 0), 1.0);
    EXPECT_TRUE(band.Contains(MVector2D(5, 0.4)));
    EXPECT_FALSE(band.Contains(MVector2D(5, 0.6)));
    // The square lies at z 3 but is asked about a 2D point: only x and y decide.
    MPolygon3D square(4);
    square.SetVertex(0, MVector3D(0, 0, 3));
    square.SetVertex(1, MVector3D(1, 0, 3));
    square.SetVertex(2, MVector3D(1, 1, 3));
    square.SetVertex(3, MVector3D(0, 1, 3));
    EXPECT_TRUE(square.Contains(MVector2D(0.5, 0.5)));
    EXPECT_FALSE(square.Contains(MVector2D(1.5, 0.5)));
}

}  // namespace

// Commas and white space separate numbers. Words such as nan and inf are refused, and 0x10 yields
// nothing, neither 0 nor 16, so a plain strtod would not satisfy these cases.
TEST(NumbersTest, ReadFloatReadsSuccessiveNumbersAndStopsWhereNoneFollows)
{
    struct {
        const char* line;
        std::vector<double> numbers;  // what successive reads give before the first refusal
    } cases[] = {
        {"0 0 10 5\n", {0, 0, 10, 5}},
        {"  -1.5,\t2e1 .25\r\n", {-1.5, 20, 0.25}},
        {"3 4 x 5", {3, 4}},
        {"REM 1 2", {}},
        {"1 nan inf", {1}},
        {"0x10 2", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        int position = 0;
        double value = 0;
        std::vector<double> read;
        // ReadFloat moves the position on after each number, and the first refusal ends the loop:
        // the 5 behind the x is never read.
        while (ReadFloat(c.line, position, value))
            read.push_back(value);
        EXPECT_EQ(read, c.numbers) << c.line;
    }
}

// Adding 0.5 and taking the floor would turn -2.5 into -2, not -3. Values beyond the int range
// must clamp, since casting them directly is undefined.
TEST(RoundOffTest, RoundsHalvesAwayFromZeroAndStopsAtTheLimits)
{
    struct Case {
        double value;
        int rounded;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-0.4, 0}, {0.0, 0}, {1e12, INT_MAX}, {-1e12, INT_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(MRoundOff(c.value), c.rounded) << c.value;
}

TEST(CapConverterTest, CapsTurnAQuarterMoreAboutZAndStandOnTheFacings)
{
    struct Case {
        float rz, ry, rx, capRz;
    };
    // The turn about z wraps: 180 + 90 = 270 is reported as -90. Position and size are the same in
    // all four cases, so the turns do not affect them.
    for (const Case& c : {Case{0, 0, 0, 90}, Case{90, 0, 0, 180}, Case{180, 10, 20, -90}, Case{-90, 0, 0, 0}}) {
        PCapConverter caps;
        caps.SetTranslation(c.rz, c.ry, c.rx);
        caps.SetFacings(3, 2, 0);
        caps.SetUnitSize(0.1f, 0.3f, 0.2f);
        float rz, ry, rx, x, y, z, w, h, d;
        caps.GetCapMetrics(rz, ry, rx, x, y, z, w, h, d);
        EXPECT_FLOAT_EQ(rz, c.capRz) << c.rz;
        EXPECT_FLOAT_EQ(ry, c.ry);
        EXPECT_FLOAT_EQ(rx, c.rx);
        EXPECT_FLOAT_EQ(x, 0);
        EXPECT_FLOAT_EQ(y, 0.7f);  // on two units of 0.3, and a unit's width of 0.1 turned below
        EXPECT_FLOAT_EQ(z, 0);
        // Width and height change places because the cap is turned a quarter: the unit's 0.3
        // height becomes the cap's width.
        EXPECT_FLOAT_EQ(w, 0.3f);
        EXPECT_FLOAT_EQ(h, 0.1f);
        EXPECT_FLOAT_EQ(d, 0.2f);
    }
}

TEST(SinCos, WholeDegreesComeFromTablesExactAtTheQuarterTurnsAndOtherAnglesAreComputed)
{
    InitSinCos();
    InitSinCos();  // a second call changes nothing
    const double toRadians = 3.14159265358979323846 / 180.0;
    // The quarter turns and the sines of 30 degrees and their mirrors are exact, whatever turn
    // the angle is given in.
    struct {
        float degrees;
        float sine;
        float cosine;
    } exact[] = {
        {0.0f, 0.0f, 1.0f},    {90.0f, 1.0f, 0.0f},    {180.0f, 0.0f, -1.0f}, {-90.0f, -1.0f, 0.0f},
        {270.0f, -1.0f, 0.0f}, {-180.0f, 0.0f, -1.0f}, {450.0f, 1.0f, 0.0f},  {-720.0f, 0.0f, 1.0f},
    };
    // Exact equality is meant: std::sin of pi as a double is tiny but not 0, so a computed value
    // would fail at 180 degrees.
    for (const auto& c : exact) {
        EXPECT_EQ(MSin(c.degrees), c.sine) << c.degrees;
        EXPECT_EQ(MCos(c.degrees), c.cosine) << c.degrees;
    }
    for (float degrees : {30.0f, 150.0f, -330.0f})
        EXPECT_EQ(MSin(degrees), 0.5f) << degrees;
    for (float degrees : {60.0f, -60.0f, 300.0f})
        EXPECT_EQ(MCos(degrees), 0.5f) << degrees;
    // Other whole degrees and angles between them: the computed values.
    for (float degrees : {45.0f, 12.5f, -100.25f, 359.0f, 1.0e6f}) {
        EXPECT_NEAR(MSin(degrees), std::sin(degrees * toRadians), 1e-6) << degrees;
        EXPECT_NEAR(MCos(degrees), std::cos(degrees * toRadians), 1e-6) << degrees;
    }
}

#include "MMatrixManager.h"
#include "PNesting.h"

// Directions pair up as opposites: 1 and 2 along x, 3 and 4 along y, 5 and 6 along z. A value
// outside 0 to 6, such as 9, comes back unchanged even under a turn.
TEST(Nesting, DirectionsFollowTheProductsTurn)
{
    for (int d = 0; d <= 6; ++d)
        EXPECT_EQ(PNesting::GetTransformedNestingDirection(d, 0, 0, 0), d);
    EXPECT_EQ(PNesting::GetTransformedNestingDirection(9, 0, 90, 0), 9);
    // A quarter turn about y takes the x directions onto z, opposite ones onto opposite ones,
    // and leaves y alone; about z it takes x onto y.
    const int right = PNesting::GetTransformedNestingDirection(2, 0, 90, 0);
    const int left = PNesting::GetTransformedNestingDirection(1, 0, 90, 0);
    EXPECT_TRUE(right == 5 || right == 6);
    // Both must lie on z and differ, as 5 + 6 = 11.
    EXPECT_EQ(left + right, 11);
    EXPECT_EQ(PNesting::GetTransformedNestingDirection(3, 0, 90, 0), 3);
    const int up = PNesting::GetTransformedNestingDirection(2, 90, 0, 0);
    EXPECT_TRUE(up == 3 || up == 4);
    EXPECT_EQ(PNesting::GetTransformedNestingDirection(5, 0, 180, 0), 6);

    MMatrixManager turn;
    turn.SetYaw(90);
    MMatrix expected;
    // Rotate takes the turn about x first, whereas the nesting call above takes the one about z
    // first; yaw is second in both.
    expected.Rotate(0, 90, 0);
    EXPECT_TRUE(turn.GetMatrix() == expected);
}
