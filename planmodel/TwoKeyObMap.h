// The body of the two-key object maps: an outer map from the first key to inner maps (owned)
// from the second key to objects (not owned), and their archive form: a 16-bit count of first
// keys, then for each a 16-bit count of its entries, each written as the first key, the second
// key (both KEY-sized) and the object.
#pragma once

#include "afx.h"

template <class KEY, class MAP>
class CTwoKeyObMap {
public:
    CTwoKeyObMap() = default;
    ~CTwoKeyObMap() { RemoveAll(); }
    CTwoKeyObMap(const CTwoKeyObMap&) = delete;
    CTwoKeyObMap& operator=(const CTwoKeyObMap&) = delete;

    BOOL Lookup(KEY key1, KEY key2, CObject*& pObject) const
    {
        MAP* pInner = Inner(key1);
        return pInner && pInner->Lookup(key2, pObject);
    }
    void SetAt(KEY key1, KEY key2, CObject* pObject)
    {
        MAP* pInner = Inner(key1);
        if (!pInner) {
            pInner = new MAP;
            m_outer.SetAt(key1, pInner);
        }
        pInner->SetAt(key2, pObject);
    }
    void RemoveAll()
    {
        POSITION pos = m_outer.GetStartPosition();
        while (pos) {
            KEY key = 0;
            CObject* pInner = nullptr;
            m_outer.GetNextAssoc(pos, key, pInner);
            delete pInner;
        }
        m_outer.RemoveAll();
    }
    // outer is the position of the current first key in the outer map, inner that of the
    // next entry in its inner map.
    void GetStartPositions(POSITION& outer, POSITION& inner) const
    {
        outer = m_outer.GetStartPosition();
        inner = outer ? InnerAt(outer)->GetStartPosition() : nullptr;
    }
    void GetNextAssoc(POSITION& outer, POSITION& inner, KEY& key1, KEY& key2, CObject*& pObject) const
    {
        POSITION next = outer;
        CObject* pInner = nullptr;
        m_outer.GetNextAssoc(next, key1, pInner);
        static_cast<MAP*>(pInner)->GetNextAssoc(inner, key2, pObject);
        if (inner)
            return;
        outer = next;
        inner = outer ? InnerAt(outer)->GetStartPosition() : nullptr;
    }
    // pOwner is the object that holds the map, under which the archive keeps what it read.
    void Serialize(CArchive& ar, const CObject* pOwner)
    {
        if (ar.IsStoring()) {
            ar << static_cast<WORD>(m_outer.GetCount());
            POSITION pos = m_outer.GetStartPosition();
            while (pos) {
                KEY key1 = 0;
                CObject* pInner = nullptr;
                m_outer.GetNextAssoc(pos, key1, pInner);
                auto* pMap = static_cast<MAP*>(pInner);
                ar << static_cast<WORD>(pMap->GetCount());
                POSITION inner = pMap->GetStartPosition();
                while (inner) {
                    KEY key2 = 0;
                    CObject* pObject = nullptr;
                    pMap->GetNextAssoc(inner, key2, pObject);
                    ar << key1 << key2;
                    ar.WriteObject(pObject);
                }
            }
            return;
        }
        RemoveAll();
        // A load failing half way frees the objects it created.
        CElementsLoad<CObject*> load(ar, pOwner);
        try {
            WORD firstKeys = 0;
            ar >> firstKeys;
            for (WORD i = 0; i < firstKeys; ++i) {
                WORD entries = 0;
                ar >> entries;
                for (WORD j = 0; j < entries; ++j) {
                    KEY key1 = 0;
                    KEY key2 = 0;
                    ar >> key1 >> key2;
                    CObject* pObject = nullptr;
                    load.Read(&pObject, 1);
                    // A stored map holds each pair of keys once; a second would drop an object.
                    CObject* pExisting = nullptr;
                    if (Lookup(key1, key2, pExisting))
                        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
                    SetAt(key1, key2, pObject);
                }
            }
            load.Done();
        } catch (...) {
            load.Free();
            RemoveAll();
            throw;
        }
    }

private:
    MAP* Inner(KEY key1) const
    {
        CObject* pInner = nullptr;
        return m_outer.Lookup(key1, pInner) ? static_cast<MAP*>(pInner) : nullptr;
    }
    MAP* InnerAt(POSITION pos) const
    {
        KEY key = 0;
        CObject* pInner = nullptr;
        m_outer.GetNextAssoc(pos, key, pInner);
        return static_cast<MAP*>(pInner);
    }

    MAP m_outer;  // key1 -> MAP, owned
};
