#include "BPTLayout.h"

#include "affinity/AffinityManagerDlg.h"

#include "CubeCell.h"
#include "Highlight.h"
#include "ModelServices.h"

IMPLEMENT_DYNCREATE(CBPTLayout, CLayout)

BEGIN_MESSAGE_MAP(CBPTLayout, CLayout)
    ON_COMMAND(33178, OnAffinityGroupManager)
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

void CBPTLayout::RefreshAffinityColouring()
{
    if (!m_bAffinityHighlight)
        return;
    delete m_pAffinityHighlight;
    m_pAffinityHighlight = new FHighlight;
    m_pAffinityHighlight->SetMode(HLT_LISTED_COLOR);
    MakeNewViewport();
}
