#include "Node.h"

#include "Action.h"
#include "IdTable.h"

#include <GL/gl.h>

CV_IMPLEMENT_DYNAMIC(CVNode, CVBase)
CV_IMPLEMENT_DYNAMIC(CVChild, CVNode)

unsigned int CVChild::GetChangedAttributes() const { return GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT; }

CArray<CMapStringToOb*, CMapStringToOb*> CVNode::nameStack;
int CVNode::depth = -1;

namespace {

// The library's load and unload: the first name space lives as long as the program.
struct NameSpaceLifetime {
    NameSpaceLifetime() { CVNode::Init(); }
    ~NameSpaceLifetime() { CVNode::UnInit(); }
};
const NameSpaceLifetime nameSpaceLifetime;

void RemoveIfMapsTo(CMapStringToOb* names, const CString& name, CVNode* node)
{
    CObject* entered = nullptr;
    if (names->Lookup(name, entered) && entered == node)
        names->RemoveKey(name);
}

}  // namespace

CVNode::~CVNode()
{
    CVIdTable::Release(this);
    if (!m_pName)
        return;
    // The top name space drops the name whoever it names now; the lower ones drop it only
    // where it still names this node, so no name space keeps a pointer to a deleted node.
    if (CMapStringToOb* top = TopNameSpace())
        top->RemoveKey(*m_pName);
    for (int i = 0; i < depth; ++i)
        RemoveIfMapsTo(nameStack[i], *m_pName, this);
    delete m_pName;
}

void CVNode::Traverse(CVAction* action, CVNodePath*, int)
{
    action->PreActOn(this);
    action->PostActOn(this);
}

void CVNode::Render(CVState*, CVGLRenderArea*) {}

void CVNode::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f*) {}

int CVNode::IsValid(CString&) { return 1; }

CVDetail* CVNode::GetPickDetail(unsigned int) { return nullptr; }

void CVNode::SetName(LPCTSTR name)
{
    CMapStringToOb* top = TopNameSpace();
    if (m_pName && top)
        top->RemoveKey(*m_pName);
    delete m_pName;
    m_pName = new CString(name);
    if (top)
        top->SetAt(*m_pName, this);
}

CVNode* CVNode::NameToNode(LPCTSTR name)
{
    CMapStringToOb* top = TopNameSpace();
    CObject* node = nullptr;
    if (!top || !name || !top->Lookup(name, node))
        return nullptr;
    return static_cast<CVNode*>(node);
}

void CVNode::PushNameSpace()
{
    ++depth;
    nameStack.SetAtGrow(depth, new CMapStringToOb(10));
}

void CVNode::PopNameSpace()
{
    if (depth < 0)
        return;
    CMapStringToOb* top = nameStack[depth];
    top->RemoveAll();
    delete top;
    nameStack.RemoveAt(depth);
    --depth;
}

CMapStringToOb* CVNode::TopNameSpace() { return depth >= 0 ? nameStack[depth] : nullptr; }

void CVNode::Init()
{
    depth = -1;
    PushNameSpace();
}

void CVNode::UnInit()
{
    while (depth >= 0)
        PopNameSpace();
}

unsigned int CVNode::GetId()
{
    // Only the destructor gives the number back: kept here, it is not looked up every frame.
    if (!m_id)
        m_id = CVIdTable::Acquire(this);
    return m_id;
}
