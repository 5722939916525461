#include "MRoundOff.h"

#include <climits>
#include <cmath>

int MRoundOff(double value)
{
    if (std::isnan(value))
        return 0;
    // Values beyond an int's range end at its limits rather than wrapping.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(std::lround(value));
}
