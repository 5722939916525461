// CVGroup: a node with children, a stored bounding box and a selectable flag.
#pragma once

#include "MFields.h"
#include "NodeFields.h"
#include "Node.h"
#include "SFields.h"

class CVGroup : public CVChild {
    CV_DECLARE_DYNAMIC(CVGroup)
public:
    CVGroup();

    // Skipped by actions that record paths when not selectable; otherwise PushState, PreActOn,
    // the children (DoTraverse), PostActOn, PopState.
    void Traverse(CVAction* action, CVNodePath* path, int index) override;

    // The action's group state, saving what the children change (GetChangedAttributes of
    // each, and the group's own); while it records paths this group takes its place in the path.
    virtual void PushState(CVAction* action);
    virtual void PopState(CVAction* action);
    // A group saves around its children what they change: nothing is left changed after it.
    unsigned int GetChangedAttributes() const override { return 0; }
    // The attribute groups the group's own Render changes; none for a plain group.
    virtual unsigned int GetOwnChangedAttributes() const { return 0; }
    // With a path, only the path's next node; else every child while the action goes on.
    virtual void DoTraverse(CVAction* action, CVNodePath* path, int index);

    static void AddToTypeNameSpace() {}

    // The stored box, written by the bounding-box action; a size x of -1 means none.
    CVSFVec3f bboxCenter;
    CVSFVec3f bboxSize;
    CVMFNode<CVChild*> children;
    CVSFBool selectable;

protected:
    // Whether a path-recording action skips this group and everything below it.
    bool HiddenFrom(CVAction* action) const;
    // The traversal with the action's model-view matrix pushed around PreActOn, the
    // children and PostActOn (transforms and billboards).
    void TraverseWithModelView(CVAction* action, CVNodePath* path, int index);
};
