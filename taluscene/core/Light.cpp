/*
 * Turns node fields into fixed-function OpenGL state: lights, clip planes, the depth test, polygon
 * offset and polygon mode. Constructors set default values and attach the fields to their node;
 * Render later reads the fields and makes the GL calls. Directional lights and clip planes take
 * the first slot that glIsEnabled reports free, so GL's own enable flags are the only record of
 * which slots are in use.
 */
#include "Light.h"

#include "Action.h"
#include "Box3f.h"
#include "GLRenderArea.h"

#include <GL/gl.h>

#include <cmath>

CV_IMPLEMENT_DYNAMIC(CVLight, CVChild)
CV_IMPLEMENT_DYNAMIC(CVDirectionalLight, CVLight)
CV_IMPLEMENT_DYNAMIC(CVLightModel, CVChild)
CV_IMPLEMENT_DYNAMIC(CVDepthBuffer, CVGroup)
CV_IMPLEMENT_DYNAMIC(CVClipPlane, CVChild)
CV_IMPLEMENT_DYNAMIC(CVPolygonOffset, CVChild)
CV_IMPLEMENT_DYNAMIC(CVDrawStyle, CVChild)

namespace {

void Own(CVNode* node, std::initializer_list<CVField*> fields)
{
    for (CVField* field : fields)
        field->SetContainer(node);
}

// A null state counts as not picking, so callers may pass theirs on untested.
bool Picking(const CVState* state) { return state && state->IsRecordingPath(); }

void Enable(GLenum cap, bool on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

}  // namespace

CVLight::CVLight()
{
    ambientIntensity.SetValue(0.0f);
    color.SetValue(1, 1, 1);
    intensity.SetValue(1.0f);
    on.SetValue(1);
    Own(this, {&ambientIntensity, &color, &intensity, &on});
}

// With lights 0 and 1 enabled and a count of 8, the loop stops at i = 2 and gives GL_LIGHT2. When
// it returns 0, light keeps the caller's value.
int CVLight::FindUnusedGLLight(unsigned int& light, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!glIsEnabled(GL_LIGHT0 + i)) {
            light = GL_LIGHT0 + static_cast<unsigned>(i);
            return 1;
        }
    }
    return 0;
}

CVDirectionalLight::CVDirectionalLight()
{
    direction.SetValue(0, 0, -1);
    // The base constructor has already attached the four shared fields, so only direction is left.
    direction.SetContainer(this);
}

void CVDirectionalLight::Render(CVState* state, CVGLRenderArea* renderArea)
{
    unsigned int light = 0;
    // The order matters: renderArea is tested before GetMaxLights is called on it, and the search
    // through GL comes last so that a light that is off costs no queries.
    if (Picking(state) || !on.GetValue() || !renderArea || !FindUnusedGLLight(light, renderArea->GetMaxLights()))
        return;
    const Point3fStruct& d = direction.GetValue();
    // A fourth component of 0 makes the light directional. GL expects the vector towards the
    // light, hence the minus signs: the default direction (0, 0, -1) is sent as (0, 0, 1, 0).
    const GLfloat position[4] = {-d.x, -d.y, -d.z, 0};
    glLightfv(light, GL_POSITION, position);
    const RGBColorStruct& c = color.GetValue();
    const float a = ambientIntensity.GetValue();
    const float i = intensity.GetValue();
    const GLfloat ambient[4] = {c.red * a, c.green * a, c.blue * a, 1};
    const GLfloat diffuse[4] = {c.red * i, c.green * i, c.blue * i, 1};
    glLightfv(light, GL_AMBIENT, ambient);
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_SPECULAR, diffuse);
    // Enabling also marks the slot as taken: the next FindUnusedGLLight passes over it.
    glEnable(light);
    renderArea->SetLightNode(this);
}

CVLightModel::CVLightModel()
{
    lighting.SetValue(1);
    // 1 is the infinite viewer: Render sends GL the opposite of this number.
    localViewerMode.SetValue(1);
    ambientColor.SetValue(0.2f, 0.2f, 0.2f);
    twoSided.SetValue(0);
    Own(this, {&lighting, &localViewerMode, &ambientColor, &twoSided});
}

void CVLightModel::Render(CVState* state, CVGLRenderArea*)
{
    if (Picking(state))
        return;
    Enable(GL_LIGHTING, lighting.GetValue() != 0);
    if (localViewerMode.GetValue() == 0)
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    else if (localViewerMode.GetValue() == 1)
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
    const RGBColorStruct& c = ambientColor.GetValue();
    const GLfloat ambient[4] = {c.red, c.green, c.blue, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, twoSided.GetValue() ? 1 : 0);
}

CVDepthBuffer::CVDepthBuffer(CVDepthBufferWhen when) : m_when(when)
{
    depthTest.SetValue(0);
    deferred.SetValue(0);
    Own(this, {&depthTest, &deferred});
}

// Render tests the same condition, deferred in the main pass, so the two must change together:
// here the children are skipped, there the node is queued. With deferred set, the action must have
// a state.
void CVDepthBuffer::Traverse(CVAction* action, CVNodePath* path, int index)
{
    if (deferred.GetValue() && action->GetState()->GetRenderPass() == CVState::ePassMain) {
        action->PreActOn(this);
        return;
    }
    CVGroup::Traverse(action, path, index);
}

// GL_ENABLE_BIT covers the GL_DEPTH_TEST flag, the one piece of GL state Render sets. If Render
// also set the depth function or mask, GL_DEPTH_BUFFER_BIT would be needed too.
unsigned int CVDepthBuffer::GetOwnChangedAttributes() const { return GL_ENABLE_BIT; }

void CVDepthBuffer::Render(CVState* state, CVGLRenderArea* renderArea)
{
    if (deferred.GetValue() && state && state->GetRenderPass() == CVState::ePassMain) {
        if (renderArea)
            renderArea->AddToAnnotationNodeList(this, state);
        return;
    }
    Enable(GL_DEPTH_TEST, depthTest.GetValue() != 0);
}

CVClipPlane::CVClipPlane()
{
    on.SetValue(1);
    normal.SetValue(1, 0, 0);
    distance.SetValue(0.0f);
    Own(this, {&on, &normal, &distance});
}

int CVClipPlane::FindUnusedGLClipPlane(unsigned int& plane)
{
    GLint count = 0;
    glGetIntegerv(GL_MAX_CLIP_PLANES, &count);
    for (GLint i = 0; i < count; ++i) {
        if (!glIsEnabled(GL_CLIP_PLANE0 + static_cast<GLenum>(i))) {
            plane = GL_CLIP_PLANE0 + static_cast<unsigned>(i);
            return 1;
        }
    }
    return 0;
}

void CVClipPlane::Render(CVState*, CVGLRenderArea*)
{
    unsigned int plane = 0;
    if (!on.GetValue() || !FindUnusedGLClipPlane(plane))
        return;
    const Point3fStruct& n = normal.GetValue();
    double length = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
    // A zero normal would otherwise divide by zero; with length 1 it stays zero.
    if (length == 0)
        length = 1;
    // GL keeps points where the equation is at least 0, so distance goes in negated: normal (1, 0,
    // 0) with distance 2 gives (1, 0, 0, -2), which keeps x >= 2.
    const GLdouble equation[4] = {n.x / length, n.y / length, n.z / length, -double(distance.GetValue())};
    glClipPlane(plane, equation);
    glEnable(plane);
}

void CVClipPlane::ComputeBoundingBox(CVState*, CVGLRenderArea*, CVBox3f* box)
{
    if (!box)
        return;
    box->MakeEmpty();
    if (on.GetValue())
        box->AddClipInfo(normal.GetValue(), distance.GetValue());
}

CVPolygonOffset::CVPolygonOffset()
{
    fill.SetValue(0);
    line.SetValue(0);
    point.SetValue(0);
    factor.SetValue(0.0f);
    units.SetValue(0.0f);
    Own(this, {&fill, &line, &point, &factor, &units});
}

void CVPolygonOffset::Render(CVState*, CVGLRenderArea*)
{
    Enable(GL_POLYGON_OFFSET_FILL, fill.GetValue() != 0);
    Enable(GL_POLYGON_OFFSET_LINE, line.GetValue() != 0);
    Enable(GL_POLYGON_OFFSET_POINT, point.GetValue() != 0);
    // One factor and units pair serves all three modes. It is sent even when all are off, and then
    // has no effect.
    glPolygonOffset(factor.GetValue(), units.GetValue());
}

CVDrawStyle::CVDrawStyle()
{
    style.SetValue(0);
    style.SetContainer(this);
}

void CVDrawStyle::Render(CVState*, CVGLRenderArea*)
{
    switch (style.GetValue()) {
    case 1: glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); break;
    case 2: glPolygonMode(GL_FRONT_AND_BACK, GL_POINT); break;
    // Needs its own case, since the default would switch to filled polygons.
    case 3: break;
    default: glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); break;
    }
}
