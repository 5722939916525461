// Numbers of the physical model's text formats.
#pragma once

// Reads the next number of `line` from `position` on, past blanks, tabs, commas and the line
// end, and moves `position` behind it. 0, position unchanged, when no finite number follows.
int ReadFloat(const char* line, int& position, double& value);

