#include "FieldText.h"

#include <charconv>
#include <cstring>

namespace taluscene::detail {

namespace {

bool IsSeparator(char c, bool commas)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || (commas && c == ',');
}

template <typename T>
int Scan(const char* text, T* values, int count, bool commas)
{
    if (!text)
        return 0;
    const char* p = text;
    const char* end = text + std::strlen(text);
    int read = 0;
    while (read < count) {
        // scanf's rule: blanks before every number; the commas of the separator pattern
        // only between two numbers.
        const char* before = p;
        while (p < end && IsSeparator(p[0], commas && read > 0))
            ++p;
        // The separator pattern between numbers needs at least one character.
        if (commas && read > 0 && p == before)
            break;
        if (p < end && *p == '+')
            ++p;
        T value{};
        auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc())
            break;
        values[read++] = value;
        p = next;
    }
    return read;
}

}  // namespace

int ScanFloats(const char* text, float* values, int count, bool commas) { return Scan(text, values, count, commas); }

int ScanDoubles(const char* text, double* values, int count) { return Scan(text, values, count, false); }

bool ScanInt(const char* text, int& value) { return Scan(text, &value, 1, false) == 1; }

}  // namespace taluscene::detail
