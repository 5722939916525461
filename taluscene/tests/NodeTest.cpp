/*
 * Tests the scene graph nodes: names, traversal, reference counting, defaults, the oblique shift,
 * selection callbacks and id numbers. The traversal tests build a small tree, run a
 * RecordingAction over it and compare its calls, joined by commas, with the expected string. A new
 * node starts with no references, so a test calls Ref on its root and the matching Unref deletes
 * the root and whatever children it alone holds. Names and ids live in tables reached through
 * static functions and shared by all tests, so a node or name space left behind would leak into
 * later ones.
 */
#include "core/Action.h"
#include "core/Billboard.h"
#include "core/Group.h"
#include "core/IdTable.h"
#include "core/Interpolators.h"
#include "core/Switch.h"
#include "core/Transform.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Writes down the calls a traversal makes.
class RecordingAction : public CVAction {
public:
    // Starts without a path, so the whole tree is visited. The recording flag set by Record
    // beforehand has to survive the Reset here. The call list is not cleared, so a second Apply
    // would append to the first one's calls.
    int Apply(CVNode* node) override
    {
        Reset();
        node->Traverse(this, nullptr, 0);
        return 1;
    }
    void PreActOn(CVNode* node) override { calls.push_back("pre " + Name(node)); }
    void PostActOn(CVNode* node) override { calls.push_back("post " + Name(node)); }
    // The base call keeps the real state stack moving, which the depth check in the group test
    // relies on. The model view overrides below just write down the call.
    void PushState() override
    {
        CVAction::PushState();
        calls.push_back("push");
    }
    void PopState() override
    {
        CVAction::PopState();
        calls.push_back("pop");
    }
    void PushModelView() override { calls.push_back("pushMV"); }
    void PopModelView() override { calls.push_back("popMV"); }
    // The flag belongs to the action's state, where groups look to decide whether to hide, so it
    // has to be set before Apply.
    void Record(int on) { GetState()->SetRecordingPath(on); }

    std::string Joined() const
    {
        std::string all;
        for (const std::string& c : calls)
            all += (all.empty() ? "" : ",") + c;
        return all;
    }

    std::vector<std::string> calls;

private:
    // GetName is null for a node without a name, which std::string cannot be built from.
    static std::string Name(CVNode* node) { return node->GetName() ? node->GetName() : "?"; }
};

// The node comes back with no reference held; the caller must Ref it or add it to a children
// field.
template <typename T>
T* Named(const char* name)
{
    T* node = new T;
    node->SetName(name);
    return node;
}

// Counts its own deletion.
class Leaf : public CVChild {
public:
    explicit Leaf(int* deleted = nullptr) : m_deleted(deleted) {}
    ~Leaf() override
    {
        if (m_deleted)
            ++*m_deleted;
    }

private:
    // Not owned, and must outlive the leaf, since the destructor writes through it. Null for
    // leaves nobody counts.
    int* m_deleted;
};

}  // namespace

TEST(NameSpace, NamesLiveInTheTopNameSpace)
{
    CVGroup* node = Named<CVGroup>("shelf");
    node->Ref();
    EXPECT_EQ(CVNode::NameToNode("shelf"), node);
    EXPECT_STREQ(node->GetName(), "shelf");
    CVNode::PushNameSpace();
    EXPECT_EQ(CVNode::NameToNode("shelf"), nullptr);  // lower name spaces are not searched
    // The same name can exist once in each name space. This one goes into the new top space and
    // leaves the outer entry alone.
    CVGroup* inner = Named<CVGroup>("shelf");
    inner->Ref();
    EXPECT_EQ(CVNode::NameToNode("shelf"), inner);
    // Takes the inner node's name away with the space, but not the node: it is still referenced
    // and is deleted later, when its name space is already gone.
    CVNode::PopNameSpace();
    EXPECT_EQ(CVNode::NameToNode("shelf"), node);
    inner->Unref();
    // Renaming leaves only the second name.
    node->SetName("bay");
    EXPECT_EQ(CVNode::NameToNode("shelf"), nullptr);
    EXPECT_EQ(CVNode::NameToNode("bay"), node);
    node->Unref();
    EXPECT_EQ(CVNode::NameToNode("bay"), nullptr);
    // A node without a name gives null, not an empty string.
    EXPECT_EQ(CVGroup().GetName(), nullptr);
}

TEST(NameSpace, TheLaterNodeWinsAndDeletingTheEarlierDropsTheName)
{
    CVGroup* first = Named<CVGroup>("twin");
    first->Ref();
    CVGroup* second = Named<CVGroup>("twin");
    second->Ref();
    EXPECT_EQ(CVNode::NameToNode("twin"), second);
    first->Unref();
    // The second node is still alive, yet it can no longer be found: the deletion removes the
    // entry even though it pointed to the other node.
    EXPECT_EQ(CVNode::NameToNode("twin"), nullptr);
    second->Unref();
}

TEST(NameSpace, ADeletedNodeLeavesNoNameBehindInLowerNameSpaces)
{
    CVGroup* node = Named<CVGroup>("gone");
    node->Ref();
    CVNode::PushNameSpace();
    // The node dies while its name sits in a covered name space. An entry left there would become
    // visible again at the pop and hand out a dangling pointer.
    node->Unref();
    CVNode::PopNameSpace();
    EXPECT_EQ(CVNode::NameToNode("gone"), nullptr);
}

TEST(Group, TraversalOrderOfGroupsTransformsAndBillboards)
{
    struct Case {
        CVGroup* root;
        const char* calls;
    };
    // Adding the leaf gives the group a reference to it, so releasing the root frees both.
    // Returning the group lets each case be written in one line.
    auto withLeaf = [](CVGroup* group) {
        group->children.Add(Named<Leaf>("leaf"));
        return group;
    };
    // The state is pushed before anything else and popped last. Transforms and billboards also
    // save the model view matrix before their own pre call and restore it after the post call, so
    // the children see the moved matrix and the siblings do not.
    const Case cases[] = {
        {withLeaf(Named<CVGroup>("g")), "push,pre g,pre leaf,post leaf,post g,pop"},
        {withLeaf(Named<CVTransform>("t")), "push,pushMV,pre t,pre leaf,post leaf,post t,popMV,pop"},
        {withLeaf(Named<CVBillboard>("b")), "push,pushMV,pre b,pre leaf,post leaf,post b,popMV,pop"},
    };
    for (const Case& c : cases) {
        c.root->Ref();
        RecordingAction action;
        action.Apply(c.root);
        EXPECT_EQ(action.Joined(), c.calls);
        // Depth -1 is the empty stack, so every push has been matched by a pop.
        EXPECT_EQ(action.GetState()->GetDepth(), -1);
        c.root->Unref();
    }
}

TEST(Group, UnselectableGroupsHideFromPathRecordingActionsOnly)
{
    struct Case {
        int recording;
        const char* calls;
    };
    // A skipped group makes no calls at all, not even a push, so nothing below it can end up in a
    // recorded path.
    const Case cases[] = {{0, "push,pre g,post g,pop"}, {1, ""}};
    for (const Case& c : cases) {
        CVGroup* group = Named<CVGroup>("g");
        group->selectable.SetValue(0);
        group->Ref();
        RecordingAction action;
        action.Record(c.recording);
        action.Apply(group);
        EXPECT_EQ(action.Joined(), c.calls);
        group->Unref();
    }
    // A billboard is never skipped.
    CVBillboard* billboard = Named<CVBillboard>("b");
    billboard->selectable.SetValue(0);
    billboard->Ref();
    // The same setup that gave an empty string for a plain group gives the full sequence here.
    RecordingAction action;
    action.Record(1);
    action.Apply(billboard);
    EXPECT_EQ(action.Joined(), "push,pushMV,pre b,post b,popMV,pop");
    billboard->Unref();
}

TEST(Group, PathDirectedTraversalVisitsOnlyThePath)
{
    CVGroup* root = Named<CVGroup>("root");
    CVGroup* middle = Named<CVGroup>("middle");
    Leaf* a = Named<Leaf>("a");
    root->children.Add(middle);
    root->children.Add(Named<Leaf>("other"));
    middle->children.Add(a);
    middle->children.Add(Named<Leaf>("b"));
    root->Ref();
    CVNodePath path;
    path.Add(root);
    path.Add(middle);
    path.Add(a);
    RecordingAction action;
    // Calls Traverse directly because Apply passes no path. The index 0 is the root's place in the
    // path; middle is at 1 and the leaf at 2, and the siblings "other" and "b" must not show up.
    root->Traverse(&action, &path, 0);
    EXPECT_EQ(action.Joined(), "push,pre root,push,pre middle,pre a,post a,post middle,pop,post root,pop");
    root->Unref();
}

TEST(Switch, VisitsOnlyTheChosenChild)
{
    struct Case {
        int choice;
        int children;
        const char* calls;
    };
    // Choice -1 draws nothing and does not even push the state. Choice 0 on a switch without
    // children is accepted and visits the switch alone, while choice 1 with a single child throws,
    // as checked below.
    const Case cases[] = {
        {-1, 2, ""},
        {0, 1, "push,pre s,pre c0,post c0,post s,pop"},
        {1, 2, "push,pre s,pre c1,post c1,post s,pop"},
        {0, 0, "push,pre s,post s,pop"},
    };
    for (const Case& c : cases) {
        CVSwitch* sw = Named<CVSwitch>("s");
        for (int i = 0; i < c.children; ++i)
            sw->children.Add(Named<Leaf>(("c" + std::to_string(i)).c_str()));
        sw->whichChoice.SetValue(c.choice);
        sw->Ref();
        RecordingAction action;
        action.Apply(sw);
        EXPECT_EQ(action.Joined(), c.calls) << c.choice;
        sw->Unref();
    }
    CVSwitch* sw = Named<CVSwitch>("s");
    sw->children.Add(new Leaf);
    sw->whichChoice.SetValue(1);
    sw->Ref();
    RecordingAction action;
    bool thrown = false;
    // MFC exceptions are thrown as pointers, and whoever catches one must call Delete.
    // EXPECT_THROW would catch the pointer without freeing it, hence the hand-written flag.
    try {
        action.Apply(sw);
    } catch (CInvalidArgException* e) {
        e->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    sw->Unref();
}

TEST(Group, SharedChildOutlivesOneOfItsGroups)
{
    int deleted = 0;
    Leaf* leaf = new Leaf(&deleted);
    CVGroup* first = new CVGroup;
    CVGroup* second = new CVGroup;
    first->Ref();
    second->Ref();
    first->children.Add(leaf);
    second->children.Add(leaf);
    // The count starts at 0 and each children field adds one, so the leaf dies with the second
    // group and not the first.
    EXPECT_EQ(leaf->GetRef(), 2);
    first->Unref();
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(leaf->GetRef(), 1);
    second->Unref();
    EXPECT_EQ(deleted, 1);
}

TEST(Nodes, DefaultsAndClassRecords)
{
    // These nodes live on the stack, so they must not go through Ref and Unref: a count falling
    // back to zero would delete them.
    CVGroup group;
    EXPECT_EQ(group.bboxSize.GetValue().x, -1);
    EXPECT_EQ(group.selectable.GetValue(), 1);
    // A field knows the node it belongs to.
    EXPECT_EQ(group.bboxSize.GetContainer(), &group);
    CVTransform transform;
    // The two default axes differ: rotation starts about x, scaleOrientation about y.
    EXPECT_EQ(transform.rotation.GetValue().x, 1);
    EXPECT_EQ(transform.scale.GetValue().y, 1);
    EXPECT_EQ(transform.scaleOrientation.GetValue().y, 1);
    CVObliqueTransform oblique;
    EXPECT_FLOAT_EQ(oblique.obliqueAngleX.GetValue(), 1.3659098f);
    EXPECT_EQ(oblique.obliqueDepth.GetValue(), 0);
    CVSwitch sw;
    EXPECT_EQ(sw.whichChoice.GetValue(), -1);
    CVBillboard billboard;
    EXPECT_EQ(billboard.axisOfRotation.GetValue().y, 1);
    struct Case {
        // A reference, because a CObject cannot be copied; the nodes above outlive the table.
        const CObject& object;
        const char* name;
        CRuntimeClass* base;
    };
    CVColorInterpolator colors;
    CVCoordinateInterpolator coordinates;
    // The base is the direct parent in the class record. CVSwitch has children but comes from
    // CVChild, so code that tests for CVGroup misses it, as the check after the loop shows.
    const Case cases[] = {
        {group, "CVGroup", RUNTIME_CLASS(CVChild)},
        {transform, "CVTransform", RUNTIME_CLASS(CVGroup)},
        {oblique, "CVObliqueTransform", RUNTIME_CLASS(CVTransform)},
        {sw, "CVSwitch", RUNTIME_CLASS(CVChild)},
        {billboard, "CVBillboard", RUNTIME_CLASS(CVGroup)},
        {colors, "CVColorInterpolator", RUNTIME_CLASS(CVChild)},
        {coordinates, "CVCoordinateInterpolator", RUNTIME_CLASS(CVChild)},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.object.GetRuntimeClass()->m_lpszClassName, c.name);
        EXPECT_EQ(c.object.GetRuntimeClass()->m_pBaseClass, c.base);
        // Without a creation function MFC's CreateObject cannot build these classes from their
        // class record.
        EXPECT_EQ(c.object.GetRuntimeClass()->m_pfnCreateObject, nullptr);
        EXPECT_TRUE(c.object.IsKindOf(RUNTIME_CLASS(CVNode)));
    }
    EXPECT_FALSE(sw.IsKindOf(RUNTIME_CLASS(CVGroup)));
    // A valid node returns 1 and leaves the caller's text alone; an interpolator with no keys and
    // no values counts as valid.
    CString message = "untouched";
    EXPECT_EQ(colors.IsValid(message), 1);
    EXPECT_EQ(message, "untouched");
    EXPECT_EQ(colors.key.GetNum(), 0);
    EXPECT_EQ(coordinates.keyValue.GetNum(), 0);
    EXPECT_EQ(group.GetPickDetail(0), nullptr);
}

TEST(ObliqueTransform, ShiftOfThePoint)
{
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kOneDegree = 0.017453292519943295;
    struct Case {
        double z, angleX, angleY, depth;
        double dx, dy;
    };
    // The shift is (z - depth) * tan(angle + pi/2) on each axis. For z 2, depth 1 and angle pi/4
    // that is 1 * tan(3 pi/4) = -1, and a right angle gives no shift. At 0 or pi the tangent would
    // run off to infinity, so one degree is added there.
    const Case cases[] = {
        {5, kPi / 2, kPi / 2, 0, 0, 0},
        {-3, kPi / 2, kPi / 2, 2, 0, 0},
        {1, 0, kPi / 2, 0, std::tan(kOneDegree + kPi / 2), 0},            // 0 acts as one degree
        {1, kPi, kPi / 2, 0, std::tan(kPi + kOneDegree + kPi / 2), 0},    // pi acts as pi + one degree
        {2, kPi / 4, kPi / 4, 1, -1, -1},
        {2, kPi / 4 + 2 * kPi, -7 * kPi / 4, 1, -1, -1},                  // reduced modulo 2 pi
    };
    for (const Case& c : cases) {
        double dx, dy;
        CVObliqueTransform::GetObliqueTranslation(c.z, c.angleX, c.angleY, c.depth, dx, dy);
        // The tolerance grows with the expected value, about -57 in the one-degree cases, but
        // stays at 1e-9 where the expected shift is 0.
        EXPECT_NEAR(dx, c.dx, 1e-9 * std::max(1.0, std::fabs(c.dx))) << c.z << " " << c.angleX;
        EXPECT_NEAR(dy, c.dy, 1e-9 * std::max(1.0, std::fabs(c.dy))) << c.z << " " << c.angleY;
    }
    CVObliqueTransform oblique;
    oblique.obliqueAngleX.SetValue(float(kPi / 2));
    oblique.obliqueAngleY.SetValue(float(kPi / 4));
    double dx, dy;
    // The member version takes angles and depth from the node's fields. With the default depth 0
    // the y shift is 2 * tan(3 pi/4) = -2. The fields are floats, hence the wider tolerance.
    oblique.GetObliqueTranslation(2, dx, dy);
    EXPECT_NEAR(dx, 0, 1e-6);
    EXPECT_NEAR(dy, -2, 1e-6);
}

TEST(Selection, StoresAndRemovesCallbacks)
{
    auto callback = [](void*, CArray<CVNodePath*, CVNodePath*>*) {};
    auto other = [](void*, CArray<CVNodePath*, CVNodePath*>*) {};
    int a = 0, b = 0;
    CVSelection selection;
    selection.AddSelectionCallback(callback, &a);
    selection.AddSelectionCallback(other, &a);
    selection.AddSelectionCallback(callback, &a);
    selection.AddSelectionCallback(callback, &b);
    // A registration is identified by function and user data together. Of the four, both copies of
    // (callback, &a) go, leaving (other, &a) and then (callback, &b) in their old order.
    selection.RemoveSelectionCallback(callback, &a);
    ASSERT_EQ(selection.GetSelectionCallbacks().GetSize(), 2);
    EXPECT_EQ(selection.GetSelectionCallbacks()[1].userData, &b);
}

TEST(IdTable, DistinctNumbersLeadBackToLiveNodes)
{
    CVGroup* a = new CVGroup;
    CVGroup* b = new CVGroup;
    a->Ref();
    b->Ref();
    // The number is handed out on request and then stays with the node until it is deleted.
    const unsigned int idA = a->GetId();
    const unsigned int idB = b->GetId();
    EXPECT_NE(idA, idB);
    EXPECT_EQ(a->GetId(), idA);  // kept
    EXPECT_EQ(CVIdTable::Lookup(idA), a);
    EXPECT_EQ(CVIdTable::Lookup(idB), b);
    for (unsigned int id : {idA, idB})
        EXPECT_TRUE(id == 0 || id < CVIdTable::kFirstFixed || id > CVIdTable::kLastFixed);
    // A run of 127 for a glyph element.
    CVBase glyphs;
    // One object can own a run of numbers: first to first + 126 all lead back to glyphs, and the
    // number after them does not.
    const unsigned int first = CVIdTable::Acquire(&glyphs, 127);
    EXPECT_EQ(CVIdTable::Lookup(first + 126), &glyphs);
    EXPECT_NE(CVIdTable::Lookup(first + 127), &glyphs);
    EXPECT_TRUE(first + 126 < idA || first > idB || first > idA);
    // Releasing by object gives back its run without the caller naming the numbers. Nothing else
    // here does it for glyphs, which is a plain stack object.
    CVIdTable::Release(&glyphs);
    EXPECT_EQ(CVIdTable::Lookup(first), nullptr);
    a->Unref();
    EXPECT_EQ(CVIdTable::Lookup(idA), nullptr);  // the node gave its number back
    EXPECT_EQ(CVIdTable::Lookup(idB), b);
    // Asking for no numbers returns 0.
    EXPECT_EQ(CVIdTable::Acquire(b, 0), 0u);
    b->Unref();
    EXPECT_EQ(CVIdTable::Find(b), 0u);
}
