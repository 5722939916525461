// The tiles of a viewport and its drawing with GDI.
#include "VViewport.h"

#include "VDrawer.h"
#include "VPenSelector.h"
#include "VObject.h"
#include "VPartialViewport.h"
#include "VRep.h"

#include "PValueSource.h"

#include "afxwin.h"
#include "gdi/PaintRun.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

void VViewport::AddRep(VRep* pRep)
{
    if (m_bRebuildingAll)
        return;
    const TileGrid& grid = m_tileGrid;
    const MBoundingRect box = pRep->GetBoundingBox().GetRect();
    const bool gridded = grid.n > 0 && m_tiles.GetSize() == grid.n * grid.n && std::isfinite(grid.width) &&
                         std::isfinite(grid.height) && grid.width > 0 && grid.height > 0 && box.IsValid() &&
                         std::isfinite(box.MinX() + box.MaxX() + box.MinY() + box.MaxY());
    if (!gridded) {
        m_repTiles.erase(pRep);
        for (VPartialViewport* tile : m_tiles)
            tile->AddRep(pRep);
        return;
    }
    // Only the tiles of the grid cells the box spans (one more on each side against rounding)
    // can take it; each still tests the box itself, in the tiles' order.
    const auto span = [n = grid.n](double from, double to, double origin, double size) {
        const double first = std::floor((from - origin) / size) - 1, last = std::floor((to - origin) / size) + 1;
        return std::pair<int, int>(static_cast<int>(std::clamp(first, 0.0, double(n - 1))),
                                   static_cast<int>(std::clamp(last, 0.0, double(n - 1))));
    };
    const auto [i0, i1] = span(box.MinX(), box.MaxX(), grid.minX, grid.width);
    const auto [j0, j1] = span(box.MinY(), box.MaxY(), grid.minY, grid.height);
    std::vector<int>& listed = m_repTiles[pRep];
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            m_tiles[i * grid.n + j]->AddRep(pRep);
            listed.push_back(i * grid.n + j);
        }
}

void VViewport::RemoveRep(VRep* pRep)
{
    if (m_bRebuildingAll)
        return;
    const auto found = m_repTiles.find(pRep);
    if (found == m_repTiles.end()) {
        for (VPartialViewport* tile : m_tiles)
            tile->RemoveRep(pRep);
        return;
    }
    // Each tile once, in the tiles' order, as the walk over all of them would.
    std::vector<int> tiles = std::move(found->second);
    m_repTiles.erase(found);
    std::sort(tiles.begin(), tiles.end());
    tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
    for (const int i : tiles)
        if (i < m_tiles.GetSize())
            m_tiles[i]->RemoveRep(pRep);
}

int VViewport::GetBestNumSubdivisions() const
{
    if (m_bUseTalu || (m_pDC && m_pDC->IsPrinting()))
        return 1;
    const int perSide = static_cast<int>(std::sqrt(static_cast<double>(m_reps.GetSize()))) / 3;
    return perSide < 1 ? 1 : perSide;
}

void VViewport::ResetSubdivisions()
{
    const int n = GetBestNumSubdivisions();
    m_nSubdivisions = n;
    m_tiles.DeleteAll();
    m_repTiles.clear();
    const double w = (m_worldRect.MaxX() - m_worldRect.MinX()) / n;
    const double h = (m_worldRect.MaxY() - m_worldRect.MinY()) / n;
    m_tileGrid = TileGrid{m_worldRect.MinX(), m_worldRect.MinY(), w, h, n};
    double x = m_worldRect.MinX();
    for (int i = 0; i < n; ++i, x += w) {
        double y = m_worldRect.MinY();
        for (int j = 0; j < n; ++j, y += h)
            m_tiles.Add(new VPartialViewport(*this, MBoundingRect(x, y, x + w, y + h)));
    }
    for (VRep* rep : m_reps)
        AddRep(rep);
    m_bSubdivisionsDirty = 0;
}

void VViewport::SetClippedFlags()
{
    SetAllFlags(VSA_CLIPPED, 0);
    if (m_bClipping)
        SetOutsideRectangleFlag(m_clipRect, VSA_CLIPPED, 1);
    if (m_bPartialRedraw) {
        SetAllFlags(VSA_USER_CLIPPED, 0);
        if (m_bUserClipping)
            SetOutsideRectangleFlag(m_userClipRect, VSA_USER_CLIPPED, 1);
    }
}

void VViewport::DrawTiles(int drawType)
{
    for (VPartialViewport* tile : m_tiles) {
        if (CDC* pDC = m_pDrawer->DC()) {
            pDC->SelectStockObject(BLACK_BRUSH);
            pDC->SelectStockObject(BLACK_PEN);
            pDC->SelectStockObject(SYSTEM_FONT);
        }
        tile->Draw(drawType);
    }
}

void VViewport::Render()
{
    RefreshAll();
    SetClippedFlags();
    m_pDrawer->BeginFrame();
    m_pDrawer->PenSelector().StartFrame();
    {
        // Drawing writes no values: what the members read is kept for the frame.
        PReadFrame frame;
        // Thousands of small figures: one painter over the surface for all of them, and the
        // window shown once at the end.
        std::optional<CDCPaintRun> run;
        if (CDC* pDC = m_pDrawer->DC())
            run.emplace(pDC);
        DrawTiles(PVP_ALL);
    }
    m_pDrawer->FlushMemory();
}

VObject* VViewport::GetBackReference(const CPoint& point)
{
    RefreshAll();
    for (VPartialViewport* tile : m_tiles) {
        if (VRep* rep = tile->GetBackReference(point))
            return rep->GetVObject();
    }
    return nullptr;
}

void VViewport::GetCellsAtPoint(const CPoint& point, CObList& cells)
{
    RefreshAll();
    for (VPartialViewport* tile : m_tiles) {
        tile->GetCellsAtPoint(point, cells);
        if (!cells.IsEmpty())
            return;
    }
}
