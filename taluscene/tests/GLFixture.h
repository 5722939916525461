// A real OpenGL context off screen for the tests: a memory DC with a 32-bit DIB section, a
// bitmap device on it and a render area, and a leaf node with a unit box.
#pragma once

#include "core/Box3f.h"
#include "core/GLDevice.h"
#include "core/GLRenderArea.h"
#include "core/Node.h"

#include "DibSection.h"

#include <gtest/gtest.h>

namespace scenetest {

using testsupport::DibSection;

// A render area on a bitmap device of its own, current after construction.
class GLScene : public ::testing::Test {
protected:
    GLScene() : dib(200, 100), device(dib.hdc)
    {
        area = new CVGLRenderArea(&device);
        area->Ref();
    }
    ~GLScene() override { area->Unref(); }

    DibSection dib;
    CVBitmapDevice device;
    CVGLRenderArea* area;
};

// A leaf whose box is the unit cube around `center`; counts how often it is measured.
class UnitBox : public CVChild {
public:
    explicit UnitBox(Point3fStruct center = {0, 0, 0}) : m_center(center) {}
    void ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box) override
    {
        ++measured;
        box->Union(Point3fStruct{m_center.x - 0.5f, m_center.y - 0.5f, m_center.z - 0.5f});
        box->Union(Point3fStruct{m_center.x + 0.5f, m_center.y + 0.5f, m_center.z + 0.5f});
    }

    int measured = 0;

private:
    Point3fStruct m_center;
};

// A frame on the 200 x 100 area: cleared black, an orthographic view 4 wide and 2 high (50
// pixels a unit, the origin in the middle) kept in the area as a camera keeps it, unlit,
// white current colour.
void BeginFlatFrame(CVGLRenderArea* area);

inline void ExpectBox(const CVBox3f& box, Point3fStruct center, Point3fStruct size, float tolerance = 1e-5f)
{
    EXPECT_NEAR(box.GetCenter().x, center.x, tolerance);
    EXPECT_NEAR(box.GetCenter().y, center.y, tolerance);
    EXPECT_NEAR(box.GetCenter().z, center.z, tolerance);
    EXPECT_NEAR(box.GetSize().x, size.x, tolerance);
    EXPECT_NEAR(box.GetSize().y, size.y, tolerance);
    EXPECT_NEAR(box.GetSize().z, size.z, tolerance);
}

}  // namespace scenetest

namespace scenetest {

// A leaf drawing a flat quad facing +z at depth z in one colour. A translucent quad defers
// itself to the transparent pass as geometry does (kind 1) and draws blended there; in the
// final pass of scene antialiasing only text draws, so the quad draws in the jittered passes.
class Quad : public CVChild {
public:
    Quad(float x0, float y0, float x1, float y1, float z, RGBAColorStruct color)
        : m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1), m_z(z), m_color(color)
    {
    }
    void Render(CVState* state, CVGLRenderArea* area) override;
    void ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box) override
    {
        box->Union(Point3fStruct{m_x0, m_y0, m_z});
        box->Union(Point3fStruct{m_x1, m_y1, m_z});
    }

    // Corners as a triangle's (x1, y0) to (x0, y1) edge instead: a slanted edge.
    bool triangle = false;
    int renders = 0;

private:
    float m_x0, m_y0, m_x1, m_y1, m_z;
    RGBAColorStruct m_color;
};

}  // namespace scenetest
