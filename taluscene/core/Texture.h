// Textures: CVTexture (wrap modes, tiling, the fall-back colour and the power-of-two
// helpers), CVImageTexture (an image file or URL loaded once into a texture object shared
// through the render area's texture cache) and its cache element.
#pragma once

#include "Cache.h"
#include "MFields.h"
#include "Node.h"
#include "SFields.h"

class CVTexture : public CVChild {
    CV_DECLARE_DYNAMIC(CVTexture)
public:
    CVTexture();

    // The wrap modes only: repeat or clamp in S and T.
    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    void SetTiled(int tiled) { m_nTiled = tiled; }
    int GetTiled() const { return m_nTiled; }
    int IsTiled() const { return m_nTiled > 0; }
    // Whether the last render bound a loaded image.
    void SetTextureRendered(int rendered) { m_nTextureRendered = rendered; }
    int GetTextureRendered() const { return m_nTextureRendered; }
    // The colour the appearance gives the material when no image could be shown.
    void SetFallBackColor(const RGBColorStruct& color) { m_fallBackColor = color; }
    const RGBColorStruct& GetFallBackColor() const { return m_fallBackColor; }

    // 1 for 1, 2, 4 ... 4096, else 0.
    static int IsPowerOfTwo(int n);
    // The largest table entry not above n; 4096 from 4096 up, 1 below 1.
    static int GetClosestPowerOfTwo(int n);

    static const int m_powerOfTwoTable[13];

    CVSFBool repeatS;
    CVSFBool repeatT;

private:
    int m_nTiled = 0;
    int m_nTextureRendered = 1;
    RGBColorStruct m_fallBackColor{1, 1, 1};
};

// One loaded image in a render area's texture cache: equal for the same url and tiled value.
// Its texture object is named by its number from the id table.
class CVTextureCacheElement : public CVCacheElement {
    CV_DECLARE_DYNAMIC(CVTextureCacheElement)
public:
    CVTextureCacheElement() = default;
    // Deletes the texture object (in the current context) and the clear colours.
    ~CVTextureCacheElement() override;
    CVTextureCacheElement(const CVTextureCacheElement&) = delete;
    CVTextureCacheElement& operator=(const CVTextureCacheElement&) = delete;

    // The key is another texture cache element.
    BOOL Matches(const void* key) override;

    // Loads the image named by the url into the texture object; on failure an empty image
    // and loaded 0.
    void LoadImage(CVGLRenderArea* renderArea);

    void SetUrl(const CString& url) { m_url = url; }
    const CString& GetUrl() const { return m_url; }
    void SetTiled(int tiled) { m_nTiled = tiled; }
    int GetTiled() const { return m_nTiled; }
    int GetLoaded() const { return m_nLoaded; }
    // The area's mipmapping setting at the last load.
    int GetMipmapping() const { return m_nMipmapping; }
    // Copies the nine values, or drops them for null.
    void SetClearColors(const unsigned int* colors);
    const unsigned int* GetClearColors() const { return m_pClearColors; }
    // The OpenGL texture name; given on first use.
    unsigned int GetTextureName();

private:
    CString m_url;
    int m_nTiled = 0;
    int m_nLoaded = 1;
    int m_nMipmapping = 0;
    unsigned int* m_pClearColors = nullptr;  // nine values, owned
};

class CVImageTexture : public CVTexture {
    CV_DECLARE_DYNAMIC(CVImageTexture)
public:
    CVImageTexture() = default;
    ~CVImageTexture() override;

    // Finds or loads the image of the first url in the area's texture cache and binds it;
    // nothing while picking or with texturing off.
    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    // Pixels whose red, green and blue each lie in their low..high range, or equal the
    // three exact values, become transparent. In order: red low, high, exact, green ...
    void SetClearColors(unsigned int redLow, unsigned int redHigh, unsigned int redExact, unsigned int greenLow,
                        unsigned int greenHigh, unsigned int greenExact, unsigned int blueLow, unsigned int blueHigh,
                        unsigned int blueExact);
    void UnSetClearColors();
    int IsSetClearColors() const { return m_pClearColors != nullptr; }

    CVMFString url;

private:
    // Whether the element's clear colours differ from the node's.
    int IsModifiedClearColors(const CVTextureCacheElement* element) const;

    CVCacheUser m_cacheUser;
    CVTextureCacheElement m_key;  // the url last used
    int m_nMipmapping = 0;        // the area's setting at the last load
    unsigned int* m_pClearColors = nullptr;  // nine values, owned
};
