/*
 * Supplies the run-time classes of the typed maps. A map with a void pointer as key or value
 * overrides Serialize to call CObject's directly, so neither a count nor entries reach the
 * archive.
 */
#include "core/TypedMaps.h"

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

// Pointers mean nothing in another run, so these maps store nothing.
void CMapPtrToPtr::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
}

void CMapPtrToWord::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
}

void CMapWordToPtr::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
}

void CMapStringToPtr::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
}
