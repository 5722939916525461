// CMapWordWordToOb: objects under two 16-bit keys. The inner maps are owned, the objects not.
#pragma once

#include "TwoKeyObMap.h"

#include "afxcoll.h"

class CMapWordWordToOb : public CObject {
    DECLARE_SERIAL(CMapWordWordToOb)
public:
    CMapWordWordToOb() = default;
    // Frees the inner maps, not the objects.
    ~CMapWordWordToOb() override { RemoveAll(); }

    BOOL Lookup(WORD key1, WORD key2, CObject*& pObject) const { return m_map.Lookup(key1, key2, pObject); }
    // Stores the object under the keys, replacing what was there.
    void SetAt(WORD key1, WORD key2, CObject* pObject) { m_map.SetAt(key1, key2, pObject); }
    void RemoveAll() { m_map.RemoveAll(); }
    // Every (key1, key2, object), the entries of one first key after another; both positions
    // are null when the map is empty, and the outer one after the last entry.
    void GetStartPositions(POSITION& outer, POSITION& inner) const { m_map.GetStartPositions(outer, inner); }
    void GetNextAssoc(POSITION& outer, POSITION& inner, WORD& key1, WORD& key2, CObject*& pObject) const
    {
        m_map.GetNextAssoc(outer, inner, key1, key2, pObject);
    }

    // A 16-bit count of first keys; for each a 16-bit count of its entries, each written as
    // the 16-bit first key, the 16-bit second key and the object.
    void Serialize(CArchive& ar) override { m_map.Serialize(ar, this); }

private:
    CTwoKeyObMap<WORD, CMapWordToOb> m_map;
};
