// CVRenderAction: draws a scene into its render area: clears the target (or paints a
// background when the target is a bitmap), lights it with an optional headlight, traverses
// it, draws the deferred transparent nodes back to front and the annotation nodes, can
// antialias the whole scene by three jittered passes through the accumulation buffer, and
// swaps buffers.
#pragma once

#include "GLAction.h"
#include "Light.h"
#include "Viewport.h"

#include "gdi/GdiTypes.h"

class CVRenderAction : public CVGLAction {
public:
    explicit CVRenderAction(CVGLDevice* device);
    explicit CVRenderAction(CVGLRenderArea* renderArea);
    // Deletes the background bitmap it owns; the area lets go of the headlight.
    ~CVRenderAction() override;

    // Apply (node, 1).
    int Apply(CVNode* node) override;
    // Renders the scene; setViewport non-zero hands the action's viewport to the area first.
    // 0 for a null node.
    int Apply(CVNode* node, int setViewport);
    // The node's Render with the action's state and area.
    void PreActOn(CVNode* node) override;

    virtual void SetSwapBuffersAfterRender(int swap) { m_bSwapBuffers = swap; }
    virtual int GetSwapBuffersAfterRender() const { return m_bSwapBuffers; }
    virtual void SetClearColorBeforeRender(int clear) { m_bClearColor = clear; }
    virtual int GetClearColorBeforeRender() const { return m_bClearColor; }
    virtual void SetClearColor(const RGBAColorStruct& color) { m_clearColor = color; }
    virtual void SetClearColor(float red, float green, float blue, float alpha);
    virtual const RGBAColorStruct& GetClearColor() const { return m_clearColor; }
    virtual void SetHeadlightOn(int on);
    virtual int IsHeadlightOn() const;
    // Stored only; it reaches OpenGL at the next Apply with setViewport non-zero.
    virtual void SetViewport(int x, int y, int width, int height);
    virtual const CVViewport& GetViewport() const { return m_viewport; }
    virtual int SetRenderCache(CVGLRenderArea* area);
    virtual CVGLRenderArea* GetRenderCache() const;

    // The background of bitmap targets: fill style 1 gradient, 2 to 4 image, others the
    // clear colour.
    void SetFillStyle(int style) { m_nFillStyle = style; }
    // An image file name (searched along the texture search path unless absolute), or
    // "HBITMAP:" and a live bitmap's handle in decimal, held without owning it.
    void SetImageFilename(LPCTSTR name) { m_strImageFile = name ? name : ""; }
    void SetImageOffset(int x, int y);
    void SetImageScale(float scale) { m_fImageScale = scale; }
    // 1 stretch, 2 and 13 tile, 4 to 12 centred and the edges and corners, others at the offset.
    void SetImageFitStyle(int style) { m_nImageFitStyle = style; }
    // Types 1, 4 and 5 in vertical stripes, others horizontal; 5, 6 and 9 from the end colour.
    void SetGradientType(int type) { m_nGradientType = type; }
    void SetStartGradientColor(const RGBAColorStruct& color) { m_startGradientColor = color; }
    void SetEndGradientColor(const RGBAColorStruct& color) { m_endGradientColor = color; }

    CVDirectionalLight* GetHeadlight() { return &m_headlight; }

protected:
    // Copies the viewport, clear colour, swap and clear-colour flags and the headlight switch.
    void Clone(const CVRenderAction* other);
    // Projection identity, the model-view and state pushed, pass 1, the target cleared or
    // the background painted, the headlight.
    void PreApplyGL();
    // The model-view and state popped, pass 0.
    void PostApplyGL();
    void RenderTransparentNodes();
    void RenderAnnotationNodes();
    // The frame of both deferred passes: attributes, the camera's projection, lighting on and
    // the area's light node again.
    void BeginDeferredPass(int pass);
    void EndDeferredPass();
    // Paints the background into the area's DC (bitmap targets).
    void PaintBackground();
    // Holds the bitmap the image name gives; 0 when it does not load.
    int LoadBackgroundTextureImage();

    CVGLDevice* m_pDevice = nullptr;  // only while an off-screen subclass constructs

private:
    void Init();
    void OnePass(CVNode* node);
    void FillSolid(HDC hdc, const RECT& rect);
    void FillGradient(HDC hdc, int x, int y, int w, int h);
    bool PaintImage(HDC hdc, int x, int y, int w, int h);
    void FreeBackgroundBitmap();
    // Resolves the image file name and loads it as a bottom-up 32-bit DIB section.
    bool LoadBackgroundFile();

    int m_bSwapBuffers = 1;
    int m_bClearColor = 1;
    int m_bClearDepth = 1;
    CVDirectionalLight m_headlight;
    RGBAColorStruct m_clearColor{0, 0, 0, 1};
    CVViewport m_viewport;
    int m_nFillStyle = 0;
    CString m_strImageFile;
    CString m_strLoadedImage;
    int m_nImageFitStyle = 1;
    int m_imageOffset[2] = {0, 0};
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    float m_fImageScale = 1.0f;
    int m_bImageHasAlpha = 0;
    HBITMAP m_hBackground = nullptr;
    bool m_bOwnsBackground = false;
    int m_nGradientType = 7;
    RGBAColorStruct m_startGradientColor{0, 0, 0, 1};
    RGBAColorStruct m_endGradientColor{1, 1, 1, 1};
};
