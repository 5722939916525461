// What the layout view asks of the main frame through the application.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "shell/LayerData.h"

#include "layoutdlgs/DragDrop.h"
#include "layoutdlgs/SetPercent.h"
#include "layoutdlgs/StatusBarDlg.h"
#include "viewcfg/HFPreviewView.h"
#include "viewcfg/HighlightEditor.h"
#include "viewcfg/LabelDlg.h"
#include "viewcfg/LegendBox.h"
#include "viewcfg/WalkThru.h"
#include "lifecycle/PogMaster.h"
#include "run/BatchData.h"

#include "LEGridView.h"
#include "TSAccess.h"

#include <cstdlib>
#include <memory>

namespace {

// Passes the layout view's requests on to the main frame, the layer list, the planogram master and
// the editing dialogs. Requests that need the main frame look it up on each call and fall back to
// a fixed answer or do nothing when it is not there. Layers leave as plain items, with an unset id
// given as 0, and come back as a whole replacement list together with the two preference strings.
// The dialog methods copy results to the caller only after OK or, for highlights, leave that to
// the editor.
long LayerIdOf(const CLayerData& layer)
{
    long id = 0;
    if (!layer.m_Id.IsNull())
        layer.m_Id.GetNum(&id);
    return id;
}

}  // namespace

// The answer is 1 when there is no main frame or it has no access object, so callers cannot tell
// that case from a real 1.
int CRivletApp::GetModuleRights(HL_TYPE level, int right)
{
    auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd);
    return pMain && pMain->GetAccess() ? pMain->GetAccess()->GetModuleRights(level, right) : 1;
}

// Without a main frame the attach type reads as 1, and the matching setter then has no effect.
int CRivletApp::GetAttachType()
{
    auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd);
    return pMain ? pMain->GetAttachType() : 1;
}

void CRivletApp::SetCurrentLayoutAttachType(int type)
{
    if (auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd))
        pMain->SetCurrentLayoutAttachType(type);
}

void CRivletApp::SetAttachType(int type)
{
    if (auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd))
        pMain->SetAttachType(type);
}

int CRivletApp::GetCurrentLayoutAttachType()
{
    auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd);
    return pMain ? pMain->GetCurrentLayoutAttachType() : 1;
}

void CRivletApp::SetNudgeFixtureType(int type)
{
    if (auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd))
        pMain->m_nNudgeFixtureType = type;
}

CTSAccess* CRivletApp::GetAccess()
{
    auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd);
    return pMain ? pMain->GetAccess() : nullptr;
}

// Hidden layers are included, in list order. The items carry the id, order and both command ids,
// which ReplaceLayerList needs to rebuild the list.
void CRivletApp::GetLayerItems(std::vector<LayerItem>& layers)
{
    layers.clear();
    for (POSITION pos = m_LayerList.GetHeadPosition(); pos;) {
        const CLayerData& layer = m_LayerList.GetNext(pos);
        LayerItem item{layer.m_Name.GetString(), layer.GetPopupId(), layer.IsDispInView()};
        item.id = LayerIdOf(layer);
        item.menuId = layer.GetMenuId();
        item.order = layer.GetSeqDispOrder();
        layers.push_back(item);
    }
}

// Makes the given items the new layer list, in their order, and rewrites both preference maps and
// strings to match. A layer absent from the items is dropped from all of them.
void CRivletApp::ReplaceLayerList(const std::vector<LayerItem>& layers, CString& layerSetting, CString& seqSetting)
{
    // The new list is built apart because the old one is still searched for the values to carry
    // over; it may be cleared only afterwards.
    CList<CLayerData, const CLayerData&> list;
    for (const LayerItem& item : layers) {
        // A layer of the old list keeps its merchandise and time values.
        CLayerData layer(static_cast<int>(item.id), item.name, item.order, item.menuId, item.popupId);
        for (POSITION pos = m_LayerList.GetHeadPosition(); pos;) {
            const CLayerData& old = m_LayerList.GetNext(pos);
            if (!old.m_Id.IsNull() && LayerIdOf(old) == item.id) {
                layer = old;
                break;
            }
        }
        // Copying the old layer also brought its old display state, order and ids, so the item's
        // values have to be set after it.
        layer.SetDispInView(item.shown);
        layer.SetSeqDispOrder(item.order);
        layer.SetMenuId(item.menuId);
        layer.SetPopupId(item.popupId);
        list.AddTail(layer);
    }
    m_LayerList.RemoveAll();
    for (POSITION pos = list.GetHeadPosition(); pos;)
        m_LayerList.AddTail(list.GetNext(pos));
    m_LayerDispPrefs.RemoveAll();
    m_LayerSeqPrefs.RemoveAll();
    for (const LayerItem& item : layers) {
        // Any non-zero display flag is stored as 1. SetAt replaces an existing entry, so a
        // repeated id keeps its last value.
        m_LayerDispPrefs.SetAt(static_cast<int>(item.id), item.shown ? 1 : 0);
        m_LayerSeqPrefs.SetAt(static_cast<int>(item.id), item.order);
    }
    layerSetting.Empty();
    seqSetting.Empty();
    CString group;
    for (POSITION pos = m_LayerDispPrefs.GetStartPosition(); pos;) {
        int id = 0, shown = 0;
        m_LayerDispPrefs.GetNextAssoc(pos, id, shown);
        // Each pair starts with a comma, so layers 3 shown and 7 hidden can give ",3,1,7,0"; the
        // parser skips the leading comma. The map decides the order of the pairs, which does no
        // harm as each one names its layer.
        group.Format(",%d,%d", id, shown);
        layerSetting += group;
    }
    for (POSITION pos = m_LayerSeqPrefs.GetStartPosition(); pos;) {
        int id = 0;
        unsigned order = 0;
        m_LayerSeqPrefs.GetNextAssoc(pos, id, order);
        group.Format(",%d,%d", id, static_cast<int>(order));
        seqSetting += group;
    }
}

// There are only two results: the dollar sign, or one fixed other symbol for any stored character
// that is not '$'.
CString CRivletApp::GetCurrencySymbol() const
{
    return m_chCurrencySymbol != '$' ? CString("\xc2\xa3") : CString("$");
}

// The planogram methods each use a CPogMaster of their own for one call, so nothing is carried
// from one to the next in that object.
int CRivletApp::CanEditPog(long planogramId, long& assignmentId)
{
    CPogMaster master;
    return master.CanEditPog(planogramId, assignmentId);
}

int CRivletApp::AssignPog(long planogramId, const CString& userId, long version, long sectionId, long storeId,
                          const CDV& plannedDate)
{
    CPogMaster master;
    return master.Assign(planogramId, userId, version, sectionId, storeId, plannedDate);
}

int CRivletApp::DuplicatePogHistory(long sourceSection, long newSection, long newStore, CString& error)
{
    CPogMaster master;
    return master.DuplicateSectionRows(sourceSection, newSection, newStore, error);
}

// The view type arrives as a plain int and is cast without a range check, so it has to be a valid
// TSWA_VIEW_TYPE value.
CFrameWnd* CRivletApp::OpenGlobalView(CObList* pCells, int viewType, CArray<CDrillPlane*, CDrillPlane*>* pDrillPlanes,
                                      HL_TYPE level, HL_TYPE rootLevel, CCubeCell* pPlanogramCell)
{
    return OpenDocumentGlobal(pCells, static_cast<TSWA_VIEW_TYPE>(viewType), pDrillPlanes, level, rootLevel,
                              pPlanogramCell);
}

// FALSE means the view is not a layout editor and was left alone. The two flags only switch a mode
// on; passing 0 does not switch it off again.
BOOL CRivletApp::HandOnToLayoutEditor(CView* pView, int readOnly, int modelGrid)
{
    auto* pEditor = dynamic_cast<CLEGridView*>(pView);
    if (!pEditor)
        return FALSE;
    if (readOnly)
        pEditor->SetToBeReadOnlyPlanogram();
    if (modelGrid)
        pEditor->SetModelGrid();
    return TRUE;
}

void CRivletApp::EditFillPercentages(CCubeCell* pCell)
{
    SetPercent dialog(pCell);
    dialog.DoModal();
}

// The outcome of the modal dialog is not reported, so the caller cannot tell OK from cancel.
void CRivletApp::PlaceByPercentage(long id, CCubeCell* pProduct, int level, const CDWordArray& fixtureIds,
                                   const CDWordArray& subFixtureIds, CLayout* pView)
{
    SetPercent dialog(id, pProduct, level, fixtureIds, subFixtureIds, pView);
    dialog.DoModal();
}

// The caller's pointer is replaced only after OK. The result is 1 only if the dialog then has a
// set to give.
int CRivletApp::EditStatusBarSet(CStatusBarSet*& pSet, HL_TYPE level, CWnd* pParent)
{
    CStatusBarDlg dialog(pSet, level, HL_NONE, 74, pParent, 0, 1, 1);
    if (dialog.DoModal() != IDOK)
        return 0;
    pSet = dialog.GetStatusBarSet();
    return pSet ? 1 : 0;
}

CRuntimeClass* CRivletApp::GetHeaderFooterPreviewClass() { return RUNTIME_CLASS(CHFPreviewView); }

// showLabels goes in as the starting state and comes back changed only after OK; the set pointer
// follows the same rule.
int CRivletApp::EditLabelSet(CLabelSet*& pSet, HL_TYPE level, int& showLabels, CWnd* pParent)
{
    CLabelDlg dlg(pSet, level, HL_NONE, 10, pParent, 0, 1, 0);
    dlg.m_bShowLabels = showLabels;
    if (dlg.DoModal() != IDOK)
        return 0;
    pSet = dlg.GetLabelSet();
    showLabels = dlg.m_bShowLabels;
    return 1;
}

CHighlightSet* CRivletApp::EditHighlightSet(const CHighlightSet* pSet, HL_TYPE level, int& showHighlights)
{
    return CHighlightEditor::EditCopy(pSet, level, 13, showHighlights);
}

// Level, field and dimension preset the dialog. After OK the show flag and dimension are taken
// over, while the level is never written back; on any other end the choice stays unchanged.
int CRivletApp::RunTerrainMapDialog(TerrainMapChoice& choice, CWnd* pParent)
{
    CBarView dialog(pParent);
    dialog.m_level = choice.level;
    dialog.m_wField = choice.field;
    dialog.m_nDimension = choice.dimension;
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    choice.show = dialog.m_bShow;
    choice.dimension = dialog.m_nDimension;
    // No entry chosen (the field given is not among the level's): the field stays.
    if (dialog.m_wField != 0xFFFF)
        choice.field = dialog.m_wField;
    return IDOK;
}

// The current position goes both ways, the maximum depth only in and the distance only out. A
// cancelled dialog changes none of them.
int CRivletApp::RunCrossSectionDialog(CrossSectionChoice& choice, CWnd* pParent)
{
    CWalkThru dialog(pParent);
    dialog.m_fCurrentPosition = choice.current;
    dialog.m_fMaxDepth = choice.maxDepth;
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    choice.distance = dialog.m_fDistance;
    choice.current = dialog.m_fCurrentPosition;
    return IDOK;
}

CWnd* CRivletApp::OpenLegendBox(CWnd* pOwner, CHighlightSet* pSet, HL_TYPE level)
{
    // The box is owned here until its window exists, so a failed Create frees it.
    auto pLegend = std::make_unique<CLegendBox>(pOwner, pSet, level, "CLayout");
    if (!pLegend->Create())
        return nullptr;
    pLegend->DisplayWindow();
    // From here on the box is no longer owned by this method; the caller gets a plain pointer.
    return pLegend.release();
}

// Gives 0 unless both a distribution printer context and batch data are present.
int CRivletApp::GetDistributionSegments()
{
    return m_pDistrPrinterDC && m_pBatchData ? m_pBatchData->m_nPrintSegments : 0;
}

int CRivletApp::PrintedLegendBoxHeight(CWnd* pLegendBox, CDC* pDC)
{
    auto* pLegend = dynamic_cast<CLegendBox*>(pLegendBox);
    if (!pLegend || !pDC)
        return 0;
    // The sign is dropped so that the caller gets a height whichever way the vertical extent is
    // counted.
    return std::abs(pLegend->LegendWindowSizeForAPdc(pDC).cy);
}

// A window that is null or not a legend box prints nothing.
void CRivletApp::PrintLegendBox(CWnd* pLegendBox, CDC* pDC, int x, int y)
{
    if (auto* pLegend = dynamic_cast<CLegendBox*>(pLegendBox))
        pLegend->LegendBoxOnPrinter(pDC, x, y, TRUE);
}
