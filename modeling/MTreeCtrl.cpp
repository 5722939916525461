#include "MTreeCtrl.h"

#include "MDataExtractor.h"
#include "ModelingWizardSheet.h"

#include "Preference.h"

#include "window/MessageBox.h"

#include <vector>

namespace {
constexpr UINT kSingleStoreMessage = 52058;
constexpr UINT kMerchRangeMessage = 52057;
constexpr int kTreeStoreLevel = 4;
constexpr int kFirstMerchCode = 11;
}  // namespace

IMPLEMENT_DYNAMIC(CMTreeCtrl, CCheckBoxTreeCtrl)

BEGIN_MESSAGE_MAP(CMTreeCtrl, CCheckBoxTreeCtrl)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int CMTreeCtrl::Initialize(int)
{
    // Two states by click; the third (partly checked) only spreads up.
    EnableCheckBoxes(3, 0);
    m_nMerchLevelHigh = CPreference::GetSetting("AUTO_MERCH_LEVEL_HIGH", 5);
    m_nMerchLevelLow = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    if (!m_pExtractor)
        return 0;
    if (m_pExtractor->m_lInstanceId != 0)
        m_bValidData = 1;
    int inserted = 0;
    CMDataextractor::Position pos;
    for (CMTreeNode* pRoot = m_pExtractor->GetFirstRootNode(pos); pRoot; pRoot = m_pExtractor->GetNextRootNode(pos)) {
        HTREEITEM hItem = InsertDataItem(pRoot->m_strText, reinterpret_cast<DWORD_PTR>(pRoot), TVI_ROOT, TRUE);
        if (!hItem)
            continue;
        ++inserted;
        FillTree(hItem);
        FillChecks(hItem);
    }
    return inserted;
}

void CMTreeCtrl::FillTree(HTREEITEM hItem)
{
    CMTreeNode* pNode = NodeOf(hItem);
    // A nested walk resets the node's child cursor: take the children first.
    std::vector<CMTreeNode*> children;
    for (CMTreeNode* pChild = m_pExtractor->GetFirstChild(pNode); pChild; pChild = m_pExtractor->GetNextChild(pNode))
        children.push_back(pChild);
    for (CMTreeNode* pChild : children) {
        if (HTREEITEM hChild = InsertDataItem(pChild->m_strText, reinterpret_cast<DWORD_PTR>(pChild), hItem))
            FillTree(hChild);
    }
}

void CMTreeCtrl::FillChecks(HTREEITEM hItem)
{
    if (CMTreeNode* pNode = NodeOf(hItem); pNode && pNode->m_bChecked)
        SetCheckState(hItem, 1);
    for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild))
        FillChecks(hChild);
}

bool CMTreeCtrl::IsMerchNode(const CMTreeNode* pNode) const
{
    return pNode && pNode->m_eLevel >= kFirstMerchCode;
}

void CMTreeCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    BringWindowToTop();
    if (m_bReadOnly) {
        Default();
        return;
    }
    UINT flags = 0;
    HTREEITEM hItem = HitTest(point, &flags);
    if (!hItem)
        return;
    const bool onBox = (flags & TVHT_ONITEMSTATEICON) != 0;
    if (onBox)
        SelectItem(hItem);
    if (LevelRange()) {
        const CMTreeNode* pNode = NodeOf(hItem);
        if (pNode && !IsMerchNode(pNode)) {
            if (pNode->m_eLevel != kTreeStoreLevel) {
                if (onBox)
                    AfxMessageBox(kSingleStoreMessage, MB_OK);
                Default();
                return;
            }
            if (onBox)
                ClearTree();
        } else if (pNode && (pNode->m_eLevel == CMTreeNode::kTotalMerchLevel ||
                             pNode->m_eLevel - 10 < m_nMerchLevelHigh)) {
            if (onBox)
                AfxMessageBox(kMerchRangeMessage, MB_OK);
            Default();
            return;
        }
    }
    CCheckBoxTreeCtrl::OnLButtonDown(nFlags, point);
}

void CMTreeCtrl::SetCheckState(HTREEITEM hItem, int nState)
{
    CCheckBoxTreeCtrl::SetCheckState(hItem, nState);
    if (nState == 0) {
        SetChildren(hItem, 0);
        SetParents(hItem);
    } else if (nState == 1) {
        SetChildren(hItem, LevelRange() && IsMerchNode(NodeOf(hItem)) ? 0 : 1);
        SetParents(hItem);
    }
    // The page's parent is the wizard.
    if (CWnd* pPage = GetParent())
        if (auto* pSheet = dynamic_cast<CModelingWizardSheet*>(pPage->GetParent()))
            pSheet->SetTreeNodeChecked(1);
    Invalidate();
}

void CMTreeCtrl::SetParents(HTREEITEM hItem)
{
    for (HTREEITEM hChild = hItem, hParent = GetParentItem(hItem); hParent;
         hChild = hParent, hParent = GetParentItem(hParent)) {
        int state = GetSiblingsCheck(hChild);
        if (state != 0 && LevelRange() && IsMerchNode(NodeOf(hParent)))
            state = 2;
        CCheckBoxTreeCtrl::SetCheckState(hParent, state);
    }
}

int CMTreeCtrl::GetSiblingsCheck(HTREEITEM hItem) const
{
    HTREEITEM hParent = GetParentItem(hItem);
    return hParent ? ChildrenState(hParent) : GetCheckState(hItem);
}

void CMTreeCtrl::ClearTree()
{
    m_bValidData = 0;
    for (HTREEITEM hItem = GetRootItem(); hItem; hItem = GetNextSiblingItem(hItem))
        SetCheckState(hItem, 0);
}

int CMTreeCtrl::IsAnythingChecked(HTREEITEM hItem)
{
    int any = 0;
    std::vector<HTREEITEM> pending{GetChildItem(hItem)};
    while (!pending.empty() && !any) {
        HTREEITEM h = pending.back();
        pending.pop_back();
        for (; h; h = GetNextSiblingItem(h)) {
            if (GetCheckState(h) == 1) {
                any = 1;
                break;
            }
            pending.push_back(GetChildItem(h));
        }
    }
    m_bValidData = any;
    return any;
}
