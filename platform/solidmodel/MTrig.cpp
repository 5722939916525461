#include "MTrig.h"

#include <cmath>
#include <numbers>

namespace {

struct SinCosTables {
    float sine[360] = {};
    float cosine[360] = {};
    bool filled = false;
};

SinCosTables& Tables()
{
    static SinCosTables tables;
    return tables;
}

// The sine of whole degrees 0 to 359, with the quarter turns and their halves as exact as a
// float holds.
float WholeDegreeSine(int degrees)
{
    switch (degrees) {
    case 0:
    case 180:
        return 0.0f;
    case 90:
        return 1.0f;
    case 270:
        return -1.0f;
    case 30:
    case 150:
        return 0.5f;
    case 210:
    case 330:
        return -0.5f;
    default:
        return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0));
    }
}

// The whole-degree index 0 to 359 of the angle, or -1 when it is not a whole degree.
int TableIndex(float degrees)
{
    if (!std::isfinite(degrees) || degrees != std::floor(degrees))
        return -1;
    int index = static_cast<int>(std::fmod(static_cast<double>(degrees), 360.0));
    return index < 0 ? index + 360 : index;
}

}  // namespace

void InitSinCos()
{
    SinCosTables& tables = Tables();
    if (tables.filled)
        return;
    for (int degrees = 0; degrees < 360; ++degrees) {
        tables.sine[degrees] = WholeDegreeSine(degrees);
        tables.cosine[degrees] = WholeDegreeSine((degrees + 90) % 360);
    }
    tables.filled = true;
}

float MSin(float degrees)
{
    const int index = TableIndex(degrees);
    if (index < 0)
        return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0));
    InitSinCos();
    return Tables().sine[index];
}

float MCos(float degrees)
{
    const int index = TableIndex(degrees);
    if (index < 0)
        return static_cast<float>(std::cos(degrees * std::numbers::pi / 180.0));
    InitSinCos();
    return Tables().cosine[index];
}
