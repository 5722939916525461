// The conditions a filter expression states on one application field at one level.
#pragma once

#include "FilterExp.h"

#include <string>
#include <vector>

namespace shelltest {

// The values stated on the field at the level, in order.
inline std::vector<std::string> StatedOn(const CFilterExp& filter, WORD appField, HL_TYPE at)
{
    std::vector<std::string> texts;
    POSITION pos = nullptr;
    WORD field = 0;
    HL_TYPE level = HL_NONE;
    CString value, name;
    for (BOOL more = filter.GetFirstFieldExp(pos, field, level, value, name); more;
         more = filter.GetNextFieldExp(pos, field, level, value, name))
        if (field == appField && level == at)
            texts.push_back(static_cast<LPCTSTR>(value));
    return texts;
}

}  // namespace shelltest
