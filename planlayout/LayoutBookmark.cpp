// A saved view put back into the layout (ApplyBookMark), and the Tools commands that run a
// dialog on the view and apply its result: the highlight editor, the terrain map's field and
// the cross section; the highlight legend beside the view.
#include "Layout.h"

#include "AimPresets.h"
#include "BookmarkFields.h"
#include "LayoutOverlayLink.h"
#include "LayoutShell.h"

#include "CubeCell.h"
#include "EntityBits.h"
#include "FieldIdConv.h"

#include "AppOptions.h"
#include "CfgMgr.h"
#include "HighlightSet.h"
#include "LabelSet.h"
#include "OverlaySet.h"
#include "Preference.h"

#include "VAttributes.h"
#include "VDrawer.h"
#include "VObject.h"
#include "VViewport.h"

#include "core/Controller.h"

#include "afxwin.h"

#include <cstdlib>

namespace {

// The frame's open side views of a main view, the left one first; none for a side view.
std::vector<CLayout*> OpenSideViews(CLayout& view)
{
    std::vector<CLayout*> sides;
    if (view.m_nSideViewPos != CLayout::LAYOUTPOS_MAIN)
        return sides;
    if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(view.GetParentFrame()))
        for (CLayout* pSide : {pFrame->m_pSideView2, pFrame->m_pSideView1})
            if (pSide && pSide != &view)
                sides.push_back(pSide);
    return sides;
}

// A side-view column of a bookmark: its integer value, 0 for text that is no number.
int SideViewValue(const CString& text) { return static_cast<int>(std::atol(text)); }

}  // namespace

void CLayout::ApplyBookMark(const CBookmarkState& mark, long headerSetId)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCfgMgr* pMgr = pShell ? pShell->GetCfgMgr() : nullptr;
    const BOOL batch = pShell && pShell->IsBatchMode();

    // Layers of the current level, and layering on for a displayed layer.
    CString layers = mark.m_LAYERSETTING;
    CString sequence = mark.m_SEQSETTING;
    SaveLayerSetting(layers);
    SaveSeqSetting(sequence);
    if (pShell)
        pShell->LoadLayersWithUserPrefs(layers, sequence);
    CAppOptions::SetLayering(mark.m_ACTIVE_LAYER >= 0 ? TRUE : FALSE);

    RestoreBookmarkLevel(mark);
    RestoreBookmarkSets(mark, pMgr);
    RestoreBookmarkOverlay(mark, headerSetId, pMgr, batch);

    if (m_nRootLevel < HL_SECTION && mark.m_ACTIVE_LAYER >= 0)
        OnActiveLayer(static_cast<int>(mark.m_ACTIVE_LAYER));

    // The camera: the aim direction and its preset pitch and yaw.
    m_nViewDirection = static_cast<int>(mark.m_CAMERA_ORIENT);
    m_nCameraAngle = mark.m_CAMERA_ORIENT;
    const AimPreset preset = AimPresetOf(mark.m_CAMERA_ORIENT);
    if (m_pViewport) {
        m_pViewport->SetCameraPitch(preset.pitch);
        m_pViewport->SetCameraYaw(preset.yaw);
    }
    if (m_bUsingTalu)
        RestoreBookmarkProjection(mark);
    // Dimension lines belong to the side they were drawn for: seen from a side again they are
    // drawn anew for the restored camera.
    if (RemoveDimensionOverlay() && (GetCameraAngle() == 3 || GetCameraAngle() == 5))
        OnEditDimen();

    if (mark.m_TERRAIN_DB_FIELD > 0 && m_pViewport) {
        m_bTerrainMap = 1;
        ApplyTerrainMap(static_cast<int>(mark.m_TERRAIN_DIM), static_cast<WORD>(mark.m_TERRAIN_DB_FIELD));
    }
    if (mark.m_DRAW_GRIDLINES && m_pViewport) {
        m_bGridLines = 1;
        m_pViewport->SetPartialRedraw(0);
        m_pViewport->SetOffscreenDirty(true);
    }
    switch (mark.m_PRINT_VIEW) {
    case LAYOUT_VIEW_BLOCK: OnViewBlock(); break;
    case LAYOUT_VIEW_IMAGE: OnViewImage(); break;
    case LAYOUT_VIEW_WIREFRAME: OnViewWireframe(); break;
    case LAYOUT_VIEW_LINESHAPE: OnViewLineshape(); break;
    case LAYOUT_VIEW_PATTERN: OnViewPattern(); break;
    default: break;
    }
    ShowLeftSideView(SideViewValue(mark.m_LEFTSIDEVIEW), 1);
    ShowRightSideView(SideViewValue(mark.m_RIGHTSIDEVIEW), 1);
    SetProductsInSideView(SideViewValue(mark.m_PRDONSIDEVIEW), 0);
    // The restored sets and overlay show in the next picture, also where no step redrew.
    if (m_pViewport) {
        if (m_bUsingTalu)
            m_pViewport->SetTaluSceneGraphDirty(1);
        m_pViewport->SetOffscreenDirty(true);
    }
    if (::IsWindow(GetSafeHwnd()))
        Invalidate(TRUE);
}

void CLayout::RestoreBookmarkLevel(const CBookmarkState& mark)
{
    if (mark.m_CHILD_LAYER == mark.m_KEY_LEVEL)
        return;
    const auto level = static_cast<HL_TYPE>(mark.m_CHILD_LAYER);
    // Only a level the view can show below its root: a row saved without one (0) keeps the
    // view's level.
    if (level <= m_nRootLevel || level > HL_PRODUCT)
        return;
    if (m_pLevelCombo) {
        int entry = -1;
        for (int i = 0; i < m_pLevelCombo->GetCount(); ++i)
            if (static_cast<long>(m_pLevelCombo->GetItemData(i)) == mark.m_CHILD_LAYER)
                entry = i;
        if (entry < 0)
            return;
        m_pLevelCombo->SetCurSel(entry);
    }
    m_SelectObjectList.RemoveAll();
    if (m_DrillPlanes.IsEmpty()) {
        m_nCurrentLevel = level;
        MakeNewViewport();
        SetFocus();
    } else if (level != m_nCurrentLevel) {
        OnDrillLevelChange(level);
    }
}

void CLayout::RestoreBookmarkSets(const CBookmarkState& mark, CCfgMgr* pMgr)
{
    const std::vector<CLayout*> sides = OpenSideViews(*this);
    if (mark.m_HIGHSETS_ID > 0) {
        if (CHighlightSet* pSet = pMgr ? pMgr->GetHighlightSet(mark.m_HIGHSETS_ID) : nullptr) {
            // The legend shows the set that goes.
            CloseLegendBox();
            if (m_pHighlightSet)
                pSet->SetCfgMgrType(m_pHighlightSet->GetCfgMgrType());
            delete m_pHighlightSet;
            m_pHighlightSet = pSet;
            m_bHighlighting = 1;
            if (m_pViewport) {
                VDrawer& drawer = m_pViewport->Attach();
                drawer(static_cast<const FHighlight*>(nullptr));
                FHighlight* pHighlight = nullptr;
                if (pSet->GetHighlight(m_nCurrentLevel, pHighlight) && pHighlight) {
                    FindBoundsForViewPlane();
                    drawer(pHighlight);
                }
            }
            for (CLayout* pSide : sides) {
                pSide->m_pHighlightSet = pSet;
                pSide->m_bHighlighting = 1;
                if (pSide->m_pViewport)
                    pSide->AttachHighlight();
            }
            int legend = 0;
            pSet->GetShowLegend(legend);
            if (legend)
                OnShowLegendBox();
        }
    } else if (m_bHighlighting) {
        OnViewHighlighting();
    }

    m_bShowAllPogLabels = mark.m_VIEW_ALL_LABELS != 0 ? 1 : 0;

    if (mark.m_LABELSETS_ID > 0) {
        if (CLabelSet* pSet = pMgr ? pMgr->GetLabelSet(mark.m_LABELSETS_ID) : nullptr) {
            if (m_pLabelSet)
                pSet->SetCfgMgrType(m_pLabelSet->GetCfgMgrType());
            delete m_pLabelSet;
            m_pLabelSet = pSet;
            AttachLabelsToViewport();
            for (CLayout* pSide : sides) {
                pSide->m_pLabelSet = pSet;
                pSide->AttachLabelsToViewport();
            }
        }
    } else if (m_bLabels) {
        OnShowlabels();
    }
}

void CLayout::RestoreBookmarkOverlay(const CBookmarkState& mark, long headerSetId, CCfgMgr* pMgr, BOOL batch)
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    if (!pHolder)
        return;
    if (mark.m_OVERSETS_ID > 0) {
        if (m_bOverlaysShown)
            RemoveOverlay();
        pHolder->DeleteOverlay();
        m_bOverlaysShown = 1;
        if (pHolder->LoadOverlay(mark.m_OVERSETS_ID)) {
            // A read-only planogram, or a batch print, shows the overlay without linking it.
            if (m_pRootCell && !m_bReadOnlyPlanogram && !batch)
                LinkOverlayToRoot(mark.m_OVERSETS_ID, 55213, "OpenOverlay");
            if (m_pViewport)
                m_pViewport->SetPartialRedraw(0);
        }
        if (!batch)
            return;
        COverlaySet* pSet = TakeBookmarkHFSet(pMgr, headerSetId);
        if (CPreference::GetSetting("USE_LEGACY_HEADER_FOOTER", 0) == 0 || pHolder->CountHFTextItems() == 0) {
            SetNonDefaultHFSet(pSet);
            UseNonDefaultHFSet(1);
        } else if (!m_bPrintHeaderFooter) {
            pHolder->StripHFTextItems(0);
            SetNonDefaultHFSet(nullptr);
            UseNonDefaultHFSet(1);
        }
        return;
    }
    if (batch && headerSetId > 0) {
        if (m_bOverlaysShown)
            RemoveOverlay();
        pHolder->DeleteOverlay();
        m_bOverlaysShown = 1;
        if (pHolder->LoadOverlay(0)) {
            SetNonDefaultHFSet(TakeBookmarkHFSet(pMgr, headerSetId));
            UseNonDefaultHFSet(1);
        }
        return;
    }
    if (m_bOverlaysShown)
        OnViewOverlays();
}

COverlaySet* CLayout::TakeBookmarkHFSet(CCfgMgr* pMgr, long id)
{
    // The view keeps the set it prints with for as long as it may print.
    delete m_pBookmarkHFSet;
    m_pBookmarkHFSet = pMgr && id > 0 ? pMgr->GetOverlaySet(id) : nullptr;
    return m_pBookmarkHFSet;
}

void CLayout::RestoreBookmarkProjection(const CBookmarkState& mark)
{
    const int projection = mark.m_TALU_PROJECTION_MODE != 0 ? static_cast<int>(mark.m_TALU_PROJECTION_MODE) : 2;
    m_nNextProjection = projection;
    if (m_pController) {
        m_pController->SetCameraDistance(projection == 1 ? 5.8f : 200.0f);
        m_pController->Reset();
    }
    SetProjection(projection);
    if (mark.m_TALU_PROJECTION_MODE == 0) {
        SetPaletteNormal();
    } else if (projection == 1) {
        if (m_pController)
            m_pController->SetRotation(mark.m_ROTATION.x, mark.m_ROTATION.y, mark.m_ROTATION.z, 1);
        // The aiming tool (kind 8) becomes current.
        OnPaletteCamera();
    }
    SetCurrentView();
}

void CLayout::ApplyTerrainMap(int dimension, WORD field)
{
    m_pViewport->SetAllFlags(VSA_DATA_SIZED, 1);
    m_pViewport->SetFakeDimension(dimension);
    m_pViewport->SetFakeField(field);
    if (m_pRootCell)
        m_pViewport->SetFlag(m_pRootCell, VSA_DATA_SIZED, 0);
    OnViewFront(0);
}

// The Tools commands. ----------------------------------------------------------------------

void CLayout::OnToolsHighlighting()
{
    // A side view re-applies its state; the editor is the main view's.
    if (m_nSideViewPos != LAYOUTPOS_MAIN) {
        m_bHighlighting = !m_bHighlighting;
        OnViewHighlighting();
        return;
    }
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell)
        return;
    int show = m_bHighlighting;
    CHighlightSet* pEdited = pShell->EditHighlightSet(m_pHighlightSet, m_nCurrentLevel, show);
    if (!pEdited)
        return;
    CloseLegendBox();
    if (pEdited != m_pHighlightSet) {
        delete m_pHighlightSet;
        m_pHighlightSet = pEdited;
    }
    m_bHighlighting = show ? 1 : 0;
    // Each side view's flag starts opposite, so that the main view's toggle below, which it
    // passes on, leaves them equal to the main view's.
    for (CLayout* pSide : OpenSideViews(*this)) {
        pSide->m_pHighlightSet = m_pHighlightSet;
        pSide->m_bHighlighting = !m_bHighlighting;
    }
    m_bHighlighting = !m_bHighlighting;
    OnViewHighlighting();
}

void CLayout::OnToolsBarview()
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell || !m_pViewport)
        return;
    CLayoutShell::TerrainMapChoice choice;
    choice.level = m_nCurrentLevel;
    choice.field = m_pViewport->GetFakeField();
    if (choice.field == 0)
        choice.field = CFieldIdConv::AppField2MapField(18, m_nCurrentLevel, ENTITY_LOCATION);
    choice.dimension = m_pViewport->GetFakeDimension();
    if (pShell->RunTerrainMapDialog(choice, this) != IDOK || !m_pViewport)
        return;
    m_bTerrainMap = choice.show ? 1 : 0;
    ApplyTerrainMap(choice.dimension, choice.field);
}

void CLayout::OnToolsWalkthru()
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    const VObject* pRoot = m_pViewport && m_pRootCell ? m_pViewport->ViewObject(m_pRootCell) : nullptr;
    if (!pShell || !pRoot)
        return;
    const MBoundingBox& box = pRoot->GetBoundingBox();
    const float front = static_cast<float>(box.GetMin().z);
    const float depth = static_cast<float>(box.Depth());
    CLayoutShell::CrossSectionChoice choice;
    if (m_fCutPosition == 0.0f) {
        m_fCutPosition = front;
        choice.current = 0.0f;
    } else {
        choice.current = m_fCutPosition - front;
    }
    choice.maxDepth = depth;
    if (pShell->RunCrossSectionDialog(choice, this) != IDOK || !m_pViewport)
        return;
    if (choice.distance == 0.0f) {
        m_pViewport->SetAllFlags(VSA_HIDDEN, 0);
        m_fCutPosition = 0.0f;
    } else {
        m_pViewport->SetAllFlags(VSA_HIDDEN, 1);
        m_fCutPosition = choice.current + front;
        // Everything in front of the cut stays hidden.
        m_pViewport->SetDeeperFlag(m_fCutPosition, VSA_HIDDEN, 0);
    }
    // A cut at the back shows nothing further: it is forgotten.
    if (m_fCutPosition != 0.0f && choice.current >= depth)
        m_fCutPosition = 0.0f;
    if (m_bUsingTalu)
        m_pViewport->SetTaluSceneGraphDirty(1);
    m_pViewport->SetOffscreenDirty(true);
    Invalidate();
    UpdateWindow();
}

void CLayout::OnShowLegendBox()
{
    if (m_pLegendBox) {
        CloseLegendBox();
        return;
    }
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        m_pLegendBox = pShell->OpenLegendBox(this, m_pHighlightSet, m_nCurrentLevel);
}

void CLayout::OnUpdateShowLegendBox(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pLegendBox && m_pLegendBox->GetSafeHwnd() ? 1 : 0);
    pCmdUI->Enable(m_bHighlighting && m_pHighlightSet);
}

void CLayout::CloseLegendBox()
{
    if (!m_pLegendBox)
        return;
    if (m_pLegendBox->GetSafeHwnd())
        m_pLegendBox->DestroyWindow();
    delete m_pLegendBox;
    m_pLegendBox = nullptr;
}

void CLayout::ReleaseBookmarkState()
{
    CloseLegendBox();
    if (m_pNonDefaultHFSet == m_pBookmarkHFSet)
        m_pNonDefaultHFSet = nullptr;
    delete m_pBookmarkHFSet;
    m_pBookmarkHFSet = nullptr;
}
