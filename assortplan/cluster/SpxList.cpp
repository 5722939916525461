/*
 * Keeps a read-only list disabled: EnableWindow turns every request into a disable, and OnEnable
 * withholds the state change from the base class.
 */
#include "cluster/SpxList.h"

IMPLEMENT_DYNAMIC(CSpxList, CListBox)

BEGIN_MESSAGE_MAP(CSpxList, CListBox)
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CSpxList::CSpxList() = default;

BOOL CSpxList::EnableWindow(BOOL bEnable)
{
    CListBox::EnableWindow(m_bReadOnly ? FALSE : bEnable);
    return TRUE;
}

void CSpxList::OnEnable(BOOL bEnable)
{
    if (m_bReadOnly)
        return;
    CListBox::OnEnable(bEnable);
}
