// CDataTree: the cells of one hierarchy of a cube document as a tree that fills itself on
// demand: the roots when first asked for, a node's children when a caller first asks for
// them, through the document's planes and immediate-children loading. CDirectoryDataTree
// covers the locations down to sections, CCategoryDataTree the merchandise hierarchy.
#pragma once

#include "Plane.h"

#include "Hierarchy.h"
#include "HierarchyLevel.h"

#include "afxcoll.h"

class CCubeCell;
class CCubeDoc;
class CStatusBar;

class CDataTree : public CObject {
public:
    explicit CDataTree(CCubeDoc* pDoc);
    ~CDataTree() override;
    CDataTree(const CDataTree&) = delete;
    CDataTree& operator=(const CDataTree&) = delete;

    // The number of roots, loaded (unsorted) when not yet loaded.
    WORD GetNumRootNodes();
    // The first root; the roots are loaded and sorted by the sort field when not yet loaded.
    CCubeCell* GetFirstRootNode(POSITION& pos);
    CCubeCell* GetNextRootNode(POSITION& pos);
    // A node's children, loaded when its direct children are not.
    CCubeCell* GetFirstChild(CCubeCell* pCell, POSITION& pos);
    CCubeCell* GetNextChild(CCubeCell* pCell, POSITION& pos);
    WORD GetNumChildren(CCubeCell* pCell);
    // Whether the node has children: from memory when they are loaded, else from the database.
    virtual int HasChildren(CCubeCell* pCell);
    virtual HL_TYPE LowestLevel() const { return HL_NONE; }
    // The roots are loaded again at the next request.
    void ResetTree();
    void SetStatusBar(CStatusBar* pStatusBar) { m_pStatusBar = pStatusBar; }
    void SetSortField(WORD fieldId) { m_nSortField = fieldId; }

protected:
    virtual HIERARCHY_TYPE GetHierarchyType() const { return HT_LOCATION; }
    virtual WORD GetDefaultSortId() const { return 29; }
    // Loads the children of a cell (null: the roots).
    virtual void LoadChildNodes(CCubeCell* pCell, HIERARCHY_TYPE hierarchy) = 0;

    void AddRootNode(CCubeCell* pCell);
    // Empties the root list; the cells belong to the document's cubes.
    void CutDownTree();
    int HasImmediateChildren(CCubeCell* pCell, HIERARCHY_TYPE hierarchy);
    void WriteStatusBar(const CString& text);
    void WriteStatusBar(const char* text) { WriteStatusBar(CString(text)); }
    // The roots: every cell of the document's plane of the level for the configuration.
    void LoadRoots(HL_TYPE level, int appField1, DWORD entity1, int appField2, DWORD entity2, int appField3,
                   DWORD entity3);
    // A level at or below the tree's lowest has no children.
    int HasChildrenAbove(CCubeCell* pCell);

    CCubeDoc* m_pDoc;
    CPlane m_rootNodes;
    CMapPtrToPtr m_pointers;
    int m_bRootsLoaded = 0;
    CStatusBar* m_pStatusBar = nullptr;
    WORD m_nSortField = 0;

private:
    void LoadRootsOnce(int sort);
};

class CDirectoryDataTree : public CDataTree {
public:
    explicit CDirectoryDataTree(CCubeDoc* pDoc) : CDataTree(pDoc) {}
    int HasChildren(CCubeCell* pCell) override { return HasChildrenAbove(pCell); }
    HL_TYPE LowestLevel() const override { return HL_SECTION; }

protected:
    // Roots: the user's location level, else the top of the locations.
    void LoadChildNodes(CCubeCell* pCell, HIERARCHY_TYPE hierarchy) override;
};

class CCategoryDataTree : public CDataTree {
public:
    explicit CCategoryDataTree(CCubeDoc* pDoc) : CDataTree(pDoc) {}
    int HasChildren(CCubeCell* pCell) override { return HasChildrenAbove(pCell); }
    HL_TYPE LowestLevel() const override { return HL_MERCH10; }

protected:
    HIERARCHY_TYPE GetHierarchyType() const override { return HT_PRODUCT; }
    WORD GetDefaultSortId() const override { return 201; }
    // Roots: the top merchandise level.
    void LoadChildNodes(CCubeCell* pCell, HIERARCHY_TYPE hierarchy) override;
};
