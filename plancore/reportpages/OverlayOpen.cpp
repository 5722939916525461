/*
 * Offers the saved overlays of a layout's root level and leaves the chosen name and id in
 * m_strName and m_lId. With a nonzero mode only a listed name is accepted; with mode 0 a new name
 * is allowed too and gives id 0. The name box decides the result: selecting a row copies its name
 * there, and OnOK looks the id up again from the name. Deleting takes effect at once and is not
 * undone by Cancel.
 */
#include "reportpages/OverlayOpen.h"

#include "shell/RivletApp.h"

#include "Layout.h"

#include "CfgMgr.h"
#include "CfgSet.h"
#include "SavedOverlay.h"

#include <memory>

namespace {

// Null when the application is not a CRivletApp; the list then stays empty and OnDelete does
// nothing.
CCfgMgr* OverlayCfgMgr()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetCfgMgr() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(COverlayOpen, CDialog)
    ON_EN_CHANGE(COverlayOpen::kName, OnChangeName)
    ON_LBN_SELCHANGE(COverlayOpen::kList, OnSelchangeList)
    ON_LBN_DBLCLK(COverlayOpen::kList, OnDblclkList)
    ON_BN_CLICKED(COverlayOpen::kDelete, OnDelete)
END_MESSAGE_MAP()

COverlayOpen::COverlayOpen(int mode, CWnd* pParent) : CDialog(IDD, pParent), m_nMode(mode) {}

void COverlayOpen::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_List);
    DDX_Text(pDX, kName, m_strName);
}

int COverlayOpen::ListedLevel() const
{
    if (auto* pLayout = dynamic_cast<CLayout*>(GetParent()))
        return pLayout->GetRootLevel();
    // The owner of a popup dialog is a top-level window, so GetParent may give the frame instead
    // of the view. The active view of the main window's active frame is tried next, and 0 stands
    // for no layout found.
    CWnd* pMain = AfxGetMainWnd();
    auto* pFrame = dynamic_cast<CFrameWnd*>(pMain);
    if (pFrame) {
        if (CFrameWnd* pChild = pFrame->GetActiveFrame()) {
            if (auto* pLayout = dynamic_cast<CLayout*>(pChild->GetActiveView()))
                return pLayout->GetRootLevel();
        }
    }
    return 0;
}

BOOL COverlayOpen::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(GetParent());
    CString text;
    if (m_nMode) {
        text.LoadString(234);
    } else {
        CString caption;
        caption.LoadString(231);
        SetWindowText(caption);
        if (CWnd* pDelete = GetDlgItem(kDelete))
            pDelete->ShowWindow(SW_HIDE);
        text.LoadString(233);
    }
    if (CWnd* pLabel = GetDlgItem(kLabel))
        pLabel->SetWindowText(text);
    std::vector<std::pair<CString, long>> overlays;
    if (CCfgMgr* pMgr = OverlayCfgMgr())
        pMgr->GetSavedOverlayInfo(ListedLevel(), overlays);
    for (const auto& overlay : overlays) {
        const int entry = m_List.AddString(overlay.first);
        // The id is kept with its row, so OnOK and OnDelete can read it back whatever order the
        // list has.
        m_List.SetItemData(entry, static_cast<DWORD_PTR>(overlay.second));
    }
    if (!m_nMode && !m_strCurrentName.IsEmpty())
        SetDlgItemText(kName, m_strCurrentName);
    // Called directly so that OK is also disabled when no name was filled in.
    OnChangeName();
    if (CWnd* pDelete = GetDlgItem(kDelete))
        pDelete->EnableWindow(FALSE);
    return TRUE;
}

void COverlayOpen::OnChangeName()
{
    CString name;
    GetDlgItemText(kName, name);
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(!name.IsEmpty());
}

void COverlayOpen::OnSelchangeList()
{
    const int entry = m_List.GetCurSel();
    CWnd* pDelete = GetDlgItem(kDelete);
    if (entry == LB_ERR) {
        if (pDelete)
            pDelete->EnableWindow(FALSE);
        return;
    }
    if (pDelete)
        pDelete->EnableWindow(TRUE);
    CString name;
    m_List.GetText(entry, name);
    SetDlgItemText(kName, name);
    m_lId = static_cast<long>(m_List.GetItemData(entry));
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(TRUE);
}

void COverlayOpen::OnDblclkList()
{
    OnSelchangeList();
    OnOK();
}

void COverlayOpen::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The search ignores case, so a typed "aisle" finds "Aisle".
    const int entry = m_List.FindStringExact(-1, m_strName);
    if (entry != LB_ERR) {
        m_lId = static_cast<long>(m_List.GetItemData(entry));
        // Saving under the current name needs no question; another listed name must be confirmed,
        // and a refusal keeps the dialog open.
        if (!m_nMode && m_strName != m_strCurrentName && !CCfgSet::GetOverwriteCfgSetConfirmation(m_strName))
            return;
        EndDialog(IDOK);
        return;
    }
    if (m_nMode) {
        AfxMessageBox(52048, MB_OK);
        return;
    }
    // The name is not in the list, and id 0 tells the caller so.
    m_lId = 0;
    EndDialog(IDOK);
}

void COverlayOpen::OnDelete()
{
    const int entry = m_List.GetCurSel();
    if (entry == LB_ERR)
        return;
    const long id = static_cast<long>(m_List.GetItemData(entry));
    CCfgMgr* pMgr = OverlayCfgMgr();
    std::unique_ptr<CSavedOverlay> pOverlay(pMgr ? pMgr->GetSavedOverlay(id, static_cast<CFGMGR_TYPES>(CSavedOverlay::kType)) : nullptr);
    // The row goes only after the stored overlay was deleted; on failure the dialog stays as it
    // was.
    if (!pOverlay || !pOverlay->Delete())
        return;
    SetDlgItemText(kName, "");
    m_strName.Empty();
    // Clears the id that selecting the row had set, as its overlay is gone.
    m_lId = 0;
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(FALSE);
    m_List.DeleteString(entry);
    // Removing the selected row leaves no selection to delete.
    if (CWnd* pDelete = GetDlgItem(kDelete))
        pDelete->EnableWindow(FALSE);
}
