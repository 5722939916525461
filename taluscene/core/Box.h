// CVBox, the box centred on the origin spanning +-size/2 (a negative x size draws the wire
// frame of the absolute size), and CVDiamond, a box turned 45 degrees about Z. Both draw
// from a static vertex table; a stippled partial selection fills the box from the bottom.
#pragma once

#include "Detail.h"
#include "GeometryNode.h"
#include "SFields.h"

class CVBox : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVBox)
public:
    // The one part a pick detail reports: the box as a whole.
    enum Part { eWholeBox = 2 };

    CVBox();

    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    // The absolute size around the origin.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;
    CVDetail* GetPickDetail(unsigned int index) override;

    CVSFVec3f size;

private:
    // The lowest fraction of the front (and, with side faces, back, right and left) faces in
    // the colour, just outside the box.
    void RenderPartialSelection(float fraction, int faceCount, const RGBColorStruct& color);
};

class CVDiamond : public CVBox {
    CV_DECLARE_DYNAMIC(CVDiamond)
public:
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
};

class CVBoxDetail : public CVDetail {
    CV_DECLARE_DYNAMIC(CVBoxDetail)
public:
    CVBoxDetail(CVBox* geometry, CVBox::Part part) : m_pGeometry(geometry), m_part(part) {}
    CVBox* GetGeometry() const { return m_pGeometry; }
    CVBox::Part GetPart() const { return m_part; }
    void SetPart(CVBox::Part part) { m_part = part; }

private:
    CVBox* m_pGeometry;
    CVBox::Part m_part;
};
