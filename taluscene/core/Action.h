// Actions: operations applied to a scene. An action hands itself to the root's Traverse, and
// the nodes call back into it before and after each subtree. CVState is the traversal state
// an action owns.
#pragma once

#include "Node.h"

class CVState : public CVBase {
public:
    // The render passes kept while the render action runs.
    enum { ePassNone = 0, ePassMain = 1, ePassTransparent = 2, ePassAnnotation = 3 };

    // The group or switch entered at each depth (valid up to GetDepth).
    CVNodePath& GetPath() { return m_path; }
    int GetDepth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }
    // Stores the node at the current depth of the path.
    void SetPathNode(CVNode* node);
    // On while a search or pick action traverses: groups and switches store themselves in
    // the path and unselectable groups are skipped.
    int IsRecordingPath() const { return m_bRecordPath; }
    void SetRecordingPath(int record) { m_bRecordPath = record; }
    int GetRenderPass() const { return m_nRenderPass; }
    void SetRenderPass(int pass) { m_nRenderPass = pass; }

private:
    CVNodePath m_path;
    int m_depth = -1;
    int m_bRecordPath = 0;
    int m_nRenderPass = ePassNone;
};

class CVAction : public CVBase {
public:
    CVAction();
    ~CVAction() override;
    CVAction(const CVAction&) = delete;
    CVAction& operator=(const CVAction&) = delete;

    virtual int Apply(CVNode* node) = 0;
    // Called for every node visited, before and after its subtree; nothing in the base.
    virtual void PreActOn(CVNode* node);
    virtual void PostActOn(CVNode* node);
    // The base keeps the path depth: one deeper, one back.
    virtual void PushState();
    virtual void PopState();
    // A group's state, saving the OpenGL attribute groups its children change; the base's
    // PushState and PopState.
    virtual void PushGroupState(unsigned int) { PushState(); }
    virtual void PopGroupState() { PopState(); }
    virtual void PushLights() {}
    virtual void PopLights() {}
    virtual void PushModelView() {}
    virtual void PopModelView() {}
    virtual void PushProjection() {}
    virtual void PopProjection() {}

    // Whether groups go on to their next child.
    int DoTraversal() const { return m_bContinue; }
    CVState* GetState() const { return m_pState; }

protected:
    // Sets the continue flag.
    virtual void Reset();
    void SetContinue(int proceed) { m_bContinue = proceed; }

private:
    int m_bContinue = 1;
    CVState* m_pState;
};
