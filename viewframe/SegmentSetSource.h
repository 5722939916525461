// CSegmentSetSource: how the views and their print dialogs read a section's fixture segment
// set (its named segments and widths, in segment order). The set and its dialogs live in the
// application's layout editing dialogs, above this library; the application object
// implements this, and the callers find it through the current application.
#pragma once

#include "core/String.h"

#include "DV.h"

#include <vector>

class CSegmentSetSource {
public:
    struct Segment {
        CString name;
        float width = 0.0f;  // in the unit of the format asked for
    };

    // The segments of the stored set, widths converted from metres into the format: 1, or 0
    // after a database error (shown), with the segments read so far.
    virtual int LoadSegmentSet(long setId, FMT_TYPE format, std::vector<Segment>& segments) = 0;

    // The source of the current application object; null when it has none.
    static CSegmentSetSource* FromApp();

protected:
    ~CSegmentSetSource() = default;
};
