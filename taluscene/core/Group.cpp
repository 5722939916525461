/*
 * Walks a subtree for an action, bracketing the children of a group between a state push and pop.
 * PushState comes before PreActOn and PopState after PostActOn, so the action knows what to save
 * before anything changes it. Given a path, the walk follows that one chain of nodes; without one
 * it visits the children in order.
 */
#include "Group.h"

#include "Action.h"

CV_IMPLEMENT_DYNAMIC(CVGroup, CVChild)

CVGroup::CVGroup()
{
    bboxSize.SetValue(-1, -1, -1);
    selectable.SetValue(1);
    bboxCenter.SetContainer(this);
    bboxSize.SetContainer(this);
    children.SetContainer(this);
    selectable.SetContainer(this);
}

bool CVGroup::HiddenFrom(CVAction* action) const
{
    return action->GetState()->IsRecordingPath() && !selectable.GetValue();
}

void CVGroup::Traverse(CVAction* action, CVNodePath* path, int index)
{
    if (HiddenFrom(action))
        return;
    PushState(action);
    action->PreActOn(this);
    DoTraverse(action, path, index);
    action->PostActOn(this);
    PopState(action);
}

void CVGroup::PushState(CVAction* action)
{
    unsigned int attributes = GetOwnChangedAttributes();
    // Children reporting 1 and 4, with an own mask of 0, make the action save 5.
    for (int i = 0; i < children.GetNum(); ++i)
        attributes |= children[i]->GetChangedAttributes();
    action->PushGroupState(attributes);
    if (action->GetState()->IsRecordingPath())
        action->GetState()->SetPathNode(this);
}

void CVGroup::PopState(CVAction* action) { action->PopGroupState(); }

void CVGroup::DoTraverse(CVAction* action, CVNodePath* path, int index)
{
    if (path) {
        // This group sits at index; when it is the path's last node, its children are not visited.
        if (index + 1 >= path->GetSize())
            return;
        (*path)[index + 1]->Traverse(action, path, index + 1);
        return;
    }
    for (int i = 0; i < children.GetNum() && action->DoTraversal(); ++i)
        children[i]->Traverse(action, nullptr, 0);
}

void CVGroup::TraverseWithModelView(CVAction* action, CVNodePath* path, int index)
{
    PushState(action);
    action->PushModelView();
    action->PreActOn(this);
    DoTraverse(action, path, index);
    action->PostActOn(this);
    action->PopModelView();
    PopState(action);
}
