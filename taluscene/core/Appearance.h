// CVAppearance: the material, texture and texture transform of a shape; and
// CVTextureTransform, which the shape applies to the texture matrix.
#pragma once

#include "Material.h"
#include "NodeFields.h"
#include "Texture.h"

class CVTextureTransform : public CVChild {
    CV_DECLARE_DYNAMIC(CVTextureTransform)
public:
    CVTextureTransform();

    // Push and pop the texture matrix, back on the model-view matrix.
    void PushMatrix();
    void PopMatrix();
    // Multiplies the texture matrix by translation, centre, rotation, scale and -centre;
    // back on the model-view matrix.
    void Apply();

    CVSFVec2f center;
    CVSFFloat rotation;  // radians
    CVSFVec2f scale;
    CVSFVec2f translation;
};

class CVAppearance : public CVNode {
    CV_DECLARE_DYNAMIC(CVAppearance)
public:
    // The material, then the texture; a texture that showed no image gives the material its
    // fall-back colour as diffuse colour, for good.
    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    CVSFNode<CVMaterial> material;
    CVSFNode<CVTexture> texture;
    CVSFNode<CVTextureTransform> textureTransform;
};
