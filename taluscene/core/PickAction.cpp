/*
 * Runs a scene through OpenGL selection mode and turns the hit records into picked shapes, one of
 * them the closest. Apply clears the last result, sets the state's path-recording flag and
 * brackets the traversal with PreApplyGL and PostApplyGL. During the walk PreActOn and PostActOn
 * push and pop node ids as selection names. Once selection mode is left, ProcessPickBuffer maps
 * those ids back to nodes through CVIdTable. The aperture and the buffer are read as a pick
 * starts, so both must be set before Apply.
 */
#include "PickAction.h"

#include "BitmapFontStyle.h"
#include "Camera.h"
#include "Detail.h"
#include "GLRenderArea.h"
#include "IdTable.h"
#include "Light.h"
#include "Shape.h"
#include "Text.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <climits>

CVPickedShape::~CVPickedShape() { delete m_pDetail; }

CVNode* CVPickedShape::GetShape() const
{
    return m_path.GetSize() > 0 ? m_path[m_path.GetSize() - 1] : nullptr;
}

CVDetail* CVPickedShape::GetDetail()
{
    // ComputeDetails runs on every call, not just the first, and the caller gets a pointer that
    // this object still owns.
    if (m_pDetail)
        m_pDetail->ComputeDetails();
    return m_pDetail;
}

void CVPickedShape::AddNode(CVNode* node, unsigned int index)
{
    m_path.Add(node);
    if (!node->IsKindOf(RUNTIME_CLASS(CVShape)))
        return;
    // A shape further down the path replaces the detail of one above it, while nodes that are not
    // shapes leave it alone.
    delete m_pDetail;
    m_pDetail = node->GetPickDetail(index);
}

CVPickAction::CVPickAction(CVGLRenderArea* renderArea) : CVGLAction(renderArea) { SetPickBufferSize(50000); }

CVPickAction::~CVPickAction()
{
    Reset();
    delete[] m_pBuffer;
}

void CVPickAction::SetPickBufferSize(unsigned int n)
{
    // The old contents are dropped. OpenGL is told of the buffer anew in PreApplyGL, so a new size
    // counts from the next pick.
    delete[] m_pBuffer;
    m_pBuffer = new unsigned int[n]();
    m_nBufferSize = n;
}

void CVPickAction::SetAperture(double x, double y, double width, double height)
{
    const CVPickAperture aperture{x, y, width, height};
    SetAperture(&aperture);
}

void CVPickAction::SetAperture(const CVPickAperture* aperture)
{
    // The caller's values are copied first; without a render area they stay as given.
    m_aperture = *aperture;
    CVGLRenderArea* area = GetRenderArea();
    if (!area)
        return;
    const float stretch = area->GetGlobalStretchFactor();
    if (stretch > 1) {
        m_aperture.x /= stretch;
        m_aperture.y /= stretch;
    }
    const float scale = area->GetGlobalScaleFactor();
    // Only a scale between 0 and 1 counts, and unlike the stretch it also enlarges the rectangle:
    // at 0.5 a width of 10 becomes 20 and an x of 50 becomes 100.
    if (scale > 0 && scale < 1) {
        m_aperture.x /= scale;
        m_aperture.y /= scale;
        m_aperture.width /= scale;
        m_aperture.height /= scale;
    }
    int x, bottom, width, height;
    area->GetViewport(x, bottom, width, height);
    // Flips y from downward to OpenGL's upward direction: with a viewport height of 600 and bottom
    // 0, y 100 becomes 500. It comes last because it needs y already divided by the factors above.
    m_aperture.y = height - m_aperture.y + bottom;
}

void CVPickAction::SetMinimizeNameStackDepth(CRuntimeClass* kind)
{
    m_bMinimize = 1;
    m_pMinimizeClass = kind;
}

void CVPickAction::UnSetMinimizeNameStackDepth()
{
    m_bMinimize = 0;
    m_pMinimizeClass = nullptr;
}

// Deletes the picked shapes, so pointers got from an earlier pick end here, at the next Apply or
// with the action.
void CVPickAction::Reset()
{
    CVGLAction::Reset();
    m_nClosest = -1;
    for (INT_PTR i = 0; i < m_pickedShapes.GetSize(); ++i)
        delete m_pickedShapes[i];
    m_pickedShapes.RemoveAll();
}

// The cast selects the overload for two nodes; a bare nullptr would fit the camera overload just
// as well.
int CVPickAction::Apply(CVNode* node) { return Apply(node, static_cast<CVNode*>(nullptr)); }

int CVPickAction::Apply(CVNode* node, CVNode* second)
{
    Reset();
    m_nHits = 0;
    if (!node)
        return 0;
    GetState()->SetRecordingPath(1);
    if (!MakeAreaCurrent()) {
        // The flag is cleared on this exit too, or later drawing would still take the bare picking
        // path. The result is 1 with no hits, so 1 does not mean that something was picked.
        GetState()->SetRecordingPath(0);
        return 1;
    }
    PreApplyGL();
    node->Traverse(this, nullptr, 0);
    if (second)
        second->Traverse(this, nullptr, 0);
    PostApplyGL();
    GetState()->SetRecordingPath(0);
    return 1;
}

int CVPickAction::Apply(CVNode* node, CVCamera* camera)
{
    if (!camera)
        return Apply(node);
    // Only a CVChild can be put among the camera's children; other nodes are picked without the
    // camera.
    if (!node || !node->IsKindOf(RUNTIME_CLASS(CVChild)))
        return Apply(node);
    // The node is referenced while the camera holds it, so taking it out again keeps it.
    node->Ref();
    CVMFNode<CVChild*> saved;
    // The copy references the camera's own children, which keeps them alive while the list is
    // emptied and lets Clone put them back afterwards.
    saved.Clone(camera->children);
    camera->children.RemoveAll();
    camera->children.Add(static_cast<CVChild*>(node));
    const int result = Apply(camera, static_cast<CVNode*>(nullptr));
    camera->children.Clone(saved);
    node->UnrefNoDelete();
    return result;
}

// PreActOn and PostActOn both ask this, so the answer for a node must not change during a
// traversal, or pushes and pops would no longer pair up.
bool CVPickAction::IsNamed(CVNode* node) const
{
    return !m_bMinimize || node->IsKindOf(RUNTIME_CLASS(CVShape)) ||
           (m_pMinimizeClass && node->IsKindOf(m_pMinimizeClass));
}

void CVPickAction::PreActOn(CVNode* node)
{
    // The name goes on before Render, so that hits from the node's own drawing carry its id.
    if (IsNamed(node))
        glPushName(node->GetId());
    node->Render(GetState(), GetRenderArea());
}

void CVPickAction::PostActOn(CVNode* node)
{
    if (IsNamed(node))
        glPopName();
}

void CVPickAction::PreApplyGL()
{
    PushState();
    glDisable(GL_LIGHTING);
    // OpenGL needs the buffer before it enters selection mode, and it ignores glInitNames outside
    // that mode, hence this order.
    glSelectBuffer(static_cast<GLsizei>(m_nBufferSize), m_pBuffer);
    glRenderMode(GL_SELECT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glInitNames();
    GLint viewport[4];
    GetRenderArea()->GetGLViewport(viewport);
    // The pick matrix is multiplied onto the identity just loaded, so it narrows the view to the
    // aperture for projections multiplied in after it.
    gluPickMatrix(m_aperture.x, m_aperture.y, m_aperture.width, m_aperture.height, viewport);
    PushModelView();
}

void CVPickAction::PostApplyGL()
{
    // Leaving selection mode returns the number of records, or a negative value when the buffer
    // overflowed; then no records are read and there is no closest shape.
    m_nHits = glRenderMode(GL_RENDER);
    if (m_nHits >= 0)
        ProcessPickBuffer();
    PopModelView();
    PopState();
}

void CVPickAction::ProcessPickBuffer()
{
    unsigned int bestMin = UINT_MAX, bestMax = UINT_MAX;
    int forced = -1, fallback = -1;
    const unsigned int* end = m_pBuffer + m_nBufferSize;
    const unsigned int* record = m_pBuffer;
    for (int i = 0; i < m_nHits && record + 3 <= end; ++i) {
        const unsigned int count = record[0], zMin = record[1], zMax = record[2];
        const unsigned int* names = record + 3;
        // A record that would run past the buffer ends the reading before a shape is added, so
        // record i always matches entry i of m_pickedShapes.
        if (names + count > end)
            break;
        auto* picked = new CVPickedShape;
        m_pickedShapes.Add(picked);
        bool excluded = false;
        // The last name serves only as an index. With names 7, 9, 2, ids 7 and 9 are looked up and
        // node 9 gets index 2. A record with fewer than two names yields an empty path.
        for (unsigned int k = 0; k + 1 < count; ++k) {
            // A name of a node gone since leads nowhere and is left out.
            CVBase* owner = CVIdTable::Lookup(names[k]);
            if (!owner || !owner->IsKindOf(RUNTIME_CLASS(CVNode)))
                continue;
            auto* node = static_cast<CVNode*>(owner);
            picked->AddNode(node, names[k + 1]);
            if (!node->IsKindOf(RUNTIME_CLASS(CVDepthBuffer)))
                continue;
            const CVDepthBufferWhen when = static_cast<CVDepthBuffer*>(node)->GetWhen();
            if (when == CV_DEPTH_ALWAYS) {
                forced = i;
            } else if (when == CV_DEPTH_IF_NOTHING_ELSE) {
                fallback = i;
                excluded = true;
            }
        }
        // The nearest zMin wins, then the smaller zMax, and on a full tie the later record: (10,
        // 40) beats (10, 50). Starting from UINT_MAX with <= lets even a hit at the greatest depth
        // win.
        if (!excluded && (zMin < bestMin || (zMin == bestMin && zMax <= bestMax))) {
            bestMin = zMin;
            bestMax = zMax;
            m_nClosest = i;
        }
        record = names + count;
    }
    // The last hit under a CV_DEPTH_ALWAYS node beats any depth; one under
    // CV_DEPTH_IF_NOTHING_ELSE counts only when no other hit was chosen.
    if (forced >= 0)
        m_nClosest = forced;
    else if (m_nClosest < 0)
        m_nClosest = fallback;
}

CVPickedShape* CVPickAction::GetClosestPickedShape() const
{
    return m_nClosest >= 0 && m_nClosest < m_pickedShapes.GetSize() ? m_pickedShapes[m_nClosest] : nullptr;
}

int CVPickAction::IsBitmapText(CVNode* node, CVText*& text, CVBitmapFontStyle*& fontStyle) const
{
    text = nullptr;
    fontStyle = nullptr;
    if (!node || !node->IsKindOf(RUNTIME_CLASS(CVShape)))
        return 0;
    CVGeometry* geometry = static_cast<CVShape*>(node)->geometry.GetValue();
    if (!geometry || !geometry->IsKindOf(RUNTIME_CLASS(CVText)))
        return 0;
    CVBaseFontStyle* style = static_cast<CVText*>(geometry)->fontStyle.GetValue();
    if (!style || !style->IsKindOf(RUNTIME_CLASS(CVBitmapFontStyle)))
        return 0;
    // Both results are set only after every test has passed, so on 0 the caller finds two nulls.
    text = static_cast<CVText*>(geometry);
    fontStyle = static_cast<CVBitmapFontStyle*>(style);
    return 1;
}
