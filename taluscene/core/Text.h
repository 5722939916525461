// CVText: the geometry of labels, lines of text drawn by a font style node. The node holds the
// strings, the font style and the layout limits, and keeps the text and background bitmaps the
// bitmap font style renders onto it; drawing, measuring and bounding are the font style's.
#pragma once

#include "GeometryNode.h"
#include "MFields.h"
#include "NodeFields.h"

class CVBaseFontStyle;

class CVText : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVText)
public:
    // Modified and antialiased.
    CVText();
    // Frees both bitmaps.
    ~CVText() override;
    CVText(const CVText&) = delete;
    CVText& operator=(const CVText&) = delete;

    using CVGeometry::Render;
    // The font style draws the strings; a default outline style is made first when none is set.
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    // The font style's box of the text; nothing for a text that is not selectable.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;
    // A text detail whose line number is the index (the selection name of the line).
    CVDetail* GetPickDetail(unsigned int index) override;

    // Layout limits of the font styles (the box of fitted bitmap text, in object units).
    void SetMaxWidth(float width) { m_fMaxWidth = width; }
    float GetMaxWidth() const { return m_fMaxWidth; }
    void SetMaxHeight(float height) { m_fMaxHeight = height; }
    float GetMaxHeight() const { return m_fMaxHeight; }
    // The smallest font size fitted text may shrink to; 0 for none.
    void SetMinFontSize(float size) { m_fMinFontSize = size; }
    float GetMinFontSize() const { return m_fMinFontSize; }

    // The rendered text image: offsets from the projected origin, size in pixels, and the bits
    // (one bit a pixel, rows padded to 32 bits, bottom-up), which the node takes over. The
    // previous bits are not freed here: the font style frees them before it sets new ones.
    void SetDIBInfo(short x, short y, short width, short height, unsigned char* bits);
    void GetDIBInfo(short& x, short& y, short& width, short& height, unsigned char*& bits) const;
    // The same for the background image.
    void SetBackDIBInfo(short x, short y, short width, short height, unsigned char* bits);
    void GetBackDIBInfo(short& x, short& y, short& width, short& height, unsigned char*& bits) const;
    // Frees and clears the text bitmap, the background bitmap.
    void FreeDIB();
    void FreeBackDIB();

    // The font style made for a text without one, or the one set.
    CVBaseFontStyle* EnsureFontStyle();

    CVMFString string;
    CVSFNode<CVBaseFontStyle> fontStyle;

private:
    struct Bitmap {
        unsigned char* bits = nullptr;  // owned
        short x = 0, y = 0, width = 0, height = 0;
    };
    Bitmap m_text;
    Bitmap m_back;
    float m_fMaxWidth = 0;
    float m_fMaxHeight = 0;
    float m_fMinFontSize = 0;
};
