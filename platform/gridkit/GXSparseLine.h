// GXSparseLine: values kept for some of a grid's rows (or columns), the others taking a
// default, that shift with rows (columns) inserted, removed and moved.
#pragma once

#include "GXDefs.h"

#include <iterator>
#include <map>
#include <utility>
#include <vector>

template <class T>
class GXSparseLine {
public:
    T* Find(ROWCOL n)
    {
        auto found = m_values.find(n);
        return found == m_values.end() ? nullptr : &found->second;
    }
    const T* Find(ROWCOL n) const
    {
        auto found = m_values.find(n);
        return found == m_values.end() ? nullptr : &found->second;
    }
    T Get(ROWCOL n, const T& fallback) const
    {
        const T* value = Find(n);
        return value ? *value : fallback;
    }
    T& operator[](ROWCOL n) { return m_values[n]; }
    void Set(ROWCOL n, T value) { m_values[n] = std::move(value); }
    void Erase(ROWCOL n) { m_values.erase(n); }
    void Clear() { m_values.clear(); }
    bool Empty() const { return m_values.empty(); }

    // Drops every value at or after n.
    void Truncate(ROWCOL n) { m_values.erase(m_values.lower_bound(n), m_values.end()); }

    // nCount new lines before line n: values from n on move down by nCount.
    void Insert(ROWCOL n, ROWCOL nCount)
    {
        if (nCount == 0)
            return;
        Shift(m_values.lower_bound(n), static_cast<long long>(nCount));
    }

    // Lines nFrom to nTo go away; those after them move up.
    void Remove(ROWCOL nFrom, ROWCOL nTo)
    {
        m_values.erase(m_values.lower_bound(nFrom), m_values.upper_bound(nTo));
        Shift(m_values.upper_bound(nTo), -static_cast<long long>(nTo - nFrom + 1));
    }

    // Lines nFrom to nTo move so that nFrom lands at nDest (counted after they were taken out).
    void Move(ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
    {
        std::map<ROWCOL, T> moved;
        for (auto it = m_values.lower_bound(nFrom); it != m_values.end() && it->first <= nTo;) {
            auto node = m_values.extract(it++);
            node.key() -= nFrom;
            moved.insert(std::move(node));
        }
        Remove(nFrom, nTo);
        Insert(nDest, nTo - nFrom + 1);
        while (!moved.empty()) {
            auto node = moved.extract(moved.begin());
            node.key() += nDest;
            m_values.insert(std::move(node));
        }
    }

    // Lines nFirst.. are reordered: the line at nFirst + i becomes the one that was at
    // order[i] (every index of order lies in nFirst..nFirst + order.size() - 1).
    void Permute(ROWCOL nFirst, const std::vector<ROWCOL>& order)
    {
        std::map<ROWCOL, T> taken;
        ROWCOL nLast = nFirst + static_cast<ROWCOL>(order.size()) - 1;
        for (auto it = m_values.lower_bound(nFirst); it != m_values.end() && it->first <= nLast;)
            taken.insert(m_values.extract(it++));
        for (ROWCOL i = 0; i < order.size(); ++i) {
            auto node = taken.extract(order[i]);
            if (node.empty())
                continue;
            node.key() = nFirst + i;
            m_values.insert(std::move(node));
        }
    }

    auto begin() { return m_values.begin(); }
    auto end() { return m_values.end(); }
    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }
    auto lower_bound(ROWCOL n) const { return m_values.lower_bound(n); }
    ROWCOL Last() const { return m_values.empty() ? 0 : std::prev(m_values.end())->first; }

private:
    // Moves the keys from 'first' to the end by 'delta', keeping their order.
    void Shift(typename std::map<ROWCOL, T>::iterator first, long long delta)
    {
        std::map<ROWCOL, T> shifted;
        while (first != m_values.end()) {
            auto node = m_values.extract(first++);
            node.key() = static_cast<ROWCOL>(static_cast<long long>(node.key()) + delta);
            shifted.insert(std::move(node));
        }
        m_values.merge(shifted);
    }

    std::map<ROWCOL, T> m_values;
};
