/*
 * Sorts the list by merging an array of its node pointers, then handing the objects back to the
 * nodes in sorted order. The chain itself is never relinked, so a node kept from before the sort
 * holds the same place but perhaps another object.
 */
#include "SortObList.h"

#include <vector>

int CSortObList::CompareNodes(SORT_TYPE, CObList::CNode*, CObList::CNode*, void*) { return 1; }

int CSortObList::Sort(SORT_TYPE type, void* context)
{
    std::vector<CNode*> nodes;
    for (CNode* node = m_pNodeHead; node; node = node->pNext)
        nodes.push_back(node);
    if (nodes.empty())
        return 0;
    // Bottom-up merge sort: safe with any comparison, and stable.
    std::vector<CNode*> merged(nodes.size());
    // Five nodes take passes of width 1, 2 and 4; std::min cuts the last runs off at 5.
    for (size_t width = 1; width < nodes.size(); width *= 2) {
        for (size_t low = 0; low < nodes.size(); low += 2 * width) {
            const size_t mid = std::min(low + width, nodes.size());
            const size_t high = std::min(low + 2 * width, nodes.size());
            size_t left = low, right = mid, out = low;
            while (left < mid && right < high)
                merged[out++] = CompareNodes(type, nodes[left], nodes[right], context) ? nodes[left++] : nodes[right++];
            while (left < mid)
                merged[out++] = nodes[left++];
            while (right < high)
                merged[out++] = nodes[right++];
        }
        nodes.swap(merged);
    }
    // Gathered before any node is written: the loop below overwrites node->data, which a later
    // entry of nodes may still need.
    std::vector<CObject*> data;
    data.reserve(nodes.size());
    for (CNode* node : nodes)
        data.push_back(node->data);
    size_t i = 0;
    for (CNode* node = m_pNodeHead; node; node = node->pNext)
        node->data = data[i++];
    return 1;
}
