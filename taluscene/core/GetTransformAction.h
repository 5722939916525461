// CVGetTransformAction: the model-view and projection matrices down to a node, and the
// mapping of points and sizes between its coordinates and the window's.
#pragma once

#include "GLAction.h"

class CVGetTransformAction : public CVGLAction {
public:
    enum TransformType { OBJECT_TO_WINDOW = 0, WINDOW_TO_OBJECT = 1 };

    explicit CVGetTransformAction(CVGLRenderArea* renderArea);

    // The path of the one node. 0 when the render area has no context.
    int Apply(CVNode* node) override;
    // The transforms of the path, in order, multiplied onto the identity.
    virtual int Apply(CVNodePath* path);
    virtual void SetTransformType(int type) { m_type = type; }
    virtual int GetTransformType() const { return m_type; }
    // Through GLU with the action's matrices and viewport; another type gives (0, 0, 0);
    // components beyond the float range come back as 0.
    virtual int TransformCoord(float x, float y, float z, float& outX, float& outY, float& outZ);
    virtual int TransformCoord(const Point3fStruct& in, Point3fStruct& out);
    // The mapping of d less the mapping of the origin.
    virtual int TransformSize(float x, float y, float z, float& outX, float& outY, float& outZ);
    virtual int TransformSize(const Point3fStruct& in, Point3fStruct& out);

    // OpenGL (column-major) order.
    const double* GetModelViewMatrix() const { return m_modelView; }
    const double* GetProjectionMatrix() const { return m_projection; }

    static const double m_identity[16];

protected:
    void Reset() override;

private:
    int m_type = OBJECT_TO_WINDOW;
    double m_modelView[16];
    double m_projection[16];
    int m_viewport[4] = {0, 0, 1, 1};
};
