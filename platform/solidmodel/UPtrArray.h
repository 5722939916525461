// UPtrArray and UPtrList: the physical model's arrays and lists of pointers. They own nothing;
// whoever fills them says who deletes the elements.
#pragma once

#include "core/TypedLists.h"

#include <algorithm>
#include <vector>

template <class T>
class UPtrArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    T* GetAt(int index) const { return m_items.at(index); }
    T* operator[](int index) const { return m_items.at(index); }
    int Add(T* item) { m_items.push_back(item); return GetSize() - 1; }
    void RemoveAt(int index) { m_items.erase(m_items.begin() + index); }
    // Removes the first occurrence; false when the item is not there.
    bool Remove(const T* item)
    {
        auto found = std::find(m_items.begin(), m_items.end(), item);
        if (found == m_items.end())
            return false;
        m_items.erase(found);
        return true;
    }
    void RemoveAll() { m_items.clear(); }
    // Deletes every element and empties the array.
    void DeleteAll()
    {
        for (T* item : m_items)
            delete item;
        m_items.clear();
    }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<T*> m_items;
};

class UPtrList : public CPtrList {
public:
    explicit UPtrList(INT_PTR blockSize = 10) : CPtrList(blockSize) {}
};
