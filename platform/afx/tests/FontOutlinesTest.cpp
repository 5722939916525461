// Glyph outlines as display lists (wglUseFontOutlines) on a real Mesa context: metrics in em
// units beside Qt's own measures, filled and outlined glyphs in pixels, extruded walls, and
// the chordal deviation.
#include "afxwin.h"
#include "gdi/GdiApi.h"
#include "gl/Wgl.h"
#include "win32/Errors.h"

#include "DibSection.h"
#include "QtApp.h"

#include <GL/gl.h>

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kSize = 100;
constexpr DWORD kBase = 500;

class FontOutlines : public ::testing::Test {
protected:
    FontOutlines() : dib(kSize, kSize)
    {
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof pfd;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
        pfd.iPixelType = PFD_TYPE_RGBA;
        pfd.cDepthBits = 32;
        SetPixelFormat(dib.hdc, ChoosePixelFormat(dib.hdc, &pfd), &pfd);
        context = wglCreateContext(dib.hdc);
        wglMakeCurrent(dib.hdc, context);
        LOGFONT lf{};
        lf.lfHeight = -20;
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, "DejaVu Sans");
        font = CreateFontIndirect(&lf);
        oldFont = SelectObject(dib.hdc, font);
    }
    ~FontOutlines() override
    {
        glDeleteLists(kBase, 127);
        SelectObject(dib.hdc, oldFont);
        DeleteObject(font);
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
    }
    // One em across the picture, the baseline a fifth of the way up, seen from +z or turned
    // about y by the angle.
    void View(float degreesAboutY = 0)
    {
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, -0.2, 0.8, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.5f, 0, 0);
        glRotatef(degreesAboutY, 0, 1, 0);
        glTranslatef(-0.5f, 0, 0);
        glColor3f(1, 1, 1);
    }
    void Draw(const char* text)
    {
        glListBase(kBase);
        glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
        glListBase(0);
        SwapBuffers(dib.hdc);
        // For a person to look at when OXEL_TEST_IMAGES names a folder.
        if (const char* dir = std::getenv("OXEL_TEST_IMAGES"))
            dib.Picture().save(QString::fromUtf8(dir) + "/glyphs-" + QString::number(++m_pictures) + ".png");
    }
    int m_pictures = 0;
    // Whether the pixel at (x, y) em units (y up from the baseline) is lit.
    bool Lit(double x, double y) const
    {
        const int px = static_cast<int>(x * kSize), py = static_cast<int>((0.8 - y) * kSize);
        return dib.At(px, py) != RGB(0, 0, 0);
    }
    int LitPixels() const
    {
        int lit = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                lit += dib.At(x, y) != RGB(0, 0, 0);
        return lit;
    }

    testsupport::DibSection dib;
    HGLRC context = nullptr;
    HFONT font = nullptr;
    HGDIOBJ oldFont = nullptr;
};

}  // namespace

TEST_F(FontOutlines, MetricsAreInEmUnitsAsQtMeasuresTheFont)
{
    GLYPHMETRICSFLOAT metrics[127];
    ASSERT_TRUE(wglUseFontOutlines(dib.hdc, 0, 127, kBase, 0, 0, WGL_FONT_POLYGONS, metrics));
    QFont qfont("DejaVu Sans");
    qfont.setPixelSize(2048);
    qfont.setKerning(false);
    const QFontMetricsF qt(qfont);
    for (char c : {'H', 'g', 'm', 'i', ' '}) {
        const GLYPHMETRICSFLOAT& m = metrics[static_cast<int>(c)];
        EXPECT_NEAR(m.gmfCellIncX, qt.horizontalAdvance(QChar(c)) / 2048, 2e-3) << c;
        EXPECT_EQ(m.gmfCellIncY, 0) << c;
        const QRectF box = qt.tightBoundingRect(QString(QChar(c)));
        EXPECT_NEAR(m.gmfBlackBoxX, box.width() / 2048, 3e-3) << c;
        EXPECT_NEAR(m.gmfBlackBoxY, box.height() / 2048, 3e-3) << c;
        EXPECT_NEAR(m.gmfptGlyphOrigin.y, -box.top() / 2048, 3e-3) << c;
    }
    // A descender reaches below the baseline; a control character has no glyph.
    EXPECT_GT(metrics[int{'g'}].gmfBlackBoxY - metrics[int{'g'}].gmfptGlyphOrigin.y, 0.1f);
    EXPECT_EQ(metrics[10].gmfCellIncX, 0);
    EXPECT_EQ(metrics[10].gmfBlackBoxX, 0);
    EXPECT_TRUE(glIsList(kBase + 126));
}

TEST_F(FontOutlines, FilledGlyphCoversItsStrokesAndLeavesItsCounters)
{
    GLYPHMETRICSFLOAT metrics[127];
    ASSERT_TRUE(wglUseFontOutlines(dib.hdc, 0, 127, kBase, 0, 0, WGL_FONT_POLYGONS, metrics));
    glEnable(GL_CULL_FACE);  // front faces wind counter-clockwise towards +z
    View();
    Draw("H");
    const GLYPHMETRICSFLOAT& h = metrics[int{'H'}];
    const double left = h.gmfptGlyphOrigin.x, right = left + h.gmfBlackBoxX, top = h.gmfptGlyphOrigin.y;
    EXPECT_TRUE(Lit(left + 0.03, top * 0.8));                // left stem
    EXPECT_TRUE(Lit(right - 0.03, top * 0.8));               // right stem
    EXPECT_FALSE(Lit((left + right) / 2, top * 0.8));        // between the stems, above the bar
    bool bar = false;  // somewhere between a third and a half of the height
    for (double y = top * 0.33; y < top * 0.5; y += 0.01)
        bar = bar || Lit((left + right) / 2, y);
    EXPECT_TRUE(bar);
    EXPECT_FALSE(Lit(right + 0.05, top * 0.8));              // past the glyph
    EXPECT_FALSE(Lit(left + 0.03, -0.1));                    // below the baseline

    // "o" drawn after "i" starts at i's advance: its hole is empty, its ring filled.
    View();
    Draw("io");
    const GLYPHMETRICSFLOAT& o = metrics[int{'o'}];
    const double ox = metrics[int{'i'}].gmfCellIncX + o.gmfptGlyphOrigin.x, ow = o.gmfBlackBoxX;
    const double oy = o.gmfptGlyphOrigin.y - o.gmfBlackBoxY / 2;
    EXPECT_FALSE(Lit(ox + ow / 2, oy));
    EXPECT_TRUE(Lit(ox + 0.02, oy));
}

TEST_F(FontOutlines, ExtrudedGlyphShowsItsBackAndItsWalls)
{
    ASSERT_TRUE(wglUseFontOutlines(dib.hdc, 0, 127, kBase, 0, 0.5f, WGL_FONT_POLYGONS, nullptr));
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    View(180);  // from behind: the back face, mirrored
    Draw("I");
    int lit = 0;
    for (int x = 0; x < kSize; ++x)
        lit += dib.At(x, 40) != RGB(0, 0, 0);
    EXPECT_GT(lit, 3);
    View(90);  // from the side: a wall as deep as the extrusion (half an em)
    Draw("I");
    lit = 0;
    for (int x = 0; x < kSize; ++x)
        lit += dib.At(x, 40) != RGB(0, 0, 0);
    EXPECT_NEAR(lit, 50, 2);
}

TEST_F(FontOutlines, CoarseDeviationCutsTheCurvesByChords)
{
    // With a deviation of 60 em only the curves' end points remain: the ring of "O" becomes
    // octagons, whose area is about a tenth smaller than the ring's.
    ASSERT_TRUE(wglUseFontOutlines(dib.hdc, 'O', 1, kBase + 'O', 60, 0, WGL_FONT_POLYGONS, nullptr));
    View();
    Draw("O");
    const int coarse = LitPixels();
    ASSERT_TRUE(wglUseFontOutlines(dib.hdc, 'O', 1, kBase + 'O', 0.0005f, 0, WGL_FONT_POLYGONS, nullptr));
    View();
    Draw("O");
    const int fine = LitPixels();
    EXPECT_GT(coarse, 0.8 * fine);
    EXPECT_LT(coarse, 0.95 * fine);
}

TEST_F(FontOutlines, LinesDrawTheOutlineOnly)
{
    GLYPHMETRICSFLOAT metrics;
    ASSERT_TRUE(wglUseFontOutlines(dib.hdc, 'H', 1, kBase + 'H', 0, 0, WGL_FONT_LINES, &metrics));
    View();
    Draw("H");
    const double left = metrics.gmfptGlyphOrigin.x, top = metrics.gmfptGlyphOrigin.y;
    // Across the left stem: its two edges lit, the inside dark.
    int runs = 0;
    bool inside = false, lit = false;
    for (double x = left - 0.03; x < left + 0.15; x += 0.01) {
        const bool now = Lit(x, top * 0.8);
        runs += now && !lit;
        inside = inside || (runs == 1 && !now && lit);
        lit = now;
    }
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(inside);
}

TEST_F(FontOutlines, RefusesBadArgumentsAndAMissingContext)
{
    EXPECT_FALSE(wglUseFontOutlines(dib.hdc, 0, 1, kBase, 0, 0, 2, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(wglUseFontOutlines(dib.hdc, 0, 1, kBase, -1, 0, WGL_FONT_LINES, nullptr));
    EXPECT_FALSE(wglUseFontOutlines(dib.hdc, 0, 0, kBase, 0, 0, WGL_FONT_LINES, nullptr));
    EXPECT_FALSE(wglUseFontOutlines(nullptr, 0, 1, kBase, 0, 0, WGL_FONT_LINES, nullptr));
    wglMakeCurrent(nullptr, nullptr);
    EXPECT_FALSE(wglUseFontOutlines(dib.hdc, 0, 1, kBase, 0, 0, WGL_FONT_LINES, nullptr));
    wglMakeCurrent(dib.hdc, context);
}
