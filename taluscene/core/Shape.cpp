/*
 * Draws one geometry through a chain of early exits. A recorded traversal draws bare geometry
 * under a selection name; otherwise visibility and the antialiasing pass are checked first. In the
 * main pass the drop shadow is drawn, and then a geometry that needs sorting may go to the render
 * area's transparent list instead of being drawn. What remains gets its appearance, the geometry
 * itself and possibly a stippled overlay.
 */
#include "Shape.h"

#include "Action.h"
#include "GLRenderArea.h"
#include "IndexedLineSet.h"
#include "Text.h"

#include <GL/gl.h>

#include <algorithm>

CV_IMPLEMENT_DYNAMIC(CVShape, CVChild)

namespace {

bool IsTextGeometry(const CVGeometry* geometry) { return geometry->IsKindOf(RUNTIME_CLASS(CVText)); }

bool IsLineSet(const CVGeometry* geometry) { return geometry->IsKindOf(RUNTIME_CLASS(CVIndexedLineSet)); }

int FrontPolygonMode()
{
    // GL_POLYGON_MODE returns two values, front and back, so the query needs room for both.
    GLint modes[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    return modes[0];
}

}  // namespace

// The order of the tests decides the mode. Antialiased lines come first because they are deferred
// even in GL_LINE mode, where the next test sends everything else to immediate drawing. Text that
// is both transparent and antialiased gets 1, not 2, when transparency is enabled.
int CVShape::DeferralMode(const CVGeometry* geometry, const CVGLRenderArea* renderArea, int polygonMode)
{
    if (!geometry->NeedsSorting())
        return -1;
    if (geometry->IsAntialiased() && renderArea->IsLineAntialiasingEnabled() &&
        (polygonMode == GL_LINE || IsLineSet(geometry)))
        return 1;
    if (polygonMode != GL_FILL)
        return -1;
    if ((geometry->IsTransparent() && renderArea->IsTransparencyEnabled()) || geometry->IsDropShadowed())
        return 1;
    if (geometry->IsAntialiased() && IsTextGeometry(geometry))
        return 2;
    if (geometry->IsForceSorted())
        return 0;
    return -1;
}

void CVShape::Render(CVState* state, CVGLRenderArea* renderArea)
{
    CVGeometry* shape = geometry.GetValue();
    if (!shape)
        return;
    // This branch comes before the visibility test, so selectability alone decides here. The extra
    // name-stack level is popped again to keep the stack balanced for the next node.
    if (state && state->IsRecordingPath()) {
        if (shape->IsNotSelectable())
            return;
        glPushName(0xFFFFFFFFu);
        shape->Render(state, renderArea, nullptr);
        glPopName();
        return;
    }
    if (shape->IsNotVisible())
        return;
    const int pass = state ? state->GetRenderPass() : CVState::ePassNone;
    const int antialiasing = renderArea->GetAntialiasingMode();
    // With mode 1 text and post-jitter geometry are skipped; with mode 2 everything else is. Other
    // passes are not filtered.
    if (antialiasing > 0 && (pass == CVState::ePassMain || pass == CVState::ePassAnnotation)) {
        const bool late = IsTextGeometry(shape) || shape->IsPostJitter();
        if ((late && antialiasing == 1) || (!late && antialiasing == 2))
            return;
    }
    if (pass == CVState::ePassMain) {
        // Comes before the deferral, so a geometry that is drawn later still casts its shadow in
        // the main pass.
        if (renderArea->IsDropShadowsEnabled() && shape->IsDataPointNode() && FrontPolygonMode() != GL_LINE &&
            !IsLineSet(shape))
            RenderDropShadow(state, renderArea, shape);
        if (shape->NeedsSorting()) {
            // Deferral happens in the main pass alone, so drawing the shape in another pass does
            // not put it on the list again.
            const int mode = DeferralMode(shape, renderArea, FrontPolygonMode());
            if (mode >= 0) {
                renderArea->AddToTransparentNodeList(this, state, mode);
                return;
            }
        }
    }
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    CVAppearance* look = appearance.GetValue();
    if (look) {
        look->Render(state, renderArea);
        if (CVTextureTransform* transform = look->textureTransform.GetValue()) {
            // The pushed matrix keeps this texture transform from reaching shapes drawn
            // afterwards.
            transform->PushMatrix();
            transform->Apply();
            shape->Render(state, renderArea, look);
            transform->PopMatrix();
        } else {
            shape->Render(state, renderArea, look);
        }
    } else {
        glColor3f(0.8f, 0.8f, 0.8f);
        shape->Render(state, renderArea, nullptr);
    }
    if (shape->IsStippled() && !shape->IsPartialSelection())
        RenderStippledOverlay(state, renderArea, shape);
}

void CVShape::RenderDropShadow(CVState* state, CVGLRenderArea* renderArea, CVGeometry* shape)
{
    // Saves the lighting and polygon stipple enables changed below; the matching pop brings them
    // back.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glEnable(GL_POLYGON_STIPPLE);
    glPolygonStipple(reinterpret_cast<const GLubyte*>(renderArea->GetShadowStipple()));
    const RGBAColorStruct& color = renderArea->GetDropShadowColor();
    glColor3f(color.red, color.green, color.blue);
    // Multiplied onto the current matrix, so vertices are flattened in the shape's own coordinates
    // before its placement applies.
    glMultMatrixf(renderArea->GetShadowMatrix());
    shape->Render(state, renderArea, nullptr);
    glPopMatrix();
    glPopAttrib();
}

void CVShape::RenderStippledOverlay(CVState* state, CVGLRenderArea* renderArea, CVGeometry* shape)
{
    const RGBColorStruct& color = renderArea->GetSelectionColor();
    glColor3f(color.red, color.green, color.blue);
    glPushMatrix();
    // 50 percent gives 0.5005; 100 or more gives 1.0005. The small excess keeps a full overlay
    // just outside the shape's faces, where equal depths would otherwise compete.
    const float f = std::min(shape->GetStipplePercent() * 0.01f, 1.0f) + 0.0005f;
    // The axis of extrusion keeps its full length, and the percentage narrows the other two: X and
    // Z for a Y extrusion, otherwise X and Y.
    if (shape->IsYAxisExtrusion())
        glScalef(f, 1.0005f, f);
    else
        glScalef(f, f, 1.0005f);
    glEnable(GL_POLYGON_STIPPLE);
    shape->Render(state, renderArea, appearance.GetValue());
    glDisable(GL_POLYGON_STIPPLE);
    glPopMatrix();
}

void CVShape::ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box)
{
    if (CVGeometry* shape = geometry.GetValue())
        shape->ComputeBoundingBox(state, renderArea, box);
}

CVDetail* CVShape::GetPickDetail(unsigned int index)
{
    CVGeometry* shape = geometry.GetValue();
    return shape ? shape->GetPickDetail(index) : nullptr;
}
