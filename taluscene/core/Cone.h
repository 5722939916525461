// CVCone, CVCylinder and CVSphere: the curved primitives, centred on the origin, compiled into
// display lists that the cache manager shares between every node with equal parameters. A
// negative height or radius draws the wire frame of the absolute size.
#pragma once

#include "Detail.h"
#include "GeometryNode.h"
#include "SFields.h"

class CVCone : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVCone)
public:
    enum Part { eWholeCone = 0 };

    CVCone();

    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    // (2r, |height|, 2r).
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;
    CVDetail* GetPickDetail(unsigned int index) override;

    int GetSlices() const { return m_nSlices; }
    void SetSlices(int slices) { m_nSlices = slices; }

    CVSFFloat bottomRadius;
    CVSFFloat height;
    CVSFBool side;
    CVSFBool bottom;

private:
    void Tessellate(float radius, float h);

    int m_nSlices = 16;
};

class CVCylinder : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVCylinder)
public:
    enum Part { eWholeCylinder = 1 };

    CVCylinder();

    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    // (2r, |height|, 2r).
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;
    CVDetail* GetPickDetail(unsigned int index) override;

    int GetSlices() const { return m_nSlices; }
    void SetSlices(int slices) { m_nSlices = slices; }

    CVSFFloat radius;
    CVSFFloat height;
    CVSFBool top;
    CVSFBool bottom;
    CVSFBool side;

private:
    // The unit-height tessellation (y from -0.5 to 0.5).
    void Tessellate(float r);
    // The lowest fraction of the side in the colour; with the top when full.
    void RenderPartialSelection(float fraction, const RGBColorStruct& color);

    int m_nSlices = 14;
};

class CVSphere : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVSphere)
public:
    CVSphere();

    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    // 2|radius| each way.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;

    int GetSlices() const { return m_nSlices; }
    void SetSlices(int slices) { m_nSlices = slices; }
    // The slice count for a sphere of this size: 12, 16, 24, 36 or 48.
    static int CalculateSpherePrecision(float size);

    CVSFFloat radius;

private:
    void Tessellate(float r);

    int m_nSlices = 12;
};

class CVConeDetail : public CVDetail {
    CV_DECLARE_DYNAMIC(CVConeDetail)
public:
    CVConeDetail(CVCone* geometry, CVCone::Part part) : m_pGeometry(geometry), m_part(part) {}
    CVCone* GetGeometry() const { return m_pGeometry; }
    CVCone::Part GetPart() const { return m_part; }
    void SetPart(CVCone::Part part) { m_part = part; }

private:
    CVCone* m_pGeometry;
    CVCone::Part m_part;
};

class CVCylinderDetail : public CVDetail {
    CV_DECLARE_DYNAMIC(CVCylinderDetail)
public:
    CVCylinderDetail(CVCylinder* geometry, CVCylinder::Part part) : m_pGeometry(geometry), m_part(part) {}
    CVCylinder* GetGeometry() const { return m_pGeometry; }
    CVCylinder::Part GetPart() const { return m_part; }
    void SetPart(CVCylinder::Part part) { m_part = part; }

private:
    CVCylinder* m_pGeometry;
    CVCylinder::Part m_part;
};
