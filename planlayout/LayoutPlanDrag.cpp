// Plan cells dragged onto a store's sections with their plan container: which the view takes
// (the plan's join level, the active layer's merchandise level and period when
// MERCH_LAYOUT_DDLIMIT is on), the size a plan gives its block, and the refusal of the layer
// limit, shown once a drag when the drag is over.
#include "Layout.h"

#include "PlanningLink.h"

#include "CubeCell.h"
#include "FactCell.h"
#include "TreeCell.h"
#include "finplan/PlanContainer.h"
#include "finplan/PlanMeasures.h"
#include "finplan/Subcube.h"

#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Preference.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr UINT kLayerRefused = 55183;       // "Error!! The selected item can't be dropped onto this Active Layer!!! "
constexpr UINT kCurrentMerchLevel = 55184;  // "- Current Merch Level is "
constexpr UINT kSelectedMerchLevel = 55185; // " and Selected item's Merch Level is "

long PlanNumber(const CCubeCell& plan, int app)
{
    return static_cast<long>(PlanMeasures::Number(&plan, CSubcube::PlanField(app)));
}

CString PlanText(const CCubeCell& plan, int app)
{
    CDV value;
    if (!plan.GetValue(CSubcube::PlanField(app), &value) || value.IsNull())
        return CString();
    return value.GetString();
}

CString LoadedString(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// The layer limit's refusal of the plan on the root's active layer; empty when the layer takes
// it, or when the active layer is not in the application's layer list.
CString LayerLimitRefusal(const CCubeCell& root, const CCubeCell& plan)
{
    long active = 0;
    ReadCellNumber(root, 80, active);
    std::vector<CPlanningLink::LayerPeriod> layers;
    if (CPlanningLink* pLink = CPlanningLink::Get())
        pLink->GetLayerPeriods(layers);
    const auto layer = std::find_if(layers.begin(), layers.end(),
                                    [active](const CPlanningLink::LayerPeriod& p) { return p.layer == active; });
    if (layer == layers.end())
        return CString();
    const CString planMerch = PlanText(plan, 933);
    const long planTimeId = PlanNumber(plan, 960), planTimeLevel = PlanNumber(plan, 362);
    CString lowest;
    lowest.Format("%d", CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5));
    const bool merchTaken = layer->merchLevel.IsEmpty() || layer->merchLevel == planMerch ||
                            (active == -1 && layer->merchLevel == "-1" && planMerch == lowest);
    const long layerTimeId = std::atol(layer->timeMember);
    const bool timeIdTaken = layerTimeId == 0 || layerTimeId == planTimeId || (active == -1 && layerTimeId == -1);
    const bool timeLevelTaken = layer->timeLevel == 0 || layer->timeLevel == planTimeLevel ||
                                (active == -1 && layer->timeLevel == -1);
    if (merchTaken && timeIdTaken && timeLevelTaken)
        return CString();
    CString message = LoadedString(kLayerRefused) + "\n";
    if (!merchTaken)
        message += LoadedString(kCurrentMerchLevel) + layer->merchLevel + LoadedString(kSelectedMerchLevel) + planMerch + "\n";
    CString line;
    if (!timeIdTaken) {
        line.Format("- Current Time Id is %d and Selected item's Time Id is %d \n", static_cast<int>(layerTimeId),
                    static_cast<int>(planTimeId));
        message += line;
    }
    if (!timeLevelTaken) {
        line.Format("- Current Time Level is %d and Selected item's Time Level is %d \n",
                    static_cast<int>(layer->timeLevel), static_cast<int>(planTimeLevel));
        message += line;
    }
    return message;
}

void SetCellNumber(CCubeCell& cell, int app, double value)
{
    const WORD field =
        CFieldIdConv::AppField2MapField(static_cast<WORD>(app), cell.GetHierarchyLevel(), ENTITY_LOCATION);
    if (!field)
        return;
    CDV dv(DV_DOUBLE);
    dv.SetNum(value);
    cell.SetValue(field, &dv);
}

}  // namespace

bool CLayout::MerchDropCheck()
{
    long active = 0;
    if (m_pRootCell)
        ReadCellNumber(*m_pRootCell, 80, active);
    if (active == -1 || active > 1)
        return true;
    return CPreference::GetSetting("MERCH_LAYOUT_DDLIMIT", 0) == 0;
}

bool CLayout::TakesPlanDrag(const CCubeCell* pPlan, const CPlanContainer* pContainer)
{
    if (!pPlan || !m_pRootCell)
        return false;
    if (CPreference::GetSetting("MERCH_LAYOUT_DDLIMIT", 0) != 0) {
        const CString refusal = LayerLimitRefusal(*m_pRootCell, *pPlan);
        if (!refusal.IsEmpty()) {
            RefuseDragAfterwards(refusal);
            return false;
        }
    }
    // Without its container (a plan cell of the first format) the plan cannot be joined.
    const auto* pFact = dynamic_cast<const CFactCell*>(pPlan);
    return pFact && pContainer && !pFact->IsLocationJoinCell() && MerchDropCheck() &&
           pContainer->CanMakeJoin(*pFact, DIM_MERCHANDISE);
}

void CLayout::RefuseDragAfterwards(const CString& message)
{
    ReleaseCapture();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    m_strDragRefusal = message;
    // A box inside the desktop's drag loop would stop it: the message waits in the queue, which
    // the drag loop does not read, and shows once however often the drag enters again.
    if (!m_bDragRefusalPosted && PostMessage(kShowDragRefusal))
        m_bDragRefusalPosted = 1;
}

LRESULT CLayout::OnShowDragRefusal(WPARAM, LPARAM)
{
    m_bDragRefusalPosted = 0;
    const CString message = m_strDragRefusal;
    m_strDragRefusal.Empty();
    if (!message.IsEmpty())
        AfxMessageBox(message, MB_OK);
    return 0;
}

void CLayout::SizeFromPlan(CCubeCell& block, CCubeCell& plan)
{
    const int sizes[] = {17, 19, 18};
    double kept[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        block.GetDoubleValue(static_cast<WORD>(sizes[i]), &kept[i]);
    CCubeCell::CopySharedAttributes(&plan, &block, 0);
    const WORD width = PlanNumber(plan, 362) == 50 ? 15120 : 15121;
    SetCellNumber(block, 17, PlanMeasures::Number(&plan, width));
    POSITION pos = nullptr;
    for (CCubeCell* pLinked = plan.GetFirstSingleLink(pos); pLinked; pLinked = plan.GetNextSingleLink(pos))
        if (dynamic_cast<CTreeCell*>(pLinked)) {
            CCubeCell::CopySharedAttributes(pLinked, &block, 0);
            break;
        }
    for (int i = 0; i < 3; ++i) {
        double now = 0;
        block.GetDoubleValue(static_cast<WORD>(sizes[i]), &now);
        if (now == 0)
            SetCellNumber(block, sizes[i], kept[i]);
    }
}
