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
