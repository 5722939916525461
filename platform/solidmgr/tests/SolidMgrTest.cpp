// Physical objects made, placed, refreshed, copied, measured and dumped by the manager.
#include "SolidMgr.h"

#include "PObject.h"
#include "PValueSource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Values as a client of the manager keeps them for its objects.
class Values : public PValueSource {
public:
    // Leaves value untouched when the field is missing; the FALSE is what makes the manager drop
    // the object's own value.
    BOOL GetPhysicalValue(WORD appField, double& value) const override
    {
        auto found = fields.find(appField);
        if (found == fields.end())
            return FALSE;
        value = found->second;
        return TRUE;
    }
    // Tests change this map directly to play a cell whose data moves on; the object keeps its old
    // values until the manager reads again.
    std::map<WORD, double> fields;
};

class Objects : public ::testing::Test {
protected:
    // The cell has to be set before the refresh, which reads nothing without one. The object isn't
    // added to made, so the test must list it there or delete it.
    PObject* Make(POBJ_TYPE kind, Values& values)
    {
        PObject* object = mgr.CreatePObject(kind);
        mgr.SetCellPointer(object, &values);
        mgr.RefreshPObject(object);
        return object;
    }
    void TearDown() override
    {
        for (PObject* object : made)
            mgr.DeletePObject(object);
    }
    SolidMgr mgr;
    // Objects for TearDown to delete, also after a failed ASSERT ends the test early. One deleted
    // by the test itself must stay out, or it would be deleted twice.
    std::vector<PObject*> made;
};

TEST_F(Objects, KindsOutsideTheTableMakeNoObject)
{
    EXPECT_EQ(mgr.CreatePObject(POBJ_NONE), nullptr);
    // One past POBJ_PRODUCT, the last kind.
    EXPECT_EQ(mgr.CreatePObject(static_cast<POBJ_TYPE>(5)), nullptr);
    for (POBJ_TYPE kind : {POBJ_SOLID, POBJ_BIN, POBJ_PEGBOARD, POBJ_PRODUCT}) {
        PObject* object = mgr.CreatePObject(kind);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetKind(), kind);
        mgr.DeletePObject(object);
    }
}

TEST_F(Objects, RefreshReadsTheCellsShapeAndUpdateOnlyTheFieldAsked)
{
    Values shelf;
    shelf.fields = {{17, 1.2}, {18, 0.03}, {19, 0.45}, {25, 2}, {73, 99}};
    PObject* object = Make(POBJ_SOLID, shelf);
    made.push_back(object);
    EXPECT_DOUBLE_EQ(mgr.GetWidth(object), 1.2);
    EXPECT_DOUBLE_EQ(mgr.GetHeight(object), 0.03);
    EXPECT_DOUBLE_EQ(mgr.GetDepth(object), 0.45);
    EXPECT_EQ(object->GetInt(25), 2);
    EXPECT_FALSE(object->HasValue(73));  // not a value that shapes an object

    // Both sizes change but one is asked for, so the depth stays 0.45 until the full refresh below
    // brings 0.6.
    shelf.fields[17] = 0.9;
    shelf.fields[19] = 0.6;
    mgr.UpdatePObject(17, object);
    EXPECT_DOUBLE_EQ(mgr.GetWidth(object), 0.9);
    EXPECT_DOUBLE_EQ(mgr.GetDepth(object), 0.45);

    shelf.fields.erase(18);
    mgr.RefreshPObject(object);
    EXPECT_DOUBLE_EQ(mgr.GetDepth(object), 0.6);
    EXPECT_FALSE(object->HasValue(18));
    EXPECT_DOUBLE_EQ(mgr.GetHeight(object), 0.0);
    EXPECT_DOUBLE_EQ(mgr.GetWidth(nullptr), 0.0);
}

TEST_F(Objects, ChildIsPlacedInItsParentAndLeftWithoutOneWhenTheParentGoes)
{
    Values section, fixture, other;
    section.fields = {{14, 2.0}, {15, 0.0}, {16, 1.0}};
    fixture.fields = {{14, 0.5}, {15, 0.25}, {16, 0.0}};
    PObject* parent = Make(POBJ_SOLID, section);
    PObject* child = Make(POBJ_BIN, fixture);
    PObject* second = Make(POBJ_SOLID, other);
    // The parent is left out because the test deletes it below.
    made = {child, second};
    mgr.SetParent(child, parent);
    // Repeating the call must not list the child twice.
    mgr.SetParent(child, parent);
    ASSERT_EQ(parent->GetNumChildren(), 1);
    double x, y, z;
    child->GetWorldPosition(x, y, z);
    // Positions add up along the parents: 2.0 + 0.5, 0.0 + 0.25 and 1.0 + 0.0.
    EXPECT_DOUBLE_EQ(x, 2.5);
    EXPECT_DOUBLE_EQ(y, 0.25);
    EXPECT_DOUBLE_EQ(z, 1.0);

    mgr.SetParent(parent, child);  // would make a ring
    EXPECT_EQ(parent->GetParent(), nullptr);

    mgr.SetParent(child, second);
    EXPECT_EQ(parent->GetNumChildren(), 0);
    mgr.SetParent(child, parent);
    mgr.DeletePObject(parent);
    EXPECT_EQ(child->GetParent(), nullptr);
}

TEST_F(Objects, CopyTakesTheValuesAndATrackingCopyAlsoTheParent)
{
    Values section, fixture, copyCell;
    fixture.fields = {{17, 1.0}, {18, 2.0}, {19, 0.5}};
    PObject* parent = Make(POBJ_SOLID, section);
    PObject* source = Make(POBJ_SOLID, fixture);
    mgr.SetParent(source, parent);
    PObject* copy = mgr.CreatePObject(POBJ_SOLID);
    PObject* tracking = mgr.CreatePObject(POBJ_SOLID);
    made = {source, copy, tracking, parent};

    mgr.CopyPObject(copy, source, 0);
    mgr.SetOriginalCellPointer(copy, &fixture);
    mgr.SetCellPointer(copy, &copyCell);
    // The copy's new cell is empty and was never read, so 2.0 can only come from the copied
    // values.
    EXPECT_DOUBLE_EQ(mgr.GetHeight(copy), 2.0);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->GetOriginalCell(), &fixture);
    EXPECT_EQ(copy->GetCell(), &copyCell);

    mgr.CopyPObject(tracking, source, 1);
    EXPECT_EQ(tracking->GetParent(), parent);
    EXPECT_DOUBLE_EQ(mgr.GetWidth(tracking), 1.0);
}

TEST_F(Objects, DumpedPartsAreVrmlNodesAtTheObjectsPlace)
{
    Values section, fixture;
    // Fields 14 to 16 place the object and 17 to 19 size it. The child lacks 15 and 16, which
    // count as 0, so its low corner is 1.0 + 0.5, 0.0, 2.0.
    section.fields = {{14, 1.0}, {15, 0.0}, {16, 2.0}, {17, 4.0}, {18, 2.0}, {19, 1.0}};
    fixture.fields = {{14, 0.5}, {17, 1.0}, {18, 1.5}, {19, 0.5}};
    PObject* parent = Make(POBJ_SOLID, section);
    PObject* child = Make(POBJ_BIN, fixture);
    mgr.SetParent(child, parent);
    made = {child, parent};

    const std::string path = testing::TempDir() + "objects.wrl";
    {
        // The inner block closes the stream at its end, which flushes the text before the file is
        // read back.
        std::ofstream out(path);
        mgr.DumpGeometry(child, &out, 801);
        mgr.DumpGeometry(child, &out, 804);
        // Parts 4 and 5 write no line end of their own.
        out << "\n";
        mgr.DumpGeometry(child, &out, 805);
        out << "\n";
        mgr.DumpGeometry(child, &out, 803);  // no such part
        mgr.DumpGeometry(nullptr, &out, 801);
        mgr.DumpGeometry(parent, &out, 707);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The child's centre is 1.5 + 1.0 / 2, 1.5 / 2 and 2.0 + 0.5 / 2; its range is ten times its
    // largest size, 1.5. The light hangs over the parent at 1 + 4 / 2, 2 + 1 and 2 + 1 / 2.
    EXPECT_EQ(text.str(),
              "Fixture { color 0.60 0.50 0.30 coordinates [ 1.5000 0.0000 2.0000, 2.5000 0.0000 2.0000, "
              "1.5000 1.5000 2.0000, 2.5000 1.5000 2.0000, 1.5000 0.0000 2.5000, 2.5000 0.0000 2.5000, "
              "1.5000 1.5000 2.5000, 2.5000 1.5000 2.5000 ] }\n"
              "2.0000 0.7500 2.2500\n"
              "15.0000 \n"
              "OverheadLight { color 1 1 1 position 3.0000 3.0000 2.5000 }\n");
    std::filesystem::remove(path);
}

}  // namespace
