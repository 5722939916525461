/*
 * Supplies the run-time classes of the typed arrays; the pointer array serializes its CObject base
 * and no elements.
 */
#include "core/TypedArrays.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)

void CPtrArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
}
