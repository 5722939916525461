/*
 * Renders a shape's material and texture and multiplies a texture transform into OpenGL's texture
 * matrix. The matrix methods leave GL_MODELVIEW as the current mode, so matrix calls that follow
 * do not land on the texture stack.
 */
#include "Appearance.h"

#include "Vector.h"

#include <GL/gl.h>

CV_IMPLEMENT_DYNAMIC(CVTextureTransform, CVChild)
CV_IMPLEMENT_DYNAMIC(CVAppearance, CVNode)

CVTextureTransform::CVTextureTransform()
{
    center.SetValue(0, 0);
    rotation.SetValue(0.0f);
    scale.SetValue(1, 1);
    translation.SetValue(0, 0);
}

void CVTextureTransform::PushMatrix()
{
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void CVTextureTransform::PopMatrix()
{
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void CVTextureTransform::Apply()
{
    const Point2fStruct& t = translation.GetValue();
    const Point2fStruct& c = center.GetValue();
    const Point2fStruct& s = scale.GetValue();
    glMatrixMode(GL_TEXTURE);
    // The factor multiplied last acts first on a coordinate. With centre (0.5, 0.5), scale (2, 2)
    // and no rotation or translation, (1, 1) goes to (0.5, 0.5), then (1, 1), then (1.5, 1.5).
    glTranslatef(t.x, t.y, 0);
    glTranslatef(c.x, c.y, 0);
    if (rotation.GetValue() != 0)
        glRotatef(rotation.GetValue() / kRadiansPerDegree, 0, 0, 1);
    glScalef(s.x, s.y, 0);
    glTranslatef(-c.x, -c.y, 0);
    glMatrixMode(GL_MODELVIEW);
}

void CVAppearance::Render(CVState* state, CVGLRenderArea* renderArea)
{
    CVMaterial* mat = material.GetValue();
    if (mat)
        mat->Render(state, renderArea);
    if (CVTexture* tex = texture.GetValue()) {
        tex->Render(state, renderArea);
        if (!tex->GetTextureRendered() && mat) {
            // The first Render ran with the old diffuse colour, so the material is rendered once
            // more after the change.
            mat->diffuseColor.SetValue(tex->GetFallBackColor());
            mat->Render(state, renderArea);
        }
    }
    if (CVTextureTransform* transform = textureTransform.GetValue())
        transform->Render(state, renderArea);
}
