// The archive readers of the model and the framework's collections, numbered: the archive
// fuzz target reads its input's first byte as the reader and the rest as the archive, and
// the seeds of its corpus are written the same way by a test of the model. Whatever a reader
// reads is freed again, so that a leak is the reader's own.
#pragma once

#include "MapDWordDWordToOb.h"
#include "MapWordWordToOb.h"
#include "PlaneCfg.h"
#include "ViewCfg.h"

#include "afxcoll.h"

#include <set>

enum ArchiveReader : unsigned char {
    readViewCfgObject,     // ar >> CViewCfg* (a view or a plane configuration)
    readViewCfg,           // CViewCfg::Serialize
    readPlaneCfg,          // CPlaneCfg::Serialize
    readWordWordMap,       // CMapWordWordToOb::Serialize
    readDWordDWordMap,     // CMapDWordDWordToOb::Serialize
    readObArray,           // CObArray::Serialize
    readObList,            // CObList::Serialize
    readWordToObMap,       // CMapWordToOb::Serialize
    readStringToObMap,     // CMapStringToOb::Serialize
    readStringCollections, // CStringArray, CStringList, CMapStringToString, one after another
    readNumberArrays,      // CByteArray, CWordArray, CDWordArray, one after another
    readAnyObject,         // ReadObject(nullptr)
    archiveReaderCount
};

namespace archivereaders {

inline void Free(CObject* pOb, std::set<CObject*>& freed);

// What a collection holds without owning it.
inline void FreeContents(CObject* pOb, std::set<CObject*>& freed)
{
    if (auto* pArray = DYNAMIC_DOWNCAST(CObArray, pOb)) {
        for (INT_PTR i = 0; i < pArray->GetSize(); ++i)
            Free(pArray->GetAt(i), freed);
    } else if (auto* pList = DYNAMIC_DOWNCAST(CObList, pOb)) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            Free(pList->GetNext(pos), freed);
    } else if (auto* pWords = DYNAMIC_DOWNCAST(CMapWordToOb, pOb)) {
        for (POSITION pos = pWords->GetStartPosition(); pos != nullptr;) {
            WORD key = 0;
            CObject* pValue = nullptr;
            pWords->GetNextAssoc(pos, key, pValue);
            Free(pValue, freed);
        }
    } else if (auto* pNames = DYNAMIC_DOWNCAST(CMapStringToOb, pOb)) {
        for (POSITION pos = pNames->GetStartPosition(); pos != nullptr;) {
            CString key;
            CObject* pValue = nullptr;
            pNames->GetNextAssoc(pos, key, pValue);
            Free(pValue, freed);
        }
    } else if (auto* pWordWord = DYNAMIC_DOWNCAST(CMapWordWordToOb, pOb)) {
        POSITION outer = nullptr, inner = nullptr;
        for (pWordWord->GetStartPositions(outer, inner); outer != nullptr;) {
            WORD key1 = 0, key2 = 0;
            CObject* pValue = nullptr;
            pWordWord->GetNextAssoc(outer, inner, key1, key2, pValue);
            Free(pValue, freed);
        }
    } else if (auto* pDWordDWord = DYNAMIC_DOWNCAST(CMapDWordDWordToOb, pOb)) {
        POSITION outer = nullptr, inner = nullptr;
        for (pDWordDWord->GetStartPositions(outer, inner); outer != nullptr;) {
            DWORD key1 = 0, key2 = 0;
            CObject* pValue = nullptr;
            pDWordDWord->GetNextAssoc(outer, inner, key1, key2, pValue);
            Free(pValue, freed);
        }
    }
}

// Frees an object read from an archive with what it holds: each object once, however often
// it is referred to.
inline void Free(CObject* pOb, std::set<CObject*>& freed)
{
    if (pOb == nullptr || !freed.insert(pOb).second)
        return;
    FreeContents(pOb, freed);
    delete pOb;
}

// Reads a collection that holds objects, then frees what it holds.
template <class COLLECTION>
void ReadHolder(CArchive& ar)
{
    COLLECTION collection;
    collection.Serialize(ar);
    std::set<CObject*> freed{&collection};
    FreeContents(&collection, freed);
}

}  // namespace archivereaders

// Reads the archive as the reader does; raises what the archive raises.
inline void ReadWith(ArchiveReader reader, CArchive& ar)
{
    using namespace archivereaders;
    switch (reader) {
    case readViewCfgObject: {
        CViewCfg* pCfg = nullptr;
        ar >> pCfg;
        delete pCfg;
        break;
    }
    case readViewCfg: {
        CViewCfg cfg;
        cfg.Serialize(ar);
        break;
    }
    case readPlaneCfg: {
        CPlaneCfg cfg;
        cfg.Serialize(ar);
        break;
    }
    case readWordWordMap:
        ReadHolder<CMapWordWordToOb>(ar);
        break;
    case readDWordDWordMap:
        ReadHolder<CMapDWordDWordToOb>(ar);
        break;
    case readObArray:
        ReadHolder<CObArray>(ar);
        break;
    case readObList:
        ReadHolder<CObList>(ar);
        break;
    case readWordToObMap:
        ReadHolder<CMapWordToOb>(ar);
        break;
    case readStringToObMap:
        ReadHolder<CMapStringToOb>(ar);
        break;
    case readStringCollections: {
        CStringArray strings;
        CStringList list;
        CMapStringToString names;
        strings.Serialize(ar);
        list.Serialize(ar);
        names.Serialize(ar);
        break;
    }
    case readNumberArrays: {
        CByteArray bytes;
        CWordArray words;
        CDWordArray dwords;
        bytes.Serialize(ar);
        words.Serialize(ar);
        dwords.Serialize(ar);
        break;
    }
    case readAnyObject:
    case archiveReaderCount: {
        std::set<CObject*> freed;
        Free(ar.ReadObject(nullptr), freed);
        break;
    }
    }
}
