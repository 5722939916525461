/*
 * Paints the cells of the cluster grid and handles the mouse and menu commands on it: dragging a
 * store to another cell, recomputing the grouping, saving selected cells as a cluster, and
 * changing colours and highlighting. Mouse points are converted to logical units before any hit
 * test. A drag starts in the button-down handler and ends in DropStore, which reorders the
 * document's X and Y store arrays and then updates the views. The shared state is the selection,
 * whose last entry is the current cell, and m_bMoved, which tells that stores have left their
 * computed places. Most commands finish by calling the base OnUpdate with hint 0.
 */
#include "cluster/ClusterView.h"
#include "cluster/ClusterRows.h"

#include "ClusterSplitterFrame.h"
#include "cluster/AddCluster.h"
#include "cluster/AxisStoreList.h"
#include "cluster/Store.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "CubeCell.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "DataSaver.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"

#include "CfgMgr.h"
#include "HighlightSet.h"

#include "GenericData.h"
#include "Highlight.h"

#include "shell/RivletApp.h"

#include "afxdb.h"
#include "dialog/ColorDialog.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

IMPLEMENT_DYNCREATE(CClusterView, CBubbleView)

namespace {

const UINT kSortByKpiCommand = 810;
const UINT kClusterEditorCommand = 811;
const UINT kClusteringCriteriaCommand = 813;
const UINT kCreateClusterCommand = 32773;
const UINT kColorCommand = 32776;
const UINT kHighlightingCommand = 32896;
const UINT kClusterMenu = 113;
const UINT kExcludeItem = 33043;
const UINT kDragCursor = 140;
const int kHighlightSetType = 31;
const int kOverlaySetType = 47;

CRivletApp* ClusterApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

// A field id of 0, or an application object of another class, gives null, so callers must be ready
// for a missing map field.
const CMapField* ClusterMapField(WORD fieldId)
{
    CRivletApp* pApp = ClusterApp();
    return pApp && fieldId ? pApp->GetMapField(fieldId) : nullptr;
}

WORD ClusterRowField(int appField, DWORD entity) { return CFieldIdConv::AppField2MapField(appField, clusterrows::kLevel, entity); }

}  // namespace

// The button press is mapped with ON_MESSAGE, so its handler gets the raw parameters and unpacks
// the point itself. MFC searches this map before the base class's, so this handler runs first and
// calls the base on its own.
BEGIN_MESSAGE_MAP(CClusterView, CBubbleView)
    ON_COMMAND(kClusteringCriteriaCommand, OnClusteringCriteria)
    ON_COMMAND(kClusterEditorCommand, OnClusterEditor)
    ON_COMMAND(kSortByKpiCommand, OnSortByKpi)
    ON_UPDATE_COMMAND_UI(kSortByKpiCommand, OnUpdateSortByKpi)
    ON_COMMAND(kCreateClusterCommand, OnCreateCluster)
    ON_COMMAND(kColorCommand, OnColor)
    ON_COMMAND(kHighlightingCommand, OnHighlighting)
    ON_MESSAGE(WM_LBUTTONDOWN, OnClusterLButtonDown)
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CClusterView::CClusterView() = default;

CClusterView::~CClusterView()
{
    delete m_pSelectedBrush;
    delete m_pCellBrush;
}

void CClusterView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // The first three hints mark stores as moved and the next two clear the mark; other hints
    // leave it alone. The flag is set before the base handles the update.
    if (lHint == 1005 || lHint == 1006 || lHint == 1008)
        m_bMoved = 1;
    else if (lHint == 1012 || lHint == 1013)
        m_bMoved = 0;
    CBubbleView::OnUpdate(pSender, lHint, pHint);
}

void CClusterView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    SetOverlaySet(static_cast<CFGMGR_TYPES>(kOverlaySetType));
    CBubbleView::OnBeginPrinting(pDC, pInfo);
}

void CClusterView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { CBubbleView::OnPrint(pDC, pInfo); }

int CClusterView::SaveStep()
{
    // Without a document or store list there is nothing to save, and the step reports 1; otherwise
    // the result is that of SaveStores.
    if (!m_pDoc || !m_pDoc->m_pStoreList)
        return 1;
    return m_pDoc->m_pStoreList->SaveStores();
}

void CClusterView::DrawCellBackground(CDC* pDC)
{
    SetBlackLabels(0);
    // Both brushes are made at the first paint and reused until the destructor deletes them. The
    // old brush is selected back at the end, because a brush must not be deleted while a device
    // context still holds it.
    if (!m_pSelectedBrush)
        m_pSelectedBrush = new CBrush(RGB(0x80, 0x80, 0x80));
    if (!m_pCellBrush)
        m_pCellBrush = new CBrush(RGB(0xC0, 0xC0, 0xC0));
    CBrush* pOldBrush = pDC->SelectObject(m_pCellBrush);
    const COLORREF oldText = pDC->GetTextColor();
    const bool printing = pDC->IsPrinting() != FALSE;
    // With this alignment the count is anchored by its lower right corner, which is why it is
    // drawn at the rectangle's right and bottom.
    const UINT oldAlign = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    for (int i = 1; i <= m_nYGroups; ++i)
        for (int j = 1; j <= m_nXGroups; ++j) {
            // Cells are numbered from 0 along the rows: with 4 X groups, row 2 and column 3 give 1
            // * 4 + 2 = 6.
            const int cell = (i - 1) * m_nXGroups + (j - 1);
            // Entry 0 of the edges starts the label strip, so cell j lies between entries j and j
            // + 1, and each edge vector needs at least its group count plus 2 entries. The inset
            // keeps the fill off the edges.
            const CRect rect(m_xs[static_cast<size_t>(j)] + 2, m_ys[static_cast<size_t>(i)] + 2,
                             m_xs[static_cast<size_t>(j + 1)] - 1, m_ys[static_cast<size_t>(i + 1)] - 1);
            // On paper the plain brush and the current text colour stay in use, so neither the
            // selection nor the cluster colours are printed here.
            if (!printing) {
                // The -1 that stands for an empty selection matches no cell, since cell numbers
                // start at 0.
                const bool selected =
                    m_bInitialised && std::find(m_Selection.begin(), m_Selection.end(), cell) != m_Selection.end();
                pDC->SelectObject(selected ? m_pSelectedBrush : m_pCellBrush);
                // While a highlight is active the counts are black instead of in the cluster's
                // colour.
                pDC->SetTextColor(m_pHighlight ? RGB(0, 0, 0) : CAssortmentDoc::ClusterColor(cell));
            }
            pDC->Rectangle(&rect);
            CString count;
            // A cell beyond the end of the count table shows 0.
            count.Format("%-3i", cell < static_cast<int>(m_CellCounts.size()) ? m_CellCounts[static_cast<size_t>(cell)] : 0);
            pDC->TextOut(rect.right - 1, rect.bottom - 1, count.Left(3));
        }
    pDC->SetTextAlign(oldAlign);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(pOldBrush);
}

CPoint CClusterView::LogicalPoint(CPoint point)
{
    CClientDC dc(this);
    // OnPrepareDC sets the view's scrolling and zoom on the device context; without it DPtoLP
    // would ignore both and the hit tests would look at the wrong place.
    OnPrepareDC(&dc);
    dc.DPtoLP(&point);
    return point;
}

LRESULT CClusterView::OnClusterLButtonDown(WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign of the coordinates: 0xFFFB must read as -5, not 65531.
    const CPoint point = LogicalPoint(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    const int col = HitSubColumn(point.x);
    const int row = HitSubRow(point.y);
    // Index 0 is the label or header strip and -1 is outside, so a slot needs both indexes above
    // 0.
    if (col > 0 && row > 0) {
        CStore* pStore = StoreOfSlot(row, col);
        // A press in the corner of a slot, outside the store's ellipse, does not pick the store.
        if (pStore && InSlotEllipse(point, row, col)) {
            m_pPickedStore = pStore;
            // A nonzero access flag still lets the store be picked but prevents dragging. The
            // capture brings the button release to this window even when the mouse has left it.
            if (m_pDoc && !m_pDoc->GetAccessFlag()) {
                SetCapture();
                m_bDragging = 1;
                if (HCURSOR cursor = AfxGetApp()->LoadCursor(kDragCursor))
                    ::SetCursor(cursor);
            }
        }
    }
    // The base handler expects a logical point, so it gets the converted one.
    CBubbleView::OnLButtonDown(static_cast<UINT>(wParam), point);
    return 0;
}

void CClusterView::OnLButtonUp(UINT, CPoint point)
{
    if (!m_pDoc || m_pDoc->GetAccessFlag() || !m_bDragging)
        return;
    DropStore(LogicalPoint(point));
}

void CClusterView::AxisValue(int axis, CStore* pStore, CDV& value) const
{
    // Axis 1 is X and 0 is Y throughout this class; the value is the KPI of that axis at the
    // axis's level.
    const AXIS_SETTINGS& settings = axis ? m_pDoc->m_XAxis : m_pDoc->m_YAxis;
    pStore->GetValue(ClusterMapField(settings.KpiField), value, 0, settings.Level);
}

// Finds the row for MoveStore that puts the store among those of the target group, in descending
// KPI order. The array must already be ordered by ascending group. Rows are array indexes plus 2,
// as in the caller's n + 2. The store's own group is read here, so it must not be changed before
// the call.
int CClusterView::InsertionRow(int axis, int group, CStore* pStore) const
{
    const CAxisStoreList::StoreArray& stores = axis ? m_pDoc->m_pStoreList->m_XStores : m_pDoc->m_pStoreList->m_YStores;
    auto groupOf = [axis](const CStore* p) { return axis ? p->m_XGroup : p->m_YGroup; };
    const int size = static_cast<int>(stores.size());
    int first = -1, last = -1;
    for (int i = 0; i < size && (first < 0 || last < 0); ++i) {
        const int g = groupOf(stores[static_cast<size_t>(i)]);
        if (first < 0 && g == group)
            first = i;
        // The first store of a higher group ends the target group's range, so last is the index
        // before it.
        if (last < 0 && g > group)
            last = i - 1;
    }
    if (first < 0)
        first = 0;
    // The highest occupied group has no later group to end it and runs to the end of the array.
    if (last < 0)
        last = size - 1;
    const int own = groupOf(pStore);
    CDV mine;
    AxisValue(axis, pStore, mine);
    // A store without a value is ranked as 0.
    const double v = mine.IsNull() ? 0.0 : CAssortmentDoc::TrimStringAndConvert(mine.GetString());
    int i = first;
    for (; i <= last; ++i) {
        CDV other;
        AxisValue(axis, stores[static_cast<size_t>(i)], other);
        // The store goes ahead of the first one whose value is not greater than its own, or is
        // null. Take values 90, 60, 30 at indexes 4 to 6 and a store of 60: 90 is passed, and the
        // scan stops at i = 5.
        const bool before = other.IsNull() || v >= CAssortmentDoc::TrimStringAndConvert(other.GetString());
        // Moving to a lower group pulls the store forward to index i, which is row i + 2. Moving
        // to a higher group first takes it out ahead of i, so it ends at i - 1, which is row i +
        // 1. For i = 5 the rows are 7 and 6.
        if (before && group != own)
            return group < own ? i + 2 : i + 1;
    }
    // No store in the range came after this one, so i is last + 1 and the store goes behind the
    // whole range.
    return group < own ? i + 2 : i + 1;
}

void CClusterView::DropStore(CPoint point)
{
    const int col = HitSubColumn(point.x);
    const int row = HitSubRow(point.y);
    const int cell = HitCell(point.x, point.y);
    CStore* pStore = m_pPickedStore;
    // A release outside the slots, or over the cell already last in the selection, moves nothing
    // but still goes through the cleanup at the end.
    if (col > 0 && row > 0 && cell >= 0 && cell != m_Selection.back() && pStore && m_nXGroups > 0) {
        m_Selection.back() = cell;
        CAxisStoreList& list = *m_pDoc->m_pStoreList;
        // This reverses the cell numbering: cell 6 with 4 X groups is Y group 1 and X group 2.
        const int newY = cell / m_nXGroups;
        const int newX = cell % m_nXGroups;
        for (int axis : {0, 1}) {
            CAxisStoreList::StoreArray& stores = axis ? list.m_XStores : list.m_YStores;
            const int target = axis ? newX : newY;
            int& group = axis ? pStore->m_XGroup : pStore->m_YGroup;
            const int n = static_cast<int>(std::find(stores.begin(), stores.end(), pStore) - stores.begin());
            // The axes are handled separately, so a drop within the same row of cells reorders
            // only the X array.
            if (target != group) {
                // The row is worked out before group is overwritten, because InsertionRow compares
                // the target with the store's old group.
                const int r = InsertionRow(axis, target, pStore);
                list.MoveStore(stores, n + 2, r);
                group = target;
                m_bMoved = 1;
            }
            // Moving one store shifts others, so positions are renumbered from 0 over the whole
            // array to match the new order.
            for (size_t i = 0; i < stores.size(); ++i)
                (axis ? stores[i]->m_XPosition : stores[i]->m_YPosition) = static_cast<int>(i);
        }
    }
    if (m_bMoved) {
        // The null sender makes this view receive the update along with the others.
        m_pDoc->UpdateAllViews(nullptr, 1005, nullptr);
        m_pDoc->SetDocModifiedFlag(TRUE);
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // Capture, cursor and drag flag are reset whether or not the store moved; otherwise the mouse
    // would stay tied to this window.
    ReleaseCapture();
    m_bDragging = 0;
}

void CClusterView::OnRButtonDown(UINT, CPoint devicePoint)
{
    if (!m_pDoc || m_pDoc->GetAccessFlag())
        return;
    const CPoint point = LogicalPoint(devicePoint);
    // These hit tests also remember the slot as the last one hit, so the menu's commands can find
    // the store after the click.
    const int col = HitSubColumn(point.x);
    const int row = HitSubRow(point.y);
    if (col <= 0 || row <= 0)
        return;
    const int cell = HitCell(point.x, point.y);
    if (cell != m_Selection.back()) {
        InvalidateCell(nullptr, m_Selection.back());
        InvalidateCell(nullptr, cell);
    }
    CStore* pStore = StoreOfSlot(row, col);
    if (!pStore)
        return;
    CMenu menu;
    if (!menu.LoadMenu(kClusterMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(1);
    if (!pPopup)
        return;
    // The item carries a check mark when the store is excluded, the reverse of m_Included.
    pPopup->CheckMenuItem(kExcludeItem, MF_BYCOMMAND | (pStore->m_Included ? MF_UNCHECKED : MF_CHECKED));
    // The menu needs screen coordinates, so it starts from the untouched device point and not the
    // logical one.
    CPoint screen = devicePoint;
    ClientToScreen(&screen);
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CClusterView::OnClusteringCriteria()
{
    CWaitCursor wait;
    // The frame does the switching; under a parent frame of another class the command does
    // nothing.
    if (auto* pFrame = dynamic_cast<CClusterSplitterFrame*>(GetParentFrame()))
        pFrame->OnPrevious();
}

void CClusterView::OnClusterEditor()
{
    CWaitCursor wait;
    if (auto* pFrame = dynamic_cast<CClusterSplitterFrame*>(GetParentFrame()))
        pFrame->OnClusterGrid();
}

void CClusterView::OnUpdateSortByKpi(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pDoc && !m_pDoc->GetAccessFlag()); }

void CClusterView::OnSortByKpi()
{
    if (!m_pDoc || !m_pDoc->m_pStoreList || m_pDoc->GetAccessFlag())
        return;
    if (AfxMessageBox("Do you want to recalculate the original store positions?", MB_YESNO) != IDYES)
        return;
    CAxisStoreList& list = *m_pDoc->m_pStoreList;
    // Old groups are cleared first. Each array is then sorted by store key and afterwards by its
    // KPI, so GroupStores gets the arrays in KPI order. Grouping before the last sort would divide
    // the stores by the wrong order.
    list.ResetGroups(1, 1);
    list.SortStores(list.m_XStores, CAxisStoreList::StoreKeyField(m_pDoc->m_XAxis.Level), 1, 0);
    list.SortStores(list.m_YStores, CAxisStoreList::StoreKeyField(m_pDoc->m_YAxis.Level), 0, 0);
    list.SortStores(list.m_XStores, m_pDoc->m_XAxis.KpiField, 1, 1);
    list.SortStores(list.m_YStores, m_pDoc->m_YAxis.KpiField, 0, 1);
    list.GroupStores(1, 1);
    m_bMoved = 0;
    // As the sender, this view is left out of both updates. It therefore clears m_bMoved itself
    // above and refreshes through the base call below.
    m_pDoc->UpdateAllViews(this, 1012, nullptr);
    m_pDoc->UpdateAllViews(this, 1013, nullptr);
    CBubbleView::OnUpdate(nullptr, 0, nullptr);
}

// Returns 1 when the id exists, 0 when it is free and -1 when that could not be found out, so a
// failed lookup is not mistaken for a free id.
int CClusterView::ClusterIdTaken(const CString& clusterId)
{
    CLorvantiDb* pDb = m_pDoc ? m_pDoc->GetDb() : nullptr;
    if (!pDb)
        return -1;
    CCellCursor cursor(pDb, clusterrows::kLevel);
    const CDV value = planheader::TextValue(clusterId);
    try {
        return cursor.DBLookup(ClusterRowField(892, 0), &value) ? 1 : 0;
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK | MB_ICONSTOP);
        e->Delete();
        return -1;
    }
}

// Writes the master row, one member row per store and then the worksheet choice in one
// transaction, so a failure at any step keeps none of them. The caller must have checked m_pDoc.
BOOL CClusterView::WriteCluster(const CString& clusterId, const CString& description, int worksheet,
                                const std::vector<long>& stores)
{
    CLorvantiDb* pDb = m_pDoc->GetDb();
    if (!pDb || !pDb->BeginTrans()) {
        AfxMessageBox("The cluster could not be written.", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    CString error;
    auto save = [&](CData& row) {
        CDataSaver saver(pDb, &row);
        if (saver.Save(&row, 1, 7))
            return true;
        // The text is copied out because the saver ends with the lambda, while the message is
        // shown only after the rollback.
        error = saver.GetLastError();
        return false;
    };
    bool saved = true;
    try {
        // The one generated key links everything: it goes into the master row, each member row and
        // the closing update.
        const long key = std::atol(CIdGen(pDb).GetNextId(clusterrows::kLevel, clusterrows::kMasterEntity));
        CDataDef masterDef(pDb, clusterrows::kLevel, clusterrows::kMasterEntity);
        std::unique_ptr<CData> master(masterDef.NewData());
        const CDV id = planheader::TextValue(clusterId), text = planheader::TextValue(description);
        const CDV plan = planheader::NumberValue(m_pDoc->m_AssortmentId), keyValue = planheader::NumberValue(key);
        master->SetValue(ClusterRowField(892, clusterrows::kMasterEntity), &id, nullptr, 0);
        master->SetValue(ClusterRowField(901, clusterrows::kMasterEntity), &text, nullptr, 0);
        master->SetValue(ClusterRowField(938, clusterrows::kMasterEntity), &plan, nullptr, 0);
        master->SetValue(ClusterRowField(891, clusterrows::kMasterEntity), &keyValue, nullptr, 0);
        master->MarkAdded();
        saved = save(*master);
        CDataDef storeDef(pDb, clusterrows::kLevel, clusterrows::kStoreEntity);
        // Testing saved in the loop condition stops at the first row that fails, and a failed
        // master row writes no members.
        for (size_t i = 0; saved && i < stores.size(); ++i) {
            std::unique_ptr<CData> member(storeDef.NewData());
            const CDV store = planheader::NumberValue(stores[i]);
            member->SetValue(ClusterRowField(891, clusterrows::kStoreEntity), &keyValue, nullptr, 0);
            member->SetValue(ClusterRowField(1, clusterrows::kStoreEntity), &store, nullptr, 0);
            member->MarkAdded();
            saved = save(*member);
        }
        if (saved) {
            // The worksheet choice last, as an update of the row just written.
            std::unique_ptr<CData> choice(masterDef.NewData());
            const CDV worksheetValue = planheader::NumberValue(worksheet);
            // MarkAdded is not called for this row. The key is passed with a last argument of 1,
            // unlike the new value, which has 0.
            choice->SetValue(ClusterRowField(891, clusterrows::kMasterEntity), &keyValue, nullptr, 1);
            choice->SetValue(ClusterRowField(966, clusterrows::kMasterEntity), &worksheetValue, nullptr, 0);
            saved = save(*choice);
        }
    } catch (CDBException* e) {
        error = e->m_strError;
        e->Delete();
        saved = false;
    }
    // Commit is tried only when every save succeeded. A failed commit also falls through to the
    // rollback, with the general message if no error text was collected.
    if (saved && pDb->CommitTrans())
        return TRUE;
    pDb->Rollback();
    AfxMessageBox(error.IsEmpty() ? CString("The cluster could not be written.") : error, MB_OK | MB_ICONSTOP);
    return FALSE;
}

void CClusterView::OnCreateCluster()
{
    if (!m_pDoc || !m_pDoc->m_pStoreList)
        return;
    const CAxisStoreList::StoreArray& all = m_pDoc->m_pStoreList->m_XStores;
    std::vector<long> stores;
    // Stores are gathered from the back of the X array and taken when their cluster is among the
    // selected cells, so several cells can form one cluster.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (std::find(m_Selection.begin(), m_Selection.end(), (*it)->m_ClusterIndex) != m_Selection.end())
            stores.push_back((*it)->m_StoreId);
    if (stores.empty()) {
        AfxMessageBox("Cluster must contain at least one store.", MB_OK | MB_ICONSTOP);
        return;
    }
    CString clusterId, description;
    int worksheet = assortplan::AddCluster::worksheetNow;
    // Only a duplicate id repeats the dialog, and the variables outside the loop bring back what
    // the user typed. Cancel, a failed lookup and a write attempt, successful or not, all leave
    // the loop.
    for (;;) {
        assortplan::AddCluster dialog(1, this);
        dialog.m_strClusterId = clusterId;
        dialog.m_strDescription = description;
        dialog.m_nWorksheet = worksheet;
        if (dialog.DoModal() != IDOK)
            break;
        clusterId = dialog.m_strClusterId;
        description = dialog.m_strDescription;
        worksheet = dialog.m_nWorksheet;
        const int taken = ClusterIdTaken(clusterId);
        if (taken < 0)
            break;
        if (taken > 0) {
            AfxMessageBox("This is not a unique 'Cluster Id'.", MB_OK | MB_ICONSTOP);
            continue;
        }
        CWaitCursor wait;
        WriteCluster(clusterId, description, worksheet, stores);
        break;
    }
    // The selection is dropped even after a cancel. It gets one entry of -1 rather than none,
    // because other methods call back() without testing for an empty vector.
    m_Selection.assign(1, -1);
    CBubbleView::OnUpdate(nullptr, 0, nullptr);
}

void CClusterView::OnColor()
{
    if (!m_pDoc)
        return;
    const int cell = m_Selection.back();
    CColorDialog dialog(CAssortmentDoc::ClusterColor(cell), CC_RGBINIT | CC_SHOWHELP, this);
    if (dialog.DoModal() != IDOK)
        return;
    const COLORREF colour = dialog.GetColor();
    const int cells = std::max(m_nXGroups, 0) * m_nYGroups;
    // At least 9 colours are compared even for a smaller grid: 2 by 3 groups check 9, 4 by 5 check
    // 20. The cell itself is skipped, so choosing its present colour again is accepted.
    for (int other = 0; other < std::max(cells, 9); ++other)
        if (other != cell && CAssortmentDoc::ClusterColor(other) == colour) {
            AfxMessageBox("The color is in use.", MB_OK | MB_ICONINFORMATION);
            return;
        }
    CAssortmentDoc::SetClusterColor(cell, colour);
    // Stores carry their own copy of the colour, so it is changed in them too. They are matched by
    // their computed groups, not by m_XGroup and m_YGroup, which a drag changes.
    if (m_pDoc->m_pStoreList && m_nXGroups > 0 && cell >= 0)
        for (CStore* pStore : m_pDoc->m_pStoreList->m_XStores)
            if (pStore->m_XComputedGroup == cell % m_nXGroups && pStore->m_YComputedGroup == cell / m_nXGroups)
                pStore->m_TextColor = colour;
    Invalidate(TRUE);
}

void CClusterView::OnHighlighting()
{
    if (!m_pDoc || !m_pDoc->m_pStoreList)
        return;
    // The set is fetched at first use and kept; without a configuration manager or a default set
    // the command ends here.
    if (!m_pHighlightSet) {
        CRivletApp* pApp = ClusterApp();
        CCfgMgr* pCfgMgr = pApp ? pApp->GetCfgMgr() : nullptr;
        m_pHighlightSet = pCfgMgr ? pCfgMgr->GetDefaultHighlightSet(static_cast<CFGMGR_TYPES>(kHighlightSetType)) : nullptr;
        if (!m_pHighlightSet)
            return;
    }
    EditHighlight(static_cast<CFGMGR_TYPES>(kHighlightSetType));
    const CAxisStoreList::StoreArray& stores = m_pDoc->m_pStoreList->m_XStores;
    // With no highlight after editing, the marks of an earlier one are removed from the stores.
    if (!m_pHighlight) {
        for (CStore* pStore : stores)
            pStore->m_Highlighted = 0;
        CBubbleView::OnUpdate(nullptr, 0, nullptr);
        return;
    }
    const WORD field = m_pHighlight->GetField();
    const CMapField* pField = ClusterMapField(field);
    if (!field || !pField)
        return;
    const FHltMode mode = m_pHighlight->GetMode();
    // These three modes judge a store against the others, so they need a sorted list of all values
    // before any colour can be asked for.
    const bool listed = mode == HLT_PERCENT || mode == HLT_LOWEST_N || mode == HLT_HIGHEST_N;
    bool first = true;
    for (CStore* pStore : stores) {
        CCubeCell* pCell = pStore->GetCellForField(field);
        if (!pCell)
            continue;
        CDV value;
        pCell->GetValue(field, &value);
        if (value.IsNull()) {
            // A null reads as a zero of the field's type from now on (the store's own copy).
            const int type = pField->GetDataType();
            // Types 1 and 11 get the text "0" and types 2 to 5 a numeric zero; a null of another
            // type stays null. The value is read again afterwards so that the sorted list sees the
            // zero.
            if (type == 1 || type == 11) {
                CDV zero = planheader::TextValue("0");
                pCell->SetValue(field, &zero);
            } else if (type >= 2 && type <= 5) {
                CDV zero(static_cast<DV_TYPE>(type));
                zero.SetNum(0.0);
                pCell->SetValue(field, &zero);
            }
            pCell->GetValue(field, &value);
        }
        if (!listed)
            continue;
        // The list is emptied once, at the first store that has a cell, so values from an earlier
        // run do not mix with the new ones.
        if (first)
            m_pHighlight->GetSortList().RemoveAll();
        first = false;
        m_pHighlight->GetSortList().InsertSort(FSortCubeItem(pCell, CGenericData(value)));
    }
    if (mode == HLT_PERCENT)
        m_pHighlight->CalculatePercentOfTotal();
    // Colouring takes a second pass because the list, and the percentages where used, are complete
    // only after the first.
    for (CStore* pStore : stores) {
        CCubeCell* pCell = pStore->GetCellForField(field);
        if (!pCell) {
            pStore->m_Highlighted = 0;
            continue;
        }
        pStore->m_HighlightFillColor = m_pHighlight->GetColor(pCell);
        // Flipping all 24 colour bits gives a text colour that contrasts with a strong fill: red
        // 0x0000FF becomes cyan 0xFFFF00.
        pStore->m_HighlightTextColor = pStore->m_HighlightFillColor ^ 0xFFFFFF;
        pStore->m_Highlighted = 1;
    }
    CBubbleView::OnUpdate(nullptr, 0, nullptr);
}
