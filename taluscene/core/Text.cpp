/*
 * Passes drawing and bounding on to the font style node, handing it this node as the last argument
 * so that the style can work on the text. The node itself stores the strings, limits and two
 * bitmaps; a setter takes over the pointer it is given, and the matching Free call or the
 * destructor deletes it.
 */
#include "Text.h"

#include "Detail.h"
#include "FontStyle.h"

CV_IMPLEMENT_DYNAMIC(CVText, CVGeometry)

CVText::CVText()
{
    SetModifiedFlag(1);
    SetAntialiasedFlag(1);
    string.SetContainer(this);
    fontStyle.SetContainer(this);
}

CVText::~CVText()
{
    FreeDIB();
    FreeBackDIB();
}

CVBaseFontStyle* CVText::EnsureFontStyle()
{
    // The style made here stays in the field, so later frames use it again, and drawing and
    // bounding measure with the same one.
    if (!fontStyle.GetValue())
        fontStyle.SetValue(new CVFontStyle);
    return fontStyle.GetValue();
}

void CVText::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    PreRenderGL(state, renderArea, appearance);
    EnsureFontStyle()->Render(state, renderArea, appearance, this);
    PostRenderGL(state, renderArea, appearance);
}

void CVText::ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box)
{
    if (IsNotSelectable())
        return;
    EnsureFontStyle()->ComputeBoundingBox(state, renderArea, box, this);
}

CVDetail* CVText::GetPickDetail(unsigned int index)
{
    return new CVTextDetail(this, static_cast<int>(index));
}

void CVText::SetDIBInfo(short x, short y, short width, short height, unsigned char* bits)
{
    m_text = Bitmap{bits, x, y, width, height};
}

void CVText::GetDIBInfo(short& x, short& y, short& width, short& height, unsigned char*& bits) const
{
    x = m_text.x;
    y = m_text.y;
    width = m_text.width;
    height = m_text.height;
    // The caller gets the node's own pointer, not a copy; it is no longer valid after FreeDIB.
    bits = m_text.bits;
}

void CVText::SetBackDIBInfo(short x, short y, short width, short height, unsigned char* bits)
{
    m_back = Bitmap{bits, x, y, width, height};
}

void CVText::GetBackDIBInfo(short& x, short& y, short& width, short& height, unsigned char*& bits) const
{
    x = m_back.x;
    y = m_back.y;
    width = m_back.width;
    height = m_back.height;
    bits = m_back.bits;
}

void CVText::FreeDIB()
{
    // Deleting null does nothing and the reset leaves null behind, so a repeated call, or the
    // destructor after a call, is harmless.
    delete[] m_text.bits;
    m_text = Bitmap{};
}

void CVText::FreeBackDIB()
{
    delete[] m_back.bits;
    m_back = Bitmap{};
}
