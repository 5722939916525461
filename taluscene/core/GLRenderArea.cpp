/*
 * Builds and runs one OpenGL drawing target. Initialize makes a context on the device's DC, makes
 * it current and sets the starting state; if that fails, m_hglrc stays null and MakeCurrent
 * returns 0. During a render, nodes are deferred with a snapshot of the current matrices to two
 * lists, which own their entries but not the nodes. The texture, stipple and deferral methods talk
 * to whichever context is current without switching to it, so the area has to be made current
 * beforehand.
 */
#include "GLRenderArea.h"

#include "Box3f.h"
#include "GLDevice.h"
#include "Light.h"
#include "Node.h"

#include "core/Diagnostics.h"
#include "gdi/GdiApi.h"
#include "win32/Errors.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

// At 3 the area is the middle third, each way, of the viewport OpenGL gets. A change reaches
// OpenGL at the next SetViewport.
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
    // The caches' OpenGL objects go in this context while it still exists.
    if (m_hglrc && MakeCurrent()) {
        m_fontCache.DeleteAll();
        m_textureCache.DeleteAll();
    }
    ResetTransparentNodeList();
    ResetAnnotationNodeList();
    SetLightNode(nullptr);
    if (m_hPalette)
        DeleteObject(m_hPalette);
    if (!m_hglrc)
        return;
    if (wglGetCurrentContext() == m_hglrc)
        wglMakeCurrent(m_hdc, nullptr);
    wglDeleteContext(m_hglrc);
}

void CVGLRenderArea::Initialize(CVGLDevice* device)
{
    for (int row = 0; row < 32; ++row)
        m_shadowStipple[row] = row % 2 ? 0xAAAAAAAAu : 0x55555555u;
    m_hdc = device ? device->GetHdc() : nullptr;
    if (!device)
        return;
    device->GetPFD(m_pfd);
    // CreateRGBPalette below reads the chosen description. The device must have set its format
    // already, as wglCreateContext needs one on the DC.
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
    CreateRGBPalette();
    InstallPalette(0);
    // GL_MODELVIEW comes last so that it is left as the current matrix mode.
    for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    // Chosen before GL_COLOR_MATERIAL is enabled, as enabling it at once copies the current colour
    // into the tracked material properties.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glGetIntegerv(GL_MAX_LIGHTS, &m_nMaxLights);
    glEnable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    m_bTexturing = 1;
    SetTextureFunction(eModulate);
    SetTextureFilter(eNearest);
    SetStipplePattern(0);
}

namespace {

// A colour component of `bits` bits as 0..255.
BYTE Ramp(unsigned value, int bits)
{
    static const BYTE one[] = {0, 255};
    static const BYTE two[] = {0, 85, 170, 255};
    static const BYTE three[] = {0, 36, 73, 109, 146, 182, 219, 255};
    value &= (1u << bits) - 1;
    switch (bits) {
    case 1: return one[value];
    case 2: return two[value];
    case 3: return three[value];
    default: return 0;
    }
}

}  // namespace

void CVGLRenderArea::CreateRGBPalette()
{
    // Only a palette-based format of at most 8 colour bits gets a palette; otherwise m_hPalette
    // stays null and InstallPalette does nothing.
    if (!(m_chosenPfd.dwFlags & PFD_NEED_PALETTE) || m_chosenPfd.cColorBits > 8)
        return;
    const int count = 1 << m_chosenPfd.cColorBits;
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(count));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    const PIXELFORMATDESCRIPTOR& f = m_chosenPfd;
    for (int i = 0; i < count; ++i) {
        PALETTEENTRY& e = palette->palPalEntry[i];
        // The shifts bring each component to the low bits, and Ramp masks off its neighbours. In a
        // 3-3-2 layout index 181 is 5 in red, 6 in green and 2 in blue, giving 182, 219, 170.
        e.peRed = Ramp(static_cast<unsigned>(i) >> f.cRedShift, f.cRedBits);
        e.peGreen = Ramp(static_cast<unsigned>(i) >> f.cGreenShift, f.cGreenBits);
        e.peBlue = Ramp(static_cast<unsigned>(i) >> f.cBlueShift, f.cBlueBits);
        e.peFlags = 0;
    }
    // For exactly this 3-3-2 layout twelve ramp entries are replaced by fixed colours: index 3,
    // for example, goes from 109, 0, 0 to 128, 0, 0. The indices fit no other layout, hence the
    // full test.
    if (f.cColorBits == 8 && f.cRedBits == 3 && f.cRedShift == 0 && f.cGreenBits == 3 && f.cGreenShift == 3 &&
        f.cBlueBits == 2 && f.cBlueShift == 6) {
        static const struct {
            int index;
            BYTE r, g, b;
        } system[] = {{3, 128, 0, 0},     {24, 0, 128, 0},     {27, 128, 128, 0},   {64, 0, 0, 128},
                      {67, 128, 0, 128},  {88, 0, 128, 128},   {173, 192, 192, 192}, {181, 192, 220, 192},
                      {236, 166, 202, 240}, {247, 255, 251, 240}, {164, 160, 160, 164}, {91, 128, 128, 128}};
        for (const auto& c : system)
            palette->palPalEntry[c.index] = {c.r, c.g, c.b, 0};
    }
    m_hPalette = CreatePalette(palette);
}

int CVGLRenderArea::InstallPalette(int forceBackground)
{
    if (!m_hPalette)
        return 0;
    SelectPalette(m_hdc, m_hPalette, forceBackground);
    return RealizePalette(m_hdc) > 0 ? 1 : 0;
}

void CVGLRenderArea::ReportOGLErrors()
{
    if (!MakeCurrent())
        return;
    glFinish();
    int invalidOperations = 0;
    // Each glGetError hands out and clears one recorded error. The fourth invalid operation ends
    // the loop, as one raised anew on every round would otherwise keep it going.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        TRACE("OpenGL error 0x%x\n", error);
        if (error == GL_INVALID_OPERATION)
            ++invalidOperations;
        if (invalidOperations == 2)
            glEnd();  // a primitive left open
        if (invalidOperations > 3)
            break;
    }
}

void CVGLRenderArea::SetTextureFunction(TextureFunction function)
{
    m_textureFunction = function;
    const GLint mode = function == eModulate ? GL_MODULATE : function == eBlend ? GL_BLEND : GL_DECAL;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
}

void CVGLRenderArea::SetTextureFilter(TextureFilter filter)
{
    m_textureFilter = filter;
    const GLint f = filter == eNearest ? GL_NEAREST : GL_LINEAR;
    // These settings belong to the texture bound at this moment, not to the context, so a texture
    // bound later keeps its own filters.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
}

void CVGLRenderArea::SetDropShadowColor(const RGBColorStruct& color)
{
    m_dropShadowColor.red = color.red;
    m_dropShadowColor.green = color.green;
    m_dropShadowColor.blue = color.blue;
}

void CVGLRenderArea::SetLightNode(CVLight* light)
{
    if (light == m_pLightNode)
        return;
    if (light)
        light->Ref();
    if (m_pLightNode)
        m_pLightNode->Unref();
    m_pLightNode = light;
}

void CVGLRenderArea::SetStipplePattern(int pattern)
{
    static const BYTE rows[12][8] = {
        {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},
        {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}, {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99},
        {0x7F, 0xBF, 0xDF, 0xEF, 0xF7, 0xFB, 0xFD, 0xFE}, {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, {0xFD, 0xFD, 0xFD, 0xFD, 0xFD, 0xFD, 0xFD, 0xFD},
        {0xFD, 0xFD, 0xFD, 0xFD, 0xFD, 0xFD, 0xFD, 0x00}, {0x7E, 0xBD, 0xDB, 0xE7, 0xE7, 0xDB, 0xBD, 0x7E},
        {0x0F, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF}, {0x7F, 0x7F, 0x7F, 0x7F, 0xF7, 0xF7, 0xF7, 0xF7}};
    // The range test guards the table index. m_nStipplePattern starts at -1, so the first valid
    // pattern counts as a change and is loaded.
    if (pattern == m_nStipplePattern || pattern < 0 || pattern > 11)
        return;
    m_nStipplePattern = pattern;
    GLubyte mask[32 * 4];
    // The 8 by 8 tile is repeated four times across and four times down: row 9 of the mask takes
    // row 1 of the pattern in all four bytes.
    for (int row = 0; row < 32; ++row)
        for (int byte = 0; byte < 4; ++byte)
            mask[row * 4 + byte] = rows[pattern][row % 8];
    glPolygonStipple(mask);
}

// Builds the column-major matrix dot * I - light * plane, which moves a point along the light onto
// the plane. With z 0 and no light node, light is (0.5, 0.45, 1, 0), plane (0, 0, 0.02, 0) and dot
// 0.02, so (0, 0, 2) lands on (-1, -0.9, 0) after division by w. The setters for light,
// orientation and z only store, so call this again after a change.
void CVGLRenderArea::InitShadowMatrix()
{
    const float z = static_cast<float>(m_dShadowProjectionZ);
    float light[4] = {0.5f, 0.7f, 1.0f, 0};
    if (m_pLightNode && m_pLightNode->IsKindOf(RUNTIME_CLASS(CVDirectionalLight))) {
        const Point3fStruct& d = static_cast<CVDirectionalLight*>(m_pLightNode)->direction.GetValue();
        // Orientation 2 keeps the light's x and y, reversed and with x shifted; any other turns
        // them a quarter. Direction (1, 0, -1) gives (-1.9, 0, 1) or (0, 1, 1) before the offsets
        // below.
        if (m_nShadowOrientation == 2) {
            light[0] = -d.x - 0.9f;
            light[1] = -d.y;
        } else {
            light[0] = -d.y;
            light[1] = d.x;
        }
        light[2] = -d.z;
    }
    // A fourth component of 0 makes the light a direction rather than a position, so the
    // projection is parallel.
    light[3] = 0;
    light[1] -= 0.25f;
    light[2] -= 10 * z;
    // The ground plane through three points at z = t.
    const float t = z * 0.5f;
    const float p0[3] = {-0.1f, -0.1f, t}, p1[3] = {0.1f, -0.1f, t}, p2[3] = {0.1f, 0, t};
    const float u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const float v[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    float plane[4] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0], 0};
    plane[3] = -(plane[0] * p0[0] + plane[1] * p0[1] + plane[2] * p0[2]);
    const float dot = plane[0] * light[0] + plane[1] * light[1] + plane[2] * light[2] + plane[3] * light[3];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m_shadowMatrix[c * 4 + r] = (r == c ? dot : 0) - light[r] * plane[c];
}

namespace {

// z of the point (x, y, z) in eye space under a column-major model-view matrix.
float EyeZ(const float m[16], const Point3fStruct& p) { return m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]; }

}  // namespace

void CVGLRenderArea::AddToTransparentNodeList(CVNode* node, CVState* state, int kind)
{
    if (!node)
        return;
    // Zeroed, since clipPlaneCount is counted up from 0 and polygonOffsetMode is tested even when
    // neither offset is on. The node pointer is not counted, so the list has to be reset before a
    // node in it goes away.
    auto* entry = new TranspNodeInfoStruct{};
    entry->node = node;
    entry->kind = kind;
    glGetDoublev(GL_PROJECTION_MATRIX, entry->projectionMatrix);
    glGetFloatv(GL_MODELVIEW_MATRIX, entry->modelViewMatrix);
    Point3fStruct centre{0, 0, 0};
    // Kind 2 skips the state and the box: those fields stay 0, and the depth is that of the node's
    // local origin, as it is for an empty box.
    if (kind != 2) {
        GLint modes[2] = {GL_FILL, GL_FILL};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        entry->polygonMode = modes[0];
        glGetFloatv(GL_LINE_WIDTH, &entry->lineWidth);
        entry->lighting = glIsEnabled(GL_LIGHTING) ? 1 : 0;
        GLint twoSided = 0;
        glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
        entry->twoSidedLighting = twoSided ? 1 : 0;
        for (GLenum plane = GL_CLIP_PLANE0; plane <= GL_CLIP_PLANE5; ++plane)
            entry->clipPlaneCount += glIsEnabled(plane) ? 1 : 0;
        if (glIsEnabled(GL_POLYGON_OFFSET_FILL))
            entry->polygonOffsetMode = GL_POLYGON_OFFSET_FILL;
        else if (glIsEnabled(GL_POLYGON_OFFSET_LINE))
            entry->polygonOffsetMode = GL_POLYGON_OFFSET_LINE;
        if (entry->polygonOffsetMode) {
            glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &entry->offsetFactor);
            glGetFloatv(GL_POLYGON_OFFSET_UNITS, &entry->offsetUnits);
        }
        CVBox3f box;
        node->ComputeBoundingBox(state, this, &box);
        if (!box.IsEmpty())
            centre = box.GetCenter();
    }
    // An affine map takes a box's centre to the centre of the transformed box.
    entry->depth = EyeZ(entry->modelViewMatrix, centre);
    // After every entry as far or farther: the list stays sorted, equal depths in their order of
    // arrival. Found by halving, as a scene defers thousands of outlines a frame.
    INT_PTR low = 0, high = m_transparentNodes.GetSize();
    // The eye looks down negative z, so ascending depth is farthest first. Adding -5 to -9, -5,
    // -5, -2 probes index 2, then 3, and inserts at 3, behind both equals.
    while (low < high) {
        const INT_PTR middle = low + (high - low) / 2;
        if (m_transparentNodes[middle]->depth <= entry->depth)
            low = middle + 1;
        else
            high = middle;
    }
    m_transparentNodes.InsertAt(low, entry);
}

void CVGLRenderArea::ResetTransparentNodeList()
{
    for (INT_PTR i = 0; i < m_transparentNodes.GetSize(); ++i)
        delete m_transparentNodes[i];
    m_transparentNodes.RemoveAll();
}

void CVGLRenderArea::AddToAnnotationNodeList(CVNode* node, CVState*)
{
    if (!node)
        return;
    auto* entry = new AnnotateNodeInfoStruct{};
    entry->node = node;
    glGetDoublev(GL_PROJECTION_MATRIX, entry->projectionMatrix);
    glGetFloatv(GL_MODELVIEW_MATRIX, entry->modelViewMatrix);
    // Appended without sorting, so annotations keep their order of arrival.
    m_annotationNodes.Add(entry);
}

void CVGLRenderArea::ResetAnnotationNodeList()
{
    for (INT_PTR i = 0; i < m_annotationNodes.GetSize(); ++i)
        delete m_annotationNodes[i];
    m_annotationNodes.RemoveAll();
}

int CVGLRenderArea::MakeCurrent()
{
    if (!m_hglrc)
        return 0;
    // Replaces whatever context the calling thread had current; the former one is not put back.
    return wglMakeCurrent(m_hdc, m_hglrc) ? 1 : 0;
}

// The :: is needed, as the bare name would find this method instead of the Win32 function.
int CVGLRenderArea::SwapBuffers() { return ::SwapBuffers(m_hdc) ? 1 : 0; }

int CVGLRenderArea::SetRenderCache(CVGLRenderArea* area)
{
    if (!area)
        return 0;
    // The second context takes on the first one's lists and must have none of its own yet, so
    // share before building any here. The pointer is not counted: the other area has to outlive
    // its use here.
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
    // Stored before the context is tried, so that GetViewport answers even for an area without
    // one.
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
        // OpenGL's y runs upwards, so raising the origin by height - f keeps the top edge: height
        // 100 at scale 0.5 gives f 50 and origin y + 50.
        glViewport(x, y + height - f, e, f);
        return;
    }
    // g is the margin on each side in units of the size, 1 for an inflation of 3. At full scale an
    // area of 200 by 100 at the origin gets a viewport of 600 by 300 at (-200, -100), and the
    // scissor cuts drawing back to the area. The rectangle from SetScissor is not used here.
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
    // The origin moves before width and height are overwritten, as the margins come from the old
    // size. The global scale factor takes no part.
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

// Picks the area whose caches serve a node: the render cache if one is set, else the area itself.
// It switches no context and follows one step only.
CVGLRenderArea* CVNode::MakeCacheCurrent(CVGLRenderArea* renderArea)
{
    if (!renderArea)
        return nullptr;
    return renderArea->GetRenderCache() ? renderArea->GetRenderCache() : renderArea;
}
