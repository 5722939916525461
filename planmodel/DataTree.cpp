/*
 * Serves a cube document's cells as a tree that is filled on demand: roots on the first request, a
 * cell's children when they are first walked or counted. Both go through LoadChildNodes, where a
 * null cell stands for the roots; the directory and category trees answer that case through
 * LoadRoots, while the base loads nothing for it. Walks keep their place in the caller's POSITION,
 * so a first call must come before the next ones. ResetTree empties the root list and lets the
 * next request load it again.
 */
#include "DataTree.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "FilterExp.h"
#include "ViewCfg.h"

#include "EntityBits.h"

#include "FieldIdConv.h"

#include "TsyLogon.h"

#include "afxext.h"

CDataTree::CDataTree(CCubeDoc* pDoc) : m_pDoc(pDoc)
{
    m_pointers.InitHashTable(10);
}

CDataTree::~CDataTree()
{
    CutDownTree();
}

// The flag is set even when the load finds no roots, so an empty tree is not queried again until
// ResetTree. A sort field of 0 means the tree's default one, and the first root's level serves for
// the whole list.
void CDataTree::LoadRootsOnce(int sort)
{
    if (m_bRootsLoaded)
        return;
    LoadChildNodes(nullptr, GetHierarchyType());
    m_bRootsLoaded = 1;
    if (!sort || m_rootNodes.IsEmpty())
        return;
    // The sort field is an application number: the roots' level gives its field.
    const HL_TYPE level = static_cast<CCubeCell*>(m_rootNodes.GetHead())->GetHierarchyLevel();
    const WORD field = CFieldIdConv::AppField2MapField(m_nSortField ? m_nSortField : GetDefaultSortId(), level, 0);
    m_rootNodes.Sort(field, SORT_ASCENDING);
}

WORD CDataTree::GetNumRootNodes()
{
    LoadRootsOnce(0);
    return static_cast<WORD>(m_rootNodes.GetCount());
}

CCubeCell* CDataTree::GetFirstRootNode(POSITION& pos)
{
    LoadRootsOnce(1);
    pos = m_rootNodes.GetHeadPosition();
    return GetNextRootNode(pos);
}

// GetNext moves pos on and leaves it null after the last root, so the call after that returns null
// and ends the caller's loop.
CCubeCell* CDataTree::GetNextRootNode(POSITION& pos)
{
    if (!pos)
        return nullptr;
    return static_cast<CCubeCell*>(m_rootNodes.GetNext(pos));
}

CCubeCell* CDataTree::GetFirstChild(CCubeCell* pCell, POSITION& pos)
{
    // Cleared first so that a null cell also leaves the caller with an ended walk.
    pos = nullptr;
    if (!pCell)
        return nullptr;
    if (!pCell->IsDirectChildrenLoaded())
        LoadChildNodes(pCell, GetHierarchyType());
    return static_cast<CCubeCell*>(pCell->GetFirstChild(pos));
}

CCubeCell* CDataTree::GetNextChild(CCubeCell* pCell, POSITION& pos)
{
    return pCell ? static_cast<CCubeCell*>(pCell->GetNextChild(pos)) : nullptr;
}

WORD CDataTree::GetNumChildren(CCubeCell* pCell)
{
    if (!pCell)
        return 0;
    if (!pCell->IsDirectChildrenLoaded())
        LoadChildNodes(pCell, GetHierarchyType());
    return static_cast<WORD>(pCell->GetNumChildren());
}

// Children already loaded are counted in memory; otherwise the document is asked, and the children
// themselves are not loaded here.
int CDataTree::HasChildren(CCubeCell* pCell)
{
    if (!pCell)
        return 0;
    if (pCell->IsDirectChildrenLoaded())
        return pCell->GetNumChildren() > 0 ? 1 : 0;
    WriteStatusBar("Searching for child records in the database");
    const int answer = HasImmediateChildren(pCell, GetHierarchyType());
    WriteStatusBar("Ready");
    return answer;
}

// A cell at LowestLevel or beyond is answered 0 without a database search. A null cell passes the
// test and gets its 0 from HasChildren.
int CDataTree::HasChildrenAbove(CCubeCell* pCell)
{
    if (pCell && pCell->GetHierarchyLevel() >= LowestLevel())
        return 0;
    return CDataTree::HasChildren(pCell);
}

void CDataTree::ResetTree()
{
    m_bRootsLoaded = 0;
    CutDownTree();
}

void CDataTree::AddRootNode(CCubeCell* pCell)
{
    if (pCell)
        m_rootNodes.AddCell(pCell);
}

void CDataTree::CutDownTree()
{
    // The removal is in the condition: the loop ends when RemoveHeadCell has no more to give.
    while (m_rootNodes.RemoveHeadCell()) {
    }
}

int CDataTree::HasImmediateChildren(CCubeCell* pCell, HIERARCHY_TYPE hierarchy)
{
    return m_pDoc ? m_pDoc->HasImmediateChildren(pCell, hierarchy) : 0;
}

void CDataTree::WriteStatusBar(const CString& text)
{
    if (!m_pStatusBar)
        return;
    m_pStatusBar->SetPaneText(0, text);
    m_pStatusBar->UpdateWindow();
}

void CDataTree::LoadChildNodes(CCubeCell* pCell, HIERARCHY_TYPE hierarchy)
{
    if (!pCell || !m_pDoc)
        return;
    WriteStatusBar("Loading immediate children from database");
    m_pDoc->LoadImmediateChildren(pCell, hierarchy, false);
    WriteStatusBar("Ready");
}

// Reads one level's cells as roots, with up to three fields. A field number of 0 marks an unused
// pair: 200, 0, 0 adds one field besides the sort field.
void CDataTree::LoadRoots(HL_TYPE level, int appField1, DWORD entity1, int appField2, DWORD entity2, int appField3,
                          DWORD entity3)
{
    if (!m_pDoc || level == HL_NONE)
        return;
    CViewCfg cfg;
    for (const auto& [appField, entity] : {std::pair{appField1, entity1}, std::pair{appField2, entity2},
                                           std::pair{appField3, entity3}}) {
        if (appField)
            cfg.AddField(CFieldIdConv::AppField2MapField(appField, level, entity));
    }
    // The roots are sorted by this field: it is read with them.
    cfg.AddField(CFieldIdConv::AppField2MapField(m_nSortField ? m_nSortField : GetDefaultSortId(), level, 0));
    CFilterExp filter;
    const CPlane* pPlane = m_pDoc->GetPlane(&cfg, &filter, level, 0, 1);
    for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;)
        AddRootNode(const_cast<CCubeCell*>(pPlane->GetNext(pos)));
    // The plane is given back only after the walk, since the loop reads its cells from it.
    m_pDoc->ReleasePlane(pPlane);
}

void CDirectoryDataTree::LoadChildNodes(CCubeCell* pCell, HIERARCHY_TYPE hierarchy)
{
    if (pCell) {
        // Cells at the lowest level are never sent to the document for children.
        if (pCell->GetHierarchyLevel() < LowestLevel() && !pCell->IsDirectChildrenLoaded())
            CDataTree::LoadChildNodes(pCell, hierarchy);
        return;
    }
    HL_TYPE level = static_cast<HL_TYPE>(CTsyLogon::m_locationLevel);
    // The logon's level decides where the roots start; without one, the top of the location
    // hierarchy does.
    if (level == HL_NONE) {
        CLocationHierarchy locations;
        CString name;
        locations.GetTop(level, name);
    }
    LoadRoots(level, 1, ENTITY_LOCATION, 3, ENTITY_MASTER, 68, 0);
}

void CCategoryDataTree::LoadChildNodes(CCubeCell* pCell, HIERARCHY_TYPE hierarchy)
{
    if (pCell) {
        if (!pCell->IsDirectChildrenLoaded())
            CDataTree::LoadChildNodes(pCell, hierarchy);
        return;
    }
    CProductHierarchy products;
    // Should the level still be HL_NONE after GetTop, LoadRoots returns without adding roots.
    HL_TYPE level = HL_NONE;
    CString name;
    products.GetTop(level, name);
    LoadRoots(level, 200, 0, 0, 0, 0, 0);
}
