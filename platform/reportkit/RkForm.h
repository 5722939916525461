// CRkForm: a report form as its .fpc file holds it: a 606-byte header (the form's magic
// value, title and level name) and lines of text naming its field and sort entries.
#pragma once

#include "ReportKit.h"

#include <string>
#include <vector>

class CRkForm {
public:
    static constexpr unsigned kMagic = 57018;
    static constexpr int kHeaderSize = 606;
    static constexpr int kLevelOffset = 56;
    static constexpr int kTitleMax = kLevelOffset - 4 - 1;              // characters of the title
    static constexpr int kLevelMax = kHeaderSize - kLevelOffset - 1;    // of the level name

    std::string title;
    std::string level;
    std::vector<StrField> fields;  // text buffers are not part of a form
    std::vector<StrField> sorts;
    int maxRows = 0;               // rows a run takes at most; 0: all

    enum Result { Ok = 0, Unreadable = 1, NotAForm = 2 };
    // Reads the whole form; the form is left empty unless it reads Ok.
    Result Read(const std::string& path);
    // Writes the form; false when the file cannot be written.
    bool Write(const std::string& path) const;
};

// The kit's forms folder (ordinals 68 and 69; a new form is saved there first).
std::string& RkFormsFolder();
