// Planograms dropped on a store's layout: assigned to the section under the drop point through
// the planogram master rows; beside the sections, added as a new section by the cell drop and
// assigned to it. The sections the rows point at, and their new ancestors, are saved first.
#include "Layout.h"

#include "LayoutShell.h"
#include "SelectionManager.h"

#include "CellStates.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "ModelServices.h"
#include "SqlLiteral.h"

#include "AppOptions.h"
#include "DV.h"

#include "MBounding.h"

#include "VObject.h"
#include "VViewport.h"

#include "afxdb.h"
#include "afxwin.h"
#include "core/Time.h"

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kStoreVersionRefusal = "Planograms cannot be assigned to store versions.";
constexpr const char* kClosedStoreRefusal = "Cannot assign planogram to a closed store.";

const CDV* LocationValue(const CCubeCell& cell, int app, HL_TYPE level)
{
    const WORD field = CFieldIdConv::AppField2MapField(static_cast<WORD>(app), level, ENTITY_LOCATION);
    return field ? cell.Field(field) : nullptr;
}

bool DateOf(const CDV* pValue, CTime& date) { return pValue && !pValue->IsNull() && pValue->GetDate(date); }

// A date column of the store's stored row ("YYYY-MM-DD"); false when empty.
bool StoredDate(const CString& text, CTime& date)
{
    int y = 0, m = 0, d = 0;
    if (text.GetLength() < 10 || std::sscanf(text, "%d-%d-%d", &y, &m, &d) != 3)
        return false;
    date = CTime(y, m, d, 0, 0, 0);
    return true;
}

// The close and planned start dates of the store's stored row: the views open may hold the
// store's cell without them.
void ReadStoredDates(long storeId, CTime& close, bool& hasClose, CTime& planned, bool& hasPlanned)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : nullptr;
    if (!pDb || storeId <= 0)
        return;
    const CString sql = "SELECT to_char(close_date, 'YYYY-MM-DD'), to_char(newsetdate, 'YYYY-MM-DD') FROM "
                        "tsydata.lv4loc WHERE lv4loc_id = " + CSqlLiteral::Number(storeId);
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset row(pDb);
        row.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!row.IsEOF()) {
            CString text;
            row.GetFieldValue(static_cast<short>(0), text);
            hasClose = StoredDate(text, close);
            row.GetFieldValue(static_cast<short>(1), text);
            hasPlanned = StoredDate(text, planned);
        }
        row.Close();
    } catch (CDBException* e) {
        // Unread, the store counts as open: the assignment's own checks follow.
        e->Delete();
    }
}

// The store is closed from its close date on, or, with a planned start, when that start is on
// or after the close date. Without a close date in the store's cell, its stored row decides.
bool StoreClosed(const CCubeCell& store)
{
    CTime close, planned;
    bool hasClose = DateOf(LocationValue(store, 84, HL_STORE), close);
    bool hasPlanned = hasClose && DateOf(LocationValue(store, 897, HL_STORE), planned);
    if (!hasClose)
        ReadStoredDates(store.GetLongValue(1), close, hasClose, planned, hasPlanned);
    if (!hasClose)
        return false;
    if (hasPlanned)
        return planned >= close;
    return CTime::GetCurrentTime() >= close;
}

}  // namespace

void CLayout::TraverseUpSave(const CCubeCell* pCell)
{
    for (; pCell && pCell->GetHierarchyLevel() > 1;) {
        auto* pParent = dynamic_cast<CCubeCell*>(pCell->GetParent());
        if (!pParent || pParent->GetCellState() != CELL_NEW)
            return;
        m_UnsavedAncestors.insert(m_UnsavedAncestors.begin(), pParent);
        pCell = pParent;
    }
}

int CLayout::SaveWithNewAncestors(CCubeCell* pSection)
{
    if (!pSection)
        return 0;
    m_UnsavedAncestors.clear();
    TraverseUpSave(pSection);
    // The highest new ancestor first: each row points at the one above it.
    for (CCubeCell* pCell : m_UnsavedAncestors)
        if (!pCell->Save())
            return 0;
    m_UnsavedAncestors.clear();
    m_bWroteDirectly = 1;
    return pSection->Save() ? 1 : 0;
}

int CLayout::AssignPlanogramTo(const CCubeCell* pPlanogram, CCubeCell* pSection)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell || !pPlanogram || !pSection)
        return 0;
    long version = 0;
    if (const CDV* pVersion = LocationValue(*pPlanogram, 2, HL_SECTION); pVersion && !pVersion->IsNull())
        pVersion->GetNum(&version);
    if (!SaveWithNewAncestors(pSection))
        return 0;
    CDV planned(DV_DATE);
    if (const CDV* pPlanned = LocationValue(*pSection, 897, HL_STORE))
        planned = *pPlanned;
    else
        planned.SetNull();
    const int result = pShell->AssignPog(pPlanogram->GetLongValue(1), pPlanogram->GetStringValue(67), version,
                                         pSection->GetLongValue(1), pSection->GetLongValue(7), planned);
    if (result)
        m_bWroteDirectly = 1;
    return result;
}

CCubeCell* CLayout::PlanogramTargetAt(CPoint point)
{
    if (!m_pViewport || !m_pRootCell)
        return nullptr;
    const auto hits = [&](const CCubeCell& cell) {
        CRect rect;
        WorldToWindow(m_pViewport->GetHierarchicalBoundingRect(cell), rect, 0);
        rect.NormalizeRect();
        // The outer tenth of each side is the gap between sections, not theirs.
        rect.DeflateRect(rect.Width() / 10, rect.Height() / 10);
        return rect.PtInRect(point) != FALSE;
    };
    if (const VObject* pObject = m_SelectObjectList.GetSelectedObject(point, 0))
        if (auto* pCell = const_cast<CCubeCell*>(pObject->Cell()); pCell && hits(*pCell))
            return pCell;
    long active = 0;
    const bool layered = CAppOptions::LayeringOn() && ReadCellNumber(*m_pRootCell, 80, active) && active != 0;
    POSITION pos = nullptr;
    for (CRelative* p = m_pRootCell->GetFirstChild(pos); p; p = m_pRootCell->GetNextChild(pos)) {
        auto* pChild = dynamic_cast<CCubeCell*>(p);
        if (!pChild || !m_pViewport->ViewObject(pChild))
            continue;
        long layer = 0;
        if (layered && ReadCellNumber(*pChild, 79, layer) && layer != 0 && layer != active)
            continue;
        if (hits(*pChild))
            return pChild;
    }
    return nullptr;
}

bool CLayout::AssignDroppedPlanograms(const std::vector<CCubeCell*>& cells, CPoint point, int& result)
{
    result = 0;
    m_bPlanogramDrop = 0;
    if (cells.empty() || !m_pRootCell)
        return true;
    if (cells.front()->GetHierarchyLevel() != HL_SECTION || cells.front()->GetStringValue(903) != "M")
        return false;
    m_bPlanogramDrop = 1;
    const auto refuse = [&](const char* text) {
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        Invalidate(TRUE);
        UpdateWindow();
        return true;
    };
    if (m_pRootCell->GetLongValue(4) == -2)
        return refuse(kStoreVersionRefusal);
    const CCubeCell* pStore = m_pRootCell;
    while (pStore && pStore->GetHierarchyLevel() > HL_STORE)
        pStore = dynamic_cast<const CCubeCell*>(pStore->GetParent());
    if (pStore && pStore->GetHierarchyLevel() == HL_STORE && StoreClosed(*pStore))
        return refuse(kClosedStoreRefusal);
    CCubeCell* pTarget = PlanogramTargetAt(point);
    if (!pTarget)
        return false;
    for (const CCubeCell* pPlanogram : cells)
        result = AssignPlanogramTo(pPlanogram, pTarget);
    Invalidate(TRUE);
    UpdateWindow();
    return true;
}
