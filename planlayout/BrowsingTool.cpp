#include "BrowsingTool.h"

#include "Layout.h"

IMPLEMENT_DYNCREATE(CItemBrowseEditingTool, COperationTool)

void CItemBrowseEditingTool::OnLButtonDown(UINT, CPoint)
{
    ::MessageBeep(0);
    ExitStateTransition();
}

void CItemBrowseEditingTool::OnRButtonDblClk(UINT, CPoint)
{
    ::MessageBeep(0xFFFFFFFF);
    ExitStateTransition();
}

void CItemBrowseEditingTool::OnRButtonDown(UINT, CPoint)
{
    ::MessageBeep(0xFFFFFFFF);
    ExitStateTransition();
}

void CItemBrowseEditingTool::OnLButtonDblClk(UINT, CPoint)
{
    ::MessageBeep(0xFFFFFFFF);
    ExitStateTransition();
}

int CItemBrowseEditingTool::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return 1;
}
