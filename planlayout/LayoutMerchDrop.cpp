// Merchandise members dragged from the view's Map Merchandise to Section window onto a section:
// each becomes a merchandise block of the view's active layer, sized from the section under the
// drop point by the window's percentage and associated with that section, one "Drop from MLP"
// command each.
#include "Layout.h"

#include "MapMerchToSectionDlg.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Request.h"

#include "AppOptions.h"
#include "DV.h"

#include "MVector.h"

#include "VViewport.h"

#include <atomic>
#include <vector>

namespace {

constexpr UINT kNoMerchLayer = 22225;  // "The active layer is not a valid merchandise layer. ..."
constexpr UINT kDropFromPlanName = 55181;  // "Drop from MLP"

WORD BlockField(int app) { return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_SECTION, ENTITY_LOCATION); }

void SetBlockNumber(CRequest& request, int item, int app, double value)
{
    if (const WORD field = BlockField(app)) {
        CDV dv(DV_DOUBLE);
        dv.SetNum(value);
        request.SetNewValue(item, field, &dv);
    }
}

double CellNumber(const CCubeCell& cell, int app)
{
    double value = 0;
    cell.GetDoubleValue(static_cast<WORD>(app), &value);
    return value;
}

}  // namespace

std::uint32_t CLayout::NextDropViewId()
{
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

void CLayout::OnMapMerchToSection()
{
    if (!m_pMapMerchDlg) {
        auto* pDialog = new CMapMerchToSectionDlg(this, m_strActiveLayerName);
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

int CLayout::MerchDrop(const std::vector<CCubeCell*>& members, CPoint point)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !m_pViewport || !m_pRootCell || members.empty())
        return 0;
    long active = 0;
    ReadCellNumber(*m_pRootCell, 80, active);
    if (active <= 1) {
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
        for (POSITION pos = hits.GetTailPosition(); pos && !pContainer;) {
            const auto* pCell = dynamic_cast<const CCubeCell*>(hits.GetPrev(pos));
            long layer = 0;
            if (pCell && ReadCellNumber(*pCell, 79, layer) && layer == 1)
                pContainer = pCell;
        }
    }
    double percent = 100;
    if (m_pMapMerchDlg && m_bMapMerchDlgShown && m_pMapMerchDlg->GetSafeHwnd())
        percent = m_pMapMerchDlg->GetPercentOfSection();
    const MVector3D at = m_pViewport->GetRootCoordinates(point);
    for (CCubeCell* pMember : members) {
        CRequest request(pDoc);
        const CCubeCell* pParent = pContainer ? dynamic_cast<const CCubeCell*>(pContainer->GetParent()) : nullptr;
        request.SetRootContainer(pParent ? pParent : m_pRootCell);
        const int item = request.AppendAddItem(HL_SECTION, ENTITY_LOCATION, nullptr, 0);
        auto* pBlock = item >= 0 ? const_cast<CCubeCell*>(request.GetNewCell(item)) : nullptr;
        if (!pBlock)
            continue;
        SetBlockNumber(request, item, 14, at.x);
        SetBlockNumber(request, item, 15, at.y);
        SetBlockNumber(request, item, 16, at.z);
        CCubeCell::CopySharedAttributes(pMember, pBlock, 0);
        if (pContainer) {
            SetBlockNumber(request, item, 17, CellNumber(*pContainer, 17) * percent / 100);
            SetBlockNumber(request, item, 19, CellNumber(*pContainer, 19) * 0.75);
        }
        SetBlockNumber(request, item, 18, 0.0254);
        SetBlockNumber(request, item, 933, pMember->GetHierarchyLevel() - 10);
        SetBlockNumber(request, item, 202, CellNumber(*pMember, 202));
        if (const WORD field = BlockField(73)) {
            CDV name(DV_TEXT);
            name.SetString(pMember->GetStringValue(201));
            request.SetNewValue(item, field, &name);
        }
        pBlock->Refresh();
        if (auto* pFrame = dynamic_cast<CMDIChildWnd*>(GetParentFrame()))
            pFrame->MDIActivate();
        CString commandName;
        commandName.LoadString(kDropFromPlanName);
        auto* pCommand = new CUserCommand(commandName, pDoc);
        if (!pDoc->RequestApply(request, new CUnitCommandItem("MoveObject", pCommand))) {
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
        if (pContainer && pBlock->IsNull(202, isNull) && !isNull) {
            const bool valid = IsValidMerchMember(pBlock, pContainer) != 0;
            // A block that the section refuses, or whose association was declined, goes again.
            if (!valid || DoAssociation(pBlock, pContainer, pCommand) == -101)
                TakeBackCommand(pCommand);
        }
    }
    Invalidate(TRUE);
    UpdateWindow();
    return 1;
}
