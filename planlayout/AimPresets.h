#pragma once

// The nine aim directions of a layout view and the camera pitch and yaw (degrees) each gives.
// A direction is a cell of a 3 x 3 grid laid over the view, column + 3 x row: 0 top left,
// 1 top middle (straight down), 2 top right, 3 middle left (left side), 4 centre (front),
// 5 middle right (right side), 6 bottom left, 7 bottom middle (straight up), 8 bottom right.
// The aiming tool's presets, the view's camera angle codes and a bookmark's saved orientation
// all read this one table.

struct AimPreset {
    float pitch;
    float yaw;
};

inline constexpr int kAimPresetCount = 9;

inline constexpr AimPreset kAimPresets[kAimPresetCount] = {
    {15.0f, -30.0f}, {90.0f, 0.0f}, {15.0f, 30.0f},
    {0.0f, -90.0f},  {0.0f, 0.0f},  {0.0f, 90.0f},
    {-15.0f, -30.0f}, {-90.0f, 0.0f}, {-15.0f, 30.0f},
};

// The preset of an aim direction; a direction outside 0 to 8 looks straight ahead (0, 0).
inline constexpr AimPreset AimPresetOf(long aim)
{
    if (aim < 0 || aim >= kAimPresetCount)
        return {0.0f, 0.0f};
    return kAimPresets[aim];
}
