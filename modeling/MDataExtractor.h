// The loaders of the modeling wizard's merchandise and location trees: roots read on the first
// root access, the children of a node on the first access to them, each by one query, with the
// nodes of an edited instance's combinations marked checked as they are made.
#pragma once

#include "MTreeNode.h"

#include "TreeSortPref.h"

#include <list>
#include <memory>
#include <vector>

class CDatabase;
class CModelingWizardSheet;
class CSubcubeBoundary;

enum MHIERARCHYTYPE { MLocationHierarchy = 0, MMerchHierarchy = 1 };

class CMDataextractor {
public:
    using RootList = std::list<std::unique_ptr<CMTreeNode>>;
    using Position = RootList::iterator;

    explicit CMDataextractor(CSubcubeBoundary* pBoundary);
    virtual ~CMDataextractor();
    CMDataextractor(const CMDataextractor&) = delete;
    CMDataextractor& operator=(const CMDataextractor&) = delete;

    // Deletes the tree; the next access reads the roots again.
    void Initialize();
    unsigned short GetNumRootNodes();
    CMTreeNode* GetFirstRootNode(Position& pos);
    CMTreeNode* GetNextRootNode(Position& pos);
    unsigned short GetNumChildren(CMTreeNode* pNode);
    CMTreeNode* GetFirstChild(CMTreeNode* pNode);
    CMTreeNode* GetNextChild(CMTreeNode* pNode);

    CSubcubeBoundary* GetSubcubeBoundary() const { return m_pBoundary; }
    // The application's connection unless one was given.
    CDatabase* GetLorvantiDb();
    void SetLorvantiDb(CDatabase* pDb) { m_pDb = pDb; }
    MHIERARCHYTYPE getMHIERARCHYTYPE() const { return m_eHierarchyType; }
    void setMHIERARCHYTYPE(MHIERARCHYTYPE type) { m_eHierarchyType = type; }
    // Assortment mode: the store assortments' members of the level (a merchandise code), with
    // the nodes of an earlier selection (the extractor takes them).
    void SetMerchValues(HL_TYPE level, const CString& spxMastIds, std::vector<std::unique_ptr<CMTreeNode>> nodes);

    // Null reads the roots, otherwise the node's children. 0 when a database error stopped
    // the root query.
    virtual int LoadNodes(CMTreeNode* pNode) = 0;

    int m_bAllLocLevels = 0;
    HL_TYPE m_eLowestMerchLevel = static_cast<HL_TYPE>(15);
    HL_TYPE m_eMerchValuesLevel = HL_NONE;
    CString m_strSpxMastIds;
    std::vector<std::unique_ptr<CMTreeNode>> m_arrMerchNodes;
    CModelingWizardSheet* m_pSheet = nullptr;
    long m_lInstanceId = 0;

protected:
    // Location-extractor with a boundary: the whole boundary subtree at once.
    int Populate();
    CMTreeNode* AddRootNode(std::unique_ptr<CMTreeNode> node);
    void CutDownTree() { m_lstRootNodes.clear(); }
    void CutDownNode() { m_arrMerchNodes.clear(); }
    // Marks a store or merchandise node that an element of the edited instance's combinations
    // names (merchandise by id and level number).
    void MarkEarlierSelection(CMTreeNode& node) const;
    bool EarlierSelectionHolds(long merchId, long merchLevel) const;

    RootList m_lstRootNodes;
    int m_bRootsLoaded = 0;
    CDatabase* m_pDb = nullptr;
    MHIERARCHYTYPE m_eHierarchyType = MLocationHierarchy;
    CSubcubeBoundary* m_pBoundary;
    int m_bPopulated = 0;

private:
    void EnsureRoots();
    void EnsureChildren(CMTreeNode* pNode);
};

class CMLocDataExtractor : public CMDataextractor {
public:
    CMLocDataExtractor(CSubcubeBoundary* pBoundary, int bPopulate);
    int LoadNodes(CMTreeNode* pNode) override;

private:
    int LoadRoots();
    void LoadChildNodes(CMTreeNode* pNode);
    CTreeSortPref m_sortPref{CTreeSortPref::LocationTree};
};

class CMMerchDataExtractor : public CMDataextractor {
public:
    explicit CMMerchDataExtractor(CSubcubeBoundary* pBoundary);
    int LoadNodes(CMTreeNode* pNode) override;

protected:
    // Assortment mode: a root per store assortment with the members of the level that hold its
    // products. The last root made, or null after a database error.
    CMTreeNode* PopulateMerchRoot();

private:
    int LoadRoots();
    void LoadChildNodes(CMTreeNode* pNode);
    // Reads (id, name) rows into nodes of the level under the parent, or as roots.
    void ReadMerchNodes(const CString& sql, HL_TYPE level, CMTreeNode* pParent);
    CTreeSortPref m_sortPref{CTreeSortPref::MerchandiseTree};
};
