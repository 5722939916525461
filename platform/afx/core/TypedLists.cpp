/*
 * Supplies the lists' run-time classes and keeps pointer elements out of archives.
 */
#include "core/TypedLists.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

void CPtrList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
}
