// The literal writer's members that take the database layer's value holder: here, beside it,
// while the writer itself stands below the schema map.
#include "SqlLiteral.h"

#include "DV.h"

#include "core/OleDateTime.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

void CSqlLiteral::CheckValue(const CDV& value)
{
    if (value.IsNull() || value.IsBadValue())
        return;
    if (!value.IsNumeric()) {
        if (!value.IsDate() && HoldsNul(value.GetString()))
            Refuse("The text holds a NUL character, which SQL cannot carry.");
        return;
    }
    double number = 0;
    value.GetNum(&number);
    // 2^63: the first value beyond a 64-bit whole number.
    constexpr double wholeLimit = 9223372036854775808.0;
    // Formatted only for a refusal: this runs for every value a save binds.
    auto text = [number] {
        CString formatted;
        formatted.Format("%.17g", number);
        return formatted;
    };
    if ((value.GetType() == DV_SHORT || value.GetType() == DV_LONG) &&
        !(number >= -wholeLimit && number < wholeLimit))
        Refuse("The value " + text() + " does not fit a whole-number field.");
    if (value.GetType() == DV_FLOAT && !(std::fabs(number) <= FLT_MAX))
        Refuse("The value " + text() + " does not fit a single-precision field.");
}

CString CSqlLiteral::Value(const CDV& value)
{
    if (value.IsNull() || value.IsBadValue())
        return CString("NULL");
    CheckValue(value);
    if (value.IsNumeric()) {
        double number = 0;
        value.GetNum(&number);
        if (value.GetType() == DV_SHORT || value.GetType() == DV_LONG)
            return CString(std::to_string(static_cast<long long>(number)));
        if (value.GetType() == DV_FLOAT) {
            // The shortest text of the single-precision number.
            const float single = static_cast<float>(number);
            char buffer[32];
            for (int precision = 6; precision <= 9; ++precision) {
                std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(single));
                if (std::strtof(buffer, nullptr) == single)
                    break;
            }
            return CString(buffer);
        }
        return Number(number);
    }
    if (value.GetType() == DV_TIME) {
        COleDateTime time = value.GetDateTime();
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "{t '%02d:%02d:%02d'}", time.GetHour(),
                      time.GetMinute(), time.GetSecond());
        return CString(buffer);
    }
    if (value.IsDate()) {
        COleDateTime date = value.GetDateTime();
        if (date.GetHour() || date.GetMinute() || date.GetSecond())
            return Timestamp(date);
        return Date(date);
    }
    return Text(value.GetString());
}
