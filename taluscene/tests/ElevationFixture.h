// Small builders of elevation-grid test data: colour levels, colour nodes, heights.
#pragma once

#include "chart/ElevationGrid.h"

#include "core/Interpolators.h"

#include <vector>

namespace elevationtest {

inline CVColorInterpolator* Levels(std::initializer_list<float> keys, std::initializer_list<RGBColorStruct> colors)
{
    auto* levels = new CVColorInterpolator;
    for (float k : keys)
        levels->key.Add(k);
    for (const RGBColorStruct& c : colors)
        levels->keyValue.Add(c.red, c.green, c.blue, 1.0f);
    return levels;
}

inline CVColor* Colors(std::initializer_list<RGBColorStruct> colors)
{
    auto* node = new CVColor;
    for (const RGBColorStruct& c : colors)
        node->color.Add(c.red, c.green, c.blue, 1.0f);
    return node;
}

// Dimensions, equal spacing and the heights row by row; marks the grid modified.
inline void SetHeights(CVElevationGrid* grid, int columns, int rows, const std::vector<float>& heights,
                       float spacing = 1)
{
    grid->xDimension.SetValue(columns);
    grid->zDimension.SetValue(rows);
    grid->xSpacing.SetValue(spacing);
    grid->zSpacing.SetValue(spacing);
    grid->height.SetSize(0);
    for (float h : heights)
        grid->height.Add(h);
    grid->SetModifiedFlag(1);
}

}  // namespace elevationtest
