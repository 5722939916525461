// The member trees of the KPI profile mapping: CKPITreeNode is one member of the location or
// merchandise hierarchy, read by an extractor (CKPILocDataExtractor down to the stores,
// CKPIMerchDataExtractor from "Total Merchandise" down to a lowest level) level by level on
// request, marked when the profile's mapping rows hold it; CKPITreeCtrl shows an extractor's
// members with check boxes whose ticks spread to descendants and summarise in ancestors.
#pragma once

#include "CheckBoxTreeCtrl.h"

#include "HierarchyLevel.h"

#include "afxtempl.h"

#include <memory>
#include <unordered_set>
#include <vector>

class CLorvantiDb;
class CTreeSortPref;

class CKPITreeNode {
public:
    CKPITreeNode(HL_TYPE level, long id, const CString& name);
    ~CKPITreeNode();
    CKPITreeNode(const CKPITreeNode&) = delete;
    CKPITreeNode& operator=(const CKPITreeNode&) = delete;

    HL_TYPE GetLevel() const { return m_level; }
    long GetId() const { return m_lId; }
    const CString& GetName() const { return m_strName; }
    BOOL IsMapped() const { return m_bMapped; }
    void SetMapped(BOOL bMapped) { m_bMapped = bMapped; }
    BOOL IsLoaded() const { return m_bLoaded == 1; }
    void SetLoaded(BOOL bLoaded = TRUE) { m_bLoaded = bLoaded; }
    CKPITreeNode* GetParent() const { return m_pParent; }

    // Appends a child, which this node then owns and parents.
    void AddChild(CKPITreeNode* pChild);
    // Deletes the children (those of a failed reading).
    void ClearChildren();
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // The child iteration; the cursor belongs to the node.
    CKPITreeNode* FirstChild();
    CKPITreeNode* NextChild();
    // The node itself at its own level, none above the level, else the nearest ancestor with
    // exactly that level (none when no ancestor has it).
    CKPITreeNode* GetAncestorAtLevel(HL_TYPE level);

private:
    HL_TYPE m_level;
    long m_lId;
    CString m_strName;
    BOOL m_bMapped = FALSE;
    BOOL m_bLoaded = FALSE;
    std::vector<std::unique_ptr<CKPITreeNode>> m_children;
    CKPITreeNode* m_pParent = nullptr;
    int m_nChildCursor = 0;
};

class CKPIDataExtractor {
public:
    virtual ~CKPIDataExtractor();

    // No node: reads the roots (1 on success, 0 when reading them failed); a node: reads its
    // children.
    virtual int Extract(CKPITreeNode* pParent) = 0;

    CKPITreeNode* GetFirstRoot(POSITION& pos);
    CKPITreeNode* GetNextRoot(POSITION& pos);
    int GetRootCount();
    CKPITreeNode* GetFirstChild(CKPITreeNode* pNode);
    CKPITreeNode* GetNextChild(CKPITreeNode* pNode);
    int GetChildCount(CKPITreeNode* pNode);
    void AddRoot(CKPITreeNode* pNode);
    void ClearRoots();
    CLorvantiDb* GetDatabase();
    void SetType(int nType) { m_nType = nType; }
    int GetType() const { return m_nType; }

    void SetProfileId(long id) { m_lProfileId = id; }
    long GetProfileId() const { return m_lProfileId; }
    void SetLowestMerchLevel(HL_TYPE level) { m_lowestMerchLevel = level; }

protected:
    CKPIDataExtractor() = default;
    void EnsureRoots();
    void EnsureChildren(CKPITreeNode* pNode);
    // The ids of the mapping query's column 0; empty without a profile. Raises CDBException.
    std::unordered_set<long> ReadMappedSet(const CString& sql);
    // Marks the node when the profile's mapped set holds its id.
    void Mark(CKPITreeNode& node, const std::unordered_set<long>& mapped) const;
    // Shows a database error as the framework does.
    static void Report(CException* e);

    HL_TYPE m_lowestMerchLevel = HL_NONE;
    long m_lProfileId = 0;
    CList<CKPITreeNode*, CKPITreeNode*> m_roots;
    int m_bExtracted = 0;
    CLorvantiDb* m_pDb = nullptr;
    int m_nType = 0;
};

class CKPILocDataExtractor : public CKPIDataExtractor {
public:
    CKPILocDataExtractor();
    ~CKPILocDataExtractor() override;
    int Extract(CKPITreeNode* pParent) override;

private:
    int ExtractRoots();
    void ExtractChildren(CKPITreeNode& node);

    std::unique_ptr<CTreeSortPref> m_pSortPref;
};

class CKPIMerchDataExtractor : public CKPIDataExtractor {
public:
    CKPIMerchDataExtractor();
    ~CKPIMerchDataExtractor() override;
    int Extract(CKPITreeNode* pParent) override;

private:
    int ExtractRoots();
    void ExtractChildren(CKPITreeNode& node);

    std::unique_ptr<CTreeSortPref> m_pSortPref;
};

class CKPITreeCtrl : public CCheckBoxTreeCtrl {
public:
    CKPITreeCtrl() = default;

    // Set by the owner before Populate; the owner keeps it.
    void SetExtractor(CKPIDataExtractor* pExtractor) { m_pExtractor = pExtractor; }
    // Fills the tree from the extractor's roots down, ticking the mapped members; 0 when the
    // extractor has no root.
    int Populate();
    // Stores the state; a tick or untick spreads to the descendants, and each ancestor shows
    // the state its children share (2 when they differ).
    void SetCheckState(HTREEITEM hItem, int nState) override;
    CKPITreeNode* GetNode(HTREEITEM hItem) const { return reinterpret_cast<CKPITreeNode*>(GetItemUserData(hItem)); }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM InsertNode(CKPITreeNode* pNode, HTREEITEM hParent, BOOL bShowButton);
    void InsertDescendants(CKPITreeNode* pNode, HTREEITEM hItem);
    void SetSubtreeState(HTREEITEM hItem, int nState);
    void ApplyInitialMarks(HTREEITEM hItem);

    CKPIDataExtractor* m_pExtractor = nullptr;
};
