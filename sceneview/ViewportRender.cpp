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

bool VViewport::ClippedTileRange(int& i0, int& i1, int& j0, int& j1) const
{
    const TileGrid& grid = m_tileGrid;
    const VWindowConversion& c = m_conversion;
    if (!m_bClipping || grid.n <= 0 || m_tiles.GetSize() != grid.n * grid.n || !std::isfinite(grid.minX) ||
        !std::isfinite(grid.minY) || !std::isfinite(grid.width) || !std::isfinite(grid.height) || grid.width <= 0 ||
        grid.height <= 0 || !(c.m_xScale > 0) || !(c.m_yScale > 0) || !std::isfinite(c.m_xOffset) ||
        !std::isfinite(c.m_yOffset))
        return false;
    // The clipping rectangle in view space (window y grows downwards), two pixels wider on
    // each side against the tiles' rounding to pixels.
    const double left = (std::min(m_clipRect.left, m_clipRect.right) - 2 - c.m_xOffset) / c.m_xScale;
    const double right = (std::max(m_clipRect.left, m_clipRect.right) + 2 - c.m_xOffset) / c.m_xScale;
    const double bottom = (c.m_yOffset - std::max(m_clipRect.top, m_clipRect.bottom) - 2) / c.m_yScale;
    const double top = (c.m_yOffset - std::min(m_clipRect.top, m_clipRect.bottom) + 2) / c.m_yScale;
    const auto span = [n = grid.n](double from, double to, double origin, double size, int& first, int& last) {
        const double a = std::floor((from - origin) / size), b = std::floor((to - origin) / size);
        first = static_cast<int>(std::clamp(a, 0.0, double(n - 1)));
        last = static_cast<int>(std::clamp(b, 0.0, double(n - 1)));
        // A rectangle wholly beyond one side meets no column there.
        if (b < 0 || a > n - 1)
            last = first - 1;
    };
    span(left, right, grid.minX, grid.width, i0, i1);
    span(bottom, top, grid.minY, grid.height, j0, j1);
    return true;
}

void VViewport::DrawTiles(int drawType)
{
    const auto drawTile = [&](VPartialViewport* tile) {
        if (CDC* pDC = m_pDrawer->DC()) {
            pDC->SelectStockObject(BLACK_BRUSH);
            pDC->SelectStockObject(BLACK_PEN);
            pDC->SelectStockObject(SYSTEM_FONT);
        }
        tile->Draw(drawType);
    };
    int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    if (!ClippedTileRange(i0, i1, j0, j1)) {
        for (VPartialViewport* tile : m_tiles)
            drawTile(tile);
        return;
    }
    // Only the tiles that can meet the clipping rectangle, in the tiles' order; the others
    // would draw nothing. Each still tests its own window rectangle.
    const int n = m_tileGrid.n;
    bool lastDrawn = false;
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            drawTile(m_tiles[i * n + j]);
            lastDrawn = i * n + j == n * n - 1;
        }
    // The stock objects stay selected as a walk over every tile leaves them.
    if (CDC* pDC = m_pDrawer->DC(); pDC && !lastDrawn) {
        pDC->SelectStockObject(BLACK_BRUSH);
        pDC->SelectStockObject(BLACK_PEN);
        pDC->SelectStockObject(SYSTEM_FONT);
    }
}

void VViewport::Render()
{
    RefreshAll();
    // The members' clipped flags are judged as the tiles reach them; flags a flagging render
    // left go, so that none stands from an earlier clipping.
    if (m_bClipFlagsSet) {
        SetAllFlags(VSA_CLIPPED, 0);
        SetAllFlags(VSA_USER_CLIPPED, 0);
        m_bClipFlagsSet = false;
    }
    struct OnDemand {
        bool& on;
        explicit OnDemand(bool& flag) : on(flag) { on = true; }
        ~OnDemand() { on = false; }
    } onDemand(m_bClipOnDemand);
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
