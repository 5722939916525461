// CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>: the framework's hash map, and HashKey, its
// hash customisation point.
//
// Iteration order (code relies on it, e.g. "the first matching rule"):
//  - The table has a fixed number of buckets: 17 unless InitHashTable chose another size
//    before the first entry went in; it never grows by itself.
//  - A key goes into bucket HashKey(key) % table size. HashKey of an integer key is its
//    low 32 bits shifted right by 4 (key / 16), of a pointer the address shifted right by
//    4, of a string s[0..n) the sum h = h * 33 + c over its characters from h = 0, each
//    character taken as a signed char and the sum kept in 32 bits (unsigned).
//  - A new key goes to the head of its bucket's chain; SetAt of an existing key keeps
//    its place.
//  - GetStartPosition/GetNextAssoc visit buckets 0, 1, ..., size-1, each chain from its
//    head, i.e. within a bucket the most recently added key first.
// GetNextAssoc moves the position on before it returns, so the entry just returned may be
// removed during the walk.
#pragma once

#include "core/Elements.h"
#include "core/Exception.h"
#include "core/Object.h"
#include "core/Position.h"
#include "core/String.h"

#include <memory>
#include <type_traits>

template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key)
{
    using Key = std::remove_cvref_t<ARG_KEY>;
    if constexpr (std::is_pointer_v<Key>) {
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
    } else {
        static_assert(std::is_integral_v<Key> || std::is_enum_v<Key>,
                      "specialise HashKey for this key type");
        return static_cast<UINT>(static_cast<DWORD>(key) >> 4);
    }
}

// The string hash of the framework's string-keyed maps.
inline UINT HashString(LPCTSTR key)
{
    UINT nHash = 0;
    for (; key != nullptr && *key != '\0'; ++key)
        nHash = (nHash << 5) + nHash + static_cast<UINT>(static_cast<int>(static_cast<signed char>(*key)));
    return nHash;
}

template <>
inline UINT HashKey<LPCTSTR>(LPCTSTR key)
{
    return HashString(key);
}

template <>
inline UINT HashKey<LPTSTR>(LPTSTR key)
{
    return HashString(key);
}

template <>
inline UINT HashKey<const CString&>(const CString& key)
{
    return HashString(key);
}

template <>
inline UINT HashKey<CString>(CString key)
{
    return HashString(key);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
protected:
    struct CAssoc {
        CAssoc* pNext;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

public:
    enum { DefaultHashTableSize = 17 };

    // The block size is accepted for compatibility; entries are allocated one by one.
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Copies the value of key into rValue; FALSE (rValue unchanged) when key is absent.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const CAssoc* pAssoc = Find(key, HashKey<ARG_KEY>(key));
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }

    // The value of key, added with a default (zero) value when key is absent.
    VALUE& operator[](ARG_KEY key)
    {
        const UINT nHashValue = HashKey<ARG_KEY>(key);
        if (CAssoc* pAssoc = Find(key, nHashValue))
            return pAssoc->value;
        if (!m_pHashTable)
            AllocateTable();
        CAssoc*& head = m_pHashTable[nHashValue % m_nHashTableSize];
        head = new CAssoc{head, nHashValue, KEY(key), VALUE{}};
        ++m_nCount;
        return head->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    // Removes key; FALSE when it was absent.
    BOOL RemoveKey(ARG_KEY key)
    {
        if (!m_pHashTable)
            return FALSE;
        const UINT nHashValue = HashKey<ARG_KEY>(key);
        for (CAssoc** ppAssoc = &m_pHashTable[nHashValue % m_nHashTableSize]; *ppAssoc != nullptr;
             ppAssoc = &(*ppAssoc)->pNext) {
            CAssoc* pAssoc = *ppAssoc;
            if (pAssoc->nHashValue == nHashValue && CompareElements(&pAssoc->key, &key)) {
                *ppAssoc = pAssoc->pNext;
                delete pAssoc;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }

    // Removes every entry; the table size stays.
    void RemoveAll()
    {
        if (m_pHashTable) {
            for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket) {
                for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr;) {
                    CAssoc* pNext = pAssoc->pNext;
                    delete pAssoc;
                    pAssoc = pNext;
                }
            }
        }
        m_pHashTable.reset();
        m_nCount = 0;
    }

    // The first entry in iteration order (see the top of this file); NULL when empty.
    POSITION GetStartPosition() const { return Position(FirstFrom(0)); }

    // Gives the entry at rNextPosition and moves rNextPosition to the next one (NULL after
    // the last).
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        const CAssoc* pAssoc = Assoc(rNextPosition);
        if (pAssoc == nullptr)
            AfxThrowInvalidArgException();
        rKey = pAssoc->key;
        rValue = pAssoc->value;
        rNextPosition = Position(NextOf(pAssoc));
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the number of buckets (a prime such as 17, 51 or 97 spreads keys best). Meant
    // for an empty map; entries already present are re-hashed into the new table.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        if (nHashSize == 0)
            AfxThrowInvalidArgException();
        std::unique_ptr<CAssoc*[]> oldTable = std::move(m_pHashTable);
        const UINT nOldSize = m_nHashTableSize;
        m_nHashTableSize = nHashSize;
        if (bAllocNow || oldTable)
            AllocateTable();
        if (!oldTable)
            return;
        for (UINT nBucket = 0; nBucket < nOldSize; ++nBucket) {
            for (CAssoc* pAssoc = oldTable[nBucket]; pAssoc != nullptr;) {
                CAssoc* pNext = pAssoc->pNext;
                CAssoc*& head = m_pHashTable[pAssoc->nHashValue % m_nHashTableSize];
                pAssoc->pNext = head;
                head = pAssoc;
                pAssoc = pNext;
            }
        }
    }

    // Writes the entry count (WriteCount), then key and value of each entry in iteration
    // order (SerializeElements); loading adds the entries read with SetAt. In a map of objects
    // a key read twice raises CArchiveException (genericException), as no stored map has one.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (CAssoc* pAssoc = FirstFrom(0); pAssoc != nullptr; pAssoc = NextOf(pAssoc)) {
                SerializeElements<KEY>(ar, &pAssoc->key, 1);
                SerializeElements<VALUE>(ar, &pAssoc->value, 1);
            }
            return;
        }
        CElementsLoad<VALUE> load(ar, this);
        try {
            for (DWORD_PTR nNewCount = ar.ReadCount(); nNewCount > 0; --nNewCount) {
                KEY newKey{};
                VALUE newValue{};
                SerializeElements<KEY>(ar, &newKey, 1);
                load.Read(&newValue, 1);
                // A stored map holds each key once; a second one would drop an object read.
                if constexpr (std::is_same_v<VALUE, CObject*>) {
                    VALUE existing{};
                    if (Lookup(newKey, existing))
                        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
                }
                SetAt(newKey, newValue);
            }
            load.Done();
        } catch (...) {
            load.Free();
            RemoveAll();
            throw;
        }
    }

protected:
    static POSITION Position(const CAssoc* pAssoc) { return reinterpret_cast<POSITION>(const_cast<CAssoc*>(pAssoc)); }
    static CAssoc* Assoc(POSITION position) { return reinterpret_cast<CAssoc*>(position); }

    CAssoc* Find(ARG_KEY key, UINT nHashValue) const
    {
        if (!m_pHashTable)
            return nullptr;
        for (CAssoc* pAssoc = m_pHashTable[nHashValue % m_nHashTableSize]; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
            if (pAssoc->nHashValue == nHashValue && CompareElements(&pAssoc->key, &key))
                return pAssoc;
        }
        return nullptr;
    }

    // The head of the first non-empty bucket from nBucket on.
    CAssoc* FirstFrom(UINT nBucket) const
    {
        if (!m_pHashTable)
            return nullptr;
        for (; nBucket < m_nHashTableSize; ++nBucket) {
            if (m_pHashTable[nBucket] != nullptr)
                return m_pHashTable[nBucket];
        }
        return nullptr;
    }

    CAssoc* NextOf(const CAssoc* pAssoc) const
    {
        return pAssoc->pNext ? pAssoc->pNext : FirstFrom(pAssoc->nHashValue % m_nHashTableSize + 1);
    }

    std::unique_ptr<CAssoc*[]> m_pHashTable;
    UINT m_nHashTableSize = DefaultHashTableSize;
    INT_PTR m_nCount = 0;

private:
    void AllocateTable() { m_pHashTable = std::make_unique<CAssoc*[]>(m_nHashTableSize); }
};
