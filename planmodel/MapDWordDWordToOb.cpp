/*
 * Defines the runtime class data that archives need to recreate this map.
 */
#include "MapDWordDWordToOb.h"

IMPLEMENT_SERIAL(CMapDWordDWordToOb, CObject, 0)
