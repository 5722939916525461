/*
 * Measures nodes by keeping a stack of boxes during a traversal. PreActOn pushes a new box for the
 * node being entered; PostActOn pops it, applies a transform's matrix and unites it with the box
 * below. The result box lies at the bottom of the stack, so the root's box ends up there.
 * FastApply skips the walk when a group already holds a stored box.
 */
#include "GetBoundingBoxAction.h"

#include "Camera.h"

#include "GLRenderArea.h"
#include "Transform.h"

#include "core/Exception.h"

CVGetBoundingBoxAction::CVGetBoundingBoxAction(CVGLRenderArea* renderArea) : CVGLAction(renderArea), m_boxes(10) {}

CVGetBoundingBoxAction::~CVGetBoundingBoxAction()
{
    // Boxes left by a traversal that raised; the result is not the action's to delete twice.
    while (!m_boxes.IsEmpty()) {
        CVBox3f* box = m_boxes.RemoveHead();
        if (box != &m_result)
            delete box;
    }
}

void CVGetBoundingBoxAction::Reset()
{
    CVGLAction::Reset();
    m_result.MakeEmpty();
    m_result.DeleteClipList();
}

int CVGetBoundingBoxAction::Apply(CVNode* node)
{
    if (!node || !MakeAreaCurrent())
        return 0;
    if (!node->IsKindOf(RUNTIME_CLASS(CVGroup))) {
        // There is no Reset on this branch, so the boxes of successive non-group nodes add up in
        // the result, whereas a group starts afresh.
        node->ComputeBoundingBox(GetState(), GetRenderArea(), &m_result);
        return 1;
    }
    Reset();
    m_boxes.AddHead(&m_result);
    node->Traverse(this, nullptr, 0);
    m_boxes.RemoveHead();
    return 1;
}

int CVGetBoundingBoxAction::Apply(CVNodePath* path)
{
    if (!path || path->IsEmpty())
        AfxThrowInvalidArgException();
    if (!MakeAreaCurrent())
        return 0;
    // Storing is off during the walk because the boxes gathered along a path describe its last
    // node, and would overwrite the full boxes of the groups above it.
    const int nodeBoxes = m_bNodeBoxes;
    m_bNodeBoxes = 0;
    Reset();
    m_boxes.AddHead(&m_result);
    (*path)[0]->Traverse(this, path, 0);
    m_boxes.RemoveHead();
    m_bNodeBoxes = nodeBoxes;
    return 1;
}

int CVGetBoundingBoxAction::Apply(CVNode* node, CVCamera* camera)
{
    if (!camera || !node || !node->IsKindOf(RUNTIME_CLASS(CVChild)))
        return Apply(node);
    CArray<CVChild*, CVChild*> kept;
    for (int i = 0; i < camera->children.GetNum(); ++i) {
        // The extra reference keeps the child alive while RemoveAll drops the camera's hold on it;
        // Unref gives it back once the camera holds the child again.
        camera->children[i]->Ref();
        kept.Add(camera->children[i]);
    }
    camera->children.RemoveAll();
    camera->children.Add(static_cast<CVChild*>(node));
    const int result = Apply(camera);
    camera->children.RemoveAll();
    for (INT_PTR i = 0; i < kept.GetSize(); ++i) {
        camera->children.Add(kept[i]);
        kept[i]->Unref();
    }
    return result;
}

void CVGetBoundingBoxAction::PreActOn(CVNode* node)
{
    auto* box = new CVBox3f;
    if (node->IsKindOf(RUNTIME_CLASS(CVGroup)))
        node->Render(GetState(), GetRenderArea());
    node->ComputeBoundingBox(GetState(), GetRenderArea(), box);
    m_boxes.AddHead(box);
}

void CVGetBoundingBoxAction::PostActOn(CVNode* node)
{
    CVBox3f* box = m_boxes.RemoveHead();
    CVBox3f* parent = m_boxes.GetHead();
    const bool group = node->IsKindOf(RUNTIME_CLASS(CVGroup));
    if (m_bNodeBoxes && group) {
        auto* g = static_cast<CVGroup*>(node);
        // Stored before the matrix is applied, so the fields stay in the group's own coordinates
        // and FastApply can apply the current matrix itself.
        g->bboxCenter.SetValue(box->GetCenter());
        g->bboxSize.SetValue(box->GetSize());
    }
    if (node->IsKindOf(RUNTIME_CLASS(CVTransform)) && !box->IsEmpty())
        box->Transform(static_cast<CVTransform*>(node)->GetMatrix());
    parent->Union(box);
    // Clip planes act within their group and on the box it hands up, not beyond.
    if (group && parent->HaveClipList())
        parent->DeleteClipList();
    delete box;
}

int CVGetBoundingBoxAction::FastApply(CVNode* node)
{
    if (!node || !MakeAreaCurrent())
        return 0;
    if (!node->IsKindOf(RUNTIME_CLASS(CVGroup))) {
        node->ComputeBoundingBox(GetState(), GetRenderArea(), &m_result);
        return 1;
    }
    auto* group = static_cast<CVGroup*>(node);
    // An x size of -1 marks a group without a stored box. With storing off, the fields are not
    // kept up to date either, so both cases are measured in full.
    if (!m_bNodeBoxes || group->bboxSize.GetValue().x == -1)
        return Apply(node);
    m_result.SetCenter(group->bboxCenter.GetValue());
    m_result.SetSize(group->bboxSize.GetValue());
    // With a matrix that moves by (5,0,0), a stored centre of 0 and size of 2 give x from 4 to 6,
    // the same box PostActOn would hand up.
    if (node->IsKindOf(RUNTIME_CLASS(CVTransform)) && !m_result.IsEmpty())
        m_result.Transform(static_cast<CVTransform*>(node)->GetMatrix());
    return 1;
}
