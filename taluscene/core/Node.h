// CVNode, the base of every scene node, with its optional name and the name spaces, and
// CVChild, the nodes a group may hold. Actions walk a scene through each node's Traverse.
#pragma once

#include "Base.h"

#include "core/Array.h"
#include "core/TypedMaps.h"

class CVAction;
class CVBox3f;
class CVGLRenderArea;
class CVDetail;
class CVState;
class CVNode;

// The node at each depth from the root.
typedef CArray<CVNode*, CVNode*> CVNodePath;

class CVNode : public CVRefCount {
    CV_DECLARE_DYNAMIC(CVNode)
public:
    CVNode() = default;
    // Drops the name from the name spaces and gives back the node's id.
    ~CVNode() override;

    // With a path only the nodes on it are visited (from index on). The default: the action's
    // PreActOn, then its PostActOn.
    virtual void Traverse(CVAction* action, CVNodePath* path, int index);
    // Draws the node with OpenGL; the default draws nothing.
    virtual void Render(CVState* state, CVGLRenderArea* renderArea);
    // Unites the node's box, in its own coordinates, into box; the default adds nothing.
    virtual void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box);
    // 1, leaving the message alone, unless the node knows what is wrong with it.
    virtual int IsValid(CString& message);
    // The pick detail of a picked part; null for nodes that are not shapes.
    virtual CVDetail* GetPickDetail(unsigned int index);

    // Replaces the node's name and enters it in the top name space, where it replaces any
    // other node of that name.
    void SetName(LPCTSTR name);
    // The name, or null.
    LPCTSTR GetName() const { return m_pName ? m_pName->GetString() : nullptr; }

    // The node entered under the name in the top name space, or null.
    static CVNode* NameToNode(LPCTSTR name);
    static void PushNameSpace();
    // Empties and deletes the top name space (the nodes stay).
    static void PopNameSpace();
    static CMapStringToOb* TopNameSpace();
    // Opens the first name space (the library's start); UnInit closes it.
    static void Init();
    static void UnInit();

    // Where display lists are made for the area: its render cache, or the area itself.
    static CVGLRenderArea* MakeCacheCurrent(CVGLRenderArea* renderArea);
    static void UnMakeCacheCurrent() {}

    // The node's own 32-bit id from the id table (GL list and selection names), given on the
    // first call and kept while the node lives.
    unsigned int GetId();

    static CArray<CMapStringToOb*, CMapStringToOb*> nameStack;
    static int depth;

private:
    CString* m_pName = nullptr;
    unsigned int m_id = 0;
};

class CVChild : public CVNode {
    CV_DECLARE_DYNAMIC(CVChild)
public:
    // The OpenGL attribute groups (glPushAttrib bits) that traversing the child leaves changed
    // for the children after it, which its group saves around them: by default the enable,
    // lighting and polygon groups.
    virtual unsigned int GetChangedAttributes() const;
};
