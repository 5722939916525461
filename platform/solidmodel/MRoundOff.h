// MRoundOff: a length in window units rounded to the nearest whole unit, halves away from
// zero (2.5 gives 3, -2.5 gives -3).
#pragma once

int MRoundOff(double value);
