// A CAD drawing as the CAD program stand-in holds it: lines and texts in drawing units, the
// paper it is laid out for and its extents. Drawings are DXF files (read and written with
// dxflib), whatever their extension.
#pragma once

#include <string>
#include <vector>

namespace cadfile {

struct Point {
    double x = 0;
    double y = 0;
};

struct Line {
    Point from;
    Point to;
};

// A single-line text: its insertion point is the left end of its base line, about which it is
// turned by its angle (degrees, anticlockwise).
struct Text {
    long id = 0;   // unique in its drawing
    std::string text;
    Point at;
    double height = 1;
    double angle = 0;
    mutable double width = -1;   // measured once, when first asked for (Width)
    double Width() const;
};

// The smallest box around every line and text; empty for a drawing without either.
struct Extents {
    Point min;
    Point max;
    bool empty = true;
};

class Drawing {
public:
    std::vector<Line> lines;
    std::vector<Text> texts;
    // The paper's size in drawing units (the paper space limits, 11 × 8.5 when the file has none).
    double paperWidth = 11;
    double paperHeight = 8.5;

    // Adds a text; its id.
    long AddText(const std::string& text, Point at, double height, double angle = 0);
    // Removes the text; false when the drawing has no text of that id.
    bool DeleteText(long id);
    Extents ComputeExtents() const;

private:
    long m_nextTextId = 1;
};

// Reads the file's lines (LINE, the segments of LWPOLYLINE and POLYLINE with their bulges'
// arcs, CIRCLE, ARC and ELLIPSE as short chords), texts (TEXT, and MTEXT a line for each of
// its paragraphs, its formatting codes read), the blocks' contents where INSERTs place them
// (scaled, turned, in their rows and columns) and the paper space limits. False, with the
// reason, when the file cannot be read.
bool ReadDrawing(const std::string& path, Drawing& drawing, std::string* error = nullptr);
// Writes the drawing as DXF (its paper as the paper space limits); false when it cannot be
// written.
bool WriteDrawing(const std::string& path, const Drawing& drawing);

// The face the drawing's texts are set in, and the width of a text of the height in the same
// units (from that face's metrics).
extern const char* const TextFace;
double TextWidth(const std::string& text, double height);

}  // namespace cadfile
