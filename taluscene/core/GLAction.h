// CVGLAction: the base of the actions that talk to OpenGL. It holds a counted render area and
// maps the traversal's state and matrix pushes onto OpenGL's stacks.
#pragma once

#include "Action.h"

#include <vector>

class CVGLDevice;
class CVGLRenderArea;

class CVGLAction : public CVAction {
public:
    explicit CVGLAction(CVGLRenderArea* renderArea);
    // Makes a render area of its own on the device.
    explicit CVGLAction(CVGLDevice* device);
    ~CVGLAction() override;

    // References the new area, then releases the old one.
    virtual void SetRenderArea(CVGLRenderArea* renderArea);
    virtual CVGLRenderArea* GetRenderArea() const { return m_pRenderArea; }

    // The enable, lighting and polygon attributes; the path depth only while recording paths.
    void PushState() override;
    void PopState() override;
    // Only the attribute groups given, none when none is.
    void PushGroupState(unsigned int attributes) override;
    void PopGroupState() override;
    void PushModelView() override;
    void PopModelView() override;
    void PushProjection() override;
    void PopProjection() override;

protected:
    void Reset() override;
    // Whether the area has a context and it could be made current.
    bool MakeAreaCurrent() const;

private:
    CVGLRenderArea* m_pRenderArea = nullptr;
    // For each group entered, whether it pushed attributes.
    std::vector<bool> m_groupPushes;
};
