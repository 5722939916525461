/*
 * Maps primary keys to rows and owns both the rows and the one definition they are bound to, with
 * SetData handing a row to the list and RemoveData handing it back.
 */
#include "StoredDataList.h"

#include "Data.h"
#include "DataDef.h"

CStoredDataList::CStoredDataList(CDataDef* pDef) : m_pDef(pDef)
{
    m_rows.InitHashTable(51);
}

CStoredDataList::~CStoredDataList()
{
    POSITION pos = m_rows.GetStartPosition();
    // GetNext casts the stored void pointer back to CData, which delete needs to run the
    // destructor.
    while (pos)
        delete GetNext(pos);
    m_rows.RemoveAll();
    // Freed last, because the rows are bound to it.
    delete m_pDef;
}

CData* CStoredDataList::GetNext(POSITION& pos) const
{
    if (!pos)
        return nullptr;
    CString key;
    void* pRow = nullptr;
    m_rows.GetNextAssoc(pos, key, pRow);
    return static_cast<CData*>(pRow);
}

CData* CStoredDataList::FindData(const CString& key, KEYSEARCH search) const
{
    if (search == KEYSEARCH_PRIMARY) {
        void* pRow = nullptr;
        return m_rows.Lookup(key, pRow) ? static_cast<CData*>(pRow) : nullptr;
    }
    if (search != KEYSEARCH_SECONDARY)
        return nullptr;
    POSITION pos = m_rows.GetStartPosition();
    while (pos) {
        CData* pRow = GetNext(pos);
        CString secondary;
        if (pRow->CreateSecondaryKey(secondary) && secondary == key)
            return pRow;
    }
    return nullptr;
}

CData* CStoredDataList::RemoveData(const CString& key)
{
    void* pRow = nullptr;
    if (!m_rows.Lookup(key, pRow))
        return nullptr;
    m_rows.RemoveKey(key);
    // The row is now the caller's, but nothing here unbinds it from the list's definition, which
    // the list still frees.
    return static_cast<CData*>(pRow);
}

void CStoredDataList::SetData(const CString& key, CData* pData)
{
    m_rows.SetAt(key, pData);
    // A level's thousands of rows keep their lookups short: the table grows with the list.
    if (static_cast<UINT>(m_rows.GetCount()) > 2 * m_rows.GetHashTableSize())
        m_rows.InitHashTable(m_rows.GetHashTableSize() * 4 + 1);
    pData->SetDataDef(m_pDef);
}
