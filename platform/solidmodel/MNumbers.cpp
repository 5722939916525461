/*
 * Reads numbers one after another from a line, with the caller's position carrying the place
 * between calls: in "1.2, -3" the first call ends at 3 and the second at 7.
 */
#include "MNumbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

int ReadFloat(const char* line, int& position, double& value)
{
    if (!line || position < 0 || position > static_cast<int>(std::strlen(line)))
        return 0;
    const char* start = line + position;
    while (*start == ' ' || *start == '\t' || *start == ',' || *start == '\r' || *start == '\n')
        ++start;
    // Only plain decimal numbers: no hexadecimal, infinities or NaNs.
    const char* digits = start + (*start == '+' || *start == '-');
    if (!(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.'))
        return 0;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return 0;
    char* end = nullptr;
    const double number = std::strtod(start, &end);
    // Catches a lone "." and numbers too large for a double; value and position are still
    // untouched.
    if (end == start || !std::isfinite(number))
        return 0;
    value = number;
    position = static_cast<int>(end - line);
    return 1;
}
