// The GDI+ flat functions the system calls: a graphics on a device context, solid pens and
// brushes, and integer lines, polylines, polygons, rectangles, ellipses, arcs and pies. They
// follow GDI+'s integer rules: point (x, y) is the centre of pixel (x, y); a drawn line takes
// both end points; a drawn rectangle (x, y, w, h) covers columns x..x + w and rows y..y + h, a
// filled one x..x + w - 1 and y..y + h - 1. Drawing goes through the DC's own painting, so
// clipping and the GL layer's bookkeeping of a GL memory DC apply.
#pragma once

#include "gdiplus/Gdiplus.h"

#include <functional>
#include <vector>

namespace Gdiplus {

typedef float REAL;
typedef Status GpStatus;

struct Point {
    INT X = 0, Y = 0;
};
typedef Point GpPoint;

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2 };
typedef Unit GpUnit;
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
typedef FillMode GpFillMode;
enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4
};

class GpGraphics;
class GpPen;

// Brushes; a solid fill is a brush wherever one is asked for.
class GpBrush {
public:
    virtual ~GpBrush() = default;
    ARGB color;

protected:
    explicit GpBrush(ARGB c) : color(c) {}
};
class GpSolidFill : public GpBrush {
public:
    explicit GpSolidFill(ARGB c) : GpBrush(c) {}
};

// One drawing call as it was asked for, handed to the recorder when one is set.
struct GpDrawCall {
    const char* function = "";      // the flat function's name, e.g. "GdipDrawLinesI"
    ARGB color = 0;                 // of the pen or the brush
    REAL penWidth = 0;              // 0 for fills
    std::vector<Point> points;      // lines, polylines, polygons
    INT x = 0, y = 0, width = 0, height = 0;  // rectangles, ellipses, arcs, pies
    REAL startAngle = 0, sweepAngle = 0;      // arcs and pies, degrees clockwise
    SmoothingMode smoothing = SmoothingModeDefault;
};
// Sets (or, with an empty function, clears) the process's recorder of drawing calls; the calls
// are drawn as well.
void GdipSetDrawRecorder(std::function<void(const GpDrawCall&)> recorder);

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
// Modes 0 to 3 draw aliased, 4 (and 2) anti-aliased.
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode);
GpStatus GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode);

GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen);
GpStatus GdipSetPenWidth(GpPen* pen, REAL width);
GpStatus GdipSetPenColor(GpPen* pen, ARGB color);
GpStatus GdipDeletePen(GpPen* pen);

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus GdipDeleteBrush(GpBrush* brush);

GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2);
GpStatus GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, GpFillMode fillMode);
GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
// Angles in degrees, clockwise from the positive x axis (y grows downwards).
GpStatus GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                      REAL sweepAngle);
GpStatus GdipFillPieI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height, REAL startAngle,
                      REAL sweepAngle);

}  // namespace Gdiplus
