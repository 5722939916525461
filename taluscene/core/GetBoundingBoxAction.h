// CVGetBoundingBoxAction: the box of a node, a subtree or the last node of a path. Groups
// store their boxes (node boxes on), and FastApply reads a stored box without traversing.
#pragma once

#include "Box3f.h"
#include "GLAction.h"

#include "core/List.h"

class CVCamera;

class CVGetBoundingBoxAction : public CVGLAction {
public:
    explicit CVGetBoundingBoxAction(CVGLRenderArea* renderArea);
    ~CVGetBoundingBoxAction() override;

    // A group's box from scratch; any other node's box is united into the result. 0 when the
    // render area has no context.
    int Apply(CVNode* node) override;
    void PreActOn(CVNode* node) override;
    void PostActOn(CVNode* node) override;
    // The box of the path's last node in the coordinates of its first; an empty path raises
    // CInvalidArgException.
    virtual int Apply(CVNodePath* path);
    // The node's box as seen through the camera: the node becomes the camera's only child
    // while the camera is measured, then the camera gets its children back. Without a
    // camera, Apply (node).
    virtual int Apply(CVNode* node, CVCamera* camera);

    // The stored box of a group (transformed by a transform's matrix), else as Apply.
    int FastApply(CVNode* node);
    void SetNodeBoundingBoxes(int store) { m_bNodeBoxes = store; }
    int GetNodeBoundingBoxes() const { return m_bNodeBoxes; }
    // A copy of the result without its clip records.
    CVBox3f GetBoundingBox() const { return CVBox3f(m_result); }

protected:
    void Reset() override;

private:
    CList<CVBox3f*, CVBox3f*> m_boxes;  // a stack: the head is the top
    CVBox3f m_result;
    int m_bNodeBoxes = 1;
};
