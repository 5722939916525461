// The window titles of layouts: the expansion of the LAYOUT_TITLE_FORMAT preference for a cell,
// which the layout view and the layout editor put behind their own prefixes, and the prefix
// of a view opened on a single planogram.
#pragma once

#include "HierarchyLevel.h"

#include "core/String.h"

class CCubeCell;

// The text with the first occurrence of the character replaced by the replacement ("NULL"
// for an empty one); the text as it is without the character.
CString ReplaceCharWithText(const CString& text, char ch, const CString& replacement);

// The format with, in this order, '!' the name of the root level, '?' the cell's name (field
// 29, else 73), '~' its code (field 67; for a planogram followed by " v" and its version) and '^' the
// plural name of the current level replaced.
CString FormatLayoutTitle(const CString& format, const CCubeCell& cell, HL_TYPE rootLevel, HL_TYPE currentLevel);

// The prefix of a single planogram's title by the planogram's kind (field 903 of the cell's
// planogram: the cell, its parent at level 8, its grandparent at level 9): "C" and "D" the
// composite string 55199, "T" the BPT string 55200, "F" "Fixture Assembly ", any other the
// model string 55198 and a space.
CString SinglePlanogramPrefix(const CCubeCell& cell);
