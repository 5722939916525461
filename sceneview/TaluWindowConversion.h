// TaluWindowConversion: the viewport's window conversion. While the viewport draws with GDI it
// is the plain conversion; while it draws through its scene graph the scene does the fitting,
// and the scales and offsets are taken from the scene so that flat drawing over it lines up.
#pragma once

#include "VWindowConversion.h"

#include "core/Box3f.h"

class VViewport;

class TaluWindowConversion : public VWindowConversion {
public:
    TaluWindowConversion() = default;
    TaluWindowConversion(const TaluWindowConversion&) = default;
    TaluWindowConversion& operator=(const TaluWindowConversion&) = default;

    void SetViewport(VViewport* viewport) { m_pViewport = viewport; }
    VViewport* GetViewport() const { return m_pViewport; }

    void ScaleToFit(const MBoundingRect& world, const CRect& page) override { ScaleAndCenter(world, page, 1); }
    void ScaleToFillPage(const MBoundingRect& world, const CRect& page) override { ScaleAndCenter(world, page, 0); }
    void WorldToWindowDepthOffset(float depth, float& dx, float& dy) override;

    // Offsets and scales from the scene's front projection of (0, 0, 0) and (1, 1, -1).
    void ComputeTaluScaleAndOffset();

    const CRect& GetWindowRect() const { return m_windowRect; }
    void SetWindowRect(const CRect& rect) { m_windowRect = rect; }
    const CVBox3f& GetWorldBox() const { return m_worldBox; }
    CVBox3f& WorldBox() { return m_worldBox; }
    int GetFitFlag() const { return m_bFit; }

protected:
    void ScaleAndCenter(const MBoundingRect& world, const CRect& page, int fit);

private:
    // Whether the viewport has a scene graph and draws through it.
    bool SceneDraws() const;

    CRect m_windowRect;
    CVBox3f m_worldBox;
    int m_bFit = 1;
    VViewport* m_pViewport = nullptr;
};
