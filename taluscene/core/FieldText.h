// Reading numbers from field texts without regard to the process's locale.
#pragma once

namespace taluscene::detail {

// Reads up to `count` floats. Numbers are separated by blanks, tabs, carriage returns and line
// feeds, and also commas when `commas` is set; reading stops at the first thing that is not a
// number. Returns how many were read.
int ScanFloats(const char* text, float* values, int count, bool commas);
int ScanDoubles(const char* text, double* values, int count);
// One integer after leading blanks; false when there is none.
bool ScanInt(const char* text, int& value);

}  // namespace taluscene::detail
