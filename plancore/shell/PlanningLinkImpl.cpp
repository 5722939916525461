// The application core's answers to the layout planning commands (CPlanningLink of the layout
// library): the application's layer list, the planogram master rows and lifecycle dialogs, the
// web reports, the database views and the merchandise layout plans.
#include "shell/PlanningLinkImpl.h"

#include "PlanningLink.h"

#include "dbviews/AssortmentGridViews.h"
#include "dbviews/DatabaseDoc.h"
#include "autofront/MapToProfileDialog.h"
#include "lifecycle/POGApproval.h"
#include "lifecycle/PlanAssignment.h"
#include "lifecycle/PogMaster.h"
#include "reportpages/KWRReport.h"
#include "shell/LayerData.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "LocLocCell.h"

#include "afxwin.h"

namespace {

CRivletApp* LinkApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

CMainFrame* LinkFrame()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? dynamic_cast<CMainFrame*>(pApp->m_pMainWnd) : nullptr;
}

class CShellPlanningLink : public CPlanningLink {
public:
    void GetLayerPeriods(std::vector<LayerPeriod>& layers) override
    {
        layers.clear();
        auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
        if (!pApp)
            return;
        for (POSITION pos = pApp->m_LayerList.GetHeadPosition(); pos;) {
            const CLayerData& record = pApp->m_LayerList.GetNext(pos);
            LayerPeriod layer;
            record.m_Id.GetNum(&layer.layer);
            if (!record.m_TimePeriodKey.IsNull())
                layer.timeMember = record.m_TimePeriodKey.GetString();
            if (!record.m_TimeLevel.IsNull())
                record.m_TimeLevel.GetNum(&layer.timeLevel);
            if (!record.m_MerchLevel.IsNull())
                layer.merchLevel = record.m_MerchLevel.GetString();
            layers.push_back(layer);
        }
    }
    int RunMapToProfile(long bptId, const CString& name, int& profileId) override
    {
        CArray<int, int> ids;
        ids.Add(static_cast<int>(bptId));
        CMapToProfileDialog dialog(&ids, name, 0);
        const int result = static_cast<int>(dialog.DoModal());
        profileId = dialog.m_nProfileId;
        return result;
    }
    CTime GetPlannedDate(long masterId) override
    {
        CPogMaster master;
        return master.GetPlannedDate(masterId);
    }
    void RunPlanAssignment(CLorvantiDb* pDb, long sectionId, const CString& idText, const CString& name,
                           int version) override
    {
        CPlanAssignment dialog(pDb, sectionId, idText, name, version, nullptr);
        dialog.DoModal();
    }
    int RunPogApproval(CLorvantiDb* pDb, long sectionId, const CString& idText, const CString& name,
                       int version) override
    {
        CPOGApproval dialog(pDb, sectionId, idText, name, version, nullptr);
        return static_cast<int>(dialog.DoModal());
    }
    int IsPogAvailable(long sectionId) override
    {
        CPogMaster master;
        return master.IsAvailable(sectionId);
    }
    int HasBeenApproved(long masterId) override
    {
        CPogMaster master;
        return master.HasBeenApproved(masterId);
    }
    void RunWebReport(HL_TYPE level, long id, int section) override
    {
        CKWRReport report;
        report.RunReport(level, id, section);
    }
    BOOL OpenDbView(const CCubeCell* pCell, int viewType, HL_TYPE level, int value) override
    {
        CRivletApp* pApp = LinkApp();
        return pApp && pApp->OnDbDocOpen(pCell, static_cast<DBDOC_VIEW_TYPE>(viewType), level, value, nullptr);
    }
    BOOL IsMLPGridOpened(int gridType) override
    {
        CRivletApp* pApp = LinkApp();
        return pApp && pApp->IsMLPGridOpened(static_cast<MLP_GRIDVIEW_TYPE>(gridType));
    }
    void CreateMerLayoutPlan(const CCubeCell* pStore) override
    {
        if (CRivletApp* pApp = LinkApp())
            pApp->CreateMerLayoutPlan(pStore);
    }
    void CreateMLPLayoutPlan(const CCubeCell* pStore, int unused, CView* pLayoutView) override
    {
        if (CRivletApp* pApp = LinkApp())
            pApp->CreateMLPLayoutPlan(pStore, unused, pLayoutView);
    }
    CView* GetLayoutResultsView() override
    {
        CRivletApp* pApp = LinkApp();
        return pApp ? pApp->GetView(VIEWTYPE_LAYOUT_RESULTS, nullptr) : nullptr;
    }
    BOOL IsDisplayType(const CCubeCell* pProduct) override
    {
        CRivletApp* pApp = LinkApp();
        return pApp && pApp->IsDisplayType(pProduct);
    }
    CPlane* FindSubAssortmentPlane(long planId, long merchLevel, long timeId, long timeLevel, long locationId,
                                   long locationLevel) override
    {
        CWinApp* pApp = AfxGetApp();
        if (!pApp)
            return nullptr;
        for (POSITION tpos = pApp->GetFirstDocTemplatePosition(); tpos;) {
            CDocTemplate* pTemplate = pApp->GetNextDocTemplate(tpos);
            for (POSITION dpos = pTemplate->GetFirstDocPosition(); dpos;) {
                CDocument* pDoc = pTemplate->GetNextDoc(dpos);
                for (POSITION vpos = pDoc->GetFirstViewPosition(); vpos;) {
                    auto* pGrid = dynamic_cast<CSubAssortmentGridView*>(pDoc->GetNextView(vpos));
                    if (!pGrid)
                        continue;
                    const SubAssortDef def = pGrid->GetSubAssortmentDef();
                    if (def.SubAssortmentID == planId && def.MerchLevel == merchLevel && def.TimeID == timeId &&
                        def.TimeLevel == timeLevel && def.LocationID == locationId && def.LocationLevel == locationLevel)
                        return &pGrid->GetAssortmentPlane();
                }
            }
        }
        return nullptr;
    }
    BOOL GetMerchMemberArray(CCubeCell* pSection, int layer, CArray<CCubeCell*, CCubeCell*>& members) override
    {
        members.RemoveAll();
        CMainFrame* pFrame = LinkFrame();
        auto* pPlan = dynamic_cast<CLocLocCell*>(pSection);
        return pFrame && pPlan && pFrame->GetMerchMemberArray(pPlan, layer, members);
    }
    void AdjustMerchRatios(CCubeCell* pSection, const CArray<CCubeCell*, CCubeCell*>& members,
                           long segmentTemplate) override
    {
        CMainFrame* pFrame = LinkFrame();
        if (auto* pPlan = dynamic_cast<CLocLocCell*>(pSection); pFrame && pPlan)
            pFrame->AdjustMerchRatios(pPlan, members, segmentTemplate);
    }
    BOOL GetLayer(long merchLevel, long timeId, int timeLevel, int& layer) override
    {
        return CMainFrame::GetLayer(merchLevel, timeId, timeLevel, layer);
    }
    BOOL GetCurrentLayer(int& layer) override
    {
        CMainFrame* pFrame = LinkFrame();
        return pFrame && pFrame->GetCurrentLayer(layer);
    }
    int MatchSubAssortmentProducts(CDocument* pDocument, CLayout* pLayout) override
    {
        auto* pDoc = dynamic_cast<CDatabaseDoc*>(pDocument);
        POSITION pos = pDoc ? pDoc->GetFirstViewPosition() : nullptr;
        auto* pGrid = pos ? dynamic_cast<CSubAssortmentGridView*>(pDoc->GetNextView(pos)) : nullptr;
        return pGrid ? pGrid->GetMatchedProducts(pDoc, pLayout) : -1;
    }
};

}  // namespace

void RegisterShellPlanningLink()
{
    static CShellPlanningLink link;
    CPlanningLink::Register(&link);
}
