/*
 * Runs a modeless window whose merchandise tree is filled one level at a time and from which
 * members are dragged with a percentage of a section. Each tree item owns a heap-allocated node,
 * created when its parent is opened and freed when the window is destroyed. Double-clicking,
 * expanding and the right arrow key all lead to the same loading routine, which skips nodes it has
 * already read. A drag takes the node's tree id, finds the matching cube cell and hands its key to
 * OLE in a data source that this object keeps. Closing only hides the window and tells the view,
 * so the loaded tree lives on until the window itself is destroyed.
 */
#include "MapMerchToSectionDlg.h"

#include "Layout.h"

#include "CubeCell.h"
#include "CubeCellDrag.h"
#include "CubeDoc.h"
#include "Cube.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"

#include "LorvantiDb.h"
#include "MapField.h"
#include "Preference.h"

#include "afxdb.h"
#include "afxole.h"
#include "afxres.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Sets the expand button explicitly, because a node whose children have not been read has no child
// items from which the tree could work it out.
void ShowChildButton(CTreeCtrl& tree, HTREEITEM hItem, BOOL children)
{
    TVITEM item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = hItem;
    item.cChildren = children ? 1 : 0;
    tree.SetItem(&item);
}

// The statement of the children of a node of the level (0 the root) and master id: the tree
// rows of the next level under that master, with their own master's name. Both numbers are
// the tree's own integers.
CString MerchChildQuery(int level, long masterId, const CTreeSortPref& sort)
{
    // For level 2, c is 3 and b is 2: the query selects lv3ctree_id, lv3cmast_id and the name,
    // ordered by type 13. Both forms return tree id, master id and name in that order, which
    // OpenNode reads by position. At the root the master id fills both id columns. The alias given
    // to the ordering must be that of the table supplying the name, A at the root and C below it.
    const int c = level + 1, b = level;
    const CString order = sort.GetMerchOrderBy(b + 11, b == 0 ? "A" : "C");
    if (b == 0)
        return CString("select  A.lv1cmast_id , A.lv1cmast_id, A.Name from tsydata.lv1cmast as A") + order;
    CString sql;
    sql.Format("SELECT A.lv%dctree_id , C.lv%dcmast_id, C.NAME ", c, c);
    sql += CTreeSortPref::MerchChildRows(b, masterId);
    return sql + order;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMapMerchToSectionDlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_NOTIFY(NM_DBLCLK, CMapMerchToSectionDlg::kTree, OnTreeDblClk)
    ON_NOTIFY(TVN_ITEMEXPANDING, CMapMerchToSectionDlg::kTree, OnTreeExpanding)
    ON_NOTIFY(TVN_KEYDOWN, CMapMerchToSectionDlg::kTree, OnTreeKeyDown)
    ON_NOTIFY(TVN_BEGINDRAG, CMapMerchToSectionDlg::kTree, OnTreeBeginDrag)
    ON_NOTIFY(TVN_SELCHANGED, CMapMerchToSectionDlg::kTree, OnTreeSelChanged)
    ON_EN_UPDATE(CMapMerchToSectionDlg::kPercent, OnPercentChanged)
    ON_BN_CLICKED(CMapMerchToSectionDlg::kSumSpace, OnSumSpace)
    ON_BN_CLICKED(CMapMerchToSectionDlg::kHelp, OnHelp)
END_MESSAGE_MAP()

CMapMerchToSectionDlg::CMapMerchToSectionDlg(CLayout* pView, const CString& activeLayer)
    : CDialog(IDD, nullptr), m_pView(pView), m_strActiveLayer(activeLayer)
{
}

CMapMerchToSectionDlg::~CMapMerchToSectionDlg() { ReleaseDragSource(); }

BOOL CMapMerchToSectionDlg::CreateForView()
{
    CWnd* pOwner = m_pView ? m_pView->GetParentFrame() : nullptr;
    if (!Create(IDD, pOwner))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CMapMerchToSectionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tree.SubclassDlgItem(kTree, this);
    m_percent.SubclassDlgItem(kPercent, this);
    // These two levels bound the plannable range: OpenNode, the drag and the sum button all
    // compare node levels with them.
    m_nHighLevel = CPreference::GetSetting("AUTO_MERCH_LEVEL_HIGH", 5);
    m_nLowLevel = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    // Setting the text makes the edit control send its update notification; the raised counter
    // makes OnPercentChanged ignore it.
    ++m_bInPercentChange;
    SetDlgItemText(kPercent, "100");
    --m_bInPercentChange;
    m_strLastPercent = "100";
    SetActiveLayer(m_strActiveLayer);
    if (CWnd* pSum = GetDlgItem(kSumSpace))
        pSum->EnableWindow(FALSE);
    // Two decimals hold unless the services, the field id and the map field are all found.
    m_nDecimals = 2;
    if (CModelServices* pServices = CModelServices::FromApp())
        if (const WORD field = CFieldIdConv::AppField2MapField(104, HL_SECTION, 0))
            if (const CMapField* pField = pServices->GetMapField(field))
                m_nDecimals = pField->GetDecimals();
    // The root node keeps its defaults, level 0 and master id 0, which select the first-level
    // query when it is opened.
    auto* pRoot = new Node;
    HTREEITEM hRoot = m_tree.InsertItem("Total Merchandise");
    m_tree.SetItemData(hRoot, reinterpret_cast<DWORD_PTR>(pRoot));
    ShowChildButton(m_tree, hRoot, TRUE);
    CRect client, tree;
    GetClientRect(&client);
    m_tree.GetWindowRect(&tree);
    ScreenToClient(&tree);
    // The margins are measured once from the dialog's initial layout, and OnSize keeps them at
    // every later size.
    m_nTreeMargin = tree.left;
    CRect button;
    if (CWnd* pClose = GetDlgItem(IDCANCEL)) {
        pClose->GetWindowRect(&button);
        ScreenToClient(&button);
        m_nBottomMargin = client.bottom - button.bottom;
    }
    return TRUE;
}

void CMapMerchToSectionDlg::SetActiveLayer(const CString& name)
{
    m_strActiveLayer = name;
    if (GetSafeHwnd())
        SetDlgItemText(kLayer, name);
}

double CMapMerchToSectionDlg::GetPercentOfSection()
{
    CString text;
    GetDlgItemText(kPercent, text);
    return std::atof(text);
}

const CMapMerchToSectionDlg::Node* CMapMerchToSectionDlg::NodeOf(HTREEITEM hItem) const
{
    return hItem ? reinterpret_cast<const Node*>(m_tree.GetItemData(hItem)) : nullptr;
}

// Falls back to the selected item when the cursor is not on an item's icon or label, for instance
// over the expand button or empty space.
HTREEITEM CMapMerchToSectionDlg::NodeAtCursor() const
{
    CPoint point;
    ::GetCursorPos(&point);
    m_tree.ScreenToClient(&point);
    UINT flags = 0;
    HTREEITEM hItem = m_tree.HitTest(point, &flags);
    return hItem && (flags & TVHT_ONITEM) ? hItem : m_tree.GetSelectedItem();
}

void CMapMerchToSectionDlg::OpenNode(HTREEITEM hItem)
{
    if (!hItem)
        hItem = m_tree.GetSelectedItem();
    auto* pNode = hItem ? reinterpret_cast<Node*>(m_tree.GetItemData(hItem)) : nullptr;
    // Nodes of the lowest plannable level are never opened, so the tree holds nothing deeper than
    // m_nLowLevel.
    if (!pNode || pNode->level == m_nLowLevel || pNode->loaded)
        return;
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : nullptr;
    if (pDb) {
        const int child = pNode->level + 1;
        try {
            const CString sql = MerchChildQuery(pNode->level, pNode->masterId, m_sortPref);
            CLorvantiDb::SaveSQL(sql);
            CRecordset rows(pDb);
            rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
            for (; !rows.IsEOF(); rows.MoveNext()) {
                CString tree, master, name;
                rows.GetFieldValue(short(0), tree);
                rows.GetFieldValue(short(1), master);
                rows.GetFieldValue(short(2), name);
                name.TrimRight();
                auto* pChild = new Node;
                pChild->level = child;
                pChild->masterId = std::atol(master);
                pChild->treeId = std::atol(tree);
                HTREEITEM hChild = m_tree.InsertItem(name, hItem, TVI_LAST);
                m_tree.SetItemData(hChild, reinterpret_cast<DWORD_PTR>(pChild));
                // With a high level of 3 and a low level of 5, members of levels 3 to 5 are bold,
                // and those of level 5 get no expand button.
                if (child >= m_nHighLevel)
                    m_tree.SetItemState(hChild, TVIS_BOLD, TVIS_BOLD);
                ShowChildButton(m_tree, hChild, child != m_nLowLevel);
            }
            rows.Close();
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    pNode->loaded = 1;
    // A node that turned out to have no children loses the button it was given in advance.
    if (!m_tree.GetChildItem(hItem)) {
        ShowChildButton(m_tree, hItem, FALSE);
        m_tree.Invalidate();
    }
}

void CMapMerchToSectionDlg::OnTreeDblClk(NMHDR*, LRESULT* pResult)
{
    OpenNode(NodeAtCursor());
    *pResult = 0;
}

void CMapMerchToSectionDlg::OnTreeExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pTree = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    OpenNode(pTree->itemNew.hItem ? pTree->itemNew.hItem : NodeAtCursor());
    *pResult = 0;
}

void CMapMerchToSectionDlg::OnTreeKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (reinterpret_cast<NMTVKEYDOWN*>(pNMHDR)->wVKey == VK_RIGHT)
        OpenNode(m_tree.GetSelectedItem());
    *pResult = 0;
}

// The sum button follows the selection: it is enabled only for a plannable level and disabled when
// nothing is selected.
void CMapMerchToSectionDlg::OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    const Node* pNode = NodeOf(reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem);
    if (CWnd* pSum = GetDlgItem(kSumSpace))
        pSum->EnableWindow(pNode && pNode->level >= m_nHighLevel && pNode->level <= m_nLowLevel);
    *pResult = 0;
}

void CMapMerchToSectionDlg::OnTreeBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    BeginNodeDrag(reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem);
    *pResult = 0;
}

bool CMapMerchToSectionDlg::BeginNodeDrag(HTREEITEM hItem)
{
    const double percent = GetPercentOfSection();
    if (percent <= 0 || percent > 100 || !hItem || !m_pView)
        return false;
    // Starting a drag does not select the item by itself, so it is selected here.
    m_tree.SelectItem(hItem);
    const Node* pNode = NodeOf(hItem);
    if (!pNode || pNode->level < m_nHighLevel)
        return false;
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    // The cube is chosen by level: a node of level 5 uses type 15. The member is then looked up by
    // its tree id written as text, not by its master id.
    CCube* pCube = pDoc ? pDoc->GetCube(static_cast<HL_TYPE>(pNode->level + 10)) : nullptr;
    CString key;
    key.Format("%ld", pNode->treeId);
    const CCubeCell* pMember = pCube ? pCube->LoadMasterCell(ENTITY_MERCH_TREE, key, KEYSEARCH_PRIMARY) : nullptr;
    if (!pMember)
        return false;
    // The previous source is released only when a new drag is ready to start, so GetDragSource
    // still returns the last one after its drop.
    ReleaseDragSource();
    m_pDragSource = new COleDataSource;
    CacheMerchCellKeys(m_pDragSource, m_pView->GetDropViewId(), {CubeCellKeyOf(*pMember)});
    // Returns when the drag has ended; the result is true even if nothing accepted the drop.
    m_pDragSource->DoDragDrop(DROPEFFECT_COPY);
    return true;
}

// Called before each new drag and from the destructor. Clearing the pointer makes a repeated call
// do nothing.
void CMapMerchToSectionDlg::ReleaseDragSource()
{
    if (!m_pDragSource)
        return;
    if (COleDataSource::GetClipboardOwner() == m_pDragSource && ::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    delete m_pDragSource;
    m_pDragSource = nullptr;
}

// With two decimals allowed, "12.50" passes, "12.505" fails on its third decimal and "100.01" on
// its value. Empty text passes so that the box can be cleared, but it reads as 0 and BeginNodeDrag
// then refuses to start.
bool CMapMerchToSectionDlg::AcceptedPercent(const CString& text) const
{
    if (text.IsEmpty())
        return true;
    int points = 0, decimals = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (++points > 1)
                return false;
        } else if (c < '0' || c > '9') {
            return false;
        } else if (points) {
            ++decimals;
        }
    }
    if (decimals > m_nDecimals)
        return false;
    const double value = std::atof(text);
    return value > 0 && value <= 100;
}

void CMapMerchToSectionDlg::OnPercentChanged()
{
    if (m_bInPercentChange)
        return;
    CString text;
    GetDlgItemText(kPercent, text);
    if (AcceptedPercent(text)) {
        m_strLastPercent = text;
        return;
    }
    // The caret is read before the text is put back, since replacing the text resets it. Typing
    // "x" after "12" leaves the caret at 3; "12" is restored and the caret goes to 2, where it was
    // before the key.
    int start = 0, end = 0;
    m_percent.GetSel(start, end);
    ++m_bInPercentChange;
    SetDlgItemText(kPercent, m_strLastPercent);
    --m_bInPercentChange;
    const int back = start > 0 ? start - 1 : 0;
    m_percent.SetSel(back, back);
}

void CMapMerchToSectionDlg::OnSumSpace()
{
    HTREEITEM hItem = m_tree.GetSelectedItem();
    const Node* pNode = NodeOf(hItem);
    if (!pNode || !m_pView)
        return;
    m_pView->SumLinearSpace(pNode->treeId, pNode->level, m_tree.GetItemText(hItem));
}

void CMapMerchToSectionDlg::OnHelp()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, ID_HELP);
}

// Enter closes the window the same way as the Close button; the base class's EndDialog is for
// modal dialogs.
void CMapMerchToSectionDlg::OnOK() { OnCancel(); }

void CMapMerchToSectionDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
    if (m_pView)
        m_pView->MapMerchToSectionClosed();
}

// Frees the item, its following siblings and everything beneath them. Clearing the item data lets
// NodeOf return null for any notification that arrives afterwards.
void CMapMerchToSectionDlg::FreeNodes(HTREEITEM hItem)
{
    for (; hItem; hItem = m_tree.GetNextSiblingItem(hItem)) {
        FreeNodes(m_tree.GetChildItem(hItem));
        delete reinterpret_cast<Node*>(m_tree.GetItemData(hItem));
        m_tree.SetItemData(hItem, 0);
    }
}

void CMapMerchToSectionDlg::OnDestroy()
{
    // The parent receives WM_DESTROY before its child windows are destroyed, so the tree items can
    // still be walked here.
    if (m_tree.GetSafeHwnd())
        FreeNodes(m_tree.GetRootItem());
    CDialog::OnDestroy();
}

// The object deletes itself after its window is gone, so it must be created with new and not be
// used after that.
void CMapMerchToSectionDlg::PostNcDestroy() { delete this; }

void CMapMerchToSectionDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Sizes that arrive before OnInitDialog has attached the tree are ignored, as are those caused
    // by the SetWindowPos below.
    if (m_bResizing || !m_tree.GetSafeHwnd() || nType == SIZE_MINIMIZED)
        return;
    CRect tree;
    m_tree.GetWindowRect(&tree);
    ScreenToClient(&tree);
    // The controls below the tree keep their places under it; the tree takes the height.
    int below = 0;
    const int ids[] = {552, kLayer, 825, kPercent, kSumSpace, IDCANCEL, kHelp};
    for (int id : ids)
        if (CWnd* p = GetDlgItem(id)) {
            CRect r;
            p->GetWindowRect(&r);
            ScreenToClient(&r);
            below = std::max(below, static_cast<int>(r.bottom - tree.bottom));
        }
    // For a client height of 400, a bottom margin of 10, 120 pixels of controls below and a tree
    // top of 30, the tree gets 240.
    int height = cy - m_nBottomMargin - below - tree.top;
    // The tree keeps at least 20 pixels: a computed height of 5 makes the window 15 taller.
    if (height < 20) {
        ++m_bResizing;
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + 20 - height, SWP_NOMOVE | SWP_NOZORDER);
        --m_bResizing;
        height = 20;
    }
    // The distance the tree's bottom edge moves, taken from its old rectangle; every control below
    // shifts by the same amount, so the gaps stay as they were.
    const int dy = tree.top + height - tree.bottom;
    m_tree.MoveWindow(m_nTreeMargin, tree.top, cx - 2 * m_nTreeMargin, height);
    for (int id : ids)
        if (CWnd* p = GetDlgItem(id)) {
            CRect r;
            p->GetWindowRect(&r);
            ScreenToClient(&r);
            r.OffsetRect(0, dy);
            p->MoveWindow(&r);
        }
}
