/*
 * Converts between merchandise levels and ranks by their offset from the first level;
 * GetMarketLevel reverses the ranks but gives HL_NONE for the root's value.
 */
#include "MarketType.h"

int PlaneGetMarketType(HL_TYPE level)
{
    if (level < HL_MERCH1 || level > HL_MERCH10)
        return 0;
    return level - HL_MERCH1 + 1;
}

int GetMarketType(HL_TYPE level)
{
    if (level == HL_MERCH_ROOT)
        return HL_MERCH_ROOT;
    return PlaneGetMarketType(level);
}

HL_TYPE GetMarketLevel(int marketType)
{
    if (marketType < 1 || marketType > 10)
        return HL_NONE;
    return static_cast<HL_TYPE>(HL_MERCH1 + marketType - 1);
}
