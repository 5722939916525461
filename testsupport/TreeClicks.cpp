/*
 * Finds a tree item by its label and clicks it with real mouse messages, at a point the control
 * itself confirms by HitTest. ClickTreeItem expands the whole tree first, so that the item has a
 * row to click.
 */
#include "TreeClicks.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Depth first: an item, then its children, then its next sibling, so of several equal labels the
// topmost wins.
HTREEITEM FindFrom(CTreeCtrl& tree, HTREEITEM hFirst, const std::string& label)
{
    for (HTREEITEM hItem = hFirst; hItem; hItem = tree.GetNextSiblingItem(hItem)) {
        if (std::string(static_cast<LPCTSTR>(tree.GetItemText(hItem))) == label)
            return hItem;
        if (HTREEITEM hFound = FindFrom(tree, tree.GetChildItem(hItem), label))
            return hFound;
    }
    return nullptr;
}

void ExpandFrom(CTreeCtrl& tree, HTREEITEM hFirst)
{
    for (HTREEITEM hItem = hFirst; hItem; hItem = tree.GetNextSiblingItem(hItem)) {
        // Expanded before its children are asked for, so that any added during expansion are
        // visited too.
        tree.Expand(hItem, TVE_EXPAND);
        ExpandFrom(tree, tree.GetChildItem(hItem));
    }
}

}  // namespace

HTREEITEM FindTreeItem(CTreeCtrl& tree, const std::string& label) { return FindFrom(tree, tree.GetRootItem(), label); }

void ExpandTree(CTreeCtrl& tree) { ExpandFrom(tree, tree.GetRootItem()); }

void ClickTreeItem(CTreeCtrl& tree, const std::string& label, bool onBox)
{
    ExpandTree(tree);
    HTREEITEM hItem = FindTreeItem(tree, label);
    ASSERT_NE(hItem, nullptr) << label;
    CRect row;
    // FALSE asks for the whole row, not just the label, so the scan below also crosses the state
    // box.
    ASSERT_TRUE(tree.GetItemRect(hItem, &row, FALSE));
    const int y = (row.top + row.bottom) / 2;
    for (int x = row.left; x < row.right; ++x) {
        UINT flags = 0;
        if (tree.HitTest(CPoint(x, y), &flags) == hItem && ((flags & TVHT_ONITEMSTATEICON) != 0) == onBox) {
            tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            return;
        }
    }
    FAIL() << "no place to click on " << label << (onBox ? "'s box" : "'s label");
}

}  // namespace testsupport
