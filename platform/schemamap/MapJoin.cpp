/*
 * Defines the runtime class data that DECLARE_DYNAMIC announced for CMapJoin.
 */
#include "MapJoin.h"

IMPLEMENT_DYNAMIC(CMapJoin, CObject)
