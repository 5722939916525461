#include "OverlayItem.h"

IMPLEMENT_DYNAMIC(FOverlayItem, CObject)
