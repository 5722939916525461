// CVMaterial and CVMaterialTwoSided: the lighting response of a shape. Materials compare
// with the material state the cache manager remembers and skip the OpenGL calls that would
// send a value again.
#pragma once

#include "Node.h"
#include "SFields.h"

class CVMaterial : public CVNode {
    CV_DECLARE_DYNAMIC(CVMaterial)
public:
    CVMaterial();

    // Colour, ambient, and whatever of specular, shininess and emission changed.
    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    CVSFFloat ambientIntensity;
    CVSFColor diffuseColor;
    CVSFColor emissiveColor;
    CVSFFloat shininess;  // 0..1
    CVSFColor specularColor;
    CVSFFloat transparency;  // 0..1
};

// A material with a separate set for back faces; the back values bypass the material state.
class CVMaterialTwoSided : public CVMaterial {
    CV_DECLARE_DYNAMIC(CVMaterialTwoSided)
public:
    CVMaterialTwoSided();

    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    CVSFFloat backAmbientIntensity;
    CVSFColor backDiffuseColor;
    CVSFColor backEmissiveColor;
    CVSFFloat backShininess;
    CVSFColor backSpecularColor;
    CVSFFloat backTransparency;
    CVSFBool separateBackColor;
};
