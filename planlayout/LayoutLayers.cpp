// The layer commands of the layout view: layering on and off, the active layer of the root
// (field 80) from the View menu or a linked plan grid, the layer of the selected objects
// (field 79) from the context menu, and the layer selection dialog.
#include "Layout.h"
#include "LayerSelectDlg.h"
#include "LayoutShell.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Request.h"
#include "ViewHints.h"

#include "AppOptions.h"
#include "DV.h"
#include "Preference.h"

#include "VAttributes.h"
#include "VObject.h"
#include "VViewport.h"

#include "afxwin.h"

namespace {

// Keeps three things in step: the layer numbers stored in the cells, the layer id and name
// remembered by the view, and the label flags of the viewport. A menu or popup id is looked up in
// the shell's layer list. An active layer then goes through MakeLayerActive, which writes it to
// the root by a change request and lets MarkLayerLabels show or hide the children's labels. An
// object layer is written by one request per selected cell, gathered in a single command. The
// update handlers use the same lookup to check the menu items.
constexpr UINT kAllLayerMenuId = 5101;

// Compares the id with the popup ids or the menu ids of the shell's list, as popup says, and
// copies out the first match. An id of 0 is refused before the search, so a layer whose own id is
// 0 cannot match by accident. When nothing matches, found keeps what the caller had in it.
bool FindLayerBy(UINT id, bool popup, CLayoutShell::LayerItem& found)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell || id == 0)
        return false;
    std::vector<CLayoutShell::LayerItem> layers;
    pShell->GetLayerItems(layers);
    for (const CLayoutShell::LayerItem& layer : layers)
        if ((popup ? layer.popupId : layer.menuId) == id) {
            found = layer;
            return true;
        }
    return false;
}

// The field number depends on the hierarchy level, so it is mapped from the level of the very cell
// that the item changes. Passing another cell here could write a different field.
void SetLayerValue(CRequest& request, int item, const CCubeCell* pCell, int app, long layer)
{
    CDV value(DV_LONG);
    value.SetNum(layer);
    request.SetNewValue(item, CFieldIdConv::AppField2MapField(app, pCell->GetHierarchyLevel(), 0), &value);
}

}  // namespace

// Works on the direct children of the root that have an object in the viewport. With active layer
// 3, a child on layer 5 loses its label, while children on layer 3 or layer 0 keep theirs.
void CLayout::MarkLayerLabels()
{
    if (!m_pViewport || !m_pRootCell)
        return;
    // In the other view modes the layers are not compared and on stays 1, so a label hidden in
    // wireframe comes back when this runs after a mode change.
    const bool byLayer = m_nViewMode == LAYOUT_VIEW_WIREFRAME || m_nViewMode == LAYOUT_VIEW_LINESHAPE;
    long active = 0;
    const bool activeSet = ReadCellNumber(*m_pRootCell, 80, active);
    POSITION pos = nullptr;
    for (CRelative* p = m_pRootCell->GetFirstChild(pos); p; p = m_pRootCell->GetNextChild(pos)) {
        const auto* pChild = dynamic_cast<const CCubeCell*>(p);
        if (!pChild || !m_pViewport->ViewObject(pChild))
            continue;
        int on = 1;
        if (byLayer) {
            long layer = 0;
            const bool layerSet = ReadCellNumber(*pChild, 79, layer);
            // A null on either side, or the same layer, shows the label; two differing
            // layers that are both set hide it.
            if (activeSet && layerSet && layer != active && layer != 0 && active != 0)
                on = 0;
        }
        m_pViewport->SetFlag(pChild, VSA_LABEL, on);
    }
}

void CLayout::SetAllLayerLabels()
{
    if (!m_pViewport || !m_pRootCell)
        return;
    POSITION pos = nullptr;
    for (CRelative* p = m_pRootCell->GetFirstChild(pos); p; p = m_pRootCell->GetNextChild(pos))
        if (const auto* pChild = dynamic_cast<const CCubeCell*>(p); pChild && m_pViewport->ViewObject(pChild))
            m_pViewport->SetFlag(pChild, VSA_LABEL, 1);
}

// True means that there was a document and a root to work on; the result of the request itself is
// not passed on. The request carries no command item, so unlike a change of an object's layer it
// is not gathered in a user command.
bool CLayout::MakeLayerActive(long id, const CString& name)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !m_pRootCell)
        return false;
    m_nActiveLayerId = id;
    m_strActiveLayerName = name;
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    SetLayerValue(request, request.AppendChangeItem(m_pRootCell), m_pRootCell, 80, id);
    CWaitCursor wait;
    pDoc->RequestApply(request);
    // Must follow the request, because the labels are worked out from field 80 as it now stands in
    // the root cell.
    MarkLayerLabels();
    if (m_pViewport)
        m_pViewport->UpdateObject(*m_pRootCell);
    return true;
}

// Takes the layer's own id, not its menu id. Unlike the menu path it neither sets
// m_nLastActiveLayer nor sends a message to the plan grid.
void CLayout::OnActiveLayer(int layerId)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell)
        return;
    std::vector<CLayoutShell::LayerItem> layers;
    pShell->GetLayerItems(layers);
    for (const CLayoutShell::LayerItem& layer : layers)
        if (layer.id == layerId) {
            MakeLayerActive(layer.id, layer.name);
            return;
        }
}

void CLayout::OnActiveLayerUsingMenuId(UINT menuId)
{
    CLayoutShell::LayerItem layer;
    if (!FindLayerBy(menuId, false, layer) || !MakeLayerActive(layer.id, layer.name))
        return;
    m_nLastActiveLayer = layer.id;
    // The view pointer may outlive its window, so the handle is tested first. SendMessage returns
    // after the grid has handled the new layer.
    if (m_pPlanGridView && ::IsWindow(m_pPlanGridView->GetSafeHwnd()) &&
        CString(m_pPlanGridView->GetRuntimeClass()->m_lpszClassName).CompareNoCase("CFPTabgridView") == 0)
        m_pPlanGridView->SendMessage(WM_USER + 500, static_cast<WPARAM>(layer.id), 0);
}

void CLayout::OnUpdateActiveLayerUsingMenuId(CCmdUI* pCmdUI, UINT menuId)
{
    if (m_bReadOnlyPlanogram || m_bReadOnlyLevel) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(CAppOptions::LayeringOn() && m_nRootLevel < HL_SECTION && m_pRootCell);
    CLayoutShell::LayerItem layer;
    long active = 0;
    if (m_pRootCell)
        ReadCellNumber(*m_pRootCell, 80, active);
    // The check follows the layer stored in the root, not m_nActiveLayerId, so it is right even
    // when the field was changed by another route.
    pCmdUI->SetCheck(m_pRootCell && FindLayerBy(menuId, false, layer) && layer.id == active);
}

void CLayout::OnItemLayerUsingPopupId(UINT popupId)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !m_pRootCell || m_SelectObjectList.IsEmpty() || m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return;
    CLayoutShell::LayerItem layer;
    if (!FindLayerBy(popupId, true, layer))
        return;
    m_nItemLayerId = layer.id;
    m_strItemLayerName = layer.name;
    if (m_bActiveLayer) {
        // The right click hit empty space: the root itself takes the layer.
        CRequest request(pDoc);
        request.SetRootContainer(m_pRootCell);
        SetLayerValue(request, request.AppendChangeItem(m_pRootCell), m_pRootCell, 79, layer.id);
        pDoc->RequestApply(request);
        m_SelectObjectList.UnselectObjects(false);
        return;
    }
    // The cells are copied out first, so the loop below does not depend on the selection list
    // while requests are applied.
    std::vector<const CCubeCell*> cells;
    for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;)
        if (const VObject* pObject = m_SelectObjectList.GetNextObject(pos); pObject && pObject->Cell())
            cells.push_back(pObject->Cell());
    CString name;
    name.LoadString(55187);
    auto* pCommand = new CUserCommand(name, pDoc);
    for (const CCubeCell* pCell : cells) {
        // Read before the request overwrites field 79; ReassociateAfterLayerMove needs the layer
        // the object came from.
        long oldLayer = 0;
        ReadCellNumber(*pCell, 79, oldLayer);
        CRequest request(pDoc);
        request.SetRootContainer(m_pRootCell);
        SetLayerValue(request, request.AppendChangeItem(pCell), pCell, 79, layer.id);
        {
            CWaitCursor wait;
            pDoc->RequestApply(request, new CUnitCommandItem("MoveObject", pCommand));
        }
        // Declined for lack of room: the command is taken back, the other objects stay.
        if (ReassociateAfterLayerMove(pCell, oldLayer, pCommand) == -101)
            break;
    }
    if (pCommand->IsEmpty()) {
        pDoc->GetHistory()->RemoveCommand(pCommand);
        delete pCommand;
    } else if (!pCommand->IsInHistory()) {
        delete pCommand;
    }
    // Objects that have just left the active layer do not stay selected. With active layer 2,
    // choosing layer 3 clears the selection, while choosing 2 or 0 keeps it.
    if (CAppOptions::LayeringOn()) {
        long active = 0;
        if (ReadCellNumber(*m_pRootCell, 80, active) && active != 0 && layer.id != 0 && layer.id != active)
            m_SelectObjectList.UnselectObjects(false);
    }
    pDoc->SetModifiedFlag(TRUE);
}

void CLayout::OnUpdateItemLayerUsingPopupId(CCmdUI* pCmdUI, UINT popupId)
{
    if (m_bReadOnlyPlanogram || m_bReadOnlyLevel || m_nRootLevel > HL_LOCATION6) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    // Several objects may lie on different layers, so no single layer is checked for them.
    if (m_SelectObjectList.GetCount() >= 2) {
        pCmdUI->SetCheck(0);
        return;
    }
    const VObject* pFirst = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pCell = pFirst ? pFirst->Cell() : nullptr;
    CLayoutShell::LayerItem layer;
    if (m_SelectObjectList.m_SelectionType != SELECTION_CELLS || !pCell || !FindLayerBy(popupId, true, layer)) {
        pCmdUI->SetCheck(0);
        return;
    }
    const CCubeCell* pCompared = m_bActiveLayer ? m_pRootCell : pCell;
    long value = 0;
    if (pCompared)
        ReadCellNumber(*pCompared, 79, value);
    pCmdUI->SetCheck(pCompared && value == layer.id);
}

void CLayout::OnActiveLayerRange(UINT id) { OnActiveLayerUsingMenuId(id); }
void CLayout::OnUpdateActiveLayerRange(CCmdUI* pCmdUI) { OnUpdateActiveLayerUsingMenuId(pCmdUI, pCmdUI->m_nID); }
void CLayout::OnItemLayerRange(UINT id) { OnItemLayerUsingPopupId(id); }
void CLayout::OnUpdateItemLayerRange(CCmdUI* pCmdUI) { OnUpdateItemLayerUsingPopupId(pCmdUI, pCmdUI->m_nID); }

LRESULT CLayout::OnLayerChanged(WPARAM wParam, LPARAM)
{
    OnActiveLayerUsingMenuId(static_cast<UINT>(wParam));
    return 0;
}

// The option is flipped first, and the later LayeringOn call therefore reads the new state.
// Without a root the option still changes, but there are no labels to bring up to date.
void CLayout::OnOptionsSetLayering()
{
    CAppOptions::SetLayering(!CAppOptions::LayeringOn());
    if (!m_pRootCell)
        return;
    if (CAppOptions::LayeringOn()) {
        MarkLayerLabels();
        if (m_pViewport)
            m_pViewport->UpdateObject(*m_pRootCell);
        if (CCubeDoc* pDoc = CModelServices::GlobalDocument()) {
            pDoc->SetModifiedFlag(TRUE);
            pDoc->UpdateAllViews(nullptr, HintLevelRefresh(m_nCurrentLevel));
        }
    } else {
        // The labels are switched on before the lookup of the menu id, so they show even when the
        // list has no layer with that id.
        SetAllLayerLabels();
        OnActiveLayerUsingMenuId(kAllLayerMenuId);
    }
}

// True means that the layer commands are blocked. With the preference unset the default 4 is
// compared, so a view whose m_nMerchLevel is 4 gets them disabled.
bool CLayout::LayerCommandsGuarded() const
{
    return CPreference::GetSetting("AUTO_MLP_LEVEL", 4) == m_nMerchLevel;
}

void CLayout::OnUpdateSetLayering(CCmdUI* pCmdUI)
{
    std::vector<CLayoutShell::LayerItem> layers;
    // Without a shell the list stays empty, which disables the command below just as a store
    // without layers does.
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        pShell->GetLayerItems(layers);
    if (LayerCommandsGuarded() || m_nRootLevel > HL_LOCATION6 || layers.empty()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(CAppOptions::LayeringOn() ? 1 : 0);
}

void CLayout::OnOptionsSelDispLayers()
{
    CLayerSelectDlg dlg(this);
    dlg.SetLayout(this);
    dlg.DoModal();
}

void CLayout::OnUpdateSelDispLayers(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!LayerCommandsGuarded() && m_nRootLevel < HL_SECTION && CAppOptions::LayeringOn());
}
