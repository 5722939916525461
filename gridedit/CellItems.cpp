/*
 * Supplies the run-time class data that lets IsKindOf recognise a CSortedLookup.
 */
#include "CellItems.h"

IMPLEMENT_DYNAMIC(CSortedLookup, CObject)
