/*
 * Exchanges three depths with the dialog's fields and, on OK, adds the distance to the position
 * and caps the result at the maximum depth.
 */
#include "viewcfg/WalkThru.h"

#include "shell/SmallDialogs.h"

namespace {
constexpr int kDistance = 291;
constexpr int kCurrentPosition = 293;
constexpr int kMaxDepth = 295;
}  // namespace

CWalkThru::CWalkThru(CWnd* pParent) : CDialog(IDD, pParent) {}

void CWalkThru::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kCurrentPosition, m_fCurrentPosition);
    DDX_Text(pDX, kDistance, m_fDistance);
    DDX_Text(pDX, kMaxDepth, m_fMaxDepth);
}

BOOL CWalkThru::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterDialog(this);
    return TRUE;
}

void CWalkThru::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_fDistance > 0.0f)
        m_fCurrentPosition += m_fDistance;
    // The cap also applies when no distance was added; 90 plus 20 with a maximum of 100 ends at
    // 100.
    if (m_fMaxDepth < m_fCurrentPosition)
        m_fCurrentPosition = m_fMaxDepth;
    UpdateData(FALSE);
    EndDialog(IDOK);
}
