// The three dimensions of a plan. A fact cell has a parent and children in each.
#pragma once

enum Dimension : int {
    DIM_MERCHANDISE = 0,
    DIM_LOCATION = 1,
    DIM_TIME = 2
};
