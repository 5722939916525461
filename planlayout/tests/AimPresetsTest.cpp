// The aim directions' camera presets: the nine cells of the grid, and straight ahead outside it.
#include "AimPresets.h"

#include <gtest/gtest.h>

namespace {

TEST(AimPresetsTest, EachDirectionGivesItsPitchAndYaw)
{
    struct Case {
        long aim;
        float pitch, yaw;
    };
    const Case cases[] = {
        {0, 15, -30}, {1, 90, 0},   {2, 15, 30},   {3, 0, -90}, {4, 0, 0},
        {5, 0, 90},   {6, -15, -30}, {7, -90, 0}, {8, -15, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        const AimPreset preset = AimPresetOf(c.aim);
        EXPECT_EQ(preset.pitch, c.pitch);
        EXPECT_EQ(preset.yaw, c.yaw);
    }
}

TEST(AimPresetsTest, ADirectionOutsideTheGridLooksStraightAhead)
{
    for (long aim : {-1L, 9L, 100L}) {
        SCOPED_TRACE(aim);
        EXPECT_EQ(AimPresetOf(aim).pitch, 0.0f);
        EXPECT_EQ(AimPresetOf(aim).yaw, 0.0f);
    }
}

}  // namespace
