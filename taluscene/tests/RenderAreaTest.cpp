// The render area's state in OpenGL: scissor, stipples, texture settings, the shadow matrix,
// and what it holds: its light node and its errors read.
#include "GLFixture.h"

#include "core/Light.h"

#include <GL/gl.h>

using scenetest::GLScene;

TEST_F(GLScene, InitialisedStateAndSettings)
{
    EXPECT_EQ(area->GetPalette(), nullptr);  // the formats need none
    EXPECT_EQ(area->IsTexturingEnabled(), 1);
    EXPECT_EQ(area->GetTextureFunction(), CVGLRenderArea::eModulate);
    EXPECT_EQ(area->GetStipplePattern(), 0);
    EXPECT_EQ(area->IsLineAntialiasingEnabled(), 1);
    EXPECT_EQ(area->IsTransparencyEnabled(), 1);
    EXPECT_EQ(area->IsSceneAntialiasingEnabled(), 0);
    EXPECT_EQ(area->GetMaxLights(), 8);
    EXPECT_FLOAT_EQ(area->GetDropShadowColor().alpha, 0.5f);
    GLint value = 0;
    // The getters above read the area's own record; these queries check that OpenGL holds the same
    // settings.
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_MODULATE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_NEAREST);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    area->SetTextureFunction(CVGLRenderArea::eBlend);
    area->SetTextureFilter(CVGLRenderArea::eLinear);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_BLEND);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    area->SetTextureFunction(CVGLRenderArea::eDecal);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_DECAL);
    area->SetDropShadowColor(RGBColorStruct{1, 0, 0});
    EXPECT_FLOAT_EQ(area->GetDropShadowColor().red, 1);
    // An RGB colour carries no alpha, so setting one leaves the earlier 0.5 in place.
    EXPECT_FLOAT_EQ(area->GetDropShadowColor().alpha, 0.5f);
    // The drop-shadow stipple is a one-pixel checkerboard.
    EXPECT_EQ(area->GetShadowStipple()[0], 0x55555555u);
    // The second row is the complement of the first, which moves the set pixels over by one
    // column.
    EXPECT_EQ(area->GetShadowStipple()[1], 0xAAAAAAAAu);
}

TEST_F(GLScene, ScissorTakesEffectAtTheNextViewportWithoutInflation)
{
    // Inflation would enlarge the viewport's world and is a static switch, so it is turned back on
    // at the end for the tests that follow.
    CVGLRenderArea::SetInflateWorld(0);
    area->SetScissor(10, 20, 50, 40);
    area->SetViewport(0, 0, 200, 100);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(box[0], 10);
    EXPECT_EQ(box[3], 40);
    // An empty width alone switches the scissor test off at the next viewport, although the height
    // is still 40.
    area->SetScissor(0, 0, 0, 40);
    area->SetViewport(0, 0, 200, 100);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    CVGLRenderArea::SetInflateWorld(1);
}

TEST_F(GLScene, StipplePatternsLoadOnceAndOnlyInRange)
{
    // A polygon stipple is 32 rows of 32 bits, 4 bytes a row, so mask[4 * n] is the first byte of
    // row n.
    GLubyte mask[128];
    area->SetStipplePattern(3);
    glGetPolygonStipple(mask);
    EXPECT_EQ(mask[0], 0xCC);
    EXPECT_EQ(mask[3], 0xCC);
    EXPECT_EQ(mask[4 * 3], 0x99);
    EXPECT_EQ(mask[4 * 11], 0x99);
    // 12 and -1 lie outside the patterns and 3 is the current one; after each of them the number
    // stays 3.
    for (int bad : {12, -1, 3}) {
        area->SetStipplePattern(bad);
        EXPECT_EQ(area->GetStipplePattern(), 3);
    }
    area->SetStipplePattern(10);
    glGetPolygonStipple(mask);
    EXPECT_EQ(mask[0], 0x0F);
    EXPECT_EQ(mask[4 * 4], 0xF0);
    EXPECT_EQ(mask[4 * 5], 0xFF);
}

namespace {

// The shadow of a point: S applied to (x, y, z, 1), divided by w.
Point3fStruct Shadow(const float s[16], Point3fStruct p)
{
    // OpenGL stores matrices column by column, so s[c * 4 + r] is row r of column c. The fourth
    // column is added as it stands because the point's w is 1.
    float out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = s[0 * 4 + r] * p.x + s[1 * 4 + r] * p.y + s[2 * 4 + r] * p.z + s[3 * 4 + r];
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

}  // namespace

TEST_F(GLScene, ShadowMatrixProjectsAlongTheLightOntoTheGround)
{
    // No light: L = (0.5, 0.7 - 0.25, 1); the ground z = 0.
    area->InitShadowMatrix();
    // The point is 3 above the ground and L rises by 1, so it moves back by 3 * L: (1 - 1.5, 2 -
    // 1.35, 0) = (-0.5, 0.65, 0).
    Point3fStruct s = Shadow(area->GetShadowMatrix(), {1, 2, 3});
    EXPECT_NEAR(s.x, 1 - 3 * 0.5f, 1e-5);
    EXPECT_NEAR(s.y, 2 - 3 * 0.45f, 1e-5);
    EXPECT_NEAR(s.z, 0, 1e-5);
    // A light shining along (0.2, -1, -1), orientation 2, ground at z = 0.5 (Z = 1):
    // L = (-0.2 - 0.9, 1 - 0.25, 1 - 10).
    auto* light = new CVDirectionalLight;
    light->direction.SetValue(0.2f, -1, -1);
    area->SetLightNode(light);
    area->SetShadowOrientation(2);
    area->SetShadowProjectionZ(1.0);
    area->InitShadowMatrix();
    s = Shadow(area->GetShadowMatrix(), {0, 0, 5});
    // t is -4.5 / -9 = 0.5, which puts the shadow at (-0.55, 0.375, 0.5).
    const float t = (0.5f - 5) / -9.0f;  // along L from z = 5 to z = 0.5
    EXPECT_NEAR(s.x, -1.1f * t, 1e-4);
    EXPECT_NEAR(s.y, 0.75f * t, 1e-4);
    EXPECT_NEAR(s.z, 0.5f, 1e-4);
    EXPECT_EQ(light->GetRef(), 1);
    area->SetLightNode(nullptr);  // the last reference: the light goes
}

TEST_F(GLScene, ReportOGLErrorsReadsThemAll)
{
    // Neither value is a legal enum, so these calls raise GL_INVALID_ENUM. OpenGL keeps an error
    // until it is read, so GL_NO_ERROR afterwards shows that the report left none behind.
    glEnable(0xFFFF);
    glMatrixMode(0xFFFF);
    area->ReportOGLErrors();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
