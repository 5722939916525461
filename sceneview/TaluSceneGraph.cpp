/*
 * Builds the node skeleton of one viewport and works out the transforms that place its content in
 * the window. The constructor hangs everything below one root and keeps the path from the camera
 * to the content; fitting and coordinate conversion then run a single shared transform action
 * along that path. What the action yields depends on the current projection, so most measuring
 * switches to the front projection for a moment and puts the caller's back. Fitting also leaves
 * the measured box and the scissor rectangle for later readers.
 */
#include "TaluSceneGraph.h"

#include "core/Appearance.h"
#include "core/Box.h"
#include "core/Camera.h"
#include "core/FontStyle.h"
#include "core/GLRenderArea.h"
#include "core/GetBoundingBoxAction.h"
#include "core/GetTransformAction.h"
#include "core/Grid.h"
#include "core/IndexedSet.h"
#include "core/Light.h"
#include "core/Material.h"
#include "core/RenderToDIBAction.h"
#include "core/SearchAction.h"
#include "core/Shape.h"
#include "core/WriteXMLAction.h"

#include <algorithm>
#include <cmath>

CV_IMPLEMENT_DYNAMIC(CVSelectableNode, CVTransform)

namespace {

constexpr float kRightAngle = 1.5707964f;
constexpr float kObliqueAngle = 1.3659099f;
constexpr float kFieldOfView = 0.5235988f;

}  // namespace

TaluSceneGraph::TaluSceneGraph(CVGLRenderArea* renderArea, TaluProjection projection, TALU_DRAW_STYLE drawStyle,
                               TALU_FONT_STYLE fontStyle, float scaleFactor)
    : m_pRenderArea(renderArea), m_fontKind(fontStyle), m_fScaleFactor(scaleFactor)
{
    m_pRoot = new CVGroup;
    // The root and the font style are held by a reference of their own, given back in the
    // destructor; the other nodes live through their parents.
    m_pRoot->Ref();

    auto* lightModel = new CVLightModel;
    // Decided once: a wireframe scene stays unlit whatever draw style comes later.
    lightModel->lighting.SetValue(drawStyle == 1 ? 0 : 1);
    m_pRoot->children.Add(lightModel);

    m_pLight = new CVDirectionalLight;
    m_pLight->direction.SetValue(-0.2f, -0.6f, -1.0f);
    m_pRoot->children.Add(m_pLight);

    m_pDrawStyleNode = new CVDrawStyle;
    m_pRoot->children.Add(m_pDrawStyleNode);

    m_pCamera = new CVPerspectiveCamera;
    m_pCamera->fieldOfView.SetValue(kFieldOfView);
    m_pCamera->nearDistance.SetValue(0.1f);
    m_pCamera->farDistance.SetValue(300.0f);
    m_pRoot->children.Add(m_pCamera);

    m_pTopTransform = new CVObliqueTransform;
    m_pCamera->children.Add(m_pTopTransform);
    m_pContent = new CVTransform;
    m_pTopTransform->children.Add(m_pContent);
    auto* gridShape = new CVShape;
    m_pGrid = new CVGrid;
    m_pGrid->color.SetValue(new CVColor);
    gridShape->geometry.SetValue(m_pGrid);
    m_pContent->children.Add(gridShape);

    // Beside the content instead of below it, so feedback boxes are not measured when the content
    // is fitted, and not pickable themselves.
    m_pHighlightGroup = new CVGroup;
    m_pHighlightGroup->selectable.SetValue(0);
    m_pCamera->children.Add(m_pHighlightGroup);

    m_pFontStyle = new CVFontStyle;
    m_pFontStyle->Ref();
    m_pFontStyle->size.SetValue(scaleFactor);
    m_pFontStyle->family.SetValue("SANS");
    // Cleared first so that exactly two entries remain, one for each text direction.
    m_pFontStyle->justify.RemoveAll();
    m_pFontStyle->justify.Add("MIDDLE");
    m_pFontStyle->justify.Add("MIDDLE");
    if (fontStyle == 2)
        m_pFontStyle->extrusion.SetValue(0.0075f);

    // Both write into nodes made above, so they cannot move further up.
    SetProjection(projection);
    SetDrawStyle(drawStyle);
    m_pRenderArea->SetSelectionColor(RGBColorStruct{1, 1, 1});

    CVSearchAction search;
    search.SetNode(m_pContent);
    search.SetInterest(CVSearchAction::FIRST);
    search.Apply(m_pCamera);
    // The destructor does not run for a constructor that throws, so the two references are
    // released here by hand.
    if (search.GetPathList().GetSize() == 0) {
        m_pFontStyle->Unref();
        m_pRoot->Unref();
        AfxThrowInvalidArgException();
    }
    m_pContentPath = new CVNodePath;
    // Copied because the found path belongs to the local search action.
    m_pContentPath->Copy(*search.GetPathList()[0]);

    m_pTransformAction = new CVGetTransformAction(m_pRenderArea);
    m_pTransformAction->Apply(m_pContentPath);
    m_dMinLabelSizeFactor = 0.0;
    m_nStretchFactor = 1;
    m_pOffscreen = new CVRenderToDIBAction(m_pRenderArea->GetHdc());
    CVGLRenderArea::SetInflateWorld(0);
}

TaluSceneGraph::~TaluSceneGraph()
{
    // Frees only the lookup records; the groups they point to go with the scene.
    ResetParentNodeList();
    delete m_pOffscreen;
    m_pRoot->children.RemoveAll();
    m_pRoot->Unref();
    m_pFontStyle->Unref();
    delete m_pContentPath;
    delete m_pTransformAction;
}

// Takes no reference on the new nodes; the shape is meant to be added to a parent, which then
// holds it.
CVShape* TaluSceneGraph::MakeShape(CVMaterial* material, CVGeometry* geometry)
{
    auto* appearance = new CVAppearance;
    appearance->material.SetValue(material);
    auto* shape = new CVShape;
    shape->appearance.SetValue(appearance);
    shape->geometry.SetValue(geometry);
    return shape;
}

void TaluSceneGraph::SetDrawStyle(TALU_DRAW_STYLE style)
{
    m_drawStyle = style;
    // The node knows only lines, points and filled. Style 3 is therefore remembered as 3 in
    // m_drawStyle while the node gets 0.
    m_pDrawStyleNode->style.SetValue(style == 1 || style == 2 ? style : 0);
}

void TaluSceneGraph::SetProjection(TaluProjection projection)
{
    m_projection = projection;
    // Right angles mean no shear; only the oblique projection leans, at about 78.3 degrees. Left,
    // right and top set up the camera exactly as front does, and differ only in how the fitting
    // reads the axes.
    const float angle = projection == TALU_PROJECTION_OBLIQUE ? kObliqueAngle : kRightAngle;
    m_pTopTransform->obliqueAngleX.SetValue(angle);
    m_pTopTransform->obliqueAngleY.SetValue(angle);
    m_pTopTransform->obliqueDepth.SetValue(0.0f);
    // The field of view is the view volume's height when the camera is orthographic.
    if (projection == TALU_PROJECTION_PERSPECTIVE) {
        m_pCamera->perspective.SetValue(1);
        m_pCamera->fieldOfView.SetValue(kFieldOfView);
    } else {
        m_pCamera->perspective.SetValue(0);
        m_pCamera->fieldOfView.SetValue(3.0f);
    }
}

void TaluSceneGraph::CreateFloor()
{
    auto* floor = new CVTransform;
    // Not selectable at the transform nor at the box, so that the floor is never the thing picked.
    floor->selectable.SetValue(0);
    auto* shape = new CVShape;
    auto* appearance = new CVAppearance;
    auto* material = new CVMaterial;
    material->diffuseColor.SetValue(64 / 255.0f, 128 / 255.0f, 128 / 255.0f);
    appearance->material.SetValue(material);
    shape->appearance.SetValue(appearance);
    auto* box = new CVBox;
    box->size.SetValue(10000.0f, 0.1f, 10000.0f);
    box->SetSelectableFlag(0);
    shape->geometry.SetValue(box);
    floor->children.Add(shape);
    m_pContent->children.Add(floor);
}

// The action keeps the result of its last run, so this has to be called again after a change of
// projection, content transform or type, before any point or size is converted.
void TaluSceneGraph::ApplyContentPath(int type)
{
    m_pTransformAction->SetTransformType(type);
    m_pTransformAction->Apply(m_pContentPath);
}

// Measures the content unscaled, finds how many times larger it may become in pixels, and writes
// that as scale, centre and translation of the content transform. Each way out goes through
// restore, because projection and rotation are changed for the measuring.
void TaluSceneGraph::ScaleAndCenterScene(const CRect* window, const CVBox3f* world, const CRect* page, int fit)
{
    const TaluProjection projection = m_projection;
    const bool bitmap = m_pRenderArea->RenderAreaIsBitmap() != 0;
    // A bitmap in perspective is measured in perspective; every other case is measured from the
    // front.
    if (!(bitmap && projection == TALU_PROJECTION_PERSPECTIVE) && projection != TALU_PROJECTION_FRONT)
        SetProjection(TALU_PROJECTION_FRONT);
    // The share of the available area the content may fill; a width of 1000 at 0.85 gives 850.
    double margin;
    if (bitmap)
        margin = projection == TALU_PROJECTION_PERSPECTIVE || projection == TALU_PROJECTION_OBLIQUE ? 0.9 : 0.98;
    else
        margin = projection == TALU_PROJECTION_OBLIQUE ? 0.85 : 0.9;

    // Removes the previous fit, which would otherwise be multiplied into the new one.
    m_pContent->translation.SetValue(0, 0, 0);
    m_pContent->scale.SetValue(1, 1, 1);
    m_pContent->center.SetValue(0, 0, 0);
    const CVRotation rotation = m_pTopTransform->rotation.GetValue();
    // The rotation of the top transform is set aside so that the extents are taken along the
    // window's axes.
    m_pTopTransform->rotation.SetValue(0, 0, 1, 0);

    auto restore = [&] {
        m_pTopTransform->rotation.SetValue(rotation);
        if (m_projection != projection)
            SetProjection(projection);
    };

    CVGetBoundingBoxAction measure(m_pRenderArea);
    measure.Apply(m_pContent);
    m_box = measure.GetBoundingBox();
    if (m_box.IsEmpty()) {
        // Nothing to fit: the content stays as it is.
        restore();
        return;
    }
    Point3fStruct S = m_box.GetSize();
    Point3fStruct C = m_box.GetCenter();
    // Brings the two extents seen in the window into x and y. A content of 4 x 2 x 1 becomes 1 x 2
    // x 4 from the side and 4 x 1 x 2 from the top.
    if (projection == TALU_PROJECTION_LEFT || projection == TALU_PROJECTION_RIGHT)
        std::swap(S.x, S.z);
    else if (projection == TALU_PROJECTION_TOP)
        std::swap(S.y, S.z);

    bool usePage = page != nullptr;
    if (world) {
        const Point3fStruct& B = world->GetSize();
        const Point3fStruct& Bc = world->GetCenter();
        // Content smaller than the world box in both directions keeps its own size and is fitted
        // to the viewport, even if a page was given. Otherwise, equality included, the world's
        // size takes its place.
        if (S.x < B.x && S.y < B.y)
            usePage = false;
        else
            S = B;
        // The world box is flat, so its centre is turned into scene axes: its x runs along
        // negative z in the side views, its y along negative z in the top view. The remaining axis
        // keeps the content's centre.
        if (projection == TALU_PROJECTION_LEFT || projection == TALU_PROJECTION_RIGHT) {
            C.z = -Bc.x;
            C.y = Bc.y;
        } else if (projection == TALU_PROJECTION_TOP) {
            C.x = Bc.x;
            C.z = -Bc.y;
        } else {
            C.x = Bc.x;
            C.y = Bc.y;
        }
    }

    Point3fStruct W{};
    ApplyContentPath(CVGetTransformAction::OBJECT_TO_WINDOW);
    if (!window) {
        m_pTransformAction->TransformSize(S, W);
    } else {
        W = Point3fStruct{static_cast<float>(window->Width()), static_cast<float>(window->Height()), 0};
        Point3fStruct oldCenter{};
        // Only the depth of this point is needed: it tells at which depth the window's midpoint is
        // turned back into an object point, the new centre.
        m_pTransformAction->TransformCoord(C, oldCenter);
        const CPoint mid = window->CenterPoint();
        ApplyContentPath(CVGetTransformAction::WINDOW_TO_OBJECT);
        m_pTransformAction->TransformSize(static_cast<float>(mid.x), static_cast<float>(mid.y), oldCenter.z, C.x,
                                          C.y, C.z);
    }

    int x, y, w, h;
    if (page && usePage) {
        x = page->left;
        y = page->top;
        w = page->Width();
        h = page->Height();
        // A factor of 0 is skipped since it would divide by zero.
        if (m_nStretchFactor != 0) {
            w /= m_nStretchFactor;
            h /= m_nStretchFactor;
        }
    } else {
        m_pRenderArea->GetViewport(x, y, w, h);
    }

    // A content without extent along an axis takes the other axis' scale.
    double sx = std::fabs(W.x) > 0 ? w / std::fabs(W.x) : 0.0;
    double sy = std::fabs(W.y) > 0 ? h / std::fabs(W.y) : 0.0;
    if (sx == 0.0)
        sx = sy;
    if (sy == 0.0)
        sy = sx;
    // Neither axis has an extent, so no scale can be derived; the content keeps the neutral
    // transform set above.
    if (sx == 0.0) {
        restore();
        return;
    }
    const double m = std::min(sx, sy);
    m_scissor.left = x;
    m_scissor.top = y;
    m_scissor.right = w;
    m_scissor.bottom = h;

    const double k = (fit ? m : sx) * margin;
    // Pixels left over across the width. With w = 1000, W.x = 200, sx = 5, sy = 4, fit on and
    // margin 0.9, k is 3.6, the content takes 720 and A is 280, giving a strip of 140 on each
    // side.
    const double A = w - k * W.x;
    if (k < sx && A >= 1) {
        int left = static_cast<int>(A * 0.5 + 0.5);
        int right = left;
        // With a world box a side is cut off only where the content reaches past that box;
        // elsewhere the strip stays visible.
        if (world) {
            const float contentRight = m_box.GetCenter().x + m_box.GetSize().x / 2;
            const float contentLeft = m_box.GetCenter().x - m_box.GetSize().x / 2;
            const float boxRight = world->GetCenter().x + world->GetSize().x / 2;
            const float boxLeft = world->GetCenter().x - world->GetSize().x / 2;
            if (!(contentRight > boxRight + 0.0001f * contentRight))
                right = 0;
            if (!(contentLeft < boxLeft - 0.0001f * contentLeft))
                left = 0;
        }
        m_scissor = CRect(x + left, y, x + w - right, y + h);
    }

    // One scale for both axes keeps the proportions. Without fit they are stretched separately,
    // and depth takes the smaller scale either way.
    if (fit)
        sx = sy = m;
    m_pContent->scale.SetValue(static_cast<float>(sx * margin), static_cast<float>(sy * margin),
                               static_cast<float>(m * margin));
    // Scaling about C leaves C in place, and the translation then carries it to the origin, so the
    // fitted centre ends in the middle of the view.
    m_pContent->translation.SetValue(-C.x, -C.y, -C.z);
    m_pContent->center.SetValue(C);
    restore();
}

void TaluSceneGraph::TransformInFront(int type, float x, float y, float z, float& ox, float& oy, float& oz)
{
    const TaluProjection projection = m_projection;
    if (projection != TALU_PROJECTION_FRONT)
        SetProjection(TALU_PROJECTION_FRONT);
    // Has to follow the switch to front, or the action would still hold the old projection's
    // result.
    ApplyContentPath(type);
    m_pTransformAction->TransformCoord(x, y, z, ox, oy, oz);
    if (projection != TALU_PROJECTION_FRONT)
        SetProjection(projection);
}

void TaluSceneGraph::ConvertObjectToWindow(float x, float y, float z, float& wx, float& wy, float& wz)
{
    TransformInFront(CVGetTransformAction::OBJECT_TO_WINDOW, x, y, z, wx, wy, wz);
    int vx, vy, vw, vh;
    m_pRenderArea->GetGLViewport(vx, vy, vw, vh);
    // The transform counts y from the bottom. In a viewport of height 600 at y 0, a point at 100
    // comes out as 500.
    wy = static_cast<float>(vh) - wy + static_cast<float>(vy);
}

void TaluSceneGraph::ConvertWindowToObject(float wx, float wy, float wz, float& x, float& y, float& z)
{
    int vx, vy, vw, vh;
    m_pRenderArea->GetGLViewport(vx, vy, vw, vh);
    TransformInFront(CVGetTransformAction::WINDOW_TO_OBJECT, wx, static_cast<float>(vh) - wy, wz, x, y, z);
}

void TaluSceneGraph::WorldToWindowDepthOffset(float z, float& dx, float& dy)
{
    dx = dy = 0;
    if (m_projection != TALU_PROJECTION_OBLIQUE)
        return;
    float ox, oy, oz;
    // The same point goes through the sheared view here and through the front view below; the
    // difference is the shift.
    ApplyContentPath(CVGetTransformAction::OBJECT_TO_WINDOW);
    m_pTransformAction->TransformCoord(0, 0, z, ox, oy, oz);
    int vx, vy, vw, vh;
    m_pRenderArea->GetGLViewport(vx, vy, vw, vh);
    // The same flip as in ConvertObjectToWindow, so that both values count from the same edge.
    oy = static_cast<float>(vh) - oy + static_cast<float>(vy);
    float fx, fy, fz;
    ConvertObjectToWindow(0, 0, z, fx, fy, fz);
    dx = ox - fx;
    dy = oy - fy;
}

CVGroup* TaluSceneGraph::CreateProductGrouping(CVGroup* parent)
{
    auto* group = new CVGroup;
    (parent ? parent : m_pContent)->children.Add(group);
    return group;
}

CVBox3f TaluSceneGraph::GetGroupBoundingBox(CVGroup* group)
{
    // Measured from the group downwards, without the transforms above it.
    CVGetBoundingBoxAction measure(m_pRenderArea);
    measure.Apply(group);
    return measure.GetBoundingBox();
}

void TaluSceneGraph::AddParentNode(const PObject* object, CVGroup* group)
{
    // Duplicates are not checked; a second record for an object stays hidden behind the first.
    m_parentNodes.Add(new ParentNode{object, group});
}

CVGroup* TaluSceneGraph::LookupParentNode(const PObject* object) const
{
    for (INT_PTR i = 0; i < m_parentNodes.GetSize(); ++i)
        if (m_parentNodes[i]->object == object)
            return m_parentNodes[i]->group;
    return nullptr;
}

// Leaves the marks of MarkBuilt alone, so objects already marked still answer 0.
void TaluSceneGraph::ResetParentNodeList()
{
    for (INT_PTR i = 0; i < m_parentNodes.GetSize(); ++i)
        delete m_parentNodes[i];
    m_parentNodes.RemoveAll();
}

void TaluSceneGraph::WriteX3D(LPCTSTR path)
{
    if (!m_pRoot || !m_pCamera)
        return;
    auto* writer = new CVWriteXMLAction(m_pRenderArea);
    writer->SetFileName(path);
    writer->Apply(m_pRoot, m_pCamera);
    delete writer;
}
