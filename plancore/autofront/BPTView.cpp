#include "autofront/BPTView.h"

IMPLEMENT_DYNCREATE(CBPTView, CPOGView)

BEGIN_MESSAGE_MAP(CBPTView, CPOGView)
END_MESSAGE_MAP()

CBPTView::CBPTView() { m_bBptMode = 1; }

CBPTView::~CBPTView() = default;

CString CBPTView::GetPogTypeCondition() const { return "='T'"; }
