/*
 * Keeps one object per process that hands out fixed display-list names for spheres, cones and
 * cylinders, remembers the material values sent to OpenGL and holds one off-screen render area. A
 * caller first asks for a cached list; on 0 it takes a new slot and must compile the primitive
 * into the returned name, because the slot's values are stored before the list exists. The helpers
 * at the top turn object indices into OpenGL colours for image maps, with the geometry's class in
 * red and the index mainly in green and blue.
 */
#include "CacheManager.h"

#include "GLRenderArea.h"
#include "IndexedLineSet.h"
#include "RenderToDIBAction.h"

#include "gl/Wgl.h"

#include <GL/gl.h>

#include <cstdlib>
#include <memory>

namespace {

const float kLineLevels[32] = {0,      0.032f, 0.064f, 0.096f, 0.1285f, 0.161f, 0.193f, 0.225f,
                               0.2575f, 0.29f,  0.322f, 0.354f, 0.3865f, 0.419f, 0.451f, 0.4835f,
                               0.5165f, 0.5485f, 0.58f, 0.6125f, 0.645f, 0.677f, 0.709f, 0.7415f,
                               0.774f, 0.806f, 0.838f, 0.8705f, 0.903f, 0.935f, 0.967f, 1};
const float kFillLevels[32] = {0,      0.047f, 0.079f, 0.1115f, 0.144f, 0.176f, 0.208f, 0.2405f,
                               0.273f, 0.305f, 0.337f, 0.3695f, 0.402f, 0.434f, 0.466f, 0.4985f,
                               0.531f, 0.563f, 0.595f, 0.6275f, 0.66f, 0.692f, 0.724f, 0.7565f,
                               0.789f, 0.821f, 0.853f, 0.8855f, 0.918f, 0.95f, 0.982f, 1};

constexpr unsigned kPieSlice = 0x200;
constexpr unsigned kGraphShape = 0x400;
constexpr unsigned kAnnotation = 0x2000;

// glIsList needs a current context; without one the answer is false, so each lookup misses instead
// of returning a name that cannot be called.
bool IsList(unsigned int name) { return wglGetCurrentContext() && glIsList(name); }

// The library's load and unload.
std::unique_ptr<CVCacheManager>& Manager()
{
    // The initialiser runs once, on the first call from anywhere, so static initialisers in other
    // sources may use the manager early. After a reset the pointer stays null until
    // CVCreateCacheManager fills it.
    static std::unique_ptr<CVCacheManager> manager = std::make_unique<CVCacheManager>();
    return manager;
}
const bool managerAtLoad = static_cast<bool>(Manager());

void SetColor16(int index, const CVImageMapClass* kind)
{
    unsigned c = static_cast<unsigned>(index) & 0xFFFF;
    int level = 0;
    if (kind) {
        if (kind->flags & kGraphShape) {
            // Bits 24 to 26 and the sign choose the level, from 1 to 24. Index 0x02000045 gives
            // level 3, green step 2 and blue step 5.
            level = (index < 0 ? 16 : 0) + 1 + static_cast<int>((static_cast<unsigned>(index) >> 24) & 7);
            c &= 0x3FFF;
        } else {
            level = (kind->flags & kAnnotation) ? 8 : kind->overlayIndex;
        }
        if (kind->flags & kPieSlice) {
            level = 31;
            // Negates within 16 bits, since pie slices carry negative indices: -5 is 0xFFFB here
            // and becomes 5.
            c = (0x10000 - c) & 0xFFFF;
        }
    }
    if (level < 0 || level > 31)
        return;  // not encodable: the colour stays
    // The query writes two values, front and back, so the array needs both places; only the front
    // mode picks the table.
    GLint modes[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    const float* table = modes[0] == GL_LINE || (kind && kind->isLineSet) ? kLineLevels : kFillLevels;
    glColor3f(table[level], table[(c >> 5) & 31], table[c & 31]);
}

void SetColor24(int index, const CVImageMapClass* kind)
{
    unsigned classByte = 0;
    if (kind) {
        if (kind->flags & kPieSlice) {
            classByte = 128;
            // Negated as unsigned, so that even the smallest int does not overflow.
            index = static_cast<int>(0u - static_cast<unsigned>(index));
        } else if (kind->flags & kGraphShape) {
            const unsigned k = (static_cast<unsigned>(index) >> 24) & 15;
            if (k > 14)
                return;
            // Steps of four leave the two low bits of red free for bits 16 and 17 of the index.
            // With k = 2 and a negative index the byte is 128 + 12 = 140.
            classByte = (index < 0 ? 128 : 0) + 4 * k + 4;
        } else {
            if (kind->overlayIndex > 15 || kind->overlayIndex < 0)
                return;
            classByte = (kind->flags & kAnnotation) ? 64 : 4 * static_cast<unsigned>(kind->overlayIndex);
        }
    }
    const auto bits = static_cast<unsigned>(index);
    // Eighteen bits of the index survive: 0x12345 puts 1 in the low bits of red, 0x23 in green and
    // 0x45 in blue.
    glColor3ub(static_cast<GLubyte>(classByte | ((bits >> 16) & 3)), static_cast<GLubyte>((bits >> 8) & 0xFF),
               static_cast<GLubyte>(bits & 0xFF));
}

}  // namespace

CVCacheManager* CVGetCacheManagerPtr() { return Manager().get(); }

void CVCreateCacheManager()
{
    if (!Manager())
        Manager() = std::make_unique<CVCacheManager>();
}

// reset clears the pointer before it runs the destructor, so CVGetCacheManagerPtr already returns
// null while the manager is being destroyed.
void CVDeleteCacheManager() { Manager().reset(); }

CVCacheManager::CVCacheManager()
    : m_currentColor{-1, -1, -1},
      m_emissiveColor{-1, -1, -1},
      m_specularColor{-1, -1, -1},
      m_ambientIntensity(-1),
      m_shininess(-1),
      m_transparency(-1),
      m_oemCodePage(GetOEMCP())
{
    // The size must be filled in before the call, or GetVersionEx fails.
    m_versionInfo.dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
    GetVersionEx(&m_versionInfo);
}

CVCacheManager::~CVCacheManager()
{
    ReleaseGLRenderAreaCache();
}

// Runs both from the exit handler and from the destructor; clearing the two pointers makes the
// second run do nothing.
void CVCacheManager::ReleaseGLRenderAreaCache()
{
    if (m_pRenderAreaCache)
        m_pRenderAreaCache->Unref();
    m_pRenderAreaCache = nullptr;
    delete m_pRenderAreaAction;
    m_pRenderAreaAction = nullptr;
}

void CVCacheManager::CreateGLRenderAreaCache(HDC hdc)
{
    if (m_pRenderAreaCache)
        return;
    // The unique_ptr holds the action until the area is referenced, so an exception on the way
    // frees it and leaves the manager without a cache.
    auto action = std::make_unique<CVRenderToDIBAction>(hdc);
    m_pRenderAreaCache = action->GetRenderArea();
    m_pRenderAreaCache->Ref();
    m_pRenderAreaAction = action.release();
    // The manager outlives the GL layer's own process-wide objects, which were made after it:
    // the shared context goes at exit before they do.
    static const bool releasedAtExit = [] {
        std::atexit([] {
            // A detached library has deleted its manager, and the area with it.
            if (CVCacheManager* manager = CVGetCacheManagerPtr())
                manager->ReleaseGLRenderAreaCache();
        });
        return true;
    }();
    (void)releasedAtExit;
}

unsigned int CVCacheManager::GetCachedSphere(int key, float radius) const
{
    for (int slot = 0; slot < eSlots; ++slot) {
        const Sphere& s = m_spheres[slot];
        // Equal values are not enough: unused slots hold zeros, and a list may have been deleted
        // or belong to another context. The radius must match exactly, with no tolerance.
        if (s.key == key && s.radius == radius && IsList(eFirstSphere + slot))
            return eFirstSphere + slot;
    }
    return 0;
}

unsigned int CVCacheManager::GetCachedCone(int key, float a, float b, int i, int j) const
{
    for (int slot = 0; slot < eSlots; ++slot) {
        const Cone& c = m_cones[slot];
        if (c.key == key && c.a == a && c.b == b && c.i == i && c.j == j && IsList(eFirstCone + slot))
            return eFirstCone + slot;
    }
    return 0;
}

unsigned int CVCacheManager::GetCachedCylinder(int key, float a, float b, int i, int j, int k) const
{
    for (int slot = 0; slot < eSlots; ++slot) {
        const Cylinder& c = m_cylinders[slot];
        if (c.key == key && c.a == a && c.b == b && c.i == i && c.j == j && c.k == k && IsList(eFirstCylinder + slot))
            return eFirstCylinder + slot;
    }
    return 0;
}

unsigned int CVCacheManager::NewCachedSphere(int key, float radius)
{
    const int slot = m_nextSphere;
    // Slots are reused in turn and a lookup does not move the counter, so a list in frequent use
    // is replaced too. The 129th new sphere gets name 1000 again, and compiling into it replaces
    // the old contents.
    m_nextSphere = (m_nextSphere + 1) % eSlots;
    m_spheres[slot] = {key, radius};
    return eFirstSphere + slot;
}

unsigned int CVCacheManager::NewCachedCone(int key, float a, float b, int i, int j)
{
    const int slot = m_nextCone;
    m_nextCone = (m_nextCone + 1) % eSlots;
    m_cones[slot] = {key, a, b, i, j};
    return eFirstCone + slot;
}

unsigned int CVCacheManager::NewCachedCylinder(int key, float a, float b, int i, int j, int k)
{
    const int slot = m_nextCylinder;
    m_nextCylinder = (m_nextCylinder + 1) % eSlots;
    m_cylinders[slot] = {key, a, b, i, j, k};
    return eFirstCylinder + slot;
}

void CVCacheManager::DeleteCachedDisplayLists(unsigned int first, int count)
{
    if (first && count > 0 && wglGetCurrentContext())
        glDeleteLists(first, count);
}

void CVCacheManager::InitGLColor()
{
    m_currentColor[0] = m_currentColor[1] = m_currentColor[2] = -1;
}

void CVCacheManager::InitMaterialState()
{
    for (int i = 0; i < 3; ++i)
        m_emissiveColor[i] = m_specularColor[i] = -1;
    m_ambientIntensity = m_shininess = m_transparency = -1;
}

void CVCacheManager::SetGLColor(const RGBColorStruct* color)
{
    if (!color)
        return;
    m_currentColor[0] = color->red;
    m_currentColor[1] = color->green;
    m_currentColor[2] = color->blue;
    glColor3f(color->red, color->green, color->blue);
}

void CVCacheManager::SetGLColor(const RGBAColorStruct* color)
{
    if (!color)
        return;
    const RGBColorStruct rgb{color->red, color->green, color->blue};
    SetGLColor(&rgb);
}

void CVCacheManager::SetImageMapColor(int colorDepth, int index, const CVImageMapClass* kind)
{
    if (colorDepth == 16)
        SetColor16(index, kind);
    else
        SetColor24(index, kind);
}

void CVCacheManager::SetImageMapColor(int colorDepth, int index, const CVGeometry* geometry)
{
    if (!geometry) {
        // The cast picks the overload; a bare nullptr would fit both pointer types.
        SetImageMapColor(colorDepth, index, static_cast<const CVImageMapClass*>(nullptr));
        return;
    }
    const CVImageMapClass kind{geometry->GetFlags(), geometry->GetCrdOverlayIndex(),
                               geometry->IsKindOf(RUNTIME_CLASS(CVIndexedLineSet)) ? 1 : 0};
    SetImageMapColor(colorDepth, index, &kind);
}
