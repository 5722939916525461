/*
 * Fills a check list from the shell's layer records and, on OK, rebuilds the whole list from the
 * order and ticks the entries then have. OnInitDialog copies each record into m_Records and ties
 * it to its entry; OnOK reads the records back through the entries, so dragging needs no
 * bookkeeping here. The shell then turns the list into two setting strings, the layout saves them,
 * and the menu and the document's views are refreshed last.
 */
#include "LayerSelectDlg.h"
#include "Layout.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "ModelServices.h"
#include "ViewHints.h"

#include "afxwin.h"

namespace {

// "All" takes 5101; ticked layers get the ids after it, up to 5120 and 5170, the ends of the
// command ranges in CLayout's message map.
constexpr UINT kFirstMenuId = 5101;
constexpr UINT kFirstPopupId = 5151;
// With "All", the menus hold twenty entries at most.
constexpr int kMostShownLayers = 19;

}  // namespace

BEGIN_MESSAGE_MAP(CLayerSelectDlg, CDialog)
    ON_BN_CLICKED(CLayerSelectDlg::kClear, OnClear)
END_MESSAGE_MAP()

CLayerSelectDlg::CLayerSelectDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CLayerSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLayerList, m_List);
}

BOOL CLayerSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int unit = LOWORD(GetDialogBaseUnits());
    m_nTab1 = 17 * unit;
    m_nTab2 = 32 * unit;
    int tabs[2] = {m_nTab1, m_nTab2};
    m_List.SendMessage(LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabs));
    m_List.ResetContent();
    m_Records.clear();
    if (m_pLayout)
        m_pLayout->SetLayerList(true);
    std::vector<CLayoutShell::LayerItem> layers;
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        pShell->GetLayerItems(layers);
    CClientDC dc(&m_List);
    CFont* pOld = dc.SelectObject(m_List.GetFont());
    // Names are cut to stay short of the first tab stop: a base unit of 8 gives m_nTab1 = 136 and
    // a limit of 262 pixels.
    const int widest = 2 * m_nTab1 - 10;
    for (const CLayoutShell::LayerItem& layer : layers) {
        // Ids of 0 or less are left out, since OnOK puts "All" (id 0) in front itself.
        if (layer.id <= 0)
            continue;
        CString name = layer.name;
        while (!name.IsEmpty() && dc.GetTextExtent(name).cx >= widest)
            name = name.Left(name.GetLength() - 1);
        const int entry = m_List.AddString(name + "\t\t");
        // Each record is a heap object of its own, so the entries' pointers stay valid when the
        // vector grows.
        m_Records.push_back(std::make_unique<CLayoutShell::LayerItem>(layer));
        m_List.SetItemDataPtr(entry, m_Records.back().get());
        if (layer.shown)
            m_List.SetCheck(entry, BST_CHECKED);
    }
    dc.SelectObject(pOld);
    CenterWindow();
    return TRUE;
}

void CLayerSelectDlg::OnClear()
{
    for (int i = 0; i < m_List.GetCount(); ++i)
        m_List.SetCheck(i, BST_UNCHECKED);
    m_List.Invalidate();
}

void CLayerSelectDlg::OnOK()
{
    std::vector<CLayoutShell::LayerItem> list;
    CLayoutShell::LayerItem all{"All", kFirstPopupId, 1};
    all.id = 0;
    all.menuId = kFirstMenuId;
    all.order = 0;
    list.push_back(all);
    int ticked = 0;
    for (int i = 0; i < m_List.GetCount(); ++i) {
        const auto* pRecord = static_cast<const CLayoutShell::LayerItem*>(m_List.GetItemDataPtr(i));
        if (!pRecord)
            continue;
        CLayoutShell::LayerItem layer = *pRecord;
        const bool on = m_List.GetCheck(i) == BST_CHECKED;
        layer.shown = on ? 1 : 0;
        layer.order = static_cast<unsigned>(i);
        // Numbers run over ticked entries only: with the first and third ticked they get 5102 and
        // 5103, the second 0.
        if (on) {
            ++ticked;
            layer.menuId = kFirstMenuId + ticked;
            layer.popupId = kFirstPopupId + ticked;
        } else {
            layer.menuId = 0;
            layer.popupId = 0;
        }
        list.push_back(layer);
    }
    // Both checks come before the first write, so a refused choice leaves the dialog open and
    // nothing changed.
    if (ticked == 0) {
        AfxMessageBox("Must select at least one layer to be displayed.", MB_OK);
        return;
    }
    if (ticked > kMostShownLayers) {
        AfxMessageBox("Cannot select more than 19 layers to be displayed at one time.", MB_OK);
        return;
    }
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell) {
        CDialog::OnOK();
        return;
    }
    CString layerSetting, seqSetting;
    pShell->ReplaceLayerList(list, layerSetting, seqSetting);
    const CCubeCell* pRoot = m_pLayout ? m_pLayout->GetRootCell() : nullptr;
    // Stays 0 without a root cell or a number in it, which matches no listed layer.
    long active = 0;
    if (pRoot)
        ReadCellNumber(*pRoot, 80, active);
    m_bActiveLayerHidden = 0;
    for (const CLayoutShell::LayerItem& layer : list)
        if (!layer.shown && layer.id == active)
            m_bActiveLayerHidden = 1;
    if (m_pLayout) {
        m_pLayout->SaveLayerSetting(layerSetting);
        m_pLayout->SaveSeqSetting(seqSetting);
        if (m_bActiveLayerHidden)
            m_pLayout->OnActiveLayerUsingMenuId(kFirstMenuId);
    }
    pShell->InsertLayerLookupMenu();
    if (CCubeDoc* pDoc = CModelServices::GlobalDocument()) {
        pDoc->SetModifiedFlag(TRUE);
        if (m_pLayout)
            pDoc->UpdateAllViews(nullptr, HintLevelRefresh(m_pLayout->GetCurrentLevel()));
    }
    CDialog::OnOK();
}
