#include "GLRenderArea.h"

#include "GLDevice.h"
#include "Node.h"

#include "core/Diagnostics.h"
#include "win32/Errors.h"

#include <GL/gl.h>

#include <algorithm>

float CVGLRenderArea::m_fWorldInflation = 3.0f;

CVGLRenderArea::CVGLRenderArea(CVGLDevice* device) { Initialize(device); }

CVGLRenderArea::CVGLRenderArea(CVGLDevice* device, CVGLRenderArea* other)
{
    Initialize(device);
    if (other)
        m_viewport = other->m_viewport;
}

CVGLRenderArea::~CVGLRenderArea()
{
    if (!m_hglrc)
        return;
    if (wglGetCurrentContext() == m_hglrc)
        wglMakeCurrent(m_hdc, nullptr);
    wglDeleteContext(m_hglrc);
}

void CVGLRenderArea::Initialize(CVGLDevice* device)
{
    m_hdc = device ? device->GetHdc() : nullptr;
    if (!device)
        return;
    device->GetPFD(m_pfd);
    device->GetChosenPFD(m_chosenPfd);
    m_hglrc = wglCreateContext(m_hdc);
    if (!m_hglrc) {
        TRACE("wglCreateContext failed (%u)\n", static_cast<unsigned>(GetLastError()));
        return;
    }
    if (!wglMakeCurrent(m_hdc, m_hglrc)) {
        // A context that cannot draw on the device is no use: the area holds none.
        TRACE("wglMakeCurrent failed (%u)\n", static_cast<unsigned>(GetLastError()));
        wglDeleteContext(m_hglrc);
        m_hglrc = nullptr;
        return;
    }
    for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glGetIntegerv(GL_MAX_LIGHTS, &m_nMaxLights);
    glEnable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
}

int CVGLRenderArea::MakeCurrent()
{
    if (!m_hglrc)
        return 0;
    return wglMakeCurrent(m_hdc, m_hglrc) ? 1 : 0;
}

int CVGLRenderArea::SwapBuffers() { return ::SwapBuffers(m_hdc) ? 1 : 0; }

int CVGLRenderArea::SetRenderCache(CVGLRenderArea* area)
{
    if (!area)
        return 0;
    if (area->m_hglrc && m_hglrc && wglShareLists(area->m_hglrc, m_hglrc)) {
        m_pRenderCache = area;
        return 1;
    }
    m_pRenderCache = nullptr;
    return 0;
}

void CVGLRenderArea::SetViewport(const CVViewport& viewport)
{
    int x, y, width, height;
    viewport.Get(x, y, width, height);
    SetViewport(x, y, width, height);
}

void CVGLRenderArea::SetViewport(int x, int y, int width, int height)
{
    m_viewport.Set(x, y, width, height);
    if (!MakeCurrent())
        return;
    const float s = std::min(m_fGlobalScaleFactor, 1.0f);
    const int e = static_cast<int>(width * s);
    const int f = static_cast<int>(height * s);
    const float inflation = m_fWorldInflation;
    if (inflation == 1.0f) {
        if (m_scissor[2] <= 0 || m_scissor[3] <= 0) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            glScissor(m_scissor[0], m_scissor[1], m_scissor[2], m_scissor[3]);
        }
        glViewport(x, y + height - f, e, f);
        return;
    }
    const float g = (inflation - 1) * 0.5f;
    glViewport(x - static_cast<int>(g * e), y + static_cast<int>(g * (height - f)) - static_cast<int>(g * f),
               static_cast<int>(inflation * e), static_cast<int>(inflation * f));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
}

void CVGLRenderArea::GetViewport(int& x, int& y, int& width, int& height) const { m_viewport.Get(x, y, width, height); }

void CVGLRenderArea::GetViewport(int viewport[4]) const
{
    m_viewport.Get(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void CVGLRenderArea::GetGLViewport(int& x, int& y, int& width, int& height) const
{
    m_viewport.Get(x, y, width, height);
    const float f = m_fWorldInflation;
    if (f == 1.0f)
        return;
    const float a = (f - 1) * 0.5f;
    x -= static_cast<int>(width * a);
    y -= static_cast<int>(height * a);
    width = static_cast<int>(width * f);
    height = static_cast<int>(height * f);
}

void CVGLRenderArea::GetGLViewport(int viewport[4]) const
{
    GetGLViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void CVGLRenderArea::SetScissor(int x, int y, int width, int height)
{
    m_scissor[0] = x;
    m_scissor[1] = y;
    m_scissor[2] = width;
    m_scissor[3] = height;
}

CVGLRenderArea* CVNode::MakeCacheCurrent(CVGLRenderArea* renderArea)
{
    if (!renderArea)
        return nullptr;
    return renderArea->GetRenderCache() ? renderArea->GetRenderCache() : renderArea;
}
