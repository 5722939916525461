// CVCacheManager: the process-wide cache of OpenGL state: the display lists of curved
// primitives in three tables of 128 rotating slots, the material state last sent to OpenGL,
// the optional shared render area, the system's code page and version, and the colour
// encoding of object indices in image maps. Made at library load; CVGetCacheManagerPtr.
#pragma once

#include "Base.h"

#include "win32/Handles.h"
#include "win32/SystemInfo.h"

class CVGeometry;
class CVGLRenderArea;
class CVRenderAction;

// What an image map needs to know of a geometry: its flag word (0x200 pie slice, 0x400 graph
// shape, 0x2000 annotation), its overlay index and whether it is an indexed line set.
struct CVImageMapClass {
    unsigned int flags = 0;
    int overlayIndex = 0;
    int isLineSet = 0;
};

class CVCacheManager : public CVBase {
public:
    CVCacheManager();
    // Releases the shared render area and deletes its off-screen action.
    ~CVCacheManager() override;
    CVCacheManager(const CVCacheManager&) = delete;
    CVCacheManager& operator=(const CVCacheManager&) = delete;

    enum { eSlots = 128, eFirstSphere = 1000, eFirstCone = 2000, eFirstCylinder = 3000 };

    // The list name of the first slot holding these values whose name is a display list in
    // the current context; 0 when none.
    unsigned int GetCachedSphere(int key, float radius) const;
    unsigned int GetCachedCone(int key, float a, float b, int i, int j) const;
    unsigned int GetCachedCylinder(int key, float a, float b, int i, int j, int k) const;
    // Takes the table's next slot (the oldest), stores the values and returns its list name;
    // the caller compiles the primitive into that name.
    unsigned int NewCachedSphere(int key, float radius);
    unsigned int NewCachedCone(int key, float a, float b, int i, int j);
    unsigned int NewCachedCylinder(int key, float a, float b, int i, int j, int k);

    // Deletes the display lists in the current context, when one is current: names come from
    // the id table, so no other node's lists are hit.
    void DeleteCachedDisplayLists(unsigned int first, int count);

    // The current colour of the material state back to (-1, -1, -1).
    void InitGLColor();
    // The material's lighting state (emissive, specular, ambient, shininess, transparency; not
    // the current colour, which every material sends anyway and texts read) back to -1, so
    // that the next material sends every value: the state is the process's while OpenGL's is
    // each context's, and a pop of the lighting attributes puts back OpenGL's values behind
    // the cache's back. Called at the start of every frame and after every pop of attributes.
    void InitMaterialState();
    // Stores the colour and sends red, green and blue to OpenGL (never the alpha).
    void SetGLColor(const RGBColorStruct* color);
    void SetGLColor(const RGBAColorStruct* color);

    // Sets the OpenGL colour that encodes an object index in an image map of the colour
    // depth (16: five bits a channel; others eight). `kind` null: an index without geometry.
    void SetImageMapColor(int colorDepth, int index, const CVImageMapClass* kind);
    // The same for a geometry: its flag word, overlay index and whether it is a line set.
    void SetImageMapColor(int colorDepth, int index, const CVGeometry* geometry);

    // Unless one exists, makes the shared render area: an off-screen render-to-bitmap action
    // on a DIB compatible with the DC, kept with its area referenced. Raises the framework's
    // memory exception when no DIB can be had.
    void CreateGLRenderAreaCache(HDC hdc);
    // The shared render area whose display lists others share, or null.
    CVGLRenderArea* GetGLRenderAreaCache() const { return m_pRenderAreaCache; }

    // The material state, all -1 at construction.
    float m_currentColor[3];
    float m_emissiveColor[3];
    float m_specularColor[3];
    float m_ambientIntensity;
    float m_shininess;
    float m_transparency;

    UINT GetOEMCodePage() const { return m_oemCodePage; }
    const OSVERSIONINFO& GetVersionInfo() const { return m_versionInfo; }

private:
    void ReleaseGLRenderAreaCache();

    struct Sphere {
        int key = 0;
        float radius = 0;
    };
    struct Cone {
        int key = 0;
        float a = 0, b = 0;
        int i = 0, j = 0;
    };
    struct Cylinder {
        int key = 0;
        float a = 0, b = 0;
        int i = 0, j = 0, k = 0;
    };

    CVGLRenderArea* m_pRenderAreaCache = nullptr;  // referenced while held
    CVRenderAction* m_pRenderAreaAction = nullptr;  // owns the shared area's DIB
    UINT m_oemCodePage;
    OSVERSIONINFO m_versionInfo{};
    Sphere m_spheres[eSlots];
    Cone m_cones[eSlots];
    Cylinder m_cylinders[eSlots];
    int m_nextSphere = 0;
    int m_nextCone = 0;
    int m_nextCylinder = 0;
};

// The one cache manager of the process; null while the library is unloaded.
CVCacheManager* CVGetCacheManagerPtr();
// The library's load and unload: makes the manager when there is none; deletes it.
void CVCreateCacheManager();
void CVDeleteCacheManager();
