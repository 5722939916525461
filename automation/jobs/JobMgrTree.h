// The selection trees of the job manager: the merchandise tree from "Total Merchandise" down to
// a lowest merchandise level, the location tree from the chain down to the stores. A loader per
// dimension reads the members from the hierarchy tables into nodes it owns and marks those the
// shown job holds; the tree shows them with check boxes whose states spread down to every
// descendant and up to each parent (checked, clear, or partly checked when its children differ).
#pragma once

#include "CheckBoxTreeCtrl.h"

#include "core/String.h"

#include <functional>
#include <memory>
#include <vector>

class CLorvantiDb;
class CStringArray;

// One hierarchy member loaded. Levels: locations 1 to 4 (4 the store); merchandise as tree
// level, the merchandise level + 10 (11 to 20), 70 the merchandise total.
class CJobMgrTreeNode {
public:
    CJobMgrTreeNode(int level, long id, const CString& name, CJobMgrTreeNode* pParent)
        : m_nLevel(level), m_lId(id), m_strName(name), m_pParent(pParent) {}

    // The member of the level this node lies in: itself at that level, its nearest ancestor of
    // that level below it, null when the node lies above the level.
    const CJobMgrTreeNode* MemberAtLevel(int level) const;

    int m_nLevel;
    long m_lId;
    CString m_strName;
    BOOL m_bInJob = FALSE;          // the shown job's items hold the member at its level
    BOOL m_bChildrenLoaded = FALSE;
    std::vector<std::unique_ptr<CJobMgrTreeNode>> m_Children;  // in the order read
    CJobMgrTreeNode* m_pParent;     // null for a root
    size_t m_nChildCursor = 0;
};

// The loader of one dimension: roots and children read on first use and owned.
class CJobMgrDataExtractor {
public:
    explicit CJobMgrDataExtractor(CLorvantiDb* pDb) : m_pDb(pDb) {}
    virtual ~CJobMgrDataExtractor() = default;

    CJobMgrTreeNode* GetFirstRoot();
    CJobMgrTreeNode* GetNextRoot();
    // Reads the node's children unless read, then hands out the first one (null for none).
    CJobMgrTreeNode* GetFirstChild(CJobMgrTreeNode* pNode);
    CJobMgrTreeNode* GetNextChild(CJobMgrTreeNode* pNode);
    // Frees every node; the roots are read again on the next request.
    void Refresh();

    void SetJobId(long lJobId) { m_lJobId = lJobId; }
    long GetJobId() const { return m_lJobId; }

    long m_nLowestLevel = 15;  // merchandise: lowest tree level shown

protected:
    // Null reads the roots, otherwise the node's children; 0 when reading the roots failed.
    virtual int Load(CJobMgrTreeNode* pNode) = 0;
    // The first column of each row as a set of ids (the in-job marks).
    std::vector<long> ReadIds(const CString& sql);
    void ForEachRow(const CString& sql, int nColumns, const std::function<void(const CStringArray&)>& onRow);
    static BOOL Holds(const std::vector<long>& ids, long id);

    CLorvantiDb* m_pDb;
    long m_lJobId = 0;
    BOOL m_bRootsLoaded = FALSE;
    std::vector<std::unique_ptr<CJobMgrTreeNode>> m_Roots;

private:
    size_t m_nRootCursor = 0;
};

class CJobMgrLocDataExtractor : public CJobMgrDataExtractor {
public:
    using CJobMgrDataExtractor::CJobMgrDataExtractor;
    static constexpr int kLowestLevel = 4;

protected:
    int Load(CJobMgrTreeNode* pNode) override;
};

class CJobMgrMerchDataExtractor : public CJobMgrDataExtractor {
public:
    using CJobMgrDataExtractor::CJobMgrDataExtractor;
    static constexpr int kTotalLevel = 70;

protected:
    int Load(CJobMgrTreeNode* pNode) override;

private:
    void LoadRoots();
    void LoadChildren(CJobMgrTreeNode* pNode);
};

// What the trees tell the dialog they sit in.
class CJobMgrTreeOwner {
public:
    virtual void OnDirtyJob() = 0;
    virtual void OnEnableJob() = 0;
    virtual void OnDisableJob() = 0;
    virtual void RemoveParentFromSort(HTREEITEM hItem) = 0;

protected:
    ~CJobMgrTreeOwner() = default;
};

class CJobMgrTreeCtrl : public CCheckBoxTreeCtrl {
    DECLARE_DYNAMIC(CJobMgrTreeCtrl)
public:
    // Fills the tree from its loader, the whole hierarchy down to the lowest level, and checks
    // the members of the loader's job.
    void Populate();
    // Frees the item records and deletes every item.
    void Empty();
    // Clears every check; the tree then holds no checked item.
    void ClearChecks();
    // Stores the state and spreads a clear or checked state to the descendants, then sets
    // each ancestor to the state its children share (2 when they differ).
    void SetCheckState(HTREEITEM hItem, int nState) override;
    CJobMgrTreeNode* NodeOf(HTREEITEM hItem) const { return reinterpret_cast<CJobMgrTreeNode*>(GetItemUserData(hItem)); }

    CJobMgrDataExtractor* m_pLoader = nullptr;  // not owned
    CJobMgrTreeOwner* m_pOwner = nullptr;       // the dialog; not owned
    BOOL m_bReadOnly = FALSE;                   // the job is in progress: clicks only select
    BOOL m_bHasChecked = FALSE;                 // at least one item is checked

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // Boxes change by clicks only, so that the dialog hears of every change.
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void InsertSubtree(HTREEITEM hItem);
    void ApplyInJobMarks(HTREEITEM hItem);
    BOOL AnyChecked(HTREEITEM hFirst) const;
};
