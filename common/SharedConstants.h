// The single-precision constants every source file of the system shares, in their fixed
// order. Lengths are metres.
#pragma once

#include <array>

inline const float TSX_HALF = 0.5f;
inline const float TSX_TENTH = 0.1f;
inline const float TSX_HUNDREDTH = 0.01f;
inline const float TSX_FIFTH = 0.2f;
inline const float TSX_FIFTH_2 = 0.2f;
inline const float TSX_THOUSANDTH = 0.001f;
inline const float TSX_HUNDREDTH_2 = 0.01f;
inline const float TSX_ZERO = 0.0f;
inline const float TSX_TOLERANCE = TSX_HUNDREDTH;  // always the third constant
inline const float TSX_SMALL_GAP = 0.007f;
inline const float TSX_FIFTH_3 = 0.2f;
inline const float TSX_ONE_INCH = 0.0254f;
inline const float TSX_TWO_INCHES = 0.0508f;
inline const float TSX_THREE_INCHES = 0.0762f;
inline const float TSX_NINE_INCHES = 0.2286f;

// The fifteen in their order.
inline const std::array<float, 15> TSX_SHARED_CONSTANTS = {
    TSX_HALF,    TSX_TENTH,     TSX_HUNDREDTH, TSX_FIFTH,    TSX_FIFTH_2,     TSX_THOUSANDTH,   TSX_HUNDREDTH_2, TSX_ZERO,
    TSX_TOLERANCE, TSX_SMALL_GAP, TSX_FIFTH_3,   TSX_ONE_INCH, TSX_TWO_INCHES, TSX_THREE_INCHES, TSX_NINE_INCHES};
