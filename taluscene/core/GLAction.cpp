/*
 * Ties a traversal to an OpenGL target: it keeps a counted reference to a render area and turns
 * saves and restores of state into pushes and pops on OpenGL's stacks. The stack calls act on
 * whichever context is current, so the area has to be current first, and pushes and pops have to
 * pair up.
 */
#include "GLAction.h"

#include "CacheManager.h"
#include "GLRenderArea.h"

#include <GL/gl.h>

CVGLAction::CVGLAction(CVGLRenderArea* renderArea) { SetRenderArea(renderArea); }

CVGLAction::CVGLAction(CVGLDevice* device) { SetRenderArea(new CVGLRenderArea(device)); }

CVGLAction::~CVGLAction()
{
    if (m_pRenderArea)
        m_pRenderArea->Unref();
}

void CVGLAction::SetRenderArea(CVGLRenderArea* renderArea)
{
    // The new area is referenced before the old one is released, so that setting the same area
    // again never drops its last reference in between.
    if (renderArea)
        renderArea->Ref();
    if (m_pRenderArea)
        m_pRenderArea->Unref();
    m_pRenderArea = renderArea;
}

void CVGLAction::PushState()
{
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
    if (GetState()->IsRecordingPath())
        CVAction::PushState();
}

void CVGLAction::PopState()
{
    glPopAttrib();
    // The pop may have put back other material settings, so the cache manager's material state is
    // initialised again.
    CVGetCacheManagerPtr()->InitMaterialState();
    if (GetState()->IsRecordingPath())
        CVAction::PopState();
}

void CVGLAction::PushGroupState(unsigned int attributes)
{
    // Noted even for 0: glPushAttrib is then skipped, and PopGroupState must know not to pop an
    // enclosing group's attributes.
    m_groupPushes.push_back(attributes != 0);
    if (attributes)
        glPushAttrib(attributes);
    if (GetState()->IsRecordingPath())
        CVAction::PushState();
}

void CVGLAction::PopGroupState()
{
    if (!m_groupPushes.empty()) {
        if (m_groupPushes.back()) {
            glPopAttrib();
            CVGetCacheManagerPtr()->InitMaterialState();
        }
        m_groupPushes.pop_back();
    }
    if (GetState()->IsRecordingPath())
        CVAction::PopState();
}

void CVGLAction::PushModelView()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void CVGLAction::PopModelView()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void CVGLAction::PushProjection()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
}

void CVGLAction::PopProjection()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}

void CVGLAction::Reset() { CVAction::Reset(); }

bool CVGLAction::MakeAreaCurrent() const { return m_pRenderArea && m_pRenderArea->MakeCurrent(); }
