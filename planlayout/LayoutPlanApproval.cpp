// Approval of a merchandise layout plan: the partner plan view sends WM_LAYOUT_APPROVEPLAN with
// a member of the automation's level (or -1 for all that passed); the season's blocks of the
// approved members are marked approved (status 12), and the placements of their level-below
// members are copied between the current automation layer and layer -1, replacing what the
// target layer held for them.
#include "Layout.h"

#include "PlanningLink.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Request.h"

#include "DV.h"
#include "LorvantiDb.h"
#include "Preference.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

constexpr UINT kDocChangedHint = 51824;  // HINT_DOC_CHANGED
// What a block is: its store, member and level, season, place, size, turn, name, section,
// sequence, share and lock.
constexpr int kBlockFields[] = {7, 202, 933, 960, 362, 14, 15, 16, 17, 18, 19, 21, 73, 999, 103, 104, 89};

WORD ApprovalBlockField(const CCubeCell& cell, int app)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), cell.GetHierarchyLevel(), ENTITY_LOCATION);
}

bool SavePassedOnly() { return CPreference::GetSetting("AUTO_SAVE_PASSED_MLP", 1) != 0; }

void SetIdText(CCubeCell& cell)
{
    if (const WORD field = ApprovalBlockField(cell, 67)) {
        CDV id(DV_TEXT);
        id.SetString(cell.GetStringValue(1));
        cell.SetValue(field, &id);
    }
}

}  // namespace

LRESULT CLayout::ApprovePlan(WPARAM wParam, LPARAM)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    // A message is no menu: the view's rights are checked here, where the statuses and blocks
    // would change.
    if (!pDoc || !m_pRootCell || IsReadOnly())
        return 0;
    CWaitCursor wait;
    if (m_pPartnerApproving)
        *m_pPartnerApproving = 1;
    long active = 0;
    ReadCellNumber(*m_pRootCell, 80, active);
    int current = 0;
    if (CPlanningLink* pLink = CPlanningLink::Get())
        pLink->GetCurrentLayer(current);
    const long target = current != active ? current : -1;
    const long source = current != active ? -1 : current;
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    PopulateApprovedMerchList(static_cast<long>(static_cast<LONG_PTR>(wParam)), request);
    POSITION pos = nullptr;
    for (CRelative* p = m_pRootCell->GetFirstChild(pos); p; p = m_pRootCell->GetNextChild(pos)) {
        auto* pChild = dynamic_cast<CCubeCell*>(p);
        if (!pChild)
            continue;
        const long layer = pChild->GetLongValue(79);
        if (layer != target && layer != source)
            continue;
        if (!IsChildOfApprovedMerch(pChild->GetLongValue(202)))
            continue;
        if (layer == target) {
            request.AppendDeleteItem(pChild);
            continue;
        }
        const int item = request.AppendAddItem(pChild->GetHierarchyLevel(), ENTITY_LOCATION, pChild, 0);
        const CCubeCell* pNew = item >= 0 ? request.GetNewCell(item) : nullptr;
        if (!pNew)
            continue;
        // The copy takes the block's member, season, place and size, and its section.
        for (int app : kBlockFields) {
            CDV value;
            if (const WORD field = ApprovalBlockField(*pChild, app); field && pChild->GetValue(static_cast<WORD>(app), &value))
                request.SetNewValue(item, field, &value);
        }
        if (const WORD field = ApprovalBlockField(*pNew, 67)) {
            CDV id(DV_TEXT);
            id.SetString(pNew->GetStringValue(1));
            request.SetNewValue(item, field, &id);
        }
        if (const WORD field = ApprovalBlockField(*pNew, 79)) {
            CDV layerValue(DV_LONG);
            layerValue.SetNum(target);
            request.SetNewValue(item, field, &layerValue);
        }
    }
    const int result = request.GetCount() > 0 && pDoc->RequestApply(request) ? 1 : 0;
    for (CRelative* p = m_pRootCell->GetFirstChild(pos); p; p = m_pRootCell->GetNextChild(pos)) {
        auto* pChild = dynamic_cast<CCubeCell*>(p);
        if (pChild && pChild->GetLongValue(79) == target && IsChildOfApprovedMerch(pChild->GetLongValue(202)))
            SetIdText(*pChild);
    }
    if (m_pPartnerApproving)
        *m_pPartnerApproving = 0;
    pDoc->UpdateAllViews(nullptr, kDocChangedHint, nullptr);
    return result;
}

bool CLayout::PopulateApprovedMerchList(long merchId, CRequest& request)
{
    m_ApprovedMerch.clear();
    if (merchId != -1)
        m_ApprovedMerch.push_back(merchId);
    // The season's layer as the context found it: the layer list the view loads afterwards
    // with the planner's settings no longer carries the layers' periods.
    int season = m_nSeasonLayer;
    if (CPlanningLink* pLink = CPlanningLink::Get())
        if (int found = 0; pLink->GetLayer(CPreference::GetSetting("AUTO_MLP_LEVEL", 4), m_nTimeId,
                                           static_cast<int>(m_nTimeLevel), found))
            season = found;
    if (!m_pRootCell)
        return false;
    const bool passedOnly = SavePassedOnly();
    POSITION pos = nullptr;
    for (CRelative* p = m_pRootCell->GetFirstChild(pos); p; p = m_pRootCell->GetNextChild(pos)) {
        auto* pChild = dynamic_cast<CCubeCell*>(p);
        if (!pChild || pChild->GetLongValue(79) != season)
            continue;
        const long member = pChild->GetLongValue(202);
        const long status = pChild->GetLongValue(129);
        bool approve = false;
        if (merchId == -1) {
            // Without AUTO_SAVE_PASSED_MLP every member is approved, and its blocks go with it.
            if (status == 5 || !passedOnly) {
                approve = true;
                m_ApprovedMerch.push_back(member);
            }
        } else {
            approve = merchId == member;
        }
        if (!approve)
            continue;
        const int item = request.AppendChangeItem(pChild);
        if (const WORD field = ApprovalBlockField(*pChild, 129); field && item >= 0) {
            CDV approved(DV_LONG);
            approved.SetNum(12L);
            request.SetNewValue(item, field, &approved);
        }
    }
    m_ApprovedChildren.clear();
    if (!m_ApprovedMerch.empty())
        PopulateApprovedChildMerchList();
    return true;
}

bool CLayout::IsChildOfApprovedMerch(long merchId) const
{
    if (merchId == -1 && !SavePassedOnly())
        return true;
    return m_ApprovedChildren.count(merchId) != 0;
}

void CLayout::PopulateApprovedChildMerchList()
{
    m_ApprovedChildren.clear();
    CModelServices* pServices = CModelServices::FromApp();
    CLorvantiDb* pDb = pServices ? pServices->GetLorvantiDb() : nullptr;
    if (!pDb || m_ApprovedMerch.empty())
        return;
    const long level = CPreference::GetSetting("AUTO_MLP_LEVEL", 4);
    // The ids are the blocks' own numbers.
    CString ids;
    for (size_t i = 0; i < m_ApprovedMerch.size(); ++i) {
        CString id;
        id.Format(i ? ",%ld" : "%ld", m_ApprovedMerch[i]);
        ids += id;
    }
    CString sql;
    sql.Format("SELECT lv%ldctree_id FROM tsydata.lv%ldctree WHERE lv%ldctree_id IN (", level + 1, level + 1, level);
    sql += ids + ")";
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString id;
            rows.GetFieldValue(short(0), id);
            const long member = std::atol(id);
            m_ApprovedChildren[member] = member;
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}
