// CMapDWordDWordToOb: objects under two 32-bit keys. The inner maps are owned, the objects not.
#pragma once

#include "TwoKeyObMap.h"

#include "MapDWord.h"

class CMapDWordDWordToOb : public CObject {
    DECLARE_SERIAL(CMapDWordDWordToOb)
public:
    CMapDWordDWordToOb() = default;
    // Frees the inner maps, not the objects.
    ~CMapDWordDWordToOb() override { RemoveAll(); }

    BOOL Lookup(DWORD key1, DWORD key2, CObject*& pObject) const { return m_map.Lookup(key1, key2, pObject); }
    // Stores the object under the keys, replacing what was there.
    void SetAt(DWORD key1, DWORD key2, CObject* pObject) { m_map.SetAt(key1, key2, pObject); }
    void RemoveAll() { m_map.RemoveAll(); }
    // Every (key1, key2, object), the entries of one first key after another; both positions
    // are null when the map is empty, and the outer one after the last entry.
    void GetStartPositions(POSITION& outer, POSITION& inner) const { m_map.GetStartPositions(outer, inner); }
    void GetNextAssoc(POSITION& outer, POSITION& inner, DWORD& key1, DWORD& key2, CObject*& pObject) const
    {
        m_map.GetNextAssoc(outer, inner, key1, key2, pObject);
    }

    // A 16-bit count of first keys; for each a 16-bit count of its entries, each written as
    // the 32-bit first key, the 32-bit second key and the object.
    void Serialize(CArchive& ar) override { m_map.Serialize(ar, this); }

private:
    CTwoKeyObMap<DWORD, CMapDWordToOb> m_map;
};
