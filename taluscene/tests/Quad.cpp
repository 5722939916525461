/*
 * Draws one flat quad or triangle in immediate mode, counting each draw, and sets up a bare 4 x 2
 * orthographic frame for drawing without a camera. A translucent shape met in the main pass only
 * queues itself and is drawn when another pass renders it.
 */
#include "GLFixture.h"

#include "core/Action.h"

#include <GL/gl.h>

namespace scenetest {

void Quad::Render(CVState* state, CVGLRenderArea* area)
{
    const bool translucent = m_color.alpha < 1.0f;
    if (translucent && state && state->GetRenderPass() == CVState::ePassMain) {
        area->AddToTransparentNodeList(this, state, 1);
        return;
    }
    if (area && area->GetAntialiasingMode() == 2)
        return;
    ++renders;
    glColor4f(m_color.red, m_color.green, m_color.blue, m_color.alpha);
    glNormal3f(0, 0, 1);
    glBegin(triangle ? GL_TRIANGLES : GL_QUADS);
    glVertex3f(m_x0, m_y0, m_z);
    glVertex3f(m_x1, m_y0, m_z);
    if (!triangle)
        glVertex3f(m_x1, m_y1, m_z);
    glVertex3f(m_x0, m_y1, m_z);
    glEnd();
}

}  // namespace scenetest

void scenetest::BeginFlatFrame(CVGLRenderArea* area)
{
    area->MakeCurrent();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -1, 1, -2, 2);
    // No camera runs here to store the projection, so the area's copy is filled by hand.
    glGetDoublev(GL_PROJECTION_MATRIX, area->GetProjectionMatrix());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
}
