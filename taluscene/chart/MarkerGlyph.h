// The stroke glyph library: one chart marker glyph painted with GDI+ centred on a pixel, at
// a size in pixels. Most figures come in three styles: outline (1-pixel strokes), bold
// (2-pixel or doubled strokes) and filled (the fill colour, then an outline in the outline
// colour). Outline and bold glyphs are drawn wholly in the fill colour.
#pragma once

#include <memory>

namespace Gdiplus {
class GpGraphics;
}

struct MarkerGlyphTools;

// Paints glyph `glyph` (the codes of the glyph table; others draw nothing) at `size` pixels
// centred on (x, y). Colours are GDI+ ARGB values.
void DrawMarkerGlyph(Gdiplus::GpGraphics* graphics, unsigned int fill, unsigned int outline, int glyph, int size, int x,
                     int y);

// Paints many glyphs on one graphics, as DrawMarkerGlyph paints each, keeping its pen and
// brushes from one glyph to the next.
class MarkerGlyphPainter {
public:
    explicit MarkerGlyphPainter(Gdiplus::GpGraphics* graphics);
    ~MarkerGlyphPainter();
    MarkerGlyphPainter(const MarkerGlyphPainter&) = delete;
    MarkerGlyphPainter& operator=(const MarkerGlyphPainter&) = delete;

    void Draw(unsigned int fill, unsigned int outline, int glyph, int size, int x, int y);

private:
    Gdiplus::GpGraphics* m_graphics;
    std::unique_ptr<MarkerGlyphTools> m_tools;
};
