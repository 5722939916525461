// CArray<TYPE, ARG_TYPE>: the framework's growable array of values.
// Elements are default-constructed when the array grows and destroyed when it shrinks.
// An index outside the array raises CInvalidArgException (SetAtGrow and InsertAt grow
// the array instead for an index at or past the end).
#pragma once

#include "core/Elements.h"
#include "core/Exception.h"
#include "core/Object.h"

#include <algorithm>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // Resizes to nNewSize elements. nGrowBy (when not -1) sets how many elements the
    // storage grows by at a time; 0 lets the array choose (an eighth of its size,
    // between 4 and 1024).
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        const auto newSize = static_cast<std::size_t>(nNewSize);
        if (newSize == 0) {
            std::vector<TYPE>().swap(m_data);
            return;
        }
        if (newSize > m_data.capacity())
            m_data.reserve(GrownCapacity(newSize));
        m_data.resize(newSize);
    }

    // Releases the storage beyond the current size.
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { SetSize(0); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[CheckedIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[CheckedIndex(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[CheckedIndex(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

    // The elements as one C array; valid until the array changes size.
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // Sets element nIndex, growing the array first when nIndex is at or past the end.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        TYPE value(newElement);  // newElement may live in this array
        if (nIndex >= GetSize())
            SetSize(nIndex + 1);
        m_data[static_cast<std::size_t>(nIndex)] = std::move(value);
    }

    // Appends one element; returns its index.
    INT_PTR Add(ARG_TYPE newElement)
    {
        const INT_PTR nIndex = GetSize();
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }

    // Appends the elements of src; returns the index of the first one appended.
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR nOldSize = GetSize();
        if (this == &src) {
            const std::vector<TYPE> copy(src.m_data);
            AppendRange(copy);
        } else {
            AppendRange(src.m_data);
        }
        return nOldSize;
    }

    // Makes this array a copy of src.
    void Copy(const CArray& src)
    {
        if (this == &src)
            return;
        SetSize(src.GetSize());
        std::copy(src.m_data.begin(), src.m_data.end(), m_data.begin());
    }

    // Inserts nCount copies of newElement at nIndex; an index past the end grows the array
    // with default elements up to it.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            AfxThrowInvalidArgException();
        if (nCount == 0)
            return;
        TYPE value(newElement);
        if (nIndex >= GetSize())
            SetSize(nIndex + nCount);
        else
            InsertDefault(nIndex, nCount);
        std::fill_n(m_data.begin() + nIndex, nCount, value);
    }

    // Inserts all elements of pNewArray at nStartIndex.
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (pNewArray == nullptr || nStartIndex < 0)
            AfxThrowInvalidArgException();
        if (pNewArray->IsEmpty())
            return;
        const std::vector<TYPE> copy(pNewArray->m_data);
        const auto nCount = static_cast<INT_PTR>(copy.size());
        if (nStartIndex >= GetSize())
            SetSize(nStartIndex + nCount);
        else
            InsertDefault(nStartIndex, nCount);
        std::copy(copy.begin(), copy.end(), m_data.begin() + nStartIndex);
    }

    // Removes nCount elements from nIndex on; the range must lie inside the array.
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    // Writes the element count (WriteCount), then the elements (SerializeElements).
    // Loading reads the elements in steps, so that a damaged count ends at the end of the
    // file instead of claiming memory the file cannot fill.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
            SerializeElements<TYPE>(ar, GetData(), GetSize());
            return;
        }
        const DWORD_PTR nCount = ar.ReadCount();
        RemoveAll();
        CElementsLoad<TYPE> load(ar, this);
        constexpr DWORD_PTR nStep = 4096;
        try {
            while (static_cast<DWORD_PTR>(GetSize()) < nCount) {
                const INT_PTR nOld = GetSize();
                const auto nMore = static_cast<INT_PTR>(std::min(nStep, nCount - static_cast<DWORD_PTR>(nOld)));
                SetSize(nOld + nMore);
                load.Read(GetData() + nOld, nMore);
            }
            load.Done();
        } catch (...) {
            load.Free();
            RemoveAll();
            throw;
        }
    }

private:
    std::size_t CheckedIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= GetSize())
            AfxThrowInvalidArgException();
        return static_cast<std::size_t>(nIndex);
    }

    std::size_t GrownCapacity(std::size_t newSize) const
    {
        std::size_t growBy = static_cast<std::size_t>(m_nGrowBy);
        if (growBy == 0)
            growBy = std::clamp<std::size_t>(m_data.size() / 8, 4, 1024);
        return std::max(newSize, m_data.capacity() + growBy);
    }

    void InsertDefault(INT_PTR nIndex, INT_PTR nCount)
    {
        const std::size_t newSize = m_data.size() + static_cast<std::size_t>(nCount);
        if (newSize > m_data.capacity())
            m_data.reserve(GrownCapacity(newSize));
        m_data.insert(m_data.begin() + nIndex, static_cast<std::size_t>(nCount), TYPE());
    }

    void AppendRange(const std::vector<TYPE>& src)
    {
        const std::size_t newSize = m_data.size() + src.size();
        if (newSize > m_data.capacity())
            m_data.reserve(GrownCapacity(newSize));
        m_data.insert(m_data.end(), src.begin(), src.end());
    }

    std::vector<TYPE> m_data;
    INT_PTR m_nGrowBy = 0;
};
