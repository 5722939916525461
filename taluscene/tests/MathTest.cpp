/*
 * Checks the vector, matrix, quaternion, rotation, plane, ray and box arithmetic against results
 * worked out by hand. The tests share no state: each builds its own values, runs one or a few
 * operations and compares the parts. Comparisons are exact where the result is a whole number or a
 * set fallback, and have a small tolerance where roots, trigonometry or decimal fractions come in.
 * Much of the table data is degenerate input, such as zero vectors, opposite directions, a
 * singular matrix and empty boxes, because callers rely on the definite values returned there.
 */
#include "core/Box3f.h"
#include "core/Matrix.h"
#include "core/Plane.h"
#include "core/Quaternion.h"
#include "core/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kMathPi = 3.14159265f;

// The tolerance is absolute, so it suits components around unit size. A failure is reported at
// these lines, not at the caller's, so the test name has to tell which check it was.
void ExpectVector(const CVVector& v, float x, float y, float z, float tolerance = 1e-5f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// The corners come from ComputeMinMax because a box holds a size and a centre rather than its two
// corners.
void ExpectBoxCorners(const CVBox3f& box, Point3fStruct lower, Point3fStruct upper)
{
    Point3fStruct lo, hi;
    box.ComputeMinMax(lo, hi);
    EXPECT_NEAR(lo.x, lower.x, 1e-5f);
    EXPECT_NEAR(lo.y, lower.y, 1e-5f);
    EXPECT_NEAR(lo.z, lower.z, 1e-5f);
    EXPECT_NEAR(hi.x, upper.x, 1e-5f);
    EXPECT_NEAR(hi.y, upper.y, 1e-5f);
    EXPECT_NEAR(hi.z, upper.z, 1e-5f);
}

// The first Union turns the empty box into a box of zero size at the lower corner, the second
// stretches it to the upper one.
CVBox3f BoxOf(Point3fStruct lower, Point3fStruct upper)
{
    CVBox3f box;
    box.Union(lower);
    box.Union(upper);
    return box;
}

}  // namespace

TEST(Vector, NormalizeReturnsTheReciprocalLength)
{
    struct Case {
        CVVector in;
        float result;
        CVVector out;
    };
    // The return value is one over the old length: (3, 4, 0) has length 5 and gives 0.2. A zero
    // vector has no reciprocal length, so it returns 0 and stays zero instead of filling with NaN.
    const Case cases[] = {
        {CVVector(3, 4, 0), 0.2f, CVVector(0.6f, 0.8f, 0)},
        {CVVector(0, 0, 0), 0, CVVector(0, 0, 0)},
        {CVVector(0, 0, -2), 0.5f, CVVector(0, 0, -1)},
    };
    for (const Case& c : cases) {
        CVVector v = c.in;
        EXPECT_NEAR(v.Normalize(), c.result, 1e-6f);
        ExpectVector(v, c.out.x, c.out.y, c.out.z);
    }
    CVVector zero(0, 0, 0);
    ExpectVector(!zero, 0, 0, 0);
}

TEST(Vector, ProductsAnglesAndRotation)
{
    const CVVector x(1, 0, 0), y(0, 1, 0);
    // Between vectors * is the cross product and % the dot product (4 + 10 + 18 = 32). Both
    // operators have the same precedence in C++, so expressions mixing them need brackets.
    ExpectVector(x * y, 0, 0, 1);
    EXPECT_FLOAT_EQ(CVVector(1, 2, 3) % CVVector(4, 5, 6), 32);
    EXPECT_NEAR(x.Angle(y), kMathPi / 2, 1e-6f);
    // An angle to a zero vector is defined as 0, so callers need not test for it first.
    EXPECT_EQ(x.Angle(CVVector(0, 0, 0)), 0);
    // AngleNorm takes its vectors as already normalized. The dot product here is 2, for which acos
    // alone would give NaN.
    EXPECT_EQ(x.AngleNorm(CVVector(2, 0, 0)), 0);  // dot outside -1..1
    // Opposite directions count as parallel; the vector in the next check is about 6 degrees off
    // and does not.
    EXPECT_TRUE(x.IsParallel(CVVector(-1, 0, 0)));
    EXPECT_FALSE(x.IsParallel(CVVector(0.99f, 0.1f, 0)));
    EXPECT_TRUE(CVVector(1, 2, 3) == CVVector(1, 2, 3.00000005f));
    EXPECT_FALSE(CVVector(1, 2, 3) == CVVector(1, 2, 3.001f));
    // A positive angle turns counter-clockwise seen from the tip of the axis: x goes to y about z.
    ExpectVector(x.Rotate(CVVector(0, 0, 1), kMathPi / 2), 0, 1, 0);
    // Projection onto n.x = d.
    ExpectVector(CVVector(1, 2, 3).Project(CVPlane(CVVector(0, 0, 1), 1)), 1, 2, 1);
}

TEST(Matrix, OpenGlOrderIsTransposedOnTheWayIn)
{
    // OpenGL stores matrices column by column, so the translation (7, 8, 9) sits in elements 12 to
    // 14. CVMatrix is indexed [row][column] and has it in the last column.
    const float gl[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
    CVMatrix m;
    m.SetValue(gl);
    EXPECT_EQ(m[0][3], 7);  // element 12 of the array
    EXPECT_EQ(m[1][3], 8);
    EXPECT_EQ(m[2][3], 9);
    CVVector p;
    m.MultVecMatrix(CVVector(1, 1, 1), p);
    ExpectVector(p, 8, 9, 10);
    // Directions leave the translation out, where the point above became (8, 9, 10).
    m.MultDirMatrix(CVVector(1, 1, 1), p);
    ExpectVector(p, 1, 1, 1);
    TexCoord2fStruct st;
    // A texture coordinate is moved as a point in the plane: (1 + 7, 2 + 8) = (8, 10).
    m.MultVecMatrix(TexCoord2fStruct{1, 2}, st);
    EXPECT_EQ(st.s, 8);
    EXPECT_EQ(st.t, 10);
}

TEST(Matrix, ProductAndInverse)
{
    MatrixStruct a = {{{2, 0, 0, 1}, {0, 3, 0, 2}, {0, 0, 4, 3}, {0, 0, 0, 1}}};
    const CVMatrix m(a);
    const CVMatrix product = m * m.Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product[r][c], r == c ? 1 : 0, 1e-6f);
    // A product, row by column.
    MatrixStruct b = {{{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    const CVMatrix mb = m * CVMatrix(b);
    // Row 0 of m times column 1 of b is 2 * 2 = 4. The factors the other way round would give 6
    // here and 5 in [0][3], so these two elements pin down the order.
    EXPECT_EQ(mb[0][1], 4);
    EXPECT_EQ(mb[0][3], 1);
}

TEST(Matrix, SingularInverseIsTheAdjugate)
{
    // Rank 3: the adjugate of a rank-3 matrix is non-zero and returned undivided.
    MatrixStruct s = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}}};
    // The determinant is 0, and the one non-zero cofactor is the one at [3][3]. A caller gets no
    // error from a singular matrix, just a result that is not an inverse.
    const CVMatrix inverse = CVMatrix(s).Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(inverse[r][c], (r == 3 && c == 3) ? 1 : 0) << r << "," << c;
}

TEST(Quaternion, HamiltonProductAndAxisAngle)
{
    CVQuaternion qx, qy;
    qx.Set(CVVector(1, 0, 0), kMathPi / 2);
    qy.Set(CVVector(0, 1, 0), kMathPi / 2);
    // Each factor has sine and cosine of 45 degrees, so every product term is 0.5. The sign of z
    // shows the order: qy * qx would give -0.5.
    const CVQuaternion q = qx * qy;
    const float h = 0.5f;
    EXPECT_NEAR(q.x, h, 1e-6f);
    EXPECT_NEAR(q.y, h, 1e-6f);
    EXPECT_NEAR(q.z, h, 1e-6f);
    EXPECT_NEAR(q.w, h, 1e-6f);
    CVVector axis;
    float angle;
    // With no rotation the axis is undefined, and Get hands back a zero vector that must not be
    // used as a direction.
    CVQuaternion::MultIdentity.Get(axis, angle);
    EXPECT_EQ(angle, 0);
    ExpectVector(axis, 0, 0, 0);
    qx.Get(axis, angle);
    EXPECT_NEAR(angle, kMathPi / 2, 1e-6f);
    ExpectVector(axis, 1, 0, 0);
}

TEST(Quaternion, VectorPartOperations)
{
    CVQuaternion q(3, 4, 0, 9);
    // Just x, y and z count: sqrt(9 + 16) = 5, with w left out. The length itself is returned,
    // unlike CVVector::Normalize, which returns its reciprocal.
    EXPECT_FLOAT_EQ(q.Normalize(), 5);
    EXPECT_FLOAT_EQ(q.w, 9);  // kept
    // Addition is for the vector parts; w becomes 0 whatever the operands hold.
    const CVQuaternion sum = CVQuaternion(1, 2, 3, 7) + CVQuaternion(1, 1, 1, 7);
    EXPECT_EQ(sum.w, 0);
    const CVQuaternion c = CVQuaternion::Conjugate(CVQuaternion(1, 2, 3, 4));
    EXPECT_EQ(c.x, -1);
    EXPECT_EQ(c.w, 4);
    // Inverse flips the sign of w, whereas Conjugate keeps w and negates x, y and z.
    EXPECT_EQ(CVQuaternion::Inverse(CVQuaternion(1, 2, 3, 4)).w, -4);
    const CVQuaternion b = CVQuaternion(1, 0, 0, 0).Bisect(CVQuaternion(0, 1, 0, 0));
    EXPECT_NEAR(b.x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(b.y, std::sqrt(0.5f), 1e-6f);
}

TEST(Quaternion, BisectOfOppositeVectorsIsZAxis)
{
    // The two vectors cancel out, which leaves no direction to normalize, so a fixed one is
    // returned.
    const CVQuaternion b = CVQuaternion(1, 0, 0, 0).Bisect(CVQuaternion(-1, 0, 0, 0));
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.z, 1);
    EXPECT_EQ(b.w, 0);
}

TEST(Quaternion, EulerAnglesInEachOrder)
{
    for (int order : {0, 1, 2, 7}) {
        // Starting from fives shows up any component the conversion fails to write.
        CVQuaternion q(5, 5, 5, 5);
        q.ConvertXYZtoQuaternion(0, 0, 0, order);
        EXPECT_EQ(q.x, 0);
        EXPECT_EQ(q.y, 0);
        EXPECT_EQ(q.z, 0);
        EXPECT_EQ(q.w, 1);
    }
    struct Case {
        int order;
        CVQuaternion expected;
    };
    CVQuaternion qx, qy, qz;
    qx.Set(CVVector(1, 0, 0), 30 * 0.017453292f);
    qy.Set(CVVector(0, 1, 0), 40 * 0.017453292f);
    qz.Set(CVVector(0, 0, 1), 50 * 0.017453292f);
    // The order number picks which axis comes first in the product; 9 is outside 0 to 2 and
    // expects the same as 0. Three different angles keep a mix-up of axes from passing unnoticed.
    const Case cases[] = {{0, qx * qy * qz}, {1, qy * qx * qz}, {2, qz * qx * qy}, {9, qx * qy * qz}};
    for (const Case& c : cases) {
        CVQuaternion q;
        q.ConvertXYZtoQuaternion(30, 40, 50, c.order);
        EXPECT_NEAR(q.x, c.expected.x, 1e-6f) << c.order;
        EXPECT_NEAR(q.y, c.expected.y, 1e-6f) << c.order;
        EXPECT_NEAR(q.z, c.expected.z, 1e-6f) << c.order;
        EXPECT_NEAR(q.w, c.expected.w, 1e-6f) << c.order;
    }
}

TEST(Rotation, FromEulerAnglesAndBetweenVectors)
{
    CVRotation r;
    EXPECT_EQ(r.angle, 0);
    EXPECT_EQ(r.y, 1);
    // These three angles are in radians, while ConvertXYZtoQuaternion above takes degrees.
    r.SetValue(0.0f, 0.0f, kMathPi / 2);
    EXPECT_NEAR(r.angle, kMathPi / 2, 1e-5f);
    EXPECT_NEAR(r.z, 1, 1e-5f);
    r.SetValue(CVVector(1, 0, 0), CVVector(0, 1, 0));
    EXPECT_NEAR(r.angle, kMathPi / 2, 1e-6f);
    EXPECT_NEAR(r.z, 1, 1e-6f);
    // Parallel vectors span no plane to turn in, so the axis comes back as zero.
    r.SetValue(CVVector(1, 0, 0), CVVector(2, 0, 0));
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.z, 0);
    CVRotation turned(CVVector(1, 0, 0), 1);
    // Adding in place keeps the left angle, 1, and ignores the 2 on the right; operator + returns
    // angle 0. Neither composes two rotations.
    turned += CVRotation(CVVector(0, 0, 1), 2);
    EXPECT_EQ(turned.angle, 1);
    EXPECT_EQ((turned + turned).angle, 0);
}

TEST(PlaneAndRay, RayMeetsPlane)
{
    CVRay ray;
    ray.SetOrigin(CVVector(0, 0, 5));
    ray.SetDirection(CVVector(0, 0, -3));
    ExpectVector(ray.GetDirection(), 0, 0, -1);
    float negDenominator, t;
    // t is measured along the normalized direction, so it is the true distance 5; with the raw (0,
    // 0, -3) it would be 5/3. The denominator comes back negated: the normal times the direction
    // is -1.
    const CVVector p = CVPlane(CVVector(0, 0, 1), 0).Intersect(ray, negDenominator, t);
    EXPECT_FLOAT_EQ(t, 5);
    EXPECT_FLOAT_EQ(negDenominator, 1);
    ExpectVector(p, 0, 0, 0);
    // The second argument 1 stores the direction as given, without normalizing.
    ray.SetDirection(CVVector(0, 0, -3), 1);
    ExpectVector(ray.GetDirection(), 0, 0, -3);
}

TEST(Box, EmptyBoxUnitedWithPointsAndBoxes)
{
    CVBox3f box;
    EXPECT_TRUE(box.IsEmpty());
    box.Union(Point3fStruct{1, 2, 3});
    EXPECT_FALSE(box.IsEmpty());
    // One point makes a box of size 0, which is still different from an empty box.
    EXPECT_EQ(box.GetSize().x, 0);
    EXPECT_EQ(box.GetCenter().z, 3);
    box.Union(Point3dStruct{1e39, 4, 3});  // beyond the float range counts as 0
    ExpectBoxCorners(box, {0, 2, 3}, {1, 4, 3});
    CVBox3f empty;
    box.Union(&empty);
    ExpectBoxCorners(box, {0, 2, 3}, {1, 4, 3});
    CVBox3f other;
    other.Union(&box);
    ExpectBoxCorners(other, {0, 2, 3}, {1, 4, 3});
}

TEST(Box, SubtractPlaneNarrowsOnlyAlongUnitAxes)
{
    struct Case {
        Point3fStruct normal;
        float distance;
        Point3fStruct lower, upper;
    };
    // The kept side is where normal times point is at least the distance: {0, 1, 0} with 2 raises
    // the lower y to 2, and {-1, 0, 0} with -3 lowers the upper x to 3. A slanted normal changes
    // nothing.
    const Case cases[] = {
        {{0, 1, 0}, 2, {0, 2, 0}, {4, 4, 4}},
        {{0, 1, 0}, 5, {0, 5, 0}, {4, 5, 4}},      // flat, never inside out
        {{0, 1, 0}, -1, {0, 0, 0}, {4, 4, 4}},     // would widen: no change
        {{-1, 0, 0}, -3, {0, 0, 0}, {3, 4, 4}},
        {{0, 0, -1}, 1, {0, 0, 0}, {4, 4, 0}},     // upper z lowered to -1, then raised to 0
        {{0.7071f, 0.7071f, 0}, 2, {0, 0, 0}, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        CVBox3f box = BoxOf({0, 0, 0}, {4, 4, 4});
        box.SubtractPlane(c.normal, c.distance);
        ExpectBoxCorners(box, c.lower, c.upper);
    }
}

TEST(Box, ClipRecordsPassIntoEveryBoxUnitedWithIt)
{
    CVBox3f clipped = BoxOf({0, 0, 0}, {4, 4, 4});
    clipped.AddClipInfo({1, 0, 0}, 1);
    CVBox3f parent = BoxOf({-2, 0, 0}, {1, 1, 1});
    // The plain union would span x from -2 to 4. The clip record x >= 1 is then applied to all of
    // it, so the parent's own part below 1 is cut off too.
    parent.Union(&clipped);
    EXPECT_TRUE(parent.HaveClipList());
    ExpectBoxCorners(parent, {1, 0, 0}, {4, 4, 4});
    CVBox3f grandParent = BoxOf({-5, 0, 0}, {0, 1, 1});
    grandParent.Union(&parent);
    ExpectBoxCorners(grandParent, {1, 0, 0}, {4, 4, 4});
    // Copying takes size and centre only; assignment takes the records too.
    CVBox3f copy(parent);
    EXPECT_FALSE(copy.HaveClipList());
    CVBox3f assigned;
    assigned = parent;
    ASSERT_TRUE(assigned.HaveClipList());
    EXPECT_EQ(assigned.GetClipList()->GetCount(), 1);
    // Assigning from a box without records empties the list but does not remove it; DeleteClipList
    // does that.
    assigned = copy;
    EXPECT_EQ(assigned.GetClipList()->GetCount(), 0);
    assigned.DeleteClipList();
    EXPECT_FALSE(assigned.HaveClipList());
}

TEST(Box, TransformAndIntersect)
{
    CVBox3f box = BoxOf({-1, -1, -1}, {1, 1, 1});
    // Sends (x, y, z) to (10 - y, x, 2z), so the cube comes to span x 9 to 11, y -1 to 1 and z -2
    // to 2.
    MatrixStruct turn = {{{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}}};
    box.Transform(CVMatrix(turn));
    ExpectBoxCorners(box, {9, -1, -2}, {11, 1, 2});
    struct Case {
        Point3fStruct lower, upper;
        int overlaps;
    };
    const Case cases[] = {
        {{10, 0, 0}, {12, 1, 1}, 1},
        {{11, 0, 0}, {12, 1, 1}, 0},   // touching is not overlapping
        {{10, 5, 0}, {12, 6, 1}, 0},   // overlaps in x and z only
        {{0, -10, -10}, {20, 10, 10}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.Intersect(BoxOf(c.lower, c.upper)), c.overlaps);
}
