/*
 * Defines the runtime class data that DECLARE_DYNAMIC announced for both maps.
 */
#include "MapDWord.h"

IMPLEMENT_DYNAMIC(CMapDWordToOb, CObject)
IMPLEMENT_DYNAMIC(CMapDWordToPtr, CObject)
