// The group pairs of a DXF file, checked and cut down to what the drawing reader keeps, before
// dxflib sees them. dxflib trusts its input: a vertex count sizes an array unchecked, a bulge
// before the first vertex is written in front of it, and a line longer than its buffer splits
// into two groups. Only pairs it reads safely reach it, as clean lines.
#pragma once

#include <string>
#include <string_view>

namespace cadfile {

// Writes to `clean` the pairs of `bytes` that the reader keeps: the header, and in the
// entities and blocks the entities it draws, with extended data and comments of dropped parts
// left out. Returns false with the reason when the bytes are no sound DXF text: a NUL, a
// group code that is no number from 0 to 1071, a code without its value, a line too long for
// DXF, no end-of-file group, or a count larger than the file could hold.
bool CleanDxfGroups(std::string_view bytes, std::string& clean, std::string* error);

}  // namespace cadfile
