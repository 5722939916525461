#include "BPTLayout.h"

IMPLEMENT_DYNCREATE(CBPTLayout, CLayout)

BEGIN_MESSAGE_MAP(CBPTLayout, CLayout)
END_MESSAGE_MAP()

CBPTLayout::CBPTLayout() { m_bBPTLayout = 1; }

CBPTLayout::~CBPTLayout() = default;
