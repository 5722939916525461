/*
 * Converts the two spacings from metres to the display unit on construction, exchanges them with
 * the edit controls, and converts them back to metres once OK has accepted them. After a cancel
 * the members still hold display units, so they count as metres only after IDOK.
 */
#include "SetGrid.h"

#include "AppOptions.h"
#include "DV.h"

namespace {
const int kGridXEdit = 499, kGridYEdit = 475;
const int kGridXUnits = 501, kGridYUnits = 500;
const float kMaxGridSpacing = 10000.0f;
}  // namespace

CSetGrid::CSetGrid(float gridX, float gridY, CWnd* pParent)
    : CDialog(IDD, pParent), m_fGridX(gridX), m_fGridY(gridY), m_strUnits(CAppOptions::Metric() ? "(m.)" : "(ft.)")
{
    CDV::ConvertFromMeters(gridX, FMT_M, m_fGridX);
    CDV::ConvertFromMeters(gridY, FMT_M, m_fGridY);
}

void CSetGrid::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kGridXEdit, m_fGridX);
    DDX_Text(pDX, kGridXUnits, m_strUnits);
    DDV_MinMaxFloat(pDX, m_fGridX, 0.0f, kMaxGridSpacing);
    DDX_Text(pDX, kGridYEdit, m_fGridY);
    DDX_Text(pDX, kGridYUnits, m_strUnits);
    DDV_MinMaxFloat(pDX, m_fGridY, 0.0f, kMaxGridSpacing);
}

BOOL CSetGrid::OnInitDialog() { return CDialog::OnInitDialog(); }

void CSetGrid::OnOK()
{
    // A value out of range fails the exchange: the dialog stays open and keeps its values.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
    // EndDialog only asks the modal loop to stop, so these conversions still run before DoModal
    // returns to the caller.
    CDV::ConvertToMeters(m_fGridX, FMT_M, m_fGridX);
    CDV::ConvertToMeters(m_fGridY, FMT_M, m_fGridY);
}

void CSetGrid::OnCancel() { CDialog::OnCancel(); }
