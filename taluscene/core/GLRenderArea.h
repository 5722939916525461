// CVGLRenderArea: one OpenGL drawing target: the rendering context made on a GL device, its
// DC and palette, viewport and scissor, the font and texture caches, the global rendering
// options, the drop-shadow machinery, the current camera's projection, and the transparent
// and annotation nodes deferred during a render. Reference counted; every action that
// draws or measures holds one.
#pragma once

#include "Base.h"
#include "Cache.h"
#include "Viewport.h"

#include "core/Array.h"
#include "gdi/GdiTypes.h"
#include "gl/Wgl.h"

class CVGLDevice;
class CVLight;
class CVNode;
class CVState;
struct IUnknown;

// A node deferred to the transparent pass with the state it is drawn in.
struct TranspNodeInfoStruct {
    CVNode* node;
    double projectionMatrix[16];
    float modelViewMatrix[16];
    int polygonMode;  // front faces
    float depth;      // eye-space z of the centre of the node's box
    float lineWidth;
    int polygonOffsetMode;  // GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE or 0
    float offsetFactor;
    float offsetUnits;
    int clipPlaneCount;
    unsigned char lighting;
    unsigned char twoSidedLighting;
    int kind;  // 0 force-sorted, 1 blended, 2 antialiased text
};

// A node deferred to the annotation pass.
struct AnnotateNodeInfoStruct {
    CVNode* node;
    double projectionMatrix[16];
    float modelViewMatrix[16];
};

class CVGLRenderArea : public CVRefCount {
public:
    enum TextureFunction { eDecal = 0, eModulate = 1, eBlend = 2 };
    enum TextureFilter { eNearest = 0, eLinear = 1 };

    // Makes the context on the device and makes it current. When it cannot be made or made
    // current the area holds none (GetHGLRC is null) and draws nothing.
    explicit CVGLRenderArea(CVGLDevice* device);
    // The same, with the other area's viewport.
    CVGLRenderArea(CVGLDevice* device, CVGLRenderArea* other);
    // Deletes the palette, lets go of the context and deletes it, and the caches.
    ~CVGLRenderArea() override;

    // 0 when the area has no context or it cannot be made current.
    int MakeCurrent();
    int SwapBuffers();

    // Shares the other area's display lists (wglShareLists); a null area changes nothing
    // and returns 0; a failed share leaves no render cache and returns 0.
    int SetRenderCache(CVGLRenderArea* area);
    CVGLRenderArea* GetRenderCache() const { return m_pRenderCache; }

    HDC GetHdc() const { return m_hdc; }
    HGLRC GetHGLRC() const { return m_hglrc; }
    HPALETTE GetPalette() const { return m_hPalette; }
    void GetPFD(PIXELFORMATDESCRIPTOR& pfd) const { pfd = m_pfd; }
    void GetChosenPFD(PIXELFORMATDESCRIPTOR& pfd) const { pfd = m_chosenPfd; }
    int GetMaxLights() const { return m_nMaxLights; }
    CVCache* GetFontCache() { return &m_fontCache; }
    CVCache* GetTextureCache() { return &m_textureCache; }

    // Selects and realises the palette, if any: 1 when realising mapped an entry.
    int InstallPalette(int forceBackground);
    // Reads OpenGL's errors after glFinish, closing a primitive left open.
    void ReportOGLErrors();

    // Stores the viewport and hands it to OpenGL: scaled down by the global scale factor (at
    // most 1) keeping its top edge, or widened by the world inflation with a scissor to it.
    void SetViewport(int x, int y, int width, int height);
    void SetViewport(const CVViewport& viewport);
    void GetViewport(int& x, int& y, int& width, int& height) const;
    void GetViewport(int viewport[4]) const;
    void GetViewport(CVViewport& viewport) const { viewport = m_viewport; }
    float GetViewportAspectRatio() const { return m_viewport.GetAspectRatio(); }
    int PointInViewport(int x, int y) const { return m_viewport.PointInViewport(x, y); }
    // The viewport as OpenGL gets it when the world is inflated.
    void GetGLViewport(int& x, int& y, int& width, int& height) const;
    void GetGLViewport(int viewport[4]) const;
    // Takes effect at the next SetViewport.
    void SetScissor(int x, int y, int width, int height);

    // Also applied to the texture environment at once: modulate, blend, or decal.
    void SetTextureFunction(TextureFunction function);
    TextureFunction GetTextureFunction() const { return m_textureFunction; }
    // Also applied to GL_TEXTURE_2D's filters at once.
    void SetTextureFilter(TextureFilter filter);
    TextureFilter GetTextureFilter() const { return m_textureFilter; }
    // Values above 1 count as 1 wherever pixels are scaled.
    void SetGlobalScaleFactor(float factor) { m_fGlobalScaleFactor = factor; }
    float GetGlobalScaleFactor() const { return m_fGlobalScaleFactor; }
    void SetGlobalStretchFactor(float factor) { m_fGlobalStretchFactor = factor; }
    float GetGlobalStretchFactor() const { return m_fGlobalStretchFactor; }
    void SetViewportFontScalingEnabled(int on) { m_bViewportFontScaling = on; }
    int IsViewportFontScalingEnabled() const { return m_bViewportFontScaling; }
    void SetViewportFontScaleFactor(float factor) { m_fViewportFontScaleFactor = factor; }
    float GetViewportFontScaleFactor() const { return m_fViewportFontScaleFactor; }
    void SetLineAntialiasingEnabled(int on) { m_bLineAntialiasing = on; }
    int IsLineAntialiasingEnabled() const { return m_bLineAntialiasing; }
    void SetSceneAntialiasingEnabled(int on) { m_bSceneAntialiasing = on; }
    int IsSceneAntialiasingEnabled() const { return m_bSceneAntialiasing; }
    void SetTransparencyEnabled(int on) { m_bTransparency = on; }
    int IsTransparencyEnabled() const { return m_bTransparency; }
    void SetDropShadowsEnabled(int on) { m_bDropShadows = on; }
    int IsDropShadowsEnabled() const { return m_bDropShadows; }
    void SetTextBordersEnabled(int on) { m_bTextBorders = on; }
    int IsTextBordersEnabled() const { return m_bTextBorders; }
    void SetMipmappingEnabled(int on) { m_bMipmapping = on; }
    int IsMipmappingEnabled() const { return m_bMipmapping; }
    void SetTexturingEnabled(int on) { m_bTexturing = on; }
    int IsTexturingEnabled() const { return m_bTexturing; }
    void SetRenderAreaToBitmap(int bitmap) { m_bBitmap = bitmap; }
    int RenderAreaIsBitmap() const { return m_bBitmap; }
    // Read by chart markers only.
    void Set2DView(int on) { m_b2DView = on; }
    int Get2DView() const { return m_b2DView; }
    // 0 outside a render, 1 in the jittered passes of scene antialiasing, 2 in the final pass.
    void SetAntialiasingMode(int mode) { m_nAntialiasingMode = mode; }
    int GetAntialiasingMode() const { return m_nAntialiasingMode; }
    void SetShadowProjectionZ(double z) { m_dShadowProjectionZ = z; }
    double GetShadowProjectionZ() const { return m_dShadowProjectionZ; }
    void SetShadowOrientation(int orientation) { m_nShadowOrientation = orientation; }
    int GetShadowOrientation() const { return m_nShadowOrientation; }
    // The last directional light switched on here, held by a counted reference so that a
    // rebuilt scene never leaves it dangling; null lets go.
    void SetLightNode(CVLight* light);
    CVLight* GetLightNode() const { return m_pLightNode; }
    // Handed to URL texture look-ups; not counted.
    void SetIUnknownInterface(IUnknown* host) { m_pHost = host; }
    IUnknown* GetIUnknownInterface() const { return m_pHost; }
    void SetSelectionColor(const RGBColorStruct& color) { m_selectionColor = color; }
    const RGBColorStruct& GetSelectionColor() const { return m_selectionColor; }
    void SetDropShadowColor(const RGBAColorStruct& color) { m_dropShadowColor = color; }
    // Red, green and blue; the alpha stays.
    void SetDropShadowColor(const RGBColorStruct& color);
    const RGBAColorStruct& GetDropShadowColor() const { return m_dropShadowColor; }

    // Loads stipple pattern 0 to 11 unless it is current already; other values do nothing.
    void SetStipplePattern(int pattern);
    int GetStipplePattern() const { return m_nStipplePattern; }
    // The parallel projection along the shadow light onto the ground plane.
    void InitShadowMatrix();
    const float* GetShadowMatrix() const { return m_shadowMatrix; }
    const unsigned int* GetShadowStipple() const { return m_shadowStipple; }

    // The current camera's projection (without a pick matrix), stored by the camera.
    double* GetProjectionMatrix() { return m_projectionMatrix; }

    // Defers the node to the transparent pass with the current matrices and state; the list
    // stays farthest first, equal depths in the order added.
    void AddToTransparentNodeList(CVNode* node, CVState* state, int kind);
    void ResetTransparentNodeList();
    int GetTransparentNodeListSize() const { return static_cast<int>(m_transparentNodes.GetSize()); }
    TranspNodeInfoStruct* GetTransparentNodeInfo(int index) const { return m_transparentNodes[index]; }
    void AddToAnnotationNodeList(CVNode* node, CVState* state);
    void ResetAnnotationNodeList();
    int GetAnnotationNodeListSize() const { return static_cast<int>(m_annotationNodes.GetSize()); }
    AnnotateNodeInfoStruct* GetAnnotationNodeInfo(int index) const { return m_annotationNodes[index]; }

    // 3.0 when the argument is non-zero, else 1.0; shared by all areas.
    static void SetInflateWorld(int inflate) { m_fWorldInflation = inflate ? 3.0f : 1.0f; }
    static float GetWorldInflationFactor() { return m_fWorldInflation; }

protected:
    void Initialize(CVGLDevice* device);
    void CreateRGBPalette();

private:
    float m_shadowMatrix[16] = {};
    unsigned int m_shadowStipple[32] = {};
    HGLRC m_hglrc = nullptr;
    HDC m_hdc = nullptr;
    HPALETTE m_hPalette = nullptr;
    int m_nMaxLights = 0;
    CVGLRenderArea* m_pRenderCache = nullptr;  // not counted
    CVViewport m_viewport;
    CVCache m_fontCache;
    CVCache m_textureCache;
    PIXELFORMATDESCRIPTOR m_pfd{};
    PIXELFORMATDESCRIPTOR m_chosenPfd{};
    TextureFunction m_textureFunction = eModulate;
    TextureFilter m_textureFilter = eNearest;
    float m_fGlobalScaleFactor = 1.0f;
    float m_fViewportFontScaleFactor = 1.0f;
    float m_fGlobalStretchFactor = 1.0f;
    int m_bViewportFontScaling = 0;
    int m_bBitmap = 0;
    int m_bTexturing = 0;
    int m_bLineAntialiasing = 1;
    int m_bSceneAntialiasing = 0;
    int m_bTransparency = 1;
    int m_bDropShadows = 0;
    int m_bTextBorders = 0;
    int m_bMipmapping = 0;
    int m_b2DView = 0;
    RGBAColorStruct m_dropShadowColor{0.4f, 0.4f, 0.4f, 0.5f};
    RGBColorStruct m_selectionColor{0, 0, 0};
    double m_projectionMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int m_nStipplePattern = -1;
    double m_dShadowProjectionZ = 0;
    int m_nShadowOrientation = 0;
    int m_nAntialiasingMode = 0;
    int m_scissor[4] = {0, 0, 0, 0};
    IUnknown* m_pHost = nullptr;
    CArray<TranspNodeInfoStruct*, TranspNodeInfoStruct*> m_transparentNodes;
    CVLight* m_pLightNode = nullptr;  // counted
    CArray<AnnotateNodeInfoStruct*, AnnotateNodeInfoStruct*> m_annotationNodes;

    static float m_fWorldInflation;
};
