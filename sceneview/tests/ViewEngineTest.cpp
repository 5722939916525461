// View objects, representations, the depth sort, tiles and the camera, on physical objects
// made in the test: flags, normals, boxes, relations, sorting, tiling and transforms.
#include "DepthArray.h"
#include "VObject.h"
#include "VPartialViewport.h"
#include "VRep.h"
#include "VViewport.h"

#include "PObject.h"
#include "PRep.h"

#include "DibSection.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A box of the physical model at a position with a size.
std::unique_ptr<PObject> Box(double x, double y, double z, double w, double h, double d)
{
    // The position is the low corner in x and y: a unit box at 0 covers 0 to 1. The caller owns
    // the box and must keep it alive as long as a viewport shows it, because AddObject takes a
    // plain reference.
    auto box = std::make_unique<PObject>(1);
    box->SetValue(PObject::posX, x);
    box->SetValue(PObject::posY, y);
    box->SetValue(PObject::posZ, z);
    box->SetValue(PObject::width, w);
    box->SetValue(PObject::height, h);
    box->SetValue(PObject::depth, d);
    return box;
}

// A segment representation initialised from the two points.
std::unique_ptr<VSegment> Segment(const MVector3D& a, const MVector3D& b, std::vector<std::unique_ptr<PSegment>>& keep,
                                  int stackLimit = 0)
{
    // The representation is made from a reference to the physical segment, so keep owns the
    // segment and must outlive the result. Growing the vector moves the pointers and not the
    // segments themselves.
    keep.push_back(std::make_unique<PSegment>(nullptr, PSIDE_FRONT, a, b, stackLimit));
    auto rep = std::make_unique<VSegment>(*keep.back());
    // The points are set up first; the normal and the box are then worked out from them. The tests
    // read both, so no step can be left out.
    rep->Initialize(MMatrix());
    rep->RecalcNormal();
    rep->RecalcBoundingBox();
    return rep;
}

// A facet representation of a square in the plane z = depth, facing the viewer.
std::unique_ptr<VFacet> Square(double x, double y, double size, double depth, std::vector<std::unique_ptr<PFacet>>& keep)
{
    auto facet = std::make_unique<PFacet>(nullptr, PSIDE_FRONT);
    // The order of the corners decides which way the facet faces. Bottom left, bottom right, top
    // right, top left gives a normal of z = -1, towards the viewer, as depth grows away from the
    // viewer.
    facet->AddVertex(MVector3D(x, y, depth));
    facet->AddVertex(MVector3D(x + size, y, depth));
    facet->AddVertex(MVector3D(x + size, y + size, depth));
    facet->AddVertex(MVector3D(x, y + size, depth));
    keep.push_back(std::move(facet));
    auto rep = std::make_unique<VFacet>(*keep.back());
    rep->Initialize(MMatrix());
    rep->RecalcNormal();
    rep->RecalcBoundingBox();
    return rep;
}

TEST(ViewObjectTest, FlagChangesFollowTheirRules)
{
    VObject object(nullptr);
    EXPECT_TRUE(object.GetAttribute(VSA_REBUILD));
    // Pins the complete set of starting flags, so a change to any default shows up here.
    EXPECT_EQ(object.Attributes().Word(), 0x670u);
    // Cleared so that the last check can see the outline change set it again.
    object.SetAttribute(VSA_REBUILD, 0);
    object.SetAttribute(VSA_SELECTED, 1);
    object.SetAttribute(VSA_GDI_SELECTED, 1);
    // Selecting an object that is already selected must leave its GDI selection mark alone;
    // deselecting it below removes the mark.
    object.SetAttribute(VSA_SELECTED, 1);
    EXPECT_TRUE(object.GetAttribute(VSA_GDI_SELECTED));
    object.SetAttribute(VSA_SELECTED, 0);
    EXPECT_FALSE(object.GetAttribute(VSA_GDI_SELECTED));
    EXPECT_FALSE(object.GetAttribute(VSA_REBUILD));
    // Setting the outline flag to the value it has still marks for rebuild.
    object.SetAttribute(VSA_OUTLINE, 0);
    EXPECT_TRUE(object.GetAttribute(VSA_REBUILD));
}

TEST(ViewObjectTest, StackLimitLinesNeitherWidenTheBoxNorBecomeForemost)
{
    // Declared before the object so that it is destroyed after it: the object's representations
    // refer to these segments.
    std::vector<std::unique_ptr<PSegment>> keep;
    VObject object(nullptr);
    // release() hands the representation over to the object. The last argument makes this a stack
    // limit line, at height 5, well above the lines added later.
    object.AddRep(Segment(MVector3D(0, 5, 0), MVector3D(1, 5, 0), keep, 1).release(), MMatrix());
    EXPECT_FALSE(object.GetBoundingBox().IsValid());
    object.SetForemostVRep();
    EXPECT_FALSE(object.Reps()[0]->GetAttribute(VRA_FOREMOST));
    EXPECT_TRUE(object.Reps()[0]->GetAttribute(VRA_FLOATING));
    // Two ordinary lines at depths 2 and 1. The nearer one, index 2, must become foremost although
    // it was added last.
    object.AddRep(Segment(MVector3D(0, 0, 2), MVector3D(1, 0, 2), keep).release(), MMatrix());
    object.AddRep(Segment(MVector3D(0, 1, 1), MVector3D(1, 1, 1), keep).release(), MMatrix());
    object.SetForemostVRep();
    EXPECT_TRUE(object.Reps()[2]->GetAttribute(VRA_FOREMOST));
    // The height is 1 and not 5, so the stack limit line is still left out once the box has become
    // valid.
    EXPECT_EQ(object.GetBoundingBox().GetMax().y, 1);
}

// A segment has no plane of its own, so one is chosen from its differences in x and z. The first
// case runs across and gets a normal along z; the other two have no extent in x and get one along
// x.
TEST(ViewObjectTest, SegmentNormalsTakeTheDepthAndCrossDifferences)
{
    struct Case {
        MVector3D start, end, normal;
        float offset;
    } cases[] = {
        {MVector3D(0, 0, 0), MVector3D(2, 5, 0), MVector3D(0, 0, 1, 0), 0},
        {MVector3D(0, 0, 0), MVector3D(0, 0, 2), MVector3D(1, 0, 0, 0), 0},
        {MVector3D(3, 0, 4), MVector3D(3, 7, 4), MVector3D(1, 0, 0, 0), -3},
    };
    std::vector<std::unique_ptr<PSegment>> keep;
    for (const Case& c : cases) {
        auto rep = Segment(c.start, c.end, keep);
        EXPECT_NEAR(rep->Normal().x, c.normal.x, 1e-12);
        EXPECT_NEAR(rep->Normal().z, c.normal.z, 1e-12);
        // The offset completes the plane equation normal * point + offset = 0. In the last case
        // the normal (1, 0, 0) and the point (3, 0, 4) give 3, so the offset is -3.
        EXPECT_FLOAT_EQ(rep->PlaneOffset(), c.offset);
    }
}

TEST(ViewObjectTest, AFacetFacingTheViewerHasItsPlaneAndIsNotBackFacing)
{
    std::vector<std::unique_ptr<PFacet>> keep;
    auto facet = Square(0, 0, 1, 3, keep);
    EXPECT_NEAR(facet->Normal().z, -1, 1e-12);
    EXPECT_FLOAT_EQ(facet->PlaneOffset(), 3);
    EXPECT_FALSE(facet->GetAttribute(VRA_BACK_FACING));
    // The side is the sign of normal * point + offset. Here that is 3 - z: 2 at z = 1 is in front,
    // -2 at z = 5 is behind, and 0 on the plane itself decides nothing.
    EXPECT_EQ(facet->RelationToPoint(MVector3D(0.5, 0.5, 1)), VSR_IN_FRONT);
    EXPECT_EQ(facet->RelationToPoint(MVector3D(0.5, 0.5, 5)), VSR_BEHIND);
    EXPECT_EQ(facet->RelationToPoint(MVector3D(0.5, 0.5, 3)), VSR_UNDETERMINED);
}

// Undetermined changes nothing, equal answers stay as they are, opposite answers become both
// sides, and both sides is final.
TEST(DepthSortTest, RelationAnswersCombine)
{
    struct Case {
        VSpatialRelationType current, next, result;
    } cases[] = {
        {VSR_UNDETERMINED, VSR_IN_FRONT, VSR_IN_FRONT}, {VSR_IN_FRONT, VSR_UNDETERMINED, VSR_IN_FRONT},
        {VSR_IN_FRONT, VSR_BEHIND, VSR_BOTH_SIDES},     {VSR_BOTH_SIDES, VSR_IN_FRONT, VSR_BOTH_SIDES},
        {VSR_BEHIND, VSR_BEHIND, VSR_BEHIND},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VCombineRelation(c.current, c.next), c.result);
}

TEST(DepthSortTest, EqualDepthsKeepTheirOrderAndNearFacetsMoveBehind)
{
    std::vector<std::unique_ptr<PFacet>> keep;
    // Two squares of the same depth, apart in x, so neither depth nor overlap gives a reason to
    // swap them.
    auto farA = Square(0, 0, 1, 5, keep), farB = Square(3, 0, 1, 5, keep);
    DepthArray equal;
    equal.AddTail(farA.get());
    equal.AddTail(farB.get());
    equal.ReSort();
    EXPECT_EQ(equal.RepAt(equal.GetHeadPosition()), farA.get());

    // A facet in front of a leaning facet's plane but listed before it ends up after it.
    auto nearFacet = Square(0, 0, 0.2, 1.3, keep);
    auto leaning = std::make_unique<PFacet>(nullptr, PSIDE_FRONT);
    // This facet's depth is 1.5 - 0.5 * y. Over the small square, y from 0 to 0.2, it lies at 1.5
    // to 1.4, behind the square's 1.3.
    leaning->AddVertex(MVector3D(0, 0, 1.5));
    leaning->AddVertex(MVector3D(1, 0, 1.5));
    leaning->AddVertex(MVector3D(1, 1, 1.0));
    leaning->AddVertex(MVector3D(0, 1, 1.0));
    auto farFacet = std::make_unique<VFacet>(*leaning);
    farFacet->Initialize(MMatrix());
    farFacet->RecalcNormal();
    farFacet->RecalcBoundingBox();
    // A condition of the test: the facet must face the viewer like the ones from Square.
    ASSERT_FALSE(farFacet->GetAttribute(VRA_BACK_FACING));
    DepthArray list;
    // The list is deliberately filled in the wrong order, near before far. The head is what is
    // drawn first, so the far facet has to move there.
    list.AddTail(nearFacet.get());
    list.AddTail(farFacet.get());
    list.DepthSort();
    EXPECT_EQ(list.RepAt(list.GetHeadPosition()), farFacet.get());
    EXPECT_TRUE(farFacet->GetAttribute(VRA_MOVED));
    EXPECT_FALSE(nearFacet->GetAttribute(VRA_MOVED));
    // A second sort does not move the moved facet again.
    list.DepthSort();
    EXPECT_EQ(list.RepAt(list.GetHeadPosition()), farFacet.get());
}

// The depth sort against the walk its rules describe, on a crowd of facets at random places,
// depths and slopes: the same drawing order, and the same members moved.
TEST(DepthSortTest, TheSortGivesTheOrderOfTheStepByStepWalk)
{
    struct Reference {
        // Selection sort by the greatest depth (the first of equals wins), then the walk of
        // pass 1, each on a plain vector.
        static void Sort(std::vector<VRep*>& reps)
        {
            // The strict comparison lets the first of equal depths win, but the swap can still
            // reorder others. Depths 1a, 1b, 5 become 5, 1b, 1a. The order under test has to match
            // this too, so a stable sort here would change the expected result.
            for (size_t i = 0; i < reps.size(); ++i) {
                size_t best = i;
                for (size_t j = i + 1; j < reps.size(); ++j)
                    if (reps[j]->GetBoundingBox().GetMax().z > reps[best]->GetBoundingBox().GetMax().z)
                        best = j;
                std::swap(reps[i], reps[best]);
            }
            // For each place p, looks for the first later member, not moved yet, that p is in
            // front of, and puts it before p. The place is then examined again with the moved
            // member in it; p advances only when no such member is left.
            for (size_t p = 0; p < reps.size();) {
                size_t q = p + 1;
                while (q < reps.size() &&
                       (reps[q]->GetAttribute(VRA_MOVED) || reps[p]->RelationWith(*reps[q]) != VSR_IN_FRONT))
                    ++q;
                if (q == reps.size()) {
                    ++p;
                    continue;
                }
                // The mark keeps a member from being moved twice. It bounds the number of moves by
                // the number of members, so the walk ends even if facets overlap in a circle.
                reps[q]->SetAttribute(VRA_MOVED, 1);
                VRep* moved = reps[q];
                // As q is greater than p, erasing at q leaves position p unchanged for the
                // insertion. The pointer is saved beforehand because erasing closes the gap over
                // it.
                reps.erase(reps.begin() + std::ptrdiff_t(q));
                reps.insert(reps.begin() + std::ptrdiff_t(p), moved);
            }
        }
    };
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // A fixed seed gives the same crowd on each run with the same library, and the seed in the
        // message tells which crowd failed.
        std::srand(seed);
        const auto random = [] { return std::rand() / double(RAND_MAX); };
        std::vector<std::unique_ptr<PFacet>> keep;
        std::vector<std::unique_ptr<VFacet>> facets, copies;
        for (int i = 0; i < 300; ++i) {
            // Squares on a few depths, many touching or overlapping, some leaning.
            const double x = std::floor(random() * 40) * 0.5, y = std::floor(random() * 20) * 0.5;
            // Positions and sizes are multiples of a half and depths whole numbers, so equal
            // depths and touching edges are frequent. Those are the cases where two ways of
            // sorting most easily differ.
            const double size = 0.5 + std::floor(random() * 4) * 0.5, z = std::floor(random() * 5);
            // About three in ten lean, with the bottom edge up to 1 deeper than the top; the
            // others are upright.
            const double lean = random() < 0.3 ? random() : 0;
            // Each facet is built twice from the same numbers because sorting sets the moved mark
            // on the representations. With a shared set, the second sort would find the marks of
            // the first.
            for (auto* list : {&facets, &copies}) {
                auto facet = std::make_unique<PFacet>(nullptr, PSIDE_FRONT);
                facet->AddVertex(MVector3D(x, y, z + lean));
                facet->AddVertex(MVector3D(x + size, y, z + lean));
                facet->AddVertex(MVector3D(x + size, y + size, z));
                facet->AddVertex(MVector3D(x, y + size, z));
                keep.push_back(std::move(facet));
                auto rep = std::make_unique<VFacet>(*keep.back());
                rep->Initialize(MMatrix());
                rep->RecalcNormal();
                rep->RecalcBoundingBox();
                list->push_back(std::move(rep));
            }
        }
        DepthArray sorted;
        std::vector<VRep*> expected;
        for (size_t i = 0; i < facets.size(); ++i) {
            sorted.AddTail(facets[i].get());
            expected.push_back(copies[i].get());
        }
        sorted.ReSort();
        Reference::Sort(expected);
        // Both results are turned into indexes of creation, since the two crowds have different
        // pointers.
        std::vector<size_t> order, expectedOrder;
        for (POSITION pos = sorted.GetHeadPosition(); pos;) {
            const VRep* rep = sorted.RepAt(pos);
            // Advances pos; the representation was read through RepAt before.
            sorted.GetNext(pos);
            for (size_t i = 0; i < facets.size(); ++i)
                if (facets[i].get() == rep)
                    order.push_back(i);
        }
        for (const VRep* rep : expected)
            for (size_t i = 0; i < copies.size(); ++i)
                if (copies[i].get() == rep)
                    expectedOrder.push_back(i);
        EXPECT_EQ(order, expectedOrder) << "seed " << seed;
        size_t moved = 0;
        for (size_t i = 0; i < facets.size(); ++i) {
            EXPECT_EQ(facets[i]->GetAttribute(VRA_MOVED), copies[i]->GetAttribute(VRA_MOVED)) << i;
            moved += facets[i]->GetAttribute(VRA_MOVED) ? 1 : 0;
        }
        // Without a single move, the comparison would test only the sort by depth and not the
        // walk.
        EXPECT_GT(moved, 0u) << "the crowd has facets to move, seed " << seed;
    }
}

TEST(DepthSortTest, AGroupWhoseMembersMissTheOtherBoxIsUndetermined)
{
    std::vector<std::unique_ptr<PFacet>> keep;
    auto group = std::make_unique<VGroupRep>();
    // The members cover x from 0 to 1 and from 5 to 6, so the group's own box covers 0 to 6. The
    // other square, from 2 to 4, meets that box but neither member, so the members' boxes have to
    // decide.
    group->AddRep(*Square(0, 0, 1, 1, keep).release());
    group->AddRep(*Square(5, 0, 1, 1, keep).release());
    group->RecalcBoundingBox();
    auto other = Square(2, 0, 2, 2, keep);
    EXPECT_EQ(group->RelationWith(*other), VSR_UNDETERMINED);
}

// A viewport of n boxes side by side, on the GDI path.
struct Boxes {
    // Box i covers x from 2i to 2i + 1, which leaves a gap of 1 before the next. The tests compute
    // their positions from this.
    explicit Boxes(int n)
    {
        viewport.SetUseTalu(0);
        for (int i = 0; i < n; ++i) {
            boxes.push_back(Box(i * 2.0, 0, 0, 1, 1, 1));
            viewport.AddObject(*boxes.back());
        }
    }
    // The boxes are declared before the viewport, so the viewport that refers to them is destroyed
    // first.
    std::vector<std::unique_ptr<PObject>> boxes;
    VViewport viewport;
};

TEST(TileTest, TilesPerSideFollowTheSquareRootRule)
{
    // The three cases fit a third of the square root of the number of representations: 81 gives 9
    // / 3 = 3 and 900 gives 30 / 3 = 10. For 8 this is 0.94, and one tile remains.
    struct Case {
        int objects;
        int perSide;
    } cases[] = {{8, 1}, {81, 3}, {900, 10}};
    for (const Case& c : cases) {
        Boxes boxes(c.objects);
        boxes.viewport.RefreshAll();
        // Seen head-on each box shows one face.
        EXPECT_EQ(boxes.viewport.VReps().GetSize(), c.objects);
        EXPECT_EQ(boxes.viewport.Tiles().GetSize(), c.perSide * c.perSide) << c.objects;
    }
}

TEST(TileTest, ARepresentationSpanningTilesIsAMemberOfEach)
{
    Boxes boxes(81);
    // The strip runs past the last box, which ends at 161, and is only 0.2 high. It therefore
    // crosses the three columns but stays in the bottom row.
    auto wide = Box(0, 0.05, -1, 200, 0.2, 0.1);
    boxes.viewport.AddObject(*wide);
    boxes.viewport.RefreshAll();
    const VRep* rep = boxes.viewport.ViewObject(wide.get())->Reps()[0];
    int tiles = 0;
    for (const VPartialViewport* tile : boxes.viewport.Tiles())
        tiles += tile->Reps().Find(const_cast<VRep*>(rep)) != nullptr;
    // Three of the nine tiles: one for each column.
    EXPECT_EQ(tiles, 3);
}

TEST(TileTest, EveryTileHoldsOnceEachRepresentationItsRectangleMeetsAfterAnyRebuild)
{
    Boxes boxes(900);
    auto wide = Box(0, 0.05, -1, 1500, 0.2, 0.1);
    boxes.viewport.AddObject(*wide);
    // Compares the tiles with a direct test of each representation's rectangle against each
    // tile's. An ASSERT inside the lambda leaves the lambda only, so the steps after it still run.
    const auto check = [&](const char* when) {
        ASSERT_GE(boxes.viewport.Tiles().GetSize(), 100) << when;
        int members = 0;
        for (const VPartialViewport* tile : boxes.viewport.Tiles()) {
            int meeting = 0;
            for (const VRep* rep : boxes.viewport.VReps()) {
                const bool meets = rep->GetBoundingBox().GetRect().Intersects(tile->Rect());
                meeting += meets;
                // Tests both directions: a representation that meets the tile must be in it, and
                // one that does not must be missing.
                EXPECT_EQ(tile->Reps().Find(const_cast<VRep*>(rep)) != nullptr, meets) << when;
            }
            // Find cannot see a repeated entry. With the members already known to be the right
            // ones, an equal count shows that each is held once.
            EXPECT_EQ(tile->Reps().GetCount(), meeting) << when;
            members += static_cast<int>(tile->Reps().GetCount());
        }
        EXPECT_GT(members, boxes.viewport.VReps().GetSize()) << when << ": the wide box is in several tiles";
    };
    boxes.viewport.RefreshAll();
    check("first");
    // A new page rebuilds every object, an update only the one.
    boxes.viewport.SetPage(CRect(0, 0, 2000, 100));
    boxes.viewport.RefreshAll();
    check("new page");
    boxes.viewport.UpdateObject(*boxes.boxes[450]);
    boxes.viewport.RefreshAll();
    check("one object");
    // Moved objects leave the tiles they were in for those of their new place.
    for (int i : {10, 450, 899}) {
        // Boxes 10 and 899 change ends: 20 becomes 1779 and 1798 becomes 1. Box 450 shifts by one
        // unit, from 900 to 899. The odd positions put them in the gaps between the others.
        boxes.boxes[i]->SetValue(PObject::posX, 1799.0 - i * 2.0);
        boxes.viewport.UpdateObject(*boxes.boxes[i]);
    }
    boxes.viewport.RefreshAll();
    check("moved");
    // Turning the view changes the projected rectangles of objects that have not moved themselves,
    // so the tiles have to be filled again.
    boxes.viewport.SetCameraYaw(10);
    boxes.viewport.RefreshAll();
    check("turned");
}

TEST(ViewportTest, BoundsOfOneObjectHaveAOnePercentMargin)
{
    Boxes boxes(1);
    const MBoundingRect& bounds = boxes.viewport.GetBoundingRect();
    // The box has size 1, so one percent on each side gives 1 + 2 * 0.01 = 1.02, starting at
    // -0.01.
    EXPECT_NEAR(bounds.Width(), 1.02, 1e-12);
    EXPECT_NEAR(bounds.Height(), 1.02, 1e-12);
    EXPECT_NEAR(bounds.MinX(), -0.01, 1e-12);
    // An object inside the bounds leaves them clean, one outside dirties them.
    auto inside = Box(0.2, 0.2, 0, 0.5, 0.5, 0.5), outside = Box(5, 0, 0, 1, 1, 1);
    boxes.viewport.AddObject(*inside);
    EXPECT_FALSE(boxes.viewport.Dirty());
    boxes.viewport.AddObject(*outside);
    EXPECT_TRUE(boxes.viewport.Dirty());
}

TEST(ViewportTest, SetPageRefusesEmptyOrFlatBounds)
{
    VViewport empty;
    EXPECT_EQ(empty.SetPage(CRect(0, 0, 100, 100)), 0);
    Boxes flat(0);
    auto line = Box(0, 0, 0, 1, 0, 1);
    flat.viewport.AddObject(*line);
    // A scale set by hand, to show that the refused call below leaves the conversion as it was.
    flat.viewport.SetXScale(3);
    EXPECT_EQ(flat.viewport.SetPage(CRect(0, 0, 100, 100)), 0);
    EXPECT_EQ(flat.viewport.GetXScale(), 3);
    Boxes one(1);
    EXPECT_EQ(one.viewport.SetPage(CRect(0, 0, 102, 102)), 1);
    // The bounds with their margin are 1.02 wide, so 102 pixels give 100 pixels a unit.
    EXPECT_NEAR(one.viewport.GetXScale(), 100, 1e-9);
}

TEST(ViewportTest, FlagRulesAndFlagFilteredBounds)
{
    Boxes boxes(2);
    boxes.viewport.RefreshAll();
    const PObject* first = boxes.boxes[0].get();
    boxes.viewport.SetFlag(first, VSA_HIDDEN, 1);
    // The second argument is the value the masked flags must equal, not a yes or no. Masked with
    // VSA_HIDDEN, a hidden object gives VSA_HIDDEN and not 1, so nothing matches and the rectangle
    // stays invalid.
    EXPECT_FALSE(boxes.viewport.GetBoundingRect(VSA_HIDDEN, 1).IsValid());
    const MBoundingRect hidden = boxes.viewport.GetBoundingRect(VSA_HIDDEN, VSA_HIDDEN);
    // Exactly 1, the edge of the first box: bounds filtered by a flag have no margin.
    EXPECT_EQ(hidden.MaxX(), 1);
    // Selecting an object already marked for rebuild raises the viewport's rebuild request.
    boxes.viewport.ViewObject(first)->SetAttribute(VSA_REBUILD, 1);
    EXPECT_FALSE(boxes.viewport.Dirty());
    boxes.viewport.SetFlag(first, VSA_SELECTED, 1);
    EXPECT_TRUE(boxes.viewport.Dirty());
    EXPECT_EQ(boxes.viewport.GetFlag(nullptr, VSA_SELECTED), 0u);
}

TEST(ViewportTest, AHorizontalLineIsOutsideOnlyByItsXExtent)
{
    Boxes boxes(0);
    // The line has no height, so its rectangle is empty in y and cannot be judged there like that
    // of a box.
    auto line = std::make_unique<PSegment>(nullptr, PSIDE_FRONT, MVector3D(0, 0, 0), MVector3D(10, 0, 0));
    boxes.viewport.AddObject(*line);
    boxes.viewport.RefreshAll();
    // With the conversion as it starts the segment is the window line from (0, 0) to (10, 0).
    boxes.viewport.SetOutsideRectangleFlag(CRect(2, 50, 5, 60), VSA_CLIPPED, 1);
    EXPECT_FALSE(boxes.viewport.GetFlag(line.get(), VSA_CLIPPED));
    boxes.viewport.SetOutsideRectangleFlag(CRect(20, 0, 30, 10), VSA_CLIPPED, 1);
    EXPECT_TRUE(boxes.viewport.GetFlag(line.get(), VSA_CLIPPED));
}

TEST(ViewportTest, ABoxEndingWhereTheRectangleBeginsIsInsideByItsEdge)
{
    Boxes boxes(1);
    boxes.viewport.SetPage(CRect(0, 0, 100, 100));
    boxes.viewport.RefreshAll();
    const PObject* box = boxes.boxes[0].get();
    const CRect w = boxes.viewport.Converter().Convert(boxes.viewport.GetBoundingRect(*box));
    // Ensures the box has an inside in the window, so that its opposite edges are clearly apart in
    // the cases below.
    ASSERT_GT(w.Width(), 2);
    ASSERT_GT(w.Height(), 2);
    // Its outline's right column and bottom row are drawn: a repaint beginning there shows them.
    struct Case {
        // The edges are treated differently. A rectangle starting on the box's right or bottom
        // coordinate still meets it, and one pixel further does not. A rectangle ending at its
        // left or top coordinate does not meet it, since a CRect excludes its own right column and
        // bottom row.
        CRect rect;
        bool outside;
    } cases[] = {{CRect(w.left, w.bottom, w.right, w.bottom + 10), false},
                 {CRect(w.right, w.top, w.right + 10, w.bottom), false},
                 {CRect(w.left, w.bottom + 1, w.right, w.bottom + 10), true},
                 {CRect(w.right + 1, w.top, w.right + 10, w.bottom), true},
                 {CRect(w.left - 10, w.top - 10, w.left, w.top), true}};
    for (const Case& c : cases) {
        // SetOutsideRectangleFlag changes the objects outside the rectangle, so a flag from the
        // case before would remain on a box that is now inside.
        boxes.viewport.SetAllFlags(VSA_CLIPPED, 0);
        boxes.viewport.SetOutsideRectangleFlag(c.rect, VSA_CLIPPED, 1);
        EXPECT_EQ(boxes.viewport.GetFlag(box, VSA_CLIPPED) != 0, c.outside)
            << c.rect.left << "," << c.rect.top << " " << c.rect.right << "," << c.rect.bottom;
    }
}

// A clipped paint asks only the tiles its rectangle can meet and judges clipping for the
// members they hold: inside the rectangle it draws what the whole drawing draws there, outside
// nothing, wherever the rectangle lies on the tiles' grid; clipped flags an earlier flagging
// left neither hide anything nor stay.
TEST(ViewportTest, AClippedPaintDrawsInsideItsRectangleWhatTheWholeDrawingDraws)
{
    std::vector<std::unique_ptr<PObject>> boxes;
    VViewport viewport;
    viewport.SetUseTalu(0);
    // Boxes of 1.5 at a distance of 2 leave gaps of 0.5, so the drawing has both background and
    // edges to compare.
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j) {
            boxes.push_back(Box(i * 2.0, j * 2.0, 0, 1.5, 1.5, 1));
            viewport.AddObject(*boxes.back());
        }
    const int W = 300, H = 300;
    // Paints into a new white bitmap, clipped if a rectangle is given, and returns it to the
    // caller. Page and clipping are set again on each call, so one paint does not depend on the
    // settings of the one before.
    const auto draw = [&](const CRect* clip) {
        auto dib = std::make_unique<testsupport::DibSection>(W, H);
        CDC* pDC = CDC::FromHandle(dib->hdc);
        // White marks what was not drawn; the checks below count on it for pixels outside the
        // rectangle.
        pDC->PatBlt(0, 0, W, H, WHITENESS);
        viewport.SetPage(CRect(0, 0, W, H));
        viewport.SetClipping(clip ? 1 : 0);
        if (clip)
            viewport.SetClippingRect(*clip);
        viewport.GetDC() = pDC;
        viewport.Render();
        // The viewport must not keep the context, which belongs to a bitmap that the caller will
        // destroy.
        viewport.GetDC() = nullptr;
        return dib;
    };
    // The whole window as a paint of all of it draws it (each tile within its own rectangle).
    const CRect window(0, 0, W, H);
    const auto whole = draw(&window);
    // Ten tiles on 300 pixels make tiles of about 30, and the rectangles below are chosen around
    // that size.
    ASSERT_EQ(viewport.Tiles().GetSize(), 100) << "a grid of ten tiles a side";
    int drawn = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            drawn += whole->At(x, y) != RGB(255, 255, 255);
    // Guards against comparing blank with blank.
    ASSERT_GT(drawn, W * H / 4) << "the boxes show";
    // The cases take in a small part of the grid, two opposite corners, a strip two pixels wide
    // over the tile border near x = 30, a single row across several tiles, and rectangles reaching
    // past the window on the right and at the top left.
    const CRect cases[] = {CRect(140, 140, 150, 150), CRect(0, 0, 3, 3),      CRect(297, 297, 300, 300),
                           CRect(29, 0, 31, 300),     CRect(100, 60, 230, 61), CRect(290, 0, 400, 20),
                           CRect(-50, -50, 10, 10)};
    for (const CRect& clip : cases) {
        // Flags of an earlier flagging render must not hide what this paint draws.
        viewport.SetOutsideRectangleFlag(CRect(0, 0, 1, 1), VSA_CLIPPED, 1);
        const auto part = draw(&clip);
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // PtInRect leaves out the right column and the bottom row, so a rectangle from 29
                // to 31 covers pixels 29 and 30.
                const bool inside = clip.PtInRect(CPoint(x, y));
                wrong += part->At(x, y) != (inside ? whole->At(x, y) : RGB(255, 255, 255));
            }
        EXPECT_EQ(wrong, 0) << clip.left << "," << clip.top << " " << clip.right << "," << clip.bottom;
        int flagged = 0;
        for (const auto& box : boxes)
            flagged += viewport.GetFlag(box.get(), VSA_CLIPPED) != 0;
        EXPECT_EQ(flagged, 0) << "the paint leaves no clipped flag";
    }
}

TEST(CameraTest, SquareAnglesAndUnchangedAnglesMarkNothing)
{
    Boxes boxes(1);
    boxes.viewport.RefreshAll();
    boxes.viewport.SetCameraPitch(-90);
    boxes.viewport.SetCameraYaw(180);
    EXPECT_TRUE(boxes.viewport.IsSquareAngle());
    // The turns above leave the viewport dirty; refreshing clears that, so the next check sees
    // only the effect of setting the same yaw again.
    boxes.viewport.RefreshAll();
    boxes.viewport.SetCameraYaw(180);
    EXPECT_FALSE(boxes.viewport.Dirty());
    boxes.viewport.SetCameraPitch(45);
    EXPECT_FALSE(boxes.viewport.IsSquareAngle());
    EXPECT_TRUE(boxes.viewport.Dirty());
}

TEST(CameraTest, RootCoordinatesInAFrontViewAreTheWindowPoint)
{
    Boxes boxes(1);
    boxes.viewport.SetPage(CRect(0, 0, 102, 102));
    const MVector3D point = boxes.viewport.GetRootCoordinates(CPoint(51, 51));
    // At 100 pixels a unit and with a margin of 0.01, pixel 51 is 0.51 - 0.01 = 0.5, the middle of
    // the box.
    EXPECT_NEAR(point.x, 0.5, 1e-9);
    EXPECT_NEAR(point.y, 0.5, 1e-9);
    EXPECT_EQ(point.z, 0);
}

TEST(CameraTest, ADragInTheTopViewMovesInTheHorizontalPlane)
{
    Boxes boxes(1);
    // Looking from above, the vertical of the window runs along z and no longer along y.
    boxes.viewport.SetCameraPitch(90);
    boxes.viewport.SetPage(CRect(0, 0, 102, 102));
    // A stand-in cell is not needed: a bare object's move is its move along its own axes.
    const PObject& box = *boxes.boxes[0];
    (void)box;
    const MVector3D a = boxes.viewport.GetRootCoordinates(CPoint(10, 10));
    const MVector3D b = boxes.viewport.GetRootCoordinates(CPoint(10, 60));
    EXPECT_NEAR(b.y - a.y, 0, 1e-9);
    // The 50 pixels between the points are 0.5 at 100 pixels a unit, and z falls as the point
    // moves down the window.
    EXPECT_NEAR(a.z - b.z, 0.5, 1e-9);
}

}  // namespace

namespace {

TEST(ViewportTest, ADataSizedObjectWithoutItsValueKeepsAThousandthOfAMetre)
{
    VViewport viewport;
    viewport.SetUseTalu(0);
    // Set before the object is added, so that its view object starts with the flag; the field
    // giving its size is chosen next.
    viewport.SetDefaultFlag(VSA_DATA_SIZED, 1);
    viewport.SetFakeField(402);
    // No data-sized cell: the range correction stays 1.
    EXPECT_EQ(viewport.GetRangeCorrection(), 1.0f);
    auto box = Box(0, 0, 0, 1, 2, 1);
    viewport.AddObject(*box);
    const MBoundingBox& bounds = viewport.ViewObject(box.get())->GetBoundingBox();
    // Field 402 has no value yet, so the height becomes 0.001 and neither the box's own 2 nor
    // zero.
    EXPECT_NEAR(bounds.GetMax().y - bounds.GetMin().y, 0.001, 1e-9);
    box->SetValue(402, 0.25);
    viewport.UpdateObject(*box);
    const MBoundingBox& sized = viewport.ViewObject(box.get())->GetBoundingBox();
    // The bounds are read again after UpdateObject, since a changed value reaches the view object
    // through that call. The new height is 0.25 * 8 = 2.
    EXPECT_NEAR(sized.GetMax().y - sized.GetMin().y, 0.25 * 8, 1e-6);
}

TEST(ViewportTest, RebuildingAViewObjectReplacesItsRepresentations)
{
    Boxes boxes(1);
    boxes.viewport.RefreshAll();
    // This pointer is good only until the next rebuild, which replaces the representations, so it
    // is looked up afresh afterwards.
    const auto* before = dynamic_cast<const VGroupRep*>(boxes.viewport.ViewObject(boxes.boxes[0].get())->Reps()[0]);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->Reps().GetCount(), 1);
    boxes.viewport.SetFlag(boxes.boxes[0].get(), VSA_OUTLINE, 1);
    boxes.viewport.RefreshAll();
    const VObject* object = boxes.viewport.ViewObject(boxes.boxes[0].get());
    // Equal counts show that the viewport's own list dropped the old representation and did not
    // just gain the new one.
    EXPECT_EQ(boxes.viewport.VReps().GetSize(), object->Reps().GetSize());
    EXPECT_FALSE(object->GetAttribute(VSA_REBUILD));
    // Outlined, the object's group holds its twelve edges and its suppressed front face.
    const auto* after = dynamic_cast<const VGroupRep*>(object->Reps()[0]);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Reps().GetCount(), 13);
}

}  // namespace

TEST(PickTest, TheTopmostPickableVisibleRepresentationIsFoundThroughWhicheverTileHoldsThePoint)
{
    Boxes boxes(81);
    // A wide strip in front of the boxes, across all three columns of tiles.
    auto strip = Box(0, 0.05, -1, 200, 0.2, 0.1);
    boxes.viewport.AddObject(*strip);
    boxes.viewport.SetPage(CRect(0, 0, 2000, 100));
    // The test is about picking through tiles, so it first makes sure there is more than one.
    ASSERT_EQ(boxes.viewport.Tiles().GetSize(), 9);
    const VWindowConversion& window = boxes.viewport.Converter();
    const VObject* stripView = boxes.viewport.ViewObject(strip.get());
    const VObject* box40 = boxes.viewport.ViewObject(boxes.boxes[40].get());

    // x = 80.5 is the middle of box 40, which covers 80 to 81, and y = 0.15 the middle of the
    // strip. At 190 there is the strip alone, past the last box; at 81.5 and 0.6 the point is in a
    // gap and above the strip.
    const CPoint onBoth = window.Convert(MVector3D(80.5, 0.15, 0));
    EXPECT_EQ(boxes.viewport.GetBackReference(onBoth), stripView);
    EXPECT_EQ(boxes.viewport.GetBackReference(window.Convert(MVector3D(190, 0.15, 0))), stripView);
    EXPECT_EQ(boxes.viewport.GetBackReference(window.Convert(MVector3D(81.5, 0.6, 0))), nullptr);

    // Hidden, or no longer pickable, the strip lets the box below it be picked.
    boxes.viewport.SetFlag(strip.get(), VSA_HIDDEN, 1);
    EXPECT_EQ(boxes.viewport.GetBackReference(onBoth), box40);
    // The strip is shown again before it loses its pickable flag, so that each flag is tested by
    // itself.
    boxes.viewport.SetFlag(strip.get(), VSA_HIDDEN, 0);
    boxes.viewport.SetFlag(strip.get(), VSA_PICKABLE, 0);
    EXPECT_EQ(boxes.viewport.GetBackReference(onBoth), box40);
    boxes.viewport.SetFlag(boxes.boxes[40].get(), VSA_PICKABLE, 0);
    EXPECT_EQ(boxes.viewport.GetBackReference(onBoth), nullptr);
}

TEST(PickTest, SegmentsAreHitWithinHalfTheirDiameterAndNeverWhenOfZeroLength)
{
    std::vector<std::unique_ptr<PSegment>> keep;
    auto line = Segment(MVector3D(0, 0, 0), MVector3D(1, 0, 0), keep);
    auto dot = Segment(MVector3D(0.5, 0.5, 0), MVector3D(0.5, 0.5, 2), keep);
    // The distance is measured in x and y: the depth of 5 plays no part. The limit lies between
    // 0.003 and 0.004 from the line.
    EXPECT_TRUE(line->ContainsPoint(MVector3D(0.5, 0.003, 5)));
    EXPECT_FALSE(line->ContainsPoint(MVector3D(0.5, 0.004, 0)));
    // The ends of this segment differ only in depth, so in the view its length is zero and even a
    // point right on it is no hit.
    EXPECT_FALSE(dot->ContainsPoint(MVector3D(0.5, 0.5, 0)));
}

#include "VDrawer.h"

TEST(FacingsWallTest, ImageRotationFollowsTheViewSideTheFacetSideAndTheObjectsTurn)
{
    using S = VDrawer::SIDE;
    struct {
        // The side looked from, the facet's own side, the object's turns about x, y and z, and the
        // rotation expected for the picture. Angles are not brought into one range: -270 is
        // expected as such and not as 90. A turn of 180 about x reverses the sense, so with z = 90
        // the front picture goes from -90 to 90.
        S view;
        PSide facet;
        float x, y, z;
        float degrees;
    } cases[] = {
        {S::SIDE_FRONT, PSIDE_FRONT, 0, 0, 0, 0},
        {S::SIDE_FRONT, PSIDE_FRONT, 0, 0, 90, -90},
        {S::SIDE_FRONT, PSIDE_FRONT, 180, 0, 90, 90},
        {S::SIDE_FRONT, PSIDE_BACK, -180, 0, 90, -270},
        {S::SIDE_FRONT, PSIDE_BACK, 0, 90, 90, 0},
        {S::SIDE_FRONT, PSIDE_BACK, 0, 180, 90, -90},
        {S::SIDE_FRONT, PSIDE_TOP, 0, 90, 0, -90},
        {S::SIDE_FRONT, PSIDE_NONE, 0, 90, 0, 0},
        {S::SIDE_BACK, PSIDE_BOTTOM, 0, 90, 0, -90},
        {S::SIDE_BACK, PSIDE_TOP, 0, 90, 0, -270},
        {S::SIDE_LEFT, PSIDE_FRONT, 180, 90, 0, 180},
        {S::SIDE_LEFT, PSIDE_FRONT, 90, 180, -90, -90},
        {S::SIDE_LEFT, PSIDE_FRONT, 90, 0, 0, -90},
        {S::SIDE_LEFT, PSIDE_LEFT, 180, 0, 90, -90},
        {S::SIDE_LEFT, PSIDE_TOP, 180, 0, 90, 90},
        {S::SIDE_LEFT, PSIDE_TOP, 0, 30, 0, 60},
        {S::SIDE_RIGHT, PSIDE_FRONT, -90, 180, -90, -90},
        {S::SIDE_RIGHT, PSIDE_TOP, 180, 90, 0, 90},
        {S::SIDE_RIGHT, PSIDE_BOTTOM, 180, 90, 0, 0},
        {S::SIDE_TOP, PSIDE_FRONT, 0, 180, 45, 180},
        {S::SIDE_TOP, PSIDE_LEFT, 0, 90, 90, -90},
        {S::SIDE_TOP, PSIDE_LEFT, 0, 90, 0, -90},
        {S::SIDE_TOP, PSIDE_RIGHT, 90, 180, 90, -180},
        {S::SIDE_BOTTOM, PSIDE_FRONT, 180, -90, 90, 90},
        {S::SIDE_BOTTOM, PSIDE_FRONT, 0, 0, 90, -90},
        {S::SIDE_BOTTOM, PSIDE_LEFT, 0, 90, -90, 90},
        {S::SIDE_BOTTOM, PSIDE_RIGHT, 180, 0, 0, -180},
        {S::SIDE_BOTTOM, PSIDE_TOP, 0, 180, 180, 0},
        {static_cast<S>(6), PSIDE_FRONT, 0, 0, 90, 0},
    };
    // The values are compared exactly, as the angles are whole degrees that a float holds without
    // rounding. The last case passes a side outside the listed ones and expects 0.
    for (const auto& c : cases)
        EXPECT_EQ(VDrawer::GetImageRotation(c.view, c.facet, c.x, c.y, c.z), c.degrees)
            << c.view << " " << c.facet << " " << c.x << " " << c.y << " " << c.z;
}
