// CRecentFileList: the application's most recently used files (or any texts the application
// keeps there), shown as the numbered items of the File menu and kept in the profile.
#pragma once

#include "core/String.h"

#include <vector>

class CCmdUI;

class CRecentFileList {
public:
    // nStart: index of the first entry shown (0); the entries are stored under lpszSection as
    // lpszEntryFormat with the entry's number from 1 ("File%d"); nSize entries at the most.
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen = 40);
    virtual ~CRecentFileList();

    int GetSize() const { return m_nSize; }
    // Entry nIndex (0 is the most recent); an empty text is an unused entry.
    CString& operator[](int nIndex);
    // Puts the name first; a name already in the list moves up instead of appearing twice,
    // and the last entry drops out of a full list.
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    // The text shown for entry nIndex: a path in the current folder without its folder, any
    // other path shortened in the middle to the display length; FALSE for an unused entry.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Replaces the menu's first recent-file item by one item per entry ("&1 name" ...), or
    // shows the item's own text disabled while the list is empty.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();    // from the application's profile
    virtual void WriteList();   // to the application's profile

    int m_nSize;
    std::vector<CString> m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
    CString m_strOriginal;      // the menu item's text before the list replaced it
};
