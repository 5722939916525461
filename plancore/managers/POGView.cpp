#include "managers/POGView.h"

#include <iterator>

namespace {
const UINT kPlanogramManager = 114;
const UINT kBptManager = 116;
const UINT kFixtureAssemblyManager = 52031;
// New, Open, Print, Copy, Delete, Analyze, Assign, Approve, Group, Distribute.
const UINT kPlanogramButtons[] = {6381, 6382, 6388, 6387, 6389, 6385, 6383, 6384, 6386, 6391};
}  // namespace

IMPLEMENT_DYNCREATE(CPOGView, CPogBaseView)

BEGIN_MESSAGE_MAP(CPOGView, CPogBaseView)
END_MESSAGE_MAP()

CPOGView::CPOGView() = default;

CPOGView::~CPOGView() = default;

void CPOGView::OnInitialUpdate()
{
    CPogBaseView::OnInitialUpdate();
    SetTitle();
    if (!m_bBptMode && !m_bFixtureTypeMode)
        SetCommandButtons(kPlanogramButtons, static_cast<int>(std::size(kPlanogramButtons)));
    LoadFrameBarState(GetBarStateKey());
}

void CPOGView::OnClose()
{
    SaveFrameBarState(GetBarStateKey());
    CPogBaseView::OnClose();
}

DWORD CPOGView::GetFieldListEntities() const
{
    if (m_bBptMode)
        return 0x4000003;
    return m_bFixtureTypeMode ? 3 : 35;
}

int CPOGView::GetCfgMgrViewType() const
{
    if (m_bBptMode)
        return 67;
    return m_bFixtureTypeMode ? 77 : 52;
}

void CPOGView::SetTitle()
{
    SetFrameTitle(m_bBptMode ? kBptManager : m_bFixtureTypeMode ? kFixtureAssemblyManager : kPlanogramManager);
}

LPCTSTR CPOGView::GetBarStateKey() const
{
    if (m_bBptMode)
        return "BptViewToolbars";
    return m_bFixtureTypeMode ? "FAviewToolbars" : "PogViewToolbars";
}

IMPLEMENT_DYNCREATE(CFixtAssembView, CPOGView)

BEGIN_MESSAGE_MAP(CFixtAssembView, CPOGView)
END_MESSAGE_MAP()

CFixtAssembView::CFixtAssembView() { m_bFixtureTypeMode = 1; }

CFixtAssembView::~CFixtAssembView() = default;

CString CFixtAssembView::GetPogTypeCondition() const { return "='F'"; }
