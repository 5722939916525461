// The tiles of a viewport and its drawing with GDI.
#include "VViewport.h"

#include "VDrawer.h"
#include "VObject.h"
#include "VPartialViewport.h"
#include "VRep.h"

#include "PValueSource.h"

#include "afxwin.h"

#include <cmath>

void VViewport::AddRep(VRep* pRep)
{
    for (VPartialViewport* tile : m_tiles)
        tile->AddRep(pRep);
}

void VViewport::RemoveRep(VRep* pRep)
{
    for (VPartialViewport* tile : m_tiles)
        tile->RemoveRep(pRep);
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
    const double w = (m_worldRect.MaxX() - m_worldRect.MinX()) / n;
    const double h = (m_worldRect.MaxY() - m_worldRect.MinY()) / n;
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
    {
        // Drawing writes no values: what the members read is kept for the frame.
        PReadFrame frame;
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
