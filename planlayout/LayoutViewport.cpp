// Building the layout view's viewport for its root and level, fitting it into the window,
// the standard views, the conversions to the window, and the layer list of a level.
#include "Layout.h"
#include "ToolState.h"

#include "LayoutShell.h"

#include "DrillPlane.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "FilterExp.h"
#include "HighlightRanking.h"
#include "ModelServices.h"
#include "Plane.h"
#include "PlaneCfg.h"

#include "Hierarchy.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "HighlightSet.h"
#include "LabelSet.h"

#include "FixtureLocCell.h"
#include "Highlight.h"

#include "Preference.h"

#include "AppOptions.h"

#include "MBounding.h"

#include "TaluWindowConversion.h"
#include "VAttributes.h"
#include "VDrawer.h"
#include "VObject.h"
#include "VViewport.h"

#include "core/Controller.h"

#include "afxwin.h"

namespace {

// The drawing-mode attributes and the view mode that sets each.
struct ModeAttribute {
    DWORD flag;
    // The -1 of the outline stands for no view mode. MakeNewViewport clears that flag for all and
    // then sets it for the root. Block mode has no entry, so in that mode every flag in the table
    // starts off.
    int mode;
};
const ModeAttribute kModeAttributes[] = {
    {VSA_OUTLINE, -1},
    {VSA_IMAGE, LAYOUT_VIEW_IMAGE},
    {VSA_LINE_SHAPE, LAYOUT_VIEW_LINESHAPE},
    {VSA_PATTERN, LAYOUT_VIEW_PATTERN},
    {VSA_WIREFRAME, LAYOUT_VIEW_WIREFRAME},
};

// The layer and sequence keys of a level; levels outside 1 to 7 use their default texts.
CString LayerKey(HL_TYPE level)
{
    if (level < HL_LOCATION1 || level > HL_SECTION)
        return ",0,1,1,1";
    CString key;
    // Level 7, for example, gives the key "Lvl7LayerSetting".
    key.Format("Lvl%dLayerSetting", static_cast<int>(level));
    return key;
}

CString SeqKey(HL_TYPE level)
{
    if (level < HL_LOCATION1 || level > HL_SECTION)
        return ",0,1,1,2";
    CString key;
    key.Format("Lvl%dSeqSetting", static_cast<int>(level));
    return key;
}

}  // namespace

CRect CLayout::FittedPage(const CRect& client)
{
    CRect page = client;
    // The margin is taken from the height alone and used on all four sides: a client area of 800
    // by 600 gives a margin of 30 and a page of 740 by 540.
    const int margin = static_cast<int>(client.Height() * 0.05);
    page.DeflateRect(margin, margin);
    return page;
}

float CLayout::GetDefaultLayoutSize(HL_TYPE level)
{
    static const float kDefaults[] = {152.4f, 152.4f, 152.4f, 60.96f, 30.48f, 15.24f, 3.5f};
    // Levels outside the range share number 7, which keeps the index below between 0 and 6. Level
    // 4 reads "LV4_DEFAULT_SIZE" with the default 60.96, and a fixture reads "LV7_DEFAULT_SIZE"
    // with 3.5.
    const int number = level >= HL_LOCATION1 && level <= HL_SECTION ? static_cast<int>(level) : 7;
    CString key;
    key.Format("LV%d_DEFAULT_SIZE", number);
    return CPreference::GetSetting(key, kDefaults[number - 1]);
}

// The configuration is cleared first, so one that is used again holds the fields of this level
// only. Field numbers are mapped per level, which is why each level needs its own configuration.
void CLayout::GetPlaneCfgForLevel(CPlaneCfg& cfg, HL_TYPE level) const
{
    cfg.ClearFields();
    cfg.AddField(CFieldIdConv::AppField2MapField(1, level, ENTITY_LOCATION));
    cfg.AddField(CFieldIdConv::AppField2MapField(3, level, ENTITY_MASTER));
    AddDrawnFields(cfg, level);
}

// The model reads the columns a plane asks for: the view asks for every stored field of the
// level's location and master rows, which its drawing, labels and title read.
void CLayout::AddDrawnFields(CViewCfg& cfg, HL_TYPE level)
{
    CModelServices* pServices = CModelServices::FromApp();
    CLorvantiDb* pDb = pServices ? pServices->GetLorvantiDb() : nullptr;
    // Without a database the configuration keeps just the fields its caller has put in.
    if (!pDb)
        return;
    for (DWORD entity : {DWORD(ENTITY_LOCATION), DWORD(ENTITY_MASTER)}) {
        CDataDef def(pDb, level, entity);
        for (WORD field : def.GetFieldIds())
            cfg.AddField(field);
    }
}

// The plane is asked for only so that the model reads the root's columns; the plane itself is not
// used. The filter narrows it to the root by field 1: a value of 42 gives the expression "=42".
void CLayout::LoadRootFields()
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !m_pRootCell)
        return;
    const HL_TYPE level = m_pRootCell->GetHierarchyLevel();
    CPlaneCfg cfg;
    GetPlaneCfgForLevel(cfg, level);
    CFilterExp filter;
    filter.AddFieldExpression(CFieldIdConv::AppField2MapField(1, level, ENTITY_LOCATION), level,
                              "=" + m_pRootCell->GetStringValue(1), "");
    // Every plane obtained must be released again, and here that can happen at once.
    if (const CPlane* pPlane = pDoc->GetPlane(&cfg, &filter, level, 0, 1))
        pDoc->ReleasePlane(pPlane);
}

// Used by AddPlaneObjects for the main view too, in spite of the name. The common tests come
// first, the main view is then done, and only side views go on to the product switch and the cut.
BOOL CLayout::VisibleInSideView(const CCubeCell* pCell) const
{
    if (!pCell)
        return FALSE;
    if (pCell == m_pRootCell)
        return TRUE;
    // Climbs the parents until it meets the root or runs out of them, so a cell at any depth below
    // the root qualifies.
    bool under = false;
    for (const CRelative* p = pCell->GetParent(); p && !under; p = p->GetParent())
        under = p == m_pRootCell;
    if (!under)
        return FALSE;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    // Above a section only cells of the current level are shown. From a section down, all levels
    // as far as the current one are.
    if (m_nRootLevel < HL_SECTION ? level != m_nCurrentLevel : level > m_nCurrentLevel)
        return FALSE;
    long value = 0;
    // A product is dropped here only if field 439 can be read and is 0. AddPlaneObjects is
    // stricter and also drops a product whose field gives no value.
    if (level == HL_PRODUCT && ReadCellNumber(*pCell, 439, value) && value == 0)
        return FALSE;
    if (ReadCellNumber(*pCell, 78, value) && value != 0)
        return FALSE;
    if (m_nSideViewPos == LAYOUTPOS_MAIN)
        return TRUE;
    // A side view shows products and peg holders only with the main view's switch on.
    const CLayout* pMain = MainView();
    long type = 0;
    // Subfixtures with type 4 or 6 in field 25 are the peg holders, and they follow the product
    // switch. If there is no main view, the switch counts as off.
    const bool pegged = level == HL_SUBFIXTURE && ReadCellNumber(*pCell, 25, type) && (type == 4 || type == 6);
    if ((level == HL_PRODUCT || pegged) && !(pMain && pMain->m_bProductsInSideView))
        return FALSE;
    return CrossesSideViewCut(*pCell);
}

bool CLayout::PassesLayerTest(const CCubeCell& cell, HL_TYPE level) const
{
    // Layers apply above fixtures only.
    if (level >= HL_FIXTURE)
        return true;
    long layer = 0;
    // This comes before the layering option, so a cell without a layer number is left out even
    // when layering is off.
    if (!ReadCellNumber(cell, 79, layer))
        return false;
    if (!CAppOptions::LayeringOn())
        return true;
    CString name;
    int displayed = 0;
    CLayoutShell* pShell = CLayoutShell::FromApp();
    // With layering on, the layer must be known to the shell and marked as displayed. Without a
    // shell nothing passes.
    return pShell && pShell->FindLayer(layer, name, displayed) && displayed;
}

void CLayout::AddPlaneObjects(const CPlane* pPlane, HL_TYPE level)
{
    for (POSITION pos = pPlane->GetHeadPosition(); pos;) {
        const CCubeCell* pCell = pPlane->GetNext(pos);
        if (!pCell)
            continue;
        long value = 0;
        if (level == HL_PRODUCT && !(ReadCellNumber(*pCell, 439, value) && value != 0))
            continue;
        if (ReadCellNumber(*pCell, 78, value) && value != 0)
            continue;
        if (!PassesLayerTest(*pCell, level) || !VisibleInSideView(pCell))
            continue;
        // The flags below are set for this one cell, so its object has to be in the viewport
        // first.
        m_pViewport->AddObject(*pCell);
        // While the view goes deeper than fixtures, they are drawn as frames unless solid fixtures
        // are on.
        if (level == HL_FIXTURE && m_nCurrentLevel > HL_FIXTURE && !m_bSolidFixtures)
            m_pViewport->SetFlag(pCell, VSA_WIREFRAME, 1);
        if (level == HL_SECTION && m_nViewMode == LAYOUT_VIEW_BLOCK && ReadCellNumber(*pCell, 89, value) && value != 0)
            m_pViewport->SetFlag(pCell, VSA_PATTERN, 1);
    }
}

// Rebuilds the view from nothing in a fixed order: whatever refers to the old view objects lets
// go, the viewport is replaced, and the mode flags, the root and the planes go in. Labels, object
// modes and the highlight follow, since they work on the objects just added. The page, the default
// direction and the projection come last. Selection and bar chart do not survive this, while the
// view mode, backboard and label switches are applied again from the members.
void CLayout::MakeNewViewport()
{
    // A side view gives up Talu here on each rebuild.
    if (m_nSideViewPos != LAYOUTPOS_MAIN)
        m_bUsingTalu = 0;
    // The high bit of GetKeyState means the key is down. Holding Shift and Ctrl during a rebuild
    // lets the user choose the drawing method: Yes picks GDI, No picks Talu.
    if ((GetKeyState(VK_SHIFT) & 0x8000) && (GetKeyState(VK_CONTROL) & 0x8000))
        m_bUsingTalu = AfxMessageBox("Use GDI?", MB_YESNO) == IDYES ? 0 : 1;
    // Without a rendering context the view draws with GDI.
    if (m_bUsingTalu && !m_pRenderAction && ::IsWindow(GetSafeHwnd()))
        InitTalu();
    CWaitCursor wait;
    CCubeDoc* pDoc = CModelServices::GlobalDocument();

    m_bSelectionOutlined = 0;
    // The view objects are about to go: the selection lets go of them unpainted.
    m_SelectObjectList.RemoveAll();
    if (m_pRectTracker)
        m_nPaletteMode = 5;
    // The dimension overlay's items leave the old viewport, the objects it hid show again.
    RemoveDimensionOverlay();
    if (m_pToolState)
        m_pToolState->Reset();
    // On the first build the pointer may be null, and deleting null does nothing.
    delete m_pViewport;
    m_pViewport = new VViewport;
    // The new viewport has no data-sized objects yet, so the bar chart switch goes back to off
    // with it.
    m_bTerrainMap = 0;
    m_pViewport->SetUseTalu(m_bUsingTalu);
    if (m_bUsingTalu)
        m_pViewport->SetTaluSceneGraphDirty(1);

    for (const ModeAttribute& attribute : kModeAttributes) {
        const int on = attribute.mode == m_nViewMode;
        m_pViewport->SetDefaultFlag(attribute.flag, on);
        m_pViewport->SetAllFlags(attribute.flag, on);
    }

    if (m_pRootCell) {
        m_pViewport->AddObject(*m_pRootCell);
        m_pViewport->SetFlag(m_pRootCell, VSA_OUTLINE, 1);
        // The root is the frame around everything else: it is outlined, but can't be picked and
        // carries no label.
        m_pViewport->SetFlag(m_pRootCell, VSA_PICKABLE, 0);
        m_pViewport->SetFlag(m_pRootCell, VSA_LABEL, 0);
        m_pViewport->SetBackboard(m_bBackboard);
        m_pViewport->SetRootObject(*m_pRootCell);
        SetTitle(m_pRootCell);
    }

    // The last drill plane supplies the first plane to draw. Without one the loop below does not
    // run and the view holds the root alone.
    CDrillPlane* pLast = m_DrillPlanes.IsEmpty() ? nullptr : m_DrillPlanes[m_DrillPlanes.GetSize() - 1];
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (CAppOptions::LayeringOn())
        SetLayerList(true);
    else if (pShell)
        pShell->LoadLayers();
    if (pShell)
        pShell->InsertLayerLookupMenu();

    // m_LevelPlanes holds just the planes fetched further down in this method, and those are the
    // ones to release. The drill plane's own plane is listed in m_ShownPlanes but must not be
    // released here. Both lists are emptied together, so no released plane stays listed as shown.
    for (const CPlane* pLevelPlane : m_LevelPlanes)
        if (pDoc)
            pDoc->ReleasePlane(pLevelPlane);
    m_LevelPlanes.clear();
    m_ShownPlanes.clear();
    // Above a planogram the one plane shown is the current level's (the level box may have
    // chosen one further down than the next).
    HL_TYPE level = m_nRootLevel < HL_SECTION && m_nCurrentLevel > m_nRootLevel ? m_nCurrentLevel : NextLevel(m_nRootLevel);
    const CPlane* pPlane = pLast ? pLast->m_pPlane : nullptr;
    // For a section root the loop walks down one level at a time until the current level is done,
    // and a null plane ends it early. For a higher root it stops after a single plane.
    while (pPlane && level != HL_NONE && level <= m_nCurrentLevel) {
        m_ShownPlanes.push_back({pPlane, level});
        AddPlaneObjects(pPlane, level);
        if (m_nRootLevel < HL_SECTION || level >= m_nCurrentLevel)
            break;
        level = NextLevel(level);
        if (level == HL_NONE || !pDoc)
            break;
        CPlaneCfg cfg;
        GetPlaneCfgForLevel(cfg, level);
        // Starts as null, so a level that has no entry in the filter map is asked for without a
        // filter.
        CFilterExp* pFilter = nullptr;
        m_FilterMap.Lookup(level, pFilter);
        // The deeper levels are descendants of the drill cell, not its children: they are
        // asked for whatever the user's all-children option says.
        const BOOL allChildren = CAppOptions::AllChildren();
        CAppOptions::SetAllChildren(TRUE);
        pPlane = pDoc->GetChildPlane(&pLast->m_PlaneSel, &cfg, pFilter, level, 1, nullptr);
        // The option belongs to the whole application, so the user's value is put back directly
        // after the one call that needs it changed.
        CAppOptions::SetAllChildren(allChildren);
        if (pPlane)
            m_LevelPlanes.push_back(pPlane);
    }

    m_pViewport->SetShowLabels(m_bLabels);
    if (m_bLabels || (m_bUsingTalu && m_bTipsEnabled))
        AttachLabelsToViewport();
    EmphasiseActiveLayer();
    m_pViewport->SetAllFlags(VSA_TRANSLUCENT, !m_bSolidFixtures);
    // Comes after the planes are in, because AddPlaneObjects sets wireframe on fixtures and a
    // fixture's own style has to override that.
    SetObjectSpecificViewMode();
    AttachHighlight();

    CRect client;
    GetClientRect(&client);
    m_pViewport->SetPage(FittedPage(client));
    // The scale depends on the page, so it is read after the page is set.
    m_fFitScale = static_cast<float>(m_pViewport->GetXScale());

    // Must precede the Talu block below: if no projection is chosen yet, ChooseDefaultView fills
    // in m_nNextProjection, which that block applies.
    ChooseDefaultView();
    LoadLinkedOverlay();
    if (m_bUsingTalu && m_pController) {
        m_pController->SetCameraDistance(m_nNextProjection == 1 ? 5.8f : 200.0f);
        m_pController->Reset();
        SetProjection(m_nNextProjection);
        // In perspective the view opens with the camera tool.
        if (m_nNextProjection == 1) {
            if (m_pToolState)
                m_pToolState->SetNewState(TOOL_AIMING);
            OnPaletteCamera();
        }
    }
    // Left and right side views have already been refreshed inside ChooseDefaultView.
    if (m_nSideViewPos == LAYOUTPOS_MAIN)
        Refresh();
    m_pViewport->SetOffscreenDirty(true);
    if (m_nSideViewPos == LAYOUTPOS_MAIN && ::IsWindow(GetSafeHwnd()))
        SetFocus();
}

void CLayout::AttachHighlight()
{
    FHighlight* pHighlight = nullptr;
    // One highlight at most is attached, the first that is switched on: the user's, affinity, MLP
    // affinity, then merchandise. The user's highlight wins even if the level has none defined,
    // and then nothing is attached.
    if (m_bHighlighting) {
        if (!m_pHighlightSet || !m_pHighlightSet->GetHighlight(m_nCurrentLevel, pHighlight))
            pHighlight = nullptr;
    } else if (m_bAffinityGroups || m_bAffinitySubGroups) {
        pHighlight = m_pAffinityHighlight;
    } else if (m_bMLPAffinity) {
        pHighlight = m_pMLPAffinityHighlight;
    } else if (m_bMerchHighlight || m_bMLPHighlight) {
        pHighlight = m_pMerchHighlight;
    }
    if (!pHighlight)
        return;
    // The bounds have to be known before the highlight is attached, as in OnViewHighlighting.
    FindBoundsForViewPlane();
    m_pViewport->Attach()(pHighlight);
}

// Prepares the cells that the active highlight will colour. It returns 1 when the highlight can be
// used and 0 when there is nothing to prepare, when the highlight is missing, or when ranking
// fails.
int CLayout::FindBoundsForViewPlane()
{
    // The affinity colours are listed by the planning commands that switch them on; the
    // user's highlight and the merchandise highlight are listed here.
    if (!m_bHighlighting) {
        if (m_bAffinityGroups || m_bAffinitySubGroups || m_bMLPAffinity)
            return 0;
        if (!(m_bMerchHighlight || m_bMLPHighlight) || !m_pMerchHighlight)
            return 0;
        FillMerchHighlight();
        return 1;
    }
    FHighlight* pHighlight = nullptr;
    if (!m_pHighlightSet || !m_pHighlightSet->GetHighlight(m_nCurrentLevel, pHighlight) || !pHighlight)
        return 0;
    const int mode = pHighlight->GetMode();
    // Only these three modes compare cells with each other and need a ranking. The others are
    // ready as they are.
    if (mode != HLT_PERCENT && mode != HLT_LOWEST_N && mode != HLT_HIGHEST_N)
        return 1;
    // Calculated values are taken in the context of the view the user works in.
    CSectionContext* pLayoutContext = nullptr;
    CSectionContext* pGridContext = nullptr;
    // At most one of the two contexts is set, according to whether the active child window shows a
    // layout or a grid. Above a section both stay null.
    if (m_nCurrentLevel >= HL_SECTION) {
        auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        CMDIChildWnd* pChild = pMain ? pMain->MDIGetActive() : nullptr;
        CView* pActive = pChild ? pChild->GetActiveView() : nullptr;
        if (IsKindOfByName(pActive, "CLayout"))
            pLayoutContext = dynamic_cast<CSectionContext*>(pActive);
        else if (IsKindOfByName(pActive, "CLEGridView"))
            pGridContext = dynamic_cast<CSectionContext*>(pActive);
    }
    // The ranking covers the planes now on show, so m_ShownPlanes must have been filled by
    // MakeNewViewport before.
    std::vector<const CPlane*> planes;
    for (const ShownPlane& shown : m_ShownPlanes)
        planes.push_back(shown.pPlane);
    return RankHighlightCells(*pHighlight, planes, pGridContext, pLayoutContext) ? 1 : 0;
}

// Walks down the tree and stretches rect over each drawn descendant. The rectangle is never reset
// and the cell's own bounds are not added, so the caller must give it a starting value. A child
// that has no view object is skipped together with everything below it.
void CLayout::GetHierarchicalUpdateRect(const CCubeCell* pCell, MBoundingRect& rect, int update)
{
    if (!pCell || !m_pViewport)
        return;
    POSITION pos = nullptr;
    for (CRelative* pRelative = pCell->GetFirstChild(pos); pRelative; pRelative = pCell->GetNextChild(pos)) {
        const auto* pChild = dynamic_cast<const CCubeCell*>(pRelative);
        if (!pChild || !m_pViewport->ViewObject(pChild))
            continue;
        // The update comes first, so that the bounds are read from the updated object.
        if (update)
            m_pViewport->UpdateObject(*pChild);
        rect.Stretch(m_pViewport->GetBoundingRect(*pChild));
        const auto* pShelf = dynamic_cast<const CFixtureLocCell*>(pChild);
        // The limit line is added to the rectangle separately, and only while the option shows it.
        if (pShelf && CAppOptions::ViewStackLimitLineOn() && pShelf->IsShelfWithStackHeightLimit())
            m_pViewport->AddStackLimitLineToBR(pShelf, rect);
        GetHierarchicalUpdateRect(pChild, rect, update);
    }
}

void CLayout::OnViewRefresh()
{
    if (!m_pViewport)
        return;
    const int loadRootOverlay = m_bLoadRootOverlay;
    m_bLoadRootOverlay = 0;
    // The special highlights start empty again; the rebuild lists them anew.
    const bool composite = [&] {
        // The root counts as composite if its field 1 is above 0 and its mapped field 903 holds C
        // or D, in upper or lower case.
        if (!m_pRootCell || m_pRootCell->GetLongValue(1) <= 0)
            return false;
        CString kind = m_pRootCell->GetStringValue(CFieldIdConv::AppField2MapField(903, HL_SECTION, ENTITY_LOCATION));
        kind.MakeUpper();
        return kind == "C" || kind == "D";
    }();
    // Takes the pointer by reference, so the member itself ends up on the new, empty highlight and
    // not on the deleted one.
    const auto emptied = [](FHighlight*& pHighlight) {
        delete pHighlight;
        pHighlight = new FHighlight;
        pHighlight->SetMode(HLT_LISTED_COLOR);
    };
    // The affinity highlight is emptied only if it is the one in use, that is, with the user's own
    // highlighting off.
    if (!m_pPlanGridView && (m_bAffinityGroups || m_bAffinitySubGroups) && !m_bHighlighting && composite)
        emptied(m_pAffinityHighlight);
    if (m_pPlanGridView && m_bMLPHighlight && !m_bHighlighting && m_nMerchId > 0) {
        GetMLPAffGrColor(m_nMerchId);
        emptied(m_pMerchHighlight);
    }
    if (m_bUsingTalu && m_pController)
        m_pController->Reset();
    MakeNewViewport();
    m_bLoadRootOverlay = loadRootOverlay;
    // Only the main view refreshes the others, so a side view called from here goes no further.
    if (m_nSideViewPos != LAYOUTPOS_MAIN)
        return;
    if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
        for (CLayout* pSide : {pFrame->m_pSideView2, pFrame->m_pSideView1})
            if (pSide && pSide != this)
                pSide->OnViewRefresh();
}

// With layering on, wireframe and line-shape drawings of a store or higher show the labels of
// the root's displayed layer only.
void CLayout::EmphasiseActiveLayer()
{
    if (!m_pRootCell || m_nRootLevel >= HL_SECTION || !CAppOptions::LayeringOn() ||
        (m_nViewMode != LAYOUT_VIEW_WIREFRAME && m_nViewMode != LAYOUT_VIEW_LINESHAPE))
        return;
    long shown = 0;
    const bool rootHas = ReadCellNumber(*m_pRootCell, 80, shown);
    for (int i = 0; i < m_pViewport->VObjects().GetSize(); ++i) {
        const VObject* pObject = m_pViewport->VObjects()[i];
        const CCubeCell* pCell = pObject->Cell();
        // Layers are compared for direct children of the root only. Deeper objects keep their
        // label flag.
        if (!pCell || pCell == m_pRootCell || pCell->GetParent() != m_pRootCell)
            continue;
        long layer = 0;
        const bool has = ReadCellNumber(*pCell, 79, layer);
        // A layer that is missing or 0 on either side hides nothing. With 2 in the root's field
        // 80, children on layer 2 or 0 keep their labels and one on layer 3 loses its label.
        const int emphasised = !rootHas || !has || shown == 0 || layer == 0 || layer == shown;
        m_pViewport->SetFlag(pCell, VSA_LABEL, emphasised);
    }
}

// Side views get a fixed direction. For other views GDI turns the camera at once, while Talu only
// notes a projection, which MakeNewViewport applies afterwards.
void CLayout::ChooseDefaultView()
{
    if (!m_pRootCell)
        return;
    if (m_nSideViewPos == LAYOUTPOS_RIGHT || m_nSideViewPos == LAYOUTPOS_LEFT) {
        const bool right = m_nSideViewPos == LAYOUTPOS_RIGHT;
        if (m_bUsingTalu) {
            SetProjection(right ? 4 : 5);
        } else {
            // A right side view gets the yaw and direction of OnViewSide, -90 and 3. A left one
            // gets those of OnViewRightSide, 90 and 5.
            m_pViewport->SetCameraYaw(right ? -90.0f : 90.0f);
            m_pViewport->SetCameraPitch(0);
            m_pViewport->SetCameraRoll(0);
        }
        m_nViewAngle = LAYOUT_ANGLE_SIDE;
        m_nViewDirection = right ? 3 : 5;
        CRect client;
        GetClientRect(&client);
        // The page is set again because the camera has been turned since it was last fitted.
        m_pViewport->SetPage(FittedPage(client));
        ShowDimensions();
        Refresh();
        return;
    }
    const WORD topField = CFieldIdConv::AppField2MapField(928, HL_SECTION, ENTITY_LOCATION);
    if (m_nRootLevel <= HL_SECTION) {
        // Everything above a section is seen from the top. A section is seen from the front unless
        // its field 928 is not 0.
        const bool top = m_nRootLevel < HL_SECTION || m_pRootCell->GetIntValue(topField) != 0;
        if (!m_bUsingTalu) {
            if (top)
                OnViewTop(1);
            else
                OnViewFront(1);
        } else if (m_nNextProjection == 0) {
            // Reached only while no projection has been chosen, so the user's choice outlasts a
            // rebuild. The preference falls back to 2 if it is not stored.
            m_nNextProjection = top ? 6 : CPreference::GetSetting("LAYOUT_VIEW_DEFAULT", 2);
        }
        return;
    }
    long type = 0;
    // Peg holders, types 4 and 6, open from the side; other fixtures open from the front or in the
    // preferred projection.
    const bool pegged = ReadCellNumber(*m_pRootCell, 25, type) && (type == 4 || type == 6);
    if (!m_bUsingTalu) {
        if (pegged)
            OnViewSide(1);
        else
            OnViewFront(1);
    } else if (m_nNextProjection == 0) {
        m_nNextProjection = pegged ? 4 : CPreference::GetSetting("LAYOUT_VIEW_DEFAULT", 2);
    }
}

void CLayout::Refresh()
{
    if (!m_pViewport)
        return;
    {
        // The inner block ends the wait cursor before the window is painted.
        CWaitCursor wait;
        CRect client;
        GetClientRect(&client);
        m_pViewport->SetPage(FittedPage(client));
        m_fFitScale = static_cast<float>(m_pViewport->GetXScale());
        // A refresh always drops the selection and the zoom, so code that needs the selected
        // objects must use them before calling it.
        m_pViewport->SetAllFlags(VSA_SELECTED, 0);
        m_SelectObjectList.RemoveAll();
        m_bSelectionOutlined = 0;
        m_bZoomed = 0;
        ResetScrollSize();
    }
    // Dimension items stand beside the objects: the whole view is drawn again.
    if (m_pDimensionOverlay)
        m_pViewport->SetPartialRedraw(0);
    if (m_bUsingTalu)
        m_pViewport->SetTaluSceneGraphDirty(1);
    if (::IsWindow(GetSafeHwnd())) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

// The result is 1 in every case. Without a viewport the rectangle comes back empty. The value of
// inflate does not matter beyond being nonzero: the rectangle grows by one pixel on each side.
int CLayout::WorldToWindow(MBoundingRect world, CRect& window, int inflate)
{
    window = m_pViewport ? m_pViewport->Converter().Convert(world) : CRect();
    if (inflate)
        window.InflateRect(1, 1);
    return 1;
}

int CLayout::WorldToWindowDepthOffset(float depth, float& dx, float& dy)
{
    // The offsets are zeroed first, so the caller gets 0 and 0 when there is no viewport.
    dx = dy = 0;
    if (m_pViewport)
        m_pViewport->TaluConverter().WorldToWindowDepthOffset(depth, dx, dy);
    return 1;
}

// The angle mode and direction are recorded even without a viewport. A nonzero noRefresh leaves
// the repaint to the caller, which matters during a rebuild, where Refresh would run before the
// view is complete.
void CLayout::SetStandardView(float yaw, float pitch, float roll, LAYOUTANGLEMODE angle, int aim, int noRefresh)
{
    if (m_pViewport) {
        m_pViewport->SetCameraYaw(yaw);
        m_pViewport->SetCameraPitch(pitch);
        m_pViewport->SetCameraRoll(roll);
    }
    m_nViewAngle = angle;
    m_nViewDirection = aim;
    if (!noRefresh)
        Refresh();
}

void CLayout::OnViewFront(int noRefresh) { SetStandardView(0, 0, 0, LAYOUT_ANGLE_FRONT, 4, noRefresh); }
// The yaw of 0 and pitch of 90 are what OnUpdateViewGridlines compares with, so they must change
// together.
void CLayout::OnViewTop(int noRefresh) { SetStandardView(0, 90, 0, LAYOUT_ANGLE_TOP, 1, noRefresh); }
void CLayout::OnViewSide(int noRefresh) { SetStandardView(-90, 0, 0, LAYOUT_ANGLE_SIDE, 3, noRefresh); }
void CLayout::OnViewRightSide(int noRefresh) { SetStandardView(90, 0, 0, LAYOUT_ANGLE_SIDE, 5, noRefresh); }

void CLayout::GetContextLayerSetting(CString& setting, HL_TYPE level) const
{
    setting = CPreference::GetSetting(LayerKey(level), ",0,1,1,1");
    // This group is in the returned text only for views that do not use their own layer context.
    // The default ",0,1,1,1" becomes ",0,1,1,1,-1,1" for such a view. With m_bOwnLayerContext at 1
    // a stored group is cut out again. It is added only if missing, so reading and saving
    // repeatedly does not pile it up.
    const CString planGroup = ",-1,1";
    const int at = setting.Find(planGroup);
    if (m_bOwnLayerContext == 1) {
        if (at >= 0)
            setting = setting.Left(at) + setting.Mid(at + planGroup.GetLength());
    } else if (at < 0) {
        setting += planGroup;
    }
}

void CLayout::GetContextSeqSetting(CString& setting, HL_TYPE level) const
{
    setting = CPreference::GetSetting(SeqKey(level), ",0,1,1,2");
}

void CLayout::SaveLayerSetting(const CString& setting) const
{
    // Saved under the current level, with the text just as it was passed in.
    CPreference::WriteSetting(LayerKey(m_nCurrentLevel), setting);
}

void CLayout::SaveSeqSetting(const CString& setting) const
{
    CPreference::WriteSetting(SeqKey(m_nCurrentLevel), setting);
}

void CLayout::SetLayerList(HL_TYPE level, bool force)
{
    // The list is loaded again only for another level, unless force asks for it, for instance
    // after the settings of the same level have changed.
    if (level == m_nLayerListLevel && !force)
        return;
    CString layers;
    CString sequence;
    GetContextLayerSetting(layers, level);
    GetContextSeqSetting(sequence, level);
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        pShell->LoadLayersWithUserPrefs(layers, sequence);
    m_nLayerListLevel = level;
}
