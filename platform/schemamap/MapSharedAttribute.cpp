/*
 * Defines the runtime class data that DECLARE_DYNAMIC announced for CMapSharedAttribute.
 */
#include "MapSharedAttribute.h"

IMPLEMENT_DYNAMIC(CMapSharedAttribute, CObject)
