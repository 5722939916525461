// Maps from a 32-bit key: to objects (CMapDWordToOb) and to pointers (CMapDWordToPtr).
#pragma once

#include "afx.h"

class CMapDWordToOb : public CMap<DWORD, DWORD, CObject*, CObject*> {
    DECLARE_DYNAMIC(CMapDWordToOb)
public:
    explicit CMapDWordToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapDWordToPtr : public CMap<DWORD, DWORD, void*, void*> {
    DECLARE_DYNAMIC(CMapDWordToPtr)
public:
    explicit CMapDWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
