/*
 * Builds a table description from given values; without setters, it stays as built until its map
 * drops it.
 */
#include "MapTable.h"

IMPLEMENT_DYNAMIC(CMapTable, CObject)

CMapTable::CMapTable(int id, LPCTSTR storedName, LPCTSTR shortName, LPCTSTR name, int level, DWORD entity,
                     BOOL lookup)
    : m_nId(id), m_strStoredName(storedName), m_strShortName(shortName), m_strName(name), m_nLevel(level),
      m_dwEntity(entity), m_bLookup(lookup)
{
}
