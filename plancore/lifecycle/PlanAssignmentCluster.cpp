// The new-cluster check after the Assign Planogram dialog's OK: whether the assigned stores
// form an existing cluster, and, when they do not and the planner agrees, the new cluster
// and its member rows, written in one transaction.
#include "lifecycle/AddCluster.h"
#include "lifecycle/PlanAssignment.h"
#include "lifecycle/PlanAssignmentFields.h"
#include "shell/RowSaving.h"

#include "TessGridWnd.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include <memory>
#include <vector>

namespace pa = planassign;

namespace {

WORD ClusterField(int appField) { return pa::Field(appField, pa::kClusterLevel, pa::kClusterEntity); }
WORD MemberField(int appField) { return pa::Field(appField, pa::kClusterLevel, pa::kMemberEntity); }

void SetClusterValue(CData* pRow, WORD field, const CDV& value) { pRow->SetValue(field, &value, nullptr, 0); }

}  // namespace

int CPlanAssignment::GetUniqueCount()
{
    m_nStoreCount = 0;
    for (ROWCOL row = 1; m_pAssignGrid && row <= m_pAssignGrid->GetCount(); ++row) {
        auto* pItem = static_cast<CPlanAssignItem*>(m_pAssignGrid->GetItemDataPtr(row));
        if (!pItem)
            continue;
        bool listed = false;
        for (int i = 0; i < m_nStoreCount && !listed; ++i)
            listed = m_lStores[i] == pItem->m_lStoreId;
        if (!listed && m_nStoreCount < kMaxStores)
            m_lStores[m_nStoreCount++] = pItem->m_lStoreId;
    }
    return m_nStoreCount;
}

int CPlanAssignment::IsStoreInList(long storeId)
{
    for (ROWCOL row = 1; m_pAssignGrid && row <= m_pAssignGrid->GetCount(); ++row) {
        auto* pItem = static_cast<CPlanAssignItem*>(m_pAssignGrid->GetItemDataPtr(row));
        if (pItem && pItem->m_lStoreId == storeId)
            return 1;
    }
    return 0;
}

int CPlanAssignment::IsNewCluster()
{
    const int count = GetUniqueCount();
    const CDV members = pa::NumberValue(count);
    CCellCursor lookup(m_pDb, HL_SECTION, 0);
    if (!lookup.DBLookup(ClusterField(900), &members))
        return 1;
    CPtrList keys;
    CCellCursor values(m_pDb, HL_SECTION, 0);
    values.DBLookupValues(ClusterField(900), &members, ClusterField(891), keys, ClusterField(891), TRUE);
    int isNew = 1;
    while (!keys.IsEmpty()) {
        std::unique_ptr<CDV> key(static_cast<CDV*>(keys.RemoveHead()));
        long clusterId = 0;
        if (isNew && key->GetNum(&clusterId) && CheckIfSameCluster(clusterId))
            isNew = 0;
    }
    return isNew;
}

int CPlanAssignment::CheckIfSameCluster(long clusterId)
{
    CDataDef def(m_pDb, pa::kClusterLevel, pa::kMemberEntity);
    CCellCursor cursor(m_pDb, HL_SECTION, 0);
    cursor.SetSQLFields(&def, 0, 0, 0);
    const CDV key = pa::NumberValue(clusterId);
    cursor.AddWhere(MemberField(891), &key, 1, 0, 0, 0);
    cursor.SetSort(MemberField(3), TRUE);
    if (!pa::OpenCursor(cursor, this))
        return 0;
    int same = 1;
    for (; !cursor.IsEOF() && same; cursor.MoveNext())
        same = IsStoreInList(pa::NumberOf(cursor, MemberField(3)));
    cursor.Close();
    return same;
}

long CPlanAssignment::GetNextClusterMasterID()
{
    CDataDef def(m_pDb, pa::kClusterLevel, pa::kClusterEntity);
    CCellCursor cursor(m_pDb, HL_SECTION, 0);
    cursor.SetSQLFields(&def, 0, 0, 0);
    cursor.SetSort(ClusterField(891), FALSE);
    if (!pa::OpenCursor(cursor, this))
        return 0;
    const long next = cursor.IsEOF() ? 1 : pa::NumberOf(cursor, ClusterField(891)) + 1;
    cursor.Close();
    return next;
}

void CPlanAssignment::CreateNewCluster()
{
    if (AfxMessageBox("The set of stores that you have \n selected do not form a cluster \n Do you want to create a new cluster",
                      MB_YESNO) != IDYES)
        return;
    AddCluster dialog(nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    const long key = GetNextClusterMasterID();
    if (key <= 0)
        return;
    CDataDef clusterDef(m_pDb, pa::kClusterLevel, pa::kClusterEntity);
    CDataDef memberDef(m_pDb, pa::kClusterLevel, pa::kMemberEntity);
    std::vector<std::unique_ptr<CData>> rows;
    rows.emplace_back(clusterDef.NewData());
    CData* pCluster = rows.back().get();
    SetClusterValue(pCluster, ClusterField(891), pa::NumberValue(key));
    CDV text(DV_TEXT);
    text.SetString(dialog.m_strClusterId);
    SetClusterValue(pCluster, ClusterField(892), text);
    text.SetString(dialog.m_strDescription);
    SetClusterValue(pCluster, ClusterField(901), text);
    SetClusterValue(pCluster, ClusterField(900), pa::NumberValue(m_nStoreCount));
    for (int i = 0; i < m_nStoreCount; ++i) {
        rows.emplace_back(memberDef.NewData());
        SetClusterValue(rows.back().get(), MemberField(891), pa::NumberValue(key));
        SetClusterValue(rows.back().get(), MemberField(1), pa::NumberValue(m_lStores[i]));
    }
    SaveAddedRowsInTransaction(m_pDb, rows);
}
