// The cache manager's display-list tables and image-map colours, and the shared caches.
#include "GLFixture.h"

#include "core/Cache.h"
#include "core/CacheManager.h"

#include <GL/gl.h>

#include <cstring>

using scenetest::GLScene;

namespace {

void CompileEmpty(unsigned int name)
{
    glNewList(name, GL_COMPILE);
    glEndList();
}

// The current colour as 0..1 floats.
void CurrentColor(float rgb[3])
{
    float c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    std::memcpy(rgb, c, 3 * sizeof(float));
}

}  // namespace

TEST_F(GLScene, SphereSlotsRotateAfter128AndNeedALiveList)
{
    ASSERT_TRUE(CVGetCacheManagerPtr());
    // A manager of the test's own, and the lists of its three tables gone from the context:
    // the process's manager holds what earlier tests cached.
    CVCacheManager own;
    CVCacheManager* manager = &own;
    for (GLuint table : {1000u, 2000u, 3000u})
        glDeleteLists(table, 128);
    unsigned int first = 0;
    for (int i = 0; i < 129; ++i) {
        const unsigned int name = manager->NewCachedSphere(16, 1.0f + static_cast<float>(i));
        if (i == 0)
            first = name;
        CompileEmpty(name);
    }
    EXPECT_EQ(first, 1000u);
    // The 129th took the oldest slot again: the first radius is gone.
    EXPECT_EQ(manager->GetCachedSphere(16, 1.0f), 0u);
    EXPECT_EQ(manager->GetCachedSphere(16, 129.0f), 1000u);
    EXPECT_EQ(manager->GetCachedSphere(16, 2.0f), 1001u);
    EXPECT_EQ(manager->GetCachedSphere(8, 2.0f), 0u);
    // A slot whose list went is no longer found.
    manager->DeleteCachedDisplayLists(1001, 1);
    EXPECT_EQ(manager->GetCachedSphere(16, 2.0f), 0u);
    const unsigned int cone = manager->NewCachedCone(4, 1, 2, 3, 4);
    const unsigned int cylinder = manager->NewCachedCylinder(4, 1, 2, 3, 4, 5);
    EXPECT_GE(cone, 2000u);
    EXPECT_LT(cone, 2128u);
    EXPECT_GE(cylinder, 3000u);
    EXPECT_LT(cylinder, 3128u);
    EXPECT_EQ(manager->GetCachedCone(4, 1, 2, 3, 4), 0u);  // no list compiled yet
    CompileEmpty(cone);
    CompileEmpty(cylinder);
    EXPECT_EQ(manager->GetCachedCone(4, 1, 2, 3, 4), cone);
    EXPECT_EQ(manager->GetCachedCone(4, 1, 2, 3, 5), 0u);
    EXPECT_EQ(manager->GetCachedCylinder(4, 1, 2, 3, 4, 5), cylinder);
    EXPECT_EQ(manager->GetCachedCylinder(4, 1, 2, 3, 4, 6), 0u);
    manager->DeleteCachedDisplayLists(1000, 128);
    manager->DeleteCachedDisplayLists(cone, 1);
    manager->DeleteCachedDisplayLists(cylinder, 1);
    EXPECT_FALSE(glIsList(cone));
    EXPECT_EQ(manager->GetGLRenderAreaCache(), nullptr);
    EXPECT_EQ(manager->GetOEMCodePage(), 65001u);
    EXPECT_GT(manager->GetVersionInfo().dwMajorVersion, 0u);
}

TEST_F(GLScene, GlColourIsStoredAndSentWithoutAlpha)
{
    CVCacheManager* manager = CVGetCacheManagerPtr();
    glColor4f(0, 0, 0, 0.25f);
    const RGBAColorStruct colour{0.5f, 0.25f, 1.0f, 0.75f};
    manager->SetGLColor(&colour);
    float c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_FLOAT_EQ(c[0], 0.5f);
    EXPECT_FLOAT_EQ(c[2], 1.0f);
    EXPECT_FLOAT_EQ(c[3], 1.0f);  // a three-component colour
    EXPECT_FLOAT_EQ(manager->m_currentColor[1], 0.25f);
    manager->InitGLColor();
    EXPECT_FLOAT_EQ(manager->m_currentColor[0], -1);
}

TEST_F(GLScene, ImageMapColoursForBothDepths)
{
    CVCacheManager* manager = CVGetCacheManagerPtr();
    struct Case {
        int depth;
        int index;
        CVImageMapClass kind;
        bool withKind;
        bool lines;
        float rgb[3];
    };
    const float l = 1.0f / 255;
    const Case cases[] = {
        {24, 0x012345, {}, false, false, {1 * l, 0x23 * l, 0x45 * l}},
        {16, 37, {}, false, false, {0, 0.047f, 0.176f}},
        {16, 37, {}, false, true, {0, 0.032f, 0.161f}},
        {16, 37, {0x2000, 0, 0}, true, false, {0.273f, 0.047f, 0.176f}},
        {16, 37, {0, 0, 1}, true, false, {0, 0.032f, 0.161f}},  // an indexed line set
        {16, 37, {0x200, 0, 0}, true, false, {1, 0.982f, 0.8855f}},  // -37 in 16 bits: 0xFFDB
        {16, 0x02000005, {0x400, 0, 0}, true, false, {0.1115f, 0, 0.176f}},
        {24, 0x0105, {0, 3, 0}, true, false, {12 * l, 1 * l, 5 * l}},
        {24, 0x0105, {0x2000, 0, 0}, true, false, {64 * l, 1 * l, 5 * l}},
        {24, 0x03000105, {0x400, 0, 0}, true, false, {16 * l, 1 * l, 5 * l}},
        {24, 5, {0x200, 0, 0}, true, false, {(128 | 3) * l, 0xFF * l, 0xFB * l}},
    };
    for (const Case& c : cases) {
        glPolygonMode(GL_FRONT_AND_BACK, c.lines ? GL_LINE : GL_FILL);
        manager->SetImageMapColor(c.depth, c.index, c.withKind ? &c.kind : nullptr);
        float rgb[3];
        CurrentColor(rgb);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(rgb[i], c.rgb[i], 1e-4) << "depth " << c.depth << " index " << c.index << " channel " << i;
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Classes it cannot encode leave the colour as it was.
    glColor3f(0.5f, 0.5f, 0.5f);
    const CVImageMapClass overlay16{0, 16, 0}, graph15{0x400, 0, 0};
    manager->SetImageMapColor(24, 7, &overlay16);
    manager->SetImageMapColor(24, 0x0F000007, &graph15);
    float rgb[3];
    CurrentColor(rgb);
    EXPECT_FLOAT_EQ(rgb[0], 0.5f);
    EXPECT_FLOAT_EQ(rgb[2], 0.5f);
}

namespace {

struct LogFont {
    unsigned char bytes[60];
};

}  // namespace

TEST_F(GLScene, FontElementGoesWithItsLastUserAndDeletesItsGlyphLists)
{
    CVCache* cache = area->GetFontCache();
    LogFont key{};
    key.bytes[0] = 7;
    auto* element = new CVFontCacheElement;
    element->SetLogFont(key.bytes);
    const unsigned int base = element->GetBaseName();
    ASSERT_NE(base, 0u);
    CompileEmpty(base);
    CompileEmpty(base + 126);
    auto* first = new CVCacheUser;
    CVCacheUser second;
    first->AddElement(cache, element);
    element->AddUser(&second);
    second.AddCache(cache);
    EXPECT_EQ(cache->Find(key.bytes), element);
    LogFont other{};
    EXPECT_EQ(cache->Find(other.bytes), nullptr);
    // One of two users lets go: the element stays.
    delete first;
    ASSERT_EQ(cache->GetCount(), 1);
    EXPECT_EQ(element->GetUserCount(), 1);
    second.ReleaseAll();
    EXPECT_EQ(cache->GetCount(), 0);
    EXPECT_FALSE(glIsList(base));
    EXPECT_FALSE(glIsList(base + 126));
}

TEST_F(GLScene, AnElementDeletedWithItsCacheTellsItsUsers)
{
    LogFont key{};
    CVCacheUser user, other;
    CVCache kept;
    const CVCache* gone = nullptr;
    {
        CVCache cache;
        gone = &cache;
        auto* element = new CVFontCacheElement;
        element->SetLogFont(key.bytes);
        user.AddElement(&cache, element);
        // A second user of the element found in the cache.
        other.AddCache(&cache);
        element->AddUser(&other);
        other.AddElement(&kept, new CVFontCacheElement);
        ASSERT_TRUE(user.HasCache(&cache));
        ASSERT_TRUE(other.HasCache(&cache));
        ASSERT_EQ(element->GetUserCount(), 2);
    }
    // Both users were told the cache is gone; the other keeps its other cache.
    EXPECT_FALSE(user.HasCache(const_cast<CVCache*>(gone)));
    EXPECT_FALSE(other.HasCache(const_cast<CVCache*>(gone)));
    EXPECT_EQ(kept.GetCount(), 1);
    EXPECT_TRUE(other.HasCache(&kept));
    // Releasing touches nothing gone, and what the other holds goes as its last user lets go.
    user.ReleaseAll();
    other.ReleaseAll();
    EXPECT_EQ(kept.GetCount(), 0);
    EXPECT_FALSE(other.HasCache(&kept));
}
