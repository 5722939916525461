/*
 * Runs search actions over a small scene graph and compares the paths they collect with expected
 * text. PathText joins the node names of one path with slashes, and Found joins the paths with
 * spaces in the order of the action's list, so the comparisons check order as well as content. The
 * table test applies a fresh action per case to one common scene, whose shared transform gives a
 * node two paths. The other two tests reuse one action across several searches, which shows that a
 * new Apply replaces the earlier list.
 */
#include "core/Group.h"
#include "core/SearchAction.h"
#include "core/Switch.h"
#include "core/Transform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A node without a name shows as "?", because a std::string must not be built from a null pointer.
std::string PathText(const CVNodePath& path)
{
    std::string text;
    for (INT_PTR i = 0; i < path.GetSize(); ++i)
        text += std::string(i ? "/" : "") + (path[i]->GetName() ? path[i]->GetName() : "?");
    return text;
}

std::string Found(const CVSearchAction& action)
{
    std::string all;
    for (INT_PTR i = 0; i < action.GetPathList().GetSize(); ++i)
        all += (i ? " " : "") + PathText(*action.GetPathList()[i]);
    return all;
}

// No reference is taken here: the caller adds the node to a parent or refs it.
template <typename T>
T* NamedInScene(const char* name)
{
    T* node = new T;
    node->SetName(name);
    return node;
}

// root
//   shelf (transform)      - shared
//     item (group)
//   bay (group)
//     shelf (the same transform)
//   hidden (unselectable group)
//     secret (group)
//   sw (switch, choice 0)
//     choice (group)
struct Scene {
    Scene()
    {
        root = NamedInScene<CVGroup>("root");
        root->Ref();
        shelf = NamedInScene<CVTransform>("shelf");
        shelf->children.Add(NamedInScene<CVGroup>("item"));
        CVGroup* bay = NamedInScene<CVGroup>("bay");
        bay->children.Add(shelf);
        CVGroup* hidden = NamedInScene<CVGroup>("hidden");
        // A search does not descend into an unselectable group, so "secret" has no path.
        hidden->selectable.SetValue(0);
        secret = NamedInScene<CVGroup>("secret");
        hidden->children.Add(secret);
        CVSwitch* sw = NamedInScene<CVSwitch>("sw");
        sw->children.Add(NamedInScene<CVGroup>("choice"));
        sw->whichChoice.SetValue(0);
        // The shelf goes in before the bay, which puts root/shelf ahead of root/bay/shelf in the
        // results.
        root->children.Add(shelf);
        root->children.Add(bay);
        root->children.Add(hidden);
        root->children.Add(sw);
    }
    ~Scene() { root->Unref(); }

    CVGroup* root;
    CVTransform* shelf;
    CVGroup* secret;
};

}  // namespace

TEST(SearchAction, PathsByNodeNameAndType)
{
    Scene scene;
    struct Case {
        const char* what;
        int interest;
        void (*set)(CVSearchAction&, Scene&);
        const char* found;
    };
    const Case cases[] = {
        {"type, first", CVSearchAction::FIRST,
         [](CVSearchAction& a, Scene&) { a.SetType(RUNTIME_CLASS(CVTransform)); }, "root/shelf"},
        {"type, all", CVSearchAction::ALL,
         [](CVSearchAction& a, Scene&) { a.SetType(RUNTIME_CLASS(CVTransform)); }, "root/shelf root/bay/shelf"},
        {"shared node", CVSearchAction::ALL,
         [](CVSearchAction& a, Scene& s) { a.SetNode(s.shelf); }, "root/shelf root/bay/shelf"},
        {"name", CVSearchAction::ANY,
         [](CVSearchAction& a, Scene&) { a.SetName("item"); }, "root/shelf/item root/bay/shelf/item"},
        {"hidden in an unselectable group", CVSearchAction::ALL,
         [](CVSearchAction& a, Scene& s) { a.SetNode(s.secret); }, ""},
        {"the switch itself", CVSearchAction::ALL,
         [](CVSearchAction& a, Scene&) { a.SetName("sw"); }, "root/sw"},
        {"under a switch", CVSearchAction::ALL,
         [](CVSearchAction& a, Scene&) { a.SetName("choice"); }, "root/sw/choice"},
        {"name or type", CVSearchAction::ALL,
         [](CVSearchAction& a, Scene&) {
             // Name and type are alternatives: the bay matches by name and the shelf by type,
             // listed in visiting order.
             a.SetName("bay");
             a.SetType(RUNTIME_CLASS(CVTransform));
         },
         "root/shelf root/bay root/bay/shelf"},
        {"every group", CVSearchAction::FIRST,
         [](CVSearchAction& a, Scene&) { a.SetType(RUNTIME_CLASS(CVGroup)); }, "root"},
    };
    for (const Case& c : cases) {
        CVSearchAction action;
        action.SetInterest(c.interest);
        c.set(action, scene);
        // Apply returns 1 for a search that finds nothing too, as for "secret"; the path list
        // tells the difference.
        EXPECT_EQ(action.Apply(scene.root), 1);
        EXPECT_EQ(Found(action), c.found) << c.what;
        EXPECT_EQ(action.GetCount(), action.GetPathList().GetSize());
    }
}

TEST(SearchAction, UnnamedScenesAndNullRootsFindNothing)
{
    CVGroup* root = new CVGroup;
    root->children.Add(new CVGroup);
    root->Ref();
    CVSearchAction action;
    action.SetName("anything");
    EXPECT_EQ(action.Apply(root), 1);
    EXPECT_EQ(action.GetPathList().GetSize(), 0);
    // The name from above is still set but matches no node, so the one path comes from the node
    // criterion.
    action.SetNode(root);
    action.Apply(root);
    EXPECT_EQ(action.GetPathList().GetSize(), 1);
    // A null root returns 0 and also empties the list, which held one path until now.
    EXPECT_EQ(action.Apply(nullptr), 0);
    EXPECT_EQ(action.GetPathList().GetSize(), 0);
    root->Unref();
}

TEST(SearchAction, ASingleLeafIsItsOwnPath)
{
    CVSwitch* sw = new CVSwitch;  // a non-group applied alone: its choice is -1, so not visited
    sw->Ref();
    CVGroup* leafGroup = new CVGroup;
    leafGroup->Ref();
    CVSearchAction action;
    action.SetNode(leafGroup);
    action.Apply(leafGroup);
    ASSERT_EQ(action.GetPathList().GetSize(), 1);
    EXPECT_EQ(action.GetPathList()[0]->GetSize(), 1);
    // The same action now looks for the switch; the leaf group's path must not linger in the list.
    action.SetNode(sw);
    action.Apply(sw);
    EXPECT_EQ(action.GetPathList().GetSize(), 0);
    sw->Unref();
    leafGroup->Unref();
}
