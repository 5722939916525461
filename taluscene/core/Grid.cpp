/*
 * Draws the view aids: a ground grid fitted to the visible area and a wire box that frames an
 * object. The grid maps two window corners back to object space and runs its lines between them.
 * The feedback box is a small scene subtree whose switch shows or hides a line box, and its
 * setters forward to that box. Both Render methods push the GL attributes and matrix they change
 * and pop them at the end.
 */
#include "Grid.h"

#include "Appearance.h"
#include "GLRenderArea.h"
#include "Group.h"
#include "IndexedLineSet.h"
#include "Shape.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

CV_IMPLEMENT_DYNAMIC(CVGrid, CVGeometry)
CV_IMPLEMENT_DYNAMIC(CVLineBox, CVBox)
CV_IMPLEMENT_DYNAMIC(CVFeedbackBox, CVSwitch)

CVGrid::CVGrid()
{
    spacingX.SetValue(0.0f);
    spacingZ.SetValue(0.0f);
    // A zero width makes Render return at once, so a new grid stays unseen until its owner sets
    // the fields.
    lineWidth.SetValue(0.0f);
    lineStyle.SetValue(0);
}

void CVGrid::Render(CVState*, CVGLRenderArea* renderArea, CVAppearance*)
{
    if (lineWidth.GetValue() == 0 || !renderArea)
        return;
    glPushMatrix();
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_LINE_SMOOTH);
    // With the depth test off, GL does not write depth either: the grid paints over what is
    // already there, and geometry drawn later can cover it.
    glDisable(GL_DEPTH_TEST);
    glLineWidth(lineWidth.GetValue());
    if (lineStyle.GetValue() >= 3 && lineStyle.GetValue() <= 47) {
        // The pattern alternates two pixels skipped with two drawn.
        glLineStipple(1, 0xCCCC);
        glEnable(GL_LINE_STIPPLE);
    }
    const CVColor* colors = color.GetValue();
    if (colors && colors->color.GetNum() > 0) {
        const RGBAColorStruct& c = colors->color[0];
        glColor4f(c.red, c.green, c.blue, c.alpha);
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    int x = 0, y = 0, w = 0, h = 0;
    renderArea->GetViewport(x, y, w, h);
    GLdouble modelView[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    GLdouble c1[3] = {0, 0, 0}, c2[3] = {0, 0, 0};
    // Depth 0 is the near plane. The lower left corner gives the smallest x and the largest z, the
    // upper right the reverse, for a view from above with x to the right and -z up; the loop
    // bounds below rely on that.
    gluUnProject(0, 0, 0, modelView, projection, viewport, &c1[0], &c1[1], &c1[2]);
    gluUnProject(w, h, 0, modelView, projection, viewport, &c2[0], &c2[1], &c2[2]);
    glBegin(GL_LINES);
    const double sx = spacingX.GetValue();
    // A spacing of 0 would never reach the bound, so the loops would not end.
    if (sx > 0) {
        // Lines are counted outwards from the origin. With spacing 10 and x from -25 to 25 this
        // loop draws 0, 10 and 20, and the next draws -10 and -20; it starts at 1 so that the line
        // at 0 is not drawn twice.
        for (int k = 0; k * sx < c2[0]; ++k) {
            glVertex3d(k * sx, 0, c2[2]);
            glVertex3d(k * sx, 0, c1[2]);
        }
        for (int k = 1; -k * sx > c1[0]; ++k) {
            glVertex3d(-k * sx, 0, c2[2]);
            glVertex3d(-k * sx, 0, c1[2]);
        }
    }
    const double sz = spacingZ.GetValue();
    if (sz > 0) {
        for (int k = 0; k * sz < c1[2]; ++k) {
            glVertex3d(c1[0], 0, k * sz);
            glVertex3d(c2[0], 0, k * sz);
        }
        for (int k = 1; -k * sz > c2[2]; ++k) {
            glVertex3d(c1[0], 0, -k * sz);
            glVertex3d(c2[0], 0, -k * sz);
        }
    }
    glEnd();
    glPopAttrib();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

CVLineBox::CVLineBox() : m_modelView{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} { center.SetValue(0, 0, 0); }

// The sixteen values are copied, so the caller's array need not outlive the call.
void CVLineBox::SetModelViewMatrix(const double matrix[16]) { std::copy(matrix, matrix + 16, m_modelView); }

void CVLineBox::Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance)
{
    glPushAttrib(GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glPushMatrix();
    // Replaces the current matrix instead of multiplying it, so the box's place in the scene graph
    // has no effect. The translation that follows is therefore in the captured coordinates.
    glLoadMatrixd(m_modelView);
    const Point3fStruct& c = center.GetValue();
    glTranslatef(c.x, c.y, c.z);
    if (appearance && appearance->material.GetValue() && IsVRMLCompliant()) {
        // Lighting is off, so the material would not colour the lines; its emissive colour is set
        // as the plain GL colour instead.
        const RGBColorStruct& e = appearance->material.GetValue()->emissiveColor.GetValue();
        glColor3f(e.red, e.green, e.blue);
    }
    glLineWidth(2);
    CVBox::Render(state, renderArea, appearance);
    glPopMatrix();
    glPopAttrib();
}

CVFeedbackBox::CVFeedbackBox()
{
    auto* group = new CVGroup;
    auto* shape = new CVShape;
    auto* look = new CVAppearance;
    auto* white = new CVMaterial;
    white->emissiveColor.SetValue(1, 1, 1);
    look->material.SetValue(white);
    // The raw pointer is kept for the setters, while the shape's geometry field holds the node;
    // replacing that field would leave the setters without a valid box.
    m_pLineBox = new CVLineBox;
    m_pLineBox->size.SetValue(1, 1, 1);
    m_pLineBox->center.SetValue(0, 0, 0);
    m_pLineBox->SetAntialiasedFlag(1);
    shape->appearance.SetValue(look);
    shape->geometry.SetValue(m_pLineBox);
    group->children.Add(shape);
    children.Add(group);
    whichChoice.SetValue(-1);
}

// Choice 0 is the group added in the constructor, and -1 selects no child.
void CVFeedbackBox::SetOnOff(int on) { whichChoice.SetValue(on == 1 ? 0 : -1); }

void CVFeedbackBox::SetCenter(const Point3fStruct& c) { m_pLineBox->center.SetValue(c); }

void CVFeedbackBox::SetSize(const Point3fStruct& s) { m_pLineBox->size.SetValue(s); }

void CVFeedbackBox::SetModelViewMatrix(const double matrix[16]) { m_pLineBox->SetModelViewMatrix(matrix); }
