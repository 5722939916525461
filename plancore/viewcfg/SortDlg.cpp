/*
 * Edits a layout's sort keys on private copies and hands them over on OK. OnInitDialog fills the
 * column list and copies the existing keys into the sort list, where each item's data points to a
 * CSortListItem holding its definition. Adding, removing and turning keys touches those copies
 * alone, so Cancel leaves the layout as it was. The list box does not free item data itself, so
 * code that deletes a row must first free or pass on what it points to.
 */
#include "viewcfg/SortDlg.h"

#include "shell/SmallDialogs.h"

#include "GridCfg.h"
#include "SortDef.h"

#include "TsyViewGrid.h"

BEGIN_MESSAGE_MAP(CSortDlg, CDialog)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
    ON_LBN_KILLFOCUS(IDC_SORTFIELDS, OnKillfocusSortfields)
    ON_LBN_SELCHANGE(IDC_SORTFIELDS, OnSelchangeSortfields)
    ON_LBN_KILLFOCUS(IDC_DISPFIELDS, OnKillfocusLedFlds)
    ON_LBN_SELCHANGE(IDC_DISPFIELDS, OnSelchangeLedFlds)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_LBN_DBLCLK(IDC_SORTFIELDS, OnDblclkSortfields)
    ON_LBN_DBLCLK(IDC_DISPFIELDS, OnDblclkDispColmnFlds)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// ---- CSortListBox ----

CSortListItem* CSortListBox::GetSortItem(int index) const
{
    // GetCurSel gives -1 without a selection, so callers can pass its result straight in and test
    // for null.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<CSortListItem*>(GetItemDataPtr(index));
}

void CSortListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    CClientDC dc(this);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(tm.tmHeight);
}

void CSortListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An empty list that gets the focus asks for item -1; the lookup then returns null and nothing
    // is drawn.
    const int index = static_cast<int>(lpDrawItemStruct->itemID);
    CSortListItem* pItem = GetSortItem(index);
    if (!pItem || !pItem->m_pSortDef)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const UINT action = lpDrawItemStruct->itemAction;
    const BOOL selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    CRect rect(lpDrawItemStruct->rcItem);

    CBitmap arrow;
    const BOOL loaded = arrow.LoadBitmap(pItem->m_pSortDef->m_nDescending ? IDB_DESCENDING : IDB_ASCENDING);
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    pDC->SetBkMode(TRANSPARENT);

    // A selected row is filled with the highlight colour. A row that has just lost the selection
    // is filled with the window colour to wipe the highlight away. A change of focus alone draws
    // nothing.
    if (selected && (action & (ODA_DRAWENTIRE | ODA_SELECT))) {
        CBrush brush(::GetSysColor(COLOR_HIGHLIGHT));
        pDC->FrameRect(&rect, &brush);
        pDC->FillRect(&rect, &brush);
    } else if (!selected && (action & ODA_SELECT)) {
        CBrush brush(::GetSysColor(COLOR_WINDOW));
        pDC->FrameRect(&rect, &brush);
        pDC->FillRect(&rect, &brush);
    }

    if ((action & (ODA_DRAWENTIRE | ODA_SELECT)) && loaded) {
        // The arrow is stretched to a square as high as the row and the text follows 5 pixels
        // later: in a row 16 high it starts 21 pixels in.
        const int side = rect.Height();
        BITMAP info{};
        arrow.GetBitmap(&info);
        CBitmap* pOld = memDC.SelectObject(&arrow);
        pDC->StretchBlt(rect.left, rect.top, side, side, &memDC, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        // The old bitmap goes back first, because a bitmap still selected into a context must not
        // be deleted.
        memDC.SelectObject(pOld);
        rect.left += side + 5;
        const COLORREF oldColor =
            pDC->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        pDC->DrawText(pItem->m_strText, &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        pDC->SetTextColor(oldColor);
        arrow.DeleteObject();
    }
}

// ---- CSortDlg ----

CSortDlg::CSortDlg(CTsyViewGrid* pView, CWnd* pParent)
    : CDialog(IDD, pParent), m_pView(pView), m_pGridCfg(pView ? pView->m_pGridCfg : nullptr)
{
}

CSortDlg::CSortDlg(CGridCfg* pGridCfg, CWnd* pParent) : CDialog(IDD, pParent), m_pGridCfg(pGridCfg) {}

CSortDlg::~CSortDlg()
{
    // The window is destroyed while this is still a CSortDlg, so OnDestroy runs and can free the
    // keys before the list member goes away.
    if (m_hWnd)
        DestroyWindow();
}

void CSortDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REMOVE, m_btnRemove);
    DDX_Control(pDX, IDC_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_SORTFIELDS, m_lbSortFields);
    DDX_Control(pDX, IDC_DISPFIELDS, m_lbDispFields);
}

BOOL CSortDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pGridCfg) {
        // Field 0 is left out. The item data holds the field id rather than the position, so later
        // lookups do not depend on the order of the list.
        for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i) {
            const CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
            const int index = m_lbDispFields.AddString(pDef->GetFieldName());
            m_lbDispFields.SetItemData(index, pDef->GetFieldId());
        }
        // A key whose field is no longer a display column is not offered (OK drops it).
        const CObArray& defs = m_pGridCfg->GetSortDefs();
        // The outer loop runs over the keys, not the columns, so they are appended in their order
        // of rank.
        for (INT_PTR i = 0; i < defs.GetSize(); ++i) {
            const auto* pDef = static_cast<const CSortDef*>(defs.GetAt(i));
            for (int column = 0; column < m_lbDispFields.GetCount(); ++column) {
                if (static_cast<WORD>(m_lbDispFields.GetItemData(column)) != pDef->m_wFieldId)
                    continue;
                CString text;
                m_lbDispFields.GetText(column, text);
                // The list gets a copy, which it can change or delete without touching the
                // layout's own definition.
                AppendSortItem(text, new CSortDef(*pDef));
                break;
            }
        }
    }
    CenterDialog(this);
    return TRUE;
}

void CSortDlg::AppendSortItem(const CString& text, CSortDef* pDef)
{
    auto* pItem = new CSortListItem(text, pDef);
    const int index = m_lbSortFields.AddString(text);
    // Negative covers both a general failure and lack of memory. No row holds the pointers then,
    // so both objects are freed here.
    if (index < 0) {
        delete pDef;
        delete pItem;
        return;
    }
    m_lbSortFields.SetItemDataPtr(index, pItem);
}

void CSortDlg::OnAdd()
{
    const int current = m_lbDispFields.GetCurSel();
    if (current < 0)
        return;
    CString text;
    m_lbDispFields.GetText(current, text);
    const auto fieldId = static_cast<WORD>(m_lbDispFields.GetItemData(current));
    // A field can be a key just once; the comparison is by id, so two columns with the same name
    // remain distinct.
    for (int i = 0; i < m_lbSortFields.GetCount(); ++i) {
        const CSortListItem* pItem = m_lbSortFields.GetSortItem(i);
        if (pItem && pItem->m_pSortDef && pItem->m_pSortDef->m_wFieldId == fieldId)
            return;
    }
    AppendSortItem(text, new CSortDef(fieldId, 0));
}

void CSortDlg::OnDblclkDispColmnFlds() { OnAdd(); }

void CSortDlg::OnRemove()
{
    const int current = m_lbSortFields.GetCurSel();
    CSortListItem* pItem = m_lbSortFields.GetSortItem(current);
    if (!pItem)
        return;
    // Both objects are freed before the row goes, since the row holds the pointer to them.
    delete pItem->m_pSortDef;
    delete pItem;
    m_lbSortFields.DeleteString(static_cast<UINT>(current));
    // No key is current any more: the next choice is a selection change of its own.
    m_lbSortFields.SetCurSel(-1);
    m_btnRemove.EnableWindow(FALSE);
}

void CSortDlg::OnDblclkSortfields()
{
    const int current = m_lbSortFields.GetCurSel();
    CSortListItem* pItem = m_lbSortFields.GetSortItem(current);
    if (!pItem || !pItem->m_pSortDef)
        return;
    pItem->m_pSortDef->m_nDescending = pItem->m_pSortDef->m_nDescending ? 0 : 1;
    // Selecting it again draws it with the other arrow.
    m_lbSortFields.SetCurSel(current);
    m_lbSortFields.Invalidate();
}

void CSortDlg::OnSelchangeSortfields() { m_btnRemove.EnableWindow(TRUE); }

void CSortDlg::OnKillfocusSortfields()
{
    // Clicking Remove takes the focus from the list before the click is handled. Disabling the
    // button whenever focus is lost would make it unusable, so it is disabled only when nothing is
    // selected.
    if (m_lbSortFields.GetCurSel() < 0)
        m_btnRemove.EnableWindow(FALSE);
}

void CSortDlg::OnSelchangeLedFlds() { m_btnAdd.EnableWindow(TRUE); }

void CSortDlg::OnKillfocusLedFlds()
{
    // The same rule as for Remove: a selected column keeps Add usable while the focus moves to it.
    if (m_lbDispFields.GetCurSel() < 0)
        m_btnAdd.EnableWindow(FALSE);
}

void CSortDlg::OnOK()
{
    if (m_pGridCfg) {
        // The list holds copies, so the layout's old keys can go before the new ones are added.
        m_pGridCfg->RemoveAllSortDefs();
        CObArray& defs = m_pGridCfg->GetSortDefs();
        // Taking row 0 each time keeps the order of the list. The definition passes to the layout
        // and only its wrapper is deleted; deleting both would leave the layout with a dangling
        // pointer.
        while (m_lbSortFields.GetCount() > 0) {
            CSortListItem* pItem = m_lbSortFields.GetSortItem(0);
            if (pItem && pItem->m_pSortDef)
                defs.Add(pItem->m_pSortDef);
            delete pItem;
            m_lbSortFields.DeleteString(0);
        }
    }
    // Finds an empty list after the transfer above; without a layout it frees keys that nobody
    // took over.
    FreeSortItems();
    EndDialog(IDOK);
}

void CSortDlg::OnCancel()
{
    FreeSortItems();
    EndDialog(IDCANCEL);
}

void CSortDlg::OnDestroy()
{
    // Child windows still exist during WM_DESTROY, so the list can be read here. After OK or
    // Cancel it is already empty and this does nothing.
    FreeSortItems();
    CDialog::OnDestroy();
}

void CSortDlg::FreeSortItems()
{
    // A dialog that never got its controls has no list window to ask for items.
    if (!m_lbSortFields.m_hWnd)
        return;
    while (m_lbSortFields.GetCount() > 0) {
        CSortListItem* pItem = m_lbSortFields.GetSortItem(0);
        if (pItem) {
            delete pItem->m_pSortDef;
            delete pItem;
        }
        m_lbSortFields.DeleteString(0);
    }
}
