/*
 * Sends material fields to OpenGL, using the shared cache manager to leave out repeated calls.
 * CVMaterial sends colour and ambient on every Render, but specular, shininess and emission only
 * when they differ from the cached values, which are updated along with the call.
 * CVMaterialTwoSided runs that for both faces, then replaces the back face's values if
 * separateBackColor is set.
 */
#include "Material.h"

#include "CacheManager.h"

#include <GL/gl.h>

CV_IMPLEMENT_DYNAMIC(CVMaterial, CVNode)
CV_IMPLEMENT_DYNAMIC(CVMaterialTwoSided, CVMaterial)

namespace {

bool SameColor(const float cached[3], const RGBColorStruct& c)
{
    // The comparison is exact, so the smallest difference causes a resend.
    return cached[0] == c.red && cached[1] == c.green && cached[2] == c.blue;
}

void Store(float cached[3], const RGBColorStruct& c)
{
    cached[0] = c.red;
    cached[1] = c.green;
    cached[2] = c.blue;
}

void SendMaterial(GLenum face, GLenum what, const RGBColorStruct& c, float alpha)
{
    const GLfloat value[4] = {c.red, c.green, c.blue, alpha};
    glMaterialfv(face, what, value);
}

}  // namespace

CVMaterial::CVMaterial()
{
    ambientIntensity.SetValue(0.8f);
    diffuseColor.SetValue(0.8f, 0.8f, 0.8f);
    emissiveColor.SetValue(0, 0, 0);
    shininess.SetValue(0.2f);
    specularColor.SetValue(0, 0, 0);
    transparency.SetValue(0.0f);
}

void CVMaterial::Render(CVState*, CVGLRenderArea*)
{
    CVCacheManager* cache = CVGetCacheManagerPtr();
    // Specular and emission carry alpha as their fourth component, so a new transparency must
    // resend both even when their colours match. The flag keeps that result after the cached value
    // has been overwritten.
    bool transparencyChanged = false;
    if (transparency.GetValue() != cache->m_transparency) {
        cache->m_transparency = transparency.GetValue();
        transparencyChanged = true;
    }
    const float alpha = 1 - cache->m_transparency;
    const RGBColorStruct& diffuse = diffuseColor.GetValue();
    // Stored without a comparison because glColor4f follows unconditionally; this keeps the cached
    // colour equal to GL's current one.
    Store(cache->m_currentColor, diffuse);
    glColor4f(diffuse.red, diffuse.green, diffuse.blue, alpha);
    cache->m_ambientIntensity = ambientIntensity.GetValue();
    const float a = cache->m_ambientIntensity;
    SendMaterial(GL_FRONT_AND_BACK, GL_AMBIENT, RGBColorStruct{diffuse.red * a, diffuse.green * a, diffuse.blue * a},
                 alpha);
    const RGBColorStruct& specular = specularColor.GetValue();
    if (!SameColor(cache->m_specularColor, specular) || transparencyChanged) {
        Store(cache->m_specularColor, specular);
        SendMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, specular, alpha);
    }
    if (shininess.GetValue() != cache->m_shininess) {
        cache->m_shininess = shininess.GetValue();
        // Scales 0..1 to GL's exponent range of 0..128: the default 0.2 becomes 25.6.
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, cache->m_shininess * 128);
    }
    const RGBColorStruct& emissive = emissiveColor.GetValue();
    if (!SameColor(cache->m_emissiveColor, emissive) || transparencyChanged) {
        Store(cache->m_emissiveColor, emissive);
        SendMaterial(GL_FRONT_AND_BACK, GL_EMISSION, emissive, alpha);
    }
}

CVMaterialTwoSided::CVMaterialTwoSided()
{
    backAmbientIntensity.SetValue(0.8f);
    backDiffuseColor.SetValue(0.8f, 0.8f, 0.8f);
    backEmissiveColor.SetValue(0, 0, 0);
    backShininess.SetValue(0.2f);
    backSpecularColor.SetValue(0, 0, 0);
    backTransparency.SetValue(0.0f);
    separateBackColor.SetValue(0);
}

void CVMaterialTwoSided::Render(CVState* state, CVGLRenderArea* renderArea)
{
    // Must run first: it sends to GL_FRONT_AND_BACK and would overwrite back values sent earlier.
    CVMaterial::Render(state, renderArea);
    if (!separateBackColor.GetValue())
        return;
    // Limits colour tracking to the front face. While tracking is enabled, GL ignores glMaterial
    // for a tracked parameter, so this has to precede the back diffuse and ambient calls.
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    const float alpha = 1 - backTransparency.GetValue();
    const RGBColorStruct& diffuse = backDiffuseColor.GetValue();
    const float a = backAmbientIntensity.GetValue();
    SendMaterial(GL_BACK, GL_DIFFUSE, diffuse, alpha);
    SendMaterial(GL_BACK, GL_AMBIENT, RGBColorStruct{diffuse.red * a, diffuse.green * a, diffuse.blue * a}, alpha);
    SendMaterial(GL_BACK, GL_SPECULAR, backSpecularColor.GetValue(), alpha);
    glMaterialf(GL_BACK, GL_SHININESS, backShininess.GetValue() * 128);
    SendMaterial(GL_BACK, GL_EMISSION, backEmissiveColor.GetValue(), alpha);
}
