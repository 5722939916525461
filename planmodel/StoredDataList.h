// CStoredDataList: the master rows of one entity of a cube, keyed by their primary key texts.
// The list owns its rows and their definition.
#pragma once

#include "KeySearch.h"

#include "afx.h"

class CData;
class CDataDef;

class CStoredDataList {
public:
    explicit CStoredDataList(CDataDef* pDef);
    // Frees every row, then the definition.
    ~CStoredDataList();
    CStoredDataList(const CStoredDataList&) = delete;
    CStoredDataList& operator=(const CStoredDataList&) = delete;

    CDataDef* GetDataDef() const { return m_pDef; }
    POSITION GetStartPosition() const { return m_rows.GetStartPosition(); }
    CData* GetNext(POSITION& pos) const;
    int GetCount() const { return static_cast<int>(m_rows.GetCount()); }

    // Search 0: the row stored under the key; 1: the first row whose secondary key is the key.
    CData* FindData(const CString& key, KEYSEARCH search) const;
    // Stores the row under the key and binds it to the list's definition.
    void SetData(const CString& key, CData* pData);
    // Takes the row stored under the key out of the list, unfreed; null when there is none.
    CData* RemoveData(const CString& key);

private:
    CDataDef* m_pDef;
    CMapStringToPtr m_rows;
};
