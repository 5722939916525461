/*
 * Keeps the plain world-to-window conversion in step with the viewport's scene graph while that
 * one draws. ScaleAndCenter stores the request and at most marks the viewport dirty, or leaves the
 * work to the base class when no scene draws. ComputeTaluScaleAndOffset reads scale and offset
 * back from the scene, so it belongs after the fitting.
 */
#include "TaluWindowConversion.h"

#include "TaluSceneGraph.h"
#include "VViewport.h"

bool TaluWindowConversion::SceneDraws() const
{
    return m_pViewport && m_pViewport->GetTaluSceneGraph() && m_pViewport->GetUseTalu();
}

void TaluWindowConversion::ScaleAndCenter(const MBoundingRect& world, const CRect& page, int fit)
{
    m_worldBox.SetSize(Point3fStruct{static_cast<float>(world.Width()), static_cast<float>(world.Height()), 0});
    m_worldBox.SetCenter(Point3fStruct{static_cast<float>((world.MinX() + world.MaxX()) / 2),
                                       static_cast<float>((world.MinY() + world.MaxY()) / 2), 0});
    m_windowRect = page;
    m_bFit = fit;
    if (SceneDraws()) {
        TaluSceneGraph* scene = m_pViewport->GetTaluSceneGraph();
        const Point3fStruct& S = scene->GetBoundingBox().GetSize();
        // Without a top transform the scale counts as 1, which means not zoomed.
        Point3fStruct s{1, 1, 1};
        if (CVObliqueTransform* top = scene->GetTopLevelTransform())
            s = top->scale.GetValue();
        // The user's zoom of the scene stays unless the world no longer fits or nothing was zoomed.
        if (S.x > world.Width() || S.y > world.Height() || (s.x == 1 && s.y == 1))
            m_pViewport->SetTaluViewportDirty(1);
        return;
    }
    if (fit)
        VWindowConversion::ScaleToFit(world, page);
    else
        VWindowConversion::ScaleToFillPage(world, page);
}

void TaluWindowConversion::WorldToWindowDepthOffset(float depth, float& dx, float& dy)
{
    if (SceneDraws()) {
        m_pViewport->GetTaluSceneGraph()->WorldToWindowDepthOffset(depth, dx, dy);
        return;
    }
    dx = dy = 0;
}

void TaluWindowConversion::ComputeTaluScaleAndOffset()
{
    if (!SceneDraws())
        return;
    TaluSceneGraph* scene = m_pViewport->GetTaluSceneGraph();
    float ox, oy, oz, px, py, pz;
    scene->ConvertObjectToWindow(0, 0, 0, ox, oy, oz);
    // One unit away in x and y, so the pixel distances are the scales: an origin at (400, 300) and
    // this point at (450, 250) give 50 for both.
    scene->ConvertObjectToWindow(1, 1, -1, px, py, pz);
    m_xOffset = ox;
    m_yOffset = oy;
    m_xScale = px - ox;
    // Window y grows downwards and the plain conversion subtracts y times its scale.
    m_yScale = oy - py;
}
