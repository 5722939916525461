// The layout's labels: the label set's labels handed to the viewport's label slots, labels
// on and off (with the fixture levels' labels at the product and sub-fixture levels), and
// each selected object's own label position and hidden flag, as undoable changes.
#include "Layout.h"
#include "LabelPosDlg.h"
#include "LayoutOverlayLink.h"
#include "LayoutShell.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "ModelServices.h"
#include "Request.h"
#include "VObject.h"

#include "DV.h"
#include "FieldIdConv.h"
#include "Label.h"
#include "LabelSet.h"
#include "MDILayoutWnd.h"

#include "VDrawer.h"
#include "VViewport.h"

#include <initializer_list>
#include <vector>

namespace {

const int kLabelPositionField = 99;
const int kLabelHiddenField = 173;

WORD LabelField(int app, const CCubeCell& cell)
{
    // The field id depends on the cell's level, so it must be looked up for each cell and not once
    // for a mixed selection.
    return CFieldIdConv::AppField2MapField(app, cell.GetHierarchyLevel(), 0);
}

// The label of the level when the set has one with at least one item.
const FLabel* ShownLabel(CLabelSet* pSet, HL_TYPE level)
{
    if (!pSet || !pSet->HasLabel(level))
        return nullptr;
    const FLabel* pLabel = pSet->GetLabel(level);
    return pLabel && pLabel->GetNumItems() > 0 ? pLabel : nullptr;
}

}  // namespace

// Empties the label slots in use at the current level, then fills those that should show. It has
// to run again after a change to the label set, its fonts or the flags read here.
void CLayout::AttachLabelsToViewport()
{
    if (!m_pViewport)
        return;
    VDrawer& drawer = m_pViewport->Attach();
    // A null label empties a slot. Without this, a label switched off or removed from the set
    // would stay in the viewport.
    drawer(static_cast<const FLabel*>(nullptr), m_nCurrentLevel);
    if (m_nCurrentLevel >= HL_SUBFIXTURE) {
        // At the product level three slots are cleared: product, sub-fixture and fixture. At the
        // sub-fixture level there are two, its own and the fixture's.
        if (m_nCurrentLevel == HL_PRODUCT)
            drawer(static_cast<const FLabel*>(nullptr), HL_SUBFIXTURE);
        drawer(static_cast<const FLabel*>(nullptr), HL_FIXTURE);
    }
    // Tips under Talu need the labels in their slots even while m_bLabels is off.
    if (!(m_bLabels || (m_bUsingTalu && m_bTipsEnabled)))
        return;
    if (const FLabel* pLabel = ShownLabel(m_pLabelSet, m_nCurrentLevel))
        drawer(pLabel, m_nCurrentLevel);
    if (!m_bShowAllPogLabels || m_nCurrentLevel < HL_SUBFIXTURE)
        return;
    if (m_nCurrentLevel == HL_PRODUCT)
        if (const FLabel* pLabel = ShownLabel(m_pLabelSet, HL_SUBFIXTURE))
            drawer(pLabel, HL_SUBFIXTURE);
    if (const FLabel* pLabel = ShownLabel(m_pLabelSet, HL_FIXTURE))
        drawer(pLabel, HL_FIXTURE);
}

// setShowLabels is false when only the choice of levels changed, so the viewport's own on/off
// state is left alone.
void CLayout::RedrawAfterLabelChange(bool setShowLabels)
{
    AttachLabelsToViewport();
    if (m_pViewport) {
        if (setShowLabels)
            m_pViewport->SetShowLabels(m_bLabels);
        m_pViewport->SetPartialRedraw(0);
        if (m_bUsingTalu)
            m_pViewport->SetTaluSceneGraphDirty(1);
    }
    // Without a window there is nothing to repaint; the viewport has already been updated.
    if (GetSafeHwnd()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CLayout::OnDefineLabels()
{
    // Only the main view, at position 0, opens the editor; a side view goes straight to the
    // redraw.
    if (m_nSideViewPos == 0) {
        CLayoutShell* pShell = CLayoutShell::FromApp();
        if (!pShell || !m_pLabelSet)
            return;
        // The editor works on a copy, so cancelling leaves the set in use as it was.
        auto* pCopy = new CLabelSet(*m_pLabelSet);
        CLabelSet* pChosen = pCopy;
        int show = m_bLabels;
        if (!pShell->EditLabelSet(pChosen, m_nCurrentLevel, show, this)) {
            delete pCopy;
            return;
        }
        // Side views may still point to the set freed here. They get the new pointer in the loop
        // below, before any of them is redrawn.
        delete m_pLabelSet;
        m_pLabelSet = pChosen;
        m_bLabels = show;
        if (pChosen != pCopy)
            delete pCopy;
        // The side views borrow the main view's set.
        if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
            for (CLayout* pSide : {pFrame->m_pSideView1, pFrame->m_pSideView2})
                if (pSide && pSide != this) {
                    pSide->m_pLabelSet = m_pLabelSet;
                    pSide->m_bLabels = m_bLabels;
                    pSide->OnDefineLabels();
                }
    }
    RedrawAfterLabelChange(true);
}

// Each side view flips its own flag instead of taking this one's, so the views agree only if they
// agreed before; OnDefineLabels makes them equal.
void CLayout::OnShowlabels()
{
    m_bLabels = !m_bLabels;
    RedrawAfterLabelChange(true);
    // A side view stops here; otherwise the views would keep switching each other.
    if (m_nSideViewPos != 0)
        return;
    if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
        for (CLayout* pSide : {pFrame->m_pSideView1, pFrame->m_pSideView2})
            if (pSide && pSide != this)
                pSide->OnShowlabels();
}

void CLayout::OnUpdateShowlabels(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bLabels ? 1 : 0); }

void CLayout::OnViewAllPOGlabels()
{
    m_bShowAllPogLabels = !m_bShowAllPogLabels;
    // The flag changes even while no labels are in use, and then takes effect the next time they
    // are attached.
    if (m_bLabels || (m_bUsingTalu && m_bTipsEnabled))
        RedrawAfterLabelChange(false);
    if (m_nSideViewPos != 0)
        return;
    if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
        for (CLayout* pSide : {pFrame->m_pSideView1, pFrame->m_pSideView2})
            if (pSide && pSide != this)
                pSide->OnViewAllPOGlabels();
}

void CLayout::OnUpdateViewAllPOGlabels(CCmdUI* pCmdUI)
{
    const bool available = GetRootLevel() >= HL_SECTION;
    pCmdUI->Enable(available);
    pCmdUI->SetCheck(available && m_bShowAllPogLabels ? 1 : 0);
}

// Works for exactly one selected object. It returns 1 and sets value on success; on failure it
// returns 0 and leaves value untouched.
int CLayout::ReadSelectedLabelField(int appField, long& value) const
{
    if (m_SelectObjectList.GetCount() != 1)
        return 0;
    const VObject* pObject = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    CDV dv(DV_LONG);
    if (!pCell || !pCell->GetValue(LabelField(appField, *pCell), &dv))
        return 0;
    // A field never set reads as 0: the set's position, a label shown.
    double number = 0.0;
    if (!dv.IsNull() && !dv.GetNum(&number))
        return 0;
    value = static_cast<long>(number);
    return 1;
}

// Collects the change for all selected cells in a single request, so that they are applied
// together under one name.
void CLayout::ApplyLabelField(int appField, long value, const CString& name)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || IsReadOnly() || m_SelectObjectList.IsEmpty() || m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return;
    CWaitCursor wait;
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    POSITION pos = m_SelectObjectList.GetHeadPosition();
    while (pos) {
        const VObject* pObject = m_SelectObjectList.GetNextObject(pos);
        const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
        if (!pCell)
            continue;
        CDV dv(DV_LONG);
        dv.SetNum(value);
        request.SetNewValue(request.AppendChangeItem(pCell), LabelField(appField, *pCell), &dv);
    }
    ApplyEdit(request, name, name);
}

void CLayout::OnSetLabelPosition()
{
    if (m_SelectObjectList.IsEmpty() || m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return;
    long current = 0;
    // With several objects selected the read fails, and the dialog opens at 0.
    if (!ReadSelectedLabelField(kLabelPositionField, current))
        current = 0;
    CLabelPosDlg dlg(static_cast<int>(current), this);
    if (dlg.DoModal() != IDOK)
        return;
    const int position = dlg.GetLabelPosition();
    if (position == current)
        return;
    CString name;
    name.LoadString(55217);
    ApplyLabelField(kLabelPositionField, position, name);
}

void CLayout::OnUndoLabelPosition()
{
    CString name;
    name.LoadString(55218);
    // Writing 0 returns the label to the set's position, as ReadSelectedLabelField reads 0 and a
    // field never set alike.
    ApplyLabelField(kLabelPositionField, 0, name);
}

void CLayout::OnHideLabel() { ApplyLabelField(kLabelHiddenField, 1, "Hide Label"); }

void CLayout::OnShowLabel() { ApplyLabelField(kLabelHiddenField, 0, "Show Label"); }

void CLayout::OnUpdateSetLabelPosition(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsReadOnly()); }

// whenSet tells which state of the field enables the command. If the hidden field is 1, Hide Label
// passes false and is disabled, while Show Label passes true and is enabled.
void CLayout::UpdateLabelCommand(CCmdUI* pCmdUI, int appField, bool whenSet, bool disableUnread)
{
    const int count = static_cast<int>(m_SelectObjectList.GetCount());
    if (IsReadOnly() || count == 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // The fields of several objects are not compared; the command is simply offered.
    if (count > 1) {
        pCmdUI->Enable(TRUE);
        return;
    }
    long value = 0;
    if (ReadSelectedLabelField(appField, value))
        pCmdUI->Enable((value != 0) == whenSet);
    else if (disableUnread)
        pCmdUI->Enable(FALSE);
}

void CLayout::OnUpdateUndoLabelPosition(CCmdUI* pCmdUI)
{
    UpdateLabelCommand(pCmdUI, kLabelPositionField, true, true);
}

void CLayout::OnUpdateHideLabel(CCmdUI* pCmdUI) { UpdateLabelCommand(pCmdUI, kLabelHiddenField, false, false); }

void CLayout::OnUpdateShowLabel(CCmdUI* pCmdUI) { UpdateLabelCommand(pCmdUI, kLabelHiddenField, true, false); }

void CLayout::RescaleLabelFonts(CDC* pFrom, CDC* pTo)
{
    CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get();
    if (!pLink || !m_bLabels || m_bDontRescaleLogFont)
        return;
    std::vector<HL_TYPE> levels = {m_nCurrentLevel};
    // These levels must match the slots AttachLabelsToViewport fills, or some labels would be
    // drawn with fonts of the wrong size.
    if (m_bShowAllPogLabels && m_nCurrentLevel > HL_FIXTURE) {
        if (m_nCurrentLevel == HL_PRODUCT)
            levels.push_back(HL_SUBFIXTURE);
        levels.push_back(HL_FIXTURE);
    }
    for (HL_TYPE level : levels) {
        // The viewport's drawer holds these labels: it draws with the rescaled fonts.
        auto* pLabel = const_cast<FLabel*>(ShownLabel(m_pLabelSet, level));
        if (!pLabel)
            continue;
        LOGFONT font = pLabel->GetLogicalFont();
        pLink->ScaleLogFont(&font, pFrom, pTo);
        // The font is changed in the label set itself, so the new size stays until the fonts are
        // scaled again.
        pLabel->SetLogicalFont(font);
    }
    // The drawers keep copies of the labels they were given: this view's and those of the
    // side views that share the set take the rescaled ones.
    AttachLabelsToViewport();
    if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
        for (CLayout* pSide : {pFrame->m_pSideView1, pFrame->m_pSideView2})
            if (pSide && pSide != this && pSide->m_pLabelSet == m_pLabelSet)
                pSide->AttachLabelsToViewport();
}
