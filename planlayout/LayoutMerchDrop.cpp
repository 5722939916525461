// Plan cells dragged with their plan container, and merchandise members dragged from the view's
// Map Merchandise to Section window, onto a section: each becomes a merchandise block of the
// view's active layer associated with that section, one "Drop from MLP" command each; a plan's
// block is sized from the plan and joined to it, a member's sized from the section by the
// window's percentage and given the active layer's period.
#include "Layout.h"

#include "MapMerchToSectionDlg.h"
#include "PlanningLink.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FactCell.h"
#include "FieldIdConv.h"
#include "finplan/PlanContainer.h"
#include "ModelServices.h"
#include "Request.h"

#include "AppOptions.h"
#include "DV.h"

#include "MVector.h"

#include "VViewport.h"

#include <atomic>
#include <cstdlib>
#include <vector>

namespace {

// Turns each dropped member into a new section-level block. MerchDrop finds the target section
// under the point, fills an add request with position, size and merchandise fields, applies it
// under its own command, and then writes the id and layer straight to the new cell. Association
// with the section and the join to the plan come last, because they need a block that exists. A
// member that fails at one step is skipped and the loop goes on with the next. The fields written
// here are the ones by which GetLinkedMerchandise and GetLinkedMerchantise later find the block.
constexpr UINT kNoMerchLayer = 22225;  // "The active layer is not a valid merchandise layer. ..."
constexpr UINT kDropFromPlanName = 55181;  // "Drop from MLP"

WORD BlockField(int app) { return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_SECTION, ENTITY_LOCATION); }

// A field that does not map at the section level gives 0 and is passed over without an error, so
// the other values of the block still go in.
void SetBlockNumber(CRequest& request, int item, int app, double value)
{
    if (const WORD field = BlockField(app)) {
        CDV dv(DV_DOUBLE);
        dv.SetNum(value);
        request.SetNewValue(item, field, &dv);
    }
}

// A period value of the layer (text, empty for none) on the block.
void SetBlockPeriod(CRequest& request, int item, int app, const CString& value)
{
    const WORD field = BlockField(app);
    if (!field)
        return;
    CDV dv(DV_LONG);
    if (value.IsEmpty())
        dv.SetNull();
    else
        dv.SetNum(std::atol(value));
    request.SetNewValue(item, field, &dv);
}

// A value that cannot be read counts as 0 if the cell leaves the variable alone, so callers must
// not take 0 as proof that a size was set.
double CellNumber(const CCubeCell& cell, int app)
{
    double value = 0;
    cell.GetDoubleValue(static_cast<WORD>(app), &value);
    return value;
}

}  // namespace

// The counter is shared by all views and is atomic, so two callers never draw the same number
// until it wraps. The first caller gets 1, since the old value is returned.
std::uint32_t CLayout::NextDropViewId()
{
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

void CLayout::OnMapMerchToSection()
{
    if (!m_pMapMerchDlg) {
        auto* pDialog = new CMapMerchToSectionDlg(this, m_strActiveLayerName);
        // On failure the member pointer is still null, so the next command tries again with a new
        // dialog. Once stored, the same dialog is shown again and keeps its state.
        if (!pDialog->CreateForView()) {
            delete pDialog;
            return;
        }
        m_pMapMerchDlg = pDialog;
    } else {
        m_pMapMerchDlg->ShowWindow(SW_SHOW);
    }
    m_bMapMerchDlgShown = 1;
}

int CLayout::MerchDrop(const std::vector<CCubeCell*>& members, const std::vector<CPlanContainer*>& containers,
                       CPoint point)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !m_pViewport || !m_pRootCell || members.empty())
        return 0;
    long active = 0;
    ReadCellNumber(*m_pRootCell, 80, active);
    // A merchandise drag needs an active layer of 2 or more, since layer 1 holds the sections that
    // receive the blocks. A plan drag is not held to this.
    if (m_bMerchDrag && active <= 1) {
        CString text;
        text.LoadString(kNoMerchLayer);
        AfxMessageBox(text, MB_OK);
        return 0;
    }
    // The container: the last layer-1 cell under the point.
    const CCubeCell* pContainer = nullptr;
    {
        CObList hits;
        m_pViewport->GetCellsAtPoint(point, hits);
        // Walks the hits from the tail and stops at the first cell on layer 1. With none under the
        // point pContainer stays null, and the blocks are still added but get no association.
        for (POSITION pos = hits.GetTailPosition(); pos && !pContainer;) {
            const auto* pCell = dynamic_cast<const CCubeCell*>(hits.GetPrev(pos));
            long layer = 0;
            if (pCell && ReadCellNumber(*pCell, 79, layer) && layer == 1)
                pContainer = pCell;
        }
    }
    // The full section is the default; the window's percentage counts only while the window exists
    // and is marked as shown.
    double percent = 100;
    if (m_pMapMerchDlg && m_bMapMerchDlgShown && m_pMapMerchDlg->GetSafeHwnd())
        percent = m_pMapMerchDlg->GetPercentOfSection();
    const CPlanningLink::LayerPeriod* pLayer = nullptr;
    std::vector<CPlanningLink::LayerPeriod> layers;
    if (CPlanningLink* pLink = CPlanningLink::Get())
        pLink->GetLayerPeriods(layers);
    // pLayer points into the vector, so layers must stay unchanged until the loop over the members
    // is done.
    for (const CPlanningLink::LayerPeriod& layer : layers)
        if (layer.layer == active && !pLayer)
            pLayer = &layer;
    const MVector3D at = m_pViewport->GetRootCoordinates(point);
    // Once a block's association is refused, the plans of the blocks after it are not joined.
    int association = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        CCubeCell* pMember = members[i];
        // Containers are paired with members by index. The list may be shorter, and a member
        // beyond its end gets no join.
        CPlanContainer* pPlanContainer = i < containers.size() ? containers[i] : nullptr;
        CRequest request(pDoc);
        const CCubeCell* pParent = pContainer ? dynamic_cast<const CCubeCell*>(pContainer->GetParent()) : nullptr;
        // The block is to stand beside the section, not inside it, so the section's parent is the
        // root of the request.
        request.SetRootContainer(pParent ? pParent : m_pRootCell);
        const int item = request.AppendAddItem(HL_SECTION, ENTITY_LOCATION, nullptr, 0);
        auto* pBlock = item >= 0 ? const_cast<CCubeCell*>(request.GetNewCell(item)) : nullptr;
        if (!pBlock)
            continue;
        SetBlockNumber(request, item, 14, at.x);
        SetBlockNumber(request, item, 15, at.y);
        SetBlockNumber(request, item, 16, at.z);
        if (m_bPlanDrag) {
            SizeFromPlan(*pBlock, *pMember);
            for (int size : {17, 19, 18})
                SetBlockNumber(request, item, size, CellNumber(*pBlock, size));
        }
        if (m_bMerchDrag) {
            CCubeCell::CopySharedAttributes(pMember, pBlock, 0);
            if (pContainer) {
                // A section with 2.0 in field 17 and a percentage of 50 gives a block of 2.0 * 50
                // / 100 = 1.0.
                SetBlockNumber(request, item, 17, CellNumber(*pContainer, 17) * percent / 100);
                SetBlockNumber(request, item, 19, CellNumber(*pContainer, 19) * 0.75);
            }
            SetBlockNumber(request, item, 18, 0.0254);
            // Member levels are stored less 10, so a member at level 12 is written as 2.
            // GetLinkedMerchandise puts this number into the column name of its condition.
            SetBlockNumber(request, item, 933, pMember->GetHierarchyLevel() - 10);
            SetBlockNumber(request, item, 202, CellNumber(*pMember, 202));
            if (const WORD field = BlockField(73)) {
                CDV name(DV_TEXT);
                name.SetString(pMember->GetStringValue(201));
                request.SetNewValue(item, field, &name);
            }
            if (pLayer) {
                SetBlockPeriod(request, item, 960, pLayer->timeMember);
                CString level;
                // A time level of 0 leaves the text empty, and SetBlockPeriod then writes a null
                // instead of a zero.
                if (pLayer->timeLevel != 0)
                    level.Format("%ld", pLayer->timeLevel);
                SetBlockPeriod(request, item, 362, level);
            }
        }
        pBlock->Refresh();
        if (auto* pFrame = dynamic_cast<CMDIChildWnd*>(GetParentFrame()))
            pFrame->MDIActivate();
        CString commandName;
        commandName.LoadString(kDropFromPlanName);
        auto* pCommand = new CUserCommand(commandName, pDoc);
        if (!pDoc->RequestApply(request, new CUnitCommandItem("MoveObject", pCommand))) {
            // The history owns a command it has taken in; one it has not is still ours to free.
            if (!pCommand->IsInHistory())
                delete pCommand;
            continue;
        }
        CDV id(DV_TEXT);
        id.SetString(pBlock->GetStringValue(1));
        pBlock->SetValue(BlockField(67), &id);
        if (CAppOptions::LayeringOn() && m_nCurrentLevel <= HL_SECTION) {
            CDV layer(DV_LONG);
            layer.SetNum(active);
            pBlock->SetValue(BlockField(79), &layer);
        }
        int isNull = 1;
        // Two results are tested: whether the null state could be read, and whether field 202
        // holds a value. A block without a merchandise member is left in place with no
        // association.
        if (pContainer && pBlock->IsNull(202, isNull) && !isNull) {
            // A block that the section refuses, or whose association was declined, goes again.
            association = IsValidMerchMember(pBlock, pContainer) ? DoAssociation(pBlock, pContainer, pCommand) : -101;
            if (association == -101) {
                TakeBackCommand(pCommand);
                // The block has been taken back, so the join and the lock below must not touch it.
                continue;
            }
        }
        if (pPlanContainer && association != -101)
            if (auto* pFact = dynamic_cast<CFactCell*>(pMember))
                pPlanContainer->MakeCFactJoin(DIM_MERCHANDISE, pFact, pBlock, 1);
        LockMLPifNeeded(pBlock);
    }
    Invalidate(TRUE);
    UpdateWindow();
    return 1;
}
