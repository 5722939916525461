/*
 * Turns image files into OpenGL textures and shares them between nodes through the render area's
 * texture cache. An image node's Render looks up an element by url and tiled value, loads it if it
 * is new or its settings have changed, then binds it and sets the wrap modes. The load resolves
 * the url to a file, stretches the picture to power-of-two sides, marks clear colours in the alpha
 * byte and uploads the pixels. Node and element each own a separate copy of the nine clear colour
 * values, and comparing the copies is how a change is noticed. Loading and binding need a current
 * OpenGL context.
 */
#include "Texture.h"

#include "Action.h"
#include "DibUtil.h"
#include "GLRenderArea.h"
#include "IdTable.h"
#include "TextureSearchPath.h"

#include "gdi/GdiApi.h"
#include "gdiplus/Gdiplus.h"
#include "gl/Wgl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

CV_IMPLEMENT_DYNAMIC(CVTexture, CVChild)
CV_IMPLEMENT_DYNAMIC(CVTextureCacheElement, CVCacheElement)
CV_IMPLEMENT_DYNAMIC(CVImageTexture, CVTexture)

const int CVTexture::m_powerOfTwoTable[13] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096};

namespace {

constexpr int kClearColorCount = 9;
constexpr int kMaxTextureSize = 1024;

unsigned int* CopyClearColors(const unsigned int* colors)
{
    if (!colors)
        return nullptr;
    auto* copy = new unsigned int[kClearColorCount];
    std::copy(colors, colors + kClearColorCount, copy);
    return copy;
}

// A network share, two slashes or a drive letter and colon: no search.
bool TextureUrlUsedUnchanged(const CString& url)
{
    // Two characters or fewer cannot name a file in these forms, so a bare drive such as "C:" goes
    // to the search; the test also keeps the index 1 below inside the string.
    if (url.GetLength() <= 2)
        return false;
    return url.Left(2) == "\\\\" || url.Left(2) == "//" || url[1] == ':';
}

// The texture side for an image side: the largest power of two not above 1.5 times it.
int TextureSide(int side) { return std::min(CVTexture::GetClosestPowerOfTwo(side + side / 2), kMaxTextureSize); }

bool InRange(unsigned value, unsigned low, unsigned high) { return value >= low && value <= high; }

// Blue, green, red, alpha bytes: alpha 0 for a clear colour, 255 otherwise.
void ApplyClearColors(unsigned char* pixels, size_t count, const unsigned int* c)
{
    for (size_t i = 0; i < count; ++i) {
        unsigned char* p = pixels + 4 * i;
        const unsigned b = p[0], g = p[1], r = p[2];
        // A range whose low is above its high matches nothing, which leaves just the exact colour:
        // with 1 and 0 as low and high three times and exact values 255, 0, 255, only pure magenta
        // gets alpha 0.
        const bool inRanges = InRange(r, c[0], c[1]) && InRange(g, c[3], c[4]) && InRange(b, c[6], c[7]);
        const bool exact = r == c[2] && g == c[5] && b == c[8];
        p[3] = inRanges || exact ? 0 : 255;
    }
}

// The image file stretched into a bottom-up 32-bit section of texture size; the caller
// deletes the section. Null when the file is not a readable image.
HBITMAP StretchedSection(const char* path, HDC reference, int& width, int& height, void*& bits)
{
    std::unique_ptr<Gdiplus::Bitmap> image = OpenImageFile(path);
    if (!image)
        return nullptr;
    const int w = static_cast<int>(image->GetWidth()), h = static_cast<int>(image->GetHeight());
    if (w <= 0 || h <= 0)
        return nullptr;
    // Each side is rounded by itself, so the proportions may change: 300 by 400 gives 450 and 600,
    // and so 256 by 512. A side of 2000 gives 2048 and is cut to 1024.
    width = TextureSide(w);
    height = TextureSide(h);
    const BITMAPINFO info = DibInfo32(width, height);
    HBITMAP section = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return nullptr;
    HDC memory = CreateCompatibleDC(reference);
    HGDIOBJ old = SelectObject(memory, section);
    {
        // The inner block ends the Graphics object before its DC is deleted below.
        Gdiplus::Graphics graphics(memory);
        // Source copy writes the picture's pixels as they are instead of blending them with what
        // the new section holds.
        graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        graphics.DrawImage(image.get(), 0, 0, width, height);
    }
    // No paint run is open on the new DC: the picture is in the bits already. A GdiFlush
    // here would also bring the frame the render is drawing into its DC, at every texture.
    image.reset();
    // The section has to leave the DC before the DC goes; a bitmap still selected into a DC cannot
    // be deleted by the caller later.
    SelectObject(memory, old);
    DeleteDC(memory);
    return section;
}

}  // namespace

CVTexture::CVTexture()
{
    repeatS.SetValue(1);
    repeatT.SetValue(1);
}

void CVTexture::Render(CVState*, CVGLRenderArea*)
{
    // These calls act on the texture bound at the moment, so the bind must come first. The modes
    // are stored in the texture object, which several nodes may share, so each node sets its own
    // again at every render.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeatS.GetValue() ? GL_REPEAT : GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeatT.GetValue() ? GL_REPEAT : GL_CLAMP);
}

int CVTexture::IsPowerOfTwo(int n)
{
    return std::find(std::begin(m_powerOfTwoTable), std::end(m_powerOfTwoTable), n) != std::end(m_powerOfTwoTable) ? 1
                                                                                                                     : 0;
}

int CVTexture::GetClosestPowerOfTwo(int n)
{
    int closest = m_powerOfTwoTable[0];
    // The table ascends, so the last entry that passes is the largest: for 450 the loop stops
    // changing at 256. Zero and negative values keep the first entry, 1.
    for (int power : m_powerOfTwoTable)
        if (power <= n)
            closest = power;
    return closest;
}

CVTextureCacheElement::~CVTextureCacheElement()
{
    if (const unsigned int name = CVIdTable::Find(this)) {
        // OpenGL can delete the texture only with a context current; the number goes back to the
        // id table in either case. The delete comes first, while the number still belongs to this
        // element.
        if (wglGetCurrentContext())
            glDeleteTextures(1, &name);
        CVIdTable::Release(this);
    }
    delete[] m_pClearColors;
}

BOOL CVTextureCacheElement::Matches(const void* key)
{
    const auto* other = static_cast<const CObject*>(key);
    if (!other || !other->IsKindOf(RUNTIME_CLASS(CVTextureCacheElement)))
        return FALSE;
    const auto* element = static_cast<const CVTextureCacheElement*>(other);
    // Clear colours and mipmapping are not part of the key: CVImageTexture::Render compares them
    // after the lookup and reloads the element that was found.
    return element->m_url == m_url && element->m_nTiled == m_nTiled;
}

void CVTextureCacheElement::SetClearColors(const unsigned int* colors)
{
    // The old array is freed before the new one is read, so the argument must not be the element's
    // own array.
    delete[] m_pClearColors;
    m_pClearColors = CopyClearColors(colors);
}

unsigned int CVTextureCacheElement::GetTextureName()
{
    // An element keeps its number for life, so a reload fills the same texture object and nodes
    // that share it see the new picture.
    if (const unsigned int name = CVIdTable::Find(this))
        return name;
    // The GL layer names its framebuffer textures itself in the same share group, so a number
    // that already names a texture is passed over.
    unsigned int name = CVIdTable::Acquire(this);
    while (name && glIsTexture(name)) {
        CVIdTable::Release(this);
        name = CVIdTable::Acquire(this);
    }
    return name;
}

void CVTextureCacheElement::LoadImage(CVGLRenderArea* renderArea)
{
    char path[kTexturePathSize] = {};
    // An empty url passes both tests, leaves the path empty and ends in the failure branch below.
    if (TextureUrlUsedUnchanged(m_url))
        std::snprintf(path, sizeof path, "%s", m_url.GetString());
    else if (!m_url.IsEmpty())
        CVGetURLTextureSearchPath(renderArea->GetIUnknownInterface(), m_url, path);
    // Recorded before the load can fail, so that a failed element also carries the setting it was
    // tried with. Render then finds nothing changed and does not try the file again at every
    // frame.
    m_nMipmapping = renderArea->IsMipmappingEnabled();
    int width = 0, height = 0;
    void* bits = nullptr;
    HBITMAP section = path[0] ? StretchedSection(path, renderArea->GetHdc(), width, height, bits) : nullptr;
    glBindTexture(GL_TEXTURE_2D, GetTextureName());
    if (!section || !bits) {
        if (section)
            DeleteObject(section);
        // A zero-sized image replaces whatever an earlier load left in this texture object.
        glTexImage2D(GL_TEXTURE_2D, 0, 4, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        m_nLoaded = 0;
        return;
    }
    // The section has four bytes a pixel either way; the count sets what OpenGL keeps. With 3 the
    // alpha byte is dropped and the texture counts as opaque, with 4 the marks of ApplyClearColors
    // are kept.
    int components = 3;
    if (m_pClearColors) {
        ApplyClearColors(static_cast<unsigned char*>(bits), static_cast<size_t>(width) * static_cast<size_t>(height),
                         m_pClearColors);
        components = 4;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (renderArea->IsMipmappingEnabled()) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bits);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, components, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, bits);
        // OpenGL's default minifying filter needs mipmap levels; with the single level loaded here
        // the texture would be incomplete and not be applied.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    DeleteObject(section);
    m_nLoaded = 1;
}

CVImageTexture::~CVImageTexture()
{
    // Ends this node's use of its cache elements; the clear colours deleted next are the node's
    // own, as elements hold copies.
    m_cacheUser.ReleaseAll();
    delete[] m_pClearColors;
}

void CVImageTexture::SetClearColors(unsigned int redLow, unsigned int redHigh, unsigned int redExact,
                                    unsigned int greenLow, unsigned int greenHigh, unsigned int greenExact,
                                    unsigned int blueLow, unsigned int blueHigh, unsigned int blueExact)
{
    // ApplyClearColors reads the values by position, three a channel: 0 to 2 red, 3 to 5 green, 6
    // to 8 blue. The next Render sees the difference from the element and reloads it.
    const unsigned int colors[kClearColorCount] = {redLow,   redHigh, redExact, greenLow, greenHigh,
                                                   greenExact, blueLow, blueHigh, blueExact};
    delete[] m_pClearColors;
    m_pClearColors = CopyClearColors(colors);
}

void CVImageTexture::UnSetClearColors()
{
    delete[] m_pClearColors;
    m_pClearColors = nullptr;
}

int CVImageTexture::IsModifiedClearColors(const CVTextureCacheElement* element) const
{
    if (!element)
        return 0;
    const unsigned int* theirs = element->GetClearColors();
    // Neither side having colours counts as equal, and colours on one side only as a change, so
    // null never reaches the comparison below.
    if (!theirs && !m_pClearColors)
        return 0;
    if (!theirs || !m_pClearColors)
        return 1;
    return std::equal(theirs, theirs + kClearColorCount, m_pClearColors) ? 0 : 1;
}

void CVImageTexture::Render(CVState* state, CVGLRenderArea* renderArea)
{
    if (!renderArea || !renderArea->IsTexturingEnabled() || (state && state->IsRecordingPath()))
        return;
    CVCache* cache = MakeCacheCurrent(renderArea)->GetTextureCache();
    // A node without a url uses the empty string, which gives an element that is not loaded.
    const CString first = url.GetNum() > 0 ? url[0] : CString();
    m_key.SetTiled(GetTiled());
    if (m_key.GetUrl().IsEmpty())
        m_key.SetUrl(first);
    // The key still holds the url of the last render here, so the lookup finds the old element.
    // The node must give up that use before the key moves on to the new url.
    if (m_key.GetUrl() != first) {
        if (cache->Find(&m_key))
            m_cacheUser.ReleaseAll();
        m_key.SetUrl(first);
    }
    auto* element = static_cast<CVTextureCacheElement*>(cache->Find(&m_key));
    if (element) {
        // A node joining an element another node loaded takes the setting it was loaded
        // with: the many nodes of one picture share one load.
        if (!m_cacheUser.HasCache(cache))
            m_nMipmapping = element->GetMipmapping();
        // The reload writes into the shared element, so the new mipmapping and clear colours also
        // reach the other nodes that use it.
        if (renderArea->IsMipmappingEnabled() != m_nMipmapping || IsModifiedClearColors(element)) {
            element->SetClearColors(m_pClearColors);
            element->LoadImage(renderArea);
            m_nMipmapping = renderArea->IsMipmappingEnabled();
        }
        // A node that finds an element another node loaded joins its users, once.
        if (!m_cacheUser.HasCache(cache)) {
            // Both sides are told: the user record notes the cache, which HasCache tests at the
            // next render, and the element notes the user.
            m_cacheUser.AddCache(cache);
            element->AddUser(&m_cacheUser);
        }
    } else {
        element = new CVTextureCacheElement;
        m_cacheUser.AddElement(cache, element);
        element->SetUrl(first);
        element->SetTiled(GetTiled());
        element->SetClearColors(m_pClearColors);
        element->LoadImage(renderArea);
        m_nMipmapping = renderArea->IsMipmappingEnabled();
    }
    // A failed load is passed on as 0.
    SetTextureRendered(element->GetLoaded());
    // An element found in the cache may not be the bound texture, and the wrap modes set next must
    // land on this one.
    glBindTexture(GL_TEXTURE_2D, element->GetTextureName());
    CVTexture::Render(state, renderArea);
}
