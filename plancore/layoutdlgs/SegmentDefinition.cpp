/*
 * Loads, edits and saves a segment set held as owned CSegDefItem objects in m_Items. Load turns
 * the stored metres into the unit of m_Format and InsertRows turns them back, so SetFormat, which
 * converts no widths, has to come before Load. Save deletes the set's rows and writes the items
 * anew; Copy is a Load followed by a Save under a new id.
 */
#include "SegmentDefinition.h"

#include "VarSegmentSet.h"

#include "shell/DbWinApp.h"

#include "IdGen.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

CLorvantiDb* SegmentSetDb()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

void ShowDbError(CDBException* e)
{
    AfxMessageBox(e->m_strError, MB_OK);
    e->Delete();
}

}  // namespace

CSegmentDefinition::CSegmentDefinition() = default;

CSegmentDefinition::~CSegmentDefinition()
{
    // CObArray holds bare pointers and does not delete what they point to, so the set destroys its
    // items itself.
    for (INT_PTR i = 0; i < m_Items.GetSize(); ++i)
        delete m_Items[i];
    m_Items.RemoveAll();
}

int CSegmentDefinition::Load(long setId)
{
    m_lSetId = setId;
    CLorvantiDb* pDb = SegmentSetDb();
    if (!pDb || !pDb->IsOpen())
        return 0;
    auto pSet = std::make_unique<CVarSegmentSet>(pDb);
    pSet->SetSetId(setId);
    try {
        pSet->Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !pSet->IsEOF(); pSet->MoveNext()) {
            auto* pItem = new CSegDefItem;
            pItem->m_lSetId = m_lSetId;
            pItem->m_nOrder = pSet->GetOrder();
            pItem->m_strName = pSet->GetName();
            CDV::ConvertFromMeters(pSet->GetWidth(), m_Format, pItem->m_fWidth);
            m_Items.Add(pItem);
        }
        pSet->Close();
    } catch (CDBException* e) {
        ShowDbError(e);
        return 0;
    }
    return 1;
}

int CSegmentDefinition::Save()
{
    CLorvantiDb* pDb = SegmentSetDb();
    if (!pDb || !pDb->IsOpen())
        return 0;
    // Inside a caller's transaction the rows go with it; otherwise the set is replaced whole
    // or not at all.
    const bool ownTransaction = !pDb->IsInTransaction();
    if (ownTransaction && !pDb->BeginTrans()) {
        AfxMessageBox("The segment set could not be saved: the transaction could not be started.", MB_OK);
        return 0;
    }
    // Kept so that a failure gives back the old id: a set that had 0 returns to 0 and asks for a
    // new id at the next Save.
    const long idBefore = m_lSetId;
    try {
        if (m_lSetId == 0)
            m_lSetId = std::atol(CIdGen(pDb).GetNextId(1100, 1));
        CString sql;
        sql.Format("DELETE FROM TSYAPP.SEGMENTSETS WHERE TSYAPP.SEGMENTSETS.SEGMENT_SET_ID = %ld", m_lSetId);
        CLorvantiDb::SaveSQL(sql);
        pDb->ExecuteSQL(sql);
        InsertRows();
        if (ownTransaction && !pDb->CommitTrans()) {
            pDb->Rollback();
            m_lSetId = idBefore;
            AfxMessageBox("The segment set could not be saved: the transaction could not be committed.", MB_OK);
            return 0;
        }
    } catch (CDBException* e) {
        // In a caller's transaction the DELETE may already have run; the rollback is then the
        // caller's to do, with the 0 returned as the signal.
        if (ownTransaction)
            pDb->Rollback();
        m_lSetId = idBefore;
        ShowDbError(e);
        return 0;
    }
    return 1;
}

// Runs inside Save, which has checked the database and catches the CDBException of a failing row,
// undoing the earlier rows when the transaction is its own.
int CSegmentDefinition::InsertRows()
{
    CLorvantiDb* pDb = SegmentSetDb();
    for (INT_PTR i = 0; i < m_Items.GetSize(); ++i) {
        CSegDefItem& item = (*this)[static_cast<int>(i)];
        item.m_lSetId = m_lSetId;
        float meters = 0.0f;
        CDV::ConvertToMeters(item.m_fWidth, m_Format, meters);
        CString sql;
        // The %s stands without quotes, so CSqlLiteral::Text has to supply the finished literal. A
        // width of half a metre is written as 0.500000000.
        sql.Format("INSERT INTO TSYAPP.SEGMENTSETS (segment_set_id, segment_order, name, width) VALUES (%ld, %d, %s, "
                   "%.9f)",
                   m_lSetId, item.m_nOrder, CSqlLiteral::Text(item.m_strName).GetString(), static_cast<double>(meters));
        CLorvantiDb::SaveSQL(sql);
        pDb->ExecuteSQL(sql);
    }
    return 1;
}

long CSegmentDefinition::Copy(long setId)
{
    Load(setId);
    // With the id at 0 Save takes a new one, so its DELETE is not aimed at the source's rows and
    // this object becomes the copy.
    m_lSetId = 0;
    if (!Save())
        return 0;
    return m_lSetId;
}

CSegDefItem& CSegmentDefinition::AppendItem()
{
    auto* pItem = new CSegDefItem;
    pItem->m_nOrder = GetNumItems();
    m_Items.Add(pItem);
    return *pItem;
}

void CSegmentDefinition::RemoveItem(int index)
{
    if (index < 0 || index >= GetNumItems())
        return;
    delete m_Items[index];
    m_Items.RemoveAt(index);
}

void CSegmentDefinition::RemoveItems(const int* indexes, int count)
{
    // Nulls in a working copy mark the destroyed items, so the positions hold still and a repeated
    // index is skipped. With A, B, C, D and indexes 1, 3, 1 the copy becomes A, null, C, null; A
    // and C return with orders 0 and 1.
    CObArray work;
    work.Copy(m_Items);
    for (int i = 0; i < count; ++i) {
        const int index = indexes[i];
        if (index < 0 || index >= work.GetSize() || !work[index])
            continue;
        delete work[index];
        work[index] = nullptr;
    }
    m_Items.RemoveAll();
    for (INT_PTR i = 0; i < work.GetSize(); ++i) {
        if (!work[i])
            continue;
        static_cast<CSegDefItem*>(work[i])->m_nOrder = GetNumItems();
        m_Items.Add(work[i]);
    }
}

void CSegmentDefinition::UpdateOrder(const CWordArray& order)
{
    const int count = GetNumItems();
    if (order.GetSize() != count)
        return;
    // Every old position once, or the set would lose or double an item.
    std::vector<bool> used(count, false);
    for (INT_PTR i = 0; i < order.GetSize(); ++i) {
        if (order[i] >= count || used[order[i]])
            return;
        used[order[i]] = true;
    }
    // The pointers are gathered here first, because RemoveAll empties the array without destroying
    // the items. For A, B, C an order of 2, 0, 1 gives C, A, B, numbered 0, 1, 2.
    CObArray reordered;
    for (INT_PTR i = 0; i < order.GetSize(); ++i)
        reordered.Add(m_Items[order[i]]);
    m_Items.RemoveAll();
    for (INT_PTR i = 0; i < reordered.GetSize(); ++i) {
        static_cast<CSegDefItem*>(reordered[i])->m_nOrder = static_cast<int>(i);
        m_Items.Add(reordered[i]);
    }
}
