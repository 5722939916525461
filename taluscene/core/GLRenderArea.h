// CVGLRenderArea: one OpenGL drawing target: the rendering context made on a GL device, its
// DC, viewport and scissor, and the area whose display lists it shares. Reference counted;
// every action that draws or measures holds one.
#pragma once

#include "Base.h"
#include "Viewport.h"

#include "gl/Wgl.h"

class CVGLDevice;

class CVGLRenderArea : public CVRefCount {
public:
    // Makes the context on the device and makes it current. When it cannot be made or made
    // current the area holds none (GetHGLRC is null) and draws nothing.
    explicit CVGLRenderArea(CVGLDevice* device);
    // The same, with the other area's viewport.
    CVGLRenderArea(CVGLDevice* device, CVGLRenderArea* other);
    // Lets go of the context and deletes it.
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
    void GetPFD(PIXELFORMATDESCRIPTOR& pfd) const { pfd = m_pfd; }
    void GetChosenPFD(PIXELFORMATDESCRIPTOR& pfd) const { pfd = m_chosenPfd; }
    int GetMaxLights() const { return m_nMaxLights; }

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

    void SetGlobalScaleFactor(float factor) { m_fGlobalScaleFactor = factor; }
    float GetGlobalScaleFactor() const { return m_fGlobalScaleFactor; }

    // The current camera's projection (without a pick matrix), stored by the camera.
    double* GetProjectionMatrix() { return m_projectionMatrix; }

    // 3.0 when the argument is non-zero, else 1.0; shared by all areas.
    static void SetInflateWorld(int inflate) { m_fWorldInflation = inflate ? 3.0f : 1.0f; }
    static float GetWorldInflationFactor() { return m_fWorldInflation; }

protected:
    void Initialize(CVGLDevice* device);

private:
    HGLRC m_hglrc = nullptr;
    HDC m_hdc = nullptr;
    int m_nMaxLights = 0;
    CVGLRenderArea* m_pRenderCache = nullptr;  // not counted
    CVViewport m_viewport;
    PIXELFORMATDESCRIPTOR m_pfd{};
    PIXELFORMATDESCRIPTOR m_chosenPfd{};
    float m_fGlobalScaleFactor = 1.0f;
    double m_projectionMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int m_scissor[4] = {0, 0, 0, 0};

    static float m_fWorldInflation;
};
