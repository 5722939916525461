// Driving a tree control as a user does: finding an item by its label and clicking its check
// box or its label.
#pragma once

#include "afxcmn.h"

#include <string>

namespace testsupport {

// Depth first from the root items: the item whose label is the text, or null.
HTREEITEM FindTreeItem(CTreeCtrl& tree, const std::string& label);
// Opens every item of the tree.
void ExpandTree(CTreeCtrl& tree);
// Opens the tree and presses the mouse on the item's check box (onBox) or on its label, as
// a click does (button down and up). Fails the test when there is no such item or place.
void ClickTreeItem(CTreeCtrl& tree, const std::string& label, bool onBox = true);

}  // namespace testsupport
