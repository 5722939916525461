/*
 * Defines the runtime class data of the four rule classes.
 */
#include "MapRules.h"

IMPLEMENT_DYNAMIC(CMapDelRule, CObject)
IMPLEMENT_DYNAMIC(CMapInsRule, CObject)
IMPLEMENT_DYNAMIC(CMapTrigger, CObject)
IMPLEMENT_DYNAMIC(CMapForeignKey, CObject)
