// The framework's typed arrays: CArray over one element type each, with a run-time class.
// Stored form (Serialize): the element count (CArchive::WriteCount), then the elements:
// objects through the archive's object writer, strings counted, numbers little-endian
// (BYTE 1, WORD 2, DWORD and UINT 4 bytes). Pointer arrays have no stored form.
// CPtrArray and CUIntArray are not dynamically creatable (CreateObject gives null).
#pragma once

#include "core/Array.h"

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
};

class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray() = default;
    void Serialize(CArchive& ar) override;
};

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    CByteArray() = default;
};

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    CWordArray() = default;
};

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    CDWordArray() = default;
};

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
public:
    CUIntArray() = default;
};

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
};
