// Element helpers of the collection templates, the customisation points a caller may
// specialise for its own element types:
//  - CompareElements: equality used by CList::Find and by CMap's key lookup;
//  - SerializeElements: how CArray, CList and CMap write their elements into an archive.
//    Plain data (integers, floating point, trivially copyable structs) is written as its
//    bytes, CString in the archive's counted form, CObject* with the archive's object
//    writer (WriteObject/ReadObject); other types need a specialisation, without which
//    storing them raises CNotSupportedException. Other pointers are written as plain
//    data, which means nothing in another run: don't store them.
#pragma once

#include "core/Archive.h"
#include "core/Object.h"
#include "core/String.h"
#include "core/Types.h"

#include <type_traits>
#include <utility>
#include <vector>

template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if constexpr (std::is_same_v<TYPE, CString> || std::is_same_v<TYPE, CObject*>) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring())
                ar << pElements[i];
            else
                ar >> pElements[i];
        }
    } else if constexpr (!std::is_trivially_copyable_v<TYPE>) {
        // No stored form is known for this type: refuse rather than write its bytes.
        if (nCount > 0)
            AfxThrowNotSupportedException();
    } else {
        const UINT nBytes = static_cast<UINT>(nCount * sizeof(TYPE));
        if (ar.IsStoring())
            ar.Write(pElements, nBytes);
        else if (ar.Read(pElements, nBytes) != nBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}

// The elements a collection loads, one read at a time. When the load completes, Done keeps
// the objects it created itself with the archive; when it fails half way, Free deletes them
// (not those it only refers to, which have other owners; with what a collection among them
// kept in turn) and makes the archive forget them, before the collection empties itself and
// passes the error on. The objects inside an element that owns them are that element's own.
template <class TYPE>
class CElementsLoad {
public:
    CElementsLoad(CArchive& ar, const void* pCollection)
        : m_ar(ar), m_pCollection(pCollection), m_nMark(ar.GetLoadMark())
    {
    }
    CElementsLoad(const CElementsLoad&) = delete;
    CElementsLoad& operator=(const CElementsLoad&) = delete;

    void Read(TYPE* pElements, INT_PTR nCount)
    {
        if constexpr (!std::is_same_v<TYPE, CObject*>) {
            SerializeElements<TYPE>(m_ar, pElements, nCount);
        } else {
            for (INT_PTR i = 0; i < nCount; ++i) {
                const std::size_t nMark = m_ar.GetLoadMark();
                SerializeElements<TYPE>(m_ar, &pElements[i], 1);
                if (m_ar.IsLoadedAt(pElements[i], nMark))
                    m_created.emplace_back(pElements[i], nMark);
            }
        }
    }
    void Done()
    {
        if constexpr (std::is_same_v<TYPE, CObject*>)
            m_ar.KeepLoadedObjects(m_pCollection, m_nMark, std::move(m_created));
    }
    void Free()
    {
        for (const auto& [pOb, nMark] : m_created)
            m_ar.FreeLoadedObject(pOb, nMark);
        m_created.clear();
    }

private:
    CArchive& m_ar;
    const void* m_pCollection;
    std::size_t m_nMark;  // where the collection's load began
    CArchive::LoadedObjects m_created;
};
