/*
 * Serves two menu commands of the view, each of which runs a modal dialog and goes on only when
 * that returns IDOK. Both take the BPT's id from field 1 of a root cell and return silently when
 * the cell or a service they need is missing. The first command ends by rebuilding the affinity
 * colouring, the second by applying a change request to the global document.
 */
#include "BPTLayout.h"

#include "affinity/AffinityManagerDlg.h"

#include "PlanningLink.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Highlight.h"
#include "ModelServices.h"
#include "Request.h"
#include "VObject.h"
#include "VViewport.h"

IMPLEMENT_DYNCREATE(CBPTLayout, CLayout)

BEGIN_MESSAGE_MAP(CBPTLayout, CLayout)
    ON_COMMAND(33178, OnAffinityGroupManager)
    ON_COMMAND(33183, OnMapBPTToProfile)
END_MESSAGE_MAP()

CBPTLayout::CBPTLayout() { m_bBPTLayout = 1; }

CBPTLayout::~CBPTLayout() = default;

void CBPTLayout::OnAffinityGroupManager()
{
    const CCubeCell* pRoot = GetRootCell();
    CModelServices* pServices = CModelServices::FromApp();
    if (!pRoot || !pServices)
        return;
    AffinityManagerDlg dlg(pServices->GetLorvantiDb(), static_cast<int>(pRoot->GetLongValue(1)), nullptr, nullptr,
                           false, this);
    if (dlg.DoModal() == IDOK)
        RefreshAffinityColouring();
}

void CBPTLayout::OnMapBPTToProfile()
{
    VViewport* pViewport = GetViewPort();
    // GetRootCell stands in only for a missing viewport or root object; a viewport root without a
    // cell gives null and ends the command below.
    const CCubeCell* pRoot = pViewport && pViewport->Root() ? pViewport->Root()->Cell() : GetRootCell();
    CPlanningLink* pLink = CPlanningLink::Get();
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pRoot || !pLink || !pDoc)
        return;
    const long bptId = pRoot->GetLongValue(1);
    const CString name =
        pRoot->GetStringValue(CFieldIdConv::AppField2MapField(67, HL_SECTION, ENTITY_LOCATION));
    int profileId = 0;
    if (pLink->RunMapToProfile(bptId, name, profileId) != IDOK)
        return;
    CCube* pCube = pDoc->GetCube(HL_SECTION);
    CString key;
    key.Format("%ld", bptId);
    // The master cell is looked up by the id as decimal text, so id 42 is sought as "42".
    const CCubeCell* pBpt = pCube ? pCube->LoadMasterCell(ENTITY_BPT, key, static_cast<KEYSEARCH>(0)) : nullptr;
    if (!pBpt)
        return;
    CRequest request(pDoc);
    const int item = request.AppendChangeItem(pBpt);
    CDV bpt(DV_LONG);
    bpt.SetNum(bptId);
    request.SetNewValue(item, CFieldIdConv::AppField2MapField(108, HL_SECTION, ENTITY_BPT), &bpt);
    CDV profile(DV_LONG);
    profile.SetNum(static_cast<long>(profileId));
    // Both fields belong to the same change item, so one RequestApply carries the id and the
    // profile together.
    request.SetNewValue(item, CFieldIdConv::AppField2MapField(115, HL_SECTION, ENTITY_BPT), &profile);
    pDoc->RequestApply(request);
    request.ClearItems();
}

void CBPTLayout::RefreshAffinityColouring()
{
    if (!m_bAffinityHighlight)
        return;
    // The view owns the highlight through a raw pointer, so the old one is freed before the
    // pointer is replaced. The viewport is rebuilt last, when the new highlight already has its
    // mode.
    delete m_pAffinityHighlight;
    m_pAffinityHighlight = new FHighlight;
    m_pAffinityHighlight->SetMode(HLT_LISTED_COLOR);
    MakeNewViewport();
}
