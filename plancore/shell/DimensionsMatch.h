// The planogram dimension check: whether assignments' planograms fit their sections within
// the tolerance of the enabled dimensions.
#pragma once

#include "core/String.h"

// keys: planogram master keys as comma-separated decimal numbers. With the dimension tests
// all off (CALC_POG_DELTA_WIDTH, _HEIGHT, _DEPTH), true. Otherwise a row fails when the
// difference of an enabled dimension is null or beyond CALC_POG_DELTA_TOLERANCE (default
// "0.001") either way: without bMark, true when none of the listed rows fails; with bMark, the
// failing rows of the work table tsydata.t_pogmaster are marked invalid and the result is
// true. A database error is reported and gives false.
bool DimensionsMatch(const CString& keys, bool bMark);
