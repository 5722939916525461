/*
 * Defines the runtime class data that archives need to recreate this map.
 */
#include "MapWordWordToOb.h"

IMPLEMENT_SERIAL(CMapWordWordToOb, CObject, 0)
