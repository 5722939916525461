// The viewport's scene graph: made for a render area from the tiles' members, level by level.
#include "TaluSceneGraph.h"
#include "VObject.h"
#include "VPartialViewport.h"
#include "VRep.h"
#include "VViewport.h"

#include "CubeCell.h"

#include "PObject.h"

namespace {

const WORD kSceneDisplayFlag = 439;

}  // namespace

void VViewport::CreateTaluSceneGraph(CVGLRenderArea* renderArea, int projection, int drawStyle, int fontStyle,
                                     float scaleFactor, int, double labelSizeFactor)
{
    if (Dirty())
        RefreshAll();
    DeleteTaluSceneGraph();
    m_pTaluSceneGraph = new TaluSceneGraph(renderArea, static_cast<TaluProjection>(projection), drawStyle, fontStyle,
                                           scaleFactor);
    m_pTaluSceneGraph->SetMinBitmapFontLabelSizeFactor(labelSizeFactor);
    m_conversion.SetViewport(this);
    for (INT_PTR i = 0; i < m_tiles.GetSize(); ++i)
        m_tiles[i]->CreateTaluSceneGraph(PVP_ALL);
}

void VViewport::DeleteTaluSceneGraph()
{
    delete m_pTaluSceneGraph;
    m_pTaluSceneGraph = nullptr;
}

VObject* VViewport::GetTaluSelectedObject(const CPoint& point, int unused, int width, int height)
{
    return m_pTaluSceneGraph ? m_pTaluSceneGraph->GetSelectedVObject(point, unused, width, height) : nullptr;
}

void VViewport::UnselectTaluObject(VObject* object)
{
    if (m_pTaluSceneGraph)
        m_pTaluSceneGraph->UnSetHighlight(object);
}

void VViewport::UnselectTaluObjects()
{
    if (m_pTaluSceneGraph)
        m_pTaluSceneGraph->UnSetHighlight();
}

void VPartialViewport::CreateTaluSceneGraph(int)
{
    const VObject* root = m_viewport.Root();
    const CCubeCell* rootCell = root ? root->Cell() : nullptr;
    if (!rootCell)
        return;
    const int start = rootCell->GetHierarchyLevel() >= 1 ? rootCell->GetHierarchyLevel() : 1;
    for (int level = start; level <= HL_PRODUCT; ++level) {
        for (POSITION pos = m_reps.GetHeadPosition(); pos; m_reps.GetNext(pos)) {
            VRep* rep = m_reps.RepAt(pos);
            VObject* object = rep ? rep->GetVObject() : nullptr;
            if (!object || object->GetAttribute(VSA_CLIPPED | VSA_HIDDEN))
                continue;
            const CCubeCell* cell = object->Cell();
            if (cell) {
                if (cell->GetHierarchyLevel() != level)
                    continue;
                const PObject* physical = cell->GetPObject();
                if (physical && !(physical->m_dwFlags & PObject::flagDisplayable))
                    continue;
                if (level == HL_PRODUCT && cell->GetIntValue(kSceneDisplayFlag) == 0)
                    continue;
            } else if (level != start || object->Is_Associate_PrintSpecific_FOverlayTextItem()) {
                continue;
            }
            rep->CreateTaluObject(&m_viewport.Drawer());
        }
    }
}
