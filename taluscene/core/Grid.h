// CVGrid: unlit lines on the ground plane (y = 0) across exactly the part of it the view
// shows; CVLineBox: a wire box in a model-view matrix its owner captured; CVFeedbackBox: a
// switch around a white line box that a view turns on to frame a selected object.
#pragma once

#include "Box.h"
#include "IndexedSet.h"
#include "Switch.h"

class CVGrid : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVGrid)
public:
    CVGrid();

    // Nothing for a line width of 0; no lines along an axis whose spacing is 0 or below.
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;

    CVSFNode<CVColor> color;
    CVSFFloat spacingX;
    CVSFFloat spacingZ;
    CVSFFloat lineWidth;
    CVSFInt32 lineStyle;
};

class CVLineBox : public CVBox {
    CV_DECLARE_DYNAMIC(CVLineBox)
public:
    CVLineBox();

    // Lines 2 wide, unlit, in the stored matrix moved by `center`.
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;

    // Sixteen doubles, column-major as OpenGL loads them; the identity until set.
    void SetModelViewMatrix(const double matrix[16]);
    const double* GetModelViewMatrix() const { return m_modelView; }

    CVSFVec3f center;

private:
    double m_modelView[16];
};

class CVFeedbackBox : public CVSwitch {
    CV_DECLARE_DYNAMIC(CVFeedbackBox)
public:
    // A group with one shape: white emissive material, a unit line box; switched off.
    CVFeedbackBox();

    // 1 shows the box; any other value hides it.
    void SetOnOff(int on);
    void SetCenter(const Point3fStruct& center);
    void SetSize(const Point3fStruct& size);
    void SetModelViewMatrix(const double matrix[16]);
    void SetUserData(void* data) { m_pUserData = data; }
    void* GetUserData() const { return m_pUserData; }
    CVLineBox* GetLineBox() const { return m_pLineBox; }

private:
    CVLineBox* m_pLineBox;  // held by the subtree
    void* m_pUserData = nullptr;
};
