// The layout's planning commands that hand a section, a store or the root to other parts of
// the system: Assign Planogram and Approve Planogram (the planogram lifecycle's dialogs), the
// web reports, Distribute and Set Destination (publishing), the assignment list, the store's
// merchandise layout plan, and the three affinity displays.
#include "Layout.h"
#include "PlanningCommands.h"

#include "PlanningLink.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Request.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Preference.h"
#include "TsyLogon.h"
#include "Tsyuser.h"

#include "Highlight.h"

#include "VObject.h"

#include "dialogs/PublishDlg.h"
#include "dialogs/StoreDestination.h"

#include "afxdb.h"
#include "afxext.h"
#include "window/MDIFrameWnd.h"

#include <cstdlib>

namespace {

WORD PlanningField(int appField, HL_TYPE level)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), level, ENTITY_LOCATION);
}

CString PlanningText(const CCubeCell& cell, int appField)
{
    return cell.GetStringValue(PlanningField(appField, cell.GetHierarchyLevel()));
}

// The cell itself when it stands at the level, else its ancestor there; null when none does.
const CCubeCell* AncestorAt(const CCubeCell* pCell, HL_TYPE level)
{
    while (pCell && pCell->GetHierarchyLevel() > level)
        pCell = dynamic_cast<const CCubeCell*>(pCell->GetParent());
    return pCell && pCell->GetHierarchyLevel() == level ? pCell : nullptr;
}

CString PlanningString(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace

bool SavePendingChanges(UINT questionId)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (CPreference::GetSetting("SAVE_PROMPT", 0) == 0 || !pDoc || !pDoc->IsModified())
        return true;
    if (AfxMessageBox(PlanningString(questionId), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // The command goes on only with the changes written.
    return pDoc->Save(0) != 0 && !pDoc->IsModified();
}

const CCubeCell* CLayout::SingleSelectedCell() const
{
    if (m_SelectObjectList.GetCount() != 1 || m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return nullptr;
    const VObject* pObject = m_SelectObjectList.GetHeadObject();
    return pObject ? pObject->Cell() : nullptr;
}

const CCubeCell* CLayout::SelectedSection() const
{
    const CCubeCell* pCell = SingleSelectedCell();
    return pCell && pCell->GetHierarchyLevel() == HL_SECTION ? pCell : nullptr;
}

// --- Assign Planogram and Approve Planogram -----------------------------------------------------

void CLayout::OnPlanogramAssignment()
{
    CPlanningLink* pLink = CPlanningLink::Get();
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    // The cell is taken before the save, which may rebuild the view and its selection; its
    // values are read after it, as they are now stored.
    const CCubeCell* pSection = SelectedSection();
    if (m_bReadOnlyLevel || !pLink || !pDoc || !pSection)
        return;
    if (!SavePendingChanges(52013))
        return;
    pLink->RunPlanAssignment(pDoc->GetDb(), pSection->GetLongValue(1), PlanningText(*pSection, 67),
                             PlanningText(*pSection, 73), pSection->GetIntValue(PlanningField(2, HL_SECTION)));
}

void CLayout::OnUpdatePlanogramAssignment(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bReadOnlyLevel); }

int CLayout::PlanogramApprovalAllowed()
{
    const CCubeCell* pSection = SelectedSection();
    CPlanningLink* pLink = CPlanningLink::Get();
    if (m_bReadOnlyLevel || !pSection || !pLink) {
        m_bAvailabilityChecked = 0;
        return 0;
    }
    // Asked of the database once per selection of a section, not at every update pass.
    if (!m_bAvailabilityChecked || m_pAvailabilityCell != pSection) {
        m_pAvailabilityCell = pSection;
        m_bAvailabilityChecked = 1;
        m_bSectionAvailable = pLink->IsPogAvailable(pSection->GetLongValue(1)) ? 1 : 0;
    }
    return m_bSectionAvailable;
}

void CLayout::OnUpdatePlanogramApproval(CCmdUI* pCmdUI) { pCmdUI->Enable(PlanogramApprovalAllowed()); }

void CLayout::OnPlanogramApproval()
{
    CPlanningLink* pLink = CPlanningLink::Get();
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    const CCubeCell* pSection = SelectedSection();
    if (m_bReadOnlyLevel || !pLink || !pDoc || !pSection)
        return;
    if (!SavePendingChanges(52014))
        return;
    const long sectionId = pSection->GetLongValue(1);
    if (m_nPogMasterId == 0) {
        if (pLink->IsPogAvailable(sectionId))
            pLink->OpenDbView(pSection, 6, HL_SECTION, 1);
        return;
    }
    const int result = pLink->RunPogApproval(pDoc->GetDb(), sectionId, PlanningText(*pSection, 67),
                                             PlanningText(*pSection, 73),
                                             pSection->GetIntValue(PlanningField(2, HL_SECTION)));
    if (result != 20785 || !pLink->HasBeenApproved(m_nPogMasterId))
        return;
    const CCubeCell* pViewSection = m_pPlanogramCell ? m_pPlanogramCell : pSection;
    CRequest request(pDoc);
    request.SetRootContainer(pViewSection);
    const int item = request.AppendChangeItem(pViewSection);
    CDV approved(DV_LONG);
    approved.SetNum(2L);
    request.SetNewValue(item, PlanningField(82, HL_SECTION), &approved);
    pDoc->RequestApply(request);
}

// --- Reports ----------------------------------------------------------------------------------

void CLayout::OnLaunchKWRReports()
{
    CPlanningLink* pLink = CPlanningLink::Get();
    if (!m_pRootCell || !pLink)
        return;
    pLink->RunWebReport(m_nRootLevel, m_pRootCell->GetLongValue(1), 0);
}

void CLayout::OnUpdateLaunchKWRReports(CCmdUI* pCmdUI)
{
    // A new planogram not saved yet has no row for the reports to show: asked once per root.
    if (m_pReportRoot != m_pRootCell) {
        m_pReportRoot = m_pRootCell;
        m_bReportRootStored = 0;
        CCubeDoc* pDoc = CModelServices::GlobalDocument();
        CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : nullptr;
        const int level = m_pRootCell ? static_cast<int>(m_pRootCell->GetHierarchyLevel()) : 0;
        if (pDb && level >= HL_LOCATION1 && level <= HL_PRODUCT) {
            CString table;
            table.Format("tsydata.lv%dloc", level);
            const CString sql = "SELECT 1 FROM " + table + " WHERE lv" + CSqlLiteral::Number(static_cast<long>(level)) +
                                "loc_id = " + CSqlLiteral::Number(m_pRootCell->GetLongValue(1));
            try {
                CLorvantiDb::SaveSQL(sql);
                CRecordset rows(pDb);
                rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
                m_bReportRootStored = !rows.IsEOF();
                rows.Close();
            } catch (CDBException* e) {
                // A failed look-up leaves the command disabled; the next root asks again.
                e->Delete();
            }
        }
    }
    pCmdUI->Enable(m_bReportRootStored);
}

// --- Distribute and Set Destination -----------------------------------------------------------

void CLayout::OnPublish()
{
    const CCubeCell* pSingle = m_SelectObjectList.GetCount() == 1 && m_SelectObjectList.GetHeadObject()
                                   ? m_SelectObjectList.GetHeadObject()->Cell()
                                   : nullptr;
    const CCubeCell* pCell = pSingle ? pSingle : m_pRootCell;
    // The dialog distributes locations of levels 1 to 7: an object below a section goes as
    // its section.
    if (pCell && pCell->GetHierarchyLevel() > HL_SECTION)
        pCell = AncestorAt(pCell, HL_SECTION);
    if (!pCell)
        return;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    CPublishDlg dialog(nullptr);
    dialog.m_nLevel = level;
    dialog.m_lLocationId = pCell->GetLongValue(1);
    dialog.m_strLocationName = PlanningText(*pCell, 67);
    dialog.m_bPlanogram = level == HL_SECTION && PlanningText(*pCell, 903) == "M";
    dialog.m_tmRequest = CTime::GetCurrentTime();
    dialog.SetPogMasterId(m_nPogMasterId);
    if (dialog.DoModal() == IDOK)
        dialog.Printviews();
}

void CLayout::OnUpdatePublish(CCmdUI*) {}

namespace {

bool PlannerMayChooseDestination()
{
    CTsyuser user;
    return user.GetUserIdent(std::atol(CTsyLogon::GetUserId())) && user.GetIdentType() == "P";
}

}  // namespace

void CLayout::OnUpdateSetDestination(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nCurrentLevel == HL_STORE && m_SelectObjectList.GetCount() == 1 && PlannerMayChooseDestination());
}

void CLayout::OnSetDestination()
{
    const VObject* pFirst = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pCell = pFirst ? pFirst->Cell() : nullptr;
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : nullptr;
    if (!pCell || !pDb)
        return;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    if (level < HL_STORE) {
        // The routine tells the planner and writes nothing.
        SetStoreDestination(*pDb, level, pCell->GetLongValue(1), nullptr);
        return;
    }
    // Checked here too: the menu's rule is only what it shows.
    if (m_nCurrentLevel != HL_STORE || m_SelectObjectList.GetCount() != 1 || !PlannerMayChooseDestination())
        return;
    const CCubeCell* pStore = AncestorAt(pCell, HL_STORE);
    if (pStore)
        SetStoreDestination(*pDb, HL_STORE, pStore->GetLongValue(1), nullptr);
}

// --- Assignment list and layout plan ----------------------------------------------------------

void CLayout::OnOpenAssignment()
{
    if (CPlanningLink* pLink = CPlanningLink::Get())
        pLink->OpenDbView(SingleSelectedCell(), 6, HL_SECTION, 1);
}

void CLayout::OnSelectFootagePlan() { SelectFootagePlan(nullptr); }

void CLayout::SelectFootagePlan(const CCubeCell* pCell)
{
    CPlanningLink* pLink = CPlanningLink::Get();
    if (!pLink)
        return;
    if (pLink->IsMLPGridOpened(m_bMerchPlan)) {
        AfxMessageBox(PlanningString(52009));
        return;
    }
    // A section layout the layout automation results view opened shows that view's plan (the
    // merchandise and plan highlights on, no merchandise plan of its own, not one planogram):
    // the results view opens the plan of its selected record again.
    if (m_bMerchHighlight && m_bMLPHighlight && !m_bMerchPlan && !m_bSinglePlanogram) {
        if (CView* pResults = pLink->GetLayoutResultsView())
            pResults->SendMessage(kOpenLayoutPlanMessage);
        return;
    }
    if (!pCell)
        pCell = SingleSelectedCell();
    const CCubeCell* pStore = nullptr;
    if (pCell) {
        pStore = AncestorAt(pCell, HL_STORE);
        if (!pStore)
            return;
    } else if (m_nStoreId <= 0) {
        return;
    }
    if (m_bMerchPlan) {
        pLink->CreateMerLayoutPlan(pStore);
        return;
    }
    pLink->CreateMLPLayoutPlan(pStore, 0, this);
    if (auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()))
        pMain->MDITile(MDITILE_SKIPDISABLED);
}

void CLayout::OnUpdateSelectFootagePlan(CCmdUI* pCmdUI)
{
    const bool single = m_SelectObjectList.GetCount() == 1;
    if (m_nCurrentLevel == HL_STORE)
        pCmdUI->Enable(single);
    else if (m_nCurrentLevel > HL_STORE && m_nCurrentLevel <= HL_PRODUCT)
        pCmdUI->Enable(single || m_nStoreId > 0);
    else
        pCmdUI->Enable(FALSE);
}

// --- Affinity displays ------------------------------------------------------------------------

void CLayout::ToggleAffinityDisplay(int& flag, int* pPartner, FHighlight*& pHighlight)
{
    if (flag) {
        flag = 0;
        m_bAffinityHighlight = 0;
    } else if (m_bHighlighting) {
        AfxMessageBox(PlanningString(51910), MB_OK | MB_ICONINFORMATION);
    } else {
        flag = 1;
        if (pPartner)
            *pPartner = 0;
        m_bAffinityHighlight = 1;
        delete pHighlight;
        pHighlight = new FHighlight;
        pHighlight->SetMode(HLT_LISTED_COLOR);
    }
    if (!m_bHighlighting)
        MakeNewViewport();
}

void CLayout::OnViewPogAffinityGroups() { ToggleAffinityDisplay(m_bAffinityGroups, &m_bAffinitySubGroups, m_pAffinityHighlight); }

void CLayout::OnViewPogAffinitySubGroups()
{
    ToggleAffinityDisplay(m_bAffinitySubGroups, &m_bAffinityGroups, m_pAffinityHighlight);
}

void CLayout::OnViewMlpAffinities() { ToggleAffinityDisplay(m_bMLPAffinity, nullptr, m_pMLPAffinityHighlight); }
