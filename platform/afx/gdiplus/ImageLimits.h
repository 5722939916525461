// The largest picture any reader of the drawing layer or the image kit takes: a declared size
// is checked against it before a pixel is allocated, so that a small file can't claim gigabytes.
#pragma once

namespace afx::image {

// The most pixels of one picture: 64 million (256 MB of 32-bit pixels).
inline constexpr long long kMaxPixels = 64LL * 1024 * 1024;
// The longest side of a picture.
inline constexpr long long kMaxSide = 32768;

// Whether a picture of the size may be allocated.
constexpr bool FitsLimits(long long width, long long height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

}  // namespace afx::image
